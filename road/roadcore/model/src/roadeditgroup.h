// One undo group around an edit of several entities: ended as one step when
// the edit succeeds, ended and taken back when it is abandoned after a change
// (the guard goes without Commit). An abandoned group that changed nothing
// is only ended: taking a step back then would undo what came before it.
// Nothing when undo is off.
#pragma once

#include "editorkit/edutil.h"

namespace roadmodel {

class RoadEditGroup {
public:
    RoadEditGroup() : m_open(Tarvel::undoBegin()) {}
    ~RoadEditGroup() {
        if (!m_open) return;
        Tarvel::undoEnd();
        if (m_changed) undoOneStep();
    }
    RoadEditGroup(const RoadEditGroup&) = delete;
    RoadEditGroup& operator=(const RoadEditGroup&) = delete;

    // Something was changed inside the group.
    void Changed() { m_changed = true; }
    // Keeps the edit; returns true for the caller's result.
    bool Commit() {
        if (m_open) Tarvel::undoEnd();
        m_open = false;
        return true;
    }

private:
    bool m_open = false;
    bool m_changed = false;
};

} // namespace roadmodel
