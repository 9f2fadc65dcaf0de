#include "schema.h"

#include "sql_quote.h"

#include "turkish.h"

namespace zev::schema {

namespace {

using T = ColType;

Column key(const char* n, ColType t, int len = 0) { return {QString::fromUtf8(n), t, len, true}; }
Column col(const char* n, ColType t, int len = 0) { return {QString::fromUtf8(n), t, len, false}; }
Column text(const char* n, int len) { return col(n, T::Text, len); }
Column memo(const char* n) { return col(n, T::Memo); }
Column dbl(const char* n) { return col(n, T::Double); }
Column i32(const char* n) { return col(n, T::Int32); }
Column i16(const char* n) { return col(n, T::Int16); }
Column date(const char* n) { return col(n, T::DateTime); }
Column yesno(const char* n) { return col(n, T::YesNo); }

// The 30 laboratory tests, in their binding order (results and normal ranges).
const char* const kLabTests[] = {
    "BUN", "KREATININ", "SODYUM", "POTASYUM", "ALT", "AST", "ALP", "GGT", "TOTALBILIRUBIN",
    "DIREKTBILIRUBIN", "KALSIYUM", "FOSFOR", "MAGNEZYUM", "GLUKOZ", "CRP", "SEDIM", "BEYAZKURE",
    "NOTROFIL", "LENFOSIT", "HB", "HCT", "PLT", "DEVIT", "CA125", "CEA", "CA19_9", "CA15_3", "bHCG",
    "LDH", "AFP"};

const char* const kSourceFigures[] = {
    "CR", "CR_1", "CR_2", "CR_3", "DFS_AY_1", "DFS_AY_2", "DFS_AY_3", "DM_AY_1", "DM_AY_2",
    "DM_AY_3", "LR_AY_1", "LR_AY_2", "LR_AY_3", "OS_AY", "OS_AY_1", "OS_AY_2", "OS_AY_3", "PR",
    "PR_1", "PR_2", "PR_3", "SR", "SR_1", "SR_2", "SR_3", "TS_1", "TS_2", "TS_3", "TTP_AY", "ORR"};

std::vector<Table> buildTables()
{
    std::vector<Table> t;

    // Patient tables
    t.push_back({"t_hasta_tanim",
                 {key("TC_No", T::Text, 11), text("Ad", 100), text("Soyad", 100), i16("Yas"),
                  i16("Kilo"), i16("Boy"), text("Cinsiyet", 1), text("Tel1", 15), text("Tel2", 15),
                  i32("Tani_Id"), i32("Sehir_Id"), i32("Ilce_Id"), date("Tani_Tarihi"),
                  date("Operasyon_Tarihi"), yesno("Sigara_Drm"), text("Sigara_Miktar", 55),
                  yesno("Alkol_Drm"), i32("Alkol_Yil"), memo("Ek_Bilgi"), text("Ek_Hastalik", 155),
                  text("Kan_Grup", 25), text("TUMOR", 10), text("NODE", 10), text("METASTAZ", 10),
                  text("EVRE", 25), date("DOGUM_TARIHI"), i32("HISTOPATOLOJI_ID"),
                  text("Adres", 255), yesno("PORT"), i32("Alkol_Miktar"), i32("Alkol_Standart"),
                  text("TNM", 15), text("T", 5), text("N", 5), text("M", 5)}});
    t.push_back({"t_hasta_ekhastalik",
                 {key("ID", T::Auto), text("TC_NO", 255), text("ICD_KOD", 50),
                  text("ACIKLAMA", 255)}});
    t.push_back({"t_hasta_takip",
                 {key("ID", T::Auto), text("TC_NO", 255), date("TARIH"), i32("TANI_ID"),
                  date("TANI_TARIHI"), i32("BOY"), i32("YAS"), i32("KILO"), memo("EK_BILGI"),
                  text("EK_HASTALIK", 155), text("ISIM", 255), i32("DOKTOR_ID")}});
    {
        Table lab{"t_hasta_lab",
                  {key("ID", T::Auto), text("TC_NO", 255), date("TARIH"), yesno("HBV"),
                   yesno("HCV")}};
        for (const char* n : kLabTests)
            lab.columns.push_back(dbl(n));
        lab.columns.push_back(i32("DOKTOR_ID"));
        lab.columns.push_back(yesno("HIV"));
        t.push_back(std::move(lab));
    }
    t.push_back({"t_hasta_radyoloji",
                 {key("ID", T::Auto), text("TC_NO", 255), date("TARIH"), memo("MRG"),
                  date("MRG_TARIH"), memo("USG"), date("USG_TARIH"), memo("BT"), date("BT_TARIH"),
                  memo("DIGER"), date("DIGER_TARIH"), i32("DOKTOR_ID")}});
    t.push_back({"t_hasta_nukleer",
                 {key("ID", T::Auto), text("TC_NO", 255), date("TARIH"), memo("PET_CT"),
                  date("PET_CT_TARIH"), memo("KM_SINTI"), date("KM_SINTI_TARIH"), memo("OK_SINTI"),
                  date("OK_SINTI_TARIH"), memo("DEXA"), date("DEXA_TARIH"), memo("DIGER"),
                  date("DIGER_TARIH"), i32("DOKTOR_ID")}});

    // Course tables
    t.push_back({"t_hasta_kur",
                 {key("Id", T::Auto), text("TC_No", 11), i16("Tani_Id"), i16("Kur_Id"),
                  i16("Plan_Id"), i32("Boy"), i32("Kilo"), i32("Yas"), date("Tarih"),
                  i32("Doktor_Id"), text("Isim", 255), text("Cinsiyet", 1), dbl("Vya"),
                  dbl("Kreatinin"), dbl("Gfr"), i16("Seri_No"), memo("EMEZIS_TEDAVISI"),
                  memo("PREMEDIKASYON"), date("KUR_TARIHI"), date("KUR_ONAY_TARIHI"),
                  i32("TANI_ICD"), memo("VIZIT_BILGISI"), text("KAN_GRUBU", 25),
                  text("KT_DEGISIM_SEBEBI", 255), i32("HISTOPATOLOJI_ID"), yesno("PORT"),
                  memo("UYG_DIK_HUS"), col("YASAKLI_KOL", T::Byte), i32("DOZ_REDUKSIYON")}});
    t.push_back({"t_hasta_kur_detay",
                 {i32("HASTA_KUR_ID"), i32("ILAC_ID"), dbl("DOZ"), dbl("HESAP_DOZ"),
                  text("BIRIM_1", 255), text("BIRIM_2", 255), memo("VERILIS_SEKLI"), i16("EMESIZ"),
                  text("GUN_1", 100), text("GUN_2", 100), text("GUN_3", 100), text("GUN_4", 100),
                  text("GUN_5", 100), text("GUN_6", 100), text("GUN_7", 100), text("GUN_8", 100),
                  i32("SIRA_NO")},
                 true});
    t.push_back({"t_hasta_kur_uygulama",
                 {key("ID", T::Auto), i32("HASTA_KUR_ID"), i32("KUR_ID"), text("ACIKLAMA", 255),
                  date("TARIH"), text("TC_No", 255), i16("ONAY_DRM"), date("ONAY_TARIHI")}});

    // Protocol catalogue
    t.push_back({"t_tani_tanim", {key("ID", T::Auto), text("ACIKLAMA", 50), i16("STATUS")}});
    t.push_back({"t_tani",
                 {key("ID", T::Auto), memo("ACIKLAMA"), text("TUR", 50), i32("SIRA_NO")}, true});
    t.push_back({"t_kur",
                 {key("ID", T::Auto), text("K_ADI", 255), memo("NOT_1"), text("ACIKLAMA", 255),
                  text("T_EMEZIS", 255), i32("GUN_SAYI"), i32("KUR_STATU"), i32("PROTOKOL_ID"),
                  text("GUN_SAYI_DIGER", 255), text("GUNDIGER", 75)},
                 true});
    t.push_back({"t_kur_detay",
                 {key("ID", T::Auto), i32("KUR_ID"), text("ILAC", 150), dbl("DOZ"),
                  text("BIRIM_1", 15), text("BIRIM_2", 15), memo("VERILIS"), i16("EMEZIS"),
                  i16("STATU")},
                 true});
    t.push_back({"t_kur_gun",
                 {key("ID", T::Auto), i32("KUR_ID"), text("ACIKLAMA", 255), text("DEGER", 255),
                  i32("ILAC_ID"), i16("STATU")}});
    t.push_back({"t_kur_uygulama",
                 {key("ID", T::Auto), i32("KUR_ID"), text("ACIKLAMA", 255), i16("STATU")}});
    {
        Table src{"t_kaynak", {key("ID", T::Auto), i32("KUR_ID"), memo("KAYNAK")}};
        for (const char* n : kSourceFigures)
            src.columns.push_back(dbl(n));
        src.columns.push_back(col("RES", T::Binary));
        t.push_back(std::move(src));
    }
    t.push_back({"t_plan", {key("ID", T::Auto), text("ACIKLAMA", 255), i16("STATU")}});

    // Drug reference
    t.push_back({"t_ilac",
                 {key("ILAC_ID", T::Auto), text("ILAC_ADI", 100), memo("ETKI_MEKANIZMASI"),
                  memo("DIKKAT"), memo("HAMILE"), memo("EMZIRME"), memo("ARAC_MAKINE"),
                  text("UYGULAMA_YOLU", 100), text("HANGI_MAYI", 255), dbl("MG/ML_ALT"),
                  dbl("MG/ML_UST"), i32("KAC_CC"), i16("SURE"), text("SURE_BIRIM", 100),
                  memo("GECICI_KES"), memo("KALICI_KES"), memo("BOBREK_YETMEZLIGI"),
                  memo("KARACİGER_YETMEZLIGI"), memo("YAN_ETKI"), memo("ALLERJI"),
                  memo("PIYASA_SEKLI"), memo("KONTRENDIKASYON"), memo("SAKLANMA_SEKLI"),
                  text("KULLANILMAYAN_KISIM", 255), text("METABOLISMA", 255),
                  text("EKSKRESYON", 255), text("KATABOLİZMA", 255), memo("SUT"),
                  text("YARILANMA_OMRU_SAAT", 255), dbl("YARILANMA_OMRU_GUN")}});
    t.push_back({"t_ilac_premedikasyon",
                 {key("ID", T::Auto), text("ILAC_ADI", 255), memo("PREMEDIKASYON"),
                  col("STATUS", T::Byte)}});

    // Diagnosis and staging reference
    t.push_back({"t_tani_icd",
                 {key("ID", T::Auto), text("ICD_ALT", 255), text("ICD_GENEL", 255),
                  text("ACIKLAMA", 255), text("EVRE_TANIM_ID", 50)}});
    t.push_back({"t_tani_icd_diger",
                 {key("ID", T::Auto), text("ICD_KODU", 50), text("ACIKLAMA", 255), i16("STATUS")}});
    t.push_back({"t_tani_patoloji",
                 {key("ID", T::Auto), text("ICD_ALT", 10), text("PATOLOJİ", 255)}});
    t.push_back({"t_evre_hersey",
                 {key("ID", T::Auto), text("t_evre", 7), text("n_evre", 7), text("m_evre", 7),
                  text("evre", 15)}});
    t.push_back({"t_il", {key("sehirID", T::Auto), i32("Plaka"), text("normalharf", 255)}});
    t.push_back({"t_ilce", {key("ilceID", T::Int32), i32("sehirID"), text("ilce", 255)}});

    // Organisation
    t.push_back({"t_doktor_tanim",
                 {key("ID", T::Int32), text("AD", 50), text("SOYAD", 50), text("UNVAN", 50),
                  text("TESCIL_NO", 50), text("MAIL_ADRES", 50), text("CEP_TELEFONU", 50)}});
    {
        Table h{"t_hastane_tanim",
                {key("Kimlik", T::Auto), text("KURUM_ADI", 255), text("KURUM_LOGO", 155),
                 text("KURUM_ADRES", 255), text("KURUM_TELEFON", 50)}};
        for (const char* n : kLabTests)
            h.columns.push_back(dbl(n));
        for (const char* n : kLabTests)
            h.columns.push_back(dbl((QByteArray(n) + "_UST").constData()));
        for (const char* n : {"KILO_ALT", "KILO_UST", "BOY_ALT", "BOY_UST"})
            h.columns.push_back(dbl(n));
        t.push_back(std::move(h));
    }

    // Activity log
    t.push_back({"T_LOG",
                 {i32("LOG_NO"), text("KULLANICI", 50), text("ACIKLAMA_1", 255),
                  text("ACIKLAMA_2", 255), date("TARIH"), text("OLAY", 50)},
                 true});

    // Clinical safety: approval thresholds of laboratory values, maximum single doses and
    // lifetime limits (delivered, editable by the clinic), and the second doctor's verification
    // of a course (the clinic's own rows).
    {
        Table esik{"t_onay_esik",
                   {key("ID", T::Int32), text("ILAC_ADI", 150), text("OLCUM", 50), text("ACIKLAMA", 100),
                    dbl("ALT_SINIR"), dbl("UST_SINIR"), text("BIRIM", 50), text("KAYNAK", 255),
                    col("STATUS", T::Byte)}};
        esik.since = 2;
        t.push_back(std::move(esik));
        Table tavan{"t_doz_tavan",
                    {key("ID", T::Int32), text("ILAC_ADI", 150), dbl("TAVAN_DOZ"), text("BIRIM", 50),
                     text("KAYNAK", 255), col("STATUS", T::Byte)}};
        tavan.since = 2;
        t.push_back(std::move(tavan));
        Table omur{"t_omur_doz",
                   {key("ID", T::Int32), text("ILAC_ADI", 150), text("GRUP", 50), dbl("KATSAYI"),
                    dbl("SINIR"), text("BIRIM", 50), text("KAYNAK", 255), col("STATUS", T::Byte)}};
        omur.since = 2;
        t.push_back(std::move(omur));
        Table dogrulama{"t_kur_dogrulama",
                        {key("ID", T::Auto), i32("HASTA_KUR_ID"), i32("DOKTOR_ID"), text("DOKTOR_ADI", 255),
                         date("TARIH"), text("PARMAK_IZI", 255), yesno("GECERLI")}};
        dogrulama.since = 2;
        t.push_back(std::move(dogrulama));
    }

    // The safety overrides of a course: approving or saving past a check, with the values the
    // question showed and the reason given (printed on the course order).
    {
        Table istisna{"t_kur_istisna",
                      {key("Id", T::Auto), i32("HASTA_KUR_ID"), date("TARIH"), text("KULLANICI", 50),
                       text("OLAY", 50), memo("DEGERLER"), text("SEBEP", 255)}};
        istisna.since = 3;
        t.push_back(std::move(istisna));
    }

    // The delivered reference set: its version, and a fingerprint of every delivered row as it
    // was delivered (one hash per column), so that an update can tell the clinic's own rows and
    // edits from delivered ones. Written by the builder only; the program does not read them.
    t.push_back({"t_teslim_surum", {key("ID", T::Int32), text("SURUM", 50), date("TARIH")}});
    t.push_back({"t_teslim_satir",
                 {key("ID", T::Auto), text("TABLO", 50), i32("ANAHTAR"), memo("OZET")}});
    return t;
}

// Indexes on the columns the program looks up and joins by.
const char* const kIndexes[][2] = {
    {"t_hasta_tanim", "Tani_Id"},
    {"t_hasta_ekhastalik", "TC_NO"},
    {"t_hasta_takip", "TC_NO"},
    {"t_hasta_lab", "TC_NO"},
    {"t_hasta_radyoloji", "TC_NO"},
    {"t_hasta_nukleer", "TC_NO"},
    {"t_hasta_kur", "TC_No"},
    {"t_hasta_kur", "Kur_Id"},
    {"t_hasta_kur_detay", "HASTA_KUR_ID"},
    {"t_hasta_kur_uygulama", "HASTA_KUR_ID"},
    {"t_hasta_kur_uygulama", "TC_No, KUR_ID"},
    {"t_hasta_kur_uygulama", "TARIH, ONAY_DRM, HASTA_KUR_ID"},
    {"t_tani", "TUR"},
    {"t_kur", "PROTOKOL_ID"},
    {"t_kur_detay", "KUR_ID"},
    {"t_kur_detay", "STATU"},
    {"t_kur_gun", "KUR_ID, ILAC_ID"},
    {"t_kur_uygulama", "KUR_ID"},
    {"t_kaynak", "KUR_ID"},
    {"t_tani_icd", "ICD_ALT"},
    {"t_tani_patoloji", "ICD_ALT"},
    {"t_ilce", "sehirID"},
    {"t_ilac", "ILAC_ADI"},
    {"t_ilac_premedikasyon", "ILAC_ADI"},
    {"t_teslim_satir", "TABLO, ANAHTAR"},
    {"t_onay_esik", "ILAC_ADI"},
    {"t_kur_dogrulama", "HASTA_KUR_ID"},
    {"t_kur_istisna", "HASTA_KUR_ID"},
};

// Partial indexes: the rows a frequent count looks for, with the columns it reads (covering).
struct PartialIndex {
    const char* table;
    const char* name;
    const char* columns;
    const char* where;
    int since;
};
const PartialIndex kPartialIndexes[] = {
    // The applications not approved, by date: the dashboard's overdue, weekly and daily counts
    // and the next due moment read only these, without visiting the table.
    {"t_hasta_kur_uygulama", "ix_t_hasta_kur_uygulama_onaysiz", "TARIH, HASTA_KUR_ID, ONAY_DRM", "\"ONAY_DRM\" <> 2", 4},
};

QString columnDefinition(const Column& c)
{
    const QString q = sql::identifier(c.name);
    QString d = q + ' ';
    switch (c.type) {
    case T::Auto:
        return d + "INTEGER PRIMARY KEY";
    case T::Int32:
        d += "INTEGER";
        if (c.key)
            return d + " PRIMARY KEY";
        return d + QStringLiteral(" CHECK (%1 BETWEEN -2147483648 AND 2147483647)").arg(q);
    case T::Int16:
        return d + QStringLiteral("INTEGER CHECK (%1 BETWEEN -32768 AND 32767)").arg(q);
    case T::Byte:
        return d + QStringLiteral("INTEGER CHECK (%1 BETWEEN 0 AND 255)").arg(q);
    case T::Double:
        return d + "REAL";
    case T::DateTime:
        return d + QStringLiteral(
                       "TEXT CHECK (%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' OR %1 GLOB "
                       "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]')")
                       .arg(q);
    case T::YesNo:
        return d + QStringLiteral("INTEGER CHECK (%1 IN (0, 1))").arg(q);
    case T::Text:
        d += "TEXT";
        if (c.key)
            d += " PRIMARY KEY NOT NULL";
        return d + QStringLiteral(" CHECK (length(%1) <= %2)").arg(q).arg(c.length);
    case T::Memo:
        return d + "TEXT";
    case T::Binary:
        return d + "BLOB";
    }
    return d;
}

}  // namespace

bool isNumeric(ColType t)
{
    return isInteger(t) || t == ColType::Double;
}

bool isInteger(ColType t)
{
    return t == ColType::Auto || t == ColType::Int32 || t == ColType::Int16 || t == ColType::Byte;
}

bool isText(ColType t)
{
    return t == ColType::Text || t == ColType::Memo;
}

bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    return a.compare(b, Qt::CaseInsensitive) == 0 || turkish::fold(a) == turkish::fold(b);
}

const Column* Table::column(QStringView n) const
{
    const int i = columnIndex(n);
    return i < 0 ? nullptr : &columns[size_t(i)];
}

int Table::columnIndex(QStringView n) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (sameName(columns[i].name, n))
            return int(i);
    return -1;
}

const Column* Table::key() const
{
    for (const Column& c : columns)
        if (c.key)
            return &c;
    return nullptr;
}

const std::vector<Table>& tables()
{
    static const std::vector<Table> all = buildTables();
    return all;
}

const Table* findTable(QStringView name)
{
    for (const Table& t : tables())
        if (sameName(t.name, name))
            return &t;
    return nullptr;
}

namespace {

QString indexStatement(const Table& t, const Index& ix, bool ifNotExists)
{
    QStringList parts;
    for (const QString& c : ix.columns)
        parts << sql::identifier(c);
    QString sql = QStringLiteral("CREATE INDEX %1%2 ON %3 (%4)")
                      .arg(ifNotExists ? QStringLiteral("IF NOT EXISTS ") : QString(), sql::identifier(ix.name),
                           sql::identifier(t.name), parts.join(", "));
    if (!ix.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + ix.where;
    return sql;
}

QStringList tableStatements(const Table& t, int version)
{
    QStringList out;
    QStringList defs;
    for (const Column& c : t.columns)
        defs << columnDefinition(c);
    out << QStringLiteral("CREATE TABLE %1 (\n  %2\n) STRICT").arg(sql::identifier(t.name), defs.join(",\n  "));
    for (const Index& ix : indexes(t))
        if (ix.since <= version)
            out << indexStatement(t, ix, false);
    return out;
}

}  // namespace

std::vector<Index> indexes(const Table& t)
{
    std::vector<Index> out;
    for (const auto& [table, cols] : kIndexes) {
        if (!sameName(QString::fromUtf8(table), t.name))
            continue;
        QString name = QStringLiteral("ix_%1_%2").arg(QString::fromUtf8(table), QString::fromUtf8(cols));
        name.replace(", ", "_");
        out.push_back({name, QString::fromUtf8(cols).split(", "), {}, 1});
    }
    for (const PartialIndex& p : kPartialIndexes)
        if (sameName(QString::fromUtf8(p.table), t.name))
            out.push_back({QString::fromUtf8(p.name), QString::fromUtf8(p.columns).split(", "), QString::fromUtf8(p.where), p.since});
    return out;
}

QStringList createStatements(int version)
{
    QStringList out;
    for (const Table& t : tables())
        if (t.since <= version)
            out << tableStatements(t, version);
    out << QStringLiteral("PRAGMA user_version = %1").arg(version);
    return out;
}

QStringList createStatements()
{
    return createStatements(kSchemaVersion);
}

QStringList upgradeStatements(int fromVersion)
{
    QStringList out;
    if (fromVersion >= kSchemaVersion)
        return out;
    for (const Table& t : tables()) {
        if (t.since > fromVersion) {
            out << tableStatements(t, kSchemaVersion);
            continue;
        }
        // An index added to an older table; one the file has already is left as it is.
        for (const Index& ix : indexes(t))
            if (ix.since > fromVersion)
                out << indexStatement(t, ix, true);
    }
    out << QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion);
    return out;
}

}  // namespace zev::schema
