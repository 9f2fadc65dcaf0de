#include "sql_exec.h"

#include "connection.h"
#include "dataset.h"
#include "db_conflict.h"
#include "db_error.h"

namespace zev {

namespace {

// Pieces of the engine's and the front end's messages, with what they mean to the user. The first
// piece found in a message names it.
struct Meaning {
    const char* piece;
    const char* heading;
};
const Meaning kMeanings[] = {
    {"no such table", "Veritabanında tablo bulunamadı."},
    {"cannot find the input table", "Veritabanında tablo bulunamadı."},
    {"Cannot find table", "Veritabanında tablo bulunamadı."},
    {"no such column", "Veritabanında sütun bulunamadı."},
    {"UNIQUE constraint failed", "Aynı anahtarla kayıtlı başka bir kayıt var."},
    {"PRIMARY KEY must be unique", "Aynı anahtarla kayıtlı başka bir kayıt var."},
    {"NOT NULL constraint failed", "Zorunlu bir alan boş bırakılmış."},
    {"primary key cannot contain a Null", "Zorunlu bir alan boş bırakılmış."},
    {"CHECK constraint failed", "Değer alanın sınırlarına uymuyor (uzunluk, tür veya izin verilen değerler)."},
    {"cannot store", "Değer alanın türüne uymuyor."},
    {"Data type mismatch", "Değer alanın türüne uymuyor."},
    {"disk I/O error", "Veritabanı dosyası okunurken veya yazılırken disk hatası oluştu."},
    {"Disk or network error", "Veritabanı dosyası okunurken veya yazılırken disk hatası oluştu."},
    {"database or disk is full", "Diskte yer kalmadı; kayıt yazılamadı."},
    {"database disk image is malformed", "Veritabanı dosyası bozuk."},
    {"file is not a database", "Veritabanı dosyası bozuk."},
    {"readonly database", "Veritabanı dosyasına yazılamıyor (dosya salt okunur)."},
    {"Syntax error", "SQL ifadesinde yazım hatası var."},
    {"Invalid SQL statement", "SQL ifadesinde yazım hatası var."},
    {"Characters found after end of SQL statement", "SQL ifadesinde yazım hatası var."},
    {"Missing ), ], or Item", "SQL ifadesinde yazım hatası var."},
    {"object is closed", "Veritabanı bağlantısı kapalı."},
    // The database server's words for the same.
    {"violates not-null constraint", "Zorunlu bir alan boş bırakılmış."},
    {"violates unique constraint", "Aynı anahtarla kayıtlı başka bir kayıt var."},
    {"violates check constraint", "Değer alanın sınırlarına uymuyor (uzunluk, tür veya izin verilen değerler)."},
    {"value too long for type", "Değer alanın sınırlarına uymuyor (uzunluk, tür veya izin verilen değerler)."},
    {"out of range for type", "Değer alanın sınırlarına uymuyor (uzunluk, tür veya izin verilen değerler)."},
    {"invalid input syntax for type", "Değer alanın türüne uymuyor."},
    {"column \"", "Veritabanında sütun bulunamadı."},
    {"relation \"", "Veritabanında tablo bulunamadı."},
};

bool run(Dataset& query, const QString& statement, const SqlValues* values, SqlMode mode, SqlErrors errors)
{
    query.close();
    query.setSql(statement);
    if (values) {
        query.clearParams();
        for (const auto& [name, value] : *values)
            query.setParam(name, value);
    }
    try {
        switch (mode) {
        case SqlMode::Open: query.open(); break;
        case SqlMode::Execute: query.execute(); break;
        case SqlMode::SetOnly: break;
        }
        return true;
    } catch (DbError& e) {
        query.close();
        if (e.statement().isEmpty())
            e.setStatement(query.displayStatement());
        if (errors == SqlErrors::Throw)
            throw;
        query.connection().reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
        return false;
    }
}

}  // namespace

QString errorHeading(const QString& engineMessage)
{
    if (const WriteConflict conflict = writeConflict(engineMessage); conflict != WriteConflict::None)
        return conflictHeading(conflict);
    for (const Meaning& m : kMeanings)
        if (engineMessage.contains(QLatin1String(m.piece), Qt::CaseInsensitive))
            return QString::fromUtf8(m.heading);
    return QStringLiteral("Veritabanı hatası:");
}

QString errorBoxText(const QString& engineMessage, const QString& statement)
{
    QString text = errorHeading(engineMessage) + u'\n' + engineMessage;
    if (!statement.isEmpty())
        text += u'\n' + statement;
    return text;
}

bool ExecuteSql(Dataset& query, const QString& statement, SqlMode mode)
{
    return run(query, statement, nullptr, mode, SqlErrors::Report);
}

bool ExecuteSql(Dataset& query, const QString& statement, const SqlValues& values, SqlMode mode, SqlErrors errors)
{
    return run(query, statement, &values, mode, errors);
}

bool ExecuteCommand(Dataset& query, const QString& statement)
{
    return run(query, statement, nullptr, SqlMode::Execute, SqlErrors::Report);
}

bool ExecuteCommand(Dataset& query, const QString& statement, const SqlValues& values, SqlErrors errors)
{
    return run(query, statement, &values, SqlMode::Execute, errors);
}

}  // namespace zev
