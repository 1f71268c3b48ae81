// The sheet cutting's test settings: the file's defaults, the switches,
// the dialog's layer list and what it saves.
#include "planworks/sheets/cuttestsettings.h"

#include "plantest.h"
#include "sheettest.h"

#include "testkit/dialogsteps.h"

#include "commonkit/inisetting.h"

#include <string>
#include <vector>

namespace {

using sheettest::Texts;
using sheettest::Handle;
using sheettest::Shown;
namespace step = suitetest::step;
using DebugDlg = planworks::CDebugPMCutDlg;

// The helpers write and read the settings file directly, so a test can check reading and saving
// apart from each other. Both use the section Setting, and each call opens the file anew.
class CutTestSettingsTest : public plantest::PlanTest {
protected:
    void Write(const wchar_t* key, const wchar_t* value) {
        INISetting ini(planworks::CutTestSettingsPath());
        ASSERT_TRUE(ini.SetSetting(key, value, L"Setting"));
    }
    CString Saved(const wchar_t* key) {
        const INISetting ini(planworks::CutTestSettingsPath());
        // The default tells a key that was not saved from one saved with an empty value, which the
        // empty layer list needs.
        return ini.GetSetting(key, L"<none>", L"Setting");
    }
};

TEST_F(CutTestSettingsTest, AMissingFileGivesTheDefaultsWithOnlyTheCutLinesExcluded) {
    const planworks::CutTestSettings settings = planworks::ReadCutTestSettings();
    EXPECT_EQ(Texts(planworks::CutExcludedLayers(settings)), std::vector<std::wstring>{L"kv-ctx"});
    // These are the values for missing keys. A later test writes 0 for the count and expects 0, so
    // a zero in the file must not be taken for a missing value.
    EXPECT_EQ(settings.trimCount, 3);
    EXPECT_EQ(settings.selectMode, 0);
    EXPECT_FALSE(settings.explodePolylines);
    EXPECT_FALSE(settings.drawOutlines);
}

TEST_F(CutTestSettingsTest, ASwitchIsOnOnlyWhenItReadsAsTheNumberOne) {
    // The text is read as a number and compared with one, so 1.0 is on and 2 is off without a
    // word. An empty value is off silently too, while yes and 1e0 do not count as numbers and
    // bring up a message.
    const struct {
        const wchar_t* value;
        bool on;
        bool named; // no number: named (once for each switch), off
    } rows[] = {{L"1", true, false},   {L"1.0", true, false}, {L"2", false, false},
                {L"yes", false, true}, {L"", false, false},   {L"1e0", false, true}};
    for (const auto& row : rows) {
        Write(L"绘制外包矩形", row.value);
        Write(L"炸开POLYLine", row.value);
        // Both switches hold the same bad value and each shows its own message, hence two answers.
        if (row.named) Script(L"ok\nok");
        const planworks::CutTestSettings settings = planworks::ReadCutTestSettings();
        EXPECT_EQ(settings.drawOutlines, row.on) << row.value;
        EXPECT_EQ(settings.explodePolylines, row.on) << row.value;
    }
}

TEST_F(CutTestSettingsTest, ListedLayersComeBeforeTheCutLines) {
    Write(L"不参加裁图的图层", L"Tree,DIM");
    Write(L"Trim次数", L"0");
    Write(L"构造选择集的方式", L"1");
    const planworks::CutTestSettings settings = planworks::ReadCutTestSettings();
    // The list is split at the comma and keeps its order, and the cut line layer is added behind
    // it without standing in the file.
    EXPECT_EQ(Texts(planworks::CutExcludedLayers(settings)), (std::vector<std::wstring>{L"Tree", L"DIM", L"kv-ctx"}));
    EXPECT_EQ(settings.trimCount, 0);
    EXPECT_EQ(settings.selectMode, 1);
}

TEST_F(CutTestSettingsTest, TheDialogSavesWhatWasChosen) {
    // The steps have to be queued before the command runs, because its dialog takes them while it
    // is open. Clicking IDC_CP is what turns the saved selection mode to 1.
    Script(step::Lines({step::Click(DebugDlg::IDC_CP), step::Set(DebugDlg::IDC_TRIM_COUNT, L"2"), step::Check(DebugDlg::IDC_OUTLINES),
                        step::Check(DebugDlg::IDC_EXPLODE), L"ok"}));
    planworks::DebugCutDwgFn();
    EXPECT_EQ(Saved(L"构造选择集的方式"), L"1");
    EXPECT_EQ(Saved(L"Trim次数"), L"2");
    EXPECT_EQ(Saved(L"绘制外包矩形"), L"1");
    EXPECT_EQ(Saved(L"炸开POLYLine"), L"1");
    EXPECT_EQ(Saved(L"不参加裁图的图层"), L"") << "an empty list saves an empty value";
}

TEST_F(CutTestSettingsTest, APickedLayerIsAddedOnceWhateverItsLetterCase) {
    Write(L"不参加裁图的图层", L"a");
    AddLayer(L"A");
    const AcDbObjectId upper = Line(plantest::P(0, 20), plantest::P(10, 20), L"A");
    const AcDbObjectId other = Line(plantest::P(0, 40), plantest::P(10, 40), L"Axis");
    // The first pick finds the layer A, which the listed a already covers, and the ok after it
    // answers the message. The second pick adds Axis, the third is ended with Escape, and the last
    // ok saves. The entry in the list keeps the letter case it had.
    Script(step::Lines({step::Click(DebugDlg::IDC_ADD_LAYER), L"handle " + Handle(upper), L"ok",
                        step::Click(DebugDlg::IDC_ADD_LAYER), L"handle " + Handle(other), step::Click(DebugDlg::IDC_ADD_LAYER),
                        L"<esc>", L"ok"}));
    planworks::DebugCutDwgFn();
    EXPECT_TRUE(Shown(L"(A)图层已经添加"));
    EXPECT_EQ(Saved(L"不参加裁图的图层"), L"a,Axis") << "nothing picked adds nothing";
}

TEST_F(CutTestSettingsTest, DeletingARowKeepsTheOthersAndCancelSavesNothing) {
    Write(L"不参加裁图的图层", L"x,y,z");
    // Choosing row 2 and deleting removes z, and the selection moves to y, now the last row. The
    // second delete removes y without a new choice, and x is left.
    Script(step::Lines({step::Choose(DebugDlg::IDC_LAYERS, 2), step::Click(DebugDlg::IDC_DELETE_LAYER),
                        step::Click(DebugDlg::IDC_DELETE_LAYER), L"ok"}));
    planworks::DebugCutDwgFn();
    EXPECT_EQ(Saved(L"不参加裁图的图层"), L"x") << "the last row deleted selects the new last row";
    // The one remaining row is deleted in the dialog, but the list reaches the file with ok alone,
    // so x is still there after the cancel.
    Script(step::Lines({step::Choose(DebugDlg::IDC_LAYERS, 0), step::Click(DebugDlg::IDC_DELETE_LAYER), L"cancel"}));
    planworks::DebugCutDwgFn();
    EXPECT_EQ(Saved(L"不参加裁图的图层"), L"x");
}

} // namespace
