#pragma once
// A date editor that can be empty: a line edit taking the regional short date ("23.12.2026"),
// with a calendar popup (the button at its end, Alt+Down or F4). Unlike QDateEdit it has an
// empty state, and the empty date "30.01.1899" is shown as empty.
//
// Typed forms: d.M.yyyy (with '.', '/' or '-'), d.M.yy, ddMMyyyy, ddMMyy and yyyy-MM-dd. A
// two-digit year takes the century that puts it nearest today: at most 10 years ahead, or, for a
// field that holds past dates only (birth, diagnosis), not after this year.

#include <QDate>
#include <QLineEdit>
#include <functional>

class QCalendarWidget;

namespace zev::ui {

class DateEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate USER true)
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // Reads a typed date; invalid when the text is not one of the forms above or names no day
    // (31.02.1960), or its year is before 1900 or after 2199.
    static QDate parseTyped(const QString& text, const QDate& today, bool pastOnly);

    // The date typed; invalid when the text is empty or is not a date.
    QDate date() const;
    bool isEmpty() const { return text().trimmed().isEmpty(); }
    // True when the text is empty or a valid date.
    bool isValidInput() const;
    // Shows the date; an invalid date or the empty date clears the text.
    void setDate(const QDate& date);

    // Today's date for the century of two-digit years; default the system date.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    // Two-digit years never land after this year (birth, diagnosis and operation dates).
    void setPastOnly(bool on) { m_pastOnly = on; }
    bool isPastOnly() const { return m_pastOnly; }

    void showCalendar();
    QCalendarWidget* calendar() const { return m_calendar; }

signals:
    // The user picked a date in the calendar.
    void datePicked(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QDate today() const;

    QCalendarWidget* m_calendar = nullptr;
    std::function<QDate()> m_today;
    bool m_pastOnly = false;
};

}  // namespace zev::ui
