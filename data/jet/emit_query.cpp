// Statements and queries: sources, select lists, ordering, and the targets of INSERT and UPDATE.

#include "emitter.h"

#include "db_error.h"
#include "sql_quote.h"
#include "turkish.h"

#include <QHash>

namespace zev::jet {

using namespace ast;

namespace {

void appendColumns(const SourceInfo& src, std::vector<OutputColumn>& out)
{
    const QString q = src.name.isEmpty() ? QString() : sql::identifier(src.name) + '.';
    if (src.table) {
        for (const schema::Column& c : src.table->columns)
            out.push_back({c.name, typeOf(c.type), q + sql::identifier(c.name)});
    } else {
        for (const OutputColumn& c : src.columns)
            out.push_back({c.name, c.type, q.isEmpty() ? QString() : q + sql::identifier(c.name)});
    }
}

const SourceInfo* sourceNamed(const Scope& sc, const QString& name)
{
    for (const SourceInfo& src : sc.sources)
        if (!src.name.isEmpty() && schema::sameName(src.name, name))
            return &src;
    return nullptr;
}

std::optional<schema::ColType> colType(VType t)
{
    switch (t) {
    case VType::Text: return schema::ColType::Memo;
    case VType::Integer: return schema::ColType::Int32;
    case VType::Double: return schema::ColType::Double;
    case VType::Date: return schema::ColType::DateTime;
    // A computed truth value is left to its stored number, as it always was read.
    case VType::YesNo: case VType::Unknown: case VType::Null: break;
    }
    return std::nullopt;
}

const char* joinText(JoinKind k)
{
    switch (k) {
    case JoinKind::Inner: return " INNER JOIN ";
    case JoinKind::Left: return " LEFT JOIN ";
    case JoinKind::Right: return " RIGHT JOIN ";
    }
    return " JOIN ";
}

}  // namespace

bool aggregates(const Expr& e)
{
    if (e.kind == ExprKind::Call) {
        const QString n = e.text.toUpper();
        if (n == QLatin1String("COUNT") || n == QLatin1String("SUM") || n == QLatin1String("AVG")
            || n == QLatin1String("MAX") || n == QLatin1String("MIN"))
            return true;
    }
    for (const ExprPtr& a : e.args)
        if (a && aggregates(*a))
            return true;
    return false;
}

const schema::Table* Emitter::table(const QString& name) const
{
    const schema::Table* t = schema::findTable(name);
    if (!t)
        fail(QStringLiteral("The Microsoft Jet database engine cannot find the input table or query '%1'.").arg(name));
    return t;
}

Translation Emitter::run(const Statement& st)
{
    Translation tr;
    tr.paramNames = m_paramNames;
    QString sql;
    if (st.select) {
        tr.kind = StatementKind::Select;
        tr.editableTable = editableTable(*st.select);
        QString rowIdFor;
        if (!tr.editableTable.isEmpty() && m_options.withRowId) {
            const Source& src = *st.select->cores.front().from.front();
            rowIdFor = src.alias.isEmpty() ? tr.editableTable : src.alias;
        }
        const QueryOut out = query(*st.select, nullptr, nullptr, rowIdFor);
        sql = out.sql;
        if (!rowIdFor.isEmpty())
            tr.columnTypes.push_back(schema::ColType::Auto);
        for (const OutputColumn& c : out.columns)
            tr.columnTypes.push_back(colType(c.type));
    } else if (st.insert) {
        tr.kind = StatementKind::Insert;
        sql = insert(*st.insert);
    } else if (st.update) {
        tr.kind = StatementKind::Update;
        sql = update(*st.update);
    } else {
        tr.kind = StatementKind::Delete;
        sql = remove(*st.remove);
    }
    tr.sql = finish(sql, tr);
    return tr;
}

// "SELECT * FROM t [alias] [WHERE ...] [ORDER BY ...]": rows of one table, editable by its key.
QString Emitter::editableTable(const Query& q) const
{
    if (q.cores.size() != 1)
        return {};
    const Select& s = q.cores.front();
    if (s.distinct || s.top >= 0 || !s.groupBy.empty() || s.having || s.from.size() != 1
        || s.from.front()->kind != Source::Kind::Table || s.items.size() != 1 || s.items.front().expr)
        return {};
    const Source& src = *s.from.front();
    const schema::Table* t = table(src.name);
    const QString& star = s.items.front().starQualifier;
    if (!star.isEmpty() && !schema::sameName(star, src.alias.isEmpty() ? t->name : src.alias))
        return {};
    return t->name;
}

QueryOut Emitter::query(const Query& q, const Scope* outer, const std::vector<VType>* targets, const QString& rowIdFor)
{
    ++m_depth;
    QueryOut out;
    if (q.cores.size() == 1) {
        out = core(q.cores.front(), outer, targets, &q.orderBy, rowIdFor);
        --m_depth;
        return out;
    }
    QString sql;
    // Duplicates between the members are found without regard to case: the first member's
    // collation decides (where caselessUnion cannot group them).
    const bool dedup = std::find(q.unionAll.begin(), q.unionAll.end(), false) != q.unionAll.end();
    QStringList members;
    for (size_t i = 0; i < q.cores.size(); ++i) {
        m_caseless = dedup && i == 0;
        const QueryOut c = core(q.cores[i], outer, targets, nullptr, {});
        m_caseless = false;
        if (i == 0)
            out.columns = c.columns;
        else
            sql += separator() + (q.unionAll[i - 1] ? "UNION ALL" : "UNION") + separator();
        // A member with TOP keeps its own LIMIT inside a derived table.
        members << (q.cores[i].top >= 0 ? "SELECT * FROM (" + c.sql + ')' + (server() ? " AS " + derivedAlias() : QString())
                                        : c.sql);
        sql += members.back();
    }
    if (dedup)
        sql = caselessUnion(q, out.columns, members);
    if (!q.orderBy.empty()) {
        // The server sorts a union by expressions only as a derived table of its rows.
        QString outer;
        std::vector<OutputColumn> named = out.columns;
        if (server()) {
            outer = derivedAlias();
            for (OutputColumn& c : named)
                c.sql = outer + '.' + sql::identifier(c.name);
        }
        QStringList terms;
        for (const OrderTerm& t : q.orderBy)
            terms << orderTerm(t, nullptr, nullptr, named, 0);
        if (server())
            sql = "SELECT * FROM (" + sql + ") AS " + outer;
        sql += separator() + "ORDER BY " + terms.join(QLatin1String(", "));
    }
    out.sql = sql;
    --m_depth;
    return out;
}

// A UNION that removes duplicates, written as a grouping of its members' rows: texts by their
// folding (the server) or the caseless collation (the file), each group showing the spelling
// groupSpelling picks, as GROUP BY does. Jet unites from the left, so the members up to the last
// UNION are grouped and those joined after it by UNION ALL follow as they are. Without distinct
// column names (no grouping can name them) the plain compound stays.
QString Emitter::caselessUnion(const Query& q, const std::vector<OutputColumn>& columns, const QStringList& members)
{
    QString plain = members.front();
    for (qsizetype i = 1; i < members.size(); ++i)
        plain += separator() + (q.unionAll[size_t(i - 1)] ? "UNION ALL" : "UNION") + separator() + members[i];
    QStringList names;
    for (const OutputColumn& c : columns)
        names << turkish::fold(c.name);
    names.removeDuplicates();
    if (names.size() != qsizetype(columns.size()))
        return plain;
    qsizetype grouped = 0;  // members up to the last UNION
    for (size_t i = 0; i < q.unionAll.size(); ++i)
        if (!q.unionAll[i])
            grouped = qsizetype(i) + 2;
    const QString u = derivedAlias();
    QStringList items, terms;
    for (const OutputColumn& c : columns) {
        const QString col = u + '.' + sql::identifier(c.name);
        const bool text = c.type == VType::Text && !schema::sameName(c.name, u"TC_No");
        items << (text ? groupSpelling(col) + " AS " + sql::identifier(c.name) : col);
        Frag f;
        f.sql = col;
        f.type = c.type;
        terms << (text ? caselessSql(f) : col);
    }
    const QString all = members.mid(0, grouped).join(separator() + "UNION ALL" + separator());
    QString sql = "SELECT " + items.join(QLatin1String(", ")) + " FROM (" + all + ") AS " + u + " GROUP BY "
                  + terms.join(QLatin1String(", "));
    for (qsizetype i = grouped; i < members.size(); ++i)
        sql += separator() + "UNION ALL" + separator() + members[i];
    return sql;
}

QueryOut Emitter::core(const Select& s, const Scope* outer, const std::vector<VType>* targets,
                       const std::vector<OrderTerm>* order, const QString& rowIdFor)
{
    const bool caseless = m_caseless || s.distinct;
    m_caseless = false;  // not for the queries inside
    Scope scope;
    scope.parent = outer;
    for (const SourcePtr& src : s.from)
        addSources(*src, scope, outer);
    const std::vector<const Source*> nodes = sourceNodes(s);
    planFoldedJoins(s, order, scope, nodes);

    QueryOut out;
    std::vector<OutputColumn> aliases;
    QStringList items;
    if (!rowIdFor.isEmpty()) {
        if (server()) {
            // The server has no row ids: a table's numbered key serves as one.
            const schema::Table* t = table(s.from.front()->name);
            const schema::Column* k = t->key();
            if (!k || !schema::isInteger(k->type))
                fail(QStringLiteral("The table '%1' has no numbered key to stand for its row ids on the database server.")
                         .arg(t->name));
            items << sql::identifier(rowIdFor) + '.' + sql::identifier(k->name) + " AS \"__rowid\"";
        } else {
            items << sql::identifier(rowIdFor) + ".rowid AS \"__rowid\"";
        }
    }
    bool anyStar = false;
    for (const SelectItem& it : s.items)
        anyStar = anyStar || !it.expr;
    const bool useTargets = targets && !anyStar && targets->size() == s.items.size();
    // Texts that differ only in case are one group (grouped by their folding on the server, by
    // the caseless collation on the file); each group shows its first spelling in character-code
    // order (groupSpelling), the same on both engines whatever order the rows come in. A DISTINCT
    // of plain items is written as such a grouping.
    const QStringList outerGrouped = m_groupedText;
    m_groupedText.clear();
    QStringList groupTerms;
    bool distinctAsGroups = false;
    {
        for (const ExprPtr& g : s.groupBy) {
            const Frag f = expr(*g, scope);
            if (f.type == VType::Text && !identityColumn(f)) {
                m_groupedText << f.sql;
                groupTerms << caselessSql(f);
            } else {
                groupTerms << value(f).sql;
            }
        }
        if (s.distinct && s.groupBy.empty() && !anyStar) {
            bool plain = true;
            for (const SelectItem& it : s.items)
                plain = plain && !aggregates(*it.expr);
            if (plain) {
                for (size_t i = 0; i < s.items.size(); ++i) {
                    const Frag f = useTargets ? toward(*s.items[i].expr, (*targets)[i], Purpose::Store, scope)
                                              : value(expr(*s.items[i].expr, scope));
                    if (f.type == VType::Text && !identityColumn(f)) {
                        m_groupedText << f.sql;
                        groupTerms << caselessSql(f);
                        distinctAsGroups = true;
                    } else {
                        groupTerms << f.sql;
                    }
                }
                if (!distinctAsGroups)
                    groupTerms.clear();
            }
        }
    }
    int unnamed = 1000;  // Jet names unnamed computed columns Expr1000, Expr1001, ...
    std::vector<QString> owners;  // per output column: the source it comes from, where known
    struct Named { qsizetype item; size_t output; };
    std::vector<Named> plainColumns;
    std::vector<Named> caselessItems;  // text columns that take the collation, and their name
    for (size_t i = 0; i < s.items.size(); ++i) {
        const SelectItem& it = s.items[i];
        if (!it.expr) {
            if (it.starQualifier.isEmpty()) {
                items << starSql(scope, nodes, -1);
                for (const SourceInfo& src : scope.sources)
                    appendColumns(src, out.columns);
            } else if (const SourceInfo* src = sourceNamed(scope, it.starQualifier)) {
                items << starSql(scope, nodes, int(src - scope.sources.data()));
                appendColumns(*src, out.columns);
            } else {
                items << sql::identifier(it.starQualifier) + ".*";
            }
            owners.resize(out.columns.size(), it.starQualifier);
            continue;
        }
        const Frag f = useTargets ? toward(*it.expr, (*targets)[i], Purpose::Store, scope) : value(expr(*it.expr, scope));
        QString text = f.sql;
        QString name = it.alias;
        const bool grouped = m_groupedText.contains(f.sql);
        const bool collated = caseless && !distinctAsGroups && f.type == VType::Text && !identityColumn(f) && !server();
        if (grouped)
            text = groupSpelling(wrap(f, kCollate));
        else if (collated)
            text = caselessSql(f);
        if (name.isEmpty() && f.column) {
            name = f.name;
            if (collated || grouped)
                caselessItems.push_back({items.size(), out.columns.size()});
        } else {
            if (name.isEmpty())
                name = QStringLiteral("Expr%1").arg(unnamed++);
            text += " AS " + sql::identifier(name);
        }
        if (!it.alias.isEmpty())
            aliases.push_back({it.alias, f.type, text});
        if (it.alias.isEmpty() && f.column && !it.expr->qualifier.isEmpty())
            plainColumns.push_back({items.size(), out.columns.size()});
        out.columns.push_back({name, f.type, text});
        owners.push_back(it.expr->qualifier);
        items << text;
    }
    // Columns of the same name from different sources are named "q.NAME", as Jet names them.
    std::vector<Named> clashing;
    if (!plainColumns.empty()) {
        // The distinct owners of each output name.
        QHash<QString, QStringList> ownersOf;
        for (size_t o = 0; o < out.columns.size(); ++o) {
            QStringList& list = ownersOf[turkish::fold(out.columns[o].name)];
            const QString owner = turkish::fold(owners[o]);
            if (list.size() < 2 && !list.contains(owner))
                list << owner;
        }
        for (const Named& n : plainColumns)
            if (ownersOf.value(turkish::fold(out.columns[n.output].name)).size() > 1)
                clashing.push_back(n);
    }
    std::vector<bool> renamed(size_t(items.size()), false);
    for (const Named& n : clashing) {
        const QString name = owners[n.output] + '.' + out.columns[n.output].name;
        out.columns[n.output].name = name;
        items[n.item] += " AS " + sql::identifier(name);
        renamed[size_t(n.item)] = true;
    }
    // A collated column keeps its name.
    for (const Named& n : caselessItems)
        if (!renamed[size_t(n.item)])
            items[n.item] += " AS " + sql::identifier(out.columns[n.output].name);

    const QString sep = separator();
    QString sql = QStringLiteral("SELECT ") + (s.distinct && !distinctAsGroups ? "DISTINCT " : "") + items.join(QLatin1String(", "));
    if (!s.from.empty()) {
        QStringList sources;
        for (const SourcePtr& src : s.from)
            sources << sourceSql(*src, scope);
        sql += sep + "FROM " + sources.join(QLatin1String(", "));
    }
    if (s.where)
        sql += sep + "WHERE " + cond(expr(*s.where, scope));
    if (!groupTerms.isEmpty())
        sql += sep + "GROUP BY " + groupTerms.join(QLatin1String(", "));
    if (s.having)
        sql += sep + "HAVING " + cond(expr(*s.having, scope));
    if (order && !order->empty()) {
        QStringList terms;
        for (const OrderTerm& t : *order)
            terms << orderTerm(t, &scope, &aliases, out.columns, rowIdFor.isEmpty() ? 0 : 1);
        sql += sep + "ORDER BY " + terms.join(QLatin1String(", "));
    } else if (const QString k = keyOrder(s, scope, order != nullptr); !k.isEmpty()) {
        sql += sep + "ORDER BY " + k;
    }
    if (s.top >= 0)
        sql += sep + "LIMIT " + QString::number(s.top);
    m_groupedText = outerGrouped;
    out.sql = sql;
    return out;
}

// One ORDER BY term; text sorts by the Turkish alphabet. `scope` is null for a UNION, whose
// terms name the columns of its first member.
QString Emitter::orderTerm(const OrderTerm& t, const Scope* scope, const std::vector<OutputColumn>* aliases,
                           const std::vector<OutputColumn>& outputs, int shift)
{
    const Expr& e = *t.expr;
    QString sql;
    QString repeated;  // the server's expression for a result column named by number or alias
    VType type = VType::Unknown;
    const bool bareName = e.kind == ExprKind::Column && e.qualifier.isEmpty();
    const OutputColumn* alias = nullptr;
    if (bareName && aliases)
        for (const OutputColumn& a : *aliases)
            if (schema::sameName(a.name, e.text))
                alias = &a;
    if (e.kind == ExprKind::Integer) {
        bool ok = false;
        const qlonglong n = e.text.toLongLong(&ok);
        if (!ok || n < 1 || n > qlonglong(outputs.size()))
            fail(QStringLiteral("The ORDER BY column number %1 is out of range: the query has %2 columns.")
                     .arg(e.text)
                     .arg(outputs.size()));
        type = outputs[size_t(n - 1)].type;
        sql = QString::number(n + shift);
        repeated = outputs[size_t(n - 1)].sql;
    } else if (!scope) {
        int index = -1;
        for (size_t i = 0; bareName && i < outputs.size() && index < 0; ++i)
            if (schema::sameName(outputs[i].name, e.text))
                index = int(i);
        if (index >= 0) {
            sql = QString::number(index + 1);
            type = outputs[size_t(index)].type;
            repeated = outputs[size_t(index)].sql;
        } else {
            const Frag f = expr(e, Scope{});
            sql = wrap(f, kCollate);
            type = f.type;
        }
    } else {
        // A name that is a column of a source means that column, even where a select item has
        // the same alias; qualified, so that the engine does not take the alias.
        const SourceInfo* owner = nullptr;
        OutputColumn c;
        for (const SourceInfo& src : scope->sources)
            if (bareName && !owner && findColumn(src, e.text, &c))
                owner = &src;
        if (alias && !owner) {
            sql = sql::identifier(alias->name);
            type = alias->type;
            repeated = alias->sql;
        } else if (alias && owner && !owner->name.isEmpty()) {
            sql = sql::identifier(owner->name) + '.' + sql::identifier(c.name);
            type = c.type;
        } else {
            const Frag f = value(expr(e, *scope));
            sql = wrap(f, kCollate);
            type = f.type;
            if (server() && m_groupedText.contains(f.sql))
                repeated = groupSpelling(wrap(f, kCollate));
        }
    }
    if (server()) {
        // A result column in an expression is written out again: the server takes a number or
        // an alias only as a whole term.
        if (type == VType::Text)
            sql = "jet_trkey(" + (repeated.isEmpty() ? sql : repeated) + ')';
        // Nulls first, as the file sorts them.
        return sql + (t.desc ? QLatin1String(" DESC NULLS LAST") : QLatin1String(" NULLS FIRST"));
    }
    if (type == VType::Text)
        sql += QLatin1String(" COLLATE jet_tr");
    if (t.desc)
        sql += QLatin1String(" DESC");
    return sql;
}

void Emitter::addSources(const Source& src, Scope& scope, const Scope* outer)
{
    switch (src.kind) {
    case Source::Kind::Table: {
        const schema::Table* t = table(src.name);
        scope.sources.push_back({src.alias.isEmpty() ? t->name : src.alias, t, {}});
        break;
    }
    case Source::Kind::Derived: {
        // A derived table sees the enclosing queries, not its neighbours in FROM.
        QueryOut d = query(*src.query, outer, nullptr, {});
        scope.sources.push_back({src.alias, nullptr, d.columns});
        m_derived[&src] = std::move(d);
        break;
    }
    case Source::Kind::Join:
        addSources(*src.left, scope, outer);
        addSources(*src.right, scope, outer);
        break;
    }
}

QString Emitter::sourceSql(const Source& src, const Scope& scope)
{
    const QString alias = src.alias.isEmpty() ? QString() : " AS " + sql::identifier(src.alias);
    switch (src.kind) {
    case Source::Kind::Table:
        if (m_foldedSources.count(&src))
            return foldedSourceSql(src, *table(src.name));
        return sql::identifier(table(src.name)->name) + alias;
    case Source::Kind::Derived:
        // The server requires a name for every derived table.
        return '(' + m_derived[&src].sql + ')' + (alias.isEmpty() && server() ? " AS " + derivedAlias() : alias);
    case Source::Kind::Join: {
        const QString text = sourceSql(*src.left, scope) + joinText(src.join) + sourceSql(*src.right, scope) + " ON "
                             + cond(expr(*src.on, scope));
        return src.parenthesized ? '(' + text + ')' : text;
    }
    }
    return {};
}

QString Emitter::insert(const Insert& ins)
{
    const schema::Table* t = table(ins.table);
    QString sql = "INSERT INTO " + sql::identifier(t->name);
    std::vector<VType> targets;
    if (!ins.columns.empty()) {
        QStringList cols;
        for (const QString& name : ins.columns) {
            const schema::Column* c = t->column(name);
            cols << sql::identifier(c ? c->name : name);
            targets.push_back(c ? typeOf(c->type) : VType::Unknown);
        }
        sql += " (" + cols.join(QLatin1String(", ")) + ')';
    } else {
        // Positional: the values bind to the table's columns in order. A count that differs is
        // left for the engine to refuse.
        for (const schema::Column& c : t->columns)
            targets.push_back(typeOf(c.type));
    }
    if (ins.query)
        return sql + separator() + query(*ins.query, nullptr, &targets, {}).sql;
    const bool bound = !ins.columns.empty() || ins.values.size() == targets.size();
    const Scope none;
    QStringList values;
    for (size_t i = 0; i < ins.values.size(); ++i) {
        const Expr& v = *ins.values[i];
        values << (bound && i < targets.size() ? toward(v, targets[i], Purpose::Store, none) : expr(v, none)).sql;
    }
    return sql + " VALUES (" + values.join(QLatin1String(", ")) + ')';
}

QString Emitter::update(const Update& up)
{
    const schema::Table* t = table(up.table);
    Scope scope;
    scope.sources.push_back({up.alias.isEmpty() ? t->name : up.alias, t, {}});
    QString sql = "UPDATE " + sql::identifier(t->name) + (up.alias.isEmpty() ? QString() : " AS " + sql::identifier(up.alias));
    QStringList sets;
    for (const Assignment& a : up.set) {
        const schema::Column* c = t->column(a.column->text);
        const VType target = c ? typeOf(c->type) : VType::Unknown;
        sets << sql::identifier(c ? c->name : a.column->text) + " = " + toward(*a.value, target, Purpose::Store, scope).sql;
    }
    sql += " SET " + sets.join(QLatin1String(", "));
    if (up.where)
        sql += " WHERE " + cond(expr(*up.where, scope));
    return sql;
}

QString Emitter::remove(const Delete& del)
{
    const schema::Table* t = table(del.table);
    Scope scope;
    scope.sources.push_back({del.alias.isEmpty() ? t->name : del.alias, t, {}});
    QString sql = "DELETE FROM " + sql::identifier(t->name) + (del.alias.isEmpty() ? QString() : " AS " + sql::identifier(del.alias));
    if (del.where)
        sql += " WHERE " + cond(expr(*del.where, scope));
    return sql;
}

}  // namespace zev::jet
