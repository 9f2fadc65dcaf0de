#pragma once
// The week of the dashboard's "this week" group: with d the day of the week counted 1 for
// Sunday to 7 for Saturday, it runs from today - (d - 2) days for seven days. From Monday to
// Saturday that is this week's Monday to the coming Sunday; on a Sunday it is the next day,
// Monday, to the Sunday after it.

#include <QDate>

namespace zev {

struct DashboardWeek {
    QDate first;
    QDate last;
};

DashboardWeek dashboardWeek(const QDate& today);

}  // namespace zev
