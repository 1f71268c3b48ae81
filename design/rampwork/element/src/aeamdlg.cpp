// The element-method dialog: opening (the offset settings, the element
// from the given curve or rebuilt from the last values, the two tabs, the
// layout of the mode), reverse, refresh, adjust view, OK and Cancel.
#include "rampwork/element/aeamdlg.h"

#include "aeamres.h"

#include "rampwork/curvemethod/axislayer.h"
#include "rampwork/ramptools/elements.h"

#include "drafting/entcreate.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/numlists.h"
#include "roadstore/roadtol.h"

#include "base/crt.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "win/cursor.h"
#include "commonkit/inisetting.h"

#include <cmath>

namespace rampwork::element {
namespace {

using curvemethod::kAxisLayer;

// The same keys serve SaveElementValues, which writes them on OK, and RestoreLastValues, which
// reads them at the next opening. A key changed for one side only would make the restore fall back
// to the given element's own value.
constexpr const wchar_t* kDialogName = L"VUZ:CAEAMDlg";
constexpr const wchar_t* kLineLength = L"CAeamLinePage:m_dLen";
constexpr const wchar_t* kArcRadius = L"CAeamArcPage:m_dRad";
constexpr const wchar_t* kArcLength = L"CAeamArcPage:m_dLen";
constexpr const wchar_t* kArcTurn = L"CAeamArcPage:nK";
constexpr const wchar_t* kClothoidEndRadius = L"CAeamClothoidPage:m_dEndRad";
constexpr const wchar_t* kClothoidLength = L"CAeamClothoidPage:m_dLen";
constexpr const wchar_t* kClothoidTurn = L"CAeamClothoidPage:nK";
// A spiral may turn a full circle and this much more.
constexpr double kTurnSlack = 0.0001;
// The end radius of a spiral restored between two straight ends.
constexpr double kRestoredEndRadius = 300;

// The page sizes (pixels) of each mode, and where "取消" ends short of the
// window's right edge.
struct ModeLayout {
    int width, height, cancelInset;
};
// Indexed by m_mode, so Layout checks the range first. The tab control and the window are derived
// from the page size: mode 0 has a 284 × 108 page, a 294 × 133 tab control and a 314 × 203 window.
constexpr ModeLayout kLayouts[] = {{284, 108, 8}, {287, 174, 9}, {314, 197, 24}};

CString Stored(double value) {
    return DL::ConvertDoubleToString(value, 3);
}

CString StoredInt(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

// Clears the ids as well, so a second call on the same curve erases nothing and a later draw
// starts without stale ids. The elements themselves stay in the array with their geometry.
void EraseEntities(HhQx::CQxData& curve) {
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        HhQx::CQxdy& element = curve.m_qxdyArr[i];
        if (!element.entId.isNull()) KV::Erase(element.entId);
        element.entId = AcDbObjectId();
    }
}

void DrawOnAxis(HhQx::CQxData& curve) {
    curvemethod::MakeAxisLayer();
    curve.Draw(kAxisLayer, true);
}

} // namespace

BEGIN_MESSAGE_MAP(CAeamDlg, CAcUiTabMainDialog)
ON_BN_CLICKED(CAeamDlg::IDC_REVERSE, &CAeamDlg::OnReverse)
ON_BN_CLICKED(CAeamDlg::IDC_REFRESH, &CAeamDlg::OnRefresh)
ON_BN_CLICKED(CAeamDlg::IDC_ADJUST_VIEW, &CAeamDlg::OnAdjustView)
ON_NOTIFY(TCN_SELCHANGING, CAeamDlg::IDC_TAB, &CAeamDlg::OnTabChanging)
ON_NOTIFY(TCN_SELCHANGE, CAeamDlg::IDC_TAB, &CAeamDlg::OnTabChange)
END_MESSAGE_MAP()

CAeamDlg::CAeamDlg() : CAcUiTabMainDialog(IDD, nullptr, nullptr) {}

CAeamDlg::~CAeamDlg() = default;

// Both copies are set because OnOK, OnCancel and OnAdjustView overwrite m_resultCurve with the
// page's curve; a curve given to m_resultCurve alone would be lost there.
void CAeamDlg::SetCurveData(const HhQx::CQxData& curve) {
    m_resultCurve = curve;
    if (CAeamElementPage* page = ModePage()) page->SetPageCurve(curve);
}

// Null for a mode outside 0 to 2. OnInitDialog then opens the dialog without tabs, and OnOK
// refuses to close it, so Cancel is the way out.
CAeamElementPage* CAeamDlg::ModePage() {
    if (m_mode == 0) return &m_linePage;
    if (m_mode == 1) return &m_arcPage;
    if (m_mode == 2) return &m_clothoidPage;
    return nullptr;
}

BOOL CAeamDlg::OnInitDialog() {
    SetDialogName(kDialogName);
    CAcUiTabMainDialog::OnInitDialog();
    m_tabCtrl.SubclassDlgItem(IDC_TAB, this);
    {
        ResourceScope resources;
        if (auto* button = static_cast<CButton*>(GetDlgItem(IDC_ADJUST_VIEW)))
            button->SetIcon(LoadIcon(AeamResources(), MAKEINTRESOURCE(IDI_ADJUST_VIEW)));
    }
    if (!m_redesign) LoadOffsetSettings();
    // Both branches end with the curve drawn and handed to the page, ids included.
    // RestoreLastValues does its own drawing, so drawing here as well would leave a second set of
    // entities.
    if (m_useLastValues) {
        RestoreLastValues();
    } else {
        DrawOnAxis(m_resultCurve);
        if (CAeamElementPage* page = ModePage()) page->SetPageCurve(m_resultCurve);
    }
    m_resultCurve.DrawArrow(true);

    static const wchar_t* const kTabNames[] = {L"直线单元", L"圆弧单元", L"回旋线单元"};
    static const UINT kTemplates[] = {CAeamLinePage::IDD, CAeamArcPage::IDD, CAeamClothoidPage::IDD};
    CAeamElementPage* page = ModePage();
    if (page == nullptr) {
        acutPrintf(L"\n加载属性页出错！");
        return TRUE;
    }
    // The page gets its links to the offset page and to this dialog before AddTab takes it in, so
    // its code can use both from then on.
    page->m_offsetPage = &m_offsetPage;
    page->m_mainDlg = this;
    AddTab(0, kTabNames[m_mode], kTemplates[m_mode], page);
    m_tabCtrl.InsertItem(0, kTabNames[m_mode]);
    AddTab(1, L"起点偏移", CAeamOffSetSPPage::IDD, &m_offsetPage);
    m_tabCtrl.InsertItem(1, L"起点偏移");
    m_tabCtrl.SetCurSel(0);
    m_tabsAdded = true;
    Layout();
    return TRUE;
}

// Start point, start azimuth and, for a spiral, the start radius come from the given curve; the
// sizes and the turn come from the stored values, with the element's own as fallback. Whether or
// not the build succeeds, the old entities are erased and one curve is drawn, so the drawing never
// keeps both. An empty curve returns before anything is drawn.
void CAeamDlg::RestoreLastValues() {
    HhQx::CQxData& curve = m_resultCurve;
    if (curve.m_qxdyArr.GetSize() == 0) return;
    const HhQx::CQxdy element = curve.m_qxdyArr[0];
    CString text;
    // The text is emptied before each read, so a key with nothing stored cannot pick up the
    // previous key's value.
    auto saved = [&](const wchar_t* key, double otherwise) {
        text.Empty();
        GetDialogData(key, text);
        return KV::SettingNumber(text, otherwise, GetDialogKey() + L"\\" + key);
    };
    // The builders write into this copy; it replaces the curve only when they succeed.
    HhQx::CQxData built = curve;
    CString error;
    bool ok = false;
    if (m_mode == 0) {
        const double length = saved(kLineLength, element.L);
        EraseEntities(curve);
        DL::ClearScreen();
        ok = ramptools::BuildLineElement(curve.m_spt, length, curve.dAng0, built, error);
    } else if (m_mode == 1) {
        const double radius = saved(kArcRadius, element.R1);
        const double length = saved(kArcLength, element.L);
        const int turn = static_cast<int>(saved(kArcTurn, curve.k));
        EraseEntities(curve);
        DL::ClearScreen();
        ok = ramptools::BuildArcElement(curve.m_spt, radius, length, curve.dAng0, turn, built, error);
    } else if (m_mode == 2) {
        double endRadius = saved(kClothoidEndRadius, element.R2);
        const double length = saved(kClothoidLength, element.L);
        const int turn = static_cast<int>(saved(kClothoidTurn, curve.k));
        const double startRadius = element.R1;
        // The end radius is put right before A is computed: two straight
        // ends, or two equal radii, would give no spiral at all.
        if (HhQx::IsInfinite(startRadius) && HhQx::IsInfinite(endRadius))
            endRadius = kRestoredEndRadius;
        else if (std::fabs(startRadius - endRadius) <= road::kSameRadius)
            endRadius = 2 * startRadius;
        // Example: start radius 100 and stored end radius 100 have become 100 and 200 by now. With
        // length 50, A² = L / |1/R1 − 1/R2| = 50 / 0.005, so A = 100.
        const double A = HhQx::GetSpiralPara(length, startRadius, endRadius, HhQx::Length);
        EraseEntities(curve);
        // NaN fails the first test and infinity the second. A refused spiral leaves ok false, and
        // the given curve is drawn again below.
        if (A > 0 && std::isfinite(A) &&
            HhQx::GetSpiralTurnAng(A, startRadius, endRadius) <= ge::kTwoPi + kTurnSlack) {
            DL::ClearScreen();
            ok = ramptools::BuildSpiralElement(curve.m_spt, curve.dAng0, turn, startRadius, endRadius, length,
                                               HhQx::Length, built, error);
        }
    }
    if (ok) curve = built;
    // Drawn before the page receives it, so the page's copy carries the ids of the new entities
    // and can erase them later.
    DrawOnAxis(curve);
    if (CAeamElementPage* page = ModePage()) page->SetPageCurve(curve);
    KV::FlushAcadGraphicsQueue();
}

void CAeamDlg::Layout() {
    if (m_mode < 0 || m_mode > 2) return;
    const ModeLayout& size = kLayouts[m_mode];
    for (CWnd* page : {static_cast<CWnd*>(ModePage()), static_cast<CWnd*>(&m_offsetPage)})
        if (page->GetSafeHwnd() != nullptr)
            page->SetWindowPos(nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER);
    if (m_tabCtrl.GetSafeHwnd() != nullptr)
        m_tabCtrl.SetWindowPos(nullptr, 0, 0, size.width + 10, size.height + 25, SWP_NOMOVE | SWP_NOZORDER);
    // The window takes its new size before it is measured below, because the buttons are placed
    // from its right and bottom edges.
    SetWindowPos(nullptr, 0, 0, size.width + 30, size.height + 95, SWP_NOMOVE | SWP_NOZORDER);

    RECT window{};
    GetWindowRect(&window);
    ScreenToClient(&window);
    int right = window.right - size.cancelInset;
    // Placed from right to left, so this order puts Cancel outermost. A Cancel button 75 wide with
    // its right edge at 300 starts at 225, and OK then ends at 224. A button that does not exist
    // leaves no gap.
    for (int id : {static_cast<int>(IDCANCEL), static_cast<int>(IDOK), static_cast<int>(IDC_REVERSE),
                   static_cast<int>(IDC_REFRESH), static_cast<int>(IDC_ADJUST_VIEW)}) {
        CWnd* button = GetDlgItem(id);
        if (button == nullptr) continue;
        RECT r{};
        button->GetWindowRect(&r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        const int bottom = window.bottom - 10;
        button->SetWindowPos(nullptr, right - w, bottom - h, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        right -= w + 1;
    }
}

// A nonzero result makes the tab control stay on the current tab, so a page that refuses to be
// left keeps the user there. When the base class has no page pointer, the page is chosen by the
// active index.
void CAeamDlg::OnTabChanging(NMHDR*, LRESULT* result) {
    CAcUiTabChildDialog* current = GetTab() != nullptr ? GetTab()->GetDialogPtr(GetActiveTab()) : nullptr;
    if (current == nullptr)
        current = GetActiveTab() == 1 ? static_cast<CAcUiTabChildDialog*>(&m_offsetPage)
                                      : static_cast<CAcUiTabChildDialog*>(ModePage());
    const bool leave = current == nullptr || current->OnTabChanging();
    if (result != nullptr) *result = leave ? 0 : 1;
}

void CAeamDlg::OnTabChange(NMHDR*, LRESULT* result) {
    SetActiveTab(m_tabCtrl.GetCurSel());
    if (result != nullptr) *result = 0;
}

// Turns the element half a circle about its start. Left and right swap with the direction, so the
// offset's side is flipped to stay on the same side of the ground: left of azimuth 0 is right of
// azimuth π.
void CAeamDlg::OnReverse() {
    CAeamElementPage* page = ModePage();
    if (page == nullptr) return;
    page->m_baseAzimuth += ge::kPi;
    HhQx::CQxData curve = page->GetPageCurve();
    curve.dAng0 += ge::kPi;
    double distance = 0;
    bool left = true;
    m_offsetPage.GetDistanceOffset(distance, left);
    m_offsetPage.SetDistanceSide(!left);
    EraseEntities(curve);
    DrawOnAxis(curve);
    // Set aside and put back after SetPageCurve, so the page keeps the turned base azimuth and its
    // old base start whatever that call stores in them.
    const double base = page->m_baseAzimuth;
    const AcGePoint3d baseStart = page->m_baseStart;
    page->SetPageCurve(curve);
    page->m_baseAzimuth = base;
    page->m_baseStart = baseStart;
    DL::ClearScreen();
    curve.DrawArrow(true);
}

void CAeamDlg::OnRefresh() {
    if (CAeamElementPage* page = ModePage())
        if (page->GetSafeHwnd() != nullptr) page->ComputeWithOffsets();
}

// The point prompt is just a pause in which the view can be changed; the point and the return code
// are not used, so a pick, Enter and Esc all lead back to the dialog.
void CAeamDlg::OnAdjustView() {
    BeginEditorCommand();
    ads_point point;
    acedInitGet(0, nullptr);
    acedGetPoint(nullptr, L"\n请使用鼠标或者视区工具调整视区", point);
    if (CAeamElementPage* page = ModePage()) m_resultCurve = page->GetPageCurve();
    m_resultCurve.DrawArrow(true);
    CompleteEditorCommand();
}

// The caller must have made sure that ModePage() is not null, as OnOK does. Just the first element
// is stored, which is also the one RestoreLastValues reads.
void CAeamDlg::SaveElementValues() {
    const HhQx::CQxData curve = ModePage()->GetPageCurve();
    if (curve.m_qxdyArr.GetSize() == 0) return;
    const HhQx::CQxdy& element = curve.m_qxdyArr[0];
    if (m_mode == 0) {
        SetDialogData(kLineLength, Stored(element.L));
    } else if (m_mode == 1) {
        SetDialogData(kArcRadius, Stored(element.R1));
        SetDialogData(kArcLength, Stored(element.L));
        SetDialogData(kArcTurn, StoredInt(curve.k));
    } else if (m_mode == 2) {
        SetDialogData(kClothoidEndRadius, Stored(element.R2));
        SetDialogData(kClothoidLength, Stored(element.L));
        SetDialogData(kClothoidTurn, StoredInt(curve.k));
    }
}

// The computation comes first: if it fails, nothing has been stored and the dialog stays open. The
// page's curve is fetched after it, since the computation may have replaced the curve, and the
// extended data goes onto that final result.
void CAeamDlg::OnOK() {
    CAeamElementPage* page = ModePage();
    if (page == nullptr || !page->ComputeWithOffsets()) return; // the dialog stays open
    SaveElementValues();
    m_resultCurve = page->GetPageCurve();
    m_resultCurve.WriteExtendData(true, L"");
    m_resultCurve.DrawArrow(true);
    SaveOffsetSettings();
    CAcUiDialog::OnOK();
}

// The page's curve is fetched first because it carries the ids of what was drawn last;
// m_resultCurve may still hold ids from the opening. Afterwards m_resultCurve has its elements but
// no entities.
void CAeamDlg::OnCancel() {
    if (CAeamElementPage* page = ModePage()) m_resultCurve = page->GetPageCurve();
    EraseEntities(m_resultCurve);
    DL::ClearScreen();
    CAcUiDialog::OnCancel();
}

} // namespace rampwork::element
