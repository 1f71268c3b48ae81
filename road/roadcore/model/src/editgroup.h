// One undo group around an edit that changes several entities: begun when
// the guard is made, ended by Keep, and taken back (the group ended and
// undone) when the guard goes without Keep. A guard made while another one
// of these is open does nothing of its own: the outermost edit keeps or
// takes back the whole. Nothing is grouped while undo is off.
#pragma once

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

private:
    bool m_outer = false;
    bool m_open = false;
};

} // namespace roadmodel
