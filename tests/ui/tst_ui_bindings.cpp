// Field bindings against a real database copy: editors follow the current record, are locked
// outside edit and insert, and write what is typed back into the record in the stored form.

#include "binding_set.h"
#include "date_edit.h"
#include "lookup_combo.h"
#include "lookup_model.h"
#include "ui_fixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace zev;
using namespace zev::ui;

class TstUiBindings : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Db> m_db;
    std::unique_ptr<Dataset> m_q;       // qHasta
    std::unique_ptr<Dataset> m_cities;  // qIl
    std::unique_ptr<LookupListModel> m_cityList;
    std::unique_ptr<QWidget> m_window;
    BindingSet* m_bindings = nullptr;
    QLineEdit* m_tc = nullptr;
    QLineEdit* m_ad = nullptr;
    QLineEdit* m_yas = nullptr;
    DateEdit* m_birth = nullptr;
    LookupCombo* m_city = nullptr;
    QComboBox* m_sex = nullptr;
    QCheckBox* m_smoking = nullptr;
    QRadioButton* m_alcoholYes = nullptr;
    QRadioButton* m_alcoholNo = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QLineEdit* m_other = nullptr;  // unbound, to leave the others

    template <typename W>
    W* add(const char* name)
    {
        auto* w = new W(m_window.get());
        w->setObjectName(QString::fromLatin1(name));
        m_window->layout()->addWidget(w);
        return w;
    }

    // What the editor shows, in one text per kind of editor.
    QString shown(const QString& editor) const
    {
        QWidget* w = m_window->findChild<QWidget*>(editor);
        if (auto* c = qobject_cast<QCheckBox*>(w))
            return c->isChecked() ? "1" : "0";
        if (editor == "rbAlkol")
            return m_alcoholYes->isChecked() ? "Evet" : m_alcoholNo->isChecked() ? "Hayır" : "";
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            return p->toPlainText();
        return "?";
    }

    bool isLocked(QWidget* w) const
    {
        if (!w->isEnabled())
            return true;
        const QVariant ro = w->property("readOnly");
        return ro.isValid() && ro.toBool();
    }

    QString storedPatient(const QString& column, const QString& tc = "10000000001") const
    {
        return m_db->stored("SELECT " + column + " FROM t_hasta_tanim WHERE TC_No='" + tc + "'");
    }

    // Selects the editor's text and types over it, then leaves the field.
    void retype(QWidget* w, const QString& text)
    {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->lineEdit()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
        else
            test::typeText(w, text);
        m_other->setFocus();
    }

    // A floating-point field (t_hasta_kur.Kreatinin) in a window of its own.
    struct CourseWindow {
        Dataset q;
        QWidget window;
        QLineEdit* kreatinin = new QLineEdit(&window);
        QLineEdit* other = new QLineEdit(&window);
        explicit CourseWindow(Connection& c) : q(c, "qHasta_Tedavi")
        {
            auto* l = new QVBoxLayout(&window);
            l->addWidget(kreatinin);
            l->addWidget(other);
        }
    };

    std::unique_ptr<CourseWindow> openCourse()
    {
        if (!m_db->exec("INSERT INTO t_hasta_kur (Id,TC_No,Kreatinin,Vya) VALUES (1,'10000000001',0.9,1.85)"))
            return nullptr;
        auto w = std::make_unique<CourseWindow>(m_db->conn);
        if (!ExecuteSql(w->q, "SELECT * FROM t_hasta_kur"))
            return nullptr;
        auto* b = new BindingSet(w->q, &w->window);
        b->number(w->kreatinin, "Kreatinin");
        if (!test::showActive(w->window))
            return nullptr;
        return w;
    }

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
        QVERIFY2(m_db->seedPatients(), qPrintable(m_db->errors.join('\n')));
        m_cities = std::make_unique<Dataset>(m_db->conn, "qIl");
        QVERIFY(ExecuteSql(*m_cities, "SELECT * FROM t_il ORDER BY Plaka"));
        m_cityList = std::make_unique<LookupListModel>(*m_cities, "sehirID", "normalharf");
        m_q = std::make_unique<Dataset>(m_db->conn, "qHasta");
        QVERIFY(ExecuteSql(*m_q, "SELECT * FROM t_hasta_tanim ORDER BY TC_No"));

        m_window = std::make_unique<QWidget>();
        new QVBoxLayout(m_window.get());
        m_tc = add<QLineEdit>("cxTC_No");
        m_ad = add<QLineEdit>("cxAd");
        m_yas = add<QLineEdit>("cxYas");
        m_birth = add<DateEdit>("cxDOGUM_TARIHI");
        m_city = add<LookupCombo>("cxSehir_Id");
        m_city->setLookupModel(m_cityList.get());
        m_sex = add<QComboBox>("cxCinsiyet");
        m_smoking = add<QCheckBox>("cxSigara_Drm");
        m_alcoholYes = add<QRadioButton>("rbAlkolEvet");
        m_alcoholNo = add<QRadioButton>("rbAlkolHayir");
        m_note = add<QPlainTextEdit>("cxEk_Bilgi");
        m_other = add<QLineEdit>("other");

        m_bindings = new BindingSet(*m_q, m_window.get());
        m_bindings->text(m_tc, "TC_No", 0, InputFilter::Digits);
        m_bindings->text(m_ad, "Ad");
        m_bindings->number(m_yas, "Yas");
        m_bindings->date(m_birth, "DOGUM_TARIHI");
        m_birth->setToday([] { return QDate(2026, 12, 25); });  // two-digit years read against a fixed day
        m_bindings->lookup(m_city, "Sehir_Id");
        m_bindings->choice(m_sex, "Cinsiyet", {{"E", "ERKEK"}, {"K", "KADIN"}});
        m_bindings->check(m_smoking, "Sigara_Drm");
        m_bindings->radio("Alkol_Drm", {{m_alcoholYes, true}, {m_alcoholNo, false}});
        m_bindings->memo(m_note, "Ek_Bilgi");
        QVERIFY(test::showActive(*m_window));
    }

    void cleanup()
    {
        m_window.reset();
        m_cityList.reset();
        m_q.reset();
        m_cities.reset();
        m_db.reset();
    }

    void showsTheCurrentRecordAfterEachScroll_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QStringList>("perRecord");  // records 0, 1, 2 of the query
        QTest::newRow("text") << "cxAd" << QStringList{"İsmail", "Ilgaz", "Zeynep"};
        QTest::newRow("digits text") << "cxTC_No" << QStringList{"10000000001", "10000000002", "10000000003"};
        QTest::newRow("integer") << "cxYas" << QStringList{"60", "45", "9"};
        QTest::newRow("date, the empty date empty") << "cxDOGUM_TARIHI" << QStringList{"01.02.1966", "30.11.1981", ""};
        QTest::newRow("lookup text, none when null") << "cxSehir_Id" << QStringList{"Ankara", "İstanbul", ""};
        QTest::newRow("choice") << "cxCinsiyet" << QStringList{"ERKEK", "KADIN", "KADIN"};
        QTest::newRow("check box") << "cxSigara_Drm" << QStringList{"1", "0", "0"};
        QTest::newRow("radio group, none checked when null") << "rbAlkol" << QStringList{"Hayır", "Evet", ""};
    }
    void showsTheCurrentRecordAfterEachScroll()
    {
        QFETCH(QString, editor);
        QFETCH(QStringList, perRecord);
        QCOMPARE(shown(editor), perRecord[0]);
        m_q->next();
        QCOMPARE(shown(editor), perRecord[1]);
        m_q->next();
        QCOMPARE(shown(editor), perRecord[2]);
        m_q->prior();
        QCOMPARE(shown(editor), perRecord[1]);
        m_q->first();
        QCOMPARE(shown(editor), perRecord[0]);
        m_q->moveTo(2);
        QCOMPARE(shown(editor), perRecord[2]);
    }

    void showsValuesSetByCodeAndAfterReopen()
    {
        m_q->edit();
        m_q->setField("Ad", "Veli");
        m_q->setField("Sehir_Id", 35);
        QCOMPARE(m_ad->text(), QString("Veli"));
        QCOMPARE(m_city->currentText(), QString("İzmir"));
        m_q->cancel();
        QCOMPARE(m_ad->text(), QString("İsmail"));
        QCOMPARE(m_city->currentText(), QString("Ankara"));
        QVERIFY(ExecuteSql(*m_q, "SELECT * FROM t_hasta_tanim WHERE TC_No='10000000002'"));
        QCOMPARE(m_ad->text(), QString("Ilgaz"));
        m_q->close();
        QCOMPARE(m_ad->text(), QString());
        QCOMPARE(m_city->currentText(), QString());
    }

    void lockedOutsideEditAndInsert_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("disabled") << int(LockMode::Disable);
        QTest::newRow("read-only") << int(LockMode::ReadOnly);
    }
    void lockedOutsideEditAndInsert()
    {
        QFETCH(int, mode);
        m_bindings->setLockMode(LockMode(mode));
        const QList<QWidget*> editors{m_tc, m_ad, m_yas, m_birth, m_city, m_sex, m_smoking, m_alcoholYes, m_note};
        for (QWidget* w : editors)
            QVERIFY2(isLocked(w), qPrintable(w->objectName()));
        if (LockMode(mode) == LockMode::ReadOnly)
            QVERIFY(m_ad->isEnabled() && m_ad->isReadOnly() && m_note->isEnabled() && !m_city->isEnabled());
        m_q->edit();
        for (QWidget* w : editors)
            QVERIFY2(!isLocked(w), qPrintable(w->objectName()));
        m_q->cancel();
        for (QWidget* w : editors)
            QVERIFY2(isLocked(w), qPrintable(w->objectName()));
        m_q->append();
        for (QWidget* w : editors)
            QVERIFY2(!isLocked(w), qPrintable(w->objectName()));
        QCOMPARE(m_ad->text(), QString());  // the new record is empty
        m_q->cancel();
        QVERIFY(isLocked(m_ad));
        QCOMPARE(m_ad->text(), QString("İsmail"));
    }

    void typingInBrowseChangesNothing()
    {
        m_ad->setFocus();
        test::typeText(m_ad, "xyz");
        m_other->setFocus();
        QCOMPARE(m_ad->text(), QString("İsmail"));
        QCOMPARE(m_q->state(), Dataset::State::Browse);
    }

    void editableOnlyWhenTheWindowsConditionHolds()
    {
        bool smoker = false;
        m_bindings->binding("Yas")->setEditableWhen([&] { return smoker; });
        m_q->edit();
        QVERIFY(!m_yas->isEnabled());
        QVERIFY(m_ad->isEnabled());
        smoker = true;
        m_bindings->applyState();
        QVERIFY(m_yas->isEnabled());
        m_q->cancel();
        QVERIFY(!m_yas->isEnabled());
    }

    void writesTypedValuesInStoredForm_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shownWhileEditing");  // a refused text stays for correction
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("text") << "cxAd" << "Ad" << "Ayşe" << "Ayşe" << "Ayşe" << "Ayşe";
        QTest::newRow("text emptied is null") << "cxAd" << "Ad" << "" << "<null>" << "" << "";
        QTest::newRow("integer") << "cxYas" << "Yas" << "61" << "61" << "61" << "61";
        QTest::newRow("integer out of range not stored") << "cxYas" << "Yas" << "40000" << "60" << "40000" << "60";
        QTest::newRow("date") << "cxDOGUM_TARIHI" << "DOGUM_TARIHI" << "05.03.1970" << "1970-03-05" << "05.03.1970" << "05.03.1970";
        QTest::newRow("date without leading zeros") << "cxDOGUM_TARIHI" << "DOGUM_TARIHI" << "5.3.1970" << "1970-03-05" << "05.03.1970" << "05.03.1970";
        QTest::newRow("date with a two-digit year") << "cxDOGUM_TARIHI" << "DOGUM_TARIHI" << "15.06.60" << "1960-06-15" << "15.06.1960" << "15.06.1960";
        QTest::newRow("date without separators") << "cxDOGUM_TARIHI" << "DOGUM_TARIHI" << "31121960" << "1960-12-31" << "31.12.1960" << "31.12.1960";
        QTest::newRow("date emptied is null") << "cxDOGUM_TARIHI" << "DOGUM_TARIHI" << "" << "<null>" << "" << "";
        QTest::newRow("date that does not exist not stored") << "cxDOGUM_TARIHI" << "DOGUM_TARIHI" << "31.02.1970" << "1966-02-01" << "31.02.1970" << "01.02.1966";
        QTest::newRow("memo") << "cxEk_Bilgi" << "Ek_Bilgi" << "Hasta'nın notu" << "Hasta'nın notu" << "Hasta'nın notu" << "Hasta'nın notu";
    }
    void writesTypedValuesInStoredForm()
    {
        QFETCH(QString, editor);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shownWhileEditing);
        QFETCH(QString, shownAfter);
        m_q->edit();
        QWidget* w = m_window->findChild<QWidget*>(editor);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            memo->setFocus();
            test::typeText(memo, typed);
            m_other->setFocus();
        } else {
            retype(w, typed);
        }
        QCOMPARE(shown(editor), shownWhileEditing);
        m_q->post();
        QCOMPARE(storedPatient(column), stored);
        QCOMPARE(shown(editor), shownAfter);
    }

    void enterCommitsTheTypedValue()
    {
        m_q->edit();
        m_yas->setFocus();
        m_yas->selectAll();
        test::typeText(m_yas, "58");
        QCOMPARE(m_q->field("Yas").asInt(), 60);
        QTest::keyClick(m_yas, Qt::Key_Return);
        QCOMPARE(m_q->field("Yas").asInt(), 58);
    }

    void emptyDateStaysNullOnInsert()
    {
        m_q->append();
        retype(m_tc, "20000000001");
        retype(m_ad, "Yeni");
        m_birth->setFocus();
        m_other->setFocus();  // passing through the date leaves it empty
        m_q->post();
        QCOMPARE(m_db->stored("SELECT Ad, DOGUM_TARIHI FROM t_hasta_tanim WHERE TC_No='20000000001'"),
                 QString("Yeni|<null>"));
    }

    void untouchedEmptyDateIsKeptAsStored()
    {
        m_q->moveTo(2);  // Zeynep, with the empty date
        QCOMPARE(m_birth->text(), QString());
        m_q->edit();
        retype(m_ad, "Zehra");
        m_birth->setFocus();
        test::typeText(m_birth, "1");
        QTest::keyClick(m_birth, Qt::Key_Backspace);  // typed into, left empty again
        m_other->setFocus();
        m_q->post();
        QCOMPARE(m_db->stored("SELECT Ad, DOGUM_TARIHI FROM t_hasta_tanim WHERE TC_No='10000000003'"),
                 QString("Zehra|1899-01-30"));
    }

    void retypingTheSameDateKeepsTheStoredTime()
    {
        QVERIFY(m_db->exec("INSERT INTO t_hasta_takip (TC_NO, TARIH, ISIM) VALUES ('10000000001', '2026-12-23 10:30:00', 'A')"));
        Dataset q(m_db->conn, "qTakip");
        QVERIFY(ExecuteSql(q, "SELECT * FROM t_hasta_takip"));
        BindingSet set(q);
        auto* date = new DateEdit(m_window.get());
        auto* name = new QLineEdit(m_window.get());
        date->show();
        name->show();
        set.date(date, "TARIH");
        set.text(name, "ISIM");
        QCOMPARE(date->text(), QString("23.12.2026"));
        q.edit();
        retype(date, "23.12.2026");
        retype(name, "B");
        q.post();
        QCOMPARE(m_db->stored("SELECT TARIH, ISIM FROM t_hasta_takip"), QString("2026-12-23 10:30:00|B"));
        q.edit();
        retype(date, "24.12.2026");
        q.post();
        QCOMPARE(m_db->stored("SELECT TARIH FROM t_hasta_takip"), QString("2026-12-24"));
    }

    void lookupComboStoresTheKeyAndShowsTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shownText");
        QTest::newRow("contained text") << "çank" << "18" << "Çankırı";
        QTest::newRow("first entry containing it") << "ank" << "6" << "Ankara";
        QTest::newRow("capital I for İ") << "IZMIR" << "35" << "İzmir";
        QTest::newRow("dotless i") << "ığdır" << "76" << "Iğdır";
        QTest::newRow("exact text before containing") << "van" << "65" << "Van";
        QTest::newRow("emptied: the none entry") << "" << "<null>" << "";
        QTest::newRow("no entry: the choice stays") << "xyz" << "6" << "Ankara";
    }
    void lookupComboStoresTheKeyAndShowsTheText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shownText);
        m_q->edit();
        m_city->setFocus();
        m_city->lineEdit()->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(m_city, Qt::Key_Delete);
        else
            test::typeText(m_city, typed);
        QTest::keyClick(m_city, Qt::Key_Return);
        QCOMPARE(m_city->currentText(), shownText);
        m_q->post();
        QCOMPARE(storedPatient("Sehir_Id"), stored);
        QCOMPARE(m_city->currentText(), shownText);
    }

    void lookupCompletionListsEntriesContainingTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("çan") << "çan" << QStringList{"Çanakkale", "Çankırı"};
        QTest::newRow("capitals") << "ÇAN" << QStringList{"Çanakkale", "Çankırı"};
        QTest::newRow("I and i alike") << "IĞ" << QStringList{"Elazığ", "Niğde", "Iğdır"};
        QTest::newRow("inside the name") << "kale" << QStringList{"Çanakkale", "Kırıkkale"};
    }
    void lookupCompletionListsEntriesContainingTheText()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, entries);
        m_q->edit();
        m_city->setFocus();
        m_city->lineEdit()->selectAll();
        test::typeText(m_city, typed);
        QStringList listed;
        const QAbstractItemModel* m = m_city->completion()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            listed << m->index(r, 0).data().toString();
        QCOMPARE(listed, entries);
        QVERIFY(m_city->completion()->popup()->isVisible());
    }

    void choosingFromTheCompletionListStoresItsKey()
    {
        m_q->edit();
        m_city->setFocus();
        m_city->lineEdit()->selectAll();
        test::typeText(m_city, "kale");
        QAbstractItemView* popup = m_city->completion()->popup();
        QVERIFY(popup->isVisible());
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(m_city->currentText(), QString("Kırıkkale"));
        QCOMPARE(m_q->field("Sehir_Id").asInt(), 71);
    }

    void choicesAreWrittenAtOnce()
    {
        m_q->edit();
        m_sex->setFocus();
        QTest::keyClick(m_sex, Qt::Key_Down);
        QCOMPARE(m_q->field("Cinsiyet").asString(), QString("K"));
        m_smoking->setFocus();
        QTest::keyClick(m_smoking, Qt::Key_Space);
        QCOMPARE(m_q->field("Sigara_Drm").asBool(), false);
        m_alcoholYes->setFocus();
        QTest::keyClick(m_alcoholYes, Qt::Key_Space);
        QCOMPARE(m_q->field("Alkol_Drm").asBool(), true);
        m_q->post();
        QCOMPARE(m_db->stored("SELECT Cinsiyet, Sigara_Drm, Alkol_Drm FROM t_hasta_tanim WHERE TC_No='10000000001'"),
                 QString("K|0|1"));
    }

    void checkBoxWithValuesOfATextColumn()
    {
        auto* box = new QCheckBox(m_window.get());
        auto* b = m_bindings->check(box, "Cinsiyet", "E", "K");
        QVERIFY(box->isChecked());  // "E"
        m_q->next();
        QVERIFY(!box->isChecked());
        m_q->edit();
        box->click();
        QCOMPARE(m_q->field("Cinsiyet").asString(), QString("E"));
        QCOMPARE(m_sex->currentText(), QString("ERKEK"));  // the other editor of the field follows
        QVERIFY(!b->isModified());
    }

    void lengthLimitAndFilters_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownText");
        QTest::newRow("schema length of TC_No") << "TC_No" << 0 << int(InputFilter::None) << "123456789012" << "12345678901";
        QTest::newRow("schema length of Tel1") << "Tel1" << 0 << int(InputFilter::None) << "0532 123 45 67 8" << "0532 123 45 67 ";
        QTest::newRow("given length") << "Ad" << 5 << int(InputFilter::None) << "Mehmet" << "Mehme";
        QTest::newRow("digits") << "Tel1" << 0 << int(InputFilter::Digits) << "05a32-1b" << "05321";
        QTest::newRow("digits with separators") << "Tel1" << 0 << int(InputFilter::DigitsAndSeparators) << "0532-12 a,4.5/" << "0532-12 ,4.5/";
    }
    void lengthLimitAndFilters()
    {
        QFETCH(QString, column);
        QFETCH(int, limit);
        QFETCH(int, filter);
        QFETCH(QString, typed);
        QFETCH(QString, shownText);
        auto* e = new QLineEdit(m_window.get());
        m_window->layout()->addWidget(e);
        e->show();
        m_bindings->text(e, column, limit, InputFilter(filter));
        m_q->edit();
        e->setFocus();
        QVERIFY(e->hasFocus());
        e->selectAll();
        test::typeText(e, typed);
        QCOMPARE(e->text(), shownText);
        m_other->setFocus();
        m_q->post();
        QCOMPARE(m_db->stored("SELECT " + column + " FROM t_hasta_tanim WHERE Soyad='Işık'"), shownText);
    }

    void pasteIsFilteredToo()
    {
        m_q->edit();
        m_tc->setFocus();
        m_tc->selectAll();
        m_tc->insert("12ab34");  // as a paste arrives
        QCOMPARE(m_tc->text(), QString("10000000001"));  // refused whole, as the validator does
    }

    void typingSurvivesAChangeOfAnotherField()
    {
        m_q->edit();
        m_ad->setFocus();
        m_ad->selectAll();
        test::typeText(m_ad, "Ayş");
        m_q->setField("Yas", 70);  // the window computes something meanwhile
        QCOMPARE(m_yas->text(), QString("70"));
        QCOMPARE(m_ad->text(), QString("Ayş"));
        m_other->setFocus();
        QCOMPARE(m_q->field("Ad").asString(), QString("Ayş"));
    }

    void aValueSetByCodeReplacesWhatIsTyped()
    {
        m_q->edit();
        m_ad->setFocus();
        m_ad->selectAll();
        test::typeText(m_ad, "Ayş");
        m_q->setField("Ad", "Kod");
        QCOMPARE(m_ad->text(), QString("Kod"));
        m_other->setFocus();
        QCOMPARE(m_q->field("Ad").asString(), QString("Kod"));
    }

    void cancelShowsTheStoredValuesAgain()
    {
        m_q->edit();
        m_ad->setFocus();
        test::typeText(m_ad, "xx");
        m_q->cancel();
        QCOMPARE(m_ad->text(), QString("İsmail"));
        QCOMPARE(m_db->stored("SELECT Ad FROM t_hasta_tanim WHERE TC_No='10000000001'"), QString("İsmail"));
    }

    void commitAllWritesWhatIsBeingTyped()
    {
        m_q->edit();
        m_ad->setFocus();
        m_ad->selectAll();
        test::typeText(m_ad, "Ali");
        QVERIFY(m_bindings->binding("Ad")->isModified());
        QVERIFY(m_bindings->commitAll());
        QCOMPARE(m_q->field("Ad").asString(), QString("Ali"));
        QVERIFY(m_ad->hasFocus());
    }

    void commitAllReportsAValueThatCannotBeStored()
    {
        m_q->edit();
        m_birth->setFocus();
        m_birth->selectAll();
        test::typeText(m_birth, "45.45.2000");
        QVERIFY(!m_bindings->commitAll());
        QCOMPARE(m_birth->text(), QString("45.45.2000"));  // left for correction
        QCOMPARE(m_q->field("DOGUM_TARIHI").asDate(), QDate(1966, 2, 1));
        QVERIFY(m_bindings->binding("DOGUM_TARIHI")->hasRejection());
        test::ScriptedPrompter prompter;
        m_other->setFocus();
        QVERIFY(m_bindings->reportRejection(prompter, "Uyarı"));
        QCOMPARE(prompter.shown, QStringList{"inform|Uyarı|Geçersiz tarih: 45.45.2000"});
        QCOMPARE(prompter.focusAtBox, QStringList{m_birth->objectName()});
        QVERIFY(!m_bindings->reportRejection(prompter, "Uyarı"));  // once
        m_q->cancel();
        QCOMPARE(m_birth->text(), QString("01.02.1966"));
    }

    void typedDateForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pastOnly");
        QTest::addColumn<QDate>("date");  // invalid: refused
        // Today is 25.12.2026.
        QTest::newRow("day.month.year") << "05.03.1970" << false << QDate(1970, 3, 5);
        QTest::newRow("single digits") << "5.3.1970" << false << QDate(1970, 3, 5);
        QTest::newRow("slashes") << "5/3/1970" << false << QDate(1970, 3, 5);
        QTest::newRow("dashes") << "05-03-1970" << false << QDate(1970, 3, 5);
        QTest::newRow("mixed separators") << "05.03/1970" << false << QDate();
        QTest::newRow("packed eight digits") << "31121960" << false << QDate(1960, 12, 31);
        QTest::newRow("packed six digits") << "311260" << true << QDate(1960, 12, 31);
        QTest::newRow("two-digit year of the past") << "15.06.60" << false << QDate(1960, 6, 15);
        QTest::newRow("two-digit year a little ahead") << "15.06.30" << false << QDate(2030, 6, 15);
        QTest::newRow("two-digit year ahead, past dates") << "15.06.30" << true << QDate(1930, 6, 15);
        QTest::newRow("two-digit year of this year, past dates") << "01.01.26" << true << QDate(2026, 1, 1);
        QTest::newRow("two-digit year of next year, past dates") << "01.01.27" << true << QDate(1927, 1, 1);
        QTest::newRow("two-digit year 11 years ahead") << "01.01.37" << false << QDate(1937, 1, 1);
        QTest::newRow("stored form") << "1960-12-31" << false << QDate(1960, 12, 31);
        QTest::newRow("31 February") << "31.02.1960" << false << QDate();
        QTest::newRow("29 February of a leap year") << "29.02.2024" << false << QDate(2024, 2, 29);
        QTest::newRow("29 February of another year") << "29.02.2026" << false << QDate();
        QTest::newRow("month 13") << "01.13.2000" << false << QDate();
        QTest::newRow("day 0") << "00.05.2000" << false << QDate();
        QTest::newRow("packed, no such day") << "31021960" << false << QDate();
        QTest::newRow("seven digits") << "3112196" << false << QDate();
        QTest::newRow("three-digit year") << "01.01.196" << false << QDate();
        QTest::newRow("year before 1900") << "01.01.1850" << false << QDate();
        QTest::newRow("no year") << "15.06" << false << QDate();
        QTest::newRow("letters") << "bugün" << false << QDate();
    }
    void typedDateForms()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pastOnly);
        QFETCH(QDate, date);
        const QDate today(2026, 12, 25);
        QCOMPARE(DateEdit::parseTyped(typed, today, pastOnly), date);
        DateEdit edit;
        edit.setToday([today] { return today; });
        edit.setPastOnly(pastOnly);
        edit.setText(typed);
        QCOMPARE(edit.date(), date);
        QCOMPARE(edit.isValidInput(), date.isValid());
    }

    void aDateThatCannotBeReadIsRefusedWhenTheFieldIsLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("31 February") << "31.02.1960";
        QTest::newRow("month 13") << "15.13.1960";
        QTest::newRow("packed, no such day") << "31021960";
    }
    void aDateThatCannotBeReadIsRefusedWhenTheFieldIsLeft()
    {
        QFETCH(QString, typed);
        test::ScriptedPrompter prompter;
        m_bindings->setPrompter(&prompter, "Uyarı");
        m_q->edit();
        retype(m_birth, typed);  // and on to the next field
        QTRY_COMPARE(prompter.shown, QStringList{"inform|Uyarı|Geçersiz tarih: " + typed});
        QCOMPARE(prompter.focusAtBox, QStringList{m_birth->objectName()});
        QTRY_VERIFY(m_birth->hasFocus());
        QCOMPARE(m_birth->text(), typed);
        QCOMPARE(m_q->field("DOGUM_TARIHI").asDate(), QDate(1966, 2, 1));
        // Corrected, it is taken without a word.
        m_birth->selectAll();
        test::typeText(m_birth, "28.02.1960");
        m_other->setFocus();
        QTest::qWait(20);
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(m_q->field("DOGUM_TARIHI").asDate(), QDate(1960, 2, 28));
        m_bindings->setPrompter(nullptr);
    }

    void doubleShownWithTheRegionalDecimalSeparator()
    {
        auto w = openCourse();
        QVERIFY(w);
        QCOMPARE(w->kreatinin->text(), QString("0,9"));
    }

    void doubleTypedInTheRegionalFormat_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<QString>("stored");
        QTest::newRow("decimal comma") << "72,5" << "72,5" << "real|72.5";
        QTest::newRow("a typed point becomes a comma") << "1.25" << "1,25" << "real|1.25";
        QTest::newRow("whole number") << "3" << "3" << "real|3.0";
        QTest::newRow("trailing separator") << "4," << "4" << "real|4.0";
        QTest::newRow("letters and a second separator dropped") << "1a,2,5" << "1,25" << "real|1.25";
        QTest::newRow("negative") << "-0,5" << "-0,5" << "real|-0.5";
        QTest::newRow("emptied is null") << "" << "" << "null|<null>";
    }
    void doubleTypedInTheRegionalFormat()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shownText);
        QFETCH(QString, stored);
        auto w = openCourse();
        QVERIFY(w);
        w->q.edit();
        w->kreatinin->setFocus();
        w->kreatinin->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(w->kreatinin, Qt::Key_Delete);
        else
            test::typeText(w->kreatinin, typed);
        w->other->setFocus();
        QCOMPARE(w->kreatinin->text(), shownText);
        w->q.post();
        QCOMPARE(m_db->stored("SELECT typeof(Kreatinin), Kreatinin FROM t_hasta_kur WHERE Id=1"), stored);
    }
};


QTEST_MAIN(TstUiBindings)

#include "tst_ui_bindings.moc"
