#include "splash_window.h"

#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>

namespace zev {

namespace {

constexpr int kTextLeft = 142;  // right of the emblem

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashWindow"));
    setFixedSize(493, 152);

    lblBaslik = new QLabel(QStringLiteral("ZEV \"onkoloji modülü\""), this);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    // As large as fits beside the emblem.
    const int room = width() - kTextLeft - 16;
    QFont title(QStringLiteral("Sans Serif"), 22);
    title.setBold(true);
    title.setItalic(true);
    while (title.pointSize() > 10 && QFontMetrics(title).horizontalAdvance(lblBaslik->text()) + 6 > room)
        title.setPointSize(title.pointSize() - 1);
    lblBaslik->setFont(title);
    QPalette red = lblBaslik->palette();
    red.setColor(QPalette::WindowText, QColor(200, 16, 32));
    lblBaslik->setPalette(red);
    lblBaslik->setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(lblBaslik);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(3);
    shadow->setColor(QColor(60, 60, 60, 200));
    lblBaslik->setGraphicsEffect(shadow);
    lblBaslik->adjustSize();
    lblBaslik->move(kTextLeft, 78 - lblBaslik->height());

    lblVersiyon = new QLabel(QStringLiteral("v1.0"), this);
    lblVersiyon->setObjectName(QStringLiteral("lblVersiyon"));
    QFont small(QStringLiteral("Sans Serif"), 10);
    small.setBold(true);
    lblVersiyon->setFont(small);
    QPalette grey = lblVersiyon->palette();
    grey.setColor(QPalette::WindowText, QColor(70, 80, 95));
    lblVersiyon->setPalette(grey);
    lblVersiyon->adjustSize();
    lblVersiyon->move(width() - lblVersiyon->width() - 14, height() - lblVersiyon->height() - 10);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void SplashWindow::paintEmblem(QPainter& p, const QPointF& c, qreal radius)
{
    // A ribbon loop in a circle, the symbol of cancer care; drawn for a radius of 52 and scaled.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(c);
    p.scale(radius / 52.0, radius / 52.0);
    const QPointF o(0, 0);
    p.setPen(Qt::NoPen);
    QRadialGradient disc(o, 52);
    disc.setColorAt(0, QColor(255, 255, 255));
    disc.setColorAt(1, QColor(205, 218, 236));
    p.setBrush(disc);
    p.drawEllipse(o, 52, 52);
    p.setPen(QPen(QColor(160, 178, 204), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(o, 51, 51);

    QPainterPath ribbon;
    ribbon.moveTo(-18, 40);
    ribbon.cubicTo(-4, 10, 22, -14, 10, -32);
    ribbon.cubicTo(2, -44, -14, -40, -14, -26);
    ribbon.cubicTo(-14, -12, 6, 12, 20, 40);
    p.setPen(QPen(QColor(196, 24, 48), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(ribbon);
    p.setPen(QPen(QColor(255, 255, 255, 110), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(ribbon.translated(-1.5, -1.5));
    p.restore();
}

QIcon SplashWindow::emblemIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paintEmblem(p, QPointF(size / 2.0, size / 2.0), size / 2.0 - 0.5);
        icon.addPixmap(pm);
    }
    return icon;
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // A pale clinical background with a soft light from the upper left.
    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, QColor(250, 252, 255));
    bg.setColorAt(1, QColor(222, 232, 244));
    p.fillRect(rect(), bg);
    QRadialGradient glow(QPointF(70, 40), 220);
    glow.setColorAt(0, QColor(255, 255, 255, 200));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(rect(), glow);

    paintEmblem(p, QPointF(72, 76), 52);

    // A thin rule under the title and a frame round the window.
    QLinearGradient rule(kTextLeft, 0, width() - 20, 0);
    rule.setColorAt(0, QColor(196, 24, 48));
    rule.setColorAt(1, QColor(196, 24, 48, 0));
    p.setPen(QPen(QBrush(rule), 2));
    p.drawLine(QPointF(kTextLeft + 2, 88), QPointF(width() - 20, 88));

    p.setPen(QPen(QColor(150, 165, 190), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace zev
