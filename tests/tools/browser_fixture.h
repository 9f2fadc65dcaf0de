#pragma once
// Helpers for tests of the embedded browser: a small local PDF, an address on this machine where
// nothing listens, and waiting for a navigation to end.

#include "browser_widget.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTcpServer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

namespace zev::test {

// Writes a one-page PDF holding `text`.
inline bool writePdf(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    if (!painter.isActive())
        return false;
    QFont font = painter.font();
    font.setPointSize(28);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, writer.width(), writer.height() / 4), Qt::AlignCenter, text);
    return painter.end();
}

// "http://127.0.0.1:<port>" for a port that was free a moment ago: connections are refused.
inline QString closedLocalHost()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return QStringLiteral("http://127.0.0.1:9");
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// Waits for the next completed navigation of `spy` (on navigationCompleted); true when it came.
inline bool waitForNavigation(QSignalSpy& spy, int already = 0, int timeoutMs = 30000)
{
    QElapsedTimer t;
    t.start();
    while (spy.count() <= already && t.elapsed() < timeoutMs)
        QTest::qWait(20);
    return spy.count() > already;
}

}  // namespace zev::test

#include "browser_engine.h"

#include <QApplication>
#include <QLocale>

// A test main for binaries that create the browser: the engine's settings come before the
// application object; Turkish locale.
#define ZEV_BROWSER_TEST_MAIN(TestClass)                                    \
    int main(int argc, char** argv)                                         \
    {                                                                       \
        zev::prepareBrowserEngine();                                        \
        QApplication app(argc, argv);                                       \
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));    \
        TestClass test;                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                          \
        return QTest::qExec(&test, argc, argv);                             \
    }
