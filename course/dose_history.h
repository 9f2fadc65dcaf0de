#pragma once
// The dose history of a patient's series: one column per approved application (in the order the
// applications were written), one row per drug plus a first row for weight and body surface, each
// cell the calculated dose and unit given on that date. Built from the rows the two history
// queries read; the window puts the result into Tree_Order.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace zev::course {

inline const QString kHistoryMeasuresRow = QStringLiteral("Kilo / Vya");

// An approved application: t_hasta_kur_uygulama.ID and TARIH.
struct ApprovedApplication {
    qint64 id = 0;
    QDate date;
};

// One drug row of the course record an approved application belongs to.
struct HistoryDose {
    qint64 applicationId = 0;        // u.ID
    QVariant drugId;                 // t_hasta_kur_detay.ILAC_ID
    QString drugName;                // t_kur_detay.ILAC
    std::optional<double> dose;      // HESAP_DOZ
    QString unit;                    // BIRIM_2
    std::optional<double> weight;    // the course's kilo
    std::optional<double> bsa;       // the course's VYA
};

struct DoseHistoryColumn {
    QString name;      // "Tree_Order_" + the application's ID
    QString caption;   // the application's date as text + " "
    qint64 applicationId = 0;
};

struct DoseHistoryRow {
    QString first;     // "Kilo / Vya" or the drug's name
    QVariant drugId;   // null for the first row
    QStringList cells; // one per date column, empty where nothing was given
};

struct DoseHistory {
    QString seriesCaption;                // Seri_No + ". Seri "
    std::vector<DoseHistoryColumn> columns;
    std::vector<DoseHistoryRow> rows;     // the weight row first, then one per drug

    int columnOf(qint64 applicationId) const;
    const DoseHistoryRow* rowOf(const QVariant& drugId) const;
};

// Dates and numbers are written as the regional settings show them ("02.12.2026 ", "1,96").
// A drug row whose application has no column (not approved any more) is left out.
DoseHistory buildDoseHistory(const QString& seriesNo, const std::vector<ApprovedApplication>& applications,
                             const std::vector<HistoryDose>& doses);

// "80 / 1,96"; an empty measurement shows as empty text on its side.
QString historyMeasuresText(std::optional<double> weight, std::optional<double> bsa);
// "144,5 mg"; only the unit when the dose is empty.
QString historyDoseText(std::optional<double> dose, const QString& unit);

}  // namespace zev::course
