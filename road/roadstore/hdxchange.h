// The cross-section file of an outside design institute (.hdx): a declared
// section count, then per section a stake line, a counts line (left and
// right point lines, each counting its side's zero line) and the point lines
// (offset and elevation; the left ones first, each side beginning with the
// line of offset 0). Every section is checked; faults go to a log. Its
// stake, offsets and elevations are plain finite numbers, as the plain row
// rule (commonkit/rowfile.h) reads a word; its lines are checked against
// the counts lines instead of a layout, and its log keeps its own wording.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/groundmodel.h"

namespace Bghn {

class CHdxUnit {
public:
    CHdxUnit() = default;
    CHdxUnit(const CHdxUnit& other) { ForOne(other); }
    CHdxUnit& operator=(const CHdxUnit& other) {
        ForOne(other);
        return *this;
    }
    void ForOne(const CHdxUnit& other);
    // True when the section has no fault; fills the left and right lines and
    // the messages.
    bool Check();

    CInt_Str m_stake;                          // line number, first field of the stake line
    CInt_Str m_leftCount;                      // line number, first field of the counts line
    CInt_Str m_rightCount;                     // line number, second field of the counts line
    CArray<CInt_Str, const CInt_Str&> m_lines; // the point lines, file order
    CArray<CInt_Str, const CInt_Str&> m_leftLines;
    CArray<CInt_Str, const CInt_Str&> m_rightLines;
    CStringArray m_errors;
};

class CChangeHdx {
public:
    // `workDir` is the prefix of the log's path (the work folder with its
    // separator); without one no log can be written.
    CChangeHdx(const CString& workDir, const CString& path) : m_workDir(workDir), m_path(path) {}
    // Reads, checks and converts; the faults are written to
    // "<workDir>hdxErr.log" and offered to the user. False (no sections, no
    // message) when the file cannot be read or holds no line.
    bool go();
    // Reads, checks and converts as go does, with the faults handed back
    // instead of logged and offered (a caller off the user-interface thread
    // offers them itself). False when the file cannot be read or holds no
    // line.
    bool Convert(CStringArray& errors);

    CString m_workDir;
    CString m_path;
    CArray<CHdxUnit, const CHdxUnit&> m_units;
    HDMDataArray m_result;

private:
    bool ReadHdxFile(CStringArray& errors);
    bool GetHdmDataArr(CStringArray& errors);
};

} // namespace Bghn

#pragma GCC visibility pop
