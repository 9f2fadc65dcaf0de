#pragma once
// The statistics panel's four groups of patient counts by sex, read on any connection (the
// program's own, or a read-only one in a thread of its own), and the earliest moment at which
// the overdue group can change without a write.

#include <QDateTime>
#include <QStringList>
#include <array>
#include <functional>

namespace zev {

class Connection;

struct DashboardCounts {
    struct Group {
        bool ran = false;  // its statement ran to its last row
        qint64 male = 0;
        qint64 female = 0;
        qint64 total() const { return male + female; }
    };
    // All patients, overdue, this week, today.
    std::array<Group, 4> groups;
    bool nextDueRead = false;  // the next due moment was read and is a time
    QDateTime nextDue;         // the earliest open application not yet due; null: none
    QStringList errors;        // the texts of the "Hata" boxes to show
    bool cancelled = false;    // stopped before the end: nothing of it is shown

    bool complete() const;
};

// Reads the counts at the moment `now` (the week and today are taken from it; the statements'
// NOW is the connection's clock, which should give the same moment). `proceed` is asked before
// each statement and each row; false stops the reading (cancelled).
DashboardCounts readDashboardCounts(Connection& connection, const QDateTime& now,
                                    const std::function<bool()>& proceed = {});

// The overdue group's statement as it is run.
const QString& overdueCountStatement();

}  // namespace zev
