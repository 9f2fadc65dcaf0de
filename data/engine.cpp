#include "engine.h"

#include "db_error.h"
#include "sqlite_engine.h"

namespace zev::engine {

bool isServerAddress(const QString& target)
{
    return target.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || target.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

std::unique_ptr<Engine> createEngine(const QString& target)
{
    if (isServerAddress(target))
        throw DbError(QStringLiteral("This build has no database server engine; only a database file can be opened."));
    return std::make_unique<SqliteEngine>();
}

}  // namespace zev::engine
