// Drawings of other programs through a plain open and save: what the file
// gave is what the save holds, as another reader (ezdxf) reads both; colour
// indexes beside true colours, spline flags and knots, dimension groups the
// dimension does not draw by, record names as written, text in files that
// name no code page, the order of an insert's attributes.
#include <iconv.h>
#include "base/codepage.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbproxy.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "db/entdata.h"
#include "ge/getol.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iconv.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace keptdxf {
namespace {

namespace fs = std::filesystem;

const double kX = 500000.0, kY = 3000000.0;

// A drawing of platform/db/tests/data, as its bytes.
std::string dataFile(const char* name) {
    const char* src = std::getenv("SUITE_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/platform/db/tests/data/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A folder of its own for a test's files.
fs::path scratch(const char* what) {
    const fs::path dir = fs::temp_directory_path() / (std::string(what) + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// The model-space entities, in order, opened for read one at a time.
void eachEntity(AcDbDatabase* db, const std::function<void(AcDbEntity*)>& fn) {
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
        fn(e);
        e->close();
    }
}

// The object of that handle, opened for read (the caller closes it).
template <class T> T* byHandle(AcDbDatabase* db, const wchar_t* handle) {
    AcDbObjectId id;
    if (db->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk) return nullptr;
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    T* t = T::cast(o);
    if (t == nullptr) o->close();
    return t;
}

AcDbLayerTableRecord* layerNamed(AcDbDatabase* db, const wchar_t* name) {
    AcDbLayerTable* t = nullptr;
    if (db->getLayerTable(t, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbLayerTableRecord* r = nullptr;
    t->getAt(name, r, AcDb::kForRead);
    t->close();
    return r;
}

// The value of the first group `code` of the record of that handle in a
// file's text ("" when none).
std::string groupOf(const std::string& text, const std::string& handle, int code) {
    std::istringstream in(text);
    std::string c, v;
    bool inside = false;
    std::vector<std::pair<int, std::string>> record;
    while (std::getline(in, c) && std::getline(in, v)) {
        if (!v.empty() && v.back() == '\r') v.pop_back();
        // (A text that is no DXF past here: its groups end.)
        if (c.find_first_of("0123456789") == std::string::npos ||
            c.find_first_not_of(" -0123456789\r") != std::string::npos)
            break;
        const int k = std::stoi(c);
        if (k == 0) {
            if (inside) break;
            record.clear();
        }
        if (k == 5 && v == handle) inside = true;
        record.emplace_back(k, v);
    }
    if (!inside) return "";
    for (const auto& [k, v] : record)
        if (k == code) return v;
    return "";
}

// Reads text (nothing left out, no records merged), saves it.
std::string readAndSave(AcDbDatabase* db, const std::string& text) {
    AcDbDxfReadReport report;
    EXPECT_EQ(acdbDxfReadBuffer(db, text.data(), text.size(), &report), Acad::eOk);
    EXPECT_EQ(report.leftOut, 0u);
    EXPECT_TRUE(report.mergedRecords.empty());
    std::string saved;
    EXPECT_EQ(acdbDxfWriteString(db, saved), Acad::eOk);
    return saved;
}

// What ezdxf reads of each layer and each model-space entity (all its DXF
// attributes; a spline's knots, weights and points, an MTEXT's text, an
// insert's attributes in order), and what its audit says: for each pair of
// files an original and a save, every attribute of the original that the
// save does not have as the original has it ("lost"), and every audit
// message of the save that the original does not get ("audit").
const char kCompare[] = R"(import sys, ezdxf
def value(v):
    if hasattr(v, 'x'): return tuple(round(c, 9) for c in v)
    if isinstance(v, float): return round(v, 9)
    return v
def read(name):
    doc = ezdxf.readfile(name)
    out = {}
    for l in doc.layers:
        out['LAYER ' + l.dxf.name] = {k: value(v) for k, v in l.dxf.all_existing_dxf_attribs().items()}
    for e in doc.modelspace():
        d = {k: value(v) for k, v in e.dxf.all_existing_dxf_attribs().items()}
        if e.dxftype() == 'SPLINE':
            d['knots'] = [value(k) for k in e.knots]
            d['weights'] = [value(w) for w in e.weights]
            d['control points'] = [value(p) for p in e.control_points]
            d['fit points'] = [value(p) for p in e.fit_points]
        if e.dxftype() == 'MTEXT': d['text'] = e.text
        if e.dxftype() == 'INSERT': d['attributes'] = [a.dxf.tag for a in e.attribs]
        out[e.dxftype() + ' ' + e.dxf.handle] = d
    audit = doc.audit()
    return out, set(m.message for m in audit.errors + audit.fixes)
args = sys.argv[1:]
for original, saved in zip(args[0::2], args[1::2]):
    (a, audit_a), (b, audit_b) = read(original), read(saved)
    print(original.split('/')[-1], len(a))
    for key, attribs in a.items():
        for k, v in attribs.items():
            if b.get(key, {}).get(k) != v: print('lost', key, k, v, b.get(key, {}).get(k))
    for m in audit_b - audit_a: print('audit', m)
)";

// A drawing as ezdxf makes it: dimensions with the groups they keep at
// their defaults (line spacing factor 1, leader length 0, version 0, the
// angular dimension's 16), an LWPOLYLINE naming the default material, and
// an insert whose attributes do not follow the order of their handles.
const char kMake[] = R"(import sys, ezdxf
doc = ezdxf.new('R2010', setup=True)
msp = doc.modelspace()
X, Y = 500000, 3000000
d = msp.add_linear_dim(base=(X + 3, Y + 7), p1=(X, Y), p2=(X + 10, Y), dimstyle='EZDXF')
d.render()
d.dimension.dxf.line_spacing_factor = 1.0
r = msp.add_radius_dim(center=(X + 50, Y), radius=5, angle=45, dimstyle='EZ_RADIUS')
r.render()
r.dimension.dxf.leader_length = 0
a = msp.add_angular_dim_3p(base=(X + 100, Y + 10), center=(X + 100, Y), p1=(X + 110, Y), p2=(X + 100, Y + 10))
a.render()
pl = msp.add_lwpolyline([(X, Y + 20), (X + 10, Y + 25)])
pl.dxf.material_handle = doc.materials.get('Global').dxf.handle
blk = doc.blocks.new('STAKE')
for t in ('A', 'B', 'C'): blk.add_attdef(t, (0, 0))
ins = msp.add_blockref('STAKE', (X, Y + 40))
for i, t in enumerate(('A', 'B', 'C')): ins.add_attrib(t, t.lower(), (X, Y + 40 + i))
ins.attribs[:] = [ins.attribs[2], ins.attribs[0], ins.attribs[1]]
doc.saveas(sys.argv[1])
)";

struct Drawing {
    const char* name;
    // Checks of the drawing as read and as read from its save (with that
    // save's text).
    std::function<void(AcDbDatabase*, const std::string& saved)> check;
};

std::vector<Drawing> caseDrawings() {
    return {
        {"truecolor-index.dxf",
         [](AcDbDatabase* db, const std::string& saved) {
             // Both values as the file gives them, for entities and the layer.
             struct Want {
                 const wchar_t* handle;
                 const char* text;
                 int index;
                 Adesk::UInt32 rgb;
             };
             for (const Want& w : {Want{L"30", "30", 250, 0x444444}, Want{L"31", "31", 250, 0x444444},
                                   Want{L"32", "32", 8, 0x808080}}) {
                 AcDbEntity* e = byHandle<AcDbEntity>(db, w.handle);
                 ASSERT_NE(e, nullptr);
                 EXPECT_TRUE(e->color().isByColor());
                 EXPECT_EQ(e->color().colorIndex(), w.index);
                 EXPECT_EQ(e->color().rgb(), w.rgb);
                 e->close();
                 EXPECT_EQ(groupOf(saved, w.text, 62), std::to_string(w.index));
                 EXPECT_EQ(groupOf(saved, w.text, 420), std::to_string(w.rgb));
             }
             AcDbLayerTableRecord* doors = layerNamed(db, L"DOORS");
             ASSERT_NE(doors, nullptr);
             EXPECT_EQ(doors->color().colorIndex(), 250);
             EXPECT_EQ(doors->color().rgb(), 0x444444u);
             doors->close();
             EXPECT_EQ(groupOf(saved, "2F", 62), "250");
         }},
        {"spline-3d.dxf",
         [](AcDbDatabase*, const std::string& saved) { EXPECT_EQ(groupOf(saved, "2F", 70), "0"); }},
        {"spline-periodic-rational.dxf",
         [](AcDbDatabase* db, const std::string& saved) {
             AcDbSpline* s = byHandle<AcDbSpline>(db, L"2F");
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->numControlPoints(), 4);
             EXPECT_TRUE(s->isClosed());
             s->close();
             EXPECT_EQ(groupOf(saved, "2F", 70), "7");
             EXPECT_EQ(groupOf(saved, "2F", 72), "5");
             EXPECT_EQ(groupOf(saved, "2F", 41), "3");
         }},
        {"spline-weights-not-rational.dxf",
         [](AcDbDatabase* db, const std::string& saved) {
             // Drawn as its flags say (not rational); its weights written
             // back as read.
             AcDbSpline* s = byHandle<AcDbSpline>(db, L"2F");
             ASSERT_NE(s, nullptr);
             EXPECT_FALSE(s->isRational());
             s->close();
             EXPECT_EQ(groupOf(saved, "2F", 70), "8");
             EXPECT_EQ(groupOf(saved, "2F", 41), "3");
         }},
        {"dimension-insert-12.dxf",
         [](AcDbDatabase*, const std::string& saved) {
             // The insertion point of the block's copies, and the text
             // attachment.
             ASSERT_FALSE(groupOf(saved, "2F", 12).empty());
             EXPECT_DOUBLE_EQ(std::stod(groupOf(saved, "2F", 12)), kX + 3);
             EXPECT_DOUBLE_EQ(std::stod(groupOf(saved, "2F", 22)), kY + 7);
             EXPECT_EQ(groupOf(saved, "2F", 71), "5");
         }},
        {"layer-name-outside-rule.dxf",
         [](AcDbDatabase* db, const std::string&) {
             const wchar_t* name = L"Layer \"special\" /\\ chars";
             int lines = 0;
             eachEntity(db, [&](AcDbEntity* e) {
                 EXPECT_STREQ(e->layer().kwszPtr(), name);
                 ++lines;
             });
             EXPECT_EQ(lines, 3);
             AcDbLayerTableRecord* l = layerNamed(db, name);
             ASSERT_NE(l, nullptr);
             EXPECT_EQ(l->color().colorIndex(), 3);
             l->close();
         }},
        {"codepage-undefined-degree.dxf",
         [](AcDbDatabase* db, const std::string&) {
             std::vector<std::wstring> texts;
             eachEntity(db, [&](AcDbEntity* e) {
                 if (auto* m = AcDbMText::cast(e)) texts.push_back(m->contentsConst());
                 if (auto* t = AcDbText::cast(e)) texts.push_back(t->textStringConst());
             });
             EXPECT_EQ(texts, (std::vector<std::wstring>{L"Slope 77\u00B0", L"Angle 95\u00B0"}));
         }},
    };
}

// Drawings other programs write, opened and saved, and the save opened and
// saved again: each keeps what its original had, in memory and as ezdxf
// reads the original and the saves, and ezdxf's audit finds nothing in a
// save that it does not find in the original (an irregular spline it
// reports in both).
TEST(DxfOtherWriters, DrawingsOfOtherProgramsKeepWhatTheyHadThroughASave) {
    const fs::path dir = scratch("dxfkept");
    const std::string python = platform::test::EzdxfPython();
    std::vector<std::pair<std::string, std::string>> originals; // name, text
    for (const Drawing& d : caseDrawings()) {
        originals.emplace_back(d.name, dataFile(d.name));
        ASSERT_FALSE(originals.back().second.empty()) << d.name;
    }
    if (!python.empty()) {
        std::ofstream(dir / "make.py") << kMake;
        std::string out;
        ASSERT_EQ(platform::test::RunPython(python, dir / "make.py", (dir / "ezdxf.dxf").string(), out), 0)
            << out;
        std::ifstream in(dir / "ezdxf.dxf", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        originals.emplace_back("ezdxf.dxf", ss.str());
    }
    const std::vector<Drawing> checks = caseDrawings();
    std::string pairs, expected;
    for (std::size_t i = 0; i < originals.size(); ++i) {
        const auto& [name, text] = originals[i];
        SCOPED_TRACE(name);
        AcDbDatabase first(false, true), second(false, true);
        const std::string saved = readAndSave(&first, text);
        const std::string resaved = readAndSave(&second, saved);
        if (i < checks.size()) {
            checks[i].check(&first, saved);
            checks[i].check(&second, resaved);
        }
        const fs::path original = dir / name, one = dir / ("saved-" + name), two = dir / ("resaved-" + name);
        std::ofstream(original, std::ios::binary) << text;
        std::ofstream(one, std::ios::binary) << saved;
        std::ofstream(two, std::ios::binary) << resaved;
        pairs += " " + original.string() + " " + one.string() + " " + original.string() + " " + two.string();
    }
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::ofstream(dir / "compare.py") << kCompare;
    std::string printed;
    EXPECT_EQ(platform::test::RunPython(python, dir / "compare.py", pairs, printed), 0) << printed;
    EXPECT_EQ(printed.find("lost"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("audit"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Traceback"), std::string::npos) << printed;
    // Every drawing was compared.
    for (const auto& original : originals)
        EXPECT_NE(printed.find(original.first + " "), std::string::npos) << original.first << "\n" << printed;
    if (!HasFailure()) fs::remove_all(dir);
}

// A file in the shape other programs write: a HEADER with $ACADVER (and
// $DWGCODEPAGE when given), the LAYER table with `layers`, then ENTITIES.
std::string otherFile(const char* version, const char* codePage, const std::string& layers,
                      const std::string& entities) {
    std::string out = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n" + std::string(version) + "\n";
    if (codePage) out += "  9\n$DWGCODEPAGE\n  3\n" + std::string(codePage) + "\n";
    out += "  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n2\n" + layers +
           "  0\nENDTAB\n  0\nENDSEC\n";
    return out + "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}
std::string layerRecord(const std::string& name, int color) {
    return "  0\nLAYER\n  2\n" + name + "\n 70\n0\n 62\n" + std::to_string(color) + "\n  6\nCONTINUOUS\n";
}
std::string lineOn(const std::string& layer, double dy) {
    return "  0\nLINE\n  8\n" + layer + "\n 10\n" + std::to_string(kX) + "\n 20\n" + std::to_string(kY + dy) +
           "\n 30\n0\n 11\n" + std::to_string(kX + 10) + "\n 21\n" + std::to_string(kY + dy) + "\n 31\n0\n";
}

// The layers of the drawing's lines, in order, and each layer's colour.
std::vector<std::pair<std::wstring, int>> lineLayers(AcDbDatabase* db) {
    std::vector<std::pair<std::wstring, int>> out;
    eachEntity(db, [&](AcDbEntity* e) {
        AcDbLayerTableRecord* l = nullptr;
        if (acdbOpenObject(l, e->layerId(), AcDb::kForRead) != Acad::eOk) return;
        out.emplace_back(l->name(), l->color().colorIndex());
        l->close();
    });
    return out;
}

// A record's name is its name as written, blanks included, wherever records
// are made, renamed or read: a layer "RD " beside "RD" (made through the
// entity lists, as LISP's entmake makes it) and a text style renamed to
// "TRAIL " beside "TRAIL" stay two records through a save and the next
// opening, each entity on its own layer with its colour. A file's records
// named alike but for the case of their letters are read as one, and the
// report names them.
TEST(DxfOtherWriters, RecordNamesKeepTheirBlanksThroughASave) {
    AcDbDatabase db(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    auto layer = [](const wchar_t* name, int color) {
        resbuf* list = acutBuildList(0, L"LAYER", 100, L"AcDbSymbolTableRecord", 100, L"AcDbLayerTableRecord", 2,
                                     name, 70, 0, 62, color, 6, L"Continuous", 0);
        const int rc = acdbEntMake(list);
        acutRelRb(list);
        return rc;
    };
    auto line = [](const wchar_t* layer, double dy) {
        ads_point a = {kX, kY + dy, 0}, b = {kX + 10, kY + dy, 0};
        resbuf* list = acutBuildList(0, L"LINE", 8, layer, 10, a, 11, b, 0);
        const int rc = acdbEntMake(list);
        acutRelRb(list);
        return rc;
    };
    ASSERT_EQ(layer(L"RD", 1), RTNORM);
    ASSERT_EQ(layer(L"RD ", 3), RTNORM) << acdbErrorStatus();
    ASSERT_EQ(line(L"RD", 1), RTNORM);
    ASSERT_EQ(line(L"RD ", 0), RTNORM);
    // A style renamed through its list to "TRAIL " beside "TRAIL".
    AcDbTextStyleTable* styles = nullptr;
    ASSERT_EQ(db.getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId renamedId;
    for (const wchar_t* name : {L"TRAIL", L"KERB"}) {
        auto* st = new AcDbTextStyleTableRecord;
        ASSERT_EQ(st->setName(name), Acad::eOk);
        ASSERT_EQ(styles->add(renamedId, st), Acad::eOk);
        st->close();
    }
    styles->close();
    ads_name renamed;
    ASSERT_EQ(acdbGetAdsName(renamed, renamedId), Acad::eOk);
    resbuf* mod = acutBuildList(-1, renamed, 2, L"TRAIL ", 0);
    EXPECT_EQ(acdbEntMod(mod), RTNORM) << acdbErrorStatus();
    acutRelRb(mod);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    const std::vector<std::pair<std::wstring, int>> made = {{L"RD", 1}, {L"RD ", 3}};
    EXPECT_EQ(lineLayers(&db), made);

    std::string saved;
    ASSERT_EQ(acdbDxfWriteString(&db, saved), Acad::eOk);
    AcDbDatabase again(false, true);
    const std::string resaved = readAndSave(&again, saved);
    EXPECT_EQ(lineLayers(&again), made);
    AcDbTextStyleTable* read = nullptr;
    ASSERT_EQ(again.getTextStyleTable(read, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(read->has(L"TRAIL"));
    EXPECT_TRUE(read->has(L"TRAIL "));
    read->close();
    EXPECT_EQ(resaved, saved);

    // Another program's file: blanks before and after, and a name that
    // differs only in case.
    const std::string text = otherFile("AC1009", nullptr,
                                       layerRecord("RD", 1) + layerRecord(" RD", 2) + layerRecord("RD ", 3) +
                                           layerRecord("Road", 4) + layerRecord("ROAD", 5),
                                       lineOn("RD", 0) + lineOn(" RD", 1) + lineOn("RD ", 2) + lineOn("ROAD", 3));
    AcDbDatabase other(false, true);
    AcDbDxfReadReport report;
    ASSERT_EQ(acdbDxfReadBuffer(&other, text.data(), text.size(), &report), Acad::eOk);
    EXPECT_EQ(lineLayers(&other), (std::vector<std::pair<std::wstring, int>>{
                                      {L"RD", 1}, {L" RD", 2}, {L"RD ", 3}, {L"Road", 4}}));
    EXPECT_EQ(report.mergedRecords, std::vector<std::wstring>{L"LAYER \"ROAD\" as \"Road\""});
}

// A layer name outside the naming rule (a quote, a slash, a backslash, a
// '<' or a '|', as other programs write them) is kept as the file gives it:
// its entities stay on it through a save, the next opening, and a copy of
// the drawing (wblock). Making or renaming a record so is still refused.
TEST(DxfOtherWriters, LayerNamesOutsideTheRuleAreKeptAsRead) {
    const std::vector<std::string> names = {"Layer \"special\" /\\ chars", "A<B", "XREF|ROAD", "K0+100;a"};
    std::string layers, lines;
    for (std::size_t i = 0; i < names.size(); ++i) {
        layers += layerRecord(names[i], static_cast<int>(i) + 1);
        lines += lineOn(names[i], static_cast<double>(i));
    }
    std::vector<std::pair<std::wstring, int>> want;
    for (std::size_t i = 0; i < names.size(); ++i)
        want.emplace_back(platform::Utf8ToWide(names[i]), static_cast<int>(i) + 1);
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, otherFile("AC1015", "ANSI_1252", layers, lines));
    EXPECT_EQ(lineLayers(&db), want);
    AcDbDatabase again(false, true);
    readAndSave(&again, saved);
    EXPECT_EQ(lineLayers(&again), want);
    AcDbDatabase* copy = nullptr;
    ASSERT_EQ(db.wblock(copy), Acad::eOk);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(lineLayers(copy), want);
    delete copy;

    // Made or renamed so: refused.
    AcDbLayerTableRecord* rec = layerNamed(&db, L"A<B");
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->upgradeOpen(), Acad::eOk);
    EXPECT_EQ(rec->setName(L"A>B"), Acad::eInvalidSymbolTableName);
    EXPECT_EQ(rec->setName(L"AB"), Acad::eOk);
    rec->close();
    auto* fresh = new AcDbLayerTableRecord;
    EXPECT_EQ(fresh->setName(L"C/D"), Acad::eInvalidSymbolTableName);
    delete fresh;
}

// Text of a file that names no code page, or UNDEFINED, or whose bytes are
// not valid in the page it names, loses no byte: valid UTF-8 is read as
// UTF-8, else bytes valid in the session's code page (GBK) as those, else
// as Windows-1252; names read so are the names entities find their layer
// by; the save writes back what was read.
TEST(DxfOtherWriters, TextOfFilesWithoutACodePageLosesNoByte) {
    ASSERT_EQ(platform::AnsiCodePage(), 936u);
    struct Case {
        const char* name;
        const char* version;
        const char* codePage;
        std::string bytes;
        std::wstring read;
    } cases[] = {
        {"a degree sign of Windows-1252, UNDEFINED", "AC1018", "UNDEFINED", "77\xB0", L"77\u00B0"},
        {"the same without a code page", "AC1018", nullptr, "77\xB0", L"77\u00B0"},
        {"GBK text, UNDEFINED", "AC1018", "UNDEFINED", "\xB5\xC0\xC2\xB7 K0", L"\u9053\u8DEF K0"},
        {"UTF-8, UNDEFINED", "AC1018", "UNDEFINED", "77\xC2\xB0", L"77\u00B0"},
        {"a byte that is no UTF-8 in a UTF-8 release", "AC1032", nullptr, "95\xB0", L"95\u00B0"},
        {"a byte the named page lacks", "AC1015", "ANSI_932", "\x81", L"\u0081"},
        {"Windows-1252, named", "AC1015", "ANSI_1252", "\xB0\xE9", L"\u00B0\u00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = otherFile(c.version, c.codePage, layerRecord("L" + c.bytes, 2),
                                           "  0\nTEXT\n  5\n40\n  8\nL" + c.bytes + "\n 10\n" + std::to_string(kX) +
                                               "\n 20\n" + std::to_string(kY) + "\n 30\n0\n 40\n2.5\n  1\n" +
                                               c.bytes + "\n");
        AcDbDatabase db(false, true), again(false, true);
        const std::string saved = readAndSave(&db, text);
        readAndSave(&again, saved);
        for (AcDbDatabase* d : {&db, &again}) {
            AcDbText* t = byHandle<AcDbText>(d, L"40");
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(std::wstring(t->textStringConst()), c.read);
            EXPECT_EQ(std::wstring(t->layer().kwszPtr()), L"L" + c.read);
            t->close();
            AcDbLayerTableRecord* l = layerNamed(d, (L"L" + c.read).c_str());
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->color().colorIndex(), 2);
            l->close();
        }
        EXPECT_EQ(groupOf(saved, "40", 1), platform::WideToUtf8(c.read));
        EXPECT_TRUE(platform::IsValidUtf8(saved));
    }
    // A record of a kind the reader keeps as read: its type and texts too
    // (a lone 0xB0 is no GBK, B0 4D would be).
    const std::string raw = otherFile("AC1018", "UNDEFINED", "",
                                      "  0\nSTAKEMARK\xB0\n  5\n41\n100\nAcDbEntity\n  8\n0\n100\nStakeMark\n"
                                      "  1\nK0+100 77\xB0\n");
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, raw);
    EXPECT_NE(saved.find("\nSTAKEMARK\u00B0\n  5\n41\n"), std::string::npos);
    EXPECT_EQ(groupOf(saved, "41", 1), "K0+100 77\u00B0");
    EXPECT_TRUE(platform::IsValidUtf8(saved));
}

// Bytes in a code page as the C library decodes them (an independent
// decoder): false when they are not valid there.
bool decodedIn(const char* page, const std::string& bytes, std::wstring& out) {
    iconv_t cd = iconv_open("WCHAR_T", page);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string in = bytes;
    std::wstring buf(bytes.size() + 1, L'\0');
    char* from = in.data();
    std::size_t left = in.size(), room = buf.size() * sizeof(wchar_t);
    char* to = reinterpret_cast<char*>(buf.data());
    const bool ok = iconv(cd, &from, &left, &to, &room) != static_cast<std::size_t>(-1) && left == 0;
    iconv_close(cd);
    if (ok) out.assign(buf.data(), (buf.size() * sizeof(wchar_t) - room) / sizeof(wchar_t));
    return ok;
}

// A drawing of a release before 2007 that names its code page is read in
// that page, whatever else its bytes could be: every GB2312 character of a
// GBK drawing (930 of them are valid UTF-8 bytes as well, "路" being "·"),
// a text made of those alone, a layer named by one, Windows-1252 bytes that
// are also UTF-8 ("Ã©"). A file whose text is not valid in the page it
// names while valid UTF-8 (a writer that names a page and writes UTF-8) is
// read as UTF-8, all of it, the text that would be valid in the page too.
TEST(DxfOtherWriters, TextOfAnOlderDrawingIsReadInTheCodePageItNames) {
    auto textEntity = [](int handle, const std::string& bytes) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", handle);
        return "  0\nTEXT\n  5\n" + std::string(hex) + "\n  8\n0\n 10\n" + std::to_string(kX) + "\n 20\n" +
               std::to_string(kY) + "\n 30\n0\n 40\n2.5\n  1\n" + bytes + "\n";
    };
    // Every text of a drawing, in its order.
    auto texts = [](AcDbDatabase* db) {
        std::vector<std::wstring> out;
        eachEntity(db, [&](AcDbEntity* e) {
            if (auto* t = AcDbText::cast(e)) out.emplace_back(t->textStringConst());
        });
        return out;
    };
    // The GB2312 characters, as GBK bytes and as the C library reads them,
    // and those of them whose bytes are valid UTF-8.
    std::vector<std::pair<std::string, std::wstring>> all, alsoUtf8;
    for (int lead = 0xB0; lead <= 0xF7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            std::wstring w;
            if (!decodedIn("GB2312", bytes, w)) continue;
            all.emplace_back(bytes, w);
            if (platform::IsValidUtf8(bytes)) alsoUtf8.emplace_back(bytes, w);
        }
    ASSERT_EQ(all.size(), 6763u);
    ASSERT_GT(alsoUtf8.size(), 900u);
    struct Case {
        const char* name;
        const char* codePage;
        std::vector<std::pair<std::string, std::wstring>> texts;
    };
    std::vector<Case> cases;
    cases.push_back({"every GB2312 character", "ANSI_936", all});
    // Strings of the characters that are also UTF-8, two to seven long.
    std::vector<std::pair<std::string, std::wstring>> strings;
    for (std::size_t i = 0; i + 7 <= alsoUtf8.size(); i += 7) {
        std::string bytes;
        std::wstring w;
        for (std::size_t k = 0; k < 2 + i % 6; ++k) {
            bytes += alsoUtf8[i + k].first;
            w += alsoUtf8[i + k].second;
        }
        strings.emplace_back("K0+100 " + bytes, L"K0+100 " + w);
    }
    cases.push_back({"strings of GB2312 characters that are also UTF-8", "ANSI_936", strings});
    cases.push_back({"Windows-1252 that is also UTF-8", "ANSI_1252",
                     {{"\xC3\xA9t\xC3\xA9", L"\u00C3\u00A9t\u00C3\u00A9"}, {"\xB0", L"\u00B0"}}});
    // UTF-8 in a file naming GBK: "路 K0" is no GBK (AF 20), "道路" would be.
    std::wstring probe;
    ASSERT_FALSE(decodedIn("GBK", "\xE8\xB7\xAF K0", probe));
    ASSERT_TRUE(decodedIn("GBK", "\xE9\x81\x93\xE8\xB7\xAF", probe));
    cases.push_back({"UTF-8 in a file that names GBK", "ANSI_936",
                     {{"\xE8\xB7\xAF K0", L"\u8DEF K0"}, {"\xE9\x81\x93\xE8\xB7\xAF", L"\u9053\u8DEF"}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string entities;
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            entities += textEntity(static_cast<int>(0x100 + i), c.texts[i].first);
        const std::string file = otherFile("AC1015", c.codePage, "", entities);
        AcDbDatabase db(false, true), again(false, true);
        const std::string saved = readAndSave(&db, file);
        readAndSave(&again, saved);
        for (AcDbDatabase* d : {&db, &again}) {
            const std::vector<std::wstring> read = texts(d);
            ASSERT_EQ(read.size(), c.texts.size());
            std::size_t wrong = 0;
            for (std::size_t i = 0; i < read.size(); ++i)
                if (read[i] != c.texts[i].second && ++wrong <= 3)
                    ADD_FAILURE() << "text " << i << " read as " << platform::WideToUtf8(read[i]) << " for "
                                  << platform::WideToUtf8(c.texts[i].second);
            EXPECT_EQ(wrong, 0u);
        }
    }
    // The drawings of the cases: a text and a layer named "路" in GBK.
    for (const char* name : {"dxf-gbk-text-valid-utf8.dxf", "dxf-gbk-layer-name-valid-utf8.dxf"}) {
        SCOPED_TRACE(name);
        AcDbDatabase db(false, true);
        const std::string saved = readAndSave(&db, dataFile(name));
        EXPECT_EQ(saved.find("\xC2\xB7"), std::string::npos);
        EXPECT_NE(saved.find("\xE8\xB7\xAF"), std::string::npos);
    }
    AcDbDatabase db(false, true);
    readAndSave(&db, dataFile("dxf-gbk-layer-name-valid-utf8.dxf"));
    AcDbLayerTableRecord* l = layerNamed(&db, L"\u8DEF");
    ASSERT_NE(l, nullptr);
    l->close();
    EXPECT_EQ(lineLayers(&db).front().first, L"\u8DEF");
}

// Another program's drawing through a plain open and save keeps what it
// wrote in forms the suite's values do not keep, while the entity is as
// read: text and names written with \U+ escapes (the layer's name, every
// entity's reference to it, the text), a left-aligned text's alignment
// point, an arc's start angle past a whole turn, an insert's rotation of
// 360, a dimension's flags without the own-block bit. A changed entity is
// written as it is now.
TEST(DxfOtherWriters, ASaveKeepsWhatAnotherProgramWroteWhileItIsAsRead) {
    std::string file = dataFile("kept-as-written.dxf");
    ASSERT_FALSE(file.empty());
    // A linear dimension of that program: its text placed by the user (128),
    // its picture block not said to be its own (no 32).
    const std::string dimension =
        "  0\nDIMENSION\n  5\n40\n330\n17\n100\nAcDbEntity\n  8\n0\n100\nAcDbDimension\n 10\n20.0\n 20\n30.0\n"
        " 30\n0.0\n 11\n15.0\n 21\n31.0\n 31\n0.0\n 70\n128\n  3\nStandard\n100\nAcDbAlignedDimension\n"
        " 13\n10.0\n 23\n25.0\n 33\n0.0\n 14\n20.0\n 24\n25.0\n 34\n0.0\n100\nAcDbRotatedDimension\n";
    const std::size_t end = file.find("  0\nENDSEC", file.find("ENTITIES"));
    ASSERT_NE(end, std::string::npos);
    file.insert(end, dimension);
    // (handle, group, as written)
    const struct {
        const char* handle;
        int code;
        const char* written;
    } rows[] = {
        {"2F", 2, "_Zeichenfl\\U+00e4che"}, {"30", 8, "_Zeichenfl\\U+00e4che"}, {"31", 8, "_Zeichenfl\\U+00e4che"},
        {"30", 1, "\\U+00c4nderung"},       {"30", 11, "229.0909068"},         {"30", 21, "5.6565656"},
        {"32", 50, "-11.9701912323"},       {"32", 51, "343.3881165568"},      {"37", 50, "360.0"},
        {"40", 70, "128"},
    };
    for (const auto& r : rows)
        ASSERT_EQ(groupOf(file, r.handle, r.code), r.written) << r.handle << " " << r.code << " (the input)";
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, file);
    for (const auto& r : rows)
        EXPECT_EQ(groupOf(saved, r.handle, r.code), r.written) << r.handle << " " << r.code;
    // What the entities are read as.
    AcDbText* t = byHandle<AcDbText>(&db, L"30");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::wstring(t->textStringConst()), L"\u00C4nderung");
    EXPECT_EQ(std::wstring(t->layer().kwszPtr()), L"_Zeichenfl\u00E4che");
    t->close();
    AcDbArc* a = byHandle<AcDbArc>(&db, L"32");
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->startAngle(), (360 - 11.9701912323) * M_PI / 180, 1e-12);
    a->close();
    // Changed, each is written as it is now.
    auto open = [&](const wchar_t* handle) {
        AcDbObjectId id;
        EXPECT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(handle)), Acad::eOk);
        AcDbEntity* e = nullptr;
        EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        return e;
    };
    AcDbEntity* e = open(L"30");
    static_cast<AcDbText*>(e)->setTextString(L"\u00C4nderung 2");
    e->close();
    e = open(L"32");
    static_cast<AcDbArc*>(e)->setStartAngle(M_PI / 2);
    e->close();
    e = open(L"37");
    static_cast<AcDbBlockReference*>(e)->setRotation(M_PI / 2);
    e->close();
    std::string changed;
    ASSERT_EQ(acdbDxfWriteString(&db, changed), Acad::eOk);
    EXPECT_EQ(groupOf(changed, "30", 1), "\u00C4nderung 2");
    EXPECT_EQ(groupOf(changed, "30", 11), "");
    EXPECT_EQ(groupOf(changed, "32", 50), "90");
    EXPECT_EQ(groupOf(changed, "32", 51), "343.3881165568");
    EXPECT_EQ(groupOf(changed, "37", 50), "90");
    EXPECT_EQ(groupOf(changed, "30", 8), "_Zeichenfl\\U+00e4che");
}

// A save of a save is the same file: an MTEXT given by its rotation alone,
// at every rotation of a table, and a minsert of one column and row, which
// keeps its subclass and so its counts and spacings.
TEST(DxfOtherWriters, ASaveOfASaveIsTheSameFile) {
    std::vector<std::pair<std::string, std::string>> files = {
        {"dxf-mtext-rotation-second-save.dxf", dataFile("dxf-mtext-rotation-second-save.dxf")},
        {"dxf-minsert-one-column-second-save.dxf", dataFile("dxf-minsert-one-column-second-save.dxf")},
    };
    for (int degrees = 0; degrees < 360; degrees += 7) {
        const std::string rotation = std::to_string(degrees) + ".5";
        files.emplace_back("MTEXT at " + rotation,
                           otherFile("AC1015", nullptr, "",
                                     "  0\nMTEXT\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n" +
                                         std::to_string(kX) + "\n 20\n" + std::to_string(kY) +
                                         "\n 30\n0\n 40\n2.5\n  1\nK0+100\n 50\n" + rotation + "\n"));
    }
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(text.empty());
        AcDbDatabase first(false, true), second(false, true);
        const std::string saved = readAndSave(&first, text);
        EXPECT_EQ(readAndSave(&second, saved), saved);
    }
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, files[1].second);
    const std::size_t insert = saved.find("\nINSERT\n");
    ASSERT_NE(insert, std::string::npos);
    const std::string record = saved.substr(insert, saved.find("\n  0\n", insert) - insert);
    EXPECT_NE(record.find("\nAcDbMInsertBlock\n"), std::string::npos) << record;
    EXPECT_EQ(groupOf(saved, "30", 44), "20");
    AcDbMInsertBlock* m = byHandle<AcDbMInsertBlock>(&db, L"30");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->columns(), 1);
    EXPECT_EQ(m->columnSpacing(), 20.0);
    m->close();
}

// The colour index a file gives beside a true colour stays with the
// entity's colour when it is copied and when a change is cancelled; a true
// colour set anew takes the nearest index.
TEST(DxfOtherWriters, ColourIndexBesideATrueColourGoesWithCopiesAndUndo) {
    const std::string text = dataFile("truecolor-index.dxf");
    AcDbDatabase db(false, true);
    readAndSave(&db, text);
    AcDbObjectId lineId;
    ASSERT_EQ(db.getAcDbObjectId(lineId, false, AcDbHandle(L"30")), Acad::eOk);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForWrite), Acad::eOk);
    auto* copy = AcDbLine::cast(line->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->color().colorIndex(), 250);
    EXPECT_EQ(copy->color().rgb(), 0x444444u);
    line->setColorIndex(1);
    line->cancel();
    ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->color().colorIndex(), 250);
    EXPECT_EQ(line->color().rgb(), 0x444444u);
    line->close();
    AcCmColor set = copy->color();
    set.setRGB(0x44, 0x44, 0x44);
    EXPECT_EQ(set.colorIndex(), AcCmColor::lookUpACI(0x44, 0x44, 0x44));
    delete copy;
}

// A spline's "planar" flag (8) is the file's while the curve is as read; a
// spline the suite makes, or one changed since it was read, is planar when
// its points lie in one plane (a plane at an angle too), and a helix is not.
TEST(DxfOtherWriters, SplinePlanarFlagIsTheFilesOrTheCurves) {
    auto spline = [](std::function<AcGePoint3d(int)> at, int count) {
        AcGePoint3dArray ctrl;
        AcGeDoubleArray knots, weights;
        for (int i = 0; i < count; ++i)
            ctrl.append(at(i));
        for (int i = 0; i < count + 4; ++i)
            knots.append(std::clamp(i - 3, 0, count - 3));
        return new AcDbSpline(3, false, false, false, ctrl, knots, weights);
    };
    auto flagsOf = [](AcDbSpline* s) {
        AcDbDatabase db(true, true);
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, s), Acad::eOk);
        s->close();
        ms->close();
        std::string saved;
        EXPECT_EQ(acdbDxfWriteString(&db, saved), Acad::eOk);
        wchar_t handle[20] = L"";
        id.handle().getIntoAsciiBuffer(handle, 20);
        return std::stoi(groupOf(saved, platform::WideToUtf8(handle), 70));
    };
    // In the plane z = 0.3 (x - kX) + 0.2 (y - kY) + 7.
    auto tilted = [](int i) {
        const double dx = 10.0 * i, dy = 3.0 * i * i;
        return AcGePoint3d(kX + dx, kY + dy, 0.3 * dx + 0.2 * dy + 7);
    };
    auto helix = [](int i) {
        return AcGePoint3d(kX + 5 * std::cos(i * 0.8), kY + 5 * std::sin(i * 0.8), 1.0 * i);
    };
    EXPECT_EQ(flagsOf(spline(tilted, 6)) & 8, 8);
    EXPECT_EQ(flagsOf(spline(helix, 8)) & 8, 0);
    AcGePoint3dArray fit;
    for (int i = 0; i < 5; ++i)
        fit.append(tilted(i));
    EXPECT_EQ(flagsOf(new AcDbSpline(fit)) & 8, 8);

    // Read with 8, then bent out of its plane; read without 8, the file's.
    for (const char* flags : {"8", "0"}) {
        SCOPED_TRACE(flags);
        std::string body = "  0\nSPLINE\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbSpline\n 70\n" +
                           std::string(flags) + "\n 71\n3\n 72\n8\n 73\n4\n 74\n0\n";
        for (double k : {0, 0, 0, 0, 1, 1, 1, 1})
            body += " 40\n" + std::to_string(k) + "\n";
        for (int i = 0; i < 4; ++i)
            body += " 10\n" + std::to_string(kX + 10 * i) + "\n 20\n" + std::to_string(kY + i * i) + "\n 30\n0\n";
        const std::string text = otherFile("AC1015", "ANSI_1252", "", body);
        AcDbDatabase db(false, true);
        const std::string saved = readAndSave(&db, text);
        EXPECT_EQ(groupOf(saved, "40", 70), flags);
        AcDbObjectId id;
        ASSERT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(L"40")), Acad::eOk);
        AcDbSpline* s = nullptr;
        ASSERT_EQ(acdbOpenObject(s, id, AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(s->setControlPointAt(2, AcGePoint3d(kX + 20, kY + 4, std::string(flags) == "8" ? 5 : 0)),
                  Acad::eOk);
        s->close();
        std::string changed;
        ASSERT_EQ(acdbDxfWriteString(&db, changed), Acad::eOk);
        EXPECT_EQ(groupOf(changed, "40", 70), std::string(flags) == "8" ? "0" : "8");
    }
}

// A closed periodic rational spline with one period's knots (as a modelling
// kernel writes it) keeps its knots, weights and control points, and is
// drawn as that periodic curve: at each knot the uniform cubic's point
// (w0 P0 + 4 w1 P1 + w2 P2) / (w0 + 4 w1 + w2) of three control points in
// turn, closed, within the control points' box.
TEST(DxfOtherWriters, PeriodicSplineWithOnePeriodsKnotsIsDrawnAsThatCurve) {
    AcDbDatabase db(false, true);
    readAndSave(&db, dataFile("spline-periodic-rational.dxf"));
    AcDbSpline* s = byHandle<AcDbSpline>(&db, L"2F");
    ASSERT_NE(s, nullptr);
    const AcGePoint3d P[4] = {AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 12, kY + 15, 0),
                              AcGePoint3d(kX + 31, kY + 6, 0), AcGePoint3d(kX + 22, kY + 12, 0)};
    const double w[4] = {3, 1, 1, 1};
    double start = 0, end = 0;
    ASSERT_EQ(s->getStartParam(start), Acad::eOk);
    ASSERT_EQ(s->getEndParam(end), Acad::eOk);
    EXPECT_NEAR(start, 0, ge::kParamTol);
    EXPECT_NEAR(end, 4, ge::kParamTol);
    for (int k = 0; k <= 4; ++k) {
        const int a = k % 4, b = (k + 1) % 4, c = (k + 2) % 4;
        const double sum = w[a] + 4 * w[b] + w[c];
        const AcGePoint3d want =
            AcGePoint3d::kOrigin + (P[a].asVector() * w[a] + P[b].asVector() * 4 * w[b] + P[c].asVector() * w[c]) / sum;
        AcGePoint3d got;
        ASSERT_EQ(s->getPointAtParam(k, got), Acad::eOk);
        EXPECT_TRUE(got.isEqualTo(want, ge::kCurveTol)) << k << ": " << got.x - kX << " " << got.y - kY;
    }
    AcDbExtents ext;
    ASSERT_EQ(s->getGeomExtents(ext), Acad::eOk);
    EXPECT_GE(ext.minPoint().x, kX - ge::kOnCurveTol);
    EXPECT_LE(ext.maxPoint().x, kX + 31 + ge::kOnCurveTol);
    EXPECT_GE(ext.minPoint().y, kY - ge::kOnCurveTol);
    EXPECT_LE(ext.maxPoint().y, kY + 15 + ge::kOnCurveTol);
    s->close();
}

// The groups a dimension does not draw by stay with it: moved, the
// insertion point of its block's copies (12) and its definition point move
// with it; a copy keeps them and its text attachment.
TEST(DxfOtherWriters, DimensionKeepsTheGroupsItDoesNotDrawBy) {
    AcDbDatabase db(false, true);
    readAndSave(&db, dataFile("dimension-insert-12.dxf"));
    AcDbObjectId id;
    ASSERT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(L"2F")), Acad::eOk);
    AcDbDimension* dim = nullptr;
    ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForWrite), Acad::eOk);
    AcGeMatrix3d move;
    move.setToTranslation(AcGeVector3d(10, 20, 0));
    ASSERT_EQ(dim->transformBy(move), Acad::eOk);
    dim->close();
    std::string saved;
    ASSERT_EQ(acdbDxfWriteString(&db, saved), Acad::eOk);
    auto number = [&](int code) {
        const std::string v = groupOf(saved, "2F", code);
        return v.empty() ? -1.0 : std::stod(v);
    };
    EXPECT_DOUBLE_EQ(number(12), kX + 13);
    EXPECT_DOUBLE_EQ(number(22), kY + 27);
    EXPECT_DOUBLE_EQ(number(10), kX + 10);
    EXPECT_DOUBLE_EQ(number(20), kY + 25);
    EXPECT_EQ(groupOf(saved, "2F", 71), "5");

    AcDbDatabase copies(true, true);
    ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForRead), Acad::eOk);
    auto* copy = AcDbDimension::cast(dim->clone());
    dim->close();
    ASSERT_NE(copy, nullptr);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, copies.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId copyId;
    ASSERT_EQ(ms->appendAcDbEntity(copyId, copy), Acad::eOk);
    copy->close();
    ms->close();
    std::string copied;
    ASSERT_EQ(acdbDxfWriteString(&copies, copied), Acad::eOk);
    wchar_t handle[20] = L"";
    copyId.handle().getIntoAsciiBuffer(handle, 20);
    const std::string h = platform::WideToUtf8(handle);
    ASSERT_FALSE(groupOf(copied, h, 12).empty());
    EXPECT_DOUBLE_EQ(std::stod(groupOf(copied, h, 12)), kX + 13);
    EXPECT_EQ(groupOf(copied, h, 71), "5");
}

// What ezdxf reads of each file, in its strict mode and in its recover mode
// (which decodes \U+ escapes group by group): every model-space entity's
// type, layer and text (a TOLERANCE's content, an unknown record's groups,
// the ACAD application's extended data), and every object of a kind it does
// not know; a block of lines per file, "== name" first.
const char kEzdxfRead[] = R"(import sys, ezdxf
from ezdxf import recover
sys.stdout.reconfigure(encoding='utf-8', errors='backslashreplace')
def value(v):
    if hasattr(v, 'x'): return tuple(round(c, 9) for c in v)
    return v
def tags(e):
    x = getattr(e, 'xtags', None)
    if x is None: return []
    return [(t.code, value(t.value)) for sc in x.subclasses[1:] for t in sc]
def dump(mode, doc):
    unknown = [o for o in doc.objects if type(o).__name__ == 'DXFTagStorage']
    for e in list(doc.modelspace()) + unknown:
        t = e.dxftype()
        try: d = [t, e.dxf.layer]
        except ezdxf.DXFAttributeError: d = [t, '']
        if t == 'TEXT': d.append(e.dxf.text)
        elif t == 'MTEXT': d.append(e.text)
        elif t == 'TOLERANCE': d.append(e.dxf.content)
        elif t != 'LINE': d += tags(e)
        if e.has_xdata('ACAD'): d.append([(c, v) for c, v in e.get_xdata('ACAD')])
        print(mode, repr(d))
for name in sys.argv[1:]:
    print('==', name.split('/')[-1])
    dump('strict', ezdxf.readfile(name))
    doc, auditor = recover.readfile(name)
    dump('recover', doc)
)";

// Runs kEzdxfRead on the files: what it printed for each, by file name
// (empty when ezdxf is missing: `missing` says so).
std::map<std::string, std::string> ezdxfReads(const fs::path& dir, const std::vector<fs::path>& files,
                                              bool& missing) {
    std::map<std::string, std::string> out;
    const std::string python = platform::test::EzdxfPython();
    missing = python.empty();
    if (missing) return out;
    std::ofstream(dir / "read.py") << kEzdxfRead;
    std::string args, printed;
    for (const fs::path& f : files)
        args += " " + f.string();
    EXPECT_EQ(platform::test::RunPython(python, dir / "read.py", args, printed), 0) << printed;
    std::istringstream in(printed);
    std::string line, name;
    while (std::getline(in, line)) {
        if (line.rfind("== ", 0) == 0)
            name = line.substr(3);
        else
            out[name] += line + "\n";
    }
    return out;
}

// Whether text holds a control character inside a value (a line of a DXF
// file holds none but its end).
bool holdsControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n'; });
}

std::size_t modelSpaceCount(AcDbDatabase* db) {
    std::size_t n = 0;
    eachEntity(db, [&](AcDbEntity*) { ++n; });
    return n;
}

// Values of records the suite does not know (an entity such as TOLERANCE,
// an entity and an object of another program) written with the caret
// escapes of control characters are saved exactly as written, caret form
// included; no save holds a control character inside a value (a binary
// file's value with one included): ezdxf reads each save, in its strict and
// its recover mode, as it reads the original, and the suite's next opening
// reads every entity and saves the same text again.
TEST(DxfOtherWriters, ValuesOfUnknownRecordsKeepTheirCaretEscapesThroughASave) {
    const struct {
        const char* name;
        // (handle, group, as written); a handle "" looks for the group's
        // line anywhere in the save.
        std::vector<std::tuple<const char*, int, const char*>> written;
        bool ezdxfReadsOriginal; // else ezdxf only reads the save
    } files[] = {
        {"dxf-unknown-entity-caret-text.dxf",
         {{"2F", 1, "{\\Fgdt;r}%%v1^J10"}, {"30", 1, "A^IB^MC^ D"}},
         true},
        {"dxf-raw-entity-caret-newline-1252.dxf", {{"40", 1, "Line1^M^JLine2"}, {"41", 8, "ROAD"}}, true},
        {"dxf-raw-object-caret-newline-1252.dxf", {{"50", 1, "first^Jsecond"}}, true},
        {"dxf-raw-entity-caret-space-936.dxf", {{"40", 1, "50^ J"}}, true},
        // Binary, naming no page: the value AF 1E 40 is no GBK, its AF a
        // Windows-1252 macron; 1E is a control character.
        {"dxf-binary-raw-value-nul-in-save.bin", {{"", 104, "\u00AF^^@"}}, false},
    };
    const fs::path dir = scratch("dxfcarets");
    std::vector<fs::path> paths;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string original = dataFile(f.name);
        ASSERT_FALSE(original.empty());
        AcDbDatabase db(false, true), again(false, true);
        ASSERT_EQ(acdbDxfReadBuffer(&db, original.data(), original.size()), Acad::eOk);
        std::string saved, resaved;
        ASSERT_EQ(acdbDxfWriteString(&db, saved), Acad::eOk);
        EXPECT_FALSE(holdsControlCharacter(saved));
        for (const auto& [handle, code, value] : f.written)
            if (*handle)
                EXPECT_EQ(groupOf(saved, handle, code), value) << handle << " " << code;
            else
                EXPECT_NE(saved.find("\n" + std::to_string(code) + "\n" + value + "\n"), std::string::npos)
                    << code << "\n"
                    << saved;
        AcDbDxfReadReport report;
        const Acad::ErrorStatus es = acdbDxfReadBuffer(&again, saved.data(), saved.size(), &report);
        EXPECT_EQ(es, Acad::eOk);
        if (es == Acad::eOk) {
            EXPECT_TRUE(report.endDamage.empty()) << platform::WideToUtf8(report.endDamage);
            EXPECT_EQ(modelSpaceCount(&again), modelSpaceCount(&db));
            ASSERT_EQ(acdbDxfWriteString(&again, resaved), Acad::eOk);
            EXPECT_EQ(resaved, saved);
        }
        const fs::path copy = dir / f.name, save = dir / (std::string("saved-") + f.name + ".dxf");
        std::ofstream(copy, std::ios::binary) << original;
        std::ofstream(save, std::ios::binary) << saved;
        if (f.ezdxfReadsOriginal) paths.push_back(copy);
        paths.push_back(save);
    }
    bool missing = false;
    const std::map<std::string, std::string> read = ezdxfReads(dir, paths, missing);
    if (missing) SUITE_ORACLE_MISSING("python3-ezdxf");
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string save = std::string("saved-") + f.name + ".dxf";
        ASSERT_TRUE(read.count(save)) << save;
        EXPECT_NE(read.at(save).find("strict"), std::string::npos) << read.at(save);
        if (f.ezdxfReadsOriginal) EXPECT_EQ(read.at(save), read.at(f.name));
    }
    if (!HasFailure()) fs::remove_all(dir);
}

// The values of a file as written, in order: the text of each TEXT (1)
// and the layer each entity names (8), as bytes.
std::vector<std::pair<std::string, std::string>> textsAndLayersOf(const std::string& file) {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(file);
    std::string c, v;
    bool entities = false, text = false;
    while (std::getline(in, c) && std::getline(in, v)) {
        const int code = std::stoi(c);
        if (code == 2 && v == "ENTITIES") entities = true;
        if (!entities) continue;
        if (code == 0) {
            text = v == "TEXT";
            if (v != "ENDSEC" && v != "EOF") out.emplace_back();
        }
        if (code == 1 && text) out.back().first = v;
        if (code == 8) out.back().second = v;
    }
    return out;
}

// A drawing of a release before 2007 naming a code page is read as UTF-8
// only when every value of it that is not ASCII is valid UTF-8 and some
// value is not valid in the page; otherwise each value is read in the page,
// and only a value not valid there but valid UTF-8 as UTF-8: GBK text and
// layer names beside one UTF-8 string, and UTF-8 beside one byte valid
// neither way (read as Windows-1252, the session's GBK lacking it too).
// Each text and layer name is the C library's reading of its bytes by that
// rule, string by string, as the suite reads the file and its save and as
// ezdxf reads the save.
TEST(DxfOtherWriters, EachValueOfAnOlderDrawingIsReadInItsCodePageOrAsUtf8) {
    ASSERT_EQ(platform::AnsiCodePage(), 936u);
    const char* names[] = {"dxf-gbk-with-one-utf8-text.dxf", "dxf-gbk-layer-with-one-utf8-text.dxf",
                           "dxf-utf8-named-936-one-stray-byte.dxf"};
    auto expected = [](const std::string& bytes) {
        std::wstring w;
        for (const char* page : {"CP936", "UTF-8", "CP1252"})
            if (decodedIn(page, bytes, w)) return w;
        ADD_FAILURE() << "no reading of " << bytes;
        return std::wstring();
    };
    const fs::path dir = scratch("dxfpages");
    std::vector<fs::path> saves;
    std::map<std::string, std::string> ezdxfWants;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string original = dataFile(name);
        ASSERT_FALSE(original.empty());
        const auto values = textsAndLayersOf(original);
        ASSERT_GE(values.size(), 2u);
        AcDbDatabase db(false, true), again(false, true);
        const std::string saved = readAndSave(&db, original);
        readAndSave(&again, saved);
        for (AcDbDatabase* d : {&db, &again}) {
            std::size_t i = 0;
            eachEntity(d, [&](AcDbEntity* e) {
                ASSERT_LT(i, values.size());
                if (auto* t = AcDbText::cast(e))
                    EXPECT_EQ(platform::WideToUtf8(t->textStringConst()),
                              platform::WideToUtf8(expected(values[i].first)))
                        << "text " << i;
                EXPECT_EQ(platform::WideToUtf8(e->layer().kwszPtr()),
                          platform::WideToUtf8(expected(values[i].second)))
                    << "layer of " << i;
                ++i;
            });
            EXPECT_EQ(i, values.size());
        }
        const fs::path save = dir / (std::string("saved-") + name);
        std::ofstream(save, std::ios::binary) << saved;
        saves.push_back(save);
        std::string want;
        for (const auto& [text, layer] : values) {
            // As Python's repr writes the two strings.
            auto repr = [](const std::wstring& w) {
                std::string s = "'";
                for (wchar_t c : w)
                    s += c == L'\\'   ? std::string("\\\\")
                         : c == L'\'' ? std::string("\\'")
                                      : platform::WideToUtf8(std::wstring(1, c));
                return s + "'";
            };
            want += "['TEXT', " + repr(expected(layer)) + ", " + repr(expected(text)) + "]\n";
        }
        ezdxfWants[save.filename().string()] = want;
    }
    bool missing = false;
    const std::map<std::string, std::string> read = ezdxfReads(dir, saves, missing);
    if (missing) SUITE_ORACLE_MISSING("python3-ezdxf");
    for (const auto& [save, want] : ezdxfWants) {
        SCOPED_TRACE(save);
        ASSERT_TRUE(read.count(save));
        std::string strict, recovered;
        std::istringstream in(read.at(save));
        std::string line;
        while (std::getline(in, line))
            (line.rfind("strict ", 0) == 0 ? strict : recovered) += line.substr(line.find(' ') + 1) + "\n";
        EXPECT_EQ(strict, want);
        EXPECT_EQ(recovered, want);
    }
    if (!HasFailure()) fs::remove_all(dir);
}

// A value's escaped form (\U+...) belongs to the value written so, and to
// no other: beside a text written "\U+00320" ("20"), a handle "20" in
// extended data, a layer "ABC" beside a text "\U+0041BC", an MTEXT
// paragraph beside a text that reads as it, and a text's "20" given after
// its "\U+00320", are saved as written, the handle still naming the text. An MTEXT kept with its escapes is split
// into its 250-byte groups between escapes. ezdxf reads each save as it
// reads the original, in its strict mode and in its recover mode (which
// decodes each group's escapes).
TEST(DxfOtherWriters, AnEscapedFormIsKeptForTheValueWrittenSoAlone) {
    const struct {
        const char* name;
        std::vector<std::tuple<const char*, int, const char*>> written; // (handle, group, as written)
    } files[] = {
        {"dxf-xdata-handle-beside-escaped-text.dxf",
         {{"20", 1, "\\U+00320"}, {"22", 1005, "20"}, {"22", 1000, "x"}}},
        {"dxf-layer-beside-escaped-text.dxf", {{"20", 1, "\\U+0041BC"}, {"22", 8, "ABC"}}},
        {"dxf-mtext-paragraph-beside-escaped-text.dxf",
         {{"20", 1, "Line1\\\\U+0050Line2"}, {"21", 1, "Line1\\PLine2"}}},
        {"dxf-mtext-escapes-chunk-247.dxf", {}},
        // (Its text given again, plain: the escaped form was the first
        // value's, and the save wrote it for the second.)
        {"dxf-text-escaped-then-plain.dxf", {{"20", 1, "20"}}},
    };
    const fs::path dir = scratch("dxfescapes");
    std::vector<fs::path> paths;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string original = dataFile(f.name);
        ASSERT_FALSE(original.empty());
        AcDbDatabase db(false, true), again(false, true);
        const std::string saved = readAndSave(&db, original);
        EXPECT_EQ(readAndSave(&again, saved), saved);
        for (const auto& [handle, code, value] : f.written)
            EXPECT_EQ(groupOf(saved, handle, code), value) << handle << " " << code;
        // What each entity reads as, in the file and in its save.
        std::vector<std::wstring> first, second;
        for (auto [d, out] : {std::pair{&db, &first}, std::pair{&again, &second}})
            eachEntity(d, [&, out = out](AcDbEntity* e) {
                if (auto* t = AcDbText::cast(e)) out->push_back(t->textStringConst());
                if (auto* m = AcDbMText::cast(e)) out->push_back(m->contentsConst());
                out->push_back(e->layer().kwszPtr());
                resbuf* xd = e->xData(L"ACAD");
                for (const resbuf* rb = xd; rb; rb = rb->rbnext)
                    if (rb->restype == 1005) out->push_back(rb->resval.rstring);
                acutRelRb(xd);
            });
        EXPECT_EQ(second, first);
        const fs::path copy = dir / f.name, save = dir / (std::string("saved-") + f.name);
        std::ofstream(copy, std::ios::binary) << original;
        std::ofstream(save, std::ios::binary) << saved;
        paths.push_back(copy);
        paths.push_back(save);
    }
    // The handle in the extended data names the text, in the save too.
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, dataFile("dxf-xdata-handle-beside-escaped-text.dxf"));
    AcDbDatabase again(false, true);
    readAndSave(&again, saved);
    AcDbEntity* line = byHandle<AcDbEntity>(&again, L"22");
    ASSERT_NE(line, nullptr);
    resbuf* xd = line->xData(L"ACAD");
    line->close();
    const resbuf* handle = xd;
    while (handle && handle->restype != 1005)
        handle = handle->rbnext;
    ASSERT_NE(handle, nullptr);
    EXPECT_STREQ(handle->resval.rstring, L"20");
    acutRelRb(xd);
    AcDbText* text = byHandle<AcDbText>(&again, L"20");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->textStringConst(), L"20");
    text->close();
    bool missing = false;
    const std::map<std::string, std::string> read = ezdxfReads(dir, paths, missing);
    if (missing) SUITE_ORACLE_MISSING("python3-ezdxf");
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string save = std::string("saved-") + f.name;
        ASSERT_TRUE(read.count(f.name) && read.count(save));
        EXPECT_NE(read.at(save).find("recover"), std::string::npos);
        EXPECT_EQ(read.at(save), read.at(f.name));
    }
    if (!HasFailure()) fs::remove_all(dir);
}

// What ezdxf reads of the lines, polylines, vertices and records of another
// program's kind in each pair of files (an original and its save): each
// one's own layer, colour, linetype (one the drawing defines) and lineweight
// and its extended data; every one of the original the save does not have
// alike is "lost".
const char kOwnProperties[] = R"(import sys, ezdxf
def read(name):
    doc = ezdxf.readfile(name)
    out = {}
    for e in doc.entitydb.values():
        if e.dxftype() not in ('LINE', 'ACME_WIDGET', 'POLYLINE', 'VERTEX'): continue
        defaults = {'color': 256, 'linetype': 'BYLAYER', 'lineweight': -1}
        d = {k: str(e.dxf.get(k, defaults.get(k))).upper() for k in ('layer', 'color', 'linetype', 'lineweight')
             if e.dxf.is_supported(k)}
        if d.get('linetype') not in (None, 'BYLAYER', 'BYBLOCK') and d['linetype'] not in doc.linetypes:
            del d['linetype']
        d['xdata'] = {app: [(t.code, t.value) for t in tags] for app, tags in e.xdata.data.items()} if e.xdata else {}
        out[e.dxftype() + ' ' + e.dxf.handle] = d
    return out
args = sys.argv[1:]
for original, saved in zip(args[0::2], args[1::2]):
    a, b = read(original), read(saved)
    print(original.split('/')[-1], len(a))
    for key, d in a.items():
        for k, v in d.items():
            if b.get(key, {}).get(k) != v: print('lost', key, k, v, b.get(key, {}).get(k))
)";

// Extended data followed by groups that are none of it (a subclass marker, a
// name, a point), and vertices on a layer, in a colour, a linetype and a
// lineweight of their own, as other programs write them: a save keeps the
// extended data and each vertex's properties as ezdxf reads the original. A
// record of a kind the suite does not know keeps the groups after its
// extended data (written before it); a line, which cannot hold them, leaves
// them out and the report names where.
TEST(DxfOtherWriters, ExtendedDataAndAVertexsOwnPropertiesAreKeptThroughASave) {
    // The vertex in its own linetype where the drawing defines it.
    std::string dashed = dataFile("dxf-vertex-own-colour.dxf");
    const std::string entities = "  0\nSECTION\n  2\nENTITIES\n";
    ASSERT_NE(dashed.find(entities), std::string::npos);
    dashed.insert(dashed.find(entities), "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n 70\n1\n"
                                         "  0\nLTYPE\n  2\nDASHED\n 70\n0\n  3\n__ __\n 72\n65\n 73\n2\n"
                                         " 40\n0.75\n 49\n0.5\n 49\n-0.25\n  0\nENDTAB\n  0\nENDSEC\n");
    const struct Row {
        const char* name;
        std::string text;
        std::size_t leftOut;
        std::size_t leftOutLine; // the value line of the first group left out
        const char* kept;        // groups the save holds as written
    } rows[] = {
        {"dxf-line-xdata-then-subclass-marker.dxf", dataFile("dxf-line-xdata-then-subclass-marker.dxf"), 1, 46,
         "1001\nACME\n1000\nkept\n"},
        {"dxf-raw-entity-xdata-then-groups.dxf", dataFile("dxf-raw-entity-xdata-then-groups.dxf"), 0, 0,
         "  1\nnote\n 10\n1\n 20\n2\n 30\n0\n100\nAcDbMore\n  2\nNAME\n 10\n5\n 20\n6\n 30\n0\n1001\nACME\n"
         "1000\nkept\n1004\nABCD\n"},
        {"dxf-vertex-own-colour.dxf", dataFile("dxf-vertex-own-colour.dxf"), 0, 0, nullptr},
        {"dxf-vertex-own-layer.dxf", dataFile("dxf-vertex-own-layer.dxf"), 0, 0, nullptr},
        {"dxf-vertex-own-dashed.dxf", dashed, 0, 0, nullptr},
    };
    const fs::path dir = scratch("dxfown");
    std::string pairs;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(row.text.empty());
        AcDbDatabase db(false, true);
        AcDbDxfReadReport report;
        ASSERT_EQ(acdbDxfReadBuffer(&db, row.text.data(), row.text.size(), &report), Acad::eOk);
        EXPECT_EQ(report.leftOut, row.leftOut);
        EXPECT_EQ(report.firstLeftOutLine, row.leftOutLine);
        std::string saved;
        ASSERT_EQ(acdbDxfWriteString(&db, saved), Acad::eOk);
        if (row.kept) EXPECT_NE(saved.find(row.kept), std::string::npos) << saved;
        // And the same again from the save.
        AcDbDatabase again(false, true);
        EXPECT_EQ(readAndSave(&again, saved), saved);
        std::ofstream(dir / row.name, std::ios::binary) << row.text;
        std::ofstream(dir / ("saved-" + std::string(row.name)), std::ios::binary) << saved;
        pairs += " " + (dir / row.name).string() + " " + (dir / ("saved-" + std::string(row.name))).string();
    }
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::ofstream(dir / "own.py") << kOwnProperties;
    std::string printed;
    EXPECT_EQ(platform::test::RunPython(python, dir / "own.py", pairs, printed), 0) << printed;
    EXPECT_EQ(printed.find("lost"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Traceback"), std::string::npos) << printed;
    for (const Row& row : rows)
        EXPECT_NE(printed.find(std::string(row.name) + " "), std::string::npos) << row.name << "\n" << printed;
    if (!HasFailure()) fs::remove_all(dir);
}

// What ezdxf reads of the records of a kind it does not know in each file:
// the layer and colour of their AcDbEntity part and their extended data.
const char kUnknownRecords[] = R"(import sys, ezdxf
from ezdxf.entities import DXFTagStorage
for name in sys.argv[1:]:
    doc = ezdxf.readfile(name)
    for e in doc.modelspace():
        if not isinstance(e, DXFTagStorage): continue
        part = next(p for p in e.xtags.subclasses if p and p[0].value == 'AcDbEntity')
        xdata = {app: [(t.code, t.value) for t in tags] for app, tags in e.xdata.data.items()} if e.xdata else {}
        print(e.dxftype(), e.dxf.handle, part.get_first_value(8, '0'), part.get_first_value(62, 256), xdata)
)";

// A record of a kind the suite does not know reopens from its save as it
// opened, and its save of that is the same file: its layer and colour are
// those of its AcDbEntity part (as ezdxf takes them), not a layer and colour
// after its extended data (another program's drawing) or in its own part
// (where the save keeps the groups that followed the extended data), which
// stay the record's own groups. ezdxf reads the save as it reads the file.
TEST(DxfOtherWriters, ARecordOfAnUnknownKindReopensAsItOpened) {
    const std::string file = dataFile("dxf-raw-entity-xdata-then-layer-colour.dxf");
    ASSERT_FALSE(file.empty());
    std::string ownPart = file;
    const std::string tail = "1001\nACME\n1000\nx\n8\nL\n62\n1\n";
    ASSERT_NE(ownPart.find(tail), std::string::npos);
    ownPart.replace(ownPart.find(tail), tail.size(), "8\nL\n62\n1\n1001\nACME\n1000\nx\n");
    const struct Row {
        const char* name;
        std::string text;
    } rows[] = {
        {"dxf-raw-entity-xdata-then-layer-colour.dxf", file},
        {"dxf-raw-entity-own-layer-colour.dxf", ownPart},
    };
    const fs::path dir = scratch("dxfunknown");
    std::string paths;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::pair<std::wstring, int>> read; // layer and colour: opened, reopened
        AcDbDatabase db(false, true), again(false, true);
        const std::string saved = readAndSave(&db, row.text);
        EXPECT_EQ(readAndSave(&again, saved), saved);
        for (AcDbDatabase* d : {&db, &again}) {
            AcDbEntity* e = byHandle<AcDbEntity>(d, L"22");
            ASSERT_NE(e, nullptr);
            read.emplace_back(e->layer().kwszPtr(), e->colorIndex());
            e->close();
        }
        EXPECT_EQ(read[0], std::make_pair(std::wstring(L"0"), 256));
        EXPECT_EQ(read[1], read[0]);
        // The groups that are none of the extended data stay the record's.
        EXPECT_NE(saved.find("  1\nwidget\n  8\nL\n 62\n1\n1001\nACME\n1000\nx\n"), std::string::npos) << saved;
        std::ofstream(dir / row.name, std::ios::binary) << row.text;
        std::ofstream(dir / ("saved-" + std::string(row.name)), std::ios::binary) << saved;
        paths += " " + (dir / row.name).string() + " " + (dir / ("saved-" + std::string(row.name))).string();
    }
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::ofstream(dir / "unknown.py") << kUnknownRecords;
    std::string printed;
    ASSERT_EQ(platform::test::RunPython(python, dir / "unknown.py", paths, printed), 0) << printed;
    const std::string each = "ACME_WIDGET 22 0 256 {'ACME': [(1001, 'ACME'), (1000, 'x')]}\n";
    EXPECT_EQ(printed, each + each + each + each);
}

// What ezdxf reads of each TEXT: its insertion and alignment points, its
// horizontal and vertical alignment, its height and its text.
const char kTexts[] = R"(import sys, ezdxf
for name in sys.argv[1:]:
    for t in ezdxf.readfile(name).modelspace().query('TEXT'):
        p, a = t.dxf.insert, t.dxf.get('align_point', t.dxf.insert)
        print(t.dxf.handle, '%g,%g %g,%g' % (p.x, p.y, a.x, a.y), t.dxf.get('halign', 0), t.dxf.get('valign', 0),
              '%g' % t.dxf.height, t.dxf.text)
)";

// A TEXT whose second AcDbText part (its alignment, or its vertical
// alignment) stands behind a misspelt subclass marker keeps it: the text
// reads as ezdxf reads the same file, and its save reads as the file for
// ezdxf and again for the suite, whose save of that is the same file.
TEST(DxfOtherWriters, ATextKeepsItsAlignmentBehindMisspeltMarkers) {
    const std::string file = dataFile("dxf-text-third-part-damaged-marker.dxf");
    ASSERT_FALSE(file.empty());
    std::string vertical = file;
    const std::string third = "100\nAcDbTxt\n72\n1\n11\n5\n21\n6\n31\n0\n";
    ASSERT_NE(vertical.find(third), std::string::npos);
    vertical.replace(vertical.find(third), third.size(), "72\n1\n11\n5\n21\n6\n31\n0\n100\nAcDbTxt\n73\n2\n");
    const struct Row {
        const char* name;
        std::string text;
    } rows[] = {
        {"dxf-text-third-part-damaged-marker.dxf", file},
        {"dxf-text-vertical-behind-damaged-marker.dxf", vertical},
    };
    const fs::path dir = scratch("dxfmarkers");
    std::string paths, suite;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AcDbDatabase db(false, true), again(false, true);
        const std::string saved = readAndSave(&db, row.text);
        EXPECT_EQ(readAndSave(&again, saved), saved);
        // As the suite reads it, in ezdxf's terms (line per file and save).
        for (AcDbDatabase* d : {&db, &again}) {
            AcDbText* t = byHandle<AcDbText>(d, L"22");
            ASSERT_NE(t, nullptr);
            const AcGePoint3d p = t->position(), a = t->alignmentPoint();
            char line[200];
            std::snprintf(line, sizeof line, "22 %g,%g %g,%g %d %d %g %s\n", p.x, p.y, a.x, a.y,
                          static_cast<int>(t->horizontalMode()), static_cast<int>(t->verticalMode()), t->height(),
                          platform::WideToUtf8(t->textStringConst()).c_str());
            suite += line;
            t->close();
        }
        std::ofstream(dir / row.name, std::ios::binary) << row.text;
        std::ofstream(dir / ("saved-" + std::string(row.name)), std::ios::binary) << saved;
        paths += " " + (dir / row.name).string() + " " + (dir / ("saved-" + std::string(row.name))).string();
    }
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::ofstream(dir / "texts.py") << kTexts;
    std::string printed;
    ASSERT_EQ(platform::test::RunPython(python, dir / "texts.py", paths, printed), 0) << printed;
    EXPECT_EQ(printed, suite);
    EXPECT_EQ(printed, "22 1,2 5,6 1 0 2.5 hello\n22 1,2 5,6 1 0 2.5 hello\n"
                       "22 1,2 5,6 1 2 2.5 hello\n22 1,2 5,6 1 2 2.5 hello\n");
    if (!HasFailure()) fs::remove_all(dir);
}

// What ezdxf reads of the record of handle 22 in each file: its type,
// layer and colour, a text's string and alignments, an attribute
// definition's tag and prompt, a polyline's vertices, and the extended data
// of a record of a kind it does not know.
const char kRecord22[] = R"(import sys, ezdxf
from ezdxf.entities import DXFTagStorage
def g(v): return '%g' % v
for name in sys.argv[1:]:
    for e in ezdxf.readfile(name).modelspace():
        if e.dxf.handle != '22': continue
        d = e.dxf.all_existing_dxf_attribs()
        layer, color = d.get('layer', '0'), d.get('color', 256)
        if isinstance(e, DXFTagStorage):
            # (Of a record it does not know, the last layer and colour of its
            # AcDbEntity part, or of its head where it has no marker.)
            parts = [p for p in e.xtags.subclasses[1:] if p and p[0].value == 'AcDbEntity'] or e.xtags.subclasses[:1]
            layer = ([t.value for t in parts[0] if t.code == 8] or ['0'])[-1]
            color = ([t.value for t in parts[0] if t.code == 62] or [256])[-1]
        out = [e.dxftype(), layer, str(color)]
        if e.dxftype() in ('TEXT', 'ATTDEF'):
            out += [e.dxf.text, str(e.dxf.get('halign', 0)), str(e.dxf.get('valign', 0))]
        if e.dxftype() == 'ATTDEF':
            out += [e.dxf.get('tag', '-'), e.dxf.get('prompt', '-')]
        if e.dxftype() == 'POLYLINE':
            out += ['%s,%s' % (g(v.dxf.location.x), g(v.dxf.location.y)) for v in e.vertices]
        if e.dxftype() == 'LWPOLYLINE':
            out += ['%s,%s' % (g(p[0]), g(p[1])) for p in e.get_points()]
        if isinstance(e, DXFTagStorage) and e.xdata:
            out += ['%s:%s' % (app, ','.join(str(t.value) for t in tags if t.code >= 1000 and t.code != 1001))
                    for app, tags in e.xdata.data.items()]
        print(' '.join(out))
)";

// The record of handle 22 as the suite reads it, in kRecord22's terms.
std::string suiteReads(AcDbDatabase* db) {
    AcDbEntity* e = byHandle<AcDbEntity>(db, L"22");
    if (e == nullptr) return "none\n";
    auto at = [](double x, double y) {
        char buf[80];
        std::snprintf(buf, sizeof buf, " %g,%g", x, y);
        return std::string(buf);
    };
    const auto* proxy = AcDbProxyEntity::cast(e);
    std::string out = platform::WideToUtf8(proxy ? proxy->originalDxfName() : e->isA()->dxfName()) + " " +
                      platform::WideToUtf8(e->layer().kwszPtr()) + " " + std::to_string(e->colorIndex());
    if (auto* t = AcDbText::cast(e)) {
        out += " " + platform::WideToUtf8(t->textStringConst()) + " " + std::to_string(t->horizontalMode()) + " " +
               std::to_string(t->verticalMode());
        if (auto* def = AcDbAttributeDefinition::cast(e))
            out += " " + platform::WideToUtf8(def->tagConst()) + " " + platform::WideToUtf8(def->promptConst());
    }
    if (auto* pl = AcDb2dPolyline::cast(e))
        for (const AcDbObjectId& id : pl->vertexIds()) {
            AcDb2dVertex* v = nullptr;
            if (acdbOpenObject(v, id, AcDb::kForRead) != Acad::eOk) continue;
            out += at(v->position().x, v->position().y);
            v->close();
        }
    if (auto* pl = AcDbPolyline::cast(e))
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
            AcGePoint2d p;
            pl->getPointAt(i, p);
            out += at(p.x, p.y);
        }
    if (proxy) {
        resbuf* xd = e->xData(nullptr);
        for (const resbuf* rb = xd; rb; rb = rb->rbnext)
            if (rb->restype == 1001)
                out += " " + platform::WideToUtf8(rb->resval.rstring) + ":";
            else if (rb->restype == 1000)
                out += (out.back() == ':' ? "" : ",") + platform::WideToUtf8(rb->resval.rstring);
        acutRelRb(xd);
    }
    e->close();
    return out + "\n";
}

// Opens text into db: the open leaves out `leftOut` groups, the first of
// them the group that `firstOut` (its code line and value, as written)
// matches (nullptr: none).
void openCounting(AcDbDatabase* db, const std::string& text, std::size_t leftOut, const char* firstOut) {
    AcDbDxfReadReport report;
    ASSERT_EQ(acdbDxfReadBuffer(db, text.data(), text.size(), &report), Acad::eOk);
    EXPECT_EQ(report.leftOut, leftOut);
    std::size_t line = 0;
    if (firstOut) {
        const std::size_t at = text.find(firstOut);
        ASSERT_NE(at, std::string::npos);
        // (The value line of the group, lines counted from 1.)
        line = static_cast<std::size_t>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) +
               3;
    }
    EXPECT_EQ(report.firstLeftOutLine, line);
}

// The save of db, which the suite opens (into again) and saves to the same
// text.
std::string saveReopensAsSaved(AcDbDatabase* db, AcDbDatabase* again) {
    std::string saved;
    EXPECT_EQ(acdbDxfWriteString(db, saved), Acad::eOk);
    EXPECT_EQ(readAndSave(again, saved), saved);
    return saved;
}

// What an ezdxf script prints for the files (paths, each after a blank).
std::string ezdxfPrints(const std::string& python, const fs::path& dir, const char* script,
                        const std::string& paths) {
    std::ofstream(dir / "script.py") << script;
    std::string printed;
    EXPECT_EQ(platform::test::RunPython(python, dir / "script.py", paths, printed), 0) << printed;
    return printed;
}

// The files a table of drawings gives ezdxf to read (paths, each after a
// blank) and what it should print of them.
struct EzdxfReads {
    std::string paths, expected;
};

// A row of such a table: the drawing `text` opens leaving out `leftOut`
// groups, the first of them `firstOut` (see openCounting), and the suite
// reads it as `reads` (what `suiteReads` prints), and its save reopened so
// too, whose save is the same file; the save, and the file where ezdxf
// reads the file's parts as the suite does (`original`), go into dir for
// ezdxf, which prints `reads` of each.
void readsThroughASave(const fs::path& dir, const std::string& name, const std::string& text, std::size_t leftOut,
                       const char* firstOut, const std::string& reads,
                       const std::function<std::string(AcDbDatabase*)>& suiteReads, bool original,
                       EzdxfReads& ezdxf) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(text.empty());
    AcDbDatabase db(false, true), reopened(false, true);
    openCounting(&db, text, leftOut, firstOut);
    EXPECT_EQ(suiteReads(&db), reads);
    const std::string saved = saveReopensAsSaved(&db, &reopened);
    EXPECT_EQ(suiteReads(&reopened), reads);
    const fs::path file = dir / name, save = dir / ("saved-" + name);
    std::ofstream(save, std::ios::binary) << saved;
    if (original) {
        std::ofstream(file, std::ios::binary) << text;
        ezdxf.paths += " " + file.string();
        ezdxf.expected += reads;
    }
    ezdxf.paths += " " + save.string();
    ezdxf.expected += reads;
}

// Records of other programs behind damaged subclass markers or in a layout
// the suite's save once changed: an attribute definition whose
// AcDbAttributeDefinition marker is misspelt (its tag, prompt and alignment
// lost) or whose tag holds a blank (dropped without a word), a record of a kind the suite does not know whose groups end in its
// AcDbEntity part or that has no marker, followed by a layer and a colour
// after its extended data (read as its own and saved as a second layer
// group of its part), an LWPOLYLINE with a layer and a colour in its own
// part and a TEXT with an alignment in a fourth part of another class
// (dropped without a word), and a "polyline" in lower case (saved without
// its vertices). Each opens with every group read or counted in the open's
// report, as the file holds it; its save reads so for ezdxf and again for
// the suite, whose save of that is the same file.
TEST(DxfOtherWriters, RecordsBehindDamagedMarkersAreReadWholeOrCounted) {
    const struct Row {
        const char* name;
        const char* reads;     // the record of handle 22, as kRecord22 prints it
        const char* leftOutAt; // the first group the open leaves out, as written (nullptr: none)
        bool asEzdxf;          // ezdxf reads the file as the suite does
    } rows[] = {
        {"dxf-attdef-third-part-damaged.dxf", "ATTDEF 0 256 d 0 2 TAG P", nullptr, true},
        // (A tag of a blank is none an attribute holds: it was dropped
        // without a word.)
        {"dxf-attdef-tag-with-blank.dxf", "ATTDEF 0 256 d 0 2  P", "\n2\nSTAKE MARK\n", false},
        {"dxf-raw-entity-part-last-stray-after-xdata.dxf", "ACME_WIDGET 0 256 ACME:x", "\n8\nL\n", true},
        {"dxf-raw-r12-stray-after-xdata.dxf", "ACME_WIDGET 0 256 ACME:x", "\n8\nL\n", true},
        // (ezdxf takes the colour of the polyline's own part where its
        // entity part has none, and a TEXT's groups from every part.)
        {"dxf-lwpolyline-layer-in-own-part.dxf", "LWPOLYLINE 0 256 0,0 4,3", "\n8\nL\n", false},
        {"dxf-text-fourth-part-other.dxf", "TEXT 0 256 hello 0 2", "\n100\nAcDbFoo\n", false},
        // (ezdxf reads no "polyline" as a POLYLINE.)
        {"dxf-lower-polyline-with-vertices.dxf", "POLYLINE ROAD 256 1,1 5,2", nullptr, false},
    };
    const fs::path dir = scratch("dxfdamagedmarkers");
    EzdxfReads ezdxf;
    for (const Row& row : rows)
        readsThroughASave(dir, row.name, dataFile(row.name), row.leftOutAt ? 1u : 0u, row.leftOutAt,
                          std::string(row.reads) + "\n", suiteReads, row.asEzdxf, ezdxf);
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(ezdxfPrints(python, dir, kRecord22, ezdxf.paths), ezdxf.expected);
    if (!HasFailure()) fs::remove_all(dir);
}

// What ezdxf reads of the DIMENSION of handle 34 in each file: its
// definition point (10) and its extension lines' points (13, 14).
const char kDimension34[] = R"(import sys, ezdxf
def p(v): return ','.join('%.10g' % c for c in v)
for name in sys.argv[1:]:
    for e in ezdxf.readfile(name).modelspace():
        if e.dxf.handle == '34':
            print('10:%s 13:%s 14:%s' % (p(e.dxf.defpoint), p(e.dxf.defpoint2), p(e.dxf.defpoint3)))
)";

// The dimension of handle 34 as the suite reads it, in kDimension34's terms.
std::string suiteReadsDimension(AcDbDatabase* db) {
    AcDbRotatedDimension* d = byHandle<AcDbRotatedDimension>(db, L"34");
    if (d == nullptr) return "none\n";
    auto p = [](const AcGePoint3d& v) {
        char buf[100];
        std::snprintf(buf, sizeof buf, "%.10g,%.10g,%.10g", v.x, v.y, v.z);
        return std::string(buf);
    };
    const std::string out =
        "10:" + p(d->dimLinePoint()) + " 13:" + p(d->xLine1Point()) + " 14:" + p(d->xLine2Point()) + "\n";
    d->close();
    return out;
}

// A rotated dimension whose definition point stands in an AcDbDimension
// part after its aligned part (given again, or only there; also where the
// aligned part's marker is misspelt) or in a part behind a damaged marker
// after it, its second extension line's point (14)
// with or without its y there or after that part: the definition
// point is the file's, and a point without its y holds no value the file
// gives: it is left out and counted in the open's report, and no y of a
// later part is its (the save once wrote the 14's point as the definition
// point). Each opens as the file holds it; its save reads so for ezdxf and
// again for the suite, whose save of that is the same file.
TEST(DxfOtherWriters, ADimensionsPointWithoutItsYIsLeftOutAndItsDefinitionPointKept) {
    auto dimension = [](const std::string& groups) {
        return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  0\nENDSEC\n"
               "  0\nSECTION\n  2\nENTITIES\n  0\nDIMENSION\n  5\n34\n100\nAcDbEntity\n  8\n0\n"
               "100\nAcDbDimension\n  3\nStandard\n 70\n32\n  1\n<>\n"
               "100\nAcDbAlignedDimension\n 13\n500000\n 23\n3000000\n 33\n0\n" +
               groups + "100\nAcDbRotatedDimension\n  0\nENDSEC\n  0\nEOF\n";
    };
    const std::string again = "100\nAcDbDimension\n 10\n500000\n 20\n3000005\n 30\n0\n";
    const struct Row {
        const char* name;
        std::string text;
        const char* reads;    // as kDimension34 prints it, from the file's values
        std::size_t leftOut;  // groups the open counts as left out
        const char* firstOut; // the first of them, as written (nullptr: none)
    } rows[] = {
        // (Its 15 lacks its y too, and the y and z after it are no point's.)
        {"dxf-dimension-14-without-y.dxf", dataFile("dxf-dimension-14-without-y.dxf"),
         "10:500000,3000005,0 13:500000,3000000,0 14:0,0,0", 2, "\n 15\n500000\n"},
        {"dimension-again-after-whole-14.dxf",
         dimension(" 14\n500010\n 24\n3000000\n 34\n0\n" + again + " 50\n0\n"),
         "10:500000,3000005,0 13:500000,3000000,0 14:500010,3000000,0", 0, nullptr},
        {"dimension-14-y-after-part-again.dxf",
         dimension(" 14\n500010\n" + again + " 24\n3000000\n 34\n0\n 50\n0\n"),
         "10:500000,3000005,0 13:500000,3000000,0 14:0,0,0", 2, "\n 14\n500010\n"},
        // (Its definition point behind a damaged marker after the aligned
        // part, the rest of that part's groups after it: the definition
        // point was lost to that part, the 14's x saved in its place. A
        // damaged marker parts no point's axes: the 24 is the 14's y.)
        {"dimension-part-behind-damaged-marker.dxf",
         dimension(" 14\n500010\n100\nAcDbDimensoin\n 10\n500000\n 20\n3000005\n 30\n0\n 24\n3000000\n 34\n0\n"
                   " 50\n0\n"),
         "10:500000,3000005,0 13:500000,3000000,0 14:500010,3000000,0", 0, nullptr},
        // (Its aligned part's marker misspelt, its AcDbDimension part given
        // again after it: its definition point was lost. Its groups go to
        // their parts by their codes.)
        {"dimension-aligned-marker-damaged-part-again.dxf",
         "  0\nSECTION\n  2\nENTITIES\n  0\nDIMENSION\n  5\n34\n100\nAcDbEntity\n  8\n0\n"
         "100\nAcDbDimension\n  3\nStandard\n 70\n32\n  1\n<>\n"
         "100\nAcDbAligne$Dimension\n 13\n500000\n 23\n3000000\n 33\n0\n 14\n500010\n" +
             again + " 24\n3000000\n 34\n0\n 50\n0\n100\nAcDbRotatedDimension\n  0\nENDSEC\n  0\nEOF\n",
         "10:500000,3000005,0 13:500000,3000000,0 14:0,0,0", 2, "\n 14\n500010\n"},
        // (Its definition point was lost.)
        {"dimension-part-after-aligned-part.dxf",
         "  0\nSECTION\n  2\nENTITIES\n  0\nDIMENSION\n  5\n34\n100\nAcDbEntity\n  8\n0\n"
         "100\nAcDbAlignedDimension\n 13\n500000\n 23\n3000000\n 33\n0\n 14\n500010\n 24\n3000000\n 34\n0\n" +
             again +
             "  3\nStandard\n 70\n32\n  1\n<>\n100\nAcDbRotatedDimension\n 50\n0\n  0\nENDSEC\n  0\nEOF\n",
         "10:500000,3000005,0 13:500000,3000000,0 14:500010,3000000,0", 0, nullptr},
    };
    const fs::path dir = scratch("dxfdimensionpoint");
    EzdxfReads ezdxf;
    for (const Row& row : rows)
        readsThroughASave(dir, row.name, row.text, row.leftOut, row.firstOut, std::string(row.reads) + "\n",
                          suiteReadsDimension, false, ezdxf);
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(ezdxfPrints(python, dir, kDimension34, ezdxf.paths), ezdxf.expected);
    if (!HasFailure()) fs::remove_all(dir);
}


// What ezdxf reads of each text, attribute and attribute definition of the
// files (of the blocks, model space and the inserts' attributes), sorted:
// its handle, type, horizontal and vertical alignment, insertion point and
// alignment point (the insertion point where the file gives none, as ezdxf
// places such a text).
const char kTextPlaces[] = R"(import sys, ezdxf
def p(v): return '%.10g,%.10g,%.10g' % (v.x, v.y, v.z)
for name in sys.argv[1:]:
    doc = ezdxf.readfile(name)
    out = []
    def show(e):
        if e.dxftype() not in ('TEXT', 'ATTRIB', 'ATTDEF'): return
        at = e.dxf.insert
        out.append('%s %s %d %d %s %s' % (e.dxf.handle, e.dxftype(), e.dxf.get('halign', 0), e.dxf.get('valign', 0),
                                         p(at), p(e.dxf.get('align_point', at))))
    for b in doc.blocks:
        if b.name.lower() in ('*model_space', '*paper_space'): continue
        for e in b: show(e)
    for e in doc.modelspace():
        show(e)
        if e.dxftype() == 'INSERT':
            for a in e.attribs: show(a)
    print('\n'.join(sorted(out)))
)";

// The texts, attributes and attribute definitions of db as the suite reads
// them, in kTextPlaces's terms.
std::string suiteTextPlaces(AcDbDatabase* db) {
    std::vector<std::string> out;
    auto p = [](const AcGePoint3d& v) {
        char buf[100];
        std::snprintf(buf, sizeof buf, "%.10g,%.10g,%.10g", v.x, v.y, v.z);
        return std::string(buf);
    };
    std::function<void(AcDbObjectId)> show = [&](AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return;
        if (auto* t = AcDbText::cast(e)) {
            AcDbHandle h;
            e->getAcDbHandle(h);
            wchar_t hex[40];
            h.getIntoAsciiBuffer(hex);
            out.push_back(platform::WideToUtf8(hex) + " " + platform::WideToUtf8(e->isA()->dxfName()) + " " +
                          std::to_string(t->horizontalMode()) + " " + std::to_string(t->verticalMode()) + " " +
                          p(t->position()) + " " + p(t->alignmentPoint()));
        }
        AcDbObjectIdArray attributes;
        if (auto* br = AcDbBlockReference::cast(e)) attributes = br->attributeIds();
        e->close();
        for (const AcDbObjectId& a : attributes)
            show(a);
    };
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableIterator* it = nullptr;
    table->newIterator(it);
    table->close();
    for (; !it->done(); it->step()) {
        AcDbBlockTableRecord* b = nullptr;
        if (it->getRecord(b, AcDb::kForRead) != Acad::eOk) continue;
        const AcDbObjectIdArray ids = b->entityIds();
        const bool paper = b->isLayout() && b->objectId() != db->modelSpaceId();
        b->close();
        if (!paper)
            for (const AcDbObjectId& id : ids)
                show(id);
    }
    delete it;
    std::sort(out.begin(), out.end());
    std::string joined;
    for (const std::string& line : out)
        joined += line + "\n";
    return joined;
}

// Texts, attribute definitions and attributes aligned otherwise than left on
// the base line whose alignment point the file does not give (other writers
// leave it out where it is the insertion point), also where it stands in a
// part of another class behind a damaged marker, which is left out and
// counted: each stands at its insertion point, which it takes as its
// alignment point (it once took the origin, and the save wrote that). Each
// opens so, its save reopens so in the suite and saves to the same file,
// and ezdxf reads the save (and the original where it reads the original's
// parts as the suite does) with the text at the file's place.
TEST(DxfOtherWriters, AnAlignedTextWithoutItsAlignmentPointStandsAtItsInsertionPoint) {
    const auto drawing = [](const std::string& blocks, const std::string& entities) {
        return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
               "  0\nSECTION\n  2\nBLOCKS\n" + blocks + "  0\nENDSEC\n"
               "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
    };
    const auto block = [](const std::string& attdef) {
        return "  0\nBLOCK\n  5\n20\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nSTAKE\n 70\n2\n"
               " 10\n0\n 20\n0\n 30\n0\n" + attdef + "  0\nENDBLK\n  5\n22\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n";
    };
    const auto insert = [](const std::string& attrib) {
        return "  0\nINSERT\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n  2\nSTAKE\n"
               " 10\n500010\n 20\n3000010\n 30\n0\n" + attrib + "  0\nSEQEND\n  5\n32\n100\nAcDbEntity\n  8\n0\n";
    };
    const std::string attdef =
        "  0\nATTDEF\n  5\n21\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n2\n 20\n1\n 30\n0\n 40\n2.5\n  1\n\n"
        " 72\n2\n100\nAcDbAttributeDefinition\n  3\nStake?\n  2\nSTAKE\n 70\n0\n 74\n1\n";
    const std::string attrib =
        "  0\nATTRIB\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500012\n 20\n3000011\n 30\n0\n"
        " 40\n2.5\n  1\nK0+100\n 72\n1\n100\nAcDbAttribute\n  2\nSTAKE\n 70\n0\n 74\n2\n";
    const std::string text = "  0\nTEXT\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n500020\n"
                             " 20\n3000020\n 30\n0\n 40\n2.5\n  1\nK0+200\n 72\n4\n100\nAcDbText\n";
    // (The alignment point behind a marker of another class.)
    const std::string behind = "100\nAcDbRoadNote\n 11\n500040\n 21\n3000040\n 31\n0\n";
    const struct Row {
        const char* name;
        std::string text;
        const char* reads;    // as kTextPlaces prints it, every point the file's insertion point
        std::size_t leftOut;  // groups the open counts as left out
        const char* firstOut; // the first of them, as written (nullptr: none)
        bool asEzdxf;         // ezdxf reads the original's parts as the suite does
    } rows[] = {
        {"dxf-text-aligned-no-alignment-point.dxf", dataFile("dxf-text-aligned-no-alignment-point.dxf"),
         "2F TEXT 1 2 10,20,0 10,20,0\n", 0, nullptr, true},
        {"attributes-aligned-no-alignment-point.dxf", drawing(block(attdef), insert(attrib) + text),
         "21 ATTDEF 2 1 2,1,0 2,1,0\n31 ATTRIB 1 2 500012,3000011,0 500012,3000011,0\n"
         "40 TEXT 4 0 500020,3000020,0 500020,3000020,0\n",
         0, nullptr, true},
        {"dxf-text-fourth-part-other.dxf", dataFile("dxf-text-fourth-part-other.dxf"), "22 TEXT 0 2 1,2,0 1,2,0\n",
         1, "\n100\nAcDbFoo\n", false},
        {"attributes-alignment-point-behind-damaged-marker.dxf",
         drawing(block(attdef + behind), insert(attrib + behind)),
         "21 ATTDEF 2 1 2,1,0 2,1,0\n31 ATTRIB 1 2 500012,3000011,0 500012,3000011,0\n", 2,
         "\n100\nAcDbRoadNote\n", false},
    };
    const fs::path dir = scratch("dxfalignedtext");
    EzdxfReads ezdxf;
    for (const Row& row : rows)
        readsThroughASave(dir, row.name, row.text, row.leftOut, row.firstOut, row.reads, suiteTextPlaces, row.asEzdxf,
                          ezdxf);
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(ezdxfPrints(python, dir, kTextPlaces, ezdxf.paths), ezdxf.expected);
    if (!HasFailure()) fs::remove_all(dir);
}

// What ezdxf reads of the model-space entities of the files, in order: an
// INSERT's block name and its attributes (tag=text@x,y), a POLYLINE's
// vertices, of others the type.
const char kSequences[] = R"(import sys, ezdxf
def g(v): return '%.10g' % v
for name in sys.argv[1:]:
    for e in ezdxf.readfile(name).modelspace():
        out = [e.dxftype()]
        if e.dxftype() == 'INSERT':
            out += [e.dxf.name] + ['%s=%s@%s,%s' % (a.dxf.tag, a.dxf.text, g(a.dxf.insert.x), g(a.dxf.insert.y))
                                   for a in e.attribs]
        if e.dxftype() == 'POLYLINE':
            out += ['%s,%s' % (g(v.dxf.location.x), g(v.dxf.location.y)) for v in e.vertices]
        print(' '.join(out))
)";

// The model-space entities of db as the suite reads them, in kSequences's
// terms (an insert of no block the drawing defines names none).
std::string suiteSequences(AcDbDatabase* db) {
    std::string out;
    auto g = [](double v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.10g", v);
        return std::string(buf);
    };
    eachEntity(db, [&](AcDbEntity* e) {
        out += platform::WideToUtf8(e->isA()->dxfName());
        if (auto* br = AcDbBlockReference::cast(e)) {
            AcDbBlockTableRecord* b = nullptr;
            if (acdbOpenObject(b, br->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
                out += " " + platform::WideToUtf8(b->name());
                b->close();
            } else {
                out += " (none)";
            }
            for (const AcDbObjectId& id : br->attributeIds()) {
                AcDbAttribute* a = nullptr;
                if (acdbOpenObject(a, id, AcDb::kForRead) != Acad::eOk) continue;
                out += " " + platform::WideToUtf8(a->tagConst()) + "=" + platform::WideToUtf8(a->textStringConst()) +
                       "@" + g(a->position().x) + "," + g(a->position().y);
                a->close();
            }
        }
        if (auto* pl = AcDb2dPolyline::cast(e))
            for (const AcDbObjectId& id : pl->vertexIds()) {
                AcDb2dVertex* v = nullptr;
                if (acdbOpenObject(v, id, AcDb::kForRead) != Acad::eOk) continue;
                out += " " + g(v->position().x) + "," + g(v->position().y);
                v->close();
            }
        out += "\n";
    });
    return out;
}

// Records whose types are written in lower case (an INSERT with its
// attributes, a POLYLINE whose VERTEX and SEQEND are in lower case too) are
// read as their types in upper case, and an INSERT of a block the drawing
// does not define keeps the name it gives (the open names the block in its
// report): each is saved with its block name, attributes and vertices (an
// insert was once saved naming no block, a polyline without its vertex and
// the vertex as a record of its own), as ezdxf reads the save and the
// file's form in upper case; the save reopens and saves to the same file.
TEST(DxfOtherWriters, RecordsInLowerCaseAndAnInsertOfNoBlockKeepWhatTheFileSays) {
    const struct Row {
        const char* name;
        std::string text;
        const char* suiteReads; // as suiteSequences prints it
        const char* reads;      // as kSequences prints the save (and `form`)
        const char* form;       // the file in upper case, as another program wrote it ("": none)
        std::vector<std::wstring> undefinedBlocks; // as the open's report names them
        std::size_t undefinedReferences;           // the references that name them
    } rows[] = {
        {"dxf-insert-block-lower.dxf", dataFile("dxf-insert-block-lower.dxf"), "INSERT BLK TAG=val@3,4\n",
         "INSERT BLK TAG=val@3,4\n", "dxf-insert-block-good.dxf", {}, 0},
        {"dxf-lower-polyline-lower-vertex.dxf", dataFile("dxf-lower-polyline-lower-vertex.dxf"),
         "POLYLINE 1,1\nLINE\n", "POLYLINE 1,1\nLINE\n", "", {}, 0},
        {"dxf-insert-of-no-block.dxf", dataFile("dxf-insert-of-no-block.dxf"), "INSERT (none)\nINSERT (none) STAKE=K0+100@500010,3000001\n",
         "INSERT MARK\nINSERT Stake Mark STAKE=K0+100@500010,3000001\n", "", {L"MARK", L"Stake Mark"}, 2},
    };
    const fs::path dir = scratch("dxflowercase");
    std::string paths, expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(row.text.empty());
        AcDbDatabase db(false, true), reopened(false, true);
        AcDbDxfReadReport report;
        ASSERT_EQ(acdbDxfReadBuffer(&db, row.text.data(), row.text.size(), &report), Acad::eOk);
        EXPECT_EQ(report.leftOut, 0u);
        EXPECT_EQ(report.undefinedBlocks, row.undefinedBlocks);
        EXPECT_EQ(report.undefinedBlockReferences, row.undefinedReferences);
        EXPECT_EQ(suiteSequences(&db), row.suiteReads);
        const std::string saved = saveReopensAsSaved(&db, &reopened);
        EXPECT_EQ(suiteSequences(&reopened), row.suiteReads);
        const fs::path path = dir / ("saved-" + std::string(row.name));
        std::ofstream(path, std::ios::binary) << saved;
        paths += " " + path.string();
        expected += row.reads;
        if (*row.form) {
            const std::string form = dataFile(row.form);
            ASSERT_FALSE(form.empty());
            std::ofstream(dir / row.form, std::ios::binary) << form;
            paths += " " + (dir / row.form).string();
            expected += row.reads;
        }
    }
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(ezdxfPrints(python, dir, kSequences, paths), expected);
    if (!HasFailure()) fs::remove_all(dir);
}

} // namespace
} // namespace keptdxf
