// Dataset: reading a statement's rows one by one without keeping them (RowView, stream), and the
// result column types shared with opening.

#include "dataset.h"

#include "connection.h"
#include "dataset_columns.h"
#include "engine_values.h"
#include "values.h"

#include <QHash>
#include <sqlite3.h>

namespace zev {

using schema::ColType;
using engine::Statement;

namespace detail {

// The type of a result column: from the schema where it is a table column, else from the value.
std::pair<ColType, bool> resultColumnType(sqlite3_stmt* st, int i)
{
    const char* table = sqlite3_column_table_name(st, i);
    const char* origin = sqlite3_column_origin_name(st, i);
    if (!table || !origin)
        return {ColType::Memo, false};
    // The engine names columns as the schema spells them: a cache keyed by the exact names, one
    // per thread (a reading thread has a connection of its own).
    thread_local QHash<QByteArray, std::pair<ColType, bool>> cache;
    const QByteArray key = QByteArray(table) + '.' + origin;
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    std::pair<ColType, bool> result{ColType::Memo, false};
    if (const schema::Table* t = schema::findTable(QString::fromUtf8(table)))
        if (const schema::Column* c = t->column(QString::fromUtf8(origin)))
            result = {c->type, true};
    cache.insert(key, result);
    return result;
}

}  // namespace detail

// ---------------------------------------------------------------- RowView

QString RowView::fieldName(int column) const
{
    return (*m_columns)[size_t(column)].name;
}

ColType RowView::fieldType(int column) const
{
    return (*m_columns)[size_t(column)].type;
}

bool RowView::typed(int column) const
{
    return (*m_columns)[size_t(column)].typed;
}

RowView::Kind RowView::kind(int column) const
{
    auto* st = static_cast<sqlite3_stmt*>(m_st);
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_NULL:
        return Null;
    case SQLITE_INTEGER: {
        const Column& c = (*m_columns)[size_t(column)];
        return c.typed && c.type == ColType::Double ? Real : Integer;
    }
    case SQLITE_FLOAT:
        return Real;
    case SQLITE_BLOB:
        return Blob;
    default:
        return Text;
    }
}

qint64 RowView::integer(int column) const
{
    const qint64 v = sqlite3_column_int64(static_cast<sqlite3_stmt*>(m_st), column);
    const Column& c = (*m_columns)[size_t(column)];
    return c.typed && c.type == ColType::YesNo ? qint64(v != 0) : v;
}

double RowView::real(int column) const
{
    return sqlite3_column_double(static_cast<sqlite3_stmt*>(m_st), column);
}

QByteArrayView RowView::bytes(int column) const
{
    auto* st = static_cast<sqlite3_stmt*>(m_st);
    const void* p = sqlite3_column_type(st, column) == SQLITE_BLOB ? sqlite3_column_blob(st, column)
                                                                    : static_cast<const void*>(sqlite3_column_text(st, column));
    return QByteArrayView(static_cast<const char*>(p), sqlite3_column_bytes(st, column));
}

QVariant RowView::value(int column) const
{
    const Column& c = (*m_columns)[size_t(column)];
    QVariant v = engine::read(static_cast<sqlite3_stmt*>(m_st), column, c.type, c.typed);
    if (c.type == ColType::DateTime && detail::isTextValue(v))
        if (auto dt = values::fromStorage(v.toString()))
            return QVariant(*dt);
    return v;
}

// ---------------------------------------------------------------- streaming

bool Dataset::stream(RowSink& sink)
{
    close();
    Statement s;
    prepareStatement(reinterpret_cast<void**>(&s.st), m_sql, false);
    m_table.clear();
    const int n = sqlite3_column_count(s.st);
    std::vector<RowView::Column> cols;
    const auto& decided = m_conn.translate(m_sql, {false, 0}).columnTypes;
    for (int i = 0; i < n; ++i) {
        auto [type, known] = detail::resultColumnType(s.st, i);
        if (!known && size_t(i) < decided.size() && decided[size_t(i)]) {
            type = *decided[size_t(i)];
            known = true;
        }
        cols.push_back({QString::fromUtf8(sqlite3_column_name(s.st, i)), type, known});
    }
    RowView view;
    view.m_st = s.st;
    view.m_columns = &cols;
    sink.columns(view);
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW)
        if (!sink.row(view))
            return false;
    if (rc != SQLITE_DONE)
        throw engineError(displayStatement());
    return true;
}

}  // namespace zev
