#pragma once
// The page "İlaç Kullanım Raporu" of the course window: the input form of the drug usage report,
// filled partly from the course each time the page is entered and partly by hand; "YAZDIR"
// prints it.

#include "course_order.h"

#include <QString>
#include <array>
#include <vector>

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zev {
class AppContext;
}
namespace zev::ui {
class DateEdit;
class EditorBehaviours;
}

namespace zev::forms {

// One row of the drug list as the page writes it: the texts the drug table shows.
struct DrugUsageLine {
    QString name;                  // the drug's displayed name
    QString dose;                  // column "Doz"
    QString unit;                  // column "Birim"
    std::array<QString, 8> days;   // the eight administration-time columns
};

// The drug text of the page: one line per drug (name, dose, unit and the administration times
// that are not empty, six blanks apart), the schedule label, then the standard supportive drugs.
QString drugUsageDrugText(const std::vector<DrugUsageLine>& drugs, const QString& scheduleLabel);

class DrugUsagePage : public QWidget {
    Q_OBJECT
public:
    explicit DrugUsagePage(AppContext& context, QWidget* parent = nullptr);

    // Entering the page: refills the automatic fields, overwriting what was typed there before.
    struct Course {
        QString name;           // the course's Isim
        QString fileNo;         // the course's TC_No
        QString diagnosis;      // the displayed diagnosis (cxTANI_ICD)
        std::vector<DrugUsageLine> drugs;
        QString scheduleLabel;  // lblkur_gun
    };
    void fill(const Course& course);

    DrugUsageReportFields fields() const;
    // "YAZDIR".
    void print();

    QGroupBox* grpHasta = nullptr;
    QLineEdit* cxAd = nullptr;
    QLineEdit* cxTcno = nullptr;
    QLineEdit* cxSosyalGuvence = nullptr;
    QLineEdit* cxKurumSicil = nullptr;
    QLineEdit* cxDosyaNo = nullptr;
    QLineEdit* cxBasvuruNo = nullptr;
    QLineEdit* cxIlacMuafiyet = nullptr;
    ui::DateEdit* cxDate = nullptr;
    QLineEdit* cxTani = nullptr;
    QPlainTextEdit* cxKlinikBilgi = nullptr;
    QPlainTextEdit* cxIlacBilgileri = nullptr;
    QPlainTextEdit* cxSure = nullptr;
    QPlainTextEdit* cxDoktor = nullptr;
    QLabel* lblKurum = nullptr;
    QPushButton* cxButton21 = nullptr;

private:
    QString doctorName() const;
    QString hospitalName() const;

    AppContext& m_ctx;
    ui::EditorBehaviours* m_behaviours = nullptr;
};

}  // namespace zev::forms
