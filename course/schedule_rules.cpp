#include "schedule_rules.h"

#include "values.h"

#include <QStringList>

namespace zev::course {

QString ApplicationStatusCaption(int status)
{
    switch (status) {
    case StatusPlanned: return QStringLiteral("Planlandı");
    case StatusPrepared: return QStringLiteral("Hazırlandı");
    case StatusApproved: return QStringLiteral("Tamamlandı");
    case StatusCancelled: return QStringLiteral("İptal Edildi");
    default: return {};
    }
}

QString PrintedApplicationStatusCaption(int status)
{
    return status == StatusApproved ? QStringLiteral("Onaylandı") : ApplicationStatusCaption(status);
}

bool HasApplicationDate(const QDate& date)
{
    return date.isValid() && !values::isEmptyDate(date);
}

// --- interval pattern -------------------------------------------------------------------------

namespace {

// A count or an interval: one or two ASCII digits, not zero.
int patternNumber(const QString& text)
{
    if (text.isEmpty() || text.size() > 2)
        return 0;
    int v = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

QString patternError(const QString& pattern, int segment, const QString& segmentText)
{
    return QStringLiteral("Protokolün uygulama aralığı \"%1\" hatalı: %2. bölüm (\"%3\") geçersiz. "
                          "Her bölüm alt çizgi, sayı, alt çizgi ve gün aralığından oluşur "
                          "(örnek \"_2_7_1_14\"); sayı ve aralık 1-99 arasında tam sayıdır.")
        .arg(pattern)
        .arg(segment)
        .arg(segmentText);
}

}  // namespace

int IntervalPattern::gap(int j) const
{
    if (j < 0 || gaps.isEmpty())
        return -1;
    if (!isValid())
        return j < gaps.size() ? gaps.at(j) : -1;
    return gaps.at(j % gaps.size());
}

QList<int> IntervalPattern::gapSequence(int count) const
{
    QList<int> out;
    for (int j = 0; j < count; ++j) {
        const int g = gap(j);
        if (g < 0)
            break;
        out << g;
    }
    return out;
}

IntervalPattern ParseIntervalPattern(const QString& text)
{
    IntervalPattern p;
    const QStringList parts = text.split(QLatin1Char('_'));
    if (text.isEmpty() || !parts.first().isEmpty()) {
        p.badSegment = 1;
        p.error = patternError(text, 1, text);
        return p;
    }
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        const int segment = int(i / 2) + 1;
        const bool complete = i + 1 < parts.size();
        const int count = patternNumber(parts.at(i));
        const int interval = complete ? patternNumber(parts.at(i + 1)) : 0;
        if (count == 0 || interval == 0) {
            QString segmentText = QLatin1Char('_') + parts.at(i);
            if (complete)
                segmentText += QLatin1Char('_') + parts.at(i + 1);
            p.badSegment = segment;
            p.error = patternError(text, segment, segmentText);
            return p;
        }
        for (int n = 0; n < count; ++n)
            p.gaps << interval;
        p.goodSegments = segment;
    }
    return p;
}

bool IsIntervalPattern(const QString& text)
{
    return ParseIntervalPattern(text).isValid();
}

// --- re-spacing -------------------------------------------------------------------------------

RespaceOutcome RespaceFollowingDates(const QList<ScheduleRow>& rows, int changed, int fixedInterval,
                                     const QString& pattern)
{
    RespaceOutcome out;
    for (const ScheduleRow& r : rows)
        out.dates << r.date;
    if (changed < 0 || changed >= rows.size() || changed + 1 == rows.size())
        return out;

    QDate x = rows.at(changed).date;
    if (!HasApplicationDate(x)) {
        out.stop = RespaceStop::NoDate;
        out.message = QStringLiteral("Değiştirilen uygulamanın tarihi boş olduğu için sonraki "
                                     "uygulamaların tarihleri güncellenmedi.");
        return out;
    }

    const bool usePattern = !pattern.trimmed().isEmpty();
    const IntervalPattern parsed = usePattern ? ParseIntervalPattern(pattern) : IntervalPattern{};
    if (!usePattern && fixedInterval <= 0) {
        // Without an interval every following row would land on the changed date.
        out.stop = RespaceStop::NoInterval;
        out.message = QStringLiteral("Protokolde uygulama aralığı tanımlı olmadığı için sonraki "
                                     "uygulamaların tarihleri güncellenmedi.");
        return out;
    }

    for (int i = changed + 1; i < rows.size(); ++i) {
        const int gap = usePattern ? parsed.gap(i - 1) : fixedInterval;
        if (gap < 0) {
            out.stop = RespaceStop::BadPattern;
            out.message = parsed.error + QLatin1Char(' ')
                + (out.moved.isEmpty()
                       ? QStringLiteral("Sonraki uygulamaların tarihleri güncellenmedi.")
                       : QStringLiteral("Bu bölümden önceki aralıklarla güncellenen tarihler korundu, "
                                        "sonraki uygulamaların tarihleri güncellenmedi."));
            return out;
        }
        x = x.addDays(gap);
        const ScheduleRow& r = rows.at(i);
        // An application already given or cancelled keeps the date it was recorded with.
        const bool closed = r.status == StatusApproved || r.status == StatusCancelled;
        if (r.label.trimmed().isEmpty() || closed)
            continue;
        out.dates[i] = x;
        out.moved << i;
    }
    return out;
}

// --- popup and approval -----------------------------------------------------------------------

PopupEnabling ApplicationPopupEnabling(const QList<ScheduleRow>& rows, int focused, bool reprepareBefore)
{
    PopupEnabling e;
    if (focused < 0 || focused >= rows.size())
        return e;
    const ScheduleRow& row = rows.at(focused);
    const bool dated = HasApplicationDate(row.date);
    e.approve = (row.status == StatusPlanned || row.status == StatusPrepared) && dated;
    e.withdraw = row.status == StatusApproved && dated;
    if (focused > 0)
        e.reprepare = rows.at(focused - 1).status == StatusApproved && row.status == StatusPlanned;
    else
        e.reprepare = reprepareBefore;
    if (focused + 1 < rows.size()) {
        if (rows.at(focused + 1).status == StatusApproved)
            e.withdraw = false;
        if (focused > 0 && rows.at(focused - 1).status != StatusApproved)
            e.approve = false;
    }
    return e;
}

int ApprovalDayDifference(const QDate& planned, const QDate& today)
{
    return int(planned.daysTo(today));
}

QString ApprovalQuestion(const QString& patientName, const QString& dateText, const QDate& planned,
                         const QDate& today)
{
    if (!HasApplicationDate(planned) || planned == today)
        return patientName + QStringLiteral(" Kişi İçin ") + dateText
            + QStringLiteral(" Tarihli Kür Onaylansın Mı?");
    const int d = ApprovalDayDifference(planned, today);
    return QStringLiteral("Onaylama Tarihi Planlanan Tarihten ") + QString::number(qAbs(d))
        + (d < 0 ? QStringLiteral(" Gün Önce") : QStringLiteral(" Gün Sonra"))
        + QStringLiteral(" ? Seçili Kür Onaylansın Mı?");
}

QString WithdrawQuestion(const QString& patientName, const QString& dateText)
{
    return patientName + QStringLiteral(" Kişi İçin ") + dateText
        + QStringLiteral(" Tarihli Kür Onay Kaldırılsın Mı?");
}

ReprepareCheck CheckReprepare(int status, const QString& dateText)
{
    ReprepareCheck c;
    switch (status) {
    case StatusPlanned: c.proceed = true; break;
    case StatusPrepared: c.notice = dateText + QStringLiteral(" Tarihli Kür Daha Önceden Hazırlanmıştır."); break;
    case StatusApproved: c.notice = dateText + QStringLiteral(" Tarihli Kür Daha Önceden Onaylanmıştır."); break;
    case StatusCancelled: c.notice = dateText + QStringLiteral(" Tarihli Kür Daha Önceden İptal Edilmiştir."); break;
    default: break;
    }
    return c;
}

QString ReprepareQuestion(const QString& patientName, const QString& dateText)
{
    return patientName + QStringLiteral(" Kişi İçin ") + dateText
        + QStringLiteral(" Tarihli Kür Önceki Kürden Verilsin Mi?");
}

QString RespaceQuestion()
{
    return QStringLiteral("Sonraki Gelen Kür Bilgilerinin Tarihleri Güncellenecektir.Onaylıyor Musunuz?");
}

QString ApprovalNotDoneMessage()
{
    return QStringLiteral("Tarihleri Güncellemediğiniz İçin Onay İşlemi Gerçekleştirilmedi");
}

}  // namespace zev::course
