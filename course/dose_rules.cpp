#include "dose_rules.h"

#include "measures.h"
#include "values.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace zev::course {

namespace {

// A measurement that can carry a dose: present, finite and above 0.
std::optional<double> measured(std::optional<double> v)
{
    if (v && std::isfinite(*v) && *v > 0)
        return v;
    return std::nullopt;
}

ComputedDose missing(MissingInput what)
{
    return ComputedDose{std::nullopt, what, false};
}

ComputedDose times(double d, std::optional<double> factor, MissingInput what)
{
    const auto f = measured(factor);
    if (!f)
        return missing(what);
    return ComputedDose{d * *f, MissingInput::None, false};
}

// The Calvert formula caps the GFR at 125 ml/min.
constexpr double kGfrCap = 125;
constexpr double kCalvertOffset = 25;

}  // namespace

DoseUnit classifyUnit(QStringView unit)
{
    struct Entry {
        const char16_t* text;
        DoseUnit unit;
    };
    static constexpr Entry kUnits[] = {
        {u"mg/kg", DoseUnit::MgPerKg}, {u"mcg/kg", DoseUnit::McgPerKg}, {u"mg/m²", DoseUnit::MgPerM2},
        {u"auc", DoseUnit::Auc},       {u"mg/gün", DoseUnit::MgPerDay}, {u"meq", DoseUnit::Meq},
        {u"gy/gün", DoseUnit::GyPerDay}, {u"mg", DoseUnit::Mg},
    };
    if (unit.isEmpty())
        return DoseUnit::Empty;
    for (const Entry& e : kUnits)
        if (unit == QStringView(e.text))
            return e.unit;
    return DoseUnit::Other;
}

QString missingInputText(MissingInput missing)
{
    switch (missing) {
    case MissingInput::None:
        return {};
    case MissingInput::ReferenceDose:
        return QStringLiteral("Doz Yok");
    case MissingInput::Weight:
        return QStringLiteral("Kilo Yok");
    case MissingInput::Bsa:
        return QStringLiteral("Vya Yok");
    case MissingInput::Gfr:
        return QStringLiteral("Gfr Yok");
    }
    return {};
}

ComputedDose DoseUnitRule(QStringView unit, std::optional<double> referenceDose, const DoseMeasures& m)
{
    const DoseUnit u = classifyUnit(unit);
    if (u == DoseUnit::Empty)
        return ComputedDose{0.0, MissingInput::None, false};
    if (u == DoseUnit::Other)
        return ComputedDose{std::nullopt, MissingInput::None, true};
    if (!referenceDose || !std::isfinite(*referenceDose))
        return missing(MissingInput::ReferenceDose);
    const double d = *referenceDose;
    switch (u) {
    case DoseUnit::MgPerKg:
    case DoseUnit::McgPerKg:
        return times(d, m.weight, MissingInput::Weight);
    case DoseUnit::MgPerM2:
        return times(d, m.bsa, MissingInput::Bsa);
    case DoseUnit::Auc: {
        const auto gfr = measured(m.gfr);
        if (!gfr)
            return missing(MissingInput::Gfr);
        return ComputedDose{d * (std::min(*gfr, kGfrCap) + kCalvertOffset), MissingInput::None, false};
    }
    case DoseUnit::MgPerDay:
    case DoseUnit::Meq:
    case DoseUnit::GyPerDay:
    case DoseUnit::Mg:
        return ComputedDose{d, MissingInput::None, false};
    case DoseUnit::Empty:
    case DoseUnit::Other:
        break;
    }
    return ComputedDose{std::nullopt, MissingInput::None, true};
}

int reductionPercent(std::optional<double> fieldValue)
{
    if (!fieldValue || !std::isfinite(*fieldValue) || *fieldValue <= 0)
        return 0;
    return int(std::min(std::trunc(*fieldValue), 100.0));
}

ComputedDose applyReduction(const ComputedDose& dose, QStringView unit, int percent)
{
    if (!dose.value || classifyUnit(unit) == DoseUnit::GyPerDay)
        return dose;
    const int r = std::clamp(percent, 0, 100);
    if (r == 0)
        return dose;
    ComputedDose reduced = dose;
    reduced.value = *dose.value * (100 - r) / 100.0;
    return reduced;
}

ComputedDose PatientDose(QStringView unit, std::optional<double> referenceDose, const DoseMeasures& m, int percent)
{
    return applyReduction(DoseUnitRule(unit, referenceDose, m), unit, percent);
}

void RecalculateDoses(std::span<DoseRow> rows, const DoseMeasures& m, int percent)
{
    for (DoseRow& row : rows) {
        const ComputedDose dose = PatientDose(row.unit, row.referenceDose, m, percent);
        if (!dose.outsideRule)
            row.computed = dose;
    }
}

ComputedDose doseForChosenUnit(const DoseRow& row, QStringView chosenUnit, const DoseMeasures& m, int percent)
{
    if (chosenUnit.isEmpty())
        return row.computed;
    const ComputedDose dose = PatientDose(chosenUnit, row.referenceDose, m, percent);
    return dose.outsideRule ? row.computed : dose;
}

void applyTypedDose(DoseRow& row, double typedDose, std::optional<double> protocolDose, bool keepTyped,
                    const DoseMeasures& m, int percent)
{
    row.referenceDose = keepTyped ? std::optional<double>(typedDose) : protocolDose;
    const ComputedDose dose = PatientDose(row.unit, row.referenceDose, m, percent);
    if (!dose.outsideRule)
        row.computed = dose;
}

BsaResult ComputeBsa(std::optional<double> heightCm, std::optional<double> weightKg)
{
    const auto h = measured(heightCm);
    const auto w = measured(weightKg);
    if (!h || !w)
        return {};
    const double bsa = values::roundHalfEven(0.007184 * std::pow(*w, 0.425) * std::pow(*h, 0.725), 2);
    return BsaResult{bsa, bsa > kBsaRoundingThreshold};
}

double bsaAfterRoundingAnswer(double bsa, bool roundToTwo)
{
    return roundToTwo ? kBsaRoundingThreshold : bsa;
}

std::optional<int> gfrAge(const QDate& birth, const QDate& today, std::optional<int> recordedAge)
{
    if (!values::isEmptyDate(birth) && today.isValid() && birth <= today)
        return measures::YearsSinceDate(birth, today);
    if (recordedAge && *recordedAge >= 0)
        return recordedAge;
    return std::nullopt;
}

GfrResult ComputeGfr(const GfrInputs& in)
{
    // A creatinine of 0 would divide by zero: it is asked for like a missing one.
    const auto creatinine = measured(in.creatinine);
    if (!creatinine)
        return GfrResult{GfrResult::Status::NoCreatinine, std::nullopt};
    if (in.sex.isEmpty())
        return GfrResult{GfrResult::Status::NoSex, std::nullopt};
    const auto weight = measured(in.weight);
    if (!weight || !in.age || *in.age < 0)
        return {};
    double factor;
    if (in.sex == QLatin1String("E"))
        factor = 1.0;
    else if (in.sex == QLatin1String("K"))
        factor = 0.85;
    else
        return {};
    const double e = (140.0 - *in.age) * *weight / (72.0 * *creatinine);
    const double gfr = values::roundHalfEven(e * factor);
    if (!(gfr > 0))
        return {};
    return GfrResult{GfrResult::Status::Computed, gfr};
}

bool doseNeedsConfirmation(std::optional<double> protocolDose, double typedDose)
{
    if (!protocolDose || !std::isfinite(*protocolDose) || *protocolDose <= 0)
        return false;
    const double r = *protocolDose;
    // A little slack so that a bound such as 75 × 1.2 = 90 is not questioned for its rounding.
    const double slack = r * 1e-9;
    return typedDose > r * 1.2 + slack || typedDose < r * 0.8 - slack;
}

QString doseConfirmationQuestion(const QString& protocolName, const QString& drugName, double protocolDose,
                                 const QString& unit, double typedDose)
{
    return protocolName + QStringLiteral(" Kür Protokolünde ") + drugName + QStringLiteral(" Dozu ")
           + values::numberText(protocolDose) + QLatin1Char(' ') + unit
           + QStringLiteral(" Olarak Belirlenmiştir.Girdiğiniz Doz ") + values::numberText(typedDose) + QLatin1Char(' ')
           + unit + QStringLiteral(" Olarak Girilmiştir. İşleme Devam Edilsin Mi?");
}

double wholeDose(double dose)
{
    return values::roundHalfEven(dose);
}

QString bsaText(double bsa)
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(values::roundHalfEven(bsa, 2), 'f', 2);
}

QString gfrText(double gfr)
{
    return values::numberText(values::roundHalfEven(gfr, 2));
}

QString doseText(std::optional<double> dose, bool noDecimals)
{
    if (!dose)
        return {};
    QLocale loc;
    if (noDecimals) {
        loc.setNumberOptions(QLocale::DefaultNumberOptions);
        return loc.toString(wholeDose(*dose), 'f', 0);
    }
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(*dose, 'f', 3);
}

std::optional<double> savedDose(std::optional<double> dose, bool noDecimals)
{
    if (!dose || !noDecimals)
        return dose;
    return wholeDose(*dose);
}

std::optional<double> parseTypedDose(QStringView text)
{
    const QString t = text.trimmed().toString();
    if (t.isEmpty())
        return std::nullopt;
    const QLocale loc;
    bool ok = false;
    const double v = loc.toDouble(t, &ok);
    if (!ok || !std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

}  // namespace zev::course
