#pragma once
// The program's one source of the current date and time. The connection's NOW() and every
// date the windows compute come from here, so tests can fix the time.

#include <QDateTime>

namespace zev {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace zev
