// Key and focus behaviours of entry fields: Enter moves on and is swallowed, digits-only fields,
// the sky-blue focus colour, each with its exceptions per field.

#include "date_edit.h"
#include "editor_behaviours.h"
#include "lookup_combo.h"
#include "ui_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zev;
using namespace zev::ui;

class TstUiBehaviours : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    EditorBehaviours* m_keys = nullptr;
    QLineEdit* m_first = nullptr;
    QLineEdit* m_disabled = nullptr;
    QLineEdit* m_digits = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    DateEdit* m_date = nullptr;
    LookupCombo* m_combo = nullptr;
    QLineEdit* m_lookupNo = nullptr;  // handles Enter itself
    QLineEdit* m_plain = nullptr;     // no behaviours at all

    template <typename W>
    W* add(const char* name)
    {
        auto* w = new W;
        w->setObjectName(QString::fromLatin1(name));
        m_window->layout()->addWidget(w);
        return w;
    }

    QString focusName() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("<none>");
    }

    static QColor base(QWidget* w) { return w->palette().color(QPalette::Base); }

private slots:
    void initTestCase()
    {
        test::useTurkishLocale();
        test::quietPlatformWarnings();
    }

    void init()
    {
        m_window = std::make_unique<QWidget>();
        new QVBoxLayout(m_window.get());
        m_first = add<QLineEdit>("cxAD");
        m_disabled = add<QLineEdit>("cxDisabled");
        m_disabled->setEnabled(false);
        m_digits = add<QLineEdit>("cxTESCIL_NO");
        m_memo = add<QPlainTextEdit>("cxAdres");
        m_date = add<DateEdit>("cxTarih");
        m_combo = add<LookupCombo>("cxSehir");
        m_lookupNo = add<QLineEdit>("cxDoktorId");
        m_plain = add<QLineEdit>("plain");
        m_keys = new EditorBehaviours(m_window.get());
        m_keys->attach({m_first, m_disabled, m_memo, m_date, m_combo});
        m_keys->attach(m_digits, kDigitField);
        m_keys->attach(m_lookupNo, Behaviour::FocusColour);
        QVERIFY(test::showActive(*m_window));
    }

    void cleanup() { m_window.reset(); }

    void enterMovesToTheNextFieldAndIsSwallowed()
    {
        QSignalSpy returns(m_first, &QLineEdit::returnPressed);
        m_first->setFocus();
        QTest::keyClick(m_first, Qt::Key_Return);
        QCOMPARE(focusName(), QString("cxTESCIL_NO"));  // the disabled field is skipped
        QCOMPARE(returns.count(), 0);
        QTest::keyClick(m_digits, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(focusName(), QString("cxAdres"));
    }

    void enterMovesOnFromEveryKindOfEditor_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("memo typed as one line") << "cxAdres" << "cxTarih";
        QTest::newRow("date") << "cxTarih" << "cxSehir";
        QTest::newRow("combo") << "cxSehir" << "cxDoktorId";
    }
    void enterMovesOnFromEveryKindOfEditor()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QWidget* w = m_window->findChild<QWidget*>(from);
        w->setFocus();
        test::typeText(w, "1");
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(focusName(), to);
        QCOMPARE(m_memo->toPlainText().contains('\n'), false);
    }

    void aFieldThatHandlesEnterItselfKeepsIt()
    {
        QSignalSpy returns(m_lookupNo, &QLineEdit::returnPressed);
        m_lookupNo->setFocus();
        QTest::keyClick(m_lookupNo, Qt::Key_Return);
        QCOMPARE(returns.count(), 1);
        QCOMPARE(focusName(), QString("cxDoktorId"));
    }

    void enterWithAModifierIsLeftAlone()
    {
        m_memo->setFocus();
        QTest::keyClick(m_memo, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(focusName(), QString("cxAdres"));
    }

    void enterFollowsTheWindowsTabOrder()
    {
        QWidget::setTabOrder(m_first, m_date);
        QWidget::setTabOrder(m_date, m_digits);
        m_first->setFocus();
        QTest::keyClick(m_first, Qt::Key_Return);
        QCOMPARE(focusName(), QString("cxTarih"));
        QTest::keyClick(m_date, Qt::Key_Return);
        QCOMPARE(focusName(), QString("cxTESCIL_NO"));
    }

    void digitsOnlyAcceptsDigitsBackspaceAndEnter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0") << int(Qt::Key_0) << "0" << 0 << true;
        QTest::newRow("9") << int(Qt::Key_9) << "9" << 0 << true;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << 0 << true;
        QTest::newRow("return") << int(Qt::Key_Return) << "\r" << 0 << true;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << "\r" << int(Qt::KeypadModifier) << true;
        QTest::newRow("letter") << int(Qt::Key_A) << "a" << 0 << false;
        QTest::newRow("Turkish letter") << int(Qt::Key_unknown) << "ş" << 0 << false;
        QTest::newRow("space") << int(Qt::Key_Space) << " " << 0 << false;
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << 0 << false;
        QTest::newRow("decimal comma") << int(Qt::Key_Comma) << "," << 0 << false;
        QTest::newRow("Arabic-Indic digit") << int(Qt::Key_unknown) << QString(QChar(0x0663)) << 0 << false;
        QTest::newRow("paste") << int(Qt::Key_V) << "\x16" << int(Qt::ControlModifier) << false;
        QTest::newRow("arrow types nothing") << int(Qt::Key_Left) << "" << 0 << true;
        QTest::newRow("tab") << int(Qt::Key_Tab) << "\t" << 0 << true;
        QTest::newRow("copy") << int(Qt::Key_C) << "\x03" << int(Qt::ControlModifier) << true;
        QTest::newRow("save shortcut carrying its letter") << int(Qt::Key_S) << "s" << int(Qt::ControlModifier) << true;
        QTest::newRow("Alt shortcut") << int(Qt::Key_K) << "k" << int(Qt::AltModifier) << true;
        QTest::newRow("AltGr at-sign") << int(Qt::Key_Q) << "@" << int(Qt::ControlModifier | Qt::AltModifier) << false;
    }
    void digitsOnlyAcceptsDigitsBackspaceAndEnter()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(bool, accepted);
        const QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(digitsOnlyAccepts(e), accepted);
    }

    void lettersTypedIntoADigitFieldDoNotAppear()
    {
        m_digits->setFocus();
        test::typeText(m_digits, "05a32ş-1 2");
        QCOMPARE(m_digits->text(), QString("053212"));
        QTest::keyClick(m_digits, Qt::Key_Backspace);
        QCOMPARE(m_digits->text(), QString("05321"));
        QTest::keyClick(m_digits, Qt::Key_Home);
        test::typeText(m_digits, "9");
        QCOMPARE(m_digits->text(), QString("905321"));
    }

    void pasteIntoADigitFieldIsDropped()
    {
        QGuiApplication::clipboard()->setText("77x");
        m_plain->setFocus();
        QTest::keyClick(m_plain, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_plain->text(), QString("77x"));  // the clipboard works here
        m_digits->setFocus();
        QTest::keyClick(m_digits, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_digits->text(), QString());
    }

    void theFocusedEditorIsSkyBlue()
    {
        const QColor normal = base(m_plain);
        QVERIFY(normal != EditorBehaviours::skyBlue());
        m_first->setFocus();
        QCOMPARE(base(m_first), QColor(166, 202, 240));
        QCOMPARE(base(m_digits), normal);
        m_digits->setFocus();
        QCOMPARE(base(m_digits), QColor(166, 202, 240));
        QCOMPARE(base(m_first), normal);
        QVERIFY(!m_first->testAttribute(Qt::WA_SetPalette));  // inherits the window's colours again
        QPalette theme = m_window->palette();
        theme.setColor(QPalette::Base, Qt::green);
        m_window->setPalette(theme);  // a theme chosen later reaches the field
        QCOMPARE(base(m_first), QColor(Qt::green));
        m_window->setPalette(QPalette());
        m_combo->setFocus();
        QCOMPARE(base(m_combo), QColor(166, 202, 240));
        QCOMPARE(base(m_combo->lineEdit()), QColor(166, 202, 240));
        m_plain->setFocus();
        QCOMPARE(base(m_combo), normal);
    }

    void fieldsWithoutTheColourStayAsTheyAre()
    {
        m_keys->attach(m_memo, Behaviour::EnterMovesFocus);  // the address field is not highlighted
        const QColor normal = base(m_memo);
        m_memo->setFocus();
        QCOMPARE(base(m_memo), normal);
        m_plain->setFocus();
        QCOMPARE(base(m_plain), normal);
    }

    void anOwnPaletteIsGivenBack()
    {
        m_plain->setFocus();
        QPalette red = m_first->palette();
        red.setColor(QPalette::Base, Qt::red);
        red.setColor(QPalette::Text, Qt::white);
        m_first->setPalette(red);
        m_first->setFocus();
        QCOMPARE(base(m_first), QColor(166, 202, 240));
        m_plain->setFocus();
        QCOMPARE(base(m_first), QColor(Qt::red));
        QCOMPARE(m_first->palette().color(QPalette::Text), QColor(Qt::white));
    }

    void theColourIsRemovedWhenTheFieldIsDetached()
    {
        m_first->setFocus();
        m_keys->detach(m_first);
        QVERIFY(!m_first->testAttribute(Qt::WA_SetPalette));
        QTest::keyClick(m_first, Qt::Key_Return);
        QCOMPARE(focusName(), QString("cxAD"));
    }

    void revealAndFocusShowsThePageOfTheField()
    {
        QTabWidget tabs;
        auto* list = new QWidget;
        auto* detail = new QWidget;
        auto* field = new QLineEdit(detail);
        field->setObjectName("cxSOYAD");
        tabs.addTab(list, "Liste");
        tabs.addTab(detail, "Detay");
        QVERIFY(test::showActive(tabs));
        QCOMPARE(tabs.currentIndex(), 0);
        revealAndFocus(field);
        QCOMPARE(tabs.currentIndex(), 1);
        QCOMPARE(focusName(), QString("cxSOYAD"));
    }
};

QTEST_MAIN(TstUiBehaviours)

#include "tst_ui_behaviours.moc"
