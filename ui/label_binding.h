#pragma once
// A field shown in a label: display only, never typed into, never locked (a name heading the
// record, "Hasta İsmi").

#include "field_binding.h"

class QLabel;

namespace zev::ui {

class LabelBinding : public FieldBinding {
    Q_OBJECT
public:
    LabelBinding(Dataset& dataset, const QString& fieldName, QLabel* label, QObject* parent = nullptr);
    QLabel* label() const;

protected:
    void display(const QVariant& value) override;
    bool readEditor(QVariant& value) const override;
    void lock(bool locked) override;
};

}  // namespace zev::ui
