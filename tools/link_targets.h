#pragma once
// The web hosts the link bar opens and the targets of its buttons. The hosts are settings of the
// installation ("Ayarlar.ini", section "Linkler"); a missing or empty key takes the default.

#include <QDir>
#include <QString>
#include <QUrl>
#include <vector>

namespace zev {

struct LinkHosts {
    QString homePage;           // AnaSayfa: the page the browser starts with
    QString guidelines;         // NCCN: the guideline publisher
    QString drugInteractions;   // IlacEtkilesim: the drug information site
    QString cancerInfo;         // KanserBilgi: the Turkish cancer information site
    QString cancerInfoCaption;  // KanserBilgiAdi: its button caption
    QString outcome;            // Outcome: the cancer outcome calculator site
    QString oncologySociety;    // ESMO
    QString literature;         // PubMed: the literature search site

    static LinkHosts defaults();
    // Reads section "Linkler" of the INI file at `settingsFile`.
    static LinkHosts read(const QString& settingsFile);
};

struct LinkTarget {
    QString button;   // object name of the button, "cxButton5" ...
    QString caption;
    QUrl address;
};

// The buttons below "NCCN Klavuzlar", top to bottom. The CTCAE button opens
// "Raporlar/CTCAE_4_03.pdf" in `programDir`.
std::vector<LinkTarget> linkTargets(const LinkHosts& hosts, const QDir& programDir);

// Host followed by path, with exactly one "/" between them.
QUrl joinHostPath(const QString& host, const QString& path);

// What the user typed into the address field as an address: a bare host gets "https://", an
// existing local path becomes a file address. Empty when nothing usable was typed.
QUrl addressFromUserText(const QString& text);

}  // namespace zev
