// The record page: the rules of its fields while a patient is added or edited, its keys and
// focus colour, and the comorbidity list with its picker.

#include "patient_fixture.h"

#include "editor_behaviours.h"
#include "lookup_model.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

using namespace zev;
using namespace zev::test;

class TstPatientRecord : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientFixture> f;

    patients::TF_Hasta& w() const { return *f->w; }
    QVariant stored(const char* field) const { return w().qHasta.field(field).value(); }

    void startNew()
    {
        QVERIFY(f->trigger("actInsert"));
        QCOMPARE(w().qHasta.state(), Dataset::State::Insert);
        f->dialogs.clear();
    }
    void startEdit(const QString& tc)
    {
        QVERIFY(f->select(tc));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actEdit"));
        QCOMPARE(w().qHasta.state(), Dataset::State::Edit);
        f->dialogs.clear();
    }
    int districtsListed() const { return w().cxIlce_Id->lookupModel()->rowCount(); }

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
        f->open();
    }
    void cleanup() { f.reset(); }

    void newPatientStartsOnTheNumber()
    {
        QVERIFY(f->trigger("actInsert"));
        QCOMPARE(w().PageControl1->currentWidget(), w().pgDetail);
        QCOMPARE(f->focusName(), QString("cxTC_No"));
        QVERIFY(w().rbPortHayir->isChecked());
        QVERIFY(w().rbSigaraHayir->isChecked());
        QVERIFY(w().rbAlkolHayir->isChecked());
        QCOMPARE(w().pnlEkHastalik->list()->topLevelItemCount(), 0);
        QVERIFY(f->dialogs.shown.isEmpty());
    }

    void editAsksFirst()
    {
        QVERIFY(f->select("22222222222"));
        f->dialogs.script.answerAsk(false);
        QVERIFY(f->trigger("actEdit"));
        QCOMPARE(f->dialogs.shown, QStringList{"ask|Uyarı|Ayşe Öztürk Bilgileri Düzenlesin Mi?"});
        QCOMPARE(w().qHasta.state(), Dataset::State::Browse);
        QCOMPARE(w().PageControl1->currentWidget(), w().pgList);
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actEdit"));
        QCOMPARE(w().qHasta.state(), Dataset::State::Edit);
        QCOMPARE(w().PageControl1->currentWidget(), w().pgDetail);
        QCOMPARE(w().tcNoAtEditStart(), QString("22222222222"));
    }

    void aNewNumberMustBeUnique()
    {
        startNew();
        typeInto(w().cxTC_No, "22222222222");
        QCOMPARE(f->dialogs.informs(),
                 QStringList{"Bu Hasta T.C. No Bilgisi Daha Önce Girilmiştir.Lütfen T.C No'ya Düzeltiniz"});
        QCOMPARE(f->dialogs.focusAtBox, QStringList{"cxTC_No"});
        QCOMPARE(f->focusName(), QString("cxTC_No"));
        QCOMPARE(stored("TC_No").toString(), QString("22222222222"));  // kept as typed
        f->dialogs.clear();
        typeInto(w().cxTC_No, "22222222223");
        QVERIFY(f->dialogs.shown.isEmpty());
        QCOMPARE(f->focusName(), QString("cxAd"));
    }

    void leavingTheBloodGroupChecksTheNumberToo()
    {
        startNew();
        w().cxAd->setFocus();  // left while still empty
        w().qHasta.setField("TC_No", "11111111111");
        typeInto(w().cxKan_Grup, "A Rh+");
        QCOMPARE(f->dialogs.informs(),
                 QStringList{"Bu Hasta T.C. No Bilgisi Daha Önce Girilmiştir.Lütfen T.C No'ya Düzeltiniz"});
        QCOMPARE(f->focusName(), QString("cxTC_No"));
    }

    void anEditedNumberIsADuplicateOnlyForADifferentName_data()
    {
        QTest::addColumn<QString>("otherAd");
        QTest::addColumn<QString>("otherSoyad");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("another patient") << "Can" << "Kaya" << true;
        QTest::newRow("same first name") << "Ayşe" << "Kaya" << false;
        QTest::newRow("same surname") << "Can" << "Öztürk" << false;
        QTest::newRow("same name in capitals") << "AYŞE" << "ÖZTÜRK" << false;
    }
    void anEditedNumberIsADuplicateOnlyForADifferentName()
    {
        QFETCH(QString, otherAd);
        QFETCH(QString, otherSoyad);
        QFETCH(bool, duplicate);
        f->exec(QString("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('90000000009','%1','%2')").arg(otherAd, otherSoyad));
        startEdit("22222222222");
        typeInto(w().cxTC_No, "90000000009");
        QCOMPARE(f->dialogs.informs().size(), duplicate ? 1 : 0);
        // The record's own number is no duplicate.
        f->dialogs.clear();
        typeInto(w().cxTC_No, "22222222222");
        QVERIFY(f->dialogs.shown.isEmpty());
    }

    void birthDateSetsTheAgeInCompletedYears_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("notice");
        QTest::newRow("born 1966") << "01.02.1966" << 60 << "";
        QTest::newRow("born 31 December, last year: below 1, age stays") << "31.12.2025" << 45 << "";
        QTest::newRow("birthday still ahead this year") << "31.12.1970" << 55 << "";
        QTest::newRow("birthday tomorrow") << "24.12.1960" << 65 << "";
        QTest::newRow("birthday today") << "23.12.1960" << 66 << "";
        QTest::newRow("born 1 January, last year") << "01.01.2025" << 1 << "";
        QTest::newRow("born this year: age stays") << "01.02.2026" << 45 << "";
        QTest::newRow("today is accepted (age stays)") << "23.12.2026" << 45 << "";
        QTest::newRow("tomorrow is refused") << "24.12.2026" << 45 << "Girilen Tarih Günün Tarihinden Büyük Olamaz";
    }
    void birthDateSetsTheAgeInCompletedYears()
    {
        QFETCH(QString, typed);
        QFETCH(int, age);
        QFETCH(QString, notice);
        startEdit("22222222222");  // 45 years stored
        typeInto(w().cxDOGUM_TARIHI, typed);
        QCOMPARE(stored("Yas").toInt(), age);
        QCOMPARE(f->dialogs.informs(), notice.isEmpty() ? QStringList{} : QStringList{notice});
        QCOMPARE(w().cxYas->text(), QString::number(age));
    }

    void theAgeMovesWithTheClock()
    {
        f->clock.set(QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
        startNew();
        typeInto(w().cxDOGUM_TARIHI, "31.12.1960");
        QCOMPARE(stored("Yas").toInt(), 63);
        f->clock.set(QDateTime(QDate(2024, 12, 31), QTime(9, 0)));
        typeInto(w().cxDOGUM_TARIHI, "30.12.1960");
        QCOMPARE(stored("Yas").toInt(), 64);
    }

    void diagnosisAndOperationDatesAreNotAfterToday_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("notice");
        QTest::newRow("diagnosis tomorrow") << "cxTani_Tarihi" << "Tani_Tarihi" << "24.12.2026"
                                            << "Tanı Tarihi Günün Tarihinden Büyük Olamaz";
        QTest::newRow("operation next year") << "cxOperasyon_Tarihi" << "Operasyon_Tarihi" << "02.01.2027"
                                             << "Operasyon Tarihi Günün Tarihinden Büyük Olamaz";
        QTest::newRow("diagnosis today") << "cxTani_Tarihi" << "Tani_Tarihi" << "23.12.2026" << "";
        QTest::newRow("operation last week") << "cxOperasyon_Tarihi" << "Operasyon_Tarihi" << "16.12.2026" << "";
    }
    void diagnosisAndOperationDatesAreNotAfterToday()
    {
        QFETCH(QString, editor);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, notice);
        startEdit("11111111111");
        auto* e = f->child<ui::DateEdit>(editor);
        typeInto(e, typed);
        if (notice.isEmpty()) {
            QVERIFY(f->dialogs.shown.isEmpty());
            QCOMPARE(w().qHasta.field(field).asDate(), QDate::fromString(typed, "dd.MM.yyyy"));
        } else {
            QCOMPARE(f->dialogs.informs(), QStringList{notice});
            QCOMPARE(f->dialogs.focusAtBox, QStringList{editor});
            QVERIFY(w().qHasta.field(field).isNull());
            QVERIFY(e->text().isEmpty());
            QCOMPARE(f->focusName(), editor);
        }
    }

    void heightAndWeightAgainstTheHospitalLimits_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QString>("notice");
        QTest::newRow("weight at the upper limit") << "cxKilo" << "200" << 30.0 << 200.0 << "";
        QTest::newRow("weight above") << "cxKilo" << "201" << 30.0 << 200.0
                                      << "Girilen Kilo 201 Değeri Hastane Tanımda Girilen Kilo 30 - 200 Değerleri Arasında Olmalıdır.";
        QTest::newRow("weight below a fractional limit")
            << "cxKilo" << "30" << 30.5 << 200.0
            << "Girilen Kilo 30 Değeri Hastane Tanımda Girilen Kilo 30,5 - 200 Değerleri Arasında Olmalıdır.";
        QTest::newRow("height at the lower limit") << "cxBoy" << "100" << 100.0 << 220.0 << "";
        QTest::newRow("height above") << "cxBoy" << "230" << 100.0 << 220.0
                                      << "Girilen Boy 230 Değeri Hastane Tanımda Girilen Boy 100 - 220 Değerleri Arasında Olmalıdır.";
        QTest::newRow("no hospital definition")
            << "cxBoy" << "170" << 0.0 << 0.0
            << "Girilen Boy 170 Değeri Hastane Tanımda Girilen Boy 0 - 0 Değerleri Arasında Olmalıdır.";
    }
    void heightAndWeightAgainstTheHospitalLimits()
    {
        QFETCH(QString, editor);
        QFETCH(QString, typed);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QString, notice);
        CurrentUser& u = f->context->currentUser();
        if (editor == "cxKilo") {
            u.setWeightMin(lower);
            u.setWeightMax(upper);
        } else {
            u.setHeightMin(lower);
            u.setHeightMax(upper);
        }
        startEdit("11111111111");
        typeInto(f->child(editor), typed);
        QCOMPARE(f->dialogs.informs(), notice.isEmpty() ? QStringList{} : QStringList{notice});
        if (!notice.isEmpty()) {
            QCOMPARE(f->dialogs.focusAtBox, QStringList{editor});
            QCOMPARE(f->focusName(), editor);
        }
        QCOMPARE(stored(editor == "cxKilo" ? "Kilo" : "Boy").toString(), typed);  // warned, not refused
    }

    void theDistrictBelongsToTheCity()
    {
        startEdit("22222222222");  // Ankara, Çankaya
        QCOMPARE(w().cxIlce_Id->currentText(), QString("ÇANKAYA"));
        QVERIFY(chooseEntry(w().cxSehir_Id, "İSTANBUL"));
        QCOMPARE(stored("Sehir_Id").toInt(), 34);
        QVERIFY(stored("Ilce_Id").isNull());  // a new city empties the district
        w().cxIlce_Id->setFocus(Qt::TabFocusReason);
        QCOMPARE(districtsListed(), 3);  // Istanbul's three
        QVERIFY(chooseEntry(w().cxIlce_Id, "BEŞİKTAŞ"));
        QCOMPARE(stored("Ilce_Id").toInt(), 3403);
        w().cxAdres->setFocus(Qt::TabFocusReason);
        QCOMPARE(districtsListed(), 6);  // whole again for the other views
        QVERIFY(f->dialogs.shown.isEmpty());
    }

    void theDistrictFieldNarrowsOnlyItsOwnList()
    {
        startEdit("11111111111");  // İstanbul, Üsküdar
        w().cxIlce_Id->setFocus(Qt::TabFocusReason);
        QCOMPARE(districtsListed(), 3);
        // The list's column and the program's shared lookup still know every district.
        ui::LazyListModel* m = w().patientList();
        QStringList shown;
        for (int r = 0; r < m->rowCount(); ++r)
            shown << m->displayText(r, m->columnOf("TC_No")) + '|' + m->displayText(r, m->columnOf("Ilce_Id"));
        shown.sort();
        QCOMPARE(shown, (QStringList{"11111111111|ÜSKÜDAR", "22222222222|ÇANKAYA", "33312300000|KONAK",
                                     "44444444123|", "55555555555|"}));
        QVERIFY(!f->context->qIlce.filtered());
        QCOMPARE(f->context->qIlce.recordCount(), 6);
    }

    void aDistrictNeedsACity()
    {
        startNew();
        w().qHasta.setField("Ilce_Id", 601);
        w().cxIlce_Id->setFocus(Qt::TabFocusReason);
        QCOMPARE(f->dialogs.informs(), QStringList{"Şehir Seçimi Yapmalısınız"});
        QCOMPARE(f->dialogs.focusAtBox, QStringList{"cxSehir_Id"});
        QCOMPARE(f->focusName(), QString("cxSehir_Id"));
        QVERIFY(stored("Ilce_Id").isNull());
    }

    void codeAndNameOfTheDiagnosisInStep()
    {
        startEdit("22222222222");
        QCOMPARE(w().cxTani_Icd->currentText(), QString("C34.9"));
        QCOMPARE(w().cxTani_Id->currentText(), QString("AKCİĞER KANSERİ"));
        QVERIFY(chooseEntry(w().cxTani_Id, "KOLON KANSERİ"));
        QCOMPARE(w().cxTani_Icd->currentText(), QString("C18.9"));
        QVERIFY(chooseEntry(w().cxTani_Icd, "C50.9"));
        QCOMPARE(w().cxTani_Id->currentText(), QString("MEME KANSERİ"));
        QCOMPARE(stored("Tani_Id").toInt(), 1);
    }

    void histopathologyIsLimitedToTheDiagnosis()
    {
        startEdit("11111111111");  // breast cancer
        w().cxHISTOPATOLOJI_ID->setFocus(Qt::TabFocusReason);
        QStringList names;
        for (int r = 0; r < w().cxHISTOPATOLOJI_ID->count(); ++r)
            names << w().cxHISTOPATOLOJI_ID->itemText(r);
        QCOMPARE(names, (QStringList{"", "İNVAZİV DUKTAL KARSİNOM", "İNVAZİV LOBÜLER KARSİNOM"}));
        QVERIFY(chooseEntry(w().cxHISTOPATOLOJI_ID, "İNVAZİV LOBÜLER KARSİNOM"));
        QCOMPARE(stored("HISTOPATOLOJI_ID").toInt(), 2);
        // The next data change shows the whole list again (the list's column shows every name).
        QCOMPARE(w().cxHISTOPATOLOJI_ID->count(), 1 + 3);
    }

    void theHistopathologyFieldNarrowsOnlyItsOwnList()
    {
        startEdit("22222222222");  // lung cancer, adenocarcinoma
        w().cxHISTOPATOLOJI_ID->setFocus(Qt::TabFocusReason);
        QCOMPARE(w().cxHISTOPATOLOJI_ID->count(), 1 + 1);
        // The list's column still names the other patients' histopathologies.
        ui::LazyListModel* m = w().patientList();
        QStringList shown;
        for (int r = 0; r < m->rowCount(); ++r)
            shown << m->displayText(r, m->columnOf("TC_No")) + '|' + m->displayText(r, m->columnOf("HISTOPATOLOJI_ID"));
        shown.sort();
        QCOMPARE(shown, (QStringList{"11111111111|İNVAZİV DUKTAL KARSİNOM", "22222222222|ADENOKARSİNOM",
                                     "33312300000|", "44444444123|", "55555555555|"}));
        QVERIFY(!w().qPatoloji.filtered());
    }

    void histopathologyNeedsADiagnosis()
    {
        startNew();
        w().qHasta.setField("HISTOPATOLOJI_ID", 3);
        w().cxHISTOPATOLOJI_ID->setFocus(Qt::TabFocusReason);
        QCOMPARE(f->dialogs.informs(), QStringList{"Hasta Tanı Bilgisi Seçmelisiniz."});
        QCOMPARE(f->dialogs.focusAtBox, QStringList{"cxTani_Icd"});
        QVERIFY(stored("HISTOPATOLOJI_ID").isNull());
    }

    void stagingFillsTnm()
    {
        startEdit("22222222222");
        QStringList t;
        for (int i = 0; i < w().cxT->count(); ++i)
            t << w().cxT->itemText(i);
        QCOMPARE(t, (QStringList{"", "T1", "T2", "T3"}));  // each value once, empty ones left out
        QVERIFY(chooseEntry(w().cxT, "T2"));
        QCOMPARE(stored("TNM").toString(), QString("T2"));
        QVERIFY(chooseEntry(w().cxN, "N1"));
        QVERIFY(chooseEntry(w().cxM, "M0"));
        QCOMPARE(stored("TNM").toString(), QString("T2N1M0"));
        QCOMPARE(w().cxTNM->currentText(), QString("T2N1M0"));
        typeInto(w().cxEVRE, "EVRE IIB");
        QCOMPARE(stored("EVRE").toString(), QString("EVRE IIB"));
        typeInto(w().cxTNM, "T2N1M0 (y)");
        QCOMPARE(stored("TNM").toString(), QString("T2N1M0 (y)"));
    }

    void smokingAndAlcoholOpenTheirFields()
    {
        startNew();
        QVERIFY(!w().cxSigara_Miktar->isEnabled());
        QVERIFY(!w().cxAlkol_Yil->isEnabled());
        QTest::mouseClick(w().rbSigaraEvet, Qt::LeftButton);
        QVERIFY(w().cxSigara_Miktar->isEnabled());
        QTest::mouseClick(w().rbSigaraHayir, Qt::LeftButton);
        QVERIFY(!w().cxSigara_Miktar->isEnabled());
        QTest::mouseClick(w().rbAlkolEvet, Qt::LeftButton);
        for (QLineEdit* e : {w().cxAlkol_Yil, w().cxAlkol_Miktar, w().cxAlkol_Standart})
            QVERIFY(e->isEnabled());
        typeInto(w().cxAlkol_Yil, "10");
        QVERIFY(w().lblAlkolToplam->text().isEmpty());  // no days yet
        typeInto(w().cxAlkol_Miktar, "2");
        typeInto(w().cxAlkol_Standart, "3");
        QCOMPARE(w().lblAlkolToplam->text(), QString("5475 Standart Alkol/10 Yıl"));
        QCOMPARE(stored("Alkol_Standart").toInt(), 3);
    }

    void alcoholTotalFollowsTheThreeValues_data()
    {
        QTest::addColumn<QStringList>("typed");  // editor=value, in the order typed
        QTest::addColumn<QString>("label");
        QTest::newRow("years, days, drinks")
            << QStringList{"cxAlkol_Yil=10", "cxAlkol_Miktar=2", "cxAlkol_Standart=3"} << "5475 Standart Alkol/10 Yıl";
        QTest::newRow("drinks, years, days")
            << QStringList{"cxAlkol_Standart=3", "cxAlkol_Yil=10", "cxAlkol_Miktar=2"} << "5475 Standart Alkol/10 Yıl";
        QTest::newRow("a value changed afterwards")
            << QStringList{"cxAlkol_Yil=10", "cxAlkol_Miktar=2", "cxAlkol_Standart=3", "cxAlkol_Yil=20"}
            << "10950 Standart Alkol/20 Yıl";
        QTest::newRow("every 0 days: no total") << QStringList{"cxAlkol_Yil=10", "cxAlkol_Miktar=0", "cxAlkol_Standart=3"}
                                                << "";
        QTest::newRow("no drinks: a total of 0 shows as nothing")
            << QStringList{"cxAlkol_Yil=5", "cxAlkol_Miktar=3", "cxAlkol_Standart=0"} << " Standart Alkol/5 Yıl";
    }
    void alcoholTotalFollowsTheThreeValues()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, label);
        startNew();
        QTest::mouseClick(w().rbAlkolEvet, Qt::LeftButton);
        for (const QString& t : std::as_const(typed))
            typeInto(f->child(t.section('=', 0, 0)), t.section('=', 1));
        QCOMPARE(w().lblAlkolToplam->text(), label);
        QVERIFY(f->dialogs.shown.isEmpty());
    }

    void theStoredAlcoholTotalIsShownWithThePatient()
    {
        f->exec("UPDATE t_hasta_tanim SET Alkol_Yil=10, Alkol_Miktar=2, Alkol_Standart=3 WHERE TC_No='22222222222'");
        w().PageControl1->setCurrentWidget(w().pgDetail);  // read again
        QVERIFY(f->select("22222222222"));
        QCOMPARE(w().lblAlkolToplam->text(), QString("5475 Standart Alkol/10 Yıl"));
        QVERIFY(f->select("11111111111"));
        QVERIFY(w().lblAlkolToplam->text().isEmpty());
    }

    void numberFieldsTakeDigitsOnlyAndEnterMovesOn()
    {
        startNew();
        w().cxTC_No->setFocus();
        typeText(w().cxTC_No, "12a3-4");
        QCOMPARE(w().cxTC_No->text(), QString("1234"));
        typeText(w().cxTC_No, "5678901234");
        QCOMPARE(w().cxTC_No->text(), QString("12345678901"));  // 11 digits at most
        w().cxKilo->setFocus();
        typeText(w().cxKilo, "7x25");
        QCOMPARE(w().cxKilo->text(), QString("725"));  // 3 digits at most
        w().cxTel1->setFocus();
        typeText(w().cxTel1, "0312 555");
        QCOMPARE(w().cxTel1->text(), QString("0312555"));
        w().cxAdres->setFocus();
        typeText(w().cxAdres, "Atatürk Blv.");
        QTest::keyClick(w().cxAdres, Qt::Key_Return);
        QCOMPARE(w().cxAdres->toPlainText(), QString("Atatürk Blv."));  // one line
        QCOMPARE(f->focusName(), QString("cxTani_Icd"));
    }

    void theFocusedEditorIsSkyBlue()
    {
        startNew();
        w().cxAd->setFocus();
        QCOMPARE(w().cxAd->palette().color(QPalette::Base), QColor(166, 202, 240));
        w().cxSoyad->setFocus();
        QVERIFY(w().cxAd->palette().color(QPalette::Base) != QColor(166, 202, 240));
        w().cxAdres->setFocus();
        QVERIFY(w().cxAdres->palette().color(QPalette::Base) != QColor(166, 202, 240));
    }

    void comorbidityPickerChecks()
    {
        startEdit("22222222222");
        patients::ComorbidityPanel* p = w().pnlEkHastalik;
        QVERIFY(f->trigger("acthastalik_ekle"));
        QCOMPARE(f->dialogs.informs(), QStringList{"Hiçbir Tanı Seçmediniz.Lütfen Tanı Seçiniz"});
        QCOMPARE(f->dialogs.focusAtBox.last(), p->picker()->objectName());
        QVERIFY(chooseEntry(p->picker(), "TİP 2 DİYABET"));
        QVERIFY(f->trigger("acthastalik_ekle"));
        QCOMPARE(p->list()->topLevelItemCount(), 1);
        QCOMPARE(p->list()->topLevelItem(0)->text(1), QString("TİP 2 DİYABET"));
        QCOMPARE(p->list()->topLevelItem(0)->text(2), QString("E11"));
        f->dialogs.clear();
        QVERIFY(f->trigger("acthastalik_ekle"));
        QCOMPARE(f->dialogs.informs(), QStringList{"Bu Hastalık Daha Önce Kayıt Edilmiştir.Lütfen Düzeltiniz"});
        QCOMPARE(p->list()->topLevelItemCount(), 1);
        p->list()->setCurrentItem(p->list()->topLevelItem(0));
        QVERIFY(f->trigger("acthastalik_sil"));
        QCOMPARE(p->list()->topLevelItemCount(), 0);
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_ekhastalik"), QString("0"));  // only the save writes
    }

    void aNewPatientStartsWithAnEmptyPicker()
    {
        startEdit("22222222222");
        patients::ComorbidityPanel* p = w().pnlEkHastalik;
        QVERIFY(chooseEntry(p->picker(), "TİP 2 DİYABET"));
        QVERIFY(f->trigger("acthastalik_ekle"));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actCancel"));
        QVERIFY(f->trigger("actInsert"));
        QCOMPARE(p->picker()->currentText(), QString());
        QVERIFY(p->picker()->key().isNull());
        QCOMPARE(p->list()->topLevelItemCount(), 0);
        // "Hastalık Ekle" at once adds nothing of the previous patient.
        QVERIFY(f->trigger("acthastalik_ekle"));
        QCOMPARE(f->dialogs.informs().last(), QString("Hiçbir Tanı Seçmediniz.Lütfen Tanı Seçiniz"));
        QCOMPARE(p->list()->topLevelItemCount(), 0);
    }

    void allDiagnosesSwitchesTheCatalogue()
    {
        startEdit("22222222222");
        patients::ComorbidityPanel* p = w().pnlEkHastalik;
        QCOMPARE(p->picker()->findText("KOAH"), -1);  // not active
        p->allDiagnoses()->setChecked(true);
        QVERIFY(p->picker()->findText("KOAH") > 0);
        p->allDiagnoses()->setChecked(false);
        QCOMPARE(p->picker()->findText("KOAH"), -1);
    }

    void theComorbidityListFollowsThePatient()
    {
        f->exec("INSERT INTO t_hasta_ekhastalik (TC_NO,ICD_KOD,ACIKLAMA) VALUES ('11111111111','I10','HİPERTANSİYON'),"
                "('22222222222','E11','TİP 2 DİYABET'),('22222222222','N18','KRONİK BÖBREK YETMEZLİĞİ')");
        QVERIFY(f->select("11111111111"));
        w().PageControl1->setCurrentWidget(w().pgDetail);
        QTreeWidget* list = w().pnlEkHastalik->list();
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(1), QString("HİPERTANSİYON"));
        QVERIFY(!list->topLevelItem(0)->text(0).isEmpty());  // the row number, hidden
        QVERIFY(list->isColumnHidden(0));
        QVERIFY(f->trigger("actNextRecord"));
        QCOMPARE(w().qHasta.field("TC_No").asString(), QString("22222222222"));
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(1)->text(2), QString("N18"));
        QVERIFY(f->trigger("actNextRecord"));
        QCOMPARE(list->topLevelItemCount(), 0);
    }

    void editorsAreLockedOutsideEditing()
    {
        QVERIFY(f->select("11111111111"));
        w().PageControl1->setCurrentWidget(w().pgDetail);
        for (QWidget* e : std::initializer_list<QWidget*>{w().cxTC_No, w().cxAd, w().cxDOGUM_TARIHI, w().cxSehir_Id,
                                                           w().cxT, w().cxEVRE, w().rbErkek, w().cxAdres})
            QVERIFY2(!e->isEnabled(), qPrintable(e->objectName()));
        QVERIFY(!w().pnlEkHastalik->picker()->isEnabled());
        QVERIFY(!f->action("acthastalik_ekle")->isEnabled());
        QCOMPARE(w().cxAd->text(), QString("İsmail"));
        QVERIFY(w().rbErkek->isChecked());
        QCOMPARE(w().cxEVRE->currentText(), QString("EVRE IIA"));
    }
};

QTEST_MAIN(TstPatientRecord)
#include "tst_patient_record.moc"
