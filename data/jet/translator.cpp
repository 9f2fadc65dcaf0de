// The Jet-dialect front end: tokenizer (tokenizer.cpp), parser (parser.cpp) producing the syntax
// tree (ast.h), and the emitter (emit_*.cpp) writing SQLite SQL with Jet's meanings:
//
// - Names are matched as Jet matches them (Turkish letters included) and written in the schema's
//   spelling, double-quoted: p.patoloji becomes "p"."PATOLOJİ". An unknown table is an error;
//   an unknown column is written as given and left for the engine to report.
// - "&" joins text (jet_cat: null is empty text, numbers and dates in the regional form); "+"
//   stays arithmetic; "/" divides in floating point, "\" and Mod round their operands first.
// - Now / Now() / Date() read the connection's clock (jet_now, jet_today). Format() is jet_format;
//   Format(x, 'DD.MM.YYYY') of a date x, where it is stored into a date or compared (=, <>, <, <=,
//   >, >=, BETWEEN, IN) with anything but a text column, is the date of x. A number meeting a date
//   is a day number (30.12.1899 is day 0); a parameter or text meeting a date, also as x + n or
//   x - n, is converted as a date. Dates outside the years 100 to 9999 are an overflow.
// - IIF is CASE; Round halves to even (jet_round; a date rounds as its day number); Nz is COALESCE.
// - Text equality (=, <>), IN lists and LIKE ignore case with Turkish folding (jet_fold on both
//   sides, literals folded here; on the file a LIKE on an expression is one jet_flike call), column
//   against column too; a literal or parameter without
//   letters, and identity numbers against each other, keep the plain comparison so that indexes
//   still serve. GROUP BY, DISTINCT, UNION and IN (SELECT ...) take texts that differ only in case
//   as one (COLLATE jet_ci); a group shows the first of its spellings in character-code order
//   ("ISMAIL" of ISMAIL/İsmail/ismail, "ismail" of İsmail/ismail), on both engines and whatever
//   order its rows come in; DISTINCT and UNION are written as such groupings.
// - Text is ordered in the Turkish alphabet (turkish::compare; COLLATE jet_tr on the file,
//   jet_trkey on the server): ORDER BY, <, <=, >, >=, BETWEEN, MIN and MAX, on the texts as stored,
//   against a text without letters too, so that they all agree: what ORDER BY sorts before a value
//   is < it. ı and I come before i and İ, case is a tie-break, and only identical texts are neither
//   < nor > each other. Texts "=" finds equal therefore need not sort together ("ISMAIL" is an
//   "ısmaıl", "İsmail" an "ismail"). UCASE and LCASE follow Turkish rules (jet_ucase, jet_lcase).
// - A value meeting a typed column (stored into it, compared with it, listed in IN or BETWEEN with
//   it) becomes that type: text literals are converted here (a date to its stored form, "144,5" to
//   144.5, '' to NULL; garbage is "Data type mismatch"), parameters get a conversion for the
//   binding, other text goes through jet_todate / jet_tonum. True/False are 1/0.
// - Positional INSERT stays positional, so a value count that differs from the table's columns
//   fails in the engine.
// - Parameters :NAME become "?", one slot per occurrence, bound by Dataset. A parameter compared
//   with a whole-number column is bound as a number, so that a fraction matches nothing; stored
//   into one, it is a whole number. Literal whole numbers out of range, CInt/CLng/CByte beyond
//   theirs, a TOP that does not fit and an ORDER BY column number that is not there are errors.
// - Statements nested deeper than a few hundred levels are refused with a syntax error.
// - Translation::columnTypes carries the type of each result column that the statement decides.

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
