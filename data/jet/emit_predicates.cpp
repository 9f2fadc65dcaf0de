// Predicates over text and lists: LIKE, IN and BETWEEN, and the order text is compared in.

#include "emitter.h"

namespace zev::jet {

using namespace ast;

// Text compared for order, not folded (a side without letters): by the Turkish order unless an
// identity number is involved (digits only, which the plain order sorts the same way).
bool Emitter::turkishOrdered(const Frag& a, const Frag& b, bool textual) const
{
    return textual && !definite(a.type) && !definite(b.type) && !identityColumn(a) && !identityColumn(b);
}

Frag Emitter::like(const Expr& e, const Scope& sc)
{
    Frag a = expr(*e.args[0], sc);
    Frag p = expr(*e.args[1], sc);
    const ExprKind ak = e.args[0]->kind;
    const bool foldedByCall = ak != ExprKind::Text && ak != ExprKind::Integer && ak != ExprKind::Decimal
                              && ak != ExprKind::Null && ak != ExprKind::Bool && ak != ExprKind::Param
                              && a.type != VType::Date && m_foldKeys.find(e.args[0].get()) == m_foldKeys.end();
    if (letterFree(*e.args[1])) {
        if (a.type == VType::Date)
            a = callOf("jet_datetext", a, VType::Text);
    } else if (!server() && foldedByCall) {
        // The file's engine matches the folded text in one call, without a folded copy per row.
        p = folded(*e.args[1], p);
        Frag f;
        f.sql = "jet_flike(" + a.sql + ", " + p.sql + ')' + (e.negated ? "=0" : "");
        f.type = VType::YesNo;
        f.prec = e.negated ? kCompare : kPrimary;
        f.truth = true;
        return f;
    } else {
        a = folded(*e.args[0], a);
        p = folded(*e.args[1], p);
    }
    if (server() && a.type != VType::Text && a.type != VType::Unknown)
        a = primary("CAST(" + a.sql + " AS text)", VType::Text);
    Frag f;
    f.sql = wrap(a, kCompare + 1) + (e.negated ? " NOT LIKE " : " LIKE ") + wrap(p, kCompare + 1);
    // The server's LIKE would take a backslash as an escape; Jet's has none.
    if (server())
        f.sql += QLatin1String(" ESCAPE ''");
    f.type = VType::YesNo;
    f.prec = kCompare;
    f.truth = true;
    return f;
}

Frag Emitter::in(const Expr& e, const Scope& sc)
{
    const Expr& l = *e.args[0];
    Frag a = operand(l, sc);
    QString list;
    QString collate;
    if (e.query) {
        const QueryOut q = query(*e.query, &sc, nullptr, {});
        const VType t = q.columns.empty() ? VType::Unknown : q.columns.front().type;
        if (definite(t) && convertible(l, a, t))
            a = toward(l, t, Purpose::Compare, sc);
        // The values of the sub-query are compared without regard to case (the left side's
        // collation decides).
        const bool identities = identityColumn(a) && !q.columns.empty() && schema::sameName(q.columns.front().name, u"TC_No");
        if (!definite(a.type) && !definite(t) && (a.type == VType::Text || t == VType::Text) && !letterFree(l) && !identities)
            collate = QStringLiteral(" COLLATE jet_ci");
        list = q.sql;
    } else {
        std::vector<Frag> items;
        bool anyText = a.type == VType::Text;
        bool fold = false;
        for (size_t i = 1; i < e.args.size(); ++i) {
            const Expr& x = *e.args[i];
            Frag f = expr(x, sc);
            if (definite(a.type) && convertible(x, f, a.type))
                f = toward(x, a.type, Purpose::Compare, sc);
            anyText = anyText || f.type == VType::Text;
            fold = fold || !letterFree(x);
            items.push_back(f);
        }
        fold = fold && anyText && !definite(a.type);
        if (fold) {
            a = folded(l, a);
            for (size_t i = 1; i < e.args.size(); ++i)
                items[i - 1] = folded(*e.args[i], items[i - 1]);
        }
        QStringList parts;
        for (const Frag& f : items)
            parts << f.sql;
        list = parts.join(QLatin1String(", "));
    }
    Frag f;
    if (server() && !collate.isEmpty()) {
        // The sub-query's values folded, as the file's collation compares them.
        f.sql = caselessSql(a) + (e.negated ? " NOT IN (" : " IN (") + "SELECT jet_fold(\"jet_in\".\"v\") FROM (" + list
                + ") AS \"jet_in\"(\"v\"))";
    } else {
        f.sql = (collate.isEmpty() ? wrap(a, kCompare + 1) : wrap(a, kCollate) + collate) + (e.negated ? " NOT IN (" : " IN (")
                + list + ')';
    }
    f.type = VType::YesNo;
    f.prec = kCompare;
    f.truth = true;
    return f;
}

Frag Emitter::between(const Expr& e, const Scope& sc)
{
    Frag a = operand(*e.args[0], sc);
    Frag lo = operand(*e.args[1], sc);
    Frag hi = operand(*e.args[2], sc);
    QString left;
    if (definite(a.type)) {
        if (convertible(*e.args[1], lo, a.type))
            lo = toward(*e.args[1], a.type, Purpose::Compare, sc);
        if (convertible(*e.args[2], hi, a.type))
            hi = toward(*e.args[2], a.type, Purpose::Compare, sc);
        left = wrap(a, kCompare + 1);
    } else if (((a.type == VType::Text || lo.type == VType::Text || hi.type == VType::Text)
                && !(letterFree(*e.args[1]) && letterFree(*e.args[2])))
               || (turkishOrdered(a, lo, !definite(lo.type) && (a.type == VType::Text || lo.type == VType::Text))
                   && turkishOrdered(a, hi, !definite(hi.type) && (a.type == VType::Text || hi.type == VType::Text)))) {
        // Text between two bounds: ">= lo AND <= hi" in the Turkish alphabet, as stored.
        if (server()) {
            lo.sql = turkishOrder(lo);
            hi.sql = turkishOrder(hi);
            lo.prec = hi.prec = kPrimary;
        }
        left = turkishOrder(a);
    } else {
        left = wrap(a, kCompare + 1);
    }
    Frag f;
    f.sql = left + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + wrap(lo, kCompare + 1) + " AND "
            + wrap(hi, kCompare + 1);
    f.type = VType::YesNo;
    f.prec = kCompare;
    f.truth = true;
    return f;
}

}  // namespace zev::jet
