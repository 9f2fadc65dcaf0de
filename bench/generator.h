#pragma once
// Fills a copy of the delivered database with a synthetic clinic: patients, their courses, the
// application dates of each course and its drug rows, written in the engine's stored forms.
// The data is pseudo-random but fixed by the seed, so two runs measure the same file.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace zev::bench {

struct ClinicSize {
    qint64 patients = 100000;
    qint64 courses = 300000;
    qint64 applications = 1500000;
    qint64 drugRows = 3000000;

    static ClinicSize scaled(double factor);
};

struct GeneratorConfig {
    ClinicSize size;
    QDateTime now;            // application dates are spread over two years either side of it
    std::uint64_t seed = 20250312;

    // One line naming everything the generated file depends on; kept beside the file so that a
    // later run can tell whether the file may be reused.
    QString fingerprint() const;
};

// The search fragments the generator plants: each matches about 0.5 % of the patients.
// Only the planted name contains the fragment.
QString adSearchFragment();      // a lower-case part of a first name
QString soyadSearchFragment();   // a surname fragment as typed, in capitals

// Writes the synthetic clinic into `path`, which must be a copy of the delivered database with
// empty patient and course tables. Throws std::runtime_error with the engine's message.
void generateClinic(const QString& path, const GeneratorConfig& config);

// The generated clinic of a benchmark's work file `database`: reused when the stamp beside it
// names `config`, otherwise made again from the delivered database `source` (then `addition`, when
// given, adds what the benchmark needs and is part of what the stamp vouches for). Messages name
// `tool`; false after a failure, which has been reported.
bool prepareClinic(const QString& source, const QString& database, const GeneratorConfig& config, const char* tool,
                   const std::function<bool(const QString&)>& addition = {});

}  // namespace zev::bench
