#pragma once
// The start-up picture shown for three seconds before the main window.

#include <QIcon>
#include <QWidget>

class QLabel;
class QPainter;

namespace zev {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMs = 3000;

    explicit SplashWindow(QWidget* parent = nullptr);

    // The program's emblem, also its window icon.
    static void paintEmblem(QPainter& painter, const QPointF& centre, qreal radius);
    static QIcon emblemIcon();

    QLabel* lblBaslik;    // ZEV "onkoloji modülü"
    QLabel* lblVersiyon;  // v1.0

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zev
