#pragma once
// What a dataset's reading and its streaming share: the type of a result column.

#include "engine.h"
#include "schema.h"

#include <QVariant>
#include <utility>

namespace zev::detail {

// The type of result column `i`: from the schema where it is a table column (second = true),
// else Memo and false (the value decides).
std::pair<schema::ColType, bool> resultColumnType(const engine::Cursor& cursor, int i);

inline bool isTextValue(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

}  // namespace zev::detail
