// The module environment: the install folder's "using\" and
// "commres\image\" folders, the current project folder and the drawing's
// scale factor, computed anew for each CSoftRel, and the small helpers every
// part of the module shares.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <memory>

namespace titleframes {

class CSoftRel {
public:
    CSoftRel();
    virtual ~CSoftRel();
    CSoftRel(const CSoftRel&) = delete;
    CSoftRel& operator=(const CSoftRel&) = delete;

    // Each copies its value into `out` and answers true once the record is
    // filled.
    bool UsingDir(CString& out) const;
    bool ImageDir(CString& out) const;
    bool ProjectDir(CString& out) const;
    bool ScaleFactor(double& out) const;

private:
    struct Record;
    std::unique_ptr<Record> m_record;
    bool m_valid = false;
};

// The drawing scale / 1000 (1:500 gives 0.5); 1.0 (1:1000) when the drawing
// has no scale, so frames always have a size.
double GetScaleFactor();
// The project folder with a trailing backslash; empty without a project.
CString GetProjectDir();
// Install folder + "using\".
CString GetUsingDir();
// Install folder + "commres\image\".
CString GetImageDir();

// The text in double quotes.
CString QuoteString(const CString& text);
// The text in double quotes, a double quote and a backslash inside escaped
// as \" and \\ (the module's own list files).
CString QuoteEscaped(const CString& text);
// The first quoted item of a line, escapes undone; empty without one.
CString FirstQuoted(const CString& line);

// The path of a per-project file: the project folder + name, or empty when
// no project is set (such files are then neither read nor written).
CString ProjectFile(const wchar_t* name);
// Writes the lines as a GBK text file with CR LF ends through a temporary
// file beside it and a rename; false, and the file as it was, on failure.
bool WriteProjectLines(const CString& path, const wchar_t* const* lines, int count);

// CMDECHO saved and set to 0 for the scope of a dialog function, given back
// on every way out.
class CmdEchoOff {
public:
    CmdEchoOff();
    ~CmdEchoOff();
    CmdEchoOff(const CmdEchoOff&) = delete;
    CmdEchoOff& operator=(const CmdEchoOff&) = delete;

private:
    int m_saved = 1;
};

// TEST_TITLEFRAMES: "\nCTBL=<factor>, USER=<using>, GCM=<project>".
void TestTkEnvironment();

} // namespace titleframes

#pragma GCC visibility pop
