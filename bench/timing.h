#pragma once
// What both benchmark programs measure with: standard output, elapsed milliseconds, medians.

#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <vector>

namespace zev::bench {

inline QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

inline double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace zev::bench
