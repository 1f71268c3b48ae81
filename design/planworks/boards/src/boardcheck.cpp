// The board layout check (boardcheck.h).
#include "planworks/boards/boardcheck.h"

#include "planworks/boards/boardkinds.h"

#include "base/winconst.h"
#include "win/msgbox.h"

namespace {

// Checks a two-sided board layout and reports the first fault as a message, a row and a side. The
// tests run from coarse to fine: empty sides, sides without a lane, widths, matching first boards,
// then the order of neighbours. Later tests rely on earlier ones, so their sequence matters. A
// null message means no fault, and row -1 means that the fault belongs to no single board.
struct BoardFault {
    const wchar_t* message = nullptr;
    int row = -1;
    bool left = true;
};

bool SideHasLane(const CBkDataArray& side) {
    for (INT_PTR i = 0; i < side.GetSize(); ++i)
        if (IsLane(side[i].m_nType)) return true;
    return false;
}

BoardFault WidthFault(const CBkDataArray& side, bool left) {
    // Returns the first offender: widths 3.5, 0, 3 give row 1.
    for (INT_PTR i = 0; i < side.GetSize(); ++i)
        if (side[i].m_dWidth <= 0) return {L"错误:板块宽度必须 > 0 !", static_cast<int>(i), left};
    return {};
}

BoardFault OrderFault(const CBkDataArray& side, bool left) {
    // Compares each board with its outer neighbour and names the inner one of the pair: fast lane,
    // belt, belt fails at the pair 1 and 2 and gives row 1. A side of one board has no pair and
    // passes.
    for (INT_PTR i = 0; i + 1 < side.GetSize(); ++i) {
        const CBkData::BkType inner = side[i].m_nType;
        const CBkData::BkType outer = side[i + 1].m_nType;
        const wchar_t* message = nullptr;
        if (inner == CBkData::kGreen && outer == CBkData::kGreen)
            message = L"绿化带不能连续出现!!!";
        else if (inner == CBkData::kWalk && outer != CBkData::kGreen)
            message = L"人行道外侧如果有板块.则只能是绿化带!!!";
        else if (IsLane(inner) && IsLane(outer))
            message = L"车道之间必须有分隔带!!!";
        if (message != nullptr) return {message, static_cast<int>(i), left};
    }
    return {};
}

BoardFault FirstBoardFault(const CRdSesData& layout, bool symmetric) {
    const CBkDataArray& leftSide = layout.m_leftBks;
    const CBkDataArray& rightSide = layout.m_rightBks;
    if (leftSide.IsEmpty() || rightSide.IsEmpty()) return {L"左、右侧板块都不能为空!"};
    if (!SideHasLane(leftSide) || !SideHasLane(rightSide))
        return {L"错误:左侧或者右侧没有车道!!!(每侧都至少有一个车道)"};
    if (BoardFault fault = WidthFault(leftSide, true); fault.message != nullptr) return fault;
    // For a symmetric layout the right side is tested only for being non-empty and having a lane;
    // its widths and order are not looked at.
    if (!symmetric) {
        if (BoardFault fault = WidthFault(rightSide, false); fault.message != nullptr) return fault;
        // Index 0 exists here because empty sides have already returned. Either both sides start
        // with a green belt or neither does; the row reported is on the side that lacks the belt.
        const bool leftBelt = leftSide[0].m_nType == CBkData::kGreen;
        const bool rightBelt = rightSide[0].m_nType == CBkData::kGreen;
        if (leftBelt && !rightBelt) return {L"左边的第一条线是绿化带线而右边的第一条不是!!!", 0, false};
        if (rightBelt && !leftBelt) return {L"右边的第一条线是绿化带线而左边的第一条不是!!!", 0, true};
    }
    if (BoardFault fault = OrderFault(leftSide, true); fault.message != nullptr) return fault;
    if (!symmetric) return OrderFault(rightSide, false);
    return {};
}

} // namespace

bool CheckBoards(const CRdSesData& layout, bool symmetric, int& row, bool& left, bool showMessages) {
    const BoardFault fault = FirstBoardFault(layout, symmetric);
    if (fault.message == nullptr) return true;
    // `row` and `left` are written only on a fault, so after a true result they still hold the
    // caller's values.
    row = fault.row;
    left = fault.left;
    if (showMessages) AfxMessageBox(fault.message, MB_OK);
    return false;
}
