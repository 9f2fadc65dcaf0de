#pragma once
// "Kemoterapi Değişim Sebebi": when a patient starts a new series, why the chemotherapy changes.
// Five reasons in three columns, the text for "DİĞER" and "Kaydet"; the joined text goes into
// KT_DEGISIM_SEBEBI.

#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace zev::course {

// The reasons in their order; the panel's value is one state character per reason ("00000").
inline const QStringList kChangeReasons{QStringLiteral("PROGRESYON"), QStringLiteral("İNTOLERABİLİTE"),
                                        QStringLiteral("YAN ETKİ"), QStringLiteral("DİĞER"),
                                        QStringLiteral("NÜKS")};
inline constexpr int kOtherReason = 3;  // "DİĞER"

inline const QString kNoReasonMessage = QStringLiteral("Bir KemoTerapi Protokolü Değişim Sebebi Seçiniz");
inline const QString kNoOtherTextMessage = QStringLiteral("Bir KemoTerapi Protokolü Diğer Sebebi Giriniz!!!");

struct ChangeReason {
    enum class Status {
        Joined,       // `text` is what the course keeps
        NoReason,     // nothing ticked: kNoReasonMessage
        NoOtherText,  // "DİĞER" ticked without its text: kNoOtherTextMessage
    };
    Status status = Status::NoReason;
    QString text;
};

// The ticked reasons' captions in list order joined by " ,", then, when "DİĞER" is among them,
// " ( " + its text + " )": "PROGRESYON ,DİĞER ( Hasta isteği )". A text left over from an unticked
// "DİĞER" is not kept, and a text of blanks counts as none. `states` holds '1' per ticked reason.
ChangeReason joinChangeReasons(const QString& states, const QString& otherText);

class ChangeReasonPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ChangeReasonPanel(QWidget* parent = nullptr);

    // '1' or '0' per reason, in their order.
    QString states() const;
    QString otherText() const;
    // Every reason unticked, the text empty.
    void reset();

    QWidget* chk_degisim = nullptr;
    QList<QCheckBox*> reasons;
    QPlainTextEdit* memDigerAciklama = nullptr;
    QPushButton* btnkaydet_kur = nullptr;
};

}  // namespace zev::course
