#include "dashboard_panel.h"
#include "values.h"

#include "app_context.h"
#include "connection.h"
#include "dashboard_week.h"
#include "dataset.h"
#include "sql_exec.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zev {

const QString DashboardPanel::kShowText = QStringLiteral("İstat i s t i k  B i lgi s i Göster");
const QString DashboardPanel::kHideText = QStringLiteral("İstat i s t i k  B i lgi s i Gi z le");

namespace {

const QString kAllPatients =
    QStringLiteral("SELECT COUNT(*) AS SAYI,cinsiyet from t_hasta_tanim GROUP BY cinsiyet");
// Groups 2-4 count the patients of courses with an application that is not approved: each such
// course is found once from the applications' index (a semi-join), not looked up again for every
// one of its applications; the counts are those of the join over both tables.
const QString kOverdue = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a WHERE a.ID IN "
    "(SELECT HASTA_KUR_ID FROM t_hasta_kur_uygulama WHERE TARIH<NOW AND ONAY_DRM<>2) "
    "GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");
const QString kThisWeek = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a WHERE a.ID IN "
    "(SELECT HASTA_KUR_ID FROM t_hasta_kur_uygulama WHERE TARIH>=:tarih1 and TARIH<=:tarih2 AND ONAY_DRM<>2) "
    "GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");
// Group 2's statement with "the application's date part is today" for "before now".
const QString kToday = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a WHERE a.ID IN "
    "(SELECT HASTA_KUR_ID FROM t_hasta_kur_uygulama WHERE Format(TARIH,'DD.MM.YYYY')=Format(NOW,'DD.MM.YYYY') "
    "AND ONAY_DRM<>2) GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");
// The next moment group 2 can change without a write: the earliest open application not yet due.
const QString kNextDue = QStringLiteral(
    "SELECT MIN(TARIH) AS SONRAKI FROM t_hasta_kur_uygulama WHERE TARIH>=NOW AND ONAY_DRM<>2");

}  // namespace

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

DashboardPanel::DashboardPanel(QWidget* parent) : QWidget(parent)
{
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
        r.number = new QLabel(QStringLiteral("0"), box);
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

void DashboardPanel::countBySex(Dataset& query, QLabel* male, QLabel* female, QLabel* total)
{
    qint64 men = 0;
    qint64 women = 0;
    while (!query.eof()) {
        const QString sex = query.field(QStringLiteral("cinsiyet")).asString();
        const Field count = query.field(QStringLiteral("SAYI"));
        if (sex == QLatin1String("E")) {
            male->setText(count.asString());
            men = count.asInteger();
        } else if (sex == QLatin1String("K")) {
            female->setText(count.asString());
            women = count.asInteger();
        }
        query.next();
    }
    total->setText(QString::number(men + women));
}

void DashboardPanel::computeDashboard(AppContext& context)
{
    for (QLabel* l : {lblErkek1, lblKadin1, lblToplam1, lblErkek2, lblKadin2, lblToplam2, lblErkek3,
                      lblKadin3, lblToplam3, lblErkek4, lblKadin4, lblToplam4})
        l->setText(QStringLiteral("0"));

    Dataset& q = context.qTmp;
    Connection& connection = q.connection();
    m_stamp = Stamp();
    Stamp stamp;
    stamp.openings = connection.openings();
    stamp.changes = connection.totalChanges();
    stamp.dataVersion = connection.dataVersion();
    stamp.day = context.now().date();

    bool allRan = ExecuteSql(q, kAllPatients, SqlMode::Open);
    countBySex(q, lblErkek1, lblKadin1, lblToplam1);

    allRan = ExecuteSql(q, kOverdue, SqlMode::Open) && allRan;
    countBySex(q, lblErkek2, lblKadin2, lblToplam2);

    const DashboardWeek week = dashboardWeek(context.now().date());
    q.close();
    q.setSql(kThisWeek);
    q.setParam(0, week.first.toString(values::shortDateFormat()));
    q.setParam(1, week.last.toString(values::shortDateFormat()));
    q.open();
    countBySex(q, lblErkek3, lblKadin3, lblToplam3);

    allRan = ExecuteSql(q, kToday, SqlMode::Open) && allRan;
    countBySex(q, lblErkek4, lblKadin4, lblToplam4);

    // Kept only when every group ran and nothing was written meanwhile.
    if (!allRan || !ExecuteSql(q, kNextDue, SqlMode::Open) || !connection.isOpen())
        return;
    const Field next = q.field(QStringLiteral("SONRAKI"));
    stamp.nextDue = next.isNull() ? QDateTime() : next.asDateTime();
    q.close();
    if (!next.isNull() && !stamp.nextDue.isValid())
        return;  // a time that cannot be read: computed again at every toggle
    stamp.valid = stamp.openings == connection.openings() && stamp.changes == connection.totalChanges()
                  && stamp.dataVersion == connection.dataVersion() && stamp.dataVersion >= 0
                  && connection.transactionDepth() == 0;
    m_stamp = stamp;
}

bool DashboardPanel::countsCurrent(AppContext& context) const
{
    Connection& connection = context.qTmp.connection();
    if (!m_stamp.valid || !connection.isOpen() || connection.transactionDepth() > 0
        || connection.openings() != m_stamp.openings || connection.totalChanges() != m_stamp.changes)
        return false;
    const QDateTime now = context.now();
    if (now.date() != m_stamp.day || (m_stamp.nextDue.isValid() && now > m_stamp.nextDue))
        return false;
    return connection.dataVersion() == m_stamp.dataVersion;
}

}  // namespace zev
