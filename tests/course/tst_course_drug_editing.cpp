// The course window's drug list editing over a copy of the delivered database: a drug taken from
// the further-drugs list with its dose and premedication, the picker's buttons and the list's
// upkeep, removing and moving rows, the export, the emesis guidance and the premedication editor.

#include "drug_editing_fixture.h"

#include "dataset_grid.h"
#include "drug_picker_panel.h"
#include "emesis_window.h"
#include "premedication_window.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

using namespace zev;
using namespace zev::course;
using namespace zev::test;

namespace {

class tst_course_drug_editing : public QObject {
    Q_OBJECT

    std::unique_ptr<CourseFixture> f;

    TF_KurHazirlama& w() { return *f->w; }
    DrugPickerPanel* picker() { return f->child<DrugPickerPanel>(QStringLiteral("pnlIlac")); }

    void editCourseWithThreeDrugs() { QVERIFY(zev::test::editCourseWithThreeDrugs(*f)); }

    void openPicker()
    {
        f->dialogs.answerAsk(true);
        QVERIFY(f->trigger(QStringLiteral("actilac_ekle")));
        QVERIFY(!picker()->isHidden());
    }

    QStringList pickerButtonsEnabled()
    {
        QStringList on;
        for (const char* name : {"btnilac_al", "btnEkle", "btnKaydet", "btnVazgec", "btnKapat", "btnDuzelt", "btnSil"})
            if (picker()->findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled())
                on << QString::fromLatin1(name);
        return on;
    }

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void init()
    {
        f = std::make_unique<CourseFixture>();
        QVERIFY(f->prepare());
        QCOMPARE(seedPremedicationTexts(f->db()), QString());
        f->open();
    }

    void cleanup() { f.reset(); }

    void takingADrugComputesItsDoseAndReplacesThePremedication()
    {
        editCourseWithThreeDrugs();
        w().qHasta_Tedavi.setField(QStringLiteral("DOZ_REDUKSIYON"), 20);
        openPicker();
        QCOMPARE(f->dialogs.last(ScriptedDialogs::Kind::Ask)->text, QStringLiteral("Yeni İlaç Eklenecektir.Onaylıyor Musunuz?"));
        QCOMPARE(int(w().drugRows().size()), 4);
        QCOMPARE(w().drugRows().back(), DrugTableRow{});
        // The rest of the window waits for the picker.
        QVERIFY(!w().PageControl1->isEnabled());
        QVERIFY(w().tbGenel->isHidden());
        QVERIFY(!f->action(QStringLiteral("actilac_ekle"))->isEnabled());
        QVERIFY(!f->action(QStringLiteral("actilac_sil"))->isEnabled());

        QVERIFY(w().qIlac_Diger.locate(QStringLiteral("ILAC"), QStringLiteral("MESNA")));
        QCOMPARE(picker()->txtEmezis->text(), QStringLiteral("0"));  // the drug's own level
        picker()->txtEmezis->setText(QStringLiteral("2"));
        QTest::mouseClick(picker()->btnilac_al, Qt::LeftButton);

        const DrugTableRow taken = w().drugRows().back();
        QCOMPARE(taken.drugId.toInt(), 4018);
        QCOMPARE(taken.dose, std::optional<double>(400));
        QCOMPARE(taken.unit, QStringLiteral("mg/m²"));
        QCOMPARE(taken.unit2, QStringLiteral("mg"));
        QCOMPARE(taken.emesis, QStringLiteral("2"));
        QVERIFY(!taken.protocolDose);
        // 400 mg/m² × 1,96 m², reduced by 20 %.
        QVERIFY(taken.computed.value);
        QCOMPARE(*taken.computed.value, 400 * 1.96 * 0.8);
        QVERIFY(picker()->isHidden());
        QVERIFY(w().PageControl1->isEnabled());
        QVERIFY(!w().tbGenel->isHidden());
        QVERIFY(f->action(QStringLiteral("actilac_ekle"))->isEnabled());

        // Only the taken drug's text follows the protocol's note.
        const QString note = noteOfProtocol1(f->db());
        QVERIFY(!note.isEmpty());
        QCOMPARE(w().qHasta_Tedavi.field(QStringLiteral("PREMEDIKASYON")).asString(),
                 QStringLiteral("*** ") + note + kCrLf + QStringLiteral("*** MESNA Adlı İlacın Premedikasyonu;") + kCrLf
                     + QStringLiteral("Hidrasyon 1000 ml"));
        QVERIFY(w().cxPREMEDIKASYON->toPlainText().endsWith(QStringLiteral("Hidrasyon 1000 ml")));
        // Levels 4, 0, 3 and 2: a level 4 with a level 3 scores 5.
        QCOMPARE(w().qHasta_Tedavi.field(QStringLiteral("EMEZIS_TEDAVISI")).asString(), QStringLiteral("5"));
    }

    void takingADrugWithoutAMeasurementLeavesItsDoseEmpty()
    {
        editCourseWithThreeDrugs();
        w().qHasta_Tedavi.setField(QStringLiteral("Kilo"), QVariant());
        openPicker();
        QVERIFY(w().qIlac_Diger.locate(QStringLiteral("ILAC"), QStringLiteral("FİLGRASTİM")));  // 5 mcg/kg
        QTest::mouseClick(picker()->btnilac_al, Qt::LeftButton);
        const DrugTableRow taken = w().drugRows().back();
        QCOMPARE(taken.drugId.toInt(), 4000);
        QVERIFY(!taken.computed.value);
        QCOMPARE(taken.computed.missing, MissingInput::Weight);
    }

    void typingInThePickerSearchesTheDrugNames()
    {
        editCourseWithThreeDrugs();
        openPicker();
        picker()->Grid_Ilac_Al->setFocus();
        QTest::keyClicks(picker()->Grid_Ilac_Al, QStringLiteral("mes"));
        QCOMPARE(w().qIlac_Diger.field(QStringLiteral("ILAC")).asString(), QStringLiteral("MESNA"));
        QTest::mouseClick(picker()->btnilac_al, Qt::LeftButton);
        QCOMPARE(w().drugRows().back().drugId.toInt(), 4018);
    }

    void theNumberFieldsOfThePickerTakeOnlyDigitsAndSeparators_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("Toplam Emezis") << "txtEmezis" << "a3x" << "3";
        QTest::newRow("Doz") << "edDoz" << "1,3 mg" << "1,3";
        QTest::newRow("Doz with a point") << "edDoz" << "1.250" << "1.250";
        QTest::newRow("Emezis, one character") << "edEmezis" << "45" << "4";
    }

    void theNumberFieldsOfThePickerTakeOnlyDigitsAndSeparators()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        editCourseWithThreeDrugs();
        openPicker();
        QTest::mouseClick(picker()->btnEkle, Qt::LeftButton);
        auto* edit = picker()->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
    }

    void closingThePickerKeepsTheEmptyRow()
    {
        editCourseWithThreeDrugs();
        openPicker();
        QTest::mouseClick(picker()->btnKapat, Qt::LeftButton);
        QVERIFY(picker()->isHidden());
        QVERIFY(w().PageControl1->isEnabled());
        QCOMPARE(int(w().drugRows().size()), 4);
        QVERIFY(w().drugRows().back().drugId.isNull());
    }

    void answeringNoAddsNoRow()
    {
        editCourseWithThreeDrugs();
        f->dialogs.answerAsk(false);
        QVERIFY(f->trigger(QStringLiteral("actilac_ekle")));
        QVERIFY(picker()->isHidden());
        QCOMPARE(int(w().drugRows().size()), 3);
    }

    void theDrugCommandsWaitForEditing()
    {
        QVERIFY(f->select(101));
        for (const char* name : {"actilac_ekle", "actilac_sil", "actilac_yukari", "actilac_asagi"})
            QVERIFY2(!f->action(QString::fromLatin1(name))->isEnabled(), name);
        w().qHasta_Tedavi.edit();
        for (const char* name : {"actilac_ekle", "actilac_sil", "actilac_yukari", "actilac_asagi", "actilac_kaydet", "actEmezis"})
            QVERIFY2(f->action(QString::fromLatin1(name))->isEnabled(), name);
        // The table's pop-up menu offers the same commands, with their captions.
        QStringList menu;
        for (QAction* a : w().Tree_Ilac->actions())
            menu << a->text();
        QCOMPARE(menu, (QStringList{QStringLiteral("&Yeni İlaç Ekle"), QStringLiteral("&Seçili İlacı Sil"),
                                    QStringLiteral("İlacı Yukarı Al"), QStringLiteral("İlacı Aşağı Al"),
                                    QStringLiteral("İlaç Listesini Excel'e Gönder")}));
        QCOMPARE(w().Tree_Ilac->contextMenuPolicy(), Qt::ActionsContextMenu);
    }

    void pickerButtonStates_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<bool>("entering");
        const QStringList browsing{"btnilac_al", "btnEkle", "btnKapat", "btnDuzelt", "btnSil"};
        const QStringList entering{"btnKaydet", "btnVazgec"};
        QTest::newRow("opened") << QStringList{} << browsing << false;
        QTest::newRow("Ekle") << QStringList{"btnEkle"} << entering << true;
        QTest::newRow("Düzelt") << QStringList{"btnDuzelt"} << entering << true;
        QTest::newRow("Ekle, Vazgeç") << QStringList{"btnEkle", "btnVazgec"} << browsing << false;
        QTest::newRow("Düzelt, Vazgeç") << QStringList{"btnDuzelt", "btnVazgec"} << browsing << false;
        QTest::newRow("Düzelt, Kaydet") << QStringList{"btnDuzelt", "btnKaydet"} << browsing << false;
        // A button that is off does nothing.
        QTest::newRow("Ekle, Kapat") << QStringList{"btnEkle", "btnKapat"} << entering << true;
    }

    void pickerButtonStates()
    {
        QFETCH(QStringList, presses);
        QFETCH(QStringList, enabled);
        QFETCH(bool, entering);
        editCourseWithThreeDrugs();
        openPicker();
        for (const QString& name : presses)
            QTest::mouseClick(picker()->findChild<QPushButton*>(name), Qt::LeftButton);
        QCOMPARE(pickerButtonsEnabled(), enabled);
        QCOMPARE(picker()->isEnteringDrug(), entering);
        QCOMPARE(picker()->grpilac_al->isVisibleTo(picker()), entering);
        QCOMPARE(picker()->Grid_Ilac_Al->isVisibleTo(picker()), !entering);
        QVERIFY(!picker()->isHidden());
    }

    void aNewFurtherDrugIsStoredWithItsDoseAsANumber()
    {
        editCourseWithThreeDrugs();
        openPicker();
        const int before = readRows(f->db(), QStringLiteral("SELECT COUNT(*) FROM t_kur_detay WHERE STATU=2")).value(0).toInt();
        QTest::mouseClick(picker()->btnEkle, Qt::LeftButton);
        picker()->edIlac->setText(QStringLiteral("BORTEZOMİB'İN TESTİ"));
        QTest::keyClicks(picker()->edDoz, QStringLiteral("1,3"));
        picker()->cbBirim1->setCurrentText(QStringLiteral("mg/m²"));
        picker()->cbBirim->setCurrentText(QStringLiteral("mg"));
        picker()->memVerilis->setPlainText(QStringLiteral("SC"));
        QTest::keyClicks(picker()->edEmezis, QStringLiteral("3"));
        QTest::mouseClick(picker()->btnKaydet, Qt::LeftButton);
        QCOMPARE(f->errors, QStringList());
        QCOMPARE(readRows(f->db(), QString::fromUtf8("SELECT KUR_ID, typeof(DOZ), DOZ, BIRIM_1, BIRIM_2, VERILIS, EMEZIS, STATU "
                                                     "FROM t_kur_detay WHERE ILAC='BORTEZOMİB''İN TESTİ'")),
                 QStringList{QString::fromUtf8("0|real|1.3|mg/m²|mg|SC|3|2")});
        QCOMPARE(readRows(f->db(), QStringLiteral("SELECT COUNT(*) FROM t_kur_detay WHERE STATU=2")).value(0).toInt(), before + 1);
        // The list shows it, current, with its level offered.
        QCOMPARE(w().qIlac_Diger.field(QStringLiteral("ILAC")).asString(), QStringLiteral("BORTEZOMİB'İN TESTİ"));
        QCOMPARE(picker()->txtEmezis->text(), QStringLiteral("3"));
        // Taken, the drug column can name it.
        QTest::mouseClick(picker()->btnilac_al, Qt::LeftButton);
        QCOMPARE(w().drugNameOf(w().drugRows().back().drugId), QStringLiteral("BORTEZOMİB'İN TESTİ"));
        const QAbstractItemModel* table = w().Tree_Ilac->model();
        QCOMPARE(table->index(table->rowCount() - 1, 0).data().toString(), QStringLiteral("BORTEZOMİB'İN TESTİ"));
        QCOMPARE(w().drugRows().back().dose, std::optional<double>(1.3));
    }

    void aFurtherDrugNeedsANameAndAReadableDose_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dose");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "" << "5" << "İlaç Adı Boş Geçilmemeli!";
        QTest::newRow("dose of two readings") << "TEST" << "1.23"
                                              << "Doz bilgisi okunamadı. Lütfen sayı olarak giriniz (örnek: 1,3).";
    }

    void aFurtherDrugNeedsANameAndAReadableDose()
    {
        QFETCH(QString, name);
        QFETCH(QString, dose);
        QFETCH(QString, message);
        editCourseWithThreeDrugs();
        openPicker();
        const QStringList before = readRows(f->db(), QStringLiteral("SELECT COUNT(*) FROM t_kur_detay"));
        QTest::mouseClick(picker()->btnEkle, Qt::LeftButton);
        picker()->edIlac->setText(name);
        picker()->edDoz->setText(dose);
        QTest::mouseClick(picker()->btnKaydet, Qt::LeftButton);
        QCOMPARE(f->dialogs.last(ScriptedDialogs::Kind::Inform)->text, message);
        QVERIFY(picker()->isEnteringDrug());
        QCOMPARE(readRows(f->db(), QStringLiteral("SELECT COUNT(*) FROM t_kur_detay")), before);
    }

    void correctingAndDeletingAFurtherDrugWriteAtOnce()
    {
        editCourseWithThreeDrugs();
        openPicker();
        QVERIFY(w().qIlac_Diger.locate(QStringLiteral("ID"), 4019));  // KALSİYUM FOLİNAT 15 mg/m²
        QTest::mouseClick(picker()->btnDuzelt, Qt::LeftButton);
        QCOMPARE(picker()->edIlac->text(), QStringLiteral("KALSİYUM FOLİNAT"));
        picker()->edDoz->setText(QStringLiteral("20,5"));
        QTest::mouseClick(picker()->btnKaydet, Qt::LeftButton);
        QCOMPARE(readRows(f->db(), QStringLiteral("SELECT DOZ, KUR_ID, STATU FROM t_kur_detay WHERE ID=4019")),
                 QStringList{QStringLiteral("20.5|0|2")});

        const int asked = f->dialogs.count(ScriptedDialogs::Kind::Ask);
        QVERIFY(w().qIlac_Diger.locate(QStringLiteral("ID"), 4019));
        QTest::mouseClick(picker()->btnSil, Qt::LeftButton);
        QCOMPARE(f->dialogs.count(ScriptedDialogs::Kind::Ask), asked);
        QCOMPARE(readRows(f->db(), QStringLiteral("SELECT COUNT(*) FROM t_kur_detay WHERE ID=4019")), QStringList{"0"});
        QVERIFY(!w().qIlac_Diger.locate(QStringLiteral("ID"), 4019));
    }

    void aFurtherDrugInUseIsNotDeleted_data()
    {
        QTest::addColumn<int>("drug");
        QTest::newRow("in the course being prepared") << 4018;  // MESNA, the table's second row
        QTest::newRow("in a saved course") << 4019;
    }

    void aFurtherDrugInUseIsNotDeleted()
    {
        QFETCH(int, drug);
        QCOMPARE(execSql(f->db(), QStringLiteral("INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,SIRA_NO) "
                                                 "VALUES (102,4019,15,1);")),
                 QString());
        editCourseWithThreeDrugs();
        openPicker();
        QVERIFY(w().qIlac_Diger.locate(QStringLiteral("ID"), drug));
        QTest::mouseClick(picker()->btnSil, Qt::LeftButton);
        QCOMPARE(f->dialogs.last(ScriptedDialogs::Kind::Inform)->text,
                 QStringLiteral("Bu ilaç kür kayıtlarında kullanıldığı için silinemez."));
        QCOMPARE(readRows(f->db(), QStringLiteral("SELECT COUNT(*) FROM t_kur_detay WHERE ID=%1").arg(drug)), QStringList{"1"});
    }

    void removingWithoutAFocusedRowSaysSo()
    {
        editCourseWithThreeDrugs();
        w().Tree_Ilac->setCurrentIndex(QModelIndex());
        QVERIFY(f->trigger(QStringLiteral("actilac_sil")));
        QCOMPARE(f->dialogs.last(ScriptedDialogs::Kind::Inform)->text, QStringLiteral("Silinecek İlaç Bulunmadı"));
        QCOMPARE(f->dialogs.count(ScriptedDialogs::Kind::Ask), 0);
        QCOMPARE(drugIds(w()), (QList<int>{11, 4018, 12}));
    }

    void theDrugTableIsExported()
    {
        editCourseWithThreeDrugs();
        const QString path = f->dir.filePath(QStringLiteral("Raporlar/ilaclar.xlsx"));
        f->dialogs.answerSaveFile(path);
        f->dialogs.answerAsk(false);
        QVERIFY(f->trigger(QStringLiteral("actilac_kaydet")));
        const auto* dialog = f->dialogs.last(ScriptedDialogs::Kind::SaveFile);
        QVERIFY(dialog);
        QVERIFY2(dialog->text.endsWith(QStringLiteral("İsmail Işık - 30.11.2026 Tedavi Listesi.xlsx")), qPrintable(dialog->text));
        QVERIFY(QFile::exists(path));
        QCOMPARE(f->dialogs.last(ScriptedDialogs::Kind::Ask)->text,
                 path + QStringLiteral(" isimli dosya kayıt edilmiştir.Dosya Açılsın Mı?"));
    }

    void emesisGuidance_data()
    {
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("firstDay");
        QTest::addColumn<QString>("laterDays");
        QTest::newRow("5") << "5" << "EMEZİS SKORU=5 Bulantı sıklığı > %90"
                           << "CİSPLATİNLİ REJİM; \r\n 5-HT3 ANTAGONİST\r\n + KORTİKOSTEROİD\r\n + APREPİTANT\r\n"
                              "CİSPLATİNSİZ REJİM; \r\n+ 5-HT3 ANTAGONİST\r\n + KORTİKOSTEROİD\r\n ± APREPİTANT"
                           << "CİSPLATİNLİ REJİM; \r\n KORTİKOSTEROİD\r\n + APREPİTANT\r\nCİSPLATİNSİZ REJİM; \r\n"
                              "+ 1- APTEPİTANT+ KORTİKOSTEROİD (İLK GÜN APREPİTANT KULLANILDIYSA)\r\n"
                              " 2- KORTİKOSTEROİD (YALNIZ BAŞINA)\r\n 3- METOKLOPRAMİD+ KORTİKOSTEROİD\r\n"
                              " 4- 5-HT3 ANTAGONİST+ KORTİKOSTEROİD";
        QTest::newRow("4") << "4" << "EMEZİS SKORU=4 Bulantı sıklığı=%60-90"
                           << " 5-HT3 ANTAGONİST\r\n + KORTİKOSTEROİD\r\n ± APREPİTANT"
                           << "1- APTEPİTANT+ KORTİKOSTEROİD (İLK GÜN APREPİTANT KULLANILDIYSA)\r\n 2- KORTİKOSTEROİD "
                              "(YALNIZ BAŞINA)\r\n 3- METOKLOPRAMİD+ KORTİKOSTEROİD\r\n4- 5-HT3 ANTAGONİST+ KORTİKOSTEROİD";
        QTest::newRow("3") << "3" << "EMEZİS SKORU=3 Bulantı sıklığı = %30-60" << " 5-HT3 ANTAGONİST\r\n + KORTİKOSTEROİD"
                           << " 1- KORTİKOSTEROİD \r\n 2- METOKLOPRAMİD+ KORTİKOSTEROİD\r\n3- 5-HT3 ANTAGONİST+ KORTİKOSTEROİD";
        QTest::newRow("2") << "2" << "EMEZİS SKORU=2 Bulantı sıklığı = %10-30"
                           << " 5-HT3 ANTAGONİST (TEK DOZ)\r\n + DOPAMİNERJİK ANTAGONİST (TEK DOZ)" << "GEREKLİ DEĞİL";
        QTest::newRow("1") << "1" << "EMEZİS SKORU=1 Bulantı sıklığı < %10"
                           << " ANTİ EMETİK PREMEDİKASYON GENELLİKLE  GEREKLİ DEĞİLDİR." << "GEREKLİ DEĞİL";
        QTest::newRow("0") << "0" << "" << "" << "";
        QTest::newRow("7") << "7" << "" << "" << "";
        QTest::newRow("5 with a blank") << "5 " << "" << "" << "";
    }

    void emesisGuidance()
    {
        QFETCH(QString, score);
        QFETCH(QString, heading);
        QFETCH(QString, firstDay);
        QFETCH(QString, laterDays);
        QVERIFY(f->select(101));
        w().qHasta_Tedavi.edit();
        w().qHasta_Tedavi.setField(QStringLiteral("EMEZIS_TEDAVISI"), score);
        QStringList shown;
        f->dialogs.answerModal([&shown](QDialog& d) {
            for (const char* name : {"lblbaslik", "lblilk", "lblson"})
                shown << d.findChild<QLabel*>(QString::fromLatin1(name))->text();
            auto* close = d.findChild<QPushButton*>(QStringLiteral("btnkapat"));
            shown << close->text();
            QTest::mouseClick(close, Qt::LeftButton);
            return d.result();
        });
        QVERIFY(w().btnEmezis->isEnabled());
        QTest::mouseClick(w().btnEmezis, Qt::LeftButton);
        const auto* modal = f->dialogs.last(ScriptedDialogs::Kind::Modal);
        QVERIFY(modal);
        QCOMPARE(modal->detail, QStringLiteral("zev::course::TF_EmezisUyari"));
        QCOMPARE(modal->title, QStringLiteral("Emezis Uyarı Sistemi"));
        QCOMPARE(shown, (QStringList{heading, firstDay, laterDays, QStringLiteral("Kapat")}));
    }

    void noScoreOpensNoGuidance()
    {
        QVERIFY(f->select(101));
        w().qHasta_Tedavi.edit();
        w().qHasta_Tedavi.setField(QStringLiteral("EMEZIS_TEDAVISI"), QVariant());
        QTest::mouseClick(w().btnEmezis, Qt::LeftButton);
        QCOMPARE(f->dialogs.entries().size(), 0);
    }

    void thePremedicationEditorNeedsAProtocol()
    {
        w().qHasta_Tedavi.append();
        QTest::mouseClick(w().btnPremedikasyon, Qt::LeftButton);
        QCOMPARE(f->dialogs.texts(ScriptedDialogs::Kind::Inform), QStringList{QStringLiteral("Lütfen önce kürü seçiniz")});
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TF_Premedikasyon*>(top) || !top->isVisible());
    }

    void theCourseWindowClosesWithTheEditorOpen()
    {
        editCourseWithThreeDrugs();
        QTest::mouseClick(w().btnPremedikasyon, Qt::LeftButton);
        int open = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            open += qobject_cast<TF_Premedikasyon*>(top) && top->isVisible();
        QCOMPARE(open, 1);
        w().qHasta_Tedavi.cancel();
        f->w.reset();  // the editor goes with the window, its closing answered by nobody
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TF_Premedikasyon*>(top));
    }

    void anEditedProtocolNoteReachesTheCourseWhenTheEditorCloses()
    {
        editCourseWithThreeDrugs();
        w().qHasta_Tedavi.setField(QStringLiteral("PREMEDIKASYON"), QStringLiteral("eski"));
        QTest::mouseClick(w().btnPremedikasyon, Qt::LeftButton);
        TF_Premedikasyon* editor = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TF_Premedikasyon*>(top); p && p->isVisible())
                editor = p;
        QVERIFY(editor);
        QVERIFY(editor->isProtocolMode());
        QCOMPARE(editor->listModel()->rows().size(), 1);
        QVERIFY(editor->listModel()->setData(editor->listModel()->index(0, PremedicationListModel::Tree_Pre_3),
                                             QStringLiteral("Yeni not")));
        f->dialogs.answerAsk(true);
        editor->actSaveExecute();
        QPointer<TF_Premedikasyon> alive(editor);
        editor->close();
        QTRY_VERIFY(alive.isNull());
        // The course's text starts again from the new note; the drug table is as it was.
        const QString text = w().qHasta_Tedavi.field(QStringLiteral("PREMEDIKASYON")).asString();
        QVERIFY2(text.startsWith(QStringLiteral("*** *** *** Yeni not\r\n")), qPrintable(text));
        QCOMPARE(drugIds(w()), (QList<int>{11, 4018, 12}));
    }
};

}  // namespace

QTEST_MAIN(tst_course_drug_editing)
#include "tst_course_drug_editing.moc"
