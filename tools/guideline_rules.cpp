#include "guideline_rules.h"

#include <QFileInfo>
#include <array>

namespace zev {

namespace {

constexpr std::array<GuidelineItem, 41> kItems{{
    {"all", "Akut Lenfoblastik Lösemi"},
    {"aml", "Akut Myeloid Lösemi"},
    {"anal", "Anal Karsinom"},
    {"head_and_neck", "Baş Boyun"},
    {"nmsc", "Bazal Hücreli Deri Kanseri"},
    {"kidney", "Böbrek"},
    {"dfsp", "Dermatofibrosarkoma Protuberans"},
    {"uterine", "Endometrium"},
    {"hepatobiliary", "Hepatobiliyer"},
    {"hodgkins", "Hodgkin"},
    {"bone", "Kemik"},
    {"colon", "Kolon"},
    {"cml", "Kronik Myeloid Lösemi"},
    {"sclc", "Küçük Hücreli Akciğer"},
    {"nscl", "Küçük Hücreli Dışı Akciğer"},
    {"mpm", "Malign Plevral Mezotelyoma"},
    {"melanoma", "Melanom"},
    {"breast", "Meme"},
    {"mcc", "Merkel Hücreli Karsinom"},
    {"bladder", "Mesane "},
    {"gastric", "Mide"},
    {"myeloma", "Myelom"},
    {"mds", "Myelodisplastik Sendrom"},
    {"nhl", "Non Hodgkin Lenfoma"},
    {"neuroendocrine", "Nöroendokrin"},
    {"occult", "Okkült"},
    {"ovarian", "Over"},
    {"esophageal", "Özofagus"},
    {"pancreatic", "Pankreas"},
    {"penile", "Penil"},
    {"prostate", "Prostat"},
    {"rectal", "Rectal"},
    {"cns", "Santral Sinir Sistemi"},
    {"sarcoma", "Sarkom"},
    {"cervical", "Serviks"},
    {"amyloidosis", "Sistemik Hafif Zincirli Amiloidoz"},
    {"squamous", "Skuamöz hücreli deri kanseri"},
    {"testicular", "Testis"},
    {"thymic", "Timik"},
    {"thyroid", "Thyroid"},
    {"waldenstroms", "Waldenstrom/Lenfoblastik Lenfoma"},
}};

}  // namespace

std::span<const GuidelineItem> guidelineItems()
{
    return kItems;
}

QString guidelineDocumentName(const QString& itemName)
{
    if (itemName == QLatin1String("head_and_neck"))
        return QStringLiteral("head-and-neck");
    return itemName;
}

QString guidelineWebPath(const QString& itemName)
{
    return QStringLiteral("/professionals/physician_gls/pdf/") + guidelineDocumentName(itemName)
           + QStringLiteral(".pdf");
}

QUrl guidelineAddress(const QDir& programDir, const QString& publisherHost, const QString& itemName)
{
    const QString local = programDir.filePath(QStringLiteral("NCCN/") + guidelineDocumentName(itemName)
                                              + QStringLiteral(".pdf"));
    if (QFileInfo(local).isFile())
        return QUrl::fromLocalFile(local);
    QString host = publisherHost;
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return QUrl(host + guidelineWebPath(itemName));
}

}  // namespace zev
