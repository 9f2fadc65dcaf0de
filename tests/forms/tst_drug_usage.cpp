// The drug usage report and its input page "İlaç Kullanım Raporu": the drug text, the fields the
// page fills on entry, the report read back from the PDF, and "YAZDIR".

#include "date_edit.h"
#include "drug_usage_page.h"
#include "form_texts.h"
#include "forms_fixture.h"
#include "report_preview.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace zev;
using namespace zev::test;
using forms::DrugUsageLine;

namespace {

const QString kGap(6, u' ');

forms::DrugUsagePage::Course sampleCourse()
{
    return {"Ayşe O'Brien Çelik", "12345678901", "C50 - Meme kanseri",
            {{"Doksorubisin Test", "60", "mg/m²", {"1.gün", "", "8.gün"}}, {"Siklofosfamid Test", "600", "mg/m²", {}}},
            "Bu Kür 21 Günde Bir Uygulanacaktır"};
}

}  // namespace

Q_DECLARE_METATYPE(QList<DrugUsageLine>)

class TestDrugUsage : public QObject {
    Q_OBJECT

    std::unique_ptr<FormsFixture> f;

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }
    void init()
    {
        f = std::make_unique<FormsFixture>();
        QVERIFY(f->prepare());
    }
    void cleanup() { f.reset(); }

    void drugText_data()
    {
        QTest::addColumn<QList<DrugUsageLine>>("drugs");
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<QString>("lines");
        QTest::newRow("no drugs") << QList<DrugUsageLine>{} << "Bu Kür 21 Günde Bir Uygulanacaktır" << "";
        QTest::newRow("one drug without times") << QList<DrugUsageLine>{{"Sisplatin", "75", "mg/m²", {}}} << "S"
                                                << "Sisplatin" + kGap + "75" + kGap + "mg/m²\r\n";
        QTest::newRow("only the times that are given")
            << QList<DrugUsageLine>{{"Gemsitabin", "1000", "mg/m²", {"1.gün", "", "8.gün", "", "", "", "", "15.gün"}}} << ""
            << "Gemsitabin" + kGap + "1000" + kGap + "mg/m²" + kGap + "1.gün" + kGap + "8.gün" + kGap + "15.gün\r\n";
        QTest::newRow("in list order")
            << QList<DrugUsageLine>{{"B ilacı", "2", "mg", {}}, {"A ilacı", "1", "mg", {"1.gün"}}} << "x"
            << "B ilacı" + kGap + "2" + kGap + "mg\r\nA ilacı" + kGap + "1" + kGap + "mg" + kGap + "1.gün\r\n";
    }
    void drugText()
    {
        QFETCH(QList<DrugUsageLine>, drugs);
        QFETCH(QString, schedule);
        QFETCH(QString, lines);
        const QString text = forms::drugUsageDrugText({drugs.begin(), drugs.end()}, schedule);
        QCOMPARE(text, lines + "\r\n" + schedule + "\r\n\r\n" + forms::kStandardSupportiveDrugs);
        QCOMPARE(forms::kStandardSupportiveDrugs.split("\r\n").size(), 9);
    }

    // Entering the page fills the automatic fields, overwriting what was typed into them; the
    // typed-only fields keep what was typed.
    void entryFillsTheAutomaticFields()
    {
        forms::DrugUsagePage page(*f->context);
        page.cxAd->setText("elle yazılan");
        page.cxSure->setPlainText("elle yazılan süre");
        page.cxSosyalGuvence->setText("SGK");
        page.fill(sampleCourse());
        QCOMPARE(page.cxAd->text(), QStringLiteral("Ayşe O'Brien Çelik"));
        QCOMPARE(page.cxDosyaNo->text(), QStringLiteral("12345678901"));
        QCOMPARE(page.cxTani->text(), QStringLiteral("C50 - Meme kanseri"));
        QCOMPARE(page.cxDate->date(), QDate(2026, 12, 23));
        QCOMPARE(page.cxDate->text(), QStringLiteral("23.12.2026"));
        QCOMPARE(page.cxSure->toPlainText(), QString(forms::kExemptionText).replace("\r\n", "\n"));
        QCOMPARE(page.cxDoktor->toPlainText(), QStringLiteral("Uzm. Dr. Ayşe Yılmaz"));
        QCOMPARE(page.lblKurum->text(), QStringLiteral("Ankara Şehir Hastanesi Tıbbi Onkoloji"));
        QVERIFY(page.cxIlacBilgileri->toPlainText().startsWith("Doksorubisin Test" + kGap + "60" + kGap + "mg/m²" + kGap + "1.gün" + kGap + "8.gün\n"));
        QVERIFY(page.cxIlacBilgileri->toPlainText().endsWith("FİLGRASTİM 1X48 MÜ (GÜN)"));
        QCOMPARE(page.cxSosyalGuvence->text(), QStringLiteral("SGK"));
        QCOMPARE(page.cxButton21->text(), QStringLiteral("YAZDIR"));
    }

    // Enter in a single-line field moves on; in a several-line field it makes a new line.
    void enterMovesOnInSingleLineFields()
    {
        forms::DrugUsagePage page(*f->context);
        page.show();
        QApplication::setActiveWindow(&page);
        QVERIFY(QTest::qWaitForWindowActive(&page));
        page.cxAd->setFocus();
        QTest::keyClick(page.cxAd, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), page.cxTcno);
        page.cxKlinikBilgi->setFocus();
        QTest::keyClicks(page.cxKlinikBilgi, "a");
        QTest::keyClick(page.cxKlinikBilgi, Qt::Key_Return);
        QTest::keyClicks(page.cxKlinikBilgi, "b");
        QCOMPARE(page.cxKlinikBilgi->toPlainText(), QStringLiteral("a\nb"));
    }

    void reportReadsBack()
    {
        forms::DrugUsagePage page(*f->context);
        page.fill(sampleCourse());
        page.cxTcno->setText("12345678901");
        page.cxSosyalGuvence->setText("SGK Emekli");
        page.cxKurumSicil->setText("SCL-77");
        page.cxBasvuruNo->setText("B-2026/14");
        page.cxIlacMuafiyet->setText("M-55");
        page.cxKlinikBilgi->setPlainText("Sol meme, [T2N1M0] evre II");
        forms::Report report = forms::buildDrugUsageReport(*f->context, page.fields());
        const QStringList pages = f->pages(report, "usage");
        QCOMPARE(pages.size(), 1);
        const QStringList expected{
            "Ankara Şehir Hastanesi Tıbbi Onkoloji",
            "AD SOYAD Ayşe O'Brien Çelik MUAYENE TARİHİ 23.12.2026", "TC NO 12345678901 BAŞVURU NO B-2026/14",
            "SOSYAL GÜVENCE SGK Emekli İLAÇ MUAFİYET PROT NO M-55", "KURUM SİCİL NO SCL-77 DOSYA NO 12345678901",
            "TANI C50 - Meme kanseri", "KLİNİK BİLGİ Sol meme, [T2N1M0] evre II", "İLAÇLAR",
            "Doksorubisin Test 60 mg/m² 1.gün 8.gün", "Siklofosfamid Test 600 mg/m²", "Bu Kür 21 Günde Bir Uygulanacaktır",
            "GRANİSETRON HCL-Ağızdan katı 3x1 adet (gün)", "PALONOSETRON-Parenteral 1x1 adet (hafta)",
            "FİLGRASTİM 1X48 MÜ (GÜN)", "Hastanın yukarıda madde ismi,kullanım dozu",
            "*İlaç Muafiyeti Protokol No:İlaç Muafiyet Raporlarının", "Uzm. Dr. Ayşe Yılmaz", "1"};
        const int missing = missingInOrder(pages[0], expected);
        QVERIFY2(missing < 0, qPrintable(expected.value(missing) + "\n---\n" + pages[0].right(700)));
    }

    // A long clinical text grows its cell and pushes the rest down, nothing cut, onto a second page.
    void longTextsGrow()
    {
        forms::DrugUsageReportFields fields;
        QStringList lines;
        for (int i = 1; i <= 70; ++i)
            lines << QStringLiteral("İlaç satırı %1").arg(i, 2, 10, QLatin1Char('0'));
        fields.drugs = lines.join("\r\n");
        fields.doctor = "Uzm. Dr. Son Satır";
        forms::Report report = forms::buildDrugUsageReport(*f->context, fields);
        const QStringList pages = f->pages(report, "usage-long");
        QCOMPARE(pages.size(), 2);
        const QString all = pages.join("\n");
        QCOMPARE(missingInOrder(all, lines + QStringList{"Uzm. Dr. Son Satır"}), -1);
        QVERIFY(pages[1].contains("AD SOYAD"));  // the page header on every page
    }

    // "YAZDIR": the warning without a logo, then the preview.
    void printButton_data()
    {
        QTest::addColumn<bool>("logo");
        QTest::newRow("with logo") << true;
        QTest::newRow("without logo") << false;
    }
    void printButton()
    {
        QFETCH(bool, logo);
        f->setLogo(logo);
        forms::DrugUsagePage page(*f->context);
        page.fill(sampleCourse());
        f->dialogs.answerModal([](QDialog&) { return int(QDialog::Rejected); });
        QTest::mouseClick(page.cxButton21, Qt::LeftButton);
        QCOMPARE(f->dialogs.texts(ScriptedDialogs::Kind::Inform), logo ? QStringList() : QStringList{forms::kNoLogo});
        QCOMPARE(f->dialogs.count(ScriptedDialogs::Kind::Modal), 1);
    }

    // A PDF that cannot be written is said so, not passed over.
    void pdfThatCannotBeWritten()
    {
        forms::DrugUsagePage page(*f->context);
        page.fill(sampleCourse());
        const QString path = f->dir.filePath("yok/klasor/rapor.pdf");
        f->dialogs.answerSaveFile(path);
        f->dialogs.answerModal([](QDialog& d) {
            if (auto* save = d.findChild<QAction*>(QLatin1String(forms::kPdfActionName)))
                save->trigger();
            return int(QDialog::Rejected);
        });
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        page.print();
        QCOMPARE(f->dialogs.texts(ScriptedDialogs::Kind::Inform),
                 QStringList{forms::kPdfNotSaved + QDir::toNativeSeparators(path)});
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestDrugUsage)
#include "tst_drug_usage.moc"
