#pragma once
// Shared by the export tests: a temporary program folder with its "Raporlar" folder, scripted
// boxes, the Turkish locale, and reading written files back.

#include "grid_export.h"
#include "scripted_dialogs.h"
#include "turkish_locale.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace zev::test {

struct ExportFixture {
    QTemporaryDir programDir;
    ScriptedDialogs dialogs;

    ExportFixture() { QDir(programDir.path()).mkpath(QStringLiteral("Raporlar")); }

    QString reportsDir() const { return programDir.filePath(QStringLiteral("Raporlar")); }
    QString report(const QString& name) const { return QDir(reportsDir()).filePath(name); }
    stats::ExportPlace place() { return stats::ExportPlace(dialogs, reportsDir()); }
    QStringList reportFiles() const { return QDir(reportsDir()).entryList(QDir::Files, QDir::Name); }
};

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline QString readText(const QString& path)
{
    return QString::fromUtf8(readBytes(path));
}

}  // namespace zev::test
