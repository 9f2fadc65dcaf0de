// The course window inside the main window: one instance, counted in the open windows with its
// flag while open, the idle disconnect off meanwhile; closing it frees it and gives both back,
// except while a course is being edited.

#include "../app/shell_fixture.h"

#include "course_window.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace zev;
using namespace zev::test;

class TestCourseShell : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void openedOnceCountedAndFreedOnClose();
    void editingCourseKeepsTheWindowCounted();
};

namespace {

void registerCourse(TF_Main& w)
{
    w.registerWindow(TF_Main::ChildWindow::Course, [](AppContext& context, QWidget* parent) -> QWidget* {
        return new course::TF_KurHazirlama(context, parent);
    });
}

}  // namespace

void TestCourseShell::openedOnceCountedAndFreedOnClose()
{
    Shell s;
    QVERIFY(s.isValid());
    TF_Main& w = s.start();
    registerCourse(w);
    w.show();
    const int before = s.context->openWindowCount;
    w.mm_KurHazirlama->trigger();
    QPointer<QWidget> first = w.courseWindow();
    QVERIFY(qobject_cast<course::TF_KurHazirlama*>(first.data()));
    QCOMPARE(s.context->openWindowCount, before + 1);
    QVERIFY(s.context->courseWindowOpen);
    QVERIFY(!s.context->idleTimerEnabled());

    // The menu brings the open window forward instead of making a second one.
    w.mm_KurHazirlama->trigger();
    QCOMPARE(w.courseWindow(), first.data());
    QCOMPARE(s.context->openWindowCount, before + 1);

    auto* exit = first->findChild<QAction*>(QStringLiteral("actExit"));
    QVERIFY(exit && exit->isEnabled());
    exit->trigger();
    flushDeletes();
    QVERIFY(first.isNull());
    QCOMPARE(s.context->openWindowCount, before);
    QVERIFY(!s.context->courseWindowOpen);
    QVERIFY(s.context->idleTimerEnabled());
}

void TestCourseShell::editingCourseKeepsTheWindowCounted()
{
    Shell s;
    QVERIFY(s.isValid());
    QVERIFY(s.exec(QStringLiteral("INSERT INTO t_hasta_kur (Id,TC_No,Isim,Seri_No) VALUES (5,'12345678901','Deneme Hasta',1)"))
                .isEmpty());
    TF_Main& w = s.start();
    registerCourse(w);
    w.show();
    const int before = s.context->openWindowCount;
    w.mm_KurHazirlama->trigger();
    QPointer<course::TF_KurHazirlama> course = qobject_cast<course::TF_KurHazirlama*>(w.courseWindow());
    QVERIFY(course);
    course->qHasta_Tedavi.edit();
    s.dialogs.clear();
    auto* sub = qobject_cast<QMdiSubWindow*>(course->parentWidget());
    QVERIFY(sub);
    sub->close();
    flushDeletes();
    QVERIFY(!course.isNull());
    // (The main window's own notices of its first show may come before.)
    QCOMPARE(s.dialogs.texts(ScriptedDialogs::Kind::Inform).count(QStringLiteral("Kayıt İşleminizi Tamamlayınız.")), 1);
    QCOMPARE(s.context->openWindowCount, before + 1);
    QVERIFY(s.context->courseWindowOpen);

    course->qHasta_Tedavi.cancel();
    sub->close();
    flushDeletes();
    QVERIFY(course.isNull());
    QCOMPARE(s.context->openWindowCount, before);
    QVERIFY(!s.context->courseWindowOpen);
}

QTEST_MAIN(TestCourseShell)
#include "tst_course_shell.moc"
