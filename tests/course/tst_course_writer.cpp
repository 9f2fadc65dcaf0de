// The course writer on a copy of the delivered database: the drug rows by position with their
// values as numbers and texts as typed, the application rows a new or edited course leaves in
// place, and a statement failing half-way through that leaves nothing of the course behind.

#include "course_fixture.h"
#include "server_sql.h"
#include "course_writer.h"

#include "db_error.h"

#include <sqlite3.h>

using namespace zev;
using namespace zev::test;
using course::ApplicationRows;
using course::ApplicationTableRow;
using course::CourseWriter;
using course::DrugRows;
using course::DrugTableRow;

namespace {

const QString kPatient = QStringLiteral("11111111111");
const QString kCourses = QStringLiteral("SELECT k.*  FROM t_hasta_kur k");

DrugTableRow drug(int id, double dose, double computed, const QString& day1 = QStringLiteral("1. gün"))
{
    DrugTableRow r;
    r.drugId = id;
    r.dose = dose;
    r.unit = QStringLiteral("mg/m²");
    r.computed.value = computed;
    r.unit2 = QStringLiteral("mg");
    r.administration = QStringLiteral("IV 30 dk");
    r.emesis = QStringLiteral("2");
    r.days[0] = day1;
    return r;
}

ApplicationTableRow application(const QString& label, const QDate& date, int status = course::StatusPlanned,
                                qint64 id = 0, const QVariant& courseId = {})
{
    ApplicationTableRow r;
    r.label = label;
    r.date = date;
    r.status = status;
    r.id = id;
    r.courseId = courseId;
    return r;
}

// A new course of the patient of courses 101 and 104, protocol 1, typed into the record.
void typeNewCourse(Dataset& q, const QString& tc = kPatient)
{
    q.append();
    const std::pair<const char*, QVariant> values[] = {
        {"TC_No", tc}, {"Isim", QString::fromUtf8("İsmail Işık")}, {"Tani_Id", 1}, {"Kur_Id", 1}, {"Plan_Id", 1},
        {"Boy", 175}, {"Kilo", 80}, {"Yas", 60}, {"Vya", 1.96}, {"Seri_No", 3}, {"Doktor_Id", 7},
    };
    for (const auto& [field, value] : values)
        q.setField(QString::fromLatin1(field), value);
}

QStringList courseRows(const QString& db)
{
    return readRows(db, QStringLiteral("SELECT Id, TC_No, Kur_Id FROM t_hasta_kur ORDER BY Id"));
}

QStringList detailRows(const QString& db, qint64 course)
{
    return readRows(db, QStringLiteral("SELECT ILAC_ID, SIRA_NO FROM t_hasta_kur_detay WHERE HASTA_KUR_ID=%1 "
                                       "ORDER BY SIRA_NO").arg(course));
}

QStringList applicationTable(const QString& db)
{
    return readRows(db, QStringLiteral("SELECT HASTA_KUR_ID, KUR_ID, ACIKLAMA, TARIH, TC_No, ONAY_DRM, ONAY_TARIHI "
                                       "FROM t_hasta_kur_uygulama ORDER BY HASTA_KUR_ID, TARIH, ACIKLAMA"));
}

// Course 101 (protocol 1) has two applications, one approved; another patient has one of the
// same protocol.
QString seedEarlierApplications(const QString& db)
{
    return execSql(db, QStringLiteral(
        "INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI) VALUES"
        " (501,101,1,'1. Kür','2026-12-01','11111111111',2,'2026-12-01'),"
        " (502,101,1,'2. Kür','2026-12-22','11111111111',0,'1899-01-30'),"
        " (503,102,1,'1. Kür','2026-12-05','22212300000',0,'1899-01-30');"));
}

}  // namespace

class TestCourseWriter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void drugRowsByPosition();
    void storedValues_data();
    void storedValues();
    void courseWithoutDatesGetsToday();
    void plannedDateFromFirstApplication_data();
    void plannedDateFromFirstApplication();
    void newCourseKeepsEarlierCoursesRows();
    void shownEarlierRowsAreRewritten();
    void failureLeavesNoPartialCourse_data();
    void failureLeavesNoPartialCourse();
    void anotherWorkstationWriting();
};

void TestCourseWriter::drugRowsByPosition()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    Dataset q(f.connection);
    q.setSql(kCourses);
    q.open();
    typeNewCourse(q);
    DrugRows drugs{drug(11, 75, 147), drug(12, 600, 1176), drug(13, 100, 196)};
    CourseWriter writer(f.connection);
    QVERIFY(writer.save(q, drugs, {application(QStringLiteral("1. Kür"), QDate(2026, 12, 28))}, false));
    QCOMPARE(q.state(), Dataset::State::Browse);
    const qint64 id = q.field(QStringLiteral("Id")).asInteger();
    QVERIFY(id > 104);
    QCOMPARE(detailRows(f.db(), id), (QStringList{"11|1", "12|2", "13|3"}));

    // The first drug moved down: the rows are written again in the new order, none twice.
    q.edit();
    std::swap(drugs[0], drugs[1]);
    QVERIFY(writer.save(q, drugs, {application(QStringLiteral("1. Kür"), QDate(2026, 12, 28))}, false));
    QCOMPARE(detailRows(f.db(), id), (QStringList{"12|1", "11|2", "13|3"}));
    // Other courses' rows are not touched.
    QVERIFY(f.errors.isEmpty());
}

void TestCourseWriter::storedValues_data()
{
    QTest::addColumn<QVariant>("dose");      // invalid: empty
    QTest::addColumn<QVariant>("computed");  // invalid: empty
    QTest::addColumn<bool>("noDecimals");
    QTest::addColumn<QString>("emesis");
    QTest::addColumn<QString>("administration");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("expected");  // DOZ|HESAP_DOZ|EMESIZ|VERILIS_SEKLI|GUN_1|types

    const QString iv = QStringLiteral("IV 30 dk");
    QTest::newRow("as typed") << QVariant(75.0) << QVariant(144.6) << false << "2" << iv << "1"
                              << "75.0|144.6|2|IV 30 dk|1|real|real|integer";
    QTest::newRow("empty dose is 0") << QVariant() << QVariant(144.6) << false << "2" << iv << "1"
                                     << "0.0|144.6|2|IV 30 dk|1|real|real|integer";
    QTest::newRow("empty emesis is 0") << QVariant(75.0) << QVariant(144.6) << false << "" << iv << "1"
                                       << "75.0|144.6|0|IV 30 dk|1|real|real|integer";
    QTest::newRow("whole dose, up") << QVariant(75.0) << QVariant(144.6) << true << "2" << iv << "1"
                                    << "75.0|145.0|2|IV 30 dk|1|real|real|integer";
    QTest::newRow("whole dose, half to even") << QVariant(75.0) << QVariant(144.5) << true << "2" << iv << "1"
                                              << "75.0|144.0|2|IV 30 dk|1|real|real|integer";
    QTest::newRow("whole dose, large") << QVariant(1.5) << QVariant(1234.56) << true << "1" << iv << "1"
                                       << "1.5|1235.0|1|IV 30 dk|1|real|real|integer";
    QTest::newRow("empty computed dose is no number")
        << QVariant(5.0) << QVariant() << false << "3" << iv << "1" << "5.0|<null>|3|IV 30 dk|1|real|null|integer";
    QTest::newRow("apostrophes as typed")
        << QVariant(75.0) << QVariant(144.6) << false << "2" << QString::fromUtf8("Ankara'da 30 dk'da, SF'le")
        << QString::fromUtf8("1'inci gün") << QString::fromUtf8("75.0|144.6|2|Ankara'da 30 dk'da, SF'le|1'inci gün|real|real|integer");
    QTest::newRow("quote and SQL in a cell")
        << QVariant(75.0) << QVariant(144.6) << false << "2" << iv << "x'); DELETE FROM t_hasta_kur; --"
        << "75.0|144.6|2|IV 30 dk|x'); DELETE FROM t_hasta_kur; --|real|real|integer";
}

void TestCourseWriter::storedValues()
{
    QFETCH(QVariant, dose);
    QFETCH(QVariant, computed);
    QFETCH(bool, noDecimals);
    QFETCH(QString, emesis);
    QFETCH(QString, administration);
    QFETCH(QString, day);
    QFETCH(QString, expected);
    CourseFixture f;
    QVERIFY(f.prepare());
    Dataset q(f.connection);
    q.setSql(kCourses);
    q.open();
    typeNewCourse(q);
    DrugTableRow row = drug(11, 0, 0, day);
    row.dose = dose.isValid() ? std::optional<double>(dose.toDouble()) : std::nullopt;
    row.computed.value = computed.isValid() ? std::optional<double>(computed.toDouble()) : std::nullopt;
    row.emesis = emesis;
    row.administration = administration;
    QVERIFY(CourseWriter(f.connection).save(q, {row}, {application(QStringLiteral("1. Kür"), QDate(2026, 12, 28))}, noDecimals));
    const qint64 id = q.field(QStringLiteral("Id")).asInteger();
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT DOZ, HESAP_DOZ, EMESIZ, VERILIS_SEKLI, GUN_1, typeof(DOZ), "
                                             "typeof(HESAP_DOZ), typeof(EMESIZ) FROM t_hasta_kur_detay "
                                             "WHERE HASTA_KUR_ID=%1").arg(id)),
             QStringList{expected});
    QCOMPARE(courseRows(f.db()).size(), 5);
    QVERIFY(f.errors.isEmpty());
}

void TestCourseWriter::courseWithoutDatesGetsToday()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    f.clock.set(QDateTime(QDate(2027, 2, 3), QTime(16, 45)));
    Dataset q(f.connection);
    q.setSql(kCourses);
    q.open();
    typeNewCourse(q);
    QVERIFY(CourseWriter(f.connection).save(q, {drug(11, 75, 147)}, {}, false));
    const qint64 id = q.field(QStringLiteral("Id")).asInteger();
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT HASTA_KUR_ID, KUR_ID, ACIKLAMA, TARIH, TC_No, ONAY_DRM, ONAY_TARIHI "
                                             "FROM t_hasta_kur_uygulama")),
             QStringList{QStringLiteral("%1|1||2027-02-03|11111111111|0|1899-01-30").arg(id)});
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT KUR_TARIHI FROM t_hasta_kur WHERE Id=%1").arg(id)),
             QStringList{"2027-02-03"});
}

void TestCourseWriter::plannedDateFromFirstApplication_data()
{
    QTest::addColumn<QVariant>("planned");  // KUR_TARIHI typed before the save
    QTest::addColumn<QDate>("firstDate");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty takes the first date") << QVariant() << QDate(2027, 1, 4) << "2027-01-04";
    QTest::newRow("empty date takes the first date") << QVariant(QDate(1899, 1, 30)) << QDate(2027, 1, 4) << "2027-01-04";
    QTest::newRow("a date stays") << QVariant(QDate(2027, 1, 2)) << QDate(2027, 1, 4) << "2027-01-02";
    QTest::newRow("first row without date") << QVariant() << QDate() << "1899-01-30";
}

void TestCourseWriter::plannedDateFromFirstApplication()
{
    QFETCH(QVariant, planned);
    QFETCH(QDate, firstDate);
    QFETCH(QString, expected);
    CourseFixture f;
    QVERIFY(f.prepare());
    Dataset q(f.connection);
    q.setSql(kCourses);
    q.open();
    typeNewCourse(q);
    q.setField(QStringLiteral("KUR_TARIHI"), planned);
    const ApplicationRows apps{application(QStringLiteral("1. Kür"), firstDate),
                               application(QStringLiteral("2. Kür"), QDate(2027, 1, 25))};
    QVERIFY(CourseWriter(f.connection).save(q, {drug(11, 75, 147)}, apps, false));
    const qint64 id = q.field(QStringLiteral("Id")).asInteger();
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT KUR_TARIHI FROM t_hasta_kur WHERE Id=%1").arg(id)),
             QStringList{expected});
    // A row without a date is written with the empty date.
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT TARIH FROM t_hasta_kur_uygulama WHERE HASTA_KUR_ID=%1 "
                                             "ORDER BY ACIKLAMA").arg(id)),
             (QStringList{firstDate.isValid() ? firstDate.toString(Qt::ISODate) : "1899-01-30", "2027-01-25"}));
}

void TestCourseWriter::newCourseKeepsEarlierCoursesRows()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    QCOMPARE(seedEarlierApplications(f.db()), QString());
    const QStringList before = applicationTable(f.db());
    Dataset q(f.connection);
    q.setSql(kCourses);
    q.open();
    typeNewCourse(q);
    // Laid out from the protocol's template: the table shows only the new course's dates.
    const ApplicationRows apps{application(QStringLiteral("1. Kür"), QDate(2027, 1, 4)),
                               application(QStringLiteral("2. Kür"), QDate())};
    QVERIFY(CourseWriter(f.connection).save(q, {drug(11, 75, 147)}, apps, false));
    const qint64 id = q.field(QStringLiteral("Id")).asInteger();
    QStringList expected = before;
    expected << QStringLiteral("%1|1|2. Kür|1899-01-30|11111111111|0|1899-01-30").arg(id)
             << QStringLiteral("%1|1|1. Kür|2027-01-04|11111111111|0|1899-01-30").arg(id);
    QCOMPARE(applicationTable(f.db()), expected);

    // Saved again with one date changed and one removed: the course's own rows follow the table,
    // the earlier course's rows stay.
    q.edit();
    QVERIFY(CourseWriter(f.connection).save(q, {drug(11, 75, 147)}, {application(QStringLiteral("1. Kür"), QDate(2027, 1, 5))}, false));
    expected = before;
    expected << QStringLiteral("%1|1|1. Kür|2027-01-05|11111111111|0|1899-01-30").arg(id);
    QCOMPARE(applicationTable(f.db()), expected);
}

void TestCourseWriter::shownEarlierRowsAreRewritten()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    QCOMPARE(seedEarlierApplications(f.db()), QString());
    Dataset q(f.connection);
    q.setSql(kCourses);
    q.open();
    typeNewCourse(q);
    // The table shows course 101's rows (the approved one as it was, the planned one moved) and a
    // row of the new course; 101's rows keep their course number and status.
    ApplicationRows apps{
        application(QStringLiteral("1. Kür"), QDate(2026, 12, 1), course::StatusApproved, 501, 101),
        application(QStringLiteral("2. Kür"), QDate(2026, 12, 29), course::StatusPlanned, 502, 101),
        application(QStringLiteral("3. Kür"), QDate(2027, 1, 19)),
    };
    apps[0].approvalDate = QDate(2026, 12, 1);
    QVERIFY(CourseWriter(f.connection).save(q, {drug(11, 75, 147)}, apps, false));
    const qint64 id = q.field(QStringLiteral("Id")).asInteger();
    QCOMPARE(applicationTable(f.db()), (QStringList{
        QString::fromUtf8("101|1|1. Kür|2026-12-01|11111111111|2|2026-12-01"),
        QString::fromUtf8("101|1|2. Kür|2026-12-29|11111111111|0|1899-01-30"),
        QString::fromUtf8("102|1|1. Kür|2026-12-05|22212300000|0|1899-01-30"),
        QString::fromUtf8("%1|1|3. Kür|2027-01-19|11111111111|0|1899-01-30").arg(id),
    }));
}

void TestCourseWriter::failureLeavesNoPartialCourse_data()
{
    QTest::addColumn<int>("editId");  // 0: a new course
    QTest::addColumn<QString>("trigger");
    const QString onSecondDrug = QStringLiteral(
        "CREATE TRIGGER fail_once BEFORE INSERT ON t_hasta_kur_detay WHEN NEW.SIRA_NO=2 "
        "BEGIN SELECT RAISE(ABORT, 'disk yazma hatası'); END;");
    const QString onSecondDate = QStringLiteral(
        "CREATE TRIGGER fail_once BEFORE INSERT ON t_hasta_kur_uygulama WHEN NEW.ACIKLAMA='2. Kür' "
        "BEGIN SELECT RAISE(ABORT, 'disk yazma hatası'); END;");
    QTest::newRow("new course, second drug row") << 0 << onSecondDrug;
    QTest::newRow("new course, second date") << 0 << onSecondDate;
    QTest::newRow("edited course, second drug row") << 101 << onSecondDrug;
    QTest::newRow("edited course, second date") << 101 << onSecondDate;
}

void TestCourseWriter::failureLeavesNoPartialCourse()
{
    QFETCH(int, editId);
    QFETCH(QString, trigger);
    CourseFixture f;
    QVERIFY(f.prepare());
    QCOMPARE(seedEarlierApplications(f.db()), QString());
    QCOMPARE(execSql(f.db(), QStringLiteral("INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,SIRA_NO) "
                                            "VALUES (101,7,60,118,1)")),
             QString());
    QCOMPARE(execSql(f.db(), trigger), QString());
    const QString everything = QStringLiteral(
        "SELECT 'k', Id, KUR_TARIHI, VIZIT_BILGISI FROM t_hasta_kur UNION ALL "
        "SELECT 'd', HASTA_KUR_ID, ILAC_ID, SIRA_NO FROM t_hasta_kur_detay UNION ALL "
        "SELECT 'u', HASTA_KUR_ID, ACIKLAMA, TARIH FROM t_hasta_kur_uygulama ORDER BY 1, 2, 3, 4");
    const QStringList before = readRows(f.db(), everything);

    Dataset q(f.connection);
    q.setSql(kCourses);
    q.open();
    if (editId) {
        QVERIFY(q.locate(QStringLiteral("Id"), editId));
        q.edit();
        q.setField(QStringLiteral("KUR_TARIHI"), QVariant());
    } else {
        typeNewCourse(q);
    }
    q.setField(QStringLiteral("VIZIT_BILGISI"), QString::fromUtf8("Kür notu"));
    const DrugRows drugs{drug(11, 75, 147), drug(12, 600, 1176), drug(13, 100, 196)};
    ApplicationRows apps{application(QStringLiteral("1. Kür"), QDate(2027, 1, 4)),
                         application(QStringLiteral("2. Kür"), QDate(2027, 1, 25)),
                         application(QStringLiteral("3. Kür"), QDate(2027, 2, 15))};
    if (editId)  // the table shows the course's saved rows
        apps = {application(QStringLiteral("1. Kür"), QDate(2027, 1, 4), 0, 501, 101),
                application(QStringLiteral("2. Kür"), QDate(2027, 1, 25), 0, 502, 101),
                application(QStringLiteral("3. Kür"), QDate(2027, 2, 15))};

    CourseWriter writer(f.connection);
    QVERIFY(!writer.save(q, drugs, apps, false));
    QCOMPARE(f.errors.size(), 1);
    QVERIFY(f.errors.first().startsWith(QStringLiteral("Hata|")));
    QVERIFY(f.errors.first().contains(QStringLiteral("disk yazma hatası")));
    QCOMPARE(readRows(f.db(), everything), before);
    // The record is still being written, with what was typed.
    QCOMPARE(q.state(), editId ? Dataset::State::Edit : Dataset::State::Insert);
    QCOMPARE(q.field(QStringLiteral("VIZIT_BILGISI")).asString(), QString::fromUtf8("Kür notu"));
    QCOMPARE(q.field(QStringLiteral("TC_No")).asString(), kPatient);
    QVERIFY(q.field(QStringLiteral("KUR_TARIHI")).isNull());

    // The cause removed and the first date changed meanwhile, the retry stores the whole course.
    QCOMPARE(execSql(f.db(), QStringLiteral("DROP TRIGGER fail_once")), QString());
    apps[0].date = QDate(2027, 1, 6);
    QVERIFY(writer.save(q, drugs, apps, false));
    QCOMPARE(f.errors.size(), 1);
    QCOMPARE(q.state(), Dataset::State::Browse);
    const qint64 id = q.field(QStringLiteral("Id")).asInteger();
    if (editId)
        QCOMPARE(id, qint64(editId));
    QCOMPARE(detailRows(f.db(), id), (QStringList{"11|1", "12|2", "13|3"}));
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT KUR_TARIHI, VIZIT_BILGISI FROM t_hasta_kur WHERE Id=%1").arg(id)),
             QStringList{QString::fromUtf8("2027-01-06|Kür notu")});
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT ACIKLAMA, TARIH FROM t_hasta_kur_uygulama WHERE HASTA_KUR_ID=%1 "
                                             "ORDER BY ACIKLAMA").arg(id)),
             (QStringList{QString::fromUtf8("1. Kür|2027-01-06"), QString::fromUtf8("2. Kür|2027-01-25"),
                          QString::fromUtf8("3. Kür|2027-02-15")}));
    // Another patient's rows of the protocol are untouched.
    QCOMPARE(readRows(f.db(), QStringLiteral("SELECT COUNT(*) FROM t_hasta_kur_uygulama WHERE TC_No='22212300000'")),
             QStringList{"1"});
}

void TestCourseWriter::anotherWorkstationWriting()
{
    CourseFixture f;
    QVERIFY(f.prepare());
    f.connection.setBusyTimeout(50);
    Dataset q(f.connection);
    q.setSql(kCourses);
    q.open();
    typeNewCourse(q);
    const DrugRows drugs{drug(11, 75, 147), drug(12, 600, 1176)};
    const ApplicationRows apps{application(QStringLiteral("1. Kür"), QDate(2027, 1, 4))};
    CourseWriter writer(f.connection);
    bool saved = false;
    if (onServer()) {
        // The other workstation holds the course table while it writes.
        ServerSession other(f.db());
        QCOMPARE(other.exec(QStringLiteral("BEGIN; LOCK TABLE t_hasta_kur IN EXCLUSIVE MODE")), QString());
        saved = writer.save(q, drugs, apps, false);
        QCOMPARE(other.exec(QStringLiteral("ROLLBACK")), QString());
    } else {
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(f.db().toUtf8().constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        saved = writer.save(q, drugs, apps, false);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    QVERIFY(!saved);
    QCOMPARE(f.errors.size(), 1);
    QVERIFY(f.errors.first().contains(QString::fromUtf8("Veritabanı başka bir iş istasyonunda kullanılıyor")));
    QCOMPARE(q.state(), Dataset::State::Insert);
    QCOMPARE(courseRows(f.db()).size(), 4);
    // Once the other workstation is done, the same course is stored.
    QVERIFY(writer.save(q, drugs, apps, false));
    QCOMPARE(detailRows(f.db(), q.field(QStringLiteral("Id")).asInteger()), (QStringList{"11|1", "12|2"}));
    QCOMPARE(courseRows(f.db()).size(), 5);
}

QTEST_MAIN(TestCourseWriter)
#include "tst_course_writer.moc"
