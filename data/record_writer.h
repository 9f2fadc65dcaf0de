#pragma once
// Writes the rows of a dataset's table back by the table's key from the schema: the key value as
// it was read, never the engine's row number, and exactly one row changed per write; anything
// else is a conflict with another workstation, reported with nothing written. An update also
// requires every column it writes to hold still the value read (a change another workstation
// made to one of them is never overwritten); a delete goes by the key alone.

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
    // Only the cells that differ from `original` are written, and only where the stored row
    // still holds `original` in each of them; nothing when none differs. `original` is the row
    // as read (or as the last write read it back), in the forms the engine gave.
    std::optional<Row> update(const Row& original, const Row& edited);
    void remove(const Row& original);
    // The row as stored now under the key `original` was read with; nullopt when it is gone.
    std::optional<Row> current(const Row& original);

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
