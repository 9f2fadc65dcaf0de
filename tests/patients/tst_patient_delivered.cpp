// The patient window on the database as the build delivers it: diagnoses, histopathology,
// staging, comorbidity codes, cities and districts are the delivered rows. What the window shows
// is compared with what plain SQL reads from those rows, so the tests follow the delivered files
// without copying their contents.

#include "patient_fixture.h"

#include "lookup_model.h"

#include <QAbstractItemModel>
#include <QCompleter>
#include <QSet>

#include <QCheckBox>
#include <QTreeWidget>

using namespace zev;
using namespace zev::test;

namespace {

// A delivered diagnosis by its code.
QString icd(const char* code)
{
    return QStringLiteral("(SELECT ID FROM t_tani_icd WHERE ICD_ALT='%1')").arg(QLatin1String(code));
}

const QString kAnkara = QStringLiteral("(SELECT sehirID FROM t_il WHERE normalharf='Ankara')");

QStringList itemsOf(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        if (!combo->itemText(i).isEmpty())
            out << combo->itemText(i);
    return out;
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

}  // namespace

class TstPatientDelivered : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientFixture> f;

    patients::TF_Hasta& w() const { return *f->w; }
    QStringList listed() const
    {
        QStringList out;
        const ui::LazyListModel* m = w().patientList();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->keyAt(r);
        out.sort();
        return out;
    }
    void search(int place, const QString& word)
    {
        w().cmb_aramatip->setCurrentIndex(place);
        typeInto(w().txt_arama, word, false);
        QTest::keyClick(w().txt_arama, Qt::Key_Return);
    }
    void startEdit(const QString& tc)
    {
        QVERIFY(f->select(tc));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actEdit"));
        QCOMPARE(w().qHasta.state(), Dataset::State::Edit);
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
        QVERIFY(f->prepare(false, PatientFixture::Reference::Delivered));
        // The delivered file holds every reference table the window reads.
        for (const char* t : {"t_tani_icd", "t_tani_patoloji", "t_evre_hersey", "t_tani_icd_diger", "t_il", "t_ilce"})
            QVERIFY2(f->row(QString("SELECT COUNT(*) FROM %1").arg(t)).toInt() > 0, t);
        QCOMPARE(f->exec(QString(
                     "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet,Yas,Kilo,Boy,DOGUM_TARIHI,Tani_Id,Sehir_Id,Ilce_Id) VALUES"
                     " ('10000000001','Ayşe','Demir','K',56,62,160,'1970-04-04',%1,%5,"
                     "  (SELECT MIN(ilceID) FROM t_ilce WHERE sehirID=%5)),"
                     " ('10000000002','Fatma','Kaya','K',61,70,158,'1965-09-09',%2,NULL,NULL),"
                     " ('10000000003','Mehmet','Şahin','E',66,81,176,'1960-01-01',%3,NULL,NULL),"
                     " ('10000000004','Hasan','Koç','E',70,77,172,'1956-06-06',%4,NULL,NULL)")
                     .arg(icd("C50.1"), icd("C50.9"), icd("C34.1"), icd("C18.7"), kAnkara)),
                 QString());
        QCOMPARE(f->row("SELECT COUNT(*) FROM t_hasta_tanim WHERE Tani_Id IS NOT NULL"), QString("4"));
        f->open();
    }
    void cleanup() { f.reset(); }

    void diagnosisSearchOverDeliveredNames_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"10000000001", "10000000002", "10000000003", "10000000004"};
        QTest::newRow("two breast cancer codes") << "meme malign" << QStringList{"10000000001", "10000000002"};
        QTest::newRow("in capitals, Turkish letters") << "MEME MALİGN" << QStringList{"10000000001", "10000000002"};
        QTest::newRow("inside the name") << "üst lob" << QStringList{"10000000003"};
        QTest::newRow("malign: every one") << "malign neoplazmı" << all;
        QTest::newRow("no delivered diagnosis: list kept") << "xyzzy" << all;
        QTest::newRow("an apostrophe: no diagnosis, list kept") << "Hodgkin'in" << all;
    }
    void diagnosisSearchOverDeliveredNames()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, expected);
        search(3, word);
        QCOMPARE(listed(), expected);
        QVERIFY(f->errors.isEmpty());
    }

    void aDeliveredWordMatchesSeveralCodes()
    {
        // The first row above is a search over more than one delivered diagnosis.
        const int codes = f->row("SELECT COUNT(*) FROM t_tani_icd WHERE ACIKLAMA LIKE '%meme malign%'").toInt();
        QVERIFY2(codes >= 2, qPrintable(QString::number(codes)));
        // A patient of every matching code is found, not only of the first.
        f->exec("UPDATE t_hasta_tanim SET Tani_Id=(SELECT MAX(ID) FROM t_tani_icd WHERE ACIKLAMA LIKE '%meme malign%') "
                "WHERE TC_No='10000000003'");
        f->exec("UPDATE t_hasta_tanim SET Tani_Id=(SELECT MIN(ID) FROM t_tani_icd WHERE ACIKLAMA LIKE '%meme malign%') "
                "WHERE TC_No='10000000004'");
        search(3, "meme malign");
        QCOMPARE(listed(), (QStringList{"10000000001", "10000000002", "10000000003", "10000000004"}));
    }

    void theListShowsDeliveredNames()
    {
        QVERIFY(f->select("10000000001"));
        ui::LazyListModel* m = w().patientList();
        const int r = m->currentRow();
        QCOMPARE(m->displayText(r, m->columnOf("Tani_Id")), f->row("SELECT ACIKLAMA FROM t_tani_icd WHERE ICD_ALT='C50.1'"));
        QCOMPARE(m->displayText(r, m->columnOf("Sehir_Id")), f->row("SELECT normalharf FROM t_il WHERE sehirID=" + kAnkara));
        QCOMPARE(m->displayText(r, m->columnOf("Ilce_Id")),
                 f->row("SELECT ilce FROM t_ilce WHERE ilceID=(SELECT Ilce_Id FROM t_hasta_tanim WHERE TC_No='10000000001')"));
        QVERIFY(!m->displayText(r, m->columnOf("Ilce_Id")).isEmpty());
    }

    void histopathologyIsLimitedToTheDeliveredCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("breast, C50.1") << "C50.1";
        QTest::newRow("lung, C34.1") << "C34.1";
        QTest::newRow("colon, C18.7") << "C18.7";
        QTest::newRow("prostate, C61") << "C61";
    }
    void histopathologyIsLimitedToTheDeliveredCode()
    {
        QFETCH(QString, code);
        const QStringList delivered = f->rows(QString::fromUtf8("SELECT \"PATOLOJİ\" FROM t_tani_patoloji WHERE ICD_ALT='%1'").arg(code));
        QVERIFY2(delivered.size() >= 2, qPrintable(code));
        startEdit("10000000001");
        w().qHasta.setField("Tani_Id", f->row(QString("SELECT ID FROM t_tani_icd WHERE ICD_ALT='%1'").arg(code)).toInt());
        w().cxHISTOPATOLOJI_ID->setFocus(Qt::TabFocusReason);
        const QStringList shown = itemsOf(w().cxHISTOPATOLOJI_ID);
        QCOMPARE(sorted(shown), sorted(delivered));
        // The choice stores the delivered row of that code.
        QVERIFY(chooseEntry(w().cxHISTOPATOLOJI_ID, delivered.last()));
        QCOMPARE(w().qHasta.field("HISTOPATOLOJI_ID").asString(),
                 f->row(QString::fromUtf8("SELECT ID FROM t_tani_patoloji WHERE ICD_ALT='%1' AND \"PATOLOJİ\"='%2'")
                            .arg(code, QString(delivered.last()).replace("'", "''"))));
        QVERIFY(f->dialogs.shown.isEmpty());
    }

    void aCodeWithoutHistopathologyOffersNone()
    {
        const QString bare = f->row(
            "SELECT ID FROM t_tani_icd i WHERE NOT EXISTS (SELECT 1 FROM t_tani_patoloji p WHERE p.ICD_ALT=i.ICD_ALT) "
            "ORDER BY ID LIMIT 1");
        QVERIFY(!bare.isEmpty());
        startEdit("10000000002");
        w().qHasta.setField("Tani_Id", bare.toInt());
        w().cxHISTOPATOLOJI_ID->setFocus(Qt::TabFocusReason);
        QCOMPARE(itemsOf(w().cxHISTOPATOLOJI_ID), QStringList{});
    }

    void diagnosisCodeAndNameFromTheDeliveredList()
    {
        startEdit("10000000003");
        QCOMPARE(w().cxTani_Icd->currentText(), QString("C34.1"));  // the sub-code, not "C34"
        const QString name = f->row("SELECT ACIKLAMA FROM t_tani_icd WHERE ICD_ALT='C61'");
        QVERIFY(chooseEntry(w().cxTani_Id, name));
        QCOMPARE(w().cxTani_Icd->currentText(), QString("C61"));
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->row("SELECT i.ICD_ALT FROM t_hasta_tanim h JOIN t_tani_icd i ON i.ID=h.Tani_Id WHERE h.TC_No='10000000003'"),
                 QString("C61"));
    }

    void aDiagnosisIsFoundByItsCodeOrItsTitle_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");  // of the entry taken
        QTest::newRow("full sub-code") << "C50.4" << "C50.4";
        QTest::newRow("sub-code in lower case") << "c50.4" << "C50.4";
        QTest::newRow("the general code takes its own entry") << "C50" << "C50";
        QTest::newRow("a word of the title") << "üst-dış kadran" << "C50.4";
    }
    void aDiagnosisIsFoundByItsCodeOrItsTitle()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        startEdit("10000000003");
        ui::LookupCombo* combo = w().cxTani_Icd;
        combo->setFocus(Qt::TabFocusReason);
        combo->lineEdit()->selectAll();
        typeText(combo->lineEdit(), typed);
        // The list offers the matching entries with their titles; "C50" does not give ten equal lines.
        QAbstractItemModel* offered = combo->completion()->completionModel();
        QVERIFY(offered->rowCount() > 0);
        QSet<QString> texts;
        for (int r = 0; r < offered->rowCount(); ++r)
            texts << offered->index(r, 0).data().toString();
        QCOMPARE(texts.size(), offered->rowCount());
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo->currentText(), code);
        QCOMPARE(w().qHasta.field("Tani_Id").asInt(), f->row(QString("SELECT ID FROM t_tani_icd WHERE ICD_ALT='%1'").arg(code)).toInt());
        QCOMPARE(w().cxTani_Id->currentText(), f->row(QString("SELECT ACIKLAMA FROM t_tani_icd WHERE ICD_ALT='%1'").arg(code)));
    }

    void theDeliveredStagesInStagingOrder()
    {
        const QStringList items = itemsOf(w().cxEVRE);
        QVERIFY(items.size() > 10);
        QCOMPARE(items.mid(items.indexOf("0"), 4), (QStringList{"0", "0a", "0is", "I"}));
        QVERIFY(items.indexOf("IA") < items.indexOf("IB"));
        QVERIFY(items.indexOf("IIIC") < items.indexOf("IV"));
        QCOMPARE(items.last(), QString("IVC"));
    }

    void theDistrictsOfADeliveredCity()
    {
        startEdit("10000000002");
        const QString istanbul = f->row("SELECT normalharf FROM t_il WHERE normalharf LIKE 'İstanbul'");
        QVERIFY(!istanbul.isEmpty());
        QVERIFY(chooseEntry(w().cxSehir_Id, istanbul));
        w().cxIlce_Id->setFocus(Qt::TabFocusReason);
        const QStringList delivered =
            f->rows("SELECT ilce FROM t_ilce WHERE sehirID=(SELECT sehirID FROM t_il WHERE normalharf LIKE 'İstanbul')");
        QVERIFY(delivered.size() > 5);
        QCOMPARE(sorted(itemsOf(w().cxIlce_Id)), sorted(delivered));
        QVERIFY(chooseEntry(w().cxIlce_Id, delivered.first()));
        w().cxAdres->setFocus(Qt::TabFocusReason);
        QCOMPARE(w().cxIlce_Id->lookupModel()->rowCount(), f->row("SELECT COUNT(*) FROM t_ilce").toInt());
    }

    void stagingListsFromTheDeliveredTable()
    {
        startEdit("10000000001");
        QStringList t;
        for (const QString& v : f->rows("SELECT t_evre FROM t_evre_hersey ORDER BY ID"))
            if (!v.trimmed().isEmpty() && v != "<null>" && !t.contains(v))
                t << v;
        QVERIFY(t.size() > 3);
        QCOMPARE(itemsOf(w().cxT), t);
        const QStringList row = f->row("SELECT t_evre || '|' || n_evre || '|' || m_evre || '|' || evre FROM t_evre_hersey "
                                       "WHERE t_evre<>'' AND n_evre<>'' AND m_evre<>'' ORDER BY ID LIMIT 1")
                                    .split('|');
        QCOMPARE(row.size(), 4);
        QVERIFY(chooseEntry(w().cxT, row[0]));
        QVERIFY(chooseEntry(w().cxN, row[1]));
        QVERIFY(chooseEntry(w().cxM, row[2]));
        QCOMPARE(w().qHasta.field("TNM").asString(), row[0] + row[1] + row[2]);
        QVERIFY(itemsOf(w().cxEVRE).contains(row[3]));
    }

    void comorbiditiesFromTheDeliveredCatalogue()
    {
        w().PageControl1->setCurrentWidget(w().pgDetail);
        startEdit("10000000004");
        patients::ComorbidityPanel* p = w().pnlEkHastalik;
        const QStringList active = f->rows("SELECT ACIKLAMA FROM t_tani_icd_diger WHERE STATUS=1 ORDER BY ID");
        const QStringList every = f->rows("SELECT ACIKLAMA FROM t_tani_icd_diger ORDER BY ID");
        QVERIFY(active.size() > 1 && every.size() > active.size());
        QCOMPARE(itemsOf(p->picker()), active);
        p->allDiagnoses()->setChecked(true);
        QCOMPARE(itemsOf(p->picker()), every);
        p->allDiagnoses()->setChecked(false);
        for (const QString& name : {active.first(), active.last()}) {
            QVERIFY(chooseEntry(p->picker(), name));
            QVERIFY(f->trigger("acthastalik_ekle"));
        }
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actSave"));
        QCOMPARE(f->rows("SELECT ICD_KOD || '|' || ACIKLAMA FROM t_hasta_ekhastalik WHERE TC_NO='10000000004' ORDER BY ID"),
                 f->rows("SELECT ICD_KODU || '|' || ACIKLAMA FROM t_tani_icd_diger WHERE STATUS=1 AND ID IN "
                         "((SELECT MIN(ID) FROM t_tani_icd_diger WHERE STATUS=1),(SELECT MAX(ID) FROM t_tani_icd_diger WHERE STATUS=1)) "
                         "ORDER BY ID"));
        QVERIFY(f->errors.isEmpty());
    }
};

QTEST_MAIN(TstPatientDelivered)
#include "tst_patient_delivered.moc"
