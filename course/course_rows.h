#pragma once
// The rows of the course window's two tables as the window holds them: the drug table (one row
// per drug of the course) and the application dates (one row per application of the patient's
// series of this protocol). Doses are numbers; the tables show them through their pictures.

#include "dose_rules.h"
#include "schedule_rules.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace zev::course {

inline constexpr int kDayCellCount = 8;

// One row of the drug table.
struct DrugTableRow {
    QVariant drugId;                      // t_kur_detay.ID, null for a row not yet filled
    std::optional<double> dose;           // "Doz": the reference dose per unit
    std::optional<double> protocolDose;   // the protocol's reference dose as built, for the 20 % check
    QString unit;                         // "Birim" (BIRIM_1)
    ComputedDose computed;                // "Hesaplanan": the patient's dose
    QString unit2;                        // "Birim1" (BIRIM_2)
    QString administration;               // "Veriliş Şekli"
    QString emesis;                       // "Emesiz", the drug's emetogenic level as text
    std::array<QString, kDayCellCount> days;  // "Veriliş Zamanı" 1..8
    int sequence = 1;                     // SIRA_NO as loaded; the saved order is the row position

    bool operator==(const DrugTableRow&) const = default;
};

// One row of the application dates.
struct ApplicationTableRow {
    QString label;              // ACIKLAMA
    QDate date;                 // TARIH; invalid when the application has no date yet
    int status = StatusPlanned; // ONAY_DRM
    QDate approvalDate;         // ONAY_TARIHI; invalid when not approved
    qint64 id = 0;              // t_hasta_kur_uygulama.ID, 0 for a row not yet written
    QVariant courseId;          // HASTA_KUR_ID: the course record the row belongs to; null = this course

    bool operator==(const ApplicationTableRow&) const = default;
};

using DrugRows = std::vector<DrugTableRow>;
using ApplicationRows = std::vector<ApplicationTableRow>;

}  // namespace zev::course
