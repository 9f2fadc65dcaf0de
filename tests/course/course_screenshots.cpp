// Pictures of the course window over the seeded courses, for looking at them: the list page and
// the detail page of a course, the change reason of a new series. Not a test; run under a display, the PNG files go to the folder
// given as the first argument:
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" course_screenshots /tmp/shots

#include "drug_fixture.h"

#include <QDir>
#include <QGroupBox>
#include <QScrollArea>
#include <QLineEdit>
#include <QTabWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    zev::test::useTurkishLocale();
        zev::test::quietPlatformWarnings();
    zev::test::DrugFixture f;
    if (!f.prepareDrugs())
        return 1;
    zev::course::TF_KurHazirlama& w = f.open();
    w.resize(1560, 960);
    QTest::qWait(200);
    w.grab().save(QDir(out).filePath(QStringLiteral("course_list.png")));
    f.select(101);
    w.PageControl1->setCurrentWidget(w.pgDetail);
    QTest::qWait(200);
    w.grab().save(QDir(out).filePath(QStringLiteral("course_detail.png")));
    // A course being prepared from a protocol: time cells, a dose waiting for its GFR.
    f.startCourse({{"TC_No", "11111111111"}, {"Isim", "İsmail Işık"}, {"Boy", 170}, {"Kilo", 70}, {"Yas", 60},
                   {"Cinsiyet", "E"}, {"DOZ_REDUKSIYON", 20}});
    w.PreviousBsa = 0;
    f.chooseProtocol(zev::test::kTestProtocol);
    QTest::qWait(200);
    w.grab().save(QDir(out).filePath(QStringLiteral("course_built.png")));
    w.qHasta_Tedavi.setField("Gfr", 100);
    w.chkondalik->setChecked(true);
    f.chooseProtocol(17);
    QTest::qWait(200);
    w.grab().save(QDir(out).filePath(QStringLiteral("course_built_whole.png")));
    w.qHasta_Tedavi.cancel();

    // The application dates of a series with two approved applications.
    zev::test::execSql(f.db(), QStringLiteral(
        "INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI) VALUES"
        " (501,101,1,'1. Kür','2026-12-01','11111111111',2,'2026-12-01'),"
        " (502,101,1,'2. Kür','2026-12-22','11111111111',2,'2026-12-22'),"
        " (503,101,1,'3. Kür','2027-01-12','11111111111',0,'1899-01-30'),"
        " (504,101,1,'4. Kür','1899-01-30','11111111111',0,'1899-01-30');"));
    w.PageControl1->setCurrentWidget(w.pgList);
    f.select(101);
    w.PageControl1->setCurrentWidget(w.pgDetail);
    w.ScrollBox1->ensureWidgetVisible(w.grpUygulama);
    QTest::qWait(200);
    w.grab().save(QDir(out).filePath(QStringLiteral("course_schedule.png")));
    w.grpUygulama->grab().save(QDir(out).filePath(QStringLiteral("course_schedule_group.png")));
    // A new series for the patient of courses 101 and 104: the change reason is asked first.
    zev::test::execSql(f.db(), QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('11111111111','İsmail','Işık')"));
    f.dialogs.answerAsk(true);
    if (f.trigger(QStringLiteral("actInsert"))) {
        w.cxTC_No->setText(QStringLiteral("11111111111"));
        QTest::keyClick(w.cxTC_No, Qt::Key_Return);
    }
    QTest::qWait(200);
    w.grab().save(QDir(out).filePath(QStringLiteral("course_change_reason.png")));
    return 0;
}
