#pragma once
// The delivered database ("zev_vt_teslim.mde"): created from the schema and the reference data
// files, with the version of the reference set and a fingerprint of every delivered row.

#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class QTextStream;
struct sqlite3;

namespace zev::schema {
struct Table;
}

namespace zev::makedb {

// Tables whose rows belong to the clinic: patients and everything under them, doctors, the
// hospital, the log, and the record of the delivered set itself.
bool isClinicTable(const QString& name);

// Every other table: the delivered reference data, parents before the tables that refer to them.
std::vector<const schema::Table*> deliveredTables();

// The one line of the file VERSION in the reference folder; throws when it is missing or empty.
QString readVersion(const QDir& referenceDir);

// The clinic's rows found in an existing file ("t_hasta_tanim: 12 rows"); a file that cannot be
// read as a database gives one line saying so. Empty when the file holds no clinic data.
QStringList clinicContent(const QString& path);

// Builds the delivered database at `output` (through a temporary file). An existing `output`
// is replaced only when it holds no clinic data. Throws std::runtime_error.
void buildTemplate(const QString& output, const QDir& referenceDir, QTextStream& log);

// Every row of a delivered table in database `schemaName` ("main", or an attached one): its key
// and the hashes of its columns in the table's column order.
using RowHashes = QHash<qint64, QStringList>;
RowHashes tableHashes(sqlite3* db, const schema::Table& table, const QString& schemaName);

// Replaces the record of the delivered set: its version (dated `stamp`, "YYYY-MM-DD HH:MM:SS")
// and the fingerprints of the delivered rows now in the file.
void writeVersion(sqlite3* db, const QString& version, const QString& stamp);
void writeAllFingerprints(sqlite3* db);

}  // namespace zev::makedb
