// The Jet-dialect front end: tokenizer (tokenizer.cpp), parser (parser.cpp) producing the syntax
// tree (ast.h), and the emitter (emit_*.cpp) writing SQLite SQL with Jet's meanings:
//
// - Names are matched as Jet matches them (Turkish letters included) and written in the schema's
//   spelling, double-quoted: p.patoloji becomes "p"."PATOLOJİ". An unknown table is an error;
//   an unknown column is written as given and left for the engine to report.
// - "&" joins text (jet_cat: null is empty text, numbers and dates in the regional form); "+"
//   stays arithmetic; "/" divides in floating point, "\" and Mod round their operands first.
// - Now / Now() / Date() read the connection's clock (jet_now, jet_today). Format() is jet_format;
//   Format(x, 'DD.MM.YYYY') where it meets a date is the date of x.
// - IIF is CASE; Round halves to even (jet_round; a date rounds as its day number); Nz is COALESCE.
// - Text comparisons, IN lists, BETWEEN and LIKE ignore case with Turkish folding (jet_fold on both
//   sides, literals folded here); a literal or parameter without letters, and column against
//   column, keep the plain comparison so that indexes still serve. Ordering comparisons of folded
//   text and ORDER BY on text follow the Turkish alphabet (COLLATE jet_tr).
// - A value meeting a typed column (stored into it, compared with it, listed in IN or BETWEEN with
//   it) becomes that type: text literals are converted here (a date to its stored form, "144,5" to
//   144.5, '' to NULL; garbage is "Data type mismatch"), parameters get a conversion for the
//   binding, other text goes through jet_todate / jet_tonum. True/False are 1/0.
// - Positional INSERT stays positional, so a value count that differs from the table's columns
//   fails in the engine.
// - Parameters :NAME become "?", one slot per occurrence, bound by Dataset.

#include "translator.h"

#include "db_error.h"
#include "emitter.h"
#include "parser.h"

namespace zev::jet {

Translation translate(const QString& jetSql, const Options& options)
{
    const ast::Statement st = parse(jetSql);
    try {
        return Emitter(jetSql, options, st.paramNames).run(st);
    } catch (DbError& e) {
        e.setStatement(jetSql);
        throw;
    }
}

}  // namespace zev::jet
