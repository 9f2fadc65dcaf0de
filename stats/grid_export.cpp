#include "grid_export.h"

#include "app_context.h"
#include "dialogs.h"
#include "export_table.h"
#include "export_writers.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTableView>
#include <QTreeView>
#include <QUrl>

namespace zev::stats {

namespace {

struct KindInfo {
    int kind;
    const char16_t* filterName;
    const char16_t* extension;
};

constexpr KindInfo kKinds[] = {
    {ExportKind::Spreadsheet, u"EXCEL Dosyaları", u"xlsx"},
    {ExportKind::Xml, u"XML Dosyaları", u"xml"},
    {ExportKind::Text, u"Text Dosyaları", u"txt"},
    {ExportKind::Html, u"Html Dosyaları", u"html"},
    {ExportKind::Csv, u"CSV Dosyaları", u"csv"},
};

const KindInfo* kindInfo(int kind)
{
    for (const KindInfo& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

const QString kSaveTitle = QStringLiteral("Kaydet");
const QString kAskTitle = QStringLiteral("Uyarı");
const QString kSavedQuestion = QStringLiteral(" isimli dosya kayıt edilmiştir.Dosya Açılsın Mı?");

// Whether `suffix` (after the last dot of a file name) is an extension: up to five letters and
// digits with at least one letter. "Rapor 01.02.2026" and "Dr. Ali" have none.
bool isExtension(const QString& suffix)
{
    if (suffix.isEmpty() || suffix.size() > 5)
        return false;
    bool letter = false;
    for (QChar ch : suffix) {
        if (ch.isLetter())
            letter = true;
        else if (!ch.isDigit())
            return false;
    }
    return letter;
}

// The base name as a file name: characters no file name may hold become "-" (a date written
// "12/23/2026" by the regional settings).
QString fileNameOf(const QString& baseName)
{
    QString name = baseName;
    for (QChar& ch : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(ch) || ch.unicode() < 0x20)
            ch = u'-';
    return name;
}

// The chosen name with the kind's extension in place of the typed one, or added when none.
QString withExtension(const QString& chosen, const QString& extension)
{
    const QFileInfo info(chosen);
    QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0 && (dot == name.size() - 1 || isExtension(name.mid(dot + 1))))
        name.truncate(dot);
    return info.dir().filePath(name + u'.' + extension);
}

void saveFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return;
    const QString reason = file.errorString();
    file.cancelWriting();
    throw ExportError(QStringLiteral("Dosya yazılamadı: %1\n%2").arg(QDir::toNativeSeparators(path), reason), path);
}

QByteArray fileBytes(int kind, const detail::ExportTable& table, const QString& title, const QString& path,
                     const QLocale& locale)
{
    switch (kind) {
    case ExportKind::Spreadsheet:
        return detail::writeXlsx(table, title, path);
    case ExportKind::Xml:
        return detail::writeXml(table, title);
    case ExportKind::Text:
        return detail::writeText(table);
    case ExportKind::Html:
        return detail::writeHtml(table, title);
    case ExportKind::Csv:
        return detail::writeCsv(table, detail::csvSeparator(locale));
    default:
        return {};
    }
}

QString exportView(const ExportPlace& place, int kind, QAbstractItemView& view, const QString& baseName,
                   const ExportOptions& options, detail::RowDepth depth)
{
    const KindInfo* info = kindInfo(kind);
    const QString extension = QString::fromUtf16(info->extension);

    // Hidden from before the dialog until the end, whatever happens in between.
    HiddenColumns hidden(detail::columnHeader(view), options.hiddenColumns);

    const QDir reports(place.reportsDir);
    if (!reports.exists())
        QDir().mkpath(place.reportsDir);
    const QString proposed = reports.filePath(fileNameOf(baseName) + u'.' + extension);
    const QString chosen = place.dialogs.saveFileName(kSaveTitle, proposed, exportFilter(kind));
    if (chosen.isEmpty())
        return {};
    const QString path = withExtension(QDir::cleanPath(reports.absoluteFilePath(chosen)), extension);

    const detail::ExportTable table = detail::readView(view, depth, options.valueRole);
    saveFile(path, fileBytes(kind, table, QFileInfo(path).completeBaseName(), path, view.locale()));

    // The question names the file written, which may differ from the name typed.
    if (place.dialogs.ask(kAskTitle, QDir::toNativeSeparators(path) + kSavedQuestion, Dialogs::Preselect::Yes))
        place.dialogs.openUrl(QUrl::fromLocalFile(path));
    return path;
}

}  // namespace

ExportPlace::ExportPlace(const AppContext& context) : dialogs(context.dialogs()), reportsDir(context.reportsDir()) {}

QString exportFilter(int kind)
{
    const KindInfo* info = kindInfo(kind);
    if (!info)
        return {};
    return QStringLiteral("%1 (*.%2)").arg(QString::fromUtf16(info->filterName), QString::fromUtf16(info->extension));
}

QString exportExtension(int kind)
{
    const KindInfo* info = kindInfo(kind);
    return info ? QString::fromUtf16(info->extension) : QString();
}

QString ExportGrid(const ExportPlace& place, int kind, QAbstractItemView& view, const QString& baseName,
                   const ExportOptions& options)
{
    if (kind < ExportKind::Spreadsheet || kind > ExportKind::Html)
        return {};
    return exportView(place, kind, view, baseName, options, detail::RowDepth::TopLevel);
}

QString ExportTree(const ExportPlace& place, int kind, QTreeView& tree, const QString& baseName,
                   const ExportOptions& options)
{
    if (kind < ExportKind::Spreadsheet || kind > ExportKind::Csv)
        return {};
    const auto depth = kind == ExportKind::Csv ? detail::RowDepth::TopLevel : detail::RowDepth::AllLevels;
    return exportView(place, kind, tree, baseName, options, depth);
}

// --- HiddenColumns ---

HiddenColumns::HiddenColumns(QHeaderView* header, const QList<int>& columns) : m_header(header)
{
    if (!m_header)
        return;
    for (int c : columns) {
        if (c < 0 || c >= m_header->count())
            continue;
        m_previous << std::pair{c, m_header->isSectionHidden(c)};
        m_header->setSectionHidden(c, true);
    }
}

HiddenColumns::HiddenColumns(QTreeView& tree, const QList<int>& columns) : HiddenColumns(tree.header(), columns) {}

HiddenColumns::HiddenColumns(QTableView& view, const QList<int>& columns)
    : HiddenColumns(view.horizontalHeader(), columns)
{
}

HiddenColumns::~HiddenColumns()
{
    if (!m_header)
        return;
    // In reverse, so that a column listed twice gets its first state back.
    for (auto it = m_previous.crbegin(); it != m_previous.crend(); ++it)
        m_header->setSectionHidden(it->first, it->second);
}

}  // namespace zev::stats
