// Equality joins of text columns. Texts compared without regard to case are folded on both sides
// (jet_fold), and no index serves a folded column: the engine would fold both texts again for
// every pair of rows of the two tables. On the file's engine the later of the two tables is
// written instead as a derived table of the columns the query reads from it plus their folded
// texts,
//
//     (SELECT "ICD_GENEL", "ID", "ICD_ALT", jet_fold("ICD_ALT") AS "jet_fold_ICD_ALT"
//      FROM "t_tani_icd" LIMIT -1) AS "D"
//
// which the engine reads once into a temporary table (the LIMIT keeps it from merging the derived
// table back into the join) and indexes by the folded key itself; each row of the other table is
// folded once and looked up. The folded texts compared are the same ones, so the pairs found are
// the same (also where folding changes a text's length). The other table stays the outer one and
// the derived table reads its table as the join read it (the same columns), so the rows come in
// the same order; the result's columns, their names and their origins are the table's.
//
// A table is written so only where every condition on it in its query is such a join (a table
// also narrowed by a condition of its own keeps its indexes for it), and not where the other table
// is narrowed to one row by its key (each row is then folded once already).

#include "emitter.h"

#include "sql_quote.h"

namespace zev::jet {

using namespace ast;

namespace {

void collectNodes(const Source& src, std::vector<const Source*>& out)
{
    if (src.kind == Source::Kind::Join) {
        collectNodes(*src.left, out);
        collectNodes(*src.right, out);
    } else {
        out.push_back(&src);
    }
}

// The conditions ANDed at the top of a WHERE or an ON.
void conjuncts(const Expr* e, std::vector<const Expr*>& out)
{
    if (!e)
        return;
    if (e->kind == ExprKind::Binary && e->op == Op::And) {
        conjuncts(e->args[0].get(), out);
        conjuncts(e->args[1].get(), out);
    } else {
        out.push_back(e);
    }
}

void joinConditions(const Source& src, std::vector<const Expr*>& out)
{
    if (src.kind != Source::Kind::Join)
        return;
    joinConditions(*src.left, out);
    joinConditions(*src.right, out);
    conjuncts(src.on.get(), out);
}

// The source of this query that a column reference reads, found as Emitter::column() finds it;
// -1 for a column of an enclosing query or of none.
int ownerOf(const Expr& e, const Scope& sc, OutputColumn* col)
{
    for (size_t i = 0; i < sc.sources.size(); ++i) {
        const SourceInfo& src = sc.sources[i];
        if (!e.qualifier.isEmpty()) {
            if (!src.name.isEmpty() && schema::sameName(src.name, e.qualifier))
                return findColumn(src, e.text, col) ? int(i) : -1;
        } else if (findColumn(src, e.text, col)) {
            return int(i);
        }
    }
    return -1;
}

// Every source of this query an expression reads, and which columns of it: an unqualified name
// counts for every source that has such a column, so that the engine still finds it ambiguous
// where it did. `nested` when the expression holds a sub-query, whose names are not looked into.
void references(const Expr& e, const Scope& sc, std::vector<QStringList>& columns, bool& nested)
{
    if (e.query)
        nested = true;
    if (e.kind == ExprKind::Column) {
        OutputColumn c;
        if (!e.qualifier.isEmpty()) {
            const int i = ownerOf(e, sc, &c);
            if (i >= 0 && !columns[size_t(i)].contains(c.name))
                columns[size_t(i)] << c.name;
        } else {
            for (size_t i = 0; i < sc.sources.size(); ++i)
                if (findColumn(sc.sources[i], e.text, &c) && !columns[i].contains(c.name))
                    columns[i] << c.name;
        }
    }
    for (const ExprPtr& a : e.args)
        if (a)
            references(*a, sc, columns, nested);
}

QString keyName(const QString& column)
{
    return QStringLiteral("jet_fold_") + column;
}

}  // namespace

std::vector<const Source*> Emitter::sourceNodes(const Select& s)
{
    std::vector<const Source*> nodes;
    for (const SourcePtr& src : s.from)
        collectNodes(*src, nodes);
    return nodes;
}

void Emitter::planFoldedJoins(const Select& s, const std::vector<OrderTerm>* order, const Scope& scope,
                              const std::vector<const Source*>& nodes)
{
    const size_t n = nodes.size();
    if (server() || n != scope.sources.size() || n < 2)
        return;
    std::vector<const Expr*> all;
    conjuncts(s.where.get(), all);
    for (const SourcePtr& src : s.from)
        joinConditions(*src, all);

    // What the query reads of each source; a star reads all of it.
    std::vector<QStringList> read(n);
    std::vector<bool> whole(n, false);
    bool nested = false;
    for (const SelectItem& it : s.items) {
        if (it.expr) {
            references(*it.expr, scope, read, nested);
            continue;
        }
        for (size_t i = 0; i < n; ++i) {
            const QString& name = scope.sources[i].name;
            if (it.starQualifier.isEmpty() || (!name.isEmpty() && schema::sameName(name, it.starQualifier)))
                whole[i] = true;
            // A bare "*" is then written source by source: each needs a name.
            if (it.starQualifier.isEmpty() && name.isEmpty())
                return;
        }
    }
    for (const Expr* c : all)
        references(*c, scope, read, nested);
    for (const ExprPtr& g : s.groupBy)
        references(*g, scope, read, nested);
    if (s.having)
        references(*s.having, scope, read, nested);
    for (size_t i = 0; order && i < order->size(); ++i)
        references(*(*order)[i].expr, scope, read, nested);
    if (nested)
        return;  // what a sub-query reads of the tables is not looked into: nothing is rewritten

    struct Join {
        const Expr* later;  // the column reference of the later table
        int table;          // the later table's place in the sources
        int other;          // the other table's
        QString column;
    };
    std::vector<Join> joins;
    std::vector<bool> narrowed(n, false);
    std::vector<bool> single(n, false);  // at most one row: its key equals a value
    for (const Expr* c : all) {
        if (c->kind == ExprKind::Binary && c->op == Op::Eq && c->args[0]->kind == ExprKind::Column
            && c->args[1]->kind == ExprKind::Column) {
            OutputColumn a, b;
            const int i = ownerOf(*c->args[0], scope, &a);
            const int j = ownerOf(*c->args[1], scope, &b);
            // Compared as Emitter::comparison() compares them: folded, except identity numbers.
            const bool text = a.type == VType::Text && b.type == VType::Text
                              && !(schema::sameName(a.name, u"TC_No") && schema::sameName(b.name, u"TC_No"));
            if (i >= 0 && j >= 0 && i != j && text && scope.sources[size_t(i)].table && scope.sources[size_t(j)].table) {
                joins.push_back(i > j ? Join{c->args[0].get(), i, j, a.name} : Join{c->args[1].get(), j, i, b.name});
                continue;
            }
        }
        std::vector<QStringList> refs(n);
        bool inner = false;
        references(*c, scope, refs, inner);
        int tables = 0;
        for (size_t i = 0; i < n; ++i) {
            narrowed[i] = narrowed[i] || !refs[i].isEmpty();
            tables += !refs[i].isEmpty();
        }
        if (tables == 1 && c->kind == ExprKind::Binary && c->op == Op::Eq)
            for (const ExprPtr& side : c->args) {
                OutputColumn k;
                const int i = side->kind == ExprKind::Column ? ownerOf(*side, scope, &k) : -1;
                const schema::Column* key = i >= 0 && scope.sources[size_t(i)].table ? scope.sources[size_t(i)].table->key() : nullptr;
                if (key && schema::sameName(key->name, k.name))
                    single[size_t(i)] = true;
            }
    }
    for (const Join& j : joins) {
        const size_t t = size_t(j.table);
        // Where the other table gives one row, each row of this one is folded once already.
        if (narrowed[t] || single[size_t(j.other)])
            continue;
        const SourceInfo& src = scope.sources[t];
        FoldedSource& f = m_foldedSources[nodes[t]];
        if (!whole[t] && f.columns.isEmpty())
            for (const schema::Column& c : src.table->columns)
                if (read[t].contains(c.name))
                    f.columns << c.name;
        if (!f.keys.contains(j.column))
            f.keys << j.column;
        m_foldKeys[j.later] = sql::identifier(src.name) + '.' + sql::identifier(keyName(j.column));
    }
}

QString Emitter::foldedSourceSql(const Source& src, const schema::Table& t) const
{
    const FoldedSource& f = m_foldedSources.at(&src);
    QStringList items;
    for (const QString& c : f.columns)
        items << sql::identifier(c);
    if (items.isEmpty())
        items << QStringLiteral("*");
    for (const QString& c : f.keys)
        items << "jet_fold(" + sql::identifier(c) + ") AS " + sql::identifier(keyName(c));
    return "(SELECT " + items.join(QLatin1String(", ")) + " FROM " + sql::identifier(t.name) + " LIMIT -1) AS "
           + sql::identifier(src.alias.isEmpty() ? t.name : src.alias);
}

QString Emitter::starSql(const Scope& scope, const std::vector<const Source*>& nodes, int only) const
{
    auto folded = [&](size_t i) { return i < nodes.size() && m_foldedSources.count(nodes[i]) > 0; };
    bool any = false;
    for (size_t i = 0; i < scope.sources.size(); ++i)
        any = any || ((only < 0 || int(i) == only) && folded(i));
    if (!any)
        return only < 0 ? QStringLiteral("*") : sql::identifier(scope.sources[size_t(only)].name) + ".*";
    // The folded keys stay hidden: the columns of such a table are listed.
    QStringList parts;
    for (size_t i = 0; i < scope.sources.size(); ++i) {
        if (only >= 0 && int(i) != only)
            continue;
        const SourceInfo& src = scope.sources[i];
        const QString q = sql::identifier(src.name) + '.';
        if (!folded(i)) {
            parts << q + '*';
            continue;
        }
        for (const schema::Column& c : src.table->columns)
            parts << q + sql::identifier(c.name);
    }
    return parts.join(QLatin1String(", "));
}

}  // namespace zev::jet
