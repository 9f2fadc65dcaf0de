#pragma once
// TF_TanimHastane, "Hastane Tanım Bilgileri": the one row of t_hastane_tanim — the institution
// with its logo, the normal ranges of the laboratory tests and the plausibility limits of height
// and weight. A save puts the limits, the logo picture and the logo flag into effect at once.

#include "dataset.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace zev {

class AppContext;

namespace ui {
class BindingSet;
class EditorBehaviours;
class Prompter;
class RecordEditController;
}  // namespace ui

class TF_TanimHastane : public QWidget {
    Q_OBJECT
public:
    static const QString kCaption;         // "Hastane Tanım Bilgileri"
    static const QString kLogoFilter;      // the open-file dialog's filter
    static const QString kLogoUnreadable;  // followed by the path
    static const QString kLogoNotCopied;   // followed by the target path
    static const QString kLogoPathTooLong;

    explicit TF_TanimHastane(AppContext& context, QWidget* parent = nullptr);
    ~TF_TanimHastane() override;

    AppContext& context() const { return m_ctx; }
    ui::RecordEditController* editController() const { return m_ctl; }

    // The columns of the range editors in their entry order (lower, upper of each test), and the
    // editor of one of them (cx + column name).
    const QStringList& rangeColumns() const { return m_rangeColumns; }
    QLineEdit* rangeEditor(const QString& column) const { return m_rangeEditors.value(column); }

    // Where the save copies the logo: "Resimler" beside the program, the file-name part of the path.
    QString logoTarget(const QString& logoPath) const;

    // The full width of the ranges; the height of a usual screen, the rest scrolls.
    QSize sizeHint() const override;

    Dataset qHastane;

    QToolBar* tbGenel = nullptr;
    QAction* actEdit = nullptr;
    QAction* actSave = nullptr;
    QAction* actcancel = nullptr;
    QAction* actExit = nullptr;

    QScrollArea* scrHastane = nullptr;
    QGroupBox* grpHastane = nullptr;  // "Hastane Bilgileri"
    QGroupBox* grpLab = nullptr;      // "Hastane Laboratuar Parametreleri"
    QLineEdit* cxKURUM_ADI = nullptr;
    QLineEdit* cxKURUM_LOGO = nullptr;
    QToolButton* btnKURUM_LOGO = nullptr;  // the logo field's browse button
    QPlainTextEdit* cxKURUM_ADRES = nullptr;
    QLineEdit* cxKURUM_TELEFON = nullptr;
    QLabel* Image1 = nullptr;  // the logo preview

public slots:
    void actEditExecute();
    void actSaveExecute();
    void actcancelExecute();
    void actExitExecute();
    void cxKURUM_LOGOButtonClick();

private:
    void createCommands();
    void createInstitutionGroup(QWidget* parent);
    void createLaboratoryGroup(QWidget* parent);
    void bindFields();
    void updateActions();
    void showLogo(const QImage& picture);
    bool logoCanBeRead();
    void afterSave();

    AppContext& m_ctx;
    std::unique_ptr<ui::Prompter> m_prompter;
    ui::BindingSet* m_bindings = nullptr;
    ui::EditorBehaviours* m_keys = nullptr;
    ui::RecordEditController* m_ctl = nullptr;
    QStringList m_rangeColumns;
    QHash<QString, QLineEdit*> m_rangeEditors;
    // Read by the check before the save: the picture, and the file it came from (empty when it
    // came from the copy in "Resimler" already).
    QImage m_pendingLogo;
    QString m_pendingSource;
};

}  // namespace zev
