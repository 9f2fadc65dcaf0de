#include "lab_panel.h"

#include "binding_set.h"
#include "connection.h"
#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "date_edit.h"
#include "db_error.h"
#include "editor_behaviours.h"
#include "field_values.h"
#include "prompter.h"
#include "record_edit_controller.h"
#include "sql_exec.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace zev::course {

namespace {

const QString kWarning = QStringLiteral("Uyarı");
const QString kNoPatient = QStringLiteral("Laborotuar Verisi Girilecek Bir Hasta Seçilmedi");
const QString kSaveQuestion = QStringLiteral("Girilen Bilgiler Kayıt Edilsin mi?");
const QString kCancelQuestion = QStringLiteral("Girilen Bilgilerden Vazgeçilsin mi?");
const QString kDeleteQuestion = QStringLiteral("Seçili Kayıt Silinsin mi?");
const QString kNoValues = QStringLiteral("Kayıt Edilecek Laboratuar Değeri Girilmedi");
const QString kNoDate = QStringLiteral("Laboratuar Tarihi Girmelisiniz");
const QString kCloseRefused = QStringLiteral("Kayıt İşleminizi Tamamlayınız");
const QString kLabSql = QStringLiteral("Select * From t_hasta_lab WHERE TC_NO=:TC_NO");

struct LabField {
    const char* caption;
    const char* column;
};

const LabField kBiochemistry[] = {
    {"BUN", "BUN"},         {"KREATİNİN", "KREATININ"},
    {"SODYUM", "SODYUM"},   {"POTASYUM", "POTASYUM"},
    {"CRP", "CRP"},         {"ALT", "ALT"},
    {"AST", "AST"},         {"ALP", "ALP"},
    {"GGT", "GGT"},         {"LDH", "LDH"},
    {"TOTAL BİLİRÜBİN", "TOTALBILIRUBIN"}, {"KALSİYUM", "KALSIYUM"},
    {"FOSFOR", "FOSFOR"},   {"MAGNEZYUM", "MAGNEZYUM"},
    {"GLUKOZ", "GLUKOZ"},   {"DEVİTAMİNİ", "DEVIT"},
};
const LabField kHaematology[] = {
    {"BEYAZ KÜRE", "BEYAZKURE"}, {"NÖTROFİL", "NOTROFIL"},   {"LENFOSİT", "LENFOSIT"}, {"HEMOGLOBİN", "HB"},
    {"HEMATOKRİT", "HCT"},       {"SEDİMENTASYON", "SEDIM"}, {"TROMBOSİT", "PLT"},
};
const LabField kTumourMarkers[] = {
    {"AFP", "AFP"}, {"CEA", "CEA"}, {"CA125", "CA125"}, {"CA19_9", "CA19_9"}, {"CA15_3", "CA15_3"}, {"bHCG", "bHCG"},
};

// The results in the table's order.
const char* const kResults[] = {
    "BUN", "KREATININ", "SODYUM", "POTASYUM", "ALT", "AST", "ALP", "GGT", "TOTALBILIRUBIN",
    "DIREKTBILIRUBIN", "KALSIYUM", "FOSFOR", "MAGNEZYUM", "GLUKOZ", "CRP", "SEDIM", "BEYAZKURE",
    "NOTROFIL", "LENFOSIT", "HB", "HCT", "PLT", "DEVIT", "CA125", "CEA", "CA19_9", "CA15_3", "bHCG",
    "LDH", "AFP"};

const char* const kListed[] = {
    "KREATININ", "ALT", "AST", "TOTALBILIRUBIN", "GLUKOZ", "CRP", "BEYAZKURE", "NOTROFIL", "HB", "PLT", "LENFOSIT",
    "HBV", "HCV", "BUN", "SODYUM", "POTASYUM", "ALP", "GGT", "DIREKTBILIRUBIN", "KALSIYUM", "FOSFOR", "MAGNEZYUM",
    "SEDIM", "HCT", "DEVIT", "CA125", "CEA", "CA19_9", "CA15_3", "bHCG", "LDH", "AFP"};

// Series shown when the chart opens: values of one order of magnitude, read together.
const char* const kFirstShown[] = {"KREATININ", "HB", "BEYAZKURE", "NOTROFIL"};

}  // namespace

// ---- side label -------------------------------------------------------------------------------

LabSideLabel::LabSideLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextColour(Qt::black);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

QString LabSideLabel::shownText() const
{
    QString t = text();
    t.remove(QLatin1Char(' '));
    return t;
}

QSize LabSideLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.height() + 6, fm.horizontalAdvance(shownText()) + 12};
}

QSize LabSideLabel::minimumSizeHint() const
{
    return sizeHint();
}

QColor LabSideLabel::textColour() const
{
    return palette().color(QPalette::WindowText);
}

void LabSideLabel::setTextColour(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
    update();
}

void LabSideLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(textColour());
    p.setFont(font());
    p.translate(0, height());
    p.rotate(-90);
    p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, shownText());
}

void LabSideLabel::enterEvent(QEnterEvent* event)
{
    setTextColour(Qt::red);
    QLabel::enterEvent(event);
}

void LabSideLabel::leaveEvent(QEvent* event)
{
    setTextColour(Qt::black);
    QLabel::leaveEvent(event);
}

void LabSideLabel::mousePressEvent(QMouseEvent* event)
{
    setTextColour(Qt::black);
    event->accept();
}

void LabSideLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    event->accept();
}

// ---- panel ------------------------------------------------------------------------------------

LabPanel::LabPanel(Connection& connection, ui::Prompter& prompter, QWidget* parent)
    : QWidget(parent), qHastaLab(connection, QStringLiteral("qHastaLab")), m_prompter(prompter)
{
    setObjectName(QStringLiteral("pnlLab"));
    m_keys = new ui::EditorBehaviours(this);
    // Empty, with its fields, until a patient is read.
    ExecuteSql(qHastaLab, kLabSql, SqlValues{{QStringLiteral("TC_NO"), QStringLiteral("-1")}});

    createActions();
    PageLab = new QTabWidget(this);
    PageLab->setObjectName(QStringLiteral("PageLab"));
    createListPage();
    createDetailPage();
    createChartPage();

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    for (QAction* a : {actlab_insert, actlab_edit, actlab_delete, actlab_save, actlab_cancel}) {
        auto* b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setObjectName(QStringLiteral("btn") + a->objectName());
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(PageLab, 1);
    l->addLayout(buttons);

    m_edit = new ui::RecordEditController(qHastaLab, m_prompter, m_bindings, this);
    m_edit->setTitle(kWarning);
    m_edit->setSaveQuestion(kSaveQuestion);
    m_edit->setCancelQuestion(kCancelQuestion);
    m_edit->setCloseRefusal(kCloseRefused);
    m_edit->setFirstField(m_editors.value(0));
    m_edit->addRequired(QStringLiteral("TARIH"), kNoDate, cxLabTARIH);
    m_edit->addCheck([this] {
        if (hasValues())
            return true;
        m_prompter.inform(kWarning, kNoValues);
        if (!m_editors.isEmpty())
            m_editors.first()->setFocus(Qt::OtherFocusReason);
        return false;
    });
    m_edit->setUpdateActions([this] { updateActions(); });

    connect(&qHastaLab, &Dataset::dataChanged, this, [this] {
        m_chartStale = true;
        if (PageLab->currentWidget() == pgLab_Chart && !isEditing())
            rebuildChart();
    });
    connect(PageLab, &QTabWidget::currentChanged, this, [this] {
        if (PageLab->currentWidget() == pgLab_Chart && m_chartStale)
            rebuildChart();
    });
}

LabPanel::~LabPanel() = default;

QStringList LabPanel::resultColumns()
{
    QStringList out;
    for (const char* c : kResults)
        out << QString::fromLatin1(c);
    return out;
}

QStringList LabPanel::listColumns()
{
    QStringList out;
    for (const char* c : kListed)
        out << QString::fromLatin1(c);
    return out;
}

void LabPanel::setToday(std::function<QDate()> today)
{
    cxLabTARIH->setToday(std::move(today));
}

void LabPanel::createActions()
{
    struct Def {
        QAction* LabPanel::*action;
        const char* name;
        const char* caption;
        void (LabPanel::*run)();
    };
    const Def defs[] = {
        {&LabPanel::actlab_insert, "actlab_insert", "Ekle", &LabPanel::runInsert},
        {&LabPanel::actlab_edit, "actlab_edit", "Değiştir", &LabPanel::runEdit},
        {&LabPanel::actlab_delete, "actlab_delete", "Sil", &LabPanel::runDelete},
        {&LabPanel::actlab_save, "actlab_save", "Kaydet", &LabPanel::runSave},
        {&LabPanel::actlab_cancel, "actlab_cancel", "Vazgeç", &LabPanel::runCancel},
    };
    for (const Def& d : defs) {
        auto* a = new QAction(QString::fromUtf8(d.caption), this);
        a->setObjectName(QString::fromLatin1(d.name));
        addAction(a);
        connect(a, &QAction::triggered, this, d.run);
        this->*d.action = a;
    }
}

void LabPanel::createListPage()
{
    pgLab_List = new QWidget;
    pgLab_List->setObjectName(QStringLiteral("pgLab_List"));
    QList<ui::GridColumn> columns{ui::GridColumn::date(QStringLiteral("LAB. TARİH"), QStringLiteral("TARIH"))};
    for (const QString& c : listColumns())
        columns << ui::GridColumn::byType(c, c);
    m_listModel = new ui::DatasetTableModel(qHastaLab, columns, this);
    Grid_Lab = new ui::DatasetGrid(pgLab_List);
    Grid_Lab->setObjectName(QStringLiteral("Grid_Lab"));
    Grid_Lab->setDatasetModel(m_listModel);
    Grid_Lab->setWordWrap(false);
    Grid_Lab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* l = new QVBoxLayout(pgLab_List);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Grid_Lab);
    PageLab->addTab(pgLab_List, QStringLiteral("Liste"));
}

void LabPanel::createDetailPage()
{
    pgLab_Detail = new QWidget;
    pgLab_Detail->setObjectName(QStringLiteral("pgLab_Detail"));
    auto* scroll = new QScrollArea(pgLab_Detail);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    scroll->setWidget(content);
    (new QVBoxLayout(pgLab_Detail))->addWidget(scroll);
    pgLab_Detail->layout()->setContentsMargins(0, 0, 0, 0);

    m_bindings = new ui::BindingSet(qHastaLab, this);
    m_bindings->setLockMode(ui::LockMode::ReadOnly);
    m_bindings->setPrompter(&m_prompter, kWarning);

    auto group = [&](const QString& title, const char* name, const auto& fields, int perRow) {
        auto* g = new QGroupBox(title, content);
        g->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(g);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(2);
        int i = 0;
        for (const LabField& f : fields) {
            auto* e = new QLineEdit(g);
            e->setObjectName(QStringLiteral("cxLab_") + QLatin1String(f.column));
            e->setMaximumWidth(80);
            auto* label = new QLabel(QString::fromUtf8(f.caption), g);
            label->setBuddy(e);
            grid->addWidget(label, i / perRow, (i % perRow) * 2, Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(e, i / perRow, (i % perRow) * 2 + 1);
            m_bindings->number(e, QString::fromLatin1(f.column));
            m_editors << e;
            ++i;
        }
        return std::pair{g, grid};
    };
    auto [bio, bioGrid] = group(QStringLiteral("BiyoKimya Tetkikleri"), "grpLabBiyokimya", kBiochemistry, 4);
    const int nextRow = bioGrid->rowCount();
    auto* markers = new QHBoxLayout;
    for (const char* name : {"HBV", "HCV", "HIV"}) {
        auto* c = new QCheckBox(QString::fromLatin1(name), bio);
        c->setObjectName(QStringLiteral("cxLab_") + QLatin1String(name));
        m_bindings->check(c, QString::fromLatin1(name));
        markers->addWidget(c);
        m_editors << c;
    }
    markers->addStretch(1);
    bioGrid->addLayout(markers, nextRow, 0, 1, 5);
    cxLabTARIH = new ui::DateEdit(bio);
    cxLabTARIH->setObjectName(QStringLiteral("cxLab_TARIH"));
    cxLabTARIH->setMaximumWidth(110);
    auto* dateLabel = new QLabel(QStringLiteral("Tarih "), bio);
    dateLabel->setBuddy(cxLabTARIH);
    bioGrid->addWidget(dateLabel, nextRow, 5, Qt::AlignRight | Qt::AlignVCenter);
    bioGrid->addWidget(cxLabTARIH, nextRow, 6, 1, 2);
    m_bindings->date(cxLabTARIH, QStringLiteral("TARIH"));
    m_editors << cxLabTARIH;
    auto [haem, haemGrid] = group(QStringLiteral("Hematoloji Tetkikleri"), "grpLabHematoloji", kHaematology, 4);
    auto [tumour, tumourGrid] = group(QStringLiteral("Tümör Belirteçleri"), "grpLabTumor", kTumourMarkers, 4);
    Q_UNUSED(haemGrid);
    Q_UNUSED(tumourGrid);

    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(2, 2, 2, 2);
    v->addWidget(bio);
    v->addWidget(haem);
    v->addWidget(tumour);
    v->addStretch(1);

    // Enter moves on from every editor of the page.
    for (QWidget* e : std::as_const(m_editors))
        m_keys->attach(e, ui::kEntryField);
    m_bindings->refreshAll(true);
    PageLab->addTab(pgLab_Detail, QStringLiteral("Detay"));
}

void LabPanel::createChartPage()
{
    pgLab_Chart = new QWidget;
    pgLab_Chart->setObjectName(QStringLiteral("pgLab_Chart"));
    auto* chart = new QChart;
    chart->setObjectName(QStringLiteral("chtLab"));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chartLab = new QChartView(chart, pgLab_Chart);
    chartLab->setObjectName(QStringLiteral("chartLab"));
    chartLab->setRenderHint(QPainter::Antialiasing);
    auto* l = new QVBoxLayout(pgLab_Chart);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(chartLab);
    PageLab->addTab(pgLab_Chart, QStringLiteral("Grafik"));
}

bool LabPanel::loadPatient(const QString& tcNo, bool reread)
{
    if (isEditing())
        return false;
    if (!reread && qHastaLab.isOpen() && tcNo == m_patient) {
        updateActions();
        return true;
    }
    m_patient = tcNo;
    const bool ok = ExecuteSql(qHastaLab, kLabSql, SqlValues{{QStringLiteral("TC_NO"), tcNo}});
    m_chartStale = true;
    if (PageLab->currentWidget() == pgLab_Chart)
        rebuildChart();
    updateActions();
    return ok;
}

bool LabPanel::isEditing() const
{
    return qHastaLab.isEditing();
}

void LabPanel::guardClose(QWidget* window)
{
    m_edit->guardClose(window);
}

void LabPanel::updateActions()
{
    if (!actlab_insert)
        return;
    const bool editing = isEditing();
    const LabCourse c = m_course ? m_course() : LabCourse{};
    const bool hasRow = qHastaLab.isOpen() && !qHastaLab.isEmpty();
    const qint64 rowId = hasRow ? qHastaLab.field(QStringLiteral("ID")).asInteger() : 0;
    actlab_insert->setEnabled(!editing);
    // An edit needs a row to edit, besides a saved course.
    actlab_edit->setEnabled(!editing && c.courseId > 0 && rowId > 0);
    actlab_delete->setEnabled(!editing && rowId > 0);
    actlab_save->setEnabled(editing);
    actlab_cancel->setEnabled(editing);
}

bool LabPanel::hasValues() const
{
    for (const char* c : kResults)
        if (!ui::isEmptyValue(qHastaLab.field(QString::fromLatin1(c)).value()))
            return true;
    return false;
}

void LabPanel::runInsert()
{
    if (isEditing())
        return;
    const LabCourse c = m_course ? m_course() : LabCourse{};
    if (c.name.isEmpty()) {
        m_prompter.inform(kWarning, kNoPatient);
        return;
    }
    // The new row belongs to the patient of the course, whatever the list showed before.
    if (c.tcNo != m_patient || !qHastaLab.isOpen())
        loadPatient(c.tcNo);
    if (!qHastaLab.isOpen())
        return;
    PageLab->setCurrentWidget(pgLab_Detail);
    if (!m_edit->startInsert())
        return;
    qHastaLab.setField(QStringLiteral("TC_NO"), c.tcNo);
    qHastaLab.setField(QStringLiteral("TARIH"), c.created.isValid() ? QVariant(c.created) : QVariant());
    if (m_doctor) {
        const QVariant doctor = m_doctor();
        if (!doctor.isNull() && !doctor.toString().isEmpty())
            qHastaLab.setField(QStringLiteral("DOKTOR_ID"), doctor);
    }
}

void LabPanel::runEdit()
{
    if (!actlab_edit->isEnabled())
        return;
    PageLab->setCurrentWidget(pgLab_Detail);
    // The row keeps its own patient and test date: a correction does not move a result in time.
    m_edit->startEdit();
}

void LabPanel::runSave()
{
    if (!isEditing())
        return;
    if (m_edit->save())
        PageLab->setCurrentWidget(pgLab_List);
}

void LabPanel::runCancel()
{
    if (!isEditing())
        return;
    if (m_edit->cancel())
        PageLab->setCurrentWidget(pgLab_List);
}

void LabPanel::runDelete()
{
    if (!actlab_delete->isEnabled())
        return;
    if (!m_prompter.ask(kWarning, kDeleteQuestion))
        return;
    try {
        qHastaLab.deleteCurrent();
    } catch (const DbError& e) {
        qHastaLab.connection().reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
    }
    updateActions();
}

void LabPanel::rebuildChart()
{
    m_chartStale = false;
    QChart* chart = chartLab->chart();
    // Which series the user switched on or off stays as it was.
    QSet<QString> shown;
    const bool first = chart->series().isEmpty();
    for (QAbstractSeries* s : chart->series())
        if (s->isVisible())
            shown.insert(s->name());
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes())
        chart->removeAxis(a);

    struct Point {
        QDateTime at;
        double value;
    };
    const QStringList results = resultColumns();
    std::vector<std::vector<Point>> points(size_t(results.size()));
    if (qHastaLab.isOpen()) {
        const int dateColumn = qHastaLab.fieldIndex(QStringLiteral("TARIH"));
        std::vector<int> columns;
        for (const QString& r : results)
            columns.push_back(qHastaLab.fieldIndex(r));
        for (int row = 0; row < qHastaLab.recordCount(); ++row) {
            const Field date(QStringLiteral("TARIH"), qHastaLab.valueAt(row, dateColumn), schema::ColType::DateTime);
            if (date.isEmptyDate())
                continue;
            for (size_t c = 0; c < columns.size(); ++c) {
                const QVariant v = qHastaLab.valueAt(row, columns[c]);
                if (ui::isEmptyValue(v))
                    continue;
                const Field f(results[int(c)], v, schema::ColType::Double);
                points[c].push_back({date.asDateTime(), f.asDouble()});
            }
        }
    }

    auto* x = new QDateTimeAxis;
    x->setObjectName(QStringLiteral("axLabTarih"));
    x->setFormat(QStringLiteral("dd.MM.yyyy"));
    x->setTitleText(QStringLiteral("TARİH"));
    auto* y = new QValueAxis;
    y->setObjectName(QStringLiteral("axLabDeger"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    QDateTime earliest, latest;
    for (size_t c = 0; c < points.size(); ++c) {
        std::vector<Point>& ps = points[c];
        if (ps.empty())
            continue;  // a test never made draws nothing and takes no room in the legend
        std::stable_sort(ps.begin(), ps.end(), [](const Point& a, const Point& b) { return a.at < b.at; });
        auto* s = new QLineSeries;
        s->setName(results[int(c)]);
        s->setObjectName(QStringLiteral("srLab_") + results[int(c)]);
        s->setPointsVisible(true);
        for (const Point& p : ps) {
            s->append(double(p.at.toMSecsSinceEpoch()), p.value);
            if (!earliest.isValid() || p.at < earliest)
                earliest = p.at;
            if (!latest.isValid() || p.at > latest)
                latest = p.at;
        }
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
        bool visible = shown.contains(s->name());
        if (first)
            visible = std::find_if(std::begin(kFirstShown), std::end(kFirstShown),
                                   [&](const char* n) { return s->name() == QLatin1String(n); })
                      != std::end(kFirstShown);
        s->setVisible(visible);
    }
    // When none of the first series was measured, the first one that was is shown.
    if (first) {
        bool any = false;
        for (QAbstractSeries* s : chart->series())
            any = any || s->isVisible();
        if (!any && !chart->series().isEmpty())
            chart->series().first()->setVisible(true);
    }
    if (earliest.isValid()) {
        if (earliest == latest) {
            earliest = earliest.addDays(-1);
            latest = latest.addDays(1);
        }
        x->setRange(earliest, latest);
        // A label under each test date where there are few of them.
        QSet<qint64> days;
        for (const std::vector<Point>& ps : points)
            for (const Point& p : ps)
                days.insert(p.at.date().toJulianDay());
        x->setTickCount(std::clamp(int(days.size()), 2, 7));
    }
    // The legend switches a series on and off; a switched-off series keeps its entry, pale.
    for (QLegendMarker* m : chart->legend()->markers()) {
        QAbstractSeries* s = m->series();
        m->setVisible(true);
        auto paint = [m, s] {
            QBrush b = m->labelBrush();
            QColor c = b.color();
            c.setAlphaF(s->isVisible() ? 1.0 : 0.4);
            b.setColor(c);
            m->setLabelBrush(b);
        };
        paint();
        // The chart hides the entry of a hidden series; it stays, to switch the series on again.
        connect(s, &QAbstractSeries::visibleChanged, m, [m, paint] {
            m->setVisible(true);
            paint();
        });
        connect(m, &QLegendMarker::clicked, this, [this, s] {
            s->setVisible(!s->isVisible());
            rescaleChart();
        });
    }
    rescaleChart();
}

void LabPanel::rescaleChart()
{
    QChart* chart = chartLab->chart();
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    if (!y)
        return;
    double lo = 0, hi = 0;
    bool any = false;
    for (QAbstractSeries* a : chart->series()) {
        auto* s = qobject_cast<QLineSeries*>(a);
        if (!s || !s->isVisible())
            continue;
        for (const QPointF& p : s->points()) {
            lo = any ? std::min(lo, p.y()) : p.y();
            hi = any ? std::max(hi, p.y()) : p.y();
            any = true;
        }
    }
    if (!any) {
        y->setRange(0, 1);
        return;
    }
    const double pad = hi > lo ? (hi - lo) * 0.1 : std::max(std::abs(hi) * 0.1, 1.0);
    // Results are not negative: the axis does not go below 0 for them.
    y->setRange(lo >= 0 ? std::max(0.0, lo - pad) : lo - pad, hi + pad);
    y->applyNiceNumbers();
}

}  // namespace zev::course
