// The tools from the main window's menu: each choice opens a new window; the capture window is a
// window of its own, the theme and about windows are child windows of the main window.

#include "../app/shell_fixture.h"
#include "about_window.h"
#include "capture_window.h"
#include "theme_window.h"
#include "tools_registration.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace zev;
using namespace zev::test;

namespace {

template <typename T>
QList<T*> topLevel()
{
    QList<T*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w))
            out << t;
    return out;
}

}  // namespace

class TstToolsMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void itemsDisabledUntilRegistered();
    void captureIsWindowOfItsOwn();
    void childWindowsOpenAnew_data();
    void childWindowsOpenAnew();
};

void TstToolsMenu::itemsDisabledUntilRegistered()
{
    Shell s;
    TF_Main& main = s.start();
    const QStringList items{"mm_HataGonder", "mm_TemaSecimi", "mm_ProgramHakkinda"};
    for (const QString& name : items)
        QVERIFY2(!main.findChild<QAction*>(name)->isEnabled(), qPrintable(name));
    registerToolWindows(main);
    for (const QString& name : items)
        QVERIFY2(main.findChild<QAction*>(name)->isEnabled(), qPrintable(name));
    QCOMPARE(main.findChild<QAction*>("mm_HataGonder")->shortcut(), QKeySequence("F1"));
}

void TstToolsMenu::captureIsWindowOfItsOwn()
{
    Shell s;
    TF_Main& main = s.start();
    registerToolWindows(main);
    main.show();
    QAction* item = main.findChild<QAction*>("mm_HataGonder");
    item->trigger();
    item->trigger();
    const QList<tools::TF_Capture*> windows = topLevel<tools::TF_Capture>();
    QCOMPARE(windows.size(), 2);
    for (tools::TF_Capture* w : windows) {
        QVERIFY(w->isWindow());
        QVERIFY(w->isVisible());
        QVERIFY(!qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QCOMPARE(w->windowTitle(), QString("Ekran Görüntüsünü Alma"));
    }
    QVERIFY(main.findChild<QMdiArea*>()->subWindowList().isEmpty());
    // Closing one frees it.
    QPointer<tools::TF_Capture> first(windows.first());
    first->actExit->trigger();
    QTRY_VERIFY(first.isNull());
    QCOMPARE(topLevel<tools::TF_Capture>().size(), 1);
}

void TstToolsMenu::childWindowsOpenAnew_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::newRow("Tema Seçimi") << "mm_TemaSecimi" << "Tema Seçimi";
    QTest::newRow("Progam Hakkında") << "mm_ProgramHakkinda" << "Uygulama Hakkında";
}

void TstToolsMenu::childWindowsOpenAnew()
{
    QFETCH(QString, item);
    QFETCH(QString, title);
    Shell s;
    TF_Main& main = s.start();
    registerToolWindows(main);
    main.show();
    QAction* action = main.findChild<QAction*>(item);
    action->trigger();
    action->trigger();
    const QList<QMdiSubWindow*> subs = main.findChild<QMdiArea*>()->subWindowList();
    QCOMPARE(subs.size(), 2);
    for (QMdiSubWindow* sub : subs) {
        QCOMPARE(sub->widget()->windowTitle(), title);
        // A fixed border: no resizing, no maximise button.
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
    }
    QPointer<QMdiSubWindow> first(subs.first());
    first->close();
    QTRY_VERIFY(first.isNull());
    QCOMPARE(main.findChild<QMdiArea*>()->subWindowList().size(), 1);
}

QTEST_MAIN(TstToolsMenu)
#include "tst_tools_menu.moc"
