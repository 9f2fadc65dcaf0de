// Expressions: names, operators, comparisons and the conversions where values meet typed columns.

#include "emitter.h"

#include "db_error.h"
#include "sql_quote.h"
#include "turkish.h"
#include "values.h"

#include <QLocale>
#include <cmath>

namespace zev::jet {

using namespace ast;

namespace {

const char kMismatch[] = "Data type mismatch in criteria expression.";
const char kOverflow[] = "Overflow.";

// Whole numbers stored into a number column of the schema: the range of its widest kind.
constexpr double kWholeMin = -2147483648.0;
constexpr double kWholeMax = 2147483647.0;

// Param markers stand in the SQL until finish() numbers the "?" in their final order.
constexpr char16_t kMarkOpen = 0xE000;
constexpr char16_t kMarkClose = 0xE001;

// The source named `qualifier`, in this query or an enclosing one.
const SourceInfo* findSource(const Scope& sc, const QString& qualifier)
{
    for (const Scope* s = &sc; s; s = s->parent)
        for (const SourceInfo& src : s->sources)
            if (!src.name.isEmpty() && schema::sameName(src.name, qualifier))
                return &src;
    return nullptr;
}

QString numberLiteral(double v, bool integer)
{
    if (integer)
        v = values::roundHalfEven(v);
    if (std::fabs(v) < 1e15 && v == std::floor(v))
        return QString::number(qint64(v));
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

bool isNumber(VType t)
{
    return t == VType::Integer || t == VType::Double;
}

// A number literal, possibly negated: its value.
bool numericLiteral(const Expr& e, double* v)
{
    if (e.kind == ExprKind::Integer || e.kind == ExprKind::Decimal) {
        bool ok = false;
        *v = e.text.toDouble(&ok);
        return ok;
    }
    if (e.kind == ExprKind::Unary && e.op == Op::Neg && numericLiteral(*e.args[0], v)) {
        *v = -*v;
        return true;
    }
    return false;
}

bool isRelational(Op op)
{
    return op == Op::Lt || op == Op::Gt || op == Op::Le || op == Op::Ge;
}

const char* opText(Op op)
{
    switch (op) {
    case Op::Mul: return " * ";
    case Op::Div: return " / ";
    case Op::IntDiv: return " / ";
    case Op::Mod: return " % ";
    case Op::Add: return " + ";
    case Op::Sub: return " - ";
    case Op::Eq: return " = ";
    case Op::Ne: return " <> ";
    case Op::Lt: return " < ";
    case Op::Gt: return " > ";
    case Op::Le: return " <= ";
    case Op::Ge: return " >= ";
    case Op::And: return " AND ";
    case Op::Or: return " OR ";
    default: return " ";
    }
}

// An integer literal, possibly negated: its value.
bool integerLiteral(const Expr& e, qint64* v)
{
    if (e.kind == ExprKind::Integer || e.kind == ExprKind::Bool) {
        bool ok = false;
        *v = e.text.toLongLong(&ok);
        return ok;
    }
    if (e.kind == ExprKind::Unary && e.op == Op::Neg && integerLiteral(*e.args[0], v)) {
        *v = -*v;
        return true;
    }
    return false;
}

}  // namespace

Frag primary(QString sql, VType type)
{
    Frag f;
    f.sql = std::move(sql);
    f.type = type;
    return f;
}

Frag callOf(const char* fn, const Frag& arg, VType type)
{
    return primary(QString::fromLatin1(fn) + '(' + arg.sql + ')', type);
}

// A value whose meaning follows the typed value it meets: text, a parameter, an untyped
// expression, and for yes/no also the numbers Jet writes for True (-1) and False (0).
bool convertible(const Expr& e, const Frag& f, VType target)
{
    qint64 v = 0;
    if (target == VType::YesNo && integerLiteral(e, &v))
        return true;
    // A number meeting a date is a day number.
    if (target == VType::Date && isNumber(f.type))
        return true;
    return !definite(f.type);
}


bool findColumn(const SourceInfo& src, const QString& name, OutputColumn* out)
{
    if (src.table) {
        if (const schema::Column* c = src.table->column(name)) {
            *out = {c->name, typeOf(c->type), {}};
            return true;
        }
        return false;
    }
    for (const OutputColumn& c : src.columns)
        if (schema::sameName(c.name, name)) {
            *out = c;
            return true;
        }
    return false;
}

VType typeOf(schema::ColType t)
{
    using C = schema::ColType;
    switch (t) {
    case C::Auto: case C::Int32: case C::Int16: case C::Byte: return VType::Integer;
    case C::Double: return VType::Double;
    case C::DateTime: return VType::Date;
    case C::YesNo: return VType::YesNo;
    case C::Text: case C::Memo: return VType::Text;
    case C::Binary: return VType::Unknown;
    }
    return VType::Unknown;
}

QString wrap(const Frag& f, int minPrec)
{
    return f.prec < minPrec ? '(' + f.sql + ')' : f.sql;
}

Emitter::Emitter(const QString& jetSql, const Options& options, const QStringList& paramNames)
    : m_jet(jetSql), m_options(options), m_paramNames(paramNames)
{
    m_paramIndex.reserve(paramNames.size());
    for (int i = 0; i < paramNames.size(); ++i)
        m_paramIndex.insert(turkish::fold(paramNames[i]), i);
}

int Emitter::paramIndex(const QString& name) const
{
    return m_paramIndex.value(turkish::fold(name), 0);
}

void Emitter::fail(const QString& message) const
{
    throw DbError(message, m_jet);
}

Frag Emitter::param(const Expr& e, Conversion c, VType type)
{
    m_pending.push_back({paramIndex(e.text), c});
    const QString marker = QString(QChar(kMarkOpen)) + QString::number(m_pending.size() - 1) + QChar(kMarkClose);
    return primary(server() ? serverCast(marker, c) : marker, type);
}

QString Emitter::clockSlot(Conversion c)
{
    m_pending.push_back({-1, c});
    return serverCast(QString(QChar(kMarkOpen)) + QString::number(m_pending.size() - 1) + QChar(kMarkClose), c);
}

bool Emitter::letterFree(const Expr& e) const
{
    switch (e.kind) {
    case ExprKind::Text: return !turkish::hasLetters(e.text);
    case ExprKind::Integer: case ExprKind::Decimal: case ExprKind::Bool: case ExprKind::Null: return true;
    case ExprKind::Param: {
        const int i = paramIndex(e.text);
        return i < 64 && ((m_options.letterFreeParams >> i) & 1u);
    }
    default: return false;
    }
}

// The expression folded for a comparison that ignores case.
Frag Emitter::folded(const Expr& e, const Frag& f)
{
    if (const auto key = m_foldKeys.find(&e); key != m_foldKeys.end())
        return primary(key->second, VType::Text);
    if (e.kind == ExprKind::Text)
        return primary(sql::quote(turkish::fold(e.text)), VType::Text);
    if (e.kind == ExprKind::Integer || e.kind == ExprKind::Decimal || e.kind == ExprKind::Null
        || e.kind == ExprKind::Bool)
        return f;
    if (e.kind == ExprKind::Param)
        return param(e, Conversion::Fold, VType::Text);
    if (f.type == VType::Date)
        return primary("jet_fold(jet_datetext(" + f.sql + "))", VType::Text);
    return callOf("jet_fold", f, VType::Text);
}

Frag Emitter::expr(const Expr& e, const Scope& sc)
{
    switch (e.kind) {
    case ExprKind::Text: return primary(sql::quote(e.text), VType::Text);
    case ExprKind::Integer: return primary(e.text, VType::Integer);
    case ExprKind::Decimal: return primary(e.text, VType::Double);
    case ExprKind::Date:
        return primary(sql::quote(values::toStorage(*values::parseJetLiteral(e.text))), VType::Date);
    case ExprKind::Bool: return primary(e.text, VType::YesNo);
    case ExprKind::Null: return primary(QStringLiteral("NULL"), VType::Null);
    case ExprKind::Column: return column(e, sc);
    case ExprKind::Param: return param(e, Conversion::None);
    case ExprKind::Star: return primary(QStringLiteral("*"), VType::Unknown);
    case ExprKind::Unary: {
        const Frag a = expr(*e.args[0], sc);
        Frag f;
        if (e.op == Op::Not) {
            Frag c = a;
            c.sql = cond(a);
            c.prec = c.sql == a.sql ? a.prec : kCompare;
            f.sql = "NOT " + wrap(c, kNot);
            f.truth = true;
            f.type = VType::YesNo;
            f.prec = kNot;
        } else {
            const QString operand = wrap(a, kUnary);
            f.sql = '-' + (operand.startsWith('-') ? '(' + operand + ')' : operand);
            f.type = a.type == VType::Integer || a.type == VType::YesNo ? VType::Integer
                   : a.type == VType::Double                           ? VType::Double
                                                                       : VType::Unknown;
            f.prec = kUnary;
        }
        return f;
    }
    case ExprKind::Binary: return binary(e, sc);
    case ExprKind::Like: return like(e, sc);
    case ExprKind::In: return in(e, sc);
    case ExprKind::Between: return between(e, sc);
    case ExprKind::IsNull: {
        Frag f;
        f.sql = wrap(value(expr(*e.args[0], sc)), kCompare + 1) + (e.negated ? " IS NOT NULL" : " IS NULL");
        f.type = VType::YesNo;
        f.truth = true;
        f.prec = kCompare;
        return f;
    }
    case ExprKind::Exists: {
        const QueryOut q = query(*e.query, &sc, nullptr, {});
        Frag f = primary("EXISTS (" + q.sql + ')', VType::YesNo);
        f.truth = true;
        return f;
    }
    case ExprKind::Subquery: {
        const QueryOut q = query(*e.query, &sc, nullptr, {});
        return primary('(' + q.sql + ')', q.columns.empty() ? VType::Unknown : q.columns.front().type);
    }
    case ExprKind::Call: return call(e, sc);
    }
    return {};
}

Frag Emitter::column(const Expr& e, const Scope& sc)
{
    Frag f;
    f.column = true;
    OutputColumn c;
    if (!e.qualifier.isEmpty()) {
        const SourceInfo* src = findSource(sc, e.qualifier);
        const QString q = sql::identifier(src ? src->name : e.qualifier);
        if (src && findColumn(*src, e.text, &c)) {
            f.sql = q + '.' + sql::identifier(c.name);
            f.type = c.type;
            f.name = c.name;
        } else {
            f.sql = q + '.' + sql::identifier(e.text);
            f.name = e.text;
        }
        return f;
    }
    bool innermost = true;
    for (const Scope* s = &sc; s; s = s->parent, innermost = false)
        for (const SourceInfo& src : s->sources)
            if (findColumn(src, e.text, &c)) {
                // A name of an enclosing query is qualified, so that it reads as the outer one.
                f.sql = innermost || src.name.isEmpty() ? sql::identifier(c.name) : sql::identifier(src.name) + '.' + sql::identifier(c.name);
                f.type = c.type;
                f.name = c.name;
                return f;
            }
    if (e.bare && e.text.compare(QLatin1String("Now"), Qt::CaseInsensitive) == 0)
        return now();
    if (e.bare && e.text.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)
        return today();
    // Not a known column: written as given, the engine reports it.
    f.sql = sql::identifier(e.text);
    f.name = e.text;
    return f;
}

Frag Emitter::binary(const Expr& e, const Scope& sc)
{
    switch (e.op) {
    case Op::Cat: return concat(e, sc);
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Gt: case Op::Le: case Op::Ge: return comparison(e, sc);
    case Op::And: case Op::Or: {
        const int p = e.op == Op::And ? kAnd : kOr;
        auto side = [&](const Expr& x) {
            Frag v = expr(x, sc);
            const QString c = cond(v);
            if (c != v.sql) {
                v.sql = c;
                v.prec = kCompare;
            }
            return wrap(v, p);
        };
        Frag f;
        f.sql = side(*e.args[0]) + opText(e.op) + side(*e.args[1]);
        f.type = VType::YesNo;
        f.truth = true;
        f.prec = p;
        return f;
    }
    default: return arithmetic(e, sc);
    }
}

Frag Emitter::arithmetic(const Expr& e, const Scope& sc)
{
    Frag a = value(expr(*e.args[0], sc));
    Frag b = value(expr(*e.args[1], sc));
    // The server needs a type for a parameter: in arithmetic it is a number.
    if (server() && e.args[0]->kind == ExprKind::Param && a.type == VType::Unknown)
        a = param(*e.args[0], Conversion::Number, VType::Double);
    if (server() && e.args[1]->kind == ExprKind::Param && b.type == VType::Unknown)
        b = param(*e.args[1], Conversion::Number, VType::Double);
    // Days added to a date: a parameter is a number.
    if (a.type == VType::Date && e.args[1]->kind == ExprKind::Param)
        b = param(*e.args[1], Conversion::Number, VType::Double);
    else if (b.type == VType::Date && e.args[0]->kind == ExprKind::Param)
        a = param(*e.args[0], Conversion::Number, VType::Double);
    // Text holding a number in the regional format takes part as that number.
    if (a.type == VType::Text)
        a = callOf("jet_tonum", a, VType::Double);
    if (b.type == VType::Text)
        b = callOf("jet_tonum", b, VType::Double);
    auto whole = [](VType t) { return t == VType::Integer || t == VType::YesNo; };
    const bool isInt = whole(a.type) && whole(b.type);
    Frag f;
    const bool additive = e.op == Op::Add || e.op == Op::Sub;
    f.prec = additive ? kAdd : kMul;
    if (additive && a.type == VType::Date && b.type != VType::Date) {
        // A date plus or minus days is a date.
        f = primary("jet_todate(jet_oadate(" + a.sql + ")" + opText(e.op) + wrap(b, kAdd + 1) + ')', VType::Date);
        return f;
    }
    if (a.type == VType::Date)
        a = callOf("jet_oadate", a, VType::Double);
    if (b.type == VType::Date)
        b = callOf("jet_oadate", b, VType::Double);
    switch (e.op) {
    case Op::Div:
        // Jet divides in floating point; SQLite would divide integers as integers.
        if (a.type != VType::Double && b.type != VType::Double)
            a = primary(real(a.sql), VType::Double);
        f.type = VType::Double;
        break;
    case Op::IntDiv:
    case Op::Mod:
        // Jet rounds both operands to whole numbers first.
        if (a.type != VType::Integer)
            a = primary(wholeRound(a.sql), VType::Integer);
        if (b.type != VType::Integer)
            b = primary(wholeRound(b.sql), VType::Integer);
        f.type = VType::Integer;
        break;
    default:
        f.type = isInt ? VType::Integer
               : (a.type == VType::Unknown || b.type == VType::Unknown) ? VType::Unknown
                                                                       : VType::Double;
        break;
    }
    f.sql = wrap(a, f.prec) + opText(e.op) + wrap(b, f.prec + 1);
    return f;
}

// a & b & c: one jet_cat call; dates take part as their regional text.
Frag Emitter::concat(const Expr& e, const Scope& sc)
{
    std::vector<const Expr*> operands;
    std::vector<const Expr*> todo{&e};
    while (!todo.empty()) {
        const Expr* x = todo.back();
        todo.pop_back();
        if (x->kind == ExprKind::Binary && x->op == Op::Cat) {
            todo.push_back(x->args[1].get());
            todo.push_back(x->args[0].get());
        } else {
            operands.push_back(x);
        }
    }
    QStringList parts;
    for (const Expr* x : operands)
        parts << catText(expr(*x, sc));
    return primary(cat(parts), VType::Text);
}

Frag Emitter::comparison(const Expr& e, const Scope& sc)
{
    Frag f;
    if (sameDay(e, sc, &f))
        return f;
    const Expr& l = *e.args[0];
    const Expr& r = *e.args[1];
    Frag a = value(operand(l, sc));
    Frag b = value(operand(r, sc));
    // Against a text column the Format() stays the text it writes.
    if (a.type == VType::Date && l.kind == ExprKind::Call && b.column && b.type == VType::Text)
        a = expr(l, sc);
    if (b.type == VType::Date && r.kind == ExprKind::Call && a.column && a.type == VType::Text)
        b = expr(r, sc);
    const bool keyJoin = a.column && b.column;
    // A text column meeting a number is left to the engine's column affinity (keeps its index).
    auto converts = [](const Expr& x, const Frag& v, VType target) {
        return convertible(x, v, target) && !(v.column && v.type == VType::Text && target != VType::Date);
    };
    if (!keyJoin) {
        if (definite(a.type) && converts(r, b, a.type))
            b = toward(r, a.type, Purpose::Compare, sc);
        else if (definite(b.type) && converts(l, a, b.type))
            a = toward(l, b.type, Purpose::Compare, sc);
    }
    const bool textual = !definite(a.type) && !definite(b.type)
                         && (a.type == VType::Text || b.type == VType::Text);
    // Column against column ignores case too, except for identity numbers.
    const bool caseless = textual && !(identityColumn(a) && identityColumn(b)) && !letterFree(l) && !letterFree(r);
    // Ordering comparisons of text follow the Turkish alphabet, the order ORDER BY sorts in, on the
    // texts as stored (only identity numbers against digits keep the plain order, the same for
    // them); "=" and "<>" ignore case.
    const bool ordered = isRelational(e.op) && (caseless || turkishOrdered(a, b, textual));
    const bool fold = caseless && !ordered;
    if (fold) {
        a = folded(l, a);
        b = folded(r, b);
    }
    // A whole-number column equal to a number parameter: the server would compare the column as a
    // double, which no index serves; it meets the number as a whole number instead, and a fraction
    // (or a number past the range) as NULL, which matches nothing, as the double did not either.
    if (server() && e.op == Op::Eq && !keyJoin) {
        auto wholeKey = [](const Frag& number) {
            const QString& n = number.sql;
            return primary("CASE WHEN " + n + " = trunc(" + n + ") AND abs(" + n + ") < 9.2e18 THEN CAST(" + n
                               + " AS bigint) END",
                           VType::Integer);
        };
        auto numberParam = [](const Expr& x, const Frag& f) {
            return x.kind == ExprKind::Param && f.sql.endsWith(QLatin1String(" AS double precision)"));
        };
        if (a.column && a.type == VType::Integer && numberParam(r, b))
            b = wholeKey(b);
        else if (b.column && b.type == VType::Integer && numberParam(l, a))
            a = wholeKey(a);
    }
    // The server compares a text column with a number as text, as the file's column affinity does.
    if (server() && !fold) {
        auto number = [](const Frag& x) { return x.type == VType::Integer || x.type == VType::Double; };
        if (a.column && a.type == VType::Text && number(b))
            b = primary("CAST(" + b.sql + " AS text)", VType::Text);
        else if (b.column && b.type == VType::Text && number(a))
            a = primary("CAST(" + a.sql + " AS text)", VType::Text);
    }
    if (ordered)
        f.sql = server() ? turkishOrder(a) + opText(e.op) + turkishOrder(b)
                         : turkishOrder(a) + opText(e.op) + wrap(b, kCompare + 1);
    else
        f.sql = wrap(a, kCompare + 1) + opText(e.op) + wrap(b, kCompare + 1);
    f.type = VType::YesNo;
    f.prec = kCompare;
    f.truth = true;
    return f;
}

Frag Emitter::operand(const Expr& e, const Scope& sc)
{
    bool handled = false;
    Frag f = dateOfFormat(e, sc, &handled);
    return handled ? f : expr(e, sc);
}

bool Emitter::dateArithmetic(const Expr& e, const Scope& sc, Frag* out)
{
    if (e.kind != ExprKind::Binary || (e.op != Op::Add && e.op != Op::Sub))
        return false;
    auto stands = [](const Expr& x) { return x.kind == ExprKind::Param || x.kind == ExprKind::Text; };
    const Expr* date = nullptr;
    const Expr* days = nullptr;
    if (stands(*e.args[0])) {
        date = e.args[0].get();
        days = e.args[1].get();
    } else if (e.op == Op::Add && stands(*e.args[1])) {
        date = e.args[1].get();
        days = e.args[0].get();
    } else {
        return false;
    }
    if (expr(*days, sc).type == VType::Date)  // a date on the other side: the usual arithmetic
        return false;
    const Frag n = toward(*days, VType::Double, Purpose::Compare, sc);
    const Frag d = toward(*date, VType::Date, Purpose::Compare, sc);
    *out = primary("jet_todate(jet_oadate(" + d.sql + ")" + opText(e.op) + wrap(n, kAdd + 1) + ')', VType::Date);
    return true;
}

Frag Emitter::toward(const Expr& e, VType target, Purpose purpose, const Scope& sc)
{
    if (e.kind == ExprKind::Null)
        return primary(QStringLiteral("NULL"), VType::Null);
    switch (target) {
    case VType::Date: {
        if (e.kind == ExprKind::Text) {
            if (e.text.trimmed().isEmpty())
                return primary(QStringLiteral("NULL"), VType::Null);
            const auto dt = values::parseDate(e.text);
            if (!dt)
                fail(QString::fromLatin1(kMismatch));
            if (!values::inJetRange(*dt))
                fail(QString::fromLatin1(kOverflow));
            return primary(sql::quote(values::toStorage(*dt)), VType::Date);
        }
        if (e.kind == ExprKind::Param)
            return param(e, Conversion::Date, VType::Date);
        double days = 0;
        if (numericLiteral(e, &days)) {
            const auto dt = values::fromDayNumber(days);
            if (!dt)
                fail(QString::fromLatin1(kOverflow));
            return primary(sql::quote(values::toStorage(*dt)), VType::Date);
        }
        bool handled = false;
        Frag f = dateOfFormat(e, sc, &handled);
        if (handled)
            return f;
        if (dateArithmetic(e, sc, &f))
            return f;
        f = expr(e, sc);
        if (f.type == VType::Text || f.type == VType::Integer || f.type == VType::Double)
            return callOf("jet_todate", f, VType::Date);
        return f;
    }
    case VType::Integer:
    case VType::Double: {
        const bool integer = target == VType::Integer && purpose == Purpose::Store;
        if (e.kind == ExprKind::Text) {
            if (e.text.trimmed().isEmpty())
                return primary(QStringLiteral("NULL"), VType::Null);
            const auto v = values::parseNumber(e.text);
            if (!v)
                fail(QString::fromLatin1(kMismatch));
            if (integer && !(values::roundHalfEven(*v) >= kWholeMin && values::roundHalfEven(*v) <= kWholeMax))
                fail(QString::fromLatin1(kOverflow));
            return primary(numberLiteral(*v, integer), integer || *v == std::floor(*v) ? VType::Integer : VType::Double);
        }
        double v = 0;
        if (integer && numericLiteral(e, &v)) {
            if (!(values::roundHalfEven(v) >= kWholeMin && values::roundHalfEven(v) <= kWholeMax))
                fail(QString::fromLatin1(kOverflow));
            return primary(numberLiteral(v, true), VType::Integer);
        }
        // A parameter compared with a whole-number column is a number as given: a fraction
        // matches nothing, as its text would not.
        if (e.kind == ExprKind::Param)
            return param(e, integer ? Conversion::Integer : Conversion::Number, target);
        Frag f = expr(e, sc);
        if (f.type == VType::Text)
            f = callOf("jet_tonum", f, VType::Double);
        else if (f.type == VType::Date)
            f = callOf("jet_oadate", f, VType::Double);
        if (integer && f.type == VType::Double)
            f = primary(wholeRound(f.sql), VType::Integer);
        return value(f);
    }
    case VType::YesNo: {
        qint64 v = 0;
        if (integerLiteral(e, &v))
            return primary(v ? QStringLiteral("1") : QStringLiteral("0"), VType::YesNo);
        if (e.kind == ExprKind::Text) {
            const QString t = e.text.trimmed().toLower();
            if (t == "true" || t == "yes" || t == "on" || t == "-1" || t == "1")
                return primary(QStringLiteral("1"), VType::YesNo);
            if (t == "false" || t == "no" || t == "off" || t == "0")
                return primary(QStringLiteral("0"), VType::YesNo);
            if (t.isEmpty())
                return primary(QStringLiteral("NULL"), VType::Null);
            fail(QString::fromLatin1(kMismatch));
        }
        if (e.kind == ExprKind::Param)
            return param(e, Conversion::YesNo, VType::YesNo);
        return value(expr(e, sc));
    }
    case VType::Text: {
        Frag f = value(expr(e, sc));
        // Stored as text: dates and fractions in the regional form, as Jet writes them.
        if (purpose == Purpose::Store && f.type == VType::Date)
            return callOf("jet_datetext", f, VType::Text);
        if (purpose == Purpose::Store && f.type == VType::Double)
            return primary(cat({catText(f)}), VType::Text);
        // The server stores only text in a text column.
        if (server() && purpose == Purpose::Store && (f.type == VType::Integer || f.type == VType::YesNo))
            return primary(catText(f), VType::Text);
        return f;
    }
    default:
        // Stored into a column of bytes: the server takes the type from the column.
        if (server() && purpose == Purpose::Store && e.kind == ExprKind::Param) {
            m_pending.push_back({paramIndex(e.text), Conversion::None});
            return primary(QString(QChar(kMarkOpen)) + QString::number(m_pending.size() - 1) + QChar(kMarkClose), VType::Unknown);
        }
        return value(expr(e, sc));
    }
}

QString Emitter::finish(const QString& sql, Translation& tr) const
{
    QString out;
    out.reserve(sql.size());
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
        } else if (c == kMarkOpen) {
            const qsizetype close = sql.indexOf(QChar(kMarkClose), i);
            tr.paramSlots.push_back(m_pending[size_t(sql.mid(i + 1, close - i - 1).toInt())]);
            out += u'?';
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace zev::jet
