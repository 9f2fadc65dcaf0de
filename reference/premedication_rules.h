#pragma once
// The rule of the premedication window that needs no widgets: one active premedication text per
// drug name.

#include <QList>
#include <QString>
#include <optional>

namespace zev {

// What the rule looks at in one list row: the drug name and the "Durum" text ("1" active).
struct PremedicationStatusRow {
    QString drug;
    QString status;
};

// Scans the rows in list order; for the first active row i that has a later active row j with the
// same drug name (exact, case-sensitive), returns j. nullopt when every drug has at most one
// active row.
std::optional<int> secondActiveSelection(const QList<PremedicationStatusRow>& rows);

// The warning shown for such a pair: the drug name + " Adlı İlaç İçin İki Seçim Yapılmıştır. Düzeltiniz."
QString twoSelectionsMessage(const QString& drug);

}  // namespace zev
