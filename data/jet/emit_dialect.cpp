// What the file's SQL (SQLite) and the server's (PostgreSQL) write differently. The server has
// strict types: every parameter is cast to the type its conversion binds, conditions and numbers
// are kept apart, and the Turkish order and caseless grouping are written with the server's
// jet_* functions (jet_trkey, jet_fold) instead of the file's collations.

#include "emitter.h"

#include "sql_quote.h"

namespace zev::jet {

QString Emitter::serverCast(const QString& sql, Conversion c)
{
    const char* type = "text";
    switch (c) {
    case Conversion::Number: type = "double precision"; break;
    case Conversion::Integer: type = "bigint"; break;
    case Conversion::YesNo: type = "integer"; break;
    case Conversion::None: case Conversion::Date: case Conversion::Fold: case Conversion::Now: case Conversion::Today:
        break;
    }
    return "CAST(" + sql + " AS " + QLatin1String(type) + ')';
}

Frag Emitter::now()
{
    Frag f = server() ? primary(clockSlot(Conversion::Now), VType::Date) : primary(QStringLiteral("jet_now()"), VType::Date);
    f.now = true;
    return f;
}

Frag Emitter::today()
{
    return server() ? primary(clockSlot(Conversion::Today), VType::Date) : primary(QStringLiteral("jet_today()"), VType::Date);
}

QString Emitter::real(const QString& sql) const
{
    return "CAST(" + sql + (server() ? " AS double precision)" : " AS REAL)");
}

QString Emitter::wholeRound(const QString& sql) const
{
    return server() ? "CAST(jet_round(" + sql + ", 0) AS bigint)" : "jet_round(" + sql + ", 0)";
}

QString Emitter::truncated(const QString& sql) const
{
    return server() ? "CAST(trunc(" + sql + ") AS bigint)" : "CAST(" + sql + " AS INTEGER)";
}

QString Emitter::catText(const Frag& f) const
{
    if (f.type == VType::Date)
        return "jet_datetext(" + f.sql + ')';
    if (!server() || f.type == VType::Text)
        return f.sql;
    return "jet_text(" + value(f).sql + ')';
}

QString Emitter::cat(const QStringList& parts) const
{
    // concat() takes a null as empty text, as "&" does.
    return (server() ? "concat(" : "jet_cat(") + parts.join(QLatin1String(", ")) + ')';
}

QString Emitter::turkishOrder(const Frag& f) const
{
    return server() ? "jet_trkey(" + f.sql + ')' : wrap(f, kCollate) + " COLLATE jet_tr";
}

QString Emitter::caselessSql(const Frag& f) const
{
    return server() ? "jet_fold(" + f.sql + ')' : wrap(f, kCollate) + " COLLATE jet_ci";
}

QString Emitter::dayOf(const QString& sql) const
{
    return server() ? "left(" + sql + ", 10)" : "date(" + sql + ')';
}

QString Emitter::nextDay(const QString& day) const
{
    return server() ? "to_char(CAST(" + day + " AS date) + 1, 'YYYY-MM-DD')" : "date(" + day + ", '+1 day')";
}

QString Emitter::cond(const Frag& f) const
{
    if (!server() || f.truth || f.type == VType::Null)
        return f.sql;
    return wrap(f, kCompare + 1) + " <> 0";
}

Frag Emitter::value(const Frag& f) const
{
    if (!server() || !f.truth)
        return f;
    Frag v = primary("CAST(" + f.sql + " AS integer)", VType::YesNo);
    return v;
}

// The first spelling in character-code order (the same order on both engines), whatever order the
// group's rows come in.
QString Emitter::groupSpelling(const QString& sql) const
{
    return server() ? "min(" + sql + " COLLATE \"C\")" : "min(" + sql + " COLLATE BINARY)";
}

QString Emitter::derivedAlias()
{
    return QStringLiteral("\"jet_q%1\"").arg(++m_derivedAliases);
}

QString Emitter::keyOrder(const ast::Select& s, const Scope& scope, bool ownOrder) const
{
    // The file reads one table in the order of its numbered key (its row id); the server as the
    // rows are stored, which follows the last write. The statement's own read and the first rows
    // of a TOP are given the file's order. Grouped, distinct and aggregated reads, joins, unions
    // and tables keyed by text or not at all keep the server's: the file's order there is a plan
    // detail, or one the server has no counterpart for.
    if (!server() || (!(ownOrder && m_depth == 1) && s.top < 0))
        return {};
    if (s.distinct || !s.groupBy.empty() || s.having || s.from.size() != 1
        || s.from.front()->kind != ast::Source::Kind::Table || scope.sources.size() != 1)
        return {};
    for (const ast::SelectItem& it : s.items)
        if (it.expr && aggregates(*it.expr))
            return {};
    const SourceInfo& src = scope.sources.front();
    const schema::Column* k = src.table ? src.table->key() : nullptr;
    if (!k || !schema::isInteger(k->type))
        return {};
    return sql::identifier(src.name) + '.' + sql::identifier(k->name);
}

}  // namespace zev::jet
