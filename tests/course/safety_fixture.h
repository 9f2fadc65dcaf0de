#pragma once
// The safety checks over a copy of the delivered database: two doctors, a patient with two
// earlier courses (different body surface areas, doxorubicin and epirubicin, applications approved
// and cancelled) and a course being prepared, laboratory records, scripted boxes, a fixed clock
// (23.12.2026 10:00) and the Turkish regional settings.

#include "app_context.h"
#include "connection.h"
#include "fixed_clock.h"
#include "plain_sql.h"
#include "scripted_dialogs.h"
#include "temp_program_dir.h"
#include "turkish_locale.h"

#include <QDir>
#include <memory>

namespace zev::test {

inline constexpr qint64 kDoxorubicin = 9001, kEpirubicin = 9002, kVincristine = 9003, kCyclophosphamide = 9004;
inline const QString kPatient = QStringLiteral("12312312312");
inline const QString kPassword = QStringLiteral("Gizli.2026");

inline QString seedSafety(const QString& path)
{
    return execSql(path, QString::fromUtf8(
        "INSERT INTO t_doktor_tanim (ID,AD,SOYAD) VALUES (7,'Ayşe','Yılmaz'),(8,'Can','Demir');"
        "INSERT INTO t_kur_detay (ID,KUR_ID,ILAC,DOZ,BIRIM_1,BIRIM_2,STATU) VALUES"
        " (9001,0,'DOKSORUBİSİN',60,'mg/m²','mg',2),(9002,0,'EPİRUBİSİN',100,'mg/m²','mg',2),"
        " (9003,0,'VİNKRİSTİN',1.4,'mg/m²','mg',2),(9004,0,'SİKLOFOSFAMİD',600,'mg/m²','mg',2);"
        "INSERT INTO t_hastane_tanim (KURUM_ADI,TOTALBILIRUBIN_UST) VALUES ('Deneme Hastanesi',1.2);"
        // Course 1: BSA 2,00, doxorubicin 120 mg: four approved, one cancelled -> 240 mg/m².
        "INSERT INTO t_hasta_kur (Id,TC_No,Isim,Kur_Id,Boy,Kilo,Yas,Vya,Kreatinin,Gfr,Cinsiyet,Doktor_Id,DOZ_REDUKSIYON) VALUES"
        " (1,'12312312312','Ayşe O''Brien',1,180,80,50,2.0,0.9,111,'K',7,0),"
        // Course 2: BSA 1,50, epirubicin 150 mg: two approved -> 200 mg/m² = 134 doxorubicin-equivalent.
        " (2,'12312312312','Ayşe O''Brien',1,150,52,51,1.5,0.9,70,'K',7,0),"
        // Course 3, being prepared: 165 cm, 64 kg (BSA 1,70), creatinine 0,8, 55 years (GFR 80).
        " (3,'12312312312','Ayşe O''Brien',1,165,64,55,1.7,0.8,80,'K',7,0);"
        "INSERT INTO t_hasta_kur_detay VALUES (1,9001,60,120,'mg/m²','mg','IV',4,'1. gün',NULL,NULL,NULL,NULL,NULL,NULL,NULL,1),"
        " (2,9002,100,150,'mg/m²','mg','IV',4,'1. gün',NULL,NULL,NULL,NULL,NULL,NULL,NULL,1),"
        " (3,9001,60,102,'mg/m²','mg','IV',4,'1. gün',NULL,NULL,NULL,NULL,NULL,NULL,NULL,1),"
        " (3,9004,600,1020,'mg/m²','mg','IV',4,'1. gün',NULL,NULL,NULL,NULL,NULL,NULL,NULL,2);"
        "INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI) VALUES"
        " (1,1,'1. Kür','2026-01-05','12312312312',2,'2026-01-05'),(1,1,'2. Kür','2026-01-26','12312312312',2,'2026-01-26'),"
        " (1,1,'3. Kür','2026-02-16','12312312312',2,'2026-02-16'),(1,1,'4. Kür','2026-03-09','12312312312',2,'2026-03-09'),"
        " (1,1,'5. Kür','2026-03-30','12312312312',3,'2026-03-30'),"
        " (2,1,'1. Kür','2026-06-01','12312312312',2,'2026-06-01'),(2,1,'2. Kür','2026-06-22','12312312312',2,'2026-06-22');"));
}

struct SafetyFixture {
    TempProgramDir dir;
    ScriptedDialogs dialogs;
    FixedClock clock;
    Connection connection;
    std::unique_ptr<AppContext> context;
    QStringList errors;

    ~SafetyFixture() { context.reset(); }

    QString db() const { return dir.databasePath(); }

    bool prepare()
    {
        useTurkishLocale();
        if (!dir.isValid() || !seedSafety(db()).isEmpty())
            return false;
        context = std::make_unique<AppContext>(connection, dialogs, clock, QDir(dir.path()), dir.filePath(QStringLiteral("user.ini")));
        useDatabase(connection, dir);
        connection.open();
        connection.setErrorReporter([this](const QString& t, const QString& x) {
            errors << t + '|' + x;
            dialogs.inform(t, x);
        });
        context->currentUser().setUserName(QStringLiteral("Ayşe.Yılmaz"));
        context->currentUser().setDoctorNo(QStringLiteral("7"));
        context->settings().setPassword(kPassword);
        return true;
    }

    QStringList rows(const QString& sql) const { return readRows(db(), sql); }
    QString exec(const QString& sql) const { return execSql(db(), sql); }
};

}  // namespace zev::test
