#include "settings_store.h"

#include "password_hash.h"
#include "scramble.h"

#include <QDir>
#include <QSettings>

namespace zev {

SettingsStore::SettingsStore(const QString& programDir, const QString& userSettingsFile)
    : m_user(userSettingsFile.isEmpty() ? std::make_unique<QSettings>(QStringLiteral("ZEV"), QStringLiteral("ZEV"))
                                        : std::make_unique<QSettings>(userSettingsFile, QSettings::IniFormat)),
      m_iniPath(QDir(programDir).filePath(QStringLiteral("Ayarlar.ini")))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::value(const QString& name) const
{
    return m_user->value(name).toString();
}

void SettingsStore::setValue(const QString& name, const QString& value)
{
    m_user->setValue(name, value);
    m_user->sync();
}

QString SettingsStore::loginName() const
{
    return ScrambleText(0, value(QStringLiteral("K_ISIM")));
}

void SettingsStore::setLoginName(const QString& name)
{
    setValue(QStringLiteral("K_ISIM"), ScrambleText(1, name));
}

QString SettingsStore::defaultPassword()
{
    return QStringLiteral("4826TZB");
}

bool SettingsStore::passwordMatches(const QString& typed) const
{
    const QString stored = value(QStringLiteral("K_PASS"));
    if (stored.isEmpty())
        return typed == defaultPassword();
    return verifyPassword(typed, stored);
}

bool SettingsStore::defaultPasswordInForce() const
{
    const QString stored = value(QStringLiteral("K_PASS"));
    return stored.isEmpty() || verifyPassword(defaultPassword(), stored);
}

void SettingsStore::setPassword(const QString& password)
{
    setValue(QStringLiteral("K_PASS"), hashPassword(password));
}

QString SettingsStore::databasePassword() const
{
    const QString v = value(QStringLiteral("K_DB_PASS"));
    return v.isEmpty() ? QStringLiteral("0p9o8i7u6y5t4r3ş2ğ1.") : v;
}

QString SettingsStore::style() const
{
    QSettings ini(m_iniPath, QSettings::IniFormat);
    return ini.value(QStringLiteral("Ayarlar/Style")).toString();
}

void SettingsStore::setStyle(const QString& name)
{
    QSettings ini(m_iniPath, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Ayarlar/Style"), name);
    ini.sync();
}

}  // namespace zev
