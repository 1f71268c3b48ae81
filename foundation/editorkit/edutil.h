// Editor utilities the suite's commands use around the host editor: system
// variables with one error convention, the view extents and the pick box in
// drawing units, undo groups, cancelling and queuing commands, graphics
// flushing and temporary vectors, coordinate conversions, single-entity
// picks, and blocks between drawings and drawing files.
//
// System-variable functions answer 0 on success and 3 on failure; a failed
// setting is also shown in an error box ("不能设置系统变量 \"%s\".").
// Block functions answer host status codes (0 for success).
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "mfc/cstring.h"

class AcDbDatabase;
class AcDbEntity;
class CWnd;
class AcGePoint2d;
class AcGePoint3d;

namespace Tarvel {

inline constexpr int kSysVarOk = 0;
inline constexpr int kSysVarFailed = 3;

// The output is unchanged on failure (an unknown name, or a value of
// another kind: text for a number and the like).
int getSysVar(const wchar_t* name, short& value);
int getSysVar(const wchar_t* name, double& value);
int getSysVar(const wchar_t* name, CString& value);
int getSysVar(const wchar_t* name, AcGePoint2d& value);
int getSysVar(const wchar_t* name, AcGePoint3d& value);

int setSysVar(const wchar_t* name, const resbuf* value);
int setSysVar(const wchar_t* name, short value);
int setSysVar(const wchar_t* name, double value);
int setSysVar(const wchar_t* name, const wchar_t* value);
int setSysVar(const wchar_t* name, const AcGePoint3d& value);
// A 2-D point variable (RTPOINT).
int setSysVar(const wchar_t* name, const AcGePoint2d& value);

// The corners of the current view (from VIEWCTR, VIEWSIZE and SCREENSIZE);
// always true.
bool getViewExtents(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight);

// UNDO BEgin, UNDO End, UNDO 1; each does nothing and answers false when
// UNDOCTL reads 0 (undo off), else runs the host command and answers true.
bool undoBegin();
bool undoEnd();

// Flushes queued graphics and brings the display up to date.
void flushGraphicsQueue();

// Regenerates the entities of these layers (the host's acedRegenLayers):
// its status.
Acad::ErrorStatus regenLayers(const AcDbObjectIdArray& layerIds, int updateFlags);

// A modal dialog that lets the user pick in the drawing: the host's frame is
// enabled and focused, the dialog and its parents up to (not including) the
// frame hidden.
void beginEditorCommand(CWnd* dialog);
// With `restore` the frame is disabled and the chain shown again, the dialog
// enabled and focused; without, each dialog of the chain up to the frame is
// ended with IDOK (up to the first window that is no dialog).
void completeEditorCommand(CWnd* dialog, bool restore);

} // namespace Tarvel

// The full pick box in drawing units: PICKBOX (3 when unreadable or not
// positive) x 2 x VIEWSIZE / the height of SCREENSIZE.
double getPickBoxSize();
AcGePoint3d displayToUcs(const AcGePoint3d& point);
AcGePoint2d ucsToDisplay(const AcGePoint2d& point);
// False when the database's tile mode is on; else whether paper space
// itself (not a model-space viewport in it) is current.
bool isPaperSpaceActive(AcDbDatabase* db);
bool undoOneStep();

// Posts "cancelcmd" while CMDACTIVE reads non-zero, at most twice.
void cancelActiveCommands();
// Posts two Escape characters to the host's command-line window.
void cancelCommandLine();
// Ends with IDCANCEL each dialog from the window up through its parents,
// stopping at the host's frame or the first window that is no dialog;
// answers the last window reached.
CWnd* EndModalDialogs(CWnd* window);
// Queues the text with "\n" to the current document; nothing for an empty
// text. A host error is printed.
void sendCommandString(const wchar_t* text, bool wrapUpInactiveDoc, bool echo);
// Calls a registered command's function by its global, else its local
// name; false when none is registered.
bool runRegisteredCommand(const wchar_t* name);
// Temporary vectors between consecutive points (UCS) in colour 7, or 6 with
// `alternateColor`; closed back to the first point when asked.
void drawTempVectors(const AcGePoint3dArray& points, bool closed, bool alternateColor);

// One entity picked with the prompt (default "\n选择一个实体: "); false after
// "\n空选择." when nothing was picked.
bool pickEntityId(const wchar_t* prompt, AcDbObjectId& id);
// The picked entity open in the mode; null on failure (the host error
// printed).
AcDbEntity* pickEntityOpen(const wchar_t* prompt, AcDb::OpenMode mode);

// eNullObjectPointer (15) without a database; else the block table lookup.
Acad::ErrorStatus getBlockId(AcDbObjectId& id, const wchar_t* blockName, AcDbDatabase* db);
bool hasBlock(const wchar_t* blockName, AcDbDatabase* db);
// The block of a drawing file, copied into `db` (the working database when
// null) unless it is there already (then its id, and no file is read).
// eFileNotFound (76) for a missing file, eKeyNotFound (22) when the file
// lacks the block; with `report` these print "\n错误: 文件 %s 不存在." and
// "\n错误: 文件 %s 中不存在图块 %s.", any other error the host's text.
Acad::ErrorStatus importBlock(const wchar_t* filePath, const wchar_t* blockName, AcDbObjectId& id,
                              AcDbDatabase* db = nullptr, bool report = true);
// Copies the block of `db` (the working database when null) into the drawing
// file (made empty first when missing). eKeyNotFound without the block;
// eAlreadyInDb (26), the file untouched, when the file has the block and
// `replace` is off.
Acad::ErrorStatus exportBlock(const wchar_t* blockName, const wchar_t* filePath, AcDbDatabase* db = nullptr,
                              bool replace = false);
// The whole source database as a block of the drawing file.
Acad::ErrorStatus exportDatabaseAsBlock(const wchar_t* blockName, const wchar_t* filePath,
                                        AcDbDatabase* source);
// An empty drawing at the path. An existing file is replaced only by a
// successful save, so a failed one keeps it.
Acad::ErrorStatus createEmptyDrawingFile(const wchar_t* path);

#pragma GCC visibility pop
