#include "dashboard_panel.h"
#include "values.h"

#include "app_context.h"
#include "connection.h"
#include "dashboard_counts.h"
#include "dashboard_loader.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zev {

const QString DashboardPanel::kShowText = QStringLiteral("İstat i s t i k  B i lgi s i Göster");
const QString DashboardPanel::kHideText = QStringLiteral("İstat i s t i k  B i lgi s i Gi z le");
const QString DashboardPanel::kPendingText = QStringLiteral("…");

// --- ToggleLabel ---

ToggleLabel::ToggleLabel(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setColours(Qt::black, Qt::white);
}

QSize ToggleLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.height() + 10, fm.horizontalAdvance(text()) + 24};
}

QSize ToggleLabel::minimumSizeHint() const
{
    return sizeHint();
}

void ToggleLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.translate(0, height());
    p.rotate(-90);
    p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
}

void ToggleLabel::enterEvent(QEnterEvent*)
{
    setColours(Qt::white, Qt::black);
}

void ToggleLabel::leaveEvent(QEvent*)
{
    setColours(Qt::black, Qt::white);
}

void ToggleLabel::mousePressEvent(QMouseEvent*)
{
    setColours(Qt::black, Qt::white);
}

void ToggleLabel::mouseReleaseEvent(QMouseEvent* event)
{
    setColours(Qt::white, Qt::black);
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void ToggleLabel::setColours(const QColor& text, const QColor& background)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
}

// --- DashboardPanel ---

DashboardPanel::DashboardPanel(QWidget* parent) : QWidget(parent), m_loader(new DashboardLoader(this))
{
    connect(m_loader, &DashboardLoader::ready, this, &DashboardPanel::arrived);
    setObjectName(QStringLiteral("pnlDashboard"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    pnlIstatistik = new QWidget(this);
    pnlIstatistik->setObjectName(QStringLiteral("pnlIstatistik"));
    pnlIstatistik->setFixedWidth(290);
    auto* groups = new QVBoxLayout(pnlIstatistik);
    groups->setContentsMargins(6, 6, 6, 6);
    groups->setSpacing(8);

    grpHastaIstatistik = addGroup(1, QStringLiteral("Hasta İstatistik Bilgisi"), lblErkek1, lblKadin1, lblToplam1);
    grpKuruGecen = addGroup(2, QStringLiteral("Kürü Geçen Hasta İstatistik Bilgisi"), lblErkek2, lblKadin2, lblToplam2);
    grpBuHafta = addGroup(3, QStringLiteral("Bu Hafta Kür Alacak Hasta İstatistik Bilgisi"), lblErkek3, lblKadin3, lblToplam3);
    grpBugun = addGroup(4, QStringLiteral("Bugün Kür Alacak Hasta İstatistik Bilgisi"), lblErkek4, lblKadin4, lblToplam4);
    grpHastaIstatistik->setObjectName(QStringLiteral("grpHastaIstatistik"));
    grpKuruGecen->setObjectName(QStringLiteral("grpKuruGecen"));
    grpBuHafta->setObjectName(QStringLiteral("grpBuHafta"));
    grpBugun->setObjectName(QStringLiteral("grpBugun"));
    for (QGroupBox* g : {grpHastaIstatistik, grpKuruGecen, grpBuHafta, grpBugun})
        groups->addWidget(g);
    groups->addStretch(1);

    lblIstatistik = new ToggleLabel(this);
    lblIstatistik->setObjectName(QStringLiteral("lblIstatistik"));
    connect(lblIstatistik, &ToggleLabel::clicked, this, &DashboardPanel::toggleClicked);

    outer->addWidget(pnlIstatistik);
    outer->addWidget(lblIstatistik);
    setExpanded(false);
}

QGroupBox* DashboardPanel::addGroup(int number, const QString& caption, QLabel*& male, QLabel*& female,
                                    QLabel*& total)
{
    auto* box = new QGroupBox(caption, pnlIstatistik);
    auto* grid = new QGridLayout(box);
    const QString n = QString::number(number);
    const struct {
        const char* name;
        const char* text;
        QLabel*& number;
    } rows[] = {
        {"Erkek", "Toplam Erkek Hasta Sayısı", male},
        {"Kadin", "Toplam Kadın Hasta Sayısı", female},
        {"Toplam", "Toplam Hasta Sayısı", total},
    };
    int row = 0;
    for (const auto& r : rows) {
        auto* caption = new QLabel(QString::fromUtf8(r.text), box);
        caption->setObjectName(QStringLiteral("lbl%1Baslik%2").arg(QLatin1String(r.name), n));
        r.number = new QLabel(kPendingText, box);
        r.number->setObjectName(QStringLiteral("lbl%1%2").arg(QLatin1String(r.name), n));
        r.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = r.number->font();
        f.setBold(true);
        r.number->setFont(f);
        grid->addWidget(caption, row, 0);
        grid->addWidget(r.number, row, 1);
        ++row;
    }
    grid->setColumnStretch(0, 1);
    return box;
}

bool DashboardPanel::isExpanded() const
{
    return !pnlIstatistik->isHidden();
}

void DashboardPanel::setExpanded(bool expanded)
{
    pnlIstatistik->setVisible(expanded);
    lblIstatistik->setText(expanded ? kHideText : kShowText);
    lblIstatistik->updateGeometry();
}

DashboardPanel::~DashboardPanel()
{
    stopComputing();
}

QList<QLabel*> DashboardPanel::numberLabels() const
{
    return {lblErkek1, lblKadin1, lblToplam1, lblErkek2, lblKadin2, lblToplam2,
            lblErkek3, lblKadin3, lblToplam3, lblErkek4, lblKadin4, lblToplam4};
}

void DashboardPanel::showCounts(const DashboardCounts& counts)
{
    const QList<QLabel*> labels = numberLabels();
    for (size_t g = 0; g < counts.groups.size(); ++g) {
        // A group whose statement failed shows zeros, its error in a box.
        const DashboardCounts::Group& group = counts.groups[g];
        labels[int(g) * 3]->setText(QString::number(group.male));
        labels[int(g) * 3 + 1]->setText(QString::number(group.female));
        labels[int(g) * 3 + 2]->setText(QString::number(group.total()));
    }
}

DashboardPanel::Stamp DashboardPanel::takeStamp(AppContext& context) const
{
    Connection& connection = context.connection();
    Stamp stamp;
    stamp.openings = connection.openings();
    stamp.changes = connection.totalChanges();
    stamp.dataVersion = connection.isOpen() ? connection.dataVersion() : -1;
    stamp.day = context.now().date();
    // Uncommitted writes of the program's own are not what another connection reads.
    stamp.valid = connection.isOpen() && stamp.dataVersion >= 0 && connection.transactionDepth() == 0;
    return stamp;
}

bool DashboardPanel::stampHolds(const Stamp& stamp, AppContext& context) const
{
    Connection& connection = context.connection();
    if (!stamp.valid || !connection.isOpen() || connection.transactionDepth() > 0
        || connection.openings() != stamp.openings || connection.totalChanges() != stamp.changes)
        return false;
    const QDateTime now = context.now();
    if (now.date() != stamp.day || (stamp.nextDue.isValid() && now > stamp.nextDue))
        return false;
    return connection.dataVersion() == stamp.dataVersion;
}

void DashboardPanel::requestDashboard(AppContext& context)
{
    Connection& connection = context.connection();
    const QDateTime now = context.now();
    m_stamp = Stamp();
    m_pending = takeStamp(context);
    m_errorsTo = &connection;
    // Numbers of another day are not shown while today's are computed.
    if (m_shownDay != now.date())
        for (QLabel* l : numberLabels())
            l->setText(kPendingText);
    m_loader->request(connection.databasePath(), connection.password(), now);
}

void DashboardPanel::arrived(const DashboardCounts& counts)
{
    showCounts(counts);
    m_shownDay = m_pending.day;
    Stamp stamp = m_pending;
    stamp.valid = stamp.valid && counts.complete();
    stamp.nextDue = counts.nextDue;
    m_stamp = stamp;
    m_pending = Stamp();
    emit countsShown();
    if (m_errorsTo)
        for (const QString& text : counts.errors)
            m_errorsTo->reportError(QStringLiteral("Hata"), text);
}

void DashboardPanel::computeDashboard(AppContext& context)
{
    m_loader->cancel();
    m_pending = Stamp();
    Stamp stamp = takeStamp(context);
    Connection& connection = context.qTmp.connection();
    context.qTmp.close();
    const DashboardCounts counts = readDashboardCounts(connection, context.now());
    showCounts(counts);
    m_shownDay = stamp.day;
    // Kept only when every group ran and nothing was written meanwhile.
    stamp.valid = stamp.valid && counts.complete() && stamp.openings == connection.openings()
                  && stamp.changes == connection.totalChanges() && stamp.dataVersion == connection.dataVersion();
    stamp.nextDue = counts.nextDue;
    m_stamp = stamp;
    emit countsShown();
    for (const QString& text : counts.errors)
        connection.reportError(QStringLiteral("Hata"), text);
}

bool DashboardPanel::isComputing() const
{
    return m_loader->isBusy();
}

void DashboardPanel::stopComputing()
{
    m_loader->stop();
    m_pending = Stamp();
}

bool DashboardPanel::countsCurrent(AppContext& context) const
{
    // A computation under way from the same state gives what a new one would.
    if (m_loader->isBusy())
        return stampHolds(m_pending, context);
    return stampHolds(m_stamp, context);
}

}  // namespace zev
