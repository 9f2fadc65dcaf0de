// The course order: both pages read back from the PDF, its conditional lines, the print captions
// and the doses in the pictures of the drug table; the missing-logo warning and the preview.

#include "course_order.h"
#include "form_texts.h"
#include "forms_fixture.h"
#include "report_preview.h"

#include <QAction>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QTest>

using namespace zev;
using namespace zev::test;


class TestCourseOrder : public QObject {
    Q_OBJECT

    std::unique_ptr<FormsFixture> f;

    QStringList print(qint64 id, const QString& name, forms::CourseOrderOptions options = {})
    {
        forms::CourseOrder order = forms::buildCourseOrder(*f->context, id, options);
        if (!order.report)
            return {};
        return f->pages(*order.report, name);
    }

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
        QCOMPARE(seedCourses(f->db()), QString());
    }
    void cleanup() { f.reset(); }

    void firstPageInOrder()
    {
        const QStringList pages = print(801, "order-801");
        QCOMPARE(pages.size(), 2);
        const QStringList expected{
            "Ankara Şehir Hastanesi Tıbbi Onkoloji", "Uzm. Dr. Ayşe Yılmaz",
            "Dosya No : 12345678901 Cinsiyet : BAYAN Kan Grubu : A Rh+ Yaş : 54",
            "Ad Soyad : Ayşe O'Brien Çelik Port : VAR Boy : 165 cm",
            "Plan : Adjuvan Yasaklı Kol : SAĞ KOL Kilo : 62 kg",
            "Tanı : Meme kanseri / İnvaziv duktal karsinom Vya: 1,68 m²",
            "Premedikasyon", "Deksametazon 8 mg IV",
            "AC-T Deneme", "İlaç-doz Hesaplanan Doz Veriliş Şekli Veriliş Zamanı",
            "Doksorubisin Test (60 mg/m²) 100,500 mg IV puşe 1.gün 8.gün 15.gün",
            "Siklofosfamid Test (600 mg/m²) 1006,800 mg IV infüzyon 1.gün",
            "Bu protokolde % 20 doz redüksiyonu uygulanmıştır.",
            "Bu Kür 21 Günde Bir Uygulanacaktır",
            "UYGULAMA ŞEMASI", "TARİH / ONAY TARİH / ONAY TARİH / ONAY",
            "1. Uygulama 01.12.2026 / Onaylandı 2. Uygulama 22.12.2026 / Hazırlandı 3. Uygulama 12.01.2027 / Planlandı",
            "4. Uygulama 02.02.2027 / İptal Edildi",
            "UYGULAMADA DİKKAT EDİLECEK HUSUSLAR", "Ekstravazasyona dikkat", "1"};
        const int missing = missingInOrder(pages[0], expected);
        QVERIFY2(missing < 0, qPrintable(expected.value(missing) + "\n---\n" + pages[0]));
        QVERIFY(!pages[0].contains("Hafta "));
        QVERIFY(!pages[0].contains("Paklitaksel"));
    }

    // Page two: each drug of the course with its side effects, then the consent line.
    void secondPageSideEffectsAndConsent()
    {
        const QStringList pages = print(801, "order-801-p2");
        QCOMPARE(pages.size(), 2);
        const QStringList expected{
            "Ankara Şehir Hastanesi Tıbbi Onkoloji", "Uzm. Dr. Ayşe Yılmaz", "AC-T Deneme",
            "{ Doksorubisin Test } ADLI İLACIN YAN ETKİLERİ", "Kalp yetmezliği, saç dökülmesi",
            "{ Siklofosfamid Test } ADLI İLACIN YAN ETKİLERİ", "Hemorajik sistit",
            "Ölüm dahil tüm riskleri kabul ederek bu tedaviyi almak istiyorum",
            "Hasta Yakını Hastanın Adı Soyadı", "Ayşe O'Brien Çelik", "İmza İmza", "2"};
        const int missing = missingInOrder(pages[1], expected);
        QVERIFY2(missing < 0, qPrintable(expected.value(missing) + "\n---\n" + pages[1]));
        QVERIFY(!pages[1].contains("Bu kürde yok"));
        QVERIFY(!pages[1].contains("Nöropati"));
    }

    // Long side effects run on to further pages, every line printed, the consent after the last.
    void longSideEffectsContinueOnTheNextPage()
    {
        QStringList lines;
        for (int i = 1; i <= 90; ++i)
            lines << QStringLiteral("Yan etki satırı %1").arg(i, 2, 10, QLatin1Char('0'));
        QCOMPARE(f->sql("UPDATE t_ilac SET YAN_ETKI='" + lines.join("\n") + "' WHERE ILAC_ID=9001"), QString());
        const QStringList pages = print(801, "order-long");
        QVERIFY(pages.size() >= 3);
        const QString rest = pages.mid(1).join("\n");
        QCOMPARE(missingInOrder(rest, lines + QStringList{"Hemorajik sistit", "Ölüm dahil tüm riskleri"}), -1);
        for (const QString& l : lines)
            QCOMPARE(rest.count(l), 1);
    }

    void reductionLine_data()
    {
        QTest::addColumn<QString>("reduction");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << "NULL" << "";
        QTest::newRow("zero") << "0" << "";
        QTest::newRow("twenty") << "20" << "Bu protokolde % 20 doz redüksiyonu uygulanmıştır.";
        QTest::newRow("thirty-five") << "35" << "Bu protokolde % 35 doz redüksiyonu uygulanmıştır.";
    }
    void reductionLine()
    {
        QFETCH(QString, reduction);
        QFETCH(QString, line);
        QCOMPARE(f->sql("UPDATE t_hasta_kur SET DOZ_REDUKSIYON=" + reduction + " WHERE Id=801"), QString());
        const QString page = print(801, "reduction").value(0);
        QVERIFY(!page.isEmpty());
        QCOMPARE(page.contains("doz redüksiyonu"), !line.isEmpty());
        if (!line.isEmpty())
            QVERIFY2(page.contains(line), qPrintable(page));
    }

    // The second doctor's verification in force, or the plain statement that there is none.
    void verificationLine_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("line");
        const QString none = QStringLiteral("Bu kür ikinci bir hekim tarafından doğrulanmamıştır.");
        QTest::newRow("never verified") << "" << none;
        QTest::newRow("verified")
            << "(801,8,'Can Demir','2026-12-24 14:05:00','x',1)"
            << "ikinci hekim tarafından doğrulanmıştır: Can Demir (24.12.2026 14:05)";
        QTest::newRow("voided by a later change") << "(801,8,'Can Demir','2026-12-24 14:05:00','x',0)" << none;
        QTest::newRow("another course's") << "(802,8,'Can Demir','2026-12-24 14:05:00','x',1)" << none;
    }
    void verificationLine()
    {
        QFETCH(QString, rows);
        QFETCH(QString, line);
        if (!rows.isEmpty())
            QCOMPARE(f->sql("INSERT INTO t_kur_dogrulama (HASTA_KUR_ID,DOKTOR_ID,DOKTOR_ADI,TARIH,PARMAK_IZI,GECERLI) VALUES "
                            + rows),
                     QString());
        const QString page = print(801, "verification").value(0);
        QVERIFY2(page.simplified().contains(line), qPrintable(page));
    }

    // A course printed after one with a reduction, in the same program, has no reduction line.
    void nothingCarriesOverToTheNextCourse()
    {
        QVERIFY(print(801, "first").value(0).contains("doz redüksiyonu"));
        const QString second = print(802, "second").value(0);
        QVERIFY(!second.contains("doz redüksiyonu"));
        QVERIFY(!second.contains("Premedikasyon"));
        QVERIFY(!second.contains("Ekstravazasyona"));
        QVERIFY(second.contains("Bu Kür Yedi Günde Bir Uygulanacaktır"));
    }

    void premedication_data()
    {
        QTest::addColumn<QString>("premedication");
        QTest::addColumn<bool>("printed");
        QTest::newRow("text") << "'Ranitidin 50 mg IV'" << true;
        QTest::newRow("empty") << "''" << false;
        QTest::newRow("blanks") << "'   '" << false;
        QTest::newRow("null") << "NULL" << false;
    }
    void premedication()
    {
        QFETCH(QString, premedication);
        QFETCH(bool, printed);
        QCOMPARE(f->sql("UPDATE t_hasta_kur SET PREMEDIKASYON=" + premedication + " WHERE Id=801"), QString());
        const QString page = print(801, "premedication").value(0);
        QVERIFY(page.contains("AC-T Deneme"));
        QCOMPARE(page.contains("Premedikasyon"), printed);
        QCOMPARE(page.contains("Ranitidin 50 mg IV"), printed);
    }

    void scheduleSentence_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("number of days") << "21" << "NULL" << "Bu Kür 21 Günde Bir Uygulanacaktır";
        QTest::newRow("own wording") << "NULL" << "'Yedi'" << "Bu Kür Yedi Günde Bir Uygulanacaktır";
        QTest::newRow("number wins") << "14" << "'Yedi'" << "Bu Kür 14 Günde Bir Uygulanacaktır";
        QTest::newRow("zero days, own wording") << "0" << "'Yedi'" << "Bu Kür Yedi Günde Bir Uygulanacaktır";
        QTest::newRow("neither") << "NULL" << "NULL" << "";
    }
    void scheduleSentence()
    {
        QFETCH(QString, days);
        QFETCH(QString, other);
        QFETCH(QString, sentence);
        QCOMPARE(f->sql("UPDATE t_kur SET GUN_SAYI=" + days + ", GUNDIGER=" + other + " WHERE ID=9501"), QString());
        const QString page = print(801, "schedule").value(0);
        QCOMPARE(page.contains("Bu Kür"), !sentence.isEmpty());
        if (!sentence.isEmpty())
            QVERIFY2(page.contains(sentence), qPrintable(page));
    }

    // When the first application has no date, no application shows a date or a status.
    void scheduleWithoutDates()
    {
        const QString page = print(802, "undated").value(0);
        QVERIFY2(page.contains("Hafta 1 Hafta 2"), qPrintable(page));
        for (const char* absent : {"01.03.2027", "30.01.1899", "Planlandı", "Hazırlandı"})
            QVERIFY2(!page.contains(QString::fromUtf8(absent)), absent);
    }

    void captions_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("expected");
        QTest::newRow("K is BAYAN") << "Cinsiyet='K'" << "Cinsiyet : BAYAN";
        QTest::newRow("E is ERKEK") << "Cinsiyet='E'" << "Cinsiyet : ERKEK";
        QTest::newRow("empty is ERKEK") << "Cinsiyet=NULL" << "Cinsiyet : ERKEK";
        QTest::newRow("port") << "PORT=1" << "Port : VAR";
        QTest::newRow("no port") << "PORT=0" << "Port : YOK";
        QTest::newRow("no barred arm") << "YASAKLI_KOL=0" << "Yasaklı Kol : YOK Kilo";
        QTest::newRow("right arm") << "YASAKLI_KOL=1" << "Yasaklı Kol : SAĞ KOL Kilo";
        QTest::newRow("left arm") << "YASAKLI_KOL=2" << "Yasaklı Kol : SOL KOL Kilo";
        QTest::newRow("other code") << "YASAKLI_KOL=5" << "Yasaklı Kol : Kilo";
        QTest::newRow("no histopathology") << "HISTOPATOLOJI_ID=NULL" << "Tanı : Meme kanseri Vya:";
    }
    void captions()
    {
        QFETCH(QString, set);
        QFETCH(QString, expected);
        QCOMPARE(f->sql("UPDATE t_hasta_kur SET " + set + " WHERE Id=801"), QString());
        const QString page = print(801, "captions").value(0);
        QVERIFY2(page.contains(expected), qPrintable(page));
    }

    // The computed doses as the drug table shows them, with and without "Ondalık Yok".
    void dosePictures_data()
    {
        QTest::addColumn<bool>("noDecimals");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("decimals") << false << "100,500 mg" << "1006,800 mg";
        QTest::newRow("whole numbers") << true << "100 mg" << "1.007 mg";
    }
    void dosePictures()
    {
        QFETCH(bool, noDecimals);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const QString page = print(801, "doses", {noDecimals}).value(0);
        QCOMPARE(missingInOrder(page, {"Doksorubisin Test (60 mg/m²) " + first, "Siklofosfamid Test (600 mg/m²) " + second}), -1);
    }

    // A course whose doctor row is gone prints the fixed texts with empty values and no drugs.
    void courseWithMissingRows()
    {
        QCOMPARE(f->sql("UPDATE t_hasta_kur SET Doktor_Id=99 WHERE Id=801"), QString());
        const QStringList pages = print(801, "missing");
        QCOMPARE(pages.size(), 2);
        QCOMPARE(missingInOrder(pages[0], {"Dosya No :", "Ad Soyad :", "İlaç-doz", "UYGULAMA ŞEMASI", "1. Uygulama",
                                           "UYGULAMADA DİKKAT EDİLECEK HUSUSLAR"}), -1);
        QVERIFY(!pages[0].contains("Siklofosfamid Test (600"));
        QVERIFY(pages[1].contains("Ölüm dahil tüm riskleri kabul ederek bu tedaviyi almak istiyorum"));
        QVERIFY(f->errors.isEmpty());
    }

    // A query that fails shows its "Hata" box and no preview.
    void failedQueryShowsNoPreview()
    {
        QCOMPARE(f->sql("DROP TABLE t_ilac"), QString());
        forms::printCourseOrder(*f->context, 801);
        QCOMPARE(f->errors.size(), 1);
        QVERIFY(f->errors[0].startsWith("Hata|"));
        QCOMPARE(f->dialogs.count(ScriptedDialogs::Kind::Modal), 0);
    }

    // "Seçili Kürü Yazdır": the warning only without a logo, the logo printed on both pages
    // otherwise, then the preview, whose PDF command saves the document.
    void printWarnsWithoutLogoAndShowsThePreview_data()
    {
        QTest::addColumn<bool>("logo");
        QTest::newRow("with logo") << true;
        QTest::newRow("without logo") << false;
    }
    void printWarnsWithoutLogoAndShowsThePreview()
    {
        QFETCH(bool, logo);
        f->setLogo(logo);
        const QString pdf = f->dir.filePath("saved.pdf");
        f->dialogs.answerSaveFile(pdf);
        QString previewClass;
        f->dialogs.answerModal([&](QDialog& d) {
            previewClass = QString::fromLatin1(d.metaObject()->className());
            if (auto* save = d.findChild<QAction*>(QLatin1String(forms::kPdfActionName)))
                save->trigger();
            return int(QDialog::Rejected);
        });
        forms::printCourseOrder(*f->context, 801);
        QCOMPARE(f->dialogs.texts(ScriptedDialogs::Kind::Inform), logo ? QStringList() : QStringList{forms::kNoLogo});
        if (!logo)
            QCOMPARE(f->dialogs.titles(ScriptedDialogs::Kind::Inform), QStringList{"Uyarı"});
        QCOMPARE(previewClass, QStringLiteral("QPrintPreviewDialog"));
        QCOMPARE(f->dialogs.titles(ScriptedDialogs::Kind::Modal), QStringList{"Kür Raporu"});
        // The PDF is suggested in "Raporlar".
        const ScriptedDialogs::Entry* save = f->dialogs.last(ScriptedDialogs::Kind::SaveFile);
        QVERIFY(save);
        QCOMPARE(save->title, forms::kSavePdf);
        QCOMPARE(save->text, QDir(f->context->reportsDir()).filePath("Kür Raporu.pdf"));
        QCOMPARE(save->detail, forms::kPdfFilter);
        QVERIFY(f->dialogs.allAnswersUsed());
        QVERIFY(QFile::exists(pdf));
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        QVERIFY(squeezed(pages[0]).contains("Ayşe O'Brien Çelik"));
        QCOMPARE(pdfImageCount(pdf), logo ? 2 : 0);
    }
};

QTEST_MAIN(TestCourseOrder)
#include "tst_course_order.moc"
