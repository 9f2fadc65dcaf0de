#include "capture_window.h"

#include "app_context.h"
#include "dialogs.h"
#include "tool_settings.h"
#include "values.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

namespace zev::tools {

namespace {

const QString kCaption = QStringLiteral("Ekran Görüntüsünü Alma");
const QString kWarning = QStringLiteral("Uyarı");
const QString kMailSubject = QStringLiteral("Kür Hazırlama Modülü Hatası Hk.");

QString savedMessage(const QString& path)
{
    return QStringLiteral("Hata Dosyası Kayıt Edilmiştir.(Yer : ") + path + QStringLiteral(")");
}

}  // namespace

QString captureFileName(const QDateTime& when)
{
    QString name = when.date().toString(values::shortDateFormat()) + QLatin1Char(' ')
                   + when.time().toString(values::longTimeFormat());
    for (const QChar c : {QChar(':'), QChar('.'), QChar(' ')})
        name.replace(c, QLatin1Char('_'));
    return name;
}

QImage CaptureScreen(bool wholeScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!wholeScreen) {
        if (QWidget* active = QApplication::activeWindow()) {
            if (QWindow* handle = active->windowHandle())
                screen = handle->screen();
            if (!screen)
                return {};
            const QRect outer = active->frameGeometry().translated(-screen->geometry().topLeft());
            return screen->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height()).toImage();
        }
    }
    if (!screen)
        return {};
    return screen->grabWindow(0).toImage();
}

QUrl errorReportMailLink(const QString& address, const QString& filePath)
{
    const QByteArray file = QUrl::toPercentEncoding(filePath, "/\\:");
    const QByteArray subject = QUrl::toPercentEncoding(kMailSubject, ".");
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(subject) + QStringLiteral("&attach==")
                     + QString::fromLatin1(file),
                 QUrl::StrictMode);
    return url;
}

TF_Capture::TF_Capture(AppContext& context, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_ctx(context)
{
    setObjectName(QStringLiteral("TF_Capture"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setMinimumSize(1, 1);
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setCentralWidget(Image1);

    struct ActionDef {
        QAction* TF_Capture::*member;
        const char* name;
        const char* caption;
        const char* hint;
        const char* shortcut;
        void (TF_Capture::*slot)();
    };
    static const ActionDef defs[] = {
        {&TF_Capture::actcapture, "actcapture", "Ekran Görüntüsünü Al", "", "", &TF_Capture::actcaptureExecute},
        {&TF_Capture::actmailsend, "actmailsend", "Mail Olarak Gönder", "", "", &TF_Capture::actmailsendExecute},
        {&TF_Capture::actsaveimage, "actsaveimage", "Resim Olarak Kaydet", "", "", &TF_Capture::actsaveimageExecute},
        {&TF_Capture::actExit, "actExit", "&Kapat", "Kapat", "Ctrl+F4", &TF_Capture::actExitExecute},
    };
    Genel = addToolBar(QStringLiteral("Genel"));
    Genel->setObjectName(QStringLiteral("Genel"));
    Genel->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Genel->setMovable(false);
    for (const ActionDef& d : defs) {
        auto* action = new QAction(QString::fromUtf8(d.caption), this);
        action->setObjectName(QString::fromLatin1(d.name));
        if (*d.hint)
            action->setToolTip(QString::fromUtf8(d.hint));
        if (*d.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(d.shortcut), QKeySequence::PortableText));
        connect(action, &QAction::triggered, this, d.slot);
        addAction(action);
        Genel->addAction(action);
        this->*d.member = action;
    }

    setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu"));
    popup->addAction(actmailsend);
    popup->addAction(actsaveimage);
    popup->addSeparator();
    popup->addAction(actExit);
    connect(this, &QWidget::customContextMenuRequested, popup,
            [this, popup](const QPoint& pos) { popup->popup(mapToGlobal(pos)); });

    // The capture shrinks the window below what its tool bar asks for.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    resize(kRestoredWidth, kRestoredHeight);
    if (parent) {
        const QPoint centre = parent->window()->frameGeometry().center();
        move(centre - QPoint(width() / 2, height() / 2));
    }
}

void TF_Capture::setPicture(const QImage& picture)
{
    m_picture = picture;
    Image1->setPixmap(QPixmap::fromImage(picture));
}

QString TF_Capture::pictureFilePath(const QDateTime& when) const
{
    return QDir(m_ctx.picturesDir()).filePath(captureFileName(when) + QStringLiteral(".bmp"));
}

void TF_Capture::actcaptureExecute()
{
    // Out of the picture: the window is only a pixel while the screen is taken.
    resize(1, 1);
    QCoreApplication::processEvents();
    setPicture(CaptureScreen(true));
    QTimer::singleShot(kRestoreDelayMs, this, [this] { resize(kRestoredWidth, kRestoredHeight); });
}

QString TF_Capture::savePicture()
{
    if (m_picture.isNull()) {
        m_ctx.dialogs().inform(kWarning, QStringLiteral("Kaydedilecek Ekran Görüntüsü Yok. Önce \"Ekran "
                                                        "Görüntüsünü Al\" Komutunu Kullanınız."));
        return {};
    }
    const QString path = pictureFilePath(m_ctx.now());
    QDir().mkpath(m_ctx.picturesDir());
    if (!m_picture.save(path, "BMP")) {
        m_ctx.dialogs().inform(kWarning, QStringLiteral("Hata Dosyası Kayıt Edilemedi.(Yer : ")
                                             + QDir::toNativeSeparators(path) + QStringLiteral(")"));
        return {};
    }
    return QDir::toNativeSeparators(path);
}

void TF_Capture::actsaveimageExecute()
{
    const QString path = savePicture();
    if (!path.isEmpty())
        m_ctx.dialogs().inform(kWarning, savedMessage(path));
}

void TF_Capture::actmailsendExecute()
{
    const QString path = savePicture();
    if (path.isEmpty())
        return;
    const QString address = supportMailAddress(m_ctx.settingsFile());
    if (!m_ctx.dialogs().openUrl(errorReportMailLink(address, path)))
        m_ctx.dialogs().inform(kWarning, QStringLiteral("E-posta Programı Açılamadı. Hata Dosyasını (")
                                             + path + QStringLiteral(") ") + address
                                             + QStringLiteral(" Adresine Gönderiniz."));
}

void TF_Capture::actExitExecute() { close(); }

}  // namespace zev::tools
