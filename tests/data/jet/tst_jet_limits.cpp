// The front end at its limits: statements nested deeper than it reads are refused with a syntax
// error instead of exhausting the stack, and many parameters or columns translate quickly.

#include "db_error.h"
#include "jet_db.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

using zev::DbError;
using zev::test::Db;

namespace {

QString repeated(const QString& s, int n)
{
    QString out;
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// "1 + 1 + ... + 1" with n terms.
QString chain(const QString& op, int n)
{
    QStringList terms;
    for (int i = 0; i < n; ++i)
        terms << QStringLiteral("1");
    return terms.join(op);
}

}  // namespace

class TestJetLimits : public QObject {
    Q_OBJECT

private slots:
    void tooDeep_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("20000 parentheses") << "SELECT " + repeated("(", 20000) + "1" + repeated(")", 20000) + " FROM t_il";
        QTest::newRow("50000 NOTs") << "SELECT * FROM t_il WHERE " + repeated("NOT ", 50000) + "Plaka = 1";
        QTest::newRow("10000-term +") << "SELECT " + chain(" + ", 10000) + " FROM t_il";
        QTest::newRow("10000-term &") << "SELECT " + chain(" & ", 10000) + " FROM t_il";
        QTest::newRow("10000 ANDs") << "SELECT * FROM t_il WHERE " + chain(" = 1 AND ", 10000) + " = 1";
        QTest::newRow("20000 minus signs") << "SELECT " + repeated("- ", 20000) + "1 FROM t_il";
        QTest::newRow("20000 plus signs") << "SELECT " + repeated("+", 20000) + "1 FROM t_il";
        QString nested = chain(" + ", 100);
        for (int i = 0; i < 100; ++i)
            nested = "(" + nested + ") + " + chain(" + ", 99);
        QTest::newRow("chains in parentheses") << "SELECT " + nested + " FROM t_il";
        QTest::newRow("5000 sub-queries") << repeated("SELECT (", 5000) + "SELECT 1" + repeated(")", 5000);
        QTest::newRow("sub-queries in chains") << repeated("SELECT " + chain(" + ", 100) + " + (", 60) + "SELECT 1" + repeated(")", 60);
        QTest::newRow("5000 derived tables") << repeated("SELECT * FROM (", 5000) + "SELECT * FROM t_il" + repeated(")", 5000);
        QTest::newRow("5000 joins in parentheses") << "SELECT * FROM " + repeated("(", 5000) + "t_il" + repeated(")", 5000);
        QTest::newRow("5000 IN lists") << "SELECT * FROM t_il WHERE " + repeated("Plaka IN (", 5000) + "1" + repeated(")", 5000);
        QTest::newRow("calls") << "SELECT " + repeated("Len(", 20000) + "'a'" + repeated(")", 20000) + " FROM t_il";
        QTest::newRow("UPDATE") << "UPDATE t_il SET Plaka = " + chain(" - ", 10000);
        QTest::newRow("INSERT") << "INSERT INTO t_il (Plaka) VALUES (" + repeated("(", 20000) + "1" + repeated(")", 20000) + ")";
        QStringList joins{QStringLiteral("SELECT * FROM t_il a0")};
        for (int i = 1; i < 10000; ++i)
            joins << QStringLiteral("INNER JOIN t_il a%1 ON a%1.sehirID = a0.sehirID").arg(i);
        QTest::newRow("10000 joins") << joins.join(u' ');
        QString grouped = QStringLiteral("t_il a0");
        for (int i = 1; i <= 150; ++i)
            grouped = "(" + grouped + QStringLiteral(" INNER JOIN t_il b%1 ON b%1.sehirID = a0.sehirID INNER JOIN t_il c%1 ON c%1.sehirID = a0.sehirID)").arg(i);
        QTest::newRow("joins in parentheses") << "SELECT COUNT(*) FROM " + grouped;
    }
    void tooDeep()
    {
        QFETCH(QString, statement);
        try {
            zev::jet::translate(statement);
            QFAIL("translated");
        } catch (const DbError& e) {
            QVERIFY2(e.message().startsWith(QLatin1String("Syntax error")) && e.message().contains(QLatin1String("nested too deeply")),
                     qPrintable(e.message().left(200)));
            QVERIFY(e.message().size() < 200);
            QCOMPARE(e.statement(), statement);
        }
    }

    // The command-line tool reports the statement instead of ending with a crash.
    void commandLine()
    {
        QProcess p;
        p.start(QStringLiteral(ZEV_SQL), {QStringLiteral("--translate")});
        QVERIFY(p.waitForStarted());
        p.write(("SELECT " + repeated("(", 20000) + "1" + repeated(")", 20000) + " FROM t_il\n").toUtf8());
        p.write(("SELECT " + repeated("NOT ", 50000) + "1\n").toUtf8());
        p.write("SELECT 1 + 2 FROM t_il\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(err.count(QLatin1String("zev-sql: Syntax error (expression nested too deeply)")), 2);
        QVERIFY2(QString::fromUtf8(p.readAllStandardOutput()).contains(QLatin1String("1 + 2")), qPrintable(err.left(300)));
    }

    // Nesting within the limits still translates and runs.
    void deepEnough_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("value");
        QTest::newRow("100 parentheses") << "SELECT " + repeated("(", 100) + "1" + repeated(")", 100) + " FROM t_il" << "1";
        QTest::newRow("150-term +") << "SELECT " + chain(" + ", 150) + " FROM t_il" << "150";
        QTest::newRow("40 NOTs") << "SELECT COUNT(*) FROM t_il WHERE " + repeated("NOT ", 40) + "Plaka = 34" << "1";
        QTest::newRow("10 sub-queries") << repeated("SELECT (", 10) + "SELECT 7" + repeated(")", 10) << "7";
        QStringList joins{QStringLiteral("SELECT COUNT(*) FROM t_il a0")};
        for (int i = 1; i < 30; ++i)
            joins << QStringLiteral("INNER JOIN t_il a%1 ON a%1.sehirID = a0.sehirID").arg(i);
        QTest::newRow("30 joins") << joins.join(u' ') << "1";
        QTest::newRow("long IN list") << "SELECT COUNT(*) FROM t_il WHERE Plaka IN (" + chain(", ", 5000) + ", 34)" << "1";
    }
    void deepEnough()
    {
        QFETCH(QString, statement);
        QFETCH(QString, value);
        Db db;
        QVERIFY(db.jet("INSERT INTO t_il (sehirID, Plaka, normalharf) VALUES (1, 34, 'İstanbul')").error.isEmpty());
        const Db::Result r = db.jet(statement);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.rows.value(0).value(0), value);
    }

    // Translation time grows with the statement, not with its square.
    void manyNames_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("params");
        QStringList params;
        for (int i = 0; i < 10000; ++i)
            params << QStringLiteral(":p%1").arg(i);
        QTest::newRow("10000 parameters in IN") << "SELECT * FROM t_il WHERE Plaka IN (" + params.join(", ") + ")" << 10000;
        QStringList twice;
        for (int i = 0; i < 10000; ++i)
            twice << QStringLiteral(":n%1").arg(i % 5000);
        QTest::newRow("5000 parameters twice") << "SELECT * FROM t_il WHERE normalharf IN (" + twice.join(", ") + ")" << 5000;
        QStringList qualified;
        for (int i = 0; i < 10000; ++i)
            qualified << (i % 2 ? QStringLiteral("s.sehirID") : QStringLiteral("i.sehirID"));
        QTest::newRow("10000 qualified columns of one name") << "SELECT " + qualified.join(", ") + " FROM t_il s, t_ilce i" << 0;
    }
    void manyNames()
    {
        QFETCH(QString, statement);
        QFETCH(int, params);
        QElapsedTimer t;
        t.start();
        const zev::jet::Translation tr = zev::jet::translate(statement);
        const qint64 ms = t.elapsed();
        QVERIFY2(ms < 500, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        QCOMPARE(int(tr.paramNames.size()), params);
        // Each marker names its own parameter, in order.
        for (size_t i = 0; i < tr.paramSlots.size(); ++i)
            QCOMPARE(tr.paramSlots[i].nameIndex, int(i % size_t(std::max(params, 1))));
    }
};

QTEST_GUILESS_MAIN(TestJetLimits)
#include "tst_jet_limits.moc"
