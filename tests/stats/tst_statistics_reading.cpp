// The statistics window reads its records off the user-interface thread: on a database with
// 200,000 drug rows it is shown at once with its field lists, says how far the reading is (a
// count, and a bar over the counted drug rows), takes layout changes meanwhile and keeps them,
// stops the reading on request, and closing it during the reading stops and joins its thread.

#include "shell_fixture.h"
#include "statistics_window.h"
#include "turkish_locale.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace zev;
using namespace zev::stats;
using namespace zev::test;

namespace {

constexpr int kCourses = 20000;
constexpr int kDrugRows = 200000;

class Env : public Shell {
public:
    Env()
    {
        const QStringList seed{
            "INSERT INTO t_doktor_tanim (ID,AD,SOYAD,UNVAN) VALUES (1,'Ali','Kaya','Dr.'),(2,'Ayşe','Demir','Doç. Dr.')",
            "INSERT INTO t_tani (ID,ACIKLAMA,TUR,SIRA_NO) VALUES (700,'FOLFOX','1',1)",
            "INSERT INTO t_kur (ID,K_ADI,PROTOKOL_ID) VALUES (702,'FOLFOX',700)",
            "INSERT INTO t_kur_detay (ID,KUR_ID,ILAC,STATU) VALUES (5000,702,'Oksaliplatin',1),(5001,702,'Fluorourasil',1)",
            QStringLiteral("INSERT INTO t_hasta_kur (Id,TC_No,Tani_Id,Kur_Id,Plan_Id,Boy,Kilo,Yas,Tarih,Doktor_Id,Isim,Cinsiyet)"
                           " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1)"
                           " SELECT i, CAST(10000000000 + i AS TEXT), 1, 700, 1, 150 + i % 40, 50 + i % 30, 20 + i % 60,"
                           " '2026-12-01', 1 + i % 2, 'Hasta ' || i, CASE WHEN i % 2 = 1 THEN 'E' ELSE 'K' END FROM n")
                .arg(kCourses),
            QStringLiteral("INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,SIRA_NO)"
                           " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<%1)"
                           " SELECT 1 + i / 10, 5000 + i % 2, i % 10 FROM n")
                .arg(kDrugRows - 1),
        };
        for (const QString& sql : seed) {
            const QString e = exec(sql);
            if (!e.isEmpty())
                qFatal("seed failed: %s\n%s", qPrintable(e), qPrintable(sql));
        }
        makeContext();
        zev::test::useDatabase(connection, dir);
        connection.open();
    }

    TF_Istatistik* openWindow()
    {
        auto* w = new TF_Istatistik(*context);
        w->resize(1200, 700);
        w->show();
        return w;
    }
};

QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The process's threads named as the loader names its thread (other threads come and go with the
// platform and the machine's load, so only these are counted).
int loaderThreadCount()
{
    int n = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "PivotLoader")
            ++n;
    }
    return n;
}

bool finished(QSignalSpy& spy)
{
    return !spy.isEmpty() || spy.wait(60000);
}

}  // namespace

class TstStatisticsReading : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void shownAtOnceAndFilledWhenRead();
    void aLayoutChangedDuringTheReadingIsKept();
    void theStopButtonEndsTheReading();
    void closingDuringTheReadingJoinsItsThread();
};

void TstStatisticsReading::shownAtOnceAndFilledWhenRead()
{
    Env env;
    std::unique_ptr<TF_Istatistik> w(env.openWindow());
    QSignalSpy done(w.get(), &TF_Istatistik::readingFinished);
    // Nothing is read on this thread: the window is there before any record.
    QVERIFY(w->isReading());
    QVERIFY(w->pnlOkuma->isVisible());
    QVERIFY(!w->actYenile->isEnabled());
    QVERIFY(!w->actExcel->isEnabled());

    // What the window shows meanwhile, looked at as the user would.
    bool listsWhileReading = false;
    bool barOfAllRows = false;
    int counted = 0;
    QTimer look;
    look.setInterval(20);
    connect(&look, &QTimer::timeout, this, [&] {
        if (!w->isReading())
            return;
        listsWhileReading = listsWhileReading || texts(w->lstSatir) == QStringList{"ILAC ▲"};
        barOfAllRows = barOfAllRows
                       || (w->prgOkuma->maximum() == kDrugRows && w->prgOkuma->value() > 0
                           && w->prgOkuma->value() <= kDrugRows);
        const QString text = w->lblOkuma->text();
        if (text.startsWith(QStringLiteral("Veriler okunuyor… ")) && text.endsWith(QStringLiteral(" kayıt")))
            counted = std::max(counted, QLocale().toInt(text.mid(18, text.size() - 18 - 5)));
    });
    look.start();
    QVERIFY(finished(done));
    look.stop();
    QCOMPARE(done.takeFirst().value(0).toBool(), true);
    QVERIFY(listsWhileReading);
    QVERIFY(barOfAllRows);
    QVERIFY2(counted > 0 && counted <= kDrugRows, qPrintable(QString::number(counted)));

    QVERIFY(!w->isReading());
    QVERIFY(!w->pnlOkuma->isVisible());
    QVERIFY(w->actYenile->isEnabled());
    QVERIFY(w->actExcel->isEnabled());
    const PivotModel& m = *w->model();
    QCOMPARE(m.pivotData()->recordCount(), kDrugRows);
    QCOMPARE(w->lblKayitSayisi->text(), QStringLiteral("Kayıt Sayısı: 200.000 / 200.000"));
    // Two drugs and the grand total; the average height of all rows by doctor.
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(m.data(m.index(2, 0)).toString(), PivotModel::kGrandTotal);
    QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Doç. Dr. Ayşe Demir - BOY (Ortalama)"));
    // Courses 1, 3, ... (Doç. Dr. Ayşe Demir) are 151, 153, ..., 189 tall alike: 170 on average.
    QCOMPARE(m.data(m.index(2, 1)).toString(), QStringLiteral("170,00"));
    QVERIFY(env.dialogs.entries().isEmpty());
}

void TstStatisticsReading::aLayoutChangedDuringTheReadingIsKept()
{
    Env env;
    std::unique_ptr<TF_Istatistik> w(env.openWindow());
    QSignalSpy done(w.get(), &TF_Istatistik::readingFinished);
    QTRY_VERIFY(w->lstSatir->count() > 0);
    QVERIFY2(w->isReading(), "the reading ended before the fields were shown");
    PivotModel& m = *w->model();
    const int sex = m.fieldIndex(QStringLiteral("CINSIYET")), drug = m.fieldIndex(QStringLiteral("ILAC"));
    m.moveField(sex, PivotArea::Row, 0);
    m.setSortOrder(drug, Qt::DescendingOrder);
    QVERIFY(finished(done));
    QCOMPARE(m.fieldsIn(PivotArea::Row), (QList<int>{sex, drug}));
    QCOMPARE(texts(w->lstSatir), (QStringList{"CINSIYET ▲", "ILAC ▼"}));
    QCOMPARE(texts(w->lstVeri), (QStringList{"BOY (Ortalama)", "KİLO (Ortalama)"}));
    QCOMPARE(m.data(m.index(0, 0)).toString(), QStringLiteral("Erkek"));
    QCOMPARE(m.data(m.index(0, 1)).toString(), QStringLiteral("Oksaliplatin"));
    QCOMPARE(m.data(m.index(1, 1)).toString(), QStringLiteral("Fluorourasil"));
}

void TstStatisticsReading::theStopButtonEndsTheReading()
{
    Env env;
    std::unique_ptr<TF_Istatistik> w(env.openWindow());
    QSignalSpy done(w.get(), &TF_Istatistik::readingFinished);
    QTRY_VERIFY(w->rowsRead() > 0);
    QVERIFY2(w->isReading(), "the reading ended before it could be stopped");
    w->btnIptal->click();
    QVERIFY(finished(done));
    QCOMPARE(done.takeFirst().value(0).toBool(), false);
    QVERIFY(!w->isReading());
    QVERIFY(!w->pnlOkuma->isVisible());
    QCOMPARE(w->model()->pivotData()->recordCount(), 0);
    QCOMPARE(texts(w->lstSatir), QStringList{"ILAC ▲"});
    QVERIFY(w->lblKayitSayisi->text().contains(QStringLiteral("Okuma durduruldu")));
    QVERIFY(env.dialogs.entries().isEmpty());

    // Read again, everything comes.
    QVERIFY(w->actYenile->isEnabled());
    w->actYenile->trigger();
    QVERIFY(finished(done));
    QCOMPARE(done.takeFirst().value(0).toBool(), true);
    QCOMPARE(w->model()->pivotData()->recordCount(), kDrugRows);
}

void TstStatisticsReading::closingDuringTheReadingJoinsItsThread()
{
    Env env;
    // A first reading to its end leaves no reading thread behind.
    {
        std::unique_ptr<TF_Istatistik> w(env.openWindow());
        QSignalSpy done(w.get(), &TF_Istatistik::readingFinished);
        QVERIFY(finished(done));
    }
    QTRY_COMPARE_WITH_TIMEOUT(loaderThreadCount(), 0, 2000);

    QPointer<TF_Istatistik> w = env.openWindow();  // freed when closed
    QTRY_VERIFY(w->rowsRead() > 0);
    QVERIFY2(w->isReading(), "the reading ended before the window could be closed");
    QCOMPARE(loaderThreadCount(), 1);
    QVERIFY(w->close());
    flushDeletes();
    QVERIFY(w.isNull());
    // Joined: the system lets the finished thread go a moment later.
    QTRY_COMPARE_WITH_TIMEOUT(loaderThreadCount(), 0, 2000);
    // Nothing left to arrive.
    QTest::qWait(50);
    QVERIFY(env.dialogs.entries().isEmpty());
}

QTEST_MAIN(TstStatisticsReading)
#include "tst_statistics_reading.moc"
