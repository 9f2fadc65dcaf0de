#include "course_writer.h"

#include "connection.h"
#include "db_error.h"
#include "sql_exec.h"
#include "values.h"

#include <cmath>

namespace zev::course {

namespace {

const QString kCourseDate = QStringLiteral("KUR_TARIHI");
const QString kSeries = QStringLiteral("Seri_No");

// A date of the dates table as stored: the empty date when the row has none.
QDate storedDate(const QDate& d)
{
    return d.isValid() ? d : values::emptyDate();
}

bool hasNoDate(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return true;
    const QDateTime dt = v.toDateTime();
    return !dt.isValid() || values::isEmptyDate(dt.date());
}

// The emetogenic level as the column holds it: a whole number, 0 when the cell is empty or holds
// no whole number.
int emesisLevel(const QString& text)
{
    const std::optional<double> v = values::parseNumber(text.trimmed());
    if (!v || !std::isfinite(*v) || *v != std::trunc(*v) || std::abs(*v) > 32767)
        return 0;
    return int(*v);
}

QVariant blankAsNull(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : v;
}

QVariant nullable(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

}  // namespace

ApplicationRows applicationsToWrite(ApplicationRows rows, const QDate& today)
{
    if (rows.empty()) {
        ApplicationTableRow row;
        row.date = today;
        row.status = StatusPlanned;
        rows.push_back(row);
    }
    return rows;
}

CourseWriter::CourseWriter(Connection& connection)
    : m_conn(connection), m_q(connection, QStringLiteral("qCourseWriter"))
{
}

bool CourseWriter::save(Dataset& course, const DrugRows& drugs, const ApplicationRows& applications, bool noDecimals,
                        const std::function<void(const QVariant& courseId)>& alsoWrite)
{
    const bool editing = course.isEditing();
    const QVariant plannedBefore = editing ? course.value(kCourseDate) : QVariant();
    try {
        Transaction t(m_conn);
        post(course, drugs, applicationsToWrite(applications, m_conn.now().date()), noDecimals);
        if (alsoWrite)
            alsoWrite(course.value(QStringLiteral("Id")));
        t.commit();
        return true;
    } catch (const DbError& e) {
        // The rollback has put the record back into its editing state; the planned date follows
        // the dates table again at the next attempt.
        if (editing && course.isEditing())
            course.setField(kCourseDate, plannedBefore);
        m_conn.reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
        return false;
    }
}

void CourseWriter::post(Dataset& course, const DrugRows& drugs, const ApplicationRows& applications, bool noDecimals)
{
    if (course.state() == Dataset::State::Insert)
        takeSeriesNumber(course);
    if (course.isEditing()) {
        if (hasNoDate(course.value(kCourseDate))) {
            const QDate first = applications.empty() ? QDate() : applications.front().date;
            course.setField(kCourseDate, storedDate(first));
        }
        course.post();
    }
    WriteCourseDetails(course.value(QStringLiteral("Id")), course.value(QStringLiteral("Kur_Id")),
                       course.value(QStringLiteral("TC_No")).toString(), drugs, applications, noDecimals);
}

void CourseWriter::takeSeriesNumber(Dataset& course)
{
    const QVariant proposed = course.value(kSeries);
    if (proposed.isNull() || proposed.toLongLong() <= 0)
        return;  // a course outside the series numbering
    // The number proposed at intake was the patient's highest + 1 then; another workstation may
    // have started that series since. Read again under the lock, inside the save's transaction.
    m_conn.lockForNewKey(QStringLiteral("t_hasta_kur"));
    ExecuteSql(m_q, QStringLiteral("SELECT MAX(Seri_No) AS SON FROM t_hasta_kur WHERE TC_No=:TC_NO"),
               SqlValues{{QStringLiteral("TC_NO"), course.value(QStringLiteral("TC_No"))}}, SqlMode::Open,
               SqlErrors::Throw);
    const QVariant highest = m_q.field(QStringLiteral("SON")).value();
    m_q.close();
    const qint64 next = (highest.isNull() ? 0 : highest.toLongLong()) + 1;
    if (next != proposed.toLongLong())
        course.setField(kSeries, next);
}

void CourseWriter::WriteCourseDetails(const QVariant& courseId, const QVariant& protocolId, const QString& tcNo,
                                      const DrugRows& drugs, const ApplicationRows& applications, bool noDecimals)
{
    if (courseId.isNull() || courseId.toLongLong() <= 0)
        throw DbError(QStringLiteral("Kür kaydının numarası yok; satırları yazılamadı."));
    writeDrugRows(courseId, drugs, noDecimals);
    writeApplicationRows(courseId, protocolId, tcNo, applications);
}

void CourseWriter::writeDrugRows(const QVariant& courseId, const DrugRows& drugs, bool noDecimals)
{
    ExecuteCommand(m_q, QStringLiteral("DELETE FROM t_hasta_kur_detay where HASTA_KUR_ID=:ID"),
                   SqlValues{{QStringLiteral("ID"), courseId}}, SqlErrors::Throw);
    const QString insert = QStringLiteral(
        "INSERT INTO t_hasta_kur_detay VALUES(:HASTA_KUR_ID,:ILAC_ID,:DOZ,:HESAP_DOZ,:BIRIM_1,:BIRIM_2,"
        ":VERILIS_SEKLI,:EMESIZ,:GUN_1,:GUN_2,:GUN_3,:GUN_4,:GUN_5,:GUN_6,:GUN_7,:GUN_8,:SIRA_NO)");
    int position = 0;
    for (const DrugTableRow& row : drugs) {
        ++position;
        SqlValues v{
            {QStringLiteral("HASTA_KUR_ID"), courseId},
            {QStringLiteral("ILAC_ID"), blankAsNull(row.drugId)},
            {QStringLiteral("DOZ"), row.dose.value_or(0.0)},
            {QStringLiteral("HESAP_DOZ"), nullable(savedDose(row.computed.value, noDecimals))},
            {QStringLiteral("BIRIM_1"), row.unit},
            {QStringLiteral("BIRIM_2"), row.unit2},
            {QStringLiteral("VERILIS_SEKLI"), row.administration},
            {QStringLiteral("EMESIZ"), emesisLevel(row.emesis)},
        };
        for (int d = 0; d < kDayCellCount; ++d)
            v.append({QStringLiteral("GUN_%1").arg(d + 1), row.days[size_t(d)]});
        v.append({QStringLiteral("SIRA_NO"), position});
        ExecuteCommand(m_q, insert, v, SqlErrors::Throw);
    }
}

void CourseWriter::writeApplicationRows(const QVariant& courseId, const QVariant& protocolId, const QString& tcNo,
                                        const ApplicationRows& applications)
{
    const SqlValues scope{{QStringLiteral("KUR_ID"), protocolId}, {QStringLiteral("TC_NO"), tcNo}};
    SqlValues own = scope;
    own.append({QStringLiteral("ID"), courseId});
    ExecuteCommand(m_q,
                   QStringLiteral("DELETE FROM t_hasta_kur_uygulama where KUR_ID=:KUR_ID AND TC_No=:TC_NO AND "
                                  "HASTA_KUR_ID=:ID"),
                   own, SqlErrors::Throw);
    for (const ApplicationTableRow& row : applications) {
        if (row.id <= 0)
            continue;
        SqlValues shown = scope;
        shown.append({QStringLiteral("ID"), row.id});
        ExecuteCommand(m_q,
                       QStringLiteral("DELETE FROM t_hasta_kur_uygulama where ID=:ID AND KUR_ID=:KUR_ID AND TC_No=:TC_NO"),
                       shown, SqlErrors::Throw);
    }
    const QString insert = QStringLiteral(
        "INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_NO,ONAY_DRM,ONAY_TARIHI) "
        "VALUES(:HASTA_KUR_ID,:KUR_ID,:ACIKLAMA,:TARIH,:TC_NO,:ONAY_DRM,:ONAY_TARIHI)");
    for (const ApplicationTableRow& row : applications) {
        const QVariant owner = blankAsNull(row.courseId);
        ExecuteCommand(m_q, insert,
                       SqlValues{{QStringLiteral("HASTA_KUR_ID"), owner.isNull() ? courseId : owner},
                                 {QStringLiteral("KUR_ID"), protocolId},
                                 {QStringLiteral("ACIKLAMA"), row.label},
                                 {QStringLiteral("TARIH"), storedDate(row.date)},
                                 {QStringLiteral("TC_NO"), tcNo},
                                 {QStringLiteral("ONAY_DRM"), row.status},
                                 {QStringLiteral("ONAY_TARIHI"), storedDate(row.approvalDate)}},
                       SqlErrors::Throw);
    }
}

}  // namespace zev::course
