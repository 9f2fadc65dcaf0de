#include "skins.h"

#include <QApplication>
#include <QMdiArea>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace zev::ui {

namespace {

// The colours a skin is drawn with; the remaining roles are derived from them.
struct SkinColors {
    const char* name;
    QRgb window;      // window and dialog background
    QRgb button;      // buttons, headers, tool bars
    QRgb base;        // editors and lists
    QRgb text;        // text on window, button and base
    QRgb highlight;   // selection
    QRgb highlightedText;
};

// "Default" is not in the table: it keeps the platform's style and palette.
constexpr SkinColors kSkins[] = {
    {"Black", 0x2b2b2b, 0x3a3a3a, 0x1e1e1e, 0xe6e6e6, 0x3d6fb4, 0xffffff},
    {"Blue", 0xd5e3f5, 0xc2d7f0, 0xffffff, 0x15315b, 0x4f86c6, 0xffffff},
    {"Caramel", 0xe9dcc4, 0xdcc7a1, 0xfbf6ec, 0x3f2d12, 0xb07a32, 0xffffff},
    {"Coffee", 0xd9cbb6, 0xc9b598, 0xf6f0e6, 0x3b2a1a, 0x7a5230, 0xffffff},
    {"GlassOceans", 0xcfe6ee, 0xb5d8e5, 0xf4fbfd, 0x103c4e, 0x2f8fb3, 0xffffff},
    {"iMaginary", 0xeef0f4, 0xdfe3ea, 0xffffff, 0x222a36, 0x6a8bc4, 0xffffff},
    {"Lilian", 0xece4f0, 0xdccfe4, 0xfdfbfe, 0x3c2a49, 0x9b6fb8, 0xffffff},
    {"LiquidSky", 0xd6e9f8, 0xbcdaf3, 0xffffff, 0x0f3457, 0x3a8ad6, 0xffffff},
    {"McSkin", 0xe4e4e4, 0xd2d2d2, 0xfafafa, 0x202020, 0x6d7f99, 0xffffff},
    {"LondonLiquidSky", 0xdbe4ec, 0xc6d3df, 0xffffff, 0x1c2e40, 0x4d7696, 0xffffff},
    {"MoneyTwins", 0xdfe9d8, 0xcadbbf, 0xfafdf7, 0x22361a, 0x5c8a43, 0xffffff},
    {"Office2007Black", 0x4b4f55, 0x5c6168, 0x2f3236, 0xf0f0f0, 0xe1a53d, 0x1a1a1a},
    {"Office2007Blue", 0xd6e4f5, 0xbfd4ee, 0xffffff, 0x15428b, 0xf9d57e, 0x15428b},
    {"Office2007Green", 0xdcebdc, 0xc4dec4, 0xffffff, 0x1f4a1f, 0xf9d57e, 0x1f4a1f},
    {"Office2007Pink", 0xf6dfe8, 0xefc8d8, 0xffffff, 0x5a1f3a, 0xf9d57e, 0x5a1f3a},
    {"Office2007Silver", 0xe5e8ee, 0xd3d8e0, 0xffffff, 0x2a3340, 0xf9d57e, 0x2a3340},
    {"Silver", 0xd4d4d8, 0xc0c0c6, 0xf7f7f8, 0x1f1f24, 0x7c8696, 0xffffff},
    {"Stardust", 0x3a3f4b, 0x4a5060, 0x2a2e37, 0xdfe3ec, 0xc59a3c, 0x15171c},
    {"UserSkin", 0xefebe4, 0xe0d9cd, 0xffffff, 0x2b2620, 0x8a7556, 0xffffff},
    {"Valentine", 0xf7dde1, 0xf0c3ca, 0xfff8f9, 0x5c1420, 0xc9364f, 0xffffff},
    {"Xmas2008Blue", 0xc9dbef, 0xabc7e6, 0xf5f9fd, 0x0c2a52, 0x1f5fa8, 0xffffff},
};

const SkinColors* findSkin(const QString& name)
{
    for (const SkinColors& s : kSkins)
        if (name == QLatin1String(s.name))
            return &s;
    return nullptr;
}

QPalette skinPalette(const SkinColors& s)
{
    const QColor window(s.window), button(s.button), base(s.base), text(s.text);
    QPalette p(button, window);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, base.lightness() < 128 ? base.lighter(125) : base.darker(106));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(s.highlight));
    p.setColor(QPalette::HighlightedText, QColor(s.highlightedText));
    p.setColor(QPalette::ToolTipBase, window.lightness() < 128 ? window.lighter(140) : QColor(0xffffe1));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, text.lightness() < 128 ? text.lighter(250) : text.darker(160));
    const bool dark = window.lightness() < 128;
    p.setColor(QPalette::Link, dark ? QColor(0x8ab4f8) : QColor(0x1a4fa0));
    p.setColor(QPalette::LinkVisited, dark ? QColor(0xc58af9) : QColor(0x6a2a9a));
    // Disabled texts fade towards the background.
    const QColor faded = dark ? text.darker(180) : text.lighter(300);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, faded.isValid() ? faded : QColor(Qt::gray));
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    return p;
}

// The platform's style, remembered before the first skin replaces it.
QString& platformStyleName()
{
    static QString name;
    if (name.isEmpty() && qApp && QApplication::style())
        name = QApplication::style()->name();
    return name;
}

QString& appliedName()
{
    static QString name = defaultSkinName();
    return name;
}

// Replaces the application's style only when it is another one (a new style repolishes every
// widget).
void useStyle(const QString& styleName)
{
    if (QApplication::style()->name().compare(styleName, Qt::CaseInsensitive) == 0)
        return;
    if (QStyle* style = QStyleFactory::create(styleName))
        QApplication::setStyle(style);
}

// Widgets that keep colours of their own follow the new palette: a style sheet is polished
// against the palette it met, and a workspace background is a brush of its own.
void refreshWidgets(bool skinned)
{
    const QPalette palette = QApplication::palette();
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* mdi = qobject_cast<QMdiArea*>(w))
            mdi->setBackground(skinned ? palette.color(QPalette::Dark) : QBrush(Qt::gray));
        if (!w->styleSheet().isEmpty())
            w->setStyleSheet(w->styleSheet());
    }
}

}  // namespace

const QStringList& skinNames()
{
    static const QStringList names = [] {
        QStringList n{defaultSkinName()};
        for (const SkinColors& s : kSkins)
            n << QString::fromLatin1(s.name);
        return n;
    }();
    return names;
}

QString defaultSkinName() { return QStringLiteral("Default"); }

bool isKnownSkin(const QString& name) { return skinNames().contains(name, Qt::CaseSensitive); }

void applySkin(const QString& name, bool enabled)
{
    if (!qApp)
        return;
    const QString platform = platformStyleName();
    const SkinColors* skin = enabled ? findSkin(name) : nullptr;
    if (!skin) {
        useStyle(platform);
        QApplication::setPalette(QApplication::style()->standardPalette());
        appliedName() = defaultSkinName();
        refreshWidgets(false);
        return;
    }
    useStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(skinPalette(*skin));
    appliedName() = QString::fromLatin1(skin->name);
    refreshWidgets(true);
}

QString appliedSkin() { return appliedName(); }

QColor skinWindowColor(const QString& name)
{
    if (const SkinColors* s = findSkin(name))
        return QColor(s->window);
    if (qApp && QApplication::style())
        return QApplication::style()->standardPalette().color(QPalette::Window);
    return {};
}

}  // namespace zev::ui
