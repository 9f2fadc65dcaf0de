// zev-dose-bench: recomputing the doses of a 20-drug course, as every change of the reduction,
// the GFR or a measurement does, with the texts the drug table then shows. Prints the median of
// repeated runs beside the target. A measuring program, not a test.

#include "timing.h"
#include "dose_rules.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <chrono>
#include <vector>

using namespace zev;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    // A course of 20 drug rows with every unit of the rule and one outside it.
    const QStringList units{"mg/m²", "mg/kg", "auc", "mg", "mg/gün", "mcg/kg", "meq", "gy/gün", "mg/m²", "kBq/kg"};
    std::vector<course::DoseRow> rows;
    for (int i = 0; i < 20; ++i)
        rows.push_back({units[i % units.size()], 10.0 + i * 7.5, {}});

    constexpr int kRuns = 2000;
    std::vector<double> recompute, withTexts;
    recompute.reserve(kRuns);
    withTexts.reserve(kRuns);
    qsizetype sink = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Vary the inputs so that nothing is computed once and reused.
        const course::DoseMeasures m{60.0 + run % 40, 1.5 + (run % 50) / 100.0, 40.0 + run % 120};
        const int percent = run % 30;
        auto t0 = std::chrono::steady_clock::now();
        course::RecalculateDoses(rows, m, percent);
        recompute.push_back(bench::msSince(t0));

        t0 = std::chrono::steady_clock::now();
        course::RecalculateDoses(rows, m, percent);
        for (const course::DoseRow& row : rows)
            sink += course::doseText(row.computed.value, run % 2 == 0).size();
        withTexts.push_back(bench::msSince(t0));
    }

    auto& out = bench::out();
    out << "Doses of a 20-drug course (median of " << kRuns << " runs; target: well under 1 ms)\n";
    out << "  recompute:                 " << QString::number(bench::median(recompute) * 1000.0, 'f', 2) << " µs\n";
    out << "  recompute and show texts:  " << QString::number(bench::median(withTexts) * 1000.0, 'f', 2) << " µs\n";
    out << "  (" << sink << " characters shown)\n";
    out.flush();
    return 0;
}
