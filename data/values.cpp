#include "values.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>
#include <limits>

namespace zev::values {

namespace {

std::optional<QDateTime> make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

// "D.M.YYYY[ H:M[:S]]" with '.', '/' or '-' between the day parts, day first.
std::optional<QDateTime> parseDayFirst(QStringView t)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})[./-](\d{1,2})[./-](\d{4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto m = re.match(t.toString());
    if (!m.hasMatch())
        return std::nullopt;
    return make(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(),
                m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
}

std::optional<QDateTime> parseIso(QStringView t)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.\d+)?)?)?\s*$)"));
    const auto m = re.match(t.toString());
    if (!m.hasMatch())
        return std::nullopt;
    return make(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
}

}  // namespace

QString toStorage(const QDateTime& dt)
{
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString toStorage(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QDateTime> fromStorage(QStringView text)
{
    // The two stored forms by digit position; anything else through the general reader.
    auto digits = [&](qsizetype from, qsizetype n, int& out) {
        out = 0;
        for (qsizetype i = from; i < from + n; ++i) {
            const char16_t c = text[i].unicode();
            if (c < '0' || c > '9')
                return false;
            out = out * 10 + (c - '0');
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, sec = 0;
    if ((text.size() == 10 || text.size() == 19) && text[4] == '-' && text[7] == '-'
        && digits(0, 4, y) && digits(5, 2, mo) && digits(8, 2, d)
        && (text.size() == 10 || (text[10] == ' ' && text[13] == ':' && text[16] == ':'
                                  && digits(11, 2, h) && digits(14, 2, mi) && digits(17, 2, sec))))
        return make(y, mo, d, h, mi, sec);
    return parseIso(text);
}

std::optional<QDateTime> parseDate(QStringView text)
{
    if (auto v = parseIso(text))
        return v;
    if (auto v = parseDayFirst(text))
        return v;
    const QLocale loc;
    for (QLocale::FormatType f : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QDateTime dt = loc.toDateTime(text.toString(), f);
        if (dt.isValid())
            return dt;
        const QDate d = loc.toDate(text.toString(), f);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return std::nullopt;
}

std::optional<QDateTime> parseJetLiteral(QStringView text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto m = re.match(text.toString());
    if (m.hasMatch())
        return make(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt(),
                    m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    return parseIso(text);
}

std::optional<double> parseNumber(QStringView text)
{
    const QString t = text.trimmed().toString();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const QLocale loc;
    double v = loc.toDouble(t, &ok);
    if (ok)
        return v;
    v = QLocale::c().toDouble(t, &ok);
    if (ok)
        return v;
    // The other decimal separator, without grouping ("144,5" under a locale using ".").
    QString alt = t;
    alt.replace(',', '.');
    v = QLocale::c().toDouble(alt, &ok);
    if (ok && t.count(',') == 1 && !t.contains('.'))
        return v;
    return std::nullopt;
}

QDate emptyDate()
{
    return QDate(1899, 1, 30);
}

QString emptyDateText()
{
    return QStringLiteral("30.01.1899");
}

bool isEmptyDate(const QDate& d)
{
    return !d.isValid() || d == emptyDate();
}

QString shortDateFormat()
{
    // As the regional settings of the workstations write it: two-digit day and month.
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression day(QStringLiteral("(?<!d)d(?!d)")), month(QStringLiteral("(?<!M)M(?!M)"));
    f.replace(day, QStringLiteral("dd"));
    f.replace(month, QStringLiteral("MM"));
    return f;
}

QString longTimeFormat()
{
    const QString format = QLocale().timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == '\'')
            quoted = !quoted;
        if (!quoted && c == 't')
            continue;
        out += c;
    }
    return out.trimmed();
}

QString dateText(const QDateTime& dt)
{
    QString s = dt.date().toString(shortDateFormat());
    if (dt.time() != QTime(0, 0))
        s += ' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
    return s;
}

QString numberText(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, 'g', QLocale::FloatingPointShortest);
}

double oleDate(const QDateTime& dt)
{
    static const QDate epoch(1899, 12, 30);
    const double days = double(epoch.daysTo(dt.date()));
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? days + frac : days - frac;
}

std::optional<QDateTime> fromDayNumber(double days)
{
    // 1.1.100 and 31.12.9999 as day numbers; beyond them (and for NaN) there is no date.
    if (!(days >= -657434.0 && days < 2958466.0))
        return std::nullopt;
    static const QDate epoch(1899, 12, 30);
    const double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * 86400000.0);
    QDate day = epoch.addDays(qint64(whole));
    if (ms >= 86400000) {
        day = day.addDays(1);
        ms = 0;
    }
    const QDateTime dt(day, QTime(0, 0).addMSecs(int(ms)));
    if (!inJetRange(dt))
        return std::nullopt;
    return dt;
}

bool inJetRange(const QDateTime& dt)
{
    return dt.isValid() && dt.date().year() >= 100 && dt.date().year() <= 9999;
}

double roundHalfEven(double v, int digits)
{
    const double scale = std::pow(10.0, digits);
    const double x = v * scale;
    double r = std::nearbyint(x);  // default rounding mode: to nearest, ties to even
    // Guard against representation error just below/above a half (e.g. 2.675 * 100).
    const double diff = std::fabs(x - std::trunc(x));
    if (std::fabs(diff - 0.5) < 1e-9) {
        const double lower = std::floor(x);
        r = (std::fmod(lower, 2.0) == 0.0) ? lower : lower + 1.0;
    }
    return r / scale;
}

namespace {

// 2^63 as a double: the first value past the 64-bit range.
constexpr double kInt64End = 9223372036854775808.0;

}  // namespace

std::optional<qint64> wholeNumber(double v)
{
    if (!std::isfinite(v) || v != std::trunc(v) || v < -kInt64End || v >= kInt64End)
        return std::nullopt;
    return qint64(v);
}

qint64 saturatedInteger(double v)
{
    if (std::isnan(v))
        return 0;
    const double r = roundHalfEven(v);
    if (r < -kInt64End)
        return std::numeric_limits<qint64>::min();
    if (r >= kInt64End)
        return std::numeric_limits<qint64>::max();
    return qint64(r);
}

QString fromUtf8(const char* bytes, qsizetype size)
{
    if (size < 3 || static_cast<unsigned char>(bytes[0]) != 0xEF || static_cast<unsigned char>(bytes[1]) != 0xBB
        || static_cast<unsigned char>(bytes[2]) != 0xBF)
        return QString::fromUtf8(bytes, size);
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(bytes, size));
}

}  // namespace zev::values
