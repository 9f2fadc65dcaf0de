#pragma once
// Writes a prepared course, without widgets: the course record, its drug rows and the patient's
// application rows of its protocol, all in one transaction.
//
// What the dates table stands for: the rows of this course, and the rows of the patient's
// earlier courses of the same protocol that the table shows (by their ID). Those are deleted and
// written again from the table; the patient's other rows of the protocol, which the table does
// not show (a new course laid out from the protocol's template), stay as they are.
//
// An empty computed dose (a missing measurement, or a row saved as it was after the correction
// question) is stored as NULL: the printed order then shows no number instead of a "0" that reads
// like a dose. An empty reference dose and an empty emesis level are stored as 0.

#include "course_rows.h"
#include "dataset.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace zev {
class Connection;
}

namespace zev::course {

// The application rows a course is written with: the table's rows, or, when it has none, one
// application on `today`, planned, without an approval date.
ApplicationRows applicationsToWrite(ApplicationRows rows, const QDate& today);

class CourseWriter {
public:
    explicit CourseWriter(Connection& connection);

    // Posts `course` (in insert or edit state; a course in browse state is not posted again) and
    // writes its rows, with applicationsToWrite() on the connection's date. The planned course date KUR_TARIHI, when empty or the empty date, is taken
    // from the first application row. On a failure everything is rolled back, the record is back
    // in its editing state with its values, the "Hata" box is shown once and false is returned.
    // `alsoWrite`, when given, writes what belongs to the course (its key as argument) in the same
    // transaction, after its rows; it throws DbError to roll everything back.
    bool save(Dataset& course, const DrugRows& drugs, const ApplicationRows& applications, bool noDecimals,
              const std::function<void(const QVariant& courseId)>& alsoWrite = {});

    // The same without the transaction and without a box: throws DbError. For callers that hold
    // a Transaction of their own.
    void post(Dataset& course, const DrugRows& drugs, const ApplicationRows& applications, bool noDecimals);

    // Deletes and rewrites the course's drug rows (SIRA_NO = position from 1) and the application
    // rows the dates table stands for. Throws DbError.
    void WriteCourseDetails(const QVariant& courseId, const QVariant& protocolId, const QString& tcNo,
                            const DrugRows& drugs, const ApplicationRows& applications, bool noDecimals);

private:
    // A new course numbered in its patient's series gets the patient's highest series number + 1,
    // read inside the transaction (the intake's proposal unless another workstation took it).
    void takeSeriesNumber(Dataset& course);
    void writeDrugRows(const QVariant& courseId, const DrugRows& drugs, bool noDecimals);
    void writeApplicationRows(const QVariant& courseId, const QVariant& protocolId, const QString& tcNo,
                              const ApplicationRows& applications);

    Connection& m_conn;
    Dataset m_q;
};

}  // namespace zev::course
