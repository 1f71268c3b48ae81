// The standard cross-section drawn by the designer after it closed
// (hdmsjdlg.h): outline, labels, red lines, pipes, centre line, width rows,
// title and scale notes, on the layer "pp-dl-bzhd".
#include "planworks/sectiondesign/hdmsjdlg.h"

#include "planworks/boards/boardkinds.h"
#include "planworks/boards/keylines.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadmarks.h"

#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "drafting/layerslide.h"
#include "drafting/oxdata.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr const wchar_t* kSectionLayer = L"pp-dl-bzhd";
constexpr const wchar_t* kSectionApp = L"RAVOV";
constexpr short kSectionTagCode = 1070;
// These tags share one application name and type code with the pipe kind codes 0 to 6 from
// PipeKindCode, so the two ranges must stay apart for an entity to be told by its number.
constexpr int kOutlineTag = 100;
constexpr int kLeftWallTag = 101;
constexpr int kRightWallTag = 102;
constexpr double kFlatSlope = 0.001; // |p / 100| at or below: no slope
constexpr double kTextWidthFactor = 0.7;
constexpr double kDefaultScale = 1000.0;
constexpr double kDefaultTextHeight = 2.5;
constexpr int kDefaultDimDecimals = 3;
constexpr double kTrenchWallRise = 0.88;
constexpr int kPlainLayerColour = 7;
constexpr const wchar_t* kDimSettingsDefault = L"1.5 0.25 1.5 0.15 2.0 0.25 0.5 0.5 0.5 1.0 1.0";

// Millimetres at the drawing scale.
double AtScale(double scale, double millimetres) {
    // The result is in drawing units, taking one unit as a metre: 5 mm at 1:1000 gives 5.0, at
    // 1:500 it gives 2.5.
    return scale * millimetres / 1000.0;
}

AcGePoint3d Shifted(const AcGePoint3d& p, double dx, double dy) {
    return AcGePoint3d(p.x + dx, p.y + dy, p.z);
}

AcDbObjectId AppendEntity(AcDbEntity* entity) {
    // The layer has to exist by now; DrawSection creates it before it adds its first entity.
    entity->setLayer(kSectionLayer);
    AcDbObjectId id;
    // Once posted, the entity belongs to the database and must not be deleted here. When posting
    // fails it is still ours, so it is freed and the caller gets a null id.
    if (DL::postToDatabase(entity, true, id) == Acad::eOk) return id;
    delete entity;
    return AcDbObjectId::kNull;
}

AcDbObjectId AddPolyline(const std::vector<AcGePoint3d>& points, double width, bool closed) {
    auto* polyline = new AcDbPolyline();
    // The vertices are flat: z is dropped, the bulge of 0.0 keeps the segments straight, and the
    // width applies at both ends of a segment.
    for (unsigned i = 0; i < points.size(); ++i)
        polyline->addVertexAt(i, AcGePoint2d(points[i].x, points[i].y), 0.0, width, width);
    polyline->setClosed(closed);
    return AppendEntity(polyline);
}

void Tag(AcDbObjectId id, int value) {
    // A null id means the entity was not added, so there is nothing to tag.
    if (!id.isNull()) OxData(id).SetxData(kSectionApp, kSectionTagCode, value);
}

int PipeKindCode(const CString& kind) {
    // The position in this list is the number stored with the pipe's shape in the drawing, so
    // reordering it would change what existing tags mean. A kind not listed gets 6, one past the
    // last.
    const wchar_t* kinds[] = {L"给水", L"雨水", L"污水", L"电力", L"电讯", L"燃气"};
    for (int i = 0; i < static_cast<int>(std::size(kinds)); ++i)
        if (kind == kinds[i]) return i;
    return static_cast<int>(std::size(kinds));
}

// The y where the vertical through x meets the segment a-b (its line when
// `extended`), if it does.
std::optional<double> VerticalCrossing(const AcGePoint3d& a, const AcGePoint3d& b, double x, bool extended) {
    const double dx = b.x - a.x;
    // An upright segment, such as a kerb face, has no single y at x and would divide by zero. Its
    // two ends are still found through the neighbouring segments.
    if (std::fabs(dx) <= AcGeContext::gTol.equalPoint()) return std::nullopt;
    // t is the share of the way from a to b. From (0, 0) to (10, 2), x = 5 gives t = 0.5 and y =
    // 1; x = 12 gives t = 1.2, which yields 2.4 when extended and nothing otherwise.
    const double t = (x - a.x) / dx;
    if (!extended && (t < 0.0 || t > 1.0)) return std::nullopt;
    return a.y + t * (b.y - a.y);
}

} // namespace

std::vector<AcGePoint3d> CHdmSjDlg::OutlineVertices() const {
    std::vector<AcGePoint3d> points;
    AcDbPolyline* outline = nullptr;
    // If the outline cannot be opened, for example because it was never added, the empty list
    // makes the callers find no crossing instead of failing.
    if (acdbOpenObject(outline, m_outlineId, AcDb::kForRead) != Acad::eOk) return points;
    for (unsigned i = 0; i < outline->numVerts(); ++i) {
        AcGePoint3d p;
        outline->getPointAt(i, p);
        points.push_back(p);
    }
    outline->close();
    return points;
}

AcDbObjectId CHdmSjDlg::AddLine(const AcGePoint3d& start, const AcGePoint3d& end, bool) {
    return AppendEntity(new AcDbLine(start, end));
}

AcDbObjectId CHdmSjDlg::AddText(const wchar_t* text, const AcGePoint3d& position, double height,
                                double rotation, int alignment) {
    static const AcDb::TextHorzMode horizontal[] = {AcDb::kTextLeft, AcDb::kTextCenter, AcDb::kTextRight};
    static const AcDb::TextVertMode vertical[] = {AcDb::kTextTop, AcDb::kTextVertMid, AcDb::kTextBase};
    // The alignment numbers a three by three grid, row by row from the top left: cell % 3 picks
    // the column and cell / 3 the row. So 0 is top left, 4 the middle, 6 left on the baseline and
    // 7 centred on the baseline. Other numbers are clamped into the grid.
    const int cell = std::clamp(alignment, 0, 8);
    auto* entity = new AcDbText(position, text);
    entity->setHeight(height);
    entity->setRotation(rotation);
    entity->setWidthFactor(kTextWidthFactor);
    entity->setHorizontalMode(horizontal[cell % 3]);
    entity->setVerticalMode(vertical[cell / 3]);
    // AutoCAD places left, baseline text by its position and other text by its alignment point, so
    // both are given the same point.
    entity->setAlignmentPoint(position);
    return AppendEntity(entity);
}

AcDbObjectId CHdmSjDlg::AddDimText(double value, const AcGePoint3d& position, double height, double rotation,
                                   int alignment) {
    int decimals = kDefaultDimDecimals;
    // Set again on failure, so that nothing the failed call may have left in decimals is used.
    if (!DL::GetDimPrec(decimals)) decimals = kDefaultDimDecimals;
    return AddText(DL::ConvertDoubleToString(value, decimals), position, height, rotation, alignment);
}

void CHdmSjDlg::AddTick(const AcGePoint3d& point, double size, double width, bool rising) {
    // The tick lies at 45 degrees, so its half length is divided by the root of two to get the x
    // and y steps. A size of 2.0 gives steps of about 0.707 either way and a stroke 2.0 long.
    const double half = size / 2.0 / std::numbers::sqrt2;
    const double dy = rising ? half : -half;
    AddPolyline({Shifted(point, half, dy), Shifted(point, -half, -dy)}, width, false);
}

// Moves the point sideways by offset times factor and drops it onto the outline that m_outlineId
// names, so the outline must be drawn first. At a kerb two segments meet the same x at different
// heights, and the lower one is taken. If nothing is crossed it returns false, with out moved in x
// but still at the point's own height.
bool CHdmSjDlg::ProjectToOutline(const AcGePoint3d& point, double offset, double factor, AcGePoint3d& out) {
    out = Shifted(point, offset * factor, 0.0);
    const std::vector<AcGePoint3d> outline = OutlineVertices();
    std::optional<double> lowest;
    for (size_t i = 1; i < outline.size(); ++i)
        if (auto y = VerticalCrossing(outline[i - 1], outline[i], out.x, false); y && (!lowest || *y < *lowest))
            lowest = y;
    if (!lowest) return false;
    out.y = *lowest;
    return true;
}

void CHdmSjDlg::AddSlopeLabel(const AcGePoint3d& start, const AcGePoint3d& end, double size, double fraction,
                              double height) {
    const CString text = DL::ConvertDoubleToString(fraction * 100.0, 4) + L"%";
    const AcGeVector3d u = start - end;
    double angle = std::atan2(u.y, u.x);
    const wchar_t* block = L"$zpdfh";
    if (!(end.y < start.y)) {
        block = L"$ypdfh";
        angle -= 2.0 * std::numbers::pi;
    }
    const AcGePoint3d middle = end + u / 2.0;
    AcGeVector3d n(-u.y, u.x, 0.0);
    if (n.length() > AcGeContext::gTol.equalPoint()) n.normalize();
    const AcGePoint3d at = middle + n * (2.0 * size / 1000.0);
    double insert[3] = {at.x, at.y, at.z};
    AcDbObjectId reference;
    // The block takes its rotation in degrees, while the text below takes the same angle in
    // radians.
    RoadPub::vorl_ins_sysblk(block, insert, size / 1000.0, size / 1000.0, angle * 180.0 / std::numbers::pi,
                             reference);
    AddText(text, at + n * (size / 1000.0), height, angle, 7);
}

void CHdmSjDlg::AddLevelLabel(const AcGePoint3d& point, const AcGePoint3d& reference, double factor,
                              double height, int flag, double scale) {
    CString text;
    // Dividing by the vertical factor turns drawn height back into real height: with a factor of
    // 10, a point drawn 1.5 above the reference is labelled 0.1500.
    text.Format(L"%.4f", (point.y - reference.y) / factor);
    // The flag keeps the two labels at a kerb apart, since both points share one x: the upper
    // point has its label above, the lower one below. A flag of 0 centres the label over the
    // point, as at the start point p0.
    if (flag >= 1) {
        AddText(text, Shifted(point, 0.0, scale * 0.004), height, 0.0, 6);
    } else if (flag == 0) {
        AddText(text, Shifted(point, 0.0, scale * 0.002), height, 0.0, 7);
    } else {
        AddText(text, Shifted(point, 0.0, -scale * 0.002), height, 0.0, 0);
    }
}

// Walks the boards from the centre line outwards and appends the outline points of one side,
// starting with p0. The right side of a symmetric section uses the left boards, mirrored by the
// sign. A board after the first adds a kerb point at its inner edge, then its outer edge, with a
// crown point between them if it is crowned.
void CHdmSjDlg::BuildSide(bool left, const AcGePoint3d& p0, std::vector<SectionOutlinePoint>& points) {
    const CBkDataArray& boards = left || m_bSymmetric ? m_curSection.m_leftBks : m_curSection.m_rightBks;
    const double sign = left ? -1.0 : 1.0;
    const double labelSize = m_dScale * 0.5;
    points.push_back({p0, 0});
    AcGePoint3d at = p0;
    int stepFlag = 0;
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        const CBkData& board = boards[i];
        if (i > 0) {
            // The step onto a board depends on that board's own type: a walk goes up by the walk
            // kerb, a green belt up by the belt kerb, and other types go down by the belt kerb.
            double dy = -m_dVerFactor * m_dBeltKerb;
            if (board.m_nType == CBkData::kWalk) dy = m_dVerFactor * m_dWalkKerb;
            if (board.m_nType == CBkData::kGreen) dy = m_dVerFactor * m_dBeltKerb;
            at.y += dy;
            stepFlag = dy > 0.0 ? 1 : -1;
            points.push_back({at, stepFlag});
        }
        int outerFlag = stepFlag;
        if (i + 1 < boards.GetSize()) {
            const CBkData::BkType next = boards[i + 1].m_nType;
            const bool rises = (next == CBkData::kGreen && m_dBeltKerb > 0.0) ||
                               (next == CBkData::kWalk && m_dWalkKerb > 0.0) ||
                               (IsLane(next) && m_dBeltKerb <= 0.0);
            // The outer edge is labelled on the side away from the coming step. If the next board
            // rises, this point is the foot of the kerb and its label goes below; otherwise it
            // goes above. The last board has no next one and keeps the flag of its own inner step.
            outerFlag = rises ? -1 : 1;
        }
        const double run = sign * board.m_dWidth * m_dHorFactor;
        const double slope = board.m_dCrossSlope / 100.0;
        const AcGePoint3d inner = at;
        if (std::fabs(slope) <= kFlatSlope) {
            at = Shifted(inner, run, 0.0);
            points.push_back({at, outerFlag});
        } else if (board.m_nSpare == 0) {
            // A negative slope falls outwards: 3.5 m at -2 percent with a vertical factor of 10
            // lowers the outer edge by 0.7. The label gets the slope with its sign turned, so it
            // reads as 2 percent.
            at = Shifted(inner, run, board.m_dWidth * slope * m_dVerFactor);
            points.push_back({at, outerFlag});
            AddSlopeLabel(inner, at, labelSize, -slope, m_dTextHeight);
        } else {
            // A crowned board comes back to its inner height at the outer edge, and half its width
            // sets the height of the middle. With -2 percent over 7 m and a vertical factor of 10,
            // the middle stands 0.7 higher. Both halves get a slope label.
            const AcGePoint3d middle = Shifted(inner, run / 2.0, -(board.m_dWidth / 2.0) * slope * m_dVerFactor);
            at = Shifted(inner, run, 0.0);
            points.push_back({middle, outerFlag});
            points.push_back({at, outerFlag});
            AddSlopeLabel(inner, middle, labelSize, -slope, m_dTextHeight);
            AddSlopeLabel(middle, at, labelSize, -slope, m_dTextHeight);
        }
    }
}

void CHdmSjDlg::DrawSection() {
    // A layer standard without the layer: made plain.
    if (!DL::MakeLayer(kSectionLayer, true)) KV::CreateLayer(kSectionLayer, L"Continuous", kPlainLayerColour, true);
    int scale = 0;
    m_dScale = DL::GetDrawingScale(scale) && scale > 0 ? scale : kDefaultScale;
    double textHeight = 0.0;
    if (!DL::GetTextHeight(textHeight) || textHeight <= 0.0) textHeight = kDefaultTextHeight;
    m_dTextHeight = textHeight * m_dScale / 1000.0;
    // The factors are drawing units per real metre, separately across and up. With the drawing at
    // 1:1000, a horizontal scale of 200 gives 5 and a vertical scale of 100 gives 10. Both must be
    // set before BuildSide and the other helpers run.
    m_dHorFactor = m_dScale / m_dHorScale;
    m_dVerFactor = m_dScale / m_dVerScale;
    const CBkDataArray& right = m_bSymmetric ? m_curSection.m_leftBks : m_curSection.m_rightBks;
    // Both sides need at least one board, because the code further on reads the first board and
    // takes the last edge of each side. Leaving here also spares the user a pick that could lead
    // to nothing.
    if (m_curSection.m_leftBks.IsEmpty() || right.IsEmpty()) return;

    ads_point picked;
    if (acedGetPoint(nullptr, L"<回车退出> / 请点取插入点:", picked) != RTNORM) return;
    const AcGePoint3d p0(picked[0], picked[1], picked[2]);

    int position = m_nDesignLinePos;
    const wchar_t* question = nullptr;
    if (position == 1) {
        // Position 1 puts the design level at a road edge. Position 2 is accepted only when the
        // innermost board on both sides is a green belt; in other cases the level falls back to p0
        // and no question is asked.
        question = L"\n设计高程线在左侧路基边线 L / 设计高程线在右侧路基边线 R / <L>:";
    } else if (position == 2 && m_curSection.m_leftBks[0].m_nType == CBkData::kGreen &&
               right[0].m_nType == CBkData::kGreen) {
        question = L"\n设计高程线在左侧中分带边缘 L / 设计高程线在右侧中分带边缘 R / <L>:";
    } else {
        position = 0;
    }
    bool rightSide = false;
    if (question != nullptr) {
        // The host asks again itself until a keyword or Enter; a cancel
        // takes the default.
        acedInitGet(2, L"Left Right");
        wchar_t keyword[64] = {};
        rightSide = acedGetKword(question, keyword, std::size(keyword)) == RTNORM &&
                    std::wstring(keyword) == L"Right";
    }

    std::vector<SectionOutlinePoint> leftPoints, rightPoints;
    BuildSide(true, p0, leftPoints);
    BuildSide(false, p0, rightPoints);
    // Both sides begin with p0, so the left one is reversed without it and the right one follows
    // whole. Left p0, a, b and right p0, c, d join as b, a, p0, c, d, which makes front the left
    // road edge and back the right one.
    std::vector<SectionOutlinePoint> joined(leftPoints.rbegin(), leftPoints.rend() - 1);
    joined.insert(joined.end(), rightPoints.begin(), rightPoints.end());

    AcGePoint3d reference = p0;
    if (position == 1) {
        reference = rightSide ? joined.back().m_point : joined.front().m_point;
    } else if (position == 2) {
        const std::vector<SectionOutlinePoint>& side = rightSide ? rightPoints : leftPoints;
        // With an uncrowned first board, point 0 is p0, point 1 the belt's outer edge and point 2
        // the start of the next board after the kerb step. If the side has no third point, the
        // reference stays at p0.
        if (side.size() > 2) reference = side[2].m_point;
    }
    for (const SectionOutlinePoint& point : joined)
        AddLevelLabel(point.m_point, reference, m_dVerFactor, m_dTextHeight, point.m_nFlag, m_dScale);

    std::vector<AcGePoint3d> outline;
    for (const SectionOutlinePoint& point : joined)
        outline.push_back(point.m_point);
    // The id is kept because DrawPipes reads the outline back from the drawing to find the surface
    // above a pipe. The outline therefore has to be added before the pipes.
    m_outlineId = AddPolyline(outline, AtScale(m_dScale, 0.25), false);
    Tag(m_outlineId, kOutlineTag);

    // The red lines, each with its oblique mark.
    const double markLength = AtScale(m_dScale, 5.0);
    for (const bool left : {true, false}) {
        AcGePoint3d end = left ? joined.front().m_point : joined.back().m_point;
        const double remain = left ? m_dLeftRemain : m_dRightRemain;
        const double sign = left ? -1.0 : 1.0;
        // When road land is left over beyond the last board, a level line first leads out to the
        // red line, and the mark then stands at its far end.
        if (remain > road::kSameLength) {
            const AcGePoint3d out = Shifted(end, sign * remain * m_dHorFactor, 0.0);
            AddLine(end, out);
            end = out;
        }
        const AcGePoint3d top = Shifted(end, 0.0, AtScale(m_dScale, 25.0));
        AddLine(end, top);
        const double first = (left ? 135.0 : 45.0) * std::numbers::pi / 180.0;
        AddLine(top + AcGeVector3d(std::cos(first), std::sin(first), 0.0) * markLength,
                top - AcGeVector3d(std::cos(first), std::sin(first), 0.0) * markLength);
    }

    double pipeDepth = 0.0;
    // The pipes come first because they report the greatest depth, which decides how far down the
    // centre line and the width rows are placed.
    DrawPipes(p0, pipeDepth);
    DrawCentreLineAndDims(p0, pipeDepth);
}

void CHdmSjDlg::DrawPipes(const AcGePoint3d& p0, double& pipeDepth) {
    pipeDepth = 0.0;
    const double bedding = AtScale(m_dScale, 0.2);
    for (INT_PTR i = 0; i < m_pipes.GetSize(); ++i) {
        const GGGXData& pipe = m_pipes[i];
        const double width = pipe.m_dWidth / 1000.0;
        const double height = pipe.m_dHeight / 1000.0;
        // m_dDepth reaches to the top of the pipe, so half the height is added to get to the
        // centre: 1.5 m of cover over a pipe 600 mm high gives 1.8 m. The size is stored in
        // millimetres, the depth in metres.
        const double depth = pipe.m_dDepth + height / 2.0;
        pipeDepth = std::max(pipeDepth, depth);
        AcGePoint3d surface;
        // For a pipe beyond the ends of the outline nothing is crossed, and its depth is then
        // measured from the height of p0.
        ProjectToOutline(p0, pipe.m_dDist, m_dHorFactor, surface);
        const AcGePoint3d centre = Shifted(surface, 0.0, -depth * m_dVerFactor);
        const double halfX = width * m_dHorFactor / 2.0;
        const double halfY = height * m_dVerFactor / 2.0;
        AcDbObjectId shape;
        if (pipe.m_strShape != L"圆形") {
            shape = AddPolyline({Shifted(centre, -halfX, -halfY), Shifted(centre, halfX, -halfY),
                                 Shifted(centre, halfX, halfY), Shifted(centre, -halfX, halfY)},
                                0.0, true);
        } else {
            // An ellipse needs its longer half as the major axis and a ratio of at most 1. Unequal
            // horizontal and vertical factors stretch a round pipe, so either half can be the
            // longer one.
            const bool wide = halfX >= halfY;
            const AcGeVector3d major = wide ? AcGeVector3d(halfX, 0, 0) : AcGeVector3d(0, halfY, 0);
            const double ratio = wide ? halfY / halfX : halfX / halfY;
            shape = AppendEntity(new AcDbEllipse(centre, AcGeVector3d::kZAxis, major, ratio));
        }
        Tag(shape, PipeKindCode(pipe.m_strKind));
        if (pipe.m_strKind == L"雨水") {
            m_bRainPipe = 1;
            const AcGePoint3d p1 = Shifted(centre, -halfX, -halfY);
            const AcGePoint3d p2 = Shifted(centre, halfX, -halfY);
            AddPolyline({Shifted(p1, -bedding * m_dHorFactor, 0.0), Shifted(p2, bedding * m_dHorFactor, 0.0)},
                        bedding, false);
            // The walls start at the pipe's bottom and rise by 0.88 of the centre depth, which
            // leaves them short of the surface. At 1.8 m depth and 0.6 m height, the bottom is 2.1
            // m down and the wall tops are 0.516 m down.
            const double rise = kTrenchWallRise * depth * m_dVerFactor;
            const AcGePoint3d r1 = Shifted(p1, 0.0, rise);
            const AcGePoint3d r2 = Shifted(p2, 0.0, rise);
            Tag(AddLine(p1, r1), kLeftWallTag);
            Tag(AddLine(p2, r2), kRightWallTag);
            // The inlet: where the vertical through the trench's middle meets
            // the outline (its end segments extended); none, no inlet lines.
            const double x = (r1.x + r2.x) / 2.0;
            const std::vector<AcGePoint3d> outline = OutlineVertices();
            std::optional<double> crossing;
            for (size_t k = 1; k < outline.size() && !crossing; ++k)
                crossing = VerticalCrossing(outline[k - 1], outline[k], x, false);
            for (size_t k = 1; k < outline.size() && !crossing; ++k)
                if (k == 1 || k + 1 == outline.size())
                    crossing = VerticalCrossing(outline[k - 1], outline[k], x, true);
            if (crossing) {
                const AcGePoint3d inlet(x, *crossing, centre.z);
                AddLine(r1, inlet);
                AddLine(r2, inlet);
            }
        }
        AddText(pipe.m_strKind, Shifted(centre, 0.0, -(AtScale(m_dScale, 2.0) + width)), m_dTextHeight, 0.0, 4);
    }
}

void CHdmSjDlg::DrawCentreLineAndDims(const AcGePoint3d& p0, double pipeDepth) {
    CStringArray values;
    KVOLD::DisSpaceString(DL::GetIniVal(L"标注设置", kDimSettingsDefault, L"系统标注设置").GetString(), values);
    CStringArray defaults;
    KVOLD::DisSpaceString(kDimSettingsDefault, defaults);
    const auto setting = [&](int index) {
        double fallback = 0.0;
        // The fallback is read from the built-in list at the same index, so a saved list that is
        // too short still gives a value for the missing places. The index must stay within the
        // eleven words of that list.
        KV::ReadPlainNumber(defaults[index], fallback);
        if (values.GetSize() <= index) return fallback;
        return KV::SettingNumber(values[index], fallback, KV::SettingPlace(L"kvvrcfg.ini", L"系统标注设置", L"标注设置"));
    };
    // Words 4 and 5, counted from 0, are plot millimetres. The defaults 2.0 and 0.25 give the same
    // numbers in drawing units at 1:1000.
    const double tickLength = setting(4) * m_dScale / 1000.0;
    const double tickWidth = setting(5) * m_dScale / 1000.0;
    const double unit = AtScale(m_dScale, 9.0);
    const double mm = AtScale(m_dScale, 1.0);

    const AcGePoint3d top = Shifted(p0, 0.0, AtScale(m_dScale, 20.0));
    // pipeDepth is in real metres, so it takes the vertical factor, while the 20 mm margin is a
    // plot size and does not. The width rows hang from this point and so move down as the pipes
    // get deeper.
    const AcGePoint3d base = Shifted(p0, 0.0, -(pipeDepth * m_dVerFactor + AtScale(m_dScale, 20.0)));
    if (AcDbObjectId centre = AddLine(top, base, true); !centre.isNull()) {
        AcDbEntity* line = nullptr;
        // AddLine hands back just an id, so the line is opened again to change its linetype. It
        // must be closed afterwards or it stays locked for later writers.
        if (acdbOpenObject(line, centre, AcDb::kForWrite) == Acad::eOk) {
            line->setLinetype(L"dashdot");
            line->setLinetypeScale(0.5);
            line->close();
        }
    }

    const CBkDataArray& leftBoards = m_curSection.m_leftBks;
    const CBkDataArray& rightBoards = m_bSymmetric ? m_curSection.m_leftBks : m_curSection.m_rightBks;
    // The board edges of a side from the centre line out, in drawing x.
    const auto edges = [&](const CBkDataArray& boards, double sign) {
        std::vector<double> xs;
        double sum = 0.0;
        for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
            // The widths add up, so the last entry is the road edge. Boards of 3.5 m and 3 m with
            // a factor of 5 give edges 17.5 and 32.5 away from p0.
            sum += boards[i].m_dWidth;
            xs.push_back(p0.x + sign * sum * m_dHorFactor);
        }
        return xs;
    };
    const std::vector<double> leftEdges = edges(leftBoards, -1.0);
    const std::vector<double> rightEdges = edges(rightBoards, 1.0);
    const double leftRed = leftEdges.back() - m_dLeftRemain * m_dHorFactor;
    const double rightRed = rightEdges.back() + m_dRightRemain * m_dHorFactor;
    // Three rows lie 9 mm apart on the plot: total width lowest, then the boards, then the pipes.
    const double totalY = base.y - 1.5 * unit;
    const double boardY = base.y - 0.5 * unit;
    const double pipeY = base.y + 0.5 * unit;
    const auto at = [&](double x, double y) { return AcGePoint3d(x, y, p0.z); };

    AddLine(at(leftRed, totalY), at(rightRed, totalY));
    AddLine(at(leftRed, boardY), at(rightRed, boardY));
    AddTick(at(leftRed, totalY), tickLength, tickWidth, true);
    AddTick(at(rightRed, totalY), tickLength, tickWidth, true);
    for (double x : {leftRed, rightRed})
        AddLine(at(x, base.y - 2.0 * unit), at(x, base.y + unit));
    AddDimText((rightRed - leftRed) / m_dHorFactor, at(p0.x, totalY + mm), m_dTextHeight, 0.0, 7);

    std::vector<double> boardRow = {leftRed, rightRed};
    for (const auto& [sideEdges, remain] : {std::pair{&leftEdges, m_dLeftRemain}, std::pair{&rightEdges, m_dRightRemain}}) {
        for (size_t i = 0; i < sideEdges->size(); ++i) {
            const bool outer = i + 1 == sideEdges->size();
            // With no land left over, the road edge lies on the red line, which is already in the
            // row. Adding it again would give a second tick there and a dimension of zero.
            if (outer && remain <= 0.0) continue;
            const double x = (*sideEdges)[i];
            AddLine(at(x, base.y - unit), at(x, base.y + unit));
            boardRow.push_back(x);
        }
    }
    // The pipe row begins as a copy of the board edges and red lines, then gains the centre line
    // and the pipe centres. The copy must be taken after the loop above has filled boardRow.
    std::vector<double> pipeRow = boardRow;
    pipeRow.push_back(p0.x);
    for (INT_PTR i = 0; i < m_pipes.GetSize(); ++i) {
        const double x = p0.x + m_pipes[i].m_dDist * m_dHorFactor;
        AddLine(at(x, base.y), at(x, base.y + unit));
        pipeRow.push_back(x);
    }
    // The points were gathered side by side and not in order of x. The dimensions below are
    // differences between neighbours, so unsorted rows would give wrong or negative widths.
    std::sort(boardRow.begin(), boardRow.end());
    std::sort(pipeRow.begin(), pipeRow.end());
    // The row runs between its outermost points instead of the red lines, because a pipe may lie
    // further out.
    AddLine(at(pipeRow.front(), pipeY), at(pipeRow.back(), pipeY));
    for (const auto& [row, y] : {std::pair{&boardRow, boardY}, std::pair{&pipeRow, pipeY}}) {
        for (size_t i = 0; i < row->size(); ++i) {
            AddTick(at((*row)[i], y), tickLength, tickWidth, true);
            if (i == 0) continue;
            const double from = (*row)[i - 1];
            const double to = (*row)[i];
            AddDimText((to - from) / m_dHorFactor, at((from + to) / 2.0, y + mm), m_dTextHeight, 0.0, 7);
        }
    }

    const wchar_t* title = L"标 准 横 断 面";
    const double titleHeight = AtScale(m_dScale, 6.0);
    const AcGePoint3d titleAt = at(p0.x, totalY - AtScale(m_dScale, 20.0));
    AddText(title, titleAt, titleHeight, 0.0, 7);
    double titleWidth = 0.0;
    const double factor = kTextWidthFactor;
    // If the width cannot be measured, zero is used and the underline shrinks to a stroke 2 mm
    // long on the plot.
    if (!DL::GetTextWidth(title, titleHeight, titleWidth, &factor)) titleWidth = 0.0;
    AddPolyline({Shifted(titleAt, -titleWidth / 2.0 - mm, 0.0), Shifted(titleAt, titleWidth / 2.0 + mm, 0.0)},
                AtScale(m_dScale, 0.3), false);
    const AcGePoint3d noteAt = Shifted(titleAt, titleWidth / 2.0 + AtScale(m_dScale, 6.0), 0.0);
    CString horizontal, vertical;
    // Dividing the factor out again gives the scale the section was drawn with: 1000 / 5 is noted
    // as 1:200.
    horizontal.Format(L"横 1:%.0f", m_dScale / m_dHorFactor);
    vertical.Format(L"竖 1:%.0f", m_dScale / m_dVerFactor);
    AddText(horizontal, noteAt, AtScale(m_dScale, 3.0), 0.0, 6);
    AddText(vertical, Shifted(noteAt, 0.0, -AtScale(m_dScale, 4.0)), AtScale(m_dScale, 3.0), 0.0, 6);
}
