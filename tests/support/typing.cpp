#include "typing.h"

#include <QTest>
#include <QWidget>

namespace zev::test {

void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        Qt::Key key = Qt::Key_unknown;
        if (u >= 'a' && u <= 'z')
            key = Qt::Key(Qt::Key_A + (u - 'a'));
        else if (u >= 'A' && u <= 'Z')
            key = Qt::Key(Qt::Key_A + (u - 'A'));
        else if (u >= '0' && u <= '9')
            key = Qt::Key(Qt::Key_0 + (u - '0'));
        else if (u == ' ')
            key = Qt::Key_Space;
        else if (u < 0x80)
            key = Qt::Key(u);
        QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
    }
}

}  // namespace zev::test
