// Surfaces: the TIN surface's terrain, its filing, queries and drawing, and
// the surface style.
#include "sitemodel/model/surface.h"

#include "sitemodel/base/filing.h"
#include "sitemodel/model/polylineset.h"
#include "sitemodel/base/hostapp.h"

#include "dbframe/stream.h"

#include "db/dbents.h"
#include "db/dbfiler.h"
#include "mfc/exceptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace {

// Runs a kernel call; a kernel exception gives the fallback.
template <class F> auto Guarded(F&& call, decltype(call()) fallback) -> decltype(call()) {
    // The fallback has the call's own result type, so a caller cannot tell a kernel exception from
    // an ordinary result of that value. Exceptions that are not MFC exceptions thrown by pointer
    // pass through.
    try {
        return call();
    } catch (CException* e) {
        // MFC exceptions are released with Delete(), not with the delete operator, because some of
        // them are static objects that must not be freed.
        e->Delete();
        return fallback;
    }
}

// A strict order, as std::sort needs: equal points are not before each other. (1, 5, 0) comes
// before (2, 0, 0), and also before (1, 5, 3).
bool Before(const AcGePoint3d& a, const AcGePoint3d& b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
}

// The surface's faces (the triangles that belong to it), each as its three
// points in the kernel's vertex order. Filed, each face starts at its
// lowest corner (x, then y, then z; the turn kept) and the faces follow in
// that order, so that a terrain rebuilt from the record files the same
// bytes again.
std::vector<std::array<AcGePoint3d, 3>> Faces(Tin& tin) {
    std::vector<std::array<AcGePoint3d, 3>> faces;
    CTinTriangleIterator triangles;
    tin.GetTriangles(triangles, 1);
    CTinTriangle triangle;
    while (triangles.GetNext(triangle)) {
        CTerrainPoint a, b, c;
        triangle.GetVertices(a, b, c);
        faces.push_back({a.GetPoint(), b.GetPoint(), c.GetPoint()});
    }
    return faces;
}

std::vector<std::array<AcGePoint3d, 3>> FiledFaces(Tin& tin) {
    std::vector<std::array<AcGePoint3d, 3>> faces = Faces(tin);
    for (auto& face : faces) {
        // Rotating keeps the turn where sorting the corners could reverse it. For (5,0,0),
        // (1,2,0), (1,0,0) the lowest corner is the third, and the face becomes (1,0,0), (5,0,0),
        // (1,2,0).
        const auto lowest = std::min_element(face.begin(), face.end(), Before);
        std::rotate(face.begin(), lowest, face.end());
    }
    // Faces with the same lowest corner are ordered by their second corner, then by their third,
    // so the result does not depend on the order in which the kernel lists the triangles.
    std::sort(faces.begin(), faces.end(), [](const auto& f, const auto& g) {
        return std::lexicographical_compare(f.begin(), f.end(), g.begin(), g.end(), Before);
    });
    return faces;
}

} // namespace

// --- the surface root -----------------------------------------------------------

AcRxClass* CCivilDbSurface::GetStyleClass() const {
    return CCivilDbSurfaceStyle::desc();
}

SITEMODEL_VERSION_ONLY_FILING(CCivilDbSurface, CCivilDbEntity)

// --- the TIN surface --------------------------------------------------------------

CCivilDbSurfaceTin::CCivilDbSurfaceTin() : m_tin(std::make_unique<Tin>()) {}

// The delegated constructor has to run first, since it creates the Tin that InsertPoints fills.
// The result of InsertPoints is not passed on.
CCivilDbSurfaceTin::CCivilDbSurfaceTin(const AcGePoint3dArray& points) : CCivilDbSurfaceTin() {
    InsertPoints(points);
}

CCivilDbSurfaceTin::~CCivilDbSurfaceTin() = default;

// The surface keeps ownership. A pointer held across dwgInFields dangles, because a new Tin
// replaces the old one there.
Tin* CCivilDbSurfaceTin::GetTin() const {
    assertReadEnabled();
    return m_tin.get();
}

AcRxClass* CCivilDbSurfaceTin::GetStyleClass() const {
    return CCivilDbSurfaceStyle::desc();
}

// True when at least one point went in; InsertPoint reports that with 0. If the kernel throws part
// way the result is false, though earlier points of the array may already be in the terrain.
bool CCivilDbSurfaceTin::InsertPoints(const AcGePoint3dArray& points) {
    assertWriteEnabled();
    return Guarded(
        [&] {
            bool any = false;
            for (int i = 0; i < points.length(); ++i) {
                CTerrainPoint vertex;
                if (m_tin->InsertPoint(points[i], vertex, nullptr) == 0) any = true;
            }
            return any;
        },
        false);
}

bool CCivilDbSurfaceTin::InsertBreakline(const AcGePoint3dArray& points) {
    assertWriteEnabled();
    return Guarded(
        [&] {
            // The kernel's success codes differ from call to call: here anything but 0 counts, for
            // InsertSegment and AddBoundary exactly 1, for InsertPoint 0. The comparisons cannot
            // be copied from one method to another.
            CTerrainPoint vertex;
            return m_tin->InsertBreakline(points, vertex, nullptr) != 0;
        },
        false);
}

bool CCivilDbSurfaceTin::InsertBreakline(AcGePoint3d from, AcGePoint3d to) {
    assertWriteEnabled();
    return Guarded(
        [&] {
            CTerrainPoint vertex;
            return m_tin->InsertSegment(from, to, vertex, nullptr) == 1;
        },
        false);
}

bool CCivilDbSurfaceTin::AddBoundary(const AcGePoint3dArray& ring, int a, int b, int c) {
    assertWriteEnabled();
    return Guarded([&] { return m_tin->AddBoundary(ring, a, b, c, nullptr) == 1; }, false);
}

void CCivilDbSurfaceTin::ClearTin() {
    assertWriteEnabled();
    // The lambda returns true only because Guarded needs a result type to fall back on. The value
    // is not used, so the caller does not learn of a kernel exception.
    Guarded(
        [&] {
            m_tin->Clear();
            return true;
        },
        false);
}

bool CCivilDbSurfaceTin::CombineTins(const CCivilDbSurfaceTin* a, const CCivilDbSurfaceTin* b) {
    // Tested before assertWriteEnabled, so that a refused call neither marks the surface as
    // modified nor records undo.
    if (a == nullptr || b == nullptr) return false;
    assertWriteEnabled();
    // GetTin asserts that both sources are open for read. The kernel receives b before a.
    return Tin::Combine(*m_tin, *b->GetTin(), *a->GetTin()) == 1;
}

bool CCivilDbSurfaceTin::PasteSurface(const CCivilDbSurfaceTin* other) {
    if (other == nullptr) return false;
    assertWriteEnabled();
    // A state other than 0 counts as a terrain with content, and the other surface is then pasted
    // into it; otherwise this terrain becomes a copy of the other. An exception during the test
    // counts as no content.
    const bool filled = Guarded([&] { return m_tin->TestState() != 0; }, false);
    return (filled ? Tin::PasteFrom(*m_tin, *other->GetTin()) : Tin::CopyFrom(*m_tin, *other->GetTin())) == 1;
}

bool CCivilDbSurfaceTin::IntersectRay(const AcGePoint3d& origin, const AcGeVector3d& direction,
                                      AcGePoint3d& hit) const {
    assertReadEnabled();
    // Only a kernel result of 1 is a hit, so hit is to be used only when the method returns true.
    // The same holds for z in GetElevation.
    return Guarded([&] { return m_tin->IntersectRay(origin, direction, hit) == 1; }, false);
}

bool CCivilDbSurfaceTin::GetElevation(double x, double y, double& z) const {
    assertReadEnabled();
    return Guarded([&] { return m_tin->Interpolate(x, y, z) == 1; }, false);
}

bool CCivilDbSurfaceTin::Volume(double level, const AcGePoint3dArray& boundary, double& first, double& second,
                                double& third) const {
    assertReadEnabled();
    // Success is 0 here, not 1. The kernel's first output goes to second and its second output to
    // first. The qualified name calls CTin's own Volume, even if Tin has a function of that name.
    return Guarded([&] { return m_tin->CTin::Volume(level, boundary, second, first, third) == 0; }, false);
}

bool CCivilDbSurfaceTin::DrapePoints(const AcGePoint3dArray& points, AcGePoint3dArray& profile) const {
    assertReadEnabled();
    Guarded(
        [&] {
            // The points are taken in consecutive pairs, and the results are appended to whatever
            // profile already holds. Fewer than two points add nothing. The method returns true in
            // every case, so only the profile shows what was found.
            const double sample = m_tin->SampleLength();
            for (int i = 0; i + 1 < points.length(); ++i) {
                const AcGePoint3d& a = points[i];
                const AcGePoint3d& b = points[i + 1];
                // A pair closer together in plan than the sample length is not sectioned; it gives
                // one point at its middle. With a sample length of 1, the pair (0,0) and (0.6,0)
                // gives x = 0.3, y = 0 and the terrain's elevation there, or no point if the
                // interpolation fails.
                if (std::hypot(b.x - a.x, b.y - a.y) < sample) {
                    const AcGePoint3d mid((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
                    double z = 0.0;
                    if (m_tin->Interpolate(mid.x, mid.y, z)) profile.append(AcGePoint3d(mid.x, mid.y, z));
                    continue;
                }
                CSetOfPolylinesIterator section;
                // The section line is laid out in plan only, so the elevations of the given points
                // have no influence.
                m_tin->Section(AcGePoint3d(a.x, a.y, 0.0), AcGePoint3d(b.x, b.y, 0.0), section);
                // Covers the whole section of this pair, not each polyline in it: a section in two
                // pieces loses one point at most, and the first pair's section loses none.
                bool first = true;
                while (section.NextPolyline()) {
                    AcGePoint3d p;
                    while (section.NextPoint(p)) {
                        // A later pair's first point repeats the last one.
                        if (!(first && i > 0)) profile.append(p);
                        first = false;
                    }
                }
            }
            return true;
        },
        false);
    return true;
}

CString CCivilDbSurfaceTin::GetName() const {
    CString name = CCivilDbSurface::GetName();
    // A name made up of blanks counts as missing. The substitute is built from the object's
    // handle, so handle 2A gives 曲面2A. It is formed anew on each call and not stored.
    name.Trim();
    if (!name.IsEmpty()) return name;
    // A handle has at most 16 hexadecimal digits, so 32 characters leave room for the terminator.
    wchar_t handle[32] = L"";
    objectId().handle().getIntoAsciiBuffer(handle, 32);
    name.Format(L"曲面%s", handle);
    return name;
}

Acad::ErrorStatus CCivilDbSurfaceTin::subErase(bool erasing) {
    // The base class's part runs in either host; outside Civil 3D its status is then replaced.
    // ObjectARX takes a status other than eOk from subErase as a refusal to erase.
    const Acad::ErrorStatus es = CCivilDbSurface::subErase(erasing);
    if (!sitemodel::IsCivil3DApplication()) return Acad::eNotImplementedYet;
    return es;
}

Acad::ErrorStatus CCivilDbSurfaceTin::Draw(Tarvel::CStreamAcad* stream) const {
    assertReadEnabled();
    CCivilDbSurfaceStyle* style = nullptr;
    // Whatever the reason the style cannot be opened, including a null id, the caller sees
    // eNotOpenForRead and nothing is drawn.
    if (acdbOpenObject(style, GetStyleId(), AcDb::kForRead) != Acad::eOk) return Acad::eNotOpenForRead;
    // The guard also sees to it that the style gets closed: after a kernel exception control still
    // reaches style->close() below. What was drawn before the exception stays, and Draw still
    // returns eOk.
    Guarded(
        [&] {
            const Tarvel::CDisplayComponent& triangles = style->GetTriangleDisplay();
            if (triangles.IsVisible()) {
                stream->PushComponent(&triangles, this);
                // A face list starts with the number of corners, followed by indices into the
                // points, which makes the four entries passed to shell.
                static const Adesk::Int32 kFace[] = {3, 0, 1, 2};
                for (const auto& face : Faces(*m_tin))
                    stream->shell(3, face.data(), 4, kFace);
                stream->PopAll();
            }
            const Tarvel::CDisplayComponent& boundary = style->GetBoundaryDisplay();
            if (boundary.IsVisible() || triangles.IsVisible()) {
                CSetOfPolylinesIterator outline;
                m_tin->GetBoundary(outline);
                if (boundary.IsVisible()) {
                    stream->PushComponent(&boundary, this);
                    while (outline.NextPolyline()) {
                        AcArray<AcGePoint3d> points;
                        AcGePoint3d p;
                        while (outline.NextPoint(p))
                            points.append(p);
                        stream->Polyline(points, true, 1, 0.0);
                    }
                    stream->PopAll();
                }
            }
            // The terrain's lowest and highest z limit the contour levels further down.
            AcGePoint3d low, high;
            m_tin->GetExtents(low, high);
            // The order of the rows is the drawing order: the second contour family goes out
            // before the first.
            const struct {
                const Tarvel::CDisplayComponent& component;
                double interval;
            } families[] = {{style->GetSecondContourDisplay(), style->GetSecondContourInterval()},
                            {style->GetFirstContourDisplay(), style->GetFirstContourInterval()}};
            // The interval test is written as !(interval > 0.0) so that a NaN is skipped too;
            // interval <= 0.0 would let it through.
            for (const auto& family : families) {
                // A family without a positive interval draws nothing.
                if (!family.component.IsVisible() || !(family.interval > 0.0)) continue;
                stream->PushComponent(&family.component, this);
                // The suite's levels from the contour base up (none below it).
                const double base = style->GetContourBase();
                // The lower limit is the higher of the terrain's lowest point and the base. With a
                // lowest z of 12 and a base of 15, the range starts at 15.
                for (const double z : CTin::ContourLevels(std::max(low.z, base), high.z, family.interval, base)) {
                    CSetOfPolylinesIterator contours;
                    // A level for which the kernel gives no contours is passed over; the remaining
                    // levels are still drawn.
                    if (!m_tin->Contour(z, contours)) continue;
                    while (contours.NextPolyline()) {
                        // The argument only reserves room for vertices. The polyline starts empty
                        // and grows past 128 if a contour needs it.
                        AcDbPolyline pline(128);
                        AcGePoint3d p, last;
                        unsigned index = 0;
                        while (contours.NextPoint(p)) {
                            pline.addVertexAt(index++, AcGePoint2d(p.x, p.y));
                            last = p;
                        }
                        // This polyline type stores x and y per vertex and a single elevation. A
                        // contour is level, so the z of its last point serves for all of them.
                        pline.setElevation(last.z);
                        stream->pline(pline, 0, 0);
                    }
                }
                stream->PopAll();
            }
            return true;
        },
        false);
    style->close();
    return Acad::eOk;
}

void CCivilDbSurfaceTin::DrawSkirt(Tarvel::CStreamAcad* stream, const AcGePoint3dArray& ring) const {
    static const Adesk::Int32 kFace[] = {4, 0, 1, 2, 3};
    // Each side of the ring gets one upright quad between its edge and z = 0. The modulo closes
    // the ring: with three points, i = 2 joins ring[2] to ring[0]. For an empty ring the loop
    // body, and with it the modulo by zero, is not reached.
    for (int i = 0; i < ring.length(); ++i) {
        const AcGePoint3d& a = ring[i];
        const AcGePoint3d& b = ring[(i + 1) % ring.length()];
        // The corners run round the quad: top of a, foot of a, foot of b, top of b. Any other
        // pairing of the feet would make the outline cross itself.
        const AcGePoint3d quad[] = {a, AcGePoint3d(a.x, a.y, 0.0), AcGePoint3d(b.x, b.y, 0.0), b};
        stream->shell(4, quad, 5, kFace);
    }
}

Acad::ErrorStatus CCivilDbSurfaceTin::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbSurface::dwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = sitemodel::WriteVersion(filer, kCurrentVersionNumber); es != Acad::eOk) return es;
    // The record holds the number of faces, then nine doubles for each. Corners shared by several
    // faces are written each time and joined again by ReadTinV3. Two faces take 2 * 9 * 8 = 144
    // bytes after the count.
    const auto faces = FiledFaces(*m_tin);
    filer->writeUInt32(static_cast<Adesk::UInt32>(faces.size()));
    std::vector<double> values;
    values.reserve(faces.size() * 9);
    for (const auto& face : faces)
        for (const AcGePoint3d& p : face)
            values.insert(values.end(), {p.x, p.y, p.z});
    // The doubles go out as one raw block, which ReadTinV3 reads back in the same form, so the
    // order of x, y and z is part of the file format. An empty surface files just the count, since
    // there is no block to point to.
    if (!values.empty()) filer->writeBytes(values.data(), values.size() * sizeof(double));
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbSurfaceTin::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbSurface::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // The readers below add to m_tin, so the old terrain has to go first; otherwise reading into a
    // surface already in use, as undo does, would mix the two.
    m_tin = std::make_unique<Tin>();
    // Version 1 holds points, version 2 points and breaklines, version 3 finished triangles.
    // dwgOutFields writes the triangle layout under kCurrentVersionNumber, so a new number needs
    // its own case here; without one the terrain would stay empty.
    switch (version) {
    case 1:
        return ReadTinV1(filer);
    case 2:
        return ReadTinV2(filer);
    case 3:
        return ReadTinV3(filer);
    default:
        return filer->filerStatus();
    }
}

namespace {

// P points of the record; false (the filer's status set) when they cannot
// be there.
bool ReadPoints(AcDbDwgFiler* filer, AcGePoint3dArray& points) {
    Adesk::UInt32 count = 0;
    if (filer->readUInt32(&count) != Acad::eOk) return false;
    // The count is tested before it sizes the array, so that a damaged record cannot ask for a
    // huge allocation.
    if (!sitemodel::CountFits(filer, count, CCivilDbSurfaceTin::kPointBytes)) return false;
    points.setLogicalLength(static_cast<int>(count));
    if (count == 0) return true;
    // The bytes go straight into the array's storage, which works because an AcGePoint3d is just
    // its x, y and z as doubles.
    return filer->readBytes(points.asArrayPtr(), std::size_t(count) * CCivilDbSurfaceTin::kPointBytes) ==
           Acad::eOk;
}

} // namespace

Acad::ErrorStatus CCivilDbSurfaceTin::ReadTinV1(AcDbDwgFiler* filer) {
    AcGePoint3dArray points;
    // ReadPoints can also fail on a count that does not fit. If the filer's status is still eOk
    // then, eInvalidInput takes its place, so the failure is not reported as success.
    if (!ReadPoints(filer, points)) return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eInvalidInput;
    // The record holds no triangles, so the kernel triangulates the points afresh. An exception
    // there does not become a filing error: the points have been consumed, and the filer stands
    // where the next reader expects it.
    Guarded(
        [&] {
            CTerrainPoint last;
            AcArray<int> status;
            m_tin->InsertPoints(points, last, status, nullptr);
            return true;
        },
        false);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbSurfaceTin::ReadTinV2(AcDbDwgFiler* filer) {
    // A version 2 record begins exactly like version 1, with the breaklines behind the points. The
    // points must be read first, both for the position in the record and so that the breaklines
    // meet a finished terrain.
    if (Acad::ErrorStatus es = ReadTinV1(filer); es != Acad::eOk) return es;
    CCivilSetOfPolylines breaklines;
    if (Acad::ErrorStatus es = breaklines.dwgInFields(filer); es != Acad::eOk) return es;
    for (int i = 0; i < breaklines.length(); ++i) {
        if (breaklines[i] == nullptr) continue;
        // Each breakline has its own guard, so one that makes the kernel throw does not keep the
        // others out.
        Guarded(
            [&] {
                CTerrainPoint vertex;
                return m_tin->InsertBreakline(*breaklines[i], vertex, nullptr);
            },
            0);
    }
    return filer->filerStatus();
}

// The stored triangles become the surface's faces exactly: the kernel
// builds the terrain from the points and the triangles, shared corners
// counted once.
Acad::ErrorStatus CCivilDbSurfaceTin::ReadTinV3(AcDbDwgFiler* filer) {
    Adesk::UInt32 count = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&count); es != Acad::eOk) return es;
    if (!sitemodel::CountFits(filer, count, kTriangleBytes)) return Acad::eInvalidInput;
    // Nine doubles make up a triangle. The count is widened before the multiplication, so that the
    // product is not cut to 32 bits in a 64-bit build.
    std::vector<double> values(std::size_t(count) * 9);
    if (count > 0) {
        if (Acad::ErrorStatus es = filer->readBytes(values.data(), values.size() * sizeof(double));
            es != Acad::eOk)
            return es;
    }
    AcGePoint3dArray points;
    AcArray<int> triangles;
    // Maps a corner to its place in points. Two triangles A B C and C B D give the points A B C D
    // and the indices 0 1 2, 2 1 3. Corners are the same only if all three coordinates are equal,
    // so points above one another stay apart.
    std::map<std::tuple<double, double, double>, int> index;
    for (std::size_t i = 0; i < values.size(); i += 3) {
        const auto key = std::make_tuple(values[i], values[i + 1], values[i + 2]);
        // points.length() is the index the corner will get if it is new, so the append has to come
        // after this line. For a known corner try_emplace changes nothing and returns the earlier
        // entry.
        auto [at, added] = index.try_emplace(key, points.length());
        if (added) points.append(AcGePoint3d(values[i], values[i + 1], values[i + 2]));
        triangles.append(at->second);
    }
    if (count > 0) {
        Guarded(
            [&] {
                // The terrain is built in a separate object first: if the constructor throws,
                // m_tin is still the empty one from dwgInFields. The cast assigns only the CTin
                // part and leaves the members that Tin adds alone.
                CTin built(points, triangles);
                static_cast<CTin&>(*m_tin) = built;
                // Comes after the assignment, so that a tolerance brought along by built does not
                // remain in force.
                m_tin->SetTolerance(Tin::kTolerance);
                return true;
            },
            false);
    }
    return filer->filerStatus();
}

// --- the surface style ------------------------------------------------------------

#define SITEMODEL_COMPONENT_ACCESSORS(NAME, MEMBER)                                                        \
    const Tarvel::CDisplayComponent& CCivilDbSurfaceStyle::Get##NAME() const {                             \
        assertReadEnabled();                                                                               \
        return MEMBER;                                                                                     \
    }                                                                                                      \
    Acad::ErrorStatus CCivilDbSurfaceStyle::Set##NAME(const Tarvel::CDisplayComponent& component) {        \
        assertWriteEnabled();                                                                              \
        MEMBER = component;                                                                                \
        return Acad::eOk;                                                                                  \
    }
// The setters take any number. An interval that is zero or negative is stored as it is, and Draw
// then leaves that contour family out.
#define SITEMODEL_VALUE_ACCESSORS(NAME, MEMBER)                                                            \
    double CCivilDbSurfaceStyle::Get##NAME() const {                                                       \
        assertReadEnabled();                                                                               \
        return MEMBER;                                                                                     \
    }                                                                                                      \
    Acad::ErrorStatus CCivilDbSurfaceStyle::Set##NAME(double value) {                                      \
        assertWriteEnabled();                                                                              \
        MEMBER = value;                                                                                    \
        return Acad::eOk;                                                                                  \
    }

SITEMODEL_COMPONENT_ACCESSORS(BoundaryDisplay, m_boundary)
SITEMODEL_COMPONENT_ACCESSORS(TriangleDisplay, m_triangles)
SITEMODEL_COMPONENT_ACCESSORS(FirstContourDisplay, m_firstContour)
SITEMODEL_COMPONENT_ACCESSORS(SecondContourDisplay, m_secondContour)
SITEMODEL_VALUE_ACCESSORS(ContourBase, m_contourBase)
SITEMODEL_VALUE_ACCESSORS(FirstContourInterval, m_firstInterval)
SITEMODEL_VALUE_ACCESSORS(SecondContourInterval, m_secondInterval)

#undef SITEMODEL_COMPONENT_ACCESSORS
#undef SITEMODEL_VALUE_ACCESSORS

void CCivilDbSurfaceStyle::SetDefaults(AcDbDatabase* db) {
    // The base class goes first, so that the settings below have the last word. The contour base
    // and the two intervals are not touched here.
    CCivilDbStyle::SetDefaults(db);
    m_boundary.SetColorIndex(2);
    m_triangles.SetVisible(1);
    m_triangles.SetColorIndex(3);
    m_firstContour.SetVisible(0);
    m_firstContour.SetColorIndex(3);
    m_secondContour.SetVisible(0);
    m_secondContour.SetColorIndex(42);
}

void CCivilDbSurfaceStyle::GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components,
                                                int kind) {
    // The two arrays run in parallel: the base class's entries first, then these four, with the
    // same index in both. The pointers lead to members of this style, so the caller must not
    // delete them or keep them longer than the style. kind matters only to the base class.
    CCivilDbStyle::GetDisplayComponents(names, components, kind);
    const struct {
        const wchar_t* name;
        Tarvel::CDisplayComponent* component;
    } rows[] = {{L"边界", &m_boundary},
                {L"三角形", &m_triangles},
                {L"首曲线", &m_firstContour},
                {L"计曲线", &m_secondContour}};
    for (const auto& row : rows) {
        names.Add(row.name);
        components.append(row.component);
    }
}

Acad::ErrorStatus CCivilDbSurfaceStyle::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbStyle::dwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = sitemodel::WriteVersion(filer, kCurrentVersionNumber); es != Acad::eOk) return es;
    // The order of the four components is part of the format; dwgInFields goes through the same
    // list.
    for (const Tarvel::CDisplayComponent* c : {&m_boundary, &m_triangles, &m_firstContour, &m_secondContour})
        if (Acad::ErrorStatus es = c->DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeDouble(m_contourBase);
    filer->writeDouble(m_firstInterval);
    filer->writeDouble(m_secondInterval);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbSurfaceStyle::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbStyle::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    for (Tarvel::CDisplayComponent* c : {&m_boundary, &m_triangles, &m_firstContour, &m_secondContour}) {
        // Components in records below version 2 were filed without a version of their own and need
        // the other reader.
        const Acad::ErrorStatus es = version < 2 ? c->DwgInFieldsNoVersion(filer) : c->DwgInFields(filer);
        if (es != Acad::eOk) return es;
    }
    // Records before version 3 have no contour values. Setting the defaults first keeps such a
    // record from leaving behind what the object held before.
    m_contourBase = kDefaultContourBase;
    m_firstInterval = kDefaultFirstContourInterval;
    m_secondInterval = kDefaultSecondContourInterval;
    if (version >= 3) {
        // Read into locals, so that a failure among the three leaves all the defaults in place,
        // not a mixture.
        double base = 0.0, first = 0.0, second = 0.0;
        if (Acad::ErrorStatus es = filer->readDouble(&base); es != Acad::eOk) return es;
        if (Acad::ErrorStatus es = filer->readDouble(&first); es != Acad::eOk) return es;
        if (Acad::ErrorStatus es = filer->readDouble(&second); es != Acad::eOk) return es;
        m_contourBase = base;
        m_firstInterval = first;
        m_secondInterval = second;
    }
    return filer->filerStatus();
}
