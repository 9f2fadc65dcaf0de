// TF_KurHazirlama: the drug table as the window holds it, and emptying the course tables.

#include "course_window.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

namespace zev::course {

DrugRows TF_KurHazirlama::drugRows() const
{
    return m_drugRows;
}

void TF_KurHazirlama::setDrugRows(DrugRows rows)
{
    m_drugRows = std::move(rows);
}

void TF_KurHazirlama::ClearCourseTables()
{
    m_drugRows.clear();
    Tree_Ilac->clear();
    Tree_Order->clear();
    Tree_Order->setColumnCount(1);
    setApplicationRows({});
    memDikkat->clear();
    memKaynak->clear();
}

// Filled in by the dose calculation.
void TF_KurHazirlama::ComputeBsa() {}
void TF_KurHazirlama::RecalculateDoses() {}

}  // namespace zev::course
