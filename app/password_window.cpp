#include "password_window.h"

#include "app_context.h"
#include "dialogs.h"
#include "editor_behaviours.h"
#include "window_shortcuts.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zev {

const QString TF_Password::kCaption = QStringLiteral("Şifre Değiştirme Ekranı");

namespace {

const QString kWarning = QStringLiteral("Uyarı");
const QString kApplyQuestion = QStringLiteral("Yaptığınız Değişiklikler Uygulansın Mı?");
const QString kPasswordEmpty = QStringLiteral("Şifre Alanı Boş Geçilmez");
const QString kMismatch = QStringLiteral("Kullanıcı Şifre Alanları Uyuşmamaktadır.Düzeltiniz");
const QString kHintEmpty = QStringLiteral("Hatırlatma Alanı Boş Geçilmez");
const QString kChanged = QStringLiteral("Şifreniz Başarı İle Değiştirildi");
const QString kCancelQuestion = QStringLiteral("Yaptığınız Değişikliklerden Vazgeçilsin Mi?");
const QString kFinishFirst = QStringLiteral("İşleminizi Tamamlayınız");

// The default pause: a local loop that lets the timers tick but takes no user input.
void pauseWithTimers(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

struct TF_Password::ActionDef {
    QAction* TF_Password::*action;
    QPushButton* TF_Password::*button;
    const char* name;
    const char* buttonName;
    const char* caption;
    const char* shortcut;
    const char* hint;
    void (TF_Password::*slot)();
};

TF_Password::TF_Password(AppContext& context, QWidget* parent)
    : QWidget(parent), m_ctx(context), m_wait(pauseWithTimers)
{
    setObjectName(QStringLiteral("TF_Password"));
    setWindowTitle(kCaption);

    grpSifreBilgileri = new QGroupBox(QStringLiteral("Şifre Bilgileri"), this);
    grpSifreBilgileri->setObjectName(QStringLiteral("grpSifreBilgileri"));
    auto* form = new QFormLayout(grpSifreBilgileri);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    const struct {
        QLabel* TF_Password::*label;
        QLineEdit* TF_Password::*field;
        const char* name;
        const char* caption;
    } fields[] = {
        {&TF_Password::lblKULLANICI_SIFRE, &TF_Password::cxKULLANICI_SIFRE, "KULLANICI_SIFRE", "Şifre"},
        {&TF_Password::lblKULLANICI_SIFRE1, &TF_Password::cxKULLANICI_SIFRE1, "KULLANICI_SIFRE1", "Şifre Tekrar"},
        {&TF_Password::lblHATIRLATMA, &TF_Password::cxHATIRLATMA, "HATIRLATMA", "Hatırlatma Sorusu"},
    };
    for (const auto& f : fields) {
        const QString name = QString::fromLatin1(f.name);
        auto* label = new QLabel(QString::fromUtf8(f.caption), grpSifreBilgileri);
        label->setObjectName(QStringLiteral("lbl") + name);
        auto* edit = new QLineEdit(grpSifreBilgileri);
        edit->setObjectName(QStringLiteral("cx") + name);
        edit->setMinimumWidth(230);
        label->setBuddy(edit);
        form->addRow(label, edit);
        this->*f.label = label;
        this->*f.field = edit;
    }

    createActions();

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    for (QPushButton* b : {btnEdit, btnSave, btnCancel, btnExit})
        buttons->addWidget(b);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    column->addWidget(grpSifreBilgileri);
    column->addLayout(buttons);
    // A fixed border: the window keeps the size of its contents.
    column->setSizeConstraint(QLayout::SetFixedSize);

    m_behaviours = new ui::EditorBehaviours(this);
    m_behaviours->attach({cxKULLANICI_SIFRE, cxKULLANICI_SIFRE1, cxHATIRLATMA}, ui::kEntryField);
    // Ctrl+F2 and Ctrl+F4 are the main menu's too; here the window's own win.
    preferOwnShortcuts(this);

    // Creation: empty fields, browse state.
    setEditing(false);
}

TF_Password::~TF_Password() = default;

void TF_Password::createActions()
{
    static const ActionDef defs[] = {
        {&TF_Password::actEdit, &TF_Password::btnEdit, "actEdit", "btnEdit", "Değiştir", "Ctrl+D", "Değiştir",
         &TF_Password::actEditExecute},
        {&TF_Password::actSave, &TF_Password::btnSave, "actSave", "btnSave", "Kaydet", "F2", "Kaydet",
         &TF_Password::actSaveExecute},
        {&TF_Password::actCancel, &TF_Password::btnCancel, "actCancel", "btnCancel", "Vazgeç", "Ctrl+F2",
         "Değişiklikleri İptal Et", &TF_Password::actCancelExecute},
        {&TF_Password::actExit, &TF_Password::btnExit, "actExit", "btnExit", "&Kapat", "Ctrl+F4", "Kapat",
         &TF_Password::actExitExecute},
    };
    for (const ActionDef& d : defs) {
        auto* action = new QAction(QString::fromUtf8(d.caption), this);
        action->setObjectName(QString::fromLatin1(d.name));
        action->setShortcut(QKeySequence(QString::fromLatin1(d.shortcut), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setToolTip(QString::fromUtf8(d.hint));
        action->setStatusTip(action->toolTip());
        addAction(action);
        connect(action, &QAction::triggered, this, d.slot);
        this->*d.action = action;

        // The button shows its action: caption, hint and enabled state.
        auto* button = new QPushButton(action->text(), this);
        button->setObjectName(QString::fromLatin1(d.buttonName));
        button->setToolTip(action->toolTip() + QStringLiteral(" (")
                           + action->shortcut().toString(QKeySequence::NativeText) + ')');
        button->setFocusPolicy(Qt::TabFocus);
        button->setMinimumWidth(84);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        button->setEnabled(action->isEnabled());
        connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
        this->*d.button = button;
    }
}

void TF_Password::setEditing(bool editing)
{
    m_editing = editing;
    const bool focusInFields = grpSifreBilgileri->isAncestorOf(focusWidget());
    if (!editing) {
        cxKULLANICI_SIFRE->clear();
        cxKULLANICI_SIFRE1->clear();
        cxHATIRLATMA->clear();
    }
    updateActions();
    // The locked fields give the focus to "Değiştir".
    if (!editing && focusInFields)
        btnEdit->setFocus(Qt::OtherFocusReason);
}

void TF_Password::updateActions()
{
    grpSifreBilgileri->setEnabled(m_editing);
    actEdit->setEnabled(!m_editing);
    actExit->setEnabled(!m_editing);
    actSave->setEnabled(m_editing);
    actCancel->setEnabled(m_editing);
}

void TF_Password::actEditExecute()
{
    setEditing(true);
    cxKULLANICI_SIFRE->setFocus(Qt::OtherFocusReason);
}

bool TF_Password::refuse(QLineEdit* field, const QString& message)
{
    m_ctx.dialogs().inform(kWarning, message);
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

void TF_Password::actSaveExecute()
{
    if (!m_editing)
        return;
    cxKULLANICI_SIFRE->setFocus(Qt::OtherFocusReason);
    if (!m_ctx.dialogs().ask(kWarning, kApplyQuestion))
        return;
    const QString password = cxKULLANICI_SIFRE->text();
    const QString repeated = cxKULLANICI_SIFRE1->text();
    const QString hint = cxHATIRLATMA->text();
    if (password.isEmpty()) {
        refuse(cxKULLANICI_SIFRE, kPasswordEmpty);
        return;
    }
    if (repeated.isEmpty()) {
        refuse(cxKULLANICI_SIFRE1, kPasswordEmpty);
        return;
    }
    if (password != repeated) {
        m_ctx.dialogs().inform(kWarning, kMismatch);
        cxKULLANICI_SIFRE1->clear();
        cxKULLANICI_SIFRE->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (hint.isEmpty()) {
        refuse(cxHATIRLATMA, kHintEmpty);
        return;
    }

    QPointer<TF_Password> self(this);
    AppContext& context = m_ctx;
    if (m_wait)
        m_wait(kSaveWaitMs);
    context.settings().setPasswordHint(hint);
    context.settings().setPassword(password);
    if (!self)
        return;
    setEditing(false);
    context.dialogs().inform(kWarning, kChanged);
}

void TF_Password::actCancelExecute()
{
    if (!m_editing)
        return;
    if (m_ctx.dialogs().ask(kWarning, kCancelQuestion))
        setEditing(false);
}

void TF_Password::actExitExecute()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void TF_Password::closeEvent(QCloseEvent* event)
{
    if (actSave->isEnabled()) {
        m_ctx.dialogs().inform(kWarning, kFinishFirst);
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace zev
