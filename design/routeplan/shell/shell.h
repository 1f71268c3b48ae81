// The plan alignment module's shell: its description for the entry point,
// its LISP table of 39 functions, the command "TraverDesign" of the group
// "ROUTEPLAN", and the handlers the table names (each `int XxxFn()`, the
// modulekit handler form).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "db/dbid.h"

namespace modulekit {
struct Module;
class LispTable;
} // namespace modulekit

class AcDbEntity;

namespace routeplan::shell {

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();
// The module's instance: the resources pushed around its dialogs.
HINSTANCE ModuleInstance();
// The command "TraverDesign": the drafting frame, the drawing's text style
// and the layer "AXIS" around the traverse design.
void TraverDesignCommand();

} // namespace routeplan::shell

// Appends the groups among the entity's persistent reactors to `groups`;
// true when `groups` is not empty afterwards.
bool GetEntityGroups(AcDbEntity* entity, AcDbObjectIdArray& groups);

// The traverse design the command runs.
void RunTraverseDesign();

// The handlers of the LISP table, in table order.
int DxdsgnFn();
int JbxqxFn();
int TxqxFn();
int TxfqxFn();
int ZyFn();
int YylFn();
int YysFn();
int YycFn();
int AxisdefFn();
int GetQxcsFn();
int HzQxjdFn();
int CgjksjFn();
int DmbzdmFn();
int QqqFn();
int GetQxjdFn();
int BlJkmjbFn();
int GetCgZhFn();
int GetJdbhQianzhuiFn();
int Read3PointPrecFn();
int DimCurveFn();
int PqxbListFn();
int ZdmQltFn();
int LjsjbQltFn();
int GetPqxtzdFn();
int DrawDyysbFn();
int PmDxFn();
int CombineCurveFn();
int SplitCurveFn();
int CalcWorkAmountFn();
int CalcWorkAmountForDzFn();
int NewCgtFileFn();
int TraversCFn();
int DjdwdyFn();
int WdyhtqxFn();

#pragma GCC visibility pop
