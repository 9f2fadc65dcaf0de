#pragma once
// One server connection, shared by the server engine and the cursors prepared on it: statements
// sent and their results collected, each statement inside a transaction under a savepoint of its
// own, the server's messages without secrets. Internal to the data layer.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <libpq-fe.h>
#include <memory>

namespace zev::engine {

extern const char kClosedMessage[];

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;
// Sends one statement (one PQsend* call); 1 when sent.
using Send = std::function<int(PGconn*)>;

bool succeeded(const PGresult* r);

struct PgSession {
    PGconn* conn = nullptr;
    quint64 generation = 0;  // changes at every opening and closing
    quint64 lastName = 0;
    QString error;
    QByteArray sqlState;
    int changes = 0;
    qint64 totalChanges = 0;
    QStringList secrets;  // never shown in a message
    // Result columns' origins by table number and column number (empty names: no such column).
    QHash<Oid, QHash<int, std::pair<QByteArray, QByteArray>>> origins;
    // Prepared statements no cursor uses any more, dropped when no transaction is open.
    QByteArrayList unused;

    ~PgSession() { finish(); }

    // Ends the connection; cursors prepared on it prepare again on the next one.
    void finish();

    bool idle() const { return conn && PQtransactionStatus(conn) == PQTRANS_IDLE; }

    // A message without the password or the address.
    QString clean(QString text) const;
    // The server's primary message of a failed result (or the connection's).
    void setError(const PGresult* r);
    // Rows an INSERT, UPDATE, DELETE or MERGE changed.
    void count(PGresult* r);

    // The results of what was sent: the last one, or nullptr with the error set at the first
    // failure.
    Result collect();

    // Inside a transaction: the statement between a savepoint and its release, in one round
    // trip; a failure rolls back to the savepoint, so the transaction stays usable.
    Result runUnderSavepoint(const Send& send);

    // One statement sent by `send` (one PQsend* call). Inside a transaction it is undone alone
    // when it fails, unless `guard` is false (transaction control).
    Result run(const Send& send, bool guard = true);

    // A statement of the engine's own with at most one parameter.
    Result query(const char* sql, const QByteArray& parameter = {});

    // Statements in one text (the simple protocol, which cannot be pipelined): inside a
    // transaction between a savepoint and its release, each its own round trip. The last
    // statement's result, or nullptr with the error set.
    Result runText(const QByteArray& sql, bool guard);

    // A COMMIT that committed nothing, which the server does not count as a failure: of a
    // transaction a failure had aborted (rolled back instead, said only in the command's tag),
    // or with no transaction open (a warning only). `wasOpen`: a transaction was open before.
    bool commitFailed(const QByteArray& sql, bool wasOpen, PGresult* r);

    // The server's name of the statement prepared; empty on an error.
    QByteArray prepareNamed(const QByteArray& serverSql);
    // Drops the prepared statements no cursor uses, when no transaction is open.
    void dropUnused();
    // The table and column a result column reads, from the catalogue (cached).
    bool origin(Oid table, int column, QByteArray* tableName, QByteArray* columnName);

    // Column counts of tables by name, read from the catalogue once per table in a transaction
    // (a table altered since is seen at the next one).
    QHash<QByteArray, int> columnCounts;
    // False, with the file's message, when a positional insert's values are not exactly the
    // table's columns (the server would fill the first ones and leave the rest empty).
    bool valuesFit(const QByteArray& table, int values);
    // The number of columns a query's rows have (its '?' marks bound as nulls, no row read);
    // -1 when the server cannot tell.
    int resultColumns(const QByteArray& query);
};

}  // namespace zev::engine
