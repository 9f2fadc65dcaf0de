#include <QStringList>

namespace zev::schema {

// The functions the statements translated for the server call (jet_*), with the file engine's
// results.
QStringList postgresFunctionStatements()
{
    QStringList out;
    return out;
}

}  // namespace zev::schema
