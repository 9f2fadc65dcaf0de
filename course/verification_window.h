#pragma once
// TF_KurDogrula, "Kürü Doğrula": a second doctor verifies a saved course. The window shows the
// program's own recalculation of the body surface area, the GFR and every dose beside the stored
// values, asks the verifying doctor's login name and password (checked as the login checks them)
// and records the verifier and the time. A verification holds while the doses and body measures
// it covered stay as they were.

#include "safety_rules.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zev {
class AppContext;
}

namespace zev::course {

class TF_KurDogrula : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;          // "Kürü Doğrula"
    static const QString kVerified;         // told after a verification
    static const QString kMismatchQuestion; // asked when a recalculated value differs from the stored one
    static const QString kNotSaved;         // the course is not saved

    TF_KurDogrula(AppContext& context, qint64 courseId, QWidget* parent = nullptr);

    // One line of the recalculation: what, stored, recalculated, and whether they agree.
    struct Line {
        QString what;
        QString stored;
        QString recalculated;
        bool agrees = true;
    };
    const std::vector<Line>& lines() const { return m_lines; }
    bool allAgree() const;

    QLabel* lblKur = nullptr;
    QLabel* lblDurum = nullptr;
    QTableWidget* grdHesap = nullptr;
    QLineEdit* txtDogrulayan = nullptr;
    QLineEdit* txtSifre = nullptr;
    QPushButton* btnDogrula = nullptr;
    QPushButton* btnKapat = nullptr;

public slots:
    void btnDogrulaClick();

private:
    void recalculate();
    void showStatus();

    AppContext& m_ctx;
    qint64 m_courseId;
    std::optional<safety::VerifiedContent> m_content;
    qint64 m_preparingDoctor = 0;
    std::vector<Line> m_lines;
};

}  // namespace zev::course
