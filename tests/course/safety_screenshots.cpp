// Pictures of the verification window (one dose differing from the recalculation) and of the
// approval thresholds window, for looking at them. Not a test: run under
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bin/safety_screenshots <folder>

#include "safety_fixture.h"
#include "safety_thresholds_window.h"
#include "verification_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    zev::test::SafetyFixture f;
    if (!f.prepare())
        return 1;
    f.exec(QStringLiteral("UPDATE t_hasta_kur_detay SET HESAP_DOZ=1200 WHERE HASTA_KUR_ID=3 AND ILAC_ID=9004"));
    {
        zev::course::TF_KurDogrula w(*f.context, 3);
        w.txtDogrulayan->setText(QStringLiteral("Can.Demir"));
        w.txtSifre->setText(QStringLiteral("gizli"));
        w.show();
        (void)QTest::qWaitForWindowExposed(&w);
        QTest::qWait(100);
        if (!w.grab().save(out + QStringLiteral("/kur_dogrula.png")))
            return 2;
    }
    {
        zev::TF_TanimOnayEsik w(*f.context);
        w.resize(w.sizeHint());
        w.show();
        (void)QTest::qWaitForWindowExposed(&w);
        w.resize(1100, 460);
        QTest::qWait(100);
        if (!w.grab().save(out + QStringLiteral("/onay_esik_liste.png")))
            return 3;
        w.PageControl1->setCurrentWidget(w.pgDetail);
        QTest::qWait(50);
        if (!w.grab().save(out + QStringLiteral("/onay_esik_detay.png")))
            return 4;
    }
    return 0;
}
