#include "dialogs.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace zev {

namespace {

const QString kYes = QStringLiteral("Evet");
const QString kNo = QStringLiteral("Hayır");
const QString kOk = QStringLiteral("Tamam");
const QString kCancel = QStringLiteral("İptal");

QMessageBox::Icon iconForTitle(const QString& title)
{
    if (title == QStringLiteral("Uyarı"))
        return QMessageBox::Warning;
    if (title == QLatin1String("Bilgi"))
        return QMessageBox::Information;
    if (title == QLatin1String("Onay"))
        return QMessageBox::Question;
    return QMessageBox::Critical;  // "Hata" and the application-wide error display
}

// A word longer than a box line (a name of a hundred letters) may be broken anywhere, so that the
// box keeps its width; the text reads the same.
QString breakable(const QString& text)
{
    constexpr int kLongestRun = 40;
    QString out;
    out.reserve(text.size() + text.size() / kLongestRun);
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestRun) {
            out += QChar(0x200B);  // zero-width space: a place to break the line
            run = 1;
        }
        out += c;
    }
    return out;
}

}  // namespace

bool QtDialogs::ask(const QString& title, const QString& text, Preselect preselected)
{
    QMessageBox box(QMessageBox::Question, title, breakable(text), QMessageBox::NoButton, m_parent);
    QPushButton* yes = box.addButton(kYes, QMessageBox::YesRole);
    QPushButton* no = box.addButton(kNo, QMessageBox::NoRole);
    box.setDefaultButton(preselected == Preselect::Yes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void QtDialogs::inform(const QString& title, const QString& text)
{
    QMessageBox box(iconForTitle(title), title, breakable(text), QMessageBox::NoButton, m_parent);
    QPushButton* ok = box.addButton(kOk, QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

std::optional<QString> QtDialogs::input(const QString& title, const QString& prompt,
                                        const QString& defaultText)
{
    QInputDialog dlg(m_parent);
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setWindowTitle(title);
    dlg.setLabelText(prompt);
    dlg.setTextValue(defaultText);
    dlg.setOkButtonText(kOk);
    dlg.setCancelButtonText(kCancel);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

QString QtDialogs::openFileName(const QString& title, const QString& directory, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_parent, title, directory, filter);
}

QString QtDialogs::saveFileName(const QString& title, const QString& directory, const QString& filter)
{
    return QFileDialog::getSaveFileName(m_parent, title, directory, filter);
}

bool QtDialogs::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

int QtDialogs::execModal(QDialog& dialog)
{
    return dialog.exec();
}

}  // namespace zev
