// The safety questions over a real database: the laboratory gate and the unverified course at
// approval, the lifetime dose from the patient's saved courses, the single-dose cap at save, the
// override rows of the activity log, and the verification window TF_KurDogrula.

#include "safety_checks.h"
#include "safety_fixture.h"
#include "safety_records.h"
#include "verification_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zev::course;
using namespace zev::course::safety;
using zev::test::ScriptedDialogs;
using Kind = zev::test::ScriptedDialogs::Kind;

namespace {

DrugTableRow drugRow(qint64 id, double dose, const QString& unit, double computed, const QString& administration = {})
{
    DrugTableRow r;
    r.drugId = id;
    r.dose = dose;
    r.unit = unit;
    r.computed.value = computed;
    r.unit2 = QStringLiteral("mg");
    r.administration = administration;
    r.days[0] = QStringLiteral("1. gün");
    return r;
}

// Course 3 as the window holds it, with `planned` applications not yet approved.
CourseInWindow courseThree(int planned)
{
    CourseInWindow c;
    c.courseId = 3;
    c.tcNo = zev::test::kPatient;
    c.clearance = {64, 55, QStringLiteral("K")};
    c.bsa = 1.7;
    c.drugs = {drugRow(zev::test::kDoxorubicin, 60, QStringLiteral("mg/m²"), 102),
               drugRow(zev::test::kCyclophosphamide, 600, QStringLiteral("mg/m²"), 1020)};
    for (int i = 1; i <= planned; ++i) {
        ApplicationTableRow a;
        a.label = QStringLiteral("%1. Kür").arg(i);
        a.status = 0;
        c.applications.push_back(a);
    }
    return c;
}

// The overrides written as an approval or a save writes them: in its transaction.
void writeInTransaction(zev::test::SafetyFixture& f, qint64 courseId, const Overrides& overrides)
{
    zev::Transaction tx(f.connection);
    writeOverrides(*f.context, courseId, overrides);
    tx.commit();
}

const QString kLowNeutrophils = QStringLiteral(
    "INSERT INTO t_hasta_lab (TC_NO,TARIH,NOTROFIL,PLT,HB,TOTALBILIRUBIN,KREATININ) VALUES "
    "('12312312312','2026-12-22',0.9,150,11,0.5,0.8)");
const QString kGoodCounts = QStringLiteral(
    "INSERT INTO t_hasta_lab (TC_NO,TARIH,NOTROFIL,PLT,HB,TOTALBILIRUBIN,KREATININ) VALUES "
    "('12312312312','2026-12-22',2.4,150,11,0.5,0.8)");

}  // namespace

class TstSafetyChecks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { zev::test::quietPlatformWarnings(); }

    void overrideRowsTakeTheNextLogNumber()
    {
        zev::test::SafetyFixture f;
        QVERIFY(f.prepare());
        QCOMPARE(f.exec("INSERT INTO T_LOG VALUES (41,'Ayşe.Yılmaz','','','2026-12-23 08:00:00','Giriş Yapıldı')"), QString());
        QVERIFY(writeOverride(*f.context, kLabOverrideEvent, QStringLiteral("Nötrofil 0,9"), QStringLiteral("Hasta'nın G-CSF'i var")));
        f.clock.advanceSeconds(60);
        QVERIFY(writeOverride(*f.context, kLifetimeOverrideEvent, QString(200, 'x') + QString(100, 'y'), QStringLiteral("r")));
        const QStringList rows = f.rows("SELECT LOG_NO,KULLANICI,ACIKLAMA_1,ACIKLAMA_2,TARIH,OLAY FROM T_LOG WHERE LOG_NO>41 ORDER BY LOG_NO");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], QStringLiteral("42|Ayşe.Yılmaz|Nötrofil 0,9|Hasta'nın G-CSF'i var|2026-12-23 10:00:00|Laboratuvar Eşiği Aşıldı"));
        // A text longer than its column is cut, and says so.
        const QStringList second = rows[1].split('|');
        QCOMPARE(second[0], QStringLiteral("43"));
        QCOMPARE(second[2].size(), 255);
        QVERIFY(second[2].endsWith(QChar(0x2026)));
        QCOMPARE(second[4], QStringLiteral("2026-12-23 10:01:00"));
        QVERIFY(f.errors.isEmpty());
    }

    // Approving with low neutrophils asks one question, No preselected; going on asks a reason
    // and logs the override; No or no reason approves nothing and logs nothing.
    void lowNeutrophilsAskAndLog_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("reason");  // "-": the input box is cancelled
        QTest::addColumn<bool>("approved");
        QTest::newRow("yes with a reason") << true << "G-CSF sonrası kontrol bekleniyor" << true;
        QTest::newRow("no") << false << "" << false;
        QTest::newRow("yes, reason cancelled") << true << "-" << false;
        QTest::newRow("yes, blank reason") << true << "   " << false;
    }
    void lowNeutrophilsAskAndLog()
    {
        QFETCH(bool, yes);
        QFETCH(QString, reason);
        QFETCH(bool, approved);
        zev::test::SafetyFixture f;
        QVERIFY(f.prepare());
        f.context->settings().setValue(kUnverifiedPolicySetting, QStringLiteral("IZIN"));
        QCOMPARE(f.exec(kLowNeutrophils), QString());
        f.dialogs.answerAsk(yes);
        if (yes)
            f.dialogs.answerInput(reason == "-" ? std::nullopt : std::optional<QString>(reason));

        Overrides overrides;
        QCOMPARE(ConfirmApplicationApproval(*f.context, courseThree(1), QDate(2026, 12, 23), true, overrides), approved);
        QCOMPARE(overrides.size(), size_t(approved ? 1 : 0));
        writeInTransaction(f, 3, overrides);
        const auto asked = f.dialogs.entries(Kind::Ask);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, QStringLiteral("Uyarı"));
        QCOMPARE(asked[0].text, QStringLiteral("Nötrofil 0,9 (alt sınır 1,5 ×10⁹/L)\nYine de onaylansın mı?"));
        QCOMPARE(asked[0].preselected, zev::Dialogs::Preselect::No);
        const QStringList log = f.rows("SELECT LOG_NO,KULLANICI,ACIKLAMA_1,ACIKLAMA_2,OLAY FROM T_LOG");
        if (approved) {
            QCOMPARE(log, QStringList{"1|Ayşe.Yılmaz|Kür 3, 23.12.2026: Nötrofil 0,9 (alt sınır 1,5 ×10⁹/L)|" + reason
                                      + "|Laboratuvar Eşiği Aşıldı"});
        } else {
            QCOMPARE(log, QStringList());
            if (yes)
                QCOMPARE(f.dialogs.texts(Kind::Inform), QStringList{kOverrideReasonMissing});
        }
    }

    void withinRangeAsksNothingMore()
    {
        zev::test::SafetyFixture f;
        QVERIFY(f.prepare());
        f.context->settings().setValue(kUnverifiedPolicySetting, QStringLiteral("IZIN"));
        QCOMPARE(f.exec(kGoodCounts), QString());
        Overrides overrides;
        QVERIFY(ConfirmApplicationApproval(*f.context, courseThree(1), QDate(2026, 12, 23), true, overrides));
        QCOMPARE(f.dialogs.entries().size(), 0);
        QVERIFY(overrides.empty());
        QCOMPARE(f.rows("SELECT COUNT(*) FROM T_LOG"), QStringList{"0"});
    }

    void staleRecordAndLabWindowSetting()
    {
        zev::test::SafetyFixture f;
        QVERIFY(f.prepare());
        f.context->settings().setValue(kUnverifiedPolicySetting, QStringLiteral("IZIN"));
        QCOMPARE(f.exec(kGoodCounts), QString());
        // Five days later the record of the 22nd is too old for the default 3 days …
        Overrides overrides;
        QVERIFY(!ConfirmApplicationApproval(*f.context, courseThree(1), QDate(2026, 12, 27), true, overrides));
        QVERIFY(f.dialogs.texts(Kind::Ask).value(0).startsWith("Nötrofil: son sonuç 3 günden eski (22.12.2026)\n"));
        // … and good enough for a clinic that allows 7.
        f.dialogs.clear();
        f.context->settings().setValue(kLabWindowSetting, QStringLiteral("7"));
        QVERIFY(ConfirmApplicationApproval(*f.context, courseThree(1), QDate(2026, 12, 27), true, overrides));
        QCOMPARE(f.dialogs.entries().size(), 0);
    }

    void unverifiedFirstApplication_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<bool>("verify");
        QTest::addColumn<bool>("approved");
        QTest::addColumn<QStringList>("informed");
        QTest::newRow("refused") << "RED" << false << false << QStringList{kUnverifiedRefusal};
        QTest::newRow("verified passes") << "RED" << true << true << QStringList{};
    }
    void unverifiedFirstApplication()
    {
        QFETCH(QString, policy);
        QFETCH(bool, verify);
        QFETCH(bool, approved);
        QFETCH(QStringList, informed);
        zev::test::SafetyFixture f;
        QVERIFY(f.prepare());
        f.context->settings().setValue(kUnverifiedPolicySetting, policy);
        QCOMPARE(f.exec(kGoodCounts), QString());
        if (verify) {
            const auto content = loadVerifiedContent(*f.context, 3);
            QVERIFY(content);
            QVERIFY(recordVerification(*f.context, 3, 8, QStringLiteral("Can Demir"), fingerprint(*content)));
        }
        Overrides overrides;
        QCOMPARE(ConfirmApplicationApproval(*f.context, courseThree(1), QDate(2026, 12, 23), true, overrides), approved);
        QCOMPARE(f.dialogs.texts(Kind::Inform), informed);
        // A later application is not held back by the policy.
        f.dialogs.clear();
        QVERIFY(ConfirmApplicationApproval(*f.context, courseThree(1), QDate(2026, 12, 23), false, overrides));
        QVERIFY(overrides.empty());
    }

    // Two earlier courses of different BSA, epirubicin counted as doxorubicin equivalents: 374
    // mg/m² received; 60 mg/m² per application of this course.
    void lifetimeLimitAsksWithTheFigures_data()
    {
        QTest::addColumn<int>("planned");
        QTest::addColumn<QString>("question");
        QTest::newRow("one application: 434") << 1 << "";
        QTest::newRow("two applications: 494")
            << 2 << "ANTRASİKLİN: alınan 374 + bu kür 120 = 494 mg/m² (ömür boyu sınır 450 mg/m²)\nYine de devam edilsin mi?";
    }
    void lifetimeLimitAsksWithTheFigures()
    {
        QFETCH(int, planned);
        QFETCH(QString, question);
        zev::test::SafetyFixture f;
        QVERIFY(f.prepare());
        const CourseInWindow c = courseThree(planned);
        QCOMPARE(LifetimeTexts(*f.context, c),
                 (QStringList{QStringLiteral("Kümülatif 374 + %1 / 450 mg/m²").arg(60 * planned), QString()}));
        f.dialogs.answerAsk(true);
        f.dialogs.answerInput(QStringLiteral("Kardiyoloji onayı var"));
        Overrides overrides;
        QVERIFY(ConfirmLifetimeDoses(*f.context, c, overrides));
        writeInTransaction(f, 3, overrides);
        QCOMPARE(f.dialogs.texts(Kind::Ask), question.isEmpty() ? QStringList() : QStringList{question});
        QCOMPARE(f.rows("SELECT OLAY,ACIKLAMA_2 FROM T_LOG"),
                 question.isEmpty() ? QStringList() : QStringList{"Ömür Boyu Doz Aşıldı|Kardiyoloji onayı var"});
        // Saving the course does not count it twice once its rows are in the database.
        QCOMPARE(f.exec("INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI) "
                        "VALUES (3,1,'1. Kür','2026-12-23','12312312312',0,'1899-12-30')"),
                 QString());
        QCOMPARE(LifetimeTexts(*f.context, c).value(0), QStringLiteral("Kümülatif 374 + %1 / 450 mg/m²").arg(60 * planned));
    }

    void singleDoseCapAtSave_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("capped") << true;
        QTest::newRow("kept") << false;
    }
    void singleDoseCapAtSave()
    {
        QFETCH(bool, yes);
        zev::test::SafetyFixture f;
        QVERIFY(f.prepare());
        DrugRows rows{drugRow(zev::test::kVincristine, 1.4, QStringLiteral("mg/m²"), 2.66, QStringLiteral("IV puşe")),
                      drugRow(zev::test::kDoxorubicin, 60, QStringLiteral("mg/m²"), 114)};
        f.dialogs.answerAsk(yes);
        if (!yes)
            f.dialogs.answerInput(QStringLiteral("Protokol gereği"));
        Overrides overrides;
        const DoseCapResult result = ApplyDoseCaps(*f.context, rows, overrides);
        QCOMPARE(result.changed, yes ? 1 : 0);
        QVERIFY(result.proceed);
        // Keeping the dose above its cap is the override; writing the cap is not.
        QCOMPARE(overrides.size(), size_t(yes ? 0 : 1));
        QCOMPARE(f.dialogs.texts(Kind::Ask),
                 QStringList{"VİNKRİSTİN 2,66 mg hesaplandı; en yüksek tek doz 2 mg. Doz 2 mg olarak yazılsın mı?"});
        QCOMPARE(f.dialogs.entries(Kind::Ask)[0].preselected, zev::Dialogs::Preselect::No);
        QCOMPARE(*rows[0].computed.value, yes ? 2.0 : 2.66);
        QCOMPARE(rows[0].administration, yes ? QStringLiteral("IV puşe\nHesaplanan 2,66 mg, tek doz sınırı 2 mg uygulandı")
                                             : QStringLiteral("IV puşe"));
        QCOMPARE(*rows[1].computed.value, 114.0);
        QCOMPARE(f.rows("SELECT OLAY FROM T_LOG"), yes ? QStringList{"Tek Doz Sınırı"} : QStringList());
    }

    // ---- the verification window ----

    void recalculationBesideTheStoredValues()
    {
        zev::test::SafetyFixture f;
        QVERIFY(f.prepare());
        QCOMPARE(f.exec("UPDATE t_hasta_kur_detay SET HESAP_DOZ=1200 WHERE HASTA_KUR_ID=3 AND ILAC_ID=9004"), QString());
        TF_KurDogrula w(*f.context, 3);
        QStringList shown;
        for (const TF_KurDogrula::Line& l : w.lines())
            shown << QStringLiteral("%1|%2|%3|%4").arg(l.what, l.stored, l.recalculated).arg(l.agrees);
        QCOMPARE(shown, (QStringList{"Vücut Yüzey Alanı (m²)|1,70|1,70|1", "GFR (mL/dk)|80|80|1",
                                     "DOKSORUBİSİN (60 mg/m²)|102,000 mg|102,000 mg|1",
                                     "SİKLOFOSFAMİD (600 mg/m²)|1200,000 mg|1020,000 mg|0"}));
        QVERIFY(!w.allAgree());
        // A difference is asked about before the verification; No verifies nothing.
        w.txtDogrulayan->setText(QStringLiteral("Can.Demir"));
        w.txtSifre->setText(zev::test::kPassword);
        QTest::mouseClick(w.btnDogrula, Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(Kind::Ask), QStringList{TF_KurDogrula::kMismatchQuestion});
        QCOMPARE(f.dialogs.entries(Kind::Ask)[0].preselected, zev::Dialogs::Preselect::No);
        QCOMPARE(f.rows("SELECT COUNT(*) FROM t_kur_dogrulama"), QStringList{"0"});
    }

    void verifierChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("same doctor") << "Ayşe.Yılmaz" << zev::test::kPassword << "Kürü hazırlayan doktor kendi kürünü doğrulayamaz";
        QTest::newRow("wrong password") << "Can.Demir" << "yanlis" << "Kullanıcı Adı/Şifre Yanlış";
        QTest::newRow("default password") << "Can.Demir" << "4826TZB" << "Varsayılan şifre ile doğrulama yapılamaz";
        QTest::newRow("unknown doctor") << "Kimse.Yok" << zev::test::kPassword << "Bu kullanıcı adıyla kayıtlı doktor yok";
        QTest::newRow("apostrophe in the name") << "Can'.Demir" << zev::test::kPassword << "Bu kullanıcı adıyla kayıtlı doktor yok";
        QTest::newRow("another doctor") << "can.demir" << zev::test::kPassword << "";
    }
    void verifierChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        zev::test::SafetyFixture f;
        QVERIFY(f.prepare());
        TF_KurDogrula w(*f.context, 3);
        QVERIFY(w.allAgree());
        w.txtDogrulayan->setText(name);
        w.txtSifre->setText(password);
        QTest::mouseClick(w.btnDogrula, Qt::LeftButton);
        if (!message.isEmpty()) {
            QCOMPARE(f.dialogs.texts(Kind::Inform), QStringList{message});
            QCOMPARE(f.rows("SELECT COUNT(*) FROM t_kur_dogrulama"), QStringList{"0"});
            QVERIFY(w.txtSifre->text().isEmpty());
            QVERIFY(!isCourseVerified(*f.context, 3));
            return;
        }
        QCOMPARE(f.dialogs.texts(Kind::Inform), QStringList{TF_KurDogrula::kVerified});
        QCOMPARE(f.rows("SELECT HASTA_KUR_ID,DOKTOR_ID,DOKTOR_ADI,TARIH,GECERLI,length(PARMAK_IZI) FROM t_kur_dogrulama"),
                 QStringList{"3|8|Can Demir|2026-12-23 10:00:00|1|64"});
        QVERIFY(isCourseVerified(*f.context, 3));
        QVERIFY(w.lblDurum->text().startsWith(QStringLiteral("Doğrulayan: Can Demir, 23.12.2026 10:00")));
    }

    // A change of doses or body measures after the verification voids it; other changes do not.
    void changeAfterVerification_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("holds");
        QTest::newRow("visit notes") << "UPDATE t_hasta_kur SET VIZIT_BILGISI='kontrol' WHERE Id=3" << true;
        QTest::newRow("another course") << "UPDATE t_hasta_kur SET Kilo=90 WHERE Id=1" << true;
        QTest::newRow("weight") << "UPDATE t_hasta_kur SET Kilo=65 WHERE Id=3" << false;
        QTest::newRow("height") << "UPDATE t_hasta_kur SET Boy=166 WHERE Id=3" << false;
        QTest::newRow("bsa") << "UPDATE t_hasta_kur SET Vya=1.71 WHERE Id=3" << false;
        QTest::newRow("creatinine") << "UPDATE t_hasta_kur SET Kreatinin=1.1 WHERE Id=3" << false;
        QTest::newRow("reduction") << "UPDATE t_hasta_kur SET DOZ_REDUKSIYON=20 WHERE Id=3" << false;
        QTest::newRow("a dose") << "UPDATE t_hasta_kur_detay SET HESAP_DOZ=110 WHERE HASTA_KUR_ID=3 AND ILAC_ID=9001" << false;
        QTest::newRow("a drug removed") << "DELETE FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=3 AND ILAC_ID=9004" << false;
    }
    void changeAfterVerification()
    {
        QFETCH(QString, change);
        QFETCH(bool, holds);
        zev::test::SafetyFixture f;
        QVERIFY(f.prepare());
        {
            TF_KurDogrula w(*f.context, 3);
            w.txtDogrulayan->setText(QStringLiteral("Can.Demir"));
            w.txtSifre->setText(zev::test::kPassword);
            QTest::mouseClick(w.btnDogrula, Qt::LeftButton);
        }
        QVERIFY(isCourseVerified(*f.context, 3));
        QCOMPARE(f.exec(change), QString());
        QCOMPARE(isCourseVerified(*f.context, 3), holds);
        QCOMPARE(voidOutdatedVerification(*f.context, 3), !holds);
        QCOMPARE(f.rows("SELECT GECERLI FROM t_kur_dogrulama"), QStringList{holds ? "1" : "0"});
        if (!holds) {
            TF_KurDogrula again(*f.context, 3);
            QCOMPARE(again.lblDurum->text(), QStringLiteral("Doğrulanmadı"));
        }
    }

    void anUnsavedCourseCannotBeVerified()
    {
        zev::test::SafetyFixture f;
        QVERIFY(f.prepare());
        TF_KurDogrula w(*f.context, 999);
        QVERIFY(!w.btnDogrula->isEnabled());
        QCOMPARE(w.lblKur->text(), TF_KurDogrula::kNotSaved);
    }
};

QTEST_MAIN(TstSafetyChecks)
#include "tst_safety_checks.moc"
