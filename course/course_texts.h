#pragma once
// Captions, hints, questions and notices of the course window, as the users know them.

#include <QString>

namespace zev::course::texts {

inline const QString kWarning = QStringLiteral("Uyarı");
inline const QString kWindowCaption = QStringLiteral("Kür Hazırlama Modülü");

// pages
inline const QString kPageList = QStringLiteral("Kayıtlı Kür Listesi");
inline const QString kPageDetail = QStringLiteral("Kür Detayı");
inline const QString kPageLeaflets = QStringLiteral("İlaç Prospektüsü");
inline const QString kPageResources = QStringLiteral("Kaynak Bilgisi");
inline const QString kPageSut = QStringLiteral("Sağlık Uygulama Tebliğatı");
inline const QString kPageDrugReport = QStringLiteral("İlaç Kullanım Raporu");
inline const QString kDetailCaptionSuffix = QStringLiteral(" 'li Kür Detayı");

// commands
inline const QString kInsert = QStringLiteral("Yeni Kür (F4)");
inline const QString kEdit = QStringLiteral("Seçili Kür Düzenle");
inline const QString kCancel = QStringLiteral("Vazgeç");
inline const QString kDelete = QStringLiteral("Seçili Kür Sil");
inline const QString kSave = QStringLiteral("Kaydet");
inline const QString kExit = QStringLiteral("&Kapat");
inline const QString kSearch = QStringLiteral("Kayıt Ara (F3)");
inline const QString kFirst = QStringLiteral("İlk Kayıt");
inline const QString kPrior = QStringLiteral("Önceki Kayıt");
inline const QString kNext = QStringLiteral("Sonraki Kayıt");
inline const QString kLast = QStringLiteral("Son Kayıt");
inline const QString kPatientList = QStringLiteral("Tüm Hasta Listesi");
inline const QString kPatientListShort = QStringLiteral("Hasta Listesi");
inline const QString kFollowUp = QStringLiteral("Takip Ekranı");
inline const QString kPrint = QStringLiteral("Seçili Kürü Yazdır");
inline const QString kExcel = QStringLiteral("Excel'e Kaydet");
inline const QString kApprove = QStringLiteral("Kür Onayla");
inline const QString kPreviousValues = QStringLiteral("Önceki Kür Değerlerini Ver");
inline const QString kAddDrug = QStringLiteral("İlaç Ekle");
inline const QString kRemoveDrug = QStringLiteral("İlaç Sil");
inline const QString kDrugUp = QStringLiteral("Yukarı");
inline const QString kDrugDown = QStringLiteral("Aşağı");
inline const QString kAddDate = QStringLiteral("Tarih Ekle");
inline const QString kRemoveDate = QStringLiteral("Tarih Sil");
inline const QString kComputeGfr = QStringLiteral(" Gfr  Hesapla");
inline const QString kComputeDoses = QStringLiteral("Doz Hesapla");
inline const QString kEmesisWarning = QStringLiteral("  Emezis Uyarı");
inline const QString kFavourite = QStringLiteral("Favori Kür Düzenle");
inline const QString kPremedicationButton = QStringLiteral(" D    Ü    Z    E    N    L  E");

// detail page groups
inline const QString kGroupPatient = QStringLiteral("Hasta Bilgileri");
inline const QString kGroupDrugs = QStringLiteral("İlaç uygulamaları");
inline const QString kGroupApprovals = QStringLiteral("Uygulama Onay Bilgisi");
inline const QString kGroupDates = QStringLiteral("Uygulama Tarihleri");
inline const QString kGroupWarning = QStringLiteral("Dikkat");
inline const QString kGroupPremedication = QStringLiteral("Premedikasyon");
inline const QString kGroupNote = QStringLiteral("Kür Notu");
inline const QString kGroupLab = QStringLiteral("Laboratuar Bilgileri");
inline const QString kNoteCaptionSuffix = QStringLiteral(" .Seri Kür Notları ");
inline const QString kNoDecimals = QStringLiteral("Ondalık Yok");
inline const QString kPercent = QStringLiteral("%");
inline const QString kReduce = QStringLiteral("Azalt");
inline const QString kEmptyLabel = QStringLiteral("-");

// detail page fields
inline const QString kLabelTcNo = QStringLiteral("Dosya No/T.C. No (*)");
inline const QString kLabelName = QStringLiteral("Hasta İsmi");
inline const QString kLabelGroup = QStringLiteral("Grup Tanısı (*)");
inline const QString kLabelProtocol = QStringLiteral("Kür Protokolü");
inline const QString kLabelPlan = QStringLiteral("Plan (*)");
inline const QString kLabelHeight = QStringLiteral("Boy (*)");
inline const QString kLabelWeight = QStringLiteral("Kilo (*)");
inline const QString kLabelBsa = QStringLiteral("Vya (*)");
inline const QString kLabelCreatinine = QStringLiteral("Kreatinin");
inline const QString kLabelAge = QStringLiteral("Yaş (*)");
inline const QString kLabelGfr = QStringLiteral("Gfr");
inline const QString kMale = QStringLiteral("Erkek");
inline const QString kFemale = QStringLiteral("Bayan");
inline const QString kLabelSeries = QStringLiteral("Sıra");
inline const QString kLabelDiagnosis = QStringLiteral("Tanı");
inline const QString kLabelBloodGroup = QStringLiteral("Kan Grubu");
inline const QString kLabelPort = QStringLiteral("Port");
inline const QString kYes = QStringLiteral("Evet");
inline const QString kNo = QStringLiteral("Hayır");
inline const QString kLabelForbiddenArm = QStringLiteral("Yasaklı Kol :");
inline const QString kArmRight = QStringLiteral("SAĞ");
inline const QString kArmLeft = QStringLiteral("SOL");
inline const QString kArmNone = QStringLiteral("YOK");
inline const QString kLabelHistopathology = QStringLiteral("Histopatoloji");

// list page

// schedule label
inline const QString kCyclePrefix = QStringLiteral("Bu kür ");
inline const QString kCycleSuffix = QStringLiteral("günde bir uygulanacaktır.");

// notices
inline const QString kCompleteFirst = QStringLiteral("Kayıt İşleminizi Tamamlayınız.");

// application dates and approval
inline const QString kWithdraw = QStringLiteral("Kür Onay Kaldır");
inline const QString kPopupApprove = QStringLiteral("Kür Onayla");
inline const QString kPopupWithdraw = QStringLiteral("Kür Onay'ı İptal");
inline const QString kPopupReprepare = QStringLiteral("Doz Düzenleyerek Kürü Yeniden Kaydet");
inline const QString kAddApplication = QStringLiteral("&Yeni Uygulama Ekle");
inline const QString kDeleteApplication = QStringLiteral("Seçili Uygulama Sil");
inline const QString kAddApplicationQuestion = QStringLiteral("Yeni Uygulama Eklenecektir.Onaylıyor Musunuz?");
inline const QString kDeleteApplicationPrefix = QStringLiteral("Seçili ");
inline const QString kDeleteApplicationSuffix = QStringLiteral(" Silinecek.Onaylıyor Musunuz?");
inline const QString kNoApplicationToDelete = QStringLiteral("Silinecek Uygulama Bulunmadı");
inline const QString kApplicationNotSaved = QStringLiteral("Bu uygulama henüz kaydedilmediği için durumu değiştirilemez. Önce kürü kaydediniz.");
inline const QString kApplicationGone = QStringLiteral("Uygulama kaydı veritabanında bulunamadı; başka bir bilgisayardan silinmiş olabilir. İşlem yapılmadı.");
inline const QString kError = QStringLiteral("Hata");
// protocol choice and doses
inline const QString kNoBsa = QStringLiteral("Vya hesaplanmadı!");
inline const QString kNoGfr = QStringLiteral("GFR yazınız ya da \"kilo,kreatinin,yaş,cinsiyet\" girerek hesaplayınız");
// A typed dose that is no number: what was typed goes between the two parts.
inline const QString kUnreadableDoseHead = QStringLiteral("Girilen doz (");
inline const QString kUnreadableDoseTail =
    QStringLiteral(") sayı olarak okunamadı. Dozu rakamlarla giriniz; ondalık ayıracı virgüldür (örneğin 1,5 ya da 1250).");
// laboratory group and history views
inline const QString kLabSideLabel = QStringLiteral("       L abo r a t u a r");
inline const QString kLabSideHint = QStringLiteral("Labortuvar Sonuçları");
inline const QString kDrugList = QStringLiteral("İlaç Listesi");
inline const QString kRowsExpand = QStringLiteral("Satırları Genişlet");
inline const QString kRowsCollapse = QStringLiteral("Satırları Daralt");
inline const QString kSutNote = QStringLiteral(
    "Mevcut sut 2015 tarihli son güncel suttur. Sut güncellendiğinde raporlar klasörüne güncel sut pdf'ye "
    "çevrilerek 'sut.pdf' şeklinde eklenmelidir.");

// saving a course
inline const QString kNoTcNo = QStringLiteral("Hasta T.C. No Bilgisi Girmelisiniz");
inline const QString kFinishFavourite = QStringLiteral("Öncelikle Favori İşleminizi Sonlandırınız");
inline const QString kPatientNotFound = QStringLiteral(
    "Bu Hasta T.C. No Bilgisi Hasta Kayıtlarında Bulunamamıştır.Kayıt İşlemine Devam Etmek İçin Hasta Kayıtı "
    "Gerçekleştirmelisiniz.");
inline const QString kNoGroup = QStringLiteral("Hasta Tanı Bilgisi Girmelisiniz");
inline const QString kNoProtocol = QStringLiteral("Hasta Kür Bilgisi Girmelisiniz");
inline const QString kNoPlan = QStringLiteral("Hasta Kür Plan Bilgisi Girmelisiniz");
inline const QString kNoAge = QStringLiteral("Hasta Yaşı Bilgisi Girmelisiniz");
inline const QString kNoHeight = QStringLiteral("Hasta Boy Bilgisi Girmelisiniz");
inline const QString kNoWeight = QStringLiteral("Hasta Kilo Bilgisi Girmelisiniz");
inline const QString kNoBsaValue = QStringLiteral("Hasta Vya Bilgisi Girmelisiniz");
inline const QString kRowPrefix = QStringLiteral(" .Nolu Satır İçin ");
inline const QString kRowNoDrug = QStringLiteral("( İlaç Boş Geçilemez )");
inline const QString kRowNoDose = QStringLiteral("( İlaç Dozu Boş Geçilemez )");
inline const QString kRowNoUnit = QStringLiteral("( İlaç Birim Boş Geçilemez )");
inline const QString kRowNoComputed = QStringLiteral("( İlaç Hesaplanan Boş Geçilemez )");
inline const QString kRowNoAdministration = QStringLiteral("( İlaç Veriliş Şekli Boş Geçilemez )");
inline const QString kRowNoDay = QStringLiteral("( En Az Bir Gün Belirtmelisiniz )");
inline const QString kMissingValuesHead = QStringLiteral("Veri Girilmeyen Alanlarınız Mevcuttur.\r\n");
inline const QString kMissingValuesTail = QStringLiteral("Hataları Düzeltmek İster Misiniz?");
inline const QString kReductionHead = QStringLiteral("Yüzde ");
inline const QString kReductionTail = QStringLiteral(" Doz Redüksiyonu Uygulanmıştır Devam Edilsin mi?");
inline const QString kSaveQuestionTail = QStringLiteral(" Bilgileri Kayıt Edilsin Mi?");

// drug list editing, emesis guidance, premedication and favourites
inline const QString kAddDrugCaption = QStringLiteral("&Yeni İlaç Ekle");
inline const QString kRemoveDrugCaption = QStringLiteral("&Seçili İlacı Sil");
inline const QString kDrugUpCaption = QStringLiteral("İlacı Yukarı Al");
inline const QString kDrugDownCaption = QStringLiteral("İlacı Aşağı Al");
inline const QString kAddDrugQuestion = QStringLiteral("Yeni İlaç Eklenecektir.Onaylıyor Musunuz?");
inline const QString kNoDrugToRemove = QStringLiteral("Silinecek İlaç Bulunmadı");
inline const QString kRemoveDrugPrefix = QStringLiteral("Seçili ");
inline const QString kRemoveDrugSuffix = QStringLiteral(" Silinecek.Onaylıyor Musunuz?");
inline const QString kChooseDrugFirst = QStringLiteral("Lütfen listeden bir ilaç seçiniz.");
inline const QString kEmesisAction = QStringLiteral("Emezis Uyarı");
inline const QString kChooseProtocolFirst = QStringLiteral("Lütfen önce kürü seçiniz");
inline const QString kFavoriteSave = QStringLiteral(" Kaydet");
inline const QString kFavoriteDelete = QStringLiteral("Sil");
inline const QString kFavoriteShowColumn = QStringLiteral("Veriliş Zamanı - Değer Sütunu Ekle");
inline const QString kFavoriteCancel = QStringLiteral("Vazgeç");
inline const QString kFavoriteHideColumn = QStringLiteral("Veriliş Zamanı - Değer Sütunu Sil");
inline const QString kFavoriteCancelQuestion = QStringLiteral("Favori Kayıt İşlemi İptal Edilecektir.Onaylıyor Musunuz?");
inline const QString kFavoriteSaveQuestion = QStringLiteral("Düzenlediğiniz Kür Favori Olarak Kayıt Edilsin Mi?");
inline const QString kFavoritePremedicationQuestion = QStringLiteral("PREMEDİKASYON BİLGİSİ BU FAVORİ KÜR İÇİN SİSTEME KAYDEDİLSİN Mİ?");
inline const QString kFavoriteNameTitle = QStringLiteral("Favori İsmi Giriniz");
inline const QString kFavoriteNamePrompt = QStringLiteral("Değer : ");
inline constexpr int kFavoriteNoteLength = 255;
inline const QString kFavoritePremedicationTooLong = QStringLiteral(
    "Premedikasyon bilgisi %1 karakterdir; favori kürde en fazla %2 karakter saklanabilir.\r\n"
    "Favori premedikasyon bilgisi olmadan kaydedilsin mi?");
inline const QString kFavoriteNameTooLong = QStringLiteral("Favori ismi en fazla 255 karakter olabilir.");
inline const QString kFavoriteFixedQuestion = QStringLiteral("Sabit Değerde \"21 GÜNDE BİR V.B\" bir gün dönüşümü mü kaydetmek istiyorsunuz");
inline const QString kFavoriteFixedQuestionNoBase = QStringLiteral("Sabit Değerde bir gün dönüşümü mü kaydetmek istiyorsunuz");
inline const QString kFavoriteIntervalTitle = QStringLiteral("Kaç Günde Bir?");
inline const QString kFavoritePatternHelp = QStringLiteral("Farklı gün dönüşümü için\r\nÖrneğin \"2 kez 7 günde bir 1 kez 14 günde bir\" eklemek istiyorsanız =\r\n\"_2_7_1_14\" şeklinde ekleyiniz");
inline const QString kFavoritePatternPrompt = QStringLiteral("Lütfen _1_7_1_14 şeklinde giriniz");
inline const QString kFavoriteFixedPrompt = QStringLiteral("Lütfen Protokolün sabit bir sayı ile kaç günde bir olduğunu belirtiniz.");
inline const QString kFavoriteBadInterval = QStringLiteral("Gün sayısı 1 ile 365 arasında bir tam sayı olmalıdır.");
inline const QString kFavoriteNoDrugs = QStringLiteral("Favori olarak kaydedilecek ilaç bulunmamaktadır.");
inline const QString kFavoriteSaved = QStringLiteral("Tebrikler!!!Favori Kayıtınız Başarı İle Gerçekleşmiştir");
inline const QString kFavoriteDeleteSuffix = QStringLiteral(" Favori Silinsin Mi?");
inline const QString kFavoriteDeleted = QStringLiteral("Başarıyla Favori Olarak Kaydedilen Kür Protokolü Silindi");
inline const QString kFavoriteInUse = QStringLiteral(
    "Bu favori kür protokolü kayıtlı kürlerde kullanıldığı için silinemez; silinirse o kürlerin ilaç adları kaybolur.");
inline const QString kFavoriteNotAFavorite = QStringLiteral("Yalnızca favori kür protokolleri silinebilir.");
inline const QString kDayColumnCaption = QStringLiteral("Veriliş Zamanı");

}  // namespace zev::course::texts
