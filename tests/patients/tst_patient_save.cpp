// Saving, cancelling and deleting a patient: the checks in their order with the focus, what is
// written (patient, comorbidity rows, follow-up snapshot), the identity-number rename across the
// seven tables as one transaction, and the delete guards.

#include "patient_fixture.h"

#include <QRadioButton>
#include <QTreeWidget>

using namespace zev;
using namespace zev::test;

namespace {

const QStringList kSevenTables{"t_hasta_ekhastalik", "t_hasta_kur", "t_hasta_kur_uygulama", "t_hasta_lab",
                               "t_hasta_nukleer", "t_hasta_radyoloji", "t_hasta_takip"};

}  // namespace

class TstPatientSave : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientFixture> f;

    patients::TF_Hasta& w() const { return *f->w; }

    // Types what the named fields need; the rest stays empty.
    void fill(const QStringList& fields)
    {
        if (fields.contains("TC_No"))
            typeInto(w().cxTC_No, "90000000001");
        if (fields.contains("Ad"))
            typeInto(w().cxAd, "Şükrü");
        if (fields.contains("Soyad"))
            typeInto(w().cxSoyad, "O'Neil");
        if (fields.contains("Cinsiyet"))
            QTest::mouseClick(w().rbKadin, Qt::LeftButton);
        if (fields.contains("DOGUM_TARIHI"))
            typeInto(w().cxDOGUM_TARIHI, "15.06.1970");
        if (fields.contains("Boy"))
            typeInto(w().cxBoy, "172");
        if (fields.contains("Kilo"))
            typeInto(w().cxKilo, "68");
        if (fields.contains("Tani_Id"))
            QVERIFY(chooseEntry(w().cxTani_Id, "KOLON KANSERİ"));
    }
    int count(const QString& table, const QString& tc) const
    {
        return f->row(QString("SELECT COUNT(*) FROM %1 WHERE TC_NO='%2'").arg(table, tc)).toInt();
    }
    void seedRelatedRows(const QString& tc)
    {
        QCOMPARE(f->exec(QString(
                     "INSERT INTO t_hasta_ekhastalik (TC_NO,ICD_KOD,ACIKLAMA) VALUES ('%1','I10','HİPERTANSİYON'),"
                     " ('%1','E11','TİP 2 DİYABET');"
                     "INSERT INTO t_hasta_kur (TC_No,Isim) VALUES ('%1','x');"
                     "INSERT INTO t_hasta_kur_uygulama (TC_No,ACIKLAMA) VALUES ('%1','1. gün'),('%1','8. gün');"
                     "INSERT INTO t_hasta_lab (TC_NO,TARIH,BUN) VALUES ('%1','2026-11-02 09:00:00',14);"
                     "INSERT INTO t_hasta_nukleer (TC_NO,TARIH,PET_CT) VALUES ('%1','2026-11-02 09:00:00','tutulum yok');"
                     "INSERT INTO t_hasta_radyoloji (TC_NO,TARIH,MRG) VALUES ('%1','2026-11-02 09:00:00','normal');"
                     "INSERT INTO t_hasta_takip (TC_NO,TARIH,ISIM) VALUES ('%1','2026-11-02 09:00:00','Ayşe Öztürk');")
                     .arg(tc)),
                 QString());
    }
    void startEdit(const QString& tc)
    {
        QVERIFY(f->select(tc));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actEdit"));
        f->dialogs.clear();
    }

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

    void theChecksRunInOrderWithTheFocus_data()
    {
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QStringList all{"TC_No", "Ad", "Soyad", "Cinsiyet", "DOGUM_TARIHI", "Boy", "Kilo", "Tani_Id"};
        auto without = [&](const QString& field) {
            QStringList l = all;
            l.removeAll(field);
            return l;
        };
        QTest::newRow("nothing") << QStringList{} << "Hasta T.C. No Bilgisi Girmelisiniz" << "cxTC_No";
        QTest::newRow("all but the number") << without("TC_No") << "Hasta T.C. No Bilgisi Girmelisiniz" << "cxTC_No";
        QTest::newRow("first name") << QStringList{"TC_No", "Soyad", "Kilo"} << "Hasta Adı Bilgisi Girmelisiniz" << "cxAd";
        QTest::newRow("surname") << without("Soyad") << "Hasta Soyadı Bilgisi Girmelisiniz" << "cxSoyad";
        QTest::newRow("sex") << without("Cinsiyet") << "Hasta Cinsiyet Bilgisi Girmelisiniz" << "rbErkek";
        QTest::newRow("birth date") << without("DOGUM_TARIHI") << "Hasta Doğum Tarihi Bilgisi Girmelisiniz"
                                    << "cxDOGUM_TARIHI";
        QTest::newRow("height") << without("Boy") << "Hasta Boy Bilgisi Girmelisiniz" << "cxBoy";
        QTest::newRow("weight") << without("Kilo") << "Hasta Kilo Bilgisi Girmelisiniz" << "cxKilo";
        QTest::newRow("diagnosis") << without("Tani_Id") << "Hasta Tani Bilgisi Girmelisiniz" << "cxTani_Id";
    }
    void theChecksRunInOrderWithTheFocus()
    {
        QFETCH(QStringList, filled);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QVERIFY(f->trigger("actInsert"));
        fill(filled);
        f->dialogs.clear();
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->dialogs.shown, QStringList{"inform|Uyarı|" + message});
        QCOMPARE(f->dialogs.focusAtBox, QStringList{focus});
        QCOMPARE(w().qHasta.state(), Dataset::State::Insert);
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_tanim WHERE TC_No='90000000001'"), QString("0"));
    }

    void aDateThatCannotBeStoredStopsTheSaveInItsField_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("diagnosis date") << "cxTani_Tarihi" << "31.02.2026" << "28.02.2026" << "Tani_Tarihi" << "2026-02-28";
        QTest::newRow("birth date") << "cxDOGUM_TARIHI" << "31.02.1960" << "29.02.1960" << "DOGUM_TARIHI" << "1960-02-29";
        QTest::newRow("operation date, no month 13") << "cxOperasyon_Tarihi" << "15.13.2025" << "151125"
                                                     << "Operasyon_Tarihi" << "2025-11-15";
    }
    void aDateThatCannotBeStoredStopsTheSaveInItsField()
    {
        QFETCH(QString, editor);
        QFETCH(QString, typed);
        QFETCH(QString, corrected);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        startEdit("22222222222");
        auto* date = f->child<ui::DateEdit>(editor);
        QVERIFY(date);
        typeInto(date, typed, false);  // still in the field when "Kaydet" is pressed
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->dialogs.shown, QStringList{"inform|Uyarı|Geçersiz tarih: " + typed});
        QCOMPARE(f->dialogs.focusAtBox, QStringList{editor});
        QVERIFY(date->hasFocus());
        QCOMPARE(date->text(), typed);
        QCOMPARE(w().qHasta.state(), Dataset::State::Edit);
        const QString before = f->row(QString("SELECT %1 FROM t_hasta_tanim WHERE TC_No='22222222222'").arg(column));
        QCOMPARE(count("t_hasta_takip", "22222222222"), 0);  // the save went no further

        f->dialogs.clear();
        typeInto(date, corrected, false);
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->dialogs.shown, QStringList{"ask|Uyarı|Ayşe Öztürk Bilgileri Kayıt Edilsin Mi?"});
        QCOMPARE(f->row(QString("SELECT %1 FROM t_hasta_tanim WHERE TC_No='22222222222'").arg(column)), stored);
        QVERIFY(before != stored);
    }

    void aDuplicateNumberStopsTheSave()
    {
        QVERIFY(f->trigger("actInsert"));
        fill({"Ad", "Soyad", "Cinsiyet", "DOGUM_TARIHI", "Boy", "Kilo", "Tani_Id"});
        w().qHasta.setField("TC_No", "22222222222");
        f->dialogs.clear();
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->dialogs.shown,
                 QStringList{"inform|Uyarı|Bu Hasta T.C. No Bilgisi Daha Önce Girilmiştir.Lütfen T.C No'ya Düzeltiniz"});
        QCOMPARE(f->dialogs.focusAtBox, QStringList{"cxTC_No"});
        QCOMPARE(w().qHasta.state(), Dataset::State::Insert);
    }

    void aNewPatientIsStoredWithItsSnapshotAndComorbidities()
    {
        QVERIFY(f->trigger("actInsert"));
        fill({"TC_No", "Ad", "Soyad", "Cinsiyet", "DOGUM_TARIHI", "Boy", "Kilo", "Tani_Id"});
        typeInto(w().cxAdres, "Kızılay, Ankara'da");
        typeInto(w().cxTani_Tarihi, "01.12.2026");
        QVERIFY(chooseEntry(w().pnlEkHastalik->picker(), "HİPERTANSİYON"));
        QVERIFY(f->trigger("acthastalik_ekle"));
        QVERIFY(chooseEntry(w().pnlEkHastalik->picker(), "TİP 2 DİYABET"));
        QVERIFY(f->trigger("acthastalik_ekle"));
        f->dialogs.clear();
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->dialogs.shown, QStringList{"ask|Uyarı|Şükrü O'Neil Bilgileri Kayıt Edilsin Mi?"});
        QCOMPARE(f->row("SELECT TC_No,Ad,Soyad,Cinsiyet,DOGUM_TARIHI,Yas,Boy,Kilo,Tani_Id,Tani_Tarihi,Adres,PORT,Sigara_Drm "
                        "FROM t_hasta_tanim WHERE TC_No='90000000001'"),
                 QString("90000000001|Şükrü|O'Neil|K|1970-06-15|56|172|68|3|2026-12-01|Kızılay, Ankara'da|0|0"));
        QCOMPARE(f->rows("SELECT ICD_KOD,ACIKLAMA FROM t_hasta_ekhastalik WHERE TC_NO='90000000001' ORDER BY ID"),
                 (QStringList{"I10|HİPERTANSİYON", "E11|TİP 2 DİYABET"}));
        QCOMPARE(f->row("SELECT TC_NO,ISIM,TANI_ID,TANI_TARIHI,BOY,YAS,KILO,EK_HASTALIK,TARIH,DOKTOR_ID "
                        "FROM t_hasta_takip WHERE TC_NO='90000000001'"),
                 QString("90000000001|Şükrü O'Neil|3|2026-12-01|172|56|68|<null>|2026-12-23 10:00:00|7"));
        QCOMPARE(w().qHasta.state(), Dataset::State::Browse);
        QCOMPARE(w().PageControl1->currentWidget(), w().pgList);
        QCOMPARE(w().qHasta.field("TC_No").asString(), QString("90000000001"));
        QCOMPARE(w().tcNoAtEditStart(), QString("90000000001"));
        QVERIFY(f->errors.isEmpty());
    }

    void answeringNoKeepsTheEdit()
    {
        startEdit("22222222222");
        typeInto(w().cxAd, "Ayşegül");
        f->dialogs.script.answerAsk(false);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(w().qHasta.state(), Dataset::State::Edit);
        QCOMPARE(w().PageControl1->currentWidget(), w().pgDetail);
        QCOMPARE(f->row("SELECT Ad FROM t_hasta_tanim WHERE TC_No='22222222222'"), QString("Ayşe"));
        QCOMPARE(count("t_hasta_takip", "22222222222"), 0);
    }

    void cancelAsksBeforeDiscarding()
    {
        startEdit("22222222222");
        typeInto(w().cxAd, "Ayşegül");
        f->dialogs.script.answerAsk(false);
        QVERIFY(f->trigger("actCancel"));
        QCOMPARE(f->dialogs.shown, QStringList{"ask|Uyarı|Kayıt İşleminden Vazgeçilsin Mi?"});
        QCOMPARE(w().qHasta.state(), Dataset::State::Edit);
        QCOMPARE(w().cxAd->text(), QString("Ayşegül"));
        QCOMPARE(w().PageControl1->currentWidget(), w().pgDetail);
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actCancel"));
        QCOMPARE(w().qHasta.state(), Dataset::State::Browse);
        QCOMPARE(w().PageControl1->currentWidget(), w().pgList);
        QCOMPARE(w().qHasta.field("Ad").asString(), QString("Ayşe"));
    }

    void renamingMovesTheSevenTablesAndKeepsComorbiditiesSingle()
    {
        seedRelatedRows("22222222222");
        seedRelatedRows("11111111111");
        w().PageControl1->setCurrentWidget(w().pgDetail);
        startEdit("22222222222");
        QCOMPARE(w().pnlEkHastalik->list()->topLevelItemCount(), 2);
        typeInto(w().cxTC_No, "29999999999");
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->dialogs.shown,
                 (QStringList{"ask|Uyarı|Ayşe Öztürk Bilgileri Kayıt Edilsin Mi?",
                              "inform|Uyarı|Hasta'nın T.C No'su Değiştiği İçin Güncellemeler Gerçekleşecektir!!!"}));
        for (const QString& t : kSevenTables) {
            QVERIFY2(count(t, "22222222222") == 0, qPrintable(t));
            QVERIFY2(count(t, "29999999999") > 0, qPrintable(t));
        }
        QCOMPARE(count("t_hasta_kur_uygulama", "29999999999"), 2);
        QCOMPARE(f->rows("SELECT ICD_KOD FROM t_hasta_ekhastalik WHERE TC_NO='29999999999' ORDER BY ICD_KOD"),
                 (QStringList{"E11", "I10"}));
        QCOMPARE(count("t_hasta_takip", "29999999999"), 2);  // the visit and the snapshot
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_tanim WHERE TC_No IN ('22222222222','29999999999')"), QString("1"));
        // Another patient's rows stay where they are.
        for (const QString& t : kSevenTables)
            QVERIFY2(count(t, "11111111111") == (t == "t_hasta_ekhastalik" || t == "t_hasta_kur_uygulama" ? 2 : 1),
                     qPrintable(t));
        QVERIFY(f->errors.isEmpty());
    }

    void renamingAPatientWithAnApostropheInTheName()
    {
        seedRelatedRows("55555555555");
        w().PageControl1->setCurrentWidget(w().pgDetail);
        startEdit("55555555555");  // Ali O'Brien
        typeInto(w().cxTC_No, "56666666666");
        typeInto(w().cxAdres, "Kadıköy'de, Moda Cad.");
        QVERIFY(f->dialogs.shown.isEmpty());  // the uniqueness check ran with the name bound
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->dialogs.shown.first(), QString("ask|Uyarı|Ali O'Brien Bilgileri Kayıt Edilsin Mi?"));
        QVERIFY(f->errors.isEmpty());
        QCOMPARE(f->row("SELECT TC_No,Soyad,Adres FROM t_hasta_tanim WHERE Soyad LIKE 'O''%'"),
                 QString("56666666666|O'Brien|Kadıköy'de, Moda Cad."));
        for (const QString& t : kSevenTables)
            QVERIFY2(count(t, "55555555555") == 0 && count(t, "56666666666") > 0, qPrintable(t));
        QCOMPARE(f->row("SELECT ISIM FROM t_hasta_takip WHERE TC_NO='56666666666' AND TARIH='2026-12-23 10:00:00'"),
                 QString("Ali O'Brien"));
    }

    void anEditedNumberOfAnotherPatientStopsTheSave()
    {
        seedRelatedRows("22222222222");
        f->exec("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('90000000009','Can','Kaya')");
        startEdit("22222222222");
        typeInto(w().cxTC_No, "90000000009");
        f->dialogs.clear();
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        // The notice (the save's own check, and the number field left on the way), never the
        // save question.
        QVERIFY(!f->dialogs.shown.isEmpty());
        for (const QString& shown : std::as_const(f->dialogs.shown))
            QCOMPARE(shown, QString("inform|Uyarı|Bu Hasta T.C. No Bilgisi Daha Önce Girilmiştir.Lütfen T.C No'ya Düzeltiniz"));
        QCOMPARE(f->dialogs.focusAtBox.last(), QString("cxTC_No"));
        QCOMPARE(f->focusName(), QString("cxTC_No"));
        QCOMPARE(w().qHasta.state(), Dataset::State::Edit);
        for (const QString& t : kSevenTables)
            QVERIFY2(count(t, "90000000009") == 0, qPrintable(t));
        QCOMPARE(f->row("SELECT Ad FROM t_hasta_tanim WHERE TC_No='90000000009'"), QString("Can"));
        QCOMPARE(count("t_hasta_takip", "22222222222"), 1);  // no snapshot
    }

    void aNumberHeldByANamesakeIsRefusedByTheKeyAndNothingMoves()
    {
        // Sharing the first name, the other patient is no duplicate to the check; the number is
        // still the table's key, so the engine refuses the post and the rename is undone.
        seedRelatedRows("22222222222");
        f->exec("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('90000000009','Ayşe','Kaya')");
        startEdit("22222222222");
        typeInto(w().cxTC_No, "90000000009");
        QVERIFY(f->dialogs.shown.isEmpty());
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->errors.size(), 1);
        QVERIFY(f->errors.first().startsWith("Hata|"));
        QCOMPARE(w().qHasta.state(), Dataset::State::Edit);
        for (const QString& t : kSevenTables) {
            QVERIFY2(count(t, "90000000009") == 0, qPrintable(t));
            QVERIFY2(count(t, "22222222222") > 0, qPrintable(t));
        }
        QCOMPARE(f->row("SELECT Soyad FROM t_hasta_tanim WHERE TC_No='90000000009'"), QString("Kaya"));
    }

    void aComorbidityWithAnApostropheIsStoredAndReadBack()
    {
        f->exec("INSERT INTO t_tani_icd_diger (ID,ICD_KODU,ACIKLAMA,STATUS) VALUES (9,'E06.3','HASHIMOTO''NUN TİROİDİTİ',1)");
        w().PageControl1->setCurrentWidget(w().pgDetail);
        startEdit("22222222222");
        patients::ComorbidityPanel* p = w().pnlEkHastalik;
        p->readCatalogue();
        QVERIFY(chooseEntry(p->picker(), "HASHIMOTO'NUN TİROİDİTİ"));
        QVERIFY(f->trigger("acthastalik_ekle"));
        // The same text again is recognised as a duplicate.
        QVERIFY(chooseEntry(p->picker(), "HASHIMOTO'NUN TİROİDİTİ"));
        QVERIFY(f->trigger("acthastalik_ekle"));
        QCOMPARE(f->dialogs.informs(), QStringList{"Bu Hastalık Daha Önce Kayıt Edilmiştir.Lütfen Düzeltiniz"});
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QVERIFY(f->errors.isEmpty());
        QCOMPARE(f->rows("SELECT ICD_KOD,ACIKLAMA FROM t_hasta_ekhastalik WHERE TC_NO='22222222222'"),
                 QStringList{"E06.3|HASHIMOTO'NUN TİROİDİTİ"});
        w().PageControl1->setCurrentWidget(w().pgDetail);
        QTreeWidget* list = p->list();
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(1), QString("HASHIMOTO'NUN TİROİDİTİ"));
        // Saved again, it stays single.
        startEdit("22222222222");
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(count("t_hasta_ekhastalik", "22222222222"), 1);
    }

    void aFailedRenameLeavesEveryTableAsItWas()
    {
        seedRelatedRows("22222222222");
        // The last of the seven refuses the change.
        QCOMPARE(f->exec("CREATE TRIGGER kilit BEFORE UPDATE ON t_hasta_takip BEGIN SELECT RAISE(ABORT,'kilitli'); END"),
                 QString());
        w().PageControl1->setCurrentWidget(w().pgDetail);
        startEdit("22222222222");
        typeInto(w().cxTC_No, "29999999999");
        typeInto(w().cxAd, "Ayşegül");
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->errors.size(), 1);
        QVERIFY(f->errors.first().startsWith("Hata|"));
        QVERIFY(f->errors.first().contains("kilitli"));
        for (const QString& t : kSevenTables) {
            QVERIFY2(count(t, "29999999999") == 0, qPrintable(t));
            QVERIFY2(count(t, "22222222222") > 0, qPrintable(t));
        }
        QCOMPARE(count("t_hasta_takip", "22222222222"), 1);  // no snapshot either
        QCOMPARE(f->row("SELECT Ad FROM t_hasta_tanim WHERE TC_No='22222222222'"), QString("Ayşe"));
        QCOMPARE(w().qHasta.state(), Dataset::State::Edit);  // still being edited, as typed
        QCOMPARE(w().cxAd->text(), QString("Ayşegül"));
    }

    void comorbidityRowsAreRewrittenAsTheList()
    {
        f->exec("INSERT INTO t_hasta_ekhastalik (TC_NO,ICD_KOD,ACIKLAMA) VALUES ('22222222222','I10','HİPERTANSİYON'),"
                "('22222222222','E11','TİP 2 DİYABET'),('11111111111','N18','KRONİK BÖBREK YETMEZLİĞİ')");
        w().PageControl1->setCurrentWidget(w().pgDetail);
        startEdit("22222222222");
        QTreeWidget* list = w().pnlEkHastalik->list();
        list->setCurrentItem(list->topLevelItem(0));
        QVERIFY(f->trigger("acthastalik_sil"));
        QVERIFY(chooseEntry(w().pnlEkHastalik->picker(), "KRONİK BÖBREK YETMEZLİĞİ"));
        QVERIFY(f->trigger("acthastalik_ekle"));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->rows("SELECT ICD_KOD,ACIKLAMA FROM t_hasta_ekhastalik WHERE TC_NO='22222222222' ORDER BY ID"),
                 (QStringList{"E11|TİP 2 DİYABET", "N18|KRONİK BÖBREK YETMEZLİĞİ"}));
        QCOMPARE(count("t_hasta_ekhastalik", "11111111111"), 1);  // another patient's stay
    }

    void deleteGuardsInTheirOrder_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message");
        const QString course = "INSERT INTO t_hasta_kur (TC_No,Isim) VALUES ('22222222222','x')";
        const QString lab = "INSERT INTO t_hasta_lab (TC_NO,BUN) VALUES ('22222222222',3)";
        const QString visit = "INSERT INTO t_hasta_takip (TC_NO) VALUES ('22222222222')";
        QTest::newRow("a course, and everything else")
            << QStringList{course, lab, visit}
            << "Ayşe Öztürk Seçili Hasta İçin Kür Kayıtı Bulunmaktadır.Hastayı Silemezsiniz!!!";
        QTest::newRow("a course alone") << QStringList{course}
                                        << "Ayşe Öztürk Seçili Hasta İçin Kür Kayıtı Bulunmaktadır.Hastayı Silemezsiniz!!!";
        QTest::newRow("laboratory and follow-up")
            << QStringList{lab, visit}
            << "Ayşe Öztürk Seçili Hasta İçin Laborotuar Kayıtı Bulunmaktadır.Hastayı Silemezsiniz!!!";
        QTest::newRow("a follow-up") << QStringList{visit}
                                     << "Ayşe Öztürk Seçili Hasta İçin Takip Bilgisi Bulunmaktadır.Hastayı Silemezsiniz!!!";
    }
    void deleteGuardsInTheirOrder()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        for (const QString& r : rows)
            QCOMPARE(f->exec(r), QString());
        QVERIFY(f->select("22222222222"));
        QVERIFY(f->trigger("actDelete"));
        QCOMPARE(f->dialogs.shown, QStringList{"inform|Uyarı|" + message});
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_tanim WHERE TC_No='22222222222'"), QString("1"));
    }

    void deleteAsksAndKeepsTheComorbidityRows()
    {
        f->exec("INSERT INTO t_hasta_ekhastalik (TC_NO,ICD_KOD,ACIKLAMA) VALUES ('22222222222','I10','HİPERTANSİYON')");
        QVERIFY(f->select("22222222222"));
        f->dialogs.script.answerAsk(false);
        QVERIFY(f->trigger("actDelete"));
        QCOMPARE(f->dialogs.shown, QStringList{"ask|Uyarı|Ayşe Öztürk Seçili Hasta Silinsin Mi?"});
        QCOMPARE(f->dialogs.script.last(ScriptedDialogs::Kind::Ask)->preselected, Dialogs::Preselect::No);
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_tanim WHERE TC_No='22222222222'"), QString("1"));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actDelete"));
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_tanim WHERE TC_No='22222222222'"), QString("0"));
        QCOMPARE(count("t_hasta_ekhastalik", "22222222222"), 1);
        QCOMPARE(w().PageControl1->currentWidget(), w().pgList);
        QCOMPARE(w().patientList()->rowCount(), 4);
    }

    void aPatientSavedOnceCannotBeDeletedUntilItsFollowUpsGo()
    {
        startEdit("33312300000");
        typeInto(w().cxKan_Grup, "B Rh+");
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        f->dialogs.clear();
        QVERIFY(f->trigger("actDelete"));
        QCOMPARE(f->dialogs.informs(),
                 QStringList{"Mehmet Çelik Seçili Hasta İçin Takip Bilgisi Bulunmaktadır.Hastayı Silemezsiniz!!!"});
    }
};

QTEST_MAIN(TstPatientSave)
#include "tst_patient_save.moc"
