// The dataset grid: the table model over a real query (checked by QAbstractItemModelTester through
// every dataset event), display maps and lookups, the row indicator, choosing rows, incremental
// search with Turkish letters, sorting in Turkish order without re-running the query, the column
// chooser.

#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "lookup_model.h"
#include "ui_fixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace zev;
using namespace zev::ui;

class TstUiGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Db> m_db;
    std::unique_ptr<Dataset> m_q;
    std::unique_ptr<Dataset> m_cities;
    std::unique_ptr<LookupListModel> m_cityList;
    std::unique_ptr<DatasetTableModel> m_model;
    std::unique_ptr<QWidget> m_window;
    DatasetGrid* m_grid = nullptr;

    QList<GridColumn> patientColumns() const
    {
        return {
            GridColumn::text("T.C. No", "TC_No"),
            GridColumn::text("Hasta Adı", "Ad"),
            GridColumn::text("Hasta Soyadı", "Soyad"),
            GridColumn::lookupText("Şehir", "Sehir_Id", m_cityList.get()),
            GridColumn::mapped("Cinsiyet", "Cinsiyet", {{"E", "ERKEK"}, {"K", "KADIN"}}),
            GridColumn::mapped("Sigara Kullanımı", "Sigara_Drm", yesNoTexts()),
            GridColumn::byType("Alkol", "Alkol_Drm"),
            GridColumn::date("Doğum Tarihi", "DOGUM_TARIHI"),
            GridColumn::number("Yaş", "Yas"),
        };
    }

    int col(const QString& field) const { return m_model->columnOf(field); }

    // The grid's texts of a column, top to bottom as shown.
    QStringList shownColumn(const QString& field) const
    {
        QStringList out;
        const QAbstractItemModel* m = m_grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, col(field)).data().toString();
        return out;
    }

    QString currentSurname() const { return m_q->field("Soyad").asString(); }

    void clickHeader(int column)
    {
        QHeaderView* h = m_grid->horizontalHeader();
        const QPoint p(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
    }

    void clickRow(int viewRow)
    {
        const QRect r = m_grid->visualRect(m_grid->model()->index(viewRow, col("Ad")));
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    void initTestCase()
    {
        test::useTurkishLocale();
        test::quietPlatformWarnings();
    }

    void init()
    {
        m_db = std::make_unique<test::Db>();
        QVERIFY(m_db->dir.isValid());
        QVERIFY2(m_db->seedPatients(), qPrintable(m_db->errors.join('\n')));
        m_cities = std::make_unique<Dataset>(m_db->conn, "qIl");
        QVERIFY(ExecuteSql(*m_cities, "SELECT * FROM t_il ORDER BY Plaka"));
        m_cityList = std::make_unique<LookupListModel>(*m_cities, "sehirID", "normalharf");
        m_q = std::make_unique<Dataset>(m_db->conn, "qHasta");
        QVERIFY(ExecuteSql(*m_q, "SELECT * FROM t_hasta_tanim ORDER BY TC_No"));
        m_model = std::make_unique<DatasetTableModel>(*m_q, patientColumns());
        m_window = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(m_window.get());
        m_grid = new DatasetGrid;
        m_grid->setObjectName("Grid_Hasta");
        l->addWidget(m_grid);
        m_grid->setDatasetModel(m_model.get());
        m_window->resize(1200, 600);
        QVERIFY(test::showActive(*m_window));
        m_grid->setFocus();
    }

    void cleanup()
    {
        m_window.reset();
        m_model.reset();
        m_cityList.reset();
        m_q.reset();
        m_cities.reset();
        m_db.reset();
    }

    void modelsStayConsistentThroughEveryDatasetEvent()
    {
        QAbstractItemModelTester t1(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t2(m_grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m_model->rowCount(), 7);
        m_q->next();
        m_q->last();
        m_q->edit();
        m_q->setField("Ad", "Selin");
        QCOMPARE(m_model->index(6, col("Ad")).data().toString(), QString("Selin"));  // the edited value
        m_q->post();
        m_q->append();
        m_q->setField("TC_No", "30000000001");
        m_q->setField("Soyad", "Yeni");
        m_q->post();
        QCOMPARE(m_model->rowCount(), 8);
        clickHeader(col("Soyad"));
        m_q->deleteCurrent();  // the new row
        QCOMPARE(m_model->rowCount(), 7);
        m_q->setFilter("Cinsiyet='K'");
        m_q->setFiltered(true);
        QCOMPARE(m_model->rowCount(), 2);
        m_q->setFiltered(false);
        m_q->close();
        QCOMPARE(m_model->rowCount(), 0);
        QVERIFY(ExecuteSql(*m_q, "SELECT * FROM t_hasta_tanim WHERE Yas > 40"));
        QCOMPARE(m_model->rowCount(), 3);
        QVERIFY(ExecuteSql(*m_cities, "SELECT * FROM t_il WHERE Plaka < 10"));  // the lookup changes
        QCOMPARE(m_model->index(0, col("Sehir_Id")).data().toString(), QString("Ankara"));
        QCOMPARE(m_model->index(1, col("Sehir_Id")).data().toString(), QString());  // İstanbul is gone
    }

    void modelWithTheDatasetsOwnColumns()
    {
        Dataset q(m_db->conn, "qList");
        QVERIFY(ExecuteSql(q, "SELECT * FROM t_hasta_tanim ORDER BY TC_No"));
        DatasetTableModel all(q);
        QAbstractItemModelTester t(&all, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(all.columnCount(), q.fieldCount());
        QCOMPARE(all.headerData(all.columnOf("Soyad"), Qt::Horizontal).toString(), QString("Soyad"));
        QCOMPARE(all.index(0, all.columnOf("Kilo")).data().toString(), QString("80"));
        QVERIFY(ExecuteSql(q, "SELECT TC_No, Ad&' '&Soyad AS ISIM FROM t_hasta_tanim ORDER BY TC_No"));
        QCOMPARE(all.columnCount(), 2);
        QCOMPARE(all.index(0, 1).data().toString(), QString("İsmail Işık"));
    }

    void showsValuesAsTheColumnSays_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("map E") << "Cinsiyet" << 0 << "ERKEK";
        QTest::newRow("map K") << "Cinsiyet" << 1 << "KADIN";
        QTest::newRow("map: unmapped value as it is") << "Cinsiyet" << 3 << "X";
        QTest::newRow("map: null empty") << "Cinsiyet" << 4 << "";
        QTest::newRow("yes/no true") << "Sigara_Drm" << 0 << "EVET";
        QTest::newRow("yes/no false") << "Sigara_Drm" << 1 << "HAYIR";
        QTest::newRow("yes/no null") << "Sigara_Drm" << 4 << "";
        QTest::newRow("yes/no by type") << "Alkol_Drm" << 1 << "EVET";
        QTest::newRow("lookup") << "Sehir_Id" << 0 << "Ankara";
        QTest::newRow("lookup İ") << "Sehir_Id" << 1 << "İstanbul";
        QTest::newRow("lookup null") << "Sehir_Id" << 2 << "";
        QTest::newRow("date") << "DOGUM_TARIHI" << 1 << "30.11.1981";
        QTest::newRow("empty date") << "DOGUM_TARIHI" << 2 << "";
        QTest::newRow("number") << "Yas" << 2 << "9";
        QTest::newRow("number null") << "Yas" << 3 << "";
    }
    void showsValuesAsTheColumnSays()
    {
        QFETCH(QString, field);
        QFETCH(int, row);
        QFETCH(QString, text);
        QCOMPARE(m_model->index(row, col(field)).data().toString(), text);
    }

    void numbersAlignRightAndCaptionsAreGiven()
    {
        const auto align = [&](const QString& f) {
            return Qt::Alignment(m_model->index(0, col(f)).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(align("Yas"), Qt::Alignment(Qt::AlignRight));
        QCOMPARE(align("Soyad"), Qt::Alignment(Qt::AlignLeft));
        QCOMPARE(m_model->headerData(col("Sehir_Id"), Qt::Horizontal).toString(), QString("Şehir"));
        QVERIFY(!(m_model->flags(m_model->index(0, 0)) & Qt::ItemIsEditable));
    }

    void everyCaptionFitsItsColumn()
    {
        // "Sigara Kullanımı" is wider than a default column; the model set again after a re-read.
        // Measured bold: the captions are drawn so while a row is chosen.
        QHeaderView* h = m_grid->horizontalHeader();
        QFont bold = h->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const auto fits = [&] {
            for (int c = 0; c < m_model->columnCount(); ++c) {
                const QString caption = m_model->headerData(c, Qt::Horizontal).toString();
                if (h->sectionSize(c) < metrics.horizontalAdvance(caption) + 16)
                    return false;
            }
            return true;
        };
        QVERIFY(metrics.horizontalAdvance("Sigara Kullanımı") + 16 > h->defaultSectionSize());
        QVERIFY(fits());
        m_grid->setColumnWidth(col("Sigara_Drm"), 20);
        QVERIFY(ExecuteSql(*m_q, "SELECT * FROM t_hasta_tanim ORDER BY Ad"));
        QVERIFY(fits());
    }

    void rowIndicatorMarksTheCurrentRecord()
    {
        const auto marked = [&] {
            QList<int> rows;
            for (int r = 0; r < m_model->rowCount(); ++r)
                if (m_model->headerData(r, Qt::Vertical).toString() == DatasetTableModel::rowIndicator())
                    rows << r;
            return rows;
        };
        QCOMPARE(marked(), QList<int>{0});
        QSignalSpy header(m_model.get(), &QAbstractItemModel::headerDataChanged);
        m_q->moveTo(3);
        QCOMPARE(marked(), QList<int>{3});
        QVERIFY(header.count() >= 1);
        m_q->last();
        QCOMPARE(marked(), QList<int>{6});
        QCOMPARE(m_grid->currentIndex().row(), m_grid->viewRow(6));
        QVERIFY(m_grid->selectionModel()->isRowSelected(m_grid->viewRow(6), {}));
    }

    void choosingARowMovesTheDataset()
    {
        clickRow(2);
        QCOMPARE(m_q->recNo(), 2);
        QCOMPARE(currentSurname(), QString("Öztürk"));
        QTest::keyClick(m_grid, Qt::Key_Down);
        QCOMPARE(currentSurname(), QString("Şahin"));
        clickHeader(col("Soyad"));  // sorted: Ceylan Çelik Işık İnce Öztürk Sarı Şahin
        QCOMPARE(currentSurname(), QString("Şahin"));  // the record stays current
        QCOMPARE(m_grid->currentIndex().row(), 6);
        clickRow(1);
        QCOMPARE(currentSurname(), QString("Çelik"));
    }

    void theGridDoesNotLeaveARecordBeingEdited()
    {
        m_q->edit();
        clickRow(4);
        QCOMPARE(m_q->recNo(), 0);
        QCOMPARE(m_q->state(), Dataset::State::Edit);
        QTRY_COMPARE(m_grid->currentIndex().row(), 0);
        QVERIFY(!m_grid->nextRow());
        QCOMPARE(m_q->recNo(), 0);
    }

    void incrementalSearchInTheFocusedColumn_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("searchText");
        QTest::newRow("ış finds Işık") << "Soyad" << "ış" << "Işık" << "ış";
        QTest::newRow("capitals IŞ") << "Soyad" << "IŞ" << "Işık" << "IŞ";
        QTest::newRow("ç is not c") << "Soyad" << "çe" << "Çelik" << "çe";
        QTest::newRow("c is not ç") << "Soyad" << "ce" << "Ceylan" << "ce";
        QTest::newRow("in finds İnce") << "Soyad" << "in" << "İnce" << "in";
        QTest::newRow("ş") << "Soyad" << "şa" << "Şahin" << "şa";
        QTest::newRow("s") << "Soyad" << "sa" << "Sarı" << "sa";
        QTest::newRow("ö") << "Soyad" << "ÖZ" << "Öztürk" << "ÖZ";
        QTest::newRow("begins with, not contains") << "Soyad" << "ar" << "Işık" << "";
        QTest::newRow("a letter that matches nothing is not taken") << "Soyad" << "çx" << "Çelik" << "ç";
        QTest::newRow("another column: Ad, ilg finds Ilgaz") << "Ad" << "ilg" << "Çelik" << "ilg";
        QTest::newRow("numbers as shown") << "Yas" << "7" << "İnce" << "7";
    }
    void incrementalSearchInTheFocusedColumn()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, surname);
        QFETCH(QString, searchText);
        m_grid->setCurrentIndex(m_grid->model()->index(0, col(field)));
        test::typeText(m_grid, typed);
        QCOMPARE(currentSurname(), surname);
        QCOMPARE(m_grid->searchText(), searchText);
        QCOMPARE(m_grid->currentIndex().column(), col(field));
    }

    void incrementalSearchFollowsTheShownOrder()
    {
        clickHeader(col("Soyad"));
        clickHeader(col("Soyad"));  // descending: Şahin Sarı Öztürk İnce Işık Çelik Ceylan
        QCOMPARE(shownColumn("Soyad").first(), QString("Şahin"));
        m_grid->setCurrentIndex(m_grid->model()->index(6, col("Soyad")));
        test::typeText(m_grid, "i");
        QCOMPARE(currentSurname(), QString("İnce"));  // Işık comes after it now
    }

    void incrementalSearchStartsAgainAfterAPause()
    {
        m_grid->setCurrentIndex(m_grid->model()->index(0, col("Soyad")));
        test::typeText(m_grid, "ö");
        QCOMPARE(currentSurname(), QString("Öztürk"));
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        test::typeText(m_grid, "s");
        QCOMPARE(currentSurname(), QString("Sarı"));
        QCOMPARE(m_grid->searchText(), QString("s"));
        QTest::keyClick(m_grid, Qt::Key_Backspace);
        QCOMPARE(m_grid->searchText(), QString());
    }

    void sortsInTurkishOrderWithoutRerunningTheQuery_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("surname ascending") << "Soyad" << 1
            << QStringList{"Ceylan", "Çelik", "Işık", "İnce", "Öztürk", "Sarı", "Şahin"};
        QTest::newRow("surname descending") << "Soyad" << 2
            << QStringList{"Şahin", "Sarı", "Öztürk", "İnce", "Işık", "Çelik", "Ceylan"};
        QTest::newRow("first name: I before İ") << "Ad" << 1
            << QStringList{"Ahmet", "Cemil", "Ilgaz", "İsmail", "Ömer", "Sevgi", "Zeynep"};
        QTest::newRow("numbers by value, empty first") << "Yas" << 1
            << QStringList{"", "", "9", "33", "45", "60", "71"};
        QTest::newRow("lookup by its text") << "Sehir_Id" << 2
            << QStringList{"İstanbul", "Ankara", "", "", "", "", ""};
        QTest::newRow("dates by date") << "DOGUM_TARIHI" << 1
            << QStringList{"", "", "", "", "", "01.02.1966", "30.11.1981"};
    }
    void sortsInTurkishOrderWithoutRerunningTheQuery()
    {
        QFETCH(QString, field);
        QFETCH(int, clicks);
        QFETCH(QStringList, shown);
        m_db->writeBehind("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad) VALUES ('40000000001','Ada','Aksoy')");
        for (int i = 0; i < clicks; ++i)
            clickHeader(col(field));
        QCOMPARE(shownColumn(field), shown);
        QCOMPARE(m_grid->model()->rowCount(), 7);  // the row written meanwhile is not read
        QCOMPARE(m_q->recordCount(), 7);
    }

    void navigatesInTheShownOrder()
    {
        clickHeader(col("Soyad"));
        QVERIFY(m_grid->firstRow());
        QCOMPARE(currentSurname(), QString("Ceylan"));
        QVERIFY(m_grid->nextRow());
        QCOMPARE(currentSurname(), QString("Çelik"));
        QVERIFY(m_grid->lastRow());
        QCOMPARE(currentSurname(), QString("Şahin"));
        QVERIFY(!m_grid->nextRow());
        QVERIFY(m_grid->priorRow());
        QCOMPARE(currentSurname(), QString("Sarı"));
    }

    void columnChooserHidesAndShowsColumns()
    {
        std::unique_ptr<QMenu> menu(m_grid->createColumnMenu(nullptr));
        QCOMPARE(menu->actions().size(), m_model->columnCount());
        QAction* surname = menu->findChild<QAction*>("col_Soyad");
        QVERIFY(surname && surname->isChecked());
        QCOMPARE(surname->text(), QString("Hasta Soyadı"));
        surname->trigger();
        QVERIFY(m_grid->isColumnHidden(col("Soyad")));
        QVERIFY(!surname->isChecked());
        QVERIFY(ExecuteSql(*m_q, "SELECT * FROM t_hasta_tanim WHERE Yas > 40"));  // rows change: reset
        QVERIFY(m_grid->isColumnHidden(col("Soyad")));
        m_q->close();
        QVERIFY(m_grid->isColumnHidden(col("Soyad")));
        QList<GridColumn> reordered = patientColumns();
        reordered.move(2, 0);  // the surname first now
        m_model->setColumns(reordered);
        QVERIFY(ExecuteSql(*m_q, "SELECT * FROM t_hasta_tanim"));
        QCOMPARE(col("Soyad"), 0);
        QVERIFY(m_grid->isColumnHidden(0));
        for (int c = 1; c < m_model->columnCount(); ++c)
            QVERIFY2(!m_grid->isColumnHidden(c), qPrintable(m_model->columns()[c].field));
        std::unique_ptr<QMenu> again(m_grid->createColumnMenu(nullptr));
        QVERIFY(!again->findChild<QAction*>("col_Soyad")->isChecked());
        again->findChild<QAction*>("col_Soyad")->trigger();
        QVERIFY(!m_grid->isColumnHidden(col("Soyad")));
    }

    void theLastColumnCannotBeHidden()
    {
        for (int c = 1; c < m_model->columnCount(); ++c)
            m_grid->setColumnVisible(c, false);
        std::unique_ptr<QMenu> menu(m_grid->createColumnMenu(nullptr));
        QAction* first = menu->actions().first();
        first->trigger();
        QVERIFY(!m_grid->isColumnHidden(0));
        QVERIFY(first->isChecked());
    }

    void searchSkipsToAVisibleColumn()
    {
        m_grid->setCurrentIndex(m_grid->model()->index(0, col("Soyad")));
        m_grid->setColumnVisible("Soyad", false);
        m_grid->setColumnVisible("TC_No", false);
        test::typeText(m_grid, "ze");  // the first visible column now: Ad
        QCOMPARE(currentSurname(), QString("Öztürk"));
    }
};

QTEST_MAIN(TstUiGrid)

#include "tst_ui_grid.moc"
