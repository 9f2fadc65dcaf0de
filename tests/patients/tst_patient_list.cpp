// The patient window's frame and list page: columns, the search in its four places, the search
// box, F3, navigation, the export in each kind read back, captions that follow the page and the
// patient, the page-change and closing rules while editing, and the idle counter.

#include "patient_fixture.h"

#include "../stats/export_readers.h"
#include "sql_exec.h"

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

    patients::TF_Hasta& w() const { return *f->w; }
    QStringList listed() const
    {
        QStringList out;
        const ui::LazyListModel* m = f->w->patientList();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->keyAt(r);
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
        ui::LazyListModel* m = f->w->patientList();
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
        QTest::newRow("number, no match") << 0 << "98765" << QStringList{};
        QTest::newRow("first name, no match") << 1 << "Zeki" << QStringList{};
        QTest::newRow("surname, no match") << 2 << "Yılmaz" << QStringList{};
        QTest::newRow("diagnosis, no match: list kept")
            << 3 << "lösemi" << QStringList{"11111111111", "22222222222", "33312300000", "44444444123", "55555555555"};
        QTest::newRow("number with an apostrophe") << 0 << "1'1" << QStringList{};
        QTest::newRow("first name with an apostrophe") << 1 << "Ali'" << QStringList{};
        QTest::newRow("only an apostrophe, surname") << 2 << "'" << QStringList{"55555555555"};
        QTest::newRow("diagnosis with an apostrophe: list kept")
            << 3 << "kanser'i" << QStringList{"11111111111", "22222222222", "33312300000", "44444444123", "55555555555"};
    }
    void searchInTheFourPlaces()
    {
        QFETCH(int, place);
        QFETCH(QString, word);
        QFETCH(QStringList, expected);
        search(place, word);
        QCOMPARE(listed(), expected);
        QVERIFY(f->errors.isEmpty());
        QVERIFY(f->w->qHasta.canModify());  // the patients found can be edited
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
        const int col = f->w->patientList()->columnOf("Soyad");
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

    void everyCaptionOfTheListFits()
    {
        QHeaderView* h = f->w->Grid_Hasta->horizontalHeader();
        QFont bold = h->font();
        bold.setBold(true);  // as drawn while a row is chosen
        const QAbstractItemModel* m = f->w->Grid_Hasta->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString caption = m->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(h->sectionSize(c) >= QFontMetrics(bold).horizontalAdvance(caption) + 8, qPrintable(caption));
        }
    }

    void courseAndReportWaitForTheirWindows()
    {
        QVERIFY(f->select("22222222222"));
        QVERIFY(!f->action("actkur")->isEnabled());      // no course window yet
        QVERIFY(!f->action("actepikriz")->isEnabled());  // no summary report yet
        QStringList handed;
        f->w->setCourseHandler([&](patients::TF_Hasta&, const QString& tc) { handed << "kür " + tc; });
        f->w->setReportHandler([&](patients::TF_Hasta&, const QString& tc) { handed << "epikriz " + tc; });
        QVERIFY(f->trigger("actkur"));
        QVERIFY(f->trigger("actepikriz"));
        QCOMPARE(handed, (QStringList{"kür 22222222222", "epikriz 22222222222"}));
        f->w->setCourseHandler({});
        QVERIFY(!f->action("actkur")->isEnabled());
        QVERIFY(f->action("actepikriz")->isEnabled());
    }

    void navigationAndEditWaitForARecord()
    {
        f->w->setCourseHandler([](patients::TF_Hasta&, const QString&) {});
        f->exec("DELETE FROM t_hasta_tanim");
        f->w->SearchPatients(0, "");
        for (const char* name : {"actEdit", "actDelete", "actFirstRecord", "actNextRecord", "actSearch", "actkur"})
            QVERIFY2(!f->action(name)->isEnabled(), name);
        QVERIFY(f->action("actInsert")->isEnabled());
    }

    void commandsWhileEditing()
    {
        f->w->setCourseHandler([](patients::TF_Hasta&, const QString&) {});
        f->w->setReportHandler([](patients::TF_Hasta&, const QString&) {});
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
        QVERIFY(f->action("actepikriz")->isEnabled());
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

    void aPageChangeReadsWhatTheProgramItselfWrote()
    {
        // Written through the window's own connection (as another window of the program does),
        // not from outside: the next page change shows it all the same.
        QVERIFY(f->select("33312300000"));
        w().PageControl1->setCurrentWidget(w().pgDetail);
        w().PageControl1->setCurrentWidget(w().pgList);
        QCOMPARE(w().qHasta.field("Ad").asString(), QString("Mehmet"));
        Dataset q(f->connection);
        QVERIFY(ExecuteCommand(q, "UPDATE t_hasta_tanim SET Ad='Mehmet Ali' WHERE TC_No='33312300000'"));
        QCOMPARE(w().qHasta.field("Ad").asString(), QString("Mehmet"));
        w().PageControl1->setCurrentWidget(w().pgDetail);
        QCOMPARE(w().qHasta.field("TC_No").asString(), QString("33312300000"));
        QCOMPARE(w().cxAd->text(), QString("Mehmet Ali"));
        // A patient added the same way is listed after the next change of page.
        QVERIFY(ExecuteCommand(q, "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('66666666666','Can','Özkan')"));
        w().PageControl1->setCurrentWidget(w().pgList);
        QCOMPARE(listed().size(), 6);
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

    void exportWritesTheListInEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("extension");
        QTest::newRow("Excel") << 0 << "xlsx";
        QTest::newRow("Xml") << 1 << "xml";
        QTest::newRow("Txt") << 2 << "txt";
        QTest::newRow("Html") << 3 << "html";
    }
    void exportWritesTheListInEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, extension);
        const QStringList captions{"T.C. No", "Hasta Adı", "Hasta Soyadı", "Tani", "Evre", "TNM", "HistoPatoloji",
                                   "Tanı Tarihi", "Operasyon Tarihi", "Yaş", "Kilo", "Boy", "Cinsiyet", "Telefon",
                                   "Cep Telefon", "Şehir", "İlçe", "Adres", "Sigara Kullanımı", "Sigara Miktar",
                                   "Alkol Kullanımı", "Alkol Miktar", "Alkol Yil", "Ek Bilgi"};
        f->w->cmbKayitTipi->setCurrentIndex(kind);
        f->dialogs.script.answerSaveFile(f->dir.filePath("Raporlar/liste"));
        f->dialogs.script.answerAsk(false);
        QVERIFY(f->trigger("actexcel"));
        const ScriptedDialogs::Entry* save = f->dialogs.script.last(ScriptedDialogs::Kind::SaveFile);
        QVERIFY(save);
        QVERIFY2(save->text.endsWith("Raporlar/Hasta Kayıtları." + extension), qPrintable(save->text));
        QVERIFY2(save->detail.contains("*." + extension), qPrintable(save->detail));
        QFile file(f->dir.filePath("Raporlar/liste." + extension));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();

        // Every patient listed, each row as the grid shows it.
        QStringList header;
        QList<QStringList> rows;
        QString diagnosisDate;  // Ayşe Öztürk's, as the file stores it
        if (kind == 0) {
            const Workbook book(bytes);
            for (int c = 0; c < captions.size(); ++c)
                header << book.text(QString(QChar('A' + c)) + "1");
            for (int r = 2; r <= book.rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < captions.size(); ++c) {
                    const QString ref = QString(QChar('A' + c)) + QString::number(r);
                    cells << (book.isNumber(ref) ? QString::number(book.number(ref)) : book.text(ref));
                }
                rows << cells;
            }
            for (const QStringList& r : std::as_const(rows))
                if (r[0] == "22222222222")
                    diagnosisDate = r[7] == QString::number(excelDay(QDate(2026, 1, 10))) ? "2026-01-10" : r[7];
        } else if (kind == 1) {
            const XmlTable table = readXml(bytes);
            QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
            QCOMPARE(table.name, QString("liste"));
            header = table.captions;
            for (const XmlRow& r : table.rows) {
                rows << r.cells;
                if (r.cells.value(0) == "22222222222") {
                    QCOMPARE(r.types.value(7), QString("date"));
                    diagnosisDate = r.values.value(7);
                }
            }
        } else if (kind == 2) {
            QStringList lines = QString::fromUtf8(bytes).split("\r\n");
            QCOMPARE(lines.takeLast(), QString());
            header = lines.takeFirst().split(';');
            for (const QString& l : std::as_const(lines))
                rows << l.split(';');
            diagnosisDate = "2026-01-10";  // the text shows it as the grid does, below
        } else {
            const HtmlTable table = readHtml(bytes);
            QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
            header = table.captions;
            rows = table.rows;
            diagnosisDate = "2026-01-10";
        }
        QCOMPARE(header, captions);
        QCOMPARE(rows.size(), 5);
        QStringList numbers;
        for (const QStringList& r : std::as_const(rows)) {
            QCOMPARE(r.size(), captions.size());
            numbers << r[0];
        }
        numbers.sort();
        QCOMPARE(numbers, listed());
        for (const QStringList& r : std::as_const(rows)) {
            if (r[0] == "22222222222") {
                QCOMPARE(r.mid(1, 3), (QStringList{"Ayşe", "Öztürk", "AKCİĞER KANSERİ"}));
                QCOMPARE(r[6], QString("ADENOKARSİNOM"));
                QCOMPARE(r[12], QString("KADIN"));
                QCOMPARE(r.mid(15, 2), (QStringList{"ANKARA", "ÇANKAYA"}));
                QCOMPARE(r[20], QString("EVET"));
                if (kind >= 2)
                    QCOMPARE(r[7], QString("10.01.2026"));
            }
            if (r[0] == "55555555555")
                QCOMPARE(r[2], QString("O'Brien"));
        }
        QCOMPARE(diagnosisDate, QString("2026-01-10"));
        QVERIFY(f->errors.isEmpty());
    }

    void theExportHoldsTheRowsTheSearchLeft()
    {
        search(2, "öz");
        f->w->cmbKayitTipi->setCurrentIndex(2);
        f->dialogs.script.answerSaveFile(f->dir.filePath("Raporlar/arama.txt"));
        f->dialogs.script.answerAsk(false);
        QVERIFY(f->trigger("actexcel"));
        QFile file(f->dir.filePath("Raporlar/arama.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        lines.removeFirst();
        lines.sort();
        QVERIFY(lines[0].startsWith("22222222222;Ayşe;Öztürk;"));
        QVERIFY(lines[1].startsWith("44444444123;Zeynep;Özdemir;"));
    }

    void aTextExportKeepsAnAddressWithTheSeparatorInItsField()
    {
        QCOMPARE(f->exec("UPDATE t_hasta_tanim SET Adres='Bağdat Cad.; No 5 \"A\" Blok' WHERE TC_No='22222222222'"), QString());
        search(0, "22222222222");
        f->w->cmbKayitTipi->setCurrentIndex(2);
        f->dialogs.script.answerSaveFile(f->dir.filePath("Raporlar/adres.txt"));
        f->dialogs.script.answerAsk(false);
        QVERIFY(f->trigger("actexcel"));
        QFile file(f->dir.filePath("Raporlar/adres.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        // Read back as a spreadsheet program reads it: a quoted field holds its ';' and its
        // doubled quotes.
        auto fields = [](const QString& line) {
            QStringList out{QString()};
            bool quoted = false;
            for (int i = 0; i < line.size(); ++i) {
                const QChar c = line[i];
                if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                    out.last() += '"';
                    ++i;
                } else if (c == '"') {
                    quoted = !quoted;
                } else if (c == ';' && !quoted) {
                    out << QString();
                } else {
                    out.last() += c;
                }
            }
            return out;
        };
        const QStringList header = fields(lines[0]);
        const QStringList row = fields(lines[1]);
        QCOMPARE(row.size(), header.size());
        QCOMPARE(row[header.indexOf("Adres")], QString("Bağdat Cad.; No 5 \"A\" Blok"));
    }

    void theFifthKindExportsNothing()
    {
        f->w->cmbKayitTipi->setCurrentIndex(4);
        QVERIFY(f->trigger("actexcel"));
        QVERIFY(f->dialogs.shown.isEmpty());
        QVERIFY(!QDir(f->dir.filePath("Raporlar")).exists() || QDir(f->dir.filePath("Raporlar")).isEmpty());
    }
};

QTEST_MAIN(TstPatientList)
#include "tst_patient_list.moc"
