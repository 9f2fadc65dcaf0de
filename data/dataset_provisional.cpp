// Dataset: the rows it writes inside a transaction, undone when the transaction rolls back.

#include "dataset.h"

#include "connection.h"

#include <algorithm>

namespace zev {

using schema::ColType;

void Dataset::recordProvisional(Provisional p)
{
    const int depth = m_conn.transactionDepth();
    if (depth <= 0)
        return;  // committed by the engine as it was written
    p.depth = depth;
    m_provisional.push_back(std::move(p));
    m_conn.enlist(this);
}

void Dataset::transactionReleased(int depth)
{
    for (Provisional& p : m_provisional)
        p.depth = std::min(p.depth, depth);
}

void Dataset::transactionCommitted()
{
    m_provisional.clear();
}

void Dataset::transactionRolledBack(int depth)
{
    // The writes made above `depth` are the last ones. Undone in reverse, each puts the rows back
    // as the write found them; the record of the last post undone is edited again, with the
    // values that were typed for it.
    if (m_provisional.empty() || m_provisional.back().depth <= depth)
        return;  // nothing of this dataset's was written at the levels undone
    m_conflictRow = -1;  // the rows move back
    bool found = false;
    int target = -1;  // that record's row, or the row being edited now, as the rows go back
    State targetState = m_state;
    Row typed;
    if (m_state == State::Edit)
        target = m_editRow;
    while (!m_provisional.empty() && m_provisional.back().depth > depth) {
        Provisional p = std::move(m_provisional.back());
        m_provisional.pop_back();
        switch (p.kind) {
        case Provisional::Inserted:
            m_rows.eraseRow(p.row);
            if (target == p.row && targetState == State::Edit)
                targetState = State::Insert, target = -1;  // a row this transaction had added
            else if (target > p.row)
                --target;
            break;
        case Provisional::Updated:
            m_rows.setRow(p.row, p.before);
            break;
        case Provisional::Deleted:
            m_rows.insertRow(p.row, p.before);
            if (target >= p.row)
                ++target;
            break;
        }
        if (!found && p.kind != Provisional::Deleted) {
            found = true;
            typed = std::move(p.typed);
            targetState = p.kind == Provisional::Inserted ? State::Insert : State::Edit;
            target = p.kind == Provisional::Updated ? p.row : -1;
        }
    }
    if (found) {
        m_editBuffer = std::move(typed);
        const int key = writer().keyColumn();
        if (targetState == State::Insert && key >= 0 && size_t(key) < m_editBuffer.size()
            && m_columns[size_t(key)].type == ColType::Auto)
            m_editBuffer[size_t(key)] = QVariant();  // numbered again when posted again
    }
    m_editRow = targetState == State::Edit ? target : -1;
    m_readStamp.reusable = false;
    rebuildView();
    if (m_editRow >= 0) {
        auto it = std::find(m_view.begin(), m_view.end(), m_editRow);
        setPosition(it == m_view.end() ? m_pos : int(it - m_view.begin()));
    } else {
        setPosition(m_pos);
    }
    m_state = targetState;
    emit stateChanged();
    emit dataChanged();
    emit scrolled();
}

}  // namespace zev
