#include "turkish.h"

namespace zev::turkish {

namespace {

// Primary weight of a lower-case letter in the Turkish alphabet; 0 when not a Turkish letter.
int letterWeight(char16_t c)
{
    static const char16_t alphabet[] = u"abcçdefgğhıijklmnoöpqrsştuüvwxyz";
    for (int i = 0; alphabet[i]; ++i)
        if (alphabet[i] == c)
            return i + 1;
    return 0;
}

char16_t lowerChar(char16_t c)
{
    switch (c) {
    case u'I': return u'ı';
    case u'İ': return u'i';
    default: break;
    }
    return QChar(c).toLower().unicode();
}

char16_t foldChar(char16_t c)
{
    switch (c) {
    case u'I': case u'ı': case u'İ': return u'i';
    default: break;
    }
    return QChar(c).toLower().unicode();
}

struct Key {
    int primary;   // class and letter
    int secondary; // 0 lower, 1 upper
    char16_t code;
};

Key computeKey(char16_t c);

// The keys of the ASCII characters, looked up rather than computed.
struct AsciiKeys {
    Key keys[128];
    AsciiKeys()
    {
        for (char16_t c = 0; c < 128; ++c)
            keys[c] = computeKey(c);
    }
};

const AsciiKeys kAscii;

Key keyOf(char16_t c)
{
    return c < 128 ? kAscii.keys[c] : computeKey(c);
}

Key computeKey(char16_t c)
{
    const char16_t lower = lowerChar(c);
    const int upperCase = lower != c ? 1 : 0;
    if (const int w = letterWeight(lower))
        return {3000 + w, upperCase, c};
    const QChar q(c);
    if (q.isDigit())
        return {2000 + q.digitValue(), 0, c};
    if (q.isSpace())
        return {0, 0, c};
    if (q.isLetter())  // letters of other alphabets after z, by code point
        return {4000 + lower, upperCase, c};
    return {1000 + (c & 0x3ff), 0, c};  // punctuation and symbols before digits
}

}  // namespace

QString fold(QStringView s)
{
    QString out;
    out.resize(s.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            d[i] = (c >= 'A' && c <= 'Z') ? QChar(c == 'I' ? u'i' : char16_t(c + 32)) : QChar(c);
        } else {
            d[i] = QChar(foldChar(c));
        }
    }
    return out;
}

namespace {

// The folds of U+0080..U+07FF (two-byte UTF-8, where the Turkish letters are), looked up.
struct TwoByteFolds {
    char16_t folded[0x800];
    TwoByteFolds()
    {
        for (char16_t c = 0; c < 0x800; ++c)
            folded[c] = c < 0x80 ? c : foldChar(c);
    }
};

const TwoByteFolds kTwoByte;

char* putUtf8(char* d, char16_t c)
{
    if (c < 0x80) {
        *d++ = char(c);
    } else if (c < 0x800) {
        *d++ = char(0xC0 | (c >> 6));
        *d++ = char(0x80 | (c & 0x3F));
    } else {
        *d++ = char(0xE0 | (c >> 12));
        *d++ = char(0x80 | ((c >> 6) & 0x3F));
        *d++ = char(0x80 | (c & 0x3F));
    }
    return d;
}

}  // namespace

bool foldUtf8(const char* s, int n, std::string& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    const auto* end = p + n;
    const size_t start = out.size();
    // A folded character takes at most half as many bytes again as the original (two to three).
    out.resize(start + size_t(n) + size_t(n) / 2 + 1);
    char* const base = out.data() + start;
    char* d = base;
    const auto fail = [&] {
        out.resize(start);
        return false;
    };
    const auto cont = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            *d++ = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            ++p;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (end - p < 2 || !cont(p[1]))
                return fail();
            d = putUtf8(d, kTwoByte.folded[((c & 0x1F) << 6) | (p[1] & 0x3F)]);
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (end - p < 3 || !cont(p[1]) || !cont(p[2]))
                return fail();
            const char16_t cp = char16_t(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            // Overlong forms, surrogates and noncharacters go the QString way.
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF) || (cp >= 0xFDD0 && cp <= 0xFDEF) || cp >= 0xFFFE)
                return fail();
            d = putUtf8(d, foldChar(cp));
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (end - p < 4 || !cont(p[1]) || !cont(p[2]) || !cont(p[3]))
                return fail();
            const char32_t cp = char32_t(((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F));
            if (cp < 0x10000 || cp > 0x10FFFF || (cp & 0xFFFE) == 0xFFFE)
                return fail();
            // Outside the BMP a letter keeps its case: UTF-16 folding sees two surrogates.
            for (int k = 0; k < 4; ++k)
                *d++ = char(p[k]);
            p += 4;
        } else {
            return fail();
        }
    }
    out.resize(start + size_t(d - base));
    return true;
}

namespace {

// Reads UTF-16 code units from a QStringView.
struct Utf16Reader {
    QStringView s;
    qsizetype i = 0;
    bool atEnd() const { return i >= s.size(); }
    char16_t next() { return s[i++].unicode(); }
};

// Decodes UTF-8 to UTF-16 code units (characters outside the BMP compare as U+FFFD).
struct Utf8Reader {
    const unsigned char* p;
    const unsigned char* end;
    char16_t pending = 0;  // the second half of a surrogate pair
    bool atEnd() const { return p >= end && !pending; }
    char16_t next()
    {
        if (pending) {
            const char16_t low = pending;
            pending = 0;
            return low;
        }
        const unsigned char c = *p++;
        if (c < 0x80)
            return c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : (c & 0x1F);
        for (; extra > 0 && p < end && (*p & 0xC0) == 0x80; --extra)
            cp = (cp << 6) | (*p++ & 0x3F);
        if (cp > 0xFFFF && cp <= 0x10FFFF) {
            cp -= 0x10000;
            pending = char16_t(0xDC00 + (cp & 0x3FF));
            return char16_t(0xD800 + (cp >> 10));
        }
        return cp > 0xFFFF ? char16_t(0xFFFD) : char16_t(cp);
    }
};

struct FoldingUtf8Reader {
    Utf8Reader r;
    bool atEnd() const { return r.atEnd(); }
    char16_t next()
    {
        const char16_t c = r.next();
        if (c < 0x80)
            return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
        return foldChar(c);
    }
};

template <typename R>
int compareWith(R a, R b, int tie = 0)
{
    while (!a.atEnd() && !b.atEnd()) {
        const char16_t ca = a.next(), cb = b.next();
        if (ca == cb)
            continue;
        const Key ka = keyOf(ca), kb = keyOf(cb);
        if (ka.primary != kb.primary)
            return ka.primary < kb.primary ? -1 : 1;
        if (tie == 0) {
            if (ka.secondary != kb.secondary)
                tie = ka.secondary < kb.secondary ? -1 : 1;
            else if (ka.code != kb.code)
                tie = ka.code < kb.code ? -1 : 1;
        }
    }
    if (!a.atEnd())
        return 1;
    if (!b.atEnd())
        return -1;
    return tie;
}

}  // namespace

int compare(QStringView a, QStringView b)
{
    return compareWith(Utf16Reader{a}, Utf16Reader{b});
}

int compareUtf8(const char* a, int na, const char* b, int nb)
{
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    return compareWith(Utf8Reader{pa, pa + na, 0}, Utf8Reader{pb, pb + nb, 0});
}

int compareFoldedUtf8(const char* a, int na, const char* b, int nb)
{
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    // The ASCII part, byte by byte; the rest (if any) decoded, carrying the tie on.
    const int n = na < nb ? na : nb;
    int tie = 0;
    int i = 0;
    for (; i < n; ++i) {
        unsigned ca = pa[i], cb = pb[i];
        if ((ca | cb) >= 0x80)
            break;
        if (ca >= 'A' && ca <= 'Z')
            ca += 32;
        if (cb >= 'A' && cb <= 'Z')
            cb += 32;
        if (ca == cb)
            continue;
        const Key ka = keyOf(char16_t(ca)), kb = keyOf(char16_t(cb));
        if (ka.primary != kb.primary)
            return ka.primary < kb.primary ? -1 : 1;
        if (tie == 0)
            tie = ca < cb ? -1 : 1;
    }
    if (i == n && na == nb)
        return tie;
    return compareWith(FoldingUtf8Reader{{pa + i, pa + na, 0}}, FoldingUtf8Reader{{pb + i, pb + nb, 0}}, tie);
}

bool hasLetters(QStringView s)
{
    for (QChar c : s)
        if (c.isLetter())
            return true;
    return false;
}

QString upper(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c == u'i')
            out += u'İ';
        else if (c == u'ı')
            out += u'I';
        else
            out += c.toUpper();
    }
    return out;
}

}  // namespace zev::turkish

namespace zev::turkish {

QString lower(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        out += QChar(lowerChar(c.unicode()));
    return out;
}

}  // namespace zev::turkish
