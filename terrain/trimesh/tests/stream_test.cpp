// Terrain stream and terrain file: round trips, older versions, refusal of
// newer or damaged streams with the terrain left as it was.
#include "check.h"
#include "surveyorigin.h"
#include "tinimp.h"
#include "trimesh/tin.h"
#include "trimesh/trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

// Builds side * side points column by column, so point (i, j) sits at index i * side + j. x
// depends on i alone and y on j alone, which keeps the rows straight while their spacing varies: i
// = 2 gives x = 20 + 2 * 0.5 = 21 and j = 3 gives y = 30 + 3 * 0.4 = 31.2 from the origin.
AcGePoint3dArray Grid(int side) {
    AcGePoint3dArray a;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            a.append(AcGePoint3d(kX0 + i * 10.0 + (i * 7 % 3) * 0.5, kY0 + j * 10.0 + (j * 5 % 4) * 0.4,
                                 i + j * 0.5));
    return a;
}

// The tests compare terrains by their saved bytes. A failed save is recorded with EXPECT, since
// ASSERT returns without a value and does not compile in a function that returns one.
std::vector<BYTE> Bytes(CTin& tin) {
    AcArray<BYTE> data;
    EXPECT_EQ(tin.Save(data), 1);
    return std::vector<BYTE>(data.begin(), data.end());
}

AcArray<BYTE> ToArray(const std::vector<BYTE>& v) {
    AcArray<BYTE> a;
    for (BYTE b : v)
        a.append(b);
    return a;
}

// A terrain with a break line, a duplicate point and a hidden triangle.
void MakeRich(CTin& tin) {
    AcGePoint3dArray pts = Grid(6);
    AcGePoint3dArray line;
    line.append({kX0 + 3, kY0 + 4, 2});
    line.append({kX0 + 41, kY0 + 37, 3});
    AcGeVoidPointerArray lines;
    lines.append(&line);
    CTin built(pts, lines, 0, 0, 0);
    tin = built;
    CTerrainPoint last;
    AcArray<int> status;
    AcGePoint3dArray dup;
    dup.append(pts[7]);
    tin.InsertPoints(dup, last, status, nullptr);
    CTinTriangle t;
    // The tests rely on this place: (22, 23) has no surface afterwards, while (13, 17) and (12,
    // 33) still have one. If it moves, those probes need checking again.
    tin.FindTriangle(kX0 + 22, kY0 + 23, t);
    tin.HideTriangle(t);
    tin.SetProperty(42);
}

// Offsets count bytes from the start of the stream. The copy goes through memcpy because doubles
// begin at offsets such as 76 that are not multiples of 8. The caller keeps at + 4 within the
// buffer.
void PutI32(std::vector<BYTE>& b, std::size_t at, int v) {
    std::memcpy(&b[at], &v, 4);
}
void PutF64(std::vector<BYTE>& b, std::size_t at, double v) {
    std::memcpy(&b[at], &v, 8);
}
double GetF64(const std::vector<BYTE>& b, std::size_t at) {
    double v;
    std::memcpy(&v, &b[at], 8);
    return v;
}
int GetI32(const std::vector<BYTE>& b, std::size_t at) {
    int v;
    std::memcpy(&v, &b[at], 4);
    return v;
}

// A version 3 stream rewritten as version 1 or 2 (fields dropped).
std::vector<BYTE> Downgrade(const std::vector<BYTE>& v3, int version) {
    // Version 3 holds the version at 0, the property at 4, six doubles of the bounding triangle at
    // 8 to 55 and the counts from 56 on. Version 2 lacks the property and comes out 4 bytes
    // shorter; version 1 lacks the bounding triangle too and comes out 52 bytes shorter.
    std::vector<BYTE> out;
    int ver = version;
    out.insert(out.end(), reinterpret_cast<BYTE*>(&ver), reinterpret_cast<BYTE*>(&ver) + 4);
    if (version >= 2) out.insert(out.end(), v3.begin() + 8, v3.begin() + 56);
    out.insert(out.end(), v3.begin() + 56, v3.end());
    return out;
}

// A folder for one test, removed with its contents when the object goes out of scope, also after a
// failed ASSERT. The process id keeps parallel runs apart, but two objects alive in one process
// would share the folder, and the first destroyed would remove it for both.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() / ("trimesh_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::wstring W() const { return path.wstring(); }
};

// Collect is handed over by address and carries no state of its own, so its texts land in this
// global; a test has to clear it before counting.
std::vector<std::wstring> g_notes;
void Collect(const wchar_t* text) {
    g_notes.push_back(text);
}

} // namespace

TEST(Stream, SaveLoadSaveIsByteIdentical) {
    CTin tin;
    MakeRich(tin);
    std::vector<BYTE> first = Bytes(tin);
    CTin other;
    ASSERT_EQ(other.Load(ToArray(first)), 1);
    EXPECT_EQ(Bytes(other), first);
    EXPECT_EQ(other.GetProperty(), 42);
    EXPECT_EQ(other.GetEditCount(), 0); // the byte-array load leaves the counter alone
    // the removed triangle came back removed
    double z;
    EXPECT_EQ(other.Interpolate(kX0 + 22, kY0 + 23, z), 0);
    EXPECT_EQ(tin.Interpolate(kX0 + 22, kY0 + 23, z), 0);
    EXPECT_EQ(other.Interpolate(kX0 + 12, kY0 + 33, z), 1);
}

TEST(Stream, EmptyTerrain) {
    CTin tin;
    std::vector<BYTE> s = Bytes(tin);
    // 76 bytes of head and counts, then 16 for the single triangle: three corner numbers and a
    // state of 4 bytes each.
    ASSERT_EQ(s.size(), 76u + 16u);
    EXPECT_EQ(GetI32(s, 56), 0); // points
    EXPECT_EQ(GetI32(s, 60), 1); // the bounding triangle
    EXPECT_EQ(GetI32(s, 64), 0); // segments
    CTin other;
    MakeRich(other);
    ASSERT_EQ(other.Load(ToArray(s)), 1);
    EXPECT_EQ(other.GetPointCount(), 0);
}

TEST(Stream, OlderVersionsLoadAndNewerIsRefused) {
    CTin tin;
    MakeRich(tin);
    std::vector<BYTE> v3 = Bytes(tin);
    for (int version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        std::vector<BYTE> s = version == 3 ? v3 : Downgrade(v3, version);
        CTin other;
        ASSERT_EQ(other.Load(ToArray(s)), 1);
        EXPECT_EQ(other.GetProperty(), version == 3 ? 42 : 1);
        double z1 = 0, z2 = 0;
        ASSERT_EQ(other.Interpolate(kX0 + 13, kY0 + 17, z1), 1);
        tin.Interpolate(kX0 + 13, kY0 + 17, z2);
        EXPECT_EQ(z1, z2);
        trimesh::Mesh& m = other.Imp()->mesh;
        if (version >= 2) {
            EXPECT_EQ(m.bounding[0].x, tin.Imp()->mesh.bounding[0].x);
        } else {
            // placed from the points' extents
            EXPECT_LT(m.bounding[0].x, kX0 - 49 * 50);
            // The hand-made stream further down shows the placing: extents 10 wide put the first
            // corner 50 times 10 to the left and the third 60 times 10 above. This terrain is a
            // little over 50 each way, so 49 and 59 times 50 are bounds with some slack.
            EXPECT_GT(m.bounding[2].y, kY0 + 50 + 59 * 50);
        }
    }
    std::vector<BYTE> v4 = v3;
    PutI32(v4, 0, 4);
    CTin other;
    EXPECT_EQ(other.Load(ToArray(v4)), 0);
}

TEST(Stream, RebuildIntoRecycledStorageMatchesAFreshRebuild) {
    CTin source;
    MakeRich(source);
    trimesh::Snapshot s;
    source.Imp()->TakeSnapshot(s);
    // a fresh terrain rebuilt the plain way, and one that takes the storage of
    // a terrain about to go
    trimesh::CTinImp fresh, recycled, donor;
    ASSERT_TRUE(fresh.RebuildFrom(s));
    {
        CTin big;
        big.SetTolerance(1e-7);
        CTerrainPoint last;
        AcArray<int> status;
        ASSERT_EQ(big.InsertPoints(Grid(20), last, status, nullptr), 1);
        trimesh::Snapshot b;
        big.Imp()->TakeSnapshot(b);
        ASSERT_TRUE(donor.RebuildFrom(b));
    }
    ASSERT_TRUE(recycled.RebuildFrom(s, &donor.mesh));
    trimesh::Snapshot a, r, d;
    fresh.TakeSnapshot(a);
    recycled.TakeSnapshot(r);
    EXPECT_EQ(r.points, a.points);
    EXPECT_EQ(r.corners, a.corners);
    EXPECT_EQ(r.states, a.states);
    EXPECT_EQ(r.segments, a.segments);
    EXPECT_EQ(r.marks, a.marks);
    EXPECT_EQ(r.hullTriangle, a.hullTriangle);
    EXPECT_EQ(trimesh::CheckMesh(recycled.mesh), "");
    // the donor is left an empty, consistent mesh
    donor.TakeSnapshot(d);
    EXPECT_EQ(d.PointCount(), 0);
    EXPECT_EQ(trimesh::CheckMesh(donor.mesh), "");
    // a refused snapshot leaves both as they were
    trimesh::Snapshot bad = s;
    std::swap(bad.corners[0], bad.corners[1]); // clockwise
    trimesh::CTinImp keep;
    ASSERT_TRUE(keep.RebuildFrom(s));
    // keep is offered as donor to a rebuild that fails, so its mesh must not be emptied until the
    // snapshot has been accepted.
    EXPECT_FALSE(recycled.RebuildFrom(bad, &keep.mesh));
    trimesh::Snapshot after, kept;
    recycled.TakeSnapshot(after);
    keep.TakeSnapshot(kept);
    EXPECT_EQ(after.corners, a.corners);
    EXPECT_EQ(kept.corners, a.corners);
    EXPECT_EQ(trimesh::CheckMesh(keep.mesh), "");
}

TEST(Stream, DamagedStreamsFailAndLeaveTheTerrainUnchanged) {
    CTin source;
    MakeRich(source);
    const std::vector<BYTE> good = Bytes(source);
    const int P = GetI32(good, 56), T = GetI32(good, 60), S = GetI32(good, 64);
    // Points take 24 bytes each from 76 on. A triangle takes 16, but split: the corner triples of
    // all triangles come first and the states follow at tri + 12 * T. Corner numbers 0 to 2 are
    // the bounding corners and 3 to P + 2 the points, so P + 3 is the first number out of range.
    const std::size_t tri = 76 + 24 * std::size_t(P), seg = tri + 16 * std::size_t(T);
    // Without a segment, the cases that write at seg would run past the end of the buffer.
    ASSERT_GT(S, 0);
    struct Case {
        const char* name;
        // Works on a fresh copy of the good stream, so the damage of one case does not carry over
        // and a refusal can be traced to its entry.
        std::function<void(std::vector<BYTE>&)> damage;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"shorter than the head", [](auto& b) { b.resize(40); }},
        {"cut in the tables", [](auto& b) { b.resize(b.size() - 5); }},
        {"version 0", [](auto& b) { PutI32(b, 0, 0); }},
        {"negative point count", [](auto& b) { PutI32(b, 56, -1); }},
        {"huge triangle count", [](auto& b) { PutI32(b, 60, 0x7fffffff); }},
        {"negative segment count", [](auto& b) { PutI32(b, 64, -3); }},
        {"vertex number out of range", [&](auto& b) { PutI32(b, tri + 4, P + 3); }},
        {"negative vertex number", [&](auto& b) { PutI32(b, tri, -1); }},
        {"repeated corner", [&](auto& b) { PutI32(b, tri + 4, GetI32(b, tri)); }},
        {"hull index out of range", [&](auto& b) { PutI32(b, 68, T); }},
        {"hull orientation 3", [](auto& b) { PutI32(b, 72, 3); }},
        {"unknown triangle state", [&](auto& b) { PutI32(b, tri + 12 * std::size_t(T), 2); }},
        {"segment end out of range", [&](auto& b) { PutI32(b, seg, P + 3); }},
        {"segment on no edge", [&](auto& b) { PutI32(b, seg, 0); }},
        {"edge shared by three triangles",
         [&](auto& b) {
             // the second triangle becomes a copy of the first
             std::memcpy(&b[tri + 12], &b[tri], 12);
         }},
        {"non-finite coordinate", [&](auto& b) { PutF64(b, 76 + 8, std::nan("")); }},
        {"infinite elevation", [&](auto& b) { PutF64(b, 76 + 16, HUGE_VAL); }},
        {"non-finite bounding corner", [](auto& b) { PutF64(b, 8, -HUGE_VAL); }},
        {"point outside the bounding triangle", [&](auto& b) { PutF64(b, 76, GetF64(b, 8) - 1.0); }},
        {"bounding triangle turned clockwise",
         [](auto& b) {
             std::vector<BYTE> first(b.begin() + 8, b.begin() + 24);
             std::copy(b.begin() + 24, b.begin() + 40, b.begin() + 8);
             std::copy(first.begin(), first.end(), b.begin() + 24);
         }},
        {"clockwise triangle",
         [&](auto& b) {
             int a = GetI32(b, tri + 4);
             PutI32(b, tri + 4, GetI32(b, tri + 8));
             PutI32(b, tri + 8, a);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> bad = good;
        c.damage(bad);
        CTin target;
        // A full target rather than an empty one: a load that changed the terrain before finding
        // the damage would show in the bytes below.
        MakeRich(target);
        std::vector<BYTE> before = Bytes(target);
        EXPECT_EQ(target.Load(ToArray(bad)), 0);
        EXPECT_EQ(Bytes(target), before);
        double z;
        EXPECT_EQ(target.Interpolate(kX0 + 13, kY0 + 17, z), 1);
    }
}

TEST(TerrainFile, SaveAndLoad) {
    TempDir dir;
    CTin tin;
    MakeRich(tin);
    std::wstring folder = dir.W() + L"\\\\/"; // trailing separators are dropped
    ASSERT_EQ(tin.Save(folder.c_str(), L"ground"), 1);
    EXPECT_EQ(tin.IsModified(), 0);
    EXPECT_STREQ(tin.GetFileName(), L"ground.kvtin");
    EXPECT_EQ(std::wstring(tin.GetFolder()), dir.W());
    std::filesystem::path file = dir.path / "ground.kvtin";
    ASSERT_TRUE(std::filesystem::exists(file));
    // The file puts 9 bytes ahead of the stream: 5 identifying bytes and a 4-byte length, the
    // places that RefusedFiles patches.
    EXPECT_EQ(std::filesystem::file_size(file), Bytes(tin).size() + 9);
    ASSERT_EQ(tin.Save(dir.W().c_str(), L"ground.dat"), 1); // an extension is kept
    EXPECT_TRUE(std::filesystem::exists(dir.path / "ground.dat"));

    // The constructor loads as well, and finds ground.kvtin from the bare name.
    CTin back(dir.W().c_str(), L"ground");
    EXPECT_EQ(Bytes(back), Bytes(tin));
    EXPECT_EQ(back.GetEditCount(), 0);
    EXPECT_STREQ(back.GetFileName(), L"ground.kvtin");

    CTin named;
    EXPECT_EQ(named.Save(), 0);
    EXPECT_EQ(named.Load(), 0);
    // SetFilePath keeps the name as given. The extension is added on the way to disk, so
    // GetFileName says other here while the file becomes other.kvtin.
    ASSERT_EQ(named.SetFilePath((dir.W() + L"/").c_str(), L"other"), 1);
    EXPECT_STREQ(named.GetFileName(), L"other");
    EXPECT_EQ(named.Save(), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "other.kvtin"));
    EXPECT_EQ(named.SetFilePath(L"", L"x"), 0);
}

TEST(TerrainFile, RefusedFiles) {
    TempDir dir;
    CTin tin;
    MakeRich(tin);
    ASSERT_EQ(tin.Save(dir.W().c_str(), L"good"), 1);
    std::ifstream in(dir.path / "good.kvtin", std::ios::binary);
    std::vector<char> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto write = [&](const char* name, std::vector<char> bytes) {
        std::ofstream out(dir.path / name, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    };
    auto withLength = [&](std::uint32_t n) {
        std::vector<char> b = good;
        std::memcpy(&b[5], &n, 4);
        return b;
    };
    std::vector<char> noMagic = good;
    noMagic[0] = 'X';
    std::vector<char> v4 = good;
    int four = 4;
    std::memcpy(&v4[9], &four, 4);
    write("nomagic.kvtin", noMagic);
    write("zero.kvtin", withLength(0));
    write("huge.kvtin", withLength(0x40000000u));
    write("longer.kvtin", withLength(std::uint32_t(good.size())));
    write("short.kvtin", std::vector<char>(good.begin(), good.begin() + 7));
    write("v4.kvtin", v4);
    for (const wchar_t* name : {L"nomagic", L"zero", L"huge", L"longer", L"short", L"v4"}) {
        SCOPED_TRACE(std::string(name, name + std::wcslen(name)));
        CTin target;
        MakeRich(target);
        std::vector<BYTE> before = Bytes(target);
        EXPECT_EQ(target.Load(dir.W().c_str(), name), 0);
        EXPECT_EQ(Bytes(target), before);
    }
    g_notes.clear();
    // The notifier is shared, so the earlier one is kept and put back. The check in between is an
    // EXPECT, which goes on after a failure, so the restore is reached.
    trimesh::Notifier old = trimesh::SetNotifier(&Collect);
    CTin missing;
    EXPECT_EQ(missing.Load(dir.W().c_str(), L"absent"), 0);
    trimesh::SetNotifier(old);
    EXPECT_EQ(g_notes.size(), 1u);
    EXPECT_EQ(missing.Load(nullptr, L"x"), 0);
}

namespace {

// A stream written by hand: the triangle A(0,0) B(10,0) C(0,10) inside a
// bounding triangle at (-500,-400) (510,-400) (5,610), one constraint on A-B.
std::vector<BYTE> HandMade(int version) {
    std::vector<BYTE> b;
    auto i32 = [&](int v) {
        b.insert(b.end(), reinterpret_cast<BYTE*>(&v), reinterpret_cast<BYTE*>(&v) + 4);
    };
    auto f64 = [&](double v) {
        b.insert(b.end(), reinterpret_cast<BYTE*>(&v), reinterpret_cast<BYTE*>(&v) + 8);
    };
    i32(version);
    if (version >= 3) i32(5);
    if (version >= 2)
        for (double v : {-500.0, -400.0, 510.0, -400.0, 5.0, 610.0})
            f64(v);
    i32(3); // points
    // n points inside a bounding triangle give 2n + 1 triangles, here 2 * 3 + 1 = 7, the removed
    // ones included.
    i32(7); // triangles
    i32(1); // segments
    i32(-1);
    i32(-1);
    for (double v : {0.0, 0.0, 1.0, 10.0, 0.0, 2.0, 0.0, 10.0, 3.0})
        f64(v);
    // b0=0 b1=1 b2=2 A=3 B=4 C=5; each triangle as origin, destination, apex
    for (int v : {3, 4, 5, 3, 0, 1, 3, 1, 4, 4, 1, 2, 4, 2, 5, 5, 2, 0, 5, 0, 3})
        i32(v);
    // States in triangle order: 0 keeps A-B-C as surface, -1 removes the six around it.
    for (int v : {0, -1, -1, -1, -1, -1, -1})
        i32(v);
    i32(3);
    i32(4);
    i32(7);
    return b;
}

} // namespace

// Two points at one place make flat triangles, which the mesh's own check
// refuses: the stream is refused (it was accepted, as only clockwise
// triangles were).
TEST(Stream, PointsAtOnePlaceMakeFlatTrianglesAndAreRefused) {
    std::vector<BYTE> flat = HandMade(3);
    const std::size_t points = 4 + 4 + 48 + 20; // version, property, bounding, counts
    // C is the third point: its x is at 76 + 48 = 124 and its y at 132. A-B-C then has no area,
    // although its corner numbers are still three different ones.
    PutF64(flat, points + 2 * 24, 0.0);         // C (0, 10) moved onto A (0, 0)
    PutF64(flat, points + 2 * 24 + 8, 0.0);
    CTin tin;
    EXPECT_EQ(tin.Load(ToArray(flat)), 0);
    EXPECT_EQ(tin.GetPointCount(), 0);
}

TEST(Stream, HandMadeStreamsOfEachVersion) {
    for (int version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        CTin tin;
        ASSERT_EQ(tin.Load(ToArray(HandMade(version))), 1);
        EXPECT_EQ(tin.GetProperty(), version == 3 ? 5 : 1);
        EXPECT_EQ(tin.GetPointCount(), 3);
        double z = 0;
        ASSERT_EQ(tin.Interpolate(2.0, 3.0, z), 1);
        // A, B and C span the plane 1 + 0.1x + 0.2y, which gives 1.8 at (2, 3).
        EXPECT_NEAR(z, 1.0 + 0.1 * 2.0 + 0.2 * 3.0, 1e-12);
        EXPECT_EQ(tin.Interpolate(8.0, 8.0, z), 0); // in a removed triangle
        const trimesh::Mesh& m = tin.Imp()->mesh;
        // Version 1 brings no corners: the extents 0 to 10 give 0 - 50 * 10 = -500 and 10 + 60 *
        // 10 = 610, the same values the other versions store.
        EXPECT_EQ(m.bounding[0].x, -500.0); // given, or placed from the extents: the same here
        EXPECT_EQ(m.bounding[2].y, 610.0);
        EXPECT_EQ(trimesh::CheckMesh(tin.Imp()->mesh, false), "");
        // the constraint came back with its mark, and a saved copy reads back the same
        EXPECT_EQ(m.subsegs.Live(), 1u);
        std::vector<BYTE> saved = Bytes(tin);
        CTin again;
        ASSERT_EQ(again.Load(ToArray(saved)), 1);
        EXPECT_EQ(Bytes(again), saved);
        if (version == 3) {
            // 76 + 3 * 24 + 7 * 16 + 12 = 272 bytes; a segment takes two ends and a mark.
            EXPECT_EQ(saved.size(), HandMade(3).size());
        }
    }
    // no points and no triangles, but a segment: refused before any edge is looked up
    std::vector<BYTE> empty = HandMade(3);
    // Keeps version, property and bounding triangle, then appends zero points, zero triangles, one
    // segment, the two hull fields and the segment itself. Its ends 0 and 1 are valid bounding
    // corners, so it is the missing triangles that make it wrong.
    empty.resize(4 + 4 + 48);
    for (int v : {0, 0, 1, -1, -1, 0, 1, 7})
        empty.insert(empty.end(), reinterpret_cast<BYTE*>(&v), reinterpret_cast<BYTE*>(&v) + 4);
    CTin none;
    EXPECT_EQ(none.Load(ToArray(empty)), 0);
    std::vector<BYTE> v4 = HandMade(3);
    PutI32(v4, 0, 4);
    CTin tin;
    EXPECT_EQ(tin.Load(ToArray(v4)), 0);
}
