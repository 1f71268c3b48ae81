// Station query and label: the query of a station, the dynamic query that
// follows the cursor and the station label.
#include "rampmarks/labels/querylabels.h"

#include "rampmarks/labels/elevlabels.h"

#include "labelframe.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curvetools/stakedim.h"
#include "roadcore/curvetools/stakedimunit.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cmath>

namespace rampmarks {
namespace {

using QueryIds = CQueryAndDimStakeDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kReportList;

// Shown in both the elevation and the grade field when no design file is set.
constexpr const wchar_t* kNoDesignFile = L"没有设计标高文件";
// The order must match the values array that OnDynamic passes to Show.
constexpr const wchar_t* kRowNames[7] = {L"桩号", L"坐标X", L"坐标Y", L"方位角", L"曲率半径", L"高程", L"坡度"};
// Size of the station mark on the screen; MarkStation converts it to drawing units, so the mark
// looks the same at any zoom.
constexpr double kMarkPixels = 20;
constexpr int kRightClick = 25;

platform::ResourceTable QueryTemplates() {
    platform::DialogTemplate d{.id = QueryIds::IDD,
                               .caption = L"单桩查询与标注",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 230, 200},
                               .fontName = L"宋体",
                               .fontSize = 9};
    const struct {
        UINT id;
        const wchar_t* label;
    } rows[] = {{QueryIds::IDC_STAKE, L"指定桩号:"},   {QueryIds::IDC_X, L"坐标X:"},          {QueryIds::IDC_Y, L"坐标Y:"},
                {QueryIds::IDC_BEARING, L"方位角:"},   {QueryIds::IDC_RADIUS, L"曲率半径:"},  {QueryIds::IDC_FILE, L"纵断设计标高文件:"},
                {QueryIds::IDC_ELEVATION, L"设计标高:"}, {QueryIds::IDC_GRADE, L"纵向坡度:"}, {QueryIds::IDC_CORRECTION, L"修正值:"}};
    // Rows are 16 units apart from 6 on, so the sixth one, the design file, lies at 6 + 5 * 16 =
    // 86. The open button below is placed at that same 86 and must move with it if rows are added.
    short y = 6;
    for (const auto& r : rows) {
        d.controls.push_back({0xFFFF, L"Static", r.label, kChild, {6, static_cast<short>(y + 2), 70, 8}});
        // The station is the one field the user can type in; the other eight show results.
        d.controls.push_back({r.id, L"Edit", L"", kEdit | (r.id == QueryIds::IDC_STAKE ? 0u : ES_READONLY),
                              {80, y, 100, 12}});
        y = static_cast<short>(y + 16);
    }
    d.controls.push_back({QueryIds::IDC_QUERY, L"Button", L"查询", kButton, {184, 6, 40, 12}});
    d.controls.push_back({QueryIds::IDC_OPEN, L"Button", L"打开", kButton, {184, 86, 40, 12}});
    d.controls.push_back({QueryIds::IDC_DYNAMIC, L"Button", L"动态查询", kButton, {6, 180, 50, 14}});
    d.controls.push_back({IDOK, L"Button", L"标注", kButton | BS_DEFPUSHBUTTON, {120, 180, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"退出", kButton, {176, 180, 50, 14}});
    // The floating window has neither caption nor buttons, so it is closed by the loop in
    // OnDynamic.
    platform::DialogTemplate floating{.id = CDynamicQueryDlg::IDD,
                                      .caption = L"",
                                      .style = WS_POPUP,
                                      .rect = {0, 0, 127, 100},
                                      .fontName = L"宋体",
                                      .fontSize = 9};
    floating.controls = {{CDynamicQueryDlg::IDC_GRID, L"SysListView32", L"", kReportList, {0, 0, 127, 100}}};
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    table.dialogs.push_back(std::move(floating));
    return table;
}

const platform::ResourceRegistration kQueryResources(QueryTemplates());

// Relies on the nine edit ids being consecutive, in the order of m_fields, starting with the
// station. ShowFields relies on the same order.
int FieldIndex(int id) {
    return id - QueryIds::IDC_STAKE;
}

} // namespace

// --- CDynamicQueryDlg -------------------------------------------------------------

CDynamicQueryDlg::CDynamicQueryDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kQueryResources.Module()) {}

CDynamicQueryDlg::~CDynamicQueryDlg() = default;

void CDynamicQueryDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GRID, m_grid);
}

BOOL CDynamicQueryDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_grid.InsertColumn(0, L"曲线信息", LVCFMT_LEFT, 57);
    m_grid.InsertColumn(1, L"", LVCFMT_LEFT, 133);
    // The seven rows are created here; Show then sets texts in existing rows, so the window must
    // be created before Show is called.
    for (int i = 0; i < 7; ++i)
        m_grid.InsertItem(i, kRowNames[i]);
    return TRUE;
}

// Taking a reference to an array of seven makes the compiler reject an array of another size.
void CDynamicQueryDlg::Show(const CString (&values)[7]) {
    for (int i = 0; i < 7; ++i)
        m_grid.SetItemText(i, 1, values[i]);
}

// --- the command -------------------------------------------------------------------

int QueryAndDimOneStakeFn() {
    acedRetNil();
    // The filter asks for lines, arcs and polylines on layer AXIS that carry extended data of an
    // application whose name begins with DOZI. The last 0 ends the argument list.
    modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"AXIS", -3, 1001, L"DOZI*", 0));
    AcDbObjectId road;
    for (;;) {
        CString keywords;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n 回车退出 / 点取定义过桩号的道路中心线:", keywords, filter.get(), road, at);
        // A result of 2 goes on with the road picked, 0 ends the command, and any other value asks
        // again.
        if (rc == 2) break;
        if (rc != 0) return RTNORM;
        acutPrintf(L"\n没有选中指定实体,请重新选择.");
    }
    EchoOff echo;
    CAcModuleResourceOverride resources(kQueryResources.Module());
    CQueryAndDimStakeDlg dialog(road);
    dialog.DoModal();
    return RTNORM;
}

// --- CQueryAndDimStakeDlg ---------------------------------------------------------

BEGIN_MESSAGE_MAP(CQueryAndDimStakeDlg, CAcUiDialog)
ON_BN_CLICKED(CQueryAndDimStakeDlg::IDC_QUERY, &CQueryAndDimStakeDlg::OnQuery)
ON_BN_CLICKED(CQueryAndDimStakeDlg::IDC_DYNAMIC, &CQueryAndDimStakeDlg::OnDynamic)
ON_BN_CLICKED(CQueryAndDimStakeDlg::IDC_OPEN, &CQueryAndDimStakeDlg::OnOpen)
END_MESSAGE_MAP()

CQueryAndDimStakeDlg::CQueryAndDimStakeDlg(AcDbObjectId road, CWnd* parent)
    : CAcUiDialog(IDD, parent, kQueryResources.Module()), m_roadId(road) {
    // Gives the station edit a text even when OnInitDialog stops before the first query.
    m_fields[0] = L"0";
}

CQueryAndDimStakeDlg::~CQueryAndDimStakeDlg() = default;

// Converts a continuous station, as the members hold it, to the text shown with broken chainage
// applied. CheckStation goes the other way with GetRealStake.
CString CQueryAndDimStakeDlg::StationText(double station) const {
    return DL::SetBCStakePrec(m_brokenChain.GetBCStake(station, false), -1, false);
}

void CQueryAndDimStakeDlg::ReadDesign(const CString& path) {
    m_sDesignFile = path;
    // A fresh object drops the points of the file read before. With an empty path it stays empty,
    // and QueryStation shows the "no file" text instead.
    m_design = ZDM::CZdmSjgFile();
    if (!path.IsEmpty()) m_design.Read(path, &m_brokenChain);
    m_fields[FieldIndex(IDC_FILE)] = path;
}

BOOL CQueryAndDimStakeDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    if (!DL::GetDimPrec(m_nPrec)) {
        DebugPrintf(L"\n 取标注精度失败!");
        m_nPrec = 3;
    }
    m_bRoad = m_road.Set(m_roadId, false);
    // The dialog still opens, but CheckStation refuses each request while m_bRoad is false, so
    // querying, dynamic query and labelling do nothing.
    if (!m_bRoad) {
        MessageBox(L"搜索道路失败!", L"Tarvel提示", MB_OK | MB_ICONWARNING);
        ShowFields();
        return TRUE;
    }
    m_dScale = ScaleFactor();
    m_dHeight = LabelTextHeight();
    m_set.GetSet();
    DL::GetRoadStakeCode(m_roadId, m_sStakeCode);
    m_brokenChain.SetStakeCode(m_sStakeCode);
    if (!HhQx::GetQxDataArr_DefineZh(m_roadId, m_curves, L"DOZI_" + m_sStakeCode)) {
        acutPrintf(L"\n错误：无法提取曲线信息。");
        ShowFields();
        return TRUE;
    }
    // Comes after SetStakeCode because the design file is read with the broken chain.
    ReadDesign(DefaultRoadFile(m_sStakeCode, CProjManager::eBgs));
    double first = 0, last = 0;
    m_road.GetStakeRange(first, last);
    // Both ends of the road go through text with three decimals, the form in which OnDynamic also
    // stores a station. CheckStation compares typed stations with these values.
    KV::ReadPlainNumber(KV::FloatToStr(first, 3), m_dFirst);
    KV::ReadPlainNumber(KV::FloatToStr(last, 3), m_dLast);
    m_dStake = m_dFirst;
    QueryStation(m_dStake);
    // QueryStation does not write the station field, so it is set here.
    m_fields[0] = StationText(m_dStake);
    ShowFields();
    return TRUE;
}

// Fills the result fields from the road, the curve data and the design file, in that order. A
// failed point or bearing lookup returns early and leaves the remaining fields with the text they
// had. The station passed in is continuous, not the broken-chain form.
void CQueryAndDimStakeDlg::QueryStation(double a) {
    AcGePoint3d p;
    AcDbObjectId piece;
    if (!m_road.Zh_GetPt(a, p, piece)) {
        DebugPrintf(L"CalData:Zh_GetPt false!");
        return;
    }
    const double in[3] = {p.x, p.y, p.z};
    double survey[3] = {0, 0, 0};
    DL::TransCoord(in, survey, 0);
    m_fields[FieldIndex(IDC_X)] = DL::FormatString(survey[0], m_nPrec, true);
    m_fields[FieldIndex(IDC_Y)] = DL::FormatString(survey[1], m_nPrec, true);
    double angle = 0;
    if (!m_road.GetRoadAng(a, angle)) {
        DebugPrintf(L"CalData:GetRoadAng false!");
        return;
    }
    m_fields[FieldIndex(IDC_BEARING)] = DL::FormatString(angle, m_nPrec, true);
    const CString kind = CStakeDim::GetCurveTypeStr(piece);
    CString& radius = m_fields[FieldIndex(IDC_RADIUS)];
    // A straight piece has no finite radius, so a fixed text is shown and the search through the
    // curves is skipped.
    if (kind == L"Z") {
        radius = L"无穷大";
    } else {
        for (INT_PTR i = 0; i < m_curves.GetSize(); ++i) {
            // Station at the start of the current element: the start of the curve plus the lengths
            // of the elements passed so far. It must therefore grow after the comparison, at the
            // end of the inner loop.
            double s0 = m_curves[i].dStartStk;
            for (INT_PTR j = 0; j < m_curves[i].m_qxdyArr.GetSize(); ++j) {
                const HhQx::CQxdy& e = m_curves[i].m_qxdyArr[j];
                if (e.entId == piece) {
                    double r = e.R1;
                    // On a spiral the curvature changes evenly with the distance d from its start:
                    // 1/r = 1/R1 + d/A² when it tightens, minus when it opens. For A = 100, R1 =
                    // 500 and R2 = 200, d = 10 gives 500 * 10000 / 15000 = 333.333, and d = 30,
                    // the full length, gives 200. Other element types use R1 as it is.
                    if (e.nType == 2) {
                        const double a2 = e.A * e.A, d = a - s0;
                        r = e.R1 > e.R2 ? e.R1 * a2 / (a2 + d * e.R1) : e.R1 * a2 / (a2 - d * e.R1);
                    }
                    radius.Format(L"%.3f", r);
                }
                s0 += e.L;
            }
        }
    }
    if (m_sDesignFile.IsEmpty()) {
        m_fields[FieldIndex(IDC_ELEVATION)] = kNoDesignFile;
        m_fields[FieldIndex(IDC_GRADE)] = kNoDesignFile;
        return;
    }
    const auto& points = m_design.gradePoints;
    // A station beyond the first or last grade point by more than ten tolerances has no design
    // values, so the last three fields are left untouched. The empty test must come first, as
    // points[0] is read after it.
    if (points.GetSize() == 0 || a < points[0].stake - kStationTol * 10 ||
        a > points[points.GetSize() - 1].stake + kStationTol * 10)
        return;
    double elevation = 0;
    if (m_design.ZdmCalSjElev(a, elevation, false)) m_fields[FieldIndex(IDC_ELEVATION)] = DL::FormatString(elevation, m_nPrec, true);
    int behind = -1, ahead = -1;
    double grade = 0;
    // The grade lookup needs the index that StkGetPosition delivers, so it runs just when that
    // call succeeds.
    if (m_design.StkGetPosition(a, behind, ahead) && m_design.BgsGetSuccSlp(behind, grade))
        m_fields[FieldIndex(IDC_GRADE)] = DL::FormatString(grade, m_nPrec, true);
    m_fields[FieldIndex(IDC_CORRECTION)] = DL::FormatString(m_design.ZdmCalDeltaY(a), m_nPrec, true);
}

void CQueryAndDimStakeDlg::ShowFields() {
    for (int i = 0; i < 9; ++i)
        SetDlgItemText(IDC_STAKE + i, m_fields[i]);
}

// Turns the typed text into a continuous station within the road's range. On failure it returns
// false, with a balloon at the edit giving the reason unless there is no road, and the caller must
// not use the station.
bool CQueryAndDimStakeDlg::CheckStation(double& station) {
    CString text;
    GetDlgItemText(IDC_STAKE, text);
    text.Trim();
    CWnd* edit = GetDlgItem(IDC_STAKE);
    const auto tip = [&](const CString& message) {
        DL::ShowToolTip(edit, L"Tarvel提示", message.GetString(), 64, 4000);
        return false;
    };
    if (!m_bRoad) return false;
    // A break in the chainage can leave a gap, so the text may name a station that does not exist.
    // This is tested before the conversion.
    if (!m_brokenChain.IsHaveStake(text)) return tip(L"受断链影响,桩号 " + text + L" 不存在");
    station = m_brokenChain.GetRealStake(text, true);
    // A station outside an end by no more than the tolerance is accepted as typed and is not moved
    // to the end.
    if (station - m_dFirst < -kStationTol) return tip(L"桩号 " + text + L" 小于最小桩号 " + StationText(m_dFirst));
    if (station - m_dLast > kStationTol) return tip(L"桩号 " + text + L" 大于最大桩号 " + StationText(m_dLast));
    return true;
}

void CQueryAndDimStakeDlg::MarkStation() const {
    AcGePoint3d p;
    AcDbObjectId piece;
    if (!m_road.Zh_GetPt(m_dStake, p, piece)) {
        DebugPrintf(L"QadQuery:Zh_GetPt false!");
        return;
    }
    double theta = 0;
    m_road.GetRoadAng(m_dStake, theta);
    // Used when a variable cannot be read; both values together give a mark length of 20 * 500 /
    // 1000 = 10 units.
    double pixels = 1000, view = 500;
    resbuf value;
    if (acedGetVar(L"screensize", &value) == RTNORM) pixels = value.restype == RTPOINT ? value.resval.rpoint[1] : 200;
    if (acedGetVar(L"viewsize", &value) == RTNORM && value.restype == RTREAL) view = value.resval.rreal;
    // viewsize is the height of the view in drawing units and screensize its height in pixels, so
    // view / pixels is the size of one pixel.
    const double length = kMarkPixels * view / pixels;
    const auto line = [](const AcGePoint3d& a, const AcGePoint3d& b) {
        const ads_point from = {a.x, a.y, a.z}, to = {b.x, b.y, b.z};
        // acedGrDraw draws temporary vectors, not entities: nothing enters the drawing, and marks
        // from earlier queries stay until a redraw.
        acedGrDraw(from, to, 1, 0);
    };
    const double half = ge::kPi / 2;
    // A crossbar at right angles to the road, 20 pixels to either side of the station.
    line(ge::polar(p, theta + half, length), ge::polar(p, theta - half, length));
    const AcGePoint3d q = ge::polar(p, theta, length);
    line(p, q);
    // The two strokes of the arrow head run back from the tip, 30 degrees to either side of the
    // shaft and half its length.
    line(q, ge::polar(q, theta - ge::kPi + ge::kPi / 6, length / 2));
    line(q, ge::polar(q, theta - ge::kPi - ge::kPi / 6, length / 2));
    KV::FlushAcadGraphicsQueue();
}

void CQueryAndDimStakeDlg::OnQuery() {
    double station = 0;
    if (!CheckStation(station)) return;
    m_dStake = station;
    QueryStation(m_dStake);
    // Field 0 takes the text as typed. Without this, ShowFields would put the former station back
    // into the edit.
    GetDlgItemText(IDC_STAKE, m_fields[0]);
    ShowFields();
    MarkStation();
}

void CQueryAndDimStakeDlg::OnDynamic() {
    // The station to return to if the user leaves without picking. An invalid entry stops the
    // dynamic query before it starts.
    double remembered = 0;
    if (!CheckStation(remembered)) return;
    // Hands control to the drawing editor. Each way out of the loop is a break, so
    // CompleteEditorCommand below is reached and brings the dialog back.
    BeginEditorCommand();
    CDynamicQueryDlg floating;
    {
        CAcModuleResourceOverride resources(kQueryResources.Module());
        floating.Create(CDynamicQueryDlg::IDD, nullptr);
        // Shown without activation, so the drawing keeps the input that acedGrRead waits for.
        floating.ShowWindow(SW_SHOWNOACTIVATE);
    }
    bool keep = false;
    for (;;) {
        int type = 0;
        resbuf input{};
        if (acedGrRead(1, &type, &input) != RTNORM) break; // Esc: as a right click
        if (type == kRightClick) break;
        // 5 is a cursor movement and 3 a picked point; other input, such as keys, is ignored.
        if (type != 3 && type != 5) continue;
        const AcGePoint3d at(input.resval.rpoint[0], input.resval.rpoint[1], input.resval.rpoint[2]);
        double station = 0;
        if (!m_road.Pt_GetZh(at, station)) {
            DebugPrintf(L"CalData:Pt_GetZh false!");
            continue;
        }
        // The query uses the station at full precision, while m_dStake keeps its three-decimal
        // form.
        QueryStation(station);
        KV::ReadPlainNumber(KV::FloatToStr(station, 3), m_dStake);
        CString letter;
        CString values[7] = {DL::FormatString(m_brokenChain.AdjustStake(m_dStake, letter), m_nPrec, true),
                             m_fields[FieldIndex(IDC_X)],
                             m_fields[FieldIndex(IDC_Y)],
                             m_fields[FieldIndex(IDC_BEARING)],
                             m_fields[FieldIndex(IDC_RADIUS)],
                             m_fields[FieldIndex(IDC_ELEVATION)],
                             m_fields[FieldIndex(IDC_GRADE)]};
        floating.Show(values);
        // Draws at m_dStake, which must therefore be set before this call.
        MarkStation();
        if (type == 3) {
            keep = true;
            break;
        }
    }
    // The loop has overwritten the result fields, so restoring the station also needs a new query.
    if (!keep) {
        m_dStake = remembered;
        QueryStation(m_dStake);
    }
    floating.DestroyWindow();
    m_fields[0] = StationText(m_dStake);
    CompleteEditorCommand();
    ShowFields();
}

void CQueryAndDimStakeDlg::OnOpen() {
    CString folder;
    DL::GetCurPrjDir(folder);
    // The station code of the road is proposed as the file name.
    CFileDialog dialog(TRUE, L"bgs", m_sStakeCode, OFN_FILEMUSTEXIST,
                       L"纵断面设计标高文件(*.bgs)|*.bgs|Excel文件(*.xls)|*.xls|", this);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    ReadDesign(dialog.GetPathName());
    // Queries the last accepted station, not a text typed since; ShowFields then puts that
    // station's text back into the edit.
    QueryStation(m_dStake);
    ShowFields();
}

// The base OnOK is not called, so the dialog stays open and further stations can be labelled.
void CQueryAndDimStakeDlg::OnOK() {
    double station = 0;
    if (!CheckStation(station)) return;
    m_dStake = station;
    CStakeDimUnit unit;
    unit.m_dStake = station;
    m_road.Zh_GetPt(station, unit.m_pt, unit.m_idAxis);
    m_road.GetRoadAng(station, unit.m_dAng);
    // Runs after Zh_GetPt, which is handed the same m_idAxis, so the id found here replaces the
    // one from the point lookup.
    m_road.Zh_GetId(station, unit.m_idAxis);
    unit.m_sAppName = L"MANU_STK_" + m_sStakeCode;
    // The unit borrows the chain by pointer. It is a local and ends before the dialog that owns
    // the chain.
    unit.m_pBrokenChain = &m_brokenChain;
    unit.Dim(m_set, m_dLast, m_dHeight);
    KV::FlushAcadGraphicsQueue();
}

void CQueryAndDimStakeDlg::OnCancel() {
    // This just marks the modal loop as finished; the dialog object is a local of the command
    // function, so the calls below still run with it alive.
    CAcUiDialog::OnCancel();
    acedCommand(RTSTR, L"_.REGEN", RTNONE);
    acedRedraw(nullptr, 1); // the marks are temporary vectors: gone with the redraw
}

} // namespace rampmarks
