// The course window's drug table rows removed and moved by their commands, on the focused row of
// the table: the order that is saved and printed, and the premedication rebuilt for the drugs
// that remain.

#include "drug_editing_fixture.h"

#include <QTreeView>

using namespace zev;
using namespace zev::course;
using namespace zev::test;

namespace {

class tst_course_drug_order : public QObject {
    Q_OBJECT

    std::unique_ptr<CourseFixture> f;

    TF_KurHazirlama& w() { return *f->w; }
    void editCourseWithThreeDrugs() { QVERIFY(zev::test::editCourseWithThreeDrugs(*f)); }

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
        QCOMPARE(seedPremedicationTexts(f->db()), QString());
        f->open();
    }

    void cleanup() { f.reset(); }

    void removingADrugRebuildsThePremedicationForAll()
    {
        editCourseWithThreeDrugs();
        w().setCurrentDrugRow(1);
        QCOMPARE(w().currentDrugRow(), 1);
        f->dialogs.answerAsk(true);
        QVERIFY(f->trigger(QStringLiteral("actilac_sil")));
        QCOMPARE(f->dialogs.last(ScriptedDialogs::Kind::Ask)->text, QStringLiteral("Seçili MESNA Silinecek.Onaylıyor Musunuz?"));
        QCOMPARE(drugIds(w()), (QList<int>{11, 12}));
        // Every remaining drug's text in use, in the order stored, each after a "*** " more.
        const QString note = noteOfProtocol1(f->db());
        QCOMPARE(w().qHasta_Tedavi.field(QStringLiteral("PREMEDIKASYON")).asString(),
                 QStringLiteral("*** *** ") + note + kCrLf + QStringLiteral("*** SİKLOFOSFAMİD Adlı İlacın Premedikasyonu;")
                     + kCrLf + QStringLiteral("Ondansetron 8 mg") + kCrLf
                     + QStringLiteral("*** DOKSORUBİSİN Adlı İlacın Premedikasyonu;") + kCrLf
                     + QStringLiteral("Deksametazon 8 mg"));
        QCOMPARE(w().qHasta_Tedavi.field(QStringLiteral("EMEZIS_TEDAVISI")).asString(), QStringLiteral("5"));
    }

    void answeringNoKeepsTheRowButStillRebuilds()
    {
        editCourseWithThreeDrugs();
        w().qHasta_Tedavi.setField(QStringLiteral("PREMEDIKASYON"), QStringLiteral("elle yazılmış"));
        w().setCurrentDrugRow(0);
        f->dialogs.answerAsk(false);
        QVERIFY(f->trigger(QStringLiteral("actilac_sil")));
        QCOMPARE(drugIds(w()), (QList<int>{11, 4018, 12}));
        QVERIFY(w().qHasta_Tedavi.field(QStringLiteral("PREMEDIKASYON")).asString().contains(QStringLiteral("Hidrasyon 1000 ml")));
    }

    void movingRows_data()
    {
        QTest::addColumn<int>("focused");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<int>("focusAfter");
        QTest::newRow("first up stays") << 0 << "actilac_yukari" << QList<int>{11, 4018, 12} << 0;
        QTest::newRow("second up") << 1 << "actilac_yukari" << QList<int>{4018, 11, 12} << 0;
        QTest::newRow("last up") << 2 << "actilac_yukari" << QList<int>{11, 12, 4018} << 1;
        QTest::newRow("first down") << 0 << "actilac_asagi" << QList<int>{4018, 11, 12} << 1;
        QTest::newRow("second-to-last down becomes last") << 1 << "actilac_asagi" << QList<int>{11, 12, 4018} << 2;
        QTest::newRow("last down stays") << 2 << "actilac_asagi" << QList<int>{11, 4018, 12} << 2;
    }

    void movingRows()
    {
        QFETCH(int, focused);
        QFETCH(QString, command);
        QFETCH(QList<int>, order);
        QFETCH(int, focusAfter);
        editCourseWithThreeDrugs();
        w().setCurrentDrugRow(focused);
        QVERIFY(f->trigger(command));
        QCOMPARE(drugIds(w()), order);
        QCOMPARE(w().currentDrugRow(), focusAfter);
    }

    // The order the commands leave is the order saved: SIRA_NO follows the rows' new places.
    void movedRowsAreSavedInTheirNewOrder()
    {
        QCOMPARE(execSql(f->db(), QString::fromUtf8("INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Yas,Kilo,Boy,Cinsiyet)"
                                                    " VALUES ('11111111111','İsmail','Işık',60,80,175,'E')")),
                 QString());
        editCourseWithThreeDrugs();
        w().setCurrentDrugRow(2);
        QVERIFY(f->trigger(QStringLiteral("actilac_yukari")));
        QCOMPARE(drugIds(w()), (QList<int>{11, 12, 4018}));
        f->dialogs.answerAsk(false);  // the rows lack times and doses: save them as they are
        f->dialogs.answerAsk(true);   // "... Bilgileri Kayıt Edilsin Mi?"
        // The doxorubicin row has no dose to count towards its lifetime limit: save it anyway.
        f->dialogs.answerAsk(true);
        f->dialogs.answerInput(QStringLiteral("Doz sonra girilecek"));
        QVERIFY(f->trigger(QStringLiteral("actSave")));
        QVERIFY(f->dialogs.allAnswersUsed());
        QVERIFY(!w().isEditingCourse());
        QCOMPARE(readRows(f->db(), QStringLiteral("SELECT ILAC_ID || ':' || SIRA_NO FROM t_hasta_kur_detay"
                                                  " WHERE HASTA_KUR_ID=101 ORDER BY SIRA_NO")),
                 (QStringList{QStringLiteral("11:1"), QStringLiteral("12:2"), QStringLiteral("4018:3")}));
    }

};

}  // namespace

QTEST_MAIN(tst_course_drug_order)
#include "tst_course_drug_order.moc"
