// The course window's printing and export: the course order written to a PDF from the detail and
// the list page (its drugs and doses as the drug table shows them), the drug usage page filled on
// entry, every list written to a spreadsheet with its suggested name and read back, and the
// enabling of the three commands per page and state.

#include "course_fixture.h"

#include "../forms/pdf_text.h"
#include "../stats/export_readers.h"
#include "course_order.h"
#include "drug_table_model.h"
#include "date_edit.h"
#include "drug_usage_page.h"
#include "lookup_combo.h"
#include "report_preview.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace zev;
using namespace zev::test;

namespace {

// Course 101 (protocol 1): two drugs stored out of order, doses with decimals, two applications;
// course 102 (protocol 12) of another patient: one drug with its days; course 104: one drug of
// protocol 20. The hospital the order is printed for.
QString seedPrinting(const QString& db)
{
    return execSql(db, QString::fromUtf8(
        "INSERT INTO t_hastane_tanim (Kimlik,KURUM_ADI,KURUM_ADRES,KURUM_TELEFON) VALUES"
        " (1,'Ankara Şehir Hastanesi','Çankaya','0312');"
        "UPDATE t_hasta_kur SET PREMEDIKASYON='Deksametazon 8 mg IV', UYG_DIK_HUS='Ekstravazasyona dikkat' WHERE Id=101;"
        "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,BIRIM_1,BIRIM_2,VERILIS_SEKLI,GUN_1,GUN_2,SIRA_NO) VALUES"
        " (101,12,600,1176.5,'mg/m²','mg','IV infüzyon','1.gün',NULL,2),"
        " (101,11,62.5,122.5,'mg/m²','mg','IV puşe','1.gün',NULL,1),"
        " (102,123,80,132,'mg/m²','mg','IV 1 saat','1.gün','8.gün',1),"
        " (104,202,75,145.5,'mg/m²','mg','IV 2 saat','1.gün',NULL,1);"
        "INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM) VALUES"
        " (701,101,1,'1. Kür','2026-12-01','11111111111',1),"
        " (702,101,1,'2. Kür','2026-12-22','11111111111',0);"));
}

struct PrintingFixture : CourseFixture {
    bool prepareAndOpen(bool withCourses = true)
    {
        if (!prepare(withCourses) || (withCourses && !seedPrinting(db()).isEmpty()))
            return false;
        open();
        return true;
    }
    void showPage(QWidget* page) const { w->PageControl1->setCurrentWidget(page); }
    bool showCourse(int id) const
    {
        showPage(w->pgList);
        if (!select(id))
            return false;
        showPage(w->pgDetail);
        return true;
    }
    // Answers the preview by saving its PDF to `pdf`.
    void savePreviewAs(const QString& pdf)
    {
        dialogs.answerSaveFile(pdf);
        dialogs.answerModal([](QDialog& d) {
            if (auto* save = d.findChild<QAction*>(QLatin1String(forms::kPdfActionName)))
                save->trigger();
            return int(QDialog::Rejected);
        });
    }
    // What the drug table shows in a column, row by row.
    QStringList shown(int column) const
    {
        QStringList out;
        const course::DrugTableModel* m = w->drugTableModel();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->data(m->index(r, column)).toString();
        return out;
    }
    QStringList drugNames() const
    {
        QStringList out;
        for (int r = 0; r < w->drugTableModel()->rowCount(); ++r)
            out << w->drugTableModel()->drugName(r);
        return out;
    }
    bool startEdit(int id)
    {
        if (!showCourse(id))
            return false;
        dialogs.answerAsk(true);  // "… Düzenlensin Mi?"
        return trigger(QStringLiteral("actEdit")) && w->isEditingCourse();
    }
};

// The captions of the first row and every text cell of a written spreadsheet.
struct SheetText {
    QStringList captions;
    QStringList cells;
};

SheetText readSheet(const QString& path)
{
    QFile f(path);
    SheetText out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const Workbook book(f.readAll());
    for (auto it = book.cells.cbegin(); it != book.cells.cend(); ++it) {
        const QString text = book.text(it.key());
        static const QRegularExpression firstRow(QStringLiteral("^[A-Z]+1$"));
        if (firstRow.match(it.key()).hasMatch())
            out.captions << text;
        else if (!text.isEmpty())
            out.cells << text;
    }
    return out;
}

}  // namespace

class TestCoursePrinting : public QObject {
    Q_OBJECT

    std::unique_ptr<PrintingFixture> f;

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }
    void init()
    {
        f = std::make_unique<PrintingFixture>();
        QVERIFY(f->prepareAndOpen());
    }
    void cleanup() { f.reset(); }

    // The course order of the course shown, printed from the detail page or from the list (which
    // loads the selected course into the detail page first): its drugs in their order, each with
    // its reference dose and computed dose as the drug table pictures them, "Ondalık Yok" too.
    void printWritesTheCourseShown_data()
    {
        QTest::addColumn<bool>("fromList");
        QTest::addColumn<bool>("noDecimals");
        QTest::addColumn<QStringList>("computed");
        QTest::newRow("detail page") << false << false << QStringList{"122,500", "1176,500"};
        QTest::newRow("detail page, Ondalık Yok") << false << true << QStringList{"122", "1.176"};
        QTest::newRow("list page") << true << false << QStringList{"122,500", "1176,500"};
        QTest::newRow("list page, Ondalık Yok") << true << true << QStringList{"122", "1.176"};
    }
    void printWritesTheCourseShown()
    {
        QFETCH(bool, fromList);
        QFETCH(bool, noDecimals);
        QFETCH(QStringList, computed);
        // Another course in the detail page before.
        QVERIFY(f->showCourse(104));
        f->w->chkondalik->setChecked(noDecimals);
        if (fromList) {
            f->showPage(f->w->pgList);
            QVERIFY(f->select(101));
        } else {
            QVERIFY(f->showCourse(101));
        }
        const QString pdf = f->dir.filePath(QStringLiteral("kur.pdf"));
        f->savePreviewAs(pdf);
        QVERIFY(f->trigger(QStringLiteral("actrapor_yazdir")));
        QVERIFY(f->dialogs.allAnswersUsed());
        QCOMPARE(f->errors, QStringList());

        // The detail page shows the course printed, its doses in the pictures printed.
        QCOMPARE(f->drugNames(), (QStringList{QString::fromUtf8("DOKSORUBİSİN"), QString::fromUtf8("SİKLOFOSFAMİD")}));
        QCOMPARE(f->shown(course::DrugTableModel::Computed), computed);
        const QStringList doses = f->shown(course::DrugTableModel::Dose);
        QCOMPARE(doses, (QStringList{"62,5", "600"}));

        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        const QString page1 = squeezed(pages[0]);
        QVERIFY2(page1.contains(QString::fromUtf8("İsmail Işık")), qPrintable(page1));
        QVERIFY2(!page1.contains(QString::fromUtf8("SİSPLATİN")), qPrintable(page1));
        const QStringList inOrder{QString::fromUtf8("DOKSORUBİSİN (") + doses[0] + QString::fromUtf8(" mg/m²)"),
                                  computed[0] + " mg", QString::fromUtf8("SİKLOFOSFAMİD (") + doses[1] + QString::fromUtf8(" mg/m²)"),
                                  computed[1] + " mg"};
        QVERIFY2(missingInOrder(page1, inOrder) < 0, qPrintable(page1));
        QVERIFY2(page1.contains("Deksametazon 8 mg IV"), qPrintable(page1));
        QVERIFY2(page1.contains("Ekstravazasyona dikkat"), qPrintable(page1));
        // The second page: the side effects of this course's drugs, then the consent line.
        const QString page2 = squeezed(pages[1]);
        QVERIFY2(missingInOrder(page2, {QString::fromUtf8("{ DOKSORUBİSİN } ADLI İLACIN YAN ETKİLERİ"),
                                        QString::fromUtf8("{ SİKLOFOSFAMİD } ADLI İLACIN YAN ETKİLERİ"),
                                        QString::fromUtf8("Ölüm dahil tüm riskleri kabul ederek")}) < 0,
                 qPrintable(page2));
        QVERIFY2(!page2.contains(QString::fromUtf8("SİSPLATİN")), qPrintable(page2));
    }

    // The page is filled on each entry from the course chosen in the list and the drug table
    // shown for it, never from the course the detail page showed before; typed fields are kept.
    void drugUsagePageFilledOnEntry()
    {
        QVERIFY(f->showCourse(101));
        f->showPage(f->w->pgList);
        QVERIFY(f->select(102));
        forms::DrugUsagePage* page = f->w->drugUsagePage();
        QVERIFY(page);
        page->cxAd->setText("eski");
        page->cxSosyalGuvence->setText("SGK");
        QVERIFY(f->w->PageControl1->isTabEnabled(f->w->PageControl1->indexOf(f->w->pgIlacRaporu)));
        f->showPage(f->w->pgIlacRaporu);

        QCOMPARE(page->cxAd->text(), QString::fromUtf8("Ayşe O'Brien"));
        QCOMPARE(page->cxDosyaNo->text(), QStringLiteral("22212300000"));
        QCOMPARE(page->cxSosyalGuvence->text(), QStringLiteral("SGK"));
        QCOMPARE(page->cxTani->text(), f->w->cxTANI_ICD->currentText());
        QCOMPARE(page->cxTani->text(), QString::fromUtf8("Meme malign neoplazmı, meme başı ve areola"));
        const QString text = page->cxIlacBilgileri->toPlainText();
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QString::fromUtf8("PAKLİTAKSEL      80      mg/m²      1.gün      8.gün"));
        QVERIFY2(!text.contains(QString::fromUtf8("DOKSORUBİSİN")), qPrintable(text));
        QCOMPARE(lines.value(2), f->w->lblkur_gun->text());
        QVERIFY(lines.value(2) != QLatin1String("-"));
        QCOMPARE(page->lblKurum->text(), QString::fromUtf8("Ankara Şehir Hastanesi"));
        QVERIFY(page->cxDate->date() == QDate(2026, 12, 23));

        // "YAZDIR" prints what the page holds.
        const QString pdf = f->dir.filePath(QStringLiteral("rapor.pdf"));
        f->savePreviewAs(pdf);
        QTest::mouseClick(page->cxButton21, Qt::LeftButton);
        QVERIFY(f->dialogs.allAnswersUsed());
        const QString printed = squeezed(pdfPages(pdf).value(0));
        QVERIFY2(printed.contains(QString::fromUtf8("PAKLİTAKSEL 80 mg/m² 1.gün 8.gün")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("SGK")), qPrintable(printed));
        QVERIFY2(printed.contains(QString::fromUtf8("Ayşe O'Brien")), qPrintable(printed));

        // Entering again after a course of the other patient refills every automatic field.
        f->showPage(f->w->pgList);
        QVERIFY(f->select(101));
        f->showPage(f->w->pgIlacRaporu);
        QCOMPARE(page->cxAd->text(), QString::fromUtf8("İsmail Işık"));
        QVERIFY(page->cxIlacBilgileri->toPlainText().startsWith(QString::fromUtf8("DOKSORUBİSİN      62,5      mg/m²      1.gün\n")
                                                                + QString::fromUtf8("SİKLOFOSFAMİD      600      mg/m²      1.gün\n")));
    }

    // "Excel'e Kaydet" by page and "İlaç Listesini Excel'e Gönder": the suggested name in
    // "Raporlar", a spreadsheet that reads back with the captions and rows shown.
    void exportsWriteTheListShown_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("cell");
        QTest::newRow("course list") << "pgList" << "actkurexcel" << QString::fromUtf8("Kür Listesi") << "Hasta Ad-Soyad"
                                     << QString::fromUtf8("Ayşe O'Brien");
        QTest::newRow("leaflets") << "pgIlac" << "actkurexcel" << QString::fromUtf8("İlaç Listesi") << "ILAC_ADI"
                                  << QString::fromUtf8("SİKLOFOSFAMİD");
        QTest::newRow("sources") << "pgResources" << "actkurexcel"
                                 // the protocol's "/" cannot stand in a file name
                                 << QString::fromUtf8("AC (Doksorubisin 60 + Siklofosfamid 600 mg-m²) q21 Kaynak Bilgisi")
                                 << "KAYNAK" << "";
        QTest::newRow("drug table") << "edit" << "actilac_kaydet"
                                    << QString::fromUtf8("İsmail Işık - 30.11.2026 Tedavi Listesi") << "Hesaplanan"
                                    << QString::fromUtf8("DOKSORUBİSİN");
    }
    void exportsWriteTheListShown()
    {
        QFETCH(QString, where);
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, cell);
        QTreeWidget* sources = f->w->findChild<QTreeWidget*>(QStringLiteral("Tree_Kaynak"));
        QVERIFY(sources);
        if (where == "edit") {
            QVERIFY(f->startEdit(101));
        } else {
            QVERIFY(f->showCourse(101));
            f->showPage(f->w->findChild<QWidget*>(where));
        }
        const int picture = 8;  // "Grafik Önizleme"
        if (where == "pgResources") {
            QVERIFY(sources->topLevelItemCount() > 0);
            QCOMPARE(sources->headerItem()->text(picture), QString::fromUtf8("Grafik Önizleme"));
            QVERIFY(!sources->isColumnHidden(picture));
        }
        const QString path = f->dir.filePath(QStringLiteral("liste.xlsx"));
        f->dialogs.answerSaveFile(path);
        f->dialogs.answerAsk(false);  // not opened
        QVERIFY(f->trigger(action));
        QVERIFY(f->dialogs.allAnswersUsed());
        const ScriptedDialogs::Entry* save = f->dialogs.last(ScriptedDialogs::Kind::SaveFile);
        QVERIFY(save);
        QCOMPARE(save->text, QDir(f->context->reportsDir()).filePath(name + ".xlsx"));
        QVERIFY(save->detail.contains("*.xlsx"));
        QVERIFY(QFile::exists(path));
        const SheetText sheet = readSheet(path);
        QVERIFY2(sheet.captions.contains(caption), qPrintable(sheet.captions.join('|')));
        if (!cell.isEmpty())
            QVERIFY2(sheet.cells.contains(cell), qPrintable(sheet.cells.join('|')));
        if (where == "pgResources") {
            // The picture column is left out of the file and shown again afterwards.
            QVERIFY(!sheet.captions.contains(QString::fromUtf8("Grafik Önizleme")));
            QVERIFY(!sheet.cells.contains(QString::fromUtf8("Göster")));
            QVERIFY(!sources->isColumnHidden(picture));
        }
        if (where == "edit") {
            // The computed doses as the table shows them, the hidden columns left out.
            QCOMPARE(sheet.captions.size(), f->w->Tree_Ilac->header()->count() - f->w->Tree_Ilac->header()->hiddenSectionCount());
        }
        QCOMPARE(f->errors, QStringList());
    }

    // A cancelled save dialog writes nothing and asks nothing more.
    void cancelledExportWritesNothing()
    {
        QVERIFY(f->showCourse(101));
        f->showPage(f->w->pgList);
        f->dialogs.answerSaveFile(QString());
        QVERIFY(f->trigger(QStringLiteral("actkurexcel")));
        QCOMPARE(f->dialogs.count(ScriptedDialogs::Kind::Ask), 0);
        QVERIFY(QDir(f->context->reportsDir()).entryList(QDir::Files).isEmpty());
    }

    // "Yazdır" with a course on the list and the detail page, browsing; "Excel'e Kaydet" where the
    // page has a list and the course is not being edited; the drug table's export while editing.
    void enablingByPageAndState_data()
    {
        QTest::addColumn<bool>("courses");
        QTest::addColumn<QString>("state");  // browse, edit, insert
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("excel");
        QTest::addColumn<bool>("drugExport");
        QTest::newRow("list") << true << "browse" << "pgList" << true << true << false;
        QTest::newRow("detail") << true << "browse" << "pgDetail" << true << false << false;
        QTest::newRow("leaflets") << true << "browse" << "pgIlac" << false << true << false;
        QTest::newRow("sources") << true << "browse" << "pgResources" << false << true << false;
        QTest::newRow("regulation") << true << "browse" << "pgSUT" << false << false << false;
        QTest::newRow("drug usage") << true << "browse" << "pgIlacRaporu" << false << false << false;
        QTest::newRow("editing") << true << "edit" << "pgDetail" << false << false << true;
        QTest::newRow("new course") << true << "insert" << "pgDetail" << false << false << true;
        QTest::newRow("no course, list") << false << "browse" << "pgList" << false << true << false;
        QTest::newRow("no course, detail") << false << "browse" << "pgDetail" << false << false << false;
    }
    void enablingByPageAndState()
    {
        QFETCH(bool, courses);
        QFETCH(QString, state);
        QFETCH(QString, page);
        QFETCH(bool, print);
        QFETCH(bool, excel);
        QFETCH(bool, drugExport);
        if (!courses) {
            f = std::make_unique<PrintingFixture>();
            QVERIFY(f->prepareAndOpen(false));
        }
        if (state == "edit") {
            QVERIFY(f->startEdit(101));
        } else if (state == "insert") {
            QVERIFY(f->trigger(QStringLiteral("actInsert")));
            QVERIFY(f->w->isInsertingCourse());
        } else {
            if (courses)
                QVERIFY(f->select(101));
            f->showPage(f->w->findChild<QWidget*>(page));
        }
        QCOMPARE(f->w->PageControl1->currentWidget()->objectName(), page);
        QCOMPARE(f->action(QStringLiteral("actrapor_yazdir"))->isEnabled(), print);
        QCOMPARE(f->action(QStringLiteral("actkurexcel"))->isEnabled(), excel);
        QCOMPARE(f->action(QStringLiteral("actilac_kaydet"))->isEnabled(), drugExport);
    }

    // The drug table's export stands in the row of the table's other commands, after them.
    void drugTableExportStandsWithItsCommands()
    {
        QVERIFY(f->showCourse(101));
        QToolButton* exportButton = f->w->grpilaclar->findChild<QToolButton*>(QStringLiteral("btnilac_kaydet"));
        QToolButton* down = nullptr;
        for (QToolButton* b : f->w->grpilaclar->findChildren<QToolButton*>())
            if (b->defaultAction() && b->defaultAction()->objectName() == QLatin1String("actilac_asagi"))
                down = b;
        QVERIFY(exportButton && down);
        QVERIFY(exportButton->isVisible());
        QCOMPARE(exportButton->defaultAction(), f->action(QStringLiteral("actilac_kaydet")));
        QCOMPARE(exportButton->geometry().center().y(), down->geometry().center().y());
        QVERIFY(exportButton->x() > down->x());
    }
};

QTEST_MAIN(TestCoursePrinting)
#include "tst_course_printing.moc"
