// "纵断综合数据定义" and the drawing: the road's centre line by its stake
// code, a centre stake picked on it into a cell, structures and junctions
// taken from the drawing into the data, and the structure rows drawn on the
// plan.
#include "gradeworks/compositedlg/dizhigaikuangdlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/crossing.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stationjig.h"
#include "roadcore/sectiondata/planformation.h"

#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "editorkit/edutil.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cwchar>
#include <numbers>

namespace {

// The layer is a condition of every filter built here, so a road's entity on another layer is not
// found.
constexpr const wchar_t* kCompositeAxisLayer = L"AXIS";

// The road's application as a literal selection pattern: "DOZI_" and the
// stake code with its wildcard characters escaped.
CString CompositeRoadApp(const CString& stakeCode) {
    // Unescaped, a code such as A#1 would also select the road A21, because # stands for any digit
    // in a selection pattern.
    return DL::EscapeWildcards((CString(L"DOZI_") + stakeCode).GetString());
}

// An entity must meet all the conditions: its type if types are given, the layer, and extended
// data of the road's application. A null types leaves the kind of entity open. The caller keeps
// the returned chain for as long as the selection uses it.
modulekit::RbChain CompositeRoadFilter(const CString& stakeCode, const wchar_t* types) {
    modulekit::RbList filter;
    if (types != nullptr) filter.Add(acutBuildList(0, types, 0));
    filter.Add(acutBuildList(8, kCompositeAxisLayer, -3, 1001, CompositeRoadApp(stakeCode).GetString(), 0));
    return filter.Take();
}

// Stakes worked out from drawing points seldom agree to the last digit, so an exact comparison
// would let the same stake in twice.
bool CompositeSameStake(double a, double b) {
    return KV::IsDoubleEQ(a, b, DL::GetDoublePrec(-1));
}

} // namespace

bool CDiZhiGaiKuangDlg::FindCentreLine(AcDbObjectIdArray& ids) const {
    const modulekit::RbChain filter = CompositeRoadFilter(m_strStakeCode, nullptr);
    ArxDbgSelSet set;
    // On this return ids is left as the caller passed it in; callers pass an empty array and can
    // go by its length.
    if (set.filterOnlySelect(filter.get()) != ArxDbgSelSet::kSelected) return false;
    set.asArray(ids);
    return ids.length() > 0;
}

LRESULT CDiZhiGaiKuangDlg::OnPickStake(WPARAM row, LPARAM column) {
    CRoadStake road;
    if (!road.Set(m_strStakeCode, false)) {
        ::MessageBox(GetSafeHwnd(), L"没有找到桩号代号为" + m_strStakeCode + L"的道路，图面拾取桩号失败！",
                     L"Tarvel提示", MB_OK | MB_ICONWARNING);
        return 0;
    }
    // Set after the road is found, so that the jig works with the same chains that StakeText uses
    // for the cell.
    road.m_brokenChain = m_chain;
    // The dialog gives way to the drawing until completeEditorCommand. Nothing between the two
    // calls returns early, so a cancelled pick brings the dialog back as well.
    Tarvel::beginEditorCommand(this);
    GetStationJig jig(&road, false);
    double stake = m_dStartStake;
    const bool picked = jig.GetStation(stake, L"在道路中心线上拾取桩号");
    Tarvel::completeEditorCommand(this, true);
    // Only the cell changes here; the data follow when the rows are next stored. A cancelled pick
    // leaves the old text.
    if (picked) m_list.SetItemText(static_cast<int>(row), static_cast<int>(column), StakeText(stake));
    return 0;
}

void CDiZhiGaiKuangDlg::OnPickFromDrawing() {
    // Closes an open cell first, so that its text is in the list when the rows are stored.
    m_list.EndEdit();
    // The list is later refilled from the data, so edits not stored now would be lost. They are
    // stored unchecked, and an unfinished row does not stop the pick.
    StoreGroupRows(false);
    BeginEditorCommand();
    AcDbObjectIdArray ids;
    if (!FindCentreLine(ids))
        acutPrintf(L"\n 图面上没有找到桩号代号为“%s”的道路。", m_strStakeCode.GetString());
    CRoadStake road;
    // The length is tested first, so Set is not called without a centre line. This early return
    // has to complete the editor command and reactivate the hint, just as the normal path does.
    if (ids.length() == 0 || !road.Set(ids, false)) {
        CompleteEditorCommand();
        m_hintTip.Activate(TRUE);
        return;
    }
    const bool picked = m_nTreeItem == kStructures ? PickStructures(road)
                        : m_nTreeItem == kJunctions ? PickJunctions(road)
                                                    : false;
    CompleteEditorCommand();
    m_hintTip.Activate(TRUE);
    if (!picked) return;
    // The pick adds to the data only, so the list is rebuilt from them: columns, then rows, then
    // the order.
    SetGroupColumns();
    FillGroupRows();
    SortGroupRows();
    DL::GetRoadStakeCode(ids[0], m_strStakeCode);
    DL::GetRoadName(ids[0], m_strRoadName);
    road.GetStakeRange(m_dStartStake, m_dEndStake);
    ShowRoadInfo();
}

// Gathers the crossings of all the road's pieces into one array. The result is false only for a
// road without pieces; true says nothing about whether a crossing was found, so the caller looks
// at the array.
bool CDiZhiGaiKuangDlg::CollectStructureCrossings(CRoadStake& road, CArray<IntEnt, IntEnt&>& crossings) {
    if (road.m_arrPiece.GetSize() == 0) return false;
    modulekit::RbList filter;
    filter.Add(acutBuildList(0, L"LINE,*POLYLINE,ARC", -3, 1001, ZDM::kFormationApp, 0));
    for (INT_PTR i = 0; i < road.m_arrPiece.GetSize(); ++i) {
        const AcDbObjectId piece = road.m_arrPiece[i].id;
        AcGePoint3d start, end;
        if (!road.ZhOrder_PtOrder(piece, start, end)) continue;
        CArray<IntEnt, IntEnt&> found;
        if (!RoadPub::GetIntEntArray(piece, filter.Head(), found, true, start)) continue;
        // Every point where a structure crosses the piece: one crossing
        // each, so a structure crossing twice gives two stakes.
        ads_name pieceName;
        if (acdbGetAdsName(pieceName, piece) != Acad::eOk) continue;
        for (INT_PTR k = 0; k < found.GetSize(); ++k) {
            ads_name structureName;
            AcGePoint3dArray points;
            if (acdbGetAdsName(structureName, found[k].id) == Acad::eOk &&
                RoadPub::GetInsectPt(pieceName, structureName, points, AcDb::kOnBothOperands) &&
                points.length() > 1) {
                for (int p = 0; p < points.length(); ++p) {
                    // A copy for each point keeps the structure's id and changes only the place: a
                    // structure crossing at two points gives two entries with one id.
                    IntEnt each = found[k];
                    each.pt = points[p];
                    crossings.Add(each);
                }
            } else {
                // With a single point, or when the points cannot be worked out, the crossing is
                // kept as GetIntEntArray found it.
                crossings.Add(found[k]);
            }
        }
    }
    return true;
}

bool CDiZhiGaiKuangDlg::PickStructures(CRoadStake& road) {
    CArray<IntEnt, IntEnt&> crossings;
    CollectStructureCrossings(road, crossings);
    if (crossings.GetSize() == 0) return false;
    for (INT_PTR i = 0; i < crossings.GetSize(); ++i) {
        ZDM::FormationData record;
        if (!ZDM::CDrawFormation::ReadFormationDataFromXdata(crossings[i].id, record)) continue;
        double stake = 0;
        if (!road.Pt_GetZh(crossings[i].pt, stake)) continue;
        bool known = false;
        // The search runs over the growing array, so it drops stakes already in the data as well
        // as repeats within this pick. Picking an unchanged drawing twice adds nothing the second
        // time.
        for (INT_PTR k = 0; k < m_data.m_formations.GetSize() && !known; ++k)
            known = CompositeSameStake(m_data.m_formations[k].m_centerStake, stake);
        if (known) continue;
        record.m_centerStake = stake;
        m_data.m_formations.Add(record);
        m_bModified = true;
    }
    // True even when every crossing was skipped, so the caller still refreshes the list and the
    // road's name and range.
    return true;
}

bool CDiZhiGaiKuangDlg::PickJunctions(CRoadStake& road) {
    CArray<double, double> stakes;
    road.GetCrossZhArr(stakes);
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
        bool known = false;
        for (INT_PTR k = 0; k < m_data.m_junctions.GetSize() && !known; ++k)
            known = CompositeSameStake(m_data.m_junctions[k].m_centerStake, stakes[i]);
        if (known) continue;
        ZDM::JckData record;
        // The road supplies the stake alone, so both distances are set to 0 and the row is left to
        // be completed in the list.
        record.m_centerStake = stakes[i];
        record.m_frontDist = 0;
        record.m_backDist = 0;
        m_data.m_junctions.Add(record);
        m_bModified = true;
    }
    return true;
}

bool CDiZhiGaiKuangDlg::ReadStructureRow(int row, ZDM::FormationData& record) const {
    // The type decides first: the two interchange types are refused before any other cell is read,
    // and the caller passes over such rows.
    record.m_type = ZDM::FormationData::GetFmDataTypeByStr(m_list.GetItemText(row, 0));
    if (record.m_type == ZDM::FormationData::kInterchangeOver || record.m_type == ZDM::FormationData::kInterchangeUnder)
        return false;
    record.m_centerStake = m_chain.GetRealStake(m_list.GetItemText(row, 1), false);
    record.m_label = m_list.GetItemText(row, 2);
    record.SeprateStrToSpanArr(m_list.GetItemText(row, 3));
    // The cells were read when the rows were stored (StoreGroupRows).
    ui::ReadTypedNumber(m_list.GetItemText(row, 4), record.m_bottomElev);
    ui::ReadTypedNumber(m_list.GetItemText(row, 5), record.m_skewAngle);
    // The cell holds degrees and the record radians: 90 becomes about 1.571.
    record.m_skewAngle *= std::numbers::pi / 180;
    const auto index = static_cast<INT_PTR>(m_list.GetItemData(row));
    // The item data is an index into the side list; one outside it leaves the record's own display
    // parameter in place.
    if (index >= 0 && index < m_displayParams.GetSize()) record.m_displayParam = m_displayParams[index];
    return true;
}

void CDiZhiGaiKuangDlg::OnDrawOnPlan() {
    // The rows must pass the checks and lie in the stake range before anything in the drawing is
    // touched.
    if (!StoreGroupRows(true) || !CheckStakeRange()) return;
    const modulekit::RbChain filter = CompositeRoadFilter(m_strStakeCode, L"Line,Arc,*Polyline");
    ArxDbgSelSet set;
    if (set.allSelect(filter.get()) != ArxDbgSelSet::kSelected) return;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    CRoadStake road;
    if (!road.Set(ids, false)) return;
    ZDM::CDrawFormation::DrawFactor constant;
    ZDM::GetConstDrawFac(constant);
    KV::UndoM();
    const int count = m_list.GetItemCount();
    if (count == 0) return;
    ZDM::CDrawFormation drawer;
    drawer.roadCode = m_strStakeCode;
    // Has to come before the loop: it clears the road's earlier structures, and run later it would
    // take the new ones too.
    drawer.DeleteOldEntitys(m_strStakeCode, nullptr);
    for (int r = 0; r < count; ++r) {
        ZDM::FormationData record;
        if (!ReadStructureRow(r, record)) continue;
        // Each row starts from a fresh copy of the constant factors, so what GetCurrentDrawFac
        // sets for one structure does not carry over to the next.
        ZDM::CDrawFormation::DrawFactor factors = constant;
        if (!ZDM::GetCurrentDrawFac(record, road, factors)) continue;
        drawer.DrawPMFormation(record, factors, false, std::numbers::pi / 2);
    }
}
