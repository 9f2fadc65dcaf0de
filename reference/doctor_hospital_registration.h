#pragma once
// Plugs the doctor and hospital definition windows into the main window's menu
// ("Doktor Tanım Bilgisi", "Hastane Tanım Bilgisi"); each choice opens a new window.

namespace zev {

class WindowRegistry;

void registerDoctorAndHospitalWindows(WindowRegistry& registry);

}  // namespace zev
