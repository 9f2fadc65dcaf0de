// Text columns compared with each other ignore case by Turkish rules, also where the folded texts
// differ in length from the stored ones (İ, ı): a join must find every such pair.

#include "jet_db.h"
#include "turkish.h"

#include <QLocale>
#include <QtTest>

using zev::test::Db;

namespace {

// Codes on either side of the join; null where the text is "<null>".
const char* const kLeft[] = {"C50", "c50", "İSTANBUL", "ISPARTA", "Çağ", "C50 ", "<null>", "ılık", "X1"};
const char* const kRight[] = {"C50", "istanbul", "ısparta", "isparta", "ÇAĞ", "<null>", "ILIK", "İLIK", "x1"};

QString sqlText(const char* s)
{
    const QString t = QString::fromUtf8(s);
    return t == QLatin1String("<null>") ? QStringLiteral("NULL") : QLatin1Char('\'') + t + QLatin1Char('\'');
}

bool isNull(const char* s)
{
    return QString::fromUtf8(s) == QLatin1String("<null>");
}

void load(const Db& db)
{
    int id = 0;
    for (const char* s : kLeft) {
        const Db::Result r = db.run(QStringLiteral("INSERT INTO t_tani_patoloji (ID, ICD_ALT) VALUES (%1, %2)")
                                        .arg(++id)
                                        .arg(sqlText(s)));
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    }
    id = 0;
    for (const char* s : kRight) {
        const Db::Result r = db.run(
            QStringLiteral("INSERT INTO t_tani_icd (ID, ICD_ALT) VALUES (%1, %2)").arg(++id).arg(sqlText(s)));
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    }
}

QStringList pairs(const Db::Result& r)
{
    QStringList out;
    for (const QStringList& row : r.rows)
        out << row.join(u'-');
    out.sort();
    return out;
}

}  // namespace

class TestJetCaselessJoin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void columnAgainstColumn_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("equal");
        QTest::newRow("=") << "=" << true;
        QTest::newRow("<>") << "<>" << false;
    }

    // The pairs are those whose Turkish-folded texts are (or are not) the same; nulls meet nothing.
    void columnAgainstColumn()
    {
        QFETCH(QString, op);
        QFETCH(bool, equal);
        Db db;
        load(db);
        if (QTest::currentTestFailed())
            return;
        QStringList expected;
        for (int l = 0; l < int(std::size(kLeft)); ++l)
            for (int r = 0; r < int(std::size(kRight)); ++r) {
                if (isNull(kLeft[l]) || isNull(kRight[r]))
                    continue;
                const bool same = zev::turkish::fold(QString::fromUtf8(kLeft[l]))
                                  == zev::turkish::fold(QString::fromUtf8(kRight[r]));
                if (same == equal)
                    expected << QStringLiteral("%1-%2").arg(l + 1).arg(r + 1);
            }
        expected.sort();
        QVERIFY(!expected.isEmpty());
        const Db::Result r = db.jet(QStringLiteral("SELECT P.ID, D.ID AS ICD_ID FROM t_tani_patoloji P, t_tani_icd D "
                                                   "WHERE p.ICD_ALT ")
                                    + op + QStringLiteral(" D.ICD_ALT"));
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(pairs(r).join(u' '), expected.join(u' '));
    }
};

QTEST_GUILESS_MAIN(TestJetCaselessJoin)
#include "tst_jet_caseless_join.moc"
