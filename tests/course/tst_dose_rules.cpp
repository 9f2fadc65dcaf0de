// The dose arithmetic of the course window: unit rule, reduction, BSA, GFR, the 20 % question and
// the number pictures, with Turkish regional settings.

#include "dose_rules.h"

#include <QLocale>
#include <QTest>
#include <vector>

using namespace zev::course;

namespace {

using OptDouble = std::optional<double>;
using OptInt = std::optional<int>;

// Marks for the tables: a measurement or dose that is not there.
constexpr double kNone = -1;

OptDouble opt(double v)
{
    return v == kNone ? OptDouble() : OptDouble(v);
}

}  // namespace

Q_DECLARE_METATYPE(MissingInput)
Q_DECLARE_METATYPE(GfrResult::Status)

class TstDoseRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // ---- DoseUnitRule ----------------------------------------------------------------------

    void unitRule_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("dose");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("bsa");
        QTest::addColumn<double>("gfr");
        QTest::addColumn<double>("expected");  // kNone: empty
        QTest::addColumn<MissingInput>("missing");
        QTest::addColumn<bool>("outsideRule");
        const auto none = MissingInput::None;
        QTest::newRow("mg/kg by weight") << "mg/kg" << 2.0 << 70.0 << 1.8 << 100.0 << 140.0 << none << false;
        QTest::newRow("mcg/kg by weight") << "mcg/kg" << 5.0 << 72.0 << 1.8 << 100.0 << 360.0 << none << false;
        QTest::newRow("mg/m² by BSA") << "mg/m²" << 100.0 << 70.0 << 1.81 << 100.0 << 181.0 << none << false;
        QTest::newRow("auc, GFR 100") << "auc" << 5.0 << 70.0 << 1.8 << 100.0 << 625.0 << none << false;
        QTest::newRow("auc, GFR 130 capped") << "auc" << 5.0 << 70.0 << 1.8 << 130.0 << 750.0 << none << false;
        QTest::newRow("auc, GFR 125 at the cap") << "auc" << 5.0 << 70.0 << 1.8 << 125.0 << 750.0 << none << false;
        QTest::newRow("auc, GFR 124") << "auc" << 5.0 << 70.0 << 1.8 << 124.0 << 745.0 << none << false;
        QTest::newRow("mg/gün as given") << "mg/gün" << 50.0 << kNone << kNone << kNone << 50.0 << none << false;
        QTest::newRow("meq as given") << "meq" << 20.0 << kNone << kNone << kNone << 20.0 << none << false;
        QTest::newRow("gy/gün as given") << "gy/gün" << 2.0 << kNone << kNone << kNone << 2.0 << none << false;
        QTest::newRow("mg as given") << "mg" << 4.0 << kNone << kNone << kNone << 4.0 << none << false;
        QTest::newRow("empty unit is 0") << "" << 100.0 << 70.0 << 1.8 << 100.0 << 0.0 << none << false;
        // Never a number that looks like a dose from a measurement that is not there.
        QTest::newRow("auc without GFR is empty, not 125")
            << "auc" << 5.0 << 70.0 << 1.8 << kNone << kNone << MissingInput::Gfr << false;
        QTest::newRow("auc with GFR 0 is empty") << "auc" << 5.0 << 70.0 << 1.8 << 0.0 << kNone << MissingInput::Gfr << false;
        QTest::newRow("mg/m² without BSA") << "mg/m²" << 100.0 << 70.0 << kNone << 100.0 << kNone << MissingInput::Bsa << false;
        QTest::newRow("mg/m² with BSA 0,00") << "mg/m²" << 100.0 << 70.0 << 0.0 << 100.0 << kNone << MissingInput::Bsa << false;
        QTest::newRow("mg/kg without weight") << "mg/kg" << 2.0 << kNone << 1.8 << 100.0 << kNone << MissingInput::Weight << false;
        QTest::newRow("mg/kg with weight 0") << "mg/kg" << 2.0 << 0.0 << 1.8 << 100.0 << kNone << MissingInput::Weight << false;
        QTest::newRow("mcg/kg without weight") << "mcg/kg" << 5.0 << kNone << 1.8 << 100.0 << kNone << MissingInput::Weight << false;
        QTest::newRow("mg/m² without reference dose")
            << "mg/m²" << kNone << 70.0 << 1.8 << 100.0 << kNone << MissingInput::ReferenceDose << false;
        QTest::newRow("mg without reference dose") << "mg" << kNone << 70.0 << 1.8 << 100.0 << kNone << MissingInput::ReferenceDose << false;
        // Unit texts are compared exactly.
        QTest::newRow("MG/M² is outside the rule") << "MG/M²" << 100.0 << 70.0 << 1.8 << 100.0 << kNone << none << true;
        QTest::newRow("mg/m2 is outside the rule") << "mg/m2" << 100.0 << 70.0 << 1.8 << 100.0 << kNone << none << true;
        QTest::newRow("AUC is outside the rule") << "AUC" << 5.0 << 70.0 << 1.8 << 100.0 << kNone << none << true;
        QTest::newRow("kBq/kg is outside the rule") << "kBq/kg" << 50.0 << 70.0 << 1.8 << 100.0 << kNone << none << true;
    }
    void unitRule()
    {
        QFETCH(QString, unit);
        QFETCH(double, dose);
        QFETCH(double, weight);
        QFETCH(double, bsa);
        QFETCH(double, gfr);
        QFETCH(double, expected);
        QFETCH(MissingInput, missing);
        QFETCH(bool, outsideRule);
        const ComputedDose d = DoseUnitRule(unit, opt(dose), DoseMeasures{opt(weight), opt(bsa), opt(gfr)});
        QCOMPARE(d.value.has_value(), expected != kNone);
        if (d.value)
            QCOMPARE(*d.value, expected);
        QCOMPARE(d.missing, missing);
        QCOMPARE(d.outsideRule, outsideRule);
    }

    void missingInputIsNamed()
    {
        // The drug table marks an empty computed dose with what it lacks.
        QCOMPARE(missingInputText(MissingInput::None), QString());
        const QList<MissingInput> all{MissingInput::ReferenceDose, MissingInput::Weight, MissingInput::Bsa,
                                      MissingInput::Gfr};
        QSet<QString> texts;
        for (MissingInput m : all) {
            QVERIFY(!missingInputText(m).isEmpty());
            texts.insert(missingInputText(m));
        }
        QCOMPARE(texts.size(), all.size());
    }

    // ---- Reduction -------------------------------------------------------------------------

    void reductionPercentFromField_data()
    {
        QTest::addColumn<double>("field");  // kNone: not set
        QTest::addColumn<int>("percent");
        QTest::newRow("not set") << kNone << 0;
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("negative") << -10.0 << 0;
        QTest::newRow("20") << 20.0 << 20;
        QTest::newRow("a fraction is cut to whole") << 20.7 << 20;
        QTest::newRow("100") << 100.0 << 100;
        QTest::newRow("above 100 never makes a dose negative") << 150.0 << 100;
    }
    void reductionPercentFromField()
    {
        QFETCH(double, field);
        QFETCH(int, percent);
        QCOMPARE(reductionPercent(field == kNone ? OptDouble() : OptDouble(field)), percent);
    }

    void patientDoseWithReduction_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("dose");
        QTest::addColumn<int>("percent");
        QTest::addColumn<double>("expected");  // kNone: empty
        // Measures: 70 kg, BSA 1.8, GFR 100.
        QTest::newRow("mg/m² 100 at 20 %") << "mg/m²" << 100.0 << 20 << 144.0;
        QTest::newRow("gy/gün 2 at 20 % stays 2") << "gy/gün" << 2.0 << 20 << 2.0;
        QTest::newRow("auc 5 at 20 %") << "auc" << 5.0 << 20 << 500.0;
        QTest::newRow("mg/kg 2 at 25 %") << "mg/kg" << 2.0 << 25 << 105.0;
        QTest::newRow("mcg/kg 5 at 10 %") << "mcg/kg" << 5.0 << 10 << 315.0;
        QTest::newRow("mg/gün 50 at 20 %") << "mg/gün" << 50.0 << 20 << 40.0;
        QTest::newRow("meq 20 at 50 %") << "meq" << 20.0 << 50 << 10.0;
        QTest::newRow("mg 100 at 0 %") << "mg" << 100.0 << 0 << 100.0;
        QTest::newRow("mg 100 at 100 %") << "mg" << 100.0 << 100 << 0.0;
        QTest::newRow("empty unit stays 0") << "" << 100.0 << 20 << 0.0;
    }
    void patientDoseWithReduction()
    {
        QFETCH(QString, unit);
        QFETCH(double, dose);
        QFETCH(int, percent);
        QFETCH(double, expected);
        const ComputedDose d = PatientDose(unit, dose, DoseMeasures{70.0, 1.8, 100.0}, percent);
        QVERIFY(d.value);
        QCOMPARE(*d.value, expected);
    }

    void reductionLeavesEmptyAndUntouchedDoses()
    {
        const DoseMeasures noGfr{70.0, 1.8, std::nullopt};
        const ComputedDose empty = PatientDose(u"auc", 5.0, noGfr, 20);
        QVERIFY(!empty.value);
        QCOMPARE(empty.missing, MissingInput::Gfr);
        const ComputedDose other = PatientDose(u"kBq/kg", 50.0, noGfr, 20);
        QVERIFY(other.outsideRule);
        QVERIFY(!other.value);
    }

    // Every recomputation goes through the one rule: after "Doz Hesapla", after a typed GFR, after
    // a measurement is removed. Rows outside the rule keep what they held.
    void recalculateDosesOverACourse()
    {
        std::vector<DoseRow> rows{
            {"mg/m²", 100.0, {}},
            {"gy/gün", 2.0, {}},
            {"auc", 5.0, {}},
            {"kBq/kg", 50.0, ComputedDose{37.0, MissingInput::None, false}},
            {"", 10.0, {}},
            {"mg/kg", 2.0, {}},
        };
        RecalculateDoses(rows, DoseMeasures{70.0, 1.8, std::nullopt}, 20);
        QCOMPARE(rows[0].computed.value, OptDouble(144.0));
        QCOMPARE(rows[1].computed.value, OptDouble(2.0));
        QVERIFY(!rows[2].computed.value);
        QCOMPARE(rows[2].computed.missing, MissingInput::Gfr);
        QCOMPARE(rows[3].computed.value, OptDouble(37.0));
        QCOMPARE(rows[4].computed.value, OptDouble(0.0));
        QCOMPARE(rows[5].computed.value, OptDouble(112.0));

        // A GFR typed afterwards: the doses keep the 20 % reduction.
        RecalculateDoses(rows, DoseMeasures{70.0, 1.8, 100.0}, 20);
        QCOMPARE(rows[2].computed.value, OptDouble(500.0));
        QCOMPARE(rows[2].computed.missing, MissingInput::None);
        QCOMPARE(rows[0].computed.value, OptDouble(144.0));
        QCOMPARE(rows[1].computed.value, OptDouble(2.0));

        // The weight removed: no stale dose is left from the earlier weight.
        RecalculateDoses(rows, DoseMeasures{std::nullopt, 1.8, 100.0}, 20);
        QVERIFY(!rows[5].computed.value);
        QCOMPARE(rows[5].computed.missing, MissingInput::Weight);
        QCOMPARE(rows[3].computed.value, OptDouble(37.0));
    }

    void chosenUnit_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("expected");  // kNone: empty
        QTest::addColumn<MissingInput>("missing");
        // The row: 100 per unit, computed 144 as "mg/m²" with BSA 1.8 at 20 %; 70 kg, no GFR.
        QTest::newRow("mg keeps the reduction") << "mg" << 80.0 << MissingInput::None;
        QTest::newRow("mg/kg") << "mg/kg" << 5600.0 << MissingInput::None;
        QTest::newRow("gy/gün is not reduced") << "gy/gün" << 100.0 << MissingInput::None;
        QTest::newRow("auc without GFR is empty") << "auc" << kNone << MissingInput::Gfr;
        QTest::newRow("clearing the cell changes nothing") << "" << 144.0 << MissingInput::None;
        QTest::newRow("a unit outside the rule changes nothing") << "kBq/kg" << 144.0 << MissingInput::None;
    }
    void chosenUnit()
    {
        QFETCH(QString, unit);
        QFETCH(double, expected);
        QFETCH(MissingInput, missing);
        const DoseRow row{"mg/m²", 100.0, ComputedDose{144.0, MissingInput::None, false}};
        const ComputedDose d = doseForChosenUnit(row, unit, DoseMeasures{70.0, 1.8, std::nullopt}, 20);
        QCOMPARE(d.value, opt(expected));
        QCOMPARE(d.missing, missing);
    }

    void typedDoseCell_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("typed");
        QTest::addColumn<bool>("keepTyped");
        QTest::addColumn<double>("cell");
        QTest::addColumn<double>("computed");
        // Protocol dose 100; BSA 1.8, 20 %.
        QTest::newRow("Yes keeps 130, reduced") << "mg/m²" << 130.0 << true << 130.0 << 187.2;
        QTest::newRow("No puts 100 back, reduced") << "mg/m²" << 130.0 << false << 100.0 << 144.0;
        QTest::newRow("gy/gün typed 3 is not reduced") << "gy/gün" << 3.0 << true << 3.0 << 3.0;
    }
    void typedDoseCell()
    {
        QFETCH(QString, unit);
        QFETCH(double, typed);
        QFETCH(bool, keepTyped);
        QFETCH(double, cell);
        QFETCH(double, computed);
        DoseRow row{unit, 100.0, {}};
        applyTypedDose(row, typed, 100.0, keepTyped, DoseMeasures{70.0, 1.8, 100.0}, 20);
        QCOMPARE(row.referenceDose, OptDouble(cell));
        QVERIFY(row.computed.value);
        QCOMPARE(*row.computed.value, computed);
    }

    // ---- ComputeBsa ------------------------------------------------------------------------

    void bsa_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("bsa");  // kNone: empty
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QString>("shown");
        QTest::newRow("170 cm, 70 kg") << 170.0 << 70.0 << 1.81 << false << "1,81";
        QTest::newRow("190 cm, 100 kg asks") << 190.0 << 100.0 << 2.28 << true << "2,28";
        QTest::newRow("exactly 2,00 does not ask") << 173.0 << 86.0 << 2.00 << false << "2,00";
        QTest::newRow("2,01 asks") << 173.0 << 87.0 << 2.01 << true << "2,01";
        QTest::newRow("150 cm, 45 kg") << 150.0 << 45.0 << 1.37 << false << "1,37";
        QTest::newRow("no height") << kNone << 70.0 << kNone << false << "";
        QTest::newRow("height 0") << 0.0 << 70.0 << kNone << false << "";
        QTest::newRow("no weight") << 170.0 << kNone << kNone << false << "";
    }
    void bsa()
    {
        QFETCH(double, height);
        QFETCH(double, weight);
        QFETCH(double, bsa);
        QFETCH(bool, ask);
        QFETCH(QString, shown);
        const BsaResult r = ComputeBsa(opt(height), opt(weight));
        QCOMPARE(r.bsa.has_value(), bsa != kNone);
        if (r.bsa) {
            QCOMPARE(*r.bsa, bsa);
            QCOMPARE(bsaText(*r.bsa), shown);
        }
        QCOMPARE(r.askRounding, ask);
    }

    void bsaRoundingAnswer()
    {
        const BsaResult r = ComputeBsa(190.0, 100.0);
        QVERIFY(r.askRounding);
        QCOMPARE(bsaAfterRoundingAnswer(*r.bsa, true), 2.0);
        QCOMPARE(bsaAfterRoundingAnswer(*r.bsa, false), 2.28);
        QCOMPARE(kBsaRoundingTitle, QStringLiteral("Onay"));
        QCOMPARE(kBsaRoundingQuestion, QStringLiteral("Vücut Yüzey Alanının 2 ye yuvarlanmasını istiyor musunuz?"));
    }

    // ---- ComputeGfr ------------------------------------------------------------------------

    void gfr_data()
    {
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("creatinine");
        QTest::addColumn<int>("age");  // -1: not known
        QTest::addColumn<QString>("sex");
        QTest::addColumn<GfrResult::Status>("status");
        QTest::addColumn<double>("gfr");
        using S = GfrResult::Status;
        QTest::newRow("man, 60, 70 kg, 1.0") << 70.0 << 1.0 << 60 << "E" << S::Computed << 78.0;
        QTest::newRow("woman, 60, 70 kg, 1.0") << 70.0 << 1.0 << 60 << "K" << S::Computed << 66.0;
        QTest::newRow("man, 61: one year less counts") << 70.0 << 1.0 << 61 << "E" << S::Computed << 77.0;
        QTest::newRow("man, 45, 80 kg, 1.3") << 80.0 << 1.3 << 45 << "E" << S::Computed << 81.0;
        QTest::newRow("72,5 rounds to the even 72") << 58.0 << 1.0 << 50 << "E" << S::Computed << 72.0;
        QTest::newRow("73,5 rounds to the even 74") << 42.0 << 1.0 << 14 << "E" << S::Computed << 74.0;
        QTest::newRow("no creatinine") << 70.0 << kNone << 60 << "E" << S::NoCreatinine << kNone;
        QTest::newRow("creatinine 0 is asked for") << 70.0 << 0.0 << 60 << "E" << S::NoCreatinine << kNone;
        QTest::newRow("creatinine asked before sex") << 70.0 << kNone << 60 << "" << S::NoCreatinine << kNone;
        QTest::newRow("no sex") << 70.0 << 1.0 << 60 << "" << S::NoSex << kNone;
        QTest::newRow("no weight leaves it") << kNone << 1.0 << 60 << "E" << S::Unchanged << kNone;
        QTest::newRow("weight 0 leaves it") << 0.0 << 1.0 << 60 << "E" << S::Unchanged << kNone;
        QTest::newRow("no age leaves it") << 70.0 << 1.0 << -1 << "E" << S::Unchanged << kNone;
        QTest::newRow("an unknown sex leaves it") << 70.0 << 1.0 << 60 << "X" << S::Unchanged << kNone;
        QTest::newRow("lower-case sex is not known") << 70.0 << 1.0 << 60 << "e" << S::Unchanged << kNone;
    }
    void gfr()
    {
        QFETCH(double, weight);
        QFETCH(double, creatinine);
        QFETCH(int, age);
        QFETCH(QString, sex);
        QFETCH(GfrResult::Status, status);
        QFETCH(double, gfr);
        const GfrResult r = ComputeGfr(GfrInputs{opt(weight), opt(creatinine), age < 0 ? OptInt() : OptInt(age), sex});
        QCOMPARE(r.status, status);
        QCOMPARE(r.gfr.has_value(), gfr != kNone);
        if (r.gfr) {
            QCOMPARE(*r.gfr, gfr);
            QCOMPARE(gfrText(*r.gfr), QString::number(int(gfr)));
        }
    }

    void gfrMessages()
    {
        QCOMPARE(kNoCreatinineMessage, QStringLiteral("Kreatinin değerini giriniz!"));
        QCOMPARE(kNoSexMessage, QStringLiteral("Cinsiyet seçimi yapınız!"));
    }

    void gfrAgeInCompletedYears_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<int>("recorded");  // -1: none
        QTest::addColumn<int>("age");       // -1: none
        QTest::newRow("birthday still ahead this year") << QDate(1965, 12, 31) << 61 << 60;
        QTest::newRow("on the birthday") << QDate(1965, 12, 25) << 60 << 61;
        QTest::newRow("a year-old recorded age is not used") << QDate(1960, 3, 1) << 65 << 66;
        QTest::newRow("no birth date: the recorded age") << QDate() << 58 << 58;
        QTest::newRow("the empty date: the recorded age") << QDate(1899, 1, 30) << 58 << 58;
        QTest::newRow("birth after today: the recorded age") << QDate(2027, 1, 5) << 58 << 58;
        QTest::newRow("nothing known") << QDate() << -1 << -1;
    }
    void gfrAgeInCompletedYears()
    {
        QFETCH(QDate, birth);
        QFETCH(int, recorded);
        QFETCH(int, age);
        const QDate today(2026, 12, 25);
        const OptInt got = gfrAge(birth, today, recorded < 0 ? OptInt() : OptInt(recorded));
        QCOMPARE(got.has_value(), age >= 0);
        if (got)
            QCOMPARE(*got, age);
    }

    // ---- The 20 % question -----------------------------------------------------------------

    void doseCellQuestion_data()
    {
        QTest::addColumn<double>("protocolDose");  // kNone: a row added by hand
        QTest::addColumn<double>("typed");
        QTest::addColumn<bool>("ask");
        QTest::newRow("130 against 100 asks") << 100.0 << 130.0 << true;
        QTest::newRow("120 against 100, the upper bound") << 100.0 << 120.0 << false;
        QTest::newRow("80 against 100, the lower bound") << 100.0 << 80.0 << false;
        QTest::newRow("79,9 against 100 asks") << 100.0 << 79.9 << true;
        QTest::newRow("120,1 against 100 asks") << 100.0 << 120.1 << true;
        QTest::newRow("the protocol dose itself") << 100.0 << 100.0 << false;
        QTest::newRow("90 against 75, the upper bound") << 75.0 << 90.0 << false;
        QTest::newRow("60 against 75, the lower bound") << 75.0 << 60.0 << false;
        // 1,5 × 1,2 is 1,7999… and 1,5 × 0,8 is 1,2000… in binary: the bounds still hold.
        QTest::newRow("1,8 against 1,5, the upper bound") << 1.5 << 1.8 << false;
        QTest::newRow("1,2 against 1,5, the lower bound") << 1.5 << 1.2 << false;
        QTest::newRow("0,42 against 0,35, the upper bound") << 0.35 << 0.42 << false;
        QTest::newRow("0,43 against 0,35 asks") << 0.35 << 0.43 << true;
        QTest::newRow("0 against 100 asks") << 100.0 << 0.0 << true;
        QTest::newRow("row without protocol dose") << kNone << 500.0 << false;
        QTest::newRow("protocol line with dose 0") << 0.0 << 500.0 << false;
    }
    void doseCellQuestion()
    {
        QFETCH(double, protocolDose);
        QFETCH(double, typed);
        QFETCH(bool, ask);
        QCOMPARE(doseNeedsConfirmation(opt(protocolDose), typed), ask);
    }

    void doseCellQuestionText()
    {
        QCOMPARE(doseConfirmationQuestion("FOLFOX-4", "OKSALİPLATİN", 85, "mg/m²", 110.5),
                 QStringLiteral("FOLFOX-4 Kür Protokolünde OKSALİPLATİN Dozu 85 mg/m² Olarak Belirlenmiştir.Girdiğiniz "
                                "Doz 110,5 mg/m² Olarak Girilmiştir. İşleme Devam Edilsin Mi?"));
        QCOMPARE(kDoseConfirmationTitle, QStringLiteral("Uyarı"));
    }

    // ---- Pictures, "Ondalık Yok" and the save ----------------------------------------------

    void dosePictures_data()
    {
        QTest::addColumn<double>("dose");  // kNone: empty
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("decimals");
        QTest::newRow("1234,56") << 1234.56 << "1.235" << "1234,560";
        QTest::newRow("144") << 144.0 << "144" << "144,000";
        QTest::newRow("144,5 to the even 144") << 144.5 << "144" << "144,500";
        QTest::newRow("145,5 to the even 146") << 145.5 << "146" << "145,500";
        QTest::newRow("144,6") << 144.6 << "145" << "144,600";
        QTest::newRow("0,4") << 0.4 << "0" << "0,400";
        QTest::newRow("millions grouped") << 1234567.891 << "1.234.568" << "1234567,891";
        QTest::newRow("0") << 0.0 << "0" << "0,000";
        QTest::newRow("empty") << kNone << "" << "";
    }
    void dosePictures()
    {
        QFETCH(double, dose);
        QFETCH(QString, whole);
        QFETCH(QString, decimals);
        QCOMPARE(doseText(opt(dose), true), whole);
        QCOMPARE(doseText(opt(dose), false), decimals);
    }

    void gfrAndBsaPictures()
    {
        QCOMPARE(gfrText(78), QStringLiteral("78"));
        QCOMPARE(gfrText(78.5), QStringLiteral("78,5"));
        QCOMPARE(gfrText(1250), QStringLiteral("1250"));
        QCOMPARE(bsaText(1.8), QStringLiteral("1,80"));
        QCOMPARE(bsaText(2), QStringLiteral("2,00"));
    }

    // The saved number is the number shown: under "Ondalık Yok" what the table shows, read by the
    // regional rules, is what is written.
    void savedDoseIsTheShownNumber_data()
    {
        QTest::addColumn<double>("dose");
        QTest::addColumn<bool>("noDecimals");
        QTest::addColumn<double>("saved");
        QTest::newRow("144,6 whole") << 144.6 << true << 145.0;
        QTest::newRow("144,5 whole") << 144.5 << true << 144.0;
        QTest::newRow("1234,56 whole") << 1234.56 << true << 1235.0;
        QTest::newRow("1234567,891 whole") << 1234567.891 << true << 1234568.0;
        QTest::newRow("144,5 with decimals") << 144.5 << false << 144.5;
        QTest::newRow("1234,56 with decimals") << 1234.56 << false << 1234.56;
    }
    void savedDoseIsTheShownNumber()
    {
        QFETCH(double, dose);
        QFETCH(bool, noDecimals);
        QFETCH(double, saved);
        QCOMPARE(savedDose(dose, noDecimals), OptDouble(saved));
        QCOMPARE(parseTypedDose(doseText(dose, noDecimals)), OptDouble(saved));
    }

    void emptyDoseIsSavedEmpty()
    {
        QVERIFY(!savedDose(std::nullopt, true));
        QVERIFY(!savedDose(std::nullopt, false));
    }

    void typedDose_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("dose");  // kNone: not a dose
        QTest::newRow("grouped 1.235 is 1235") << "1.235" << 1235.0;
        QTest::newRow("1,235 is 1,235") << "1,235" << 1.235;
        QTest::newRow("1234,56") << "1234,56" << 1234.56;
        QTest::newRow("grouped with decimals") << "1.235,5" << 1235.5;
        QTest::newRow("millions") << "1.234.567" << 1234567.0;
        QTest::newRow("blanks around") << " 144,5 " << 144.5;
        QTest::newRow("whole") << "85" << 85.0;
        QTest::newRow("1.23 fits no reading") << "1.23" << kNone;
        QTest::newRow("144.5 fits no reading") << "144.5" << kNone;
        QTest::newRow("letters") << "12a" << kNone;
        QTest::newRow("negative") << "-5" << kNone;
        QTest::newRow("empty") << "" << kNone;
    }
    void typedDose()
    {
        QFETCH(QString, text);
        QFETCH(double, dose);
        QCOMPARE(parseTypedDose(text), opt(dose));
    }
};

QTEST_GUILESS_MAIN(TstDoseRules)
#include "tst_dose_rules.moc"
