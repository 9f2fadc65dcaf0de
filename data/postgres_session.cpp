#include "postgres_session.h"

#include "postgres_text.h"

#include <cstring>
#include <vector>

namespace zev::engine {

const char kClosedMessage[] = "Operation is not allowed when the object is closed.";

namespace {

const char kSavepoint[] = "SAVEPOINT zev_statement";
const char kRelease[] = "RELEASE SAVEPOINT zev_statement";
const char kUndo[] = "ROLLBACK TO SAVEPOINT zev_statement; RELEASE SAVEPOINT zev_statement";

bool startsWithWord(const char* text, const char* word)
{
    const size_t n = strlen(word);
    return strncmp(text, word, n) == 0 && (text[n] == ' ' || text[n] == '\0');
}

}  // namespace

bool succeeded(const PGresult* r)
{
    if (!r)
        return false;
    const ExecStatusType s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY;
}

void PgSession::finish()
{
    if (conn)
        PQfinish(conn);
    conn = nullptr;
    ++generation;
    origins.clear();
    unused.clear();
    columnCounts.clear();
}

QString PgSession::clean(QString text) const
{
    for (const QString& s : secrets)
        if (!s.isEmpty())
            text.replace(s, QLatin1String("***"));
    return text.trimmed();
}

void PgSession::setError(const PGresult* r)
{
    const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    sqlState = state ? QByteArray(state) : QByteArray();
    QString text = QString::fromUtf8(primary ? primary : (r ? PQresultErrorMessage(r) : ""));
    if (text.trimmed().isEmpty() && conn)
        text = QString::fromUtf8(PQerrorMessage(conn));
    if (text.trimmed().isEmpty())
        text = QStringLiteral("The server gave no result.");
    error = clean(text);
}

void PgSession::count(PGresult* r)
{
    const char* status = PQcmdStatus(r);
    if (startsWithWord(status, "INSERT") || startsWithWord(status, "UPDATE") || startsWithWord(status, "DELETE")
        || startsWithWord(status, "MERGE")) {
        changes = atoi(PQcmdTuples(r));
        totalChanges += changes;
    }
}

Result PgSession::collect()
{
    Result kept;
    Result failure;
    while (PGresult* raw = PQgetResult(conn)) {
        Result r(raw);
        const ExecStatusType s = PQresultStatus(raw);
        if (s == PGRES_COPY_IN) {
            PQputCopyEnd(conn, "COPY is not supported here");
            continue;
        }
        if (s == PGRES_COPY_OUT) {
            char* buffer = nullptr;
            while (PQgetCopyData(conn, &buffer, 0) > 0)
                PQfreemem(buffer);
            continue;
        }
        if (failure)
            continue;
        if (succeeded(raw)) {
            count(raw);
            kept = std::move(r);
        } else {
            failure = std::move(r);
        }
    }
    if (failure || !kept) {
        setError(failure.get());
        return {};
    }
    return kept;
}

Result PgSession::runUnderSavepoint(const Send& send)
{
    if (PQenterPipelineMode(conn) != 1) {
        setError(nullptr);
        return {};
    }
    auto plain = [this](const char* sql) { return PQsendQueryParams(conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1; };
    const bool sent = plain(kSavepoint) && send(conn) == 1 && plain(kRelease);
    PQpipelineSync(conn);
    Result results[3];
    int index = 0;
    for (;;) {
        PGresult* raw = PQgetResult(conn);
        if (!raw) {
            if (++index > 3 || PQstatus(conn) == CONNECTION_BAD)
                break;
            continue;
        }
        if (PQresultStatus(raw) == PGRES_PIPELINE_SYNC) {
            PQclear(raw);
            break;
        }
        if (index < 3 && !results[index])
            results[index].reset(raw);
        else
            PQclear(raw);
    }
    if (PQexitPipelineMode(conn) != 1) {
        setError(nullptr);
        return {};
    }
    if (sent && succeeded(results[0].get()) && succeeded(results[1].get()) && succeeded(results[2].get())) {
        count(results[1].get());
        return std::move(results[1]);
    }
    // The statement's own failure first; the savepoint's or its release's otherwise.
    const PGresult* why = nullptr;
    for (int i : {1, 0, 2})
        if (!why && results[i] && !succeeded(results[i].get()) && PQresultStatus(results[i].get()) != PGRES_PIPELINE_ABORTED)
            why = results[i].get();
    setError(why);
    if (succeeded(results[0].get()))
        PQclear(PQexec(conn, kUndo));
    return {};
}

Result PgSession::run(const Send& send, bool guard)
{
    if (!conn) {
        error = QString::fromUtf8(kClosedMessage);
        return {};
    }
    if (!guard)
        columnCounts.clear();  // a transaction begins or ends
    if (guard && PQtransactionStatus(conn) == PQTRANS_INTRANS)
        return runUnderSavepoint(send);
    if (send(conn) != 1) {
        setError(nullptr);
        return {};
    }
    return collect();
}

Result PgSession::query(const char* sql, const QByteArray& parameter)
{
    const char* values[1] = {parameter.constData()};
    const int count = parameter.isNull() ? 0 : 1;
    return run([&](PGconn* c) { return PQsendQueryParams(c, sql, count, nullptr, values, nullptr, nullptr, 0); });
}

Result PgSession::runText(const QByteArray& sql, bool guard)
{
    if (!conn) {
        error = QString::fromUtf8(kClosedMessage);
        return {};
    }
    auto send = [&]() -> Result {
        if (PQsendQuery(conn, sql.constData()) != 1) {
            setError(nullptr);
            return {};
        }
        return collect();
    };
    if (!guard)
        columnCounts.clear();
    if (!guard || PQtransactionStatus(conn) != PQTRANS_INTRANS)
        return send();
    Result save(PQexec(conn, kSavepoint));
    if (!succeeded(save.get())) {
        setError(save.get());
        return {};
    }
    if (Result r = send()) {
        Result release(PQexec(conn, kRelease));
        if (succeeded(release.get()))
            return r;
        setError(release.get());
    }
    PQclear(PQexec(conn, kUndo));
    return {};
}

bool PgSession::commitFailed(const QByteArray& sql, bool wasOpen, PGresult* r)
{
    const QByteArray word = sql.trimmed().left(6).toUpper();
    if (!(word.startsWith("COMMIT") || word.startsWith("END")))
        return false;
    if (!wasOpen)
        error = QStringLiteral("cannot commit - no transaction is active");
    else if (strcmp(PQcmdStatus(r), "ROLLBACK") == 0)
        error = QStringLiteral("The transaction was rolled back: a statement in it had failed.");
    else
        return false;
    sqlState.clear();
    return true;
}

QByteArray PgSession::prepareNamed(const QByteArray& serverSql)
{
    const QByteArray name = "zev_" + QByteArray::number(++lastName);
    if (!run([&](PGconn* c) { return PQsendPrepare(c, name.constData(), serverSql.constData(), 0, nullptr); }))
        return {};
    return name;
}

void PgSession::dropUnused()
{
    if (unused.isEmpty() || !idle())
        return;
    QByteArray sql;
    for (const QByteArray& name : std::as_const(unused))
        sql += "DEALLOCATE " + name + ";";
    unused.clear();
    PQclear(PQexec(conn, sql.constData()));
}

bool PgSession::origin(Oid table, int column, QByteArray* tableName, QByteArray* columnName)
{
    auto it = origins.find(table);
    if (it == origins.end()) {
        QHash<int, std::pair<QByteArray, QByteArray>> columns;
        const QString kept = error;
        const QByteArray keptState = sqlState;
        Result r = query("SELECT c.relname, a.attnum, a.attname FROM pg_catalog.pg_class c"
                         " JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid"
                         " WHERE c.oid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped",
                         QByteArray::number(table));
        error = kept;
        sqlState = keptState;
        if (!r)
            return false;  // asked again next time
        for (int row = 0; row < PQntuples(r.get()); ++row)
            columns.insert(atoi(PQgetvalue(r.get(), row, 1)),
                           {QByteArray(PQgetvalue(r.get(), row, 0)), QByteArray(PQgetvalue(r.get(), row, 2))});
        it = origins.insert(table, columns);
    }
    const auto c = it->constFind(column);
    if (c == it->constEnd())
        return false;
    if (tableName)
        *tableName = c->first;
    if (columnName)
        *columnName = c->second;
    return true;
}

bool PgSession::valuesFit(const QByteArray& table, int values)
{
    // Outside a transaction every insert reads the count again: nothing holds the table as it was.
    if (!conn || PQtransactionStatus(conn) != PQTRANS_INTRANS)
        columnCounts.clear();
    auto it = columnCounts.constFind(table);
    if (it == columnCounts.constEnd()) {
        const QByteArray quoted = '"' + QByteArray(table).replace('"', "\"\"") + '"';
        Result r = query("SELECT count(*) FROM pg_attribute WHERE attrelid = to_regclass($1) AND attnum > 0 "
                         "AND NOT attisdropped",
                         quoted);
        if (!r)
            return false;
        it = columnCounts.insert(table, QByteArray(PQgetvalue(r.get(), 0, 0)).toInt());
    }
    // No such table: the server's own message says so.
    if (*it == 0 || *it == values)
        return true;
    error = QStringLiteral("table %1 has %2 columns but %3 values were supplied")
                .arg(QString::fromUtf8(table))
                .arg(*it)
                .arg(values);
    sqlState = "42601";
    return false;
}

int PgSession::resultColumns(const QByteArray& query)
{
    int count = 0;
    const QByteArray probe = "SELECT * FROM (" + numberedParameters(query, &count) + ") AS jet_columns LIMIT 0";
    const std::vector<const char*> values(size_t(count), nullptr);
    const QString kept = error;
    const QByteArray keptState = sqlState;
    Result r = run([&](PGconn* c) {
        return PQsendQueryParams(c, probe.constData(), count, nullptr, values.data(), nullptr, nullptr, 0);
    });
    error = kept;
    sqlState = keptState;
    return r ? PQnfields(r.get()) : -1;
}

}  // namespace zev::engine
