// The first run end to end: nothing stored, the login with the default password, the question to
// define a doctor answered Yes, the doctor window in insert with the focus on the doctor number,
// the first doctor typed and saved, who is then the current user, and whom the next start knows.

#include "dataset_grid.h"
#include "doctor_hospital_fixture.h"
#include "doctor_hospital_registration.h"
#include "doctor_window.h"
#include "login_window.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

namespace {

const QString kDefault = QStringLiteral("4826TZB");
const QString kFirstRun = QStringLiteral(
    "Uygulamayı Kullanabilmek İçin Doktor Tanım Bilgilerini Girmelisiniz.Şimdi Tanımlamak İstiyor Musunuz?");

TF_TanimDoktor* doctorWindow(TF_Main& main)
{
    for (QMdiSubWindow* sub : main.mdiArea->subWindowList())
        if (auto* w = qobject_cast<TF_TanimDoktor*>(sub->widget()))
            return w;
    return nullptr;
}

}  // namespace

class TstDoctorFirstRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void cleanup() { flushDeletes(); }

    void theFirstDoctorBecomesTheUser_data()
    {
        QTest::addColumn<QString>("typedLogin");
        QTest::newRow("no name typed at the login") << "";
        QTest::newRow("a name that matches nobody") << "yeni.kullanici";
    }
    void theFirstDoctorBecomesTheUser()
    {
        QFETCH(QString, typedLogin);
        Env s;
        QVERIFY(s.isValid());
        QCOMPARE(s.one("SELECT COUNT(*) FROM t_doktor_tanim"), QString("0"));
        QVERIFY(!QFile::exists(s.userSettingsFile()));

        TF_Main& main = s.startWith(typeAndLogin(kDefault, typedLogin));
        QVERIFY(!main.exitRequested());
        registerDoctorAndHospitalWindows(main);
        s.dialogs.clear();
        s.dialogs.answerAsk(true);  // define a doctor now
        showActive(main);
        QTRY_VERIFY(doctorWindow(main));
        TF_TanimDoktor* w = doctorWindow(main);
        QCOMPARE(s.boxes(Kind::Ask), QStringList{"Uyarı|" + kFirstRun});

        // Ready for the doctor number.
        QCOMPARE(w->qDoktor.state(), Dataset::State::Insert);
        QCOMPARE(w->PageControl1->currentWidget(), w->pgDetail);
        QTRY_COMPARE(focusName(), QString("cxDoktorId"));

        // The number, then the look-up's question answered No: the first user record.
        typeText(w->cxDoktorId, "1");
        s.dialogs.answerAsk(false);
        pressEnter(w->cxDoktorId);
        QCOMPARE(s.boxes(Kind::Ask).last(), "Uyarı|" + TF_TanimDoktor::kNotFoundQuestion);
        QCOMPARE(focusName(), QString("cxAD"));
        const QStringList typed{"Elif", "Şahin", "Uzm. Dr.", "7788", "elif@example.org", "5324444444"};
        for (const QString& t : typed) {
            typeText(QApplication::focusWidget(), t);
            pressEnter(QApplication::focusWidget());
        }
        QCOMPARE(focusName(), QString("cxDoktorId"));
        s.dialogs.answerAsk(true);
        QTest::keyClick(w->cxDoktorId, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(s.boxes(Kind::Ask).last(), QString("Uyarı|Yapılan Değişiklikler Kayıt Edilsin Mi?"));

        QCOMPARE(s.rows("SELECT ID,AD,SOYAD,UNVAN,TESCIL_NO,MAIL_ADRES,CEP_TELEFONU FROM t_doktor_tanim"),
                 QStringList{"1|Elif|Şahin|Uzm. Dr.|7788|elif@example.org|5324444444"});
        QCOMPARE(s.context->currentUser().userName(), QString("Elif.Şahin"));
        // Courses prepared before the next start carry her as their doctor.
        QCOMPARE(s.context->currentUser().doctorNo(), QString("1"));
        QCOMPARE(s.context->currentUser().logNo(), QString("7788"));
        QCOMPARE(s.userSettings().loginName(), QString("Elif.Şahin"));
        QVERIFY(s.context->qDoktor.locate("ID", 1));
        QCOMPARE(s.context->qDoktor.field("ISIM").asString(), QString("Elif Şahin"));
        main.onStatusTick();
        QCOMPARE(main.pnlKullanici->text(), QString("Kullanıcı :Elif.Şahin"));
        QCOMPARE(w->PageControl1->currentWidget(), w->pgList);
        QVERIFY(w->actEdit->isEnabled());
        QCOMPARE(s.errorBoxes(), QStringList());

        // The next start proposes her name and knows her: no first-run question.
        QString proposed;
        TF_Main& next = s.startWith([&](QDialog& d) {
            proposed = static_cast<TF_Login&>(d).txtLogin_Name->text();
            return typeAndLogin(kDefault)(d);
        });
        QCOMPARE(proposed, QString("Elif.Şahin"));
        s.dialogs.clear();
        showActive(next);
        QTRY_COMPARE(next.context().currentUser().doctorNo(), QString("1"));
        QCOMPARE(next.context().currentUser().logNo(), QString("7788"));
        QVERIFY(!s.boxes(Kind::Ask).contains("Uyarı|" + kFirstRun));
    }
};

QTEST_MAIN(TstDoctorFirstRun)

#include "doctor_first_run_tests.moc"
