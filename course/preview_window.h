#pragma once
// TF_Preview "Grafik Önizleme": one picture (cxImage1) of a protocol's published outcome figure,
// shown modally and discarded when closed. A picture that cannot be read is named in the window
// instead.

#include <QDialog>

class QLabel;
class QScrollArea;

namespace zev::course {

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);

    // Shows the picture of the file; false (and a message in the window) when it cannot be read.
    bool showPicture(const QString& path);
    bool showPicture(const QByteArray& bytes, const QString& name);
    bool hasPicture() const;
    QString message() const;

private:
    bool setPicture(const QImage& image, const QString& name);

    QScrollArea* scroll = nullptr;
    QLabel* cxImage1 = nullptr;
};

}  // namespace zev::course
