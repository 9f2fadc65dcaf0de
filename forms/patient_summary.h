#pragma once
// The patient summary "epikriz" of the patient window (actepikriz): identity and diagnosis, the
// approved course applications, the follow-up notes, the laboratory results and the nuclear
// medicine and radiology reports of one patient.

#include "report_engine.h"

#include <QString>
#include <optional>

class QWidget;

namespace zev {
class AppContext;
class Dataset;
}

namespace zev::forms {

// The follow-up page's three test lists. The summary reads the patient's test records through
// them, so that afterwards they list every test record of the patient. Null: queries of its own.
struct PatientTestQueries {
    Dataset* laboratory = nullptr;
    Dataset* radiology = nullptr;
    Dataset* nuclear = nullptr;
};

struct PatientSummary {
    std::optional<Report> report;  // prepared; empty when there is nothing to print
    bool failed = false;           // a query failed, and the "Hata" box has been shown
};

// The summary of one patient; no report when the patient has neither a follow-up nor an approved
// application.
PatientSummary buildPatientSummary(AppContext& context, const QString& tcNo, PatientTestQueries tests = {});

// "Epikriz Raporu": asks, builds and shows the summary in the preview, or tells why it cannot.
void printPatientSummary(AppContext& context, const QString& tcNo, PatientTestQueries tests = {}, QWidget* parent = nullptr);

}  // namespace zev::forms
