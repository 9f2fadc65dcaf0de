#pragma once
// The guideline menu "PopUpNCCN" and where each guideline document is read from: the program's
// "NCCN" folder when the file is there, otherwise the guideline publisher's site.

#include <QDir>
#include <QString>
#include <QUrl>
#include <span>

namespace zev {

struct GuidelineItem {
    const char* name;     // the menu item's object name and, but for one, the document's name
    const char* caption;  // Turkish caption of the menu item
};

// The 41 items in menu order.
std::span<const GuidelineItem> guidelineItems();

// The document's file name without ".pdf": the item's name, "head-and-neck" for "head_and_neck".
QString guidelineDocumentName(const QString& itemName);

// The path of the document on the publisher's site.
QString guidelineWebPath(const QString& itemName);

// "NCCN/<document>.pdf" in `programDir` when that file exists, otherwise `publisherHost` with the
// web path. `publisherHost` is a scheme and host such as "https://www.nccn.org".
QUrl guidelineAddress(const QDir& programDir, const QString& publisherHost, const QString& itemName);

}  // namespace zev
