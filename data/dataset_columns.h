#pragma once
// What a dataset's reading and its streaming share: the type of a result column.

#include "schema.h"

#include <QVariant>
#include <utility>

struct sqlite3_stmt;

namespace zev::detail {

// The type of result column `i`: from the schema where it is a table column (second = true),
// else Memo and false (the value decides).
std::pair<schema::ColType, bool> resultColumnType(sqlite3_stmt* st, int i);

inline bool isTextValue(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

}  // namespace zev::detail
