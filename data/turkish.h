#pragma once
// Turkish-aware text rules shared by the front end, filters, sorting and searches.

#include <QString>
#include <QStringView>
#include <string>

namespace zev::turkish {

// Case folding for comparison: lower case with Turkish rules, and the four letters
// I, ı, İ, i treated as one (a user typing "ISMAIL" finds "İsmail").
QString fold(QStringView s);
// The same folding on UTF-8 text, appended to `out` in UTF-8 without building a QString:
// equal to fold(QString::fromUtf8(s, n)).toUtf8(). Returns false (out as it was) on bytes that
// are no well-formed UTF-8, whose replacement is left to the QString path.
bool foldUtf8(const char* s, int n, std::string& out);

// Turkish alphabetical order, case-insensitive first, case and code point as tie-breaks.
// Returns <0, 0, >0.
int compare(QStringView a, QStringView b);
int compareUtf8(const char* a, int na, const char* b, int nb);
// The same order on the folded texts: 0 exactly when fold(a) == fold(b).
int compareFoldedUtf8(const char* a, int na, const char* b, int nb);

// True when the text holds at least one letter (a comparison with a text that holds no
// letters needs no case folding).
bool hasLetters(QStringView s);

// Upper and lower case with Turkish rules (i -> İ, ı -> I; I -> ı, İ -> i).
QString upper(QStringView s);
QString lower(QStringView s);

}  // namespace zev::turkish
