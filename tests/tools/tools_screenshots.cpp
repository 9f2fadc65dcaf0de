// Pictures of the support tools inside the main window, for looking at them: the capture window
// after a capture, the theme window with the dark skin and with the platform look, the about
// window, and a silver skin. Not a test; run under a display, the PNG files go to the folder given
// as the first argument:
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" tools_screenshots /tmp/shots

#include "../app/shell_fixture.h"
#include "about_window.h"
#include "capture_window.h"
#include "skins.h"
#include "theme_window.h"
#include "tools_registration.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>

using namespace zev;
using namespace zev::test;

namespace {

void settle(int ms = 300)
{
    QTest::qWait(ms);
}

void shootScreen(const QString& file)
{
    settle();
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
}

void selectSkin(tools::TTema_form& w, const QString& name)
{
    const QList<QListWidgetItem*> found = w.lst_tema->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        found.first()->setSelected(true);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    out.mkpath(QStringLiteral("."));

    Shell s;
    TF_Main& main = s.start();
    registerToolWindows(main);
    main.resize(1500, 900);
    main.show();
    settle();

    main.findChild<QAction*>(QStringLiteral("mm_TemaSecimi"))->trigger();
    auto* theme = main.findChild<tools::TTema_form*>();
    main.findChild<QAction*>(QStringLiteral("mm_ProgramHakkinda"))->trigger();
    auto* about = main.findChild<tools::TF_About*>();
    for (const QString& skin : {QStringLiteral("Black"), QStringLiteral("Office2007Silver"), QStringLiteral("Default")}) {
        selectSkin(*theme, skin);
        shootScreen(out.filePath(QStringLiteral("skin_%1.png").arg(skin)));
        theme->parentWidget()->grab().save(out.filePath(QStringLiteral("theme_%1.png").arg(skin)));
        about->parentWidget()->grab().save(out.filePath(QStringLiteral("about_%1.png").arg(skin)));
    }

    main.findChild<QAction*>(QStringLiteral("mm_HataGonder"))->trigger();
    auto* capture = qobject_cast<tools::TF_Capture*>(
        [] { for (QWidget* w : QApplication::topLevelWidgets()) if (qobject_cast<tools::TF_Capture*>(w)) return w; return static_cast<QWidget*>(nullptr); }());
    if (capture) {
        settle();
        capture->actcapture->trigger();
        settle(900);
        shootScreen(out.filePath(QStringLiteral("capture.png")));
        capture->grab().save(out.filePath(QStringLiteral("capture_window.png")));
    }
    return 0;
}
