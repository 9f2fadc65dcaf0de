// Lookup lists: the shared list model of a source, the "none" entry proxy and the contained-text
// filter (each under QAbstractItemModelTester), and combos sharing one list.

#include "lookup_combo.h"
#include "lookup_model.h"
#include "ui_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QLineEdit>
#include <QStringListModel>
#include <QVBoxLayout>

using namespace zev;
using namespace zev::ui;

class TstUiLookup : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Db> m_db;
    std::unique_ptr<Dataset> m_cities;

    static QStringList texts(const QAbstractItemModel& m)
    {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.index(r, 0).data().toString();
        return out;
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
        m_cities = std::make_unique<Dataset>(m_db->conn, "qIl");
        QVERIFY(ExecuteSql(*m_cities, "SELECT * FROM t_il WHERE Plaka <= 10 ORDER BY Plaka"));
    }

    void cleanup()
    {
        m_cities.reset();
        m_db.reset();
    }

    void anEntryIsFoundByItsTextOrItsDetail_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");  // 0: the previous choice stays
        QTest::newRow("the text") << "ağrı" << 4;
        QTest::newRow("part of the text") << "kesir" << 10;
        QTest::newRow("the detail (the plate number)") << "7" << 7;
        QTest::newRow("a detail of two digits") << "10" << 10;
        QTest::newRow("neither") << "99" << 0;
    }
    void anEntryIsFoundByItsTextOrItsDetail()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        LookupListModel list(*m_cities, "sehirID", "normalharf");
        list.setDetailField("Plaka");
        QCOMPARE(list.index(6).data(LookupListModel::DetailRole).toString(), QString("7"));
        QWidget window;
        auto* combo = new LookupCombo(&window);
        combo->setLookupModel(&list);
        combo->setKey(6);
        QVERIFY(test::showActive(window));
        combo->setFocus();
        combo->lineEdit()->selectAll();
        test::typeText(combo->lineEdit(), typed);
        // The completion offers the entry when its text or its detail holds what was typed.
        QCOMPARE(combo->completionFilter()->rowCount() > 0, key != 0);
        combo->resolveTypedText();
        QCOMPARE(combo->key().toInt(), key ? key : 6);
    }

    void listFollowsItsSource()
    {
        LookupListModel list(*m_cities, "sehirID", "normalharf");
        NoneEntryProxy none;
        none.setSourceModel(&list);
        ContainsFilterProxy filter;
        filter.setSourceModel(&none);
        QAbstractItemModelTester t1(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t2(&none, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t3(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(list.rowCount(), 10);
        QCOMPARE(none.rowCount(), 11);
        QCOMPARE(list.textForKey(6), QString("Ankara"));
        QCOMPARE(list.textForKey(QVariant(6.0)), QString("Ankara"));  // a key read as a double
        QCOMPARE(list.textForKey("6"), QString("Ankara"));
        QCOMPARE(list.rowOfKey(99), -1);
        QCOMPARE(list.rowOfKey(QVariant()), -1);
        QCOMPARE(none.index(0, 0).data().toString(), QString());
        QVERIFY(none.index(0, 0).data(LookupListModel::KeyRole).isNull());
        QCOMPARE(none.index(1, 0).data(LookupListModel::KeyRole).toInt(), 1);
        QCOMPARE(none.index(6, 0).data().toString(), QString("Ankara"));

        filter.setNeedle("AN");
        QCOMPARE(texts(filter), (QStringList{"Adana", "Adıyaman", "Ankara", "Antalya"}));
        filter.setNeedle("ı");  // dotless ı matches i as well
        QCOMPARE(texts(filter), (QStringList{"Adıyaman", "Afyonkarahisar", "Ağrı", "Artvin", "Aydın", "Balıkesir"}));
        filter.setNeedle("");
        QCOMPARE(filter.rowCount(), 11);

        QVERIFY(ExecuteSql(*m_cities, "SELECT * FROM t_il WHERE Plaka IN (34, 35) ORDER BY Plaka"));
        QCOMPARE(texts(none), (QStringList{"", "İstanbul", "İzmir"}));
        filter.setNeedle("IZ");
        QCOMPARE(texts(filter), QStringList{"İzmir"});
        m_cities->close();
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(none.rowCount(), 1);
        QCOMPARE(filter.rowCount(), 0);
    }

    void noneEntryProxyForwardsEveryChangeOfItsSource()
    {
        QStringListModel source({"b", "c"});
        NoneEntryProxy none;
        none.setNoneText("(yok)");
        none.setSourceModel(&source);
        QAbstractItemModelTester t(&none, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(texts(none), (QStringList{"(yok)", "b", "c"}));
        source.insertRows(0, 1);
        source.setData(source.index(0, 0), "a");
        QCOMPARE(texts(none), (QStringList{"(yok)", "a", "b", "c"}));
        source.moveRows({}, 2, 1, {}, 0);
        QCOMPARE(texts(none), (QStringList{"(yok)", "c", "a", "b"}));
        const QPersistentModelIndex c = none.index(1, 0);
        source.sort(0);
        QCOMPARE(texts(none), (QStringList{"(yok)", "a", "b", "c"}));
        QCOMPARE(c.row(), 3);
        QCOMPARE(c.data().toString(), QString("c"));
        source.removeRows(0, 2);
        QCOMPARE(texts(none), (QStringList{"(yok)", "c"}));
        source.setStringList({});
        QCOMPARE(texts(none), QStringList{"(yok)"});
        QCOMPARE(none.mapToSource(none.index(0, 0)), QModelIndex());
    }

    void combosShareOneListAndKeepTheirKeysWhenItIsReread()
    {
        LookupListModel list(*m_cities, "sehirID", "normalharf");
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* a = new LookupCombo;
        auto* b = new LookupCombo;
        l->addWidget(a);
        l->addWidget(b);
        a->setLookupModel(&list);
        b->setLookupModel(&list, false);
        a->setKey(6);
        b->setKey(7);
        QCOMPARE(a->currentText(), QString("Ankara"));
        QCOMPARE(b->currentText(), QString("Antalya"));
        QCOMPARE(a->count(), 11);
        QCOMPARE(b->count(), 10);
        QVERIFY(ExecuteSql(*m_cities, "SELECT * FROM t_il WHERE Plaka >= 6 ORDER BY Plaka"));
        QCOMPARE(a->currentText(), QString("Ankara"));
        QCOMPARE(b->currentText(), QString("Antalya"));
        QCOMPARE(a->key().toInt(), 6);
        QVERIFY(ExecuteSql(*m_cities, "SELECT * FROM t_il WHERE Plaka >= 8 ORDER BY Plaka"));
        QCOMPARE(a->currentText(), QString());  // not in the list: nothing shown,
        QCOMPARE(a->key().toInt(), 6);          // the key kept
        QVERIFY(ExecuteSql(*m_cities, "SELECT * FROM t_il ORDER BY Plaka"));
        QCOMPARE(a->currentText(), QString("Ankara"));
    }

    void typedTextIsResolvedOnlyByTheUser()
    {
        LookupListModel list(*m_cities, "sehirID", "normalharf");
        LookupCombo combo;
        combo.setLookupModel(&list, false);
        combo.setKey(1);
        QSignalSpy chosen(&combo, &LookupCombo::keyChosen);
        combo.setKey(2);
        QCOMPARE(chosen.count(), 0);
        combo.lineEdit()->setText("bal");
        QVERIFY(combo.resolveTypedText());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 10);
        combo.lineEdit()->setText("");
        QVERIFY(!combo.resolveTypedText());  // no none entry: the choice stays
        QCOMPARE(combo.currentText(), QString("Balıkesir"));
        QCOMPARE(chosen.count(), 1);
    }
};

QTEST_MAIN(TstUiLookup)

#include "tst_ui_lookup.moc"
