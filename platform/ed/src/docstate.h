// A document's state inside the editor; not for modules.
#pragma once
#pragma GCC visibility push(default)

#include "ed/lisp.h"
#include "ui/app.h"

class AcEdInputPointManager;
class AcGsView;

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AcDbDatabase;
class AcApDocument;

namespace ed::detail {

struct Defun {
    short code = 0;
    void* app = nullptr; // the module that defined it (null: the host)
};

struct SysVarValue {
    int type = 0; // RTSHORT, RTREAL, RTSTR, RT3DPOINT, RTLONG
    double r = 0;
    int i = 0;
    std::wstring s;
    double p[3] = {0, 0, 0};
};

struct UndoMark {
    size_t journal = 0; // position in the database's journal, when it has one
};

struct DocState {
    std::unique_ptr<AcDbDatabase, void (*)(AcDbDatabase*)> db{nullptr, nullptr};
    std::unique_ptr<AcApDocument> doc;
    // The drawing's MFC document (AcApDocument::cDoc): its title and path name.
    std::unique_ptr<CDocument> mfcDoc;
    std::wstring fileName;
    std::wstring title;
    LispEngine lisp;
    std::map<std::wstring, Defun> defuns;     // upper-case name
    std::map<std::wstring, SysVarValue> vars; // variables kept per drawing
    std::vector<std::wstring> commands;       // running commands, outermost first
    std::deque<std::wstring> queue;           // text to execute
    int lockCount = 0;
    int lockMode = 0;
    bool closing = false;
    // Open UNDO BEgin groups (the drawing's undo steps they hold open).
    std::vector<int> undoGroups;
    // How many of the drawing's redo steps each U or UNDO made, last last.
    std::vector<int> redoCommands;
    // Input point monitors and input-context reactors (made when asked for).
    std::shared_ptr<AcEdInputPointManager> inputPoints;
    // The graphics view of the drawing's viewport window (made when asked for).
    std::shared_ptr<AcGsView> gsView;
};

// A drawing's file name as its document keeps it: whole, a name relative to
// the current folder made whole (DWGPREFIX and the document's file name are
// the drawing's folder however it was named).
std::wstring WholeDrawingPath(const std::wstring& file);

// Gives the MFC document the drawing's file name (its path name) and title,
// after a save under a name.
void DocumentRenamed(DocState& s);
// Tells every module that the drawing was saved (kSaveMsg), under the name
// it now has, with the drawing current.
void AnnounceSaved(DocState& s);

DocState* CurrentState(); // null when no document is open
DocState& RequireState(); // opens a default document when none is
std::vector<DocState*> AllStates();
// Whether the drawing is still one of an open document (false for null).
bool IsOpenDrawing(const AcDbDatabase* db);

// The module whose entry point is running (null: the host).
void* CurrentModule();
// The name a module was loaded by (also while it initialises).
std::wstring ModuleName(void* appId);
struct ModuleScope {
    void* saved;
    explicit ModuleScope(void* app);
    ~ModuleScope();
};

} // namespace ed::detail

#pragma GCC visibility pop
