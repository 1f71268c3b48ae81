// The control point coordinate table: its rows gathered from the selected
// road nodes, its dialog and the command "CreateCtrlPntTable".
#include "scheduleui/creation/ctrlpointdlg.h"

#include "scheduleui/creation/commands.h"
#include "scheduleui/creation/creationflow.h"

#include "schedules/generators/ctrlpntgen.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"

#include "dbframe/appxdata.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "ed/aced.h"

#include <memory>

namespace {

namespace style = platform::dialogstyle;

// Draws a coordinate table of the road nodes selected in the drawing. The command gathers one row
// for each node that opens, before the dialog appears; the dialog only chooses the output
// settings, and cancelling drops the rows. For the elevation column each node is matched to its
// nearest centre line, whose stake code leads to the profile file in the project folder. A missing
// road, code, file or elevation does not stop the run: the row then shows zero.
const platform::ResourceRegistration kCtrlPointResources({
    .dialogs = {{.id = CCtrlPointDlg::IDD,
                 .caption = L"道路控制点坐标表",
                 .style = style::kModal,
                 .rect = {0, 0, 230, 98},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Button", L"输出方式", style::kChild | BS_GROUPBOX, {7, 7, 216, 66}},
                              {0xffff, L"Static", L"AutoCAD出图：", style::kChild, {14, 19, 56, 10}},
                              {0xffff, L"Static", L"Office出图：", style::kChild, {14, 43, 56, 10}},
                              {CCtrlPointDlg::IDC_MODEL, L"Button", L"模型空间", style::kRadio | WS_GROUP,
                               {14, 31, 60, 10}},
                              {CCtrlPointDlg::IDC_SINGLE_LAYOUT, L"Button", L"单布局空间", style::kRadio,
                               {80, 31, 60, 10}},
                              {CCtrlPointDlg::IDC_LAYOUTS, L"Button", L"多布局空间", style::kRadio, {146, 31, 60, 10}},
                              {CCtrlPointDlg::IDC_WORD, L"Button", L"Word 格式", style::kRadio, {80, 43, 60, 10}},
                              {CCtrlPointDlg::IDC_EXCEL, L"Button", L"Excel 格式", style::kRadio, {146, 43, 60, 10}},
                              {CCtrlPointDlg::IDC_DRAW_BORDER, L"Button", L"绘制图框", style::kCheck | WS_GROUP,
                               {14, 57, 50, 10}},
                              {CCtrlPointDlg::IDC_FRAME, L"ComboBox", L"", style::kDropList, {70, 55, 50, 80}},
                              {CCtrlPointDlg::IDC_STYLE, L"Button", L"出图设置", style::kButton, {160, 55, 50, 14}},
                              {IDOK, L"Button", L"绘制", style::kButton | BS_DEFPUSHBUTTON, {110, 78, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", style::kButton, {170, 78, 50, 14}}}}},
});

// The radio ids are listed in the order of the m_nDrawtype values, 0 to 4.
const scheduleui::OutputGroupIds kCtrlPointOutputGroup{
    {CCtrlPointDlg::IDC_MODEL, CCtrlPointDlg::IDC_SINGLE_LAYOUT, CCtrlPointDlg::IDC_LAYOUTS, CCtrlPointDlg::IDC_WORD,
     CCtrlPointDlg::IDC_EXCEL},
    CCtrlPointDlg::IDC_DRAW_BORDER,
    CCtrlPointDlg::IDC_FRAME,
    CCtrlPointDlg::IDC_STYLE};

// A node lying this close to a centre line's end takes that road without
// the other curves being measured (drawing units; the nodes are placed on
// the ends they mark).
constexpr double kCtrlNodeAtEnd = 0.00001;

// Without a stored value the argument keeps what it held, which makes the member's earlier value
// the default.
void ReadCtrlPointValue(const CCtrlPointDlg& dialog, const wchar_t* name, int& value) {
    DWORD stored = 0;
    if (dialog.GetDialogData(name, stored)) value = static_cast<int>(stored);
}

// Fixed at six decimals, so 1234.5 becomes "1234.500000". An elevation that could not be found
// reads "0.000000", the same as a true zero.
CString CtrlPointNumber(double value) {
    CString text;
    text.Format(L"%.6f", value);
    return text;
}

// The curve of the ids nearest to the point and its nearest point; false
// when none opens as a curve.
bool NearestRoadCurve(const AcDbObjectIdArray& curves, const AcGePoint3d& point, AcDbObjectId& road,
                      AcGePoint3d& nearest) {
    bool found = false;
    // Has no meaning until found is set; the first measured curve is taken whatever its distance.
    double best = 0.0;
    for (int i = 0; i < curves.length(); ++i) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, curves[i], AcDb::kForRead) != Acad::eOk || curve == nullptr) continue;
        AcGePoint3d start, end, closest;
        bool atEnd = false;
        // The ends are compared before any closest point is computed, since a node normally sits
        // on the end it marks. A distance of 0.000004 counts as being at the end, 0.00002 does
        // not.
        if (curve->getStartPoint(start) == Acad::eOk && start.distanceTo(point) <= kCtrlNodeAtEnd) {
            closest = start;
            atEnd = true;
        } else if (curve->getEndPoint(end) == Acad::eOk && end.distanceTo(point) <= kCtrlNodeAtEnd) {
            closest = end;
            atEnd = true;
        }
        // The false argument keeps the closest point on the curve itself instead of on its
        // extension. The result is held in a variable so that the curve is closed before a failed
        // one is skipped.
        const bool measured = atEnd || curve->getClosestPointTo(point, closest, false) == Acad::eOk;
        curve->close();
        if (!measured) continue;
        const double distance = closest.distanceTo(point);
        // A curve ending at the node replaces even a nearer earlier one. If one road passes
        // through the node at distance 0 and a later one ends there, the later one is taken.
        if (atEnd || !found || distance < best) {
            found = true;
            best = distance;
            road = curves[i];
            nearest = closest;
        }
        // When several roads end at the same node, the first in the selection's order decides.
        if (atEnd) break;
    }
    return found;
}

} // namespace

IMPLEMENT_DYNAMIC(CCtrlPointDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CCtrlPointDlg, CAcUiDialog)
ON_BN_CLICKED(CCtrlPointDlg::IDC_MODEL, &CCtrlPointDlg::OnOutputChanged)
ON_BN_CLICKED(CCtrlPointDlg::IDC_SINGLE_LAYOUT, &CCtrlPointDlg::OnOutputChanged)
ON_BN_CLICKED(CCtrlPointDlg::IDC_LAYOUTS, &CCtrlPointDlg::OnOutputChanged)
ON_BN_CLICKED(CCtrlPointDlg::IDC_WORD, &CCtrlPointDlg::OnOutputChanged)
ON_BN_CLICKED(CCtrlPointDlg::IDC_EXCEL, &CCtrlPointDlg::OnOutputChanged)
ON_BN_CLICKED(CCtrlPointDlg::IDC_DRAW_BORDER, &CCtrlPointDlg::OnOutputChanged)
ON_CBN_SELCHANGE(CCtrlPointDlg::IDC_FRAME, &CCtrlPointDlg::OnFrameChanged)
ON_BN_CLICKED(CCtrlPointDlg::IDC_STYLE, &CCtrlPointDlg::OnStyle)
END_MESSAGE_MAP()

CCtrlPointDlg::CCtrlPointDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kCtrlPointResources.Module()) {}

void CCtrlPointDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FRAME, m_cbFrame);
    // Gives the position of the checked button within the group that starts at IDC_MODEL, so
    // reordering the radio buttons in the template would change the meaning of stored values.
    DDX_Radio(dx, IDC_MODEL, m_nDrawtype);
    DDX_Check(dx, IDC_DRAW_BORDER, m_bDrawBorder);
}

BOOL CCtrlPointDlg::OnInitDialog() {
    // Set ahead of the reads below, which look up the stored values by dialog.
    SetDialogName(L"VORL::CCtrlPointDlg");
    // The exchange run by the base class attaches m_cbFrame, which FillFrameList needs further
    // down.
    CAcUiDialog::OnInitDialog();
    ReadCtrlPointValue(*this, L"m_nBorderType", m_nBorderType);
    ReadCtrlPointValue(*this, L"m_nDrawtype", m_nDrawtype);
    int drawBorder = m_bDrawBorder;
    ReadCtrlPointValue(*this, L"m_bDrawBorder", drawBorder);
    m_bDrawBorder = drawBorder != 0 ? TRUE : FALSE;
    // Values outside the five radio buttons or the five frame sizes fall back to model space and
    // A3.
    if (m_nDrawtype < 0 || m_nDrawtype > 4) m_nDrawtype = 0;
    if (m_nBorderType < 0 || m_nBorderType > 4) m_nBorderType = 3;
    UpdateData(FALSE);
    scheduleui::FillFrameList(m_cbFrame, m_nBorderType);
    // With kThroughCheck the frame list is enabled only when the output is a drawing and the
    // border is checked, so Word and Excel disable it whatever the flag says.
    scheduleui::ApplyOutputRule(*this, kCtrlPointOutputGroup, m_nDrawtype, m_bDrawBorder != FALSE,
                                scheduleui::FrameListRule::kThroughCheck);
    return TRUE;
}

void CCtrlPointDlg::OnOutputChanged() {
    // The clicked button has already changed state by now, so the rule is applied to the new
    // choice.
    UpdateData(TRUE);
    scheduleui::ApplyOutputRule(*this, kCtrlPointOutputGroup, m_nDrawtype, m_bDrawBorder != FALSE,
                                scheduleui::FrameListRule::kThroughCheck);
}

void CCtrlPointDlg::OnFrameChanged() {
    m_nBorderType = scheduleui::SelectedFrameType(m_cbFrame, m_nBorderType);
}

void CCtrlPointDlg::OnStyle() {
    scheduleui::EditKindStyle(kCtrlPntTable, this);
}

void CCtrlPointDlg::OnOK() {
    UpdateData(TRUE);
    // Read again from the list; with no selection the member keeps its value.
    m_nBorderType = scheduleui::SelectedFrameType(m_cbFrame, m_nBorderType);
    SetDialogData(L"m_nBorderType", static_cast<DWORD>(m_nBorderType));
    SetDialogData(L"m_nDrawtype", static_cast<DWORD>(m_nDrawtype));
    SetDialogData(L"m_bDrawBorder", static_cast<DWORD>(m_bDrawBorder != FALSE ? 1 : 0));
    CAcUiDialog::OnOK();
}

namespace scheduleui {

// Returns 0.0 for each failure on the way, so a caller cannot tell a missing profile from an
// elevation of zero.
double GetDesignElevationAt(const AcGePoint3d& point, const resbuf* roadFilter) {
    CadView::ozm_pan2v(point);
    Tarvel::CAcSelSet roads;
    // The search for centre lines is repeated for each node, so the time taken grows with nodes
    // times roads.
    if (roads.allSelect(roadFilter) != Tarvel::CAcSelSet::kSelected) return 0.0;
    AcDbObjectIdArray curves;
    roads.asArray(curves);
    AcDbObjectId road;
    AcGePoint3d nearest;
    if (!NearestRoadCurve(curves, point, road, nearest)) return 0.0;
    CRoadStake stakes;
    double station = 0.0;
    CString stakeCode;
    // The station is taken from the nearest point on the road and not from the given point, which
    // may lie beside the centre line.
    if (!stakes.Set(road, false) || !stakes.Pt_GetZh(road, nearest, station)) return 0.0;
    if (!DL::GetRoadStakeCode(road, stakeCode)) return 0.0;
    // The code becomes part of a file name below; one unfit for that turns empty and ends the
    // search.
    stakeCode = UsableStakeCode(stakeCode);
    CString folder;
    if (stakeCode.IsEmpty() || !DL::GetCurPrjDir(folder)) return 0.0;
    CBrokenChain chain;
    // The chain needs its stake code before the profile is read, because Read is given the chain.
    chain.SetStakeCode(stakeCode);
    CString path;
    path.Format(L"%s\\%s.bgs", folder.GetString(), stakeCode.GetString());
    if (!IsDataFile(path)) return 0.0;
    ZDM::CZdmSjgFile profile;
    double elevation = 0.0;
    // The design elevation every other table and the stake labels give:
    // on a vertical curve, the curve's.
    if (!profile.Read(path, &chain) || !profile.ZdmCalSjElev(station, elevation, true)) return 0.0;
    return elevation;
}

void GatherCtrlPntRows(const AcDbObjectIdArray& nodes, CtrlPntArray& rows) {
    modulekit::RbChain roadFilter(acutBuildList(RTDXF0, L"*polyline,line,arc", 8, L"AXIS", 0));
    AcDbViewTableRecord view;
    // The view is remembered here because GetDesignElevationAt moves it for each node; it is set
    // back after the loop.
    CadView::CCadView::GetCurrentView(view);
    for (int i = 0; i < nodes.length(); ++i) {
        // A node that does not open as a block reference is skipped, so there may be fewer rows
        // than nodes.
        AcDbBlockReference* node = nullptr;
        if (acdbOpenObject(node, nodes[i], AcDb::kForRead) != Acad::eOk || node == nullptr) continue;
        const AcGePoint3d position = node->position();
        Tarvel::CAppXdata data(L"RJCDBH");
        data.getXdata(node);
        // Closed as soon as position and extended data are taken, before the elevation search
        // opens other entities.
        node->close();
        CTRLPTB_STRUCT row;
        data.getStringAt(1000, row.m_text[0], 0);
        const double drawing[3] = {position.x, position.y, position.z};
        double survey[3] = {0.0, 0.0, 0.0};
        DL::TransCoord(drawing, survey, 0);
        // The two survey coordinates go in with the second first, unlike the drawing's x and y
        // after them: a survey result of (500, 3000) fills the columns with 3000 and then 500.
        row.m_text[1] = CtrlPointNumber(survey[1]);
        row.m_text[2] = CtrlPointNumber(survey[0]);
        row.m_text[3] = CtrlPointNumber(position.x);
        row.m_text[4] = CtrlPointNumber(position.y);
        row.m_text[5] = CtrlPointNumber(GetDesignElevationAt(position, roadFilter.get()));
        // Inserting at the front reverses the selection order: nodes A, B, C give rows C, B, A.
        rows.InsertAt(0, row);
    }
    CadView::CCadView::SetCurrentView(view, 1);
}

void CreateCtrlPntTableCommand() {
    // Lets through only inserts of the block "DLVR" that carry extended data of "RJCDBH", the
    // application whose string GatherCtrlPntRows puts in the first column.
    modulekit::RbChain nodeFilter(acutBuildList(RTDXF0, L"INSERT", 2, L"DLVR", -3, 1001, L"RJCDBH", 0));
    Tarvel::CAcSelSet selected;
    AcDbObjectIdArray nodes;
    if (selected.userSelect(L"选择要绘表道路节点编号:", nullptr, nodeFilter.get()) == Tarvel::CAcSelSet::kSelected)
        selected.asArray(nodes);
    // A cancelled selection and one that matches nothing both arrive here with an empty array.
    if (nodes.isEmpty()) {
        acutPrintf(L"\n未选中任何实体！");
        return;
    }
    CtrlPntArray rows;
    // Done ahead of the dialog and outside the undo group, which opens only once the dialog is
    // confirmed.
    GatherCtrlPntRows(nodes, rows);

    CCtrlPointDlg dialog;
    if (dialog.DoModal() != IDOK) return;

    CreationUndoGroup undo;
    CCtrlPntTable generator;
    // Has to come before the project name is emptied, since this call fills it in.
    FillCommonFields(generator, kCtrlPntTable, dialog.m_nDrawtype, dialog.m_nBorderType,
                     dialog.m_bDrawBorder != FALSE);
    // The table keeps its rows itself: no project, road or related file.
    generator.m_strPrjName.Empty();
    generator.m_rows.Append(rows);
    generator.DrawTable();
}

} // namespace scheduleui
