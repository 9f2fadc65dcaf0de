#pragma once
// A combo box choosing an entry of a lookup list by its text and holding the entry's key.
// Typing filters a completion list to the entries containing the typed text (Turkish letters
// folded) in their text or, where the list has one, their detail (a code's title, shown beside it);
// leaving the field or pressing Enter takes the entry whose text equals the typed text, else the
// first entry containing it, else keeps the previous choice. An emptied text chooses the "none"
// entry when the combo has one.

#include <QComboBox>
#include <QVariant>
#include <functional>

class QCompleter;

namespace zev::ui {

class LookupListModel;
class NoneEntryProxy;
class ContainsFilterProxy;

class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget* parent = nullptr);

    // The shared list of the source; with a "none" entry (null key) in front when asked.
    void setLookupModel(LookupListModel* model, bool withNoneEntry = true, const QString& noneText = {});
    LookupListModel* lookupModel() const { return m_lookup; }
    bool hasNoneEntry() const { return m_none != nullptr; }

    QVariant key() const { return m_key; }  // null for the none entry or no choice
    // Shows the entry with the key; no entry (empty text) when the list has none with it.
    void setKey(const QVariant& key);

    // A key that the list has no entry for (a list narrowed to one patient's diagnoses while the
    // record holds another) is shown with the text this function gives it; the key is kept.
    void setMissingKeyText(std::function<QString(const QVariant& key)> text);

    // Runs just before the list drops down, so that the list can be brought up to date.
    void setBeforePopup(std::function<void()> step) { m_beforePopup = std::move(step); }
    void showPopup() override;

    // Takes the entry the typed text names (see above); true when the key changed.
    bool resolveTypedText();

    QCompleter* completion() const { return m_completer; }
    ContainsFilterProxy* completionFilter() const { return m_filter; }

signals:
    // The user chose an entry (from the list, the completion or by typing).
    void keyChosen(const QVariant& key);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int rowOfKey(const QVariant& key) const;
    QVariant keyOfRow(int row) const;
    void choose(int row);
    void showKey();
    void onTextEdited(const QString& text);
    void onCompletion(const QModelIndex& index);

    LookupListModel* m_lookup = nullptr;
    NoneEntryProxy* m_none = nullptr;
    ContainsFilterProxy* m_filter = nullptr;
    QCompleter* m_completer = nullptr;
    QMetaObject::Connection m_resetConnection;
    QVariant m_key;
    std::function<QString(const QVariant&)> m_missingKeyText;
    std::function<void()> m_beforePopup;
    bool m_showing = false;
};

}  // namespace zev::ui
