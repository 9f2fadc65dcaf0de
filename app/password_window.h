#pragma once
// TF_Password "Şifre Değiştirme Ekranı": a new login password and its reminder. The password is
// stored as a salted slow hash (K_PASS), the reminder as typed (K_NOTIFY); the old password is
// not asked for. Browse state: fields empty and locked, "Değiştir" and "&Kapat" enabled; edit
// state: fields open, "Kaydet" and "Vazgeç" enabled. Closing is refused while editing.

#include "command_window.h"

#include <QWidget>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zev {

class AppContext;
namespace ui { class EditorBehaviours; }

class TF_Password : public QWidget, public CommandWindow {
    Q_OBJECT
public:
    static const QString kCaption;  // "Şifre Değiştirme Ekranı"
    static constexpr int kSaveWaitMs = 500;
    // The pause before the new values are written; the timers keep running during it.
    using Wait = std::function<void(int milliseconds)>;

    explicit TF_Password(AppContext& context, QWidget* parent = nullptr);
    ~TF_Password() override;

    // "Değiştir", run by the main window on the forced change.
    void runEditCommand() override { actEditExecute(); }

    bool isEditing() const { return m_editing; }
    // Replaces the pause (tests).
    void setWait(Wait wait) { m_wait = std::move(wait); }

    QGroupBox* grpSifreBilgileri = nullptr;
    QLabel* lblKULLANICI_SIFRE = nullptr;
    QLineEdit* cxKULLANICI_SIFRE = nullptr;
    QLabel* lblKULLANICI_SIFRE1 = nullptr;
    QLineEdit* cxKULLANICI_SIFRE1 = nullptr;
    QLabel* lblHATIRLATMA = nullptr;
    QLineEdit* cxHATIRLATMA = nullptr;

    QAction* actEdit = nullptr;
    QAction* actSave = nullptr;
    QAction* actCancel = nullptr;
    QAction* actExit = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnExit = nullptr;

public slots:
    void actEditExecute();
    void actSaveExecute();
    void actCancelExecute();
    void actExitExecute();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct ActionDef;
    void createActions();
    void setEditing(bool editing);
    void updateActions();
    bool refuse(QLineEdit* field, const QString& message);

    AppContext& m_ctx;
    ui::EditorBehaviours* m_behaviours = nullptr;
    bool m_editing = false;
    Wait m_wait;
};

}  // namespace zev
