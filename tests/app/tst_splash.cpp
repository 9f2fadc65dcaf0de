// The start-up picture: size, frame, centring and its two labels.

#include "splash_window.h"

#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

using namespace zev;

class TstSplash : public QObject {
    Q_OBJECT

private slots:
    void shapeAndPlace();
    void labels();
};

void TstSplash::shapeAndPlace()
{
    SplashWindow splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QCOMPARE(splash.size(), QSize(493, 152));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY((splash.geometry().center() - screenCentre).manhattanLength() <= 2);
    QCOMPARE(SplashWindow::kShowMs, 3000);
}

void TstSplash::labels()
{
    SplashWindow splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QCOMPARE(splash.lblBaslik->text(), QStringLiteral("ZEV \"onkoloji modülü\""));
    QCOMPARE(splash.lblVersiyon->text(), QStringLiteral("v1.0"));
    QVERIFY(splash.lblBaslik->font().bold());
    QVERIFY(splash.lblBaslik->font().italic());
    const QColor c = splash.lblBaslik->palette().color(QPalette::WindowText);
    QVERIFY(c.red() > 150 && c.green() < 60 && c.blue() < 60);
    QVERIFY(qobject_cast<QGraphicsDropShadowEffect*>(splash.lblBaslik->graphicsEffect()));
    // Both labels stand wholly inside the window, the title at its full text width.
    for (QLabel* l : {splash.lblBaslik, splash.lblVersiyon}) {
        QVERIFY2(splash.rect().contains(l->geometry()), qPrintable(l->text()));
        QVERIFY(l->width() >= l->fontMetrics().horizontalAdvance(l->text()));
    }
    QVERIFY(!splash.lblBaslik->geometry().intersects(splash.lblVersiyon->geometry()));
}

QTEST_MAIN(TstSplash)
#include "tst_splash.moc"
