#include "lookup_combo.h"

#include "field_values.h"
#include "lookup_model.h"
#include "turkish.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>

namespace zev::ui {

namespace {

// An entry of a drop-down list with its detail beside it: "C50.4   Meme malign neoplazmı, ...".
class DetailItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString detail = index.data(LookupListModel::DetailRole).toString();
        if (!detail.isEmpty())
            option->text += QStringLiteral("   ") + detail;
    }
};

}  // namespace

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    QComboBox::setCompleter(nullptr);  // the inline prefix completion gives way to ours

    m_filter = new ContainsFilterProxy(this);
    m_completer = new QCompleter(this);
    m_completer->setModel(m_filter);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setWidget(lineEdit());
    connect(lineEdit(), &QLineEdit::textEdited, this, &LookupCombo::onTextEdited);
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this, &LookupCombo::onCompletion);
    connect(this, &QComboBox::activated, this, &LookupCombo::choose);
}

void LookupCombo::setLookupModel(LookupListModel* model, bool withNoneEntry, const QString& noneText)
{
    NoneEntryProxy* oldNone = m_none;
    disconnect(m_resetConnection);

    m_lookup = model;
    m_none = nullptr;
    QAbstractItemModel* list = model;
    if (model && withNoneEntry) {
        m_none = new NoneEntryProxy(this);
        m_none->setNoneText(noneText);
        m_none->setSourceModel(model);
        list = m_none;
    }
    m_filter->setSourceModel(list);
    if (list) {
        QComboBox::setModel(list);
        m_resetConnection = connect(list, &QAbstractItemModel::modelReset, this, &LookupCombo::showKey);
    }
    delete oldNone;
    if (model && !model->detailField().isEmpty()) {
        // Both lists show the detail beside the text and are wide enough for it.
        view()->setItemDelegate(new DetailItemDelegate(view()));
        m_completer->popup()->setItemDelegate(new DetailItemDelegate(m_completer->popup()));
        int wide = 0;
        const QFontMetrics fm = view()->fontMetrics();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex i = model->index(r);
            wide = qMax(wide, fm.horizontalAdvance(i.data().toString() + QStringLiteral("   ")
                                                   + i.data(LookupListModel::DetailRole).toString()));
        }
        wide = qMin(wide + 4 * fm.averageCharWidth() + view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent), 900);
        view()->setMinimumWidth(wide);
        m_completer->popup()->setMinimumWidth(wide);
    }
    showKey();
}

int LookupCombo::rowOfKey(const QVariant& key) const
{
    if (!m_lookup)
        return -1;
    if (key.isNull())
        return m_none ? 0 : -1;
    const int r = m_lookup->rowOfKey(key);
    return r < 0 ? -1 : (m_none ? r + 1 : r);
}

QVariant LookupCombo::keyOfRow(int row) const
{
    if (!m_lookup || row < 0)
        return {};
    if (m_none)
        return row == 0 ? QVariant() : m_lookup->keyAt(row - 1);
    return m_lookup->keyAt(row);
}

void LookupCombo::setKey(const QVariant& key)
{
    m_key = key;
    showKey();
}

void LookupCombo::setMissingKeyText(std::function<QString(const QVariant&)> text)
{
    m_missingKeyText = std::move(text);
    showKey();
}

void LookupCombo::showKey()
{
    m_showing = true;
    const int row = rowOfKey(m_key);
    setCurrentIndex(row);
    QString text = row >= 0 ? itemText(row) : QString();
    if (row < 0 && !m_key.isNull() && m_missingKeyText)
        text = m_missingKeyText(m_key);
    setEditText(text);
    // A text longer than the field is shown from its beginning, as it is read.
    if (lineEdit() && !lineEdit()->hasFocus())
        lineEdit()->setCursorPosition(0);
    if (m_completer->popup())
        m_completer->popup()->hide();
    m_showing = false;
}

void LookupCombo::choose(int row)
{
    if (row < 0 || row >= count())
        return;
    const QVariant k = keyOfRow(row);
    m_showing = true;
    setCurrentIndex(row);
    setEditText(itemText(row));
    m_showing = false;
    if (m_completer->popup())
        m_completer->popup()->hide();
    if (!sameValue(k, m_key)) {
        m_key = k;
        emit keyChosen(k);
    }
}

bool LookupCombo::resolveTypedText()
{
    if (!m_lookup)
        return false;
    const QString typed = turkish::fold(currentText().trimmed());
    const QVariant before = m_key;
    auto folded = [this](int r) { return turkish::fold(itemText(r).trimmed()); };
    int row = -1;
    if (typed.isEmpty()) {
        row = m_none ? 0 : -1;
    } else {
        const int current = rowOfKey(m_key);
        if (current >= 0 && folded(current) == typed)
            row = current;
        for (int r = 0; row < 0 && r < count(); ++r)
            if (folded(r) == typed)
                row = r;
        // Else the first entry whose text or detail holds it.
        const QAbstractItemModel* list = QComboBox::model();
        for (int r = m_none ? 1 : 0; row < 0 && r < count(); ++r) {
            const QVariant search = list->index(r, 0).data(LookupListModel::SearchTextRole);
            if ((search.isValid() ? search.toString() : folded(r)).contains(typed))
                row = r;
        }
    }
    if (row < 0) {
        showKey();
        return false;
    }
    choose(row);
    return !sameValue(before, m_key);
}

void LookupCombo::onTextEdited(const QString& text)
{
    if (m_showing)
        return;
    m_filter->setNeedle(text.trimmed());
    if (text.trimmed().isEmpty() || m_filter->rowCount() == 0) {
        if (m_completer->popup())
            m_completer->popup()->hide();
        return;
    }
    m_completer->setCompletionPrefix(QString());
    m_completer->complete();
}

void LookupCombo::onCompletion(const QModelIndex& index)
{
    QModelIndex i = index;
    if (auto* cm = qobject_cast<QAbstractProxyModel*>(m_completer->completionModel()); cm && i.model() == cm)
        i = cm->mapToSource(i);
    if (i.model() == m_filter)
        i = m_filter->mapToSource(i);
    if (i.isValid() && i.model() == QComboBox::model())
        choose(i.row());
}

void LookupCombo::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason r = event->reason();
    if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason && !m_showing && isEnabled())
        resolveTypedText();
    QComboBox::focusOutEvent(event);
}

void LookupCombo::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        resolveTypedText();
        break;
    case Qt::Key_Escape:
        if (currentText() != itemText(rowOfKey(m_key))) {
            showKey();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}

void LookupCombo::showPopup()
{
    if (m_beforePopup)
        m_beforePopup();
    QComboBox::showPopup();
}

}  // namespace zev::ui
