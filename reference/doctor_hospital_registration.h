#pragma once
// Plugs the doctor and hospital definition windows into the main window's menu
// ("Doktor Tanım Bilgisi", "Hastane Tanım Bilgisi"); each choice opens a new window.

namespace zev {

class TF_Main;

void registerDoctorAndHospitalWindows(TF_Main& mainWindow);

}  // namespace zev
