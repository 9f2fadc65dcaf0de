// The screen capture window: the picture's file name, the bitmap written, the e-mailed report.

#include "capture_window.h"
#include "tool_settings.h"
#include "tools_fixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QUrlQuery>

using namespace zev;
using namespace zev::test;
using zev::tools::TF_Capture;

namespace {

const QDateTime kExample(QDate(2015, 3, 5), QTime(14, 7, 9));

QImage pattern(QColor colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixelColor(3, 4, Qt::red);
    return image;
}

QString savedMessage(const QString& path)
{
    return QStringLiteral("Hata Dosyası Kayıt Edilmiştir.(Yer : ") + QDir::toNativeSeparators(path) + ")";
}

}  // namespace

class TstCapture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void fileName_data();
    void fileName();
    void saveWritesReadableBitmap();
    void secondSaveInSameSecondOverwrites();
    void saveWithoutPictureWritesNothing();
    void mailLink_data();
    void mailLink();
    void mailProgramMissingIsReported();
    void captureTakesWholeScreenAndRestoresSize();
    void commandsAndPopupMenu();
    void foregroundWindowOnly();
};

void TstCapture::fileName_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("expected");
    QTest::newRow("example") << kExample << "05_03_2015_14_07_09";
    QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0)) << "01_01_2026_00_00_00";
    QTest::newRow("last second of the year") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))
                                             << "31_12_2026_23_59_59";
}

void TstCapture::fileName()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, expected);
    QCOMPARE(tools::captureFileName(when), expected);
}

void TstCapture::saveWritesReadableBitmap()
{
    ToolsFixture f(kExample);
    QVERIFY(f.isValid());
    // A folder missing "Resimler" gets it.
    QDir(f.context->picturesDir()).removeRecursively();
    TF_Capture w(*f.context);
    w.setPicture(pattern(Qt::blue));
    w.actsaveimage->trigger();

    const QString path = QDir(f.dir.path()).filePath("Resimler/05_03_2015_14_07_09.bmp");
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage read = reader.read();
    QCOMPARE(read.size(), QSize(40, 30));
    QCOMPARE(read.pixelColor(3, 4), QColor(Qt::red));
    QCOMPARE(read.pixelColor(0, 0), QColor(Qt::blue));

    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform), QStringList{savedMessage(path)});
    QCOMPARE(f.dialogs.titles(ScriptedDialogs::Kind::Inform), QStringList{"Uyarı"});
}

void TstCapture::secondSaveInSameSecondOverwrites()
{
    ToolsFixture f(kExample);
    TF_Capture w(*f.context);
    w.setPicture(pattern(Qt::blue));
    w.actsaveimage->trigger();
    w.setPicture(pattern(Qt::green));
    w.actsaveimage->trigger();
    const QStringList files = QDir(f.context->picturesDir()).entryList(QDir::Files);
    QCOMPARE(files, QStringList{"05_03_2015_14_07_09.bmp"});
    QCOMPARE(QImage(QDir(f.context->picturesDir()).filePath(files.first())).pixelColor(0, 0), QColor(Qt::green));
    // A second later is a file of its own.
    f.clock.advanceSeconds(1);
    w.actsaveimage->trigger();
    QCOMPARE(QDir(f.context->picturesDir()).entryList(QDir::Files).size(), 2);
}

void TstCapture::saveWithoutPictureWritesNothing()
{
    ToolsFixture f(kExample);
    TF_Capture w(*f.context);
    w.actsaveimage->trigger();
    w.actmailsend->trigger();
    QVERIFY(QDir(f.context->picturesDir()).entryList(QDir::Files).isEmpty());
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::OpenUrl), 0);
    const QStringList texts = f.dialogs.texts(ScriptedDialogs::Kind::Inform);
    QCOMPARE(texts.size(), 2);
    for (const QString& text : texts) {
        QVERIFY2(!text.startsWith("Hata Dosyası Kayıt Edilmiştir"), qPrintable(text));
        QVERIFY2(text.contains("Ekran Görüntüsü"), qPrintable(text));
    }
}

void TstCapture::mailLink_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("address");
    QTest::newRow("default address") << QString() << tools::defaultSupportMail();
    QTest::newRow("address of the installation") << "onkoloji.destek@hastane.gov.tr"
                                                 << "onkoloji.destek@hastane.gov.tr";
}

void TstCapture::mailLink()
{
    QFETCH(QString, configured);
    QFETCH(QString, address);
    ToolsFixture f(kExample);
    if (!configured.isEmpty())
        f.setIni(tools::kSupportMailKey, configured);
    TF_Capture w(*f.context);
    w.setPicture(pattern(Qt::blue));
    w.actmailsend->trigger();

    const QString path = QDir::toNativeSeparators(QDir(f.dir.path()).filePath("Resimler/05_03_2015_14_07_09.bmp"));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::OpenUrl), 1);
    const QUrl url(f.dialogs.last(ScriptedDialogs::Kind::OpenUrl)->text);
    QCOMPARE(QUrl::fromPercentEncoding(url.toEncoded()),
             "mailto:" + address + "?subject=Kür Hazırlama Modülü Hatası Hk.&attach==" + path);
    QCOMPARE(url.scheme(), QString("mailto"));
    QCOMPARE(url.path(), address);
    QCOMPARE(QUrlQuery(url).queryItemValue("attach", QUrl::FullyDecoded), "=" + path);
    // Sending shows no save message.
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::Inform), 0);
}

void TstCapture::mailProgramMissingIsReported()
{
    ToolsFixture f(kExample);
    f.dialogs.answerOpenUrl(false);
    TF_Capture w(*f.context);
    w.setPicture(pattern(Qt::blue));
    w.actmailsend->trigger();
    const QStringList texts = f.dialogs.texts(ScriptedDialogs::Kind::Inform);
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().contains(tools::defaultSupportMail()), qPrintable(texts.first()));
    QVERIFY2(texts.first().contains("05_03_2015_14_07_09.bmp"), qPrintable(texts.first()));
}

void TstCapture::captureTakesWholeScreenAndRestoresSize()
{
    ToolsFixture f(kExample);
    TF_Capture w(*f.context);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.actcapture->trigger();
    QVERIFY(!w.picture().isNull());
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size()
                         * QGuiApplication::primaryScreen()->devicePixelRatio();
    QCOMPARE(w.picture().size(), screen);
    QVERIFY2(w.width() < 100, "the window is out of the way right after the capture");
    QTRY_COMPARE_WITH_TIMEOUT(w.size(), QSize(TF_Capture::kRestoredWidth, TF_Capture::kRestoredHeight), 3000);
}

void TstCapture::commandsAndPopupMenu()
{
    ToolsFixture f;
    TF_Capture w(*f.context);
    QCOMPARE(w.windowTitle(), QString("Ekran Görüntüsünü Alma"));
    QVERIFY(w.isWindow());
    QStringList captions;
    for (QAction* a : {w.actcapture, w.actmailsend, w.actsaveimage, w.actExit})
        captions << a->text();
    QCOMPARE(captions, (QStringList{"Ekran Görüntüsünü Al", "Mail Olarak Gönder", "Resim Olarak Kaydet", "&Kapat"}));
    QCOMPARE(w.actExit->shortcut(), QKeySequence("Ctrl+F4"));
    QCOMPARE(w.actExit->toolTip(), QString("Kapat"));
    auto* popup = w.findChild<QMenu*>("PopupMenu");
    QVERIFY(popup);
    QStringList items;
    for (QAction* a : popup->actions())
        items << (a->isSeparator() ? QString("-") : a->text());
    QCOMPARE(items, (QStringList{"Mail Olarak Gönder", "Resim Olarak Kaydet", "-", "&Kapat"}));
}

void TstCapture::foregroundWindowOnly()
{
    QWidget front;
    front.setGeometry(120, 80, 230, 170);
    QPalette p = front.palette();
    p.setColor(QPalette::Window, QColor(10, 200, 30));
    front.setPalette(p);
    front.setAutoFillBackground(true);
    front.show();
    front.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&front));
    const QImage picture = tools::CaptureScreen(false);
    QCOMPARE(picture.size(), front.frameGeometry().size() * front.devicePixelRatio());
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(10, 200, 30));
}

QTEST_MAIN(TstCapture)
#include "tst_capture.moc"
