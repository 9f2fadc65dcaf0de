// The editing pattern on a doctor window made of the ui pieces: read-only until new or a confirmed
// edit, the save's commit, required-field order with focus and message, the save, cancel and close
// questions, and updateActions after every scroll, state change and data change.

#include "binding_set.h"
#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "editor_behaviours.h"
#include "record_edit_controller.h"
#include "ui_fixture.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zev;
using namespace zev::ui;

namespace {

const QStringList kFields{"AD", "SOYAD", "UNVAN", "TESCIL_NO", "MAIL_ADRES", "CEP_TELEFONU"};
const QStringList kMessages{
    "Doktor Adı Bilgisi Girmelisiniz",     "Doktor Soyadı Bilgisi Girmelisiniz",
    "Doktor Unvanı Bilgisi Girmelisiniz",  "Tescil No Bilgisi Girmelisiniz",
    "Doktor Mail Adres Bilgisi Girmelisiniz", "Doktor Cep Telefonu Bilgisi Girmelisiniz",
};

// The doctor definition window, as a window engineer would put it together from the ui layer.
struct DoctorWindow : QWidget {
    Dataset qDoktor;
    QTabWidget* pages = new QTabWidget(this);
    QWidget* pgList = new QWidget;
    QWidget* pgDetail = new QWidget;
    DatasetGrid* grid = new DatasetGrid(pgList);
    QLineEdit* cxDoktorId = new QLineEdit;
    QHash<QString, QLineEdit*> editors;
    QAction* actEdit = new QAction("Bilgileri Düzenle", this);
    QAction* actSave = new QAction("Kaydet", this);
    QAction* actcancel = new QAction("Vazgeç", this);
    QAction* actinsert = new QAction("Yeni Doktor Ekle", this);
    BindingSet* bindings;
    RecordEditController* ctl;
    std::unique_ptr<DatasetTableModel> model;
    int updates = 0;
    bool editorsUnlockedAtLastUpdate = false;

    DoctorWindow(Connection& c, Prompter& prompter) : qDoktor(c, "qDoktor")
    {
        auto* l = new QVBoxLayout(this);
        l->addWidget(pages);
        pages->addTab(pgList, "Doktor &Listesi");
        pages->addTab(pgDetail, "&Detay");
        (new QVBoxLayout(pgList))->addWidget(grid);
        auto* form = new QFormLayout(pgDetail);
        cxDoktorId->setObjectName("cxDoktorId");
        for (const QString& f : kFields) {
            auto* e = new QLineEdit;
            e->setObjectName("cx" + f);
            editors.insert(f, e);
            form->addRow(f, e);
        }
        form->addRow("ID", cxDoktorId);  // last in the entry order

        ExecuteSql(qDoktor, "SELECT * FROM t_doktor_tanim");
        model = std::make_unique<DatasetTableModel>(qDoktor, QList<GridColumn>{GridColumn::number("Kayıt No", "ID"),
                                                                               GridColumn::text("Doktor Adı", "AD")});
        grid->setDatasetModel(model.get());

        bindings = new BindingSet(qDoktor, this);
        bindings->number(cxDoktorId, "ID");
        for (const QString& f : kFields)
            bindings->text(editors[f], f, 50, f == "TESCIL_NO" || f == "CEP_TELEFONU" ? InputFilter::Digits : InputFilter::None);
        auto* keys = new EditorBehaviours(this);
        for (const QString& f : kFields)
            keys->attach(editors[f], f == "TESCIL_NO" || f == "CEP_TELEFONU" ? kDigitField : kEntryField);

        ctl = new RecordEditController(qDoktor, prompter, bindings, this);
        ctl->setEditQuestion("Bilgiler Düzenlesin Mi?");
        ctl->setSaveQuestion("Yapılan Değişiklikler Kayıt Edilsin Mi?");
        ctl->setFirstField(editors["AD"]);
        for (int i = 0; i < kFields.size(); ++i)
            ctl->addRequired(kFields[i], kMessages[i]);
        ctl->guardClose(this);
        ctl->setUpdateActions([this] {
            ++updates;
            const bool editing = qDoktor.isEditing();
            actinsert->setEnabled(!editing);
            actEdit->setEnabled(!editing && qDoktor.isOpen() && qDoktor.field("ID").asInt() > 0);
            actSave->setEnabled(editing);
            actcancel->setEnabled(editing);
            editorsUnlockedAtLastUpdate = editors["AD"]->isEnabled();
        });
    }

    QLineEdit* editor(const QString& f) const { return editors.value(f); }
};

}  // namespace

class TstUiEditController : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Db> m_db;
    test::ScriptedPrompter m_prompter;
    std::unique_ptr<DoctorWindow> m_w;

    void openWindow()
    {
        m_w = std::make_unique<DoctorWindow>(m_db->conn, m_prompter);
        QVERIFY(test::showActive(*m_w));
    }

    void type(const QString& field, const QString& text)
    {
        QLineEdit* e = m_w->editor(field);
        e->setFocus();
        e->selectAll();
        test::typeText(e, text);
    }

    int doctorRows() const { return m_db->stored("SELECT COUNT(*) FROM t_doktor_tanim").toInt(); }

private slots:
    void initTestCase()
    {
        test::useTurkishLocale();
        test::quietPlatformWarnings();
    }

    void init()
    {
        m_db = std::make_unique<test::Db>();
        QVERIFY(m_db->dir.isValid());
        m_prompter = test::ScriptedPrompter();
    }

    void cleanup()
    {
        m_w.reset();
        m_db.reset();
    }

    void readOnlyUntilNew()
    {
        openWindow();
        for (QLineEdit* e : m_w->editors)
            QVERIFY(!e->isEnabled());
        QVERIFY(m_w->actinsert->isEnabled());
        QVERIFY(!m_w->actEdit->isEnabled());  // no doctor yet
        QVERIFY(!m_w->actSave->isEnabled());
        QVERIFY(m_w->ctl->startInsert());
        QCOMPARE(m_w->pages->currentWidget(), m_w->pgDetail);
        QVERIFY(m_w->editor("AD")->hasFocus());
        for (QLineEdit* e : m_w->editors)
            QVERIFY(e->isEnabled());
        QVERIFY(m_w->actSave->isEnabled() && m_w->actcancel->isEnabled() && !m_w->actinsert->isEnabled());
        QVERIFY(!m_w->ctl->startInsert());  // not twice
        QVERIFY(m_prompter.shown.isEmpty());  // no question for new
    }

    void requiredFieldsAreCheckedInOrder_data()
    {
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<int>("firstEmpty");
        QTest::newRow("nothing typed") << QStringList{} << 0;
        QTest::newRow("first name only") << QStringList{"AD"} << 1;
        QTest::newRow("a later field does not count first") << QStringList{"AD", "SOYAD", "TESCIL_NO"} << 2;
        QTest::newRow("e-mail missing") << QStringList{"AD", "SOYAD", "UNVAN", "TESCIL_NO", "CEP_TELEFONU"} << 4;
        QTest::newRow("telephone missing") << QStringList{"AD", "SOYAD", "UNVAN", "TESCIL_NO", "MAIL_ADRES"} << 5;
    }
    void requiredFieldsAreCheckedInOrder()
    {
        QFETCH(QStringList, filled);
        QFETCH(int, firstEmpty);
        openWindow();
        QVERIFY(m_w->ctl->startInsert());
        for (const QString& f : filled)
            type(f, f == "TESCIL_NO" || f == "CEP_TELEFONU" ? "123" : "x" + f);
        QVERIFY(!m_w->ctl->save());
        QCOMPARE(m_prompter.shown, QStringList{"inform|Uyarı|" + kMessages[firstEmpty]});
        QCOMPARE(m_prompter.focusAtBox, QStringList{"cx" + kFields[firstEmpty]});  // focus first, then the box
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Insert);
        QCOMPARE(doctorRows(), 0);
        for (const QString& f : filled)  // what was typed stays
            QVERIFY(!m_w->editor(f)->text().isEmpty());
    }

    void blankTextCountsAsEmpty()
    {
        openWindow();
        QVERIFY(m_w->ctl->startInsert());
        type("AD", "Ali");
        type("SOYAD", "   ");
        QVERIFY(!m_w->ctl->save());
        QCOMPARE(m_prompter.shown, QStringList{"inform|Uyarı|Doktor Soyadı Bilgisi Girmelisiniz"});
    }

    void theValueBeingTypedIsCommittedBeforeTheChecks()
    {
        openWindow();
        QVERIFY(m_w->ctl->startInsert());
        m_w->qDoktor.setField("ID", 7);
        type("AD", "Ayşe");
        type("SOYAD", "Işık");
        type("UNVAN", "Doç. Dr.");
        type("TESCIL_NO", "4521");
        type("MAIL_ADRES", "ayse@example.org");
        type("CEP_TELEFONU", "5321234567");  // still in the field, never left
        QVERIFY(m_w->editor("CEP_TELEFONU")->hasFocus());
        m_prompter.answers = {true};
        QVERIFY(m_w->ctl->save());
        QCOMPARE(m_prompter.shown, QStringList{"ask|Uyarı|Yapılan Değişiklikler Kayıt Edilsin Mi?"});
        QCOMPARE(m_prompter.focusAtBox, QStringList{"cxAD"});  // the save moved the focus across
        QCOMPARE(m_db->stored("SELECT ID, AD, SOYAD, UNVAN, TESCIL_NO, MAIL_ADRES, CEP_TELEFONU FROM t_doktor_tanim"),
                 QString("7|Ayşe|Işık|Doç. Dr.|4521|ayse@example.org|5321234567"));
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Browse);
        QVERIFY(!m_w->editor("AD")->isEnabled());
        QVERIFY(m_w->actEdit->isEnabled());
    }

    void answeringNoToTheSaveKeepsTheRecordInEdit()
    {
        m_db->exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD,UNVAN,TESCIL_NO,MAIL_ADRES,CEP_TELEFONU) "
                   "VALUES (3,'Can','Öz','Dr.','1','c@x','5')");
        openWindow();
        m_prompter.answers = {true, false};
        QVERIFY(m_w->ctl->startEdit());
        type("UNVAN", "Prof. Dr.");
        QSignalSpy saved(m_w->ctl, &RecordEditController::saved);
        QVERIFY(!m_w->ctl->save());
        QCOMPARE(m_prompter.shown, (QStringList{"ask|Uyarı|Bilgiler Düzenlesin Mi?",
                                                "ask|Uyarı|Yapılan Değişiklikler Kayıt Edilsin Mi?"}));
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Edit);
        QCOMPARE(m_w->editor("UNVAN")->text(), QString("Prof. Dr."));
        QCOMPARE(m_db->stored("SELECT UNVAN FROM t_doktor_tanim WHERE ID=3"), QString("Dr."));
        QCOMPARE(saved.count(), 0);
        m_prompter.answers = {true};
        QVERIFY(m_w->ctl->save());
        QCOMPARE(m_db->stored("SELECT UNVAN FROM t_doktor_tanim WHERE ID=3"), QString("Prof. Dr."));
        QCOMPARE(saved.count(), 1);
    }

    void editOnlyAfterItIsConfirmed()
    {
        m_db->exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (3,'Can','Öz')");
        openWindow();
        m_prompter.answers = {false};
        QVERIFY(!m_w->ctl->startEdit());
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Browse);
        QVERIFY(!m_w->editor("AD")->isEnabled());
        m_prompter.answers = {true};
        QVERIFY(m_w->ctl->startEdit());
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Edit);
        QVERIFY(m_w->editor("AD")->hasFocus());
        QCOMPARE(m_w->pages->currentWidget(), m_w->pgDetail);
    }

    void noEditWithoutARecord()
    {
        openWindow();
        QVERIFY(!m_w->ctl->startEdit());
        QVERIFY(m_prompter.shown.isEmpty());
    }

    void cancelAsksFirst()
    {
        m_db->exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (3,'Can','Öz')");
        openWindow();
        m_prompter.answers = {true, false};
        QVERIFY(m_w->ctl->startEdit());
        type("AD", "Cem");
        QVERIFY(!m_w->ctl->cancel());
        QCOMPARE(m_prompter.shown.last(), QString("ask|Uyarı|Kayıt İşleminden Vazgeçilsin Mi?"));
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Edit);
        QCOMPARE(m_w->editor("AD")->text(), QString("Cem"));
        m_prompter.answers = {true};
        QSignalSpy cancelled(m_w->ctl, &RecordEditController::cancelled);
        QVERIFY(m_w->ctl->cancel());
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Browse);
        QCOMPARE(m_w->editor("AD")->text(), QString("Can"));
        QCOMPARE(m_db->stored("SELECT AD FROM t_doktor_tanim WHERE ID=3"), QString("Can"));
    }

    void closingWhileEditingIsRefused()
    {
        openWindow();
        QVERIFY(m_w->ctl->startInsert());
        type("AD", "Ali");
        QVERIFY(!m_w->close());
        QVERIFY(m_w->isVisible());
        QCOMPARE(m_prompter.shown, QStringList{"inform|Uyarı|Kayıt İşleminizi Tamamlayınız"});
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Insert);
        QCOMPARE(m_w->editor("AD")->text(), QString("Ali"));
        m_prompter.answers = {true};
        QVERIFY(m_w->ctl->cancel());
        QVERIFY(m_w->close());
    }

    void closeRefusalWithTheWindowsTextAndFollowUp()
    {
        openWindow();
        m_w->ctl->setCloseRefusal("Kayıt İşleminizi Tamamlayınız.", [this] { m_w->ctl->save(); });
        QVERIFY(m_w->ctl->startInsert());
        QVERIFY(!m_w->close());
        QCOMPARE(m_prompter.shown, (QStringList{"inform|Uyarı|Kayıt İşleminizi Tamamlayınız.",
                                                "inform|Uyarı|Doktor Adı Bilgisi Girmelisiniz"}));
        QVERIFY(m_w->isVisible());
    }

    void windowsOwnChecksRunInTheirPlace()
    {
        openWindow();
        m_w->ctl->clearChecks();
        QStringList ran;
        m_w->ctl->addRequired("AD", kMessages[0]);
        m_w->ctl->addCheck([&] {
            ran << "unique";
            m_prompter.inform("Uyarı", "Bu Doktor Daha Önce Girilmiştir");
            return false;
        });
        m_w->ctl->addRequired("SOYAD", kMessages[1]);
        QVERIFY(m_w->ctl->startInsert());
        QVERIFY(!m_w->ctl->save());
        QCOMPARE(ran, QStringList{});  // the first name stops it before
        type("AD", "Ali");
        QVERIFY(!m_w->ctl->save());
        QCOMPARE(ran, QStringList{"unique"});
        QCOMPARE(m_prompter.shown.last(), QString("inform|Uyarı|Bu Doktor Daha Önce Girilmiştir"));
        QCOMPARE(m_prompter.shown.size(), 2);  // the surname is not reached
    }

    void aDatabaseErrorAtPostIsReportedAndTheRecordStays()
    {
        m_db->exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD,UNVAN,TESCIL_NO,MAIL_ADRES,CEP_TELEFONU) "
                   "VALUES (3,'Can','Öz','Dr.','1','c@x','5')");
        openWindow();
        QVERIFY(m_w->ctl->startInsert());
        m_w->qDoktor.setField("ID", 3);  // taken
        for (const QString& f : kFields)
            type(f, "1");
        m_prompter.answers = {true};
        QVERIFY(!m_w->ctl->save());
        QCOMPARE(m_db->errors.size(), 1);
        QVERIFY(m_db->errors.first().startsWith("Hata|"));
        QCOMPARE(m_w->qDoktor.state(), Dataset::State::Insert);
        QCOMPARE(doctorRows(), 1);
    }

    void updateActionsRunsAfterEveryScrollStateAndDataChange()
    {
        m_db->exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (3,'Can','Öz')");
        m_db->exec("INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (0,'Sıfır','Yok')");
        openWindow();
        int before = m_w->updates;
        QVERIFY(before >= 1);  // once when set
        QCOMPARE(m_w->qDoktor.field("ID").asInt(), 0);
        QVERIFY(!m_w->actEdit->isEnabled());  // no doctor with a positive number
        m_w->qDoktor.next();  // scroll
        QVERIFY(m_w->updates > before);
        QVERIFY(m_w->actEdit->isEnabled());
        before = m_w->updates;
        m_w->qDoktor.prior();
        QVERIFY(m_w->updates > before);
        QVERIFY(!m_w->actEdit->isEnabled());
        m_w->qDoktor.next();
        before = m_w->updates;
        m_w->qDoktor.edit();  // state change
        QVERIFY(m_w->updates > before);
        QVERIFY(m_w->editorsUnlockedAtLastUpdate);  // the editors were unlocked before it ran
        QVERIFY(m_w->actSave->isEnabled() && !m_w->actEdit->isEnabled());
        before = m_w->updates;
        m_w->qDoktor.setField("AD", "Cem");  // data change
        QVERIFY(m_w->updates > before);
        before = m_w->updates;
        m_w->grid->lastRow();  // refused while editing: nothing changes
        m_w->qDoktor.cancel();
        QVERIFY(m_w->updates > before);
        QVERIFY(!m_w->editorsUnlockedAtLastUpdate);
        QVERIFY(!m_w->actSave->isEnabled());
        before = m_w->updates;
        QVERIFY(ExecuteSql(m_w->qDoktor, "SELECT * FROM t_doktor_tanim WHERE ID=0"));  // re-read
        QVERIFY(m_w->updates > before);
        QVERIFY(!m_w->actEdit->isEnabled());
    }

    void withoutBindingsTheDatasetDrivesUpdateActions()
    {
        Dataset q(m_db->conn, "qTmp");
        RecordEditController ctl(q, m_prompter);
        int calls = 0;
        ctl.setUpdateActions([&] { ++calls; });
        QCOMPARE(calls, 1);
        QVERIFY(ExecuteSql(q, "SELECT * FROM t_doktor_tanim"));
        const int afterOpen = calls;
        QVERIFY(afterOpen > 1);
        QVERIFY(ctl.startInsert());
        QVERIFY(calls > afterOpen);
        QVERIFY(ctl.canClose() == false);
        QCOMPARE(m_prompter.shown, QStringList{"inform|Uyarı|Kayıt İşleminizi Tamamlayınız"});
    }
};

QTEST_MAIN(TstUiEditController)

#include "tst_ui_edit_controller.moc"
