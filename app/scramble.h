#pragma once
// ScrambleText: the reversible character shift of the stored login name.
//
// The text is taken as 8-bit codes (its UTF-8 bytes, so every character is representable);
// each code is shifted by one offset modulo 256. An encoded text holds one character per
// 8-bit code, U+0100 + code, so the stored value is always a valid, printable string (no NUL,
// no control characters) whatever the shift produced.

#include <QString>

namespace zev {

constexpr int kScrambleKey = 1907;

// mode 1 encodes, mode 0 decodes, any other mode returns the text unchanged.
QString ScrambleText(int mode, const QString& text, int key = kScrambleKey);

}  // namespace zev
