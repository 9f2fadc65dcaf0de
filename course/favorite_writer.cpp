#include "favorite_writer.h"

#include "connection.h"
#include "dataset.h"
#include "sql_exec.h"

namespace zev::course {

namespace {

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The highest stored key + 1 (1 for an empty table), inside the save's transaction and under the
// table's new-key lock, so that another workstation's save waits for this one's number.
qint64 nextKey(Dataset& q, const QString& table, const QString& statement)
{
    q.connection().lockForNewKey(table);
    ExecuteSql(q, statement, SqlValues{}, SqlMode::Open, SqlErrors::Throw);
    return q.fieldAt(0).asInteger() + 1;
}

void run(Dataset& q, const QString& statement, const SqlValues& values)
{
    ExecuteCommand(q, statement, values, SqlErrors::Throw);
}

}  // namespace

int favoriteEmesisLevel(const QVariant& storedLevel)
{
    bool ok = false;
    const int v = storedLevel.toString().trimmed().toInt(&ok);
    return ok ? v : 0;
}

int favoriteDrugEmesis(const QString& level)
{
    return favoriteEmesisLevel(level);
}

std::optional<int> parseFixedInterval(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < 1 || v > 365)
        return std::nullopt;
    return v;
}

FavoriteKeys SaveFavorite(Dataset& q, const FavoriteProtocol& f)
{
    Transaction tx(q.connection());
    FavoriteKeys keys;

    q.connection().lockForNewKey(QStringLiteral("t_tani"));
    ExecuteSql(q, QStringLiteral("SELECT MAX(ID),MAX(SIRA_NO) FROM t_tani"), SqlValues{}, SqlMode::Open,
               SqlErrors::Throw);
    keys.protocolId = q.fieldAt(0).asInteger() + 1;
    const qint64 sortNumber = q.fieldAt(1).asInteger() + 1;
    run(q, QStringLiteral("INSERT INTO t_tani VALUES (:ID,:ACIKLAMA,:TUR,:SIRA_NO)"),
        {{QStringLiteral("ID"), keys.protocolId},
         {QStringLiteral("ACIKLAMA"), f.name},
         {QStringLiteral("TUR"), QString::number(kFavoriteGroup)},
         {QStringLiteral("SIRA_NO"), sortNumber}});

    keys.kurId = nextKey(q, QStringLiteral("t_kur"), QStringLiteral("SELECT MAX(ID) FROM t_kur"));
    run(q, QStringLiteral("INSERT INTO t_kur VALUES (:ID,:K_ADI,:NOT_1,:ACIKLAMA,:T_EMEZIS,:GUN_SAYI,1,"
                          ":PROTOKOL_ID,:GUN_SAYI_DIGER,NULL)"),
        {{QStringLiteral("ID"), keys.kurId},
         {QStringLiteral("K_ADI"), f.name},
         {QStringLiteral("NOT_1"), textOrNull(f.warningNote)},
         {QStringLiteral("ACIKLAMA"), textOrNull(f.premedicationNote)},
         {QStringLiteral("T_EMEZIS"), QString::number(f.emesis)},
         {QStringLiteral("GUN_SAYI"), f.fixedInterval ? QVariant(*f.fixedInterval) : QVariant()},
         {QStringLiteral("PROTOKOL_ID"), keys.protocolId},
         {QStringLiteral("GUN_SAYI_DIGER"), textOrNull(f.intervalPattern)}});

    for (const FavoriteDrug& d : f.drugs) {
        const qint64 drugId = nextKey(q, QStringLiteral("t_kur_detay"), QStringLiteral("SELECT MAX(ID) FROM t_kur_detay"));
        run(q, QStringLiteral("INSERT INTO t_kur_detay VALUES (:ID,:KUR_ID,:ILAC,:DOZ,:BIRIM_1,:BIRIM_2,:VERILIS,"
                              ":EMEZIS,1)"),
            {{QStringLiteral("ID"), drugId},
             {QStringLiteral("KUR_ID"), keys.kurId},
             {QStringLiteral("ILAC"), d.name},
             {QStringLiteral("DOZ"), d.dose ? QVariant(*d.dose) : QVariant(0.0)},
             {QStringLiteral("BIRIM_1"), textOrNull(d.unit)},
             {QStringLiteral("BIRIM_2"), textOrNull(d.unit2)},
             {QStringLiteral("VERILIS"), textOrNull(d.administration)},
             {QStringLiteral("EMEZIS"), favoriteDrugEmesis(d.emesis)}});
        for (const QString& day : d.days) {
            if (day.isEmpty())
                continue;
            run(q, QStringLiteral("INSERT INTO t_kur_gun (KUR_ID,ACIKLAMA,DEGER,ILAC_ID,STATU) "
                                  "VALUES(:KUR_ID,:ACIKLAMA,NULL,:ILAC_ID,1)"),
                {{QStringLiteral("KUR_ID"), keys.kurId},
                 {QStringLiteral("ACIKLAMA"), day},
                 {QStringLiteral("ILAC_ID"), drugId}});
        }
    }
    for (const QString& label : f.applications)
        run(q, QStringLiteral("INSERT INTO t_kur_uygulama (KUR_ID,ACIKLAMA,STATU) VALUES(:KUR_ID,:ACIKLAMA,1)"),
            {{QStringLiteral("KUR_ID"), keys.kurId}, {QStringLiteral("ACIKLAMA"), label}});

    tx.commit();
    q.close();
    return keys;
}

FavoriteDeletion DeleteFavorite(Dataset& q, qint64 protocolId)
{
    Transaction tx(q.connection());
    const SqlValues id{{QStringLiteral("ID"), protocolId}};
    ExecuteSql(q, QStringLiteral("SELECT TUR FROM t_tani WHERE ID=:ID"), id, SqlMode::Open, SqlErrors::Throw);
    if (q.isEmpty() || q.fieldAt(0).asString().trimmed() != QString::number(kFavoriteGroup)) {
        q.close();
        return FavoriteDeletion::NotAFavorite;
    }
    ExecuteSql(q, QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur WHERE Kur_Id=:ID"), id, SqlMode::Open, SqlErrors::Throw);
    qint64 uses = q.fieldAt(0).asInteger();
    ExecuteSql(q, QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur_detay WHERE ILAC_ID IN "
                                 "(SELECT ID FROM t_kur_detay WHERE KUR_ID IN (SELECT ID FROM t_kur WHERE PROTOKOL_ID=:ID))"),
               id, SqlMode::Open, SqlErrors::Throw);
    uses += q.fieldAt(0).asInteger();
    if (uses > 0) {
        q.close();
        return FavoriteDeletion::InUse;
    }
    ExecuteSql(q, QStringLiteral("SELECT ID FROM t_kur WHERE PROTOKOL_ID=:ID"), id, SqlMode::Open, SqlErrors::Throw);
    QList<qint64> kurIds;
    for (q.first(); !q.eof(); q.next())
        kurIds << q.fieldAt(0).asInteger();
    run(q, QStringLiteral("DELETE FROM t_tani WHERE ID=:ID"), id);
    for (const qint64 k : kurIds) {
        const SqlValues kur{{QStringLiteral("K"), k}};
        run(q, QStringLiteral("DELETE FROM t_kur_gun WHERE KUR_ID=:K"), kur);
        run(q, QStringLiteral("DELETE FROM t_kur_detay WHERE KUR_ID=:K"), kur);
        run(q, QStringLiteral("DELETE FROM t_kur_uygulama WHERE KUR_ID=:K"), kur);
        run(q, QStringLiteral("DELETE FROM t_kaynak WHERE KUR_ID=:K"), kur);
        run(q, QStringLiteral("DELETE FROM t_kur WHERE ID=:K"), kur);
    }
    tx.commit();
    q.close();
    return FavoriteDeletion::Deleted;
}

}  // namespace zev::course
