#pragma once
// The page "Kaynak Bilgisi": the published outcome figures of the course's protocol (t_kaynak) in
// Tree_Kaynak, nine rows per source: the source text in pieces of 100 characters beside the
// local recurrence, disease-free, distant metastasis, overall survival and complete response
// figures by year, then the response rates and survival in months. A double click on "Göster"
// shows the source's figure in TF_Preview.

#include "dataset.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace zev {
class Dialogs;
}

namespace zev::course {

inline constexpr int kSourceRowsPerSource = 9;
inline constexpr int kSourceColumns = 9;  // shown; the picture column comes after them
inline const QString kShowPicture = QStringLiteral("Göster");

// One source row as read from t_kaynak; a figure that is absent reads as 0.
struct SourceRecord {
    qint64 id = 0;
    QString text;                                  // KAYNAK
    std::vector<std::pair<QString, double>> figures;  // by column name
    QByteArray picture;                            // RES

    double figure(const QString& name) const;
};

struct SourceTableRow {
    QStringList cells;   // kSourceColumns texts: KAYIT NO, KAYNAK, Yıl, 1..5, Grafik Önizleme
    QByteArray picture;  // the first row of a source only
    qint64 sourceId = 0; // the source the row belongs to
    bool heading = false;
};

// The nine rows of one source.
std::vector<SourceTableRow> sourceRows(const SourceRecord& source);

class LiteraturePage : public QWidget {
    Q_OBJECT
public:
    LiteraturePage(Connection& connection, Dialogs& dialogs, const QString& picturesDir, QWidget* parent = nullptr);

    // Lists the sources of the protocol (t_tani key, as the course's Kur_Id); an empty key
    // empties the table.
    void load(const QVariant& protocolId);
    // The preview of the focused row's source (only on a "Göster" row).
    void previewFocusedRow();

    QTreeWidget* tree() const { return Tree_Kaynak; }

    Dataset qKaynak;

private:
    Dialogs& m_dialogs;
    QString m_picturesDir;
    QTreeWidget* Tree_Kaynak = nullptr;
    QLabel* lblNot = nullptr;
};

}  // namespace zev::course
