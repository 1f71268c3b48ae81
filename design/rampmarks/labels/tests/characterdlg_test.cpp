// Feature-point label characters by the UI driver: the set in use and its
// names, the custom names kept across a switch, the file written with the
// other tables kept, a file that does not read left alone, and no file at
// all.
#include "routetest.h"

#include "rampmarks/labels/characterdlg.h"

#include "roadcore/curvetools/stakedim.h"

#include "commonkit/inisetting.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using CharDlg = rampmarks::CCharacterPtStrDlg;

// Each test queues its dialog steps with Script before DoModal, lets the dialog run to its end,
// and then judges what it left behind: the user file's tables or raw bytes, and the type stored in
// the ini.
class CharacterTest : public routetest::RouteTest {
protected:
    // The reader's result is not looked at, so callers check the number of tables before indexing
    // them.
    static std::vector<PPCPointDimStr> Tables() {
        std::vector<PPCPointDimStr> tables;
        CStakeDim::ReadFromXmlFile(routetest::kCharUser, tables);
        return tables;
    }
    // Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an
    // empty string.
    static std::string Bytes(const std::wstring& path) {
        std::ifstream in(suitetest::Native(path), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    static std::wstring Type() {
        INISetting ini(L"T:\\Prj\\kvvrcfg.ini");
        return ini.GetSetting(L"字符类型", L"?", L"特征点标注字符设置").GetString();
    }
};

// The controls can be queried only while the dialog is open, so the hook copies their state out
// and the expectations follow DoModal.
TEST_F(CharacterTest, PinyinShowsItsNamesInDisabledEdits) {
    suitetest::OnOpenDriver<CharDlg> driver;
    CString start;
    // Starts as true so that a hook that never runs fails the test.
    bool enabled = true;
    driver.onOpen = [&](CharDlg& d) {
        d.GetDlgItemText(CharDlg::IDC_START, start);
        enabled = d.GetDlgItem(CharDlg::IDC_START)->IsWindowEnabled() != FALSE;
    };
    ui::SetDriver(&driver);
    Script(L"cancel");
    CharDlg dialog;
    dialog.DoModal();
    // The driver is a local of this test, so it is unset before it goes out of scope.
    ui::SetDriver(nullptr);
    EXPECT_EQ(std::wstring(start.GetString()), L"QD");
    EXPECT_FALSE(enabled);
}

TEST_F(CharacterTest, TypedCustomNamesComeBackAfterASwitchAndOkWritesEveryTable) {
    // A fourth table of another name in the file.
    CharacterTest::WriteCharacters(routetest::kCharTemplate);
    std::string text = Bytes(routetest::kCharTemplate);
    // The new table goes in front of the last closing tag, making it the fourth; without that tag
    // insert would throw.
    text.insert(text.rfind("</CharacterTables>"),
                "<Extra 起点=\"e1\" 终点=\"e2\" 公切点=\"e3\" 直缓=\"e4\" 缓直=\"e5\" 直圆=\"e6\" 圆直=\"e7\" 圆缓=\"e8\" "
                "缓圆=\"e9\"/>");
    // The temporary stream closes at the end of this statement, so the dialog finds the whole text
    // on disk.
    std::ofstream(suitetest::Native(routetest::kCharTemplate), std::ios::binary) << text;
    Script(step::Lines({step::Check(CharDlg::IDC_CUSTOM), step::Set(CharDlg::IDC_START, L"S1"),
                        step::Check(CharDlg::IDC_ENGLISH), step::Check(CharDlg::IDC_CUSTOM), L"ok"}));
    CharDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const auto tables = Tables();
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(std::wstring(tables[0].m_sName.GetString()), L"Chinese");
    EXPECT_EQ(std::wstring(tables[0].m_sZH.GetString()), L"ZH");
    EXPECT_EQ(std::wstring(tables[1].m_sName.GetString()), L"English");
    EXPECT_EQ(std::wstring(tables[2].m_sName.GetString()), L"Custom");
    EXPECT_EQ(std::wstring(tables[2].m_sQD.GetString()), L"S1") << "the typed name kept";
    // The script types only the start name; the end name has to survive the switch and the writing
    // untouched.
    EXPECT_EQ(std::wstring(tables[2].m_sZD.GetString()), L"c2");
    EXPECT_EQ(std::wstring(tables[3].m_sName.GetString()), L"Extra") << "the other table written back";
    EXPECT_EQ(std::wstring(tables[3].m_sHY.GetString()), L"e9");
    EXPECT_EQ(Type(), L"2");
}

TEST_F(CharacterTest, AFileThatDoesNotReadIsLeftAsItIsAndOnlyTheTypeStored) {
    // An unclosed tag makes the reader fail; its message takes the script's first answer, before
    // any dialog step.
    suitetest::WriteText(routetest::kCharUser, L"<CharacterTables");
    const std::string before = Bytes(routetest::kCharUser);
    Script(step::Lines({L"OK", step::Check(CharDlg::IDC_ENGLISH), L"ok"})); // the reader's message first
    CharDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Bytes(routetest::kCharUser), before);
    EXPECT_EQ(Type(), L"1");
}

TEST_F(CharacterTest, WithoutAFileOrTemplateTheNamesAreEmptyAndNothingIsWritten) {
    std::filesystem::remove(suitetest::Native(routetest::kCharTemplate));
    suitetest::OnOpenDriver<CharDlg> driver;
    // A placeholder, so that the emptiness check below cannot pass unless the hook has run.
    CString start = L"?";
    driver.onOpen = [&](CharDlg& d) { d.GetDlgItemText(CharDlg::IDC_START, start); };
    ui::SetDriver(&driver);
    Script(L"ok");
    CharDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ui::SetDriver(nullptr);
    EXPECT_TRUE(start.IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(routetest::kCharUser)));
    EXPECT_EQ(Type(), L"0") << "the installation's settings copied, nothing changed";
}

} // namespace
