// The wall segment modification dialog.
#include "sectionwork/wallelev/modidlg.h"

#include "sectionwork/walldesign/dtqpreview.h"

#include "roadcore/frame/blinker.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/propitems.h"
#include "roadobjects/dtqentity.h"
#include "roadstore/dltools.h"

#include "drafting/cadvar.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbmain.h"
#include "roadstore/roadtol.h"

#include <algorithm>

namespace {

using M = CDtqLiMianModiDlg;

// A start typed after the end goes this far before it (and an end typed
// before the start this far after it).
constexpr double kModiStakeGap = 2.0;

// Builds the dialog template in code. Positions are dialog units, and the control ids are the ones
// that the message map and OnInitDialog look up.
platform::ResourceTable ModiTemplate() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate d{.id = M::IDD,
                               .caption = L"修改挡土墙数据",
                               .style = kModal,
                               .rect = {0, 0, 220, 260},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls.push_back({M::IDC_MD_CAPTION, L"Static", L"", kChild, {7, 7, 206, 10}});
    d.controls.push_back({M::IDC_MD_RANGE, L"Static", L"", kChild, {7, 20, 206, 10}});
    // Bare WS_CHILD, without WS_VISIBLE, keeps this static hidden. OnInitDialog just reads its
    // rectangle to place the property grid.
    d.controls.push_back({M::IDC_MD_GRID_PLACE, L"Static", L"", WS_CHILD, {7, 34, 206, 190}});
    d.controls.push_back({M::IDC_MD_CONNECT, L"Button", L"接入点定位", kButton, {7, 236, 60, 14}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {100, 236, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"退出", kButton, {160, 236, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// A namespace-scope object, so the template is registered during static initialisation, ahead of
// any dialog that asks for M::IDD at run time.
const platform::ResourceRegistration kModiResources(ModiTemplate());

// Gives the row the id by which FindItem and ValueChanged recognise it, then hands back the added
// row so that the caller can hang children on it or lock it.
CXTPPropertyGridItem* ModiItem(CXTPPropertyGridItem* category, CXTPPropertyGridItem* item, UINT id,
                               const wchar_t* description) {
    item->SetID(id);
    item->SetDescription(description);
    return category->AddChildItem(item);
}

} // namespace

BEGIN_MESSAGE_MAP(CDtqLiMianModiDlg, CAcUiDialog)
ON_BN_CLICKED(CDtqLiMianModiDlg::IDC_MD_CONNECT, &CDtqLiMianModiDlg::OnConnect)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CDtqLiMianModiDlg::OnGridNotify)
END_MESSAGE_MAP()

CDtqLiMianModiDlg::CDtqLiMianModiDlg(LiMianModiWindow* window, CWnd* parent)
    : CAcUiDialog(IDD, parent), m_window(window) {}

// Turns a continuous stake into the text of the broken chain. ValueChanged goes the other way with
// GetRealStake on the same chain, so m_data.chain has to be filled before the dialog opens.
CString CDtqLiMianModiDlg::StakeText(double stake) const {
    return DL::SetBCStakePrec(m_data.chain.GetBCStake(stake, true), -1, false);
}

// The caller must have filled m_data and m_idLiMian before DoModal, because the grid, the captions
// and the blinking are all made from them here.
BOOL CDtqLiMianModiDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    RECT place{};
    if (CWnd* frame = GetDlgItem(IDC_MD_GRID_PLACE)) {
        // GetWindowRect answers in screen coordinates, while the grid is a child window and is
        // placed in client coordinates.
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    m_grid.Create(place, this, IDC_MD_GRID);
    BuildGrid();
    SetDlgItemText(IDC_MD_CAPTION, m_data.eType + (m_data.bFill ? L"填方墙" : L"挖方墙"));
    SetDlgItemText(IDC_MD_RANGE,
                   L"墙高范围:" + DL::TrimRight0(m_data.dMinH) + L"~" + DL::TrimRight0(m_data.dMaxH) + L"米");
    if (CWnd* connect = GetDlgItem(IDC_MD_CONNECT)) connect->ShowWindow(m_data.bFill ? SW_SHOW : SW_HIDE);
    m_bConnectChanged = false;
    // Any earlier blinking ends first, so that the segment being edited is the one that stands
    // out. OnOK and OnCancel stop it again.
    KVStopAllTwinkle(nullptr);
    KVSetTwinkleFreQuency(1);
    ads_name name;
    if (acdbGetAdsName(name, m_idLiMian) == Acad::eOk) KVTwinkle(name, 0, 0);
    return TRUE;
}

// Adds one end's rows. The two wall kinds differ: a fill wall hangs from the design line, so its
// top is read-only, while a cut wall stands below the line and gets an extra row for its depth.
void CDtqLiMianModiDlg::AddEnd(const wchar_t* caption, bool atStart) {
    const LiMianEndData& e = atStart ? m_data.start : m_data.end;
    CXTPPropertyGridItem* category = m_grid.AddCategory(caption);
    CXTPPropertyGridItem* stake = ModiItem(category, new CXTPPropertyGridItem(L"桩号", StakeText(e.dZh)),
                                           atStart ? kMdStartZh : kMdEndZh, atStart ? L"起始桩号" : L"结束桩号");
    // This row gets no id from the dialog and is read-only: it just shows the limits within which
    // the stake may move.
    auto* range = new CXTPPropertyGridItem(L"桩号范围", StakeText(e.dMinZh) + L"~" + StakeText(e.dMaxZh));
    range->SetReadOnly(TRUE);
    stake->AddChildItem(range);
    ModiItem(category, new CCustomItemFloat(CString(L"墙高"), e.dH), atStart ? kMdStartH : kMdEndH,
             atStart ? L"挡土墙起始高度" : L"挡土墙结束高度");
    CXTPPropertyGridItem* top = ModiItem(category, new CCustomItemFloat(CString(L"墙顶高"), e.dTopH),
                                         atStart ? kMdStartTop : kMdEndTop,
                                         atStart ? L"起始墙顶绝对高程" : L"结束墙顶绝对高程");
    if (m_data.bFill) top->SetReadOnly(TRUE);
    ModiItem(category, new CCustomItemFloat(CString(L"墙底高"), e.dBottomH), atStart ? kMdStartBottom : kMdEndBottom,
             atStart ? L"起始墙底绝对高程" : L"结束墙底绝对高程");
    if (!m_data.bFill)
        ModiItem(category, new CCustomItemFloat(CString(L"埋深"), e.dMaiShen),
                 atStart ? kMdStartMaiShen : kMdEndMaiShen, atStart ? L"挡土墙起始埋深" : L"挡土墙结束埋深");
    category->Expand();
}

void CDtqLiMianModiDlg::BuildGrid() {
    m_grid.ResetContent();
    AddEnd(L"起始参数", true);
    AddEnd(L"结束参数", false);
}

// A row that the grid lacks, such as the depth row of a fill wall, makes the cast give null and is
// skipped. ShowEnd can therefore ask for every row regardless of the wall kind.
void CDtqLiMianModiDlg::Show(UINT id, double value) {
    if (auto* item = dynamic_cast<CCustomItemFloat*>(m_grid.FindItem(id))) item->SetFloat(value);
}

// Rewrites the whole end, since one edit moves other values too and a typed value may have been
// limited.
void CDtqLiMianModiDlg::ShowEnd(bool atStart) {
    const LiMianEndData& e = atStart ? m_data.start : m_data.end;
    if (CXTPPropertyGridItem* stake = m_grid.FindItem(atStart ? kMdStartZh : kMdEndZh))
        stake->SetValue(StakeText(e.dZh));
    Show(atStart ? kMdStartH : kMdEndH, e.dH);
    Show(atStart ? kMdStartTop : kMdEndTop, e.dTopH);
    Show(atStart ? kMdStartBottom : kMdEndBottom, e.dBottomH);
    Show(atStart ? kMdStartMaiShen : kMdEndMaiShen, e.dMaiShen);
}

void CDtqLiMianModiDlg::RestOnLine(LiMianEndData& e) {
    double line = 0;
    // Where no line elevation is found, the end keeps its old elevations at the new stake.
    if (m_window == nullptr || !m_window->DesignElevationAt(e.dZh, line)) return;
    const double height = e.dTopH - e.dBottomH;
    if (m_data.bFill) {
        e.dTopH = line;
        e.dBottomH = line - height;
    } else {
        e.dBottomH = line - e.dMaiShen;
        e.dTopH = e.dBottomH + height;
    }
}

LRESULT CDtqLiMianModiDlg::OnGridNotify(WPARAM code, LPARAM lParam) {
    if (code == XTP_PGN_ITEMVALUE_CHANGED) ValueChanged(reinterpret_cast<CXTPPropertyGridItem*>(lParam));
    return 0;
}

// Takes one edited row, limits the value, carries it over to the dependent values of that end and
// shows the end again. Only m_data changes; the entity waits for OnOK.
void CDtqLiMianModiDlg::ValueChanged(CXTPPropertyGridItem* item) {
    if (item == nullptr) return;
    const UINT id = item->GetID();
    const bool atStart = id == kMdStartZh || id == kMdStartH || id == kMdStartTop || id == kMdStartBottom ||
                         id == kMdStartMaiShen;
    LiMianEndData& e = atStart ? m_data.start : m_data.end;
    const auto* number = dynamic_cast<CCustomItemFloat*>(item);
    // The stake rows are plain text rows, so the cast gives null for them and v stays an unused 0.
    const double v = number != nullptr ? number->GetFloat() : 0;
    switch (id) {
    case kMdStartZh: {
        double stake = m_data.chain.GetRealStake(item->GetValue(), true);
        if (stake < m_data.start.dMinZh) stake = m_data.start.dMinZh;
        // A start at or after the end goes before it, yet never before its
        // stretch.
        if (stake > m_data.end.dZh - DL::GetDoublePrec(-1))
            stake = std::max(m_data.end.dZh - kModiStakeGap, m_data.start.dMinZh);
        // With the end at 120 and the stretch starting at 90, a typed 130 becomes 118. Had the
        // stretch started at 119, it would become 119.
        e.dZh = stake;
        RestOnLine(e);
        break;
    }
    case kMdEndZh: {
        double stake = m_data.chain.GetRealStake(item->GetValue(), true);
        // The gap is applied before the upper limit, so the limit wins: with the start at 100 and
        // the stretch ending at 101, a typed 95 becomes 102 and then 101.
        if (stake < m_data.start.dZh) stake = m_data.start.dZh + kModiStakeGap;
        if (stake > m_data.end.dMaxZh) stake = m_data.end.dMaxZh;
        e.dZh = stake;
        RestOnLine(e);
        break;
    }
    case kMdStartH:
    case kMdEndH: {
        double h = v;
        // With heights from 2 to 8, a typed 1.5 becomes 2 and a typed 9 becomes 8. A value within
        // the tolerance of the least height is set exactly to it.
        if (h - m_data.dMinH < road::kSameElevation)
            h = m_data.dMinH;
        else if (h - m_data.dMaxH > road::kSameElevation)
            h = m_data.dMaxH;
        e.dH = h;
        // The side tied to the design line stays put: a fill wall keeps its top and moves its
        // foot, a cut wall keeps its foot and moves its top.
        if (m_data.bFill)
            e.dBottomH = e.dTopH - h;
        else
            e.dTopH = e.dBottomH + h;
        break;
    }
    case kMdStartTop:
    case kMdEndTop: {
        double top = v;
        // The height limits are measured from the foot: with a bottom of 100 and heights from 2 to
        // 8, the top stays between 102 and 108.
        if (top - (e.dBottomH + m_data.dMinH) < road::kSameElevation)
            top = e.dBottomH + m_data.dMinH;
        else if (top - (e.dBottomH + m_data.dMaxH) > road::kSameElevation)
            top = e.dBottomH + m_data.dMaxH;
        e.dTopH = top;
        e.dH = e.dTopH - e.dBottomH;
        break;
    }
    case kMdStartBottom:
    case kMdEndBottom: {
        double bottom = v;
        // Seen from the top, the greatest height gives the lowest foot: with a top of 110 and
        // heights from 2 to 8, the bottom stays between 102 and 108.
        if (bottom - (e.dTopH - m_data.dMaxH) < road::kSameElevation)
            bottom = e.dTopH - m_data.dMaxH;
        else if (bottom - (e.dTopH - m_data.dMinH) > road::kSameElevation)
            bottom = e.dTopH - m_data.dMinH;
        // Raising the foot by 0.5 takes 0.5 off the depth. This needs the old bottom, so it must
        // come before the assignment below.
        if (!m_data.bFill) e.dMaiShen -= bottom - e.dBottomH;
        e.dBottomH = bottom;
        e.dH = e.dTopH - e.dBottomH;
        break;
    }
    case kMdStartMaiShen:
    case kMdEndMaiShen:
        // Bottom plus depth stays constant: bottom 99 at depth 1 becomes 98.5 at depth 1.5. The
        // old depth is still needed here, so it is overwritten afterwards, and the top then
        // follows at an unchanged height.
        e.dBottomH = e.dMaiShen - v + e.dBottomH;
        e.dMaiShen = v;
        e.dTopH = e.dBottomH + e.dH;
        break;
    default: return;
    }
    ShowEnd(atStart);
}

// Passes on just the value that belongs to the current mode, the other starting at 0. The result
// stays in the dialog's members, and m_bConnectChanged tells ModifyWall to store it in the
// segment's walls.
void CDtqLiMianModiDlg::OnConnect() {
    CDtqDingWei dialog(this);
    dialog.m_nMode = m_nMethod == 1 ? 1 : 0;
    dialog.m_nC = m_nMethod == 1 ? 0 : static_cast<int>(m_dC);
    dialog.m_dCB = m_nMethod == 1 ? m_dCB : 0;
    if (dialog.DoModal() != IDOK) return;
    m_dC = dialog.m_nC;
    m_dCB = dialog.m_dCB;
    m_nMethod = dialog.m_nMode;
    m_bConnectChanged = true;
}

// Writes the edited ends to the entity and then lets the window read its record back from it. The
// early returns skip the base OnOK, so the dialog stays open and m_data is kept.
void CDtqLiMianModiDlg::OnOK() {
    KVStopAllTwinkle(nullptr);
    if (m_window == nullptr) return;
    KvYxsDtqLiMianEntity* segment = nullptr;
    if (acdbOpenObject(segment, m_idLiMian, AcDb::kForWrite) != Acad::eOk || segment == nullptr) return;
    double s1 = 0, s2 = 0, s3 = 0, e1 = 0, e2 = 0, e3 = 0;
    // LookupWallHeights overwrites the height it is given with the library's. Working on a copy
    // leaves m_data as typed when either end finds no size.
    LiMianModiData looked = m_data;
    if (!m_window->LookupWallHeights(m_data.eType, looked.start.dH, s1, s2, s3) ||
        !m_window->LookupWallHeights(m_data.eType, looked.end.dH, e1, e2, e3)) {
        segment->close();
        KV::ShowMessage(L"挡土墙尺寸库中没有适合该墙高的尺寸!", L"");
        return;
    }
    m_data.start.dH = looked.start.dH;
    m_data.end.dH = looked.end.dH;
    const double k = m_window->Exaggeration();
    // The sketch's heights are exaggerated, so the part heights from the library are scaled before
    // they go to the entity.
    segment->SetHn(s1 * k, s2 * k, s3 * k, e1 * k, e2 * k, e3 * k);
    AcGePoint3d corners[4];
    m_window->SegmentToSketchCorners(m_data, corners);
    segment->SetVertex(corners[0], corners[1], corners[2], corners[3]);
    segment->SetStartMaiShen(m_data.start.dMaiShen);
    segment->SetEndMaiShen(m_data.end.dMaiShen);
    segment->recordGraphicsModified();
    // Closed before the next call, which reads this same entity again by its id.
    segment->close();
    m_window->UpdateSegmentFromEntity(m_idLiMian);
    CAcUiDialog::OnOK();
}

void CDtqLiMianModiDlg::OnCancel() {
    KVStopAllTwinkle(nullptr);
    CAcUiDialog::OnCancel();
}
