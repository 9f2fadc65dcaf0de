#include "activity_log.h"

#include "app_context.h"
#include "sql_exec.h"

namespace zev {

void WriteLogRow(AppContext& context, const QString& event)
{
    const CurrentUser& user = context.currentUser();
    bool whole = false;
    const qint64 number = user.logNo().trimmed().toLongLong(&whole);
    context.EnsureConnected();
    ExecuteCommand(context.qLog, QStringLiteral("INSERT INTO T_LOG VALUES (:LOG_NO,:KULLANICI,'','',NOW(),:OLAY)"),
                   {{QStringLiteral("LOG_NO"), whole ? QVariant(number) : QVariant()},
                    {QStringLiteral("KULLANICI"), user.userName()},
                    {QStringLiteral("OLAY"), event}});
}

}  // namespace zev
