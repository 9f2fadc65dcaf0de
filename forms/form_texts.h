#pragma once
// The texts of the printed documents and of their messages, as the system uses them.

#include <QString>

namespace zev::forms {

inline const QString kWarningTitle = QStringLiteral("Uyarı");

// Patient summary.
inline const QString kSummaryQuestion = QStringLiteral("Epikriz Raporu Alınsın Mı?");
inline const QString kSummaryNoData =
    QStringLiteral("Takip Bilgisi/Onaylı Kür Kayıdı Bulunmadığından Epikriz Raporu Alınamamaktadır");

// Course order and drug usage report.
inline const QString kNoLogo = QStringLiteral("Kurum Logosu Programa Kayıt Edilmemiş. Lütfen Kayıt Ediniz");
inline const QString kFemale = QStringLiteral("BAYAN");
inline const QString kMale = QStringLiteral("ERKEK");
inline const QString kPortYes = QStringLiteral("VAR");
inline const QString kPortNo = QStringLiteral("YOK");
inline const QString kArmNone = QStringLiteral("YOK");
inline const QString kArmRight = QStringLiteral("SAĞ KOL");
inline const QString kArmLeft = QStringLiteral("SOL KOL");
inline const QString kScheduleBefore = QStringLiteral("Bu Kür ");
inline const QString kScheduleAfter = QStringLiteral(" Günde Bir Uygulanacaktır");
// The course's second-doctor verification on the course order.
inline const QString kVerifiedBy = QStringLiteral("Doz ve vücut ölçüleri ikinci hekim tarafından doğrulanmıştır: ");
inline const QString kNotVerified = QStringLiteral("Bu kür ikinci bir hekim tarafından doğrulanmamıştır.");
// One line per safety check a user went past for the course, under the verification line.
inline const QString kOverrideLine = QStringLiteral("Onay istisnası: %1 — %2 — Sebep: %3 (%4, %5)");
inline const QString kReductionBefore = QStringLiteral("Bu protokolde %  ");
inline const QString kReductionAfter = QStringLiteral("  doz redüksiyonu uygulanmıştır.");
inline const QString kApplicationWithStatus =
    QStringLiteral("[frxKur_Uygulama.\"TARIH\"] / [frxKur_Uygulama.\"CALC_ONAY_DRM\"]");
inline const QString kDiagnosisTemplate = QStringLiteral("[frxYazdir.\"t.ACIKLAMA\"]");

// The input page "İlaç Kullanım Raporu".
inline const QString kStandardSupportiveDrugs = QStringLiteral(
    "GRANİSETRON HCL-Ağızdan katı 3x1 adet (gün)\r\nGRANİSETRON HCL-Parenteral 3x1 adet (gün)\r\n"
    "ONDANSETRON-Ağızdan katı 3x1 adet (gün)\r\nONDANSETRON-Parenteral 3x1 adet (gün)\r\n"
    "PALONOSETRON-Parenteral 1x1 adet (hafta)\r\nAPREPİTANT 1X1 ADET (GÜN)\r\nLENOGRASTİM 1X34 MÜ (GÜN)\r\n"
    "FİLGRASTİM 1X30 MÜ (GÜN)\r\nFİLGRASTİM 1X48 MÜ (GÜN)");
inline const QString kExemptionText = QStringLiteral(
    "Hastanın yukarıda madde ismi,kullanım dozu ve adedi belirtilen hastalığıile ilgili ilaçlarını 6 ay süre ile "
    "kullanması gerekmekte olup, hasta katılım payından muaftır.\r\n\r\n*İlaç Muafiyeti Protokol No:İlaç Muafiyet "
    "Raporlarının ayrıca kaydedildiği protokol defterini ifade eder.");

// Preview.
inline const QString kSavePdf = QStringLiteral("PDF Olarak Kaydet");
inline const QString kPdfFilter = QStringLiteral("PDF Dosyaları (*.pdf)");
inline const QString kPdfNotSaved = QStringLiteral("PDF Dosyası Kaydedilemedi: ");

}  // namespace zev::forms
