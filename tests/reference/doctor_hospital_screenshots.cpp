// Pictures of the doctor and hospital windows in browse and edit state, on their own and inside
// the main window, for looking at them: run under a display (xvfb-run), the PNG files go to the
// folder given as the first argument.
//
//   xvfb-run -s "-screen 0 1400x1000x24" tst_doctor_hospital_screenshots /tmp/shots

#include "dataset_grid.h"
#include "doctor_hospital_fixture.h"
#include "doctor_hospital_registration.h"
#include "doctor_window.h"
#include "hospital_window.h"

#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

using namespace zev;
using namespace zev::test;

namespace {

QDir g_out;

bool shoot(QWidget* w, const QString& name)
{
    QCoreApplication::processEvents();
    QTest::qWait(50);
    const QString path = g_out.filePath(name + QStringLiteral(".png"));
    const bool ok = w->grab().save(path);
    qInfo().noquote() << (ok ? "saved" : "FAILED") << path << w->size();
    return ok;
}

const char* kDoctors =
    "INSERT INTO t_doktor_tanim (ID,AD,SOYAD,UNVAN,TESCIL_NO,MAIL_ADRES,CEP_TELEFONU) VALUES "
    "(3,'Can','Öz','Dr.','111','can@example.org','5321111111'),"
    "(7,'Ayşe','Işık','Doç. Dr.','4521','ayse.isik@example.org','5322222222'),"
    "(9,'Deniz','O''Brien','Prof. Dr.','999','deniz@example.org','5323333333')";

QString hospitalRow(const QString& logo)
{
    QString columns = "KURUM_ADI,KURUM_LOGO,KURUM_ADRES,KURUM_TELEFON";
    QString values = "'Ankara Şehir Hastanesi Tıbbi Onkoloji Kliniği','" + logo
                     + "','Üniversiteler Mah. 1604. Cad. No:9 Çankaya/ANKARA','03125526000'";
    const QStringList ranges{"BUN", "KREATININ", "SODYUM", "POTASYUM", "CRP", "ALT", "AST", "ALP", "GGT", "LDH",
                             "TOTALBILIRUBIN", "KALSIYUM", "FOSFOR", "MAGNEZYUM", "GLUKOZ", "DEVIT", "AFP", "CEA",
                             "CA15_3", "CA19_9", "CA125", "bHCG", "BEYAZKURE", "NOTROFIL", "LENFOSIT", "HB", "HCT",
                             "SEDIM", "PLT"};
    int i = 0;
    for (const QString& r : ranges) {
        columns += ',' + r + ',' + r + "_UST";
        values += QStringLiteral(",%1,%2").arg(1.5 + i).arg(10.25 + 3 * i);
        ++i;
    }
    columns += ",BOY_ALT,BOY_UST,KILO_ALT,KILO_UST";
    values += ",140,210,30,150";
    return "INSERT INTO t_hastane_tanim (" + columns + ") VALUES (" + values + ")";
}

QImage sampleLogo()
{
    QImage img(240, 120, QImage::Format_RGB32);
    img.fill(QColor(20, 90, 160));
    QPainter p(&img);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(28);
    f.setBold(true);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("ZEV"));
    return img;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    useTurkishLocale();
    g_out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    g_out.mkpath(QStringLiteral("."));
    int failures = 0;

    {
        Env env;
        env.exec(QString::fromUtf8(kDoctors));
        env.startContext();
        env.context->currentUser().setUserName(QString());
        TF_TanimDoktor w(*env.context);
        showActive(w);
        failures += !shoot(&w, "doctor_browse_detail");
        w.PageControl1->setCurrentWidget(w.pgList);
        w.grdDoktor->selectRow(1);
        failures += !shoot(&w, "doctor_browse_list");
        env.dialogs.answerAsk(true);
        w.actEdit->trigger();
        typeInto(w.cxUNVAN, "Prof. Dr.");
        failures += !shoot(&w, "doctor_edit");
        env.dialogs.answerAsk(true);
        w.actcancel->trigger();
        w.runInsertCommand();
        failures += !shoot(&w, "doctor_insert_first_run");
    }

    {
        Env env;
        const QString logoPath = env.dir.filePath("Resimler/kurum_logo.png");
        sampleLogo().save(logoPath);
        env.exec(hospitalRow(QDir::toNativeSeparators(logoPath)));
        env.startContext();
        env.context->hospitalLogo = sampleLogo();
        TF_TanimHastane w(*env.context);
        showActive(w);
        failures += !shoot(&w, "hospital_browse");
        env.dialogs.answerAsk(true);
        w.actEdit->trigger();
        w.rangeEditor("GLUKOZ_UST")->setFocus();
        failures += !shoot(&w, "hospital_edit");
        w.rangeEditor("KILO_UST")->setFocus();
        failures += !shoot(&w, "hospital_edit_bottom");
        w.scrHastane->verticalScrollBar()->setValue(0);
        w.scrHastane->widget()->adjustSize();
        QWidget* content = w.scrHastane->widget();
        failures += !shoot(content, "hospital_all_fields");
        // The headings and the preview caption, four times as large, to read their letters.
        for (QLabel* l : content->findChildren<QLabel*>()) {
            if (l->text() == QStringLiteral("ÜST DEĞER") || l->objectName() == QStringLiteral("lblKurumLogoOnizleme")) {
                const QPixmap p = l->grab();
                p.scaled(p.size() * 4).save(g_out.filePath(QStringLiteral("zoom_") + (l->objectName().isEmpty() ? QStringLiteral("heading") : l->objectName()) + ".png"));
            }
        }
    }

    {
        Env env;
        env.exec(QString::fromUtf8(kDoctors));
        TF_Main& main = env.start();
        registerDoctorAndHospitalWindows(main);
        main.resize(1400, 950);
        main.showNormal();
        QTest::qWait(100);
        main.mm_HastaneTanim->trigger();
        main.mm_DoktorTanim->trigger();
        failures += !shoot(&main, "main_with_both_windows");
    }
    return failures;
}
