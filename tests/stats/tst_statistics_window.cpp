// The statistics window on a fresh database with seeded courses: what its query reads (a
// favourite protocol under its own name and group, drug rows whose doctor or plan is missing),
// the opening layout, moving fields by dragging, by the field menu and by keys, filtering through
// the value list, reading again, exporting the result, and opening it with F8.

#include "shell_fixture.h"
#include "statistics_registration.h"
#include "statistics_window.h"
#include "turkish_locale.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace zev;
using namespace zev::stats;
using namespace zev::test;

namespace {

// Ids chosen beyond the delivered catalogue. The favourite protocol's t_tani.ID (700) is also
// the t_kur.ID of another protocol's detail row, and the course's group number (35) is also the
// t_tani.ID of a delivered protocol: a join on the wrong keys shows those names instead.
const char* const kSeed[] = {
    "INSERT INTO t_doktor_tanim (ID,AD,SOYAD,UNVAN) VALUES (1,'Ali','Kaya','Dr.')",
    "INSERT INTO t_doktor_tanim (ID,AD,SOYAD,UNVAN) VALUES (2,'Ayşe','Demir','Doç. Dr.')",
    "INSERT INTO t_tani (ID,ACIKLAMA,TUR,SIRA_NO) VALUES (700,'FOLFOX (Dr. Ali)','35',1)",
    "INSERT INTO t_tani (ID,ACIKLAMA,TUR,SIRA_NO) VALUES (701,'Başka','1',2)",
    "INSERT INTO t_kur (ID,K_ADI,PROTOKOL_ID) VALUES (702,'FOLFOX FAVORİ',700)",
    "INSERT INTO t_kur (ID,K_ADI,PROTOKOL_ID) VALUES (700,'BAŞKA PROTOKOL',701)",
    "INSERT INTO t_kur_detay (ID,KUR_ID,ILAC,STATU) VALUES (5000,702,'Oksaliplatin',1)",
    "INSERT INTO t_kur_detay (ID,KUR_ID,ILAC,STATU) VALUES (5001,702,'Fluorourasil',1)",
    "INSERT INTO t_kur_detay (ID,KUR_ID,ILAC,STATU) VALUES (5002,700,'Dosetaksel',1)",
    // A course in the afternoon: its day is the 1st, not the 2nd.
    "INSERT INTO t_hasta_kur (Id,TC_No,Tani_Id,Kur_Id,Plan_Id,Boy,Kilo,Yas,Tarih,Doktor_Id,Isim,Cinsiyet,Vya,Kreatinin,Gfr)"
    " VALUES (1,'10000000001',35,700,3,160,60,50,'2026-12-01 14:30:00',1,'Ayşe Yılmaz','K',1.62,0.9,80.5)",
    "INSERT INTO t_hasta_kur (Id,TC_No,Tani_Id,Kur_Id,Plan_Id,Boy,Kilo,Yas,Tarih,Doktor_Id,Isim,Cinsiyet,Vya,Kreatinin,Gfr)"
    " VALUES (2,'10000000002',1,701,1,180,81,64,'2026-12-02',2,'Mehmet Can','E',2.01,1.1,70)",
    // Its doctor was removed and it has no plan.
    "INSERT INTO t_hasta_kur (Id,TC_No,Tani_Id,Kur_Id,Plan_Id,Boy,Kilo,Yas,Tarih,Doktor_Id,Isim,Cinsiyet,Vya,Kreatinin,Gfr)"
    " VALUES (3,'10000000003',35,700,NULL,170,71,40,'2026-12-03',99,'Can Öz','E',1.8,NULL,NULL)",
    "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,SIRA_NO) VALUES (1,5000,1)",
    "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,SIRA_NO) VALUES (1,5001,2)",
    "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,SIRA_NO) VALUES (2,5002,1)",
    "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,SIRA_NO) VALUES (3,5000,1)",
};

QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Every record of the pivot as "field=value" texts, in the given fields, sorted.
QStringList records(const PivotModel& m, const QStringList& fields)
{
    const PivotData& d = *m.pivotData();
    QStringList out;
    for (int r = 0; r < d.recordCount(); ++r) {
        QStringList parts;
        for (const QString& name : fields) {
            const int f = d.fieldIndex(name);
            parts << m.valueText(f, d.position(r, f));
        }
        out << parts.join(u'|');
    }
    out.sort();
    return out;
}

class Env : public Shell {
public:
    Env()
    {
        for (const char* sql : kSeed) {
            const QString e = exec(QString::fromUtf8(sql));
            if (!e.isEmpty())
                qFatal("seed failed: %s\n%s", qPrintable(e), sql);
        }
    }

    AppContext& startContext()
    {
        makeContext();
        zev::test::useDatabase(connection, dir);
        connection.open();
        return *context;
    }

    std::unique_ptr<TF_Istatistik> openWindow()
    {
        auto w = std::make_unique<TF_Istatistik>(startContext());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1200, 700);
        waitForReading(*w);
        return w;
    }

    // The records are read off the user-interface thread: the window shows them once its
    // reading has ended.
    static void waitForReading(TF_Istatistik& w)
    {
        QSignalSpy done(&w, &TF_Istatistik::readingFinished);
        if (!done.wait(20000))
            qFatal("the statistics window did not finish reading");
    }

    static void readAgain(TF_Istatistik& w)
    {
        QSignalSpy done(&w, &TF_Istatistik::readingFinished);
        w.actYenile->trigger();
        if (!done.wait(20000))
            qFatal("the statistics window did not finish reading again");
    }

    QString groupName(int id) const
    {
        return rows(QStringLiteral("SELECT ACIKLAMA FROM t_tani_tanim WHERE ID=%1").arg(id)).value(0);
    }
};

void dropOnto(PivotAreaList* list, int field, QPoint at = {})
{
    QMimeData mime;
    mime.setData(PivotAreaList::kMimeType, QByteArray::number(field));
    if (at.isNull())
        at = QPoint(5, list->viewport()->height() - 2);
    // Qt delivers a drop only to the widget that accepted the drag's entry.
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    QVERIFY(drop.isAccepted());
}

QAction* menuAction(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

}  // namespace

class TstStatisticsWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }

    void readsEveryDrugRowUnderItsOwnProtocolAndGroup();
    void opensWithItsLayout();
    void fieldsMoveByDroppingByMenuAndByKeys();
    void filterThroughTheValueList();
    void readAgainKeepsTheLayout();
    void exportsTheResult();
    void f8OpensANewMaximisedWindowEachTime();
    void aFailedQueryIsReportedAndLeavesAnEmptyWindow();
};

void TstStatisticsWindow::readsEveryDrugRowUnderItsOwnProtocolAndGroup()
{
    Env env;
    auto w = env.openWindow();
    QVERIFY2(env.dialogs.entries().isEmpty(), qPrintable(env.dialogs.texts(ScriptedDialogs::Kind::Inform).join('\n')));
    const PivotModel& m = *w->model();
    QCOMPARE(m.pivotData()->recordCount(), 4);

    const QString favourites = env.groupName(35);
    const QString breast = env.groupName(1);
    QVERIFY(!favourites.isEmpty() && !breast.isEmpty());
    const QStringList expected{
        "(Boş)|Can Öz|Oksaliplatin|FOLFOX FAVORİ|" + favourites + "|(Boş)|03.12.2026|Erkek",
        "Doç. Dr. Ayşe Demir|Mehmet Can|Dosetaksel|BAŞKA PROTOKOL|" + breast + "|ADJUVAN|02.12.2026|Erkek",
        "Dr. Ali Kaya|Ayşe Yılmaz|Fluorourasil|FOLFOX FAVORİ|" + favourites + "|METASTATİK 1. SIRA|01.12.2026|Kadın",
        "Dr. Ali Kaya|Ayşe Yılmaz|Oksaliplatin|FOLFOX FAVORİ|" + favourites + "|METASTATİK 1. SIRA|01.12.2026|Kadın",
    };
    QCOMPARE(records(m, {"DOKTOR_AD", "HASTA_ADI", "ILAC", "KÜR", "TANI", "PLAN", "KUR_TARIHI", "CINSIYET"}), expected);
    // The measures of the course, numbers and all.
    QCOMPARE(records(m, {"HASTA_ADI", "BOY", "KİLO", "YAS", "VYA", "GFR", "KREATİNİN"}),
             (QStringList{"Ayşe Yılmaz|160|60|50|1,62|80,50|0,90", "Ayşe Yılmaz|160|60|50|1,62|80,50|0,90",
                          "Can Öz|170|71|40|1,80|(Boş)|(Boş)", "Mehmet Can|180|81|64|2,01|70|1,10"}));
}

void TstStatisticsWindow::opensWithItsLayout()
{
    Env env;
    auto w = env.openWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("İstatistik Ekranı"));
    QCOMPARE(texts(w->lstVeri), (QStringList{"BOY (Ortalama)", "KİLO (Ortalama)"}));
    QCOMPARE(texts(w->lstSutun), QStringList{"DOKTOR_AD ▲"});
    QCOMPARE(texts(w->lstSatir), QStringList{"ILAC ▲"});
    QCOMPARE(texts(w->lstFiltre), (QStringList{"GFR", "HASTA_ADI", "KREATİNİN", "KUR_TARIHI", "PLAN", "TANI", "VYA",
                                               "YAS", "CINSIYET", "KÜR"}));
    QVERIFY(texts(w->lstAlanlar).isEmpty());

    const PivotModel& m = *w->model();
    const struct {
        const char* name;
        PivotSummary summary;
        bool totals;
    } summaries[] = {
        {"BOY", PivotSummary::Average, true},      {"KİLO", PivotSummary::Average, true},
        {"DOKTOR_AD", PivotSummary::Count, false}, {"ILAC", PivotSummary::Count, false},
        {"GFR", PivotSummary::Average, true},      {"HASTA_ADI", PivotSummary::Count, false},
        {"KREATİNİN", PivotSummary::Average, true}, {"KUR_TARIHI", PivotSummary::Count, false},
        {"PLAN", PivotSummary::Count, false},      {"TANI", PivotSummary::Count, false},
        {"VYA", PivotSummary::Average, true},      {"YAS", PivotSummary::Average, true},
        {"CINSIYET", PivotSummary::Count, false},  {"KÜR", PivotSummary::Count, false},
    };
    for (const auto& s : summaries) {
        const int f = m.fieldIndex(QString::fromUtf8(s.name));
        QVERIFY2(f >= 0, s.name);
        QCOMPARE(m.summary(f), s.summary);
        QCOMPARE(m.showTotals(f), s.totals);
    }

    // Average height and weight per drug and doctor, the doctor-less course in its own column.
    QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("(Boş) - BOY (Ortalama)"));
    QCOMPARE(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Doç. Dr. Ayşe Demir - BOY (Ortalama)"));
    QCOMPARE(m.headerData(6, Qt::Horizontal).toString(), QStringLiteral("Dr. Ali Kaya - KİLO (Ortalama)"));
    QCOMPARE(m.columnCount(), 7);
    QCOMPARE(m.rowCount(), 4);  // three drugs and the grand total
    QCOMPARE(m.data(m.index(2, 0)).toString(), QStringLiteral("Oksaliplatin"));
    QCOMPARE(m.data(m.index(2, 1)).toString(), QStringLiteral("170,00"));
    QCOMPARE(m.data(m.index(2, 5)).toString(), QStringLiteral("160,00"));
    QCOMPARE(m.data(m.index(3, 0)).toString(), PivotModel::kGrandTotal);
    QCOMPARE(m.data(m.index(3, 6)).toString(), QStringLiteral("60,00"));
    QCOMPARE(w->lblKayitSayisi->text(), QStringLiteral("Kayıt Sayısı: 4 / 4"));
}

void TstStatisticsWindow::fieldsMoveByDroppingByMenuAndByKeys()
{
    Env env;
    auto w = env.openWindow();
    w->show();
    PivotModel& m = *w->model();
    const int kur = m.fieldIndex("KÜR"), tani = m.fieldIndex("TANI"), ilac = m.fieldIndex("ILAC"),
              doktor = m.fieldIndex("DOKTOR_AD");

    // Dropped below the rows' last field: after it.
    dropOnto(w->lstSatir, kur);
    QCOMPARE(m.fieldsIn(PivotArea::Row), (QList<int>{ilac, kur}));
    QCOMPARE(texts(w->lstSatir), (QStringList{"ILAC ▲", "KÜR ▲"}));
    QVERIFY(!texts(w->lstFiltre).contains("KÜR"));
    // Dropped onto the upper half of the first: before it.
    const QRect first = w->lstSatir->visualItemRect(w->lstSatir->item(0));
    dropOnto(w->lstSatir, tani, QPoint(first.left() + 5, first.top() + 1));
    QCOMPARE(m.fieldsIn(PivotArea::Row), (QList<int>{tani, ilac, kur}));
    // Within its area, onto the lower half of the next field: after that one.
    const int gfrField = m.fieldIndex("GFR"), nameField = m.fieldIndex("HASTA_ADI");
    const QRect second = w->lstFiltre->visualItemRect(w->lstFiltre->item(1));
    dropOnto(w->lstFiltre, gfrField, QPoint(second.left() + 5, second.bottom() - 1));
    QCOMPARE(m.fieldsIn(PivotArea::Filter).mid(0, 3), (QList<int>{nameField, gfrField, m.fieldIndex("KREATİNİN")}));
    // Into the field list: out of the table.
    dropOnto(w->lstAlanlar, kur);
    QCOMPARE(m.area(kur), PivotArea::None);
    QCOMPARE(texts(w->lstAlanlar), QStringList{"KÜR"});

    // The menu key on a field shows its menu.
    w->lstFiltre->setCurrentRow(int(texts(w->lstFiltre).indexOf("GFR")));
    w->lstFiltre->setFocus();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(2, 2), w->lstFiltre->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w->lstFiltre, &key);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menuAction(popup, "Satır Alanına Taşı"));
    QVERIFY(menuAction(popup, "Özet: Ortalama"));  // of GFR, the current field
    popup->close();

    // The field menu, as the menu key or a right click shows it.
    std::unique_ptr<QMenu> menu(w->fieldMenu(tani, w.get()));
    QVERIFY(!menuAction(menu.get(), "Satır Alanına Taşı"));  // where it is already
    QVERIFY(!menuAction(menu.get(), "Özet: Ortalama"));      // a text is only counted
    QVERIFY(!menuAction(menu.get(), "Yukarı Taşı")->isEnabled());
    menuAction(menu.get(), "Sütun Alanına Taşı")->trigger();
    QCOMPARE(m.fieldsIn(PivotArea::Column), (QList<int>{doktor, tani}));
    menu.reset(w->fieldMenu(ilac, w.get()));
    menuAction(menu.get(), "Azalan Sırala")->trigger();
    QCOMPARE(m.sortOrder(ilac), Qt::DescendingOrder);
    QCOMPARE(texts(w->lstSatir), QStringList{"ILAC ▼"});

    // Keys on a field: Ctrl+Up moves it up its area, Delete takes it out.
    w->lstSutun->setCurrentRow(1);
    w->lstSutun->setFocus();
    QTest::keyClick(w->lstSutun, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(m.fieldsIn(PivotArea::Column), (QList<int>{tani, doktor}));
    QCOMPARE(w->lstSutun->currentItem()->text(), QStringLiteral("TANI ▲"));
    QTest::keyClick(w->lstSutun, Qt::Key_Delete);
    QCOMPARE(m.fieldsIn(PivotArea::Column), QList<int>{doktor});
    QCOMPARE(texts(w->lstAlanlar), (QStringList{"TANI", "KÜR"}));

    // A number field moved to the data area can be averaged there.
    const int gfr = m.fieldIndex("GFR");
    menu.reset(w->fieldMenu(gfr, w.get()));
    menuAction(menu.get(), "Veri Alanına Taşı")->trigger();
    QCOMPARE(texts(w->lstVeri), (QStringList{"BOY (Ortalama)", "KİLO (Ortalama)", "GFR (Ortalama)"}));
    menu.reset(w->fieldMenu(gfr, w.get()));
    menuAction(menu.get(), "Özet: Sayı")->trigger();
    QCOMPARE(texts(w->lstVeri).last(), QStringLiteral("GFR (Sayı)"));
}

void TstStatisticsWindow::filterThroughTheValueList()
{
    Env env;
    auto w = env.openWindow();
    PivotModel& m = *w->model();
    const int sex = m.fieldIndex("CINSIYET");

    bool okWithNone = true;
    QStringList offered;
    env.dialogs.answerModal([&](QDialog& d) {
        auto& f = static_cast<PivotFilterDialog&>(d);
        offered = texts(f.lstDegerler);
        f.btnHicbiri->click();
        okWithNone = f.btnTamam->isEnabled();
        f.btnTumu->click();
        f.lstDegerler->item(1)->setCheckState(Qt::Unchecked);  // "Kadın"
        f.btnTamam->click();
        return f.result();
    });
    w->editFilter(sex);
    QCOMPARE(offered, (QStringList{"Erkek", "Kadın"}));
    QVERIFY(!okWithNone);
    QCOMPARE(m.excluded(sex), QSet<int>{m.pivotData()->positionOf(sex, QStringLiteral("K"))});
    QCOMPARE(w->lblKayitSayisi->text(), QStringLiteral("Kayıt Sayısı: 2 / 4"));
    QVERIFY(texts(w->lstFiltre).contains(QStringLiteral("CINSIYET [süzülü]")));
    // Ayşe Yılmaz's two drug rows are gone: only the men's courses are averaged.
    QCOMPARE(m.data(m.index(m.rowCount() - 1, 0)).toString(), PivotModel::kGrandTotal);
    QCOMPARE(m.columnCount(), 5);  // no column for Dr. Ali Kaya any more

    // Cancelled: the filter stays as it was.
    env.dialogs.answerModal([](QDialog& d) {
        auto& f = static_cast<PivotFilterDialog&>(d);
        f.btnTumu->click();
        f.btnVazgec->click();
        return f.result();
    });
    w->editFilter(sex);
    QVERIFY(m.isFiltered(sex));
}

void TstStatisticsWindow::readAgainKeepsTheLayout()
{
    Env env;
    auto w = env.openWindow();
    PivotModel& m = *w->model();
    const int kur = m.fieldIndex("KÜR");
    m.moveField(kur, PivotArea::Row, 0);
    QCOMPARE(env.exec("INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,SIRA_NO) VALUES (2,5001,2)"), QString());
    Env::readAgain(*w);
    QCOMPARE(m.pivotData()->recordCount(), 5);
    QCOMPARE(m.fieldsIn(PivotArea::Row), (QList<int>{kur, m.fieldIndex("ILAC")}));
    QCOMPARE(w->lblKayitSayisi->text(), QStringLiteral("Kayıt Sayısı: 5 / 5"));

    // Reading again fails: the box says why, and the table stays as it was.
    QCOMPARE(env.exec("ALTER TABLE t_plan RENAME TO t_plan_eski"), QString());
    Env::readAgain(*w);
    QCOMPARE(env.dialogs.titles(ScriptedDialogs::Kind::Inform), QStringList{"Hata"});
    QCOMPARE(m.pivotData()->recordCount(), 5);
    QCOMPARE(m.fieldsIn(PivotArea::Row), (QList<int>{kur, m.fieldIndex("ILAC")}));
}

void TstStatisticsWindow::exportsTheResult()
{
    Env env;
    auto w = env.openWindow();
    QDir(env.dir.path()).mkpath("Raporlar");
    const QString path = QDir(env.dir.path()).filePath("Raporlar/İstatistik.txt");
    env.dialogs.answerSaveFile(path);
    env.dialogs.answerAsk(false);
    w->actTxt->trigger();

    const auto* save = env.dialogs.last(ScriptedDialogs::Kind::SaveFile);
    QVERIFY(save);
    QVERIFY2(save->text.endsWith(QStringLiteral("İstatistik.txt")), qPrintable(save->text));
    QCOMPARE(env.dialogs.texts(ScriptedDialogs::Kind::Ask),
             QStringList{QDir::toNativeSeparators(path) + " isimli dosya kayıt edilmiştir.Dosya Açılsın Mı?"});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral("ILAC;(Boş) - BOY (Ortalama);(Boş) - KİLO (Ortalama);"
                                            "Doç. Dr. Ayşe Demir - BOY (Ortalama);Doç. Dr. Ayşe Demir - KİLO (Ortalama);"
                                            "Dr. Ali Kaya - BOY (Ortalama);Dr. Ali Kaya - KİLO (Ortalama)"));
    QCOMPARE(lines.value(3), QStringLiteral("Oksaliplatin;170,00;71,00;;;160,00;60,00"));
    QCOMPARE(lines.value(4), QStringLiteral("Genel Toplam;170,00;71,00;180,00;81,00;160,00;60,00"));
}

void TstStatisticsWindow::f8OpensANewMaximisedWindowEachTime()
{
    Env env;
    TF_Main& main = env.start();
    registerStatisticsWindow(main);
    main.show();
    QVERIFY(main.actIstatistik->isEnabled());
    QCOMPARE(main.actIstatistik->shortcut(), QKeySequence(Qt::Key_F8));
    QList<TF_Istatistik*> windows;
    for (int i = 0; i < 2; ++i) {
        main.actIstatistik->trigger();
        const QList<TF_Istatistik*> open = main.findChildren<TF_Istatistik*>();
        QCOMPARE(open.size(), i + 1);
        for (TF_Istatistik* w : open)
            if (!windows.contains(w))
                windows << w;
        auto* sub = qobject_cast<QMdiSubWindow*>(windows.last()->parentWidget());
        QVERIFY(sub);
        QTRY_VERIFY(sub->isMaximized());
        QTRY_VERIFY(windows.last()->model()->pivotData());
        QTRY_COMPARE(windows.last()->model()->pivotData()->recordCount(), 4);
    }
    // Closing frees the window.
    qobject_cast<QMdiSubWindow*>(windows.first()->parentWidget())->close();
    flushDeletes();
    QCOMPARE(main.findChildren<TF_Istatistik*>().size(), 1);
}

void TstStatisticsWindow::aFailedQueryIsReportedAndLeavesAnEmptyWindow()
{
    Env env;
    QCOMPARE(env.exec("ALTER TABLE t_plan RENAME TO t_plan_eski"), QString());
    auto w = env.openWindow();
    const QStringList errors = env.dialogs.texts(ScriptedDialogs::Kind::Inform);
    QCOMPARE(env.dialogs.titles(ScriptedDialogs::Kind::Inform), QStringList{"Hata"});
    QVERIFY2(errors.value(0).contains("t_plan"), qPrintable(errors.value(0)));
    QCOMPARE(w->model()->pivotData()->recordCount(), 0);
    QVERIFY(texts(w->lstFiltre).isEmpty());
    // Nothing to move, filter or export, and nothing breaks when asked.
    w->editFilter(0);
    env.dialogs.answerSaveFile(QDir(env.dir.path()).filePath("bos.txt"));
    env.dialogs.answerAsk(false);
    w->actTxt->trigger();
    QCOMPARE(QFileInfo(QDir(env.dir.path()).filePath("bos.txt")).exists(), true);

    // Once the table is back, reading again brings the records and the opening layout.
    QCOMPARE(env.exec("ALTER TABLE t_plan_eski RENAME TO t_plan"), QString());
    Env::readAgain(*w);
    QCOMPARE(w->model()->pivotData()->recordCount(), 4);
    QCOMPARE(texts(w->lstSatir), QStringList{"ILAC ▲"});
}

QTEST_MAIN(TstStatisticsWindow)
#include "tst_statistics_window.moc"
