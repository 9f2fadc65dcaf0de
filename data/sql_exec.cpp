#include "sql_exec.h"

#include "connection.h"
#include "dataset.h"
#include "db_error.h"

namespace zev {

QString errorBoxText(const QString& engineMessage, const QString& statement)
{
    return engineMessage + statement;
}

namespace {

bool run(Dataset& query, const QString& statement, const QString& mode)
{
    query.close();
    query.setSql(statement);
    try {
        if (mode == QLatin1String("O"))
            query.open();
        else if (mode == QLatin1String("E"))
            query.execute();
        return true;
    } catch (const DbError& e) {
        query.close();
        query.connection().reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement().isEmpty() ? statement : e.statement()));
        return false;
    }
}

}  // namespace

bool ExecuteSql(Dataset& query, const QString& statement, const QString& mode)
{
    return run(query, statement, mode);
}

bool ExecuteCommand(Dataset& query, const QString& statement)
{
    return run(query, statement, QStringLiteral("E"));
}

}  // namespace zev
