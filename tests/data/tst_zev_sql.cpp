// zev-sql run as a process against a temporary copy of the delivered database: the output of a
// query, database errors and exit status, parameters, --translate, statements from standard input,
// wrong usage and databases that cannot be opened.

#include "connection.h"
#include "dataset.h"
#include "db_error.h"
#include "jet/translator.h"
#include "temp_program_dir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTest>
#include <memory>
#include <optional>
#include <sqlite3.h>

using namespace zev;

namespace {

struct Result {
    int code = -1;  // -1: did not start, crashed or timed out
    QString out;
    QString err;
};

QString describe(const Result& r)
{
    return QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3").arg(r.code).arg(r.out, r.err);
}

Result runProgram(const QString& program, const QStringList& args, const QByteArray& input)
{
    Result r;
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(30000)) {
        r.err = p.errorString();
        return r;
    }
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("timed out");
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// "--param" "NAME=VALUE" for each entry.
QStringList paramArgs(const QStringList& params)
{
    QStringList a;
    for (const QString& p : params)
        a << QStringLiteral("--param") << p;
    return a;
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Plain SQL on the file outside the data layer (setting up what zev-sql cannot write itself).
bool rawExec(const QString& path, const QString& sql, const QByteArray& blob = {})
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK;
    if (ok && !blob.isNull())
        ok = sqlite3_bind_blob(st, 1, blob.constData(), int(blob.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    ok = ok && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

const char kSeed[] =
    "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('10000000001','Ayşe','Yılmaz')\n"
    "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('10000000002','Ali','Veli')\n"
    "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('10000000003','Veli','O''Neil')\n";

}  // namespace

#define VERIFY_RUN(r, expectedCode) QVERIFY2((r).code == (expectedCode), qPrintable(describe(r)))

class TstZevSql : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempProgramDir> m_dir;

    Result zevSql(const QStringList& args, const QByteArray& input = {})
    {
        return runProgram(QStringLiteral(ZEV_SQL), args, input);
    }
    // On the test's copy of the database.
    Result onDb(const QStringList& args, const QByteArray& input = {})
    {
        return zevSql(QStringList{QStringLiteral("--db"), m_dir->databasePath()} + args, input);
    }
    QString patientCount()
    {
        const Result r = onDb({QStringLiteral("SELECT COUNT(*) AS N FROM t_hasta_tanim")});
        return r.code == 0 ? r.out : describe(r);
    }

    // The error the data layer itself raises for the statement, run in this process.
    std::optional<DbError> dataLayerError(const QString& sql, const QStringList& params)
    {
        Connection conn;
        conn.setDatabasePath(m_dir->databasePath());
        conn.open();
        Dataset q(conn);
        q.setSql(sql);
        for (const QString& p : params)
            q.setParam(p.section('=', 0, 0), p.section('=', 1));
        try {
            if (jet::translate(sql).kind == jet::StatementKind::Select)
                q.open();
            else
                q.execute();
        } catch (const DbError& e) {
            return e;
        }
        return std::nullopt;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void init()
    {
        m_dir = std::make_unique<test::TempProgramDir>();
        QVERIFY(m_dir->isValid());
    }

    void cleanup() { m_dir.reset(); }

    // ------------------------------------------------------------ output of a query

    void queryOutput_data()
    {
        QTest::addColumn<QStringList>("setup");   // statements run first, each changing one row
        QTest::addColumn<QStringList>("params");  // NAME=VALUE for the setup statements
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("expected");

        QTest::newRow("text, integer and null")
            << QStringList{"INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas) VALUES ('10000000001','Ayşe',NULL,60)"} << QStringList{}
            << "SELECT TC_No,Ad,Soyad,Yas FROM t_hasta_tanim"
            << "TC_No\tAd\tSoyad\tYas\n10000000001\tAyşe\t\t60\n";
        QTest::newRow("rows in order, empty last field")
            << QStringList{"INSERT INTO t_hasta_tanim (TC_No,Ad,Yas) VALUES ('10000000001','Ayşe',60)",
                           "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('10000000002','Ali')"}
            << QStringList{} << "SELECT Ad,Yas FROM t_hasta_tanim ORDER BY TC_No DESC"
            << "Ad\tYas\nAli\t\nAyşe\t60\n";
        QTest::newRow("empty result: header only")
            << QStringList{} << QStringList{} << "SELECT TC_No,Ad FROM t_hasta_tanim" << "TC_No\tAd\n";
        QTest::newRow("regional date")
            << QStringList{"INSERT INTO t_hasta_tanim (TC_No,DOGUM_TARIHI) VALUES ('1','01.02.1966')"} << QStringList{}
            << "SELECT DOGUM_TARIHI FROM t_hasta_tanim" << "DOGUM_TARIHI\n1966-02-01\n";
        QTest::newRow("regional date with time")
            << QStringList{"INSERT INTO t_hasta_takip (TC_NO,TARIH) VALUES ('1','23.12.2026 14:05:09')"} << QStringList{}
            << "SELECT TARIH FROM t_hasta_takip" << "TARIH\n2026-12-23 14:05:09\n";
        QTest::newRow("dates bound in stored form")
            << QStringList{"INSERT INTO t_hasta_takip (TC_NO,TARIH,TANI_TARIHI) VALUES ('1',:t1,:t2)"}
            << QStringList{"t1=2026-12-23 14:05:09", "t2=2026-12-24"}
            << "SELECT TARIH,TANI_TARIHI FROM t_hasta_takip" << "TARIH\tTANI_TARIHI\n2026-12-23 14:05:09\t2026-12-24\n";
        QTest::newRow("date bound as regional text")
            << QStringList{"INSERT INTO t_hasta_takip (TC_NO,TARIH) VALUES ('1',:t)"} << QStringList{"t=23.12.2026"}
            << "SELECT TARIH FROM t_hasta_takip" << "TARIH\n2026-12-23\n";
        QTest::newRow("yes/no as 1 and 0")
            << QStringList{"INSERT INTO t_hasta_tanim (TC_No,Sigara_Drm,Alkol_Drm,PORT) VALUES ('1',True,False,NULL)"} << QStringList{}
            << "SELECT Sigara_Drm,Alkol_Drm,PORT FROM t_hasta_tanim" << "Sigara_Drm\tAlkol_Drm\tPORT\n1\t0\t\n";
        QTest::newRow("numbers with a point, shortest form")
            << QStringList{"INSERT INTO t_hasta_lab (TC_NO,HB,KREATININ,SODYUM,PLT) VALUES ('1',0.1,-0.75,1234567.125,250)"} << QStringList{}
            << "SELECT HB,KREATININ,SODYUM,PLT,PLT/3 AS UCTE FROM t_hasta_lab"
            << "HB\tKREATININ\tSODYUM\tPLT\tUCTE\n0.1\t-0.75\t1234567.125\t250\t83.33333333333333\n";
        QTest::newRow("regional number literal")
            << QStringList{"INSERT INTO t_hasta_lab (TC_NO,HB) VALUES ('1','12,5')"} << QStringList{}
            << "SELECT HB FROM t_hasta_lab" << "HB\n12.5\n";
        QTest::newRow("regional number bound")
            << QStringList{"INSERT INTO t_hasta_lab (TC_NO,HB) VALUES ('1',:hb)"} << QStringList{"hb=288,75"}
            << "SELECT HB FROM t_hasta_lab" << "HB\n288.75\n";
        QTest::newRow("aggregates")
            << QStringList{"INSERT INTO t_hasta_tanim (TC_No,Yas) VALUES ('1',60)", "INSERT INTO t_hasta_tanim (TC_No,Yas) VALUES ('2',45)"}
            << QStringList{} << "SELECT COUNT(*) AS N, AVG(Yas) AS ORT FROM t_hasta_tanim" << "N\tORT\n2\t52.5\n";
        QTest::newRow("tab, line breaks and backslash escaped")
            << QStringList{"INSERT INTO t_hasta_tanim (TC_No,Ad,Ek_Bilgi) VALUES ('1',:ad,:bilgi)"}
            << QStringList{"ad=C:\\Raporlar\\", "bilgi=satır 1\tsekme\r\nsatır 2\nson"}
            << "SELECT Ad,Ek_Bilgi FROM t_hasta_tanim"
            << "Ad\tEk_Bilgi\nC:\\\\Raporlar\\\\\tsatır 1\\tsekme\\r\\nsatır 2\\nson\n";
        QTest::newRow("concatenation with &")
            << QStringList{"INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('1','Ayşe','Yılmaz')"} << QStringList{}
            << "SELECT Ad & ' ' & Soyad AS ISIM FROM t_hasta_tanim" << "ISIM\nAyşe Yılmaz\n";
        QTest::newRow("Turkish order")
            << QStringList{"INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('1','Zeynep')",
                           "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('2','Çiğdem')",
                           "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('3','Cemil')"}
            << QStringList{} << "SELECT Ad FROM t_hasta_tanim ORDER BY Ad" << "Ad\nCemil\nÇiğdem\nZeynep\n";
        QTest::newRow("Turkish comparison without case: the four i's are one")
            << QStringList{"INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('1','İsmail')",
                           "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('2','ISMAIL')",
                           "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('3','İsmet')"}
            << QStringList{} << "SELECT TC_No FROM t_hasta_tanim WHERE Ad='ismaıl' ORDER BY TC_No" << "TC_No\n1\n2\n";
        QTest::newRow("Turkish comparison without case: c is not ç")
            << QStringList{"INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('1','Çelik')",
                           "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('2','celik')"}
            << QStringList{} << "SELECT TC_No FROM t_hasta_tanim WHERE Ad='CELİK'" << "TC_No\n2\n";
    }
    void queryOutput()
    {
        QFETCH(QStringList, setup);
        QFETCH(QStringList, params);
        QFETCH(QString, select);
        QFETCH(QString, expected);
        for (const QString& s : setup) {
            const Result r = onDb(paramArgs(params) << s);
            VERIFY_RUN(r, 0);
            QCOMPARE(r.out, QStringLiteral("1\n"));
        }
        const Result r = onDb({select});
        VERIFY_RUN(r, 0);
        QCOMPARE(r.out, expected);
        QCOMPARE(r.err, QString());
    }

    void binaryAsHexadecimal()
    {
        QVERIFY(rawExec(m_dir->databasePath(), "INSERT INTO t_kaynak (ID,KUR_ID,RES) VALUES (99001,7,?)", QByteArray("\x00\xff\n\t\\", 5)));
        const Result r = onDb({QStringLiteral("SELECT KUR_ID,RES,KAYNAK FROM t_kaynak WHERE ID=99001")});
        VERIFY_RUN(r, 0);
        QCOMPARE(r.out, QStringLiteral("KUR_ID\tRES\tKAYNAK\n7\t00ff0a095c\t\n"));
    }

    void writeStatementPrintsRowsChanged()
    {
        VERIFY_RUN(onDb({}, kSeed), 0);
        Result r = onDb({QStringLiteral("UPDATE t_hasta_tanim SET Yas=50 WHERE TC_No<>'10000000002'")});
        VERIFY_RUN(r, 0);
        QCOMPARE(r.out, QStringLiteral("2\n"));
        r = onDb({QStringLiteral("DELETE FROM t_hasta_tanim WHERE Yas=50")});
        VERIFY_RUN(r, 0);
        QCOMPARE(r.out, QStringLiteral("2\n"));
        r = onDb({QStringLiteral("DELETE FROM t_hasta_tanim WHERE Yas=50")});
        VERIFY_RUN(r, 0);
        QCOMPARE(r.out, QStringLiteral("0\n"));
        QCOMPARE(patientCount(), QStringLiteral("N\n1\n"));
    }

    // ------------------------------------------------------------ database errors

    void databaseError_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("message");  // part of the message the engine gives, when fixed
        QTest::addColumn<QString>("shown");    // part of the statement as stderr must show it

        const QString insert = QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('10000000001','Ali')");
        QTest::newRow("duplicate key") << QStringList{insert} << insert << QStringList{}
                                       << "UNIQUE constraint failed" << "VALUES ('10000000001','Ali')";
        QTest::newRow("bound values shown in place")
            << QStringList{insert} << "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES (:tc,:ad)"
            << QStringList{"tc=10000000001", "ad=O'Neil"} << "UNIQUE constraint failed" << "VALUES ('10000000001','O''Neil')";
        QTest::newRow("value out of range")
            << QStringList{} << "INSERT INTO t_hasta_tanim (TC_No,Yas) VALUES ('1',99999)" << QStringList{}
            << "CHECK constraint failed" << "99999";
        QTest::newRow("unknown table") << QStringList{} << "SELECT * FROM t_yok" << QStringList{} << "" << "t_yok";
        QTest::newRow("date that is none")
            << QStringList{insert} << "UPDATE t_hasta_tanim SET DOGUM_TARIHI=:d WHERE TC_No='10000000001'"
            << QStringList{"d=32.13.2026"} << "Data type mismatch" << "32.13.2026";
    }
    void databaseError()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, statement);
        QFETCH(QStringList, params);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        for (const QString& s : setup)
            VERIFY_RUN(onDb({s}), 0);
        const std::optional<DbError> expected = dataLayerError(statement, params);
        QVERIFY2(expected.has_value(), "the data layer accepts the statement");

        const Result r = onDb(paramArgs(params) << statement);
        VERIFY_RUN(r, 1);
        QCOMPARE(r.out, QString());
        QVERIFY2(!expected->message().isEmpty() && r.err.contains(expected->message()), qPrintable(r.err));
        QVERIFY2(r.err.contains(expected->statement()), qPrintable(r.err));
        QVERIFY2(r.err.contains(shown), qPrintable(r.err));
        if (!message.isEmpty())
            QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(patientCount(), QStringLiteral("N\n%1\n").arg(setup.size()));
    }

    void parameterWithoutValueIsAnError()
    {
        const Result r = onDb({QStringLiteral("--param"), QStringLiteral("ad=Ali"),
                               QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES (:tc,:ad)")});
        VERIFY_RUN(r, 1);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(QLatin1String(":tc")), qPrintable(r.err));
        QCOMPARE(patientCount(), QStringLiteral("N\n0\n"));
    }

    // ------------------------------------------------------------ parameters

    void parameters_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("expected");
        const QString byTc = QStringLiteral("SELECT Ad FROM t_hasta_tanim WHERE TC_No=:tc");
        QTest::newRow("bound by name") << byTc << QStringList{"tc=10000000002"} << "Ad\nAli\n";
        QTest::newRow("name with colon, other case") << byTc << QStringList{":TC=10000000002"} << "Ad\nAli\n";
        QTest::newRow("unused parameters ignored") << byTc << QStringList{"x=1", "tc=10000000003", "y=2"} << "Ad\nVeli\n";
        QTest::newRow("quote stays inside the value") << byTc << QStringList{"tc=x' OR '1'='1"} << "Ad\n";
        QTest::newRow("value with a quote matches")
            << "SELECT Ad FROM t_hasta_tanim WHERE Soyad=:s" << QStringList{"s=O'Neil"} << "Ad\nVeli\n";
        QTest::newRow("value holding =")
            << "SELECT :v AS V FROM t_il WHERE Plaka=1" << QStringList{"v=a=b"} << "V\na=b\n";
        QTest::newRow("one parameter used twice")
            << "SELECT TC_No FROM t_hasta_tanim WHERE Ad=:ad OR Soyad=:ad ORDER BY TC_No" << QStringList{"ad=Veli"}
            << "TC_No\n10000000002\n10000000003\n";
        QTest::newRow("two parameters")
            << "SELECT TC_No FROM t_hasta_tanim WHERE Ad=:ad AND TC_No<>:tc" << QStringList{"ad=Veli", "tc=10000000002"}
            << "TC_No\n10000000003\n";
        QTest::newRow("compared without case")
            << "SELECT TC_No FROM t_hasta_tanim WHERE Ad=:ad" << QStringList{"ad=AYŞE"} << "TC_No\n10000000001\n";
    }
    void parameters()
    {
        QFETCH(QString, statement);
        QFETCH(QStringList, params);
        QFETCH(QString, expected);
        VERIFY_RUN(onDb({}, kSeed), 0);
        const Result r = onDb(paramArgs(params) << statement);
        VERIFY_RUN(r, 0);
        QCOMPARE(r.out, expected);
    }

    void quotedValueIsStoredAsGiven()
    {
        VERIFY_RUN(onDb({}, kSeed), 0);
        const QString hostile = QStringLiteral("x'); DELETE FROM t_hasta_tanim; --");
        Result r = onDb({QStringLiteral("--param"), "ad=" + hostile,
                         QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('10000000004',:ad)")});
        VERIFY_RUN(r, 0);
        QCOMPARE(r.out, QStringLiteral("1\n"));
        r = onDb({QStringLiteral("SELECT TC_No,Ad FROM t_hasta_tanim WHERE TC_No='10000000004'")});
        VERIFY_RUN(r, 0);
        QCOMPARE(r.out, "TC_No\tAd\n10000000004\t" + hostile + '\n');
        QCOMPARE(patientCount(), QStringLiteral("N\n4\n"));
    }

    // ------------------------------------------------------------ --translate

    // One output line per statement, holding the front end's translation (line breaks between
    // clauses written as spaces).
    static void verifyTranslations(const QString& out, const QStringList& statements)
    {
        QStringList lines = out.split(u'\n');
        QCOMPARE(lines.takeLast(), QString());  // every line ends
        QCOMPARE(lines.size(), statements.size());
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(!lines[i].contains(u'\r'), qPrintable(lines[i]));
            QCOMPARE(lines[i].simplified(), jet::translate(statements[i]).sql.simplified());
        }
    }

    void translateOnly_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("absent");  // Jet text the engine SQL no longer holds
        QTest::addColumn<QString>("kept");    // text the engine SQL holds as it is
        QTest::newRow("parameter") << "SELECT Ad FROM t_hasta_tanim WHERE TC_No=:tc ORDER BY Ad" << ":tc" << "?";
        QTest::newRow("write with parameters") << "UPDATE t_hasta_tanim SET Ad=:ad WHERE TC_No=:tc" << ":ad" << "?";
        QTest::newRow("concatenation") << "SELECT Ad & ' ' & Soyad AS ISIM FROM t_hasta_tanim" << "&" << "' '";
        QTest::newRow("date literal") << "SELECT Isim FROM t_hasta_kur WHERE Tarih>=#12/23/2026#" << "#" << "2026-12-23";
        QTest::newRow("spaces inside a text kept")
            << "SELECT Ad\nFROM t_hasta_tanim\nWHERE Soyad='a  b' OR Ad=' x '" << "\n" << "'a  b'";
    }
    void translateOnly()
    {
        QFETCH(QString, statement);
        QFETCH(QString, absent);
        QFETCH(QString, kept);

        // No database needed: a missing file stays missing.
        const QString missing = m_dir->filePath(QStringLiteral("yok.mde"));
        Result r = zevSql({QStringLiteral("--translate"), QStringLiteral("--db"), missing, statement});
        VERIFY_RUN(r, 0);
        verifyTranslations(r.out, {statement});
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!r.out.chopped(1).contains(absent), qPrintable(r.out));
        QVERIFY2(r.out.contains(kept), qPrintable(r.out));
        QVERIFY(!QFile::exists(missing));

        // Given the real file, nothing runs and the file is not touched.
        const QByteArray before = fileHash(m_dir->databasePath());
        const QStringList filesBefore = QDir(m_dir->path()).entryList(QDir::Files);
        const QString firstOut = r.out;
        r = onDb({QStringLiteral("--translate"), QStringLiteral("--param"), QStringLiteral("tc=1"), statement});
        VERIFY_RUN(r, 0);
        QCOMPARE(r.out, firstOut);
        QCOMPARE(fileHash(m_dir->databasePath()), before);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), filesBefore);
    }

    void translateStatementsFromInput()
    {
        const QString a = QStringLiteral("SELECT Ad FROM t_hasta_tanim WHERE TC_No=:tc ORDER BY Ad");
        const QString bad = QStringLiteral("SELECT * FROM t_yok");
        const QString c = QStringLiteral("DELETE FROM t_hasta_tanim WHERE Ad=:ad");
        bool rejected = false;
        try {
            jet::translate(bad);
        } catch (const DbError&) {
            rejected = true;
        }
        QVERIFY2(rejected, "the front end accepts an unknown table");
        const QString input = a + "\n\n" + bad + "\nDELETE FROM t_hasta_tanim \\\nWHERE Ad=:ad\n";
        const Result r = zevSql({QStringLiteral("--translate")}, input.toUtf8());
        VERIFY_RUN(r, 1);
        verifyTranslations(r.out, {a, c});
        QVERIFY2(r.err.contains(bad), qPrintable(r.err));
        QVERIFY2(!r.err.contains(QLatin1String("DELETE")), qPrintable(r.err));
    }

    // ------------------------------------------------------------ statements from standard input

    void statementsFromInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("failed");  // the statement reported on stderr; empty: no error

        const QString script = QStringLiteral(
            "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('10000000001','Ali')\n"
            "\n"
            "INSERT INTO t_hasta_tanim (TC_No,Ad) \\\n"
            "VALUES ('10000000002','Veli')\n"
            "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('10000000001','Tekrar')\n"
            "SELECT TC_No,Ad FROM t_hasta_tanim \\\n"
            "ORDER BY TC_No\n"
            "UPDATE t_hasta_tanim SET Ad='Can' WHERE TC_No='10000000009'\n");
        const QString output = QStringLiteral("1\n1\nTC_No\tAd\n10000000001\tAli\n10000000002\tVeli\n0\n");
        const QString failed = QStringLiteral("VALUES ('10000000001','Tekrar')");
        QTest::newRow("error in the middle") << QStringList{} << script << output << 1 << failed;
        QString crlf = script;
        crlf.replace("\n", "\r\n");
        QTest::newRow("windows line ends") << QStringList{} << crlf << output << 1 << failed;
        QTest::newRow("no error")
            << QStringList{} << QStringLiteral("   \nINSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('1','Ali')\nSELECT Ad FROM t_hasta_tanim\n")
            << "1\nAd\nAli\n" << 0 << "";
        QTest::newRow("continued up to the end of input")
            << QStringList{}
            << QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('1','Ali')\nSELECT \\\nCOUNT(*) AS N \\\nFROM t_hasta_tanim \\\n")
            << "1\nN\n1\n" << 0 << "";
        QTest::newRow("no final line end")
            << QStringList{} << QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('1','Ali')") << "1\n" << 0 << "";
        QTest::newRow("parameters for every statement")
            << QStringList{"--param", "tc=10000000007"}
            << QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES (:tc,'Ali')\nSELECT Ad FROM t_hasta_tanim WHERE TC_No=:tc\n")
            << "1\nAd\nAli\n" << 0 << "";
    }
    void statementsFromInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QFETCH(int, code);
        QFETCH(QString, failed);
        const Result r = onDb(args, input.toUtf8());
        VERIFY_RUN(r, code);
        QCOMPARE(r.out, expected);
        if (failed.isEmpty()) {
            QCOMPARE(r.err, QString());
        } else {
            QVERIFY2(r.err.contains(failed), qPrintable(r.err));
            QVERIFY2(r.err.contains(QLatin1String("UNIQUE constraint failed")), qPrintable(r.err));
            QVERIFY2(!r.err.contains(QLatin1String("Veli")) && !r.err.contains(QLatin1String("UPDATE")), qPrintable(r.err));
        }
    }

    // ------------------------------------------------------------ wrong usage, unusable database

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        const QString insert = QStringLiteral("INSERT INTO t_hasta_tanim (TC_No) VALUES ('1')");
        QTest::newRow("unknown option") << QStringList{"--foo", insert};
        QTest::newRow("unknown short option") << QStringList{"-x", insert};
        QTest::newRow("--param without =") << QStringList{"--param", "tc", insert};
        QTest::newRow("--param without a name") << QStringList{"--param", "=1", insert};
        QTest::newRow("--param without its value") << QStringList{insert, "--param"};
        QTest::newRow("--db without its value") << QStringList{insert, "--db"};
        QTest::newRow("two statements") << QStringList{insert, "SELECT * FROM t_il"};
    }
    void wrongUsage()
    {
        QFETCH(QStringList, args);
        const Result r = onDb(args);
        VERIFY_RUN(r, 2);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(QLatin1String("Usage: zev-sql")), qPrintable(r.err));
        QCOMPARE(patientCount(), QStringLiteral("N\n0\n"));
    }

    void unusableDatabase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");  // null: no such file
        QTest::addColumn<QString>("engineSql");   // run on the file first, outside the data layer
        QTest::newRow("missing") << "yok.mde" << QByteArray() << "";
        QTest::newRow("text file") << "notlar.mde" << QByteArray("Hasta listesi\n") << "";
        QTest::newRow("empty file") << "bos.mde" << QByteArray("") << "";
        QTest::newRow("database of another program") << "baska.mde" << QByteArray("")
                                                    << "CREATE TABLE musteri (ad TEXT)";
        QTest::newRow("folder") << "." << QByteArray() << "";
    }
    void unusableDatabase()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, engineSql);
        const QString path = QDir::cleanPath(m_dir->filePath(name));
        if (!content.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        if (!engineSql.isEmpty())
            QVERIFY(rawExec(path, engineSql));
        const QByteArray before = fileHash(path);
        const QString statement = QStringLiteral("SELECT * FROM t_il");
        for (const bool fromInput : {false, true}) {
            const QStringList args{QStringLiteral("--db"), path};
            const Result r = fromInput ? zevSql(args, statement.toUtf8()) : zevSql(args + QStringList{statement});
            VERIFY_RUN(r, 2);
            QCOMPARE(r.out, QString());
            QVERIFY2(r.err.contains(path), qPrintable(r.err));
        }
        QCOMPARE(QFile::exists(path), !content.isNull() || name == ".");
        QCOMPARE(fileHash(path), before);
    }

    // Without --db: zev_vt.mde in the folder of the program.
    void databaseBesideTheProgram()
    {
        const QString program = m_dir->filePath(QStringLiteral("zev-sql"));
        QVERIFY(QFile::copy(QStringLiteral(ZEV_SQL), program));
        Result r = runProgram(program, {QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('1','Ali')")}, {});
        VERIFY_RUN(r, 0);
        QCOMPARE(r.out, QStringLiteral("1\n"));
        QCOMPARE(patientCount(), QStringLiteral("N\n1\n"));

        QVERIFY(QFile::remove(m_dir->databasePath()));
        r = runProgram(program, {QStringLiteral("SELECT * FROM t_il")}, {});
        VERIFY_RUN(r, 2);
        QVERIFY2(r.err.contains(m_dir->databasePath()), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TstZevSql)
#include "tst_zev_sql.moc"
