// Where a drawn section's texts stand, read back from the saved drawing as a
// reader sees them (ezdxf, the boxes of scripts/tests/sheettext.py): the
// stake and the Hs/Hw/At/Aw rows under the lowest line of the section in a
// cut as in a fill, the centre ground's elevation beside the centre line,
// and no line of the section through any of them.
#include "drawtest.h"

#include "roadcore/frame/appinfo.h"

#include "testkit/install.h"
#include "testkit/sandbox.h"

#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

using drawtest::kSurveyBase;

// The reader's check of one saved section: a line a fault.
constexpr const char* kSectionLabelsCheck = R"(import sys
sys.path.insert(0, sys.argv[2])
import ezdxf, sheettext
msp = ezdxf.readfile(sys.argv[1]).modelspace()
layers = ('VR-HDM-ZRX', 'VR-HDM-LMX', 'VR-HDM-LJX', 'VR-HDM-BCX', 'VR-HDM-BPX', 'VR-LMX-YCX', 'VR-HDM-ZXX')
segments = []
for e in msp.query('LINE LWPOLYLINE'):
    if e.dxf.layer not in layers: continue
    if e.dxftype() == 'LINE':
        segments.append(((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)))
    else:
        points = [tuple(p[:2]) for p in e.get_points('xy')]
        segments += list(zip(points, points[1:]))
texts = sheettext.boxes(msp.query('TEXT[layer=="VR-HDM-ZXX"]'))
if len(texts) != 6: print('texts %r' % texts)
# Clear of every line by a tenth of the text's height.
for box in texts:
    on = [(a, b) for a, b in segments if sheettext.crosses(box, a, b, margin=-0.1)]
    if on: print('%r on %r' % (box, on[0]))
for a, b in sheettext.covering_pairs(texts): print('%r covers %r' % (a, b))
# The stake and the rows stand under every line that runs over them.
for box in texts:
    if '+' not in box.text and ' = ' not in box.text: continue
    x0, x1 = min(x for x, _ in box.corners), max(x for x, _ in box.corners)
    top = max(y for _, y in box.corners)
    for (ax, ay), (bx, by) in segments:
        if max(ax, bx) < x0 or min(ax, bx) > x1: continue
        if ax == bx:
            lowest = min(ay, by)
        else:
            at = lambda x: ay + (by - ay) * (x - ax) / (bx - ax)
            lowest = min(at(max(x0, min(ax, bx))), at(min(x1, max(ax, bx))))
        if lowest < top:
            print('%r under a line from %r to %r' % (box, (ax, ay), (bx, by)))
            break
)";

class SectionLabelsTest : public drawtest::SectionDrawTest {
protected:
    void SetUp() override {
        SectionDrawTest::SetUp();
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    }
    // A fill slope of 1:1.5 a side from the lane's edge down `fall` metres.
    static HDM::CHdrData FillResult(double stake, double fall) {
        HDM::CHdrData result = drawtest::FillResult(stake);
        for (HDM::CHdrUnitArray* side : {&result.m_leftUnits, &result.m_rightUnits}) {
            HDM::CDist_High& step = (*side)[0].m_outline[0];
            step = HDM::CDist_High(step.m_dDist < 0 ? -1.5 * fall : 1.5 * fall, -fall);
        }
        return result;
    }
    // Each side from the lane's edge: a ditch 0.6 m deep with walls of 1:1
    // and a bottom of 0.4 m, then a cut slope of 1:1 up `rise` metres.
    static HDM::CHdrData CutResult(double stake, double rise) {
        HDM::CHdrData result;
        result.m_nVersion = 900;
        result.m_dStake = stake;
        for (bool left : {true, false}) {
            const double out = left ? -1 : 1;
            HDM::CHdrUnit ditch;
            ditch.m_slpData.m_nComType = HDM::CSlpData::kFree;
            for (const auto& [run, fall] : {std::pair{0.6, -0.6}, {0.4, 0.0}, {0.6, 0.6}})
                ditch.m_outline.Add(HDM::CDist_High(out * run, fall));
            HDM::CHdrUnit slope;
            slope.m_slpData.m_nComType = HDM::CSlpData::kFree;
            slope.m_slpData.m_dValue16 = 1;
            slope.m_outline.Add(HDM::CDist_High(out * rise, rise));
            (left ? result.m_leftUnits : result.m_rightUnits).Add(ditch);
            (left ? result.m_leftUnits : result.m_rightUnits).Add(slope);
        }
        return result;
    }
};

TEST_F(SectionLabelsTest, TextsStandUnderTheSectionAndClearOfItsLinesInCutAndFill) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    // The design elevation at stake 20 is 100.2 on a level lane of 10 m a
    // side with 0.5 m of pavement. The ground is level across the section,
    // or rises on the right to `rightRise` more at 30 m: the centre
    // ground's elevation then stands left of the centre line.
    struct Row {
        const char* name;
        double ground;
        double rightRise;
    };
    for (const Row& row :
         {Row{"deep cut", 106.2, 0}, Row{"shallow cut", 101.4, 0}, Row{"shallow cut on a hillside", 101.4, 9},
          Row{"ground in the pavement", 99.9, 0}, Row{"fill", 95, 0}}) {
        EraseAll();
        auto draw = Road({20});
        Bghn::CBghData& ground = draw->elevTotal.m_groundSections[0];
        ground = drawtest::LevelGround(20, row.ground);
        ground.m_RightArr[0].m_dGaoCheng1 += row.rightRise;
        const double rise = row.ground - 100.2;
        draw->results[0] = rise > 0 ? CutResult(20, rise) : FillResult(20, -rise);
        HDM::CSesData section;
        AcDbObjectId key;
        ASSERT_TRUE(draw->DrawTransect(kSurveyBase, 0, section, false, key)) << row.name;
        int labels = 0;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            if (std::wstring(text.textStringConst()).find_first_not_of(L"0123456789.") != std::wstring::npos)
                return;
            ++labels;
            EXPECT_EQ(text.alignmentPoint().x<kSurveyBase.x, row.rightRise> 0) << row.name;
        });
        EXPECT_EQ(labels, 1) << row.name;
        ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\section.dxf"), Acad::eOk);
        const std::filesystem::path check = m_root / "labels.py";
        std::ofstream(check) << kSectionLabelsCheck;
        std::string out;
        const int rc =
            platform::test::RunPython(python, check,
                                      "'" + suitetest::Native(L"T:\\Prj\\section.dxf").string() + "' '" +
                                          (suitetest::SourceRoot() / "scripts" / "tests").string() + "'",
                                      out);
        EXPECT_EQ(rc, 0) << row.name << "\n" << out;
        EXPECT_EQ(out, "") << row.name;
    }
}

} // namespace
