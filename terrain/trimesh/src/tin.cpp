/*
 * Gives callers the terrain as thin methods around one implementation object, which each CTin
 * creates, owns and deletes. A call turns the host's arrays into plain point vectors, runs the
 * matching CTinImp method, and packs the result into handles, polyline sets or iterators. Changes
 * that rework the mesh run inside Guard, so an exception sets the shared `broken` flag; most other
 * calls test that flag first and decline. Copying and loading both pass through a Snapshot, which
 * RebuildFrom turns into a mesh, and the file forms wrap that same stream in a short header.
 * Handles and iterators point at the mesh's own records, so they must not outlive the terrain.
 */
#include "trimesh/tin.h"

#include "base/atomicfile.h"
#include "base/pathmap.h"
#include "parallel.h"
#include "tinimp.h"
#include "trimesh/trace.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using trimesh::CTinImp;
using trimesh::Mesh;
using trimesh::OTri;
using trimesh::P3;
using trimesh::Triangle;
using trimesh::Vertex;

namespace {

const wchar_t kExtension[] = L".kvtin";
// Points a chunk of the copies in and out of a build takes (ParallelChunks).
constexpr std::size_t kCopyChunk = std::size_t(1) << 13;

// Strips separators of both kinds from the end, so that joining with one backslash never doubles
// it: "dem\/" becomes "dem". A folder made of separators alone becomes empty. The pointer must not
// be null; callers test it with Given first.
std::wstring TrimFolder(const wchar_t* folder) {
    std::wstring f(folder);
    while (!f.empty() && (f.back() == L'\\' || f.back() == L'/'))
        f.pop_back();
    return f;
}

// A dot anywhere in the name counts as an extension: "site" becomes "site.kvtin", while "site.v2"
// stays as it is.
std::wstring FileName(const wchar_t* name) {
    std::wstring n(name);
    if (n.find(L'.') == std::wstring::npos) n += kExtension;
    return n;
}

// The null test comes first, so the character is read only through a valid pointer.
bool Given(const wchar_t* s) {
    return s && *s;
}

// The vector gets its full size before the workers start, so each chunk writes its own slots
// without locking and the order of the input is kept. With 20000 points the chunks hold 8192, 8192
// and 3616.
std::vector<P3> ToPoints(const AcGePoint3dArray& a) {
    std::vector<P3> v(static_cast<std::size_t>(a.length()));
    const AcGePoint3d* from = a.asArrayPtr();
    trimesh::ParallelChunks(v.size(), kCopyChunk, [&](int, std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e; ++i)
            v[i] = {from[i].x, from[i].y, from[i].z};
    });
    return v;
}

// The old content goes even when `lines` is empty, so a query that finds nothing does not leave an
// earlier answer in `out`.
void FillSet(CSetOfPolylinesIterator& out, const std::vector<trimesh::Polyline>& lines) {
    out.Clear();
    for (const auto& l : lines) {
        // The first argument reserves room for the whole line, so the appends below need not grow
        // the array.
        AcGePoint3dArray a(int(l.size()), 5120);
        for (const P3& p : l)
            a.append(AcGePoint3d(p.x, p.y, p.z));
        out.StartPolyline(a);
    }
    out.Reset();
}

// Runs a change of the surface; an exception out of it leaves the terrain
// marked broken, so that later calls refuse instead of reading a half-made mesh.
template <class F> auto Guard(CTinImp* imp, F f) -> decltype(f()) {
    try {
        return f();
    } catch (...) {
        // The flag is set before the exception travels on, so a caller who catches it already
        // finds the terrain refusing work.
        imp->broken = true;
        throw;
    }
}

// Goes through the same Notify as the message for a file that cannot be opened. The text is the
// signature of the method called; what that method returns is its own choice.
void Placeholder(const wchar_t* text) {
    trimesh::Notify(text);
}

// A constructor that throws must not leave its implementation behind.
template <class F> void Constructing(CTinImp*& imp, F f) {
    try {
        f();
    } catch (...) {
        // C++ does not run the destructor of an object whose constructor threw, so ~CTin would not
        // free this. `imp` is a reference to the member, which is why clearing it here clears the
        // member itself.
        delete imp;
        imp = nullptr;
        throw;
    }
}

} // namespace

// ---------------------------------------------------------------- construction

CTin::CTin() : m_pImp(new CTinImp) {}

CTin::CTin(CTin& other) : m_pImp(new CTinImp) {
    // A broken source may hold a half-changed mesh, so no snapshot is taken of it and the new
    // terrain stays empty.
    if (other.m_pImp->broken) return;
    Constructing(m_pImp, [&] {
        trimesh::Snapshot s;
        other.m_pImp->TakeSnapshot(s);
        m_pImp->RebuildFrom(s);
    });
}

// Each entry of `breaklines` must be null or point at an AcGePoint3dArray, since the cast cannot
// check it. The arrays are only read and stay the caller's. The three numbers at the end are not
// used.
CTin::CTin(const AcGePoint3dArray& points, const AcGeVoidPointerArray& breaklines, double, double, double)
    : m_pImp(new CTinImp) {
    Constructing(m_pImp, [&] {
        std::vector<trimesh::Polyline> lines;
        for (int i = 0; i < breaklines.length(); ++i) {
            const auto* line = static_cast<const AcGePoint3dArray*>(breaklines[i]);
            // A null entry still takes a place as an empty line, because the build marks a line's
            // segments with its position plus 2. For {A, null, B}, the segments of B get mark 4;
            // leaving the null out would give them 3.
            lines.push_back(line ? ToPoints(*line) : trimesh::Polyline());
        }
        m_pImp->BuildFromPointsAndBreaklines(ToPoints(points), lines);
    });
}

CTin::CTin(const wchar_t* folder, const wchar_t* name) : m_pImp(new CTinImp) {
    // The result of Load is not passed on: when the file cannot be opened or its header is
    // refused, the constructor ends normally with an empty terrain.
    Constructing(m_pImp, [&] { Load(folder, name); });
}

CTin::CTin(const wchar_t*, const wchar_t*, AcGePoint3d, AcGePoint3d) : m_pImp(new CTinImp) {
    Placeholder(L"DEM:CTin::CTin(TCHAR*, TCHAR*, AcGePoint3d, AcGePoint3d)");
}

CTin::CTin(AcGePoint3d, AcGePoint3d) : m_pImp(new CTinImp) {
    Placeholder(L"DEM:CTin::CTin(AcGePoint3d, AcGePoint3d)");
}

CTin::CTin(const wchar_t*, const wchar_t*, const AcGePoint3dArray&, const AcGeVoidPointerArray&,
           const AcGePoint3dArray&, const AcGeVoidPointerArray&, double, double)
    : m_pImp(new CTinImp) {
    Placeholder(L"DEM:CTin::CTin(TCHAR*, TCHAR*, const AcGePoint3dArray&, const AcGeVoidPointerArray&, const "
                L"AcGePoint3dArray&, const AcGeVoidPointerArray&, double, double)");
}

CTin::CTin(TrimeshPointDatas&, TrimeshTriangleDatas&) : m_pImp(new CTinImp) {
    Placeholder(L"DEM:CTin::CTin(TrimeshPointDatas&, TrimeshTriangleDatas&)");
}

CTin::CTin(const AcGePoint3dArray& points, const AcArray<int>& triangles) : m_pImp(new CTinImp) {
    Constructing(m_pImp, [&] {
        std::vector<trimesh::P3> pts = ToPoints(points);
        std::vector<int> tris;
        for (int i = 0; i < triangles.length(); ++i)
            tris.push_back(triangles[i]);
        m_pImp->BuildFromTriangles(pts, tris);
    });
}

CTin::~CTin() {
    delete m_pImp;
}

CTin& CTin::operator=(const CTin& other) {
    CopyFrom(other);
    return *this;
}

void CTin::CopyFrom(const CTin& other) {
    // Assigning a terrain to itself, or from a broken one, changes nothing and reports nothing;
    // operator= behaves the same way.
    if (&other == this || other.m_pImp->broken) return;
    trimesh::Snapshot s;
    other.m_pImp->TakeSnapshot(s);
    Guard(m_pImp, [&] { return m_pImp->RebuildFrom(s); });
    // Reached only when the rebuild did not throw, so a broken terrain takes calls again after a
    // copy. The name, folder and edit count follow last, and an exception therefore leaves the old
    // ones in place.
    m_pImp->broken = false;
    m_pImp->name = other.m_pImp->name;
    m_pImp->folder = other.m_pImp->folder;
    m_pImp->editCount = other.m_pImp->editCount;
}

// ---------------------------------------------------------------- simple members

int CTin::GetProperty() {
    return m_pImp->property;
}
void CTin::SetProperty(int value) {
    m_pImp->property = value;
}
const wchar_t* CTin::GetFileName() {
    // The pointer leads into the stored string, so it holds only until the name is next set (by
    // SetFilePath, a load, a save or a copy) or the terrain is destroyed. The same goes for
    // GetFolder.
    return m_pImp->name.c_str();
}
const wchar_t* CTin::GetFolder() {
    return m_pImp->folder.c_str();
}
int CTin::GetEditCount() {
    return m_pImp->editCount;
}
int CTin::IsModified() {
    // The file forms of Load and Save set the count to 0 once the data is read or written, so a
    // terrain fresh from either counts as unmodified.
    return m_pImp->editCount != 0 ? 1 : 0;
}
double CTin::GetTolerance() {
    return m_pImp->Tolerance();
}
void CTin::SetTolerance(double tolerance) {
    m_pImp->SetTolerance(tolerance);
}
double CTin::GetDrapeTolerance() {
    return m_pImp->drapeTolerance;
}
void CTin::SetDrapeTolerance(double tolerance) {
    m_pImp->drapeTolerance = tolerance;
}

// Only remembers the path; the disk is not touched. The name is kept as given, and the extension
// is added later, when Load() or Save() without arguments passes it through FileName.
int CTin::SetFilePath(const wchar_t* folder, const wchar_t* name) {
    if (!Given(folder) || !Given(name)) return 0;
    m_pImp->folder = TrimFolder(folder);
    m_pImp->name = name;
    return 1;
}

int CTin::GetPointCount() {
    // Walks the whole vertex pool on each call and skips only dead records. A point merged into
    // another keeps its record, so inserting three points of which two coincide adds 3, not 2.
    return m_pImp->CountVertices();
}

void CTin::GetExtents(AcGePoint3d& min, AcGePoint3d& max) {
    const Mesh& m = m_pImp->mesh;
    // A terrain that never held a point still has its starting elevations, FLT_MAX as the lowest
    // and -FLT_MAX as the highest, so min.z is then above max.z.
    min.set(m.xmin, m.ymin, m_pImp->m_zMin);
    max.set(m.xmax, m.ymax, m_pImp->m_zMax);
}

// ---------------------------------------------------------------- stream and file

int CTin::Save(AcArray<BYTE>& data) {
    if (m_pImp->broken) return 0;
    std::vector<std::uint8_t> bytes = m_pImp->SaveToBuffer();
    // The length is set before the pointer is taken, since growing the array may move its storage.
    data.setLogicalLength(int(bytes.size()));
    if (!bytes.empty()) std::copy(bytes.begin(), bytes.end(), data.asArrayPtr());
    return 1;
}

int CTin::Load(const AcArray<BYTE>& data) {
    trimesh::Snapshot s;
    // Parsing fills only the local snapshot and so stays outside Guard: bytes that cannot be read
    // return 0 with the mesh and the broken flag as they were.
    if (!trimesh::ReadSnapshot(data.asArrayPtr(), std::size_t(data.length()), s)) return 0;
    // RebuildFrom checks the whole snapshot before it changes anything, so a
    // refused stream leaves this terrain exactly as it was.
    return Guard(m_pImp, [&] {
        int r = m_pImp->RebuildFrom(s) ? 1 : 0;
        m_pImp->broken = false;
        return r;
    });
}

int CTin::Load(const wchar_t* folder, const wchar_t* name) {
    if (!Given(folder) || !Given(name)) return 0;
    std::wstring dir = TrimFolder(folder);
    std::wstring file = FileName(name);
    // The path is put together with a backslash and goes through MapPath before the system opens
    // it; the message below shows it in the unmapped form.
    std::wstring path = dir + L"\\" + file;
    std::ifstream in(platform::MapPath(path), std::ios::binary);
    if (!in) {
        std::wstring msg = L"无法打开文件“" + path + L"”。";
        trimesh::Notify(msg.c_str());
        return 0;
    }
    char magic[5] = {};
    in.read(magic, 5);
    // The count is tested as well as the text, so a file shorter than five bytes is refused here.
    if (in.gcount() != 5 || std::string(magic, 5) != "KVTIN") return 0;
    unsigned char len[4] = {0, 0, 0, 0};
    in.read(reinterpret_cast<char*>(len), 4);
    // The length is stored low byte first and put together by shifts, so the byte order of the
    // machine does not matter: bytes 10 02 00 00 (hex) give 0x210, which is 528.
    std::uint32_t n = std::uint32_t(len[0]) | std::uint32_t(len[1]) << 8 | std::uint32_t(len[2]) << 16 |
                      std::uint32_t(len[3]) << 24;
    // An empty stream is refused, and so is one of 2^30 bytes or more, which keeps the length well
    // inside the int that AcArray takes.
    if (n == 0 || n >= 0x40000000u) return 0;
    // the length must not promise more than the file holds
    std::streampos here = in.tellg();
    in.seekg(0, std::ios::end);
    std::streamoff avail = in.tellg() - here;
    in.seekg(here);
    // A header cut off inside the length ends here too: the failed stream reports position -1 both
    // times, so `avail` is 0 and below any accepted length. Bytes beyond the promised length are
    // allowed and not read.
    if (avail < std::streamoff(n)) return 0;
    AcArray<BYTE> data(static_cast<int>(n));
    data.setLogicalLength(int(n));
    in.read(reinterpret_cast<char*>(data.asArrayPtr()), std::streamsize(n));
    in.close();
    int r = Load(data);
    m_pImp->folder = dir;
    m_pImp->name = file;
    m_pImp->editCount = 0;
    return r;
}

int CTin::Save(const wchar_t* folder, const wchar_t* name) {
    if (!Given(folder) || !Given(name)) return 0;
    std::wstring dir = TrimFolder(folder);
    std::wstring file = FileName(name);
    AcArray<BYTE> data;
    // The stream is made before the target is touched, so a broken terrain leaves an existing file
    // alone.
    if (!Save(data)) return 0;
    std::string target = platform::MapPath(dir + L"\\" + file);
    std::uint32_t n = std::uint32_t(data.length());
    // The layout Load expects: five letters, then the length from the low byte up. Each cast keeps
    // the lowest eight bits of the shifted value.
    unsigned char head[9] = {'K', 'V', 'T', 'I', 'N', BYTE(n), BYTE(n >> 8), BYTE(n >> 16), BYTE(n >> 24)};
    // The callback reports failure when either write fails, and the second is not tried after a
    // failed first. Save then returns 0 with path and edit count unchanged, so the terrain still
    // counts as modified.
    if (!platform::ReplaceFileWith(target, [&](platform::AtomicFile& out) {
            return out.Write(head, sizeof head) && out.Write(data.asArrayPtr(), n);
        }))
        return 0;
    m_pImp->folder = dir;
    m_pImp->name = file;
    m_pImp->editCount = 0;
    return 1;
}

int CTin::Load() {
    if (m_pImp->folder.empty() || m_pImp->name.empty()) return 0;
    // Copies, because the overload called next assigns to these same members, and pointers taken
    // from them directly could go stale during the call.
    std::wstring f = m_pImp->folder, n = m_pImp->name;
    return Load(f.c_str(), n.c_str());
}

int CTin::Save() {
    if (m_pImp->folder.empty() || m_pImp->name.empty()) return 0;
    std::wstring f = m_pImp->folder, n = m_pImp->name;
    return Save(f.c_str(), n.c_str());
}

// ---------------------------------------------------------------- changes

void CTin::Reset() {
    m_pImp->Edited();
    // Runs on a broken terrain too: CTinImp::Reset empties the mesh and clears the flag, which
    // makes the object usable again. An exception on the way sets it once more.
    Guard(m_pImp, [&] {
        m_pImp->Reset();
        return 0;
    });
}

// Gives one status per input point, in input order: 0 inserted, 1 merged into a point at the same
// place, 2 for other outcomes such as a coordinate that is not finite. On an empty terrain, A, B
// and a second point at A's position give 0, 0, 1, and the later elevation wins. Any input that is
// not empty returns 1, even when points in it were refused.
int CTin::InsertPoints(const AcGePoint3dArray& points, CTerrainPoint& last, AcArray<int>& status,
                       CTinErrorReporter*) {
    // Comes before the checks, here and in the other changing methods, so it also runs for calls
    // that then return 0.
    m_pImp->Edited();
    if (m_pImp->broken || points.isEmpty()) return 0;
    return Guard(m_pImp, [&] {
        // Stays null when the last input point was refused for a coordinate that is not finite,
        // and `last` then receives that null.
        Vertex* v = nullptr;
        std::vector<int> st;
        int r = m_pImp->InsertPoints(ToPoints(points), v, st);
        last.SetRecord(v);
        status.setLogicalLength(int(st.size()));
        int* to = status.asArrayPtr();
        trimesh::ParallelChunks(st.size(), kCopyChunk, [&](int, std::size_t b, std::size_t e) {
            std::copy(st.begin() + std::ptrdiff_t(b), st.begin() + std::ptrdiff_t(e), to + b);
        });
        return r;
    });
}

// Sends a single point through InsertPoints and drops its status. The result is 0 in all cases; on
// a broken terrain `vertex` keeps what it held.
TinStat CTin::InsertPoint(AcGePoint3d point, CTerrainPoint& vertex, CTinErrorReporter* reporter) {
    AcGePoint3dArray one;
    one.append(point);
    AcArray<int> status;
    InsertPoints(one, vertex, status, reporter);
    return 0;
}

int CTin::InsertBreakline(int, int, int, int, int) {
    m_pImp->Edited();
    return 0;
}

int CTin::Constrain(int, int, int) {
    m_pImp->Edited();
    return 0;
}

// Needs a vertex of a visible triangle exactly at the point's x and y; the point's own z is
// ignored. Guard is not used because only an elevation and the elevation range change, not the
// links of the mesh.
int CTin::SetElevation(AcGePoint3d point, double z) {
    m_pImp->Edited();
    if (m_pImp->broken) return 0;
    return m_pImp->SetElevation(point.x, point.y, z);
}

int CTin::SetElevation(AcGePoint3d point, double z, int) {
    m_pImp->Edited();
    if (m_pImp->broken) return 0;
    return m_pImp->SetElevation(point.x, point.y, z);
}

int CTin::HideTriangle(CTinTriangle triangle) {
    m_pImp->Edited();
    if (!triangle.GetRecord() || m_pImp->broken) return 0;
    // -1 is the value the searches, edge lists and contours take as removed. The triangle stays
    // linked in the mesh, so ShowTriangle can bring it back by writing 0, the value of a live one.
    static_cast<Triangle*>(triangle.GetRecord())->attr = -1.0;
    return 1;
}

int CTin::ShowTriangle(CTinTriangle triangle) {
    m_pImp->Edited();
    if (!triangle.GetRecord() || m_pImp->broken) return 0;
    static_cast<Triangle*>(triangle.GetRecord())->attr = 0.0;
    return 1;
}

// Swaps the edge a-b for the other diagonal of the two triangles beside it. Both ends must be
// vertices, both triangles visible, the edge unconstrained and the four corners strictly convex;
// otherwise the result is 0 and `c` and `d` stay. In a unit square cut from (0,0) to (1,1), the
// new edge joins (1,0) and (0,1).
int CTin::FlipEdge(AcGePoint3d a, AcGePoint3d b, CTerrainPoint& c, CTerrainPoint& d) {
    m_pImp->Edited();
    if (m_pImp->broken) return 0;
    Vertex *vc = nullptr, *vd = nullptr;
    if (!m_pImp->FlipEdge(a.x, a.y, b.x, b.y, vc, vd)) return 0;
    c.SetRecord(vc);
    d.SetRecord(vd);
    return 1;
}

// ---------------------------------------------------------------- queries

int CTin::Interpolate(double x, double y, double& z) {
    if (m_pImp->broken) return 0;
    // Linear over the triangle found: a quarter of the way along an edge from elevation 10 to 20
    // gives 12.5. Outside the visible surface the result is 0 and `z` is not written.
    return m_pImp->Interpolate(x, y, z);
}

int CTin::FindPoint(double x, double y, double z, CTerrainPoint& out) {
    if (m_pImp->broken) return 0;
    Vertex* v = nullptr;
    int r = m_pImp->FindPoint(x, y, z, v);
    // The vertex is handed out even when only its plan position matches. With a vertex at
    // elevation 5, a question for elevation 7 and a tolerance of 0.01, the result is 0 but `out`
    // is set.
    if (v) out.SetRecord(v);
    return r;
}

// Returns 1 even with no ring to give, as on a broken terrain. Traced outer rings run
// counterclockwise and repeat their first point at the end; a triangle with no visible neighbour
// gives just its three corners.
int CTin::GetOuterBoundary(CSetOfPolylinesIterator& out) {
    std::vector<trimesh::Polyline> lines;
    if (!m_pImp->broken) m_pImp->GetBoundaries(lines, true);
    FillSet(out, lines);
    return 1;
}

// Same tracing, but keeping the rings that run clockwise, which are the edges of holes.
int CTin::GetInnerBoundary(CSetOfPolylinesIterator& out) {
    std::vector<trimesh::Polyline> lines;
    if (!m_pImp->broken) m_pImp->GetBoundaries(lines, false);
    FillSet(out, lines);
    return 1;
}

// The first call builds an index of triangles by elevation, which later levels reuse while it
// stands. The tracing also stamps the triangles it visits, so two contour queries must not run on
// one terrain at the same time.
int CTin::Contour(double z, CSetOfPolylinesIterator& out) {
    std::vector<trimesh::Polyline> lines;
    if (!m_pImp->broken) m_pImp->Contour(z, lines);
    FillSet(out, lines);
    return 1;
}

void CTin::GetPoints(CTerrainPointIterator& out) {
    // Passes the address of the implementation pointer instead of building a list, so the terrain
    // must stay alive while the iterator is used.
    out.SetWalk(&m_pImp);
}

void CTin::GetTriangles(CTinTriangleIterator& out, int liveOnly) {
    out.SetWalk(&m_pImp, liveOnly);
}

void CTin::GetEdges(CTinEdgeIterator& out) {
    std::vector<OTri> edges;
    // An edge between two visible triangles is listed once, from the one lower in memory; a border
    // edge comes from its only visible triangle. Two triangles sharing a side therefore give 5
    // edges, not 6.
    if (!m_pImp->broken) m_pImp->GetEdges(edges);
    std::vector<CTinEdgeIterator::Item> items;
    items.reserve(edges.size());
    for (OTri e : edges)
        items.push_back({e.t, e.o});
    out.SetList(std::move(items));
}

int CTin::GetNeighbourPoints(CTerrainPoint& vertex, CTerrainPointIterator& out) {
    if (m_pImp->broken || !vertex.GetRecord()) return 0;
    std::vector<Vertex*> list;
    // The vertex is searched again by its x and y, so one without a visible triangle around it
    // gives 0 and leaves `out` alone.
    if (!m_pImp->GetNeighbourPoints(vertex.GetX(), vertex.GetY(), list)) return 0;
    out.SetList(std::vector<void*>(list.begin(), list.end()));
    return 1;
}

int CTin::Locate(double x, double y, CTinLocation& out) {
    if (m_pImp->broken) return 0;
    OTri w{};
    trimesh::LocateResult r = m_pImp->LocateLive(x, y, w);
    if (r == trimesh::kOutside || !w.t) {
        // A miss overwrites `out` with an empty location, unlike a call on a broken terrain, which
        // leaves it untouched.
        out.Set(nullptr, -1, nullptr, 3);
        return 0;
    }
    // The origin corner goes along in every case, but it is the place asked for only when the
    // result is kOnVertex.
    out.Set(w.t, w.o, Mesh::Org(w), int(r));
    return 1;
}

int CTin::FindTriangle(double x, double y, CTinTriangle& out) {
    if (m_pImp->broken) return 0;
    OTri w{};
    if (!m_pImp->FindTriangle(x, y, w)) return 0;
    // Visible can be the constant 1 because the search returns live triangles only. A point on a
    // shared edge or vertex gives one of the triangles that touch it.
    out.Set(w.t, w.o, 1);
    return 1;
}

int CTin::FindEdge(double x, double y, CTinEdge& out) {
    if (m_pImp->broken) return 0;
    OTri e{};
    // Lists all visible edges on each call and takes the first one within the tolerance, so the
    // cost grows with the whole terrain, unlike Locate.
    if (!m_pImp->FindEdge(x, y, e)) return 0;
    out.Set(e.t, e.o);
    return 1;
}

// Gives the same edge as seen from the triangle across it, and 0 when that triangle is missing or
// hidden. GetAdjacentTriangle does return a hidden one, with `visible` 0.
int CTin::GetOppositeEdge(const CTinEdge& edge, CTinEdge& out) {
    if (!edge.GetRecord() || m_pImp->broken) return 0;
    OTri n{};
    if (!m_pImp->GetOppositeEdge({static_cast<Triangle*>(edge.GetRecord()), edge.GetOrientation()}, n))
        return 0;
    out.Set(n.t, n.o);
    return 1;
}

int CTin::GetAdjacentTriangle(const CTinEdge& edge, CTinTriangle& out) {
    if (!edge.GetRecord() || m_pImp->broken) return 0;
    OTri n{};
    int visible = 0;
    if (!m_pImp->GetAdjacentTriangle({static_cast<Triangle*>(edge.GetRecord()), edge.GetOrientation()}, n,
                                     visible))
        return 0;
    out.Set(n.t, n.o, visible);
    return 1;
}

void CTin::GetEdgeTriangle(const CTinEdge& edge, CTinTriangle& out) {
    out.Set(edge.GetRecord(), edge.GetOrientation(), 1);
}

void CTin::NextEdge(const CTinEdge& edge, CTinEdge& out) {
    // Steps round the same triangle, 0 to 1 to 2 and back to 0, without reading the mesh.
    out.Set(edge.GetRecord(), (edge.GetOrientation() + 1) % 3);
}

void CTin::MakePointHandle(void* vertex, CTerrainPoint& out) {
    out.SetRecord(vertex);
}
void CTin::MakeTriangleHandle(void* triangle, CTinTriangle& out) {
    out.Set(triangle, 0, 1);
}

// ---------------------------------------------------------------- placeholders

int CTin::GetTrianglesInWatershed(int, CTinTriangleIterator&) {
    Placeholder(L"DEM:int CTin::GetTrianglesInWatershed(int, CTinTriangleIterator&)");
    return 0;
}
int CTin::Waterdrop(double, double, CSetOfPolylinesIterator&) {
    Placeholder(L"DEM:int CTin::Waterdrop(double, double, CSetOfPolylinesIterator&)");
    return 0;
}
int CTin::GetOneWatershed(double x, double y, WatershedInfo&) {
    Placeholder(L"DEM:int CTin::GetOneWatershed(double, double, WatershedInfo&)");
    wchar_t text[128];
    // The size counts wide characters, not bytes, and includes the closing zero.
    std::swprintf(text, 128, L"%f,%f", x, y);
    Placeholder(text);
    return 1;
}
int CTin::GetOneWatershed(int, WatershedInfo&) {
    Placeholder(L"DEM:int CTin::GetOneWatershed(int, WatershedInfo&)");
    return 1;
}
int CTin::GetWatersheds(AcGeVoidPointerArray&) {
    Placeholder(L"DEM:int CTin::GetWatersheds(AcGeVoidPointerArray&)");
    return 0;
}
int CTin::GetWatershedBoundary(double, double, CPolygonIterator&) {
    Placeholder(L"DEM:int CTin::GetWatershedBoundary(double, double, CPolygonIterator&)");
    return 0;
}
int CTin::HasAHydrologyModel() {
    Placeholder(L"DEM:int CTin::HasAHydrologyModel()");
    return 1;
}
int CTin::BuildHydrologyModel(double, int, int, int) {
    return 0;
}
int CTin::BuildHydrologyModel(double value, int count) {
    wchar_t text[128];
    std::swprintf(text, 128, L"DEM:int CTin::BuildHydrologyModel(%f,%d)", value, count);
    Placeholder(text);
    return 1;
}
int CTin::operator==(CTin&) {
    Placeholder(L"DEM:int CTin::operator==(CTin&)");
    return 0;
}
TerrainStat CTin::DifferenceGrid(const CTin*, const CTin*, double, double, int, int, double, double, double) {
    Placeholder(
        L"DEM:TerrainStat CTin::DifferenceGrid(const CTin*, const CTin*, double, double, int, int, double, "
        L"double, double)");
    return 0;
}
int CTin::NextCcwEdge(CTerrainPoint*, CTinEdge*, CTinEdge&) {
    Placeholder(L"DEM:int CTin::NextCcwEdge(CTerrainPoint*, CTinEdge*, CTinEdge&)");
    return 0;
}
int CTin::MinimizeFlatTriangles(const AcGePoint3dArray&, CTinErrorReporter*) {
    Placeholder(L"DEM:int CTin::MinimizeFlatTriangles(const AcGePoint3dArray&, CTinErrorReporter*)");
    return 0;
}
TerrainStat CTin::IsValidBoundary(const AcGePoint3dArray&, double&, double&) {
    Placeholder(L"DEM:TerrainStat CTin::IsValidBoundary(const AcGePoint3dArray&, double&, double&)");
    return 0;
}

// ---------------------------------------------------------------- edits, walks, measures

namespace {

void FillTriangles(CTinTriangleIterator& out, const std::vector<OTri>& list) {
    std::vector<CTinTriangleIterator::Item> items;
    items.reserve(list.size());
    for (OTri t : list)
        items.push_back({t.t, t.o, 1});
    out.SetList(std::move(items));
}

} // namespace

int CTin::GetTrianglesInPolygon(const AcGePoint3dArray& polygon, int, int mode, CTinTriangleIterator& out) {
    if (m_pImp->broken) return 0;
    std::vector<OTri> list;
    // Zero is a valid count and still replaces `out`. A refused polygon also returns 0, so the
    // caller can tell the two apart only by whether `out` changed.
    int n = m_pImp->TrianglesInPolygon(ToPoints(polygon), mode, list);
    if (n < 0) return 0; // a polygon that crosses itself leaves `out` as it was
    FillTriangles(out, list);
    return n;
}

int CTin::InsertInterpolatedPoint(double x, double y, double& z) {
    m_pImp->Edited();
    if (m_pImp->broken) return 0;
    return Guard(m_pImp, [&] { return m_pImp->InsertInterpolatedPoint(x, y, z) ? 1 : 0; });
}

int CTin::IntersectRay(AcGePoint3d origin, AcGeVector3d direction, AcGePoint3d& hit) {
    if (m_pImp->broken) return 0;
    // The hit goes into a local first, so a ray that misses leaves the caller's point unchanged.
    P3 h{};
    if (!m_pImp->IntersectRay({origin.x, origin.y, origin.z}, {direction.x, direction.y, direction.z}, h))
        return 0;
    hit.set(h.x, h.y, h.z);
    return 1;
}

// Returns 1 even when no piece was found and `out` becomes empty; the overload for a single line
// returns 0 when SectionLine fails and keeps `out`.
int CTin::Section(const AcGePoint3dArray& polyline, CSetOfPolylinesIterator& out) {
    if (m_pImp->broken) return 0;
    std::vector<trimesh::Polyline> pieces;
    m_pImp->SectionPolyline(ToPoints(polyline), pieces);
    FillSet(out, pieces);
    return 1;
}

int CTin::Section(AcGePoint3d from, AcGePoint3d to, CSetOfPolylinesIterator& out) {
    if (m_pImp->broken) return 0;
    std::vector<trimesh::Polyline> pieces;
    if (!m_pImp->SectionLine({from.x, from.y, from.z}, {to.x, to.y, to.z}, pieces)) return 0;
    FillSet(out, pieces);
    return 1;
}

void CTin::AdjustElevations(double dz) {
    m_pImp->Edited();
    if (m_pImp->broken) return;
    m_pImp->AdjustElevations(dz);
}

TerrainStat CTin::Volume(double level, const AcGePoint3dArray& boundary, double& below, double& above,
                         double& total) {
    // A broken terrain answers 2 and leaves the three sums unwritten; Area and SurfaceArea do the
    // same with their results.
    if (m_pImp->broken) return 2;
    return m_pImp->Volume(level, ToPoints(boundary), below, above, total);
}

TerrainStat CTin::Area(double level, const AcGePoint3dArray& boundary, double& below, double& above,
                       double& total) {
    if (m_pImp->broken) return 2;
    return m_pImp->Area(level, ToPoints(boundary), below, above, total);
}

TerrainStat CTin::SurfaceArea(double& area) {
    if (m_pImp->broken) return 2;
    return m_pImp->SurfaceArea(area);
}

int CTin::InsertBreakline(const AcGePoint3dArray& points, CTerrainPoint&, CTinErrorReporter*) {
    m_pImp->Edited();
    if (m_pImp->broken) return 0;
    return Guard(m_pImp, [&] { return m_pImp->InsertBreakline(ToPoints(points), 1, -999); });
}

int CTin::InsertBreakline(const AcGePoint3dArray& plan, int, int) {
    m_pImp->Edited();
    if (m_pImp->broken) return 0;
    return Guard(m_pImp, [&] { return m_pImp->InsertDrapedPolyline(ToPoints(plan), -999); });
}

int CTin::InsertBreakline(AcGePoint3d from, AcGePoint3d to, int, int) {
    m_pImp->Edited();
    if (m_pImp->broken) return 0;
    // Only the plan position of the two ends counts: their elevations are replaced by 0 before the
    // call.
    return Guard(m_pImp, [&] { return m_pImp->InsertDrapedSegment({from.x, from.y, 0}, {to.x, to.y, 0}); });
}

int CTin::SetInnerBoundary(const AcGePoint3dArray& polygon, int show, int insert, int inside,
                           int deleteVertices, int) {
    m_pImp->Edited();
    if (m_pImp->broken) return 0;
    return Guard(m_pImp, [&] {
        return m_pImp->SetInnerBoundary(ToPoints(polygon), show, insert, inside, deleteVertices);
    });
}

int CTin::DeletePoint(AcGePoint3d point) {
    m_pImp->Edited();
    if (m_pImp->broken) return 0;
    return Guard(m_pImp, [&] { return m_pImp->DeletePoint(point.x, point.y); });
}

int CTin::RemoveThinTriangles(int detach, double factor) {
    m_pImp->Edited();
    if (m_pImp->broken) return 0;
    return Guard(m_pImp, [&] { return m_pImp->RemoveThinTriangles(detach, factor); });
}

void CTin::RemoveConstraints() {
    m_pImp->Edited();
    if (m_pImp->broken) return;
    // The lambda returns nothing, which Guard allows because its own return type follows that of
    // the function passed in.
    Guard(m_pImp, [&] { m_pImp->RemoveConstraints(); });
}

int CTin::FindPath(double x1, double y1, double x2, double y2, CTinLocationIterator& out) {
    std::vector<OTri> list;
    if (!m_pImp->broken) m_pImp->FindPath(x1, y1, x2, y2, list);
    std::vector<CTinLocationIterator::Item> items;
    items.reserve(list.size());
    for (OTri t : list)
        items.push_back({t.t, t.o, 0});
    // The list is replaced in every case, so a broken terrain or a path not found leaves the
    // iterator empty along with the result 0.
    out.SetList(std::move(items));
    return list.empty() ? 0 : 1;
}

int CTin::DrapePolyline(const AcGePoint2dArray& plan, CSetOfPolylinesIterator& out) {
    if (m_pImp->broken) return 0;
    std::vector<P3> pts;
    for (int i = 0; i < plan.length(); ++i)
        pts.push_back({plan[i].x, plan[i].y, 0});
    std::vector<trimesh::Polyline> pieces;
    int r = m_pImp->DrapePolyline(pts, pieces);
    // With no piece to show, `out` keeps its content and the result is 0 whatever the call above
    // returned.
    if (pieces.empty()) return 0;
    FillSet(out, pieces);
    return r;
}

// ---------------------------------------------------------------- combining surfaces

int CTin::Composite(const CTin* a, const CTin* b) {
    m_pImp->Edited();
    // The null tests stand before the reads through `a` and `b`. Refusing here, outside Guard,
    // means that a bad operand does not mark this terrain broken.
    if (m_pImp->broken || !a || !b || a->m_pImp->broken || b->m_pImp->broken) return 0;
    return Guard(m_pImp, [&] { return m_pImp->Composite(*a->m_pImp, *b->m_pImp); });
}

int CTin::PasteFrom(const CTin& source, bool offset) {
    m_pImp->Edited();
    // A terrain cannot be pasted into itself, since the source would change while it is being
    // read.
    if (m_pImp->broken || source.m_pImp->broken || &source == this) return 0;
    return Guard(m_pImp, [&] { return m_pImp->PasteFrom(*source.m_pImp, offset); });
}

int CTin::VolumesBetween(const AcArray<CTin*>& others, AcGeDoubleArray& below, AcGeDoubleArray& above) {
    std::vector<CTinImp*> imps;
    // A missing or broken surface becomes a null pointer instead of being left out, so result i
    // still belongs to others[i].
    for (int i = 0; i < others.length(); ++i)
        imps.push_back(others[i] && !others[i]->m_pImp->broken ? others[i]->m_pImp : nullptr);
    std::vector<double> b, a;
    if (!m_pImp->broken) m_pImp->VolumesBetween(imps, b, a);
    // Fills up with zeros where no value was computed. When this terrain is broken, three surfaces
    // give three zeros in each array, and the result is still 1.
    b.resize(imps.size(), 0.0);
    a.resize(imps.size(), 0.0);
    below.setLogicalLength(0);
    above.setLogicalLength(0);
    for (std::size_t i = 0; i < imps.size(); ++i) {
        below.append(b[i]);
        above.append(a[i]);
    }
    return 1;
}
