// TF_TanimOnayEsik at one workstation while another saves a threshold of its own: the window's
// save waits for the other one's transaction and then takes the number after it.

#include "doctor_hospital_fixture.h"
#include "safety_thresholds_window.h"

#include "connection.h"
#include "dataset.h"
#include "sql_exec.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

namespace {

// The other workstation: saves one threshold with the next number and holds its transaction
// open for a while before it commits.
class OtherWorkstation : public QThread {
public:
    explicit OtherWorkstation(const TempProgramDir& dir) : m_dir(dir) {}
    QSemaphore holding;
    qint64 key = 0;
    QString failure;

protected:
    void run() override
    {
        try {
            Connection c;
            useDatabase(c, m_dir);
            c.open();
            Transaction tx(c);
            c.lockForNewKey(QStringLiteral("t_onay_esik"));
            Dataset q(c);
            ExecuteSql(q, QStringLiteral("SELECT MAX(ID) AS SON FROM t_onay_esik"), {}, SqlMode::Open, SqlErrors::Throw);
            key = q.field(QStringLiteral("SON")).asInteger() + 1;
            q.close();
            ExecuteCommand(q, QStringLiteral("INSERT INTO t_onay_esik (ID,ILAC_ADI,OLCUM,ALT_SINIR,STATUS) "
                                             "VALUES (:ID,'SİSPLATİN','ANC',1.5,1)"),
                           {{QStringLiteral("ID"), key}}, SqlErrors::Throw);
            holding.release();
            QThread::msleep(400);
            tx.commit();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
            holding.release();
        }
    }

private:
    const TempProgramDir& m_dir;
};

}  // namespace

class TstThresholdsConcurrent : public QObject {
    Q_OBJECT

    static void setText(QLineEdit* e, const QString& text)
    {
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        typeText(e, text);
    }

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void theWindowTakesTheNumberAfterTheOtherWorkstations()
    {
        Env env;
        QVERIFY(env.isValid());
        env.startContext();
        TF_TanimOnayEsik w(*env.context);
        showActive(w);
        const int top = env.rows(QStringLiteral("SELECT MAX(ID) FROM t_onay_esik")).value(0).toInt();
        w.actinsert->trigger();
        setText(w.cxILAC_ADI, QStringLiteral("GEMSİTABİN"));
        const int plt = w.cxOLCUM->findData(QStringLiteral("PLT"));
        QVERIFY(plt > 0);
        w.cxOLCUM->setCurrentIndex(plt);
        emit w.cxOLCUM->activated(plt);
        setText(w.cxACIKLAMA, QStringLiteral("Trombosit"));
        setText(w.cxALT_SINIR, QStringLiteral("75"));

        OtherWorkstation other(env.dir);
        other.start();
        other.holding.acquire();
        QVERIFY2(other.failure.isEmpty(), qPrintable(other.failure));
        env.dialogs.answerAsk(true);
        QElapsedTimer t;
        t.start();
        w.actSave->trigger();
        const qint64 waited = t.elapsed();
        QVERIFY(other.wait(30000));
        QVERIFY2(other.failure.isEmpty(), qPrintable(other.failure));
        QCOMPARE(env.errorBoxes(), QStringList());
        QVERIFY2(waited >= 200, "the save did not wait for the other workstation");
        QCOMPARE(other.key, top + 1);
        QCOMPARE(env.rows(QStringLiteral("SELECT ID,ILAC_ADI FROM t_onay_esik WHERE ID>%1 ORDER BY ID").arg(top)),
                 (QStringList{QStringLiteral("%1|SİSPLATİN").arg(top + 1), QStringLiteral("%1|GEMSİTABİN").arg(top + 2)}));
        QCOMPARE(w.qEsik.state(), Dataset::State::Browse);
    }
};

QTEST_MAIN(TstThresholdsConcurrent)
#include "tst_thresholds_concurrent.moc"
