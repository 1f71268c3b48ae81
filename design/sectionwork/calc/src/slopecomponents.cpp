#include "sectionwork/calc/slopecomponents.h"

#include "sectionwork/calc/grounddata.h"
#include "sectionwork/calc/slopefields.h"

#include "roadstore/roadtol.h"

#include "ge/circarc2d.h"
#include "ge/getol.h"
#include "ge/line2d.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "ge/polyline2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The slope's geometry is computed in metres of the section plane.
constexpr AcGeTol kSlopeGeomTol = ge::kCurveTol;
// A ground line that ends before the slope reaches it goes on level this far.
constexpr double kGroundExtension = 1000.0;
// The reach of the free slope's test line and of the nearest-ground search.
constexpr double kSlopeReach = 9999.0;
// A graded slope gives up a run after this many steps.
constexpr int kMostGradedSteps = 1000;
// A custom arc is laid as this many chords.
constexpr int kCustomArcChords = 20;
// The heights of a graded slope's merge, an extension's dx and dy (metres):
// the graded slope's own judgements, finer than a drawn millimetre.
constexpr double kSlopeStepTol = 0.0001;
// A ground point lies within an extension's span within this (metres).
constexpr double kSpanTol = 0.00001;
// The gutter grade and the band bounds compare within a millimetre.
constexpr double kSlopeElevTol = road::kSameElevation;

// The final slope's grades (1:n).
constexpr double kFinishFillGrade = 1.5;
constexpr double kFinishCutGrade = 1.0;

double SlopeOutward(bool isLeft) {
    return isLeft ? -1.0 : 1.0;
}

AcGePoint2d Flat(const AcGePoint3d& p) {
    return AcGePoint2d(p.x, p.y);
}

AcGePolyline2d GroundChain(const AcGePoint3dArray& ground) {
    AcGePoint2dArray points;
    for (int i = 0; i < ground.length(); ++i)
        points.append(Flat(ground[i]));
    return AcGePolyline2d(points);
}

void AppendPair(HDM::CHdrUnit& unit, double dx, double dy) {
    unit.m_outline.Add(HDM::CDist_High(dx, dy));
}

HDM::CSlpData Component(HDM::CSlpData::ComType kind, bool forced) {
    HDM::CSlpData record;
    record.m_nComType = kind;
    slp::SetForced(record, forced);
    return record;
}

// The free slope from (x, y) at the grade for fill (h > 0) or cut, to its
// nearest meeting with the ground.
void LayFreeSlope(double& x, double& y, double groundElev, double fillGrade, double cutGrade,
                  const AcGePoint3dArray& ground, HDM::CHdrUnit& unit, bool isLeft) {
    const double h = y - groundElev;
    const double grade = h > 0 ? fillGrade : cutGrade;
    const AcGePoint2d base(x, y);
    const AcGePoint2d far(x + SlopeOutward(isLeft) * grade * kSlopeReach, h > 0 ? y - kSlopeReach : y + kSlopeReach);
    AcGePoint2dArray hits;
    if (ground.length() > 1) GroundChain(ground).intersectWith(AcGeLineSeg2d(base, far), hits, kSlopeGeomTol);
    double best = base.distanceTo(far);
    bool found = false;
    AcGePoint2d end;
    for (int i = 0; i < hits.length(); ++i) {
        const double d = base.distanceTo(hits[i]);
        if (d < best) {
            best = d;
            end = hits[i];
            found = true;
        }
    }
    if (!found && ground.length() > 0) {
        const AcGePoint2d last = Flat(ground[ground.length() - 1]);
        found = AcGeLine2d(base, far).intersectWith(AcGeLine2d(last, AcGeVector2d(1, 0)), end, kSlopeGeomTol);
    }
    if (!found) end = AcGePoint2d(x, groundElev);
    AppendPointStep(x, y, AcGePoint3d(end.x, end.y, 0), unit);
}

// The pieces of a ditch: the inner wall, the bottom, the outer wall; the
// first that meets the ground ends it.
bool LayDitch(double& x, double& y, bool rect, double insideH, double bottomW, double outsideH,
              double insideGrade, double outsideGrade, bool forced, const AcGePoint3dArray& ground,
              HDM::CHdrUnit& unit, bool isLeft) {
    if (insideH > 0 &&
        LaySlopeSegment(x, y, rect ? 0.0 : insideH * insideGrade, -insideH, forced, ground, unit, isLeft))
        return true;
    if ((rect || bottomW > 0) && LaySlopeSegment(x, y, bottomW, 0, forced, ground, unit, isLeft)) return true;
    if (outsideH > 0 &&
        LaySlopeSegment(x, y, rect ? 0.0 : outsideH * outsideGrade, outsideH, forced, ground, unit, isLeft))
        return true;
    return false;
}

bool StepHasGully(const HDM::CStepSlpData& step) {
    return slp::PlatformWidth(step) < 0;
}

double PlatformRise(const HDM::CStepSlpData& step) {
    return slp::PlatformWidth(step) > 0 ? slp::PlatformWidth(step) * slp::PlatformGrade(step) / 100 : 0.0;
}

// A step's slope direction as laid: downward for fill, reversed in the
// second run.
double LaidRatio(const HDM::CStepSlpData& step, bool isFill, bool reversed) {
    double ratio = slp::Ratio(step);
    if (isFill) ratio = -std::fabs(ratio);
    return reversed ? -ratio : ratio;
}

double Sign(double value) {
    return value > 0 ? 1.0 : value < 0 ? -1.0 : 0.0;
}

// The platform or the gully of a step, each piece tested unless forced.
bool LayStepPlatform(double& x, double& y, const HDM::CStepSlpData& step, bool forced,
                     const AcGePoint3dArray& ground, HDM::CHdrUnit& unit, bool isLeft) {
    const double width = slp::PlatformWidth(step);
    if (width > 0)
        return LaySlopeSegment(x, y, width, width * slp::PlatformGrade(step) / 100, forced, ground, unit, isLeft);
    if (width == 0) return false;
    const HDM::CStepSlpGully& gully = slp::Gully(step);
    const bool rect = slp::IsRect(gully);
    const double insideH = slp::InsideH(gully), outsideH = slp::OutsideH(gully);
    const double pieces[5][2] = {{slp::LeftDist(gully), 0},
                                 {rect ? 0.0 : std::fabs(slp::InsideGrade(gully)) * insideH, -insideH},
                                 {slp::BottomW(gully), 0},
                                 {rect ? 0.0 : std::fabs(slp::OutsideGrade(gully)) * outsideH, outsideH},
                                 {slp::RightDist(gully), 0}};
    for (const auto& piece : pieces)
        if (LaySlopeSegment(x, y, piece[0], piece[1], forced, ground, unit, isLeft)) return true;
    return false;
}

// One run of a graded slope; 1 met the ground, 0 laid every step once
// (forced), -1 ran out of steps.
int RunGradedSlope(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                   HDM::CHdrUnit& unit, bool isLeft, bool isFill, bool reversed) {
    const HDM::CStepSlpArray& steps = slp::Steps(slope);
    const int count = static_cast<int>(steps.GetSize());
    const bool forced = slp::IsForced(slope);
    // Where each laid step began: the pairs before it and its base point.
    struct StepStart {
        INT_PTR pairs;
        double x, y;
        int index;
    };
    std::vector<StepStart> starts;
    for (int laid = 0, i = 0; laid < kMostGradedSteps; ++laid) {
        const HDM::CStepSlpData& step = steps[i];
        starts.push_back({unit.m_outline.GetSize(), x, y, i});
        const double ratio = LaidRatio(step, isFill, reversed);
        const double height = slp::Height(step);
        if (ratio != 0) {
            const double startY = y;
            if (LaySlopeSegment(x, y, height / std::fabs(ratio), ratio > 0 ? height : -height, forced, ground, unit,
                                isLeft)) {
                const double partial = std::fabs(y - startY);
                const double least = std::fabs(slp::StepMinSlopeH(slope));
                if (least > kSlopeStepTol && partial < least - kSlopeStepTol && starts.size() > 1) {
                    // The partial slope and the whole step before it become
                    // one slope of the previous step's grade.
                    const StepStart& before = starts[starts.size() - 2];
                    const HDM::CStepSlpData& previous = steps[before.index];
                    const double combined =
                        std::fabs(PlatformRise(previous) + PlatformRise(step) +
                                  slp::Height(previous) * Sign(slp::Ratio(previous)) + partial * Sign(slp::Ratio(step)));
                    const double previousRatio = LaidRatio(previous, isFill, reversed);
                    if (previousRatio != 0) {
                        const AcGePoint3d from(before.x, before.y, 0);
                        const AcGePoint3d to(before.x + SlopeOutward(isLeft) * combined / std::fabs(previousRatio),
                                             before.y + (previousRatio > 0 ? combined : -combined), 0);
                        AcGePoint3d hit;
                        if (IntersectGroundLine(from, to, ground, isLeft, hit)) {
                            unit.m_outline.SetSize(before.pairs);
                            x = before.x;
                            y = before.y;
                            AppendPointStep(x, y, hit, unit);
                            return 1;
                        }
                        return 0; // the end stays where the partial slope met the ground; the slope goes on
                    }
                }
                return 1;
            }
        }
        if (LayStepPlatform(x, y, step, forced, ground, unit, isLeft)) return 1;
        if (forced && i + 1 == count) return 0;
        if (i + 1 < count) ++i;
    }
    return -1;
}

} // namespace

// ---- the geometry of meeting the ground ----------------------------------

bool IntersectGroundLine(const AcGePoint3d& from, const AcGePoint3d& to, const AcGePoint3dArray& ground,
                         bool isLeft, AcGePoint3d& hit) {
    if (ground.length() == 0) return false;
    const AcGeLineSeg2d test(Flat(from), Flat(to));
    AcGePoint2d at;
    for (int i = 0; i + 1 < ground.length(); ++i)
        if (AcGeLineSeg2d(Flat(ground[i]), Flat(ground[i + 1])).intersectWith(test, at, kSlopeGeomTol)) {
            hit.set(at.x, at.y, 0);
            return true;
        }
    const AcGePoint2d last = Flat(ground[ground.length() - 1]);
    const AcGePoint2d beyond(last.x + SlopeOutward(isLeft) * kGroundExtension, last.y);
    if (AcGeLineSeg2d(last, beyond).intersectWith(test, at, kSlopeGeomTol)) {
        hit.set(at.x, at.y, 0);
        return true;
    }
    return false;
}

bool VerticalGroundPoint(double offset, const AcGePoint3d& reference, const AcGePoint3dArray& ground,
                         AcGePoint3d& point) {
    if (ground.length() == 0) return false;
    AcGePoint2dArray hits;
    const AcGeLine2d vertical(AcGePoint2d(offset, reference.y), AcGeVector2d(0, 1));
    if (ground.length() > 1) GroundChain(ground).intersectWith(vertical, hits, kSlopeGeomTol);
    double best = kSlopeReach;
    bool found = false;
    for (int i = 0; i < hits.length(); ++i) {
        const double d = Flat(reference).distanceTo(hits[i]);
        if (d < best) {
            best = d;
            point.set(hits[i].x, hits[i].y, 0);
            found = true;
        }
    }
    // None near enough: the level through the last ground point.
    if (!found) point.set(offset, ground[ground.length() - 1].y, 0);
    return true;
}

bool GetSideGroundPoints(const Bghn::CBghData& ground, double from, double to, AcGePoint3dArray& points,
                         bool isLeft) {
    CArray<DL::Point2d, const DL::Point2d&> side;
    if (!ground.GetPts(side, from, to, isLeft, 1, 1, DL::Point2d(0, 0), 0)) return false;
    ToPoint3dArray(side, points);
    return true;
}

void CollectGroundSpan(double x, double y, double distance, const AcGePoint3dArray& ground, bool isLeft,
                       AcGePoint3dArray& points) {
    const double farX = x + SlopeOutward(isLeft) * distance;
    const double lo = std::fmin(x, farX), hi = std::fmax(x, farX);
    points.append(AcGePoint3d(x, y, 0));
    for (int i = 0; i < ground.length(); ++i)
        if (ground[i].x >= lo - kSpanTol && ground[i].x <= hi + kSpanTol) points.append(ground[i]);
    AcGePoint3d end;
    if (VerticalGroundPoint(farX, AcGePoint3d(x, y, 0), ground, end)) points.append(end);
}

bool LaySlopeSegment(double& x, double& y, double distance, double height, bool forced,
                     const AcGePoint3dArray& ground, HDM::CHdrUnit& unit, bool isLeft) {
    const AcGePoint3d from(x, y, 0);
    const AcGePoint3d to(x + SlopeOutward(isLeft) * distance, y + height, 0);
    AcGePoint3d hit;
    if (!forced && IntersectGroundLine(from, to, ground, isLeft, hit)) {
        AppendPointStep(x, y, hit, unit);
        return true;
    }
    AppendPointStep(x, y, to, unit);
    return false;
}

void AppendPointStep(double& x, double& y, const AcGePoint3d& to, HDM::CHdrUnit& unit) {
    AppendPair(unit, to.x - x, to.y - y);
    x = to.x;
    y = to.y;
}

int FindGutterComponent(const HDM::CSlpDataArray& components) {
    for (INT_PTR i = components.GetSize() - 1; i >= 0; --i) {
        const HDM::CSlpData& c = components[i];
        const auto kind = slp::Type(c);
        if (kind == HDM::CSlpData::kRectDitch || kind == HDM::CSlpData::kTrapDitch ||
            kind == HDM::CSlpData::kInterceptDitch || (kind == HDM::CSlpData::kBenched && FindLastGullyStep(c) >= 0))
            return static_cast<int>(i);
    }
    return -1;
}

int FindLastGullyStep(const HDM::CSlpData& graded) {
    const HDM::CStepSlpArray& steps = slp::Steps(graded);
    for (INT_PTR i = steps.GetSize() - 1; i >= 0; --i)
        if (StepHasGully(steps[i])) return static_cast<int>(i);
    return -1;
}

// ---- the components --------------------------------------------------------

bool CalcSlopeShoulder(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                       HDM::CHdrUnit& unit, bool isLeft) {
    const double width = slp::ShoulderWidth(slope);
    return LaySlopeSegment(x, y, width, width * slp::ShoulderGrade(slope) / 100, slp::IsForced(slope), ground, unit,
                           isLeft);
}

bool CalcSlopeBerm(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                   HDM::CHdrUnit& unit, bool isLeft) {
    const double width = slp::BermWidth(slope);
    return LaySlopeSegment(x, y, width, width * slp::BermGrade(slope) / 100, slp::IsForced(slope), ground, unit,
                           isLeft);
}

bool CalcSlopeRectDitch(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                        HDM::CHdrUnit& unit, bool isLeft) {
    return LayDitch(x, y, true, slp::RectInsideH(slope), slp::RectBottomW(slope), slp::RectOutsideH(slope), 0, 0,
                    slp::IsForced(slope), ground, unit, isLeft);
}

bool CalcSlopeTrapDitch(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                        HDM::CHdrUnit& unit, bool isLeft) {
    return LayDitch(x, y, false, slp::TrapeInsideH(slope), slp::TrapeBottomW(slope), slp::TrapeOutsideH(slope),
                    slp::TrapeInsideGrade(slope), slp::TrapeOutsideGrade(slope), slp::IsForced(slope), ground, unit,
                    isLeft);
}

bool CalcSlopeFixedHeight(double& x, double& y, double groundElev, const HDM::CSlpData& slope,
                          const AcGePoint3dArray& ground, HDM::CHdrUnit& unit, bool isLeft) {
    const double h = slp::LimitHight(slope);
    return LaySlopeSegment(x, y, h * slp::LimitGrade(slope), y > groundElev ? -h : h, slp::IsForced(slope), ground,
                           unit, isLeft);
}

bool CalcSlopeFree(double& x, double& y, double groundElev, const HDM::CSlpData& slope,
                   const AcGePoint3dArray& ground, HDM::CHdrUnit& unit, bool isLeft) {
    LayFreeSlope(x, y, groundElev, slp::FreeFillGrade(slope), slp::FreeDigGrade(slope), ground, unit, isLeft);
    return !slp::IsForced(slope);
}

bool CalcSlopeStraightUp(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                         HDM::CHdrUnit& unit, bool isLeft) {
    return LaySlopeSegment(x, y, 0, slp::StraightUpHight(slope), slp::IsForced(slope), ground, unit, isLeft);
}

bool CalcSlopeStraightDown(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                           HDM::CHdrUnit& unit, bool isLeft) {
    return LaySlopeSegment(x, y, 0, -slp::StraightDownHight(slope), slp::IsForced(slope), ground, unit, isLeft);
}

bool CalcSlopeUp(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                 HDM::CHdrUnit& unit, bool isLeft) {
    const double h = slp::UpSlopeHight(slope);
    return LaySlopeSegment(x, y, h * slp::UpSlopeGrade(slope), h, slp::IsForced(slope), ground, unit, isLeft);
}

bool CalcSlopeDown(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                   HDM::CHdrUnit& unit, bool isLeft) {
    const double h = slp::DownSlopeHight(slope);
    return LaySlopeSegment(x, y, h * slp::DownSlopeGrade(slope), -h, slp::IsForced(slope), ground, unit, isLeft);
}

bool CalcSlopeFixedDistance(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                            HDM::CHdrUnit& unit, bool isLeft) {
    AcGePoint3d end;
    if (!VerticalGroundPoint(x + SlopeOutward(isLeft) * slp::LimitDistWidth(slope), AcGePoint3d(x, y, 0), ground, end))
        return false;
    AppendPointStep(x, y, end, unit);
    return !slp::IsForced(slope);
}

bool CalcSlopeRiverBank(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                        HDM::CHdrUnit& unit, bool isLeft) {
    const double rise = slp::BankElev(slope) - y;
    const double width = slp::BankCalcByWidth(slope) ? slp::BankWidth(slope) : std::fabs(rise * slp::BankGrade(slope));
    return LaySlopeSegment(x, y, width, rise, slp::IsForced(slope), ground, unit, isLeft);
}

bool CalcSlopeCustomComponent(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                              HDM::CHdrUnit& unit, bool isLeft) {
    const bool forced = slp::IsForced(slope);
    const HDM::CCustomSlpArray& segments = slp::CustomSlps(slope);
    for (INT_PTR i = 0; i < segments.GetSize(); ++i) {
        const HDM::CustomSlp& segment = segments[i];
        if (!slp::IsArc(segment)) {
            if (LaySlopeSegment(x, y, slp::Dist(segment), slp::Height(segment), forced, ground, unit, isLeft))
                return true;
            continue;
        }
        const double radius = slp::ArcRad(segment);
        const double a0 = slp::ArcSAng(segment), a1 = slp::ArcEAng(segment);
        if (!(radius > road::kSameLength) || !std::isfinite(a0) || !std::isfinite(a1) ||
            std::fabs(a1 - a0) <= ge::kParamTol)
            continue; // an arc that cannot be divided
        // From the end whose angle is nearer π towards the other.
        const bool fromStart = std::fabs(a0 - ge::kPi) <= std::fabs(a1 - ge::kPi);
        const double first = fromStart ? a0 : a1, last = fromStart ? a1 : a0;
        const AcGeCircArc2d arc(AcGePoint2d::kOrigin, radius, std::fmin(a0, a1), std::fmax(a0, a1));
        AcGePoint2d previous = arc.evalPoint(first);
        for (int k = 1; k <= kCustomArcChords; ++k) {
            const AcGePoint2d next = arc.evalPoint(first + (last - first) * k / kCustomArcChords);
            if (LaySlopeSegment(x, y, next.x - previous.x, next.y - previous.y, forced, ground, unit, isLeft))
                return true;
            previous = next;
        }
    }
    return false;
}

namespace {

// A fill height that a band of the wall record takes but that no size of the
// band in use reaches: the wall height it needs (the fill and the burial)
// and the tallest size, both metres. False for any other height.
bool AboveTallestSize(const Dtq::CDtqFileData& record, double fillHeight, double& needed, double& tallest) {
    for (INT_PTR i = 0; i < record.m_setArr.GetSize(); ++i) {
        const Dtq::CDtqSetData& band = record.m_setArr[i];
        if (!(band.m_dMinH <= fillHeight && fillHeight <= band.m_dMaxH)) continue;
        const Dtq::CDtqData& fill = band.m_fillData;
        const double wanted = std::trunc(fillHeight * 1000 + fill.m_nMaiShen);
        double most = 0;
        bool any = false;
        for (INT_PTR k = 0; k < fill.m_sizeArr.GetSize(); ++k) {
            if (fill.m_sizeArr[k].nUse == 0) continue;
            most = any ? std::max(most, fill.m_sizeArr[k].h) : fill.m_sizeArr[k].h;
            any = true;
        }
        if (!any || wanted <= most) return false;
        needed = wanted / 1000;
        tallest = most / 1000;
        return true;
    }
    return false;
}

} // namespace

bool CalcSlopeRetainingWall(double& x, double& y, const HDM::CSlpData& /*slope*/, const AcGePoint3dArray& ground,
                            HDM::CHdrUnit& unit, bool isLeft, const Dtq::CDtqFileData& wallRecord,
                            const Dtq::CLiMianResult& wallResult, double stake, int wallDataMode,
                            CalcNoteArray* notes) {
    AcGePoint3d below;
    if (!VerticalGroundPoint(x, AcGePoint3d(x, y, 0), ground, below)) return false;
    const double h = y - below.y; // positive: a wall in fill
    Dtq::CDtq wall;
    bool sized = false;
    if (wallDataMode == CHdmCal::kWallDefinitions)
        sized = wallRecord.GetDtqByTWG(h, wall);
    else if (wallDataMode == CHdmCal::kWallElevations)
        sized = wallResult.GetDtq(stake, wall);
    if (!sized) {
        if (notes != nullptr) {
            CalcNote note;
            note.stake = stake;
            double needed = 0, tallest = 0;
            if (wallDataMode == CHdmCal::kWallDefinitions && h > 0 && AboveTallestSize(wallRecord, h, needed, tallest))
                note.reason.Format(L"%s挡土墙需高%.3fm，超过尺寸库最高的%.3fm", isLeft ? L"左侧" : L"右侧", needed,
                                   tallest);
            else
                note.reason = isLeft ? L"左侧挡土墙无数据" : L"右侧挡土墙无数据";
            notes->Add(note);
        }
        return false;
    }
    unit.m_dtq = wall;
    unit.m_nDtqFlag = 1;
    Dtq::PointArray outline;
    // The outline runs outward from the base point.
    wall.GetPingJuGaoChengArr(DL::Point2d(x, y), outline, !isLeft);
    INT_PTR first = 0;
    if (outline.GetSize() > 0 && std::fabs(outline[0].x - x) < road::kSamePoint &&
        std::fabs(outline[0].y - y) < road::kSamePoint)
        first = 1;
    for (INT_PTR i = first; i < outline.GetSize(); ++i) {
        const AcGePoint3d to(outline[i].x, outline[i].y, 0);
        AcGePoint3d hit;
        if (h > 0 && IntersectGroundLine(AcGePoint3d(x, y, 0), to, ground, isLeft, hit)) {
            AppendPointStep(x, y, hit, unit);
            return true;
        }
        AppendPointStep(x, y, to, unit);
    }
    return h > 0;
}

bool CalcSlopeGraded(double& x, double& y, const HDM::CSlpData& slope, const AcGePoint3dArray& ground,
                     HDM::CHdrUnit& unit, bool isLeft, bool isFill, bool& failed) {
    failed = false;
    if (slp::Steps(slope).GetSize() == 0) return false;
    const double startX = x, startY = y;
    const INT_PTR startPairs = unit.m_outline.GetSize();
    for (bool reversed : {false, true}) {
        const int run = RunGradedSlope(x, y, slope, ground, unit, isLeft, isFill, reversed);
        if (run >= 0) return run == 1;
        // A thousand steps without the ground: everything this component
        // laid goes, and the steps start again the other way.
        unit.m_outline.SetSize(startPairs);
        x = startX;
        y = startY;
    }
    failed = true;
    return true;
}

bool CalcSlopeFinish(double& x, double& y, double groundElev, const AcGePoint3dArray& ground,
                     HDM::CHdrUnit& unit, bool isLeft) {
    HDM::CSlpData record = Component(HDM::CSlpData::kFree, false);
    slp::FreeFillGrade(record) = kFinishFillGrade;
    slp::FreeDigGrade(record) = kFinishCutGrade;
    unit.m_slpData = record;
    LayFreeSlope(x, y, groundElev, kFinishFillGrade, kFinishCutGrade, ground, unit, isLeft);
    return false;
}

bool CalcSlopeInterceptDitch(double& x, double& y, double groundElev, const HDM::CSlpData& slope,
                             const AcGePoint3dArray& ground, HDM::CHdrUnitArray& units, bool isLeft,
                             const GutterLink* gutter, int& lastKind) {
    HDM::CHdrUnit down;
    CalcSlopeFinish(x, y, groundElev, ground, down, isLeft);
    units.Add(down);

    HDM::CSlpData ditch = Component(slp::DitchIsRect(slope) ? HDM::CSlpData::kRectDitch : HDM::CSlpData::kTrapDitch,
                                    true);
    double insideH = slp::DitchIsRect(slope) ? slp::RectInsideH(slope) : slp::TrapeInsideH(slope);
    const double exDist = slp::DitchExDist(slope), grade = slp::DitchGrade(slope);
    if (gutter != nullptr && gutter->point != nullptr) {
        const double reference = y - exDist * grade / 100;
        if (!gutter->hasGutterGrade) {
            gutter->point->elevation = reference - insideH;
        } else if (gutter->followGrade && reference - kSlopeElevTol >= gutter->point->elevation) {
            insideH = reference - gutter->point->elevation;
        }
    }

    if (!slp::DitchExpandByGrade(slope)) {
        AcGePoint3dArray span;
        CollectGroundSpan(x, y, exDist, ground, isLeft, span);
        for (int i = 0; i + 1 < span.length(); ++i) {
            const double dx = std::fabs(span[i + 1].x - span[i].x), dy = span[i + 1].y - span[i].y;
            HDM::CHdrUnit piece;
            if (dx > kSlopeStepTol) {
                piece.m_slpData = Component(HDM::CSlpData::kBerm, true);
                slp::BermWidth(piece.m_slpData) = dx;
                slp::BermGrade(piece.m_slpData) = dy * 100 / dx;
                CalcSlopeBerm(x, y, piece.m_slpData, ground, piece, isLeft);
            } else if (dy >= kSlopeStepTol) {
                piece.m_slpData = Component(HDM::CSlpData::kUpStraight, true);
                slp::StraightUpHight(piece.m_slpData) = dy;
                CalcSlopeStraightUp(x, y, piece.m_slpData, ground, piece, isLeft);
            } else if (dy <= -kSlopeStepTol) {
                piece.m_slpData = Component(HDM::CSlpData::kDownStraight, true);
                slp::StraightDownHight(piece.m_slpData) = -dy;
                CalcSlopeStraightDown(x, y, piece.m_slpData, ground, piece, isLeft);
            } else {
                continue;
            }
            units.Add(piece);
        }
    } else if (std::fabs(exDist) > road::kSameLength) {
        HDM::CHdrUnit berm;
        berm.m_slpData = Component(HDM::CSlpData::kBerm, true);
        slp::BermWidth(berm.m_slpData) = exDist;
        slp::BermGrade(berm.m_slpData) = -grade;
        CalcSlopeBerm(x, y, berm.m_slpData, ground, berm, isLeft);
        units.Add(berm);
    }

    if (slp::DitchIsRect(slope)) {
        slp::RectInsideH(ditch) = insideH;
        slp::RectBottomW(ditch) = slp::RectBottomW(slope);
        slp::RectOutsideH(ditch) = slp::RectOutsideH(slope);
    } else {
        slp::TrapeInsideH(ditch) = insideH;
        slp::TrapeBottomW(ditch) = slp::TrapeBottomW(slope);
        slp::TrapeOutsideH(ditch) = slp::TrapeOutsideH(slope);
        slp::TrapeInsideGrade(ditch) = slp::TrapeInsideGrade(slope);
        slp::TrapeOutsideGrade(ditch) = slp::TrapeOutsideGrade(slope);
    }
    HDM::CHdrUnit laid;
    laid.m_slpData = ditch;
    if (slp::DitchIsRect(slope))
        CalcSlopeRectDitch(x, y, ditch, ground, laid, isLeft);
    else
        CalcSlopeTrapDitch(x, y, ditch, ground, laid, isLeft);
    units.Add(laid);
    lastKind = slp::Type(ditch);
    return false;
}

void SelectFillDigSlope(const HDM::CNewSpdData& record, HDM::CSlpDataArray& components, double baseElev,
                        double groundElev, bool& isFill) {
    components.RemoveAll();
    const double h = baseElev - groundElev;
    const double size = std::fabs(h);
    for (INT_PTR i = 0; i < record.m_bands.GetSize(); ++i) {
        const HDM::CFillDigSpdData& band = record.m_bands[i];
        if (!(band.m_dLowHeight - kSlopeElevTol < size && size < band.m_dHighHeight - kSlopeElevTol)) continue;
        if (h > kSlopeElevTol) {
            components.Append(band.m_fillSlopes);
            isFill = true;
        } else {
            components.Append(band.m_cutSlopes);
            isFill = false;
        }
    }
}

namespace {

// The ditch bottom a gutter component brings (before it runs) and the
// elevation its linkage to the gutter grade is judged by; false for a
// component whose bottom is found inside it (kind 15).
bool GutterBottom(const HDM::CSlpData& c, double y, bool isFill, double& bottom, double& reference) {
    switch (slp::Type(c)) {
    case HDM::CSlpData::kRectDitch:
        reference = y;
        bottom = y - slp::RectInsideH(c);
        return true;
    case HDM::CSlpData::kTrapDitch:
        reference = y;
        bottom = y - slp::TrapeInsideH(c);
        return true;
    case HDM::CSlpData::kBenched: {
        const int gullyStep = FindLastGullyStep(c);
        const HDM::CStepSlpArray& steps = slp::Steps(c);
        double e = y;
        for (int j = 0; j < gullyStep; ++j) {
            const HDM::CStepSlpData& step = steps[j];
            e += isFill ? -slp::Height(step) : Sign(slp::Ratio(step)) * slp::Height(step);
            if (slp::PlatformWidth(step) > 0) e += PlatformRise(step);
            if (StepHasGully(step)) e += slp::OutsideH(slp::Gully(step)) - slp::InsideH(slp::Gully(step));
        }
        reference = e;
        const HDM::CStepSlpData& step = steps[gullyStep];
        bottom = e + (isFill ? -slp::Height(step) : slp::Height(step)) - slp::InsideH(slp::Gully(step));
        return true;
    }
    default:
        return false;
    }
}

// The working copy's ditch depth so that its bottom lies on the elevation.
void SetGutterDepth(HDM::CSlpData& c, double reference, double elevation, bool isFill) {
    switch (slp::Type(c)) {
    case HDM::CSlpData::kRectDitch:
        slp::RectInsideH(c) = reference - elevation;
        break;
    case HDM::CSlpData::kTrapDitch:
        slp::TrapeInsideH(c) = reference - elevation;
        break;
    case HDM::CSlpData::kBenched: {
        HDM::CStepSlpData& step = slp::Steps(c)[FindLastGullyStep(c)];
        slp::InsideH(slp::Gully(step)) = reference + (isFill ? -slp::Height(step) : slp::Height(step)) - elevation;
        break;
    }
    default:
        break;
    }
}

bool IsForcedGutterKind(const HDM::CSlpData& c) {
    const auto kind = slp::Type(c);
    return slp::IsForced(c) && (kind == HDM::CSlpData::kRectDitch || kind == HDM::CSlpData::kTrapDitch ||
                                (kind == HDM::CSlpData::kBenched && FindLastGullyStep(c) >= 0));
}

} // namespace

bool CalcSlopeComponents(double designElev, const HDM::CSesData& section, const Bghn::CBghData& ground,
                         const HDM::CNewSpdData& record, const Dtq::CDtqFileData& wallRecord,
                         const Dtq::CLiMianResult& wallResult, HDM::CHdrUnitArray& units, bool isLeft,
                         double& outerOffset, bool& hasGutterComponent, bool freeSlopeWhenEmpty,
                         ZDM::CBgsData& gutterPoint, bool hasGutterGrade, int wallDataMode, CalcNoteArray* notes) {
    hasGutterComponent = false;
    const HDM::CBlkDataArray& boards = isLeft ? section.m_LeftBlkArr : section.m_RightBlkArr;
    if (boards.GetSize() == 0) return false;
    HDM::CNodeUnit mid, end;
    bool twoWay = false;
    const int outermost = static_cast<int>(boards.GetSize()) - 1;
    if (!section.GetBaseNode(outermost, mid, end, twoWay, isLeft)) return false;
    double x = SlopeOutward(isLeft) * std::fabs(end.m_dDist);
    double y = designElev + (end.m_bCurb ? end.m_dHighAfter : end.m_dHigh);
    double groundElev = 0;
    if (!ground.GetElev(x, groundElev)) return false;
    y += boards[outermost].m_dThick;

    bool isFill = true;
    HDM::CSlpDataArray components;
    SelectFillDigSlope(record, components, y, groundElev, isFill);

    CArray<DL::Point2d, const DL::Point2d&> side;
    if (!ground.GetPts(side, isLeft, 1, 1, DL::Point2d(0, 0), 0)) return false;
    AcGePoint3dArray line;
    ToPoint3dArray(side, line);

    const int gutterIndex = FindGutterComponent(components);
    hasGutterComponent = gutterIndex >= 0;
    bool goOn = true;
    int lastKind = HDM::CSlpData::kUserDefined;
    for (INT_PTR i = 0; i < components.GetSize(); ++i) {
        HDM::CSlpData c = components[i]; // the working copy
        const auto kind = slp::Type(c);
        if (goOn || kind == HDM::CSlpData::kInterceptDitch) {
            double here = 0;
            if ((kind == HDM::CSlpData::kFixedHeight || kind == HDM::CSlpData::kFree ||
                 kind == HDM::CSlpData::kInterceptDitch) &&
                !ground.GetElev(x, here))
                return false;
            if (i == gutterIndex) {
                double bottom = 0, reference = 0;
                if (GutterBottom(c, y, isFill, bottom, reference)) {
                    if (!hasGutterGrade)
                        gutterPoint.elevation = bottom;
                    else if (record.m_bFlag && reference - kSlopeElevTol >= gutterPoint.elevation)
                        SetGutterDepth(c, reference, gutterPoint.elevation, isFill);
                }
            }
            if (kind == HDM::CSlpData::kInterceptDitch) {
                const GutterLink link{&gutterPoint, hasGutterGrade, record.m_bFlag};
                // It runs also after the slope met the ground (a ditch above
                // the top of a cut), and the slope goes on from its outer top.
                CalcSlopeInterceptDitch(x, y, here, c, line, units, isLeft, i == gutterIndex ? &link : nullptr,
                                        lastKind);
                goOn = true;
            } else {
                HDM::CHdrUnit unit;
                unit.m_slpData = c;
                bool met = false;
                switch (kind) {
                case HDM::CSlpData::kShoulder: met = CalcSlopeShoulder(x, y, c, line, unit, isLeft); break;
                case HDM::CSlpData::kRectDitch: met = CalcSlopeRectDitch(x, y, c, line, unit, isLeft); break;
                case HDM::CSlpData::kTrapDitch: met = CalcSlopeTrapDitch(x, y, c, line, unit, isLeft); break;
                case HDM::CSlpData::kFixedHeight: met = CalcSlopeFixedHeight(x, y, here, c, line, unit, isLeft); break;
                case HDM::CSlpData::kBerm: met = CalcSlopeBerm(x, y, c, line, unit, isLeft); break;
                case HDM::CSlpData::kFree: met = CalcSlopeFree(x, y, here, c, line, unit, isLeft); break;
                case HDM::CSlpData::kUpStraight: met = CalcSlopeStraightUp(x, y, c, line, unit, isLeft); break;
                case HDM::CSlpData::kDownStraight: met = CalcSlopeStraightDown(x, y, c, line, unit, isLeft); break;
                case HDM::CSlpData::kUpSlope: met = CalcSlopeUp(x, y, c, line, unit, isLeft); break;
                case HDM::CSlpData::kDownSlope: met = CalcSlopeDown(x, y, c, line, unit, isLeft); break;
                case HDM::CSlpData::kFixedWidth: met = CalcSlopeFixedDistance(x, y, c, line, unit, isLeft); break;
                case HDM::CSlpData::kUserDefined: met = CalcSlopeCustomComponent(x, y, c, line, unit, isLeft); break;
                case HDM::CSlpData::kWall:
                    met = CalcSlopeRetainingWall(x, y, c, line, unit, isLeft, wallRecord, wallResult, ground.m_dZh,
                                                 wallDataMode, notes);
                    break;
                case HDM::CSlpData::kRiverBank: met = CalcSlopeRiverBank(x, y, c, line, unit, isLeft); break;
                case HDM::CSlpData::kBenched: {
                    bool failed = false;
                    met = CalcSlopeGraded(x, y, c, line, unit, isLeft, isFill, failed);
                    if (failed) return false;
                    break;
                }
                default: break;
                }
                units.Add(unit);
                lastKind = kind;
                if (met) goOn = false;
            }
        }
        // Everything up to the last forced ditch is laid, from where the
        // slope ended.
        for (INT_PTR j = i + 1; j < components.GetSize(); ++j)
            if (IsForcedGutterKind(components[j])) goOn = true;
    }
    if (components.GetSize() == 0 && !freeSlopeWhenEmpty) {
        HDM::CHdrUnit vertical;
        AppendPair(vertical, 0, groundElev - y);
        y = groundElev;
        units.Add(vertical);
        goOn = false;
    }
    if (goOn && lastKind != HDM::CSlpData::kFree) {
        double here = 0;
        if (!ground.GetElev(x, here)) return false;
        HDM::CHdrUnit finish;
        CalcSlopeFinish(x, y, here, line, finish, isLeft);
        units.Add(finish);
    }
    outerOffset = x;
    return true;
}
