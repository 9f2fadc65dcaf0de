#pragma once
// The collapsible statistics panel on the left of the main window: four groups of patient
// counts by sex, and the toggle label along its edge that opens and collapses it.

#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QWidget>

class QGroupBox;

namespace zev {

class AppContext;
class Connection;
class DashboardLoader;
struct DashboardCounts;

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

    // Shown while a group's numbers are being computed.
    static const QString kPendingText;

    explicit DashboardPanel(QWidget* parent = nullptr);
    ~DashboardPanel() override;

    // Computes the twelve numbers (ComputeDashboard) off the user-interface thread, on a
    // read-only connection of its own to the program's database, and shows them when they
    // arrive (countsShown). Until then the numbers of an earlier day give way to kPendingText.
    // A request while one runs supersedes it. Database errors are shown in "Hata" boxes through
    // the program's connection when the numbers arrive.
    void requestDashboard(AppContext& context);
    // The same numbers computed at once on the program's connection (the qTmp query's).
    void computeDashboard(AppContext& context);
    // True while a computation runs or waits.
    bool isComputing() const;
    // Stops a running computation and waits for its thread (closing the window).
    void stopComputing();
    // True while the numbers shown, or those being computed, are what a computation now would
    // give: the file unchanged since (no write through the connection, none committed by
    // another one, not reopened), the same day, and no open application's time passed meanwhile.
    bool countsCurrent(AppContext& context) const;

    // For tests: slows or observes the computation on its thread.
    DashboardLoader& loader() const { return *m_loader; }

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
    // The numbers of a computation are shown.
    void countsShown();

private:
    QGroupBox* addGroup(int number, const QString& caption, QLabel*& male, QLabel*& female, QLabel*& total);
    QList<QLabel*> numberLabels() const;
    void showCounts(const DashboardCounts& counts);

    // What the numbers shown were computed under.
    struct Stamp {
        bool valid = false;
        quint64 openings = 0;
        qint64 changes = -1;
        qint64 dataVersion = -1;
        QDate day;
        QDateTime nextDue;  // the earliest open application not yet due; null: none
    };
    Stamp takeStamp(AppContext& context) const;
    bool stampHolds(const Stamp& stamp, AppContext& context) const;
    void arrived(const DashboardCounts& counts);

    Stamp m_stamp;    // of the numbers shown
    Stamp m_pending;  // of the computation running, taken when it was requested
    QDate m_shownDay; // the day the numbers shown were computed for; null: none shown
    QPointer<Connection> m_errorsTo;
    DashboardLoader* m_loader;
};

}  // namespace zev
