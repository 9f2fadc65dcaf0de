#pragma once
// TF_Capture, "Ekran Görüntüsünü Alma": a picture of the whole screen, saved as a bitmap in
// "Resimler" and sent by e-mail to the support address.

#include <QDateTime>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <QUrl>

class QAction;
class QLabel;
class QToolBar;

namespace zev {
class AppContext;
}

namespace zev::tools {

// The picture file's name without folder and extension: the date in the short date format, a
// space and the time in the long time format, every ":", "." and " " replaced by "_"
// (05.03.2015 14:07:09 -> "05_03_2015_14_07_09").
QString captureFileName(const QDateTime& when);

// The whole screen's pixels, or those of the foreground window's outer rectangle; a null image
// when the window system gives none.
QImage CaptureScreen(bool wholeScreen);

// "mailto:" + address + "?subject=Kür Hazırlama Modülü Hatası Hk.&attach==" + file, the file
// part percent-encoded so that no character of a path can end the link early.
QUrl errorReportMailLink(const QString& address, const QString& filePath);

class TF_Capture : public QMainWindow {
    Q_OBJECT
public:
    // A window of its own (not a child window of the main window), centred on `parent`.
    TF_Capture(AppContext& context, QWidget* parent = nullptr);

    static constexpr int kRestoredWidth = 672;
    static constexpr int kRestoredHeight = 387;
    static constexpr int kRestoreDelayMs = 500;

    // The picture shown (null until something was captured).
    QImage picture() const { return m_picture; }
    // Puts a picture into the picture area as the capture command does.
    void setPicture(const QImage& picture);
    // The full path of the file a save at `when` writes.
    QString pictureFilePath(const QDateTime& when) const;

    QAction* actcapture = nullptr;
    QAction* actmailsend = nullptr;
    QAction* actsaveimage = nullptr;
    QAction* actExit = nullptr;

public slots:
    void actcaptureExecute();
    void actmailsendExecute();
    void actsaveimageExecute();
    void actExitExecute();

private:
    // Writes the picture; shows why when nothing was written. Returns the file path, or empty.
    QString savePicture();

    AppContext& m_ctx;
    QLabel* Image1 = nullptr;
    QToolBar* Genel = nullptr;
    QImage m_picture;
};

}  // namespace zev::tools
