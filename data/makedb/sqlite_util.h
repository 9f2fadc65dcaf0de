#pragma once
// Small helpers over the engine's C API for the builder: statements that throw with the engine's
// text, and the hash of a stored value.

#include <QString>
#include <sqlite3.h>
#include <stdexcept>

namespace zev::makedb {

[[noreturn]] inline void engineFailure(sqlite3* db, const QString& sql)
{
    throw std::runtime_error((QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral("\n") + sql).toStdString());
}

inline void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw std::runtime_error(msg + "\n" + sql.toStdString());
    }
}

class Statement {
public:
    Statement(sqlite3* db, const QString& sql) : m_db(db), m_sql(sql)
    {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_st, nullptr) != SQLITE_OK)
            engineFailure(db, sql);
    }
    ~Statement() { sqlite3_finalize(m_st); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int pos, qint64 v)
    {
        sqlite3_bind_int64(m_st, pos, v);
        return *this;
    }
    Statement& bind(int pos, const QString& v)
    {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(m_st, pos, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // true while there is a row
    bool step()
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            engineFailure(m_db, m_sql);
        return false;
    }
    void run()
    {
        while (step()) {
        }
        sqlite3_reset(m_st);
    }
    void reset() { sqlite3_reset(m_st); }
    qint64 integer(int col) const { return sqlite3_column_int64(m_st, col); }
    bool isNull(int col) const { return sqlite3_column_type(m_st, col) == SQLITE_NULL; }
    QString text(int col) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_st, col)),
                                 sqlite3_column_bytes(m_st, col));
    }
    int columns() const { return sqlite3_column_count(m_st); }
    sqlite3_stmt* handle() const { return m_st; }

private:
    sqlite3* m_db;
    QString m_sql;
    sqlite3_stmt* m_st = nullptr;
};

// A short hash of a stored value, its type included (NULL, a number and a text differ).
QString valueHash(sqlite3_stmt* st, int col);

// The value as a short readable text for a report.
QString valueText(sqlite3_stmt* st, int col);

}  // namespace zev::makedb
