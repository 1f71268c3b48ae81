// Shared between the editor's sources; not for modules.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct resbuf;
class AcDbDatabase;

namespace ed {
class LispEngine;

namespace detail {

// How a function called from LISP answered.
enum ReturnKind { kRetNil = 0, kRetVoid = 1, kRetValue = 2, kRetList = 3 };

// A function the host provides to LISP beyond the evaluator's own: it reads
// its arguments with acedGetArgs and answers with acedRet*; RTNORM, or
// RTERROR (with SetLispError for the message).
using LispExtension = int (*)();
void RegisterLispExtension(const wchar_t* name, LispExtension fn);
void SetLispError(const std::wstring& message);

// Calls a function defined by a module (acedDefun) or a host extension.
// False when no such function exists. *result is a chain the caller frees,
// *kind how to read it, *status RTNORM or RTERROR (*error then says why).
// A function that throws fails with "exception in function NAME: <what>"
// (*threw tells so) and the host goes on.
bool CallExternal(const std::wstring& upperName, const resbuf* args, resbuf** result, int* kind, int* status,
                  std::wstring* error, bool* threw = nullptr);
bool IsExternal(const std::wstring& upperName);

// The evaluator of the current document.
LispEngine& CurrentLisp();

// Upper-case ASCII copy.
std::wstring Upper(std::wstring_view s);

// Takes one prompt answer (first from the answers a running acedCommand or
// queued text supplies, then from the interaction script); false for Esc.
// Records the prompt and the answer in the transcript.
bool NextAnswer(const std::wstring& prompt, std::wstring& answer);
// Answers supplied ahead of the user (acedCommand arguments, queued text),
// one frame per running acedCmd; the pause token hands one answer to the
// user, and when a frame runs out the user answers.
void PushSuppliedFrame(const std::vector<std::wstring>& answers);
void PopSuppliedFrame();
bool TakeSupplied(std::wstring& answer);
// The next supplied answer of the running acedCmd, left in place; false
// when there is none (or it is a pause).
bool PeekSupplied(std::wstring& answer);
// The command-line line written so far goes into the transcript now (a
// prompt with its answer), not when the next line begins.
void EndTranscriptLine();
// A command runs on answers supplied ahead (acedCmd) with CMDECHO 0: its
// prompts are not shown, nor what it reports of its own steps.
bool SuppliedQuietly();
// The frames of supplied answers now open, and more answers for one of
// them (1 is the first).
size_t SuppliedDepth();
void AppendSupplied(size_t frame, const std::vector<std::wstring>& answers);
// A command started by a LISP (command ...) call whose answers ran out
// waits for the program's next call, as in the host: when `frame` is that
// call's frame and the command runs on its own stack, the program goes on
// and true comes back once it called again (`cancelled` when that call had
// no arguments, which cancels the command as Esc does). False: the user
// answers.
bool WaitForLispCommandAnswers(size_t frame, bool& cancelled);

// acedCmd's parts: the answers of a command list as prompt texts (false
// for a value that cannot be one), and running them (each command name
// followed by its answers).
bool CommandAnswers(const resbuf* rb, std::vector<std::wstring>& answers);
int RunCommandAnswers(const std::vector<std::wstring>& answers);
// The names of the functions the host and the current document's modules
// provide to LISP, upper case.
std::vector<std::wstring> ExternalNames();
// True when a module (acedDefun) defines the function in the current document.
bool IsModuleFunction(const std::wstring& upperName);

// Entity names as prompt answers: "<ename:a,b>" (what acedCommand passes)
// and "handle 2F" (a script's way to pick by handle).
// A pick keeps its point: "<ename:a,b@x,y,z>" (an (ename point) pair passed
// to acedCommand) and "handle 2F@x,y".
bool ParseEntityToken(const std::wstring& text, std::int32_t ent[2]);
bool ParseEntityPick(const std::wstring& text, std::int32_t ent[2], double pt[3], bool& hasPoint);
std::wstring EntityToken(const std::int32_t ent[2]);
std::wstring EntityPickToken(const std::int32_t ent[2], const double pt[3]);
// Half the pick box in drawing units (at least the point tolerance): what a
// pick at a point reaches.
double PickBoxReach();
// The entity under a point of the current drawing: what the user sees there
// within the pick box (pickmeasure.cpp); with `accept`, of what the filter
// takes (the entity of the current space, a block reference for what lies
// inside one).
class SelectionFilter;
bool PickEntityAt(const double pt[3], std::int32_t ent[2], const SelectionFilter* accept = nullptr);
// A point answer ("x,y[,z]", "@...") in the current UCS.
bool ParsePointAnswer(const std::wstring& text, double pt[3]);
// Takes the keyword list of the last acedInitGet (as an input function
// does: the next one no longer sees it); "" when none.
std::wstring TakeInitKeywords();
// The keyword of a list in acedInitGet's form that the input selects, as
// its global name; "" when none.
std::wstring MatchKeyword(const std::wstring& list, const std::wstring& input);
// Selection sets of the session (tests and the end of a session).
void ForgetSelectionSets();
size_t OpenSelectionSets();

// A point the user gave: the current document's input point monitors hear
// of it (with the entities under the pick box); the tooltip they built is
// kept for LastTooltip.
void NotifyInputPoint(const double pt[3]);
std::wstring LastTooltip();

// Prompt answers are points in the current UCS; the database and picking
// work in the world.
void UcsToWcs(const double in[3], double out[3]);
bool UcsIsWorld();

// The status-bar progress meter as the last calls left it.
struct ProgressMeter {
    bool shown = false;
    std::wstring label;
    int minPos = 0, maxPos = 0, pos = 0;
};
const ProgressMeter& CurrentProgressMeter();

// One undo step of the current drawing for as long as it lives (a
// command, a top-level LISP expression); a step inside another is part of
// it.
class UndoStep {
public:
    UndoStep();
    ~UndoStep();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    AcDbDatabase* mDb = nullptr;
    int mToken = 0;
};

// Runs queued text: "(...)" is LISP, anything else a command line whose
// words after the command answer its prompts.
int RunCommandText(const std::wstring& text);

// A transparent command typed at a prompt ("'zoom"): runs it, RTREJ when
// the command cannot run transparently.
int RunTransparent(const std::wstring& typed);

// Drawings through the DXF reader and writer.
Acad::ErrorStatus ReadDrawing(const wchar_t* file, AcDbDatabase*& db);
Acad::ErrorStatus WriteDrawing(AcDbDatabase* db, const wchar_t* file);

// The console host's one viewport window, in pixels (SCREENSIZE).
inline constexpr double kScreenW = 1024, kScreenH = 768;

// The view height (VIEWSIZE) that shows a field of `width` by `height` at
// the window's aspect.
inline double ViewSizeFor(double width, double height) {
    return std::max(height, width * kScreenH / kScreenW);
}

// Makes the current view look from `target` + `direction` at `target`,
// centred on `centre` (VIEWCTR), `size` high; false, changing nothing, when
// the size is not a positive finite number.
bool ShowView(const double centre[3], double size, const double target[3], const double direction[3]);

// A drawing's *Active record's view made the current document's, as an
// opening shows it (a record that holds no view, as a new one, leaves the
// view as it is). A save of the current document's drawing writes its view
// (VIEWCTR, VIEWSIZE, TARGET, VIEWDIR, VIEWTWIST and the rest) as that
// record (db/dxffile.h, the shown-view hook).
void ShowKeptView(AcDbDatabase* db);

// System variables the host itself sets (read-only ones included).
void SetVarNumber(const wchar_t* name, double value);
void SetVarPoint(const wchar_t* name, const double p[3]);
double GetVarNumber(const wchar_t* name);
void GetVarPoint(const wchar_t* name, double p[3]);
// A point variable of the given document's drawing (its default when unset).
struct DocState;
void GetDrawingVarPoint(const DocState& state, const wchar_t* name, double p[3]);
void ResetSessionVars();

// A failure caught where the host called a module, as a debug trace. The
// editor installs the boundary reporter (base/guard.h) that prints
// "; error: exception in <where>: <message>" on the command line and traces.
void TraceBoundaryFailure(const std::wstring& where, const std::wstring& message);

// Calls into modules' LISP functions now running (0 between calls).
size_t LispCallDepth();

// Moves what a module registered to another id.
// Moving to null forgets it (its code is going away): LISP functions,
// registered function handlers and commands.
void RebindModule(void* from, void* to);
void RebindModuleCommands(void* from, void* to);

// Sends a message to a module's entry point without the boundary guard (for
// callers that catch themselves); acedSendModuleMessage guards and reports.
AcRx::AppRetCode SendModuleMessageUnguarded(void* appId, AcRx::AppMsgCode msg, void* pkt);

} // namespace detail
} // namespace ed

#pragma GCC visibility pop
