#pragma once
// Small pieces of the patient window: a lookup combo that tells when its list is about to open,
// a binding of a combo's text to a text field (the staging values), and the comorbidity list with
// its picker, used on the record page and on the follow-up page.

#include "field_binding.h"
#include "lookup_combo.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QToolButton;
class QTreeWidget;

namespace zev {
class Dataset;
}
namespace zev::ui {
class LookupListModel;
class Prompter;
}

namespace zev::patients {

class PopupLookupCombo : public ui::LookupCombo {
    Q_OBJECT
public:
    using ui::LookupCombo::LookupCombo;
    void showPopup() override;

signals:
    // Before the list opens; the window may narrow it (or refuse and move the focus).
    void popupRequested();
    // The user entered or left the field (not for popups and other windows).
    void entered();
    void left();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// Runs a function for the events of one object, after the filters installed later on it.
class EventHook : public QObject {
    Q_OBJECT
public:
    using Fn = std::function<void(QEvent*)>;
    EventHook(QObject* watched, Fn fn, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Fn m_fn;
};

// A combo's text stored into a text field: chosen from the list, or typed when the combo is
// editable. A stored text the list lacks is shown all the same.
class ComboTextBinding : public ui::FieldBinding {
    Q_OBJECT
public:
    ComboTextBinding(Dataset& dataset, const QString& fieldName, QComboBox* combo, int maxLength,
                     QObject* parent = nullptr);
    QComboBox* combo() const;
    // The texts offered, with an empty entry in front; the shown text stays.
    void setItems(const QStringList& items);

protected:
    void display(const QVariant& value) override;
    bool readEditor(QVariant& value) const override;

private:
    int m_maxLength;
};

// "Ek Hastalık": the patient's comorbidities (hidden "KAYIT NO", description, "ICD KOD"), the
// picker over the catalogue with "Tüm Tanılar", and the add and remove buttons. The entries are
// written only by the save of the record the panel belongs to.
class ComorbidityPanel : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QVariant id;  // t_hasta_ekhastalik.ID; null for an entry not saved yet
        QString description;
        QString code;
    };

    // `catalogue` is the panel's own query of t_tani_icd_diger; `prefix` names the child widgets
    // (lstEkHastalik + prefix, cmbEkHastalik + prefix, chkTumTanilar + prefix).
    ComorbidityPanel(Dataset& catalogue, ui::Prompter& prompter, const QString& descriptionCaption,
                     const QString& prefix, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    ui::LookupCombo* picker() const { return m_picker; }
    QCheckBox* allDiagnoses() const { return m_all; }
    // The buttons beside the list run these actions.
    void setActions(QAction* add, QAction* remove);

    QList<Entry> entries() const;
    // Both empty the picker as well.
    void setEntries(const QList<Entry>& entries);
    void clear();

    // "Hastalık Ekle": the picked diagnosis joins the list unless the picker is empty or the list
    // already holds its text (then a notice, and the focus goes to the picker).
    bool addPicked();
    // "Hastalık Sil": removes the focused entry without asking.
    bool removeFocused();
    // "Tüm Tanılar": every catalogue entry when ticked, the active ones otherwise.
    void readCatalogue();

    void setEditable(bool on);
    bool isEditable() const { return m_editable; }

private:
    void showEntries(const QList<Entry>& entries);
    Dataset& m_catalogue;
    ui::Prompter& m_prompter;
    ui::LookupListModel* m_model;
    QTreeWidget* m_list;
    ui::LookupCombo* m_picker;
    QCheckBox* m_all;
    QToolButton* m_add;
    QToolButton* m_remove;
    bool m_editable = true;
};

}  // namespace zev::patients
