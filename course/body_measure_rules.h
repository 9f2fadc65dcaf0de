#pragma once
// The questions the course window asks about a typed height, weight or body surface area, without
// widgets: what to show, in which order, with which text. The window shows them (title "Uyarı"),
// moves the focus and recomputes; the order of its steps is the order of the members below.

#include <QString>
#include <optional>

namespace zev::course {

// The hospital's plausibility limits; a limit that is not set is 0.
struct MeasureLimits {
    double lower = 0;
    double upper = 0;
};

struct MeasureCheck {
    // The field is empty: nothing happens at all.
    bool skip = false;
    // Outside the hospital's limits: show it, put the focus back on the field with its text
    // selected and stop; the value stays in the field.
    QString limitMessage;
    // The measure is 0: recompute the body surface area and the doses, ask nothing.
    bool zero = false;
    // Below or above the fixed adult bounds: ask (Yes/No); No sets the measure to 0, focuses the
    // field and stops.
    QString boundQuestion;
    // Far from the previous value: show it, then recompute.
    QString differenceMessage;
};

// `previous` is the patient's earlier value, 0 when there is none.
MeasureCheck CheckHeight(std::optional<double> height, MeasureLimits limits, double previous);
MeasureCheck CheckWeight(std::optional<double> weight, MeasureLimits limits, double previous);

// Fixed adult bounds and the difference from the previous value worth a notice.
inline constexpr double kHeightLowerBound = 140;
inline constexpr double kHeightUpperBound = 190;
inline constexpr double kWeightLowerBound = 50;
inline constexpr double kWeightUpperBound = 100;
inline constexpr double kMeasureDifference = 5;

struct BsaChangeCheck {
    // False: the BSA is not compared (no previous BSA, the field empty or 0); recompute the doses.
    bool compared = false;
    // More than 5 % away from the previous BSA: ask (Yes/No). No puts the previous BSA back; Yes
    // keeps the typed one as confirmed, so it is not recomputed from height and weight.
    QString question;
};

BsaChangeCheck CheckBsaChange(std::optional<double> bsa, double previousBsa);

inline const QString kMeasureTitle = QStringLiteral("Uyarı");

}  // namespace zev::course
