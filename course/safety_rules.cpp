#include "safety_rules.h"

#include "dose_rules.h"
#include "turkish.h"
#include "values.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>

namespace zev::course::safety {

namespace {

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

bool isPerSquareMetre(const QString& unit)
{
    return unit.contains(QStringLiteral("/m²")) || unit.contains(QStringLiteral("/m2"));
}

// The latest value of `measure` dated up to `last`, and the record's date.
struct Found {
    std::optional<double> value;
    QDate date;
};
Found latestValue(const std::vector<LabRecord>& records, const QString& measure, const QDate& last)
{
    Found best;
    for (const LabRecord& r : records) {
        if (!r.date.isValid() || r.date > last)
            continue;
        const auto it = r.values.constFind(measure);
        if (it == r.values.constEnd())
            continue;
        if (!best.value || r.date > best.date) {
            best.value = *it;
            best.date = r.date;
        }
    }
    return best;
}

bool readable(const QString& measure, double v)
{
    const auto range = readableRange(measure);
    return !range || (v >= range->min && v <= range->max);
}

}  // namespace

bool sameDrug(const QString& a, const QString& b)
{
    return turkish::fold(a.trimmed()) == turkish::fold(b.trimmed());
}

QString figureText(double v)
{
    return values::numberText(values::roundHalfEven(v, 2));
}

std::optional<ReadableRange> readableRange(const QString& measure)
{
    static const QHash<QString, ReadableRange> ranges{
        {QStringLiteral("NOTROFIL"), {0, 100}},        // ×10⁹/L; per mm³ counts are hundreds and more
        {QStringLiteral("BEYAZKURE"), {0, 500}},       // ×10⁹/L
        {QStringLiteral("LENFOSIT"), {0, 500}},        // ×10⁹/L
        {QStringLiteral("PLT"), {0, 2000}},            // ×10⁹/L; per mm³ counts are in the ten thousands
        {QStringLiteral("HB"), {0, 25}},               // g/dL; g/L values are tens to a hundred and more
        {QStringLiteral("TOTALBILIRUBIN"), {0, 50}},   // mg/dL
        {QStringLiteral("DIREKTBILIRUBIN"), {0, 50}},  // mg/dL
        {QStringLiteral("KREATININ"), {0.01, 25}},     // mg/dL; µmol/L values are tens and more
    };
    const auto it = ranges.constFind(measure.toUpper());
    if (it == ranges.constEnd())
        return std::nullopt;
    return *it;
}

QString LabFinding::text(int windowDays) const
{
    const QString name = threshold.label.isEmpty() ? threshold.measure : threshold.label;
    const QString unit = threshold.unit == kTimesUpperNormal ? QString() : threshold.unit;
    auto withUnit = [&](double v) { return unit.isEmpty() ? figureText(v) : figureText(v) + ' ' + unit; };
    switch (problem) {
    case LabProblem::Missing:
        return QStringLiteral("%1: sonuç yok").arg(name);
    case LabProblem::Stale:
        return QStringLiteral("%1: son sonuç %2 günden eski (%3)").arg(name).arg(windowDays).arg(dateText(date));
    case LabProblem::Unreadable:
        // The clearance is computed from the creatinine: it is the creatinine that is not readable.
        if (threshold.measure.compare(kClearance, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Kreatinin %1: okunamadı (beklenen birim mg/dL)").arg(figureText(*value));
        return QStringLiteral("%1 %2: okunamadı (beklenen birim %3)").arg(name, figureText(*value), threshold.unit);
    case LabProblem::NoUpperNormal:
        return QStringLiteral("%1 %2: hastane tanımında normal üst sınırı yok").arg(name, figureText(*value));
    case LabProblem::NoClearance:
        return QStringLiteral("%1: hesaplanamadı (kilo, yaş ve cinsiyet gerekli)").arg(name);
    case LabProblem::BelowLower:
        return QStringLiteral("%1 %2 (alt sınır %3)").arg(name, figureText(*value), withUnit(*bound));
    case LabProblem::AboveUpper:
        if (threshold.unit == kTimesUpperNormal)
            return QStringLiteral("%1 %2 (üst sınır %3 = %4 × NÜS)")
                .arg(name, figureText(*value), figureText(*bound), figureText(*threshold.upper));
        return QStringLiteral("%1 %2 (üst sınır %3)").arg(name, figureText(*value), withUnit(*bound));
    }
    return {};
}

std::vector<LabThreshold> applicableThresholds(const std::vector<LabThreshold>& all, const QStringList& courseDrugs)
{
    std::vector<LabThreshold> out;
    for (const LabThreshold& t : all) {
        if (!t.drug.trimmed().isEmpty()) {
            const bool used = std::any_of(courseDrugs.begin(), courseDrugs.end(),
                                          [&](const QString& d) { return sameDrug(d, t.drug); });
            if (!used)
                continue;
        }
        out.push_back(t);
    }
    return out;
}

LabGate checkLaboratory(const std::vector<LabRecord>& records, const QDate& applicationDate, int windowDays,
                        const std::vector<LabThreshold>& thresholds, const QStringList& courseDrugs,
                        const ClearanceInputs& clearance, const QHash<QString, double>& upperNormals)
{
    LabGate gate;
    const QDate first = applicationDate.addDays(-std::max(0, windowDays));
    for (const LabThreshold& t : applicableThresholds(thresholds, courseDrugs)) {
        LabFinding f;
        f.threshold = t;
        const bool isClearance = t.measure.compare(kClearance, Qt::CaseInsensitive) == 0;
        const QString source = isClearance ? QStringLiteral("KREATININ") : t.measure.toUpper();
        const Found found = latestValue(records, source, applicationDate);
        f.date = found.date;
        if (!found.value) {
            f.problem = LabProblem::Missing;
            gate.findings.push_back(f);
            continue;
        }
        if (found.date < first) {
            f.problem = LabProblem::Stale;
            gate.findings.push_back(f);
            continue;
        }
        f.value = found.value;
        if (!readable(source, *found.value)) {
            f.problem = LabProblem::Unreadable;
            gate.findings.push_back(f);
            continue;
        }
        double value = *found.value;
        if (isClearance) {
            const GfrResult gfr = ComputeGfr(GfrInputs{clearance.weight, value, clearance.age, clearance.sex});
            if (gfr.status != GfrResult::Status::Computed || !gfr.gfr) {
                f.problem = LabProblem::NoClearance;
                gate.findings.push_back(f);
                continue;
            }
            value = *gfr.gfr;
            f.value = value;
        }
        double factor = 1;
        if (t.unit == kTimesUpperNormal) {
            const auto it = upperNormals.constFind(source);
            if (it == upperNormals.constEnd() || !(*it > 0)) {
                f.problem = LabProblem::NoUpperNormal;
                gate.findings.push_back(f);
                continue;
            }
            factor = *it;
        }
        if (t.lower && value < *t.lower * factor) {
            f.problem = LabProblem::BelowLower;
            f.bound = *t.lower * factor;
            gate.findings.push_back(f);
        } else if (t.upper && value > *t.upper * factor) {
            f.problem = LabProblem::AboveUpper;
            f.bound = *t.upper * factor;
            gate.findings.push_back(f);
        }
    }
    return gate;
}

QString labGateQuestion(const LabGate& gate, int windowDays)
{
    QStringList lines;
    for (const LabFinding& f : gate.findings)
        lines << f.text(windowDays);
    lines << QStringLiteral("Yine de onaylansın mı?");
    return lines.join('\n');
}

int labWindowDays(const QString& settingValue)
{
    bool ok = false;
    const int n = settingValue.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 30 ? n : kDefaultLabWindowDays;
}

int administrationsAtVisit(const GivenDrug& drug, const QString& applicationLabel)
{
    static const QRegularExpression visitDay(QStringLiteral("(\\d+)\\.?\\s*gün"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(QStringLiteral("(\\d+)(?:\\s*-\\s*(\\d+))?"));
    int day = 1;
    const auto m = visitDay.match(applicationLabel);
    if (m.hasMatch())
        day = m.captured(1).toInt();

    bool namesADay = false;
    int count = 0;
    for (const QString& entry : drug.days) {
        if (!entry.contains(QStringLiteral("gün"), Qt::CaseInsensitive))
            continue;
        auto it = number.globalMatch(entry);
        while (it.hasNext()) {
            const auto n = it.next();
            namesADay = true;
            const int from = n.captured(1).toInt();
            const int to = n.captured(2).isEmpty() ? from : n.captured(2).toInt();
            if (from == day)
                count += std::max(1, to - from + 1);
        }
    }
    return namesADay ? count : 1;
}

namespace {

// The dose of one row, in its own unit, that the approved (or planned) applications hold.
struct RowTotal {
    double received = 0;
    double planned = 0;
};

RowTotal rowTotal(const GivenDrug& d, const CourseDoses& c)
{
    RowTotal t;
    for (const GivenApplication& a : c.applications) {
        if (a.status == 3)
            continue;
        const double given = *d.dose * administrationsAtVisit(d, a.label);
        if (a.status == 2)
            t.received += given;
        else
            t.planned += given;
    }
    return t;
}

}  // namespace

std::vector<LifetimeFigure> lifetimeDoses(const std::vector<LifetimeLimit>& limits,
                                          const std::vector<CourseDoses>& earlier, const CourseDoses& current)
{
    // The groups of the course's drugs, in the order of the limits.
    std::vector<LifetimeFigure> out;
    auto limitOf = [&](const QString& drug) -> const LifetimeLimit* {
        for (const LifetimeLimit& l : limits)
            if (sameDrug(l.drug, drug))
                return &l;
        return nullptr;
    };
    for (const LifetimeLimit& l : limits) {
        const bool inCourse = std::any_of(current.drugs.begin(), current.drugs.end(),
                                          [&](const GivenDrug& d) { return sameDrug(d.drug, l.drug); });
        if (!inCourse)
            continue;
        if (std::any_of(out.begin(), out.end(), [&](const LifetimeFigure& f) { return sameDrug(f.group, l.group); }))
            continue;
        LifetimeFigure f;
        f.group = l.group;
        f.unit = l.unit;
        f.limit = l.limit;
        // The strictest limit of the group's rows holds.
        for (const LifetimeLimit& other : limits)
            if (sameDrug(other.group, l.group))
                f.limit = std::min(f.limit, other.limit);
        out.push_back(f);
    }

    auto count = [&](const CourseDoses& c, bool isCurrent) {
        for (const GivenDrug& d : c.drugs) {
            const LifetimeLimit* l = limitOf(d.drug);
            if (!l)
                continue;
            auto f = std::find_if(out.begin(), out.end(), [&](const LifetimeFigure& x) { return sameDrug(x.group, l->group); });
            if (f == out.end())
                continue;
            const bool anyGiven = std::any_of(c.applications.begin(), c.applications.end(), [&](const GivenApplication& a) {
                return isCurrent ? a.status != 3 : a.status == 2;
            });
            if (!anyGiven)
                continue;
            QString where = d.drug + QStringLiteral(", ");
            if (isCurrent)
                where += QStringLiteral("bu kür");
            else if (c.plannedDate.isValid())
                where += QStringLiteral("Kayıt No %1 (%2)").arg(c.courseId).arg(c.plannedDate.toString(QStringLiteral("dd.MM.yyyy")));
            else
                where += QStringLiteral("Kayıt No %1").arg(c.courseId);
            if (!d.dose) {
                f->uncounted << where + QStringLiteral(": doz yok");
                continue;
            }
            if (d.unit.trimmed().compare(QStringLiteral("mg"), Qt::CaseInsensitive) != 0) {
                f->uncounted << where + QStringLiteral(": birim %1").arg(d.unit);
                continue;
            }
            double scale = l->factor;
            if (isPerSquareMetre(f->unit)) {
                if (!c.bsa || !(*c.bsa > 0)) {
                    f->uncounted << where + QStringLiteral(": vücut yüzey alanı yok");
                    continue;
                }
                scale /= *c.bsa;
            }
            const RowTotal t = rowTotal(d, c);
            f->received += t.received * scale;
            if (isCurrent)
                f->planned += t.planned * scale;
        }
    };
    for (const CourseDoses& c : earlier)
        if (c.courseId != current.courseId || current.courseId == 0)
            count(c, false);
    count(current, true);
    for (LifetimeFigure& f : out) {
        f.received = values::roundHalfEven(f.received, 2);
        f.planned = values::roundHalfEven(f.planned, 2);
    }
    return out;
}

QString lifetimeText(const LifetimeFigure& f)
{
    if (!f.uncounted.isEmpty())
        return QStringLiteral("Kümülatif en az %1 + %2 / %3 %4 (sayılamayan doz var)")
            .arg(figureText(f.received), figureText(f.planned), figureText(f.limit), f.unit);
    return QStringLiteral("Kümülatif %1 + %2 / %3 %4")
        .arg(figureText(f.received), figureText(f.planned), figureText(f.limit), f.unit);
}

QString lifetimeQuestion(const std::vector<LifetimeFigure>& figures)
{
    QStringList lines;
    for (const LifetimeFigure& f : figures) {
        if (!f.crosses())
            continue;
        if (f.uncounted.isEmpty()) {
            lines << QStringLiteral("%1: alınan %2 + bu kür %3 = %4 %5 (ömür boyu sınır %6 %5)")
                         .arg(f.group, figureText(f.received), figureText(f.planned), figureText(f.received + f.planned),
                              f.unit, figureText(f.limit));
            continue;
        }
        // The total is not known: what could not be counted comes first, the rest is a lower bound.
        lines << QStringLiteral("%1: toplam doz hesaplanamadı (ömür boyu sınır %2 %3)").arg(f.group, figureText(f.limit), f.unit);
        for (const QString& u : f.uncounted)
            lines << QStringLiteral("  sayılamadı: %1").arg(u);
        lines << QStringLiteral("  sayılabilen: alınan %1 + bu kür %2 = en az %3 %4")
                     .arg(figureText(f.received), figureText(f.planned), figureText(f.received + f.planned), f.unit);
    }
    if (lines.isEmpty())
        return {};
    lines << QStringLiteral("Yine de devam edilsin mi?");
    return lines.join('\n');
}

CapFinding checkSingleDose(const std::vector<SingleDoseCap>& caps, const QString& drug, std::optional<double> dose,
                           const QString& doseUnit)
{
    CapFinding f;
    for (const SingleDoseCap& c : caps) {
        if (!sameDrug(c.drug, drug))
            continue;
        f.capUnit = doseUnit;
        const QString from = c.unit.trimmed().toLower(), to = doseUnit.trimmed().toLower();
        double scale;
        if (from == to)
            scale = 1;
        else if (from == QLatin1String("mg") && to == QLatin1String("mcg"))
            scale = 1000;
        else if (from == QLatin1String("mcg") && to == QLatin1String("mg"))
            scale = 0.001;
        else {
            f.unreadableUnit = true;
            f.capUnit = c.unit;
            f.cap = c.cap;
            return f;
        }
        f.cap = c.cap * scale;
        f.above = dose && *dose > f.cap;
        return f;
    }
    return f;
}

QString capQuestion(const QString& drug, double dose, const QString& doseUnit, const CapFinding& f)
{
    return QStringLiteral("%1 %2 %3 hesaplandı; en yüksek tek doz %4 %5. Doz %4 %5 olarak yazılsın mı?")
        .arg(drug, figureText(dose), doseUnit, figureText(f.cap), f.capUnit);
}

QString capKeptValues(const QString& drug, double dose, const QString& doseUnit, const CapFinding& f)
{
    return QStringLiteral("%1 %2 %3 hesaplandı; en yüksek tek doz %4 %5; doz sınırın üstünde bırakıldı")
        .arg(drug, figureText(dose), doseUnit, figureText(f.cap), f.capUnit);
}

QString capNote(double dose, const QString& doseUnit, const CapFinding& f)
{
    return QStringLiteral("Hesaplanan %1 %2, tek doz sınırı %3 %4 uygulandı")
        .arg(figureText(dose), doseUnit, figureText(f.cap), f.capUnit);
}

QString fingerprint(const VerifiedContent& c)
{
    auto num = [](const std::optional<double>& v) { return v ? QString::number(*v, 'g', 15) : QStringLiteral("-"); };
    QStringList parts{num(c.height), num(c.weight), num(c.bsa), num(c.creatinine), num(c.gfr),
                      c.age ? QString::number(*c.age) : QStringLiteral("-"), c.sex.trimmed(), QString::number(c.reduction)};
    for (const VerifiedContent::Drug& d : c.drugs)
        parts << QStringLiteral("%1;%2;%3;%4;%5").arg(d.drug.trimmed(), num(d.dose), d.unit.trimmed(), num(d.computed), d.unit2.trimmed());
    return QString::fromLatin1(QCryptographicHash::hash(parts.join('|').toUtf8(), QCryptographicHash::Sha256).toHex());
}

VerificationRefusal checkVerifier(const VerificationAttempt& a)
{
    if (!a.verifierDoctorId || *a.verifierDoctorId <= 0)
        return VerificationRefusal::NoDoctor;
    // The doctor of the course; where the course names none, the user who has it open.
    const qint64 preparer = a.preparingDoctorId > 0 ? a.preparingDoctorId : a.currentUserDoctorId;
    if (*a.verifierDoctorId == preparer)
        return VerificationRefusal::SameDoctor;
    if (a.defaultPassword)
        return VerificationRefusal::DefaultPassword;
    if (!a.passwordMatches)
        return VerificationRefusal::WrongPassword;
    return VerificationRefusal::None;
}

QString verificationRefusalText(VerificationRefusal r)
{
    switch (r) {
    case VerificationRefusal::None:
        return {};
    case VerificationRefusal::NoDoctor:
        return QStringLiteral("Bu kullanıcı adıyla kayıtlı doktor yok");
    case VerificationRefusal::SameDoctor:
        return QStringLiteral("Kürü hazırlayan doktor kendi kürünü doğrulayamaz");
    case VerificationRefusal::WrongPassword:
        return QStringLiteral("Kullanıcı Adı/Şifre Yanlış");
    case VerificationRefusal::DefaultPassword:
        return QStringLiteral("Varsayılan şifre ile doğrulama yapılamaz");
    }
    return {};
}

bool verificationHolds(const QString& storedFingerprint, const QString& currentFingerprint)
{
    return !storedFingerprint.isEmpty() && storedFingerprint == currentFingerprint;
}

UnverifiedPolicy unverifiedPolicy(const QString& settingValue)
{
    const QString v = settingValue.trimmed().toUpper();
    if (v == QLatin1String("RED"))
        return UnverifiedPolicy::Refuse;
    if (v == QLatin1String("IZIN"))
        return UnverifiedPolicy::Allow;
    return UnverifiedPolicy::Ask;
}

ApprovalGate unverifiedApproval(UnverifiedPolicy policy, bool firstApplication, bool verified)
{
    if (verified || !firstApplication)
        return ApprovalGate::Proceed;
    switch (policy) {
    case UnverifiedPolicy::Refuse:
        return ApprovalGate::Refuse;
    case UnverifiedPolicy::Ask:
        return ApprovalGate::Ask;
    case UnverifiedPolicy::Allow:
        return ApprovalGate::Proceed;
    }
    return ApprovalGate::Ask;
}

}  // namespace zev::course::safety
