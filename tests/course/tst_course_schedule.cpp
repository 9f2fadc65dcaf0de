// The application dates of the course window over seeded series: loading, approving on, after and
// before the planned day, re-spacing the following dates, the popup's enabling, withdrawing,
// re-preparing with a new dose record, adding and deleting applications, and a status change
// that the database refuses half-way.

#include "course_fixture.h"

#include "typing.h"

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

namespace {

// One application row of patient 11111111111 on protocol 1 (course 101): label, stored date
// ("" for the empty date 30.01.1899), status.
struct Seed {
    const char* label;
    const char* date;
    int status;
};

// Rows get the keys 501, 502, ... in order; the protocol gets the interval and the pattern.
QString seedSchedule(const QString& db, const QList<Seed>& rows, const QString& interval = QStringLiteral("NULL"),
                     const QString& pattern = QStringLiteral("NULL"))
{
    QString sql = QStringLiteral("UPDATE t_kur SET GUN_SAYI=%1, GUN_SAYI_DIGER=%2 WHERE PROTOKOL_ID=1;").arg(interval, pattern);
    int id = 501;
    for (const Seed& s : rows) {
        const QString date = *s.date ? QString::fromLatin1(s.date) : QStringLiteral("1899-01-30");
        const QString approved = s.status == 2 ? date : QStringLiteral("1899-01-30");
        sql += QStringLiteral("INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI)"
                              " VALUES (%1,101,1,'%2','%3','11111111111',%4,'%5');")
                   .arg(id++)
                   .arg(QString::fromUtf8(s.label), date)
                   .arg(s.status)
                   .arg(approved);
    }
    // Rows of another protocol and of another patient stay out of the list.
    sql += QStringLiteral("INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI) VALUES"
                          " (601,104,20,'Başka protokol','2026-12-22','11111111111',0,'1899-01-30'),"
                          " (602,103,1,'Başka hasta','2026-12-22','33333333333',0,'1899-01-30');");
    return execSql(db, sql);
}

const QList<Seed> kThree{{"1. Kür", "2026-12-02", 2}, {"2. Kür", "2026-12-23", 0}, {"3. Kür", "2027-01-13", 0}};

struct ScheduleFixture : CourseFixture {
    course::TF_KurHazirlama* win = nullptr;

    bool start(const QList<Seed>& rows, const QString& interval = QStringLiteral("21"),
               const QString& pattern = QStringLiteral("NULL"))
    {
        if (!prepare() || !seedSchedule(db(), rows, interval, pattern).isEmpty())
            return false;
        win = &open();
        if (!select(101))
            return false;
        win->PageControl1->setCurrentWidget(win->pgDetail);
        return win->PageControl1->currentWidget() == win->pgDetail;
    }
    QAbstractItemModel* model() const { return win->Tree_Uygulama->model(); }
    QString cell(int row, int column) const { return model()->index(row, column).data().toString(); }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r)
            out << cell(r, c);
        return out;
    }
    void focus(int row) const { win->Tree_Uygulama->setCurrentIndex(model()->index(row, 1)); }
    // Opens and closes the popup on the focused row; its items as enabled then.
    QList<bool> popup() const
    {
        win->pUygulama->popup(win->Tree_Uygulama->mapToGlobal(QPoint(5, 5)));
        QList<bool> out;
        for (const char* a : {"actonay", "actonay_kaldir", "actkuronceki"}) {
            auto* item = win->pUygulama->findChild<QAction*>(QStringLiteral("pUygulama_") + QLatin1String(a));
            out << (item && item->isEnabled() && action(QLatin1String(a))->isEnabled());
        }
        win->pUygulama->hide();
        return out;
    }
    // The dates of the dose history's columns.
    QStringList historyDates() const
    {
        QStringList out;
        QTreeWidgetItem* header = win->Tree_Order->headerItem();
        for (int c = 0; c < win->Tree_Order->columnCount(); ++c) {
            const QString caption = header->text(c).trimmed();
            if (!win->Tree_Order->isColumnHidden(c) && QDate::fromString(caption, QStringLiteral("dd.MM.yyyy")).isValid())
                out << caption;
        }
        return out;
    }
    QString stored(const QString& sql) const
    {
        const QStringList rows = readRows(db(), sql);
        return rows.isEmpty() ? QStringLiteral("<no row>") : rows.join(QLatin1Char(';'));
    }
};

}  // namespace

class TestCourseSchedule : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void loadsTheSeries();
    void clickBringsTheDatesIntoView();
    void approve_data();
    void approve();
    void noToRespacingKeepsThePlannedDate();
    void respaceWhileEditing_data();
    void respaceWhileEditing();
    void dateEditor_data();
    void dateEditor();
    void popupEnabling_data();
    void popupEnabling();
    void withdraw();
    void reprepareRefused_data();
    void reprepareRefused();
    void reprepareMovesTheFollowingRows();
    void repreparedRowsMoveWhenSaved();
    void addAndDelete();
    void approvalKeepsTheListsSearch();
    void failingStatusUpdateChangesNothing_data();
    void failingStatusUpdateChangesNothing();
};

void TestCourseSchedule::loadsTheSeries()
{
    ScheduleFixture f;
    QVERIFY(f.start({{"1. Kür", "2026-12-02", 2}, {"2. Kür", "", 0}, {"3. Kür", "2027-01-13", 1}, {"Ara", "2027-01-20", 3}}));
    QCOMPARE(f.column(0), (QStringList{"1. Kür", "2. Kür", "3. Kür", "Ara"}));
    QCOMPARE(f.column(1), (QStringList{"02.12.2026", "", "13.01.2027", "20.01.2027"}));
    QCOMPARE(f.column(2), (QStringList{"Tamamlandı", "Planlandı", "Hazırlandı", "İptal Edildi"}));
    QCOMPARE(f.column(4), (QStringList{"501", "502", "503", "504"}));
    QCOMPARE(f.column(5), (QStringList{"101", "101", "101", "101"}));
    QCOMPARE(f.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("TARİH"));
    QCOMPARE(f.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("ONAY"));
    // Only the label, the date and the status are shown; outside editing nothing can be changed.
    for (int c = 3; c < 6; ++c)
        QVERIFY(f.win->Tree_Uygulama->isColumnHidden(c));
    QVERIFY(!(f.model()->flags(f.model()->index(1, 1)) & Qt::ItemIsEditable));
    f.win->qHasta_Tedavi.edit();
    QVERIFY(f.model()->flags(f.model()->index(1, 1)) & Qt::ItemIsEditable);
    QVERIFY(f.model()->flags(f.model()->index(1, 0)) & Qt::ItemIsEditable);
    QVERIFY(!(f.model()->flags(f.model()->index(1, 2)) & Qt::ItemIsEditable));
    f.win->qHasta_Tedavi.cancel();
    QVERIFY(!(f.model()->flags(f.model()->index(1, 1)) & Qt::ItemIsEditable));
    // The popup opens on the dates and on the dose history beside them.
    for (QWidget* list : {static_cast<QWidget*>(f.win->Tree_Uygulama), static_cast<QWidget*>(f.win->Tree_Order)}) {
        emit list->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(f.win->pUygulama->isVisible());
        f.win->pUygulama->hide();
    }
    // Another course of the same patient on another protocol has its own series.
    QVERIFY(f.trigger(QStringLiteral("actlast")));
    QCOMPARE(f.currentId(), 104);
    QCOMPARE(f.column(0), QStringList{"Başka protokol"});
}

void TestCourseSchedule::clickBringsTheDatesIntoView()
{
    ScheduleFixture f;
    QVERIFY(f.start(kThree));
    f.win->resize(1400, 500);
    QTest::qWait(50);
    QScrollBar* bar = f.win->ScrollBox1->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(0);
    QWidget* viewport = f.win->Tree_Uygulama->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, f.win->Tree_Uygulama->visualRect(f.model()->index(1, 0)).center());
    QCOMPARE(bar->value(), qMin(1000, bar->maximum()));
    QCOMPARE(f.win->Tree_Uygulama->currentIndex().row(), 1);
}

void TestCourseSchedule::approve_data()
{
    QTest::addColumn<QString>("planned");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("thirdStored");  // the next row's stored date afterwards
    const QString respace = QStringLiteral("Sonraki Gelen Kür Bilgilerinin Tarihleri Güncellenecektir.Onaylıyor Musunuz?");
    QTest::newRow("on the planned day")
        << "2026-12-23" << QStringList{"İsmail Işık Kişi İçin 23.12.2026 Tarihli Kür Onaylansın Mı?"} << "2027-01-06";
    QTest::newRow("three days late")
        << "2026-12-20"
        << QStringList{"Onaylama Tarihi Planlanan Tarihten 3 Gün Sonra ? Seçili Kür Onaylansın Mı?", respace}
        << "2027-01-13";
    QTest::newRow("two days early")
        << "2026-12-25"
        << QStringList{"Onaylama Tarihi Planlanan Tarihten 2 Gün Önce ? Seçili Kür Onaylansın Mı?", respace}
        << "2027-01-13";
}

// The clock stands at 23.12.2026; the protocol gives one application every 21 days.
void TestCourseSchedule::approve()
{
    QFETCH(QString, planned);
    QFETCH(QStringList, asked);
    QFETCH(QString, thirdStored);
    ScheduleFixture f;
    const QByteArray plannedDate = planned.toLatin1();
    QVERIFY(f.start({{"1. Kür", "2026-12-02", 2}, {"2. Kür", plannedDate.constData(), 0}, {"3. Kür", "2027-01-06", 0}}));
    f.focus(1);
    QCOMPARE(f.popup(), (QList<bool>{true, false, true}));
    for (int i = 0; i < asked.size(); ++i)
        f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actonay")));
    QCOMPARE(f.dialogs.texts(Kind::Ask), asked);
    QCOMPARE(f.dialogs.titles(Kind::Ask), QStringList(asked.size(), QStringLiteral("Uyarı")));
    QCOMPARE(f.dialogs.count(Kind::Inform), 0);
    QCOMPARE(f.stored(QStringLiteral("SELECT ONAY_DRM,TARIH,ONAY_TARIHI FROM t_hasta_kur_uygulama WHERE ID=502")),
             QStringLiteral("2|2026-12-23|2026-12-23"));
    QCOMPARE(f.stored(QStringLiteral("SELECT KUR_ONAY_TARIHI,KUR_TARIHI FROM t_hasta_kur WHERE Id=101")),
             QStringLiteral("2026-12-23|2026-12-23"));
    // Approving late or early moved the next application 21 days after the day of approval, and
    // the move is kept; on the planned day the next one keeps its date.
    QCOMPARE(f.stored(QStringLiteral("SELECT TARIH,ONAY_DRM FROM t_hasta_kur_uygulama WHERE ID=503")), thirdStored + "|0");
    QCOMPARE(f.cell(1, 2), QStringLiteral("Tamamlandı"));
    QCOMPARE(f.cell(1, 1), QStringLiteral("23.12.2026"));
    QCOMPARE(f.historyDates(), (QStringList{"02.12.2026", "23.12.2026"}));
    QCOMPARE(f.cell(1, 3), QStringLiteral("23.12.2026"));
    QCOMPARE(f.cell(2, 1), QDate::fromString(thirdStored, Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy")));
    // The course stays the one shown, and the next application is now the one to approve.
    QCOMPARE(f.currentId(), 101);
    QCOMPARE(f.errors, QStringList{});
    f.focus(2);
    QCOMPARE(f.popup(), (QList<bool>{true, false, true}));
    f.focus(1);
    QCOMPARE(f.popup(), (QList<bool>{false, true, false}));
}

void TestCourseSchedule::noToRespacingKeepsThePlannedDate()
{
    ScheduleFixture f;
    QVERIFY(f.start({{"1. Kür", "2026-12-02", 2}, {"2. Kür", "2026-12-20", 0}, {"3. Kür", "2027-01-10", 0}}));
    f.focus(1);
    f.dialogs.answerAsk(true);
    f.dialogs.answerAsk(false);
    QVERIFY(f.trigger(QStringLiteral("actonay")));
    QCOMPARE(f.dialogs.count(Kind::Ask), 2);
    QCOMPARE(f.dialogs.texts(Kind::Inform), QStringList{"Tarihleri Güncellemediğiniz İçin Onay İşlemi Gerçekleştirilmedi"});
    QCOMPARE(f.dialogs.titles(Kind::Inform), QStringList{"Uyarı"});
    QCOMPARE(f.column(1), (QStringList{"02.12.2026", "20.12.2026", "10.01.2027"}));
    QCOMPARE(f.column(2), (QStringList{"Tamamlandı", "Planlandı", "Planlandı"}));
    QCOMPARE(f.stored(QStringLiteral("SELECT ONAY_DRM,TARIH FROM t_hasta_kur_uygulama WHERE ID IN (502,503) ORDER BY ID")),
             QStringLiteral("0|2026-12-20;0|2027-01-10"));
    QCOMPARE(f.stored(QStringLiteral("SELECT KUR_ONAY_TARIHI,KUR_TARIHI FROM t_hasta_kur WHERE Id=101")),
             QStringLiteral("2026-12-02|2026-12-01"));
    // Asked again, the questions come again: the No was not remembered as a Yes.
    f.dialogs.clear();
    f.dialogs.answerAsk(true);
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actonay")));
    QCOMPARE(f.dialogs.count(Kind::Ask), 2);
    QCOMPARE(f.column(2), (QStringList{"Tamamlandı", "Tamamlandı", "Planlandı"}));
    QCOMPARE(f.column(1), (QStringList{"02.12.2026", "23.12.2026", "13.01.2027"}));
}

void TestCourseSchedule::respaceWhileEditing_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("changed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QString>("notice");  // a part of the notice shown, or "" for none
    const QDate d(2027, 1, 4);
    QTest::newRow("pattern from the first row")
        << "NULL" << "'_2_7_1_14'" << 0 << d << true
        << QStringList{"04.01.2027", "11.01.2027", "18.01.2027", "01.02.2027", "08.02.2027", "15.02.2027"} << "";
    QTest::newRow("pattern from the third row")
        << "NULL" << "'_2_7_1_14'" << 2 << QDate(2027, 1, 20) << true
        << QStringList{"01.01.2027", "02.01.2027", "20.01.2027", "03.02.2027", "10.02.2027", "17.02.2027"} << "";
    QTest::newRow("pattern before a fixed interval")
        << "5" << "'_1_10'" << 3 << QDate(2027, 1, 7) << true
        << QStringList{"01.01.2027", "02.01.2027", "03.01.2027", "07.01.2027", "17.01.2027", "27.01.2027"} << "";
    QTest::newRow("every 21 days from a middle row")
        << "21" << "NULL" << 2 << QDate(2027, 1, 10) << true
        << QStringList{"01.01.2027", "02.01.2027", "10.01.2027", "31.01.2027", "21.02.2027", "14.03.2027"} << "";
    QTest::newRow("answer no")
        << "21" << "NULL" << 2 << QDate(2027, 1, 10) << false
        << QStringList{"01.01.2027", "02.01.2027", "10.01.2027", "04.01.2027", "05.01.2027", "06.01.2027"} << "";
    QTest::newRow("bad pattern keeps the rows already moved")
        << "NULL" << "'_2_7_1_x'" << 0 << d << true
        << QStringList{"04.01.2027", "11.01.2027", "18.01.2027", "04.01.2027", "05.01.2027", "06.01.2027"}
        << "2. bölüm";
    QTest::newRow("neither interval nor pattern")
        << "NULL" << "NULL" << 1 << d << true
        << QStringList{"01.01.2027", "04.01.2027", "03.01.2027", "04.01.2027", "05.01.2027", "06.01.2027"}
        << "aralığı tanımlı olmadığı";
}

void TestCourseSchedule::respaceWhileEditing()
{
    QFETCH(QString, interval);
    QFETCH(QString, pattern);
    QFETCH(int, changed);
    QFETCH(QDate, date);
    QFETCH(bool, answer);
    QFETCH(QStringList, dates);
    QFETCH(QString, notice);
    ScheduleFixture f;
    QVERIFY(f.start({{"1", "2027-01-01", 0}, {"2", "2027-01-02", 0}, {"3", "2027-01-03", 0},
                     {"4", "2027-01-04", 0}, {"5", "2027-01-05", 0}, {"6", "2027-01-06", 0}},
                    interval, pattern));
    f.win->qHasta_Tedavi.edit();
    f.focus(changed);
    f.dialogs.answerAsk(answer);
    QVERIFY(f.model()->setData(f.model()->index(changed, 1), date));
    QCOMPARE(f.dialogs.texts(Kind::Ask),
             QStringList{"Sonraki Gelen Kür Bilgilerinin Tarihleri Güncellenecektir.Onaylıyor Musunuz?"});
    QCOMPARE(f.column(1), dates);
    if (notice.isEmpty()) {
        QCOMPARE(f.dialogs.count(Kind::Inform), 0);
    } else {
        QCOMPARE(f.dialogs.count(Kind::Inform), 1);
        QVERIFY2(f.dialogs.texts(Kind::Inform).first().contains(notice), qPrintable(f.dialogs.texts(Kind::Inform).first()));
    }
    // Nothing reaches the database before the course is saved.
    QCOMPARE(f.stored(QStringLiteral("SELECT TARIH FROM t_hasta_kur_uygulama WHERE ID=506")), QStringLiteral("2027-01-06"));
}

void TestCourseSchedule::dateEditor_data()
{
    QTest::addColumn<QString>("typed");  // "<Delete>" for the Delete key on the cell
    QTest::addColumn<QString>("shown");
    QTest::newRow("a date") << "05.01.2027" << "05.01.2027";
    QTest::newRow("no such day becomes today") << "31.02.2027" << "23.12.2026";
    QTest::newRow("half a date becomes today") << "12.2026" << "23.12.2026";
    QTest::newRow("Delete clears") << "<Delete>" << "";
}

void TestCourseSchedule::dateEditor()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ScheduleFixture f;
    QVERIFY(f.start({{"1. Kür", "2026-12-02", 2}, {"2. Kür", "2026-12-28", 0}, {"3. Kür", "2027-01-13", 0}}));
    f.win->qHasta_Tedavi.edit();
    QTreeView* view = f.win->Tree_Uygulama;
    const QModelIndex cell = f.model()->index(1, 1);
    view->setCurrentIndex(cell);
    view->setFocus();
    f.dialogs.answerAsk(false);  // the following dates stay
    if (typed == QLatin1String("<Delete>")) {
        QTest::keyClick(view, Qt::Key_Delete);
    } else {
        view->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
        QVERIFY(editor);
        editor->selectAll();
        typeText(editor, typed);
        QCOMPARE(editor->text(), typed);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    QTRY_COMPARE(f.cell(1, 1), shown);
    QCOMPARE(f.cell(2, 1), QStringLiteral("13.01.2027"));
    QCOMPARE(f.model()->rowCount(), 3);
    QCOMPARE(f.dialogs.count(Kind::Ask), 1);
    // Outside editing the key does nothing.
    f.win->qHasta_Tedavi.cancel();
    f.win->PageControl1->setCurrentWidget(f.win->pgDetail);
    view->setCurrentIndex(f.model()->index(2, 1));
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(f.cell(2, 1), QStringLiteral("13.01.2027"));
}

void TestCourseSchedule::popupEnabling_data()
{
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<int>("focused");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QList<bool>>("enabled");  // approve, withdraw, re-prepare
    using L = QList<int>;
    using B = QList<bool>;
    QTest::newRow("first approved, next planned") << L{2, 0, 0} << 0 << false << B{false, true, true};
    QTest::newRow("first approved, next approved") << L{2, 2, 0} << 0 << false << B{false, false, true};
    QTest::newRow("middle after an approved one") << L{2, 0, 0} << 1 << false << B{true, false, true};
    QTest::newRow("middle after a planned one") << L{0, 0, 0} << 1 << false << B{false, false, false};
    QTest::newRow("middle prepared after an approved one") << L{2, 1, 0} << 1 << false << B{true, false, false};
    QTest::newRow("middle cancelled") << L{2, 3, 0} << 1 << false << B{false, false, false};
    QTest::newRow("last after a planned one") << L{0, 0, 0} << 2 << false << B{true, false, false};
    QTest::newRow("last approved") << L{2, 2, 2} << 2 << false << B{false, true, false};
    QTest::newRow("no row focused") << L{2, 0, 0} << -1 << false << B{false, false, false};
    QTest::newRow("while editing") << L{2, 0, 0} << 1 << true << B{false, false, false};
}

void TestCourseSchedule::popupEnabling()
{
    QFETCH(QList<int>, statuses);
    QFETCH(int, focused);
    QFETCH(bool, editing);
    QFETCH(QList<bool>, enabled);
    const char* dates[] = {"2026-12-02", "2026-12-23", "2027-01-13"};
    QList<Seed> rows;
    for (int i = 0; i < statuses.size(); ++i)
        rows << Seed{"Kür", dates[i], statuses[i]};
    ScheduleFixture f;
    QVERIFY(f.start(rows));
    if (editing)
        f.win->qHasta_Tedavi.edit();
    if (focused >= 0)
        f.focus(focused);
    QCOMPARE(f.popup(), enabled);
}

void TestCourseSchedule::withdraw()
{
    ScheduleFixture f;
    QVERIFY(f.start({{"1. Kür", "2026-12-02", 2}, {"2. Kür", "2026-12-22", 2}, {"3. Kür", "2027-01-12", 0}}));
    f.clock.set(QDateTime(QDate(2026, 12, 24), QTime(9, 30)));
    f.focus(1);
    QCOMPARE(f.historyDates(), (QStringList{"02.12.2026", "22.12.2026"}));
    QCOMPARE(f.popup(), (QList<bool>{false, true, false}));
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actonay_kaldir")));
    QCOMPARE(f.historyDates(), QStringList{"02.12.2026"});
    QCOMPARE(f.dialogs.texts(Kind::Ask), QStringList{"İsmail Işık Kişi İçin 22.12.2026 Tarihli Kür Onay Kaldırılsın Mı?"});
    QCOMPARE(f.stored(QStringLiteral("SELECT ONAY_DRM,TARIH,ONAY_TARIHI FROM t_hasta_kur_uygulama WHERE ID=502")),
             QStringLiteral("0|2026-12-24|2026-12-24"));
    QCOMPARE(f.stored(QStringLiteral("SELECT KUR_ONAY_TARIHI,KUR_TARIHI FROM t_hasta_kur WHERE Id=101")),
             QStringLiteral("2026-12-24|2026-12-22"));
    QCOMPARE(f.column(2), (QStringList{"Tamamlandı", "Planlandı", "Planlandı"}));
    QCOMPARE(f.cell(1, 1), QStringLiteral("24.12.2026"));
    // The following dates are left as they were.
    QCOMPARE(f.stored(QStringLiteral("SELECT TARIH FROM t_hasta_kur_uygulama WHERE ID=503")), QStringLiteral("2027-01-12"));
    // Now the first approval may be withdrawn, and the second one approved again.
    f.focus(0);
    QCOMPARE(f.popup().at(1), true);
    f.focus(1);
    QCOMPARE(f.popup().at(0), true);

    // Answering No changes nothing.
    f.dialogs.clear();
    f.focus(0);
    f.popup();
    f.dialogs.answerAsk(false);
    QVERIFY(f.trigger(QStringLiteral("actonay_kaldir")));
    QCOMPARE(f.dialogs.count(Kind::Ask), 1);
    QCOMPARE(f.stored(QStringLiteral("SELECT ONAY_DRM FROM t_hasta_kur_uygulama WHERE ID=501")), QStringLiteral("2"));
}

void TestCourseSchedule::reprepareRefused_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("notice");
    QTest::newRow("prepared") << 1 << "02.12.2026 Tarihli Kür Daha Önceden Hazırlanmıştır.";
    QTest::newRow("approved") << 2 << "02.12.2026 Tarihli Kür Daha Önceden Onaylanmıştır.";
    QTest::newRow("cancelled") << 3 << "02.12.2026 Tarihli Kür Daha Önceden İptal Edilmiştir.";
}

// The first row keeps the command as the page left it; the command itself refuses.
void TestCourseSchedule::reprepareRefused()
{
    QFETCH(int, status);
    QFETCH(QString, notice);
    ScheduleFixture f;
    QVERIFY(f.start({{"1. Kür", "2026-12-02", status}, {"2. Kür", "2026-12-23", 0}}));
    f.focus(0);
    QCOMPARE(f.popup().at(2), true);
    QVERIFY(f.trigger(QStringLiteral("actkuronceki")));
    QCOMPARE(f.dialogs.texts(Kind::Inform), QStringList{notice});
    QCOMPARE(f.dialogs.count(Kind::Ask), 0);
    QVERIFY(!f.w->isInsertingCourse());
}

void TestCourseSchedule::reprepareMovesTheFollowingRows()
{
    ScheduleFixture f;
    QVERIFY(f.start({{"1. Kür", "2026-12-02", 2}, {"2. Kür", "2026-12-23", 0}, {"3. Kür", "2027-01-13", 0}}));
    course::TF_KurHazirlama& w = *f.win;
    f.focus(1);
    QCOMPARE(f.popup().at(2), true);
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actkuronceki")));
    QCOMPARE(f.dialogs.texts(Kind::Ask), QStringList{"İsmail Işık Kişi İçin 23.12.2026 Tarihli Kür Önceki Kürden Verilsin Mi?"});
    QVERIFY(w.isInsertingCourse());
    QCOMPARE(w.PageControl1->currentWidget(), w.pgDetail);
    for (auto [field, value] : {std::pair{"TC_No", "11111111111"}, std::pair{"Isim", "İsmail Işık"},
                                std::pair{"Kur_Id", "1"}, std::pair{"Tani_Id", "1"}, std::pair{"Plan_Id", "1"},
                                std::pair{"Seri_No", "1"}, std::pair{"Boy", "175"}, std::pair{"Kilo", "80"},
                                std::pair{"Cinsiyet", "E"}, std::pair{"KAN_GRUBU", "A Rh+"},
                                std::pair{"VIZIT_BILGISI", "Nötropeni yok"}, std::pair{"KUR_TARIHI", "23.12.2026"}})
        QCOMPARE(w.qHasta_Tedavi.field(QString::fromLatin1(field)).asString(), QString::fromUtf8(value));
    // The new record is the signed-in doctor's, made now.
    QCOMPARE(w.qHasta_Tedavi.field(QStringLiteral("Doktor_Id")).asInt(), 7);
    QCOMPARE(w.qHasta_Tedavi.field(QStringLiteral("Tarih")).asDateTime(), f.clock.now());
    // The new record starts without a key and without the previous one's other values.
    QVERIFY(w.qHasta_Tedavi.field(QStringLiteral("Id")).isNull());
    QVERIFY(w.qHasta_Tedavi.field(QStringLiteral("KUR_ONAY_TARIHI")).isNull());
    QCOMPARE(f.column(2), (QStringList{"Tamamlandı", "Hazırlandı", "Planlandı"}));
    QCOMPARE(f.column(5), (QStringList{"101", "", ""}));
    const course::ApplicationRows rows = w.applicationRows();
    QCOMPARE(rows.size(), std::size_t(3));
    QCOMPARE(rows[0].courseId.toLongLong(), 101);
    QVERIFY(rows[1].courseId.isNull());
    QVERIFY(rows[2].courseId.isNull());
    QCOMPARE(rows[1].status, int(course::StatusPrepared));
    QCOMPARE(w.grpKur->title(), QStringLiteral("1 .Seri Kür Notları "));
    // Nothing is written before the new record is saved.
    QCOMPARE(f.stored(QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur")), QStringLiteral("4"));
    QCOMPARE(f.stored(QStringLiteral("SELECT GROUP_CONCAT(HASTA_KUR_ID||':'||ONAY_DRM) FROM t_hasta_kur_uygulama WHERE ID<600")),
             QStringLiteral("101:2,101:0,101:0"));
    // No approving while the new record is being prepared.
    QCOMPARE(f.popup(), (QList<bool>{false, false, false}));
    w.qHasta_Tedavi.cancel();
}

// Rows before the re-prepared one keep the old record; the others belong to the new one once it is saved.
void TestCourseSchedule::repreparedRowsMoveWhenSaved()
{
    ScheduleFixture f;
    QVERIFY(f.start({{"1. Kür", "2026-12-02", 2}, {"2. Kür", "2026-12-23", 0}, {"3. Kür", "2027-01-13", 0}}));
    QCOMPARE(execSql(f.db(), QString::fromUtf8(
                 "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas,Kilo,Boy,Cinsiyet) VALUES ('11111111111','İsmail','Işık',60,80,175,'E');"
                 "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,BIRIM_1,BIRIM_2,VERILIS_SEKLI,EMESIZ,GUN_1,SIRA_NO) VALUES"
                 " (101,11,60,117.6,'mg/m²','mg','IV','2','1',1);")), QString());
    f.win->PageControl1->setCurrentWidget(f.win->pgList);
    QVERIFY(f.select(101));
    f.win->PageControl1->setCurrentWidget(f.win->pgDetail);
    f.focus(1);
    f.popup();
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actkuronceki")));
    QVERIFY(f.w->isInsertingCourse());
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actSave")));
    QCOMPARE(f.dialogs.texts(Kind::Ask).last(), QStringLiteral("İsmail Işık Bilgileri Kayıt Edilsin Mi?"));
    QCOMPARE(f.errors, QStringList{});
    const QString newId = f.stored(QStringLiteral("SELECT MAX(Id) FROM t_hasta_kur"));
    QVERIFY(newId.toInt() > 104);
    QCOMPARE(f.stored(QStringLiteral("SELECT GROUP_CONCAT(HASTA_KUR_ID||':'||ONAY_DRM||':'||ACIKLAMA) FROM "
                                     "(SELECT * FROM t_hasta_kur_uygulama WHERE KUR_ID=1 AND TC_No='11111111111' ORDER BY ID)")),
             QStringLiteral("101:2:1. Kür,%1:1:2. Kür,%1:0:3. Kür").arg(newId));
}

void TestCourseSchedule::addAndDelete()
{
    ScheduleFixture f;
    QVERIFY(f.start(kThree));
    course::TF_KurHazirlama& w = *f.win;
    QVERIFY(!f.action(QStringLiteral("actuygulama_ekle"))->isEnabled());
    QVERIFY(!f.action(QStringLiteral("actuygulama_sil"))->isEnabled());
    QCOMPARE(f.action(QStringLiteral("actuygulama_ekle"))->text(), QStringLiteral("&Yeni Uygulama Ekle"));
    QCOMPARE(f.action(QStringLiteral("actuygulama_sil"))->text(), QStringLiteral("Seçili Uygulama Sil"));
    w.qHasta_Tedavi.edit();
    // No: nothing added.
    f.dialogs.answerAsk(false);
    QVERIFY(f.trigger(QStringLiteral("actuygulama_ekle")));
    QCOMPARE(f.model()->rowCount(), 3);
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actuygulama_ekle")));
    QCOMPARE(f.dialogs.texts(Kind::Ask), QStringList(2, QStringLiteral("Yeni Uygulama Eklenecektir.Onaylıyor Musunuz?")));
    QCOMPARE(f.model()->rowCount(), 4);
    QCOMPARE(f.cell(3, 0), QString());
    QCOMPARE(f.cell(3, 1), QStringLiteral("23.12.2026"));
    QCOMPARE(f.cell(3, 2), QStringLiteral("Planlandı"));
    QCOMPARE(f.cell(3, 3), QString());
    QCOMPARE(w.Tree_Uygulama->currentIndex(), f.model()->index(3, 0));
    QVERIFY(w.Tree_Uygulama->hasFocus());
    QCOMPARE(w.applicationRows().back().id, 0);

    f.dialogs.clear();
    f.focus(1);
    f.dialogs.answerAsk(false);
    QVERIFY(f.trigger(QStringLiteral("actuygulama_sil")));
    QCOMPARE(f.model()->rowCount(), 4);
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actuygulama_sil")));
    QCOMPARE(f.dialogs.texts(Kind::Ask), QStringList(2, QStringLiteral("Seçili 2. Kür Silinecek.Onaylıyor Musunuz?")));
    QCOMPARE(f.column(0), (QStringList{"1. Kür", "3. Kür", ""}));
    w.Tree_Uygulama->setCurrentIndex(QModelIndex());
    QVERIFY(f.trigger(QStringLiteral("actuygulama_sil")));
    QCOMPARE(f.dialogs.texts(Kind::Inform), QStringList{"Silinecek Uygulama Bulunmadı"});
    QCOMPARE(f.model()->rowCount(), 3);
    // Added and deleted rows wait for the save.
    QCOMPARE(f.stored(QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur_uygulama WHERE HASTA_KUR_ID=101")), QStringLiteral("3"));
}

void TestCourseSchedule::approvalKeepsTheListsSearch()
{
    ScheduleFixture f;
    QVERIFY(f.start(kThree));
    course::TF_KurHazirlama& w = *f.win;
    w.PageControl1->setCurrentWidget(w.pgList);
    w.SearchCourses(1, QStringLiteral("Işık"));
    const QString search = w.qHasta_Tedavi.sql();
    QCOMPARE(w.qHasta_Tedavi.recordCount(), 2);
    QVERIFY(f.select(101));
    w.PageControl1->setCurrentWidget(w.pgDetail);
    f.focus(1);
    f.popup();
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actonay")));
    QCOMPARE(w.qHasta_Tedavi.sql(), search);
    QCOMPARE(w.qHasta_Tedavi.recordCount(), 2);
    QCOMPARE(f.currentId(), 101);
    // The list shows the new dose change date.
    QCOMPARE(w.qHasta_Tedavi.field(QStringLiteral("KUR_ONAY_TARIHI")).asDate(), QDate(2026, 12, 23));
}

void TestCourseSchedule::failingStatusUpdateChangesNothing_data()
{
    QTest::addColumn<QString>("planned");
    QTest::addColumn<int>("asks");
    QTest::newRow("on the planned day") << "2026-12-23" << 1;
    QTest::newRow("late, with the following dates") << "2026-12-20" << 2;
}

void TestCourseSchedule::failingStatusUpdateChangesNothing()
{
    QFETCH(QString, planned);
    QFETCH(int, asks);
    ScheduleFixture f;
    const QByteArray plannedDate = planned.toLatin1();
    QVERIFY(f.start({{"1. Kür", "2026-12-02", 2}, {"2. Kür", plannedDate.constData(), 0}, {"3. Kür", "2027-01-10", 0}}));
    QCOMPARE(execSql(f.db(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF ONAY_DRM ON t_hasta_kur_uygulama "
                                             "BEGIN SELECT RAISE(ABORT, 'kilitli'); END;")),
             QString());
    const QStringList before = f.column(1);
    f.focus(1);
    f.popup();
    for (int i = 0; i < asks; ++i)
        f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actonay")));
    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors.first().startsWith(QLatin1String("Hata|")), qPrintable(f.errors.first()));
    QVERIFY2(f.errors.first().contains(QLatin1String("kilitli")), qPrintable(f.errors.first()));
    // The course record's update went back with the application's.
    QCOMPARE(f.stored(QStringLiteral("SELECT KUR_ONAY_TARIHI,KUR_TARIHI FROM t_hasta_kur WHERE Id=101")),
             QStringLiteral("2026-12-02|2026-12-01"));
    QCOMPARE(f.stored(QStringLiteral("SELECT ONAY_DRM,TARIH FROM t_hasta_kur_uygulama WHERE ID IN (502,503) ORDER BY ID")),
             QStringLiteral("0|") + planned + QStringLiteral(";0|2027-01-10"));
    QCOMPARE(f.column(2), (QStringList{"Tamamlandı", "Planlandı", "Planlandı"}));
    QCOMPARE(f.column(1), before);

    // A row removed from another workstation meanwhile is named, and nothing is written.
    QCOMPARE(execSql(f.db(), QStringLiteral("DROP TRIGGER refuse; DELETE FROM t_hasta_kur_uygulama WHERE ID=502;")), QString());
    f.dialogs.clear();
    f.focus(1);
    f.popup();
    for (int i = 0; i < asks; ++i)
        f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actonay")));
    QCOMPARE(f.dialogs.count(Kind::Inform), 1);
    QVERIFY2(f.dialogs.texts(Kind::Inform).first().contains(QStringLiteral("bulunamadı")), qPrintable(f.dialogs.texts(Kind::Inform).first()));
    QCOMPARE(f.stored(QStringLiteral("SELECT KUR_ONAY_TARIHI,KUR_TARIHI FROM t_hasta_kur WHERE Id=101")),
             QStringLiteral("2026-12-02|2026-12-01"));
    QCOMPARE(f.stored(QStringLiteral("SELECT TARIH FROM t_hasta_kur_uygulama WHERE ID=503")), QStringLiteral("2027-01-10"));
    QCOMPARE(f.column(1), before);
}

QTEST_MAIN(TestCourseSchedule)
#include "tst_course_schedule.moc"
