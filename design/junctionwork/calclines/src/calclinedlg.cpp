/*
 * Asks in a dialog which labels to draw on calculation lines (elevations, distances, cross slopes)
 * and then draws them. The dialog's members carry the settings: OnInitDialog fills them from the
 * stored values, OnOK and OnDestroy read them back from the controls, and LabelLines uses them
 * after the dialog has closed. LabelLines chooses the lines and passes them to DimCalcLines, which
 * collects the points of one line at a time and calls the drawing methods for them. Elevation
 * labels, dots, label height and crown elevations come from the functions shared with the plain
 * labelling command.
 */
#include "junctionwork/calclines/calclinedlg.h"

#include "junctionwork/calclines/calclinedims.h"
#include "junctionwork/calclines/cleanup.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswayset.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/texts.h"
#include "roadstore/dltools.h"

#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/format.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "win/msgbox.h"
#include "commonkit/strtools.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace junctionwork {
namespace {

constexpr double kHalfTurn = std::numbers::pi;
// Points this near (in plan) of a line share one label.
constexpr double kSameLinePlace = 0.1;
// A line this short in plan has no slope, division or distance labels.
constexpr double kShortestLine = 0.001;
// Directions within this past a quarter turn count as reading upside down.
constexpr double kTurnSlack = 0.001;
constexpr double kMillimetresScale = 1000.0;
constexpr int kMostValue = 100000;
constexpr double kUnitFactors[] = {1, 100, 1000};

// Builds the dialog in code as a resource table. The control numbers must agree with those in the
// message map and DoDataExchange; the 0xFFFF entries are fixed texts and the frame, which no code
// here addresses.
platform::ResourceTable DimCalcLineTemplate() {
    platform::DialogTemplate d{.id = CDimCalcLineDlg::IDD,
                               .caption = L"计算线标注",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 181, 118},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
    d.controls.push_back({0xFFFF, L"Button", L"标注参数", kChild | BS_GROUPBOX, {7, 7, 167, 84}});
    d.controls.push_back({CDimCalcLineDlg::IDC_DIM_ELEV, L"Button", L"标注标高", check, {14, 19, 50, 10}});
    d.controls.push_back({CDimCalcLineDlg::IDC_DIM_DIST, L"Button", L"标注距离", check, {14, 35, 50, 10}});
    d.controls.push_back({CDimCalcLineDlg::IDC_DIM_SLOPE, L"Button", L"标注横坡", check, {14, 51, 50, 10}});
    d.controls.push_back({0xFFFF, L"Static", L"标高标注位数:", kChild, {70, 20, 55, 8}});
    d.controls.push_back({CDimCalcLineDlg::IDC_PREC, L"Edit", L"", kEdit, {128, 18, 40, 12}});
    d.controls.push_back({0xFFFF, L"Static", L"单位:", kChild, {70, 36, 55, 8}});
    d.controls.push_back({CDimCalcLineDlg::IDC_UNIT, L"ComboBox", L"", kChild | WS_TABSTOP | CBS_DROPDOWNLIST,
                          {128, 34, 40, 60}});
    d.controls.push_back({0xFFFF, L"Static", L"间隔计算线条数:", kChild, {70, 52, 55, 8}});
    d.controls.push_back({CDimCalcLineDlg::IDC_INTERVAL, L"Edit", L"", kEdit, {128, 50, 40, 12}});
    d.controls.push_back({0xFFFF, L"Static", L"计算线等分份数:", kChild, {70, 68, 55, 8}});
    d.controls.push_back({CDimCalcLineDlg::IDC_PARTS, L"Edit", L"", kEdit, {128, 66, 40, 12}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {35, 97, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {96, 97, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Set up during static initialisation, before a dialog can be made; the constructor falls back on
// its module when it is given no resources.
const platform::ResourceRegistration kDimCalcLineResources(DimCalcLineTemplate());

// The order is fixed: three check boxes, then decimals, interval, parts and unit. OnInitDialog and
// OnDestroy walk their own arrays by the same index, so a new value has to go into all three
// places.
constexpr const wchar_t* kValueNames[] = {L"m_bDimJsxBG", L"m_bDimJsxDist", L"m_bDimJsxHPD", L"m_nEvelPrec",
                                          L"m_nJGNum",    L"m_nDividNum",   L"m_nCurSel"};

int DrawingScale() {
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = static_cast<int>(kMillimetresScale);
    return scale;
}

bool Listed(const AcGePoint3dArray& points, const AcGePoint3d& p) {
    for (const AcGePoint3d& q : points)
        if (ge::planDistance(q, p) < kSameLinePlace) return true;
    return false;
}

// The unit vector a quarter turn to the left in plan: (10,0) gives (0,1). A vector without plan
// length gives a zero vector rather than a division by zero, and an offset along it moves nothing.
AcGeVector3d PlanNormal(const AcGeVector3d& v) {
    AcGeVector3d n(-v.y, v.x, 0);
    const double length = n.length();
    return length > 0 ? n / length : n;
}

// Expects an angle from 0 to 2 pi. The slack shifts both limits the same way, so the two vertical
// directions come out alike: pi / 2 stays, while 1.5 pi counts as upside down and is turned to pi
// / 2.
bool ReadsUpsideDown(double rotation) {
    return rotation > kHalfTurn / 2 + kTurnSlack && rotation < 1.5 * kHalfTurn + kTurnSlack;
}

} // namespace

IMPLEMENT_DYNAMIC(CDimCalcLineDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CDimCalcLineDlg, CAcUiDialog)
ON_BN_CLICKED(CDimCalcLineDlg::IDC_DIM_ELEV, &CDimCalcLineDlg::OnChoiceClicked)
ON_BN_CLICKED(CDimCalcLineDlg::IDC_DIM_DIST, &CDimCalcLineDlg::OnChoiceClicked)
ON_BN_CLICKED(CDimCalcLineDlg::IDC_DIM_SLOPE, &CDimCalcLineDlg::OnChoiceClicked)
ON_WM_DESTROY()
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDimCalcLineDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDimCalcLineDlg::CDimCalcLineDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kDimCalcLineResources.Module()) {}

// The DDX_Control calls come first, so that the edits and the box are attached to their members
// before values pass through them. DDX_Text into an int refuses text that is not a number, which
// makes UpdateData(TRUE) fail.
void CDimCalcLineDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PREC, m_editPrec);
    DDX_Control(dx, IDC_INTERVAL, m_editInterval);
    DDX_Control(dx, IDC_PARTS, m_editParts);
    DDX_Control(dx, IDC_UNIT, m_unitBox);
    DDX_Check(dx, IDC_DIM_ELEV, m_bDimJsxBG);
    DDX_Check(dx, IDC_DIM_DIST, m_bDimJsxDist);
    DDX_Check(dx, IDC_DIM_SLOPE, m_bDimJsxHPD);
    DDX_Text(dx, IDC_PREC, m_nEvelPrec);
    DDX_Text(dx, IDC_INTERVAL, m_nJGNum);
    DDX_Text(dx, IDC_PARTS, m_nDividNum);
    DDX_CBIndex(dx, IDC_UNIT, m_nCurSel);
}

BOOL CDimCalcLineDlg::OnInitDialog() {
    SetDialogName(kDialogKey);
    // The base call runs the first data exchange, which attaches the edits and the unit box;
    // SetInputInt and AddString below need that.
    CAcUiDialog::OnInitDialog();
    // The first three slots are null because those values are flags; the loop reaches them through
    // the other array.
    int* values[] = {nullptr, nullptr, nullptr, &m_nEvelPrec, &m_nJGNum, &m_nDividNum, &m_nCurSel};
    BOOL* flags[] = {&m_bDimJsxBG, &m_bDimJsxDist, &m_bDimJsxHPD};
    for (int i = 0; i < 7; ++i) {
        DWORD stored = 0;
        // A value that cannot be read from the store leaves the member at its default.
        if (!GetDialogData(kValueNames[i], stored)) continue;
        if (i < 3) {
            *flags[i] = stored != 0 ? TRUE : FALSE;
        } else {
            *values[i] = static_cast<int>(stored);
        }
    }
    // A stored index outside the three units falls back to the first, metres.
    if (m_nCurSel < 0 || m_nCurSel > 2) m_nCurSel = 0;
    m_editPrec.SetInputInt(m_nEvelPrec, 0, kMostValue, 0, 1, nullptr);
    m_editInterval.SetInputInt(m_nJGNum, 0, kMostValue, 0, 1, nullptr);
    m_editParts.SetInputInt(m_nDividNum, 1, kMostValue, 0, 1, nullptr);
    for (const wchar_t* unit : {L"米", L"厘米", L"毫米"})
        m_unitBox.AddString(unit);
    // A second exchange, now that the stored values and the list entries are there; before
    // AddString there was no entry to select.
    UpdateData(FALSE);
    UpdateEnabling();
    return TRUE;
}

// Reads the check boxes and not the members, so UpdateData(FALSE) must have run first. The parts
// box is not switched, as the parts serve elevations as well as distances.
void CDimCalcLineDlg::UpdateEnabling() {
    GetDlgItem(IDC_INTERVAL)->EnableWindow(IsDlgButtonChecked(IDC_DIM_SLOPE) == BST_CHECKED);
    GetDlgItem(IDC_UNIT)->EnableWindow(IsDlgButtonChecked(IDC_DIM_DIST) == BST_CHECKED);
    GetDlgItem(IDC_PREC)->EnableWindow(IsDlgButtonChecked(IDC_DIM_ELEV) == BST_CHECKED);
}

void CDimCalcLineDlg::OnChoiceClicked() {
    // Only the check boxes are read; a full UpdateData(TRUE) would also check the edits and
    // complain about a half-typed number.
    m_bDimJsxBG = IsDlgButtonChecked(IDC_DIM_ELEV) == BST_CHECKED;
    m_bDimJsxDist = IsDlgButtonChecked(IDC_DIM_DIST) == BST_CHECKED;
    m_bDimJsxHPD = IsDlgButtonChecked(IDC_DIM_SLOPE) == BST_CHECKED;
    UpdateEnabling();
}

void CDimCalcLineDlg::OnOK() {
    // A refused entry keeps the dialog open, and so does a dialog with no kind of label ticked.
    if (!UpdateData(TRUE)) return;
    if (!m_bDimJsxBG && !m_bDimJsxDist && !m_bDimJsxHPD) {
        ::MessageBox(GetSafeHwnd(), L"请选择标注内容!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CAcUiDialog::OnOK();
}

// The values go to the store however the dialog ends.
void CDimCalcLineDlg::OnDestroy() {
    // The controls still exist while WM_DESTROY is handled, so they are read directly. After
    // Cancel, OnOK has not run, and this is what brings the members up to date.
    m_bDimJsxBG = IsDlgButtonChecked(IDC_DIM_ELEV) == BST_CHECKED;
    m_bDimJsxDist = IsDlgButtonChecked(IDC_DIM_DIST) == BST_CHECKED;
    m_bDimJsxHPD = IsDlgButtonChecked(IDC_DIM_SLOPE) == BST_CHECKED;
    BOOL ok = FALSE;
    int value = static_cast<int>(GetDlgItemInt(IDC_PREC, &ok, FALSE));
    // An edit without a readable number leaves the member as it was, and that value is stored.
    if (ok) m_nEvelPrec = value;
    value = static_cast<int>(GetDlgItemInt(IDC_INTERVAL, &ok, FALSE));
    if (ok) m_nJGNum = value;
    value = static_cast<int>(GetDlgItemInt(IDC_PARTS, &ok, FALSE));
    if (ok) m_nDividNum = value;
    // GetCurSel gives -1 when nothing is selected; the old index then stays.
    if (m_unitBox.GetSafeHwnd() != nullptr && m_unitBox.GetCurSel() >= 0) m_nCurSel = m_unitBox.GetCurSel();
    const int values[] = {m_bDimJsxBG,  m_bDimJsxDist, m_bDimJsxHPD, m_nEvelPrec,
                          m_nJGNum,     m_nDividNum,   m_nCurSel};
    for (int i = 0; i < 7; ++i)
        SetDialogData(kValueNames[i], static_cast<DWORD>(values[i]));
    CAcUiDialog::OnDestroy();
}

LRESULT CDimCalcLineDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    // TRUE keeps the keyboard focus in the dialog instead of letting the CAD window take it.
    return TRUE;
}

void CDimCalcLineDlg::DrawDot(const AcGePoint3d& point, double height) {
    DrawCalcLineDot(point, height);
}

void CDimCalcLineDlg::DrawDistanceDim(const AcGePoint3d& p, const AcGePoint3d& q, int scale, double h) {
    double rounded = 0;
    // The distance goes through its text form first, so the drawing's decimals apply before the
    // unit factor and not after it: a text of 3.46 becomes 346 with the factor 100.
    KV::ReadPlainNumber(DL::FormatString(ge::planDistance(p, q), DL::DrawingDecimals(), true), rounded);
    const int unit = m_nCurSel >= 0 && m_nCurSel <= 2 ? m_nCurSel : 0;
    const CString text = DL::TrimRight0(rounded * kUnitFactors[unit]);
    const AcGeVector3d v = p - q;
    double rotation = ge::planAngle(v);
    const AcGeVector3d n = PlanNormal(v);
    // The label sits above the middle of the stretch as it is read: along the left normal, or on
    // the other side once the text is turned by half a turn. At scale 500 the gap is 0.5 * 500 /
    // 1000 = 0.25.
    const AcGePoint3d m = q + v / 2;
    const double off = 0.5 * scale / kMillimetresScale;
    AcGePoint3d at = m + n * off;
    if (ReadsUpsideDown(rotation)) {
        rotation -= kHalfTurn;
        at = m - n * off;
    }
    DL::Text(text, AcGePoint3d(at.x, at.y, 0), h, DL::kBottomCenter, rotation, kCalcLineDimLayer);
}

void CDimCalcLineDlg::DrawSlopeArrow(AcDbObjectIdArray& ids, const AcGePoint3d& end1, const AcGePoint3d& end2,
                                     const wchar_t* layer) {
    // With equal elevations end1 counts as the higher end, so a level line still gets an arrow.
    const AcGePoint3d b = end1.z >= end2.z ? end1 : end2; // downhill from B to A
    const AcGePoint3d a = end1.z >= end2.z ? end2 : end1;
    const double d = ge::planDistance(a, b);
    AcGeVector3d dir(a.x - b.x, a.y - b.y, 0);
    if (!dir.isZeroLength()) dir = dir.normal();
    const AcGeVector3d side(-dir.y, dir.x, 0);
    // The head is half an arrow, on the left of the downhill direction. For d = 24 it starts at A
    // without width and grows to width 1 at a point 8 back from A and 0.5 to the side, so one edge
    // runs nearly along the shaft.
    const AcGePoint3d f = b + dir * (2 * d / 3);
    const AcGePoint3d g = f + side * (d / 48);
    auto* head = new AcDbPolyline();
    head->addVertexAt(0, AcGePoint2d(a.x, a.y), 0, 0, d / 24);
    head->addVertexAt(1, AcGePoint2d(g.x, g.y));
    head->setLayer(layer);
    head->setColorIndex(256);
    AcDbObjectId id;
    if (Tarvel::addToModelSpaceAndClose(head, id) == Acad::eOk) {
        // Only parts that reached the drawing are listed, because the caller groups these ids.
        ids.append(id);
    } else {
        delete head;
    }
    auto* shaft = new AcDbLine(AcGePoint3d(b.x, b.y, 0), AcGePoint3d(a.x, a.y, 0));
    shaft->setLayer(layer);
    if (Tarvel::addToModelSpaceAndClose(shaft, id) == Acad::eOk) {
        ids.append(id);
    } else {
        delete shaft;
    }
}

bool CDimCalcLineDlg::DrawSlopeDim(const AcGePoint3d& s, const AcGePoint3d& e, double k0, double slope, double h) {
    const CString text =
        DL::TrimRight0(DL::FormatString(slope * 100, DL::DrawingDecimals(), true)) + L"%";
    const AcGeVector3d v = s - e;
    double rotation = ge::planAngle(v);
    const AcGeVector3d n = PlanNormal(v);
    // Unlike the normal, u keeps its z part. That puts one arrow end above the other, and
    // DrawSlopeArrow finds the downhill way from it; a flattened u would lose the direction.
    AcGeVector3d u = v;
    if (!u.isZeroLength()) u = u.normal();
    const AcGePoint3d m = e + v / 2;
    // At scale 500 DimCalcLines passes k0 = 100, so k = 0.1: the arrow is 14 k = 1.4 long and lies
    // 2 k = 0.2 off the line, and the text hangs from 3 k = 0.3.
    const double k = k0 / kMillimetresScale;
    AcGePoint3d c, at;
    // Both branches put the arrow and text below the line as it is read, the side opposite the
    // distance labels.
    if (ReadsUpsideDown(rotation)) {
        c = m + n * (2 * k);
        rotation -= kHalfTurn;
        at = c + n * k;
    } else {
        c = m - n * (2 * k);
        at = c - n * k;
    }
    AcDbObjectIdArray ids;
    DrawSlopeArrow(ids, c + u * (7 * k), c - u * (7 * k), kCalcLineDimLayer);
    const AcDbObjectId label = DL::Text(text, AcGePoint3d(at.x, at.y, 0), h, DL::kTopCenter, rotation, kCalcLineDimLayer);
    if (!label.isNull()) ids.append(label);
    AcDbObjectId group;
    // Arrow and text become one group, so they can be selected together.
    DL::CreateGroup(ids, nullptr, group);
    return true;
}

bool CDimCalcLineDlg::DimCalcLines(const AcDbObjectIdArray& lines, int crownType, double ratio, int parts,
                                   double power) {
    const double h = CalcLineDimHeight();
    const int scale = DrawingScale();
    int counter = 0;
    for (int j = 0; j < lines.length(); ++j, ++counter) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, lines[j], AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d start = line->startPoint(), end = line->endPoint();
        line->close();
        // A fresh list for one line. It prevents double labels and also holds the points the
        // distances run between, so sharing it among lines would drop a common end from the next
        // line's distances.
        AcGePoint3dArray listed;
        if (!Listed(listed, start)) {
            listed.append(start);
            // The point is listed even when elevations are off, since the distances need it.
            if (m_bDimJsxBG) DrawCalcLineDim(start, DL::kBottomLeft, h, m_nEvelPrec, 0);
        }
        if (!Listed(listed, end)) {
            listed.append(end);
            double rotation = ge::planAngle(start - end);
            if (rotation > kHalfTurn / 2 && rotation < 1.5 * kHalfTurn) rotation -= kHalfTurn;
            if (m_bDimJsxBG)
                DrawCalcLineDim(end, end.x > start.x ? DL::kBottomLeft : DL::kBottomRight, h, m_nEvelPrec, rotation);
        }
        const double d = ge::planDistance(start, end);
        if (d <= kShortestLine) continue;
        if (m_bDimJsxHPD) {
            const double slope = std::fabs(start.z - end.z) / d;
            if (j == 0) {
                DrawSlopeDim(start, end, scale / 5.0, slope, h);
            } else if (counter == m_nJGNum + 1) {
                DrawSlopeDim(start, end, scale / 5.0, slope, h);
                // The loop's own increment makes this 1 for the next line.
                counter = 0;
            }
        }
        for (int i = 1; i < parts; ++i) {
            AcGePoint3d p = start + (end - start) * (static_cast<double>(i) / parts);
            // CalcCrownPointElevation has to come first, as it gives p its z. A point it cannot
            // handle gets no label and takes no part in the distances.
            if (!CalcCrownPointElevation(start, end, crownType, power, ratio, p) || Listed(listed, p)) continue;
            listed.append(p);
            if (m_bDimJsxBG) DrawCalcLineDim(p, DL::kBottomLeft, h, m_nEvelPrec, 0);
        }
        if (!m_bDimJsxDist) continue;
        std::vector<AcGePoint3d> along(listed.begin(), listed.end());
        // The list holds the start, the end and then the points between, so it is sorted by
        // distance from the start: 4 parts on a line of length 8 turn 0, 8, 2, 4, 6 into 0, 2, 4,
        // 6, 8.
        std::stable_sort(along.begin(), along.end(), [&](const AcGePoint3d& a, const AcGePoint3d& b) {
            return ge::planDistance(a, start) < ge::planDistance(b, start);
        });
        for (size_t i = 0; i < along.size(); ++i) {
            // With elevations on, DrawCalcLineDim has already drawn the dot here.
            if (!m_bDimJsxBG) DrawDot(along[i], h);
            if (i > 0) DrawDistanceDim(along[i], along[i - 1], scale, h);
        }
    }
    return true;
}

// Runs after DoModal has returned, so it may use the members but no controls. Each return after
// SaveCADVar goes through finish, which restores the variables.
void CDimCalcLineDlg::LabelLines() {
    KV::SaveCADVar();
    KV::Set0();
    CKvSysVar echo(L"CMDECHO", 0);
    MakeJunctionLayer(kCalcLineLayer, false);
    MakeJunctionLayer(kCalcLineDimLayer, true);
    auto finish = [] {
        KV::FlushAcadGraphicsQueue();
        KV::RestoreCADVar();
    };
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) return finish();
    AcDbEntity* boundary = nullptr;
    if (acdbOpenObject(boundary, boundaryId, AcDb::kForRead) != Acad::eOk) return finish();
    AcDbExtents extents;
    const bool sized = boundary->getGeomExtents(extents) == Acad::eOk;
    boundary->close();
    std::unique_ptr<CadView::CCadView> view;
    if (sized) view = std::make_unique<CadView::CCadView>(extents, 1, 1);
    CCrosswayEntitySet set(boundaryId);
    if (set.Load(boundaryId, AcGePoint3dArray()) != Acad::eOk) return finish();
    CCrosswayAttribute attribute;
    set.ReadAttribute(attribute);
    acedInitGet(0, L"Select All");
    wchar_t keyword[32] = {0};
    const int mode = acedGetKword(L"\n选择计算线 S / <全部>:", keyword, sizeof(keyword) / sizeof(keyword[0]));
    // Esc ends without touching the labels; Enter is "All".
    if (mode != RTNORM && mode != RTNONE) return finish();
    if (mode == RTNONE || CString(keyword).CompareNoCase(L"All") == 0) {
        // Only the All mode erases; with chosen lines the labels already there stay.
        if (sized) EraseCalcLineDims(extents.minPoint(), extents.maxPoint());
        DimCalcLines(set.GetIds(kCalcLine), attribute.m_nCrownType, attribute.m_dCircleRatio, m_nDividNum,
                     attribute.m_dParabolaPower);
        return finish();
    }
    resbuf* filter = acutBuildList(RTDXF0, L"line", 8, kCalcLineLayer, 0);
    ArxDbgSelSet chosen;
    const bool picked = chosen.userSelect(L"\n请选择本交叉口中的计算线:", nullptr, filter) == ArxDbgSelSet::kSelected;
    acutRelRb(filter);
    if (picked) {
        AcDbObjectIdArray ids;
        chosen.asArray(ids);
        DimCalcLines(ids, attribute.m_nCrownType, attribute.m_dCircleRatio, m_nDividNum, attribute.m_dParabolaPower);
    }
    finish();
}

int DimCalcLineNewFn() {
    // Set first, so that the command hands Lisp no value however the dialog ends.
    acedRetVoid();
    CKvSysVar echo(L"CMDECHO", 0);
    CKvSysVar snaps(L"OSMODE", 0);
    CDimCalcLineDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    // By the time DoModal returns, OnDestroy has copied the last control values into the members
    // LabelLines reads.
    if (dialog.DoModal() == IDOK) dialog.LabelLines();
    return RTNORM;
}

} // namespace junctionwork
