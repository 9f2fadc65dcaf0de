#include "engine.h"

#include "postgres_engine.h"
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
        return std::make_unique<PostgresEngine>();
    return std::make_unique<SqliteEngine>();
}

}  // namespace zev::engine
