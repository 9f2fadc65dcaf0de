#include "tokenizer.h"

#include "db_error.h"

namespace zev::jet {

namespace {

bool identStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool identPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The rest of the statement from `from`, as the engine quotes it in its messages.
QString restFrom(const QString& sql, qsizetype from)
{
    return sql.mid(from).trimmed();
}

}  // namespace

bool isWord(const Token& t, const char* word)
{
    return t.kind == Tok::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto push = [&](Tok k, qsizetype start, qsizetype end, QString text = {}) {
        out.push_back({k, std::move(text), int(start), int(end - start)});
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        if (c == u'\'' || c == u'"') {
            QString value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += sql[i++];
            }
            push(closed ? Tok::String : Tok::OpenString, start, i, value);
            continue;
        }
        if (c == u'[') {
            const qsizetype close = sql.indexOf(u']', i + 1);
            if (close < 0)
                throw DbError(QStringLiteral("Invalid bracketing of name '%1'.").arg(restFrom(sql, start)));
            push(Tok::QuotedIdent, start, close + 1, sql.mid(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (c == u'#') {
            const qsizetype close = sql.indexOf(u'#', i + 1);
            if (close < 0) {
                push(Tok::OpenDate, start, n, sql.mid(i + 1));
                break;
            }
            push(Tok::Date, start, close + 1, sql.mid(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        const bool afterName = !out.empty() && (out.back().kind == Tok::Ident || out.back().kind == Tok::QuotedIdent
                                                || out.back().kind == Tok::RParen);
        if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit() && !afterName)) {
            bool decimal = false;
            while (i < n && sql[i].isDigit())
                ++i;
            if (i < n && sql[i] == u'.' && (i + 1 >= n || sql[i + 1].isDigit() || !identStart(sql[i + 1]))) {
                decimal = true;
                ++i;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
                    ++j;
                if (j < n && sql[j].isDigit()) {
                    decimal = true;
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            push(decimal ? Tok::Decimal : Tok::Integer, start, i, sql.mid(start, i - start));
            continue;
        }
        if (identStart(c)) {
            while (i < n && identPart(sql[i]))
                ++i;
            push(Tok::Ident, start, i, sql.mid(start, i - start));
            continue;
        }
        if (c == u':' && i + 1 < n && identStart(sql[i + 1])) {
            ++i;
            while (i < n && identPart(sql[i]))
                ++i;
            push(Tok::Param, start, i, sql.mid(start + 1, i - start - 1));
            continue;
        }
        Tok k = Tok::End;
        qsizetype len = 1;
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        switch (c.unicode()) {
        case u'(': k = Tok::LParen; break;
        case u')': k = Tok::RParen; break;
        case u',': k = Tok::Comma; break;
        case u'.': k = Tok::Dot; break;
        case u'!': k = Tok::Bang; break;
        case u';': k = Tok::Semicolon; break;
        case u'*': k = Tok::Star; break;
        case u'/': k = Tok::Slash; break;
        case u'\\': k = Tok::Backslash; break;
        case u'+': k = Tok::Plus; break;
        case u'-': k = Tok::Minus; break;
        case u'&': k = Tok::Amp; break;
        case u'=': k = Tok::Eq; break;
        case u'<':
            if (next == u'>') { k = Tok::Ne; len = 2; }
            else if (next == u'=') { k = Tok::Le; len = 2; }
            else k = Tok::Lt;
            break;
        case u'>':
            if (next == u'=') { k = Tok::Ge; len = 2; }
            else k = Tok::Gt;
            break;
        default:
            throw DbError(QStringLiteral("Syntax error in query expression '%1'.").arg(restFrom(sql, start)));
        }
        i += len;
        push(k, start, i, sql.mid(start, len));
    }
    out.push_back({Tok::End, {}, int(n), 0});
    return out;
}

}  // namespace zev::jet
