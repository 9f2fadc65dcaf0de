#pragma once
// The calculator of the "Hesap Makinesi" command: the program named by the setting "Calculator"
// of section "Ayarlar" in "Ayarlar.ini", or else the platform's own calculator.

#include <QString>
#include <QStringList>

namespace zev {

inline const QString kCalculatorKey = QStringLiteral("Ayarlar/Calculator");

// The platform's calculator found in `searchPaths` (the PATH when empty); empty when none is
// installed. On Linux the first of gnome-calculator, kcalc, galculator, xcalc.
QString findPlatformCalculator(const QStringList& searchPaths = {});

// The program to start: the setting when it is not empty, otherwise the platform's calculator.
QString calculatorProgram(const QString& settingsFile, const QStringList& searchPaths = {});

}  // namespace zev
