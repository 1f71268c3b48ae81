// The ground data through bin/levelsheet as a user drives it: a ground file
// opened, a workbook imported, the result saved, and the saved file read
// back value by value. Workbooks come from openpyxl, or from the program's
// own sheet writer checked by openpyxl.
#include "levelsheet/doc/exceldlg.h"

#include "roadstore/excelbase.h"
#include "roadstore/roadtol.h"
#include "testing/oracle.h"
#include "testkit/programrun.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using suitetest::Native;

// One cross-section as the file gives it: signed offsets (left negative).
struct Section {
    double stake = 0;
    double centre = 0;
    double second = 0; // 0: none
    std::vector<std::pair<double, double>> left, right;
};
using Ground = std::vector<Section>;

// The road of the main job: 23 stakes from 0 to 428.005, points every 5 m
// to 40 m on each side, all values in whole millimetres.
Ground Road() {
    Ground road;
    for (int i = 0; i < 23; ++i) {
        Section s;
        s.stake = i < 22 ? 20.0 * i : 428.005;
        const int centre = 21000 + 37 * i;
        s.centre = centre / 1000.0;
        for (int k = 1; k <= 8; ++k) {
            s.left.emplace_back(-5.0 * k, (centre - 11 * k * (1 + i % 3)) / 1000.0);
            s.right.emplace_back(5.0 * k, (centre + 13 * k + 7 * (i % 2)) / 1000.0);
        }
        road.push_back(s);
    }
    return road;
}

int IndexOf(const Ground& g, double stake) {
    for (std::size_t i = 0; i < g.size(); ++i)
        if (std::fabs(g[i].stake - stake) < road::kSameStake) return static_cast<int>(i);
    return -1;
}

// A number as the ground file writes it: at most three decimals here.
std::string Text(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    std::string s = buffer;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string GroundLine(const Section& s) {
    std::string line = Text(s.stake) + " " + Text(s.centre);
    if (s.second != 0) line += "(" + Text(s.second) + ")";
    for (auto it = s.left.rbegin(); it != s.left.rend(); ++it) line += " " + Text(it->first) + " " + Text(it->second);
    for (const auto& p : s.right) line += " " + Text(p.first) + " " + Text(p.second);
    return line;
}

std::string GroundFile(const Ground& g) {
    std::string text = "//stake|centre|offset|elevation\r\n";
    for (const Section& s : g) text += GroundLine(s) + "\r\n";
    return text;
}

// An independent reader of the saved file: one section a line.
Ground ReadGround(const std::string& text, std::vector<std::string>* lines = nullptr) {
    Ground g;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        if (lines) lines->push_back(line);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        Section s;
        s.stake = std::stod(w.at(0));
        const std::string centre = w.at(1);
        s.centre = std::stod(centre);
        if (const auto open = centre.find('('); open != std::string::npos) s.second = std::stod(centre.substr(open + 1));
        for (std::size_t i = 2; i + 1 < w.size(); i += 2) {
            const double offset = std::stod(w[i]), elev = std::stod(w[i + 1]);
            (offset < 0 ? s.left : s.right).emplace_back(offset, elev);
        }
        auto byDistance = [](const auto& a, const auto& b) { return std::fabs(a.first) < std::fabs(b.first); };
        std::sort(s.left.begin(), s.left.end(), byDistance);
        std::sort(s.right.begin(), s.right.end(), byDistance);
        g.push_back(s);
    }
    return g;
}

void ExpectSameGround(const Ground& got, const Ground& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("stake " + Text(want[i].stake));
        EXPECT_NEAR(got[i].stake, want[i].stake, road::kSameStake);
        EXPECT_NEAR(got[i].centre, want[i].centre, road::kSameElevation);
        EXPECT_NEAR(got[i].second, want[i].second, road::kSameElevation);
        for (int side = 0; side < 2; ++side) {
            const auto& a = side == 0 ? got[i].left : got[i].right;
            const auto& b = side == 0 ? want[i].left : want[i].right;
            ASSERT_EQ(a.size(), b.size()) << (side == 0 ? "left" : "right");
            for (std::size_t k = 0; k < b.size(); ++k) {
                EXPECT_NEAR(a[k].first, b[k].first, road::kSameLength);
                EXPECT_NEAR(a[k].second, b[k].second, road::kSameElevation);
            }
        }
    }
}

// The first stake row of the sheet's block of section i.
int BlockRow(int i) { return 2 + 3 * i; }

class GroundExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        python = platform::test::PythonWithModule("openpyxl");
        box.Env().Set("XDG_DOCUMENTS_DIR", (box.Root() / "documents").string());
        box.Env().Set("XDG_CONFIG_HOME", (box.Root() / "config").string());
        fs::create_directories(Native(L"T:\\P"));
    }

    // Runs bin/levelsheet on the steps: the start's stake list cancelled
    // and tip of the day closed first, the close at the end.
    suitetest::ProgramRun Levelsheet(const std::vector<std::string>& steps) {
        const fs::path script = box.Root() / "steps.txt";
        std::ofstream out(script);
        out << "cancel\nok\n";
        for (const std::string& s : steps) out << s << "\n";
        out << "close\n";
        out.close();
        const fs::path program = suitetest::BuiltProgram("levelsheet");
        EXPECT_TRUE(fs::exists(program)) << program;
        return suitetest::RunProgram(program, {"--script", script.string()});
    }

    // The workbook in the program's layout (header row, then a block of three
    // rows a stake), written by openpyxl, then changed by `edit` (Python on
    // `ws`).
    void WriteBook(const std::string& path, const Ground& g, const std::string& edit) {
        std::ostringstream py;
        py << "import sys, openpyxl\nwb = openpyxl.Workbook()\nws = wb.active\nws.title = '横断面自然标高'\n"
              "ws.cell(1, 1, '绝对高程')\n"
              "for c in range(2, 18): ws.cell(1, c, '平距' if c % 2 == 0 else '高程')\n"
              "data = [\n";
        for (const Section& s : g) {
            py << "  ('" << Text(s.stake) << "', " << Text(s.centre) << ", " << Text(s.second) << ", [";
            for (const auto& p : s.left) py << Text(-p.first) << ", " << Text(p.second) << ", ";
            py << "], [";
            for (const auto& p : s.right) py << Text(p.first) << ", " << Text(p.second) << ", ";
            py << "]),\n";
        }
        py << "]\nfor i, (stake, centre, second, left, right) in enumerate(data):\n"
              "    r = 2 + 3 * i\n"
              "    ws.cell(r, 1, '桩号-中高'); ws.cell(r, 2, stake); ws.cell(r, 4, centre); ws.cell(r, 5, second)\n"
              "    ws.cell(r + 1, 1, '左边'); ws.cell(r + 2, 1, '右边')\n"
              "    for k, v in enumerate(left): ws.cell(r + 1, 2 + k, v)\n"
              "    for k, v in enumerate(right): ws.cell(r + 2, 2 + k, v)\n"
           << edit << "\nwb.save(sys.argv[1])\n";
        RunPython(py.str(), path);
    }

    void RunPython(const std::string& body, const std::string& argument) {
        const fs::path file = box.Root() / "book.py";
        std::ofstream(file) << body;
        const std::string cmd = python + " '" + file.string() + "' '" + argument + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << body;
    }

    Ground Saved(std::vector<std::string>* lines = nullptr) {
        return ReadGround(suitetest::ReadBytes(L"T:\\P\\out.bghn"), lines);
    }

    suitetest::Sandbox box{"levelsheet-exchange"};
    std::string python;
};

// The import steps on the opened road: the workbook imported (OK pressed on
// the progress dialog at once), the answer to the question about the
// blocks left out, then Save As.
std::vector<std::string> ImportSteps(const std::string& answer) {
    std::vector<std::string> steps = {"command 57601", "file T:\\P\\road.bghn", "command 32838",
                                      "file T:\\P\\in.xlsx", "ok"};
    if (!answer.empty()) steps.push_back(answer);
    steps.push_back("command 57604");
    steps.push_back("file T:\\P\\out.bghn");
    return steps;
}

// Every block with data is read to the sheet's last used row; a block the
// import cannot take is named (row, stake, what is wrong), and the grid is
// replaced only when the user accepts the rest; a side without points in
// the middle is a side without points.
TEST_F(GroundExchangeTest, ImportReadsEveryBlockAndNamesWhatItCannotTake) {
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    struct Case {
        const char* name;
        std::string edit;           // Python on the written sheet
        std::string answer;         // to the question ("" when none is asked)
        std::vector<std::string> named; // in the question
        std::function<void(Ground&)> expect;
    };
    const Ground road = Road();
    const std::string r = std::to_string(BlockRow(4)); // stake 80
    const Case cases[] = {
        {"a missing stake cell, accepted",
         "ws.cell(" + r + ", 2).value = None", "yes", {"第14行", "没有桩号"},
         [](Ground& g) { g.erase(g.begin() + 4); }},
        {"a missing stake cell, refused: the grid as it was",
         "ws.cell(" + r + ", 2).value = None", "no", {"第14行", "没有桩号"}, [](Ground&) {}},
        {"an empty stake row, accepted",
         "for c in range(1, 6): ws.cell(23, c).value = None", "yes", {"第23行", "没有桩号"},
         [](Ground& g) { g.erase(g.begin() + 7); }},
        {"a left side without points in the middle: read, nothing asked",
         "for c in range(2, 18): ws.cell(42, c).value = None", "", {},
         [](Ground& g) { g[13].left.clear(); }},
        {"an elevation that is no number",
         "ws.cell(" + std::to_string(BlockRow(6) + 2) + ", 5).value = 'abc'", "yes",
         {"第20行(桩号 120)", "右边(第22行)的E列\"abc\"不是数字"}, [](Ground& g) { g.erase(g.begin() + 6); }},
        {"a stake given twice (160 for 180)",
         "ws.cell(" + std::to_string(BlockRow(9)) + ", 2).value = '160'", "yes",
         {"第29行(桩号 160)", "桩号与第26行的重复"}, [](Ground& g) { g.erase(g.begin() + 9); }},
        {"an offset without its elevation",
         "ws.cell(" + std::to_string(BlockRow(2) + 1) + ", 17).value = None", "yes",
         {"第8行(桩号 40)", "左边(第9行)最后的平距没有高程"}, [](Ground& g) { g.erase(g.begin() + 2); }},
        {"a second centre elevation without the first",
         "ws.cell(32, 4).value = None; ws.cell(32, 5).value = 21.5", "yes", {"第32行(桩号 200)", "没有中桩高程"},
         [](Ground& g) { g.erase(g.begin() + 10); }},
        {"an empty cell between values",
         "ws.cell(" + std::to_string(BlockRow(3) + 2) + ", 4).value = None", "yes",
         {"第11行(桩号 60)", "右边(第13行)的D列是空的"}, [](Ground& g) { g.erase(g.begin() + 3); }},
    };
    suitetest::WriteBytes(L"T:\\P\\road.bghn", GroundFile(road));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBook(Native(L"T:\\P\\in.xlsx").string(), road, c.edit);
        fs::remove(Native(L"T:\\P\\out.bghn"));
        const suitetest::ProgramRun run = Levelsheet(ImportSteps(c.answer));
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.code, 0) << run.output;
        for (const std::string& named : c.named) EXPECT_NE(run.output.find(named), std::string::npos) << named << "\n" << run.output;
        Ground want = road;
        c.expect(want);
        ExpectSameGround(Saved(), want);
    }
}

// The program's own sheet writer and its import are each other's inverse:
// a section with a side without points (K0+240 without its left points)
// comes back as it went, and Save As writes that side as none.
TEST_F(GroundExchangeTest, OwnExportReadsBackUnchanged) {
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    Ground road = Road();
    const int k240 = IndexOf(road, 240);
    road[k240].left.clear();
    road[3].second = road[3].centre + 0.25;
    suitetest::WriteBytes(L"T:\\P\\road.bghn", GroundFile(road));

    // The sheet as the export writes it, from the file as the editor reads it.
    {
        Bghn::HDMDataArray data;
        ASSERT_TRUE(data.InitFromBghnFile(L"T:\\P\\road.bghn", nullptr));
        CExcelBase book;
        ASSERT_TRUE(book.RunExcel(false));
        book.AddNewWorkbook(L"横断面自然标高", L"");
        levelsheet::WriteGroundSheet(book, data, CBrokenChain());
        book.Save(L"T:\\P\\in.xlsx", true);
        book.ExitExcel();
        book.Release();
    }
    const std::string row = std::to_string(BlockRow(k240) + 1);
    RunPython("import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).active\n"
              "assert ws.cell(" + row + ", 1).value == '左边'\n"
              "assert [ws.cell(" + row + ", c).value for c in range(2, 6)] == [None] * 4, "
              "[ws.cell(" + row + ", c).value for c in range(2, 6)]\n"
              "assert ws.cell(" + row + ", 2 + 0).value is None\n"
              "assert ws.cell(" + std::to_string(BlockRow(k240)) + ", 4).value == " + Text(road[k240].centre) + "\n",
              Native(L"T:\\P\\in.xlsx").string());

    const suitetest::ProgramRun run = Levelsheet(ImportSteps(""));
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.code, 0) << run.output;
    std::vector<std::string> lines;
    ExpectSameGround(Saved(&lines), road);
    ASSERT_EQ(lines.size(), road.size());
    // The side without points is written as none: no pair at the centre.
    EXPECT_EQ(lines[k240], GroundLine(road[k240]));
}

// Enter (OK) on the progress dialog waits for the import: its sheet is
// what is saved, not the data from before.
TEST_F(GroundExchangeTest, EnterOnTheProgressWaitsForTheImport) {
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    const Ground road = Road();
    suitetest::WriteBytes(L"T:\\P\\road.bghn", GroundFile(road));
    Ground edited = road;
    edited[5].right[2].second += 0.5;
    edited[5].centre = 30.125;
    WriteBook(Native(L"T:\\P\\in.xlsx").string(), edited, "");
    for (const char* enter : {"ok"}) {
        SCOPED_TRACE(enter);
        std::vector<std::string> steps = ImportSteps("");
        steps[4] = enter;
        fs::remove(Native(L"T:\\P\\out.bghn"));
        const suitetest::ProgramRun run = Levelsheet(steps);
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.code, 0) << run.output;
        ExpectSameGround(Saved(), edited);
    }
}

// Opening a damaged ground file names each line it could not read in full
// and what it did with it; Save As then writes no invented value.
TEST_F(GroundExchangeTest, OpeningADamagedFileNamesItsLines) {
    struct Case {
        const char* name;
        std::function<std::string(const Ground&)> file;
        std::vector<std::string> named;
        std::function<void(Ground&)> expect;
    };
    const Ground road = Road();
    const Case cases[] = {
        {"cut inside the last number",
         [](const Ground& g) {
             std::string text = GroundFile(g);
             text.resize(text.size() - 5); // "...40 21.xxx\r\n" loses "xxx\r\n"
             return text;
         },
         {"第24行", "文件在\"21."},
         [](Ground& g) { g.back().right.pop_back(); }},
        {"an elevation that is no number",
         [](const Ground& g) {
             std::string text = GroundFile(g);
             const std::string line = GroundLine(g[4]);
             const std::string bad = line.substr(0, line.rfind(' ')) + " abc";
             return text.replace(text.find(line), line.size(), bad);
         },
         {"第6行", "\"40 abc\"不是数字, 这一点未读入"},
         [](Ground& g) { g[4].right.pop_back(); }},
        {"a junk line",
         [](const Ground& g) {
             std::string text = GroundFile(g);
             return text.insert(text.find(GroundLine(g[2])), "garbage here\r\n");
         },
         {"第4行", "\"garbage\"不是桩号, 该行未读入"},
         [](Ground&) {}},
        {"a centre elevation that is no number",
         [](const Ground& g) {
             std::string text = GroundFile(g);
             const std::string line = GroundLine(g[7]);
             return text.replace(text.find(line), line.size(), Text(g[7].stake) + " 2l.5" + line.substr(line.find(' ', 4)));
         },
         {"第9行", "中桩高程\"2l.5\"不是数字, 该行未读入"},
         [](Ground& g) { g.erase(g.begin() + 7); }},
        {"the last line without its line end, as an editor leaves it",
         [](const Ground& g) {
             std::string text = GroundFile(g);
             text.resize(text.size() - 2);
             return text;
         },
         {}, [](Ground&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        suitetest::WriteBytes(L"T:\\P\\road.bghn", c.file(road));
        fs::remove(Native(L"T:\\P\\out.bghn"));
        // The message about what was left out, when there is any.
        std::vector<std::string> steps = {"command 57601", "file T:\\P\\road.bghn", "ok", "command 57604",
                                          "file T:\\P\\out.bghn"};
        if (c.named.empty()) steps.erase(steps.begin() + 2);
        const suitetest::ProgramRun run = Levelsheet(steps);
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.code, 0) << run.output;
        for (const std::string& named : c.named) EXPECT_NE(run.output.find(named), std::string::npos) << named << "\n" << run.output;
        if (c.named.empty()) EXPECT_EQ(run.output.find("不能读入"), std::string::npos) << run.output;
        Ground want = road;
        c.expect(want);
        ExpectSameGround(Saved(), want);
    }
}

// The user-described import (blank-separated, one line a section, absolute
// elevations: the import dialog's first choices) reads no word, "nan" or
// infinite value as an elevation: it names each point or line it leaves
// out, and Save As writes what was read, no "inf".
TEST_F(GroundExchangeTest, UserDescribedImportNamesTheWordsItCannotRead) {
    suitetest::WriteBytes(L"T:\\P\\c.txt", "0 100.5 -3 100.2 3 100.7\r\n"
                                           "20 1e400 -3 100.3 3 100.9\r\n"
                                           "40 100.8 -3 nan 3 101.1 6 abc\r\n"
                                           "60 100.9 -3 100.6 3 1e400\r\n");
    const suitetest::ProgramRun run = Levelsheet({"command 32824", "file T:\\P\\c.txt", "ok", "ok", "command 57604",
                                                  "file T:\\P\\out.bghn"});
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.code, 0) << run.output;
    for (const char* named : {"第2行: 中桩高程\"1e400\"不是数字, 该行未读入", "第3行: \"-3 nan\"不是数字, 这一点未读入",
                              "第3行: \"6 abc\"不是数字, 这一点未读入", "第4行: \"3 1e400\"不是数字, 这一点未读入"})
        EXPECT_NE(run.output.find(named), std::string::npos) << named << "\n" << run.output;
    const std::string saved = suitetest::ReadBytes(L"T:\\P\\out.bghn");
    EXPECT_EQ(saved.find("inf"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("nan"), std::string::npos) << saved;
    Ground want(3);
    want[0] = {0, 100.5, 0, {{-3, 100.2}}, {{3, 100.7}}};
    want[1] = {40, 100.8, 0, {}, {{3, 101.1}}};
    want[2] = {60, 100.9, 0, {{-3, 100.6}}, {}};
    ExpectSameGround(Saved(), want);
}

// Started on a ground file that is not there, the program names it and ends
// as failed: no empty sheet that a close would offer to save.
TEST_F(GroundExchangeTest, StartedOnAMissingFileNamesItAndEnds) {
    const fs::path script = box.Root() / "steps.txt";
    std::ofstream(script) << "ok\n";
    const suitetest::ProgramRun run =
        suitetest::RunProgram(suitetest::BuiltProgram("levelsheet"), {"--script", script.string(), "T:\\P\\none.bghn"});
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_NE(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("无法打开文件T:\\P\\none.bghn"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("保存数据吗?"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ran dry"), std::string::npos) << run.output;
}

} // namespace
