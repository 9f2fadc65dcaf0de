#pragma once
// How values are written into the database file and read back, and how texts typed in the
// regional format ("23.12.2026", "144,5") become dates and numbers.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

namespace zev::values {

// Stored form of a date: "YYYY-MM-DD" at midnight, "YYYY-MM-DD HH:MM:SS" otherwise.
QString toStorage(const QDateTime& dt);
QString toStorage(const QDate& d);
std::optional<QDateTime> fromStorage(QStringView text);

// A date typed or spliced as text: the regional short date ("23.12.2026", optionally followed by a
// time), the stored form, or a Jet literal body ("12/23/2026", month first).
std::optional<QDateTime> parseDate(QStringView text);
std::optional<QDateTime> parseJetLiteral(QStringView text);  // the text between '#' and '#'

// A number typed as text in the regional format, or with "." as decimal point.
std::optional<double> parseNumber(QStringView text);

// The empty date: "30.01.1899" written for a date that is not set.
QDate emptyDate();
QString emptyDateText();  // "30.01.1899"
bool isEmptyDate(const QDate& d);

// Jet's text of a date (regional short date, with the long time when not midnight) and of a number
// (regional decimal separator, no grouping, shortest exact form).
QString dateText(const QDateTime& dt);
QString shortDateFormat();  // the locale's short date, with two-digit day and month
// The locale's long time without its time-zone part ("HH:mm:ss t" -> "HH:mm:ss"), as the
// desktop's own clock shows it.
QString longTimeFormat();
QString numberText(double v);

// Day number as the Windows platform counts it (30.12.1899 is day 0; fraction is the time).
double oleDate(const QDateTime& dt);

// The date of a day number as oleDate counts it; empty when it falls outside Jet's dates.
std::optional<QDateTime> fromDayNumber(double days);
// Jet's dates: the years 100 to 9999.
bool inJetRange(const QDateTime& dt);

// Halves to even, at `digits` decimal places.
double roundHalfEven(double v, int digits = 0);

// The value of a double that is a whole number within the 64-bit range; nothing otherwise
// (a fraction, an infinity, NaN, or a number too large for an integer).
std::optional<qint64> wholeNumber(double v);
// A double rounded half to even and held within the 64-bit range (for reading, never storing).
qint64 saturatedInteger(double v);

// UTF-8 bytes as text, keeping a leading U+FEFF (a stored value, not a byte-order mark).
QString fromUtf8(const char* bytes, qsizetype size);

}  // namespace zev::values
