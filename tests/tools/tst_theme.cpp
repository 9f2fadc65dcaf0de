// The theme window: the skins in order, preview on click, "Uygula" storing the style, closing
// without it bringing the stored skin back, and the stored skin drawn at the next start.

#include "../app/shell_fixture.h"
#include "skins.h"
#include "theme_window.h"
#include "tools_fixture.h"
#include "tools_registration.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>

using namespace zev;
using namespace zev::test;
using zev::tools::TTema_form;

namespace {

QString storedStyle(const ToolsFixture& f)
{
    return f.context->settings().style();
}

bool hasStoredStyle(const ToolsFixture& f)
{
    return QSettings(f.context->settingsFile(), QSettings::IniFormat).contains("Ayarlar/Style");
}

void click(TTema_form& w, const QString& entry)
{
    const QList<QListWidgetItem*> found = w.lst_tema->findItems(entry, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(entry));
    const QRect r = w.lst_tema->visualItemRect(found.first());
    QTest::mouseClick(w.lst_tema->viewport(), Qt::LeftButton, {}, r.center());
}

QColor windowColour() { return QApplication::palette().color(QPalette::Window); }

}  // namespace

class TstTheme : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_platformStyle = QApplication::style()->name();
        m_platformWindow = QApplication::style()->standardPalette().color(QPalette::Window);
    }
    void cleanup() { ui::applySkin(ui::defaultSkinName(), false); }

    void entriesInOrder();
    void skinsLookDifferent();
    void creationSelection_data();
    void creationSelection();
    void previewThenCloseRestoresStored_data();
    void previewThenCloseRestoresStored();
    void applyStores_data();
    void applyStores();
    void applyWithoutSelectionStoresNothing();
    void applyThatCannotBeStoredKeepsWindowOpen();
    void storedSkinDrawnAtNextStart_data();
    void storedSkinDrawnAtNextStart();

private:
    QString m_platformStyle;
    QColor m_platformWindow;
};

void TstTheme::entriesInOrder()
{
    ToolsFixture f;
    TTema_form w(*f.context);
    QStringList entries;
    for (int i = 0; i < w.lst_tema->count(); ++i)
        entries << w.lst_tema->item(i)->text();
    const QStringList expected{"Default", "Black", "Blue", "Caramel", "Coffee", "GlassOceans", "iMaginary",
                               "Lilian", "LiquidSky", "McSkin", "LondonLiquidSky", "MoneyTwins",
                               "Office2007Black", "Office2007Blue", "Office2007Green", "Office2007Pink",
                               "Office2007Silver", "Silver", "Stardust", "UserSkin", "Valentine", "Xmas2008Blue"};
    QCOMPARE(entries, expected);
    QCOMPARE(w.windowTitle(), QString("Tema Seçimi"));
    QCOMPARE(w.lblBilgi->text(), QString("Bir Tema Seçiniz Ve Uygula Tuşunu Basınız"));
    QCOMPARE(w.btnUygula->text(), QString("Uygula"));
}

void TstTheme::skinsLookDifferent()
{
    // Every skin but "Default" has a palette of its own; the dark one is dark.
    QSet<QRgb> windows;
    for (const QString& name : ui::skinNames().mid(1)) {
        ui::applySkin(name, true);
        QCOMPARE(ui::appliedSkin(), name);
        QCOMPARE(QApplication::style()->name().toLower(), QString("fusion"));
        windows.insert(windowColour().rgb());
    }
    QCOMPARE(int(windows.size()), int(ui::skinNames().size()) - 1);
    ui::applySkin("Black", true);
    QVERIFY(windowColour().lightness() < 80);
    QVERIFY(QApplication::palette().color(QPalette::WindowText).lightness() > 180);
    ui::applySkin("Default", true);
    QCOMPARE(QApplication::style()->name(), m_platformStyle);
    QCOMPARE(windowColour(), m_platformWindow);
}

void TstTheme::creationSelection_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("row");
    QTest::newRow("skin on") << "Blue" << true << 2;
    QTest::newRow("last entry") << "Xmas2008Blue" << true << 21;
    QTest::newRow("Default with skinning on") << "Default" << true << 0;
    QTest::newRow("skinning off") << "Blue" << false << -1;
    QTest::newRow("Default, skinning off") << "Default" << false << -1;
    QTest::newRow("no such skin") << "blue" << true << -1;
    QTest::newRow("empty name") << "" << true << -1;
}

void TstTheme::creationSelection()
{
    QFETCH(QString, skin);
    QFETCH(bool, enabled);
    QFETCH(int, row);
    ToolsFixture f;
    f.context->skinName = skin;
    f.context->skinEnabled = enabled;
    TTema_form w(*f.context);
    const QList<QListWidgetItem*> selected = w.lst_tema->selectedItems();
    QCOMPARE(selected.size(), row < 0 ? 0 : 1);
    if (row >= 0)
        QCOMPARE(w.lst_tema->row(selected.first()), row);
    // Showing the window (the list takes the focus) previews nothing.
    const QString drawn = ui::appliedSkin();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.lst_tema->setFocus();
    QCOMPARE(ui::appliedSkin(), drawn);
    QVERIFY(!w.applied());
    // Opening the window changes nothing.
    QCOMPARE(f.context->skinName, skin);
    QCOMPARE(f.context->skinEnabled, enabled);
}

void TstTheme::previewThenCloseRestoresStored_data()
{
    QTest::addColumn<bool>("writeStyle");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("enabledAfter");
    QTest::addColumn<QString>("drawnAfter");
    QTest::newRow("no stored style") << false << "" << true << "Default";
    QTest::newRow("stored skin") << true << "Silver" << true << "Silver";
    QTest::newRow("stored Default") << true << "Default" << false << "Default";
}

void TstTheme::previewThenCloseRestoresStored()
{
    QFETCH(bool, writeStyle);
    QFETCH(QString, stored);
    QFETCH(bool, enabledAfter);
    QFETCH(QString, drawnAfter);
    ToolsFixture f;
    if (writeStyle)
        f.context->settings().setStyle(stored);
    f.context->skinName = stored;
    f.context->skinEnabled = stored != "Default";
    ui::applySkin(f.context->skinName, f.context->skinEnabled);

    auto* w = new TTema_form(*f.context);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TTema_form> guard(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    click(*w, "Black");
    QCOMPARE(ui::appliedSkin(), QString("Black"));
    QCOMPARE(windowColour(), ui::skinWindowColor("Black"));
    click(*w, "Default");
    QCOMPARE(f.context->skinName, QString("Default"));
    QCOMPARE(f.context->skinEnabled, true);
    QCOMPARE(ui::appliedSkin(), QString("Default"));
    QCOMPARE(QApplication::style()->name(), m_platformStyle);
    click(*w, "Blue");
    QCOMPARE(f.context->skinName, QString("Blue"));
    QCOMPARE(f.context->skinEnabled, true);
    QCOMPARE(ui::appliedSkin(), QString("Blue"));
    QCOMPARE(windowColour(), ui::skinWindowColor("Blue"));

    QVERIFY(w->close());
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(f.context->skinName, stored);
    QCOMPARE(f.context->skinEnabled, enabledAfter);
    QCOMPARE(ui::appliedSkin(), drawnAfter);
    QCOMPARE(windowColour(), ui::skinWindowColor(drawnAfter));
    // Previewing stored nothing.
    QCOMPARE(hasStoredStyle(f), writeStyle);
    QCOMPARE(storedStyle(f), stored);
}

void TstTheme::applyStores_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("dark skin") << "Black" << true;
    QTest::newRow("silver") << "Office2007Silver" << true;
    QTest::newRow("Default") << "Default" << false;
}

void TstTheme::applyStores()
{
    QFETCH(QString, entry);
    QFETCH(bool, enabled);
    ToolsFixture f;
    f.context->settings().setStyle("Valentine");
    auto* w = new TTema_form(*f.context);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TTema_form> guard(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    click(*w, entry);
    QTest::mouseClick(w->btnUygula, Qt::LeftButton);
    QTRY_VERIFY(guard.isNull());

    QCOMPARE(storedStyle(f), entry);
    QCOMPARE(f.context->skinName, entry);
    QCOMPARE(f.context->skinEnabled, enabled);
    QCOMPARE(ui::appliedSkin(), entry);
    QCOMPARE(windowColour(), enabled ? ui::skinWindowColor(entry) : m_platformWindow);
    QCOMPARE(f.dialogs.count(ScriptedDialogs::Kind::Inform), 0);
}

void TstTheme::applyWithoutSelectionStoresNothing()
{
    ToolsFixture f;
    f.context->skinEnabled = false;
    TTema_form w(*f.context);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.lst_tema->selectedItems().isEmpty());
    w.btnUygula->click();
    QVERIFY(w.isVisible());
    QVERIFY(!w.applied());
    QVERIFY(!hasStoredStyle(f));
    QCOMPARE(f.dialogs.texts(ScriptedDialogs::Kind::Inform),
             QStringList{"Bir Tema Seçiniz Ve Uygula Tuşunu Basınız"});
    QCOMPARE(f.dialogs.titles(ScriptedDialogs::Kind::Inform), QStringList{"Uyarı"});
}

void TstTheme::applyThatCannotBeStoredKeepsWindowOpen()
{
    ToolsFixture f;
    // A settings file that cannot be written (a folder in its place; root may write any file).
    QVERIFY(QDir(f.dir.path()).mkdir("Ayarlar.ini"));
    TTema_form w(*f.context);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    click(w, "Blue");
    w.btnUygula->click();
    QVERIFY(w.isVisible());
    QVERIFY(!w.applied());
    const QStringList texts = f.dialogs.texts(ScriptedDialogs::Kind::Inform);
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().contains("Kayıt Edilemedi"), qPrintable(texts.first()));
    // Closing then brings back what is stored: nothing.
    w.close();
    QCOMPARE(f.context->skinName, QString());
    QCOMPARE(ui::appliedSkin(), QString("Default"));
}

void TstTheme::storedSkinDrawnAtNextStart_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("dark skin") << "Black" << true;
    QTest::newRow("Default") << "Default" << false;
}

void TstTheme::storedSkinDrawnAtNextStart()
{
    QFETCH(QString, entry);
    QFETCH(bool, enabled);
    Shell s;
    QVERIFY(s.isValid());
    {
        TF_Main& main = s.start();
        registerToolWindows(main);
        auto* item = main.findChild<QAction*>("mm_TemaSecimi");
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        item->trigger();
        auto* w = main.findChild<TTema_form*>();
        QVERIFY(w);
        QPointer<TTema_form> guard(w);
        click(*w, entry);
        w->btnUygula->click();
        QTRY_VERIFY(guard.isNull());
    }
    // The program starts again, with the platform look until the main window reads the style.
    ui::applySkin(ui::defaultSkinName(), false);
    s.start();
    QCOMPARE(s.context->skinName, entry);
    QCOMPARE(s.context->skinEnabled, enabled);
    QCOMPARE(ui::appliedSkin(), entry);
    QCOMPARE(windowColour(), enabled ? ui::skinWindowColor(entry) : m_platformWindow);
    // The workspace behind the child windows is drawn in the skin too.
    auto* workspace = s.window->findChild<QMdiArea*>();
    QVERIFY(workspace);
    QCOMPARE(workspace->background().color(),
             enabled ? QApplication::palette().color(QPalette::Dark) : QColor(Qt::gray));
}

QTEST_MAIN(TstTheme)
#include "tst_theme.moc"
