#pragma once
// A dataset's client-side filter: "FIELD op VALUE" terms, op one of = <> < > <= >= LIKE, VALUE a
// quoted text, a number, a #date# or NULL, joined with AND and OR (AND binds first). Texts are
// compared as the engine compares them: without case, Turkish letters included.

#include "schema.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace zev {

class RecordFilter {
public:
    // A field's column number by name, -1 when the result has no such field.
    using ColumnOf = std::function<int(const QString& name)>;

    RecordFilter() = default;
    // Throws FieldError naming `owner` for an unknown field or a text that is no filter.
    static RecordFilter parse(const QString& text, const ColumnOf& columnOf, const QString& owner);

    bool empty() const { return m_groups.empty(); }

    // Whether a row passes; cell(column) gives its value as a field reads it, `typeOf(column)`
    // its column's type.
    template <typename Cell, typename TypeOf>
    bool matches(const Cell& cell, const TypeOf& typeOf) const
    {
        if (m_groups.empty())
            return true;
        for (const auto& group : m_groups) {
            bool all = true;
            for (const Term& t : group)
                if (!holds(t, cell(t.column), typeOf(t.column))) {
                    all = false;
                    break;
                }
            if (all)
                return true;
        }
        return false;
    }

private:
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like };
    struct Term {
        int column = -1;
        Op op = Op::Eq;
        QVariant value;  // text, number, date or null
    };
    static bool holds(const Term& t, const QVariant& v, schema::ColType type);

    std::vector<std::vector<Term>> m_groups;  // OR of ANDs
};

}  // namespace zev
