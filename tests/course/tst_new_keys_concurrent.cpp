// Two workstations on one database file, each with its own connection: the second starts a save
// after the first has read the highest key and written its row, but before the first commits.
// The second must wait and then take the next number: no key is handed out twice.

#include "app_context.h"
#include "connection.h"
#include "course_writer.h"
#include "dataset.h"
#include "db_error.h"
#include "favorite_writer.h"
#include "fixed_clock.h"
#include "pg_test_env.h"
#include "plain_sql.h"
#include "safety_records.h"
#include "schema_postgres.h"
#include "scripted_dialogs.h"
#include "sql_exec.h"
#include "temp_program_dir.h"
#include "turkish_locale.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>

using namespace zev;
using namespace zev::course;
using namespace zev::test;

namespace {

const QString kPatient = QStringLiteral("11111111111");

// One way of taking a new key: saves one row through the program's own code and returns the key
// it was given, read back on the same connection. Throws on failure.
using Site = std::function<qint64(Connection&, AppContext&, int round)>;

qint64 readKey(Connection& c, const QString& sql, const SqlValues& values)
{
    Dataset q(c);
    if (!ExecuteSql(q, sql, values, SqlMode::Open, SqlErrors::Throw) || q.isEmpty())
        throw DbError(QStringLiteral("key not found"), sql);
    return q.fieldAt(0).asInteger();
}

FavoriteProtocol favourite(const QString& name)
{
    FavoriteProtocol f;
    f.name = name;
    f.emesis = 2;
    FavoriteDrug d{QStringLiteral("SİSPLATİN"), 75.0, QStringLiteral("mg/m²"), QStringLiteral("mg"), QStringLiteral("IV"),
                   QStringLiteral("4"), {}};
    d.days = {QStringLiteral("1. gün")};
    f.drugs = {d, d};
    f.applications = {QStringLiteral("1. Kür")};
    return f;
}

qint64 saveFavourite(Connection& c, AppContext&, int round)
{
    Dataset q(c, QStringLiteral("qFavori"));
    const FavoriteKeys keys = SaveFavorite(q, favourite(QStringLiteral("EŞZAMANLI %1").arg(round)));
    // The protocol, its definition and its drug lines were numbered together.
    if (readKey(c, QStringLiteral("SELECT PROTOKOL_ID FROM t_kur WHERE ID=:ID"), {{QStringLiteral("ID"), keys.kurId}})
        != keys.protocolId)
        throw DbError(QStringLiteral("definition of another protocol"));
    return keys.protocolId;
}

// A new course of a patient whose highest series number is 2: the intake proposed 3 before
// either workstation saved.
qint64 saveCourse(Connection& c, AppContext&, int round)
{
    Dataset q(c);
    q.setSql(QStringLiteral("SELECT * FROM t_hasta_kur"));
    q.open();
    q.append();
    const std::pair<const char*, QVariant> values[] = {
        {"TC_No", kPatient}, {"Isim", QString::fromUtf8("İsmail Işık")}, {"Tani_Id", 1}, {"Kur_Id", 1},
        {"Plan_Id", 1},      {"Boy", 175},  {"Kilo", 80},   {"Yas", 60}, {"Seri_No", 3}, {"Doktor_Id", 7},
    };
    for (const auto& [field, value] : values)
        q.setField(QString::fromLatin1(field), value);
    DrugTableRow drug;
    drug.drugId = 11;
    drug.dose = 75;
    drug.unit = QStringLiteral("mg/m²");
    drug.computed.value = 147.0;
    ApplicationTableRow app;
    app.label = QStringLiteral("%1. Kür").arg(round);
    app.date = QDate(2027, 1, 4);
    if (!CourseWriter(c).save(q, {drug}, {app}, false))
        throw DbError(QStringLiteral("course not saved"));
    return q.field(QStringLiteral("Seri_No")).asInteger();
}

qint64 writeOverrideRow(Connection& c, AppContext& ctx, int round)
{
    const QString reason = QStringLiteral("gerekçe %1").arg(round);
    if (!safety::writeOverride(ctx, safety::kLabOverrideEvent, QStringLiteral("ANC 0,9"), reason))
        throw DbError(QStringLiteral("override not written"));
    return readKey(c, QStringLiteral("SELECT LOG_NO FROM T_LOG WHERE ACIKLAMA_2=:R"), {{QStringLiteral("R"), reason}});
}

// The second workstation: its own connection and context, in a thread of its own so that it can
// wait for the first one's lock while the first goes on.
class OtherWorkstation : public QThread {
public:
    OtherWorkstation(QString path, QString password, Site site)
        : m_path(std::move(path)), m_password(std::move(password)), m_site(std::move(site)) {}

    QSemaphore ready;  // connected
    QSemaphore go;     // may start its save
    qint64 key = 0;
    qint64 waitedMs = 0;
    QString failure;
    QStringList boxes;

protected:
    void run() override
    {
        try {
            ScriptedDialogs dialogs;
            FixedClock clock;
            Connection c;
            c.setDatabasePath(m_path);
            c.setPassword(m_password);
            c.setErrorReporter([this](const QString& t, const QString& x) { boxes << t + '|' + x; });
            c.open();
            QTemporaryDir home;
            AppContext ctx(c, dialogs, clock, QDir(home.path()), home.filePath(QStringLiteral("user.ini")));
            ctx.currentUser().setUserName(QStringLiteral("Can.Demir"));
            ready.release();
            go.acquire();
            QElapsedTimer t;
            t.start();
            key = m_site(c, ctx, 2);
            waitedMs = t.elapsed();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
            ready.release();
        }
    }

private:
    QString m_path;
    QString m_password;
    Site m_site;
};

// The database both workstations share: a copy of the delivered file, or a new database with the
// clinic's schema on the test server.
class SharedDatabase {
public:
    explicit SharedDatabase(bool server)
    {
        if (!server) {
            m_ok = m_dir.isValid();
            m_target = m_dir.databasePath();
            return;
        }
        m_serverUrl = qEnvironmentVariable("ZEV_TEST_PG_URL");
        m_password = qEnvironmentVariable("ZEV_TEST_PG_PASSWORD");
        m_admin.setDatabasePath(m_serverUrl);
        m_admin.setPassword(m_password);
        m_admin.open();
        m_name = QStringLiteral("zevkeys_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
        m_admin.executeEngineSql(QStringLiteral("CREATE DATABASE %1").arg(m_name));
        m_target = pgDatabaseUrl(m_serverUrl, m_name);
        Connection c;
        connect(c);
        for (const QString& statement : schema::postgresCreateStatements())
            c.executeEngineSql(statement);
        m_ok = true;
    }
    ~SharedDatabase()
    {
        if (!m_name.isEmpty()) {
            try {
                m_admin.executeEngineSql(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
            } catch (...) {
            }
        }
    }
    bool isValid() const { return m_ok; }
    const QString& target() const { return m_target; }
    const QString& password() const { return m_password; }
    QString folder() const { return m_dir.path(); }
    void connect(Connection& c) const
    {
        c.setDatabasePath(m_target);
        c.setPassword(m_password);
        c.open();
    }

private:
    TempProgramDir m_dir;
    Connection m_admin;
    QString m_serverUrl, m_password, m_name, m_target;
    bool m_ok = false;
};

// Runs the statements through the data layer (they read the same on either engine).
void seed(Connection& c, const QStringList& statements)
{
    Dataset q(c);
    for (const QString& s : statements)
        ExecuteCommand(q, s, SqlValues{}, SqlErrors::Throw);
}

const QStringList kSeed{
    QString::fromUtf8("INSERT INTO t_hasta_kur (Id,TC_No,Isim,Tani_Id,Kur_Id,Seri_No) VALUES (101,'11111111111','İsmail Işık',1,1,1)"),
    QString::fromUtf8("INSERT INTO t_hasta_kur (Id,TC_No,Isim,Tani_Id,Kur_Id,Seri_No) VALUES (104,'11111111111','İsmail Işık',1,20,2)"),
    QString::fromUtf8("INSERT INTO T_LOG (LOG_NO,KULLANICI,OLAY) VALUES (41,'Ayşe.Yılmaz','Giriş Yapıldı')"),
};


}  // namespace

class TestNewKeysConcurrent : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useTurkishLocale(); }

    void theWaitingWorkstationTakesTheNextKey_data()
    {
        QTest::addColumn<int>("site");
        QTest::addColumn<bool>("server");
        for (const bool server : {false, true}) {
            const char* engine = server ? "server" : "file";
            QTest::addRow("favourite protocol, %s", engine) << 0 << server;
            QTest::addRow("course series number, %s", engine) << 1 << server;
            QTest::addRow("override log number, %s", engine) << 2 << server;
        }
    }
    void theWaitingWorkstationTakesTheNextKey()
    {
        QFETCH(int, site);
        QFETCH(bool, server);
        if (server) {
            // Skipped without a test server (failed under CI).
            ZEV_REQUIRE_PG_TEST_SERVER(found);
            Q_UNUSED(found);
        }
        const Site sites[] = {saveFavourite, saveCourse, writeOverrideRow};
        SharedDatabase db(server);
        QVERIFY(db.isValid());

        ScriptedDialogs dialogs;
        FixedClock clock;
        Connection first;
        QStringList boxes;
        first.setErrorReporter([&](const QString& t, const QString& x) { boxes << t + '|' + x; });
        db.connect(first);
        seed(first, kSeed);
        AppContext ctx(first, dialogs, clock, QDir(db.folder()), QDir(db.folder()).filePath(QStringLiteral("user.ini")));
        ctx.currentUser().setUserName(QStringLiteral("Ayşe.Yılmaz"));

        OtherWorkstation other(db.target(), db.password(), sites[site]);
        other.start();
        other.ready.acquire();
        QVERIFY2(other.failure.isEmpty(), qPrintable(other.failure));

        qint64 firstKey = 0;
        {
            // The first workstation's save has read the highest key and written its row; its
            // transaction is still open when the second one starts.
            Transaction held(first);
            firstKey = sites[site](first, ctx, 1);
            other.go.release();
            QThread::msleep(400);
            QVERIFY(other.isRunning());
            held.commit();
        }
        QVERIFY(other.wait(30000));
        QVERIFY2(other.failure.isEmpty(), qPrintable(other.failure));
        QCOMPARE(boxes, QStringList());
        QCOMPARE(other.boxes, QStringList());
        QVERIFY2(other.waitedMs >= 300, "the second save did not wait for the first");
        QCOMPARE(other.key, firstKey + 1);
    }

    // Saving alternately from both, each time on what the other has just committed.
    void savesInTurnNeverShareAKey_data() { theWaitingWorkstationTakesTheNextKey_data(); }
    void savesInTurnNeverShareAKey()
    {
        QFETCH(int, site);
        QFETCH(bool, server);
        if (server) {
            // Skipped without a test server (failed under CI).
            ZEV_REQUIRE_PG_TEST_SERVER(found);
            Q_UNUSED(found);
        }
        const Site sites[] = {saveFavourite, saveCourse, writeOverrideRow};
        SharedDatabase db(server);
        QVERIFY(db.isValid());
        ScriptedDialogs dialogs;
        FixedClock clock;
        Connection a, b;
        for (Connection* c : {&a, &b})
            db.connect(*c);
        const QDir folder(db.folder());
        AppContext ctxA(a, dialogs, clock, folder, folder.filePath(QStringLiteral("a.ini")));
        AppContext ctxB(b, dialogs, clock, folder, folder.filePath(QStringLiteral("b.ini")));
        QList<qint64> keys;
        for (int round = 1; round <= 6; ++round)
            keys << sites[site](round % 2 ? a : b, round % 2 ? ctxA : ctxB, round);
        for (int i = 1; i < keys.size(); ++i)
            QCOMPARE(keys[i], keys[i - 1] + 1);
    }

    // The course being edited here was deleted at another workstation meanwhile: the save says so
    // in Turkish, writes nothing (no drug rows for a course that is gone), and the record stays
    // open for editing with what was typed.
    void aCourseDeletedElsewhereIsNotSaved()
    {
        TempProgramDir dir;
        QVERIFY(dir.isValid());
        QCOMPARE(execSql(dir.databasePath(),
                         QString::fromUtf8("INSERT INTO t_hasta_kur (Id,TC_No,Isim,Tani_Id,Kur_Id,Seri_No,Kilo,KUR_TARIHI)"
                                           " VALUES (101,'11111111111','İsmail Işık',1,1,1,80,'2026-12-01');"
                                           "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,SIRA_NO)"
                                           " VALUES (101,11,75,1);")),
                 QString());
        Connection here;
        QStringList boxes;
        here.setDatabasePath(dir.databasePath());
        here.setErrorReporter([&](const QString& t, const QString& x) { boxes << t + '|' + x; });
        here.open();
        Dataset q(here);
        q.setSql(QStringLiteral("SELECT * FROM t_hasta_kur"));
        q.open();
        QVERIFY(q.locate(QStringLiteral("Id"), 101));
        q.edit();
        q.setField(QStringLiteral("Kilo"), 78);

        Connection there;
        there.setDatabasePath(dir.databasePath());
        there.open();
        Dataset other(there);
        QVERIFY(ExecuteCommand(other, QStringLiteral("DELETE FROM t_hasta_kur WHERE Id=101")));

        DrugTableRow drug;
        drug.drugId = 12;
        drug.dose = 600;
        ApplicationTableRow app;
        app.label = QStringLiteral("1. Kür");
        app.date = QDate(2027, 1, 4);
        QVERIFY(!CourseWriter(here).save(q, {drug}, {app}, false));
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().section(u'\n', 0, 0),
                 QStringLiteral("Hata|Kayıt başka bir iş istasyonunda değiştirilmiş ya da silinmiş; kaydedilmedi. "
                                "Kaydı yeniden açıp tekrar deneyiniz."));
        QVERIFY(q.isEditing());
        QCOMPARE(q.field(QStringLiteral("Kilo")).asInteger(), 78);
        // What the other workstation left is what the file holds: no course, no drug row of this save.
        QCOMPARE(readRows(dir.databasePath(), QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur")), QStringList{"0"});
        QCOMPARE(readRows(dir.databasePath(), QStringLiteral("SELECT ILAC_ID FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=101")),
                 QStringList{"11"});
    }
};

QTEST_MAIN(TestNewKeysConcurrent)
#include "tst_new_keys_concurrent.moc"
