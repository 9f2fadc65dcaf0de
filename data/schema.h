#pragma once
// The database schema: one definition of every table, from which the database file is created
// and which the Jet-dialect front end and Dataset consult (types, lengths, keys, column order).

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace zev::schema {

enum class ColType {
    Auto,      // auto-numbered 32-bit key
    Int32,
    Int16,
    Byte,      // 0..255
    Double,
    DateTime,  // stored as ISO-8601 text: "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"
    YesNo,     // 0 or 1
    Text,      // text of at most `length` characters
    Memo,      // long text
    Binary,
};

bool isNumeric(ColType t);   // Auto, Int32, Int16, Byte, Double
bool isInteger(ColType t);   // Auto, Int32, Int16, Byte
bool isText(ColType t);      // Text, Memo

struct Column {
    QString name;
    ColType type;
    int length = 0;    // for Text
    bool key = false;  // the table's key column
};

struct Table {
    QString name;
    std::vector<Column> columns;
    // Rows arrive by positional inserts naming no columns: the order and the count bind.
    bool positional = false;
    // The schema version that added the table: a clinic's file of an older version gets it,
    // empty, when it is opened.
    int since = 1;

    const Column* column(QStringView name) const;  // matched as the engine matches names
    int columnIndex(QStringView name) const;       // -1 when absent
    const Column* key() const;                     // nullptr for tables without a key
};

constexpr int kSchemaVersion = 4;
// The oldest version whose files are brought up to this one on opening.
constexpr int kOldestUpgradableVersion = 1;

const std::vector<Table>& tables();
const Table* findTable(QStringView name);

// Column names are matched without regard to case, Turkish letters included
// ("patoloji" finds "PATOLOJİ").
bool sameName(QStringView a, QStringView b);

// The statements that create the database: tables, indexes and the schema version.
QStringList createStatements();
// The statements of the schema as it was at `version` (tests make older clinic files with it).
QStringList createStatements(int version);

// The statements that bring a file of `fromVersion` up to kSchemaVersion: the tables (and their
// indexes) added since, the indexes added since to older tables, then the new version. Existing
// tables and rows are not touched.
QStringList upgradeStatements(int fromVersion);

// An index on a table's looked-up or joined columns.
struct Index {
    QString name;
    QStringList columns;
    // A partial index: the condition of the rows it holds, in plain SQL both engines read alike
    // (standard operators on the table's own columns, no function of the program). Empty: all rows.
    QString where;
    // The schema version that added the index; a file of an older version gets it on opening.
    int since = 1;
};
std::vector<Index> indexes(const Table& t);

}  // namespace zev::schema
