#pragma once
// The addresses the support tools write to, kept in "Ayarlar.ini" (section "Ayarlar") so that an
// installation can name its own; the defaults are the product's.

#include <QString>

namespace zev::tools {

inline constexpr const char* kSupportMailKey = "Ayarlar/SupportMail";
inline constexpr const char* kMakerMailKey = "Ayarlar/MakerMail";

QString defaultSupportMail();
QString defaultMakerMail();

// The error reports' address and the maker's address of the about window, read from `settingsFile`.
QString supportMailAddress(const QString& settingsFile);
QString makerMailAddress(const QString& settingsFile);

}  // namespace zev::tools
