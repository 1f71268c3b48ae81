// The module's LISP table: the function code is the row's position, 1 for
// "arx_tsfb" to 21 for "d_blockdef"; codes outside it call nothing.
#include "shell.h"

#include "modulekit/lisptable.h"

namespace cutfill::shell {
namespace {

// The order is part of the contract: a row's index plus one is the code the host sends back, so
// "mjjs" at index 8 answers to code 9. Inserting or moving a row shifts the codes after it, and
// the shell test compares the names in this same order. The trailing numbers are only comments and
// have to be kept in step by hand. The rows leave registerForInvoke unset, so it is false.
constexpr modulekit::LispFunction kCutfillLispRows[] = {
    {L"arx_tsfb", TsfbFn},                            // 1
    {L"p_tfyh", TfyhFn},                              // 2
    {L"p_tfjs", TfjsFn},                              // 3
    {L"modibg", ModiBgFn},                            // 4
    {L"modibg1", ModiBg1Fn},                          // 5
    {L"make_contour", MakeContourFn},                 // 6
    {L"make_tin", MakeTinFn},                         // 7
    {L"make_tin3d", MakeTin3dFn},                     // 8
    {L"mjjs", MjjsFn},                                // 9
    {L"getlocatept", GetLocatePtFn},                  // 10
    {L"IsPtInList_PlaneXY", IsPtInListFn},            // 11
    {L"tf_calnewjdbg", CalNewJdbgFn},                 // 12
    {L"tf_ext_localwg", ExtLocalWgFn},                // 13
    {L"tf_getsubarea", GetSubAreaFn},                 // 14
    {L"tf_dispersecontour", DisperseContourFn},       // 15
    {L"tf_quickconvert", QuickConvertFn},             // 16
    {L"ImportTopographyData", ImportTopographyFn},    // 17
    {L"DefineBreakLine", DefineBreakLineFn},          // 18
    {L"EditBreakLine", EditBreakLineFn},              // 19
    {L"CheckContourElev", CheckContourElevFn},        // 20
    {L"d_blockdef", BlockDefFn},                      // 21
};

const modulekit::LispTable kCutfillLisp(L"cutfill", kCutfillLispRows);

} // namespace

// Hands out a reference only, so the module description in entry.cpp can take the table's address
// during its own static initialisation, whichever file is initialised first.
const modulekit::LispTable& LispFunctions() {
    return kCutfillLisp;
}

} // namespace cutfill::shell
