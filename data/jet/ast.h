#pragma once
// Syntax tree of a Jet statement, as the parser reads it (names as written, not yet resolved).

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zev::jet::ast {

struct Query;

enum class ExprKind {
    Text,      // 'abc' or "abc"; text = the value
    Integer,   // text = the digits
    Decimal,   // text = as written ("1.5", "2E3")
    Date,      // #...#; text = the body between the '#'
    Bool,      // True / False; text = "1" or "0"
    Null,
    Column,    // [qualifier.]text
    Param,     // :text
    Star,      // the '*' of COUNT(*)
    Unary,     // op = Neg or Not; args[0]
    Binary,    // op; args[0], args[1]
    Like,      // args[0] LIKE args[1]; negated
    In,        // args[0] IN (args[1..]) or IN (query); negated
    Between,   // args[0] BETWEEN args[1] AND args[2]; negated
    IsNull,    // args[0] IS [NOT] NULL; negated
    Exists,    // EXISTS (query)
    Subquery,  // (SELECT ...) as a value
    Call,      // text(args...); bare = written without parentheses (Now)
};

enum class Op {
    None,
    Neg, Not,
    Mul, Div, IntDiv, Mod, Add, Sub, Cat,
    Eq, Ne, Lt, Gt, Le, Ge,
    And, Or,
};

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
    ExprKind kind = ExprKind::Null;
    Op op = Op::None;
    QString text;
    QString qualifier;
    bool negated = false;
    bool bare = false;
    std::vector<ExprPtr> args;
    std::unique_ptr<Query> query;
    int pos = 0;  // where it starts in the statement text
    int len = 0;
    int depth = 1;  // of the tree below it, sub-queries included
};

struct SelectItem {
    ExprPtr expr;             // null for a star
    QString starQualifier;    // "t" of "t.*"; empty for "*"
    QString alias;
};

enum class JoinKind { Inner, Left, Right };

struct Source {
    enum class Kind { Table, Derived, Join } kind = Kind::Table;
    QString name;                  // Table: the table as written
    QString alias;                 // Table, Derived
    std::unique_ptr<Query> query;  // Derived
    JoinKind join = JoinKind::Inner;
    std::unique_ptr<Source> left, right;  // Join
    ExprPtr on;
    bool parenthesized = false;    // a join written inside parentheses
    int depth = 1;                 // of the joins below it
};
using SourcePtr = std::unique_ptr<Source>;

struct OrderTerm {
    ExprPtr expr;
    bool desc = false;
};

struct Select {
    bool distinct = false;
    long long top = -1;  // TOP n; -1 when absent
    std::vector<SelectItem> items;
    std::vector<SourcePtr> from;  // comma list
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct Query {
    std::vector<Select> cores;   // joined by UNION
    std::vector<bool> unionAll;  // one per UNION (cores.size() - 1)
    std::vector<OrderTerm> orderBy;
};

struct Insert {
    QString table;
    std::vector<QString> columns;  // empty: positional
    std::vector<ExprPtr> values;   // VALUES (...)
    std::unique_ptr<Query> query;  // or INSERT ... SELECT
};

struct Assignment {
    ExprPtr column;  // a Column expression
    ExprPtr value;
};

struct Update {
    QString table;
    QString alias;
    std::vector<Assignment> set;
    ExprPtr where;
};

struct Delete {
    QString table;
    QString alias;
    ExprPtr where;
};

struct Statement {
    std::unique_ptr<Query> select;
    std::unique_ptr<Insert> insert;
    std::unique_ptr<Update> update;
    std::unique_ptr<Delete> remove;
    QStringList paramNames;  // distinct, in order of first appearance
};

}  // namespace zev::jet::ast
