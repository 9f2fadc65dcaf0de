#include "favorite_panel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

namespace zev::course {

FavoritePanel::FavoritePanel(QAction* save, QAction* remove, QAction* showColumn, QAction* cancel,
                             QAction* hideColumn, QWidget* parent)
    : QGroupBox(QStringLiteral("Favori İşlemleri"), parent)
{
    setObjectName(QStringLiteral("grpFavori"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(4, 2, 4, 2);
    for (QAction* a : {save, remove, showColumn, cancel, hideColumn}) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("btn_") + a->objectName());
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        h->addWidget(b);
        m_buttons << b;
    }
    h->addStretch(1);
    m_delete = m_buttons[1];
    // The button names the command shortly; the action keeps its own caption.
    m_buttons[2]->setText(QStringLiteral("Veriliş Zamanı Sütunu Ekle"));
}

void FavoritePanel::setDeleteOffered(bool on)
{
    m_delete->setVisible(on);
}

bool FavoritePanel::deleteOffered() const
{
    return !m_delete->isHidden();
}

QToolButton* FavoritePanel::buttonOf(const QAction* action) const
{
    for (QToolButton* b : m_buttons)
        if (b->defaultAction() == action)
            return b;
    return nullptr;
}

}  // namespace zev::course
