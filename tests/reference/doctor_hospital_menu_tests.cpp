// The doctor and hospital windows inside the main window: registered on its menu, a new window at
// every choice, the idle disconnect switched off while they are open, closing through the
// child-window frame and Ctrl+F4.

#include "doctor_hospital_fixture.h"
#include "doctor_hospital_registration.h"
#include "doctor_window.h"
#include "dataset_grid.h"
#include "hospital_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTimer>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

class TstDoctorHospitalMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<Env> m_env;

    TF_Main& startMain()
    {
        TF_Main& main = m_env->start();
        registerDoctorAndHospitalWindows(main);
        showActive(main);
        QCoreApplication::processEvents();  // the steps after the first show
        m_env->dialogs.clear();
        return main;
    }

    template <typename W>
    QList<W*> windows() const
    {
        QList<W*> out;
        for (QMdiSubWindow* sub : m_env->window->mdiArea->subWindowList())
            if (auto* w = qobject_cast<W*>(sub->widget()))
                out << w;
        return out;
    }

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void init()
    {
        m_env = std::make_unique<Env>();
        QVERIFY(m_env->isValid());
    }

    void cleanup()
    {
        m_env.reset();
        flushDeletes();
    }

    void registeringEnablesTheMenuItems()
    {
        TF_Main& main = m_env->start();
        QVERIFY(!main.mm_DoktorTanim->isEnabled());
        QVERIFY(!main.mm_HastaneTanim->isEnabled());
        registerDoctorAndHospitalWindows(main);
        QVERIFY(main.mm_DoktorTanim->isEnabled());
        QVERIFY(main.mm_HastaneTanim->isEnabled());
    }

    void everyChoiceOpensANewWindow_data()
    {
        QTest::addColumn<bool>("doctor");
        QTest::newRow("Doktor Tanım Bilgisi") << true;
        QTest::newRow("Hastane Tanım Bilgisi") << false;
    }
    void everyChoiceOpensANewWindow()
    {
        QFETCH(bool, doctor);
        TF_Main& main = startMain();
        QAction* item = doctor ? main.mm_DoktorTanim : main.mm_HastaneTanim;
        item->trigger();
        item->trigger();
        const int count = doctor ? int(windows<TF_TanimDoktor>().size()) : int(windows<TF_TanimHastane>().size());
        QCOMPARE(count, 2);
        QVERIFY(!m_env->context->idleTimerEnabled());
        QMdiSubWindow* sub = main.mdiArea->activeSubWindow();
        QVERIFY(sub);
        QCOMPARE(sub->windowTitle(), doctor ? QString("Doktor Tanım Bilgileri") : QString("Hastane Tanım Bilgileri"));
        QVERIFY(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(sub->windowFlags() & Qt::WindowSystemMenuHint);
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void theHospitalWindowSwitchesTheIdleDisconnectBackOn()
    {
        TF_Main& main = startMain();
        main.mm_HastaneTanim->trigger();
        QVERIFY(!m_env->context->idleTimerEnabled());
        QVERIFY(main.mdiArea->activeSubWindow()->close());
        flushDeletes();
        QVERIFY(windows<TF_TanimHastane>().isEmpty());
        QVERIFY(m_env->context->idleTimerEnabled());
    }

    void theDoctorWindowLeavesTheIdleDisconnectOff()
    {
        TF_Main& main = startMain();
        main.mm_DoktorTanim->trigger();
        m_env->context->setIdleTimerEnabled(true);  // switched on meanwhile by another window
        QVERIFY(main.mdiArea->activeSubWindow()->close());
        flushDeletes();
        QVERIFY(windows<TF_TanimDoktor>().isEmpty());
        QVERIFY(!m_env->context->idleTimerEnabled());
    }

    void closingTheFrameWhileEditingIsRefused()
    {
        TF_Main& main = startMain();
        main.mm_HastaneTanim->trigger();
        TF_TanimHastane* w = windows<TF_TanimHastane>().value(0);
        QVERIFY(w);
        m_env->dialogs.answerAsk(true);  // edit
        w->actEdit->trigger();
        typeInto(w->cxKURUM_ADI, "Devlet Hastanesi");
        QVERIFY(!main.mdiArea->activeSubWindow()->close());
        flushDeletes();
        QCOMPARE(windows<TF_TanimHastane>().size(), 1);
        QCOMPARE(m_env->boxes(Kind::Inform).last(), QString("Uyarı|Kayıt İşleminizi Tamamlayınız"));
        QCOMPARE(w->cxKURUM_ADI->text(), QString("Devlet Hastanesi"));
        QCOMPARE(w->qHastane.state(), Dataset::State::Insert);
    }

    void ctrlF4ClosesTheWindowNotTheProgram()
    {
        QCOMPARE(m_env->exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (7,'Ayşe','Işık')"), QString());
        TF_Main& main = startMain();
        QSignalSpy terminated(&main, &TF_Main::terminated);
        main.mm_DoktorTanim->trigger();
        TF_TanimDoktor* w = windows<TF_TanimDoktor>().value(0);
        QVERIFY(w && w->actExit->isEnabled());
        w->grdDoktor->setFocus();
        QTest::keyClick(w->grdDoktor, Qt::Key_F4, Qt::ControlModifier);
        flushDeletes();
        QVERIFY(windows<TF_TanimDoktor>().isEmpty());
        QCOMPARE(m_env->boxes(Kind::Ask), QStringList());  // not the program's close question
        QCOMPARE(terminated.count(), 0);
    }

    void ctrlF4WhileEditingIsTheProgramsClose()
    {
        TF_Main& main = startMain();
        main.mm_DoktorTanim->trigger();
        TF_TanimDoktor* w = windows<TF_TanimDoktor>().value(0);
        QVERIFY(w);
        QTest::keyClick(w->cxDoktorId, Qt::Key_F4);  // F4: new doctor
        QCOMPARE(w->qDoktor.state(), Dataset::State::Insert);
        m_env->dialogs.answerAsk(false);
        QTest::keyClick(w->cxAD, Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(m_env->boxes(Kind::Ask), QStringList{"Uyarı|" + TF_Main::kCloseQuestion});
        QCOMPARE(windows<TF_TanimDoktor>().size(), 1);
    }

    void shortcutsActInTheWindowWithTheFocus()
    {
        QCOMPARE(m_env->exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (7,'Ayşe','Işık')"), QString());
        TF_Main& main = startMain();
        main.mm_DoktorTanim->trigger();
        main.mm_DoktorTanim->trigger();
        const QList<TF_TanimDoktor*> open = windows<TF_TanimDoktor>();
        QCOMPARE(open.size(), 2);
        TF_TanimDoktor* active = qobject_cast<TF_TanimDoktor*>(main.mdiArea->activeSubWindow()->widget());
        TF_TanimDoktor* other = open[0] == active ? open[1] : open[0];
        QTest::keyClick(active->grdDoktor, Qt::Key_F4);
        QCOMPARE(active->qDoktor.state(), Dataset::State::Insert);
        QCOMPARE(other->qDoktor.state(), Dataset::State::Browse);
        QCOMPARE(m_env->dialogs.entries().size(), 0);
    }

    void enterFollowsTheEntryOrderInsideTheMainWindow()
    {
        TF_Main& main = startMain();
        main.mm_DoktorTanim->trigger();
        TF_TanimDoktor* w = windows<TF_TanimDoktor>().value(0);
        QVERIFY(w);
        QTest::keyClick(w->PageControl1, Qt::Key_F4);
        QStringList visited{focusName()};
        for (int i = 0; i < 6; ++i) {
            pressEnter(QApplication::focusWidget());
            visited << focusName();
        }
        QCOMPARE(visited, (QStringList{"cxAD", "cxSOYAD", "cxUNVAN", "cxTESCIL_NO", "cxMAIL_ADRES", "cxCEP_TELEFONU",
                                       "cxDoktorId"}));
        main.mm_HastaneTanim->trigger();
        TF_TanimHastane* h = windows<TF_TanimHastane>().value(0);
        QVERIFY(h);
        m_env->dialogs.answerAsk(true);
        h->actEdit->trigger();
        visited = QStringList{focusName()};
        for (int i = 0; i < 5; ++i) {
            pressEnter(QApplication::focusWidget());
            visited << focusName();
        }
        QCOMPARE(visited, (QStringList{"cxKURUM_ADI", "cxKURUM_LOGO", "cxKURUM_ADRES", "cxKURUM_TELEFON", "cxBUN",
                                       "cxBUN_UST"}));
    }
};

QTEST_MAIN(TstDoctorHospitalMenu)

#include "doctor_hospital_menu_tests.moc"
