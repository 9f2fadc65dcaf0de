#include "dashboard_panel.h"
#include "values.h"

#include "app_context.h"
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
const QString kOverdue = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a,"
    "t_hasta_kur_uygulama as b WHERE a.ID=b.HASTA_KUR_ID AND B.TARIH<NOW AND ONAY_DRM<>2 "
    "GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");
const QString kThisWeek = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet  FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a,"
    "t_hasta_kur_uygulama as b WHERE a.ID=b.HASTA_KUR_ID AND B.TARIH>=:tarih1 and "
    "B.TARIH<=:tarih2 AND ONAY_DRM<>2 GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");
// Group 2's statement with "the application's date part is today" for "before now".
const QString kToday = QStringLiteral(
    "SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a,"
    "t_hasta_kur_uygulama as b WHERE a.ID=b.HASTA_KUR_ID AND "
    "Format(B.TARIH,'DD.MM.YYYY')=Format(NOW,'DD.MM.YYYY') AND ONAY_DRM<>2 "
    "GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");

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

    ExecuteSql(q, kAllPatients, SqlMode::Open);
    countBySex(q, lblErkek1, lblKadin1, lblToplam1);

    ExecuteSql(q, kOverdue, SqlMode::Open);
    countBySex(q, lblErkek2, lblKadin2, lblToplam2);

    const DashboardWeek week = dashboardWeek(context.now().date());
    q.close();
    q.setSql(kThisWeek);
    q.setParam(0, week.first.toString(values::shortDateFormat()));
    q.setParam(1, week.last.toString(values::shortDateFormat()));
    q.open();
    countBySex(q, lblErkek3, lblKadin3, lblToplam3);

    ExecuteSql(q, kToday, SqlMode::Open);
    countBySex(q, lblErkek4, lblKadin4, lblToplam4);
}

}  // namespace zev
