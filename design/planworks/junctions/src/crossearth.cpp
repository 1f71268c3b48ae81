// The junction earthwork input, the sides' surfaces, volumes and slope
// lines (crossearth.h, crossway.h).
#include "planworks/junctions/crossearth.h"
#include "planworks/junctions/crossway.h"

#include "roadcore/frame/layers.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/sesdata.h"
#include "roadcore/sectiondata/terrainaccess.h"

#include "roadstore/brokenchain.h"
#include "roadstore/zddata.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "drafting/oxdata.h"

#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ge/planpoint.h"
#include "trimesh/tin.h"

#include <cmath>
#include <map>
#include <numbers>

namespace planworks {
namespace {

// Together with the application name below, this layer identifies the slope entities in the
// drawing: EraseJunctionSlopeLines matches on both.
constexpr const wchar_t* kSlopeLayer = L"VR-ShiPoXian";
constexpr const wchar_t* kSlopeApp = L"路线交叉口";
// The triangulation's own coordinate tolerance for the slope surfaces, and
// how far inside the boundary the slopes are probed (metres).
constexpr double kJunctionTinTolerance = 1e-7;
constexpr double kJunctionInset = 0.01;
// Probes stand one drawing unit apart, so this is also the longest slope line: 50 units when the
// ground is not met sooner.
constexpr int kSlopeProbes = 50;
constexpr double kFixedSlopeLength = 3;

// An empty path counts as no file given, so Reload passes over it without a message.
bool NamesFile(const CString& path) {
    return !path.IsEmpty() && KV::IsExist(path);
}

// The name is stored as a string under group code 1000, and it is what later ties the entity to
// its stake code.
void TagSlopeEntity(AcDbObjectId id, const CString& name) {
    OxData(id).SetxData(kSlopeApp, 1000, name);
}

// The polygon moved inward by the distance: each edge offset into the area
// (by the polygon's orientation) and neighbouring offset edges met.
AcGePoint3dArray InsetPolygon(const AcGePoint3dArray& closed, double distance) {
    // The result is a closed ring at height 0 with its first point repeated at the end, or empty
    // when fewer than three distinct points remain. Repeated neighbours are dropped first because
    // a zero-length edge has no normal.
    AcGePoint3dArray ring;
    for (int i = 0; i < closed.length(); ++i)
        if (ring.isEmpty() || !ge::to2d(ring.last()).isEqualTo(ge::to2d(closed[i]))) ring.append(closed[i]);
    // The closing repeat goes too, since the modulo indexing below already joins the last point to
    // the first.
    if (ring.length() > 1 && ge::to2d(ring.first()).isEqualTo(ge::to2d(ring.last()))) ring.removeLast();
    const int n = ring.length();
    AcGePoint3dArray inset;
    if (n < 3) return inset;
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d& a = ring[i];
        const AcGePoint3d& b = ring[(i + 1) % n];
        // The sum is twice the signed area. For the square (0,0), (1,0), (1,1), (0,1) only the top
        // edge counts, (1-0)*(1+1) = 2, so counter-clockwise gives a positive value.
        area += (a.x - b.x) * (a.y + b.y);
    }
    // area > 0: counter-clockwise, the inside on the left of each edge.
    const double side = area > 0 ? 1.0 : -1.0;
    auto normal = [&](int i) {
        AcGeVector2d d(ring[(i + 1) % n].x - ring[i].x, ring[(i + 1) % n].y - ring[i].y);
        d.normalize();
        return AcGeVector2d(-d.y * side, d.x * side);
    };
    for (int i = 0; i < n; ++i) {
        const AcGeVector2d n0 = normal((i + n - 1) % n);
        const AcGeVector2d n1 = normal(i);
        AcGeVector2d bisector = n0 + n1;
        // Two unit normals add up to twice the cosine of half the angle between them. At a square
        // corner that cosine is 0.707, so a distance of 0.01 becomes a shift of 0.0141 along the
        // bisector, which is 0.01 from both edges. The floor of 0.1 limits the shift at sharp
        // corners to ten times the distance.
        const double cosHalf = bisector.length() / 2;
        AcGePoint3d p = ring[i];
        if (cosHalf > ge::kRelTol) {
            bisector.normalize();
            const double shift = distance / std::max(cosHalf, 0.1);
            p = AcGePoint3d(p.x + bisector.x * shift, p.y + bisector.y * shift, 0);
        } else {
            // Here the edges fold back on each other and the normals cancel, leaving no bisector
            // to follow, so the next edge's normal serves alone.
            p = AcGePoint3d(p.x + n1.x * distance, p.y + n1.y * distance, 0);
        }
        inset.append(AcGePoint3d(p.x, p.y, 0));
    }
    inset.append(inset.first());
    return inset;
}

} // namespace

// --- the input --------------------------------------------------------------

CCrossEarthInput::CCrossEarthInput() = default;
CCrossEarthInput::~CCrossEarthInput() = default;

void CCrossEarthInput::SetFiles(const CString& bgs, const CString& hdm, const CString& zddata, const CString& ewk) {
    m_strBgs = bgs;
    m_strHdm = hdm;
    m_strZdData = zddata;
    m_strEwk = ewk;
}

// Sections that cannot be read or sorted only raise a message and leave m_bSections false.
// Unreadable grade points end the reload with false before the terrain is touched, so the terrain
// loaded earlier stays in place.
bool CCrossEarthInput::Reload() {
    CBrokenChain chains(m_strStakeCode);
    m_sections.m_SesArr.RemoveAll();
    m_bSections = false;
    if (NamesFile(m_strHdm)) {
        if (!m_sections.ReadSesFile(m_strHdm, &chains)) {
            KV::MsgOk(nullptr, L"打开HDM文件错误(2)!");
        } else if (!m_sections.SesArrSort(nullptr, true)) {
            KV::MsgOk(nullptr, L"打开HDM文件错误(1)!");
        } else {
            m_bSections = true;
        }
    }
    m_bGradePoints = false;
    if (NamesFile(m_strBgs)) {
        if (!m_gradePoints.Read(m_strBgs, &chains)) return false;
        m_bGradePoints = true;
    }
    m_terrain.reset(Dtm::Init_Triangle(L"PP-DX-PT", L"ZRBG"));
    return true;
}

// The result is 0 both without a terrain and where the lookup fails, so callers cannot tell these
// from ground at height 0. The lookup hands the elevation back in the z of its point, hence the
// local copy.
double CCrossEarthInput::GetNaturalElev(const AcGePoint3d& point) const {
    if (!m_terrain) return 0;
    AcGePoint3d at = point;
    at.z = 0;
    if (!DL::GetPtElev_Triangle(m_terrain.get(), at)) return 0;
    return at.z;
}

double CCrossEarthInput::GetEdgeDesignElev(const AcGePoint3d& point, bool left) const {
    if (!m_bSections || !m_bGradePoints) return 0;
    CRoadStake road(m_strStakeCode, false);
    double stake = 0;
    if (!road.Pt_GetZh(point, stake)) return 0;
    HDM::CSesData section;
    if (m_sections.FindSesData(section, stake) < 0) return 0;
    AcArray<AcGePoint2d> surface;
    // The surface is laid out from the origin, so its heights are relative to the centre line.
    // With the centre at 102.40 and a last point at -0.15, the edge lies at 102.25.
    section.GetFacePtArr(AcGePoint2d(0, 0), surface, left, 1, 1, false);
    double centre = 0;
    if (!m_gradePoints.ZdmCalSjElev(stake, centre, false)) return 0;
    return centre + (surface.isEmpty() ? 0 : surface.last().y);
}

// The three arrays are appended in step, so one index means the same junction in each. An empty
// path adds nothing silently, while an unreadable file adds nothing but shows a message.
void CCrossEarthInput::ReadJunctionRanges(CArray<double, double>& stakes, CArray<double, double>& first,
                                          CArray<double, double>& second) const {
    CString path = m_strZdData;
    path.Trim();
    if (path.IsEmpty()) return;
    ZDM::CXMLReadDZGZ file;
    if (!file.ReadFile(path, nullptr)) {
        KV::MsgOk(nullptr, L"纵断综合文件路径错误");
        return;
    }
    for (INT_PTR i = 0; i < file.m_junctions.GetSize(); ++i) {
        stakes.Add(file.m_junctions[i].m_centerStake);
        first.Add(file.m_junctions[i].m_frontDist);
        second.Add(file.m_junctions[i].m_backDist);
    }
}

// Each document gets its own input, made at the first request and kept for the rest of the run.
// The map holds pointers, so a returned reference stays valid when other documents are added.
CCrossEarthInput& GetCrossEarthInput() {
    static std::map<const void*, std::unique_ptr<CCrossEarthInput>> inputs;
    std::unique_ptr<CCrossEarthInput>& input = inputs[curDoc()];
    if (!input) input = std::make_unique<CCrossEarthInput>();
    return *input;
}

// --- surfaces and volumes ---------------------------------------------------

CRoadCrossExtentImp::CRoadCrossExtentImp() = default;
CRoadCrossExtentImp::CRoadCrossExtentImp(AcDbObjectId boundary) : CRoadCrossExtentBase(boundary) {}
CRoadCrossExtentImp::~CRoadCrossExtentImp() = default;

bool CRoadCrossExtentImp::CreateControlPoints() {
    CRoadCrossExtentBase::CreateControlPoints();
    return true;
}

// The natural and the design surface are built from the same plan points and differ only in
// height. Null is returned without elevations, with fewer than three boundary points, or when
// triangulation fails.
std::unique_ptr<CTin> CRoadCrossExtentImp::BuildSurface(bool natural) const {
    const std::vector<double> z = BoundaryElevations(natural);
    if (z.empty() || m_boundaryPoints.length() < 3) return nullptr;
    AcGePoint3dArray points;
    const int n = m_boundaryPoints.length();
    // A closing point that repeats the first is not inserted twice. The polygon is copied before
    // control points join the list, so it holds the boundary alone.
    const bool closedRepeat = m_boundaryPoints[0].isEqualTo(m_boundaryPoints[n - 1]);
    for (int k = 0; k < (closedRepeat ? n - 1 : n); ++k)
        points.append(AcGePoint3d(m_boundaryPoints[k].x, m_boundaryPoints[k].y, z[k]));
    AcGePoint3dArray polygon = points;
    polygon.append(points.first());
    // Control points inside the area, not on the boundary.
    for (const CrossCtrlPoint& point : m_ctrlPoints) {
        // A second point at the same plan position could carry another height. As the list grows
        // during the loop, the test also drops a control point that repeats an earlier one, and
        // the first height wins.
        bool onBoundary = false;
        for (int k = 0; k < points.length() && !onBoundary; ++k)
            onBoundary = ge::to2d(points[k]).isEqualTo(ge::to2d(point.m_position));
        if (!onBoundary)
            points.append(AcGePoint3d(point.m_position.x, point.m_position.y, natural ? point.m_dNatural : point.m_dDesign));
    }
    auto tin = std::make_unique<CTin>();
    tin->SetTolerance(kJunctionTinTolerance);
    CTerrainPoint last;
    AcArray<int> status;
    if (!tin->InsertPoints(points, last, status, nullptr) || !tin->SetInnerBoundary(polygon, 0, 1, 0, 0, 0)) {
        KV::MsgOk(nullptr, L"创建三角网失败");
        return nullptr;
    }
    return tin;
}

// The results and both surfaces are stored only after every step has succeeded, so a failed call
// leaves the previous values untouched.
bool CRoadCrossExtentImp::CalcEarthwork() {
    std::unique_ptr<CTin> natural = BuildSurface(true);
    std::unique_ptr<CTin> design = BuildSurface(false);
    if (!natural || !design) return false;
    CTin difference;
    difference.SetTolerance(kJunctionTinTolerance);
    if (!difference.Composite(design.get(), natural.get())) {
        KV::MsgOk(nullptr, L"无效边界");
        return false;
    }
    // Volumes are taken over the slightly shrunken area: a 20 by 10 rectangle is measured as 19.98
    // by 9.98.
    const AcGePoint3dArray inset = InsetPolygon(m_boundaryPoints, kJunctionInset);
    double below = 0, above = 0, total = 0;
    if (inset.isEmpty() || difference.Volume(0, inset, below, above, total) == 2) {
        KV::MsgOk(nullptr, L"无效边界");
        return false;
    }
    // The difference is design against natural, so the part below zero is cut and the part above
    // is fill. Both are kept as positive amounts.
    m_dCut = std::fabs(below);
    m_dFill = std::fabs(above);
    m_dTotal = total;
    m_natural = std::move(natural);
    m_design = std::move(design);
    return true;
}

// --- slope lines ------------------------------------------------------------

AcGePoint3d CRoadCrossExtentImp::DrawSlopeLine(const AcGePoint3d& point, const AcGeVector3d& direction, bool& cut,
                                               bool fixed) {
    // The ground comes from the current document's input, so Reload must have loaded the terrain
    // first. The direction must be a level unit vector, because the steps below are counted as
    // plan distance.
    CCrossEarthInput& input = GetCrossEarthInput();
    const double ground = input.GetNaturalElev(point);
    const double design = DesignElevOnBoundary(point);
    // Equal heights count as fill. The flag is set for fixed lines as well, since the caller uses
    // it to orient the ticks.
    cut = design < ground;
    AcGePoint3d far = point + direction * kFixedSlopeLength;
    if (!fixed) {
        const double n = cut ? m_dDigGrade : m_dFillGrade;
        for (int j = 1; j <= kSlopeProbes; ++j) {
            far = point + direction * static_cast<double>(j);
            // The grade is the run for one unit of height. In cut with design 98, flat ground at
            // 100 and a grade of 1.5, the slope reaches 98 + 3/1.5 = 100 at the third probe and
            // stops there. The end falls on a whole step and is not interpolated: a fill from 103
            // down to 100 at 1.5 ends at 5, not 4.5.
            const double slope = cut ? design + j / n : design - j / n;
            const double at = input.GetNaturalElev(far);
            if (cut ? at <= slope : at >= slope) break;
        }
    }
    AcDbObjectId id;
    if (KV::CreateLine(far, point, id)) {
        DL::SetToLayer(id, kSlopeLayer, 0);
        TagSlopeEntity(id, m_strName);
        // The helper returns only an id, so the line is reopened to set its colour.
        AcDbObjectPointer<AcDbEntity> line(id, AcDb::kForWrite);
        if (line.openStatus() == Acad::eOk) line->setColorIndex(1);
    }
    return far;
}

// The layer must exist before new entities are put on it by name, and m_strName must be set before
// DrawSlopeLine, which tags its lines with it.
bool CRoadCrossExtentImp::DrawSlopeLines(const CString& name) {
    KV::CreateLayer(kSlopeLayer, L"CONTINUOUS", -1, false);
    m_strName = name;
    struct SlopeLineRec {
        AcGePoint3d boundary;
        AcGePoint3d far;
        bool cut;
    };
    std::vector<SlopeLineRec> records;
    const int n = m_boundaryPoints.length();
    // Side 0 turns the boundary direction to the left and the other side to the right: a segment
    // heading (1,0) gets slopes along (0,1) or (0,-1).
    const double turn = m_nSide == 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    for (int k = 0; k + 1 < n; ++k) {
        const AcGePoint3d& p = m_boundaryPoints[k];
        // Slopes are drawn only along the stretch before the second feature point, whose own line
        // is added by the pass that arrives at it.
        if (p.isEqualTo(m_featurePoints[1])) break;
        AcGeVector3d u = m_boundaryPoints[k + 1] - p;
        u.z = 0;
        if (u.isZeroLength()) continue;
        u.normalize();
        u.rotateBy(turn, AcGeVector3d::kZAxis);
        bool cut = false;
        const AcGePoint3d far = DrawSlopeLine(p, u, cut, false);
        records.push_back({p, far, cut});
        const AcGePoint3d& next = m_boundaryPoints[k + 1];
        // A feature point gets a fixed-length line square to the segment that ends there. Unless
        // the walk stops at it, the next pass starts from the same point with the new segment's
        // direction, so a corner has two records.
        for (const AcGePoint3d& feature : m_featurePoints)
            if (next.isEqualTo(feature)) {
                bool nextCut = false;
                const AcGePoint3d nextFar = DrawSlopeLine(next, u, nextCut, true);
                records.push_back({next, nextFar, nextCut});
                break;
            }
    }
    if (records.size() > 1) {
        auto* outline = new AcDbPolyline();
        for (size_t i = 0; i < records.size(); ++i)
            outline->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(records[i].far.x, records[i].far.y));
        outline->setColorIndex(1);
        outline->setLayer(kSlopeLayer);
        AcDbObjectId id;
        if (Tarvel::addToCurrentSpaceAndClose(outline, id) == Acad::eOk) TagSlopeEntity(id, name);
    }
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        const SlopeLineRec& r = records[i];
        const SlopeLineRec& s = records[i + 1];
        // A tick is 0.6 of the mean length of its two neighbours: lines of 4 and 6 give 3.
        const double length = 0.6 * (ge::planDistance(r.boundary, r.far) + ge::planDistance(s.boundary, s.far)) / 2;
        const AcGePoint3d inner = ge::to3d(ge::to2d(r.boundary) + (ge::to2d(s.boundary) - ge::to2d(r.boundary)) / 2);
        const AcGePoint3d outer = ge::to3d(ge::to2d(r.far) + (ge::to2d(s.far) - ge::to2d(r.far)) / 2);
        // Ticks start at the top of the slope and point downhill. In cut the top is the far end,
        // in fill it is the boundary. The first record of the pair decides when the two differ.
        const AcGePoint3d from = r.cut ? outer : inner;
        const AcGePoint3d towards = r.cut ? inner : outer;
        AcGeVector3d d = towards - from;
        if (d.isZeroLength()) continue;
        d.normalize();
        auto* tick = new AcDbLine(from, from + d * length);
        tick->setColorIndex(2);
        tick->setLayer(kSlopeLayer);
        AcDbObjectId id;
        if (Tarvel::addToCurrentSpaceAndClose(tick, id) == Acad::eOk) TagSlopeEntity(id, name);
    }
    KV::FlushAcadGraphicsQueue();
    return true;
}

} // namespace planworks
