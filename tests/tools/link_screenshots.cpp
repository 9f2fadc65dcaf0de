// The main window with the link panel open on a local guideline document, for a look by eye:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bin/link_screenshots /tmp/links.png [/tmp/links-failed.png]
// The picture is taken of the whole screen, so that the browser's own drawing is in it.

#include "../app/shell_fixture.h"
#include "browser_fixture.h"
#include "link_panel.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

using namespace zev;
using namespace zev::test;

int main(int argc, char** argv)
{
    prepareBrowserEngine();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/links.png");

    Shell s;
    {
        QSettings ini(s.dir.filePath("Ayarlar.ini"), QSettings::IniFormat);
        ini.setValue("Linkler/AnaSayfa", closedLocalHost());
        ini.setValue("Linkler/PubMed", closedLocalHost());
    }
    writePdf(s.dir.filePath("NCCN/breast.pdf"), QStringLiteral("NCCN Meme Kanseri Klavuzu"));
    TF_Main& w = s.start();
    registerLinkPanel(w, *s.context);
    w.showMaximized();
    QTest::qWait(500);
    auto* panel = qobject_cast<LinkPanel*>(w.linkPanel());
    w.mm_Linkler->trigger();
    QSignalSpy done(panel->browser(), &BrowserWidget::navigationCompleted);
    for (QAction* a : panel->guidelineMenu()->actions())
        if (a->objectName() == QLatin1String("breast"))
            a->trigger();
    waitForNavigation(done, 0);
    QTest::qWait(3000);  // the PDF viewer draws after the load
    bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(out);

    // A site that cannot be reached: the message instead of the page.
    if (argc > 2) {
        auto* pubmed = panel->findChild<QPushButton*>(QStringLiteral("cxButton11"));
        const int before = int(done.count());
        pubmed->click();
        waitForNavigation(done, before);
        QTest::qWait(1500);
        ok = QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2])) && ok;
    }
    return ok ? 0 : 1;
}
