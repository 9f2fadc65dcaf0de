#pragma once
// The list of one lookup source (a Dataset read as key and text), shared by every combo and grid
// column that shows it; a proxy that puts a "none" entry in front; and a filter that keeps the
// entries containing a typed text, Turkish letters folded (typing "ış" keeps "IŞIK").

#include <QAbstractListModel>
#include <QAbstractProxyModel>
#include <QHash>
#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>
#include <vector>

namespace zev {
class Dataset;
}

namespace zev::ui {

class LookupListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,  // the stored key
        FoldedTextRole,              // the text folded for Turkish matching
        DetailRole,                  // the second text shown beside it in a list (a code's title)
        SearchTextRole,              // text and detail folded: what typing finds an entry by
    };

    // The entries follow the source's rows (in its order) whenever its data or state changes.
    LookupListModel(Dataset& source, const QString& keyField, const QString& textField, QObject* parent = nullptr);

    Dataset& source() const { return m_source; }
    const QString& keyField() const { return m_keyField; }
    const QString& textField() const { return m_textField; }
    // A second field shown beside the text in drop-down lists and found by typing, like the text.
    void setDetailField(const QString& field);
    const QString& detailField() const { return m_detailField; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QVariant keyAt(int row) const;
    QString textAt(int row) const;
    int rowOfKey(const QVariant& key) const;         // -1 when no entry has the key
    QString textForKey(const QVariant& key) const;   // empty when no entry has the key

    // Re-reads the source's rows.
    void reload();

private:
    struct Entry {
        QVariant key;
        QString text;
        QString folded;
        QString detail;
        QString search;
    };
    Dataset& m_source;
    QString m_keyField;
    QString m_textField;
    QString m_detailField;
    std::vector<Entry> m_entries;
    QHash<QString, int> m_rowByKey;
};

// A flat list model with one more row in front: the "none" entry (null key, given text).
class NoneEntryProxy : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit NoneEntryProxy(QObject* parent = nullptr);

    void setNoneText(const QString& text);
    const QString& noneText() const { return m_noneText; }

    void setSourceModel(QAbstractItemModel* source) override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void onLayoutAboutToBeChanged();
    void onLayoutChanged();

    QString m_noneText;
    QList<QMetaObject::Connection> m_connections;
    QModelIndexList m_layoutProxy;
    QList<QPersistentModelIndex> m_layoutSource;
};

// Keeps the rows whose text contains the needle, compared Turkish-folded.
class ContainsFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ContainsFilterProxy(QObject* parent = nullptr);
    void setNeedle(const QString& text);  // empty: every row
    const QString& needle() const { return m_needle; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_needle;  // folded
};

}  // namespace zev::ui
