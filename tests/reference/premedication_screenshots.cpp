// premedication_screenshots OUTPUT_DIR: pictures of TF_Premedikasyon in both modes, for looking
// at the captions, columns and menu. Run on a real display or under xvfb-run.

#include "premedication_fixture.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

using namespace zev;
using namespace zev::test;
using Col = PremedicationListModel::Column;

namespace {

bool save(QWidget& w, const QString& dir, const QString& name)
{
    QApplication::processEvents();
    const QString path = QDir(dir).filePath(name);
    const bool ok = w.grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << '\n';
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);

    PremedEnv env;
    env.startContext();
    const QString seeded = env.seedDrugs({
        "1|Paklitaksel|Deksametazon 20 mg p.o. (kemoterapiden 12 ve 6 saat önce)\n"
        "Difenhidramin 50 mg i.v. ve ranitidin 50 mg i.v. (30 dk önce)|1",
        "2|Paklitaksel|Deksametazon 20 mg i.v. (30 dk önce)|0",
        "3|Dosetaksel|Deksametazon 8 mg 2x1 p.o., kemoterapiden 1 gün önce başlayarak 3 gün|1",
        "4|Sisplatin|Hidrasyon: 1000 ml SF + 20 mEq KCl + 2 g MgSO4, 2 saatte\nMannitol 25 g i.v.|1",
        "5|Trastuzumab|<null>|0",
        "6|Karboplatin|Ondansetron 8 mg i.v. + deksametazon 12 mg i.v.|1",
    });
    if (!seeded.isEmpty()) {
        QTextStream(stderr) << seeded << '\n';
        return 1;
    }
    bool ok = true;

    TF_Premedikasyon& w = env.openDrugMode();
    showActive(w);
    focusCell(w, 1, Col::Tree_Pre_2);
    ok &= save(w, out, "premedication_drug_mode.png");

    QPlainTextEdit* editor = openTextEditor(w, 3);
    if (editor)
        editor->moveCursor(QTextCursor::End);
    ok &= save(w, out, "premedication_drug_mode_editing.png");
    w.close();
    delete &w;

    TF_Premedikasyon& all = env.openDrugMode();
    showActive(all);
    all.mm_KurProtokolleri->trigger();
    ok &= save(all, out, "premedication_all_protocols.png");
    delete &all;

    const QStringList first = env.rows(QStringLiteral("SELECT PROTOKOL_ID FROM t_kur ORDER BY ID LIMIT 1"));
    TF_Premedikasyon& one = env.openForProtocol(first.value(0).toLongLong());
    showActive(one);
    ok &= save(one, out, "premedication_course_protocol.png");
    delete &one;

    return ok ? 0 : 1;
}
