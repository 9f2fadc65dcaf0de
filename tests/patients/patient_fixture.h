#pragma once
// The patient window in a temporary program folder with a fresh database: reference rows of its
// own (diagnoses, histopathology, staging, comorbidity catalogue, cities and districts) or the
// delivered ones, scripted boxes that also note where the focus was, a fixed clock (Wednesday
// 23.12.2026 10:00) and the hospital limits 30-200 kg and 100-220 cm.

#include "app_context.h"
#include "binding_set.h"
#include "connection.h"
#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "date_edit.h"
#include "fixed_clock.h"
#include "lazy_list_model.h"
#include "lookup_combo.h"
#include "patient_window.h"
#include "plain_sql.h"
#include "scripted_dialogs.h"
#include "temp_program_dir.h"
#include "turkish_locale.h"
#include "typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <sqlite3.h>

namespace zev::test {

inline const QDateTime kNow(QDate(2026, 12, 23), QTime(10, 0, 0));

// Boxes answered from a script, each noted as "kind|title|text" with the focused widget's name.
class NotingDialogs final : public Dialogs {
public:
    ScriptedDialogs script;
    QStringList shown;
    QStringList focusAtBox;

    bool ask(const QString& title, const QString& text, Preselect p = Preselect::Yes) override
    {
        note("ask", title, text);
        return script.ask(title, text, p);
    }
    void inform(const QString& title, const QString& text) override
    {
        note("inform", title, text);
        script.inform(title, text);
    }
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& d = {}) override
    {
        note("input", title, prompt);
        return script.input(title, prompt, d);
    }
    QString openFileName(const QString& t, const QString& d, const QString& f) override { return script.openFileName(t, d, f); }
    QString saveFileName(const QString& t, const QString& d, const QString& f) override
    {
        note("save", t, f);
        return script.saveFileName(t, d, f);
    }
    bool openUrl(const QUrl& url) override { return script.openUrl(url); }
    int execModal(QDialog& dialog) override { return script.execModal(dialog); }

    void clear()
    {
        shown.clear();
        focusAtBox.clear();
        script.clear();
    }
    QStringList informs() const
    {
        QStringList out;
        for (const QString& s : shown)
            if (s.startsWith(QLatin1String("inform|")))
                out << s.section('|', 2);
        return out;
    }

private:
    void note(const char* kind, const QString& title, const QString& text)
    {
        shown << QString::fromLatin1(kind) + '|' + title + '|' + text;
        QWidget* f = QApplication::focusWidget();
        focusAtBox << (f ? f->objectName() : QStringLiteral("<none>"));
    }
};

// Plain SQL on the database file, outside the program.
inline QString runSql(const QString& path, const QString& sql) { return zev::test::execSql(path, sql); }

using zev::test::readRows;

// Reference rows of the tests, in place of the delivered ones.
inline QString seedReference(const QString& path)
{
    return runSql(path, QString::fromUtf8(
        "DELETE FROM t_tani_icd; DELETE FROM t_tani_patoloji; DELETE FROM t_evre_hersey;"
        "DELETE FROM t_tani_icd_diger; DELETE FROM t_ilce; DELETE FROM t_il; DELETE FROM t_hastane_tanim;"
        "INSERT INTO t_tani_icd (ID,ICD_ALT,ICD_GENEL,ACIKLAMA) VALUES"
        " (1,'C50.9','C50','MEME KANSERİ'),(2,'C34.9','C34','AKCİĞER KANSERİ'),"
        " (3,'C18.9','C18','KOLON KANSERİ'),(4,'C61','C61','PROSTAT TÜMÖRÜ');"
        "INSERT INTO t_tani_patoloji (ID,ICD_ALT,\"PATOLOJİ\") VALUES"
        " (1,'C50.9','İNVAZİV DUKTAL KARSİNOM'),(2,'C50.9','İNVAZİV LOBÜLER KARSİNOM'),(3,'C34.9','ADENOKARSİNOM');"
        "INSERT INTO t_evre_hersey (ID,t_evre,n_evre,m_evre,evre) VALUES"
        " (1,'T1','N0','M0','EVRE I'),(2,'T2','N0','M0','EVRE IIA'),(3,'T2','N1','M0','EVRE IIB'),"
        " (4,'T3','N2','M1','EVRE IV'),(5,'','','','');"
        "INSERT INTO t_tani_icd_diger (ID,ICD_KODU,ACIKLAMA,STATUS) VALUES"
        " (1,'I10','HİPERTANSİYON',1),(2,'E11','TİP 2 DİYABET',1),(3,'J44','KOAH',0),(4,'N18','KRONİK BÖBREK YETMEZLİĞİ',1);"
        "INSERT INTO t_il (sehirID,Plaka,normalharf) VALUES (6,6,'ANKARA'),(34,34,'İSTANBUL'),(35,35,'İZMİR');"
        "INSERT INTO t_ilce (ilceID,sehirID,ilce) VALUES (601,6,'ÇANKAYA'),(602,6,'KEÇİÖREN'),(3401,34,'KADIKÖY'),"
        " (3402,34,'ÜSKÜDAR'),(3403,34,'BEŞİKTAŞ'),(3501,35,'KONAK');"));
}

// Patients of the tests.
inline QString seedPatients(const QString& path)
{
    return runSql(path, QString::fromUtf8(
        "INSERT INTO t_hasta_tanim (TC_No,Ad,Soyad,Cinsiyet,Yas,Kilo,Boy,Tani_Id,HISTOPATOLOJI_ID,Sehir_Id,Ilce_Id,"
        " Sigara_Drm,Alkol_Drm,DOGUM_TARIHI,Tani_Tarihi,EVRE,TNM,Tel1,Adres,Ek_Hastalik,Kan_Grup) VALUES"
        " ('11111111111','İsmail','Işık','E',60,80,175,1,1,34,3402,1,0,'1966-02-01','2025-03-04','EVRE IIA','T2N0M0',"
        "  '3121234567','Bağdat Cad. No 5','HT','A Rh+'),"
        " ('22222222222','Ayşe','Öztürk','K',45,62,160,2,3,6,601,0,1,'1981-11-30','2026-01-10',NULL,NULL,NULL,NULL,NULL,'0 Rh-'),"
        " ('33312300000','Mehmet','Çelik','E',70,90,180,3,NULL,35,3501,0,0,'1956-05-05',NULL,NULL,NULL,NULL,NULL,NULL,NULL),"
        " ('44444444123','Zeynep','Özdemir','K',38,55,165,4,NULL,NULL,NULL,0,0,'1988-08-08',NULL,NULL,NULL,NULL,NULL,NULL,NULL),"
        " ('55555555555','Ali','O''Brien','E',50,70,170,1,NULL,NULL,NULL,0,0,'1976-01-01',NULL,NULL,NULL,NULL,NULL,NULL,NULL);"));
}

struct PatientFixture {
    TempProgramDir dir;
    NotingDialogs dialogs;
    FixedClock clock{kNow};
    Connection connection;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<patients::TF_Hasta> w;
    QStringList errors;  // "Hata" boxes

    PatientFixture() = default;
    ~PatientFixture()
    {
        w.reset();
        context.reset();
    }

    QString db() const { return dir.databasePath(); }
    QString exec(const QString& sql) const { return runSql(db(), sql); }
    QStringList rows(const QString& sql) const { return readRows(db(), sql); }
    QString row(const QString& sql) const { return rows(sql).join('\n'); }

    // Which reference rows the database holds: the tests' own, or those the build delivers.
    enum class Reference { Own, Delivered };

    bool prepare(bool withPatients = true, Reference reference = Reference::Own)
    {
        if (!dir.isValid() || (reference == Reference::Own && !seedReference(db()).isEmpty()))
            return false;
        if (withPatients && !seedPatients(db()).isEmpty())
            return false;
        context = std::make_unique<AppContext>(connection, dialogs, clock, QDir(dir.path()),
                                               dir.filePath(QStringLiteral("user.ini")));
        useDatabase(connection, dir);
        connection.open();
        connection.setErrorReporter([this](const QString& t, const QString& x) {
            errors << t + '|' + x;
            dialogs.inform(t, x);
        });
        CurrentUser& u = context->currentUser();
        u.setWeightMin(30);
        u.setWeightMax(200);
        u.setHeightMin(100);
        u.setHeightMax(220);
        u.setDoctorNo(QStringLiteral("7"));
        return true;
    }

    patients::TF_Hasta& open()
    {
        w = std::make_unique<patients::TF_Hasta>(*context);
        w->resize(1280, 860);
        w->show();
        QApplication::setActiveWindow(w.get());
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w.get());
        return *w;
    }

    template <typename T = QWidget>
    T* child(const QString& name) const
    {
        return w->findChild<T*>(name);
    }
    QAction* action(const QString& name) const { return child<QAction>(name); }
    bool trigger(const QString& name) const
    {
        QAction* a = action(name);
        if (!a || !a->isEnabled())
            return false;
        a->trigger();
        return true;
    }

    // Moves the dataset to the patient with the number.
    bool select(const QString& tc) const { return w->selectPatient(tc); }

    QString focusName() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("<none>");
    }
};

// Types text as key presses, Turkish letters included.
using zev::test::typeText;

// Focuses the editor, replaces its text by typing, and leaves it with Enter (which moves on).
inline void typeInto(QWidget* editor, const QString& text, bool leave = true)
{
    editor->setFocus(Qt::TabFocusReason);
    QWidget* target = editor;
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor))
        memo->selectAll();
    typeText(target, text);
    if (leave)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : editor, Qt::Key_Return);
}

// Chooses the entry of a lookup combo whose text equals `text`, as the user does from its list.
inline bool chooseEntry(QComboBox* combo, const QString& text)
{
    combo->setFocus(Qt::TabFocusReason);
    const int i = combo->findText(text);
    if (i < 0)
        return false;
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    return true;
}

}  // namespace zev::test
