#pragma once
// Every question, notice, input box, file dialog, shell open and modal window goes through this
// interface: the program uses QtDialogs, tests replay scripted answers and read what was shown.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QUrl>
#include <optional>

class QDialog;

namespace zev {

class Dialogs {
public:
    enum class Preselect { Yes, No };

    virtual ~Dialogs() = default;

    // Yes/No question; true for Yes.
    virtual bool ask(const QString& title, const QString& text, Preselect preselected = Preselect::Yes) = 0;
    // Notice with an OK button.
    virtual void inform(const QString& title, const QString& text) = 0;
    // Input box; nullopt when cancelled.
    virtual std::optional<QString> input(const QString& title, const QString& prompt,
                                         const QString& defaultText = {}) = 0;
    // File dialogs; the empty text when cancelled. `filter` is in Qt's form: "Resimler (*.bmp *.jpg)".
    virtual QString openFileName(const QString& title, const QString& directory, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& directory, const QString& filter) = 0;
    // Shell open of a file, web address or "mailto:" link.
    virtual bool openUrl(const QUrl& url) = 0;
    // Runs a window modally and returns its result (QDialog::Accepted / Rejected or done()'s code).
    virtual int execModal(QDialog& dialog) = 0;
};

// The real boxes: QMessageBox and QInputDialog with Turkish buttons.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    // The window the boxes are centred on (the main window once it exists).
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    bool ask(const QString& title, const QString& text, Preselect preselected = Preselect::Yes) override;
    void inform(const QString& title, const QString& text) override;
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& defaultText = {}) override;
    QString openFileName(const QString& title, const QString& directory, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& directory, const QString& filter) override;
    bool openUrl(const QUrl& url) override;
    int execModal(QDialog& dialog) override;

private:
    QPointer<QWidget> m_parent;
};

}  // namespace zev
