#pragma once
// The login password is kept only as a salted, slow hash (PBKDF2-HMAC-SHA256), never as the
// password or a reversible form of it.

#include <QString>

namespace zev {

// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>"
QString hashPassword(const QString& password, int iterations = 120000);
// True when `password` produces `stored`; false for an empty or malformed stored value.
bool verifyPassword(const QString& password, const QString& stored);

}  // namespace zev
