// The expansion joints dialog answered through the UI driver on elevation
// results the cases write: the pieces it opens with, edits that refill a
// segment, refused values, what it saves and when it will not.
#include "sectionwork/walls/walljoints.h"
#include "sectionwork/walls/wallsettings.h"

#include "roadstore/projmanager.h"
#include "wallprojecttest.h"

#include "roadstore/roadtol.h"

#include <algorithm>
#include <functional>

namespace {

// Each case writes an elevation file, queues the answers for the dialog, runs it modally and reads
// the file back. The answers must be queued and onOpen set before DoModal, because both are used
// up while it runs. In the grid a category is a segment and its children are the lengths between
// joints, whereas the file stores the stakes of the joints themselves. The fixture gives a spacing
// of 10, which decides the pieces of any segment stored without joints.
constexpr const wchar_t* kJointsResult = L"T:\\Prj\\K.DtqLM";
constexpr const wchar_t* kJointsIni = L"T:\\Prj\\kvvrcfg.ini";

// The callback runs after the base has initialised the dialog, so the grid is already filled when
// a case reads or edits it. It also runs before the scripted buttons, which lets an edit come
// ahead of the save. Without a callback the dialog behaves as usual.
class HookedJointsDlg : public sectionwork::walls::CDtqLiMianSSFDlg {
public:
    using CDtqLiMianSSFDlg::CDtqLiMianSSFDlg;
    std::function<void(HookedJointsDlg&)> onOpen;

protected:
    BOOL OnInitDialog() override {
        const BOOL result = CDtqLiMianSSFDlg::OnInitDialog();
        if (onOpen) onOpen(*this);
        return result;
    }
};

class WallJointsTest : public walltest::WallRoadTest {
protected:
    std::optional<std::wstring> SystemIni() const override { return std::wstring(L"[挡土墙平立面出图]\r\n"); }
    void SetUp() override {
        WallRoadTest::SetUp();
        Spacing(L"10");
    }
    // The settings text is this one section with this one key. A case that needs another spacing
    // calls it again before it creates its dialog.
    static void Spacing(const wchar_t* spacing) {
        suitetest::WriteText(kJointsIni, std::wstring(L"[挡土墙平立面出图]\r\n伸缩缝间距=") + spacing + L"\r\n");
    }
    // The left side's segments, each (start, end, joints).
    static void WriteSegments(const std::vector<std::tuple<double, double, std::vector<double>>>& segments) {
        Dtq::CLiMianResult result;
        for (const auto& [start, end, joints] : segments) {
            Dtq::CLiMianData segment;
            segment.m_dSZh = start;
            segment.m_dEZh = end;
            segment.m_StartDtq.m_nType = Dtq::kYXS;
            segment.m_EndDtq.m_nType = Dtq::kYXS;
            for (double joint : joints)
                segment.m_arrSSFZh.Add(joint);
            result.m_arrLiMian.Add(segment);
        }
        // The old file goes first, so a row in a loop starts with nothing but its own segments.
        std::filesystem::remove(Native(kJointsResult));
        // The first flag picks the side: true for the left one here, false where the right side of
        // another file is written.
        ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kJointsResult, result, true, false));
    }
    static std::vector<double> SavedJoints(int segment) {
        Dtq::CLiMianResult result;
        // The method returns a value, which rules out ASSERT, so a failed read is recorded and the
        // joints come back empty.
        EXPECT_TRUE(Dtq::ReadDtqLiMianFile(kJointsResult, result, true, false));
        std::vector<double> joints;
        // An index past the last segment gives an empty list, the same as a segment without
        // joints.
        if (segment < result.m_arrLiMian.GetSize())
            for (INT_PTR k = 0; k < result.m_arrLiMian[segment].m_arrSSFZh.GetSize(); ++k)
                joints.push_back(result.m_arrLiMian[segment].m_arrSSFZh[k]);
        return joints;
    }
    static std::vector<std::wstring> Lengths(sectionwork::walls::CDtqLiMianSSFDlg& dialog, int segment) {
        std::vector<std::wstring> lengths;
        // A missing category also gives an empty list, so a comparison fails instead of a null
        // pointer being followed.
        CXTPPropertyGridItem* category = dialog.Grid().GetCategory(segment);
        for (int k = 0; category != nullptr && k < category->GetChildCount(); ++k)
            lengths.emplace_back(category->GetChild(k)->GetValue().GetString());
        return lengths;
    }
    static bool Shown(const std::wstring& text) { return walltest::ShownInTranscript(text); }
};

// An edit keeps the pieces before it and lays the rest of the segment out again up to its end.
// With 26 typed first in 100 to 135, the joint moves to 126 and the 9 m left become a piece ending
// at 135. On opening, by contrast, the 5 m after 130 are not shown as a piece. Stored joints at
// 110 and 120 give way in the same manner: 12, then 10, then the 3 left to 125.
TEST_F(WallJointsTest, EditingAPieceRefillsItsSegmentAndSavingStoresItsStakes) {
    using PieceTexts = std::vector<std::wstring>;
    const struct {
        const char* name;
        double start, end;
        std::vector<double> joints; // stored; none: generated at the spacing
        int piece;
        const wchar_t* typed;
        PieceTexts opened, edited;
        std::vector<double> saved;
    } rows[] = {
        {"third to 5", 100, 135, {}, 2, L"5", {L"10", L"10", L"10"}, {L"10", L"10", L"10", L"5"}, {110, 120, 130, 135}},
        {"first to 26", 100, 135, {}, 0, L"26", {L"10", L"10", L"10"}, {L"26", L"9"}, {126, 135}},
        {"the last to 4", 100, 110, {}, 0, L"4", {L"10"}, {L"4", L"6"}, {104, 110}},
        {"first to 12", 100, 125, {110, 120}, 0, L"12", {L"10", L"10"}, {L"12", L"10", L"3"}, {112, 122, 125}},
        {"a typed fraction is a whole metre", 100, 135, {}, 0, L"12.7", {L"10", L"10", L"10"},
         {L"12", L"10", L"10", L"3"}, {112, 122, 132, 135}},
    };
    for (const auto& row : rows) {
        WriteSegments({{row.start, row.end, row.joints}});
        // The answers are used in order: save, acknowledge the message, close. Saving leaves the
        // dialog open, so the last one is needed to end DoModal.
        Script(L"ok\nOK\ncancel");
        HookedJointsDlg dialog(true, kJointsResult);
        PieceTexts opened, edited;
        dialog.onOpen = [&](HookedJointsDlg& d) {
            // The lengths are read on both sides of the edit, while the dialog is still open.
            opened = Lengths(d, 0);
            d.Grid().GetCategory(0)->GetChild(row.piece)->Edit(row.typed);
            edited = Lengths(d, 0);
        };
        dialog.DoModal();
        EXPECT_EQ(opened, row.opened) << row.name;
        EXPECT_EQ(edited, row.edited) << row.name;
        EXPECT_EQ(SavedJoints(0), row.saved) << row.name;
        EXPECT_TRUE(Shown(L"T:\\Prj\\K.DtqLM 文件保存成功!")) << row.name;
    }
    CString recorded;
    EXPECT_TRUE(CProjManager::GetFilePath(CProjManager::eDtqLM, L"K", recorded, false));
    EXPECT_EQ(recorded.CompareNoCase(kJointsResult), 0) << "the project records the main road's file";
}

// The limit is what remains from the start of the piece and not the whole segment: the third piece
// starts at 120, so 15 m are left before 135 and 20 is too much.
TEST_F(WallJointsTest, APieceOfNoneOrTooMuchIsRefusedAndTheSegmentShownAgain) {
    const struct {
        const char* name;
        int piece;
        const wchar_t* typed;
        const wchar_t* message;
    } rows[] = {
        {"zero", 1, L"0", L"输入的值必须为正值!"},
        {"negative", 0, L"-4", L"输入的值必须为正值!"},
        {"not a number", 0, L"x", L"输入的值必须为正值!"},
        {"more than the segment", 2, L"20", L"输入的值过大了!"},
    };
    for (const auto& row : rows) {
        WriteSegments({{100, 135, {}}});
        // The first answer acknowledges the refusal, which appears during onOpen. The dialog is
        // then cancelled, so the file must still hold no joints.
        Script(L"OK\ncancel");
        HookedJointsDlg dialog(true, kJointsResult);
        std::vector<std::wstring> shown;
        dialog.onOpen = [&](HookedJointsDlg& d) {
            d.Grid().GetCategory(0)->GetChild(row.piece)->Edit(row.typed);
            shown = Lengths(d, 0);
        };
        dialog.DoModal();
        EXPECT_TRUE(Shown(row.message)) << row.name;
        EXPECT_EQ(shown, (std::vector<std::wstring>{L"10", L"10", L"10"})) << row.name;
        EXPECT_TRUE(SavedJoints(0).empty()) << row.name << ": nothing saved";
    }
}

// The first segment has pieces of 12.5 m, shown as 12, and saving must not turn that display into
// stakes at 112 and 124. The second has no stored joints, so its generated ones are what the save
// adds, even though nothing was edited.
TEST_F(WallJointsTest, AnUneditedSegmentKeepsItsStoredStakes) {
    WriteSegments({{100, 135, {112.5, 125}}, {200, 230, {}}});
    Script(L"ok\nOK\ncancel");
    HookedJointsDlg dialog(true, kJointsResult);
    std::vector<std::wstring> shown;
    dialog.onOpen = [&](HookedJointsDlg& d) { shown = Lengths(d, 0); };
    dialog.DoModal();
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"12", L"12"})) << "whole metres shown";
    EXPECT_EQ(SavedJoints(0), (std::vector<double>{112.5, 125})) << "not moved to whole metres";
    EXPECT_EQ(SavedJoints(1), (std::vector<double>{210, 220, 230})) << "generated joints saved";
}

TEST_F(WallJointsTest, ASpacingOfNoneOrNoNumberIsTen) {
    // The text that is no number comes last, so the rows before it cannot find its message in a
    // transcript carried over between rows.
    for (const wchar_t* spacing : {L"0", L"-5", L"abc"}) {
        Spacing(spacing);
        WriteSegments({{100, 130, {}}});
        // A spacing that is no number is named once, its default taken.
        const bool named = std::wstring(spacing) == L"abc";
        // The message about the value takes one answer of its own, which the other two spacings do
        // not need.
        Script(named ? L"ok\ncancel" : L"cancel");
        HookedJointsDlg dialog(true, kJointsResult);
        std::vector<std::wstring> shown;
        dialog.onOpen = [&](HookedJointsDlg& d) { shown = Lengths(d, 0); };
        dialog.DoModal();
        EXPECT_EQ(dialog.DefaultSpacing(), 10) << spacing;
        EXPECT_EQ(shown, (std::vector<std::wstring>{L"10", L"10", L"10"})) << spacing;
        EXPECT_EQ(Shown(L"伸缩缝间距的值abc不是数,用默认值10"), named) << spacing;
    }
}

// The file changes after the dialog has read it and before the scripted save. The save must then
// be refused and the joint at 120 kept, since writing the dialog's older segments would undo the
// other change.
TEST_F(WallJointsTest, AFileSavedMeanwhileIsNotWrittenOver) {
    WriteSegments({{100, 135, {}}});
    Script(L"ok\nOK\ncancel");
    HookedJointsDlg dialog(true, kJointsResult);
    dialog.onOpen = [&](HookedJointsDlg& d) {
        d.Grid().GetCategory(0)->GetChild(0)->Edit(L"26");
        // The elevation window saves the side meanwhile.
        WriteSegments({{100, 140, {120}}});
    };
    dialog.DoModal();
    EXPECT_TRUE(Shown(L"请重新打开文件"));
    EXPECT_FALSE(Shown(L"文件保存成功"));
    EXPECT_EQ(SavedJoints(0), (std::vector<double>{120}));
}

TEST_F(WallJointsTest, AWallOfShortSegmentsGetsItsJointsAlongItAndAnUnchangedSaveSavesNothing) {
    // The elevation window's segments from the slope results: one per pair
    // of wall stakes, 4 m apart from 100 to 200 with the feature stake
    // 170.483 between, walls 3 m high up to 128, 4 m from 132 to 160 and
    // 5 m from 164; a second wall of one segment, 300 to 315. Joints every
    // 10 m from each wall's start, and where the height changes: at 128
    // (the segment 128–132 turns from 3 to 4 m) and at 160 (already one).
    std::vector<double> stakes;
    for (double stake = 100; stake <= 200; stake += 4)
        stakes.push_back(stake);
    // The stake goes in at its sorted place, between 168 and 172. That splits one 4 m segment in
    // two, and neighbouring stakes still form segments in order.
    stakes.insert(std::upper_bound(stakes.begin(), stakes.end(), 170.483), 170.483);
    // Heights are in millimetres, so 3000 is the 3 m wall.
    auto height = [](double stake) { return stake <= 128 ? 3000.0 : stake <= 160 ? 4000.0 : 5000.0; };
    Dtq::CLiMianResult result;
    auto add = [&](double start, double end) {
        Dtq::CLiMianData segment;
        segment.m_dSZh = start;
        segment.m_dEZh = end;
        // Both ends get the same type and name in every segment, which leaves the height as the
        // one thing that changes along the wall.
        for (Dtq::CDtq* wall : {&segment.m_StartDtq, &segment.m_EndDtq}) {
            wall->m_nType = Dtq::kZLS;
            wall->m_strName = L"ZLS";
        }
        segment.m_StartDtq.m_size.h = height(start);
        segment.m_EndDtq.m_size.h = height(end);
        result.m_arrLiMian.Add(segment);
    };
    for (std::size_t i = 1; i < stakes.size(); ++i)
        add(stakes[i - 1], stakes[i]);
    add(300, 315);
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kJointsResult, result, true, false));

    Script(L"ok\nOK\ncancel");
    HookedJointsDlg dialog(true, kJointsResult);
    dialog.DoModal();
    EXPECT_TRUE(Shown(L"T:\\Prj\\K.DtqLM 文件保存成功!"));
    Dtq::CLiMianResult saved;
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kJointsResult, saved, true, false));
    // Joints are worked out along a whole wall, yet the save must keep the segments as they were,
    // neither joined nor dropped.
    ASSERT_EQ(saved.m_arrLiMian.GetSize(), result.m_arrLiMian.GetSize());
    std::vector<double> joints;
    for (INT_PTR i = 0; i < saved.m_arrLiMian.GetSize(); ++i) {
        const Dtq::CLiMianData& segment = saved.m_arrLiMian[i];
        for (INT_PTR k = 0; k < segment.m_arrSSFZh.GetSize(); ++k) {
            // A segment owns the joints after its start up to and including its end. The joint at
            // 120 therefore belongs to 116–120 and not to 120–124, and no joint is stored twice.
            const double joint = segment.m_arrSSFZh[k];
            // In the segment that ends at or past it.
            EXPECT_GT(joint, segment.m_dSZh) << joint;
            EXPECT_LE(joint, segment.m_dEZh) << joint;
            joints.push_back(joint);
        }
    }
    // The joint at 128 does not restart the 10 m count, so 130 follows it directly. At 160 the
    // height change and the count meet in one joint, and the second wall gets just 310, as the 5 m
    // after it are too short for another.
    const std::vector<double> expected{110, 120, 128, 130, 140, 150, 160, 170, 180, 190, 200, 310};
    ASSERT_EQ(joints.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(joints[k], expected[k], road::kSameLength) << k;

    // Opened again and saved without an edit: the file stays as it is and
    // the dialog does not say it saved.
    const std::string before = suitetest::ReadBytes(kJointsResult);
    // The transcript still holds the message of the first save, which would make the check for its
    // absence fail.
    platform::Interaction::Instance().Reset();
    Script(L"ok\nOK\ncancel");
    HookedJointsDlg again(true, kJointsResult);
    again.DoModal();
    EXPECT_FALSE(Shown(L"文件保存成功"));
    EXPECT_TRUE(Shown(L"伸缩缝没有改动，文件未保存!"));
    EXPECT_EQ(suitetest::ReadBytes(kJointsResult), before);
}

// The file exists but has no segments on this side. The dialog says so once, which takes one
// answer, and leaves the grid without categories.
TEST_F(WallJointsTest, ASideWithoutWallsSaysSo) {
    WriteSegments({});
    Script(L"OK\ncancel");
    HookedJointsDlg dialog(true, kJointsResult);
    dialog.DoModal();
    EXPECT_TRUE(Shown(L"该侧没有定义挡墙，不能设置伸缩缝！"));
    EXPECT_EQ(dialog.Grid().GetCategoryCount(), 0);
}

// The side chooser of "打开文件": the right side of the file chosen.
int JointsRightSide(const CString& path, int& side, CString& chosen) {
    // Side 1 stands for the right one. The path goes back unchanged, and IDOK accepts the choice
    // without showing a window.
    side = 1;
    chosen = path;
    return IDOK;
}

TEST_F(WallJointsTest, OpeningAnotherFileShowsTheSideChosenThere) {
    WriteSegments({{100, 135, {}}});
    Dtq::CLiMianResult right;
    Dtq::CLiMianData segment;
    segment.m_dSZh = 300;
    segment.m_dEZh = 320;
    right.m_arrLiMian.Add(segment);
    // Only the right side is written to this file, so the 300 to 320 segment can reach the grid
    // only if the chooser's side is used.
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(L"T:\\Prj\\R.DtqLM", right, false, false));
    const auto previous = sectionwork::walls::CDtqLiMianSSFDlg::SetSideChooser(JointsRightSide);
    Script(L"click 3\nfile T:\\Prj\\R.DtqLM\ncancel");
    HookedJointsDlg dialog(true, kJointsResult);
    dialog.DoModal();
    // The chooser is static and shared by all dialogs of the class. It is put back before the
    // first ASSERT, which could leave the case early and pass the replacement on to later ones.
    sectionwork::walls::CDtqLiMianSSFDlg::SetSideChooser(previous);
    ASSERT_EQ(dialog.Grid().GetCategoryCount(), 1);
    EXPECT_EQ(Lengths(dialog, 0), (std::vector<std::wstring>{L"10", L"10"})) << "the right side of R.DtqLM";
    EXPECT_EQ(dialog.Result().m_arrLiMian[0].m_dSZh, 300);
}

} // namespace
