#pragma once
// TF_EmezisUyari "Emezis Uyarı Sistemi": the anti-emetic advice for a course's emesis score
// (EMEZIS_TEDAVISI, "1".."5"): a heading, what to give in the first 24 hours and what to give on
// days 2 to 5. Any other score shows the fixed captions only. Run modally through Dialogs.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace zev::course {

struct EmesisGuidance {
    QString heading;    // lblbaslik
    QString firstDay;   // lblilk: İLK 24 SAAT
    QString laterDays;  // lblson: 2- 5. GÜNLER
};

// The advice for the exact text of a stored score; empty texts for anything but "1".."5".
EmesisGuidance emesisGuidance(const QString& score);

class TF_EmezisUyari : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;  // "Emezis Uyarı Sistemi"

    explicit TF_EmezisUyari(const QString& score, QWidget* parent = nullptr);

    QLabel* lblbaslik = nullptr;
    QLabel* lblilk = nullptr;
    QLabel* lblson = nullptr;
    QPushButton* btnkapat = nullptr;
};

}  // namespace zev::course
