// One undo group around an edit that changes several entities: begun when
// the guard is made, ended by Keep, and taken back (the group ended and
// undone) when the guard goes without Keep after the working drawing changed;
// a group that changed nothing is only ended, since a step back would undo
// what came before it. A guard made while another one of these is open does
// nothing of its own: the outermost edit keeps or takes back the whole.
// Nothing is grouped while undo is off.
#pragma once
#pragma GCC visibility push(default)

class AcDbDatabase;

namespace roadmodel {

class EditGroup {
public:
    EditGroup();
    ~EditGroup();
    EditGroup(const EditGroup&) = delete;
    EditGroup& operator=(const EditGroup&) = delete;

    // Ends the group, keeping the changes.
    void Keep();
    // Keeps the changes when `ok`, and answers `ok`.
    bool Done(bool ok) {
        if (ok) Keep();
        return ok;
    }
    // Keeps the changes; true, for the caller's result.
    bool Commit() {
        Keep();
        return true;
    }

private:
    bool m_outer = false;
    bool m_open = false;
    AcDbDatabase* m_db = nullptr;
    int m_modified = 0; // the drawing's change count when the group began
};

} // namespace roadmodel

#pragma GCC visibility pop
