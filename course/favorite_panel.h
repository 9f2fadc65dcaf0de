#pragma once
// grpFavori "Favori İşlemleri": the commands that store the course being shaped as a favourite
// protocol, delete a favourite, and show or hide administration-time columns of the drug table.
// The buttons carry the window's actions, in this order: " Kaydet", "Sil", "Veriliş Zamanı
// Sütunu Ekle", "Vazgeç", "Veriliş Zamanı - Değer Sütunu Sil".

#include <QGroupBox>
#include <QList>

class QAction;
class QToolButton;

namespace zev::course {

class FavoritePanel : public QGroupBox {
    Q_OBJECT
public:
    FavoritePanel(QAction* save, QAction* remove, QAction* showColumn, QAction* cancel, QAction* hideColumn,
                  QWidget* parent = nullptr);

    // "Sil" is offered for the favourites group only.
    void setDeleteOffered(bool on);
    bool deleteOffered() const;

    QToolButton* buttonOf(const QAction* action) const;

private:
    QList<QToolButton*> m_buttons;
    QToolButton* m_delete = nullptr;
};

}  // namespace zev::course
