#pragma once
// pnlIlac "İlaç Seçme Ekranı": the further-drugs list of the course window (t_kur_detay rows with
// KUR_ID 0 and STATU 2, the query qIlac_Diger) with its entry group for adding and correcting an
// entry, and "Seçili İlacı Al", which the window answers by filling the drug row it appended.
//
// Button states:
//   browsing the list   "Seçili İlacı Al", "Ekle", "Düzelt", "Sil", "Kapat" on; "Kaydet", "Vazgeç" off
//   entering a drug     "Kaydet", "Vazgeç" on; the other five off, the entry group instead of the list

#include <QGroupBox>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace zev {
class Dataset;
namespace ui {
class DatasetGrid;
class DatasetTableModel;
class EditorBehaviours;
class Prompter;
}
}

namespace zev::course {

class DrugPickerPanel : public QGroupBox {
    Q_OBJECT
public:
    DrugPickerPanel(Dataset& otherDrugs, ui::Prompter& prompter, QWidget* parent = nullptr);

    // Shown for a new drug row: the list, "Toplam Emezis" at "0", browsing buttons.
    void start();
    bool isEnteringDrug() const;

    // The list's current entry: whether there is one, and its values.
    bool hasCurrentDrug() const;
    Dataset& otherDrugs() const { return m_drugs; }
    // "Toplam Emezis": the level the taken drug gets.
    QString emesisText() const;

    // Whether the course being prepared uses the entry `drugId`; such an entry, and one that a
    // saved course uses, is not deleted (their drug would lose its name).
    void setUsedByCourse(std::function<bool(const QVariant& drugId)> used) { m_usedByCourse = std::move(used); }

    // The unit lists of the entry group.
    static const QStringList& unitChoices();

    ui::DatasetGrid* Grid_Ilac_Al = nullptr;
    QGroupBox* grpilac_al = nullptr;
    QLineEdit* edIlac = nullptr;      // ILAC
    QLineEdit* edDoz = nullptr;       // DOZ
    QComboBox* cbBirim1 = nullptr;    // BIRIM_1 ("Birim 1")
    QComboBox* cbBirim = nullptr;     // BIRIM_2 ("Birim")
    QPlainTextEdit* memVerilis = nullptr;  // VERILIS
    QLineEdit* edEmezis = nullptr;    // EMEZIS, one character
    QPushButton* btnilac_al = nullptr;
    QLineEdit* txtEmezis = nullptr;
    QPushButton* btnEkle = nullptr;
    QPushButton* btnKaydet = nullptr;
    QPushButton* btnVazgec = nullptr;
    QPushButton* btnKapat = nullptr;
    QPushButton* btnDuzelt = nullptr;
    QPushButton* btnSil = nullptr;

signals:
    void takeRequested();   // "Seçili İlacı Al"
    void closeRequested();  // "Kapat"
    void listChanged();     // an entry was stored or deleted

private:
    void beginEntry(bool newEntry);
    void saveEntry();
    void cancelEntry();
    void deleteEntry();
    void followCurrent();
    void setEntering(bool on);
    void reopen();

    Dataset& m_drugs;
    ui::Prompter& m_prompter;
    ui::DatasetTableModel* m_model = nullptr;
    ui::EditorBehaviours* m_keys = nullptr;
    QStackedWidget* m_pages = nullptr;
    bool m_entering = false;
    std::function<bool(const QVariant&)> m_usedByCourse;
};

}  // namespace zev::course
