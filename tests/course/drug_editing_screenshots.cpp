// Pictures of the drug list editing for looking at them: the drug picker open over the course
// window, a drug taken from it with the reduction, the favourite panel, and the emesis guidance of score 5. Not a test; run under a
// display, the PNG files go to the folder given as the first argument:
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" drug_editing_screenshots /tmp/shots

#include "drug_editing_fixture.h"

#include "emesis_window.h"

#include <QDir>
#include <QPushButton>
#include <QTabWidget>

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
    zev::course::TF_KurHazirlama& w = f.open();
    w.resize(1560, 960);
    f.select(101);
    w.PageControl1->setCurrentWidget(w.pgDetail);
    if (!zev::test::editCourseWithThreeDrugs(f))
        return 1;
    f.dialogs.answerAsk(true);
    f.trigger(QStringLiteral("actilac_ekle"));
    QTest::qWait(200);
    w.grab().save(QDir(out).filePath(QStringLiteral("drug_picker.png")));
    w.findChild<QPushButton*>(QStringLiteral("btnEkle"))->click();
    QTest::qWait(100);
    w.grab().save(QDir(out).filePath(QStringLiteral("drug_picker_entry.png")));
    w.findChild<QPushButton*>(QStringLiteral("btnVazgec"))->click();
    w.qHasta_Tedavi.setField(QStringLiteral("DOZ_REDUKSIYON"), 20);
    w.qIlac_Diger.locate(QStringLiteral("ILAC"), QStringLiteral("KALSİYUM FOLİNAT"));
    w.findChild<QPushButton*>(QStringLiteral("btnilac_al"))->click();
    QTest::qWait(200);
    w.grab().save(QDir(out).filePath(QStringLiteral("drug_taken.png")));

    w.btnFavori->click();
    QTest::qWait(200);
    w.grab().save(QDir(out).filePath(QStringLiteral("favorite_panel.png")));

    zev::course::TF_EmezisUyari guidance(QStringLiteral("5"), &w);
    guidance.show();
    QTest::qWait(200);
    guidance.grab().save(QDir(out).filePath(QStringLiteral("emesis_5.png")));
    return 0;
}
