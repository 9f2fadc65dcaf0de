// The ways between the course window and the patient window through a real main window:
// "Kür Hazırlama Modülü" (F6), "Tüm Hasta Listesi" (F2) and "Takip Ekranı" of the course window,
// the offer of a new patient for a number nobody has, and the patient window's "Kür Modülü".

#include "../app/shell_fixture.h"

#include "course_registration.h"
#include "course_window.h"
#include "patient_registration.h"
#include "lazy_list_model.h"
#include "patient_window.h"
#include "turkish_locale.h"
#include "typing.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

using namespace zev;
using namespace zev::test;

namespace {

const QString kPatientWithoutCourses = QStringLiteral(
    "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas,Kilo,Boy,Cinsiyet,Kan_Grup,Tani_Id,HISTOPATOLOJI_ID)"
    " VALUES ('44444444444','ad','soyad',50,60,165,'K','B Rh+',264,10102)");
const QString kFirstSeriesQuestion = QStringLiteral(
    "Yeni bir sıra no atansın mı?\r\nKaydedeceğiniz tedavi yeni bir sıra tedavisi değilse lütfen \"Hayır\" a "
    "tıklayın");
const QString kNoPatientQuestion =
    QStringLiteral("Sisteme kayıtlı bir hasta bulunamadı. Bu dosya no ile yeni hasta eklensin mi?");

QVariant value(course::TF_KurHazirlama& w, const char* field)
{
    return w.qHasta_Tedavi.field(QString::fromLatin1(field)).value();
}

QString fieldText(course::TF_KurHazirlama& w, const char* field)
{
    return w.qHasta_Tedavi.field(QString::fromLatin1(field)).asString();
}

// A main window with the real patient and course windows registered.
struct Desk {
    Shell s;
    TF_Main* main = nullptr;

    bool start()
    {
        if (!s.isValid())
            return false;
        main = &s.start();
        registerPatientWindow(*main);
        registerCourseWindow(*main);
        main->show();
        QCoreApplication::processEvents();
        s.dialogs.clear();
        return true;
    }
    course::TF_KurHazirlama* course() const { return qobject_cast<course::TF_KurHazirlama*>(main->courseWindow()); }
    patients::TF_Hasta* patients() const { return qobject_cast<patients::TF_Hasta*>(main->patientWindow()); }
    course::TF_KurHazirlama* openCourse()
    {
        main->mm_KurHazirlama->trigger();
        return course();
    }
};

}  // namespace

class TestCourseRoutes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void mainWindowOpensTheCourseWindowMaximised();
    void patientListAndFollowUpFromTheCourseWindow();
    void followUpForUnknownNumberStartsAPatient();
    void newPatientOfferLeadsToThePatientWindow();
    void patientWindowStartsACourse();
};

void TestCourseRoutes::mainWindowOpensTheCourseWindowMaximised()
{
    Desk d;
    QVERIFY(d.start());
    QVERIFY(d.main->mm_KurHazirlama->isEnabled());
    QCOMPARE(d.main->mm_KurHazirlama->shortcut(), QKeySequence(Qt::Key_F6));
    const int before = d.s.context->openWindowCount;
    course::TF_KurHazirlama* w = d.openCourse();
    QVERIFY(w);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(sub && sub->isMaximized());
    QCOMPARE(d.s.context->openWindowCount, before + 1);
    QVERIFY(d.s.context->courseWindowOpen);
    QCOMPARE(d.openCourse(), w);
    QCOMPARE(d.s.context->openWindowCount, before + 1);
    // The patient window's commands are reachable through the main window.
    QVERIFY(w->findChild<QAction*>(QStringLiteral("actList"))->isEnabled());
    QVERIFY(w->findChild<QAction*>(QStringLiteral("acttakip"))->isEnabled());
    QCOMPARE(w->findChild<QAction*>(QStringLiteral("actList"))->shortcut(), QKeySequence(Qt::Key_F2));
}

void TestCourseRoutes::patientListAndFollowUpFromTheCourseWindow()
{
    Desk d;
    QVERIFY(d.start());
    QVERIFY(d.s.exec(QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('11111111111','İsmail','Işık'),"
                                    "('22222222222','Ayşe','Kaya');"
                                    "INSERT INTO t_hasta_kur (Id,TC_No,Isim,Seri_No) VALUES (5,'22222222222','Ayşe Kaya',1)"))
                .isEmpty());
    course::TF_KurHazirlama* w = d.openCourse();
    QVERIFY(w);
    const int before = d.s.context->openWindowCount;
    QVERIFY(w->qHasta_Tedavi.locate(QStringLiteral("Id"), 5));

    QAction* takip = w->findChild<QAction*>(QStringLiteral("acttakip"));
    takip->trigger();
    patients::TF_Hasta* p = d.patients();
    QVERIFY(p);
    QCOMPARE(d.s.context->openWindowCount, before + 1);
    QCOMPARE(p->PageControl1->currentWidget(), p->pgTakip);
    QVERIFY(p->qHastaTakip.isOpen());
    QVERIFY(!p->PageControl1->isTabVisible(p->PageControl1->indexOf(p->pgList)));
    QCOMPARE(p->qHasta.recordCount(), 1);

    // "Tüm Hasta Listesi": the same window, on its list with every patient.
    QAction* list = w->findChild<QAction*>(QStringLiteral("actList"));
    QVERIFY(list->isEnabled());
    list->trigger();
    QCOMPARE(d.patients(), p);
    QCOMPARE(d.s.context->openWindowCount, before + 1);
    QVERIFY(p->PageControl1->isTabVisible(p->PageControl1->indexOf(p->pgList)));
    QCOMPARE(p->PageControl1->currentWidget(), p->pgList);
    QCOMPARE(p->patientList()->rowCount(), 2);
    QVERIFY(d.s.dialogs.entries().isEmpty());
    auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
    QCOMPARE(d.main->mdiArea->activeSubWindow(), sub);

    // While a course is prepared the list is out of reach; the follow-up is not.
    d.s.dialogs.answerAsk(true);
    QVERIFY(w->findChild<QAction*>(QStringLiteral("actInsert"))->isEnabled());
    w->findChild<QAction*>(QStringLiteral("actInsert"))->trigger();
    QVERIFY(!list->isEnabled());
    QVERIFY(takip->isEnabled());
}

void TestCourseRoutes::followUpForUnknownNumberStartsAPatient()
{
    Desk d;
    QVERIFY(d.start());
    QVERIFY(d.s.exec(QStringLiteral("INSERT INTO t_hasta_kur (Id,TC_No,Isim,Seri_No) VALUES (5,'77777777777','Kayıtsız Hasta',1)"))
                .isEmpty());
    course::TF_KurHazirlama* w = d.openCourse();
    QVERIFY(w && w->qHasta_Tedavi.locate(QStringLiteral("Id"), 5));
    w->findChild<QAction*>(QStringLiteral("acttakip"))->trigger();
    QCOMPARE(d.s.dialogs.texts(ScriptedDialogs::Kind::Inform),
             QStringList{"Girilen T.C. No Bulunmadı. Yeni Hasta Kayıtı Yapmalısınız"});
    patients::TF_Hasta* p = d.patients();
    QVERIFY(p);
    QCOMPARE(p->qHasta.state(), Dataset::State::Insert);
    QCOMPARE(p->qHasta.field(QStringLiteral("TC_No")).asString(), QStringLiteral("77777777777"));
    QCOMPARE(p->PageControl1->currentWidget(), p->pgDetail);
}

void TestCourseRoutes::newPatientOfferLeadsToThePatientWindow()
{
    Desk d;
    QVERIFY(d.start());
    QPointer<course::TF_KurHazirlama> w = d.openCourse();
    QVERIFY(w);
    const int coursesBefore = d.s.rows(QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur")).first().toInt();
    w->findChild<QAction*>(QStringLiteral("actInsert"))->trigger();
    QVERIFY(w->isInsertingCourse());
    typeText(w->cxTC_No, QStringLiteral("88888888888"));
    d.s.dialogs.answerAsk(true);
    QTest::keyClick(w->cxTC_No, Qt::Key_Return);
    QCOMPARE(d.s.dialogs.texts(ScriptedDialogs::Kind::Ask), QStringList{kNoPatientQuestion});
    flushDeletes();
    QVERIFY(w.isNull());
    QVERIFY(!d.s.context->courseWindowOpen);
    patients::TF_Hasta* p = d.patients();
    QVERIFY(p);
    QVERIFY(d.s.context->patientWindowOpen);
    QCOMPARE(p->qHasta.state(), Dataset::State::Insert);
    QCOMPARE(p->qHasta.field(QStringLiteral("TC_No")).asString(), QStringLiteral("88888888888"));
    QCOMPARE(p->PageControl1->currentWidget(), p->pgDetail);
    QCOMPARE(d.s.rows(QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur")).first().toInt(), coursesBefore);
    QCOMPARE(d.s.dialogs.count(ScriptedDialogs::Kind::Inform), 0);
}

void TestCourseRoutes::patientWindowStartsACourse()
{
    Desk d;
    QVERIFY(d.start());
    QVERIFY(d.s.exec(kPatientWithoutCourses).isEmpty());
    d.main->mm_HastaListesi->trigger();
    patients::TF_Hasta* p = d.patients();
    QVERIFY(p);
    QVERIFY(p->selectPatient(QStringLiteral("44444444444")));
    QVERIFY(p->actkur->isEnabled());
    d.s.dialogs.answerAsk(true);  // series 1
    p->actkur->trigger();
    course::TF_KurHazirlama* w = d.course();
    QVERIFY(w);
    QVERIFY(d.s.context->courseWindowOpen);
    QCOMPARE(d.main->mdiArea->activeSubWindow(), qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    QVERIFY(w->isInsertingCourse());
    QCOMPARE(w->cxTC_No->text(), QStringLiteral("44444444444"));
    QCOMPARE(fieldText(*w, "Isim"), QStringLiteral("ad soyad"));
    QCOMPARE(value(*w, "Seri_No").toInt(), 1);
    QCOMPARE(value(*w, "Doktor_Id").toString(), kDoctorId);
    QCOMPARE(d.s.dialogs.texts(ScriptedDialogs::Kind::Ask), QStringList{kFirstSeriesQuestion});

    // A second "Kür Modülü" while that course is prepared leaves it as it is.
    d.s.dialogs.clear();
    p->actkur->trigger();
    QCOMPARE(d.course(), w);
    QCOMPARE(d.s.dialogs.texts(ScriptedDialogs::Kind::Inform), QStringList{"Kayıt İşleminizi Tamamlayınız."});
    QCOMPARE(w->cxTC_No->text(), QStringLiteral("44444444444"));
    QCOMPARE(value(*w, "Seri_No").toInt(), 1);
}

QTEST_MAIN(TestCourseRoutes)
#include "tst_course_routes.moc"
