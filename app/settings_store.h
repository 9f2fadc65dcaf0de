#pragma once
// The settings kept outside the database: per user (QSettings("ZEV", "ZEV"), on Windows the
// registry key HKCU\Software\ZEV\ZEV) the login name, the password hash with its reminder and
// the chosen connection; per installation "Ayarlar.ini" beside the program (section "Ayarlar",
// key "Style").

#include <QString>
#include <memory>

class QSettings;

namespace zev {

class SettingsStore {
public:
    // `userSettingsFile` empty: the user's real settings; otherwise an INI file standing in for
    // them (tests). `programDir` holds "Ayarlar.ini".
    SettingsStore(const QString& programDir, const QString& userSettingsFile = {});
    ~SettingsStore();

    // Raw values; a value that does not exist reads as the empty text.
    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& value);

    // K_ISIM, scrambled.
    QString loginName() const;
    void setLoginName(const QString& name);

    // K_PASS: the password hash. Empty, or a hash of the default password, means the default
    // password is in force.
    bool passwordMatches(const QString& typed) const;
    bool defaultPasswordInForce() const;
    void setPassword(const QString& password);

    QString passwordHint() const { return value(QStringLiteral("K_NOTIFY")); }
    void setPasswordHint(const QString& hint) { setValue(QStringLiteral("K_NOTIFY"), hint); }
    QString loginChoice() const { return value(QStringLiteral("K_LOGIN")); }
    void setLoginChoice(const QString& v) { setValue(QStringLiteral("K_LOGIN"), v); }
    QString shareAddress() const { return value(QStringLiteral("K_LOGIN_IP")); }
    void setShareAddress(const QString& v) { setValue(QStringLiteral("K_LOGIN_IP"), v); }

    // The database password of the connection (a setting; the default is the delivered one).
    QString databasePassword() const;

    // "Ayarlar.ini", section "Ayarlar", key "Style"; empty when missing.
    QString style() const;
    void setStyle(const QString& name);

    static QString defaultPassword();  // "4826TZB"

private:
    std::unique_ptr<QSettings> m_user;
    QString m_iniPath;
};

}  // namespace zev
