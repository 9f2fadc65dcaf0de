// The patient window's frame and list page: columns, the search in its four places, the search
// box, F3, navigation, export, captions that follow the page and the patient, the page-change and
// closing rules while editing, and the idle counter.

#include "patient_fixture.h"

#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

using namespace zev;
using namespace zev::test;

class TstPatientList : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientFixture> f;

    QStringList listed() const
    {
        QStringList out;
        Dataset& q = f->w->qHasta;
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.valueAt(r, q.fieldIndex("TC_No")).toString();
        out.sort();
        return out;
    }

    void search(int place, const QString& word)
    {
        f->w->cmb_aramatip->setCurrentIndex(place);
        typeInto(f->w->txt_arama, word, false);
        QTest::keyClick(f->w->txt_arama, Qt::Key_Return);
    }

private slots:
    void initTestCase() { useTurkishLocale(); }
    void init()
    {
        f = std::make_unique<PatientFixture>();
        QVERIFY(f->prepare());
        f->open();
    }
    void cleanup() { f.reset(); }

    void opensOnTheListWithEveryPatient()
    {
        QCOMPARE(f->w->windowTitle(), QString("Hasta Tanım Bilgileri"));
        QCOMPARE(f->w->PageControl1->currentWidget(), f->w->pgList);
        QCOMPARE(listed().size(), 5);
        QCOMPARE(f->w->cmb_aramatip->currentText(), QString("T.C. No"));
        QVERIFY(!f->context->idleTimerEnabled());
    }

    void listColumnsInOrderWithTheirTexts()
    {
        ui::DatasetTableModel* m = f->w->Grid_Hasta->datasetModel();
        QStringList captions;
        for (int c = 0; c < m->columnCount(); ++c)
            captions << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(captions, (QStringList{"T.C. No", "Hasta Adı", "Hasta Soyadı", "Tani", "Evre", "TNM", "HistoPatoloji",
                                        "Tanı Tarihi", "Operasyon Tarihi", "Yaş", "Kilo", "Boy", "Cinsiyet", "Telefon",
                                        "Cep Telefon", "Şehir", "İlçe", "Adres", "Sigara Kullanımı", "Sigara Miktar",
                                        "Alkol Kullanımı", "Alkol Miktar", "Alkol Yil", "Ek Bilgi"}));
        QVERIFY(f->select("11111111111"));
        const int r = m->currentRow();
        auto text = [&](const char* field) { return m->displayText(r, m->columnOf(field)); };
        QCOMPARE(text("Tani_Id"), QString("MEME KANSERİ"));
        QCOMPARE(text("HISTOPATOLOJI_ID"), QString("İNVAZİV DUKTAL KARSİNOM"));
        QCOMPARE(text("Tani_Tarihi"), QString("04.03.2025"));
        QCOMPARE(text("Cinsiyet"), QString("ERKEK"));
        QCOMPARE(text("Sehir_Id"), QString("İSTANBUL"));
        QCOMPARE(text("Ilce_Id"), QString("ÜSKÜDAR"));
        QCOMPARE(text("Sigara_Drm"), QString("EVET"));
        QCOMPARE(text("Alkol_Drm"), QString("HAYIR"));
        QVERIFY(f->select("22222222222"));
        QCOMPARE(m->displayText(m->currentRow(), m->columnOf("Cinsiyet")), QString("KADIN"));
    }

    void searchInTheFourPlaces_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("number anywhere in it") << 0 << "123" << QStringList{"33312300000", "44444444123"};
        QTest::newRow("number, one match") << 0 << "2222" << QStringList{"22222222222"};
        QTest::newRow("first name, dotted capital typed plain") << 1 << "ismail" << QStringList{"11111111111"};
        QTest::newRow("first name, inside the name") << 1 << "yş" << QStringList{"22222222222"};
        QTest::newRow("surname with Ö") << 2 << "öz" << QStringList{"22222222222", "44444444123"};
        QTest::newRow("surname with dotless I") << 2 << "IŞI" << QStringList{"11111111111"};
        QTest::newRow("surname with an apostrophe") << 2 << "O'Br" << QStringList{"55555555555"};
        QTest::newRow("diagnosis: several diagnoses")
            << 3 << "kanser" << QStringList{"11111111111", "22222222222", "33312300000", "55555555555"};
        QTest::newRow("diagnosis with Turkish letters") << 3 << "tümör" << QStringList{"44444444123"};
        QTest::newRow("empty word lists all")
            << 1 << "" << QStringList{"11111111111", "22222222222", "33312300000", "44444444123", "55555555555"};
    }
    void searchInTheFourPlaces()
    {
        QFETCH(int, place);
        QFETCH(QString, word);
        QFETCH(QStringList, expected);
        search(place, word);
        QCOMPARE(listed(), expected);
        QVERIFY(f->errors.isEmpty());
    }

    void theButtonSearchesToo()
    {
        f->w->cmb_aramatip->setCurrentIndex(2);
        f->w->txt_arama->setText("çel");
        QTest::mouseClick(f->w->btnara, Qt::LeftButton);
        QCOMPARE(listed(), QStringList{"33312300000"});
    }

    void aDiagnosisThatMatchesNothingKeepsTheList()
    {
        search(1, "ay");
        QCOMPARE(listed(), QStringList{"22222222222"});
        search(3, "lösemi");
        QCOMPARE(listed(), QStringList{"22222222222"});
        QVERIFY(f->dialogs.shown.isEmpty());
    }

    void theSearchSurvivesPageChangesAndSaves()
    {
        search(2, "öz");
        f->w->PageControl1->setCurrentWidget(f->w->pgDetail);
        f->w->PageControl1->setCurrentWidget(f->w->pgList);
        QCOMPARE(listed(), (QStringList{"22222222222", "44444444123"}));
        // A patient added elsewhere turns up at the next re-read only when the search finds it.
        f->exec("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('66666666666','Can','Özkan'),"
                "('77777777777','Cem','Kaya')");
        f->w->PageControl1->setCurrentWidget(f->w->pgDetail);
        QCOMPARE(listed(), (QStringList{"22222222222", "44444444123", "66666666666"}));
    }

    void theSearchBoxIsRedWhileItHasTheFocus()
    {
        f->w->Grid_Hasta->setFocus();
        f->w->txt_arama->setFocus();
        QCOMPARE(f->w->txt_arama->palette().color(QPalette::Base), QColor(Qt::red));
        QCOMPARE(f->w->txt_arama->palette().color(QPalette::Text), QColor(Qt::white));
        f->w->Grid_Hasta->setFocus();
        QCOMPARE(f->w->txt_arama->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(f->w->txt_arama->palette().color(QPalette::Text), QColor(Qt::black));
    }

    void f3ShowsTheListAndTheSearchBox()
    {
        f->w->PageControl1->setCurrentWidget(f->w->pgDetail);
        QTest::keyClick(f->w->PageControl1, Qt::Key_F3);
        QCOMPARE(f->w->PageControl1->currentWidget(), f->w->pgList);
        QVERIFY(f->w->txt_arama->hasFocus());
    }

    void navigationFollowsTheOrderShown()
    {
        // Sorted by surname, descending: Özdemir? Turkish order: Çelik < Işık < O'Brien < Öztürk/Özdemir.
        const int col = f->w->Grid_Hasta->datasetModel()->columnOf("Soyad");
        f->w->Grid_Hasta->sortByColumn(col, Qt::AscendingOrder);
        QVERIFY(f->trigger("actFirstRecord"));
        QCOMPARE(f->w->qHasta.field("Soyad").asString(), QString("Çelik"));
        QVERIFY(f->trigger("actNextRecord"));
        QCOMPARE(f->w->qHasta.field("Soyad").asString(), QString("Işık"));
        QVERIFY(f->trigger("actLastRecord"));
        QCOMPARE(f->w->qHasta.field("Soyad").asString(), QString("Öztürk"));
        QVERIFY(f->trigger("actPriorRecord"));
        QCOMPARE(f->w->qHasta.field("Soyad").asString(), QString("Özdemir"));
    }

    void navigationAndEditWaitForARecord()
    {
        f->exec("DELETE FROM t_hasta_tanim");
        f->w->SearchPatients(0, "");
        for (const char* name : {"actEdit", "actDelete", "actFirstRecord", "actNextRecord", "actSearch", "actkur"})
            QVERIFY2(!f->action(name)->isEnabled(), name);
        QVERIFY(f->action("actInsert")->isEnabled());
    }

    void commandsWhileEditing()
    {
        QVERIFY(f->trigger("actInsert"));
        for (const char* name : {"actInsert", "actEdit", "actDelete", "actFirstRecord", "actLastRecord", "actSearch",
                                 "actkur", "actExit", "actepikriz", "actexcel"})
            QVERIFY2(!f->action(name)->isEnabled(), name);
        QVERIFY(f->action("actSave")->isEnabled());
        QVERIFY(f->action("actCancel")->isEnabled());
        QVERIFY(f->w->cxAd->isEnabled());
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actCancel"));
        QVERIFY(!f->w->cxAd->isEnabled());
        QVERIFY(f->action("actExit")->isEnabled());
    }

    void toolbarAndMenuInTheirOrder()
    {
        QStringList bar;
        for (QAction* a : f->w->tbGenel->actions())
            bar << (a->isSeparator() ? "|" : a->objectName().isEmpty() ? "widget" : a->objectName());
        QCOMPARE(bar.join(' '), QString("actInsert actEdit actDelete | actSave actCancel | actFirstRecord actPriorRecord "
                                        "actNextRecord actLastRecord | actSearch | actepikriz | actkur | actExit | "
                                        "widget actexcel"));
        QStringList menu;
        for (QAction* a : f->w->pmHasta->actions())
            menu << a->objectName();
        QCOMPARE(menu, (QStringList{"actInsert", "actEdit", "actDelete", "actSave", "actCancel", "actExit", "actepikriz"}));
        QStringList kinds;
        for (int i = 0; i < f->w->cmbKayitTipi->count(); ++i)
            kinds << f->w->cmbKayitTipi->itemText(i);
        QCOMPARE(kinds, (QStringList{"Excel", "Xml", "Txt", "Html", ""}));
        QCOMPARE(f->action("actInsert")->shortcut(), QKeySequence(Qt::Key_F4));
        QCOMPARE(f->action("actEdit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        QCOMPARE(f->action("actDelete")->shortcut(), QKeySequence(Qt::Key_Delete));
        QCOMPARE(f->action("actSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(f->action("actCancel")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
        QCOMPARE(f->action("actExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
        QCOMPARE(f->action("actSearch")->shortcut(), QKeySequence(Qt::Key_F3));
        QCOMPARE(f->action("actepikriz")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    }

    void captionsFollowThePageAndThePatient()
    {
        QVERIFY(f->select("22222222222"));
        const int detail = f->w->PageControl1->indexOf(f->w->pgDetail);
        const int takip = f->w->PageControl1->indexOf(f->w->pgTakip);
        QCOMPARE(f->w->PageControl1->tabText(detail), QString("Ayşe Öztürk Adlı Hasta Detayı"));
        QCOMPARE(f->w->PageControl1->tabText(takip), QString("Ayşe Öztürk Hasta Takip Ekranı"));
        QCOMPARE(f->action("actInsert")->text(), QString("Yeni Hasta Ekle"));
        f->w->PageControl1->setCurrentWidget(f->w->pgTakip);
        QCOMPARE(f->action("actInsert")->text(), QString("Yeni Takip Ekle"));
        QCOMPARE(f->action("actEdit")->text(), QString("Takip Bilgilerini Değiştir"));
        QCOMPARE(f->action("actDelete")->text(), QString("Takip Bilgisi Sil"));
        QVERIFY(!f->action("actexcel")->isEnabled());
        f->w->PageControl1->setCurrentWidget(f->w->pgDetail);
        QCOMPARE(f->action("actInsert")->text(), QString("Yeni Hasta Ekle"));
        QCOMPARE(f->action("actEdit")->text(), QString("Hasta Bilgilerini Değiştir"));
        QCOMPARE(f->action("actDelete")->text(), QString("Hasta Kaydını Sil"));
        QVERIFY(!f->action("actexcel")->isEnabled());
        f->w->PageControl1->setCurrentWidget(f->w->pgList);
        QVERIFY(f->action("actexcel")->isEnabled());
    }

    void everyPageChangeReadsThePatientsAgain()
    {
        QVERIFY(f->select("22222222222"));
        f->exec("UPDATE t_hasta_tanim SET Ad='Ayşegül' WHERE TC_No='22222222222'");
        QCOMPARE(f->w->cxAd->text(), QString("Ayşe"));
        f->w->PageControl1->setCurrentWidget(f->w->pgDetail);
        QCOMPARE(f->w->qHasta.field("TC_No").asString(), QString("22222222222"));
        QCOMPARE(f->w->cxAd->text(), QString("Ayşegül"));
    }

    void aPageChangeIsRefusedWhileEditing()
    {
        QVERIFY(f->select("22222222222"));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actEdit"));
        QCOMPARE(f->w->PageControl1->currentWidget(), f->w->pgDetail);
        QTabBar* bar = f->w->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QCOMPARE(f->w->PageControl1->currentWidget(), f->w->pgDetail);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QCOMPARE(f->w->PageControl1->currentWidget(), f->w->pgDetail);
        QCOMPARE(f->w->qHasta.state(), Dataset::State::Edit);
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actCancel"));
        QCOMPARE(f->w->PageControl1->currentWidget(), f->w->pgList);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QCOMPARE(f->w->PageControl1->currentWidget(), f->w->pgTakip);
    }

    void closingWhileEditingRunsTheSaveAndStaysOpen()
    {
        QVERIFY(f->trigger("actInsert"));
        typeInto(f->w->cxTC_No, "90000000001");
        QVERIFY(!f->w->close());
        QVERIFY(f->w->isVisible());
        QCOMPARE(f->dialogs.shown,
                 (QStringList{"inform|Uyarı|Kayıt İşleminizi Tamamlayınız.", "inform|Uyarı|Hasta Adı Bilgisi Girmelisiniz"}));
        QCOMPARE(f->w->qHasta.state(), Dataset::State::Insert);
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actCancel"));
        QVERIFY(f->w->close());
    }

    void keysSetTheIdleCounterBack()
    {
        f->context->inactivityCounter = 321;
        f->w->txt_arama->setFocus();
        QTest::keyClick(f->w->txt_arama, Qt::Key_A);
        QCOMPARE(f->context->inactivityCounter, 0);
    }

    void exportWritesTheListInTheChosenKind()
    {
        const QString target = f->dir.filePath("Raporlar/liste.txt");
        QDir(f->dir.path()).mkdir("Raporlar");
        f->w->cmbKayitTipi->setCurrentIndex(2);
        f->dialogs.script.answerSaveFile(target);
        f->dialogs.script.answerAsk(false);
        QVERIFY(f->trigger("actexcel"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.startsWith("T.C. No;Hasta Adı;Hasta Soyadı;Tani;"));
        QVERIFY(text.contains("11111111111;İsmail;Işık;MEME KANSERİ;"));
        QVERIFY(f->dialogs.shown.first().startsWith("save|"));
        QVERIFY(f->dialogs.shown.first().contains("*.txt"));
        // The fifth, empty kind exports nothing.
        f->dialogs.clear();
        f->w->cmbKayitTipi->setCurrentIndex(4);
        QVERIFY(f->trigger("actexcel"));
        QVERIFY(f->dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(TstPatientList)
#include "tst_patient_list.moc"
