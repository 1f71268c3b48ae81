// Damaged and unusual drawings of other programs through a save: what the
// save writes is readable DXF that holds what was read (numbers at the edges
// of their range, records with two handles, the flags of polylines and their
// vertices, a block record's binary chunks, records in a section of another
// kind), and reading the save gives the same drawing again.
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace structdxf {
namespace {

namespace fs = std::filesystem;

using Groups = std::vector<std::pair<int, std::string>>;

// A file's groups, as text.
Groups groupsOf(const std::string& text) {
    Groups out;
    std::istringstream in(text);
    std::string c, v;
    while (std::getline(in, c) && std::getline(in, v)) {
        if (!v.empty() && v.back() == '\r') v.pop_back();
        out.emplace_back(std::stoi(c), v);
    }
    return out;
}

// The groups of the record whose handle (5, or 105) is `handle`, without its
// 0 group; empty when there is none.
Groups recordOf(const std::string& text, const std::string& handle) {
    Groups record;
    bool found = false;
    for (const auto& [code, value] : groupsOf(text)) {
        if (code == 0) {
            if (found) break;
            record.clear();
            continue;
        }
        if ((code == 5 || code == 105) && value == handle) found = true;
        record.emplace_back(code, value);
    }
    return found ? record : Groups{};
}

// The values of group `code` in a record's groups.
std::vector<std::string> valuesOf(const Groups& record, int code) {
    std::vector<std::string> out;
    for (const auto& [c, v] : record)
        if (c == code) out.push_back(v);
    return out;
}

// The groups of header variable `name` in a file's text.
Groups headerVariable(const std::string& text, const std::string& name) {
    Groups out;
    bool in = false;
    for (const auto& [code, value] : groupsOf(text)) {
        if (code == 0 && value == "ENDSEC") break;
        if (code == 9) {
            in = value == name;
            continue;
        }
        if (in) out.emplace_back(code, value);
    }
    return out;
}

// An R2000 file in the shape other programs write: the header's variables,
// a VPORT table with `vports`, then the BLOCKS, ENTITIES and OBJECTS
// sections as given.
std::string otherFile(const std::string& header, const std::string& vports, const std::string& entities,
                      const std::string& objects = "", const std::string& blockRecords = "",
                      const std::string& blocks = "") {
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n" + header + "  0\nENDSEC\n" +
           "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nVPORT\n  5\n8\n330\n0\n100\nAcDbSymbolTable\n "
           "70\n1\n" +
           vports + "  0\nENDTAB\n" +
           (blockRecords.empty()
                ? ""
                : "  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n1\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n" +
                      blockRecords + "  0\nENDTAB\n") +
           "  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n" + blocks +
           "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + entities +
           "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n" + objects + "  0\nENDSEC\n  0\nEOF\n";
}

struct Read {
    Acad::ErrorStatus status = Acad::eOk;
    AcDbDxfReadReport report;
    std::string saved;
};

// Reads text into db and saves it.
Read readAndSave(AcDbDatabase* db, const std::string& text) {
    Read r;
    r.status = acdbDxfReadBuffer(db, text.data(), text.size(), &r.report);
    if (r.status == Acad::eOk) EXPECT_EQ(acdbDxfWriteString(db, r.saved), Acad::eOk);
    return r;
}

// A UCS whose y axis has components whose squares pass the largest double
// keeps that axis's direction (it was saved as the zero vector, which the
// next reading refused for the default); a viewport of a height so small
// that its aspect ratio passes the largest double saves a finite ratio (it
// was saved as inf, and the next reading left the viewport out).
TEST(DxfStructure, HeaderAndTableValuesAtTheEdgesOfTheirRangeSaveAsReadable) {
    const double big = 1.6832434884954795e212, tiny = 1.24943112172035e-310;
    const std::string text = otherFile(
        "  9\n$UCSORG\n 10\n500000\n 20\n3000000\n 30\n0\n  9\n$UCSXDIR\n 10\n1\n 20\n0\n 30\n0\n"
        "  9\n$UCSYDIR\n 10\n0\n 20\n1\n 30\n1.6832434884954795e+212\n",
        "  0\nVPORT\n  5\n11\n330\n8\n100\nAcDbSymbolTableRecord\n100\nAcDbViewportTableRecord\n  "
        "2\n*Active\n"
        " 70\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n 12\n500000\n 22\n3000000\n 40\n1.24943112172035e-310\n",
        "");
    AcDbDatabase first(false, true), second(false, true);
    const Read one = readAndSave(&first, text);
    ASSERT_EQ(one.status, Acad::eOk);
    ASSERT_EQ(readAndSave(&second, one.saved).status, Acad::eOk);
    // The y axis as the file gave it, made a unit vector: (0, 1/big, 1).
    for (AcDbDatabase* db : {&first, &second}) {
        EXPECT_DOUBLE_EQ(db->ucsydir().x, 0.0);
        EXPECT_DOUBLE_EQ(db->ucsydir().y, 1 / big);
        EXPECT_DOUBLE_EQ(db->ucsydir().z, 1.0);
        EXPECT_DOUBLE_EQ(db->ucsorg().x, 500000.0);
        EXPECT_DOUBLE_EQ(db->ucsorg().y, 3000000.0);
    }
    const Groups y = headerVariable(one.saved, "$UCSYDIR");
    ASSERT_EQ(y.size(), 3u);
    EXPECT_DOUBLE_EQ(std::stod(y[1].second), 1 / big);
    EXPECT_DOUBLE_EQ(std::stod(y[2].second), 1.0);
    // The viewport: every real of the save is a finite number, and the
    // viewport reads back under its handle with its height.
    for (const auto& [code, value] : groupsOf(one.saved))
        if (code >= 40 && code <= 59)
            EXPECT_TRUE(std::isfinite(std::strtod(value.c_str(), nullptr))) << code << " " << value;
    AcDbObjectId id;
    ASSERT_EQ(second.getAcDbObjectId(id, false, AcDbHandle(L"11")), Acad::eOk);
    AcDbViewportTableRecord* vp = nullptr;
    ASSERT_EQ(acdbOpenObject(vp, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(vp->height(), tiny);
    vp->close();
}

// UCS axes of components whose squares pass the largest double that point
// the same way, or opposite ways, are no UCS: the drawing keeps its own, as
// the next reading of the save does (the first reading took them, and their
// unit vectors were refused by the next).
TEST(DxfStructure, UcsAxesParallelOnlyByTheirDirectionsAreNoUcs) {
    const char* const cases[] = {
        "  9\n$UCSXDIR\n 10\n1\n 20\n0\n 30\n-1.1406101544055488e+193\n"
        "  9\n$UCSYDIR\n 10\n0\n 20\n1\n 30\n1.6832434884954795e+212\n",
        "  9\n$UCSXDIR\n 10\n1e+200\n 20\n1\n 30\n0\n  9\n$UCSYDIR\n 10\n2e+250\n 20\n0\n 30\n1\n",
    };
    for (const char* header : cases) {
        SCOPED_TRACE(header);
        AcDbDatabase first(false, true), second(false, true);
        const Read one = readAndSave(&first, otherFile(header, "", ""));
        ASSERT_EQ(one.status, Acad::eOk);
        const Read two = readAndSave(&second, one.saved);
        ASSERT_EQ(two.status, Acad::eOk);
        EXPECT_EQ(two.saved, one.saved);
        for (AcDbDatabase* db : {&first, &second}) {
            EXPECT_EQ(db->ucsxdir(), AcGeVector3d::kXAxis);
            EXPECT_EQ(db->ucsydir(), AcGeVector3d::kYAxis);
        }
    }
}

// A folder of its own for a test's files.
fs::path scratch(const char* what) {
    const fs::path dir = fs::temp_directory_path() / (std::string(what) + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// What an ezdxf script prints (errors included) for each of the drawing
// texts, in `runs`; false when a run fails, its output the last of `runs`
// and the files left in a folder of their own, which is removed otherwise.
bool ezdxfPrints(const std::string& python, const char* script, const std::vector<std::string>& texts,
                 std::vector<std::string>& runs) {
    const fs::path dir = scratch("dxfezdxf");
    std::ofstream(dir / "script.py") << script;
    runs.clear();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const fs::path file = dir / (std::to_string(i) + ".dxf");
        std::ofstream(file, std::ios::binary) << texts[i];
        runs.emplace_back();
        if (platform::test::RunPython(python, dir / "script.py", file.string(), runs.back()) != 0)
            return false;
    }
    fs::remove_all(dir);
    return true;
}

// The layer (its name) and handle of each model-space LINE, as ezdxf reads
// the file.
const char kLineHandles[] = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query('LINE'):
    print(e.dxf.layer, e.dxf.handle)
)";

// A record with more than one handle group has the handle other readers
// give it: the last of its head (before its first subclass marker; an owner
// group after a handle, or a handle after an owner, ends it), so "5 0" then
// "5 1B" is 1B, and a reference to that handle finds it.
TEST(DxfStructure, ARecordWithTwoHandleGroupsHasTheLastOfItsHead) {
    struct Case {
        const char* layer;
        const char* groups; // after the 0 group
        const wchar_t* handle;
    };
    const Case cases[] = {
        {"A", "  5\n0\n  5\n1B\n330\n1F\n", L"1B"},
        {"B", "  5\n2A\n  5\n2B\n330\n1F\n", L"2B"},
        {"C", "  5\n3A\n330\n1F\n  5\n3B\n", L"3A"},
        {"D", "330\n1F\n  5\n4A\n  5\n4B\n", L"4A"},
        {"E", "  5\n5A\n102\n{ACAD_REACTORS\n330\n1F\n102\n}\n  5\n5B\n330\n1F\n", L"5B"},
    };
    std::string entities;
    for (const Case& c : cases)
        entities += std::string("  0\nLINE\n") + c.groups + "100\nAcDbEntity\n  8\n" + c.layer +
                    "\n100\nAcDbLine\n 10\n500000\n 20\n3000000\n 30\n0\n 11\n500010\n 21\n3000000\n 31\n0\n";
    // A group lists line B by its handle.
    const std::string text =
        otherFile("", "", entities,
                  "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nACAD_GROUP\n"
                  "350\nD\n  0\nDICTIONARY\n  5\nD\n330\nC\n100\nAcDbDictionary\n  3\nG1\n350\nE\n"
                  "  0\nGROUP\n  5\nE\n330\nD\n100\nAcDbGroup\n300\n\n 70\n0\n 71\n1\n340\n2B\n");
    AcDbDatabase db(false, true);
    const Read read = readAndSave(&db, text);
    ASSERT_EQ(read.status, Acad::eOk);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        AcDbObjectId id;
        ASSERT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(c.handle)), Acad::eOk);
        AcDbLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
        const std::wstring layer = line->layer().GetString();
        EXPECT_EQ(layer, std::wstring(1, static_cast<wchar_t>(c.layer[0])));
        line->close();
    }
    AcDbObjectId lineB;
    ASSERT_EQ(db.getAcDbObjectId(lineB, false, AcDbHandle(L"2B")), Acad::eOk);
    AcDbObjectId groupId;
    ASSERT_EQ(db.getAcDbObjectId(groupId, false, AcDbHandle(L"E")), Acad::eOk);
    AcDbGroup* group = nullptr;
    ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(group->has(lineB));
    group->close();
    // ezdxf gives each line the same handle.
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::vector<std::string> runs;
    ASSERT_TRUE(ezdxfPrints(python, kLineHandles, {text}, runs)) << runs.back();
    const std::string& printed = runs[0];
    for (const Case& c : cases) {
        std::string handle;
        for (const wchar_t* h = c.handle; *h; ++h)
            handle.push_back(static_cast<char>(*h));
        EXPECT_NE(printed.find(std::string(c.layer) + " " + handle + "\n"), std::string::npos) << printed;
    }
}

// Each POLYLINE of a file and its VERTEX records as ezdxf reads them: the
// handle and flags of each, and whether its audit finds anything.
const char kPolylineFlags[] = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for p in doc.modelspace().query('POLYLINE'):
    print(p.dxf.handle, p.dxf.flags, [(v.dxf.handle, v.dxf.flags) for v in p.vertices])
auditor = doc.audit()
for e in auditor.errors + auditor.fixes:
    print('audit', e.message)
)";

// A POLYLINE of `kind` ("AcDb2dPolyline" ...) with its vertices (each its
// handle, subclass and flags) and SEQEND, in the shape other programs write.
std::string polylineOf(const std::string& handle, const char* kind, int flags, const std::string& extra,
                       const std::vector<std::tuple<std::string, const char*, int>>& vertices) {
    std::string out = "  0\nPOLYLINE\n  5\n" + handle + "\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\n" + kind +
                      "\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n" + std::to_string(flags) + "\n" + extra;
    double x = 500000;
    for (const auto& [h, sub, vflags] : vertices) {
        out += "  0\nVERTEX\n  5\n" + h + "\n330\n" + handle +
               "\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\n" + sub + "\n 10\n" + std::to_string(x) +
               "\n 20\n3000000\n 30\n1\n 70\n" + std::to_string(vflags) + "\n";
        if (std::string(sub) == "AcDbFaceRecord") out += " 71\n1\n 72\n2\n 73\n3\n";
        if (vflags & 2 && std::string(sub) == "AcDb2dVertex") out += " 50\n45\n";
        x += 5;
    }
    return out + "  0\nSEQEND\n  5\n" + handle + "F\n330\n" + handle + "\n100\nAcDbEntity\n  8\n0\n";
}

// The flags of polylines and their vertices are kept as read while what
// they give is unchanged (other programs write bits the suite does not
// hold: a polyface's position vertex as 64, a face record with 16, a 3-D
// vertex without 32, a mesh with 8, a curve-fit tangent 2 with its 50;
// also where other groups follow them), and so are a block record's binary groups besides its preview's 310 (a 312);
// ezdxf reads the same flags in the file and in its save, and its audit
// finds nothing in the save.
TEST(DxfStructure, PolylineAndVertexFlagsAndBlockRecordChunksSaveAsRead) {
    using V = std::tuple<std::string, const char*, int>;
    const std::string entities =
        polylineOf("100", "AcDb2dPolyline", 6, "",
                   {V{"101", "AcDb2dVertex", 2}, V{"102", "AcDb2dVertex", 9}, V{"103", "AcDb2dVertex", 4}}) +
        polylineOf("110", "AcDb3dPolyline", 8 | 2 | 128, "",
                   {V{"111", "AcDb3dPolylineVertex", 0}, V{"112", "AcDb3dPolylineVertex", 32 | 1 | 2},
                    V{"113", "AcDb3dPolylineVertex", 32 | 8 | 16}}) +
        polylineOf("120", "AcDbPolygonMesh", 16 | 8 | 64, " 71\n2\n 72\n2\n",
                   {V{"121", "AcDbPolygonMeshVertex", 65}, V{"122", "AcDbPolygonMeshVertex", 0},
                    V{"123", "AcDbPolygonMeshVertex", 64 | 4},
                    V{"124", "AcDbPolygonMeshVertex", 64 | 8 | 16}}) +
        polylineOf("130", "AcDbPolyFaceMesh", 64 | 1 | 128, " 71\n3\n 72\n1\n 75\n16\n",
                   {V{"131", "AcDbPolyFaceMeshVertex", 64}, V{"132", "AcDbPolyFaceMeshVertex", 192 | 1},
                    V{"133", "AcDbPolyFaceMeshVertex", 192 | 8}, V{"134", "AcDbFaceRecord", 128 | 16}}) +
        // Flags with the sign bit (-2552 is 0xF608: a 3-D polyline).
        polylineOf("140", "AcDb3dPolyline", -2552, "", {V{"141", "AcDb3dPolylineVertex", 32}}) +
        // Curve types the suite does not draw (8 Bezier).
        polylineOf("150", "AcDb2dPolyline", 4, " 75\n8\n", {V{"151", "AcDb2dVertex", 16}}) +
        polylineOf("160", "AcDb3dPolyline", 8 | 4, " 75\n8\n", {V{"161", "AcDb3dPolylineVertex", 32 | 16}}) +
        // A polyface mesh's point, widths and thickness after its flags
        // (they were taken as its flags).
        polylineOf("170", "AcDbPolyFaceMesh", 64 | 128,
                   " 10\n0\n 20\n0\n 30\n2.5\n 40\n1\n 41\n1\n 39\n2\n 71\n3\n 72\n1\n",
                   {V{"171", "AcDbPolyFaceMeshVertex", 192}, V{"172", "AcDbPolyFaceMeshVertex", 192},
                    V{"173", "AcDbPolyFaceMeshVertex", 192}, V{"174", "AcDbFaceRecord", 128}}) +
        // A mesh's surface type the suite does not draw after a group the
        // class does not take, and one of its types beside densities it
        // refuses (0).
        polylineOf("180", "AcDbPolygonMesh", 16, " 71\n2\n 72\n2\n144\n1\n 75\n7\n",
                   {V{"181", "AcDbPolygonMeshVertex", 64}, V{"182", "AcDbPolygonMeshVertex", 64},
                    V{"183", "AcDbPolygonMeshVertex", 64}, V{"184", "AcDbPolygonMeshVertex", 64}}) +
        polylineOf("190", "AcDbPolygonMesh", 16, " 71\n2\n 72\n2\n 73\n0\n 74\n0\n 75\n5\n",
                   {V{"191", "AcDbPolygonMeshVertex", 64}, V{"192", "AcDbPolygonMeshVertex", 64},
                    V{"193", "AcDbPolygonMeshVertex", 64}, V{"194", "AcDbPolygonMeshVertex", 64}});
    const std::string blockRecords =
        "  0\nBLOCK_RECORD\n  5\n1F\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
        "  2\n*Model_Space\n310\n0A0B0C\n312\n0D0E\n310\n0F\n";
    const std::string blocks = "  0\nBLOCK\n  5\n20\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n"
                               "  2\n*Model_Space\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\n*Model_Space\n  1\n\n"
                               "  0\nENDBLK\n  5\n21\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n";
    const std::string text = otherFile("", "", entities, "", blockRecords, blocks);
    AcDbDatabase db(false, true), again(false, true);
    const Read read = readAndSave(&db, text);
    ASSERT_EQ(read.status, Acad::eOk);
    EXPECT_EQ(read.report.leftOut, 0u);
    for (const char* h : {"100", "101", "102", "103", "110", "111", "112", "113", "120", "121",
                          "122", "123", "124", "130", "131", "132", "133", "134", "140", "141", "170"}) {
        SCOPED_TRACE(h);
        EXPECT_EQ(valuesOf(recordOf(read.saved, h), 70), valuesOf(recordOf(text, h), 70));
    }
    EXPECT_EQ(valuesOf(recordOf(read.saved, "101"), 50), std::vector<std::string>{"45"});
    for (const char* h : {"130", "150", "160", "180", "190"})
        EXPECT_EQ(valuesOf(recordOf(read.saved, h), 75), valuesOf(recordOf(text, h), 75)) << h;
    for (int code : {310, 312})
        EXPECT_EQ(valuesOf(recordOf(read.saved, "1F"), code), valuesOf(recordOf(text, "1F"), code)) << code;
    // The next reading keeps them too.
    const Read back = readAndSave(&again, read.saved);
    ASSERT_EQ(back.status, Acad::eOk);
    EXPECT_EQ(back.saved, read.saved);
    // As ezdxf reads the file and the save.
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::vector<std::string> runs;
    ASSERT_TRUE(ezdxfPrints(python, kPolylineFlags, {text, read.saved}, runs)) << runs.back();
    const std::string &original = runs[0], &saved = runs[1];
    auto flagsPart = [](const std::string& printed) { return printed.substr(0, printed.find("audit")); };
    EXPECT_EQ(flagsPart(saved), flagsPart(original));
    EXPECT_EQ(saved.find("audit"), std::string::npos) << saved;
}

// A block record's binary group whose line is no hexadecimal (a caret in
// it was written escaped, "^ ", and escaped again by the next save) is
// damage: every line of its code is left out and reported once, the lines
// of its other codes kept as read.
TEST(DxfStructure, ABlockRecordsBinaryLineThatIsNoHexadecimalIsLeftOut) {
    struct Case {
        const char* groups; // the block record's binary groups
        std::vector<std::string> kept310, kept312;
        unsigned line; // of the damaged group in the file (0: none)
    };
    const Case cases[] = {
        {"310\n0A0B\n310\n0A0B$L 30^JW0C\n312\n0D0E\n", {}, {"0D0E"}, 56},
        {"310\n0A0B\n310\n0C\n312\n0D0\n312\n0F\n", {"0A0B", "0C"}, {}, 58},
        {"310\n0A0B\n310\n0C\n312\n0D0E\n", {"0A0B", "0C"}, {"0D0E"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups);
        const std::string blockRecords =
            "  0\nBLOCK_RECORD\n  5\n1F\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
            "  2\n*Model_Space\n" +
            std::string(c.groups);
        const std::string text = otherFile("", "", "", "", blockRecords);
        AcDbDatabase db(false, true), again(false, true);
        const Read read = readAndSave(&db, text);
        ASSERT_EQ(read.status, Acad::eOk);
        EXPECT_EQ(read.report.leftOut, c.line != 0 ? 1u : 0u);
        if (c.line != 0) EXPECT_EQ(read.report.firstLeftOutLine, c.line);
        EXPECT_EQ(valuesOf(recordOf(read.saved, "1F"), 310), c.kept310);
        EXPECT_EQ(valuesOf(recordOf(read.saved, "1F"), 312), c.kept312);
        const Read back = readAndSave(&again, read.saved);
        ASSERT_EQ(back.status, Acad::eOk);
        EXPECT_EQ(back.report.leftOut, 0u);
        EXPECT_EQ(back.saved, read.saved);
    }
}

// A vertex whose flags (70) come twice with more groups its class does not
// take between them than the reader looks past one by one has the last
// flags, those its kind is told by (it kept the first, a polyface's 128,
// which left it out of the next reading), as ezdxf reads them.
TEST(DxfStructure, AVertexPastManyGroupsItDoesNotTakeHasItsLastFlags) {
    std::string filler;
    for (int i = 0; i < 100; ++i)
        filler += " 40\n1\n";
    const std::string vertex = "  0\nVERTEX\n  5\n111\n330\n110\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n"
                               "100\nAcDb3dPolylineVertex\n 10\n500000\n 20\n3000000\n 30\n1\n 70\n160\n" +
                               filler + " 70\n32\n";
    const std::string polyline = "  0\nPOLYLINE\n  5\n110\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDb3dPolyline\n"
                                 " 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n8\n" +
                                 vertex +
                                 "  0\nVERTEX\n  5\n112\n330\n110\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n"
                                 "100\nAcDb3dPolylineVertex\n 10\n500010\n 20\n3000000\n 30\n1\n 70\n32\n"
                                 "  0\nSEQEND\n  5\n113\n330\n110\n100\nAcDbEntity\n  8\n0\n";
    const std::string text = otherFile("", "", polyline);
    AcDbDatabase db(false, true), again(false, true);
    const Read read = readAndSave(&db, text);
    ASSERT_EQ(read.status, Acad::eOk);
    EXPECT_EQ(read.report.leftOut, 0u);
    EXPECT_EQ(valuesOf(recordOf(read.saved, "111"), 70), std::vector<std::string>{"32"});
    const Read back = readAndSave(&again, read.saved);
    ASSERT_EQ(back.status, Acad::eOk);
    EXPECT_EQ(back.report.leftOut, 0u);
    EXPECT_EQ(back.saved, read.saved);
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::vector<std::string> runs;
    ASSERT_TRUE(ezdxfPrints(python, kPolylineFlags, {text, read.saved}, runs)) << runs.back();
    const std::string &original = runs[0], &saved = runs[1];
    auto flagsPart = [](const std::string& printed) { return printed.substr(0, printed.find("audit")); };
    EXPECT_NE(original.find("('111', 32)"), std::string::npos) << original;
    EXPECT_EQ(flagsPart(saved), flagsPart(original));
}

// Flags kept as read follow a change: a polyline closed after reading
// writes its new closing with the bits it does not hold, and a vertex that
// moves drops the tangent its file gave.
TEST(DxfStructure, KeptFlagsFollowTheObjectsChanges) {
    using V = std::tuple<std::string, const char*, int>;
    const std::string text =
        otherFile("", "",
                  polylineOf("100", "AcDb2dPolyline", 4 | 2, "",
                             {V{"101", "AcDb2dVertex", 2 | 4}, V{"102", "AcDb2dVertex", 0}}));
    AcDbDatabase db(false, true);
    ASSERT_EQ(readAndSave(&db, text).status, Acad::eOk);
    AcDbObjectId plId, vId;
    ASSERT_EQ(db.getAcDbObjectId(plId, false, AcDbHandle(L"100")), Acad::eOk);
    ASSERT_EQ(db.getAcDbObjectId(vId, false, AcDbHandle(L"101")), Acad::eOk);
    AcDb2dPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, plId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(pl->makeClosed(), Acad::eOk);
    pl->close();
    AcDb2dVertex* v = nullptr;
    ASSERT_EQ(acdbOpenObject(v, vId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(v->setPosition(AcGePoint3d(7, 8, 0)), Acad::eOk);
    v->close();
    std::string saved;
    ASSERT_EQ(acdbDxfWriteString(&db, saved), Acad::eOk);
    // 6 read: curve-fit (2) and spline-fit (4); closed, the polyline is
    // written from what it holds (2, closed 1), its other bits kept (none).
    EXPECT_EQ(valuesOf(recordOf(saved, "100"), 70), std::vector<std::string>{"3"});
    EXPECT_EQ(valuesOf(recordOf(saved, "101"), 70), std::vector<std::string>{"4"});
    EXPECT_TRUE(valuesOf(recordOf(saved, "101"), 50).empty());
}

// Each POLYLINE of a file as ezdxf reads it: its handle, flags and curve
// type.
const char kPolylineCurves[] = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for p in doc.modelspace().query('POLYLINE'):
    print(p.dxf.handle, p.dxf.flags, p.dxf.get('smooth_type', 0))
)";

// A 2-D polyline whose flags (70) or curve type (75) come twice is what the
// last of them says, as the save writes it and ezdxf reads it (flags 2 then
// 0 made a curve-fit polyline saved with flags 0, which read back as a
// simple one: the next save differed).
TEST(DxfStructure, APolylinesRepeatedFlagsAndCurveTypeAreTheLastOfThem) {
    using V = std::tuple<std::string, const char*, int>;
    struct Case {
        const char* handle;
        int flags;         // the first 70
        const char* extra; // the groups after it
        AcDb::Poly2dType type;
        bool closed;
    };
    const Case cases[] = {
        {"100", 2, " 70\n0\n", AcDb::k2dSimplePoly, false},
        {"110", 4, " 70\n3\n", AcDb::k2dFitCurvePoly, true},
        {"120", 4, " 75\n5\n 75\n0\n", AcDb::k2dCubicSplinePoly, false},
        {"130", 1, " 75\n6\n 70\n4\n 75\n5\n", AcDb::k2dQuadSplinePoly, false},
    };
    std::string entities;
    for (const Case& c : cases)
        entities += polylineOf(c.handle, "AcDb2dPolyline", c.flags, c.extra,
                               {V{std::string(c.handle) + "1", "AcDb2dVertex", 0},
                                V{std::string(c.handle) + "2", "AcDb2dVertex", 0}});
    const std::string text = otherFile("", "", entities);
    AcDbDatabase db(false, true), again(false, true);
    const Read read = readAndSave(&db, text);
    ASSERT_EQ(read.status, Acad::eOk);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        AcDbObjectId id;
        ASSERT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(std::wstring(c.handle, c.handle + 3).c_str())),
                  Acad::eOk);
        AcDb2dPolyline* pl = nullptr;
        ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(pl->polyType(), c.type);
        EXPECT_EQ(pl->isClosed(), c.closed);
        pl->close();
        const std::vector<std::string> flags = valuesOf(recordOf(text, c.handle), 70),
                                       curves = valuesOf(recordOf(text, c.handle), 75);
        EXPECT_EQ(valuesOf(recordOf(read.saved, c.handle), 70), std::vector<std::string>{flags.back()});
        if (!curves.empty())
            EXPECT_EQ(valuesOf(recordOf(read.saved, c.handle), 75), std::vector<std::string>{curves.back()});
    }
    const Read back = readAndSave(&again, read.saved);
    ASSERT_EQ(back.status, Acad::eOk);
    EXPECT_EQ(back.saved, read.saved);
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::vector<std::string> runs;
    ASSERT_TRUE(ezdxfPrints(python, kPolylineCurves, {text, read.saved}, runs)) << runs.back();
    const std::string &original = runs[0], &saved = runs[1];
    EXPECT_EQ(saved, original);
}

// Each XRECORD of a file as ezdxf reads it: its handle and cloning value.
const char kXrecordCloning[] = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for x in doc.objects.query('XRECORD'):
    print(x.dxf.handle, x.dxf.cloning)
)";

// An XRECORD's cloning value (280) that names no cloning style is written
// back as read (it was written as 1) until the record's style is set; one
// that names a style is that style. ezdxf reads the file and the save
// alike.
TEST(DxfStructure, AnXrecordsCloningValueIsWrittenBackAsRead) {
    struct Case {
        const char* handle;
        const char* value;
        AcDb::DuplicateRecordCloning style;
    };
    const Case cases[] = {
        {"40", "192", AcDb::kDrcIgnore},
        {"41", "-3", AcDb::kDrcIgnore},
        {"42", "2", AcDb::kDrcReplace},
        {"43", "32767", AcDb::kDrcIgnore},
    };
    std::string objects = "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n";
    for (const Case& c : cases)
        objects += std::string("  3\nR") + c.handle + "\n350\n" + c.handle + "\n";
    for (const Case& c : cases)
        objects += std::string("  0\nXRECORD\n  5\n") + c.handle + "\n330\nC\n100\nAcDbXrecord\n280\n" + c.value +
                   "\n  1\nkept\n 70\n3\n";
    const std::string text = otherFile("", "", "", objects);
    AcDbDatabase db(false, true), again(false, true);
    const Read read = readAndSave(&db, text);
    ASSERT_EQ(read.status, Acad::eOk);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        EXPECT_EQ(valuesOf(recordOf(read.saved, c.handle), 280), std::vector<std::string>{c.value});
        EXPECT_EQ(valuesOf(recordOf(read.saved, c.handle), 70), std::vector<std::string>{"3"});
        AcDbObjectId id;
        ASSERT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(std::wstring(c.handle, c.handle + 2).c_str())), Acad::eOk);
        AcDbXrecord* x = nullptr;
        ASSERT_EQ(acdbOpenObject(x, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(x->mergeStyle(), c.style);
        x->close();
    }
    const Read back = readAndSave(&again, read.saved);
    ASSERT_EQ(back.status, Acad::eOk);
    EXPECT_EQ(back.saved, read.saved);
    // A style set after reading is the one written.
    AcDbObjectId id;
    ASSERT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(L"40")), Acad::eOk);
    AcDbXrecord* x = nullptr;
    ASSERT_EQ(acdbOpenObject(x, id, AcDb::kForWrite), Acad::eOk);
    x->setMergeStyle(AcDb::kDrcMangleName);
    x->close();
    std::string changed;
    ASSERT_EQ(acdbDxfWriteString(&db, changed), Acad::eOk);
    EXPECT_EQ(valuesOf(recordOf(changed, "40"), 280), std::vector<std::string>{"4"});
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::vector<std::string> runs;
    ASSERT_TRUE(ezdxfPrints(python, kXrecordCloning, {text, read.saved}, runs)) << runs.back();
    const std::string &original = runs[0], &saved = runs[1];
    // (ezdxf takes a value that names no style as its default.)
    EXPECT_NE(original.find("42 2\n"), std::string::npos) << original;
    EXPECT_EQ(saved, original);
}

// Each XRECORD of a file as ezdxf reads it: its handle and its data.
const char kXrecordData[] = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for x in doc.objects.query('XRECORD'):
    print(x.dxf.handle, [(t.code, str(t.value)) for t in x.tags])
)";

// An XRECORD's data with groups no record's data holds (a handle, a
// subclass marker, a code DXF does not define: the groups of a record whose
// 0 group was lost) keeps its other groups, in order; those are left out
// and reported (the whole data was lost, unreported).
TEST(DxfStructure, AnXrecordKeepsItsDataButGroupsNoDataHolds) {
    struct Case {
        const char* data;
        const char* kept; // as ezdxf reads the save
        unsigned line;    // of the first group left out (0: none)
    };
    const Case cases[] = {
        {"  1\nkept\n  5\n41\n330\nC\n100\nAcDbEntity\n  8\n0\n 70\n3\n",
         "[(1, 'kept'), (330, 'C'), (8, '0'), (70, '3')]", 72},
        {"  1\nkept\n 85\n7\n 40\n1.5\n", "[(1, 'kept'), (40, '1.5')]", 72},
        {"  1\nkept\n 40\n1.5\n", "[(1, 'kept'), (40, '1.5')]", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const std::string objects = "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nR\n350\n40\n"
                                    "  0\nXRECORD\n  5\n40\n330\nC\n100\nAcDbXrecord\n280\n1\n" +
                                    std::string(c.data);
        const std::string text = otherFile("", "", "", objects);
        AcDbDatabase db(false, true), again(false, true);
        const Read read = readAndSave(&db, text);
        ASSERT_EQ(read.status, Acad::eOk);
        EXPECT_EQ(read.report.leftOut, c.line != 0 ? 1u : 0u);
        if (c.line != 0) EXPECT_EQ(read.report.firstLeftOutLine, c.line);
        const Read back = readAndSave(&again, read.saved);
        ASSERT_EQ(back.status, Acad::eOk);
        EXPECT_EQ(back.report.leftOut, 0u);
        EXPECT_EQ(back.saved, read.saved);
        const std::string python = platform::test::EzdxfPython();
        if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
        std::vector<std::string> runs;
        ASSERT_TRUE(ezdxfPrints(python, kXrecordData, {read.saved}, runs)) << runs.back();
        const std::string& printed = runs[0];
        EXPECT_EQ(printed, "40 " + std::string(c.kept) + "\n");
    }
}

// What ezdxf's strict reader reads of a file: each entity of model space
// and of the paper space its layout, the types of the OBJECTS section, and
// what its audit finds or mends.
const char kReadStrictly[] = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('model', sorted(e.dxftype() for e in doc.modelspace()))
print('paper', sorted(e.dxftype() for e in doc.layouts.get('Layout1')))
print('objects', sorted(set(o.dxftype() for o in doc.objects)))
auditor = doc.audit()
for e in auditor.errors + auditor.fixes:
    print('audit', e.message)
)";

// Records in a section of another kind (an object in ENTITIES, entities in
// OBJECTS, a VERTEX there outside any sequence), a kept record whose point
// has no y and a header variable of two values are left out and reported;
// an entity of a type the reader does not know keeps what it has and is
// saved as an entity of its space (an AcDbEntity part, 67 in paper space),
// so that ezdxf's strict reader reads the save, finds every entity where
// the file had it and its audit finds nothing.
TEST(DxfStructure, RecordsOutOfTheirPlaceAreLeftOutAndTheSaveIsDxf) {
    const std::string blockRecords =
        "  0\nBLOCK_RECORD\n  5\n1F\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
        "  2\n*Model_Space\n"
        "  0\nBLOCK_RECORD\n  5\n1E\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
        "  2\n*Paper_Space\n";
    const std::string blocks =
        "  0\nBLOCK\n  5\n20\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n"
        "  2\n*Model_Space\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\n*Model_Space\n  1\n\n"
        "  0\nENDBLK\n  5\n21\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n"
        "  0\nBLOCK\n  5\n22\n330\n1E\n100\nAcDbEntity\n 67\n1\n  8\n0\n100\nAcDbBlockBegin\n"
        "  2\n*Paper_Space\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\n*Paper_Space\n  1\n\n"
        "  0\nENDBLK\n  5\n23\n330\n1E\n100\nAcDbEntity\n 67\n1\n  8\n0\n100\nAcDbBlockEnd\n";
    const std::string line = "100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n500000\n 20\n3000000\n 30\n0\n"
                             " 11\n500010\n 21\n3000000\n 31\n0\n";
    const std::string entities =
        "  0\nLINE\n  5\n30\n330\n1F\n" + line +
        // Objects where entities stand.
        "  0\nACDBDICTIONARYWDFLT\n  "
        "5\n31\n330\nC\n100\nAcDbDictionary\n281\n1\n100\nAcDbDictionaryWithDefault\n"
        "340\n0\n"
        "  0\nLAYOUT\n  5\n32\n330\nC\n100\nAcDbPlotSettings\n  1\n\n100\nAcDbLayout\n  1\nStray\n"
        // An entity of another program in release 12's form, and one in
        // paper space that says so by its owner only.
        "  0\nROADSIGN\n  5\n33\n  8\n0\n 10\n500005\n 20\n3000005\n 30\n0\n  1\nSTOP\n"
        "  0\nROADMARK\n  5\n34\n330\n1E\n100\nAcDbEntity\n  8\n0\n100\nRoadMark\n 10\n5\n 20\n5\n 30\n0\n"
        // A kept record whose point lost its y.
        "  0\nROADMARK\n  5\n35\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nRoadMark\n 10\n500005\n 40\n1\n"
        // A polyline's vertices with a record of another type among them
        // (one the reader does not know, with a vertex's groups), which
        // ends its sequence: the vertex after it follows no polyline; and
        // an ATTRIB after a LINE.
        "  0\nPOLYLINE\n  5\n50\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDb2dPolyline\n 66\n1\n 10\n0\n "
        "20\n0\n"
        " 30\n0\n 70\n0\n"
        "  0\nVERTEX\n  5\n51\n330\n50\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n "
        "10\n500000\n"
        " 20\n3000000\n 30\n0\n"
        "  0\nROADPIN\n  5\n52\n330\n50\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n "
        "10\n500005\n"
        " 20\n3000000\n 30\n0\n"
        "  0\nVERTEX\n  5\n53\n330\n50\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n "
        "10\n500010\n"
        " 20\n3000000\n 30\n0\n"
        "  0\nSEQEND\n  5\n54\n330\n50\n100\nAcDbEntity\n  8\n0\n"
        "  0\nLINE\n  5\n55\n330\n1F\n" +
        line +
        "  0\nATTRIB\n  5\n56\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n "
        "40\n1\n"
        "  1\nA\n100\nAcDbAttribute\n  2\nA\n 70\n0\n";
    const std::string objects =
        "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nROAD\n350\n40\n"
        "  0\nXRECORD\n  5\n40\n330\nC\n100\nAcDbXrecord\n280\n1\n  1\nkept\n"
        // Entities where objects stand: a VERTEX outside any sequence, a
        // LINE, and a record whose first part is AcDbEntity.
        "  0\nVERTEX\n  5\n41\n330\nC\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n"
        " 10\n1\n 20\n2\n 30\n0\n 70\n0\n"
        "  0\nLINE\n  5\n42\n330\nC\n" +
        line +
        "  0\nROADMARK\n  5\n43\n330\nC\n100\nAcDbEntity\n  8\n0\n100\nRoadMark\n 10\n5\n 20\n5\n 30\n0\n";
    const std::string text =
        otherFile("  9\n$ROADVAR\n 70\n1\n 70\n2\n", "", entities, objects, blockRecords, blocks);
    AcDbDatabase db(false, true);
    const Read read = readAndSave(&db, text);
    ASSERT_EQ(read.status, Acad::eOk);
    // Nine left out: the two objects in ENTITIES, the record without its
    // y, the VERTEX and the ATTRIB that follow no POLYLINE or INSERT, the
    // three entities in OBJECTS and the header variable's second value (the
    // first reported at its line).
    EXPECT_EQ(read.report.leftOut, 9u);
    EXPECT_EQ(read.report.firstLeftOutLine, 14u);
    for (const char* h : {"31", "32", "35", "53", "56", "41", "42", "43"})
        EXPECT_TRUE(recordOf(read.saved, h).empty()) << h;
    EXPECT_EQ(headerVariable(read.saved, "$ROADVAR"), (Groups{{70, "1"}}));
    for (const char* h : {"30", "33", "34", "40", "50", "51", "52", "55"})
        EXPECT_FALSE(recordOf(read.saved, h).empty()) << h;
    EXPECT_EQ(valuesOf(recordOf(read.saved, "33"), 100), std::vector<std::string>{"AcDbEntity"});
    EXPECT_EQ(valuesOf(recordOf(read.saved, "33"), 1), std::vector<std::string>{"STOP"});
    EXPECT_EQ(valuesOf(recordOf(read.saved, "34"), 67), std::vector<std::string>{"1"});
    // (The record of another type is kept as read, standing alone.)
    EXPECT_EQ(valuesOf(recordOf(read.saved, "52"), 100),
              (std::vector<std::string>{"AcDbEntity", "AcDbVertex", "AcDb2dVertex"}));
    // The save reads back as it is.
    AcDbDatabase again(false, true);
    const Read back = readAndSave(&again, read.saved);
    ASSERT_EQ(back.status, Acad::eOk);
    EXPECT_EQ(back.report.leftOut, 0u);
    EXPECT_EQ(back.saved, read.saved);
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::vector<std::string> runs;
    ASSERT_TRUE(ezdxfPrints(python, kReadStrictly, {read.saved}, runs)) << runs.back();
    const std::string& printed = runs[0];
    EXPECT_NE(printed.find("model ['LINE', 'LINE', 'POLYLINE', 'ROADPIN', 'ROADSIGN']\n"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("paper ['ROADMARK']\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("'XRECORD'"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("'VERTEX'"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("audit"), std::string::npos) << printed;
}

// A POLYLINE kept as read (a polygon mesh of a size the class does not
// take) is followed by a SEQEND in the save also where the file gave it no
// vertices or SEQEND (the polyline's sequence went on into the next
// section), and by its vertices where it has them (also written in lower
// case); ezdxf's strict reader reads it and its audit finds nothing.
TEST(DxfStructure, APolylineKeptAsReadIsEndedByASeqend) {
    const char* const cases[] = {
        // No vertices, no SEQEND.
        "  0\nPOLYLINE\n  5\n100\n330\n1F\n100\nAcDbEntity\n  8\n0\n 70\n16\n",
        // A record of no type ends its sequence.
        "  0\nPOLYLINE\n  5\n100\n330\n1F\n100\nAcDbEntity\n  8\n0\n 66\n1\n 70\n16\n  0\n\n  8\n0\n",
        // Vertices and their SEQEND.
        "  0\nPOLYLINE\n  5\n100\n330\n1F\n100\nAcDbEntity\n  8\n0\n 66\n1\n 70\n16\n"
        "  0\nVERTEX\n  5\n101\n330\n100\n100\nAcDbEntity\n  8\n0\n 10\n500000\n 20\n3000000\n 30\n0\n 70\n64\n"
        "  0\nSEQEND\n  5\n102\n330\n100\n100\nAcDbEntity\n  8\n0\n",
        // Written in lower case, with its vertices and their SEQEND: saved
        // as DXF names it, with them.
        "  0\npolyline\n  5\n100\n330\n1F\n100\nAcDbEntity\n  8\n0\n 66\n1\n 70\n16\n"
        "  0\nVERTEX\n  5\n101\n330\n100\n100\nAcDbEntity\n  8\n0\n 10\n500000\n 20\n3000000\n 30\n0\n 70\n64\n"
        "  0\nSEQEND\n  5\n102\n330\n100\n100\nAcDbEntity\n  8\n0\n",
    };
    const std::string python = platform::test::EzdxfPython();
    for (const char* entities : cases) {
        SCOPED_TRACE(entities);
        const std::string text = otherFile("", "", entities);
        AcDbDatabase db(false, true), again(false, true);
        const Read read = readAndSave(&db, text);
        ASSERT_EQ(read.status, Acad::eOk);
        // The POLYLINE, its vertices, then one SEQEND.
        const Groups groups = groupsOf(read.saved);
        std::vector<std::string> after;
        bool in = false;
        for (const auto& [code, value] : groups) {
            if (code != 0) continue;
            if (value == "POLYLINE") in = true;
            if (in) after.push_back(value);
            if (value == "SEQEND" || value == "ENDSEC") in = false;
        }
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back(), "SEQEND");
        EXPECT_EQ(std::count(after.begin(), after.end(), "SEQEND"), 1);
        EXPECT_EQ(std::count(after.begin(), after.end(), "VERTEX"),
                  std::string(entities).find("VERTEX") == std::string::npos ? 0 : 1);
        const Read back = readAndSave(&again, read.saved);
        ASSERT_EQ(back.status, Acad::eOk);
        EXPECT_EQ(back.saved, read.saved);
        if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
        std::vector<std::string> runs;
        ASSERT_TRUE(ezdxfPrints(python, kReadStrictly, {read.saved}, runs)) << runs.back();
        const std::string& printed = runs[0];
        EXPECT_NE(printed.find("'POLYLINE'"), std::string::npos) << printed;
        EXPECT_EQ(printed.find("audit"), std::string::npos) << printed;
    }
}

// Each layer of a file as ezdxf reads it: its name, flags and colour.
const char kLayers[] = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for layer in doc.layers:
    print(layer.dxf.name, layer.dxf.flags, layer.dxf.color)
)";

// An embedded object ("101 Embedded Object") in a record whose kind has
// none (a layer) is not the record's own: its groups do not become the
// layer's (its 70 froze the layer, its 62 changed the colour); it is left
// out and reported, and the layer is what ezdxf reads of the file.
TEST(DxfStructure, AnEmbeddedObjectOfATableRecordIsNotItsOwn) {
    const std::string text =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n"
        "  0\nTABLE\n  2\nLAYER\n  5\n2\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
        "  0\nLAYER\n  5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nRD\n "
        "70\n0\n"
        " 62\n3\n  6\nCONTINUOUS\n101\nEmbedded Object\n 70\n1\n 62\n5\n 10\n500000\n 20\n3000000\n"
        "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";
    AcDbDatabase db(false, true);
    const Read read = readAndSave(&db, text);
    ASSERT_EQ(read.status, Acad::eOk);
    EXPECT_EQ(read.report.leftOut, 1u);
    EXPECT_EQ(read.report.firstLeftOutLine, 46u);
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db.getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(table->getAt(L"RD", layer, AcDb::kForRead), Acad::eOk);
    table->close();
    EXPECT_FALSE(layer->isFrozen());
    EXPECT_EQ(layer->color().colorIndex(), 3);
    layer->close();
    EXPECT_EQ(valuesOf(recordOf(read.saved, "10"), 70), std::vector<std::string>{"0"});
    EXPECT_TRUE(valuesOf(recordOf(read.saved, "10"), 101).empty());
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::vector<std::string> runs;
    ASSERT_TRUE(ezdxfPrints(python, kLayers, {text, read.saved}, runs)) << runs.back();
    const std::string &original = runs[0], &saved = runs[1];
    EXPECT_NE(original.find("RD 0 3\n"), std::string::npos) << original;
    EXPECT_NE(saved.find("RD 0 3\n"), std::string::npos) << saved;
}

// An entry a dictionary lists under two keys is listed once, under its first
// key, and the other listing is left out and reported; with a second
// dictionary listing it too, the one of lower handle keeps it whichever
// comes first, a listing of the higher one dropped as for any entry (the
// dictionary that gave it up kept its second key, and the next reading took
// that away too). The save reads back as itself.
TEST(DxfStructure, AnEntryListedTwiceByADictionaryIsListedOnce) {
    const auto dictionary = [](const char* handle, const std::string& entries) {
        return std::string("  0\nDICTIONARY\n  5\n") + handle + "\n330\nC\n100\nAcDbDictionary\n" + entries;
    };
    const std::string twice = "  3\nX\n350\n42\n  3\nY\n350\n42\n", once = "  3\nZ\n350\n42\n";
    struct Case {
        std::string first, second; // dictionaries 40 and 41, in file order
        const char* keysOf40;      // the keys each lists in the save
        const char* keysOf41;
        unsigned leftOut; // a second key; a higher dictionary's listing is dropped as before
    };
    const Case cases[] = {
        {dictionary("40", twice), dictionary("41", once), "X", "", 1},
        {dictionary("41", twice), dictionary("40", once), "Z", "", 1},
        {dictionary("40", once), dictionary("41", twice), "Z", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + c.second);
        const std::string objects =
            "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nA\n350\n40\n  3\nB\n350\n41\n" +
            c.first + c.second + "  0\nDICTIONARY\n  5\n42\n330\n40\n100\nAcDbDictionary\n";
        AcDbDatabase db(false, true), again(false, true);
        const Read read = readAndSave(&db, otherFile("", "", "", objects));
        ASSERT_EQ(read.status, Acad::eOk);
        EXPECT_EQ(read.report.leftOut, c.leftOut);
        const auto keys = [&](const char* handle) {
            std::string joined;
            for (const std::string& k : valuesOf(recordOf(read.saved, handle), 3))
                joined += k;
            return joined;
        };
        EXPECT_EQ(keys("40"), c.keysOf40);
        EXPECT_EQ(keys("41"), c.keysOf41);
        EXPECT_EQ(valuesOf(recordOf(read.saved, "42"), 330), std::vector<std::string>{"40"});
        const Read back = readAndSave(&again, read.saved);
        ASSERT_EQ(back.status, Acad::eOk);
        EXPECT_EQ(back.report.leftOut, 0u);
        EXPECT_EQ(back.saved, read.saved);
    }
}

} // namespace
} // namespace structdxf
