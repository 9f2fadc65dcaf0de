// ExecuteSql and ExecuteCommand: named values, the modes, errors thrown inside a transaction, and
// the exact text of the "Hata" box for the engine's common errors, on a copy of the database.

#include "connection.h"
#include "dataset.h"
#include "db_error.h"
#include "plain_sql.h"
#include "sql_exec.h"
#include "server_sql.h"
#include "temp_program_dir.h"

#include <QLocale>
#include <QTest>
#include <memory>
#include <sqlite3.h>

using namespace zev;

class TstSqlExec : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempProgramDir> m_dir;
    std::unique_ptr<Connection> m_conn;
    std::unique_ptr<Dataset> m_q;
    QStringList m_boxes;  // "title|text" of every error box

    QString plain(const QString& sql) const { return test::execSql(m_dir->databasePath(), sql); }
    QStringList stored(const QString& sql) const { return test::readRows(m_dir->databasePath(), sql); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void init()
    {
        m_dir = std::make_unique<test::TempProgramDir>();
        QVERIFY2(m_dir->isValid(), qPrintable(m_dir->error()));
        m_conn = std::make_unique<Connection>();
        test::useDatabase(*m_conn, *m_dir);
        m_conn->setClock([] { return QDateTime(QDate(2026, 12, 23), QTime(10, 30, 0)); });
        m_boxes.clear();
        m_conn->setErrorReporter([this](const QString& title, const QString& text) { m_boxes << title + '|' + text; });
        m_conn->open();
        m_q = std::make_unique<Dataset>(*m_conn, QStringLiteral("qTmp"));
    }

    void cleanup()
    {
        m_q.reset();
        m_conn.reset();
        m_dir.reset();
    }

    // The engine's own error, the Turkish line before it, and the statement as shown to the user
    // (values in place).
    void errorBoxNamesTheCommonEngineErrors_data()
    {
        QTest::addColumn<QString>("setup");      // plain SQL on the file first
        QTest::addColumn<QString>("statement");  // run through ExecuteCommand with the values
        QTest::addColumn<QStringList>("values"); // NAME=value
        QTest::addColumn<QString>("box");

        QTest::newRow("no such table")
            << "ALTER TABLE t_doktor_tanim RENAME TO t_eski_doktor" << "SELECT * FROM t_doktor_tanim WHERE ID=:ID"
            << QStringList{"ID=3"}
            << "Hata|Veritabanında tablo bulunamadı.\nno such table: t_doktor_tanim\n"
               "SELECT * FROM t_doktor_tanim WHERE ID=3";
        QTest::newRow("no such column")
            << "ALTER TABLE T_LOG DROP COLUMN OLAY" << "UPDATE T_LOG SET OLAY=:OLAY" << QStringList{"OLAY=Giriş"}
            << "Hata|Veritabanında sütun bulunamadı.\nno such column: OLAY\nUPDATE T_LOG SET OLAY='Giriş'";
        QTest::newRow("unique")
            << "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('10000000001','Ali')"
            << "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES (:TC,:AD)" << QStringList{"TC=10000000001", "AD=O'Neil"}
            << "Hata|Aynı anahtarla kayıtlı başka bir kayıt var.\nUNIQUE constraint failed: t_hasta_tanim.TC_No\n"
               "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('10000000001','O''Neil')";
        QTest::newRow("check")
            << "" << "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES (:TC,'Uzun')" << QStringList{"TC=123456789012"}
            << "Hata|Değer alanın sınırlarına uymuyor (uzunluk, tür veya izin verilen değerler).\n"
               "CHECK constraint failed: length(\"TC_No\") <= 11\n"
               "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('123456789012','Uzun')";
        QTest::newRow("refused by the database, no known meaning")
            << "CREATE TRIGGER refuse BEFORE DELETE ON t_il BEGIN SELECT RAISE(ABORT, 'silinemez'); END;"
            << "DELETE FROM t_il WHERE PLAKA=:PLAKA" << QStringList{"PLAKA=6"}
            << "Hata|Veritabanı hatası:\nsilinemez\nDELETE FROM t_il WHERE PLAKA=6";
        // A statement that cannot be read is shown as written.
        QTest::newRow("syntax")
            << "" << "SELECT * FROM t_il WHERE PLAKA = = :PLAKA" << QStringList{"PLAKA=6"}
            << "Hata|SQL ifadesinde yazım hatası var.\nSyntax error in query expression 'PLAKA = = :PLAKA'.\n"
               "SELECT * FROM t_il WHERE PLAKA = = :PLAKA";
    }
    void errorBoxNamesTheCommonEngineErrors()
    {
        QFETCH(QString, setup);
        QFETCH(QString, statement);
        QFETCH(QStringList, values);
        QFETCH(QString, box);
        if (!setup.isEmpty()) {
            m_conn->close();
            QCOMPARE(plain(setup), QString());
            m_conn->open();
        }
        SqlValues bound;
        for (const QString& v : values) {
            const QString value = v.section('=', 1);
            bool number = false;
            const qint64 n = value.toLongLong(&number);
            bound.append({v.section('=', 0, 0), number && value.size() < 11 ? QVariant(n) : QVariant(value)});
        }
        QVERIFY(!ExecuteCommand(*m_q, statement, bound));
        if (test::onServer()) {
            // The server words its message in its own way; the Turkish line and the statement are the same.
            QCOMPARE(m_boxes.size(), 1);
            QCOMPARE(m_boxes[0].section('\n', 0, 0), box.section('\n', 0, 0));
            QCOMPARE(m_boxes[0].section('\n', -1), box.section('\n', -1));
        } else {
            QCOMPARE(m_boxes, QStringList{box});
        }
        QVERIFY(!m_q->isOpen());
    }

    void aLockedDatabaseIsNamedAsSuch()
    {
        m_conn->setBusyTimeout(50);
        if (test::onServer()) {
            // Another workstation holds the table: the wait ends with the same Turkish line.
            test::ServerSession other(m_dir->databasePath());
            QCOMPARE(other.exec("BEGIN; LOCK TABLE t_il IN EXCLUSIVE MODE"), QString());
            const bool ran = ExecuteCommand(*m_q, QStringLiteral("DELETE FROM t_il WHERE PLAKA=:PLAKA"),
                                            {{QStringLiteral("PLAKA"), 6}});
            QCOMPARE(other.exec("ROLLBACK"), QString());
            QVERIFY(!ran);
            QCOMPARE(m_boxes.size(), 1);
            QVERIFY2(m_boxes[0].startsWith("Hata|" + errorHeading(QStringLiteral("database is locked")) + '\n'),
                     qPrintable(m_boxes[0]));
            QVERIFY2(m_boxes[0].endsWith("\nDELETE FROM t_il WHERE PLAKA=6"), qPrintable(m_boxes[0]));
            QCOMPARE(stored("SELECT COUNT(*) FROM t_il WHERE PLAKA=6"), QStringList{"1"});
            return;
        }
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(m_dir->databasePath().toUtf8().constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        const bool ran = ExecuteCommand(*m_q, QStringLiteral("DELETE FROM t_il WHERE PLAKA=:PLAKA"),
                                        {{QStringLiteral("PLAKA"), 6}});
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QVERIFY(!ran);
        QCOMPARE(m_boxes, QStringList{"Hata|Veritabanı başka bir iş istasyonunda kullanılıyor; kayıt yapılamadı. Biraz "
                                      "sonra tekrar deneyiniz.\ndatabase is locked\nDELETE FROM t_il WHERE PLAKA=6"});
        QCOMPARE(stored("SELECT COUNT(*) FROM t_il WHERE PLAKA=6"), QStringList{"1"});
    }

    // Messages that a test cannot bring about on a sound disk.
    void headingOfOtherEngineMessages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("heading");
        QTest::newRow("disk") << "disk I/O error" << "Veritabanı dosyası okunurken veya yazılırken disk hatası oluştu.";
        QTest::newRow("full") << "database or disk is full" << "Diskte yer kalmadı; kayıt yazılamadı.";
        QTest::newRow("damaged") << "database disk image is malformed" << "Veritabanı dosyası bozuk.";
        QTest::newRow("read-only") << "attempt to write a readonly database"
                                   << "Veritabanı dosyasına yazılamıyor (dosya salt okunur).";
        QTest::newRow("table locked") << "database table is locked: t_il"
                                      << "Veritabanı başka bir iş istasyonunda kullanılıyor; kayıt yapılamadı. Biraz sonra tekrar deneyiniz.";
        QTest::newRow("not null") << "NOT NULL constraint failed: t_hasta_tanim.TC_No" << "Zorunlu bir alan boş bırakılmış.";
        QTest::newRow("unknown") << "kayıt kilitli" << "Veritabanı hatası:";
    }
    void headingOfOtherEngineMessages()
    {
        QFETCH(QString, message);
        QFETCH(QString, heading);
        QCOMPARE(errorBoxText(message, QStringLiteral("DELETE FROM t_il")), heading + '\n' + message + "\nDELETE FROM t_il");
    }

    void namedValuesReplaceTheEarlierOnes()
    {
        QCOMPARE(plain("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('10000000001','Ali','Kaya'),"
                       "('10000000002','Hasta''nın','Işık')"),
                 QString());
        m_q->setParam(QStringLiteral("TC"), QStringLiteral("10000000001"));
        QVERIFY(ExecuteSql(*m_q, QStringLiteral("SELECT * FROM t_hasta_tanim WHERE Ad=:AD"),
                           {{QStringLiteral("AD"), QStringLiteral("HASTA'NIN")}}));
        QCOMPARE(m_q->recordCount(), 1);
        QCOMPARE(m_q->field("TC_No").asString(), QStringLiteral("10000000002"));
        // The earlier TC value is gone: a statement that names it binds nothing.
        QVERIFY(ExecuteSql(*m_q, QStringLiteral("SELECT * FROM t_hasta_tanim WHERE TC_No=:TC"), SqlValues{}));
        QCOMPARE(m_q->recordCount(), 0);
        // Without values, the parameters set on the query are kept.
        m_q->setParam(QStringLiteral("TC"), QStringLiteral("10000000001"));
        QVERIFY(ExecuteSql(*m_q, QStringLiteral("SELECT * FROM t_hasta_tanim WHERE TC_No=:TC")));
        QCOMPARE(m_q->field("Ad").asString(), QStringLiteral("Ali"));
        QVERIFY(m_boxes.isEmpty());
    }

    void commandStoresTheValuesAsGiven()
    {
        QVERIFY(ExecuteCommand(*m_q, QStringLiteral("INSERT INTO T_LOG VALUES (:NO,:AD,'','',NOW(),:OLAY)"),
                               {{QStringLiteral("NO"), 12},
                                {QStringLiteral("AD"), QStringLiteral("Ali.O'Neil")},
                                {QStringLiteral("OLAY"), QStringLiteral("Giriş Yapıldı")}}));
        QCOMPARE(stored("SELECT * FROM T_LOG"), QStringList{"12|Ali.O'Neil|||2026-12-23 10:30:00|Giriş Yapıldı"});
        QVERIFY(!m_q->isOpen());
        QVERIFY(m_boxes.isEmpty());
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QStringList>("logRows");
        const QString insert = QStringLiteral("INSERT INTO T_LOG (LOG_NO,OLAY) VALUES (1,:OLAY)");
        QTest::newRow("open") << int(SqlMode::Open) << "SELECT COUNT(*) AS N FROM T_LOG WHERE OLAY<>:OLAY" << true
                              << QStringList{"0"};
        QTest::newRow("execute") << int(SqlMode::Execute) << insert << false << QStringList{"1"};
        QTest::newRow("only set") << int(SqlMode::SetOnly) << insert << false << QStringList{"0"};
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, statement);
        QFETCH(bool, open);
        QFETCH(QStringList, logRows);
        QVERIFY(ExecuteSql(*m_q, statement, {{QStringLiteral("OLAY"), QStringLiteral("x")}}, SqlMode(mode)));
        QCOMPARE(m_q->isOpen(), open);
        QCOMPARE(m_q->sql(), statement);
        if (open)
            QCOMPARE(m_q->field("N").asInt(), 0);
        QCOMPARE(stored("SELECT COUNT(*) FROM T_LOG"), logRows);
        QVERIFY(m_boxes.isEmpty());
    }

    void insideATransactionTheErrorIsThrownAndNothingIsShown()
    {
        try {
            Transaction tx(*m_conn);
            ExecuteCommand(*m_q, QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES (:TC,:AD)"),
                           {{QStringLiteral("TC"), QStringLiteral("10000000001")}, {QStringLiteral("AD"), QStringLiteral("Ali")}},
                           SqlErrors::Throw);
            ExecuteCommand(*m_q, QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES (:TC,:AD)"),
                           {{QStringLiteral("TC"), QStringLiteral("123456789012")}, {QStringLiteral("AD"), QStringLiteral("Veli")}},
                           SqlErrors::Throw);
            tx.commit();
            QFAIL("the second statement must fail");
        } catch (const DbError& e) {
            if (!test::onServer())
                QVERIFY2(e.message().startsWith(QLatin1String("CHECK constraint failed")), qPrintable(e.message()));
            QCOMPARE(errorHeading(e.message()),
                     QStringLiteral("Değer alanın sınırlarına uymuyor (uzunluk, tür veya izin verilen değerler)."));
            QCOMPARE(e.statement(), QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('123456789012','Veli')"));
        }
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(!m_q->isOpen());
        QCOMPARE(m_conn->transactionDepth(), 0);
        QCOMPARE(stored("SELECT COUNT(*) FROM t_hasta_tanim"), QStringList{"0"});
    }
};

QTEST_MAIN(TstSqlExec)
#include "tst_sql_exec.moc"
