// The patient summary: its sections and their print conditions read back from the PDF, the
// question and the notice, the test lists it leaves behind, and its command in the patient window.

#include "form_texts.h"
#include "forms_fixture.h"
#include "patient_registration.h"
#include "patient_summary.h"
#include "patient_window.h"
#include "window_registry.h"

#include <QAction>
#include <QTest>

using namespace zev;
using namespace zev::test;

namespace {

// Patient 55555555555: two follow-ups, two courses with approved, prepared, planned and cancelled
// applications, one laboratory record, two nuclear records (PET only in the first, bone scan only
// in the second) and one radiology record. Patient 66666666666: an approved application only.
const char* const kPatients =
    "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet,Kan_Grup,Tani_Id,Tani_Tarihi,HISTOPATOLOJI_ID) VALUES"
    " ('55555555555','Şule','Ağaoğlu','K','B Rh-',9001,'2026-03-15',9101),"
    " ('66666666666','İbrahim','Işık','E','0 Rh+',9001,'2026-02-01',NULL),"
    " ('77777777777','Boş','Hasta','E','',9001,NULL,NULL);"
    "INSERT INTO t_hasta_takip (TC_NO,TARIH,EK_BILGI,DOKTOR_ID) VALUES"
    " ('55555555555','2026-04-01 10:30:00','İlk kontrol, şikayet yok',7),"
    " ('55555555555','2026-06-01','Nötropeni gelişti',7);"
    "INSERT INTO t_hasta_kur (Id,TC_No,Isim,Kur_Id,Seri_No,KT_DEGISIM_SEBEBI) VALUES"
    " (811,'55555555555','Şule Ağaoğlu',9501,1,NULL),(812,'55555555555','Şule Ağaoğlu',9502,2,'Progresyon'),"
    " (813,'66666666666','İbrahim Işık',9501,1,NULL);"
    "INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM) VALUES"
    " (6001,811,9501,'1','2026-04-10','55555555555',2),(6002,811,9501,'2','2026-05-01','55555555555',1),"
    " (6003,811,9501,'3','2026-05-22','55555555555',0),(6004,811,9501,'4','2026-06-12','55555555555',3),"
    " (6005,812,9502,'1','2026-06-10','55555555555',2),(6006,813,9501,'1','2026-09-09','66666666666',2);"
    "INSERT INTO t_hasta_lab (TC_NO,TARIH,BUN,KREATININ,KALSIYUM,CA15_3,DIREKTBILIRUBIN,CRP,PLT,HBV) VALUES"
    " ('55555555555','2026-04-01',14,0.8,9.4,31.5,0.2,5,250,0);"
    "INSERT INTO t_hasta_nukleer (TC_NO,TARIH,PET_CT,PET_CT_TARIH,KM_SINTI,KM_SINTI_TARIH) VALUES"
    " ('55555555555','2026-05-05','Metabolik yanıt','2026-05-05',NULL,NULL),"
    " ('55555555555','2026-07-07',NULL,NULL,'Kemik tutulumu yok','2026-07-07');"
    "INSERT INTO t_hasta_radyoloji (TC_NO,TARIH,BT,BT_TARIH) VALUES ('55555555555','2026-05-20','Akciğerde nodül yok','2026-05-20');";

// Keeps what the program registers for its patient window.
class Registry final : public WindowRegistry {
public:
    WindowFactory patientFactory;
    void registerWindow(ChildWindow kind, WindowFactory factory) override
    {
        if (kind == ChildWindow::Patient)
            patientFactory = std::move(factory);
    }
    void setFollowUpHandler(FollowUpHandler) override {}
    void setLinkPanel(QWidget* panel) override { delete panel; }
    void setPatientPageHandler(PatientPageHandler) override {}
    void setCourseStartHandler(CourseStartHandler) override {}
    bool canOpenPatientPage() const override { return false; }
    bool openPatientPage(PatientPage, const QString&) override { return false; }
    bool canStartCourse() const override { return false; }
    bool startCourseFor(const QString&) override { return false; }
};

}  // namespace

class TestPatientSummary : public QObject {
    Q_OBJECT

    std::unique_ptr<FormsFixture> f;

    QStringList summary(const QString& tc, const QString& name, forms::PatientTestQueries tests = {})
    {
        forms::PatientSummary s = forms::buildPatientSummary(*f->context, tc, tests);
        if (!s.report)
            return {};
        return f->pages(*s.report, name);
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
        QCOMPARE(f->sql(QString::fromUtf8(kPatients)), QString());
    }
    void cleanup() { f.reset(); }

    void sectionsInOrder()
    {
        const QStringList pages = summary("55555555555", "summary");
        QCOMPARE(pages.size(), 1);
        const QStringList expected{
            "Ankara Şehir Hastanesi Tıbbi Onkoloji", "Uzm. Dr. Ayşe Yılmaz", "23.12.2026",
            "Dosya/T.C No : 55555555555 Cinsiyet", "K Kan Grubu : B Rh-", "Ad Soyad : Şule Ağaoğlu",
            "Tanı : C50Meme kanseri", "Tanı Tarihi : 15.03.2026 HistoPatoloji : İnvaziv duktal karsinom",
            "ALINAN KÜR LİSTESİ",
            "10.04.2026 Tarihinde 1 . Seri AC-T Deneme Kürünü Aldı.",
            "10.06.2026 Tarihinde Progresyon Nedeni İle 2 . Seri ye Geçildi 2 . Seri Haftalık Deneme Kürünü Aldı.",
            "TAKİP LİSTESİ",
            "01.04.2026 Tarihli Ek Bilgi : İlk kontrol, şikayet yok", "01.06.2026 Tarihli Ek Bilgi : Nötropeni gelişti",
            "01.04.2026 Tarihli Sonuçlar", "BUN:14 Kre:0,8", "Dbil:0,2 Ca:9,4", "CRP:5", "CA-15.3:31,5", "PLT:250",
            "05.05.2026 TARİHLİ PET CT", "Metabolik yanıt", "TARİHLİ PET CT",
            "20.05.2026 TARİHLİ BİLGİSAYARLI TOMOGRAFİ", "Akciğerde nodül yok", "1"};
        const int missing = missingInOrder(pages[0], expected);
        QVERIFY2(missing < 0, qPrintable(expected.value(missing) + "\n---\n" + pages[0]));
    }

    // Only approved applications; sections decided by the first row of their data set.
    void printConditions_data()
    {
        QTest::addColumn<QString>("absent");
        QTest::newRow("prepared application") << "01.05.2026 Tarihinde";
        QTest::newRow("planned application") << "22.05.2026 Tarihinde";
        QTest::newRow("cancelled application") << "12.06.2026 Tarihinde";
        QTest::newRow("bone scan of a later record") << "Kemik tutulumu yok";
        QTest::newRow("bone scan heading") << "KEMİK SİNTİGRAFİSİ";
        QTest::newRow("empty ultrasound") << "ULTRASONOGRAFİ";
        QTest::newRow("empty MRI") << "TARİHLİ MRG";
        QTest::newRow("empty DEXA") << "TARİHLİ DEXA";
        QTest::newRow("other nuclear") << "DİĞER RAPOR";
        QTest::newRow("other imaging") << "GÖRÜNTÜLEME";
        QTest::newRow("octreotide") << "OKTREOTİD";
    }
    void printConditions()
    {
        QFETCH(QString, absent);
        const QString text = summary("55555555555", "conditions").join('\n');
        QVERIFY(text.contains("ALINAN KÜR LİSTESİ"));
        QVERIFY2(!text.contains(absent), qPrintable(absent));
    }

    // The summary of a patient with results, then of one without: no laboratory section, and the
    // course list without follow-ups, the hospital named in the title all the same.
    void secondPatientWithoutResults()
    {
        QVERIFY(summary("55555555555", "first").join('\n').contains("Tarihli Sonuçlar"));
        const QStringList pages = summary("66666666666", "second");
        QCOMPARE(pages.size(), 1);
        const QString page = pages[0];
        QCOMPARE(missingInOrder(page, {"Ankara Şehir Hastanesi Tıbbi Onkoloji", "Ad Soyad : İbrahim Işık", "ALINAN KÜR LİSTESİ",
                                       "09.09.2026 Tarihinde 1 . Seri AC-T Deneme Kürünü Aldı.", "TAKİP LİSTESİ"}),
                 -1);
        for (const char* absent : {"Tarihli Ek Bilgi", "Tarihli Sonuçlar", "PET CT", "TOMOGRAFİ", "Şule"})
            QVERIFY2(!page.contains(QString::fromUtf8(absent)), absent);
    }

    // The test lists of the follow-up page list every test record of the patient afterwards.
    void testListsHoldThePatientsRecords()
    {
        Dataset lab(f->connection), rad(f->connection), nuc(f->connection);
        QVERIFY(!summary("55555555555", "lists", {&lab, &rad, &nuc}).isEmpty());
        QCOMPARE(lab.recordCount(), 1);
        QCOMPARE(rad.recordCount(), 1);
        QCOMPARE(nuc.recordCount(), 2);
        QCOMPARE(nuc.field("TC_NO").asString(), QStringLiteral("55555555555"));
    }

    // "Epikriz Raporu": the question first; No does nothing, Yes shows the preview or says why not.
    void questionNoticeAndPreview_data()
    {
        QTest::addColumn<QString>("tc");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<bool>("preview");
        QTest::newRow("declined") << "55555555555" << false << QStringList() << false;
        QTest::newRow("shown") << "55555555555" << true << QStringList() << true;
        QTest::newRow("approved only") << "66666666666" << true << QStringList() << true;
        QTest::newRow("nothing to print") << "77777777777" << true << QStringList{forms::kSummaryNoData} << false;
    }
    void questionNoticeAndPreview()
    {
        QFETCH(QString, tc);
        QFETCH(bool, yes);
        QFETCH(QStringList, notices);
        QFETCH(bool, preview);
        f->dialogs.answerAsk(yes);
        if (preview)
            f->dialogs.answerModal([](QDialog&) { return int(QDialog::Rejected); });
        forms::printPatientSummary(*f->context, tc);
        QCOMPARE(f->dialogs.texts(ScriptedDialogs::Kind::Ask), QStringList{forms::kSummaryQuestion});
        QCOMPARE(f->dialogs.titles(ScriptedDialogs::Kind::Ask), QStringList{"Uyarı"});
        QCOMPARE(f->dialogs.texts(ScriptedDialogs::Kind::Inform), notices);
        QCOMPARE(f->dialogs.count(ScriptedDialogs::Kind::Modal), preview ? 1 : 0);
        QVERIFY(f->dialogs.unanswered().isEmpty());
    }

    // A query that fails shows its "Hata" box, and neither the notice nor the preview.
    void failedQueryShowsNoPreview()
    {
        QCOMPARE(f->sql("DROP TABLE t_hasta_nukleer"), QString());
        f->dialogs.answerAsk(true);
        forms::printPatientSummary(*f->context, "55555555555");
        QCOMPARE(f->errors.size(), 1);
        QVERIFY(f->errors[0].startsWith("Hata|"));
        QVERIFY(!f->dialogs.texts(ScriptedDialogs::Kind::Inform).contains(forms::kSummaryNoData));
        QCOMPARE(f->dialogs.count(ScriptedDialogs::Kind::Modal), 0);
    }

    // The logo stands in the title when the hospital has one.
    void logoInTheTitle_data()
    {
        QTest::addColumn<bool>("logo");
        QTest::newRow("logo") << true;
        QTest::newRow("no logo") << false;
    }
    void logoInTheTitle()
    {
        QFETCH(bool, logo);
        f->setLogo(logo);
        forms::PatientSummary s = forms::buildPatientSummary(*f->context, "55555555555");
        QVERIFY(s.report);
        const QString pdf = f->dir.filePath("logo.pdf");
        QVERIFY(s.report->writePdf(pdf));
        QCOMPARE(pdfImageCount(pdf), logo ? 1 : 0);
    }

    // The patient window's "Epikriz Raporu" runs the summary for the current patient.
    void patientWindowCommand()
    {
        Registry registry;
        registerPatientWindow(registry);
        QVERIFY(registry.patientFactory);
        std::unique_ptr<QWidget> window(registry.patientFactory(*f->context, nullptr));
        auto* patients = qobject_cast<patients::TF_Hasta*>(window.get());
        QVERIFY(patients);
        QVERIFY(patients->selectPatient("55555555555"));
        QVERIFY(patients->actepikriz->isEnabled());
        f->dialogs.answerAsk(true);
        f->dialogs.answerModal([](QDialog&) { return int(QDialog::Rejected); });
        patients->actepikriz->trigger();
        QCOMPARE(f->dialogs.texts(ScriptedDialogs::Kind::Ask), QStringList{forms::kSummaryQuestion});
        QCOMPARE(f->dialogs.count(ScriptedDialogs::Kind::Modal), 1);
        QCOMPARE(patients->qNukleerListe.recordCount(), 2);
    }
};

QTEST_MAIN(TestPatientSummary)
#include "tst_patient_summary.moc"
