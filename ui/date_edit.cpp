#include "date_edit.h"

#include "values.h"

#include <QRegularExpression>

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace zev::ui {

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent)
{
    // Digits and the separators a date is typed with.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./-]{0,10}")), this));
    QAction* open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("actCalendar"));
    connect(open, &QAction::triggered, this, &DateEdit::showCalendar);
}

QDate DateEdit::parseTyped(const QString& text, const QDate& today, bool pastOnly)
{
    static const QRegularExpression separated(QStringLiteral(R"(^(\d{1,2})([./-])(\d{1,2})\2(\d{4}|\d{2})$)"));
    static const QRegularExpression packed(QStringLiteral(R"(^(\d{2})(\d{2})(\d{4}|\d{2})$)"));
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));
    const QString t = text.trimmed();
    int day = 0, month = 0, year = 0;
    QString yearText;
    if (const auto m = separated.match(t); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(3).toInt();
        yearText = m.captured(4);
    } else if (const auto m = packed.match(t); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(2).toInt();
        yearText = m.captured(3);
    } else if (const auto m = iso.match(t); m.hasMatch()) {
        yearText = m.captured(1);
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    } else {
        return {};
    }
    year = yearText.toInt();
    if (yearText.size() == 2) {
        const QDate ref = today.isValid() ? today : QDate::currentDate();
        const int latest = ref.year() + (pastOnly ? 0 : 10);
        year += ref.year() / 100 * 100;
        if (year > latest)
            year -= 100;
        else if (year <= latest - 100)
            year += 100;
    }
    if (year < 1900 || year > 2199)
        return {};
    return QDate(year, month, day);  // invalid for a day the month does not have
}

QDate DateEdit::today() const
{
    return m_today ? m_today() : QDate::currentDate();
}

QDate DateEdit::date() const
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        return {};
    return parseTyped(t, today(), m_pastOnly);
}

bool DateEdit::isValidInput() const
{
    return isEmpty() || date().isValid();
}

void DateEdit::setDate(const QDate& date)
{
    if (values::isEmptyDate(date))
        clear();
    else
        setText(date.toString(values::shortDateFormat()));
}

void DateEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setObjectName(QStringLiteral("calendar"));
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            m_calendar->hide();
            setDate(d);
            emit datePicked(d);
        });
        connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate& d) {
            m_calendar->hide();
            setDate(d);
            emit datePicked(d);
        });
    }
    const QDate d = date();
    m_calendar->setSelectedDate(d.isValid() ? d : today());
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        showCalendar();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace zev::ui
