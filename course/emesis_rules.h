#pragma once
// The course emesis score from the drugs' emesis levels, and the course premedication text built
// from the protocol's premedication note and the drugs' premedication texts in use.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zev::course {

struct EmesisScore {
    int score = 0;             // 0..5; 0 only with `blankLevel`
    bool blankLevel = false;   // a level of 0 or below came before any counted level
    bool remember = false;     // the score becomes the last score
};

// The message shown when `blankLevel` is set.
QString EmesisBlankLevelMessage();

// `levels` are the "Emesiz" texts of the drug rows in list order; an empty text or "0" is not
// counted, nor is a level above 5 or a text that is not a whole number. A level below 1 met before
// any counted level is reported (`blankLevel`, score 0); after one it is not counted. With no rows
// the score is `lastScore`, the score of the previous computation.
EmesisScore ComputeEmesisScore(const QStringList& levels, int lastScore);

// One row of t_ilac_premedikasyon in use (STATUS 1).
struct PremedicationText {
    QString drug;   // ILAC_ADI as registered
    QString text;   // PREMEDIKASYON
};

// The protocol note names a drug by its registered name followed by a colon ("DOSETAKSEL:") when
// it gives that drug's premedication itself; the letters and their case must match exactly.
bool NoteOwnsPremedication(const QString& note, const QString& drug);

// The course premedication text for the drugs `names` (the whole drug list, or the one drug taken
// from the drug picker). `texts` are the premedication texts in use, in the order the database
// returns them; those of drugs not named (compared as the database compares names, ignoring case
// with Turkish rules) and those the note owns are left out. Nothing changes (nullopt) when
// `names` is empty.
std::optional<QString> BuildPremedicationText(const QStringList& names,
                                              const QList<PremedicationText>& texts,
                                              const QString& note);

}  // namespace zev::course
