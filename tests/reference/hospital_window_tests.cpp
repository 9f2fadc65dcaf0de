// The hospital definition window driven as a user drives it: its fields and range editors, the
// edit of the one row, the logo browse, copy and preview, the save checks, the limits and logo
// taking effect at once, the keys and the close refusal.

#include "doctor_hospital_fixture.h"
#include "hospital_window.h"
#include "schema.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

namespace {

const QString kSaveQuestion = "Uyarı|Yapılan Değişiklikler Kayıt Edilsin Mi?";

QImage picture(const QColor& colour, const QSize& size = QSize(40, 20))
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

}  // namespace

class TstHospitalWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<Env> m_env;
    std::unique_ptr<TF_TanimHastane> m_w;
    QTemporaryDir m_pictures;  // where the user keeps the pictures to choose from

    TF_TanimHastane& open()
    {
        m_w = std::make_unique<TF_TanimHastane>(*m_env->context);
        showActive(*m_w);
        return *m_w;
    }

    QAction* action(const char* name) const { return m_w->findChild<QAction*>(QString::fromLatin1(name)); }
    QLineEdit* range(const QString& column) const { return m_w->findChild<QLineEdit*>("cx" + column); }

    QString savePicture(const QString& name, const QImage& img) const
    {
        const QString path = m_pictures.filePath(name);
        return img.save(path) ? path : QString();
    }

    void startEdit()
    {
        m_env->dialogs.answerAsk(true);
        action("actEdit")->trigger();
        QVERIFY(m_w->qHastane.isEditing());
    }

    // Name, address and telephone typed; the logo chosen through the browse button when given.
    void fillInstitution(const QString& logo)
    {
        typeInto(m_w->cxKURUM_ADI, "Devlet Hastanesi");
        typeInto(m_w->cxKURUM_ADRES, "Atatürk Cad. No:5 Ankara");
        typeInto(m_w->cxKURUM_TELEFON, "03125551234");
        if (!logo.isEmpty()) {
            m_env->dialogs.answerOpenFile(logo);
            m_w->btnKURUM_LOGO->click();
        }
    }

    void save(bool yes = true)
    {
        m_env->dialogs.answerAsk(yes);
        action("actSave")->trigger();
    }

    int hospitalRows() const { return m_env->one("SELECT COUNT(*) FROM t_hastane_tanim").toInt(); }

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
        QVERIFY(m_pictures.isValid());
    }

    void init()
    {
        m_env = std::make_unique<Env>();
        QVERIFY(m_env->isValid());
        m_env->startContext();
    }

    void cleanup()
    {
        m_w.reset();
        m_env.reset();
    }

    // --- fields ---

    void everyRangeColumnHasItsEditor()
    {
        open();
        QCOMPARE(m_w->windowTitle(), QString("Hastane Tanım Bilgileri"));
        // Every floating-point column of the row but the direct bilirubin, which is not shown.
        QStringList expected;
        for (const schema::Column& c : schema::findTable(u"t_hastane_tanim")->columns)
            if (c.type == schema::ColType::Double && !QString(c.name).startsWith("DIREKTBILIRUBIN"))
                expected << c.name;
        QCOMPARE(expected.size(), 62);
        QStringList shown = m_w->rangeColumns();
        QCOMPARE(shown.size(), 62);
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(shown, expected);
        for (const QString& column : m_w->rangeColumns()) {
            QLineEdit* e = range(column);
            QVERIFY2(e && grpLabContains(e), qPrintable(column));
            QVERIFY2(!e->isEnabled(), qPrintable(column));  // read-only outside an edit
        }
        QVERIFY(!m_w->findChild<QLineEdit*>("cxDIREKTBILIRUBIN"));
        QCOMPARE(m_w->grpHastane->title(), QString("Hastane Bilgileri"));
        QCOMPARE(m_w->grpLab->title(), QString("Hastane Laboratuar Parametreleri"));
    }

    void rangesStandInTheirGroupsAndColumns_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("column");  // counted from the left within the group
        QTest::newRow("BUN") << "BUN" << "BUN" << "BUN_UST" << "BiyoKimya Tetkikleri" << 0;
        QTest::newRow("CRP") << "CRP" << "CRP" << "CRP_UST" << "BiyoKimya Tetkikleri" << 0;
        QTest::newRow("ALT") << "ALT" << "ALT" << "ALT_UST" << "BiyoKimya Tetkikleri" << 1;
        QTest::newRow("LDH") << "LDH" << "LDH" << "LDH_UST" << "BiyoKimya Tetkikleri" << 1;
        QTest::newRow("TOTAL BİLİRÜBİN") << "TOTAL BİLİRÜBİN" << "TOTALBILIRUBIN" << "TOTALBILIRUBIN_UST"
                                          << "BiyoKimya Tetkikleri" << 2;
        QTest::newRow("DEVİTAMİNİ") << "DEVİTAMİNİ" << "DEVIT" << "DEVIT_UST" << "BiyoKimya Tetkikleri" << 2;
        QTest::newRow("AFP") << "AFP" << "AFP" << "AFP_UST" << "Tümör Belirteçleri" << 0;
        QTest::newRow("CEA") << "CEA" << "CEA" << "CEA_UST" << "Tümör Belirteçleri" << 0;
        QTest::newRow("CA 19-9") << "CA 19-9" << "CA19_9" << "CA19_9_UST" << "Tümör Belirteçleri" << 1;
        QTest::newRow("bHCG") << "bHCG" << "bHCG" << "bHCG_UST" << "Tümör Belirteçleri" << 2;
        QTest::newRow("LENFOSİT") << "LENFOSİT" << "LENFOSIT" << "LENFOSIT_UST" << "Hematoloji Tetkikleri" << 0;
        QTest::newRow("HEMATOKRİT") << "HEMATOKRİT" << "HCT" << "HCT_UST" << "Hematoloji Tetkikleri" << 1;
        QTest::newRow("SEDİMENTASYON") << "SEDİMENTASYON" << "SEDIM" << "SEDIM_UST" << "Hematoloji Tetkikleri" << 2;
        QTest::newRow("TROMBOSİT") << "TROMBOSİT" << "PLT" << "PLT_UST" << "Hematoloji Tetkikleri" << 2;
        QTest::newRow("BOY") << "BOY" << "BOY_ALT" << "BOY_UST" << "Diğer" << 0;
        QTest::newRow("KİLO") << "KİLO" << "KILO_ALT" << "KILO_UST" << "Diğer" << 0;
    }
    void rangesStandInTheirGroupsAndColumns()
    {
        QFETCH(QString, label);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, group);
        QFETCH(int, column);
        open();
        QLineEdit* lo = range(lower);
        QLineEdit* up = range(upper);
        QVERIFY(lo && up);
        auto* box = qobject_cast<QGroupBox*>(lo->parentWidget());
        QVERIFY(box);
        QCOMPARE(box->title(), group);
        QCOMPARE(up->parentWidget(), box);
        // The label, then the lower and the upper value side by side on its line.
        QLabel* caption = nullptr;
        for (QLabel* l : box->findChildren<QLabel*>())
            if (l->text() == label)
                caption = l;
        QVERIFY2(caption, qPrintable(label));
        const auto mid = [](QWidget* w) { return w->geometry().center().y(); };
        QVERIFY(qAbs(mid(caption) - mid(lo)) <= 4 && qAbs(mid(lo) - mid(up)) <= 4);
        QVERIFY(caption->geometry().right() < lo->geometry().left());
        QVERIFY(lo->geometry().right() < up->geometry().left());
        // Under the headings of its column.
        QLabel* lowerHeading = nullptr;
        QLabel* upperHeading = nullptr;
        for (QLabel* l : box->findChildren<QLabel*>()) {
            const int x = l->geometry().center().x();
            if (l->text() == "ALT DEĞER" && qAbs(x - lo->geometry().center().x()) <= 4)
                lowerHeading = l;
            if (l->text() == "ÜST DEĞER" && qAbs(x - up->geometry().center().x()) <= 4)
                upperHeading = l;
        }
        QVERIFY(lowerHeading && upperHeading);
        QVERIFY(lowerHeading->geometry().bottom() < lo->geometry().top());
        // The column: how many distinct "ALT DEĞER" headings stand to its left.
        QList<int> columnsLeft;
        for (QLabel* l : box->findChildren<QLabel*>())
            if (l->text() == "ALT DEĞER" && l->geometry().left() < lowerHeading->geometry().left())
                columnsLeft << l->geometry().left();
        QCOMPARE(int(columnsLeft.size()), column);
        // Nothing overlaps the pair.
        for (QWidget* other : box->findChildren<QWidget*>())
            if (other != lo && other != up && other->isVisible())
                QVERIFY2(!other->geometry().intersects(lo->geometry()) && !other->geometry().intersects(up->geometry()),
                         qPrintable(other->objectName() + " overlaps " + lower));
    }

    // --- edit and save ---

    void theFirstEditStartsTheRowAndLaterEditsKeepIt()
    {
        const QString logo = savePicture("ilk.png", picture(Qt::green));
        open();
        const QList<QWidget*> fields{m_w->cxKURUM_ADI, m_w->cxKURUM_LOGO, m_w->btnKURUM_LOGO, m_w->cxKURUM_ADRES,
                                     m_w->cxKURUM_TELEFON, range("BUN"), range("KILO_UST")};
        for (QWidget* f : fields)
            QVERIFY2(!f->isEnabled(), qPrintable(f->objectName()));
        QVERIFY(action("actEdit")->isEnabled() && action("actExit")->isEnabled());
        QVERIFY(!action("actSave")->isEnabled() && !action("actcancel")->isEnabled());
        startEdit();
        QCOMPARE(m_env->boxes(Kind::Ask), QStringList{"Uyarı|Bilgiler Düzenlesin Mi?"});
        QCOMPARE(m_w->qHastane.state(), Dataset::State::Insert);
        QCOMPARE(focusName(), QString("cxKURUM_ADI"));
        for (QWidget* f : fields)
            QVERIFY2(f->isEnabled(), qPrintable(f->objectName()));
        QVERIFY(!action("actEdit")->isEnabled() && !action("actExit")->isEnabled());
        fillInstitution(logo);
        save();
        QCOMPARE(hospitalRows(), 1);
        QCOMPARE(m_w->qHastane.state(), Dataset::State::Browse);

        startEdit();
        QCOMPARE(m_w->qHastane.state(), Dataset::State::Edit);
        typeInto(m_w->cxKURUM_TELEFON, "03124440000");
        save();
        QCOMPARE(m_env->rows("SELECT KURUM_ADI, KURUM_ADRES, KURUM_TELEFON FROM t_hastane_tanim"),
                 QStringList{"Devlet Hastanesi|Atatürk Cad. No:5 Ankara|03124440000"});
    }

    void editAnsweredNoStaysReadOnly()
    {
        open();
        m_env->dialogs.answerAsk(false);
        action("actEdit")->trigger();
        QCOMPARE(m_w->qHastane.state(), Dataset::State::Browse);
        QVERIFY(!m_w->cxKURUM_ADI->isEnabled());
        QVERIFY(!range("HB")->isEnabled());
        QVERIFY(!m_w->btnKURUM_LOGO->isEnabled());
    }

    void saveChecksTheInstitutionFieldsInOrder_data()
    {
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("nothing") << QStringList{} << "Kurum Adı Bilgisi Girmelisiniz" << "cxKURUM_ADI";
        QTest::newRow("name only") << QStringList{"ADI"} << "Kurum Adres Bilgisi Girmelisiniz" << "cxKURUM_ADRES";
        QTest::newRow("telephone is not first") << QStringList{"TELEFON", "LOGO"} << "Kurum Adı Bilgisi Girmelisiniz"
                                                << "cxKURUM_ADI";
        QTest::newRow("telephone missing") << QStringList{"ADI", "ADRES", "LOGO"} << "Kurum Telefon Bilgisi Girmelisiniz"
                                           << "cxKURUM_TELEFON";
        QTest::newRow("no logo chosen") << QStringList{"ADI", "ADRES", "TELEFON"} << "Kurum Logo Bilgisi Girmelisiniz"
                                        << "cxKURUM_LOGO";
    }
    void saveChecksTheInstitutionFieldsInOrder()
    {
        QFETCH(QStringList, filled);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const QString logo = savePicture("logo.png", picture(Qt::green));
        open();
        startEdit();
        if (filled.contains("ADI"))
            typeInto(m_w->cxKURUM_ADI, "Devlet Hastanesi");
        if (filled.contains("ADRES"))
            typeInto(m_w->cxKURUM_ADRES, "Ankara");
        if (filled.contains("TELEFON"))
            typeInto(m_w->cxKURUM_TELEFON, "0312");
        if (filled.contains("LOGO")) {
            m_env->dialogs.answerOpenFile(logo);
            m_w->btnKURUM_LOGO->click();
        }
        typeInto(range("KILO_UST"), "150");  // the ranges are never checked
        m_env->dialogs.clear();
        action("actSave")->trigger();
        QCOMPARE(m_env->boxes(Kind::Inform), QStringList{"Uyarı|" + message});
        QCOMPARE(m_env->boxes(Kind::Ask), QStringList());
        QCOMPARE(focusName(), focus);
        QCOMPARE(m_w->qHastane.state(), Dataset::State::Insert);
        QCOMPARE(hospitalRows(), 0);
        QCOMPARE(m_env->context->currentUser().weightMax(), 0.0);
        QCOMPARE(range("KILO_UST")->text(), QString("150"));
    }

    void rangesAreNotChecked()
    {
        const QString logo = savePicture("logo.png", picture(Qt::green));
        open();
        startEdit();
        fillInstitution(logo);
        typeInto(range("BUN"), "50");
        typeInto(range("BUN_UST"), "10");  // a lower value above its upper value
        save();
        QCOMPARE(m_env->boxes(Kind::Inform), QStringList());
        QCOMPARE(m_env->rows("SELECT BUN, BUN_UST, CRP FROM t_hastane_tanim"), QStringList{"50.0|10.0|<null>"});
    }

    void answeringNoToTheSaveWritesNothing()
    {
        const QString logo = savePicture("hayir.png", picture(Qt::green));
        open();
        startEdit();
        fillInstitution(logo);
        save(false);
        QCOMPARE(m_env->boxes(Kind::Ask).last(), kSaveQuestion);
        QCOMPARE(m_w->qHastane.state(), Dataset::State::Insert);
        QCOMPARE(hospitalRows(), 0);
        QVERIFY(!QFile::exists(m_w->logoTarget(logo)));
        QVERIFY(m_env->context->hospitalLogo.isNull());
    }

    // --- the logo ---

    void theBrowseButtonFillsTheLogoField()
    {
        const QString logo = savePicture("secilen.png", picture(Qt::green));
        open();
        QVERIFY(!m_w->btnKURUM_LOGO->isEnabled());
        startEdit();
        m_env->dialogs.answerOpenFile(QString());  // cancelled
        m_w->btnKURUM_LOGO->click();
        QCOMPARE(m_w->cxKURUM_LOGO->text(), QString());
        m_env->dialogs.answerOpenFile(logo);
        m_w->btnKURUM_LOGO->click();
        const QList<ScriptedDialogs::Entry> files = m_env->dialogs.entries(Kind::OpenFile);
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.last().detail, QString("Resim (*.jpg *.jpeg *.png)"));
        QCOMPARE(m_w->cxKURUM_LOGO->text(), QDir::toNativeSeparators(logo));
        QCOMPARE(m_w->cxKURUM_LOGO->toolTip(), QDir::toNativeSeparators(logo));
        QCOMPARE(m_w->qHastane.field("KURUM_LOGO").asString(), QDir::toNativeSeparators(logo));
        QVERIFY(m_w->Image1->pixmap().isNull());  // the preview waits for the save
    }

    void aPathLongerThanTheFieldIsRefused()
    {
        const QString deep = m_pictures.filePath(QString(150, 'k') + "/logo.png");
        open();
        startEdit();
        m_env->dialogs.answerOpenFile(deep);
        m_w->btnKURUM_LOGO->click();
        QCOMPARE(m_env->boxes(Kind::Inform), QStringList{"Uyarı|" + TF_TanimHastane::kLogoPathTooLong
                                                         + QDir::toNativeSeparators(deep)});
        QCOMPARE(m_w->cxKURUM_LOGO->text(), QString());
        QVERIFY(m_w->qHastane.field("KURUM_LOGO").isNull());
    }

    void savingCopiesTheLogoAndPutsItInEffect_data()
    {
        QTest::addColumn<bool>("sameNameBefore");
        QTest::newRow("new picture") << false;
        QTest::newRow("replaces a picture of the same name") << true;
    }
    void savingCopiesTheLogoAndPutsItInEffect()
    {
        QFETCH(bool, sameNameBefore);
        const QString logo = savePicture("kurum.png", picture(QColor(0, 128, 0), QSize(64, 32)));
        open();
        const QString target = m_w->logoTarget(logo);
        QCOMPARE(target, m_env->dir.filePath("Resimler/kurum.png"));
        if (sameNameBefore)
            QVERIFY(picture(Qt::red).save(target));
        startEdit();
        fillInstitution(logo);
        save();
        QCOMPARE(m_env->boxes(Kind::Inform), QStringList());
        QCOMPARE(m_env->one("SELECT KURUM_LOGO FROM t_hastane_tanim"), QDir::toNativeSeparators(logo));
        const QImage copied(target);
        QCOMPARE(copied.size(), QSize(64, 32));
        QCOMPARE(copied.pixelColor(5, 5), QColor(0, 128, 0));
        const QImage& inEffect = m_env->context->hospitalLogo;
        QCOMPARE(inEffect.size(), QSize(64, 32));
        QCOMPARE(inEffect.pixelColor(5, 5), QColor(0, 128, 0));
        QVERIFY(m_env->context->currentUser().hasLogo());
        QCOMPARE(m_w->Image1->pixmap().toImage().pixelColor(5, 5), QColor(0, 128, 0));
        QCOMPARE(QDir(m_env->context->picturesDir()).entryList(QDir::Files), QStringList{"kurum.png"});
    }

    void aLogoThatCannotBeCopiedIsReportedAndInEffect()
    {
        const QString logo = savePicture("kopya.png", picture(QColor(0, 128, 0)));
        // "Resimler" cannot take the copy: a file stands in its place.
        QVERIFY(QDir(m_env->dir.path()).rmdir("Resimler"));
        QFile blocker(m_env->dir.filePath("Resimler"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        open();
        startEdit();
        fillInstitution(logo);
        typeInto(range("KILO_UST"), "150");
        save();
        QCOMPARE(m_env->boxes(Kind::Inform),
                 QStringList{"Uyarı|Logo dosyası Resimler klasörüne kopyalanamadı: "
                             + QDir::toNativeSeparators(m_w->logoTarget(logo))});
        // Written, and in effect for this session.
        QCOMPARE(hospitalRows(), 1);
        QCOMPARE(m_w->qHastane.state(), Dataset::State::Browse);
        QCOMPARE(m_env->context->hospitalLogo.pixelColor(1, 1), QColor(0, 128, 0));
        QCOMPARE(m_env->context->currentUser().weightMax(), 150.0);
        QVERIFY(m_env->context->currentUser().hasLogo());
    }

    void aLogoThatCannotBeReadSavesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");  // empty: no such file
        QTest::newRow("file gone") << "yok.png" << QByteArray();
        QTest::newRow("not a picture") << "bozuk.png" << QByteArray("bu bir resim degil");
    }
    void aLogoThatCannotBeReadSavesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString path = m_pictures.filePath(name);
        QFile::remove(path);
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        open();
        startEdit();
        fillInstitution(path);
        typeInto(range("KILO_UST"), "150");
        m_env->dialogs.clear();
        action("actSave")->trigger();
        QCOMPARE(m_env->boxes(Kind::Inform),
                 QStringList{"Uyarı|Logo dosyası okunamadı: " + QDir::toNativeSeparators(path)});
        QCOMPARE(m_env->boxes(Kind::Ask), QStringList());  // not asked to save
        QCOMPARE(focusName(), QString("cxKURUM_LOGO"));
        QCOMPARE(m_w->qHastane.state(), Dataset::State::Insert);
        QCOMPARE(hospitalRows(), 0);
        QVERIFY(!QFile::exists(m_w->logoTarget(path)));
        QVERIFY(m_env->context->hospitalLogo.isNull());
        QCOMPARE(m_env->context->currentUser().weightMax(), 0.0);
        QCOMPARE(m_env->context->currentUser().logoFlag(), QString());
    }

    void theCopyBesideTheProgramServesWhenTheChosenFileIsGone()
    {
        // Saved on another workstation: a Windows path, and the copy in "Resimler".
        QCOMPARE(m_env->exec("INSERT INTO t_hastane_tanim (KURUM_ADI,KURUM_LOGO,KURUM_ADRES,KURUM_TELEFON,KILO_UST) "
                             "VALUES ('Devlet Hastanesi','C:\\Belgeler\\Logolar\\kurum.png','Ankara','0312',120)"),
                 QString());
        QVERIFY(picture(Qt::blue).save(m_env->dir.filePath("Resimler/kurum.png")));
        open();
        startEdit();
        typeInto(range("KILO_UST"), "140");
        save();
        QCOMPARE(m_env->boxes(Kind::Inform), QStringList());
        QCOMPARE(m_env->one("SELECT KILO_UST, KURUM_LOGO FROM t_hastane_tanim"),
                 QString("140.0|C:\\Belgeler\\Logolar\\kurum.png"));
        QCOMPARE(m_env->context->hospitalLogo.pixelColor(1, 1), QColor(Qt::blue));
        QCOMPARE(m_env->context->currentUser().weightMax(), 140.0);
    }

    void openingShowsTheLogoInEffect_data()
    {
        QTest::addColumn<QString>("storedLogo");
        QTest::addColumn<bool>("shown");
        QTest::newRow("logo stored") << "C:\\Belgeler\\kurum.png" << true;
        QTest::newRow("no logo stored") << "" << false;
    }
    void openingShowsTheLogoInEffect()
    {
        QFETCH(QString, storedLogo);
        QFETCH(bool, shown);
        QCOMPARE(m_env->exec("INSERT INTO t_hastane_tanim (KURUM_ADI,KURUM_LOGO) VALUES ('Devlet Hastanesi','"
                             + storedLogo + "')"),
                 QString());
        m_env->context->hospitalLogo = picture(Qt::blue);
        open();
        QCOMPARE(!m_w->Image1->pixmap().isNull(), shown);
        if (shown)
            QCOMPARE(m_w->Image1->pixmap().toImage().pixelColor(1, 1), QColor(Qt::blue));
    }

    // --- limits ---

    void limitsTakeEffectWithoutRestart_data()
    {
        QTest::addColumn<QStringList>("typed");  // KILO_UST, KILO_ALT, BOY_UST, BOY_ALT
        QTest::addColumn<QList<double>>("limits");
        QTest::newRow("whole numbers") << QStringList{"150", "40", "210", "140"} << QList<double>{150, 40, 210, 140};
        QTest::newRow("comma and point") << QStringList{"150,5", "40.25", "210", "139,5"}
                                         << QList<double>{150.5, 40.25, 210, 139.5};
        QTest::newRow("an empty limit reads 0") << QStringList{"150", "", "210", "140"} << QList<double>{150, 0, 210, 140};
    }
    void limitsTakeEffectWithoutRestart()
    {
        QFETCH(QStringList, typed);
        QFETCH(QList<double>, limits);
        CurrentUser& user = m_env->context->currentUser();
        user.setWeightMax(100);
        user.setWeightMin(30);
        user.setHeightMax(200);
        user.setHeightMin(120);
        const QString logo = savePicture("limit.png", picture(Qt::green));
        open();
        startEdit();
        fillInstitution(logo);
        const QStringList columns{"KILO_UST", "KILO_ALT", "BOY_UST", "BOY_ALT"};
        for (int i = 0; i < columns.size(); ++i)
            typeInto(range(columns[i]), typed[i]);
        save();
        QCOMPARE(user.weightMax(), limits[0]);
        QCOMPARE(user.weightMin(), limits[1]);
        QCOMPARE(user.heightMax(), limits[2]);
        QCOMPARE(user.heightMin(), limits[3]);
        QCOMPARE(m_env->one("SELECT KILO_UST FROM t_hastane_tanim").toDouble(), limits[0]);
    }

    // --- keys ---

    void rangeAndTelephoneKeys_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("decimal comma") << "cxBUN" << "12,5" << "12,5";
        QTest::newRow("decimal point becomes the comma") << "cxBUN_UST" << "12.5" << "12,5";
        QTest::newRow("letters dropped") << "cxHB" << "1a3b" << "13";
        QTest::newRow("no sign") << "cxKILO_UST" << "-150" << "150";
        QTest::newRow("telephone with separators") << "cxKURUM_TELEFON" << "0312.555,12" << "0312.555,12";
        QTest::newRow("telephone letters dropped") << "cxKURUM_TELEFON" << "0312 ABC-5" << "03125";
        QTest::newRow("name as typed") << "cxKURUM_ADI" << "Şehir Hastanesi-2" << "Şehir Hastanesi-2";
    }
    void rangeAndTelephoneKeys()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        open();
        startEdit();
        auto* e = m_w->findChild<QLineEdit*>(field);
        QVERIFY(e);
        typeInto(e, typed);
        QCOMPARE(e->text(), shown);
    }

    void aTypedRangeIsStoredAsANumber()
    {
        const QString logo = savePicture("sayi.png", picture(Qt::green));
        open();
        startEdit();
        fillInstitution(logo);
        typeInto(range("BUN"), "7.5");
        typeInto(range("PLT_UST"), "450");
        save();
        QCOMPARE(m_env->rows("SELECT typeof(BUN), BUN, PLT_UST FROM t_hastane_tanim"), QStringList{"real|7.5|450.0"});
        QCOMPARE(range("BUN")->text(), QString("7,5"));
    }

    void enterMovesOnInTheEntryOrder_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("name") << "cxKURUM_ADI" << "cxKURUM_LOGO";
        QTest::newRow("logo") << "cxKURUM_LOGO" << "cxKURUM_ADRES";
        QTest::newRow("address, on one line") << "cxKURUM_ADRES" << "cxKURUM_TELEFON";
        QTest::newRow("telephone") << "cxKURUM_TELEFON" << "cxBUN";
        QTest::newRow("lower to upper") << "cxBUN" << "cxBUN_UST";
        QTest::newRow("upper to the next test") << "cxBUN_UST" << "cxKREATININ";
        QTest::newRow("end of a column") << "cxCRP_UST" << "cxALT";
        QTest::newRow("end of a group") << "cxDEVIT_UST" << "cxAFP";
        QTest::newRow("haematology to the limits") << "cxPLT_UST" << "cxBOY_ALT";
    }
    void enterMovesOnInTheEntryOrder()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        open();
        startEdit();
        auto* e = m_w->findChild<QWidget*>(from);
        typeInto(e, "12");
        pressEnter(e);
        QCOMPARE(focusName(), to);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(e))
            QCOMPARE(memo->toPlainText(), QString("12"));  // no line break typed
        else
            QCOMPARE(qobject_cast<QLineEdit*>(e)->text(), QString("12"));
        // The window scrolls vertically: the field reached is scrolled into view.
        QWidget* reached = QApplication::focusWidget();
        const int top = reached->mapTo(m_w->scrHastane->viewport(), QPoint(0, 0)).y();
        QVERIFY(top >= 0 && top + reached->height() <= m_w->scrHastane->viewport()->height());
    }

    void focusHighlight_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("skyBlue");
        QTest::newRow("name") << "cxKURUM_ADI" << true;
        QTest::newRow("telephone") << "cxKURUM_TELEFON" << true;
        QTest::newRow("a lower value") << "cxGLUKOZ" << true;
        QTest::newRow("a limit") << "cxBOY_UST" << true;
        QTest::newRow("logo") << "cxKURUM_LOGO" << false;
        QTest::newRow("address") << "cxKURUM_ADRES" << false;
    }
    void focusHighlight()
    {
        QFETCH(QString, field);
        QFETCH(bool, skyBlue);
        open();
        startEdit();
        auto* e = m_w->findChild<QWidget*>(field);
        e->setFocus(Qt::TabFocusReason);
        QCOMPARE(isSkyBlue(e), skyBlue);
        (field == "cxKURUM_ADI" ? static_cast<QWidget*>(m_w->cxKURUM_TELEFON) : m_w->cxKURUM_ADI)->setFocus();
        QVERIFY(!isSkyBlue(e));
    }

    // --- cancel and close ---

    void cancelIsAskedFirst()
    {
        QCOMPARE(m_env->exec("INSERT INTO t_hastane_tanim (KURUM_ADI,KILO_UST) VALUES ('Devlet Hastanesi',120)"),
                 QString());
        open();
        startEdit();
        typeInto(range("KILO_UST"), "150");
        m_env->dialogs.answerAsk(false);
        action("actcancel")->trigger();
        QCOMPARE(m_env->boxes(Kind::Ask).last(), QString("Uyarı|Kayıt İşleminden Vazgeçilsin Mi?"));
        QCOMPARE(range("KILO_UST")->text(), QString("150"));
        m_env->dialogs.answerAsk(true);
        action("actcancel")->trigger();
        QCOMPARE(m_w->qHastane.state(), Dataset::State::Browse);
        QCOMPARE(range("KILO_UST")->text(), QString("120"));
    }

    void closingWhileEditingIsRefused()
    {
        open();
        startEdit();
        typeInto(m_w->cxKURUM_ADI, "Devlet Hastanesi");
        typeInto(range("BOY_UST"), "210");
        QVERIFY(!action("actExit")->isEnabled());
        QVERIFY(!m_w->close());
        QVERIFY(m_w->isVisible());
        QCOMPARE(m_env->boxes(Kind::Inform), QStringList{"Uyarı|Kayıt İşleminizi Tamamlayınız"});
        QCOMPARE(m_w->cxKURUM_ADI->text(), QString("Devlet Hastanesi"));
        QCOMPARE(range("BOY_UST")->text(), QString("210"));
        QCOMPARE(m_w->qHastane.state(), Dataset::State::Insert);
    }

private:
    bool grpLabContains(QWidget* w) const { return m_w->grpLab->isAncestorOf(w); }
};

QTEST_MAIN(TstHospitalWindow)

#include "hospital_window_tests.moc"
