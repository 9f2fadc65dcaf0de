#include "dataset.h"

#include "connection.h"
#include "dataset_columns.h"
#include "db_conflict.h"
#include "db_error.h"
#include "engine_values.h"
#include "turkish.h"
#include "values.h"

#include <algorithm>
#include <bit>

namespace zev {

namespace {

using schema::ColType;
using engine::Statement;

ColType typeFromValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong: return ColType::Int32;
    case QMetaType::Double: return ColType::Double;
    case QMetaType::QByteArray: return ColType::Binary;
    default: return ColType::Memo;
    }
}

// Whether running the engine statement again on an unchanged database gives the same rows:
// not when it reads the clock or anything else that moves by itself.
bool repeatable(const QByteArray& engineSql)
{
    const QByteArray sql = engineSql.toLower();
    for (const char* word : {"jet_now", "jet_today", "random", "'now'", "current_", "changes(", "last_insert_rowid"})
        if (sql.contains(word))
            return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- Dataset

Dataset::Dataset(Connection& connection, const QString& objectName, QObject* parent)
    : QObject(parent), m_conn(connection)
{
    setObjectName(objectName);
    connect(&m_conn, &Connection::aboutToClose, this, &Dataset::close);
}

Dataset::~Dataset() = default;

// ---------------------------------------------------------------- statement

void Dataset::setSql(const QString& jetSql)
{
    close();
    m_sql = jetSql;
}

void Dataset::setParam(int index, const QVariant& value)
{
    if (index < 0)
        return;
    if (size_t(index) >= m_params.size())
        m_params.resize(size_t(index) + 1);
    m_params[size_t(index)] = value;
}

void Dataset::setParam(const QString& name, const QVariant& value)
{
    QString n = name.startsWith(':') ? name.mid(1) : name;
    for (auto& [k, v] : m_namedParams)
        if (schema::sameName(k, n)) {
            v = value;
            return;
        }
    m_namedParams.emplace_back(n, value);
}

void Dataset::clearParams()
{
    m_params.clear();
    m_namedParams.clear();
}

QStringList Dataset::paramNames() const
{
    return m_conn.translate(m_sql, {}).paramNames;
}

namespace {

QVariant paramValue(const QStringList& names, int index, const std::vector<QVariant>& byPos,
                    const std::vector<std::pair<QString, QVariant>>& byName)
{
    for (const auto& [k, v] : byName)
        if (schema::sameName(k, names[index]))
            return v;
    if (size_t(index) < byPos.size())
        return byPos[size_t(index)];
    return {};
}

}  // namespace

QString Dataset::displayStatement() const
{
    QStringList names;
    try {
        names = m_conn.translate(m_sql, {}).paramNames;
    } catch (const DbError&) {
        return m_sql;
    }
    if (names.isEmpty())
        return m_sql;
    // Replace each :NAME outside quoted texts by the value bound to it.
    QString out;
    const QString& s = m_sql;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        if (c == '\'' || c == '"') {
            const qsizetype start = i++;
            while (i < s.size()) {
                if (s[i] == c) {
                    if (i + 1 < s.size() && s[i + 1] == c) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            out += s.mid(start, i - start);
            continue;
        }
        if (c == ':' && i + 1 < s.size() && (s[i + 1].isLetter() || s[i + 1] == '_')) {
            qsizetype j = i + 1;
            while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == '_'))
                ++j;
            const QString name = s.mid(i + 1, j - i - 1);
            int idx = -1;
            for (int k = 0; k < names.size(); ++k)
                if (schema::sameName(names[k], name))
                    idx = k;
            if (idx >= 0) {
                out += engine::literalOf(paramValue(names, idx, m_params, m_namedParams));
                i = j;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

DbError Dataset::engineError(const QString& statement) const
{
    return DbError(m_conn.errorMessage(), statement);
}

bool Dataset::prepareStatement(engine::Statement& s, const QString& jetSql, bool editable)
{
    if (!m_conn.isOpen())
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."), displayStatement());
    const jet::Translation* tr = nullptr;
    try {
        const jet::Translation& plain = m_conn.translate(jetSql, {false, 0});
        std::uint64_t mask = 0;
        for (int i = 0; i < plain.paramNames.size() && i < 64; ++i) {
            const QVariant v = paramValue(plain.paramNames, i, m_params, m_namedParams);
            if (!detail::isTextValue(v) || !turkish::hasLetters(v.toString()))
                mask |= std::uint64_t(1) << i;
        }
        tr = mask ? &m_conn.translate(jetSql, {false, mask}) : &plain;
    } catch (DbError& e) {
        e.setStatement(displayStatement());
        throw;
    }
    // Rows are written back by the table's key: a table without one stays read-only.
    m_table.clear();
    if (editable && !tr->editableTable.isEmpty())
        if (const schema::Table* t = schema::findTable(tr->editableTable); t && t->key())
            m_table = t->name;
    s.cursor = m_conn.takeStatement(tr->sql.toUtf8());
    if (!s.cursor) {
        m_table.clear();
        throw engineError(displayStatement());
    }
    bool readsClock = false;
    for (const jet::ParamSlot& slot : tr->paramSlots)
        readsClock = readsClock || slot.nameIndex < 0;
    try {
        const QStringList& names = tr->paramNames;
        engine::bindSlots(*s.cursor, *tr,
                          [&](int index) { return paramValue(names, index, m_params, m_namedParams); }, m_conn);
    } catch (DbError& e) {
        m_conn.giveBack(std::move(s.cursor));
        m_table.clear();
        e.setStatement(displayStatement());
        throw;
    }
    return readsClock;
}

void Dataset::open()
{
    close();
    Statement s;
    s.lender = &m_conn;
    const bool readsClock = prepareStatement(s, m_sql, true);
    engine::Cursor& cursor = *s.cursor;
    // The first step comes before the columns are read: a kept statement that the engine
    // re-prepares there (the schema changed) may have other columns than before.
    engine::StepResult rc = cursor.step();
    const int n = cursor.columnCount();
    std::vector<ColumnInfo> cols;
    std::vector<bool> typed;
    // Where a column is no table column, the statement may still decide its type (MAX(TARIH)).
    const auto& decided = m_conn.translate(m_sql, {false, 0}).columnTypes;
    for (int i = 0; i < n; ++i) {
        auto [type, known] = detail::resultColumnType(cursor, i);
        if (!known && size_t(i) < decided.size() && decided[size_t(i)]) {
            type = *decided[size_t(i)];
            known = true;
        }
        cols.push_back({QString::fromUtf8(cursor.columnName(i)), type});
        typed.push_back(known);
    }
    // A filter that is switched on is read before the rows: a bad one leaves the dataset closed.
    RecordFilter rule;
    if (m_filtered && !m_filter.trimmed().isEmpty()) {
        try {
            rule = RecordFilter::parse(m_filter, [&](const QString& name) { return columnOf(name, cols); }, objectName());
        } catch (...) {
            m_table.clear();
            throw;
        }
    }
    // Each cell in the form engine::read gives it, stored compactly; one engine call per cell.
    RowStore rows;
    rows.setWidth(n);
    for (; rc == engine::StepResult::Row; rc = cursor.step()) {
        const RowStore::Cells row = rows.addRow();
        for (int i = 0; i < n; ++i) {
            const engine::Cell c = cursor.cell(i);
            quint8& kind = row.kinds[i];
            qint64& value = row.values[i];
            switch (c.kind) {
            case engine::Cell::Null:
                kind = RowStore::Null;
                value = 0;
                break;
            case engine::Cell::Integer: {
                value = c.integer;
                const ColType type = cols[size_t(i)].type;
                if (!typed[size_t(i)]) {
                    kind = RowStore::Integer;
                } else if (type == ColType::YesNo) {
                    kind = RowStore::Bool;
                    value = value != 0;
                } else if (type == ColType::Double) {
                    kind = RowStore::Real;
                    value = std::bit_cast<qint64>(double(value));
                } else {
                    kind = RowStore::Integer;
                }
                break;
            }
            case engine::Cell::Real:
                kind = RowStore::Real;
                value = std::bit_cast<qint64>(c.real);
                break;
            case engine::Cell::Blob:
                kind = RowStore::Blob;
                value = rows.store(c.bytes.data(), int(c.bytes.size()));
                break;
            case engine::Cell::Text:
                // Dates stay in their stored text until a field is read (see Dataset::cell).
                kind = RowStore::Text;
                value = rows.store(c.bytes.data(), int(c.bytes.size()));
                break;
            }
        }
    }
    if (rc != engine::StepResult::Done) {
        m_table.clear();
        throw engineError(displayStatement());
    }
    // Columns that are expressions take their type from the first value that is not null.
    const int rowCount = rows.rowCount();
    for (int i = 0; i < n; ++i) {
        if (typed[size_t(i)])
            continue;
        for (int r = 0; r < rowCount; ++r)
            if (!rows.isNull(r, i)) {
                cols[size_t(i)].type = typeFromValue(rows.value(r, i));
                break;
            }
    }
    m_columns = std::move(cols);
    m_rows = std::move(rows);
    m_filterRule = std::move(rule);
    m_readStamp.opening = m_conn.openings();
    m_readStamp.changes = m_conn.totalChanges();
    m_readStamp.dataVersion = dataVersion();
    m_readStamp.reusable = !m_conn.inTransaction() && !readsClock && repeatable(cursor.sql());
    m_readStamp.params = m_params;
    m_readStamp.namedParams = m_namedParams;
    m_state = State::Browse;
    rebuildView();
    setPosition(m_view.empty() ? -1 : 0);
    emit stateChanged();
    emit dataChanged();
}

int Dataset::execute()
{
    close();
    Statement s;
    s.lender = &m_conn;
    prepareStatement(s, m_sql, false);
    m_table.clear();
    engine::StepResult rc;
    while ((rc = s->step()) == engine::StepResult::Row) {
    }
    if (rc != engine::StepResult::Done)
        throw engineError(displayStatement());
    return m_conn.changes();
}

void Dataset::close()
{
    if (m_state == State::Inactive && m_rows.empty())
        return;
    const bool wasOpen = m_state != State::Inactive;
    m_state = State::Inactive;
    m_rows.clear();
    m_readStamp = ReadStamp();
    m_view.clear();
    m_columns.clear();
    m_editBuffer.clear();
    m_editRow = -1;
    m_conflictRow = -1;
    m_table.clear();
    m_writer.reset();
    m_provisional.clear();  // the rows they would restore are gone
    m_filterRule = RecordFilter();
    m_pos = -1;
    m_eof = m_bof = true;
    if (wasOpen)
        emit stateChanged();
}

// ---------------------------------------------------------------- navigation

int Dataset::recordCount() const
{
    return int(m_view.size());
}

void Dataset::setPosition(int pos)
{
    const int n = int(m_view.size());
    if (n == 0) {
        m_pos = -1;
        m_eof = m_bof = true;
        return;
    }
    m_pos = std::clamp(pos, 0, n - 1);
    m_bof = pos <= 0 && m_pos == 0;
    m_eof = pos >= n;
}

void Dataset::first()
{
    if (isEditing())
        post();
    setPosition(0);
    emit scrolled();
}

void Dataset::next()
{
    if (isEditing())
        post();
    if (m_pos >= 0)
        setPosition(m_pos + 1 >= recordCount() ? recordCount() : m_pos + 1);
    emit scrolled();
}

void Dataset::prior()
{
    if (isEditing())
        post();
    if (m_pos >= 0) {
        setPosition(m_pos - 1 < 0 ? 0 : m_pos - 1);
        m_bof = m_bof || m_pos == 0;
        m_eof = false;
    }
    emit scrolled();
}

void Dataset::last()
{
    if (isEditing())
        post();
    setPosition(recordCount() - 1);
    m_eof = false;
    emit scrolled();
}

bool Dataset::moveTo(int visibleRow)
{
    if (visibleRow < 0 || visibleRow >= recordCount())
        return false;
    if (isEditing())
        post();
    setPosition(visibleRow);
    m_eof = false;
    emit scrolled();
    return true;
}

bool Dataset::locate(const QString& fieldName, const QVariant& value)
{
    const int col = fieldIndex(fieldName);
    if (col < 0)
        throw FieldError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), fieldName));
    for (int i = 0; i < recordCount(); ++i)
        if (engine::sameValue(cell(m_view[size_t(i)], col), value))
            return moveTo(i);
    return false;
}

// ---------------------------------------------------------------- fields

int Dataset::columnOf(const QString& name, const std::vector<ColumnInfo>& columns) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (schema::sameName(columns[i].name, name))
            return int(i);
    // A qualified name ("k.K_ADI") also finds the plain column name.
    const qsizetype dot = name.lastIndexOf('.');
    if (dot > 0)
        return columnOf(name.mid(dot + 1), columns);
    return -1;
}

int Dataset::fieldIndex(const QString& name) const
{
    return columnOf(name, m_columns);
}

QVariant Dataset::shownValue(QVariant v, int column) const
{
    if (m_columns[size_t(column)].type == ColType::DateTime && detail::isTextValue(v))
        if (auto dt = values::fromStorage(v.toString()))
            return QVariant(*dt);
    return v;
}

QVariant Dataset::cell(const Row& row, int column) const
{
    return shownValue(row[size_t(column)], column);
}

QVariant Dataset::cell(int row, int column) const
{
    return shownValue(m_rows.value(row, column), column);
}

Field Dataset::field(const QString& name) const
{
    if (m_state == State::Inactive)
        throw FieldError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
    const int i = fieldIndex(name);
    if (i < 0)
        throw FieldError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return fieldAt(i);
}

Field Dataset::fieldAt(int i) const
{
    if (m_state == State::Inactive)
        throw FieldError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
    const ColumnInfo& c = m_columns[size_t(i)];
    if (!isEditing() && m_pos < 0)  // an empty result reads as empty fields
        return Field(c.name, QVariant(), c.type);
    return Field(c.name, isEditing() ? cell(m_editBuffer, i) : cell(m_view[size_t(m_pos)], i), c.type);
}

QVariant Dataset::valueAt(int visibleRow, int column) const
{
    if (visibleRow < 0 || visibleRow >= recordCount() || column < 0 || column >= fieldCount())
        return {};
    if (isEditing() && visibleRow == m_pos && m_editRow >= 0)
        return cell(m_editBuffer, column);
    return cell(m_view[size_t(visibleRow)], column);
}

// ---------------------------------------------------------------- filter

void Dataset::applyFilter(const QString& text, bool on)
{
    // Parsed before anything changes: a filter that does not parse leaves the view as it was.
    RecordFilter rule;
    if (on && isOpen() && !text.trimmed().isEmpty())
        rule = RecordFilter::parse(text, [this](const QString& name) { return fieldIndex(name); }, objectName());
    m_filter = text;
    m_filtered = on;
    m_filterRule = std::move(rule);
    if (isOpen()) {
        rebuildView();
        setPosition(0);
        emit dataChanged();
        emit scrolled();
    }
}

void Dataset::setFilter(const QString& filter)
{
    if (m_filtered && isOpen())
        applyFilter(filter, true);
    else
        m_filter = filter;  // read when the filter is switched on
}

void Dataset::setFiltered(bool on)
{
    if (isEditing())
        post();
    applyFilter(m_filter, on);
}

void Dataset::rebuildView()
{
    m_view.clear();
    const int n = m_rows.rowCount();
    m_view.reserve(size_t(n));
    if (!m_filtered || m_filterRule.empty()) {
        for (int i = 0; i < n; ++i)
            m_view.push_back(i);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const auto cellOf = [&](int column) { return cell(i, column); };
        const auto typeOf = [&](int column) { return m_columns[size_t(column)].type; };
        if (m_filterRule.matches(cellOf, typeOf))
            m_view.push_back(i);
    }
}

// ---------------------------------------------------------------- editing

void Dataset::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged();
}

void Dataset::requireEditable(const char* what) const
{
    if (m_state == State::Inactive)
        throw FieldError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
    if (m_table.isEmpty())
        throw FieldError(QStringLiteral("%1: Cannot %2 a read-only dataset").arg(objectName(), QString::fromLatin1(what)));
}

RecordWriter& Dataset::writer()
{
    // Made at the first write: most results are only read.
    if (!m_writer) {
        const schema::Table* table = schema::findTable(m_table);
        if (!table)
            throw DbError(QStringLiteral("Cannot find table '%1'.").arg(m_table));
        QStringList names;
        for (const ColumnInfo& c : m_columns)
            names << c.name;
        m_writer = std::make_unique<RecordWriter>(m_conn, *table, names);
    }
    return *m_writer;
}

void Dataset::append()
{
    requireEditable("insert into");
    if (isEditing())
        post();
    m_editBuffer.assign(m_columns.size(), QVariant());
    m_editRow = -1;
    setState(State::Insert);
    emit dataChanged();
}

void Dataset::edit()
{
    requireEditable("modify");
    if (isEditing())
        return;
    if (m_pos < 0 || m_eof)
        throw FieldError(QStringLiteral("%1: Dataset is empty").arg(objectName()));
    m_editRow = m_view[size_t(m_pos)];
    m_editBuffer = m_rows.row(m_editRow);
    setState(State::Edit);
}

void Dataset::setField(const QString& name, const QVariant& value)
{
    if (!isEditing())
        throw FieldError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    const int i = fieldIndex(name);
    if (i < 0)
        throw FieldError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    m_editBuffer[size_t(i)] = engine::fieldValue(value, m_columns[size_t(i)].type);
    emit dataChanged();
}

void Dataset::post()
{
    // A slot of aboutToPost that posts (or moves, which posts) does not write the record twice.
    if (!isEditing() || m_posting)
        return;
    struct Posting {
        bool& flag;
        explicit Posting(bool& f) : flag(f) { flag = true; }
        ~Posting() { flag = false; }
    } posting(m_posting);
    emit aboutToPost();
    if (!isEditing())
        return;
    if (!m_conn.isOpen())
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."),
                      (m_state == State::Insert ? QStringLiteral("INSERT INTO ") : QStringLiteral("UPDATE ")) + m_table);
    const State posted = m_state;
    if (posted == State::Insert) {
        Row fresh = writer().insert(m_editBuffer);
        m_rows.appendRow(fresh);
        const int added = m_rows.rowCount() - 1;
        recordProvisional({Provisional::Inserted, 0, added, {}, posted, m_editBuffer});
        rebuildView();
        auto it = std::find(m_view.begin(), m_view.end(), added);
        setPosition(it == m_view.end() ? m_pos : int(it - m_view.begin()));
    } else {
        const Row before = m_rows.row(m_editRow);
        std::optional<Row> fresh;
        try {
            fresh = writer().update(before, m_editBuffer);
        } catch (const DbError& e) {
            if (writeConflict(e.message()) == WriteConflict::Changed)
                m_conflictRow = m_editRow;
            throw;
        }
        m_conflictRow = -1;
        if (!fresh) {
            cancel();  // nothing changed
            return;
        }
        m_rows.setRow(m_editRow, *fresh);
        recordProvisional({Provisional::Updated, 0, m_editRow, before, posted, m_editBuffer});
    }
    m_readStamp.reusable = false;
    m_editBuffer.clear();
    m_editRow = -1;
    m_state = State::Browse;
    emit stateChanged();
    emit dataChanged();
    emit scrolled();
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    const int stale = m_state == State::Edit && m_conflictRow == m_editRow ? m_editRow : -1;
    m_conflictRow = -1;
    m_editBuffer.clear();
    m_editRow = -1;
    if (stale >= 0) {
        // Another workstation changed (or deleted) the row: what it stores now is shown. A row
        // that is gone, or cannot be read now, stays as it was read.
        try {
            if (std::optional<Row> now = writer().current(m_rows.row(stale)))
                m_rows.setRow(stale, *now);
        } catch (const DbError&) {
        }
        m_readStamp.reusable = false;
    }
    setState(State::Browse);
    emit dataChanged();
}

void Dataset::deleteCurrent()
{
    requireEditable("delete from");
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_pos < 0 || m_eof)
        throw FieldError(QStringLiteral("%1: Dataset is empty").arg(objectName()));
    const int row = m_view[size_t(m_pos)];
    Row before = m_rows.row(row);
    writer().remove(before);
    recordProvisional({Provisional::Deleted, 0, row, std::move(before), State::Browse, {}});
    m_editBuffer.clear();
    m_editRow = -1;
    m_conflictRow = -1;
    m_state = State::Browse;
    m_rows.eraseRow(row);
    m_readStamp.reusable = false;
    const int pos = m_pos;
    rebuildView();
    setPosition(pos);
    m_eof = false;
    emit stateChanged();
    emit dataChanged();
    emit scrolled();
}

// ---------------------------------------------------------------- refresh

qint64 Dataset::dataVersion() const
{
    return m_conn.dataVersion();
}

bool Dataset::resultUnchanged() const
{
    const ReadStamp& r = m_readStamp;
    if (m_state != State::Browse || !r.reusable || !m_conn.isOpen() || m_conn.openings() != r.opening)
        return false;
    // Nothing written through this connection, nothing committed by another one, and the
    // same values bound.
    return m_conn.totalChanges() == r.changes && !m_conn.inTransaction() && r.dataVersion >= 0
           && dataVersion() == r.dataVersion && r.params == m_params && r.namedParams == m_namedParams;
}

void Dataset::refresh()
{
    const int pos = m_pos;
    if (resultUnchanged()) {
        // The statement would read the same rows again: they are kept, and the dataset tells
        // its views as an open does.
        rebuildView();
        setPosition(m_view.empty() ? -1 : 0);
        emit stateChanged();
        emit dataChanged();
    } else {
        open();
    }
    if (pos >= 0 && pos < recordCount()) {
        setPosition(pos);
        emit scrolled();
    }
}

}  // namespace zev
