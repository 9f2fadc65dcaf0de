#pragma once
// The doctor and hospital window tests: the main window's test shell (program folder with a fresh
// database, scripted boxes, fixed clock, user settings in a file of the test's own, plain SQL),
// plus typing, key and focus helpers.

#include "shell_fixture.h"
#include "ui_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QSettings>
#include <QTest>

namespace zev::test {

class Env : public Shell {
public:
    Env() { QDir(dir.path()).mkdir(QStringLiteral("Resimler")); }

    // The context without a main window, on an open connection.
    zev::AppContext& startContext()
    {
        makeContext();
        zev::test::useDatabase(connection, dir);
        connection.open();
        return *context;
    }

    // K_ISIM as written into the settings file.
    QString storedLoginNameRaw() const
    {
        QSettings s(userSettingsFile(), QSettings::IniFormat);
        return s.value(QStringLiteral("K_ISIM")).toString();
    }

    QString one(const QString& sql) const { return rows(sql).join('\n'); }

    // Boxes of a kind, as "title|text".
    QStringList boxes(ScriptedDialogs::Kind kind) const
    {
        QStringList out;
        for (const auto& e : dialogs.entries(kind))
            out << e.title + '|' + e.text;
        return out;
    }
    QStringList errorBoxes() const
    {
        QStringList out;
        for (const auto& e : dialogs.entries(ScriptedDialogs::Kind::Inform))
            if (e.title == QLatin1String("Hata"))
                out << e.text;
        return out;
    }
};

inline QString focusName()
{
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("<none>");
}

// Puts the focus into the field and types over its text, as a user would.
inline void typeInto(QWidget* field, const QString& text)
{
    field->setFocus(Qt::MouseFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(field))
        e->selectAll();
    typeText(field, text);
}

inline void pressEnter(QWidget* field)
{
    QTest::keyClick(field, Qt::Key_Return);
}

inline bool isSkyBlue(const QWidget* w)
{
    return w->palette().color(QPalette::Base) == QColor(166, 202, 240);
}

}  // namespace zev::test
