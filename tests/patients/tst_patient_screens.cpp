// The pages of the patient window as they are drawn, in browse and edit state: no two editors or
// labels of a page overlap, and each page draws. With ZEV_SCREENSHOT_DIR set (under a real X
// server), every state is also written there as a PNG.

#include "patient_fixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QTreeWidget>

using namespace zev;
using namespace zev::test;

class TstPatientScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientFixture> f;

    // Visible editors and labels of the page that overlap one another (inside the same group).
    static QStringList overlaps(QWidget* page)
    {
        QList<QWidget*> items;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(page) || w->objectName().startsWith("qt_"))
                continue;
            if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
                continue;  // a combo's own line edit
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w)
                || qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QTreeWidget*>(w))
                items << w;
        }
        QStringList out;
        for (int i = 0; i < items.size(); ++i)
            for (int j = i + 1; j < items.size(); ++j) {
                QWidget* a = items[i];
                QWidget* b = items[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                const QRect ra(a->mapTo(page, QPoint()), a->size());
                const QRect rb(b->mapTo(page, QPoint()), b->size());
                if (ra.intersects(rb) && !ra.intersected(rb).isEmpty())
                    out << a->objectName() + "/" + (a->objectName().isEmpty() ? QString(a->metaObject()->className()) + ":" + (qobject_cast<QLabel*>(a) ? qobject_cast<QLabel*>(a)->text() : QString()) : QString())
                               + " x " + b->objectName() + "/" + (qobject_cast<QLabel*>(b) ? qobject_cast<QLabel*>(b)->text() : QString());
            }
        return out;
    }

    void shoot(const QString& name, QWidget* page)
    {
        QCoreApplication::processEvents();
        const QPixmap shot = f->w->grab();
        QVERIFY(!shot.isNull());
        const QString dir = qEnvironmentVariable("ZEV_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(shot.save(QDir(dir).filePath(name + ".png")));
        const QStringList bad = overlaps(page);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join("; ")));
    }

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
    }
    void init()
    {
        f = std::make_unique<PatientFixture>();
        QVERIFY(f->prepare());
        QCOMPARE(f->exec("INSERT INTO t_hasta_takip (ID,TC_NO,TARIH,TANI_ID,BOY,YAS,KILO,ISIM) VALUES"
                         " (1,'11111111111','2026-11-02 09:00:00',1,175,60,80,'İsmail Işık');"
                         "INSERT INTO t_hasta_lab (TC_NO,TARIH,BUN,HB,PLT) VALUES ('11111111111','2026-11-02 09:00:00',14,12.5,250);"
                         "INSERT INTO t_hasta_radyoloji (TC_NO,TARIH,MRG,MRG_TARIH) VALUES"
                         " ('11111111111','2026-11-02 09:00:00','Sol memede 1,5 cm kitle','2026-10-30');"
                         "INSERT INTO t_hasta_ekhastalik (TC_NO,ICD_KOD,ACIKLAMA) VALUES ('11111111111','I10','HİPERTANSİYON')"),
                 QString());
        f->open();
        f->w->resize(1366, 900);
        QVERIFY(f->select("11111111111"));
    }
    void cleanup() { f.reset(); }

    void listPage() { shoot("1_liste", f->w->pgList); }

    void detailPage()
    {
        f->w->PageControl1->setCurrentWidget(f->w->pgDetail);
        shoot("2_detay_gozatma", f->w->pgDetail);
        f->dialogs.script.answerAsk(true);
        QVERIFY(f->trigger("actEdit"));
        QTest::mouseClick(f->w->rbAlkolEvet, Qt::LeftButton);
        typeInto(f->w->cxAlkol_Yil, "10");
        typeInto(f->w->cxAlkol_Miktar, "2");
        typeInto(f->w->cxAlkol_Standart, "3");
        f->w->cxAd->setFocus();
        shoot("3_detay_duzenleme", f->w->pgDetail);
    }

    void followUpPage()
    {
        f->w->PageControl1->setCurrentWidget(f->w->pgTakip);
        f->w->PageControl1->setCurrentWidget(f->w->pgList);
        f->w->PageControl1->setCurrentWidget(f->w->pgTakip);  // the test lists open
        shoot("4_takip_listesi", f->w->pgTakipList);
        f->w->PageControl2->setCurrentWidget(f->w->pgTakipDetail);
        shoot("5_takip_detayi_gozatma", f->w->pgTakipDetail);
        QVERIFY(f->trigger("actInsert"));
        shoot("6_takip_detayi_yeni", f->w->pgTakipDetail);
    }

    void aLongNameKeepsThePageTabsInView()
    {
        const QString name = QString(50, QChar(u'Ş')) + " " + QString(49, QChar(u'Ğ'));
        QCOMPARE(f->exec(QString("UPDATE t_hasta_tanim SET Ad='%1', Soyad='Öztürk' WHERE TC_No='22222222222'").arg(name)), QString());
        f->w->qHasta.refresh();
        QVERIFY(f->select("22222222222"));
        QTabWidget* pages = f->w->PageControl1;
        QTabBar* bar = pages->tabBar();
        const int detail = pages->indexOf(f->w->pgDetail);
        QVERIFY(bar->tabText(detail).endsWith(" Adlı Hasta Detayı"));
        QVERIFY(bar->tabText(detail).startsWith(name.left(39) + QChar(0x2026)));
        QCOMPARE(bar->tabToolTip(detail), name + " Öztürk Adlı Hasta Detayı");
        QVERIFY2(bar->sizeHint().width() <= f->w->width(), qPrintable(QString::number(bar->sizeHint().width())));
        QVERIFY(f->w->minimumSizeHint().width() <= 1366);
        // A short name stays whole, without a tool tip.
        QVERIFY(f->select("11111111111"));
        QCOMPARE(bar->tabText(detail), QString("İsmail Işık Adlı Hasta Detayı"));
        QVERIFY(bar->tabToolTip(detail).isEmpty());
        QVERIFY(f->select("22222222222"));
        pages->setCurrentWidget(f->w->pgDetail);
        shoot("7_uzun_isim", f->w->pgDetail);
    }
};

QTEST_MAIN(TstPatientScreens)
#include "tst_patient_screens.moc"
