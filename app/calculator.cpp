#include "calculator.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace zev {

QString findPlatformCalculator(const QStringList& searchPaths)
{
#if defined(Q_OS_WIN)
    const QStringList names{QStringLiteral("calc")};
#elif defined(Q_OS_MACOS)
    const QString bundled = QStringLiteral("/System/Applications/Calculator.app/Contents/MacOS/Calculator");
    if (searchPaths.isEmpty() && QFileInfo(bundled).isExecutable())
        return bundled;
    const QStringList names;
#else
    const QStringList names{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                            QStringLiteral("galculator"), QStringLiteral("xcalc")};
#endif
    for (const QString& name : names) {
        const QString path = QStandardPaths::findExecutable(name, searchPaths);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QString calculatorProgram(const QString& settingsFile, const QStringList& searchPaths)
{
    const QSettings ini(settingsFile, QSettings::IniFormat);
    const QString configured = ini.value(kCalculatorKey).toString().trimmed();
    if (!configured.isEmpty())
        return configured;
    return findPlatformCalculator(searchPaths);
}

}  // namespace zev
