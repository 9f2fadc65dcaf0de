#pragma once
// The application object. Every error that escapes an event handler (including database errors
// of parameterised statements and reads from a closed query) ends here and is shown in a box
// titled with the application title; the program then carries on.

#include <QApplication>
#include <QLocale>
#include <exception>

namespace zev {

class Dialogs;

inline const QString kApplicationTitle = QStringLiteral("ZEV ONKOLOJİ MODÜLÜ");

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // The boxes the error display uses; without them errors go to the log only.
    void setDialogs(Dialogs* dialogs) { m_dialogs = dialogs; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error of an exception caught anywhere (also used around the start-up in main).
    void showError(const std::exception_ptr& error);

    // The text shown for an error: the message of our error types, what() of others.
    static QString errorText(const std::exception_ptr& error);

    // Qt's own texts (file dialogs, standard buttons, the context menus of text fields) in the
    // locale's language, from Qt's translations folder or the "translations" folder beside the
    // program. False when no catalogue was found; the texts then stay English.
    bool installQtTranslations(const QLocale& locale);

private:
    Dialogs* m_dialogs = nullptr;
    class QTranslator* m_qtTranslator = nullptr;
};

}  // namespace zev
