// The median passage dialog (medianpassage.h): its values, the edge
// selection of the design loop and the ranges handed over at the end.
#include "planworks/facilities/medianpassage.h"

#include "facilityprompts.h"

#include "planworks/facilities/medianedges.h"
#include "planworks/junctiontools/pickers.h"
#include "planworks/junctiontools/sectionrefresh.h"
#include "planworks/junctiontools/toolbox.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/curprj.h"
#include "setupdesk/project/newproject.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"

#include <cmath>
#include <cwchar>

namespace planworks {
namespace {

using platform::dialogstyle::kChild;

constexpr const wchar_t* kPassageDialogKey = L"planworks:TongDaoDlg";
constexpr const wchar_t* kPassageEdgeLayer = L"ROAD-1";
// The picture backgrounds of the chosen and the other kind.
constexpr COLORREF kPassageChosenColour = 0x808040;
constexpr COLORREF kPassageOtherColour = 0;

const platform::ResourceRegistration kMedianPassageResources({
    .dialogs = {{.id = CTongDaoDlg::IDD,
                 .caption = L"通道设计",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 262, 245},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xFFFF, L"Button", L"通道类型", kChild | BS_GROUPBOX, {6, 4, 250, 96}},
                     {CTongDaoDlg::IDC_UTURN, L"Button", L"", kChild | WS_TABSTOP, {12, 16, 115, 68}},
                     {0xFFFF, L"Static", L"调头通道", kChild, {50, 86, 60, 8}},
                     {CTongDaoDlg::IDC_ACCESS, L"Button", L"", kChild | WS_TABSTOP, {135, 16, 115, 68}},
                     {0xFFFF, L"Static", L"进出通道", kChild, {172, 86, 60, 8}},
                     {0xFFFF, L"Button", L"绘制参数", kChild | BS_GROUPBOX, {6, 104, 124, 112}},
                     {0xFFFF, L"Static", L"通道宽度(W)", kChild, {12, 118, 56, 8}},
                     {CTongDaoDlg::IDC_WIDTH, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {72, 116, 50, 12}},
                     {CTongDaoDlg::IDC_R1_LABEL, L"Static", L"入口半径(R1)", kChild, {12, 136, 56, 8}},
                     {CTongDaoDlg::IDC_R1, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {72, 134, 50, 12}},
                     {CTongDaoDlg::IDC_R2_LABEL, L"Static", L"出口半径(R2)", kChild, {12, 154, 56, 8}},
                     {CTongDaoDlg::IDC_R2, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {72, 152, 50, 12}},
                     {CTongDaoDlg::IDC_PICK_WIDTH,
                      L"Button",
                      L"图中点取通道宽度",
                      kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                      {12, 172, 110, 10}},
                     {CTongDaoDlg::IDC_DIM,
                      L"Button",
                      L"标注尺寸",
                      kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                      {12, 188, 110, 10}},
                     {0xFFFF, L"Button", L"更新设置", kChild | BS_GROUPBOX, {136, 104, 120, 112}},
                     {CTongDaoDlg::IDC_SAVE_HDM,
                      L"Button",
                      L"保存横断",
                      kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                      {142, 118, 80, 10}},
                     {CTongDaoDlg::IDC_HDM_PATH,
                      L"Edit",
                      L"",
                      kChild | WS_BORDER | ES_READONLY,
                      {142, 134, 108, 12}},
                     {CTongDaoDlg::IDC_BROWSE, L"Button", L"…", kChild, {236, 118, 14, 12}},
                     {CTongDaoDlg::IDC_UPDATE,
                      L"Button",
                      L"关联更新",
                      kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                      {142, 154, 60, 10}},
                     {CTongDaoDlg::IDC_UPDATE_SETTINGS,
                      L"Button",
                      L"设置",
                      kChild | WS_TABSTOP,
                      {206, 152, 44, 14}},
                     {CTongDaoDlg::IDC_DESIGN, L"Button", L"设计", kChild | WS_TABSTOP, {82, 224, 52, 14}},
                     {CTongDaoDlg::IDC_OK, L"Button", L"确定", kChild | WS_TABSTOP, {140, 224, 52, 14}},
                     {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {198, 224, 52, 14}}}}},
});

// A kept length: "%.3f" without its trailing zeros ("8." keeps its point).
void KeepPassageLength(CAcUiDialog& dialog, const wchar_t* key, double value) {
    CString text;
    text.Format(L"%.3f", value);
    text.TrimRight(L'0');
    dialog.SetDialogData(key, text.GetString());
}

} // namespace

int MedianPassageFn() {
    acedGetArgs(); // read and ignored
    CTongDaoDlg dialog;
    AcDbObjectIdArray ids;
    if (dialog.SelectRoad(ids)) {
        CAcModuleResourceOverride resources;
        dialog.DoModal();
        Tarvel::unhighlightEntities(ids);
    }
    acedRetVoid();
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CTongDaoDlg, CAcUiDialog)
ON_BN_CLICKED(CTongDaoDlg::IDC_UTURN, &CTongDaoDlg::OnUTurn)
ON_BN_CLICKED(CTongDaoDlg::IDC_ACCESS, &CTongDaoDlg::OnAccess)
ON_BN_CLICKED(CTongDaoDlg::IDC_SAVE_HDM, &CTongDaoDlg::OnSwitches)
ON_BN_CLICKED(CTongDaoDlg::IDC_UPDATE, &CTongDaoDlg::OnSwitches)
ON_BN_CLICKED(CTongDaoDlg::IDC_DIM, &CTongDaoDlg::OnDim)
ON_BN_CLICKED(CTongDaoDlg::IDC_PICK_WIDTH, &CTongDaoDlg::OnPickWidth)
ON_BN_CLICKED(CTongDaoDlg::IDC_UPDATE_SETTINGS, &CTongDaoDlg::OnUpdateSettings)
ON_BN_CLICKED(CTongDaoDlg::IDC_BROWSE, &CTongDaoDlg::OnBrowse)
ON_BN_CLICKED(CTongDaoDlg::IDC_DESIGN, &CTongDaoDlg::OnDesign)
ON_BN_CLICKED(CTongDaoDlg::IDC_OK, &CTongDaoDlg::OnOK)
END_MESSAGE_MAP()

CTongDaoDlg::CTongDaoDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

CTongDaoDlg::~CTongDaoDlg() = default;

bool CTongDaoDlg::SelectRoad(AcDbObjectIdArray& ids) {
    if (!SelectRoadAxis(ids, false) || ids.isEmpty()) return false;
    m_idsAxis = ids;
    Tarvel::highlightEntities(ids);
    m_bHasStake = CRoadStake::isDefineStake(ids[0], false) &&
                  LoadFacilityRoad(ids, m_roadStake, m_strStakeCode, m_chains);
    return true;
}

void CTongDaoDlg::LoadSettings() {
    ReadFacilityValue(*this, L"m_dWidth", m_dWidth);
    ReadFacilityValue(*this, L"m_dR1", m_dR1);
    ReadFacilityValue(*this, L"m_dR2", m_dR2);
    m_bDim = ReadFacilitySwitch(*this, L"m_bDim", TRUE);
    m_bWidth = ReadFacilitySwitch(*this, L"m_bWidth", FALSE);
    m_bJctd = ReadFacilitySwitch(*this, L"m_bJctd", FALSE) != FALSE;
    m_bSaveHdm = ReadFacilitySwitch(*this, L"SaveHdm", TRUE);
    m_bUpdate = ReadFacilitySwitch(*this, L"Update", TRUE);
}

void CTongDaoDlg::SaveSettings() {
    KeepPassageLength(*this, L"m_dWidth", m_dWidth);
    KeepPassageLength(*this, L"m_dR1", m_dR1);
    KeepPassageLength(*this, L"m_dR2", m_dR2);
    SetDialogData(L"m_bDim", static_cast<DWORD>(m_bDim ? 1 : 0));
    SetDialogData(L"m_bWidth", static_cast<DWORD>(m_bWidth ? 1 : 0));
    SetDialogData(L"m_bJctd", static_cast<DWORD>(m_bJctd ? 1 : 0));
    SetDialogData(L"SaveHdm", static_cast<DWORD>(m_bSaveHdm ? 1 : 0));
    SetDialogData(L"Update", static_cast<DWORD>(m_bUpdate ? 1 : 0));
}

BOOL CTongDaoDlg::OnInitDialog() {
    SetDialogName(kPassageDialogKey);
    CAcUiDialog::OnInitDialog();
    m_accessButton.SubclassDlgItem(IDC_ACCESS, this);
    m_uturnButton.SubclassDlgItem(IDC_UTURN, this);
    CString slides = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->SlideFileDir()) : CString();
    slides.TrimRight(L'\\');
    m_accessButton.SetSlideName(slides + L"\\JinChuTongdao.sld");
    m_uturnButton.SetSlideName(slides + L"\\DiaoTouTongdao.sld");
    m_editWidth.SubclassDlgItem(IDC_WIDTH, this);
    m_editR1.SubclassDlgItem(IDC_R1, this);
    m_editR2.SubclassDlgItem(IDC_R2, this);
    m_editWidth.SetInputFloat(8, 0.001, 99999, 0, 1, nullptr);
    m_editR1.SetInputFloat(1, 0, 99999, 0, 1, nullptr);
    m_editR2.SetInputFloat(0.5, 0, 99999, 0, 1, nullptr);
    LoadSettings();
    if (m_bHasStake && setupdesk::IsPlainFileName(m_strStakeCode)) {
        m_strHdmPath = RoadSectionPath(m_strStakeCode);
        m_strRangeFile = PendingRangeListPath(m_strStakeCode);
    } else {
        m_strHdmPath.Empty();
        m_strRangeFile.Empty();
    }
    ShowValues();
    UpdateKindControls();
    return TRUE;
}

void CTongDaoDlg::ShowValues() {
    m_editWidth.SetWindowValue(m_dWidth);
    m_editR1.SetWindowValue(m_dR1);
    m_editR2.SetWindowValue(m_dR2);
    CheckDlgButton(IDC_DIM, m_bDim ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PICK_WIDTH, m_bWidth ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SAVE_HDM, m_bSaveHdm ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_UPDATE, m_bUpdate ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_HDM_PATH, m_strHdmPath);
    m_editWidth.EnableWindow(!m_bWidth);
}

void CTongDaoDlg::ReadValues() {
    m_editWidth.GetWindowValue(m_dWidth);
    m_editR1.GetWindowValue(m_dR1);
    m_editR2.GetWindowValue(m_dR2);
    m_bDim = IsDlgButtonChecked(IDC_DIM) == BST_CHECKED ? TRUE : FALSE;
    m_bWidth = IsDlgButtonChecked(IDC_PICK_WIDTH) == BST_CHECKED ? TRUE : FALSE;
    m_bSaveHdm = IsDlgButtonChecked(IDC_SAVE_HDM) == BST_CHECKED ? TRUE : FALSE;
    m_bUpdate = IsDlgButtonChecked(IDC_UPDATE) == BST_CHECKED ? TRUE : FALSE;
    GetDlgItemText(IDC_HDM_PATH, m_strHdmPath);
}

void CTongDaoDlg::UpdateKindControls() {
    if (m_bJctd) {
        SetWindowText(L"通道设计--进出通道");
        SetDlgItemText(IDC_R1_LABEL, L"入口半径(R1)");
    } else {
        SetWindowText(L"通道设计--调头通道");
        SetDlgItemText(IDC_R1_LABEL, L"曲线半径(R)");
    }
    if (CWnd* label = GetDlgItem(IDC_R2_LABEL)) label->EnableWindow(m_bJctd);
    m_editR2.EnableWindow(m_bJctd);
    m_accessButton.SetBkColor(m_bJctd ? kPassageChosenColour : kPassageOtherColour);
    m_uturnButton.SetBkColor(m_bJctd ? kPassageOtherColour : kPassageChosenColour);
    (m_bJctd ? m_accessButton : m_uturnButton).SetFocus();

    const bool save = IsDlgButtonChecked(IDC_SAVE_HDM) == BST_CHECKED;
    const bool update = IsDlgButtonChecked(IDC_UPDATE) == BST_CHECKED;
    const auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
    };
    enable(IDC_SAVE_HDM, m_bHasStake);
    enable(IDC_HDM_PATH, m_bHasStake && save);
    enable(IDC_UPDATE, m_bHasStake && save);
    enable(IDC_UPDATE_SETTINGS, m_bHasStake && save && update);
    enable(IDC_OK, m_bHasStake && !m_arrRanges.isEmpty());
}

void CTongDaoDlg::OnUTurn() {
    m_bJctd = false;
    UpdateKindControls();
}

void CTongDaoDlg::OnAccess() {
    m_bJctd = true;
    UpdateKindControls();
}

void CTongDaoDlg::OnSwitches() {
    UpdateKindControls();
}

void CTongDaoDlg::OnDim() {
    ReadValues();
}

void CTongDaoDlg::OnPickWidth() {
    ReadValues();
    m_editWidth.EnableWindow(!m_bWidth);
}

void CTongDaoDlg::OnUpdateSettings() {
    CDynUpdate update;
    update.GetDynUpdateContent(CDynUpdate::eTongDao, m_strStakeCode);
    update.ShowDynUpdateUI(this);
}

void CTongDaoDlg::OnBrowse() {
    CString path;
    GetDlgItemText(IDC_HDM_PATH, path);
    CFileDialog browse(TRUE, L"hdm", path, 4108, L"标准土方断面数据文件(*.hdm)|*.hdm|", this);
    if (browse.DoModal() != IDOK) return;
    m_strHdmPath = browse.GetPathName();
    SetDlgItemText(IDC_HDM_PATH, m_strHdmPath);
}

void CTongDaoDlg::OnDesign() {
    DL::MakeLayer(L"Road-1", false);
    DL::MakeLayer(L"PP-COM", false);
    KV::UndoM();
    ReadValues();
    BeginEditorCommand();
    for (;;) {
        KV::UndoM();
        if (!SelectMedianEdges()) break;
        const bool built = m_bJctd ? DesignAccessPassage() : DesignUTurnPassage();
        if (!built) {
            KV::UndoB();
            break;
        }
    }
    CompleteEditorCommand();
    ShowValues();
    UpdateKindControls();
}

bool CTongDaoDlg::SelectOneEdge(bool entry, AcDbObjectId& edge) {
    const wchar_t* const first = entry ? L"多选M / 请选择入口侧分隔带边线" : L"多选M / 请选择出口侧分隔带边线";
    const wchar_t* const again = entry ? L"请选择入口侧分隔带边线" : L"请选择出口侧分隔带边线";
    const wchar_t* const many = entry ? L"\n 请选择入口侧分隔带边线：" : L"\n请选择出口侧分隔带边线：";
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE,LINE,ARC", 8, kPassageEdgeLayer, 0));
    // The exit edge must be another curve than the entry edge.
    const auto repeatsEntry = [&](AcDbObjectId candidate) {
        if (entry) return false;
        if (candidate == m_idEntryEdge) return true;
        AcGePoint3d start, end, middle;
        if (!CurvePub::GetCurvePt(m_idEntryEdge, start, end, middle)) return false;
        return CurvePub::IsPtOnCurve(end, candidate) || CurvePub::IsPtOnCurve(start, candidate);
    };
    Tarvel::CAcUiPrEntity prompt(first, L"M", filter.get());
    Tarvel::CAcUiPrBase::Status status = prompt.go();
    AcDbObjectId picked = prompt.objectId();
    while (status == Tarvel::CAcUiPrBase::kNormal) {
        if (m_bHasStake && !IsLineAlongCurves(m_idsAxis, picked)) {
            acutPrintf(L"\n所选择的边线和中心线不匹配，请重新选择。\n");
            Tarvel::CAcUiPrEntity retry(again, nullptr, filter.get());
            if (retry.go() != Tarvel::CAcUiPrBase::kNormal) return false;
            picked = retry.objectId();
            continue;
        }
        if (repeatsEntry(picked)) {
            acutPrintf(L"\n请不要重复选择相同的分隔带边线。\n");
            return false;
        }
        edge = picked;
        Tarvel::highlightEntity(edge);
        return true;
    }
    if (status != Tarvel::CAcUiPrBase::kKeyWord || CString(prompt.keyWordPicked()).CompareNoCase(L"M") != 0)
        return false;
    for (;;) {
        Tarvel::CAcSelSet selection;
        if (selection.userSelect(many, nullptr, filter.get()) != Tarvel::CAcSelSet::kSelected) return false;
        AcDbObjectIdArray ids;
        selection.asArray(ids);
        if (ids.isEmpty()) continue;
        AcDbObjectIdArray failing;
        if (m_bHasStake && !FindLinesNotAlongCurves(m_idsAxis, ids, failing)) {
            acutPrintf(L"\n所选择的边线和中心线不匹配，请重新选择。\n");
            continue;
        }
        AcDbObjectId chosen = ids[0];
        if (ids.length() > 1 && !JoinCurves(ids, chosen)) {
            acutPrintf(L"\n所选择的边线不连续，请重新选择。\n");
            continue;
        }
        if (repeatsEntry(chosen)) {
            acutPrintf(L"\n请不要重复选择相同的分隔带边线。\n");
            continue;
        }
        edge = chosen;
        Tarvel::highlightEntity(edge);
        return true;
    }
}

bool CTongDaoDlg::SelectMedianEdges() {
    m_idEntryEdge = AcDbObjectId();
    m_idExitEdge = AcDbObjectId();
    if (!SelectOneEdge(true, m_idEntryEdge)) {
        if (!m_idEntryEdge.isNull()) Tarvel::unhighlightEntity(m_idEntryEdge);
        return false;
    }
    const bool exitChosen = SelectOneEdge(false, m_idExitEdge);
    Tarvel::unhighlightEntity(m_idEntryEdge);
    if (!exitChosen) return false;
    Tarvel::unhighlightEntity(m_idExitEdge);
    AcGePoint3d start, end, middle;
    CurvePub::GetCurvePt(m_idEntryEdge, start, end, middle);
    AcGePoint3d nearest;
    CurvePub::GetPtOnCurve(m_idExitEdge, middle, nearest, 0);
    CString width;
    width.Format(L"%.3f", ge::planDistance(middle, nearest));
    KV::ReadPlainNumber(width, m_dMedianWidth);
    return true;
}

void CTongDaoDlg::HandOverRanges(bool save, bool update) {
    if (!m_bHasStake || m_arrRanges.isEmpty()) return;
    // Without the section file (or with saving off) the ranges only wait in
    // the list; so they do with the update off, for the run that refreshes
    // the file and starts the update over them.
    const bool saving = save && update && KV::IsExist(m_strHdmPath);
    update = saving;
    const bool refreshed =
        m_refreshTarget != nullptr
            ? RefreshSectionRanges(m_strStakeCode, m_strHdmPath, m_arrRanges, CDynUpdate::eTongDao, saving, update,
                                   *m_refreshTarget)
            : RefreshSectionRanges(m_strStakeCode, m_strHdmPath, m_arrRanges, CDynUpdate::eTongDao, saving, update);
    if (saving && refreshed) RegisterSectionFile(m_strStakeCode, m_strHdmPath);
    m_arrRanges.removeAll();
}

void CTongDaoDlg::OnOK() {
    ReadValues();
    SaveSettings();
    HandOverRanges(m_bSaveHdm != FALSE, m_bUpdate != FALSE);
    CAcUiDialog::OnOK();
}

void CTongDaoDlg::OnCancel() {
    HandOverRanges(false, false);
    CAcUiDialog::OnCancel();
}

} // namespace planworks
