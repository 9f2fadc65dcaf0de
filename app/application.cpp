#include "application.h"

#include "db_error.h"
#include "dialogs.h"
#include "sql_exec.h"

#include <QDebug>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace zev {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showError(std::current_exception());
    }
    return false;
}

QString Application::errorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DbError& e) {
        return errorBoxText(e.message(), e.statement());
    } catch (const FieldError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Bilinmeyen bir hata oluştu.");
    }
}

bool Application::installQtTranslations(const QLocale& locale)
{
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QDir(applicationDirPath()).filePath(QStringLiteral("translations"))};
    auto* translator = new QTranslator(this);
    bool loaded = false;
    for (const QString& folder : folders) {
        // "qtbase" holds the texts of the widgets and standard dialogs.
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            loaded = true;
            break;
        }
    }
    if (!loaded) {
        delete translator;
        qWarning().noquote() << "Qt translations for" << locale.name() << "not found in" << folders.join(u", ");
        return false;
    }
    if (m_qtTranslator) {
        removeTranslator(m_qtTranslator);
        delete m_qtTranslator;
    }
    m_qtTranslator = translator;
    installTranslator(translator);
    return true;
}

void Application::showError(const std::exception_ptr& error)
{
    const QString text = errorText(error);
    qWarning().noquote() << kApplicationTitle << text;
    if (m_dialogs)
        m_dialogs->inform(kApplicationTitle, text);
}

}  // namespace zev
