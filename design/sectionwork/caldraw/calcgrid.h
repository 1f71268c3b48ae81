// The property grid of the calculate-and-draw dialog: the project, the
// sheet size, the sixteen file slots and the drawing range, items 1 to 26.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/projmanager.h"

#include "mfc/cstring.h"
#include "ui/propgrid.h"

// The file slots in the grid's order.
enum CalcDrawSlot : int {
    kSlotBgh = 0, // ground (cross-section or profile)
    kSlotBgs,
    kSlotHdm,
    kSlotSpd,
    kSlotDtq,
    kSlotDtqLM,
    kSlotCg,
    kSlotJk,
    kSlotHthn,
    kSlotZddata,
    kSlotWtj,
    kSlotZbg,
    kSlotYbg,
    kSlotHdr,
    kSlotEwk,
    kSlotGx,
    kSlotCount,
};

// A slot's grid caption and project file type (eNotProjectFile for the
// road elevation basis, which the index does not hold).
struct CalcDrawSlotInfo {
    const wchar_t* caption;
    CProjManager::EFileType type;
};
const CalcDrawSlotInfo& CalcDrawSlotOf(int slot);

// The item ids.
enum CalcDrawGridId : UINT {
    kGridPrjDir = 1,
    kGridPrjName = 2,
    kGridStakeCode = 3,
    kGridSheet = 4,
    kGridSheetLength = 5,
    kGridSheetWidth = 6,
    kGridFirstInput = 7,       // the ground; the input slots follow in slot order
    kGridLeftGutterInput = 18, // kGridFirstInput + kSlotZbg
    kGridRightGutterInput = 19,
    kGridSlopeResults = 20,
    kGridEarthwork = 21,
    kGridElevBasis = 22,
    kGridLeftGutterOutput = 23,
    kGridRightGutterOutput = 24,
    kGridDrawStart = 25,
    kGridDrawEnd = 26,
};

// The notification code the grid's file items send their dialog when their
// "..." button is pressed (the item in the message's second parameter).
inline constexpr WPARAM kCalcDrawButtonPressed = 5;

// The item of an input slot (the ground to the right gutter).
constexpr UINT CalcDrawInputId(int slot) {
    return static_cast<UINT>(kGridFirstInput) + static_cast<UINT>(slot);
}

// What the grid shows.
struct CalcDrawGridValues {
    CString prjDir, prjName, stakeCode;
    int sheet = -1;
    int sheetLength = 0, sheetWidth = 0;
    CString files[kSlotCount];
    bool zbgInput = false, ybgInput = false;
    // Refilled at the end of a calculation: a gutter file the calculation
    // wrote shows as a result only.
    bool rebuildAfterCalc = false;
    CString rangeCaption;
    CString drawStart, drawEnd; // stake texts
};

// Empties the grid and builds its four categories ("基本参数", "数据文件",
// "计算结果" and the range caption), each expanded.
void FillCalcDrawGrid(CXTPPropertyGrid& grid, const CalcDrawGridValues& values);

// The sheet number of a "标准图幅" text ("A1" gives 1; leading "A"s taken
// off); -1 when no digit 0 to 4 follows.
int CalcDrawSheetNumber(const CString& text);

#pragma GCC visibility pop
