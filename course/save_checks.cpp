#include "save_checks.h"

#include "course_texts.h"

#include <algorithm>

namespace zev::course {

using namespace texts;

namespace {

struct Required {
    const char* column;
    const char* editor;
    const QString& message;
};

const Required kRequired[] = {
    {"Tani_Id", "cxTani_Id", kNoGroup}, {"Kur_Id", "cxKur_Id", kNoProtocol}, {"Plan_Id", "cxPlan_Id", kNoPlan},
    {"Yas", "cxYas", kNoAge},           {"Boy", "cxBoy", kNoHeight},         {"Kilo", "cxKilo", kNoWeight},
    {"Vya", "cxVya", kNoBsaValue},
};

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

bool emptyValue(const QVariant& v)
{
    return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && blank(v.toString()));
}

SaveStep notice(const QString& text, const QString& focus)
{
    return {SaveStep::Kind::Notice, text, focus, false};
}

SaveStep question(const QString& text, bool stopAnswer)
{
    return {SaveStep::Kind::Question, text, {}, stopAnswer};
}

}  // namespace

QList<QString> requiredCourseColumns()
{
    QList<QString> columns;
    for (const Required& r : kRequired)
        columns << QString::fromLatin1(r.column);
    return columns;
}

QString missingDrugValues(const DrugRows& rows)
{
    QString list;
    int n = 0;
    for (const DrugTableRow& row : rows) {
        ++n;
        const bool noDay = std::all_of(row.days.begin(), row.days.end(), [](const QString& d) { return blank(d); });
        const std::pair<bool, const QString&> tests[] = {
            {emptyValue(row.drugId), kRowNoDrug},
            {!row.dose.has_value(), kRowNoDose},
            {blank(row.unit), kRowNoUnit},
            {!row.computed.value.has_value(), kRowNoComputed},
            {blank(row.administration), kRowNoAdministration},
            {noDay, kRowNoDay},
        };
        for (const auto& [fails, text] : tests)
            if (fails)
                list += QString::number(n) + kRowPrefix + text + QStringLiteral("\r\n");
    }
    return list;
}

QList<SaveStep> saveSteps(const SaveSnapshot& s, const std::function<PatientLookup(const QString& tcNo)>& patientExists)
{
    QList<SaveStep> steps;
    if (blank(s.tcNo))
        return {notice(kNoTcNo, QStringLiteral("cxTC_No"))};
    if (s.favouriteOpen)
        return {notice(kFinishFavourite, QStringLiteral("grpFavori"))};
    switch (patientExists ? patientExists(s.tcNo) : PatientLookup::Missing) {
    case PatientLookup::Found:
        break;
    case PatientLookup::Missing:
        return {notice(kPatientNotFound, QStringLiteral("cxTC_No"))};
    case PatientLookup::Failed:
        return {SaveStep{SaveStep::Kind::Abort, {}, {}, false}};
    }
    for (const Required& r : kRequired) {
        const QString column = QString::fromLatin1(r.column);
        const auto it = std::find_if(s.required.begin(), s.required.end(),
                                     [&](const auto& p) { return p.first.compare(column, Qt::CaseInsensitive) == 0; });
        if (it == s.required.end() || emptyValue(it->second))
            return {notice(r.message, QString::fromLatin1(r.editor))};
    }
    if (const QString missing = missingDrugValues(s.drugs); !missing.isEmpty())
        steps << question(kMissingValuesHead + missing + QStringLiteral("\r\n") + kMissingValuesTail, true);
    if (!s.reductionText.isEmpty() && s.reductionText != QLatin1String("0"))
        steps << question(kReductionHead + s.reductionText + kReductionTail, false);
    steps << question(s.name + kSaveQuestionTail, false);
    return steps;
}

}  // namespace zev::course
