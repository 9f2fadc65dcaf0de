#include "record_writer.h"

#include "connection.h"
#include "db_error.h"
#include "engine_values.h"
#include "sql_quote.h"
#include "values.h"

namespace zev {

namespace {

using schema::ColType;

const char kMismatch[] = "Data type mismatch in criteria expression.";

bool isTextValue(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

// Exactly the same value (a change of letter case is a change).
bool sameStoredValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.typeId() == b.typeId() && a == b;
}

}  // namespace

QString RecordWriter::conflictMessage()
{
    return QStringLiteral("Kayıt başka bir kullanıcı tarafından değiştirilmiş veya silinmiş.");
}

RecordWriter::RecordWriter(Connection& connection, const schema::Table& table, const QStringList& columns)
    : m_conn(connection), m_table(table)
{
    const schema::Column* key = table.key();
    for (const QString& name : columns) {
        const schema::Column* c = table.column(name);
        if (c == key)
            m_key = int(m_columns.size());
        m_columns.push_back(c);
    }
}

// A value in the form its column stores: yes/no as 0 or 1, whole numbers only in integer
// columns, numbers only in number columns (a value the column cannot hold is refused, never
// rounded or bent).
QVariant RecordWriter::storageValue(const QVariant& v, int column, const QString& statement) const
{
    if (v.isNull() || !v.isValid())
        return {};
    const schema::Column* c = m_columns[size_t(column)];
    const ColType t = c ? c->type : ColType::Memo;
    const auto refuse = [&] { return DbError(QString::fromLatin1(kMismatch), statement); };
    switch (t) {
    case ColType::YesNo:
        return QVariant(qint64(v.toBool() ? 1 : 0));
    case ColType::Auto:
    case ColType::Int32:
    case ColType::Int16:
    case ColType::Byte: {
        if (v.typeId() == QMetaType::Bool)
            return QVariant(qint64(v.toBool() ? 1 : 0));
        std::optional<qint64> n;
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            n = v.toLongLong();
        else if (isTextValue(v)) {
            if (const auto d = values::parseNumber(v.toString()))
                n = values::wholeNumber(*d);
        } else if (v.canConvert<double>())
            n = values::wholeNumber(v.toDouble());
        // 32-bit columns; the narrower ones are held to their range by the engine.
        if (!n || *n < -2147483648LL || *n > 2147483647LL)
            throw refuse();
        return QVariant(*n);
    }
    case ColType::Double:
        if (isTextValue(v)) {
            const auto d = values::parseNumber(v.toString());
            if (!d)
                throw refuse();
            return QVariant(*d);
        }
        return v;
    default:
        return v;
    }
}

int RecordWriter::run(const QString& sql, const std::vector<QVariant>& binds)
{
    if (!m_conn.isOpen())
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."), sql);
    engine::Statement s(m_conn, sql.toUtf8());
    if (!s)
        throw DbError(m_conn.errorMessage(), sql);
    for (size_t i = 0; i < binds.size(); ++i)
        engine::bind(*s.cursor, int(i) + 1, binds[i]);
    if (s->step() != engine::StepResult::Done)
        throw DbError(m_conn.errorMessage(), engine::withValuesInPlace(sql, binds));
    return m_conn.changes();
}

Row RecordWriter::readBack(const QVariant& key)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                            .arg(sql::identifier(m_table.name), sql::identifier(m_columns[size_t(m_key)]->name));
    engine::Statement s(m_conn, sql.toUtf8());
    if (!s)
        throw DbError(m_conn.errorMessage(), sql);
    engine::bind(*s.cursor, 1, key);
    const engine::StepResult rc = s->step();
    if (rc == engine::StepResult::Done)
        throw DbError(conflictMessage(), engine::withValuesInPlace(sql, {key}));
    if (rc != engine::StepResult::Row)
        throw DbError(m_conn.errorMessage(), sql);
    // The table's columns by name, in the order of the result.
    Row out(m_columns.size());
    const int n = s->columnCount();
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(s->columnName(i));
        for (size_t k = 0; k < m_columns.size(); ++k)
            if (m_columns[k] && schema::sameName(m_columns[k]->name, name)) {
                out[k] = engine::read(s->cell(i), m_columns[k]->type, true);
                break;
            }
    }
    return out;
}

Row RecordWriter::insert(const Row& values)
{
    const QString into = QStringLiteral("INSERT INTO %1").arg(m_table.name);
    QStringList names, marks;
    std::vector<QVariant> binds;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const schema::Column* c = m_columns[i];
        if (!c)
            continue;
        const QVariant& v = values[i];
        if (v.isNull() || !v.isValid()) {
            if (c->type == ColType::Auto)
                continue;  // the engine numbers it
            // A key the user chooses (doctor number, identity number) is never made up by the engine.
            if (c->key)
                throw DbError(QStringLiteral("Index or primary key cannot contain a Null value."), into);
        }
        names << sql::identifier(c->name);
        marks << QStringLiteral("?");
        binds.push_back(storageValue(v, int(i), into));
    }
    const QString sql = names.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(sql::identifier(m_table.name))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(sql::identifier(m_table.name), names.join(", "), marks.join(", "));
    run(sql, binds);
    const QVariant& given = values[size_t(m_key)];
    const bool numbered = (given.isNull() || !given.isValid()) && m_columns[size_t(m_key)]->type == ColType::Auto;
    return readBack(numbered ? QVariant(m_conn.lastInsertRowId()) : storageValue(given, m_key, sql));
}

std::optional<Row> RecordWriter::update(const Row& original, const Row& edited)
{
    const QString what = QStringLiteral("UPDATE %1").arg(m_table.name);
    // Null-safe equality in the engine's words.
    const QString stillHolds = m_conn.dialect() == engine::Dialect::Postgres ? QStringLiteral(" IS NOT DISTINCT FROM ?")
                                                                             : QStringLiteral(" IS ?");
    QStringList sets, checks;
    std::vector<QVariant> binds, originals;
    QVariant key = original[size_t(m_key)];  // where the row is read back: the new key if it changes
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const schema::Column* c = m_columns[i];
        if (!c || sameStoredValue(edited[i], original[i]))
            continue;
        if (c->key && (edited[i].isNull() || !edited[i].isValid()))
            throw DbError(QStringLiteral("Index or primary key cannot contain a Null value."), what);
        const QString name = sql::identifier(c->name);
        sets << name + QStringLiteral(" = ?");
        binds.push_back(storageValue(edited[i], int(i), what));
        if (int(i) == m_key) {
            key = binds.back();
            continue;  // the key is compared with its value as read anyway
        }
        // A column written must still hold what was read (in the form it was read, so that it
        // compares exactly as stored): one another workstation changed meanwhile is not
        // overwritten. Columns not written may have changed; their new values stay.
        checks << name + stillHolds;
        originals.push_back(original[i]);
    }
    if (sets.isEmpty())
        return std::nullopt;
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                      .arg(sql::identifier(m_table.name), sets.join(", "),
                           sql::identifier(m_columns[size_t(m_key)]->name));
    for (const QString& check : checks)
        sql += QStringLiteral(" AND ") + check;
    binds.push_back(original[size_t(m_key)]);
    binds.insert(binds.end(), originals.begin(), originals.end());
    // The key is unique: one row or none. None is written when the row is gone or another
    // workstation changed one of the columns written.
    if (run(sql, binds) != 1)
        throw DbError(conflictMessage(), engine::withValuesInPlace(sql, binds));
    return readBack(key);
}

void RecordWriter::remove(const Row& original)
{
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                            .arg(sql::identifier(m_table.name), sql::identifier(m_columns[size_t(m_key)]->name));
    if (run(sql, {original[size_t(m_key)]}) != 1)
        throw DbError(conflictMessage(), engine::withValuesInPlace(sql, {original[size_t(m_key)]}));
}

std::optional<Row> RecordWriter::current(const Row& original)
{
    try {
        return readBack(original[size_t(m_key)]);
    } catch (const DbError& e) {
        if (e.message() == conflictMessage())
            return std::nullopt;
        throw;
    }
}

}  // namespace zev
