// What the sketch commands share: the dialog's sketch prepared, the
// arguments read with their messages, the restore point of a step, stake
// texts and the message boxes.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/sketchcmds/designdialog.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "mfc/cstring.h"

namespace gradeworks::sketchcmds {

// The sketch entity exists in a loaded drawing and is not erased.
bool SketchIsLive(const AcDbObjectId& id);
// The dialog takes the sketch and the drawing that holds it (the current).
void TakeSketch(SectionDesignDialog& dialog, const AcDbObjectId& id);
// A fresh sketch object bound to the dialog's sketch and prepared.
bool PrepareDialogSketch(const SectionDesignDialog& dialog, CVSectionSketchMap& sketch);
// The road the design is for: the dialog's stake code, the main road's
// without one.
CString DesignStakeCode(const SectionDesignDialog& dialog);
// The stake in the road's chain notation at the drawing's precision.
CString DesignStakeText(const SectionDesignDialog& dialog, double stake);

// One point index as RTSHORT: RTNORM with the index; no argument prints
// "\n 函数 <NAME> 需要一个数值参数。" (RTCAN), another type its type-code
// form (RTERROR).
int ReadIndexArg(const resbuf* args, const wchar_t* name, int& index);
// An index (RTSHORT) and a value (RTREAL) of an edit; `fullStop` ends the
// missing-argument message with "." in place of "。".
int ReadEditArgs(const resbuf* args, const wchar_t* name, bool fullStop, int& index, double& value);
// Prints "\n 函数 <NAME> 传入的参数 <%d> 不正确。".
void ReportIndex(const wchar_t* name, int index);

// The step's restore point: none when the dialog's design equals the copy
// taken before; with `pending` the dialog's pending text names it when set
// (and is emptied), else the text given.
void RecordUndoStep(SectionDesignDialog& dialog, CVSectionSketchMap& sketch, const ZDM::CZdmSjgFile& before,
                    const CString& text, bool pending);

// A message box over the host's frame captioned "Tarvel提示".
void SketchBox(const wchar_t* text, UINT icon);

} // namespace gradeworks::sketchcmds

#pragma GCC visibility pop
