#include "editgroup.h"

#include "editorkit/edutil.h"

namespace roadmodel {

namespace {
int g_depth = 0;
} // namespace

EditGroup::EditGroup() : m_outer(g_depth == 0) {
    ++g_depth;
    if (m_outer) m_open = Tarvel::undoBegin();
}

EditGroup::~EditGroup() {
    --g_depth;
    if (!m_open) return;
    Tarvel::undoEnd();
    undoOneStep();
}

void EditGroup::Keep() {
    if (!m_open) return;
    m_open = false;
    Tarvel::undoEnd();
}

} // namespace roadmodel
