#pragma once
// A program folder of its own (fresh database copy), scripted boxes, a fixed clock and user
// settings in a temporary file, for the support tools' windows.

#include "app_context.h"
#include "connection.h"
#include "fixed_clock.h"
#include "scripted_dialogs.h"
#include "temp_program_dir.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

namespace zev::test {

struct ToolsFixture {
    explicit ToolsFixture(const QDateTime& now = QDateTime(QDate(2026, 12, 23), QTime(10, 0)))
        : clock(now)
    {
        context = std::make_unique<AppContext>(connection, dialogs, clock, QDir(dir.path()),
                                               userDir.filePath(QStringLiteral("ZEV.ini")));
    }
    bool isValid() const { return dir.isValid() && userDir.isValid(); }

    // One value in "Ayarlar.ini", as an installation would write it.
    void setIni(const QString& key, const QString& value)
    {
        QSettings ini(context->settingsFile(), QSettings::IniFormat);
        ini.setValue(key, value);
    }

    TempProgramDir dir;
    QTemporaryDir userDir;
    ScriptedDialogs dialogs;
    FixedClock clock;
    Connection connection;
    std::unique_ptr<AppContext> context;
};

}  // namespace zev::test
