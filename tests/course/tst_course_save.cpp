// Saving a course: the checks and questions in their order (as a rule and through "Kaydet" in the
// window), each stop leaving the course being typed as it was, and the full path to the stored
// rows and the course list.

#include "course_fixture.h"
#include "favorite_panel.h"
#include "drug_fixture.h"
#include "typing.h"
#include "change_reason_panel.h"
#include "save_checks.h"

#include <QCheckBox>
#include <QPushButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace zev;
using namespace zev::test;
using course::DrugRows;
using course::DrugTableRow;
using course::SaveStep;

namespace {

const QString kPatient = QStringLiteral("11111111111");
const QString kName = QString::fromUtf8("İsmail Işık");
const QString kCrLf = QStringLiteral("\r\n");
const QString kMissingHead = QString::fromUtf8("Veri Girilmeyen Alanlarınız Mevcuttur.\r\n");
const QString kMissingTail = QString::fromUtf8("\r\nHataları Düzeltmek İster Misiniz?");
const QString kSaveQuestion = QString::fromUtf8("İsmail Işık Bilgileri Kayıt Edilsin Mi?");
const QString kNotFound = QString::fromUtf8(
    "Bu Hasta T.C. No Bilgisi Hasta Kayıtlarında Bulunamamıştır.Kayıt İşlemine Devam Etmek İçin Hasta Kayıtı "
    "Gerçekleştirmelisiniz.");

QString line(int row, const char* what)
{
    return QString::number(row) + QString::fromUtf8(" .Nolu Satır İçin ( ") + QString::fromUtf8(what) + " )" + kCrLf;
}

DrugTableRow completeDrug(int id, double computed = 147)
{
    DrugTableRow r;
    r.drugId = id;
    r.dose = 75;
    r.unit = QStringLiteral("mg/m²");
    r.computed.value = computed;
    r.unit2 = QStringLiteral("mg");
    r.administration = QStringLiteral("IV 30 dk");
    r.emesis = QStringLiteral("2");
    r.days[2] = QStringLiteral("1");
    return r;
}

// A drug row with one value taken away: "drug", "dose", "unit", "computed", "administration",
// "days", "all", or blanks in the texts ("blank unit").
DrugTableRow drugWithout(const QString& what, int id = 12)
{
    DrugTableRow r = completeDrug(id);
    const bool all = what == QLatin1String("all");
    if (all || what == QLatin1String("drug"))
        r.drugId = QVariant();
    if (all || what == QLatin1String("dose"))
        r.dose.reset();
    if (all || what == QLatin1String("unit"))
        r.unit.clear();
    if (what == QLatin1String("blank unit"))
        r.unit = QStringLiteral("  ");
    if (all || what == QLatin1String("computed"))
        r.computed = {};
    if (all || what == QLatin1String("administration"))
        r.administration.clear();
    if (all || what == QLatin1String("days"))
        r.days = {};
    return r;
}

course::SaveSnapshot completeSnapshot()
{
    course::SaveSnapshot s;
    s.tcNo = kPatient;
    s.name = kName;
    s.required = {{"Tani_Id", 1}, {"Kur_Id", 1}, {"Plan_Id", 1}, {"Yas", 60}, {"Boy", 175}, {"Kilo", 80}, {"Vya", 1.96}};
    s.drugs = {completeDrug(11), completeDrug(12), completeDrug(13)};
    return s;
}

void setRequired(course::SaveSnapshot& s, const QString& column, const QVariant& v)
{
    for (auto& [c, value] : s.required)
        if (c == column)
            value = v;
}

QString describe(const SaveStep& s)
{
    switch (s.kind) {
    case SaveStep::Kind::Notice: return QStringLiteral("notice ") + s.focus + ": " + s.text;
    case SaveStep::Kind::Question: return QString::fromLatin1(s.stopAnswer ? "stop on yes: " : "stop on no: ") + s.text;
    case SaveStep::Kind::Abort: return QStringLiteral("abort");
    }
    return {};
}

// The course of the seeded patient typed into a new record, three complete drugs, two dates.
void typeCourse(course::TF_KurHazirlama& w)
{
    Dataset& q = w.qHasta_Tedavi;
    if (q.state() != Dataset::State::Insert)
        q.append();
    const std::pair<const char*, QVariant> values[] = {
        {"TC_No", kPatient}, {"Isim", kName}, {"Tani_Id", 1}, {"Kur_Id", 1}, {"Plan_Id", 1}, {"Boy", 175},
        {"Kilo", 80}, {"Yas", 60}, {"Vya", 1.96}, {"Seri_No", 3}, {"Doktor_Id", 7},
    };
    for (const auto& [field, value] : values)
        q.setField(QString::fromLatin1(field), value);
    w.setDrugRows({completeDrug(11), completeDrug(12), completeDrug(13)});
    course::ApplicationTableRow a;
    a.label = QString::fromUtf8("1. Kür");
    a.date = QDate(2027, 1, 4);
    course::ApplicationTableRow b = a;
    b.label = QString::fromUtf8("2. Kür");
    b.date = QDate(2027, 1, 25);
    w.setApplicationRows({a, b});
}

bool hasFocus(QWidget* w)
{
    QWidget* focus = QApplication::focusWidget();
    return w && focus && (focus == w || w->isAncestorOf(focus));
}

QString seedPatient(const QString& db)
{
    return execSql(db, QString::fromUtf8("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas,Kilo,Boy,Cinsiyet) VALUES "
                                         "('11111111111','İsmail','Işık',60,80,175,'E')"));
}

int courseCount(const QString& db)
{
    return readRows(db, QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur")).value(0).toInt();
}

}  // namespace

class TestCourseSave : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void checksInOrder_data();
    void checksInOrder();
    void saveStops_data();
    void saveStops();
    void savedThroughToTheList_data();
    void savedThroughToTheList();
    void editedCourseRewritesItsRows();
    void closingWhileInsertingRunsTheSave();
    void unnamedCourseLooksThePatientUp();
    void openChangeReasonStopsTheSave();
    void savedRowsReadBack();
    void newCourseFromTheProtocol_data();
    void newCourseFromTheProtocol();
    void failedSaveKeepsTheCourseAndRetryStoresIt();
};

void TestCourseSave::checksInOrder_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("lookup");  // what the patient look-up answers: 0 found, 1 missing, 2 failed
    QTest::addColumn<bool>("lookedUp");
    QTest::addColumn<QStringList>("steps");

    const QString saveStep = "stop on no: " + kSaveQuestion;
    QTest::newRow("complete") << "" << QVariant() << 0 << true << QStringList{saveStep};
    QTest::newRow("no number") << "tc" << QVariant("") << 0 << false
                               << QStringList{QString::fromUtf8("notice cxTC_No: Hasta T.C. No Bilgisi Girmelisiniz")};
    QTest::newRow("blank number") << "tc" << QVariant("   ") << 0 << false
                                  << QStringList{QString::fromUtf8("notice cxTC_No: Hasta T.C. No Bilgisi Girmelisiniz")};
    QTest::newRow("favourite open") << "favourite" << QVariant() << 0 << false
                                    << QStringList{QString::fromUtf8("notice grpFavori: Öncelikle Favori İşleminizi Sonlandırınız")};
    QTest::newRow("no patient record") << "" << QVariant() << 1 << true << QStringList{"notice cxTC_No: " + kNotFound};
    QTest::newRow("look-up failed") << "" << QVariant() << 2 << true << QStringList{"abort"};
    QTest::newRow("no patient comes before the fields") << "Tani_Id" << QVariant() << 1 << true
                                                        << QStringList{"notice cxTC_No: " + kNotFound};

    struct Field {
        const char* column;
        const char* editor;
        const char* message;
    };
    const Field fields[] = {
        {"Tani_Id", "cxTani_Id", "Hasta Tanı Bilgisi Girmelisiniz"},
        {"Kur_Id", "cxKur_Id", "Hasta Kür Bilgisi Girmelisiniz"},
        {"Plan_Id", "cxPlan_Id", "Hasta Kür Plan Bilgisi Girmelisiniz"},
        {"Yas", "cxYas", "Hasta Yaşı Bilgisi Girmelisiniz"},
        {"Boy", "cxBoy", "Hasta Boy Bilgisi Girmelisiniz"},
        {"Kilo", "cxKilo", "Hasta Kilo Bilgisi Girmelisiniz"},
        {"Vya", "cxVya", "Hasta Vya Bilgisi Girmelisiniz"},
    };
    for (const Field& f : fields) {
        const QString expected = QStringLiteral("notice %1: %2").arg(f.editor, QString::fromUtf8(f.message));
        QTest::addRow("no %s", f.column) << f.column << QVariant() << 0 << true << QStringList{expected};
        QTest::addRow("blank %s", f.column) << f.column << QVariant(" ") << 0 << true << QStringList{expected};
        QTest::addRow("%s 0 is filled", f.column) << f.column << QVariant(0) << 0 << true << QStringList{saveStep};
    }
    QTest::newRow("the first empty field in order") << "Kur_Id+Boy" << QVariant() << 0 << true
                                                    << QStringList{QString::fromUtf8("notice cxKur_Id: Hasta Kür Bilgisi Girmelisiniz")};

    const std::pair<const char*, const char*> rowTests[] = {
        {"drug", "İlaç Boş Geçilemez"},
        {"dose", "İlaç Dozu Boş Geçilemez"},
        {"unit", "İlaç Birim Boş Geçilemez"},
        {"blank unit", "İlaç Birim Boş Geçilemez"},
        {"computed", "İlaç Hesaplanan Boş Geçilemez"},
        {"administration", "İlaç Veriliş Şekli Boş Geçilemez"},
        {"days", "En Az Bir Gün Belirtmelisiniz"},
    };
    for (const auto& [what, text] : rowTests)
        QTest::addRow("row 2 without %s", what)
            << "drug row" << QVariant(QString::fromLatin1(what)) << 0 << true
            << QStringList{"stop on yes: " + kMissingHead + line(2, text) + kMissingTail, saveStep};
    QTest::newRow("a row without anything, every line in order")
        << "drug row" << QVariant("all") << 0 << true
        << QStringList{"stop on yes: " + kMissingHead + line(2, "İlaç Boş Geçilemez") + line(2, "İlaç Dozu Boş Geçilemez")
                           + line(2, "İlaç Birim Boş Geçilemez") + line(2, "İlaç Hesaplanan Boş Geçilemez")
                           + line(2, "İlaç Veriliş Şekli Boş Geçilemez") + line(2, "En Az Bir Gün Belirtmelisiniz")
                           + kMissingTail,
                       saveStep};
    QTest::newRow("two rows, row by row") << "rows 1 and 3" << QVariant() << 0 << true
                                          << QStringList{"stop on yes: " + kMissingHead + line(1, "İlaç Dozu Boş Geçilemez")
                                                             + line(3, "İlaç Boş Geçilemez")
                                                             + line(3, "En Az Bir Gün Belirtmelisiniz") + kMissingTail,
                                                         saveStep};
    QTest::newRow("reduction") << "reduction" << QVariant("20") << 0 << true
                               << QStringList{QString::fromUtf8("stop on no: Yüzde 20 Doz Redüksiyonu Uygulanmıştır Devam Edilsin mi?"),
                                              saveStep};
    QTest::newRow("reduction 0 asks nothing") << "reduction" << QVariant("0") << 0 << true << QStringList{saveStep};
    QTest::newRow("rows, then reduction, then save")
        << "drug row+reduction" << QVariant("unit") << 0 << true
        << QStringList{"stop on yes: " + kMissingHead + line(2, "İlaç Birim Boş Geçilemez") + kMissingTail,
                       QString::fromUtf8("stop on no: Yüzde 20 Doz Redüksiyonu Uygulanmıştır Devam Edilsin mi?"), saveStep};
}

void TestCourseSave::checksInOrder()
{
    QFETCH(QString, change);
    QFETCH(QVariant, value);
    QFETCH(int, lookup);
    QFETCH(bool, lookedUp);
    QFETCH(QStringList, steps);
    course::SaveSnapshot s = completeSnapshot();
    if (change == QLatin1String("tc"))
        s.tcNo = value.toString();
    else if (change == QLatin1String("favourite"))
        s.favouriteOpen = true;
    else if (change == QLatin1String("Kur_Id+Boy")) {
        setRequired(s, QStringLiteral("Boy"), QVariant());
        setRequired(s, QStringLiteral("Kur_Id"), QVariant());
    } else if (change.startsWith(QLatin1String("drug row"))) {
        s.drugs[1] = drugWithout(value.toString());
        if (change.endsWith(QLatin1String("reduction")))
            s.reductionText = QStringLiteral("20");
    } else if (change == QLatin1String("rows 1 and 3")) {
        s.drugs[0] = drugWithout(QStringLiteral("dose"), 11);
        s.drugs[2] = drugWithout(QStringLiteral("drug"), 13);
        s.drugs[2].days = {};
    } else if (change == QLatin1String("reduction"))
        s.reductionText = value.toString();
    else if (!change.isEmpty())
        setRequired(s, change, value);

    QStringList asked;
    const auto patient = [&](const QString& tc) {
        asked << tc;
        return course::PatientLookup(lookup);
    };
    QStringList shown;
    for (const SaveStep& step : course::saveSteps(s, patient))
        shown << describe(step);
    QCOMPARE(shown, steps);
    QCOMPARE(asked, lookedUp ? QStringList{kPatient} : QStringList{});
}

void TestCourseSave::saveStops_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("informs");
    QTest::addColumn<QStringList>("asks");
    QTest::addColumn<QString>("focus");  // the editor the notice leaves the focus in

    QTest::newRow("no number") << "no number" << QList<bool>{}
                               << QStringList{QString::fromUtf8("Hasta T.C. No Bilgisi Girmelisiniz")} << QStringList{}
                               << "cxTC_No";
    QTest::newRow("no patient record") << "unknown patient" << QList<bool>{} << QStringList{kNotFound} << QStringList{}
                                       << "cxTC_No";
    QTest::newRow("favourite open") << "favourite" << QList<bool>{}
                                    << QStringList{QString::fromUtf8("Öncelikle Favori İşleminizi Sonlandırınız")}
                                    << QStringList{} << "grpFavori";
    QTest::newRow("no group") << "Tani_Id" << QList<bool>{}
                              << QStringList{QString::fromUtf8("Hasta Tanı Bilgisi Girmelisiniz")} << QStringList{}
                              << "cxTani_Id";
    QTest::newRow("no weight") << "Kilo" << QList<bool>{}
                               << QStringList{QString::fromUtf8("Hasta Kilo Bilgisi Girmelisiniz")} << QStringList{}
                               << "cxKilo";
    QTest::newRow("no BSA") << "Vya" << QList<bool>{} << QStringList{QString::fromUtf8("Hasta Vya Bilgisi Girmelisiniz")}
                            << QStringList{} << "cxVya";
    QTest::newRow("rows to correct, Yes") << "incomplete row" << QList<bool>{true} << QStringList{}
                                          << QStringList{kMissingHead + line(2, "İlaç Dozu Boş Geçilemez") + kMissingTail}
                                          << "";
    QTest::newRow("reduction, No") << "reduction" << QList<bool>{false} << QStringList{}
                                   << QStringList{QString::fromUtf8("Yüzde 20 Doz Redüksiyonu Uygulanmıştır Devam Edilsin mi?")}
                                   << "";
    QTest::newRow("save question, No") << "" << QList<bool>{false} << QStringList{} << QStringList{kSaveQuestion} << "";
}

void TestCourseSave::saveStops()
{
    QFETCH(QString, change);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, informs);
    QFETCH(QStringList, asks);
    QFETCH(QString, focus);
    CourseFixture f;
    QVERIFY(f.prepare());
    QCOMPARE(seedPatient(f.db()), QString());
    course::TF_KurHazirlama& w = f.open();
    const int before = courseCount(f.db());
    typeCourse(w);
    Dataset& q = w.qHasta_Tedavi;
    if (change == QLatin1String("no number"))
        q.setField(QStringLiteral("TC_No"), QVariant());
    else if (change == QLatin1String("unknown patient"))
        q.setField(QStringLiteral("TC_No"), QStringLiteral("99999999999"));
    else if (change == QLatin1String("favourite")) {
        QTest::mouseClick(w.btnFavori, Qt::LeftButton);
        QVERIFY(!w.grpFavori->isHidden());
        w.grpFavori->setFocusPolicy(Qt::StrongFocus);
    } else if (change == QLatin1String("incomplete row")) {
        DrugRows rows = w.drugRows();
        rows[1].dose.reset();
        w.setDrugRows(rows);
    } else if (change == QLatin1String("reduction"))
        q.setField(QStringLiteral("DOZ_REDUKSIYON"), 20);
    else if (!change.isEmpty())
        q.setField(change, QVariant());
    const QVariantList typed{q.value("TC_No"), q.value("Tani_Id"), q.value("Kilo"), q.value("Vya"),
                             q.value("DOZ_REDUKSIYON")};
    for (bool a : answers)
        f.dialogs.answerAsk(a);

    QVERIFY(f.action(QStringLiteral("actSave"))->isEnabled());
    QVERIFY(f.trigger(QStringLiteral("actSave")));
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform), informs);
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Ask), asks);
    for (const QString& t : f.dialogs.titles(ScriptedDialogs::Kind::Inform) + f.dialogs.titles(ScriptedDialogs::Kind::Ask))
        QCOMPARE(t, QString::fromUtf8("Uyarı"));
    QVERIFY(f.dialogs.unanswered().isEmpty());
    if (!focus.isEmpty())
        QVERIFY2(hasFocus(f.child(focus)), qPrintable(QApplication::focusWidget()
                                                           ? QApplication::focusWidget()->objectName()
                                                           : QStringLiteral("no focus")));
    // Nothing written; the course is still being typed, on its page, with its values.
    QCOMPARE(courseCount(f.db()), before);
    QCOMPARE(q.state(), Dataset::State::Insert);
    QCOMPARE((QVariantList{q.value("TC_No"), q.value("Tani_Id"), q.value("Kilo"), q.value("Vya"),
                           q.value("DOZ_REDUKSIYON")}),
             typed);
    QCOMPARE(w.drugRows().size(), size_t(3));
    QCOMPARE(w.PageControl1->currentWidget(), w.pgDetail);
    QVERIFY(f.action(QStringLiteral("actSave"))->isEnabled());
    QVERIFY(f.errors.isEmpty());
}

void TestCourseSave::savedThroughToTheList_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("plannedDate");
    QTest::addColumn<QStringList>("drugs");  // ILAC_ID|HESAP_DOZ|SIRA_NO
    QTest::addColumn<QStringList>("dates");  // ACIKLAMA|TARIH|ONAY_DRM|ONAY_TARIHI

    const QStringList threeDrugs{"11|147.0|1", "12|147.0|2", "13|147.0|3"};
    const QStringList twoDates{QString::fromUtf8("1. Kür|2027-01-04|0|1899-01-30"),
                               QString::fromUtf8("2. Kür|2027-01-25|0|1899-01-30")};
    QTest::newRow("as typed") << "" << QList<bool>{true} << "2027-01-04" << threeDrugs << twoDates;
    QTest::newRow("no dates: one today") << "no dates" << QList<bool>{true} << "2026-12-23" << threeDrugs
                                         << QStringList{"|2026-12-23|0|1899-01-30"};
    QTest::newRow("rows kept as they are") << "no computed dose" << QList<bool>{false, true} << "2027-01-04"
                                           << QStringList{"11|147.0|1", "12|<null>|2", "13|147.0|3"} << twoDates;
    QTest::newRow("whole doses") << "no decimals" << QList<bool>{true} << "2027-01-04"
                                 << QStringList{"11|145.0|1", "12|144.0|2", "13|147.0|3"} << twoDates;
    QTest::newRow("reduction confirmed") << "reduction" << QList<bool>{true, true} << "2027-01-04" << threeDrugs
                                         << twoDates;
}

void TestCourseSave::savedThroughToTheList()
{
    QFETCH(QString, variant);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, plannedDate);
    QFETCH(QStringList, drugs);
    QFETCH(QStringList, dates);
    CourseFixture f;
    QVERIFY(f.prepare());
    QCOMPARE(seedPatient(f.db()), QString());
    course::TF_KurHazirlama& w = f.open();
    typeCourse(w);
    w.BsaConfirmed = true;
    w.PreviousBsa = 1.9;
    if (variant == QLatin1String("no dates"))
        w.setApplicationRows({});
    if (variant == QLatin1String("no computed dose")) {
        DrugRows rows = w.drugRows();
        rows[1].computed = {};
        w.setDrugRows(rows);
    }
    if (variant == QLatin1String("no decimals")) {
        DrugRows rows = w.drugRows();
        // Flat doses: the unit rule gives the dose itself, whatever the measurements.
        for (auto [r, dose] : {std::pair{0, 144.6}, std::pair{1, 144.5}}) {
            rows[size_t(r)].unit = QStringLiteral("mg");
            rows[size_t(r)].dose = dose;
            rows[size_t(r)].computed.value = dose;
        }
        w.setDrugRows(rows);
        w.findChild<QCheckBox*>(QStringLiteral("chkondalik"))->setChecked(true);
    }
    if (variant == QLatin1String("reduction"))
        w.qHasta_Tedavi.setField(QStringLiteral("DOZ_REDUKSIYON"), 20);
    for (bool a : answers)
        f.dialogs.answerAsk(a);

    QVERIFY(f.trigger(QStringLiteral("actSave")));
    QVERIFY(f.dialogs.allAnswersUsed());
    QVERIFY(f.dialogs.unanswered().isEmpty());
    QVERIFY(f.dialogs.texts(ScriptedDialogs::Kind::Inform).isEmpty());
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Ask).last(), kSaveQuestion);
    QVERIFY(f.errors.isEmpty());

    const QStringList course = readRows(f.db(), QStringLiteral("SELECT Id, Isim, KUR_TARIHI, DOZ_REDUKSIYON FROM t_hasta_kur "
                                                               "WHERE TC_No='11111111111' AND Seri_No=3"));
    QCOMPARE(course.size(), 1);
    const QString id = course.first().section('|', 0, 0);
    QCOMPARE(course.first().section('|', 1, 2), kName + '|' + plannedDate);
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT ILAC_ID, HESAP_DOZ, SIRA_NO FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=%1 "
                                             "ORDER BY SIRA_NO").arg(id)),
             drugs);
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT ACIKLAMA, TARIH, ONAY_DRM, ONAY_TARIHI FROM t_hasta_kur_uygulama "
                                             "WHERE HASTA_KUR_ID=%1 AND KUR_ID=1 AND TC_No='11111111111' ORDER BY TARIH")
                                  .arg(id)),
             dates);

    // Back on the course list, browsing the saved course.
    QCOMPARE(w.qHasta_Tedavi.state(), Dataset::State::Browse);
    QCOMPARE(QString::number(f.currentId()), id);
    QCOMPARE(w.PageControl1->currentWidget(), w.pgList);
    QVERIFY(w.PageControl1->isTabEnabled(w.PageControl1->indexOf(w.pgList)));
    QVERIFY(!f.action(QStringLiteral("actSave"))->isEnabled());
    QVERIFY(!w.BsaConfirmed);
    QCOMPARE(w.PreviousBsa, 0.0);
}

void TestCourseSave::editedCourseRewritesItsRows()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    QCOMPARE(seedPatient(f.db()), QString());
    QCOMPARE(execSql(f.db(), QStringLiteral(
                 "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,SIRA_NO) VALUES "
                 " (101,21,60,118,1),(101,22,10,20,2),(104,31,5,9,1);"
                 "INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI) VALUES"
                 " (501,101,1,'1. Kür','2026-12-01','11111111111',2,'2026-12-01');")),
             QString());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.select(101));
    const int courses = courseCount(f.db());
    w.qHasta_Tedavi.edit();
    w.setDrugRows({completeDrug(11), completeDrug(12), completeDrug(13)});
    course::ApplicationTableRow approved;
    approved.label = QString::fromUtf8("1. Kür");
    approved.date = QDate(2026, 12, 1);
    approved.status = course::StatusApproved;
    approved.approvalDate = QDate(2026, 12, 1);
    approved.id = 501;
    approved.courseId = 101;
    course::ApplicationTableRow next;
    next.label = QString::fromUtf8("2. Kür");
    next.date = QDate(2026, 12, 29);
    w.setApplicationRows({approved, next});
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actSave")));
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Ask), QStringList{kSaveQuestion});
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(courseCount(f.db()), courses);
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT HASTA_KUR_ID, ILAC_ID, SIRA_NO FROM t_hasta_kur_detay "
                                             "ORDER BY HASTA_KUR_ID, SIRA_NO")),
             (QStringList{"101|11|1", "101|12|2", "101|13|3", "104|31|1"}));
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT HASTA_KUR_ID, ACIKLAMA, TARIH, ONAY_DRM FROM t_hasta_kur_uygulama "
                                             "ORDER BY TARIH")),
             (QStringList{QString::fromUtf8("101|1. Kür|2026-12-01|2"), QString::fromUtf8("101|2. Kür|2026-12-29|0")}));
    // The planned date it had stays.
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT KUR_TARIHI FROM t_hasta_kur WHERE Id=101")), QStringList{"2026-12-01"});
    QCOMPARE(w.qHasta_Tedavi.state(), Dataset::State::Browse);
    QCOMPARE(f.currentId(), 101);
}

void TestCourseSave::closingWhileInsertingRunsTheSave()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    QCOMPARE(seedPatient(f.db()), QString());
    course::TF_KurHazirlama& w = f.open();
    typeCourse(w);
    w.qHasta_Tedavi.setField(QStringLiteral("Vya"), QVariant());
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform),
             (QStringList{QString::fromUtf8("Kayıt İşleminizi Tamamlayınız."),
                          QString::fromUtf8("Hasta Vya Bilgisi Girmelisiniz")}));
    QCOMPARE(w.qHasta_Tedavi.state(), Dataset::State::Insert);

    // With the value given, closing saves the course and the window stays.
    w.qHasta_Tedavi.setField(QStringLiteral("Vya"), 1.96);
    f.dialogs.answerAsk(true);
    QVERIFY(!w.close());
    QCOMPARE(w.qHasta_Tedavi.state(), Dataset::State::Browse);
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur WHERE TC_No='11111111111' AND Seri_No=3")),
             QStringList{"1"});
    QVERIFY(w.close());
}

void TestCourseSave::failedSaveKeepsTheCourseAndRetryStoresIt()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    QCOMPARE(seedPatient(f.db()), QString());
    QCOMPARE(execSql(f.db(), QStringLiteral("CREATE TRIGGER fail_once BEFORE INSERT ON t_hasta_kur_detay WHEN NEW.SIRA_NO=2 "
                                            "BEGIN SELECT RAISE(ABORT, 'disk yazma hatası'); END;")),
             QString());
    course::TF_KurHazirlama& w = f.open();
    const QString everything = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM t_hasta_kur), (SELECT COUNT(*) FROM t_hasta_kur_detay), "
        "(SELECT COUNT(*) FROM t_hasta_kur_uygulama)");
    const QStringList before = readRows(f.db(), everything);
    QVERIFY(f.trigger(QStringLiteral("actInsert")));
    typeCourse(w);
    // What the window allows while the course is prepared.
    const auto allowed = [&w, &f] {
        QList<bool> open{w.PageControl1->isTabEnabled(w.PageControl1->indexOf(w.pgList))};
        for (const char* name : {"cxTANI_ICD", "rbErkek", "cxTC_No", "cxKur_Id"}) {
            QWidget* e = f.child(QString::fromLatin1(name));
            open << (e && e->isEnabled() && !e->property("readOnly").toBool());
        }
        return open;
    };
    const QList<bool> whilePreparing = allowed();
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actSave")));
    QCOMPARE(f.errors.size(), 1);
    QVERIFY(f.errors.first().contains(QString::fromUtf8("disk yazma hatası")));
    QCOMPARE(readRows(f.db(), everything), before);
    QCOMPARE(w.qHasta_Tedavi.state(), Dataset::State::Insert);
    QCOMPARE(w.qHasta_Tedavi.field(QStringLiteral("Isim")).asString(), kName);
    QCOMPARE(w.PageControl1->currentWidget(), w.pgDetail);
    QVERIFY(f.action(QStringLiteral("actSave"))->isEnabled());
    QCOMPARE(allowed(), whilePreparing);

    QCOMPARE(execSql(f.db(), QStringLiteral("DROP TRIGGER fail_once")), QString());
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actSave")));
    QCOMPARE(f.errors.size(), 1);
    QCOMPARE(w.qHasta_Tedavi.state(), Dataset::State::Browse);
    const int id = f.currentId();
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT ILAC_ID, SIRA_NO FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=%1 "
                                             "ORDER BY SIRA_NO").arg(id)),
             (QStringList{"11|1", "12|2", "13|3"}));
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur_uygulama WHERE HASTA_KUR_ID=%1").arg(id)),
             QStringList{"2"});
    QCOMPARE(w.PageControl1->currentWidget(), w.pgList);
}

void TestCourseSave::unnamedCourseLooksThePatientUp()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    QCOMPARE(seedPatient(f.db()), QString());
    course::TF_KurHazirlama& w = f.open();
    typeCourse(w);
    w.qHasta_Tedavi.setField(QStringLiteral("Isim"), QVariant());
    f.dialogs.answerAsk(false);
    QVERIFY(f.trigger(QStringLiteral("actSave")));
    // The name and the course choice come from the patient's latest course (104).
    QCOMPARE(w.qHasta_Tedavi.field(QStringLiteral("Isim")).asString(), kName);
    QCOMPARE(w.qHasta_Tedavi.field(QStringLiteral("Kur_Id")).asInt(), 20);
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Ask), QStringList{kSaveQuestion});
    QVERIFY(f.dialogs.texts(ScriptedDialogs::Kind::Inform).isEmpty());
    QCOMPARE(w.qHasta_Tedavi.state(), Dataset::State::Insert);
}

void TestCourseSave::openChangeReasonStopsTheSave()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    QCOMPARE(seedPatient(f.db()), QString());
    course::TF_KurHazirlama& w = f.open();
    const int before = courseCount(f.db());
    f.dialogs.answerAsk(true);  // a new series
    w.startCourseFor(kPatient);
    QVERIFY(w.pnlDegisim->isVisible());
    f.dialogs.clear();
    QVERIFY(!w.close());
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform),
             (QStringList{QString::fromUtf8("Kayıt İşleminizi Tamamlayınız."),
                          QString::fromUtf8("Bir KemoTerapi Protokolü Değişim Sebebi Seçiniz")}));
    QVERIFY(f.dialogs.texts(ScriptedDialogs::Kind::Ask).isEmpty());
    QVERIFY(w.pnlDegisim->isVisible());
    QCOMPARE(w.qHasta_Tedavi.state(), Dataset::State::Insert);
    QCOMPARE(courseCount(f.db()), before);
}

void TestCourseSave::savedRowsReadBack()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    QCOMPARE(seedPatient(f.db()), QString());
    course::TF_KurHazirlama& w = f.open();
    typeCourse(w);
    DrugRows typed = w.drugRows();
    typed[0].administration = QString::fromUtf8("250 ml SF'de 1 saatte");
    typed[0].days = {"1", "", "8. gün 10:00", "", "", "", "", "22"};
    typed[1].dose = 1.5;
    typed[1].emesis = "4";
    typed[2].unit2 = QString::fromUtf8("mg/gün");
    w.setDrugRows(typed);
    const course::ApplicationRows dates = w.applicationRows();
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actSave")));
    QCOMPARE(w.qHasta_Tedavi.state(), Dataset::State::Browse);

    // The saved course shown again holds what was typed.
    w.setDrugRows({});
    w.PageControl1->setCurrentWidget(w.pgDetail);
    const DrugRows shown = w.drugRows();
    QCOMPARE(shown.size(), typed.size());
    for (size_t r = 0; r < typed.size(); ++r) {
        QCOMPARE(shown[r].drugId.toInt(), typed[r].drugId.toInt());
        QCOMPARE(shown[r].dose, typed[r].dose);
        QCOMPARE(shown[r].unit, typed[r].unit);
        QCOMPARE(shown[r].computed.value, typed[r].computed.value);
        QCOMPARE(shown[r].unit2, typed[r].unit2);
        QCOMPARE(shown[r].administration, typed[r].administration);
        QCOMPARE(shown[r].emesis, typed[r].emesis);
        QCOMPARE(shown[r].days, typed[r].days);
    }
    QCOMPARE(w.applicationRows().size(), dates.size());
    for (size_t r = 0; r < dates.size(); ++r) {
        QCOMPARE(w.applicationRows()[r].label, dates[r].label);
        QCOMPARE(w.applicationRows()[r].date, dates[r].date);
    }
}

void TestCourseSave::newCourseFromTheProtocol_data()
{
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("course");  // Seri_No|KT_DEGISIM_SEBEBI|Kur_Id|KUR_TARIHI
    QTest::newRow("patient without courses") << "44444444444" << "1|<null>|950|1899-01-30";
    QTest::newRow("patient with earlier courses, new series") << "11111111111" << "3|PROGRESYON|950|1899-01-30";
}

// A new course as the user makes it: "Yeni Kür (F4)", the number and Enter, the series question,
// the reason for a new series, group, plan and protocol, then "Kaydet" keeping the rows the
// correction question lists.
void TestCourseSave::newCourseFromTheProtocol()
{
    QFETCH(QString, tc);
    QFETCH(QString, course);
    DrugFixture f;
    QVERIFY(f.prepareDrugs());
    QCOMPARE(execSql(f.db(), QString::fromUtf8(
                 "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas,Kilo,Boy,Cinsiyet) VALUES "
                 "('11111111111','İsmail','Işık',60,80,175,'E'),('44444444444','Ayla','Kaya',50,60,165,'K')")),
             QString());
    const QStringList earlier = readRows(f.db(), QStringLiteral("SELECT * FROM t_hasta_kur_uygulama ORDER BY ID"));
    QCOMPARE(earlier.size(), 2);
    course::TF_KurHazirlama& w = f.open();
    f.dialogs.answerAsk(true);  // a new series number
    QVERIFY(f.trigger(QStringLiteral("actInsert")));
    typeText(w.cxTC_No, tc);
    QTest::keyClick(w.cxTC_No, Qt::Key_Return);
    if (w.pnlDegisim->isVisible()) {
        w.pnlDegisim->reasons[0]->setChecked(true);
        w.pnlDegisim->btnkaydet_kur->click();
    }
    const auto choose = [](ui::LookupCombo* combo, int key) {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemData(i, ui::LookupListModel::KeyRole).toInt() == key) {
                combo->setCurrentIndex(i);
                emit combo->activated(i);
                return true;
            }
        return false;
    };
    QVERIFY(choose(w.cxTani_Id, 1));
    QVERIFY(choose(w.cxPlan_Id, 1));
    QVERIFY(f.chooseProtocol(kTestProtocol));
    QCOMPARE(w.drugRows().size(), size_t(5));
    f.dialogs.answerAsk(false);  // the rows as they are
    f.dialogs.answerAsk(true);   // save
    QVERIFY(f.trigger(QStringLiteral("actSave")));
    QVERIFY(f.dialogs.allAnswersUsed());
    QVERIFY(f.dialogs.unanswered().isEmpty());
    QVERIFY(f.errors.isEmpty());
    const QStringList asks = f.dialogs.texts(ScriptedDialogs::Kind::Ask);
    QVERIFY(asks.size() >= 2);
    // The carboplatin has no GFR to be dosed by: the list names its empty dose.
    QVERIFY(asks[asks.size() - 2].contains(line(3, "İlaç Hesaplanan Boş Geçilemez")));

    const QStringList saved = readRows(f.db(), QStringLiteral("SELECT Id, Seri_No, KT_DEGISIM_SEBEBI, Kur_Id, KUR_TARIHI "
                                                              "FROM t_hasta_kur WHERE TC_No='%1' AND Id>104").arg(tc));
    QCOMPARE(saved.size(), 1);
    const QString id = saved.first().section('|', 0, 0);
    QCOMPARE(saved.first().section('|', 1), course);
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT ILAC_ID, SIRA_NO FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=%1 "
                                             "ORDER BY SIRA_NO").arg(id)),
             (QStringList{"9501|1", "9502|2", "9503|3", "9504|4", "9505|5"}));
    // The area dose follows the course's BSA; the AUC dose without a GFR is stored as no number.
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT abs(d.HESAP_DOZ - 100 * k.Vya) < 0.0005, typeof(d.HESAP_DOZ) "
                                             "FROM t_hasta_kur_detay d, t_hasta_kur k WHERE k.Id=d.HASTA_KUR_ID AND "
                                             "d.HASTA_KUR_ID=%1 AND d.SIRA_NO IN (1, 3) ORDER BY d.SIRA_NO").arg(id)),
             (QStringList{"1|real", "<null>|null"}));
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT ACIKLAMA, TARIH, TC_No, ONAY_DRM FROM t_hasta_kur_uygulama "
                                             "WHERE HASTA_KUR_ID=%1 AND KUR_ID=950 ORDER BY ACIKLAMA").arg(id)),
             (QStringList{QString::fromUtf8("1. Kür|1899-01-30|%1|0").arg(tc), QString::fromUtf8("2. Kür|1899-01-30|%1|0").arg(tc),
                          QString::fromUtf8("3. Kür|1899-01-30|%1|0").arg(tc)}));
    // The earlier course's applications of the same protocol, which the new course's table did
    // not show, are still there.
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT * FROM t_hasta_kur_uygulama WHERE HASTA_KUR_ID=101 ORDER BY ID")),
             earlier);
    QCOMPARE(w.PageControl1->currentWidget(), w.pgList);
}

QTEST_MAIN(TestCourseSave)
#include "tst_course_save.moc"
