#pragma once
// Writes the rows of a dataset's table back by the table's key from the schema: the key value as
// it was read, never the engine's row number, and exactly one row changed per write; anything
// else is a conflict with another workstation, reported with nothing written.

#include "row_store.h"
#include "schema.h"

#include <QString>
#include <optional>
#include <vector>

namespace zev {

class Connection;

class RecordWriter {
public:
    // The conflict's message, as the user reads it.
    static QString conflictMessage();

    // `columns`: the names of the result's columns, all of them columns of `table`, which has a key.
    RecordWriter(Connection& connection, const schema::Table& table, const QStringList& columns);

    int keyColumn() const { return m_key; }

    // Each returns the row as stored now. Throw DbError (statement with its values in place).
    Row insert(const Row& values);
    // Only the cells that differ from `original` are written; nothing when none does.
    std::optional<Row> update(const Row& original, const Row& edited);
    void remove(const Row& original);

private:
    QVariant storageValue(const QVariant& v, int column, const QString& statement) const;
    Row readBack(const QVariant& key);
    int run(const QString& sql, const std::vector<QVariant>& binds);

    Connection& m_conn;
    const schema::Table& m_table;
    std::vector<const schema::Column*> m_columns;  // per result column
    int m_key = -1;
};

}  // namespace zev
