#pragma once
// The "Kayıt Arama" group under the lists of the patient and course windows: where to search,
// the word, the button and the note. The word's box is red while it has the focus; Enter in it or
// the button runs the search.

#include <QStringList>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zev::ui {

struct SearchPanel {
    QGroupBox* group = nullptr;      // grpKayitArama
    QComboBox* place = nullptr;      // cmb_aramatip
    QLineEdit* word = nullptr;       // txt_arama
    QPushButton* button = nullptr;   // btnara
};

using SearchHandler = std::function<void(int place, const QString& word)>;

SearchPanel createSearchPanel(QWidget* parent, const QStringList& places, SearchHandler search);

}  // namespace zev::ui
