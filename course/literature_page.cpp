#include "literature_page.h"

#include "dialogs.h"
#include "preview_window.h"
#include "sql_exec.h"
#include "tree_columns.h"
#include "values.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zev::course {

namespace {

const QString kNote = QStringLiteral(
    "Bu bölümde örnek sonuçlar mevcuttur. Tüm bilgiler mevcut değil ve yapımı devam etmektedir!");
const QString kSourcesSql = QStringLiteral(
    "Select * From t_kaynak where KUR_ID=(SELECT ID FROM t_kur WHERE PROTOKOL_ID=:PROTOKOL_ID)");
constexpr int kPictureColumn = kSourceColumns;
constexpr int kPictureRole = Qt::UserRole + 20;
constexpr int kSourceIdRole = Qt::UserRole + 21;

const char* const kFigureColumns[] = {
    "CR", "CR_1", "CR_2", "CR_3", "DFS_AY_1", "DFS_AY_2", "DFS_AY_3", "DM_AY_1", "DM_AY_2",
    "DM_AY_3", "LR_AY_1", "LR_AY_2", "LR_AY_3", "OS_AY", "OS_AY_1", "OS_AY_2", "OS_AY_3", "PR",
    "PR_1", "PR_2", "PR_3", "SR", "SR_1", "SR_2", "SR_3", "TS_1", "TS_2", "TS_3", "TTP_AY", "ORR"};

}  // namespace

double SourceRecord::figure(const QString& name) const
{
    for (const auto& [n, v] : figures)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return 0;
}

std::vector<SourceTableRow> sourceRows(const SourceRecord& s)
{
    auto num = [&s](const char* name) { return values::numberText(s.figure(QString::fromLatin1(name))); };
    auto row = [&s](QStringList cells, bool heading = false) {
        while (cells.size() < kSourceColumns)
            cells << QString();
        return SourceTableRow{cells, QByteArray(), s.id, heading};
    };
    auto piece = [&s](int i) { return i < 3 ? s.text.mid(i * 100, 100) : s.text.mid(300); };
    std::vector<SourceTableRow> rows;
    rows.push_back(row({QString::number(s.id), piece(0), QStringLiteral("YIL"), QStringLiteral("LOKAL REKÜRRENS (%)"),
                        QStringLiteral("HASTALIKSIZ SAĞ KALIM (DFS %)"), QStringLiteral("UZAK METASTAZ (%)"),
                        QStringLiteral("GENEL SAĞ KALIM (%)"), QStringLiteral("TAM YANIT (%)"), kShowPicture},
                       true));
    rows.front().picture = s.picture;
    for (int i = 1; i <= 3; ++i) {
        const QByteArray n = QByteArray::number(i);
        auto fig = [&](const char* stem) { return num((QByteArray(stem) + n).constData()); };
        rows.push_back(row({QString(), piece(i), fig("TS_"), fig("LR_AY_"), fig("DFS_AY_"), fig("DM_AY_"),
                            fig("OS_AY_"), fig("CR_")}));
    }
    rows.push_back(row({}));
    rows.push_back(row({}));
    rows.push_back(row({QString(), QString(), QStringLiteral("PARSİAL YANIT (%)"), QStringLiteral("STABİL YANIT (%)"),
                        QStringLiteral("TAM YANIT (%)"), QStringLiteral("OBJECTİF YANIT ORANI (ORR %)"),
                        QStringLiteral("PROGRESYONSUZ SAĞ KALIM (TTP,PFS (AY))"), QStringLiteral("GENEL SAĞ KALIM (AY)")},
                       true));
    rows.push_back(row({QString(), QString(), num("PR"), num("SR"), num("CR"), num("ORR"), num("TTP_AY"), num("OS_AY")}));
    rows.push_back(row({}));
    return rows;
}

LiteraturePage::LiteraturePage(Connection& connection, Dialogs& dialogs, const QString& picturesDir, QWidget* parent)
    : QWidget(parent), qKaynak(connection, QStringLiteral("qKaynak")), m_dialogs(dialogs), m_picturesDir(picturesDir)
{
    setObjectName(QStringLiteral("pnlKaynak"));
    Tree_Kaynak = new QTreeWidget(this);
    Tree_Kaynak->setObjectName(QStringLiteral("Tree_Kaynak"));
    Tree_Kaynak->setRootIsDecorated(false);
    Tree_Kaynak->setAlternatingRowColors(false);
    Tree_Kaynak->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stats::ResetTree(*Tree_Kaynak);
    const struct {
        const char* name;
        const char* caption;
    } columns[] = {{"Tree_Kaynak_Id", "KAYIT NO"}, {"Tree_Kaynak_Aciklama", "KAYNAK"}, {"Tree_Kaynak_Yil", ""},
                   {"Tree_Kaynak_1", ""},          {"Tree_Kaynak_2", ""},            {"Tree_Kaynak_3", ""},
                   {"Tree_Kaynak_4", ""},          {"Tree_Kaynak_5", ""},            {"Tree_Kaynak_6", "Grafik Önizleme"},
                   {"Tree_Kaynak_7", ""}};
    int tag = 0;
    for (const auto& c : columns)
        stats::AddTreeColumn(QString::fromLatin1(c.name), QString::fromUtf8(c.caption), *Tree_Kaynak, tag++,
                             QStringLiteral("S"), QStringLiteral("L"));
    Tree_Kaynak->setColumnHidden(kPictureColumn, true);
    Tree_Kaynak->header()->setSectionsClickable(false);
    connect(Tree_Kaynak, &QTreeWidget::itemDoubleClicked, this, [this] { previewFocusedRow(); });

    lblNot = new QLabel(kNote, this);
    lblNot->setObjectName(QStringLiteral("lblKaynakNot"));
    QFont f = lblNot->font();
    f.setBold(true);
    lblNot->setFont(f);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Tree_Kaynak, 1);
    l->addWidget(lblNot);
}

void LiteraturePage::load(const QVariant& protocolId)
{
    Tree_Kaynak->clear();
    if (protocolId.isNull() || protocolId.toString().isEmpty())
        return;
    if (!ExecuteSql(qKaynak, kSourcesSql, SqlValues{{QStringLiteral("PROTOKOL_ID"), protocolId}}))
        return;
    QFont bold = Tree_Kaynak->font();
    bold.setBold(true);
    const QBrush headingBack = palette().brush(QPalette::AlternateBase);
    for (qKaynak.first(); !qKaynak.eof(); qKaynak.next()) {
        SourceRecord s;
        s.id = qKaynak.field(QStringLiteral("ID")).asInteger();
        s.text = qKaynak.field(QStringLiteral("KAYNAK")).asString();
        for (const char* c : kFigureColumns) {
            const Field f = qKaynak.field(QString::fromLatin1(c));
            s.figures.emplace_back(f.name(), f.isNull() ? 0.0 : f.asDouble());
        }
        s.picture = qKaynak.field(QStringLiteral("RES")).value().toByteArray();
        for (const SourceTableRow& r : sourceRows(s)) {
            auto* item = new QTreeWidgetItem(Tree_Kaynak, r.cells);
            item->setData(kPictureColumn, kPictureRole, r.picture);
            item->setData(0, kSourceIdRole, r.sourceId);
            if (r.heading && !r.cells.value(2).isEmpty())
                for (int c = 0; c < kSourceColumns; ++c) {
                    item->setFont(c, bold);
                    item->setBackground(c, headingBack);
                }
        }
    }
    for (int c = 0; c < kSourceColumns; ++c)
        Tree_Kaynak->resizeColumnToContents(c);
}

void LiteraturePage::previewFocusedRow()
{
    QTreeWidgetItem* item = Tree_Kaynak->currentItem();
    if (!item || item->text(kSourceColumns - 1) != kShowPicture)
        return;
    TF_Preview preview(window());
    const QByteArray picture = item->data(kPictureColumn, kPictureRole).toByteArray();
    if (!picture.isEmpty()) {
        // The figure of this row's own source, kept as a file in the pictures folder as well.
        const QString id = QString::number(item->data(0, kSourceIdRole).toLongLong());
        preview.setWindowTitle(preview.windowTitle() + QStringLiteral(" kAYNAK nO : ") + id);
        QDir().mkpath(m_picturesDir);
        QFile file(QDir(m_picturesDir).filePath(id));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(picture);
        preview.showPicture(picture, file.fileName());
    } else {
        preview.showPicture(QDir(m_picturesDir).filePath(QStringLiteral("banner_6.jpg")));
    }
    m_dialogs.execModal(preview);
}

}  // namespace zev::course
