#pragma once
// The checks of "Kaydet" in the course window, without widgets: from a snapshot of the course
// record and its drug rows, the notices and questions the save goes through, in their order.
// The window shows them one after the other and stops where the list says so.

#include "course_rows.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace zev::course {

// What the course record and the window hold when the save starts.
struct SaveSnapshot {
    QString tcNo;                   // TC_No
    QString name;                   // Isim
    bool favouriteOpen = false;     // the favourite group is shown
    // The required columns in their order, with their values (Tani_Id, Kur_Id, Plan_Id, Yas, Boy,
    // Kilo, Vya); a null value or a blank text is empty, 0 is filled.
    QList<std::pair<QString, QVariant>> required;
    DrugRows drugs;
    QString reductionText;          // the text of the "%" field
};

// The required columns of the course record in the order they are checked.
QList<QString> requiredCourseColumns();

enum class PatientLookup { Found, Missing, Failed };

struct SaveStep {
    enum class Kind {
        Notice,    // an OK box, the focus on `focus`, and the save stops
        Question,  // a Yes/No box; the save stops when the answer is `stopAnswer`
        Abort,     // the save stops without a box of its own (the look-up reported its error)
    };
    Kind kind = Kind::Notice;
    QString text;
    QString focus;           // objectName of the editor to focus, for a notice
    bool stopAnswer = false; // for a question

    bool operator==(const SaveStep&) const = default;
};

// The drug rows' missing values, one line per failed test of every row ("1 .Nolu Satır İçin
// ( İlaç Dozu Boş Geçilemez )\r\n" …), in row order; empty when every row is complete.
QString missingDrugValues(const DrugRows& rows);

// The steps of the save in order. The list ends with its first notice (nothing after it is
// reached); a list without a notice ends with the save question. `patientExists` is asked only
// when the checks reach the patient look-up.
QList<SaveStep> saveSteps(const SaveSnapshot& s, const std::function<PatientLookup(const QString& tcNo)>& patientExists);

}  // namespace zev::course
