#include "tool_settings.h"

#include <QSettings>

namespace zev::tools {

namespace {

QString configured(const QString& settingsFile, const char* key, const QString& fallback)
{
    const QSettings ini(settingsFile, QSettings::IniFormat);
    const QString value = ini.value(QLatin1String(key)).toString().trimmed();
    return value.isEmpty() ? fallback : value;
}

}  // namespace

QString defaultSupportMail() { return QStringLiteral("destek@zev-onkoloji.com.tr"); }
QString defaultMakerMail() { return QStringLiteral("bilgi@zev-onkoloji.com.tr"); }

QString supportMailAddress(const QString& settingsFile)
{
    return configured(settingsFile, kSupportMailKey, defaultSupportMail());
}

QString makerMailAddress(const QString& settingsFile)
{
    return configured(settingsFile, kMakerMailKey, defaultMakerMail());
}

}  // namespace zev::tools
