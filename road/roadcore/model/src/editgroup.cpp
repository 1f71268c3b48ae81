/*
 * Counts the guards alive so that only the first one begins, ends or undoes the group.
 */
#include "editgroup.h"

#include "editorkit/edutil.h"

#include "db/dbmain.h"

namespace roadmodel {

namespace {
int g_depth = 0;
} // namespace

EditGroup::EditGroup() : m_outer(g_depth == 0) {
    ++g_depth;
    if (!m_outer) return;
    m_db = acdbHostApplicationServices()->workingDatabase();
    m_modified = m_db != nullptr ? m_db->approxNumModified() : 0;
    m_open = Tarvel::undoBegin();
}

EditGroup::~EditGroup() {
    --g_depth;
    if (!m_open) return;
    Tarvel::undoEnd();
    if (m_db != nullptr && m_db->approxNumModified() != m_modified) undoOneStep();
}

void EditGroup::Keep() {
    if (!m_open) return;
    // Cleared before the group ends, so the destructor or a second Keep finds nothing left to do.
    m_open = false;
    Tarvel::undoEnd();
}

} // namespace roadmodel
