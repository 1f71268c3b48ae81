// Scripted console host runs on a small drawing the test builds: the
// drawing is saved as DXF, the script opens it, runs with the module loaded
// and saves it again; the test reads the command line and the saved drawing.
#pragma once

#include "testkit/drawing.h"

#include "db/dbmain.h"

#include <memory>
#include <string>
#include <vector>

namespace hktest {

// Survey coordinates of the drawings.
inline constexpr double kX = 500000.0;
inline constexpr double kY = 3000000.0;

class ScriptTest : public suitetest::DrawingTest {
protected:
    // Layers: a new one with these flags (the drawing's "0" exists).
    void Layer(const wchar_t* name, bool off = false, bool frozen = false, bool locked = false);
    void SetCurrent(const wchar_t* layer);
    // Entities of model space (or of the layout's paper space); their handles.
    std::wstring Line(const wchar_t* layer, double x0, double y0, double x1, double y1, bool paperSpace = false);
    std::wstring Text(const wchar_t* layer, double x, double y, const wchar_t* value);
    std::wstring Circle(const wchar_t* layer, double x, double y, double radius);
    // A block holding one line; its references.
    void Block(const wchar_t* name);
    std::wstring Insert(const wchar_t* block, const wchar_t* layer, double x, double y);

    struct Result {
        suitetest::HostRun run;
        std::wstring printed;                // the command line of the run
        std::unique_ptr<AcDbDatabase> saved; // the drawing as saved at the end (null when not saved)
    };
    // Saves the drawing as "in.dxf", runs "OPEN in.dxf", the lines, a save
    // to "out.dxf" and QUIT with the module loaded. The run closes the
    // test's drawing: a later run opens the same "in.dxf" again.
    Result Run(const std::wstring& lines);

    // What the saved drawing holds.
    static std::wstring LayerOf(AcDbDatabase* db, const std::wstring& handle);
    static bool Exists(AcDbDatabase* db, const std::wstring& handle);
    static std::wstring Flags(AcDbDatabase* db, const wchar_t* layer); // "off frozen locked" of those set
    static std::wstring CurrentLayer(AcDbDatabase* db);
    static int Count(AcDbDatabase* db, const wchar_t* layer);
    // LISP that makes these entities the pickfirst selection.
    static std::wstring Preselect(const std::vector<std::wstring>& handles);

private:
    std::wstring Append(AcDbEntity* entity, bool paperSpace = false);
};

// The text between the first occurrence of `from` and the end (empty when
// absent): what a command printed after its prompt.
std::wstring After(const std::wstring& text, const std::wstring& from);
// How often `part` occurs in `text`.
int Occurrences(const std::wstring& text, const std::wstring& part);

} // namespace hktest
