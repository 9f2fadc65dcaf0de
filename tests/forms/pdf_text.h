#pragma once
// Reading a rendered PDF back: its text by page (pdftotext, layout kept), and, when the
// environment names a folder in ZEV_FORMS_PNG_DIR, its pages as pictures (pdftoppm) to look at.

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace zev::test {

// The text of every page, in page order.
inline QStringList pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                        QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Runs of blanks as one blank: pdftotext lays words out by their position.
inline QString squeezed(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    return QString(text).replace(blanks, QStringLiteral(" "));
}

// The index in `text` after which each part is found in turn; -1 for the first part missing.
inline int missingInOrder(const QString& text, const QStringList& parts)
{
    qsizetype at = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const qsizetype found = text.indexOf(parts[i], at);
        if (found < 0)
            return i;
        at = found + parts[i].size();
    }
    return -1;
}

inline void keepPictures(const QString& pdf, const QString& name)
{
    const QString dir = qEnvironmentVariable("ZEV_FORMS_PNG_DIR");
    if (dir.isEmpty() || QStringLiteral(PDFTOPPM).isEmpty())
        return;
    QDir().mkpath(dir);
    QProcess::execute(QStringLiteral(PDFTOPPM), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), pdf,
                                                 QDir(dir).filePath(name)});
}

}  // namespace zev::test
