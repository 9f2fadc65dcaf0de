#pragma once
// The clinical safety checks of a course without widgets or database: the laboratory gate before
// an application is approved, the lifetime dose of the drugs that have a limit, the maximum single
// dose, and what a second doctor's verification covers. Each takes the reference rows
// (t_onay_esik, t_omur_doz, t_doz_tavan) and the patient's figures as plain values and returns
// what it found together with the question the window asks.
//
// Nothing passes on a value the rule cannot interpret: a missing, stale or unreadable value is
// listed in the question like a value out of range.

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace zev::course::safety {

// ---- Reference rows ----------------------------------------------------------------------------

// The measure of a threshold that is not a column of t_hasta_lab: the Cockcroft–Gault clearance
// computed from the record's KREATININ.
inline const QString kClearance = QStringLiteral("KLIRENS");
// The unit of a bound given as a multiple of the hospital's upper normal value.
inline const QString kTimesUpperNormal = QStringLiteral("× NÜS");

// One row of t_onay_esik. An empty `drug` is a general threshold.
struct LabThreshold {
    QString drug;
    QString measure;  // t_hasta_lab column (upper case) or kClearance
    QString label;    // "Nötrofil"
    std::optional<double> lower;  // the value must be at least this
    std::optional<double> upper;  // the value must be at most this
    QString unit;
};

// One row of t_doz_tavan.
struct SingleDoseCap {
    QString drug;
    double cap = 0;
    QString unit;  // "mg"
};

// One row of t_omur_doz: the drug's doses count `factor` times toward its group's `limit`.
struct LifetimeLimit {
    QString drug;
    QString group;
    double factor = 1;
    double limit = 0;
    QString unit;  // "mg/m²": summed per m² of each course's BSA; otherwise summed as given
};

// Drug names are compared as the catalogue spells them, Turkish capitals folded.
bool sameDrug(const QString& a, const QString& b);

// ---- Numbers -----------------------------------------------------------------------------------

// A figure of a question: at most two decimals, no grouping, in the regional format ("0,9", "450").
QString figureText(double v);

// ---- Laboratory gate ---------------------------------------------------------------------------

// One row of t_hasta_lab: its date and its values by column name (upper case); a null value is
// absent from `values`.
struct LabRecord {
    QDate date;
    QHash<QString, double> values;
};

// What the clearance needs besides the creatinine: the course's weight, age and sex.
struct ClearanceInputs {
    std::optional<double> weight;
    std::optional<int> age;
    QString sex;
};

// The range a value must lie in to be read in the unit of its threshold (neutrophils and
// platelets ×10⁹/L, haemoglobin g/dL, bilirubin and creatinine mg/dL). A neutrophil count typed
// per mm³ (1500) lies outside and is not readable; it is never converted by guess.
struct ReadableRange {
    double min = 0;
    double max = 0;
};
std::optional<ReadableRange> readableRange(const QString& measure);

enum class LabProblem {
    Missing,        // no value of the measure in any record
    Stale,          // only older than the window
    Unreadable,     // outside the readable range of its unit
    NoUpperNormal,  // a bound in × NÜS, and the hospital row has no upper normal value
    NoClearance,    // creatinine there, but weight, age or sex missing
    BelowLower,
    AboveUpper,
};

struct LabFinding {
    LabThreshold threshold;
    LabProblem problem = LabProblem::Missing;
    std::optional<double> value;  // the value read (the clearance for kClearance)
    std::optional<double> bound;  // the bound crossed, in the value's unit
    QDate date;                   // the record the value came from

    // One line of the question: "Nötrofil 0,9 (alt sınır 1,5)".
    QString text(int windowDays) const;
};

struct LabGate {
    std::vector<LabFinding> findings;  // in the order of the thresholds
    bool passes() const { return findings.empty(); }
};

// The thresholds that apply to a course: the general ones and those of its drugs, each once.
std::vector<LabThreshold> applicableThresholds(const std::vector<LabThreshold>& all, const QStringList& courseDrugs);

// Checks each applicable threshold against the latest value of its measure dated from
// `applicationDate` − `windowDays` to `applicationDate` (a record after the application date is
// not used). `upperNormals` are the hospital row's upper normal values by test column.
LabGate checkLaboratory(const std::vector<LabRecord>& records, const QDate& applicationDate, int windowDays,
                        const std::vector<LabThreshold>& thresholds, const QStringList& courseDrugs,
                        const ClearanceInputs& clearance, const QHash<QString, double>& upperNormals);

// "Nötrofil 0,9 (alt sınır 1,5)\n…\nYine de onaylansın mı?", asked with No preselected.
QString labGateQuestion(const LabGate& gate, int windowDays);
inline const QString kSafetyTitle = QStringLiteral("Uyarı");
// The prompt of the reason asked after "Yes"; an empty reason does not approve.
inline const QString kOverrideReasonPrompt = QStringLiteral("Onay gerekçesini yazınız:");
inline const QString kOverrideReasonMissing = QStringLiteral("Gerekçe yazılmadan onaylanamaz");

// The window of days, a setting: a whole number from 0 to 30, otherwise the default 3.
inline constexpr int kDefaultLabWindowDays = 3;
inline const QString kLabWindowSetting = QStringLiteral("K_LAB_GUN");
int labWindowDays(const QString& settingValue);

// ---- Doses given -------------------------------------------------------------------------------

// One drug row of a course as the dose counts see it.
struct GivenDrug {
    QString drug;
    std::optional<double> dose;  // the computed dose per administration
    QString unit;                // its unit (BIRIM_2)
    std::array<QString, 8> days; // the day entries ("1, 8. gün", "1-3. gün")
};

// One application of a course.
struct GivenApplication {
    QString label;  // "1. Kür", "1. Kür 8. gün"
    int status = 0; // ONAY_DRM
};

struct CourseDoses {
    qint64 courseId = 0;
    std::optional<double> bsa;
    std::vector<GivenDrug> drugs;
    std::vector<GivenApplication> applications;
    QDate plannedDate = QDate();  // KUR_TARIHI, naming the course in a question (invalid: none)
};

// How many administrations of a drug row one application (one visit) holds: a visit's day is
// the number before "gün" in its label (day 1 when none); the row is given at that visit when
// one of its day entries names the day or a range starting on it ("2-5. gün" gives 4 on day 2).
// A row whose day entries name no day counts once at every visit: counting too much asks early,
// counting too little would not ask at all.
int administrationsAtVisit(const GivenDrug& drug, const QString& applicationLabel);

// ---- Lifetime dose -----------------------------------------------------------------------------

struct LifetimeFigure {
    QString group;
    QString unit;
    double limit = 0;
    double received = 0;  // approved applications of the earlier courses and of this one
    double planned = 0;   // this course's applications not approved and not cancelled
    // Doses that could not be counted (a per-m² limit and a course without BSA, a dose without
    // a number, a unit that is not "mg"), each naming its course as the course list does
    // ("DOKSORUBİSİN, Kayıt No 7 (05.01.2026): vücut yüzey alanı yok"; "bu kür" for the course
    // in the window). The figures are then only what could be counted: the total is unknown, and
    // the question and the column say so instead of showing a total that looks complete.
    QStringList uncounted;
    bool crosses() const { return received + planned > limit || !uncounted.isEmpty(); }
};

// The groups the course's drugs belong to, each with what was received and what is planned.
// `earlier` are the patient's other courses as saved; `current` is the course in the window.
std::vector<LifetimeFigure> lifetimeDoses(const std::vector<LifetimeLimit>& limits,
                                          const std::vector<CourseDoses>& earlier, const CourseDoses& current);

// The text beside a drug of a limited group: "Kümülatif 300 + 150 / 450 mg/m²"; with a dose that
// could not be counted "Kümülatif en az 300 + 150 / 450 mg/m² (sayılamayan doz var)".
QString lifetimeText(const LifetimeFigure& f);
// Asked at save and approval when a group would cross its limit ("… Yine de devam edilsin mi?"),
// or when one of its doses could not be counted: then the question names those doses and gives
// the counted figures as a lower bound ("en az"), never as the total.
QString lifetimeQuestion(const std::vector<LifetimeFigure>& figures);

// ---- Single-dose cap ---------------------------------------------------------------------------

struct CapFinding {
    bool above = false;
    bool unreadableUnit = false;  // a cap exists, but the dose's unit cannot be compared with it
    double cap = 0;               // in the dose's unit
    QString capUnit;
};
// The cap of the drug compared with a computed dose in `doseUnit` ("mg" or "mcg").
CapFinding checkSingleDose(const std::vector<SingleDoseCap>& caps, const QString& drug,
                           std::optional<double> dose, const QString& doseUnit);
// "VİNKRİSTİN 2,66 mg hesaplandı; en yüksek tek doz 2 mg. Doz 2 mg olarak yazılsın mı?"
QString capQuestion(const QString& drug, double dose, const QString& doseUnit, const CapFinding& f);
// The values of a dose kept above its cap, as its override keeps them: "VİNKRİSTİN 2,66 mg
// hesaplandı; en yüksek tek doz 2 mg; doz sınırın üstünde bırakıldı".
QString capKeptValues(const QString& drug, double dose, const QString& doseUnit, const CapFinding& f);
// The note kept in the drug row's note when the cap is written: "Hesaplanan 2,66 mg, tek doz
// sınırı 2 mg uygulandı".
QString capNote(double dose, const QString& doseUnit, const CapFinding& f);

// ---- Verification ------------------------------------------------------------------------------

// What a verification covers: the body measures, creatinine and GFR, the reduction and every drug
// row's dose and units, in order. A change of any of these after the verification voids it.
struct VerifiedContent {
    std::optional<double> height, weight, bsa, creatinine, gfr;
    std::optional<int> age;
    QString sex;
    int reduction = 0;
    struct Drug {
        QString drug;
        std::optional<double> dose;
        QString unit;
        std::optional<double> computed;
        QString unit2;
    };
    std::vector<Drug> drugs;
};
// A SHA-256 of the content in a fixed text form (hexadecimal, 64 characters).
QString fingerprint(const VerifiedContent& c);

enum class VerificationRefusal { None, NoDoctor, SameDoctor, WrongPassword, DefaultPassword };
struct VerificationAttempt {
    std::optional<qint64> verifierDoctorId;  // the doctor whose login name was typed, if any
    qint64 preparingDoctorId = 0;            // t_hasta_kur.Doktor_Id
    qint64 currentUserDoctorId = 0;          // the signed-in user, standing in for a course without doctor
    bool passwordMatches = false;            // checked as the login checks it
    bool defaultPassword = false;            // the typed password is the default one
};
VerificationRefusal checkVerifier(const VerificationAttempt& a);
QString verificationRefusalText(VerificationRefusal r);

// A stored verification holds while its fingerprint is the course's fingerprint now.
bool verificationHolds(const QString& storedFingerprint, const QString& currentFingerprint);

// Approving the first application of a course nobody verified: refused, asked, or allowed,
// a setting ("RED", "SOR", "IZIN"; anything else asks).
enum class UnverifiedPolicy { Refuse, Ask, Allow };
inline const QString kUnverifiedPolicySetting = QStringLiteral("K_DOGRULAMA");
UnverifiedPolicy unverifiedPolicy(const QString& settingValue);
enum class ApprovalGate { Proceed, Ask, Refuse };
ApprovalGate unverifiedApproval(UnverifiedPolicy policy, bool firstApplication, bool verified);
inline const QString kUnverifiedQuestion = QStringLiteral(
    "Kür ikinci bir doktor tarafından doğrulanmadı. Yine de onaylansın mı?");
inline const QString kUnverifiedRefusal = QStringLiteral(
    "Kür ikinci bir doktor tarafından doğrulanmadan ilk uygulama onaylanamaz");

}  // namespace zev::course::safety
