// The hosts of the link bar read from "Ayarlar.ini" and the addresses of its buttons.

#include "link_targets.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace zev;

class TstLinkTargets : public QObject {
    Q_OBJECT
private slots:
    void hostsFromSettings_data();
    void hostsFromSettings();
    void missingFileGivesDefaults();
    void buttonAddresses_data();
    void buttonAddresses();
    void typedAddress_data();
    void typedAddress();
};

namespace {

QString field(const LinkHosts& h, const QString& key)
{
    if (key == "AnaSayfa") return h.homePage;
    if (key == "NCCN") return h.guidelines;
    if (key == "IlacEtkilesim") return h.drugInteractions;
    if (key == "KanserBilgi") return h.cancerInfo;
    if (key == "KanserBilgiAdi") return h.cancerInfoCaption;
    if (key == "Outcome") return h.outcome;
    if (key == "ESMO") return h.oncologySociety;
    if (key == "PubMed") return h.literature;
    return QStringLiteral("<unknown key>");
}

const QStringList kKeys{"AnaSayfa", "NCCN", "IlacEtkilesim", "KanserBilgi", "KanserBilgiAdi", "Outcome", "ESMO", "PubMed"};

}  // namespace

void TstLinkTargets::hostsFromSettings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");    // "<none>" for a missing key
    QTest::addColumn<bool>("takesStored");  // otherwise the default stays
    for (const QString& key : kKeys) {
        QTest::addRow("%s set", qPrintable(key)) << key << "http://127.0.0.1:9/x" << true;
        QTest::addRow("%s blank", qPrintable(key)) << key << "   " << false;
        QTest::addRow("%s missing", qPrintable(key)) << key << "<none>" << false;
    }
}

void TstLinkTargets::hostsFromSettings()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(bool, takesStored);
    QTemporaryDir dir;
    const QString ini = dir.filePath("Ayarlar.ini");
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("Ayarlar/Style", "Default");
        if (stored != "<none>")
            s.setValue("Linkler/" + key, stored);
    }
    const LinkHosts read = LinkHosts::read(ini);
    const LinkHosts defaults = LinkHosts::defaults();
    QCOMPARE(field(read, key), takesStored ? stored : field(defaults, key));
    // The other keys keep their defaults.
    for (const QString& other : kKeys)
        if (other != key)
            QCOMPARE(field(read, other), field(defaults, other));
}

void TstLinkTargets::missingFileGivesDefaults()
{
    QTemporaryDir dir;
    const LinkHosts read = LinkHosts::read(dir.filePath("Ayarlar.ini"));
    for (const QString& key : kKeys) {
        QVERIFY2(!field(read, key).isEmpty(), qPrintable(key));
        QCOMPARE(field(read, key), field(LinkHosts::defaults(), key));
        if (key != "KanserBilgiAdi")
            QVERIFY2(QUrl(field(read, key)).scheme().startsWith("http"), qPrintable(key));
    }
}

void TstLinkTargets::buttonAddresses_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("address");  // "local:" + path below the program folder for files
    QTest::newRow("drug interactions") << 0 << "cxButton5" << "İlaç Etkileşim" << "http://drugs.test/drug_interactions.html";
    QTest::newRow("cancer info") << 1 << "cxButton7" << "Kanser Sitesi" << "http://kanser.test/saglik/index.php";
    QTest::newRow("outcome") << 2 << "cxButton8" << "Outcome Calculaters" << "http://outcome.test/cancer/";
    QTest::newRow("esmo") << 3 << "cxButton9" << "ESMO" << "http://esmo.test/Guidelines";
    QTest::newRow("ctcae") << 4 << "cxButton10" << "CTCAE TOKSİSİTE" << "local:Raporlar/CTCAE_4_03.pdf";
    QTest::newRow("pubmed") << 5 << "cxButton11" << "PUBMED" << "http://pubmed.test/pubmed/";
}

void TstLinkTargets::buttonAddresses()
{
    QFETCH(int, index);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, address);
    LinkHosts h;
    h.drugInteractions = "http://drugs.test/";  // a trailing slash is not doubled
    h.cancerInfo = "http://kanser.test";
    h.cancerInfoCaption = "Kanser Sitesi";
    h.outcome = "http://outcome.test";
    h.oncologySociety = "http://esmo.test";
    h.literature = "http://pubmed.test//";
    const QDir program("/opt/zev");
    const auto targets = linkTargets(h, program);
    QCOMPARE(int(targets.size()), 6);
    QCOMPARE(targets[index].button, button);
    QCOMPARE(targets[index].caption, caption);
    if (address.startsWith("local:"))
        QCOMPARE(targets[index].address, QUrl::fromLocalFile(program.filePath(address.mid(6))));
    else
        QCOMPARE(targets[index].address.toString(), address);
}

void TstLinkTargets::typedAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare host") << "www.esmo.org" << "http://www.esmo.org";
    QTest::newRow("full address") << "  https://www.esmo.org/Guidelines " << "https://www.esmo.org/Guidelines";
    QTest::newRow("empty") << "   " << "";
    QTest::newRow("local file") << "<file>" << "<file>";
}

void TstLinkTargets::typedAddress()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString file = dir.filePath("SUT.pdf");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    if (typed == "<file>") {
        QCOMPARE(addressFromUserText(file), QUrl::fromLocalFile(file));
        return;
    }
    QCOMPARE(addressFromUserText(typed).toString(), expected);
}

QTEST_GUILESS_MAIN(TstLinkTargets)
#include "tst_link_targets.moc"
