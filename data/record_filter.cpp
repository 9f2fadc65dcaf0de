#include "record_filter.h"

#include "db_error.h"
#include "jet/tokenizer.h"
#include "turkish.h"
#include "values.h"

#include <QDateTime>
#include <QLocale>

namespace zev {

namespace {

using jet::Tok;
using jet::Token;

const char kWrongArguments[] =
    "Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.";

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

bool likeMatch(QStringView text, QStringView pattern)
{
    // % or * any run, _ or ? one character; both sides come folded.
    if (pattern.isEmpty())
        return text.isEmpty();
    const QChar p = pattern[0];
    if (p == '%' || p == '*') {
        for (qsizetype k = 0; k <= text.size(); ++k)
            if (likeMatch(text.mid(k), pattern.mid(1)))
                return true;
        return false;
    }
    if (text.isEmpty())
        return false;
    if (p == '_' || p == '?' || p == text[0])
        return likeMatch(text.mid(1), pattern.mid(1));
    return false;
}

int compareValues(const QVariant& a, const QVariant& b, schema::ColType type)
{
    if (type == schema::ColType::DateTime || b.typeId() == QMetaType::QDateTime) {
        const QDateTime da = isText(a) ? values::parseDate(a.toString()).value_or(QDateTime()) : a.toDateTime();
        const QDateTime db = isText(b) ? values::parseDate(b.toString()).value_or(QDateTime()) : b.toDateTime();
        return da < db ? -1 : da > db ? 1 : 0;
    }
    if (isText(a) || isText(b))
        return turkish::compare(turkish::fold(a.toString()), turkish::fold(b.toString()));
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace

bool RecordFilter::holds(const Term& t, const QVariant& v, schema::ColType type)
{
    if (t.value.isNull() || v.isNull()) {
        if (t.op == Op::Eq)
            return v.isNull() && t.value.isNull();
        return t.op == Op::Ne && v.isNull() != t.value.isNull();
    }
    if (t.op == Op::Like)
        return likeMatch(turkish::fold(v.toString()), turkish::fold(t.value.toString()));
    const int c = compareValues(v, t.value, type);
    switch (t.op) {
    case Op::Eq: return c == 0;
    case Op::Ne: return c != 0;
    case Op::Lt: return c < 0;
    case Op::Gt: return c > 0;
    case Op::Le: return c <= 0;
    case Op::Ge: return c >= 0;
    case Op::Like: break;
    }
    return false;
}

RecordFilter RecordFilter::parse(const QString& text, const ColumnOf& columnOf, const QString& owner)
{
    const auto wrong = [] { return FieldError(QString::fromLatin1(kWrongArguments)); };
    std::vector<Token> toks;
    try {
        toks = jet::tokenize(text);
    } catch (const DbError&) {
        throw wrong();
    }
    size_t i = 0;
    const auto at = [&](size_t k) -> const Token& { return toks[std::min(k, toks.size() - 1)]; };

    RecordFilter out;
    std::vector<Term> group;
    while (at(i).kind != Tok::End) {
        // A field name: [name], or a name written with dots and slashes ("MG/ML_ALT") in one piece.
        QString name;
        if (at(i).kind == Tok::QuotedIdent) {
            name = at(i++).text;
        } else {
            if (at(i).kind != Tok::Ident)
                throw wrong();
            name = at(i).text;
            int end = at(i).pos + at(i).len;
            ++i;
            while ((at(i).kind == Tok::Ident || at(i).kind == Tok::Integer || at(i).kind == Tok::Dot || at(i).kind == Tok::Slash)
                   && at(i).pos == end) {
                name += at(i).text;
                end = at(i).pos + at(i).len;
                ++i;
            }
        }
        Term t;
        t.column = columnOf(name);
        if (t.column < 0)
            throw FieldError(QStringLiteral("%1: Field '%2' not found").arg(owner, name));

        switch (at(i).kind) {
        case Tok::Eq: t.op = Op::Eq; break;
        case Tok::Ne: t.op = Op::Ne; break;
        case Tok::Lt: t.op = Op::Lt; break;
        case Tok::Gt: t.op = Op::Gt; break;
        case Tok::Le: t.op = Op::Le; break;
        case Tok::Ge: t.op = Op::Ge; break;
        default:
            if (!jet::isWord(at(i), "LIKE"))
                throw wrong();
            t.op = Op::Like;
        }
        ++i;

        bool negative = false;
        if (at(i).kind == Tok::Minus || at(i).kind == Tok::Plus) {
            negative = at(i).kind == Tok::Minus;
            ++i;
            if (at(i).kind != Tok::Integer && at(i).kind != Tok::Decimal)
                throw wrong();
        }
        const Token& v = at(i++);
        switch (v.kind) {
        case Tok::String:
            t.value = v.text;
            break;
        case Tok::Integer:
        case Tok::Decimal: {
            bool ok = false;
            const double n = QLocale::c().toDouble(v.text, &ok);
            if (!ok)
                throw wrong();
            t.value = negative ? -n : n;
            break;
        }
        case Tok::Date: {
            const auto dt = values::parseJetLiteral(v.text);
            if (!dt)
                throw wrong();
            t.value = *dt;
            break;
        }
        default:
            // NULL is the only bare word a value may be: any other is an error, never 0.
            if (!jet::isWord(v, "NULL"))
                throw wrong();
            t.value = QVariant();
        }
        if (t.op == Op::Like && !isText(t.value))
            throw wrong();
        group.push_back(std::move(t));

        if (jet::isWord(at(i), "OR")) {
            out.m_groups.push_back(std::move(group));
            group.clear();
            ++i;
        } else if (jet::isWord(at(i), "AND")) {
            ++i;
        } else if (at(i).kind != Tok::End) {
            throw wrong();
        } else {
            break;
        }
        if (at(i).kind == Tok::End)
            throw wrong();  // a conjunction with nothing after it
    }
    if (!group.empty())
        out.m_groups.push_back(std::move(group));
    return out;
}

}  // namespace zev
