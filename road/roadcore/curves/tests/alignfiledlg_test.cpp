/*
 * Drives FileDlgGetQxData with scripted dialog answers and checks what comes back through its
 * return value, path, curves, stake code and message box. Each test sets the script before the
 * call, because the dialog takes its answers from it. The tests cover a successful read, a failed
 * one and a cancelled dialog, which differ in what they leave in the caller's variables.
 */
#include "importtest.h"

#include "roadcore/curves/alignfiledlg.h"
#include "roadcore/curves/curvedata.h"

#include <gtest/gtest.h>

namespace {

using namespace curvetest;
using Curves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

// The file dialog answered by the script: the filter entry (0: the one
// selected at opening), then the file.
class AlignFileDlgTest : public ImportTest {
protected:
    bool Choose(int filter, const std::wstring& file, CString& path, Curves& curves, CString& code) {
        std::wstring steps;
        // Filter 0 writes no filter step, so the entry selected at opening stays in force.
        if (filter) steps += L"filter " + std::to_wstring(filter) + L"\n";
        steps += L"file " + file;
        Script(steps);
        return HhQx::FileDlgGetQxData(path, curves, code, nullptr);
    }
};

// Success does not depend on finding a curve: a header alone or a single point reads as true with
// 0 records, while the two points of the .jd text give 1. For .jd the filter entry matters, since
// entries 3 and 4 both read the same text.
TEST_F(AlignFileDlgTest, TheExtensionPicksTheReaderWhateverItsCase) {
    const std::wstring almt = L"Wendrel路线文件\n";
    const std::wstring jd = L"-1 3000000 500000 1000\n-2 3000300 500700\n";
    const struct {
        const char* name;
        int filter;
        std::wstring file, text;
        const wchar_t* code; // the stake code after the read
        INT_PTR records;
    } cases[] = {
        {"almt", 8, L"a.almt", almt, L"old", 0},
        {"ALMT in capitals", 0, L"b.ALMT", almt, L"old", 0},
        {"Almt under another filter", 2, L"c.Almt", almt, L"old", 0},
        {"own file without extension", 0, L"road", L"VORL80&K1\n-1 3000000 500000 1000\n", L"K1", 0},
        {"EICAD entry", 3, L"e.jd", jd, L"old", 1},
        {"DICAD entry", 4, L"d.jd", jd, L"old", 1},
    };
    for (const auto& c : cases) {
        // The dialog is given "road" but the file on disk is road.tjd, so the expected path shows
        // the extension being added.
        const std::wstring stored = c.file == L"road" ? L"road.tjd" : c.file;
        const std::wstring path = Fixture(stored, c.text);
        Curves curves;
        // "old" marks a code the read left alone; only the own file, with K1 in its header,
        // replaces it.
        CString chosen, code = L"old";
        EXPECT_TRUE(
            Choose(c.filter, path.substr(0, path.size() - stored.size()) + c.file, chosen, curves, code))
            << c.name;
        EXPECT_EQ(std::wstring(chosen.GetString()), path) << c.name;
        EXPECT_EQ(std::wstring(code.GetString()), c.code) << c.name;
        EXPECT_EQ(curves.GetSize(), c.records) << c.name;
        EXPECT_FALSE(AnyShown(L"读取文件错误")) << c.name;
    }
}

TEST_F(AlignFileDlgTest, NoFittingReaderOrAFailedReadEndsWithTheMessage) {
    const std::wstring jd = L"-1 3000000 500000 1000\n-2 3000300 500700\n";
    const struct {
        const char* name;
        int filter;
        std::wstring file, text;
    } cases[] = {
        {".jd under the own file's entry", 1, L"f.jd", jd},
        {".jd of the other family read as a Hint file", 5, L"g.jd", jd},
        {"unknown extension", 0, L"h.txt", jd},
        {"a file that is not there", 0, L"none.almt", L""},
    };
    for (const auto& c : cases) {
        // An empty text means no fixture is written, so the path names a missing file.
        const std::wstring path = c.text.empty() ? L"T:\\align\\" + c.file : Fixture(c.file, c.text);
        Curves curves;
        CString chosen, code = L"old";
        EXPECT_FALSE(Choose(c.filter, path, chosen, curves, code)) << c.name;
        // The path is set before reading, also when the read fails.
        EXPECT_EQ(std::wstring(chosen.GetString()), path) << c.name;
        EXPECT_EQ(curves.GetSize(), 0) << c.name;
        EXPECT_EQ(std::wstring(code.GetString()), L"old") << c.name;
        EXPECT_TRUE(LastBoxShows(L"读取文件错误")) << c.name;
    }
}

TEST_F(AlignFileDlgTest, CancelledDialogTouchesNothing) {
    Script(L"cancel");
    Curves curves;
    // One record put in beforehand would reveal a cancel that clears the array.
    curves.Add(HhQx::CQxData());
    CString path = L"kept", code = L"old";
    EXPECT_FALSE(HhQx::FileDlgGetQxData(path, curves, code, nullptr));
    EXPECT_EQ(std::wstring(path.GetString()), L"kept");
    EXPECT_EQ(curves.GetSize(), 1);
    EXPECT_EQ(std::wstring(code.GetString()), L"old");
    // Cancelling returns false just as a failed read does; the absent message tells them apart.
    EXPECT_FALSE(AnyShown(L"读取文件错误"));
}

} // namespace
