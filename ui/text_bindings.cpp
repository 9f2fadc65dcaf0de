#include "text_bindings.h"

#include "dataset.h"
#include "date_edit.h"
#include "field.h"
#include "schema.h"
#include "values.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <cmath>
#include <limits>

namespace zev::ui {

namespace {

QString textOf(const QVariant& v)
{
    return Field(QString(), v, schema::ColType::Memo).asString();
}

}  // namespace

// ---------------------------------------------------------------- TextBinding

TextBinding::TextBinding(Dataset& dataset, const QString& fieldName, QLineEdit* edit, QObject* parent)
    : FieldBinding(dataset, fieldName, edit, parent)
{
    connect(edit, &QLineEdit::textEdited, this, &TextBinding::userEdited);
    connect(edit, &QLineEdit::returnPressed, this, &TextBinding::commit);
    applyState();
    refresh(true);
}

QLineEdit* TextBinding::lineEdit() const
{
    return static_cast<QLineEdit*>(editor());
}

void TextBinding::setMaxLength(int length)
{
    m_maxLength = length;
    applyMaxLength();
}

int TextBinding::maxLength() const
{
    if (m_maxLength > 0)
        return m_maxLength;
    const schema::Column* c = schemaColumn();
    return c && c->type == schema::ColType::Text ? c->length : 0;
}

void TextBinding::applyMaxLength()
{
    if (QLineEdit* e = lineEdit()) {
        const int n = maxLength();
        e->setMaxLength(n > 0 ? n : 32767);
    }
}

void TextBinding::setInputFilter(InputFilter filter)
{
    m_filter = filter;
    QLineEdit* e = lineEdit();
    if (!e)
        return;
    const QValidator* old = e->validator();
    switch (filter) {
    case InputFilter::None:
        e->setValidator(nullptr);
        break;
    case InputFilter::Digits:
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        break;
    case InputFilter::DigitsAndSeparators:
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,/ -]*")), e));
        break;
    }
    if (old && old->parent() == e)
        delete old;
}

void TextBinding::display(const QVariant& value)
{
    applyMaxLength();
    lineEdit()->setText(textOf(value));
    lineEdit()->setCursorPosition(0);
}

bool TextBinding::readEditor(QVariant& value) const
{
    value = lineEdit()->text();
    return true;
}

// ---------------------------------------------------------------- MemoBinding

MemoBinding::MemoBinding(Dataset& dataset, const QString& fieldName, QPlainTextEdit* edit, QObject* parent)
    : FieldBinding(dataset, fieldName, edit, parent)
{
    connect(edit, &QPlainTextEdit::textChanged, this, &MemoBinding::userEdited);
    applyState();
    refresh(true);
}

QPlainTextEdit* MemoBinding::textEdit() const
{
    return static_cast<QPlainTextEdit*>(editor());
}

void MemoBinding::display(const QVariant& value)
{
    textEdit()->setPlainText(textOf(value));
}

bool MemoBinding::readEditor(QVariant& value) const
{
    value = textEdit()->toPlainText();
    return true;
}

// ---------------------------------------------------------------- numbers

QValidator::State RegionalNumberValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    const QString point = QLocale().decimalPoint();
    const QChar dp = point.isEmpty() ? QChar('.') : point.front();
    if (!m_integer)
        input.replace(dp == ',' ? QChar('.') : QChar(','), dp);  // either mark types the regional one
    qsizetype i = 0;
    if (i < input.size() && input[i] == '-') {
        if (!m_negative)
            return Invalid;
        ++i;
    }
    qsizetype digits = 0, decimals = -1;
    for (; i < input.size(); ++i) {
        const QChar c = input[i];
        if (c >= '0' && c <= '9') {
            if (decimals >= 0)
                ++decimals;
            else
                ++digits;
        } else if (c == dp && !m_integer && decimals < 0) {
            decimals = 0;
        } else {
            return Invalid;
        }
    }
    if (m_decimals >= 0 && decimals > m_decimals)
        return Invalid;
    if (input.isEmpty())
        return Acceptable;  // empty: no value
    if (digits == 0 && decimals <= 0)
        return Intermediate;  // "-" or ","
    return Acceptable;
}

NumberBinding::NumberBinding(Dataset& dataset, const QString& fieldName, QLineEdit* edit, QObject* parent)
    : FieldBinding(dataset, fieldName, edit, parent), m_validator(new RegionalNumberValidator(edit))
{
    edit->setValidator(m_validator);
    connect(edit, &QLineEdit::textEdited, this, &NumberBinding::userEdited);
    connect(edit, &QLineEdit::returnPressed, this, &NumberBinding::commit);
    applyState();
    refresh(true);
}

QLineEdit* NumberBinding::lineEdit() const
{
    return static_cast<QLineEdit*>(editor());
}

void NumberBinding::setDecimals(int decimals)
{
    m_decimals = decimals;
    configure();
    refresh(true);
}

void NumberBinding::setRange(double minimum, double maximum)
{
    m_rangeGiven = true;
    m_min = minimum;
    m_max = maximum;
    configure();
}

bool NumberBinding::isInteger() const
{
    const int i = fieldIndex();
    if (i >= 0)
        return schema::isInteger(dataset().fieldType(i));
    const schema::Column* c = schemaColumn();
    return c && schema::isInteger(c->type);
}

void NumberBinding::configure()
{
    if (!m_rangeGiven) {
        const int i = fieldIndex();
        switch (i >= 0 ? dataset().fieldType(i) : schema::ColType::Double) {
        case schema::ColType::Byte: m_min = 0; m_max = 255; break;
        case schema::ColType::Int16: m_min = -32768; m_max = 32767; break;
        case schema::ColType::Int32:
        case schema::ColType::Auto:
            m_min = std::numeric_limits<qint32>::min();
            m_max = std::numeric_limits<qint32>::max();
            break;
        default: m_min = -1e15; m_max = 1e15; break;
        }
    }
    m_validator->setIntegerOnly(isInteger());
    m_validator->setNegativeAllowed(m_min < 0);
    m_validator->setDecimals(m_decimals);
}

void NumberBinding::display(const QVariant& value)
{
    configure();
    QString text;
    if (!value.isNull()) {
        const Field f(QString(), value, schema::ColType::Double);
        if (isInteger()) {
            text = QString::number(f.asInteger());
        } else if (m_decimals >= 0) {
            QLocale loc;
            loc.setNumberOptions(QLocale::OmitGroupSeparator);
            text = loc.toString(f.asDouble(), 'f', m_decimals);
        } else {
            text = values::numberText(f.asDouble());
        }
    }
    lineEdit()->setText(text);
}

bool NumberBinding::readEditor(QVariant& value) const
{
    QString t = lineEdit()->text().trimmed();
    const QString point = QLocale().decimalPoint();
    if (!point.isEmpty() && t.endsWith(point))
        t.chop(point.size());
    if (t.isEmpty() || t == QLatin1String("-")) {
        value = QVariant();
        return true;
    }
    const auto n = values::parseNumber(t);
    if (!n || *n < m_min || *n > m_max)
        return false;
    if (isInteger()) {
        if (*n != std::floor(*n))
            return false;
        value = QVariant(qint64(*n));
    } else {
        value = QVariant(*n);
    }
    return true;
}

QString NumberBinding::rejectionMessage() const
{
    QString text = QStringLiteral("Geçersiz sayı: ") + typedText();
    const auto n = values::parseNumber(lineEdit()->text().trimmed());
    if (n && (*n < m_min || *n > m_max))
        text += QStringLiteral(" (") + values::numberText(m_min) + QStringLiteral(" ile ") + values::numberText(m_max)
                + QStringLiteral(" arasında olmalıdır)");
    return text;
}

// ---------------------------------------------------------------- DateBinding

DateBinding::DateBinding(Dataset& dataset, const QString& fieldName, DateEdit* edit, QObject* parent)
    : FieldBinding(dataset, fieldName, edit, parent)
{
    connect(edit, &QLineEdit::textEdited, this, &DateBinding::userEdited);
    connect(edit, &QLineEdit::returnPressed, this, &DateBinding::commit);
    connect(edit, &DateEdit::datePicked, this, &DateBinding::userChose);
    applyState();
    refresh(true);
}

DateEdit* DateBinding::dateEdit() const
{
    return static_cast<DateEdit*>(editor());
}

void DateBinding::display(const QVariant& value)
{
    dateEdit()->setDate(Field(QString(), value, schema::ColType::DateTime).asDate());
}

bool DateBinding::readEditor(QVariant& value) const
{
    if (dateEdit()->isEmpty()) {
        value = QVariant();
        return true;
    }
    const QDate d = dateEdit()->date();
    if (!d.isValid())
        return false;
    value = QVariant(d);
    return true;
}

bool DateBinding::sameAsShown(const QVariant& typed) const
{
    const Field shown(QString(), shownValue(), schema::ColType::DateTime);
    if (typed.isNull())
        return shown.isEmptyDate();
    return !shown.isEmptyDate() && shown.asDate() == typed.toDate();
}

QString DateBinding::rejectionMessage() const
{
    return QStringLiteral("Geçersiz tarih: ") + typedText();
}

}  // namespace zev::ui
