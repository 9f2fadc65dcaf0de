#pragma once
// The printed documents over a temporary program folder with a fresh database: a hospital with
// its logo, a doctor, a diagnosis, a histopathology, a plan, two protocols with their drugs and
// monographs; scripted boxes, a fixed clock (23.12.2026 10:00) and the Turkish locale.

#include "app_context.h"
#include "connection.h"
#include "fixed_clock.h"
#include "pdf_text.h"
#include "plain_sql.h"
#include "report_engine.h"
#include "scripted_dialogs.h"
#include "temp_program_dir.h"
#include "turkish_locale.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <memory>

namespace zev::test {

inline QString seedReference(const QString& path)
{
    return execSql(path, QString::fromUtf8(
        "INSERT INTO t_hastane_tanim (Kimlik,KURUM_ADI,KURUM_LOGO,KURUM_ADRES,KURUM_TELEFON) VALUES"
        " (1,'Ankara Şehir Hastanesi Tıbbi Onkoloji','logo.png','Çankaya','0312');"
        "INSERT INTO t_doktor_tanim (ID,AD,SOYAD,UNVAN) VALUES (7,'Ayşe','Yılmaz','Uzm. Dr.');"
        "INSERT INTO t_tani_icd (ID,ICD_ALT,ICD_GENEL,ACIKLAMA) VALUES (9001,'C50','C50','Meme kanseri');"
        "INSERT INTO t_plan (ID,ACIKLAMA) VALUES (901,'Adjuvan');"
        "INSERT INTO t_tani_patoloji (ID,ICD_ALT,\"PATOLOJİ\") VALUES (9101,'C50','İnvaziv duktal karsinom');"
        "INSERT INTO t_kur (ID,K_ADI,PROTOKOL_ID,GUN_SAYI,GUNDIGER) VALUES (9501,'AC-T Deneme',9501,21,NULL),"
        " (9502,'Haftalık Deneme',9502,NULL,'Yedi');"
        "INSERT INTO t_kur_detay (ID,KUR_ID,ILAC) VALUES (95011,9501,'Doksorubisin Test'),"
        " (95012,9501,'Siklofosfamid Test'),(95013,9502,'Paklitaksel Test');"
        "INSERT INTO t_ilac (ILAC_ID,ILAC_ADI,YAN_ETKI) VALUES (9001,'Doksorubisin Test','Kalp yetmezliği, saç dökülmesi'),"
        " (9002,'Siklofosfamid Test','Hemorajik sistit'),(9003,'Paklitaksel Test','Nöropati'),"
        " (9004,'Başka İlaç','Bu kürde yok');"));
}

// Course 801: a woman with a port, right arm barred, 20 % reduction, premedication, histopathology,
// two drugs stored out of order and four dated applications; one application of another course.
inline QString seedCourses(const QString& path)
{
    return execSql(path, QString::fromUtf8(
    "INSERT INTO t_hasta_kur (Id,TC_No,Isim,Kur_Id,Plan_Id,Boy,Kilo,Yas,Vya,Cinsiyet,Doktor_Id,TANI_ICD,"
    " HISTOPATOLOJI_ID,KAN_GRUBU,PORT,YASAKLI_KOL,DOZ_REDUKSIYON,PREMEDIKASYON,UYG_DIK_HUS,Seri_No) VALUES"
    " (801,'12345678901','Ayşe O''Brien Çelik',9501,901,165,62,54,1.68,'K',7,9001,9101,'A Rh+',1,1,20,"
    "  'Deksametazon 8 mg IV','Ekstravazasyona dikkat',1),"
    " (802,'12345678901','Ayşe O''Brien Çelik',9502,901,165,60,54,1.66,'E',7,9001,NULL,'A Rh+',0,0,NULL,'',NULL,2);"
    "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID,ILAC_ID,DOZ,HESAP_DOZ,BIRIM_1,BIRIM_2,VERILIS_SEKLI,GUN_1,GUN_2,GUN_3,SIRA_NO) VALUES"
    " (801,95012,600,1006.8,'mg/m²','mg','IV infüzyon','1.gün',NULL,NULL,2),"
    " (801,95011,60,100.5,'mg/m²','mg','IV puşe','1.gün','8.gün','15.gün',1),"
    " (802,95013,80,132.8,'mg/m²','mg','IV 1 saat','1.gün',NULL,NULL,1);"
    "INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM) VALUES"
    " (5001,801,9501,'1. Uygulama','2026-12-01','12345678901',2),"
    " (5002,801,9501,'2. Uygulama','2026-12-22','12345678901',1),"
    " (5003,801,9501,'3. Uygulama','2027-01-12','12345678901',0),"
    " (5004,801,9501,'4. Uygulama','2027-02-02','12345678901',3),"
    " (5005,802,9502,'Hafta 1','1899-01-30','12345678901',0),"
    " (5006,802,9502,'Hafta 2','2027-03-01','12345678901',1);"));
}

inline QImage sampleLogo()
{
    QImage logo(240, 120, QImage::Format_RGB32);
    logo.fill(QColor(20, 90, 160));
    QPainter p(&logo);
    p.fillRect(20, 20, 200, 80, Qt::white);
    return logo;
}

struct FormsFixture {
    TempProgramDir dir;
    ScriptedDialogs dialogs;
    FixedClock clock;
    Connection connection;
    std::unique_ptr<AppContext> context;
    QStringList errors;

    ~FormsFixture() { context.reset(); }

    QString db() const { return dir.databasePath(); }

    bool prepare(bool withLogo = true)
    {
        if (!dir.isValid() || !seedReference(db()).isEmpty())
            return false;
        context = std::make_unique<AppContext>(connection, dialogs, clock, QDir(dir.path()), dir.filePath(QStringLiteral("user.ini")));
        useDatabase(connection, dir);
        connection.open();
        connection.setErrorReporter([this](const QString& t, const QString& x) {
            errors << t + '|' + x;
            dialogs.inform(t, x);
        });
        context->currentUser().setDoctorNo(QStringLiteral("7"));
        context->currentUser().setUserName(QStringLiteral("Ayşe.Yılmaz"));
        setLogo(withLogo);
        return true;
    }

    void setLogo(bool on)
    {
        context->currentUser().setLogoFlag(on);
        context->hospitalLogo = on ? sampleLogo() : QImage();
    }

    QString sql(const QString& statements) const { return execSql(db(), statements); }

    // The pages of a rendered report as text, blanks squeezed; kept as pictures when asked.
    QStringList pages(forms::Report& report, const QString& name) const
    {
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        if (!report.writePdf(pdf))
            return {};
        keepPictures(pdf, name);
        QStringList out;
        for (const QString& p : pdfPages(pdf))
            out << squeezed(p);
        return out;
    }
};

// How many pictures a PDF holds (pdfimages of poppler-utils).
inline int pdfImageCount(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return int(lines.size()) - 2;  // two heading lines
}

}  // namespace zev::test
