// The doctor definition window driven as a user drives it: the opening filter, the enabling
// rules, the doctor-number look-up, the save with its checks and effects, the keys, and the
// edit, cancel and close questions.

#include "doctor_hospital_fixture.h"
#include "doctor_window.h"
#include "scramble.h"

#include "dataset_grid.h"

#include <QHeaderView>
#include <QToolBar>
#include <QTabWidget>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

namespace {

const QString kInsertDoctors =
    "INSERT INTO t_doktor_tanim (ID,AD,SOYAD,UNVAN,TESCIL_NO,MAIL_ADRES,CEP_TELEFONU) VALUES "
    "(3,'Can','Öz','Dr.','111','can@example.org','5321111111'),"
    "(7,'Ayşe','Işık','Doç. Dr.','4521','ayse@example.org','5322222222'),"
    "(9,'Deniz','O''Brien','Prof. Dr.','999','deniz@example.org','5323333333')";

const QString kSaveQuestion = "Uyarı|Yapılan Değişiklikler Kayıt Edilsin Mi?";

const QStringList kFields{"AD", "SOYAD", "UNVAN", "TESCIL_NO", "MAIL_ADRES", "CEP_TELEFONU"};
const QStringList kMessages{
    "Doktor Adı Bilgisi Girmelisiniz",        "Doktor Soyadı Bilgisi Girmelisiniz",
    "Doktor Unvanı Bilgisi Girmelisiniz",     "Tescil No Bilgisi Girmelisiniz",
    "Doktor Mail Adres Bilgisi Girmelisiniz", "Doktor Cep Telefonu Bilgisi Girmelisiniz",
};
const QStringList kSample{"Elif", "Şahin", "Uzm. Dr.", "7788", "elif@example.org", "5324444444"};

}  // namespace

class TstDoctorWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<Env> m_env;
    std::unique_ptr<TF_TanimDoktor> m_w;

    TF_TanimDoktor& open(const QString& userName = {})
    {
        m_env->context->currentUser().setUserName(userName);
        m_w = std::make_unique<TF_TanimDoktor>(*m_env->context);
        showActive(*m_w);
        return *m_w;
    }

    QLineEdit* editor(const QString& field) const
    {
        return m_w->findChild<QLineEdit*>("cx" + field);
    }

    QAction* action(const char* name) const
    {
        return m_w->findChild<QAction*>(QString::fromLatin1(name));
    }

    QStringList shownIds() const
    {
        QStringList ids;
        for (int r = 0; r < m_w->grdDoktor->model()->rowCount(); ++r)
            ids << m_w->grdDoktor->model()->index(r, 0).data().toString();
        return ids;
    }

    void fill(const QStringList& fields)
    {
        for (const QString& f : fields)
            typeInto(editor(f), kSample[kFields.indexOf(f)]);
    }

    // The look-up of a number that is not stored, answered No: a new doctor with that number.
    void startDoctor(const QString& number)
    {
        m_w->runInsertCommand();
        typeInto(m_w->cxDoktorId, number);
        m_env->dialogs.answerAsk(false);
        pressEnter(m_w->cxDoktorId);
    }

    int doctorCount() const { return m_env->one("SELECT COUNT(*) FROM t_doktor_tanim").toInt(); }

private slots:
    void initTestCase()
    {
        useTurkishLocale();
        quietPlatformWarnings();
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

    void opensOnTheUsersOwnRowOrOnAllDoctors_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("firstName");
        QTest::newRow("signed-in doctor") << "Ayşe.Işık" << QStringList{"7"} << "Ayşe";
        QTest::newRow("letter case of the login") << "AYŞE.IŞIK" << QStringList{"7"} << "Ayşe";
        QTest::newRow("apostrophe in the surname") << "Deniz.O'Brien" << QStringList{"9"} << "Deniz";
        QTest::newRow("space instead of the dot") << "Ayşe Işık" << QStringList{"3", "7", "9"} << "Can";
        QTest::newRow("no user (first run)") << "" << QStringList{"3", "7", "9"} << "Can";
    }
    void opensOnTheUsersOwnRowOrOnAllDoctors()
    {
        QFETCH(QString, userName);
        QFETCH(QStringList, ids);
        QFETCH(QString, firstName);
        QCOMPARE(m_env->exec(kInsertDoctors), QString());
        open(userName);
        QCOMPARE(m_w->windowTitle(), QString("Doktor Tanım Bilgileri"));
        QCOMPARE(shownIds(), ids);
        QCOMPARE(m_w->PageControl1->currentWidget(), m_w->pgDetail);
        QCOMPARE(m_w->cxAD->text(), firstName);
        QVERIFY(!m_w->cxAD->isEnabled());  // read-only until new or edit
        QCOMPARE(m_env->errorBoxes(), QStringList());
    }

    void listPageShowsTheColumnsCentred()
    {
        QCOMPARE(m_env->exec(kInsertDoctors), QString());
        open();
        QAbstractItemModel* m = m_w->grdDoktor->model();
        QStringList headers;
        for (int c = 0; c < m->columnCount(); ++c)
            headers << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Kayıt No", "Ünvan", "Doktor Adı", "Doktor Soyadı", "Tescil No", "Mail Adresi",
                                       "Cep Telefonu"}));
        QCOMPARE(m_w->grdDoktor->horizontalHeader()->defaultAlignment(), Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(m_w->PageControl1->tabText(0), QString("Doktor &Listesi"));
        QCOMPARE(m_w->PageControl1->tabText(1), QString("&Detay"));
        // Choosing a row makes it the current doctor of the detail page.
        m_w->PageControl1->setCurrentWidget(m_w->pgList);
        m_w->grdDoktor->selectRow(2);
        QCOMPARE(m_w->qDoktor.field("ID").asInt(), 9);
        QCOMPARE(m_w->cxSOYAD->text(), QString("O'Brien"));
    }

    void commandsNeedAPositiveDoctorNumber_data()
    {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<bool>("editable");
        QTest::newRow("no doctors") << QString() << false;
        QTest::newRow("doctor number 0") << "INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (0,'Sıfır','Yok')" << false;
        QTest::newRow("doctor number 7") << "INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (7,'Ayşe','Işık')" << true;
    }
    void commandsNeedAPositiveDoctorNumber()
    {
        QFETCH(QString, seed);
        QFETCH(bool, editable);
        if (!seed.isEmpty())
            QCOMPARE(m_env->exec(seed), QString());
        open();
        QCOMPARE(action("actEdit")->isEnabled(), editable);
        QCOMPARE(action("actExit")->isEnabled(), editable);
        QVERIFY(action("actinsert")->isEnabled());
        QVERIFY(!action("actSave")->isEnabled());
        QVERIFY(!action("actcancel")->isEnabled());
        for (const QString& f : kFields + QStringList{"DoktorId"})
            QVERIFY2(!editor(f)->isEnabled(), qPrintable(f));
        // F4 starts a new doctor in every case.
        QTest::keyClick(m_w->PageControl1, Qt::Key_F4);
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Insert);
        QCOMPARE(focusName(), QString("cxAD"));
        QVERIFY(m_env->dialogs.entries().isEmpty());  // no question for a new doctor
        for (const char* name : {"actEdit", "actExit", "actinsert"})
            QVERIFY2(!action(name)->isEnabled(), name);
        QVERIFY(action("actSave")->isEnabled() && action("actcancel")->isEnabled());
        for (const QString& f : kFields + QStringList{"DoktorId"})
            QVERIFY2(editor(f)->isEnabled(), qPrintable(f));
    }

    void toolbarShowsTheCommandsInOrder()
    {
        open();
        QStringList names;
        for (QAction* a : m_w->tbGenel->actions())
            names << a->objectName();
        QCOMPARE(names, (QStringList{"actEdit", "actSave", "actcancel", "actExit"}));
        QCOMPARE(m_w->tbGenel->windowTitle(), QString("Genel"));
        QCOMPARE(action("actEdit")->shortcut(), QKeySequence("Ctrl+D"));
        QCOMPARE(action("actSave")->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(action("actcancel")->shortcut(), QKeySequence("Ctrl+I"));
        QCOMPARE(action("actExit")->shortcut(), QKeySequence("Ctrl+F4"));
        QCOMPARE(action("actinsert")->shortcut(), QKeySequence("F4"));
        QCOMPARE(action("actEdit")->toolTip(), QString("Değiştir"));
    }

    void theCloseBoxClosesWithoutADoctor()
    {
        open();
        QVERIFY(!action("actExit")->isEnabled());
        QVERIFY(m_w->close());
        QVERIFY(m_env->dialogs.entries().isEmpty());
    }

    // --- the doctor-number look-up ---

    void lookUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");  // -1: no question expected, 0 No, 1 Yes
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("focus");
        QTest::newRow("stored number: that doctor in edit") << "7" << -1 << int(Dataset::State::Edit) << "7" << "Ayşe" << "cxAD";
        QTest::newRow("unknown, Yes: try again") << "12" << 1 << int(Dataset::State::Insert) << "" << "" << "cxDoktorId";
        QTest::newRow("unknown, No: a doctor with that number") << "12" << 0 << int(Dataset::State::Insert) << "12" << "" << "cxAD";
    }
    void lookUp()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(int, state);
        QFETCH(QString, number);
        QFETCH(QString, firstName);
        QFETCH(QString, focus);
        QCOMPARE(m_env->exec(kInsertDoctors), QString());
        open();
        m_w->runInsertCommand();
        QCOMPARE(focusName(), QString("cxDoktorId"));
        typeInto(m_w->cxAD, "Geçici");  // given up for the looked-up doctor
        typeInto(m_w->cxDoktorId, typed);
        if (answer >= 0)
            m_env->dialogs.answerAsk(answer == 1);
        pressEnter(m_w->cxDoktorId);

        QCOMPARE(int(m_w->qDoktor.state()), state);
        QCOMPARE(m_w->cxDoktorId->text(), number);
        QCOMPARE(m_w->cxAD->text(), firstName);
        QCOMPARE(focusName(), focus);
        const QStringList asked = m_env->boxes(Kind::Ask);
        if (answer < 0)
            QCOMPARE(asked, QStringList());
        else
            QCOMPARE(asked, QStringList{"Uyarı|" + TF_TanimDoktor::kNotFoundQuestion});
        QVERIFY(m_env->dialogs.unanswered().isEmpty());
        QCOMPARE(doctorCount(), 3);  // nothing written by the look-up
    }

    void aNewNumberIsSavedAsChosen()
    {
        open();
        startDoctor("12");
        fill(kFields);
        m_env->dialogs.answerAsk(true);
        action("actSave")->trigger();
        QCOMPARE(m_env->rows("SELECT ID,AD,SOYAD,UNVAN,TESCIL_NO,MAIL_ADRES,CEP_TELEFONU FROM t_doktor_tanim"),
                 QStringList{"12|Elif|Şahin|Uzm. Dr.|7788|elif@example.org|5324444444"});
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Browse);
    }

    void aStoredNumberIsEditedNotInsertedTwice()
    {
        QCOMPARE(m_env->exec(kInsertDoctors), QString());
        open();
        m_w->runInsertCommand();
        typeInto(m_w->cxDoktorId, "7");
        pressEnter(m_w->cxDoktorId);
        typeInto(m_w->cxUNVAN, "Prof. Dr.");
        m_env->dialogs.answerAsk(true);
        action("actSave")->trigger();
        QCOMPARE(doctorCount(), 3);
        QCOMPARE(m_env->one("SELECT UNVAN||'|'||AD FROM t_doktor_tanim WHERE ID=7"), QString("Prof. Dr.|Ayşe"));
    }

    void aNumberThatIsNotOneIsRefusedBeforeTheSql_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters after digits") << "12a" << TF_TanimDoktor::kNumberNotDigits;
        QTest::newRow("letters only") << "abc" << TF_TanimDoktor::kNumberNotDigits;
        QTest::newRow("SQL in the field") << "1 OR 1=1" << TF_TanimDoktor::kNumberNotDigits;
        QTest::newRow("minus sign") << "-5" << TF_TanimDoktor::kNumberNotDigits;
        QTest::newRow("fraction") << "7,5" << TF_TanimDoktor::kNumberNotDigits;
        QTest::newRow("too large for the column") << "2147483648" << TF_TanimDoktor::kNumberTooLarge;
        QTest::newRow("nothing typed") << "" << TF_TanimDoktor::kNumberMissing;
    }
    void aNumberThatIsNotOneIsRefusedBeforeTheSql()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QCOMPARE(m_env->exec(kInsertDoctors), QString());
        open();
        m_w->runInsertCommand();
        typeInto(m_w->cxAD, "Geçici");
        typeInto(m_w->cxDoktorId, typed);
        QCOMPARE(m_w->cxDoktorId->text(), typed);  // typed as it is; refused at Enter
        pressEnter(m_w->cxDoktorId);
        QCOMPARE(m_env->boxes(Kind::Inform), QStringList{"Uyarı|" + message});
        QCOMPARE(m_w->qDoktor.sql(), QString("SELECT * FROM t_doktor_tanim"));  // no look-up ran
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Insert);
        QCOMPARE(m_w->cxAD->text(), QString("Geçici"));
        QCOMPARE(focusName(), QString("cxDoktorId"));
    }

    void aNumberWithLettersIsNotSaved()
    {
        open();
        startDoctor("12");
        fill(kFields);
        typeInto(m_w->cxDoktorId, "12b");
        action("actSave")->trigger();
        QCOMPARE(m_env->boxes(Kind::Inform), QStringList{"Uyarı|" + TF_TanimDoktor::kNumberNotDigits});
        QCOMPARE(m_env->boxes(Kind::Ask).size(), 1);  // only the look-up's question
        QCOMPARE(doctorCount(), 0);
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Insert);
        QCOMPARE(focusName(), QString("cxDoktorId"));
    }

    // --- save ---

    void saveChecksTheFieldsInOrder_data()
    {
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("nothing typed") << QStringList{} << "12" << kMessages[0] << "cxAD";
        QTest::newRow("first name only") << QStringList{"AD"} << "12" << kMessages[1] << "cxSOYAD";
        QTest::newRow("a later field does not count first")
            << QStringList{"AD", "SOYAD", "TESCIL_NO", "MAIL_ADRES"} << "12" << kMessages[2] << "cxUNVAN";
        QTest::newRow("registration number missing")
            << QStringList{"AD", "SOYAD", "UNVAN", "MAIL_ADRES", "CEP_TELEFONU"} << "12" << kMessages[3] << "cxTESCIL_NO";
        QTest::newRow("e-mail missing")
            << QStringList{"AD", "SOYAD", "UNVAN", "TESCIL_NO", "CEP_TELEFONU"} << "12" << kMessages[4] << "cxMAIL_ADRES";
        QTest::newRow("telephone missing")
            << QStringList{"AD", "SOYAD", "UNVAN", "TESCIL_NO", "MAIL_ADRES"} << "12" << kMessages[5] << "cxCEP_TELEFONU";
        QTest::newRow("doctor number missing") << kFields << "" << TF_TanimDoktor::kNumberMissing << "cxDoktorId";
    }
    void saveChecksTheFieldsInOrder()
    {
        QFETCH(QStringList, filled);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        open();
        if (number.isEmpty())
            QTest::keyClick(m_w->PageControl1, Qt::Key_F4);
        else
            startDoctor(number);
        fill(filled);
        m_env->dialogs.clear();
        action("actSave")->trigger();
        QCOMPARE(m_env->boxes(Kind::Inform), QStringList{"Uyarı|" + message});
        QCOMPARE(m_env->boxes(Kind::Ask), QStringList());  // stopped before the question
        QCOMPARE(focusName(), focus);
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Insert);
        QCOMPARE(doctorCount(), 0);
        for (const QString& f : filled)
            QCOMPARE(editor(f)->text(), kSample[kFields.indexOf(f)]);
    }

    void ctrlSSavesFromEveryField_data()
    {
        QTest::addColumn<QString>("field");
        for (const QString& f : kFields)
            QTest::newRow(qPrintable(f)) << f;
    }
    void ctrlSSavesFromEveryField()
    {
        QFETCH(QString, field);
        open();
        startDoctor("12");
        fill(kFields);
        editor(field)->setFocus();
        m_env->dialogs.answerAsk(true);
        // As a keyboard sends it: Ctrl+S types the control character.
        QTest::sendKeyEvent(QTest::Click, editor(field), Qt::Key_S, QString(QChar(0x13)), Qt::ControlModifier);
        QCOMPARE(m_env->boxes(Kind::Ask).last(), kSaveQuestion);
        QCOMPARE(doctorCount(), 1);
        QCOMPARE(editor(field)->text(), kSample[kFields.indexOf(field)]);
    }

    void answeringNoToTheSaveKeepsEditing()
    {
        open();
        startDoctor("12");
        fill(kFields);
        m_env->dialogs.answerAsk(false);
        action("actSave")->trigger();
        QCOMPARE(m_env->boxes(Kind::Ask).last(), kSaveQuestion);
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Insert);
        QCOMPARE(doctorCount(), 0);
        QCOMPARE(m_w->cxMAIL_ADRES->text(), QString("elif@example.org"));
        QCOMPARE(m_env->context->currentUser().userName(), QString());
    }

    void saveMakesTheDoctorTheUser_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("userName");
        QTest::newRow("another doctor was signed in") << "Can.Öz" << "Ayşe Nur" << "Işık" << "Ayşe Nur.Işık";
        QTest::newRow("first run") << "" << "İsmail" << "Çağlar" << "İsmail.Çağlar";
        QTest::newRow("cut to 50 characters")
            << "" << QString(30, 'A') << QString(30, 'B') << QString(30, 'A') + '.' + QString(19, 'B');
    }
    void saveMakesTheDoctorTheUser()
    {
        QFETCH(QString, before);
        QFETCH(QString, firstName);
        QFETCH(QString, surname);
        QFETCH(QString, userName);
        QCOMPARE(m_env->exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (3,'Can','Öz')"), QString());
        m_env->context->openLookups();
        QCOMPARE(m_env->context->qDoktor.recordCount(), 1);
        open(before);
        startDoctor("12");
        fill(kFields);
        typeInto(m_w->cxAD, firstName);
        typeInto(m_w->cxSOYAD, surname);
        m_env->dialogs.answerAsk(true);
        action("actSave")->trigger();

        QCOMPARE(m_env->context->currentUser().userName(), userName);
        const QString raw = m_env->storedLoginNameRaw();
        QVERIFY(!raw.isEmpty());
        QVERIFY(raw != userName);  // scrambled
        QCOMPARE(ScrambleText(0, raw), userName);
        QCOMPARE(SettingsStore(m_env->dir.path(), m_env->userSettingsFile()).loginName(), userName);
        // The main window's doctor list has the new doctor.
        Dataset& list = m_env->context->qDoktor;
        QVERIFY(list.isOpen());
        QCOMPARE(list.recordCount(), 2);
        QVERIFY(list.locate("ID", 12));
        QCOMPARE(list.field("ISIM").asString(), firstName + ' ' + surname);
        QCOMPARE(m_w->PageControl1->currentWidget(), m_w->pgList);
        QCOMPARE(m_env->one("SELECT AD||'.'||SOYAD FROM t_doktor_tanim WHERE ID=12"), firstName + '.' + surname);
    }

    void editIsAskedFirst()
    {
        QCOMPARE(m_env->exec(kInsertDoctors), QString());
        open("Ayşe.Işık");
        m_w->PageControl1->setCurrentWidget(m_w->pgList);
        m_env->dialogs.answerAsk(false);
        QTest::keyClick(m_w->grdDoktor, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(m_env->boxes(Kind::Ask), QStringList{"Uyarı|Bilgiler Düzenlesin Mi?"});
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Browse);
        QCOMPARE(m_w->PageControl1->currentWidget(), m_w->pgList);
        m_env->dialogs.answerAsk(true);
        QTest::keyClick(m_w->grdDoktor, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Edit);
        QCOMPARE(m_w->PageControl1->currentWidget(), m_w->pgDetail);
        QCOMPARE(focusName(), QString("cxAD"));
    }

    void cancelIsAskedFirst()
    {
        QCOMPARE(m_env->exec(kInsertDoctors), QString());
        open("Ayşe.Işık");
        m_env->dialogs.answerAsk(true);
        action("actEdit")->trigger();
        typeInto(m_w->cxUNVAN, "Prof. Dr.");
        m_env->dialogs.answerAsk(false);
        QTest::keyClick(m_w->cxUNVAN, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(m_env->boxes(Kind::Ask).last(), QString("Uyarı|Kayıt İşleminden Vazgeçilsin Mi?"));
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Edit);
        QCOMPARE(m_w->cxUNVAN->text(), QString("Prof. Dr."));
        m_env->dialogs.answerAsk(true);
        QTest::keyClick(m_w->cxUNVAN, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Browse);
        QCOMPARE(m_w->cxUNVAN->text(), QString("Doç. Dr."));
        QCOMPARE(m_env->one("SELECT UNVAN FROM t_doktor_tanim WHERE ID=7"), QString("Doç. Dr."));
    }

    void cancellingANewDoctorReturnsToTheFirstDoctor_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("lookedUp");  // empty: F4 only
        QTest::addColumn<int>("answer");        // to the not-found question: 1 Yes, 0 No
        QTest::newRow("new doctor, nobody signed in") << "" << "" << -1;
        QTest::newRow("new doctor of the signed-in one") << "Ayşe.Işık" << "" << -1;
        QTest::newRow("unknown number, try again") << "" << "12" << 1;
        QTest::newRow("unknown number, a new doctor") << "Ayşe.Işık" << "12" << 0;
    }
    void cancellingANewDoctorReturnsToTheFirstDoctor()
    {
        QFETCH(QString, user);
        QFETCH(QString, lookedUp);
        QFETCH(int, answer);
        QCOMPARE(m_env->exec(kInsertDoctors), QString());
        open(user);
        m_w->runInsertCommand();
        if (!lookedUp.isEmpty()) {
            typeInto(m_w->cxDoktorId, lookedUp);
            m_env->dialogs.answerAsk(answer == 1);
            pressEnter(m_w->cxDoktorId);
        }
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Insert);
        m_env->dialogs.answerAsk(true);
        action("actcancel")->trigger();
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Browse);
        QVERIFY(m_w->qDoktor.field("ID").asInteger() > 0);
        QVERIFY(!m_w->cxAD->text().isEmpty());
        QVERIFY(action("actEdit")->isEnabled());
        QVERIFY(action("actExit")->isEnabled());
        QCOMPARE(doctorCount(), 3);
    }

    void closingWhileEditingIsRefused()
    {
        open();
        startDoctor("12");
        typeInto(m_w->cxAD, "Elif");
        QVERIFY(!action("actExit")->isEnabled());
        QVERIFY(!m_w->close());
        QVERIFY(m_w->isVisible());
        QCOMPARE(m_env->boxes(Kind::Inform), QStringList{"Uyarı|Kayıt İşleminizi Tamamlayınız"});
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Insert);
        QCOMPARE(m_w->cxAD->text(), QString("Elif"));
        QCOMPARE(m_w->cxDoktorId->text(), QString("12"));
    }

    // --- keys ---

    void keysOfTheFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name as typed") << "AD" << "ayşe Nur" << "ayşe Nur";
        QTest::newRow("title as typed") << "UNVAN" << "Doç. Dr." << "Doç. Dr.";
        QTest::newRow("e-mail as typed") << "MAIL_ADRES" << "A.b@X.org" << "A.b@X.org";
        QTest::newRow("registration number: digits only") << "TESCIL_NO" << "12ab-3 4" << "1234";
        QTest::newRow("telephone: digits only") << "CEP_TELEFONU" << "0(532) 111x" << "0532111";
    }
    void keysOfTheFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        open();
        startDoctor("12");
        typeInto(editor(field), typed);
        QCOMPARE(editor(field)->text(), shown);
    }

    void enterMovesToTheNextField_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("first name") << "cxAD" << "cxSOYAD";
        QTest::newRow("surname") << "cxSOYAD" << "cxUNVAN";
        QTest::newRow("title") << "cxUNVAN" << "cxTESCIL_NO";
        QTest::newRow("registration number") << "cxTESCIL_NO" << "cxMAIL_ADRES";
        QTest::newRow("e-mail") << "cxMAIL_ADRES" << "cxCEP_TELEFONU";
        QTest::newRow("telephone, then the number") << "cxCEP_TELEFONU" << "cxDoktorId";
    }
    void enterMovesToTheNextField()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        open();
        startDoctor("12");
        auto* e = m_w->findChild<QLineEdit*>(from);
        typeInto(e, "123");
        pressEnter(e);
        QCOMPARE(focusName(), to);
        QCOMPARE(e->text(), QString("123"));
        QCOMPARE(m_env->dialogs.entries().size(), 1);  // the look-up's question only
    }

    void theFocusedEditorIsSkyBlue()
    {
        open();
        startDoctor("12");
        for (QLineEdit* e : {m_w->cxAD, m_w->cxCEP_TELEFONU, m_w->cxDoktorId}) {
            e->setFocus(Qt::TabFocusReason);
            QVERIFY2(isSkyBlue(e), qPrintable(e->objectName()));
            m_w->cxSOYAD->setFocus(Qt::TabFocusReason);
            QVERIFY2(!isSkyBlue(e), qPrintable(e->objectName()));
        }
    }
};

QTEST_MAIN(TstDoctorWindow)

#include "doctor_window_tests.moc"
