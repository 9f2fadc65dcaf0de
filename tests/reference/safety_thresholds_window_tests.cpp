// TF_TanimOnayEsik: the menu item opens it, an edited threshold is saved after the question, a
// new one gets the next number, the checks refuse a threshold without bounds, with crossed bounds
// or with a drug the catalogue does not know, and closing while editing is refused.

#include "doctor_hospital_fixture.h"
#include "safety_thresholds_registration.h"
#include "safety_thresholds_window.h"
#include "dataset_grid.h"
#include "binding_set.h"
#include "record_edit_controller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

class TstSafetyThresholdsWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<Env> m_env;
    std::unique_ptr<TF_TanimOnayEsik> m_w;

    TF_TanimOnayEsik& open()
    {
        m_env->startContext();
        m_w = std::make_unique<TF_TanimOnayEsik>(*m_env->context);
        m_w->resize(m_w->sizeHint());
        showActive(*m_w);
        return *m_w;
    }
    bool locate(qint64 id) { return m_w->qEsik.locate(QStringLiteral("ID"), id); }
    void setText(QLineEdit* e, const QString& text)
    {
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        if (!text.isEmpty())
            typeText(e, text);
    }

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }
    void init()
    {
        m_env = std::make_unique<Env>();
        QVERIFY(m_env->isValid());
    }
    void cleanup()
    {
        m_w.reset();
        m_env.reset();
        flushDeletes();
    }

    void theMenuItemOpensTheWindow()
    {
        TF_Main& main = m_env->start();
        QVERIFY(!main.mm_OnayEsikTanim->isEnabled());
        registerSafetyThresholdsWindow(main);
        QVERIFY(main.mm_OnayEsikTanim->isEnabled());
        showActive(main);
        QCoreApplication::processEvents();
        main.mm_OnayEsikTanim->trigger();
        QMdiSubWindow* sub = main.mdiArea->activeSubWindow();
        QVERIFY(sub);
        QCOMPARE(sub->windowTitle(), TF_TanimOnayEsik::kCaption);
        auto* w = qobject_cast<TF_TanimOnayEsik*>(sub->widget());
        QVERIFY(w);
        QCOMPARE(w->qEsik.recordCount(), m_env->rows("SELECT COUNT(*) FROM t_onay_esik").value(0).toInt());
    }

    void anEditedThresholdIsSaved_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("saved") << true;
        QTest::newRow("not saved") << false;
    }
    void anEditedThresholdIsSaved()
    {
        QFETCH(bool, yes);
        TF_TanimOnayEsik& w = open();
        QVERIFY(locate(1));
        QVERIFY(w.cxALT_SINIR->isReadOnly() || !w.cxALT_SINIR->isEnabled());  // read-only until the edit
        m_env->dialogs.answerAsk(true);  // "Bilgiler Düzenlesin Mi?"
        w.actEdit->trigger();
        QVERIFY(w.qEsik.isEditing());
        setText(w.cxALT_SINIR, QStringLiteral("1,2"));
        setText(w.cxKAYNAK, QStringLiteral("Kliniğin kararı: G-CSF ile 1,2"));
        m_env->dialogs.answerAsk(yes);  // "Yapılan Değişiklikler Kayıt Edilsin Mi?"
        w.actSave->trigger();
        QCOMPARE(m_env->dialogs.texts(Kind::Ask),
                 (QStringList{"Bilgiler Düzenlesin Mi?", "Yapılan Değişiklikler Kayıt Edilsin Mi?"}));
        QCOMPARE(m_env->rows("SELECT ALT_SINIR, KAYNAK FROM t_onay_esik WHERE ID=1"),
                 QStringList{yes ? "1.2|Kliniğin kararı: G-CSF ile 1,2"
                                 : "1.5|Ürün bilgileri (ör. dosetaksel, pemetreksed KÜB/SmPC): nötrofil ≥1,5 ×10⁹/L"});
        QCOMPARE(w.qEsik.isEditing(), !yes);
        QVERIFY(m_env->errorBoxes().isEmpty());
    }

    void aNewThresholdGetsTheNextNumber()
    {
        TF_TanimOnayEsik& w = open();
        const int top = m_env->rows("SELECT MAX(ID) FROM t_onay_esik").value(0).toInt();
        w.actinsert->trigger();
        QCOMPARE(w.qEsik.state(), Dataset::State::Insert);
        QVERIFY(w.cxSTATUS->isChecked());
        setText(w.cxILAC_ADI, QStringLiteral("GEMSİTABİN"));
        // Chosen as a user chooses it.
        const int plt = w.cxOLCUM->findData(QStringLiteral("PLT"));
        QVERIFY(plt > 0);
        w.cxOLCUM->setCurrentIndex(plt);
        emit w.cxOLCUM->activated(plt);
        setText(w.cxACIKLAMA, QStringLiteral("Trombosit"));
        setText(w.cxALT_SINIR, QStringLiteral("75"));
        setText(w.cxBIRIM, QStringLiteral("×10⁹/L"));
        m_env->dialogs.answerAsk(true);
        w.actSave->trigger();
        QVERIFY2(m_env->boxes(Kind::Inform).isEmpty(), qPrintable(m_env->boxes(Kind::Inform).join("\n")));
        QCOMPARE(m_env->rows(QStringLiteral("SELECT ID,ILAC_ADI,OLCUM,ACIKLAMA,ALT_SINIR,UST_SINIR,STATUS FROM t_onay_esik WHERE ID>%1").arg(top)),
                 QStringList{QStringLiteral("%1|GEMSİTABİN|PLT|Trombosit|75.0|<null>|1").arg(top + 1)});
        QVERIFY(m_env->errorBoxes().isEmpty());
    }

    void checksRefuseTheSave_data()
    {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("drug");
        QTest::addColumn<QString>("message");
        QTest::newRow("no bound") << "" << "" << "" << TF_TanimOnayEsik::kNoBound;
        QTest::newRow("crossed") << "5" << "2" << "" << TF_TanimOnayEsik::kBoundsCrossed;
        QTest::newRow("unknown drug") << "1,5" << "" << "DOKSORUBİSİN LİPOZOMAL" << TF_TanimOnayEsik::kUnknownDrug;
    }
    void checksRefuseTheSave()
    {
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, drug);
        QFETCH(QString, message);
        TF_TanimOnayEsik& w = open();
        QVERIFY(locate(2));
        m_env->dialogs.answerAsk(true);
        w.actEdit->trigger();
        setText(w.cxALT_SINIR, lower);
        setText(w.cxUST_SINIR, upper);
        setText(w.cxILAC_ADI, drug);
        w.actSave->trigger();
        QCOMPARE(m_env->dialogs.texts(Kind::Inform), QStringList{message});
        QVERIFY(w.qEsik.isEditing());
        QCOMPARE(m_env->rows("SELECT ILAC_ADI,ALT_SINIR,UST_SINIR FROM t_onay_esik WHERE ID=2"), QStringList{"|100.0|<null>"});
    }

    void closingWhileEditingIsRefused()
    {
        TF_TanimOnayEsik& w = open();
        QVERIFY(locate(3));
        m_env->dialogs.answerAsk(true);
        w.actEdit->trigger();
        QVERIFY(!w.actExit->isEnabled());
        QVERIFY(!w.close());
        QCOMPARE(m_env->dialogs.texts(Kind::Inform), QStringList{"Kayıt İşleminizi Tamamlayınız"});
    }
};

QTEST_MAIN(TstSafetyThresholdsWindow)
#include "safety_thresholds_window_tests.moc"
