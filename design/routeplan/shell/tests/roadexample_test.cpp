// The road example that scripts/run shows (examples/road.scr), run on a
// fresh installation of the suite: the stake labels at the interval of the
// shipped stake label settings with the kilometre mark, the curve feature
// points with the names of the shipped Chinese table, the intersection
// points, the table of straights and curves it writes (each value under the
// heading that names it) and the curve elements table drawn from the road's
// block-method file, read back from road.dxf by an independent reader; and
// no missing system file or application information on the way.
#include "testkit/drawing.h"
#include "testkit/install.h"
#include "testkit/sandbox.h"

#include "testing/oracle.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RoadExampleTest : public suitetest::KitTest {};

TEST_F(RoadExampleTest, TheInstalledSuiteLabelsTheRoadsStakesAndCurvePoints) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    const fs::path examples = suitetest::SourceRoot() / "examples";
    SandboxEnv().Set("ACAD", examples.string());
    std::ifstream in(examples / "road.scr", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream script;
    script << in.rdbuf();
    // The block-method file the elements table's file dialog names, in the
    // current folder, as scripts/run puts it.
    fs::copy_file(examples / "road.icd", m_root / "road.icd");

    // What the modules trace, as the trace viewer's window receives it.
    std::vector<std::wstring> traces;
    HWND viewer = platform::CreateWindowHandle(L"TraceWin TRACE Window", L"", nullptr,
                                               [&](HWND, UINT m, WPARAM, LPARAM l) -> LRESULT {
                                                   if (m != WM_COPYDATA) return 0;
                                                   auto* record = reinterpret_cast<COPYDATASTRUCT*>(l);
                                                   traces.push_back(platform::AnsiToWide(std::string(
                                                       static_cast<const char*>(record->lpData), record->cbData)));
                                                   return 1;
                                               });
    const suitetest::HostRun run =
        suitetest::RunHostScript(platform::Utf8ToWide(script.str()), {L"roadcore", L"routeplan"}, m_root);
    DestroyWindow(viewer);
    EXPECT_EQ(run.status, 0);
    for (const std::wstring& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    for (const std::wstring& line : traces) {
        EXPECT_EQ(line.find(L"no application information"), std::wstring::npos) << platform::WideToUtf8(line);
        for (const wchar_t* missing : {L"不存在", L"not exist", L"找不到"})
            EXPECT_EQ(line.find(missing), std::wstring::npos) << platform::WideToUtf8(line);
    }
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        EXPECT_EQ(line.find(L"[msgbox"), std::wstring::npos) << platform::WideToUtf8(line);

    // Each expected text on its layer, and how far it lies from the centre
    // line at the stake (the stake's point on the road found by ezdxf from
    // the centre line's own entities, laid end to end).
    const fs::path check = m_root / "check.py";
    std::ofstream(check) << R"(import sys, math, ezdxf
from ezdxf import path
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
points = []
for e in msp.query('LINE ARC LWPOLYLINE[layer=="AXIS"]'):
    points.append(list(path.make_path(e).flattening(0.01)))
# The pieces in road order: the one starting at the road's start first.
chain = [points.pop(min(range(len(points)), key=lambda i: points[i][0].x))]
while points:
    end = chain[-1][-1]
    i = min(range(len(points)), key=lambda i: min(end.distance(points[i][0]), end.distance(points[i][-1])))
    p = points.pop(i)
    chain.append(p if end.distance(p[0]) <= end.distance(p[-1]) else p[::-1])
line = [v for piece in chain for v in piece]
def at(stake):
    run = 0.0
    for a, b in zip(line, line[1:]):
        step = a.distance(b)
        if run + step >= stake and step > 0:
            return a.lerp(b, (stake - run) / step)
        run += step
    return line[-1]
for e in msp.query('TEXT'):
    text = e.dxf.text
    stake = (text.split() or [''])[-1]
    where = ''
    if '+' in stake:
        km, m = stake.split('+')
        value = (int(km[1:]) if km[1:] else 0) * 1000 + float(m)
        p = at(value)
        # A justified label stands at its alignment point, as a reader shows it.
        q = e.dxf.align_point if e.dxf.halign or e.dxf.valign else e.dxf.insert
        where = ' %.1f' % math.hypot(q.x - p.x, q.y - p.y)
    print('%s|%s|%s' % (e.dxf.layer, text, where.strip()))
# The written table: under each heading (the texts of its first line) the
# value of JD1's row, found by the heading's column and the row's line.
table = [(round(e.dxf.insert.x, 3), round(e.dxf.insert.y, 3), e.dxf.text)
         for e in msp.query('TEXT[layer=="TABLE"]')]
top = max(y for x, y, t in table)
jd1 = [y for x, y, t in table if t == 'JD1' and y < top][0]
for x, y, t in table:
    if y == top:
        print('CELL|%s|%s|' % (t, ''.join(v for vx, vy, v in table if vx == x and vy == jd1)))
)";
    const fs::path out = m_root / "texts.txt";
    const std::string command = python + " '" + check.string() + "' '" + (m_root / "road.dxf").string() + "' >'" +
                                out.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << suitetest::ReadText((m_root / "texts.txt").wstring());
    std::ifstream read(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(read, line);)
        lines.push_back(line);
    // layer, text, and whether the text stands at its stake on the road
    // (within two text heights).
    const struct {
        const char* layer;
        const char* text;
        bool atStake;
    } rows[] = {
        {"VR-ZH-DIM", "K0+000", true},       {"VR-ZH-DIM", "+050", true},        {"VR-ZH-DIM", "+200", true},
        {"VR-ZH-DIM", "+400", true},         {"VR-ZH-DIM", "ZH +082.877", true}, {"VR-ZH-DIM", "HY +122.877", true},
        {"VR-ZH-DIM", "YH +170.483", true},  {"VR-ZH-DIM", "HZ +210.483", true}, {"VR-ZH-DIM", "ZH +251.584", true},
        {"VR-ZH-DIM", "HZ +344.457", true},  {"VR-ZH-DIM", "K0+428.005", true},  {"pp-dl-hjdbz", "QD", false},
        {"pp-dl-hjdbz", "JD1", false},       {"pp-dl-hjdbz", "JD2", false},     {"pp-dl-hjdbz", "ZD", false},
        // The written table: JD1's row under the headings, the spiral of
        // parameter A = 63.246 being 40 m long on the radius of 100 m.
        {"CELL", "X (N)|3000000.000", false}, {"CELL", "Y (E)|500150.000", false}, {"CELL", "R|100.000", false},
        {"CELL", "A|63.246", false},         {"CELL", "Ls|40.000", false},      {"CELL", "T|67.123", false},
        {"CELL", "L|127.606", false},
        // The elements table: its title and the units of the first curve.
        {"TABLE", "线 路 单 元 要 素 表", false}, {"TABLE", "回旋线", false},      {"TABLE", "圆曲线", false},
        {"TABLE", "82.877", false},          {"TABLE", "47.606", false},
    };
    // No label is an empty text.
    for (const std::string& line : lines)
        EXPECT_NE(line.rfind("pp-dl-hjdbz||", 0), 0u) << line;
    for (const auto& r : rows) {
        const std::string wanted = std::string(r.layer) + "|" + r.text + "|";
        bool found = false;
        for (const std::string& line : lines) {
            if (line.rfind(wanted, 0) != 0) continue;
            found = true;
            if (r.atStake) {
                EXPECT_LE(std::atof(line.substr(wanted.size()).c_str()), 5.0) << line;
            }
        }
        EXPECT_TRUE(found) << wanted;
    }
}

} // namespace
