#include "date_edit.h"

#include "values.h"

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

QDate DateEdit::date() const
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        return {};
    const auto dt = values::parseDate(t);
    return dt ? dt->date() : QDate();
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
    m_calendar->setSelectedDate(d.isValid() ? d : QDate::currentDate());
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
