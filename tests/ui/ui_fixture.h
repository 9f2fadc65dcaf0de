#pragma once
// Shared pieces of the ui tests: a fresh database per test with a few patients, typing of Turkish
// letters, a scripted Prompter, and a shown, active window for focus.

#include "connection.h"
#include "dataset.h"
#include "plain_sql.h"
#include "prompter.h"
#include "sql_exec.h"
#include "temp_program_dir.h"
#include "turkish_locale.h"
#include "typing.h"

#include <QApplication>
#include <QLocale>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <deque>
#include <memory>
#include <sqlite3.h>

namespace zev::test {

// Patients in stored form: numbers as digits, dates as "YYYY-MM-DD", yes/no as 0/1.
inline QStringList patientInserts()
{
    return {
        "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet,Yas,Kilo,Boy,Sehir_Id,Sigara_Drm,Alkol_Drm,DOGUM_TARIHI) "
        "VALUES ('10000000001','İsmail','Işık','E',60,80,175,6,1,0,'1966-02-01')",
        "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet,Yas,Kilo,Boy,Sehir_Id,Sigara_Drm,Alkol_Drm,DOGUM_TARIHI) "
        "VALUES ('10000000002','Ilgaz','Çelik','K',45,62,160,34,0,1,'1981-11-30')",
        "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet,Yas,DOGUM_TARIHI) "
        "VALUES ('10000000003','Zeynep','Öztürk','K',9,'1899-01-30')",
        "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet) VALUES ('10000000004','Cemil','Şahin','X')",
        "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('10000000005','Ahmet','Ceylan')",
        "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas) VALUES ('10000000006','Ömer','İnce',71)",
        "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas) VALUES ('10000000007','Sevgi','Sarı',33)",
    };
}

// A database of one test: opened connection, error boxes collected.
struct Db {
    TempProgramDir dir;
    Connection conn;
    QStringList errors;  // "title|text" of every "Hata" box

    Db()
    {
        useDatabase(conn, dir);
        conn.setErrorReporter([this](const QString& title, const QString& text) { errors << title + '|' + text; });
        conn.open();
    }

    bool exec(const QString& sql)
    {
        Dataset q(conn, QStringLiteral("qCmd"));
        return ExecuteCommand(q, sql);
    }

    bool seedPatients()
    {
        for (const QString& s : patientInserts())
            if (!exec(s))
                return false;
        return true;
    }

    // Plain SQL on the file, outside the data layer: what is really stored, fields joined with '|'.
    QString stored(const QString& sql) const { return zev::test::readRows(dir.databasePath(), sql).join('\n'); }

    // Writes with a second connection, behind the back of the open datasets.
    void writeBehind(const QString& sql) const { zev::test::execSql(dir.databasePath(), sql); }
};

// Types text as key presses, Turkish letters included (QTest::keyClicks takes Latin-1 only).
using zev::test::typeText;

// Shows the window and makes it active, so that setFocus and focus events work headless.
inline bool showActive(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// Replays answers to questions and records every box, with the widget holding the focus when the
// box came up.
class ScriptedPrompter : public ui::Prompter {
public:
    std::deque<bool> answers;
    QStringList shown;          // "ask|title|text" / "inform|title|text"
    QStringList focusAtBox;     // objectName of the focus widget at each box

    bool ask(const QString& title, const QString& text) override
    {
        record(QStringLiteral("ask|") + title + '|' + text);
        if (answers.empty()) {
            shown << QStringLiteral("unexpected question");
            return false;
        }
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void inform(const QString& title, const QString& text) override
    {
        record(QStringLiteral("inform|") + title + '|' + text);
    }

private:
    void record(const QString& s)
    {
        shown << s;
        QWidget* f = QApplication::focusWidget();
        focusAtBox << (f ? f->objectName() : QStringLiteral("<none>"));
    }
};

}  // namespace zev::test
