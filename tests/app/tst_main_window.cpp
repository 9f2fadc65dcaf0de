// The main window's creation, menu, child windows, hospital start-up step and calculator,
// driven headless in a temporary program folder.

#include "calculator.h"
#include "dashboard_panel.h"
#include "shell_fixture.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

class TstMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // --- creation ---
    void creationCreatesFoldersBesideTheProgram();
    void creationKeepsExistingFolders();
    void storedSkin_data();
    void storedSkin();
    void creationOpensConnectionAndLookups();
    void databaseErrorsShowTheHataBox();

    // --- menu ---
    void menuItems_data();
    void menuItems();
    void menuGroupsHaveSeparatorsBetweenItems();
    void statisticsShortcutWorksWithoutMenuItem();
    void registeringAWindowEnablesItsItem();
    void hospitalWindowOpensAnewEachTime();
    void patientWindowOpensOnceAndComesForward();
    void premedicationWindowRunsModally();
    void followUpAsksForTheNumber_data();
    void followUpAsksForTheNumber();
    void linkPanelToggledByLinklerHiddenByOthers();

    // --- calculator ---
    void calculatorFoundOnThePath();
    void calculatorSettingIsStartedWithoutShell();
    void calculatorMissingIsReported();

    // --- hospital row at the first show ---
    void hospitalInfo_data();
    void hospitalInfo();
    void hospitalInfoRunsOnceAfterShow();
};

// --- creation ---

void TstMainWindow::creationCreatesFoldersBesideTheProgram()
{
    Shell s;
    QVERIFY(s.isValid());
    QVERIFY(!QDir(s.dir.filePath("Raporlar")).exists());
    QVERIFY(!QDir(s.dir.filePath("Resimler")).exists());
    s.start();
    QVERIFY(QFileInfo(s.dir.filePath("Raporlar")).isDir());
    QVERIFY(QFileInfo(s.dir.filePath("Resimler")).isDir());
}

void TstMainWindow::creationKeepsExistingFolders()
{
    Shell s;
    QVERIFY(QDir(s.dir.path()).mkdir("Raporlar"));
    QFile f(s.dir.filePath("Raporlar/SUT.pdf"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4");
    f.close();
    s.start();
    QVERIFY(QFileInfo(s.dir.filePath("Raporlar/SUT.pdf")).size() == 8);
    QVERIFY(QFileInfo(s.dir.filePath("Resimler")).isDir());
}

void TstMainWindow::storedSkin_data()
{
    QTest::addColumn<bool>("writeIni");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<bool>("expectedOn");

    QTest::newRow("no file") << false << QString() << QString() << true;
    QTest::newRow("Default") << true << "Default" << "Default" << false;
    QTest::newRow("named skin") << true << "Office2007Blue" << "Office2007Blue" << true;
    QTest::newRow("empty key") << true << "" << "" << true;
    QTest::newRow("other case") << true << "default" << "default" << true;
}

void TstMainWindow::storedSkin()
{
    QFETCH(bool, writeIni);
    QFETCH(QString, style);
    QFETCH(QString, expectedName);
    QFETCH(bool, expectedOn);

    Shell s;
    if (writeIni) {
        QFile ini(s.dir.filePath("Ayarlar.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Ayarlar]\nStyle=" + style.toUtf8() + "\n");
    }
    s.start();
    QCOMPARE(s.context->skinName, expectedName);
    QCOMPARE(s.context->skinEnabled, expectedOn);
}

void TstMainWindow::creationOpensConnectionAndLookups()
{
    Shell s;
    TF_Main& w = s.start();
    QVERIFY(!w.exitRequested());
    QCOMPARE(w.windowTitle(), QStringLiteral("ZEV v1.0"));
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    QVERIFY(s.connection.isOpen());
    QCOMPARE(s.connection.databasePath(), s.dir.databasePath());

    const struct { Dataset* q; const char* name; const char* field; } lookups[] = {
        {&s.context->qIl, "qIl", "normalharf"},
        {&s.context->qIlce, "qIlce", "ilce"},
        {&s.context->qTaniIcd, "qTaniIcd", "DEGER"},
        {&s.context->qHastane, "qHastane", "KURUM_LOGO"},
        {&s.context->qDoktor, "qDoktor", "ISIM"},
    };
    for (const auto& l : lookups) {
        QVERIFY2(l.q->isOpen(), l.name);
        QCOMPARE(l.q->objectName(), QString::fromLatin1(l.name));
        QVERIFY2(l.q->fieldIndex(QString::fromLatin1(l.field)) >= 0, l.name);
    }
    // The delivered cities, ordered by plate number.
    QVERIFY(s.context->qIl.recordCount() >= 81);
    QCOMPARE(s.context->qIl.field("Plaka").asInt(), 1);

    QVERIFY(s.context->idleTimerEnabled());
    QCOMPARE(w.tmrIdleDisconnect->interval(), 3000);
    QVERIFY(!w.pnlDashboard->isExpanded());
    QCOMPARE(w.pnlDashboard->lblIstatistik->text(), QStringLiteral("İstat i s t i k  B i lgi s i Göster"));
    QVERIFY2(s.dialogs.entries().isEmpty(), qPrintable(s.dialogs.texts(Kind::Inform).join('\n')));
    // The login of a known doctor is the only row written.
    QCOMPARE(s.rows("SELECT LOG_NO,KULLANICI,TARIH,OLAY FROM T_LOG"),
             QStringList{kDoctorId + "|" + kUserName + "|2026-12-23 10:00:00|Giriş Yapıldı"});
}

void TstMainWindow::databaseErrorsShowTheHataBox()
{
    Shell s;
    s.start();
    const QString bad = QStringLiteral("SELECT * FROM t_yok_boyle_tablo");
    QVERIFY(!ExecuteSql(s.context->qTmp, bad));
    const auto* box = s.dialogs.last(Kind::Inform);
    QVERIFY(box);
    QCOMPARE(box->title, QStringLiteral("Hata"));
    QCOMPARE(box->text, QStringLiteral("Veritabanında tablo bulunamadı.\nThe Microsoft Jet database engine cannot find "
                                       "the input table or query 't_yok_boyle_tablo'.\n")
                            + bad);
}

// --- menu ---

void TstMainWindow::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("menu");  // the menu's caption; "" for the menu bar, "-" for none
    QTest::addColumn<bool>("enabled");  // before any other window is plugged in

    QTest::newRow("password") << "mm_SifreDegistirme" << "Şifre Değiştirme " << "Ctrl+F2" << "Kullanıcı Ayarları" << true;
    QTest::newRow("backup") << "mm_YedekAl" << "Veritabanı Yedeği Al" << "" << "Kullanıcı Ayarları" << true;
    QTest::newRow("doctor") << "mm_DoktorTanim" << "Doktor Tanım Bilgisi" << "Ctrl+F1" << "Tanım Bilgileri" << false;
    QTest::newRow("hospital") << "mm_HastaneTanim" << "Hastane Tanım Bilgisi" << "" << "Tanım Bilgileri" << false;
    QTest::newRow("premedication") << "mm_PremedikasyonTanim" << "Premedikasyon Tanım Bilgisi" << "" << "Tanım Bilgileri" << false;
    QTest::newRow("thresholds") << "mm_OnayEsikTanim" << "Onay Eşikleri Tanım Bilgisi" << "" << "Tanım Bilgileri" << false;
    QTest::newRow("patients") << "mm_HastaListesi" << "Hasta Listesi" << "F5" << "Onkoloji Modülü" << false;
    QTest::newRow("course") << "mm_KurHazirlama" << "Kür Hazırlama Modülü" << "F6" << "Onkoloji Modülü" << false;
    QTest::newRow("follow-up") << "mm_TakipEkrani" << "Takip Ekranı" << "F7" << "Onkoloji Modülü" << false;
    QTest::newRow("statistics") << "actIstatistik" << "İstatistik Ekranı" << "F8" << "-" << false;
    QTest::newRow("theme") << "mm_TemaSecimi" << "Tema Seçimi" << "" << "Hakkında" << false;
    QTest::newRow("about") << "mm_ProgramHakkinda" << "Progam Hakkında" << "" << "Hakkında" << false;
    QTest::newRow("error report") << "mm_HataGonder" << "Hata Gönder" << "F1" << "" << false;
    QTest::newRow("calculator") << "mm_HesapMakinesi" << "Hesap Makinesi" << "F9" << "" << true;
    QTest::newRow("links") << "mm_Linkler" << "Linkler" << "" << "" << false;
    QTest::newRow("close") << "mm_Kapat" << "Kapat (Ctrl+F4)" << "Ctrl+F4" << "" << true;
}

void TstMainWindow::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, menu);
    QFETCH(bool, enabled);

    Shell s;
    TF_Main& w = s.start();
    auto* action = w.findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(action->isEnabled(), enabled);

    // Where it stands: in one menu of the bar, on the bar itself, or nowhere.
    QString foundIn = QStringLiteral("-");
    for (QAction* top : w.menuBar()->actions()) {
        if (top == action)
            foundIn = QString();
        else if (top->menu() && top->menu()->actions().contains(action))
            foundIn = top->menu()->title();
    }
    QCOMPARE(foundIn, menu);
    // Every shortcut is active in the window, shown or not.
    QVERIFY(w.actions().contains(action));
}

void TstMainWindow::menuGroupsHaveSeparatorsBetweenItems()
{
    Shell s;
    TF_Main& w = s.start();
    QStringList bar;
    for (QAction* a : w.menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar, (QStringList{"Kullanıcı Ayarları", "Tanım Bilgileri", "Onkoloji Modülü", "Hakkında",
                               "Hata Gönder", "Hesap Makinesi", "Linkler", "Kapat (Ctrl+F4)"}));
    QStringList items;
    for (QAction* a : w.mm_TanimBilgileri->actions())
        items << (a->isSeparator() ? QStringLiteral("|") : a->text());
    QCOMPARE(items, (QStringList{"Doktor Tanım Bilgisi", "|", "Hastane Tanım Bilgisi", "|",
                                 "Premedikasyon Tanım Bilgisi", "|", "Onay Eşikleri Tanım Bilgisi"}));
    items.clear();
    for (QAction* a : w.mm_OnkolojiModulu->actions())
        items << (a->isSeparator() ? QStringLiteral("|") : a->text());
    QCOMPARE(items, (QStringList{"Hasta Listesi", "|", "Kür Hazırlama Modülü", "|", "Takip Ekranı"}));
}

void TstMainWindow::statisticsShortcutWorksWithoutMenuItem()
{
    Shell s;
    TF_Main& w = s.start();
    QStringList log;
    w.registerWindow(TF_Main::ChildWindow::Statistics, fakeFactory("stats", &log));
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F8);
    QCOMPARE(log, QStringList{"create stats"});
    QTest::keyClick(&w, Qt::Key_F8);
    QCOMPARE(log.size(), 2);  // a new window at each choice
    QCOMPARE(w.mdiArea->subWindowList().size(), 2);
}

void TstMainWindow::registeringAWindowEnablesItsItem()
{
    Shell s;
    TF_Main& w = s.start();
    QStringList log;
    QVERIFY(!w.mm_DoktorTanim->isEnabled());
    w.registerWindow(TF_Main::ChildWindow::Doctor, fakeFactory("doctor", &log));
    QVERIFY(w.mm_DoktorTanim->isEnabled());
    QVERIFY(!w.mm_HastaneTanim->isEnabled());
    // The follow-up needs the patient window and its follow-up steps.
    w.registerWindow(TF_Main::ChildWindow::Patient, fakeFactory("patient", &log));
    QVERIFY(w.mm_HastaListesi->isEnabled());
    QVERIFY(!w.mm_TakipEkrani->isEnabled());
    w.setFollowUpHandler([](QWidget*, const QString&) {});
    QVERIFY(w.mm_TakipEkrani->isEnabled());
    w.registerWindow(TF_Main::ChildWindow::Doctor, nullptr);
    QVERIFY(!w.mm_DoktorTanim->isEnabled());

    // Opening the doctor window reconnects and keeps the idle disconnect off.
    w.registerWindow(TF_Main::ChildWindow::Doctor, fakeFactory("doctor", &log));
    w.onIdleTick();
    QVERIFY(!s.connection.isOpen());
    w.mm_DoktorTanim->trigger();
    QVERIFY(s.connection.isOpen());
    QVERIFY(!s.context->idleTimerEnabled());
    QCOMPARE(log, QStringList{"create doctor"});
    QCOMPARE(w.mdiArea->subWindowList().size(), 1);
    QCOMPARE(w.mdiArea->subWindowList().first()->widget()->objectName(), QStringLiteral("doctor"));
    // Not a module window: the counter stays.
    QCOMPARE(s.context->openWindowCount, 0);
}

void TstMainWindow::hospitalWindowOpensAnewEachTime()
{
    Shell s;
    TF_Main& w = s.start();
    QStringList log;
    w.registerWindow(TF_Main::ChildWindow::Hospital, fakeFactory("hospital", &log));
    w.mm_HastaneTanim->trigger();
    w.mm_HastaneTanim->trigger();
    QCOMPARE(log, (QStringList{"create hospital", "create hospital"}));
    QCOMPARE(w.mdiArea->subWindowList().size(), 2);
    QVERIFY(!s.context->idleTimerEnabled());
    // Closing a hospital window switches the idle disconnect back on.
    w.mdiArea->subWindowList().first()->close();
    flushDeletes();
    QCOMPARE(w.mdiArea->subWindowList().size(), 1);
    QVERIFY(s.context->idleTimerEnabled());
}

void TstMainWindow::patientWindowOpensOnceAndComesForward()
{
    Shell s;
    TF_Main& w = s.start();
    w.show();
    QStringList log;
    w.registerWindow(TF_Main::ChildWindow::Patient, fakeFactory("patient", &log));
    w.registerWindow(TF_Main::ChildWindow::Doctor, fakeFactory("doctor", &log));
    w.mm_HastaListesi->trigger();
    w.mm_DoktorTanim->trigger();
    QCOMPARE(w.mdiArea->activeSubWindow()->widget()->objectName(), QStringLiteral("doctor"));
    w.mm_HastaListesi->trigger();
    QCOMPARE(log, (QStringList{"create patient", "create doctor"}));
    QCOMPARE(s.context->openWindowCount, 1);
    QVERIFY(s.context->patientWindowOpen);
    QVERIFY(!s.context->courseWindowOpen);
    QVERIFY(w.patientWindow());
    auto* sub = qobject_cast<QMdiSubWindow*>(w.patientWindow()->parentWidget());
    QVERIFY(sub);
    QCOMPARE(w.mdiArea->activeSubWindow(), sub);
    QVERIFY(sub->isMaximized());

    sub->close();
    flushDeletes();
    QVERIFY(!w.patientWindow());
    QCOMPARE(s.context->openWindowCount, 0);
    QVERIFY(!s.context->patientWindowOpen);
    w.mm_HastaListesi->trigger();
    QCOMPARE(log.count("create patient"), 2);
}

namespace {

class FakeDialog : public QDialog {
public:
    explicit FakeDialog(bool* destroyedFlag) : m_flag(destroyedFlag) { setWindowTitle("Premedikasyon"); }
    ~FakeDialog() override { *m_flag = true; }

private:
    bool* m_flag;
};

}  // namespace

void TstMainWindow::premedicationWindowRunsModally()
{
    Shell s;
    TF_Main& w = s.start();
    bool destroyed = false;
    QWidget* parentSeen = nullptr;
    w.registerWindow(TF_Main::ChildWindow::Premedication, [&](AppContext&, QWidget* parent) -> QWidget* {
        parentSeen = parent;
        return new FakeDialog(&destroyed);
    });
    bool driven = false;
    s.dialogs.answerModal([&](QDialog& d) {
        driven = d.windowTitle() == QLatin1String("Premedikasyon") && !destroyed;
        return int(QDialog::Accepted);
    });
    w.mm_PremedikasyonTanim->trigger();
    QVERIFY(driven);
    QVERIFY(destroyed);  // freed after its modal run
    QCOMPARE(parentSeen, static_cast<QWidget*>(&w));
    QVERIFY(w.mdiArea->subWindowList().isEmpty());
}

void TstMainWindow::followUpAsksForTheNumber_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expectedHandled");  // "" when the steps after the question do not run
    QTest::newRow("number") << false << "12345678901" << "patient:12345678901";
    QTest::newRow("empty") << false << "" << "";
    QTest::newRow("cancelled") << true << "" << "";
}

void TstMainWindow::followUpAsksForTheNumber()
{
    QFETCH(bool, cancel);
    QFETCH(QString, answer);
    QFETCH(QString, expectedHandled);

    Shell s;
    TF_Main& w = s.start();
    QStringList log;
    w.registerWindow(TF_Main::ChildWindow::Patient, fakeFactory("patient", &log));
    QString handled;
    w.setFollowUpHandler([&](QWidget* patient, const QString& tc) { handled = patient->objectName() + ':' + tc; });
    if (cancel)
        s.dialogs.answerInput(std::nullopt);
    else
        s.dialogs.answerInput(answer);
    w.mm_TakipEkrani->trigger();

    const auto* box = s.dialogs.last(Kind::Input);
    QVERIFY(box);
    QCOMPARE(box->title, QStringLiteral("Hasta Bilgisi"));
    QCOMPARE(box->text, QStringLiteral("Dosya No/T.C. No Bilgisi Giriniz"));
    QCOMPARE(box->detail, QString());
    QCOMPARE(handled, expectedHandled);
    // The patient window is opened first, whatever the answer.
    QCOMPARE(log, QStringList{"create patient"});
    QVERIFY(s.context->patientWindowOpen);
}

void TstMainWindow::linkPanelToggledByLinklerHiddenByOthers()
{
    Shell s;
    TF_Main& w = s.start();
    w.show();
    QVERIFY(!w.mm_Linkler->isEnabled());
    auto* panel = new QWidget;
    panel->setObjectName("linkPanel");
    w.setLinkPanel(panel);
    QVERIFY(w.mm_Linkler->isEnabled());
    QVERIFY(panel->isHidden());

    w.mm_Linkler->trigger();
    QVERIFY(panel->isVisible());
    QVERIFY(!w.mdiArea->isVisible());
    // The calculator leaves the links as they are.
    {
        QSettings ini(s.dir.filePath("Ayarlar.ini"), QSettings::IniFormat);
        ini.setValue("Ayarlar/Calculator", "/bin/true");
    }
    w.mm_HesapMakinesi->trigger();
    QVERIFY(panel->isVisible());
    w.mm_Linkler->trigger();
    QVERIFY(panel->isHidden());
    QVERIFY(w.mdiArea->isVisible());

    QStringList log;
    w.registerWindow(TF_Main::ChildWindow::About, fakeFactory("about", &log));
    w.mm_Linkler->trigger();
    QVERIFY(panel->isVisible());
    w.mm_ProgramHakkinda->trigger();
    QVERIFY(panel->isHidden());
    QVERIFY(w.mdiArea->isVisible());

    // "Kapat (Ctrl+F4)" answered No leaves the links as they are.
    w.mm_Linkler->trigger();
    s.dialogs.answerAsk(false);
    w.mm_Kapat->trigger();
    QVERIFY(panel->isVisible());
}

// --- calculator ---

namespace {

bool writeExecutable(const QString& path, const QByteArray& body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(body);
    f.close();
    return f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

}  // namespace

void TstMainWindow::calculatorFoundOnThePath()
{
#ifdef Q_OS_LINUX
    QTemporaryDir bin;
    QVERIFY(findPlatformCalculator({bin.path()}).isEmpty());
    QVERIFY(writeExecutable(bin.filePath("xcalc"), "#!/bin/sh\n"));
    QCOMPARE(findPlatformCalculator({bin.path()}), bin.filePath("xcalc"));
    QVERIFY(writeExecutable(bin.filePath("kcalc"), "#!/bin/sh\n"));
    QCOMPARE(findPlatformCalculator({bin.path()}), bin.filePath("kcalc"));
    QVERIFY(writeExecutable(bin.filePath("gnome-calculator"), "#!/bin/sh\n"));
    QCOMPARE(findPlatformCalculator({bin.path()}), bin.filePath("gnome-calculator"));
    // The setting wins over the platform's calculator.
    QTemporaryDir cfg;
    QSettings ini(cfg.filePath("Ayarlar.ini"), QSettings::IniFormat);
    ini.setValue("Ayarlar/Calculator", "/opt/hesap/bin/hesap");
    ini.sync();
    QCOMPARE(calculatorProgram(cfg.filePath("Ayarlar.ini"), {bin.path()}), QStringLiteral("/opt/hesap/bin/hesap"));
    QCOMPARE(calculatorProgram(cfg.filePath("yok.ini"), {bin.path()}), bin.filePath("gnome-calculator"));
#else
    QSKIP("the search list is the Linux one");
#endif
}

void TstMainWindow::calculatorSettingIsStartedWithoutShell()
{
#ifdef Q_OS_UNIX
    Shell s;
    TF_Main& w = s.start();
    // A program whose name a shell would split: started as one path, it leaves its mark.
    const QString program = s.dir.filePath("hesap makinesi; rm -rf x");
    const QString mark = s.dir.filePath("ran");
    QVERIFY(writeExecutable(program, "#!/bin/sh\necho ok > \"" + mark.toUtf8() + "\"\n"));
    {
        QSettings ini(s.dir.filePath("Ayarlar.ini"), QSettings::IniFormat);
        ini.setValue("Ayarlar/Calculator", program);
    }
    w.mm_HesapMakinesi->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(mark), 5000);
    QVERIFY2(s.dialogs.entries().isEmpty(), qPrintable(s.dialogs.texts(Kind::Inform).join('\n')));
#else
    QSKIP("uses a shell script as the calculator");
#endif
}

void TstMainWindow::calculatorMissingIsReported()
{
    Shell s;
    TF_Main& w = s.start();
    // A configured program that is not there.
    {
        QSettings ini(s.dir.filePath("Ayarlar.ini"), QSettings::IniFormat);
        ini.setValue("Ayarlar/Calculator", s.dir.filePath("yok/hesap"));
    }
    w.mm_HesapMakinesi->trigger();
    QCOMPARE(s.dialogs.count(Kind::Inform), 1);
    QCOMPARE(s.dialogs.last(Kind::Inform)->title, QStringLiteral("Uyarı"));
    QVERIFY(s.dialogs.last(Kind::Inform)->text.startsWith(QStringLiteral("Hesap Makinesi Başlatılamadı")));

    // No setting and nothing on the path.
    QFile::remove(s.dir.filePath("Ayarlar.ini"));
    QTemporaryDir emptyBin;
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", emptyBin.path().toUtf8());
    w.mm_HesapMakinesi->trigger();
    qputenv("PATH", oldPath);
    QCOMPARE(s.dialogs.count(Kind::Inform), 2);
    QCOMPARE(s.dialogs.last(Kind::Inform)->title, QStringLiteral("Uyarı"));
    QVERIFY(s.dialogs.last(Kind::Inform)->text.startsWith(QStringLiteral("Hesap Makinesi Programı Bulunamadı")));
}

// --- hospital row ---

void TstMainWindow::hospitalInfo_data()
{
    QTest::addColumn<bool>("row");
    QTest::addColumn<QString>("logoColumn");   // KURUM_LOGO
    QTest::addColumn<QString>("pictureFile");  // written into Resimler; "" for none
    QTest::addColumn<QString>("expectedFlag");
    QTest::addColumn<bool>("expectLogo");
    QTest::addColumn<bool>("expectMessage");
    QTest::addColumn<double>("expectedWeightMax");

    QTest::newRow("windows path") << true << "C:\\ZEV\\Resimler\\kurum.png" << "kurum.png" << "Y" << true << false << 150.5;
    QTest::newRow("slash path") << true << "/srv/zev/Resimler/kurum.png" << "kurum.png" << "Y" << true << false << 150.5;
    QTest::newRow("bare name") << true << "kurum.png" << "kurum.png" << "Y" << true << false << 150.5;
    QTest::newRow("picture missing") << true << "C:\\ZEV\\kurum.png" << "" << "Y" << false << false << 150.5;
    QTest::newRow("no logo") << true << "" << "kurum.png" << "N" << false << true << 150.5;
    QTest::newRow("no hospital row") << false << "" << "" << "N" << false << true << 0.0;
}

void TstMainWindow::hospitalInfo()
{
    QFETCH(bool, row);
    QFETCH(QString, logoColumn);
    QFETCH(QString, pictureFile);
    QFETCH(QString, expectedFlag);
    QFETCH(bool, expectLogo);
    QFETCH(bool, expectMessage);
    QFETCH(double, expectedWeightMax);

    Shell s;
    QCOMPARE(s.exec("DELETE FROM t_hastane_tanim"), QString());
    if (row) {
        QString logo = logoColumn;
        logo.replace('\'', "''");
        QCOMPARE(s.exec("INSERT INTO t_hastane_tanim (KURUM_ADI,KURUM_LOGO,KILO_ALT,KILO_UST,BOY_ALT,BOY_UST) "
                        "VALUES ('Devlet Hastanesi'," + (logo.isEmpty() ? QString("NULL") : "'" + logo + "'")
                        + ",35,150.5,140,210)"),
                 QString());
    }
    TF_Main& w = s.start();
    if (!pictureFile.isEmpty()) {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        QVERIFY(picture.save(s.dir.filePath("Resimler/" + pictureFile)));
    }
    w.runShownSteps();

    const CurrentUser& user = s.context->currentUser();
    QCOMPARE(user.logoFlag(), expectedFlag);
    QCOMPARE(user.weightMax(), expectedWeightMax);
    QCOMPARE(user.weightMin(), row ? 35.0 : 0.0);
    QCOMPARE(user.heightMax(), row ? 210.0 : 0.0);
    QCOMPARE(user.heightMin(), row ? 140.0 : 0.0);
    QCOMPARE(!s.context->hospitalLogo.isNull(), expectLogo);
    if (expectLogo)
        QCOMPARE(s.context->hospitalLogo.size(), QSize(40, 20));
    if (expectMessage) {
        QCOMPARE(s.dialogs.count(Kind::Inform), 1);
        QCOMPARE(s.dialogs.last(Kind::Inform)->title, QStringLiteral("Uyarı"));
        QCOMPARE(s.dialogs.last(Kind::Inform)->text,
                 QStringLiteral("Kurum Logosu Programa Kayıt Edilmemiş. Lütfen Kayıt Ediniz"));
    } else {
        QVERIFY2(s.dialogs.entries().isEmpty(), qPrintable(s.dialogs.texts(Kind::Inform).join('\n')));
    }
}

void TstMainWindow::hospitalInfoRunsOnceAfterShow()
{
    Shell s;
    QCOMPARE(s.exec("DELETE FROM t_hastane_tanim"), QString());
    TF_Main& w = s.start();
    QCOMPARE(s.dialogs.count(Kind::Inform), 0);  // not during the creation
    w.show();
    QTRY_COMPARE(s.dialogs.count(Kind::Inform), 1);
    w.hide();
    w.show();
    w.runShownSteps();
    QCoreApplication::processEvents();
    QCOMPARE(s.dialogs.count(Kind::Inform), 1);
}

QTEST_MAIN(TstMainWindow)
#include "tst_main_window.moc"
