// The hospital's height and weight limits as the main window reads them at start-up and the
// patient window applies them, on the record page and on the follow-up page: with a hospital
// definition, and with none at all (every value typed is then out of range).

#include "../app/shell_fixture.h"

#include "patient_registration.h"
#include "patient_window.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTest>

using namespace zev;
using namespace zev::test;

namespace {

void typeAndLeave(QLineEdit* editor, const QString& text)
{
    editor->setFocus(Qt::TabFocusReason);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

}  // namespace

class TstPatientLimits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void theLimitsOfTheHospitalDefinition_data()
    {
        QTest::addColumn<QString>("hospital");  // the row's limits KILO_ALT,KILO_UST,BOY_ALT,BOY_UST; empty: no row
        QTest::addColumn<bool>("followUp");     // on the follow-up page instead of the record page
        QTest::addColumn<QString>("measure");   // "Kilo" or "Boy"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("notice");
        const QString none;
        QTest::newRow("no definition, weight") << none << false << "Kilo" << "70"
            << "Girilen Kilo 70 Değeri Hastane Tanımda Girilen Kilo 0 - 0 Değerleri Arasında Olmalıdır.";
        QTest::newRow("no definition, height") << none << false << "Boy" << "170"
            << "Girilen Boy 170 Değeri Hastane Tanımda Girilen Boy 0 - 0 Değerleri Arasında Olmalıdır.";
        QTest::newRow("no definition, follow-up weight") << none << true << "Kilo" << "65"
            << "Girilen Kilo 65 Değeri Hastane Tanımda Girilen Kilo 0 - 0 Değerleri Arasında Olmalıdır.";
        QTest::newRow("no definition, follow-up height") << none << true << "Boy" << "158"
            << "Girilen Boy 158 Değeri Hastane Tanımda Girilen Boy 0 - 0 Değerleri Arasında Olmalıdır.";
        const QString limits = "40.5,150,140,200";
        QTest::newRow("defined, weight inside") << limits << false << "Kilo" << "70" << "";
        QTest::newRow("defined, weight at the upper end") << limits << false << "Kilo" << "150" << "";
        QTest::newRow("defined, weight above") << limits << false << "Kilo" << "151"
            << "Girilen Kilo 151 Değeri Hastane Tanımda Girilen Kilo 40,5 - 150 Değerleri Arasında Olmalıdır.";
        QTest::newRow("defined, weight below a fractional end") << limits << false << "Kilo" << "40"
            << "Girilen Kilo 40 Değeri Hastane Tanımda Girilen Kilo 40,5 - 150 Değerleri Arasında Olmalıdır.";
        QTest::newRow("defined, height at the lower end") << limits << false << "Boy" << "140" << "";
        QTest::newRow("defined, height below") << limits << false << "Boy" << "139"
            << "Girilen Boy 139 Değeri Hastane Tanımda Girilen Boy 140 - 200 Değerleri Arasında Olmalıdır.";
        QTest::newRow("defined, follow-up height above") << limits << true << "Boy" << "201"
            << "Girilen Boy 201 Değeri Hastane Tanımda Girilen Boy 140 - 200 Değerleri Arasında Olmalıdır.";
        QTest::newRow("defined, follow-up weight inside") << limits << true << "Kilo" << "60" << "";
    }
    void theLimitsOfTheHospitalDefinition()
    {
        QFETCH(QString, hospital);
        QFETCH(bool, followUp);
        QFETCH(QString, measure);
        QFETCH(QString, typed);
        QFETCH(QString, notice);

        Shell shell;
        QVERIFY(shell.isValid());
        QCOMPARE(shell.exec("DELETE FROM t_hastane_tanim"), QString());
        if (!hospital.isEmpty())
            QCOMPARE(shell.exec(QString("INSERT INTO t_hastane_tanim (Kimlik,KURUM_ADI,KURUM_LOGO,KILO_ALT,KILO_UST,BOY_ALT,"
                                        "BOY_UST) VALUES (1,'Onkoloji Kliniği','logo.png',%1)")
                                    .arg(hospital)),
                     QString());
        QCOMPARE(shell.exec("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet,Yas,Kilo,Boy,DOGUM_TARIHI) VALUES"
                            " ('22222222222','Ayşe','Öztürk','K',45,62,160,'1981-11-30')"),
                     QString());
        TF_Main& main = shell.start();
        QVERIFY(!main.exitRequested());
        registerPatientWindow(main);
        main.resize(1366, 900);
        main.show();
        QApplication::setActiveWindow(&main);
        (void)QTest::qWaitForWindowActive(&main);
        main.runShownSteps();  // the start-up user check reads the hospital row
        shell.dialogs.clear();

        main.mm_HastaListesi->trigger();
        auto* w = qobject_cast<patients::TF_Hasta*>(main.patientWindow());
        QVERIFY(w);
        QLineEdit* editor;
        if (followUp) {
            QVERIFY(w->selectPatient("22222222222"));
            w->PageControl1->setCurrentWidget(w->pgTakip);
            w->actInsert->trigger();
            QCOMPARE(w->qHastaTakip.state(), Dataset::State::Insert);
            editor = measure == "Kilo" ? w->cxTakipKILO : w->cxTakipBOY;
        } else {
            w->actInsert->trigger();
            QCOMPARE(w->qHasta.state(), Dataset::State::Insert);
            editor = measure == "Kilo" ? w->cxKilo : w->cxBoy;
        }
        shell.dialogs.clear();
        typeAndLeave(editor, typed);
        QCOMPARE(shell.dialogs.texts(ScriptedDialogs::Kind::Inform), notice.isEmpty() ? QStringList{} : QStringList{notice});
        if (!notice.isEmpty()) {
            QCOMPARE(shell.dialogs.titles(ScriptedDialogs::Kind::Inform), QStringList{"Uyarı"});
            QCOMPARE(QApplication::focusWidget(), editor);  // back on the field
        }
        // Warned, not refused.
        QCOMPARE((followUp ? w->qHastaTakip : w->qHasta).field(followUp ? measure.toUpper() : measure).asString(), typed);
        shell.dialogs.answerAsk(true);
        w->actCancel->trigger();
    }
};

QTEST_MAIN(TstPatientLimits)
#include "tst_patient_limits.moc"
