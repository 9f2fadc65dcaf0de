#pragma once
// The rows of a result, compact: a kind and a 64-bit value per cell (numbers in place, texts and
// blobs in byte blocks), made into QVariants only when a value is read. Rows lie in blocks that
// are never moved, so a result of 100,000 patients is a few large allocations, neither millions
// of small ones nor copied as it grows.

#include <QVariant>
#include <cstring>
#include <memory>
#include <vector>

namespace zev {

using Row = std::vector<QVariant>;  // one row as values: an edit buffer, a row read again

class RowStore {
public:
    enum Kind : quint8 { Null, Integer, Bool, Real, Text, Blob };
    struct Cells {
        quint8* kinds;
        qint64* values;  // integer, bits of a real, or where store() put the bytes
    };

    void clear();
    void setWidth(int width);
    int width() const { return m_width; }
    int rowCount() const { return m_rows; }
    bool empty() const { return m_rows == 0; }

    // A new row at the end, whose every cell the caller writes.
    Cells addRow();
    // A length-prefixed copy of a text's or blob's bytes; the value of its cell.
    qint64 store(const void* bytes, int size)
    {
        const quint32 n = size > 0 ? quint32(size) : 0;
        if (m_bytesSize - m_bytesUsed < sizeof n + n)
            addByteBlock(sizeof n + n);
        char* at = m_bytes.back().get() + m_bytesUsed;
        std::memcpy(at, &n, sizeof n);
        if (n)
            std::memcpy(at + sizeof n, bytes, n);
        const qint64 where = (qint64(m_bytes.size() - 1) << 32) | qint64(m_bytesUsed);
        m_bytesUsed += sizeof n + n;
        return where;
    }

    bool isNull(int row, int column) const { return cells(row).kinds[column] == Null; }
    // The value as read: a number, yes/no, text (dates too) or bytes.
    QVariant value(int row, int column) const;
    Row row(int r) const;
    void appendRow(const Row& values);
    void setRow(int r, const Row& values);
    void insertRow(int r, const Row& values);  // before row r; the rows from r move down
    void eraseRow(int r);

private:
    static constexpr size_t kBlockCells = size_t(1) << 16;  // cells per block, about
    static constexpr size_t kByteBlock = size_t(1) << 20;   // bytes per text block
    struct Block {
        std::unique_ptr<quint8[]> kinds;
        std::unique_ptr<qint64[]> values;
    };

    Cells cells(int row) const
    {
        const Block& b = m_blocks[size_t(row) / m_rowsPerBlock];
        const size_t at = (size_t(row) % m_rowsPerBlock) * size_t(m_width);
        return {b.kinds.get() + at, b.values.get() + at};
    }
    void put(Cells c, int column, const QVariant& v);
    void copyRow(int to, int from);
    void addByteBlock(size_t need);

    int m_width = 0;
    int m_rows = 0;
    size_t m_rowsPerBlock = 1;
    std::vector<Block> m_blocks;
    std::vector<std::unique_ptr<char[]>> m_bytes;  // a cell's value: block << 32 | offset
    size_t m_bytesUsed = 0;                        // in the last byte block
    size_t m_bytesSize = 0;                        // of the last byte block
};

}  // namespace zev
