#pragma once
// The engine under a connection: the embedded file (SQLite) or a database server (PostgreSQL).
// Connection, Dataset and the writers reach an engine only through these two classes; nothing
// above the data layer sees them. Internal to the data layer.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QDateTime>
#include <QVariant>
#include <functional>
#include <memory>

namespace zev::engine {

enum class Dialect { Sqlite, Postgres };

// A result cell as the engine holds it. Text is UTF-8; bytes point into the cursor and stay
// valid until the next step or reset.
struct Cell {
    enum Kind : quint8 { Null, Integer, Real, Text, Blob };
    Kind kind = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView bytes;
};

enum class StepResult { Row, Done, Error };

// A prepared statement. Parameters are 1-based and written as '?' in the statement's text (the
// server engine renumbers them for its own protocol).
class Cursor {
public:
    virtual ~Cursor() = default;

    // The text the cursor was prepared from: its key in a connection's statement cache.
    virtual const QByteArray& sql() const = 0;

    // Binds a value: invalid or null QVariant -> NULL; bool -> 0/1; integer types; double;
    // QString -> text; QByteArray -> blob. Other types are bound as their text.
    virtual void bind(int position, const QVariant& value) = 0;

    // The first step runs the statement; a statement without rows answers Done (its changes are
    // then counted by Engine::changes). On Error, Engine::errorMessage tells why.
    virtual StepResult step() = 0;

    // Valid after the first step (a kept statement may have been re-prepared there).
    virtual int columnCount() const = 0;
    virtual QByteArray columnName(int column) const = 0;
    // The table and column (as the schema spells them) a result column reads unchanged; false
    // for an expression.
    virtual bool origin(int column, QByteArray* table, QByteArray* name) const = 0;

    // The current row's cell (after step() answered Row).
    virtual Cell cell(int column) const = 0;

    // Ready to be bound and stepped again; bindings cleared.
    virtual void reset() = 0;
};

class Engine {
public:
    virtual ~Engine() = default;

    virtual Dialect dialect() const = 0;

    // target: a file path (SQLite) or a server address (PostgreSQL). The password is the
    // server login's (never logged or shown); the file engine ignores it. Throws DbError.
    virtual void open(const QString& target, const QString& password, bool readOnly) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // nullptr on an error (errorMessage tells why).
    virtual std::unique_ptr<Cursor> prepare(const QByteArray& sql) = 0;
    // Runs one or more statements without results. Throws DbError (statement = sql).
    virtual void execute(const QString& sql) = 0;
    // The engine's message about the last failure, in its own words.
    virtual QString errorMessage() const = 0;

    // Rows changed by the last INSERT, UPDATE or DELETE.
    virtual int changes() const = 0;
    // Rows changed through this connection since it opened.
    virtual qint64 totalChanges() const = 0;
    // A number that changes when another connection commits a change; -1 when the engine
    // cannot tell (then every read is done again).
    virtual qint64 dataVersion() = 0;
    // The key the last insert into a table with a numbered key was given.
    virtual qint64 lastInsertId() = 0;
    // True while a transaction is open.
    virtual bool inTransaction() const = 0;

    // The statement that opens the outermost transaction ("BEGIN IMMEDIATE" on the file: the
    // write lock is taken at once).
    virtual QString beginStatement() const = 0;
    // Inside a transaction: makes every other connection that wants to compute a next key of
    // the table (MAX + 1) wait until this transaction ends. Readers are not held up.
    virtual void lockForNewKey(const QString& table) = 0;

    // The database's schema version; -1 when it cannot be read.
    virtual int schemaVersion() = 0;
    // Brings an older schema version up to this program's (the tables added since, empty).
    virtual void upgradeSchema() = 0;

    // --- Settings an engine may take (the defaults ignore them) ---
    // How long a statement waits for a lock another connection holds, in milliseconds; kept
    // across close and open.
    virtual void setBusyTimeout(int ms) { (void)ms; }
    // The clock of the SQL functions that read it (Now, Date); set before open().
    virtual void setClock(std::function<QDateTime()> clock) { (void)clock; }
};

// The engine a target names: a "postgresql://" or "postgres://" address is a server, anything
// else a database file.
bool isServerAddress(const QString& target);
std::unique_ptr<Engine> createEngine(const QString& target);

}  // namespace zev::engine
