// Binary DXF: files of the second encoding open into the same drawing as
// their text, a damaged one is refused saying where its reading stopped, and
// saving writes text.
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kBinSentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);

// Binary DXF bytes put together group by group: codes in two bytes (release
// 13 and later) or in one (255 and two bytes for a larger code).
struct BinFile {
    std::string bytes = kBinSentinel;
    bool wide = true;

    explicit BinFile(bool wideCodes = true) : wide(wideCodes) {}
    void raw(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    }
    BinFile& code(int c) {
        if (wide) {
            raw(static_cast<std::uint64_t>(c), 2);
        } else if (c < 255) {
            raw(static_cast<std::uint64_t>(c), 1);
        } else {
            raw(255, 1);
            raw(static_cast<std::uint64_t>(c), 2);
        }
        return *this;
    }
    BinFile& str(int c, const std::string& v) {
        code(c);
        bytes += v;
        bytes.push_back('\0');
        return *this;
    }
    BinFile& real(int c, double v) {
        code(c);
        std::uint64_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        raw(u, 8);
        return *this;
    }
    BinFile& i16(int c, int v) {
        code(c);
        raw(static_cast<std::uint64_t>(v), 2);
        return *this;
    }
    BinFile& i32(int c, long v) {
        code(c);
        raw(static_cast<std::uint64_t>(v), 4);
        return *this;
    }
    BinFile& flag(int c, int v) {
        code(c);
        raw(static_cast<std::uint64_t>(v), 1);
        return *this;
    }
    BinFile& chunk(int c, const std::string& data) {
        code(c);
        raw(data.size(), 1);
        bytes += data;
        return *this;
    }
    BinFile& section(const char* name) { return str(0, "SECTION").str(2, name); }
    BinFile& line(const char* handle, const char* layer, double x, double y) {
        return str(0, "LINE").str(5, handle).str(8, layer).real(10, x).real(20, y).real(30, 0).real(11, x + 10)
            .real(21, y + 5).real(31, 0);
    }
};

const double kBinX = 500000.0, kBinY = 3000000.0;

std::string binNarrow(const std::wstring& w) {
    std::string out;
    for (wchar_t c : w)
        out += static_cast<char>(c < 128 ? c : '?');
    return out;
}

// Two lines in ENTITIES, no other section.
BinFile twoLines(bool wide) {
    BinFile f(wide);
    f.section("ENTITIES").line("A1", "ROAD", kBinX, kBinY).line("A2", "ROAD", kBinX + 20, kBinY);
    f.str(0, "ENDSEC").str(0, "EOF");
    return f;
}

// A file of platform/db/tests/data, as its bytes.
std::string binData(const char* name) {
    const char* src = std::getenv("SUITE_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/platform/db/tests/data/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string binSave(AcDbDatabase* db) {
    std::string out;
    EXPECT_EQ(acdbDxfWriteString(db, out), Acad::eOk);
    return out;
}

// The entities of model space, by type.
std::vector<std::wstring> binModelTypes(AcDbDatabase* db) {
    std::vector<std::wstring> out;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        out.push_back(e->isA()->dxfName());
        e->close();
    }
    delete it;
    ms->close();
    return out;
}

template <class T> std::unique_ptr<T, void (*)(T*)> binOpen(AcDbDatabase* db, const char* handle) {
    AcDbObjectId id;
    T* p = nullptr;
    if (db->getAcDbObjectId(id, false, AcDbHandle(handle)) == Acad::eOk) acdbOpenObject(p, id, AcDb::kForRead);
    return {p, [](T* o) {
                if (o) o->close();
            }};
}

// An ARC, an IMAGE and a LINE with extended data as another program wrote
// them in a binary file of release 2018 (8-byte reals, a 64-bit integer
// (160), a binary chunk of 127 bytes and one of 13, one-byte booleans (290),
// two-byte 280-283), and the same groups as text.
const char* const kBinExcerpt[] = {
    "0000415243000500323239004A01314600640041634462456E746974790008004C617965723100640041634462436972",
    "636C65000A000000000000004940140000000000000000001E0000000000000000002800000000000000494064004163",
    "44624172630032000000000000000000330000000000008066400000494D414745000500323439004A01314600640041",
    "634462456E746974790008004C617965723100A0008C0000000000000036017F8C000000010000008400000006000000",
    "05000000F9FFFFFFFFDF7F4000000000000024400000000000000000F9FFFFFFFFDF7F400C0000000080564000000000",
    "00000000FEFFFFFFFF6F82400C000000008056400000000000000000FEFFFFFFFF6F8240000000000000244000000000",
    "00000000F9FFFFFFFFDF7F4000000036010D00000024400000000000000000640041634462526173746572496D616765",
    "005A00000000000A00F9FFFFFFFFDF7F40140000000000000024401E0000000000000000000B00203BB1133BB1D33F15",
    "0000000000000000001F0000000000000000000C0000000000000000001600203BB1133BB1D33F200000000000000000",
    "000D000000000000407040170000000000004070405401323437004600070018010000190132001A0132001B01000022",
    "0100680132343800470001005B00020000000E00000000000000E0BF1800000000000000E0BF0E000000000000387040",
    "1800000000000038704000004C494E45000500323441004A01314600640041634462456E746974790008004C61796572",
    "31006400416344624C696E65000A000000000000E08540140000000000000000001E0000000000000000000B00000000",
    "0000008940150000000000000059401F000000000000000000E9034E455444584600EA037B00F303FD6E902055B358C0",
    "FD034A979A74160AB23F070400000000000000001004A3E8482EFF2109402E040500E80373616D706C65207844617461",
    "20656E74727900EA037D00",
};
const char* const kBinExcerptText[] = {
    "0\nARC\n5\n229\n330\n1F\n100\nAcDbEntity\n8\nLayer1\n100\nAcDbCircle\n10\n50.0\n20\n0.0\n",
    "30\n0.0\n40\n50.0\n100\nAcDbArc\n50\n0.0\n51\n180.0\n0\nIMAGE\n5\n249\n330\n1F\n",
    "100\nAcDbEntity\n8\nLayer1\n160\n140\n",
    "310\n8C00000001000000840000000600000005000000F9FFFFFFFFDF7F4000000000000024400000000000000000F9FFFFFFFFDF7F400C000000008056400000000000000000FEFFFFFFFF6F82400C000000008056400000000000000000FEFFFFFFFF6F824000000000000024400000000000000000F9FFFFFFFFDF7F40000000\n",
    "310\n00000024400000000000000000\n100\nAcDbRasterImage\n90\n0\n10\n509.9999999999996\n",
    "20\n10.0\n30\n0.0\n11\n0.3076923076923084\n21\n0.0\n31\n0.0\n12\n0.0\n",
    "22\n0.3076923076923084\n32\n0.0\n13\n260.0\n23\n260.0\n340\n247\n70\n7\n280\n0\n281\n50\n",
    "282\n50\n283\n0\n290\n0\n360\n248\n71\n1\n91\n2\n14\n-0.5\n24\n-0.5\n14\n259.5\n",
    "24\n259.5\n0\nLINE\n5\n24A\n330\n1F\n100\nAcDbEntity\n8\nLayer1\n100\nAcDbLine\n",
    "10\n700.0\n20\n0.0\n30\n0.0\n11\n800.0\n21\n100.0\n31\n0.0\n1001\nNETDXF\n1002\n{\n",
    "1011\n-98.80207075219\n1021\n0.0704664263417644\n1031\n0.0\n1040\n3.141599999999998\n",
    "1070\n5\n1000\nsample xData entry\n1002\n}\n",
};

std::string binJoined(const char* const* parts, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += parts[i];
    return out;
}

std::string binFromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

TEST(BinaryDxf, AnotherProgramsRecordsReadAsTheTextOfTheirGroups) {
    BinFile bin;
    bin.section("ENTITIES");
    bin.bytes += binFromHex(binJoined(kBinExcerpt, std::size(kBinExcerpt)));
    bin.str(0, "ENDSEC").str(0, "EOF");
    const std::string text = "  0\nSECTION\n  2\nENTITIES\n" + binJoined(kBinExcerptText, std::size(kBinExcerptText)) +
                             "  0\nENDSEC\n  0\nEOF\n";

    auto fromBinary = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(fromBinary.get(), bin.bytes.data(), bin.bytes.size()), Acad::eOk);
    auto fromText = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(fromText.get(), text.data(), text.size()), Acad::eOk);
    const std::string saved = binSave(fromBinary.get());
    EXPECT_EQ(saved, binSave(fromText.get()));
    // Saving writes text.
    EXPECT_EQ(saved.rfind("  0\nSECTION\n", 0), 0u);

    auto arc = binOpen<AcDbArc>(fromBinary.get(), "229");
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->center(), AcGePoint3d(50, 0, 0));
    EXPECT_EQ(arc->radius(), 50.0);
    EXPECT_NEAR(arc->endAngle(), M_PI, 1e-15);
    auto line = binOpen<AcDbLine>(fromBinary.get(), "24A");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->endPoint(), AcGePoint3d(800, 100, 0));
    EXPECT_STREQ(line->layer().kwszPtr(), L"Layer1");
    resbuf* xd = line->xData(L"NETDXF");
    std::vector<int> codes;
    for (resbuf* r = xd; r; r = r->rbnext) {
        codes.push_back(r->restype);
        if (r->restype == 1040) EXPECT_EQ(r->resval.rreal, 3.141599999999998);
        if (r->restype == 1070) EXPECT_EQ(r->resval.rint, 5);
        if (r->restype == 1000) EXPECT_STREQ(r->resval.rstring, L"sample xData entry");
    }
    acutRelRb(xd);
    EXPECT_EQ(codes, (std::vector<int>{1001, 1002, 1011, 1040, 1070, 1000, 1002}));
}

// The independent reader's side: "make VERSION STEM" writes one drawing as
// STEM.txt.dxf and STEM.bin.dxf (binary), "facts FILE" prints what it reads
// of a file: every entity of model space and the blocks (handle, type,
// layer, position, text), and the layers.
const char* const kBinScript = R"(import sys, ezdxf
X, Y = 500000.0, 3000000.0
if sys.argv[1] == 'make':
    ver, stem = sys.argv[2], sys.argv[3]
    doc = ezdxf.new(ver)
    doc.layers.add('ROAD', color=3)
    doc.layers.add('HIDDEN', color=5).off()
    doc.appids.add('ROADAPP')
    msp = doc.modelspace()
    line = msp.add_line((X, Y, 0), (X + 10, Y + 5, 1.25), dxfattribs={'layer': 'ROAD'})
    line.set_xdata('ROADAPP', [(1000, 'K0+100 note'), (1040, 2.5), (1070, -7)])
    msp.add_circle((X + 3, Y + 4), 2.5, dxfattribs={'layer': 'HIDDEN', 'color': 1})
    msp.add_arc((X, Y), 7, 30, 120)
    msp.add_text('K0+100', dxfattribs={'insert': (X + 1, Y + 2), 'height': 2.5, 'rotation': 15})
    block = doc.blocks.new('MARK')
    block.add_circle((0, 0), 1)
    block.add_attdef('NO', (0, 0), dxfattribs={'height': 1})
    msp.add_blockref('MARK', (X + 50, Y + 50)).add_attrib('NO', '7', (X + 50, Y + 50))
    if ver == 'R12':
        msp.add_polyline2d([(X, Y), (X + 20, Y), (X + 20, Y + 8)])
    else:
        msp.add_lwpolyline([(X, Y, 0, 0, 0.5), (X + 20, Y, 0, 0, 0), (X + 20, Y + 8, 0, 0, 0)], format='xyseb')
        msp.add_mtext('Line one\\PLine two', dxfattribs={'insert': (X, Y - 5), 'char_height': 1.5})
    doc.saveas(stem + '.txt.dxf')
    doc.saveas(stem + '.bin.dxf', fmt='bin')
else:
    doc = ezdxf.readfile(sys.argv[2])
    def where(e):
        for name in ('start', 'center', 'insert'):
            if e.dxf.hasattr(name):
                return tuple(e.dxf.get(name))
        if e.dxftype() == 'LWPOLYLINE':
            return tuple(e.get_points('xyb')[0])
        if e.dxftype() == 'POLYLINE':
            return tuple(e.vertices[0].dxf.location)
        return ()
    out = []
    layouts = [('*MODEL', doc.modelspace())] + [(b.name, b) for b in doc.blocks if not b.name.startswith('*')]
    for name, layout in layouts:
        for e in layout:
            text = e.text if e.dxftype() == 'MTEXT' else e.dxf.text if e.dxf.is_supported('text') else ''
            out.append('%s %s %s %s %r %r' % (name, e.dxf.handle, e.dxftype(), e.dxf.layer, where(e), text))
            for a in getattr(e, 'attribs', []):
                out.append('%s %s ATTRIB %s %r %r' % (name, a.dxf.handle, a.dxf.layer, where(a), a.dxf.text))
    for layer in doc.layers:
        out.append('LAYER %s %d %s' % (layer.dxf.name, layer.dxf.color, layer.is_off()))
    print('\n'.join(sorted(out)))
)";

struct BinTempDir {
    fs::path path;
    BinTempDir() {
        char tmpl[] = "/tmp/dxfbinXXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~BinTempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

int binPython(const std::string& python, const fs::path& dir, const std::string& args, std::string& out) {
    std::ofstream(dir / "s.py") << kBinScript;
    const std::string cmd =
        python + " " + (dir / "s.py").string() + " " + args + " >" + (dir / "out.txt").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(dir / "out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return rc;
}

std::string binFileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What the independent writer writes in binary opens (both code widths:
// release 2000 and release 12), and all that the independent reader reads of
// the binary file is in our text save of it.
TEST(BinaryDxf, TheIndependentWritersBinaryOpensAsItsText) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    for (const char* version : {"R2000", "R12"}) {
        SCOPED_TRACE(version);
        BinTempDir dir;
        const fs::path stem = dir.path / "d";
        std::string out;
        ASSERT_EQ(binPython(python, dir.path, std::string("make ") + version + " " + stem.string(), out), 0) << out;
        const std::string bin = binFileText(stem.string() + ".bin.dxf");
        const std::string text = binFileText(stem.string() + ".txt.dxf");
        ASSERT_EQ(bin.compare(0, kBinSentinel.size(), kBinSentinel), 0);
        // Release 12 has one-byte codes: the first is 0 and SECTION follows.
        EXPECT_EQ(bin[23] == 'S', std::string(version) == "R12");

        auto fromBinary = std::make_unique<AcDbDatabase>(false, true);
        AcDbDxfReadReport report;
        ASSERT_EQ(acdbDxfReadBuffer(fromBinary.get(), bin.data(), bin.size(), &report), Acad::eOk);
        EXPECT_TRUE(report.endDamage.empty()) << binNarrow(report.endDamage);
        EXPECT_EQ(report.refused, 0u);
        // Its text opens too (records kept as read keep their values' text,
        // which the two forms spell differently: "1.0", 1.0).
        auto fromText = std::make_unique<AcDbDatabase>(false, true);
        ASSERT_EQ(acdbDxfReadBuffer(fromText.get(), text.data(), text.size()), Acad::eOk);
        EXPECT_EQ(binModelTypes(fromBinary.get()), binModelTypes(fromText.get()));
        const std::string saved = binSave(fromBinary.get());
        const fs::path savedPath = dir.path / "saved.dxf";
        std::ofstream(savedPath, std::ios::binary) << saved;
        std::string theirs, ours;
        ASSERT_EQ(binPython(python, dir.path, "facts " + (stem.string() + ".bin.dxf"), theirs), 0) << theirs;
        ASSERT_EQ(binPython(python, dir.path, "facts " + savedPath.string(), ours), 0) << ours;
        // Every line of what it reads (entities, attributes, layers) in what
        // it reads of our save.
        std::istringstream lines(theirs);
        for (std::string l; std::getline(lines, l);)
            EXPECT_NE(ours.find(l + "\n"), std::string::npos) << l << "\nours:\n" << ours;
        EXPECT_NE(theirs.find("LINE ROAD (500000.0, 3000000.0, 0.0)"), std::string::npos) << theirs;
        EXPECT_NE(theirs.find("LAYER HIDDEN -5 True"), std::string::npos) << theirs;
    }
}

// Values typed by their codes in both code widths: a negative 16-bit
// colour (a layer turned off), a one-byte boolean, 32-bit integers, strings
// holding a line end and a caret, a binary chunk of 200 bytes in extended
// data (codes past 255 are escaped in the one-byte form).
TEST(BinaryDxf, ValuesTakeTheTypesOfTheirCodes) {
    std::string chunk;
    for (int i = 0; i < 200; ++i)
        chunk.push_back(static_cast<char>(i * 7));
    std::string first;
    for (bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "two-byte codes" : "one-byte codes");
        BinFile f(wide);
        f.section("TABLES").str(0, "TABLE").str(2, "LAYER").i16(70, 1);
        f.str(0, "LAYER").str(5, "20").str(100, "AcDbSymbolTableRecord").str(100, "AcDbLayerTableRecord");
        f.str(2, "ROAD").i16(70, 0).i16(62, -7).str(6, "CONTINUOUS").flag(290, 0).i16(370, 50);
        f.str(0, "ENDTAB").str(0, "ENDSEC");
        f.section("ENTITIES").line("A1", "ROAD", kBinX, kBinY).i16(370, 35).i32(420, 0x00FF8000);
        f.str(1001, "ROADAPP").str(1000, "K0+100\nstake ^J").chunk(1004, chunk).i32(1071, -123456789);
        f.str(0, "ENDSEC").str(0, "EOF");

        auto db = std::make_unique<AcDbDatabase>(false, true);
        ASSERT_EQ(acdbDxfReadBuffer(db.get(), f.bytes.data(), f.bytes.size()), Acad::eOk);
        auto line = binOpen<AcDbLine>(db.get(), "A1");
        ASSERT_TRUE(line);
        EXPECT_EQ(line->startPoint(), AcGePoint3d(kBinX, kBinY, 0));
        EXPECT_EQ(line->lineWeight(), AcDb::kLnWt035);
        EXPECT_EQ(line->color().red(), 255);
        EXPECT_EQ(line->color().green(), 128);
        resbuf* xd = line->xData(L"ROADAPP");
        int seen = 0;
        for (resbuf* r = xd; r; r = r->rbnext) {
            if (r->restype == 1000) {
                EXPECT_STREQ(r->resval.rstring, L"K0+100\nstake ^J");
                ++seen;
            }
            if (r->restype == 1004) {
                EXPECT_EQ(std::string(r->resval.rbinary.buf, static_cast<std::size_t>(r->resval.rbinary.clen)),
                          chunk);
                ++seen;
            }
            if (r->restype == 1071) {
                EXPECT_EQ(r->resval.rlong, -123456789);
                ++seen;
            }
        }
        acutRelRb(xd);
        EXPECT_EQ(seen, 3);
        auto layer = binOpen<AcDbLayerTableRecord>(db.get(), "20");
        ASSERT_TRUE(layer);
        EXPECT_TRUE(layer->isOff());
        EXPECT_EQ(layer->color().colorIndex(), 7);
        EXPECT_EQ(layer->lineWeight(), AcDb::kLnWt050);
        // Both widths make one drawing.
        const std::string saved = binSave(db.get());
        if (first.empty())
            first = saved;
        else
            EXPECT_EQ(saved, first);
    }
}

// Damage that refuses a file: the status, and a message that names the
// file binary DXF and says where its reading stopped.
TEST(BinaryDxf, DamagedFilesAreRefusedSayingWhere) {
    struct Case {
        const char* name;
        std::string bytes;
        Acad::ErrorStatus status;
        std::string message;
    };
    std::vector<Case> cases;
    {
        std::string b = twoLines(true).bytes;
        b[20] = 'X';
        cases.push_back({"a damaged sentinel", b, Acad::eInvalidDxfCode,
                         "The file is binary DXF, damaged at byte 18: its sentinel is damaged (eInvalidDxfCode)"});
    }
    for (int code : {2304, 1072, 85}) {
        BinFile f;
        f.section("ENTITIES").line("A1", "ROAD", kBinX, kBinY);
        const std::size_t at = f.bytes.size();
        f.code(code).str(0, "ENDSEC").str(0, "EOF");
        cases.push_back({"a code without a value type", f.bytes, Acad::eInvalidDxfCode,
                         "The file is binary DXF, damaged at byte " + std::to_string(at) + " (group 12, code " +
                             std::to_string(code) + "): its group code has no value type (eInvalidDxfCode)"});
    }
    {
        BinFile f;
        f.section("ENTITIES");
        const std::size_t at = f.bytes.size();
        f.str(999, std::string((1u << 20) + 1, 'x')).str(0, "ENDSEC").str(0, "EOF");
        cases.push_back({"a string over 1 MiB", f.bytes, Acad::eBadDxfSequence,
                         "The file is binary DXF, damaged at byte " + std::to_string(at) +
                             " (group 3, code 999): a string is longer than the reader takes (eBadDxfSequence)"});
    }
    {
        // Cut off inside HEADER: in its value, in its code.
        BinFile f;
        f.section("HEADER").str(9, "$ACADVER");
        const std::size_t at = f.bytes.size();
        f.code(1);
        cases.push_back({"cut off inside a header value", f.bytes + "AC10", Acad::eBadDxfSequence,
                         "The file is binary DXF, damaged at byte " + std::to_string(at) +
                             " (group 4, code 1): it ends inside a group (eBadDxfSequence)"});
        cases.push_back({"cut off inside a header code", f.bytes.substr(0, at + 1), Acad::eBadDxfSequence,
                         "The file is binary DXF, damaged at byte " + std::to_string(at) +
                             " (group 4): it ends inside a group (eBadDxfSequence)"});
    }
    cases.push_back({"the sentinel alone", kBinSentinel, Acad::eBadDxfSequence,
                     "The file is binary DXF: its 0 groups, to byte 22, do not make a drawing the reader takes "
                     "(eBadDxfSequence)"});
    {
        BinFile f;
        f.str(0, "ENDSEC").str(0, "EOF");
        cases.push_back({"groups that make no drawing", f.bytes, Acad::eBadDxfSequence,
                         "The file is binary DXF: its 2 groups, to byte " + std::to_string(f.bytes.size()) +
                             ", do not make a drawing the reader takes (eBadDxfSequence)"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = std::make_unique<AcDbDatabase>(false, true);
        AcDbDxfReadReport report;
        EXPECT_EQ(acdbDxfReadBuffer(db.get(), c.bytes.data(), c.bytes.size(), &report), c.status);
        EXPECT_EQ(binNarrow(report.refusal), c.message);
        if (c.status != Acad::eOk) EXPECT_TRUE(binModelTypes(db.get()).empty());
    }
}

// Damage at the end of ENTITIES is read as in a text file: the records a 0
// group ends are kept, the one the file ends in is left out wherever it was
// cut (between two of its groups too: the groups it lost would be made-up
// values), and the report names the damage and what it left out.
TEST(BinaryDxf, DamageAtTheEndKeepsTheCompleteRecords) {
    const std::string whole = twoLines(true).bytes;
    BinFile upToSecond;
    upToSecond.section("ENTITIES").line("A1", "ROAD", kBinX, kBinY).str(0, "LINE").str(5, "A2").str(8, "ROAD");
    const std::size_t inSecond = upToSecond.bytes.size();
    BinFile withChunk = upToSecond;
    withChunk.str(1001, "ROADAPP").code(1004);
    withChunk.bytes += std::string("\x0A\x01\x02\x03", 4);
    const std::wstring leftOut = L"; its last record, LINE, is not whole and is left out";
    struct Case {
        std::string name;
        std::string bytes;
        std::size_t lines;
        std::wstring damage;
    };
    std::vector<Case> cases = {
        {"cut inside a real", upToSecond.bytes + std::string("\x0A\x00\x00\x00", 4), 1,
         L"its last group is cut off" + leftOut},
        {"cut inside a code", upToSecond.bytes + std::string("\x0A", 1), 1, L"its last group is cut off" + leftOut},
        {"cut inside a string", upToSecond.bytes.substr(0, inSecond - 2), 1, L"its last group is cut off" + leftOut},
        {"cut inside a binary chunk", withChunk.bytes, 1, L"its last group is cut off" + leftOut},
        {"cut before ENDSEC", whole.substr(0, whole.size() - 15), 1, L"it ends inside a section" + leftOut},
        {"cut inside ENDSEC", whole.substr(0, whole.size() - 12), 2, L"its last group is cut off"},
        {"cut before EOF", whole.substr(0, whole.size() - 6), 2, L"it ends without its EOF"},
        {"an R12 file cut after the start x of its second line (another program's)",
         binData("binary-cut-after-start-x.dxf"), 1, L"it ends inside a section" + leftOut},
    };
    // Cut between every two groups of the second line, in both code widths.
    for (bool wide : {true, false}) {
        BinFile f(wide);
        f.section("ENTITIES").line("A1", "ROAD", kBinX, kBinY).str(0, "LINE");
        std::vector<std::pair<std::string, std::size_t>> ends = {{"LINE", f.bytes.size()}};
        auto after = [&](const char* what) { ends.emplace_back(what, f.bytes.size()); };
        f.str(5, "A2"), after("handle");
        f.str(8, "ROAD"), after("layer");
        f.real(10, kBinX + 20), after("start x");
        f.real(20, kBinY), after("start y");
        f.real(30, 0), after("start z");
        f.real(11, kBinX + 30), after("end x");
        f.real(21, kBinY + 5), after("end y");
        f.real(31, 0), after("end z");
        for (const auto& [what, at] : ends)
            cases.push_back({std::string(wide ? "two" : "one") + "-byte codes, cut after the " + what,
                             f.bytes.substr(0, at), 1, L"it ends inside a section" + leftOut});
        f.code(0);
        cases.push_back({std::string(wide ? "two" : "one") + "-byte codes, cut after the next 0 code", f.bytes, 2,
                         L"its last group is cut off"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = std::make_unique<AcDbDatabase>(false, true);
        AcDbDxfReadReport report;
        ASSERT_EQ(acdbDxfReadBuffer(db.get(), c.bytes.data(), c.bytes.size(), &report), Acad::eOk);
        EXPECT_EQ(report.endDamage, L"the file is damaged at its end: " + c.damage);
        EXPECT_TRUE(report.refusal.empty());
        // The lines as they were written, and no other.
        std::vector<AcGePoint3d> ends;
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        for (const AcDbObjectId& id : ms->entityIds()) {
            AcDbLine* l = nullptr;
            ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
            ends.push_back(l->startPoint());
            ends.push_back(l->endPoint());
            l->close();
        }
        ms->close();
        ASSERT_EQ(ends.size(), 2 * c.lines);
        for (std::size_t i = 0; i < ends.size(); ++i)
            EXPECT_EQ(ends[i], AcGePoint3d(kBinX + 20 * (i / 2) + 10 * (i % 2), kBinY + 5 * (i % 2), 0)) << i;
    }
}

} // namespace
