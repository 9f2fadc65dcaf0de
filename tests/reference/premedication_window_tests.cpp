// TF_Premedikasyon driven as a user drives it: its list in both modes, activating a text, the
// focused row's caption, new drug, delete, the cell editors and keys, and what discarding it does.

#include "premedication_fixture.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolBar>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;
using Col = PremedicationListModel::Column;

namespace {

const QString kWarning = QStringLiteral("Uyarı");

// Three drugs whose database order (by ID) is not their alphabetical order.
const QStringList kDrugs{
    "1|Paklitaksel|Deksametazon 20 mg p.o. (12 ve 6 saat önce)|1",
    "2|Dosetaksel|<null>|0",
    "3|Sisplatin|Hidrasyon: 1000 ml SF\nMannitol|0",
};

const QStringList kProtocols{
    "10|AC 21 günde bir|Aprepitant 125 mg|101",
    "11|Haftalık Paklitaksel|<null>|102",
    "12|FOLFOX|Ondansetron 8 mg|103",
};

// The toolbar as shown: captions of the visible buttons, "|" for a visible group break.
QStringList shownToolbar(const TF_Premedikasyon& w)
{
    QStringList out;
    for (QAction* a : w.tbGenel->actions())
        if (a->isVisible())
            out << (a->isSeparator() ? QStringLiteral("|") : a->text());
    return out;
}

QStringList statusesOf(const TF_Premedikasyon& w)
{
    QStringList out;
    for (const auto& r : w.listModel()->rows())
        out << r.status;
    return out;
}

}  // namespace

class TstPremedicationWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void creationListsDrugRowsInDatabaseOrder();
    void menuAndToolbar();
    void modelIsConsistent();
    void activate_data();
    void activate();
    void captionFollowsFocusedRow();
    void newDrug_data();
    void newDrug();
    void newDrugRefusedByTheDatabaseWritesNothing();
    void deleteFocusedRow();
    void deleteRefusedKeepsTheRow();
    void deleteWithoutFocusedRowDoesNothing();
    void deleteKeyWhileTypingEditsTheText();
    void protocolsFromTheMenuAndBack();
    void protocolModeHidesDrugCommandsAndTheirKeys_data();
    void protocolModeHidesDrugCommandsAndTheirKeys();
    void openForProtocolListsOnlyThatProtocol_data();
    void openForProtocolListsOnlyThatProtocol();
    void statusChosenInItsCell();
    void textEditorIsSkyBlueAndTabMovesOn();
    void escapeDoesNotClose();
    void discardRestartsIdleDisconnect_data();
    void discardRestartsIdleDisconnect();
};

void TstPremedicationWindow::creationListsDrugRowsInDatabaseOrder()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    TF_Premedikasyon& w = env.openDrugMode();

    QCOMPARE(w.windowTitle(), QStringLiteral("Premedikasyon Seçim Ekranı"));
    QCOMPARE(w.ListMode(), 0);
    QCOMPARE(shownRows(w), (QStringList{
                               "1|Paklitaksel|Deksametazon 20 mg p.o. (12 ve 6 saat önce)|Aktif",
                               "2|Dosetaksel|<null>|Pasif",
                               "3|Sisplatin|Hidrasyon: 1000 ml SF\nMannitol|Pasif",
                           }));
    QCOMPARE(statusesOf(w), (QStringList{"1", "0", "0"}));

    QHeaderView* header = w.Tree_Pre_->horizontalHeader();
    QStringList captions;
    for (int c = 0; c < header->count(); ++c)
        captions << w.Tree_Pre_->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(captions, (QStringList{"Kayıt No", "İlaç Adı", "Premedikasyon", "Durum"}));
    QVERIFY(w.Tree_Pre_->isColumnHidden(Col::Tree_Pre_1));
    QVERIFY(!w.Tree_Pre_->isColumnHidden(Col::Tree_Pre_2));
    QVERIFY(!w.Tree_Pre_->isColumnHidden(Col::Tree_Pre_3));
    QVERIFY(!w.Tree_Pre_->isColumnHidden(Col::Tree_Pre_4));
    QVERIFY(w.Tree_Pre_->showGrid());
    // Only the text and the status are edited in place.
    const QAbstractItemModel* m = w.Tree_Pre_->model();
    QVERIFY(!(m->flags(m->index(0, Col::Tree_Pre_2)) & Qt::ItemIsEditable));
    QVERIFY(m->flags(m->index(0, Col::Tree_Pre_3)) & Qt::ItemIsEditable);
    QVERIFY(m->flags(m->index(0, Col::Tree_Pre_4)) & Qt::ItemIsEditable);
    // The first row is focused; it is active, so the command offers to remove the choice.
    QCOMPARE(w.focusedRow(), 0);
    QCOMPARE(w.actEdit->text(), QStringLiteral("Aktif Premedikasyon Seçimini Kaldır"));
    QVERIFY(env.dialogs.entries().isEmpty());
}

void TstPremedicationWindow::menuAndToolbar()
{
    PremedEnv env;
    env.startContext();
    // The first row not in use: the activation button offers to choose it.
    QCOMPARE(env.seedDrugs({QStringLiteral("1|Paklitaksel|Deksametazon 20 mg|0")}), QString());
    TF_Premedikasyon& w = env.openDrugMode();

    QStringList menu;
    for (QAction* a : w.mnuAna->actions())
        menu << a->text();
    QCOMPARE(menu, (QStringList{"İLAÇLAR", "   ", "KÜR PROTOKOLLERİ"}));

    QToolBar* bar = w.findChild<QToolBar*>(QStringLiteral("tbGenel"));
    QVERIFY(bar);
    QCOMPARE(bar->windowTitle(), QStringLiteral("Genel"));
    QStringList buttons;
    for (QAction* a : bar->actions())
        buttons << (a->isSeparator() ? QStringLiteral("|")
                                     : a->objectName() + ' ' + a->text() + ' '
                                           + a->shortcut().toString(QKeySequence::PortableText));
    QCOMPARE(buttons, (QStringList{
                          "actEdit Aktif Premedikasyon Olarak Seç Ctrl+D",
                          "|",
                          "actInsert Yeni İlaç Ekle (F4) F4",
                          "actDelete Seçili İlacı Sil Del",
                          "actSave Kaydet Ctrl+S",
                          "actCancel Vazgeç Ctrl+I",
                          "|",
                          "actExit &Kapat Ctrl+F4",
                      }));
}

void TstPremedicationWindow::modelIsConsistent()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    TF_Premedikasyon& w = env.openDrugMode();
    QAbstractItemModelTester tester(w.Tree_Pre_->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(showActive(w));
    focusCell(w, 1, Col::Tree_Pre_2);
    w.actDelete->trigger();
    w.mm_KurProtokolleri->trigger();
    w.mm_Ilaclar->trigger();
    QCOMPARE(w.Tree_Pre_->model()->rowCount(), 2);
}

// --- activating a text ---

void TstPremedicationWindow::activate_data()
{
    QTest::addColumn<QStringList>("seed");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("statuses");  // after Ctrl+D on the row
    QTest::addColumn<QString>("warning");       // empty when none
    QTest::addColumn<QString>("caption");       // of actEdit afterwards

    const QString selectOff = QStringLiteral("Aktif Premedikasyon Seçimini Kaldır");
    const QString selectOn = QStringLiteral("Aktif Premedikasyon Olarak Seç");

    QTest::newRow("second text of an active drug")
        << QStringList{"1|Paklitaksel|a|1", "2|Paklitaksel|b|0", "3|Sisplatin|c|0"} << 1
        << QStringList{"1", "0", "0"} << "Paklitaksel Adlı İlaç İçin İki Seçim Yapılmıştır. Düzeltiniz." << selectOn;
    QTest::newRow("first text while a later one is active")
        << QStringList{"1|Sisplatin|a|0", "2|Sisplatin|b|1"} << 0
        << QStringList{"0", "1"} << "Sisplatin Adlı İlaç İçin İki Seçim Yapılmıştır. Düzeltiniz." << selectOn;
    QTest::newRow("active text removed")
        << QStringList{"1|Paklitaksel|a|1", "2|Paklitaksel|b|0"} << 0
        << QStringList{"0", "0"} << "" << selectOn;
    QTest::newRow("lone drug activated")
        << QStringList{"1|Paklitaksel|a|0", "2|Sisplatin|b|1"} << 0
        << QStringList{"1", "1"} << "" << selectOff;
    QTest::newRow("other spelling is another drug")
        << QStringList{"1|Paklitaksel|a|1", "2|PAKLİTAKSEL|b|0"} << 1
        << QStringList{"1", "1"} << "" << selectOff;
    QTest::newRow("no status yet becomes active")
        << QStringList{"1|Paklitaksel|a|"} << 0
        << QStringList{"1"} << "" << selectOff;
    // A pair elsewhere in the list fails the check too, and the focused row is set back.
    QTest::newRow("stored pair of another drug")
        << QStringList{"1|Sisplatin|a|1", "2|Sisplatin|b|1", "3|Paklitaksel|c|0"} << 2
        << QStringList{"1", "1", "0"} << "Sisplatin Adlı İlaç İçin İki Seçim Yapılmıştır. Düzeltiniz." << selectOn;
}

void TstPremedicationWindow::activate()
{
    QFETCH(QStringList, seed);
    QFETCH(int, row);
    QFETCH(QStringList, statuses);
    QFETCH(QString, warning);
    QFETCH(QString, caption);

    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(seed), QString());
    const QStringList before = env.drugTable();
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    focusCell(w, row, Col::Tree_Pre_2);
    QTest::keyClick(w.Tree_Pre_, Qt::Key_D, Qt::ControlModifier);

    QCOMPARE(statusesOf(w), statuses);
    QCOMPARE(env.boxes(Kind::Inform), warning.isEmpty() ? QStringList{} : QStringList{kWarning + '|' + warning});
    QCOMPARE(w.actEdit->text(), caption);
    QCOMPARE(env.drugTable(), before);  // nothing is written before "Kaydet"
}

void TstPremedicationWindow::captionFollowsFocusedRow()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs({"1|A|a|1", "2|B|b|0", "3|C|c|", "4|D|d|1"}), QString());
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    const QString off = QStringLiteral("Aktif Premedikasyon Seçimini Kaldır");
    const QString on = QStringLiteral("Aktif Premedikasyon Olarak Seç");

    focusCell(w, 1, Col::Tree_Pre_3);
    QCOMPARE(w.actEdit->text(), on);
    focusCell(w, 2, Col::Tree_Pre_3);  // no status: the caption stays
    QCOMPARE(w.actEdit->text(), on);
    QTest::keyClick(w.Tree_Pre_, Qt::Key_Down);
    QCOMPARE(w.focusedRow(), 3);
    QCOMPARE(w.actEdit->text(), off);
    focusCell(w, 2, Col::Tree_Pre_2);
    QCOMPARE(w.actEdit->text(), off);
    QTest::keyClick(w.Tree_Pre_, Qt::Key_Up);
    QCOMPARE(w.actEdit->text(), on);
    // Ctrl+D on the focused row: the caption shows what the next Ctrl+D does.
    QTest::keyClick(w.Tree_Pre_, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(w.actEdit->text(), off);
}

// --- new drug ---

void TstPremedicationWindow::newDrug_data()
{
    QTest::addColumn<QVariant>("name");  // invalid: the box is cancelled
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<int>("inputs");     // boxes shown
    QTest::addColumn<bool>("written");

    const QVariant cancelled;
    QTest::newRow("both given, with apostrophes")
        << QVariant("Trastuzumab'ın Biyobenzeri") << QVariant("Hasta'nın ilk dozunda: parasetamol 'oral'\n30 dk önce")
        << 2 << true;
    QTest::newRow("name cancelled") << cancelled << QVariant("x") << 1 << false;
    QTest::newRow("name empty") << QVariant("") << QVariant("x") << 1 << false;
    QTest::newRow("text cancelled") << QVariant("Pemetreksed") << cancelled << 2 << false;
    QTest::newRow("text empty") << QVariant("Pemetreksed") << QVariant("") << 2 << false;
}

void TstPremedicationWindow::newDrug()
{
    QFETCH(QVariant, name);
    QFETCH(QVariant, text);
    QFETCH(int, inputs);
    QFETCH(bool, written);

    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    const QStringList before = env.drugTable();
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    focusCell(w, 0, Col::Tree_Pre_2);

    auto answer = [](const QVariant& v) { return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt; };
    env.dialogs.answerInput(answer(name));
    env.dialogs.answerInput(answer(text));
    QTest::keyClick(w.Tree_Pre_, Qt::Key_F4);

    const QList<ScriptedDialogs::Entry> boxes = env.dialogs.entries(Kind::Input);
    QCOMPARE(boxes.size(), inputs);
    QCOMPARE(boxes[0].title, QStringLiteral("Yeni İlaç Ekle"));
    QCOMPARE(boxes[0].text, QStringLiteral("Lütfen eklemek istediğiniz ilacı sisteme kaydettiğiniz adıyla giriniz"));
    if (inputs > 1) {
        QCOMPARE(boxes[1].title, QStringLiteral("Yeni Premedikasyon Ekle"));
        QCOMPARE(boxes[1].text, QStringLiteral("Lütfen premedikasyon bilgisini giriniz"));
    }
    if (!written) {
        QCOMPARE(env.drugTable(), before);
        QCOMPARE(env.boxes(Kind::Inform), QStringList{});
        QCOMPARE(w.Tree_Pre_->model()->rowCount(), 3);
        return;
    }
    QStringList after = before;
    // The file numbers the new row past the largest key it holds; the server past every key the
    // table was ever given (the delivered rows the fixture replaced).
    const QString key = zev::test::onServer() ? env.drugTable().value(3).section('|', 0, 0) : QStringLiteral("4");
    QVERIFY2(key.toInt() >= 4, qPrintable(key));
    after << key + '|' + name.toString() + '|' + text.toString() + "|0";
    QCOMPARE(env.drugTable(), after);
    QCOMPARE(env.boxes(Kind::Inform), QStringList{kWarning + "|İlaç ekleme işlemi tamamlandı."});
    // The list is read again and the last row, the new one, is focused.
    QCOMPARE(shownRows(w).size(), 4);
    QCOMPARE(shownRows(w).last(), key + "|" + name.toString() + '|' + text.toString() + "|Pasif");
    QCOMPARE(w.focusedRow(), 3);
    QCOMPARE(w.actEdit->text(), QStringLiteral("Aktif Premedikasyon Olarak Seç"));
}

void TstPremedicationWindow::newDrugRefusedByTheDatabaseWritesNothing()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    const QStringList before = env.drugTable();
    TF_Premedikasyon& w = env.openDrugMode();
    // ILAC_ADI holds at most 255 characters.
    env.dialogs.answerInput(QString(256, 'K'));
    env.dialogs.answerInput(QStringLiteral("metin"));
    w.actInsert->trigger();

    QCOMPARE(env.drugTable(), before);
    const QList<ScriptedDialogs::Entry> informs = env.dialogs.entries(Kind::Inform);
    QCOMPARE(informs.size(), 1);
    QCOMPARE(informs[0].title, QStringLiteral("Hata"));
    QVERIFY2(informs[0].text.contains(QStringLiteral("INSERT")), qPrintable(informs[0].text));
    QCOMPARE(w.Tree_Pre_->model()->rowCount(), 3);
}

// --- delete ---

void TstPremedicationWindow::deleteFocusedRow()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    focusCell(w, 1, Col::Tree_Pre_3);
    QTest::keyClick(w.Tree_Pre_, Qt::Key_Delete);

    QCOMPARE(env.drugTable(), (QStringList{kDrugs[0], kDrugs[2]}));
    QCOMPARE(env.dialogs.count(Kind::Ask), 0);  // no confirmation
    QCOMPARE(env.boxes(Kind::Inform), QStringList{kWarning + "|İlaç silme işlemi tamamlandı."});
    QStringList shown = shownRows(w);
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0].startsWith("1|Paklitaksel|"));
    QVERIFY(shown[1].startsWith("3|Sisplatin|"));
}

void TstPremedicationWindow::deleteRefusedKeepsTheRow()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    QCOMPARE(env.exec("CREATE TRIGGER refuse BEFORE DELETE ON t_ilac_premedikasyon "
                      "BEGIN SELECT RAISE(ABORT, 'silinemez'); END;"),
             QString());
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    focusCell(w, 2, Col::Tree_Pre_2);
    w.actDelete->trigger();

    QCOMPARE(env.drugTable(), kDrugs);
    QCOMPARE(env.boxes(Kind::Inform), QStringList{"Hata|Veritabanı hatası:\nsilinemez\nDELETE FROM t_ilac_premedikasyon WHERE ID=3"});
    QCOMPARE(shownRows(w).size(), 3);
    QCOMPARE(w.focusedRow(), 2);
}

void TstPremedicationWindow::deleteWithoutFocusedRowDoesNothing()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    TF_Premedikasyon& w = env.openDrugMode();
    w.Tree_Pre_->setCurrentIndex(QModelIndex());
    w.actDelete->trigger();
    QCOMPARE(env.drugTable(), kDrugs);
    QVERIFY(env.dialogs.entries().isEmpty());

    QCOMPARE(env.seedDrugs({}), QString());
    w.mm_Ilaclar->trigger();  // an empty list
    w.actDelete->trigger();
    QVERIFY(env.dialogs.entries().isEmpty());
}

void TstPremedicationWindow::deleteKeyWhileTypingEditsTheText()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    QPlainTextEdit* editor = openTextEditor(w, 0);
    QVERIFY(editor);
    editor->moveCursor(QTextCursor::Start);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Delete);

    QCOMPARE(env.drugTable(), kDrugs);
    QCOMPARE(env.boxes(Kind::Inform), QStringList{});
    QCOMPARE(editor->toPlainText(), QStringLiteral("ksametazon 20 mg p.o. (12 ve 6 saat önce)"));
}

// --- protocol mode ---

void TstPremedicationWindow::protocolsFromTheMenuAndBack()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    QCOMPARE(env.seedProtocols(kProtocols), QString());
    TF_Premedikasyon& w = env.openDrugMode();

    w.mm_KurProtokolleri->trigger();
    QCOMPARE(w.ListMode(), 2);
    QCOMPARE(shownRows(w), (QStringList{
                               "10|AC 21 günde bir|Aprepitant 125 mg|",
                               "11|Haftalık Paklitaksel|<null>|",
                               "12|FOLFOX|Ondansetron 8 mg|",
                           }));
    QVERIFY(w.Tree_Pre_->isColumnHidden(Col::Tree_Pre_4));
    QVERIFY(w.Tree_Pre_->isColumnHidden(Col::Tree_Pre_1));
    for (QAction* a : {w.actEdit, w.actInsert, w.actDelete})
        QVERIFY2(!a->isVisible() && !a->isEnabled(), qPrintable(a->objectName()));
    for (QAction* a : {w.actSave, w.actCancel, w.actExit})
        QVERIFY2(a->isVisible() && a->isEnabled(), qPrintable(a->objectName()));
    QCOMPARE(shownToolbar(w), (QStringList{"Kaydet", "Vazgeç", "|", "&Kapat"}));

    w.mm_Bosluk->trigger();  // the spacer does nothing
    QCOMPARE(w.ListMode(), 2);

    w.mm_Ilaclar->trigger();
    QCOMPARE(w.ListMode(), 1);
    QCOMPARE(shownRows(w).size(), 3);
    QVERIFY(shownRows(w)[0].startsWith("1|Paklitaksel|"));
    QVERIFY(!w.Tree_Pre_->isColumnHidden(Col::Tree_Pre_4));
    for (QAction* a : {w.actEdit, w.actInsert, w.actDelete})
        QVERIFY2(a->isVisible() && a->isEnabled(), qPrintable(a->objectName()));
    QCOMPARE(shownToolbar(w), (QStringList{"Aktif Premedikasyon Seçimini Kaldır", "|", "Yeni İlaç Ekle (F4)",
                                           "Seçili İlacı Sil", "Kaydet", "Vazgeç", "|", "&Kapat"}));
    QVERIFY(env.dialogs.entries().isEmpty());
}

void TstPremedicationWindow::protocolModeHidesDrugCommandsAndTheirKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier);
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier);
}

void TstPremedicationWindow::protocolModeHidesDrugCommandsAndTheirKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    QCOMPARE(env.seedProtocols(kProtocols), QString());
    TF_Premedikasyon& w = env.openForProtocol(102);
    QVERIFY(showActive(w));
    focusCell(w, 0, Col::Tree_Pre_2);
    const QStringList shown = shownRows(w);
    env.dialogs.answerInput(QStringLiteral("Yeni"));
    env.dialogs.answerInput(QStringLiteral("Metin"));

    QTest::keyClick(w.Tree_Pre_, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(shownRows(w), shown);
    QVERIFY(env.dialogs.entries().isEmpty());
    QCOMPARE(env.drugTable(), kDrugs);
    QCOMPARE(env.protocolTable().size(), 3);
    for (QAction* a : {w.actEdit, w.actInsert, w.actDelete})
        QVERIFY2(!a->isVisible(), qPrintable(a->objectName()));
}

void TstPremedicationWindow::openForProtocolListsOnlyThatProtocol_data()
{
    QTest::addColumn<qint64>("protocol");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("protocol with a note") << qint64(103) << QStringList{"12|FOLFOX|Ondansetron 8 mg|"};
    QTest::newRow("protocol without a note") << qint64(102) << QStringList{"11|Haftalık Paklitaksel|<null>|"};
    QTest::newRow("protocol without a t_kur row") << qint64(999) << QStringList{};
}

void TstPremedicationWindow::openForProtocolListsOnlyThatProtocol()
{
    QFETCH(qint64, protocol);
    QFETCH(QStringList, shown);
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    // A second t_kur row of protocol 103: only the first one is listed.
    QCOMPARE(env.seedProtocols(kProtocols + QStringList{"13|FOLFOX eski|Granisetron|103"}), QString());
    TF_Premedikasyon& w = env.openForProtocol(protocol);

    QVERIFY(w.isVisible());
    QVERIFY(!w.isModal());
    QCOMPARE(w.ListMode(), 2);
    QCOMPARE(shownRows(w), shown);
    QVERIFY(w.Tree_Pre_->isColumnHidden(Col::Tree_Pre_4));
    for (QAction* a : {w.actEdit, w.actInsert, w.actDelete})
        QVERIFY2(!a->isVisible(), qPrintable(a->objectName()));
    QVERIFY(env.dialogs.entries().isEmpty());

    // "&Kapat" closes and discards it.
    QSignalSpy discarded(&w, &TF_Premedikasyon::discarded);
    w.actExit->trigger();
    flushDeletes();
    QVERIFY(!env.premedWindow());
    QCOMPARE(discarded.count(), 1);
}

// --- cell editors and keys ---

void TstPremedicationWindow::statusChosenInItsCell()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs({"1|Paklitaksel|a|0", "2|Paklitaksel|b|0"}), QString());
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    focusCell(w, 1, Col::Tree_Pre_4);
    QTest::keyClick(w.Tree_Pre_, Qt::Key_F2);
    auto* combo = openEditor<QComboBox>(w, QStringLiteral("cxDurum"));
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), QStringLiteral("Pasif"));
    QCOMPARE(combo->itemText(0), QStringLiteral("Aktif"));
    QCOMPARE(combo->count(), 2);
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    QCOMPARE(statusesOf(w), (QStringList{"0", "1"}));
    QCOMPARE(shownRows(w)[1], QStringLiteral("2|Paklitaksel|b|Aktif"));
    QCOMPARE(w.actEdit->text(), QStringLiteral("Aktif Premedikasyon Seçimini Kaldır"));
    QCOMPARE(env.drugTable()[1], QStringLiteral("2|Paklitaksel|b|0"));
}

void TstPremedicationWindow::textEditorIsSkyBlueAndTabMovesOn()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    QPlainTextEdit* editor = openTextEditor(w, 2);
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    QCOMPARE(editor->palette().color(QPalette::Base), QColor(166, 202, 240));

    // Enter starts a new line of the text.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("Furosemid"));
    // Tab leaves the cell for the next one, taking the text into the list.
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(w.Tree_Pre_->currentIndex().column(), int(Col::Tree_Pre_4));
    QCOMPARE(w.Tree_Pre_->currentIndex().row(), 2);
    QCOMPARE(w.listModel()->row(2).text.toString(), QStringLiteral("Hidrasyon: 1000 ml SF\nMannitol\nFurosemid"));
    QCOMPARE(env.drugTable(), kDrugs);
}

void TstPremedicationWindow::escapeDoesNotClose()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    focusCell(w, 0, Col::Tree_Pre_2);
    QTest::keyClick(w.Tree_Pre_, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QTest::keyClick(w.Tree_Pre_, Qt::Key_F4, Qt::ControlModifier);  // "&Kapat"
    QVERIFY(!w.isVisible());
}

// --- discarding ---

void TstPremedicationWindow::discardRestartsIdleDisconnect_data()
{
    QTest::addColumn<bool>("patientOpen");
    QTest::addColumn<bool>("courseOpen");
    QTest::addColumn<bool>("restarted");
    QTest::newRow("no module window") << false << false << true;
    QTest::newRow("patient window open") << true << false << false;
    QTest::newRow("course window open") << false << true << false;
}

void TstPremedicationWindow::discardRestartsIdleDisconnect()
{
    QFETCH(bool, patientOpen);
    QFETCH(bool, courseOpen);
    QFETCH(bool, restarted);
    PremedEnv env;
    AppContext& ctx = env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    QVERIFY(env.idleTimer.isActive());
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(!env.idleTimer.isActive());  // stopped while the window is open
    QVERIFY(!ctx.qtmp_premedikasyon.sql().isEmpty());

    ctx.patientWindowOpen = patientOpen;
    ctx.courseWindowOpen = courseOpen;
    QSignalSpy discarded(&w, &TF_Premedikasyon::discarded);
    delete &w;
    QCOMPARE(env.idleTimer.isActive(), restarted);
    QCOMPARE(discarded.count(), 1);
    QVERIFY(!ctx.qtmp_premedikasyon.isOpen());
    QCOMPARE(ctx.qtmp_premedikasyon.sql(), QString());
}

QTEST_MAIN(TstPremedicationWindow)
#include "premedication_window_tests.moc"
