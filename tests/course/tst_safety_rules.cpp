// The clinical safety checks without a window: the laboratory gate, the lifetime dose, the single
// dose cap and the verification rules, with Turkish regional settings.

#include "safety_rules.h"
#include "turkish_locale.h"

#include <QTest>

using namespace zev::course::safety;

namespace {

constexpr double kNone = -1;

// The thresholds of the tests, as the delivered table has them.
std::vector<LabThreshold> thresholds()
{
    return {
        {"", "NOTROFIL", "Nötrofil", 1.5, {}, "×10⁹/L"},
        {"", "PLT", "Trombosit", 100, {}, "×10⁹/L"},
        {"", "HB", "Hemoglobin", 8, {}, "g/dL"},
        {"SİSPLATİN", kClearance, "Kreatinin klirensi", 60, {}, "mL/dk"},
        {"PEMETREKSED", kClearance, "Kreatinin klirensi", 45, {}, "mL/dk"},
        {"DOSETAKSEL", "TOTALBILIRUBIN", "Total bilirubin", {}, 1, kTimesUpperNormal},
        {"DOKSORUBİSİN", "TOTALBILIRUBIN", "Total bilirubin", {}, 1.2, "mg/dL"},
    };
}

const QDate kApplication(2026, 12, 23);
const QHash<QString, double> kUpperNormals{{"TOTALBILIRUBIN", 1.2}};
// A man of 60 years and 72 kg: clearance = 80 / creatinine.
const ClearanceInputs kMan{72, 60, "E"};

// A record in range for every general threshold, taken the day before.
LabRecord goodRecord()
{
    return {kApplication.addDays(-1), {{"NOTROFIL", 3.2}, {"PLT", 210}, {"HB", 12.1}, {"KREATININ", 0.9}, {"TOTALBILIRUBIN", 0.6}}};
}

QStringList findingTexts(const LabGate& g, int days = 3)
{
    QStringList out;
    for (const LabFinding& f : g.findings)
        out << f.text(days);
    return out;
}

}  // namespace

class TstSafetyRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { zev::test::useTurkishLocale(); }

    // Each general threshold at, below and above its bound, and values typed on another scale.
    void generalThresholds_data()
    {
        QTest::addColumn<QString>("measure");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");  // the one line of the question, empty when it passes
        QTest::newRow("neutrophils at 1,5") << "NOTROFIL" << 1.5 << "";
        QTest::newRow("neutrophils below") << "NOTROFIL" << 0.9 << "Nötrofil 0,9 (alt sınır 1,5 ×10⁹/L)";
        QTest::newRow("neutrophils above") << "NOTROFIL" << 1.51 << "";
        QTest::newRow("neutrophils per mm³") << "NOTROFIL" << 1500.0 << "Nötrofil 1500: okunamadı (beklenen birim ×10⁹/L)";
        QTest::newRow("platelets at 100") << "PLT" << 100.0 << "";
        QTest::newRow("platelets below") << "PLT" << 99.0 << "Trombosit 99 (alt sınır 100 ×10⁹/L)";
        QTest::newRow("platelets above") << "PLT" << 101.0 << "";
        QTest::newRow("platelets per mm³") << "PLT" << 150000.0 << "Trombosit 150000: okunamadı (beklenen birim ×10⁹/L)";
        QTest::newRow("haemoglobin at 8") << "HB" << 8.0 << "";
        QTest::newRow("haemoglobin below") << "HB" << 7.95 << "Hemoglobin 7,95 (alt sınır 8 g/dL)";
        QTest::newRow("haemoglobin above") << "HB" << 8.1 << "";
        QTest::newRow("haemoglobin in g/L") << "HB" << 80.0 << "Hemoglobin 80: okunamadı (beklenen birim g/dL)";
        QTest::newRow("negative neutrophils") << "NOTROFIL" << -1.0 << "Nötrofil -1: okunamadı (beklenen birim ×10⁹/L)";
    }
    void generalThresholds()
    {
        QFETCH(QString, measure);
        QFETCH(double, value);
        QFETCH(QString, expected);
        LabRecord r = goodRecord();
        r.values[measure] = value;
        const LabGate g = checkLaboratory({r}, kApplication, 3, thresholds(), {"KARBOPLATİN"}, kMan, kUpperNormals);
        QCOMPARE(findingTexts(g), expected.isEmpty() ? QStringList() : QStringList{expected});
        QCOMPARE(g.passes(), expected.isEmpty());
    }

    // The window of days before the application date, and values that are not there.
    void missingAndStale_data()
    {
        QTest::addColumn<int>("daysBefore");  // the record's date before the application; -1 after it
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("dropPlatelets");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("on the day") << 0 << 3 << false << QStringList{};
        QTest::newRow("3 days before, window 3") << 3 << 3 << false << QStringList{};
        QTest::newRow("4 days before, window 3")
            << 4 << 3 << false
            << QStringList{"Nötrofil: son sonuç 3 günden eski (19.12.2026)", "Trombosit: son sonuç 3 günden eski (19.12.2026)",
                           "Hemoglobin: son sonuç 3 günden eski (19.12.2026)"};
        QTest::newRow("4 days before, window 5") << 4 << 5 << false << QStringList{};
        QTest::newRow("window 0, the day before")
            << 1 << 0 << false
            << QStringList{"Nötrofil: son sonuç 0 günden eski (22.12.2026)", "Trombosit: son sonuç 0 günden eski (22.12.2026)",
                           "Hemoglobin: son sonuç 0 günden eski (22.12.2026)"};
        QTest::newRow("after the application: not used")
            << -1 << 3 << false << QStringList{"Nötrofil: sonuç yok", "Trombosit: sonuç yok", "Hemoglobin: sonuç yok"};
        QTest::newRow("platelets not measured") << 1 << 3 << true << QStringList{"Trombosit: sonuç yok"};
    }
    void missingAndStale()
    {
        QFETCH(int, daysBefore);
        QFETCH(int, window);
        QFETCH(bool, dropPlatelets);
        QFETCH(QStringList, expected);
        LabRecord r = goodRecord();
        r.date = kApplication.addDays(-daysBefore);
        if (dropPlatelets)
            r.values.remove("PLT");
        const LabGate g = checkLaboratory({r}, kApplication, window, thresholds(), {}, kMan, kUpperNormals);
        QCOMPARE(findingTexts(g, window), expected);
    }

    void theLatestValueInTheWindowCounts()
    {
        // A low count last week and a good one yesterday: yesterday's holds; and the other way round.
        LabRecord old = goodRecord();
        old.date = kApplication.addDays(-2);
        old.values["NOTROFIL"] = 0.8;
        const LabRecord fresh = goodRecord();
        QVERIFY(checkLaboratory({old, fresh}, kApplication, 3, thresholds(), {}, kMan, kUpperNormals).passes());
        LabRecord low = goodRecord();
        low.values["NOTROFIL"] = 0.8;
        LabRecord earlierGood = goodRecord();
        earlierGood.date = kApplication.addDays(-3);
        QCOMPARE(findingTexts(checkLaboratory({earlierGood, low}, kApplication, 3, thresholds(), {}, kMan, kUpperNormals)),
                 QStringList{"Nötrofil 0,8 (alt sınır 1,5 ×10⁹/L)"});
        // A blood count and a chemistry panel on separate records are read together.
        LabRecord counts{kApplication, {{"NOTROFIL", 2.0}, {"PLT", 150}, {"HB", 11}}};
        LabRecord chemistry{kApplication.addDays(-1), {{"KREATININ", 1.0}}};
        QVERIFY(checkLaboratory({counts, chemistry}, kApplication, 3, thresholds(), {"SİSPLATİN"}, kMan, kUpperNormals).passes());
    }

    // Creatinine clearance by Cockcroft–Gault from the record's creatinine, only for the drugs
    // that have a clearance threshold.
    void drugSpecificClearance_data()
    {
        QTest::addColumn<QString>("drug");
        QTest::addColumn<double>("creatinine");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("expected");
        // (140 − 60) × 72 / (72 × creatinine) = 80 / creatinine; × 0,85 for women.
        QTest::newRow("cisplatin, clearance 80") << "SİSPLATİN" << 1.0 << "E" << "";
        QTest::newRow("cisplatin, clearance 60") << "SİSPLATİN" << 80.0 / 60 << "E" << "";
        QTest::newRow("cisplatin, clearance 59") << "SİSPLATİN" << 80.0 / 59 << "E" << "Kreatinin klirensi 59 (alt sınır 60 mL/dk)";
        QTest::newRow("cisplatin, woman 68") << "SİSPLATİN" << 1.0 << "K" << "";
        QTest::newRow("cisplatin, woman 57") << "SİSPLATİN" << 1.2 << "K" << "Kreatinin klirensi 57 (alt sınır 60 mL/dk)";
        QTest::newRow("pemetrexed, clearance 50") << "PEMETREKSED" << 1.6 << "E" << "";
        QTest::newRow("pemetrexed, clearance 45") << "PEMETREKSED" << 80.0 / 45 << "E" << "";
        QTest::newRow("pemetrexed, clearance 44") << "PEMETREKSED" << 80.0 / 44 << "E" << "Kreatinin klirensi 44 (alt sınır 45 mL/dk)";
        QTest::newRow("carboplatin has none") << "KARBOPLATİN" << 4.0 << "E" << "";
        QTest::newRow("cisplatin, no sex") << "SİSPLATİN" << 1.0 << "" << "Kreatinin klirensi: hesaplanamadı (kilo, yaş ve cinsiyet gerekli)";
        QTest::newRow("cisplatin, creatinine in µmol/L") << "SİSPLATİN" << 88.0 << "E"
                                                          << "Kreatinin 88: okunamadı (beklenen birim mg/dL)";
    }
    void drugSpecificClearance()
    {
        QFETCH(QString, drug);
        QFETCH(double, creatinine);
        QFETCH(QString, sex);
        QFETCH(QString, expected);
        LabRecord r = goodRecord();
        r.values["KREATININ"] = creatinine;
        ClearanceInputs who = kMan;
        who.sex = sex;
        const LabGate g = checkLaboratory({r}, kApplication, 3, thresholds(), {drug, "DEKSAMETAZON"}, who, kUpperNormals);
        QCOMPARE(findingTexts(g), expected.isEmpty() ? QStringList() : QStringList{expected});
    }

    // Bilirubin bounds: absolute (mg/dL) or as a multiple of the hospital's upper normal value.
    void bilirubin_data()
    {
        QTest::addColumn<QString>("drug");
        QTest::addColumn<double>("bilirubin");
        QTest::addColumn<double>("upperNormal");  // kNone: the hospital row has none
        QTest::addColumn<QString>("expected");
        QTest::newRow("docetaxel at the upper normal") << "DOSETAKSEL" << 1.2 << 1.2 << "";
        QTest::newRow("docetaxel above it") << "DOSETAKSEL" << 1.3 << 1.2 << "Total bilirubin 1,3 (üst sınır 1,2 = 1 × NÜS)";
        QTest::newRow("docetaxel, no upper normal") << "DOSETAKSEL" << 0.5 << kNone
                                                    << "Total bilirubin 0,5: hastane tanımında normal üst sınırı yok";
        QTest::newRow("doxorubicin at 1,2") << "DOKSORUBİSİN" << 1.2 << kNone << "";
        QTest::newRow("doxorubicin above") << "DOKSORUBİSİN" << 1.21 << kNone << "Total bilirubin 1,21 (üst sınır 1,2 mg/dL)";
        QTest::newRow("doxorubicin below") << "DOKSORUBİSİN" << 1.1 << kNone << "";
        QTest::newRow("lower-case drug name") << "Doksorubisin" << 2.0 << kNone << "Total bilirubin 2 (üst sınır 1,2 mg/dL)";
    }
    void bilirubin()
    {
        QFETCH(QString, drug);
        QFETCH(double, bilirubin);
        QFETCH(double, upperNormal);
        QFETCH(QString, expected);
        LabRecord r = goodRecord();
        r.values["TOTALBILIRUBIN"] = bilirubin;
        QHash<QString, double> normals;
        if (upperNormal != kNone)
            normals["TOTALBILIRUBIN"] = upperNormal;
        const LabGate g = checkLaboratory({r}, kApplication, 3, thresholds(), {drug}, kMan, normals);
        QCOMPARE(findingTexts(g), expected.isEmpty() ? QStringList() : QStringList{expected});
    }

    void theQuestionListsEveryFindingInOrder()
    {
        LabRecord r = goodRecord();
        r.values["NOTROFIL"] = 0.9;
        r.values["PLT"] = 80;
        const LabGate g = checkLaboratory({r}, kApplication, 3, thresholds(), {}, kMan, kUpperNormals);
        QCOMPARE(labGateQuestion(g, 3), QStringLiteral("Nötrofil 0,9 (alt sınır 1,5 ×10⁹/L)\nTrombosit 80 (alt sınır 100 ×10⁹/L)\n"
                                                       "Yine de onaylansın mı?"));
        QCOMPARE(findingTexts(checkLaboratory({}, kApplication, 3, thresholds(), {}, kMan, kUpperNormals)),
                 (QStringList{"Nötrofil: sonuç yok", "Trombosit: sonuç yok", "Hemoglobin: sonuç yok"}));
    }

    void labWindowSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("days");
        QTest::newRow("unset") << "" << 3;
        QTest::newRow("5") << "5" << 5;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("30") << "30" << 30;
        QTest::newRow("31") << "31" << 3;
        QTest::newRow("negative") << "-2" << 3;
        QTest::newRow("text") << "üç" << 3;
    }
    void labWindowSetting()
    {
        QFETCH(QString, setting);
        QFETCH(int, days);
        QCOMPARE(labWindowDays(setting), days);
    }

    void administrationsAtAVisit_data()
    {
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("count");
        QTest::newRow("day 1 at the first visit") << QStringList{"1. gün"} << "1. Kür" << 1;
        QTest::newRow("day 1 row at the day 8 visit") << QStringList{"1. gün"} << "1. Kür 8. gün" << 0;
        QTest::newRow("days 1 and 8 at day 8") << QStringList{"1, 8. gün"} << "2. Kür 8. gün" << 1;
        QTest::newRow("days 1-3 at day 1") << QStringList{"1-3. gün"} << "1. Kür" << 3;
        QTest::newRow("days 2-5 at day 1") << QStringList{"2-5. gün"} << "1. Kür" << 0;
        QTest::newRow("days 2-5 at day 2") << QStringList{"2-5. gün"} << "3. Kür 2. gün" << 4;
        QTest::newRow("two cells") << QStringList{"1. gün", "8. gün"} << "1. Kür 8. gün" << 1;
        QTest::newRow("no day named: every visit") << QStringList{"haftada bir"} << "1. Kür 8. gün" << 1;
        QTest::newRow("empty cells: every visit") << QStringList{} << "4. Kür" << 1;
    }
    void administrationsAtAVisit()
    {
        QFETCH(QStringList, days);
        QFETCH(QString, label);
        QFETCH(int, count);
        GivenDrug d{"DOKSORUBİSİN", 100, "mg", {}};
        for (int i = 0; i < days.size(); ++i)
            d.days[size_t(i)] = days[i];
        QCOMPARE(administrationsAtVisit(d, label), count);
    }

    // Two earlier courses with different body surface areas, one of them epirubicin counted as
    // doxorubicin equivalents, and the course being prepared.
    void cumulativeAnthracycline()
    {
        const std::vector<LifetimeLimit> limits{{"DOKSORUBİSİN", "ANTRASİKLİN", 1, 450, "mg/m²"},
                                                {"EPİRUBİSİN", "ANTRASİKLİN", 0.67, 450, "mg/m²"},
                                                {"BLEOMİSİN", "BLEOMİSİN", 1, 400, "ünite"}};
        auto applications = [](std::initializer_list<int> statuses) {
            std::vector<GivenApplication> out;
            int n = 1;
            for (int s : statuses)
                out.push_back({QStringLiteral("%1. Kür").arg(n++), s});
            return out;
        };
        // Course 1: BSA 2,0, doxorubicin 120 mg (60 mg/m²) × 4 approved, 1 cancelled: 240 mg/m².
        CourseDoses first{1, 2.0, {{"DOKSORUBİSİN", 120, "mg", {"1. gün"}}}, applications({2, 2, 2, 2, 3})};
        // Course 2: BSA 1,5, epirubicin 150 mg (100 mg/m²) × 2 approved, 1 planned that was never given:
        // 200 mg/m² × 0,67 = 134 mg/m² doxorubicin equivalent.
        CourseDoses second{2, 1.5, {{"EPİRUBİSİN", 150, "mg", {"1. gün"}}}, applications({2, 2, 0})};
        // This course: BSA 1,8, doxorubicin 90 mg (50 mg/m²), one approved, two planned.
        CourseDoses current{3, 1.8, {{"DOKSORUBİSİN", 90, "mg", {"1. gün"}}, {"SİKLOFOSFAMİD", 1080, "mg", {"1. gün"}}},
                            applications({2, 0, 1})};
        const auto figures = lifetimeDoses(limits, {first, second, current}, current);
        QCOMPARE(figures.size(), size_t(1));
        const LifetimeFigure& f = figures.front();
        QCOMPARE(f.group, QStringLiteral("ANTRASİKLİN"));
        QCOMPARE(f.received, 240 + 134 + 50.0);
        QCOMPARE(f.planned, 100.0);
        QVERIFY(f.crosses());
        QCOMPARE(lifetimeText(f), QStringLiteral("Kümülatif 424 + 100 / 450 mg/m²"));
        QCOMPARE(lifetimeQuestion(figures), QStringLiteral("ANTRASİKLİN: alınan 424 + bu kür 100 = 524 mg/m² (ömür boyu sınır 450 mg/m²)\n"
                                                           "Yine de devam edilsin mi?"));

        // One planned application fewer still crosses; cancelling the other one stays under the limit.
        current.applications.pop_back();
        const auto under = lifetimeDoses(limits, {first, second}, current);
        QCOMPARE(under.front().received + under.front().planned, 474.0);
        current.applications.back().status = 3;
        const auto cancelled = lifetimeDoses(limits, {first, second}, current);
        QCOMPARE(cancelled.front().planned, 0.0);
        QVERIFY(!cancelled.front().crosses());
        QCOMPARE(lifetimeQuestion(cancelled), QString());
    }

    void uncountableDosesAreNamed()
    {
        const std::vector<LifetimeLimit> limits{{"DOKSORUBİSİN", "ANTRASİKLİN", 1, 450, "mg/m²"}};
        // An earlier course without BSA: its dose cannot be turned into mg/m².
        CourseDoses earlier{7, {}, {{"DOKSORUBİSİN", 100, "mg", {"1. gün"}}}, {{"1. Kür", 2}}, QDate(2026, 1, 5)};
        CourseDoses current{8, 1.7, {{"DOKSORUBİSİN", 85, "mg", {"1. gün"}}}, {{"1. Kür", 0}}};
        const auto f = lifetimeDoses(limits, {earlier}, current);
        QCOMPARE(f.front().uncounted, QStringList{"DOKSORUBİSİN, Kayıt No 7 (05.01.2026): vücut yüzey alanı yok"});
        QVERIFY(f.front().crosses());
        QVERIFY(lifetimeQuestion(f).contains("sayılamadı: DOKSORUBİSİN, Kayıt No 7 (05.01.2026): vücut yüzey alanı yok"));
        // A course that only plans applications of an earlier course gives nothing received.
        CourseDoses plannedOnly{9, 1.7, {{"DOKSORUBİSİN", 85, "mg", {"1. gün"}}}, {{"1. Kür", 1}}};
        const auto g = lifetimeDoses(limits, {plannedOnly}, current);
        QCOMPARE(g.front().received, 0.0);
        QVERIFY(g.front().uncounted.isEmpty());
    }

    void bleomycinIsCountedInUnits()
    {
        const std::vector<LifetimeLimit> limits{{"BLEOMİSİN", "BLEOMİSİN", 1, 400, "ünite"}};
        // BEP: 30 units on days 1, 8 and 15 of each cycle; the body surface area does not matter.
        auto cycle = [](int n, int status) {
            return std::vector<GivenApplication>{{QStringLiteral("%1. Kür").arg(n), status},
                                                 {QStringLiteral("%1. Kür 8. gün").arg(n), status},
                                                 {QStringLiteral("%1. Kür 15. gün").arg(n), status}};
        };
        CourseDoses current{5, {}, {{"BLEOMİSİN", 30, "mg", {"1, 8, 15. gün"}}}, {}};
        for (int n = 1; n <= 4; ++n)
            for (const auto& a : cycle(n, n <= 3 ? 2 : 0))
                current.applications.push_back(a);
        const auto f = lifetimeDoses(limits, {}, current);
        QCOMPARE(f.front().received, 270.0);
        QCOMPARE(f.front().planned, 90.0);
        QVERIFY(!f.front().crosses());
        // A fifth cycle crosses 400.
        for (const auto& a : cycle(5, 0))
            current.applications.push_back(a);
        QVERIFY(lifetimeDoses(limits, {}, current).front().crosses());
    }

    void singleDoseCap_data()
    {
        QTest::addColumn<QString>("drug");
        QTest::addColumn<double>("dose");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("above");
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("vincristine 2 mg") << "VİNKRİSTİN" << 2.0 << "mg" << false << false;
        QTest::newRow("vincristine 2,66 mg") << "VİNKRİSTİN" << 2.66 << "mg" << true << false;
        QTest::newRow("vincristine 1,9 mg") << "VİNKRİSTİN" << 1.9 << "mg" << false << false;
        QTest::newRow("vincristine 2100 mcg") << "VİNKRİSTİN" << 2100.0 << "mcg" << true << false;
        QTest::newRow("vincristine in ml") << "VİNKRİSTİN" << 2.5 << "ml" << false << true;
        QTest::newRow("no cap for cisplatin") << "SİSPLATİN" << 500.0 << "mg" << false << false;
    }
    void singleDoseCap()
    {
        QFETCH(QString, drug);
        QFETCH(double, dose);
        QFETCH(QString, unit);
        QFETCH(bool, above);
        QFETCH(bool, unreadable);
        const std::vector<SingleDoseCap> caps{{"VİNKRİSTİN", 2, "mg"}};
        const CapFinding f = checkSingleDose(caps, drug, dose, unit);
        QCOMPARE(f.above, above);
        QCOMPARE(f.unreadableUnit, unreadable);
    }

    void capTexts()
    {
        const CapFinding f = checkSingleDose({{"VİNKRİSTİN", 2, "mg"}}, "VİNKRİSTİN", 2.66, "mg");
        QCOMPARE(capQuestion("VİNKRİSTİN", 2.66, "mg", f),
                 QStringLiteral("VİNKRİSTİN 2,66 mg hesaplandı; en yüksek tek doz 2 mg. Doz 2 mg olarak yazılsın mı?"));
        QCOMPARE(capNote(2.66, "mg", f), QStringLiteral("Hesaplanan 2,66 mg, tek doz sınırı 2 mg uygulandı"));
        QCOMPARE(f.cap, 2.0);
    }

    void verifier_data()
    {
        QTest::addColumn<qint64>("verifier");  // 0: the name matches no doctor
        QTest::addColumn<qint64>("preparer");
        QTest::addColumn<qint64>("user");
        QTest::addColumn<bool>("password");
        QTest::addColumn<bool>("defaultPassword");
        QTest::addColumn<int>("refusal");
        QTest::newRow("another doctor") << qint64(2) << qint64(1) << qint64(1) << true << false << int(VerificationRefusal::None);
        QTest::newRow("the verifier signed in") << qint64(2) << qint64(1) << qint64(2) << true << false << int(VerificationRefusal::None);
        QTest::newRow("same doctor") << qint64(1) << qint64(1) << qint64(2) << true << false << int(VerificationRefusal::SameDoctor);
        QTest::newRow("no course doctor, the user") << qint64(2) << qint64(0) << qint64(2) << true << false << int(VerificationRefusal::SameDoctor);
        QTest::newRow("wrong password") << qint64(2) << qint64(1) << qint64(1) << false << false << int(VerificationRefusal::WrongPassword);
        QTest::newRow("default password") << qint64(2) << qint64(1) << qint64(1) << true << true << int(VerificationRefusal::DefaultPassword);
        QTest::newRow("unknown name") << qint64(0) << qint64(1) << qint64(1) << true << false << int(VerificationRefusal::NoDoctor);
    }
    void verifier()
    {
        QFETCH(qint64, verifier);
        QFETCH(qint64, preparer);
        QFETCH(qint64, user);
        QFETCH(bool, password);
        QFETCH(bool, defaultPassword);
        QFETCH(int, refusal);
        VerificationAttempt a;
        if (verifier > 0)
            a.verifierDoctorId = verifier;
        a.preparingDoctorId = preparer;
        a.currentUserDoctorId = user;
        a.passwordMatches = password;
        a.defaultPassword = defaultPassword;
        QCOMPARE(int(checkVerifier(a)), refusal);
        QCOMPARE(verificationRefusalText(checkVerifier(a)).isEmpty(), refusal == int(VerificationRefusal::None));
    }

    // Any change of what was verified voids the verification; nothing else does.
    void changeClearsVerification_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("holds");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("weight") << "weight" << false;
        QTest::newRow("height") << "height" << false;
        QTest::newRow("bsa") << "bsa" << false;
        QTest::newRow("gfr") << "gfr" << false;
        QTest::newRow("creatinine") << "creatinine" << false;
        QTest::newRow("reduction") << "reduction" << false;
        QTest::newRow("a computed dose") << "computed" << false;
        QTest::newRow("a reference dose") << "dose" << false;
        QTest::newRow("a unit") << "unit" << false;
        QTest::newRow("a drug added") << "added" << false;
        QTest::newRow("rows swapped") << "order" << false;
    }
    void changeClearsVerification()
    {
        QFETCH(QString, change);
        QFETCH(bool, holds);
        VerifiedContent c{170, 70, 1.81, 0.9, 88, 55, "K", 0,
                          {{"DOKSORUBİSİN", 60, "mg/m²", 108.6, "mg"}, {"SİKLOFOSFAMİD", 600, "mg/m²", 1086, "mg"}}};
        const QString verified = fingerprint(c);
        QCOMPARE(verified.size(), 64);
        if (change == "weight") c.weight = 71;
        if (change == "height") c.height = 171;
        if (change == "bsa") c.bsa = 1.82;
        if (change == "gfr") c.gfr = 87;
        if (change == "creatinine") c.creatinine = 1.0;
        if (change == "reduction") c.reduction = 10;
        if (change == "computed") c.drugs[0].computed = 108.7;
        if (change == "dose") c.drugs[1].dose = 500;
        if (change == "unit") c.drugs[0].unit2 = "mcg";
        if (change == "added") c.drugs.push_back({"MESNA", 400, "mg", 400, "mg"});
        if (change == "order") std::swap(c.drugs[0], c.drugs[1]);
        QCOMPARE(verificationHolds(verified, fingerprint(c)), holds);
        QVERIFY(!verificationHolds(QString(), fingerprint(c)));
    }

    void unverifiedFirstApproval_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("verified");
        QTest::addColumn<int>("gate");
        QTest::newRow("refuse, first, unverified") << "RED" << true << false << int(ApprovalGate::Refuse);
        QTest::newRow("refuse, first, verified") << "RED" << true << true << int(ApprovalGate::Proceed);
        QTest::newRow("refuse, later application") << "RED" << false << false << int(ApprovalGate::Proceed);
        QTest::newRow("ask") << "SOR" << true << false << int(ApprovalGate::Ask);
        QTest::newRow("unset asks") << "" << true << false << int(ApprovalGate::Ask);
        QTest::newRow("unknown asks") << "belki" << true << false << int(ApprovalGate::Ask);
        QTest::newRow("allow") << "IZIN" << true << false << int(ApprovalGate::Proceed);
        QTest::newRow("lower case") << "red" << true << false << int(ApprovalGate::Refuse);
    }
    void unverifiedFirstApproval()
    {
        QFETCH(QString, setting);
        QFETCH(bool, first);
        QFETCH(bool, verified);
        QFETCH(int, gate);
        QCOMPARE(int(unverifiedApproval(unverifiedPolicy(setting), first, verified)), gate);
    }
};

QTEST_GUILESS_MAIN(TstSafetyRules)
#include "tst_safety_rules.moc"
