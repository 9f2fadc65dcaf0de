#include "scramble.h"

namespace zev {

namespace {

constexpr char16_t kBase = 0x100;

int offsetOf(int key)
{
    const int off = ((key % 256) + 256) % 256;
    return off == 0 ? 1 : off;  // a zero shift would store the name in the clear
}

}  // namespace

QString ScrambleText(int mode, const QString& text, int key)
{
    const int off = offsetOf(key);
    if (mode == 1) {
        const QByteArray bytes = text.toUtf8();
        QString out;
        out.reserve(bytes.size());
        for (char b : bytes)
            out += QChar(char16_t(kBase + ((static_cast<unsigned char>(b) + off) & 0xFF)));
        return out;
    }
    if (mode == 0) {
        QByteArray bytes;
        bytes.reserve(text.size());
        for (QChar c : text) {
            // Characters outside the encoded range are taken as their own 8-bit code.
            const int code = c.unicode() >= kBase && c.unicode() < kBase + 256 ? c.unicode() - kBase : (c.unicode() & 0xFF);
            bytes += char((code - off + 256) & 0xFF);
        }
        return QString::fromUtf8(bytes);
    }
    return text;
}

}  // namespace zev
