// Hatch pattern definitions: the standard patterns' line families, placed
// by the hatch's angle and scale, drawn with their dashes and filed in
// drawing files (groups 78, 53, 43-46, 79, 49).
#include "db/dbhatch.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "ge/planegeom.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using ge::kPi;

struct Family {
    double angleDeg, baseX, baseY, offX, offY;
    std::vector<double> dashes;
};

std::vector<Family> familiesOf(const AcDbHatch& h) {
    std::vector<Family> out;
    for (int i = 0; i < h.numPatternDefinitions(); ++i) {
        Family f;
        double a = 0;
        AcGeDoubleArray d;
        EXPECT_EQ(h.getPatternDefinitionAt(i, a, f.baseX, f.baseY, f.offX, f.offY, d), Acad::eOk);
        f.angleDeg = a * 180 / kPi;
        f.dashes.assign(d.begin(), d.end());
        out.push_back(f);
    }
    return out;
}

void expectFamilies(const std::vector<Family>& got, const std::vector<Family>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].angleDeg, want[i].angleDeg, 1e-9);
        EXPECT_NEAR(got[i].baseX, want[i].baseX, 1e-9);
        EXPECT_NEAR(got[i].baseY, want[i].baseY, 1e-9);
        EXPECT_NEAR(got[i].offX, want[i].offX, 1e-9);
        EXPECT_NEAR(got[i].offY, want[i].offY, 1e-9);
        ASSERT_EQ(got[i].dashes.size(), want[i].dashes.size());
        for (size_t k = 0; k < got[i].dashes.size(); ++k)
            EXPECT_NEAR(got[i].dashes[k], want[i].dashes[k], 1e-9);
    }
}

// A square hatch loop from (0.5, 0.5) to (10.5, 10.5).
void square(AcDbHatch& h) {
    AcGePoint2dArray v;
    v.append(AcGePoint2d(0.5, 0.5));
    v.append(AcGePoint2d(10.5, 0.5));
    v.append(AcGePoint2d(10.5, 10.5));
    v.append(AcGePoint2d(0.5, 10.5));
    AcGeDoubleArray b;
    for (int i = 0; i < 4; ++i)
        b.append(0);
    ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, v, b), Acad::eOk);
}

const double k45 = 3.175 / std::sqrt(2.0);

TEST(HatchPattern, StandardPatternsPlacedByAngleAndScale) {
    struct Row {
        const wchar_t* name;
        AcDbHatch::HatchPatternType type;
        double angleDeg, scale, space;
        bool isDouble;
        std::vector<Family> want;
    } rows[] = {
        {L"SOLID", AcDbHatch::kPreDefined, 0, 1, 1, false, {}},
        {L"ANSI31", AcDbHatch::kPreDefined, 0, 1, 1, false, {{45, 0, 0, -k45, k45, {}}}},
        {L"ANSI37",
         AcDbHatch::kPreDefined,
         0,
         1,
         1,
         false,
         {{45, 0, 0, -k45, k45, {}}, {135, 0, 0, -k45, -k45, {}}}},
        {L"NET",
         AcDbHatch::kPreDefined,
         0,
         1,
         1,
         false,
         {{0, 0, 0, 0, 3.175, {}}, {90, 0, 0, -3.175, 0, {}}}},
        {L"LINE", AcDbHatch::kPreDefined, 90, 2, 1, false, {{90, 0, 0, -6.35, 0, {}}}},
        {L"DOTS", AcDbHatch::kPreDefined, 0, 2, 1, false, {{0, 0, 0, 1.5875, 3.175, {0, -3.175}}}},
        {L"ansi31", AcDbHatch::kPreDefined, 45, 1, 1, false, {{90, 0, 0, -3.175, 0, {}}}},
        {L"_USER", AcDbHatch::kUserDefined, 0, 1, 2, true, {{0, 0, 0, 0, 2, {}}, {90, 0, 0, -2, 0, {}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name, row.name + std::wcslen(row.name)));
        AcDbHatch h;
        ASSERT_EQ(h.setPattern(row.type, row.name), Acad::eOk);
        h.setPatternAngle(row.angleDeg * kPi / 180);
        h.setPatternScale(row.scale);
        h.setPatternSpace(row.space);
        h.setPatternDouble(row.isDouble);
        expectFamilies(familiesOf(h), row.want);
    }
    AcDbHatch conc;
    conc.setPattern(AcDbHatch::kPreDefined, L"AR-CONC");
    EXPECT_GE(conc.numPatternDefinitions(), 10);
    double a, x, y, ox, oy;
    AcGeDoubleArray d;
    EXPECT_EQ(conc.getPatternDefinitionAt(99, a, x, y, ox, oy, d), Acad::eInvalidIndex);
}

TEST(HatchPattern, LinesAreDrawnFromTheFamiliesWithTheirDashes) {
    AcDbHatch line;
    line.setPattern(AcDbHatch::kPreDefined, L"LINE");
    square(line);
    ASSERT_EQ(line.evaluateHatch(), Acad::eOk);
    // Rows at 3.175, 6.35 and 9.525 across the square.
    ASSERT_EQ(line.numHatchLines(), 3);
    for (int i = 0; i < 3; ++i) {
        AcGePoint2d s, e;
        line.getHatchLineDataAt(i, s, e);
        EXPECT_NEAR(s.y, 3.175 * (i + 1), 1e-9);
        EXPECT_NEAR(e.y, s.y, 1e-9);
        EXPECT_NEAR(std::fabs(e.x - s.x), 10, 1e-9);
    }
    AcDbHatch dots;
    dots.setPattern(AcDbHatch::kPreDefined, L"DOTS");
    square(dots);
    ASSERT_EQ(dots.evaluateHatch(), Acad::eOk);
    // Dots 1.5875 apart on rows 1.5875 apart: about 6 rows of 6.
    EXPECT_GE(dots.numHatchLines(), 30);
    EXPECT_LE(dots.numHatchLines(), 49);
    for (int i = 0; i < dots.numHatchLines(); ++i) {
        AcGePoint2d s, e;
        dots.getHatchLineDataAt(i, s, e);
        EXPECT_TRUE(s.isEqualTo(e, AcGeTol(1e-9, 1e-9)));
        EXPECT_TRUE(s.x >= 0.5 - 1e-9 && s.x <= 10.5 + 1e-9 && s.y >= 0.5 - 1e-9 && s.y <= 10.5 + 1e-9);
    }
}

TEST(HatchPattern, FamiliesAreFiledAndMatchTheIndependentReadersLibrary) {
    AcDbDatabase db(true, true);
    const wchar_t* names[] = {L"ANSI31", L"ANSI37", L"NET", L"LINE", L"DOTS", L"AR-CONC", L"SOLID"};
    for (const wchar_t* name : names) {
        auto* h = new AcDbHatch;
        h->setPattern(AcDbHatch::kPreDefined, name);
        square(*h);
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(ms->appendAcDbEntity(id, h), Acad::eOk);
        h->close();
        ms->close();
    }
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(&db, text), Acad::eOk);
    EXPECT_NE(text.find(" 78\n2\n 53\n45\n 43\n0\n 44\n0\n 45\n-2.24506"), std::string::npos);
    auto back = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
    std::string again;
    ASSERT_EQ(acdbDxfWriteString(back.get(), again), Acad::eOk);
    EXPECT_EQ(again, text);

    const std::string py = platform::test::EzdxfPython();
    if (py.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    char tmpl[] = "/tmp/hpatXXXXXX";
    fs::path dir = mkdtemp(tmpl);
    std::ofstream(dir / "h.dxf", std::ios::binary) << text;
    // The file's families against the other program's own definitions of
    // the same patterns (AR-CONC is drawn after its own fashion here).
    std::ofstream(dir / "s.py")
        << "import sys, ezdxf\n"
           "from ezdxf.tools import pattern\n"
           "lib = pattern.load()\n"
           "doc = ezdxf.readfile(sys.argv[1])\n"
           "a = doc.audit()\n"
           "for e in a.errors: print('ERROR', e.message)\n"
           "def close(p, q):\n"
           "    return len(p) == len(q) and all(abs(a - b) < 1e-6 for a, b in zip(p, q))\n"
           "for h in doc.modelspace().query('HATCH'):\n"
           "    name = h.dxf.pattern_name\n"
           "    if h.has_solid_fill: print(name, 'solid'); continue\n"
           "    got = [[l.angle, *l.base_point, *l.offset, *l.dash_length_items] for l in h.pattern.lines]\n"
           "    if name == 'AR-CONC': print(name, len(got) > 0); continue\n"
           "    want = [[a, *b, *o, *d] for a, b, o, d in lib[name]]\n"
           "    print(name, len(got) == len(want) and all(close(g, w) for g, w in zip(got, want)))\n"
           "sys.exit(1 if a.has_errors else 0)\n";
    std::string cmd = py + " " + (dir / "s.py").string() + " " + (dir / "h.dxf").string() + " >" +
                      (dir / "out.txt").string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream in(dir / "out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(rc, 0) << ss.str();
    EXPECT_EQ(ss.str(),
              "ANSI31 True\nANSI37 True\nNET True\nLINE True\nDOTS True\nAR-CONC True\nSOLID solid\n");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
