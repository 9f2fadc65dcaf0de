#include "sql_functions.h"

#include "turkish.h"
#include "values.h"

#include <QLocale>
#include <QStringDecoder>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <sqlite3.h>

namespace zev {

namespace {

using Clock = std::function<QDateTime()>;

const char kMismatch[] = "Data type mismatch in criteria expression.";
const char kOverflow[] = "Overflow.";

// UTF-8 to a QString, keeping a leading U+FEFF: it is part of the stored text, not a mark of
// its encoding (QString::fromUtf8 would drop it).
QString decodeUtf8(const char* t, int n)
{
    if (n >= 3 && t[0] == '\xEF' && t[1] == '\xBB' && t[2] == '\xBF') {
        QStringDecoder decode(QStringConverter::Utf8,
                              QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return decode(QByteArrayView(t, n));
    }
    return QString::fromUtf8(t, n);
}

QString argText(sqlite3_value* v)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return decodeUtf8(t, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

QDateTime clockNow(sqlite3_context* ctx)
{
    const auto* clock = static_cast<const Clock*>(sqlite3_user_data(ctx));
    return (clock && *clock) ? (*clock)() : QDateTime::currentDateTime();
}

void fold(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    thread_local std::string folded;
    folded.clear();
    if (turkish::foldUtf8(p, n, folded)) {
        sqlite3_result_text(ctx, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
        return;
    }
    resultText(ctx, turkish::fold(argText(argv[0])));
}

// jet_flike(x, p): the same as "jet_fold(x) LIKE p", without handing the folded text back to
// the engine. A pattern '%text%' (or 'text%', or a text alone) whose text has no wildcard and no
// capital ASCII letter is a plain search of the folded bytes; any other goes to the engine's own
// LIKE matching.
struct LikeShape {
    enum Kind { General, Contains, Prefix, Suffix, Exact } kind = General;
    std::string_view needle;
};

LikeShape likeShape(std::string_view p)
{
    const bool lead = !p.empty() && p.front() == '%';
    const bool trail = p.size() > size_t(lead) && p.back() == '%';
    const std::string_view inner = p.substr(lead ? 1 : 0, p.size() - (lead ? 1 : 0) - (trail ? 1 : 0));
    for (const char c : inner)
        if (c == '%' || c == '_' || (c >= 'A' && c <= 'Z'))
            return {};
    const auto* u = reinterpret_cast<const unsigned char*>(inner.data());
    for (size_t i = 0; i < inner.size();) {  // only well-formed UTF-8 is searched byte by byte
        const unsigned char c = u[i];
        const size_t len = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
        if (len == 0 || i + len > inner.size())
            return {};
        for (size_t k = 1; k < len; ++k)
            if ((u[i + k] & 0xC0) != 0x80)
                return {};
        if ((len == 3 && ((c == 0xE0 && u[i + 1] < 0xA0) || (c == 0xED && u[i + 1] >= 0xA0)))
            || (len == 4 && ((c == 0xF0 && u[i + 1] < 0x90) || (c == 0xF4 && u[i + 1] >= 0x90))))
            return {};
        i += len;
    }
    LikeShape s;
    s.needle = inner;
    s.kind = lead && trail ? LikeShape::Contains : lead ? LikeShape::Suffix : trail ? LikeShape::Prefix : LikeShape::Exact;
    return s;
}

void foldedLike(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // As the engine's LIKE, whose build may refuse to match bytes.
    static const bool blobsNeverMatch = sqlite3_compileoption_used("LIKE_DOESNT_MATCH_BLOBS") != 0;
    if (blobsNeverMatch && (sqlite3_value_type(argv[0]) == SQLITE_BLOB || sqlite3_value_type(argv[1]) == SQLITE_BLOB)) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const bool isText = sqlite3_value_type(argv[0]) == SQLITE_TEXT;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!pattern || !text) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // The engine's LIKE reads both as C strings: up to a first zero byte.
    const std::string_view p(pattern);
    std::string_view t(text);
    thread_local std::string folded;
    if (isText) {
        folded.clear();
        if (!turkish::foldUtf8(t.data(), int(t.size()), folded)) {
            const QByteArray u = turkish::fold(decodeUtf8(t.data(), int(t.size()))).toUtf8();
            folded.assign(u.constData(), size_t(u.size()));
        }
        t = std::string_view(folded.c_str());
    }
    // Searched as bytes only where both sides are folded: a number or bytes keep their capitals.
    const LikeShape shape = isText ? likeShape(p) : LikeShape{};
    bool match = false;
    switch (shape.kind) {
    case LikeShape::Contains: match = t.find(shape.needle) != std::string_view::npos; break;
    case LikeShape::Prefix: match = t.substr(0, shape.needle.size()) == shape.needle; break;
    case LikeShape::Suffix: match = t.size() >= shape.needle.size() && t.substr(t.size() - shape.needle.size()) == shape.needle; break;
    case LikeShape::Exact: match = t == shape.needle; break;
    case LikeShape::General: match = sqlite3_strlike(pattern, isText ? folded.c_str() : text, 0) == 0; break;
    }
    sqlite3_result_int(ctx, match ? 1 : 0);
}

// Text of a value as Jet's "&" writes it: integers as digits, doubles in the regional format.
QString catText(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return values::numberText(sqlite3_value_double(v));
    default: return argText(v);
    }
}

void cat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QString out;
    for (int i = 0; i < argc; ++i)
        out += catText(argv[i]);
    resultText(ctx, out);
}

void dateText(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString t = argText(argv[0]);
    if (auto dt = values::fromStorage(t))
        resultText(ctx, values::dateText(*dt));
    else
        resultText(ctx, t);
}

void toDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {  // a day number
        if (auto dt = values::fromDayNumber(sqlite3_value_double(argv[0])))
            resultText(ctx, values::toStorage(*dt));
        else
            sqlite3_result_error(ctx, kOverflow, -1);
        return;
    }
    const QString t = argText(argv[0]);
    if (t.trimmed().isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto dt = values::parseDate(t);
    if (!dt)
        sqlite3_result_error(ctx, kMismatch, -1);
    else if (!values::inJetRange(*dt))
        sqlite3_result_error(ctx, kOverflow, -1);
    else
        resultText(ctx, values::toStorage(*dt));
}

void toNum(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL || type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const QString t = argText(argv[0]);
    if (t.trimmed().isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (auto v = values::parseNumber(t))
        sqlite3_result_double(ctx, *v);
    else
        sqlite3_result_error(ctx, kMismatch, -1);
}

void now(sqlite3_context* ctx, int, sqlite3_value**)
{
    QDateTime dt = clockNow(ctx);
    dt.setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
    resultText(ctx, values::toStorage(dt));
}

void today(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, values::toStorage(clockNow(ctx).date()));
}

// Jet's Format() for the date patterns (DD, MM, YYYY, HH, NN, SS and separators) and a few
// number patterns.
QString formatDate(const QDateTime& dt, const QString& fmt)
{
    const QString f = fmt.toUpper();
    if (f == "SHORT DATE")
        return dt.date().toString(values::shortDateFormat());
    if (f == "GENERAL DATE")
        return values::dateText(dt);
    if (f == "LONG TIME")
        return dt.time().toString(QStringLiteral("HH:mm:ss"));
    QString out;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        qsizetype n = 1;
        while (i + n < f.size() && f[i + n] == c)
            ++n;
        const QDate d = dt.date();
        const QTime t = dt.time();
        auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        switch (c.unicode()) {
        case 'D': out += n >= 2 ? two(d.day()) : QString::number(d.day()); break;
        case 'M': out += n >= 2 ? two(d.month()) : QString::number(d.month()); break;
        case 'Y': out += n >= 3 ? QString::number(d.year()) : two(d.year() % 100); break;
        case 'H': out += n >= 2 ? two(t.hour()) : QString::number(t.hour()); break;
        case 'N': out += n >= 2 ? two(t.minute()) : QString::number(t.minute()); break;
        case 'S': out += n >= 2 ? two(t.second()) : QString::number(t.second()); break;
        default: out += QString(n, c); break;
        }
        i += n;
    }
    return out;
}

void format(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString fmt = argText(argv[1]);
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_TEXT) {
        const QString t = argText(argv[0]);
        if (auto dt = values::fromStorage(t)) {
            resultText(ctx, formatDate(*dt, fmt));
            return;
        }
        if (!values::parseNumber(t)) {
            resultText(ctx, t);
            return;
        }
    }
    const double v = type == SQLITE_TEXT ? *values::parseNumber(argText(argv[0])) : sqlite3_value_double(argv[0]);
    const int dot = fmt.indexOf('.');
    if (fmt.compare("Fixed", Qt::CaseInsensitive) == 0 || fmt.compare("Standard", Qt::CaseInsensitive) == 0) {
        resultText(ctx, QLocale().toString(v, 'f', 2));
    } else if (fmt.contains('0') || fmt.contains('#')) {
        const int decimals = dot < 0 ? 0 : int(fmt.size() - dot - 1);
        QLocale loc;
        if (!fmt.contains(','))
            loc.setNumberOptions(QLocale::OmitGroupSeparator);
        resultText(ctx, loc.toString(values::roundHalfEven(v, decimals), 'f', decimals));
    } else {
        resultText(ctx, values::numberText(v));
    }
}

// A numeric argument, also given as text in the regional form; a text that is no number is the
// engine's type mismatch (reported on ctx, false returned).
bool numberArg(sqlite3_context* ctx, sqlite3_value* arg, double* out)
{
    if (sqlite3_value_type(arg) != SQLITE_TEXT) {
        *out = sqlite3_value_double(arg);
        return true;
    }
    const auto p = values::parseNumber(argText(arg));
    if (!p) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return false;
    }
    *out = *p;
    return true;
}

void roundFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    double v = 0;
    if (!numberArg(ctx, argv[0], &v))
        return;
    const int digits = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL ? sqlite3_value_int(argv[1]) : 0;
    const double r = values::roundHalfEven(v, digits);
    if (digits <= 0 && std::fabs(r) < 9e15)
        sqlite3_result_int64(ctx, qint64(r));
    else
        sqlite3_result_double(ctx, r);
}

void oaDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    if (auto dt = values::fromStorage(argText(argv[0])))
        sqlite3_result_double(ctx, values::oleDate(*dt));
    else
        sqlite3_result_error(ctx, kMismatch, -1);
}

// CInt, CLng, CByte: halves to even, and a value outside the type's range is an error.
void wholeFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    double v = 0;
    if (!numberArg(ctx, argv[0], &v))
        return;
    const double r = values::roundHalfEven(v);
    if (!(r >= sqlite3_value_double(argv[1]) && r <= sqlite3_value_double(argv[2]))) {
        sqlite3_result_error(ctx, kOverflow, -1);
        return;
    }
    sqlite3_result_int64(ctx, qint64(r));
}

void ucase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, turkish::upper(catText(argv[0])));
}

void lcase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, turkish::lower(catText(argv[0])));
}

// Grouping and sorting compare many equal texts: those need no decoding.
bool sameBytes(int na, const void* a, int nb, const void* b)
{
    return na == nb && std::memcmp(a, b, size_t(na)) == 0;
}

int collateTurkish(void*, int na, const void* a, int nb, const void* b)
{
    if (sameBytes(na, a, nb, b))
        return 0;
    return turkish::compareUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

int collateFolded(void*, int na, const void* a, int nb, const void* b)
{
    if (sameBytes(na, a, nb, b))
        return 0;
    return turkish::compareFoldedUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

void destroyClock(void* p)
{
    delete static_cast<Clock*>(p);
}

}  // namespace

void registerJetFunctions(sqlite3* db, std::function<QDateTime()> clock)
{
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Fn { const char* name; int argc; void (*fn)(sqlite3_context*, int, sqlite3_value**); int flags; };
    const Fn fns[] = {
        {"jet_fold", 1, fold, det},
        {"jet_flike", 2, foldedLike, det},
        {"jet_cat", -1, cat, det},
        {"jet_datetext", 1, dateText, det},
        {"jet_todate", 1, toDate, det},
        {"jet_tonum", 1, toNum, det},
        {"jet_format", 2, format, det},
        {"jet_round", 1, roundFn, det},
        {"jet_round", 2, roundFn, det},
        {"jet_oadate", 1, oaDate, det},
        {"jet_whole", 3, wholeFn, det},
        {"jet_ucase", 1, ucase, det},
        {"jet_lcase", 1, lcase, det},
    };
    for (const Fn& f : fns)
        sqlite3_create_function_v2(db, f.name, f.argc, f.flags, nullptr, f.fn, nullptr, nullptr, nullptr);
    // The clock is shared by the two time functions; the first registration owns it.
    auto* shared = new Clock(std::move(clock));
    sqlite3_create_function_v2(db, "jet_now", 0, SQLITE_UTF8, shared, now, nullptr, nullptr, destroyClock);
    sqlite3_create_function_v2(db, "jet_today", 0, SQLITE_UTF8, shared, today, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(db, "jet_tr", SQLITE_UTF8, nullptr, collateTurkish, nullptr);
    sqlite3_create_collation_v2(db, "jet_ci", SQLITE_UTF8, nullptr, collateFolded, nullptr);
}

}  // namespace zev
