#include "builder.h"

#include "reference_loader.h"
#include "schema.h"
#include "sql_quote.h"
#include "sqlite_util.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

namespace zev::makedb {

namespace {

const char* const kClinicTables[] = {
    "t_hasta_tanim", "t_hasta_ekhastalik", "t_hasta_takip", "t_hasta_lab", "t_hasta_radyoloji",
    "t_hasta_nukleer", "t_hasta_kur", "t_hasta_kur_detay", "t_hasta_kur_uygulama",
    "t_doktor_tanim", "t_hastane_tanim", "T_LOG", "t_kur_dogrulama", "t_teslim_surum", "t_teslim_satir"};

// The catalogue first, parents before children (a moved key is followed down the chain).
const char* const kCatalogueOrder[] = {"t_tani_tanim", "t_tani", "t_kur", "t_kur_detay",
                                       "t_kur_gun", "t_kur_uygulama", "t_kaynak"};

}  // namespace

bool isClinicTable(const QString& name)
{
    for (const char* t : kClinicTables)
        if (schema::sameName(QString::fromUtf8(t), name))
            return true;
    return false;
}

std::vector<const schema::Table*> deliveredTables()
{
    std::vector<const schema::Table*> out;
    for (const char* n : kCatalogueOrder)
        out.push_back(schema::findTable(QString::fromUtf8(n)));
    for (const schema::Table& t : schema::tables()) {
        if (isClinicTable(t.name) || !t.key())
            continue;
        if (std::find(out.begin(), out.end(), &t) == out.end())
            out.push_back(&t);
    }
    return out;
}

QString readVersion(const QDir& referenceDir)
{
    QFile f(referenceDir.filePath(QStringLiteral("VERSION")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(f.fileName(), f.errorString()).toStdString());
    const QString v = QString::fromUtf8(f.readLine()).trimmed();
    if (v.isEmpty() || v.size() > 50)
        throw std::runtime_error(QStringLiteral("%1: no version on its first line").arg(f.fileName()).toStdString());
    return v;
}

QStringList clinicContent(const QString& path)
{
    sqlite3* db = nullptr;
    QStringList found;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("the file cannot be read as a database")};
    }
    try {
        for (const char* t : kClinicTables) {
            const QString name = QString::fromUtf8(t);
            Statement exists(db, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type='table' AND name=?1"));
            exists.bind(1, name);
            if (!exists.step())
                continue;
            Statement count(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(sql::identifier(name)));
            count.step();
            if (count.integer(0) > 0 && name != QLatin1String("t_teslim_surum") && name != QLatin1String("t_teslim_satir"))
                found << QStringLiteral("%1: %2 rows").arg(name).arg(count.integer(0));
        }
    } catch (const std::exception&) {
        found = {QStringLiteral("the file cannot be read as a database")};
    }
    sqlite3_close(db);
    return found;
}

RowHashes tableHashes(sqlite3* db, const schema::Table& table, const QString& schemaName)
{
    QStringList cols;
    int keyIndex = 0;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        cols << sql::identifier(table.columns[i].name);
        if (table.columns[i].key)
            keyIndex = int(i);
    }
    RowHashes out;
    Statement st(db, QStringLiteral("SELECT %1 FROM %2.%3").arg(cols.join(','), sql::identifier(schemaName),
                                                                sql::identifier(table.name)));
    while (st.step()) {
        QStringList h;
        h.reserve(qsizetype(table.columns.size()));
        for (int i = 0; i < int(table.columns.size()); ++i)
            h << valueHash(st.handle(), i);
        out.insert(st.integer(keyIndex), h);
    }
    return out;
}

void writeVersion(sqlite3* db, const QString& version, const QString& stamp)
{
    exec(db, QStringLiteral("DELETE FROM t_teslim_surum"));
    Statement ins(db, QStringLiteral("INSERT INTO t_teslim_surum (ID, SURUM, TARIH) VALUES (1, ?1, ?2)"));
    ins.bind(1, version).bind(2, stamp).run();
}

void writeAllFingerprints(sqlite3* db)
{
    exec(db, QStringLiteral("DELETE FROM t_teslim_satir"));
    Statement ins(db, QStringLiteral("INSERT INTO t_teslim_satir (TABLO, ANAHTAR, OZET) VALUES (?1, ?2, ?3)"));
    for (const schema::Table* t : deliveredTables()) {
        const RowHashes rows = tableHashes(db, *t, QStringLiteral("main"));
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            ins.bind(1, t->name).bind(2, it.key()).bind(3, it.value().join(',')).run();
    }
}

void buildTemplate(const QString& output, const QDir& referenceDir, QTextStream& log)
{
    if (QFileInfo::exists(output)) {
        const QStringList clinic = clinicContent(output);
        if (!clinic.isEmpty())
            throw std::runtime_error(QStringLiteral("%1 holds a clinic's data (%2); it is not replaced. "
                                                    "Bring it up to date with --update.")
                                         .arg(output, clinic.join(QStringLiteral(", ")))
                                         .toStdString());
    }
    const QString version = readVersion(referenceDir);
    const QString temp = output + QStringLiteral(".new");
    QFile::remove(temp);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error(QStringLiteral("cannot create %1").arg(temp).toStdString());
    }
    try {
        exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
        exec(db, QStringLiteral("BEGIN"));
        for (const QString& stmt : schema::createStatements())
            exec(db, stmt);
        const QStringList files = referenceDir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            const int n = loadReferenceFile(db, referenceDir.filePath(f));
            log << f << ": " << n << " rows\n";
        }
        writeVersion(db, version, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        writeAllFingerprints(db);
        exec(db, QStringLiteral("COMMIT"));
        exec(db, QStringLiteral("ANALYZE"));
        exec(db, QStringLiteral("VACUUM"));
    } catch (...) {
        sqlite3_close(db);
        QFile::remove(temp);
        throw;
    }
    sqlite3_close(db);
    QFile::remove(output);
    if (!QFile::rename(temp, output))
        throw std::runtime_error(QStringLiteral("cannot write %1").arg(output).toStdString());
    log << "reference set " << version << "\n";
}

}  // namespace zev::makedb
