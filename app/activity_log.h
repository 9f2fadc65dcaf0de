#pragma once
// The activity log T_LOG: one row at a login checked against the doctors ("Giriş Yapıldı") and
// one when the main window closes ("Çıkış Yapıldı").

#include <QString>

namespace zev {

class AppContext;

inline const QString kLogLogin = QStringLiteral("Giriş Yapıldı");
inline const QString kLogLogout = QStringLiteral("Çıkış Yapıldı");

// Writes one row (LogNo, UserName, '', '', NOW(), event) through ExecuteCommand on qLog,
// reconnecting first when the idle disconnect has closed the connection. The values are bound;
// a LogNo that is not a whole number is written as NULL so that the row is not lost.
void WriteLogRow(AppContext& context, const QString& event);

}  // namespace zev
