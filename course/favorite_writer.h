#pragma once
// A course shaped in the course window stored as a new protocol of the catalogue ("favori"), and
// the removal of such a protocol, without widgets.
//
// A favourite is one t_tani row in the favourites group 35, its t_kur row, one t_kur_detay row per
// drug in list order with one t_kur_gun row per filled administration-time cell, and one
// t_kur_uygulama row per application label. The keys are the highest stored key + 1, read inside
// the same write transaction (BEGIN IMMEDIATE), so two workstations saving at once get distinct
// keys. Every value is bound: names, notes and labels are stored as typed, apostrophes included,
// and doses are numbers.
//
//   FavoriteProtocol fav{.name = u"FOLFOX FAVORİ"_s, ...};
//   const FavoriteKeys keys = SaveFavorite(context.qTmp1, fav);   // throws DbError, nothing written

#include "course_rows.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace zev {
class Dataset;
}

namespace zev::course {

inline constexpr int kFavoriteGroup = 35;

struct FavoriteDrug {
    QString name;                       // t_kur_detay.ILAC: the drug's shown name
    std::optional<double> dose;         // DOZ: the "Doz" cell
    QString unit;                       // BIRIM_1 ("Birim")
    QString unit2;                      // BIRIM_2 ("Birim1")
    QString administration;             // VERILIS ("Veriliş Şekli")
    QString emesis;                     // EMEZIS ("Emesiz"); empty or not a whole number: 0
    std::array<QString, kDayCellCount> days;  // the cells; each one not empty gives a t_kur_gun row

    bool operator==(const FavoriteDrug&) const = default;
};

struct FavoriteProtocol {
    QString name;                       // t_tani.ACIKLAMA and t_kur.K_ADI
    QString warningNote;                // NOT_1: the "Dikkat" text
    QString premedicationNote;          // ACIKLAMA: empty is stored as NULL
    int emesis = 0;                     // T_EMEZIS: the base protocol's level
    std::optional<int> fixedInterval;   // GUN_SAYI; empty is stored as NULL
    QString intervalPattern;            // GUN_SAYI_DIGER ("_2_7_1_14"); empty is stored as NULL
    std::vector<FavoriteDrug> drugs;
    QStringList applications;           // t_kur_uygulama.ACIKLAMA in list order
};

struct FavoriteKeys {
    qint64 protocolId = 0;  // t_tani.ID = t_kur.PROTOKOL_ID, the value a course's Kur_Id takes
    qint64 kurId = 0;       // t_kur.ID
};

// Writes the favourite in one transaction on `query`'s connection. Throws DbError (with the
// failing statement) after rolling everything back.
FavoriteKeys SaveFavorite(Dataset& query, const FavoriteProtocol& favorite);

enum class FavoriteDeletion {
    Deleted,
    NotAFavorite,  // a delivered protocol (or none): left alone
    InUse,         // saved courses name it or its drugs: they would lose their names
};

// Removes the protocol `protocolId` (t_tani.ID) of the favourites group with its t_kur row and
// that row's drugs, administration times, application labels and sources, in one transaction.
// Throws DbError after rolling back.
FavoriteDeletion DeleteFavorite(Dataset& query, qint64 protocolId);

// The stored emesis level of a protocol (t_kur.T_EMEZIS) as the favourite carries it: its whole
// number, 0 when empty or not a number.
int favoriteEmesisLevel(const QVariant& storedLevel);

// A drug row's "Emesiz" text as EMEZIS stores it: its whole number, 0 when empty or not a number.
int favoriteDrugEmesis(const QString& level);

// An interval typed as a fixed number of days: a whole number from 1 to 365, or nullopt.
std::optional<int> parseFixedInterval(const QString& text);

}  // namespace zev::course
