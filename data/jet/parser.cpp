#include "parser.h"

#include "db_error.h"
#include "schema.h"
#include "tokenizer.h"
#include "turkish.h"
#include "values.h"

#include <QSet>
#include <algorithm>

namespace zev::jet {

namespace {

using namespace ast;

// Words that end an expression or a name and so cannot be a name or an alias.
const char* const kReserved[] = {
    "SELECT", "DISTINCT", "TOP", "FROM", "WHERE", "GROUP", "BY", "HAVING", "ORDER", "ASC", "DESC",
    "UNION", "ALL", "INSERT", "INTO", "VALUES", "UPDATE", "SET", "DELETE", "AS", "ON", "INNER",
    "LEFT", "RIGHT", "OUTER", "JOIN", "AND", "OR", "NOT", "LIKE", "IN", "BETWEEN", "IS", "NULL",
    "EXISTS", "TRUE", "FALSE", "MOD"};

// Words at which the text quoted in an expression message stops.
const char* const kClauseWords[] = {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "AS",
                                    "INNER", "LEFT", "RIGHT", "JOIN", "ASC", "DESC", "SET"};

// How deep statements may nest (parentheses, NOTs, signs, sub-queries) and how deep an expression
// may grow (a chain of n operators is n deep). Beyond these the statement is refused before the
// reading or the writing of it could exhaust the stack; the engine itself takes at most 1000.
constexpr int kMaxNesting = 200;
constexpr int kMaxDepth = 250;

const char kSelectMessage[] =
    "The SELECT statement includes a reserved word or an argument name that is misspelled or "
    "missing, or the punctuation is incorrect.";

bool isReserved(const Token& t)
{
    if (t.kind != Tok::Ident)
        return false;
    return std::any_of(std::begin(kReserved), std::end(kReserved), [&](const char* w) { return isWord(t, w); });
}

bool startsOperand(const Token& t)
{
    switch (t.kind) {
    case Tok::Ident: return !isReserved(t) || isWord(t, "NULL") || isWord(t, "TRUE") || isWord(t, "FALSE");
    case Tok::QuotedIdent:
    case Tok::String:
    case Tok::Integer:
    case Tok::Decimal:
    case Tok::Date:
    case Tok::Param:
    case Tok::LParen: return true;
    default: return false;
    }
}

class Parser {
public:
    explicit Parser(const QString& sql) : m_sql(sql), m_toks(tokenize(sql)) {}

    Statement statement()
    {
        Statement st;
        if (word("SELECT"))
            st.select = query();
        else if (word("INSERT"))
            st.insert = insert();
        else if (word("UPDATE"))
            st.update = update();
        else if (word("DELETE"))
            st.remove = remove();
        else
            fail("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'.");
        accept(Tok::Semicolon);
        if (peek().kind != Tok::End)
            fail("Characters found after end of SQL statement.");
        st.paramNames = m_params;
        return st;
    }

private:
    // ---- token access
    const Token& peek(size_t k = 0) const { return m_toks[std::min(m_i + k, m_toks.size() - 1)]; }
    const Token& take() { return m_toks[std::min(m_i++, m_toks.size() - 1)]; }
    bool word(const char* w, size_t k = 0) const { return isWord(peek(k), w); }
    bool acceptWord(const char* w)
    {
        if (!word(w))
            return false;
        ++m_i;
        return true;
    }
    bool accept(Tok k)
    {
        if (peek().kind != k)
            return false;
        ++m_i;
        return true;
    }
    bool isName(const Token& t) const
    {
        return t.kind == Tok::QuotedIdent || (t.kind == Tok::Ident && !isReserved(t));
    }

    // ---- errors
    [[noreturn]] void fail(const QString& message) const { throw DbError(message, m_sql); }
    [[noreturn]] void fail(const char* message) const { fail(QString::fromUtf8(message)); }
    [[noreturn]] void tooDeep() const
    {
        QString text = expressionText();
        if (text.size() > 80)
            text = text.left(80) + QStringLiteral("...");
        fail(QStringLiteral("Syntax error (expression nested too deeply) in query expression '%1'.").arg(text));
    }

    // One level of the reader's own nesting, for as long as it lives.
    struct Nest {
        Parser& p;
        explicit Nest(Parser& parser) : p(parser)
        {
            if (++p.m_nest > kMaxNesting)
                p.tooDeep();
        }
        ~Nest() { --p.m_nest; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;
    };

    // The depth of a node from its operands, refused beyond the limit.
    void settle(Expr& e)
    {
        int d = e.query ? m_queryDepth : 0;
        for (const ExprPtr& a : e.args)
            d = std::max(d, a->depth);
        e.depth = d + 1;
        if (e.depth > kMaxDepth)
            tooDeep();
    }

    // The expression being read, from its start to the end of its clause.
    QString expressionText() const
    {
        size_t i = m_exprStart;
        int depth = 0;
        for (; i < m_toks.size(); ++i) {
            const Token& t = m_toks[i];
            if (t.kind == Tok::End || t.kind == Tok::Semicolon)
                break;
            if (t.kind == Tok::LParen) {
                ++depth;
            } else if (t.kind == Tok::RParen) {
                if (depth == 0)
                    break;
                --depth;
            } else if (depth == 0 && i > m_exprStart) {
                if (t.kind == Tok::Comma)
                    break;
                const bool call = i + 1 < m_toks.size() && m_toks[i + 1].kind == Tok::LParen;
                if (!call && std::any_of(std::begin(kClauseWords), std::end(kClauseWords),
                                         [&](const char* w) { return isWord(t, w); }))
                    break;
            }
        }
        const int from = m_toks[std::min(m_exprStart, m_toks.size() - 1)].pos;
        const int to = m_toks[std::min(i, m_toks.size() - 1)].pos;
        return m_sql.mid(from, to - from).trimmed();
    }
    [[noreturn]] void exprError(bool missingOperator) const
    {
        fail((missingOperator ? QStringLiteral("Syntax error (missing operator) in query expression '%1'.")
                              : QStringLiteral("Syntax error in query expression '%1'."))
                 .arg(expressionText()));
    }

    // An expression that stands on its own in a clause (an item, a condition, a value).
    ExprPtr clauseExpr()
    {
        const size_t saved = m_exprStart;
        m_exprStart = m_i;
        ExprPtr e = orExpr();
        if (startsOperand(peek()))
            exprError(true);
        m_exprStart = saved;
        m_deepest = std::max(m_deepest, e->depth);
        return e;
    }

    ExprPtr make(ExprKind k, const Token& at)
    {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        e->pos = at.pos;
        e->len = at.len;
        return e;
    }
    void extendTo(Expr& e, const Token& last) { e.len = last.pos + last.len - e.pos; }
    ExprPtr binary(Op op, ExprPtr a, ExprPtr b)
    {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Binary;
        e->op = op;
        e->pos = a->pos;
        e->len = b->pos + b->len - a->pos;
        e->args.push_back(std::move(a));
        e->args.push_back(std::move(b));
        settle(*e);
        return e;
    }

    // ---- expressions, lowest precedence first
    ExprPtr orExpr()
    {
        const Nest nest(*this);
        ExprPtr e = andExpr();
        while (acceptWord("OR"))
            e = binary(Op::Or, std::move(e), andExpr());
        return e;
    }
    ExprPtr andExpr()
    {
        ExprPtr e = notExpr();
        while (acceptWord("AND"))
            e = binary(Op::And, std::move(e), notExpr());
        return e;
    }
    ExprPtr notExpr()
    {
        if (word("NOT")) {
            const Nest nest(*this);
            ExprPtr e = make(ExprKind::Unary, take());
            e->op = Op::Not;
            e->args.push_back(notExpr());
            extendTo(*e, m_toks[m_i - 1]);
            settle(*e);
            return e;
        }
        return compareExpr();
    }
    ExprPtr compareExpr()
    {
        ExprPtr e = catExpr();
        for (;;) {
            const Token& t = peek();
            Op op = Op::None;
            switch (t.kind) {
            case Tok::Eq: op = Op::Eq; break;
            case Tok::Ne: op = Op::Ne; break;
            case Tok::Lt: op = Op::Lt; break;
            case Tok::Gt: op = Op::Gt; break;
            case Tok::Le: op = Op::Le; break;
            case Tok::Ge: op = Op::Ge; break;
            default: break;
            }
            if (op != Op::None) {
                ++m_i;
                e = binary(op, std::move(e), catExpr());
                continue;
            }
            const bool negated = word("NOT") && (word("LIKE", 1) || word("IN", 1) || word("BETWEEN", 1));
            if (negated)
                ++m_i;
            if (acceptWord("LIKE")) {
                e = wrap(ExprKind::Like, std::move(e), negated);
                e->args.push_back(catExpr());
            } else if (acceptWord("IN")) {
                e = wrap(ExprKind::In, std::move(e), negated);
                inList(*e);
            } else if (acceptWord("BETWEEN")) {
                e = wrap(ExprKind::Between, std::move(e), negated);
                e->args.push_back(catExpr());
                if (!acceptWord("AND"))
                    exprError(false);
                e->args.push_back(catExpr());
            } else if (acceptWord("IS")) {
                e = wrap(ExprKind::IsNull, std::move(e), acceptWord("NOT"));
                if (!acceptWord("NULL"))
                    exprError(false);
            } else {
                return e;
            }
            extendTo(*e, m_toks[m_i - 1]);
            settle(*e);
        }
    }
    ExprPtr wrap(ExprKind k, ExprPtr first, bool negated)
    {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        e->negated = negated;
        e->pos = first->pos;
        e->args.push_back(std::move(first));
        return e;
    }
    void inList(Expr& e)
    {
        if (!accept(Tok::LParen))
            exprError(false);
        if (word("SELECT")) {
            e.query = subquery();
        } else {
            do
                e.args.push_back(orExpr());
            while (accept(Tok::Comma));
        }
        expectClose();
    }
    void expectClose()
    {
        if (!accept(Tok::RParen))
            fail(QStringLiteral("Missing ), ], or Item in query expression '%1'.").arg(expressionText()));
    }
    ExprPtr catExpr()
    {
        ExprPtr e = addExpr();
        while (accept(Tok::Amp))
            e = binary(Op::Cat, std::move(e), addExpr());
        return e;
    }
    ExprPtr addExpr()
    {
        ExprPtr e = modExpr();
        for (;;) {
            if (accept(Tok::Plus))
                e = binary(Op::Add, std::move(e), modExpr());
            else if (accept(Tok::Minus))
                e = binary(Op::Sub, std::move(e), modExpr());
            else
                return e;
        }
    }
    ExprPtr modExpr()
    {
        ExprPtr e = intDivExpr();
        while (acceptWord("MOD"))
            e = binary(Op::Mod, std::move(e), intDivExpr());
        return e;
    }
    ExprPtr intDivExpr()
    {
        ExprPtr e = mulExpr();
        while (accept(Tok::Backslash))
            e = binary(Op::IntDiv, std::move(e), mulExpr());
        return e;
    }
    ExprPtr mulExpr()
    {
        ExprPtr e = unaryExpr();
        for (;;) {
            if (accept(Tok::Star))
                e = binary(Op::Mul, std::move(e), unaryExpr());
            else if (accept(Tok::Slash))
                e = binary(Op::Div, std::move(e), unaryExpr());
            else
                return e;
        }
    }
    ExprPtr unaryExpr()
    {
        if (peek().kind == Tok::Minus) {
            const Nest nest(*this);
            ExprPtr e = make(ExprKind::Unary, take());
            e->op = Op::Neg;
            e->args.push_back(unaryExpr());
            extendTo(*e, m_toks[m_i - 1]);
            settle(*e);
            return e;
        }
        if (accept(Tok::Plus)) {
            const Nest nest(*this);
            return unaryExpr();
        }
        return primary();
    }

    ExprPtr primary()
    {
        const Token& t = peek();
        switch (t.kind) {
        case Tok::String: {
            ExprPtr e = make(ExprKind::Text, take());
            e->text = t.text;
            return e;
        }
        case Tok::Integer:
        case Tok::Decimal: {
            ExprPtr e = make(t.kind == Tok::Integer ? ExprKind::Integer : ExprKind::Decimal, take());
            e->text = t.text;
            return e;
        }
        case Tok::OpenString:
            fail(QStringLiteral("Syntax error in string in query expression '%1'.").arg(expressionText()));
        case Tok::OpenDate:
            fail(QStringLiteral("Syntax error in date in query expression '%1'.").arg(expressionText()));
        case Tok::Date: {
            if (!values::parseJetLiteral(t.text))
                fail(QStringLiteral("Syntax error in date in query expression '%1'.").arg(expressionText()));
            ExprPtr e = make(ExprKind::Date, take());
            e->text = t.text;
            return e;
        }
        case Tok::Param: {
            ExprPtr e = make(ExprKind::Param, take());
            e->text = t.text;
            const QString key = turkish::fold(t.text);
            if (!m_paramKeys.contains(key)) {
                m_paramKeys.insert(key);
                m_params << t.text;
            }
            return e;
        }
        case Tok::LParen: {
            const Token& open = take();
            if (word("SELECT")) {
                ExprPtr e = make(ExprKind::Subquery, open);
                e->query = subquery();
                expectClose();
                extendTo(*e, m_toks[m_i - 1]);
                settle(*e);
                return e;
            }
            ExprPtr e = orExpr();
            expectClose();
            return e;
        }
        case Tok::QuotedIdent:
            return nameOrCall();
        case Tok::Ident:
            if (word("NULL"))
                return make(ExprKind::Null, take());
            if (word("TRUE") || word("FALSE")) {
                ExprPtr e = make(ExprKind::Bool, t);
                e->text = word("TRUE") ? QStringLiteral("1") : QStringLiteral("0");
                ++m_i;
                return e;
            }
            if (word("EXISTS")) {
                ExprPtr e = make(ExprKind::Exists, take());
                if (!accept(Tok::LParen) || !word("SELECT"))
                    exprError(false);
                e->query = subquery();
                expectClose();
                extendTo(*e, m_toks[m_i - 1]);
                settle(*e);
                return e;
            }
            // LEFT(...) and RIGHT(...) are functions, other reserved words end the expression.
            if (isReserved(t) && !(peek(1).kind == Tok::LParen && (word("LEFT") || word("RIGHT"))))
                exprError(false);
            return nameOrCall();
        default:
            exprError(false);
        }
    }

    ExprPtr nameOrCall()
    {
        const Token& first = take();
        if (first.kind == Tok::Ident && peek().kind == Tok::LParen) {
            ExprPtr e = make(ExprKind::Call, first);
            e->text = first.text;
            ++m_i;
            if (!accept(Tok::RParen)) {
                do {
                    if (peek().kind == Tok::Star)
                        e->args.push_back(make(ExprKind::Star, take()));
                    else
                        e->args.push_back(orExpr());
                } while (accept(Tok::Comma));
                expectClose();
            }
            extendTo(*e, m_toks[m_i - 1]);
            settle(*e);
            return e;
        }
        ExprPtr e = make(ExprKind::Column, first);
        e->text = first.text;
        if ((peek().kind == Tok::Dot || peek().kind == Tok::Bang)
            && (peek(1).kind == Tok::Ident || peek(1).kind == Tok::QuotedIdent)) {
            ++m_i;
            const Token& second = take();
            e->qualifier = first.text;
            e->text = second.text;
            extendTo(*e, second);
        }
        e->bare = first.kind == Tok::Ident && e->qualifier.isEmpty();
        return e;
    }

    // ---- queries
    std::unique_ptr<Query> subquery()
    {
        const size_t saved = m_exprStart;
        auto q = query();
        m_exprStart = saved;
        return q;
    }

    // A query; m_queryDepth is then the depth of its deepest expression.
    std::unique_ptr<Query> query()
    {
        const Nest nest(*this);
        const int outerDeepest = m_deepest;
        m_deepest = 0;
        auto q = queryBody();
        m_queryDepth = m_deepest + 1;
        m_deepest = std::max(outerDeepest, m_queryDepth);
        return q;
    }

    std::unique_ptr<Query> queryBody()
    {
        auto q = std::make_unique<Query>();
        q->cores.push_back(selectCore());
        while (acceptWord("UNION")) {
            q->unionAll.push_back(acceptWord("ALL"));
            if (!word("SELECT"))
                fail("Syntax error in union query.");
            q->cores.push_back(selectCore());
        }
        if (acceptWord("ORDER")) {
            if (!acceptWord("BY"))
                fail("Syntax error in ORDER BY clause.");
            do {
                OrderTerm term;
                term.expr = clauseExpr();
                if (acceptWord("DESC"))
                    term.desc = true;
                else
                    acceptWord("ASC");
                q->orderBy.push_back(std::move(term));
            } while (accept(Tok::Comma));
        }
        return q;
    }

    Select selectCore()
    {
        Select s;
        take();  // SELECT
        s.distinct = acceptWord("DISTINCT");
        if (acceptWord("TOP")) {
            if (peek().kind != Tok::Integer)
                fail(kSelectMessage);
            bool ok = false;
            const Token& n = take();
            s.top = n.text.toLongLong(&ok);
            if (!ok)
                fail(QStringLiteral("Overflow in the TOP value '%1'.").arg(n.text));
        }
        do
            s.items.push_back(selectItem());
        while (accept(Tok::Comma));
        const Token& next = peek();
        if (!(next.kind == Tok::End || next.kind == Tok::Semicolon || next.kind == Tok::RParen || word("FROM")
              || word("WHERE") || word("GROUP") || word("HAVING") || word("ORDER") || word("UNION")))
            fail(kSelectMessage);
        if (acceptWord("FROM")) {
            do
                s.from.push_back(joinedSource());
            while (accept(Tok::Comma));
            const Token& t = peek();
            if (!(t.kind == Tok::End || t.kind == Tok::Semicolon || t.kind == Tok::RParen || word("WHERE")
                  || word("GROUP") || word("HAVING") || word("ORDER") || word("UNION")))
                fail("Syntax error in FROM clause.");
        }
        if (acceptWord("WHERE"))
            s.where = clauseExpr();
        if (acceptWord("GROUP")) {
            if (!acceptWord("BY"))
                fail("Syntax error in GROUP BY clause.");
            do
                s.groupBy.push_back(clauseExpr());
            while (accept(Tok::Comma));
        }
        if (acceptWord("HAVING"))
            s.having = clauseExpr();
        return s;
    }

    SelectItem selectItem()
    {
        SelectItem item;
        if (accept(Tok::Star))
            return item;
        if ((peek().kind == Tok::Ident || peek().kind == Tok::QuotedIdent) && peek(1).kind == Tok::Dot
            && peek(2).kind == Tok::Star) {
            item.starQualifier = take().text;
            m_i += 2;
            return item;
        }
        if (word("FROM") || peek().kind == Tok::End)
            fail(kSelectMessage);
        const size_t start = m_i;
        item.expr = clauseExpr();
        if (acceptWord("AS")) {
            if (!isName(peek()))
                fail(kSelectMessage);
            item.alias = take().text;
        } else if (isName(peek())) {
            item.alias = take().text;
        }
        if (startsOperand(peek())) {
            m_exprStart = start;
            exprError(true);
        }
        return item;
    }

    SourcePtr joinedSource()
    {
        SourcePtr left = sourcePrimary();
        for (;;) {
            JoinKind kind = JoinKind::Inner;
            if (acceptWord("INNER")) {
                kind = JoinKind::Inner;
            } else if (acceptWord("LEFT")) {
                kind = JoinKind::Left;
                acceptWord("OUTER");
            } else if (acceptWord("RIGHT")) {
                kind = JoinKind::Right;
                acceptWord("OUTER");
            } else if (!word("JOIN")) {
                return left;
            }
            if (!acceptWord("JOIN"))
                fail("Syntax error in FROM clause.");
            auto j = std::make_unique<Source>();
            j->kind = Source::Kind::Join;
            j->join = kind;
            j->left = std::move(left);
            j->right = sourcePrimary();
            j->depth = std::max(j->left->depth, j->right->depth) + 1;
            if (j->depth > kMaxDepth)
                fail("Syntax error in JOIN operation (joins nested too deeply).");
            if (!acceptWord("ON"))
                fail("Syntax error in JOIN operation.");
            j->on = clauseExpr();
            left = std::move(j);
        }
    }

    SourcePtr sourcePrimary()
    {
        auto s = std::make_unique<Source>();
        if (accept(Tok::LParen)) {
            const Nest nest(*this);
            if (word("SELECT")) {
                s->kind = Source::Kind::Derived;
                s->query = subquery();
                if (!accept(Tok::RParen))
                    fail("Syntax error in FROM clause.");
                s->alias = alias();
                return s;
            }
            SourcePtr inner = joinedSource();
            if (!accept(Tok::RParen))
                fail("Syntax error in JOIN operation.");
            inner->parenthesized = inner->kind == Source::Kind::Join;
            return inner;
        }
        if (!isName(peek()))
            fail("Syntax error in FROM clause.");
        s->name = take().text;
        s->alias = alias();
        return s;
    }

    QString alias()
    {
        if (acceptWord("AS")) {
            if (!isName(peek()))
                fail("Syntax error in FROM clause.");
            return take().text;
        }
        return isName(peek()) ? take().text : QString();
    }

    // ---- data changes
    std::unique_ptr<Insert> insert()
    {
        const char* const message = "Syntax error in INSERT INTO statement.";
        take();
        auto ins = std::make_unique<Insert>();
        if (!acceptWord("INTO") || !isName(peek()))
            fail(message);
        ins->table = take().text;
        if (accept(Tok::LParen)) {
            do {
                if (!isName(peek()))
                    fail(message);
                ins->columns.push_back(take().text);
            } while (accept(Tok::Comma));
            if (!accept(Tok::RParen))
                fail(message);
        }
        if (acceptWord("VALUES")) {
            if (!accept(Tok::LParen))
                fail(message);
            do
                ins->values.push_back(clauseExpr());
            while (accept(Tok::Comma));
            if (!accept(Tok::RParen))
                fail(message);
        } else if (word("SELECT")) {
            ins->query = query();
        } else {
            fail(message);
        }
        return ins;
    }

    std::unique_ptr<Update> update()
    {
        const char* const message = "Syntax error in UPDATE statement.";
        take();
        auto up = std::make_unique<Update>();
        if (!isName(peek()))
            fail(message);
        up->table = take().text;
        if (acceptWord("AS") && !isName(peek()))
            fail(message);
        if (isName(peek()))
            up->alias = take().text;
        if (!acceptWord("SET"))
            fail(message);
        do {
            if (!isName(peek()))
                fail(message);
            Assignment a;
            a.column = nameOrCall();
            if (a.column->kind != ExprKind::Column || !accept(Tok::Eq))
                fail(message);
            a.value = clauseExpr();
            up->set.push_back(std::move(a));
        } while (accept(Tok::Comma));
        if (acceptWord("WHERE"))
            up->where = clauseExpr();
        return up;
    }

    std::unique_ptr<Delete> remove()
    {
        const char* const message = "Syntax error in DELETE statement.";
        take();
        auto del = std::make_unique<Delete>();
        if (isName(peek()) && peek(1).kind == Tok::Dot && peek(2).kind == Tok::Star)
            m_i += 3;
        else
            accept(Tok::Star);
        if (!acceptWord("FROM") || !isName(peek()))
            fail(message);
        del->table = take().text;
        if (acceptWord("AS") && !isName(peek()))
            fail(message);
        if (isName(peek()))
            del->alias = take().text;
        if (acceptWord("WHERE"))
            del->where = clauseExpr();
        return del;
    }

    QString m_sql;
    std::vector<Token> m_toks;
    size_t m_i = 0;
    size_t m_exprStart = 0;
    QStringList m_params;
    QSet<QString> m_paramKeys;  // the names folded, as names are matched
    int m_nest = 0;
    int m_deepest = 0;     // the deepest expression of the query being read
    int m_queryDepth = 0;  // of the query read last

};

}  // namespace

ast::Statement parse(const QString& sql)
{
    try {
        return Parser(sql).statement();
    } catch (DbError& e) {
        e.setStatement(sql);
        throw;
    }
}

}  // namespace zev::jet
