// The sheets' shared steps: the drawing settings with their defaults, the
// corner picks, the system variable hold, and the template paths, which are
// never relative and are refused with a message when the installation or the
// file is missing.
#include "reporttest.h"

#include "reporttables/sheets/reportsheet.h"

#include "drafting/cadvar.h"
#include "testkit/printers.h"

namespace {

using reporttables::kPaperA1;
using reporttables::kPaperA4;

class ReportSheetTest : public reporttest::ReportTest {};

TEST_F(ReportSheetTest, SettingsWithoutTheDrawingsOwnAreThoseOfOneToAThousand) {
    const reporttables::SheetSettings plain = reporttables::ReadSheetSettings();
    EXPECT_EQ(plain.scale, 1.0);
    EXPECT_EQ(plain.textHeight, 2.5);
    EXPECT_EQ(plain.precision, 3);
    // The scale goes in as a denominator and comes back per thousand: 500 gives 500 / 1000 = 0.5.
    // The text height is multiplied by it, 3.0 × 0.5 = 1.5, which the check at the default scale
    // of 1.0 cannot show.
    SetScale(500, 3.0);
    ASSERT_TRUE(DL::SetDimPrec(2));
    const reporttables::SheetSettings half = reporttables::ReadSheetSettings();
    EXPECT_EQ(half.scale, 0.5);
    EXPECT_EQ(half.textHeight, 1.5);
    EXPECT_EQ(half.precision, 2);
}

TEST_F(ReportSheetTest, CornerPicksTakeAPointOnly) {
    const struct {
        const char* label;
        bool frameForm;
        bool allowNone;
        const wchar_t* answer;
        bool picked;
    } rows[] = {
        {"a point", false, false, L"500000,3000000", true},
        {"Enter where allowed", false, true, L"", false},
        {"Esc", false, false, L"<esc>", false},
        {"a frame corner", true, false, L"500010,3000020", true},
        {"Enter at the frame corner", true, false, L"", false},
    };
    for (const auto& row : rows) {
        // The newline ends each answer, so the rows with an empty text answer with a bare Enter.
        Script(std::wstring(row.answer) + L"\n");
        AcGePoint3d corner;
        // PickFrameCorner takes no argument about Enter, so allowNone counts for the table corner
        // rows only.
        const bool picked = row.frameForm ? reporttables::PickFrameCorner(corner)
                                          : reporttables::PickTableCorner(corner, row.allowNone);
        EXPECT_EQ(picked, row.picked) << row.label;
        // The corner is compared only after a successful pick; for Enter and Esc the result alone
        // is checked.
        if (row.picked) {
            EXPECT_EQ(corner.x, row.frameForm ? 500010.0 : 500000.0) << row.label;
        }
    }
    // Both prompts are searched for in the text gathered over all rows, since each of the two
    // picks prints its own.
    const std::wstring printed = CommandLine();
    EXPECT_NE(printed.find(L"请点取表格左下角点: "), std::wstring::npos);
    EXPECT_NE(printed.find(L"回车退出 / 点取图框的左下角点:"), std::wstring::npos);
}

TEST_F(ReportSheetTest, AHeldVariableComesBack) {
    // The variable needs a value other than 0 first, or the 0 during the hold and the restored
    // value would look alike.
    ASSERT_EQ(KV::SetCADVar(L"OSMODE", 37), RTNORM);
    {
        // The hold sets the variable to 0 when it is made and puts the old value back when it is
        // destroyed, so the inner braces decide when 37 returns.
        reporttables::CSysVarHold hold(L"OSMODE");
        EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 0);
    }
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
}

TEST_F(ReportSheetTest, TemplatesAreFoundInTheInstallationWhateverTheFoldersCase) {
    WriteTemplate(L"T:\\Road\\Commres\\Block\\XMVRY\\bl_hdslgsb.dwg");
    WriteTemplate(L"T:\\Road\\commres\\block\\PQXB\\bl_pqxb_a3.dwg");
    WriteTemplate(L"T:\\Road\\Commres\\Block\\bl_pqxb_a1.dwg");
    CString path;
    EXPECT_TRUE(reporttables::XmvryTemplate(L"bl_hdslgsb.dwg", path));
    // The path carries the spelling the function builds it with, not that of the file written
    // above, although both name the same file.
    EXPECT_EQ(path, L"T:\\Road\\commres\\block\\XmVRY\\bl_hdslgsb.dwg");
    EXPECT_TRUE(reporttables::PaperTemplate(L"PQXB", L"bl_pqxb", kPaperA4, path)); // A4 takes the A3 template
    EXPECT_EQ(path, L"T:\\Road\\commres\\block\\PQXB\\bl_pqxb_a3.dwg");
    EXPECT_TRUE(reporttables::InstalledTemplate(L"bl_pqxb_a1.dwg", path));
    EXPECT_EQ(path, L"T:\\Road\\Commres\\Block\\bl_pqxb_a1.dwg");
    EXPECT_EQ(CommandLine(), L"");
}

TEST_F(ReportSheetTest, AMissingTemplateIsNamedWithItsFullPath) {
    // The text put in beforehand shows that a refusal leaves the caller's path untouched.
    CString path = L"kept";
    EXPECT_FALSE(reporttables::XmvryTemplate(L"bl_jtbzbsylb.dwg", path));
    EXPECT_FALSE(reporttables::PaperTemplate(L"PQXB", L"bl_pqxb", kPaperA1, path));
    EXPECT_FALSE(reporttables::InstalledTemplate(L"XMVRY\\bl_szdb.dwg", path));
    EXPECT_EQ(path, L"kept");
    // One message for each refused call, in call order. A1 keeps its own file name here, while A4
    // above was led to the A3 one.
    EXPECT_EQ(CommandLine(), L"\n文件：T:\\Road\\commres\\block\\XmVRY\\bl_jtbzbsylb.dwg 不存在，请重新安装软件。"
                             L"\n文件：T:\\Road\\commres\\block\\PQXB\\bl_pqxb_a1.dwg 不存在，请重新安装软件。"
                             L"\n文件：T:\\Road\\Commres\\Block\\XMVRY\\bl_szdb.dwg 不存在，请重新安装软件。");
}

TEST_F(ReportSheetTest, WithoutAnInstallationNoTemplatePathIsMade) {
    // A template in the project folder, the process's current folder, where
    // a relative path would find it.
    WriteTemplate(L"T:\\Prj\\Commres\\Block\\XMVRY\\bl_szdb.dwg");
    WriteTemplate(L"T:\\Prj\\commres\\block\\XmVRY\\bl_szdb.dwg");
    // Both files exist under the current folder, so only the lack of an installation can make the
    // two calls below fail.
    ForgetInstallation();
    CString path;
    EXPECT_FALSE(reporttables::InstalledTemplate(L"XMVRY\\bl_szdb.dwg", path));
    EXPECT_FALSE(reporttables::XmvryTemplate(L"bl_szdb.dwg", path));
    EXPECT_TRUE(path.IsEmpty());
    // The message names no path, because without an installation folder there is no full path to
    // show.
    EXPECT_EQ(CommandLine(), L"\n找不到软件的安装目录，请重新安装软件。\n找不到软件的安装目录，请重新安装软件。");
}

} // namespace
