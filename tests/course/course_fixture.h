#pragma once
// The course window in a temporary program folder with a copy of the delivered database (its
// protocol catalogue, plans, diagnosis groups and codes), a doctor, a few saved courses seeded
// with plain SQL, scripted boxes, a fixed clock and the Turkish regional settings.

#include "app_context.h"
#include "connection.h"
#include "course_window.h"
#include "fixed_clock.h"
#include "plain_sql.h"
#include "scripted_dialogs.h"
#include "temp_program_dir.h"
#include "turkish_locale.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <memory>

namespace zev::test {

// Four courses: 101 and 104 of the same patient, who has no follow-ups; 102 of a patient with an
// apostrophe in her name, two follow-up diagnoses and a protocol whose schedule is a text; 103 of
// a protocol that has no schedule at all.
inline QString seedCourses(const QString& path)
{
    return execSql(path, QString::fromUtf8(
        "INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (7,'Ayşe','Yılmaz'),(8,'Can','Demir');"
        "INSERT INTO t_tani (ID,ACIKLAMA,TUR,SIRA_NO) VALUES (900,'DENEME PROTOKOLÜ','18',1);"
        "INSERT INTO t_kur (ID,K_ADI,PROTOKOL_ID,GUN_SAYI,GUNDIGER) VALUES (900,'DENEME',900,NULL,NULL);"
        "INSERT INTO t_hasta_takip (TC_NO,TARIH,TANI_ID) VALUES ('22212300000','2026-10-01',264),"
        " ('22212300000','2026-10-05',1),('22212300000','2026-10-08',264),('33333333333','2026-08-01',500);"
        "INSERT INTO t_hasta_kur (Id,TC_No,Isim,Tani_Id,Kur_Id,Plan_Id,Boy,Kilo,Yas,Vya,Kreatinin,Gfr,Cinsiyet,"
        " Seri_No,Tarih,Doktor_Id,KUR_TARIHI,KUR_ONAY_TARIHI,TANI_ICD,HISTOPATOLOJI_ID,KAN_GRUBU,PORT,YASAKLI_KOL,"
        " DOZ_REDUKSIYON,VIZIT_BILGISI,KT_DEGISIM_SEBEBI) VALUES"
        " (101,'11111111111','İsmail Işık',1,1,1,175,80,60,1.96,0.9,78.5,'E',1,'2026-11-30 09:15:00',7,"
        "  '2026-12-01','2026-12-02',263,10101,'A Rh+',1,2,0,'Nötropeni yok',NULL),"
        " (102,'22212300000','Ayşe O''Brien',15,12,3,160,62,45,1.65,1.1,66,'K',2,'2026-10-10 10:00:00',8,"
        "  '2026-10-12',NULL,264,10102,'0 Rh-',0,0,20,NULL,'Progresyon'),"
        " (103,'33333333333','Mehmet Çelik',2,900,2,180,90,70,2.1,1.3,55,'E',1,'2026-09-01 08:00:00',7,"
        "  '2026-09-02',NULL,NULL,NULL,NULL,0,1,0,NULL,NULL),"
        " (104,'11111111111','İsmail Işık',1,20,4,175,78,60,1.94,0.9,80,'E',2,'2026-12-20 11:00:00',7,"
        "  '2026-12-22',NULL,263,10101,'A Rh+',1,2,0,NULL,NULL);"));
}

struct CourseFixture {
    TempProgramDir dir;
    ScriptedDialogs dialogs;
    FixedClock clock;
    Connection connection;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<course::TF_KurHazirlama> w;
    QStringList errors;  // "Hata" boxes

    ~CourseFixture()
    {
        w.reset();
        context.reset();
    }

    QString db() const { return dir.databasePath(); }

    bool prepare(bool withCourses = true)
    {
        if (!dir.isValid() || (withCourses && !seedCourses(db()).isEmpty()))
            return false;
        context = std::make_unique<AppContext>(connection, dialogs, clock, QDir(dir.path()),
                                               dir.filePath(QStringLiteral("user.ini")));
        useDatabase(connection, dir);
        connection.open();
        connection.setErrorReporter([this](const QString& t, const QString& x) {
            errors << t + '|' + x;
            dialogs.inform(t, x);
        });
        context->currentUser().setDoctorNo(QStringLiteral("7"));
        return true;
    }

    course::TF_KurHazirlama& open()
    {
        w = std::make_unique<course::TF_KurHazirlama>(*context);
        w->resize(1400, 900);
        w->show();
        QApplication::setActiveWindow(w.get());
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
    bool select(int id) const { return w->qHasta_Tedavi.locate(QStringLiteral("Id"), id); }
    int currentId() const { return w->qHasta_Tedavi.field(QStringLiteral("Id")).asInt(); }
};

}  // namespace zev::test
