#include "preview_window.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zev::course {

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TF_Preview"));
    setWindowTitle(QStringLiteral("Grafik Önizleme"));
    cxImage1 = new QLabel(this);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    cxImage1->setAlignment(Qt::AlignCenter);
    cxImage1->setWordWrap(true);
    scroll = new QScrollArea(this);
    scroll->setWidget(cxImage1);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Kapat"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* l = new QVBoxLayout(this);
    l->addWidget(scroll, 1);
    l->addWidget(buttons);
    resize(800, 600);
}

bool TF_Preview::setPicture(const QImage& image, const QString& name)
{
    if (image.isNull()) {
        cxImage1->setPixmap(QPixmap());
        cxImage1->setText(QStringLiteral("Resim gösterilemiyor: %1").arg(QDir::toNativeSeparators(name)));
        return false;
    }
    cxImage1->setText(QString());
    cxImage1->setPixmap(QPixmap::fromImage(image));
    return true;
}

bool TF_Preview::showPicture(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        cxImage1->setPixmap(QPixmap());
        cxImage1->setText(QStringLiteral("Resim Dosyası Bulunamadı: %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // The picture's format is read from its content: the stored figures have no extension.
    return setPicture(QImage(path), path);
}

bool TF_Preview::showPicture(const QByteArray& bytes, const QString& name)
{
    return setPicture(QImage::fromData(bytes), name);
}

bool TF_Preview::hasPicture() const
{
    return !cxImage1->pixmap().isNull();
}

QString TF_Preview::message() const
{
    return cxImage1->text();
}

}  // namespace zev::course
