#pragma once

// The key list's reader, shared by the list's parts.

#include "dataset.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace zev::ui::detail {

// Collects the rows of a stream: the first column as a key, the second (when asked) as a value.
class KeySink final : public RowSink {
public:
    KeySink(bool numeric, std::vector<QString>& keys, std::vector<QVariant>* values)
        : m_numeric(numeric), m_keys(keys), m_values(values) {}

    bool row(const RowView& row) override
    {
        m_keys.push_back(keyOf(row, m_numeric));
        if (m_values)
            m_values->push_back(row.value(1));
        return true;
    }

    static QString keyOf(const RowView& row, bool numeric)
    {
        switch (row.kind(0)) {
        case RowView::Null: return {};
        case RowView::Integer: return QString::number(row.integer(0));
        case RowView::Real: return numeric ? QString::number(qint64(row.real(0))) : QString::number(row.real(0));
        default: return QString::fromUtf8(row.bytes(0).data(), row.bytes(0).size());
        }
    }

private:
    bool m_numeric;
    std::vector<QString>& m_keys;
    std::vector<QVariant>* m_values;
};

}  // namespace zev::ui::detail
