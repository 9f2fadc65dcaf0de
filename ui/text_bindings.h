#pragma once
// Bindings of typed fields: one-line text, multi-line text, numbers in the regional format and
// dates that may be empty.

#include "field_binding.h"

#include <QValidator>

class QLineEdit;
class QPlainTextEdit;

namespace zev::ui {

class DateEdit;

// Which characters a text field accepts (typed or pasted).
enum class InputFilter {
    None,
    Digits,               // 0-9 (identity numbers, telephone numbers)
    DigitsAndSeparators,  // 0-9 and . , - / space (numbers, dates, telephone numbers as written)
};

class TextBinding : public FieldBinding {
    Q_OBJECT
public:
    // The length limit comes from the schema (the column's text length) unless one is given.
    TextBinding(Dataset& dataset, const QString& fieldName, QLineEdit* edit, QObject* parent = nullptr);

    QLineEdit* lineEdit() const;
    void setMaxLength(int length);  // 0: the schema's length
    int maxLength() const;          // in force now; 0 for no limit
    void setInputFilter(InputFilter filter);
    InputFilter inputFilter() const { return m_filter; }

protected:
    void display(const QVariant& value) override;
    bool readEditor(QVariant& value) const override;

private:
    void applyMaxLength();
    int m_maxLength = 0;
    InputFilter m_filter = InputFilter::None;
};

class MemoBinding : public FieldBinding {
    Q_OBJECT
public:
    MemoBinding(Dataset& dataset, const QString& fieldName, QPlainTextEdit* edit, QObject* parent = nullptr);
    QPlainTextEdit* textEdit() const;

protected:
    void display(const QVariant& value) override;
    bool readEditor(QVariant& value) const override;
};

// Accepts what a number in the regional format is typed with: an optional minus, digits and, for
// fractional numbers, one decimal separator ("," in Turkish; a typed "." becomes ",").
class RegionalNumberValidator : public QValidator {
    Q_OBJECT
public:
    explicit RegionalNumberValidator(QObject* parent = nullptr) : QValidator(parent) {}
    void setIntegerOnly(bool on) { m_integer = on; }
    void setNegativeAllowed(bool on) { m_negative = on; }
    void setDecimals(int d) { m_decimals = d; }  // -1: any number of decimals
    State validate(QString& input, int& pos) const override;

private:
    bool m_integer = false;
    bool m_negative = true;
    int m_decimals = -1;
};

// Integer and floating-point fields, shown and typed with the regional settings. Whether the
// field takes a fraction and its range come from the column type unless given.
class NumberBinding : public FieldBinding {
    Q_OBJECT
public:
    NumberBinding(Dataset& dataset, const QString& fieldName, QLineEdit* edit, QObject* parent = nullptr);

    QLineEdit* lineEdit() const;
    void setDecimals(int decimals);  // shown and accepted decimals; -1 (default): as many as needed
    void setRange(double minimum, double maximum);
    bool isInteger() const;

protected:
    void display(const QVariant& value) override;
    bool readEditor(QVariant& value) const override;
    QString rejectionMessage() const override;

private:
    void configure();
    RegionalNumberValidator* m_validator;
    int m_decimals = -1;
    bool m_rangeGiven = false;
    double m_min = 0, m_max = 0;
};

// A date field; null and the empty date "30.01.1899" show as an empty editor, and an emptied
// editor stores null.
class DateBinding : public FieldBinding {
    Q_OBJECT
public:
    DateBinding(Dataset& dataset, const QString& fieldName, DateEdit* edit, QObject* parent = nullptr);
    DateEdit* dateEdit() const;

protected:
    void display(const QVariant& value) override;
    bool readEditor(QVariant& value) const override;
    bool sameAsShown(const QVariant& typed) const override;
    QString rejectionMessage() const override;
};

}  // namespace zev::ui
