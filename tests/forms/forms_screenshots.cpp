// Pictures of the printed documents' screens, for looking at them: the course order in its
// preview and the page "İlaç Kullanım Raporu". Not a test; run under a display, the PNG files go
// to the folder given as the first argument:
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" forms_screenshots /tmp/shots

#include "course_order.h"
#include "drug_usage_page.h"
#include "forms_fixture.h"
#include "report_preview.h"

#include <QApplication>
#include <QDir>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    zev::test::useTurkishLocale();
    zev::test::quietPlatformWarnings();
    zev::test::FormsFixture f;
    if (!f.prepare() || !zev::test::seedCourses(f.db()).isEmpty())
        return 1;

    f.dialogs.answerModal([&](QDialog& preview) {
        preview.show();
        QTest::qWait(400);
        preview.grab().save(QDir(out).filePath(QStringLiteral("course_order_preview.png")));
        return int(QDialog::Rejected);
    });
    zev::forms::printCourseOrder(*f.context, 801);

    zev::forms::DrugUsagePage page(*f.context);
    page.resize(1300, 760);
    page.fill({QStringLiteral("Ayşe O'Brien Çelik"), QStringLiteral("12345678901"), QStringLiteral("C50 - Meme kanseri"),
               {{QStringLiteral("Doksorubisin Test"), QStringLiteral("60"), QStringLiteral("mg/m²"), {QStringLiteral("1.gün")}}},
               QStringLiteral("Bu Kür 21 Günde Bir Uygulanacaktır")});
    page.show();
    QTest::qWait(200);
    page.grab().save(QDir(out).filePath(QStringLiteral("drug_usage_page.png")));
    return 0;
}
