#include "application.h"

#include "db_error.h"
#include "dialogs.h"
#include "sql_exec.h"

#include <QDebug>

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

void Application::showError(const std::exception_ptr& error)
{
    const QString text = errorText(error);
    qWarning().noquote() << kApplicationTitle << text;
    if (m_dialogs)
        m_dialogs->inform(kApplicationTitle, text);
}

}  // namespace zev
