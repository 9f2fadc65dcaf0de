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
        "INSERT INTO t_tani_patoloji (ID,ICD_ALT,[PATOLOJİ]) VALUES (9101,'C50','İnvaziv duktal karsinom');"
        "INSERT INTO t_kur (ID,K_ADI,PROTOKOL_ID,GUN_SAYI,GUNDIGER) VALUES (9501,'AC-T Deneme',9501,21,NULL),"
        " (9502,'Haftalık Deneme',9502,NULL,'Yedi');"
        "INSERT INTO t_kur_detay (ID,KUR_ID,ILAC) VALUES (95011,9501,'Doksorubisin Test'),"
        " (95012,9501,'Siklofosfamid Test'),(95013,9502,'Paklitaksel Test');"
        "INSERT INTO t_ilac (ILAC_ID,ILAC_ADI,YAN_ETKI) VALUES (9001,'Doksorubisin Test','Kalp yetmezliği, saç dökülmesi'),"
        " (9002,'Siklofosfamid Test','Hemorajik sistit'),(9003,'Paklitaksel Test','Nöropati'),"
        " (9004,'Başka İlaç','Bu kürde yok');"));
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
        connection.setDatabasePath(db());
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
