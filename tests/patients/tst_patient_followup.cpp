// The follow-up page: entering it, the test lists (all records or the focused visit's), new,
// edit, save storing only test records that hold a value, cancel, delete with the visit's tests,
// the result tooltips; and the main window's "Hasta Listesi" and "Takip Ekranı" entries.

#include "patient_fixture.h"

#include "main_window.h"
#include "patient_registration.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QTreeWidget>

using namespace zev;
using namespace zev::test;

namespace {

// Two visits of Ayşe Öztürk with their tests, and a test of Işık's.
const char* const kVisits =
    "INSERT INTO t_hasta_takip (ID,TC_NO,TARIH,TANI_ID,BOY,YAS,KILO,ISIM) VALUES"
    " (1,'22222222222','2026-11-02 09:00:00',2,160,45,62,'Ayşe Öztürk'),"
    " (2,'22222222222','2026-12-01 14:30:05',2,160,45,60,'Ayşe Öztürk');"
    "INSERT INTO t_hasta_lab (TC_NO,TARIH,BUN,HB) VALUES ('22222222222','2026-11-02 09:00:00',14,12.5),"
    " ('22222222222','2026-12-01 14:30:05',18,11),('11111111111','2026-12-01 14:30:05',20,13);"
    "INSERT INTO t_hasta_radyoloji (TC_NO,TARIH,MRG) VALUES ('22222222222','2026-11-02 09:00:00','lezyon yok');"
    "INSERT INTO t_hasta_nukleer (TC_NO,TARIH,PET_CT) VALUES ('22222222222','2026-12-01 14:30:05','tutulum yok');";

}  // namespace

class TstPatientFollowUp : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientFixture> f;

    patients::TF_Hasta& w() const { return *f->w; }
    void showFollowUps(const QString& tc)
    {
        QVERIFY(f->select(tc));
        w().PageControl1->setCurrentWidget(w().pgTakip);
        QCOMPARE(w().PageControl1->currentWidget(), w().pgTakip);
        f->dialogs.clear();
    }
    int listed(Dataset& q) const { return q.recordCount(); }
    QLineEdit* lab(const char* column) const { return f->child<QLineEdit>(QString("cxLab_") + column); }
    QLineEdit* lab(const QString& column) const { return f->child<QLineEdit>("cxLab_" + column); }

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }
    void init()
    {
        f = std::make_unique<PatientFixture>();
        QVERIFY(f->prepare());
        QCOMPARE(f->exec(kVisits), QString());
        f->open();
    }
    void cleanup() { f.reset(); }

    void enteringThePageListsThePatientsVisits()
    {
        showFollowUps("22222222222");
        QCOMPARE(w().qHastaTakip.recordCount(), 2);
        QCOMPARE(w().PageControl2->currentWidget(), w().pgTakipList);
        QCOMPARE(w().PageControl1->tabText(w().PageControl1->indexOf(w().pgTakip)),
                 QString("Ayşe Öztürk Hasta Takip Ekranı"));
        QVERIFY(w().chkTumKayitlar->isChecked());
        ui::DatasetTableModel* m = w().Grid_Takip->datasetModel();
        QStringList captions;
        for (int c = 0; c < m->columnCount(); ++c)
            if (w().Grid_Takip->isColumnVisible(c))
                captions << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(captions, (QStringList{"KAYIT NO", "TAKİP TARİHİ", "TANI", "TANI TARİHİ", "BOY", "YAS", "KILO",
                                        "EK_BILGI", "EK_HASTALIK"}));
        QCOMPARE(m->displayText(0, 2), QString("AKCİĞER KANSERİ"));
    }

    void eachVisitFlipsTheTestLists()
    {
        showFollowUps("22222222222");
        QCOMPARE(w().lblLabListe->text(), QString("Laboratuar Listesi  + "));
        QCOMPARE(w().lblRadyolojiListe->text(), QString("Radyoloji Listesi + "));
        QCOMPARE(w().lblNukleerListe->text(), QString("Nükleer Listesi + "));
        QVERIFY(w().Grid_Lab->isHidden());
        QCOMPARE(w().grpLabListe->height(), 25);
        w().PageControl1->setCurrentWidget(w().pgList);
        w().PageControl1->setCurrentWidget(w().pgTakip);
        QCOMPARE(w().lblLabListe->text(), QString("Laboratuar Listesi  - "));
        QCOMPARE(w().grpLabListe->height(), 200);
        QCOMPARE(w().grpRadyolojiListe->height(), 100);
        QVERIFY(!w().Grid_Lab->isHidden());
        QTest::mouseClick(w().lblNukleerListe, Qt::LeftButton);
        QCOMPARE(w().lblNukleerListe->text(), QString("Nükleer Listesi + "));
        QCOMPARE(w().grpNukleerListe->height(), 25);
    }

    void allRecordsOrTheFocusedVisits_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("visit");
        QTest::addColumn<QList<int>>("counts");  // laboratory, radiology, nuclear
        QTest::newRow("all, first visit") << true << 0 << QList<int>{2, 1, 1};
        QTest::newRow("all, second visit") << true << 1 << QList<int>{2, 1, 1};
        QTest::newRow("first visit only") << false << 0 << QList<int>{1, 1, 0};
        QTest::newRow("second visit only") << false << 1 << QList<int>{1, 0, 1};
    }
    void allRecordsOrTheFocusedVisits()
    {
        QFETCH(bool, all);
        QFETCH(int, visit);
        QFETCH(QList<int>, counts);
        showFollowUps("22222222222");
        w().chkTumKayitlar->setChecked(all);
        QVERIFY(w().qHastaTakip.moveTo(visit));
        QCOMPARE((QList<int>{listed(w().qLabListe), listed(w().qRadyolojiListe), listed(w().qNukleerListe)}), counts);
        // The detail shows the focused visit's own laboratory record in any case.
        QCOMPARE(lab("BUN")->text(), QString(visit == 0 ? "14" : "18"));
    }

    void aNewFollowUpCopiesThePatient()
    {
        f->clock.set(QDateTime(QDate(2026, 12, 23), QTime(11, 15, 42)));
        showFollowUps("22222222222");
        QVERIFY(f->trigger("actInsert"));
        QCOMPARE(w().PageControl2->currentWidget(), w().pgTakipDetail);
        QCOMPARE(w().qHastaTakip.state(), Dataset::State::Insert);
        QCOMPARE(w().cxTakipTC_NO->text(), QString("22222222222"));
        QCOMPARE(w().cxTakipISIM->text(), QString("Ayşe Öztürk"));
        QCOMPARE(w().cxTakipBOY->text(), QString("160"));
        QCOMPARE(w().cxTakipKILO->text(), QString("62"));
        QCOMPARE(w().cxTakipYAS->text(), QString("45"));  // 2026 - 1981
        QCOMPARE(w().cxTakipTANI_ID->currentText(), QString("AKCİĞER KANSERİ"));
        QCOMPARE(w().cxTakipTANI_TARIHI->text(), QString("10.01.2026"));
        QCOMPARE(w().cxTakipKan_Grup->text(), QString("0 Rh-"));
        QVERIFY(w().rbTakipKadin->isChecked());
        QCOMPARE(f->child<QLineEdit>("cxRad_MRG_TARIH")->text(), QString("23.12.2026"));
        QCOMPARE(f->child<QLineEdit>("cxNuk_DEXA_TARIH")->text(), QString("23.12.2026"));
        QCOMPARE(f->focusName(), QString("cxTakipTANI_ID"));
        QVERIFY(w().grpLaboratuar->isEnabled());
        QVERIFY(f->dialogs.shown.isEmpty());

        // Only HBV ticked in the laboratory: not stored; a radiology text: stored with the visit.
        QTest::mouseClick(w().cxLabHBV, Qt::LeftButton);
        typeInto(f->child("cxRad_BT"), "Sol akciğerde 2 cm nodül");
        typeInto(w().cxTakipKILO, "59");
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->dialogs.shown, QStringList{"ask|Uyarı|Ayşe Öztürk Bilgileri Kayıt Edilsin Mi?"});
        QCOMPARE(f->row("SELECT TC_NO,TARIH,TANI_ID,TANI_TARIHI,BOY,YAS,KILO,ISIM,DOKTOR_ID FROM t_hasta_takip WHERE ID>2"),
                 QString("22222222222|2026-12-23 11:15:42|2|2026-01-10|160|45|59|Ayşe Öztürk|7"));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_lab WHERE TC_NO='22222222222'"), QString("2"));
        QCOMPARE(f->row("SELECT TC_NO,TARIH,BT,BT_TARIH,MRG,DOKTOR_ID FROM t_hasta_radyoloji WHERE BT IS NOT NULL"),
                 QString("22222222222|2026-12-23 11:15:42|Sol akciğerde 2 cm nodül|2026-12-23|<null>|7"));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_nukleer"), QString("1"));
        QCOMPARE(w().qHastaTakip.state(), Dataset::State::Browse);
        QCOMPARE(w().PageControl2->currentWidget(), w().pgTakipList);
        QCOMPARE(w().qHastaTakip.recordCount(), 3);
        QCOMPARE(w().qHastaLab.state(), Dataset::State::Browse);
        // The new visit's own records
        w().chkTumKayitlar->setChecked(false);
        QCOMPARE(listed(w().qRadyolojiListe), 1);
        QCOMPARE(listed(w().qLabListe), 0);
    }

    void aBirthDateThatGivesNoAgeStopsTheTests()
    {
        f->exec("UPDATE t_hasta_tanim SET DOGUM_TARIHI='2026-03-01' WHERE TC_No='22222222222'");
        showFollowUps("22222222222");
        QVERIFY(f->trigger("actInsert"));
        QCOMPARE(f->dialogs.shown, QStringList{"inform|Uyarı|Girilen Tarihte Hata Bulunmaktadır.Lütfen Düzeltiniz"});
        QCOMPARE(w().qHastaTakip.state(), Dataset::State::Insert);
        QCOMPARE(w().qHastaLab.state(), Dataset::State::Browse);  // no test record started
        QCOMPARE(w().qHastaRadyolji.state(), Dataset::State::Browse);
    }

    void theSaveChecksInOrder_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("height") << "BOY" << "Hasta Boy Bilgisi Girmelisiniz" << "cxTakipBOY";
        QTest::newRow("weight") << "KILO" << "Hasta Kilo Bilgisi Girmelisiniz" << "cxTakipKILO";
        QTest::newRow("diagnosis") << "TANI_ID" << "Hasta Tani Bilgisi Girmelisiniz" << "cxTakipTANI_ID";
        QTest::newRow("age") << "YAS" << "Hasta Yaşı Bilgisi Girmelisiniz" << "cxTakipYAS";
        QTest::newRow("number") << "TC_NO" << "Hasta T.C. No Bilgisi Girmelisiniz" << "cxTakipTC_NO";
    }
    void theSaveChecksInOrder()
    {
        QFETCH(QString, emptied);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        showFollowUps("22222222222");
        QVERIFY(f->trigger("actInsert"));
        w().qHastaTakip.setField(emptied, QVariant());
        if (emptied == "KILO")
            w().qHastaTakip.setField("TANI_ID", QVariant());  // a later check does not come first
        f->dialogs.clear();
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->dialogs.shown, QStringList{"inform|Uyarı|" + message});
        QCOMPARE(f->dialogs.focusAtBox, QStringList{focus});
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_takip"), QString("2"));
    }

    void heightAndWeightAreCheckedHereToo()
    {
        showFollowUps("22222222222");
        QVERIFY(f->trigger("actInsert"));
        typeInto(w().cxTakipKILO, "250");
        QCOMPARE(f->dialogs.informs(),
                 QStringList{"Girilen Kilo 250 Değeri Hastane Tanımda Girilen Kilo 30 - 200 Değerleri Arasında Olmalıdır."});
        QCOMPARE(f->dialogs.focusAtBox, QStringList{"cxTakipKILO"});
    }

    void editingAVisitEditsItsOwnTests()
    {
        showFollowUps("22222222222");
        QVERIFY(w().qHastaTakip.moveTo(0));  // 02.11.2026: laboratory and radiology, no nuclear record
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actEdit"));
        QCOMPARE(f->dialogs.shown, QStringList{"ask|Uyarı|Ayşe Öztürk Bilgileri Düzenlesin Mi?"});
        QCOMPARE(w().qHastaLab.state(), Dataset::State::Edit);
        QCOMPARE(w().qHastaRadyolji.state(), Dataset::State::Edit);
        QCOMPARE(w().qHastaNukleer.state(), Dataset::State::Insert);  // typing starts one
        QCOMPARE(f->focusName(), QString("cxTakipTANI_ID"));
        typeInto(lab("BUN"), "16");
        typeInto(f->child("cxNuk_DEXA"), "osteopeni");
        typeInto(w().cxTakipEK_BILGI, "kontrol 3 ay sonra");
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->row("SELECT BUN,HB FROM t_hasta_lab WHERE TARIH='2026-11-02 09:00:00'"), QString("16.0|12.5"));
        QCOMPARE(f->row("SELECT TC_NO,TARIH,DEXA FROM t_hasta_nukleer WHERE DEXA IS NOT NULL"),
                 QString("22222222222|2026-11-02 09:00:00|osteopeni"));
        QCOMPARE(f->row("SELECT EK_BILGI,DOKTOR_ID FROM t_hasta_takip WHERE ID=1"), QString("kontrol 3 ay sonra|7"));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_lab"), QString("3"));
    }

    void editIsAskedFirst()
    {
        showFollowUps("22222222222");
        f->dialogs.script.answerAsk(false);
        QVERIFY(f->trigger("actEdit"));
        QCOMPARE(w().qHastaTakip.state(), Dataset::State::Browse);
        QCOMPARE(w().PageControl2->currentWidget(), w().pgTakipList);
    }

    void cancelKeepsOrDiscardsTheValues()
    {
        showFollowUps("22222222222");
        QVERIFY(f->trigger("actInsert"));
        typeInto(lab("GLUKOZ"), "104");
        f->dialogs.script.answerAsk(false);
        QVERIFY(f->trigger("actCancel"));
        QCOMPARE(f->dialogs.shown.last(), QString("ask|Uyarı|Kayıt İşleminden Vazgeçilsin Mi?"));
        QCOMPARE(w().qHastaTakip.state(), Dataset::State::Insert);
        QCOMPARE(lab("GLUKOZ")->text(), QString("104"));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actCancel"));
        QCOMPARE(w().qHastaTakip.state(), Dataset::State::Browse);
        QCOMPARE(w().qHastaLab.state(), Dataset::State::Browse);
        QCOMPARE(w().PageControl2->currentWidget(), w().pgTakipList);
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_takip"), QString("2"));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_lab WHERE GLUKOZ IS NOT NULL"), QString("0"));
    }

    void deletingAVisitTakesOnlyItsTests()
    {
        showFollowUps("22222222222");
        QVERIFY(w().qHastaTakip.moveTo(1));
        f->dialogs.script.answerAsk(false);
        QVERIFY(f->trigger("actDelete"));
        QCOMPARE(f->dialogs.shown, QStringList{"ask|Uyarı|Ayşe Öztürk Seçili Hasta Takip Silinsin Mi?"});
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_takip"), QString("2"));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actDelete"));
        QCOMPARE(f->rows("SELECT ID FROM t_hasta_takip"), QStringList{"1"});
        QCOMPARE(f->rows("SELECT TC_NO,TARIH FROM t_hasta_lab ORDER BY TC_NO"),
                 (QStringList{"11111111111|2026-12-01 14:30:05", "22222222222|2026-11-02 09:00:00"}));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_nukleer"), QString("0"));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_radyoloji"), QString("1"));
        QCOMPARE(w().qHastaTakip.recordCount(), 1);
    }

    void resultTextsShowThemselvesAsTooltips()
    {
        showFollowUps("22222222222");
        QVERIFY(w().qHastaTakip.moveTo(0));
        w().PageControl2->setCurrentWidget(w().pgTakipDetail);
        auto* mrg = f->child<QPlainTextEdit>("cxRad_MRG");
        QCOMPARE(mrg->toPlainText(), QString("lezyon yok"));
        QVERIFY(mrg->toolTip().isEmpty());
        QTest::mouseRelease(mrg->viewport(), Qt::LeftButton);
        QCOMPARE(mrg->toolTip(), QString("lezyon yok"));
    }

    void commandsOnTheFollowUpPage()
    {
        showFollowUps("22222222222");
        QVERIFY(f->action("actEdit")->isEnabled());
        QVERIFY(!w().grpLaboratuar->isEnabled());
        QVERIFY(f->trigger("actInsert"));
        for (const char* name : {"actInsert", "actEdit", "actDelete", "actNextRecord", "actExit"})
            QVERIFY2(!f->action(name)->isEnabled(), name);
        QVERIFY(f->action("actSave")->isEnabled());
        QVERIFY(w().grpHastaTani->isEnabled());
        // A follow-up being edited does not hold the window open.
        QVERIFY(w().close());
    }

    void navigationMovesThroughTheVisits()
    {
        showFollowUps("22222222222");
        QVERIFY(f->trigger("actLastRecord"));
        QCOMPARE(w().qHastaTakip.field("ID").asInt(), 2);
        QVERIFY(f->trigger("actFirstRecord"));
        QCOMPARE(w().qHastaTakip.field("ID").asInt(), 1);
        QCOMPARE(w().qHasta.field("TC_No").asString(), QString("22222222222"));
    }

    void theComorbidityListOfTheVisitIsSavedWithIt()
    {
        f->exec("INSERT INTO t_hasta_ekhastalik (TC_NO,ICD_KOD,ACIKLAMA) VALUES ('22222222222','I10','HİPERTANSİYON')");
        showFollowUps("22222222222");
        QVERIFY(f->trigger("actInsert"));
        QCOMPARE(w().pnlTakipEkHastalik->list()->topLevelItemCount(), 1);
        QVERIFY(chooseEntry(w().pnlTakipEkHastalik->picker(), "TİP 2 DİYABET"));
        QVERIFY(f->trigger("acthastalik_ekle"));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->rows("SELECT ICD_KOD FROM t_hasta_ekhastalik WHERE TC_NO='22222222222' ORDER BY ID"),
                 (QStringList{"I10", "E11"}));
    }

    // --- what a stored test record needs ---

    void eachLaboratoryValueAloneStoresTheRecord_data()
    {
        // The 30 values of t_hasta_lab, each with the text typed into its field ("" for the one
        // without a field on the page), and the three tick boxes, which alone do not count.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");  // 0 with `none`
        QTest::addColumn<bool>("none");
        const char* const values[] = {"BUN", "KREATININ", "SODYUM", "POTASYUM", "ALT", "AST", "ALP", "GGT",
                                      "TOTALBILIRUBIN", "DIREKTBILIRUBIN", "KALSIYUM", "FOSFOR", "MAGNEZYUM",
                                      "GLUKOZ", "CRP", "SEDIM", "BEYAZKURE", "NOTROFIL", "LENFOSIT", "HB", "HCT",
                                      "PLT", "DEVIT", "CA125", "CEA", "CA19_9", "CA15_3", "bHCG", "LDH", "AFP"};
        for (const char* v : values)
            QTest::newRow(v) << QString(v) << "12,5" << 12.5 << false;
        QTest::newRow("a value of 0 is a value") << "GLUKOZ" << "0" << 0.0 << false;
        QTest::newRow("only HBV ticked") << "HBV" << "" << 0.0 << true;
        QTest::newRow("only HCV ticked") << "HCV" << "" << 0.0 << true;
        QTest::newRow("only HIV ticked") << "HIV" << "" << 0.0 << true;
        QTest::newRow("all three ticked") << "HBV,HCV,HIV" << "" << 0.0 << true;
    }
    void eachLaboratoryValueAloneStoresTheRecord()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(bool, none);
        showFollowUps("22222222222");
        QVERIFY(f->trigger("actInsert"));
        QCOMPARE(w().qHastaLab.state(), Dataset::State::Insert);
        if (none) {
            for (const QString& tick : column.split(','))
                QTest::mouseClick(f->child<QCheckBox>("cxLab" + tick), Qt::LeftButton);
        } else if (column == "DIREKTBILIRUBIN") {
            QVERIFY(!lab("DIREKTBILIRUBIN"));  // no field on the page
            w().qHastaLab.setField(column, stored);
        } else {
            QVERIFY2(lab(column.toLatin1().constData()), qPrintable(column));
            typeInto(lab(column.toLatin1().constData()), typed);
        }
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(w().qHastaTakip.state(), Dataset::State::Browse);
        const QString visit = "TC_NO='22222222222' AND TARIH='2026-12-23 10:00:00'";
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_takip WHERE " + visit), QString("1"));
        if (none) {
            QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_lab WHERE " + visit), QString("0"));
        } else {
            QCOMPARE(f->row(QString("SELECT COUNT(*) FROM t_hasta_lab WHERE %1").arg(visit)), QString("1"));
            QCOMPARE(f->row(QString("SELECT %1 FROM t_hasta_lab WHERE %2").arg(column, visit)).toDouble(), stored);
            QCOMPARE(f->row(QString("SELECT DOKTOR_ID FROM t_hasta_lab WHERE %1").arg(visit)), QString("7"));
        }
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_lab"), QString(none ? "3" : "4"));
    }

    // The visit is written last; when that fails, the tests posted before it are rolled back
    // with it and are being edited again, so that saving once more stores them all.
    void aFailedSaveKeepsTheTestsForTheRetry()
    {
        showFollowUps("22222222222");
        QVERIFY(f->trigger("actInsert"));
        typeInto(lab("BUN"), "17,5");
        typeInto(f->child("cxRad_BT"), "Sol akciğerde 2 cm nodül");
        QCOMPARE(f->exec("CREATE TRIGGER fail_visit BEFORE INSERT ON t_hasta_takip BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"), QString());
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->errors.size(), 1);
        QVERIFY2(f->errors[0].startsWith("Hata|") && f->errors[0].contains("disk dolu"), qPrintable(f->errors[0]));
        const QString visit = "TC_NO='22222222222' AND TARIH='2026-12-23 10:00:00'";
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_lab WHERE " + visit), QString("0"));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_radyoloji WHERE " + visit), QString("0"));
        QCOMPARE(w().qHastaTakip.state(), Dataset::State::Insert);
        QCOMPARE(w().qHastaLab.state(), Dataset::State::Insert);
        QCOMPARE(w().qHastaRadyolji.state(), Dataset::State::Insert);
        QCOMPARE(lab("BUN")->text(), QString("17,5"));

        QCOMPARE(f->exec("DROP TRIGGER fail_visit"), QString());
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->errors.size(), 1);
        QCOMPARE(w().qHastaTakip.state(), Dataset::State::Browse);
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_takip WHERE " + visit), QString("1"));
        QCOMPARE(f->row("SELECT BUN FROM t_hasta_lab WHERE " + visit), QString("17.5"));
        QCOMPARE(f->row("SELECT BT FROM t_hasta_radyoloji WHERE " + visit), QString("Sol akciğerde 2 cm nodül"));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_lab"), QString("4"));
    }

    void aTestDateThatCannotBeStoredStopsTheVisitSave_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::newRow("radiology MRG date") << "cxRad_MRG_TARIH";
        QTest::newRow("nuclear PET CT date") << "cxNuk_PET_CT_TARIH";
    }
    void aTestDateThatCannotBeStoredStopsTheVisitSave()
    {
        QFETCH(QString, editor);
        showFollowUps("22222222222");
        QVERIFY(f->trigger("actInsert"));
        typeInto(f->child<QPlainTextEdit>(editor.chopped(6)), "Sol memede kitle");
        auto* date = f->child<ui::DateEdit>(editor);
        QVERIFY(date);
        typeInto(date, "30.02.2026", false);
        f->dialogs.clear();
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->dialogs.shown, QStringList{"inform|Uyarı|Geçersiz tarih: 30.02.2026"});
        QCOMPARE(f->dialogs.focusAtBox, QStringList{editor});
        QCOMPARE(w().qHastaTakip.state(), Dataset::State::Insert);
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_takip WHERE TC_NO='22222222222' AND TARIH='2026-12-23 10:00:00'"),
                 QString("0"));
        // Corrected, the visit and the record are stored with the date typed.
        typeInto(date, "28.02.2026", false);
        f->dialogs.clear();
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        const QString table = editor.startsWith("cxRad") ? "t_hasta_radyoloji" : "t_hasta_nukleer";
        QCOMPARE(f->row(QString("SELECT %1 FROM %2 WHERE TC_NO='22222222222' AND TARIH='2026-12-23 10:00:00'")
                            .arg(editor.mid(6), table)),
                 QString("2026-02-28"));
    }

    void theMarkersAreStoredAndShownAsYesOrNo_data()
    {
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("stored");  // HBV|HCV|HIV
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("HBV only") << "HBV" << "1|0|0" << QStringList{"EVET", "HAYIR", "HAYIR"};
        QTest::newRow("none") << "" << "0|0|0" << QStringList{"HAYIR", "HAYIR", "HAYIR"};
        QTest::newRow("HCV and HIV") << "HCV,HIV" << "0|1|1" << QStringList{"HAYIR", "EVET", "EVET"};
    }
    void theMarkersAreStoredAndShownAsYesOrNo()
    {
        QFETCH(QString, ticked);
        QFETCH(QString, stored);
        QFETCH(QStringList, shown);
        showFollowUps("22222222222");
        QVERIFY(f->trigger("actInsert"));
        typeInto(lab("BUN"), "14");
        for (const QString& tick : ticked.split(',', Qt::SkipEmptyParts))
            QTest::mouseClick(f->child<QCheckBox>("cxLab" + tick), Qt::LeftButton);
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        const QString visit = "TC_NO='22222222222' AND TARIH='2026-12-23 10:00:00'";
        QCOMPARE(f->row("SELECT HBV, HCV, HIV FROM t_hasta_lab WHERE " + visit), stored);
        // The laboratory list shows each of them the same way.
        QAbstractItemModel* m = w().Grid_Lab->model();
        int row = -1;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString().startsWith("23.12.2026"))
                row = r;
        QVERIFY(row >= 0);
        QStringList texts;
        for (const char* marker : {"HBV", "HCV", "HIV"})
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString() == marker)
                    texts << m->index(row, c).data().toString();
        QCOMPARE(texts, shown);
    }

    void radiologyAndNuclearNeedATextNotOnlyTheirDates_data()
    {
        QTest::addColumn<QString>("editor");   // empty: only the dates the new visit brings
        QTest::addColumn<int>("radiology");
        QTest::addColumn<int>("nuclear");
        QTest::newRow("dates only") << "" << 0 << 0;
        QTest::newRow("a date changed, no text") << "cxRad_USG_TARIH" << 0 << 0;
        QTest::newRow("USG") << "cxRad_USG" << 1 << 0;
        QTest::newRow("radiology DİĞER") << "cxRad_DIGER" << 1 << 0;
        QTest::newRow("bone scintigraphy") << "cxNuk_KM_SINTI" << 0 << 1;
        QTest::newRow("octreotide scintigraphy") << "cxNuk_OK_SINTI" << 0 << 1;
        QTest::newRow("nuclear DİĞER") << "cxNuk_DIGER" << 0 << 1;
    }
    void radiologyAndNuclearNeedATextNotOnlyTheirDates()
    {
        QFETCH(QString, editor);
        QFETCH(int, radiology);
        QFETCH(int, nuclear);
        showFollowUps("22222222222");
        QVERIFY(f->trigger("actInsert"));
        if (editor.endsWith("_TARIH"))
            typeInto(f->child(editor), "20.12.2026");
        else if (!editor.isEmpty())
            typeInto(f->child(editor), "bulgu yok");
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        const QString visit = "TARIH='2026-12-23 10:00:00'";
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_radyoloji WHERE " + visit).toInt(), radiology);
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_nukleer WHERE " + visit).toInt(), nuclear);
    }

    // --- which test records belong to a visit ---

    void aSnapshotOnTheDayOfAVisitHasNoneOfItsTests()
    {
        // A patient save on the afternoon of the 01.12.2026 visit adds a follow-up row of its own.
        f->clock.set(QDateTime(QDate(2026, 12, 1), QTime(16, 45, 10)));
        QVERIFY(f->select("22222222222"));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actEdit"));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_takip WHERE TC_NO='22222222222' AND TARIH LIKE '2026-12-01%'"),
                 QString("2"));
        showFollowUps("22222222222");
        w().chkTumKayitlar->setChecked(false);
        QVERIFY(w().qHastaTakip.locate("TARIH", QDateTime(QDate(2026, 12, 1), QTime(16, 45, 10))));
        QCOMPARE((QList<int>{listed(w().qLabListe), listed(w().qRadyolojiListe), listed(w().qNukleerListe)}),
                 (QList<int>{0, 0, 0}));
        QVERIFY(w().qHastaTakip.locate("ID", 2));
        QCOMPARE((QList<int>{listed(w().qLabListe), listed(w().qRadyolojiListe), listed(w().qNukleerListe)}),
                 (QList<int>{1, 0, 1}));
        // Deleting the snapshot leaves the visit's tests.
        QVERIFY(w().qHastaTakip.locate("TARIH", QDateTime(QDate(2026, 12, 1), QTime(16, 45, 10))));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actDelete"));
        QCOMPARE(f->rows("SELECT ID FROM t_hasta_takip WHERE TC_NO='22222222222' ORDER BY ID"), (QStringList{"1", "2"}));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_lab WHERE TC_NO='22222222222'"), QString("2"));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_nukleer WHERE TC_NO='22222222222'"), QString("1"));
    }

    void aVisitStartedWithinASecondKeepsItsTests()
    {
        // The clock runs with milliseconds; the visit and its tests share the stored second.
        f->clock.set(QDateTime(QDate(2026, 12, 23), QTime(11, 15, 42, 750)));
        showFollowUps("22222222222");
        QVERIFY(f->trigger("actInsert"));
        typeInto(lab("CEA"), "3,1");
        typeInto(f->child("cxNuk_PET_CT"), "tutulum yok");
        f->clock.set(QDateTime(QDate(2026, 12, 23), QTime(11, 16, 3, 200)));  // saved a little later
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->row("SELECT TARIH FROM t_hasta_takip WHERE ID>2"), QString("2026-12-23 11:15:42"));
        QCOMPARE(f->row("SELECT TARIH FROM t_hasta_lab WHERE CEA IS NOT NULL"), QString("2026-12-23 11:15:42"));
        w().chkTumKayitlar->setChecked(false);
        QVERIFY(w().qHastaTakip.locate("ID", 3));
        QCOMPARE((QList<int>{listed(w().qLabListe), listed(w().qRadyolojiListe), listed(w().qNukleerListe)}),
                 (QList<int>{1, 0, 1}));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actEdit"));
        QCOMPARE(lab("CEA")->text(), QString("3,1"));
        QCOMPARE(w().qHastaLab.state(), Dataset::State::Edit);
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actCancel"));
        // Deleting an older visit keeps the new one's tests.
        QVERIFY(w().qHastaTakip.locate("ID", 1));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actDelete"));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_lab WHERE TARIH='2026-12-23 11:15:42'"), QString("1"));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_nukleer WHERE TARIH='2026-12-23 11:15:42'"), QString("1"));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_lab WHERE TARIH='2026-11-02 09:00:00'"), QString("0"));
    }

    void theVisitAgeCountsCompletedYears_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("age");  // 0: the notice, no test records
        QTest::newRow("born 31 December, seen on 1 January") << "2026-12-31" << QDateTime(QDate(2027, 1, 1), QTime(9, 0)) << 0;
        QTest::newRow("born on New Year's Day, seen that year") << "2027-01-01" << QDateTime(QDate(2027, 12, 31), QTime(9, 0)) << 0;
        QTest::newRow("first birthday") << "2026-01-01" << QDateTime(QDate(2027, 1, 1), QTime(9, 0)) << 1;
        QTest::newRow("birthday still ahead") << "1981-12-30" << QDateTime(QDate(2026, 12, 23), QTime(9, 0)) << 44;
        QTest::newRow("birthday today") << "1981-12-23" << QDateTime(QDate(2026, 12, 23), QTime(9, 0)) << 45;
        QTest::newRow("born 31 December 1960, on 1 January 2024") << "1960-12-31" << QDateTime(QDate(2024, 1, 1), QTime(9, 0)) << 63;
    }
    void theVisitAgeCountsCompletedYears()
    {
        QFETCH(QString, birth);
        QFETCH(QDateTime, now);
        QFETCH(int, age);
        f->exec(QString("UPDATE t_hasta_tanim SET DOGUM_TARIHI='%1', Yas=99 WHERE TC_No='22222222222'").arg(birth));
        f->clock.set(now);
        showFollowUps("22222222222");
        QVERIFY(f->trigger("actInsert"));
        if (age == 0) {
            QCOMPARE(f->dialogs.shown, QStringList{"inform|Uyarı|Girilen Tarihte Hata Bulunmaktadır.Lütfen Düzeltiniz"});
            QCOMPARE(w().qHastaLab.state(), Dataset::State::Browse);
            QCOMPARE(w().qHastaTakip.field("YAS").asInt(), 99);  // copied from the patient, not recomputed
        } else {
            QVERIFY(f->dialogs.shown.isEmpty());
            QCOMPARE(w().qHastaTakip.field("YAS").asInt(), age);
            QCOMPARE(w().qHastaLab.state(), Dataset::State::Insert);
        }
    }

    // --- the main window's entries ---

    void theMainWindowOpensOneWindowAndTheFollowUpEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("registered") << "22222222222" << true;
        QTest::newRow("not registered") << "98765432101" << false;
    }
    void theMainWindowOpensOneWindowAndTheFollowUpEntry()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        f->w.reset();
        TF_Main main(*f->context);
        registerPatientWindow(main);
        QVERIFY(main.mm_HastaListesi->isEnabled());
        QVERIFY(main.mm_TakipEkrani->isEnabled());
        main.mm_HastaListesi->trigger();
        main.mm_HastaListesi->trigger();
        QCOMPARE(main.mdiArea->subWindowList().size(), 1);
        QCOMPARE(f->context->openWindowCount, 1);
        QVERIFY(f->context->patientWindowOpen);
        auto* window = qobject_cast<patients::TF_Hasta*>(main.patientWindow());
        QVERIFY(window);

        f->dialogs.clear();
        f->dialogs.script.answerInput(typed);
        main.mm_TakipEkrani->trigger();
        QTabWidget* pages = window->PageControl1;
        if (found) {
            QCOMPARE(pages->currentWidget(), window->pgTakip);
            QVERIFY(!pages->isTabVisible(pages->indexOf(window->pgList)));
            QVERIFY(!pages->isTabVisible(pages->indexOf(window->pgDetail)));
            QCOMPARE(window->qHasta.recordCount(), 1);  // filtered to the number
            QCOMPARE(window->qHastaTakip.recordCount(), 2);
            QCOMPARE(f->dialogs.shown, QStringList{"input|Hasta Bilgisi|Dosya No/T.C. No Bilgisi Giriniz"});
        } else {
            QCOMPARE(f->dialogs.shown, (QStringList{"input|Hasta Bilgisi|Dosya No/T.C. No Bilgisi Giriniz",
                                                    "inform|Uyarı|Girilen T.C. No Bulunmadı. Yeni Hasta Kayıtı Yapmalısınız"}));
            QCOMPARE(pages->currentWidget(), window->pgDetail);
            QCOMPARE(window->qHasta.state(), Dataset::State::Insert);
            QCOMPARE(window->cxTC_No->text(), typed);
            f->dialogs.script.answerAsk(true);
            window->actCancel->trigger();
        }
        // Closing the window clears the main window's bookkeeping.
        QMdiSubWindow* sub = main.mdiArea->subWindowList().first();
        QVERIFY(sub->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f->context->openWindowCount, 0);
        QVERIFY(!f->context->patientWindowOpen);
    }

    void anEmptyAnswerChangesNothing()
    {
        f->w.reset();
        TF_Main main(*f->context);
        registerPatientWindow(main);
        f->dialogs.script.answerInput(QString());
        main.mm_TakipEkrani->trigger();
        auto* window = qobject_cast<patients::TF_Hasta*>(main.patientWindow());
        QVERIFY(window);
        QCOMPARE(window->PageControl1->currentWidget(), window->pgList);
        QCOMPARE(window->patientList()->rowCount(), 5);
    }
};

QTEST_MAIN(TstPatientFollowUp)
#include "tst_patient_followup.moc"
