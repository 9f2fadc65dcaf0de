#include "search_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zev::ui {

namespace {

const QString kGroup = QStringLiteral("Kayıt Arama");
const QString kPlace = QStringLiteral("Arama Yeri");
const QString kWord = QStringLiteral("Aranacak Kelime");
const QString kHint = QStringLiteral("Enter Tuşuna Basarak Arama İşlemi Yapabilirsiniz");
const QString kButton = QStringLiteral("Kayıt Ara");
const QString kNote = QStringLiteral("Not : Aranacak Kelime İçeren Olarak Aranmaktadır.");

void colourWordBox(QLineEdit* box, bool focused)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, focused ? QColor(Qt::red) : QColor(Qt::white));
    p.setColor(QPalette::Text, focused ? QColor(Qt::white) : QColor(Qt::black));
    box->setPalette(p);
}

class FocusColour : public QObject {
public:
    explicit FocusColour(QLineEdit* box) : QObject(box), m_box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            colourWordBox(m_box, event->type() == QEvent::FocusIn);
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* m_box;
};

}  // namespace

SearchPanel createSearchPanel(QWidget* parent, const QStringList& places, SearchHandler search)
{
    SearchPanel s;
    s.group = new QGroupBox(kGroup, parent);
    s.group->setObjectName(QStringLiteral("grpKayitArama"));
    s.place = new QComboBox(s.group);
    s.place->setObjectName(QStringLiteral("cmb_aramatip"));
    s.place->addItems(places);
    s.place->setCurrentIndex(0);
    s.word = new QLineEdit(s.group);
    s.word->setObjectName(QStringLiteral("txt_arama"));
    s.word->setToolTip(kHint);
    s.word->setPlaceholderText(kHint);
    s.word->setMinimumWidth(320);
    s.button = new QPushButton(kButton, s.group);
    s.button->setObjectName(QStringLiteral("btnara"));
    auto* note = new QLabel(kNote, s.group);
    note->setObjectName(QStringLiteral("lblAramaNot"));
    auto* placeLabel = new QLabel(kPlace, s.group);
    placeLabel->setBuddy(s.place);
    auto* wordLabel = new QLabel(kWord, s.group);
    wordLabel->setBuddy(s.word);

    auto* g = new QGridLayout(s.group);
    g->addWidget(placeLabel, 0, 0);
    g->addWidget(s.place, 0, 1);
    g->addWidget(wordLabel, 0, 2);
    g->addWidget(s.word, 0, 3);
    g->addWidget(s.button, 0, 4);
    g->addWidget(note, 1, 0, 1, 5);
    g->setColumnStretch(5, 1);

    colourWordBox(s.word, false);
    new FocusColour(s.word);
    auto run = [s, search = std::move(search)] { search(s.place->currentIndex(), s.word->text()); };
    QObject::connect(s.word, &QLineEdit::returnPressed, s.group, run);
    QObject::connect(s.button, &QPushButton::clicked, s.group, run);
    return s;
}

}  // namespace zev::ui
