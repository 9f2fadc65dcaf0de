// Pictures of the course window over the seeded courses, for looking at them: the list page and
// the detail page of a course. Not a test; run under a display, the PNG files go to the folder
// given as the first argument:
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" course_screenshots /tmp/shots

#include "drug_fixture.h"

#include <QDir>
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
    return 0;
}
