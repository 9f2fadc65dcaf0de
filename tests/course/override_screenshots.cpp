// Pictures of the safety checks as a user meets them, for looking at them: the laboratory gate's
// question with two values out of range (the real message box), the course window's "Kümülatif
// Doz" column, the verification window TF_KurDogrula, and the course order of a course with two
// overrides as a PDF. Not a test; run under a display, the files go to the folder given:
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bin/override_screenshots /tmp/shots-safety

#include "course_order.h"
#include "course_window.h"
#include "dialogs.h"
#include "safety_checks.h"
#include "safety_fixture.h"
#include "safety_records.h"
#include "verification_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace zev;
using namespace zev::course;
using namespace zev::course::safety;

namespace {

// Shows the question as the program does, grabs the box once it is up and answers No.
bool shootQuestion(const QString& title, const QString& text, const QString& path)
{
    bool saved = false;
    QTimer::singleShot(300, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                saved = box->grab().save(path);
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == QMessageBox::NoRole)
                        b->click();
            }
        }
    });
    QtDialogs real;
    real.ask(title, text, Dialogs::Preselect::No);
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots-safety");
    QDir().mkpath(out);
    test::quietPlatformWarnings();
    test::SafetyFixture f;
    if (!f.prepare())
        return 1;
    f.context->settings().setValue(kUnverifiedPolicySetting, QStringLiteral("IZIN"));
    if (!f.exec(QStringLiteral(
                    "UPDATE t_hasta_kur SET Tani_Id=1, Plan_Id=1, Seri_No=1, TANI_ICD=(SELECT MIN(ID) FROM t_tani_icd),"
                    " KUR_TARIHI='2026-12-23';"
                    "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas,Kilo,Boy,Cinsiyet) VALUES ('12312312312','Ayşe','O''Brien',55,64,165,'K');"
                    "INSERT INTO t_hasta_lab (TC_NO,TARIH,NOTROFIL,PLT,HB,TOTALBILIRUBIN,KREATININ) VALUES "
                    "('12312312312','2026-12-22',0.9,80,11,0.5,0.8);"
                    "INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI) VALUES"
                    " (3,1,'1. Kür','2026-12-23','12312312312',0,'1899-12-30'),"
                    " (3,1,'2. Kür','2027-01-13','12312312312',0,'1899-12-30')"))
             .isEmpty())
        return 2;

    // The gate's question, as the approval asks it.
    {
        CourseInWindow c;
        c.courseId = 3;
        c.tcNo = test::kPatient;
        c.clearance = {64, 55, QStringLiteral("K")};
        c.bsa = 1.7;
        DrugTableRow d;
        d.drugId = test::kDoxorubicin;
        d.computed.value = 102;
        d.unit2 = QStringLiteral("mg");
        c.drugs = {d};
        Overrides o;
        f.dialogs.answerAsk(false);
        ConfirmApplicationApproval(*f.context, c, QDate(2026, 12, 23), true, o);
        const QString question = f.dialogs.texts(test::ScriptedDialogs::Kind::Ask).value(0);
        if (question.isEmpty() || !shootQuestion(kSafetyTitle, question, out + QStringLiteral("/lab_gate_question.png")))
            return 3;
        f.dialogs.clear();
    }

    // The course window with the lifetime figure beside doxorubicin.
    {
        TF_KurHazirlama w(*f.context);
        w.resize(1500, 950);
        w.show();
        (void)QTest::qWaitForWindowExposed(&w);
        w.qHasta_Tedavi.locate(QStringLiteral("Id"), 3);
        w.PageControl1->setCurrentWidget(w.pgDetail);
        QTest::qWait(300);
        if (!w.grab().save(out + QStringLiteral("/kumulatif_doz.png")) || !w.Tree_Ilac->grab().save(out + QStringLiteral("/kumulatif_doz_tablo.png")))
            return 4;
    }

    // The verification window, one dose differing from the recalculation.
    f.exec(QStringLiteral("UPDATE t_hasta_kur_detay SET HESAP_DOZ=1200 WHERE HASTA_KUR_ID=3 AND ILAC_ID=9004"));
    {
        TF_KurDogrula w(*f.context, 3);
        w.txtDogrulayan->setText(QStringLiteral("Can.Demir"));
        w.txtSifre->setText(QStringLiteral("gizli"));
        w.show();
        (void)QTest::qWaitForWindowExposed(&w);
        QTest::qWait(150);
        if (!w.grab().save(out + QStringLiteral("/kur_dogrula.png")))
            return 5;
    }

    // The course order with two overrides.
    {
        Transaction tx(f.connection);
        writeOverrides(*f.context, 3,
                       {{kLabOverrideEvent, QStringLiteral("Nötrofil 0,9 (alt sınır 1,5 ×10⁹/L); Trombosit 80 (alt sınır 100 ×10⁹/L)"),
                         QStringLiteral("Hematoloji ile görüşüldü, G-CSF verildi"), QDate(2026, 12, 23)},
                        {kLifetimeOverrideEvent,
                         QStringLiteral("ANTRASİKLİN: alınan 374 + bu kür 120 = 494 mg/m² (ömür boyu sınır 450 mg/m²)"),
                         QStringLiteral("EF %60, kardiyoloji onayı var"), {}}});
        tx.commit();
    }
    forms::CourseOrder order = forms::buildCourseOrder(*f.context, 3);
    if (!order.report || !order.report->writePdf(out + QStringLiteral("/kur_raporu.pdf")))
        return 6;
    return 0;
}
