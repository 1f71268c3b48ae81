// Bus bays cut into a road edge (busbay.h).
#include "planworks/facilities/busbay.h"

#include "facilityprompts.h"
#include "planworks/junctiontools/taperfit.h"

#include "planworks/facilities/medianedges.h"
#include "planworks/facilities/plangeometry.h"
#include "planworks/greenbelts/greenbeltproc.h"
#include "planworks/junctiontools/junctiondims.h"
#include "planworks/junctiontools/sectionrefresh.h"
#include "planworks/junctiontools/toolbox.h"

#include "roadcore/curvepub/curvemarks.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/curvetools/stakedim.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/texts.h"
#include "roadcore/kerbs/entfillet.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/stationjig.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/roadtol.h"

#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/line3d.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <utility>
#include <vector>

namespace planworks {
namespace {

using Gw = CGangWanTKZHDlg;
using platform::dialogstyle::kChild;

constexpr const wchar_t* kBusBayDialogName = L"planworks:GangWanTingKaoZhanDlg";
constexpr const wchar_t* kBusBayDimLayer = L"PP-COM";
constexpr const wchar_t* kBusBayWarning = L"警告";
constexpr const wchar_t* kBusBayEdgeKinds = L"分隔带、人行道";
constexpr double kBusBayMost = 99999;
// The dimension lines lie this far beyond the bay.
constexpr double kBusBayDimOffset = 2;
// The board check's fence: from just behind the edge to 200 into the bay
// side; a separator of this width or more is narrowed, a narrower one
// leaves it to the sidewalk, which keeps 60 % and at least 3.
constexpr double kBusBayFenceBack = 0.001;
constexpr double kBusBayFenceReach = 200;
constexpr double kBusBayWideSeparator = 4;
constexpr double kBusBaySidewalkShare = 0.4;
constexpr double kBusBaySidewalkLeast = 3;
constexpr UINT kBusBayBlinkPeriod = 300;

// The norm rules: texts as the tips show them.
constexpr const wchar_t* kBusBayNormW = L"停靠站车道宽度W的取值应满足：W >= 2.75";
constexpr const wchar_t* kBusBayNormL1 = L"减速段长度L1的取值应满足：12 <= L1 <= 15";
constexpr const wchar_t* kBusBayNormL = L"停靠站候车站台长度L的取值应满足：L >= 30";
constexpr const wchar_t* kBusBayNormL2 = L"加速段长度L2的取值应满足：15 <= L2 <= 20";
constexpr double kBusBayLeastW = 2.75, kBusBayLeastL = 30;
constexpr double kBusBayL1Range[2] = {12, 15}, kBusBayL2Range[2] = {15, 20};

// The edits in the order of m_edits: id, preview name, kept radius key.
struct BusBayEdit {
    int id;
    double Gw::*value;
    const wchar_t* blink;
    const wchar_t* key;
    const wchar_t* tip;
};
constexpr BusBayEdit kBusBayEdits[8] = {{Gw::IDC_W, &Gw::m_dW, L"W", nullptr, kBusBayNormW},
                                        {Gw::IDC_L1, &Gw::m_dL1, L"L1", nullptr, kBusBayNormL1},
                                        {Gw::IDC_L, &Gw::m_dL, L"L", nullptr, kBusBayNormL},
                                        {Gw::IDC_L2, &Gw::m_dL2, L"L2", nullptr, kBusBayNormL2},
                                        {Gw::IDC_R1, &Gw::m_dR1, L"R1", L"m_dSlowDownRad1", L"半径(R1)"},
                                        {Gw::IDC_R2, &Gw::m_dR2, L"R2", L"m_dSlowDownRad2", L"半径(R2)"},
                                        {Gw::IDC_R3, &Gw::m_dR3, L"R3", L"m_dSpeedUpRad2", L"半径(R3)"},
                                        {Gw::IDC_R4, &Gw::m_dR4, L"R4", L"m_dSpeedUpRad1", L"半径(R4)"}};

constexpr FacilityUpdateControls kBusBaySwitches = {Gw::IDC_SAVE_SECTION, Gw::IDC_UPDATE, Gw::IDC_SECTION_PATH,
                                                    Gw::IDC_UPDATE_SETTINGS};

const platform::ResourceRegistration kBusBayResources({
    .dialogs = {{.id = Gw::IDD,
                 .caption = L"港湾停靠站",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 330, 250},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {Gw::IDC_PREVIEW, L"Static", L"", kChild | WS_BORDER, {6, 6, 318, 90}},
                     {0xFFFF, L"Static", L"车道宽(W)", kChild, {6, 104, 44, 8}},
                     {Gw::IDC_W, L"Edit", L"", platform::dialogstyle::kEdit, {52, 102, 40, 12}},
                     {0xFFFF, L"Static", L"长度(L1)", kChild, {6, 120, 44, 8}},
                     {Gw::IDC_L1, L"Edit", L"", platform::dialogstyle::kEdit, {52, 118, 40, 12}},
                     {0xFFFF, L"Static", L"长度(L)", kChild, {6, 136, 44, 8}},
                     {Gw::IDC_L, L"Edit", L"", platform::dialogstyle::kEdit, {52, 134, 40, 12}},
                     {0xFFFF, L"Static", L"长度(L2)", kChild, {6, 152, 44, 8}},
                     {Gw::IDC_L2, L"Edit", L"", platform::dialogstyle::kEdit, {52, 150, 40, 12}},
                     {0xFFFF, L"Static", L"半径(R1)", kChild, {100, 104, 44, 8}},
                     {Gw::IDC_R1, L"Edit", L"", platform::dialogstyle::kEdit, {146, 102, 40, 12}},
                     {0xFFFF, L"Static", L"半径(R2)", kChild, {100, 120, 44, 8}},
                     {Gw::IDC_R2, L"Edit", L"", platform::dialogstyle::kEdit, {146, 118, 40, 12}},
                     {0xFFFF, L"Static", L"半径(R3)", kChild, {100, 136, 44, 8}},
                     {Gw::IDC_R3, L"Edit", L"", platform::dialogstyle::kEdit, {146, 134, 40, 12}},
                     {0xFFFF, L"Static", L"半径(R4)", kChild, {100, 152, 44, 8}},
                     {Gw::IDC_R4, L"Edit", L"", platform::dialogstyle::kEdit, {146, 150, 40, 12}},
                     {Gw::IDC_DIM, L"Button", L"标注尺寸", platform::dialogstyle::kCheck, {194, 104, 60, 10}},
                     {Gw::IDC_DIM_STAKES, L"Button", L"标注特征桩", platform::dialogstyle::kCheck, {260, 104, 64, 10}},
                     {0xFFFF, L"Static", L"布置方式：", kChild, {194, 122, 44, 8}},
                     {Gw::IDC_LAYOUT, L"ComboBox", L"", platform::dialogstyle::kDropList, {240, 120, 84, 60}},
                     {Gw::IDC_SAVE_SECTION, L"Button", L"保存横断", platform::dialogstyle::kCheck, {194, 138, 60, 10}},
                     {Gw::IDC_UPDATE, L"Button", L"关联更新", platform::dialogstyle::kCheck, {260, 138, 50, 10}},
                     {Gw::IDC_SECTION_PATH, L"Edit", L"", platform::dialogstyle::kEdit, {194, 152, 110, 12}},
                     {Gw::IDC_BROWSE, L"Button", L"...", platform::dialogstyle::kButton, {306, 152, 18, 12}},
                     {Gw::IDC_UPDATE_SETTINGS, L"Button", L"设 置", platform::dialogstyle::kButton, {194, 168, 40, 14}},
                     {0xFFFF, L"Button", L"提示", kChild | BS_GROUPBOX, {6, 170, 184, 74}},
                     {Gw::IDC_HINT,
                      L"Edit",
                      L"",
                      kChild | WS_BORDER | ES_MULTILINE | ES_READONLY,
                      {10, 180, 176, 60}},
                     {Gw::IDC_SELECT_LINE, L"Button", L"选线布置", platform::dialogstyle::kButton, {194, 190, 62, 14}},
                     {Gw::IDC_BY_STAKE, L"Button", L"桩号定位布置", platform::dialogstyle::kButton, {262, 190, 62, 14}},
                     {IDOK, L"Button", L"确  定", platform::dialogstyle::kButton, {194, 226, 62, 14}},
                     {IDCANCEL, L"Button", L"取  消", platform::dialogstyle::kButton, {262, 226, 62, 14}}}}},
});

// A radius as kept: "%.3f" with its trailing zeros dropped (the point stays).
CString BusBayRadiusText(double value) {
    CString text;
    text.Format(L"%.3f", value);
    text.TrimRight(L'0');
    return text;
}

// One taper's radius paragraph: the two radii too large for it, and the
// proposal that keeps each one.
CString BusBayTaperProposal(const wchar_t* taper, const wchar_t* first, double r1, const wchar_t* second, double r2,
                            double limit) {
    CString text;
    text.Format(L"%s的%s或者%s太大，两个圆弧的切线长度之和大于%s长度，请参考以下方案：\n", taper, first, second, taper);
    const struct {
        const wchar_t* kept;
        double keptValue;
        const wchar_t* other;
        const wchar_t* intro;
    } plans[2] = {{first, r1, second, L"方案1：如果按照"}, {second, r2, first, L"\n方案2：如果按照"}};
    for (const auto& plan : plans) {
        const double room = limit - plan.keptValue;
        CString line;
        if (room >= 0)
            line.Format(L"%s%s=%.3f，%s必须小于%.3f。", plan.intro, plan.kept, plan.keptValue, plan.other, room);
        else
            line.Format(L"%s%s=%.3f，%s必须小于%.3f，%s和%s都需要修改。", plan.intro, plan.kept, plan.keptValue,
                        plan.kept, limit, first, second);
        text += line;
    }
    return text;
}

// The curve's unit direction at its point nearest the point (in plan), the
// point and its distance along the curve.
bool BusBayFrame(AcDbObjectId curve, AcGePoint3d point, AcGePoint3d& on, AcGeVector3d& direction, double& at,
                 double& length) {
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
    double endParam = 0;
    if (c.openStatus() != Acad::eOk || c->getClosestPointTo(point, on) != Acad::eOk ||
        c->getDistAtPoint(on, at) != Acad::eOk || c->getFirstDeriv(on, direction) != Acad::eOk ||
        c->getEndParam(endParam) != Acad::eOk || c->getDistAtParam(endParam, length) != Acad::eOk)
        return false;
    direction.z = 0;
    if (direction.isZeroLength()) return false;
    direction.normalize();
    return true;
}

bool BusBayPointAt(AcDbObjectId curve, double distance, AcGePoint3d& point, AcGeVector3d& direction) {
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
    if (c.openStatus() != Acad::eOk || c->getPointAtDist(distance, point) != Acad::eOk ||
        c->getFirstDeriv(point, direction) != Acad::eOk)
        return false;
    direction.z = 0;
    if (!direction.isZeroLength()) direction.normalize();
    return true;
}

// The left normal of a plan direction.
AcGeVector3d BusBayLeft(const AcGeVector3d& direction) {
    return AcGeVector3d(-direction.y, direction.x, 0);
}

bool BusBayAsk(CWnd& dialog, const CString& text) {
    return dialog.MessageBox(text, kBusBayWarning, MB_YESNO | MB_ICONWARNING) == IDYES;
}

} // namespace

int BusBayFn() {
    AcApDocument* doc = acDocManager->curDocument();
    const bool locked = doc != nullptr && acDocManager->lockDocument(doc) == Acad::eOk;
    const int result = ShowForChosenRoad<CGangWanTKZHDlg>();
    if (locked) acDocManager->unlockDocument(doc);
    return result;
}

// The stations of a bay: on the edge the taper ends A0 and B0, the platform
// ends A1 and B1 and the outer tangent points T1 and T4; the bay line's ends
// and its fillet picks X2 and X3.
struct CGangWanTKZHDlg::Bay {
    AcDbObjectId edge;
    AcGePoint3d middle = AcGePoint3d::kOrigin, side = AcGePoint3d::kOrigin;
    AcGePoint3d a0, a1, t1, b1, b0, t4;
    AcGePoint3d lineStart, lineEnd, x2, x3;
    AcDbObjectId bayLine;
};

BEGIN_MESSAGE_MAP(CGangWanTKZHDlg, CAcUiDialog)
ON_BN_CLICKED(CGangWanTKZHDlg::IDC_SELECT_LINE, &CGangWanTKZHDlg::OnClickedSelectLine)
ON_BN_CLICKED(CGangWanTKZHDlg::IDC_BY_STAKE, &CGangWanTKZHDlg::OnClickedByStake)
ON_BN_CLICKED(CGangWanTKZHDlg::IDC_SAVE_SECTION, &CGangWanTKZHDlg::OnSwitch)
ON_BN_CLICKED(CGangWanTKZHDlg::IDC_UPDATE, &CGangWanTKZHDlg::OnSwitch)
ON_BN_CLICKED(CGangWanTKZHDlg::IDC_BROWSE, &CGangWanTKZHDlg::OnBrowse)
ON_BN_CLICKED(CGangWanTKZHDlg::IDC_UPDATE_SETTINGS, &CGangWanTKZHDlg::OnUpdateSettings)
ON_CONTROL_RANGE(EN_SETFOCUS, CGangWanTKZHDlg::IDC_R1, CGangWanTKZHDlg::IDC_W, &CGangWanTKZHDlg::OnSetfocusEdit)
ON_CONTROL_RANGE(EN_KILLFOCUS, CGangWanTKZHDlg::IDC_R1, CGangWanTKZHDlg::IDC_W, &CGangWanTKZHDlg::OnKillfocusEdit)
END_MESSAGE_MAP()

CGangWanTKZHDlg::CGangWanTKZHDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

CGangWanTKZHDlg::~CGangWanTKZHDlg() = default;

void CGangWanTKZHDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    for (const BusBayEdit& e : kBusBayEdits)
        DDX_Text(dx, e.id, this->*e.value);
    DDX_Check(dx, IDC_DIM, m_bDim);
    DDX_Check(dx, IDC_DIM_STAKES, m_bDimStakes);
    DDX_Text(dx, IDC_HINT, m_strHint);
    if (dx->m_bSaveAndValidate) {
        ReadFacilitySwitches(*this, kBusBaySwitches, m_bSaveSection, m_bUpdate, m_strSectionPath);
        m_nLayout = std::max(0, m_layout.GetCurSel());
    }
}

void CGangWanTKZHDlg::LoadSettings() {
    DWORD flag = 0;
    if (GetDialogData(L"m_bDim", flag)) m_bDim = flag != 0;
    if (GetDialogData(L"m_bDimSpecStake", flag)) m_bDimStakes = flag != 0;
    for (const BusBayEdit& e : kBusBayEdits)
        if (e.key != nullptr) ReadFacilityValue(*this, e.key, this->*e.value);
    LoadFacilitySwitches(*this, m_bSaveSection, m_bUpdate, m_strSectionPath);
    m_layout.ResetContent();
    m_layout.AddString(L"沿分割带");
    m_layout.AddString(L"沿人行道");
    m_layout.SetCurSel(0);
    if (GetDialogData(L"m_CmbType", flag) && flag <= kAlongSidewalk) m_nLayout = static_cast<int>(flag);
    m_layout.SetCurSel(m_nLayout);
}

void CGangWanTKZHDlg::SaveSettings() {
    SetDialogData(L"m_bDim", static_cast<DWORD>(m_bDim ? 1 : 0));
    SetDialogData(L"m_bDimSpecStake", static_cast<DWORD>(m_bDimStakes ? 1 : 0));
    for (const BusBayEdit& e : kBusBayEdits)
        if (e.key != nullptr) SetDialogData(e.key, BusBayRadiusText(this->*e.value));
    SetDialogData(L"m_CmbType", static_cast<DWORD>(m_nLayout));
    KeepFacilitySwitches(*this, m_staked, m_bSaveSection, m_bUpdate, m_strSectionPath);
}

BOOL CGangWanTKZHDlg::OnInitDialog() {
    SetDialogName(kBusBayDialogName);
    CAcUiDialog::OnInitDialog();
    for (int i = 0; i < 8; ++i) {
        m_edits[i].SubclassDlgItem(kBusBayEdits[i].id, this);
        if (kBusBayEdits[i].key != nullptr)
            m_edits[i].SetInputFloatSim(this->*kBusBayEdits[i].value, 0, 1, kBusBayEdits[i].tip);
        else
            m_edits[i].SetInputFloat(this->*kBusBayEdits[i].value, 0, kBusBayMost, 0, 1, kBusBayEdits[i].tip);
    }
    m_layout.SubclassDlgItem(IDC_LAYOUT, this);
    LoadSettings();
    ShowFacilityPreview(m_preview, *this, IDC_PREVIEW, L"GangWanTKZH.Dwg");
    m_staked = LoadFacilityRoad(m_centreLine, m_stake, m_stakeCode, m_chains);
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
    ShowFacilitySwitches(*this, kBusBaySwitches, m_staked, m_stakeCode, m_bSaveSection, m_bUpdate, m_strSectionPath);
    if (!m_staked) {
        m_bDimStakes = FALSE;
        for (const int id : {int(IDC_BY_STAKE), int(IDC_DIM_STAKES)})
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
    }
    m_dimStyle = CadStyle::GetDimStyle();
    UpdateData(FALSE);
    return TRUE;
}

void CGangWanTKZHDlg::OnSwitch() {
    ReadFacilitySwitches(*this, kBusBaySwitches, m_bSaveSection, m_bUpdate, m_strSectionPath);
}

void CGangWanTKZHDlg::OnBrowse() {
    BrowseFacilitySection(*this, IDC_SECTION_PATH, m_strSectionPath);
}

void CGangWanTKZHDlg::OnUpdateSettings() {
    CDynUpdate update;
    update.SetData(CDynUpdate::eGangWan, m_stakeCode);
    update.ShowDynUpdateUI(this);
}

void CGangWanTKZHDlg::OnSetfocusEdit(UINT id) {
    for (const BusBayEdit& e : kBusBayEdits)
        if (e.id == static_cast<int>(id)) m_preview.BlinkEntity(e.blink, kBusBayBlinkPeriod);
}

void CGangWanTKZHDlg::OnKillfocusEdit(UINT) {
    m_preview.StopBlink();
}

BOOL CGangWanTKZHDlg::PreTranslateMessage(MSG* msg) {
    if (StepFocusByKeys(*this, msg)) return TRUE;
    return CAcUiDialog::PreTranslateMessage(msg);
}

bool CGangWanTKZHDlg::CheckRadii() {
    const double t1 = FitTaper(m_dL1, m_dW).tangent1, t2 = FitTaper(m_dL2, m_dW).tangent1;
    CString text;
    // The tapers: a sum beyond the limit by what makes 0.001 of tangent.
    const struct {
        const wchar_t* taper;
        const wchar_t *first, *second;
        double r1, r2, length, half;
    } tapers[2] = {{L"减速段", L"半径(R1)", L"半径(R2)", m_dR1, m_dR2, m_dL1, t1},
                   {L"加速段", L"半径(R4)", L"半径(R3)", m_dR4, m_dR3, m_dL2, t2}};
    for (const auto& t : tapers) {
        const double sumLimit = m_dW > 0 ? FitTaper(t.length, m_dW).SumLimit() : 0;
        if (t.r1 + t.r2 - sumLimit < (t.half > 0 ? road::kSameLength / t.half : road::kSameLength)) continue;
        if (!text.IsEmpty()) text += L"\n";
        text += BusBayTaperProposal(t.taper, t.first, t.r1, t.second, t.r2, sumLimit);
    }
    // The platform: R2 sits on the deceleration taper, R3 on the
    // acceleration one.
    if (t1 * m_dR2 + t2 * m_dR3 - m_dL >= road::kSameLength) {
        if (!text.IsEmpty()) text += L"\n同时，";
        text += L"R3或者R2太大，按照这个半径绘制的圆弧总切线长度大于站台长度，请减小其中之一。";
    }
    if (text.IsEmpty()) return true;
    text.Replace(L"\n", L"\r\n");
    m_strHint = text;
    return false;
}

CString CGangWanTKZHDlg::CheckNorms() const {
    CString text;
    if (m_dW < kBusBayLeastW) text += CString(L"\n    ") + kBusBayNormW;
    if (m_dL1 < kBusBayL1Range[0] || m_dL1 > kBusBayL1Range[1]) text += CString(L"\n    ") + kBusBayNormL1;
    if (m_dL < kBusBayLeastL) text += CString(L"\n    ") + kBusBayNormL;
    if (m_dL2 < kBusBayL2Range[0] || m_dL2 > kBusBayL2Range[1]) text += CString(L"\n    ") + kBusBayNormL2;
    return text.IsEmpty() ? text : L"如下参数不满足规范要求：" + text;
}

bool CGangWanTKZHDlg::StartPlacement() {
    if (!UpdateData(TRUE)) return false;
    if (!CheckRadii()) {
        SetDlgItemText(IDC_HINT, m_strHint);
        return false;
    }
    const CString norms = CheckNorms();
    if (!norms.IsEmpty() && !BusBayAsk(*this, norms + L"\n是否继续？")) return false;
    SaveSettings();
    BeginEditorCommand();
    return true;
}

void CGangWanTKZHDlg::EndPlacement(bool drawn) {
    CompleteEditorCommand();
    if (drawn) {
        m_drawn = true;
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(TRUE);
    }
}

bool CGangWanTKZHDlg::PickBayEdge(AcDbObjectId& edge) {
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, L"Road-1,ROAD", 0));
    CString prompt;
    prompt.Format(L"\n 多选M / 选择道路%s线:", kBusBayEdgeKinds);
    for (;;) {
        CString keyword = L"M";
        AcGePoint3d point;
        const int picked = DL::mentsel(prompt, keyword, filter.get(), edge, point);
        if (picked == 4) return false;
        if (picked == 2) return true;
        if (picked != 1) {
            acutPrintf(L"\n没有选中 %s 版块线，请重新选择！", kBusBayEdgeKinds);
            continue;
        }
        const modulekit::RbChain many(acutBuildList(RTDXF0, L"*POLYLINE,LINE,ARC", 8, L"Road-1,ROAD", 0));
        for (;;) {
            CString ask;
            ask.Format(L"\n请选择路%s线：", kBusBayEdgeKinds);
            Tarvel::CAcSelSet set;
            if (set.userSelect(ask, nullptr, many.get()) != Tarvel::CAcSelSet::kSelected) return false;
            AcDbObjectIdArray edges;
            set.asArray(edges);
            if (edges.length() == 1) {
                edge = edges[0];
                return true;
            }
            if (edges.length() > 1 && JoinCurves(edges, edge)) return true;
            acutPrintf(L"\n所选择的边线不连续，请重新选择。");
        }
    }
}

void CGangWanTKZHDlg::OnClickedSelectLine() {
    if (!StartPlacement()) return;
    bool drawn = false;
    for (;;) {
        AcDbObjectId edge;
        if (!PickBayEdge(edge)) break;
        Tarvel::CAcUiPrPoint pick(L"\n请点取港湾停靠站中点", nullptr);
        if (pick.go() != Tarvel::CAcUiPrBase::kNormal) break;
        AcGePoint3d middle;
        if (!CurvePub::GetPtOnCurve(edge, pick.value(), middle, 0)) middle = pick.value();
        KV::UndoM();
        if (PlaceBay(edge, middle, false)) drawn = true;
    }
    EndPlacement(drawn);
}

void CGangWanTKZHDlg::OnClickedByStake() {
    if (!StartPlacement()) return;
    bool drawn = false;
    double first = 0, last = 0;
    m_stake.GetStakeRange(first, last);
    for (;;) {
        GetStationJig jig(&m_stake, false);
        double stake = 0;
        if (!jig.GetStation(stake, L"\n请选择桩号：")) break;
        if (stake < std::min(first, last) - road::kSameStake || stake > std::max(first, last) + road::kSameStake) {
            acutPrintf(L"\n桩号超出范围，请重新输入桩号!");
            continue;
        }
        AcGePoint3d centre;
        AcDbObjectId piece;
        ads_name pieceName = {0, 0};
        Road road;
        if (!m_stake.Zh_GetPt(stake, centre, piece) || acdbGetAdsName(pieceName, piece) != Acad::eOk ||
            !road.GetRoadEnt(pieceName, centre, false, 0, 0))
            continue;
        acedInitGet(0, L"L");
        wchar_t word[16] = {};
        const int answered = acedGetKword(L"\n桩号方向左侧 L / <回车右侧>", word, 16);
        if (answered != RTNORM && answered != RTNONE) continue;
        const CArray<RoadEnt, RoadEnt&>& side = answered == RTNORM ? road.m_LRoadEnt : road.m_RRoadEnt;
        AcDbObjectId edge;
        if (m_nLayout == kAlongSidewalk) {
            for (INT_PTR i = 0; i < side.GetSize() && edge.isNull(); ++i)
                if (RoadPub::EntIsOnLayer(side[i].id, L"Road")) edge = side[i].id;
            if (edge.isNull()) {
                acutPrintf(L"\n没有找到道路人行道线，如果不存在所选择版块类型，建议更换一种布设方式进行布设！");
                continue;
            }
        } else {
            AcDbObjectIdArray separators;
            for (INT_PTR i = 0; i < side.GetSize(); ++i)
                if (RoadPub::EntIsOnLayer(side[i].id, L"Road-1")) separators.append(side[i].id);
            if (separators.isEmpty()) {
                acutPrintf(L"\n没有找到道路侧分带线，如果不存在所选择版块类型，建议更换一种布设方式进行布设！");
                continue;
            }
            edge = separators.length() % 2 == 0 || separators.length() == 1 ? separators[0] : separators[1];
        }
        double angle = 0;
        AcDbObjectId square;
        if (!m_stake.GetRoadAng(stake, angle) ||
            !KV::CreateLine(centre, centre + AcGeVector3d(-std::sin(angle), std::cos(angle), 0), square))
            continue;
        AcGePoint3d middle;
        AcDbObjectPointer<AcDbCurve> opened(edge, AcDb::kForRead);
        const bool readable = opened.openStatus() == Acad::eOk;
        opened.close();
        const int crossings = readable ? IntersectCurveWithLine(edge, square, middle) : 0;
        Tarvel::eraseEntity(square);
        if (!readable) {
            acutPrintf(L"\n打开边线失败,请重新选择。");
            continue;
        }
        if (crossings == 0) {
            acutPrintf(L"\n无法获取港湾停靠站中点位置，在此处布设港湾停靠站失败！");
            continue;
        }
        KV::UndoM();
        if (PlaceBay(edge, middle, true)) drawn = true;
    }
    EndPlacement(drawn);
}

bool CGangWanTKZHDlg::PlaceBay(AcDbObjectId edge, AcGePoint3d middle, bool checkBoards) {
    Tarvel::CAcUiPrPoint sidePick(L"\n请指定行车方向和停靠站凸起方向", nullptr, middle);
    if (sidePick.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    Bay bay;
    bay.edge = edge;
    bay.middle = middle;
    bay.side = sidePick.value();
    AcDbObjectIdArray lines;
    const int count = checkBoards ? CheckBoards(edge, middle, bay.side, lines) : 1;
    if (count < 0) return false;
    if (!DrawBay(bay, true)) return false;
    // The further board lines take the same bay, without dimensions and
    // labels, from their point nearest the midpoint.
    for (int i = 1; i < lines.length(); ++i) {
        Bay next = bay;
        next.edge = lines[i];
        AcDbObjectPointer<AcDbCurve> line(lines[i], AcDb::kForRead);
        if (line.openStatus() != Acad::eOk || line->getClosestPointTo(bay.middle, next.middle) != Acad::eOk) continue;
        line.close();
        DrawBay(next, false);
    }
    if (m_staked) RecordBayRange(bay);
    return true;
}

int CGangWanTKZHDlg::CheckBoards(AcDbObjectId edge, AcGePoint3d middle, AcGePoint3d side, AcDbObjectIdArray& lines) {
    lines.setLogicalLength(0);
    AcDbObjectIdArray across;
    int flag = 0;
    GetRoadLinesAcross(edge, middle, across, flag);
    AcGePoint3d on;
    AcGeVector3d direction;
    double at = 0, length = 0;
    if (!BusBayFrame(edge, middle, on, direction, at, length)) return -1;
    AcGeVector3d normal = BusBayLeft(direction);
    if (normal.dotProduct(side - middle) < 0) normal = -normal;
    AcDbObjectId fence;
    if (!KV::CreateLine(on - normal * kBusBayFenceBack, on + normal * kBusBayFenceReach, fence)) return -1;
    std::vector<std::pair<double, AcDbObjectId>> met;
    for (const AcDbObjectId id : across) {
        AcGePoint3dArray hits;
        AcDbObjectPointer<AcDbCurve> a(id, AcDb::kForRead);
        AcDbObjectPointer<AcDbCurve> f(fence, AcDb::kForRead);
        if (a.openStatus() != Acad::eOk || f.openStatus() != Acad::eOk ||
            a->intersectWith(f.object(), AcDb::kOnBothOperands, hits) != Acad::eOk || hits.isEmpty())
            continue;
        met.emplace_back(hits[0].distanceTo(on - normal * kBusBayFenceBack), id);
    }
    Tarvel::eraseEntity(fence);
    std::stable_sort(met.begin(), met.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (met.empty()) return 0;
    if (met.front().second != edge) {
        if (met.back().second != edge) return 0;
        std::reverse(met.begin(), met.end());
    }
    lines.append(edge);
    if (RoadPub::EntIsOnLayer(edge, L"Axis")) return 0;
    const auto gap = [&](size_t i) { return std::fabs(met[i + 1].first - met[i].first); };
    if (!RoadPub::EntIsOnLayer(edge, L"ROAD")) {
        if (met.size() > 2 && RoadPub::EntIsOnLayer(met[1].second, L"Road-1") &&
            RoadPub::EntIsOnLayer(met[2].second, L"ROAD")) {
            const double separator = gap(0);
            const bool narrowed = separator > kBusBayWideSeparator;
            const double sidewalk = met.size() > 2 ? gap(1) : 0;
            const bool fails = narrowed ? separator <= m_dW
                                        : sidewalk <= 0 || m_dW / sidewalk > kBusBaySidewalkShare ||
                                              sidewalk - m_dW < kBusBaySidewalkLeast;
            if (fails &&
                !BusBayAsk(*this, narrowed ? L"当前港湾停靠站不满足如下规范：\n    分隔带宽度 >=4m 时，压缩分隔带布置。"
                                             L"车道宽度要小于分割带宽度.\n    分隔带宽度 <4m 时，压缩人行道布置。人行道的缩减"
                                             L"不得超过40%，并不得小于3m\n\n是否继续？"
                                           : L"当前港湾停靠站不满足如下规范：\n    分隔带宽度 >=4m 时，压缩分隔带布置。"
                                             L"车道宽度要小于分割带宽度.\n    分隔带宽度 <4 时，压缩人行道布置。人行道的缩减"
                                             L"不得超过40%，并不得小于3m\n\n是否继续？"))
                return -1;
            lines.append(met[1].second);
            lines.append(met[2].second);
            return 3;
        }
        return 1;
    }
    if (met.size() < 2) return 0;
    const double sidewalk = gap(0);
    if (sidewalk <= 0) return 0;
    if (m_dW / sidewalk > kBusBaySidewalkShare || sidewalk - m_dW < kBusBaySidewalkLeast) {
        if (!BusBayAsk(*this, L"当前港湾停靠站不满足如下规范：\n    人行道的缩减不得超过40%，并不得小于3m.\n\n是否继续？"))
            return -1;
        return 1;
    }
    return 0;
}

bool CGangWanTKZHDlg::DrawBay(Bay& bay, bool labels) {
    AcGePoint3d on;
    AcGeVector3d direction;
    double at = 0, length = 0;
    if (!BusBayFrame(bay.edge, bay.middle, on, direction, at, length)) return false;
    bay.middle = on;
    // Along the edge: +along towards the side point's side of the
    // perpendicular (the driving direction), the bay on the side point's
    // side of the edge.
    const double along = direction.dotProduct(bay.side - on) >= 0 ? 1 : -1;
    const double t1 = FitTaper(m_dL1, m_dW).tangent1, t2 = FitTaper(m_dL2, m_dW).tangent1;
    const double half = m_dL / 2;
    const double slowReach = t1 * m_dR1 + half + m_dL1, fastReach = t2 * m_dR4 + half + m_dL2;
    const double slowAt = at - along * slowReach, fastAt = at + along * fastReach;
    const bool slowOff = slowAt < 0 || slowAt > length, fastOff = fastAt < 0 || fastAt > length;
    if (slowOff || fastOff) {
        const bool startShort = (slowOff && slowAt < 0) || (fastOff && fastAt < 0);
        const bool endShort = (slowOff && slowAt > length) || (fastOff && fastAt > length);
        acutPrintf(startShort && endShort ? L"\n提示：输入的停靠站长度大于选定的边线总长度(总长度太短)。\n解决方法：请减小总长度或者多选择几根边线。"
                   : startShort ? L"\n提示：输入的停靠站长度大于选定的边线总长度(中点左边太短)。\n解决方法：请减小总长度或者多选择几根边线。"
                                : L"\n提示：输入的停靠站长度大于选定的边线总长度(中点右边太短)。\n解决方法：请减小总长度或者多选择几根边线。");
        return false;
    }
    const double outward = BusBayLeft(direction).dotProduct(bay.side - on) >= 0 ? 1 : -1;
    AcGeVector3d dirA1, dirB1, unused;
    if (!BusBayPointAt(bay.edge, at - along * (half + m_dL1), bay.a0, unused) ||
        !BusBayPointAt(bay.edge, at - along * half, bay.a1, dirA1) ||
        !BusBayPointAt(bay.edge, at - along * slowReach, bay.t1, unused) ||
        !BusBayPointAt(bay.edge, at + along * half, bay.b1, dirB1) ||
        !BusBayPointAt(bay.edge, at + along * (half + m_dL2), bay.b0, unused) ||
        !BusBayPointAt(bay.edge, at + along * fastReach, bay.t4, unused))
        return false;
    // The bay's lines are straight offsets of the edge: on an edge that
    // curves within the bay they would be chords, the bay too shallow.
    const AcGeLine3d chord(bay.t1, bay.t4);
    const AcGeTol onEdge(road::kSamePoint, road::kSamePoint);
    for (const AcGePoint3d& p : {bay.a0, bay.a1, on, bay.b1, bay.b0}) {
        if (chord.isOn(p, onEdge)) continue;
        acutPrintf(L"\n提示：边线在停靠站范围内是曲线，港湾停靠站只能布设在直线边线上。");
        return false;
    }
    bay.lineStart = bay.a1 + BusBayLeft(dirA1) * (outward * m_dW);
    bay.lineEnd = bay.b1 + BusBayLeft(dirB1) * (outward * m_dW);
    AcGePoint3d lineMiddle;
    if (!CreateLineOnCurveLayer(bay.lineStart, bay.lineEnd, bay.edge, lineMiddle, bay.bayLine)) return false;
    // R2 sits on the deceleration taper, R3 on the acceleration one.
    if (!GetPointFromFoot(bay.bayLine, t1 * m_dR2, bay.lineStart, &bay.x2)) bay.x2 = bay.lineStart;
    if (!GetPointFromFoot(bay.bayLine, t2 * m_dR3, bay.lineEnd, &bay.x3)) bay.x3 = bay.lineEnd;
    double removed = 0;
    if (!CutCurveBetween(bay.edge, bay.a0, bay.b0, removed)) {
        acutPrintf(L"\n打断实体失败。请检查该处是否有重合的线。");
        Tarvel::eraseEntity(bay.bayLine);
        Tarvel::highlightEntity(bay.edge);
        return false;
    }
    if (!DrawTapers(bay, labels)) return false;
    if (labels && m_bDim) {
        CAliDimArray dims;
        AcGePoint3d nearA1, nearB1, nearM;
        ExtendPoint(bay.lineStart, bay.a1, nearA1, kBusBayDimOffset);
        ExtendPoint(bay.lineEnd, bay.b1, nearB1, kBusBayDimOffset);
        ExtendPoint(bay.a1, bay.middle, nearM, bay.middle.y > bay.a1.y ? kBusBayDimOffset : -kBusBayDimOffset);
        AddAlignedDim(bay.a0, bay.a1, nearA1, m_dL1, dims);
        AddAlignedDim(bay.a1, bay.b1, nearA1, m_dL, dims);
        AddAlignedDim(bay.b1, bay.b0, nearB1, m_dL2, dims);
        AddAlignedDim(bay.middle, lineMiddle, nearM, m_dW, dims);
        DrawAlignedDims(dims, m_dimStyle);
    }
    return true;
}

bool CGangWanTKZHDlg::DrawTapers(Bay& bay, bool labels) {
    const modulekit::RbChain pieces(acutBuildList(RTDXF0, L"*POLYLINE,LINE,ARC", 0));
    AcDbObjectId pieceA0, pieceB0;
    SelectCurveAtPoint(bay.a0, pieces.get(), &pieceA0);
    SelectCurveAtPoint(bay.b0, pieces.get(), &pieceB0);
    AcGePoint3d middle;
    AcDbObjectId slow, fast;
    // On the edge's layer, which the bay line has (the edge is cut).
    if (!CreateLineOnCurveLayer(bay.a0, bay.lineStart, bay.bayLine, middle, slow) ||
        !CreateLineOnCurveLayer(bay.b0, bay.lineEnd, bay.bayLine, middle, fast))
        return false;
    const FacilityEchoOff echo;
    const double t1 = FitTaper(m_dL1, m_dW).tangent1, t2 = FitTaper(m_dL2, m_dW).tangent1;
    const struct {
        double radius;
        AcDbObjectId one, two;
        AcGePoint3d corner, pickOne;
        AcDbObjectId trimmed;
        AcGePoint3d from;
        double reach;
        double leader;
        bool trimmedFirst;
        AcDbObjectId taperMark;
        const wchar_t* trace;
    } corners[4] = {
        {m_dR1, pieceA0, slow, bay.a0, bay.t1, slow, bay.a0, t1 * m_dR1, -1, false, {}, L"\n起点倒角失败1."},
        {m_dR2, slow, bay.bayLine, bay.lineStart, bay.x2, slow, bay.lineStart, t1 * m_dR2, 1, true, slow,
         L"\n起点倒角失败2."},
        {m_dR4, pieceB0, fast, bay.b0, bay.t4, fast, bay.b0, t2 * m_dR4, -1, false, {}, L"\n终点倒角失败1."},
        {m_dR3, fast, bay.bayLine, bay.lineEnd, bay.x3, fast, bay.lineEnd, t2 * m_dR3, 1, true, fast,
         L"\n终点倒角失败2."}};
    for (const auto& c : corners) {
        if (std::fabs(c.radius) <= road::kSameRadius) continue;
        AcGePoint3d trim;
        if (!GetPointFromFoot(c.trimmed, c.reach, c.from, &trim)) trim = c.from;
        // The taper's pick first when it is the first curve.
        const AcGePoint3d pickOne = c.trimmedFirst ? trim : c.pickOne;
        const AcGePoint3d pickTwo = c.trimmedFirst ? c.pickOne : trim;
        AcDbObjectId arc;
        AcGePoint3d tangentOne, tangentTwo;
        if (c.one.isNull() ||
            !JckPub::EntDjCopy(c.one, c.two, c.radius, c.corner, arc, tangentOne, tangentTwo, pickOne, pickTwo) ||
            arc.isNull()) {
            // A corner left sharp is no bay of the dialog's radii.
            acutPrintf(c.trace);
            return false;
        }
        MarkCurveExtractEnd(arc, true, tangentOne);
        if (!c.taperMark.isNull()) CurvePub::MarkExtractPoint(c.taperMark, CurvePub::kExtractBothPoints);
        if (labels && m_bDim) AddArcRadiusDim(arc, m_dimStyle, kBusBayDimLayer, c.leader);
    }
    CurvePub::MarkExtractPoint(bay.bayLine, CurvePub::kExtractBothPoints);
    if (labels && m_staked && m_bDimStakes) {
        CStakeDim stakes;
        if (stakes.Set(m_stakeCode, false)) {
            for (const AcGePoint3d& p : {bay.a0, bay.lineStart, bay.b0, bay.lineEnd}) {
                double stake = 0;
                if (m_stake.Pt_GetZh(p, stake)) stakes.SpeStkDim(stake);
            }
        }
    }
    return true;
}

void CGangWanTKZHDlg::RecordBayRange(const Bay& bay) {
    double from = 0, to = 0;
    if (!m_stake.Pt_GetZh(bay.t1, from) || !m_stake.Pt_GetZh(bay.t4, to)) return;
    AcArray<CStakeRange> ranges;
    ranges.append(CStakeRange(from, to));
    RefreshFacilityRanges(m_stakeCode, m_strSectionPath, ranges, CDynUpdate::eGangWan, false, false, m_refreshTarget);
}

void CGangWanTKZHDlg::UpdateSections() {
    RefreshPendingFacilityRanges(m_stakeCode, m_strSectionPath, CDynUpdate::eGangWan, m_bSaveSection, m_bUpdate,
                                 m_refreshTarget);
}

void CGangWanTKZHDlg::OnOK() {
    UpdateData(TRUE);
    if (m_staked && m_drawn) {
        UpdateSections();
        m_drawn = false;
    }
    CAcUiDialog::OnOK();
}

} // namespace planworks
