#pragma once
// Brings a clinic's database up to a newer delivered reference set, by key.
//
// Delivered rows are updated and added; a delivered row is removed only when the new set drops
// it, no patient's record refers to it and the clinic has not edited it. The clinic's own rows
// are never changed: patients and everything under them, doctors, the hospital, the log, the
// favourite protocols (group 35) with their drug, day and application rows, the entries the
// clinic added, and every value the clinic edited in a delivered row (a premedication text, a
// protocol's premedication note). Where a new delivered row needs a key the clinic's own row
// holds, the clinic's row moves to a free key and what refers to it follows.
//
// A file made before the delivered rows were fingerprinted has no record of what was delivered:
// then a row counts as delivered when the new set has its key with the same identity (drug
// name, protocol, group) and is not a favourite, and the values the program lets the clinic edit
// are kept wherever they differ.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zev::makedb {

struct UpdateResult {
    bool ok = false;
    QString error;       // when !ok: nothing was written
    QString backupFile;  // the backup made first (empty on a dry run)
    QStringList report;  // what changed, one line each
};

// `source`: a delivered database (zev_vt_teslim.mde). `dryRun`: the report only, nothing written
// and no backup. `now`: the moment of the backup's name and of the recorded update.
UpdateResult updateClinicFile(const QString& file, const QString& source, bool dryRun, const QDateTime& now);

}  // namespace zev::makedb
