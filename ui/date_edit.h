#pragma once
// A date editor that can be empty: a line edit taking the regional short date ("23.12.2026"),
// with a calendar popup (the button at its end, Alt+Down or F4). Unlike QDateEdit it has an
// empty state, and the empty date "30.01.1899" is shown as empty.

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace zev::ui {

class DateEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate USER true)
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The date typed; invalid when the text is empty or is not a date.
    QDate date() const;
    bool isEmpty() const { return text().trimmed().isEmpty(); }
    // True when the text is empty or a valid date.
    bool isValidInput() const;
    // Shows the date; an invalid date or the empty date clears the text.
    void setDate(const QDate& date);

    void showCalendar();
    QCalendarWidget* calendar() const { return m_calendar; }

signals:
    // The user picked a date in the calendar.
    void datePicked(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCalendarWidget* m_calendar = nullptr;
};

}  // namespace zev::ui
