// Pictures of the course window's history views over seeded rows, for looking at them: the dose
// history with two approved dates, the laboratory chart and the published outcomes. Not a test;
// run under a display, the PNG files go to the folder given as the first argument:
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" history_screenshots /tmp/shots

#include "course_fixture.h"

#include "lab_panel.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    zev::test::useTurkishLocale();
    zev::test::quietPlatformWarnings();
    zev::test::CourseFixture f;
    if (!f.prepare())
        return 1;
    const QString seeded = zev::test::execSql(f.db(), QString::fromUtf8(
        "INSERT INTO t_hasta_kur (Id,TC_No,Isim,Tani_Id,Kur_Id,Plan_Id,Boy,Kilo,Yas,Vya,Cinsiyet,Seri_No,Tarih,"
        " Doktor_Id) VALUES (105,'11111111111','İsmail Işık',1,1,1,175,78,60,1.92,'E',1,'2026-12-21 08:00:00',7);"
        "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,BIRIM_1,BIRIM_2,SIRA_NO) VALUES"
        " (101,11,60,117.6,'mg/m²','mg',1),(101,12,600,1176,'mg/m²','mg',2),"
        " (105,11,60,115.2,'mg/m²','mg',1),(105,12,600,1152,'mg/m²','mg',2),(105,41,175,336,'mg/m²','mg',3);"
        "INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI) VALUES"
        " (501,101,1,'1. Kür','2026-12-01','11111111111',2,'2026-12-01'),"
        " (502,105,1,'2. Kür','2026-12-22','11111111111',2,'2026-12-22');"
        "INSERT INTO t_hasta_lab (TC_NO,TARIH,KREATININ,HB,BEYAZKURE,NOTROFIL,PLT) VALUES"
        " ('11111111111','2026-09-10',0.8,13.1,7.4,4.6,260),('11111111111','2026-10-01',0.9,12.5,6.2,3.9,250),"
        " ('11111111111','2026-10-22',1.0,11.9,4.8,2.7,210),('11111111111','2026-11-15',1.1,11.8,4.1,2.1,190),"
        " ('11111111111','2026-12-06',1.05,12.2,5.3,3.2,230);"));
    if (!seeded.isEmpty()) {
        qWarning("%s", qPrintable(seeded));
        return 1;
    }
    zev::course::TF_KurHazirlama& w = f.open();
    w.resize(1560, 960);
    f.select(101);
    w.PageControl1->setCurrentWidget(w.pgDetail);
    QTest::qWait(200);
    // The approvals under the drug group.
    w.ScrollBox1->ensureWidgetVisible(w.Tree_Order);
    QTest::qWait(100);
    w.grab().save(QDir(out).filePath(QStringLiteral("course_dose_history.png")));

    w.ScrollBox1->verticalScrollBar()->setValue(0);
    w.setLabPanelOpen(true);
    w.labPanel()->PageLab->setCurrentWidget(w.labPanel()->pgLab_Chart);
    QTest::qWait(300);
    w.grab().save(QDir(out).filePath(QStringLiteral("course_lab_chart.png")));
    w.labPanel()->PageLab->setCurrentWidget(w.labPanel()->pgLab_List);
    QTest::qWait(100);
    w.grab().save(QDir(out).filePath(QStringLiteral("course_lab_list.png")));
    w.labPanel()->PageLab->setCurrentWidget(w.labPanel()->pgLab_Detail);
    QTest::qWait(100);
    w.grab().save(QDir(out).filePath(QStringLiteral("course_lab_detail.png")));

    w.PageControl1->setCurrentWidget(w.pgResources);
    QTest::qWait(200);
    w.grab().save(QDir(out).filePath(QStringLiteral("course_sources.png")));
    w.PageControl1->setCurrentWidget(w.pgIlac);
    QTest::qWait(200);
    w.grab().save(QDir(out).filePath(QStringLiteral("course_monographs.png")));
    return 0;
}
