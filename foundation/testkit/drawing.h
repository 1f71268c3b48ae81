// Drawings in the host, in process: a drawing with named modules loaded,
// LISP evaluated in it, the command line read back, script text run through
// a console host session, and the fixture that gives each case a drawing.
#pragma once

#include "testkit/kittest.h"

#include <string>
#include <string_view>
#include <vector>

class AcApDocument;
class AcDbDatabase;

namespace suitetest {

// A new drawing, current, with the modules loaded in order (names as the
// host takes them: "drafting" or "drafting.arx"). When it ends every drawing
// is closed and the modules it loaded are unloaded in reverse order.
class Drawing {
public:
    explicit Drawing(std::vector<std::wstring> modules = {});
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // False when the drawing or a module failed; Error says which.
    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    AcDbDatabase* Db() const;

private:
    std::vector<std::wstring> m_loaded;
    std::string m_error;
};

// Evaluates LISP text in the current drawing: true with the printed form of
// the last value, false with the evaluator's error message.
bool EvalLisp(const std::wstring& text, std::wstring* printed, std::wstring* error = nullptr);
// What the command line showed since the last call (then cleared).
std::wstring CommandLineText();
// The host's open drawings, in the document manager's order.
std::vector<AcApDocument*> OpenDocuments();

// What a console host session answered.
struct HostRun {
    int status = -1;                    // as cadhost::Run: 0, 1 (a line failed), 2 (no start)
    std::vector<std::wstring> failures; // the lines that failed
};
// Runs script text in a console host session in this process, as
// "cadhost --load M ... --script" does, with `folder` as the current folder
// while it runs (files the script saves land there). Drawings open before are
// closed first; afterwards the drawings are closed and the modules unloaded.
HostRun RunHostScript(std::wstring_view text, const std::vector<std::wstring>& modules,
                      const fs::path& folder);

// KitTest with one new drawing holding the modules of Modules().
class DrawingTest : public KitTest {
protected:
    virtual std::vector<std::wstring> Modules() const { return {}; }

    void SetUp() override;
    void TearDown() override;

    // Evaluates LISP text; a failure is a test failure. The printed last value.
    std::wstring Eval(const std::wstring& text);
    std::wstring Printed() { return CommandLineText(); }
    AcDbDatabase* Db() const;
    // A new layer of the drawing (a test failure when it cannot be added,
    // as when the drawing has one of that name).
    void AddLayer(const wchar_t* name);
    bool ModulesLoaded() const { return m_drawing && m_drawing->Ok(); }

private:
    std::unique_ptr<Drawing> m_drawing;
};

} // namespace suitetest
