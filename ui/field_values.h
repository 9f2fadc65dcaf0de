#pragma once
// How the ui layer compares, tests and shows field values: one key per value so that 1, 1.0,
// true and "1" match a choice, and one rule for "empty" used by the required-field checks.

#include <QList>
#include <QString>
#include <QVariant>

namespace zev::ui {

// A value and the text shown for it: the entries of a fixed choice list or a display map
// ("E" -> "ERKEK").
struct ValueText {
    QVariant value;
    QString text;
};
using ValueTexts = QList<ValueText>;

// true -> yes, false -> no.
ValueTexts yesNoTexts(const QString& yes = QStringLiteral("EVET"), const QString& no = QStringLiteral("HAYIR"));

// The entry whose value matches; nullptr when none does.
const ValueText* findValue(const ValueTexts& entries, const QVariant& value);

// Comparison key: null -> a key of its own; booleans as "1"/"0"; numbers without trailing
// zeros; dates as stored; texts as they are.
QString valueKey(const QVariant& v);
bool sameValue(const QVariant& a, const QVariant& b);

// Null, a text that is blank after trimming, or the empty date "30.01.1899".
bool isEmptyValue(const QVariant& v);

}  // namespace zev::ui
