#include "reference_loader.h"

#include "schema.h"
#include "sql_quote.h"
#include "values.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <sqlite3.h>
#include <stdexcept>

namespace zev::makedb {

namespace {

[[noreturn]] void fail(const QString& path, int line, const QString& what)
{
    throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what).toStdString());
}

QString unescape(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const QChar n = s[++i];
            out += n == 't' ? QChar('\t') : n == 'n' ? QChar('\n') : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

void bindValue(sqlite3_stmt* st, int pos, const QString& raw, const schema::Column& c,
               const QString& path, int line)
{
    if (raw == QLatin1String("\\N")) {
        sqlite3_bind_null(st, pos);
        return;
    }
    const QString v = unescape(raw);
    using T = schema::ColType;
    switch (c.type) {
    case T::Auto:
    case T::Int32:
    case T::Int16:
    case T::Byte:
    case T::YesNo: {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (!ok)
            fail(path, line, QStringLiteral("%1: not a whole number: '%2'").arg(c.name, v));
        sqlite3_bind_int64(st, pos, n);
        return;
    }
    case T::Double: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            fail(path, line, QStringLiteral("%1: not a number: '%2'").arg(c.name, v));
        sqlite3_bind_double(st, pos, d);
        return;
    }
    case T::DateTime: {
        const auto dt = values::fromStorage(v);
        if (!dt)
            fail(path, line, QStringLiteral("%1: not a date: '%2'").arg(c.name, v));
        const QByteArray u = values::toStorage(*dt).toUtf8();
        sqlite3_bind_text(st, pos, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(st, pos, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

}  // namespace

int loadReferenceFile(sqlite3* db, const QString& path)
{
    // "t_kur_detay.tsv", or one part of a table's rows: "t_kur_detay.meme.tsv".
    const QString tableName = QFileInfo(path).baseName();
    const schema::Table* table = schema::findTable(tableName);
    if (!table)
        fail(path, 0, QStringLiteral("no table named '%1'").arg(tableName));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(path, 0, f.errorString());
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);

    int lineNo = 0;
    std::vector<const schema::Column*> columns;
    sqlite3_stmt* st = nullptr;
    int rows = 0;
    try {
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++lineNo;
            if (line.startsWith('#') || line.trimmed().isEmpty())
                continue;
            const QStringList fields = line.split('\t');
            if (columns.empty()) {
                QStringList names, marks;
                for (const QString& n : fields) {
                    const schema::Column* c = table->column(n.trimmed());
                    if (!c)
                        fail(path, lineNo, QStringLiteral("table %1 has no column '%2'").arg(table->name, n));
                    columns.push_back(c);
                    names << sql::identifier(c->name);
                    marks << QStringLiteral("?");
                }
                const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(sql::identifier(table->name), names.join(','), marks.join(','));
                if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
                    fail(path, lineNo, QString::fromUtf8(sqlite3_errmsg(db)));
                continue;
            }
            if (fields.size() != qsizetype(columns.size()))
                fail(path, lineNo, QStringLiteral("%1 fields, %2 expected").arg(fields.size()).arg(columns.size()));
            sqlite3_reset(st);
            for (size_t i = 0; i < columns.size(); ++i)
                bindValue(st, int(i) + 1, fields[qsizetype(i)], *columns[i], path, lineNo);
            if (sqlite3_step(st) != SQLITE_DONE)
                fail(path, lineNo, QString::fromUtf8(sqlite3_errmsg(db)));
            ++rows;
        }
    } catch (...) {
        sqlite3_finalize(st);
        throw;
    }
    sqlite3_finalize(st);
    return rows;
}

}  // namespace zev::makedb
