// The patient list read lazily: scrolled to its end it shows what a full read shows, in the same
// order; sorting and the incremental search over rows never fetched find what they find over a
// full read; a save of this workstation re-reads only its row; another workstation's inserts,
// deletes and changes appear after a refresh, without the list being reset; an export writes
// every row.

#include "patient_fixture.h"

#include "connection.h"
#include "dataset.h"
#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "grid_export.h"
#include "lazy_list_model.h"
#include "plain_sql.h"
#include "scripted_dialogs.h"
#include "sql_exec.h"
#include "temp_program_dir.h"
#include "turkish.h"
#include "turkish_locale.h"

#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace zev;
using namespace zev::test;

namespace {

// More rows than a few blocks, identity numbers not in insertion order, surnames that repeat
// with Turkish letters, empty values among them.
constexpr int kPatients = 700;

const QStringList kSurnames{"Öztürk", "Işık", "Çelik", "ılgaz", "İnce", "Şahin", "Acar", "Güneş", "Uçar", "Demir"};
const QStringList kNames{"İsmail", "Ayşe", "Ömer", "Zeynep", "Çağla", "Ilgın", "Mehmet", "Şule"};

QString tcOf(int i)
{
    // Scattered: insertion order is not key order.
    return QString::number(10000000000LL + (qint64(i) * 7919) % 90000000000LL);
}

QString seedSql()
{
    QString sql = QStringLiteral("BEGIN;");
    for (int i = 0; i < kPatients; ++i) {
        const QString surname = i % 13 == 0 ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(kSurnames[i % kSurnames.size()]);
        const QString age = i % 17 == 0 ? QStringLiteral("NULL") : QString::number(20 + (i * 37) % 70);
        const QString date = i % 11 == 0 ? QStringLiteral("NULL")
                                         : QStringLiteral("'%1'").arg(QDate(2020, 1, 1).addDays((i * 53) % 1500).toString(Qt::ISODate));
        sql += QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas,Kilo,Cinsiyet,Tani_Tarihi,Sigara_Drm,Tel1) "
                              "VALUES ('%1','%2',%3,%4,%5,'%6',%7,%8,'0532%9');")
                   .arg(tcOf(i), kNames[i % kNames.size()], surname, age, QString::number(50 + i % 40),
                        i % 2 ? QStringLiteral("E") : QStringLiteral("K"), date, QString::number(i % 3 == 0 ? 1 : 0))
                   .arg(i, 7, 10, QLatin1Char('0'));
    }
    return sql + QStringLiteral("COMMIT;");
}

QList<ui::GridColumn> listColumns()
{
    using ui::GridColumn;
    const ui::ValueTexts sex{{QStringLiteral("E"), QStringLiteral("ERKEK")}, {QStringLiteral("K"), QStringLiteral("KADIN")}};
    return {
        GridColumn::text(QStringLiteral("T.C. No"), QStringLiteral("TC_No")),
        GridColumn::text(QStringLiteral("Hasta Adı"), QStringLiteral("Ad")),
        GridColumn::text(QStringLiteral("Hasta Soyadı"), QStringLiteral("Soyad")),
        GridColumn::date(QStringLiteral("Tanı Tarihi"), QStringLiteral("Tani_Tarihi")),
        GridColumn::number(QStringLiteral("Yaş"), QStringLiteral("Yas")),
        GridColumn::number(QStringLiteral("Kilo"), QStringLiteral("Kilo")),
        GridColumn::mapped(QStringLiteral("Cinsiyet"), QStringLiteral("Cinsiyet"), sex),
        GridColumn::byType(QStringLiteral("Sigara Kullanımı"), QStringLiteral("Sigara_Drm")),
        GridColumn::text(QStringLiteral("Telefon"), QStringLiteral("Tel1")),
    };
}

// The rows as the grid shows them, one line per row, the cells joined by '|'.
QStringList shownRows(const QAbstractItemModel& m)
{
    QStringList rows;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m.columnCount(); ++c)
            cells << m.index(r, c).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

// The file's data version tells another workstation's commit from none; the server cannot tell,
// so there a refresh always reads the keys again (and must still show what a full read shows).
bool engineTellsOtherCommits() { return !onServer(); }

}  // namespace

class TstPatientListLazy : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    std::unique_ptr<Connection> conn;
    std::unique_ptr<Dataset> full;          // today's full read, in key order
    std::unique_ptr<ui::DatasetTableModel> fullModel;

    void readFully(const QString& condition = {}, const SqlValues& values = {})
    {
        fullModel.reset();
        full = std::make_unique<Dataset>(*conn, QStringLiteral("qHasta"));
        QVERIFY(ExecuteSql(*full,
                           QStringLiteral("SELECT * from t_hasta_tanim") + (condition.isEmpty() ? QString() : " where " + condition)
                               + QStringLiteral(" ORDER BY TC_No"),
                           values));
        fullModel = std::make_unique<ui::DatasetTableModel>(*full, listColumns());
    }

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }
    void init()
    {
        dir = std::make_unique<TempProgramDir>();
        QVERIFY(dir->isValid());
        QCOMPARE(execSql(dir->databasePath(), seedSql()), QString());
        conn = std::make_unique<Connection>();
        useDatabase(*conn, *dir);
        conn->setErrorReporter([](const QString& title, const QString& text) {
            QFAIL(qPrintable(QStringLiteral("unexpected box %1: %2").arg(title, text)));
        });
        conn->open();
    }
    void cleanup()
    {
        fullModel.reset();
        full.reset();
        conn.reset();
        dir.reset();
    }

    void scrollingToTheEndShowsWhatAFullReadShows_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("word");
        QTest::newRow("every patient") << QString() << QString();
        QTest::newRow("surname search, Turkish letters") << QStringLiteral("Soyad like :KELIME") << QStringLiteral("%ı%");
        QTest::newRow("number search") << QStringLiteral("TC_No like :KELIME") << QStringLiteral("%12%");
        QTest::newRow("nothing found") << QStringLiteral("Ad like :KELIME") << QStringLiteral("%Zeki%");
    }
    void scrollingToTheEndShowsWhatAFullReadShows()
    {
        QFETCH(QString, condition);
        QFETCH(QString, word);
        const SqlValues values = condition.isEmpty() ? SqlValues{} : SqlValues{{QStringLiteral("KELIME"), word}};
        readFully(condition, values);
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns());
        QVERIFY(lazy.setCondition(condition, values));
        QCOMPARE(lazy.blockReads(), 0);  // nothing but the keys until a row is asked for
        QCOMPARE(lazy.rowCount(), full->recordCount());
        QCOMPARE(shownRows(lazy), shownRows(*fullModel));
        // Every block read once, and no more kept than the bound.
        QCOMPARE(lazy.blockReads(), (lazy.rowCount() + ui::LazyListModel::kBlockRows - 1) / ui::LazyListModel::kBlockRows);
        QVERIFY(lazy.keptRows() <= ui::LazyListModel::kKeptRows);
        if (condition.isEmpty())
            QCOMPARE(lazy.rowCount(), kPatients);
        else if (word != "%Zeki%")
            QVERIFY(lazy.rowCount() > 0 && lazy.rowCount() < kPatients);
    }

    void sortingOverRowsNeverFetchedMatchesAFullRead_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("order");
        QTest::newRow("surname, Turkish order") << "Soyad" << int(Qt::AscendingOrder);
        QTest::newRow("surname, descending") << "Soyad" << int(Qt::DescendingOrder);
        QTest::newRow("age, numbers with empties") << "Yas" << int(Qt::AscendingOrder);
        QTest::newRow("diagnosis date") << "Tani_Tarihi" << int(Qt::DescendingOrder);
        QTest::newRow("sex, as shown") << "Cinsiyet" << int(Qt::AscendingOrder);
        QTest::newRow("yes/no by its field's type") << "Sigara_Drm" << int(Qt::AscendingOrder);
    }
    void sortingOverRowsNeverFetchedMatchesAFullRead()
    {
        QFETCH(QString, field);
        QFETCH(int, order);
        readFully();
        ui::TurkishSortProxy fullSort;
        fullSort.setSourceModel(fullModel.get());
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns());
        QVERIFY(lazy.setCondition());
        ui::TurkishSortProxy lazySort;
        lazySort.setSourceModel(&lazy);
        const int col = lazy.columnOf(field);
        QVERIFY(col >= 0);
        fullSort.sort(col, Qt::SortOrder(order));
        lazySort.sort(col, Qt::SortOrder(order));
        // The sort read the one column, no row.
        QCOMPARE(lazy.blockReads(), 0);
        QCOMPARE(lazy.columnReads(), 1);
        QStringList fullKeys, lazyKeys;
        for (int r = 0; r < kPatients; ++r) {
            fullKeys << fullSort.index(r, 0).data().toString();
            lazyKeys << lazy.keyAt(lazySort.mapToSource(lazySort.index(r, 0)).row());
        }
        QCOMPARE(lazyKeys, fullKeys);
        QCOMPARE(shownRows(lazySort), shownRows(fullSort));
    }

    void incrementalSearchOverRowsNeverFetchedMatchesAFullRead_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QString>("typed");
        QTest::newRow("surname, dotless capital typed") << "Soyad" << false << "IL";
        QTest::newRow("surname, sorted, dotted i typed") << "Soyad" << true << "i";
        QTest::newRow("surname, sorted, Ş") << "Soyad" << true << "şa";
        QTest::newRow("first name") << "Ad" << false << "zey";
        QTest::newRow("sex as shown") << "Cinsiyet" << true << "ka";
        QTest::newRow("nothing begins so") << "Ad" << false << "Xq";
    }
    void incrementalSearchOverRowsNeverFetchedMatchesAFullRead()
    {
        QFETCH(QString, field);
        QFETCH(bool, sorted);
        QFETCH(QString, typed);
        readFully();
        ui::DatasetGrid grid;
        grid.setDatasetModel(fullModel.get());
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns());
        QVERIFY(lazy.setCondition());
        ui::TurkishSortProxy lazySort;
        lazySort.setSourceModel(&lazy);
        const int col = lazy.columnOf(field);
        if (sorted) {
            grid.sortByColumn(lazy.columnOf("Soyad"), Qt::AscendingOrder);
            lazySort.sort(lazy.columnOf("Soyad"), Qt::AscendingOrder);
        }
        const int expected = grid.findRowStartingWith(col, typed);
        // As the grid searches: the column read whole, then the rows in the order shown.
        const qint64 blocks = lazy.blockReads();
        lazy.readColumn(col);
        int found = -1;
        const QString folded = turkish::fold(typed);
        for (int r = 0; r < lazySort.rowCount() && found < 0; ++r)
            if (turkish::fold(lazySort.index(r, col).data().toString()).startsWith(folded))
                found = r;
        QCOMPARE(lazy.blockReads(), blocks);
        QCOMPARE(found, expected);
        if (typed != "Xq")
            QVERIFY(found >= 0);
        if (found >= 0)
            QCOMPARE(lazy.keyAt(lazySort.mapToSource(lazySort.index(found, 0)).row()),
                     grid.model()->index(expected, 0).data().toString());
    }

    void aSaveRereadsOnlyItsRow()
    {
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns());
        QVERIFY(lazy.setCondition());
        const int surname = lazy.columnOf("Soyad");
        lazy.readColumn(surname);  // a sorted list keeps its column up to date too
        const int row = 300;
        const QString tc = lazy.keyAt(row);
        const QString before = lazy.displayText(row + 1, surname);
        const qint64 blocks = lazy.blockReads();
        QSignalSpy resets(&lazy, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&lazy, &QAbstractItemModel::dataChanged);
        Dataset write(*conn);
        QVERIFY(ExecuteCommand(write, QStringLiteral("UPDATE t_hasta_tanim SET Soyad=:S, Yas=:Y WHERE TC_No=:TC"),
                               {{"S", "Yıldırım'ın"}, {"Y", 44}, {"TC", tc}}));
        QVERIFY(lazy.outdated());
        QCOMPARE(lazy.refreshKey(tc), row);
        QCOMPARE(lazy.displayText(row, surname), QString("Yıldırım'ın"));
        QCOMPARE(lazy.displayText(row, lazy.columnOf("Yas")), QString("44"));
        QCOMPARE(lazy.displayText(row + 1, surname), before);
        QCOMPARE(lazy.keyReads(), 1);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), row);
        // Its own write is read: nothing is left for a refresh to read again.
        const bool tells = engineTellsOtherCommits();
        QCOMPARE(lazy.outdated(), !tells);
        QCOMPARE(lazy.refreshIfChanged(0, 40), !tells);
        const qint64 keyReads = lazy.keyReads();
        QCOMPARE(keyReads, tells ? 1 : 2);
        if (tells)
            QVERIFY(lazy.blockReads() - blocks <= 1);
        QCOMPARE(lazy.displayText(row, surname), QString("Yıldırım'ın"));

        // A new patient takes its place in key order; a deleted one goes.
        QSignalSpy inserted(&lazy, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&lazy, &QAbstractItemModel::rowsRemoved);
        const QString added = QStringLiteral("10000000001");
        QVERIFY(ExecuteCommand(write, QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES (:TC,'Ali','Can')"),
                               {{"TC", added}}));
        QCOMPARE(lazy.keyAt(0), QString("10000000000"));
        QCOMPARE(lazy.refreshKey(added), 1);
        QCOMPARE(lazy.rowCount(), kPatients + 1);
        QCOMPARE(lazy.displayText(1, surname), QString("Can"));
        QCOMPARE(lazy.keyAt(row + 1), tc);
        QCOMPARE(inserted.count(), 1);
        QVERIFY(ExecuteCommand(write, QStringLiteral("DELETE FROM t_hasta_tanim WHERE TC_No=:TC"), {{"TC", tc}}));
        QCOMPARE(lazy.refreshKey(tc), -1);
        QCOMPARE(lazy.rowOfKey(tc), -1);
        QCOMPARE(lazy.rowCount(), kPatients);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(lazy.keyReads(), keyReads);
        readFully();
        QCOMPARE(shownRows(lazy), shownRows(*fullModel));
    }

    void aSavedRowTheSearchNoLongerSelectsLeavesTheList()
    {
        const SqlValues word{{QStringLiteral("KELIME"), QStringLiteral("%Acar%")}};
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns());
        QVERIFY(lazy.setCondition(QStringLiteral("Soyad like :KELIME"), word));
        const int count = lazy.rowCount();
        QVERIFY(count > 2);
        const QString tc = lazy.keyAt(1);
        Dataset write(*conn);
        QVERIFY(ExecuteCommand(write, QStringLiteral("UPDATE t_hasta_tanim SET Soyad='Kaya' WHERE TC_No=:TC"), {{"TC", tc}}));
        QCOMPARE(lazy.refreshKey(tc), -1);
        QCOMPARE(lazy.rowCount(), count - 1);
        readFully(QStringLiteral("Soyad like :KELIME"), word);
        QCOMPARE(shownRows(lazy), shownRows(*fullModel));
    }

    void anotherWorkstationsWritesAppearAfterARefresh()
    {
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns());
        QVERIFY(lazy.setCondition());
        const int surname = lazy.columnOf("Soyad");
        for (int r = 0; r < 40; ++r)
            lazy.displayText(r, surname);  // the rows in view
        lazy.displayText(650, surname);    // and a block scrolled past
        const QString changed = lazy.keyAt(5);
        const QString gone = lazy.keyAt(10);
        const QString kept = lazy.keyAt(20);
        const bool tells = engineTellsOtherCommits();
        QCOMPARE(lazy.outdated(), !tells);
        QCOMPARE(lazy.refreshIfChanged(0, 40), !tells);
        const qint64 keyReads = lazy.keyReads();
        // Another workstation: its own connection to the file.
        QCOMPARE(execSql(dir->databasePath(),
                         QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('10000000002','Can','Acar');"
                                        "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('99999999999','Su','Ekin');"
                                        "DELETE FROM t_hasta_tanim WHERE TC_No='%1';"
                                        "UPDATE t_hasta_tanim SET Soyad='Başka' WHERE TC_No='%2';")
                             .arg(gone, changed)),
                 QString());
        QCOMPARE(lazy.rowCount(), kPatients);  // nothing seen until the refresh
        QVERIFY(lazy.outdated());
        QSignalSpy resets(&lazy, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&lazy, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&lazy, &QAbstractItemModel::rowsRemoved);
        const qint64 blocks = lazy.blockReads();
        QVERIFY(lazy.refreshIfChanged(0, 40));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(lazy.keyReads(), keyReads + 1);
        // Only the rows in view were read again.
        QCOMPARE(lazy.blockReads() - blocks, 1);
        QCOMPARE(lazy.rowCount(), kPatients + 1);
        QCOMPARE(lazy.keyAt(1), QString("10000000002"));
        QCOMPARE(lazy.keyAt(lazy.rowCount() - 1), QString("99999999999"));
        QCOMPARE(lazy.rowOfKey(gone), -1);
        QCOMPARE(lazy.displayText(lazy.rowOfKey(changed), surname), QString("Başka"));
        QCOMPARE(lazy.keyAt(lazy.rowOfKey(kept)), kept);
        QCOMPARE(lazy.refreshIfChanged(0, 40), !tells);
        readFully();
        QCOMPARE(shownRows(lazy), shownRows(*fullModel));
    }

    void theCurrentRowFollowsItsKeyThroughARefresh()
    {
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns());
        QVERIFY(lazy.setCondition());
        lazy.setCurrentRow(100);
        const QString tc = lazy.keyAt(100);
        QCOMPARE(lazy.headerData(100, Qt::Vertical).toString(), ui::DatasetTableModel::rowIndicator());
        QCOMPARE(execSql(dir->databasePath(),
                         QStringLiteral("INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('10000000003','Can');"
                                        "INSERT INTO t_hasta_tanim (TC_No,Ad) VALUES ('10000000004','Su');")),
                 QString());
        QVERIFY(lazy.refreshIfChanged(0, 30));
        QCOMPARE(lazy.currentRow(), 102);
        QCOMPARE(lazy.keyAt(lazy.currentRow()), tc);
    }

    void exportWritesEveryRow_data()
    {
        QTest::addColumn<int>("sortColumn");
        QTest::newRow("in key order") << -1;
        QTest::newRow("sorted by surname") << 2;
    }
    void exportWritesEveryRow()
    {
        QFETCH(int, sortColumn);
        readFully();
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns());
        QVERIFY(lazy.setCondition());
        ui::DatasetGrid view;
        view.setListModel(&lazy);
        ui::TurkishSortProxy fullSort;
        fullSort.setSourceModel(fullModel.get());
        if (sortColumn >= 0) {
            view.sortByColumn(sortColumn, Qt::AscendingOrder);
            fullSort.sort(sortColumn, Qt::AscendingOrder);
        }
        view.resize(800, 300);
        ScriptedDialogs dialogs;
        QDir(dir->path()).mkpath(QStringLiteral("Raporlar"));
        const QString reports = dir->filePath(QStringLiteral("Raporlar"));
        dialogs.answerSaveFile(reports + QStringLiteral("/hastalar"));
        dialogs.answerAsk(false);
        const QString path = stats::ExportGrid(stats::ExportPlace(dialogs, reports), stats::ExportKind::Text, view,
                                               QStringLiteral("Hasta Kayıtları"));
        QVERIFY(!path.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), kPatients + 1);
        lines.removeFirst();  // the captions
        QStringList expected = shownRows(fullSort);
        for (QString& l : expected)
            l.replace('|', ';');
        QCOMPARE(lines, expected);
        QVERIFY(lazy.keptRows() <= ui::LazyListModel::kKeptRows);
        // In the order shown, sorted or not, the rows come in full fetches.
        QVERIFY2(lazy.blockReads() <= kPatients / ui::LazyListModel::kBlockRows + 2,
                 qPrintable(QString::number(lazy.blockReads())));
    }

    void aSortedGridFetchesTheRowsItShowsTogether()
    {
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns());
        QVERIFY(lazy.setCondition());
        ui::DatasetGrid grid;
        grid.setListModel(&lazy);
        grid.sortByColumn(lazy.columnOf("Soyad"), Qt::DescendingOrder);
        const QAbstractItemModel* shown = grid.model();
        for (int v = 0; v < ui::LazyListModel::kBlockRows; ++v)
            shown->index(v, lazy.columnOf("Ad")).data();
        QCOMPARE(lazy.blockReads(), 1);
        for (int v = 300; v < 300 + ui::LazyListModel::kBlockRows * 3 / 4; ++v)  // all within its first fetch
            shown->index(v, lazy.columnOf("Tel1")).data();
        QCOMPARE(lazy.blockReads(), 2);
        QCOMPARE(lazy.keptRows(), 2 * ui::LazyListModel::kBlockRows);
    }

    void aFailedReadIsReportedAndLeavesTheListEmpty()
    {
        QStringList boxes;
        conn->setErrorReporter([&](const QString& title, const QString& text) { boxes << title + '|' + text; });
        ui::LazyListModel lazy(*conn, QStringLiteral("t_hasta_tanim"), listColumns());
        QVERIFY(lazy.setCondition());
        QVERIFY(!lazy.setCondition(QStringLiteral("NoSuchColumn like :KELIME"), {{"KELIME", "%a%"}}));
        QCOMPARE(lazy.rowCount(), 0);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first().startsWith("Hata|"));
        QVERIFY(lazy.outdated());  // the next refresh tries again
    }

    // ---------------------------------------------------------------- in the patient window

    void theWindowsSaveRereadsOnlyTheSavedRow()
    {
        PatientFixture f;
        QVERIFY(f.prepare());
        patients::TF_Hasta& w = f.open();
        ui::LazyListModel* list = w.patientList();
        QVERIFY(f.select("22222222222"));
        const qint64 keyReads = list->keyReads();
        f.dialogs.script.answerAsk(true);
        QVERIFY(f.trigger("actEdit"));
        typeInto(w.cxAd, "Ayşegül");
        f.dialogs.script.answerAsk(true);
        QVERIFY(f.trigger("actSave"));
        QCOMPARE(w.qHasta.state(), Dataset::State::Browse);
        QCOMPARE(w.PageControl1->currentWidget(), w.pgList);
        const int row = list->rowOfKey("22222222222");
        QCOMPARE(list->displayText(row, list->columnOf("Ad")), QString("Ayşegül"));
        QCOMPARE(list->currentRow(), row);
        QCOMPARE(w.qHasta.field("Ad").asString(), QString("Ayşegül"));
        const bool tells = engineTellsOtherCommits();
        if (tells)
            QCOMPARE(list->keyReads(), keyReads);  // the keys were not read again
        // Leaving and coming back reads nothing again either: nothing else was written.
        const qint64 afterSave = list->keyReads();
        w.PageControl1->setCurrentWidget(w.pgDetail);
        w.PageControl1->setCurrentWidget(w.pgList);
        if (tells)
            QCOMPARE(list->keyReads(), afterSave);
        QCOMPARE(list->rowOfKey("22222222222"), row);
        QCOMPARE(list->displayText(row, list->columnOf("Ad")), QString("Ayşegül"));
        QCOMPARE(list->currentRow(), row);
        QVERIFY(f.errors.isEmpty());
    }

    void anotherWorkstationsWritesAppearAtTheNextPageChange()
    {
        PatientFixture f;
        QVERIFY(f.prepare());
        patients::TF_Hasta& w = f.open();
        ui::LazyListModel* list = w.patientList();
        QVERIFY(f.select("22222222222"));
        QCOMPARE(f.exec("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('10000000009','Deniz','Kaya');"
                        "DELETE FROM t_hasta_tanim WHERE TC_No='33312300000';"
                        "UPDATE t_hasta_tanim SET Tel1='05320000000' WHERE TC_No='22222222222';"),
                 QString());
        QSignalSpy resets(list, &QAbstractItemModel::modelReset);
        w.PageControl1->setCurrentWidget(w.pgDetail);
        QStringList keys;
        for (int r = 0; r < list->rowCount(); ++r)
            keys << list->keyAt(r);
        QCOMPARE(keys, (QStringList{"10000000009", "11111111111", "22222222222", "44444444123", "55555555555"}));
        QCOMPARE(resets.count(), 0);
        // The current patient stays current, read again.
        QCOMPARE(w.qHasta.field("TC_No").asString(), QString("22222222222"));
        QCOMPARE(w.qHasta.field("Tel1").asString(), QString("05320000000"));
        QCOMPARE(list->keyAt(list->currentRow()), QString("22222222222"));
        QCOMPARE(list->displayText(list->currentRow(), list->columnOf("Tel1")), QString("05320000000"));
        QCOMPARE(w.Grid_Hasta->datasetRow(w.Grid_Hasta->currentIndex().row()), list->currentRow());
    }

    void aCurrentPatientDeletedElsewhereGivesWayToTheNextRow()
    {
        PatientFixture f;
        QVERIFY(f.prepare());
        patients::TF_Hasta& w = f.open();
        ui::LazyListModel* list = w.patientList();
        QVERIFY(f.select("33312300000"));
        const int row = list->currentRow();
        QCOMPARE(f.exec("DELETE FROM t_hasta_tanim WHERE TC_No='33312300000';"), QString());
        w.PageControl1->setCurrentWidget(w.pgDetail);
        QCOMPARE(list->currentRow(), row);
        QCOMPARE(w.qHasta.field("TC_No").asString(), QString("44444444123"));
        QVERIFY(w.actEdit->isEnabled());
    }

    void aSortedListMovesInTheOrderShown()
    {
        PatientFixture f;
        QVERIFY(f.prepare());
        patients::TF_Hasta& w = f.open();
        w.Grid_Hasta->sortByColumn(w.patientList()->columnOf("Soyad"), Qt::AscendingOrder);
        QVERIFY(f.trigger("actFirstRecord"));
        QStringList surnames{w.qHasta.field("Soyad").asString()};
        for (int i = 0; i < 4; ++i) {
            QVERIFY(f.trigger("actNextRecord"));
            surnames << w.qHasta.field("Soyad").asString();
        }
        QStringList sorted = surnames;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return turkish::compare(a, b) < 0; });
        QCOMPARE(surnames, sorted);
        QCOMPARE(QSet<QString>(surnames.begin(), surnames.end()).size(), 5);
    }
};

QTEST_MAIN(TstPatientListLazy)
#include "tst_patient_list_lazy.moc"
