// The gutter module's shell: its description for the entry point, the LISP
// table of 23 functions, the document data the commands share, the frame of
// the command handlers and the design panel "锯齿形街沟设计".
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <span>

class AcApDocument;

namespace modulekit {
struct Module;
struct LispFunction;
class LispTable;
} // namespace modulekit

namespace sawgutter {
class CZZCSketchMap;
}

namespace sawgutter::shell {

const modulekit::Module& ModuleDescription();
// The 23 rows, codes 1 ("zdm_zzc") to 23 ("jcjg_sj_countplanegully"), none
// registered for acedInvoke. A row whose handler is not built yet has none.
const modulekit::LispTable& LispFunctions();
// Defines the rows with a handler in the current drawing under their
// positions; the first name the host refuses ends the definitions there.
// RTNORM, or RTERROR when a name was refused.
int DefineLispRows(std::span<const modulekit::LispFunction> rows);

// The state the commands share. One for the module, except the sketch id,
// which each document keeps for itself.
struct DocumentData {
    double m_dMinGrade = 0.3; // percent
    CString m_strStakeCode;
    CString m_strRoadName;
    CString m_strBgsFile;
    CString m_strHdmFile;
    CString m_strCgFile;
    CString m_strJkFile;
    CString m_strJgFile;
    CArray<double, double> m_arrCrossStakes;
    int m_nDesignPosition = 1;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    int m_nRulerBottom = 0;
    int m_nRulerTop = 0;
    bool m_bFromFiles = true;
};

// The initial values: from the project's main road when it has one (its
// file paths, its result file "<project>\<code>.jg" when that exists, its
// crossing stakes), else the table's defaults.
DocumentData InitialDocumentData();
// The module's document data, made with the initial values at the first
// call (a handler may run before the panel was ever opened).
DocumentData& Data();
// Starts the data again from the initial values (each new panel does).
void ResetData();
// Whether the data exist (made by a handler or the panel).
bool HasData();
// Drops the data (the module's unload).
void DropData();

// The sketch id of the document (null: none known there).
AcDbObjectId SketchIdOf(const AcApDocument* document);
void SetSketchId(const AcApDocument* document, AcDbObjectId id);
// The sketch id of the current document.
AcDbObjectId CurrentSketchId();
void SetCurrentSketchId(AcDbObjectId id);
// A document going away forgets its sketch.
void ForgetDocument(const AcApDocument* document);

// The handlers' frame. The drawing check: false, after the box
// "没有打开图形文件！", when the host has no working drawing.
bool CheckDrawing();
// The sketch lookup: the current document's sketch id when it is set and
// names a live ruler of the current drawing, else the sketch found in the
// drawing (FindSketch), whose ruler then becomes the document's sketch id.
// False when none is found; with `tell` the box
// "\n没有找到草图，请先绘制草图。" says so.
bool EnsureSketch(bool tell);
// The sketch for the handler: the document's sketch loaded into `sketch`
// (its parameters and segments); false when EnsureSketch or the load fails.
bool LoadCurrentSketch(CZZCSketchMap& sketch, bool tell);

// The design panel. `OpenDesignPanel` (the work of "zdm_zzc") destroys a
// panel that exists, starts the document data again and shows a new panel;
// `DestroyDesignPanel` destroys the panel when there is one.
void OpenDesignPanel();
void DestroyDesignPanel();
class CRuzIdaRuruvarDesgnDlg;
CRuzIdaRuruvarDesgnDlg* DesignPanel();

// The handlers of the table.
int ZdmZzcFn();
int FdbzFn();
int DelfdFn();
int EditfdFn();
int CheckgradeFn();
int UpdateheadFn();
int AddGullyFn();
int AddWatershedFn();
int DelGorSFn();
int MoveGullyFn();
int MoveWatershedFn();
int AutoAdjustFn();
int GullyCountFn();
int PmDrawZzcFn();
int DrawCtFn();
int SelSketchFn();
int SaveFn();
int SaveAsFn();
int DefineKerbTopFn();
int ChangeRuleHFn();
int PreDataFn();
int EditKerbLineFn();
int CountPlaneGullyFn();

} // namespace sawgutter::shell

#pragma GCC visibility pop
