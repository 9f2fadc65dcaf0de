#pragma once
// The page "İlaç Prospektüsü": the drug monographs of t_ilac in a read-only grid (Col_Ilac_), one
// column per monograph field captioned with its name, with cell hints and the column chooser;
// rows grow to their whole text while automatic row height is on. The note below the grid says
// what is still to come.

#include <QStringList>
#include <QWidget>

class QLabel;

namespace zev {
class Dataset;
}
namespace zev::ui {
class DatasetGrid;
class DatasetTableModel;
}

namespace zev::course {

class MonographPage : public QWidget {
    Q_OBJECT
public:
    explicit MonographPage(Dataset& drugs, QWidget* parent = nullptr);

    // The grid's columns in their order.
    static QStringList columnNames();

    void setAutomaticRowHeight(bool on);
    bool automaticRowHeight() const { return m_autoHeight; }

    ui::DatasetGrid* grid() const { return Col_Ilac_; }

private:
    void fitRows();

    ui::DatasetGrid* Col_Ilac_ = nullptr;
    ui::DatasetTableModel* m_model = nullptr;
    QLabel* lblNot = nullptr;
    bool m_autoHeight = false;
};

}  // namespace zev::course
