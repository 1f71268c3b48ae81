// The ground elevation input of the module's LISP table: the stake list of a
// road handed to the ground elevation editor (levelsheet) and the file it
// saves taken into the project, the terrain extraction settings for LISP and
// the elevation probe at a stake and offset. The hand-over and the
// extraction settings dialog are groundtools' (the tests put doubles in
// their place).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace sectionwork::shell {

// Hands the stakes and the road's stake code to levelsheet and returns when
// it has ended; the shell has registered the CAD window in the shared
// window list before, and the editor leaves the path of the ground file it
// saved in the window's entry.
using GroundEditorHandOver = void (*)(const CString& stakeCode, const CArray<double, double>& stakes);
// Puts a hand-over in place (null: RunGroundInputHandOver) and gives back
// the one there.
GroundEditorHandOver SetGroundEditorHandOver(GroundEditorHandOver handOver);

// What the terrain elevation extraction dialog holds after OK.
struct DxtTbgChoice {
    double interval = 0;  // transverse sampling interval
    double extension = 0; // extension outside the road
    double leftWidth = 0, rightWidth = 0;
    short source = 0; // 0 "横断面文件", 1 "标准路宽", 2 "平面图搜索"
    CArray<double, double> stakes;
};
// The dialog (CDxtTbgDlg) run modally: IDOK with `choice` filled, or
// IDCANCEL.
using DxtTbgDialog = int (*)(const CString& stakeCode, double start, double end,
                             const CArray<double, double>& stakes, DxtTbgChoice& choice);
// Null: CDxtTbgDlg itself.
DxtTbgDialog SetDxtTbgDialog(DxtTbgDialog dialog);

} // namespace sectionwork::shell

#pragma GCC visibility pop
