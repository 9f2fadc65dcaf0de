// Pictures of the patient and doctor windows with the program's real boxes, for looking at them:
// a refused date, the diagnosis list by code, the stage list, a long name in the tabs and in a
// question, the list captions, the laboratory markers, Qt's file dialog in Turkish and the doctor
// window after a new doctor is given up. Not a test; run under a display, the PNG files go to the
// folder given as the first argument:
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" patient_screenshots /tmp/shots

#include "app_context.h"
#include "application.h"
#include "connection.h"
#include "date_edit.h"
#include "dialogs.h"
#include "doctor_window.h"
#include "fixed_clock.h"
#include "lookup_combo.h"
#include "patient_widgets.h"
#include "patient_window.h"
#include "plain_sql.h"
#include "temp_program_dir.h"
#include "typing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace zev;

namespace {

QDir g_out;

void saveScreen(const QString& name)
{
    QCoreApplication::processEvents();
    QTest::qWait(150);
    const QString path = g_out.filePath(name + QStringLiteral(".png"));
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    qInfo().noquote() << (ok ? "saved" : "FAILED") << path;
}

// Takes the screen while the next modal window is up, then closes it with `close`.
void whenModal(const QString& name, std::function<void(QWidget*)> close)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, name, close] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            QTest::qWait(200);
            if (auto* box = qobject_cast<QMessageBox*>(w))
                qInfo().noquote() << "box:" << box->windowTitle() << "|" << box->text().remove(QChar(0x200B))
                                  << "| width" << box->width();
            saveScreen(name);
            const QString path = g_out.filePath(name + QStringLiteral("_kutu.png"));
            qInfo().noquote() << (w->grab().save(path) ? "saved" : "FAILED") << path;
            close(w);
        }
    });
    timer->start();
}

void pressFirstButton(QWidget* w)
{
    if (auto* box = qobject_cast<QMessageBox*>(w))
        box->buttons().last()->click();
    else
        w->close();
}

void type(QWidget* editor, const QString& text)
{
    editor->setFocus(Qt::TabFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->lineEdit()->selectAll();
    test::typeText(editor, text);
}

}  // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    app.installQtTranslations(QLocale());
    g_out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    g_out.mkpath(QStringLiteral("."));

    test::TempProgramDir dir;
    const QString db = dir.databasePath();
    test::execSql(db, QString(
        "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet,Yas,Kilo,Boy,Tani_Id,DOGUM_TARIHI,Tani_Tarihi,"
        " Operasyon_Tarihi,Adres,Sigara_Drm,Alkol_Drm) VALUES"
        " ('11111111111','Ayşe','Öztürk','K',60,62,160,(SELECT ID FROM t_tani_icd WHERE ICD_ALT='C50.4'),"
        "  '1966-02-01','2026-01-10','2026-02-02','Bağdat Cad.; No 5',0,0),"
        " ('22222222222','" + QString(50, QChar(u'Ş')) + " " + QString(49, QChar(u'Ğ')) + "','Işık','E',65,80,175,"
        "  (SELECT ID FROM t_tani_icd WHERE ICD_ALT='C34.1'),'1960-12-31',NULL,NULL,NULL,0,0);"
        "INSERT INTO t_doktor_tanim (ID,AD,SOYAD,UNVAN,TESCIL_NO,MAIL_ADRES,CEP_TELEFONU) VALUES"
        " (3,'Can','Öz','Dr.','111','can@example.org','5321111111'),"
        " (7,'Ayşe','Işık','Doç. Dr.','4521','ayse@example.org','5322222222');"));

    QtDialogs dialogs;
    test::FixedClock clock(QDateTime(QDate(2026, 12, 25), QTime(10, 0)));
    Connection connection;
    connection.setDatabasePath(db);
    connection.open();
    AppContext context(connection, dialogs, clock, QDir(dir.path()), dir.filePath(QStringLiteral("user.ini")));
    app.setDialogs(&dialogs);

    auto* w = new patients::TF_Hasta(context);
    w->resize(1366, 860);
    w->show();
    QApplication::setActiveWindow(w);
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w);
    saveScreen(QStringLiteral("01_liste_basliklar"));

    // A date that names no day, typed into the diagnosis date and left with Tab: refused at once.
    w->selectPatient(QStringLiteral("11111111111"));
    whenModal(QStringLiteral("02_duzenle_sorusu"), [](QWidget* b) { qobject_cast<QMessageBox*>(b)->buttons().first()->click(); });
    w->findChild<QAction*>(QStringLiteral("actEdit"))->trigger();
    QApplication::setActiveWindow(w);
    type(w->cxTani_Tarihi, QStringLiteral("31.02.2026"));
    whenModal(QStringLiteral("03_gecersiz_tarih"), pressFirstButton);
    QTest::keyClick(w->cxTani_Tarihi, Qt::Key_Tab);
    QTest::qWait(600);
    QApplication::setActiveWindow(w);
    qInfo() << "focus after the box:" << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "-");
    // The same at "Kaydet", still in the field.
    whenModal(QStringLiteral("04_kaydet_gecersiz_tarih"), pressFirstButton);
    type(w->cxTani_Tarihi, QStringLiteral("31.02.2026"));
    w->findChild<QAction*>(QStringLiteral("actSave"))->trigger();
    QTest::qWait(300);
    QApplication::setActiveWindow(w);  // back from the box (no window manager here)
    type(w->cxTani_Tarihi, QStringLiteral("100126"));  // ddMMyy
    QTest::keyClick(w->cxTani_Tarihi, Qt::Key_Return);
    type(w->cxDOGUM_TARIHI, QStringLiteral("31.12.60"));
    QTest::keyClick(w->cxDOGUM_TARIHI, Qt::Key_Return);
    QTest::qWait(300);
    qInfo().noquote() << "typed dates:" << w->cxTani_Tarihi->text() << w->cxDOGUM_TARIHI->text() << "age" << w->cxYas->text();
    saveScreen(QStringLiteral("05_tarihler_ve_yas"));

    // The diagnosis by its code.
    type(w->cxTani_Icd, QStringLiteral("C50"));
    QTest::qWait(300);
    saveScreen(QStringLiteral("06_icd_kod_C50"));
    QTest::keyClick(w->cxTani_Icd->lineEdit(), Qt::Key_Escape);
    type(w->cxTani_Icd, QStringLiteral("C50.4"));
    QTest::keyClick(w->cxTani_Icd->lineEdit(), Qt::Key_Return);
    QTest::qWait(200);
    qInfo().noquote() << "Icd Kod:" << w->cxTani_Icd->currentText() << "| Tanı:" << w->cxTani_Id->currentText();
    saveScreen(QStringLiteral("07_icd_kod_secildi"));

    // The stages.
    w->cxEVRE->setFocus();
    w->cxEVRE->showPopup();
    QTest::qWait(300);
    saveScreen(QStringLiteral("08_evre_listesi"));
    w->cxEVRE->hidePopup();

    // The comorbidity picker, then a new patient.
    patients::ComorbidityPanel* panel = w->pnlEkHastalik;
    panel->picker()->setCurrentIndex(2);
    emit panel->picker()->activated(2);
    whenModal(QStringLiteral("09_vazgec"), [](QWidget* b) { qobject_cast<QMessageBox*>(b)->buttons().first()->click(); });
    w->findChild<QAction*>(QStringLiteral("actCancel"))->trigger();
    QTest::qWait(200);
    w->findChild<QAction*>(QStringLiteral("actInsert"))->trigger();
    QTest::qWait(200);
    qInfo().noquote() << "picker on a new patient:" << '"' + panel->picker()->currentText() + '"';
    saveScreen(QStringLiteral("10_yeni_hasta_ek_hastalik"));
    whenModal(QStringLiteral("11_vazgec"), [](QWidget* b) { qobject_cast<QMessageBox*>(b)->buttons().first()->click(); });
    w->findChild<QAction*>(QStringLiteral("actCancel"))->trigger();
    QTest::qWait(200);

    // A hundred-letter name: the tabs and the edit question.
    w->selectPatient(QStringLiteral("22222222222"));
    w->PageControl1->setCurrentWidget(w->pgDetail);
    QTest::qWait(200);
    saveScreen(QStringLiteral("12_uzun_isim_sekmeler"));
    whenModal(QStringLiteral("13_uzun_isim_soru"), [](QWidget* b) { qobject_cast<QMessageBox*>(b)->buttons().last()->click(); });
    w->findChild<QAction*>(QStringLiteral("actEdit"))->trigger();
    QTest::qWait(200);

    // A visit with the laboratory: markers and captions of the list.
    w->selectPatient(QStringLiteral("11111111111"));
    w->PageControl1->setCurrentWidget(w->pgTakip);
    w->findChild<QAction*>(QStringLiteral("actInsert"))->trigger();
    type(w->findChild<QLineEdit*>(QStringLiteral("cxLab_BUN")), QStringLiteral("14"));
    QTest::mouseClick(w->cxLabHBV, Qt::LeftButton);
    whenModal(QStringLiteral("14_takip_kaydet"), [](QWidget* b) { qobject_cast<QMessageBox*>(b)->buttons().first()->click(); });
    w->findChild<QAction*>(QStringLiteral("actSave"))->trigger();
    QTest::qWait(300);
    qInfo().noquote() << "stored markers:" << test::readRows(db, QStringLiteral("SELECT HBV,HCV,HIV FROM t_hasta_lab")).join(' ');
    w->PageControl1->setCurrentWidget(w->pgList);
    w->PageControl1->setCurrentWidget(w->pgTakip);  // the test lists open
    QTest::qWait(300);
    saveScreen(QStringLiteral("15_laboratuar_listesi"));

    // The list as text, through Qt's own file dialog (in Turkish); the address holds a ';'.
    w->PageControl1->setCurrentWidget(w->pgList);
    w->cmbKayitTipi->setCurrentIndex(2);
    const QString textFile = QDir(dir.path()).filePath(QStringLiteral("Raporlar/hastalar.txt"));
    whenModal(QStringLiteral("16_dosya_penceresi"), [textFile](QWidget* d) {
        whenModal(QStringLiteral("17_dosya_acilsin_mi"), [](QWidget* b) { qobject_cast<QMessageBox*>(b)->buttons().last()->click(); });
        auto* fd = qobject_cast<QFileDialog*>(d);
        fd->selectFile(textFile);
        QMetaObject::invokeMethod(fd, "accept");
    });
    w->findChild<QAction*>(QStringLiteral("actexcel"))->trigger();
    QTest::qWait(300);
    const QDir reports(QDir(dir.path()).filePath(QStringLiteral("Raporlar")));
    const QStringList texts = reports.entryList({QStringLiteral("*.txt")});
    QFile written(reports.filePath(texts.value(0)));
    if (!texts.isEmpty() && written.open(QIODevice::ReadOnly))
        qInfo().noquote() << "text export:\n" + QString::fromUtf8(written.readAll()).left(600);
    w->close();
    delete w;

    // The doctor window: a new doctor given up after a number that names nobody.
    auto* doctors = new TF_TanimDoktor(context);
    doctors->resize(700, 420);
    doctors->show();
    QApplication::setActiveWindow(doctors);
    doctors->activateWindow();
    (void)QTest::qWaitForWindowActive(doctors);
    doctors->runInsertCommand();
    type(doctors->cxDoktorId, QStringLiteral("12"));
    whenModal(QStringLiteral("18_doktor_bulunamadi"), [](QWidget* b) { qobject_cast<QMessageBox*>(b)->buttons().first()->click(); });
    QTest::keyClick(doctors->cxDoktorId, Qt::Key_Return);
    QTest::qWait(300);
    whenModal(QStringLiteral("19_doktor_vazgec"), [](QWidget* b) { qobject_cast<QMessageBox*>(b)->buttons().first()->click(); });
    doctors->findChild<QAction*>(QStringLiteral("actcancel"))->trigger();
    QTest::qWait(300);
    qInfo().noquote() << "after cancel: doctor" << doctors->cxAD->text() << "edit"
                      << doctors->findChild<QAction*>(QStringLiteral("actEdit"))->isEnabled() << "close"
                      << doctors->findChild<QAction*>(QStringLiteral("actExit"))->isEnabled();
    saveScreen(QStringLiteral("20_doktor_vazgecildi"));
    delete doctors;
    app.setDialogs(nullptr);
    return 0;
}
