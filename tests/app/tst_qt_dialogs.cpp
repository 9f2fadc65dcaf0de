// The real boxes: Turkish buttons, the preselected button, and the answers they return.

#include "dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace zev;

namespace {

// Runs `handle` on the first modal window that opens (polling, since the box runs its own loop).
void onModal(std::function<void(QWidget*)> handle)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, handle] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            handle(w);
        }
    });
    timer->start();
}

QStringList buttonTexts(QWidget* w)
{
    QStringList out;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisible())
            out << b->text();
    out.sort();
    return out;
}

QPushButton* button(QWidget* w, const QString& text)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

}  // namespace

class TstQtDialogs : public QObject {
    Q_OBJECT

private slots:
    void askHasTurkishButtonsAndPreselection_data();
    void askHasTurkishButtonsAndPreselection();
    void informHasTamam();
    void informIconFollowsTitle_data();
    void informIconFollowsTitle();
    void inputReturnsTextOrNothing_data();
    void inputReturnsTextOrNothing();
    void aLongNameDoesNotWidenTheBox_data();
    void aLongNameDoesNotWidenTheBox();
};

void TstQtDialogs::aLongNameDoesNotWidenTheBox_data()
{
    QTest::addColumn<bool>("question");
    QTest::newRow("question") << true;
    QTest::newRow("notice") << false;
}

void TstQtDialogs::aLongNameDoesNotWidenTheBox()
{
    QFETCH(bool, question);
    const QString name = QString(100, QChar(u'Ş'));
    const QString text = name + QStringLiteral(" Ali Bilgileri Kayıt Edilsin Mi?");
    QtDialogs dialogs;
    int width = 0;
    QString shown;
    onModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        width = box->width();
        shown = box->text();
        box->findChildren<QPushButton*>().first()->click();
    });
    if (question)
        dialogs.ask(QStringLiteral("Uyarı"), text);
    else
        dialogs.inform(QStringLiteral("Uyarı"), text);
    QTRY_VERIFY(width > 0);
    QVERIFY2(width < QFontMetrics(QApplication::font()).horizontalAdvance(name), qPrintable(QString::number(width)));
    QCOMPARE(shown.remove(QChar(0x200B)), text);  // the whole name, nothing cut
}

void TstQtDialogs::askHasTurkishButtonsAndPreselection_data()
{
    QTest::addColumn<bool>("preselectNo");
    QTest::addColumn<QString>("press");  // "Evet", "Hayır", or "" for Enter on the preselected button
    QTest::addColumn<bool>("expected");
    QTest::newRow("Evet") << false << "Evet" << true;
    QTest::newRow("Hayır") << false << "Hayır" << false;
    QTest::newRow("Enter, Yes preselected") << false << "" << true;
    QTest::newRow("Enter, No preselected") << true << "" << false;
    QTest::newRow("Evet with No preselected") << true << "Evet" << true;
}

void TstQtDialogs::askHasTurkishButtonsAndPreselection()
{
    QFETCH(bool, preselectNo);
    QFETCH(QString, press);
    QFETCH(bool, expected);

    QtDialogs dialogs;
    QString title, text, defaultText;
    QStringList buttons;
    onModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        buttons = buttonTexts(box);
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        if (press.isEmpty())
            QTest::keyClick(box, Qt::Key_Return);
        else
            button(box, press)->click();
    });
    const bool answer = dialogs.ask(QStringLiteral("Uyarı"), QStringLiteral("Silinsin Mi?"),
                                    preselectNo ? Dialogs::Preselect::No : Dialogs::Preselect::Yes);
    QCOMPARE(answer, expected);
    QCOMPARE(title, QStringLiteral("Uyarı"));
    QCOMPARE(text, QStringLiteral("Silinsin Mi?"));
    QCOMPARE(buttons, (QStringList{"Evet", "Hayır"}));
    QCOMPARE(defaultText, preselectNo ? QStringLiteral("Hayır") : QStringLiteral("Evet"));
}

void TstQtDialogs::informHasTamam()
{
    QtDialogs dialogs;
    QString title, text;
    QStringList buttons;
    onModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        buttons = buttonTexts(box);
        button(box, QStringLiteral("Tamam"))->click();
    });
    dialogs.inform(QStringLiteral("Bilgi"), QStringLiteral("Kayıt Tamamlandı"));
    QCOMPARE(title, QStringLiteral("Bilgi"));
    QCOMPARE(text, QStringLiteral("Kayıt Tamamlandı"));
    QCOMPARE(buttons, QStringList{"Tamam"});
}

void TstQtDialogs::informIconFollowsTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::newRow("Uyarı") << QStringLiteral("Uyarı") << int(QMessageBox::Warning);
    QTest::newRow("Bilgi") << QStringLiteral("Bilgi") << int(QMessageBox::Information);
    QTest::newRow("Hata") << QStringLiteral("Hata") << int(QMessageBox::Critical);
    QTest::newRow("application title") << QStringLiteral("ZEV ONKOLOJİ MODÜLÜ") << int(QMessageBox::Critical);
}

void TstQtDialogs::informIconFollowsTitle()
{
    QFETCH(QString, title);
    QFETCH(int, icon);
    QtDialogs dialogs;
    int seen = -1;
    onModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        seen = int(box->icon());
        button(box, QStringLiteral("Tamam"))->click();
    });
    dialogs.inform(title, QStringLiteral("Metin"));
    QCOMPARE(seen, icon);
}

void TstQtDialogs::inputReturnsTextOrNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("expectValue");
    QTest::newRow("typed, Tamam") << "12345678901" << "Tamam" << true;
    QTest::newRow("empty, Tamam") << "" << "Tamam" << true;
    QTest::newRow("typed, İptal") << "123" << "İptal" << false;
}

void TstQtDialogs::inputReturnsTextOrNothing()
{
    QFETCH(QString, typed);
    QFETCH(QString, press);
    QFETCH(bool, expectValue);

    QtDialogs dialogs;
    QString title, label, initial;
    QStringList buttons;
    onModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        QVERIFY(dlg);
        title = dlg->windowTitle();
        label = dlg->labelText();
        initial = dlg->textValue();
        buttons = buttonTexts(dlg);
        dlg->setTextValue(typed);
        button(dlg, press)->click();
    });
    const std::optional<QString> answer =
        dialogs.input(QStringLiteral("Hasta Bilgisi"), QStringLiteral("Dosya No/T.C. No Bilgisi Giriniz"),
                      QStringLiteral("varsayılan"));
    QCOMPARE(title, QStringLiteral("Hasta Bilgisi"));
    QCOMPARE(label, QStringLiteral("Dosya No/T.C. No Bilgisi Giriniz"));
    QCOMPARE(initial, QStringLiteral("varsayılan"));
    QCOMPARE(buttons, (QStringList{"Tamam", "İptal"}));
    QCOMPARE(answer.has_value(), expectValue);
    if (expectValue)
        QCOMPARE(*answer, typed);
}

QTEST_MAIN(TstQtDialogs)
#include "tst_qt_dialogs.moc"
