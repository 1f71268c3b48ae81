// The grading element's shared steps: the dispatch from the criteria, the
// projection clipped by the ground, the element's terrain, its area and
// volume, its filing, and the joints between two elements.
#include "sitemodel/model/gradeable.h"

#include "sitemodel/base/createbyname.h"
#include "sitemodel/base/filing.h"

#include "dbframe/geometry.h"
#include "dbframe/stream.h"
#include "dbframe/sysvars.h"

#include "db/dbfiler.h"
#include "ge/circarc2d.h"
#include "ge/getol.h"

#include <cmath>
#include <memory>

using Tarvel::CCivilObject;

// MFC run-time class information, without support for creating an object from the class alone.
IMPLEMENT_DYNAMIC(CCivilGradeable, CCivilObject)

namespace {

// Plan points closer than this split no span of a surface piece.
const AcGeTol kSpanTol(1e-3, 1e-3);
// The thinning length of the points a terrain is built from, and how close
// a ring's last point may come to its first and still close it.
constexpr double kTinThinLength = 0.1;

// The members of a curve: a composite's, or the curve itself.
void DayLightMembers(const CCivilGeCurve3d* curve, AcArray<CCivilGeCurve3d*>& out) {
    // The pointers put in out still belong to the curve, so they must not be deleted and last no
    // longer than it does. A null curve adds nothing.
    if (const auto* composite = dynamic_cast<const CCivilGeCompositeCurve3d*>(curve))
        composite->GetCurves(out);
    else if (curve != nullptr)
        out.append(const_cast<CCivilGeCurve3d*>(curve));
}

// Turns an MFC exception into a false result. MFC throws these by pointer, so the handler has to
// release the object with Delete(). Exceptions of other types pass through.
template <class F> bool KernelGuarded(F&& call) {
    try {
        return call();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

// Heron's formula: sides 3, 4 and 5 give s = 6 and the root of 6*3*2*1 = 36, an area of 6. For
// three points nearly in line, rounding can push the product just below zero; fabs keeps the root
// from becoming NaN.
double HeronArea(double a, double b, double c) {
    const double s = (a + b + c) / 2.0;
    return std::sqrt(std::fabs(s * (s - a) * (s - b) * (s - c)));
}

} // namespace

CCivilGradeable::~CCivilGradeable() {
    delete m_dayLight;
    delete m_targetLine;
}

// Takes ownership of the curve and deletes the one held before, so a pointer fetched earlier from
// GetDayLight is dead afterwards. Passing the curve already held does nothing, which keeps it from
// being deleted and then stored. Null clears it.
void CCivilGradeable::SetDayLight(CCivilGeCurve3d* curve) {
    if (curve == m_dayLight) return;
    delete m_dayLight;
    m_dayLight = curve;
}

// Owns its curve by the same rules as SetDayLight.
void CCivilGradeable::SetTargetLine(CCivilGeCurve3d* curve) {
    if (curve == m_targetLine) return;
    delete m_targetLine;
    m_targetLine = curve;
}

void CCivilGradeable::ClearDayLight() {
    SetDayLight(nullptr);
}

// --- dispatch ------------------------------------------------------------------------------

bool CCivilGradeable::Project(CCivilGradingCriteria* criteria, Tin* surface) {
    SetTargetLine(nullptr);
    if (criteria == nullptr) return false;
    const int target = criteria->GetTarget();
    const int projection = criteria->GetProjection();
    const double z = criteria->GetElevation();
    const double dz = criteria->GetRelativeElevation();
    const double d = criteria->GetDistance();
    const double s = criteria->GetSlope();
    const double cut = criteria->GetCutSlope();
    const double fill = criteria->GetFillSlope();
    const int mode = criteria->GetSurfaceMode();
    if (!criteria->GetSampleMode()) {
        switch (target) {
        case kTargetElevation:
            if (projection == kProjCutFillSlope) return ProjectToElevation(z, fill, cut);
            if (projection == kProjCutSlope) return ProjectToElevationCut(z, cut);
            if (projection == kProjFillSlope) return ProjectToElevationFill(z, fill);
            return false;
        case kTargetRelativeElevation:
            if (projection == kProjSlope) return ProjectRelativeBySlope(dz, s);
            if (projection == kProjDistance) return ProjectRelativeByDistance(dz, d);
            return false;
        case kTargetDistance:
            if (projection == kProjSlope) return ProjectDistanceBySlope(d, s);
            if (projection == kProjElevation) return ProjectDistanceToElevation(d, z);
            if (projection == kProjRelativeElevation) return ProjectDistanceToRelative(d, dz);
            return false;
        case kTargetBoundary:
            // The boundary target takes the single slope here, while the sampled branch below
            // takes the cut and fill pair; the other choice returns false in each.
            if (projection == kProjSlope) return ProjectToBoundary(criteria->GetGradeBoundary(), s);
            return false;
        case kTargetSurface:
            if (projection == kProjCutFillSlope) return ProjectToSurface(surface, fill, cut, mode);
            if (projection == kProjCutSlope) return ProjectToSurfaceCut(surface, cut);
            if (projection == kProjFillSlope) return ProjectToSurfaceFill(surface, fill);
            return false;
        default:
            return false;
        }
    }
    // Each sampled projection is handed the surface, so without one there is nothing to try. The
    // branch above has no such test and passes the surface on as it is.
    if (surface == nullptr) return false;
    // The options live on this stack frame and are passed by address, so a projection may use the
    // pointer only during the call.
    const sitemodel::SampleOptions options = criteria->GetSampleOptions();
    switch (target) {
    case kTargetElevation:
        if (projection == kProjCutFillSlope) return ProjectToElevationSampled(z, fill, cut, surface, &options);
        if (projection == kProjCutSlope) return ProjectToElevationCutSampled(z, cut, surface, &options);
        if (projection == kProjFillSlope) return ProjectToElevationFillSampled(z, fill, surface, &options);
        return false;
    case kTargetRelativeElevation:
        if (projection == kProjSlope) return ProjectRelativeBySlopeSampled(dz, s, surface, &options);
        if (projection == kProjDistance) return ProjectRelativeByDistanceSampled(dz, d, surface, &options);
        return false;
    case kTargetDistance:
        if (projection == kProjSlope) return ProjectDistanceBySlopeSampled(d, s, surface, &options);
        if (projection == kProjElevation) return ProjectDistanceToElevationSampled(d, z, surface, &options);
        if (projection == kProjRelativeElevation) return ProjectDistanceToRelativeSampled(d, dz, surface, &options);
        return false;
    case kTargetBoundary:
        if (projection == kProjCutFillSlope)
            return ProjectToBoundarySampled(criteria->GetGradeBoundary(), fill, cut, surface, &options);
        return false;
    case kTargetSurface:
        if (projection == kProjCutFillSlope) return ProjectToSurfaceSampled(surface, fill, cut, mode, &options);
        if (projection == kProjCutSlope) return ProjectToSurfaceCutSampled(surface, cut, &options);
        if (projection == kProjFillSlope) return ProjectToSurfaceFillSampled(surface, fill, &options);
        return false;
    default:
        return false;
    }
}

// This body and those that follow do no work and return false, so a dispatch that ends in one of
// them reports that nothing was projected.
bool CCivilGradeable::ProjectToElevationSampled(double, double, double, Tin*, const sitemodel::SampleOptions*) {
    return false;
}
bool CCivilGradeable::ProjectToElevationCutSampled(double, double, Tin*, const sitemodel::SampleOptions*) {
    return false;
}
bool CCivilGradeable::ProjectToElevationFillSampled(double, double, Tin*, const sitemodel::SampleOptions*) {
    return false;
}
bool CCivilGradeable::ProjectRelativeBySlopeSampled(double, double, Tin*, const sitemodel::SampleOptions*) {
    return false;
}
bool CCivilGradeable::ProjectRelativeByDistanceSampled(double, double, Tin*, const sitemodel::SampleOptions*) {
    return false;
}
bool CCivilGradeable::ProjectDistanceBySlopeSampled(double, double, Tin*, const sitemodel::SampleOptions*) {
    return false;
}
bool CCivilGradeable::ProjectToBoundarySampled(AcDbObjectId, double, double, Tin*,
                                               const sitemodel::SampleOptions*) {
    return false;
}
bool CCivilGradeable::ProjectDistanceToElevationSampled(double, double, Tin*, const sitemodel::SampleOptions*) {
    return false;
}
bool CCivilGradeable::ProjectDistanceToRelativeSampled(double, double, Tin*, const sitemodel::SampleOptions*) {
    return false;
}
bool CCivilGradeable::ProjectToSurfaceSampled(Tin*, double, double, int, const sitemodel::SampleOptions*) {
    return false;
}
bool CCivilGradeable::ProjectToSurface(Tin*, double, double, int) {
    return false;
}
bool CCivilGradeable::ProjectToSurfaceCutSampled(Tin*, double, const sitemodel::SampleOptions*) {
    return false;
}
bool CCivilGradeable::ProjectToSurfaceCut(Tin*, double) {
    return false;
}
bool CCivilGradeable::ProjectToSurfaceFillSampled(Tin*, double, const sitemodel::SampleOptions*) {
    return false;
}
bool CCivilGradeable::ProjectToSurfaceFill(Tin*, double) {
    return false;
}

// A null result makes ProjectWithSurface leave the span out of the daylight; the same holds for
// ClipCurve.
CCivilGeCurve3d* CCivilGradeable::ClipCurveBetween(CCivilGeCurve3d*, CCivilGeCurve3d*, AcGePoint3d, AcGePoint3d,
                                                   bool&) {
    return nullptr;
}

CCivilGeCurve3d* CCivilGradeable::ClipCurve(CCivilGeCurve3d*, CCivilGeCurve3d*, bool&) {
    return nullptr;
}

// --- the projection clipped by the ground --------------------------------------------------

bool CCivilGradeable::ProjectWithSurface(CCivilGradingCriteria* criteria, Tin* surface) {
    SetTargetLine(nullptr);
    if (criteria == nullptr) return false;
    const int target = criteria->GetTarget();
    const int projection = criteria->GetProjection();
    const double dz = criteria->GetRelativeElevation();
    const double d = criteria->GetDistance();
    const double s = criteria->GetSlope();

    // The ground pass and the target pass this case takes.
    std::function<bool()> groundPass, targetPass;
    // Rising grades meet the ground in cut, the others in fill, and the fill pass gets the slope
    // with its sign turned. A dz of -2 over a distance of 8 gives -0.25, passed as a fill slope of
    // 0.25; a dz of 3 over 12 is passed as a cut slope of 0.25.
    auto byRelative = [&](double slope) -> std::function<bool()> {
        if (dz > 0.0) return [=, this] { return ProjectToSurfaceCut(surface, slope); };
        return [=, this] { return ProjectToSurfaceFill(surface, -slope); };
    };
    if (target == kTargetElevation) {
        const double z = criteria->GetElevation();
        const double cut = criteria->GetCutSlope(), fill = criteria->GetFillSlope();
        const int mode = criteria->GetSurfaceMode();
        if (projection == kProjCutSlope) {
            groundPass = [=, this] { return ProjectToSurfaceCut(surface, cut); };
            targetPass = [=, this] { return ProjectToElevationCut(z, cut); };
        } else if (projection == kProjFillSlope) {
            groundPass = [=, this] { return ProjectToSurfaceFill(surface, fill); };
            targetPass = [=, this] { return ProjectToElevationFill(z, fill); };
        } else if (projection == kProjCutFillSlope) {
            groundPass = [=, this] { return ProjectToSurface(surface, fill, cut, mode); };
            targetPass = [=, this] { return ProjectToElevation(z, fill, cut); };
        }
    } else if (target == kTargetRelativeElevation && projection == kProjSlope) {
        // Here dz gives the direction, so the slope is passed unchanged either way. In the
        // distance case further down the sign of the slope gives the direction, so there it is
        // negated for fill.
        groundPass = dz > 0.0 ? std::function<bool()>([=, this] { return ProjectToSurfaceCut(surface, s); })
                              : std::function<bool()>([=, this] { return ProjectToSurfaceFill(surface, s); });
        targetPass = [=, this] { return ProjectRelativeBySlope(dz, s); };
    } else if ((target == kTargetRelativeElevation && projection == kProjDistance) ||
               (target == kTargetDistance && projection == kProjRelativeElevation)) {
        // A distance of 0 leaves no slope to grade the ground with.
        if (d == 0.0) return false;
        groundPass = byRelative(dz / d);
        // Both pairs in this branch hold the same two numbers, so they share this pass.
        targetPass = [=, this] { return ProjectDistanceToRelative(d, dz); };
    } else if (target == kTargetDistance && projection == kProjSlope) {
        groundPass = s > 0.0 ? std::function<bool()>([=, this] { return ProjectToSurfaceCut(surface, s); })
                             : std::function<bool()>([=, this] { return ProjectToSurfaceFill(surface, -s); });
        targetPass = [=, this] { return ProjectDistanceBySlope(d, s); };
    }
    // A case without both passes, such as a boundary or surface target, ends with no daylight and
    // still counts as done.
    if (!groundPass || !targetPass) {
        SetDayLight(nullptr);
        return true;
    }

    // The ground's daylight is kept aside before the target pass replaces it.
    std::unique_ptr<CCivilGeCurve3d> ground;
    // The daylight is cleared before each pass, so a curve left from earlier can't be taken for
    // that pass's result.
    SetDayLight(nullptr);
    // A clone is kept because the next SetDayLight deletes the original. If the ground pass fails,
    // ground stays null and the target's own daylight stands unclipped.
    if (groundPass() && GetDayLight() != nullptr) ground.reset(GetDayLight()->Clone());
    SetDayLight(nullptr);
    if (!targetPass() || GetDayLight() == nullptr) {
        SetDayLight(nullptr);
        return true;
    }
    if (!ground) return true;
    // The target curve is copied out and the daylight emptied, because the daylight is built
    // afresh from pieces below.
    std::unique_ptr<CCivilGeCurve3d> targetCurve(GetDayLight()->Clone());
    SetDayLight(nullptr);

    struct Piece {
        CCivilGeCurve3d* curve;
        bool fromTarget;
    };
    AcArray<Piece> pieces;
    AcArray<CCivilGeCurve3d*> members;
    DayLightMembers(ground.get(), members);
    for (CCivilGeCurve3d* member : members) {
        AcArray<AcGePoint3d> crossings;
        // Crossings are found in plan; heights don't matter here. The spans below are taken
        // between neighbours in the order returned, so that order has to run along the member.
        targetCurve->IntersectWith(member, AcGePlane::kXYPlane, crossings);
        if (crossings.isEmpty()) {
            bool fromTarget = false;
            if (CCivilGeCurve3d* piece = ClipCurve(targetCurve.get(), member, fromTarget))
                pieces.append({piece, fromTarget});
            continue;
        }
        AcArray<AcGePoint3d> cuts;
        // One crossing in the middle of a member gives the cuts start, crossing, end, and so two
        // spans. A crossing at the very start makes a first span of no length, which the test
        // below skips.
        cuts.append(member->StartPoint());
        for (const AcGePoint3d& p : crossings)
            cuts.append(p);
        cuts.append(member->EndPoint());
        for (int k = 0; k + 1 < cuts.length(); ++k) {
            // The heights are zeroed so that the tolerance applies to plan distance alone: two
            // cuts at the same plan point but different heights count as one.
            const AcGePoint3d a(cuts[k].x, cuts[k].y, 0.0), b(cuts[k + 1].x, cuts[k + 1].y, 0.0);
            if (a.isEqualTo(b, kSpanTol)) continue;
            bool fromTarget = false;
            if (CCivilGeCurve3d* piece = ClipCurveBetween(targetCurve.get(), member, cuts[k], cuts[k + 1], fromTarget))
                pieces.append({piece, fromTarget});
        }
    }

    auto* dayLight = new CCivilGeCompositeCurve3d;
    auto* targetLine = new CCivilGeCompositeCurve3d;
    // Once appended, this curve belongs to dayLight; run is just a handle for trimming it in
    // place.
    CCivilGeCurve3d* run = nullptr; // the daylight's copy of the target curve for the current run
    bool runComposite = false;
    AcGePoint3d runEnd;
    // Closes the current run and puts a copy of it on the target line. A composite is trimmed
    // here, once the last piece is known; a simple curve had its end set as each piece arrived.
    // With no run open it does nothing, so it may be called freely.
    auto endRun = [&] {
        if (run == nullptr) return;
        if (runComposite) run->TrimEnd(runEnd, AcGeContext::gTol);
        targetLine->AppendCurve(run->Clone());
        run = nullptr;
    };
    for (const Piece& piece : pieces) {
        // A ground piece ends any run and goes into the daylight itself, so it is not deleted
        // here.
        if (!piece.fromTarget) {
            endRun();
            dayLight->AppendCurve(piece.curve);
            continue;
        }
        const bool composite = dynamic_cast<CCivilGeCompositeCurve3d*>(piece.curve) != nullptr;
        if (run != nullptr && runComposite && !composite) endRun();
        if (run == nullptr) {
            // Neighbouring pieces from the target become one trimmed copy of the target curve. The
            // pieces ground, target, target, ground give a daylight of three curves and a target
            // line of one.
            run = targetCurve->Clone();
            runComposite = composite;
            if (composite) {
                run->TrimStart(piece.curve->StartPoint(), AcGeContext::gTol);
            } else {
                run->SetStartPoint(piece.curve->StartPoint());
                run->SetEndPoint(piece.curve->EndPoint());
            }
            dayLight->AppendCurve(run);
        } else if (!runComposite) {
            run->SetEndPoint(piece.curve->EndPoint());
        }
        // The end point is saved before the piece is deleted, because endRun may need it much
        // later. Target pieces serve just for their end points, so they are freed here.
        runEnd = piece.curve->EndPoint();
        delete piece.curve;
    }
    // A run that reaches the last piece has had nothing to close it yet; without this call it
    // would stay untrimmed and be missing from the target line.
    endRun();
    if (dayLight->Count() == 0) {
        delete dayLight;
        delete targetLine;
        SetDayLight(nullptr);
        SetTargetLine(nullptr);
        return false;
    }
    SetDayLight(dayLight);
    // An empty target line is stored as null, since GradeJoint::Resolve tests for null to learn
    // whether there is one.
    if (targetLine->Count() == 0) {
        delete targetLine;
        targetLine = nullptr;
    }
    SetTargetLine(targetLine);
    return true;
}

// --- terrain, area, volume -------------------------------------------------------------------

bool CCivilGradeable::BuildTin(Tin* tin) {
    if (tin == nullptr) return false;
    AcGePoint3dArray points;
    // AddTinData fills these with heap arrays that become this method's to free. They are deleted
    // after the guarded call, so that happens after an MFC exception too.
    AcArray<AcGePoint3dArray*> breakLines, rings;
    AddTinData(points, breakLines, rings);
    const bool built = KernelGuarded([&] {
        Tarvel::simplifyPointArray(points, kTinThinLength, 0.0, false);
        CTerrainPoint last;
        AcArray<int> status;
        tin->InsertPoints(points, last, status, nullptr);
        for (AcGePoint3dArray* line : breakLines) {
            Tarvel::simplifyPointArray(*line, kTinThinLength, 0.0, false);
            CTerrainPoint vertex;
            tin->InsertBreakline(*line, vertex, nullptr);
        }
        bool outer = true;
        for (AcGePoint3dArray* ring : rings) {
            Tarvel::simplifyPointArray(*ring, kTinThinLength, 0.0, false);
            // The ring is passed without its closing point. In (0,0,0), (10,0,0), (10,10,0),
            // (0.05,0,0) the last point lies within 0.1 of the first, so it is removed and three
            // points remain.
            AcGePoint3dArray copy(*ring);
            if (copy.length() > 1 && copy.last().isEqualTo(copy.first(), AcGeTol(kTinThinLength, kTinThinLength)))
                copy.removeLast();
            // This skip comes before the flag is changed, so the first ring that is long enough
            // gets the outer call, and the rings after it get the other one. AddTinData must
            // therefore list the outer ring first.
            if (copy.length() < 2) continue;
            if (outer)
                tin->AddBoundary(copy, 0, 1, 0, nullptr);
            else
                tin->AddBoundary(copy, 1, 1, 1, nullptr);
            outer = false;
        }
        return true;
    });
    for (AcGePoint3dArray* line : breakLines)
        delete line;
    for (AcGePoint3dArray* ring : rings)
        delete ring;
    return built;
}

// Adds to the two values passed in and does not reset them, so the caller sets the starting values
// and can sum several elements. A triangle (0,0,0), (3,0,0), (0,4,3) adds 7.5 to the surface area
// and 6 to the plan area.
bool CCivilGradeable::Area(double& surfaceArea, double& planArea) {
    Tin tin;
    if (!BuildTin(&tin)) return false;
    CTinTriangleIterator triangles;
    tin.GetTriangles(triangles, 1);
    CTinTriangle triangle;
    while (triangles.GetNext(triangle)) {
        CTerrainPoint a, b, c;
        triangle.GetVertices(a, b, c);
        const AcGePoint3d p = a.GetPoint(), q = b.GetPoint(), r = c.GetPoint();
        surfaceArea += HeronArea(p.distanceTo(q), q.distanceTo(r), r.distanceTo(p));
        planArea +=
            HeronArea(sitemodel::PlanDistance(p, q), sitemodel::PlanDistance(q, r), sitemodel::PlanDistance(r, p));
    }
    return true;
}

bool CCivilGradeable::Volume(Tin* ground, double& first, double& second, double& third) {
    if (ground == nullptr) return false;
    Tin own;
    if (!BuildTin(&own)) return false;
    return KernelGuarded([&] {
        Tin combined;
        // A combined surface is made from the element's terrain and the ground, in that order; any
        // result but 1 ends the call with the outputs untouched.
        if (Tin::Combine(combined, own, *ground) != 1) return false;
        double a = 0.0, b = 0.0, c = 0.0;
        combined.CTin::Volume(0.0, AcGePoint3dArray(), a, b, c);
        // The first two results change places on the way out: the kernel's first goes to second
        // and its second to first. They are assigned only after the kernel call returns, so an
        // exception leaves the caller's values alone.
        second = a;
        first = b;
        third = c;
        return true;
    });
}

// --- filing -------------------------------------------------------------------------------

namespace {

// Reads a presence flag, then a class name, then the curve's fields, the order in which
// DwgOutFields writes them. On success the caller owns the curve. Out stays null when no curve was
// filed or when reading fails, so a half-read curve never gets out.
Acad::ErrorStatus ReadDayLight(AcDbDwgFiler* filer, bool versioned, CCivilGeCurve3d*& out) {
    out = nullptr;
    bool present = false;
    if (Acad::ErrorStatus es = filer->readBool(&present); es != Acad::eOk) return es;
    if (!present) return filer->filerStatus();
    CObject* made = nullptr;
    if (Acad::ErrorStatus es = sitemodel::ReadObjectByName(filer, RUNTIME_CLASS(CCivilGeCurve3d), made);
        es != Acad::eOk)
        return es;
    auto* curve = static_cast<CCivilGeCurve3d*>(made);
    // The curve must be read in the same style as the record around it, so the caller says whether
    // versions were filed.
    const Acad::ErrorStatus es = versioned ? curve->DwgInFields(filer) : curve->DwgInFieldsNoVersion(filer);
    if (es != Acad::eOk) {
        delete curve;
        return es;
    }
    out = curve;
    return Acad::eOk;
}

} // namespace

Acad::ErrorStatus CCivilGradeable::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilObject::DwgInFieldsNoVersion(filer); es != Acad::eOk) return es;
    CCivilGeCurve3d* curve = nullptr;
    const Acad::ErrorStatus es = ReadDayLight(filer, false, curve);
    // The curve is stored before the status is returned, so a failed read leaves no daylight
    // instead of the old one.
    SetDayLight(curve);
    SetTargetLine(nullptr);
    return es;
}

Acad::ErrorStatus CCivilGradeable::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilObject::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    CCivilGeCurve3d* curve = nullptr;
    const Acad::ErrorStatus es = ReadDayLight(filer, true, curve);
    SetDayLight(curve);
    // The target line is not filed, so it is cleared on reading and stays null until a projection
    // sets it again.
    SetTargetLine(nullptr);
    return es;
}

Acad::ErrorStatus CCivilGradeable::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilObject::DwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kVersion);
    filer->writeBool(m_dayLight != nullptr);
    if (m_dayLight != nullptr) {
        sitemodel::WriteClassName(filer, m_dayLight);
        m_dayLight->DwgOutFields(filer);
    }
    // The results of the single writes are not looked at one by one; the filer's status at the end
    // speaks for them.
    return filer->filerStatus();
}

// --- joints --------------------------------------------------------------------------------

void GradeJoint::Resolve() {
    if (m_first == nullptr || m_second == nullptr) return;
    CCivilGeCurve3d* A = m_first->GetDayLight();
    CCivilGeCurve3d* B = m_second->GetDayLight();
    if (A == nullptr || B == nullptr) return;
    // In sample mode both elements must also have a target line, or the joint is left as it is.
    if (m_sampleMode && (m_first->GetTargetLine() == nullptr || m_second->GetTargetLine() == nullptr)) return;
    AcArray<AcGePoint3d> crossings;
    A->IntersectWith(B, AcGePlane::kXYPlane, crossings);
    if (!crossings.isEmpty()) {
        const AcGePoint2d P(crossings[0].x, crossings[0].y);
        // The crossing's own height is the fallback in case a curve gives none at that point.
        double z1 = crossings[0].z, z2 = crossings[0].z;
        A->Elevation(P, z1);
        B->Elevation(P, z2);
        A->TrimEnd(AcGePoint3d(P.x, P.y, z1), AcGeContext::gTol);
        B->TrimStart(AcGePoint3d(P.x, P.y, z2), AcGeContext::gTol);
        // The curves can cross in plan at different heights. Both ends are then moved to the mean:
        // heights 10 and 12 meet at 11, so no step is left at the joint.
        if (z1 != z2) {
            const AcGePoint3d mean(P.x, P.y, (z1 + z2) / 2.0);
            A->SetEndPoint(mean);
            B->SetStartPoint(mean);
        }
        return;
    }
    auto* first = dynamic_cast<CCivilGradeSegment*>(m_first);
    auto* second = dynamic_cast<CCivilGradeSegment*>(m_second);
    const CCivilGeCurve3d* base1 = first != nullptr ? first->GetBaseCurve() : nullptr;
    const CCivilGeCurve3d* base2 = second != nullptr ? second->GetBaseCurve() : nullptr;
    if (base1 == nullptr || base2 == nullptr) return;
    // The corner exists only where the first base curve ends at the start of the second; otherwise
    // the two elements are not neighbours in that order.
    if (!base1->EndPoint().isEqualTo(base2->StartPoint(), AcGeContext::gTol)) return;
    const AcGePoint3d V = base1->EndPoint();
    // Both lines are made before either curve is trimmed, so the cut on B still uses A's untrimmed
    // end.
    const CCivilGeLineSeg3d L1(A->EndPoint(), V);
    const CCivilGeLineSeg3d L2(B->StartPoint(), V);
    AcArray<AcGePoint3d> onA, onB;
    A->IntersectWith(&L2, AcGePlane::kXYPlane, onA);
    if (!onA.isEmpty()) {
        double z = onA[0].z;
        A->Elevation(AcGePoint2d(onA[0].x, onA[0].y), z);
        A->TrimEnd(AcGePoint3d(onA[0].x, onA[0].y, z), AcGeContext::gTol);
    }
    B->IntersectWith(&L1, AcGePlane::kXYPlane, onB);
    if (!onB.isEmpty()) {
        double z = onB[0].z;
        B->Elevation(AcGePoint2d(onB[0].x, onB[0].y), z);
        B->TrimStart(AcGePoint3d(onB[0].x, onB[0].y, z), AcGeContext::gTol);
    }
}

// --- faces ---------------------------------------------------------------------------------

namespace sitemodel {

void DrawTriangleFace(Tarvel::CStreamAcad* stream, const AcGePoint3d& a, const AcGePoint3d& b,
                      const AcGePoint3d& c) {
    const AcGePoint3d points[3] = {a, b, c};
    // A shell's face list gives the number of corners and then their indices, so a triangle takes
    // four entries.
    const Adesk::Int32 faces[4] = {3, 0, 1, 2};
    stream->shell(3, points, 4, faces);
}

void DrawQuadFace(Tarvel::CStreamAcad* stream, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c,
                  const AcGePoint3d& d) {
    const AcGePoint3d points[4] = {a, b, c, d};
    const Adesk::Int32 faces[5] = {4, 0, 1, 2, 3};
    stream->shell(4, points, 5, faces);
}

// True only for a display stream with a viewport whose view direction is not +Z. A view from
// straight below therefore counts as non-plan, and another kind of stream gives false.
bool IsNonPlanView(Tarvel::CStreamAcad* stream) {
    auto* display = dynamic_cast<Tarvel::CStreamAcGi*>(stream);
    if (display == nullptr || display->GetViewportDraw() == nullptr) return false;
    AcGeVector3d direction;
    Tarvel::getViewDirection(direction, display->GetViewportDraw());
    return !direction.isEqualTo(AcGeVector3d::kZAxis);
}

void SampleHelixByChord(const CCivilGeHelixSeg& helix, const SampleOptions& options, AcGePoint3dArray& points) {
    const double sweep = helix.Sweep();
    if (sweep == 0.0) return;
    const double start = helix.StartAngle();
    // The arc is measured from a reference vector at the helix's start angle, so its own angles
    // run from 0 to the sweep. A helix that starts at 350 degrees and sweeps 20 is sampled from 0
    // to 20, with no jump at 360.
    const AcGeCircArc2d arc(helix.Center(), helix.Radius(), 0.0, sweep, AcGeVector2d(std::cos(start), std::sin(start)),
                            helix.IsClockWise());
    AcGePoint3dArray plan;
    Tarvel::getArcSamplePoints(arc, 0.0, options.chordTolerance, plan);
    for (AcGePoint3d p : plan) {
        double z = 0.0;
        // The sampled points are flat; the helix supplies the height of each. Where it gives none,
        // the point keeps the z it was sampled with. Results are added after whatever points
        // already holds.
        if (helix.Elevation(AcGePoint2d(p.x, p.y), z)) p.z = z;
        points.append(p);
    }
}

} // namespace sitemodel
