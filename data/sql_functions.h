#pragma once
// The functions and the collation that translated statements call, registered on every
// connection (never named in the database file itself, so standard tools can still write it).

#include <QDateTime>
#include <functional>

struct sqlite3;

namespace zev {

// jet_fold, jet_flike (LIKE on the folded text), jet_cat, jet_datetext, jet_todate, jet_tonum,
// jet_now, jet_today, jet_format, jet_round, jet_oadate, jet_whole, jet_ucase, jet_lcase, and the
// collations jet_tr (Turkish alphabetical order) and jet_ci (the same without regard to case, for grouping and duplicates).
void registerJetFunctions(sqlite3* db, std::function<QDateTime()> clock);

}  // namespace zev
