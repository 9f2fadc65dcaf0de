// The favourite writer over a copy of the delivered catalogue: every delivered protocol stored as a
// favourite reads back as it was, keys one above the highest, all or nothing on a failure, and the
// removal of a favourite with all its rows.

#include "connection.h"
#include "dataset.h"
#include "db_error.h"
#include "dose_rules.h"
#include "favorite_writer.h"
#include "plain_sql.h"
#include "sql_exec.h"
#include "temp_program_dir.h"
#include "turkish_locale.h"

#include <QSet>
#include <QTest>

using namespace zev;
using namespace zev::course;
using namespace zev::test;

namespace {

// A protocol as the catalogue holds it, read back with plain queries: what a course built from it
// would show.
struct ProtocolPicture {
    QString name;
    QString tur;
    QVariant warningNote;
    QVariant premedicationNote;
    QString emesis;
    QVariant fixedInterval;
    QVariant pattern;
    QVariant freeText;
    QVariant seventh;
    std::vector<FavoriteDrug> drugs;
    QStringList applications;
};

const char* const kCounted[] = {"t_tani", "t_kur", "t_kur_detay", "t_kur_gun", "t_kur_uygulama", "t_kaynak"};

class tst_favorite_writer : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> m_dir;
    std::unique_ptr<Connection> m_conn;
    std::unique_ptr<Dataset> m_q;
    std::unique_ptr<Dataset> m_read;

    QString db() const { return m_dir->databasePath(); }

    QStringList counts() const
    {
        QStringList out;
        for (const char* t : kCounted)
            out << readRows(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)));
        return out;
    }

    // The administration-time cells of a drug line as the drug table shows them.
    std::array<QString, kDayCellCount> dayCells(qint64 kurId, qint64 drugId)
    {
        std::array<QString, kDayCellCount> cells;
        Dataset& r = *m_read;
        r.setSql(QStringLiteral("SELECT ACIKLAMA, DEGER FROM t_kur_gun WHERE KUR_ID=:K AND ILAC_ID=:D ORDER BY ID"));
        r.setParam(QStringLiteral("K"), kurId);
        r.setParam(QStringLiteral("D"), drugId);
        r.open();
        bool withValue = false;
        int n = 0;
        for (r.first(); !r.eof() && n < kDayCellCount; r.next()) {
            const QString label = r.field(QStringLiteral("ACIKLAMA")).asString();
            const QString value = r.field(QStringLiteral("DEGER")).asString();
            if (n == 0)
                withValue = !value.isEmpty();
            if (label.isEmpty() && value.isEmpty())
                break;
            cells[size_t(n++)] = withValue ? label + QStringLiteral(" ( ") + value + QStringLiteral(" ) ") : label;
        }
        r.close();
        return cells;
    }

    ProtocolPicture picture(qint64 protocolId)
    {
        ProtocolPicture p;
        Dataset& r = *m_read;
        r.setSql(QStringLiteral("SELECT ACIKLAMA, TUR FROM t_tani WHERE ID=:P"));
        r.setParam(QStringLiteral("P"), protocolId);
        r.open();
        if (r.isEmpty())
            return p;
        p.name = r.field(QStringLiteral("ACIKLAMA")).asString();
        p.tur = r.field(QStringLiteral("TUR")).asString();
        r.setSql(QStringLiteral("SELECT * FROM t_kur WHERE PROTOKOL_ID=:P"));
        r.setParam(QStringLiteral("P"), protocolId);
        r.open();
        const qint64 kurId = r.field(QStringLiteral("ID")).asInteger();
        p.warningNote = r.value(QStringLiteral("NOT_1"));
        p.premedicationNote = r.value(QStringLiteral("ACIKLAMA"));
        p.emesis = r.field(QStringLiteral("T_EMEZIS")).asString();
        p.fixedInterval = r.value(QStringLiteral("GUN_SAYI"));
        p.pattern = r.value(QStringLiteral("GUN_SAYI_DIGER"));
        p.freeText = r.value(QStringLiteral("GUNDIGER"));
        p.seventh = r.value(QStringLiteral("KUR_STATU"));

        r.setSql(QStringLiteral("SELECT * FROM t_kur_detay WHERE KUR_ID=:K ORDER BY ID"));
        r.setParam(QStringLiteral("K"), kurId);
        r.open();
        QList<std::pair<qint64, FavoriteDrug>> lines;
        for (r.first(); !r.eof(); r.next()) {
            FavoriteDrug d;
            d.name = r.field(QStringLiteral("ILAC")).asString();
            if (!r.field(QStringLiteral("DOZ")).isNull())
                d.dose = r.field(QStringLiteral("DOZ")).asDouble();
            d.unit = r.field(QStringLiteral("BIRIM_1")).asString();
            d.unit2 = r.field(QStringLiteral("BIRIM_2")).asString();
            d.administration = r.field(QStringLiteral("VERILIS")).asString();
            d.emesis = r.field(QStringLiteral("EMEZIS")).isNull() ? QStringLiteral("0")
                                                                   : r.field(QStringLiteral("EMEZIS")).asString();
            lines.append({r.field(QStringLiteral("ID")).asInteger(), d});
        }
        for (auto& [id, d] : lines) {
            d.days = dayCells(kurId, id);
            p.drugs.push_back(d);
        }
        r.setSql(QStringLiteral("SELECT ACIKLAMA FROM t_kur_uygulama WHERE KUR_ID=:K ORDER BY ID"));
        r.setParam(QStringLiteral("K"), kurId);
        r.open();
        for (r.first(); !r.eof(); r.next())
            p.applications << r.field(QStringLiteral("ACIKLAMA")).asString();
        r.close();
        return p;
    }

    // What the course window hands over for a course built from the protocol.
    static FavoriteProtocol favoriteOf(const ProtocolPicture& p, const QString& name)
    {
        FavoriteProtocol f;
        f.name = name;
        f.warningNote = p.warningNote.toString();
        f.premedicationNote = p.premedicationNote.toString();
        f.emesis = favoriteEmesisLevel(p.emesis);
        if (!p.fixedInterval.isNull())
            f.fixedInterval = p.fixedInterval.toInt();
        f.intervalPattern = p.pattern.toString();
        f.drugs = p.drugs;
        f.applications = p.applications;
        return f;
    }

    static FavoriteProtocol smallFavorite(const QString& name)
    {
        FavoriteProtocol f;
        f.name = name;
        f.warningNote = QStringLiteral("Hasta'nın böbrek fonksiyonu izlenmeli");
        f.premedicationNote = QStringLiteral("Deksametazon 8 mg");
        f.emesis = 3;
        f.fixedInterval = 21;
        FavoriteDrug a{QStringLiteral("BORTEZOMİB"), parseTypedDose(u"1,3"), QStringLiteral("mg/m²"), QStringLiteral("mg"),
                       QStringLiteral("SC, karın'a"), QStringLiteral("1"), {}};
        a.days = {QStringLiteral("1. gün"), QString(), QStringLiteral("8. gün")};
        FavoriteDrug b{QStringLiteral("DEKSAMETAZON"), 20.0, QStringLiteral("mg"), QStringLiteral("mg"),
                       QStringLiteral("PO"), QString(), {}};
        b.days = {QStringLiteral("1-2. gün")};
        f.drugs = {a, b};
        f.applications = {QStringLiteral("1. Kür"), QStringLiteral("2. Kür'ün 1. günü")};
        return f;
    }

    // The small favourite's drugs as a course built from it shows them: the empty level is 0, and
    // the filled time cells come one after the other.
    static std::vector<FavoriteDrug> storedSmallDrugs()
    {
        std::vector<FavoriteDrug> drugs = smallFavorite(QString()).drugs;
        drugs[1].emesis = QStringLiteral("0");
        drugs[0].days = {QStringLiteral("1. gün"), QStringLiteral("8. gün")};
        return drugs;
    }

private slots:
    void initTestCase()
    {
        useTurkishLocale();
    }

    void init()
    {
        m_dir = std::make_unique<TempProgramDir>();
        QVERIFY(m_dir->isValid());
        m_conn = std::make_unique<Connection>();
        useDatabase(*m_conn, *m_dir);
        m_conn->open();
        m_q = std::make_unique<Dataset>(*m_conn, QStringLiteral("qFavori"));
        m_read = std::make_unique<Dataset>(*m_conn, QStringLiteral("qRead"));
    }

    void cleanup()
    {
        m_read.reset();
        m_q.reset();
        m_conn.reset();
        m_dir.reset();
    }

    void everyDeliveredProtocolReadsBackAsItWas()
    {
        const QStringList protocols = readRows(db(), QStringLiteral("SELECT PROTOKOL_ID FROM t_kur ORDER BY PROTOKOL_ID"));
        QVERIFY(protocols.size() > 100);
        int withApostrophe = 0;
        int withPattern = 0;
        for (const QString& id : protocols) {
            const ProtocolPicture before = picture(id.toLongLong());
            QVERIFY2(!before.drugs.empty(), qPrintable(id));
            withApostrophe += before.warningNote.toString().contains(QLatin1Char('\''));
            withPattern += !before.pattern.isNull();
            const QString name = before.name + QStringLiteral(" (favori)");
            const FavoriteKeys keys = SaveFavorite(*m_q, favoriteOf(before, name));
            const ProtocolPicture after = picture(keys.protocolId);
            const QByteArray what = id.toUtf8();
            QCOMPARE(after.name, name);
            QCOMPARE(after.tur, QStringLiteral("35"));
            QVERIFY2(after.warningNote.toString() == before.warningNote.toString(), what);
            QVERIFY2(after.premedicationNote.toString() == before.premedicationNote.toString(), what);
            QCOMPARE(after.emesis, QString::number(favoriteEmesisLevel(before.emesis)));
            QCOMPARE(after.fixedInterval, before.fixedInterval);
            QCOMPARE(after.pattern, before.pattern);
            QVERIFY2(after.freeText.isNull(), what);
            QCOMPARE(after.seventh.toInt(), 1);
            QCOMPARE(after.drugs.size(), before.drugs.size());
            for (size_t i = 0; i < before.drugs.size(); ++i) {
                const QByteArray line = what + " drug " + QByteArray::number(qulonglong(i));
                QVERIFY2(after.drugs[i].name == before.drugs[i].name, line);
                QVERIFY2(after.drugs[i].dose.value_or(0) == before.drugs[i].dose.value_or(0), line);
                QVERIFY2(after.drugs[i].unit == before.drugs[i].unit, line);
                QVERIFY2(after.drugs[i].unit2 == before.drugs[i].unit2, line);
                QVERIFY2(after.drugs[i].administration == before.drugs[i].administration, line);
                QVERIFY2(after.drugs[i].emesis == before.drugs[i].emesis, line);
                QVERIFY2(after.drugs[i].days == before.drugs[i].days, line);
            }
            QCOMPARE(after.applications, before.applications);
        }
        // The catalogue holds what made the composed statements fail: notes with an apostrophe
        // and protocols given by a pattern.
        QCOMPARE(withApostrophe, 21);
        QVERIFY(withPattern > 0);
        // The day entries are written without a value, and as in use.
        QCOMPARE(readRows(db(), QStringLiteral("SELECT COUNT(*) FROM t_kur_gun g JOIN t_kur k ON g.KUR_ID=k.ID "
                                               "JOIN t_tani t ON k.PROTOKOL_ID=t.ID WHERE t.TUR='35' "
                                               "AND (g.DEGER IS NOT NULL OR g.STATU<>1)")),
                 QStringList{QStringLiteral("0")});
    }

    void aDoseTypedWithADecimalCommaIsStoredAsANumber()
    {
        const FavoriteKeys keys = SaveFavorite(*m_q, smallFavorite(QStringLiteral("Bortezomib favori")));
        QCOMPARE(readRows(db(), QStringLiteral("SELECT typeof(DOZ), DOZ, ILAC, VERILIS FROM t_kur_detay WHERE KUR_ID=%1 "
                                               "ORDER BY ID").arg(keys.kurId)),
                 (QStringList{QStringLiteral("real|1.3|BORTEZOMİB|SC, karın'a"),
                              QStringLiteral("real|20.0|DEKSAMETAZON|PO")}));
        // Only the filled cells give day rows, in column order; the empty level is stored as 0.
        QCOMPARE(readRows(db(), QStringLiteral("SELECT d.ILAC, g.ACIKLAMA FROM t_kur_gun g JOIN t_kur_detay d "
                                               "ON g.ILAC_ID=d.ID WHERE g.KUR_ID=%1 ORDER BY g.ID").arg(keys.kurId)),
                 (QStringList{QStringLiteral("BORTEZOMİB|1. gün"), QStringLiteral("BORTEZOMİB|8. gün"),
                              QStringLiteral("DEKSAMETAZON|1-2. gün")}));
        QCOMPARE(readRows(db(), QStringLiteral("SELECT EMEZIS FROM t_kur_detay WHERE KUR_ID=%1 ORDER BY ID").arg(keys.kurId)),
                 (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
        QCOMPARE(readRows(db(), QStringLiteral("SELECT ACIKLAMA, STATU FROM t_kur_uygulama WHERE KUR_ID=%1 ORDER BY ID")
                                    .arg(keys.kurId)),
                 (QStringList{QStringLiteral("1. Kür|1"), QStringLiteral("2. Kür'ün 1. günü|1")}));
    }

    void keysAreOneAboveTheHighestAndTwoFavouritesGetDistinctKeys()
    {
        const qint64 maxTani = readRows(db(), QStringLiteral("SELECT MAX(ID) FROM t_tani")).value(0).toLongLong();
        const qint64 maxSort = readRows(db(), QStringLiteral("SELECT MAX(SIRA_NO) FROM t_tani")).value(0).toLongLong();
        const qint64 maxKur = readRows(db(), QStringLiteral("SELECT MAX(ID) FROM t_kur")).value(0).toLongLong();
        const qint64 maxDrug = readRows(db(), QStringLiteral("SELECT MAX(ID) FROM t_kur_detay")).value(0).toLongLong();
        const FavoriteKeys first = SaveFavorite(*m_q, smallFavorite(QStringLiteral("Birinci")));
        const FavoriteKeys second = SaveFavorite(*m_q, smallFavorite(QStringLiteral("İkinci")));
        QCOMPARE(first.protocolId, maxTani + 1);
        QCOMPARE(first.kurId, maxKur + 1);
        QCOMPARE(second.protocolId, maxTani + 2);
        QCOMPARE(second.kurId, maxKur + 2);
        QCOMPARE(readRows(db(), QStringLiteral("SELECT ID, ACIKLAMA, TUR, SIRA_NO FROM t_tani WHERE ID>%1 ORDER BY ID").arg(maxTani)),
                 (QStringList{QStringLiteral("%1|Birinci|35|%2").arg(maxTani + 1).arg(maxSort + 1),
                              QStringLiteral("%1|İkinci|35|%2").arg(maxTani + 2).arg(maxSort + 2)}));
        QCOMPARE(readRows(db(), QStringLiteral("SELECT ID, KUR_ID FROM t_kur_detay WHERE ID>%1 ORDER BY ID").arg(maxDrug)),
                 (QStringList{QStringLiteral("%1|%2").arg(maxDrug + 1).arg(first.kurId),
                              QStringLiteral("%1|%2").arg(maxDrug + 2).arg(first.kurId),
                              QStringLiteral("%1|%2").arg(maxDrug + 3).arg(second.kurId),
                              QStringLiteral("%1|%2").arg(maxDrug + 4).arg(second.kurId)}));
        QCOMPARE(readRows(db(), QStringLiteral("SELECT PROTOKOL_ID FROM t_kur WHERE ID=%1").arg(second.kurId)),
                 QStringList{QString::number(second.protocolId)});
    }

    // Two workstations on one file, each with its connection and its own view of the catalogue:
    // the keys are read inside each save, so saves from both, interleaved, never share a key.
    void twoWorkstationsSavingInTurnGetDistinctKeys()
    {
        Connection other;
        useDatabase(other, *m_dir);
        other.open();
        Dataset otherQuery(other, QStringLiteral("qFavori"));
        // Both have read the catalogue before either saves.
        QVERIFY(ExecuteSql(*m_read, QStringLiteral("SELECT MAX(ID) AS M FROM t_tani")));
        QVERIFY(ExecuteSql(otherQuery, QStringLiteral("SELECT MAX(ID) AS M FROM t_tani")));
        const FavoriteKeys a1 = SaveFavorite(*m_q, smallFavorite(QStringLiteral("A1")));
        const FavoriteKeys b1 = SaveFavorite(otherQuery, smallFavorite(QStringLiteral("B1")));
        const FavoriteKeys a2 = SaveFavorite(*m_q, smallFavorite(QStringLiteral("A2")));
        const QSet<qint64> protocols{a1.protocolId, b1.protocolId, a2.protocolId};
        const QSet<qint64> definitions{a1.kurId, b1.kurId, a2.kurId};
        QCOMPARE(protocols.size(), 3);
        QCOMPARE(definitions.size(), 3);
        // Every drug line belongs to exactly one of the three, two each.
        QCOMPARE(readRows(db(), QStringLiteral("SELECT KUR_ID, COUNT(*) FROM t_kur_detay WHERE KUR_ID IN (%1,%2,%3)"
                                               " GROUP BY KUR_ID ORDER BY KUR_ID")
                                    .arg(a1.kurId).arg(b1.kurId).arg(a2.kurId)),
                 (QStringList{QStringLiteral("%1|2").arg(a1.kurId), QStringLiteral("%1|2").arg(b1.kurId),
                              QStringLiteral("%1|2").arg(a2.kurId)}));
    }

    void aFailureInTheMiddleLeavesNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("protocol") << "BEFORE INSERT ON t_kur";
        QTest::newRow("second drug") << "BEFORE INSERT ON t_kur_detay WHEN NEW.ILAC='DEKSAMETAZON'";
        QTest::newRow("last day entry") << "BEFORE INSERT ON t_kur_gun WHEN NEW.ACIKLAMA='1-2. gün'";
        QTest::newRow("second application") << "BEFORE INSERT ON t_kur_uygulama WHEN NEW.ACIKLAMA LIKE '2.%'";
    }

    void aFailureInTheMiddleLeavesNothing()
    {
        QFETCH(QString, trigger);
        const QStringList before = counts();
        const QString maxTani = readRows(db(), QStringLiteral("SELECT MAX(ID) FROM t_tani")).value(0);
        m_conn->close();
        QCOMPARE(execSql(db(), QStringLiteral("CREATE TRIGGER boom %1 BEGIN SELECT RAISE(ABORT,'boom'); END;").arg(trigger)),
                 QString());
        m_conn->open();
        bool thrown = false;
        try {
            SaveFavorite(*m_q, smallFavorite(QStringLiteral("Yarım")));
        } catch (const DbError& e) {
            thrown = true;
            QVERIFY2(e.message().contains(QLatin1String("boom")), qPrintable(e.message()));
        }
        QVERIFY(thrown);
        QCOMPARE(m_conn->transactionDepth(), 0);
        QCOMPARE(counts(), before);

        // The retry stores the whole favourite under the keys the failed one would have had.
        m_conn->close();
        QCOMPARE(execSql(db(), QStringLiteral("DROP TRIGGER boom;")), QString());
        m_conn->open();
        const FavoriteKeys keys = SaveFavorite(*m_q, smallFavorite(QStringLiteral("Bütün")));
        QCOMPARE(keys.protocolId, maxTani.toLongLong() + 1);
        QCOMPARE(picture(keys.protocolId).drugs, storedSmallDrugs());
    }

    void deletingAFavouriteRemovesAllItsRowsAndNothingElse()
    {
        const QStringList before = counts();
        const FavoriteKeys keep = SaveFavorite(*m_q, smallFavorite(QStringLiteral("Kalan")));
        const FavoriteKeys gone = SaveFavorite(*m_q, smallFavorite(QStringLiteral("Silinen")));
        QCOMPARE(DeleteFavorite(*m_q, gone.protocolId), FavoriteDeletion::Deleted);
        for (const char* t : {"t_kur_detay", "t_kur_gun", "t_kur_uygulama", "t_kaynak"})
            QCOMPARE(readRows(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KUR_ID=%2").arg(QLatin1String(t)).arg(gone.kurId)),
                     QStringList{QStringLiteral("0")});
        QCOMPARE(readRows(db(), QStringLiteral("SELECT COUNT(*) FROM t_kur WHERE ID=%1 OR PROTOKOL_ID=%2")
                                    .arg(gone.kurId).arg(gone.protocolId)),
                 QStringList{QStringLiteral("0")});
        QCOMPARE(readRows(db(), QStringLiteral("SELECT COUNT(*) FROM t_tani WHERE ID=%1").arg(gone.protocolId)),
                 QStringList{QStringLiteral("0")});
        // The other favourite is whole; deleting it too gives the catalogue as delivered.
        QCOMPARE(picture(keep.protocolId).drugs, storedSmallDrugs());
        QCOMPARE(DeleteFavorite(*m_q, keep.protocolId), FavoriteDeletion::Deleted);
        QCOMPARE(counts(), before);
    }

    void aDeliveredProtocolIsNotDeletedAsAFavourite()
    {
        const QStringList before = counts();
        QCOMPARE(DeleteFavorite(*m_q, 1), FavoriteDeletion::NotAFavorite);
        QCOMPARE(DeleteFavorite(*m_q, 999999), FavoriteDeletion::NotAFavorite);
        QCOMPARE(counts(), before);
    }

    void aFavouriteThatSavedCoursesUseIsKept_data()
    {
        QTest::addColumn<QString>("use");  // PROTOCOL and LINE: the protocol and its first drug line
        QTest::newRow("a course of the protocol") << "INSERT INTO t_hasta_kur (TC_No,Kur_Id) VALUES ('11111111111',PROTOCOL);";
        QTest::newRow("a drug row of its drug") << "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,SIRA_NO) VALUES (1,LINE,1);";
    }

    void aFavouriteThatSavedCoursesUseIsKept()
    {
        QFETCH(QString, use);
        const FavoriteKeys keys = SaveFavorite(*m_q, smallFavorite(QStringLiteral("Kullanılan")));
        const QString line = readRows(db(), QStringLiteral("SELECT MIN(ID) FROM t_kur_detay WHERE KUR_ID=%1").arg(keys.kurId)).value(0);
        m_conn->close();
        QCOMPARE(execSql(db(), use.replace(QLatin1String("PROTOCOL"), QString::number(keys.protocolId))
                                   .replace(QLatin1String("LINE"), line)),
                 QString());
        m_conn->open();
        const QStringList before = counts();
        QCOMPARE(DeleteFavorite(*m_q, keys.protocolId), FavoriteDeletion::InUse);
        QCOMPARE(counts(), before);
    }

    void aFailedDeleteLeavesTheFavouriteWhole()
    {
        const FavoriteKeys keys = SaveFavorite(*m_q, smallFavorite(QStringLiteral("Dayanıklı")));
        const QStringList before = counts();
        m_conn->close();
        QCOMPARE(execSql(db(), QStringLiteral("CREATE TRIGGER boom BEFORE DELETE ON t_kur_uygulama BEGIN "
                                              "SELECT RAISE(ABORT,'boom'); END;")),
                 QString());
        m_conn->open();
        QVERIFY_THROWS_EXCEPTION(DbError, DeleteFavorite(*m_q, keys.protocolId));
        QCOMPARE(counts(), before);
        QCOMPARE(picture(keys.protocolId).name, QStringLiteral("Dayanıklı"));
    }

    void fixedIntervals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("days");  // 0: refused
        QTest::newRow("21") << "21" << 21;
        QTest::newRow("blanks") << " 14 " << 14;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("365") << "365" << 365;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("366") << "366" << 0;
        QTest::newRow("negative") << "-7" << 0;
        QTest::newRow("decimal") << "7,5" << 0;
        QTest::newRow("pattern") << "_2_7" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void fixedIntervals()
    {
        QFETCH(QString, typed);
        QFETCH(int, days);
        QCOMPARE(parseFixedInterval(typed).value_or(0), days);
    }

    void storedEmesisLevels_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("level");
        QTest::newRow("digits") << QVariant(QStringLiteral("5")) << 5;
        QTest::newRow("number") << QVariant(3) << 3;
        QTest::newRow("empty") << QVariant(QString()) << 0;
        QTest::newRow("null") << QVariant() << 0;
        QTest::newRow("text") << QVariant(QStringLiteral("yüksek")) << 0;
    }

    void storedEmesisLevels()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, level);
        QCOMPARE(favoriteEmesisLevel(stored), level);
    }
};

}  // namespace

QTEST_GUILESS_MAIN(tst_favorite_writer)
#include "tst_favorite_writer.moc"
