// The application-wide error display: an error escaping an event handler is shown in a box
// titled "ZEV ONKOLOJİ MODÜLÜ" with the error's text, and the program carries on.

#include "application.h"
#include "db_error.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace zev;
using namespace zev::test;
using Kind = ScriptedDialogs::Kind;

namespace {

enum class Throw { Runtime, Database, Field, Other, Nothing };

class Thrower : public QObject {
public:
    Throw what = Throw::Nothing;
    int handled = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++handled;
        switch (what) {
        case Throw::Runtime:
            throw std::runtime_error("Dosya okunamadı: ç.txt");
        case Throw::Database:
            throw DbError(QStringLiteral("Syntax error in FROM clause."), QStringLiteral("SELECT * FROM"));
        case Throw::Field:
            throw FieldError(QStringLiteral("qTmp: Field 'AD' not found"));
        case Throw::Other:
            throw 42;
        case Throw::Nothing:
            break;
        }
        return true;
    }
};

Application* application()
{
    return static_cast<Application*>(qApp);
}

}  // namespace

Q_DECLARE_METATYPE(Throw)

class TstApplication : public QObject {
    Q_OBJECT

    ScriptedDialogs m_dialogs;

private slots:
    void init()
    {
        m_dialogs.clear();
        application()->setDialogs(&m_dialogs);
    }
    void cleanup() { application()->setDialogs(nullptr); }

    void errorFromEventHandlerIsShown_data();
    void errorFromEventHandlerIsShown();
    void errorFromTimerSlotIsShown();
    void noBoxWithoutError();
    void qtsOwnTextsAreTurkish_data();
    void qtsOwnTextsAreTurkish();
};

void TstApplication::errorFromEventHandlerIsShown_data()
{
    QTest::addColumn<Throw>("what");
    QTest::addColumn<QString>("expectedText");
    QTest::newRow("standard error") << Throw::Runtime << QStringLiteral("Dosya okunamadı: ç.txt");
    // A database error that escaped the shared routines reads as it would in the "Hata" box.
    QTest::newRow("database error")
        << Throw::Database << QStringLiteral("SQL ifadesinde yazım hatası var.\nSyntax error in FROM clause.\nSELECT * FROM");
    QTest::newRow("closed or missing field") << Throw::Field << QStringLiteral("qTmp: Field 'AD' not found");
    QTest::newRow("anything else") << Throw::Other << QStringLiteral("Bilinmeyen bir hata oluştu.");
}

void TstApplication::errorFromEventHandlerIsShown()
{
    QFETCH(Throw, what);
    QFETCH(QString, expectedText);

    Thrower t;
    t.what = what;
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&t, &e);  // returns: the error does not leave the event loop
    QCOMPARE(t.handled, 1);
    QCOMPARE(m_dialogs.count(Kind::Inform), 1);
    QCOMPARE(m_dialogs.last(Kind::Inform)->title, QStringLiteral("ZEV ONKOLOJİ MODÜLÜ"));
    QCOMPARE(m_dialogs.last(Kind::Inform)->text, expectedText);

    // The program carries on: the next event is handled as usual.
    t.what = Throw::Nothing;
    QCoreApplication::sendEvent(&t, &e);
    QCOMPARE(t.handled, 2);
    QCOMPARE(m_dialogs.count(Kind::Inform), 1);
}

void TstApplication::errorFromTimerSlotIsShown()
{
    bool after = false;
    QTimer::singleShot(0, qApp, [] { throw DbError(QStringLiteral("Disk or network error.")); });
    QTimer::singleShot(5, qApp, [&after] { after = true; });
    QTRY_VERIFY(after);
    QCOMPARE(m_dialogs.texts(Kind::Inform),
             QStringList{"Veritabanı dosyası okunurken veya yazılırken disk hatası oluştu.\nDisk or network error."});
    QCOMPARE(m_dialogs.titles(Kind::Inform), QStringList{"ZEV ONKOLOJİ MODÜLÜ"});
}

void TstApplication::noBoxWithoutError()
{
    Thrower t;
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&t, &e);
    QCOMPARE(t.handled, 1);
    QVERIFY(m_dialogs.entries().isEmpty());
}

void TstApplication::qtsOwnTextsAreTurkish_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("turkish");
    // A standard button, the file dialog's labels and a text field's context menu.
    QTest::newRow("Cancel") << "QPlatformTheme" << "Cancel" << "İptal";
    QTest::newRow("Look in") << "QFileDialog" << "Look in:" << "Arama konumu:";
    QTest::newRow("file name") << "QFileDialog" << "File &name:" << "Dosya a&dı:";
    QTest::newRow("Copy") << "QLineEdit" << "&Copy" << "&Kopyala";
}

void TstApplication::qtsOwnTextsAreTurkish()
{
    QFETCH(QString, context);
    QFETCH(QString, english);
    QFETCH(QString, turkish);
    QVERIFY(application()->installQtTranslations(QLocale(QLocale::Turkish, QLocale::Turkey)));
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), english.toUtf8().constData()), turkish);
}

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TstApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
