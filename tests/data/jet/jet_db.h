#pragma once
// An in-memory database created from the schema, with the functions that translated statements
// call, for running Jet statements through the front end without a connection.

#include "jet/translator.h"
#include "schema.h"
#include "sql_functions.h"
#include "turkish.h"
#include "values.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>

namespace zev::test {

using zev::jet::Conversion;
using zev::jet::Options;
using zev::jet::Translation;
using zev::jet::translate;

inline const QDateTime kClock(QDate(2026, 3, 15), QTime(10, 20, 30));

inline QString text(sqlite3_stmt* st, int col)
{
    if (sqlite3_column_type(st, col) == SQLITE_NULL)
        return QStringLiteral("<null>");
    // A leading U+FEFF is part of the text.
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, col)), sqlite3_column_bytes(st, col)));
}

// Parameter values as the data layer binds them after the slot's conversion.
inline QVariant converted(const QVariant& v, Conversion c)
{
    switch (c) {
    case Conversion::Fold: return zev::turkish::fold(v.toString());
    case Conversion::Date: return zev::values::toStorage(*zev::values::parseDate(v.toString()));
    case Conversion::Number: return *zev::values::parseNumber(v.toString());
    case Conversion::Integer: return qint64(zev::values::roundHalfEven(*zev::values::parseNumber(v.toString())));
    default: return v;
    }
}

// An in-memory database created from the schema, with the functions translated SQL calls.
struct Db {
    sqlite3* h = nullptr;

    Db()
    {
        sqlite3_open(":memory:", &h);
        // A double-quoted name that matches no column must be an error, not a text.
        sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        for (const QString& s : zev::schema::createStatements())
            sqlite3_exec(h, s.toUtf8().constData(), nullptr, nullptr, nullptr);
        zev::registerJetFunctions(h, [] { return kClock; });
    }
    ~Db() { sqlite3_close(h); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    struct Result {
        QString error;  // empty on success
        QStringList columns;
        QList<QStringList> rows;
    };

    Result run(const QString& sql, const Translation* tr = nullptr, const QVariantList& params = {}) const
    {
        Result r;
        sqlite3_stmt* st = nullptr;
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(h, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK) {
            r.error = QString::fromUtf8(sqlite3_errmsg(h));
            return r;
        }
        for (size_t i = 0; tr && i < tr->paramSlots.size(); ++i) {
            const auto& slot = tr->paramSlots[i];
            const QVariant v = converted(params.value(slot.nameIndex), slot.conversion);
            const int at = int(i) + 1;
            if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, at, v.toDouble());
            else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                sqlite3_bind_int64(st, at, v.toLongLong());
            else
                sqlite3_bind_text(st, at, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            r.columns << QString::fromUtf8(sqlite3_column_name(st, c));
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                row << text(st, c);
            r.rows << row;
        }
        if (rc != SQLITE_DONE)
            r.error = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
        return r;
    }

    // Translates and runs a Jet statement; the engine's error, if any, in Result::error.
    Result jet(const QString& jetSql, const QVariantList& params = {}, const Options& o = {}) const
    {
        const Translation tr = translate(jetSql, o);
        return run(tr.sql, &tr, params);
    }
};

}  // namespace zev::test
