#pragma once
// What the main window owns and every window reads, handed to each window by reference: the
// one connection with its scratch, log and lookup queries, the signed-in user, the program
// folder, the boxes, the clock, the open-window bookkeeping and the idle-disconnect timer.

#include "connection_string.h"
#include "current_user.h"
#include "settings_store.h"
#include "dataset.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QString>

class QTimer;

namespace zev {

class Clock;
class Connection;
class Dialogs;

class AppContext {
public:
    // Routes the connection's NOW() to `clock` and its database errors to a box titled "Hata"
    // shown through `dialogs`. The three objects must outlive the context.
    // `userSettingsFile` empty: the user's real settings (tests give a file of their own).
    AppContext(Connection& connection, Dialogs& dialogs, Clock& clock, const QDir& programDir,
               const QString& userSettingsFile = {});
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    Connection& connection() const { return m_connection; }
    // The connection string set by the login; the connection opens its data source. It holds
    // the database password: kept here, never shown.
    void setConnectionString(const ConnectionString& cs);
    const ConnectionString& connectionString() const { return m_connectionString; }
    Dialogs& dialogs() const { return m_dialogs; }
    const Clock& clock() const { return m_clock; }
    QDateTime now() const;

    // The stored settings: the user's (or, in tests, the file given to the constructor) and
    // "Ayarlar.ini" in the program folder.
    SettingsStore& settings() { return m_settings; }

    CurrentUser& currentUser() { return m_user; }
    const CurrentUser& currentUser() const { return m_user; }

    // The program folder (the executable's folder; a temporary one in tests) and what lies in it.
    const QDir& programDir() const { return m_programDir; }
    QString programFile(const QString& relativePath) const { return m_programDir.filePath(relativePath); }
    QString reportsDir() const { return programFile(QStringLiteral("Raporlar")); }
    QString picturesDir() const { return programFile(QStringLiteral("Resimler")); }
    QString settingsFile() const { return programFile(QStringLiteral("Ayarlar.ini")); }
    QString databaseFile() const { return programFile(QStringLiteral("zev_vt.mde")); }

    // If the connection is closed and has a database path, opens it and switches the idle
    // disconnect off. Run before every window that needs the database. Throws DbError when the
    // file cannot be opened. Returns whether the connection is open afterwards.
    bool EnsureConnected();

    // The idle-disconnect timer of the main window (off while no main window has registered one).
    void setIdleTimer(QTimer* timer);
    void setIdleTimerEnabled(bool on);
    bool idleTimerEnabled() const;

    // Opens the five lookup queries that are not open; closes those that are.
    void openLookups();
    void closeLookups();

    // Scratch queries: their text is replaced before every use.
    Dataset qTmp;
    Dataset qTmp1;
    Dataset qTmp2;
    Dataset qTmp3;
    Dataset qtmp4;
    Dataset qtmp7;
    Dataset qtmp_premedikasyon;
    Dataset qtmp_pre_kur;
    // The activity-log insert.
    Dataset qLog;

    // Lookup queries, list sources of the other windows. A closed connection closes them; a window
    // that needs one reopens it when it is created (openLookups()).
    Dataset qIl;        // SELECT * FROM t_il ORDER BY PLAKA
    Dataset qIlce;      // SELECT * FROM t_ilce ORDER BY ILCEID
    Dataset qTaniIcd;   // ICD codes with DEGER = code and text
    Dataset qHastane;   // SELECT * FROM t_hastane_tanim
    Dataset qDoktor;    // ID and ISIM = name and surname; refreshed by the doctor window

    // The stored skin ("Style" of "Ayarlar.ini"): skinning is off only for "Default".
    QString skinName;
    bool skinEnabled = true;

    // The hospital logo, used by the printouts and the hospital window (not shown in the main window).
    QImage hospitalLogo;

    // The patient and course windows: how many are open and which. The main window keeps these
    // itself when it creates and when it sees one of them destroyed.
    int openWindowCount = 0;
    bool patientWindowOpen = false;
    bool courseWindowOpen = false;

    // Seconds since the last key press or mouse activation; the inactivity close acts at 600.
    int inactivityCounter = 0;

private:
    Connection& m_connection;
    Dialogs& m_dialogs;
    Clock& m_clock;
    QDir m_programDir;
    CurrentUser m_user;
    SettingsStore m_settings;
    ConnectionString m_connectionString;
    QPointer<QTimer> m_idleTimer;
};

}  // namespace zev
