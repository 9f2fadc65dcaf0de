#pragma once
// What the main window offers the window libraries: they plug their windows into its menu here,
// so that they need not link the application shell.

#include <QString>
#include <functional>

class QWidget;

namespace zev {

class AppContext;

class WindowRegistry {
public:
    // The windows the menu opens. Until one is registered its menu item is disabled.
    enum class ChildWindow {
        Password,       // "Şifre Değiştirme "
        Doctor,         // "Doktor Tanım Bilgisi"
        Hospital,       // "Hastane Tanım Bilgisi"
        Premedication,  // "Premedikasyon Tanım Bilgisi", shown modally (a QDialog)
        Patient,        // "Hasta Listesi", one instance
        Course,         // "Kür Hazırlama Modülü", one instance
        Statistics,     // "İstatistik Ekranı" (F8 only)
        Theme,          // "Tema Seçimi"
        About,          // "Progam Hakkında"
        ErrorReport,    // "Hata Gönder"
        SafetyThresholds,  // "Onay Eşikleri Tanım Bilgisi"
    };
    // Creates a window; it is shown as a child window (or modally when it is a QDialog) and frees
    // itself when closed.
    using WindowFactory = std::function<QWidget*(AppContext& context, QWidget* parent)>;
    // Steps 3 to 6 of "Takip Ekranı": filter the patient window to the typed number, look the
    // patient up and show the follow-up page, or start a new patient record.
    using FollowUpHandler = std::function<void(QWidget* patientWindow, const QString& tcNo)>;

    // A null factory takes the window out again.
    virtual void registerWindow(ChildWindow kind, WindowFactory factory) = 0;
    virtual void setFollowUpHandler(FollowUpHandler handler) = 0;
    // The link bar with its browser, placed in the client area and hidden until "Linkler"; the
    // main window takes ownership. Until one is given "Linkler" is disabled.
    virtual void setLinkPanel(QWidget* panel) = 0;

    // The patient and course windows reach each other through the main window; each window's
    // registration gives the handler of its own window.
    enum class PatientPage {
        List,        // the page "Hasta &Listesi", every patient listed
        FollowUp,    // the number's follow-up page, or a new patient with it when none has it
        NewPatient,  // a new patient record carrying the number
    };
    using PatientPageHandler = std::function<void(QWidget* patientWindow, PatientPage page, const QString& tcNo)>;
    // A new course for the number, as typed into the course window and confirmed.
    using CourseStartHandler = std::function<void(QWidget* courseWindow, const QString& tcNo)>;
    virtual void setPatientPageHandler(PatientPageHandler handler) = 0;
    virtual void setCourseStartHandler(CourseStartHandler handler) = 0;
    // Runs the menu's "Hasta Listesi" (opens the patient window or brings it forward), then shows
    // the page. False when no patient window can be opened.
    virtual bool canOpenPatientPage() const = 0;
    virtual bool openPatientPage(PatientPage page, const QString& tcNo = {}) = 0;
    // Runs the menu's "Kür Hazırlama Modülü", then starts a new course for the number.
    virtual bool canStartCourse() const = 0;
    virtual bool startCourseFor(const QString& tcNo) = 0;

protected:
    ~WindowRegistry() = default;
};

}  // namespace zev
