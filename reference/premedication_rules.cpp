#include "premedication_rules.h"

namespace zev {

namespace {
const QString kActive = QStringLiteral("1");
}

std::optional<int> secondActiveSelection(const QList<PremedicationStatusRow>& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].status != kActive)
            continue;
        const QString& drug = rows[i].drug;
        for (int j = i + 1; j < rows.size(); ++j)
            if (rows[j].status == kActive && rows[j].drug == drug)
                return j;
    }
    return std::nullopt;
}

QString twoSelectionsMessage(const QString& drug)
{
    return drug + QStringLiteral(" Adlı İlaç İçin İki Seçim Yapılmıştır. Düzeltiniz.");
}

}  // namespace zev
