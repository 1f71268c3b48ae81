// The automatic boundary in a console host session on a drawing file: a
// four-leg crossing with kerb returns and centre lines saved as DXF, opened
// by the host, dljck_createbj run by the script's lines, the result saved
// and read back by an independent DXF reader.
#include "boundarytest.h"

#include "cadhost/session.h"
#include "testkit/entities.h"
#include "testing/oracle.h"

#include "base/codepage.h"
#include "db/dxffile.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using boundarytest::Pick;

class BoundaryHostTest : public boundarytest::BoundaryTest {
protected:
    std::vector<std::wstring> Modules() const override { return {}; }
};

TEST_F(BoundaryHostTest, TheHostBuildsTheBoundaryOfAFourLegCrossingFromItsDrawingFile) {
    Line(-50, 0, 50, 0, L"AXIS");
    Line(0, -50, 0, 50, L"AXIS");
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1})
            Corner(sx, sy);
    }
    const std::filesystem::path in = m_root / "fourleg.dxf", out = m_root / "made.dxf";
    ASSERT_EQ(acdbDxfOutDatabase(Db(), in.wstring().c_str()), Acad::eOk);

    cadhost::Options options;
    options.echo = false;
    options.open = in.wstring();
    options.modules = {L"junctionwork"};
    const std::wstring script = L"(dljck_createbj)\n\n" + Pick(-60, -60) + L"\n" + Pick(60, 60) + L"\n\nE\n" +
                                L"(command \"saveas\" \"made.dxf\")\nQUIT\n";
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    std::filesystem::current_path(m_root);
    const int status = cadhost::RunScript(script, options);
    std::filesystem::current_path(cwd, ec);
    acDocManager->closeAll();
    acedArxUnload(L"junctionwork");
    EXPECT_EQ(status, 0);
    for (const std::wstring& failure : cadhost::Failures())
        ADD_FAILURE() << platform::WideToUtf8(failure);
    ASSERT_TRUE(std::filesystem::exists(out));

    const std::string python = platform::test::PythonWithModule("ezdxf");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const std::filesystem::path reader = m_root / "read.py", printed = m_root / "read.txt";
    std::ofstream(reader) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "for p in doc.modelspace().query('LWPOLYLINE[layer==\"PP-DL-JCKBJ\"]'):\n"
                             "    print(p.closed, p.dxf.const_width, p.dxf.color, len(p))\n"
                             "    for x, y, *rest in p.get_points():\n"
                             "        print('%.3f %.3f' % (x - 500000, y - 3000000))\n";
    const std::string command = python + " " + reader.string() + " " + out.string() + " >" + printed.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream text(printed);
    std::stringstream all;
    all << text.rdbuf();
    const std::string seen = all.str();
    // One closed polyline, 0.5 wide, colour by layer, through the arms'
    // closing points 5 beyond the kerb ends.
    EXPECT_EQ(seen.rfind("True 0.5 256 16\n", 0), 0u) << seen;
    for (const char* corner : {"22.500 7.500", "22.500 -7.500", "-22.500 7.500", "7.500 22.500", "-7.500 -22.500"})
        EXPECT_NE(seen.find(corner), std::string::npos) << corner << "\n" << seen;
    EXPECT_EQ(seen.find("True", 1), std::string::npos) << seen; // one boundary
}

} // namespace
