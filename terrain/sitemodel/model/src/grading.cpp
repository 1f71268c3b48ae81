// The grading criteria, the grading record and the small geometry the
// grading elements share.
#include "sitemodel/model/gradeable.h"

#include "sitemodel/base/createbyname.h"
#include "gradeshared.h"
#include "sitemodel/base/filing.h"

#include "dbframe/stream.h"

#include "db/dbfiler.h"
#include "ge/vector2d.h"

#include <cmath>

using Tarvel::CCivilObject;

// Keeps a grading as one criteria object and an ordered list of elements, and files both. The
// constructor walks a composite curve, makes a segment per member and, at each bend, either a
// corner where the graded side opens or a GradeJoint where it closes in. Grade then projects the
// elements, resolves the joints and chains the results into daylight curves. The volume and area
// totals read what the elements hold, so daylight has to be there first. The angle and triangle
// helpers at the end are shared geometry; SweepAngle decides between corner and joint.
IMPLEMENT_SERIAL(CCivilGradingCriteria, CCivilObject, CCivilGradingCriteria::kVersion)
IMPLEMENT_SERIAL(CCivilGrading, CCivilObject, CCivilGrading::kVersion)

namespace grade = sitemodel::grade;

namespace {

// Two points this close are one (the joints and the chaining).
const AcGeTol kJoinTol(1e-4, 1e-4);
// How far from a half turn a joint's sweep may be and still be straight.
constexpr double kStraightJoint = 1e-6;

double JointAngle(const AcGeVector3d& v) {
    return AcGeVector2d(v.x, v.y).angle();
}

// The 2-D perpendicular turned +90°.
AcGeVector3d TurnedLeft(const AcGeVector3d& v) {
    return AcGeVector3d(-v.y, v.x, 0.0);
}

} // namespace

// --- criteria ----------------------------------------------------------------------------

CCivilGradingCriteria::CCivilGradingCriteria(int target, int projection)
    : m_target(target), m_projection(projection) {}

// Cut and fill slope projections go only with a surface or an absolute elevation target. A
// distance target with kProjDistance gives false, as does any target value that has no case here.
bool CCivilGradingCriteria::IsValid() const {
    switch (m_target) {
    case kTargetSurface:
    case kTargetElevation:
        return m_projection == kProjCutSlope || m_projection == kProjFillSlope || m_projection == kProjCutFillSlope;
    case kTargetRelativeElevation:
        return m_projection == kProjSlope || m_projection == kProjDistance;
    case kTargetDistance:
        return m_projection == kProjSlope || m_projection == kProjElevation || m_projection == kProjRelativeElevation;
    case kTargetBoundary:
        return m_projection == kProjSlope;
    default:
        return false;
    }
}

namespace {

Acad::ErrorStatus ReadCommon(AcDbDwgFiler* filer, int& target, int& projection, double* values) {
    Adesk::Int16 t = 0, p = 0;
    filer->readInt16(&t);
    filer->readInt16(&p);
    for (int i = 0; i < 6; ++i)
        filer->readDouble(&values[i]);
    // One check covers all eight reads. Target and projection are handed over only past it, so a
    // failed read leaves the caller's pair alone; values may be partly filled by then.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    target = t;
    projection = p;
    return Acad::eOk;
}

} // namespace

// Both layouts share this part: DwgInFields calls it after its version and flags, the unversioned
// grading calls it directly. The six doubles are taken by position, in the order of the loop in
// DwgOutFields.
Acad::ErrorStatus CCivilGradingCriteria::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    double values[6] = {};
    if (Acad::ErrorStatus es = ReadCommon(filer, m_target, m_projection, values); es != Acad::eOk) return es;
    m_elevation = values[0];
    m_relativeElevation = values[1];
    m_distance = values[2];
    m_slope = values[3];
    m_cutSlope = values[4];
    m_fillSlope = values[5];
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilGradingCriteria::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilObject::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    bool sampled = false, useSurface = true;
    filer->readBool(&sampled);
    filer->readBool(&useSurface);
    if (Acad::ErrorStatus es = DwgInFieldsNoVersion(filer); es != Acad::eOk) return es;
    m_sampleMode = sampled;
    m_useSurface = useSurface;
    sitemodel::SampleOptions options;
    AcDbObjectId boundary;
    // A record below version 3 ends before these fields, and reading on would eat into the data
    // that follows it. It gets default options and a null boundary instead.
    if (version >= 3) {
        filer->readDouble(&options.step);
        filer->readDouble(&options.chordTolerance);
        filer->readDouble(&options.thinLength);
        filer->readDouble(&options.thinAngle);
        AcDbSoftPointerId id;
        filer->readSoftPointerId(&id);
        boundary = id;
        if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    }
    m_options = options;
    m_boundary = boundary;
    return filer->filerStatus();
}

// The write order must mirror DwgInFields field by field. A new field belongs at the end, with a
// raised kVersion and a matching version test in the reader.
Acad::ErrorStatus CCivilGradingCriteria::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilObject::DwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kVersion);
    filer->writeBool(m_sampleMode);
    filer->writeBool(m_useSurface);
    filer->writeInt16(static_cast<Adesk::Int16>(m_target));
    filer->writeInt16(static_cast<Adesk::Int16>(m_projection));
    for (double v : {m_elevation, m_relativeElevation, m_distance, m_slope, m_cutSlope, m_fillSlope})
        filer->writeDouble(v);
    filer->writeDouble(m_options.step);
    filer->writeDouble(m_options.chordTolerance);
    filer->writeDouble(m_options.thinLength);
    filer->writeDouble(m_options.thinAngle);
    filer->writeSoftPointerId(AcDbSoftPointerId(m_boundary));
    return filer->filerStatus();
}

// --- the grading record --------------------------------------------------------------------

CCivilGrading::CCivilGrading() : m_criteria(new CCivilGradingCriteria) {}

// Takes ownership of the criteria, even when the curve is null; a null criteria is replaced by a
// default one.
CCivilGrading::CCivilGrading(CCivilGeCompositeCurve3d* curve, CCivilGradingCriteria* criteria, int side)
    : m_criteria(criteria != nullptr ? criteria : new CCivilGradingCriteria) {
    if (curve == nullptr) return;
    AcArray<CCivilGeCurve3d*> members;
    curve->GetCurves(members);
    const int n = members.length();
    const bool closed = curve->IsClosed();
    const bool clockwise = side != CCivilGradeSegment::kGradeRight;
    CCivilGradeable* previous = nullptr;
    CCivilGradeable* first = nullptr;
    CCivilGradeable* last = nullptr;
    bool concave = false;
    for (int i = 0; i < n; ++i) {
        CCivilGradeSegment* segment = members[i]->CreateGradeSegment(side);
        if (segment == nullptr) continue;
        if (i == 0) first = segment;
        if (i == n - 1 && n > 1) last = segment;
        m_items.append(segment);
        // The inward bend was found one pass earlier, before its second segment existed, so its
        // joint can only be made now.
        if (concave) {
            m_joints.append(new GradeJoint(previous, segment, m_criteria->GetSampleMode()));
            concave = false;
        }
        previous = segment;
        // An open curve has nothing to join after its last member; a closed one goes on and
        // compares it with the first.
        if (i == n - 1 && !closed) break;
        const CCivilGeCurve3d* next = members[(i + 1) % n];
        const AcGePoint3d E = members[i]->EndPoint();
        AcGeVector3d t1, t2;
        if (!members[i]->Tangent(E, t1, kJoinTol) || !next->Tangent(E, t2, kJoinTol)) continue;
        // Reversed, this tangent points back along the incoming member, so the sweep to t2 is the
        // opening on the graded side: π on a straight run, more outside a bend, less inside it.
        t1 = -t1;
        const double f = sitemodel::SweepAngle(JointAngle(t1), JointAngle(t2), clockwise);
        if (std::fabs(f - grade::kPi) < kStraightJoint) continue;
        if (f > grade::kPi) {
            double start = 0.0, end = 0.0;
            // The corner fans between the two members' normals on the graded side. Grading left,
            // going east and then south, the angles are π and 3π/2 and the clockwise sweep is
            // 3π/2, so a corner is made; it starts at π/2 and ends at 0.
            if (side == CCivilGradeSegment::kGradeLeft) {
                start = JointAngle(-TurnedLeft(t1));
                end = JointAngle(TurnedLeft(t2));
                // Left corners run clockwise, so the end may not exceed the start: from π/4 to
                // 7π/4 becomes π/4 to −π/4.
                if (end > start) end -= grade::kTwoPi;
            } else {
                start = JointAngle(TurnedLeft(t1));
                end = JointAngle(-TurnedLeft(t2));
                // Right corners run counterclockwise. Going east and then north gives a start of
                // 3π/2 and an end of 0, so the start becomes −π/2.
                if (start > end) start -= grade::kTwoPi;
            }
            m_items.append(new CCivilGradeCorner(E, start, end, side != CCivilGradeSegment::kGradeRight));
        } else {
            concave = true;
        }
    }
    // On a closed curve an inward bend after the last member is still pending here, and ties the
    // last segment to the first. With a single member, last stays null and no joint is made.
    if (concave && last != nullptr && first != nullptr)
        m_joints.append(new GradeJoint(last, first, m_criteria->GetSampleMode()));
}

CCivilGrading::~CCivilGrading() {
    Clear();
    delete m_criteria;
}

// Joints go first because they were built on pointers to the items. Emptying the lists lets the
// readers fill the record again.
void CCivilGrading::Clear() {
    for (GradeJoint* joint : m_joints)
        delete joint;
    m_joints.setLogicalLength(0);
    for (CCivilGradeable* item : m_items)
        delete item;
    m_items.setLogicalLength(0);
}

// All elements are projected before any joint is resolved, since a joint ties two of them, and
// chaining comes last to pick up the resolved lines. The curves appended to dayLights are new and
// belong to the caller. True means only that there are elements, not that daylight was found.
bool CCivilGrading::Grade(AcArray<CCivilGeCurve3d*>& dayLights, Tin* surface) {
    for (CCivilGradeable* item : m_items)
        item->Project(m_criteria, surface);
    for (GradeJoint* joint : m_joints)
        joint->Resolve();
    const int before = dayLights.length();
    CCivilGeCompositeCurve3d* chain = nullptr;
    AcGePoint3d lastEnd;
    for (CCivilGradeable* item : m_items) {
        const CCivilGeCurve3d* curve = m_criteria->GetSampleMode() ? item->GetTargetLine() : item->GetDayLight();
        if (curve == nullptr) continue;
        AcArray<CCivilGeCurve3d*> pieces;
        if (const auto* composite = dynamic_cast<const CCivilGeCompositeCurve3d*>(curve))
            composite->GetCurves(pieces);
        else
            pieces.append(const_cast<CCivilGeCurve3d*>(curve));
        for (const CCivilGeCurve3d* piece : pieces) {
            if (chain == nullptr) {
                chain = new CCivilGeCompositeCurve3d;
            } else if (!piece->StartPoint().isEqualTo(lastEnd, kJoinTol)) {
                // A start more than 1e-4 from the last end closes this chain, so two gaps give
                // three curves.
                dayLights.append(chain);
                chain = new CCivilGeCompositeCurve3d;
            }
            chain->AppendCurve(piece->Clone());
            lastEnd = piece->EndPoint();
        }
    }
    if (chain != nullptr) {
        if (chain->NumPoints() > 0)
            dayLights.append(chain);
        else
            delete chain;
    }
    // Only a single new curve can run right round. Its end is moved exactly onto its start before
    // it is marked closed. The cast holds because the entries from before onward were made above.
    if (dayLights.length() - before == 1) {
        auto* only = static_cast<CCivilGeCompositeCurve3d*>(dayLights[before]);
        if (only->StartPoint().isEqualTo(only->EndPoint(), kJoinTol)) {
            only->SetEndPoint(only->StartPoint());
            only->SetClosed(true);
        }
    }
    return !m_items.isEmpty();
}

void CCivilGrading::AddTinData(AcGePoint3dArray& points, AcArray<AcGePoint3dArray*>& breakLines,
                               AcArray<AcGePoint3dArray*>& boundaries) {
    for (CCivilGradeable* item : m_items)
        item->AddTinData(points, breakLines, boundaries);
}

void CCivilGrading::Draw(Tarvel::CStreamAcad* stream, CCivilSlopePattern* pattern) {
    for (CCivilGradeable* item : m_items)
        item->Draw(stream, pattern);
}

// An element that found no daylight has no face to measure: it is a failed
// element for the volume and for the area alike, so a grading that reached
// its target only in part says so through either figure.
int CCivilGrading::Volume(Tin* ground, double& first, double& second, double& third) {
    int failed = 0;
    for (CCivilGradeable* item : m_items) {
        double a = 0.0, b = 0.0, c = 0.0;
        if (item->GetDayLight() == nullptr || !item->Volume(ground, a, b, c)) {
            ++failed;
            continue;
        }
        // Adds to what the caller passes in, which is how a group sums its gradings, so start from
        // zero for one grading alone. Magnitudes are summed: elements of −5 and 3 give 8.
        first += std::fabs(a);
        second += std::fabs(b);
        third += std::fabs(c);
    }
    return failed;
}

int CCivilGrading::Area(double& surfaceArea, double& planArea) {
    int failed = 0;
    for (CCivilGradeable* item : m_items) {
        double a = 0.0, b = 0.0;
        if (item->GetDayLight() == nullptr || !item->Area(a, b)) {
            ++failed;
            continue;
        }
        surfaceArea += std::fabs(a);
        planArea += std::fabs(b);
    }
    return failed;
}

void CCivilGrading::FootPrint(AcArray<CCivilGeCurve3d*>& curves) const {
    for (CCivilGradeable* item : m_items)
        if (auto* segment = dynamic_cast<CCivilGradeSegment*>(item)) curves.append(segment->GetBaseCurve());
}

// One entry per element in list order, null where an element has no daylight, so callers must test
// each.
void CCivilGrading::DayLight(AcArray<CCivilGeCurve3d*>& curves) const {
    for (CCivilGradeable* item : m_items)
        curves.append(item->GetDayLight());
}

Acad::ErrorStatus CCivilGrading::ReadItems(AcDbDwgFiler* filer, bool versioned) {
    Adesk::UInt16 count = 0;
    if (Acad::ErrorStatus es = filer->readUInt16(&count); es != Acad::eOk) return es;
    // The count comes from the drawing, so it is checked against the filer before it drives the
    // loop.
    if (!sitemodel::CountFits(filer, count, sitemodel::kMinStringBytes)) return Acad::eInvalidInput;
    for (Adesk::UInt16 i = 0; i < count; ++i) {
        CObject* made = nullptr;
        if (Acad::ErrorStatus es = sitemodel::ReadObjectByName(filer, RUNTIME_CLASS(CCivilGradeable), made);
            es != Acad::eOk)
            return es;
        auto* item = static_cast<CCivilGradeable*>(made);
        const Acad::ErrorStatus es = versioned ? item->DwgInFields(filer) : item->DwgInFieldsNoVersion(filer);
        if (es != Acad::eOk) {
            // The item is not in m_items yet, so nothing else would free it. Items appended
            // earlier stay until the next Clear or the destructor.
            delete item;
            return es;
        }
        m_items.append(item);
    }
    return Acad::eOk;
}

Acad::ErrorStatus CCivilGrading::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    Clear();
    if (Acad::ErrorStatus es = m_criteria->DwgInFieldsNoVersion(filer); es != Acad::eOk) return es;
    return ReadItems(filer, false);
}

Acad::ErrorStatus CCivilGrading::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilObject::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    // Old items are dropped only after the base fields and the version have been read, so an
    // earlier failure keeps them.
    Clear();
    if (Acad::ErrorStatus es = m_criteria->DwgInFields(filer); es != Acad::eOk) return es;
    return ReadItems(filer, true);
}

Acad::ErrorStatus CCivilGrading::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilObject::DwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kVersion);
    m_criteria->DwgOutFields(filer);
    // Elements are filed, joints are not. Each class name precedes its fields because ReadItems
    // needs it to make the object.
    filer->writeUInt16(static_cast<Adesk::UInt16>(m_items.length()));
    for (const CCivilGradeable* item : m_items) {
        sitemodel::WriteClassName(filer, item);
        item->DwgOutFields(filer);
    }
    return filer->filerStatus();
}

// --- shared geometry -------------------------------------------------------------------------

namespace sitemodel {

void AllowGradeClasses() {
    const CRuntimeClass* base = RUNTIME_CLASS(CCivilGradeable);
    AllowClass(base, L"CCivilGradeLine");
    AllowClass(base, L"CCivilGradeArc");
    AllowClass(base, L"CCivilGradeCorner");
}

// Ignores z: (0,0,0) and (3,4,12) are 5 apart here but 13 in Distance3d.
double PlanDistance(const AcGePoint3d& a, const AcGePoint3d& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double Distance3d(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.distanceTo(b);
}

// Accepts angles of any size and returns 0 to below 2π; equal angles give 0, not a full turn. From
// 0 to π/2 is π/2 counterclockwise but 3π/2 clockwise, where a is raised to 2π before b is taken
// off.
double SweepAngle(double a, double b, bool clockwise) {
    while (a < 0.0)
        a += grade::kTwoPi;
    a = std::fmod(a, grade::kTwoPi);
    while (b < 0.0)
        b += grade::kTwoPi;
    b = std::fmod(b, grade::kTwoPi);
    if (clockwise) {
        if (a < b) a += grade::kTwoPi;
        return std::fmod(a - b, grade::kTwoPi);
    }
    if (a > b) b += grade::kTwoPi;
    return std::fmod(b - a, grade::kTwoPi);
}

// The two cross products point the same way when p and q share a side of the line. Zero also
// passes, so a point on the line counts, and IsInTriangle includes its edges.
bool SameSide(const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcGeVector3d line = b - a;
    return line.crossProduct(p - a).dotProduct(line.crossProduct(q - a)) >= 0.0;
}

bool IsInTriangle(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& p) {
    return SameSide(p, a, b, c) && SameSide(p, b, a, c) && SameSide(p, c, a, b);
}

} // namespace sitemodel
