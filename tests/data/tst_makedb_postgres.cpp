// zev-makedb on a database server: --copy moves a clinic's file into an empty server database
// with every row and value as stored, or writes nothing at all; --postgres creates one with the
// delivered reference data. Runs against the throwaway server of scripts/test.

#include "pg_test_env.h"
#include "plain_sql.h"
#include "schema.h"
#include "sql_quote.h"
#include "temp_program_dir.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <sqlite3.h>

using zev::test::execSql;
using zev::test::readRows;

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

QString psqlProgram()
{
    const QStringList dirs = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = dirs.crbegin(); it != dirs.crend(); ++it) {
        const QString p = QStringLiteral("/usr/lib/postgresql/%1/bin/psql").arg(*it);
        if (QFile::exists(p))
            return p;
    }
    return QStringLiteral("psql");
}

#define VERIFY_RUN(r, expected)                                                                          \
    QVERIFY2((r).code == (expected),                                                                    \
             qPrintable(QStringLiteral("exit %1\n%2\n%3").arg((r).code).arg((r).out, (r).err)))

// Doubles whose shortest exact text is long, tiny or huge; stored into the lab row by binding.
struct LabValue {
    const char* column;
    double value;
};
const LabValue kLabValues[] = {
    {"HB", 0.1 + 0.2},
    {"PLT", 1e-300},
    {"KREATININ", 123456789.12345679},
    {"CRP", -2.5e+30},
    {"GLUKOZ", 1.0 / 3.0},
};

// A memo with every character the copy format escapes, and Turkish letters.
const QString kMemo = QStringLiteral("Satır 1\nSatır\t2 \\ Ankara'da\r\\N son");
// A picture's bytes with a NUL, a backslash, "\x" and bytes that are no text.
const QByteArray kPicture = QByteArray::fromHex("00015c78090a0dff7f5c5c4e");

QString bindInsert(const QString& path, const QString& sql, const QList<QVariant>& values)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    QString error;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        QList<QByteArray> keep;
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values[i];
            if (v.typeId() == QMetaType::Double) {
                sqlite3_bind_double(st, i + 1, v.toDouble());
            } else if (v.typeId() == QMetaType::QByteArray) {
                keep << v.toByteArray();
                sqlite3_bind_blob(st, i + 1, keep.last().constData(), int(keep.last().size()), SQLITE_TRANSIENT);
            } else {
                keep << v.toString().toUtf8();
                sqlite3_bind_text(st, i + 1, keep.last().constData(), int(keep.last().size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            error = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return error;
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

bool sameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

class TestMakedbPostgres : public QObject {
    Q_OBJECT

private:
    zev::test::PgTestServer m_server;
    QTemporaryDir m_work;
    QString m_clinic;     // the delivered database with a clinic's rows
    QByteArray m_hash;    // its bytes before any copy
    QString m_copied;     // the server database the clinic was copied into once
    QString m_copyOut;    // what that copy printed
    QStringList m_databases;
    int m_next = 0;

    Run run(const QString& program, const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), m_server.password);
        p.setProcessEnvironment(env);
        p.start(program, args);
        Run r;
        if (!p.waitForFinished(120000))
            return r;
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    Run makedb(const QStringList& args) { return run(QStringLiteral(ZEV_MAKEDB), args); }

    // Rows of a query on a server database, fields joined with '|'; one row "psql: ..." on an error.
    QStringList server(const QString& url, const QString& sql)
    {
        const Run r = run(psqlProgram(), {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-d", url, "-c", sql});
        if (r.code != 0)
            return {QStringLiteral("psql: ") + r.err.trimmed()};
        QStringList rows = r.out.split('\n');
        while (!rows.isEmpty() && rows.last().isEmpty())
            rows.removeLast();
        return rows;
    }
    QString serverValue(const QString& url, const QString& sql) { return server(url, sql).value(0); }

    // A new, empty server database.
    QString newDatabase()
    {
        const QString name = QStringLiteral("zev_makedb_pg_%1_%2").arg(QCoreApplication::applicationPid()).arg(++m_next);
        const QStringList r = server(m_server.url, QStringLiteral("CREATE DATABASE %1").arg(zev::sql::identifier(name)));
        if (!r.isEmpty())
            return {};
        m_databases << name;
        return zev::test::pgDatabaseUrl(m_server.url, name);
    }

    // Every row count of the schema's tables, in the file and on the server.
    QStringList fileCounts(const QString& file)
    {
        QStringList out;
        for (const zev::schema::Table& t : zev::schema::tables())
            out << t.name + ": " + readRows(file, QStringLiteral("SELECT count(*) FROM %1").arg(zev::sql::identifier(t.name))).value(0);
        return out;
    }
    QStringList serverCounts(const QString& url)
    {
        QStringList parts;
        for (const zev::schema::Table& t : zev::schema::tables())
            parts << QStringLiteral("SELECT %1 || ': ' || count(*) FROM %2").arg(zev::sql::quote(t.name), zev::sql::identifier(t.name));
        return server(url, parts.join(QStringLiteral(" UNION ALL ")));
    }
    // What the server database holds of its own: relations and functions in its schema "public".
    QString publicObjects(const QString& url)
    {
        return serverValue(url, QStringLiteral(
                                    "SELECT (SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                    "WHERE n.nspname = 'public') || ' relations, ' || (SELECT count(*) FROM pg_proc p "
                                    "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'public') || ' functions'"));
    }
    // A digest of every row of every table.
    QStringList serverDigest(const QString& url)
    {
        QStringList parts;
        for (const zev::schema::Table& t : zev::schema::tables())
            parts << QStringLiteral("SELECT %1 || ' ' || count(*) || ' ' || coalesce(md5(string_agg(x::text, '|' ORDER BY x::text)), '') FROM %2 x")
                         .arg(zev::sql::quote(t.name), zev::sql::identifier(t.name));
        return server(url, parts.join(QStringLiteral(" UNION ALL ")));
    }

    // A copy of the clinic's file changed by `sql`.
    QString changedClinic(const QString& name, const QString& sql)
    {
        const QString path = m_work.filePath(name);
        QFile::remove(path);
        if (!QFile::copy(m_clinic, path) || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
            return {};
        return execSql(path, sql).isEmpty() ? path : QString();
    }

private slots:
    void initTestCase()
    {
        ZEV_REQUIRE_PG_TEST_SERVER(found);
        m_server = found;
        QVERIFY(m_work.isValid());

        // The delivered database with a clinic's rows in it.
        m_clinic = m_work.filePath(QStringLiteral("zev_vt.mde"));
        QVERIFY(QFile::copy(zev::test::builtDatabasePath(), m_clinic));
        QVERIFY(QFile::setPermissions(m_clinic, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(execSql(m_clinic, QStringLiteral(
                                       "INSERT INTO t_doktor_tanim (ID, AD, SOYAD) VALUES (7, 'Ayşe', 'Güneş');"
                                       "INSERT INTO t_hasta_takip (ID, TC_NO, TARIH, DOKTOR_ID) VALUES (41, '10000000001', '2026-12-23 10:15:00', 7);"
                                       "INSERT INTO t_hasta_takip (ID, TC_NO, TARIH, DOKTOR_ID) VALUES (12, '10000000001', '2026-11-02 09:00:00', 7);"
                                       "INSERT INTO T_LOG (LOG_NO, KULLANICI, TARIH, OLAY) VALUES (1, 'Ayşe.Güneş', '2026-12-23 08:00:00', 'Giriş Yapıldı');")),
                 QString());
        QCOMPARE(bindInsert(m_clinic,
                            QStringLiteral("INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, Yas, DOGUM_TARIHI, Ek_Bilgi, Tel1) "
                                           "VALUES ('10000000001', ?, ?, 61, '1965-02-28', ?, '')"),
                            {QStringLiteral("İsmail Çağrı"), QStringLiteral("Öztürk-Işık"), kMemo}),
                 QString());
        QString columns, marks;
        QList<QVariant> values;
        for (const LabValue& v : kLabValues) {
            columns += QStringLiteral(", %1").arg(QString::fromLatin1(v.column));
            marks += QStringLiteral(", ?");
            values << QVariant(v.value);
        }
        QCOMPARE(bindInsert(m_clinic, QStringLiteral("INSERT INTO t_hasta_lab (ID, TC_NO, TARIH%1) VALUES (1000, '10000000001', '2026-12-22'%2)").arg(columns, marks), values),
                 QString());
        QCOMPARE(bindInsert(m_clinic, QStringLiteral("INSERT INTO t_kaynak (ID, KUR_ID, KAYNAK, RES) VALUES (9000, 1, 'Kaynak', ?)"),
                            {QVariant(kPicture)}),
                 QString());
        m_hash = fileHash(m_clinic);
        QVERIFY(!m_hash.isEmpty());

        m_copied = newDatabase();
        QVERIFY(!m_copied.isEmpty());
        const Run r = makedb({"--copy", m_clinic, m_copied});
        VERIFY_RUN(r, 0);
        m_copyOut = r.out;
    }

    void cleanupTestCase()
    {
        for (const QString& name : std::as_const(m_databases))
            server(m_server.url, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(zev::sql::identifier(name)));
    }

    void everyTableHasTheFilesRows()
    {
        const QStringList inFile = fileCounts(m_clinic);
        QCOMPARE(serverCounts(m_copied), inFile);
        // The clinic's rows are there, not only the delivered ones.
        QVERIFY(inFile.contains(QStringLiteral("t_hasta_takip: 2")));
        // The copy printed the rows of every table.
        QCOMPARE(m_copyOut.trimmed().split('\n').size(), qsizetype(zev::schema::tables().size()));
        for (const QString& line : inFile)
            QVERIFY2(m_copyOut.contains(line + " rows\n"), qPrintable(line + "\n" + m_copyOut));
    }

    void valuesAreCopiedExactly_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Turkish name") << "SELECT \"Ad\" || '/' || \"Soyad\" FROM t_hasta_tanim WHERE \"TC_No\" = '10000000001'"
                                      << QStringLiteral("İsmail Çağrı/Öztürk-Işık");
        QTest::newRow("memo with tab, line breaks, backslash") << "SELECT encode(convert_to(\"Ek_Bilgi\", 'UTF8'), 'hex') FROM t_hasta_tanim"
                                                               << QString::fromLatin1(kMemo.toUtf8().toHex());
        QTest::newRow("date") << "SELECT \"DOGUM_TARIHI\" FROM t_hasta_tanim" << "1965-02-28";
        QTest::newRow("date and time") << "SELECT \"TARIH\" FROM t_hasta_takip WHERE \"ID\" = 41" << "2026-12-23 10:15:00";
        QTest::newRow("small number") << "SELECT \"Yas\" FROM t_hasta_tanim" << "61";
        QTest::newRow("null stays null") << "SELECT coalesce(\"Kilo\"::text, 'NULL') FROM t_hasta_tanim" << "NULL";
        QTest::newRow("empty text is not null") << "SELECT \"Tel1\" IS NOT NULL AND \"Tel1\" = '' FROM t_hasta_tanim" << "t";
        QTest::newRow("picture bytes") << "SELECT encode(\"RES\", 'hex') FROM t_kaynak WHERE \"ID\" = 9000"
                                       << QString::fromLatin1(kPicture.toHex());
        QTest::newRow("log text") << "SELECT \"OLAY\" FROM \"T_LOG\"" << QStringLiteral("Giriş Yapıldı");
        QTest::newRow("column named with a slash") << "SELECT count(*) FROM t_ilac WHERE \"MG/ML_ALT\" IS NOT NULL"
                                                   << readRows(m_clinic, "SELECT count(*) FROM t_ilac WHERE \"MG/ML_ALT\" IS NOT NULL").value(0);
        const QString pathologyKey = readRows(m_clinic, "SELECT min(ID) FROM t_tani_patoloji WHERE PATOLOJİ GLOB '*[^ -~]*'").value(0);
        QTest::newRow("column named with İ") << "SELECT \"PATOLOJİ\" FROM t_tani_patoloji WHERE \"ID\" = " + pathologyKey
                                             << readRows(m_clinic, "SELECT PATOLOJİ FROM t_tani_patoloji WHERE ID = " + pathologyKey).value(0);
    }
    void valuesAreCopiedExactly()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QCOMPARE(server(m_copied, query), QStringList{expected});
    }

    void doublesReadBackBitForBit()
    {
        for (const LabValue& v : kLabValues) {
            const QString text = serverValue(m_copied, QStringLiteral("SELECT %1 FROM t_hasta_lab WHERE \"ID\" = 1000").arg(zev::sql::identifier(QString::fromLatin1(v.column))));
            bool ok = false;
            const double got = text.toDouble(&ok);
            QVERIFY2(ok && sameDouble(got, v.value), qPrintable(QStringLiteral("%1: %2, expected %3").arg(QString::fromLatin1(v.column), text).arg(v.value, 0, 'g', 17)));
        }
    }

    void numberedKeysContinuePastTheLargest()
    {
        // On a copy of its own: the inserts take numbers from the sequences.
        const QString url = newDatabase();
        QVERIFY(!url.isEmpty());
        VERIFY_RUN(makedb({"--copy", m_clinic, url}), 0);
        const QString catalogueMax = readRows(m_clinic, "SELECT max(ID) FROM t_tani").value(0);
        QVERIFY(catalogueMax.toInt() > 100);
        const struct {
            const char* table;
            const char* key;
            qint64 next;
        } cases[] = {
            {"t_hasta_lab", "ID", 1001},          // a clinic's row with a high key
            {"t_hasta_takip", "ID", 42},          // rows inserted out of order
            {"t_kaynak", "ID", 9001},
            {"t_tani", "ID", catalogueMax.toInt() + 1},  // delivered rows
            {"t_kur_dogrulama", "ID", 1},         // an empty table
        };
        for (const auto& c : cases) {
            const QString sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2")
                                    .arg(zev::sql::identifier(QString::fromLatin1(c.table)), zev::sql::identifier(QString::fromLatin1(c.key)));
            QCOMPARE(server(url, sql), QStringList{QString::number(c.next)});
        }
    }

    void theFileIsLeftAsItWas()
    {
        QCOMPARE(fileHash(m_clinic), m_hash);
        // No journal or other file beside it either.
        const QStringList beside = QDir(m_work.path()).entryList(QDir::Files);
        QVERIFY2(beside.filter(QStringLiteral("zev_vt.mde")).size() == 1, qPrintable(beside.join(", ")));
    }

    void aDatabaseHoldingTheTablesIsRefused_data()
    {
        QTest::addColumn<bool>("copiedBefore");
        QTest::newRow("a clinic copied before") << true;
        QTest::newRow("one table of the same name") << false;
    }
    void aDatabaseHoldingTheTablesIsRefused()
    {
        QFETCH(bool, copiedBefore);
        const QString url = newDatabase();
        QVERIFY(!url.isEmpty());
        if (copiedBefore)
            VERIFY_RUN(makedb({"--copy", m_clinic, url}), 0);
        else
            QCOMPARE(server(url, "CREATE TABLE t_ilce (x integer)"), QStringList());
        const QStringList digest = copiedBefore ? serverDigest(url) : QStringList();
        const QString objects = publicObjects(url);

        const Run r = makedb({"--copy", m_clinic, url});
        VERIFY_RUN(r, 1);
        QVERIFY2(r.err.contains("already holds") && r.err.contains("t_ilce") == !copiedBefore, qPrintable(r.err));
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
        QCOMPARE(publicObjects(url), objects);
        if (copiedBefore)
            QCOMPARE(serverDigest(url), digest);
        else
            QCOMPARE(objects, QStringLiteral("1 relations, 0 functions"));
    }

    void aFailedCopyLeavesTheDatabaseEmpty_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("table");
        // Rows the file holds and the server refuses, in tables copied late.
        QTest::newRow("key beyond the server's integer") << "INSERT INTO t_kur_dogrulama (ID, HASTA_KUR_ID) VALUES (3000000000, 1)"
                                                         << "t_kur_dogrulama";
        QTest::newRow("text with a NUL") << "INSERT INTO T_LOG (LOG_NO, KULLANICI) VALUES (2, 'a' || char(0) || 'b')"
                                         << "T_LOG";
        QTest::newRow("text that is not UTF-8") << "UPDATE t_teslim_satir SET OZET = CAST(x'41ff42' AS TEXT) WHERE ID = (SELECT max(ID) FROM t_teslim_satir)"
                                                << "t_teslim_satir";
    }
    void aFailedCopyLeavesTheDatabaseEmpty()
    {
        QFETCH(QString, change);
        QFETCH(QString, table);
        const QString file = changedClinic(QStringLiteral("refused.mde"), change);
        QVERIFY(!file.isEmpty());
        const QString url = newDatabase();
        QVERIFY(!url.isEmpty());
        const QString empty = publicObjects(url);
        QCOMPARE(empty, QStringLiteral("0 relations, 0 functions"));

        const Run r = makedb({"--copy", file, url});
        VERIFY_RUN(r, 1);
        QVERIFY2(r.err.contains("zev-makedb: " + table + ":") && r.err.contains("nothing was written"), qPrintable(r.err));
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
        QCOMPARE(publicObjects(url), empty);
        // The database takes a sound copy afterwards.
        VERIFY_RUN(makedb({"--copy", m_clinic, url}), 0);
        QCOMPARE(serverCounts(url), fileCounts(m_clinic));
    }

    void aFileOfAnotherSchemaVersionIsRefused()
    {
        const QString file = changedClinic(QStringLiteral("old.mde"), QStringLiteral("PRAGMA user_version = 1"));
        QVERIFY(!file.isEmpty());
        const QString url = newDatabase();
        QVERIFY(!url.isEmpty());
        const Run r = makedb({"--copy", file, url});
        VERIFY_RUN(r, 1);
        QVERIFY2(r.err.contains("--update"), qPrintable(r.err));
        QCOMPARE(publicObjects(url), QStringLiteral("0 relations, 0 functions"));
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("password in the address") << QStringList{"--copy", "FILE", "postgresql://zev:Gizli.Parola@/db?host=/tmp"} << "PGPASSWORD";
        QTest::newRow("password as a parameter") << QStringList{"--postgres", "postgresql://zev@/db?host=/tmp&password=Gizli.Parola"} << "PGPASSWORD";
        QTest::newRow("not a server address") << QStringList{"--copy", "FILE", "/tmp/zev_vt.mde"} << "not a server address";
        QTest::newRow("key and value address with a password") << QStringList{"--copy", "FILE", "host=/tmp dbname=db password=Gizli.Parola"}
                                                               << "not a server address";
        QTest::newRow("address libpq cannot read") << QStringList{"--copy", "FILE", "postgresql://zev:Gizli.Parola@[::1/db"}
                                                   << "cannot be read";
        QTest::newRow("no address") << QStringList{"--copy", "FILE"} << "usage:";
        QTest::newRow("copy and update at once") << QStringList{"--copy", "FILE", "--update", "FILE", "postgresql://zev@/db"} << "usage:";
    }
    void wrongUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        args.replaceInStrings(QStringLiteral("FILE"), m_clinic);
        const Run r = makedb(args);
        VERIFY_RUN(r, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY2(!r.err.contains("Gizli") && !r.out.contains("Gizli"), qPrintable(r.err));
    }

    void aWrongPasswordIsReportedWithoutIt()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("Yanlis.Parola.123"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZEV_MAKEDB), {"--copy", m_clinic, m_server.url});
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains("cannot connect") && !err.contains("Yanlis.Parola"), qPrintable(err));
    }

    void postgresCreatesTheDeliveredDatabase()
    {
        const QString url = newDatabase();
        QVERIFY(!url.isEmpty());
        const Run r = makedb({"--postgres", url, "--from", QStringLiteral(ZEV_REFERENCE_DIR)});
        VERIFY_RUN(r, 0);
        QCOMPARE(serverCounts(url), fileCounts(zev::test::builtDatabasePath()));
        QCOMPARE(serverValue(url, "SELECT \"SURUM\" FROM t_teslim_surum"),
                 readRows(zev::test::builtDatabasePath(), "SELECT SURUM FROM t_teslim_surum").value(0));
        QCOMPARE(serverValue(url, "SELECT count(*) FROM t_hasta_tanim"), QStringLiteral("0"));
    }

    void postgresRefusesAClinicsFile()
    {
        const QString url = newDatabase();
        QVERIFY(!url.isEmpty());
        const Run r = makedb({"--postgres", url, "--from", m_clinic});
        VERIFY_RUN(r, 1);
        QVERIFY2(r.err.contains("--copy"), qPrintable(r.err));
        QCOMPARE(publicObjects(url), QStringLiteral("0 relations, 0 functions"));
    }
};

QTEST_GUILESS_MAIN(TestMakedbPostgres)
#include "tst_makedb_postgres.moc"
