// The transect preview "横断预览": its template, the stake shown from the
// drawing's clones (the dialog's, deleted at each refresh and on closing),
// the benching switches and the benching file written on "确定".
#include "sectionwork/benchview/transpreviewdlg.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadstore/progressbar.h"
#include "roadstore/projmanager.h"
#include "roadstore/slpdata.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acgs.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>

namespace {

// Runs a modal dialog that steps through the stakes of a drawing and edits its benching records in
// place. The controls feed ApplyStepParam, which hands the step and slope range to the drawing;
// RefreshTransect then draws one stake into clones, puts them in the view and reloads the result
// tree, whose selection fills the list. The handlers share curStake, the per-stake switches in
// stepSwitch and the copy of the records taken at opening. OnOK benches the switched-on stakes
// still without a record and writes the file if the records differ from that copy, while OnCancel
// puts the copy back.
constexpr UINT_PTR kTransPreviewTimer = 1;
// FillResultList rebuilds the columns from one of these two sets; both have three entries because
// addRow fills three cells.
constexpr const wchar_t* kTransEarthworkColumns[] = {L"类型", L"填方面积", L"挖方面积"};
constexpr const wchar_t* kTransSlopeColumns[] = {L"类型", L"平距", L"高差"};
// The earthwork parts in the record's order; the first is always listed.
constexpr const wchar_t* kTransEarthworkParts[] = {L"快车道", L"慢车道", L"绿化带", L"人行道", L"路肩", L"边坡"};

CString TransNumber(double value) { return DL::ConvertToStr(value, 1, 4); }

// The order of the entries is also the tab order and decides which radio buttons form a group, so
// they cannot be rearranged freely.
platform::ResourceTable TransPreviewTemplate() {
    using Dlg = CTransPreViewDlg;
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"横断预览",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 369, 235},
                               .fontName = L"MS Shell Dlg",
                               .fontSize = 8};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kCheck;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kDropList;
    using platform::dialogstyle::kEdit;
    using platform::dialogstyle::kGroup;
    using platform::dialogstyle::kRadio;
    // Holds d by reference, so the controls have to be added before d is moved into the table.
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    // Captions and the frame share the id 0xFFFF because no handler or data exchange looks them
    // up.
    add(0xFFFF, L"Static", L"桩号:", kChild, {13, 12, 20, 8});
    // The height of 100 takes in the dropped-down list, not just the closed box.
    add(Dlg::IDC_TPV_STAKES, L"ComboBox", L"", kDropList, {37, 10, 72, 100});
    add(Dlg::IDC_TPV_WHOLE, L"Button", L"全段挖台阶", kCheck, {120, 14, 56, 10});
    add(0xFFFF, L"Button", L"挖台阶参数", kGroup, {7, 29, 134, 67});
    // WS_GROUP here and on the width field below encloses exactly the two radio buttons. DDX_Radio
    // numbers the buttons within the group, so stepMode is 0 for equal widths and 1 for equal
    // heights.
    add(Dlg::IDC_TPV_BYWIDTH, L"Button", L"水平等距", kRadio | WS_GROUP, {17, 43, 48, 10});
    add(Dlg::IDC_TPV_BYHEIGHT, L"Button", L"垂直等距", kRadio, {17, 56, 48, 10});
    add(Dlg::IDC_TPV_WIDTH, L"Edit", L"", kEdit | WS_GROUP, {69, 39, 52, 14});
    add(Dlg::IDC_TPV_HEIGHT, L"Edit", L"", kEdit, {69, 54, 52, 14});
    add(0xFFFF, L"Static", L"控制坡度:", kChild, {26, 68, 36, 8});
    add(0xFFFF, L"Static", L"1 :", kChild, {36, 81, 10, 8});
    add(Dlg::IDC_TPV_GENTLE, L"Edit", L"", kEdit, {48, 78, 19, 14});
    add(0xFFFF, L"Static", L"~", kChild, {74, 80, 8, 8});
    add(Dlg::IDC_TPV_STEEP, L"Edit", L"", kEdit, {88, 78, 19, 14});
    add(Dlg::IDC_TPV_BENCH, L"Button", L"挖台阶", kButton, {45, 99, 45, 14});
    add(Dlg::IDC_TPV_DELETE, L"Button", L"删除挖台阶", kButton, {93, 99, 49, 14});
    add(Dlg::IDC_TPV_PREVIOUS, L"Button", L"<<", kButton, {279, 7, 38, 14});
    add(Dlg::IDC_TPV_NEXT, L"Button", L">>", kButton, {325, 7, 37, 14});
    add(Dlg::IDC_TPV_LINKED, L"Button", L"关联更新", kCheck, {9, 217, 43, 10});
    add(Dlg::IDC_TPV_SETTINGS, L"Button", L"设置", kButton, {56, 214, 50, 14});
    // OnInitDialog replaces this caption with 确定.
    add(IDOK, L"Button", L"保存 退出", kButton | BS_DEFPUSHBUTTON, {254, 214, 49, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {312, 214, 50, 14});
    // TVS_SHOWSELALWAYS keeps the selected result marked while the focus is on another control.
    add(Dlg::IDC_TPV_TREE, L"SysTreeView32", L"",
        kChild | WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
        {7, 115, 135, 97});
    // LVS_REPORT is required for the columns that FillResultList inserts.
    add(Dlg::IDC_TPV_LIST, L"SysListView32", L"", kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOSORTHEADER,
        {147, 115, 214, 97});
    // Reserves the rectangle for the view; DDX_Control attaches the preview member to it.
    add(Dlg::IDC_TPV_PREVIEW, L"Static", L"静态", kChild, {146, 27, 216, 83});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// The dialog's constructor passes Module() of this object to its base class, so the template has
// to be registered before a dialog is created.
const platform::ResourceRegistration kTransPreviewResources(TransPreviewTemplate());

} // namespace

IMPLEMENT_DYNAMIC(CTransPreViewDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CTransPreViewDlg, CAcUiDialog)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_BN_CLICKED(CTransPreViewDlg::IDC_TPV_BYWIDTH, &CTransPreViewDlg::OnMode)
ON_BN_CLICKED(CTransPreViewDlg::IDC_TPV_BYHEIGHT, &CTransPreViewDlg::OnMode)
ON_BN_CLICKED(CTransPreViewDlg::IDC_TPV_WHOLE, &CTransPreViewDlg::OnWholeRoad)
ON_BN_CLICKED(CTransPreViewDlg::IDC_TPV_LINKED, &CTransPreViewDlg::OnLinked)
ON_BN_CLICKED(CTransPreViewDlg::IDC_TPV_SETTINGS, &CTransPreViewDlg::OnSettings)
ON_BN_CLICKED(CTransPreViewDlg::IDC_TPV_PREVIOUS, &CTransPreViewDlg::OnPrevious)
ON_BN_CLICKED(CTransPreViewDlg::IDC_TPV_NEXT, &CTransPreViewDlg::OnNext)
ON_BN_CLICKED(CTransPreViewDlg::IDC_TPV_DELETE, &CTransPreViewDlg::OnDeleteBenching)
ON_BN_CLICKED(CTransPreViewDlg::IDC_TPV_BENCH, &CTransPreViewDlg::OnBenching)
ON_CBN_SELCHANGE(CTransPreViewDlg::IDC_TPV_STAKES, &CTransPreViewDlg::OnStakeChanged)
ON_NOTIFY(TVN_SELCHANGING, CTransPreViewDlg::IDC_TPV_TREE, &CTransPreViewDlg::OnResultChanging)
END_MESSAGE_MAP()

CTransPreViewDlg::CTransPreViewDlg(CHdmDraw* drawingIn, const CString& path, CWnd* parent)
    : CAcUiDialog(IDD, parent, kTransPreviewResources.Module()), drawing(drawingIn), wtjPath(path) {}

// Usually finds both lists already emptied by OnDestroy or a closing button; it covers a dialog
// object that goes away without them.
CTransPreViewDlg::~CTransPreViewDlg() { ClearShown(); }

// The first pass comes from the base OnInitDialog: it attaches the three controls and writes the
// members' starting values to the fields. Later UpdateData(TRUE) calls in the handlers read the
// fields back.
void CTransPreViewDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TPV_PREVIEW, preview);
    DDX_Control(dx, IDC_TPV_TREE, resultTree);
    DDX_Control(dx, IDC_TPV_LIST, resultList);
    DDX_Radio(dx, IDC_TPV_BYWIDTH, stepMode);
    DDX_Check(dx, IDC_TPV_WHOLE, wholeRoad);
    DDX_Check(dx, IDC_TPV_LINKED, dynUpdateOn);
    DDX_Text(dx, IDC_TPV_WIDTH, stepWidth);
    DDX_Text(dx, IDC_TPV_HEIGHT, stepHeight);
    DDX_Text(dx, IDC_TPV_GENTLE, gentleRatio);
    DDX_Text(dx, IDC_TPV_STEEP, steepRatio);
}

// The base call must come first, since it attaches preview, resultTree and resultList. The first
// transect is not drawn here but from the timer, once the message loop runs.
BOOL CTransPreViewDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    if (drawing == nullptr || !drawing->GetDrawableStakes(stakeList) || stakeList.IsEmpty()) {
        DebugPrintf(L"\nUnexpect get stakeList Error");
        // Posted rather than closed directly, so that the dialog finishes its initialisation
        // before it handles the message.
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    for (const wchar_t* heading : kTransEarthworkColumns)
        resultList.InsertColumn(resultList.GetHeaderCtrl()->GetItemCount(), heading, LVCFMT_LEFT, 95);
    resultList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // The state that OnCancel restores and IsStepChanged compares with; it has to be taken before
    // a refresh or a button alters the records.
    savedSteps.Copy(drawing->benching);
    drawing->GetChainAndCode(brokenChain, stakeCode);
    drawing->PrepareBenching();
    int decimals = 0;
    // dimPrec keeps its earlier value when no precision can be read.
    if (DL::GetDimPrec(decimals)) dimPrec = decimals;
    // Each text goes in at its stake's index, so box entry i stands for stakeList[i]; OnTimer
    // relies on this for entry 0. The texts need brokenChain, which was filled above.
    if (auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_TPV_STAKES)))
        for (INT_PTR i = 0; i < stakeList.GetSize(); ++i)
            box->InsertString(static_cast<int>(i), StakeText(stakeList[i]).GetString());
    dynUpdate.GetDynUpdateContent(CDynUpdate::eWaTaiJie, stakeCode.GetString());
    preview.init(true);
    preview.SetOrbiting(false);
    GetDlgItem(IDC_TPV_WIDTH)->EnableWindow(stepMode == 0);
    GetDlgItem(IDC_TPV_HEIGHT)->EnableWindow(stepMode == 1);
    GetDlgItem(IDC_TPV_SETTINGS)->EnableWindow(dynUpdateOn != 0);
    // Gives the drawing the starting parameters before the timer asks it for the first transect.
    ApplyStepParam();
    GetDlgItem(IDOK)->SetWindowText(L"确定");
    SetTimer(kTransPreviewTimer, 5);
    return TRUE;
}

// Stops its timer at the first tick, so the first stake is loaded once. SetCurSel sends no
// CBN_SELCHANGE, hence the explicit refresh.
void CTransPreViewDlg::OnTimer(UINT_PTR id) {
    if (id != kTransPreviewTimer) {
        CAcUiDialog::OnTimer(id);
        return;
    }
    KillTimer(kTransPreviewTimer);
    auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_TPV_STAKES));
    if (box != nullptr && box->GetCount() > 0) {
        box->SetCurSel(0);
        RefreshTransect(stakeList[0]);
    }
}

// Empties the view while the preview window still exists, before the base class handles the
// destruction.
void CTransPreViewDlg::OnDestroy() {
    ClearShown();
    CAcUiDialog::OnDestroy();
}

CString CTransPreViewDlg::StakeText(double stake) const {
    return DL::SetBCStakePrec(brokenChain.GetBCStake(stake, true), -1, false);
}

// A stake without an entry counts as switched on, so an untouched dialog benches all stakes on OK.
// The lookup is by the exact double.
bool CTransPreViewDlg::IsSwitchedOn(double stake) const {
    const auto at = stepSwitch.find(stake);
    return at == stepSwitch.end() || at->second;
}

// The order matters: the view lets go of the drawables first, then the drawables go, and last the
// entities they were built on. Calling it again with nothing shown changes nothing.
void CTransPreViewDlg::ClearShown() {
    if (AcGsView* view = preview.view()) {
        view->eraseAll();
        view->invalidate();
    }
    shownDrawables.clear();
    shown.clear();
}

// Reads the numbers straight from the fields and passes them on only when all are usable; on false
// both the drawing and applied keep the previous set. The height or width field not selected by
// stepMode is not read.
bool CTransPreViewDlg::ApplyStepParam() {
    StepParams params;
    params.byWidth = stepMode == 0;
    double steep = 0, gentle = 0;
    if (!ui::FieldNumber(this, params.byWidth ? IDC_TPV_WIDTH : IDC_TPV_HEIGHT, params.stepSize) ||
        !ui::FieldNumber(this, IDC_TPV_STEEP, steep) || !ui::FieldNumber(this, IDC_TPV_GENTLE, gentle))
        return false;
    // The fields hold the n of a slope 1:n, so the smaller number is the steeper slope: 2.5 and 5
    // become a maximum of 0.4 and a minimum of 0.2. A zero is not divided by and is refused below.
    params.maxSlope = steep != 0 ? 1 / steep : 0;
    params.minSlope = gentle != 0 ? 1 / gentle : 0;
    // Equal bounds pass; only a maximum below the minimum is refused, such as steep 3 with gentle
    // 2, which gives 0.333 against 0.5.
    if (steep == 0 || gentle == 0 || params.maxSlope < params.minSlope) {
        MessageBox(L"最小坡度应当小于最大坡度，请重新输入坡度范围", nullptr, MB_OK);
        if (CWnd* steepEdit = GetDlgItem(IDC_TPV_STEEP)) steepEdit->SetFocus();
        return false;
    }
    drawing->SetBenching(params.byWidth, params.stepSize, params.minSlope, params.maxSlope);
    applied = params;
    return true;
}

// Draws the stake into clones and, only if that works, swaps them for the ones on view. On failure
// the old picture, curStake and the result tree stay as they were.
bool CTransPreViewDlg::RefreshTransect(double stake) {
    const bool on = IsSwitchedOn(stake);
    // The record has to go before the drawing step, and this is what makes a deletion reach
    // drawing->benching. A stake switched on keeps its record.
    if (!on) HDM::RemoveStakeStep(stake, drawing->benching);
    AcArray<AcDbEntity*> copies;
    if (!drawing->DrawStakeCopies(stake, copies, on, AcGePoint3d(0, 0, 0))) {
        DebugPrintf(L"\n Unexpect create transect failed...:%.3f", stake);
        // Clones made before the failure belong to the caller and are not yet held by shown, so
        // they are deleted one by one.
        for (int i = 0; i < copies.length(); ++i)
            delete copies[i];
        return false;
    }
    ClearShown();
    bool benched = false;
    AcDbExtents extents;
    for (int i = 0; i < copies.length(); ++i) {
        // From here shown owns the clone; the drawables and the view only refer to it.
        shown.emplace_back(copies[i]);
        // The buttons follow what was drawn, not the switch: a stake switched on but yielding no
        // benching entity still offers 挖台阶 and not 删除挖台阶.
        if (CString(copies[i]->layer()) == hdmlayer::kBenching) benched = true;
        AcDbExtents own;
        // Entities that cannot report their extents are shown but do not influence the zoom.
        if (copies[i]->getGeomExtents(own) == Acad::eOk) {
            extents.addPoint(own.minPoint());
            extents.addPoint(own.maxPoint());
        }
    }
    GetDlgItem(IDC_TPV_BENCH)->EnableWindow(!benched);
    GetDlgItem(IDC_TPV_DELETE)->EnableWindow(benched);
    preview.SetView(extents);
    preview.extents = extents;
    curStake = stake;
    if (AcGsView* view = preview.view()) {
        for (const auto& entity : shown) {
            shownDrawables.push_back(std::make_unique<acgs::EntityDrawable>(entity.get()));
            view->add(shownDrawables.back().get(), preview.model());
        }
        view->invalidate();
        view->update();
    }
    // Stakes are compared within the stake precision; with stakes 0 to 30, stake 30 disables the
    // next button and stake 0 the previous one.
    const double precision = DL::GetDoublePrec(-1);
    const INT_PTR last = stakeList.GetSize() - 1;
    GetDlgItem(IDC_TPV_NEXT)->EnableWindow(std::abs(stake - stakeList[last]) > precision);
    GetDlgItem(IDC_TPV_PREVIOUS)->EnableWindow(std::abs(stake - stakeList[0]) > precision);
    FillResultTree(stake);
    return true;
}

// Loads curHdr and curEwk first, because selecting 土方 at the end makes the tree send
// TVN_SELCHANGING, and FillResultList then reads both.
bool CTransPreViewDlg::FillResultTree(double stake) {
    if (!drawing->GetStakeResults(stake, curHdr, curEwk)) {
        DebugPrintf(L"\n Error A");
        return false;
    }
    resultTree.DeleteAllItems();
    const HTREEITEM root = resultTree.InsertItem(StakeText(stake).GetString());
    const HTREEITEM earthwork = resultTree.InsertItem(L"土方", root);
    const HTREEITEM slopes = resultTree.InsertItem(L"边坡", root);
    resultTree.Expand(root, TVE_EXPAND);
    resultTree.InsertItem(L"左边坡", slopes);
    resultTree.InsertItem(L"右边坡", slopes);
    resultTree.Expand(slopes, TVE_EXPAND);
    resultTree.SelectItem(earthwork);
    return true;
}

// A nonzero result makes the tree refuse the new selection, so nodes without a table, the stake
// itself and 边坡, cannot be selected.
void CTransPreViewDlg::OnResultChanging(NMHDR* header, LRESULT* result) {
    const auto* notice = reinterpret_cast<const NMTREEVIEW*>(header);
    *result = FillResultList(notice->itemNew.hItem) ? 0 : 1;
}

// Recognises the node by its text, so these strings have to match those inserted by
// FillResultTree. An item without a table returns before the list is cleared, leaving the shown
// table in place.
bool CTransPreViewDlg::FillResultList(HTREEITEM item) {
    if (item == nullptr) return false;
    const CString text = resultTree.GetItemText(item);
    const bool earthwork = text == L"土方";
    const bool left = text == L"左边坡";
    if (!earthwork && !left && text != L"右边坡") return false;
    resultList.DeleteAllItems();
    // Deletes column 0 until none is left, since the next table may have other headings.
    while (resultList.DeleteColumn(0)) {
    }
    for (const wchar_t* heading : earthwork ? kTransEarthworkColumns : kTransSlopeColumns)
        resultList.InsertColumn(resultList.GetHeaderCtrl()->GetItemCount(), heading, LVCFMT_LEFT, 95);
    auto addRow = [this](const wchar_t* type, double a, double b) {
        const int row = resultList.InsertItem(resultList.GetItemCount(), type);
        resultList.SetItemText(row, 1, TransNumber(a).GetString());
        resultList.SetItemText(row, 2, TransNumber(b).GetString());
    };
    if (earthwork) {
        // The index ties the part names to the area arrays. Parts after the first are left out
        // when both areas are zero, so a fill area of 0 with a cut area of 2 still gets a row.
        for (int k = 0; k < 6; ++k)
            if (k == 0 || !KV::IsDoubleEQ(curEwk.m_dFillArea[k], 0) || !KV::IsDoubleEQ(curEwk.m_dCutArea[k], 0))
                addRow(kTransEarthworkParts[k], curEwk.m_dFillArea[k], curEwk.m_dCutArea[k]);
        return true;
    }
    const HDM::CHdrUnitArray& units = left ? curHdr.m_leftUnits : curHdr.m_rightUnits;
    for (INT_PTR u = 0; u < units.GetSize(); ++u) {
        const HDM::CDistHighArray& points = units[u].m_outline;
        if (points.IsEmpty()) {
            DebugPrintf(L"\nUnexpect NULL");
            continue;
        }
        // Only the first listed point of a unit carries the type name; the rest get an empty cell.
        // An outline (0, 0), (6, -4), (8, -4) gives two rows, the type on the one for 6.
        bool first = true;
        for (INT_PTR k = 0; k < points.GetSize(); ++k) {
            if (KV::IsDoubleEQ(points[k].m_dDist, 0) && KV::IsDoubleEQ(points[k].m_dHigh, 0)) continue;
            const CString type = first ? HDM::GetSlpTypeString(units[u].m_slpData.m_nComType) : CString();
            // The distance is shown without its sign, the height difference with it.
            addRow(type.GetString(), std::abs(points[k].m_dDist), points[k].m_dHigh);
            first = false;
        }
    }
    return true;
}

// Takes the nearest stake beyond curStake by more than the precision, given stakes in ascending
// order: the first larger one going forward, the last smaller one going back. From 10 in 0, 10,
// 20, 30 that is 20 or 0. Returns false at the ends.
bool CTransPreViewDlg::MoveStake(bool next) {
    const double precision = DL::GetDoublePrec(-1);
    INT_PTR found = -1;
    for (INT_PTR i = 0; i < stakeList.GetSize(); ++i) {
        const double d = stakeList[i] - curStake;
        if (next && d > precision) {
            found = i;
            break;
        }
        if (!next && d < -precision) found = i;
    }
    if (found < 0 || !RefreshTransect(stakeList[found])) return false;
    auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_TPV_STAKES));
    // The box is brought into line by text after the refresh; a text not found leaves the new
    // transect shown and is only logged.
    const int at = box != nullptr ? box->FindStringExact(-1, StakeText(stakeList[found]).GetString()) : CB_ERR;
    if (at == CB_ERR)
        DebugPrintf(L"\n stake error");
    else
        box->SetCurSel(at);
    return true;
}

void CTransPreViewDlg::OnStakeChanged() {
    auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_TPV_STAKES));
    const int at = box->GetCurSel();
    if (at == CB_ERR) return;
    CString text;
    box->GetLBText(at, text);
    if (!brokenChain.IsHaveStake(text)) {
        DebugPrintf(L"\nUnexpect stake error");
        return;
    }
    // The box holds display texts, so the chain turns the chosen one back into the real stake that
    // the drawing works with.
    if (!RefreshTransect(brokenChain.GetRealStake(text, true))) DebugPrintf(L"\nunexpect refresh view faield...");
}

// UpdateData brings stepMode up to date before the fields are enabled and the matching step size
// is read.
void CTransPreViewDlg::OnMode() {
    if (!UpdateData(TRUE)) return;
    GetDlgItem(IDC_TPV_WIDTH)->EnableWindow(stepMode == 0);
    GetDlgItem(IDC_TPV_HEIGHT)->EnableWindow(stepMode == 1);
    if (ApplyStepParam()) RefreshTransect(curStake);
}

void CTransPreViewDlg::OnWholeRoad() {
    if (!UpdateData(TRUE)) return;
    // Gives each stake an explicit entry, which overrides earlier single deletions and benchings.
    stepSwitch.clear();
    for (INT_PTR i = 0; i < stakeList.GetSize(); ++i)
        stepSwitch[stakeList[i]] = wholeRoad != 0;
    // Switching off empties the records at once; switching on keeps the existing ones, and OnOK
    // adds those still lacking.
    if (wholeRoad == 0) drawing->benching.RemoveAll();
    if (ApplyStepParam()) RefreshTransect(curStake);
}

void CTransPreViewDlg::OnLinked() {
    if (!UpdateData(TRUE)) return;
    GetDlgItem(IDC_TPV_SETTINGS)->EnableWindow(dynUpdateOn != 0);
}

void CTransPreViewDlg::OnSettings() { dynUpdate.ShowDynUpdateUI(this); }

void CTransPreViewDlg::OnDeleteBenching() {
    // The switch must be set before the refresh, which removes the record because of it. It also
    // keeps OnOK from benching the stake again.
    stepSwitch[curStake] = false;
    RefreshTransect(curStake);
}

void CTransPreViewDlg::OnBenching() {
    // Refused parameters leave the switch and the picture untouched.
    if (!UpdateData(TRUE) || !ApplyStepParam()) return;
    stepSwitch[curStake] = true;
    RefreshTransect(curStake);
}

// Arrow keys change the stake wherever the focus is; returning TRUE keeps them from the focused
// control, which would otherwise move its own selection or caret.
BOOL CTransPreViewDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_LEFT || msg->wParam == VK_UP) {
            MoveStake(false);
            return TRUE;
        }
        if (msg->wParam == VK_RIGHT || msg->wParam == VK_DOWN) {
            MoveStake(true);
            return TRUE;
        }
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

// Compares position by position, so it depends on the records keeping their stake order.
bool CTransPreViewDlg::IsStepChanged() const {
    const HDM::StakeStepArray& now = drawing->benching;
    if (now.GetSize() != savedSteps.GetSize()) return true;
    for (INT_PTR i = 0; i < now.GetSize(); ++i)
        if (now[i] != savedSteps[i]) return true;
    return false;
}

// Works with the parameters last applied; a number typed but not applied by a button has no
// effect. Each early return leaves the dialog open.
void CTransPreViewDlg::OnOK() {
    // A path that exists is kept; otherwise the project supplies one for the stake code.
    if (!KV::IsExist(wtjPath.GetString())) {
        CString path;
        if (!CProjManager::GetFilePath(CProjManager::eWtj, stakeCode, path, false) || path.IsEmpty()) {
            DebugPrintf(L"\nUnexpect get wtj file failed...");
            MessageBox(L"获取挖台阶文件路径失败!", nullptr, MB_OK);
            return;
        }
        wtjPath = path;
    }
    CArray<double, double> stakes;
    for (INT_PTR i = 0; i < stakeList.GetSize(); ++i)
        if (IsSwitchedOn(stakeList[i])) stakes.Add(stakeList[i]);
    CProgressBar::Init(GetSafeHwnd(), false);
    CProgressBar::SetInfomation(L"正在生成挖台阶数据……");
    HDM::StakeStepArray& records = drawing->benching;
    const INT_PTR n = stakes.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        // Runs from 0 to 100 over the stakes: four stakes give 0, 33, 66 and 100. A single stake
        // is set to 100 directly, which avoids dividing by zero.
        CProgressBar::SetPos(n > 1 ? static_cast<int>(i * 100 / (n - 1)) : 100);
        HDM::StakeStep* existing = nullptr;
        // Must be asked before the stake is drawn and its step fetched; a stake that already had a
        // record keeps it.
        const bool had = HDM::Find_Wtj(stakes[i], records, existing);
        AcArray<AcDbEntity*> copies;
        // Drawn for its effect on the drawing, from which GetBenchingStep then takes the step; the
        // clones are not shown and are deleted at once.
        drawing->DrawStakeCopies(stakes[i], copies, true, AcGePoint3d(0, 0, 0));
        for (int k = 0; k < copies.length(); ++k)
            delete copies[k];
        HDM::StakeStep step;
        if (had || !drawing->GetBenchingStep(step)) continue;
        INT_PTR at = 0;
        // Searches from the end for the last record with a smaller stake and inserts after it, or
        // at the front if there is none: 20 goes before an only record at 30.
        for (INT_PTR k = records.GetSize() - 1; k >= 0; --k)
            if (records[k].m_dStake < step.m_dStake) {
                at = k + 1;
                break;
            }
        records.InsertAt(at, step);
    }
    CProgressBar::Release();
    if (IsStepChanged()) {
        // The dependent data are updated only from a written file.
        if (!HDM::WriteWtjFile(wtjPath.GetString(), records, &brokenChain)) {
            CString text;
            text.Format(L"挖台阶文件 %s 保存失败！", wtjPath.GetString());
            MessageBox(text.GetString(), nullptr, MB_OK | MB_ICONERROR);
            // The dialog stays open with the new records still in the drawing, so OK can be tried
            // again or 取消 can restore the old ones.
            return;
        }
        if (dynUpdateOn != 0) {
            dynUpdate.UpDate(L"动态更新" + CDynUpdate::GetFunctionType(CDynUpdate::eWaTaiJie));
            updateStarted = true;
        }
    }
    ClearShown();
    EndDialog(IDOK);
}

// Undoes the deletions and any records added by an OK whose file could not be written.
void CTransPreViewDlg::OnCancel() {
    drawing->benching.Copy(savedSteps);
    ClearShown();
    EndDialog(IDCANCEL);
}

// Reports no path only when the drawing has records and they equal those at opening, as after 取消.
// Empty records yield the path even when nothing changed.
bool CTransPreViewDlg::GetWtjFilePath(CString& path) const {
    if (drawing != nullptr && !drawing->benching.IsEmpty() && !IsStepChanged()) return false;
    path = wtjPath;
    return true;
}
