#include "theme_window.h"

#include "app_context.h"
#include "dialogs.h"
#include "skins.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace zev::tools {

namespace {

const QString kWarning = QStringLiteral("Uyarı");
const QString kPrompt = QStringLiteral("Bir Tema Seçiniz Ve Uygula Tuşunu Basınız");

}  // namespace

TTema_form::TTema_form(AppContext& context, QWidget* parent) : QWidget(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("Tema_form"));
    setWindowTitle(QStringLiteral("Tema Seçimi"));

    lst_tema = new QListWidget(this);
    lst_tema->setObjectName(QStringLiteral("lst_tema"));
    lst_tema->addItems(ui::skinNames());
    lst_tema->setFixedHeight(330);

    lblBilgi = new QLabel(kPrompt, this);
    lblBilgi->setObjectName(QStringLiteral("lblBilgi"));
    btnUygula = new QPushButton(QStringLiteral("Uygula"), this);
    btnUygula->setObjectName(QStringLiteral("btnUygula"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblBilgi, 1);
    bottom->addWidget(btnUygula);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lst_tema);
    layout->addLayout(bottom);
    // A fixed border: the window keeps the size of its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    lst_tema->setSelectionMode(QAbstractItemView::SingleSelection);
    if (m_ctx.skinEnabled) {
        const QList<QListWidgetItem*> found = lst_tema->findItems(m_ctx.skinName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            lst_tema->setCurrentItem(found.first());
    }
    m_applied = false;

    // A click, or moving through the list with the keys, shows the entry at once. (The list's
    // focus marks an entry as current without selecting it: that shows nothing.)
    connect(lst_tema, &QListWidget::itemClicked, this, &TTema_form::lst_temaClick);
    connect(lst_tema, &QListWidget::itemSelectionChanged, this, [this] {
        if (QListWidgetItem* item = selectedEntry())
            lst_temaClick(item);
    });
    connect(btnUygula, &QPushButton::clicked, this, &TTema_form::btnUygulaClick);
}

void TTema_form::setSkin(const QString& name, bool enabled)
{
    m_ctx.skinName = name;
    m_ctx.skinEnabled = enabled;
    ui::applySkin(name, enabled);
}

QListWidgetItem* TTema_form::selectedEntry() const
{
    const QList<QListWidgetItem*> selected = lst_tema->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TTema_form::lst_temaClick(QListWidgetItem* item)
{
    if (!item)
        return;
    setSkin(item->text(), true);
}

void TTema_form::btnUygulaClick()
{
    QListWidgetItem* item = selectedEntry();
    if (!item) {
        m_ctx.dialogs().inform(kWarning, kPrompt);
        return;
    }
    const QString name = item->text();
    m_ctx.settings().setStyle(name);
    // A read-only program folder keeps nothing: say so, and leave the window open.
    if (m_ctx.settings().style() != name) {
        m_ctx.dialogs().inform(kWarning, QStringLiteral("Tema Ayarlar.ini Dosyasına Kayıt Edilemedi. "
                                                        "Program Klasörüne Yazma İzniniz Olmayabilir.")
                                             + QStringLiteral("\n") + m_ctx.settingsFile());
        return;
    }
    setSkin(name, name != ui::defaultSkinName());
    m_applied = true;
    close();
}

void TTema_form::closeEvent(QCloseEvent* event)
{
    if (!m_applied) {
        const QString stored = m_ctx.settings().style();
        setSkin(stored, stored != ui::defaultSkinName());
    }
    QWidget::closeEvent(event);
}

}  // namespace zev::tools
