#include "label_binding.h"

#include <QLabel>

namespace zev::ui {

LabelBinding::LabelBinding(Dataset& dataset, const QString& fieldName, QLabel* label, QObject* parent)
    : FieldBinding(dataset, fieldName, label, parent)
{
    setAlwaysReadOnly(true);
}

QLabel* LabelBinding::label() const
{
    return static_cast<QLabel*>(editor());
}

void LabelBinding::display(const QVariant& value)
{
    label()->setText(value.isNull() ? QString() : value.toString());
}

bool LabelBinding::readEditor(QVariant& value) const
{
    value = shownValue();
    return true;
}

void LabelBinding::lock(bool)
{
}

}  // namespace zev::ui
