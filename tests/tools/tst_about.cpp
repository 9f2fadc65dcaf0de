// The about window: its texts and the e-mail to the maker.

#include "about_window.h"
#include "skins.h"
#include "tool_settings.h"
#include "tools_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

using namespace zev;
using namespace zev::test;
using zev::tools::TF_About;

class TstAbout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void texts();
    void mailToMaker_data();
    void mailToMaker();
    void mailProgramMissingIsReported();
    void coloursFollowSkin_data();
    void coloursFollowSkin();
};

void TstAbout::texts()
{
    ToolsFixture f;
    TF_About w(*f.context);
    QCOMPARE(w.windowTitle(), QString("Uygulama Hakkında"));
    const QStringList lines = w.cxAbout->toPlainText().split('\n');
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines.at(0), QString("ZEV versiyon : 1.0"));
    QCOMPARE(lines.at(1), QString());
    QVERIFY(!lines.at(2).isEmpty());
    QVERIFY(w.cxAbout->isReadOnly());
    QCOMPARE(w.cxAbout->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(w.imgBand->height(), TF_About::kBandHeight);
    QVERIFY(!w.imgBand->pixmap().isNull());
    QVERIFY(!w.btnmail->text().isEmpty());
    // The window keeps its size.
    QCOMPARE(w.layout()->sizeConstraint(), QLayout::SetFixedSize);
}

void TstAbout::mailToMaker_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("address");
    QTest::newRow("default address") << QString() << tools::defaultMakerMail();
    QTest::newRow("address of the installation") << "  yazilim@klinik.org.tr " << "yazilim@klinik.org.tr";
}

void TstAbout::mailToMaker()
{
    QFETCH(QString, configured);
    QFETCH(QString, address);
    ToolsFixture f;
    if (!configured.isEmpty())
        f.setIni(tools::kMakerMailKey, configured);
    TF_About w(*f.context);
    QTest::mouseClick(w.btnmail, Qt::LeftButton);
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::OpenUrl), 1);
    const QUrl url(f.dialogs.last(ScriptedDialogs::Kind::OpenUrl)->text);
    QCOMPARE(QUrl::fromPercentEncoding(url.toEncoded()), "mailto:" + address + "?subject=Onkoloji Modülü Hk.");
    QCOMPARE(url.path(), address);
    QCOMPARE(QUrlQuery(url).queryItemValue("subject", QUrl::FullyDecoded), QString("Onkoloji Modülü Hk."));
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::Inform), 0);
}

void TstAbout::mailProgramMissingIsReported()
{
    ToolsFixture f;
    f.dialogs.answerOpenUrl(false);
    TF_About w(*f.context);
    w.btnmail->click();
    const QStringList texts = f.dialogs.texts(ScriptedDialogs::Kind::Inform);
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().contains(tools::defaultMakerMail()), qPrintable(texts.first()));
}

void TstAbout::coloursFollowSkin_data()
{
    QTest::addColumn<QString>("skin");
    QTest::newRow("dark skin") << "Black";
    QTest::newRow("blue") << "Blue";
}

void TstAbout::coloursFollowSkin()
{
    QFETCH(QString, skin);
    ToolsFixture f;
    TF_About w(*f.context);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ui::applySkin(skin, true);
    QCoreApplication::processEvents();
    const QPalette app = QApplication::palette();
    QCOMPARE(w.cxAbout->palette().color(QPalette::Base), app.color(QPalette::Midlight));
    QCOMPARE(w.cxAbout->palette().color(QPalette::Text), app.color(QPalette::Link));
    ui::applySkin(ui::defaultSkinName(), false);
    QCoreApplication::processEvents();
    QCOMPARE(w.cxAbout->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Midlight));
}

QTEST_MAIN(TstAbout)
#include "tst_about.moc"
