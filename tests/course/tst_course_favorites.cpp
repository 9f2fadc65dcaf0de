// The course window's favourite panel over a copy of the delivered database: a course shaped from
// a protocol stored as a favourite of group 35 with its questions and input boxes, the favourite
// offered in that group, deleted again, and the administration-time columns shown and hidden.

#include "course_fixture.h"

#include "favorite_panel.h"
#include "favorite_writer.h"
#include "lookup_combo.h"
#include "lookup_model.h"
#include "schedule_rules.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace zev;
using namespace zev::course;
using namespace zev::test;

namespace {

using Kind = ScriptedDialogs::Kind;

const QString kSaved = QStringLiteral("Tebrikler!!!Favori Kayıtınız Başarı İle Gerçekleşmiştir");
const QString kPatternHelp = QStringLiteral("Farklı gün dönüşümü için\r\nÖrneğin \"2 kez 7 günde bir 1 kez 14 günde bir\" "
                                            "eklemek istiyorsanız =\r\n\"_2_7_1_14\" şeklinde ekleyiniz");
const QString kBadInterval = QStringLiteral("Gün sayısı 1 ile 365 arasında bir tam sayı olmalıdır.");

// The drug rows and application labels a course built from protocol `p` shows.
DrugRows catalogueRows(const QString& db, int p)
{
    DrugRows rows;
    const QStringList lines = readRows(db, QStringLiteral("SELECT d.ID, d.DOZ, d.BIRIM_1, d.BIRIM_2, d.VERILIS, d.EMEZIS "
                                                          "FROM t_kur_detay d JOIN t_kur k ON d.KUR_ID=k.ID "
                                                          "WHERE k.PROTOKOL_ID=%1 ORDER BY d.ID").arg(p));
    for (const QString& line : lines) {
        const QStringList v = line.split(QLatin1Char('|'));
        DrugTableRow r;
        r.drugId = v[0].toInt();
        r.dose = v[1].toDouble();
        r.protocolDose = r.dose;
        r.unit = v[2];
        r.unit2 = v[3];
        r.administration = v[4];
        r.emesis = v[5];
        const QStringList days = readRows(db, QStringLiteral("SELECT ACIKLAMA FROM t_kur_gun WHERE ILAC_ID=%1 ORDER BY ID").arg(v[0]));
        for (int i = 0; i < days.size() && i < kDayCellCount; ++i)
            r.days[size_t(i)] = days[i];
        rows.push_back(r);
    }
    return rows;
}

ApplicationRows catalogueApplications(const QString& db, int p)
{
    ApplicationRows rows;
    for (const QString& label : readRows(db, QStringLiteral("SELECT u.ACIKLAMA FROM t_kur_uygulama u JOIN t_kur k "
                                                            "ON u.KUR_ID=k.ID WHERE k.PROTOKOL_ID=%1 ORDER BY u.ID").arg(p))) {
        ApplicationTableRow a;
        a.label = label;
        rows.push_back(a);
    }
    return rows;
}

// Chooses the entry of `key` as the user does.
bool chooseKey(ui::LookupCombo* combo, int key)
{
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant k = combo->itemData(i, ui::LookupListModel::KeyRole);
        if (!k.isNull() && k.toInt() == key) {
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            return true;
        }
    }
    return false;
}

class tst_course_favorites : public QObject {
    Q_OBJECT

    std::unique_ptr<CourseFixture> f;

    TF_KurHazirlama& w() { return *f->w; }

    // Course 101 being edited, shaped from protocol `p` (0: no protocol chosen).
    void shapeCourse(int p)
    {
        QVERIFY(f->select(101));
        w().qHasta_Tedavi.edit();
        w().qHasta_Tedavi.setField(QStringLiteral("Kur_Id"), p ? QVariant(p) : QVariant());
        w().qHasta_Tedavi.setField(QStringLiteral("UYG_DIK_HUS"), QStringLiteral("Kalp'e dikkat: EKO"));
        w().qHasta_Tedavi.setField(QStringLiteral("PREMEDIKASYON"), QVariant());
        // A protocol without drug lines is shaped with protocol 1's drugs.
        const int lines = catalogueRows(f->db(), p).empty() ? 1 : p;
        w().setDrugRows(catalogueRows(f->db(), lines));
        w().setApplicationRows(catalogueApplications(f->db(), lines));
        QTest::mouseClick(w().btnFavori, Qt::LeftButton);
        QVERIFY(!w().grpFavori->isHidden());
    }

    QString newestFavorite(const QString& columns)
    {
        return readRows(f->db(), QStringLiteral("SELECT %1 FROM t_kur k JOIN t_tani t ON k.PROTOKOL_ID=t.ID "
                                                "WHERE t.TUR='35' ORDER BY t.ID DESC").arg(columns)).value(0);
    }

    QStringList catalogueCounts()
    {
        QStringList out;
        for (const char* t : {"t_tani", "t_kur", "t_kur_detay", "t_kur_gun", "t_kur_uygulama"})
            out << readRows(f->db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)));
        return out;
    }

    bool dayShown(int n)
    {
        QAbstractItemModel* m = w().Tree_Ilac->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Veriliş Zamanı"))
                return !w().Tree_Ilac->isColumnHidden(c + n - 1);
        return false;
    }

    void setDayShown(int n, bool on)
    {
        QAbstractItemModel* m = w().Tree_Ilac->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Veriliş Zamanı")) {
                w().Tree_Ilac->setColumnHidden(c + n - 1, !on);
                return;
            }
    }

    QString shownDays()
    {
        QString out;
        for (int n = 1; n <= kDayCellCount; ++n)
            out += dayShown(n) ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void init()
    {
        f = std::make_unique<CourseFixture>();
        QVERIFY(f->prepare());
        f->open();
    }

    void cleanup() { f.reset(); }

    void timingAnswers_data()
    {
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QList<bool>>("asks");
        QTest::addColumn<QStringList>("inputs");  // "<cancel>" cancels the box
        QTest::addColumn<QString>("stored");      // GUN_SAYI|GUN_SAYI_DIGER|T_EMEZIS; empty: nothing stored
        QTest::addColumn<QStringList>("notices");
        const QString patternError = ParseIntervalPattern(QStringLiteral("_2_7_1")).error;
        QVERIFY(!patternError.isEmpty());
        QTest::newRow("fixed 21") << 1 << QList<bool>{true, true} << QStringList{"AC favori", "21"}
                                  << "21|<null>|5" << QStringList{kSaved};
        QTest::newRow("pattern and fixed") << 20 << QList<bool>{true, false} << QStringList{"GS favori", "_2_7_1_14", "14"}
                                           << "14|_2_7_1_14|5" << QStringList{kPatternHelp, kSaved};
        QTest::newRow("pattern alone") << 20 << QList<bool>{true, false} << QStringList{"GS favori", "_2_7_1_14", ""}
                                       << "<null>|_2_7_1_14|5" << QStringList{kPatternHelp, kSaved};
        QTest::newRow("fixed asked again") << 1 << QList<bool>{true, true, true} << QStringList{"AC favori", "21 gün", "28"}
                                           << "28|<null>|5" << QStringList{kBadInterval, kSaved};
        QTest::newRow("pattern asked again")
            << 20 << QList<bool>{true, false, false} << QStringList{"GS favori", "_2_7_1", "14", "_1_7", ""}
            << "<null>|_1_7|5" << QStringList{kPatternHelp, patternError, kPatternHelp, kSaved};
        QTest::newRow("fixed beside a pattern asked again")
            << 20 << QList<bool>{true, false, true} << QStringList{"GS favori", "_2_7", "on dört", "14"}
            << "14|<null>|5" << QStringList{kPatternHelp, kBadInterval, kSaved};
        QTest::newRow("an empty answer asks again") << 1 << QList<bool>{true, true, true} << QStringList{"AC favori", "", "21"}
                                                    << "21|<null>|5" << QStringList{kSaved};
        QTest::newRow("protocol without a level or an interval") << 900 << QList<bool>{true, true}
                                                                 << QStringList{"Deneme favori", "10"} << "10|<null>|0"
                                                                 << QStringList{kSaved};
        QTest::newRow("no protocol") << 0 << QList<bool>{true, true} << QStringList{"Elle", "7"} << "7|<null>|0"
                                     << QStringList{kSaved};
        QTest::newRow("name cancelled") << 1 << QList<bool>{true} << QStringList{"<cancel>"} << "" << QStringList{};
        QTest::newRow("interval cancelled") << 1 << QList<bool>{true, true} << QStringList{"AC favori", "<cancel>"} << ""
                                            << QStringList{};
        QTest::newRow("save declined") << 1 << QList<bool>{false} << QStringList{} << "" << QStringList{};
    }

    void timingAnswers()
    {
        QFETCH(int, protocol);
        QFETCH(QList<bool>, asks);
        QFETCH(QStringList, inputs);
        QFETCH(QString, stored);
        QFETCH(QStringList, notices);
        shapeCourse(protocol);
        const QStringList before = catalogueCounts();
        for (bool a : asks)
            f->dialogs.answerAsk(a);
        for (const QString& i : inputs)
            f->dialogs.answerInput(i == QLatin1String("<cancel>") ? std::nullopt : std::optional<QString>(i));
        QVERIFY(f->trigger(QStringLiteral("actFavori")));
        QVERIFY(f->dialogs.allAnswersUsed());
        QCOMPARE(f->dialogs.unanswered().size(), 0);
        QCOMPARE(f->dialogs.texts(Kind::Inform), notices);
        QCOMPARE(f->errors, QStringList());
        if (stored.isEmpty()) {
            QCOMPARE(catalogueCounts(), before);
            QVERIFY(!w().grpFavori->isHidden());
            return;
        }
        QCOMPARE(newestFavorite(QStringLiteral("k.GUN_SAYI, k.GUN_SAYI_DIGER, k.T_EMEZIS")), stored);
        QCOMPARE(newestFavorite(QStringLiteral("t.ACIKLAMA, k.K_ADI, k.NOT_1, k.ACIKLAMA, k.GUNDIGER")),
                 inputs[0] + QLatin1Char('|') + inputs[0] + QStringLiteral("|Kalp'e dikkat: EKO|<null>|<null>"));
        // The first question and the boxes as the user sees them.
        const QList<ScriptedDialogs::Entry> boxes = f->dialogs.entries(Kind::Input);
        QCOMPARE(boxes[0].title, QStringLiteral("Favori İsmi Giriniz"));
        QCOMPARE(boxes[0].text, QStringLiteral("Değer : "));
        QCOMPARE(boxes[0].detail, protocol ? w().cxKur_Id->currentText() : QString());
        QCOMPARE(f->dialogs.texts(Kind::Ask).value(1),
                 protocol ? QStringLiteral("Sabit Değerde \"21 GÜNDE BİR V.B\" bir gün dönüşümü mü kaydetmek istiyorsunuz")
                          : QStringLiteral("Sabit Değerde bir gün dönüşümü mü kaydetmek istiyorsunuz"));
        QCOMPARE(boxes[1].title, QStringLiteral("Kaç Günde Bir?"));
        QVERIFY(w().grpFavori->isHidden());
        QVERIFY(!w().memKaynak->isHidden());
    }

    void theIntervalBoxesOfferTheProtocolsValues()
    {
        shapeCourse(20);
        f->dialogs.answerAsk(true);
        f->dialogs.answerInput(QStringLiteral("GS"));
        f->dialogs.answerAsk(false);
        f->dialogs.answerInput(QStringLiteral("_1_7_1_14"));
        f->dialogs.answerInput(QString());
        QVERIFY(f->trigger(QStringLiteral("actFavori")));
        const QList<ScriptedDialogs::Entry> boxes = f->dialogs.entries(Kind::Input);
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes[1].text, QStringLiteral("Lütfen _1_7_1_14 şeklinde giriniz"));
        QCOMPARE(boxes[1].detail, QStringLiteral("_1_7_1_14"));
        QCOMPARE(boxes[2].text, QStringLiteral("Lütfen Protokolün sabit bir sayı ile kaç günde bir olduğunu belirtiniz."));
        QCOMPARE(boxes[2].detail, QString());
    }

    void favouritesFromAFixedAndAPatternProtocolAreOfferedInGroup35()
    {
        shapeCourse(1);
        for (bool a : {true, true})
            f->dialogs.answerAsk(a);
        f->dialogs.answerInput(QStringLiteral("AC'nin favorisi"));
        f->dialogs.answerInput(QStringLiteral("21"));
        QVERIFY(f->trigger(QStringLiteral("actFavori")));
        w().qHasta_Tedavi.cancel();

        shapeCourse(20);
        for (bool a : {true, false})
            f->dialogs.answerAsk(a);
        for (const char* i : {"Gem-Sis", "_2_7_1_14", "14"})
            f->dialogs.answerInput(QString::fromUtf8(i));
        QVERIFY(f->trigger(QStringLiteral("actFavori")));
        QCOMPARE(f->errors, QStringList());

        const QStringList favorites = readRows(f->db(), QStringLiteral("SELECT t.ID, t.ACIKLAMA, k.ID FROM t_tani t JOIN t_kur k "
                                                                       "ON k.PROTOKOL_ID=t.ID WHERE t.TUR='35' ORDER BY t.ID"));
        QCOMPARE(favorites.size(), 2);
        const QStringList first = favorites[0].split(QLatin1Char('|'));
        const QStringList second = favorites[1].split(QLatin1Char('|'));
        QCOMPARE(first[1], QStringLiteral("AC'nin favorisi"));
        QCOMPARE(second[1], QStringLiteral("Gem-Sis"));
        QCOMPARE(second[0].toInt(), first[0].toInt() + 1);
        QCOMPARE(second[2].toInt(), first[2].toInt() + 1);
        // Each carries its protocol's drugs, doses, units, days and application labels in order.
        const auto drugsOf = [this](const QString& kur) {
            return readRows(f->db(), QStringLiteral("SELECT d.ILAC, d.DOZ, d.BIRIM_1, d.BIRIM_2, d.EMEZIS, "
                                                    "(SELECT GROUP_CONCAT(ACIKLAMA) FROM t_kur_gun g WHERE g.ILAC_ID=d.ID) "
                                                    "FROM t_kur_detay d WHERE d.KUR_ID=%1 ORDER BY d.ID").arg(kur));
        };
        QCOMPARE(drugsOf(first[2]), drugsOf(QStringLiteral("1")));
        QCOMPARE(drugsOf(second[2]), drugsOf(QStringLiteral("20")));
        QCOMPARE(readRows(f->db(), QStringLiteral("SELECT ACIKLAMA FROM t_kur_uygulama WHERE KUR_ID=%1 ORDER BY ID").arg(second[2])),
                 readRows(f->db(), QStringLiteral("SELECT ACIKLAMA FROM t_kur_uygulama WHERE KUR_ID=20 ORDER BY ID")));

        // A new course's protocol list of group 35 offers both.
        w().qHasta_Tedavi.cancel();
        QVERIFY(f->trigger(QStringLiteral("actInsert")));
        QVERIFY(chooseKey(w().cxTani_Id, kFavoriteGroup));
        w().cxKur_Id->showPopup();
        w().cxKur_Id->hidePopup();
        QStringList offered;
        for (int i = 0; i < w().cxKur_Id->count(); ++i)
            if (!w().cxKur_Id->itemData(i, ui::LookupListModel::KeyRole).isNull())
                offered << w().cxKur_Id->itemText(i);
        QCOMPARE(offered, (QStringList{QStringLiteral("AC'nin favorisi"), QStringLiteral("Gem-Sis")}));
    }

    void aFavouriteChosenFromGroup35GivesTheSameDrugTable_data()
    {
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QList<bool>>("timing");     // after the save and premedication questions
        QTest::addColumn<QStringList>("intervals");  // after the name
        QTest::addColumn<QString>("cycle");
        QTest::newRow("every 21 days") << 1 << QList<bool>{true} << QStringList{"21"}
                                       << "Bu kür 21 günde bir uygulanacaktır.";
        QTest::newRow("by a pattern") << 20 << QList<bool>{false} << QStringList{"_1_7_1_14", ""} << "-";
    }

    void aFavouriteChosenFromGroup35GivesTheSameDrugTable()
    {
        QFETCH(int, protocol);
        QFETCH(QList<bool>, timing);
        QFETCH(QStringList, intervals);
        QFETCH(QString, cycle);
        // A protocol previewed in a new course without a patient.
        w().PageControl1->setCurrentWidget(w().pgDetail);
        w().qHasta_Tedavi.append();
        for (const auto& [field, value] : {std::pair{"Boy", 175}, std::pair{"Kilo", 80}})
            w().qHasta_Tedavi.setField(QString::fromLatin1(field), value);
        w().qHasta_Tedavi.setField(QStringLiteral("Gfr"), 78.5);
        w().qHasta_Tedavi.setField(QStringLiteral("Vya"), 1.96);
        w().BsaConfirmed = true;
        QVERIFY(chooseKey(w().cxKur_Id, protocol));
        const DrugRows built = w().drugRows();
        QVERIFY(!built.empty());
        QStringList names;
        for (const DrugTableRow& r : built)
            names << w().drugNameOf(r.drugId);
        QStringList labels;
        for (const ApplicationTableRow& a : w().applicationRows())
            labels << a.label;
        QVERIFY(!labels.isEmpty());

        QTest::mouseClick(w().btnFavori, Qt::LeftButton);
        const bool premedication = !w().cxPREMEDIKASYON->toPlainText().isEmpty();
        f->dialogs.answerAsk(true);
        if (premedication)
            f->dialogs.answerAsk(false);
        for (bool a : timing)
            f->dialogs.answerAsk(a);
        f->dialogs.answerInput(QStringLiteral("Favorim"));
        for (const QString& i : intervals)
            f->dialogs.answerInput(i);
        QVERIFY(f->trigger(QStringLiteral("actFavori")));
        QCOMPARE(f->dialogs.texts(Kind::Inform).last(), kSaved);
        const int favorite = newestFavorite(QStringLiteral("t.ID")).toInt();

        QVERIFY(chooseKey(w().cxTani_Id, kFavoriteGroup));
        w().cxKur_Id->showPopup();
        w().cxKur_Id->hidePopup();
        QVERIFY(chooseKey(w().cxKur_Id, favorite));
        const DrugRows again = w().drugRows();
        QCOMPARE(again.size(), built.size());
        for (size_t i = 0; i < built.size(); ++i) {
            DrugTableRow expected = built[i];
            expected.drugId = again[i].drugId;  // the favourite's own drug lines
            QCOMPARE(again[i], expected);
            QCOMPARE(w().drugNameOf(again[i].drugId), names[int(i)]);
            QVERIFY(again[i].drugId != built[i].drugId);
        }
        QStringList labelsAgain;
        for (const ApplicationTableRow& a : w().applicationRows())
            labelsAgain << a.label;
        QCOMPARE(labelsAgain, labels);
        QCOMPARE(w().lblkur_gun->text(), cycle);
    }

    void thePremedicationIsStoredOnlyWhenConfirmed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<bool>>("asks");  // after the save question
        QTest::addColumn<QString>("stored");    // empty: nothing stored
        QTest::addColumn<QString>("course");    // the course's text afterwards
        const QString fits = QStringLiteral("Deksametazon'u 8 mg ") + QString(235, QLatin1Char('x'));
        const QString tooLong = fits + QLatin1Char('y');
        QCOMPARE(fits.size(), 255);
        QTest::newRow("Yes") << fits << QList<bool>{true, true} << fits << fits;
        QTest::newRow("No") << fits << QList<bool>{false, true} << "<null>" << "";
        QTest::newRow("too long, stored without") << tooLong << QList<bool>{true, true, true} << "<null>" << tooLong;
        QTest::newRow("too long, not stored") << tooLong << QList<bool>{true, false} << "" << tooLong;
    }

    void thePremedicationIsStoredOnlyWhenConfirmed()
    {
        QFETCH(QString, text);
        QFETCH(QList<bool>, asks);
        QFETCH(QString, stored);
        QFETCH(QString, course);
        shapeCourse(1);
        w().qHasta_Tedavi.setField(QStringLiteral("PREMEDIKASYON"), text);
        const QStringList before = catalogueCounts();
        f->dialogs.answerAsk(true);
        for (bool a : asks)
            f->dialogs.answerAsk(a);
        f->dialogs.answerInput(QStringLiteral("AC premedikasyonlu"));
        f->dialogs.answerInput(QStringLiteral("21"));
        QVERIFY(f->trigger(QStringLiteral("actFavori")));
        QCOMPARE(f->errors, QStringList());
        const QStringList questions = f->dialogs.texts(Kind::Ask);
        QCOMPARE(questions.value(1), text + QStringLiteral("\r\nPREMEDİKASYON BİLGİSİ BU FAVORİ KÜR İÇİN SİSTEME KAYDEDİLSİN Mİ?"));
        if (text.size() > 255 && asks[0])
            QCOMPARE(questions.value(2), QStringLiteral("Premedikasyon bilgisi 256 karakterdir; favori kürde en fazla 255 karakter "
                                                        "saklanabilir.\r\nFavori premedikasyon bilgisi olmadan kaydedilsin mi?"));
        if (stored.isEmpty())
            QCOMPARE(catalogueCounts(), before);
        else
            QCOMPARE(newestFavorite(QStringLiteral("k.ACIKLAMA")), stored);
        QCOMPARE(w().qHasta_Tedavi.field(QStringLiteral("PREMEDIKASYON")).asString(), course);
    }

    void aRowWithoutADrugIsLeftOutAndATableWithoutDrugsIsNotSaved()
    {
        shapeCourse(1);
        DrugRows rows = w().drugRows();
        rows.push_back(DrugTableRow{});
        w().setDrugRows(rows);
        for (bool a : {true, true})
            f->dialogs.answerAsk(a);
        f->dialogs.answerInput(QStringLiteral("AC"));
        f->dialogs.answerInput(QStringLiteral("21"));
        QVERIFY(f->trigger(QStringLiteral("actFavori")));
        QCOMPARE(readRows(f->db(), QStringLiteral("SELECT COUNT(*) FROM t_kur_detay WHERE KUR_ID=(SELECT MAX(ID) FROM t_kur)")),
                 QStringList{QStringLiteral("2")});

        f->dialogs.clear();
        QTest::mouseClick(w().btnFavori, Qt::LeftButton);
        w().setDrugRows({DrugTableRow{}});
        const QStringList before = catalogueCounts();
        QVERIFY(f->trigger(QStringLiteral("actFavori")));
        QCOMPARE(f->dialogs.texts(Kind::Inform), QStringList{QStringLiteral("Favori olarak kaydedilecek ilaç bulunmamaktadır.")});
        QCOMPARE(f->dialogs.count(Kind::Ask), 0);
        QCOMPARE(catalogueCounts(), before);
    }

    void deleteIsOfferedInGroup35AndRemovesTheFavourite()
    {
        FavoriteProtocol fav;
        fav.name = QStringLiteral("Silinecek favori");
        fav.fixedInterval = 14;
        fav.drugs = {{QStringLiteral("GEMSİTABİN"), 1000.0, QStringLiteral("mg/m²"), QStringLiteral("mg"), QString(),
                      QStringLiteral("2"), {QStringLiteral("1. gün")}}};
        fav.applications = {QStringLiteral("1. Kür")};
        const FavoriteKeys keys = SaveFavorite(f->context->qTmp1, fav);
        w().qTani.refresh();

        QVERIFY(f->select(101));
        w().qHasta_Tedavi.edit();
        QTest::mouseClick(w().btnFavori, Qt::LeftButton);
        QVERIFY(!w().grpFavori->deleteOffered());
        QVERIFY(w().memKaynak->isHidden());

        w().qHasta_Tedavi.setField(QStringLiteral("Tani_Id"), kFavoriteGroup);
        w().qHasta_Tedavi.setField(QStringLiteral("Kur_Id"), keys.protocolId);
        QTest::mouseClick(w().btnFavori, Qt::LeftButton);
        QVERIFY(w().grpFavori->deleteOffered());
        f->dialogs.answerAsk(true);
        QVERIFY(f->trigger(QStringLiteral("actfavorisil")));
        QCOMPARE(f->dialogs.texts(Kind::Ask), QStringList{QStringLiteral("Silinecek favori Favori Silinsin Mi?")});
        QCOMPARE(f->dialogs.texts(Kind::Inform),
                 QStringList{QStringLiteral("Başarıyla Favori Olarak Kaydedilen Kür Protokolü Silindi")});
        for (const char* t : {"t_kur_detay", "t_kur_gun", "t_kur_uygulama"})
            QCOMPARE(readRows(f->db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KUR_ID=%2").arg(QLatin1String(t)).arg(keys.kurId)),
                     QStringList{QStringLiteral("0")});
        QCOMPARE(readRows(f->db(), QStringLiteral("SELECT COUNT(*) FROM t_tani WHERE ID=%1").arg(keys.protocolId)),
                 QStringList{QStringLiteral("0")});
    }

    void aDeliveredProtocolIsNotDeleted()
    {
        const QStringList before = catalogueCounts();
        QVERIFY(f->select(101));  // protocol 1
        w().qHasta_Tedavi.edit();
        f->dialogs.answerAsk(true);
        QVERIFY(f->trigger(QStringLiteral("actfavorisil")));
        QCOMPARE(f->dialogs.texts(Kind::Inform), QStringList{QStringLiteral("Yalnızca favori kür protokolleri silinebilir.")});
        QCOMPARE(catalogueCounts(), before);
    }

    void aFavouriteThatASavedCourseUsesIsKept()
    {
        FavoriteProtocol fav;
        fav.name = QStringLiteral("Kullanılan favori");
        fav.drugs = {{QStringLiteral("GEMSİTABİN"), 1000.0, QStringLiteral("mg/m²"), QStringLiteral("mg"), QString(),
                      QStringLiteral("2"), {}}};
        const FavoriteKeys keys = SaveFavorite(f->context->qTmp1, fav);
        QCOMPARE(execSql(f->db(), QStringLiteral("UPDATE t_hasta_kur SET Tani_Id=35, Kur_Id=%1 WHERE Id=104").arg(keys.protocolId)),
                 QString());
        w().qHasta_Tedavi.refresh();
        QVERIFY(f->select(104));
        w().qHasta_Tedavi.edit();
        QTest::mouseClick(w().btnFavori, Qt::LeftButton);
        QVERIFY(w().grpFavori->deleteOffered());
        const QStringList before = catalogueCounts();
        f->dialogs.answerAsk(true);
        QVERIFY(f->trigger(QStringLiteral("actfavorisil")));
        QCOMPARE(f->dialogs.texts(Kind::Inform),
                 QStringList{QStringLiteral("Bu favori kür protokolü kayıtlı kürlerde kullanıldığı için silinemez; silinirse o "
                                            "kürlerin ilaç adları kaybolur.")});
        QCOMPARE(catalogueCounts(), before);
    }

    void dayColumnsAreShownAndHiddenOneByOne()
    {
        shapeCourse(1);
        for (int n = 1; n <= kDayCellCount; ++n)
            setDayShown(n, n == 1);
        QCOMPARE(shownDays(), QStringLiteral("10000000"));
        QVERIFY(f->trigger(QStringLiteral("actfavoriekle")));
        QCOMPARE(shownDays(), QStringLiteral("11000000"));
        QCOMPARE(w().FavoriteColumnMark, 2);
        QVERIFY(f->trigger(QStringLiteral("actfavoriekle")));
        QCOMPARE(shownDays(), QStringLiteral("11100000"));
        QCOMPARE(w().FavoriteColumnMark, 3);

        DrugRows rows = w().drugRows();
        rows[0].days[2] = QStringLiteral("15. gün");
        w().setDrugRows(rows);
        QVERIFY(f->trigger(QStringLiteral("cxVerilisSil")));
        QCOMPARE(shownDays(), QStringLiteral("11000000"));
        QCOMPARE(w().FavoriteColumnMark, 3);
        QCOMPARE(w().drugRows()[0].days[2], QString());
        QCOMPARE(w().drugRows()[0].days[0], QStringLiteral("1. gün"));

        // With all eight shown nothing more is shown; with none shown nothing is hidden.
        for (int n = 1; n <= kDayCellCount; ++n)
            setDayShown(n, true);
        QVERIFY(f->trigger(QStringLiteral("actfavoriekle")));
        QCOMPARE(w().FavoriteColumnMark, 0);
        for (int n = 1; n <= kDayCellCount; ++n)
            setDayShown(n, false);
        const DrugRows kept = w().drugRows();
        QVERIFY(f->trigger(QStringLiteral("cxVerilisSil")));
        QCOMPARE(w().drugRows(), kept);
    }

    void cancellingThePanelHidesTheColumnsFromTheMarkToTheSeventh_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Yes") << true << "11100001";
        QTest::newRow("No") << false << "11111001";
    }

    void cancellingThePanelHidesTheColumnsFromTheMarkToTheSeventh()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, shown);
        shapeCourse(1);
        for (int n = 1; n <= kDayCellCount; ++n)
            setDayShown(n, n <= 2 || n == 5 || n == 8);
        QVERIFY(f->trigger(QStringLiteral("actfavoriekle")));  // the third
        QCOMPARE(w().FavoriteColumnMark, 3);
        QVERIFY(f->trigger(QStringLiteral("actfavoriekle")));  // the fourth
        QCOMPARE(w().FavoriteColumnMark, 4);
        // The mark is the last one shown: columns 4 to 7 go, the eighth stays as it was.
        f->dialogs.answerAsk(confirm);
        QVERIFY(f->trigger(QStringLiteral("actfavoricancel")));
        const auto* question = f->dialogs.last(Kind::Ask);
        QCOMPARE(question->text, QStringLiteral("Favori Kayıt İşlemi İptal Edilecektir.Onaylıyor Musunuz?"));
        QCOMPARE(question->preselected, Dialogs::Preselect::No);
        QCOMPARE(shownDays(), shown);
        QCOMPARE(w().grpFavori->isHidden(), confirm);
        QCOMPARE(w().memKaynak->isHidden(), !confirm);
    }

    void theMarkIsResetWhenTheCourseScrollsOrChangesState()
    {
        shapeCourse(1);
        for (int n = 1; n <= kDayCellCount; ++n)
            setDayShown(n, n == 1);
        QVERIFY(f->trigger(QStringLiteral("actfavoriekle")));
        QCOMPARE(w().FavoriteColumnMark, 2);
        // Leaving the editing closes the panel, whose commands wait for the next editing.
        w().qHasta_Tedavi.cancel();
        QCOMPARE(w().FavoriteColumnMark, 0);
        QVERIFY(w().grpFavori->isHidden());
        QVERIFY(!w().memKaynak->isHidden());
        for (const char* name : {"actFavori", "actfavorisil", "actfavoriekle", "actfavoricancel", "cxVerilisSil"})
            QVERIFY2(!f->action(QString::fromLatin1(name))->isEnabled(), name);
        QVERIFY(!w().btnFavori->isEnabled());
        w().FavoriteColumnMark = 5;
        QVERIFY(w().qHasta_Tedavi.locate(QStringLiteral("Id"), 102));
        QCOMPARE(w().FavoriteColumnMark, 0);
    }
};

}  // namespace

QTEST_MAIN(tst_course_favorites)
#include "tst_course_favorites.moc"
