// What the windows rely on from either engine alike: a read of one table without ORDER BY comes
// in the order of its key, whatever order the rows were written in; and a positional insert
// must give exactly the table's columns, also after the table has been altered.

#include "connection.h"
#include "dataset.h"
#include "db_error.h"
#include "plain_sql.h"
#include "sql_exec.h"
#include "temp_program_dir.h"

#include <QLocale>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace zev;

namespace {

const QDateTime kNow(QDate(2026, 12, 23), QTime(10, 30, 0));

// Rows written out of key order, then one rewritten: a server that keeps rows as they were last
// written holds them in neither key nor insertion order.
const QStringList kDoctors = {
    "INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (5,'Ece','Kaya')",
    "INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (2,'Can','Öz')",
    "INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (9,'İpek','Şen')",
    "INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (0,'Sıfır','Yok')",
    "UPDATE t_doktor_tanim SET UNVAN='Dr.' WHERE ID=2",
    "UPDATE t_doktor_tanim SET UNVAN='Dr.' WHERE ID=0",
};
const QStringList kSources = {
    "INSERT INTO t_kaynak (ID,KUR_ID,KAYNAK) VALUES (90002,9999,'ikinci')",
    "INSERT INTO t_kaynak (ID,KUR_ID,KAYNAK) VALUES (90003,9999,'üçüncü')",
    "INSERT INTO t_kaynak (ID,KUR_ID,KAYNAK) VALUES (90001,9999,'birinci')",
    "INSERT INTO t_kaynak (ID,KUR_ID,KAYNAK) VALUES (90004,9998,'başka')",
    "UPDATE t_kaynak SET KAYNAK='ikinci.' WHERE ID=90002",
    "UPDATE t_kaynak SET KAYNAK='birinci.' WHERE ID=90001",
};
const QStringList kApplications = {
    "INSERT INTO t_kur_uygulama (ID,KUR_ID,ACIKLAMA,STATU) VALUES (90012,9999,'2. gün',1)",
    "INSERT INTO t_kur_uygulama (ID,KUR_ID,ACIKLAMA,STATU) VALUES (90011,9999,'1. gün',1)",
    "INSERT INTO t_kur_uygulama (ID,KUR_ID,ACIKLAMA,STATU) VALUES (90013,9999,'8. gün',1)",
    "UPDATE t_kur_uygulama SET STATU=0 WHERE ID=90011",
    "UPDATE t_kur_uygulama SET STATU=0 WHERE ID=90012",
};

const QString kLog = QStringLiteral("INSERT INTO T_LOG VALUES (12,'Ali.Veli','','',NOW(),'Giriş Yapıldı')");

}  // namespace

class TstReadOrder : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempProgramDir> m_dir;
    std::unique_ptr<Connection> m_conn;
    std::unique_ptr<Dataset> m_q;
    QStringList m_boxes;  // "title|text" of every error box

    bool exec(const QString& sql) { return ExecuteCommand(*m_q, sql); }

    // One field of every row, in the order the data layer gives them.
    QStringList read(const QString& sql, const QString& field)
    {
        QStringList out;
        if (!ExecuteSql(*m_q, sql))
            return {"error: " + m_boxes.join('\n')};
        for (m_q->first(); !m_q->eof(); m_q->next())
            out << m_q->field(field).asString();
        return out;
    }

    // Plain SQL outside the data layer, on another connection.
    QStringList stored(const QString& sql) const { return test::readRows(m_dir->databasePath(), sql); }
    QString plain(const QString& sql) const { return test::execSql(m_dir->databasePath(), sql); }

    void seed(const QStringList& statements)
    {
        for (const QString& s : statements)
            QVERIFY2(exec(s), qPrintable(m_boxes.join('\n')));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void init()
    {
        m_dir = std::make_unique<test::TempProgramDir>();
        QVERIFY2(m_dir->isValid(), qPrintable(m_dir->error()));
        m_conn = std::make_unique<Connection>();
        test::useDatabase(*m_conn, *m_dir);
        m_conn->setClock([] { return kNow; });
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

    void oneTableReadsComeInKeyOrder_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("doctors to edit") << kDoctors << "SELECT * FROM t_doktor_tanim" << "ID"
                                         << QStringList{"0", "2", "5", "9"};
        QTest::newRow("doctors' names") << kDoctors << "SELECT ID, AD&' '&SOYAD AS ISIM FROM t_doktor_tanim"
                                        << "ISIM" << QStringList{"Sıfır Yok", "Can Öz", "Ece Kaya", "İpek Şen"};
        QTest::newRow("doctors by a text") << kDoctors << "SELECT d.AD FROM t_doktor_tanim d WHERE d.SOYAD LIKE '%z%' OR d.SOYAD LIKE '%K%'"
                                           << "AD" << QStringList{"Sıfır", "Can", "Ece"};
        QTest::newRow("sources of a protocol")
            << kSources << "Select * From t_kaynak where KUR_ID=9999" << "KAYNAK"
            << QStringList{"birinci.", "ikinci.", "üçüncü"};
        QTest::newRow("sources by a sub-query")
            << kSources + kApplications
            << "SELECT KAYNAK FROM t_kaynak WHERE KUR_ID IN (SELECT KUR_ID FROM t_kur_uygulama WHERE STATU=1 AND KUR_ID>9990)"
            << "KAYNAK" << QStringList{"birinci.", "ikinci.", "üçüncü"};
        QTest::newRow("first rows of a TOP") << kSources << "SELECT TOP 2 KAYNAK FROM t_kaynak WHERE KUR_ID=9999"
                                             << "KAYNAK" << QStringList{"birinci.", "ikinci."};
        QTest::newRow("first row of a TOP inside")
            << kApplications
            << "SELECT ACIKLAMA FROM t_kur_uygulama WHERE ID=(SELECT TOP 1 ID FROM t_kur_uygulama WHERE KUR_ID=9999)"
            << "ACIKLAMA" << QStringList{"1. gün"};
    }

    void oneTableReadsComeInKeyOrder()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, sql);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        seed(rows);
        QCOMPARE(read(sql, field), expected);
        QVERIFY(m_boxes.isEmpty());
    }

    void copiedRowsKeepTheSourcesOrder()
    {
        // The copies are numbered in the order they are read.
        seed(kApplications);
        QVERIFY2(exec("INSERT INTO t_kur_uygulama (KUR_ID,ACIKLAMA,STATU) SELECT 9997,ACIKLAMA,STATU FROM t_kur_uygulama "
                      "WHERE KUR_ID=9999"),
                 qPrintable(m_boxes.join('\n')));
        QCOMPARE(stored("SELECT ACIKLAMA FROM t_kur_uygulama WHERE KUR_ID=9997 ORDER BY ID"),
                 (QStringList{"1. gün", "2. gün", "8. gün"}));
    }

    // Reads the key does not order: each still runs, with its rows.
    void readsWithoutAKeyOrderStillRun_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");  // the first field of every row, sorted
        QTest::newRow("count") << "SELECT COUNT(*) AS N FROM t_kaynak WHERE KUR_ID=9999" << QStringList{"3"};
        QTest::newRow("highest") << "SELECT MAX(ID) AS M FROM t_kaynak WHERE KUR_ID>=9998" << QStringList{"90004"};
        QTest::newRow("top of a count") << "SELECT TOP 1 COUNT(*) AS N FROM t_kaynak WHERE KUR_ID=9999"
                                        << QStringList{"3"};
        QTest::newRow("grouped") << "SELECT KUR_ID, COUNT(*) AS N FROM t_kaynak WHERE KUR_ID>=9998 GROUP BY KUR_ID"
                                 << QStringList{"9998", "9999"};
        QTest::newRow("distinct") << "SELECT DISTINCT KUR_ID FROM t_kaynak WHERE KUR_ID>=9998"
                                  << QStringList{"9998", "9999"};
        QTest::newRow("union") << "SELECT KAYNAK FROM t_kaynak WHERE KUR_ID=9998 UNION SELECT AD FROM t_doktor_tanim"
                               << QStringList{"başka", "Can", "Ece", "İpek", "Sıfır"};
        QTest::newRow("join") << "SELECT k.KAYNAK FROM t_kaynak k INNER JOIN t_kur_uygulama u ON k.KUR_ID=u.KUR_ID "
                                 "WHERE u.ID=90013"
                              << QStringList{"birinci.", "ikinci.", "üçüncü"};
        QTest::newRow("derived") << "SELECT q.KAYNAK FROM (SELECT KAYNAK FROM t_kaynak WHERE KUR_ID=9999) AS q"
                                 << QStringList{"birinci.", "ikinci.", "üçüncü"};
    }

    void readsWithoutAKeyOrderStillRun()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        seed(kDoctors + kSources + kApplications);
        QStringList got;
        QVERIFY2(ExecuteSql(*m_q, sql), qPrintable(m_boxes.join('\n')));
        for (m_q->first(); !m_q->eof(); m_q->next())
            got << m_q->fieldAt(0).asString();
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(got, expected);
    }

    void positionalValuesAreTheTablesColumns_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("error");  // empty: stored
        QTest::newRow("all six") << "VALUES (12,'Ali.Veli','','',NOW(),'Giriş Yapıldı')" << "";
        QTest::newRow("commas inside texts and calls")
            << "VALUES (13,'Veli, Ali',IIF(1=1,'a,b','c'),Format(Now,'DD.MM.YYYY'),NOW(),'(x),')" << "";
        QTest::newRow("one short") << "VALUES (12,'Ali.Veli','',NOW(),'Giriş Yapıldı')"
                                   << "table T_LOG has 6 columns but 5 values were supplied";
        QTest::newRow("one over") << "VALUES (12,'Ali.Veli','','',NOW(),'Giriş Yapıldı','fazla')"
                                  << "table T_LOG has 6 columns but 7 values were supplied";
        QTest::newRow("commas in a text are no values") << "VALUES (12,'a, b, c, d, e')"
                                                         << "table T_LOG has 6 columns but 2 values were supplied";
        QTest::newRow("six selected") << "SELECT ID,ACIKLAMA,ACIKLAMA,'',NOW(),'Giriş Yapıldı' FROM t_plan WHERE ID=1"
                                      << "";
        QTest::newRow("five selected") << "SELECT ID,ACIKLAMA,'',NOW(),'Giriş Yapıldı' FROM t_plan WHERE ID=1"
                                       << "table T_LOG has 6 columns but 5 values were supplied";
        QTest::newRow("another table's columns") << "SELECT * FROM t_plan WHERE ID=0"
                                                 << "table T_LOG has 6 columns but 3 values were supplied";
    }

    void positionalValuesAreTheTablesColumns()
    {
        QFETCH(QString, values);
        QFETCH(QString, error);
        const QString insert = "INSERT INTO T_LOG " + values;
        QCOMPARE(exec(insert), error.isEmpty());
        QCOMPARE(stored("SELECT COUNT(*) FROM T_LOG"), QStringList{error.isEmpty() ? "1" : "0"});
        if (error.isEmpty()) {
            QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
            return;
        }
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].startsWith("Hata|") && m_boxes[0].contains('\n' + error + '\n'), qPrintable(m_boxes[0]));
        QVERIFY2(m_boxes[0].endsWith(insert), qPrintable(m_boxes[0]));
    }

    void positionalParametersCountAsValues()
    {
        m_q->setSql(QStringLiteral("INSERT INTO T_LOG VALUES (:NO,:AD,'','',:TARIH,'Giriş Yapıldı')"));
        m_q->setParam(0, 14);
        m_q->setParam(1, QStringLiteral("Ali, Veli"));
        m_q->setParam(2, QStringLiteral("23.12.2026"));
        QCOMPARE(m_q->execute(), 1);
        m_q->setSql(QStringLiteral("INSERT INTO T_LOG VALUES (:NO,:AD,'',:TARIH,'Giriş Yapıldı')"));
        m_q->setParam(0, 15);
        m_q->setParam(1, QStringLiteral("Ali"));
        m_q->setParam(2, QStringLiteral("23.12.2026"));
        QVERIFY_THROWS_EXCEPTION(DbError, m_q->execute());
        QCOMPARE(stored("SELECT LOG_NO, KULLANICI FROM T_LOG"), QStringList{"14|Ali, Veli"});
    }

    void positionalInsertSeesTheTableAlteredMeanwhile()
    {
        // Altered by another connection while this one stays open, between and inside
        // transactions.
        {
            Transaction t(*m_conn);
            QVERIFY(exec(kLog));
            QVERIFY(exec(kLog));
            t.commit();
        }
        QCOMPARE(plain("ALTER TABLE T_LOG ADD COLUMN EXTRA TEXT"), QString());
        {
            Transaction t(*m_conn);
            QVERIFY(!exec(kLog));
        }
        QVERIFY(!exec(kLog));
        QCOMPARE(m_boxes.size(), 2);
        for (const QString& box : m_boxes)
            QVERIFY2(box.startsWith("Hata|") && box.contains("\ntable T_LOG has 7 columns but 6 values were supplied\n"),
                     qPrintable(box));
        const QString seven = QStringLiteral("INSERT INTO T_LOG VALUES (13,'Ali.Veli','','',NOW(),'Çıkış Yapıldı','ek')");
        {
            Transaction t(*m_conn);
            QVERIFY2(exec(seven), qPrintable(m_boxes.join('\n')));
            t.commit();
        }
        QCOMPARE(stored("SELECT * FROM T_LOG ORDER BY LOG_NO"),
                 (QStringList{"12|Ali.Veli|||2026-12-23 10:30:00|Giriş Yapıldı|<null>",
                              "12|Ali.Veli|||2026-12-23 10:30:00|Giriş Yapıldı|<null>",
                              "13|Ali.Veli|||2026-12-23 10:30:00|Çıkış Yapıldı|ek"}));
    }
};

QTEST_MAIN(TstReadOrder)
#include "tst_read_order.moc"
