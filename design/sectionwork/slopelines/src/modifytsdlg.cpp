// Edited cross-section drawings taken back into the road's data: the lines
// of each selected section read from the drawing, its areas computed again,
// its records replaced in the ground, earthwork and slope result files (all
// written together, only when every section succeeded), then its area texts.
#include "sectionwork/slopelines/modifytsdlg.h"

#include "sectionwork/calc/slopefields.h"
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/stakeconv.h"
#include "roadstore/curprj.h"
#include "roadstore/ewkfile.h"
#include "roadstore/projmanager.h"

#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "dbframe/appxdata.h"
#include "dbframe/messages.h"
#include "dbframe/polydata.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/atomicfile.h"
#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

using MtsDlg = CModifyTSDlg;

constexpr const wchar_t* kMtsCaption = L"Tarvel提示";
// Existing files only, read-only hidden, no change of folder.
constexpr DWORD kMtsFileFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
// Crossing points of a ground and a design line closer than this (drawing
// units) are one point; a ground vertex this far outside a piece's x range
// still belongs to it.
constexpr double kMtsCrossingGap = 0.0001;
// Segments shorter than this across and in height (drawing units for slope
// lines, metres for ground lines) are no segments; ground line ends within
// it meet.
constexpr double kMtsSegmentTol = 0.001;

// Builds the dialog box in code. IDOK carries the caption for selecting cross-sections: it starts
// the work instead of closing the window, and as the default button it also reacts to Enter.
platform::ResourceTable ModifyTsTemplate() {
    platform::DialogTemplate d{.id = MtsDlg::IDD,
                               .caption = L"修改横断面图",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 260, 110},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(0xFFFF, L"Button", L"需要更新的文件", kChild | BS_GROUPBOX, {5, 4, 250, 78});
    const struct {
        UINT edit, browse;
        const wchar_t* label;
    } files[] = {{MtsDlg::IDC_MTS_BGHN, MtsDlg::IDC_MTS_BROWSE_BGHN, L"自然标高文件:"},
                 {MtsDlg::IDC_MTS_HDR, MtsDlg::IDC_MTS_BROWSE_HDR, L"放坡结果文件:"},
                 {MtsDlg::IDC_MTS_EWK, MtsDlg::IDC_MTS_BROWSE_EWK, L"土方结果文件:"}};
    // The three rows start at 18, 38 and 58. The last edit ends at 70, inside the group box whose
    // lower edge is at 82.
    short y = 18;
    for (const auto& f : files) {
        add(0xFFFF, L"Static", f.label, kChild, {12, static_cast<short>(y + 2), 56, 8});
        add(f.edit, L"Edit", L"", kEdit, {70, y, 160, 12});
        add(f.browse, L"Button", L"...", kButton, {234, y, 16, 12});
        y = static_cast<short>(y + 20);
    }
    add(IDOK, L"Button", L"选择横断面", kButton | BS_DEFPUSHBUTTON, {120, 88, 60, 14});
    add(IDCANCEL, L"Button", L"退出", kButton, {190, 88, 60, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kModifyTsResources(ModifyTsTemplate());

// A lightweight polyline open for reading for the scope.
class MtsPolyline {
public:
    // A null id, a failed open or an object of another class leaves get() null, so users of this
    // class must test it first.
    explicit MtsPolyline(AcDbObjectId id) {
        if (id.isNull() || acdbOpenObject(m_line, id, AcDb::kForRead) != Acad::eOk) m_line = nullptr;
    }
    // An object left open would make later opens for writing fail, so the close is tied to the
    // scope and happens on early returns too.
    ~MtsPolyline() {
        if (m_line != nullptr) m_line->close();
    }
    // A copy would close the same polyline twice.
    MtsPolyline(const MtsPolyline&) = delete;
    MtsPolyline& operator=(const MtsPolyline&) = delete;
    AcDbPolyline* get() const { return m_line; }

private:
    AcDbPolyline* m_line = nullptr;
};

// Takes vertex positions alone; bulges are not read, so an arc segment enters the area calculation
// as its chord.
std::vector<AcGePoint2d> MtsVertices(const AcDbPolyline& line) {
    std::vector<AcGePoint2d> points;
    for (unsigned i = 0; i < line.numVerts(); ++i) {
        AcGePoint2d p;
        if (line.getPointAt(i, p) == Acad::eOk) points.push_back(p);
    }
    return points;
}

// The first crossing, along the ground line, of the vertical line at x.
bool MtsVerticalMeet(const std::vector<AcGePoint2d>& ground, double x, AcGePoint2d& meet) {
    for (size_t i = 0; i + 1 < ground.size(); ++i) {
        const AcGePoint2d a = ground[i], b = ground[i + 1];
        // Widened at both ends so that an x which rounding has put just outside the end vertex
        // still finds the ground.
        const double lo = std::min(a.x, b.x) - kMtsCrossingGap, hi = std::max(a.x, b.x) + kMtsCrossingGap;
        if (x < lo || x > hi) continue;
        // A segment this close to vertical would make the division below blow up, so its start
        // height stands for it.
        if (std::fabs(b.x - a.x) <= kMtsCrossingGap) {
            meet.set(x, a.y);
        } else {
            // For a segment from (0, 10) to (4, 12) and x = 1, t is 0.25 and the height 10.5. The
            // clamp stops an x accepted through the widened range from extrapolating past an end.
            const double t = std::clamp((x - a.x) / (b.x - a.x), 0.0, 1.0);
            meet.set(x, a.y + (b.y - a.y) * t);
        }
        return true;
    }
    return false;
}

// One piece of the design line against the ground line: its region's area
// added to the fill or the cut sum.
void MtsPieceArea(const std::vector<AcGePoint2d>& piece, const AcDbPolyline& groundLine,
                  const std::vector<AcGePoint2d>& ground, double& fill, double& cut) {
    if (piece.size() < 2 || ground.size() < 2) return;
    const AcGePoint2d first = piece.front(), last = piece.back();
    // The range comes from the two ends of the piece; ground vertices inside it become the ground
    // side of the closed region.
    const double lo = std::min(first.x, last.x) - kMtsCrossingGap;
    const double hi = std::max(first.x, last.x) + kMtsCrossingGap;
    std::vector<AcGePoint2d> between;
    for (const AcGePoint2d& g : ground)
        if (g.x >= lo && g.x <= hi) between.push_back(g);
    AcGePoint2d a, b;
    // A piece that reaches past the end of the ground line has no closed region and adds nothing
    // to either sum.
    if (!MtsVerticalMeet(ground, first.x, a) || !MtsVerticalMeet(ground, last.x, b)) return;
    // The ground's vertices run from A's side to B's side.
    const double pieceRun = last.x - first.x;
    // The signs of the two runs tell whether piece and ground were drawn in the same direction. A
    // piece from x = -5 to 0 runs +5; a ground line from 0 to -20 runs -20, so the product is
    // negative and the vertices between are reversed to go from -5 towards 0.
    const double groundRun = ground.back().x - ground.front().x;
    if (pieceRun * groundRun < 0) std::reverse(between.begin(), between.end());
    // The region, about the ground's first vertex (survey coordinates keep
    // their digits).
    const AcGeVector2d origin = ground.front().asVector();
    // The outline goes forward along the piece, drops to the ground at B, comes back over the
    // ground vertices in reverse and ends at A. Another order would make the outline cross itself
    // and spoil the area.
    AcArray<AcGePoint2d> polygon;
    for (const AcGePoint2d& p : piece)
        polygon.append(p - origin);
    polygon.append(b - origin);
    for (auto it = between.rbegin(); it != between.rend(); ++it)
        polygon.append(*it - origin);
    polygon.append(a - origin);
    const double area = Tarvel::polygonArea(polygon);
    if (KV::IsDoubleEQ(area, 0)) return;
    // The mean of the outline's vertices serves as the test point. The origin is added back
    // because the ground polyline is still in drawing coordinates.
    double sx = 0, sy = 0;
    for (int i = 0; i < polygon.length(); ++i) {
        sx += polygon[i].x;
        sy += polygon[i].y;
    }
    const AcGePoint3d centroid(sx / polygon.length() + origin.x, sy / polygon.length() + origin.y, 0);
    AcGePoint3d nearest;
    if (groundLine.getClosestPointTo(centroid, nearest) != Acad::eOk) return;
    // If the nearest ground point lies below the test point, the region is above the ground and
    // counts as fill. With flat ground at 10 and a mean height of 11 it is fill; with a mean of 9
    // it is cut.
    if (nearest.y < centroid.y)
        fill += area;
    else
        cut += area;
}

// Along the polyline.
double MtsParamOf(const AcDbPolyline& line, const AcGePoint3d& point) {
    // A computed intersection can miss the curve by rounding and then has no parameter, so the
    // closest point on the curve is tried instead. If that fails as well, 0 is returned and the
    // point sorts to the start of the line.
    double param = 0;
    if (line.getParamAtPoint(point, param) != Acad::eOk) {
        AcGePoint3d on;
        if (line.getClosestPointTo(point, on) == Acad::eOk) line.getParamAtPoint(on, param);
    }
    return param;
}

} // namespace

// Splits the design line where it crosses the ground, so that each piece lies on one side of it,
// and lets MtsPieceArea add each region to fill or cut. Results are in square drawing units and
// replace the arguments' old values; both stay 0 if either line cannot be opened.
void ModTsAreas(AcDbObjectId groundId, AcDbObjectId designId, double& fill, double& cut) {
    fill = cut = 0;
    MtsPolyline groundLine(groundId), designLine(designId);
    if (groundLine.get() == nullptr || designLine.get() == nullptr) return;
    const std::vector<AcGePoint2d> ground = MtsVertices(*groundLine.get());

    AcGePoint3dArray found;
    designLine.get()->intersectWith(groundLine.get(), AcDb::kOnBothOperands, found);
    std::vector<std::pair<double, AcGePoint3d>> ordered;
    for (int i = 0; i < found.length(); ++i)
        ordered.emplace_back(MtsParamOf(*designLine.get(), found[i]), found[i]);
    // getSplitCurves expects its points in order along the curve, and intersectWith does not
    // promise that order. Sorting also brings near-duplicates next to each other for the test
    // below.
    std::sort(ordered.begin(), ordered.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    AcGePoint3dArray crossings;
    for (const auto& [param, point] : ordered) {
        // Two segments meeting on the ground can report the same crossing twice; splitting there
        // twice would ask for a piece of no length.
        if (!crossings.isEmpty() && crossings.last().distanceTo(point) < kMtsCrossingGap) continue;
        crossings.append(point);
    }

    std::vector<std::vector<AcGePoint2d>> pieces;
    AcDbVoidPtrArray split;
    if (!crossings.isEmpty() && designLine.get()->getSplitCurves(crossings, split) == Acad::eOk) {
        for (int i = 0; i < split.length(); ++i) {
            // The split curves are new objects outside the database that belong to the caller, so
            // the pointer deletes each one after its vertices are copied.
            std::unique_ptr<AcDbCurve> curve(static_cast<AcDbCurve*>(split[i]));
            if (auto* piece = AcDbPolyline::cast(curve.get())) pieces.push_back(MtsVertices(*piece));
        }
    }
    // With no crossing the design line lies wholly on one side of the ground and is measured as
    // one piece. A failed split falls back to the same treatment.
    if (pieces.empty()) pieces.push_back(MtsVertices(*designLine.get()));
    for (const std::vector<AcGePoint2d>& piece : pieces)
        MtsPieceArea(piece, *groundLine.get(), ground, fill, cut);
}

// Turns the drawn slope line into a single user-defined unit with one outline step and one slope
// piece per straight segment. The array is emptied before the line is read, so a false return
// leaves it empty.
bool ModTsSlopeUnits(AcDbObjectId slopeLine, bool left, const ModTsScales& scales, HDM::CHdrUnitArray& units) {
    units.RemoveAll();
    CArray<_CPLineChild, _CPLineChild&> segments;
    if (!DL::GetPlineChildArr(slopeLine, segments)) return false;
    HDM::CHdrUnit unit;
    unit.m_slpData.m_nComType = HDM::CSlpData::kUserDefined;
    for (INT_PTR i = 0; i < segments.GetSize(); ++i) {
        const _CPLineChild& s = segments[i];
        if (s.bIsArc != 0) continue;
        // The width loses its sign, so the direction in which the line was drawn across does not
        // matter, while the height keeps its sign to tell rise from fall.
        const double dx = std::fabs(s.ptEnd.x - s.ptStart.x), dy = s.ptEnd.y - s.ptStart.y;
        if (dx < kMtsSegmentTol && std::fabs(dy) < kMtsSegmentTol) continue;
        const double run = scales.Across(dx), rise = scales.Up(dy);
        // Entries are steps from the previous point, not distances from the centre. A left segment
        // 3 m wide rising 2 m gives the outline step (-3, 2), and the slope piece below gets 3 and
        // 2, without the side's sign.
        unit.m_outline.Add(HDM::CDist_High(left ? -run : run, rise));
        // The piece in metres, as the calculation lays user-defined pieces.
        HDM::CustomSlp piece;
        slp::IsArc(piece) = false;
        slp::Dist(piece) = run;
        slp::Height(piece) = rise;
        slp::CustomSlps(unit.m_slpData).Add(piece);
    }
    units.Add(unit);
    return true;
}

// Rebuilds one ground record from the two drawn ground lines by walking each side and adding up
// widths and rises from the given centre height. The record may be half filled when false is
// returned, so callers should use it only on true.
bool ModTsGroundRecord(AcDbObjectId leftId, AcDbObjectId rightId, double stake, double centre,
                       const ModTsScales& scales, Bghn::OneHDMData& record) {
    CArray<_CPLineChild, _CPLineChild&> sides[2];
    {
        // The inner block closes both polylines before GetPlineChildArr is given the same ids.
        MtsPolyline left(leftId), right(rightId);
        if (left.get() == nullptr || right.get() == nullptr) return false;
        AcGePoint3d ls, le, rs, re;
        left.get()->getStartPoint(ls);
        left.get()->getEndPoint(le);
        right.get()->getStartPoint(rs);
        right.get()->getEndPoint(re);
        // Both ends of one line are tried against both ends of the other, so the test does not
        // depend on drawing direction. Lines that do not meet share no centre point from which to
        // measure.
        bool meet = false;
        for (const AcGePoint3d& l : {ls, le})
            for (const AcGePoint3d& r : {rs, re})
                if (l.distanceTo(r) < kMtsSegmentTol) meet = true;
        if (!meet) return false;
    }
    if (!DL::GetPlineChildArr(leftId, sides[0]) || !DL::GetPlineChildArr(rightId, sides[1])) return false;
    record = Bghn::OneHDMData();
    record.Zh = stake;
    record.MidElev1 = centre;
    record.bHasMidElev = true;
    for (int side = 0; side < 2; ++side) {
        if (sides[side].IsEmpty()) return false;
        Bghn::PingJuArray& pairs = side == 0 ? record.LeftArr : record.RightArr;
        const double sign = side == 0 ? -1 : 1;
        // Offset and height are running totals from the centre. With a centre height of 100, a
        // left segment 5 wide rising 1 and then one 3 wide falling 2 give the pairs (-5, 101) and
        // (-8, 99).
        double offset = 0, elev = centre;
        bool firstSegment = true;
        for (INT_PTR i = 0; i < sides[side].GetSize(); ++i) {
            const _CPLineChild& s = sides[side][i];
            if (s.bIsArc != 0) continue;
            const double w = scales.Across(std::fabs(s.ptEnd.x - s.ptStart.x));
            const double h = scales.Up(s.ptEnd.y - s.ptStart.y);
            // The first straight segment uses up the flag even if it is then skipped as too short;
            // arcs do not touch it.
            const bool first = firstSegment;
            firstSegment = false;
            // Added before the length test, so the small widths of skipped segments still count in
            // later offsets.
            offset += w;
            if (w < kMtsSegmentTol && std::fabs(h) < kMtsSegmentTol) continue;
            // A vertical step right at the centre becomes the record's second centre height
            // instead of a pair. From 100 with a step of -1.5, MidElev2 is 98.5 and this side goes
            // on from 98.5.
            if (w < kMtsSegmentTol && first) {
                record.MidElev2 = centre + h;
                record.bHasMidElev2 = true;
                elev = centre + h;
                continue;
            }
            // A vertical step away from the centre needs two pairs at one offset, the height
            // before it and the height after it. On the right at offset 6, a drop from 101 to 99
            // gives (6, 101) and (6, 99).
            if (w < kMtsSegmentTol) {
                pairs.Add(Bghn::PingJu_GaoChen(sign * offset, elev));
                pairs.Add(Bghn::PingJu_GaoChen(sign * offset, elev + h));
            } else {
                pairs.Add(Bghn::PingJu_GaoChen(sign * offset, elev + h));
            }
            elev += h;
        }
    }
    return true;
}

// Rewrites just the number in an area text and leaves its label alone. A text without an equals
// sign stays as it is, and one that cannot be opened for writing is passed over.
void ModTsSetAreaText(AcDbObjectId textId, double area, int decimals) {
    AcDbText* text = nullptr;
    if (textId.isNull() || acdbOpenObject(text, textId, AcDb::kForWrite) != Acad::eOk) return;
    CString value = text->textStringConst();
    const int equals = value.Find(L'=');
    if (equals >= 0) {
        // Keeps the label, the equals sign and the one character after it. In "At= 12.5" the sign
        // is at index 2, so the first four characters stay and the new number follows the space.
        // The minimum covers a text that ends with the sign.
        const int keep = std::min(equals + 2, value.GetLength());
        text->setTextString((value.Left(keep) + DL::ConvertDoubleToString(area, decimals)).GetString());
    }
    text->close();
}

// ---------------------------------------------------------------------------

// The three files as read for one update.
struct CModifyTSDlg::Files {
    // Read afresh by OnOK and changed in memory by ProcessSection for one section after another.
    // Dropping the object undoes those changes, since the disk is touched only after the last
    // section.
    Bghn::HDMDataArray ground;
    HDM::CEwkDataArray earthwork;
    HDM::CHdrDataArray results;
};

// What one section changes in the drawing once the files are written.
struct CModifyTSDlg::Section {
    // The text ids are held unopened together with areas already converted to real units, so the
    // drawing stays unchanged until the save has succeeded.
    AcDbObjectId fillText, cutText;
    double fill = 0, cut = 0;
};

IMPLEMENT_DYNAMIC(CModifyTSDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CModifyTSDlg, CAcUiDialog)
ON_BN_CLICKED(CModifyTSDlg::IDC_MTS_BROWSE_BGHN, &CModifyTSDlg::OnBrowseBghn)
ON_BN_CLICKED(CModifyTSDlg::IDC_MTS_BROWSE_HDR, &CModifyTSDlg::OnBrowseHdr)
ON_BN_CLICKED(CModifyTSDlg::IDC_MTS_BROWSE_EWK, &CModifyTSDlg::OnBrowseEwk)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CModifyTSDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CModifyTSDlg::CModifyTSDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kModifyTsResources.Module()) {}

CModifyTSDlg::~CModifyTSDlg() = default;

void CModifyTSDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_MTS_BGHN, m_strBghn);
    DDX_Text(dx, IDC_MTS_HDR, m_strHdr);
    DDX_Text(dx, IDC_MTS_EWK, m_strEwk);
}

BOOL CModifyTSDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    int decimals = 0;
    if (DL::GetDimPrec(decimals)) m_nPrecision = decimals;
    // The scales fall back to 500 across and 100 in height when the settings hold no value. They
    // are starting values: a section that carries its own scales replaces them in ProcessSection.
    m_nHScale = KV::SettingInteger(DL::GetIniVal(L"横向比例", L"", L"横断面出图设置"), 500,
                                   KV::SettingPlace(L"kvvrcfg.ini", L"横断面出图设置", L"横向比例"));
    m_nVScale = KV::SettingInteger(DL::GetIniVal(L"纵向比例", L"", L"横断面出图设置"), 100,
                                   KV::SettingPlace(L"kvvrcfg.ini", L"横断面出图设置", L"纵向比例"));
    CString code;
    // Without a main stake code the three paths stay as they are and m_chain gets no code; the
    // user can still browse for the files.
    if (DL::GetMainStake(code) && !code.IsEmpty()) {
        CProjManager::GetFilePath(CProjManager::eBghn, code, m_strBghn, false);
        CProjManager::GetFilePath(CProjManager::eEwk, code, m_strEwk, false);
        CProjManager::GetFilePath(CProjManager::eHdr, code, m_strHdr, false);
        m_chain.SetStakeCode(code);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CModifyTSDlg::Message(const CString& text, UINT icon) const {
    ::MessageBox(GetSafeHwnd(), text, kMtsCaption, MB_OK | icon);
}

// Goes through m_chain to produce the stake as shown in prompts and messages. Records are matched
// on the plain number, not on this text.
CString CModifyTSDlg::StakeText(double stake) const {
    return DL::SetBCStakePrec(m_chain.GetBCStake(stake, true), -1, false);
}

// Saves the typed text of the three fields first, because the final UpdateData(FALSE) rewrites
// them together. The current path is offered as the initial file name, and cancelling leaves it in
// place.
void CModifyTSDlg::Browse(CString& path, const wchar_t* extension, const wchar_t* filter) {
    UpdateData(TRUE);
    CString folder;
    if (!DL::GetCurPrjDir(folder)) folder.Empty();
    CFileDialog dialog(TRUE, extension, path, kMtsFileFlags, filter, this);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    path = dialog.GetPathName();
    UpdateData(FALSE);
}

void CModifyTSDlg::OnBrowseBghn() {
    Browse(m_strBghn, L"bghn", L"横断自然标高数据文件(*.bghn)|*.bghn|Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|");
}
void CModifyTSDlg::OnBrowseEwk() {
    Browse(m_strEwk, L"ewk", L"土方结果文件(*.ewk)|*.ewk|Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|");
}
void CModifyTSDlg::OnBrowseHdr() {
    Browse(m_strHdr, L"hdr", L"放坡结果数据文件(*.hdr)|*.hdr|");
}

LRESULT CModifyTSDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Resolves a handle stored with the section and falls back on asking the user when it is empty,
// "0", unknown or points to an erased object. The prompt must contain exactly one %s, which
// receives the stake text.
bool CModifyTSDlg::FindLine(AcDbDatabase* db, const CString& handle, const wchar_t* prompt,
                            const CString& stakeText, AcDbObjectId& id) const {
    id = AcDbObjectId::kNull;
    if (!handle.IsEmpty() && handle != L"0") {
        AcDbObjectId found;
        if (Tarvel::handleStrToObjId(db, handle, found, true) == Acad::eOk && !found.isErased()) {
            id = found;
            return true;
        }
    }
    CString text;
    text.Format(prompt, stakeText.GetString());
    Tarvel::CAcUiPrEntity pick(text, nullptr);
    // Lets the user answer with Enter; that result is not kNormal, so it returns false and ends
    // the whole update.
    pick.setAllowNone(true);
    if (pick.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    id = pick.objectId();
    return !id.isNull();
}

// Reads one section from its centre line and updates the three in-memory files. A false return can
// come after some records were already changed, so the caller must then throw the files away
// instead of saving them.
bool CModifyTSDlg::ProcessSection(AcDbObjectId centre, Files& files, Section& section) {
    // The prompts stand in the same order as the handles and the line array below; reordering one
    // without the others would ask for the wrong line.
    static const wchar_t* const kLinePrompts[6] = {
        L"没有找到桩号为 %s 横断面图的左侧边坡线，请手工指定",   L"没有找到桩号为 %s 横断面图的左侧路基线，请手工指定",
        L"没有找到桩号为 %s 横断面图的左侧自然地面线，请手工指定", L"没有找到桩号为 %s 横断面图的右侧边坡线，请手工指定",
        L"没有找到桩号为 %s 横断面图的右侧路基线，请手工指定",   L"没有找到桩号为 %s 横断面图的右侧自然地面线，请手工指定"};
    static const wchar_t* const kTextPrompts[2] = {L"没有找到桩号为 %s 横断面图的填方面积文字，请手工指定",
                                                   L"没有找到桩号为 %s 横断面图的挖方面积文字，请手工指定"};
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, centre, AcDb::kForRead) != Acad::eOk) {
        Message(L"无法打开选中的实体", MB_ICONERROR);
        return false;
    }
    AcDbDatabase* db = entity->database();
    // Both sets of extended data are read while the entity is open, and it is closed before
    // FindLine may ask the user to pick something.
    Tarvel::CAppXdata lines(kHdmLinesApp, db);
    lines.getXdata(entity);
    Tarvel::CAppXdata areas(kHdmAreaApp, db);
    areas.getXdata(entity);
    entity->close();

    double stake = 0, centreElev = 0;
    lines.getRealAt(1040, stake, 0);
    lines.getRealAt(1040, centreElev, 1);
    // Starts from the dialog's scales and a drawing scale of 1000, then lets positive values
    // stored with the section take over. The first two also go back into the members, so a later
    // section without its own scales uses those last read; the drawing scale starts at 1000 again.
    ModTsScales scales{m_nHScale, m_nVScale, 1000};
    int value = 0;
    if (lines.getIntegerAt(1070, value, 0) && value > 0) scales.horizontal = m_nHScale = value;
    if (lines.getIntegerAt(1070, value, 1) && value > 0) scales.vertical = m_nVScale = value;
    if (lines.getIntegerAt(1070, value, 2) && value > 0) scales.drawing = value;
    // Has to follow the scale overrides above, because the areas measured in the drawing are
    // divided by this factor.
    m_dAreaFactor = scales.AreaFactor();
    const CString stakeText = StakeText(stake);

    // Left slope, left base, left ground, right slope, right base, right ground.
    AcDbObjectId line[6];
    // Stored handles are read by position, three per side, so side * 3 + 2 below gives the ground
    // lines at 2 and 5.
    for (int i = 0; i < 6; ++i) {
        CString handle;
        lines.getStringAt(1005, handle, i);
        if (!FindLine(db, handle, kLinePrompts[i], stakeText, line[i])) return false;
    }
    double fill = 0, cut = 0, slopeFill = 0, slopeCut = 0, baseFill = 0, baseCut = 0;
    // Each side is measured against its own ground line. Slope and base are kept apart because
    // they go to different columns of the earthwork record; fill and cut are overwritten by each
    // ModTsAreas call and must be added up in between.
    for (int side = 0; side < 2; ++side) {
        const AcDbObjectId ground = line[side * 3 + 2];
        ModTsAreas(ground, line[side * 3], fill, cut);
        slopeFill += fill / m_dAreaFactor;
        slopeCut += cut / m_dAreaFactor;
        ModTsAreas(ground, line[side * 3 + 1], fill, cut);
        baseFill += fill / m_dAreaFactor;
        baseCut += cut / m_dAreaFactor;
    }
    // Index 0 is the fill text and 1 the cut text, matching the prompts. They are settled before
    // the first file record is changed.
    AcDbObjectId text[2];
    for (int i = 0; i < 2; ++i) {
        CString handle;
        areas.getStringAt(1005, handle, i);
        if (!FindLine(db, handle, kTextPrompts[i], stakeText, text[i])) return false;
    }
    section.fillText = text[0];
    section.cutText = text[1];
    section.fill = slopeFill + baseFill;
    section.cut = slopeCut + baseCut;

    // The record of the section's stake within the drawing's rounding step;
    // -1 after the message when the file has none.
    const double step = DL::GetDoublePrec(-1);
    // Generic because the earthwork and slope result records both carry m_dStake. The first record
    // closer than the step wins: with a step of 0.001, a record at 100.0004 would match stake 100.
    auto recordOf = [&](const auto& records, const wchar_t* missing) -> INT_PTR {
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            if (std::fabs(records[i].m_dStake - stake) < step) return i;
        CString message;
        message.Format(missing, stakeText.GetString());
        Message(message, MB_ICONINFORMATION);
        return -1;
    };
    const INT_PTR ewk =
        recordOf(files.earthwork, L"在指定的土方结果文件中没有找到 %s 桩的数据,请核实该文件是否和断面图对应.");
    if (ewk < 0) return false;
    // A reference into the array, so the assignments below change the data that OnOK writes later.
    HDM::CEwkData& record = files.earthwork[ewk];
    // Columns: fast lane, slow lane, green belt, sidewalk, shoulder, slope.
    record.m_dFillArea[5] = slopeFill;
    record.m_dCutArea[5] = slopeCut;
    // The base line gives one total for the roadbed, which goes into column 0. Columns 1 to 3 are
    // cleared so that their old shares are not counted beside the new total; column 4 is left as
    // read.
    record.m_dFillArea[0] = baseFill;
    record.m_dCutArea[0] = baseCut;
    for (int column = 1; column <= 3; ++column)
        record.m_dFillArea[column] = record.m_dCutArea[column] = 0;

    const INT_PTR hdr =
        recordOf(files.results, L"在指定的放坡结果文件中没有找到 %s 桩的数据,请核实该文件是否和断面图对应.");
    if (hdr < 0) return false;
    ModTsSlopeUnits(line[0], true, scales, files.results[hdr].m_leftUnits);
    ModTsSlopeUnits(line[3], false, scales, files.results[hdr].m_rightUnits);

    // Built in a separate record first, so a failure leaves the list's entry for this stake
    // intact.
    Bghn::OneHDMData ground;
    if (!ModTsGroundRecord(line[2], line[5], stake, centreElev, scales, ground)) {
        CString message;
        message.Format(L"取 %s 桩的自然标高数据失败.", stakeText.GetString());
        Message(message, MB_ICONINFORMATION);
        return false;
    }
    // A stake missing from the ground file is not an error, unlike in the other two files: the new
    // record is then added.
    for (INT_PTR i = 0; i < files.ground.GetSize(); ++i) {
        if (std::fabs(files.ground[i].Zh - stake) < step) {
            files.ground[i] = ground;
            return true;
        }
    }
    files.ground.Add(ground);
    // The new record was appended at the end, so the list is sorted to put it in its place by
    // stake.
    files.ground.SortByZh();
    return true;
}

// Runs one complete update and leaves the dialog open, since the base class OnOK is not called;
// the user can go on with other sections and closes it with the cancel button. The files are read
// again each time, so a failed run leaves nothing behind for the next.
void CModifyTSDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    Files files;
    // A ground file that reads without error but holds no records is refused as well.
    if (!files.ground.InitFromBghnFile(m_strBghn, nullptr) || files.ground.IsEmpty()) {
        Message(L"从指定的横断自然标高文件中没有读取到数据，请检查文件是否正确", MB_ICONERROR);
        return;
    }
    if (!HDM::ReadEwkFile(m_strEwk, files.earthwork)) {
        Message(L"读取土方结果文件时发生错误，请检查文件是否正确", MB_ICONERROR);
        return;
    }
    if (HDM::ReadHdrFile(m_strHdr, files.results) == 0) {
        Message(L"读取放坡结果文件时发生错误，请检查文件是否正确", MB_ICONERROR);
        return;
    }

    // Gives input to the drawing for the selection and for the picks FindLine may ask for. The
    // loop below records failure in done instead of returning, so CompleteEditorCommand is reached
    // on either outcome.
    BeginEditorCommand();
    // Accepts LINE entities on the centre line layer that carry extended data of kHdmLinesApp: -3
    // starts that part of the filter and 1001 names the application. ProcessSection depends on
    // that data for the stake and the handles.
    modulekit::RbChain filter(acutBuildList(0, L"LINE", 8, hdmlayer::kCentre, -3, 1001, kHdmLinesApp, 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray centres;
    if (set.userSelect(L"\n请选择横断面图上的中心线", nullptr, filter.get()) == Tarvel::CAcSelSet::kSelected)
        set.asArray(centres);
    std::vector<Section> sections;
    // An empty or cancelled selection counts as not done and ends the command without a message.
    bool done = !centres.isEmpty();
    for (int i = 0; i < centres.length() && done; ++i) {
        Section section;
        done = ProcessSection(centres[i], files, section);
        sections.push_back(section);
    }
    CompleteEditorCommand();
    if (!done) return;

    // The three files written beside their targets, then put in place together.
    const CString targets[] = {m_strEwk, m_strHdr, m_strBghn};
    // The index in the loop below ties each target to its writer: 0 earthwork, 1 slope results, 2
    // ground.
    platform::AtomicFileSet save;
    CString failed;
    bool written = true;
    for (int i = 0; i < 3 && written; ++i) {
        // Noted before the attempt, so that when the loop stops it names the file being written.
        failed = targets[i];
        // Add supplies the temporary path for a target; an empty one counts as a failed write. The
        // writers take the unmapped form of the path, hence the conversion back.
        const std::string temp = save.Add(platform::MapPath(targets[i].GetString()));
        const CString path(platform::UnmapPath(temp).c_str());
        written =
            !temp.empty() && (i == 0   ? HDM::WriteEwkFile(path, files.earthwork)
                              : i == 1 ? HDM::WriteHdrFile(path, files.results)
                                       : files.ground.SaveDataToFile(Bghn::JueDuiGaoCheng, path, nullptr));
    }
    // Reached only when the three temporary files are complete. If putting them in place fails,
    // the mapped targets are compared with the failed path to name the right file in the message.
    if (written && !save.Commit()) {
        written = false;
        for (const CString& target : targets)
            if (platform::MapPath(target.GetString()) == save.failedPath()) failed = target;
    }
    save.Discard();
    if (!written) {
        CString message;
        message.Format(L"无法写入文件 %s，数据文件和面积文字均未修改。", failed.GetString());
        Message(message, MB_ICONERROR);
        return;
    }
    // The texts change last, so a failed save does not leave the drawing showing areas that the
    // files do not contain.
    for (const Section& section : sections) {
        ModTsSetAreaText(section.fillText, section.fill, m_nPrecision);
        ModTsSetAreaText(section.cutText, section.cut, m_nPrecision);
    }
    Message(L"更新成功!  ", MB_ICONINFORMATION);
}
