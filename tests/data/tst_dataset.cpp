// The data layer end to end: Jet statements through the front end, ExecuteSql / ExecuteCommand
// with the "Hata" box, and Dataset navigation, filters and editing, against a real database file.

#include "connection.h"
#include "dataset.h"
#include "sql_exec.h"
#include "plain_sql.h"
#include "sql_quote.h"
#include "temp_program_dir.h"

#include <QLocale>
#include <QTest>
#include <cmath>
#include <memory>
#include <sqlite3.h>

using namespace zev;

namespace {

const QDateTime kNow(QDate(2026, 12, 23), QTime(10, 30, 0));  // a Wednesday

}  // namespace

class TstDataset : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempProgramDir> m_dir;
    std::unique_ptr<Connection> m_conn;
    std::unique_ptr<Dataset> m_q;
    QStringList m_boxes;  // "title|text" of every error box

    bool exec(const QString& sql) { return ExecuteCommand(*m_q, sql); }
    bool open(const QString& sql) { return ExecuteSql(*m_q, sql); }

    // Every row of the open query, fields joined with '|'.
    QStringList rows(Dataset& q)
    {
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList f;
            for (int i = 0; i < q.fieldCount(); ++i)
                f << q.fieldAt(i).asString();
            out << f.join('|');
        }
        return out;
    }

    // Plain SQL on the file, outside the data layer: what is really stored (or the engine's error).
    QString stored(const QString& sql)
    {
        if (test::onServer())
            return test::readRows(m_dir->databasePath(), sql).join('\n');
        sqlite3* db = nullptr;
        sqlite3_open_v2(m_dir->databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* st = nullptr;
        QStringList out;
        int rc = SQLITE_OK;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                QStringList f;
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    f << (sqlite3_column_type(st, i) == SQLITE_NULL ? QStringLiteral("<null>")
                                                                     : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
                out << f.join('|');
            }
        else
            rc = SQLITE_ERROR;
        if (rc != SQLITE_DONE)
            out << QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out.join('\n');
    }

    // "SELECT" the stored bytes of a text in capital hexadecimal.
    static QString hexOf(const QString& text)
    {
        return test::onServer() ? QStringLiteral("SELECT upper(encode(convert_to(%1, 'UTF8'), 'hex'))").arg(text)
                                : QStringLiteral("SELECT hex(%1)").arg(text);
    }

    void seedPatients()
    {
        const char* rows[] = {
            "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet,Yas,Kilo,Boy,DOGUM_TARIHI) VALUES ('10000000001','İsmail','Işık','E',60,80,175,'01.02.1966')",
            "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet,Yas) VALUES ('10000000002','ılgaz','Çelik','K',45)",
            "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet) VALUES ('10000000003','Zeynep','Öztürk','K')",
            "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet) VALUES ('10000000004','Cemil','Şahin','E')",
            "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('20000000005','Ahmet',NULL)",
        };
        for (const char* r : rows)
            QVERIFY2(exec(QString::fromUtf8(r)), qPrintable(m_boxes.join('\n')));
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

    void lookupQueriesOfTheMainWindow_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("firstRow");
        QTest::newRow("cities") << "SELECT * FROM t_il ORDER BY PLAKA" << "1|1|Adana";
        QTest::newRow("districts") << "SELECT * FROM t_ilce ORDER BY ILCEID" << "1|1|Aladağ";
        QTest::newRow("hospital") << "SELECT * FROM t_hastane_tanim" << "";
        QTest::newRow("doctors") << "SELECT ID,AD&' '&SOYAD AS ISIM FROM t_doktor_tanim" << "";
    }
    void lookupQueriesOfTheMainWindow()
    {
        QFETCH(QString, sql);
        QFETCH(QString, firstRow);
        QVERIFY2(open(sql), qPrintable(m_boxes.join('\n')));
        const QStringList r = rows(*m_q);
        QCOMPARE(r.value(0), firstRow);
    }

    void concatenationTreatsNullAsEmpty()
    {
        seedPatients();
        QVERIFY(open("SELECT Ad&'.'&Soyad AS ISIM, Yas&' yaş' AS YAS FROM t_hasta_tanim WHERE TC_No='20000000005'"));
        QCOMPARE(m_q->field("ISIM").asString(), QStringLiteral("Ahmet."));
        QCOMPARE(m_q->field("YAS").asString(), QStringLiteral(" yaş"));
    }

    void userLookupIgnoresCaseWithTurkishLetters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tc");
        QTest::newRow("as stored") << "İsmail.Işık" << "10000000001";
        QTest::newRow("capitals without dots") << "ISMAIL.IŞIK" << "10000000001";
        QTest::newRow("lower case") << "ismail.ışık" << "10000000001";
        QTest::newRow("dotless lower to capital") << "ILGAZ.ÇELİK" << "10000000002";
        QTest::newRow("c is not ç") << "ılgaz.celik" << "";
    }
    void userLookupIgnoresCaseWithTurkishLetters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, tc);
        seedPatients();
        QVERIFY(open("SELECT * FROM t_hasta_tanim WHERE Ad&'.'&Soyad=" + sql::quote(typed)));
        QCOMPARE(m_q->field("TC_No").asString(), tc);
    }

    void likeSearchIgnoresCase_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("name fragment") << "SELECT TC_No from t_hasta_tanim where Ad like '%SMA%' ORDER BY TC_No" << QStringList{"10000000001"};
        QTest::newRow("dotless fragment") << "SELECT TC_No from t_hasta_tanim where Soyad like '%işi%' ORDER BY TC_No" << QStringList{"10000000001"};
        QTest::newRow("number fragment") << "SELECT TC_No from t_hasta_tanim where TC_No like '%0000000%' ORDER BY TC_No"
                                         << QStringList{"10000000001", "10000000002", "10000000003", "10000000004", "20000000005"};
        QTest::newRow("IN list of texts") << "SELECT TC_No FROM t_hasta_tanim WHERE Ad IN ('CEMIL','zeynep') ORDER BY TC_No" << QStringList{"10000000003", "10000000004"};
        QTest::newRow("not equal") << "SELECT TC_No FROM t_hasta_tanim WHERE TC_No='10000000001' AND Ad<>'ismail'" << QStringList{};
    }
    void likeSearchIgnoresCase()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, found);
        seedPatients();
        QVERIFY2(open(sql), qPrintable(m_boxes.join('\n')));
        QCOMPARE(rows(*m_q), found);
    }

    void orderByTextSortsTurkish()
    {
        seedPatients();
        QVERIFY(open("SELECT Soyad FROM t_hasta_tanim WHERE Soyad IS NOT NULL ORDER BY Soyad"));
        QCOMPARE(rows(*m_q), (QStringList{"Çelik", "Işık", "Öztürk", "Şahin"}));
        QVERIFY(open("SELECT Ad FROM t_hasta_tanim ORDER BY Ad DESC"));
        QCOMPARE(rows(*m_q), (QStringList{"Zeynep", "İsmail", "ılgaz", "Cemil", "Ahmet"}));
    }

    void groupedCounts()
    {
        seedPatients();
        QVERIFY(open("SELECT COUNT(*) AS SAYI,cinsiyet from t_hasta_tanim GROUP BY cinsiyet"));
        QStringList r = rows(*m_q);
        r.sort();
        QCOMPARE(r, (QStringList{"1|", "2|E", "2|K"}));
    }

    void datesComparedWithNowAndParameters()
    {
        seedPatients();
        QVERIFY(exec("INSERT INTO t_hasta_kur (TC_No,Cinsiyet,Seri_No) VALUES ('10000000001','E',1)"));
        QVERIFY(exec("INSERT INTO t_hasta_kur (TC_No,Cinsiyet,Seri_No) VALUES ('10000000002','K',1)"));
        const char* apps[] = {
            "(1,1,'1. Kür','22.12.2026','10000000001',0,'30.01.1899')",   // overdue
            "(1,1,'2. Kür','30.01.1899','10000000001',0,'30.01.1899')",   // not set: counts as overdue
            "(2,1,'1. Kür','23.12.2026','10000000002',2,'23.12.2026')",   // approved today
            "(2,1,'2. Kür','27.12.2026','10000000002',0,'30.01.1899')",   // this week's Sunday
            "(2,1,'3. Kür','28.12.2026','10000000002',0,'30.01.1899')",   // next week
        };
        for (const char* a : apps)
            QVERIFY2(exec(QStringLiteral("INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_NO,ONAY_DRM,ONAY_TARIHI) VALUES") + QString::fromUtf8(a)),
                     qPrintable(m_boxes.join('\n')));
        QCOMPARE(stored("SELECT TARIH FROM t_hasta_kur_uygulama ORDER BY ID"),
                 QStringLiteral("2026-12-22\n1899-01-30\n2026-12-23\n2026-12-27\n2026-12-28"));

        QVERIFY(open("SELECT COUNT(*) AS SAYI,cinsiyet FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a,t_hasta_kur_uygulama as b WHERE a.ID=b.HASTA_KUR_ID AND B.TARIH<NOW AND ONAY_DRM<>2 GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet"));
        QCOMPARE(rows(*m_q), QStringList{"1|E"});

        m_q->close();
        m_q->setSql("SELECT COUNT(*) AS SAYI,cinsiyet  FROM (SELECT a.TC_No,a.cinsiyet from t_hasta_kur as a,t_hasta_kur_uygulama as b WHERE a.ID=b.HASTA_KUR_ID AND B.TARIH>=:tarih1 and B.TARIH<=:tarih2 AND ONAY_DRM<>2 GROUP BY a.cinsiyet,a.TC_No) group by cinsiyet");
        m_q->setParam(0, QStringLiteral("21.12.2026"));
        m_q->setParam(1, QStringLiteral("27.12.2026"));
        m_q->open();
        QCOMPARE(rows(*m_q), (QStringList{"1|E", "1|K"}));  // E: the overdue Tuesday; K: Sunday
    }

    void approvalStampsTodayThroughFormat()
    {
        QVERIFY(exec("INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_NO,ONAY_DRM,ONAY_TARIHI) VALUES(7,3,'1. Kür','30.01.1899','1',0,'30.01.1899')"));
        QVERIFY(exec("UPDATE t_hasta_kur_uygulama SET ONAY_DRM=2,ONAY_TARIHI=Format(Now,'DD.MM.YYYY'),TARIH=Format(Now,'DD.MM.YYYY') WHERE ID=1"));
        QCOMPARE(stored("SELECT ONAY_DRM, ONAY_TARIHI, TARIH FROM t_hasta_kur_uygulama"), QStringLiteral("2|2026-12-23|2026-12-23"));
        QVERIFY(open("SELECT Format(Now,'DD.MM.YYYY') AS G FROM t_il WHERE PLAKA=6"));
        QCOMPARE(m_q->field("G").asString(), QStringLiteral("23.12.2026"));
        QCOMPARE(m_q->field("G").asDate(), kNow.date());
    }

    void regionalNumbersStoredIntoNumericColumns()
    {
        QVERIFY2(exec("INSERT INTO t_hasta_kur_detay VALUES(5,12,'175','288,75','mg/m²','mg','İV 1 saatte',3,'1. gün','','','','','','','',1)"),
                 qPrintable(m_boxes.join('\n')));
        QCOMPARE(stored("SELECT DOZ, HESAP_DOZ, BIRIM_1 FROM t_hasta_kur_detay"), QStringLiteral("175.0|288.75|mg/m²"));
        QVERIFY(open("Select * From t_hasta_kur_detay where HASTA_KUR_ID=5 ORDER BY SIRA_NO"));
        QCOMPARE(m_q->field("HESAP_DOZ").asDouble(), 288.75);
        QCOMPARE(m_q->field("HESAP_DOZ").asString(), QStringLiteral("288,75"));
    }

    void roundAndIif()
    {
        QVERIFY(exec("INSERT INTO t_hasta_kur (TC_No,Tarih,Seri_No,KT_DEGISIM_SEBEBI) VALUES ('1','23.12.2026',2,'Progresyon')"));
        QVERIFY(exec("INSERT INTO t_hasta_kur (TC_No,Tarih,Seri_No) VALUES ('2','22.12.2026',1)"));
        QVERIFY(open("SELECT ROUND(Tarih) AS GUN, IIF(KT_DEGISIM_SEBEBI IS NOT NULL,KT_DEGISIM_SEBEBI&' Nedeni İle '&Seri_No&' . Seri ye Geçildi ','') AS SEBEP FROM t_hasta_kur ORDER BY Id"));
        QCOMPARE(rows(*m_q), (QStringList{"46379|Progresyon Nedeni İle 2 . Seri ye Geçildi ", "46378|"}));
        QVERIFY(open("SELECT ROUND(2.5) AS A, ROUND(3.5) AS B, ROUND(2.345,2) AS C FROM t_il WHERE PLAKA=1"));
        QCOMPARE(rows(*m_q), QStringList{"2|4|2,34"});
    }

    void subqueriesAndInLists()
    {
        seedPatients();
        QVERIFY(exec("INSERT INTO t_tani (ID,ACIKLAMA,TUR,SIRA_NO) VALUES (9004,'FOLFOX','3',1)"));
        QVERIFY(exec("INSERT INTO t_kur VALUES (9009,'FOLFOX-6','Dikkat','',3,14,1,9004,NULL,NULL)"));
        QVERIFY(exec("INSERT INTO t_kur_detay VALUES (9020,9009,'OKSALİPLATİN',85,'mg/m²','mg','İV 2 saat',3,1)"));
        QVERIFY(exec("INSERT INTO t_kur_detay VALUES (9021,9009,'LÖKOVORİN',400,'mg/m²','mg','İV',1,1)"));
        QVERIFY(exec("INSERT INTO t_kur_detay VALUES (9022,0,'ONDANSETRON',8,'mg','mg','İV',1,2)"));
        QVERIFY(open("Select ILAC From t_kur_detay Where KUR_ID IN (SELECT ID FROM t_kur WHERE PROTOKOL_ID=9004) ORDER BY ID"));
        QCOMPARE(rows(*m_q), (QStringList{"OKSALİPLATİN", "LÖKOVORİN"}));
        QVERIFY(open("Select GUN_SAYI,NOT_1, GUNDIGER From t_kur Where PROTOKOL_ID=9004"));
        QCOMPARE(rows(*m_q), QStringList{"14|Dikkat|"});
        QVERIFY(open("SELECT MAX(ID),MAX(SIRA_NO) FROM t_tani"));
        QCOMPARE(m_q->fieldAt(0).asInt(), 9004);  // above every delivered protocol
        QVERIFY(open("SELECT MAX(ID) FROM t_kur_detay WHERE KUR_ID=999"));
        QCOMPARE(m_q->fieldAt(0).asInt(), 0);  // the maximum of nothing reads as 0
        QVERIFY(open("SELECT * from t_hasta_tanim where Tani_Id IN (1,2,3)"));
        QCOMPARE(m_q->recordCount(), 0);
    }

    void columnNamesWithDottedCapitalI()
    {
        QVERIFY(exec("INSERT INTO t_tani_icd (ID,ICD_ALT,ICD_GENEL,ACIKLAMA) VALUES (90001,'X99.9','X99','Deneme')"));
        QVERIFY(exec("INSERT INTO t_tani_patoloji (ID,ICD_ALT) VALUES (90003,'X99.9')"));
        Dataset p(*m_conn, "qPatoloji");
        p.setSql("SELECT * FROM t_tani_patoloji WHERE ID=90003");
        p.open();
        p.edit();
        p.setField(QStringLiteral("PATOLOJİ"), QStringLiteral("İnvaziv duktal karsinom"));
        p.post();
        QCOMPARE(p.field(QStringLiteral("PATOLOJİ")).asString(), QStringLiteral("İnvaziv duktal karsinom"));
        QVERIFY2(open("SELECT P.*,D.ICD_GENEL,D.ID AS ICD_ID FROM t_tani_patoloji P,t_tani_icd D WHERE p.ICD_ALT=D.ICD_ALT AND P.ID=90003"),
                 qPrintable(m_boxes.join('\n')));
        QCOMPARE(m_q->field("patoloji").asString(), QStringLiteral("İnvaziv duktal karsinom"));
        QCOMPARE(m_q->field("ICD_ID").asInt(), 90001);
    }

    void apostropheStoredAndFoundAsTyped()
    {
        const QString name = QStringLiteral("Hasta'nın");
        QVERIFY(exec("INSERT INTO t_hasta_tanim (TC_No,Ad,Adres) VALUES ('30000000001'," + sql::quote(name) + ",'Ankara''da')"));
        QVERIFY(open("SELECT * from t_hasta_tanim where Ad like " + sql::quote("%" + name.left(6) + "%")));
        QCOMPARE(m_q->field("Ad").asString(), name);
        QCOMPARE(m_q->field("Adres").asString(), QStringLiteral("Ankara'da"));
        QVERIFY(m_boxes.isEmpty());
    }

    void syntaxErrorShowsHataWithStatement()
    {
        const QString bad = QStringLiteral("SELECT * FROM t_il WHERE PLAKA = = 3");
        QVERIFY(!open(bad));
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes[0].startsWith("Hata|"));
        QVERIFY2(m_boxes[0].endsWith(bad), qPrintable(m_boxes[0]));
        QVERIFY(!m_q->isOpen());
        QVERIFY_THROWS_EXCEPTION(FieldError, m_q->field("PLAKA"));
    }

    void positionalInsertNeedsTheExactColumns()
    {
        const QString insert = QStringLiteral("INSERT INTO T_LOG VALUES (12,'Ali.Veli','','',NOW(),'Giriş Yapıldı')");
        QVERIFY(exec(insert));
        QCOMPARE(stored("SELECT * FROM T_LOG"), QStringLiteral("12|Ali.Veli|||2026-12-23 10:30:00|Giriş Yapıldı"));
        m_conn->close();
        QCOMPARE(stored("ALTER TABLE T_LOG ADD COLUMN EXTRA TEXT"), QString());
        m_conn->open();
        QVERIFY(!exec(insert));
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].endsWith(insert), qPrintable(m_boxes[0]));
        QCOMPARE(stored("SELECT COUNT(*) FROM T_LOG"), QStringLiteral("1"));
    }

    void tooLongIdentityNumberIsRefused()
    {
        QVERIFY(!exec("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('123456789012','Uzun')"));
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(exec("INSERT INTO t_hasta_takip (TC_NO) VALUES ('123456789012')"));
        QCOMPARE(stored("SELECT COUNT(*) FROM t_hasta_tanim"), QStringLiteral("0"));
    }

    void wrongTypeIsRefused()
    {
        QVERIFY(!exec("INSERT INTO t_hasta_tanim (TC_No,Yas) VALUES ('1','elli')"));
        QVERIFY(!exec("INSERT INTO t_hasta_tanim (TC_No,Tani_Tarihi) VALUES ('1','dün')"));
        QCOMPARE(m_boxes.size(), 2);
        QCOMPARE(stored("SELECT COUNT(*) FROM t_hasta_tanim"), QStringLiteral("0"));
    }

    void executeSqlReplacesAnOpenResult()
    {
        QVERIFY(open("SELECT * FROM t_il WHERE PLAKA=6"));
        QCOMPARE(m_q->field("normalharf").asString(), QStringLiteral("Ankara"));
        QVERIFY(open("SELECT * FROM t_il WHERE PLAKA=34"));
        QCOMPARE(m_q->recordCount(), 1);
        QCOMPARE(m_q->field("normalharf").asString(), QStringLiteral("İstanbul"));
    }

    void emptyResultReadsAsEmptyFields()
    {
        QVERIFY(open("SELECT * FROM t_doktor_tanim WHERE AD&'.'&SOYAD='Yok.Kimse'"));
        QVERIFY(m_q->isOpen());
        QVERIFY(m_q->eof());
        QCOMPARE(m_q->field("AD").asString(), QString());
        QCOMPARE(m_q->field("ID").asInt(), 0);
    }

    void clientSideFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("visible");
        QTest::newRow("identity number") << "TC_No='10000000002'" << QStringList{"10000000002"};
        QTest::newRow("text ignores case") << "Ad='ISMAIL'" << QStringList{"10000000001"};
        QTest::newRow("number") << "Yas=45" << QStringList{"10000000002"};
        QTest::newRow("and") << "Cinsiyet='K' AND Ad='Zeynep'" << QStringList{"10000000003"};
        QTest::newRow("or") << "Ad='Cemil' OR Ad='Ahmet'" << QStringList{"10000000004", "20000000005"};
        QTest::newRow("nothing") << "TC_No='99'" << QStringList{};
    }
    void clientSideFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, visible);
        seedPatients();
        QVERIFY(open("SELECT * FROM t_hasta_tanim ORDER BY TC_No"));
        m_q->setFilter(filter);
        m_q->setFiltered(true);
        QStringList got;
        for (m_q->first(); !m_q->eof(); m_q->next())
            got << m_q->field("TC_No").asString();
        QCOMPARE(m_q->recordCount(), int(visible.size()));
        QCOMPARE(got, visible);
        m_q->setFiltered(false);
        QCOMPARE(m_q->recordCount(), 5);
    }

    void editingWritesBackByKey()
    {
        seedPatients();
        Dataset p(*m_conn, "qHasta");
        int states = 0, changes = 0;
        connect(&p, &Dataset::stateChanged, this, [&] { ++states; });
        connect(&p, &Dataset::dataChanged, this, [&] { ++changes; });
        p.setSql("SELECT * FROM t_hasta_tanim ORDER BY TC_No");
        p.open();
        QVERIFY(p.canModify());

        // edit, post
        p.moveTo(1);
        p.edit();
        QCOMPARE(p.state(), Dataset::State::Edit);
        p.setField("Kilo", QStringLiteral("72"));
        p.setField("Tani_Tarihi", QStringLiteral("15.03.2026"));
        p.setField("Sigara_Drm", true);
        p.post();
        QCOMPARE(p.state(), Dataset::State::Browse);
        QCOMPARE(stored("SELECT Kilo, Tani_Tarihi, Sigara_Drm FROM t_hasta_tanim WHERE TC_No='10000000002'"), QStringLiteral("72|2026-03-15|1"));
        QCOMPARE(p.field("Tani_Tarihi").asDate(), QDate(2026, 3, 15));

        // the key itself may change (renaming a patient's number)
        p.edit();
        p.setField("TC_No", QStringLiteral("10000000099"));
        p.post();
        QCOMPARE(stored("SELECT COUNT(*) FROM t_hasta_tanim WHERE TC_No='10000000099'"), QStringLiteral("1"));

        // cancel keeps the stored row
        p.edit();
        p.setField("Ad", QStringLiteral("Değişmedi"));
        p.cancel();
        QCOMPARE(p.field("Ad").asString(), QStringLiteral("ılgaz"));
        QCOMPARE(stored("SELECT Ad FROM t_hasta_tanim WHERE TC_No='10000000099'"), QStringLiteral("ılgaz"));

        // a change of letter case alone is a change
        p.edit();
        p.setField("Ad", QStringLiteral("Ilgaz"));
        p.post();
        QCOMPARE(stored("SELECT Ad FROM t_hasta_tanim WHERE TC_No='10000000099'"), QStringLiteral("Ilgaz"));

        // append, post
        p.append();
        QCOMPARE(p.state(), Dataset::State::Insert);
        p.setField("TC_No", QStringLiteral("40000000001"));
        p.setField("Ad", QStringLiteral("Yeni"));
        p.post();
        QCOMPARE(p.recordCount(), 6);
        QCOMPARE(p.field("TC_No").asString(), QStringLiteral("40000000001"));

        // a failed post leaves the record in edit with nothing written
        p.append();
        p.setField("TC_No", QStringLiteral("123456789012"));
        try {
            p.post();
            QFAIL("a too long identity number was written");
        } catch (const DbError& e) {
            QVERIFY2(e.statement().contains(QStringLiteral("'123456789012'")), qPrintable(e.statement()));
        }
        QCOMPARE(p.state(), Dataset::State::Insert);
        p.cancel();

        // delete
        QVERIFY(p.locate("TC_No", QStringLiteral("10000000003")));
        p.deleteCurrent();
        QCOMPARE(p.recordCount(), 5);
        QCOMPARE(stored("SELECT COUNT(*) FROM t_hasta_tanim"), QStringLiteral("5"));
        QVERIFY(states > 0 && changes > 0);
    }

    // Workstation B deletes the last patient and adds another, which the engine may give the
    // deleted row's place; A then writes the deleted patient from its open list.
    void aRowChangedElsewhereIsAConflict_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::newRow("edit") << false;
        QTest::newRow("delete") << true;
    }
    void aRowChangedElsewhereIsAConflict()
    {
        QFETCH(bool, remove);
        seedPatients();
        Dataset a(*m_conn, "qHasta");
        a.setSql("SELECT * FROM t_hasta_tanim ORDER BY TC_No");
        a.open();
        QVERIFY(a.locate("TC_No", QStringLiteral("20000000005")));

        Connection other;
        test::useDatabase(other, *m_dir);
        other.open();
        Dataset b(other, "qTmp");
        b.setSql("DELETE FROM t_hasta_tanim WHERE TC_No='20000000005'");
        QCOMPARE(b.execute(), 1);
        b.setSql("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('20000000009','Başka','Hasta')");
        QCOMPARE(b.execute(), 1);
        const QString others = stored("SELECT * FROM t_hasta_tanim ORDER BY TC_No");

        try {
            if (remove) {
                a.deleteCurrent();
            } else {
                a.edit();
                a.setField("Ad", QStringLiteral("Mehmet"));
                a.post();
            }
            QFAIL("a row another workstation deleted was written");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("Kayıt başka bir kullanıcı tarafından değiştirilmiş veya silinmiş."));
            QVERIFY2(e.statement().contains(QStringLiteral("'20000000005'")), qPrintable(e.statement()));
        }
        QCOMPARE(stored("SELECT * FROM t_hasta_tanim ORDER BY TC_No"), others);
        QCOMPARE(a.state(), remove ? Dataset::State::Browse : Dataset::State::Edit);
        QCOMPARE(a.recordCount(), 5);
    }

    void rowsAreWrittenByTheKeyAsRead()
    {
        // Two workstations on the same patient: B renames the number; A's later edit of the
        // row as it read it finds no such patient any more.
        seedPatients();
        Dataset a(*m_conn, "qHasta");
        a.setSql("SELECT * FROM t_hasta_tanim WHERE TC_No='10000000003'");
        a.open();
        Connection other;
        test::useDatabase(other, *m_dir);
        other.open();
        Dataset b(other, "qHasta");
        b.setSql("SELECT * FROM t_hasta_tanim WHERE TC_No='10000000003'");
        b.open();
        b.edit();
        b.setField("TC_No", QStringLiteral("10000000033"));
        b.post();
        a.edit();
        a.setField("Kilo", 70);
        QVERIFY_THROWS_EXCEPTION(DbError, a.post());
        QCOMPARE(stored("SELECT TC_No, Kilo FROM t_hasta_tanim WHERE TC_No LIKE '1000000003%'"), QStringLiteral("10000000033|<null>"));
        // B's own dataset follows its row under the new number.
        b.edit();
        b.setField("Kilo", 71);
        b.post();
        QCOMPARE(stored("SELECT Kilo FROM t_hasta_tanim WHERE TC_No='10000000033'"), QStringLiteral("71"));
    }

    void aTableWithoutAKeyIsReadOnly()
    {
        QVERIFY(exec("INSERT INTO t_hasta_kur_detay VALUES(1,2,10,20,'mg','mg','iv',1,'','','','','','','','',1)"));
        QVERIFY(open("SELECT * FROM t_hasta_kur_detay"));
        QCOMPARE(m_q->recordCount(), 1);
        QVERIFY(!m_q->canModify());
        QVERIFY_THROWS_EXCEPTION(FieldError, m_q->edit());
        QVERIFY_THROWS_EXCEPTION(FieldError, m_q->deleteCurrent());
        QCOMPARE(stored("SELECT COUNT(*) FROM t_hasta_kur_detay"), QStringLiteral("1"));
    }

    // A save of several records in one transaction whose last statement fails: every record
    // posted before it is being edited again with its values, and the retry stores them all.
    void postsHoldOnlyWhenTheirTransactionCommits()
    {
        seedPatients();
        Dataset lab(*m_conn, "qHastaLab");
        lab.setSql("SELECT * FROM t_hasta_lab WHERE TC_NO='-1'");
        lab.open();
        Dataset patient(*m_conn, "qHasta");
        patient.setSql("SELECT * FROM t_hasta_tanim ORDER BY TC_No");
        patient.open();
        Dataset visit(*m_conn, "qHastaTakip");
        visit.setSql("SELECT * FROM t_hasta_takip WHERE TC_NO='-1'");
        visit.open();
        QCOMPARE(stored("CREATE TRIGGER fail_visit BEFORE INSERT ON t_hasta_takip BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"), QString());

        lab.append();
        lab.setField("TC_NO", QStringLiteral("10000000002"));
        lab.setField("BUN", QStringLiteral("14,5"));
        patient.moveTo(1);
        patient.edit();
        patient.setField("Kilo", QStringLiteral("58"));
        visit.append();
        visit.setField("TC_NO", QStringLiteral("10000000002"));
        int labStates = 0;
        connect(&lab, &Dataset::stateChanged, this, [&] { ++labStates; });
        const auto save = [&] {
            Transaction tx(*m_conn);
            lab.post();
            patient.post();
            visit.post();
            tx.commit();
        };
        QVERIFY_THROWS_EXCEPTION(DbError, save());
        QCOMPARE(stored("SELECT COUNT(*) FROM t_hasta_lab"), QStringLiteral("0"));
        QCOMPARE(stored("SELECT Kilo FROM t_hasta_tanim WHERE TC_No='10000000002'"), QStringLiteral("<null>"));
        QCOMPARE(lab.state(), Dataset::State::Insert);
        QVERIFY(labStates >= 2);  // Browse after its post, Insert again after the rollback
        QCOMPARE(lab.field("BUN").asDouble(), 14.5);
        QVERIFY(lab.field("ID").isNull());
        QCOMPARE(lab.recordCount(), 0);
        QCOMPARE(patient.state(), Dataset::State::Edit);
        QCOMPARE(patient.field("TC_No").asString(), QStringLiteral("10000000002"));
        QCOMPARE(patient.field("Kilo").asInt(), 58);
        QCOMPARE(patient.valueAt(1, patient.fieldIndex("Kilo")).toInt(), 58);
        QCOMPARE(visit.state(), Dataset::State::Insert);

        QCOMPARE(stored("DROP TRIGGER fail_visit"), QString());
        save();
        QCOMPARE(stored("SELECT TC_NO, BUN FROM t_hasta_lab"), QStringLiteral("10000000002|14.5"));
        QCOMPARE(stored("SELECT Kilo FROM t_hasta_tanim WHERE TC_No='10000000002'"), QStringLiteral("58"));
        QCOMPARE(stored("SELECT COUNT(*) FROM t_hasta_takip WHERE TC_NO='10000000002'"), QStringLiteral("1"));
        QCOMPARE(lab.state(), Dataset::State::Browse);
        QCOMPARE(lab.recordCount(), 1);
        QCOMPARE(patient.state(), Dataset::State::Browse);
        QCOMPARE(patient.recordCount(), 5);
    }

    void aRolledBackDeleteBringsTheRowBack()
    {
        seedPatients();
        Dataset p(*m_conn, "qHasta");
        p.setSql("SELECT * FROM t_hasta_tanim ORDER BY TC_No");
        p.open();
        p.moveTo(2);
        {
            Transaction tx(*m_conn);
            p.deleteCurrent();
            QCOMPARE(p.recordCount(), 4);
        }
        QCOMPARE(stored("SELECT COUNT(*) FROM t_hasta_tanim"), QStringLiteral("5"));
        QCOMPARE(p.recordCount(), 5);
        QStringList numbers;
        for (p.first(); !p.eof(); p.next())
            numbers << p.field("TC_No").asString();
        QCOMPARE(numbers, (QStringList{"10000000001", "10000000002", "10000000003", "10000000004", "20000000005"}));
    }

    void anInnerRollbackUndoesOnlyItsOwnPosts()
    {
        seedPatients();
        Dataset a(*m_conn, "qA"), b(*m_conn, "qB");
        a.setSql("SELECT * FROM t_hasta_tanim WHERE TC_No='10000000001'");
        b.setSql("SELECT * FROM t_hasta_tanim WHERE TC_No='10000000003'");
        a.open();
        b.open();
        {
            Transaction outer(*m_conn);
            a.edit();
            a.setField("Kilo", 81);
            a.post();
            {
                Transaction inner(*m_conn);
                b.edit();
                b.setField("Kilo", 55);
                b.post();
            }
            QCOMPARE(a.state(), Dataset::State::Browse);
            QCOMPARE(b.state(), Dataset::State::Edit);
            b.cancel();
            outer.commit();
        }
        QCOMPARE(stored("SELECT TC_No, Kilo FROM t_hasta_tanim WHERE TC_No IN ('10000000001','10000000003') ORDER BY 1"),
                 QStringLiteral("10000000001|81\n10000000003|<null>"));
        QCOMPARE(a.state(), Dataset::State::Browse);
        QCOMPARE(a.field("Kilo").asInt(), 81);
    }

    void aRecordAddedAndEditedInARolledBackTransactionIsAddedAgain()
    {
        Dataset t(*m_conn, "qTakip");
        t.setSql("SELECT * FROM t_hasta_takip");
        t.open();
        {
            Transaction tx(*m_conn);
            t.append();
            t.setField("TC_NO", QStringLiteral("10000000001"));
            t.post();
            QVERIFY(!t.field("ID").isNull());
            t.edit();
            t.setField("KILO", 66);
            t.post();
        }
        QCOMPARE(t.state(), Dataset::State::Insert);
        QCOMPARE(t.recordCount(), 0);
        QVERIFY(t.field("ID").isNull());
        QCOMPARE(t.field("TC_NO").asString(), QStringLiteral("10000000001"));
        QCOMPARE(t.field("KILO").asInt(), 66);
        t.post();
        QCOMPARE(stored("SELECT COUNT(*), MAX(KILO) FROM t_hasta_takip"), QStringLiteral("1|66"));
    }

    void aCommittedPostStaysWhenALaterTransactionRollsBack()
    {
        seedPatients();
        Dataset p(*m_conn, "qHasta");
        p.setSql("SELECT * FROM t_hasta_tanim WHERE TC_No='10000000004'");
        p.open();
        {
            Transaction tx(*m_conn);
            p.edit();
            p.setField("Kilo", 90);
            p.post();
            tx.commit();
        }
        {
            Transaction tx(*m_conn);
            p.edit();
            p.setField("Yas", 50);
            p.post();
        }
        QCOMPARE(p.state(), Dataset::State::Edit);
        QCOMPARE(p.field("Yas").asInt(), 50);
        p.cancel();
        QCOMPARE(p.field("Kilo").asInt(), 90);
        QVERIFY(p.field("Yas").isNull());
        QCOMPARE(stored("SELECT Kilo, Yas FROM t_hasta_tanim WHERE TC_No='10000000004'"), QStringLiteral("90|<null>"));
    }

    void aBadFilterLeavesTheViewAsItWas_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("a word for a number") << "Yas=elli";
        QTest::newRow("no value") << "Ad=";
        QTest::newRow("no operator") << "Ad 'Zeynep'";
        QTest::newRow("unknown field") << "Boyu=170";
        QTest::newRow("open text") << "Ad='Zeynep";
        QTest::newRow("nothing after AND") << "Cinsiyet='K' AND";
        QTest::newRow("unknown character") << "Ad='Zeynep' ~";
    }
    void aBadFilterLeavesTheViewAsItWas()
    {
        QFETCH(QString, filter);
        seedPatients();
        QVERIFY(open("SELECT * FROM t_hasta_tanim ORDER BY TC_No"));
        m_q->setFilter("Cinsiyet='K'");
        m_q->setFiltered(true);
        m_q->next();
        QCOMPARE(m_q->field("TC_No").asString(), QStringLiteral("10000000003"));
        QVERIFY_THROWS_EXCEPTION(FieldError, m_q->setFilter(filter));
        QCOMPARE(m_q->recordCount(), 2);
        QVERIFY(!m_q->eof());
        QCOMPARE(m_q->field("TC_No").asString(), QStringLiteral("10000000003"));
        QCOMPARE(m_q->filter(), QStringLiteral("Cinsiyet='K'"));
        // Switched on with a bad text, the same.
        m_q->setFiltered(false);
        m_q->setFilter(filter);
        QVERIFY_THROWS_EXCEPTION(FieldError, m_q->setFiltered(true));
        QVERIFY(!m_q->filtered());
        QCOMPARE(m_q->recordCount(), 5);
    }

    void filterValues_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("visible");
        QTest::newRow("negative number") << "Yas>-1 AND Yas<50" << QStringList{"10000000002"};
        QTest::newRow("null") << "Soyad=NULL" << QStringList{"20000000005"};
        QTest::newRow("not null") << "Yas<>NULL" << QStringList{"10000000001", "10000000002"};
        QTest::newRow("like") << "Ad LIKE 'i%'" << QStringList{"10000000001", "10000000002"};
        QTest::newRow("date literal, month first") << "DOGUM_TARIHI=#02/01/1966#" << QStringList{"10000000001"};
        QTest::newRow("date literal, not day first") << "DOGUM_TARIHI=#01/02/1966#" << QStringList{};
        QTest::newRow("bracketed name") << "[Ad]='zeynep'" << QStringList{"10000000003"};
    }
    void filterValues()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, visible);
        seedPatients();
        QVERIFY(open("SELECT * FROM t_hasta_tanim ORDER BY TC_No"));
        m_q->setFilter(filter);
        m_q->setFiltered(true);
        QStringList got;
        for (m_q->first(); !m_q->eof(); m_q->next())
            got << m_q->field("TC_No").asString();
        QCOMPARE(got, visible);
    }

    void aPostFromItsOwnAboutToPostWritesOnce()
    {
        Dataset t(*m_conn, "qTakip");
        t.setSql("SELECT * FROM t_hasta_takip");
        t.open();
        int calls = 0;
        connect(&t, &Dataset::aboutToPost, this, [&] {
            ++calls;
            t.setField("KILO", 64);  // an editor committing what is typed
            t.post();
            t.next();
        });
        t.append();
        t.setField("TC_NO", QStringLiteral("10000000001"));
        t.post();
        QCOMPARE(calls, 1);
        QCOMPARE(t.state(), Dataset::State::Browse);
        QCOMPARE(stored("SELECT TC_NO, KILO FROM t_hasta_takip"), QStringLiteral("10000000001|64"));
    }

    // A number meeting a whole-number column: compared, a fraction or a number past the range
    // matches nothing (as its text does); stored, it is refused with nothing written.
    void numbersThatDoNotFitAWholeNumberColumn_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("after");  // IDs of t_hasta_ekhastalik left
        QTest::newRow("fraction as text, compared") << "DELETE FROM t_hasta_ekhastalik WHERE ID=:id" << QVariant("1.5") << false << "1,2,3";
        QTest::newRow("regional fraction, compared") << "DELETE FROM t_hasta_ekhastalik WHERE ID=:id" << QVariant("2,5") << false << "1,2,3";
        QTest::newRow("fraction, compared") << "DELETE FROM t_hasta_ekhastalik WHERE ID=:id" << QVariant(1.5) << false << "1,2,3";
        QTest::newRow("past the range, compared") << "DELETE FROM t_hasta_ekhastalik WHERE ID=:id" << QVariant("1e30") << false << "1,2,3";
        QTest::newRow("whole, compared") << "DELETE FROM t_hasta_ekhastalik WHERE ID=:id" << QVariant("2") << false << "1,3";
        QTest::newRow("whole double, compared") << "DELETE FROM t_hasta_ekhastalik WHERE ID=:id" << QVariant(3.0) << false << "1,2";
        QTest::newRow("fraction, stored") << "UPDATE t_hasta_ekhastalik SET ID=:id WHERE ID=1" << QVariant("4.5") << true << "1,2,3";
        QTest::newRow("past the range, stored") << "UPDATE t_hasta_ekhastalik SET ID=:id WHERE ID=1" << QVariant("1e30") << true << "1,2,3";
        QTest::newRow("fraction as a double, stored") << "INSERT INTO t_hasta_ekhastalik (ID,TC_NO) VALUES (:id,'1')" << QVariant(7.25) << true << "1,2,3";
        QTest::newRow("whole, stored") << "UPDATE t_hasta_ekhastalik SET ID=:id WHERE ID=1" << QVariant("9") << false << "2,3,9";
    }
    void numbersThatDoNotFitAWholeNumberColumn()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, value);
        QFETCH(bool, refused);
        QFETCH(QString, after);
        for (int i = 1; i <= 3; ++i)
            QVERIFY(exec(QStringLiteral("INSERT INTO t_hasta_ekhastalik (ID,TC_NO,ICD_KOD) VALUES (%1,'10000000001','C%1')").arg(i)));
        m_q->clearParams();
        m_q->setParam(QStringLiteral("id"), value);
        m_q->setSql(sql);
        if (refused)
            QVERIFY_THROWS_EXCEPTION(DbError, m_q->execute());
        else
            m_q->execute();
        QCOMPARE(stored("SELECT ID FROM t_hasta_ekhastalik ORDER BY ID").replace('\n', ','), after);
    }

    void aDatasetRefusesWhatAWholeNumberColumnCannotHold_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("key past the range") << "ID" << QVariant(1e30);
        QTest::newRow("key past 32 bits") << "ID" << QVariant(qint64(1) << 40);
        QTest::newRow("fraction") << "KILO" << QVariant(62.5);
        QTest::newRow("fraction as text") << "KILO" << QVariant("62,5");
        QTest::newRow("word") << "BOY" << QVariant("uzun");
        QTest::newRow("not a number") << "YAS" << QVariant(std::nan(""));
    }
    void aDatasetRefusesWhatAWholeNumberColumnCannotHold()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        Dataset t(*m_conn, "qTakip");
        t.setSql("SELECT * FROM t_hasta_takip");
        t.open();
        t.append();
        t.setField("TC_NO", QStringLiteral("10000000001"));
        t.setField(column, value);
        QVERIFY_THROWS_EXCEPTION(DbError, t.post());
        QCOMPARE(t.state(), Dataset::State::Insert);
        QCOMPARE(stored("SELECT COUNT(*) FROM t_hasta_takip"), QStringLiteral("0"));
        t.setField(column, 60);
        t.post();
        QCOMPARE(stored(QStringLiteral("SELECT %1 FROM t_hasta_takip").arg(column)), QStringLiteral("60"));
    }

    void aLeadingByteOrderMarkIsPartOfTheText()
    {
        seedPatients();
        const QString note = QStringLiteral("\uFEFFnot: kontrol");
        m_q->clearParams();
        m_q->setParam(QStringLiteral("v"), note);
        QVERIFY(exec("UPDATE t_hasta_tanim SET Ek_Bilgi=:v WHERE TC_No='10000000001'"));
        QCOMPARE(stored(hexOf("substr(Ek_Bilgi,1,1)") + " FROM t_hasta_tanim WHERE TC_No='10000000001'"), QStringLiteral("EFBBBF"));

        Dataset p(*m_conn, "qHasta");
        p.setSql("SELECT * FROM t_hasta_tanim WHERE TC_No='10000000001'");
        p.open();
        QCOMPARE(p.field("Ek_Bilgi").asString(), note);
        // Read back after a post too, and written back unchanged.
        p.edit();
        p.setField("Ad", QStringLiteral("İsmail Hakkı"));
        p.post();
        QCOMPARE(p.field("Ek_Bilgi").asString(), note);
        p.edit();
        p.setField("Ek_Bilgi", p.field("Ek_Bilgi").asString() + QStringLiteral(" tamam"));
        p.post();
        QCOMPARE(stored(hexOf("Ek_Bilgi") + " FROM t_hasta_tanim WHERE TC_No='10000000001'"),
                 QString::fromLatin1(note.toUtf8().toHex().toUpper() + QByteArray(" tamam").toHex().toUpper()));
    }

    void autoNumberedKeyIsReadBackAfterInsert()
    {
        Dataset t(*m_conn, "qTakip");
        t.setSql("Select * From t_hasta_takip where TC_NO='-1'");
        t.open();
        QVERIFY(t.isEmpty());
        t.append();
        t.setField("TC_NO", QStringLiteral("10000000001"));
        t.setField("TARIH", QDate(2026, 12, 1));
        t.post();
        QVERIFY(t.field("ID").asInt() > 0);
        QCOMPARE(stored("SELECT ID, TARIH FROM t_hasta_takip"), QString::number(t.field("ID").asInt()) + "|2026-12-01");
    }

    void chosenKeyIsNeverMadeUp()
    {
        Dataset d(*m_conn, "qDoktor");
        d.setSql("SELECT * FROM t_doktor_tanim");
        d.open();
        d.append();
        d.setField("AD", QStringLiteral("Ayşe"));
        QVERIFY_THROWS_EXCEPTION(DbError, d.post());
        QCOMPARE(stored("SELECT COUNT(*) FROM t_doktor_tanim"), QStringLiteral("0"));
        d.setField("ID", 7);
        d.post();
        QCOMPARE(stored("SELECT ID, AD FROM t_doktor_tanim"), QStringLiteral("7|Ayşe"));
    }

    void readOnlyResultsRefuseEditing()
    {
        QVERIFY(open("SELECT ID,AD&' '&SOYAD AS ISIM FROM t_doktor_tanim"));
        QVERIFY(!m_q->canModify());
        QVERIFY_THROWS_EXCEPTION(FieldError, m_q->append());
    }

    void transactionRollsBackUnlessCommitted()
    {
        {
            Transaction tx(*m_conn);
            QVERIFY(exec("INSERT INTO t_hasta_takip (TC_NO) VALUES ('1')"));
            QVERIFY(exec("INSERT INTO t_hasta_lab (TC_NO) VALUES ('1')"));
        }
        QCOMPARE(stored("SELECT (SELECT COUNT(*) FROM t_hasta_takip) + (SELECT COUNT(*) FROM t_hasta_lab)"), QStringLiteral("0"));
        {
            Transaction tx(*m_conn);
            QVERIFY(exec("INSERT INTO t_hasta_takip (TC_NO) VALUES ('1')"));
            QVERIFY(exec("INSERT INTO t_hasta_lab (TC_NO) VALUES ('1')"));
            tx.commit();
        }
        QCOMPARE(stored("SELECT (SELECT COUNT(*) FROM t_hasta_takip) + (SELECT COUNT(*) FROM t_hasta_lab)"), QStringLiteral("2"));
    }

    void closingTheConnectionClosesItsQueries()
    {
        QVERIFY(open("SELECT * FROM t_il"));
        m_conn->close();
        QVERIFY(!m_q->isOpen());
        QVERIFY(!open("SELECT * FROM t_il"));
        m_conn->open();
        QVERIFY(open("SELECT * FROM t_il"));
        QCOMPARE(m_q->recordCount(), 81);
    }

    void parametersAreBoundNotSpliced()
    {
        seedPatients();
        m_q->setSql("SELECT * FROM t_hasta_tanim WHERE TC_No=:Hasta_Id");
        m_q->setParam(0, QStringLiteral("10000000001' OR '1'='1"));
        m_q->open();
        QCOMPARE(m_q->recordCount(), 0);
        m_q->setParam(QStringLiteral("Hasta_Id"), QStringLiteral("10000000004"));
        m_q->open();
        QCOMPARE(m_q->field("Ad").asString(), QStringLiteral("Cemil"));
        QCOMPARE(m_q->displayStatement(), QStringLiteral("SELECT * FROM t_hasta_tanim WHERE TC_No='10000000004'"));
    }
};

QTEST_GUILESS_MAIN(TstDataset)
#include "tst_dataset.moc"
