// The schedule rules: the interval pattern and its gaps, the re-spacing of following dates, the
// popup commands a row allows and the questions of an approval.

#include "schedule_rules.h"

#include <QLocale>
#include <QTest>
#include <climits>

using namespace zev::course;

namespace {

// Dates in the tables are days after this one; kNoDate stands for a row without a date.
const QDate kDay(2026, 12, 23);
constexpr int kNoDate = INT_MIN;

QDate day(int offset)
{
    return offset == kNoDate ? QDate() : kDay.addDays(offset);
}

QList<int> offsets(const QList<QDate>& dates)
{
    QList<int> out;
    for (const QDate& d : dates)
        out << (d.isValid() ? int(kDay.daysTo(d)) : kNoDate);
    return out;
}

// Six labelled, planned rows of a series dated far from the dates the tables set.
const QStringList kLabels = {QStringLiteral("1. Kür 1. gün"), QStringLiteral("1. Kür 8. gün"),
                             QStringLiteral("1. Kür 15. gün"), QStringLiteral("2. Kür 1. gün"),
                             QStringLiteral("2. Kür 8. gün"), QStringLiteral("2. Kür 15. gün")};
const QList<int> kOldDates = {200, 201, 202, 203, 204, 205};
const QList<int> kPlanned = {0, 0, 0, 0, 0, 0};

QList<ScheduleRow> scheduleRows(const QStringList& labels, const QList<int>& dates, const QList<int>& statuses)
{
    QList<ScheduleRow> rows;
    for (qsizetype i = 0; i < labels.size(); ++i)
        rows << ScheduleRow{labels.at(i), day(dates.at(i)), statuses.at(i)};
    return rows;
}

}  // namespace

class TstScheduleRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void gapSequence_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("gaps");
        QTest::newRow("two weekly then a fortnight") << "_2_7_1_14" << 7 << QList<int>{7, 7, 14, 7, 7, 14, 7};
        QTest::newRow("one segment") << "_3_7" << 4 << QList<int>{7, 7, 7, 7};
        QTest::newRow("days 1 and 8 of 21") << "_1_7_1_14" << 5 << QList<int>{7, 14, 7, 14, 7};
        QTest::newRow("changing intervals") << "_1_28_2_21" << 5 << QList<int>{28, 21, 21, 28, 21};
        QTest::newRow("two-digit count") << "_8_7_8_14_99_28" << 18
                                         << QList<int>{7, 7, 7, 7, 7, 7, 7, 7, 14, 14, 14, 14, 14, 14, 14, 14, 28, 28};
        QTest::newRow("leading zero") << "_02_07" << 3 << QList<int>{7, 7, 7};
        QTest::newRow("none asked") << "_2_7" << 0 << QList<int>{};
    }
    void gapSequence()
    {
        QFETCH(QString, pattern);
        QFETCH(int, count);
        QFETCH(QList<int>, gaps);
        const IntervalPattern p = ParseIntervalPattern(pattern);
        QVERIFY2(p.isValid(), qPrintable(p.error));
        QVERIFY(IsIntervalPattern(pattern));
        QCOMPARE(p.badSegment, 0);
        QCOMPARE(p.gapSequence(count), gaps);
        for (int j = 0; j < count; ++j)
            QCOMPARE(p.gap(j), gaps.at(j));
    }

    void badPattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("segmentText");
        QTest::addColumn<QList<int>>("usableGaps");  // the gaps before the bad segment
        QTest::newRow("empty") << "" << 1 << "" << QList<int>{};
        QTest::newRow("a plain number") << "21" << 1 << "21" << QList<int>{};
        QTest::newRow("no leading underscore") << "2_7_1_14" << 1 << "2_7_1_14" << QList<int>{};
        QTest::newRow("count zero") << "_0_7" << 1 << "_0_7" << QList<int>{};
        QTest::newRow("interval zero") << "_2_0" << 1 << "_2_0" << QList<int>{};
        QTest::newRow("three digits") << "_2_100" << 1 << "_2_100" << QList<int>{};
        QTest::newRow("negative") << "_-1_7" << 1 << "_-1_7" << QList<int>{};
        QTest::newRow("trailing space") << "_2_7 " << 1 << "_2_7 " << QList<int>{};
        QTest::newRow("non-ASCII digit") << QStringLiteral("_\u0662_7") << 1 << QStringLiteral("_\u0662_7") << QList<int>{};
        QTest::newRow("letter in second") << "_2_7_a_14" << 2 << "_a_14" << QList<int>{7, 7};
        QTest::newRow("missing count") << "_2_7__14" << 2 << "__14" << QList<int>{7, 7};
        QTest::newRow("count without interval") << "_2_7_1" << 2 << "_1" << QList<int>{7, 7};
        QTest::newRow("trailing underscore") << "_2_7_1_14_" << 3 << "_" << QList<int>{7, 7, 14};
        QTest::newRow("decimal comma") << "_2_7,5" << 1 << "_2_7,5" << QList<int>{};
    }
    void badPattern()
    {
        QFETCH(QString, pattern);
        QFETCH(int, segment);
        QFETCH(QString, segmentText);
        QFETCH(QList<int>, usableGaps);
        const IntervalPattern p = ParseIntervalPattern(pattern);
        QVERIFY(!p.isValid());
        QVERIFY(!IsIntervalPattern(pattern));
        QCOMPARE(p.badSegment, segment);
        QVERIFY2(p.error.contains(QStringLiteral("\"%1\"").arg(pattern)), qPrintable(p.error));
        QVERIFY2(p.error.contains(QStringLiteral("%1. bölüm (\"%2\")").arg(segment).arg(segmentText)),
                 qPrintable(p.error));
        // A bad pattern never starts over: after its good gaps it tells nothing more.
        QCOMPARE(p.gapSequence(20), usableGaps);
        QCOMPARE(p.gap(int(usableGaps.size())), -1);
    }

    void respace_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<int>>("dates");      // before the change
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("newDate");
        QTest::addColumn<int>("fixedInterval");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<QList<int>>("moved");
        QTest::addColumn<int>("stop");

        const auto None = int(RespaceStop::None);
        QTest::newRow("pattern from the first row")
            << kLabels << kOldDates << kPlanned << 0 << 0 << 0 << "_2_7_1_14"
            << QList<int>{0, 7, 14, 28, 35, 42} << QList<int>{1, 2, 3, 4, 5} << None;
        // Gap g(i - 1) belongs to the row's place in the list, not to its distance from the change.
        QTest::newRow("pattern from the third row")
            << kLabels << kOldDates << kPlanned << 2 << 50 << 0 << "_2_7_1_14"
            << QList<int>{200, 201, 50, 64, 71, 78} << QList<int>{3, 4, 5} << None;
        QTest::newRow("fixed interval 21")
            << kLabels << kOldDates << kPlanned << 0 << 0 << 21 << ""
            << QList<int>{0, 21, 42, 63, 84, 105} << QList<int>{1, 2, 3, 4, 5} << None;
        QTest::newRow("fixed interval from the last but one")
            << kLabels << kOldDates << kPlanned << 4 << -3 << 21 << ""
            << QList<int>{200, 201, 202, 203, -3, 18} << QList<int>{5} << None;
        QTest::newRow("pattern wins over the fixed interval")
            << kLabels << kOldDates << kPlanned << 0 << 0 << 21 << "_3_7"
            << QList<int>{0, 7, 14, 21, 28, 35} << QList<int>{1, 2, 3, 4, 5} << None;
        QTest::newRow("blank pattern uses the fixed interval")
            << kLabels << kOldDates << kPlanned << 0 << 0 << 14 << "  "
            << QList<int>{0, 14, 28, 42, 56, 70} << QList<int>{1, 2, 3, 4, 5} << None;
        QTest::newRow("neither: nothing moves")
            << kLabels << kOldDates << kPlanned << 0 << 0 << 0 << ""
            << QList<int>{0, 201, 202, 203, 204, 205} << QList<int>{} << int(RespaceStop::NoInterval);
        QTest::newRow("negative interval: nothing moves")
            << kLabels << kOldDates << kPlanned << 0 << 0 << -7 << ""
            << QList<int>{0, 201, 202, 203, 204, 205} << QList<int>{} << int(RespaceStop::NoInterval);

        QStringList unlabelled = kLabels;
        unlabelled[2].clear();
        unlabelled[4] = QStringLiteral("   ");
        QTest::newRow("empty labels keep their date and their gap")
            << unlabelled << QList<int>{200, 201, kNoDate, 203, 204, 205} << kPlanned << 0 << 0 << 0 << "_2_7_1_14"
            << QList<int>{0, 7, kNoDate, 28, 204, 42} << QList<int>{1, 3, 5} << None;
        QTest::newRow("approved and cancelled rows keep their date")
            << kLabels << kOldDates << QList<int>{2, 0, 2, 3, 0, 0} << 0 << 0 << 21 << ""
            << QList<int>{0, 21, 202, 203, 84, 105} << QList<int>{1, 4, 5} << None;

        QTest::newRow("bad pattern: rows moved before the bad segment keep their date")
            << kLabels << kOldDates << kPlanned << 0 << 0 << 0 << "_2_7_x_14"
            << QList<int>{0, 7, 14, 203, 204, 205} << QList<int>{1, 2} << int(RespaceStop::BadPattern);
        QTest::newRow("bad pattern from the third row")
            << kLabels << kOldDates << kPlanned << 2 << 50 << 21 << "_2_7_x_14"
            << QList<int>{200, 201, 50, 203, 204, 205} << QList<int>{} << int(RespaceStop::BadPattern);
        QTest::newRow("bad pattern at once")
            << kLabels << kOldDates << kPlanned << 0 << 0 << 21 << "7"
            << QList<int>{0, 201, 202, 203, 204, 205} << QList<int>{} << int(RespaceStop::BadPattern);
        QTest::newRow("bad pattern not reached from the last row")
            << kLabels << kOldDates << kPlanned << 5 << 0 << 0 << "_x"
            << QList<int>{200, 201, 202, 203, 204, 0} << QList<int>{} << None;
        QTest::newRow("changed row emptied")
            << kLabels << kOldDates << kPlanned << 1 << kNoDate << 21 << ""
            << QList<int>{200, kNoDate, 202, 203, 204, 205} << QList<int>{} << int(RespaceStop::NoDate);
    }
    void respace()
    {
        QFETCH(QStringList, labels);
        QFETCH(QList<int>, dates);
        QFETCH(QList<int>, statuses);
        QFETCH(int, changed);
        QFETCH(int, newDate);
        QFETCH(int, fixedInterval);
        QFETCH(QString, pattern);
        QFETCH(QList<int>, expected);
        QFETCH(QList<int>, moved);
        QFETCH(int, stop);

        QList<ScheduleRow> rows = scheduleRows(labels, dates, statuses);
        rows[changed].date = day(newDate);
        const RespaceOutcome out = RespaceFollowingDates(rows, changed, fixedInterval, pattern);
        QCOMPARE(offsets(out.dates), expected);
        QCOMPARE(out.moved, moved);
        QCOMPARE(int(out.stop), stop);
        QCOMPARE(out.message.isEmpty(), out.stop == RespaceStop::None);
        if (out.stop == RespaceStop::BadPattern) {
            QVERIFY2(out.message.startsWith(ParseIntervalPattern(pattern).error), qPrintable(out.message));
            QVERIFY2(out.message.contains(QStringLiteral("güncellenmedi")), qPrintable(out.message));
        }
    }

    void popupEnabling_data()
    {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QList<int>>("dates");
        QTest::addColumn<int>("focused");
        QTest::addColumn<bool>("reprepareBefore");
        QTest::addColumn<bool>("approve");
        QTest::addColumn<bool>("withdraw");
        QTest::addColumn<bool>("reprepare");
        const QList<int> dated = {0, 7, 14, 21};
        const int marker = int(kDay.daysTo(QDate(1899, 1, 30)));

        QTest::newRow("first planned row") << QList<int>{0, 0, 0, 0} << dated << 0 << false << true << false << false;
        QTest::newRow("first row keeps re-prepare") << QList<int>{0, 0, 0, 0} << dated << 0 << true << true << false << true;
        QTest::newRow("first row without date") << QList<int>{0, 0, 0, 0} << QList<int>{kNoDate, 7, 14, 21} << 0 << false << false << false << false;
        QTest::newRow("empty date marker") << QList<int>{0, 0, 0, 0} << QList<int>{marker, 7, 14, 21} << 0 << false << false << false << false;
        QTest::newRow("middle row after an approved one") << QList<int>{2, 0, 0, 0} << dated << 1 << false << true << false << true;
        QTest::newRow("middle row after a planned one") << QList<int>{0, 0, 0, 0} << dated << 1 << true << false << false << false;
        QTest::newRow("prepared middle row") << QList<int>{2, 1, 0, 0} << dated << 1 << true << true << false << false;
        QTest::newRow("approved row before a planned one") << QList<int>{2, 2, 0, 0} << dated << 1 << false << false << true << false;
        QTest::newRow("approved row before an approved one") << QList<int>{2, 2, 2, 0} << dated << 1 << false << false << false << false;
        QTest::newRow("approved row without date") << QList<int>{2, 2, 0, 0} << QList<int>{0, kNoDate, 14, 21} << 1 << false << false << false << false;
        QTest::newRow("last row regardless of the previous") << QList<int>{0, 0, 0, 0} << dated << 3 << false << true << false << false;
        QTest::newRow("last approved row") << QList<int>{2, 2, 2, 2} << dated << 3 << false << false << true << false;
        QTest::newRow("cancelled row") << QList<int>{2, 3, 0, 0} << dated << 1 << true << false << false << false;
        QTest::newRow("unknown code") << QList<int>{2, 7, 0, 0} << dated << 1 << false << false << false << false;
        QTest::newRow("no focused row") << QList<int>{0, 0, 0, 0} << dated << -1 << true << false << false << false;
        QTest::newRow("focus past the end") << QList<int>{0, 0, 0, 0} << dated << 4 << true << false << false << false;
    }
    void popupEnabling()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(QList<int>, dates);
        QFETCH(int, focused);
        QFETCH(bool, reprepareBefore);
        QFETCH(bool, approve);
        QFETCH(bool, withdraw);
        QFETCH(bool, reprepare);
        const QStringList labels(statuses.size(), QStringLiteral("1. Kür"));
        const PopupEnabling e = ApplicationPopupEnabling(scheduleRows(labels, dates, statuses), focused, reprepareBefore);
        QCOMPARE(e.approve, approve);
        QCOMPARE(e.withdraw, withdraw);
        QCOMPARE(e.reprepare, reprepare);
    }

    void approvalQuestion_data()
    {
        QTest::addColumn<QDate>("planned");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("difference");
        QTest::addColumn<QString>("question");
        const QString onTheDay = QStringLiteral("Ayşe O'Neil Kişi İçin 23.12.2026 Tarihli Kür Onaylansın Mı?");
        QTest::newRow("planned day") << kDay << kDay << 0 << onTheDay;
        QTest::newRow("three days late") << kDay << kDay.addDays(3) << 3
                                         << "Onaylama Tarihi Planlanan Tarihten 3 Gün Sonra ? Seçili Kür Onaylansın Mı?";
        QTest::newRow("two days early") << kDay << kDay.addDays(-2) << -2
                                        << "Onaylama Tarihi Planlanan Tarihten 2 Gün Önce ? Seçili Kür Onaylansın Mı?";
        QTest::newRow("across the new year") << kDay << QDate(2027, 1, 12) << 20
                                             << "Onaylama Tarihi Planlanan Tarihten 20 Gün Sonra ? Seçili Kür Onaylansın Mı?";
        QTest::newRow("empty date marker") << QDate(1899, 1, 30) << kDay << int(QDate(1899, 1, 30).daysTo(kDay)) << onTheDay;
    }
    void approvalQuestion()
    {
        QFETCH(QDate, planned);
        QFETCH(QDate, today);
        QFETCH(int, difference);
        QFETCH(QString, question);
        QCOMPARE(ApprovalDayDifference(planned, today), difference);
        QCOMPARE(ApprovalQuestion(QStringLiteral("Ayşe O'Neil"), QStringLiteral("23.12.2026"), planned, today), question);
    }

    void approvalTexts()
    {
        QCOMPARE(WithdrawQuestion(QStringLiteral("Ali Veli"), QStringLiteral("23.12.2026")),
                 QStringLiteral("Ali Veli Kişi İçin 23.12.2026 Tarihli Kür Onay Kaldırılsın Mı?"));
        QCOMPARE(RespaceQuestion(),
                 QStringLiteral("Sonraki Gelen Kür Bilgilerinin Tarihleri Güncellenecektir.Onaylıyor Musunuz?"));
        QCOMPARE(ApprovalNotDoneMessage(),
                 QStringLiteral("Tarihleri Güncellemediğiniz İçin Onay İşlemi Gerçekleştirilmedi"));
    }

    void reprepareCheck_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("proceed");
        QTest::addColumn<QString>("notice");
        QTest::newRow("planned") << 0 << true << "";
        QTest::newRow("prepared") << 1 << false << "23.12.2026 Tarihli Kür Daha Önceden Hazırlanmıştır.";
        QTest::newRow("approved") << 2 << false << "23.12.2026 Tarihli Kür Daha Önceden Onaylanmıştır.";
        QTest::newRow("cancelled") << 3 << false << "23.12.2026 Tarihli Kür Daha Önceden İptal Edilmiştir.";
        QTest::newRow("unknown code") << 9 << false << "";
    }
    void reprepareCheck()
    {
        QFETCH(int, status);
        QFETCH(bool, proceed);
        QFETCH(QString, notice);
        const ReprepareCheck c = CheckReprepare(status, QStringLiteral("23.12.2026"));
        QCOMPARE(c.proceed, proceed);
        QCOMPARE(c.notice, notice);
        if (proceed)
            QCOMPARE(ReprepareQuestion(QStringLiteral("Ali Veli"), QStringLiteral("23.12.2026")),
                     QStringLiteral("Ali Veli Kişi İçin 23.12.2026 Tarihli Kür Önceki Kürden Verilsin Mi?"));
    }

    void statusCaptions_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("printed");
        QTest::newRow("planned") << 0 << "Planlandı" << "Planlandı";
        QTest::newRow("prepared") << 1 << "Hazırlandı" << "Hazırlandı";
        QTest::newRow("approved") << 2 << "Tamamlandı" << "Onaylandı";
        QTest::newRow("cancelled") << 3 << "İptal Edildi" << "İptal Edildi";
        QTest::newRow("outside the codes") << 4 << "" << "";
        QTest::newRow("negative") << -1 << "" << "";
    }
    void statusCaptions()
    {
        QFETCH(int, status);
        QFETCH(QString, listed);
        QFETCH(QString, printed);
        QCOMPARE(ApplicationStatusCaption(status), listed);
        QCOMPARE(PrintedApplicationStatusCaption(status), printed);
    }
};

QTEST_APPLESS_MAIN(TstScheduleRules)
#include "tst_schedule_rules.moc"
