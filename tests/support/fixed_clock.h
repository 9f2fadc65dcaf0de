#pragma once
// A clock that stands still until the test moves it.

#include "clock.h"

#include <QDateTime>

namespace zev::test {

class FixedClock final : public zev::Clock {
public:
    explicit FixedClock(const QDateTime& now = QDateTime(QDate(2026, 12, 23), QTime(10, 0)))
        : m_now(now) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }
    void advanceSeconds(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};

}  // namespace zev::test
