#include "favorite_panel.h"

#include <QAction>
#include <QGridLayout>
#include <QToolButton>

namespace zev::course {

FavoritePanel::FavoritePanel(QAction* save, QAction* remove, QAction* showColumn, QAction* cancel,
                             QAction* hideColumn, QWidget* parent)
    : QGroupBox(QStringLiteral("Favori İşlemleri"), parent)
{
    setObjectName(QStringLiteral("grpFavori"));
    // The button names the column command shortly; the action keeps its own caption.
    showColumn->setIconText(QStringLiteral("Veriliş Zamanı Sütunu Ekle"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(3);
    int i = 0;
    for (QAction* a : {save, remove, showColumn, cancel, hideColumn}) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("btn_") + a->objectName());
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(b, i / 3, i % 3);
        m_buttons << b;
        ++i;
    }
    m_delete = m_buttons[1];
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
