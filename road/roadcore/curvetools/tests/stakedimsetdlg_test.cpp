// The stake label settings dialog answered through the UI driver: what it
// opens with, what it saves where, its checks, the custom tab's grid and
// its enabling rules.
#include "frame_test.h"

#include "roadcore/curvetools/stakedimsetdlg.h"
#include "roadcore/curvetools/stakedimstyle.h"
#include "roadcore/frame/settingsfile.h"

#include "base/interaction.h"
#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// Both settings files share one name and differ only by folder, so a test can tell from the folder
// alone whether a value went to the project or to the system defaults.
constexpr const wchar_t* kProjectIni = L"T:\\Prj\\kvvrcfg.ini";
constexpr const wchar_t* kSystemIni = L"T:\\Road\\Sys\\kvvrcfg.ini";
constexpr const wchar_t* kSection = L"桩号标注设置";

// The dialog with a hook run once it is open, as the user's own clicks in
// the custom tab's grid.
class HookedDlg : public CStakeDimSetingDlg {
public:
    // Left empty, the dialog opens as usual. Hooks capture test locals by reference, so those
    // locals must live until DoModal returns.
    std::function<void(HookedDlg&)> onOpen;

protected:
    // The base runs first because the hooks reach into the pages, the grid and the controls, which
    // have to exist by then. Its result is passed on unchanged.
    BOOL OnInitDialog() override {
        BOOL result = CStakeDimSetingDlg::OnInitDialog();
        if (onOpen) onOpen(*this);
        return result;
    }
};

class StakeDimSetDlgTest : public frametest::RoadTest {
protected:
    // Both files start with the bare section header, so each key reads as missing and the dialog
    // opens on its built-in values until a test calls Project.
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
        suitetest::WriteText(kSystemIni, L"[桩号标注设置]\r\n");
        suitetest::WriteText(kProjectIni, L"[桩号标注设置]\r\n");
    }
    // The header is put in front here, so callers pass only key=value rows, each ended by \r\n.
    static void Project(const std::wstring& lines) {
        suitetest::WriteText(kProjectIni, L"[桩号标注设置]\r\n" + lines);
    }
    static std::wstring ProjectValue(const wchar_t* key) {
        return std::wstring(DL::GetIniVal(key, L"<none>", kSection));
    }
    static std::wstring SystemValue(const wchar_t* key) {
        return std::wstring(DL::GetDefIniVal(key, L"<none>", kSection));
    }
    // Taken before a dialog runs, this is the index of the first line that run will add. Given to
    // Shown as the start, it keeps a message left by an earlier run from counting.
    static std::size_t TranscriptSize() { return platform::Interaction::Instance().Transcript().size(); }
    // Whether a transcript line from `from` on holds the text.
    static bool Shown(const std::wstring& text, std::size_t from = 0) {
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::wstring::npos) return true;
        return false;
    }
    // A control that is not there gives an empty text, so a wrong id shows up as a failed
    // comparison and not as a crash.
    static CString Text(CWnd& dialog, int id) {
        CString text;
        if (CWnd* control = dialog.GetDlgItem(id)) control->GetWindowText(text);
        return text;
    }
};

TEST_F(StakeDimSetDlgTest, OkSavesEveryKeyToTheProjectAndDefaultsToTheSystem) {
    // The answers are queued before DoModal, which does not return until the dialog has closed.
    Script(L"ok");
    CStakeDimSetingDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The comparison is exact, and a saved line has two spaces after the unit. The lines the tests
    // write themselves have one, so the spacing also tells whether the dialog rewrote the key.
    EXPECT_EQ(ProjectValue(L"基本参数"), L"1000  50 1 0 1 0 1 1 K 0 0 0 0 0 1 3");
    EXPECT_EQ(ProjectValue(L"居中和引出"), L"0 100 0 2.5");
    EXPECT_EQ(ProjectValue(L"标注参数"), L"0 0 2.500 0.250 1.000");
    EXPECT_EQ(ProjectValue(L"路中"), L"0 1 1 0 0 0.500 0.000");
    EXPECT_EQ(ProjectValue(L"路外"), L"0 1 1 0.500 10.000");
    EXPECT_EQ(ProjectValue(L"引出"), L"0 1 1 0 100.000 10.000");
    // OK writes the project copy alone; the system key is still missing.
    EXPECT_EQ(SystemValue(L"基本参数"), L"<none>");

    // "设为默认" writes the system copy and stays open; cancel then keeps
    // the project as it is.
    Project(L"基本参数=100 20 0 0 0 0 0 0 AK 0 0 0 0 0 0 2\r\n");
    Script(step::Lines({step::Set(CStakeDimSetingDlg::IDC_INTERVAL, L"40"),
                        step::Click(CStakeDimSetingDlg::IDC_SAVE_DEFAULTS), L"cancel"}));
    CStakeDimSetingDlg second;
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(SystemValue(L"基本参数"), L"100  40 0 0 0 0 0 0 AK 0 0 0 0 0 0 2");
    // Still 20 and still the single space: neither the 40 typed nor the click on the defaults
    // button touched the project's line.
    EXPECT_EQ(ProjectValue(L"基本参数"), L"100 20 0 0 0 0 0 0 AK 0 0 0 0 0 0 2");

    // "默认值" brings the system copy back into the controls.
    Script(step::Lines({step::Set(CStakeDimSetingDlg::IDC_INTERVAL, L"60"),
                        step::Click(CStakeDimSetingDlg::IDC_LOAD_DEFAULTS), L"ok"}));
    CStakeDimSetingDlg third;
    EXPECT_EQ(third.DoModal(), IDOK);
    // Three intervals are in play: 20 in the project, 60 typed and 40 in the system copy. Saving
    // 40 shows that loading the defaults replaced the typed value.
    EXPECT_EQ(ProjectValue(L"基本参数"), L"100  40 0 0 0 0 0 0 AK 0 0 0 0 0 0 2");
}

TEST_F(StakeDimSetDlgTest, StoredWordsOpenAsTheirControls) {
    // A unit of 500 is a hectometre unit; a short line checks the curve
    // prefix and shows 3 elevation digits.
    Project(L"基本参数=500 20 0 1 0 1 0 1 AK 1 0 1 0 1\r\n");
    Script(L"ok");
    CStakeDimSetingDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The unit is held as a choice and not as the number: the stored 500 opens as choice 1, which
    // is saved back as 100.
    EXPECT_EQ(dialog.m_nUnit, 1);
    // The flags are indexed by word position in the stored line, counting from 0. The line above
    // ends at word 13, so word 14, the curve prefix, and word 15, the elevation digits, take their
    // fallbacks 1 and 3.
    EXPECT_EQ(dialog.m_nFlags[14], 1);
    EXPECT_EQ(dialog.m_sElevDigits, L"3");
    EXPECT_EQ(ProjectValue(L"基本参数"), L"100  20 0 1 0 1 0 1 AK 1 0 1 0 1 1 3");
}

TEST_F(StakeDimSetDlgTest, BadEntriesShowTheirMessageAndSaveNothing) {
    // Control 1004 takes the interval, 1011 the prefix and 1017 the elevation digits. The order of
    // the checks shows in the messages: 0 is outside 2 to 1000 as well, yet it is reported as not
    // a positive integer, while 1 passes that check and gets the range message. "a b" has an
    // allowed length of 3 and fails only for its space.
    const struct {
        int control;
        const wchar_t* text;
        const wchar_t* message;
    } rows[] = {
        {1004, L"1", L"本系统支持的整桩间隔为 2--1000,请重输!"},
        {1004, L"1001", L"本系统支持的整桩间隔为 2--1000,请重输!"},
        {1004, L"abc", L"整桩间隔必须是正整数,请重输!"},
        {1004, L"0", L"整桩间隔必须是正整数,请重输!"},
        {1011, L"", L"本系统支持的桩号字头长度为 1--4,请重输!"},
        {1011, L"ABCDE", L"本系统支持的桩号字头长度为 1--4,请重输!"},
        {1011, L"a b", L"桩号字头不能包含空格,请重输!"},
        {1017, L"-1", L"标高标注位数必须是非负整数,请重输!"},
        {1017, L"2.5", L"标高标注位数必须是非负整数,请重输!"},
    };
    for (const auto& r : rows) {
        // Written afresh for each row with single spaces, so even a save of unchanged values would
        // show. The 0 just before K is the cleared prefix tick.
        Project(L"基本参数=1000 50 1 0 1 0 1 0 K 0 0 0 0 0 1 3\r\n");
        const std::size_t from = TranscriptSize();
        // The prefix is checked with "加注字头" cleared too.
        Script(L"set " + std::to_wstring(r.control) + L" " + r.text + L"\nok\nOK\ncancel");
        CStakeDimSetingDlg dialog;
        // The first ok is refused, OK closes the message, and cancel then finds the dialog still
        // open. Had the entry been accepted, the result would be IDOK.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << r.text;
        EXPECT_TRUE(Shown(r.message, from)) << r.text;
        EXPECT_EQ(ProjectValue(L"基本参数"), L"1000 50 1 0 1 0 1 0 K 0 0 0 0 0 1 3") << r.text;
        // The other keys must stay unwritten too, so the checks have to come before the first
        // write.
        EXPECT_EQ(ProjectValue(L"标注参数"), L"<none>") << r.text;
    }
    // The edges of the range are taken.
    for (const wchar_t* interval : {L"2", L"1000"}) {
        // Set with an empty text gives the command up to the place of the value, and the interval
        // is appended there.
        Script(std::wstring(step::Set(CStakeDimSetingDlg::IDC_INTERVAL, L"")) + interval + L"\nok");
        CStakeDimSetingDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK) << interval;
    }
}

TEST_F(StakeDimSetDlgTest, ASettingsFileThatCannotBeWrittenIsShownAndTheDialogStays) {
    // A folder where the project's file should be: nothing can be written.
    std::filesystem::remove(suitetest::Native(kProjectIni));
    // SetUp left a file under this name, which has to be removed before a folder can take its
    // place.
    std::filesystem::create_directories(suitetest::Native(kProjectIni));
    Script(L"ok\nOK\ncancel");
    CStakeDimSetingDlg dialog;
    // A failed write must not close the dialog as if it had saved; the cancel at the end of the
    // script is what ends it.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Shown(L"无法保存到项目的设置文件kvvrcfg.ini"));
}

TEST_F(StakeDimSetDlgTest, TheEicadTabConfirmedMakesTheLabelsUseIt) {
    Script(step::Lines({step::Choose(CStakeDimSetingDlg::IDC_TAB, 1),
                        step::Check(CStakeDimCenterDimPage_YinChu::IDC_LARGE_SIDE),
                        step::Check(CStakeDimCenterDimPage_YinChu::IDC_RIGHT),
                        step::Set(CStakeDimCenterDimPage_YinChu::IDC_TEXT_HEIGHT, L"3.5"),
                        step::Set(CStakeDimCenterDimPage_YinChu::IDC_LEADER_LEN, L"80"), L"ok"}));
    HookedDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Against the built-in line only word 10 differs, 1 for 0: it records that the EICAD tab was
    // the one confirmed.
    EXPECT_EQ(ProjectValue(L"基本参数"), L"1000  50 1 0 1 0 1 1 K 0 1 0 0 0 1 3");
    // The words are the larger side, the leader length, the direction and the text height, the
    // same four values read back through CStakeDimSet below.
    EXPECT_EQ(ProjectValue(L"居中和引出"), L"1 80 1 3.5");
    EXPECT_EQ(dialog.m_eicadPage.PreviewName(), L"IDB_BITMAP_STAKEDIM8_22");
    CStakeDimSet set;
    set.GetSet();
    EXPECT_EQ(set.m_nDimStyle, 7);
    EXPECT_EQ(set.m_bLargeSide, 1);
    EXPECT_DOUBLE_EQ(set.m_dLeaderLen, 80);
    EXPECT_EQ(set.m_nLeaderDir, 1);
    EXPECT_DOUBLE_EQ(set.m_dLeaderTextHeight, 3.5);

    // It opens on the EICAD tab next time, named in the label.
    CString label;
    Script(L"cancel");
    HookedDlg again;
    // The label is read while the dialog is open, since its controls are gone once DoModal
    // returns.
    again.onOpen = [&label](HookedDlg& d) { label = Text(d, CStakeDimSetingDlg::IDC_STYLE_LABEL); };
    again.DoModal();
    EXPECT_EQ(again.GetActiveTab(), 1);
    EXPECT_EQ(label, L"当前标注样式：EICAD样式");
}

TEST_F(StakeDimSetDlgTest, LeavingTheCentredPositionGivesUpTheCircle) {
    // The first word picks the kind of label, 0 being the road centre, and the second the mark, 2
    // being the circle.
    Project(L"标注参数=0 2 2.5 0.25 1.5\r\n");
    // Each start value is the opposite of what is expected below, so a hook that never ran, or
    // stopped early, fails the test.
    bool circleBefore = false, circleAfter = true, radiusAfter = true, lengthAfter = false;
    int alignId = -1, underlineId = -1;
    HookedDlg dialog;
    dialog.onOpen = [&](HookedDlg& d) {
        CStakeDimStylePage& page = d.m_stylePage;
        circleBefore = page.GetDlgItem(CStakeDimStylePage::IDC_MARK_CIRCLE)->IsWindowEnabled() != FALSE;
        // A failed ASSERT here leaves only the lambda; the dialog and the rest of the test still
        // run.
        ASSERT_NE(page.Grid().FindItem(0), nullptr);
        EXPECT_EQ(page.Grid().FindItem(2)->GetReadOnly(), TRUE) << "the direction is fixed when centred";
        page.Grid().FindItem(0)->Edit(L"上方"); // not an entry: not taken
        EXPECT_EQ(page.Grid().FindItem(0)->GetValue(), L"居中");
        page.Grid().FindItem(0)->Edit(L"左侧");
        circleAfter = page.GetDlgItem(CStakeDimStylePage::IDC_MARK_CIRCLE)->IsWindowEnabled() != FALSE;
        radiusAfter = page.GetDlgItem(CStakeDimStylePage::IDC_RADIUS)->IsWindowEnabled() != FALSE;
        lengthAfter = page.GetDlgItem(CStakeDimStylePage::IDC_MARK_LEN)->IsWindowEnabled() != FALSE;
        // The items are looked up again after the position has changed, and the captions confirm
        // that ids 3 and 4 still stand for alignment and underline.
        CXTPPropertyGridItem* align = page.Grid().FindItem(3);
        alignId = align && align->GetCaption() == L"文字对齐" ? 3 : -1;
        CXTPPropertyGridItem* underline = page.Grid().FindItem(4);
        underlineId = underline && underline->GetCaption() == L"文字加下划线" ? 4 : -1;
        EXPECT_FALSE(page.Grid().FindItem(2)->GetReadOnly());
        page.Grid().FindItem(2)->Edit(L"平行道路");
        EXPECT_TRUE(page.Grid().FindItem(3)->GetReadOnly()) << "parallel text has no alignment";
        page.Grid().FindItem(5)->Edit(L"0.8");
    };
    Script(L"ok");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(circleBefore);
    EXPECT_FALSE(circleAfter);
    EXPECT_FALSE(radiusAfter);
    EXPECT_TRUE(lengthAfter);
    EXPECT_EQ(alignId, 3);
    EXPECT_EQ(underlineId, 4);
    // The stored circle, 2, has fallen back to 0 because the circle is not offered beside the road
    // centre.
    EXPECT_EQ(dialog.m_stylePage.m_nMarkType, 0);
    EXPECT_EQ(ProjectValue(L"标注参数"), L"0 0 2.500 0.250 1.500");
    // Against the built-in 0 1 1 0 0 0.500 0.000, the first, third and sixth words have changed.
    // They match grid items 0, 2 and 5, the ones edited in the hook.
    EXPECT_EQ(ProjectValue(L"路中"), L"1 1 0 0 0 0.800 0.000");
    EXPECT_EQ(dialog.m_stylePage.PreviewName(), L"IDB_BITMAP_STAKEDIM2_112");
}

TEST_F(StakeDimSetDlgTest, TheLeadOutExtensionIsStoredAsItsSize) {
    Project(L"标注参数=2 0 2.5 0.25 1\r\n引出=1 0 1 1 -70 12\r\n");
    CString shown;
    HookedDlg dialog;
    dialog.onOpen = [&](HookedDlg& d) {
        CStakeDimStylePage& page = d.m_stylePage;
        EXPECT_DOUBLE_EQ(page.m_leader.length, 70) << "a stored negative length is read as its size";
        // The sign is dropped on typing as well as on reading: -45 is shown at once as 45.000 and
        // saved that way.
        page.Grid().FindItem(4)->Edit(L"-45");
        shown = page.Grid().FindItem(4)->GetValue();
    };
    Script(step::Lines({step::Check(CStakeDimStylePage::IDC_MARK_CIRCLE), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, L"45.000");
    // Here the circle is kept: the second word goes from 0 to 2 with the kind at 2, the lead-out.
    EXPECT_EQ(ProjectValue(L"标注参数"), L"2 2 2.500 0.250 1.000");
    EXPECT_EQ(ProjectValue(L"引出"), L"1 0 1 1 45.000 12.000");
    EXPECT_EQ(dialog.m_stylePage.Grid().GetCategory(0)->GetCaption(), L"引出标注");
    EXPECT_EQ(dialog.m_stylePage.PreviewName(), L"IDB_BITMAP_STAKEDIM7_213");
    CStakeDimSet set;
    set.GetSet();
    // A lead-out from the custom tab gives style 6, while confirming the EICAD tab gives 7.
    EXPECT_EQ(set.m_nDimStyle, 6);
    EXPECT_EQ(set.m_nMarkType, 2);
    EXPECT_DOUBLE_EQ(set.m_dLeaderLen, 45);
}

TEST_F(StakeDimSetDlgTest, WithoutTheImageLibraryThePreviewsStayEmpty) {
    // The handles start as a made-up non-null value that is only compared, so a null below proves
    // that the hook read the previews.
    HBITMAP custom = reinterpret_cast<HBITMAP>(1), eicad = reinterpret_cast<HBITMAP>(1);
    HookedDlg dialog;
    dialog.onOpen = [&](HookedDlg& d) {
        custom = d.m_stylePage.m_preview.GetBitmap();
        eicad = d.m_eicadPage.m_preview.GetBitmap();
    };
    Script(step::Lines({step::Check(CStakeDimStylePage::IDC_KIND_OUTSIDE),
                        step::Choose(CStakeDimSetingDlg::IDC_TAB, 1),
                        step::Check(CStakeDimCenterDimPage_YinChu::IDC_LARGE_SIDE), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(custom, nullptr);
    EXPECT_EQ(eicad, nullptr);
    // The preview's name follows the choices even with no picture to load, so the tests can check
    // which image is wanted without the library.
    EXPECT_EQ(dialog.m_stylePage.PreviewName(), L"IDB_BITMAP_STAKEDIM4_111");
    EXPECT_EQ(dialog.m_stylePage.Grid().GetCategory(0)->GetCaption(), L"路外标注");
}

} // namespace
