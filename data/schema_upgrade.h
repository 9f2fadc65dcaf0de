#pragma once
// Brings a clinic's file of an older schema version up to this one when it is opened: the tables
// added since are created, empty; no existing table or row is touched. The one place this is
// done; the program and the reference-data update both go through it.

struct sqlite3;

namespace zev::schema {

// The file's schema version (PRAGMA user_version); -1 when it cannot be read.
int fileVersion(sqlite3* db);

// True for a version this program opens: the current one or one it upgrades.
bool isOpenableVersion(int version);

// Upgrades the open file inside one immediate transaction (another workstation may be upgrading
// the same file: the version is read again once the write lock is held). Does nothing for a
// file of the current version. Throws DbError when the file cannot be upgraded; nothing is
// changed then.
void upgradeFile(sqlite3* db);
// The same inside a transaction the caller holds (and ends): the reference-data update upgrades
// and updates in one transaction, which its dry run rolls back.
void upgradeInsideTransaction(sqlite3* db);

}  // namespace zev::schema
