#pragma once
// The signed-in user, read by every window: filled at login and start-up, refreshed by the
// doctor and hospital windows. Texts longer than their column are cut when stored.

#include <QString>

namespace zev {

// The doctor whose login name (first name, "." and surname) is bound to :KULLANICI.
inline const QString kDoctorOfUser = QStringLiteral("SELECT * FROM t_doktor_tanim WHERE AD&'.'&SOYAD=:KULLANICI");

class CurrentUser {
public:
    static constexpr int kUserNameLength = 50;
    static constexpr int kLogNoLength = 8;
    static constexpr int kDoctorNoLength = 8;

    // The login name: the doctor's first name, "." and surname.
    const QString& userName() const { return m_userName; }
    void setUserName(const QString& v) { m_userName = v.left(kUserNameLength); }

    // Written into column 1 of T_LOG: the doctor number at login, then the doctor's TESCIL_NO.
    const QString& logNo() const { return m_logNo; }
    void setLogNo(const QString& v) { m_logNo = v.left(kLogNoLength); }

    // t_doktor_tanim.ID of the user: the doctor of new courses.
    const QString& doctorNo() const { return m_doctorNo; }
    void setDoctorNo(const QString& v) { m_doctorNo = v.left(kDoctorNoLength); }

    // "Y" when the hospital row names a logo, "N" otherwise.
    const QString& logoFlag() const { return m_logoFlag; }
    void setLogoFlag(bool hasLogo) { m_logoFlag = hasLogo ? QStringLiteral("Y") : QStringLiteral("N"); }
    bool hasLogo() const { return m_logoFlag == QLatin1String("Y"); }

    // Body-measure limits copied from the hospital row (KILO_UST, KILO_ALT, BOY_UST, BOY_ALT).
    double weightMax() const { return m_weightMax; }
    double weightMin() const { return m_weightMin; }
    double heightMax() const { return m_heightMax; }
    double heightMin() const { return m_heightMin; }
    void setWeightMax(double v) { m_weightMax = v; }
    void setWeightMin(double v) { m_weightMin = v; }
    void setHeightMax(double v) { m_heightMax = v; }
    void setHeightMin(double v) { m_heightMin = v; }

private:
    QString m_userName;
    QString m_logNo;
    QString m_doctorNo;
    QString m_logoFlag;
    double m_weightMax = 0;
    double m_weightMin = 0;
    double m_heightMax = 0;
    double m_heightMin = 0;
};

}  // namespace zev
