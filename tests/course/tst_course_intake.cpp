// The course window's intake and the life cycle of its course record over a copy of the delivered
// database: a new course for a patient with and without earlier courses, the series questions and
// their branches, the change reason, the number no patient has, the diagnosis group narrowing the
// protocols, edit, cancel and delete.

#include "course_fixture.h"

#include "binding_set.h"
#include "change_reason_panel.h"
#include "field_binding.h"
#include "lookup_combo.h"
#include "lookup_model.h"
#include "typing.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

using namespace zev;
using namespace zev::test;

namespace {

// The patient of courses 101 and 104, with a record of his own whose measurements differ from the
// courses'; born 24.12.1960, so 66 on the fixed day 23.12.2026 would be wrong by a day: he is 65.
const QString kPatientWithCourses = QStringLiteral(
    "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas,Kilo,Boy,Cinsiyet,Kan_Grup,Tani_Id,HISTOPATOLOJI_ID,DOGUM_TARIHI)"
    " VALUES ('11111111111','İsmail','Işık',60,70,170,'E','A Rh+',263,10101,'1960-12-24')");
// A patient with a record and no course, without a birth date.
const QString kPatientWithoutCourses = QStringLiteral(
    "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas,Kilo,Boy,Cinsiyet,Kan_Grup,Tani_Id,HISTOPATOLOJI_ID)"
    " VALUES ('44444444444','ad','soyad',50,60,165,'K','B Rh+',264,10102)");

QVariant value(course::TF_KurHazirlama& w, const char* field)
{
    return w.qHasta_Tedavi.field(QString::fromLatin1(field)).value();
}

QString fieldText(course::TF_KurHazirlama& w, const char* field)
{
    return w.qHasta_Tedavi.field(QString::fromLatin1(field)).asString();
}

// "Yeni Kür (F4)", the number typed and Enter pressed.
bool enterNumber(CourseFixture& f, const QString& tc)
{
    if (!f.trigger(QStringLiteral("actInsert")))
        return false;
    typeText(f.w->cxTC_No, tc);
    QTest::keyClick(f.w->cxTC_No, Qt::Key_Return);
    return true;
}

// Chooses the entry with the key as the user does from the drop-down list.
bool chooseKey(ui::LookupCombo* combo, int key)
{
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant k = combo->itemData(i, ui::LookupListModel::KeyRole);
        if (!k.isNull() && k.toInt() == key) {
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            return true;
        }
    }
    return false;
}

QStringList protocolTexts(ui::LookupCombo* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        if (!combo->itemData(i, ui::LookupListModel::KeyRole).isNull())
            texts << combo->itemText(i);
    return texts;
}

bool tabEnabled(course::TF_KurHazirlama& w, QWidget* page)
{
    return w.PageControl1->isTabEnabled(w.PageControl1->indexOf(page));
}

const QString kSeriesQuestion = QStringLiteral(
    "İsmail Işık Adlı Hasta 2. sıra22.12.2026 Tarihli kür protokolünü almaktadır 3. sıra kemoterapi protokolüne "
    "başlansın Mı?");
const QString kContinueQuestion = QStringLiteral(
    "Daha önceki tedavi protokolünden devam etmek için eveti tıklayınız\r\nYeni sıra tedavisi değilse lütfen "
    "\"Hayır\" a tıklayın");
const QString kFirstSeriesQuestion = QStringLiteral(
    "Yeni bir sıra no atansın mı?\r\nKaydedeceğiniz tedavi yeni bir sıra tedavisi değilse lütfen \"Hayır\" a "
    "tıklayın");
const QString kNoPatientQuestion =
    QStringLiteral("Sisteme kayıtlı bir hasta bulunamadı. Bu dosya no ile yeni hasta eklensin mi?");


}  // namespace

class TestCourseIntake : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void newCourseStartsEmptyWithDoctorAndTime();
    void lookUpCopiesTheLatestCourse();
    void seriesAnswers_data();
    void seriesAnswers();
    void patientWithoutCourses_data();
    void patientWithoutCourses();
    void sexChosenOnlyWhereTheRecordsHaveNone_data();
    void sexChosenOnlyWhereTheRecordsHaveNone();
    void numberWithoutPatientDeclined();
    void emptyingTheNumberEmptiesThePatient();
    void changeReasonJoining_data();
    void changeReasonJoining();
    void changeReasonPanelChecks();
    void groupNarrowsProtocols_data();
    void groupNarrowsProtocols();
    void favouriteGroupReadsProtocolsAgain();
    void groupLeftWithoutNumber();
    void enterInGroupKeepsTheChoice();
    void editAsksAboutApprovedCourses_data();
    void editAsksAboutApprovedCourses();
    void cancelAsksThenReturnsToTheList();
    void deleteRemovesOnlyThisCourse();
    void deleteIsAllOrNothing_data();
    void deleteIsAllOrNothing();
};

void TestCourseIntake::newCourseStartsEmptyWithDoctorAndTime()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.select(101));
    QVERIFY(f.trigger(QStringLiteral("actInsert")));
    QVERIFY(w.isInsertingCourse());
    QCOMPARE(w.PageControl1->currentWidget(), w.pgDetail);
    QCOMPARE(w.PageControl1->tabText(w.PageControl1->indexOf(w.pgDetail)), QStringLiteral(" Yeni Kür Detayı"));
    QCOMPARE(value(w, "Doktor_Id").toInt(), 7);
    QCOMPARE(w.qHasta_Tedavi.field(QStringLiteral("Tarih")).asDateTime(), f.clock.now());
    QCOMPARE(w.DateUpdateAnswer, QStringLiteral("H"));
    QVERIFY(!tabEnabled(w, w.pgList));
    QVERIFY(w.cxTC_No->hasFocus());
    QVERIFY(!w.cxTC_No->isReadOnly());
    QVERIFY(w.rbErkek->isEnabled() && w.rbBayan->isEnabled());
    QCOMPARE(w.lblbaslik->text(), QStringLiteral("-"));
    QCOMPARE(w.lblkur_gun->text(), QStringLiteral("-"));
    QVERIFY(w.drugRows().empty());
    QVERIFY(w.applicationRows().empty());
    // While the course is prepared nothing else can be started, and it can be given up.
    QVERIFY(!f.action(QStringLiteral("actInsert"))->isEnabled());
    QVERIFY(!f.action(QStringLiteral("actEdit"))->isEnabled());
    QVERIFY(!f.action(QStringLiteral("actDelete"))->isEnabled());
    QVERIFY(f.action(QStringLiteral("actcancel"))->isEnabled());
    QVERIFY(f.dialogs.entries().isEmpty());
}

void TestCourseIntake::lookUpCopiesTheLatestCourse()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    QVERIFY(execSql(f.db(), kPatientWithCourses).isEmpty());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.trigger(QStringLiteral("actInsert")));
    w.qHasta_Tedavi.setField(QStringLiteral("TC_No"), QStringLiteral("11111111111"));
    w.LookUpPatient(QStringLiteral("11111111111"));
    QVERIFY(f.dialogs.entries().isEmpty());
    // From course 104, the highest Id, not 101 nor the patient record.
    QCOMPARE(fieldText(w, "Isim"), QStringLiteral("İsmail Işık"));
    QCOMPARE(value(w, "Boy").toInt(), 175);
    QCOMPARE(value(w, "Kilo").toInt(), 78);
    QCOMPARE(value(w, "Vya").toDouble(), 1.94);
    QCOMPARE(value(w, "TANI_ICD").toInt(), 263);
    QCOMPARE(value(w, "HISTOPATOLOJI_ID").toInt(), 10101);
    QCOMPARE(fieldText(w, "KAN_GRUBU"), QStringLiteral("A Rh+"));
    QCOMPARE(fieldText(w, "Cinsiyet"), QStringLiteral("E"));
    QCOMPARE(value(w, "Tani_Id").toInt(), 1);
    QCOMPARE(value(w, "Plan_Id").toInt(), 4);
    QCOMPARE(value(w, "Kur_Id").toInt(), 20);
    // The course says 60; born 24.12.1960 he is 65 on 23.12.2026.
    QCOMPARE(value(w, "Yas").toInt(), 65);
    QCOMPARE(w.PreviousHeight, 175.0);
    QCOMPARE(w.PreviousWeight, 78.0);
    QCOMPARE(w.PreviousBsa, 1.94);
    QCOMPARE(w.qHasta_Takip.filter(), QStringLiteral("TC_NO='11111111111'"));
    QVERIFY(w.qHasta_Takip.filtered());
    QCOMPARE(w.lblisim->text(), QStringLiteral("İsmail Işık"));
}

void TestCourseIntake::seriesAnswers_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<int>("series");  // of the new course; the course shown when continuing
    QTest::addColumn<bool>("reasonPanel");
    QTest::addColumn<int>("shownId");
    QTest::newRow("new series") << QList<bool>{true} << QStringList{kSeriesQuestion} << true << 3 << true << 0;
    QTest::newRow("continue the previous protocol") << QList<bool>{false, true}
                                                    << QStringList{kSeriesQuestion, kContinueQuestion} << false << 2
                                                    << false << 104;
    QTest::newRow("outside the numbering") << QList<bool>{false, false}
                                           << QStringList{kSeriesQuestion, kContinueQuestion} << true << 0 << false
                                           << 0;
}

void TestCourseIntake::seriesAnswers()
{
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, inserting);
    QFETCH(int, series);
    QFETCH(bool, reasonPanel);
    QFETCH(int, shownId);
    CourseFixture f;
    QVERIFY(f.prepare());
    QVERIFY(execSql(f.db(), kPatientWithCourses).isEmpty());
    // Course 104's drug rows, shown when its protocol is continued.
    QVERIFY(execSql(f.db(), QStringLiteral("INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,BIRIM_1,"
                                           "SIRA_NO) VALUES (104,1,100,194,'mg/m²',1)"))
                .isEmpty());
    course::TF_KurHazirlama& w = f.open();
    w.CourseEntryMode = 1;
    for (bool a : answers)
        f.dialogs.answerAsk(a);
    QVERIFY(enterNumber(f, QStringLiteral("11111111111")));

    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Ask), questions);
    QCOMPARE(f.dialogs.titles(ScriptedDialogs::Kind::Ask), QStringList(questions.size(), QStringLiteral("Uyarı")));
    QCOMPARE(f.dialogs.entries(ScriptedDialogs::Kind::Ask).first().preselected, Dialogs::Preselect::No);
    QVERIFY(f.dialogs.unanswered().isEmpty());
    QCOMPARE(w.isInsertingCourse(), inserting);
    QCOMPARE(value(w, "Seri_No").toInt(), series);
    QCOMPARE(w.pnlDegisim->isVisible(), reasonPanel);
    QCOMPARE(w.PageControl1->isEnabled(), !reasonPanel);
    QCOMPARE(w.tbGenel->isVisible(), !reasonPanel);
    QCOMPARE(w.PageControl1->currentWidget(), w.pgDetail);
    if (inserting) {
        // A new course of its own: the choice is made afresh, the dates come from the protocol.
        QCOMPARE(w.CourseEntryMode, 2);
        QVERIFY(value(w, "Tani_Id").isNull());
        QVERIFY(value(w, "Plan_Id").isNull());
        QVERIFY(value(w, "Kur_Id").isNull());
        QCOMPARE(fieldText(w, "TC_No"), QStringLiteral("11111111111"));
        QCOMPARE(fieldText(w, "Isim"), QStringLiteral("İsmail Işık"));
        QVERIFY(w.bsKur->bindingOf(w.cxTANI_ICD)->isEditable());
        QVERIFY(w.bsKur->bindingOf(w.cxTani_Id)->isEditable());
        QVERIFY(!tabEnabled(w, w.pgList));
        QVERIFY(w.drugRows().empty());
        QCOMPARE(w.lblbaslik->text(), QStringLiteral("-"));
        QCOMPARE(w.grpKur->title(), QString::number(series) + QStringLiteral(" .Seri Kür Notları "));
    } else {
        QCOMPARE(w.CourseEntryMode, 1);
        QCOMPARE(f.currentId(), shownId);
        QVERIFY(tabEnabled(w, w.pgList));
        QCOMPARE(w.qHasta_Tedavi_Detay.recordCount(), 1);
        QCOMPARE(w.qHasta_Tedavi_Detay.field(QStringLiteral("HASTA_KUR_ID")).asInt(), 104);
        QCOMPARE(readRows(f.db(), QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur")), QStringList{"4"});
    }
}

void TestCourseIntake::patientWithoutCourses_data()
{
    QTest::addColumn<bool>("newSeries");
    QTest::addColumn<int>("series");
    QTest::newRow("new series number") << true << 1;
    QTest::newRow("no series number") << false << 0;
}

void TestCourseIntake::patientWithoutCourses()
{
    QFETCH(bool, newSeries);
    QFETCH(int, series);
    CourseFixture f;
    QVERIFY(f.prepare());
    QVERIFY(execSql(f.db(), kPatientWithoutCourses).isEmpty());
    course::TF_KurHazirlama& w = f.open();
    f.dialogs.answerAsk(newSeries);
    QVERIFY(enterNumber(f, QStringLiteral("44444444444")));
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Ask), QStringList{kFirstSeriesQuestion});
    QVERIFY(w.isInsertingCourse());
    QCOMPARE(value(w, "Seri_No").toInt(), series);
    QCOMPARE(fieldText(w, "Isim"), QStringLiteral("ad soyad"));
    QCOMPARE(value(w, "Boy").toInt(), 165);
    QCOMPARE(value(w, "Kilo").toInt(), 60);
    QCOMPARE(value(w, "Yas").toInt(), 50);
    QCOMPARE(fieldText(w, "Cinsiyet"), QStringLiteral("K"));
    QCOMPARE(fieldText(w, "KAN_GRUBU"), QStringLiteral("B Rh+"));
    QCOMPARE(value(w, "TANI_ICD").toInt(), 264);
    QCOMPARE(value(w, "HISTOPATOLOJI_ID").toInt(), 10102);
    QCOMPARE(w.PreviousHeight, 165.0);
    QCOMPARE(w.PreviousWeight, 60.0);
    QCOMPARE(w.PreviousBsa, 0.0);
    QCOMPARE(w.CourseEntryMode, 2);
    QVERIFY(!w.pnlDegisim->isVisible());
    QVERIFY(w.rbBayan->isChecked());
}

void TestCourseIntake::sexChosenOnlyWhereTheRecordsHaveNone_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<bool>("choosable");
    QTest::newRow("recorded") << "K" << false;
    QTest::newRow("not recorded") << "" << true;
}

void TestCourseIntake::sexChosenOnlyWhereTheRecordsHaveNone()
{
    QFETCH(QString, sex);
    QFETCH(bool, choosable);
    CourseFixture f;
    QVERIFY(f.prepare());
    QVERIFY(execSql(f.db(), kPatientWithoutCourses).isEmpty());
    if (sex.isEmpty())
        QVERIFY(execSql(f.db(), QStringLiteral("UPDATE t_hasta_tanim SET Cinsiyet=NULL")).isEmpty());
    course::TF_KurHazirlama& w = f.open();
    f.dialogs.answerAsk(true);
    QVERIFY(enterNumber(f, QStringLiteral("44444444444")));
    QVERIFY(w.isInsertingCourse());
    QCOMPARE(w.rbErkek->isEnabled(), choosable);
    QCOMPARE(w.rbBayan->isEnabled(), choosable);
    if (choosable) {
        w.rbErkek->click();
        QCOMPARE(fieldText(w, "Cinsiyet"), QStringLiteral("E"));
    }
}

void TestCourseIntake::numberWithoutPatientDeclined()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    f.dialogs.answerAsk(false);
    QVERIFY(enterNumber(f, QStringLiteral("99999999999")));
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Ask), QStringList{kNoPatientQuestion});
    QVERIFY(w.isInsertingCourse());
    QVERIFY(w.cxTC_No->text().isEmpty());
    QVERIFY(value(w, "TC_No").isNull());
    QVERIFY(w.isVisible());
    // An empty number on Enter is named.
    w.LookUpPatient(QString());
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform), QStringList{"T.C. No Boş Geçilmemeli!!!"});
}

void TestCourseIntake::emptyingTheNumberEmptiesThePatient()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    QVERIFY(execSql(f.db(), kPatientWithoutCourses).isEmpty());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.trigger(QStringLiteral("actInsert")));
    QVERIFY(w.rbErkek->isEnabled());
    w.qHasta_Tedavi.setField(QStringLiteral("TC_No"), QStringLiteral("44444444444"));
    w.LookUpPatient(QStringLiteral("44444444444"));
    w.qHasta_Tedavi.setField(QStringLiteral("Tani_Id"), 1);
    QCOMPARE(w.cxTC_No->text(), QStringLiteral("44444444444"));
    w.cxTC_No->setFocus();
    w.cxTC_No->selectAll();
    QTest::keyClick(w.cxTC_No, Qt::Key_Backspace);
    QVERIFY(w.cxTC_No->text().isEmpty());
    QVERIFY(value(w, "Isim").isNull());
    QVERIFY(value(w, "Tani_Id").isNull());
    QVERIFY(value(w, "Cinsiyet").isNull());
    QCOMPARE(value(w, "Kilo").toInt(), 0);
    QCOMPARE(value(w, "Boy").toInt(), 0);
    QCOMPARE(value(w, "Yas").toInt(), 0);
    // The sex is the look-up's from now on.
    QVERIFY(!w.rbErkek->isEnabled() && !w.rbBayan->isEnabled());
}

void TestCourseIntake::changeReasonJoining_data()
{
    QTest::addColumn<QString>("states");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    using S = course::ChangeReason::Status;
    QTest::newRow("one") << "10000" << "" << int(S::Joined) << "PROGRESYON";
    QTest::newRow("first and third") << "10100" << "" << int(S::Joined) << "PROGRESYON ,YAN ETKİ";
    QTest::newRow("last alone") << "00001" << "" << int(S::Joined) << "NÜKS";
    QTest::newRow("with the other text") << "10010" << "T" << int(S::Joined) << "PROGRESYON ,DİĞER ( T )";
    QTest::newRow("every reason") << "11111" << "hasta isteği" << int(S::Joined)
                                  << "PROGRESYON ,İNTOLERABİLİTE ,YAN ETKİ ,DİĞER ,NÜKS ( hasta isteği )";
    QTest::newRow("text of an unticked other") << "01000" << "eski" << int(S::Joined) << "İNTOLERABİLİTE";
    QTest::newRow("none") << "00000" << "" << int(S::NoReason) << "";
    QTest::newRow("no value") << "" << "" << int(S::NoReason) << "";
    QTest::newRow("other without text") << "00010" << "" << int(S::NoOtherText) << "";
    QTest::newRow("other with blanks") << "10010" << "   " << int(S::NoOtherText) << "";
}

void TestCourseIntake::changeReasonJoining()
{
    QFETCH(QString, states);
    QFETCH(QString, other);
    QFETCH(int, status);
    QFETCH(QString, text);
    const course::ChangeReason r = course::joinChangeReasons(states, other);
    QCOMPARE(int(r.status), status);
    QCOMPARE(r.text, text);
}

void TestCourseIntake::changeReasonPanelChecks()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    QVERIFY(execSql(f.db(), kPatientWithCourses).isEmpty());
    course::TF_KurHazirlama& w = f.open();
    f.dialogs.answerAsk(true);
    QVERIFY(enterNumber(f, QStringLiteral("11111111111")));
    course::ChangeReasonPanel* panel = w.pnlDegisim;
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->title(), QStringLiteral("Kemoterapi Değişim Sebebi"));
    QCOMPARE(panel->states(), QStringLiteral("00000"));
    QVERIFY(!panel->memDigerAciklama->isEnabled());
    f.dialogs.clear();

    panel->btnkaydet_kur->click();
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform), QStringList{"Bir KemoTerapi Protokolü Değişim Sebebi Seçiniz"});
    QVERIFY(panel->isVisible());

    panel->reasons.at(0)->setChecked(true);
    panel->reasons.at(3)->setChecked(true);
    QVERIFY(panel->memDigerAciklama->isEnabled());
    panel->btnkaydet_kur->click();
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform).last(), QStringLiteral("Bir KemoTerapi Protokolü Diğer Sebebi Giriniz!!!"));
    QVERIFY(panel->isVisible());
    QVERIFY(panel->memDigerAciklama->hasFocus());
    QVERIFY(value(w, "KT_DEGISIM_SEBEBI").isNull());

    panel->memDigerAciklama->setPlainText(QStringLiteral("Hasta'nın isteği"));
    panel->btnkaydet_kur->click();
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::Inform), 2);
    QCOMPARE(fieldText(w, "KT_DEGISIM_SEBEBI"), QStringLiteral("PROGRESYON ,DİĞER ( Hasta'nın isteği )"));
    QVERIFY(!panel->isVisible());
    QVERIFY(w.PageControl1->isEnabled());
    QVERIFY(w.tbGenel->isVisible());
    QVERIFY(w.isInsertingCourse());

    // Unticking "DİĞER" disables its text again; a new series starts with every reason unticked.
    panel->reasons.at(3)->setChecked(false);
    QVERIFY(!panel->memDigerAciklama->isEnabled());
}

void TestCourseIntake::groupNarrowsProtocols_data()
{
    QTest::addColumn<int>("group");
    QTest::newRow("breast") << 1;
    QTest::newRow("lymphoma") << 14;
    QTest::newRow("other") << 18;
}

void TestCourseIntake::groupNarrowsProtocols()
{
    QFETCH(int, group);
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.trigger(QStringLiteral("actInsert")));
    w.qHasta_Tedavi.setField(QStringLiteral("Kur_Id"), 20);
    w.qHasta_Tedavi.setField(QStringLiteral("Plan_Id"), 4);
    QVERIFY(chooseKey(w.cxTani_Id, group));
    QCOMPARE(value(w, "Tani_Id").toInt(), group);
    QVERIFY(value(w, "Kur_Id").isNull());
    QVERIFY(value(w, "Plan_Id").isNull());
    const QStringList expected = readRows(
        f.db(), QStringLiteral("SELECT ACIKLAMA FROM t_tani WHERE TUR='%1' ORDER BY ID").arg(group));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(protocolTexts(w.cxKur_Id), expected);
    for (w.qTani.first(); !w.qTani.eof(); w.qTani.next())
        QCOMPARE(w.qTani.field(QStringLiteral("TUR")).asString(), QString::number(group));
}

void TestCourseIntake::favouriteGroupReadsProtocolsAgain()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.trigger(QStringLiteral("actInsert")));
    QVERIFY(chooseKey(w.cxTani_Id, 35));
    const QStringList before = protocolTexts(w.cxKur_Id);
    // A favourite saved meanwhile (by another workstation, or by this window's favourites).
    QVERIFY(execSql(f.db(), QStringLiteral("INSERT INTO t_tani (ID,ACIKLAMA,TUR,SIRA_NO) VALUES (950,'FAVORİ DENEME','35',1);"
                                           "INSERT INTO t_kur_detay (ID,KUR_ID,ILAC,DOZ) VALUES (9501,950,'YENİ İLAÇ',10)"))
                .isEmpty());
    QVERIFY(!protocolTexts(w.cxKur_Id).contains(QStringLiteral("FAVORİ DENEME")));
    w.cxKur_Id->showPopup();
    w.cxKur_Id->hidePopup();
    QCOMPARE(protocolTexts(w.cxKur_Id), before + QStringList{"FAVORİ DENEME"});
    QVERIFY(w.qKurDetayList.locate(QStringLiteral("ID"), 9501));
}

void TestCourseIntake::groupLeftWithoutNumber()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.trigger(QStringLiteral("actInsert")));
    w.cxTani_Id->setFocus();
    QVERIFY(w.cxTani_Id->hasFocus());
    w.cxPlan_Id->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform),
             QStringList{"Dosya No alanı boş olarak geçilirse sadece kürler incelenebilir ve favori kür "
                         "oluşturabilirsiniz. Hasta adına kayıt için önce Dosya No giriniz"});
    // With a number the group is left without a word.
    f.dialogs.clear();
    typeText(w.cxTC_No, QStringLiteral("12345"));
    w.cxTani_Id->setFocus();
    w.cxPlan_Id->setFocus(Qt::TabFocusReason);
    QVERIFY(f.dialogs.entries().isEmpty());
}

void TestCourseIntake::enterInGroupKeepsTheChoice()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    QVERIFY(execSql(f.db(), kPatientWithCourses).isEmpty());
    course::TF_KurHazirlama& w = f.open();
    f.dialogs.answerAsk(false);
    f.dialogs.answerAsk(false);
    QVERIFY(enterNumber(f, QStringLiteral("11111111111")));
    QVERIFY(w.isInsertingCourse());
    QVERIFY(chooseKey(w.cxTani_Id, 14));
    w.cxTani_Id->setFocus();
    // The latest course measured 78 kg; the patient's data are read again on Enter.
    w.qHasta_Tedavi.setField(QStringLiteral("Kilo"), 90);
    QTest::keyClick(w.cxTani_Id, Qt::Key_Return);
    QCOMPARE(value(w, "Kilo").toInt(), 78);
    QCOMPARE(value(w, "Tani_Id").toInt(), 14);
    QVERIFY(value(w, "Kur_Id").isNull());
    QVERIFY(!w.cxTani_Id->hasFocus());
}

void TestCourseIntake::editAsksAboutApprovedCourses_data()
{
    QTest::addColumn<int>("status");  // of the series' first application row; -1 none
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("editing");
    QTest::newRow("declined") << -1 << QList<bool>{false} << 1 << false;
    QTest::newRow("no application") << -1 << QList<bool>{true} << 1 << true;
    QTest::newRow("planned application") << 0 << QList<bool>{true} << 1 << true;
    QTest::newRow("approved, kept") << 2 << QList<bool>{true, false} << 2 << false;
    QTest::newRow("approved, edited all the same") << 2 << QList<bool>{true, true} << 2 << true;
}

void TestCourseIntake::editAsksAboutApprovedCourses()
{
    QFETCH(int, status);
    QFETCH(QList<bool>, answers);
    QFETCH(int, questions);
    QFETCH(bool, editing);
    CourseFixture f;
    QVERIFY(f.prepare());
    if (status >= 0)
        QVERIFY(execSql(f.db(), QStringLiteral("INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,"
                                               "ONAY_DRM) VALUES (101,1,'1. Kür','2026-12-01','11111111111',%1)")
                                    .arg(status))
                    .isEmpty());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.select(101));
    for (bool a : answers)
        f.dialogs.answerAsk(a);
    QVERIFY(f.trigger(QStringLiteral("actEdit")));
    const QStringList asked = f.dialogs.texts(ScriptedDialogs::Kind::Ask);
    QCOMPARE(asked.size(), questions);
    QCOMPARE(asked.first(), QStringLiteral("İsmail Işık Bilgileri Düzenlesin Mi?"));
    if (questions > 1)
        QVERIFY(asked.at(1).startsWith(QStringLiteral("Bu kür hasta adına daha önceden onaylanmıştır.")));
    QCOMPARE(w.isEditingCourse(), editing);
    QCOMPARE(f.currentId(), 101);
    QCOMPARE(tabEnabled(w, w.pgList), !editing);
    if (editing) {
        QCOMPARE(w.PageControl1->currentWidget(), w.pgDetail);
        QVERIFY(!w.isInsertingCourse());
        // A saved course keeps its patient and protocol; its diagnosis may be chosen.
        QVERIFY(w.cxTC_No->isReadOnly() || !w.cxTC_No->isEnabled());
        QVERIFY(w.bsKur->bindingOf(w.cxTANI_ICD)->isEditable());
        QVERIFY(!w.bsKur->bindingOf(w.cxTani_Id)->isEditable());
        // Enter in the number of a saved course looks nobody up: the course keeps what it has.
        f.dialogs.clear();
        QTest::keyClick(w.cxTC_No, Qt::Key_Return);
        QVERIFY(f.dialogs.entries().isEmpty());
        QCOMPARE(value(w, "Kur_Id").toInt(), 1);
        QCOMPARE(value(w, "Kilo").toInt(), 80);
    }
}

void TestCourseIntake::cancelAsksThenReturnsToTheList()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    QVERIFY(execSql(f.db(), kPatientWithCourses).isEmpty());
    course::TF_KurHazirlama& w = f.open();
    f.dialogs.answerAsk(true);  // a new series: the reason panel is shown
    QVERIFY(enterNumber(f, QStringLiteral("11111111111")));
    QVERIFY(w.pnlDegisim->isVisible());
    f.dialogs.clear();
    f.dialogs.answerAsk(false);
    QVERIFY(f.trigger(QStringLiteral("actcancel")));
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Ask), QStringList{"Kayıt İşleminden Vazgeçilsin Mi?"});
    QVERIFY(w.isInsertingCourse());
    QCOMPARE(value(w, "Seri_No").toInt(), 3);

    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actcancel")));
    QVERIFY(!w.isEditingCourse());
    QCOMPARE(w.PageControl1->currentWidget(), w.pgList);
    QVERIFY(tabEnabled(w, w.pgList));
    QVERIFY(!w.pnlDegisim->isVisible());
    QVERIFY(w.PageControl1->isEnabled());
    QVERIFY(w.tbGenel->isVisible());
    QCOMPARE(w.PreviousBsa, 0.0);
    QVERIFY(!w.BsaConfirmed);
    QVERIFY(!w.bsKur->bindingOf(w.cxTANI_ICD)->isEditable());
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur")), QStringList{"4"});
}

namespace {

// Drug and application rows of courses 101 and 104, both of the patient's protocol 1.
const QString kRowsOfBothCourses = QStringLiteral(
    "UPDATE t_hasta_kur SET Kur_Id=1 WHERE Id=104;"
    "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,SIRA_NO) VALUES (101,1,100,196,1),(101,2,50,98,2),"
    " (104,1,100,194,1);"
    "INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM) VALUES"
    " (101,1,'1. Kür','2026-12-01','11111111111',2),(104,1,'2. Kür','2026-12-22','11111111111',0),"
    " (104,1,'3. Kür','2027-01-12','11111111111',0)");

QStringList rowsLeft(const QString& db)
{
    return {readRows(db, QStringLiteral("SELECT Id FROM t_hasta_kur WHERE TC_No='11111111111' ORDER BY Id")).join(','),
            readRows(db, QStringLiteral("SELECT HASTA_KUR_ID||':'||ILAC_ID FROM t_hasta_kur_detay ORDER BY 1")).join(','),
            readRows(db, QStringLiteral("SELECT HASTA_KUR_ID||':'||ACIKLAMA FROM t_hasta_kur_uygulama ORDER BY 1")).join(',')};
}

}  // namespace

void TestCourseIntake::deleteRemovesOnlyThisCourse()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    QVERIFY(execSql(f.db(), kRowsOfBothCourses).isEmpty());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.select(101));
    f.dialogs.answerAsk(false);
    QVERIFY(f.trigger(QStringLiteral("actDelete")));
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Ask),
             QStringList{"Seçili Kür Kayıtı İle İlgili Tüm Bilgiler Silinecektir. Onaylıyor Musunuz?"});
    QCOMPARE(f.dialogs.last(ScriptedDialogs::Kind::Ask)->preselected, Dialogs::Preselect::No);
    const QStringList all{"101,104", "101:1,101:2,104:1", "101:1. Kür,104:2. Kür,104:3. Kür"};
    QCOMPARE(rowsLeft(f.db()), all);

    // Found by a search: the list keeps it after the delete.
    w.SearchCourses(0, QStringLiteral("1111"));
    QVERIFY(f.select(101));
    f.dialogs.clear();
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actDelete")));
    QCOMPARE(rowsLeft(f.db()), (QStringList{"104", "104:1", "104:2. Kür,104:3. Kür"}));
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform), QStringList{"Seçili Kür Kayıtı Tamamen Silinmiştir."});
    QCOMPARE(f.dialogs.titles(ScriptedDialogs::Kind::Inform), QStringList{"Bilgi"});
    QCOMPARE(w.PageControl1->currentWidget(), w.pgList);
    QCOMPARE(w.qHasta_Tedavi.recordCount(), 1);
    QCOMPARE(f.currentId(), 104);
}

void TestCourseIntake::deleteIsAllOrNothing_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("the course record fails") << "t_hasta_kur";
    QTest::newRow("the application rows fail") << "t_hasta_kur_uygulama";
}

void TestCourseIntake::deleteIsAllOrNothing()
{
    QFETCH(QString, table);
    CourseFixture f;
    QVERIFY(f.prepare());
    QVERIFY(execSql(f.db(), kRowsOfBothCourses).isEmpty());
    QVERIFY(execSql(f.db(), QStringLiteral("CREATE TRIGGER kilit BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT,'kilitli'); END")
                                .arg(table))
                .isEmpty());
    course::TF_KurHazirlama& w = f.open();
    QVERIFY(f.select(101));
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actDelete")));
    QCOMPARE(f.errors.size(), 1);
    QVERIFY(f.errors.first().startsWith(QStringLiteral("Hata|")));
    QVERIFY(f.errors.first().contains(QStringLiteral("kilitli")));
    QVERIFY(!f.dialogs.texts(ScriptedDialogs::Kind::Inform).contains(QStringLiteral("Seçili Kür Kayıtı Tamamen Silinmiştir.")));
    QCOMPARE(rowsLeft(f.db()), (QStringList{"101,104", "101:1,101:2,104:1", "101:1. Kür,104:2. Kür,104:3. Kür"}));
    QCOMPARE(f.currentId(), 101);

    // Once the obstacle is gone the same command removes the whole course.
    QVERIFY(execSql(f.db(), QStringLiteral("DROP TRIGGER kilit")).isEmpty());
    f.dialogs.answerAsk(true);
    QVERIFY(f.trigger(QStringLiteral("actDelete")));
    QCOMPARE(rowsLeft(f.db()), (QStringList{"104", "104:1", "104:2. Kür,104:3. Kür"}));
    QCOMPARE(f.errors.size(), 1);
    QCOMPARE(w.qHasta_Tedavi.recordCount(), 3);
}

QTEST_MAIN(TestCourseIntake)
#include "tst_course_intake.moc"
