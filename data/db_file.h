#pragma once
// The database file as a file: whether it is this program's database and sound, and consistent
// copies of it. Used before the program opens the file for writing and by the builder.

#include <QString>

namespace zev::dbfile {

enum class Problem {
    None,
    Missing,  // no file at the path (or a folder)
    Foreign,  // a file, but not a database of this program
    Damaged,  // this program's database (or meant to be), but the engine finds it damaged
};

struct Inspection {
    Problem problem = Problem::None;
    QString detail;  // the engine's text or what was found, for the log and the builder
    bool ok() const { return problem == Problem::None; }
};

// Reads the file without writing to it: the header, the schema version and the engine's quick
// check. An empty or cut-off file counts as damaged. The one write: a journal left by a write
// that was cut off is rolled back by the engine first, as any opening for writing would.
Inspection inspect(const QString& path);

// The Turkish line that names the problem: "Dosya bulunamadı", "Dosya bu programın veritabanı
// değil", "Dosya bozuk"; empty for Problem::None.
QString problemText(Problem p);

// Copies `source` to `target` with the engine's online backup, so that a file being written by
// another workstation is copied consistently. The copy is made under a temporary name and
// renamed when complete; an existing `target` is never replaced. Returns an error text, empty
// on success.
QString onlineBackup(const QString& source, const QString& target);

}  // namespace zev::dbfile
