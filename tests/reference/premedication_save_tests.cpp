// "Kaydet" of TF_Premedikasyon: texts, then statuses, written in one transaction; read back with
// plain SQL. Failures are forced with triggers and column lengths of the test's database.

#include "premedication_fixture.h"

#include <QComboBox>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;
using Col = PremedicationListModel::Column;

namespace {

const QString kQuestion = QStringLiteral("Uyarı|Seçim Yaptığınız Premedikasyonlar Kayıt Edilecektir Onaylıyor Musunuz?");
const QString kDone = QStringLiteral("Bilgi|İşleminiz Başarı İle Tamamlandı");

const QStringList kDrugs{
    "1|Paklitaksel|Deksametazon 20 mg p.o.|1",
    "2|Paklitaksel|Deksametazon 10 mg i.v.|0",
    "3|Sisplatin|<null>|0",
    "4|Dosetaksel|Deksametazon 8 mg 2x1|1",
};

const QStringList kProtocols{
    "10|AC 21 günde bir|Aprepitant 125 mg|101",
    "11|Haftalık Paklitaksel|<null>|102",
    "12|FOLFOX|Ondansetron 8 mg|103",
};

// An edit of the list: "text:ROW:TEXT" types TEXT into the row's premedication cell, "toggle:ROW"
// presses Ctrl+D on the row, "status:ROW:CAPTION" chooses "Aktif" or "Pasif" in its "Durum" cell.
void apply(TF_Premedikasyon& w, const QStringList& edits)
{
    for (const QString& e : edits) {
        const QStringList p = e.split(':');
        const int row = p[1].toInt();
        if (p[0] == QLatin1String("text")) {
            QVERIFY(typeText(w, row, e.section(':', 2)));
        } else if (p[0] == QLatin1String("status")) {
            focusCell(w, row, Col::Tree_Pre_4);
            QTest::keyClick(w.Tree_Pre_, Qt::Key_F2);
            auto* combo = openEditor<QComboBox>(w, QStringLiteral("cxDurum"));
            QVERIFY(combo);
            combo->setCurrentIndex(combo->findText(p[2]));
            emit combo->activated(combo->currentIndex());
        } else {
            focusCell(w, row, Col::Tree_Pre_2);
            QTest::keyClick(w.Tree_Pre_, Qt::Key_D, Qt::ControlModifier);
        }
    }
}

// A text with what SQL text must carry through unchanged.
const QString kAwkward = QStringLiteral("Hasta'nın ilk dozu: 'parasetamol' 500 mg\nikinci satır & %5 \"dekstroz\" ; -- son");

}  // namespace

class TstPremedicationSave : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void save_data();
    void save();
    void typedTextIsSavedWithoutLeavingTheCell();
    void saveIsAllOrNothing_data();
    void saveIsAllOrNothing();
    void protocolSaveIsAllOrNothing();
    void protocolModeWritesOnlyTheCourseProtocol();
    void allProtocolsSaved();
    void everyRowIsWrittenByOneStatement();
};

void TstPremedicationSave::save_data()
{
    QTest::addColumn<QStringList>("seed");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("stored");  // the table afterwards
    QTest::addColumn<QStringList>("boxes");   // informs, "title|text"

    QTest::newRow("texts and the chosen statuses")
        << kDrugs << QStringList{"text:0:" + kAwkward, "toggle:0", "toggle:1", "toggle:3"} << true
        << QStringList{"1|Paklitaksel|" + kAwkward + "|0", "2|Paklitaksel|Deksametazon 10 mg i.v.|1",
                       "3|Sisplatin|<null>|0", "4|Dosetaksel|Deksametazon 8 mg 2x1|0"}
        << QStringList{kDone};
    QTest::newRow("a text not touched stays null")
        << kDrugs << QStringList{"toggle:2"} << true
        << QStringList{kDrugs[0], kDrugs[1], "3|Sisplatin|<null>|1", kDrugs[3]} << QStringList{kDone};
    QTest::newRow("a null text opened and left stays null")
        << kDrugs << QStringList{"text:2:"} << true << kDrugs << QStringList{kDone};
    QTest::newRow("an emptied text is stored empty")
        << kDrugs << QStringList{"text:1:"} << true
        << QStringList{kDrugs[0], "2|Paklitaksel||0", kDrugs[2], kDrugs[3]} << QStringList{kDone};
    // Two active texts for one drug: the texts are written, the stored statuses stay.
    QTest::newRow("two active texts for one drug")
        << QStringList{"1|Paklitaksel|a|1", "2|Paklitaksel|b|0", "3|Sisplatin|c|1"}
        << QStringList{"text:2:yeni", "status:1:Aktif", "status:2:Pasif"} << true
        << QStringList{"1|Paklitaksel|a|1", "2|Paklitaksel|b|0", "3|Sisplatin|yeni|1"}
        << QStringList{"Uyarı|Paklitaksel Adlı İlaç İçin İki Seçim Yapılmıştır. Düzeltiniz.", kDone};
    QTest::newRow("no active text")
        << kDrugs << QStringList{"toggle:0", "toggle:3"} << true
        << QStringList{"1|Paklitaksel|Deksametazon 20 mg p.o.|0", "2|Paklitaksel|Deksametazon 10 mg i.v.|0",
                       "3|Sisplatin|<null>|0", "4|Dosetaksel|Deksametazon 8 mg 2x1|0"}
        << QStringList{kDone};
    QTest::newRow("answered No") << kDrugs << QStringList{"text:0:x", "toggle:1"} << false << kDrugs << QStringList{};
}

void TstPremedicationSave::save()
{
    QFETCH(QStringList, seed);
    QFETCH(QStringList, edits);
    QFETCH(bool, yes);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, boxes);

    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(seed), QString());
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    apply(w, edits);
    env.dialogs.clear();

    env.dialogs.answerAsk(yes);
    QTest::keyClick(w.Tree_Pre_, Qt::Key_S, Qt::ControlModifier);

    QCOMPARE(env.boxes(Kind::Ask), QStringList{kQuestion});
    QCOMPARE(env.dialogs.entries(Kind::Ask)[0].preselected, Dialogs::Preselect::Yes);
    QCOMPARE(env.drugTable(), stored);
    QCOMPARE(env.boxes(Kind::Inform), boxes);
}

void TstPremedicationSave::typedTextIsSavedWithoutLeavingTheCell()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    QPlainTextEdit* editor = openTextEditor(w, 1);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral(" + ranitidin"));
    env.dialogs.answerAsk(true);
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);  // still in the cell

    QCOMPARE(env.drugTable()[1], QStringLiteral("2|Paklitaksel|Deksametazon 10 mg i.v. + ranitidin|0"));
    QCOMPARE(env.boxes(Kind::Inform), QStringList{kDone});
}

void TstPremedicationSave::saveIsAllOrNothing_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("failedStatement");  // the end of the "Hata" box

    // The texts are written row by row: the third of them is refused.
    QTest::newRow("text of a middle row")
        << "CREATE TRIGGER refuse BEFORE UPDATE OF PREMEDIKASYON ON t_ilac_premedikasyon WHEN NEW.ID = 3 "
           "BEGIN SELECT RAISE(ABORT, 'kayıt kilitli'); END;"
        << "UPDATE t_ilac_premedikasyon SET PREMEDIKASYON = 'Hidrasyon' WHERE ID=3";
    // The statuses come after every text.
    QTest::newRow("statuses after the texts")
        << "CREATE TRIGGER refuse BEFORE UPDATE OF STATUS ON t_ilac_premedikasyon WHEN NEW.STATUS = 1 "
           "BEGIN SELECT RAISE(ABORT, 'kayıt kilitli'); END;"
        << "UPDATE t_ilac_premedikasyon SET STATUS=1 WHERE ID IN (2,3)";
    QTest::newRow("statuses cleared")
        << "CREATE TRIGGER refuse BEFORE UPDATE OF STATUS ON t_ilac_premedikasyon WHEN NEW.STATUS = 0 AND OLD.ID = 4 "
           "BEGIN SELECT RAISE(ABORT, 'kayıt kilitli'); END;"
        << "UPDATE t_ilac_premedikasyon SET STATUS=0";
}

void TstPremedicationSave::saveIsAllOrNothing()
{
    QFETCH(QString, trigger);
    QFETCH(QString, failedStatement);

    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    QCOMPARE(env.exec(trigger), QString());
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    apply(w, {"text:0:" + kAwkward, "text:2:Hidrasyon", "toggle:0", "toggle:1", "toggle:2", "toggle:3"});
    env.dialogs.clear();

    env.dialogs.answerAsk(true);
    w.actSave->trigger();

    QCOMPARE(env.drugTable(), kDrugs);  // nothing of the save is left
    const QList<ScriptedDialogs::Entry> informs = env.dialogs.entries(Kind::Inform);
    QCOMPARE(informs.size(), 1);        // the "Hata" box, no success
    QCOMPARE(informs[0].title, QStringLiteral("Hata"));
    QCOMPARE(informs[0].text, QStringLiteral("Veritabanı hatası:\nkayıt kilitli\n") + failedStatement);
    // The transaction is over: another workstation can write at once.
    QCOMPARE(env.exec("UPDATE t_ilac_premedikasyon SET ILAC_ADI = ILAC_ADI WHERE ID = 4"), QString());

    // The list keeps what the user did; once the cause is gone, "Kaydet" writes it all.
    QCOMPARE(env.exec("DROP TRIGGER refuse"), QString());
    env.dialogs.clear();
    env.dialogs.answerAsk(true);
    w.actSave->trigger();
    QCOMPARE(env.boxes(Kind::Inform), QStringList{kDone});
    QCOMPARE(env.drugTable(), (QStringList{"1|Paklitaksel|" + kAwkward + "|0", "2|Paklitaksel|Deksametazon 10 mg i.v.|1",
                                           "3|Sisplatin|Hidrasyon|1", "4|Dosetaksel|Deksametazon 8 mg 2x1|0"}));
}

void TstPremedicationSave::protocolSaveIsAllOrNothing()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    QCOMPARE(env.seedProtocols(kProtocols), QString());
    const QStringList protocols = env.protocolTable();
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    w.mm_KurProtokolleri->trigger();
    // ACIKLAMA holds at most 255 characters: the second row's note is refused.
    apply(w, {"text:0:Granisetron 1 mg", "text:1:" + QString(256, 'x'), "text:2:Palonosetron"});
    env.dialogs.answerAsk(true);
    w.actSave->trigger();

    QCOMPARE(env.protocolTable(), protocols);
    QCOMPARE(env.drugTable(), kDrugs);
    const QStringList errors = env.boxes(Kind::Inform);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(QStringLiteral("Hata|")), qPrintable(errors[0]));
    QVERIFY2(errors[0].endsWith(QStringLiteral("UPDATE t_kur SET ACIKLAMA = '") + QString(256, 'x') + "' WHERE ID=11"),
             qPrintable(errors[0]));
}

void TstPremedicationSave::protocolModeWritesOnlyTheCourseProtocol()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    QCOMPARE(env.seedProtocols(kProtocols), QString());
    QStringList expected = env.protocolTable();
    TF_Premedikasyon& w = env.openForProtocol(102);
    QVERIFY(showActive(w));
    const QString note = QStringLiteral("Paklitaksel'den 30 dk önce: deksametazon 'i.v.', difenhidramin");
    apply(w, {"text:0:" + note});
    env.dialogs.answerAsk(true);
    QTest::keyClick(w.Tree_Pre_, Qt::Key_S, Qt::ControlModifier);

    QCOMPARE(env.boxes(Kind::Ask), QStringList{kQuestion});
    QCOMPARE(env.boxes(Kind::Inform), QStringList{kDone});
    expected[1] = "11|Haftalık Paklitaksel|not 11|" + note + "|3|21|1|102|<null>|<null>";
    QCOMPARE(env.protocolTable(), expected);
    QCOMPARE(env.drugTable(), kDrugs);  // no status is touched in protocol mode
}

void TstPremedicationSave::allProtocolsSaved()
{
    PremedEnv env;
    env.startContext();
    QCOMPARE(env.seedDrugs(kDrugs), QString());
    QCOMPARE(env.seedProtocols(kProtocols), QString());
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    w.mm_KurProtokolleri->trigger();
    apply(w, {"text:2:Ondansetron 8 mg 'i.v.'"});
    env.dialogs.answerAsk(true);
    w.actSave->trigger();

    QCOMPARE(env.protocolTable(), (QStringList{
                                      "10|AC 21 günde bir|not 10|Aprepitant 125 mg|3|21|1|101|<null>|<null>",
                                      "11|Haftalık Paklitaksel|not 11|<null>|3|21|1|102|<null>|<null>",
                                      "12|FOLFOX|not 12|Ondansetron 8 mg 'i.v.'|3|21|1|103|<null>|<null>",
                                  }));
    QCOMPARE(env.drugTable(), kDrugs);
    QCOMPARE(env.boxes(Kind::Inform), QStringList{kDone});
}

// A long list is written with one statement text and bound values: the translations the other
// windows rely on stay cached (a full cache is emptied).
void TstPremedicationSave::everyRowIsWrittenByOneStatement()
{
    PremedEnv env;
    env.startContext();
    QStringList drugs;
    QStringList expected;
    for (int i = 1; i <= 60; ++i) {
        drugs << QStringLiteral("%1|İlaç %1|Metin %1|0").arg(i);
        const QString text = i == 7 ? QStringLiteral("Hasta'nın metni") : QStringLiteral("Metin %1").arg(i);
        expected << QStringLiteral("%1|İlaç %1|%2|0").arg(i).arg(text);
    }
    QCOMPARE(env.seedDrugs(drugs), QString());
    TF_Premedikasyon& w = env.openDrugMode();
    QVERIFY(showActive(w));
    apply(w, {"text:6:Hasta'nın metni"});
    const int cached = env.connection.cachedTranslations();
    env.dialogs.answerAsk(true);
    w.actSave->trigger();

    QCOMPARE(env.boxes(Kind::Inform), QStringList{kDone});
    QCOMPARE(env.drugTable(), expected);
    // The text statement (with and without letters in its values) and the two status statements.
    const int added = env.connection.cachedTranslations() - cached;
    QVERIFY2(added <= 4, qPrintable(QString::number(added)));
}

QTEST_MAIN(TstPremedicationSave)
#include "premedication_save_tests.moc"
