// The safety checks as the course window runs them: the caps and lifetime limits asked at save,
// the "Kümülatif Doz" column, "Kürü Doğrula" and the gate before an application is approved.
// The patient of the safety fixture has received 374 mg/m² of anthracyclines (limit 450).

#include "course_texts.h"
#include "course_window.h"
#include "drug_table_model.h"
#include "safety_fixture.h"
#include "safety_records.h"
#include "safety_rules.h"
#include "verification_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

using namespace zev;
using namespace zev::test;
using namespace zev::course;
using namespace zev::course::safety;
using Kind = ScriptedDialogs::Kind;

namespace {

const QString kLifetimeQuestion = QStringLiteral(
    "ANTRASİKLİN: alınan 374 + bu kür 120 = 494 mg/m² (ömür boyu sınır 450 mg/m²)\nYine de devam edilsin mi?");

DrugTableRow drug(qint64 id, double dose, double computed, const QString& administration = QStringLiteral("IV"))
{
    DrugTableRow r;
    r.drugId = id;
    r.dose = dose;
    r.unit = QStringLiteral("mg/m²");
    r.computed.value = computed;
    r.unit2 = QStringLiteral("mg");
    r.administration = administration;
    r.emesis = QStringLiteral("4");
    r.days[0] = QStringLiteral("1. gün");
    return r;
}

ApplicationRows planned(int count)
{
    ApplicationRows rows;
    for (int i = 0; i < count; ++i) {
        ApplicationTableRow a;
        a.label = QStringLiteral("%1. Kür").arg(i + 1);
        a.date = QDate(2026, 12, 23).addDays(21 * i);
        rows.push_back(a);
    }
    return rows;
}

struct WiringFixture : SafetyFixture {
    std::unique_ptr<TF_KurHazirlama> w;

    ~WiringFixture() { w.reset(); }

    bool start()
    {
        if (!prepare())
            return false;
        // What the save requires of the course records, and the patient record it looks up.
        const QString seeded = exec(QString::fromUtf8(
            "UPDATE t_hasta_kur SET Tani_Id=1, Plan_Id=1, Seri_No=1;"
            "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas,Kilo,Boy,Cinsiyet) "
            "VALUES ('12312312312','Ayşe','O''Brien',55,64,165,'K');"));
        if (!seeded.isEmpty()) {
            qWarning() << seeded;
            return false;
        }
        w = std::make_unique<TF_KurHazirlama>(*context);
        w->resize(1400, 900);
        w->show();
        QApplication::setActiveWindow(w.get());
        return QTest::qWaitForWindowExposed(w.get());
    }
    bool select(int id) const { return w->qHasta_Tedavi.locate(QStringLiteral("Id"), id); }
    bool showDetail(int id) const
    {
        if (!select(id))
            return false;
        w->PageControl1->setCurrentWidget(w->pgDetail);
        return w->PageControl1->currentWidget() == w->pgDetail;
    }
    bool trigger(const char* name) const
    {
        auto* a = w->findChild<QAction*>(QString::fromLatin1(name));
        if (!a || !a->isEnabled())
            return false;
        a->trigger();
        return true;
    }
    // Course 3 in edit with the drug rows and application dates given.
    void editCourseThree(DrugRows drugs, ApplicationRows applications)
    {
        QVERIFY(select(3));
        w->qHasta_Tedavi.edit();
        w->setDrugRows(std::move(drugs));
        w->setApplicationRows(std::move(applications));
    }
    QStringList lifetimeColumn() const
    {
        QStringList out;
        const QAbstractItemModel* m = w->drugTableModel();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, DrugTableModel::Lifetime).data().toString();
        return out;
    }
    bool lifetimeColumnShown() const { return !w->Tree_Ilac->isColumnHidden(DrugTableModel::Lifetime); }
};

}  // namespace

class TestCourseSafetyWiring : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { quietPlatformWarnings(); }

    // A course that would cross the anthracycline limit asks after the save's own question; No or
    // no reason writes nothing, Yes with a reason writes the course and logs the answer.
    void lifetimeLimitAtSave_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("reason");  // "-": the reason box is cancelled
        QTest::addColumn<bool>("written");
        QTest::newRow("no") << false << "" << false;
        QTest::newRow("yes, reason cancelled") << true << "-" << false;
        QTest::newRow("yes with a reason") << true << "EF %60, kardiyoloji onayı var" << true;
    }
    void lifetimeLimitAtSave()
    {
        QFETCH(bool, yes);
        QFETCH(QString, reason);
        QFETCH(bool, written);
        WiringFixture f;
        QVERIFY(f.start());
        f.editCourseThree({drug(kDoxorubicin, 60, 102), drug(kCyclophosphamide, 600, 1000)}, planned(2));
        f.dialogs.answerAsk(true);  // the save's own question
        f.dialogs.answerAsk(yes);
        if (yes)
            f.dialogs.answerInput(reason == "-" ? std::nullopt : std::optional<QString>(reason));
        QVERIFY(f.trigger("actSave"));

        const auto asked = f.dialogs.entries(Kind::Ask);
        QCOMPARE(asked.size(), 2);
        QVERIFY(asked[0].text.endsWith(texts::kSaveQuestionTail));
        QCOMPARE(asked[1].text, kLifetimeQuestion);
        QCOMPARE(asked[1].preselected, Dialogs::Preselect::No);
        QVERIFY(f.errors.isEmpty());
        QCOMPARE(f.rows("SELECT HESAP_DOZ FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=3 AND ILAC_ID=9004"),
                 QStringList{written ? "1000.0" : "1020.0"});
        QCOMPARE(f.rows("SELECT COUNT(*) FROM t_hasta_kur_uygulama WHERE HASTA_KUR_ID=3"), QStringList{written ? "2" : "0"});
        if (written) {
            QCOMPARE(f.rows("SELECT ACIKLAMA_2, OLAY FROM T_LOG"), QStringList{reason + "|" + kLifetimeOverrideEvent});
            QVERIFY(f.rows("SELECT ACIKLAMA_1 FROM T_LOG").value(0).contains(QStringLiteral("494 mg/m²")));
            QCOMPARE(f.w->qHasta_Tedavi.state(), Dataset::State::Browse);
        } else {
            QCOMPARE(f.rows("SELECT COUNT(*) FROM T_LOG"), QStringList{"0"});
            QVERIFY(f.w->isEditingCourse());
        }
    }

    // A vincristine dose above 2 mg asks after the save's own question; Yes writes the cap with
    // the computed dose noted in the row, No writes the dose as computed with its reason.
    void singleDoseCapAtSave_data()
    {
        QTest::addColumn<bool>("cap");
        QTest::addColumn<QString>("dose");
        QTest::addColumn<QString>("administration");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("capped") << true << "2.0" << "IV puşe\nHesaplanan 2,38 mg, tek doz sınırı 2 mg uygulandı"
                                << QStringList{kDoseCapEvent};
        QTest::newRow("kept") << false << "2.38" << "IV puşe" << QStringList{kDoseCapKeptEvent};
    }
    void singleDoseCapAtSave()
    {
        QFETCH(bool, cap);
        QFETCH(QString, dose);
        QFETCH(QString, administration);
        QFETCH(QStringList, log);
        WiringFixture f;
        QVERIFY(f.start());
        f.editCourseThree({drug(kVincristine, 1.4, 2.38, QStringLiteral("IV puşe")), drug(kCyclophosphamide, 600, 1020)},
                          planned(1));
        f.dialogs.answerAsk(true);
        f.dialogs.answerAsk(cap);
        if (!cap)
            f.dialogs.answerInput(QStringLiteral("Protokol gereği"));
        QVERIFY(f.trigger("actSave"));
        const QStringList asked = f.dialogs.texts(Kind::Ask);
        QCOMPARE(asked.size(), 2);
        QVERIFY(asked[0].endsWith(texts::kSaveQuestionTail));
        QCOMPARE(asked[1], QStringLiteral("VİNKRİSTİN 2,38 mg hesaplandı; en yüksek tek doz 2 mg. Doz 2 mg olarak yazılsın mı?"));
        QVERIFY(f.errors.isEmpty());
        QCOMPARE(f.rows("SELECT HESAP_DOZ FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=3 AND ILAC_ID=9003"), QStringList{dose});
        QCOMPARE(f.rows("SELECT VERILIS_SEKLI FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=3 AND ILAC_ID=9003").join(""),
                 administration);
        QCOMPARE(f.rows("SELECT OLAY FROM T_LOG"), log);
        QCOMPARE(f.w->qHasta_Tedavi.state(), Dataset::State::Browse);
    }

    // Without a capped or limited drug the save asks its own question only, and the drug table
    // looks as it always did.
    void courseWithoutSuchDrugsSavesAsBefore()
    {
        WiringFixture f;
        QVERIFY(f.start());
        f.editCourseThree({drug(kCyclophosphamide, 600, 1020)}, planned(2));
        QVERIFY(!f.lifetimeColumnShown());
        QCOMPARE(f.lifetimeColumn(), QStringList{QString()});
        f.dialogs.answerAsk(true);
        QVERIFY(f.trigger("actSave"));
        QCOMPARE(f.dialogs.entries(Kind::Ask).size(), 1);
        QCOMPARE(f.dialogs.count(Kind::Input), 0);
        QCOMPARE(f.rows("SELECT COUNT(*) FROM t_hasta_kur_uygulama WHERE HASTA_KUR_ID=3"), QStringList{"2"});
        QCOMPARE(f.rows("SELECT COUNT(*) FROM T_LOG"), QStringList{"0"});
    }

    // The saved course shows its figure beside the doxorubicin row; a recomputed dose changes it
    // and a course without a limited drug hides the column again.
    void cumulativeColumnFollowsTheCourse()
    {
        WiringFixture f;
        QVERIFY(f.start());
        QCOMPARE(f.exec("INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI) VALUES"
                        " (3,1,'1. Kür','2026-12-23','12312312312',0,'1899-12-30'),"
                        " (3,1,'2. Kür','2027-01-13','12312312312',0,'1899-12-30')"),
                 QString());
        QVERIFY(f.showDetail(3));
        QCOMPARE(f.lifetimeColumn(), (QStringList{"Kümülatif 374 + 120 / 450 mg/m²", ""}));
        QVERIFY(f.lifetimeColumnShown());
        QCOMPARE(f.w->drugTableModel()->headerData(DrugTableModel::Lifetime, Qt::Horizontal).toString(),
                 QStringLiteral("Kümülatif Doz"));
        QVERIFY(f.errors.isEmpty());

        // A dose computed again (75 mg/m², 127,5 mg at 1,70 m²).
        f.w->qHasta_Tedavi.edit();
        DrugTableRow row = f.w->drugTableModel()->row(0);
        row.dose = 75;
        row.computed.value = 127.5;
        f.w->drugTableModel()->setRow(0, row);
        QTRY_COMPARE(f.lifetimeColumn().value(0), QStringLiteral("Kümülatif 374 + 150 / 450 mg/m²"));

        f.w->setDrugRows({drug(kCyclophosphamide, 600, 1020)});
        QVERIFY(!f.lifetimeColumnShown());
    }

    // "Kürü Doğrula" opens the verification of the course shown, from the tool bar and the menu;
    // not while a course is being prepared.
    void verifyOpensTheCourseShown_data()
    {
        QTest::addColumn<int>("course");
        QTest::addColumn<QString>("doxorubicin");  // the stored dose the window shows
        QTest::addColumn<bool>("differs");         // its stored measures differ from the recalculation
        QTest::newRow("course 3") << 3 << "102,000 mg" << false;
        QTest::newRow("course 1") << 1 << "120,000 mg" << true;
    }
    void verifyOpensTheCourseShown()
    {
        QFETCH(int, course);
        QFETCH(QString, doxorubicin);
        QFETCH(bool, differs);
        WiringFixture f;
        QVERIFY(f.start());
        QAction* verify = f.w->actKurDogrula;
        QVERIFY(verify);
        QCOMPARE(verify->text(), QStringLiteral("Kürü Doğrula"));
        QVERIFY(f.w->tbGenel->actions().contains(verify));
        QVERIFY(f.w->pmKur->actions().contains(verify));

        QVERIFY(f.select(course));
        if (differs)
            f.dialogs.answerAsk(true);
        QStringList stored;
        f.dialogs.answerModal([&](QDialog& d) {
            auto* v = qobject_cast<TF_KurDogrula*>(&d);
            if (!v)
                return int(QDialog::Rejected);
            for (const TF_KurDogrula::Line& l : v->lines())
                if (l.what.startsWith(QStringLiteral("DOKSORUBİSİN")))
                    stored << l.stored;
            v->txtDogrulayan->setText(QStringLiteral("Can.Demir"));
            v->txtSifre->setText(kPassword);
            QTest::mouseClick(v->btnDogrula, Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        QVERIFY(f.trigger("actKurDogrula"));
        QCOMPARE(f.dialogs.count(Kind::Modal), 1);
        QCOMPARE(stored, QStringList{doxorubicin});
        QCOMPARE(f.dialogs.texts(Kind::Ask), differs ? QStringList{TF_KurDogrula::kMismatchQuestion} : QStringList{});
        QCOMPARE(f.rows("SELECT HASTA_KUR_ID, DOKTOR_ID, GECERLI FROM t_kur_dogrulama"),
                 QStringList{QStringLiteral("%1|8|1").arg(course)});

        f.w->qHasta_Tedavi.edit();
        f.w->ApplyCourseEnabling();
        QVERIFY(!verify->isEnabled());
    }

    // A save that changes what a verification covered voids it; one that changes nothing keeps it.
    void saveKeepsOrVoidsTheVerification_data()
    {
        QTest::addColumn<double>("cyclophosphamide");
        QTest::addColumn<bool>("verified");
        QTest::newRow("unchanged") << 1020.0 << true;
        QTest::newRow("dose changed") << 1000.0 << false;
    }
    void saveKeepsOrVoidsTheVerification()
    {
        QFETCH(double, cyclophosphamide);
        QFETCH(bool, verified);
        WiringFixture f;
        QVERIFY(f.start());
        const auto content = loadVerifiedContent(*f.context, 3);
        QVERIFY(content);
        QVERIFY(recordVerification(*f.context, 3, 8, QStringLiteral("Can Demir"), fingerprint(*content)));
        QVERIFY(isCourseVerified(*f.context, 3));
        f.editCourseThree({drug(kDoxorubicin, 60, 102), drug(kCyclophosphamide, 600, cyclophosphamide)}, planned(1));
        f.dialogs.answerAsk(true);
        QVERIFY(f.trigger("actSave"));
        QCOMPARE(f.w->qHasta_Tedavi.state(), Dataset::State::Browse);
        QCOMPARE(isCourseVerified(*f.context, 3), verified);
        QCOMPARE(f.rows("SELECT GECERLI FROM t_kur_dogrulama"), QStringList{verified ? "1" : "0"});
    }

    // Approving an application runs the laboratory gate after the approval's own question: low
    // neutrophils ask, and going on logs the values and the reason; values within range ask
    // nothing more. The first application of an unverified course asks (the default setting).
    void approvalGate_data()
    {
        QTest::addColumn<double>("neutrophils");
        QTest::addColumn<QString>("policy");
        QTest::addColumn<QList<bool>>("answers");  // after the approval's own question
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("approved");
        QTest::addColumn<QStringList>("log");
        const QString low = QStringLiteral("Nötrofil 0,9 (alt sınır 1,5 ×10⁹/L)\nYine de onaylansın mı?");
        QTest::newRow("low neutrophils, approved anyway")
            << 0.9 << "IZIN" << QList<bool>{true} << QStringList{low} << true << QStringList{kLabOverrideEvent};
        QTest::newRow("low neutrophils, not approved")
            << 0.9 << "IZIN" << QList<bool>{false} << QStringList{low} << false << QStringList{};
        QTest::newRow("within range") << 2.4 << "IZIN" << QList<bool>{} << QStringList{} << true << QStringList{};
        QTest::newRow("unverified, approved anyway")
            << 2.4 << "" << QList<bool>{true} << QStringList{kUnverifiedQuestion} << true
            << QStringList{kUnverifiedOverrideEvent};
        QTest::newRow("unverified, refused") << 2.4 << "RED" << QList<bool>{} << QStringList{} << false << QStringList{};
    }
    void approvalGate()
    {
        QFETCH(double, neutrophils);
        QFETCH(QString, policy);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, asked);
        QFETCH(bool, approved);
        QFETCH(QStringList, log);
        WiringFixture f;
        QVERIFY(f.start());
        f.context->settings().setValue(kUnverifiedPolicySetting, policy);
        QCOMPARE(f.exec(QStringLiteral("INSERT INTO t_hasta_lab (TC_NO,TARIH,NOTROFIL,PLT,HB,TOTALBILIRUBIN,KREATININ) VALUES "
                                       "('12312312312','2026-12-22',%1,150,11,0.5,0.8);"
                                       "INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI)"
                                       " VALUES (701,3,1,'1. Kür','2026-12-23','12312312312',0,'1899-12-30')")
                            .arg(neutrophils)),
                 QString());
        QVERIFY(f.showDetail(3));
        const ApplicationRows rows = f.w->applicationRows();
        int focus = -1;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == 701)
                focus = int(i);
        QVERIFY(focus >= 0);
        f.w->Tree_Uygulama->setCurrentIndex(f.w->Tree_Uygulama->model()->index(focus, 1));

        f.dialogs.answerAsk(true);  // "… Kür Onaylansın Mı?"
        for (bool a : answers)
            f.dialogs.answerAsk(a);
        const QString reason = QStringLiteral("Hematoloji ile görüşüldü");
        if (!log.isEmpty())
            f.dialogs.answerInput(reason);
        QVERIFY(f.trigger("actonay"));

        QStringList questions = f.dialogs.texts(Kind::Ask);
        QVERIFY(!questions.isEmpty());
        QVERIFY(questions.takeFirst().endsWith(QStringLiteral("Kür Onaylansın Mı?")));
        QCOMPARE(questions, asked);
        QVERIFY(f.dialogs.allAnswersUsed());
        if (policy == QLatin1String("RED"))
            QCOMPARE(f.dialogs.texts(Kind::Inform), QStringList{kUnverifiedRefusal});
        QCOMPARE(f.rows("SELECT ONAY_DRM FROM t_hasta_kur_uygulama WHERE ID=701"), QStringList{approved ? "2" : "0"});
        QStringList logged;
        for (const QString& r : f.rows("SELECT OLAY, ACIKLAMA_2 FROM T_LOG ORDER BY LOG_NO"))
            logged << r.section('|', 0, 0);
        QCOMPARE(logged, log);
        if (!log.isEmpty())
            QCOMPARE(f.rows("SELECT ACIKLAMA_2 FROM T_LOG"), QStringList{reason});
        if (log == QStringList{kLabOverrideEvent})
            QVERIFY(f.rows("SELECT ACIKLAMA_1 FROM T_LOG").value(0).contains(QStringLiteral("Nötrofil 0,9")));
    }
};

QTEST_MAIN(TestCourseSafetyWiring)
#include "tst_course_safety_wiring.moc"
