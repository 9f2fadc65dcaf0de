#pragma once
// Turns a parsed Jet statement into SQLite SQL: resolves names against the schema, tracks the
// type of every expression and writes Jet's meanings with the jet_* functions.

#include "ast.h"
#include "schema.h"
#include "translator.h"

#include <QHash>
#include <QString>
#include <map>
#include <vector>

namespace zev::jet {

enum class VType { Unknown, Null, Text, Integer, Double, Date, YesNo };

VType typeOf(schema::ColType t);
// A type that decides how a value meeting it is converted (dates, numbers, yes/no).
inline bool definite(VType t)
{
    return t == VType::Integer || t == VType::Double || t == VType::Date || t == VType::YesNo;
}

// Precedence of emitted SQL, loosest first.
enum Prec { kOr = 1, kAnd, kNot, kCompare, kAdd = 6, kMul, kUnary, kCollate, kPrimary };

struct Frag {
    QString sql;
    VType type = VType::Unknown;
    int prec = kPrimary;
    bool column = false;  // a plain column reference
    QString name;         // the column's name, for a plain column reference
    bool truth = false;   // a condition (the server keeps conditions apart from numbers)
    bool now = false;     // the clock's date and time (Now)
};

// An identity number column (TC_No, TC_NO): digits only, so it needs no case folding, and joins
// and groups on it stay plain so that its indexes serve.
inline bool identityColumn(const Frag& f)
{
    return f.column && f.type == VType::Text && schema::sameName(f.name, u"TC_No");
}

struct OutputColumn {
    QString name;
    VType type = VType::Unknown;
    QString sql;  // the select item's expression, where the server must repeat it (ORDER BY)
};

// A table or derived table visible to the expressions of a query.
struct SourceInfo {
    QString name;                       // qualifier in the emitted SQL; empty for an unnamed derived table
    const schema::Table* table = nullptr;
    std::vector<OutputColumn> columns;  // for a derived table
};

struct Scope {
    const Scope* parent = nullptr;
    std::vector<SourceInfo> sources;
};

enum class Purpose { Compare, Store };

struct QueryOut {
    QString sql;
    std::vector<OutputColumn> columns;
};

// The column `name` of a source (matched as the engine matches names): its spelling and type.
bool findColumn(const SourceInfo& src, const QString& name, OutputColumn* out);

QString wrap(const Frag& f, int minPrec);
// A fragment of SQL with its type; a one-argument call.
Frag primary(QString sql, VType type);
Frag callOf(const char* fn, const Frag& arg, VType type);
// A value whose meaning follows the typed value it meets.
bool convertible(const ast::Expr& e, const Frag& f, VType target);

// Whether an expression holds an aggregate (COUNT, SUM, ...).
bool aggregates(const ast::Expr& e);

class Emitter {
public:
    Emitter(const QString& jetSql, const Options& options, const QStringList& paramNames);

    Translation run(const ast::Statement& st);

    // ---- expressions (emit_expr.cpp)
    Frag expr(const ast::Expr& e, const Scope& sc);
    // The expression as a value that meets (is stored into or compared with) a value of `target`.
    Frag toward(const ast::Expr& e, VType target, Purpose purpose, const Scope& sc);

private:
    // ---- statements and queries (emit_query.cpp)
    QueryOut query(const ast::Query& q, const Scope* outer, const std::vector<VType>* targets, const QString& rowIdFor);
    QueryOut core(const ast::Select& s, const Scope* outer, const std::vector<VType>* targets,
                  const std::vector<ast::OrderTerm>* order, const QString& rowIdFor);
    void addSources(const ast::Source& src, Scope& scope, const Scope* outer);
    QString sourceSql(const ast::Source& src, const Scope& scope);
    QString orderTerm(const ast::OrderTerm& t, const Scope* scope, const std::vector<OutputColumn>* aliases,
                      const std::vector<OutputColumn>& outputs, int shift);
    QString separator() const { return m_depth <= 1 ? QStringLiteral("\n") : QStringLiteral(" "); }
    QString insert(const ast::Insert& ins);
    QString update(const ast::Update& up);
    QString remove(const ast::Delete& del);
    const schema::Table* table(const QString& name) const;
    QString editableTable(const ast::Query& q) const;
    QString caselessUnion(const ast::Query& q, const std::vector<OutputColumn>& columns, const QStringList& members);

    // ---- expressions (emit_expr.cpp)
    Frag column(const ast::Expr& e, const Scope& sc);
    Frag binary(const ast::Expr& e, const Scope& sc);
    Frag arithmetic(const ast::Expr& e, const Scope& sc);
    Frag concat(const ast::Expr& e, const Scope& sc);
    Frag comparison(const ast::Expr& e, const Scope& sc);
    Frag like(const ast::Expr& e, const Scope& sc);
    Frag in(const ast::Expr& e, const Scope& sc);
    Frag between(const ast::Expr& e, const Scope& sc);
    Frag folded(const ast::Expr& e, const Frag& f);
    bool turkishOrdered(const Frag& a, const Frag& b, bool textual) const;
    bool letterFree(const ast::Expr& e) const;
    Frag param(const ast::Expr& e, Conversion c, VType type = VType::Unknown);
    int paramIndex(const QString& name) const;
    // An operand of a comparison: a day-month-year Format() of a date is that date.
    Frag operand(const ast::Expr& e, const Scope& sc);
    // x + n, x - n where a date is expected: x (a parameter, a text) is the date.
    bool dateArithmetic(const ast::Expr& e, const Scope& sc, Frag* out);

    // ---- functions (emit_functions.cpp)
    Frag call(const ast::Expr& e, const Scope& sc);
    Frag dateOfFormat(const ast::Expr& e, const Scope& sc, bool* handled);
    bool sameDay(const ast::Expr& e, const Scope& sc, Frag* out);

    // ---- what differs between the file's and the server's SQL (emit_dialect.cpp)
    bool server() const { return m_options.dialect == engine::Dialect::Postgres; }
    Frag now();
    Frag today();
    QString clockSlot(Conversion c);              // a Now / Today slot the connection binds
    static QString serverCast(const QString& sql, Conversion c);
    QString real(const QString& sql) const;       // as a floating-point number
    QString wholeRound(const QString& sql) const; // halves to even, as a whole number
    QString truncated(const QString& sql) const;  // towards zero, as a whole number
    QString catText(const Frag& f) const;         // one operand of "&"
    QString cat(const QStringList& parts) const;  // "&" of operands written by catText
    QString turkishOrder(const Frag& f) const;    // compared or sorted in Turkish order
    QString caselessSql(const Frag& f) const;       // grouped without regard to case
    QString groupSpelling(const QString& sql) const; // the text a group of texts equal but for case shows
    QString dayOf(const QString& sql) const;      // the date part of a stored date
    QString nextDay(const QString& day) const;
    QString cond(const Frag& f) const;            // where a condition stands
    Frag value(const Frag& f) const;              // where a value stands
    QString derivedAlias();
    // The server's ORDER BY for a read of one table that names none: the file's order; empty
    // where none is given. `ownOrder`: the select may take an ORDER BY of its own (no union
    // member).
    QString keyOrder(const ast::Select& s, const Scope& scope, bool ownOrder) const;

    // ---- equality joins of text columns, each side folded once (emit_joins.cpp)
    static std::vector<const ast::Source*> sourceNodes(const ast::Select& s);  // in the order of Scope::sources
    void planFoldedJoins(const ast::Select& s, const std::vector<ast::OrderTerm>* order, const Scope& scope,
                         const std::vector<const ast::Source*>& nodes);
    QString foldedSourceSql(const ast::Source& src, const schema::Table& t) const;
    QString starSql(const Scope& scope, const std::vector<const ast::Source*>& nodes, int only) const;

    [[noreturn]] void fail(const QString& message) const;
    QString source(const ast::Expr& e) const { return m_jet.mid(e.pos, e.len); }
    QString finish(const QString& sql, Translation& tr) const;

    QString m_jet;
    Options m_options;
    QStringList m_paramNames;
    QHash<QString, int> m_paramIndex;             // folded name -> index into m_paramNames
    std::vector<ParamSlot> m_pending;             // slots by marker number
    std::map<const ast::Source*, QueryOut> m_derived;
    int m_depth = 0;  // nesting of the query being written (1: the statement itself)
    // The select items being written are compared without regard to case (DISTINCT, UNION).
    bool m_caseless = false;
    // The server's grouped texts (grouped by their folding): a select item, ORDER BY or HAVING
    // term that is one of them reads one row's text of the group.
    QStringList m_groupedText;
    int m_derivedAliases = 0;
    // A table joined by equality of its folded text with another table's is written as a derived
    // table carrying those folded texts, so that the engine folds each row once and indexes the
    // keys; its columns compared there read the key.
    struct FoldedSource {
        QStringList columns;  // the table's columns the query reads; empty: all of them
        QStringList keys;     // the columns it folds
    };
    std::map<const ast::Source*, FoldedSource> m_foldedSources;
    std::map<const ast::Expr*, QString> m_foldKeys;  // column reference -> its folded key
};

}  // namespace zev::jet
