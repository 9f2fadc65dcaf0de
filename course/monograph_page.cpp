#include "monograph_page.h"

#include "dataset.h"
#include "dataset_grid.h"
#include "dataset_table_model.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace zev::course {

namespace {

const char* const kColumns[] = {
    "ILAC_ID", "ILAC_ADI", "YAN_ETKI", "DIKKAT", "KARACİGER_YETMEZLIGI", "BOBREK_YETMEZLIGI",
    "ETKI_MEKANIZMASI", "HAMILE", "EMZIRME", "ARAC_MAKINE", "UYGULAMA_YOLU", "HANGI_MAYI", "MG/ML_ALT",
    "MG/ML_UST", "KAC_CC", "SURE", "SURE_BIRIM", "GECICI_KES", "KALICI_KES", "ALLERJI", "PIYASA_SEKLI",
    "KONTRENDIKASYON", "SAKLANMA_SEKLI", "KULLANILMAYAN_KISIM", "METABOLISMA", "EKSKRESYON", "KATABOLİZMA",
    "YARILANMA_OMRU_SAAT", "YARILANMA_OMRU_GUN", "SUT"};

const QString kNote = QStringLiteral(
    "Prospektüs bölümünde ilaçların yan etkileri dışındaki bilgiler daha sonra ayrıntılı olarak eklenecektir.");

}  // namespace

QStringList MonographPage::columnNames()
{
    QStringList out;
    for (const char* c : kColumns)
        out << QString::fromUtf8(c);
    return out;
}

MonographPage::MonographPage(Dataset& drugs, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlIlac"));
    QList<ui::GridColumn> columns;
    for (const QString& c : columnNames())
        columns << ui::GridColumn::byType(c, c);
    m_model = new ui::DatasetTableModel(drugs, columns, this);
    m_model->setCellHints(true);
    Col_Ilac_ = new ui::DatasetGrid(this);
    Col_Ilac_->setObjectName(QStringLiteral("Col_Ilac_"));
    Col_Ilac_->setDatasetModel(m_model);
    Col_Ilac_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Col_Ilac_->setWordWrap(true);
    Col_Ilac_->setColumnWidth(m_model->columnOf(QStringLiteral("ILAC_ADI")), 140);
    Col_Ilac_->setColumnWidth(m_model->columnOf(QStringLiteral("YAN_ETKI")), 320);
    Col_Ilac_->setColumnWidth(m_model->columnOf(QStringLiteral("DIKKAT")), 220);
    Col_Ilac_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // New rows follow the switch.
    connect(m_model, &QAbstractItemModel::modelReset, this, &MonographPage::fitRows);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &MonographPage::fitRows);

    lblNot = new QLabel(kNote, this);
    lblNot->setObjectName(QStringLiteral("lblIlacNot"));
    lblNot->setWordWrap(true);
    QFont f = lblNot->font();
    f.setBold(true);
    lblNot->setFont(f);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Col_Ilac_, 1);
    l->addWidget(lblNot);
}

void MonographPage::setAutomaticRowHeight(bool on)
{
    m_autoHeight = on;
    fitRows();
}

void MonographPage::fitRows()
{
    QHeaderView* rows = Col_Ilac_->verticalHeader();
    if (m_autoHeight) {
        rows->setSectionResizeMode(QHeaderView::ResizeToContents);
    } else {
        rows->setSectionResizeMode(QHeaderView::Interactive);
        for (int r = 0; r < m_model->rowCount(); ++r)
            Col_Ilac_->setRowHeight(r, rows->defaultSectionSize());
    }
}

}  // namespace zev::course
