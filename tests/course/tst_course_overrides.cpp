// The safety overrides of a course: each check an approval or a save went past is written with
// the course's number in the same transaction as the approval or save (none when the user says
// No, gives no reason, or the write fails), and the course order prints them under the
// verification line, the course's own only. An earlier course whose dose cannot be counted is
// named in the lifetime question instead of a total that leaves it out.
// The patient of the safety fixture has received 374 mg/m² of anthracyclines (limit 450).

#include "course_order.h"
#include "course_texts.h"
#include "course_window.h"
#include "course_writer.h"
#include "safety_checks.h"
#include "safety_fixture.h"
#include "safety_records.h"
#include "safety_rules.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTreeView>

using namespace zev;
using namespace zev::test;
using namespace zev::course;
using namespace zev::course::safety;
using Kind = ScriptedDialogs::Kind;

namespace {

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

const QString kLabValues = QStringLiteral("Nötrofil 0,9 (alt sınır 1,5 ×10⁹/L)");
const QString kUnverifiedValues = QStringLiteral("Kür ikinci bir doktor tarafından doğrulanmadı");
const QString kLifetimeValues = QStringLiteral("ANTRASİKLİN: alınan 374 + bu kür 120 = 494 mg/m² (ömür boyu sınır 450 mg/m²)");
const QString kCapKeptValues = QStringLiteral("VİNKRİSTİN 2,38 mg hesaplandı; en yüksek tek doz 2 mg; doz sınırın üstünde bırakıldı");

// The override rows as "course|event|values|reason|user|time".
const QString kOverrideRows = QStringLiteral(
    "SELECT HASTA_KUR_ID, OLAY, DEGERLER, SEBEP, KULLANICI, TARIH FROM t_kur_istisna ORDER BY Id");

struct WindowFixture : SafetyFixture {
    std::unique_ptr<TF_KurHazirlama> w;

    ~WindowFixture() { w.reset(); }

    bool start()
    {
        if (!prepare())
            return false;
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
    bool trigger(const char* name) const
    {
        auto* a = w->findChild<QAction*>(QString::fromLatin1(name));
        if (!a || !a->isEnabled())
            return false;
        a->trigger();
        return true;
    }
    // Course 3 shown, with the application `id` focused.
    bool focusApplication(qint64 id)
    {
        if (!select(3))
            return false;
        w->PageControl1->setCurrentWidget(w->pgDetail);
        const ApplicationRows rows = w->applicationRows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].id == id) {
                w->Tree_Uygulama->setCurrentIndex(w->Tree_Uygulama->model()->index(int(i), 1));
                return true;
            }
        }
        return false;
    }
    void editCourseThree(DrugRows drugs, ApplicationRows applications)
    {
        QVERIFY(select(3));
        w->qHasta_Tedavi.edit();
        w->setDrugRows(std::move(drugs));
        w->setApplicationRows(std::move(applications));
    }
    void queueInputs(const QStringList& reasons)
    {
        for (const QString& r : reasons)
            dialogs.answerInput(r == QLatin1String("-") ? std::nullopt : std::optional<QString>(r));
    }
};

// Course 3, 1. Kür on the day of the fixed clock, planned; `morePlanned` later applications.
QString seedApplications(double neutrophils, int morePlanned)
{
    QString sql = QStringLiteral("INSERT INTO t_hasta_lab (TC_NO,TARIH,NOTROFIL,PLT,HB,TOTALBILIRUBIN,KREATININ) VALUES "
                                 "('12312312312','2026-12-22',%1,150,11,0.5,0.8);"
                                 "INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI)"
                                 " VALUES (701,3,1,'1. Kür','2026-12-23','12312312312',0,'1899-12-30');")
                      .arg(neutrophils);
    for (int i = 0; i < morePlanned; ++i)
        sql += QStringLiteral("INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI)"
                              " VALUES (%1,3,1,'%2. Kür','%3','12312312312',0,'1899-12-30');")
                   .arg(702 + i)
                   .arg(i + 2)
                   .arg(QDate(2026, 12, 23).addDays(21 * (i + 1)).toString(Qt::ISODate));
    return sql;
}

// Everything the course order prints, page after page, each text on one line.
QStringList orderTexts(AppContext& ctx, qint64 courseId)
{
    forms::CourseOrder order = forms::buildCourseOrder(ctx, courseId);
    QStringList out;
    if (!order.report)
        return out;
    for (int p = 0; p < order.report->pageCount(); ++p)
        for (QString t : order.report->pageTexts(p))
            out << t.replace('\n', ' ').simplified();
    return out;
}

QStringList overrideLines(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts)
        if (t.startsWith(QStringLiteral("Onay istisnası:")))
            out << t;
    return out;
}

}  // namespace

class TestCourseOverrides : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { quietPlatformWarnings(); }

    // Approving an application: each check gone past with a reason is written with course 3's
    // number, in the order asked; a No or a missing reason anywhere approves nothing and writes
    // nothing, not even the overrides answered before it.
    void approvalWritesItsOverrides_data()
    {
        QTest::addColumn<double>("neutrophils");
        QTest::addColumn<QString>("policy");
        QTest::addColumn<int>("morePlanned");
        QTest::addColumn<QList<bool>>("answers");  // after the approval's own question
        QTest::addColumn<QStringList>("reasons");  // "-": the reason box cancelled
        QTest::addColumn<bool>("approved");
        QTest::addColumn<QStringList>("rows");     // event|values|reason
        QTest::newRow("laboratory gate") << 0.9 << "IZIN" << 0 << QList<bool>{true} << QStringList{"Hematoloji ile görüşüldü"}
                                         << true << QStringList{kLabOverrideEvent + "|" + kLabValues + "|Hematoloji ile görüşüldü"};
        QTest::newRow("unverified") << 2.4 << "SOR" << 0 << QList<bool>{true} << QStringList{"İkinci hekim izinde"} << true
                                    << QStringList{kUnverifiedOverrideEvent + "|" + kUnverifiedValues + "|İkinci hekim izinde"};
        QTest::newRow("lifetime") << 2.4 << "IZIN" << 2 << QList<bool>{true} << QStringList{"EF %60, kardiyoloji onayı var"} << true
                                  << QStringList{kLifetimeOverrideEvent
                                                 + "|ANTRASİKLİN: alınan 374 + bu kür 180 = 554 mg/m² (ömür boyu sınır 450 mg/m²)"
                                                 + "|EF %60, kardiyoloji onayı var"};
        QTest::newRow("unverified and laboratory")
            << 0.9 << "SOR" << 0 << QList<bool>{true, true} << QStringList{"Hasta'nın isteği", "G-CSF verildi"} << true
            << QStringList{kUnverifiedOverrideEvent + "|" + kUnverifiedValues + "|Hasta'nın isteği",
                           kLabOverrideEvent + "|" + kLabValues + "|G-CSF verildi"};
        QTest::newRow("unverified yes, laboratory no")
            << 0.9 << "SOR" << 0 << QList<bool>{true, false} << QStringList{"Hasta'nın isteği"} << false << QStringList{};
        QTest::newRow("laboratory yes, reason cancelled")
            << 0.9 << "IZIN" << 0 << QList<bool>{true} << QStringList{"-"} << false << QStringList{};
        QTest::newRow("laboratory no") << 0.9 << "IZIN" << 0 << QList<bool>{false} << QStringList{} << false << QStringList{};
        QTest::newRow("lifetime no, after the laboratory")
            << 0.9 << "IZIN" << 2 << QList<bool>{true, false} << QStringList{"G-CSF verildi"} << false << QStringList{};
        QTest::newRow("nothing gone past") << 2.4 << "IZIN" << 0 << QList<bool>{} << QStringList{} << true << QStringList{};
    }
    void approvalWritesItsOverrides()
    {
        QFETCH(double, neutrophils);
        QFETCH(QString, policy);
        QFETCH(int, morePlanned);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, reasons);
        QFETCH(bool, approved);
        QFETCH(QStringList, rows);
        WindowFixture f;
        QVERIFY(f.start());
        f.context->settings().setValue(kUnverifiedPolicySetting, policy);
        QCOMPARE(f.exec(seedApplications(neutrophils, morePlanned)), QString());
        QVERIFY(f.focusApplication(701));

        f.dialogs.answerAsk(true);  // "… Kür Onaylansın Mı?"
        for (bool a : answers)
            f.dialogs.answerAsk(a);
        f.queueInputs(reasons);
        QVERIFY(f.trigger("actonay"));
        QVERIFY(f.dialogs.allAnswersUsed());
        QVERIFY(f.errors.isEmpty());

        QCOMPARE(f.rows("SELECT ONAY_DRM FROM t_hasta_kur_uygulama WHERE ID=701"), QStringList{approved ? "2" : "0"});
        QStringList expected;
        for (const QString& r : rows)
            expected << "3|" + r + "|Ayşe.Yılmaz|2026-12-23 10:00:00";
        QCOMPARE(f.rows(kOverrideRows), expected);
        // The activity log has one row for each, with the course and the approval date.
        QStringList logged;
        for (const QString& r : rows)
            logged << r.section('|', 0, 0) + "|Kür 3" + (r.startsWith(kLabOverrideEvent) ? ", 23.12.2026: " : ": ")
                          + r.section('|', 1, 1) + "|" + r.section('|', 2);
        QCOMPARE(f.rows("SELECT OLAY, ACIKLAMA_1, ACIKLAMA_2 FROM T_LOG ORDER BY LOG_NO"), logged);
    }

    // The approval fails after the override is written, or before: everything is rolled back, the
    // box says so, and no override row or log row is left behind.
    void aFailedApprovalLeavesNoOverride_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("override row refused")
            << "CREATE TRIGGER t_fail BEFORE INSERT ON t_kur_istisna BEGIN SELECT RAISE(ABORT,'disk dolu'); END";
        QTest::newRow("application row refused")
            << "CREATE TRIGGER t_fail BEFORE UPDATE ON t_hasta_kur_uygulama BEGIN SELECT RAISE(ABORT,'disk dolu'); END";
        QTest::newRow("log row refused")
            << "CREATE TRIGGER t_fail BEFORE INSERT ON T_LOG BEGIN SELECT RAISE(ABORT,'disk dolu'); END";
    }
    void aFailedApprovalLeavesNoOverride()
    {
        QFETCH(QString, trigger);
        WindowFixture f;
        QVERIFY(f.start());
        f.context->settings().setValue(kUnverifiedPolicySetting, QStringLiteral("IZIN"));
        QCOMPARE(f.exec(seedApplications(0.9, 0)), QString());
        QCOMPARE(f.exec(trigger), QString());
        QVERIFY(f.focusApplication(701));
        f.dialogs.answerAsk(true);
        f.dialogs.answerAsk(true);
        f.dialogs.answerInput(QStringLiteral("Hematoloji ile görüşüldü"));
        QVERIFY(f.trigger("actonay"));

        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.errors.first().startsWith(QStringLiteral("Hata|")));
        QVERIFY(f.errors.first().contains(QStringLiteral("disk dolu")));
        QCOMPARE(f.rows("SELECT ONAY_DRM FROM t_hasta_kur_uygulama WHERE ID=701"), QStringList{"0"});
        QCOMPARE(f.rows("SELECT COUNT(*) FROM t_kur_istisna"), QStringList{"0"});
        QCOMPARE(f.rows("SELECT COUNT(*) FROM T_LOG"), QStringList{"0"});
        QCOMPARE(f.rows("SELECT KUR_ONAY_TARIHI FROM t_hasta_kur WHERE Id=3"), QStringList{"<null>"});
    }

    // Saving: a lifetime limit crossed and a dose kept above its cap are written with the course,
    // a cap written into the row is not an override; No or a missing reason saves nothing.
    void saveWritesItsOverrides_data()
    {
        QTest::addColumn<double>("vincristine");  // 0: no vincristine row
        QTest::addColumn<int>("applications");
        QTest::addColumn<QList<bool>>("answers");  // after the save's own question
        QTest::addColumn<QStringList>("reasons");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("lifetime") << 0.0 << 2 << QList<bool>{true} << QStringList{"EF %60"} << true
                                  << QStringList{kLifetimeOverrideEvent + "|" + kLifetimeValues + "|EF %60"};
        QTest::newRow("dose kept above its cap") << 2.38 << 1 << QList<bool>{false} << QStringList{"Protokol gereği"} << true
                                                 << QStringList{kDoseCapKeptEvent + "|" + kCapKeptValues + "|Protokol gereği"};
        QTest::newRow("cap kept and lifetime")
            << 2.38 << 2 << QList<bool>{false, true} << QStringList{"Protokol gereği", "EF %60"} << true
            << QStringList{kDoseCapKeptEvent + "|" + kCapKeptValues + "|Protokol gereği",
                           kLifetimeOverrideEvent + "|" + kLifetimeValues + "|EF %60"};
        QTest::newRow("cap written") << 2.38 << 1 << QList<bool>{true} << QStringList{} << true << QStringList{};
        QTest::newRow("cap kept, no reason") << 2.38 << 1 << QList<bool>{false} << QStringList{"-"} << false << QStringList{};
        QTest::newRow("cap kept, lifetime no")
            << 2.38 << 2 << QList<bool>{false, false} << QStringList{"Protokol gereği"} << false << QStringList{};
    }
    void saveWritesItsOverrides()
    {
        QFETCH(double, vincristine);
        QFETCH(int, applications);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, reasons);
        QFETCH(bool, saved);
        QFETCH(QStringList, rows);
        WindowFixture f;
        QVERIFY(f.start());
        DrugRows drugs{drug(kDoxorubicin, 60, 102), drug(kCyclophosphamide, 600, 1000)};
        if (vincristine > 0)
            drugs.push_back(drug(kVincristine, 1.4, vincristine, QStringLiteral("IV puşe")));
        f.editCourseThree(drugs, planned(applications));
        f.dialogs.answerAsk(true);  // the save's own question
        for (bool a : answers)
            f.dialogs.answerAsk(a);
        f.queueInputs(reasons);
        QVERIFY(f.trigger("actSave"));
        QVERIFY(f.dialogs.allAnswersUsed());
        QVERIFY(f.errors.isEmpty());

        QCOMPARE(f.rows("SELECT COUNT(*) FROM t_hasta_kur_uygulama WHERE HASTA_KUR_ID=3"),
                 QStringList{QString::number(saved ? applications : 0)});
        QCOMPARE(f.w->isEditingCourse(), !saved);
        QStringList expected;
        for (const QString& r : rows)
            expected << "3|" + r + "|Ayşe.Yılmaz|2026-12-23 10:00:00";
        QCOMPARE(f.rows(kOverrideRows), expected);
        QStringList logged;
        for (const QString& r : rows)
            logged << r.section('|', 0, 0) + "|Kür 3: " + r.section('|', 1);
        QStringList log = f.rows("SELECT OLAY, ACIKLAMA_1, ACIKLAMA_2 FROM T_LOG ORDER BY LOG_NO");
        log.removeIf([](const QString& r) { return r.startsWith(kDoseCapEvent + "|"); });
        QCOMPARE(log, logged);
    }

    // The save fails while writing the application rows: no override is left; the course stays
    // in its editing state, and the next save asks again and writes it once.
    void aFailedSaveLeavesNoOverride()
    {
        WindowFixture f;
        QVERIFY(f.start());
        QCOMPARE(f.exec("CREATE TRIGGER t_fail BEFORE INSERT ON t_hasta_kur_uygulama BEGIN SELECT RAISE(ABORT,'disk dolu'); END"),
                 QString());
        f.editCourseThree({drug(kDoxorubicin, 60, 102), drug(kCyclophosphamide, 600, 1000)}, planned(2));
        f.dialogs.answerAsk(true);
        f.dialogs.answerAsk(true);
        f.dialogs.answerInput(QStringLiteral("EF %60"));
        QVERIFY(f.trigger("actSave"));
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.errors.first().contains(QStringLiteral("disk dolu")));
        QVERIFY(f.w->isEditingCourse());
        QCOMPARE(f.rows("SELECT COUNT(*) FROM t_kur_istisna"), QStringList{"0"});
        QCOMPARE(f.rows("SELECT COUNT(*) FROM T_LOG"), QStringList{"0"});

        QCOMPARE(f.exec("DROP TRIGGER t_fail"), QString());
        f.dialogs.clear();
        f.dialogs.answerAsk(true);
        f.dialogs.answerAsk(true);
        f.dialogs.answerInput(QStringLiteral("EF %60"));
        QVERIFY(f.trigger("actSave"));
        QVERIFY(!f.w->isEditingCourse());
        QCOMPARE(f.rows(kOverrideRows),
                 QStringList{"3|" + kLifetimeOverrideEvent + "|" + kLifetimeValues + "|EF %60|Ayşe.Yılmaz|2026-12-23 10:00:00"});
    }

    // A course saved for the first time gets its number in the save; its overrides carry it.
    void aNewCourseCarriesItsNewNumber()
    {
        SafetyFixture f;
        QVERIFY(f.prepare());
        Dataset course(f.connection, QStringLiteral("qHasta_Tedavi"));
        course.setSql(QStringLiteral("SELECT * FROM t_hasta_kur WHERE Id=0"));
        course.open();
        course.append();
        course.setField(QStringLiteral("TC_No"), kPatient);
        course.setField(QStringLiteral("Kur_Id"), 1);
        course.setField(QStringLiteral("Vya"), 1.7);
        const Overrides overrides{{kLifetimeOverrideEvent, kLifetimeValues, QStringLiteral("EF %60"), {}}};
        CourseWriter writer(f.connection);
        QVERIFY(writer.save(course, {drug(kDoxorubicin, 60, 102)}, planned(2), false,
                            [&](const QVariant& id) { writeOverrides(*f.context, id.toLongLong(), overrides); }));
        QVERIFY(f.errors.isEmpty());
        const QString id = f.rows("SELECT MAX(Id) FROM t_hasta_kur").value(0);
        QVERIFY(id.toInt() > 3);
        QCOMPARE(f.rows("SELECT HASTA_KUR_ID FROM t_kur_istisna"), QStringList{id});
        QCOMPARE(f.rows("SELECT ACIKLAMA_1 FROM T_LOG"), QStringList{"Kür " + id + ": " + kLifetimeValues});
    }

    // The course order prints one line per override of its course, oldest first, under the
    // verification line; another course's overrides are not on it, and a course without any has
    // no such line. A reason holding brackets is printed as typed.
    void theOrderPrintsTheCourseOverrides()
    {
        SafetyFixture f;
        QVERIFY(f.prepare());
        // The joins of the order: a diagnosis, a plan and a protocol the delivered catalogue has.
        QCOMPARE(f.exec("UPDATE t_hasta_kur SET TANI_ICD=(SELECT MIN(ID) FROM t_tani_icd), Plan_Id=(SELECT MIN(ID) FROM t_plan),"
                        " Kur_Id=(SELECT MIN(PROTOKOL_ID) FROM t_kur)"),
                 QString());
        auto write = [&](qint64 course, const Overrides& o) {
            Transaction tx(f.connection);
            writeOverrides(*f.context, course, o);
            tx.commit();
        };
        write(3, {{kLabOverrideEvent, kLabValues, QStringLiteral("G-CSF verildi [kontrol 24.12]"), QDate(2026, 12, 23)}});
        f.clock.advanceSeconds(25 * 60);
        write(3, {{kLifetimeOverrideEvent, kLifetimeValues, QStringLiteral("EF %60, kardiyoloji onayı var"), {}}});
        write(1, {{kUnverifiedOverrideEvent, kUnverifiedValues, QStringLiteral("Başka kürün sebebi"), {}}});
        QVERIFY(f.errors.isEmpty());

        const QStringList texts = orderTexts(*f.context, 3);
        QCOMPARE(overrideLines(texts),
                 (QStringList{"Onay istisnası: Laboratuvar Eşiği Aşıldı — Nötrofil 0,9 (alt sınır 1,5 ×10⁹/L) — Sebep: G-CSF "
                              "verildi [kontrol 24.12] (Ayşe.Yılmaz, 23.12.2026 10:00)",
                              "Onay istisnası: Ömür Boyu Doz Aşıldı — " + kLifetimeValues
                                  + " — Sebep: EF %60, kardiyoloji onayı var (Ayşe.Yılmaz, 23.12.2026 10:25)"}));
        const qsizetype verification = texts.indexOf(QStringLiteral("Bu kür ikinci bir hekim tarafından doğrulanmamıştır."));
        QVERIFY(verification >= 0);
        QCOMPARE(texts.value(verification + 1), overrideLines(texts).value(0));

        QCOMPARE(overrideLines(orderTexts(*f.context, 1)),
                 QStringList{"Onay istisnası: Doğrulanmamış Kür Onaylandı — " + kUnverifiedValues
                             + " — Sebep: Başka kürün sebebi (Ayşe.Yılmaz, 23.12.2026 10:25)"});
        QCOMPARE(overrideLines(orderTexts(*f.context, 2)), QStringList());
    }

    // The lifetime question when an earlier course's dose cannot be counted (no body surface area)
    // names that course and gives the counted figures as a lower bound, never as the total; the
    // drug table's figure says so too. A course with its area is counted as usual.
    void anUncountedCourseIsNamed_data()
    {
        QTest::addColumn<QString>("vya");  // of the earlier course 4: doxorubicin 100 mg, approved
        QTest::addColumn<bool>("currentBsa");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("column");
        const QString tail = QStringLiteral("\nYine de devam edilsin mi?");
        const QString unknown = QStringLiteral("ANTRASİKLİN: toplam doz hesaplanamadı (ömür boyu sınır 450 mg/m²)\n");
        QTest::newRow("no area") << "NULL" << true
                                 << unknown + "  sayılamadı: DOKSORUBİSİN, Kayıt No 4 (01.09.2026): vücut yüzey alanı yok\n"
                                        "  sayılabilen: alınan 374 + bu kür 60 = en az 434 mg/m²" + tail
                                 << "Kümülatif en az 374 + 60 / 450 mg/m² (sayılamayan doz var)";
        QTest::newRow("area 0") << "0" << true
                                << unknown + "  sayılamadı: DOKSORUBİSİN, Kayıt No 4 (01.09.2026): vücut yüzey alanı yok\n"
                                       "  sayılabilen: alınan 374 + bu kür 60 = en az 434 mg/m²" + tail
                                << "Kümülatif en az 374 + 60 / 450 mg/m² (sayılamayan doz var)";
        QTest::newRow("this course without area")
            << "2.0" << false
            << unknown + "  sayılamadı: DOKSORUBİSİN, bu kür: vücut yüzey alanı yok\n"
                         "  sayılabilen: alınan 424 + bu kür 0 = en az 424 mg/m²" + tail
            << "Kümülatif en az 424 + 0 / 450 mg/m² (sayılamayan doz var)";
        QTest::newRow("area 2,0: counted")
            << "2.0" << true << "ANTRASİKLİN: alınan 424 + bu kür 60 = 484 mg/m² (ömür boyu sınır 450 mg/m²)" + tail
            << "Kümülatif 424 + 60 / 450 mg/m²";
    }
    void anUncountedCourseIsNamed()
    {
        QFETCH(QString, vya);
        QFETCH(bool, currentBsa);
        QFETCH(QString, question);
        QFETCH(QString, column);
        SafetyFixture f;
        QVERIFY(f.prepare());
        QCOMPARE(f.exec(QStringLiteral("INSERT INTO t_hasta_kur (Id,TC_No,Isim,Kur_Id,Boy,Kilo,Yas,Vya,Cinsiyet,Doktor_Id,KUR_TARIHI) "
                                       "VALUES (4,'12312312312','Ayşe O''Brien',1,170,70,52,%1,'K',7,'2026-09-01');"
                                       "INSERT INTO t_hasta_kur_detay VALUES (4,9001,50,100,'mg/m²','mg','IV',4,'1. gün',"
                                       "NULL,NULL,NULL,NULL,NULL,NULL,NULL,1);"
                                       "INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI)"
                                       " VALUES (4,1,'1. Kür','2026-09-01','12312312312',2,'2026-09-01')")
                            .arg(vya)),
                 QString());
        CourseInWindow c;
        c.courseId = 3;
        c.tcNo = kPatient;
        if (currentBsa)
            c.bsa = 1.7;
        c.drugs = {drug(kDoxorubicin, 60, 102)};
        ApplicationTableRow a;
        a.label = QStringLiteral("1. Kür");
        c.applications = {a};

        QCOMPARE(LifetimeTexts(*f.context, c), QStringList{column});
        f.dialogs.answerAsk(true);
        f.dialogs.answerInput(QStringLiteral("Kardiyoloji onayı var"));
        Overrides overrides;
        QVERIFY(ConfirmLifetimeDoses(*f.context, c, overrides));
        QCOMPARE(f.dialogs.texts(Kind::Ask), QStringList{question});
        QCOMPARE(f.dialogs.entries(Kind::Ask).value(0).preselected, Dialogs::Preselect::No);
        // The override keeps the question's lines, on one line.
        QCOMPARE(overrides.size(), size_t(1));
        QString values = question;
        values.chop(tail().size());
        QStringList lines = values.split('\n');
        for (QString& l : lines)
            l = l.trimmed();
        QCOMPARE(overrides.front().values, lines.join(QStringLiteral("; ")));
    }

private:
    static QString tail() { return QStringLiteral("\nYine de devam edilsin mi?"); }
};

QTEST_MAIN(TestCourseOverrides)
#include "tst_course_overrides.moc"
