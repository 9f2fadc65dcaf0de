#pragma once
// A main window in a temporary program folder with a fresh database, scripted boxes, a fixed
// clock and user settings in a temporary file of their own (never the real ones), plus plain SQL
// on the database file to seed rows and read what was stored.

#include "app_context.h"
#include "connection.h"
#include "fixed_clock.h"
#include "login_window.h"
#include "main_window.h"
#include "password_hash.h"
#include "scripted_dialogs.h"
#include "sql_exec.h"
#include "plain_sql.h"
#include "temp_program_dir.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QDebug>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace zev::test {

// Wednesday 23.12.2026, 10:00.
inline const QDateTime kWednesday(QDate(2026, 12, 23), QTime(10, 0, 0));

// The user of a plain start(): a doctor whose name is stored and who has a password of her own,
// so the login writes "Giriş Yapıldı" and the first show asks for neither a doctor nor a new
// password.
inline const QString kDoctorId = QStringLiteral("4711");
inline const QString kDoctorRegistry = QStringLiteral("98765");  // TESCIL_NO
inline const QString kUserName = QStringLiteral("Ayşe.Yılmaz");
inline const QString kUserPassword = QStringLiteral("Gizli.2026");

using LoginDriver = std::function<int(QDialog&)>;

// A login driver: types `password` (and `name` unless null), presses "Giriş" and returns the result.
inline LoginDriver typeAndLogin(const QString& password, const QString& name = QString())
{
    return [password, name](QDialog& d) {
        auto& login = static_cast<zev::TF_Login&>(d);
        if (!name.isNull())
            login.txtLogin_Name->setText(name);
        login.txtLogin_Pass->setText(password);
        login.btnonay->click();
        return login.result();
    };
}

class Shell {
public:
    // On the server engine the workstation is set up as a clinic's on a server: the login's
    // "DİĞER" with the server database's address, and the server login's password as the
    // database password setting.
    Shell() : clock(kWednesday)
    {
        if (onServer() && dir.isValid()) {
            zev::SettingsStore settings = userSettings();
            settings.setLoginChoice(QStringLiteral("1"));
            settings.setShareAddress(dir.databasePath());
            settings.setValue(QStringLiteral("K_DB_PASS"), serverPassword());
        }
    }
    ~Shell()
    {
        window.reset();
        context.reset();
    }

    bool isValid() const { return dir.isValid() && userDir.isValid(); }

    // The connection the login finds chosen before a test stores anything: on the file engine a
    // new computer's ("LOCAL", position 0, no address), on the server engine the server's.
    int workstationChoice() const { return onServer() ? 1 : 0; }
    QString workstationAddress() const { return onServer() ? dir.databasePath() : QString(); }

    // The file that stands in for the user's settings (the registry key on Windows).
    QString userSettingsFile() const { return userDir.filePath(QStringLiteral("ZEV.ini")); }
    // The user settings as the program will read them; for seeding before start().
    zev::SettingsStore userSettings() const { return zev::SettingsStore(dir.path(), userSettingsFile()); }

    // The stored name and password hash of the default user, and her doctor row.
    void seedDefaultUser()
    {
        exec(QStringLiteral("INSERT INTO t_doktor_tanim (ID,AD,SOYAD,UNVAN,TESCIL_NO) VALUES (")
             + kDoctorId + QStringLiteral(",'Ayşe','Yılmaz','Uzm. Dr.','") + kDoctorRegistry + QStringLiteral("')"));
        zev::SettingsStore settings = userSettings();
        settings.setLoginName(kUserName);
        // Few iterations: the same check, faster.
        settings.setValue(QStringLiteral("K_PASS"), zev::hashPassword(kUserPassword, 1000));
    }

    // Creates the context and the main window (its creation steps run here) with the default
    // user logging in. What the login showed is then forgotten: a test's record starts after it.
    zev::TF_Main& start()
    {
        seedDefaultUser();
        startWith(typeAndLogin(kUserPassword));
        if (window->exitRequested())
            qWarning() << "default login refused:" << dialogs.texts(ScriptedDialogs::Kind::Inform);
        dialogs.clear();
        return *window;
    }

    // The same with the login window driven by `login` (its result decides, as in the program).
    zev::TF_Main& startWith(const LoginDriver& login)
    {
        dialogs.answerModal(login);
        makeContext();
        window = std::make_unique<zev::TF_Main>(*context);
        return *window;
    }

    // Only the context, for a window tested on its own. A context made before is dropped first
    // (with its main window), as at a new start of the program.
    zev::AppContext& makeContext()
    {
        window.reset();
        context.reset();
        connection.close();
        context = std::make_unique<zev::AppContext>(connection, dialogs, clock, QDir(dir.path()), userSettingsFile());
        return *context;
    }

    // Runs SQL on the file outside the program; returns the engine's error text, empty on success.
    QString exec(const QString& sql) const { return zev::test::execSql(dir.databasePath(), sql); }

    // Rows of a query, fields joined with '|', NULL written as "<null>".
    QStringList rows(const QString& sql) const { return zev::test::readRows(dir.databasePath(), sql); }

    TempProgramDir dir;
    QTemporaryDir userDir;
    ScriptedDialogs dialogs;
    FixedClock clock;
    zev::Connection connection;
    std::unique_ptr<zev::AppContext> context;
    std::unique_ptr<zev::TF_Main> window;
};

// Child windows standing in for the patient and course windows: each records its creation and
// every request to close, and refuses to close while `refuse` is set.
class FakeWindow : public QWidget {
public:
    FakeWindow(const QString& name, QStringList* log, bool refuse)
        : m_name(name), m_log(log), m_refuse(refuse)
    {
        setObjectName(name);
        setWindowTitle(name);
        if (m_log)
            *m_log << QStringLiteral("create ") + name;
    }
    void setRefuse(bool refuse) { m_refuse = refuse; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (m_log)
            *m_log << QStringLiteral("close ") + m_name;
        if (m_refuse)
            event->ignore();
        else
            event->accept();
    }

private:
    QString m_name;
    QStringList* m_log;
    bool m_refuse;
};

// A factory for TF_Main::registerWindow making FakeWindows.
inline zev::TF_Main::WindowFactory fakeFactory(const QString& name, QStringList* log, bool refuse = false)
{
    return [name, log, refuse](zev::AppContext&, QWidget*) -> QWidget* { return new FakeWindow(name, log, refuse); };
}

// Runs the deferred deletions of closed windows.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace zev::test
