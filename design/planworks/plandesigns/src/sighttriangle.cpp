// Sight triangles at an at-grade junction (sighttriangle.h).
#include "planworks/plandesigns/sighttriangle.h"

#include "planworks/facilities/kerbramp.h"
#include "planworks/facilities/plangeometry.h"
#include "planworks/junctiontools/junctiondims.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/model/roadgrade.h"
#include "roadstore/htmlview.h"
#include "roadstore/stkcd.h"
#include "roadstore/roadtol.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"
#include "dbframe/dbutil.h"
#include "editorkit/prompts.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

#include <cmath>
#include <cwchar>
#include <memory>

namespace planworks {
namespace {

// Runs a command that draws the sight triangle between two lane axes. A modal dialog turns each
// speed into a stopping sight distance through a table, read from the criterion database or else
// built in, and on confirmation checks the distances against it and stores the speeds and
// switches. Only after the dialog has closed are the axes picked, their crossing found and a point
// measured out along each. The axis pieces, the sight line, a hatch and optional dimensions and a
// group follow. The dialog object carries the values from one stage to the next, so it has to
// outlive its window.
constexpr const wchar_t* kSightDialogName = L"VORL:DRAWSJSJX";
constexpr double kSightLeast = 0.1;
constexpr double kSightMost = 99999;
constexpr double kSightDefaultSt1 = 30;
constexpr double kSightDefaultSt2 = 20;
// The distance when no row of the table reaches the speed.
constexpr double kSightBeyondTable = 100;
// The dimension lines lie this far outside the triangle.
constexpr double kSightDimOffset = 2.0;
// Text above the dimension line.
constexpr int kSightDimAbove = 2;
// The hatch angle's degrees, with pi as this drawing has always taken it:
// 3.1415926, not road::kStoredPi (3.1415926535) nor ge::kPi, so that the
// hatches drawn keep the angle they were drawn with.
constexpr double kSightHatchPi = 3.1415926;
constexpr double kSightHatchScale = 0.1;
// The built-in table (speed km/h, stopping sight distance m).
constexpr double kSightBuiltIn[][2] = {{10, 10}, {15, 15}, {20, 20}, {25, 25}, {30, 30},
                                       {35, 35}, {40, 40}, {45, 50}, {50, 60}, {60, 75}};

using Dlg = CDRAWSJSJXDLG;
using platform::dialogstyle::kChild;

const platform::ResourceRegistration kSightDialogResources({
    .dialogs = {{.id = Dlg::IDD,
                 .caption = L"视距三角形",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 300, 170},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {Dlg::IDC_PREVIEW, L"Button", L"", kChild | WS_BORDER, {6, 6, 120, 120}},
                     {0xFFFF, L"Static", L"交叉口设计时速(V1):", kChild, {132, 10, 80, 8}},
                     {Dlg::IDC_SPEED1, L"ComboBox", L"", platform::dialogstyle::kDropList, {214, 8, 50, 80}},
                     {0xFFFF, L"Static", L"(km/h)", kChild, {268, 10, 28, 8}},
                     {0xFFFF, L"Static", L"停车视距(St1):", kChild, {132, 28, 80, 8}},
                     {Dlg::IDC_ST1, L"Edit", L"", platform::dialogstyle::kEdit, {214, 26, 50, 12}},
                     {0xFFFF, L"Static", L"(m)", kChild, {268, 28, 28, 8}},
                     {0xFFFF, L"Static", L"交叉口设计时速(V2):", kChild, {132, 46, 80, 8}},
                     {Dlg::IDC_SPEED2, L"ComboBox", L"", platform::dialogstyle::kDropList, {214, 44, 50, 80}},
                     {0xFFFF, L"Static", L"(km/h)", kChild, {268, 46, 28, 8}},
                     {0xFFFF, L"Static", L"停车视距(St2):", kChild, {132, 64, 80, 8}},
                     {Dlg::IDC_ST2, L"Edit", L"", platform::dialogstyle::kEdit, {214, 62, 50, 12}},
                     {0xFFFF, L"Static", L"(m)", kChild, {268, 64, 28, 8}},
                     {Dlg::IDC_GROUP, L"Button", L"对象编组", platform::dialogstyle::kCheck, {132, 82, 60, 10}},
                     {Dlg::IDC_DIM, L"Button", L"标注尺寸", platform::dialogstyle::kCheck, {200, 82, 60, 10}},
                     {Dlg::IDC_VIEW_NORM, L"Button", L"查看规范", platform::dialogstyle::kButton, {132, 140, 48, 14}},
                     {Dlg::IDC_CONFIRM, L"Button", L"确定", platform::dialogstyle::kButton, {186, 140, 48, 14}},
                     {Dlg::IDC_CLOSE, L"Button", L"取消", platform::dialogstyle::kButton, {240, 140, 48, 14}}}}},
});

// The speed the combo box shows selected (0 when none).
CString SelectedSpeedText(const CComboBox& box) {
    CString text;
    const int at = box.GetCurSel();
    if (at >= 0) box.GetLBText(at, text);
    return text;
}

// The list item starting with the saved text, else the first.
void SelectSavedSpeed(CComboBox& box, const CString& saved) {
    // The search matches by prefix from the top, so a saved "30" finds the item 30. A speed the
    // present table does not list, such as 80 against the built-in rows, falls back to item 0.
    const int at = box.FindString(-1, saved);
    box.SetCurSel(at >= 0 ? at : 0);
}

// The axis clone on "PP-COM" cut down to its piece between the points.
bool CopyCurvePiece(AcDbObjectId axis, const AcGePoint3d& from, const AcGePoint3d& to, AcDbObjectId& piece) {
    AcDbObjectPointer<AcDbCurve> curve(axis, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    // The clone is in no database yet, so it belongs to this function until Append succeeds, and a
    // failure before that has to delete it.
    auto* copy = AcDbCurve::cast(curve->clone());
    if (copy == nullptr) return false;
    copy->setLayer(kJunctionDesignLayer);
    if (KV::Append(copy, piece) != Acad::eOk) {
        delete copy;
        return false;
    }
    copy->close();
    if (TrimCurveToPiece(piece, from, to)) return true;
    // A failed trim would otherwise leave a full-length copy of the axis in the drawing.
    KV::Erase(piece);
    return false;
}

// A temporary closed outline of the triangle's three sides (the caller
// erases it); null when they do not join.
AcDbObjectId TriangleOutline(const AcDbObjectIdArray& sides) {
    // The join works on clones, so the sides that stay in the drawing are untouched. The clones
    // are freed right after it, whatever it gave.
    AcArray<void*> copies;
    for (const AcDbObjectId id : sides) {
        AcDbObjectPointer<AcDbCurve> side(id, AcDb::kForRead);
        if (side.openStatus() != Acad::eOk) continue;
        if (auto* copy = AcDbCurve::cast(side->clone())) copies.append(copy);
    }
    AcDbCurve* joined = CurvePub::CurvesComposite(copies, false, road::kJoinedEnds);
    for (void* copy : copies)
        delete static_cast<AcDbCurve*>(copy);
    auto* outline = AcDbPolyline::cast(joined);
    if (outline == nullptr) {
        delete joined;
        return AcDbObjectId::kNull;
    }
    outline->setClosed(true);
    AcDbObjectId id;
    if (KV::Append(outline, id) != Acad::eOk) {
        delete outline;
        return AcDbObjectId::kNull;
    }
    outline->close();
    return id;
}

} // namespace

int DrawSightTriangleFn() {
    acedGetArgs(); // read and ignored
    KV::UndoM();
    DL::MakeLayer(kJunctionDesignLayer, false);
    AcApDocument* doc = acDocManager->curDocument();
    // The unlock below runs only if this lock was granted, which keeps the two calls paired. Both
    // the dialog and the drawing run under it.
    const bool locked = doc != nullptr && acDocManager->lockDocument(doc) == Acad::eOk;
    {
        CAcModuleResourceOverride resources;
        CDRAWSJSJXDLG dialog;
        // Drawing waits until DoModal has returned, because the axes are picked in the drawing
        // window. Cancelling draws nothing, and the command still ends with RTNORM.
        if (dialog.DoModal() == IDOK) dialog.DrawSightTriangle();
    }
    if (locked) acDocManager->unlockDocument(doc);
    acedRetVoid();
    return RTNORM;
}

// Two queries with the same sort order give speeds and distances as parallel lists, paired by
// index. Every failure returns false with the table empty, never half filled; two empty lists
// count as success.
bool ReadStopSightTable(CAdoForDL& db, StopSightTable& table) {
    table.RemoveAll();
    CStringArray speeds, distances;
    if (db.GetRecordFromDB(L"select Speed from Stop_Sight_Distance order by Speed asc", speeds) < 0 ||
        db.GetRecordFromDB(L"select SafeStopDis from Stop_Sight_Distance order by Speed asc", distances) < 0 ||
        speeds.GetSize() != distances.GetSize())
        return false;
    // The table's cells by the row rule: one that is no number refuses it.
    for (INT_PTR i = 0; i < speeds.GetSize(); ++i) {
        StopSightRow row{};
        if (!KV::ReadPlainNumber(speeds[i], row.speed) || !KV::ReadPlainNumber(distances[i], row.distance)) {
            table.RemoveAll();
            return false;
        }
        table.Add(row);
    }
    return true;
}

// A speed of the dialog's speed lists (the texts it fills them with).
static double SpeedOf(const CString& text) {
    double speed = 0;
    KV::ReadPlainNumber(text, speed);
    return speed;
}

void FillBuiltInStopSightTable(StopSightTable& table) {
    table.RemoveAll();
    for (const auto& row : kSightBuiltIn)
        table.Add(StopSightRow{row[0], row[1]});
}

// Takes the first row whose speed is not below the one asked for, so the rows have to be in
// ascending order. With the built-in rows 42 gives 50 from the row for 45, 60 gives 75, and 61
// passes the last row and gives 100, as any speed does with an empty table.
double LookupStopSightDistance(const StopSightTable& table, double speed) {
    for (INT_PTR i = 0; i < table.GetSize(); ++i)
        if (!(table[i].speed < speed)) return table[i].distance;
    return kSightBeyondTable;
}

CString StopSightSpeedText(double speed) {
    CString text;
    text.Format(L"%f", speed);
    // The zeros go first and the point second: 30.000000 becomes "30." and then "30", while
    // 7.500000 stops at "7.5". The point shields the zeros before it, so 30 does not shrink to 3.
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

BEGIN_MESSAGE_MAP(CDRAWSJSJXDLG, CAcUiDialog)
ON_BN_CLICKED(CDRAWSJSJXDLG::IDC_CONFIRM, &CDRAWSJSJXDLG::OnConfirm)
ON_BN_CLICKED(CDRAWSJSJXDLG::IDC_CLOSE, &CDRAWSJSJXDLG::OnCancel)
ON_BN_CLICKED(CDRAWSJSJXDLG::IDC_GROUP, &CDRAWSJSJXDLG::OnCheckGroup)
ON_BN_CLICKED(CDRAWSJSJXDLG::IDC_DIM, &CDRAWSJSJXDLG::OnCheckDim)
ON_CBN_SELCHANGE(CDRAWSJSJXDLG::IDC_SPEED1, &CDRAWSJSJXDLG::OnSelchangeSpeed1)
ON_CBN_SELCHANGE(CDRAWSJSJXDLG::IDC_SPEED2, &CDRAWSJSJXDLG::OnSelchangeSpeed2)
ON_BN_CLICKED(CDRAWSJSJXDLG::IDC_VIEW_NORM, &CDRAWSJSJXDLG::OnViewNorm)
END_MESSAGE_MAP()

CDRAWSJSJXDLG::CDRAWSJSJXDLG(CWnd* parent) : CAcUiDialog(IDD, parent) {}

CDRAWSJSJXDLG::~CDRAWSJSJXDLG() = default;

BOOL CDRAWSJSJXDLG::DestroyWindow() {
    if (m_help && m_help->GetSafeHwnd() != nullptr) m_help->DestroyWindow();
    return CAcUiDialog::DestroyWindow();
}

void CDRAWSJSJXDLG::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ST1, m_dSt1);
    DDX_Text(dx, IDC_ST2, m_dSt2);
    DDX_Check(dx, IDC_GROUP, m_nGroup);
    DDX_Check(dx, IDC_DIM, m_nDim);
    // The combo boxes are read only on the way from the window to the members. In the other
    // direction LoadDialogSettings makes the selection itself.
    if (dx->m_bSaveAndValidate) {
        m_strV1 = SelectedSpeedText(m_speed1);
        m_strV2 = SelectedSpeedText(m_speed2);
    }
}

// The order matters: controls are attached before they are used, the table is loaded before the
// lists filled from it, and the lists are filled before the saved speeds are looked up in them.
// UpdateData(FALSE) comes last and puts the looked-up distances over the edit boxes' defaults.
BOOL CDRAWSJSJXDLG::OnInitDialog() {
    SetDialogName(kSightDialogName);
    CAcUiDialog::OnInitDialog();
    m_editSt1.SubclassDlgItem(IDC_ST1, this);
    m_editSt2.SubclassDlgItem(IDC_ST2, this);
    m_editSt1.SetInputFloat(kSightDefaultSt1, kSightLeast, kSightMost, 0, 0, nullptr);
    m_editSt2.SetInputFloat(kSightDefaultSt2, kSightLeast, kSightMost, 0, 0, nullptr);
    m_speed1.SubclassDlgItem(IDC_SPEED1, this);
    m_speed2.SubclassDlgItem(IDC_SPEED2, this);
    m_slide.SubclassDlgItem(IDC_PREVIEW, this);
    CString slide;
    slide.Format(L"%s\\sjsjx.sld", g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->SlideFileDir() : L"");
    m_slide.SetFileName(slide);
    m_slide.SetFocus();
    LoadStopSightTable();
    FillSpeedLists();
    LoadDialogSettings();
    UpdateData(FALSE);
    return FALSE; // the focus is on the preview
}

void CDRAWSJSJXDLG::LoadStopSightTable() {
    CAdoForDL db;
    db.AllowShowCntErr(false);
    if (!RoadPub::CntToCriterion(db) || !ReadStopSightTable(db, m_table)) FillBuiltInStopSightTable(m_table);
}

// Sorts a copy of the speeds, which leaves m_table in the order the lookup relies on.
void CDRAWSJSJXDLG::FillSpeedLists() {
    CArray<double, double> speeds;
    for (INT_PTR i = 0; i < m_table.GetSize(); ++i)
        speeds.Add(m_table[i].speed);
    DL::SortDoubleArray(speeds, DL::GetDoublePrec(-1));
    m_speed1.ResetContent();
    m_speed2.ResetContent();
    for (INT_PTR i = 0; i < speeds.GetSize(); ++i) {
        m_speed1.AddString(StopSightSpeedText(speeds[i]));
        m_speed2.AddString(StopSightSpeedText(speeds[i]));
    }
}

void CDRAWSJSJXDLG::LoadDialogSettings() {
    CString text;
    SelectSavedSpeed(m_speed1, GetDialogData(L"V1", text) ? text : CString(L"30"));
    SelectSavedSpeed(m_speed2, GetDialogData(L"V2", text) ? text : CString(L"30"));
    m_strV1 = SelectedSpeedText(m_speed1);
    m_strV2 = SelectedSpeedText(m_speed2);
    // The distances are not among the saved settings and are derived afresh from the speeds; 30
    // gives 30 with the built-in rows. A distance typed in an earlier session does not come back.
    m_dSt1 = LookupStopSightDistance(m_table, SpeedOf(m_strV1));
    m_dSt2 = LookupStopSightDistance(m_table, SpeedOf(m_strV2));
    DWORD value = 0;
    // A switch that was never saved counts as on; a saved number other than 1 is off.
    m_nGroup = !GetDialogData(L"IfGroup", value) || value == 1 ? 1 : 0;
    m_nDim = !GetDialogData(L"IfDim", value) || value == 1 ? 1 : 0;
}

void CDRAWSJSJXDLG::SaveDialogSettings() {
    SetDialogData(L"V1", m_strV1);
    SetDialogData(L"V2", m_strV2);
    SetDialogData(L"IfGroup", static_cast<DWORD>(m_nGroup));
    SetDialogData(L"IfDim", static_cast<DWORD>(m_nDim));
}

// The read comes first because it brings in the new selection and also what was typed in the other
// fields, which the write-back would otherwise cover with old member values.
void CDRAWSJSJXDLG::OnSelchangeSpeed1() {
    UpdateData(TRUE);
    m_dSt1 = LookupStopSightDistance(m_table, SpeedOf(m_strV1));
    UpdateData(FALSE);
}

void CDRAWSJSJXDLG::OnSelchangeSpeed2() {
    UpdateData(TRUE);
    m_dSt2 = LookupStopSightDistance(m_table, SpeedOf(m_strV2));
    UpdateData(FALSE);
}

void CDRAWSJSJXDLG::OnCheckGroup() {
    m_nGroup = m_nGroup != 0 ? 0 : 1;
}

void CDRAWSJSJXDLG::OnCheckDim() {
    m_nDim = m_nDim != 0 ? 0 : 1;
}

void CDRAWSJSJXDLG::OnViewNorm() {
    if (!m_help) m_help = std::make_unique<CHtmlViewDlg>();
    m_help->ShowDialog(L"TCSJ.HTML", this);
}

// Compares the members, so the caller has to run UpdateData(TRUE) first. Each lane that falls
// short adds one line. With the built-in rows and V1 at 45 the minimum is 50, so 49.9 is reported
// and 50 is accepted.
CString CDRAWSJSJXDLG::CheckStopSightDistances() const {
    CString messages, line;
    const double need1 = LookupStopSightDistance(m_table, SpeedOf(m_strV1));
    if (need1 > m_dSt1) {
        line.Format(L"设计时速V1=%s时,停车视距1的最小值为%s,设计值不符合规范;\n", m_strV1.GetString(),
                    StopSightSpeedText(need1).GetString());
        messages += line;
    }
    const double need2 = LookupStopSightDistance(m_table, SpeedOf(m_strV2));
    if (need2 > m_dSt2) {
        line.Format(L"设计时速V2=%s时,停车视距2的最小值为%s,设计值不符合规范;\n", m_strV2.GetString(),
                    StopSightSpeedText(need2).GetString());
        messages += line;
    }
    return messages;
}

void CDRAWSJSJXDLG::OnConfirm() {
    UpdateData(TRUE);
    const CString messages = CheckStopSightDistances();
    if (!messages.IsEmpty() && !KV::MsgYesNo(GetSafeHwnd(), messages + L"是否继续?", true)) return;
    SaveDialogSettings();
    EndDialog(IDOK);
}

bool CDRAWSJSJXDLG::SelectLaneAxes(AcDbObjectIdArray& picked) {
    // The wildcard lets both light and heavy polylines through along with lines and arcs.
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 0));
    const wchar_t* prompts[2] = {L"选择第一条车道轴线", L"选择第二条车道轴线"};
    AcDbObjectId* axes[2] = {&m_axis1, &m_axis2};
    AcGePoint3d* picks[2] = {&m_pick1, &m_pick2};
    for (int i = 0; i < 2; ++i) {
        Tarvel::CAcUiPrEntity prompt(prompts[i], nullptr, filter.get());
        if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return false;
        *axes[i] = prompt.objectId();
        // This point later tells which way to measure from the crossing. It is put on the curve
        // where that works and kept as picked otherwise.
        if (!CurvePub::GetPtOnCurve(*axes[i], prompt.pickPoint(), *picks[i], 0)) *picks[i] = prompt.pickPoint();
        Tarvel::highlightEntity(*axes[i]);
        picked.append(*axes[i]);
    }
    return true;
}

// Draws the two legs as copies of the axes, so an arc or polyline keeps its shape, and joins their
// far ends with the sight line. The group has to be empty on entry, since TriangleOutline takes
// everything in it as a side; for the same reason the hatch is added last.
bool CDRAWSJSJXDLG::DrawTriangleAndHatch(const AcGePoint3d& a, const AcGePoint3d& p0, const AcGePoint3d& b,
                                         AcDbObjectIdArray& group) {
    AcDbObjectId first, second, sight;
    if (!CopyCurvePiece(m_axis1, a, p0, first)) return false;
    if (!CopyCurvePiece(m_axis2, p0, b, second)) return false;
    if (!KV::CreateLine(a, b, sight)) return false;
    group.append(first);
    group.append(second);
    group.append(sight);
    // The hatch lines run parallel to the sight line. With a at (30, 0) and b at (0, 20),
    // atan2(20, -30) gives about 146.3 degrees.
    const double angle = std::atan2(b.y - a.y, b.x - a.x) * 180 / kSightHatchPi;
    // The hatch fills a temporary closed outline of the three sides.
    const AcDbObjectId outline = TriangleOutline(group);
    if (outline.isNull()) return false;
    ads_name name = {0, 0};
    acdbGetAdsName(name, outline);
    const int rc = acedCommand(RTSTR, L".hatch", RTSTR, L"LINE", RTREAL, kSightHatchScale, RTREAL, angle, RTENAME,
                               name, RTSTR, L"", RTNONE);
    ads_name last = {0, 0};
    AcDbObjectId hatch;
    // The command hands back no id, so the newest entity is taken for the hatch. If that is still
    // the outline, nothing was drawn. The outline is erased only after this lookup.
    const bool found = rc == RTNORM && acdbEntLast(last) == RTNORM && acdbGetObjectId(hatch, last) == Acad::eOk &&
                       hatch != outline;
    KV::Erase(outline);
    if (!found) return false;
    group.append(hatch);
    return true;
}

bool CDRAWSJSJXDLG::DrawSightTriangle() {
    AcDbObjectIdArray picked;
    const bool chosen = SelectLaneAxes(picked);
    // Runs before the result is tested, so that a first axis stays highlighted no longer when the
    // second pick is cancelled.
    UnhighlightAll(picked);
    if (!chosen) return false;
    layerInfo(kJunctionDesignLayer).SetCurLayer();
    AcGePoint3d p0, a, b;
    if (!IntersectCurves(m_axis1, m_axis2, p0)) {
        acutPrintf(L"\n 两条车道轴线没有空间交点，不能布置视距三角形!");
        return false;
    }
    // The point lies St1 along the first axis from the crossing, on the side where the axis was
    // picked. Both far points are found before the first entity is drawn, so an axis that is too
    // short adds nothing.
    if (!GetPointAlongCurve(m_axis1, p0, m_pick1, m_dSt1, a)) {
        acutPrintf(L"\n 停车视距(St1)大于第一条道路边线的距离，请减小St1后再布置!");
        return false;
    }
    if (!GetPointAlongCurve(m_axis2, p0, m_pick2, m_dSt2, b)) {
        acutPrintf(L"\n 停车视距(St2)大于第二条道路边线的距离，请减小St2后再布置!");
        return false;
    }
    AcDbObjectIdArray group;
    if (!DrawTriangleAndHatch(a, p0, b, group)) return false;
    if (m_nDim != 0) {
        AcGePoint3d c1, c2;
        // Each dimension is pushed away from the other leg. With the crossing at (0, 0) and b at
        // (0, 20), c1 is (0, -2).
        ExtendPoint(b, p0, c1, kSightDimOffset);
        ExtendPoint(a, p0, c2, kSightDimOffset);
        CAliDimArray dims;
        AddAlignedDim(a, p0, c1, m_dSt1, dims);
        AddAlignedDim(p0, b, c2, m_dSt2, dims);
        ads_name before = {0, 0};
        // Marks the newest entity before the dimensions are drawn, so the loop below meets only
        // what came after it.
        acdbEntLast(before);
        DrawAlignedDims(dims, CadStyle::GetDimStyle());
        // Text above the line on these two dimensions; the style stays.
        ads_name next = {0, 0};
        for (int rc = acdbEntNext(before, next); rc == RTNORM; rc = acdbEntNext(before, next)) {
            AcDbObjectId id;
            if (acdbGetObjectId(id, next) == Acad::eOk) {
                AcDbObjectPointer<AcDbDimension> dim(id, AcDb::kForWrite);
                if (dim.openStatus() == Acad::eOk) dim->setDimtad(kSightDimAbove);
            }
            before[0] = next[0];
            before[1] = next[1];
        }
    }
    if (m_nGroup != 0) {
        // The group takes the two legs, the sight line and the hatch; the dimensions are not added
        // to it.
        AcDbObjectId groupId;
        DL::CreateGroup(group, nullptr, groupId);
    }
    return true;
}

} // namespace planworks
