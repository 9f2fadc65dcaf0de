#include "updater.h"

#include "builder.h"
#include "db_backup.h"
#include "db_file.h"
#include "schema.h"
#include "schema_upgrade.h"
#include "sql_quote.h"
#include "sqlite_util.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <algorithm>

namespace zev::makedb {

namespace {

using KeySet = QSet<qint64>;

// Where the keys of a catalogue table are stored in other rows.
struct Reference {
    const char* table;
    const char* column;
    bool patientTable;
};

const QHash<QString, QList<Reference>>& references()
{
    static const QHash<QString, QList<Reference>> refs{
        {QStringLiteral("t_tani"),
         {{"t_kur", "PROTOKOL_ID", false}, {"t_hasta_kur", "Kur_Id", true}, {"t_hasta_kur_uygulama", "KUR_ID", true}}},
        {QStringLiteral("t_kur"),
         {{"t_kur_detay", "KUR_ID", false}, {"t_kur_gun", "KUR_ID", false}, {"t_kur_uygulama", "KUR_ID", false},
          {"t_kaynak", "KUR_ID", false}}},
        {QStringLiteral("t_kur_detay"), {{"t_kur_gun", "ILAC_ID", false}, {"t_hasta_kur_detay", "ILAC_ID", true}}},
    };
    return refs;
}

// Without fingerprints: the columns that must agree for a row to be the delivered one, and the
// columns the program lets the clinic edit.
const QHash<QString, QStringList>& legacyIdentity()
{
    static const QHash<QString, QStringList> m{
        {QStringLiteral("t_ilac_premedikasyon"), {QStringLiteral("ILAC_ADI")}},
        {QStringLiteral("t_tani"), {QStringLiteral("TUR")}},
        {QStringLiteral("t_kur"), {QStringLiteral("PROTOKOL_ID")}},
        {QStringLiteral("t_kur_detay"), {QStringLiteral("KUR_ID"), QStringLiteral("ILAC")}},
        {QStringLiteral("t_kur_gun"), {QStringLiteral("KUR_ID"), QStringLiteral("ILAC_ID")}},
        {QStringLiteral("t_kur_uygulama"), {QStringLiteral("KUR_ID")}},
    };
    return m;
}

const QHash<QString, QStringList>& legacyEditable()
{
    static const QHash<QString, QStringList> m{
        {QStringLiteral("t_ilac_premedikasyon"), {QStringLiteral("PREMEDIKASYON"), QStringLiteral("STATUS")}},
        {QStringLiteral("t_kur"), {QStringLiteral("ACIKLAMA")}},
    };
    return m;
}

QString id(const QString& name) { return sql::identifier(name); }
QString id(const char* name) { return sql::identifier(QString::fromUtf8(name)); }

QList<qint64> sorted(const KeySet& s)
{
    QList<qint64> out(s.begin(), s.end());
    std::sort(out.begin(), out.end());
    return out;
}

class Updater {
public:
    Updater(sqlite3* db, bool dryRun) : m_db(db), m_dryRun(dryRun) {}

    QStringList run(const QString& stamp)
    {
        ensureRecordTables();
        const QString oldVersion = scalarText(QStringLiteral("SELECT SURUM FROM main.t_teslim_surum WHERE ID=1"));
        const QString newVersion = scalarText(QStringLiteral("SELECT SURUM FROM yeni.t_teslim_surum WHERE ID=1"));
        if (newVersion.isEmpty())
            throw std::runtime_error("the source is not a delivered database (it records no reference set)");
        loadFingerprints();
        m_legacy = m_fingerprints.isEmpty();
        findFavourites();

        const auto tables = deliveredTables();
        for (const schema::Table* t : tables)
            load(*t);
        for (const schema::Table* t : tables)
            moveClinicRowsOutOfTheWay(*t);
        for (const schema::Table* t : tables)
            updateAndAdd(*t);
        findProtected();
        for (const schema::Table* t : tables)
            removeDropped(*t);
        for (const schema::Table* t : tables)
            recordFingerprints(*t);
        writeVersion(m_db, newVersion, stamp);

        QStringList out;
        out << QStringLiteral("reference set %1 -> %2%3")
                   .arg(oldVersion.isEmpty() ? QStringLiteral("(not recorded)") : oldVersion, newVersion,
                        m_legacy ? QStringLiteral(" (no record of the delivered rows: edited values kept)") : QString());
        out << m_lines;
        int changed = 0;
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
            if (!it.key().endsWith('='))
                changed += it.value();
        if (changed == 0)
            out << QStringLiteral("no delivered row changed");
        for (const schema::Table* t : tables) {
            const QString n = t->name;
            const int a = m_counts.value(n + "+"), c = m_counts.value(n + "~"), r = m_counts.value(n + "-"),
                      k = m_counts.value(n + "="), m = m_counts.value(n + ">");
            if (a + c + r + k + m)
                out << QStringLiteral("%1: %2 added, %3 changed, %4 removed, %5 kept, %6 moved").arg(n).arg(a).arg(c).arg(r).arg(k).arg(m);
        }
        if (m_dryRun)
            out << QStringLiteral("dry run: nothing written");
        return out;
    }

private:
    struct TableState {
        RowHashes file;     // rows of the clinic's file
        RowHashes source;   // rows of the new delivered set
        KeySet clinic;      // keys of the clinic's own rows
        KeySet removed;     // delivered rows removed by this update
        qint64 nextFree = 1;
    };

    QString scalarText(const QString& sql)
    {
        Statement st(m_db, sql);
        return st.step() && !st.isNull(0) ? st.text(0) : QString();
    }

    KeySet keys(const QString& sql)
    {
        KeySet out;
        Statement st(m_db, sql);
        while (st.step())
            if (!st.isNull(0))
                out.insert(st.integer(0));
        return out;
    }

    void ensureRecordTables()
    {
        Statement has(m_db, QStringLiteral("SELECT COUNT(*) FROM main.sqlite_schema WHERE name IN ('t_teslim_surum','t_teslim_satir')"));
        has.step();
        if (has.integer(0) == 2)
            return;
        for (const QString& stmt : schema::createStatements())
            if (stmt.contains(QLatin1String("\"t_teslim_")) && !stmt.startsWith(QLatin1String("PRAGMA")))
                exec(m_db, stmt);
    }

    void loadFingerprints()
    {
        Statement st(m_db, QStringLiteral("SELECT TABLO, ANAHTAR, OZET FROM main.t_teslim_satir"));
        while (st.step())
            m_fingerprints[st.text(0)].insert(st.integer(1), st.text(2).split(','));
    }

    // Favourites: protocols of group 35 and every row under them.
    void findFavourites()
    {
        m_favourites[QStringLiteral("t_tani")] = keys(QStringLiteral("SELECT ID FROM main.t_tani WHERE trim(TUR)='35'"));
        m_favourites[QStringLiteral("t_kur")] = keys(QStringLiteral(
            "SELECT ID FROM main.t_kur WHERE PROTOKOL_ID IN (SELECT ID FROM main.t_tani WHERE trim(TUR)='35')"));
        const QString favKur = QStringLiteral(
            "(SELECT k.ID FROM main.t_kur k JOIN main.t_tani t ON t.ID=k.PROTOKOL_ID WHERE trim(t.TUR)='35')");
        for (const char* child : {"t_kur_detay", "t_kur_gun", "t_kur_uygulama", "t_kaynak"})
            m_favourites[QString::fromUtf8(child)] =
                keys(QStringLiteral("SELECT ID FROM main.%1 WHERE KUR_ID IN %2").arg(id(child), favKur));
    }

    void load(const schema::Table& t)
    {
        TableState& s = m_state[t.name];
        s.file = tableHashes(m_db, t, QStringLiteral("main"));
        s.source = tableHashes(m_db, t, QStringLiteral("yeni"));
        const RowHashes& fp = m_fingerprints.value(t.name);
        const KeySet& fav = m_favourites.value(t.name);
        QList<int> identity;
        for (const QString& c : legacyIdentity().value(t.name))
            identity << t.columnIndex(c);
        qint64 top = 0;
        for (auto it = s.file.cbegin(); it != s.file.cend(); ++it) {
            const qint64 k = it.key();
            top = std::max(top, k);
            bool clinic = fav.contains(k);
            if (!m_legacy) {
                clinic = clinic || !fp.contains(k);
            } else if (!s.source.contains(k)) {
                clinic = true;
            } else {
                for (int i : identity)
                    clinic = clinic || it.value().value(i) != s.source.value(k).value(i);
            }
            if (clinic)
                s.clinic.insert(k);
        }
        for (auto it = s.source.cbegin(); it != s.source.cend(); ++it)
            top = std::max(top, it.key());
        for (auto it = fp.cbegin(); it != fp.cend(); ++it)
            top = std::max(top, it.key());
        s.nextFree = top + 1;
    }

    const schema::Column& keyColumn(const schema::Table& t) { return *t.key(); }

    // A few words naming a row: its first text column.
    QString label(const schema::Table& t, const QString& schemaName, qint64 key)
    {
        for (const schema::Column& c : t.columns) {
            if (c.key || !schema::isText(c.type))
                continue;
            Statement st(m_db, QStringLiteral("SELECT %1 FROM %2.%3 WHERE %4=?1")
                                   .arg(id(c.name), id(schemaName), id(t.name), id(keyColumn(t).name)));
            st.bind(1, key);
            return st.step() ? valueText(st.handle(), 0) : QString();
        }
        return {};
    }

    QString valueOf(const schema::Table& t, const QString& schemaName, qint64 key, const QString& column)
    {
        Statement st(m_db, QStringLiteral("SELECT %1 FROM %2.%3 WHERE %4=?1")
                               .arg(id(column), id(schemaName), id(t.name), id(keyColumn(t).name)));
        st.bind(1, key);
        return st.step() ? valueText(st.handle(), 0) : QString();
    }

    void line(const schema::Table& t, qint64 key, const QString& text)
    {
        m_lines << QStringLiteral("%1 %2: %3").arg(t.name).arg(key).arg(text);
    }

    void moveClinicRowsOutOfTheWay(const schema::Table& t)
    {
        TableState& s = m_state[t.name];
        const QString keyName = keyColumn(t).name;
        for (const qint64 k : sorted(s.clinic)) {
            if (!s.source.contains(k))
                continue;
            const qint64 to = s.nextFree++;
            line(t, k, QStringLiteral("the clinic's row %1 moved to key %2 (the delivered set needs the key)")
                           .arg(label(t, QStringLiteral("main"), k))
                           .arg(to));
            Statement mv(m_db, QStringLiteral("UPDATE main.%1 SET %2=?1 WHERE %2=?2").arg(id(t.name), id(keyName)));
            mv.bind(1, to).bind(2, k).run();
            s.file.insert(to, s.file.take(k));
            s.clinic.remove(k);
            s.clinic.insert(to);
            ++m_counts[t.name + ">"];
            for (const Reference& ref : references().value(t.name)) {
                const QString refTable = QString::fromUtf8(ref.table);
                const schema::Table* rt = schema::findTable(refTable);
                const QString refKey = rt->key() ? rt->key()->name : QString();
                if (ref.patientTable || refKey.isEmpty()) {
                    Statement up(m_db, QStringLiteral("UPDATE main.%1 SET %2=?1 WHERE %2=?2").arg(id(ref.table), id(ref.column)));
                    up.bind(1, to).bind(2, k).run();
                    const int n = sqlite3_changes(m_db);
                    if (n > 0)
                        m_lines << QStringLiteral("  %1.%2: %3 rows follow it").arg(refTable, QString::fromUtf8(ref.column)).arg(n);
                    continue;
                }
                // Only the clinic's own rows refer to the clinic's row.
                const KeySet& refClinic = m_state[refTable].clinic;
                KeySet referring = keys(QStringLiteral("SELECT %1 FROM main.%2 WHERE %3=%4")
                                            .arg(id(refKey), id(ref.table), id(ref.column)).arg(k));
                int n = 0;
                for (const qint64 r : referring) {
                    if (!refClinic.contains(r))
                        continue;
                    Statement up(m_db, QStringLiteral("UPDATE main.%1 SET %2=?1 WHERE %3=?2").arg(id(ref.table), id(ref.column), id(refKey)));
                    up.bind(1, to).bind(2, r).run();
                    ++n;
                }
                if (n > 0)
                    m_lines << QStringLiteral("  %1.%2: %3 rows follow it").arg(refTable, QString::fromUtf8(ref.column)).arg(n);
            }
        }
    }

    void updateAndAdd(const schema::Table& t)
    {
        TableState& s = m_state[t.name];
        const RowHashes& fp = m_fingerprints.value(t.name);
        const QString keyName = keyColumn(t).name;
        const QStringList editable = legacyEditable().value(t.name);
        QStringList allColumns;
        for (const schema::Column& c : t.columns)
            allColumns << id(c.name);

        for (const qint64 k : sorted(KeySet(s.source.keyBegin(), s.source.keyEnd()))) {
            const QStringList& fresh = s.source.value(k);
            if (!s.file.contains(k)) {
                if (fp.contains(k)) {
                    line(t, k, QStringLiteral("not added again: removed by the clinic"));
                    ++m_counts[t.name + "="];
                    continue;
                }
                Statement ins(m_db, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM yeni.%1 WHERE %3=?1")
                                        .arg(id(t.name), allColumns.join(','), id(keyName)));
                ins.bind(1, k).run();
                line(t, k, QStringLiteral("added %1").arg(label(t, QStringLiteral("yeni"), k)));
                warnAboutOrphans(t, k);
                ++m_counts[t.name + "+"];
                continue;
            }
            const QStringList& current = s.file.value(k);
            const QStringList original = fp.value(k);
            QStringList changes, kept;
            QStringList setters;
            for (size_t i = 0; i < t.columns.size(); ++i) {
                const schema::Column& c = t.columns[i];
                const int n = int(i);
                if (c.key || current.value(n) == fresh.value(n))
                    continue;
                const bool clinicEdited = m_legacy ? editable.contains(c.name) : current.value(n) != original.value(n);
                if (clinicEdited) {
                    // An edit the clinic made stays; say so when the delivered value changed too.
                    if (m_legacy || original.value(n) != fresh.value(n))
                        kept << QStringLiteral("%1 kept as the clinic edited it (delivered now %2)")
                                    .arg(c.name, valueOf(t, QStringLiteral("yeni"), k, c.name));
                    continue;
                }
                changes << QStringLiteral("%1 %2 -> %3").arg(c.name, valueOf(t, QStringLiteral("main"), k, c.name),
                                                             valueOf(t, QStringLiteral("yeni"), k, c.name));
                setters << QStringLiteral("%1=(SELECT %1 FROM yeni.%2 WHERE %3=?1)").arg(id(c.name), id(t.name), id(keyName));
            }
            if (!setters.isEmpty()) {
                Statement up(m_db, QStringLiteral("UPDATE main.%1 SET %2 WHERE %3=?1").arg(id(t.name), setters.join(','), id(keyName)));
                up.bind(1, k).run();
                ++m_counts[t.name + "~"];
            }
            if (!kept.isEmpty())
                ++m_counts[t.name + "="];
            for (const QString& c : changes)
                line(t, k, c);
            for (const QString& c : kept)
                line(t, k, c);
        }
    }

    // Records of patients that referred to a row the file no longer had (a favourite the clinic
    // deleted) now meet the new delivered row under that key: say so, for a look by hand.
    void warnAboutOrphans(const schema::Table& t, qint64 k)
    {
        for (const Reference& ref : references().value(t.name)) {
            if (!ref.patientTable)
                continue;
            Statement n(m_db, QStringLiteral("SELECT COUNT(*) FROM main.%1 WHERE %2=?1").arg(id(ref.table), id(ref.column)));
            n.bind(1, k);
            if (n.step() && n.integer(0) > 0)
                m_lines << QStringLiteral("  warning: %1 rows of %2 referred to %3 %4 before it was delivered (a deleted protocol?); check them")
                               .arg(n.integer(0)).arg(QString::fromUtf8(ref.table), t.name).arg(k);
        }
    }

    // Delivered rows that a patient's record needs, directly or through its protocol.
    void findProtected()
    {
        auto& p = m_protected;
        const QString protocolsOfCourseDrugs = QStringLiteral(
            "SELECT k.PROTOKOL_ID FROM main.t_kur k WHERE k.ID IN (SELECT d.KUR_ID FROM main.t_kur_detay d WHERE d.ID IN "
            "(SELECT ILAC_ID FROM main.t_hasta_kur_detay))");
        p[QStringLiteral("t_tani")] = keys(QStringLiteral("SELECT Kur_Id FROM main.t_hasta_kur UNION SELECT KUR_ID FROM "
                                                          "main.t_hasta_kur_uygulama UNION ") + protocolsOfCourseDrugs);
        QStringList protocols;
        for (const qint64 k : p.value(QStringLiteral("t_tani")))
            protocols << QString::number(k);
        const QString inProtocols = QStringLiteral("(%1)").arg(protocols.isEmpty() ? QStringLiteral("NULL") : protocols.join(','));
        p[QStringLiteral("t_kur")] = keys(QStringLiteral("SELECT ID FROM main.t_kur WHERE PROTOKOL_ID IN %1").arg(inProtocols));
        const QString inKur = QStringLiteral("(SELECT ID FROM main.t_kur WHERE PROTOKOL_ID IN %1)").arg(inProtocols);
        p[QStringLiteral("t_kur_detay")] = keys(QStringLiteral("SELECT ILAC_ID FROM main.t_hasta_kur_detay UNION "
                                                               "SELECT ID FROM main.t_kur_detay WHERE KUR_ID IN %1").arg(inKur));
        for (const char* child : {"t_kur_gun", "t_kur_uygulama", "t_kaynak"})
            p[QString::fromUtf8(child)] = keys(QStringLiteral("SELECT ID FROM main.%1 WHERE KUR_ID IN %2").arg(id(child), inKur));
        p[QStringLiteral("t_tani_tanim")] = keys(QStringLiteral(
            "SELECT 35 UNION SELECT Tani_Id FROM main.t_hasta_kur UNION SELECT CAST(trim(TUR) AS INTEGER) FROM main.t_tani"));
        p[QStringLiteral("t_tani_icd")] = keys(QStringLiteral(
            "SELECT Tani_Id FROM main.t_hasta_tanim UNION SELECT TANI_ID FROM main.t_hasta_takip UNION SELECT TANI_ICD FROM main.t_hasta_kur"));
        p[QStringLiteral("t_tani_patoloji")] = keys(QStringLiteral(
            "SELECT HISTOPATOLOJI_ID FROM main.t_hasta_tanim UNION SELECT HISTOPATOLOJI_ID FROM main.t_hasta_kur"));
        p[QStringLiteral("t_il")] = keys(QStringLiteral("SELECT Sehir_Id FROM main.t_hasta_tanim UNION SELECT sehirID FROM main.t_ilce"));
        p[QStringLiteral("t_ilce")] = keys(QStringLiteral("SELECT Ilce_Id FROM main.t_hasta_tanim"));
        p[QStringLiteral("t_plan")] = keys(QStringLiteral("SELECT Plan_Id FROM main.t_hasta_kur"));
    }

    void removeDropped(const schema::Table& t)
    {
        TableState& s = m_state[t.name];
        const RowHashes& fp = m_fingerprints.value(t.name);
        const KeySet& needed = m_protected.value(t.name);
        const QString keyName = keyColumn(t).name;
        for (const qint64 k : sorted(KeySet(s.file.keyBegin(), s.file.keyEnd()))) {
            if (s.clinic.contains(k) || s.source.contains(k))
                continue;
            const QString what = label(t, QStringLiteral("main"), k);
            if (needed.contains(k)) {
                line(t, k, QStringLiteral("%1 kept: no longer delivered, but a patient's record refers to it").arg(what));
                ++m_counts[t.name + "="];
                continue;
            }
            if (s.file.value(k) != fp.value(k)) {
                line(t, k, QStringLiteral("%1 kept: no longer delivered, but the clinic edited it").arg(what));
                ++m_counts[t.name + "="];
                continue;
            }
            Statement del(m_db, QStringLiteral("DELETE FROM main.%1 WHERE %2=?1").arg(id(t.name), id(keyName)));
            del.bind(1, k).run();
            s.removed.insert(k);
            line(t, k, QStringLiteral("removed %1").arg(what));
            ++m_counts[t.name + "-"];
        }
    }

    void recordFingerprints(const schema::Table& t)
    {
        const TableState& s = m_state[t.name];
        const RowHashes& fp = m_fingerprints.value(t.name);
        Statement del(m_db, QStringLiteral("DELETE FROM main.t_teslim_satir WHERE TABLO=?1 AND ANAHTAR=?2"));
        Statement ins(m_db, QStringLiteral("INSERT INTO main.t_teslim_satir (TABLO, ANAHTAR, OZET) VALUES (?1, ?2, ?3)"));
        for (auto it = s.source.cbegin(); it != s.source.cend(); ++it) {
            if (fp.value(it.key()) == it.value())
                continue;
            del.bind(1, t.name).bind(2, it.key()).run();
            ins.bind(1, t.name).bind(2, it.key()).bind(3, it.value().join(',')).run();
        }
        for (const qint64 k : s.removed)
            del.bind(1, t.name).bind(2, k).run();
    }

    sqlite3* m_db;
    bool m_dryRun;
    bool m_legacy = false;
    QHash<QString, RowHashes> m_fingerprints;
    QHash<QString, KeySet> m_favourites;
    QHash<QString, KeySet> m_protected;
    QHash<QString, TableState> m_state;
    QHash<QString, int> m_counts;
    QStringList m_lines;
};

qint64 readOnlyCount(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    qint64 n = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        try {
            Statement st(db, sql);
            if (st.step())
                n = st.integer(0);
        } catch (const std::exception&) {
        }
    }
    sqlite3_close(db);
    return n;
}

QString readOnlyUri(const QString& path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
}

}  // namespace

UpdateResult updateClinicFile(const QString& file, const QString& source, bool dryRun, const QDateTime& now)
{
    UpdateResult result;
    const dbfile::Inspection target = dbfile::inspect(file);
    if (!target.ok()) {
        result.error = QStringLiteral("%1: %2 (%3)").arg(file, dbfile::problemText(target.problem), target.detail);
        return result;
    }
    const dbfile::Inspection delivered = dbfile::inspect(source);
    if (!delivered.ok()) {
        result.error = QStringLiteral("%1: %2 (%3)").arg(source, dbfile::problemText(delivered.problem), delivered.detail);
        return result;
    }
    // Rows of a clinic in the source would be taken for delivered ones.
    QStringList foreignRows = clinicContent(source);
    if (readOnlyCount(source, QStringLiteral("SELECT COUNT(*) FROM t_tani WHERE trim(TUR)='35'")) > 0)
        foreignRows << QStringLiteral("favourite protocols");
    if (!foreignRows.isEmpty()) {
        result.error = QStringLiteral("%1 is not a delivered database: it holds a clinic's data (%2)")
                           .arg(source, foreignRows.join(QStringLiteral(", ")));
        return result;
    }
    if (!dryRun) {
        const backup::Result b = backup::now(file, now);
        if (!b.ok()) {
            result.error = QStringLiteral("no backup could be made, nothing changed: %1").arg(b.error);
            return result;
        }
        result.backupFile = b.file;
    }

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        result.error = QStringLiteral("%1: %2").arg(file, QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        return result;
    }
    sqlite3_busy_timeout(db, 10000);
    try {
        exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
        exec(db, QStringLiteral("PRAGMA synchronous=FULL"));
        Statement attach(db, QStringLiteral("ATTACH DATABASE ?1 AS yeni"));
        attach.bind(1, readOnlyUri(source)).run();
        exec(db, QStringLiteral("BEGIN IMMEDIATE"));
        try {
            // A file of an older schema gets the tables added since before its rows are compared.
            schema::upgradeInsideTransaction(db);
            Updater u(db, dryRun);
            result.report = u.run(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            exec(db, dryRun ? QStringLiteral("ROLLBACK") : QStringLiteral("COMMIT"));
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        exec(db, QStringLiteral("DETACH DATABASE yeni"));
        result.ok = true;
    } catch (const std::exception& e) {
        result.error = QStringLiteral("nothing changed: %1").arg(QString::fromUtf8(e.what()));
        result.report.clear();
    }
    sqlite3_close(db);
    return result;
}

}  // namespace zev::makedb
