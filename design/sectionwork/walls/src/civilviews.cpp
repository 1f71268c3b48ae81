// The plan view, the profile view with its grid and rule, the view groups
// and the data bands of the civil drawing model.
#include "sectionwork/walls/civilviews.h"
#include "sectionwork/walls/civilsegment.h"

#include "roadstore/brokenchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace Tarvel {
namespace {

// A quarter turn in radians, for the band values that read upward.
constexpr double kCivilTextUpright = 1.5707963;
// Grid lines' colour, and the dotted grid's linetype and its scale (4 / 25.4).
constexpr int kCivilGridColor = 8;
constexpr const wchar_t* kCivilDotLinetype = L"DOT";
constexpr double kCivilDotScale = 0.15748031496062992;
// The plan strip hangs this far (drawing units) below the page's bands.
constexpr double kCivilPlanDrop = 15;

// Inserts before the first element whose start station is larger.
template <class T> void CivilInsertByStart(std::vector<T*>& list, T* item) {
    // The list must already be in order of start. An item with the same start as others goes
    // behind them. The drawing loops stop at the first item past the range, so an unsorted list
    // would lose items there.
    const auto at = std::find_if(list.begin(), list.end(),
                                 [item](const T* e) { return e->StartStation() > item->StartStation(); });
    list.insert(at, item);
}

// Whole steps of d in L, one more when a remainder is left.
int CivilStepCount(double length, double step) {
    // A step of zero or less gives 0, which also spares the division. A length of 10.3 in steps of
    // 5 gives 2 whole steps and a remainder, so 3; a length of 15 gives exactly 3. The tolerance
    // keeps rounding noise from adding a step.
    if (step <= 0) return 0;
    int n = static_cast<int>(length / step);
    if (std::fabs(n * step - length) > kCivilStationTol) ++n;
    return n;
}

AcDbText* CivilText(const AcGePoint3d& at, const CString& text, double height, double rotation,
                    AcDb::TextHorzMode horizontal, AcDb::TextVertMode vertical) {
    auto* entity = new AcDbText(at, text.GetString(), AcDbObjectId::kNull, height, rotation);
    entity->setHorizontalMode(horizontal);
    entity->setVerticalMode(vertical);
    // With a justification other than left on the baseline, AutoCAD places a text by its alignment
    // point and not by its position, so this has to be set as well.
    entity->setAlignmentPoint(at);
    return entity;
}

AcDbLine* CivilLine(const AcGePoint3d& a, const AcGePoint3d& b, const CCivilDisplayStyle* style) {
    auto* line = new AcDbLine(a, b);
    // Without a style the line keeps the defaults it was created with, as DrawTick uses it.
    if (style != nullptr) style->ApplyTo(line);
    return line;
}

} // namespace

// The plan view.

CCivilPlanView::CCivilPlanView(const CCivilAlignment& alignment, double startStation, double endStation)
    : m_alignment(alignment) {
    SetRange(startStation, endStation);
}

void CCivilPlanView::SetRange(double start, double end) {
    // The range is cut to the alignment, since the chord ends below need stations that lie on it.
    m_startStation = std::max(start, m_alignment.StartStation());
    m_endStation = std::min(end, m_alignment.EndStation());
    AcGePoint2d p;
    // A chord end changes only when its point is found; otherwise the one from the previous range
    // stays.
    if (m_alignment.PointAt(m_startStation, 0, p)) m_chordStart = p;
    if (m_alignment.PointAt(m_endStation, 0, p)) m_chordEnd = p;
}

void CCivilPlanView::AddBaseline(CCivilBaseline* baseline) {
    CivilInsertByStart(m_baselines, baseline);
}

void CCivilPlanView::AddSegment(CCivilSubassemblySegment* segment) {
    CivilInsertByStart(m_segments, segment);
}

double CCivilPlanView::PaperToDrawing(double millimetres) const {
    return m_drawingScale / 1000.0 * millimetres;
}

// Turns a length on the ground into drawing units. With equal scales it is unchanged; with a
// horizontal scale of 1000 and a drawing scale of 500, 100 m become 50 units.
double CCivilPlanView::HorizontalToDrawing(double length) const {
    return length / m_horizontalScale * m_drawingScale;
}

// Applied from right to left: turn the chord level, scale, then carry its start to the insertion
// point. Turning and scaling both hold the chord's start fixed, so the final shift needs no
// correction for them. The chord comes from SetRange, which has to run before.
AcGeMatrix3d CCivilPlanView::GetTransform() const {
    const AcGePoint3d chord(m_chordStart.x, m_chordStart.y, 0);
    const double direction = (m_chordEnd - m_chordStart).angle();
    const AcGeMatrix3d rotation = AcGeMatrix3d::rotation(-direction, AcGeVector3d::kZAxis, chord);
    const AcGeMatrix3d scaling =
        AcGeMatrix3d::scaling(static_cast<double>(m_drawingScale) / m_horizontalScale, chord);
    const AcGeMatrix3d translation = AcGeMatrix3d::translation(m_insertionPoint - chord);
    return translation * scaling * rotation;
}

AcGePoint3d CCivilPlanView::TransformPoint(const AcGePoint3d& point) const {
    // transformBy changes the point it is called on, so a copy is moved and the argument stays as
    // it was.
    AcGePoint3d moved = point;
    return moved.transformBy(GetTransform());
}

AcGePoint3d CCivilPlanView::TransformPoint(const AcGePoint2d& point) const {
    return TransformPoint(AcGePoint3d(point.x, point.y, 0));
}

// Entities given in ground coordinates pass true, those already placed in the drawing pass false.
// The id is kept because Draw moves the whole plan once more at the end.
void CCivilPlanView::AddEntity(AcDbEntity* entity, bool transform) {
    if (transform) entity->transformBy(GetTransform());
    // The extents are taken before the entity is handed to the database and after the transform,
    // so they are in drawing coordinates. An entity without extents is still drawn and moved, but
    // doesn't count for the frame.
    AcDbExtents extents;
    const bool hasExtents = entity->getGeomExtents(extents) == Acad::eOk && !extents.isEmpty();
    AcDbObjectId id;
    if (!AppendCivilEntity(entity, &id)) return;
    m_drawn.append(id);
    if (hasExtents) {
        m_lowest.set(std::min(m_lowest.x, extents.minPoint().x), std::min(m_lowest.y, extents.minPoint().y));
        m_highest.set(std::max(m_highest.x, extents.maxPoint().x), std::max(m_highest.y, extents.maxPoint().y));
    }
}

// Works in two passes. The first draws everything roughly in place through AddEntity, which
// gathers ids and the common extents; the second shifts the entities by one vector. The extents
// start inverted so that the first entity sets them, and the ids of an earlier Draw are forgotten,
// not erased.
void CCivilPlanView::Draw() {
    m_drawn.setLogicalLength(0);
    m_lowest.set(kCivilFloatMax, kCivilFloatMax);
    m_highest.set(-kCivilFloatMax, -kCivilFloatMax);
    for (const CCivilSubassemblySegment* segment : m_segments) {
        // The list is sorted by start station, so no later segment can reach the range either.
        if (segment->StartStation() > m_endStation) break;
        segment->DrawPlan(*this);
    }
    m_alignment.DrawPlan(*this);
    for (const CCivilBaseline* baseline : m_baselines) {
        if (baseline->StartStation() > m_endStation) break;
        baseline->DrawPlan(*this);
    }
    // The extents are still inverted when no entity had any, and then there is no corner to align.
    if (m_drawn.isEmpty() || m_lowest.x > m_highest.x) return;
    // Brings the upper left corner of the drawn extents to the insertion point in plan, so the
    // strip hangs below it whatever the curve of the road. A corner 5 right of it and 20 below
    // gives a move of -5 in x and +20 in y.
    const AcGeMatrix3d move =
        AcGeMatrix3d::translation(m_insertionPoint - AcGePoint3d(m_lowest.x, m_highest.y, 0));
    for (int i = 0; i < m_drawn.length(); ++i) {
        AcDbEntity* entity = nullptr;
        // An entity that can't be opened stays where it is, and the rest still move.
        if (acdbOpenObject(entity, m_drawn[i], AcDb::kForWrite) != Acad::eOk || entity == nullptr) continue;
        entity->transformBy(move);
        entity->close();
    }
}

// The bands' collection.

CCivilBands::~CCivilBands() {
    // The collection owns its bands, so each must come from new and belong to one view only.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete ElementAt(i);
    RemoveAll();
}

CCivilBand* CCivilBands::GetAt(int index) const {
    // An index out of range gives null here and doesn't reach the base array's own check.
    if (index < 0 || index >= GetCount()) return nullptr;
    return CArray::GetAt(index);
}

// The profile view.

CCivilProfileView::CCivilProfileView() {
    Init();
}

CCivilProfileView::CCivilProfileView(double startStation, double endStation) {
    Init();
    m_startStation = startStation;
    m_endStation = endStation;
}

// Called by both constructors. The grid and the rule made here belong to the view and go in its
// destructor.
void CCivilProfileView::Init() {
    m_origin = AcGePoint3d::kOrigin;
    m_grid = new CCivilProfileViewGrid();
    m_rule = new CCivilProfileViewRule();
}

CCivilProfileView::~CCivilProfileView() {
    delete m_rule;
    delete m_grid;
}

double CCivilProfileView::PaperToDrawing(double millimetres) const {
    return m_drawingScale / 1000.0 * millimetres;
}

double CCivilProfileView::HorizontalToDrawing(double length) const {
    return length / m_horizontalScale * m_drawingScale;
}

// Heights have a scale of their own, so a profile can be exaggerated: with a vertical scale of 100
// and a drawing scale of 500, 2 m become 10 units.
double CCivilProfileView::VerticalToDrawing(double height) const {
    return height / m_verticalScale * m_drawingScale;
}

// The view's origin stands for the start station at the datum elevation. The datum is set by
// ComputeElevationRange, so a point converted before that call would be placed by an older datum.
AcGePoint2d CCivilProfileView::ToDrawing2d(double station, double elevation) const {
    return AcGePoint2d(m_origin.x + HorizontalToDrawing(station - m_startStation),
                       m_origin.y + VerticalToDrawing(elevation - m_datumElevation));
}

AcGePoint3d CCivilProfileView::ToDrawing(double station, double elevation) const {
    const AcGePoint2d p = ToDrawing2d(station, elevation);
    return AcGePoint3d(p.x, p.y, m_origin.z);
}

double CCivilProfileView::Length() const {
    return HorizontalToDrawing(m_endStation - m_startStation);
}

// Depends on the top and the datum of the last ComputeElevationRange, and is zero when that found
// nothing to show.
double CCivilProfileView::Height() const {
    return VerticalToDrawing(m_topElevation - m_datumElevation);
}

// The gap counts along with the width, since a narrow title far from the view can reach further
// left than a wide one close by. Without bands the result is 0.
double CCivilProfileView::TitleWidth() const {
    double widest = 0;
    for (int i = 0; i < m_bands.GetCount(); ++i) {
        const CCivilBandTitle& title = m_bands.GetAt(i)->Title();
        widest = std::max(widest, title.m_gap + title.m_width);
    }
    return PaperToDrawing(widest);
}

// Adds up the same gaps and heights as the band loop in Draw, so it equals the depth of the last
// band's lower edge. The view group hangs the plan strip by it, and the two must stay in step.
double CCivilProfileView::BandsHeight() const {
    double sum = 0;
    for (int i = 0; i < m_bands.GetCount(); ++i)
        sum += m_bands.GetAt(i)->GapAbove() + m_bands.GetAt(i)->Height();
    return PaperToDrawing(sum);
}

void CCivilProfileView::AddProfile(CCivilProfile* profile) {
    const auto at = std::find_if(m_profiles.begin(), m_profiles.end(), [profile](const CCivilProfile* e) {
        return e->StartStation() > profile->StartStation();
    });
    m_profiles.insert(at, profile);
}

void CCivilProfileView::AddSegment(CCivilSubassemblySegment* segment) {
    CivilInsertByStart(m_segments, segment);
}

void CCivilProfileView::AddBand(CCivilBand* band) {
    // The first band has no neighbour above whose lower line could serve as its upper one, so it
    // must draw its own. The mark is set once, by the order of adding.
    if (m_bands.GetCount() == 0) band->SetFirstBand(true);
    m_bands.Add(band);
}

// Reaches only the bands added so far; a later one keeps its own gap.
void CCivilProfileView::SetTitleGap(double millimetres) {
    for (int i = 0; i < m_bands.GetCount(); ++i)
        m_bands.GetAt(i)->Title().m_gap = millimetres;
}

// Fits the datum and the top to whatever the profiles and segments show between the two stations,
// rounded outward to whole metres plus the margins. For 12.3 to 18.4 the datum is 12 less the
// lower margin and the top 19 plus the upper one.
bool CCivilProfileView::ComputeElevationRange() {
    double lowest = kCivilFloatMax, highest = -kCivilFloatMax;
    auto take = [&](double low, double high) {
        lowest = std::min(lowest, low);
        highest = std::max(highest, high);
    };
    double low = 0, high = 0;
    for (const CCivilProfile* profile : m_profiles)
        if (profile->ElevationRange(m_startStation, m_endStation, low, high)) take(low, high);
    for (const CCivilSubassemblySegment* segment : m_segments)
        if (segment->ElevationRange(m_startStation, m_endStation, low, high)) take(low, high);
    // Still inverted means that nothing lies in the range. Top and datum are made equal so that
    // Height gives 0.
    if (lowest > highest) {
        m_topElevation = m_datumElevation;
        return false;
    }
    m_datumElevation = std::floor(lowest) - m_marginBelow;
    double top = std::trunc(highest);
    // A highest value that is already whole, such as 18.0, gets no extra metre, even with a little
    // rounding noise.
    if (std::fabs(highest - top) > kCivilStationTol) top += 1;
    m_topElevation = top + m_marginAbove;
    return true;
}

// The elevation range comes first because the grid, the rule and each conversion of an elevation
// need the datum. Returns false with nothing drawn when the range is empty. In the flags, 1 turns
// on the grid and 2 the rule.
bool CCivilProfileView::Draw() {
    if (!ComputeElevationRange()) return false;
    if ((m_flags & 1) != 0) m_grid->Draw(*this);
    if ((m_flags & 2) != 0) m_rule->Draw(*this, m_ruleOffset);
    for (const CCivilSubassemblySegment* segment : m_segments) {
        if (segment->StartStation() > m_endStation) break;
        segment->DrawProfile(*this);
    }
    for (const CCivilProfile* profile : m_profiles) {
        if (profile->StartStation() > m_endStation) break;
        profile->Draw(*this);
    }
    double offset = 0;
    for (int i = 0; i < m_bands.GetCount(); ++i) {
        const CCivilBand* band = m_bands.GetAt(i);
        // The offset is the depth of the band's lower edge below the origin, in paper millimetres.
        // Bands of 10 and 15 with a gap of 2 before the second get 10 and 27.
        offset += band->GapAbove() + band->Height();
        band->Draw(*this, offset);
    }
    return true;
}

void CCivilProfileView::AppendEntity(AcDbEntity* entity) {
    AppendCivilEntity(entity);
}

// The grid and the rule.

void CCivilProfileViewGrid::Draw(CCivilProfileView& view) const {
    // Any mode besides 1 and 2 leaves the view without a grid.
    if (m_mode == 1)
        DrawSolid(view);
    else if (m_mode == 2)
        DrawDotted(view);
}

// The spacing is metres of elevation here, and the vertical lines stand at the same drawn
// distance, so the cells are square. The horizontals end at W, while the verticals go up to the
// last horizontal, which may lie above H.
void CCivilProfileViewGrid::DrawSolid(CCivilProfileView& view) const {
    const double W = view.Length(), H = view.Height(), s = view.VerticalToDrawing(m_spacing);
    if (s <= 0) return;
    const int ny = CivilStepCount(H, s);
    const AcGePoint3d o = view.Origin();
    auto add = [&](double x1, double y1, double x2, double y2) {
        AcDbLine* line = CivilLine(o + AcGeVector3d(x1, y1, 0), o + AcGeVector3d(x2, y2, 0), &m_style);
        // Set after the style, so that this colour wins over the one the style may have given.
        line->setColorIndex(kCivilGridColor);
        view.AppendEntity(line);
    };
    for (int i = 0; i <= ny; ++i)
        add(0, i * s, W, i * s);
    // Stops short of the right edge, which is drawn once below. When W isn't a multiple of s, the
    // last column is narrower.
    for (int j = 0; j * s < W - kCivilStationTol; ++j)
        add(j * s, 0, j * s, ny * s);
    add(W, 0, W, ny * s);
}

// The spacing is centimetres on paper here, hence the factor 10 to millimetres. Both directions
// are filled up to whole cells: a width of 103 with cells of 10 gives 11 columns, so the grid ends
// at 110.
void CCivilProfileViewGrid::DrawDotted(CCivilProfileView& view) const {
    const double W = view.Length(), H = view.Height(), b = view.PaperToDrawing(m_spacing * 10);
    if (b <= 0) return;
    const int nx = CivilStepCount(W, b), ny = CivilStepCount(H, b);
    const AcGePoint3d o = view.Origin();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // AutoCAD multiplies an entity's linetype scale by the drawing's LTSCALE, so dividing by it
    // keeps the dots alike on paper whatever that setting is. Without a database, 1 is taken.
    const double drawingLtscale = db != nullptr && db->ltscale() > 0 ? db->ltscale() : 1.0;
    const double scale = (view.DrawingScale() / 1000.0) / drawingLtscale * kCivilDotScale;
    auto add = [&](double x1, double y1, double x2, double y2) {
        AcDbLine* line = CivilLine(o + AcGeVector3d(x1, y1, 0), o + AcGeVector3d(x2, y2, 0), &m_style);
        line->setColorIndex(kCivilGridColor);
        line->setLinetype(kCivilDotLinetype);
        line->setLinetypeScale(scale);
        view.AppendEntity(line);
    };
    for (int i = 0; i <= ny; ++i)
        add(0, i * b, nx * b, i * b);
    for (int j = 0; j <= nx; ++j)
        add(j * b, 0, j * b, ny * b);
}

// Draws a frame of width w and height H around the centre line c, which stands offset millimetres
// left of the view, then the bars and labels from the datum upward.
void CCivilProfileViewRule::Draw(CCivilProfileView& view, double offset) const {
    const double H = view.Height(), w = view.PaperToDrawing(m_width), t = view.VerticalToDrawing(m_interval),
                 g = view.PaperToDrawing(m_textGap);
    const int n = CivilStepCount(H, t);
    const AcGePoint3d c = view.Origin() - AcGeVector3d(view.PaperToDrawing(offset), 0, 0);
    const AcGePoint3d leftBottom = c - AcGeVector3d(w / 2, 0, 0), leftTop = c + AcGeVector3d(-w / 2, H, 0);
    const AcGePoint3d rightBottom = c + AcGeVector3d(w / 2, 0, 0), rightTop = c + AcGeVector3d(w / 2, H, 0);
    view.AppendEntity(CivilLine(leftBottom, leftTop, &m_style));
    view.AppendEntity(CivilLine(rightBottom, rightTop, &m_style));
    view.AppendEntity(CivilLine(leftBottom, rightBottom, &m_style));
    view.AppendEntity(CivilLine(leftTop, rightTop, &m_style));
    for (int i = 0; i <= n; ++i) {
        const AcGePoint3d q = c + AcGeVector3d(0, i * t, 0);
        // There is one label more than there are bars, so the loop leaves after the last label.
        // The value is counted in metres from the datum, not in drawing units.
        DrawLabel(q - AcGeVector3d(g + w / 4, 0, 0), view.DatumElevation() + m_interval * i, view);
        if (i == n) break;
        // Each bar is half as wide as the rule and sits in the right half for even steps and the
        // left half for odd ones, which gives the chequered look. The constant width spreads
        // evenly about the vertices, hence the shift by a quarter.
        const double x = i % 2 == 0 ? q.x + w / 4 : q.x - w / 4;
        auto* bar = new AcDbPolyline(2);
        bar->addVertexAt(0, AcGePoint2d(x, q.y));
        bar->addVertexAt(1, AcGePoint2d(x, q.y + t));
        m_style.ApplyToPolyline(bar);
        bar->setConstantWidth(w / 2);
        view.AppendEntity(bar);
    }
}

void CCivilProfileViewRule::DrawLabel(const AcGePoint3d& at, double value, CCivilProfileView& view) const {
    AcDbText* text = CivilText(at, CivilNumberText(value), view.PaperToDrawing(m_textHeight), 0,
                               AcDb::kTextRight, AcDb::kTextVertMid);
    m_style.ApplyTo(text);
    view.AppendEntity(text);
}

// The view groups.

CCivilProfileViewGroup::CCivilProfileViewGroup(CCivilProfileView& view, const AcGePoint3d& origin)
    : m_origin(origin), m_view(view) {}

CCivilProfileViewGroup::CCivilProfileViewGroup(CCivilProfileView& view, CCivilPlanView* planView,
                                               const AcGePoint3d& origin)
    : m_origin(origin), m_view(view), m_planView(planView) {}

// The plain group has pages of equal length, so the station goes unused; the segment group works
// its length out from the walls.
double CCivilProfileViewGroup::ViewLength(double) const {
    return m_sheetLength;
}

// Walks from start to end, one page at a time, reusing the one view and plan for all pages.
// Returns the station ranges of the pages that were drawn. Afterwards the view still holds the
// last page's origin and stations.
std::vector<std::pair<double, double>> CCivilProfileViewGroup::Draw() {
    std::vector<std::pair<double, double>> pages;
    double xOffset = 0, yOffset = 0;
    int inRow = 0, inColumn = 0;
    AcGePoint3d pageOrigin = m_origin;
    double current = StartStation();
    const double end = EndStation();
    while (current < end) {
        double length = ViewLength(current);
        // The last page is cut to the end of the walk.
        if (current + length > end) length = end - current;
        // A page of no length draws nothing and would never end the walk.
        if (length <= kCivilStationTol) break;
        // Origin and stations must be set before Draw, which works out the elevations for just
        // this range.
        m_view.SetOrigin(pageOrigin);
        m_view.SetStations(current, current + length);
        const bool drawn = m_view.Draw();
        if (drawn) pages.emplace_back(current, current + length);
        // The plan follows the profile because its place depends on the bands' height, and a page
        // without a profile gets no plan either.
        if (drawn && m_planView != nullptr) {
            m_planView->SetInsertionPoint(pageOrigin - AcGeVector3d(0, m_view.BandsHeight() + kCivilPlanDrop, 0));
            m_planView->SetRange(current, current + length);
            m_planView->Draw();
        }
        const double next = NextStation(current + length);
        // Stops the walk if the next station doesn't lie ahead, as the loop would otherwise repeat
        // the page for ever.
        if (next <= current) break;
        current = next;
        if (m_arrangement == 1) {
            ++inRow;
            // Uses the full sheet length and not this page's own, so that short pages don't upset
            // the columns. With three pages per row, the fourth returns to the left and moves by
            // one row in y.
            xOffset += m_view.HorizontalToDrawing(m_sheetLength) + m_view.TitleWidth() + m_xGap;
            if (inRow >= m_pagesPerRow) {
                xOffset = 0;
                inRow = 0;
                ++inColumn;
                yOffset += m_view.TotalHeight() + m_yGap;
            }
        } else if (m_arrangement == 2) {
            ++inColumn;
            yOffset += m_yGap;
            if (inColumn >= m_pagesPerColumn) {
                yOffset = 0;
                inColumn = 0;
                ++inRow;
                xOffset += m_view.TotalWidth() + m_xGap;
            }
        }
        pageOrigin = m_origin + AcGeVector3d(xOffset, yOffset, 0);
    }
    return pages;
}

void CCivilProfileViewGroupSegment::AddSegment(CCivilSubassemblySegment* segment) {
    CivilInsertByStart(m_segments, segment);
}

// Appends the walls as they come, without sorting. They must be in order of start and not begin
// before those already held, because StartStation reads the front one and ViewLength stops at the
// first wall beyond its reach.
void CCivilProfileViewGroupSegment::AddSegments(const std::vector<CCivilSubassemblySegment*>& segments) {
    m_segments.insert(m_segments.end(), segments.begin(), segments.end());
}

// The front wall has the smallest start, so stations before it are skipped, as is any part of it
// before the set start.
double CCivilProfileViewGroupSegment::StartStation() const {
    if (m_segments.empty()) return m_startStation;
    return std::max(m_startStation, m_segments.front()->StartStation());
}

// The list is ordered by start, not by end: a long early wall may reach past the last one, so all
// ends are compared.
double CCivilProfileViewGroupSegment::EndStation() const {
    if (m_segments.empty()) return m_endStation;
    double end = -kCivilFloatMax;
    for (const CCivilSubassemblySegment* segment : m_segments)
        end = std::max(end, segment->EndStation());
    return end;
}

// Keeps a station strictly inside a wall and otherwise jumps to the next wall that has a length.
// With walls 0 to 100 and 150 to 200, 60 stays 60 and 100 becomes 150. Past the last wall the
// station comes back unchanged.
double CCivilProfileViewGroupSegment::NextStation(double station) const {
    for (const CCivilSubassemblySegment* segment : m_segments)
        if (segment->StartStation() < station && station < segment->EndStation()) return station;
    for (const CCivilSubassemblySegment* segment : m_segments)
        if (segment->StartStation() >= station && segment->Length() != 0) return segment->StartStation();
    return station;
}

// A page runs to the end of the unbroken chain of walls around the station, but no further than
// the sheet. With a sheet of 200, station 0 and walls 0 to 80, 80 to 150 and 180 to 220, the gap
// after 150 ends the page and the result is 150.
double CCivilProfileViewGroupSegment::ViewLength(double station) const {
    const double L = m_sheetLength;
    size_t k = 0;
    for (; k < m_segments.size(); ++k) {
        const CCivilSubassemblySegment* s = m_segments[k];
        if (s->Length() < kCivilStationTol) continue;
        // Both ends count as inside. Where one wall ends and the next begins, the earlier one is
        // taken and the chain below goes on into the later.
        if (s->StartStation() <= station && station <= s->EndStation()) break;
    }
    // In no wall: the sheet length, so that the walk goes on.
    if (k == m_segments.size()) return L;
    const CCivilSubassemblySegment* taken = m_segments[k];
    if (taken->EndStation() > station + L) return L;
    if (k + 1 == m_segments.size()) return taken->EndStation() - station;
    double chainEnd = taken->EndStation();
    for (size_t i = k + 1; i < m_segments.size(); ++i) {
        const CCivilSubassemblySegment* s = m_segments[i];
        if (s->Length() < kCivilStationTol) continue;
        // A wall starting beyond the sheet or after a gap ends the chain. Starts are in order, so
        // none behind it could close the gap.
        if (s->StartStation() > station + L || s->StartStation() > chainEnd + kCivilStationTol) break;
        // A wall lying wholly within the chain must not shorten it.
        chainEnd = std::max(chainEnd, s->EndStation());
    }
    return chainEnd > station + L ? L : chainEnd - station;
}

// Bands.

CCivilBand::CCivilBand(const CString& name, double height, double titleWidth)
    : m_title(name, titleWidth, height - 2, 0, 4), m_name(name), m_height(height) {}

// A band set directly under another shares that one's lower line; drawing its own would double it.
// The first band and one below a gap have no such line.
bool CCivilBand::HasTopLine() const {
    return m_firstBand || m_gapAbove > kCivilStationTol;
}

// The offset leads down to the lower edge, so p0 is the lower left corner and the content is built
// upward from it. The title stands to the left, and DrawData fills in what the kind of band shows.
void CCivilBand::Draw(CCivilProfileView& view, double offset) const {
    const AcGePoint3d p0 = view.Origin() - AcGeVector3d(0, view.PaperToDrawing(offset), 0);
    const double length = view.Length(), h = view.PaperToDrawing(m_height);
    view.AppendEntity(CivilLine(p0, p0 + AcGeVector3d(length, 0, 0), &m_frameStyle));
    if (HasTopLine())
        view.AppendEntity(CivilLine(p0 + AcGeVector3d(0, h, 0), p0 + AcGeVector3d(length, h, 0), &m_frameStyle));
    DrawTitle(view, p0 - AcGeVector3d(view.PaperToDrawing(m_title.m_gap) + view.PaperToDrawing(m_title.m_width), 0, 0));
    DrawData(view, p0);
}

// Here p is the lower left corner of the title box. Unlike the data part, the box has lines at
// both sides too.
void CCivilBand::DrawTitle(CCivilProfileView& view, const AcGePoint3d& p) const {
    const double w = view.PaperToDrawing(m_title.m_width), h = view.PaperToDrawing(m_height),
                 t = view.PaperToDrawing(m_title.m_textHeight);
    view.AppendEntity(CivilLine(p, p + AcGeVector3d(w, 0, 0), &m_titleFrameStyle));
    if (HasTopLine())
        view.AppendEntity(CivilLine(p + AcGeVector3d(0, h, 0), p + AcGeVector3d(w, h, 0), &m_titleFrameStyle));
    view.AppendEntity(CivilLine(p, p + AcGeVector3d(0, h, 0), &m_titleFrameStyle));
    view.AppendEntity(CivilLine(p + AcGeVector3d(w, 0, 0), p + AcGeVector3d(w, h, 0), &m_titleFrameStyle));
    AcDbText* text = CivilText(p + AcGeVector3d(w / 2, h / 2, 0), m_title.m_text, t, 0, AcDb::kTextCenter,
                               AcDb::kTextVertMid);
    const AcDbObjectId style = CivilStyleId(m_textStyleName, false);
    // If the named text style isn't found, the text keeps the one it was created with.
    if (!style.isNull()) text->setTextStyle(style);
    m_titleTextStyle.ApplyTo(text);
    view.AppendEntity(text);
}

// Here p lies on the band's lower edge at the value's station. The text is turned upright and
// centred on half the band's height.
void CCivilBand::DrawValueText(CCivilProfileView& view, const AcGePoint3d& p, const CString& text) const {
    view.AppendEntity(CivilText(p + AcGeVector3d(0, view.PaperToDrawing(m_height) / 2, 0), text,
                                view.PaperToDrawing(m_valueTextHeight), kCivilTextUpright, AcDb::kTextCenter,
                                AcDb::kTextVertMid));
}

CCivilBandSegmentData::CCivilBandSegmentData(const CCivilProfile& profile, CCivilSubassemblySegment* segment,
                                             int kind, double height, double titleWidth)
    : CCivilBand(L"部件段数据", height, titleWidth), m_profile(profile), m_kind(kind) {
    // The title depends on the kind, so this runs once the kind is set. The band refers to the
    // profile and the segments without owning them, and they must outlive it.
    SetDefaults();
    if (segment != nullptr) m_segments.push_back(segment);
}

CCivilBandSegmentData::CCivilBandSegmentData(const CCivilProfile& profile,
                                             const std::vector<CCivilSubassemblySegment*>& segments, int kind,
                                             double height, double titleWidth)
    : CCivilBand(L"部件段数据", height, titleWidth), m_profile(profile), m_segments(segments), m_kind(kind) {
    SetDefaults();
}

void CCivilBandSegmentData::SetDefaults() {
    static const wchar_t* const kTitles[] = {L"桩号", L"部件高程", L"顶部高程", L"底部高程", L"地面高程", L"长度"};
    // A kind outside 0 to 5 keeps the general title and, as ValueAt refuses it, shows no values.
    if (m_kind >= 0 && m_kind <= 5) m_title.m_text = kTitles[m_kind];
    m_brokenChain = nullptr;
}

void CCivilBandSegmentData::AddSegment(CCivilSubassemblySegment* segment) {
    CivilInsertByStart(m_segments, segment);
}

// Gathers the texts and ticks of all walls on the page before drawing them, because two walls that
// meet give a value at the same station and DrawCollected can merge only what it sees together.
// The break needs the walls in order of start.
void CCivilBandSegmentData::DrawData(CCivilProfileView& view, const AcGePoint3d& at) const {
    std::vector<StationText> texts;
    std::vector<double> ticks;
    for (const CCivilSubassemblySegment* segment : m_segments) {
        if (segment->EndStation() < view.StartStation()) continue;
        if (segment->StartStation() > view.EndStation()) break;
        // A wall that only touches the page at one of its ends is another page's.
        if (std::min(view.EndStation(), segment->EndStation()) -
                std::max(view.StartStation(), segment->StartStation()) <
            kCivilStationTol)
            continue;
        CollectSegment(view, at, *segment, texts, ticks);
    }
    DrawCollected(view, at, std::move(texts), std::move(ticks));
}

void CCivilBandSegmentData::DrawTick(CCivilProfileView& view, const AcGePoint3d& at) const {
    view.AppendEntity(CivilLine(at, at + AcGeVector3d(0, view.PaperToDrawing(m_height), 0), nullptr));
}

// Draws one wall by itself, so its values aren't merged with a neighbour's.
void CCivilBandSegmentData::DrawSegment(CCivilProfileView& view, const AcGePoint3d& p0,
                                        const CCivilSubassemblySegment& segment) const {
    std::vector<StationText> texts;
    std::vector<double> ticks;
    CollectSegment(view, p0, segment, texts, ticks);
    DrawCollected(view, p0, std::move(texts), std::move(ticks));
}

// Takes values at both ends of the visible part and at each joint within it. Texts and ticks are
// only noted, while the lengths of kind 5 are drawn at once. Joints must come in ascending order,
// as each length counts from the one before.
void CCivilBandSegmentData::CollectSegment(CCivilProfileView& view, const AcGePoint3d& p0,
                                           const CCivilSubassemblySegment& segment, std::vector<StationText>& texts,
                                           std::vector<double>& ticks) const {
    auto p = [&](double s) { return p0 + AcGeVector3d(view.HorizontalToDrawing(s - view.StartStation()), 0, 0); };
    auto take = [&](double s, const CCivilSubassembly& sub) {
        double value = 0;
        if (ValueAt(s, sub, value)) texts.push_back({s, CivilNumberText(value)});
    };
    const double a = std::max(view.StartStation(), segment.StartStation());
    const double b = std::min(view.EndStation(), segment.EndStation());
    for (double s : {a, b}) {
        // The subassembly is made for this station and belongs to the caller, so it is freed after
        // each turn. Null means there is nothing to measure here.
        const std::unique_ptr<CCivilSubassembly> sub(segment.SubassemblyAt(s));
        if (sub) take(s, *sub);
    }
    double last = a;
    for (int k = 0; k < segment.GetJointCount(); ++k) {
        const double s = segment.GetJoint(k);
        if (s < view.StartStation() || s > view.EndStation()) continue;
        const std::unique_ptr<CCivilSubassembly> sub(segment.SubassemblyAt(s));
        if (!sub) continue;
        take(s, *sub);
        // A wall from 0 to 100 with joints at 30 and 60 gets the lengths 30, 30 and 40 and ticks
        // at 0, 30, 60 and 100. This step adds the first two lengths, the one after the loop the
        // rest.
        if (m_kind == 5) {
            DrawLengthText(view, p(last), p(s), s - last);
            ticks.push_back(last);
            last = s;
        }
    }
    if (m_kind == 5) {
        DrawLengthText(view, p(last), p(b), b - last);
        ticks.push_back(last);
        ticks.push_back(b);
    }
}

// Draws values that fall on one station side by side and equal ones once, then the ticks without
// repeats. A joint at the end of a wall, or two walls meeting, would otherwise print text over
// text.
void CCivilBandSegmentData::DrawCollected(CCivilProfileView& view, const AcGePoint3d& p0,
                                          std::vector<StationText> texts, std::vector<double> ticks) const {
    auto p = [&](double s) { return p0 + AcGeVector3d(view.HorizontalToDrawing(s - view.StartStation()), 0, 0); };
    // A stable sort keeps texts at equal stations in the order they were gathered, so the earlier
    // wall's value stands on the left.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const StationText& x, const StationText& y) { return x.station < y.station; });
    // Upright texts side by side half their height apart.
    const double step = 1.5 * view.PaperToDrawing(m_valueTextHeight);
    for (std::size_t i = 0; i < texts.size();) {
        std::vector<CString> shown;
        std::size_t j = i;
        // The group is measured from its first text, not from neighbour to neighbour, so it can't
        // creep along the road.
        for (; j < texts.size() && texts[j].station - texts[i].station < kCivilStationTol; ++j)
            if (std::find(shown.begin(), shown.end(), texts[j].text) == shown.end()) shown.push_back(texts[j].text);
        // Centres the row on the station. With a step of 3, one text stands at 0, two at -1.5 and
        // 1.5, and three at -3, 0 and 3.
        const double first = -step * static_cast<double>(shown.size() - 1) / 2;
        for (std::size_t k = 0; k < shown.size(); ++k)
            DrawValueText(view, p(texts[i].station) + AcGeVector3d(first + step * static_cast<double>(k), 0, 0),
                          shown[k]);
        i = j;
    }
    // Two walls that meet both note their common end. Once sorted, these lie next to each other
    // and only the first is drawn.
    std::sort(ticks.begin(), ticks.end());
    for (std::size_t i = 0; i < ticks.size(); ++i)
        if (i == 0 || ticks[i] - ticks[i - 1] >= kCivilStationTol) DrawTick(view, p(ticks[i]));
}

void CCivilBandSegmentData::DrawValue(CCivilProfileView& view, const AcGePoint3d& p0, double station,
                                      const CCivilSubassembly& subassembly) const {
    double value = 0;
    if (!ValueAt(station, subassembly, value)) return;
    DrawValueText(view, p0 + AcGeVector3d(view.HorizontalToDrawing(station - view.StartStation()), 0, 0),
                  CivilNumberText(value));
}

// The subassembly's elevations count from its attachment point, which rides on the profile, so e
// is added for the top and the bottom. Barrier 1 with its defaults lies between -6.0417 and
// -0.0417; on a line at 100 its height is 6, its top 99.9583 and its bottom 93.9583.
bool CCivilBandSegmentData::ValueAt(double station, const CCivilSubassembly& subassembly, double& value) const {
    double e = 0;
    // A station the profile doesn't cover shows no value at all, not even its own number or the
    // height.
    if (!m_profile.ElevationAt(station, e)) return false;
    const int low = subassembly.GetLowestPointIndex(), high = subassembly.GetHighestPointIndex();
    // A subassembly without points has no height: its values are the line's.
    const double lowY = low < 0 ? 0 : subassembly.GetPoints().GetAt(low)->m_elevation;
    const double highY = high < 0 ? 0 : subassembly.GetPoints().GetAt(high)->m_elevation;
    switch (m_kind) {
    case 0: {
        value = station;
        // With a broken chain the shown number is the adjusted one, while the text keeps its place
        // by the true station. The letter isn't shown.
        if (m_brokenChain != nullptr) {
            CString letter;
            value = m_brokenChain->AdjustStake(station, letter);
        }
        return true;
    }
    case 1: value = highY - lowY; return true;
    case 2: value = e + highY; return true;
    case 3: value = e + lowY; return true;
    case 4: value = e; return true;
    // Kind 5 ends here too: its lengths belong to a stretch and not to a station, and
    // CollectSegment draws them.
    default: return false;
    }
}

// The text stands level, midway between the two points and at half the band's height.
void CCivilBandSegmentData::DrawLengthText(CCivilProfileView& view, const AcGePoint3d& p1, const AcGePoint3d& p2,
                                           double length) const {
    const AcGePoint3d mid((p1.x + p2.x) / 2, (p1.y + p2.y) / 2 + view.PaperToDrawing(m_height) / 2, p1.z);
    view.AppendEntity(CivilText(mid, CivilNumberText(length), view.PaperToDrawing(m_valueTextHeight), 0,
                                AcDb::kTextCenter, AcDb::kTextVertMid));
}

} // namespace Tarvel
