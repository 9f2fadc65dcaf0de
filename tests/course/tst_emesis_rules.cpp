// The course emesis score from the drugs' levels and the assembly of the premedication text.

#include "emesis_rules.h"

#include <QLocale>
#include <QTest>

using namespace zev::course;

namespace {

// Texts in the tables are given as drug, text, drug, text, ...
QList<PremedicationText> premedications(const QStringList& pairs)
{
    QList<PremedicationText> out;
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        out << PremedicationText{pairs.at(i), pairs.at(i + 1)};
    return out;
}

QString heading(const QString& drug)
{
    return QStringLiteral("*** ") + drug + QStringLiteral(" Adlı İlacın Premedikasyonu;\r\n");
}

}  // namespace

class TstEmesisRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void emesisScore_data()
    {
        QTest::addColumn<QStringList>("levels");
        QTest::addColumn<int>("lastScore");
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("blankLevel");
        QTest::addColumn<bool>("remember");
        QTest::newRow("4") << QStringList{"4"} << 0 << 4 << false << true;
        QTest::newRow("4 4") << QStringList{"4", "4"} << 0 << 5 << false << true;
        QTest::newRow("4 3") << QStringList{"4", "3"} << 0 << 5 << false << true;
        QTest::newRow("4 2 2 2") << QStringList{"4", "2", "2", "2"} << 0 << 5 << false << true;
        QTest::newRow("4 2 2") << QStringList{"4", "2", "2"} << 0 << 4 << false << true;
        QTest::newRow("3 3 3") << QStringList{"3", "3", "3"} << 0 << 5 << false << true;
        QTest::newRow("3 3 2 2 2") << QStringList{"3", "3", "2", "2", "2"} << 0 << 5 << false << true;
        QTest::newRow("3 3") << QStringList{"3", "3"} << 0 << 3 << false << true;
        QTest::newRow("3 2 2 2") << QStringList{"3", "2", "2", "2"} << 0 << 4 << false << true;
        QTest::newRow("3 3 2 2") << QStringList{"3", "3", "2", "2"} << 0 << 3 << false << true;
        QTest::newRow("2 2 2 2") << QStringList{"2", "2", "2", "2"} << 0 << 3 << false << true;
        QTest::newRow("2 2 2") << QStringList{"2", "2", "2"} << 0 << 2 << false << true;
        QTest::newRow("5 alone") << QStringList{"5"} << 0 << 5 << false << true;
        QTest::newRow("1 1") << QStringList{"1", "1"} << 0 << 1 << false << true;
        QTest::newRow("0 and empty") << QStringList{"0", ""} << 3 << 1 << false << true;
        QTest::newRow("level 7 alone") << QStringList{"7"} << 0 << 1 << false << true;
        // A mistyped level beside a real one does not lower the score.
        QTest::newRow("7 after 5") << QStringList{"5", "7"} << 0 << 5 << false << true;
        QTest::newRow("7 before 4") << QStringList{"7", "4"} << 0 << 4 << false << true;
        QTest::newRow("not a number beside 3") << QStringList{"x", "3"} << 0 << 3 << false << true;
        QTest::newRow("spaces around") << QStringList{" 4 ", "4\t"} << 0 << 5 << false << true;
        QTest::newRow("-1 first") << QStringList{"-1", "5"} << 4 << 0 << true << false;
        QTest::newRow("-1 after empty rows") << QStringList{"", "0", "-1", "3"} << 4 << 0 << true << false;
        QTest::newRow("-1 after a counted level") << QStringList{"2", "-1", "2"} << 4 << 2 << false << true;
        QTest::newRow("no rows: last score") << QStringList{} << 4 << 4 << false << false;
        QTest::newRow("no rows at start") << QStringList{} << 0 << 0 << false << false;
    }
    void emesisScore()
    {
        QFETCH(QStringList, levels);
        QFETCH(int, lastScore);
        QFETCH(int, score);
        QFETCH(bool, blankLevel);
        QFETCH(bool, remember);
        const EmesisScore s = ComputeEmesisScore(levels, lastScore);
        QCOMPARE(s.score, score);
        QCOMPARE(s.blankLevel, blankLevel);
        QCOMPARE(s.remember, remember);
    }

    void blankLevelMessage()
    {
        QCOMPARE(EmesisBlankLevelMessage(), QStringLiteral("Emezis Alanı Boş Bırakılmış.Düzeltiniz"));
    }

    void premedicationText_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("expected");

        const QStringList ab = {"A", "a\r\n", "B", "b\r\n"};
        QTest::newRow("note and two drugs")
            << QStringList{"A", "B"} << QStringList{"A", "a", "B", "b"} << "N"
            << QStringLiteral("*** *** N\r\n") + heading("A") + "a\r\n" + heading("B") + "b";
        QTest::newRow("two drugs without a note")
            << QStringList{"A", "B"} << QStringList{"A", "a", "B", "b"} << ""
            << heading("A") + "a" + heading("B") + "b";
        QTest::newRow("texts ending with a line break, no note")
            << QStringList{"A", "B"} << ab << ""
            << heading("A") + "a\r\n" + heading("B") + "b\r\n";
        QTest::newRow("database order, not the list's")
            << QStringList{"A", "B"} << QStringList{"B", "b", "A", "a"} << ""
            << heading("B") + "b" + heading("A") + "a";
        QTest::newRow("single drug with a note")
            << QStringList{"B"} << QStringList{"A", "a", "B", "b"} << "N"
            << QStringLiteral("*** N\r\n") + heading("B") + "b";
        QTest::newRow("single drug without a note")
            << QStringList{"B"} << QStringList{"A", "a", "B", "b"} << ""
            << heading("B") + "b";
        QTest::newRow("no text in use: the note alone")
            << QStringList{"C"} << QStringList{"A", "a"} << "N" << "N";
        QTest::newRow("no text and no note: emptied")
            << QStringList{"C"} << QStringList{"A", "a"} << "" << "";
        QTest::newRow("a drug twice in the list")
            << QStringList{"SETUKSİMAB", "SETUKSİMAB"} << QStringList{"SETUKSİMAB", "s"} << ""
            << heading("SETUKSİMAB") + "s";
        QTest::newRow("names compared as the database compares them")
            << QStringList{"sisplatin", "Rituksimab"} << QStringList{"SİSPLATİN", "p", "RİTUKSİMAB", "r", "KARBOPLATİN", "k"} << ""
            << heading("SİSPLATİN") + "p" + heading("RİTUKSİMAB") + "r";

        const QString prostate = QStringLiteral("DOSETAKSEL: deksametazon 8 mg PO, 12, 3 ve 1 saat önce.");
        const QStringList docetaxel = {"DOSETAKSEL", "üç gün", "PREDNİZOLON", "p"};
        QTest::newRow("note owns the drug")
            << QStringList{"DOSETAKSEL", "PREDNİZOLON"} << docetaxel << prostate
            << QStringLiteral("*** ") + prostate + "\r\n" + heading("PREDNİZOLON") + "p";
        QTest::newRow("note owns the single drug")
            << QStringList{"DOSETAKSEL"} << docetaxel << prostate << prostate;
        QTest::newRow("marker in another case")
            << QStringList{"DOSETAKSEL"} << docetaxel << "Dosetaksel: 8 mg"
            << QStringLiteral("*** Dosetaksel: 8 mg\r\n") + heading("DOSETAKSEL") + "üç gün";
        QTest::newRow("name without a colon")
            << QStringList{"DOSETAKSEL"} << docetaxel << "DOSETAKSEL 75 mg/m²"
            << QStringLiteral("*** DOSETAKSEL 75 mg/m²\r\n") + heading("DOSETAKSEL") + "üç gün";
        QTest::newRow("marker of a shorter name")
            << QStringList{"5-FLOROURASİL (İNFÜZYON)"} << QStringList{"5-FLOROURASİL (İNFÜZYON)", "pompa"} << "5-FLOROURASİL: bolus"
            << QStringLiteral("*** 5-FLOROURASİL: bolus\r\n") + heading("5-FLOROURASİL (İNFÜZYON)") + "pompa";
        QTest::newRow("marker in the middle of the note")
            << QStringList{"DOSETAKSEL"} << docetaxel << "Antiemetik. DOSETAKSEL: 8 mg" << "Antiemetik. DOSETAKSEL: 8 mg";

        QTest::newRow("apostrophes kept")
            << QStringList{"D'VİT", "B"} << QStringList{"D'VİT", "Hasta'nın tansiyonu", "B", "Ankara'da"} << "Hekim'e danışınız"
            << QStringLiteral("*** *** Hekim'e danışınız\r\n") + heading("D'VİT") + "Hasta'nın tansiyonu\r\n"
                   + heading("B") + "Ankara'da";
    }
    void premedicationText()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, texts);
        QFETCH(QString, note);
        QFETCH(QString, expected);
        const std::optional<QString> text = BuildPremedicationText(names, premedications(texts), note);
        QVERIFY(text.has_value());
        QCOMPARE(*text, expected);
    }

    void noNamesChangeNothing()
    {
        QVERIFY(!BuildPremedicationText({}, premedications({"A", "a"}), QStringLiteral("N")).has_value());
    }
};

QTEST_APPLESS_MAIN(TstEmesisRules)
#include "tst_emesis_rules.moc"
