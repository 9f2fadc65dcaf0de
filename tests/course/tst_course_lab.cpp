// The laboratory group of the course window over seeded lab rows: the list, detail and chart of
// the course's patient, the five commands and their enabled state, the course date taken by a
// new row, the folding side label, and closing while a lab row is open.

#include "course_fixture.h"

#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "lab_panel.h"
#include "typing.h"

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QGroupBox>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QTabWidget>
#include <QValueAxis>

using namespace zev;
using namespace zev::test;

namespace {

// Two rows of the patient of courses 101 and 104, one of the patient of 102, none of 103's.
QString seedLabs(const QString& db)
{
    return execSql(db, QStringLiteral(
        "INSERT INTO t_hasta_lab (ID,TC_NO,TARIH,KREATININ,HB,BEYAZKURE,PLT,HBV,HCV,HIV) VALUES"
        " (1,'11111111111','2026-10-01',0.9,12.5,6.2,250,1,0,0),"
        " (2,'11111111111','2026-11-15',1.1,11.8,4.1,NULL,0,0,0),"
        " (3,'22212300000','2026-09-01',0.7,NULL,NULL,NULL,0,1,0);"));
}

struct LabFixture : CourseFixture {
    course::LabPanel* lab = nullptr;

    bool prepareLab(bool withCourses = true)
    {
        if (!prepare(withCourses) || (withCourses && !seedLabs(db()).isEmpty()))
            return false;
        open();
        lab = w->labPanel();
        return lab != nullptr;
    }
    // Shows the course on the detail page, as the user opens it from the list.
    bool showCourse(int id)
    {
        if (!select(id))
            return false;
        w->PageControl1->setCurrentWidget(w->pgList);
        w->PageControl1->setCurrentWidget(w->pgDetail);
        return true;
    }
    int listedRows() const { return lab->Grid_Lab->model()->rowCount(); }
    QLineEdit* editor(const char* column) const
    {
        return w->findChild<QLineEdit*>(QStringLiteral("cxLab_") + QLatin1String(column));
    }
    QStringList labRows(const QString& where = QStringLiteral("1=1")) const
    {
        return readRows(db(), QStringLiteral("SELECT ID,TC_NO,substr(TARIH,1,16),KREATININ,HB,DOKTOR_ID FROM t_hasta_lab WHERE ")
                                  + where + QStringLiteral(" ORDER BY ID"));
    }
};

QStringList enabledLabCommands(course::LabPanel* lab)
{
    QStringList on;
    for (QAction* a : {lab->actlab_insert, lab->actlab_edit, lab->actlab_delete, lab->actlab_save, lab->actlab_cancel})
        if (a->isEnabled())
            on << a->objectName();
    return on;
}

}  // namespace

class TestCourseLab : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void listShowsTheCoursePatientsRows_data();
    void listShowsTheCoursePatientsRows();
    void listColumnsInOrder();
    void listFollowsTheCourseShown();
    void addTakesTheCourseDate();
    void addWithoutPatientIsRefused();
    void editKeepsTheRowsOwnDate();
    void cancelAsksFirst();
    void deleteAsksFirst();
    void emptyRowIsNotSaved();
    void commandsFollowTheState_data();
    void commandsFollowTheState();
    void chartHasASeriesPerMeasuredResult();
    void legendSwitchesASeries();
    void sideLabelFoldsTheGroup();
    void closingRefusedWhileALabRowIsOpen();
    void wheelScrollsTheLabList();
    void newCourseListsThePatientsRows();
    void enterMovesThroughTheValues();
};

void TestCourseLab::listShowsTheCoursePatientsRows_data()
{
    QTest::addColumn<int>("course");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QStringList>("creatinine");
    QTest::newRow("two rows") << 101 << QStringList{"01.10.2026", "15.11.2026"} << QStringList{"0,9", "1,1"};
    QTest::newRow("same patient, other course") << 104 << QStringList{"01.10.2026", "15.11.2026"}
                                                << QStringList{"0,9", "1,1"};
    QTest::newRow("one row") << 102 << QStringList{"01.09.2026"} << QStringList{"0,7"};
    QTest::newRow("none") << 103 << QStringList{} << QStringList{};
}

void TestCourseLab::listShowsTheCoursePatientsRows()
{
    QFETCH(int, course);
    QFETCH(QStringList, dates);
    QFETCH(QStringList, creatinine);
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(f.showCourse(course));
    auto* m = f.lab->Grid_Lab->datasetModel();
    QStringList shownDates, shownCreatinine;
    for (int r = 0; r < m->rowCount(); ++r) {
        shownDates << m->displayText(r, m->columnOf(QStringLiteral("TARIH")));
        shownCreatinine << m->displayText(r, m->columnOf(QStringLiteral("KREATININ")));
    }
    shownDates.sort();
    QCOMPARE(shownDates, dates);
    shownCreatinine.sort();
    QCOMPARE(shownCreatinine, creatinine);
    QVERIFY(f.errors.isEmpty());
}

void TestCourseLab::listColumnsInOrder()
{
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(f.showCourse(101));
    QAbstractItemModel* m = f.lab->Grid_Lab->model();
    QStringList captions;
    for (int c = 0; c < m->columnCount(); ++c)
        captions << m->headerData(c, Qt::Horizontal).toString();
    const QStringList expected{
        "LAB. TARİH", "KREATININ", "ALT", "AST", "TOTALBILIRUBIN", "GLUKOZ", "CRP", "BEYAZKURE", "NOTROFIL", "HB",
        "PLT", "LENFOSIT", "HBV", "HCV", "BUN", "SODYUM", "POTASYUM", "ALP", "GGT", "DIREKTBILIRUBIN", "KALSIYUM",
        "FOSFOR", "MAGNEZYUM", "SEDIM", "HCT", "DEVIT", "CA125", "CEA", "CA19_9", "CA15_3", "bHCG", "LDH", "AFP"};
    QCOMPARE(captions, expected);
}

void TestCourseLab::listFollowsTheCourseShown()
{
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(f.showCourse(101));
    QCOMPARE(f.listedRows(), 2);
    // Moving to the other patient's course on the detail page.
    QVERIFY(f.select(102));
    QCOMPARE(f.listedRows(), 1);
    QCOMPARE(f.lab->patient(), QStringLiteral("22212300000"));
    // A row written by someone else meanwhile shows when the page is entered again.
    QVERIFY(execSql(f.db(), "INSERT INTO t_hasta_lab (ID,TC_NO,TARIH,KREATININ) VALUES (9,'22212300000','2026-12-01',0.8)").isEmpty());
    QVERIFY(f.showCourse(102));
    QCOMPARE(f.listedRows(), 2);
}

void TestCourseLab::addTakesTheCourseDate()
{
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(f.showCourse(101));  // created 30.11.2026 09:15
    QVERIFY(f.trigger(QStringLiteral("actlab_insert")));
    QCOMPARE(f.lab->PageLab->currentWidget(), f.lab->pgLab_Detail);
    QCOMPARE(f.lab->qHastaLab.state(), Dataset::State::Insert);
    // Filled before any value is typed.
    QCOMPARE(f.lab->qHastaLab.field(QStringLiteral("TC_NO")).asString(), QStringLiteral("11111111111"));
    QCOMPARE(f.lab->qHastaLab.field(QStringLiteral("TARIH")).asDateTime(), QDateTime(QDate(2026, 11, 30), QTime(9, 15)));
    QCOMPARE(f.child<QLineEdit>(QStringLiteral("cxLab_TARIH"))->text(), QStringLiteral("30.11.2026"));

    QLineEdit* creatinine = f.editor("KREATININ");
    QVERIFY(creatinine && !creatinine->isReadOnly());
    creatinine->setFocus();
    QTest::keyClicks(creatinine, QStringLiteral("1,3"));
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actlab_save")));
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Ask), QStringList{"Girilen Bilgiler Kayıt Edilsin mi?"});
    QCOMPARE(f.dialogs.titles(ScriptedDialogs::Kind::Ask), QStringList{"Uyarı"});
    QCOMPARE(f.labRows("ID NOT IN (1,2,3)"), QStringList{"4|11111111111|2026-11-30 09:15|1.3|<null>|7"});
    QCOMPARE(f.lab->PageLab->currentWidget(), f.lab->pgLab_List);
    QCOMPARE(f.listedRows(), 3);
    QVERIFY(f.errors.isEmpty());
}

void TestCourseLab::addWithoutPatientIsRefused()
{
    LabFixture f;
    QVERIFY(f.prepareLab(false));
    f.w->PageControl1->setCurrentWidget(f.w->pgDetail);
    QVERIFY(f.trigger(QStringLiteral("actlab_insert")));
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform),
             QStringList{"Laborotuar Verisi Girilecek Bir Hasta Seçilmedi"});
    QCOMPARE(f.dialogs.titles(ScriptedDialogs::Kind::Inform), QStringList{"Uyarı"});
    QVERIFY(!f.lab->isEditing());
    QCOMPARE(f.labRows(), QStringList{});
}

void TestCourseLab::editKeepsTheRowsOwnDate()
{
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(f.showCourse(101));
    QVERIFY(f.lab->qHastaLab.locate(QStringLiteral("ID"), 1));
    QVERIFY(f.trigger(QStringLiteral("actlab_edit")));
    QCOMPARE(f.lab->PageLab->currentWidget(), f.lab->pgLab_Detail);
    QLineEdit* hb = f.editor("HB");
    QCOMPARE(hb->text(), QStringLiteral("12,5"));
    hb->setFocus();
    hb->selectAll();
    QTest::keyClicks(hb, QStringLiteral("13,1"));
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actlab_save")));
    // The correction stays with the day the test was made.
    QCOMPARE(f.labRows("ID=1"), QStringList{"1|11111111111|2026-10-01|0.9|13.1|<null>"});
}

void TestCourseLab::cancelAsksFirst()
{
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(f.showCourse(101));
    QVERIFY(f.trigger(QStringLiteral("actlab_insert")));
    QTest::keyClicks(f.editor("KREATININ"), QStringLiteral("2"));
    f.dialogs.answerAsk(false);
    QVERIFY(f.trigger(QStringLiteral("actlab_cancel")));
    QVERIFY(f.lab->isEditing());
    QCOMPARE(f.editor("KREATININ")->text(), QStringLiteral("2"));
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actlab_cancel")));
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Ask),
             (QStringList{"Girilen Bilgilerden Vazgeçilsin mi?", "Girilen Bilgilerden Vazgeçilsin mi?"}));
    QVERIFY(!f.lab->isEditing());
    QCOMPARE(f.lab->PageLab->currentWidget(), f.lab->pgLab_List);
    QCOMPARE(f.labRows().size(), 3);
}

void TestCourseLab::deleteAsksFirst()
{
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(f.showCourse(101));
    QVERIFY(f.lab->qHastaLab.locate(QStringLiteral("ID"), 2));
    f.dialogs.answerAsk(false);
    QVERIFY(f.trigger(QStringLiteral("actlab_delete")));
    QCOMPARE(f.labRows().size(), 3);
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actlab_delete")));
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Ask),
             (QStringList{"Seçili Kayıt Silinsin mi?", "Seçili Kayıt Silinsin mi?"}));
    QCOMPARE(f.labRows(), (QStringList{"1|11111111111|2026-10-01|0.9|12.5|<null>",
                                       "3|22212300000|2026-09-01|0.7|<null>|<null>"}));
    QCOMPARE(f.listedRows(), 1);
}

void TestCourseLab::emptyRowIsNotSaved()
{
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(f.showCourse(103));
    QVERIFY(f.trigger(QStringLiteral("actlab_insert")));
    // A marker alone is no result.
    f.w->findChild<QCheckBox*>(QStringLiteral("cxLab_HBV"))->click();
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actlab_save")));
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform), QStringList{"Kayıt Edilecek Laboratuar Değeri Girilmedi"});
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::Ask), 0);
    QVERIFY(f.lab->isEditing());
    QCOMPARE(f.labRows("TC_NO='33333333333'"), QStringList{});
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actlab_cancel")));
}

void TestCourseLab::commandsFollowTheState_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("enabled");
    const QString ins = "actlab_insert", edit = "actlab_edit", del = "actlab_delete", save = "actlab_save",
                  cancel = "actlab_cancel";
    QTest::newRow("saved course, rows") << "saved" << QStringList{ins, edit, del};
    QTest::newRow("saved course, no rows") << "no rows" << QStringList{ins};
    QTest::newRow("course not yet saved") << "unsaved" << QStringList{ins, del};
    QTest::newRow("adding a row") << "adding" << QStringList{save, cancel};
    QTest::newRow("editing a row") << "editing" << QStringList{save, cancel};
}

void TestCourseLab::commandsFollowTheState()
{
    QFETCH(QString, situation);
    QFETCH(QStringList, enabled);
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(f.showCourse(situation == "no rows" ? 103 : 101));
    if (situation == "unsaved") {
        // A new course record of the patient, as the intake leaves it before the save.
        f.w->qHasta_Tedavi.append();
        f.w->qHasta_Tedavi.setField(QStringLiteral("TC_No"), QStringLiteral("11111111111"));
        f.w->qHasta_Tedavi.setField(QStringLiteral("Isim"), QStringLiteral("İsmail Işık"));
        QCOMPARE(f.listedRows(), 2);
    } else if (situation == "adding") {
        QVERIFY(f.trigger(QStringLiteral("actlab_insert")));
    } else if (situation == "editing") {
        QVERIFY(f.trigger(QStringLiteral("actlab_edit")));
    }
    QCOMPARE(enabledLabCommands(f.lab), enabled);
    if (f.lab->isEditing())
        f.lab->qHastaLab.cancel();
    if (f.w->isEditingCourse())
        f.w->qHasta_Tedavi.cancel();
}

void TestCourseLab::chartHasASeriesPerMeasuredResult()
{
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(f.showCourse(101));
    f.lab->PageLab->setCurrentWidget(f.lab->pgLab_Chart);
    QChart* chart = f.lab->chartLab->chart();
    QStringList names, visible;
    for (QAbstractSeries* s : chart->series()) {
        names << s->name();
        if (s->isVisible())
            visible << s->name();
    }
    // The results measured at least once, in the table's order; the others take no room.
    QCOMPARE(names, (QStringList{"KREATININ", "BEYAZKURE", "HB", "PLT"}));
    QCOMPARE(visible, (QStringList{"KREATININ", "BEYAZKURE", "HB"}));
    auto* creatinine = qobject_cast<QLineSeries*>(chart->series().at(0));
    const QList<QPointF> expected{
        {double(QDateTime(QDate(2026, 10, 1), QTime(0, 0)).toMSecsSinceEpoch()), 0.9},
        {double(QDateTime(QDate(2026, 11, 15), QTime(0, 0)).toMSecsSinceEpoch()), 1.1}};
    QCOMPARE(creatinine->points(), expected);
    auto* platelets = qobject_cast<QLineSeries*>(chart->series().at(3));
    QCOMPARE(platelets->points().size(), 1);
    auto* x = qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0));
    QVERIFY(x);
    QVERIFY(x->min() <= QDateTime(QDate(2026, 10, 1), QTime(0, 0)));
    QVERIFY(x->max() >= QDateTime(QDate(2026, 11, 15), QTime(0, 0)));

    // A row saved meanwhile is drawn at once.
    QVERIFY(f.trigger(QStringLiteral("actlab_insert")));
    QTest::keyClicks(f.editor("KREATININ"), QStringLiteral("1,4"));
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actlab_save")));
    f.lab->PageLab->setCurrentWidget(f.lab->pgLab_Chart);
    creatinine = qobject_cast<QLineSeries*>(chart->series().at(0));
    QCOMPARE(creatinine->points().size(), 3);
    QCOMPARE(creatinine->points().last().y(), 1.4);
}

void TestCourseLab::legendSwitchesASeries()
{
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(f.showCourse(101));
    f.w->setLabPanelOpen(true);
    f.lab->PageLab->setCurrentWidget(f.lab->pgLab_Chart);
    QCoreApplication::processEvents();
    QChart* chart = f.lab->chartLab->chart();
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    QVERIFY(y);
    QVERIFY(y->max() < 250);
    QLegendMarker* platelets = nullptr;
    for (QLegendMarker* m : chart->legend()->markers())
        if (m->series()->name() == QLatin1String("PLT"))
            platelets = m;
    QVERIFY(platelets);
    QVERIFY(platelets->isVisible());  // a switched-off series keeps its entry
    emit platelets->clicked();
    QVERIFY(platelets->series()->isVisible());
    QVERIFY(y->max() >= 250);
    emit platelets->clicked();
    QVERIFY(!platelets->series()->isVisible());
    QVERIFY(platelets->isVisible());
    QVERIFY(y->max() < 250);
}

void TestCourseLab::sideLabelFoldsTheGroup()
{
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(f.showCourse(101));
    auto* label = f.child<course::LabSideLabel>(QStringLiteral("cxLabel40"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("       L abo r a t u a r"));
    QCOMPARE(label->toolTip(), QStringLiteral("Labortuvar Sonuçları"));
    QVERIFY(!f.w->isLabPanelOpen());
    const int fitted = f.w->grpilaclar->height();
    // Folded by a click on its caption, the drug group is opened again with the laboratory.
    f.w->grpilaclar->setFixedHeight(150);

    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(f.w->isLabPanelOpen());
    QVERIFY(f.lab->isVisible());
    QCOMPARE(f.w->grpilaclar->height(), 300);
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!f.w->isLabPanelOpen());
    QCOMPARE(f.w->grpilaclar->height(), fitted);

    // Red under the mouse, black when it leaves or presses.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(label, &enter);
    QCOMPARE(label->textColour(), QColor(Qt::red));
    QTest::mousePress(label, Qt::LeftButton);
    QCOMPARE(label->textColour(), QColor(Qt::black));
    QTest::mouseRelease(label, Qt::LeftButton);
    QCoreApplication::sendEvent(label, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(label, &leave);
    QCOMPARE(label->textColour(), QColor(Qt::black));

    // Another page folds it.
    QVERIFY(f.w->isLabPanelOpen());
    f.w->PageControl1->setCurrentWidget(f.w->pgList);
    QVERIFY(!f.w->isLabPanelOpen());
    // Unless a row is being typed there.
    f.w->PageControl1->setCurrentWidget(f.w->pgDetail);
    f.w->setLabPanelOpen(true);
    QVERIFY(f.trigger(QStringLiteral("actlab_insert")));
    f.w->PageControl1->setCurrentWidget(f.w->pgList);
    f.w->PageControl1->setCurrentWidget(f.w->pgDetail);
    QVERIFY(f.w->isLabPanelOpen());
    QVERIFY(f.lab->isEditing());
    f.lab->qHastaLab.cancel();
}

void TestCourseLab::closingRefusedWhileALabRowIsOpen()
{
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(f.showCourse(101));
    QVERIFY(f.trigger(QStringLiteral("actlab_insert")));
    QTest::keyClicks(f.editor("KREATININ"), QStringLiteral("1,2"));
    QVERIFY(!f.w->close());
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform), QStringList{"Kayıt İşleminizi Tamamlayınız"});
    QVERIFY(f.lab->isEditing());
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actlab_save")));
    QVERIFY(f.w->close());
    QCOMPARE(f.labRows("ID NOT IN (1,2,3)").size(), 1);
}

void TestCourseLab::wheelScrollsTheLabList()
{
    LabFixture f;
    QVERIFY(f.prepareLab());
    for (int i = 0; i < 30; ++i)
        QVERIFY(execSql(f.db(), QStringLiteral("INSERT INTO t_hasta_lab (TC_NO,TARIH,KREATININ) VALUES ('11111111111','2025-%1-01',1)")
                                    .arg(i % 12 + 1, 2, 10, QLatin1Char('0')))
                    .isEmpty());
    f.w->resize(1400, 500);
    QVERIFY(f.showCourse(101));
    f.w->setLabPanelOpen(true);
    QCoreApplication::processEvents();
    QScrollBar* page = f.w->ScrollBox1->verticalScrollBar();
    QScrollBar* list = f.lab->Grid_Lab->verticalScrollBar();
    QVERIFY(page->maximum() > 0);
    QVERIFY(list->maximum() > 0);
    auto wheel = [](QWidget* target) {
        const QPointF at(20, 20);
        QWheelEvent down(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &down);
    };
    wheel(f.lab->Grid_Lab->viewport());
    QCOMPARE(page->value(), 0);
    QVERIFY(list->value() > 0);
    // Elsewhere on the page the wheel still turns the page.
    wheel(f.w->Tree_Order->viewport());
    QCOMPARE(page->value(), qMin(page->pageStep(), page->maximum()));
}

void TestCourseLab::newCourseListsThePatientsRows()
{
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(execSql(f.db(), "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas,Kilo,Boy,Cinsiyet,Kan_Grup,Tani_Id,"
                            "HISTOPATOLOJI_ID,DOGUM_TARIHI) VALUES ('11111111111','İsmail','Işık',60,70,170,'E',"
                            "'A Rh+',263,10101,'1960-12-24')").isEmpty());
    QVERIFY(f.showCourse(102));
    QCOMPARE(f.listedRows(), 1);
    QVERIFY(f.trigger(QStringLiteral("actInsert")));
    // Empty until the patient is known.
    QCOMPARE(f.listedRows(), 0);
    typeText(f.w->cxTC_No, QStringLiteral("11111111111"));
    QTest::keyClick(f.w->cxTC_No, Qt::Key_Return);
    QCOMPARE(f.w->qHasta_Tedavi.field(QStringLiteral("Isim")).asString(), QStringLiteral("İsmail Işık"));
    QCOMPARE(f.listedRows(), 2);
    // A row added now is dated by the new course record and belongs to its patient.
    QVERIFY(f.trigger(QStringLiteral("actlab_insert")));
    QCOMPARE(f.lab->qHastaLab.field(QStringLiteral("TC_NO")).asString(), QStringLiteral("11111111111"));
    QCOMPARE(f.lab->qHastaLab.field(QStringLiteral("TARIH")).asDateTime(),
             f.w->qHasta_Tedavi.field(QStringLiteral("Tarih")).asDateTime());
    QVERIFY(f.lab->qHastaLab.field(QStringLiteral("TARIH")).asDateTime().isValid());
    f.lab->qHastaLab.cancel();
}

void TestCourseLab::enterMovesThroughTheValues()
{
    LabFixture f;
    QVERIFY(f.prepareLab());
    QVERIFY(f.showCourse(101));
    f.w->setLabPanelOpen(true);
    QVERIFY(f.trigger(QStringLiteral("actlab_insert")));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.editor("BUN")));
    QTest::keyClicks(f.editor("BUN"), QStringLiteral("14"));
    QTest::keyClick(f.editor("BUN"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.editor("KREATININ")));
    QTest::keyClick(f.editor("KREATININ"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.editor("SODYUM")));
    QCOMPARE(f.editor("BUN")->text(), QStringLiteral("14"));
    f.lab->qHastaLab.cancel();
}

QTEST_MAIN(TestCourseLab)
#include "tst_course_lab.moc"
