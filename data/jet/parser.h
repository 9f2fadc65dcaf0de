#pragma once
// Recursive-descent parser for the Jet statements the windows write.

#include "ast.h"

#include <QString>

namespace zev::jet {

// Throws zev::DbError (message in the engine's words, statement = sql) on a syntax error.
ast::Statement parse(const QString& sql);

}  // namespace zev::jet
