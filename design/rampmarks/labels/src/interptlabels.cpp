// Curve intersection-point labels: the road, the dialog and the road
// library's labelling.
#include "rampmarks/labels/interptlabels.h"

#include "labelframe.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"

#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

namespace rampmarks {
namespace {

using InterIds = CDimInterPtDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kCheck;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kEdit;

// Shared by the number field and its up-down control so both accept the same span. The hint text
// passed to SetInputInt in OnInitDialog spells this limit out literally and has to change along
// with it.
constexpr int kMostNumber = 100000;

// Builds the dialog layout in code. The captions use 0xFFFF because nothing looks them up, while
// the other IDs must match those used in DoDataExchange, OnInitDialog and OnOK.
platform::ResourceTable InterTemplate() {
    platform::DialogTemplate d{.id = InterIds::IDD,
                               .caption = L"标注交点",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 170, 90},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls = {
        {0xFFFF, L"Static", L"交点前缀:", kChild, {8, 10, 56, 8}},
        {InterIds::IDC_PREFIX, L"Edit", L"", kEdit, {70, 8, 80, 12}},
        {0xFFFF, L"Static", L"起始交点序号:", kChild, {8, 28, 56, 8}},
        {InterIds::IDC_FIRST, L"Edit", L"", kEdit, {70, 26, 70, 12}},
        {InterIds::IDC_SPIN, L"msctls_updown32", L"", kChild | UDS_ARROWKEYS, {140, 26, 10, 12}},
        {InterIds::IDC_TANGENTS, L"Button", L"绘制切线(虚线)", kCheck, {8, 46, 90, 10}},
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {50, 70, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {110, 70, 50, 14}},
    };
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Both the resource override in InterPtFn and the dialog constructor take their module from this
// object, so the template is looked up where it was registered.
const platform::ResourceRegistration kInterResources(InterTemplate());

} // namespace

// Sets a nil result up front and returns RTNORM on every path; failures are reported only as
// command line messages.
int InterPtFn() {
    acedRetNil();
    EchoOff echo;
    modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"Axis", 0));
    CString keywords;
    AcDbObjectId picked;
    AcGePoint3d at;
    // Code 2 leads to the picked curve's road and 3 to the main road. Any other result ends the
    // command quietly.
    const int rc = DL::mentsel(L"\n请选择道路中心线或<主道路>:", keywords, filter.get(), picked, at);
    HhQx::CurveArray curves;
    if (rc == 2) {
        CString stakeCode;
        // A curve with a non-empty stake code is collected by that code, so "K" searches for
        // "DOZI_K". If that search fails there is no fallback to the undefined-stake search, which
        // serves only curves without a code.
        if (DL::GetRoadStakeCode(picked, stakeCode) && !stakeCode.IsEmpty()) {
            if (!HhQx::GetQxDataArr_DefineZh(picked, curves, L"DOZI_" + stakeCode)) {
                acutPrintf(L"\n错误：搜索道路失败，请检查道路是否连续以及桩号信息是否被破坏。");
                return RTNORM;
            }
        } else if (!HhQx::GetQxDataArr_NoDefineZh(picked, curves, true)) {
            acutPrintf(L"\n错误：搜索道路失败，请检查曲线信息是否完整。");
            return RTNORM;
        }
    } else if (rc == 3) {
        CString mainCode;
        if (!DL::GetMainStake(mainCode) || mainCode.IsEmpty()) {
            acutPrintf(L"\n错误：没有定义主桩号。");
            return RTNORM;
        }
        acutPrintf(L"\n正在搜索道路，请稍候...");
        // Selection filters treat strings as wildcard patterns, so the code is escaped here: a raw
        // # would match any digit. The collecting call further down takes the unescaped name.
        const CString app = L"DOZI_" + DL::EscapeWildcards(mainCode.GetString());
        modulekit::RbChain road(acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, app.GetString(), 0));
        Tarvel::CAcSelSet set;
        AcDbObjectIdArray ids;
        // Short-circuiting means the array is filled only after a successful selection; the comma
        // expression then tests it for emptiness.
        if (set.filterOnlySelect(road.get()) != Tarvel::CAcSelSet::kSelected || (set.asArray(ids), ids.isEmpty())) {
            acutPrintf(L"\n错误：当前图形中没有主道路。");
            return RTNORM;
        }
        if (!HhQx::GetQxDataArr_DefineZh(ids, curves, L"DOZI_" + mainCode)) {
            acutPrintf(L"\n错误：搜索主道路失败，请检查道路是否连续以及桩号信息是否被破坏。");
            return RTNORM;
        }
    } else {
        return RTNORM;
    }
    // Must stay in scope while the dialog is created and run.
    CAcModuleResourceOverride resources(kInterResources.Module());
    CDimInterPtDlg dialog;
    if (dialog.DoModal() != IDOK) return RTNORM;
    CDimPCurveInterPoint labels;
    labels.SetDimStyle(dialog.m_strPrefix.GetString(), dialog.m_nFirst, dialog.m_nTangents != 0);
    labels.SetQxData(curves);
    // Reached only after a successful road search and OK, so cancelling never gets as far as
    // deleting labels.
    labels.DelOldDim(curves);
    labels.Dim(0, AcGePoint3d(), AcGePoint3d());
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CDimInterPtDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDimInterPtDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDimInterPtDlg::CDimInterPtDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kInterResources.Module()) {}

CDimInterPtDlg::~CDimInterPtDlg() = default;

// Binds the two controls only. Values are moved by hand in OnInitDialog and OnOK, so UpdateData
// does not refresh the members.
void CDimInterPtDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FIRST, m_first);
    DDX_Control(dx, IDC_SPIN, m_spin);
}

// TRUE keeps the keyboard focus in the dialog when the cursor moves over the drawing.
LRESULT CDimInterPtDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

BOOL CDimInterPtDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_first and m_spin; neither can be used
    // before it.
    CAcUiDialog::OnInitDialog();
    HhQx::GetInterPtParam(m_strPrefix, m_nFirst, m_nTangents);
    m_first.SetInputInt(m_nFirst, 0, kMostNumber, 0, 1, L"0 - 100000");
    // The up-down control steps the edit within the edit's own range, from
    // the stored number.
    m_spin.SetBuddy(GetDlgItem(IDC_FIRST));
    // Set ahead of the position, because a new up-down control is limited to 0 through 100 and
    // clamps: a stored 250 would start at 100.
    m_spin.SetRange32(0, kMostNumber);
    m_spin.SetPos(m_nFirst);
    SetDlgItemText(IDC_PREFIX, m_strPrefix);
    CString number;
    number.Format(L"%d", m_nFirst);
    SetDlgItemText(IDC_FIRST, number);
    CheckDlgButton(IDC_TANGENTS, m_nTangents == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// An unacceptable number returns before any member or stored setting changes, and the dialog stays
// open because the base OnOK is not reached.
void CDimInterPtDlg::OnOK() {
    int first = 0;
    if (!ui::FieldInteger(this, IDC_FIRST, first)) return;
    GetDlgItemText(IDC_PREFIX, m_strPrefix);
    m_nFirst = first;
    m_nTangents = IsDlgButtonChecked(IDC_TANGENTS) == BST_CHECKED ? 1 : 0;
    HhQx::SetInterPtParam(m_strPrefix, m_nFirst, m_nTangents);
    CAcUiDialog::OnOK();
}

} // namespace rampmarks
