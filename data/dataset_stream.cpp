// Dataset: reading a statement's rows one by one without keeping them (RowView, stream), and the
// result column types shared with opening.

#include "dataset.h"

#include "connection.h"
#include "dataset_columns.h"
#include "engine_values.h"
#include "values.h"

#include <QHash>

namespace zev {

using schema::ColType;
using engine::Statement;

namespace detail {

// The type of a result column: from the schema where it is a table column, else from the value.
std::pair<ColType, bool> resultColumnType(const engine::Cursor& cursor, int i)
{
    QByteArray table, origin;
    if (!cursor.origin(i, &table, &origin))
        return {ColType::Memo, false};
    // The engine names columns as the schema spells them: a cache keyed by the exact names, one
    // per thread (a reading thread has a connection of its own).
    thread_local QHash<QByteArray, std::pair<ColType, bool>> cache;
    const QByteArray key = table + '.' + origin;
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
    switch (m_cursor->cell(column).kind) {
    case engine::Cell::Null:
        return Null;
    case engine::Cell::Integer: {
        const Column& c = (*m_columns)[size_t(column)];
        return c.typed && c.type == ColType::Double ? Real : Integer;
    }
    case engine::Cell::Real:
        return Real;
    case engine::Cell::Blob:
        return Blob;
    case engine::Cell::Text:
        break;
    }
    return Text;
}

qint64 RowView::integer(int column) const
{
    const engine::Cell cell = m_cursor->cell(column);
    const qint64 v = cell.kind == engine::Cell::Real ? qint64(cell.real) : cell.integer;
    const Column& c = (*m_columns)[size_t(column)];
    return c.typed && c.type == ColType::YesNo ? qint64(v != 0) : v;
}

double RowView::real(int column) const
{
    const engine::Cell cell = m_cursor->cell(column);
    return cell.kind == engine::Cell::Integer ? double(cell.integer) : cell.real;
}

QByteArrayView RowView::bytes(int column) const
{
    return m_cursor->cell(column).bytes;
}

QVariant RowView::value(int column) const
{
    const Column& c = (*m_columns)[size_t(column)];
    QVariant v = engine::read(m_cursor->cell(column), c.type, c.typed);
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
    s.lender = &m_conn;
    prepareStatement(s, m_sql, false);
    m_table.clear();
    const engine::Cursor& cursor = *s.cursor;
    // The first step comes before the columns are read (a kept statement may be re-prepared there).
    engine::StepResult rc = s->step();
    const int n = cursor.columnCount();
    std::vector<RowView::Column> cols;
    const auto& decided = m_conn.translate(m_sql, {false, 0}).columnTypes;
    for (int i = 0; i < n; ++i) {
        auto [type, known] = detail::resultColumnType(cursor, i);
        if (!known && size_t(i) < decided.size() && decided[size_t(i)]) {
            type = *decided[size_t(i)];
            known = true;
        }
        cols.push_back({QString::fromUtf8(cursor.columnName(i)), type, known});
    }
    RowView view;
    view.m_cursor = &cursor;
    view.m_columns = &cols;
    sink.columns(view);
    for (; rc == engine::StepResult::Row; rc = s->step())
        if (!sink.row(view))
            return false;
    if (rc != engine::StepResult::Done)
        throw engineError(displayStatement());
    return true;
}

}  // namespace zev
