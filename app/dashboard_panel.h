#pragma once
// The collapsible statistics panel on the left of the main window: four groups of patient
// counts by sex, and the toggle label along its edge that opens and collapses it.

#include <QDateTime>
#include <QLabel>
#include <QWidget>

class QGroupBox;

namespace zev {

class AppContext;
class Dataset;

// A label standing along the panel's edge (text running bottom to top) whose colours follow the
// mouse: white on black while the pointer is over it or a button is released over it, black on
// white when the pointer leaves or a button is pressed.
class ToggleLabel : public QLabel {
    Q_OBJECT
public:
    explicit ToggleLabel(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setColours(const QColor& text, const QColor& background);
};

class DashboardPanel : public QWidget {
    Q_OBJECT
public:
    static const QString kShowText;  // while collapsed
    static const QString kHideText;  // while open

    explicit DashboardPanel(QWidget* parent = nullptr);

    // Fills the twelve numbers (ComputeDashboard). Groups 1, 2 and 4 run through ExecuteSql on
    // qTmp; group 3 binds the week's dates, so its errors reach the caller.
    void computeDashboard(AppContext& context);
    // True while the numbers shown are what computeDashboard would show now: the file unchanged
    // since (no write through the connection, none committed by another one, not reopened), the
    // same day, and no open application's time passed meanwhile.
    bool countsCurrent(AppContext& context) const;

    bool isExpanded() const;
    // Opens or collapses the panel and sets the toggle label's text.
    void setExpanded(bool expanded);

    ToggleLabel* lblIstatistik;
    QWidget* pnlIstatistik;  // the four groups; hidden while collapsed

    QGroupBox* grpHastaIstatistik;
    QGroupBox* grpKuruGecen;
    QGroupBox* grpBuHafta;
    QGroupBox* grpBugun;
    QLabel* lblErkek1;
    QLabel* lblKadin1;
    QLabel* lblToplam1;
    QLabel* lblErkek2;
    QLabel* lblKadin2;
    QLabel* lblToplam2;
    QLabel* lblErkek3;
    QLabel* lblKadin3;
    QLabel* lblToplam3;
    QLabel* lblErkek4;
    QLabel* lblKadin4;
    QLabel* lblToplam4;

signals:
    void toggleClicked();

private:
    QGroupBox* addGroup(int number, const QString& caption, QLabel*& male, QLabel*& female, QLabel*& total);
    static void countBySex(Dataset& query, QLabel* male, QLabel* female, QLabel* total);

    // What the numbers shown were computed under.
    struct Stamp {
        bool valid = false;
        quint64 openings = 0;
        qint64 changes = -1;
        qint64 dataVersion = -1;
        QDate day;
        QDateTime nextDue;  // the earliest open application not yet due; null: none
    };
    Stamp m_stamp;
};

}  // namespace zev
