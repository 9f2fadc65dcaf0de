#include "dose_history.h"

#include "values.h"

#include <QLocale>

namespace zev::course {

int DoseHistory::columnOf(qint64 applicationId) const
{
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c].applicationId == applicationId)
            return int(c);
    return -1;
}

const DoseHistoryRow* DoseHistory::rowOf(const QVariant& drugId) const
{
    for (const DoseHistoryRow& r : rows)
        if (!r.drugId.isNull() && r.drugId == drugId)
            return &r;
    return nullptr;
}

QString historyMeasuresText(std::optional<double> weight, std::optional<double> bsa)
{
    return (weight ? values::numberText(*weight) : QString()) + QStringLiteral(" / ")
           + (bsa ? values::numberText(*bsa) : QString());
}

QString historyDoseText(std::optional<double> dose, const QString& unit)
{
    if (!dose)
        return unit;
    return values::numberText(*dose) + QLatin1Char(' ') + unit;
}

DoseHistory buildDoseHistory(const QString& seriesNo, const std::vector<ApprovedApplication>& applications,
                             const std::vector<HistoryDose>& doses)
{
    DoseHistory h;
    h.seriesCaption = seriesNo + QStringLiteral(". Seri ");
    for (const ApprovedApplication& a : applications) {
        if (h.columnOf(a.id) >= 0)
            continue;
        const QString date = a.date.isValid() && !values::isEmptyDate(a.date)
                                 ? QLocale().toString(a.date, values::shortDateFormat())
                                 : QString();
        h.columns.push_back({QStringLiteral("Tree_Order_") + QString::number(a.id), date + QLatin1Char(' '), a.id});
    }
    const auto columnCount = qsizetype(h.columns.size());
    h.rows.push_back({kHistoryMeasuresRow, QVariant(), QStringList(columnCount, QString())});

    for (const HistoryDose& d : doses) {
        const int column = h.columnOf(d.applicationId);
        if (column < 0)
            continue;
        DoseHistoryRow* row = nullptr;
        for (size_t r = 1; r < h.rows.size() && !row; ++r)
            if (h.rows[r].drugId == d.drugId)
                row = &h.rows[r];
        if (!row) {
            h.rows.push_back({QString(), d.drugId, QStringList(columnCount, QString())});
            row = &h.rows.back();
        }
        row->first = d.drugName;
        row->cells[column] = historyDoseText(d.dose, d.unit);
        h.rows.front().cells[column] = historyMeasuresText(d.weight, d.bsa);
    }
    return h;
}

}  // namespace zev::course
