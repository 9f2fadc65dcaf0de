#include "dataset.h"

#include "connection.h"
#include "db_error.h"
#include "sql_quote.h"
#include "turkish.h"
#include "values.h"

#include <QHash>
#include <bit>
#include <cstring>
#include <sqlite3.h>

namespace zev {

namespace {

using schema::ColType;

const char kMismatch[] = "Data type mismatch in criteria expression.";

struct Statement {
    sqlite3_stmt* st = nullptr;
    ~Statement() { sqlite3_finalize(st); }
};

QString columnText(sqlite3_stmt* st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                             sqlite3_column_bytes(st, i));
}

// Reads a column in the form its schema type gives it.
QVariant readColumn(sqlite3_stmt* st, int i, ColType type, bool typed)
{
    const int storage = sqlite3_column_type(st, i);
    switch (storage) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(st, i);
        if (typed && type == ColType::YesNo)
            return QVariant(v != 0);
        if (typed && type == ColType::Double)
            return QVariant(double(v));
        return QVariant(v);
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default: {
        // Dates stay in their stored text until a field is read (see Dataset::cell).
        return QVariant(columnText(st, i));
    }
    }
}

// The type of a result column: from the schema where it is a table column, else from the value.
std::pair<ColType, bool> columnType(sqlite3_stmt* st, int i)
{
    const char* table = sqlite3_column_table_name(st, i);
    const char* origin = sqlite3_column_origin_name(st, i);
    if (!table || !origin)
        return {ColType::Memo, false};
    // The engine names columns as the schema spells them: a cache keyed by the exact names.
    static QHash<QByteArray, std::pair<ColType, bool>> cache;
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

ColType typeFromValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong: return ColType::Int32;
    case QMetaType::Double: return ColType::Double;
    case QMetaType::QByteArray: return ColType::Binary;
    default: return ColType::Memo;
    }
}

void bindVariant(sqlite3_stmt* st, int pos, const QVariant& v)
{
    if (v.isNull() || !v.isValid()) {
        sqlite3_bind_null(st, pos);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(st, pos, v.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(st, pos, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, pos, v.toDouble());
        return;
    case QMetaType::QDateTime: {
        const QByteArray u = values::toStorage(v.toDateTime()).toUtf8();
        sqlite3_bind_text(st, pos, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate: {
        const QByteArray u = values::toStorage(v.toDate()).toUtf8();
        sqlite3_bind_text(st, pos, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, pos, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(st, pos, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

bool isTextValue(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

// A parameter value converted as its place in the statement asks.
QVariant convertParam(const QVariant& v, jet::Conversion c)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (c) {
    case jet::Conversion::None:
        return v;
    case jet::Conversion::Fold:
        return isTextValue(v) ? QVariant(turkish::fold(v.toString())) : v;
    case jet::Conversion::Date: {
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v;
        const QString t = v.toString();
        if (t.trimmed().isEmpty())
            return {};
        if (auto dt = values::parseDate(t))
            return QVariant(*dt);
        throw DbError(QString::fromUtf8(kMismatch));
    }
    case jet::Conversion::Number:
    case jet::Conversion::Integer: {
        if (!isTextValue(v))
            return v;
        const QString t = v.toString();
        if (t.trimmed().isEmpty())
            return {};
        auto n = values::parseNumber(t);
        if (!n)
            throw DbError(QString::fromUtf8(kMismatch));
        if (c == jet::Conversion::Integer)
            return QVariant(qint64(values::roundHalfEven(*n)));
        return QVariant(*n);
    }
    case jet::Conversion::YesNo: {
        if (!isTextValue(v))
            return QVariant(v.toBool() || v.toLongLong() != 0);
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == "-1" || t == "1")
            return QVariant(true);
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == "0")
            return QVariant(false);
        throw DbError(QString::fromUtf8(kMismatch));
    }
    }
    return v;
}

// A value as a literal for the statement shown in the "Hata" box.
QString literalOf(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toString();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return sql::quote(values::dateText(QDateTime(v.toDate(), QTime(0, 0))));
    case QMetaType::QDateTime:
        return sql::quote(values::dateText(v.toDateTime()));
    default:
        return sql::quote(v.toString());
    }
}

// A value given to setField in the form of its column.
QVariant fieldValue(const QVariant& v, ColType type)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (isTextValue(v)) {
        const QString t = v.toString();
        switch (type) {
        case ColType::DateTime:
            if (t.trimmed().isEmpty())
                return {};
            if (auto dt = values::parseDate(t))
                return QVariant(*dt);
            return v;
        case ColType::Double:
            if (t.trimmed().isEmpty())
                return {};
            if (auto n = values::parseNumber(t))
                return QVariant(*n);
            return v;
        case ColType::Auto:
        case ColType::Int32:
        case ColType::Int16:
        case ColType::Byte:
            if (t.trimmed().isEmpty())
                return {};
            if (auto n = values::parseNumber(t); n && *n == qint64(*n))
                return QVariant(qint64(*n));
            return v;
        case ColType::YesNo:
            return QVariant(t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == "-1" || t == "1");
        default:
            return v;
        }
    }
    switch (type) {
    case ColType::DateTime:
        if (v.typeId() == QMetaType::QDate)
            return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
        return v;
    case ColType::Double:
        return QVariant(v.toDouble());
    case ColType::Auto:
    case ColType::Int32:
    case ColType::Int16:
    case ColType::Byte:
        if (v.typeId() == QMetaType::Bool)
            return QVariant(qint64(v.toBool() ? 1 : 0));
        if (v.typeId() == QMetaType::Double)
            return QVariant(qint64(values::roundHalfEven(v.toDouble())));
        return QVariant(v.toLongLong());
    case ColType::YesNo:
        return QVariant(v.toBool());
    case ColType::Text:
    case ColType::Memo:
        if (v.typeId() == QMetaType::Double)
            return QVariant(values::numberText(v.toDouble()));
        return QVariant(v.toString());
    default:
        return v;
    }
}

bool valuesEqual(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (isTextValue(a) || isTextValue(b))
        return turkish::fold(a.toString()) == turkish::fold(b.toString());
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    return a.toDouble() == b.toDouble();
}

// A generated statement with its bound values written in place of the '?' marks (the
// generated statements hold no quoted texts of their own).
QString withValuesInPlace(const QString& sql, const std::vector<QVariant>& binds)
{
    QString out;
    size_t next = 0;
    for (QChar c : sql) {
        if (c == '?' && next < binds.size())
            out += literalOf(binds[next++]);
        else
            out += c;
    }
    return out;
}

// Exactly the same value (a change of letter case is a change).
bool sameStoredValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.typeId() == b.typeId() && a == b;
}

// Whether running the engine statement again on an unchanged database gives the same rows:
// not when it reads the clock or anything else that moves by itself.
bool repeatable(const char* engineSql)
{
    if (!engineSql)
        return false;
    const QByteArray sql = QByteArray(engineSql).toLower();
    for (const char* word : {"jet_now", "jet_today", "random", "'now'", "current_", "changes(", "last_insert_rowid"})
        if (sql.contains(word))
            return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- RowStore

void Dataset::RowStore::clear()
{
    m_width = 0;
    m_rows = 0;
    std::vector<Block>().swap(m_blocks);
    std::vector<std::unique_ptr<char[]>>().swap(m_bytes);
    m_bytesUsed = m_bytesSize = 0;
}

void Dataset::RowStore::setWidth(int width)
{
    clear();
    m_width = width;
    m_rowsPerBlock = std::max<size_t>(1, kBlockCells / size_t(std::max(width, 1)));
}

Dataset::RowStore::Cells Dataset::RowStore::addRow()
{
    if (size_t(m_rows) == m_blocks.size() * m_rowsPerBlock) {
        // Not zeroed: every cell of a row is written before it is read.
        const size_t n = m_rowsPerBlock * size_t(std::max(m_width, 1));
        m_blocks.push_back({std::unique_ptr<quint8[]>(new quint8[n]), std::unique_ptr<qint64[]>(new qint64[n])});
    }
    return cells(m_rows++);
}

void Dataset::RowStore::addByteBlock(size_t need)
{
    // A text longer than a block gets a block of its own.
    m_bytesSize = std::max(kByteBlock, need);
    m_bytes.push_back(std::unique_ptr<char[]>(new char[m_bytesSize]));
    m_bytesUsed = 0;
}

QVariant Dataset::RowStore::value(int row, int column) const
{
    const Cells c = cells(row);
    const qint64 v = c.values[column];
    const quint8 k = c.kinds[column];
    switch (k) {
    case Integer:
        return QVariant(v);
    case Bool:
        return QVariant(v != 0);
    case Real:
        return QVariant(std::bit_cast<double>(v));
    case Text:
    case Blob: {
        const char* at = m_bytes[size_t(v >> 32)].get() + (v & 0xFFFFFFFF);
        quint32 n;
        std::memcpy(&n, at, sizeof n);
        if (k == Text)
            return QVariant(QString::fromUtf8(at + sizeof n, qsizetype(n)));
        return QVariant(QByteArray(at + sizeof n, qsizetype(n)));
    }
    default:
        return {};
    }
}

Dataset::Row Dataset::RowStore::row(int r) const
{
    Row out(static_cast<size_t>(m_width));
    for (int c = 0; c < m_width; ++c)
        out[size_t(c)] = value(r, c);
    return out;
}

void Dataset::RowStore::put(Cells c, int column, const QVariant& v)
{
    quint8& kind = c.kinds[column];
    qint64& value = c.values[column];
    value = 0;
    if (v.isNull() || !v.isValid()) {
        kind = Null;
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        kind = Bool;
        value = v.toBool() ? 1 : 0;
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        kind = Integer;
        value = v.toLongLong();
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        kind = Real;
        value = std::bit_cast<qint64>(v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        kind = Blob;
        value = store(b.constData(), int(b.size()));
        return;
    }
    default: {
        const QByteArray u = v.toString().toUtf8();
        kind = Text;
        value = store(u.constData(), int(u.size()));
        return;
    }
    }
}

void Dataset::RowStore::appendRow(const Row& values)
{
    const Cells c = addRow();
    for (int col = 0; col < m_width; ++col)
        put(c, col, size_t(col) < values.size() ? values[size_t(col)] : QVariant());
}

void Dataset::RowStore::setRow(int r, const Row& values)
{
    const Cells c = cells(r);
    for (int col = 0; col < m_width; ++col)
        put(c, col, size_t(col) < values.size() ? values[size_t(col)] : QVariant());
}

void Dataset::RowStore::eraseRow(int r)
{
    for (int i = r; i + 1 < m_rows; ++i) {
        const Cells to = cells(i), from = cells(i + 1);
        std::memcpy(to.kinds, from.kinds, size_t(m_width));
        std::memcpy(to.values, from.values, size_t(m_width) * sizeof(qint64));
    }
    --m_rows;
}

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
                out += literalOf(paramValue(names, idx, m_params, m_namedParams));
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
    return DbError(QString::fromUtf8(sqlite3_errmsg(m_conn.handle())), statement);
}

void Dataset::prepareStatement(void** out, const QString& jetSql, bool withRowId)
{
    if (!m_conn.isOpen())
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."), displayStatement());
    const jet::Translation* tr = nullptr;
    try {
        const jet::Translation& plain = m_conn.translate(jetSql, {withRowId, 0});
        std::uint64_t mask = 0;
        for (int i = 0; i < plain.paramNames.size() && i < 64; ++i) {
            const QVariant v = paramValue(plain.paramNames, i, m_params, m_namedParams);
            if (!isTextValue(v) || !turkish::hasLetters(v.toString()))
                mask |= std::uint64_t(1) << i;
        }
        tr = mask ? &m_conn.translate(jetSql, {withRowId, mask}) : &plain;
    } catch (DbError& e) {
        e.setStatement(displayStatement());
        throw;
    }
    m_table = withRowId ? tr->editableTable : QString();
    auto* st = static_cast<sqlite3_stmt*>(nullptr);
    const QByteArray u = tr->sql.toUtf8();
    if (sqlite3_prepare_v2(m_conn.handle(), u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        m_table.clear();
        throw engineError(displayStatement());
    }
    try {
        for (size_t i = 0; i < tr->paramSlots.size(); ++i) {
            const jet::ParamSlot& slot = tr->paramSlots[i];
            const QVariant v = paramValue(tr->paramNames, slot.nameIndex, m_params, m_namedParams);
            bindVariant(st, int(i) + 1, convertParam(v, slot.conversion));
        }
    } catch (DbError& e) {
        sqlite3_finalize(st);
        m_table.clear();
        e.setStatement(displayStatement());
        throw;
    }
    *out = st;
}

void Dataset::open()
{
    close();
    Statement s;
    prepareStatement(reinterpret_cast<void**>(&s.st), m_sql, true);
    const int n = sqlite3_column_count(s.st);
    m_firstField = m_table.isEmpty() ? 0 : 1;
    std::vector<ColumnInfo> cols;
    std::vector<bool> typed;
    // Where a column is no table column, the statement may still decide its type (MAX(TARIH)).
    const auto& decided = m_conn.translate(m_sql, {true, 0}).columnTypes;
    for (int i = 0; i < n; ++i) {
        auto [type, known] = columnType(s.st, i);
        if (!known && size_t(i) < decided.size() && decided[size_t(i)]) {
            type = *decided[size_t(i)];
            known = true;
        }
        cols.push_back({QString::fromUtf8(sqlite3_column_name(s.st, i)), type});
        typed.push_back(known);
    }
    // Each cell in the form readColumn gives it, stored compactly. The values are taken through
    // sqlite3_column_value, one call per cell instead of three; the connection's own (recursive)
    // mutex is held over the whole read, so that those calls do not each lock it anew.
    RowStore rows;
    rows.setWidth(n);
    struct Hold {
        sqlite3_mutex* m;
        explicit Hold(sqlite3_mutex* mutex) : m(mutex) { sqlite3_mutex_enter(m); }
        ~Hold() { sqlite3_mutex_leave(m); }
    } hold(sqlite3_db_mutex(m_conn.handle()));
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        const RowStore::Cells row = rows.addRow();
        for (int i = 0; i < n; ++i) {
            sqlite3_value* v = sqlite3_column_value(s.st, i);
            quint8& kind = row.kinds[i];
            qint64& value = row.values[i];
            switch (sqlite3_value_type(v)) {
            case SQLITE_NULL:
                kind = RowStore::Null;
                value = 0;
                break;
            case SQLITE_INTEGER: {
                value = sqlite3_value_int64(v);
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
            case SQLITE_FLOAT:
                kind = RowStore::Real;
                value = std::bit_cast<qint64>(sqlite3_value_double(v));
                break;
            case SQLITE_BLOB:
                kind = RowStore::Blob;
                value = rows.store(sqlite3_value_blob(v), sqlite3_value_bytes(v));
                break;
            default:
                // Dates stay in their stored text until a field is read (see Dataset::cell).
                kind = RowStore::Text;
                value = rows.store(sqlite3_value_text(v), sqlite3_value_bytes(v));
                break;
            }
        }
    }
    if (rc != SQLITE_DONE) {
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
    m_columns.assign(cols.begin() + m_firstField, cols.end());
    m_rows = std::move(rows);
    sqlite3* db = m_conn.handle();
    m_readStamp.handle = db;
    m_readStamp.changes = sqlite3_total_changes64(db);
    m_readStamp.dataVersion = dataVersion();
    m_readStamp.reusable = sqlite3_get_autocommit(db) != 0 && repeatable(sqlite3_sql(s.st));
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
    prepareStatement(reinterpret_cast<void**>(&s.st), m_sql, false);
    m_table.clear();
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw engineError(displayStatement());
    return sqlite3_changes(m_conn.handle());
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
    m_table.clear();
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
        if (valuesEqual(cell(m_view[size_t(i)], col), value))
            return moveTo(i);
    return false;
}

// ---------------------------------------------------------------- fields

int Dataset::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (schema::sameName(m_columns[i].name, name))
            return int(i);
    // A qualified name ("k.K_ADI") also finds the plain column name.
    const qsizetype dot = name.lastIndexOf('.');
    if (dot > 0)
        return fieldIndex(name.mid(dot + 1));
    return -1;
}

QVariant Dataset::shownValue(QVariant v, int column) const
{
    if (m_columns[size_t(column)].type == ColType::DateTime && isTextValue(v))
        if (auto dt = values::fromStorage(v.toString()))
            return QVariant(*dt);
    return v;
}

QVariant Dataset::cell(const Row& row, int column) const
{
    return shownValue(row[size_t(column + m_firstField)], column);
}

QVariant Dataset::cell(int row, int column) const
{
    return shownValue(m_rows.value(row, column + m_firstField), column);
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

struct Dataset::FilterTerm {
    int column = -1;
    QString op;
    QVariant value;
};

void Dataset::setFilter(const QString& filter)
{
    m_filter = filter;
    if (m_filtered && isOpen()) {
        rebuildView();
        setPosition(0);
        emit dataChanged();
        emit scrolled();
    }
}

void Dataset::setFiltered(bool on)
{
    if (isEditing())
        post();
    m_filtered = on;
    if (isOpen()) {
        rebuildView();
        setPosition(0);
        emit dataChanged();
        emit scrolled();
    }
}

// Filter texts: FIELD op VALUE, op one of = <> < > <= >= LIKE, VALUE a quoted text or a
// number, terms joined with AND and OR (AND binds first).
void Dataset::parseFilter()
{
    m_filterTerms.clear();
    const QString& f = m_filter;
    qsizetype i = 0;
    auto skipSpace = [&] { while (i < f.size() && f[i].isSpace()) ++i; };
    auto word = [&]() {
        skipSpace();
        const qsizetype start = i;
        while (i < f.size() && (f[i].isLetterOrNumber() || f[i] == '_' || f[i] == '.' || f[i] == '/'))
            ++i;
        return f.mid(start, i - start);
    };
    std::vector<FilterTerm> group;
    while (true) {
        skipSpace();
        if (i >= f.size())
            break;
        FilterTerm t;
        QString name = word();
        if (name.startsWith('[')) name = name.mid(1);
        t.column = fieldIndex(name);
        if (t.column < 0)
            throw FieldError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
        skipSpace();
        if (f.mid(i, 2) == "<>" || f.mid(i, 2) == "<=" || f.mid(i, 2) == ">=") {
            t.op = f.mid(i, 2);
            i += 2;
        } else if (i < f.size() && (f[i] == '=' || f[i] == '<' || f[i] == '>')) {
            t.op = f[i];
            ++i;
        } else {
            const QString w = word().toUpper();
            if (w != "LIKE")
                throw FieldError(QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another."));
            t.op = w;
        }
        skipSpace();
        if (i < f.size() && (f[i] == '\'' || f[i] == '#')) {
            const QChar q = f[i] == '#' ? QChar('#') : QChar('\'');
            ++i;
            QString v;
            while (i < f.size()) {
                if (f[i] == q) {
                    if (q == '\'' && i + 1 < f.size() && f[i + 1] == '\'') { v += q; i += 2; continue; }
                    ++i;
                    break;
                }
                v += f[i++];
            }
            t.value = v;
        } else {
            const QString v = word();
            if (v.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                t.value = QVariant();
            else
                t.value = values::parseNumber(v).value_or(0.0);
        }
        group.push_back(t);
        const QString conj = word().toUpper();
        if (conj == "OR") {
            m_filterTerms.push_back(std::move(group));
            group.clear();
        } else if (!conj.isEmpty() && conj != "AND") {
            throw FieldError(QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another."));
        }
    }
    if (!group.empty())
        m_filterTerms.push_back(std::move(group));
}

namespace {

bool likeMatch(QStringView text, QStringView pattern)
{
    // % or * any run, _ or ? one character; compared folded.
    if (pattern.isEmpty())
        return text.isEmpty();
    const QChar p = pattern[0];
    if (p == '%' || p == '*') {
        for (qsizetype k = 0; k <= text.size(); ++k)
            if (likeMatch(text.mid(k), pattern.mid(1)))
                return true;
        return false;
    }
    if (text.isEmpty())
        return false;
    if (p == '_' || p == '?' || p == text[0])
        return likeMatch(text.mid(1), pattern.mid(1));
    return false;
}

int compareValues(const QVariant& a, const QVariant& b, schema::ColType type)
{
    if (type == schema::ColType::DateTime) {
        const QDateTime da = a.toDateTime();
        const QDateTime db = isTextValue(b) ? values::parseDate(b.toString()).value_or(QDateTime()) : b.toDateTime();
        return da < db ? -1 : da > db ? 1 : 0;
    }
    if (isTextValue(a) || isTextValue(b))
        return turkish::compare(turkish::fold(a.toString()), turkish::fold(b.toString()));
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace

bool Dataset::rowMatchesFilter(int row) const
{
    for (const auto& group : m_filterTerms) {
        bool all = true;
        for (const FilterTerm& t : group) {
            const QVariant v = cell(row, t.column);
            bool ok;
            if (t.value.isNull() || v.isNull()) {
                ok = (t.op == "=") ? (v.isNull() && t.value.isNull()) : (t.op == "<>") ? (v.isNull() != t.value.isNull()) : false;
            } else if (t.op == "LIKE") {
                ok = likeMatch(turkish::fold(v.toString()), turkish::fold(t.value.toString()));
            } else {
                const int c = compareValues(v, t.value, m_columns[size_t(t.column)].type);
                ok = t.op == "=" ? c == 0 : t.op == "<>" ? c != 0 : t.op == "<" ? c < 0 : t.op == ">" ? c > 0 : t.op == "<=" ? c <= 0 : c >= 0;
            }
            if (!ok) {
                all = false;
                break;
            }
        }
        if (all)
            return true;
    }
    return m_filterTerms.empty();
}

void Dataset::rebuildView()
{
    m_view.clear();
    const bool useFilter = m_filtered && !m_filter.trimmed().isEmpty();
    if (useFilter)
        parseFilter();
    const int n = m_rows.rowCount();
    m_view.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        if (!useFilter || rowMatchesFilter(i))
            m_view.push_back(i);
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

void Dataset::append()
{
    requireEditable("insert into");
    if (isEditing())
        post();
    m_editBuffer.assign(m_columns.size() + size_t(m_firstField), QVariant());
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
    m_editBuffer[size_t(i + m_firstField)] = fieldValue(value, m_columns[size_t(i)].type);
    emit dataChanged();
}

QVariant Dataset::storageValue(const QVariant& v, schema::ColType t) const
{
    if (v.isNull())
        return {};
    if (t == schema::ColType::YesNo)
        return QVariant(qint64(v.toBool() ? 1 : 0));
    return v;
}

void Dataset::readRow(qint64 rowId, Row& into)
{
    Statement s;
    const QString sql = QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid = ?").arg(sql::identifier(m_table));
    if (sqlite3_prepare_v2(m_conn.handle(), sql.toUtf8().constData(), -1, &s.st, nullptr) != SQLITE_OK)
        throw engineError(sql);
    sqlite3_bind_int64(s.st, 1, rowId);
    if (sqlite3_step(s.st) != SQLITE_ROW)
        throw engineError(sql);
    const int n = sqlite3_column_count(s.st);
    into.assign(size_t(n), QVariant());
    for (int i = 0; i < n; ++i) {
        const ColType type = i == 0 ? ColType::Int32 : m_columns[size_t(i - 1)].type;
        into[size_t(i)] = readColumn(s.st, i, type, true);
    }
}

void Dataset::post()
{
    if (!isEditing())
        return;
    emit aboutToPost();
    if (!isEditing())
        return;
    const schema::Table* table = schema::findTable(m_table);
    if (!table)
        throw DbError(QStringLiteral("Cannot find table '%1'.").arg(m_table));
    QStringList names, marks;
    std::vector<QVariant> binds;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const ColumnInfo& c = m_columns[i];
        const QVariant& v = m_editBuffer[i + size_t(m_firstField)];
        if (m_state == State::Insert && c.type == ColType::Auto && v.isNull())
            continue;  // the engine numbers it
        // A key the user chooses (doctor number, identity number) is never made up by the engine.
        if (v.isNull() && c.type != ColType::Auto) {
            const schema::Column* sc = table->column(c.name);
            if (sc && sc->key)
                throw DbError(QStringLiteral("Index or primary key cannot contain a Null value."),
                              QStringLiteral("INSERT INTO %1").arg(m_table));
        }
        if (m_state == State::Edit && sameStoredValue(v, m_rows.value(m_editRow, int(i) + m_firstField)))
            continue;  // unchanged
        names << sql::identifier(c.name);
        binds.push_back(storageValue(v, c.type));
    }
    QString sql;
    if (m_state == State::Insert) {
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(sql::identifier(m_table))
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(sql::identifier(m_table), names.join(", "), marks.join(", "));
    } else {
        if (names.isEmpty()) {
            cancel();
            return;
        }
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(sql::identifier(m_table), sets.join(", "));
        binds.push_back(m_rows.value(m_editRow, 0));
    }
    if (!m_conn.isOpen())
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."), sql);
    Statement s;
    if (sqlite3_prepare_v2(m_conn.handle(), sql.toUtf8().constData(), -1, &s.st, nullptr) != SQLITE_OK)
        throw engineError(sql);
    for (size_t i = 0; i < binds.size(); ++i)
        bindVariant(s.st, int(i) + 1, binds[i]);
    if (sqlite3_step(s.st) != SQLITE_DONE)
        throw engineError(withValuesInPlace(sql, binds));
    const qint64 rowId = m_state == State::Insert ? m_conn.lastInsertRowId() : m_rows.integer(m_editRow, 0);
    Row fresh;
    readRow(rowId, fresh);
    m_readStamp.reusable = false;
    if (m_state == State::Insert) {
        m_rows.appendRow(fresh);
        rebuildView();
        const int added = m_rows.rowCount() - 1;
        auto it = std::find(m_view.begin(), m_view.end(), added);
        setPosition(it == m_view.end() ? m_pos : int(it - m_view.begin()));
    } else {
        m_rows.setRow(m_editRow, fresh);
    }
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
    m_editBuffer.clear();
    m_editRow = -1;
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
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(sql::identifier(m_table));
    Statement s;
    if (sqlite3_prepare_v2(m_conn.handle(), sql.toUtf8().constData(), -1, &s.st, nullptr) != SQLITE_OK)
        throw engineError(sql);
    sqlite3_bind_int64(s.st, 1, m_rows.integer(row, 0));
    if (sqlite3_step(s.st) != SQLITE_DONE)
        throw engineError(sql);
    m_editBuffer.clear();
    m_editRow = -1;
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

qint64 Dataset::dataVersion() const
{
    Statement s;
    if (!m_conn.isOpen() || sqlite3_prepare_v2(m_conn.handle(), "PRAGMA data_version", -1, &s.st, nullptr) != SQLITE_OK
        || sqlite3_step(s.st) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int64(s.st, 0);
}

bool Dataset::resultUnchanged() const
{
    const ReadStamp& r = m_readStamp;
    if (m_state != State::Browse || !r.reusable || !m_conn.isOpen() || m_conn.handle() != r.handle)
        return false;
    sqlite3* db = m_conn.handle();
    // Nothing written through this connection, nothing committed by another one, and the
    // same values bound.
    return sqlite3_total_changes64(db) == r.changes && sqlite3_get_autocommit(db) != 0 && r.dataVersion >= 0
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
