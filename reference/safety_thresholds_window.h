#pragma once
// TF_TanimOnayEsik, "Onay Eşikleri Tanım Bilgileri": the laboratory thresholds checked before an
// application is approved (t_onay_esik). The clinic edits the delivered rows and adds its own, in
// the editing pattern of the other definition windows; a threshold taken out of use keeps its row
// with "Kullanımda" off.

#include "command_window.h"
#include "dataset.h"

#include <QWidget>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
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

class TF_TanimOnayEsik : public QWidget, public CommandWindow {
    Q_OBJECT
public:
    static const QString kCaption;        // "Onay Eşikleri Tanım Bilgileri"
    static const QString kNoBound;        // neither a lower nor an upper bound
    static const QString kBoundsCrossed;  // the lower bound above the upper one
    static const QString kUnknownDrug;    // a drug name the catalogue does not know

    explicit TF_TanimOnayEsik(AppContext& context, QWidget* parent = nullptr);
    ~TF_TanimOnayEsik() override;

    void runInsertCommand() override;
    QSize sizeHint() const override { return QSize(980, 460); }
    ui::RecordEditController* editController() const { return m_ctl; }

    Dataset qEsik;

    QToolBar* tbGenel = nullptr;
    QAction* actEdit = nullptr;
    QAction* actSave = nullptr;
    QAction* actcancel = nullptr;
    QAction* actExit = nullptr;
    QAction* actinsert = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget* pgList = nullptr;
    QWidget* pgDetail = nullptr;
    ui::DatasetGrid* grdEsik = nullptr;

    QLineEdit* cxILAC_ADI = nullptr;
    QComboBox* cxOLCUM = nullptr;
    QLineEdit* cxACIKLAMA = nullptr;
    QLineEdit* cxALT_SINIR = nullptr;
    QLineEdit* cxUST_SINIR = nullptr;
    QLineEdit* cxBIRIM = nullptr;
    QLineEdit* cxKAYNAK = nullptr;
    QCheckBox* cxSTATUS = nullptr;

public slots:
    void actinsertExecute();
    void actEditExecute();
    void actSaveExecute();
    void actcancelExecute();
    void actExitExecute();

private:
    void createCommands();
    void createPages();
    void bindFields();
    void updateActions();
    void postWithNewKey();

    AppContext& m_ctx;
    std::unique_ptr<ui::Prompter> m_prompter;
    std::unique_ptr<ui::DatasetTableModel> m_model;
    ui::BindingSet* m_bindings = nullptr;
    ui::EditorBehaviours* m_keys = nullptr;
    ui::RecordEditController* m_ctl = nullptr;
};

}  // namespace zev
