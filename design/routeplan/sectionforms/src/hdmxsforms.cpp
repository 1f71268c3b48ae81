// The board order rules and the forms made from a drawn road and from an old
// archive.
#include "routeplan/sectionforms/hdmxsforms.h"

#include "routeplan/sectionforms/oldses.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/sesdata.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"

#include "base/winconst.h"
#include "win/msgbox.h"

// The list holds kHdmLayoutCount entries, so a change to that count has to come with a change to
// the names here.
const wchar_t* const kHdmLayoutNames[kHdmLayoutCount] = {L"简绘道路", L"单块板路", L"两块板路",
                                                         L"三块板路", L"四块板路", L"自定义"};

namespace {

bool IsLane(const HDM::CBlkData& board) {
    return board.IsTypeCxd();
}
bool IsGreen(const HDM::CBlkData& board) {
    return board.m_nType == HDM::kGreenBelt;
}

// The message of the first pair of neighbours (centre outward) that breaks
// the order, null when none does.
const wchar_t* SideOrderFault(const HDM::CBlkDataArray& side) {
    // The index is signed and the test looks one board ahead, so a side of no boards or of one
    // board gives no pair and passes. With three boards the pairs are 0-1 and 1-2.
    for (INT_PTR i = 0; i + 1 < side.GetSize(); ++i) {
        const HDM::CBlkData& inner = side[i];
        const HDM::CBlkData& outer = side[i + 1];
        if (IsLane(inner) && IsLane(outer)) return L"车道之间必须有分隔带!!!";
        if (IsGreen(inner) && IsGreen(outer)) return L"绿化带不能连续出现!!!";
        // The rule binds only the board outside a sidewalk, so a sidewalk that is the last board
        // passes. Sidewalk then green belt passes, sidewalk then slow lane or a second sidewalk
        // does not.
        if (inner.m_nType == HDM::kSidewalk && !IsGreen(outer) && outer.m_nType != HDM::kShoulder)
            return L"人行道外侧如果有板块.则只能是绿化带或路肩!!!";
    }
    return nullptr;
}

bool HasLane(const HDM::CBlkDataArray& side) {
    for (INT_PTR i = 0; i < side.GetSize(); ++i)
        if (IsLane(side[i])) return true;
    return false;
}

// An empty side counts as wide here; CheckBoardOrder turns empty sides away before it asks. The
// negated test also refuses a width that is not a number, which a plain "<= 0" would let through.
bool AllWide(const HDM::CBlkDataArray& side) {
    for (INT_PTR i = 0; i < side.GetSize(); ++i)
        if (!(side[i].m_dWidth > 0.0)) return false;
    return true;
}

// Kinds 1-4 of a drawn road's board codes 0-3 and of an old board's codes
// 0-3; anything else is a shoulder.
int KindOfCode(int code) {
    // Code 2 gives kind 3, while 4 and -1 both give a shoulder.
    return code >= 0 && code <= 3 ? code + 1 : HDM::kShoulder;
}

// The values a board of a drawn road takes by its kind.
struct DrawnKindValues {
    int kind;
    double slope, thick, curbHeight;
};
constexpr DrawnKindValues kDrawnValues[] = {
    {HDM::kFastLane, -1.5, 0.5, 0.18},
    {HDM::kSlowLane, -1.5, 0.42, 0.18},
    {HDM::kGreenBelt, 0.0, 0.0, -0.18},
    {HDM::kSidewalk, 2.0, 0.38, 0.0},
};

// Works on boards that already have their kind, so it must follow AddDrawnSide. A shoulder has no
// row in the table and keeps the values its board was constructed with.
void SetDrawnValues(HDM::CBlkDataArray& side, bool shortBoard) {
    for (INT_PTR i = 0; i < side.GetSize(); ++i) {
        HDM::CBlkData& board = side[i];
        for (const DrawnKindValues& v : kDrawnValues) {
            if (v.kind != board.m_nType) continue;
            board.m_dCrossSlope = v.slope;
            board.m_dThick = v.thick;
            board.m_dCurbHeight = v.curbHeight;
            board.m_dCurbWidth = 0;
            board.m_nWiden = 0;
            board.m_bTwoWay = false;
        }
        // This stands outside the table loop so that it reaches shoulders too, and after it so
        // that the table's thickness does not overwrite the zero.
        if (shortBoard) {
            board.m_dThick = 0;
            board.m_dCurbWidth = 0;
        }
    }
}

void AddDrawnSide(const CBkDataArray& from, HDM::CBlkDataArray& to) {
    for (INT_PTR i = 0; i < from.GetSize(); ++i) {
        const int code = static_cast<int>(from[i].m_nType);
        // An unknown code is only logged. The board is still added, as a shoulder with its drawn
        // width, so the side keeps its number of boards and its total width.
        if (code < 0 || code > 3) DebugPrintf(L"\nUnexpect default:%d", code);
        HDM::CBlkData board;
        board.m_nType = KindOfCode(code);
        board.m_dWidth = from[i].m_dWidth;
        to.Add(board);
    }
}

// Unlike a drawn board, an old board brings its own slope, curb and thickness, so no table by kind
// is applied. Short boards drop the thickness and the curb width but keep the curb height.
void AddOldSide(const CBlkOldDataArray& from, HDM::CBlkDataArray& to, bool shortBoard) {
    for (INT_PTR i = 0; i < from.GetSize(); ++i) {
        const CBlkOldData& old = from[i];
        HDM::CBlkData board;
        board.m_nType = KindOfCode(old.m_nType);
        board.m_dWidth = old.m_dWidth;
        board.m_dCrossSlope = old.m_dCrossSlope;
        board.m_dCurbHeight = old.m_dCurbHeight;
        board.m_dThick = shortBoard ? 0.0 : old.m_dThick;
        board.m_dCurbWidth = shortBoard ? 0.0 : old.m_dCurbWidth;
        to.Add(board);
    }
}

// Boards are compared by position from the first on, so the same boards in another order are not
// equal.
bool SameBoards(const HDM::CBlkDataArray& a, const HDM::CBlkDataArray& b) {
    if (a.GetSize() != b.GetSize()) return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// A form of the array at the stake (within the drawing's precision) whose
// boards all equal the form's.
bool HasEqualForm(const HDM::CSesDataArray& forms, const HDM::CSesData& form) {
    const double prec = DL::GetDoublePrec(-1);
    for (INT_PTR i = 0; i < forms.GetSize(); ++i) {
        const HDM::CSesData& other = forms[i];
        // Both bounds are inclusive: a stake that differs by exactly the precision still counts as
        // the same place.
        if (other.m_dStake < form.m_dStake - prec || other.m_dStake > form.m_dStake + prec) continue;
        if (SameBoards(other.m_LeftBlkArr, form.m_LeftBlkArr) &&
            SameBoards(other.m_RightBlkArr, form.m_RightBlkArr))
            return true;
    }
    return false;
}

void ClearShort(HDM::CBlkDataArray& side) {
    for (INT_PTR i = 0; i < side.GetSize(); ++i) {
        side[i].m_dThick = 0;
        side[i].m_dCurbWidth = 0;
    }
}

} // namespace

CHdmXsForms::CHdmXsForms() = default;

CHdmXsForms::~CHdmXsForms() {
    FreeStakeMaps();
}

// Finds the first broken rule and, when report is set, shows its message; without report the
// answer is the same but silent. The form is not changed.
bool CHdmXsForms::CheckBoardOrder(const HDM::CSesData& form, bool report) const {
    const wchar_t* fault = nullptr;
    // With m_bSymmetric set, the right side is tested only for being non-empty and having a lane;
    // its widths, its first board and its order are not looked at.
    const bool twoHalves = m_bSymmetric == 0;
    const HDM::CBlkDataArray& left = form.m_LeftBlkArr;
    const HDM::CBlkDataArray& right = form.m_RightBlkArr;
    // The order of the tests matters. The later ones read left[0] and right[0], which is valid
    // only once both sides are known to hold a board, and the first fault found is the one
    // reported.
    if (left.GetSize() == 0 || right.GetSize() == 0)
        fault = L"左、右侧板块都不能为空!";
    else if (!HasLane(left) || !HasLane(right))
        fault = L"错误:左侧或者右侧没有车道!!!(每侧都至少有一个车道)";
    else if (!AllWide(left) || (twoHalves && !AllWide(right)))
        fault = L"错误:板块宽度必须 > 0 !";
    else if (twoHalves && IsGreen(left[0]) && !IsGreen(right[0]))
        fault = L"左边的第一条线是绿化带线而右边的第一条不是!!!";
    else if (twoHalves && IsGreen(right[0]) && !IsGreen(left[0]))
        fault = L"右边的第一条线是绿化带线而左边的第一条不是!!!";
    else if ((fault = SideOrderFault(left)) == nullptr && twoHalves)
        fault = SideOrderFault(right);
    if (fault == nullptr) return true;
    if (report) AfxMessageBox(fault, MB_OK);
    return false;
}

// Replaces the boards, layout and symmetry of the form and leaves its stake alone, so the caller's
// stake survives. It has no failing case and returns true even for a road without boards.
bool CHdmXsForms::RdSesToSes(const CRdSesData& road, HDM::CSesData& form) const {
    form.m_LeftBlkArr.RemoveAll();
    form.m_RightBlkArr.RemoveAll();
    form.m_nRoadType = road.m_nLayoutType;
    form.m_nSymmetric = 0;
    AddDrawnSide(road.m_leftBks, form.m_LeftBlkArr);
    AddDrawnSide(road.m_rightBks, form.m_RightBlkArr);
    SetDrawnValues(form.m_LeftBlkArr, m_bShortBoard);
    SetDrawnValues(form.m_RightBlkArr, m_bShortBoard);
    return true;
}

bool CHdmXsForms::ReadOldSesFile(const CString& path, HDM::CSesDataArray& forms) const {
    CSesOldDataArray olds;
    // Tells a file that could not be opened from one that opened but could not be read, as each
    // has its own message.
    bool opened = false;
    if (!SesOld::ReadSesArchive(path, olds, opened)) {
        if (!opened)
            KV::MsgOk(MessageOwner(), L"打开标准断面文件错误！");
        else
            KV::MsgBox(MessageOwner(), L"ses文件格式有误!!!", MB_OK);
        return false;
    }
    // The forms are gathered apart and copied over at the end, so after a failed read the caller's
    // array is as it was.
    HDM::CSesDataArray result;
    for (INT_PTR i = 0; i < olds.GetSize(); ++i) {
        const CSesOldData& old = olds[i];
        HDM::CSesData start;
        start.m_dStake = old.m_dStartStake;
        AddOldSide(old.m_LeftBlkArr, start.m_LeftBlkArr, m_bShortBoard);
        AddOldSide(old.m_RightBlkArr, start.m_RightBlkArr, m_bShortBoard);
        // An old form covers a range of stakes and becomes two forms with the same boards, one at
        // each end.
        HDM::CSesData end(start);
        end.m_dStake = old.m_dEndStake;
        // Ranges that meet share a form when their boards agree: 0-100 and 100-200 with equal
        // boards give forms at 0, 100 and 200. With different boards both forms at 100 stay. A
        // range whose two stakes are equal gives one form.
        if (!HasEqualForm(result, start)) result.Add(start);
        if (!HasEqualForm(result, end)) result.Add(end);
    }
    forms.Copy(result);
    return true;
}

// Clears the fields whatever m_bShortBoard says; whether to call it is the caller's decision.
void CHdmXsForms::ClearShortFields(HDM::CSesDataArray& forms) const {
    for (INT_PTR i = 0; i < forms.GetSize(); ++i) {
        ClearShort(forms[i].m_LeftBlkArr);
        ClearShort(forms[i].m_RightBlkArr);
    }
}

// The map owns a heap copy of the form, so the caller's form may go away afterwards. A form
// already stored under the text is deleted first, since SetAt would only overwrite its pointer and
// leak it.
void CHdmXsForms::StoreStakeForm(int flag, const CString& text, const HDM::CSesData& form) {
    CSesMap& map = StakeMap(flag);
    HDM::CSesData* old = nullptr;
    if (map.Lookup(text, old)) delete old;
    map.SetAt(text, new HDM::CSesData(form));
}

// The result still belongs to the map. It is valid until a form is stored under the same flag and
// text or FreeStakeMaps runs, and it is null when the text is not there.
const HDM::CSesData* CHdmXsForms::FindStakeForm(int flag, const CString& text) const {
    HDM::CSesData* form = nullptr;
    return StakeMap(flag).Lookup(text, form) ? form : nullptr;
}

void CHdmXsForms::FreeStakeMaps() {
    for (CSesMap* map : {&m_mapSes, &m_mapSesAfter}) {
        POSITION pos = map->GetStartPosition();
        while (pos != nullptr) {
            CString key;
            HDM::CSesData* form = nullptr;
            // GetNextAssoc moves pos on before the form is deleted, and becomes null after the
            // last entry, which ends the loop.
            map->GetNextAssoc(pos, key, form);
            delete form;
        }
        // The map would otherwise keep pointers to deleted forms. Once emptied, a second call
        // finds nothing to delete.
        map->RemoveAll();
    }
}
