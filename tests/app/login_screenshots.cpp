// Pictures of the login window and of the password window in its browse and edit states, for a
// look by eye: login_screenshots <folder>. Run under a real display (xvfb-run, with a window
// manager for the title bars); not a test. Where ImageMagick's "import" is found, the whole
// screen is taken too (*_screen.png).

#include "database_guard.h"
#include "db_backup.h"
#include "dialogs.h"
#include "password_window.h"
#include "shell_fixture.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>

using namespace zev;
using namespace zev::test;

namespace {

bool save(QWidget* w, const QString& folder, const QString& name)
{
    QCoreApplication::processEvents();
    const QString path = QDir(folder).filePath(name);
    const bool ok = w->grab().save(path);
    qInfo("%s %s", ok ? "wrote" : "could not write", qPrintable(path));
    const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    if (!import.isEmpty()) {
        QTest::qWait(300);  // the window manager draws its frame
        const QString screen = QDir(folder).filePath(QString(name).replace(QStringLiteral(".png"), QStringLiteral("_screen.png")));
        QProcess::execute(import, {QStringLiteral("-window"), QStringLiteral("root"), screen});
    }
    return ok;
}

void activate(QWidget* w)
{
    w->activateWindow();
    w->raise();
    (void)QTest::qWaitForWindowActive(w);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    bool ok = true;

    Shell s;
    s.seedDefaultUser();

    // The login window as the program shows it, with the stored name and a typed password.
    {
        TF_Login login(s.makeContext());
        login.show();
        (void)QTest::qWaitForWindowExposed(&login);
        activate(&login);
        login.txtLogin_Pass->setText(QStringLiteral("gizli"));
        ok &= save(&login, folder, QStringLiteral("login.png"));
        login.done(QDialog::Rejected);
    }

    // The program's own box for a damaged file, with the newest backup named.
    {
        Shell damaged;
        damaged.seedDefaultUser();
        const QString db = damaged.dir.databasePath();
        (void)backup::daily(db, QDate(2026, 12, 22));
        QFile f(db);
        if (f.open(QIODevice::ReadWrite))
            f.resize(f.size() / 2);
        f.close();
        QtDialogs boxes;
        AppContext ctx(damaged.connection, boxes, damaged.clock, QDir(damaged.dir.path()), damaged.userSettingsFile());
        TF_Login login(ctx);
        login.show();
        (void)QTest::qWaitForWindowExposed(&login);
        login.txtLogin_Pass->setText(kUserPassword);
        QTimer::singleShot(500, [&] {
            if (QWidget* box = QApplication::activeModalWidget(); box && box != &login) {
                ok &= save(box, folder, QStringLiteral("login_damaged_file.png"));
                box->close();
            }
        });
        login.btnonay->click();
        login.done(QDialog::Rejected);
    }

    // What "Veritabanı Yedeği Al" says, in the program's own box.
    {
        Shell copy;
        const BackupNotice notice = backUpDatabaseNow(copy.dir.databasePath(), QDateTime(QDate(2026, 12, 23), QTime(14, 5, 9)));
        QtDialogs boxes;
        QTimer::singleShot(500, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                ok &= save(box, folder, QStringLiteral("backup_notice.png"));
                box->close();
            }
        });
        boxes.inform(notice.title, notice.text);
    }

    TF_Main& w = s.start();
    w.resize(1024, 700);
    w.showNormal();
    (void)QTest::qWaitForWindowExposed(&w);
    activate(&w);
    w.runShownSteps();
    w.mm_SifreDegistirme->trigger();
    auto* p = qobject_cast<TF_Password*>(w.mdiArea->activeSubWindow()->widget());
    if (!p)
        return 1;
    QWidget* sub = p->parentWidget();
    ok &= save(sub, folder, QStringLiteral("password_browse.png"));

    p->actEdit->trigger();
    p->cxKULLANICI_SIFRE->setText(QStringLiteral("Yeni.Şifre1"));
    p->cxKULLANICI_SIFRE1->setText(QStringLiteral("Yeni.Şifre1"));
    p->cxHATIRLATMA->setText(QStringLiteral("İlk öğretmenimin adı"));
    activate(&w);
    p->cxKULLANICI_SIFRE->setFocus();
    QTest::qWait(50);
    ok &= save(sub, folder, QStringLiteral("password_edit.png"));
    ok &= save(&w, folder, QStringLiteral("main_with_password.png"));

    // A command's hint, as hovering it sends it: the status bar keeps its panels.
    QStatusTipEvent tip(p->actEdit->toolTip());
    QCoreApplication::sendEvent(p, &tip);
    ok &= save(&w, folder, QStringLiteral("main_status_tip.png"));
    return ok ? 0 : 1;
}
