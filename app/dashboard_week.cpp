#include "dashboard_week.h"

namespace zev {

DashboardWeek dashboardWeek(const QDate& today)
{
    // Qt counts Monday 1 .. Sunday 7.
    const int d = today.dayOfWeek() % 7 + 1;  // Sunday 1 .. Saturday 7
    const int g = d - 2;                      // -1 on Sunday
    const QDate first = today.addDays(-g);
    return {first, first.addDays(6)};
}

}  // namespace zev
