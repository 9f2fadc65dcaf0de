#pragma once
// The dose arithmetic of the course window without widgets: body surface area, GFR, the unit
// rule that turns a reference dose into the patient's dose, the reduction percentage, the check of
// a typed dose against the protocol and the number pictures the doses are shown in.
//
// Doses are numbers from end to end. A dose that needs a measurement the course lacks (no GFR
// for "auc", no body surface area for "mg/m²", no weight for "mg/kg") is left empty with the
// measurement named, never computed as if the measurement were 0.

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>
#include <span>

namespace zev::course {

// ---- Units -------------------------------------------------------------------------------------

// The unit texts of the rule, compared exactly (case and accents included).
enum class DoseUnit { MgPerKg, McgPerKg, MgPerM2, Auc, MgPerDay, Meq, GyPerDay, Mg, Empty, Other };
DoseUnit classifyUnit(QStringView unit);

// ---- Measurements ------------------------------------------------------------------------------

// What a dose may depend on. Empty, zero or negative counts as not measured.
struct DoseMeasures {
    std::optional<double> weight;  // kg
    std::optional<double> bsa;     // m²
    std::optional<double> gfr;     // ml/min
};

// Why a computed dose is empty.
enum class MissingInput { None, ReferenceDose, Weight, Bsa, Gfr };

// The note the drug table shows beside an empty computed dose ("GFR Yok" …); empty for None.
QString missingInputText(MissingInput missing);

// ---- The unit rule -----------------------------------------------------------------------------

// A computed dose: a number, empty for want of a measurement, or untouched because the unit is
// outside the rule (the cell keeps whatever it held).
struct ComputedDose {
    std::optional<double> value;
    MissingInput missing = MissingInput::None;
    bool outsideRule = false;

    bool operator==(const ComputedDose&) const = default;
};

// The patient dose before any reduction for `referenceDose` per `unit`:
//   "mg/kg", "mcg/kg"  D × weight          "mg/gün", "meq", "gy/gün", "mg"  D
//   "mg/m²"            D × BSA             empty unit                       0
//   "auc"              D × (GFR + 25), the GFR capped at 125 (Calvert)
// Any other unit is outside the rule.
ComputedDose DoseUnitRule(QStringView unit, std::optional<double> referenceDose, const DoseMeasures& m);

// ---- Reduction ---------------------------------------------------------------------------------

// The percentage of the "%" field as the doses use it: a whole number from 0 to 100; an empty or
// negative field is 0, a value above 100 is 100 (a dose is never negative).
int reductionPercent(std::optional<double> fieldValue);

// The one place a reduction is applied: dose × (100 − percent) / 100, except for "gy/gün",
// which is never reduced. Empty and untouched doses stay as they are.
ComputedDose applyReduction(const ComputedDose& dose, QStringView unit, int percent);

// The dose a course holds for a row, wherever it is computed (dose calculation, protocol choice,
// a typed GFR, a typed "Doz" cell, a chosen unit, a drug added by hand): the unit rule followed
// by the reduction.
ComputedDose PatientDose(QStringView unit, std::optional<double> referenceDose, const DoseMeasures& m,
                         int percent);

// One drug row as the dose recomputation sees it.
struct DoseRow {
    QString unit;
    std::optional<double> referenceDose;  // the "Doz" cell
    ComputedDose computed;                // the "Hesaplanan" cell
};

// Recomputes every row by PatientDose; rows whose unit is outside the rule keep their dose.
void RecalculateDoses(std::span<DoseRow> rows, const DoseMeasures& m, int percent);

// A unit chosen in a "Birim" cell: the row's dose by the new unit and its current "Doz". Clearing
// the cell, or a unit outside the rule, leaves the computed dose as it was.
ComputedDose doseForChosenUnit(const DoseRow& row, QStringView chosenUnit, const DoseMeasures& m, int percent);

// A dose typed into a "Doz" cell once the 20 % question, if any, is answered: `keepTyped` false
// (the answer No) puts the protocol's dose back into the cell. Either way the computed dose
// follows the cell's dose by PatientDose.
void applyTypedDose(DoseRow& row, double typedDose, std::optional<double> protocolDose, bool keepTyped,
                    const DoseMeasures& m, int percent);

// ---- Body surface area -------------------------------------------------------------------------

struct BsaResult {
    std::optional<double> bsa;  // m², rounded to two decimals; empty without height or weight
    bool askRounding = false;   // above 2.00: ask whether to use 2 instead
};

// DuBois and DuBois: 0.007184 × weight^0.425 × height^0.725 (cm, kg), held as shown, to two
// decimals.
BsaResult ComputeBsa(std::optional<double> heightCm, std::optional<double> weightKg);
// The BSA the course keeps after the rounding question: 2 on Yes, the computed one otherwise.
double bsaAfterRoundingAnswer(double bsa, bool roundToTwo);

inline constexpr double kBsaRoundingThreshold = 2.0;
inline const QString kBsaRoundingTitle = QStringLiteral("Onay");
inline const QString kBsaRoundingQuestion = QStringLiteral("Vücut Yüzey Alanının 2 ye yuvarlanmasını istiyor musunuz?");

// ---- GFR ---------------------------------------------------------------------------------------

// The age the GFR uses: completed years on `today` from the birth date when there is one (the
// age copied from an earlier course may be a year old), otherwise the recorded age.
std::optional<int> gfrAge(const QDate& birth, const QDate& today, std::optional<int> recordedAge);

struct GfrInputs {
    std::optional<double> weight;      // kg
    std::optional<double> creatinine;  // mg/dl
    std::optional<int> age;            // completed years
    QString sex;                       // "E" or "K"
};

struct GfrResult {
    enum class Status {
        Computed,      // `gfr` holds the new value
        NoCreatinine,  // show kNoCreatinineMessage, focus the creatinine field
        NoSex,         // show kNoSexMessage, focus the sex choice
        Unchanged      // weight or age missing, or a sex the formula does not know
    };
    Status status = Status::Unchanged;
    std::optional<double> gfr;
};

// Cockcroft–Gault: (140 − age) × weight / (72 × creatinine), × 0.85 for women, rounded to a
// whole number with halves to even.
GfrResult ComputeGfr(const GfrInputs& in);

inline const QString kNoCreatinineMessage = QStringLiteral("Kreatinin değerini giriniz!");
inline const QString kNoSexMessage = QStringLiteral("Cinsiyet seçimi yapınız!");

// ---- A dose typed into a "Doz" cell ------------------------------------------------------------

// True when the typed dose lies more than 20 % above or below the protocol's reference dose; the
// bounds themselves are accepted. A row without a protocol dose (added by hand, or a protocol
// line with no dose) has nothing to compare with and is never questioned.
bool doseNeedsConfirmation(std::optional<double> protocolDose, double typedDose);

// "<protocol> Kür Protokolünde <drug> Dozu 100 mg/m² Olarak Belirlenmiştir.Girdiğiniz Doz 130 mg/m²
// Olarak Girilmiştir. İşleme Devam Edilsin Mi?"
QString doseConfirmationQuestion(const QString& protocolName, const QString& drugName, double protocolDose,
                                 const QString& unit, double typedDose);
inline const QString kDoseConfirmationTitle = QStringLiteral("Uyarı");

// ---- Number pictures ---------------------------------------------------------------------------

// Whole-number rounding of the doses under "Ondalık Yok", halves to even: the number shown and the
// number saved are the same (144.5 shows and saves as 144, 144.6 as 145).
double wholeDose(double dose);

// Body surface area with two decimals: "1,81".
QString bsaText(double bsa);
// GFR with at most two decimals and no grouping: "78", "78,5".
QString gfrText(double gfr);
// A computed dose: under "Ondalık Yok" a whole number with thousands grouping ("1.235"),
// otherwise three decimals without grouping ("1234,560"). Empty for an empty dose.
QString doseText(std::optional<double> dose, bool noDecimals);

// The computed dose the save writes: a whole number under "Ondalık Yok", as held otherwise.
std::optional<double> savedDose(std::optional<double> dose, bool noDecimals);

// A dose typed by the user, read by the regional rules only: with Turkish settings "1.235" is
// 1235 and "1,235" is 1.235. A text that fits no reading ("1.23", "12a") or a negative number is empty, never
// guessed.
std::optional<double> parseTypedDose(QStringView text);

}  // namespace zev::course
