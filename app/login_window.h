#pragma once
// TF_Login "Kullanıcı Girişi": the user name, the password and the database connection, asked
// before the main window is shown. It sets the connection string, opens the connection, checks
// the password against the stored hash and, for a password of the user's own, the name against
// the doctors, writing "Giriş Yapıldı". Accepted: the program goes on; anything else ends it.
// Closing stores the name and the connection choice, never the typed password, nor a password
// written into a server's address (that one serves this session's connection only).

#include "database_guard.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <future>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zev {

class AppContext;
class ConnectionString;

class TF_Login : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;        // "Kullanıcı Girişi"
    static const QString kLocal;          // "LOCAL"
    static const QString kOther;          // "DİĞER"
    static const QString kConnectFailed;  // "Bağlantı Başarız Tekrar Deneyiniz"
    static const QString kWrongLogin;     // "Kullanıcı Adı/Şifre Yanlış"

    // Reads the stored settings (creation steps) and puts the focus on the name or password.
    explicit TF_Login(AppContext& context, QWidget* parent = nullptr);
    ~TF_Login() override;

    // K_LOGIN_IP as read, entered with "+", emptied by choosing "LOCAL" or a failed connection.
    const QString& shareAddress() const { return m_shareAddress; }
    // K_NOTIFY, shown by " ?".
    const QString& passwordHint() const { return m_passwordHint; }

    // The closing step runs once, whatever the result.
    void done(int result) override;

    // After an accepted login: whether the password typed was the default one (which then is
    // still in force); unset before.
    std::optional<bool> defaultPasswordTyped() const { return m_defaultPasswordTyped; }

    QLabel* lblLogin_Name = nullptr;
    QLineEdit* txtLogin_Name = nullptr;
    QLabel* lblLogin_Pass = nullptr;
    QLineEdit* txtLogin_Pass = nullptr;
    QLabel* lblbaglanti = nullptr;
    QComboBox* cmbbaglanti = nullptr;
    QPushButton* btnbaglanti = nullptr;
    QPushButton* btnhatirlat = nullptr;
    QPushButton* btnonay = nullptr;
    QPushButton* btnkapat = nullptr;

public slots:
    void btnonayClick();        // "Giriş"
    void btnkapatClick();       // "Kapat"
    void btnbaglantiClick();    // "+": the share address
    void btnhatirlatClick();    // " ?": the reminder
    void cmbbaglantiChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void readStoredSettings();
    void storeSettings();
    ConnectionString connectionString() const;
    // Checks the file (once per file and window), makes the day's backup and opens the
    // connection; on failure `problem` says what is wrong.
    bool connectDatabase(QString& problem);
    // A database server: no file to check or back up here; the login's password goes with it.
    bool connectServer(const ConnectionString& cs, QString& problem);
    void refuse();
    // Starts the check of the file the connection choice names now, on a thread of its own,
    // while the user types: a quick check of a large file takes a while.
    void startEarlyCheck();
    // The early check's verdict on `path` when it is still good (the same file, unchanged since
    // it was checked, the same day); waits for it when it is still running.
    std::optional<DatabaseCheck> takeEarlyCheck(const QString& path);

    AppContext& m_ctx;
    QString m_shareAddress;
    QString m_passwordHint;
    bool m_closed = false;
    QString m_checkedFile;  // the file found sound and backed up by this window
    std::optional<bool> m_defaultPasswordTyped;

    struct EarlyCheck {
        QString path;
        QDate day;
        qint64 size = -1;
        QDateTime modified;
        std::future<DatabaseCheck> result;
    };
    EarlyCheck m_early;
};

}  // namespace zev
