#pragma once
// The rules of the application schedule that need no window: the protocol's interval pattern
// ("_2_7_1_14"), the re-spacing of the dates that follow a changed date, the status captions,
// the enabling of the schedule's popup commands and the questions of an approval.

#include <QDate>
#include <QList>
#include <QString>

namespace zev::course {

// Application status codes (t_hasta_kur_uygulama.ONAY_DRM).
enum ApplicationStatus : int {
    StatusPlanned = 0,
    StatusPrepared = 1,
    StatusApproved = 2,
    StatusCancelled = 3,
};

// The caption of a status code in the schedule list, and in print (empty outside 0..3).
QString ApplicationStatusCaption(int status);
QString PrintedApplicationStatusCaption(int status);

// True for a real date: neither invalid nor the empty date 30.01.1899.
bool HasApplicationDate(const QDate& date);

// --- interval pattern -------------------------------------------------------------------------

// A protocol's interval pattern (t_kur.GUN_SAYI_DIGER): one or more segments, each an underscore,
// a count, an underscore and an interval, counts and intervals whole numbers 1..99 written with
// one or two digits. "_2_7_1_14" gives the gaps 7, 7, 14, 7, 7, 14, ...
struct IntervalPattern {
    // One round of the gap sequence: each segment's interval, count times. When the text breaks the
    // grammar, the round of the segments read before the first bad one.
    QList<int> gaps;
    int goodSegments = 0;
    int badSegment = 0;   // 1-based number of the first bad segment; 0 when the text is sound
    QString error;        // a Turkish message naming the bad segment; empty when sound

    bool isValid() const { return error.isEmpty(); }
    // g(j), the gap between application j and j + 1 (counted from 0); -1 when the pattern cannot
    // tell it (a bad pattern whose good segments are used up).
    int gap(int j) const;
    // g(0) .. g(count - 1); for a bad pattern only the gaps it can tell.
    QList<int> gapSequence(int count) const;
};

IntervalPattern ParseIntervalPattern(const QString& text);
bool IsIntervalPattern(const QString& text);

// --- re-spacing -------------------------------------------------------------------------------

// One row of the schedule list as the rules see it.
struct ScheduleRow {
    QString label;        // ACIKLAMA
    QDate date;           // TARİH; invalid (or the empty date) when the row has no date
    int status = StatusPlanned;
};

enum class RespaceStop {
    None,        // every following row was handled
    BadPattern,  // the pattern broke the grammar; rows given a date before that keep it
    NoInterval,  // the protocol has neither a fixed interval nor a pattern; nothing moved
    NoDate,      // the changed row has no date to count from; nothing moved
};

struct RespaceOutcome {
    QList<QDate> dates;   // the date of every row afterwards, in list order
    QList<int> moved;     // positions of the rows given a new date
    RespaceStop stop = RespaceStop::None;
    QString message;      // a Turkish notice for the user when stop is not None
};

// From the changed row `changed` (its date already the new one), each following row i is set to
// the previous row's date plus the gap: `fixedInterval` days (t_kur.GUN_SAYI) when `pattern`
// (t_kur.GUN_SAYI_DIGER) is blank, g(i - 1) of the pattern otherwise. A row without a label, and an
// approved or cancelled row, keeps its date but still uses up its gap, so the rows after it are
// spaced as if it had moved. The changed row and the rows before it are never touched.
RespaceOutcome RespaceFollowingDates(const QList<ScheduleRow>& rows, int changed, int fixedInterval,
                                     const QString& pattern);

// --- popup and approval -----------------------------------------------------------------------

struct PopupEnabling {
    bool approve = false;    // actonay
    bool withdraw = false;   // actonay_kaldir
    bool reprepare = false;  // actkuronceki
};

// The commands of the schedule popup for the focused row (-1 for none). The first row keeps the
// re-prepare state it had before the popup opened (`reprepareBefore`). Approvals go in list order
// and are withdrawn from the end; the last row may be approved regardless of the one before.
PopupEnabling ApplicationPopupEnabling(const QList<ScheduleRow>& rows, int focused, bool reprepareBefore);

// Days from the planned date to the day of approval (negative when approving early).
int ApprovalDayDifference(const QDate& planned, const QDate& today);

// The question asked before approving. `dateText` is the planned date as the list shows it.
// On the planned day, or for a row without a date, the question names the patient and the date;
// otherwise it names the difference in days.
QString ApprovalQuestion(const QString& patientName, const QString& dateText, const QDate& planned,
                         const QDate& today);
QString WithdrawQuestion(const QString& patientName, const QString& dateText);

// Whether a row may be re-prepared with a new dose record: only a planned row goes on to the
// question; a prepared, approved or cancelled row is refused with a notice, any other code silently.
struct ReprepareCheck {
    bool proceed = false;
    QString notice;   // shown when not empty
};
ReprepareCheck CheckReprepare(int status, const QString& dateText);
QString ReprepareQuestion(const QString& patientName, const QString& dateText);
QString RespaceQuestion();
QString ApprovalNotDoneMessage();

}  // namespace zev::course
