// A width change between two road sections (roadwidthchange.h).
#include "planworks/facilities/roadwidthchange.h"

#include "facilityprompts.h"

#include "planworks/boards/stakesegments.h"
#include "planworks/junctiontools/junctiondims.h"
#include "planworks/junctiontools/pickers.h"
#include "planworks/junctiontools/sectionrefresh.h"

#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/curvetools/stakedim.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/kerbs/kerbradius.h"
#include "roadcore/model/dllfbk.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/stakedef.h"
#include "roadcore/model/stationjig.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"

#include "commonkit/fileutil.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "editorkit/edutil.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>
#include <utility>

namespace planworks {
namespace {

constexpr const wchar_t* kWidthChangeKinds[3] = {L"线性", L"高次抛物线", L"无变宽"};
constexpr const wchar_t* kWidthChangeModes[4] = {L"定起止桩号", L"定变宽段长", L"定起始桩号拖动",
                                                 L"定结束桩号拖动"};
constexpr const wchar_t* kWidthChangeCaption = L"Tarvel提示";
// How far the sample stakes lie from the transition's ends, and how far a
// sample on a piece's end moves inside it.
constexpr double kWidthChangeSampleStep = 1;
constexpr double kWidthChangeChangeStep = 5;
constexpr double kWidthChangeInside = 0.5;
// How far out the length dimension lies beyond the wider half-width.
constexpr double kWidthChangeDimOffset = 2;
// The search widths across the road for the board dimensions.
constexpr double kWidthChangeBoardSearch = 50;
constexpr double kWidthChangeTextHeight = 2.5;
constexpr double kWidthChangeScale = 1000;
constexpr const wchar_t* kWidthChangeBoardLayer = L"pp-dl-lkbz";

using platform::dialogstyle::kChild;
using WidthChangeDlg = CDLLFBKDlg;

const platform::ResourceRegistration kWidthChangeResources({
    .dialogs =
        {{.id = WidthChangeDlg::IDD,
          .caption = L"道路路幅变宽",
          .style = platform::dialogstyle::kModal,
          .rect = {0, 0, 340, 200},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{WidthChangeDlg::IDC_SLIDE, L"Button", L"", kChild | BS_OWNERDRAW, {6, 6, 215, 91}},
               {0xFFFF, L"Static", L"左侧板块", kChild, {228, 8, 40, 8}},
               {WidthChangeDlg::IDC_LEFT_KIND,
                L"ComboBox",
                L"",
                kChild | CBS_DROPDOWNLIST | WS_TABSTOP,
                {270, 6, 64, 60}},
               {0xFFFF, L"Static", L"右侧板块", kChild, {228, 26, 40, 8}},
               {WidthChangeDlg::IDC_RIGHT_KIND,
                L"ComboBox",
                L"",
                kChild | CBS_DROPDOWNLIST | WS_TABSTOP,
                {270, 24, 64, 60}},
               {0xFFFF, L"Static", L"定位方式", kChild, {228, 44, 40, 8}},
               {WidthChangeDlg::IDC_POSITIONING,
                L"ComboBox",
                L"",
                kChild | CBS_DROPDOWNLIST | WS_TABSTOP,
                {270, 42, 64, 60}},
               {0xFFFF, L"Static", L"起始桩号：", kChild, {6, 104, 50, 8}},
               {WidthChangeDlg::IDC_START_STAKE,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP,
                {58, 102, 60, 12}},
               {WidthChangeDlg::IDC_PICK_START,
                L"Button",
                L"",
                kChild | BS_OWNERDRAW | WS_TABSTOP,
                {120, 102, 14, 12}},
               {0xFFFF, L"Static", L"终止桩号：", kChild, {6, 120, 50, 8}},
               {WidthChangeDlg::IDC_END_STAKE,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP,
                {58, 118, 60, 12}},
               {WidthChangeDlg::IDC_PICK_END,
                L"Button",
                L"",
                kChild | BS_OWNERDRAW | WS_TABSTOP,
                {120, 118, 14, 12}},
               {0xFFFF, L"Static", L"路幅变宽点：", kChild, {6, 136, 50, 8}},
               {WidthChangeDlg::IDC_CHANGE_POINT,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP,
                {58, 134, 60, 12}},
               {WidthChangeDlg::IDC_PICK_CHANGE,
                L"Button",
                L"",
                kChild | BS_OWNERDRAW | WS_TABSTOP,
                {120, 134, 14, 12}},
               {0xFFFF, L"Static", L"变宽段长(m)：", kChild, {6, 152, 50, 8}},
               {WidthChangeDlg::IDC_LENGTH, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {58, 150, 76, 12}},
               {WidthChangeDlg::IDC_DIM_BEFORE,
                L"Button",
                L"标注变宽前路宽",
                kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                {142, 102, 90, 10}},
               {WidthChangeDlg::IDC_DIM_AFTER,
                L"Button",
                L"标注变宽后路宽",
                kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                {142, 116, 90, 10}},
               {WidthChangeDlg::IDC_DIM_LENGTH,
                L"Button",
                L"标注渐变段尺寸",
                kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                {142, 130, 90, 10}},
               {WidthChangeDlg::IDC_LABEL_STAKES,
                L"Button",
                L"标注特征桩",
                kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                {142, 144, 90, 10}},
               {WidthChangeDlg::IDC_SAVE_HDM,
                L"Button",
                L"保存横断",
                kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                {238, 102, 90, 10}},
               {WidthChangeDlg::IDC_HDM_PATH,
                L"Edit",
                L"",
                kChild | WS_BORDER | ES_READONLY,
                {238, 116, 80, 12}},
               {WidthChangeDlg::IDC_BROWSE_HDM, L"Button", L"…", kChild, {320, 116, 14, 12}},
               {WidthChangeDlg::IDC_UPDATE,
                L"Button",
                L"关联更新",
                kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                {238, 132, 60, 10}},
               {WidthChangeDlg::IDC_UPDATE_SETTINGS,
                L"Button",
                L"设置",
                kChild | WS_TABSTOP,
                {300, 130, 34, 14}},
               {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {220, 180, 54, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {280, 180, 54, 14}}}}},
});

// A kept integer; the default when absent.
int ReadWidthChangeValue(const CAcUiDialog& dialog, const wchar_t* name, int fallback) {
    DWORD value = 0;
    return dialog.GetDialogData(name, value) ? static_cast<int>(value) : fallback;
}

// The drawing's decimals for dimension texts (3 when unset).
int WidthChangeDecimals() {
    int decimals = road::kDefaultDecimals;
    if (!DL::GetDimPrec(decimals)) decimals = road::kDefaultDecimals;
    return decimals;
}

// The text height of the current dimension style (2.5 when it does not open).
double WidthChangeDimTextHeight() {
    AcDbDimStyleTableRecord* style = nullptr;
    if (acdbOpenObject(style, CadStyle::GetDimStyle(), AcDb::kForRead) != Acad::eOk)
        return kWidthChangeTextHeight;
    const double height = style->dimtxt();
    style->close();
    return height > 0 ? height : kWidthChangeTextHeight;
}

// The distance with the drawing's decimals, its trailing zeros and point
// dropped.
CString WidthChangeBoardText(double value) {
    CString text;
    text.Format(L"%.*f", WidthChangeDecimals(), value);
    if (text.Find(L'.') >= 0) {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    return text;
}

// An aligned dimension between the points through the line point on the
// layer; its id, null when it could not be added.
AcDbObjectId AddWidthChangeDim(AcGePoint3d a, AcGePoint3d b, AcGePoint3d through, const CString& text,
                               const wchar_t* layer) {
    auto* dim = new AcDbAlignedDimension(a, b, through, text.GetString(), CadStyle::GetDimStyle());
    dim->setLayer(layer);
    AcDbObjectId id;
    if (KV::Append(dim, id) != Acad::eOk) {
        delete dim;
        return AcDbObjectId();
    }
    dim->close();
    return id;
}

// Every centre-line piece of the drawing that carries a stake definition.
bool DrawingHasStakedCentreLines() {
    const modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, CRoadStake::m_cpAxisLayer, -3, 1001,
                      static_cast<const wchar_t*>(DL::StakeDefPattern(false)), 0));
    ads_name all = {0, 0};
    if (acedSSGet(L"_A", nullptr, nullptr, filter.get(), all) != RTNORM) return false;
    std::int32_t count = 0;
    acedSSLength(all, &count);
    acedSSFree(all);
    return count > 0;
}

} // namespace

int RoadWidthChangeFn() {
    acedGetArgs(); // read and ignored
    KV::UndoM();
    CAcModuleResourceOverride resources;
    try {
        if (!DrawingHasStakedCentreLines()) {
            KV::ShowMessage(L"当前图中没有桩号线,请定义桩号线后再用路幅变宽命令!", L"");
        } else {
            AcDbObjectIdArray ids;
            if (SelectRoadAxis(ids, false) && !ids.isEmpty()) {
                Tarvel::highlightEntities(ids);
                if (CRoadStake::isDefineStake(ids[0], false)) {
                    CDLLFBKDlg dialog;
                    dialog.m_centreLine = ids;
                    dialog.DoModal();
                } else {
                    KV::ShowMessage(L"所选道路没有定义桩号，请定义完桩号后再进行路幅变宽。", L"");
                }
                Tarvel::unhighlightEntities(ids);
            }
        }
    } catch (...) {
        KV::ShowMessage(L"未处理成功，请用\"中心线路幅变宽命令\"分布处理", L"");
    }
    acedRetVoid();
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CDLLFBKDlg, CAcUiDialog)
ON_CBN_SELCHANGE(CDLLFBKDlg::IDC_POSITIONING, &CDLLFBKDlg::OnPositioningChange)
ON_BN_CLICKED(CDLLFBKDlg::IDC_SAVE_HDM, &CDLLFBKDlg::OnSwitchChange)
ON_BN_CLICKED(CDLLFBKDlg::IDC_UPDATE, &CDLLFBKDlg::OnSwitchChange)
ON_BN_CLICKED(CDLLFBKDlg::IDC_PICK_START, &CDLLFBKDlg::OnPickStart)
ON_BN_CLICKED(CDLLFBKDlg::IDC_PICK_END, &CDLLFBKDlg::OnPickEnd)
ON_BN_CLICKED(CDLLFBKDlg::IDC_PICK_CHANGE, &CDLLFBKDlg::OnPickChangePoint)
ON_BN_CLICKED(CDLLFBKDlg::IDC_BROWSE_HDM, &CDLLFBKDlg::OnBrowseHdm)
ON_BN_CLICKED(CDLLFBKDlg::IDC_UPDATE_SETTINGS, &CDLLFBKDlg::OnUpdateSettings)
END_MESSAGE_MAP()

CDLLFBKDlg::CDLLFBKDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

CDLLFBKDlg::~CDLLFBKDlg() = default;

double CDLLFBKDlg::Stake(const CString& text) const {
    return m_chains.GetRealStake(text, true);
}

CString CDLLFBKDlg::StakeText(double stake) const {
    return SegmentStakeText(m_chains, stake);
}

BOOL CDLLFBKDlg::OnInitDialog() {
    SetDialogName(L"planworks:CDLLFBKDlg");
    CAcUiDialog::OnInitDialog();
    m_leftKind.SubclassDlgItem(IDC_LEFT_KIND, this);
    m_rightKind.SubclassDlgItem(IDC_RIGHT_KIND, this);
    m_positioning.SubclassDlgItem(IDC_POSITIONING, this);
    for (const wchar_t* kind : kWidthChangeKinds) {
        m_leftKind.AddString(kind);
        m_rightKind.AddString(kind);
    }
    for (const wchar_t* mode : kWidthChangeModes)
        m_positioning.AddString(mode);
    m_nLeftKind = ReadWidthChangeValue(*this, L"Left", kParabola);
    m_nRightKind = ReadWidthChangeValue(*this, L"Right", kParabola);
    m_nMode = ReadWidthChangeValue(*this, L"DwType", kStartAndEnd);
    if (m_nMode < kStartAndEnd || m_nMode > kEndDragged) m_nMode = kStartAndEnd;
    m_bDimBefore = ReadWidthChangeValue(*this, L"LabelFWidth", 1) != 0;
    m_bDimAfter = ReadWidthChangeValue(*this, L"LabelBWidth", 1) != 0;
    m_bDimLength = ReadWidthChangeValue(*this, L"LabelLen", 1) != 0;
    m_bLabelStakes = ReadWidthChangeValue(*this, L"LabelStk", 1) != 0;
    m_bSaveHdm = ReadWidthChangeValue(*this, L"SaveHdm", 1) != 0;
    m_bUpdate = ReadWidthChangeValue(*this, L"Update", 1) != 0;
    if (!m_centreLine.isEmpty()) {
        m_staked = m_stake.Set(m_centreLine, false);
        DL::GetRoadStakeCode(m_centreLine[0], m_stakeCode);
        m_stakeCode.TrimRight();
        m_chains.SetStakeCode(m_stakeCode);
        m_stake.m_brokenChain.SetStakeCode(m_stakeCode);
        m_strHdmPath = RoadSectionPath(m_stakeCode);
    }
    FillControls();
    EnableControls();
    return TRUE;
}

void CDLLFBKDlg::FillControls() {
    m_leftKind.SetCurSel(m_nLeftKind);
    m_rightKind.SetCurSel(m_nRightKind);
    m_positioning.SetCurSel(m_nMode);
    SetDlgItemText(IDC_START_STAKE, m_strStart);
    SetDlgItemText(IDC_END_STAKE, m_strEnd);
    SetDlgItemText(IDC_CHANGE_POINT, m_strChange);
    SetDlgItemText(IDC_LENGTH, m_strLength);
    SetDlgItemText(IDC_HDM_PATH, m_strHdmPath);
    const std::pair<int, BOOL> checks[] = {{IDC_DIM_BEFORE, m_bDimBefore}, {IDC_DIM_AFTER, m_bDimAfter},
                                           {IDC_DIM_LENGTH, m_bDimLength}, {IDC_LABEL_STAKES, m_bLabelStakes},
                                           {IDC_SAVE_HDM, m_bSaveHdm},     {IDC_UPDATE, m_bUpdate}};
    for (const auto& [id, on] : checks)
        CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
}

void CDLLFBKDlg::ReadControls() {
    if (m_leftKind.GetCurSel() >= 0) m_nLeftKind = m_leftKind.GetCurSel();
    if (m_rightKind.GetCurSel() >= 0) m_nRightKind = m_rightKind.GetCurSel();
    if (m_positioning.GetCurSel() >= 0) m_nMode = m_positioning.GetCurSel();
    GetDlgItemText(IDC_START_STAKE, m_strStart);
    GetDlgItemText(IDC_END_STAKE, m_strEnd);
    GetDlgItemText(IDC_CHANGE_POINT, m_strChange);
    GetDlgItemText(IDC_LENGTH, m_strLength);
    m_strStart.Trim();
    m_strEnd.Trim();
    m_strChange.Trim();
    m_strLength.Trim();
    const auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED ? TRUE : FALSE; };
    m_bDimBefore = checked(IDC_DIM_BEFORE);
    m_bDimAfter = checked(IDC_DIM_AFTER);
    m_bDimLength = checked(IDC_DIM_LENGTH);
    m_bLabelStakes = checked(IDC_LABEL_STAKES);
    m_bSaveHdm = checked(IDC_SAVE_HDM);
    m_bUpdate = checked(IDC_UPDATE);
}

void CDLLFBKDlg::EnableControls() {
    const auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
    };
    const bool start = m_nMode == kStartAndEnd || m_nMode == kStartDragged;
    const bool end = m_nMode == kStartAndEnd || m_nMode == kEndDragged;
    enable(IDC_START_STAKE, start);
    enable(IDC_PICK_START, m_nMode == kStartAndEnd);
    enable(IDC_END_STAKE, end);
    enable(IDC_PICK_END, m_nMode == kStartAndEnd);
    enable(IDC_CHANGE_POINT, m_nMode == kChangePoint);
    enable(IDC_PICK_CHANGE, m_nMode == kChangePoint);
    enable(IDC_LENGTH, m_nMode == kChangePoint);
    const bool save = IsDlgButtonChecked(IDC_SAVE_HDM) == BST_CHECKED;
    enable(IDC_HDM_PATH, save);
    enable(IDC_UPDATE, save);
    enable(IDC_UPDATE_SETTINGS, save && IsDlgButtonChecked(IDC_UPDATE) == BST_CHECKED);
}

void CDLLFBKDlg::OnPositioningChange() {
    ReadControls();
    EnableControls();
}

void CDLLFBKDlg::OnSwitchChange() {
    EnableControls();
}

void CDLLFBKDlg::PickStake(const wchar_t* prompt, CString& text) {
    ReadControls();
    BeginEditorCommand();
    GetStationJig jig(&m_stake, false);
    double stake = 0;
    const bool picked = m_staked && jig.GetStation(stake, prompt);
    if (!picked) {
        // A cancelled pick ends the dialogs with cancel.
        CancelEditorCommand();
        EndModalDialogs(this);
        return;
    }
    CompleteEditorCommand();
    text = StakeText(stake);
    FillControls();
}

void CDLLFBKDlg::OnPickStart() {
    PickStake(nullptr, m_strStart);
}

void CDLLFBKDlg::OnPickEnd() {
    PickStake(nullptr, m_strEnd);
}

void CDLLFBKDlg::OnPickChangePoint() {
    PickStake(L"\n在路幅变宽位置附近(前后5m范围)拾取一点:", m_strChange);
}

void CDLLFBKDlg::OnBrowseHdm() {
    ReadControls();
    CFileDialog dialog(TRUE, L"hdm", m_strHdmPath, 4108, L"标准土方断面数据文件(*.hdm)|*.hdm|", this);
    if (dialog.DoModal() != IDOK) return;
    m_strHdmPath = dialog.GetPathName();
    FillControls();
}

void CDLLFBKDlg::OnUpdateSettings() {
    CDynUpdate update;
    update.ShowDynUpdateUI(this);
}

bool CDLLFBKDlg::Refuse(const wchar_t* text) {
    MessageBox(text, kWidthChangeCaption, MB_OK | MB_ICONINFORMATION);
    return false;
}

bool CDLLFBKDlg::CheckInput() {
    if (m_nLeftKind == kNoChange && m_nRightKind == kNoChange)
        return Refuse(L"左右侧板块都不变幅，就按取消［按钮］吧。");
    switch (m_nMode) {
    case kStartAndEnd:
        if (m_strStart.IsEmpty() || m_strEnd.IsEmpty()) return Refuse(L"请输入起止桩号。");
        m_dStart = Stake(m_strStart);
        m_dEnd = Stake(m_strEnd);
        if (std::fabs(m_dStart - m_dEnd) <= road::kSameStake) return Refuse(L"起始桩号与终止桩号相同。");
        if (m_dStart > m_dEnd) return Refuse(L"起始桩号应 < 终止桩号。");
        return true;
    case kChangePoint:
        if (m_strChange.IsEmpty()) return Refuse(L"请输入路幅变宽点 !");
        m_dChange = Stake(m_strChange);
        if (!ui::ReadTypedNumber(m_strLength, m_dLength) || !(m_dLength > 0)) return Refuse(L"变幅段长应 > 0.0 !");
        return true;
    case kStartDragged:
        if (m_strStart.IsEmpty()) return Refuse(L"请输入起始桩号。");
        m_dStart = Stake(m_strStart);
        return true;
    default:
        if (m_strEnd.IsEmpty()) return Refuse(L"请输入终止桩号。");
        m_dEnd = Stake(m_strEnd);
        return true;
    }
}

bool CDLLFBKDlg::SampleSection(double stake, AcDbObjectId& piece, double& from, double& to, Road& road,
                               int& left, int& right) {
    AcGePoint3d point;
    if (piece.isNull()) {
        if (!m_stake.Zh_GetPt(stake, point, piece)) return false;
    }
    if (!CRoadStake::GetEntZh(piece, from, to, false)) return false;
    double at = stake;
    if (std::fabs(at - from) <= road::kSameStake)
        at = from + kWidthChangeInside;
    else if (std::fabs(at - to) <= road::kSameStake)
        at = to - kWidthChangeInside;
    AcDbObjectId holder;
    ads_name name = {0, 0};
    if (!m_stake.Zh_GetPt(at, point, holder) || acdbGetAdsName(name, piece) != Acad::eOk) return false;
    road = Road();
    return road.GetRoadEnt(name, point, false, -1, -1) && JckPub::GetLastRoadIndex(road, left, right) == 3;
}

bool CDLLFBKDlg::FindRoadSections() {
    if (!m_staked) return Refuse(L"没有找到道路边线!");
    m_piece1 = AcDbObjectId();
    m_piece2 = AcDbObjectId();
    double first = 0, second = 0;
    const auto pieceIndex = [this](AcDbObjectId id) {
        for (INT_PTR i = 0; i < m_stake.m_arrPiece.GetSize(); ++i)
            if (m_stake.m_arrPiece[i].id == id) return static_cast<int>(i);
        return -1;
    };
    AcGePoint3d point;
    switch (m_nMode) {
    case kStartAndEnd:
        first = m_dStart - kWidthChangeSampleStep;
        second = m_dEnd + kWidthChangeSampleStep;
        break;
    case kChangePoint:
        first = m_dChange - kWidthChangeChangeStep;
        second = m_dChange + kWidthChangeChangeStep;
        break;
    case kStartDragged: {
        first = m_dStart - kWidthChangeSampleStep;
        if (!m_stake.Zh_GetPt(first, point, m_piece1)) return Refuse(L"没有找到道路边线!");
        const int at = pieceIndex(m_piece1);
        if (at < 0 || at + 1 >= m_stake.m_arrPiece.GetSize())
            return Refuse(L"起始桩号位于桩号线的最后一段,不能进行路幅变宽!");
        m_piece2 = m_stake.m_arrPiece[at + 1].id;
        double from = 0, to = 0;
        CRoadStake::GetEntZh(m_piece2, from, to, false);
        second = from + kWidthChangeSampleStep;
        break;
    }
    default: {
        second = m_dEnd + kWidthChangeSampleStep;
        if (!m_stake.Zh_GetPt(second, point, m_piece2)) return Refuse(L"没有找到道路边线!");
        const int at = pieceIndex(m_piece2);
        if (at <= 0) return Refuse(L"终止桩号位于桩号线的第一段,不能进行路幅变宽!");
        m_piece1 = m_stake.m_arrPiece[at - 1].id;
        double from = 0, to = 0;
        CRoadStake::GetEntZh(m_piece1, from, to, false);
        first = to - kWidthChangeSampleStep;
        break;
    }
    }
    if (!SampleSection(first, m_piece1, m_dZh1Start, m_dZh1End, m_road1, m_nRoad1Left, m_nRoad1Right) ||
        !SampleSection(second, m_piece2, m_dZh2Start, m_dZh2End, m_road2, m_nRoad2Left, m_nRoad2Right))
        return Refuse(L"没有找到道路边线!");
    const bool sameLeft = std::fabs(m_road1.m_LRoadEnt[m_nRoad1Left].dist -
                                    m_road2.m_LRoadEnt[m_nRoad2Left].dist) <= road::kSameLength;
    const bool sameRight = std::fabs(m_road1.m_RRoadEnt[m_nRoad1Right].dist -
                                     m_road2.m_RRoadEnt[m_nRoad2Right].dist) <= road::kSameLength;
    if (sameLeft && sameRight) return Refuse(L"两条道路路幅相同，没有变幅。");
    return true;
}

bool CDLLFBKDlg::CheckRanges() {
    const auto inside = [](double stake, double from, double to) {
        return stake >= from - road::kSameStake && stake <= to + road::kSameStake;
    };
    switch (m_nMode) {
    case kStartAndEnd:
        if (!inside(m_dStart, m_dZh1Start, m_dZh2End)) return Refuse(L"起始桩号超出桩号范围。");
        if (!inside(m_dEnd, m_dZh1Start, m_dZh2End)) return Refuse(L"终止桩号超出桩号范围。");
        return true;
    case kChangePoint:
        if (m_dLength > m_dZh2End - m_dZh1Start) return Refuse(L"变幅段长度超出桩号范围!");
        return true;
    case kStartDragged:
        if (!inside(m_dStart, m_dZh1Start, m_dZh1End)) return Refuse(L"起始桩号超出桩号范围。");
        return true;
    default:
        if (!inside(m_dEnd, m_dZh2Start, m_dZh2End)) return Refuse(L"终止桩号超出桩号范围。");
        return true;
    }
}

void CDLLFBKDlg::SaveDialogData() {
    const std::pair<const wchar_t*, int> values[] = {
        {L"Left", m_nLeftKind},         {L"Right", m_nRightKind},      {L"DwType", m_nMode},
        {L"LabelFWidth", m_bDimBefore}, {L"LabelBWidth", m_bDimAfter}, {L"LabelLen", m_bDimLength},
        {L"LabelStk", m_bLabelStakes},  {L"SaveHdm", m_bSaveHdm},      {L"Update", m_bUpdate}};
    for (const auto& [name, value] : values)
        SetDialogData(name, static_cast<DWORD>(value));
}

void CDLLFBKDlg::OnOK() {
    ReadControls();
    if (!CheckInput() || !FindRoadSections() || !CheckRanges()) return;
    SaveDialogData();

    CDllfbk transition;
    transition.m_idAxis1 = m_piece1;
    transition.m_idAxis2 = m_piece2;
    transition.m_Road1 = m_road1;
    transition.m_Road2 = m_road2;
    transition.m_dZh1Start = m_dZh1Start;
    transition.m_dZh1End = m_dZh1End;
    transition.m_dZh2Start = m_dZh2Start;
    transition.m_dZh2End = m_dZh2End;
    transition.m_nRoad1LSide = m_nRoad1Left;
    transition.m_nRoad1RSide = m_nRoad1Right;
    transition.m_nRoad2LSide = m_nRoad2Left;
    transition.m_nRoad2RSide = m_nRoad2Right;
    transition.m_Stake = m_stake;
    transition.m_LeftType = static_cast<CRdSesData::BroadenType>(m_nLeftKind + 1);
    transition.m_RightType = static_cast<CRdSesData::BroadenType>(m_nRightKind + 1);
    switch (m_nMode) {
    case kStartAndEnd:
        transition.m_dStartZh = m_dStart;
        transition.m_dEndZh = m_dEnd;
        break;
    case kChangePoint:
        transition.m_dStartZh = m_dChange - m_dLength / 2;
        transition.m_dEndZh = m_dChange + m_dLength / 2;
        break;
    case kStartDragged:
        transition.m_dStartZh = m_dStart;
        transition.m_dEndZh = m_dZh2Start;
        break;
    default:
        transition.m_dStartZh = m_dZh1End;
        transition.m_dEndZh = m_dEnd;
        break;
    }
    transition.m_dLength = m_nMode == kChangePoint ? m_dLength : transition.m_dEndZh - transition.m_dStartZh;
    AcDbObjectId atStart, atEnd;
    m_stake.Zh_GetPt(transition.m_dStartZh, transition.m_ptStart, atStart);
    m_stake.Zh_GetPt(transition.m_dEndZh, transition.m_ptEnd, atEnd);
    m_stake.GetRoadAng(transition.m_dStartZh, transition.m_dStartAng);
    m_stake.GetRoadAng(transition.m_dEndZh, transition.m_dEndAng);
    transition.m_bGap = std::fabs(m_dZh2Start - m_dZh1End) > DL::GetDoublePrec(-1);

    // Without the section file the range is only kept pending: no refresh, no update.
    const bool save = m_bSaveHdm != FALSE && KV::IsExist(m_strHdmPath);
    const bool update = save && m_bUpdate != FALSE;
    if (update) {
        CDynUpdate backup;
        backup.BackUpDwg();
    }
    CAcUiDialog::OnOK();
    if (m_nMode == kStartAndEnd)
        transition.dllfbk_0();
    else if (!transition.dllfbk_1(m_nMode))
        return;
    m_dFinalStart = transition.m_dStartZh;
    m_dFinalEnd = transition.m_dEndZh;

    AcArray<CStakeRange> changed;
    changed.append(CStakeRange(m_dFinalStart, m_dFinalEnd));
    const bool refreshed =
        m_refreshTarget != nullptr
            ? RefreshSectionRanges(m_stakeCode, m_strHdmPath, changed, CDynUpdate::eLuFuBianKuan, save, update,
                                   *m_refreshTarget)
            : RefreshSectionRanges(m_stakeCode, m_strHdmPath, changed, CDynUpdate::eLuFuBianKuan, save, update);
    if (save && refreshed) RegisterSectionFile(m_stakeCode, m_strHdmPath);
    LabelTransition(m_dFinalStart, m_dFinalEnd);
}

void CDLLFBKDlg::DimBoardWidths(double stake) {
    AcGePoint3d centre;
    AcDbObjectId piece;
    double angle = 0;
    ads_name name = {0, 0};
    if (!m_stake.Zh_GetPt(stake, centre, piece) || !m_stake.GetRoadAng(stake, angle) ||
        acdbGetAdsName(name, piece) != Acad::eOk)
        return;
    Road road;
    CArray<BkEnt, BkEnt&> left, right;
    if (!road.GetRoadEnt(name, centre, false, kWidthChangeBoardSearch, kWidthChangeBoardSearch) ||
        !RoadPub::GetBkEntArr(name, road, left, right) || left.IsEmpty() || right.IsEmpty())
        return;
    AcGePoint3dArray chain;
    AcGePoint3d at = centre;
    AcGePoint3dArray leftPoints;
    for (INT_PTR i = 0; i < left.GetSize(); ++i) {
        at = ge::polar(at, angle + std::numbers::pi / 2, left[i].width);
        leftPoints.append(at);
    }
    for (int i = leftPoints.length() - 1; i >= 0; --i)
        chain.append(leftPoints[i]);
    at = centre;
    for (INT_PTR i = 0; i < right.GetSize(); ++i) {
        at = ge::polar(at, angle - std::numbers::pi / 2, right[i].width);
        chain.append(at);
    }
    // The dimensions would land on another layer without theirs.
    if (!DL::MakeDrawingLayer(kWidthChangeBoardLayer, false)) return;
    AcDbObjectIdArray dims;
    for (int i = 0; i + 1 < chain.length(); ++i) {
        const AcGePoint3d middle = chain[i] + (chain[i + 1] - chain[i]) / 2;
        const AcDbObjectId id = AddWidthChangeDim(chain[i], chain[i + 1], middle,
                                                  WidthChangeBoardText(chain[i].distanceTo(chain[i + 1])),
                                                  kWidthChangeBoardLayer);
        if (!id.isNull()) dims.append(id);
    }
    const double back = 1.5 * WidthChangeDimTextHeight();
    const AcGePoint3d first = ge::polar(chain.first(), angle + std::numbers::pi, back);
    const AcGePoint3d last = ge::polar(chain.last(), angle + std::numbers::pi, back);
    const AcDbObjectId overall =
        AddWidthChangeDim(first, last, first + (last - first) / 2,
                          WidthChangeBoardText(first.distanceTo(last)), kWidthChangeBoardLayer);
    if (!overall.isNull()) dims.append(overall);
    AcDbObjectId group;
    if (!dims.isEmpty()) DL::CreateGroup(dims, nullptr, group);
}

void CDLLFBKDlg::LabelTransition(double start, double end) {
    if (m_bLabelStakes) {
        CStakeDim labels;
        if (labels.Set(m_centreLine, false)) {
            labels.SpeStkDim(start);
            labels.SpeStkDim(end);
        }
    }
    if (m_bDimBefore) {
        double height = kWidthChangeTextHeight;
        int scale = static_cast<int>(kWidthChangeScale);
        if (!DL::GetTextHeight(height) || !(height > 0)) height = kWidthChangeTextHeight;
        if (!DL::GetDrawingScale(scale) || scale <= 0) scale = static_cast<int>(kWidthChangeScale);
        DimBoardWidths(start - 1.5 * height * scale / kWidthChangeScale);
    }
    if (m_bDimAfter) DimBoardWidths(end + 3 * WidthChangeDimTextHeight());
    if (!m_bDimLength) return;
    AcGePoint3d a, b;
    AcDbObjectId pieceA, pieceB;
    if (!m_stake.Zh_GetPt(start, a, pieceA) || !m_stake.Zh_GetPt(end, b, pieceB)) return;
    double leftA = 0, rightA = 0, leftB = 0, rightB = 0;
    CRoadStake::GetRoadWid(pieceA, a, leftA, rightA);
    CRoadStake::GetRoadWid(pieceB, b, leftB, rightB);
    const double offset = std::max((leftA + rightA) / 2, (leftB + rightB) / 2) + kWidthChangeDimOffset;
    const AcGePoint3d middle = a + (b - a) / 2;
    double stake = 0, angle = 0;
    if (!m_stake.Pt_GetZh(middle, stake) || !m_stake.GetRoadAng(stake, angle)) return;
    CString text;
    text.Format(L"%.*f", WidthChangeDecimals(), std::fabs(end - start));
    DL::MakeLayer(L"PP-COM", false);
    AddWidthChangeDim(a, b, ge::polar(middle, angle + std::numbers::pi / 2, offset), text, L"PP-COM");
}

} // namespace planworks
