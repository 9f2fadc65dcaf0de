#include "safety_records.h"

#include "app_context.h"
#include "connection.h"
#include "current_user.h"
#include "db_error.h"
#include "schema.h"
#include "sql_exec.h"

namespace zev::course::safety {

namespace {

const QString kError = QStringLiteral("Hata");

std::optional<double> optDouble(const Dataset& q, const QString& name)
{
    const Field f = q.field(name);
    if (f.isNull())
        return std::nullopt;
    return f.asDouble();
}

// A scratch query of its own: the checks run in the middle of the windows' work.
struct Query {
    explicit Query(AppContext& ctx) : q(ctx.connection()) {}
    Dataset q;
};

QString cut(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    return text.left(length - 1) + QChar(0x2026);
}

}  // namespace

std::vector<LabThreshold> loadThresholds(AppContext& ctx)
{
    std::vector<LabThreshold> out;
    Query s(ctx);
    if (!ExecuteSql(s.q, QStringLiteral("SELECT * FROM t_onay_esik WHERE STATUS=1 ORDER BY ID")))
        return out;
    for (s.q.first(); !s.q.eof(); s.q.next())
        out.push_back({s.q.field("ILAC_ADI").asString().trimmed(), s.q.field("OLCUM").asString().trimmed().toUpper(),
                       s.q.field("ACIKLAMA").asString(), optDouble(s.q, "ALT_SINIR"), optDouble(s.q, "UST_SINIR"),
                       s.q.field("BIRIM").asString().trimmed()});
    return out;
}

std::vector<SingleDoseCap> loadDoseCaps(AppContext& ctx)
{
    std::vector<SingleDoseCap> out;
    Query s(ctx);
    if (!ExecuteSql(s.q, QStringLiteral("SELECT * FROM t_doz_tavan WHERE STATUS=1 AND TAVAN_DOZ>0 ORDER BY ID")))
        return out;
    for (s.q.first(); !s.q.eof(); s.q.next())
        out.push_back({s.q.field("ILAC_ADI").asString().trimmed(), s.q.field("TAVAN_DOZ").asDouble(),
                       s.q.field("BIRIM").asString().trimmed()});
    return out;
}

std::vector<LifetimeLimit> loadLifetimeLimits(AppContext& ctx)
{
    std::vector<LifetimeLimit> out;
    Query s(ctx);
    if (!ExecuteSql(s.q, QStringLiteral("SELECT * FROM t_omur_doz WHERE STATUS=1 AND SINIR>0 AND KATSAYI>0 ORDER BY ID")))
        return out;
    for (s.q.first(); !s.q.eof(); s.q.next()) {
        QString group = s.q.field("GRUP").asString().trimmed();
        const QString drug = s.q.field("ILAC_ADI").asString().trimmed();
        out.push_back({drug, group.isEmpty() ? drug : group, s.q.field("KATSAYI").asDouble(), s.q.field("SINIR").asDouble(),
                       s.q.field("BIRIM").asString().trimmed()});
    }
    return out;
}

std::vector<LabRecord> loadLabRecords(AppContext& ctx, const QString& tcNo)
{
    std::vector<LabRecord> out;
    Query s(ctx);
    if (!ExecuteSql(s.q, QStringLiteral("SELECT * FROM t_hasta_lab WHERE TC_NO=:TC_NO"), {{QStringLiteral("TC_NO"), tcNo}}))
        return out;
    const schema::Table* lab = schema::findTable(u"t_hasta_lab");
    for (s.q.first(); !s.q.eof(); s.q.next()) {
        LabRecord r;
        r.date = s.q.field("TARIH").asDate();
        for (const schema::Column& c : lab->columns) {
            if (c.type != schema::ColType::Double)
                continue;
            if (const auto v = optDouble(s.q, c.name))
                r.values.insert(c.name.toUpper(), *v);
        }
        out.push_back(std::move(r));
    }
    return out;
}

QHash<QString, double> loadUpperNormals(AppContext& ctx)
{
    QHash<QString, double> out;
    Query s(ctx);
    if (!ExecuteSql(s.q, QStringLiteral("SELECT * FROM t_hastane_tanim")) || s.q.eof())
        return out;
    const schema::Table* lab = schema::findTable(u"t_hasta_lab");
    for (const schema::Column& c : lab->columns) {
        if (c.type != schema::ColType::Double)
            continue;
        if (const auto v = optDouble(s.q, c.name + QStringLiteral("_UST")); v && *v > 0)
            out.insert(c.name.toUpper(), *v);
    }
    return out;
}

namespace {

void loadCourseRows(Dataset& q, CourseDoses& c)
{
    if (ExecuteSql(q,
                   QStringLiteral("SELECT d.HESAP_DOZ, d.BIRIM_2, d.GUN_1, d.GUN_2, d.GUN_3, d.GUN_4, d.GUN_5, d.GUN_6, "
                                  "d.GUN_7, d.GUN_8, k.ILAC FROM t_hasta_kur_detay d LEFT JOIN t_kur_detay k ON "
                                  "k.ID=d.ILAC_ID WHERE d.HASTA_KUR_ID=:ID ORDER BY d.SIRA_NO"),
                   {{QStringLiteral("ID"), c.courseId}})) {
        for (q.first(); !q.eof(); q.next()) {
            GivenDrug d;
            d.drug = q.field("ILAC").asString().trimmed();
            d.dose = optDouble(q, "HESAP_DOZ");
            d.unit = q.field("BIRIM_2").asString().trimmed();
            for (int i = 0; i < 8; ++i)
                d.days[size_t(i)] = q.field(QStringLiteral("GUN_%1").arg(i + 1)).asString();
            c.drugs.push_back(std::move(d));
        }
    }
    if (ExecuteSql(q, QStringLiteral("SELECT ACIKLAMA, ONAY_DRM FROM t_hasta_kur_uygulama WHERE HASTA_KUR_ID=:ID ORDER BY ID"),
                   {{QStringLiteral("ID"), c.courseId}})) {
        for (q.first(); !q.eof(); q.next())
            c.applications.push_back({q.field("ACIKLAMA").asString(), q.field("ONAY_DRM").asInt()});
    }
}

}  // namespace

std::vector<CourseDoses> loadPatientCourses(AppContext& ctx, const QString& tcNo)
{
    std::vector<CourseDoses> out;
    Query s(ctx);
    if (!ExecuteSql(s.q, QStringLiteral("SELECT Id, Vya, KUR_TARIHI FROM t_hasta_kur WHERE TC_No=:TC_NO ORDER BY Id"),
                    {{QStringLiteral("TC_NO"), tcNo}}))
        return out;
    for (s.q.first(); !s.q.eof(); s.q.next()) {
        CourseDoses c;
        c.courseId = s.q.field("Id").asInteger();
        c.bsa = optDouble(s.q, "Vya");
        if (const Field planned = s.q.field("KUR_TARIHI"); !planned.isNull() && !planned.isEmptyDate())
            c.plannedDate = planned.asDate();
        out.push_back(std::move(c));
    }
    Query rows(ctx);
    for (CourseDoses& c : out)
        loadCourseRows(rows.q, c);
    return out;
}

QString drugName(AppContext& ctx, const QVariant& drugId)
{
    if (drugId.isNull())
        return {};
    Query s(ctx);
    if (!ExecuteSql(s.q, QStringLiteral("SELECT ILAC FROM t_kur_detay WHERE ID=:ID"), {{QStringLiteral("ID"), drugId}})
        || s.q.eof())
        return {};
    return s.q.field("ILAC").asString().trimmed();
}

CourseDoses currentCourseDoses(AppContext& ctx, qint64 courseId, std::optional<double> bsa, const DrugRows& drugs,
                               const ApplicationRows& applications)
{
    CourseDoses c;
    c.courseId = courseId;
    c.bsa = bsa;
    for (const DrugTableRow& r : drugs) {
        if (r.drugId.isNull())
            continue;
        GivenDrug d;
        d.drug = drugName(ctx, r.drugId);
        d.dose = r.computed.value;
        d.unit = r.unit2.trimmed();
        for (int i = 0; i < kDayCellCount && i < 8; ++i)
            d.days[size_t(i)] = r.days[size_t(i)];
        c.drugs.push_back(std::move(d));
    }
    for (const ApplicationTableRow& a : applications) {
        if (!a.courseId.isNull() && a.courseId.toLongLong() != courseId)
            continue;
        c.applications.push_back({a.label, a.status});
    }
    return c;
}

std::optional<VerifiedContent> loadVerifiedContent(AppContext& ctx, qint64 courseId)
{
    Query s(ctx);
    if (!ExecuteSql(s.q, QStringLiteral("SELECT * FROM t_hasta_kur WHERE Id=:ID"), {{QStringLiteral("ID"), courseId}})
        || s.q.eof())
        return std::nullopt;
    VerifiedContent c;
    c.height = optDouble(s.q, "Boy");
    c.weight = optDouble(s.q, "Kilo");
    c.bsa = optDouble(s.q, "Vya");
    c.creatinine = optDouble(s.q, "Kreatinin");
    c.gfr = optDouble(s.q, "Gfr");
    if (!s.q.field("Yas").isNull())
        c.age = s.q.field("Yas").asInt();
    c.sex = s.q.field("Cinsiyet").asString().trimmed();
    c.reduction = s.q.field("DOZ_REDUKSIYON").asInt();
    if (!ExecuteSql(s.q,
                    QStringLiteral("SELECT d.DOZ, d.BIRIM_1, d.HESAP_DOZ, d.BIRIM_2, k.ILAC FROM t_hasta_kur_detay d LEFT JOIN "
                                   "t_kur_detay k ON k.ID=d.ILAC_ID WHERE d.HASTA_KUR_ID=:ID ORDER BY d.SIRA_NO"),
                    {{QStringLiteral("ID"), courseId}}))
        return std::nullopt;
    for (s.q.first(); !s.q.eof(); s.q.next())
        c.drugs.push_back({s.q.field("ILAC").asString().trimmed(), optDouble(s.q, "DOZ"), s.q.field("BIRIM_1").asString().trimmed(),
                           optDouble(s.q, "HESAP_DOZ"), s.q.field("BIRIM_2").asString().trimmed()});
    return c;
}

std::optional<StoredVerification> currentVerification(AppContext& ctx, qint64 courseId)
{
    Query s(ctx);
    if (!ExecuteSql(s.q, QStringLiteral("SELECT * FROM t_kur_dogrulama WHERE HASTA_KUR_ID=:ID AND GECERLI=1 ORDER BY ID DESC"),
                    {{QStringLiteral("ID"), courseId}})
        || s.q.eof())
        return std::nullopt;
    return StoredVerification{s.q.field("DOKTOR_ID").asInteger(), s.q.field("DOKTOR_ADI").asString(),
                              s.q.field("TARIH").asDateTime(), s.q.field("PARMAK_IZI").asString()};
}

bool isCourseVerified(AppContext& ctx, qint64 courseId)
{
    const auto stored = currentVerification(ctx, courseId);
    if (!stored)
        return false;
    const auto content = loadVerifiedContent(ctx, courseId);
    return content && verificationHolds(stored->fingerprint, fingerprint(*content));
}

bool recordVerification(AppContext& ctx, qint64 courseId, qint64 doctorId, const QString& doctorName,
                        const QString& fingerprintText)
{
    Query s(ctx);
    try {
        Transaction tx(ctx.connection());
        ExecuteCommand(s.q, QStringLiteral("UPDATE t_kur_dogrulama SET GECERLI=0 WHERE HASTA_KUR_ID=:ID"),
                       {{QStringLiteral("ID"), courseId}}, SqlErrors::Throw);
        ExecuteCommand(s.q,
                       QStringLiteral("INSERT INTO t_kur_dogrulama (HASTA_KUR_ID,DOKTOR_ID,DOKTOR_ADI,TARIH,PARMAK_IZI,GECERLI) "
                                      "VALUES (:ID,:DOKTOR_ID,:DOKTOR_ADI,NOW(),:PARMAK_IZI,1)"),
                       {{QStringLiteral("ID"), courseId},
                        {QStringLiteral("DOKTOR_ID"), doctorId},
                        {QStringLiteral("DOKTOR_ADI"), cut(doctorName, 255)},
                        {QStringLiteral("PARMAK_IZI"), fingerprintText}},
                       SqlErrors::Throw);
        tx.commit();
    } catch (const DbError& e) {
        ctx.connection().reportError(kError, errorBoxText(e.message(), e.statement()));
        return false;
    }
    return true;
}

bool voidOutdatedVerification(AppContext& ctx, qint64 courseId)
{
    const auto stored = currentVerification(ctx, courseId);
    if (!stored)
        return false;
    const auto content = loadVerifiedContent(ctx, courseId);
    if (content && verificationHolds(stored->fingerprint, fingerprint(*content)))
        return false;
    Query s(ctx);
    return ExecuteCommand(s.q, QStringLiteral("UPDATE t_kur_dogrulama SET GECERLI=0 WHERE HASTA_KUR_ID=:ID"),
                          {{QStringLiteral("ID"), courseId}});
}

std::optional<Doctor> doctorByLoginName(AppContext& ctx, const QString& loginName)
{
    Query s(ctx);
    if (loginName.trimmed().isEmpty()
        || !ExecuteSql(s.q, kDoctorOfUser, {{QStringLiteral("KULLANICI"), loginName.trimmed()}}) || s.q.eof())
        return std::nullopt;
    const qint64 id = s.q.field("ID").asInteger();
    if (id <= 0)
        return std::nullopt;
    return Doctor{id, (s.q.field("AD").asString() + ' ' + s.q.field("SOYAD").asString()).trimmed()};
}

namespace {

void appendLogRow(AppContext& ctx, Dataset& q, const QString& event, const QString& valuesText, const QString& reason)
{
    ctx.connection().lockForNewKey(QStringLiteral("T_LOG"));
    ExecuteSql(q, QStringLiteral("SELECT MAX(LOG_NO) AS SON FROM T_LOG"), {}, SqlMode::Open, SqlErrors::Throw);
    const qint64 next = (q.eof() || q.field("SON").isNull() ? 0 : q.field("SON").asInteger()) + 1;
    q.close();
    ExecuteCommand(q, QStringLiteral("INSERT INTO T_LOG VALUES (:LOG_NO,:KULLANICI,:DEGERLER,:GEREKCE,NOW(),:OLAY)"),
                   {{QStringLiteral("LOG_NO"), next},
                    {QStringLiteral("KULLANICI"), cut(ctx.currentUser().userName(), 50)},
                    {QStringLiteral("DEGERLER"), cut(valuesText, 255)},
                    {QStringLiteral("GEREKCE"), cut(reason, 255)},
                    {QStringLiteral("OLAY"), cut(event, 50)}},
                   SqlErrors::Throw);
}

}  // namespace

bool writeOverride(AppContext& ctx, const QString& event, const QString& valuesText, const QString& reason)
{
    ctx.EnsureConnected();
    Query s(ctx);
    try {
        Transaction tx(ctx.connection());
        appendLogRow(ctx, s.q, event, valuesText, reason);
        tx.commit();
    } catch (const DbError& e) {
        ctx.connection().reportError(kError, errorBoxText(e.message(), e.statement()));
        return false;
    }
    return true;
}

void writeOverrides(AppContext& ctx, qint64 courseId, const Overrides& overrides)
{
    if (overrides.empty())
        return;
    if (courseId <= 0)
        throw DbError(QStringLiteral("Kür kaydının numarası yok; onay istisnası yazılamadı."));
    Query s(ctx);
    for (const Override& o : overrides) {
        ExecuteCommand(s.q,
                       QStringLiteral("INSERT INTO t_kur_istisna (HASTA_KUR_ID,TARIH,KULLANICI,OLAY,DEGERLER,SEBEP) "
                                      "VALUES (:ID,NOW(),:KULLANICI,:OLAY,:DEGERLER,:SEBEP)"),
                       {{QStringLiteral("ID"), courseId},
                        {QStringLiteral("KULLANICI"), cut(ctx.currentUser().userName(), 50)},
                        {QStringLiteral("OLAY"), cut(o.event, 50)},
                        {QStringLiteral("DEGERLER"), o.values},
                        {QStringLiteral("SEBEP"), cut(o.reason, 255)}},
                       SqlErrors::Throw);
        QString where = QStringLiteral("Kür %1").arg(courseId);
        if (o.applicationDate.isValid())
            where += QStringLiteral(", ") + o.applicationDate.toString(QStringLiteral("dd.MM.yyyy"));
        appendLogRow(ctx, s.q, o.event, where + QStringLiteral(": ") + o.values, o.reason);
    }
}

}  // namespace zev::course::safety
