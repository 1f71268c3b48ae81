// The editor's C interface: command-line output, the LISP interface, prompts,
// system variables, host commands and the utility conversions.
//
// Every prompt takes its answer from the interaction script
// (base/interaction.h, consumer "prompt"); the prompt text is recorded in the
// transcript. An answer is the text a user would type: "" is Enter, "<esc>"
// (or the script running dry) is Esc, points are "x,y[,z]" (or "@dx,dy" from
// LASTPOINT), entity picks are a point or "handle HEX".
#pragma once
#pragma GCC visibility push(default)

#include "base/format.h"
#include "db/adsdef.h"
#include "db/entdata.h"

// What a function called from LISP answers (its return value).
inline constexpr int RSRSLT = 1; // a result was set with acedRet*
inline constexpr int RSERR = 3;  // the function failed

// ---------------------------------------------------------------------------
// Command-line output. The text is printed and recorded in the interaction
// transcript line by line.
void acutPrintfText(const wchar_t* text);
template <class... Args> int acutPrintf(const wchar_t* format, const Args&... args) {
    acutPrintfText(platform::Format(format, args...).c_str());
    return RTNORM;
}
int acedPrompt(const wchar_t* text);
// Everything printed since the last call (tests and the console host).
const wchar_t* acedCommandLineText();
void acedClearCommandLineText();
// Whether the command line is also written to standard output (the console
// host turns it on; off by default).
void acedSetCommandLineEcho(bool echo);

// ---------------------------------------------------------------------------
// LISP interface. Functions are defined per document; the function code is
// what acedGetFunCode answers while the function runs. A function that
// throws fails with the LISP error "exception in function NAME: <message>"
// (acedInvoke answers RTERROR); whatever it answered before is dropped.
int acedDefun(const wchar_t* name, short funcNumber);
int acedUndef(const wchar_t* name, short funcNumber);
int acedGetFunCode();
namespace ed {
// True when a module (acedDefun) or the host defines the LISP function
// `name` (any case) in the current document.
bool IsLispFunctionDefined(const wchar_t* name);
} // namespace ed
// The arguments of the running function (owned by the host).
resbuf* acedGetArgs();
int acedRegFunc(int (*fhdl)(), int fcode);
int acedRetVoid();
int acedRetNil();
int acedRetT();
int acedRetInt(int value);
int acedRetReal(ads_real value);
int acedRetStr(const wchar_t* s);
int acedRetPoint(const ads_point pt);
int acedRetName(const ads_name name, int type);
int acedRetList(const resbuf* rb);
int acedRetVal(const resbuf* rb);
// Tells the user that a LISP function was called wrongly: the text is
// shown on the command line as given. RTNORM.
int acdbFail(const wchar_t* str);
// Calls a LISP function by name (first buffer RTSTR) with the rest as its
// arguments; *result is a chain the caller frees. RTNORM, RTERROR when the
// function is unknown or fails.
int acedInvoke(const resbuf* args, resbuf** result);
int acedPutSym(const wchar_t* name, const resbuf* value);
int acedGetSym(const wchar_t* name, resbuf** value);
// Queues LISP text (or a command line) for the current document; it runs when
// the current command ends, in queue order.
int ads_queueexpr(const wchar_t* expr);
int acedPostCommand(const wchar_t* text);
// Evaluates LISP text now (the host's own entry); *result may be null.
int acedEvaluateLisp(const wchar_t* text, resbuf** result);
// Searches the file as given, then in the current drawing's folder, the
// support path (acedSetSupportPath) and the folders of the ACAD environment
// variable (";"-separated). A library named by its file alone as on Windows
// (".dll", ".arx", ".dbx", ".crx") and not found so is looked for where the
// host loads libraries from, under its native name (win/module.h:
// "roadimages.dll" is lib/roadimages.so). RTNORM with the found path, else
// RTERROR.
int acedFindFile(const wchar_t* fname, wchar_t* result, size_t resultLen = 260);
// Where code, dialogs and templates come from: a name with its own root as
// it is; any other only in the support path's and the ACAD variable's
// folders that name their place by themselves, then, for a library named as
// on Windows, where the host loads libraries from. Never the working folder
// or the current drawing's folder, which a drawing or project received from
// elsewhere fills. RTNORM with the found path, else RTERROR.
int acedFindTrustedFile(const wchar_t* fname, wchar_t* result, size_t resultLen = 260);
void acedSetSupportPath(const wchar_t* paths); // ";"-separated Windows paths
// The support path as last set ("" until then); valid until the next set.
const wchar_t* acedGetSupportPath();

// ---------------------------------------------------------------------------
// Prompts.
int acedInitGet(int val, const wchar_t* kwl);
int acedGetPoint(const ads_point pt, const wchar_t* prompt, ads_point result);
int acedGetCorner(const ads_point pt, const wchar_t* prompt, ads_point result);
int acedGetDist(const ads_point pt, const wchar_t* prompt, ads_real* result);
int acedGetAngle(const ads_point pt, const wchar_t* prompt, ads_real* result);
int acedGetOrient(const ads_point pt, const wchar_t* prompt, ads_real* result);
int acedGetReal(const wchar_t* prompt, ads_real* result);
int acedGetInt(const wchar_t* prompt, int* result);
int acedGetString(int cronly, const wchar_t* prompt, wchar_t* result, size_t bufLen = 2049);
int acedGetKword(const wchar_t* prompt, wchar_t* result, size_t bufLen = 512);
// The keyword (global form) or arbitrary text of the last RTKWORD answer.
int acedGetInput(wchar_t* str, size_t bufLen = 512);
int acedEntSel(const wchar_t* prompt, ads_name ent, ads_point pt);
// Nested picks reach entities inside block references: `ent` is the entity
// itself (an attribute when one is picked), xformres the matrix from its
// own coordinates to the world (rows x, y, z, with the translation fourth,
// and 0 0 0 1), refstkres the containing references, innermost first.
int acedNEntSelP(const wchar_t* prompt, ads_name ent, ads_point pt, int pickflag, ads_matrix xformres,
                 resbuf** refstkres);
// The same, with the graphics marker of the pick: the segment number (from
// 1) of a picked polyline, 0 otherwise. Points stay in the world.
int acedNEntSelPEx(const wchar_t* prompt, ads_name ent, ads_point pt, int pickflag, ads_matrix xformres,
                   resbuf** refstkres, unsigned int transSpaceFlag, std::int32_t* gsmarker);
int acedUsrBrk();
int acedGetFileD(const wchar_t* title, const wchar_t* defawlt, const wchar_t* ext, int flags, resbuf* result);

// ---------------------------------------------------------------------------
// Selection sets. acedSSGet modes: null (the user selects: picks, "W", "C",
// "WP", "CP", "F", "L", "P", "ALL", "R" remove, "A" add; ":S" single pick,
// ":E" everything under the pick box, ":$" the add and remove prompts in
// pt1 (two strings), ":K" keywords of pt2 or of the acedInitGet before for
// the keyword callback, ":?" other input for the other callback), "X" every
// layout's entities, "A" the current space's, "L" last, "P" previous, "I"
// pick-first, "W"/"C" window/crossing between pt1 and pt2 and "B" either by
// the direction of the box, "WP"/"CP"/"F" polygon or fence through the
// points of the resbuf list pt1; a point alone picks there. Areas look at
// the current space and test the entities' geometry (lines by their ends,
// curves along their length, other entities by their extents). The filter
// is a chain of DXF groups over the entity's data (ed/ssget.h): text groups
// with wildcards and commas (case ignored), numbers and points with the -4
// relational operators (points per coordinate, "<,>,*"), -3 followed by
// 1001 application names (wildcards), and -4 "<AND" "AND>" "<OR" "OR>"
// "<XOR" "XOR>" "<NOT" "NOT>" groups. RTNORM with a new set, RTERROR when
// nothing was selected, the filter is malformed or too many sets are open
// (free them with acedSSFree), RTCAN when cancelled.
int acedSSGet(const wchar_t* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
int acedSSFree(const ads_name sname);
int acedSSLength(const ads_name sname, std::int32_t* len);
int acedSSName(const ads_name ss, std::int32_t i, ads_name entres);
int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result);
int acedSSDel(const ads_name ename, const ads_name ss);
int acedSSMemb(const ads_name ename, const ads_name ss);
int acedSSGetFirst(resbuf** gset, resbuf** pset);
int acedSSSetFirst(const ads_name pset, const ads_name unused);

// ---------------------------------------------------------------------------
// System variables: names are case-insensitive; an unknown name answers
// RTERROR and leaves the output unchanged.
int acedGetVar(const wchar_t* sym, resbuf* result);
int acedSetVar(const wchar_t* sym, const resbuf* val);

// ---------------------------------------------------------------------------
// Host commands. acedCommand takes pairs of a type code and value ending with
// RTNONE (or 0): RTSTR text, RTREAL, RTSHORT/RTLONG, RTPOINT/RT3DPOINT
// points, RTENAME entity names, RTPICKS selection sets; RTSTR "" is Enter and
// RTSTR "\\" (PAUSE) takes the answer from the user. RTNORM, or RTERROR for
// an unknown command or a failed one; RTCAN when it was cancelled.
inline const wchar_t* const PAUSE = L"\\";
int acedCmd(const resbuf* rb);
namespace aced_detail {
int commandArgs(const acut_detail::BuildArg* args, int count);
}
template <class... Args> int acedCommand(int rtype, const Args&... args) {
    const acut_detail::BuildArg list[] = {acut_detail::toBuildArg(rtype), acut_detail::toBuildArg(args)...};
    return aced_detail::commandArgs(list, static_cast<int>(sizeof...(Args) + 1));
}
// acdbEntLast, the newest entity of the current drawing, is db's
// (db/entdata.h).

// ---------------------------------------------------------------------------
// Coordinates. acedTrans converts between the world (RTSHORT 0), the
// current UCS (1), the display (2) and paper-space display (3) — the view
// looks down on the world, so both display systems are the world — and an
// entity's own system (RTENAME, or RT3DPOINT with its normal). disp != 0
// treats pt as a displacement. Prompt answers are UCS points.
int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);
bool acdbUcs2Wcs(const ads_point p, ads_point q, bool vec);
bool acdbWcs2Ucs(const ads_point p, ads_point q, bool vec);

// The current view from a view record (ed/view.cpp): VIEWCTR from its
// centre, VIEWSIZE large enough to show its height and its width on the
// host's 1024 x 768 screen, TARGET, VIEWDIR, VIEWTWIST, VIEWMODE,
// LENSLENGTH, FRONTZ and BACKZ from the rest. The host has one view: a
// viewport given is set the same way. eNullObjectPointer without a record,
// eInvalidInput for a view of no size, eNoDocument without a drawing.
class AcDbViewTableRecord;
class AcDbViewport;
Acad::ErrorStatus acedSetCurrentView(AcDbViewTableRecord* view, AcDbViewport* viewport);

// Transient graphics (acedGrDraw, acedGrVecs, acedRedraw) are in
// ed/grdraw.h. Reads a scripted input event: "point x,y" (type 3), "key N" (type 2),
// "rclick x,y" (the right button, type 25), or Esc; RTNORM with (type value) in
// *result.
int acedGrRead(int track, int* type, resbuf* result);
int acedGraphScr();
int acedTextScr();

// The status-bar progress meter (recorded).
int acedSetStatusBarProgressMeter(const wchar_t* label, int minPos, int maxPos);
int acedSetStatusBarProgressMeterPos(int pos);
void acedRestoreStatusBar();

// The extents of a text given as an entity-data list (10 insertion point, 1
// text, 40 height): corners relative to the insertion point.
int acedTextBox(const resbuf* args, ads_point pt1, ads_point pt2);

// ---------------------------------------------------------------------------
// Wildcards and unit conversions.
// True (RTNORM) when the string matches the pattern: # digit, @ letter,
// . non-alphanumeric, * any sequence, ? one character, ~ (first) negates,
// [..] / [~..] sets with ranges, ` escapes, "," separates alternatives.
// RTNORM for a match, RTNONE for none.
int acutWcMatch(const wchar_t* string, const wchar_t* pattern);
// unit: -1 LUNITS, 1 scientific, 2 decimal, 3 engineering, 4 architectural,
// 5 fractional; prec: -1 LUPREC.
int acdbRToS(ads_real val, int unit, int prec, wchar_t* str, size_t len = 64);
// unit: -1 AUNITS, 0 degrees, 1 deg/min/sec, 2 grads, 3 radians, 4 surveyor.
int acdbAngToS(ads_real val, int unit, int prec, wchar_t* str, size_t len = 64);
int acdbDisToF(const wchar_t* str, int unit, ads_real* v);
int acdbAngToF(const wchar_t* str, int unit, ads_real* v);

#pragma GCC visibility pop
