// The label-entity manager: the road, the five kinds of its labels and what
// can be done with them.
#include "rampmarks/labels/dimentitymgr.h"

#include "rampmarks/labels/crosswire.h"
#include "rampmarks/labels/routelabels.h"

#include "labelframe.h"

#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/curvetools/stakedimunit.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"

#include "commonkit/message.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

#include <algorithm>

namespace rampmarks {
namespace {

using MgrIds = CManageDimEntityDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kGroup;

// The first index is the kind, the second is 0 for found and 1 for not found, the value ShowStatus
// computes from m_found. The kind order is shared with kPrefixes, KindLayer and the control id
// arrays, so a kind must keep the same index in all of them.
constexpr const wchar_t* kFoundTexts[5][2] = {
    {L"搜索到平曲线特征点标注实体", L"未搜索到平曲线特征点标注实体"},
    {L"搜索到平曲线参数标注实体", L"未搜索到平曲线参数标注实体"},
    {L"搜索到桩号标注实体", L"未搜索到桩号标注实体"},
    {L"搜索到平曲线切交点标注实体", L"未搜索到平曲线切交点标注实体"},
    {L"搜索到十字坐标标注实体", L"未搜索到十字坐标标注实体"},
};
// Each prefix joined to the stake code gives the name Search looks for, such as DimPCCPoint_
// followed by the code. Kind 2 has no prefix because Search finds those labels by the bare stake
// code, so the null entry must not reach the concatenation.
constexpr const wchar_t* kPrefixes[5] = {L"DimPCCPoint_", L"DimSpiralParam_", nullptr, L"DimTangentInterPt_",
                                         L"CrossWireDim_"};

platform::ResourceTable MgrTemplate() {
    platform::DialogTemplate d{.id = MgrIds::IDD,
                               .caption = L"路线标注实体管理",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 300, 170},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls = {
        {0xFFFF, L"Static", L"桩号代号：", kChild, {8, 8, 40, 8}},
        {MgrIds::IDC_CODE, L"Edit", L"", kEdit | ES_READONLY, {50, 6, 80, 12}},
        {0xFFFF, L"Static", L"道路名称：", kChild, {140, 8, 40, 8}},
        {MgrIds::IDC_NAME, L"Edit", L"", kEdit | ES_READONLY, {182, 6, 110, 12}},
        {0xFFFF, L"Button", L"实体类型及操作", kGroup, {6, 22, 288, 116}},
    };
    for (int k = 0; k < MgrIds::kKinds; ++k) {
        // One row of controls for each kind, 20 units apart: kinds 0 to 4 get y = 34, 54, 74, 94
        // and 114. The last buttons end at 128, inside the group box that ends at 22 + 116 = 138,
        // so another kind would need a taller box.
        const short y = static_cast<short>(34 + 20 * k);
        d.controls.push_back({static_cast<UINT>(MgrIds::kStatus[k]), L"Static", L"", kChild, {12, y, 130, 8}});
        d.controls.push_back({static_cast<UINT>(MgrIds::kDelete[k]), L"Button", L"删除", kButton, {146, y, 40, 14}});
        d.controls.push_back(
            {static_cast<UINT>(MgrIds::kLayerButton[k]), L"Button", L"关闭图层", kButton, {190, y, 50, 14}});
        d.controls.push_back({static_cast<UINT>(MgrIds::kClear[k]), L"Button", L"清空图层", kButton, {244, y, 46, 14}});
    }
    d.controls.push_back({MgrIds::IDC_CHOOSE_ROAD, L"Button", L"选择路线", kButton | BS_DEFPUSHBUTTON, {180, 146, 54, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"退出", kButton, {240, 146, 54, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kMgrResources(MgrTemplate());

void Redraw() {
    // Called after erasing or a layer change, so that the drawing shows the result while the modal
    // dialog is still open.
    KV::FlushAcadGraphicsQueue();
    acedRedraw(nullptr, 1);
}

// The ids once each.
void Unique(AcDbObjectIdArray& ids) {
    // Keeps the first occurrence of each id and the order of the rest. The linear lookup makes
    // this quadratic in the number of ids.
    AcDbObjectIdArray kept;
    for (int i = 0; i < ids.length(); ++i)
        if (!kept.contains(ids[i])) kept.append(ids[i]);
    ids = kept;
}

} // namespace

int ManageDimEntityFn() {
    acedRetNil();
    // Declared before the dialog, so it is destroyed after it and the resource override lasts as
    // long as the dialog does.
    CAcModuleResourceOverride resources(kMgrResources.Module());
    CManageDimEntityDlg dialog;
    dialog.DoModal();
    return RTNORM;
}

CManageDimEntityDlg::CManageDimEntityDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kMgrResources.Module()) {}

CManageDimEntityDlg::~CManageDimEntityDlg() = default;

const wchar_t* CManageDimEntityDlg::KindLayer(int kind) {
    // Search, ToggleLayer and ClearLayer all take their layer from here. Any value outside 0 to 3
    // falls to the cross-wire layer, so callers pass only indices below kKinds.
    switch (kind) {
    case 0: return kPointLayer;
    case 1: return YUXDimPub::DimLayer(YUXDimPub::DimSpiralParam);
    case 2: return CStakeDimUnit::m_sLayer;
    case 3: return kTangentLayer;
    default: return kCrossWireLayer;
    }
}

BOOL CManageDimEntityDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    DL::GetMainStake(m_strStakeCode);
    DL::GetMainRoad(m_strRoadName);
    AcDbObjectIdArray road;
    if (!m_strStakeCode.IsEmpty())
        YUXDimPub::SearchDimEntity((L"DOZI_" + m_strStakeCode).GetString(), L"Axis", road);
    // The road counts as present only if an entity on the Axis layer carries the name DOZI_ plus
    // the main road's stake code. Without one nothing is searched, and the rows still need
    // ShowStatus because the template leaves their texts empty.
    if (!road.isEmpty()) {
        Search(road[0]);
    } else {
        for (int k = 0; k < kKinds; ++k)
            ShowStatus(k);
    }
    SetDlgItemText(IDC_CODE, m_strStakeCode);
    SetDlgItemText(IDC_NAME, m_strRoadName);
    for (int k = 0; k < kKinds; ++k) {
        layerInfo layer(KindLayer(k));
        SetDlgItemText(kLayerButton[k], layer.IsExist() && layer.IsOff() ? L"显示图层" : L"关闭图层");
    }
    return TRUE;
}

void CManageDimEntityDlg::ShowStatus(int kind) {
    SetDlgItemText(kStatus[kind], kFoundTexts[kind][m_found[kind].isEmpty() ? 1 : 0]);
}

void CManageDimEntityDlg::Search(AcDbObjectId centreLine) {
    for (int k = 0; k < kKinds; ++k) {
        // Empties the result of the previous road first; with an empty stake code the prefixed
        // kinds are not searched, and old ids would otherwise stay listed and open to Delete.
        m_found[k].setLogicalLength(0);
        if (k == 2) {
            YUXDimPub::SearchDimEntity(m_strStakeCode.GetString(), m_found[k]);
        } else if (!m_strStakeCode.IsEmpty()) {
            const CString app = kPrefixes[k] + m_strStakeCode;
            YUXDimPub::SearchDimEntity(app.GetString(), KindLayer(k), m_found[k]);
        }
        Unique(m_found[k]);
        ShowStatus(k);
    }
    (void)centreLine;
}

void CManageDimEntityDlg::OnChooseRoad() {
    // Hands control to the drawing editor for the pick. CompleteEditorCommand must follow on both
    // outcomes, so nothing between the two may return early.
    BeginEditorCommand();
    AcDbObjectId road;
    if (PickCentreLine(L"\n 回车不选 / 选择道路中心线:", L"\n 提示：没选中道路中心线实体,请重选。", road)) {
        // Cleared before the lookups, so that nothing of the previous road remains if a lookup
        // leaves its argument untouched.
        m_strStakeCode.Empty();
        m_strRoadName.Empty();
        DL::GetRoadStakeCode(road, m_strStakeCode);
        DL::GetRoadName(road, m_strRoadName);
        SetDlgItemText(IDC_CODE, m_strStakeCode);
        SetDlgItemText(IDC_NAME, m_strRoadName);
        Search(road);
    }
    CompleteEditorCommand();
}

void CManageDimEntityDlg::Delete(int kind) {
    if (!m_found[kind].isEmpty()) {
        KV::UndoM();
        Tarvel::eraseEntities(m_found[kind]);
        // The erased ids are dropped at once, so ShowStatus below reports the kind as not found
        // and a second click does nothing more than refresh the text.
        m_found[kind].setLogicalLength(0);
        Redraw();
    }
    ShowStatus(kind);
}

void CManageDimEntityDlg::ToggleLayer(int kind) {
    CString caption;
    GetDlgItemText(kLayerButton[kind], caption);
    layerInfo layer(KindLayer(kind));
    // The button's caption is the only record of the state: it names the action the next click
    // performs. Showing 关闭图层 means the click turns the layer off and the caption becomes 显示图层; the
    // next click reverses both.
    const bool off = caption == L"关闭图层";
    if (layer.IsExist()) layer.SetIsOff(off);
    SetDlgItemText(kLayerButton[kind], off ? L"显示图层" : L"关闭图层");
    Redraw();
}

void CManageDimEntityDlg::ClearLayer(int kind) {
    CString question;
    question.Format(L"将删除图层“%s”上的所有实体，包括其他道路的标注，是否继续？", KindLayer(kind));
    // Unlike Delete, which erases only the ids found for the current road, this empties the layer
    // for every road in the drawing, hence the question before anything is touched.
    if (!KV::MsgYesNo(GetSafeHwnd(), question)) return;
    KV::UndoM();
    layerInfo::DeleteAllEntity(KindLayer(kind));
    Redraw();
}

// Empty on purpose of the override: an IDOK command would close the dialog in the base class,
// while here only cancelling ends it.
void CManageDimEntityDlg::OnOK() {}

BOOL CManageDimEntityDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // The row buttons' ids sit in arrays indexed by kind, so the loop turns an id back into its
    // kind. Commands that match nothing go on to the base class, which is what lets IDCANCEL close
    // the dialog.
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_CHOOSE_ROAD) {
            OnChooseRoad();
            return TRUE;
        }
        for (int k = 0; k < kKinds; ++k) {
            if (id == kDelete[k]) {
                Delete(k);
                return TRUE;
            }
            if (id == kLayerButton[k]) {
                ToggleLayer(k);
                return TRUE;
            }
            if (id == kClear[k]) {
                ClearLayer(k);
                return TRUE;
            }
        }
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

} // namespace rampmarks
