#pragma once
// What the safety checks read from and write to the database: the thresholds, caps and limits in
// use, the patient's laboratory records and saved courses, the hospital's upper normal values, the
// second doctor's verifications, and the course's overrides with their rows of the activity log.
//
// Every value is bound; reads report a database error in the "Hata" box and return what was read.

#include "course_rows.h"
#include "safety_rules.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace zev {
class AppContext;
}

namespace zev::course::safety {

// The rows with STATUS 1.
std::vector<LabThreshold> loadThresholds(AppContext& ctx);
std::vector<SingleDoseCap> loadDoseCaps(AppContext& ctx);
std::vector<LifetimeLimit> loadLifetimeLimits(AppContext& ctx);

// Every laboratory record of the patient, with the values that are not null.
std::vector<LabRecord> loadLabRecords(AppContext& ctx, const QString& tcNo);
// The hospital row's upper normal values ("<TEST>_UST") by test column, those above 0.
QHash<QString, double> loadUpperNormals(AppContext& ctx);

// Every saved course of the patient with its drug rows (drug names from the catalogue) and
// applications.
std::vector<CourseDoses> loadPatientCourses(AppContext& ctx, const QString& tcNo);
// The course in the window as the dose counts see it; `courseId` 0 for a course not yet saved.
// Application rows of earlier course records shown with it are left out: they count with their
// own course.
CourseDoses currentCourseDoses(AppContext& ctx, qint64 courseId, std::optional<double> bsa, const DrugRows& drugs,
                               const ApplicationRows& applications);
// The catalogue's drug name of a drug row (t_kur_detay.ILAC); empty when unknown.
QString drugName(AppContext& ctx, const QVariant& drugId);

// What a verification covers, read from the saved course; nullopt when the course is not saved.
std::optional<VerifiedContent> loadVerifiedContent(AppContext& ctx, qint64 courseId);

struct StoredVerification {
    qint64 doctorId = 0;
    QString doctorName;
    QDateTime when;
    QString fingerprint;
};
// The course's verification in force, if any (the latest row still marked valid).
std::optional<StoredVerification> currentVerification(AppContext& ctx, qint64 courseId);
// True when the course has a verification and what it covered is what is saved now.
bool isCourseVerified(AppContext& ctx, qint64 courseId);
// Records a verification of the saved course (earlier ones of the course are no longer in
// force), in one transaction. False after the "Hata" box.
bool recordVerification(AppContext& ctx, qint64 courseId, qint64 doctorId, const QString& doctorName,
                        const QString& fingerprint);
// After a save: a verification whose content no longer matches the saved course is no longer
// in force. Returns true when one was voided.
bool voidOutdatedVerification(AppContext& ctx, qint64 courseId);

// The doctor whose login name (AD.SOYAD) is `loginName`; nullopt when there is none.
struct Doctor {
    qint64 id = 0;
    QString name;  // "AD SOYAD"
};
std::optional<Doctor> doctorByLoginName(AppContext& ctx, const QString& loginName);

// The events of the override rows (column OLAY of T_LOG and of t_kur_istisna).
inline const QString kLabOverrideEvent = QStringLiteral("Laboratuvar Eşiği Aşıldı");
inline const QString kLifetimeOverrideEvent = QStringLiteral("Ömür Boyu Doz Aşıldı");
inline const QString kUnverifiedOverrideEvent = QStringLiteral("Doğrulanmamış Kür Onaylandı");
inline const QString kDoseCapKeptEvent = QStringLiteral("Tek Doz Sınırı Aşıldı");
inline const QString kDoseCapEvent = QStringLiteral("Tek Doz Sınırı");

// One row of T_LOG: the next LOG_NO (computed inside the write's transaction), the user, the
// values (ACIKLAMA_1), the reason (ACIKLAMA_2), the engine's time and the event. Texts longer than
// their column end in "…". False after the "Hata" box; nothing written.
bool writeOverride(AppContext& ctx, const QString& event, const QString& valuesText, const QString& reason);

// A check the user went past for a course, written with the approval or save it belongs to.
struct Override {
    QString event;
    QString values;         // as the question showed them, on one line
    QString reason;
    QDate applicationDate;  // the application approved, for the laboratory gate
};
using Overrides = std::vector<Override>;

// Writes each override of the course `courseId` (t_hasta_kur.Id): a row of t_kur_istisna (its key
// numbered by the engine) and the log row of T_LOG ("Kür <Id>[, <date>]: <values>"), inside the
// transaction the caller holds. Throws DbError.
void writeOverrides(AppContext& ctx, qint64 courseId, const Overrides& overrides);


}  // namespace zev::course::safety
