#include "about_window.h"

#include "app_context.h"
#include "dialogs.h"
#include "tool_settings.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zev::tools {

namespace {

constexpr int kWidth = 460;

const QString kAboutText = QStringLiteral(
    "ZEV versiyon : 1.0\n"
    "\n"
    "ZEV Onkoloji Modülü, tıbbi onkoloji kliniklerinin hasta kayıtlarını tutmak, kemoterapi "
    "kürlerini protokol kataloğundan hazırlamak, hasta dozlarını boy, kilo, vücut yüzey alanı ve "
    "glomerüler filtrasyon hızından hesaplamak, uygulama tarihlerini planlayıp onaylamak ve kür "
    "emirlerini yazdırmak için geliştirilmiştir.\n"
    "\n"
    "Modülün hazırlanmasında görüş ve deneyimlerini bizimle paylaşan hekimlere, eczacılara ve "
    "onkoloji hemşirelerine teşekkür ederiz.\n"
    "\n"
    "Görüş, öneri ve hata bildirimleriniz için aşağıdaki düğmeyle bize yazabilirsiniz.");

// The band across the top of the window.
QPixmap bandPicture(const QPalette& palette)
{
    QPixmap band(kWidth, TF_About::kBandHeight);
    QPainter p(&band);
    QLinearGradient g(0, 0, kWidth, 0);
    g.setColorAt(0, QColor(0x8b1a1a));
    g.setColorAt(1, palette.color(QPalette::Highlight));
    p.fillRect(band.rect(), g);
    QFont font = p.font();
    font.setBold(true);
    font.setItalic(true);
    font.setPointSize(20);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(band.rect().adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("ZEV onkoloji modülü"));
    return band;
}

}  // namespace

QUrl makerMailLink(const QString& address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(
                                                  QStringLiteral("Onkoloji Modülü Hk."), ".")),
                 QUrl::StrictMode);
    return url;
}

TF_About::TF_About(AppContext& context, QWidget* parent) : QWidget(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("F_About"));
    setWindowTitle(QStringLiteral("Uygulama Hakkında"));

    imgBand = new QLabel(this);
    imgBand->setObjectName(QStringLiteral("imgBand"));
    imgBand->setFixedSize(kWidth, kBandHeight);
    imgBand->setScaledContents(true);
    imgBand->setPixmap(bandPicture(palette()));

    cxAbout = new QPlainTextEdit(this);
    cxAbout->setObjectName(QStringLiteral("cxAbout"));
    cxAbout->setReadOnly(true);
    cxAbout->setPlainText(kAboutText);
    cxAbout->viewport()->setCursor(Qt::PointingHandCursor);
    cxAbout->setFixedSize(kWidth, 240);
    applyColours();

    btnmail = new QPushButton(QStringLiteral("Bize E-posta Gönderin"), this);
    btnmail->setObjectName(QStringLiteral("btnmail"));
    btnmail->setFixedWidth(kWidth);
    connect(btnmail, &QPushButton::clicked, this, &TF_About::btnmailClick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(imgBand);
    layout->addWidget(cxAbout);
    layout->addWidget(btnmail);
    // Only a system menu: the window keeps its size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TF_About::applyColours()
{
    // The hot-track (link) colour on the light 3-D colour of the skin in force.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Midlight));
    colours.setColor(QPalette::Text, colours.color(QPalette::Link));
    cxAbout->setPalette(colours);
    imgBand->setPixmap(bandPicture(palette()));
}

void TF_About::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange && cxAbout)
        applyColours();
    QWidget::changeEvent(event);
}

void TF_About::btnmailClick()
{
    const QString address = makerMailAddress(m_ctx.settingsFile());
    if (!m_ctx.dialogs().openUrl(makerMailLink(address)))
        m_ctx.dialogs().inform(QStringLiteral("Uyarı"), QStringLiteral("E-posta Programı Açılamadı. Lütfen ")
                                                           + address + QStringLiteral(" Adresine Yazınız."));
}

}  // namespace zev::tools
