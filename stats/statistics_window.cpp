#include "statistics_window.h"

#include "app_context.h"
#include "connection.h"
#include "dialogs.h"
#include "grid_export.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace zev::stats {

namespace {

// Each drug row of each stored course, with its course, doctor, diagnosis group, protocol, plan
// and drug. A course keeps its diagnosis group as t_tani_tanim.ID and its protocol as t_tani.ID,
// which is the PROTOKOL_ID of the protocol's t_kur row; the outer joins keep a drug row whose
// doctor, group, protocol, plan or catalogue drug is missing. The course date is read as stored;
// the pivot takes its day from the stored digits (cheaper than the engine's date functions).
const QString kQuery = QStringLiteral(
    "Select D.UNVAN&' '&D.AD&' '&D.SOYAD AS DOKTOR_AD,H.Isim AS HASTA_ADI,H.Cinsiyet AS CINSIYET,\n"
    "H.BOY AS BOY,H.Kilo AS KİLO,H.YAS AS YAS,H.Tarih AS KUR_TARIHI,H.VYA AS VYA,H.GFR AS GFR,"
    "H.Kreatinin AS KREATİNİN,\n"
    "g.ACIKLAMA as TANI, k.K_ADI as KÜR,p.ACIKLAMA AS PLAN,kd.ILAC\n"
    "From (((((t_hasta_kur_detay hd INNER JOIN t_hasta_kur h ON h.ID=hd.HASTA_KUR_ID)\n"
    "LEFT JOIN t_doktor_tanim d ON h.DOKTOR_ID=d.ID) LEFT JOIN t_tani_tanim g ON H.Tani_Id=g.ID)\n"
    "LEFT JOIN t_kur k ON H.Kur_Id=k.PROTOKOL_ID) LEFT JOIN t_plan p ON h.Plan_Id=p.ID)\n"
    "LEFT JOIN t_kur_detay kd ON hd.ILAC_ID=kd.ID");

// About as many rows as the statement gives: every drug row of a course.
const QString kCountQuery = QStringLiteral("SELECT Count(*) AS N FROM t_hasta_kur_detay");
// Fields read as dates whatever form the statement gives them in.
const QStringList kDateFields{QStringLiteral("KUR_TARIHI")};
// Above this many records a change of the layout shows the busy pointer while it is computed.
constexpr int kBusyRecords = 200000;
constexpr int kProgressMs = 100;

struct OpeningField {
    const char* name;
    PivotArea area;
    PivotSummary summary;
    bool totals;
};

// In their order within each area.
const OpeningField kOpening[] = {
    {"BOY", PivotArea::Data, PivotSummary::Average, true},
    {"KİLO", PivotArea::Data, PivotSummary::Average, true},
    {"DOKTOR_AD", PivotArea::Column, PivotSummary::Count, false},
    {"ILAC", PivotArea::Row, PivotSummary::Count, false},
    {"GFR", PivotArea::Filter, PivotSummary::Average, true},
    {"HASTA_ADI", PivotArea::Filter, PivotSummary::Count, false},
    {"KREATİNİN", PivotArea::Filter, PivotSummary::Average, true},
    {"KUR_TARIHI", PivotArea::Filter, PivotSummary::Count, false},
    {"PLAN", PivotArea::Filter, PivotSummary::Count, false},
    {"TANI", PivotArea::Filter, PivotSummary::Count, false},
    {"VYA", PivotArea::Filter, PivotSummary::Average, true},
    {"YAS", PivotArea::Filter, PivotSummary::Average, true},
    {"CINSIYET", PivotArea::Filter, PivotSummary::Count, false},
    {"KÜR", PivotArea::Filter, PivotSummary::Count, false},
};

QString areaMoveText(PivotArea area)
{
    switch (area) {
    case PivotArea::Row:
        return QStringLiteral("Satır Alanına Taşı");
    case PivotArea::Column:
        return QStringLiteral("Sütun Alanına Taşı");
    case PivotArea::Data:
        return QStringLiteral("Veri Alanına Taşı");
    case PivotArea::Filter:
        return QStringLiteral("Filtre Alanına Taşı");
    case PivotArea::None:
        break;
    }
    return QStringLiteral("Alan Listesine Taşı");
}

}  // namespace

// --- PivotAreaList ---

const QString PivotAreaList::kMimeType = QStringLiteral("application/x-zev-pivot-field");

PivotAreaList::PivotAreaList(PivotArea area, QWidget* parent) : QListWidget(parent), m_area(area)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int PivotAreaList::fieldOf(const QListWidgetItem* item)
{
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

QStringList PivotAreaList::mimeTypes() const
{
    return {kMimeType};
}

QMimeData* PivotAreaList::mimeData(const QList<QListWidgetItem*>& items) const
{
    if (items.isEmpty())
        return nullptr;
    auto* mime = new QMimeData;
    mime->setData(kMimeType, QByteArray::number(fieldOf(items.first())));
    return mime;
}

Qt::DropActions PivotAreaList::supportedDropActions() const
{
    return Qt::MoveAction;
}

void PivotAreaList::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(kMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PivotAreaList::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(kMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PivotAreaList::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(kMimeType)) {
        event->ignore();
        return;
    }
    bool ok = false;
    const int field = event->mimeData()->data(kMimeType).toInt(&ok);
    if (!ok) {
        event->ignore();
        return;
    }
    // Before the item under the pointer, or after it in its lower half; at the end below all.
    const QPoint at = event->position().toPoint();
    int position = count();
    if (QListWidgetItem* item = itemAt(at)) {
        const QRect r = visualItemRect(item);
        position = row(item) + (at.y() > r.center().y() ? 1 : 0);
    }
    // The list is rebuilt from the model: Qt must not remove the dragged item itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit fieldDropped(field, m_area, position);
}

void PivotAreaList::keyPressEvent(QKeyEvent* event)
{
    const int field = fieldOf(currentItem());
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (field >= 0 && ((ctrl && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down))
                       || (event->key() == Qt::Key_Delete && m_area != PivotArea::None))) {
        emit fieldKey(field, event->key());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void PivotAreaList::contextMenuEvent(QContextMenuEvent* event)
{
    QListWidgetItem* item = nullptr;
    QPoint at;
    if (event->reason() == QContextMenuEvent::Keyboard) {
        item = currentItem();
        if (item)
            at = viewport()->mapToGlobal(visualItemRect(item).center());
    } else {
        item = itemAt(viewport()->mapFromGlobal(event->globalPos()));
        at = event->globalPos();
    }
    if (!item) {
        event->ignore();
        return;
    }
    setCurrentItem(item);
    event->accept();
    emit fieldMenuRequested(fieldOf(item), at);
}

// --- PivotFilterDialog ---

PivotFilterDialog::PivotFilterDialog(const PivotModel& model, int field, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TF_IstatistikFiltre"));
    setWindowTitle(model.pivotData()->fieldName(field) + QStringLiteral(" Filtresi"));
    auto* layout = new QVBoxLayout(this);
    lstDegerler = new QListWidget(this);
    lstDegerler->setObjectName(QStringLiteral("lstDegerler"));
    const QSet<int> excluded = model.excluded(field);
    for (int p = 0; p < model.pivotData()->valueCount(field); ++p) {
        auto* item = new QListWidgetItem(model.valueText(field, p), lstDegerler);
        item->setData(Qt::UserRole, p);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(excluded.contains(p) ? Qt::Unchecked : Qt::Checked);
    }
    layout->addWidget(lstDegerler);

    auto* buttons = new QHBoxLayout;
    btnTumu = new QPushButton(QStringLiteral("Tümünü Seç"), this);
    btnTumu->setObjectName(QStringLiteral("btnTumu"));
    btnHicbiri = new QPushButton(QStringLiteral("Seçimleri Kaldır"), this);
    btnHicbiri->setObjectName(QStringLiteral("btnHicbiri"));
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    btnVazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnVazgec->setObjectName(QStringLiteral("btnVazgec"));
    buttons->addWidget(btnTumu);
    buttons->addWidget(btnHicbiri);
    buttons->addStretch(1);
    buttons->addWidget(btnTamam);
    buttons->addWidget(btnVazgec);
    layout->addLayout(buttons);

    auto checkAll = [this](Qt::CheckState state) {
        for (int i = 0; i < lstDegerler->count(); ++i)
            lstDegerler->item(i)->setCheckState(state);
    };
    connect(btnTumu, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Checked); });
    connect(btnHicbiri, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Unchecked); });
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstDegerler, &QListWidget::itemChanged, this, &PivotFilterDialog::updateOk);
    updateOk();
    resize(320, 420);
}

QSet<int> PivotFilterDialog::excluded() const
{
    QSet<int> out;
    for (int i = 0; i < lstDegerler->count(); ++i)
        if (lstDegerler->item(i)->checkState() != Qt::Checked)
            out.insert(lstDegerler->item(i)->data(Qt::UserRole).toInt());
    return out;
}

// Showing no value at all would leave an empty table: at least one value stays ticked.
void PivotFilterDialog::updateOk()
{
    bool any = false;
    for (int i = 0; i < lstDegerler->count() && !any; ++i)
        any = lstDegerler->item(i)->checkState() == Qt::Checked;
    btnTamam->setEnabled(any || lstDegerler->count() == 0);
}

// --- TF_Istatistik ---

const QString TF_Istatistik::kCaption = QStringLiteral("İstatistik Ekranı");
const QString TF_Istatistik::kStatement = kQuery;
const QString TF_Istatistik::kExportName = QStringLiteral("İstatistik");

TF_Istatistik::TF_Istatistik(AppContext& context, QWidget* parent)
    : QWidget(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("TF_Istatistik"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);

    tbIstatistik = new QToolBar(this);
    tbIstatistik->setObjectName(QStringLiteral("tbIstatistik"));
    tbIstatistik->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto makeAction = [this](QAction*& action, const char* name, const QString& text) {
        action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        tbIstatistik->addAction(action);
        this->addAction(action);
    };
    makeAction(actExcel, "actExcel", QStringLiteral("Excel'e Kaydet"));
    makeAction(actXml, "actXml", QStringLiteral("Xml Olarak Kaydet"));
    makeAction(actTxt, "actTxt", QStringLiteral("Txt Olarak Kaydet"));
    makeAction(actHtml, "actHtml", QStringLiteral("Html Olarak Kaydet"));
    tbIstatistik->addSeparator();
    makeAction(actYenile, "actYenile", QStringLiteral("Yenile"));
    connect(actExcel, &QAction::triggered, this, [this] { exportResult(ExportKind::Spreadsheet); });
    connect(actXml, &QAction::triggered, this, [this] { exportResult(ExportKind::Xml); });
    connect(actTxt, &QAction::triggered, this, [this] { exportResult(ExportKind::Text); });
    connect(actHtml, &QAction::triggered, this, [this] { exportResult(ExportKind::Html); });
    connect(actYenile, &QAction::triggered, this, &TF_Istatistik::reload);
    outer->addWidget(tbIstatistik);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(splitter, 1);

    auto* fieldsPanel = new QWidget(splitter);
    auto* fieldsLayout = new QVBoxLayout(fieldsPanel);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    auto addList = [&](PivotAreaList*& list, const char* name, const QString& caption, PivotArea area, int stretch) {
        auto* box = new QGroupBox(caption, fieldsPanel);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(4, 4, 4, 4);
        list = new PivotAreaList(area, box);
        list->setObjectName(QString::fromLatin1(name));
        l->addWidget(list);
        fieldsLayout->addWidget(box, stretch);
        connect(list, &PivotAreaList::fieldDropped, this, [this](int field, PivotArea to, int position) {
            // The drop names a place between the list's fields; within its own area a field
            // taken from above that place lands one higher.
            const int now = int(m_model->fieldsIn(to).indexOf(field));
            if (m_model->area(field) == to && now >= 0 && now < position)
                --position;
            m_model->moveField(field, to, position);
        });
        connect(list, &PivotAreaList::fieldKey, this, &TF_Istatistik::onFieldKey);
        connect(list, &PivotAreaList::fieldMenuRequested, this, &TF_Istatistik::showFieldMenu);
    };
    addList(lstAlanlar, "lstAlanlar", QStringLiteral("Alan Listesi"), PivotArea::None, 2);
    addList(lstFiltre, "lstFiltre", QStringLiteral("Filtre Alanı"), PivotArea::Filter, 4);
    addList(lstSutun, "lstSutun", QStringLiteral("Sütun Alanı"), PivotArea::Column, 2);
    addList(lstSatir, "lstSatir", QStringLiteral("Satır Alanı"), PivotArea::Row, 2);
    addList(lstVeri, "lstVeri", QStringLiteral("Veri Alanı"), PivotArea::Data, 2);

    auto* resultPanel = new QWidget(splitter);
    auto* resultLayout = new QVBoxLayout(resultPanel);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    m_model = new PivotModel(this);
    m_model->setObjectName(QStringLiteral("mdlIstatistik"));
    grdIstatistik = new QTableView(resultPanel);
    grdIstatistik->setObjectName(QStringLiteral("grdIstatistik"));
    grdIstatistik->setModel(m_model);
    grdIstatistik->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdIstatistik->setAlternatingRowColors(true);
    grdIstatistik->verticalHeader()->hide();
    grdIstatistik->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    lblKayitSayisi = new QLabel(resultPanel);
    lblKayitSayisi->setObjectName(QStringLiteral("lblKayitSayisi"));
    pnlOkuma = new QWidget(resultPanel);
    pnlOkuma->setObjectName(QStringLiteral("pnlOkuma"));
    auto* reading = new QHBoxLayout(pnlOkuma);
    reading->setContentsMargins(4, 2, 4, 2);
    lblOkuma = new QLabel(pnlOkuma);
    lblOkuma->setObjectName(QStringLiteral("lblOkuma"));
    prgOkuma = new QProgressBar(pnlOkuma);
    prgOkuma->setObjectName(QStringLiteral("prgOkuma"));
    prgOkuma->setTextVisible(false);
    prgOkuma->setMaximumWidth(240);
    btnIptal = new QPushButton(QStringLiteral("İptal"), pnlOkuma);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    reading->addWidget(lblOkuma);
    reading->addWidget(prgOkuma, 1);
    reading->addWidget(btnIptal);
    reading->addStretch(1);
    pnlOkuma->hide();
    resultLayout->addWidget(pnlOkuma);
    resultLayout->addWidget(grdIstatistik, 1);
    resultLayout->addWidget(lblKayitSayisi);

    splitter->addWidget(fieldsPanel);
    splitter->addWidget(resultPanel);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 900});

    m_model->setValueCaptions(QStringLiteral("CINSIYET"),
                              {{QStringLiteral("E"), QStringLiteral("Erkek")}, {QStringLiteral("K"), QStringLiteral("Kadın")}});
    connect(m_model, &PivotModel::layoutFieldsChanged, this, &TF_Istatistik::refreshLists);
    // Computing the table over millions of records takes a moment: the pointer says so.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (!m_busyCursor && m_model->pivotData() && m_model->pivotData()->recordCount() >= kBusyRecords) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_busyCursor = true;
        }
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_busyCursor) {
            QGuiApplication::restoreOverrideCursor();
            m_busyCursor = false;
        }
    });

    m_loader = new PivotLoader(context.connection().databasePath(), kQuery, kDateFields, kCountQuery, this);
    m_loader->setPassword(context.connection().password());
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(kProgressMs);
    connect(m_progressTimer, &QTimer::timeout, this, &TF_Istatistik::showProgress);
    connect(btnIptal, &QPushButton::clicked, this, &TF_Istatistik::cancelReading);
    // The fields come before the rows: the lists show them, in the opening layout the first
    // time, and can be arranged while the rows are read.
    connect(m_loader, &PivotLoader::fieldsKnown, this, [this](std::shared_ptr<const PivotData> fields) {
        if (m_keepLayout)
            return;
        m_model->beginUpdate();
        m_model->setPivotData(std::move(fields));
        applyOpeningLayout(*m_model);
        m_model->endUpdate();
        m_keepLayout = true;
    });
    connect(m_loader, &PivotLoader::finished, this, [this](std::shared_ptr<const PivotData> data) {
        if (m_keepLayout) {
            m_model->replacePivotData(std::move(data));
        } else {
            m_model->beginUpdate();
            m_model->setPivotData(std::move(data));
            applyOpeningLayout(*m_model);
            m_model->endUpdate();
        }
        grdIstatistik->resizeColumnsToContents();
        endReading(true);
    });
    // A failed reading keeps the table as it was shown; the box says why.
    connect(m_loader, &PivotLoader::failed, this, [this](const QString& text) {
        if (!m_model->pivotData())
            m_model->setPivotData(PivotData::fromRows({}, {}));
        m_progressTimer->stop();
        pnlOkuma->hide();
        m_ctx.connection().reportError(QStringLiteral("Hata"), text);
        endReading(false);
    });
    connect(m_loader, &PivotLoader::cancelled, this, [this] {
        if (!m_model->pivotData())
            m_model->setPivotData(PivotData::fromRows({}, {}));
        endReading(false);
        lblKayitSayisi->setText(lblKayitSayisi->text() + QStringLiteral("  (Okuma durduruldu; Yenile ile yeniden okunur.)"));
    });
    load(false);
}

// Closing the window stops a reading and waits for its thread (m_loader, a child, goes first).
TF_Istatistik::~TF_Istatistik()
{
    delete m_loader;
    if (m_busyCursor)
        QGuiApplication::restoreOverrideCursor();
}

void TF_Istatistik::applyOpeningLayout(PivotModel& model)
{
    model.beginUpdate();
    for (const OpeningField& f : kOpening) {
        const int field = model.fieldIndex(QString::fromUtf8(f.name));
        if (field < 0)
            continue;
        model.moveField(field, f.area);
        model.setSummary(field, f.summary);
        model.setShowTotals(field, f.totals);
    }
    model.endUpdate();
}

void TF_Istatistik::load(bool keepLayout)
{
    if (m_loader->isRunning())
        return;
    m_keepLayout = keepLayout && m_model->pivotData() && m_model->pivotData()->fieldCount() > 0;
    m_loader->start();
    for (QAction* a : {actExcel, actXml, actTxt, actHtml, actYenile})
        a->setEnabled(false);
    showProgress();
    pnlOkuma->show();
    m_progressTimer->start();
}

void TF_Istatistik::showProgress()
{
    const int read = m_loader->rowsRead();
    const int expected = m_loader->expectedRows();
    lblOkuma->setText(QStringLiteral("Veriler okunuyor… %1 kayıt").arg(QLocale().toString(read)));
    // Until the count is known, or where more rows come than counted, the bar shows activity.
    if (expected > 0 && read <= expected) {
        prgOkuma->setRange(0, expected);
        prgOkuma->setValue(read);
    } else {
        prgOkuma->setRange(0, 0);
    }
}

void TF_Istatistik::endReading(bool read)
{
    m_progressTimer->stop();
    pnlOkuma->hide();
    for (QAction* a : {actExcel, actXml, actTxt, actHtml, actYenile})
        a->setEnabled(true);
    emit readingFinished(read);
}

void TF_Istatistik::reload()
{
    load(true);
}

void TF_Istatistik::cancelReading()
{
    m_loader->cancel();
}

bool TF_Istatistik::isReading() const
{
    return m_loader->isRunning();
}

PivotAreaList* TF_Istatistik::list(PivotArea area) const
{
    switch (area) {
    case PivotArea::Row:
        return lstSatir;
    case PivotArea::Column:
        return lstSutun;
    case PivotArea::Data:
        return lstVeri;
    case PivotArea::Filter:
        return lstFiltre;
    case PivotArea::None:
        break;
    }
    return lstAlanlar;
}

void TF_Istatistik::refreshLists()
{
    const PivotData* data = m_model->pivotData();
    for (PivotArea area : {PivotArea::None, PivotArea::Filter, PivotArea::Column, PivotArea::Row, PivotArea::Data}) {
        PivotAreaList* l = list(area);
        const int current = PivotAreaList::fieldOf(l->currentItem());
        l->clear();
        if (!data)
            continue;
        for (int f : m_model->fieldsIn(area)) {
            QString text = area == PivotArea::Data ? m_model->dataCaption(f) : data->fieldName(f);
            if (m_model->isFiltered(f))
                text += QStringLiteral(" [süzülü]");
            if (area == PivotArea::Row || area == PivotArea::Column)
                text += m_model->sortOrder(f) == Qt::AscendingOrder ? QStringLiteral(" ▲") : QStringLiteral(" ▼");
            auto* item = new QListWidgetItem(text, l);
            item->setData(Qt::UserRole, f);
            if (f == current)
                l->setCurrentItem(item);
        }
    }
    // A moved field stays selected in the list it went to.
    lblKayitSayisi->setText(QStringLiteral("Kayıt Sayısı: %1 / %2")
                                .arg(QLocale().toString(m_model->resultRecordCount()),
                                     QLocale().toString(data ? data->recordCount() : 0)));
}

QMenu* TF_Istatistik::fieldMenu(int field, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("mnuAlan"));
    const PivotArea here = m_model->area(field);
    for (PivotArea to : {PivotArea::Row, PivotArea::Column, PivotArea::Data, PivotArea::Filter, PivotArea::None}) {
        if (to == here)
            continue;
        menu->addAction(areaMoveText(to), this, [this, field, to] { m_model->moveField(field, to); });
    }
    if (here != PivotArea::None) {
        const QList<int> fields = m_model->fieldsIn(here);
        const int at = int(fields.indexOf(field));
        QAction* up = menu->addAction(QStringLiteral("Yukarı Taşı"), this,
                                      [this, field, here, at] { m_model->moveField(field, here, at - 1); });
        up->setEnabled(at > 0);
        QAction* down = menu->addAction(QStringLiteral("Aşağı Taşı"), this,
                                        [this, field, here, at] { m_model->moveField(field, here, at + 1); });
        down->setEnabled(at + 1 < fields.size());
    }
    menu->addSeparator();
    QAction* asc = menu->addAction(QStringLiteral("Artan Sırala"), this,
                                   [this, field] { m_model->setSortOrder(field, Qt::AscendingOrder); });
    asc->setCheckable(true);
    asc->setChecked(m_model->sortOrder(field) == Qt::AscendingOrder);
    QAction* desc = menu->addAction(QStringLiteral("Azalan Sırala"), this,
                                    [this, field] { m_model->setSortOrder(field, Qt::DescendingOrder); });
    desc->setCheckable(true);
    desc->setChecked(m_model->sortOrder(field) == Qt::DescendingOrder);
    menu->addSeparator();
    QAction* count = menu->addAction(QStringLiteral("Özet: Sayı"), this,
                                     [this, field] { m_model->setSummary(field, PivotSummary::Count); });
    count->setCheckable(true);
    count->setChecked(m_model->summary(field) == PivotSummary::Count);
    if (m_model->canAverage(field)) {
        QAction* average = menu->addAction(QStringLiteral("Özet: Ortalama"), this,
                                           [this, field] { m_model->setSummary(field, PivotSummary::Average); });
        average->setCheckable(true);
        average->setChecked(m_model->summary(field) == PivotSummary::Average);
    }
    QAction* totals = menu->addAction(QStringLiteral("Ara Toplamları Göster"), this,
                                      [this, field](bool on) { m_model->setShowTotals(field, on); });
    totals->setCheckable(true);
    totals->setChecked(m_model->showTotals(field));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Filtrele..."), this, [this, field] { editFilter(field); });
    QAction* clear = menu->addAction(QStringLiteral("Filtreyi Kaldır"), this,
                                     [this, field] { m_model->setExcluded(field, {}); });
    clear->setEnabled(m_model->isFiltered(field));
    return menu;
}

void TF_Istatistik::showFieldMenu(int field, const QPoint& globalPos)
{
    if (field < 0)
        return;
    QMenu* menu = fieldMenu(field, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void TF_Istatistik::onFieldKey(int field, int key)
{
    const PivotArea here = m_model->area(field);
    if (key == Qt::Key_Delete) {
        m_model->moveField(field, PivotArea::None);
        return;
    }
    const int at = int(m_model->fieldsIn(here).indexOf(field));
    const int to = key == Qt::Key_Up ? at - 1 : at + 1;
    if (to >= 0 && to < m_model->fieldsIn(here).size())
        m_model->moveField(field, here, to);
}

void TF_Istatistik::editFilter(int field)
{
    if (!m_model->pivotData() || field < 0 || field >= m_model->pivotData()->fieldCount())
        return;
    PivotFilterDialog dialog(*m_model, field, this);
    if (m_ctx.dialogs().execModal(dialog) == QDialog::Accepted)
        m_model->setExcluded(field, dialog.excluded());
}

void TF_Istatistik::exportResult(int kind)
{
    ExportOptions options;
    options.valueRole = PivotModel::ValueRole;
    ExportGrid(m_ctx, kind, *grdIstatistik, kExportName, options);
}

void TF_Istatistik::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_maximised)
        return;
    m_maximised = true;
    // Once the frame that holds the window has been shown.
    QMetaObject::invokeMethod(this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->showMaximized();
        else if (isWindow())
            showMaximized();
    }, Qt::QueuedConnection);
}

}  // namespace zev::stats
