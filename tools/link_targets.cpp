#include "link_targets.h"

#include <QFileInfo>
#include <QSettings>

namespace zev {

LinkHosts LinkHosts::defaults()
{
    LinkHosts h;
    h.homePage = QStringLiteral("https://www.esmo.org");
    h.guidelines = QStringLiteral("https://www.nccn.org");
    h.drugInteractions = QStringLiteral("https://www.drugs.com");
    h.cancerInfo = QStringLiteral("https://www.kanser.org");
    h.cancerInfoCaption = QStringLiteral("Kanser.org");
    h.outcome = QStringLiteral("http://www.lifemath.net");
    h.oncologySociety = QStringLiteral("https://www.esmo.org");
    h.literature = QStringLiteral("https://www.ncbi.nlm.nih.gov");
    return h;
}

LinkHosts LinkHosts::read(const QString& settingsFile)
{
    LinkHosts h = defaults();
    const QSettings ini(settingsFile, QSettings::IniFormat);
    const auto take = [&ini](const char* key, QString& field) {
        const QString v = ini.value(QStringLiteral("Linkler/") + QLatin1String(key)).toString().trimmed();
        if (!v.isEmpty())
            field = v;
    };
    take("AnaSayfa", h.homePage);
    take("NCCN", h.guidelines);
    take("IlacEtkilesim", h.drugInteractions);
    take("KanserBilgi", h.cancerInfo);
    take("KanserBilgiAdi", h.cancerInfoCaption);
    take("Outcome", h.outcome);
    take("ESMO", h.oncologySociety);
    take("PubMed", h.literature);
    return h;
}

QUrl joinHostPath(const QString& host, const QString& path)
{
    QString h = host.trimmed();
    while (h.endsWith(QLatin1Char('/')))
        h.chop(1);
    return QUrl(h + path);
}

std::vector<LinkTarget> linkTargets(const LinkHosts& hosts, const QDir& programDir)
{
    return {
        {QStringLiteral("cxButton5"), QStringLiteral("İlaç Etkileşim"),
         joinHostPath(hosts.drugInteractions, QStringLiteral("/drug_interactions.html"))},
        {QStringLiteral("cxButton7"), hosts.cancerInfoCaption,
         joinHostPath(hosts.cancerInfo, QStringLiteral("/saglik/index.php"))},
        {QStringLiteral("cxButton8"), QStringLiteral("Outcome Calculaters"),
         joinHostPath(hosts.outcome, QStringLiteral("/cancer/"))},
        {QStringLiteral("cxButton9"), QStringLiteral("ESMO"),
         joinHostPath(hosts.oncologySociety, QStringLiteral("/Guidelines"))},
        {QStringLiteral("cxButton10"), QStringLiteral("CTCAE TOKSİSİTE"),
         QUrl::fromLocalFile(programDir.filePath(QStringLiteral("Raporlar/CTCAE_4_03.pdf")))},
        {QStringLiteral("cxButton11"), QStringLiteral("PUBMED"),
         joinHostPath(hosts.literature, QStringLiteral("/pubmed/"))},
    };
}

QUrl addressFromUserText(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    if (QFileInfo(typed).isAbsolute() && QFileInfo::exists(typed))
        return QUrl::fromLocalFile(typed);
    const QUrl url = QUrl::fromUserInput(typed);
    return url.isValid() ? url : QUrl();
}

}  // namespace zev
