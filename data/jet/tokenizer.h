#pragma once
// Splits a Jet statement into tokens. Keywords are plain identifiers here; the parser
// recognises them without regard to case.

#include <QString>
#include <QStringView>
#include <vector>

namespace zev::jet {

enum class Tok {
    End,
    Ident,        // bare name or keyword
    QuotedIdent,  // [name]
    String,       // 'text' or "text"; text = the value, quotes undone
    Integer,
    Decimal,
    Date,         // #...#; text = the body
    Param,        // :NAME; text = NAME
    OpenString,   // a text without its closing quote (to the end of the statement)
    OpenDate,     // a date without its closing '#' 
    LParen, RParen, Comma, Dot, Bang, Semicolon,
    Star, Slash, Backslash, Plus, Minus, Amp,
    Eq, Ne, Lt, Gt, Le, Ge,
};

struct Token {
    Tok kind = Tok::End;
    QString text;
    int pos = 0;  // offset in the statement
    int len = 0;
};

// Throws zev::DbError (without the statement) on an unterminated name or an unknown character;
// an unterminated text or date becomes one token that the parser reports in its context.
std::vector<Token> tokenize(const QString& sql);

// True when the token is the bare word `word` (ASCII, any case).
bool isWord(const Token& t, const char* word);

}  // namespace zev::jet
