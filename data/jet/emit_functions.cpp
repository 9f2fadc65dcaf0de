// Jet's built-in functions, written with SQLite's own functions and the jet_* ones.

#include "emitter.h"

#include "db_error.h"

namespace zev::jet {

using namespace ast;

namespace {

// The value as the text Jet's string functions see: dates and fractions in the regional form.
// The server's text functions take text only.
QString asText(const Frag& f, bool server)
{
    if (f.type == VType::Date)
        return "jet_datetext(" + f.sql + ')';
    if (f.type == VType::Double)
        return server ? "concat(jet_text(" + f.sql + "))" : "jet_cat(" + f.sql + ')';
    if (server && f.type != VType::Text)
        return "jet_text(" + f.sql + ')';
    return f.sql;
}

// The value as a stored date.
QString asDate(const Frag& f)
{
    if (f.type == VType::Date || f.type == VType::Null)
        return f.sql;
    return "jet_todate(" + f.sql + ')';
}

// A Format() pattern that writes the day, month and full year in the regional order
// ("DD.MM.YYYY", "d/m/yyyy", "Short Date"): text that reads back as the same date.
bool dayMonthYearPattern(const QString& pattern)
{
    const QString p = pattern.trimmed().toUpper();
    if (p == QLatin1String("SHORT DATE"))
        return true;
    qsizetype i = 0;
    auto run = [&](QChar c, int lo, int hi) {
        int n = 0;
        while (i < p.size() && p[i] == c) {
            ++i;
            ++n;
        }
        return n >= lo && n <= hi;
    };
    auto separator = [&]() {
        if (i < p.size() && (p[i] == u'.' || p[i] == u'/' || p[i] == u'-')) {
            ++i;
            return true;
        }
        return false;
    };
    return run(u'D', 1, 2) && separator() && run(u'M', 1, 2) && separator() && run(u'Y', 4, 4) && i == p.size();
}

bool named(const Expr& e, const char* name)
{
    return e.text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Format(x, 'DD.MM.YYYY') where it meets a date: the date part of x, in stored form.
Frag Emitter::dateOfFormat(const Expr& e, const Scope& sc, bool* handled)
{
    *handled = false;
    if (e.kind != ExprKind::Call || !named(e, "Format") || e.args.size() != 2
        || e.args[1]->kind != ExprKind::Text || !dayMonthYearPattern(e.args[1]->text))
        return {};
    const Frag x = expr(*e.args[0], sc);
    if (x.now) {
        *handled = true;
        return today();
    }
    if (x.type == VType::Date) {
        *handled = true;
        return primary(dayOf(x.sql), VType::Date);
    }
    return {};
}

// Format(x, 'DD.MM.YYYY') = Format(y, 'DD.MM.YYYY') for dates x and y: the same day. Written as a
// range where one side is a column, so that an index on it serves.
bool Emitter::sameDay(const Expr& e, const Scope& sc, Frag* out)
{
    const Expr& l = *e.args[0];
    const Expr& r = *e.args[1];
    auto pattern = [](const Expr& x) {
        return x.kind == ExprKind::Call && named(x, "Format") && x.args.size() == 2 && x.args[1]->kind == ExprKind::Text
                       && dayMonthYearPattern(x.args[1]->text)
                   ? x.args[1]->text.trimmed().toUpper()
                   : QString();
    };
    const QString p = pattern(l);
    if ((e.op != Op::Eq && e.op != Op::Ne) || p.isEmpty() || p != pattern(r))
        return false;
    const Frag a = expr(*l.args[0], sc);
    const Frag b = expr(*r.args[0], sc);
    if (a.type != VType::Date || b.type != VType::Date)
        return false;
    auto day = [&](const Frag& f) { return f.now ? today().sql : dayOf(f.sql); };
    if (e.op == Op::Eq && a.column != b.column) {
        const Frag& col = a.column ? a : b;
        const QString d = day(a.column ? b : a);
        *out = primary('(' + col.sql + " >= " + d + " AND " + col.sql + " < " + nextDay(d) + ')', VType::YesNo);
    } else {
        out->sql = day(a) + (e.op == Op::Eq ? " = " : " <> ") + day(b);
        out->type = VType::YesNo;
        out->prec = kCompare;
    }
    out->truth = true;
    return true;
}

Frag Emitter::call(const Expr& e, const Scope& sc)
{
    const QString name = e.text.toUpper();
    const int n = int(e.args.size());
    auto arity = [&](int lo, int hi) {
        if (n < lo || n > hi)
            fail(QStringLiteral("Wrong number of arguments used with function in query expression '%1'.")
                     .arg(source(e)));
    };
    for (const ExprPtr& a : e.args)
        if (a->kind == ExprKind::Star && name != QLatin1String("COUNT"))
            fail(QStringLiteral("Syntax error in query expression '%1'.").arg(source(e)));
    auto arg = [&](int i) { return value(expr(*e.args[size_t(i)], sc)); };
    auto asText = [this](const Frag& f) { return ::zev::jet::asText(f, server()); };
    auto fn = [&](const char* sqlName, VType type, int count) {
        QStringList parts;
        for (int i = 0; i < count; ++i)
            parts << arg(i).sql;
        return primary(QString::fromLatin1(sqlName) + '(' + parts.join(QLatin1String(", ")) + ')', type);
    };

    // Aggregates
    if (name == QLatin1String("COUNT")) {
        arity(1, 1);
        return primary("COUNT(" + arg(0).sql + ')', VType::Integer);
    }
    if (name == QLatin1String("MAX") || name == QLatin1String("MIN")) {
        arity(1, 1);
        const Frag a = arg(0);
        // Text by the Turkish alphabet, as ORDER BY sorts it.
        if (server() && a.type == VType::Text)
            // The first text in Turkish order (the last for MAX), nulls left out.
            return primary("(array_agg(" + a.sql + " ORDER BY jet_trkey(" + a.sql + ')'
                               + (name == QLatin1String("MAX") ? " DESC" : "") + ") FILTER (WHERE " + a.sql
                               + " IS NOT NULL))[1]",
                           a.type);
        const QString operand = a.type == VType::Text ? turkishOrder(a) : a.sql;
        return primary(name + '(' + operand + ')', a.type);
    }
    if (name == QLatin1String("SUM")) {
        arity(1, 1);
        const Frag a = arg(0);
        return primary("SUM(" + a.sql + ')', a.type == VType::Integer ? VType::Integer : VType::Double);
    }
    if (name == QLatin1String("AVG")) {
        arity(1, 1);
        if (server())
            return primary("AVG(" + real(arg(0).sql) + ')', VType::Double);
        return fn("AVG", VType::Double, 1);
    }

    // Dates and times
    if (name == QLatin1String("NOW")) {
        arity(0, 0);
        return now();
    }
    if (name == QLatin1String("DATE")) {
        arity(0, 0);
        return today();
    }
    if (name == QLatin1String("FORMAT")) {
        arity(1, 2);
        const Frag x = arg(0);
        if (n == 1)
            return primary(x.type == VType::Date ? "jet_datetext(" + x.sql + ')' : cat({catText(x)}), VType::Text);
        return primary("jet_format(" + x.sql + ", " + arg(1).sql + ')', VType::Text);
    }
    struct Part { const char* jet; const char* strftime; };
    static const Part parts[] = {{"YEAR", "%Y"}, {"MONTH", "%m"}, {"DAY", "%d"},
                                 {"HOUR", "%H"}, {"MINUTE", "%M"}, {"SECOND", "%S"}};
    for (const Part& p : parts)
        if (name == QLatin1String(p.jet)) {
            arity(1, 1);
            if (server())
                return primary(QStringLiteral("CAST(extract(%1 FROM CAST(%2 AS timestamp)) AS integer)")
                                   .arg(QString::fromLatin1(p.jet).toLower(), asDate(arg(0))),
                               VType::Integer);
            return primary(QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)")
                               .arg(QLatin1String(p.strftime), asDate(arg(0))),
                           VType::Integer);
        }
    if (name == QLatin1String("CDATE") || name == QLatin1String("DATEVALUE")) {
        arity(1, 1);
        const QString d = asDate(arg(0));
        return primary(name == QLatin1String("DATEVALUE") ? dayOf(d) : d, VType::Date);
    }

    // Conditions and nulls
    if (name == QLatin1String("IIF")) {
        arity(3, 3);
        const Frag a = arg(1), b = arg(2);
        Frag c = expr(*e.args[0], sc);
        c.sql = cond(c);
        VType t = a.type == VType::Null || a.type == VType::Unknown ? b.type : a.type;
        if (b.type != t && b.type != VType::Null) {
            const bool numbers = (t == VType::Integer || t == VType::Double) && (b.type == VType::Integer || b.type == VType::Double);
            t = numbers ? VType::Double : VType::Unknown;  // of two kinds: each row as it comes
        }
        QString as = a.sql, bs = b.sql;
        // The server's CASE needs one type: text where one side is text.
        if (server() && t == VType::Unknown && (a.type == VType::Text || b.type == VType::Text)) {
            as = a.type == VType::Text ? as : catText(a);
            bs = b.type == VType::Text ? bs : catText(b);
        }
        return primary("CASE WHEN " + c.sql + " THEN " + as + " ELSE " + bs + " END", t);
    }
    if (name == QLatin1String("NZ")) {
        arity(1, 2);
        const Frag a = arg(0);
        const bool numeric = a.type == VType::Integer || a.type == VType::Double || a.type == VType::YesNo;
        const QString fallback = n == 2 ? arg(1).sql : numeric ? QStringLiteral("0") : QStringLiteral("''");
        return primary("COALESCE(" + a.sql + ", " + fallback + ')', a.type);
    }
    if (name == QLatin1String("ISNULL")) {
        arity(1, 1);
        Frag f = primary('(' + wrap(arg(0), kCompare + 1) + " IS NULL)", VType::YesNo);
        f.truth = true;
        return f;
    }

    // Numbers
    if (name == QLatin1String("ROUND")) {
        arity(1, 2);
        Frag x = arg(0);
        if (x.type == VType::Date)
            x.sql = "jet_oadate(" + x.sql + ')';
        const bool whole = n == 1 || (e.args[1]->kind == ExprKind::Integer && e.args[1]->text.toInt() == 0);
        if (server() && whole)
            return primary(wholeRound(x.sql), VType::Integer);
        return primary("jet_round(" + x.sql + ", " + (n == 2 ? arg(1).sql : QStringLiteral("0")) + ')',
                       whole ? VType::Integer : VType::Double);
    }
    if (name == QLatin1String("CINT") || name == QLatin1String("CLNG") || name == QLatin1String("CBYTE")) {
        arity(1, 1);
        Frag x = arg(0);
        if (x.type == VType::Date)
            x.sql = "jet_oadate(" + x.sql + ')';
        // Halves to even; beyond the type's range an overflow.
        const char* range = name == QLatin1String("CINT")   ? "-32768, 32767"
                          : name == QLatin1String("CBYTE") ? "0, 255"
                                                           : "-2147483648, 2147483647";
        return primary("jet_whole(" + x.sql + ", " + QLatin1String(range) + ')', VType::Integer);
    }
    if (name == QLatin1String("CDBL") || name == QLatin1String("CSNG")) {
        arity(1, 1);
        const Frag x = arg(0);
        if (x.type == VType::Date)
            return primary("jet_oadate(" + x.sql + ')', VType::Double);
        if (x.type == VType::Text || x.type == VType::Unknown)
            return primary("jet_tonum(" + x.sql + ')', VType::Double);
        return primary(real(x.sql), VType::Double);
    }
    if (name == QLatin1String("VAL")) {
        arity(1, 1);
        // The server would refuse a text that does not start with a number.
        if (server())
            fail(QStringLiteral("Val() is not available on the database server."));
        return primary("CAST(" + arg(0).sql + " AS REAL)", VType::Double);
    }
    if (name == QLatin1String("ABS")) {
        arity(1, 1);
        const Frag x = arg(0);
        return primary("abs(" + x.sql + ')', x.type == VType::Integer ? VType::Integer : VType::Double);
    }
    if (name == QLatin1String("FIX") || name == QLatin1String("INT")) {
        arity(1, 1);
        const Frag x = arg(0);
        const QString t = truncated(x.sql);
        if (name == QLatin1String("FIX") || x.type == VType::Integer)
            return primary(t, VType::Integer);
        // Int() rounds down, also below zero.
        return primary("(CASE WHEN " + wrap(x, kCompare + 1) + " < " + t + " THEN " + t + " - 1 ELSE " + t + " END)",
                       VType::Integer);
    }

    // Text
    if (name == QLatin1String("CSTR")) {
        arity(1, 1);
        const Frag x = arg(0);
        return primary(x.type == VType::Date ? "jet_datetext(" + x.sql + ')' : cat({catText(x)}), VType::Text);
    }
    if (name == QLatin1String("LEN")) {
        arity(1, 1);
        return primary("length(" + asText(arg(0)) + ')', VType::Integer);
    }
    if (name == QLatin1String("LEFT")) {
        arity(2, 2);
        return primary("substr(" + asText(arg(0)) + ", 1, " + arg(1).sql + ')', VType::Text);
    }
    if (name == QLatin1String("RIGHT")) {
        arity(2, 2);
        const QString x = asText(arg(0));
        const Frag len = arg(1);
        return primary("substr(" + x + (server() ? ", greatest(length(" : ", max(length(") + x + ") - " + wrap(len, kAdd + 1)
                           + " + 1, 1))",
                       VType::Text);
    }
    if (name == QLatin1String("MID")) {
        arity(2, 3);
        return primary("substr(" + asText(arg(0)) + ", " + arg(1).sql + (n == 3 ? ", " + arg(2).sql : QString()) + ')',
                       VType::Text);
    }
    if (name == QLatin1String("UCASE") || name == QLatin1String("LCASE")) {
        arity(1, 1);
        return primary((name == QLatin1String("UCASE") ? "jet_ucase(" : "jet_lcase(") + asText(arg(0)) + ')', VType::Text);
    }
    if (name == QLatin1String("TRIM") || name == QLatin1String("LTRIM") || name == QLatin1String("RTRIM")) {
        arity(1, 1);
        return primary(name.toLower() + '(' + asText(arg(0)) + ')', VType::Text);
    }
    if (name == QLatin1String("INSTR")) {
        arity(2, 2);
        // Jet finds text without regard to case.
        return primary((server() ? "strpos(jet_fold(" : "instr(jet_fold(") + asText(arg(0)) + "), jet_fold(" + asText(arg(1))
                           + "))",
                       VType::Integer);
    }
    if (name == QLatin1String("REPLACE")) {
        arity(3, 3);
        return fn("replace", VType::Text, 3);
    }

    fail(QStringLiteral("Undefined function '%1' in expression.").arg(e.text));
}

}  // namespace zev::jet
