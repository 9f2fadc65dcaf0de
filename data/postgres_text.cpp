#include "postgres_text.h"

namespace zev::engine {

namespace {

bool identifierByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_'
        || u == '$' || u >= 0x80;
}

// The end of the quoted text, quoted name, comment or dollar-quoted text starting at i; i when
// none starts there.
qsizetype skipQuoted(const QByteArray& s, qsizetype i)
{
    const qsizetype n = s.size();
    const char c = s[i];
    if (c == '\'') {
        // E'...' texts escape with backslashes.
        const bool escapes = i > 0 && (s[i - 1] == 'E' || s[i - 1] == 'e') && (i < 2 || !identifierByte(s[i - 2]));
        for (qsizetype j = i + 1; j < n; ++j) {
            if (escapes && s[j] == '\\') {
                ++j;
            } else if (s[j] == '\'') {
                if (j + 1 < n && s[j + 1] == '\'')
                    ++j;
                else
                    return j + 1;
            }
        }
        return n;
    }
    if (c == '"') {
        for (qsizetype j = i + 1; j < n; ++j) {
            if (s[j] == '"') {
                if (j + 1 < n && s[j + 1] == '"')
                    ++j;
                else
                    return j + 1;
            }
        }
        return n;
    }
    if (c == '-' && i + 1 < n && s[i + 1] == '-') {
        const qsizetype end = s.indexOf('\n', i);
        return end < 0 ? n : end + 1;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
        int depth = 1;
        qsizetype j = i + 2;
        while (j < n && depth > 0) {
            if (s[j] == '/' && j + 1 < n && s[j + 1] == '*') {
                ++depth;
                j += 2;
            } else if (s[j] == '*' && j + 1 < n && s[j + 1] == '/') {
                --depth;
                j += 2;
            } else {
                ++j;
            }
        }
        return j;
    }
    if (c == '$' && (i == 0 || !identifierByte(s[i - 1]))) {
        // $tag$ ... $tag$; "$1" is a parameter, not a tag.
        qsizetype j = i + 1;
        if (j < n && identifierByte(s[j]) && !(s[j] >= '0' && s[j] <= '9') && s[j] != '$')
            while (j < n && identifierByte(s[j]) && s[j] != '$')
                ++j;
        if (j < n && s[j] == '$') {
            const QByteArray tag = s.mid(i, j - i + 1);
            const qsizetype end = s.indexOf(tag, j + 1);
            return end < 0 ? n : end + tag.size();
        }
    }
    return i;
}

}  // namespace

bool controlsTransaction(const QByteArray& sql)
{
    static const char* const kinds[] = {"BEGIN", "START", "COMMIT", "END", "ROLLBACK", "ABORT", "SAVEPOINT", "RELEASE"};
    bool atStart = true;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const qsizetype j = skipQuoted(sql, i);
        if (j != i) {
            const bool comment = sql[i] == '-' || sql[i] == '/';
            atStart = atStart && comment;
            i = j;
            continue;
        }
        const char c = sql[i];
        if (c == ';') {
            atStart = true;
            ++i;
            continue;
        }
        if (atStart && identifierByte(c)) {
            qsizetype e = i;
            while (e < n && identifierByte(sql[e]))
                ++e;
            const QByteArray word = sql.mid(i, e - i).toUpper();
            for (const char* k : kinds)
                if (word == k)
                    return true;
            atStart = false;
            i = e;
            continue;
        }
        if (!(c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '('))
            atStart = false;
        ++i;
    }
    return false;
}

QByteArray numberedParameters(const QByteArray& sql, int* count)
{
    QByteArray out;
    out.reserve(sql.size() + 16);
    int k = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype j = skipQuoted(sql, i);
        if (j != i) {
            out.append(sql.constData() + i, j - i);
            i = j;
            continue;
        }
        if (sql[i] == '?')
            out += '$' + QByteArray::number(++k);
        else
            out += sql[i];
        ++i;
    }
    if (count)
        *count = k;
    return out;
}

std::optional<PositionalInsert> positionalInsert(const QByteArray& sql)
{
    static constexpr char kHead[] = "INSERT INTO \"";
    static constexpr char kValues[] = " VALUES (";
    if (!sql.startsWith(kHead))
        return std::nullopt;
    const qsizetype nameStart = qsizetype(sizeof kHead) - 2;  // at the opening quote
    const qsizetype nameEnd = skipQuoted(sql, nameStart);
    PositionalInsert out;
    out.table = sql.mid(nameStart + 1, nameEnd - nameStart - 2).replace("\"\"", "\"");
    if (sql.mid(nameEnd, 8) == "\nSELECT ") {
        out.query = sql.mid(nameEnd + 1);
        return out;
    }
    if (sql.mid(nameEnd, qsizetype(sizeof kValues) - 1) != kValues)
        return std::nullopt;
    int depth = 0;
    bool any = false;
    out.values = 1;
    const qsizetype n = sql.size();
    for (qsizetype i = nameEnd + qsizetype(sizeof kValues) - 1; i < n;) {
        const qsizetype j = skipQuoted(sql, i);
        if (j != i) {
            any = true;
            i = j;
            continue;
        }
        const char c = sql[i++];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth-- == 0) {
                // One row, and nothing after it.
                if (!any || !sql.mid(i).trimmed().isEmpty())
                    return std::nullopt;
                return out;
            }
        } else if (c == ',' && depth == 0) {
            ++out.values;
        } else if (c != ' ') {
            any = true;
        }
    }
    return std::nullopt;
}

}  // namespace zev::engine
