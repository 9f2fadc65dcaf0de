// The password window: its fields, commands and two states, the save's checks in their order,
// what it stores (a hash, never the password or a reversible form of it), the refused close,
// the focus colour and its shortcuts against the main menu's.

#include "password_window.h"
#include "scramble.h"
#include "shell_fixture.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

namespace {

const QString kDefault = QStringLiteral("4826TZB");
const QString kApply = QStringLiteral("Yaptığınız Değişiklikler Uygulansın Mı?");
const QString kEmpty = QStringLiteral("Şifre Alanı Boş Geçilmez");
const QString kMismatch = QStringLiteral("Kullanıcı Şifre Alanları Uyuşmamaktadır.Düzeltiniz");
const QString kHintEmpty = QStringLiteral("Hatırlatma Alanı Boş Geçilmez");
const QString kChanged = QStringLiteral("Şifreniz Başarı İle Değiştirildi");
const QString kCancel = QStringLiteral("Yaptığınız Değişikliklerden Vazgeçilsin Mi?");
const QString kFinish = QStringLiteral("İşleminizi Tamamlayınız");
const QColor kSkyBlue(166, 202, 240);

// Opens a password window from the main menu; its pause is recorded instead of waited.
TF_Password* openFromMenu(Shell& s, QList<int>* waits = nullptr)
{
    s.window->mm_SifreDegistirme->trigger();
    QMdiSubWindow* sub = s.window->mdiArea->activeSubWindow();
    auto* w = sub ? qobject_cast<TF_Password*>(sub->widget()) : nullptr;
    if (w)
        w->setWait([waits](int ms) {
            if (waits)
                *waits << ms;
        });
    return w;
}

QString focusName(const QWidget* w)
{
    return w && w->focusWidget() ? w->focusWidget()->objectName() : QStringLiteral("<none>");
}

}  // namespace

class TstPassword : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void defaultPauseLetsTimersRun();
    void fieldsCommandsAndBrowseState();
    void commands_data();
    void commands();
    void editThenCancel_data();
    void editThenCancel();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void storedPasswordIsAHashOnly();
    void newPasswordOpensTheNextLogin();
    void defaultPasswordChosenAgainForcesTheChangeAgain();
    void forcedChangeCancelledAsksAgainNextStart();
    void closingRefusedWhileEditing();
    void focusColour();
    void ownShortcutsWinMainMenuOtherwise();
};

void TstPassword::defaultPauseLetsTimersRun()
{
    // The one case with the real pause: half a second during which the timers keep ticking.
    Shell s;
    TF_Password p(s.makeContext());
    p.actEdit->trigger();
    p.cxKULLANICI_SIFRE->setText("Bekle.1");
    p.cxKULLANICI_SIFRE1->setText("Bekle.1");
    p.cxHATIRLATMA->setText("bekle");
    int ticks = 0;
    QTimer clockTick;
    clockTick.setInterval(50);
    QObject::connect(&clockTick, &QTimer::timeout, [&] { ++ticks; });
    clockTick.start();
    s.dialogs.answerAsk(true);
    QElapsedTimer elapsed;
    elapsed.start();
    p.actSave->trigger();
    QVERIFY2(elapsed.elapsed() >= 500, qPrintable(QString::number(elapsed.elapsed())));
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    QCOMPARE(s.dialogs.texts(Kind::Inform), QStringList{kChanged});
    QVERIFY(s.userSettings().passwordMatches("Bekle.1"));
}

void TstPassword::fieldsCommandsAndBrowseState()
{
    Shell s;
    TF_Main& w = s.start();
    w.show();
    QVERIFY(w.mm_SifreDegistirme->isEnabled());
    TF_Password* p = openFromMenu(s);
    QVERIFY(p);
    QCOMPARE(p->windowTitle(), QStringLiteral("Şifre Değiştirme Ekranı"));
    QCOMPARE(p->grpSifreBilgileri->title(), QStringLiteral("Şifre Bilgileri"));
    QCOMPARE(p->lblKULLANICI_SIFRE->text(), QStringLiteral("Şifre"));
    QCOMPARE(p->lblKULLANICI_SIFRE1->text(), QStringLiteral("Şifre Tekrar"));
    QCOMPARE(p->lblHATIRLATMA->text(), QStringLiteral("Hatırlatma Sorusu"));
    for (QLineEdit* e : {p->cxKULLANICI_SIFRE, p->cxKULLANICI_SIFRE1, p->cxHATIRLATMA}) {
        QCOMPARE(e->echoMode(), QLineEdit::Normal);  // shown as typed
        QCOMPARE(e->parentWidget(), p->grpSifreBilgileri);
        QVERIFY(e->text().isEmpty());
    }
    QCOMPARE(p->lblKULLANICI_SIFRE->buddy(), p->cxKULLANICI_SIFRE);

    // Buttons along the bottom, left to right, below the group.
    const QList<QPushButton*> buttons{p->btnEdit, p->btnSave, p->btnCancel, p->btnExit};
    QStringList captions;
    for (int i = 0; i < buttons.size(); ++i) {
        captions << buttons[i]->text();
        QVERIFY(buttons[i]->geometry().top() >= p->grpSifreBilgileri->geometry().bottom());
        if (i > 0)
            QVERIFY(buttons[i]->x() > buttons[i - 1]->x());
    }
    QCOMPARE(captions, (QStringList{"Değiştir", "Kaydet", "Vazgeç", "&Kapat"}));

    // Browse state.
    QVERIFY(!p->isEditing());
    QVERIFY(!p->grpSifreBilgileri->isEnabled());
    QVERIFY(p->actEdit->isEnabled() && p->btnEdit->isEnabled());
    QVERIFY(p->actExit->isEnabled() && p->btnExit->isEnabled());
    QVERIFY(!p->actSave->isEnabled() && !p->btnSave->isEnabled());
    QVERIFY(!p->actCancel->isEnabled() && !p->btnCancel->isEnabled());

    // A child window of fixed size with no maximise button, centred in the main window.
    auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
    QVERIFY(sub);
    QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(p->minimumSize(), p->maximumSize());
    const QPoint centre = w.mdiArea->viewport()->rect().center();
    QVERIFY2(qAbs(sub->geometry().center().x() - centre.x()) <= 2, "centred across");
    QVERIFY2(qAbs(sub->geometry().center().y() - centre.y()) <= 2, "centred down");
    QVERIFY(s.dialogs.entries().isEmpty());
}

void TstPassword::commands_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("hint");
    QTest::newRow("edit") << "actEdit" << "Değiştir" << "Ctrl+D" << "Değiştir";
    QTest::newRow("save") << "actSave" << "Kaydet" << "F2" << "Kaydet";
    QTest::newRow("cancel") << "actCancel" << "Vazgeç" << "Ctrl+F2" << "Değişiklikleri İptal Et";
    QTest::newRow("exit") << "actExit" << "&Kapat" << "Ctrl+F4" << "Kapat";
}

void TstPassword::commands()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, hint);
    Shell s;
    TF_Password p(s.makeContext());
    auto* a = p.findChild<QAction*>(name);
    QVERIFY(a);
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(a->toolTip(), hint);
    QCOMPARE(a->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    QVERIFY(p.actions().contains(a));
}

void TstPassword::editThenCancel_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes discards") << true;
    QTest::newRow("No keeps editing") << false;
}

void TstPassword::editThenCancel()
{
    QFETCH(bool, yes);
    Shell s;
    s.start();
    TF_Password* p = openFromMenu(s);
    p->actEdit->trigger();
    QVERIFY(p->isEditing());
    QVERIFY(p->grpSifreBilgileri->isEnabled());
    QVERIFY(!p->actEdit->isEnabled() && !p->actExit->isEnabled());
    QVERIFY(p->actSave->isEnabled() && p->actCancel->isEnabled());
    QCOMPARE(focusName(p), QStringLiteral("cxKULLANICI_SIFRE"));
    p->cxKULLANICI_SIFRE->setText("Yeni.1");
    p->cxKULLANICI_SIFRE1->setText("Yeni.1");
    p->cxHATIRLATMA->setText("ipucu");
    const QString before = s.userSettings().value("K_PASS");

    s.dialogs.answerAsk(yes);
    p->btnCancel->click();
    QCOMPARE(s.dialogs.texts(Kind::Ask), QStringList{kCancel});
    QCOMPARE(s.dialogs.last(Kind::Ask)->title, QStringLiteral("Uyarı"));
    QCOMPARE(p->isEditing(), !yes);
    QCOMPARE(p->cxKULLANICI_SIFRE->text(), yes ? QString() : QStringLiteral("Yeni.1"));
    QCOMPARE(p->cxHATIRLATMA->text(), yes ? QString() : QStringLiteral("ipucu"));
    QCOMPARE(p->grpSifreBilgileri->isEnabled(), !yes);
    QCOMPARE(s.userSettings().value("K_PASS"), before);
    QCOMPARE(s.userSettings().passwordHint(), QString());
}

void TstPassword::saveChecksInOrder_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("apply");
    QTest::addColumn<QStringList>("expectedInforms");
    QTest::addColumn<QString>("expectedFocus");
    QTest::addColumn<QString>("expectedRepeated");  // "Şifre Tekrar" afterwards
    QTest::addColumn<bool>("saved");

    const QStringList none;
    QTest::newRow("question answered No") << "Abc.123" << "Abc.123" << "okul" << false << none
                                          << "cxKULLANICI_SIFRE" << "Abc.123" << false;
    QTest::newRow("all empty") << "" << "" << "" << true << QStringList{kEmpty} << "cxKULLANICI_SIFRE" << "" << false;
    QTest::newRow("password empty") << "" << "Abc.123" << "okul" << true << QStringList{kEmpty}
                                    << "cxKULLANICI_SIFRE" << "Abc.123" << false;
    QTest::newRow("repeat empty") << "Abc.123" << "" << "okul" << true << QStringList{kEmpty}
                                  << "cxKULLANICI_SIFRE1" << "" << false;
    QTest::newRow("differ in case") << "Abc.123" << "abc.123" << "okul" << true << QStringList{kMismatch}
                                    << "cxKULLANICI_SIFRE" << "" << false;
    QTest::newRow("differ, reminder empty too") << "Abc.123" << "Abc.124" << "" << true << QStringList{kMismatch}
                                                << "cxKULLANICI_SIFRE" << "" << false;
    QTest::newRow("reminder empty") << "Abc.123" << "Abc.123" << "" << true << QStringList{kHintEmpty}
                                    << "cxHATIRLATMA" << "Abc.123" << false;
    QTest::newRow("saved") << "Çok.Gizli1" << "Çok.Gizli1" << "İlk öğretmenim" << true << QStringList{kChanged}
                           << "btnEdit" << "" << true;
}

void TstPassword::saveChecksInOrder()
{
    QFETCH(QString, password);
    QFETCH(QString, repeated);
    QFETCH(QString, hint);
    QFETCH(bool, apply);
    QFETCH(QStringList, expectedInforms);
    QFETCH(QString, expectedFocus);
    QFETCH(QString, expectedRepeated);
    QFETCH(bool, saved);

    Shell s;
    s.start();
    QList<int> waits;
    TF_Password* p = openFromMenu(s, &waits);
    // The pause comes before anything is written.
    QString storedDuringPause = QStringLiteral("<no pause>");
    p->setWait([&](int ms) {
        waits << ms;
        storedDuringPause = s.userSettings().value("K_NOTIFY");
    });
    const QString before = s.userSettings().value("K_PASS");
    p->actEdit->trigger();
    p->cxKULLANICI_SIFRE->setText(password);
    p->cxKULLANICI_SIFRE1->setText(repeated);
    p->cxHATIRLATMA->setText(hint);
    p->cxHATIRLATMA->setFocus();
    s.dialogs.answerAsk(apply);
    p->btnSave->click();

    QCOMPARE(s.dialogs.texts(Kind::Ask), QStringList{kApply});
    for (const auto& e : s.dialogs.entries())
        QCOMPARE(e.title, QStringLiteral("Uyarı"));
    QCOMPARE(s.dialogs.texts(Kind::Inform), expectedInforms);
    QCOMPARE(focusName(p), expectedFocus);
    QCOMPARE(p->isEditing(), !saved);
    QCOMPARE(p->cxKULLANICI_SIFRE1->text(), expectedRepeated);
    if (!saved) {
        // Only "Şifre Tekrar" is emptied by a mismatch; the others keep what was typed.
        QCOMPARE(p->cxKULLANICI_SIFRE->text(), password);
        QCOMPARE(p->cxHATIRLATMA->text(), hint);
        QCOMPARE(s.userSettings().value("K_PASS"), before);
        QCOMPARE(s.userSettings().passwordHint(), QString());
        QVERIFY(waits.isEmpty());
    } else {
        QCOMPARE(waits, QList<int>{500});
        QCOMPARE(storedDuringPause, QString());
        QVERIFY(p->cxKULLANICI_SIFRE->text().isEmpty() && p->cxHATIRLATMA->text().isEmpty());
        QVERIFY(!p->grpSifreBilgileri->isEnabled());
        QVERIFY(s.userSettings().passwordMatches(password));
        QVERIFY(!s.userSettings().passwordMatches(password.toLower()));
        QVERIFY(!s.userSettings().defaultPasswordInForce());
        QCOMPARE(s.userSettings().passwordHint(), hint);
    }
}

void TstPassword::storedPasswordIsAHashOnly()
{
    Shell s;
    s.start();
    TF_Password* p = openFromMenu(s);
    const QString password = QStringLiteral("Şifre.Çok.Güçlü1");
    p->actEdit->trigger();
    p->cxKULLANICI_SIFRE->setText(password);
    p->cxKULLANICI_SIFRE1->setText(password);
    p->cxHATIRLATMA->setText("ipucu");
    s.dialogs.answerAsk(true);
    p->actSave->trigger();
    QCOMPARE(s.dialogs.texts(Kind::Inform), QStringList{kChanged});

    const QString stored = s.userSettings().value("K_PASS");
    QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
    QVERIFY(!stored.contains(password));
    QVERIFY(!stored.contains(QStringLiteral("Güçlü")));
    // Not the scrambled form either, nor one that unscrambles to it.
    QVERIFY(!stored.contains(ScrambleText(1, password)));
    QVERIFY(!ScrambleText(0, stored).contains(password));
    QVERIFY(s.userSettings().passwordMatches(password));
    QFile f(s.userSettingsFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    QVERIFY(!raw.contains(password.toUtf8()));
    QVERIFY(!raw.contains(QByteArray("Güçlü")));
    // Saving the same password again gives another stored value (salted).
    p->actEdit->trigger();
    p->cxKULLANICI_SIFRE->setText(password);
    p->cxKULLANICI_SIFRE1->setText(password);
    p->cxHATIRLATMA->setText("ipucu");
    s.dialogs.answerAsk(true);
    p->actSave->trigger();
    QVERIFY(s.userSettings().value("K_PASS") != stored);
}

void TstPassword::newPasswordOpensTheNextLogin()
{
    Shell s;
    s.start();
    TF_Password* p = openFromMenu(s);
    p->actEdit->trigger();
    p->cxKULLANICI_SIFRE->setText("Yepyeni.5");
    p->cxKULLANICI_SIFRE1->setText("Yepyeni.5");
    p->cxHATIRLATMA->setText("beş");
    s.dialogs.answerAsk(true);
    p->actSave->trigger();

    // The running program keeps its user; the next login compares with the new password.
    QCOMPARE(s.context->currentUser().userName(), kUserName);
    s.dialogs.clear();
    TF_Main& old = s.startWith(typeAndLogin(kUserPassword));
    QVERIFY(old.exitRequested());  // the old password no longer opens it (and Kapat was not pressed)
    QCOMPARE(s.dialogs.texts(Kind::Inform), QStringList{"Kullanıcı Adı/Şifre Yanlış"});
    s.dialogs.clear();
    TF_Main& next = s.startWith(typeAndLogin("Yepyeni.5"));
    QVERIFY(!next.exitRequested());
    QCOMPARE(s.context->currentUser().logNo(), kDoctorId);
    QVERIFY(s.dialogs.texts(Kind::Inform).isEmpty());
    QCOMPARE(s.rows("SELECT COUNT(*) FROM T_LOG WHERE OLAY='Giriş Yapıldı'"), QStringList{"2"});
}

void TstPassword::defaultPasswordChosenAgainForcesTheChangeAgain()
{
    Shell s;
    s.start();
    TF_Password* p = openFromMenu(s);
    p->actEdit->trigger();
    p->cxKULLANICI_SIFRE->setText(kDefault);
    p->cxKULLANICI_SIFRE1->setText(kDefault);
    p->cxHATIRLATMA->setText("varsayılan");
    s.dialogs.answerAsk(true);
    p->actSave->trigger();
    QCOMPARE(s.dialogs.texts(Kind::Inform), QStringList{kChanged});
    QVERIFY(s.userSettings().defaultPasswordInForce());
    QVERIFY(!s.userSettings().value("K_PASS").isEmpty());

    // Next start: the default password opens the program, and the change is forced.
    s.dialogs.clear();
    TF_Main& w = s.startWith(typeAndLogin(kDefault));
    QVERIFY(!w.exitRequested());
    w.runShownSteps();
    QCOMPARE(s.dialogs.texts(Kind::Inform).last(), QStringLiteral("Şifrenizi Değiştirmeniz Gerekli."));
    auto* forced = w.mdiArea->findChild<TF_Password*>();
    QVERIFY(forced);
    QVERIFY(forced->isEditing());
}

void TstPassword::forcedChangeCancelledAsksAgainNextStart()
{
    Shell s;
    s.seedDefaultUser();
    s.userSettings().setValue("K_PASS", QString());  // the default in force
    TF_Main& w = s.startWith(typeAndLogin(kDefault));
    w.runShownSteps();
    auto* p = w.mdiArea->findChild<TF_Password*>();
    QVERIFY(p);
    QVERIFY(p->isEditing());
    s.dialogs.answerAsk(true);
    p->actCancel->trigger();
    QVERIFY(!p->isEditing());
    p->actExit->trigger();
    flushDeletes();
    QVERIFY(w.mdiArea->subWindowList().isEmpty());
    QCOMPARE(s.userSettings().value("K_PASS"), QString());

    s.dialogs.clear();
    TF_Main& again = s.startWith(typeAndLogin(kDefault));
    again.runShownSteps();
    QVERIFY(s.dialogs.texts(Kind::Inform).contains(QStringLiteral("Şifrenizi Değiştirmeniz Gerekli.")));
    QVERIFY(again.mdiArea->findChild<TF_Password*>());
}

void TstPassword::closingRefusedWhileEditing()
{
    Shell s;
    TF_Main& w = s.start();
    w.show();
    w.runShownSteps();  // its hospital message out of the way
    s.dialogs.clear();
    TF_Password* p = openFromMenu(s);
    QPointer<TF_Password> guard(p);
    auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
    p->actEdit->trigger();
    // The title-bar button.
    QVERIFY(!sub->close());
    QCOMPARE(s.dialogs.texts(Kind::Inform), QStringList{kFinish});
    QCOMPARE(s.dialogs.last(Kind::Inform)->title, QStringLiteral("Uyarı"));
    flushDeletes();
    QVERIFY(guard);
    QVERIFY(sub->isVisible());
    QVERIFY(!p->actExit->isEnabled());
    // Closing the main window asks the child too, and it refuses.
    s.dialogs.answerAsk(true);
    w.close();
    QVERIFY(w.isVisible());
    QCOMPARE(s.dialogs.texts(Kind::Inform), (QStringList{kFinish, kFinish}));

    s.dialogs.answerAsk(true);
    p->actCancel->trigger();
    p->btnExit->click();
    flushDeletes();
    QVERIFY(!guard);
    QVERIFY(w.mdiArea->subWindowList().isEmpty());
    QCOMPARE(s.dialogs.count(Kind::Inform), 2);
}

void TstPassword::focusColour()
{
    Shell s;
    TF_Main& w = s.start();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TF_Password* p = openFromMenu(s);
    p->actEdit->trigger();
    QTRY_COMPARE(QApplication::focusWidget(), p->cxKULLANICI_SIFRE);
    const QColor normal = p->cxKULLANICI_SIFRE1->palette().color(QPalette::Base);
    QVERIFY(normal != kSkyBlue);
    QCOMPARE(p->cxKULLANICI_SIFRE->palette().color(QPalette::Base), kSkyBlue);
    // Enter moves on, and the colour goes with the focus.
    QTest::keyClick(p->cxKULLANICI_SIFRE, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), p->cxKULLANICI_SIFRE1);
    QCOMPARE(p->cxKULLANICI_SIFRE1->palette().color(QPalette::Base), kSkyBlue);
    QCOMPARE(p->cxKULLANICI_SIFRE->palette().color(QPalette::Base), normal);
    QTest::keyClick(p->cxKULLANICI_SIFRE1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), p->cxHATIRLATMA);
    QCOMPARE(p->cxHATIRLATMA->palette().color(QPalette::Base), kSkyBlue);
    QCOMPARE(p->cxKULLANICI_SIFRE1->palette().color(QPalette::Base), normal);
}

void TstPassword::ownShortcutsWinMainMenuOtherwise()
{
    Shell s;
    TF_Main& w = s.start();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TF_Password* p = openFromMenu(s);
    QCOMPARE(w.mdiArea->subWindowList().size(), 1);
    p->btnEdit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), p->btnEdit);

    // Ctrl+D: the window's "Değiştir".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(p->isEditing());
    // Ctrl+F2 inside the window: its "Vazgeç", not a second password window.
    s.dialogs.answerAsk(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(s.dialogs.texts(Kind::Ask), QStringList{kCancel});
    QCOMPARE(w.mdiArea->subWindowList().size(), 1);
    // F2: its "Kaydet".
    s.dialogs.answerAsk(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QCOMPARE(s.dialogs.texts(Kind::Ask), (QStringList{kCancel, kApply}));
    // Ctrl+F4 while editing: the window's "&Kapat" is disabled, so the program's close question
    // comes, and the window refuses to close.
    s.dialogs.answerAsk(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(s.dialogs.texts(Kind::Ask).last(), QStringLiteral("Uygulama Kapatılacaktır. Onaylıyor Musunuz?"));
    QCOMPARE(s.dialogs.texts(Kind::Inform).last(), kFinish);
    QVERIFY(w.isVisible());
    QVERIFY(p->isEditing());
    s.dialogs.answerAsk(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(s.dialogs.texts(Kind::Ask).last(), kCancel);
    QVERIFY(!p->isEditing());

    // Ctrl+F4 inside the window in the browse state: its "&Kapat", not the program's question.
    s.dialogs.clear();
    p->btnEdit->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    flushDeletes();
    QVERIFY(w.mdiArea->subWindowList().isEmpty());
    QVERIFY(s.dialogs.entries().isEmpty());
    QVERIFY(w.isVisible());

    // Outside it the main menu's keys work: Ctrl+F2 opens a password window, Ctrl+F4 asks to end.
    w.activateWindow();
    w.mdiArea->setFocus();
    QTest::keyClick(&w, Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(w.mdiArea->subWindowList().size(), 1);
    QVERIFY(qobject_cast<TF_Password*>(w.mdiArea->subWindowList().first()->widget()));
    w.mdiArea->setFocus();
    s.dialogs.answerAsk(false);
    QTest::keyClick(&w, Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(s.dialogs.texts(Kind::Ask), QStringList{"Uygulama Kapatılacaktır. Onaylıyor Musunuz?"});
    QVERIFY(w.isVisible());
}

QTEST_MAIN(TstPassword)
#include "tst_password.moc"
