#include "activity_log.h"

#include "app_context.h"
#include "sql_exec.h"
#include "sql_quote.h"

namespace zev {

namespace {

QString logRowStatement(const QString& logNo, const QString& userName, const QString& event)
{
    const QString number = sql::integer(logNo).value_or(QStringLiteral("NULL"));
    return QStringLiteral("INSERT INTO T_LOG VALUES (") + number + ',' + sql::quote(userName)
           + QStringLiteral(",'','',NOW(),") + sql::quote(event) + ')';
}

}  // namespace

void WriteLogRow(AppContext& context, const QString& event)
{
    const CurrentUser& user = context.currentUser();
    context.EnsureConnected();
    ExecuteCommand(context.qLog, logRowStatement(user.logNo(), user.userName(), event));
}

}  // namespace zev
