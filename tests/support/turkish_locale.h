#pragma once
// Turkish regional settings for a test binary, and quiet notes from the headless platform.

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace zev::test {

inline void useTurkishLocale()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

inline QtMessageHandler& previousMessageHandler()
{
    static QtMessageHandler h = nullptr;
    return h;
}

// The headless platform warns about window features it lacks; those notes are dropped so that the
// test log shows what matters. Called from initTestCase (after Qt Test installed its handler).
inline void quietPlatformWarnings()
{
    previousMessageHandler() = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
            return;
        if (QtMessageHandler h = previousMessageHandler())
            h(type, context, text);
    });
}

}  // namespace zev::test
