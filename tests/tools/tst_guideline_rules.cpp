// The guideline menu's items and where each guideline document is read from.

#include "guideline_rules.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace zev;

class TstGuidelineRules : public QObject {
    Q_OBJECT
private slots:
    void itemsInMenuOrder_data();
    void itemsInMenuOrder();
    void itemNamesAreUnique();
    void documentName_data();
    void documentName();
    void address_data();
    void address();
};

void TstGuidelineRules::itemsInMenuOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Left column of the menu first, then the right one.
    const char* rows[][2] = {
        {"all", "Akut Lenfoblastik Lösemi"}, {"aml", "Akut Myeloid Lösemi"}, {"anal", "Anal Karsinom"},
        {"head_and_neck", "Baş Boyun"}, {"nmsc", "Bazal Hücreli Deri Kanseri"}, {"kidney", "Böbrek"},
        {"dfsp", "Dermatofibrosarkoma Protuberans"}, {"uterine", "Endometrium"},
        {"hepatobiliary", "Hepatobiliyer"}, {"hodgkins", "Hodgkin"}, {"bone", "Kemik"}, {"colon", "Kolon"},
        {"cml", "Kronik Myeloid Lösemi"}, {"sclc", "Küçük Hücreli Akciğer"},
        {"nscl", "Küçük Hücreli Dışı Akciğer"}, {"mpm", "Malign Plevral Mezotelyoma"},
        {"melanoma", "Melanom"}, {"breast", "Meme"}, {"mcc", "Merkel Hücreli Karsinom"},
        {"bladder", "Mesane "}, {"gastric", "Mide"},
        {"myeloma", "Myelom"}, {"mds", "Myelodisplastik Sendrom"}, {"nhl", "Non Hodgkin Lenfoma"},
        {"neuroendocrine", "Nöroendokrin"}, {"occult", "Okkült"}, {"ovarian", "Over"},
        {"esophageal", "Özofagus"}, {"pancreatic", "Pankreas"}, {"penile", "Penil"},
        {"prostate", "Prostat"}, {"rectal", "Rectal"}, {"cns", "Santral Sinir Sistemi"},
        {"sarcoma", "Sarkom"}, {"cervical", "Serviks"}, {"amyloidosis", "Sistemik Hafif Zincirli Amiloidoz"},
        {"squamous", "Skuamöz hücreli deri kanseri"}, {"testicular", "Testis"}, {"thymic", "Timik"},
        {"thyroid", "Thyroid"}, {"waldenstroms", "Waldenstrom/Lenfoblastik Lenfoma"},
    };
    QCOMPARE(int(std::size(rows)), 41);
    for (int i = 0; i < int(std::size(rows)); ++i)
        QTest::newRow(rows[i][0]) << i << QString::fromUtf8(rows[i][0]) << QString::fromUtf8(rows[i][1]);
}

void TstGuidelineRules::itemsInMenuOrder()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    const auto items = guidelineItems();
    QCOMPARE(int(items.size()), 41);
    QCOMPARE(QString::fromLatin1(items[index].name), name);
    QCOMPARE(QString::fromUtf8(items[index].caption), caption);
}

void TstGuidelineRules::itemNamesAreUnique()
{
    QSet<QString> names, captions;
    for (const GuidelineItem& item : guidelineItems()) {
        names.insert(QString::fromLatin1(item.name));
        captions.insert(QString::fromUtf8(item.caption));
    }
    QCOMPARE(names.size(), 41);
    QCOMPARE(captions.size(), 41);
}

void TstGuidelineRules::documentName_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("webPath");
    QTest::newRow("head and neck") << "head_and_neck" << "head-and-neck"
                                   << "/professionals/physician_gls/pdf/head-and-neck.pdf";
    QTest::newRow("breast") << "breast" << "breast" << "/professionals/physician_gls/pdf/breast.pdf";
    QTest::newRow("waldenstroms") << "waldenstroms" << "waldenstroms"
                                  << "/professionals/physician_gls/pdf/waldenstroms.pdf";
    // Only that one name is rewritten; other underscores would stay.
    QTest::newRow("all") << "all" << "all" << "/professionals/physician_gls/pdf/all.pdf";
}

void TstGuidelineRules::documentName()
{
    QFETCH(QString, item);
    QFETCH(QString, document);
    QFETCH(QString, webPath);
    QCOMPARE(guidelineDocumentName(item), document);
    QCOMPARE(guidelineWebPath(item), webPath);
}

void TstGuidelineRules::address_data()
{
    QTest::addColumn<QString>("localFile");  // created below NCCN/ first; empty for none
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("expected");   // "local:<file>" or the web address
    QTest::newRow("breast local") << "breast.pdf" << "https://www.nccn.org" << "breast" << "local:NCCN/breast.pdf";
    QTest::newRow("breast web") << "" << "https://www.nccn.org" << "breast"
                                << "https://www.nccn.org/professionals/physician_gls/pdf/breast.pdf";
    QTest::newRow("head and neck local") << "head-and-neck.pdf" << "https://www.nccn.org" << "head_and_neck"
                                         << "local:NCCN/head-and-neck.pdf";
    // A file under the item's own name is not the document.
    QTest::newRow("head_and_neck file ignored")
        << "head_and_neck.pdf" << "https://www.nccn.org" << "head_and_neck"
        << "https://www.nccn.org/professionals/physician_gls/pdf/head-and-neck.pdf";
    QTest::newRow("other document present") << "colon.pdf" << "http://127.0.0.1:9" << "rectal"
                                            << "http://127.0.0.1:9/professionals/physician_gls/pdf/rectal.pdf";
    QTest::newRow("host with slash") << "" << "https://www.nccn.org/" << "kidney"
                                     << "https://www.nccn.org/professionals/physician_gls/pdf/kidney.pdf";
}

void TstGuidelineRules::address()
{
    QFETCH(QString, localFile);
    QFETCH(QString, host);
    QFETCH(QString, item);
    QFETCH(QString, expected);
    QTemporaryDir program;
    QVERIFY(program.isValid());
    QDir dir(program.path());
    QVERIFY(dir.mkdir("NCCN"));
    if (!localFile.isEmpty()) {
        QFile f(dir.filePath("NCCN/" + localFile));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    const QUrl got = guidelineAddress(dir, host, item);
    if (expected.startsWith("local:")) {
        QVERIFY(got.isLocalFile());
        QCOMPARE(QFileInfo(got.toLocalFile()).canonicalFilePath(),
                 QFileInfo(dir.filePath(expected.mid(6))).canonicalFilePath());
    } else {
        QCOMPARE(got.toString(), expected);
    }
}

QTEST_GUILESS_MAIN(TstGuidelineRules)
#include "tst_guideline_rules.moc"
