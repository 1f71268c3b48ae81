// The wall sheets' settings: the stake length of a sheet by its size and
// scale, and the settings dialog answered through the UI driver (what it
// opens with, a sheet size chosen, values refused, what OK writes).
#include "sectionwork/walls/wallsettings.h"

#include "roadcore/frame/drawsettings.h"
#include "wallprojecttest.h"

#include "commonkit/inisetting.h"

#include <functional>

namespace {

// The sheet size class is checked directly and the settings dialog through the files it reads and
// writes. The fixture puts a header table in the user's settings folder, because the stake length
// of a sheet depends on it. A dialog case writes the project settings, queues its answers, reads
// or edits grid items while the dialog opens, and then looks at what the file holds after DoModal.
constexpr const wchar_t* kWallSettingsIni = L"T:\\Prj\\kvvrcfg.ini";
constexpr const wchar_t* kWallHeaderDat = L"T:\\Road\\Using\\kvvrzdbt.dat";

// The base fills the grid before the callback runs, so FindItem can be used in it, and edits made
// there come before the scripted OK or Cancel.
class HookedSetDlg : public sectionwork::walls::CDtqLiMianSetDlg {
public:
    std::function<void(HookedSetDlg&)> onOpen;

protected:
    BOOL OnInitDialog() override {
        const BOOL result = CDtqLiMianSetDlg::OnInitDialog();
        if (onOpen) onOpen(*this);
        return result;
    }
};

class WallSettingsTest : public roadtest::ProjectTest {
protected:
    const wchar_t* UserSettingsDir() const override { return L"T:\\Road\\Using"; }
    std::optional<std::wstring> SystemIni() const override { return std::wstring(L"[挡土墙平立面出图]\r\n"); }
    void SetUp() override {
        ProjectTest::SetUp();
        // The folder must exist before the header table can be written into it.
        std::filesystem::create_directories(Native(L"T:\\Road\\Using"));
        suitetest::WriteText(kWallHeaderDat, L"60.0 8 1\r\n");
    }
    static void Settings(const std::wstring& lines) {
        suitetest::WriteText(kWallSettingsIni, L"[挡土墙平立面出图]\r\n" + lines);
    }
    static std::wstring Stored(const wchar_t* key) {
        INISetting ini;
        ini.SetFilePath(kWallSettingsIni);
        // The file is read afresh on each call, and the fallback text shows a missing key apart
        // from one stored empty.
        return ini.GetSetting(key, L"<none>", sectionwork::walls::kWallSheetSettingsSection).GetString();
    }
    static bool Shown(const std::wstring& text) { return walltest::ShownInTranscript(text); }
};

// The name is taken without regard to case or surrounding blanks, and an unknown one counts as A3.
// At 1:500 the result is 495 and not 2 × 247 = 494, so the doubling happens before the fraction is
// cut off.
TEST_F(WallSettingsTest, ASheetsStakeLengthFollowsItsSizeTheHeaderAndTheScale) {
    const struct {
        const char* name;
        const wchar_t* sheet;
        int scale; // 0: none set
        int split;
    } rows[] = {
        {"no scale is 1:1000", L" a3 ", 0, 247},
        {"A3 at 1:1000", L"A3", 1000, 247},
        {"A3 at 1:500: doubled before the share", L"A3", 500, 495},
        {"A1", L"A1", 1000, 621},
        {"another name is A3", L"B5", 1000, 247},
    };
    for (const auto& row : rows) {
        // A scale once set stays for the rows after it, so the row that needs none must remain
        // first.
        if (row.scale > 0) {
            ASSERT_TRUE(DL::SetDrawingScale(row.scale));
        }
        const sectionwork::walls::CSetTK size{CString(row.sheet)};
        EXPECT_EQ(size.GetSplitLength(), row.split) << row.name;
    }
    // An index outside the sizes falls back to A3 here, whereas the dialog shows a stored 7 as A4.
    EXPECT_EQ(sectionwork::walls::CSetTK(7).GetName(), CString(L"A3"));
    EXPECT_EQ(sectionwork::walls::CSetTK(0).GetLength(), 1189);
    std::filesystem::remove(Native(kWallHeaderDat));
    EXPECT_EQ(sectionwork::walls::ProfileHeaderWidth(), 0) << "no header table anywhere";
}

// Choosing the sheet fills in its length, width and stake length together; 621 is the value the A1
// row gives at 1:1000. OK also writes defaults for keys the file lacked, such as the joint width,
// and keeps the spacing of 12 that was there.
TEST_F(WallSettingsTest, ChoosingA1SetsItsSizeAndSplitLengthAndOkWritesThem) {
    Settings(L"伸缩缝间距=12\r\n");
    Script(L"ok");
    HookedSetDlg dialog;
    std::wstring horizontal;
    dialog.onOpen = [&](HookedSetDlg& d) {
        horizontal = d.Grid().FindItem(sectionwork::walls::CDtqLiMianSetDlg::IDS_HORIZONTAL)->GetValue().GetString();
        d.Grid().FindItem(sectionwork::walls::CDtqLiMianSetDlg::IDS_SHEET)->Edit(L"A1");
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(horizontal, L"1000") << "a missing horizontal scale";
    EXPECT_EQ(Stored(L"图幅"), L"1");
    EXPECT_EQ(Stored(L"图幅长"), L"841");
    EXPECT_EQ(Stored(L"图幅宽"), L"594");
    EXPECT_EQ(Stored(L"分图长度"), L"621");
    EXPECT_EQ(Stored(L"伸缩缝间距"), L"12");
    EXPECT_EQ(Stored(L"横向比例"), L"1000");
    EXPECT_EQ(Stored(L"伸缩缝宽度"), L"0.020000");
}

// The settings are written once, so each later row opens on what the OK before it saved. The joint
// width is not among them, and its kept value is the default.
TEST_F(WallSettingsTest, AValueOfNoneOrLessIsRefusedAndThePreviousOneShown) {
    Settings(L"竖向比例=250\r\n伸缩缝间距=8\r\n");
    const struct {
        UINT id;
        const wchar_t* typed;
        const wchar_t* message;
        const wchar_t* key;
        const wchar_t* kept;
    } rows[] = {
        {sectionwork::walls::CDtqLiMianSetDlg::IDS_VERTICAL, L"0", L"错误: 竖向比例须 > 0", L"竖向比例", L"250"},
        {sectionwork::walls::CDtqLiMianSetDlg::IDS_JOINT_SPACING, L"-3", L"错误: 伸缩缝间距须 > 0", L"伸缩缝间距",
         L"8"},
        {sectionwork::walls::CDtqLiMianSetDlg::IDS_JOINT_WIDTH, L"0", L"错误: 伸缩缝缝宽 > 0", L"伸缩缝宽度",
         L"0.020000"},
    };
    for (const auto& row : rows) {
        // The first answer acknowledges the refusal raised during onOpen, the second presses OK,
        // which here closes the dialog.
        Script(L"OK\nok");
        HookedSetDlg dialog;
        std::wstring shown;
        dialog.onOpen = [&](HookedSetDlg& d) {
            CXTPPropertyGridItem* item = d.Grid().FindItem(row.id);
            item->Edit(row.typed);
            shown = item->GetValue().GetString();
        };
        ASSERT_EQ(dialog.DoModal(), IDOK) << row.key;
        EXPECT_TRUE(Shown(row.message)) << row.key;
        EXPECT_EQ(Stored(row.key), row.kept);
        EXPECT_EQ(Stored(L"伸缩缝间距"), L"8") << "the other settings stay";
        EXPECT_NE(shown, row.typed) << "the previous value shown again";
    }
}

TEST_F(WallSettingsTest, AStoredSheetOutOfRangeOpensAsTheNearestEntryAndCancelWritesNothing) {
    const struct {
        const wchar_t* stored;
        const wchar_t* shown;
    } rows[] = {{L"-1", L"A2"}, {L"7", L"A4"}, {L"0", L"A0"}};
    for (const auto& row : rows) {
        Settings(std::wstring(L"图幅=") + row.stored + L"\r\n");
        Script(L"cancel");
        HookedSetDlg dialog;
        std::wstring shown;
        dialog.onOpen = [&](HookedSetDlg& d) {
            shown = d.Grid().FindItem(sectionwork::walls::CDtqLiMianSetDlg::IDS_SHEET)->GetValue().GetString();
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(shown, row.shown) << row.stored;
        // What the grid shows for an index out of range stays in the dialog: after Cancel the file
        // still has the stored text, such as 7, and not the index of the entry shown.
        EXPECT_EQ(Stored(L"图幅"), row.stored);
    }
}

} // namespace
