#include "generator.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace zev::bench {

namespace {

// ------------------------------------------------------------------ pseudo-random numbers

// splitmix64: small, fast and the same on every platform, so a seed always gives the same file.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi].
    int range(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }
    double real() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double p) { return real() < p; }
    template <typename T, size_t N>
    const T& pick(const std::array<T, N>& a) { return a[next() % N]; }

private:
    std::uint64_t m_state;
};

// ------------------------------------------------------------------ vocabulary

// The first entry of each name list is the planted search target; it is drawn with the
// probability given at the pick, the others uniformly.
const std::array<const char*, 61> kMaleNames = {
    "Ahmet", "Mehmet", "Mustafa", "Ali", "Hüseyin", "Hasan", "İbrahim", "İsmail", "Osman", "Yusuf",
    "Murat", "Ömer", "Ramazan", "Halil", "Süleyman", "Abdullah", "Mahmut", "Recep", "Salih",
    "Fatih", "Kadir", "Emre", "Hakan", "Adem", "Kemal", "Yaşar", "Bekir", "Musa", "Metin", "Orhan",
    "Şükrü", "Uğur", "Burak", "Serkan", "Gökhan", "Volkan", "Tuğrul", "Çağrı", "Doğan", "Erdoğan",
    "Cengiz", "Şahin", "Ümit", "Özgür", "Ilgaz", "Oğuz", "Barış", "Levent", "Tolga", "Gürkan",
    "Ercan", "Nurettin", "Cemal", "Rıza", "Ertuğrul", "Kürşat", "Alparslan", "İlker", "İlhan",
    "Sıtkı", "Necati"};
const std::array<const char*, 61> kFemaleNames = {
    "Çiğdem", "Fatma", "Ayşe", "Emine", "Hatice", "Zeynep", "Elif", "Meryem", "Şerife", "Zehra",
    "Sultan", "Hanife", "Merve", "Havva", "Zeliha", "Esra", "Fadime", "Özlem", "Hülya", "Yasemin",
    "Gülsüm", "Dilek", "Büşra", "Songül", "Tuğba", "Gül", "Şule", "Çiçek", "Gülşen", "Nurcan",
    "Sibel", "Derya", "Ebru", "Aslı", "Işıl", "İlknur", "İpek", "Öznur", "Ümran", "Nazlı", "Sevgi",
    "Şükran", "Gönül", "Müge", "Pınar", "Gökçe", "Duygu", "Didem", "Kübra", "Seda", "Ülkü",
    "Nilüfer", "Açelya", "Berrin", "Canan", "Feride", "Hilal", "Melike", "Reyhan", "Tülay",
    "Yıldız"};
const std::array<const char*, 79> kSurnames = {
    "Öztürk", "Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Yıldırım", "Aydın", "Özdemir",
    "Arslan", "Doğan", "Kılıç", "Aslan", "Çetin", "Kara", "Koç", "Kurt", "Özkan", "Şimşek", "Polat",
    "Özcan", "Korkmaz", "Çakır", "Erdoğan", "Yavuz", "Can", "Acar", "Şen", "Aktaş", "Güler",
    "Yalçın", "Güneş", "Bozkurt", "Bulut", "Keskin", "Ünal", "Turan", "Gül", "Özer", "Işık",
    "Kaplan", "Avcı", "Sarı", "Tekin", "Taş", "Köse", "Yüksel", "Ateş", "Aksoy", "Yiğit", "Uçar",
    "Çiftçi", "Tunç", "Erdem", "Akın", "Kalkan", "Uysal", "Başaran", "Karataş", "Güven", "Ekinci",
    "Sönmez", "Altun", "Duman", "Kocabaş", "Ağaoğlu", "Çalışkan", "Gündoğdu", "İnce", "İpekçi",
    "Öğüt", "Uğurlu", "Ilıcak", "Karakuş", "Dinçer", "Bayraktar", "Kahraman", "Soylu"};
constexpr double kTargetShare = 0.005;  // of all patients

// Names are not equally common: the n-th of a list is drawn with a weight of 1 / n^0.7, so the
// commonest surname matches about one patient in ten, thousands at clinic scale.
class SkewedPick {
public:
    explicit SkewedPick(size_t count)
    {
        double sum = 0;
        for (size_t n = 1; n <= count; ++n)
            m_cumulative.push_back(sum += 1.0 / std::pow(double(n), 0.7));
        for (double& c : m_cumulative)
            c /= sum;
    }
    size_t operator()(Rng& rng) const
    {
        const double u = rng.real();
        const auto it = std::lower_bound(m_cumulative.begin(), m_cumulative.end(), u);
        return std::min(size_t(it - m_cumulative.begin()), m_cumulative.size() - 1);
    }

private:
    std::vector<double> m_cumulative;
};

const std::array<const char*, 8> kBloodGroups = {"A Rh(+)", "A Rh(-)", "B Rh(+)", "B Rh(-)",
                                                 "AB Rh(+)", "AB Rh(-)", "0 Rh(+)", "0 Rh(-)"};
const std::array<const char*, 6> kComorbidities = {
    "Hipertansiyon", "Diyabet", "Koroner arter hastalığı", "KOAH", "Hipotiroidi",
    "Kronik böbrek yetmezliği"};
const std::array<const char*, 6> kStreets = {"Atatürk Cad.", "Gül Sok.", "İnönü Bulvarı",
                                             "Çiçek Sok.", "Şehitler Cad.", "Üniversite Mah."};
const std::array<const char*, 5> kNotes = {
    "Kontrol için 3 ay sonra çağrılacak.", "Hasta yakını ile görüşüldü.",
    "İlaç alerjisi yok.", "Ağrı şikâyeti azaldı, iştahı düzeldi.",
    "Bir önceki kürde grade 2 nötropeni gelişti."};
const std::array<const char*, 4> kPremedication = {
    "Ondansetron 8 mg İV, deksametazon 8 mg İV, ranitidin 50 mg İV (kür öncesi 30 dk)",
    "Granisetron 3 mg İV, deksametazon 12 mg İV, aprepitant 125 mg oral",
    "Feniramin 45,5 mg İV, deksametazon 20 mg İV, ranitidin 50 mg İV",
    "Metoklopramid 10 mg İV"};
const std::array<const char*, 3> kEmesis = {"Düşük emetojenik risk", "Orta emetojenik risk: 5-HT3 antagonisti + deksametazon",
                                            "Yüksek emetojenik risk: NK1 + 5-HT3 antagonisti + deksametazon"};
const std::array<const char*, 5> kAdministration = {
    "250 cc %0,9 NaCl içinde 1 saatte İV infüzyon", "100 cc %5 dekstroz içinde 15 dakikada İV",
    "500 cc %0,9 NaCl içinde 3 saatte İV infüzyon", "Oral, günde iki kez, tok karnına",
    "İV bolus, yavaş"};
const std::array<const char*, 6> kDoseUnits = {"mg/m2", "mg/m2", "mg/m2", "AUC", "mg/kg", "mg"};
const std::array<double, 7> kDoses = {75, 100, 175, 2.5, 1000, 8, 50};
const std::array<const char*, 4> kStages = {"Evre I", "Evre IIA", "Evre IIIB", "Evre IV"};

// ------------------------------------------------------------------ engine helpers

void check(sqlite3* db, int rc, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw std::runtime_error(msg + " (" + sql.toStdString() + ")");
    }
}

// One prepared insert, bound by position from 1 and reset after each row.
class Insert {
public:
    Insert(sqlite3* db, const char* sql) : m_db(db)
    {
        check(db, sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr), sql);
    }
    ~Insert() { sqlite3_finalize(m_st); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    Insert& text(const QByteArray& v)
    {
        sqlite3_bind_text(m_st, ++m_pos, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& text(const char* v)
    {
        sqlite3_bind_text(m_st, ++m_pos, v, -1, SQLITE_STATIC);
        return *this;
    }
    Insert& integer(qint64 v)
    {
        sqlite3_bind_int64(m_st, ++m_pos, v);
        return *this;
    }
    Insert& real(double v)
    {
        sqlite3_bind_double(m_st, ++m_pos, v);
        return *this;
    }
    Insert& null()
    {
        sqlite3_bind_null(m_st, ++m_pos);
        return *this;
    }
    void run()
    {
        if (sqlite3_step(m_st) != SQLITE_DONE)
            throw std::runtime_error(std::string("insert: ") + sqlite3_errmsg(m_db));
        sqlite3_reset(m_st);
        m_pos = 0;
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
    int m_pos = 0;
};

qint64 scalar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    check(db, sqlite3_prepare_v2(db, sql, -1, &st, nullptr), sql);
    qint64 v = 0;
    if (sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

// ------------------------------------------------------------------ shapes of the data

// `items` counts in [lo, hi] that add up to exactly `total`.
std::vector<int> spread(Rng& rng, qint64 items, qint64 total, int lo, int hi)
{
    if (items <= 0)
        return {};
    if (total < lo * items || total > hi * items)
        throw std::runtime_error("clinic size out of proportion");
    std::vector<int> c(static_cast<size_t>(items));
    qint64 sum = 0;
    for (int& v : c) {
        v = rng.range(lo, hi);
        sum += v;
    }
    while (sum != total) {
        int& v = c[size_t(rng.next() % std::uint64_t(items))];
        if (sum > total && v > lo) {
            --v;
            --sum;
        } else if (sum < total && v < hi) {
            ++v;
            ++sum;
        }
    }
    return c;
}

// Stored date texts by day offset from the fixed "now", made once.
class Dates {
public:
    Dates(const QDate& base, int from, int to) : m_from(from)
    {
        m_text.reserve(size_t(to - from + 1));
        for (int d = from; d <= to; ++d)
            m_text.push_back(base.addDays(d).toString(QStringLiteral("yyyy-MM-dd")).toLatin1());
    }
    const QByteArray& day(int offset) const { return m_text[size_t(offset - m_from)]; }
    QByteArray at(int offset, int hour, int minute, int second) const
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", hour, minute, second);
        return day(offset) + buf;
    }

private:
    int m_from;
    std::vector<QByteArray> m_text;
};

const QByteArray kEmptyDate = "1899-01-30";

struct Patient {
    QByteArray tc;
    QByteArray name;      // "Ad Soyad", as courses copy it
    const char* sex;      // "E", "K" or nullptr
    int age, weight, height;
};

struct Course {
    int patient;
    int day;              // offset from now
    int serial;
};

QByteArray tcNumber(qint64 i)
{
    // A bijection of 0..9e10-1 (7919 is prime to 9e10): unique 11-digit numbers that do not
    // follow the insertion order.
    const qint64 n = 10000000000LL + (i * 7919 + 104729) % 90000000000LL;
    return QByteArray::number(n);
}

// Drug row number of a protocol's j-th drug: the same protocol always lists the same drugs.
int drugId(int protocol, int j) { return (protocol * 7 + j * 13) % 2000 + 1; }

// Protocols are not equally common: a third of the courses use one of the ten most common.
constexpr int kProtocols = 400;
int protocolId(Rng& rng) { return rng.chance(1.0 / 3) ? rng.range(1, 10) : rng.range(1, kProtocols); }

const std::array<const char*, 12> kRegimens = {"FOLFOX-4", "FOLFIRI", "XELOX", "AC", "Paklitaksel haftalık",
                                               "Dosetaksel", "Karboplatin + Paklitaksel", "Sisplatin + Etoposid",
                                               "Gemsitabin", "CHOP", "ABVD", "Kapesitabin"};

}  // namespace

ClinicSize ClinicSize::scaled(double f)
{
    ClinicSize s;
    auto scale = [f](qint64 v) { return std::max<qint64>(1, qint64(std::llround(double(v) * f))); };
    s.patients = scale(s.patients);
    s.courses = scale(s.courses);
    s.applications = scale(s.applications);
    s.drugRows = scale(s.drugRows);
    return s;
}

QString GeneratorConfig::fingerprint() const
{
    return QStringLiteral("zev-bench clinic 4 (skewed names, analyzed): patients=%1 courses=%2 applications=%3 drugRows=%4 now=%5 seed=%6")
        .arg(size.patients).arg(size.courses).arg(size.applications).arg(size.drugRows)
        .arg(now.toString(Qt::ISODate)).arg(seed);
}

QString adSearchFragment() { return QStringLiteral("iğde"); }        // Çiğdem
QString soyadSearchFragment() { return QStringLiteral("ÖZTÜRK"); }   // Öztürk

void generateClinic(const QString& path, const GeneratorConfig& config)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error(msg);
    }
    struct Closer { sqlite3* db; ~Closer() { sqlite3_close(db); } } closer{db};

    // A scratch file: no journal, no syncing, a large cache.
    exec(db, QStringLiteral("PRAGMA journal_mode=OFF"));
    exec(db, QStringLiteral("PRAGMA synchronous=OFF"));
    exec(db, QStringLiteral("PRAGMA cache_size=-1048576"));
    exec(db, QStringLiteral("PRAGMA temp_store=MEMORY"));

    const char* const filled[] = {"t_hasta_tanim", "t_hasta_kur", "t_hasta_kur_uygulama", "t_hasta_kur_detay"};
    for (const char* t : filled)
        if (scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(t)).toUtf8().constData()) != 0)
            throw std::runtime_error(std::string("table is not empty: ") + t);

    // The file's own indexes on the filled tables are dropped while the rows go in and made
    // again afterwards with their own statements: quicker, and the same indexes in the end.
    QStringList indexNames, indexSql;
    {
        sqlite3_stmt* st = nullptr;
        check(db, sqlite3_prepare_v2(db,
                                     "SELECT name, sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL AND tbl_name IN "
                                     "('t_hasta_tanim','t_hasta_kur','t_hasta_kur_uygulama','t_hasta_kur_detay')",
                                     -1, &st, nullptr),
              "index list");
        while (sqlite3_step(st) == SQLITE_ROW) {
            indexNames << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            indexSql << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
    }

    // Districts with their cities, when the delivered file has them.
    struct District { int id, city; QString place; };
    std::vector<District> districts;
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT d.ilceID, d.sehirID, d.ilce || '/' || c.normalharf FROM t_ilce d "
                                   "JOIN t_il c ON c.sehirID = d.sehirID ORDER BY d.ilceID", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                districts.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                                     QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))});
        sqlite3_finalize(st);
    }
    if (districts.empty())
        districts.push_back({1, 1, QStringLiteral("Seyhan/Adana")});

    const ClinicSize& size = config.size;
    Rng rng(config.seed);
    const Dates dates(config.now.date(), -40000, 1000);

    exec(db, QStringLiteral("BEGIN"));
    for (const QString& n : indexNames)
        exec(db, QStringLiteral("DROP INDEX \"%1\"").arg(n));

    // ---------------------------------------------------------------- patients
    std::vector<Patient> patients(size_t(size.patients));
    {
        const SkewedPick firstNamePick(kMaleNames.size() - 1), surnamePick(kSurnames.size() - 1);
        Insert ins(db,
                   "INSERT INTO t_hasta_tanim (TC_No, Ad, Soyad, Yas, Kilo, Boy, Cinsiyet, Tel1, Tel2, Tani_Id, "
                   "Sehir_Id, Ilce_Id, Tani_Tarihi, Operasyon_Tarihi, Sigara_Drm, Sigara_Miktar, Alkol_Drm, "
                   "Alkol_Yil, Ek_Bilgi, Ek_Hastalik, Kan_Grup, TUMOR, NODE, METASTAZ, EVRE, DOGUM_TARIHI, "
                   "HISTOPATOLOJI_ID, Adres, PORT, Alkol_Miktar, Alkol_Standart, TNM, T, N, M) "
                   "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (qint64 i = 0; i < size.patients; ++i) {
            Patient& p = patients[size_t(i)];
            const double s = rng.real();
            p.sex = s < 0.5 ? "E" : s < 0.995 ? "K" : nullptr;
            const bool female = p.sex ? p.sex[0] == 'K' : rng.chance(0.5);
            const auto& names = female ? kFemaleNames : kMaleNames;
            // The female list carries the planted first name: 1 % of women, 0.5 % of patients.
            const char* ad = female && rng.chance(2 * kTargetShare) ? names[0] : names[1 + firstNamePick(rng)];
            const char* soyad = rng.chance(kTargetShare) ? kSurnames[0] : kSurnames[1 + surnamePick(rng)];
            p.tc = tcNumber(i);
            p.name = QByteArray(ad) + ' ' + soyad;
            p.age = rng.range(18, 90);
            p.weight = rng.range(42, 120);
            p.height = rng.range(145, 196);

            const District& where = districts[rng.next() % districts.size()];
            const int diagnosed = -rng.range(0, 3000);
            const char tumour = char('1' + rng.range(0, 3)), node = char('0' + rng.range(0, 3)),
                       meta = rng.chance(0.2) ? '1' : '0';
            const QByteArray t = QByteArray("T") + tumour, n = QByteArray("N") + node, m = QByteArray("M") + meta;
            const QByteArray phone = QStringLiteral("05%1 %2 %3 %4")
                                         .arg(rng.range(30, 59)).arg(rng.range(100, 999))
                                         .arg(rng.range(10, 99)).arg(rng.range(10, 99)).toLatin1();
            const QByteArray address = QStringLiteral("%1 No:%2 %3")
                                           .arg(QString::fromUtf8(rng.pick(kStreets))).arg(rng.range(1, 120))
                                           .arg(where.place).toUtf8();
            const bool smoker = rng.chance(0.35), drinker = rng.chance(0.15);

            ins.text(p.tc).text(ad).text(soyad).integer(p.age).integer(p.weight).integer(p.height);
            p.sex ? ins.text(p.sex) : ins.null();
            ins.text(phone);
            rng.chance(0.3) ? ins.text(phone.left(5) + "765 43 21") : ins.null();
            ins.integer(rng.range(1, 1500)).integer(where.city).integer(where.id);
            ins.text(dates.day(diagnosed));
            rng.chance(0.6) ? ins.text(dates.day(std::min(0, diagnosed + rng.range(10, 60)))) : ins.null();
            ins.integer(smoker ? 1 : 0);
            smoker ? ins.text(QStringLiteral("%1 paket/gün").arg(rng.range(1, 3)).toUtf8()) : ins.null();
            ins.integer(drinker ? 1 : 0).integer(drinker ? rng.range(1, 30) : 0);
            rng.chance(0.4) ? ins.text(rng.pick(kNotes)) : ins.null();
            rng.chance(0.5) ? ins.text(rng.pick(kComorbidities)) : ins.null();
            ins.text(rng.pick(kBloodGroups)).text(t).text(n).text(m).text(rng.pick(kStages));
            ins.text(dates.day(-p.age * 365 - rng.range(0, 364)));
            ins.integer(rng.range(1, 300)).text(address).integer(rng.chance(0.3) ? 1 : 0);
            ins.integer(drinker ? rng.range(1, 10) : 0).integer(drinker ? rng.range(1, 5) : 0);
            ins.text(t + n + m).text(t).text(n).text(m);
            ins.run();
        }
    }

    // ---------------------------------------------------------------- protocol details
    // Courses name their protocol; reports join its detail row. Only when the delivered
    // catalogue has none.
    if (scalar(db, "SELECT COUNT(*) FROM t_kur") == 0) {
        Insert ins(db, "INSERT INTO t_kur (ID, K_ADI, NOT_1, ACIKLAMA, T_EMEZIS, GUN_SAYI, KUR_STATU, PROTOKOL_ID) "
                       "VALUES (?,?,?,?,?,?,?,?)");
        for (int p = 1; p <= kProtocols; ++p)
            ins.integer(p).text(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(kRegimens[size_t(p) % kRegimens.size()])).arg(p).toUtf8())
                .text("Böbrek fonksiyonlarını kontrol ediniz.").text(rng.pick(kPremedication))
                .text(QByteArray::number(rng.range(1, 4))).integer(7 * rng.range(1, 4)).integer(1).integer(p).run();
    }

    // ---------------------------------------------------------------- courses
    // Each patient's courses are numbered by date (Seri_No); course numbers follow the dates
    // across patients, as they do in a clinic's file.
    std::vector<Course> courses;
    courses.reserve(size_t(size.courses));
    {
        const std::vector<int> perPatient = spread(rng, size.patients, size.courses, 0, 6);
        for (int p = 0; p < int(perPatient.size()); ++p) {
            std::vector<int> days;
            for (int k = 0; k < perPatient[size_t(p)]; ++k)
                days.push_back(rng.range(-730, 674));
            std::sort(days.begin(), days.end());
            for (int k = 0; k < int(days.size()); ++k)
                courses.push_back({p, days[size_t(k)], k + 1});
        }
        std::sort(courses.begin(), courses.end(), [](const Course& a, const Course& b) {
            return a.day != b.day ? a.day < b.day : a.patient < b.patient;
        });
    }
    const qint64 firstCourseId = scalar(db, "SELECT COALESCE(MAX(Id), 0) FROM t_hasta_kur") + 1;
    std::vector<int> protocolOf(courses.size());
    std::vector<double> bsaOf(courses.size());
    {
        Insert ins(db,
                   "INSERT INTO t_hasta_kur (Id, TC_No, Tani_Id, Kur_Id, Plan_Id, Boy, Kilo, Yas, Tarih, Doktor_Id, "
                   "Isim, Cinsiyet, Vya, Kreatinin, Gfr, Seri_No, EMEZIS_TEDAVISI, PREMEDIKASYON, KUR_TARIHI, "
                   "KUR_ONAY_TARIHI, TANI_ICD, VIZIT_BILGISI, KAN_GRUBU, KT_DEGISIM_SEBEBI, HISTOPATOLOJI_ID, "
                   "PORT, UYG_DIK_HUS, YASAKLI_KOL, DOZ_REDUKSIYON) "
                   "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (size_t c = 0; c < courses.size(); ++c) {
            const Course& k = courses[c];
            const Patient& p = patients[size_t(k.patient)];
            const int protocol = protocolId(rng);
            const int weight = std::clamp(p.weight + rng.range(-4, 4), 35, 140);
            const double bsa = std::round(std::sqrt(double(p.height) * weight / 3600.0) * 100) / 100;
            protocolOf[c] = protocol;
            bsaOf[c] = bsa;
            ins.integer(firstCourseId + qint64(c)).text(p.tc).integer(rng.range(1, 40)).integer(protocol)
                .integer(rng.range(1, 6)).integer(p.height).integer(weight).integer(p.age)
                .text(dates.at(k.day, rng.range(8, 17), rng.range(0, 59), rng.range(0, 59)))
                .integer(rng.range(1, 12)).text(p.name);
            p.sex ? ins.text(p.sex) : ins.null();
            ins.real(bsa).real(rng.range(55, 140) / 100.0).real(rng.range(350, 1300) / 10.0).integer(k.serial);
            ins.text(rng.pick(kEmesis)).text(rng.pick(kPremedication));
            if (k.day < 0)
                ins.text(dates.day(k.day)).text(dates.day(k.day));
            else
                ins.null().null();
            ins.integer(rng.range(1, 1500));
            rng.chance(0.3) ? ins.text(rng.pick(kNotes)) : ins.null();
            ins.text(rng.pick(kBloodGroups));
            k.serial > 1 && rng.chance(0.2) ? ins.text("Progresyon") : ins.null();
            ins.integer(rng.range(1, 300)).integer(rng.chance(0.3) ? 1 : 0);
            rng.chance(0.1) ? ins.text("Damar yolu zor, sol koldan açılmamalı.") : ins.null();
            ins.integer(rng.range(0, 2)).integer(rng.chance(0.8) ? 0 : 5 * rng.range(1, 5));
            ins.run();
        }
    }

    // ---------------------------------------------------------------- application dates
    {
        const std::vector<int> perCourse = spread(rng, qint64(courses.size()), size.applications, 1, 9);
        Insert ins(db,
                   "INSERT INTO t_hasta_kur_uygulama (HASTA_KUR_ID, KUR_ID, ACIKLAMA, TARIH, TC_No, ONAY_DRM, ONAY_TARIHI) "
                   "VALUES (?,?,?,?,?,?,?)");
        const int intervals[] = {7, 14, 21, 28};
        for (size_t c = 0; c < courses.size(); ++c) {
            const Course& k = courses[c];
            const int n = perCourse[c];
            int interval = intervals[rng.next() % 4];
            while (interval > 1 && k.day + (n - 1) * interval > 730)
                interval /= 2;
            for (int a = 0; a < n; ++a) {
                const int day = std::min(730, k.day + a * interval);
                int status;
                QByteArray date, approved;
                if (rng.chance(0.03)) {
                    status = 0;
                    date = approved = kEmptyDate;
                } else {
                    const double r = rng.real();
                    if (day < 0)
                        status = r < 0.80 ? 2 : r < 0.85 ? 3 : r < 0.95 ? 0 : 1;
                    else if (day == 0)
                        status = r < 0.5 ? 0 : r < 0.8 ? 1 : 2;
                    else
                        status = r < 0.80 ? 0 : r < 0.95 ? 1 : 3;
                    date = rng.chance(0.2) ? dates.at(day, rng.range(8, 17), rng.range(0, 59), 0) : dates.day(day);
                    approved = status == 0 ? kEmptyDate : dates.day(std::min(day, 0));
                }
                ins.integer(firstCourseId + qint64(c)).integer(protocolOf[c])
                    .text(QByteArray::number(1 + a * interval) + ". Gün").text(date)
                    .text(patients[size_t(k.patient)].tc).integer(status).text(approved);
                ins.run();
            }
        }
    }

    // ---------------------------------------------------------------- drug rows
    {
        const std::vector<int> perCourse = spread(rng, qint64(courses.size()), size.drugRows, 1, 19);
        Insert ins(db,
                   "INSERT INTO t_hasta_kur_detay (HASTA_KUR_ID, ILAC_ID, DOZ, HESAP_DOZ, BIRIM_1, BIRIM_2, "
                   "VERILIS_SEKLI, EMESIZ, GUN_1, GUN_2, GUN_3, GUN_4, GUN_5, GUN_6, GUN_7, GUN_8, SIRA_NO) "
                   "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        static const char* const kDayCells[] = {"1. gün", "8. gün", "15. gün", "22. gün", "", "", "", ""};
        for (size_t c = 0; c < courses.size(); ++c) {
            for (int j = 0; j < perCourse[c]; ++j) {
                const double dose = kDoses[size_t(rng.range(0, int(kDoses.size()) - 1))];
                const char* unit = rng.pick(kDoseUnits);
                const double computed = std::round(dose * bsaOf[c] * 10) / 10;
                ins.integer(firstCourseId + qint64(c)).integer(drugId(protocolOf[c], j)).real(dose).real(computed)
                    .text(unit).text("mg").text(rng.pick(kAdministration)).integer(rng.range(1, 5));
                for (int d = 0; d < 8; ++d)
                    ins.text(kDayCells[(d + rng.range(0, 1)) % 8]);
                ins.integer(j + 1);
                ins.run();
            }
        }
    }

    for (const QString& s : indexSql)
        exec(db, s);
    exec(db, QStringLiteral("COMMIT"));
    // The statistics a clinic's file carries once the program has closed it (PRAGMA optimize,
    // with the same analysis limit).
    exec(db, QStringLiteral("PRAGMA analysis_limit=400"));
    exec(db, QStringLiteral("ANALYZE"));
}

bool prepareClinic(const QString& source, const QString& database, const GeneratorConfig& config, const char* tool,
                   const std::function<bool(const QString&)>& addition)
{
    const QString stamp = database + QStringLiteral(".generated");
    QFile stampFile(stamp);
    const bool reuse = QFileInfo(database).isFile() && stampFile.open(QIODevice::ReadOnly)
                       && QString::fromUtf8(stampFile.readAll()) == config.fingerprint();
    stampFile.close();
    if (reuse)
        return true;
    QFile::remove(stamp);
    QFile::remove(database);
    if (!QFile::copy(source, database)) {
        std::fprintf(stderr, "%s: cannot copy %s\n", tool, qPrintable(source));
        return false;
    }
    QFile::setPermissions(database, QFile::permissions(database) | QFileDevice::WriteOwner);
    std::fprintf(stdout, "generating %lld courses, %lld drug rows ...\n", static_cast<long long>(config.size.courses),
                 static_cast<long long>(config.size.drugRows));
    std::fflush(stdout);
    try {
        generateClinic(database, config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: generation failed: %s\n", tool, e.what());
        return false;
    }
    if (addition && !addition(database)) {
        std::fprintf(stderr, "%s: cannot complete the generated clinic\n", tool);
        return false;
    }
    if (stampFile.open(QIODevice::WriteOnly))
        stampFile.write(config.fingerprint().toUtf8());
    return true;
}

}  // namespace zev::bench
