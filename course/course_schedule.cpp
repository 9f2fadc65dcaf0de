// TF_KurHazirlama: the application dates as the window holds them.

#include "course_window.h"

namespace zev::course {

ApplicationRows TF_KurHazirlama::applicationRows() const
{
    return m_applicationRows;
}

void TF_KurHazirlama::setApplicationRows(ApplicationRows rows)
{
    m_applicationRows = std::move(rows);
}

}  // namespace zev::course
