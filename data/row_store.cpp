#include "row_store.h"

#include "values.h"

#include <algorithm>
#include <bit>

namespace zev {

void RowStore::clear()
{
    m_width = 0;
    m_rows = 0;
    std::vector<Block>().swap(m_blocks);
    std::vector<std::unique_ptr<char[]>>().swap(m_bytes);
    m_bytesUsed = m_bytesSize = 0;
}

void RowStore::setWidth(int width)
{
    clear();
    m_width = width;
    m_rowsPerBlock = std::max<size_t>(1, kBlockCells / size_t(std::max(width, 1)));
}

RowStore::Cells RowStore::addRow()
{
    if (size_t(m_rows) == m_blocks.size() * m_rowsPerBlock) {
        // Not zeroed: every cell of a row is written before it is read.
        const size_t n = m_rowsPerBlock * size_t(std::max(m_width, 1));
        m_blocks.push_back({std::unique_ptr<quint8[]>(new quint8[n]), std::unique_ptr<qint64[]>(new qint64[n])});
    }
    return cells(m_rows++);
}

void RowStore::addByteBlock(size_t need)
{
    // A text longer than a block gets a block of its own.
    m_bytesSize = std::max(kByteBlock, need);
    m_bytes.push_back(std::unique_ptr<char[]>(new char[m_bytesSize]));
    m_bytesUsed = 0;
}

QVariant RowStore::value(int row, int column) const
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
            return QVariant(values::fromUtf8(at + sizeof n, qsizetype(n)));
        return QVariant(QByteArray(at + sizeof n, qsizetype(n)));
    }
    default:
        return {};
    }
}

Row RowStore::row(int r) const
{
    Row out(static_cast<size_t>(m_width));
    for (int c = 0; c < m_width; ++c)
        out[size_t(c)] = value(r, c);
    return out;
}

void RowStore::put(Cells c, int column, const QVariant& v)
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

void RowStore::appendRow(const Row& values)
{
    const Cells c = addRow();
    for (int col = 0; col < m_width; ++col)
        put(c, col, size_t(col) < values.size() ? values[size_t(col)] : QVariant());
}

void RowStore::setRow(int r, const Row& values)
{
    const Cells c = cells(r);
    for (int col = 0; col < m_width; ++col)
        put(c, col, size_t(col) < values.size() ? values[size_t(col)] : QVariant());
}

void RowStore::copyRow(int to, int from)
{
    const Cells t = cells(to), f = cells(from);
    std::memcpy(t.kinds, f.kinds, size_t(m_width));
    std::memcpy(t.values, f.values, size_t(m_width) * sizeof(qint64));
}

void RowStore::insertRow(int r, const Row& values)
{
    addRow();
    for (int i = m_rows - 1; i > r; --i)
        copyRow(i, i - 1);
    setRow(r, values);
}

void RowStore::eraseRow(int r)
{
    for (int i = r; i + 1 < m_rows; ++i)
        copyRow(i, i + 1);
    --m_rows;
}

}  // namespace zev
