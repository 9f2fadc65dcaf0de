#pragma once
// Types text into a widget as key presses, Turkish letters included (QTest::keyClicks takes
// Latin-1 only).

#include <QString>

class QWidget;

namespace zev::test {

void typeText(QWidget* w, const QString& text);

}  // namespace zev::test
