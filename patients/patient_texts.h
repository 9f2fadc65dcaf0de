#pragma once
// Captions, hints, questions and notices of the patient window, as the users know them.

#include <QString>

namespace zev::patients::texts {

inline const QString kWarning = QStringLiteral("Uyarı");
inline const QString kWindowCaption = QStringLiteral("Hasta Tanım Bilgileri");

// pages
inline const QString kPageList = QStringLiteral("Hasta &Listesi");
inline const QString kPageDetail = QStringLiteral("&Detay");
inline const QString kPageFollowUp = QStringLiteral("Takip Ekranı");
inline const QString kDetailCaptionSuffix = QStringLiteral(" Adlı Hasta Detayı");
inline const QString kFollowUpCaptionSuffix = QStringLiteral(" Hasta Takip Ekranı");
inline const QString kPageFollowUpList = QStringLiteral("Takip Listesi");
inline const QString kPageFollowUpDetail = QStringLiteral("Takip Detayı");

// commands: patient pages / follow-up page
inline const QString kInsertPatient = QStringLiteral("Yeni Hasta Ekle");
inline const QString kInsertFollowUp = QStringLiteral("Yeni Takip Ekle");
inline const QString kEditPatient = QStringLiteral("Hasta Bilgilerini Değiştir");
inline const QString kEditFollowUp = QStringLiteral("Takip Bilgilerini Değiştir");
inline const QString kDeletePatient = QStringLiteral("Hasta Kaydını Sil");
inline const QString kDeleteFollowUp = QStringLiteral("Takip Bilgisi Sil");
inline const QString kSave = QStringLiteral("Kaydet");
inline const QString kCancel = QStringLiteral("Vazgeç");
inline const QString kCancelHint = QStringLiteral("Değişiklikleri İptal Et");
inline const QString kExit = QStringLiteral("&Kapat");
inline const QString kFirst = QStringLiteral("İlk Kayıt");
inline const QString kPrior = QStringLiteral("Önceki Kayıt");
inline const QString kNext = QStringLiteral("Sonraki Kayıt");
inline const QString kLast = QStringLiteral("Son Kayıt");
inline const QString kSearch = QStringLiteral("Kayıt Ara (F3)");
inline const QString kExcel = QStringLiteral("Excel");
inline const QString kReport = QStringLiteral("Epikriz Raporu (Ctrl+P)");
inline const QString kCourse = QStringLiteral("Kür Modülü");
inline const QString kAddDisease = QStringLiteral("Hastalık Ekle");
inline const QString kRemoveDisease = QStringLiteral("Hastalık Sil");
inline const QString kRecordKind = QStringLiteral("Kayıt Tipi");
inline const QString kExportBaseName = QStringLiteral("Hasta Kayıtları");

// list page

// questions; the record's name stands in front of each
inline const QString kAskEdit = QStringLiteral(" Bilgileri Düzenlesin Mi?");
inline const QString kAskSave = QStringLiteral(" Bilgileri Kayıt Edilsin Mi?");
inline const QString kAskDeletePatient = QStringLiteral(" Seçili Hasta Silinsin Mi?");
inline const QString kAskDeleteFollowUp = QStringLiteral(" Seçili Hasta Takip Silinsin Mi?");
inline const QString kAskCancel = QStringLiteral("Kayıt İşleminden Vazgeçilsin Mi?");

// notices
inline const QString kCompleteFirst = QStringLiteral("Kayıt İşleminizi Tamamlayınız.");
inline const QString kDuplicateTcNo
    = QStringLiteral("Bu Hasta T.C. No Bilgisi Daha Önce Girilmiştir.Lütfen T.C No'ya Düzeltiniz");
inline const QString kDateAfterToday = QStringLiteral("Girilen Tarih Günün Tarihinden Büyük Olamaz");
inline const QString kDiagnosisDateAfterToday = QStringLiteral("Tanı Tarihi Günün Tarihinden Büyük Olamaz");
inline const QString kOperationDateAfterToday = QStringLiteral("Operasyon Tarihi Günün Tarihinden Büyük Olamaz");
inline const QString kChooseCity = QStringLiteral("Şehir Seçimi Yapmalısınız");
inline const QString kChooseDiagnosis = QStringLiteral("Hasta Tanı Bilgisi Seçmelisiniz.");
inline const QString kNoDiseaseChosen = QStringLiteral("Hiçbir Tanı Seçmediniz.Lütfen Tanı Seçiniz");
inline const QString kDiseaseTwice = QStringLiteral("Bu Hastalık Daha Önce Kayıt Edilmiştir.Lütfen Düzeltiniz");
inline const QString kTcNoChanged
    = QStringLiteral("Hasta'nın T.C No'su Değiştiği İçin Güncellemeler Gerçekleşecektir!!!");
inline const QString kAgeError = QStringLiteral("Girilen Tarihte Hata Bulunmaktadır.Lütfen Düzeltiniz");

inline const QString kNeedTcNo = QStringLiteral("Hasta T.C. No Bilgisi Girmelisiniz");
inline const QString kNeedName = QStringLiteral("Hasta Adı Bilgisi Girmelisiniz");
inline const QString kNeedSurname = QStringLiteral("Hasta Soyadı Bilgisi Girmelisiniz");
inline const QString kNeedSex = QStringLiteral("Hasta Cinsiyet Bilgisi Girmelisiniz");
inline const QString kNeedBirthDate = QStringLiteral("Hasta Doğum Tarihi Bilgisi Girmelisiniz");
inline const QString kNeedHeight = QStringLiteral("Hasta Boy Bilgisi Girmelisiniz");
inline const QString kNeedWeight = QStringLiteral("Hasta Kilo Bilgisi Girmelisiniz");
inline const QString kNeedDiagnosis = QStringLiteral("Hasta Tani Bilgisi Girmelisiniz");
inline const QString kNeedAge = QStringLiteral("Hasta Yaşı Bilgisi Girmelisiniz");

// delete guards; the patient's name stands in front
inline const QString kHasCourse
    = QStringLiteral(" Seçili Hasta İçin Kür Kayıtı Bulunmaktadır.Hastayı Silemezsiniz!!!");
inline const QString kHasLab
    = QStringLiteral(" Seçili Hasta İçin Laborotuar Kayıtı Bulunmaktadır.Hastayı Silemezsiniz!!!");
inline const QString kHasFollowUp
    = QStringLiteral(" Seçili Hasta İçin Takip Bilgisi Bulunmaktadır.Hastayı Silemezsiniz!!!");

// follow-up entry from the main window
inline const QString kTcNoNotFound = QStringLiteral("Girilen T.C. No Bulunmadı. Yeni Hasta Kayıtı Yapmalısınız");

// follow-up list page
inline const QString kShowAllRecords = QStringLiteral("Tüm Kayıtları Göster");
inline const QString kLabListOpen = QStringLiteral("Laboratuar Listesi  - ");
inline const QString kLabListClosed = QStringLiteral("Laboratuar Listesi  + ");
inline const QString kRadListOpen = QStringLiteral("Radyoloji Listesi - ");
inline const QString kRadListClosed = QStringLiteral("Radyoloji Listesi + ");
inline const QString kNucListOpen = QStringLiteral("Nükleer Listesi - ");
inline const QString kNucListClosed = QStringLiteral("Nükleer Listesi + ");

// comorbidities
inline const QString kAllDiagnoses = QStringLiteral("Tüm Tanılar");
inline const QString kDiseasePicker = QStringLiteral("Tanı (*)");

}  // namespace zev::patients::texts
