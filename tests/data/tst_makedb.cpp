// zev-makedb on real files: a rebuild of the delivered database never reaches the clinic's
// zev_vt.mde, and --update brings a clinic's file up to a newer delivered set by key, after a
// backup, leaving the clinic's own rows and edits alone.

#include "db_file.h"
#include "plain_sql.h"
#include "temp_program_dir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using zev::test::execSql;
using zev::test::readRows;

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run runProgram(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(120000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

Run makedb(const QStringList& args)
{
    return runProgram(QStringLiteral(ZEV_MAKEDB), args);
}

// The build's own step that makes the clinic's file from the delivered one.
Run copyIfAbsent(const QString& source, const QString& target)
{
    return runProgram(QStringLiteral(ZEV_CMAKE), {"-DSOURCE=" + source, "-DTARGET=" + target, "-P", QStringLiteral(ZEV_COPY_SCRIPT)});
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

#define VERIFY_RUN(r, expected)                                                                          \
    QVERIFY2((r).code == (expected),                                                                    \
             qPrintable(QStringLiteral("exit %1\n%2\n%3").arg((r).code).arg((r).out, (r).err)))

// A copy of the delivered reference files that a test changes into a newer set.
class ReferenceSet {
public:
    ReferenceSet()
    {
        QDirIterator it(QStringLiteral(ZEV_REFERENCE_DIR), QDir::Files);
        while (it.hasNext()) {
            it.next();
            if (it.fileName().endsWith(".tsv") || it.fileName() == "VERSION")
                m_ok = QFile::copy(it.filePath(), m_dir.filePath(it.fileName())) && m_ok;
        }
    }
    bool isValid() const { return m_dir.isValid() && m_ok; }
    QString path() const { return m_dir.path(); }

    void setVersion(const QString& v) { write("VERSION", {v}); }

    // Appends a row, fields given by column name (the others NULL), to the table's first file.
    void add(const QString& table, const QHash<QString, QString>& fields)
    {
        const QString file = filesOf(table).value(0);
        QStringList lines = read(file);
        const QStringList header = headerOf(lines);
        QStringList row;
        for (const QString& c : header)
            row << fields.value(c, QStringLiteral("\\N"));
        lines << row.join('\t');
        write(file, lines);
    }

    // Sets one field of the rows whose `where` column holds `value`; returns how many.
    int set(const QString& table, const QString& where, const QString& value, const QString& column, const QString& to)
    {
        return edit(table, where, value, [&](QStringList& f, const QStringList& header) {
            f[header.indexOf(column)] = to;
            return true;
        });
    }

    // Removes the rows whose `where` column holds `value`; returns how many.
    int remove(const QString& table, const QString& where, const QString& value)
    {
        return edit(table, where, value, [](QStringList&, const QStringList&) { return false; });
    }

private:
    QStringList filesOf(const QString& table) const
    {
        QStringList out;
        for (const QString& f : QDir(path()).entryList({table + ".tsv", table + ".*.tsv"}, QDir::Files, QDir::Name))
            out << f;
        return out;
    }
    QStringList read(const QString& file) const
    {
        QFile f(m_dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    void write(const QString& file, const QStringList& lines)
    {
        QFile f(m_dir.filePath(file));
        m_ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && m_ok;
        f.write((lines.join('\n') + '\n').toUtf8());
    }
    static QStringList headerOf(const QStringList& lines)
    {
        for (const QString& l : lines)
            if (!l.startsWith('#') && !l.trimmed().isEmpty())
                return l.split('\t');
        return {};
    }
    template <typename F>
    int edit(const QString& table, const QString& where, const QString& value, F keep)
    {
        int n = 0;
        for (const QString& file : filesOf(table)) {
            QStringList lines = read(file);
            const QStringList header = headerOf(lines);
            const int at = header.indexOf(where);
            bool seenHeader = false;
            QStringList out;
            for (const QString& l : lines) {
                if (l.startsWith('#') || l.trimmed().isEmpty() || !seenHeader) {
                    seenHeader = seenHeader || (!l.startsWith('#') && !l.trimmed().isEmpty());
                    out << l;
                    continue;
                }
                QStringList f = l.split('\t');
                if (at < 0 || f.value(at) != value) {
                    out << l;
                    continue;
                }
                ++n;
                if (keep(f, header))
                    out << f.join('\t');
            }
            write(file, out);
        }
        return n;
    }

    QTemporaryDir m_dir;
    bool m_ok = true;
};

QString one(const QString& db, const QString& sql)
{
    const QStringList r = readRows(db, sql);
    return r.size() == 1 ? r.first() : QStringLiteral("<%1 rows: %2>").arg(r.size()).arg(r.join(" / "));
}

// The clinic's own tables, every row, for a before/after comparison.
QStringList clinicRows(const QString& db)
{
    QStringList out;
    for (const char* t : {"t_hasta_tanim", "t_doktor_tanim", "t_hastane_tanim", "T_LOG", "t_hasta_lab", "t_hasta_takip"})
        out << QString::fromUtf8(t) + ": " + readRows(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromUtf8(t))).join(" / ");
    return out;
}

}  // namespace

class TstMakeDb : public QObject {
    Q_OBJECT

    // The clinic of the update tests: what a clinic holds after some use.
    struct Clinic {
        qint64 favTani = 0, favKur = 0, favDetay = 0;  // keys the favourite got when saved
        qint64 keptProtocol = 2, droppedProtocol = 3;   // protocols the newer set no longer has
        qint64 editedPremed = 0, plainPremed = 0;
    };

    static QString seedClinic(const QString& db, Clinic& c)
    {
        QString e;
        auto run = [&](const QString& sql) {
            if (e.isEmpty())
                e = execSql(db, sql);
        };
        run("INSERT INTO t_doktor_tanim (ID,AD,SOYAD,TESCIL_NO) VALUES (4711,'Ayşe','Yılmaz','98765')");
        run("INSERT INTO t_hastane_tanim (KURUM_ADI,KILO_ALT,KILO_UST) VALUES ('Devlet Hastanesi',30,200)");
        run("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Boy,Kilo) VALUES ('10000000001','Ali','Veli',170,70)");
        run("INSERT INTO t_hasta_lab (TC_NO,TARIH,KREATININ) VALUES ('10000000001','2026-12-01',0.9)");
        run("INSERT INTO T_LOG VALUES (4711,'Ayşe.Yılmaz','','','2026-12-01 08:00:00','Giriş Yapıldı')");
        // A favourite saved as the course window saves one: highest key + 1 in each table.
        c.favTani = one(db, "SELECT MAX(ID)+1 FROM t_tani").toLongLong();
        c.favKur = one(db, "SELECT MAX(ID)+1 FROM t_kur").toLongLong();
        c.favDetay = one(db, "SELECT MAX(ID)+1 FROM t_kur_detay").toLongLong();
        run(QStringLiteral("INSERT INTO t_tani VALUES (%1,'Favorim','35',%1)").arg(c.favTani));
        run(QStringLiteral("INSERT INTO t_kur VALUES (%1,'Favorim','Dikkat','Favori premedikasyonu','2',21,1,%2,NULL,NULL)")
                .arg(c.favKur).arg(c.favTani));
        run(QStringLiteral("INSERT INTO t_kur_detay VALUES (%1,%2,'SİSPLATİN',60,'mg/m²','mg','İV 1 saatte',5,1)")
                .arg(c.favDetay).arg(c.favKur));
        run(QStringLiteral("INSERT INTO t_kur_gun (KUR_ID,ACIKLAMA,DEGER,ILAC_ID,STATU) VALUES(%1,'1. gün',NULL,%2,1)")
                .arg(c.favKur).arg(c.favDetay));
        run(QStringLiteral("INSERT INTO t_kur_uygulama (KUR_ID,ACIKLAMA,STATU) VALUES(%1,'1. Kür',1)").arg(c.favKur));
        run(QStringLiteral("INSERT INTO t_kur_uygulama (KUR_ID,ACIKLAMA,STATU) VALUES(%1,'2. Kür',1)").arg(c.favKur));
        // Courses: one on the protocol whose dose is corrected, one on the favourite, one on a
        // protocol the newer set drops.
        run("INSERT INTO t_hasta_kur (Id,TC_No,Tani_Id,Kur_Id,Seri_No) VALUES (1,'10000000001',8,500,1)");
        run("INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,BIRIM_1,BIRIM_2,SIRA_NO) VALUES (1,2000,75,135,'mg/m²','mg',1)");
        run("INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_NO,ONAY_DRM,ONAY_TARIHI) VALUES(1,500,'1. Kür','2026-12-01','10000000001',2,'2026-12-01')");
        run(QStringLiteral("INSERT INTO t_hasta_kur (Id,TC_No,Tani_Id,Kur_Id,Seri_No) VALUES (2,'10000000001',35,%1,2)").arg(c.favTani));
        run(QStringLiteral("INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,SIRA_NO) VALUES (2,%1,60,108,1)").arg(c.favDetay));
        run(QStringLiteral("INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_NO,ONAY_DRM,ONAY_TARIHI) VALUES(2,%1,'1. Kür','2026-12-22','10000000001',0,'1899-01-30')").arg(c.favTani));
        run(QStringLiteral("INSERT INTO t_hasta_kur (Id,TC_No,Tani_Id,Kur_Id,Seri_No) VALUES (3,'10000000001',1,%1,3)").arg(c.keptProtocol));
        // The clinic rewrote one premedication text; another it left as delivered.
        c.editedPremed = one(db, "SELECT MIN(ID) FROM t_ilac_premedikasyon").toLongLong();
        c.plainPremed = one(db, QStringLiteral("SELECT MIN(ID) FROM t_ilac_premedikasyon WHERE ID>%1").arg(c.editedPremed)).toLongLong();
        run(QStringLiteral("UPDATE t_ilac_premedikasyon SET PREMEDIKASYON='Kliniğin kendi metni' WHERE ID=%1").arg(c.editedPremed));
        return e;
    }

    // The newer set: a regimen added on the keys the favourite took, a dose corrected, both
    // premedication texts rewritten, two protocols dropped.
    static void makeNewerSet(ReferenceSet& s, const Clinic& c, const QString& db)
    {
        s.setVersion("2027.01.1");
        const QString t = QString::number(c.favTani), k = QString::number(c.favKur), d = QString::number(c.favDetay);
        s.add("t_tani", {{"ID", t}, {"ACIKLAMA", "Yeni Rejim (test)"}, {"TUR", "1"}, {"SIRA_NO", t}});
        s.add("t_kur", {{"ID", k}, {"K_ADI", "Yeni Rejim"}, {"T_EMEZIS", "4"}, {"GUN_SAYI", "21"}, {"KUR_STATU", "1"}, {"PROTOKOL_ID", t}});
        s.add("t_kur_detay", {{"ID", d}, {"KUR_ID", k}, {"ILAC", "KARBOPLATİN"}, {"DOZ", "5"}, {"BIRIM_1", "auc"},
                              {"BIRIM_2", "mg"}, {"VERILIS", "İV 30 dakikada"}, {"EMEZIS", "4"}, {"STATU", "1"}});
        const QString nextUyg = one(db, "SELECT MAX(ID)+1 FROM t_kur_uygulama WHERE KUR_ID<>" + k);
        s.add("t_kur_uygulama", {{"ID", nextUyg}, {"KUR_ID", k}, {"ACIKLAMA", "1. Kür"}, {"STATU", "1"}});
        QVERIFY(s.set("t_kur_detay", "ID", "2000", "DOZ", "70") == 1);
        QVERIFY(s.set("t_ilac_premedikasyon", "ID", QString::number(c.editedPremed), "PREMEDIKASYON", "Yeni teslim metni A") == 1);
        QVERIFY(s.set("t_ilac_premedikasyon", "ID", QString::number(c.plainPremed), "PREMEDIKASYON", "Yeni teslim metni B") == 1);
        for (const qint64 p : {c.keptProtocol, c.droppedProtocol}) {
            const QString kur = one(db, QStringLiteral("SELECT ID FROM t_kur WHERE PROTOKOL_ID=%1").arg(p));
            QVERIFY(s.remove("t_tani", "ID", QString::number(p)) == 1);
            QVERIFY(s.remove("t_kur", "ID", kur) == 1);
            QVERIFY(s.remove("t_kur_detay", "KUR_ID", kur) > 0);
            s.remove("t_kur_gun", "KUR_ID", kur);
            s.remove("t_kur_uygulama", "KUR_ID", kur);
            s.remove("t_kaynak", "KUR_ID", kur);
        }
        QVERIFY(s.isValid());
    }

private slots:
    void rebuildingNeverReachesTheClinicsFile()
    {
        ReferenceSet refs;
        QVERIFY(refs.isValid());
        QTemporaryDir bin;
        const QString delivered = bin.filePath("zev_vt_teslim.mde");
        const QString clinic = bin.filePath("zev_vt.mde");

        Run r = makedb({delivered, refs.path()});
        VERIFY_RUN(r, 0);
        r = copyIfAbsent(delivered, clinic);
        VERIFY_RUN(r, 0);
        QCOMPARE(fileHash(clinic), fileHash(delivered));
        QCOMPARE(QDir(bin.path()).entryList(QDir::Files), (QStringList{"zev_vt.mde", "zev_vt_teslim.mde"}));
        QCOMPARE(execSql(clinic, "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('10000000001','Ali')"), QString());
        QCOMPARE(execSql(clinic, "INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (1,'Ayşe','Yılmaz')"), QString());
        QCOMPARE(execSql(clinic, "INSERT INTO t_hastane_tanim (KURUM_ADI) VALUES ('Devlet Hastanesi')"), QString());
        const QByteArray used = fileHash(clinic);

        // A pull brings changed reference data: the build runs both steps again.
        QVERIFY(refs.set("t_kur_detay", "ID", "2000", "DOZ", "70") == 1);
        refs.setVersion("2027.01.1");
        r = makedb({delivered, refs.path()});
        VERIFY_RUN(r, 0);
        r = copyIfAbsent(delivered, clinic);
        VERIFY_RUN(r, 0);

        QCOMPARE(one(delivered, "SELECT DOZ FROM t_kur_detay WHERE ID=2000"), QStringLiteral("70.0"));
        QCOMPARE(one(delivered, "SELECT SURUM FROM t_teslim_surum"), QStringLiteral("2027.01.1"));
        QCOMPARE(fileHash(clinic), used);
        QCOMPARE(readRows(clinic, "SELECT TC_No, Ad FROM t_hasta_tanim"), QStringList{"10000000001|Ali"});
        QCOMPARE(one(clinic, "SELECT DOZ FROM t_kur_detay WHERE ID=2000"), QStringLiteral("75.0"));

        // Pointed at the clinic's file itself, the builder refuses and leaves it as it is.
        r = makedb({clinic, refs.path()});
        VERIFY_RUN(r, 1);
        QVERIFY2(r.err.contains("holds a clinic's data"), qPrintable(r.err));
        QCOMPARE(fileHash(clinic), used);
        QVERIFY(!QFile::exists(clinic + ".new"));
    }

    void updateBringsTheNewSetAndKeepsTheClinicsRows()
    {
        zev::test::TempProgramDir dir;
        QVERIFY(dir.isValid());
        const QString db = dir.databasePath();
        Clinic c;
        QCOMPARE(seedClinic(db, c), QString());
        ReferenceSet refs;
        makeNewerSet(refs, c, db);
        if (QTest::currentTestFailed())
            return;
        const QStringList clinicBefore = clinicRows(db);
        const QStringList courseOnTheCorrectedProtocol =
            readRows(db, "SELECT * FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=1");

        // A dry run reports and writes nothing, not even a backup.
        const QByteArray before = fileHash(db);
        Run r = makedb({"--update", db, "--from", refs.path(), "--dry-run"});
        VERIFY_RUN(r, 0);
        QVERIFY2(r.out.contains("t_kur_detay 2000: DOZ 75 -> 70"), qPrintable(r.out));
        QVERIFY2(r.out.contains("dry run: nothing written"), qPrintable(r.out));
        QCOMPARE(fileHash(db), before);
        QVERIFY(!QFile::exists(dir.filePath("Yedek")));

        r = makedb({"--update", db, "--from", refs.path()});
        VERIFY_RUN(r, 0);
        const QString report = r.out;
        QVERIFY2(report.contains("reference set 2026.12.1 -> 2027.01.1") || report.contains(" -> 2027.01.1"), qPrintable(report));

        // The backup came first and holds the file as it was.
        const QStringList backups = QDir(dir.filePath("Yedek")).entryList({"*.mde"}, QDir::Files);
        QCOMPARE(backups.size(), 1);
        // The report is kept beside it.
        const QString kept = dir.filePath("Yedek/" + QFileInfo(backups.first()).completeBaseName() + "_guncelleme.txt");
        QFile keptReport(kept);
        QVERIFY(keptReport.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(keptReport.readAll()).contains("t_kur_detay 2000: DOZ 75 -> 70"));
        const QString backup = dir.filePath("Yedek/" + backups.first());
        QVERIFY2(report.contains("backup: " + QDir::toNativeSeparators(backup)), qPrintable(report));
        QVERIFY(zev::dbfile::inspect(backup).ok());
        QCOMPARE(one(backup, "SELECT DOZ FROM t_kur_detay WHERE ID=2000"), QStringLiteral("75.0"));
        QCOMPARE(clinicRows(backup), clinicBefore);

        // The delivered set's changes are in, its version recorded.
        QCOMPARE(one(db, "SELECT SURUM FROM t_teslim_surum"), QStringLiteral("2027.01.1"));
        QCOMPARE(one(db, "SELECT DOZ FROM t_kur_detay WHERE ID=2000"), QStringLiteral("70.0"));
        QCOMPARE(one(db, QStringLiteral("SELECT t.ACIKLAMA, t.TUR, k.ID, d.ID, d.ILAC FROM t_tani t JOIN t_kur k ON k.PROTOKOL_ID=t.ID "
                                        "JOIN t_kur_detay d ON d.KUR_ID=k.ID WHERE t.ID=%1").arg(c.favTani)),
                 QStringLiteral("Yeni Rejim (test)|1|%1|%2|KARBOPLATİN").arg(c.favKur).arg(c.favDetay));
        QCOMPARE(one(db, QStringLiteral("SELECT PREMEDIKASYON FROM t_ilac_premedikasyon WHERE ID=%1").arg(c.plainPremed)),
                 QStringLiteral("Yeni teslim metni B"));

        // The clinic's edit stays, and the report says the delivered text changed beside it.
        QCOMPARE(one(db, QStringLiteral("SELECT PREMEDIKASYON FROM t_ilac_premedikasyon WHERE ID=%1").arg(c.editedPremed)),
                 QStringLiteral("Kliniğin kendi metni"));
        QVERIFY2(report.contains(QStringLiteral("t_ilac_premedikasyon %1: PREMEDIKASYON kept as the clinic edited it").arg(c.editedPremed)),
                 qPrintable(report));

        // The favourite is whole under new keys, and the course prepared with it follows.
        const QStringList fav = readRows(db, "SELECT t.ID, k.ID, k.ACIKLAMA, d.ID, d.ILAC, d.DOZ FROM t_tani t JOIN t_kur k ON k.PROTOKOL_ID=t.ID "
                                             "JOIN t_kur_detay d ON d.KUR_ID=k.ID WHERE t.TUR='35' AND t.ACIKLAMA='Favorim'");
        QCOMPARE(fav.size(), 1);
        const QStringList f = fav.first().split('|');
        const QString favTani = f[0], favKur = f[1], favDetay = f[3];
        QVERIFY(favTani.toLongLong() != c.favTani && favKur.toLongLong() != c.favKur && favDetay.toLongLong() != c.favDetay);
        QCOMPARE((QStringList{f[2], f[4], f[5]}), (QStringList{"Favori premedikasyonu", "SİSPLATİN", "60.0"}));
        QCOMPARE(readRows(db, QStringLiteral("SELECT ACIKLAMA FROM t_kur_gun WHERE KUR_ID=%1 AND ILAC_ID=%2").arg(favKur, favDetay)),
                 QStringList{"1. gün"});
        QCOMPARE(readRows(db, QStringLiteral("SELECT ACIKLAMA FROM t_kur_uygulama WHERE KUR_ID=%1 ORDER BY ACIKLAMA").arg(favKur)),
                 (QStringList{"1. Kür", "2. Kür"}));
        QCOMPARE(one(db, "SELECT Kur_Id FROM t_hasta_kur WHERE Id=2"), favTani);
        QCOMPARE(one(db, "SELECT ILAC_ID FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=2"), favDetay);
        QCOMPARE(one(db, "SELECT KUR_ID FROM t_hasta_kur_uygulama WHERE HASTA_KUR_ID=2"), favTani);

        // The course on the corrected protocol keeps what was prepared: the patient's own rows.
        QCOMPARE(readRows(db, "SELECT * FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=1"), courseOnTheCorrectedProtocol);
        QCOMPARE(one(db, "SELECT Kur_Id FROM t_hasta_kur WHERE Id=1"), QStringLiteral("500"));

        // A dropped protocol a course refers to stays whole; one nobody uses is gone.
        const QString keptKur = one(db, QStringLiteral("SELECT ID FROM t_kur WHERE PROTOKOL_ID=%1").arg(c.keptProtocol));
        QVERIFY(keptKur.toLongLong() > 0);
        QVERIFY(one(db, "SELECT COUNT(*) FROM t_kur_detay WHERE KUR_ID=" + keptKur).toInt() > 0);
        QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM t_tani WHERE ID=%1").arg(c.keptProtocol)), QStringLiteral("1"));
        QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM t_tani WHERE ID=%1").arg(c.droppedProtocol)), QStringLiteral("0"));
        QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM t_kur WHERE PROTOKOL_ID=%1").arg(c.droppedProtocol)), QStringLiteral("0"));
        QVERIFY2(report.contains(QStringLiteral("t_tani %1: ").arg(c.keptProtocol)) && report.contains("a patient's record refers to it"),
                 qPrintable(report));

        // Patients, doctors, hospital and log as they were.
        QCOMPARE(clinicRows(db), clinicBefore);
        QVERIFY(zev::dbfile::inspect(db).ok());

        // The same set again changes nothing more; the favourite does not move again.
        r = makedb({"--update", db, "--from", refs.path()});
        VERIFY_RUN(r, 0);
        QVERIFY2(r.out.contains("no delivered row changed"), qPrintable(r.out));
        QCOMPARE(one(db, "SELECT ID FROM t_tani WHERE TUR='35' AND ACIKLAMA='Favorim'"), favTani);
        QCOMPARE(clinicRows(db), clinicBefore);
    }

    void updateOfAFileWithoutARecordOfTheDeliveredRows()
    {
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        Clinic c;
        QCOMPARE(seedClinic(db, c), QString());
        // A file made before the builder recorded what it delivered.
        QCOMPARE(execSql(db, "DROP TABLE t_teslim_satir; DROP TABLE t_teslim_surum"), QString());
        ReferenceSet refs;
        makeNewerSet(refs, c, db);
        if (QTest::currentTestFailed())
            return;
        const QStringList clinicBefore = clinicRows(db);

        const Run r = makedb({"--update", db, "--from", refs.path()});
        VERIFY_RUN(r, 0);
        QVERIFY2(r.out.contains("(not recorded) -> 2027.01.1"), qPrintable(r.out));
        QCOMPARE(one(db, "SELECT DOZ FROM t_kur_detay WHERE ID=2000"), QStringLiteral("70.0"));
        QCOMPARE(one(db, QStringLiteral("SELECT PREMEDIKASYON FROM t_ilac_premedikasyon WHERE ID=%1").arg(c.editedPremed)),
                 QStringLiteral("Kliniğin kendi metni"));
        QCOMPARE(one(db, "SELECT COUNT(*) FROM t_tani WHERE TUR='35' AND ACIKLAMA='Favorim'"), QStringLiteral("1"));
        QCOMPARE(one(db, "SELECT Kur_Id FROM t_hasta_kur WHERE Id=2"),
                 one(db, "SELECT ID FROM t_tani WHERE TUR='35' AND ACIKLAMA='Favorim'"));
        QCOMPARE(clinicRows(db), clinicBefore);
        // From now on the file records the delivered rows.
        QVERIFY(one(db, "SELECT COUNT(*) FROM t_teslim_satir").toInt() > 1000);
    }

    // Another clinic's file given as the newer set: its patients and favourites are not a
    // delivered set.
    void updateRefusesAClinicFileAsTheSource_data()
    {
        QTest::addColumn<QString>("sourceRow");
        QTest::newRow("a patient") << "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('20000000001','Başka')";
        QTest::newRow("a favourite") << "INSERT INTO t_tani VALUES (9000,'Başka favori','35',9000)";
    }
    void updateRefusesAClinicFileAsTheSource()
    {
        QFETCH(QString, sourceRow);
        zev::test::TempProgramDir dir, other;
        QCOMPARE(execSql(other.databasePath(), sourceRow), QString());
        const QByteArray before = fileHash(dir.databasePath());
        const Run r = makedb({"--update", dir.databasePath(), "--from", other.databasePath()});
        VERIFY_RUN(r, 1);
        QVERIFY2(r.err.contains("is not a delivered database"), qPrintable(r.err));
        QCOMPARE(fileHash(dir.databasePath()), before);
        QVERIFY(!QFile::exists(dir.filePath("Yedek")));
    }

    // A course prepared with a favourite that was deleted later refers to a key the file lacks;
    // a delivered protocol arriving under that key is reported for a look by hand.
    void courseOfADeletedFavouriteMeetingANewProtocolIsReported()
    {
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QCOMPARE(execSql(db, "INSERT INTO t_hasta_kur (Id,TC_No,Tani_Id,Kur_Id,Seri_No) VALUES (7,'10000000001',35,9000,1)"), QString());
        ReferenceSet refs;
        refs.add("t_tani", {{"ID", "9000"}, {"ACIKLAMA", "Yeni protokol"}, {"TUR", "1"}, {"SIRA_NO", "9000"}});
        refs.setVersion("2027.01.1");
        const Run r = makedb({"--update", db, "--from", refs.path()});
        VERIFY_RUN(r, 0);
        QVERIFY2(r.out.contains("t_tani 9000: added \"Yeni protokol\"\n  warning: 1 rows of t_hasta_kur referred to t_tani 9000"),
                 qPrintable(r.out));
        QCOMPARE(one(db, "SELECT Kur_Id FROM t_hasta_kur WHERE Id=7"), QStringLiteral("9000"));
    }

    void updateRefusesADamagedFileAndWritesNothing()
    {
        zev::test::TempProgramDir dir;
        const QString db = dir.databasePath();
        QFile f(db);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(f.size() / 2));
        f.close();
        const QByteArray before = fileHash(db);
        ReferenceSet refs;
        const Run r = makedb({"--update", db, "--from", refs.path()});
        VERIFY_RUN(r, 1);
        QVERIFY2(r.err.contains("Dosya bozuk"), qPrintable(r.err));
        QCOMPARE(fileHash(db), before);
        QVERIFY(!QFile::exists(dir.filePath("Yedek")));
    }
};

QTEST_GUILESS_MAIN(TstMakeDb)
#include "tst_makedb.moc"
