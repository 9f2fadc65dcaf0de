#pragma once
// Key and focus behaviours of entry fields, as one event filter per window: Enter moves the focus
// to the next field and is swallowed, numeric fields take only digits, Backspace and Enter, and the
// focused editor is shown sky blue (red 166, green 202, blue 240). Each field gets the behaviours
// it needs; a field that handles Enter itself (a lookup by number) is attached without
// EnterMovesFocus.

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <initializer_list>

class QKeyEvent;
class QWidget;

namespace zev::ui {

enum class Behaviour {
    EnterMovesFocus = 0x1,
    DigitsOnly = 0x2,
    FocusColour = 0x4,
};
Q_DECLARE_FLAGS(Behaviours, Behaviour)
Q_DECLARE_OPERATORS_FOR_FLAGS(Behaviours)

// What an entry field of a data window has unless told otherwise.
constexpr Behaviours kEntryField = Behaviours(int(Behaviour::EnterMovesFocus) | int(Behaviour::FocusColour));
constexpr Behaviours kDigitField = Behaviours(int(Behaviour::EnterMovesFocus) | int(Behaviour::FocusColour)
                                              | int(Behaviour::DigitsOnly));

class EditorBehaviours : public QObject {
    Q_OBJECT
public:
    explicit EditorBehaviours(QObject* parent = nullptr);

    void attach(QWidget* editor, Behaviours behaviours = kEntryField);
    void attach(std::initializer_list<QWidget*> editors, Behaviours behaviours = kEntryField);
    void detach(QWidget* editor);
    Behaviours behaviours(const QWidget* editor) const;

    void setFocusColour(const QColor& colour) { m_colour = colour; }
    QColor focusColour() const { return m_colour; }
    static QColor skyBlue() { return QColor(166, 202, 240); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void highlight(QWidget* w);
    void unhighlight(QWidget* w);

    struct Saved {
        QPalette palette;
        bool ownPalette = false;
        bool autoFill = false;
    };
    QHash<QObject*, Behaviours> m_behaviours;
    QHash<QObject*, Saved> m_saved;  // editors shown in the focus colour now
    QColor m_colour = skyBlue();
};

// Whether a field taking only digits accepts the key: the digits, Backspace and Enter, and the keys
// that type nothing (arrows, Home, End, Delete, Tab, function keys, Ctrl shortcuts other than paste).
bool digitsOnlyAccepts(const QKeyEvent& event);

// Moves the focus to the next field in the window's tab order, as Tab does. False when none.
bool focusNextField(QWidget* from);

// Shows the page (tab or stacked page) holding the widget, then gives it the focus.
void revealAndFocus(QWidget* widget);

}  // namespace zev::ui
