#pragma once
// TF_TanimDoktor, "Doktor Tanım Bilgileri": the rows of t_doktor_tanim. The doctors are the
// program's users (login name AD.SOYAD), so saving a doctor also makes it the current user and the
// remembered login name. Opened from the menu, and on the first run with its insert command.

#include "command_window.h"
#include "dataset.h"

#include <QWidget>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;

namespace zev {

class AppContext;

namespace ui {
class BindingSet;
class DatasetGrid;
class DatasetTableModel;
class EditorBehaviours;
class Prompter;
class RecordEditController;
}  // namespace ui

class TF_TanimDoktor : public QWidget, public CommandWindow {
    Q_OBJECT
public:
    static const QString kCaption;               // "Doktor Tanım Bilgileri"
    static const QString kNotFoundQuestion;      // asked when a typed doctor number is not stored
    static const QString kNumberNotDigits;       // a doctor number that is not a whole number
    static const QString kNumberTooLarge;
    static const QString kNumberMissing;

    explicit TF_TanimDoktor(AppContext& context, QWidget* parent = nullptr);
    ~TF_TanimDoktor() override;

    // The first-run path: a new doctor, the focus on the doctor number.
    void runInsertCommand() override;

    // Wide enough for every column of the list.
    QSize sizeHint() const override { return QSize(780, 360); }

    AppContext& context() const { return m_ctx; }
    ui::RecordEditController* editController() const { return m_ctl; }

    Dataset qDoktor;

    QToolBar* tbGenel = nullptr;
    QAction* actEdit = nullptr;
    QAction* actSave = nullptr;
    QAction* actcancel = nullptr;
    QAction* actExit = nullptr;
    QAction* actinsert = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget* pgList = nullptr;
    QWidget* pgDetail = nullptr;
    ui::DatasetGrid* grdDoktor = nullptr;

    QLineEdit* cxDoktorId = nullptr;
    QLineEdit* cxAD = nullptr;
    QLineEdit* cxSOYAD = nullptr;
    QLineEdit* cxUNVAN = nullptr;
    QLineEdit* cxTESCIL_NO = nullptr;
    QLineEdit* cxMAIL_ADRES = nullptr;
    QLineEdit* cxCEP_TELEFONU = nullptr;

public slots:
    void actinsertExecute();
    void actEditExecute();
    void actSaveExecute();
    void actcancelExecute();
    void actExitExecute();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createCommands();
    void createPages();
    void createDetailPage();
    void bindFields();
    void openDoctors();
    void updateActions();
    void lookUpDoctorNumber();
    void afterSave();
    void afterCancel();
    // The typed doctor number as digits for the SQL text; nullopt (after the message, with the
    // focus on the field) when it is empty or not a whole number the column can hold.
    std::optional<QString> typedDoctorNumber();

    AppContext& m_ctx;
    std::unique_ptr<ui::Prompter> m_prompter;
    std::unique_ptr<ui::DatasetTableModel> m_model;
    ui::BindingSet* m_bindings = nullptr;
    ui::EditorBehaviours* m_keys = nullptr;
    ui::RecordEditController* m_ctl = nullptr;
};

}  // namespace zev
