// The course window over a copy of the delivered database with seeded courses: the course grid
// and its lookup texts, the search of the three kinds, the header fields of the detail page, moving
// through the courses, the blinking schedule label, the commands' enabled state and closing.

#include "course_fixture.h"

#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "lookup_combo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>

using namespace zev;
using namespace zev::test;

namespace {

// What a widget shows, as the user reads it.
QString shownText(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    if (auto* r = qobject_cast<QRadioButton*>(w))
        return r->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    return QStringLiteral("<no text>");
}

// An expected text, or "sql:" and a query on the database whose first value it is.
QString expectedText(const QString& db, const QString& expected)
{
    if (!expected.startsWith(QLatin1String("sql:")))
        return expected;
    const QStringList rows = readRows(db, expected.mid(4));
    return rows.isEmpty() ? QStringLiteral("<no row>") : rows.first();
}

QList<int> listedIds(course::TF_KurHazirlama& w)
{
    QList<int> ids;
    ui::DatasetTableModel* m = w.findChild<ui::DatasetGrid*>(QStringLiteral("Grid_Kur_"))->datasetModel();
    const int col = m->columnOf(QStringLiteral("Id"));
    for (int r = 0; r < m->rowCount(); ++r)
        ids << m->index(r, col).data(ui::DatasetTableModel::ValueRole).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

class TestCourseWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void gridColumnsInOrder();
    void gridShowsLookupTexts_data();
    void gridShowsLookupTexts();
    void searchCourses_data();
    void searchCourses();
    void detailShowsHeaderFields_data();
    void detailShowsHeaderFields();
    void diagnosisChoiceOffersThePatientsOwn();
    void navigationOnDetailLoadsEachCourse();
    void navigationOnListOnlyMovesTheGrid();
    void cycleLabelBlinksOnlyWithASchedule();
    void commandsFollowTheRecord_data();
    void commandsFollowTheRecord();
    void closingRefusedWhileEditing();
    void wheelTurnsTheDetailPage_data();
    void wheelTurnsTheDetailPage();
    void clicksFoldTheGroups();
    void keysResetTheIdleCounter();
    void searchCommandGoesToTheSearchBox();
};

void TestCourseWindow::gridColumnsInOrder()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    f.open();
    auto* grid = f.child<ui::DatasetGrid>(QStringLiteral("Grid_Kur_"));
    QVERIFY(grid);
    QStringList shown;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->isColumnVisible(c))
            shown << grid->model()->headerData(c, Qt::Horizontal).toString();
    const QStringList expected{
        "Kayıt No", "Kür Planlama Tarihi", "Doz Değişim Tarihi", "Dosya No/T.C. No", "Tanı", "HistoPatoloji",
        "Hasta Ad-Soyad", "Cinsiyet", "Kür Tanı Bilgisi", "Seri", "Kür Protokolü", "Plan Bilgisi", "Yaş", "Boy",
        "Kilo", "Vya Değeri", "Kreatinin Değeri", "Gfr Değeri", "Kt Değişim Sebebi", "Doktor Bilgisi"};
    QCOMPARE(shown, expected);
    QCOMPARE(grid->model()->rowCount(), 4);
}

void TestCourseWindow::gridShowsLookupTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("course date") << 101 << "KUR_TARIHI" << "01.12.2026";
    QTest::newRow("dose change date") << 101 << "KUR_ONAY_TARIHI" << "02.12.2026";
    QTest::newRow("no dose change") << 102 << "KUR_ONAY_TARIHI" << "";
    QTest::newRow("ICD text") << 101 << "TANI_ICD" << "C50 Meme malign neoplazmı";
    QTest::newRow("histopathology") << 102 << "HISTOPATOLOJI_ID" << "İnvaziv lobüler karsinom";
    QTest::newRow("male") << 101 << "Cinsiyet" << "Erkek";
    QTest::newRow("female") << 102 << "Cinsiyet" << "Bayan";
    QTest::newRow("group") << 102 << "Tani_Id" << "MULTİPL MİYELOM";
    QTest::newRow("protocol") << 104 << "Kur_Id" << "sql:SELECT ACIKLAMA FROM t_tani WHERE ID=20";
    QTest::newRow("added protocol") << 103 << "Kur_Id" << "DENEME PROTOKOLÜ";
    QTest::newRow("plan") << 102 << "Plan_Id" << "METASTATİK 1. SIRA";
    QTest::newRow("bsa") << 101 << "Vya" << "1,96";
    QTest::newRow("gfr") << 101 << "Gfr" << "78,5";
    QTest::newRow("reason") << 102 << "KT_DEGISIM_SEBEBI" << "Progresyon";
    QTest::newRow("doctor") << 101 << "Doktor_Id" << "Ayşe Yılmaz";
    QTest::newRow("other doctor") << 102 << "Doktor_Id" << "Can Demir";
    QTest::newRow("apostrophe name") << 102 << "Isim" << "Ayşe O'Brien";
}

void TestCourseWindow::gridShowsLookupTexts()
{
    QFETCH(int, id);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    CourseFixture f;
    QVERIFY(f.prepare());
    f.open();
    ui::DatasetTableModel* m = f.child<ui::DatasetGrid>(QStringLiteral("Grid_Kur_"))->datasetModel();
    const int idCol = m->columnOf(QStringLiteral("Id"));
    const int col = m->columnOf(field);
    QVERIFY(col >= 0);
    int row = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, idCol).data(ui::DatasetTableModel::ValueRole).toInt() == id)
            row = r;
    QVERIFY(row >= 0);
    QCOMPARE(m->displayText(row, col), expectedText(f.db(), expected));
}

void TestCourseWindow::searchCourses_data()
{
    QTest::addColumn<int>("firstKind");  // -1: no search before
    QTest::addColumn<QString>("firstWord");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("number anywhere") << -1 << "" << 0 << "123" << QList<int>{102};
    QTest::newRow("number of two courses") << -1 << "" << 0 << "1111" << QList<int>{101, 104};
    QTest::newRow("empty number lists all") << 1 << "Çelik" << 0 << "" << QList<int>{101, 102, 103, 104};
    QTest::newRow("name with apostrophe") << -1 << "" << 1 << "o'brien" << QList<int>{102};
    QTest::newRow("name, dotless capitals typed") << -1 << "" << 1 << "ISMAIL" << QList<int>{101, 104};
    QTest::newRow("name, Turkish capitals") << -1 << "" << 1 << "İSMAİL IŞIK" << QList<int>{101, 104};
    QTest::newRow("quote alone") << -1 << "" << 1 << "'" << QList<int>{102};
    QTest::newRow("one group") << -1 << "" << 2 << "miyelom" << QList<int>{102};
    QTest::newRow("two groups") << -1 << "" << 2 << "KANSERİ" << QList<int>{101, 103, 104};
    QTest::newRow("no group keeps the list") << 1 << "Çelik" << 2 << "yokböyle" << QList<int>{103};
    QTest::newRow("group with apostrophe keeps the list") << 0 << "123" << 2 << "x'y" << QList<int>{102};
}

void TestCourseWindow::searchCourses()
{
    QFETCH(int, firstKind);
    QFETCH(QString, firstWord);
    QFETCH(int, kind);
    QFETCH(QString, word);
    QFETCH(QList<int>, ids);
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    if (firstKind >= 0)
        w.SearchCourses(firstKind, firstWord);
    // As the user searches: the place chosen, the word typed, Enter.
    auto* place = f.child<QComboBox>(QStringLiteral("cmb_aramatip"));
    auto* box = f.child<QLineEdit>(QStringLiteral("txt_arama"));
    place->setCurrentIndex(kind);
    box->setFocus();
    box->setText(word);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(listedIds(w), ids);
    QCOMPARE(f.errors, QStringList());
}

void TestCourseWindow::detailShowsHeaderFields_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number") << 101 << "cxTC_No" << "11111111111";
    QTest::newRow("name") << 101 << "lblisim" << "İsmail Işık";
    QTest::newRow("group") << 101 << "cxTani_Id" << "MEME KANSERİ";
    QTest::newRow("protocol") << 101 << "cxKur_Id" << "sql:SELECT ACIKLAMA FROM t_tani WHERE ID=1";
    QTest::newRow("plan") << 101 << "cxPlan_Id" << "ADJUVAN";
    QTest::newRow("height") << 101 << "cxBoy" << "175";
    QTest::newRow("weight") << 101 << "cxKilo" << "80";
    QTest::newRow("bsa") << 101 << "cxVya" << "1,96";
    QTest::newRow("creatinine") << 101 << "cxKreatinin" << "0,9";
    QTest::newRow("age") << 101 << "cxYas" << "60";
    QTest::newRow("gfr") << 101 << "cxGfr" << "78,5";
    QTest::newRow("male") << 101 << "rbErkek" << "checked";
    QTest::newRow("not female") << 101 << "rbBayan" << "unchecked";
    QTest::newRow("female") << 102 << "rbBayan" << "checked";
    QTest::newRow("series") << 102 << "cxDBTextEdit2" << "2";
    QTest::newRow("diagnosis, no follow-ups") << 101 << "cxTANI_ICD" << "Meme malign neoplazmı";
    QTest::newRow("diagnosis of the follow-ups") << 102 << "cxTANI_ICD"
                                                 << "Meme malign neoplazmı, meme başı ve areola";
    QTest::newRow("blood group") << 101 << "cxKAN_GRUBU" << "A Rh+";
    QTest::newRow("port") << 101 << "cxPORT" << "Evet";
    QTest::newRow("no port") << 102 << "cxPORT" << "Hayır";
    QTest::newRow("left arm") << 101 << "rbKolSol" << "checked";
    QTest::newRow("no arm") << 102 << "rbKolYok" << "checked";
    QTest::newRow("right arm") << 103 << "rbKolSag" << "checked";
    QTest::newRow("histopathology") << 101 << "cxHistopatoloji"
                                    << "sql:SELECT \"PATOLOJİ\" FROM t_tani_patoloji WHERE ID=10101";
    QTest::newRow("note") << 101 << "cxVIZIT_BILGISI" << "Nötropeni yok";
    QTest::newRow("reduction") << 102 << "cxYuzde" << "20";
    QTest::newRow("schedule in days") << 101 << "lblkur_gun" << "Bu kür 21 günde bir uygulanacaktır.";
    QTest::newRow("schedule as text") << 102 << "lblkur_gun" << "21 günde bir: 1, 8 ve 15. günler";
    QTest::newRow("no schedule") << 103 << "lblkur_gun" << "-";
    QTest::newRow("source") << 101 << "memKaynak" << "sql:SELECT KAYNAK FROM t_kaynak WHERE KUR_ID=1";
    QTest::newRow("no source") << 103 << "memKaynak" << "";
    QTest::newRow("drug heading") << 103 << "lblbaslik" << "DENEME PROTOKOLÜ";
}

void TestCourseWindow::detailShowsHeaderFields()
{
    QFETCH(int, id);
    QFETCH(QString, widget);
    QFETCH(QString, expected);
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.select(id));
    w.PageControl1->setCurrentWidget(w.pgDetail);
    QWidget* shown = f.child(widget);
    QVERIFY2(shown, qPrintable(widget));
    QCOMPARE(shownText(shown), expectedText(f.db(), expected));
    // A saved course is shown, not edited: the intake fields take no typing.
    QVERIFY(w.cxTC_No->isReadOnly() || !w.cxTC_No->isEnabled());
    QVERIFY(!w.cxTani_Id->isEnabled());
    QVERIFY(!w.rbErkek->isEnabled());
    QCOMPARE(f.errors, QStringList());
}

void TestCourseWindow::diagnosisChoiceOffersThePatientsOwn()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.select(102));
    w.PageControl1->setCurrentWidget(w.pgDetail);
    QStringList offered;
    for (int i = 0; i < w.cxTANI_ICD->count(); ++i)
        offered << w.cxTANI_ICD->itemText(i);
    offered.removeAll(QString());  // the "none" entry
    offered.sort();
    QCOMPARE(offered, (QStringList{"Dudak malign neoplazmı", "Meme malign neoplazmı, meme başı ve areola"}));
    // Another patient's course: her list, not the first one's.
    QVERIFY(f.trigger(QStringLiteral("actnext")));
    QCOMPARE(f.currentId(), 103);
    QCOMPARE(w.cxTANI_ICD->count(), 2);
    QCOMPARE(w.cxTANI_ICD->findText(QStringLiteral("Dudak malign neoplazmı")), -1);
}

void TestCourseWindow::navigationOnDetailLoadsEachCourse()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    w.PageControl1->setCurrentWidget(w.pgDetail);
    struct Step {
        const char* action;
        int id;
        QString cycle;
        QString tab;
    };
    const Step steps[] = {
        {"actlast", 104, "21 günde bir: 1. ve 8. günler", "İsmail Işık - 22.12.2026 'li Kür Detayı"},
        {"actfirst", 101, "Bu kür 21 günde bir uygulanacaktır.", "İsmail Işık - 01.12.2026 'li Kür Detayı"},
        {"actnext", 102, "21 günde bir: 1, 8 ve 15. günler", "Ayşe O'Brien - 12.10.2026 'li Kür Detayı"},
        {"actnext", 103, "-", "Mehmet Çelik - 02.09.2026 'li Kür Detayı"},
        {"actprior", 102, "21 günde bir: 1, 8 ve 15. günler", "Ayşe O'Brien - 12.10.2026 'li Kür Detayı"},
    };
    for (const Step& s : steps) {
        QVERIFY2(f.trigger(QString::fromLatin1(s.action)), s.action);
        QCOMPARE(f.currentId(), s.id);
        QCOMPARE(w.cxTC_No->text(), w.qHasta_Tedavi.field(QStringLiteral("TC_No")).asString());
        QCOMPARE(w.lblkur_gun->text(), s.cycle);
        QCOMPARE(w.PageControl1->tabText(w.PageControl1->indexOf(w.pgDetail)), s.tab);
    }
}

void TestCourseWindow::navigationOnListOnlyMovesTheGrid()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    QCOMPARE(w.PageControl1->currentWidget(), w.pgList);
    QVERIFY(f.trigger(QStringLiteral("actfirst")));
    QCOMPARE(f.currentId(), 101);
    QCOMPARE(w.lblkur_gun->text(), QStringLiteral("-"));
    // Entering the detail page loads the course chosen in the list.
    QVERIFY(f.trigger(QStringLiteral("actnext")));
    w.PageControl1->setCurrentWidget(w.pgDetail);
    QCOMPARE(f.currentId(), 102);
    QCOMPARE(w.lblkur_gun->text(), QStringLiteral("21 günde bir: 1, 8 ve 15. günler"));
    QCOMPARE(w.grpKur->title(), QStringLiteral("2 .Seri Kür Notları "));
}

void TestCourseWindow::cycleLabelBlinksOnlyWithASchedule()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    auto colour = [&] { return w.lblkur_gun->palette().color(QPalette::WindowText); };
    QVERIFY(f.select(101));
    w.PageControl1->setCurrentWidget(w.pgDetail);
    QCOMPARE(colour(), QColor(Qt::black));
    QVERIFY(QMetaObject::invokeMethod(w.tmrKurGun, "timeout"));
    QCOMPARE(colour(), QColor(Qt::red));
    QVERIFY(QMetaObject::invokeMethod(w.tmrKurGun, "timeout"));
    QCOMPARE(colour(), QColor(Qt::black));
    QVERIFY(QMetaObject::invokeMethod(w.tmrKurGun, "timeout"));
    // A course without a schedule shows "-" in black, and it stays black.
    QVERIFY(f.trigger(QStringLiteral("actnext")));
    QVERIFY(f.trigger(QStringLiteral("actnext")));
    QCOMPARE(f.currentId(), 103);
    QCOMPARE(colour(), QColor(Qt::black));
    QVERIFY(QMetaObject::invokeMethod(w.tmrKurGun, "timeout"));
    QCOMPARE(colour(), QColor(Qt::black));
    QCOMPARE(w.tmrKurGun->interval(), 1000);
}

void TestCourseWindow::commandsFollowTheRecord_data()
{
    QTest::addColumn<bool>("withCourses");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("enabled");
    for (const char* a : {"actfirst", "actprior", "actnext", "actlast"}) {
        QTest::addRow("%s with courses", a) << true << a << true;
        QTest::addRow("%s without courses", a) << false << a << false;
    }
    QTest::newRow("search") << false << "actsearch" << true;
    QTest::newRow("close") << true << "actExit" << true;
    QTest::newRow("new course without courses") << false << "actInsert" << true;
    for (const char* a : {"actEdit", "actDelete"}) {
        QTest::addRow("%s with courses", a) << true << a << true;
        QTest::addRow("%s without courses", a) << false << a << false;
    }
    // Nothing to give up while browsing; without a main window there is no patient window to reach.
    for (const char* a : {"actcancel", "actList", "acttakip"})
        QTest::addRow("%s", a) << true << a << false;
    // Commands whose work comes with the dose and saving steps offer nothing yet.
    for (const char* a : {"actSave", "actonay"})
        QTest::addRow("%s", a) << true << a << false;
    // On the list page: printing needs a course, the list is written with or without one.
    QTest::newRow("actrapor_yazdir with courses") << true << "actrapor_yazdir" << true;
    QTest::newRow("actrapor_yazdir without courses") << false << "actrapor_yazdir" << false;
    QTest::newRow("actkurexcel with courses") << true << "actkurexcel" << true;
    QTest::newRow("actkurexcel without courses") << false << "actkurexcel" << true;
}

void TestCourseWindow::commandsFollowTheRecord()
{
    QFETCH(bool, withCourses);
    QFETCH(QString, action);
    QFETCH(bool, enabled);
    CourseFixture f;
    QVERIFY(f.prepare(withCourses));
    f.open();
    QAction* a = f.action(action);
    QVERIFY(a);
    QCOMPARE(a->isEnabled(), enabled);
}

void TestCourseWindow::closingRefusedWhileEditing()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.select(102));
    w.qHasta_Tedavi.edit();
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    // Then the save runs its checks: this patient has no patient record.
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform),
             (QStringList{"Kayıt İşleminizi Tamamlayınız.",
                          "Bu Hasta T.C. No Bilgisi Hasta Kayıtlarında Bulunamamıştır.Kayıt İşlemine Devam Etmek İçin "
                          "Hasta Kayıtı Gerçekleştirmelisiniz."}));
    QCOMPARE(f.dialogs.titles(ScriptedDialogs::Kind::Inform), (QStringList{"Uyarı", "Uyarı"}));
    // While editing, the list and its commands are out of reach.
    QVERIFY(!f.action(QStringLiteral("actnext"))->isEnabled());
    QVERIFY(!f.action(QStringLiteral("actExit"))->isEnabled());
    w.qHasta_Tedavi.cancel();
    QVERIFY(w.close());
}

void TestCourseWindow::wheelTurnsTheDetailPage_data()
{
    QTest::addColumn<QString>("over");
    QTest::addColumn<bool>("overDates");  // the mouse has entered the dates list
    QTest::addColumn<bool>("pageTurns");
    QTest::newRow("drug table") << "Tree_Ilac" << false << true;
    QTest::newRow("approvals") << "Tree_Order" << false << true;
    QTest::newRow("memo") << "cxVIZIT_BILGISI" << false << true;
    QTest::newRow("dates, mouse over them") << "Tree_Uygulama" << true << false;
    QTest::newRow("drug table, dates marked") << "Tree_Ilac" << true << true;
}

void TestCourseWindow::wheelTurnsTheDetailPage()
{
    QFETCH(QString, over);
    QFETCH(bool, overDates);
    QFETCH(bool, pageTurns);
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    w.resize(1400, 400);
    QVERIFY(f.select(101));
    w.PageControl1->setCurrentWidget(w.pgDetail);
    QCoreApplication::processEvents();
    QScrollBar* bar = w.ScrollBox1->verticalScrollBar();
    QVERIFY2(bar->maximum() > bar->pageStep(), qPrintable(QString::number(bar->maximum()) + "/" + QString::number(bar->pageStep())));
    if (overDates) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(w.Tree_Uygulama, &enter);
    }
    QCOMPARE(w.WheelOverDates, overDates);
    auto* target = f.child(over);
    QVERIFY(target);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
        target = area->viewport();
    const QPointF at(10, 10);
    QWheelEvent down(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &down);
    QCOMPARE(bar->value(), pageTurns ? bar->pageStep() : 0);
    if (pageTurns) {
        QWheelEvent up(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &up);
        QCOMPARE(bar->value(), 0);
    }
}

void TestCourseWindow::clicksFoldTheGroups()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    w.PageControl1->setCurrentWidget(w.pgDetail);
    auto* warning = f.child(QStringLiteral("grpDikkatNot"));
    auto* premedication = f.child(QStringLiteral("grpPremedikasyon"));
    QCOMPARE(w.grpDikkat->height(), 105);
    QTest::mouseClick(warning, Qt::LeftButton, {}, QPoint(20, 5));
    QCOMPARE(w.grpDikkat->height(), 305);
    QTest::mouseClick(premedication, Qt::LeftButton, {}, QPoint(20, 5));
    QCOMPARE(w.grpDikkat->height(), 105);
    // A click in the memo is not a click on the caption.
    QTest::mouseClick(f.child(QStringLiteral("memDikkat")), Qt::LeftButton, {}, QPoint(20, 5));
    QCOMPARE(w.grpDikkat->height(), 105);

    // The drug group: 300 pixels, or 18 for each drug row and 122 for the rest.
    QCOMPARE(w.grpilaclar->height(), 300);
    w.setDrugRows(course::DrugRows(3));
    QTest::mouseClick(w.grpilaclar, Qt::LeftButton, {}, QPoint(w.grpilaclar->width() - 5, 5));
    QCOMPARE(w.grpilaclar->height(), 3 * 18 + 122);
    QTest::mouseClick(w.grpilaclar, Qt::LeftButton, {}, QPoint(w.grpilaclar->width() - 5, 5));
    QCOMPARE(w.grpilaclar->height(), 300);
}

void TestCourseWindow::keysResetTheIdleCounter()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    f.context->inactivityCounter = 42;
    QTest::keyClick(w.txt_arama, Qt::Key_A);
    QCOMPARE(f.context->inactivityCounter, 0);
    QWidget elsewhere;
    elsewhere.show();
    f.context->inactivityCounter = 42;
    QTest::keyClick(&elsewhere, Qt::Key_A);
    QCOMPARE(f.context->inactivityCounter, 42);
}

void TestCourseWindow::searchCommandGoesToTheSearchBox()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    w.PageControl1->setCurrentWidget(w.pgDetail);
    QVERIFY(f.trigger(QStringLiteral("actsearch")));
    QCOMPARE(w.PageControl1->currentWidget(), w.pgList);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txt_arama));
    // White on red while it has the focus, black on white after.
    QCOMPARE(w.txt_arama->palette().color(QPalette::Base), QColor(Qt::red));
    QCOMPARE(w.txt_arama->palette().color(QPalette::Text), QColor(Qt::white));
    w.Grid_Kur_->setFocus();
    QTRY_COMPARE(w.txt_arama->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(w.txt_arama->palette().color(QPalette::Text), QColor(Qt::black));
}

QTEST_MAIN(TestCourseWindow)
#include "tst_course_window.moc"
