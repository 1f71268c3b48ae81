// Road R1's sections drawn in a console host session: a script answers the
// base point prompt of a test entry that fills the drawing and its job from
// the road's files as the calculate-and-draw dialog will and draws them in
// two sheets, then saves the drawing as DXF and SVG. An independent reader
// (ezdxf) checks the saved drawing: the frames, the job record on each
// centre line, its section lines and what its group lists.
#include "sectionwork/sectiondraw/drawload.h"

#include "roadfiles.h"

#include "testkit/drawing.h"

#include "testing/oracle.h"

#include "base/codepage.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class SheetScriptTest : public drawtest::RoadFilesTest {
protected:
    void SetUp() override {
        RoadFilesTest::SetUp();
        s_test = this;
        ASSERT_EQ(acedRegCmds->addCommand(L"HDMSHEETTEST", L"HDMSHEETS", L"HDMSHEETS", ACRX_CMD_MODAL,
                                          &DrawSheetsEntry),
                  Acad::eOk);
    }
    void TearDown() override {
        acedRegCmds->removeGroup(L"HDMSHEETTEST");
        s_test = nullptr;
        RoadFilesTest::TearDown();
    }

    // The entry: the first sheet's corner asked for, the road's centre line
    // in the session's drawing, then the draw action's filling and drawing.
    static void DrawSheetsEntry() {
        ads_point picked;
        if (acedGetPoint(nullptr, L"\n点取第一幅图的左下角点", picked) != RTNORM) return;
        CentreLine();
        HdmDrawRequest request;
        request.stakeCode = drawtest::kRoadFilesCode;
        request.start = 0;
        request.end = 40;
        request.basePoint.set(picked[0], picked[1], 0);
        CHdmDraw draw;
        BatchUnit job;
        CString message;
        if (!FillHdmDraw(request, draw, job, message)) {
            acutPrintf(L"\n%s", message.GetString());
            return;
        }
        s_test->m_drawn = draw.DrawBatch(job);
        s_test->m_sections = draw.Job().entityIds.length();
    }

    static inline SheetScriptTest* s_test = nullptr;
    bool m_drawn = false;
    int m_sections = 0;
};

// What the reader checks in the saved drawing; it prints one line a fault.
constexpr const char* kSheetScriptCheck = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
faults = []
def fault(text):
    faults.append(text)
frames = msp.query('INSERT[layer=="PP-PM-TK"]')
if len(frames) != 2: fault('frames %d' % len(frames))
def tagged(items, tag):
    # The items of a tagged list: 1070 tag, 1002 "{", items, 1002 "}".
    for i in range(len(items) - 1):
        if items[i] == (1070, tag) and items[i + 1] == (1002, '{'):
            out = []
            for item in items[i + 2:]:
                if item == (1002, '}'): return out
                out.append(item)
    return None
centres = [e for e in msp.query('LINE[layer=="VR-HDM-ZXX"]') if e.has_xdata('TSPROFILE_LINES')]
if len(centres) != 4: fault('centre lines %d' % len(centres))
stakes = []
for line in centres:
    apps = [a for a in doc.appids if a.dxf.name.startswith('HDMMainEnt_') and a.dxf.name.endswith('_R1')]
    job = [tuple(v) for v in line.get_xdata(apps[0].dxf.name)] if apps and line.has_xdata(apps[0].dxf.name) else []
    batch = tagged(job, 1999)
    if batch is None or len(batch) != 6: fault('1999 %r' % (batch,)); continue
    if batch[0][0] != 1000 or len(batch[0][1]) < 32: fault('guid %r' % (batch[0],))
    if tuple(batch[1][1])[:2] != (0.0, 40.0): fault('range %r' % (batch[1],))
    if [v for c, v in batch[2:3] + batch[4:]] != [0, 3, 0]: fault('mode, frame, adaptive %r' % (batch,))
    paths = tagged(job, 2000)
    if paths is None or len(paths) != 13: fault('2000 %r' % (paths,)); continue
    if paths[0] != (1000, '.\\R1.bghn') or paths[8] != (1000, '.\\R1.hthn') or paths[9] != (1000, ''):
        fault('paths %r' % (paths,))
    flags = tagged(job, 2001)
    if flags != [(1070, 0), (1070, 0), (1070, 1), (1070, 0), (1070, 0), (1070, 0), (1070, 0)]:
        fault('2001 %r' % (flags,))
    lines = [tuple(v) for v in line.get_xdata('TSPROFILE_LINES')]
    reals = [v for c, v in lines if c == 1040]
    ints = [v for c, v in lines if c == 1070]
    handles = [v for c, v in lines if c == 1005]
    stakes.append(reals[0])
    if ints[2] != 1000: fault('drawing scale %r' % (ints,))
    layers = ['VR-HDM-BPX', 'VR-HDM-LJX', 'VR-HDM-ZRX'] * 2
    for handle, layer in zip(handles, layers):
        e = doc.entitydb.get(handle)
        if e is None or e.dxftype() != 'LWPOLYLINE' or e.dxf.layer != layer:
            fault('line %s at %s: %s' % (handle, reals[0], e.dxf.layer if e is not None else None))
    if len(handles) != 6: fault('handles %r' % (handles,))
if sorted(stakes) != [0.0, 10.0, 20.0, 30.0]: fault('stakes %r' % (stakes,))
# Every entity a section drew, and each frame, lists its section's centre
# line in the group: elements as kind 0, frames as kind 30.
keys = set(line.dxf.handle for line in centres)
kinds = set()
for e in msp:
    if e.dxf.layer == 'Axis' or e in centres: continue
    if e.dxftype() == 'TEXT' and e.dxf.layer == 'PP-PM-TK': continue  # the frame's corner marks
    if not e.has_xdata('HDMGroupEnt_R1'):
        fault('not listed: %s on %s' % (e.dxftype(), e.dxf.layer)); continue
    members = tagged([tuple(v) for v in e.get_xdata('HDMGroupEnt_R1')], 3000) or []
    for (c1, handle), (c2, kind) in zip(members[0::2], members[1::2]):
        if handle not in keys: fault('key %s of %s' % (handle, e.dxf.handle))
        kinds.add(kind)
    if e.dxftype() == 'INSERT' and e.dxf.layer == 'PP-PM-TK' and len(members) != 4:
        fault('frame members %r' % (members,))
if kinds != {0, 30}: fault('kinds %r' % (sorted(kinds),))
for text in faults: print(text)
sys.exit(1 if faults else 0)
)";

TEST_F(SheetScriptTest, AScriptDrawsTheRoadInTwoSheetsSavedAsDxfAndSvg) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const suitetest::HostRun run = suitetest::RunHostScript(
        L"HDMSHEETS\n500000,3000000\nZOOM E\n(command \"saveas\" \"sections.dxf\")\nSVGOUT sections.svg\nQUIT\n",
        {}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const std::wstring& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    EXPECT_TRUE(m_drawn);
    EXPECT_EQ(m_sections, 4);
    const std::string svg = platform::WideToUtf8(suitetest::ReadText((m_root / "sections.svg").wstring()));
    EXPECT_NE(svg.find("<svg"), std::string::npos);

    const std::filesystem::path check = m_root / "check.py";
    std::ofstream(check) << kSheetScriptCheck;
    const std::filesystem::path out = m_root / "faults.txt";
    const std::string command = python + " '" + check.string() + "' '" + (m_root / "sections.dxf").string() +
                                "' >'" + out.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << platform::WideToUtf8(suitetest::ReadText(out.wstring()));
}

} // namespace
