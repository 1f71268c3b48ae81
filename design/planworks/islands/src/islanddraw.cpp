// The channelising islands' constructions (islanddraw.h).
#include "planworks/islands/islanddraw.h"

#include "planworks/junctiontools/curveedits.h"
#include "planworks/junctiontools/toolbox.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/layers.h"
#include "roadstore/roadtol.h"

#include "commonkit/message.h"
#include "drafting/cadvar.h"

#include "base/winconst.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/vector3d.h"

#include <algorithm>
#include <memory>
#include <numbers>
#include <vector>

namespace planworks {
namespace {

// A radius's dimension text stands this far beyond the arc's middle, away
// from its centre.
constexpr double kIslandRadiusDimStep = 2;

AcGePoint3d IslandCornerNearest(AcDbObjectId curve, const AcGePoint3d& point) {
    AcGePoint3d nearest = point;
    CurvePub::GetPtOnCurve(curve, point, nearest, 0);
    return nearest;
}

AcGePoint3d IslandCornerMiddle(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a + (b - a) / 2;
}

// One fillet of an island's corners: the two curves, the radius, the picks.
struct IslandCornerFillet {
    AcDbObjectId one, two;
    double radius;
    AcGePoint3d pickOne, pickTwo;
};

// Why the fillet of radius `name` between the two curves picked near the
// points failed: the curves give no largest radius (not lines or arcs,
// parallel, apart), the radius is not below the largest that fits (named),
// or it lies at the edge of what fits.
CString IslandFilletFailure(const wchar_t* name, double radius, AcDbObjectId one, const AcGePoint3d& pickOne,
                            AcDbObjectId two, const AcGePoint3d& pickTwo) {
    CString text;
    const auto lineOrArc = [](AcDbObjectId id) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        return curve.openStatus() == Acad::eOk &&
               (curve->isKindOf(AcDbLine::desc()) || curve->isKindOf(AcDbArc::desc()));
    };
    double largest = 0;
    if (!lineOrArc(one) || !lineOrArc(two))
        text.Format(L"%s=%.3f的倒角失败：要倒角的边线不是直线或圆弧（例如多段线），不能自动倒角，"
                    L"请把它分解为直线或圆弧以后重试。",
                    name, radius);
    else if (!GetMaxFilletRadius(one, pickOne, two, pickTwo, largest))
        text.Format(L"%s=%.3f的倒角失败：要倒角的两条边线平行或者不相交，求不出能倒角的最大半径，"
                    L"请修改%s以后重试，具体情况请查看图面。",
                    name, radius, name);
    else if (largest <= radius)
        text.Format(L"%s=%.3f的倒角失败：%s必须小于最大倒角半径%.3f，请减小%s。", name, radius, name, largest, name);
    else
        text.Format(L"%s=%.3f的倒角失败：可能的原因是%s非常接近倒角失败的临界数值，请减小%s以后重试，具体情况请查看图面。",
                    name, radius, name, name);
    return text;
}

} // namespace

bool FilletIslandCorners(int type, const AcDbObjectId (&offsets)[3], const AcDbObjectId (&picks)[3],
                         const IslandCornerValues& values, const IslandTangentPoints& tangents, bool dimensions,
                         IslandDrawn& drawn, CString* failure) {
    if (type != kIslandC && type != kIslandD) return false;
    IslandCornerFillet fillets[3];
    if (type == kIslandC) {
        AcGePoint3d start, end, m;
        if (!CurvePub::GetCurvePt(offsets[2], start, end, m)) return false;
        const AcGePoint3d e = IslandCornerNearest(offsets[0], m), x = IslandCornerNearest(offsets[1], m);
        fillets[0] = {offsets[2], offsets[0], values.R1, m, e};
        fillets[1] = {offsets[2], offsets[1], values.R2, m, x};
        fillets[2] = {offsets[0], offsets[1], values.R, e, x};
    } else {
        // Each curve is picked between its two tangent points, on the piece
        // that edges the island: a pick at a tangent point itself would leave
        // to chance which side of it FILLET keeps.
        const AcGePoint3d onLine = IslandCornerMiddle(tangents.T1L, tangents.T2L);
        const AcGePoint3d onEntry = IslandCornerMiddle(tangents.T1A, tangents.TRA1);
        const AcGePoint3d onExit = IslandCornerMiddle(tangents.T2A, tangents.TRA2);
        fillets[0] = {offsets[2], offsets[0], values.R1, onLine, onEntry};
        fillets[1] = {offsets[2], offsets[1], values.R2, onLine, onExit};
        fillets[2] = {offsets[0], offsets[1], values.R, onEntry, onExit};
    }
    AcDbObjectId arcs[3];
    static const wchar_t* const names[3] = {L"R1", L"R2", L"R"};
    for (int i = 0; i < 3; ++i) {
        AcGePoint3d end1, end2;
        const IslandCornerFillet& f = fillets[i];
        if (FilletCurves(f.one, f.two, f.radius, f.pickOne, f.pickTwo, arcs[i], end1, end2)) continue;
        if (failure != nullptr)
            *failure = IslandFilletFailure(names[i], f.radius, f.one, f.pickOne, f.two, f.pickTwo);
        return false;
    }
    for (const AcDbObjectId& id : offsets) drawn.group.append(id);
    for (const AcDbObjectId& id : arcs) drawn.group.append(id);
    if (!dimensions) return true;
    drawn.aligned.RemoveAll();
    drawn.radial.RemoveAll();
    const double widths[3] = {values.W1, values.W2, values.W};
    for (int i = 0; i < 3; ++i) {
        AcGePoint3d middle, foot;
        if (GetMidPointAndFoot(offsets[i], picks[i], middle, foot))
            AddAlignedDim(middle, foot, middle, widths[i], drawn.aligned);
    }
    // The corner arc first, then the entry and the exit arcs.
    const int radiusOrder[3] = {2, 0, 1};
    for (const int i : radiusOrder) {
        AcGePoint3d middle, centre;
        if (!GetArcMidAndCenter(arcs[i], middle, centre)) continue;
        AddRadialDim(centre, middle, kIslandRadiusDimStep, fillets[i].radius, drawn.radial);
    }
    return true;
}

namespace {

// A refused check: the prompt text and the drawing back at the mark.
bool RefuseIslandDesign(const CString& message, IslandDesignResult& result) {
    CString text = message;
    text.Replace(L"\n", L"\r\n");
    result.prompt = CString(kIslandRefusedPrefix) + text;
    KV::UndoB();
    return false;
}

// Type b2's outline not closed after its fillet.
constexpr const wchar_t* kIslandOutlineFailed = L"倒角后无法求出导流岛边线的交点，不能完成设计，请查看图面。";

// A failed automatic fillet: its reason in a box and in the prompt text, and
// the drawing back at the mark, so no half-made island stays.
bool TellIslandFilletFailure(const CString& reason, IslandDesignResult& result) {
    CWnd* frame = acedGetAcadFrame();
    KV::ShowMessage(frame != nullptr ? frame->GetSafeHwnd() : nullptr, reason, L"I");
    result.prompt = reason;
    KV::UndoB();
    return false;
}

// The common end of a design that drew its island: the dimensions with the
// suite's dimension style and the group; false when the group cannot be
// made.
bool FinishIslandDesign(const IslandDesign& design, IslandDesignResult& result) {
    if (design.dimensions) {
        const AcDbObjectId style = CadStyle::GetDimStyle();
        DrawAlignedDims(result.drawn.aligned, style);
        DrawRadialDims(result.drawn.radial, style);
    }
    if (!design.group) return true;
    AcDbObjectId groupId;
    return DL::CreateGroup(result.drawn.group, nullptr, groupId);
}

// The offsets, the check and the corners of an island between three lines.
template <class Check>
bool DesignIslandBetweenThreeLines(int type, const IslandDesign& design, IslandDesignResult& result, Check check) {
    AcDbObjectId offsets[3];
    if (!OffsetThreeLines(design.picks.lines, design.values.W1, design.values.W2, design.values.W,
                          design.picks.sides, offsets))
        return false;
    IslandTangentPoints tangents;
    CString message;
    if (!check(offsets, tangents, message)) return RefuseIslandDesign(message, result);
    CString failure;
    if (!FilletIslandCorners(type, offsets, design.picks.lines, design.values, tangents, design.dimensions,
                             result.drawn, &failure))
        return TellIslandFilletFailure(failure, result);
    return FinishIslandDesign(design, result);
}

// Types b2 and c serve a right turn from the entry to the exit centre line:
// a left turn is refused with a box.
bool IsLeftTurnIsland(const IslandPicks& picks) {
    if (!IsLeftTurn(picks.lines[0], picks.lines[1], picks.sides.first, picks.sides.second)) return false;
    KV::ShowMessage(L"非右转道路,不能进行右转导流岛设计!", L"");
    return true;
}

} // namespace

bool DesignIslandC(const IslandDesign& design, IslandDesignResult& result) {
    const IslandPicks& picks = design.picks;
    if (IsLeftTurnIsland(picks)) return false;
    return DesignIslandBetweenThreeLines(
        kIslandC, design, result, [&](const AcDbObjectId (&offsets)[3], IslandTangentPoints&, CString& message) {
            return CheckIslandC(design.values, picks.lines[0], picks.lines[1], picks.lines[2], offsets[0],
                                offsets[1], message);
        });
}

bool DesignIslandD(const IslandDesign& design, IslandDesignResult& result) {
    return DesignIslandBetweenThreeLines(
        kIslandD, design, result,
        [&](const AcDbObjectId (&offsets)[3], IslandTangentPoints& tangents, CString& message) {
            return CheckIslandD(design.values, offsets[0], offsets[1], offsets[2], tangents, message);
        });
}

namespace {

// The tail's width dimension stands this many text heights beyond the tail
// point along the axis; the text height when the style does not open.
constexpr double kIslandTailDimTexts = 1.5;

constexpr double kIslandDefaultTextHeight = 2.5;

CString IslandATexts(const wchar_t* format, double a, double b) {
    CString text;
    text.Format(format, a, b);
    return text;
}

double IslandDimTextHeight(AcDbObjectId style) {
    AcDbObjectPointer<AcDbDimStyleTableRecord> record(style, AcDb::kForRead);
    return record.openStatus() == Acad::eOk ? record->dimtxt() : kIslandDefaultTextHeight;
}

// The single crossing of the curves as they are; false for none or more.
bool IslandSingleCrossing(const AcDbCurve* one, const AcDbCurve* two, AcGePoint3d& crossing) {
    AcGePoint3dArray points;
    if (one->intersectWith(two, AcDb::kOnBothOperands, points) != Acad::eOk || points.length() != 1) return false;
    crossing = points[0];
    return true;
}

// The line offset by half the width towards the side of `side`, and its
// first crossing with the lane edge; the offset's sign found from the
// line's own offset rather than assumed.
bool IslandTailCorner(const AcDbLine& axis, const AcGePoint3d& side, double halfWidth, const AcDbCurve* lane,
                      AcGePoint3d& corner) {
    AcDbVoidPtrArray probe;
    if (axis.getOffsetCurves(1, probe) != Acad::eOk || probe.length() != 1) return false;
    std::unique_ptr<AcDbCurve> probed(static_cast<AcDbCurve*>(probe[0]));
    AcGePoint3d probeStart;
    probed->getStartPoint(probeStart);
    const bool positiveGoesLeft = CurvePub::IsLeftOfCurve(&axis, probeStart);
    const bool sideLeft = CurvePub::IsLeftOfCurve(&axis, side);
    AcDbVoidPtrArray offsets;
    const double distance = sideLeft == positiveGoesLeft ? halfWidth : -halfWidth;
    if (axis.getOffsetCurves(distance, offsets) != Acad::eOk) return false;
    std::vector<std::unique_ptr<AcDbCurve>> owned;
    for (void* each : offsets) owned.emplace_back(static_cast<AcDbCurve*>(each));
    if (owned.size() != 1) return false;
    AcGePoint3dArray points;
    if (owned[0]->intersectWith(lane, AcDb::kOnBothOperands, points) != Acad::eOk || points.isEmpty()) return false;
    corner = points[0];
    return true;
}

// The host's three-point ARC through the points, put on "PP-COM"; null when
// the command made no new entity.
AcDbObjectId IslandArcThrough(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
    const AcDbObjectId before = LastEntity();
    const ads_point pa = {a.x, a.y, a.z}, pb = {b.x, b.y, b.z}, pc = {c.x, c.y, c.z};
    if (acedCommand(RTSTR, L"arc", RT3DPOINT, pa, RT3DPOINT, pb, RT3DPOINT, pc, RTNONE) != RTNORM)
        return AcDbObjectId::kNull;
    const AcDbObjectId made = LastEntity();
    if (made.isNull() || made == before) return AcDbObjectId::kNull;
    AcDbObjectPointer<AcDbEntity> entity(made, AcDb::kForWrite);
    if (entity.openStatus() != Acad::eOk) return AcDbObjectId::kNull;
    entity->setLayer(kJunctionDesignLayer);
    return made;
}

// The lane edge replaced by its piece between the points on "PP-COM"; the
// piece's id, null when there is none.
AcDbObjectId IslandKeepPiece(AcDbObjectId lane, const AcGePoint3d& from, const AcGePoint3d& to) {
    AcDbCurve* piece = nullptr;
    {
        AcDbObjectPointer<AcDbCurve> curve(lane, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk || !CurvePieceBetween(curve.object(), from, to, piece) ||
            piece == nullptr)
            return AcDbObjectId::kNull;
    }
    piece->setLayer(kJunctionDesignLayer);
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpaceAndClose(piece, id) != Acad::eOk) {
        delete piece;
        return AcDbObjectId::kNull;
    }
    Tarvel::eraseEntity(lane);
    return id;
}

} // namespace

namespace {

// Type a's island; with `limits` (an evaluation) the lengths' and widths'
// limits are stored instead of reported, La outside its range becomes the
// middle of it, and nothing is drawn past the fillet.
bool RunDrawIslandA(const IslandDesign& design, IslandAValues& v, const IslandAEnds& ends, AcDbObjectId entryOffset,
                    AcDbObjectId exitOffset, IslandDrawn& drawn, CString& message, IslandSlotLimits* limits) {
    message.Empty();
    AcDbObjectId fillet;
    AcGePoint3d f1, f2;
    if (!FilletCurves(entryOffset, exitOffset, v.Ra, ends.entryFar, ends.exitFar, fillet, f1, f2)) return false;
    AcGePoint3d m, c;
    if (!GetArcMidAndCenter(fillet, m, c) || m.isEqualTo(c)) return false;
    const AcGeVector3d along = (c - m).normal();
    AcDbXline axis;
    axis.setBasePoint(m);
    axis.setUnitDir(along);
    auto footOf = [&](const AcGePoint3d& point) {
        AcGePoint3d foot = point;
        axis.getClosestPointTo(point, foot);
        return foot;
    };
    const AcGePoint3d foot1 = footOf(f1), foot2 = footOf(f2);
    const double lMin = std::max(m.distanceTo(foot1), m.distanceTo(foot2));
    const double lMax = std::min(m.distanceTo(footOf(ends.entryFar)), m.distanceTo(footOf(ends.exitFar)));
    if (limits != nullptr) {
        limits->minimum[3] = lMin;
        limits->maximum[3] = lMax;
        if (lMax <= v.La || v.La <= lMin) v.La = (lMax + lMin) / 2;
    } else if (lMin >= v.La) {
        message = IslandATexts(L"导流岛长度La=%.3f太小,La必须大于%.3f，请增大La。", v.La, lMin);
        return false;
    }
    if (limits == nullptr && lMax <= v.La) {
        message = IslandATexts(L"导流岛长度La=%.3f太大,La必须小于%.3f，请减小La。", v.La, lMax);
        return false;
    }
    const AcGePoint3d tail = m + along * v.La;
    const double wMin = 2 * std::max(f1.distanceTo(foot1), f2.distanceTo(foot2));
    if (limits != nullptr) {
        limits->minimum[4] = wMin;
    } else if (wMin >= v.Wa) {
        message = IslandATexts(L"导流岛宽度Wa=%.3f太小,Wa必须大于%.3f，请增大Wa。", v.Wa, wMin);
        return false;
    }
    AcGePoint3d a, b;
    {
        AcDbObjectPointer<AcDbCurve> entryLane(entryOffset, AcDb::kForRead);
        AcDbObjectPointer<AcDbCurve> exitLane(exitOffset, AcDb::kForRead);
        if (entryLane.openStatus() != Acad::eOk || exitLane.openStatus() != Acad::eOk) return false;
        AcDbXline across;
        across.setBasePoint(tail);
        across.setUnitDir(along.perpVector());
        AcGePoint3d onEntry, onExit;
        if (!IslandSingleCrossing(&across, entryLane.object(), onEntry) ||
            !IslandSingleCrossing(&across, exitLane.object(), onExit))
            return false;
        const double wMax = 2 * std::min(tail.distanceTo(onEntry), tail.distanceTo(onExit));
        if (limits != nullptr) {
            limits->maximum[4] = wMax;
            return true;
        }
        if (v.Wa >= wMax) {
            message = IslandATexts(L"导流岛宽度Wa=%.3f太大,Wa必须小于%.3f，请减小Wa。", v.Wa, wMax);
            return false;
        }
        const AcDbLine toTail(m, tail);
        if (!IslandTailCorner(toTail, design.picks.sides.first, v.Wa / 2, entryLane.object(), a) ||
            !IslandTailCorner(toTail, design.picks.sides.second, v.Wa / 2, exitLane.object(), b))
            return false;
    }
    const AcDbObjectId tailArc = IslandArcThrough(a, tail, b);
    if (tailArc.isNull()) return false;
    const AcDbObjectId entryPiece = IslandKeepPiece(entryOffset, a, f1);
    const AcDbObjectId exitPiece = IslandKeepPiece(exitOffset, b, f2);
    if (entryPiece.isNull() || exitPiece.isNull()) return false;
    for (const AcDbObjectId& id : {fillet, tailArc, entryPiece, exitPiece}) drawn.group.append(id);
    if (!design.dimensions) return true;
    drawn.aligned.RemoveAll();
    drawn.radial.RemoveAll();
    AcGePoint3d middle, foot;
    if (GetMidPointAndFoot(entryPiece, design.picks.lines[0], middle, foot))
        AddAlignedDim(middle, foot, middle, v.W1, drawn.aligned);
    if (GetMidPointAndFoot(exitPiece, design.picks.lines[1], middle, foot))
        AddAlignedDim(middle, foot, middle, v.W2, drawn.aligned);
    AddAlignedDim(m, tail, m, v.La, drawn.aligned);
    const double textHeight = IslandDimTextHeight(CadStyle::GetDimStyle());
    AddAlignedDim(a, b, tail + along * (kIslandTailDimTexts * textHeight), v.Wa, drawn.aligned);
    AddRadialDim(c, m, kIslandRadiusDimStep, v.Ra, drawn.radial);
    return true;
}

} // namespace

bool DrawIslandA(const IslandDesign& design, const IslandAEnds& ends, AcDbObjectId entryOffset,
                 AcDbObjectId exitOffset, IslandDrawn& drawn, CString& message) {
    IslandAValues v = design.typeA;
    return RunDrawIslandA(design, v, ends, entryOffset, exitOffset, drawn, message, nullptr);
}

bool EvaluateIslandA(IslandDesign& design, AcDbObjectId (&offsets)[2], IslandSlotLimits& limits) {
    limits = IslandSlotLimits();
    IslandAValues& v = design.typeA;
    const IslandPicks& picks = design.picks;
    // The widths against the other edge's ends, then the exit width against
    // the entry lane edge's ends; a width that breaks its limit is replaced.
    auto meanDistance = [](AcDbObjectId from, AcDbObjectId to, double& mean) {
        AcDbObjectPointer<AcDbCurve> one(from, AcDb::kForRead);
        AcDbObjectPointer<AcDbCurve> two(to, AcDb::kForRead);
        if (one.openStatus() != Acad::eOk || two.openStatus() != Acad::eOk) return false;
        AcGePoint3d start, end, nearStart, nearEnd;
        one->getStartPoint(start);
        one->getEndPoint(end);
        two->getClosestPointTo(start, nearStart);
        two->getClosestPointTo(end, nearEnd);
        mean = (start.distanceTo(nearStart) + end.distanceTo(nearEnd)) / 2;
        return true;
    };
    double d1 = 0, d2 = 0, d3 = 0;
    if (!meanDistance(picks.lines[1], picks.lines[0], d1) || !meanDistance(picks.lines[0], picks.lines[1], d2))
        return false;
    limits.maximum[0] = d1;
    if (d1 <= v.W1) {
        v.W1 = kIslandSubstituteWidth;
        if (!OffsetIslandLine(picks.lines[0], v.W1, picks.sides.second, offsets[0])) return false;
    }
    limits.maximum[1] = d2;
    if (d2 <= v.W2) {
        v.W2 = kIslandSubstituteWidth;
        if (!OffsetIslandLine(picks.lines[1], v.W2, picks.sides.first, offsets[1])) return false;
    }
    if (!meanDistance(offsets[0], picks.lines[1], d3)) return false;
    limits.maximum[1] = std::min(d2, d3);
    if (d3 <= v.W2) {
        v.W2 = kIslandSubstituteWidth;
        if (!OffsetIslandLine(picks.lines[1], v.W2, picks.sides.first, offsets[1])) return false;
    }
    // The ends and the largest fillet, Ra clamped to it.
    IslandAEnds ends;
    CString message;
    double largest = 0;
    if (!CheckIslandA(v.W1, v.W2, 0, picks.lines[0], picks.lines[1], offsets[0], offsets[1], ends, message) ||
        !GetMaxFilletRadius(offsets[0], ends.entryFar, offsets[1], ends.exitFar, largest))
        return false;
    limits.maximum[2] = largest;
    v.Ra = std::min(v.Ra, largest);
    IslandDrawn drawn;
    return RunDrawIslandA(design, v, ends, offsets[0], offsets[1], drawn, message, &limits);
}

bool DesignIslandA(const IslandDesign& design, IslandDesignResult& result) {
    const IslandAValues& v = design.typeA;
    const IslandPicks& picks = design.picks;
    AcDbObjectId entryOffset, exitOffset;
    if (!OffsetEntryExit(picks.lines[0], picks.lines[1], v.W1, v.W2, picks.sides, entryOffset, exitOffset))
        return false;
    IslandAEnds ends;
    CString message;
    if (!CheckIslandA(v.W1, v.W2, v.Ra, picks.lines[0], picks.lines[1], entryOffset, exitOffset, ends, message))
        return RefuseIslandDesign(message, result);
    if (!DrawIslandA(design, ends, entryOffset, exitOffset, result.drawn, message)) {
        result.prompt = CString(kIslandRefusedPrefix) + message;
        KV::UndoB();
        return false;
    }
    return FinishIslandDesign(design, result);
}

namespace {

// The first crossing of the curves as they are (either may be erased and
// replaced later: they are opened here only).
bool IslandB2Crossing(AcDbObjectId one, AcDbObjectId two, AcGePoint3d& crossing) {
    AcDbObjectPointer<AcDbCurve> first(one, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> second(two, AcDb::kForRead);
    return first.openStatus() == Acad::eOk && second.openStatus() == Acad::eOk &&
           IslandSingleCrossing(first.object(), second.object(), crossing);
}

} // namespace

bool DrawIslandB2(const IslandDesign& design, const AcDbObjectId (&offsets)[3], IslandDrawn& drawn,
                  CString* failure) {
    const IslandB2Values& v = design.typeB2;
    const IslandPicks& picks = design.picks;
    const AcGePoint3d ea = IslandCornerNearest(offsets[0], picks.sides.first);
    const AcGePoint3d xa = IslandCornerNearest(offsets[1], picks.sides.second);
    AcDbObjectId fillet;
    AcGePoint3d f1, f2;
    if (!FilletCurves(offsets[0], offsets[1], v.Rb, ea, xa, fillet, f1, f2)) {
        if (failure != nullptr) *failure = IslandFilletFailure(L"Rb", v.Rb, offsets[0], ea, offsets[1], xa);
        return false;
    }
    if (failure != nullptr) *failure = kIslandOutlineFailed;
    AcDbObjectId entryBack, exitBack;
    if (!OffsetCurve(picks.lines[0], v.Lb + v.W1, picks.sides.third, entryBack) ||
        !OffsetCurve(picks.lines[1], v.Lb + v.W2, picks.sides.third, exitBack))
        return false;
    AcGePoint3d q0, p0, q1, p1;
    if (!IslandB2Crossing(entryBack, offsets[1], q0) || !IslandB2Crossing(entryBack, offsets[2], p0) ||
        !IslandB2Crossing(exitBack, offsets[0], q1) || !IslandB2Crossing(exitBack, offsets[2], p1))
        return false;
    const AcDbObjectId entryBackPiece = IslandKeepPiece(entryBack, p0, q0);
    const AcDbObjectId exitPiece = IslandKeepPiece(offsets[1], q0, f2);
    const AcDbObjectId exitBackPiece = IslandKeepPiece(exitBack, p1, q1);
    const AcDbObjectId entryPiece = IslandKeepPiece(offsets[0], q1, f1);
    const AcDbObjectId kerbPiece = IslandKeepPiece(offsets[2], p0, p1);
    const AcDbObjectId pieces[5] = {entryPiece, exitPiece, kerbPiece, entryBackPiece, exitBackPiece};
    for (const AcDbObjectId& id : pieces)
        if (id.isNull()) return false;
    for (const AcDbObjectId& id : pieces) drawn.group.append(id);
    drawn.group.append(fillet);
    if (!design.dimensions) return true;
    drawn.aligned.RemoveAll();
    drawn.radial.RemoveAll();
    const double widths[3] = {v.W1, v.W2, v.W};
    for (int i = 0; i < 3; ++i) {
        AcGePoint3d middle, foot;
        if (GetMidPointAndFoot(pieces[i], picks.lines[i], middle, foot))
            AddAlignedDim(middle, foot, middle, widths[i], drawn.aligned);
    }
    AcGePoint3d start, end, middle, foot;
    if (CurvePub::GetCurvePt(entryBackPiece, start, end, middle) &&
        CurvePub::GetPtOnCurve(entryPiece, middle, foot, 2))
        AddAlignedDim(middle, foot, middle, v.Lb, drawn.aligned);
    AcGePoint3d m, c;
    if (GetArcMidAndCenter(fillet, m, c))
        AddRadialDim(c, m, kIslandRadiusDimStep, v.Rb, drawn.radial);
    return true;
}

bool DesignIslandB2(const IslandDesign& design, IslandDesignResult& result) {
    if (IsLeftTurnIsland(design.picks)) return false;
    const IslandB2Values& v = design.typeB2;
    AcDbObjectId offsets[3];
    if (!OffsetThreeLines(design.picks.lines, v.W1, v.W2, v.W, design.picks.sides, offsets)) return false;
    IslandDesign moved = design;
    IslandSidePoints& sides = moved.picks.sides;
    if (!ProjectSidePoints(offsets[0], offsets[1], sides.third, sides.first, sides.second)) return false;
    CString message;
    if (!CheckIslandB2(v, sides, design.picks.lines[0], design.picks.lines[1], design.picks.lines[2], offsets[0],
                       offsets[1], offsets[2], message))
        return RefuseIslandDesign(message, result);
    CString failure;
    if (!DrawIslandB2(moved, offsets, result.drawn, &failure)) return TellIslandFilletFailure(failure, result);
    return FinishIslandDesign(moved, result);
}

namespace {

// The nose's bisectors are taken as seen from this far behind its end line.
constexpr double kIslandB1NoseBack = 0.5;
// Prompt texts of type b1 that stand without the refusal's prefix.
constexpr const wchar_t* kIslandB1NoLargestRadius = L"求最大交会角半径失败";
constexpr const wchar_t* kIslandB1TooNarrow = L"按照设计值计算出的导流岛宽度不符合规范,请增大Lb.";

// The angle between the vectors in plan, folded into 0 to pi; pi for a
// vector of no length (an edge end whose nearest exit point is the one
// nearest the corner runs along nothing there).
double IslandB1Angle(const AcGeVector3d& a, const AcGeVector3d& b) {
    if (a.isZeroLength() || b.isZeroLength()) return std::numbers::pi;
    double angle = a.angleTo(b, AcGeVector3d::kZAxis);
    if (angle > std::numbers::pi) angle = 2 * std::numbers::pi - angle;
    return angle;
}

AcGePoint3d IslandB1Nearest(const AcDbCurve* curve, const AcGePoint3d& point) {
    AcGePoint3d nearest = point;
    curve->getClosestPointTo(point, nearest);
    return nearest;
}

// The length along the curve to its point nearest the given one.
double IslandB1LengthTo(const AcDbCurve* curve, const AcGePoint3d& point) {
    double length = 0;
    curve->getDistAtPoint(IslandB1Nearest(curve, point), length);
    return length;
}

bool IslandB1Ends(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    return curve.openStatus() == Acad::eOk && curve->getStartPoint(start) == Acad::eOk &&
           curve->getEndPoint(end) == Acad::eOk;
}

// A straight line between the piece's ends on "PP-COM" in the current
// space; the piece is deleted.
AcDbObjectId IslandB1StraightLine(AcDbCurve* piece) {
    AcGePoint3d start, end;
    const bool read = piece->getStartPoint(start) == Acad::eOk && piece->getEndPoint(end) == Acad::eOk;
    delete piece;
    if (!read) return AcDbObjectId::kNull;
    auto* line = new AcDbLine(start, end);
    line->setLayer(kJunctionDesignLayer);
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpaceAndClose(line, id) != Acad::eOk) {
        delete line;
        return AcDbObjectId::kNull;
    }
    return id;
}

// The first crossing of the curves as they are.
bool IslandB1Crossing(const AcDbCurve* one, AcDbObjectId two, AcGePoint3d& crossing) {
    AcDbObjectPointer<AcDbCurve> other(two, AcDb::kForRead);
    AcGePoint3dArray points;
    if (other.openStatus() != Acad::eOk ||
        one->intersectWith(other.object(), AcDb::kOnBothOperands, points) != Acad::eOk || points.isEmpty())
        return false;
    crossing = points[0];
    return true;
}

AcGePoint3d IslandB1Foot(const AcDbLine& line, const AcGePoint3d& point) {
    AcGePoint3d foot = point;
    line.getClosestPointTo(point, foot, true);
    return foot;
}

// Type b1's island; with `limits` (an evaluation) Rb is clamped to its
// largest fillet and Lb's range stored, and the run ends there.
bool RunDrawIslandB1(const IslandDesign& design, IslandB1Values& v, AcDbObjectId entryOffset, AcDbObjectId exitOffset,
                     IslandDrawn& drawn, CString& message, IslandSlotLimits* limits) {
    message.Empty();
    const IslandPicks& picks = design.picks;
    AcGePoint3d xs, xe;
    {
        AcDbObjectPointer<AcDbCurve> entry(entryOffset, AcDb::kForRead);
        AcDbObjectPointer<AcDbCurve> exit(exitOffset, AcDb::kForRead);
        if (entry.openStatus() != Acad::eOk || exit.openStatus() != Acad::eOk) return false;
        AcGePoint3dArray crossings;
        if (entry->intersectWith(exit.object(), AcDb::kExtendBoth, crossings) != Acad::eOk || crossings.isEmpty())
            return false;
        exit->getStartPoint(xs);
        exit->getEndPoint(xe);
    }
    AcDbObjectId before, after;
    if (!SplitAtCorner(entryOffset, picks.corner, before, after)) return false;
    Tarvel::eraseEntity(entryOffset);
    AcGePoint3d hStart, i, j, ge;
    if (!IslandB1Ends(before, hStart, i) || !IslandB1Ends(after, j, ge)) return false;
    const AcGePoint3d k = IslandCornerNearest(exitOffset, i);

    double largest = 0;
    if (!GetMaxFilletRadius(before, i, exitOffset, k, largest)) {
        if (limits == nullptr) message = kIslandB1NoLargestRadius;
        return false;
    }
    if (limits != nullptr) {
        limits->maximum[2] = largest;
        v.Rb = std::min(v.Rb, largest);
    } else if (largest < v.Rb) {
        message = IslandATexts(L"交会角半径Rb=%.3f太大,Rb必须小于%.3f，请减小Rb。", v.Rb, largest);
        return false;
    }
    AcDbObjectId fillet;
    AcGePoint3d f1, f2;
    if (!FilletCurves(before, exitOffset, v.Rb, i, k, fillet, f1, f2)) return false;
    AcGePoint3d am, ac;
    if (!GetArcMidAndCenter(fillet, am, ac)) return false;
    AcGePoint3d amFoot, acFoot;
    if (!CurvePub::GetPtOnCurve(exitOffset, am, amFoot, 2) || !CurvePub::GetPtOnCurve(exitOffset, ac, acFoot, 2))
        return false;
    AcGeVector3d along = acFoot - amFoot;
    if (along.isZeroLength()) return false;
    along.normalize();
    const AcDbLine axis(am, am + along);
    const double lMin = am.distanceTo(IslandB1Foot(axis, i));
    const double lMax = std::min(am.distanceTo(IslandB1Foot(axis, ge)), am.distanceTo(IslandB1Foot(axis, xe)));
    if (limits != nullptr) {
        limits->minimum[3] = lMin;
        limits->maximum[3] = lMax;
        return true;
    }
    if (lMin >= v.Lb) {
        message = IslandATexts(L"导流岛长度Lb=%.3f太小,Lb必须大于%.3f，请增大Lb。", v.Lb, lMin);
        return false;
    }
    if (lMax <= v.Lb) {
        message = IslandATexts(L"导流岛长度Lb=%.3f太大,Lb必须小于%.3f，请减小Lb。", v.Lb, lMax);
        return false;
    }

    // The nose: the arc touching the end line Lb out, the exit line and the
    // entry line, its centre where their bisectors meet.
    const AcGePoint3d d = am + along * v.Lb;
    AcDbXline across;
    across.setBasePoint(d);
    across.setUnitDir(along.perpVector());
    AcGePoint3d g, h;
    if (!IslandB1Crossing(&across, after, g) || !IslandB1Crossing(&across, exitOffset, h)) return false;
    const AcDbLine endLine(g, h), exitLine(h, xs), entryLine(g, j);
    const AcGePoint3d reference = d - along * kIslandB1NoseBack;
    AcDbXline exitBisector, entryBisector;
    if (!SetBisectorXline(&endLine, &exitLine, reference, exitBisector) ||
        !SetBisectorXline(&endLine, &entryLine, reference, entryBisector))
        return false;
    AcGePoint3dArray centres;
    if (exitBisector.intersectWith(&entryBisector, AcDb::kOnBothOperands, centres) != Acad::eOk || centres.isEmpty())
        return false;
    const AcGePoint3d c = centres[0];
    const AcGePoint3d onExit = IslandB1Foot(exitLine, c), onEnd = IslandB1Foot(endLine, c),
                      onEntry = IslandB1Foot(entryLine, c);
    const AcDbObjectId nose = IslandArcThrough(onExit, onEnd, onEntry);
    if (nose.isNull()) return false;
    const AcDbObjectId entryPiece = IslandKeepPiece(after, onEntry, j);
    const AcDbObjectId exitPiece = IslandKeepPiece(exitOffset, onExit, f2);
    if (entryPiece.isNull() || exitPiece.isNull()) return false;

    if (v.minimumWidth > 0 && onExit.distanceTo(onEntry) < v.minimumWidth) {
        CString question;
        question.Format(L"导流岛宽度Wb的最小值为%.1fm", v.minimumWidth);
        question += L",按照设计值计算出的导流岛宽度不符合规范; \n是否继续?";
        CWnd* frame = acedGetAcadFrame();
        if (!KV::MsgYesNo(frame != nullptr ? frame->GetSafeHwnd() : nullptr, question, true)) {
            message = kIslandB1TooNarrow;
            return false;
        }
    }
    for (const AcDbObjectId& id : {fillet, nose, before, entryPiece, exitPiece}) drawn.group.append(id);
    if (!design.dimensions) return true;
    drawn.aligned.RemoveAll();
    drawn.radial.RemoveAll();
    AcGePoint3d middle, foot;
    if (GetMidPointAndFoot(entryPiece, picks.lines[0], middle, foot))
        AddAlignedDim(middle, foot, middle, v.W1, drawn.aligned);
    if (GetMidPointAndFoot(exitPiece, picks.lines[1], middle, foot))
        AddAlignedDim(middle, foot, middle, v.W2, drawn.aligned);
    AddAlignedDim(am, IslandB1Foot(endLine, am), am, v.Lb, drawn.aligned);
    AddRadialDim(ac, am, kIslandRadiusDimStep, v.Rb, drawn.radial);
    return true;
}

} // namespace

bool PrepareIslandB1(IslandPicks& picks) {
    AcArray<void*> clones;
    const auto dropClones = [&clones] {
        for (void* clone : clones) delete static_cast<AcDbCurve*>(clone);
        clones.removeAll();
    };
    for (int n = 0; n < 2; ++n) {
        AcDbObjectPointer<AcDbCurve> edge(picks.lines[n], AcDb::kForRead);
        AcDbCurve* clone = edge.openStatus() == Acad::eOk ? AcDbCurve::cast(edge->clone()) : nullptr;
        if (clone == nullptr) {
            dropClones();
            return false;
        }
        clones.append(clone);
    }
    AcDbCurve* joined = CurvePub::CurvesComposite(clones, false, road::kJoinedEnds);
    if (joined == nullptr) {
        dropClones();
        return false;
    }
    AcDbObjectId joinedId;
    if (Tarvel::addToCurrentSpaceAndClose(joined, joinedId) != Acad::eOk) {
        delete joined;
        return false;
    }
    const AcDbObjectId exit = picks.lines[2];
    picks.lines[0] = joinedId;
    picks.lines[1] = exit;
    picks.lines[2] = AcDbObjectId::kNull;
    const AcGePoint3d& corner = picks.corner;
    // The joined edge starts at the end whose piece runs more along the exit
    // edge.
    bool reverseJoined = false;
    {
        AcDbObjectPointer<AcDbCurve> entry(joinedId, AcDb::kForRead);
        AcDbObjectPointer<AcDbCurve> exitEdge(exit, AcDb::kForRead);
        if (entry.openStatus() != Acad::eOk || exitEdge.openStatus() != Acad::eOk) return false;
        AcGePoint3d s, e;
        entry->getStartPoint(s);
        entry->getEndPoint(e);
        const AcGePoint3d u = IslandB1Nearest(exitEdge.object(), corner);
        const double alpha = IslandB1Angle(s - corner, IslandB1Nearest(exitEdge.object(), s) - u);
        const double beta = IslandB1Angle(e - corner, IslandB1Nearest(exitEdge.object(), e) - u);
        reverseJoined = beta < alpha;
    }
    if (reverseJoined && CurvePub::ReverseCurve(joinedId) == 0) return false;
    // The exit edge runs the way of the joined edge.
    bool reverseExit = false;
    {
        AcDbObjectPointer<AcDbCurve> entry(joinedId, AcDb::kForRead);
        AcDbObjectPointer<AcDbCurve> exitEdge(exit, AcDb::kForRead);
        if (entry.openStatus() != Acad::eOk || exitEdge.openStatus() != Acad::eOk) return false;
        AcGePoint3d t, o;
        exitEdge->getStartPoint(t);
        exitEdge->getEndPoint(o);
        reverseExit = IslandB1LengthTo(entry.object(), o) < IslandB1LengthTo(entry.object(), t);
        picks.sides.first = IslandB1Nearest(entry.object(), picks.sides.first);
        picks.sides.second = IslandB1Nearest(exitEdge.object(), picks.sides.second);
    }
    if (reverseExit) CurvePub::ReverseCurve(exit);
    return true;
}

bool SplitAtCorner(AcDbObjectId polyline, const AcGePoint3d& corner, AcDbObjectId& firstLine,
                   AcDbObjectId& secondLine) {
    AcDbCurve* pieces[2] = {nullptr, nullptr};
    {
        AcDbObjectPointer<AcDbPolyline> curve(polyline, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk || curve->numVerts() < 2) return false;
        AcGePoint3d vertex, start, end;
        double best = 0;
        for (unsigned int n = 0; n < curve->numVerts(); ++n) {
            AcGePoint3d point;
            if (curve->getPointAt(n, point) != Acad::eOk) continue;
            if (n == 0 || point.distanceTo(corner) < best) {
                best = point.distanceTo(corner);
                vertex = point;
            }
        }
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        if (!CurvePieceBetween(curve.object(), start, vertex, pieces[0]) ||
            !CurvePieceBetween(curve.object(), vertex, end, pieces[1]) || pieces[0] == nullptr ||
            pieces[1] == nullptr) {
            delete pieces[0];
            delete pieces[1];
            return false;
        }
    }
    firstLine = IslandB1StraightLine(pieces[0]);
    secondLine = IslandB1StraightLine(pieces[1]);
    return !firstLine.isNull() && !secondLine.isNull();
}

bool DrawIslandB1(const IslandDesign& design, AcDbObjectId entryOffset, AcDbObjectId exitOffset,
                  IslandDrawn& drawn, CString& message) {
    IslandB1Values v = design.typeB1;
    return RunDrawIslandB1(design, v, entryOffset, exitOffset, drawn, message, nullptr);
}

bool EvaluateIslandB1(IslandDesign& design, IslandSlotLimits& limits) {
    limits = IslandSlotLimits();
    if (!PrepareIslandB1(design.picks)) return false;
    IslandB1Values& v = design.typeB1;
    AcDbObjectId entryOffset, exitOffset;
    if (!OffsetEntryExit(design.picks.lines[0], design.picks.lines[1], v.W1, v.W2, design.picks.sides, entryOffset,
                         exitOffset) ||
        !EvaluateIslandB1Widths(v, design.picks, entryOffset, exitOffset, limits))
        return false;
    IslandDrawn drawn;
    CString message;
    return RunDrawIslandB1(design, v, entryOffset, exitOffset, drawn, message, &limits);
}

bool DesignIslandB1(const IslandDesign& design, IslandDesignResult& result) {
    IslandDesign ready = design;
    const bool prepared = PrepareIslandB1(ready.picks);
    // The joined edge, once made, goes on every way out.
    const AcDbObjectId joined = ready.picks.lines[0] != design.picks.lines[0] ? ready.picks.lines[0] : AcDbObjectId();
    const auto eraseJoined = [joined] {
        if (joined.isNull()) return;
        AcDbObjectPointer<AcDbEntity> entity(joined, AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk) entity->erase();
    };
    if (!prepared) {
        eraseJoined();
        return false;
    }
    const IslandB1Values& v = ready.typeB1;
    AcDbObjectId entryOffset, exitOffset;
    if (!OffsetEntryExit(ready.picks.lines[0], ready.picks.lines[1], v.W1, v.W2, ready.picks.sides, entryOffset,
                         exitOffset)) {
        eraseJoined();
        return false;
    }
    CString message;
    if (!CheckIslandB1(v, ready.picks, entryOffset, exitOffset, message)) {
        RefuseIslandDesign(message, result);
        eraseJoined();
        return false;
    }
    if (!DrawIslandB1(ready, entryOffset, exitOffset, result.drawn, message)) {
        eraseJoined();
        const bool standsAlone = message == kIslandB1NoLargestRadius || message == kIslandB1TooNarrow;
        result.prompt = standsAlone ? message : CString(kIslandRefusedPrefix) + message;
        KV::UndoB();
        return false;
    }
    eraseJoined();
    return FinishIslandDesign(ready, result);
}

} // namespace planworks
