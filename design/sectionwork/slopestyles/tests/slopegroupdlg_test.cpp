// The custom component group list through the UI driver: saving the host's
// components as a new group or over an old one, choosing, renaming and
// deleting groups, the file written on OK only, and a damaged file.
#include "sectionwork/slopestyles/slopegroupdlg.h"

#include "sectionwork/controls/stylenamedlg.h"
#include "sectionwork/slopes/customslope.h"
#include "sectionwork/slopes/simpleslopes.h"

#include "slopestoretest.h"

#include "roadstore/htmlview.h"

#include "opendriver.h"

#include "testkit/dialogsteps.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

namespace step = suitetest::step;
using Dlg = CCustomSlpStyleListDlg;
using sectionwork::CInputStyleNameDlg;

// Laid out just as the dialog writes it, with the declaration, four blanks of indentation and
// three decimals, so that a file read and written again can be compared byte for byte. The first
// group has one component and the second two, of different kinds.
const wchar_t* const kTwoGroups =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
    L"<CustomStyle>\n"
    L"    <Style DisplayName=\"路堤\" Note=\"填方\">\n"
    L"        <Slope Name=\"路肩\" IsFree=\"0\" Width=\"0.750\" Grade=\"-0.040\" />\n"
    L"    </Style>\n"
    L"    <Style DisplayName=\"路堑\" Note=\"挖方\">\n"
    L"        <Slope Name=\"山脚\" IsFree=\"1\">\n"
    L"            <CustomSlp IsArc=\"0\" Dist=\"2.000\" Height=\"-1.000\" ArcRad=\"0.000\" ArcLen=\"0.000\" "
    L"ArcSAng=\"0.000\" ArcEAng=\"0.000\" />\n"
    L"        </Slope>\n"
    L"        <Slope Name=\"向下直坡\" IsFree=\"1\" Hight=\"0.000\" />\n"
    L"    </Style>\n"
    L"</CustomStyle>\n";

// A test opens the list dialog in one of two ways. With HandOver it saves the host's components,
// and the name dialog comes before the list; without it a group is chosen and its components come
// back in m_slopeModules. Script queues the answers, while onOpen acts on the open list itself.
class SlopeGroupDlgTest : public slopestoretest::SlopeStoreTest {
protected:
    void SetUp() override {
        // The base comes first here and last in TearDown, so the driver is set only while the
        // store's test surroundings stand.
        SlopeStoreTest::SetUp();
        m_file = CustomSlopeGroupPath().GetString();
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver points to a member of this fixture and must be taken out before that is
        // destroyed.
        ui::SetDriver(nullptr);
        SlopeStoreTest::TearDown();
    }
    // The host's components in save mode.
    void HandOver(Dlg& dialog) {
        auto* shoulder = new CShoulder;
        auto* custom = new CCustomSlope;
        // The shoulder brings its own name, 路肩; the custom component gets one here, under which it
        // is found again in the file.
        custom->SetName(L"陡坎");
        // m_host takes ownership; the dialog gets the same objects as plain pointers and must not
        // outlive their use.
        m_host.emplace_back(shoulder);
        m_host.emplace_back(custom);
        dialog.m_bSaveMode = true;
        // The order here is the order of the Slope elements in the written group.
        dialog.m_slopeModules = {shoulder, custom};
    }
    static std::vector<std::wstring> GroupNames(const Dlg& dialog) {
        std::vector<std::wstring> names;
        for (const Dlg::CustomStyle& s : dialog.m_styles)
            names.push_back(s.name.GetString());
        return names;
    }
    // Looks for part of the text only, and asks first whether the balloon is up, so that text left
    // from an earlier tip does not count.
    static bool TipShows(const wchar_t* text) {
        return DL::BalloonToolTip().IsShown() &&
               std::wstring(DL::BalloonToolTip().ShownText().GetString()).find(text) != std::wstring::npos;
    }
    // As UTF-8, so that it can be searched with plain literals and printed with a failed check.
    static std::string TranscriptText() {
        std::wstring all;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            all += line + L"\n";
        return platform::WideToUtf8(all);
    }
    std::wstring m_file;
    sectionworktest::OnOpenDriver<Dlg> m_driver;
    SlopeModuleList m_host;
};

TEST_F(SlopeGroupDlgTest, SavingWithoutAFileMakesTheOnlyGroupFromTheHostsComponents) {
    Dlg dialog;
    HandOver(dialog);
    // The first ok closes the name dialog, the second the list. Only the note is set, so the name
    // in the file, 自定义组件组1, is the one the dialog proposed.
    Script(step::Lines({step::Set(CInputStyleNameDlg::IDC_STYLE_NOTE, L"窄路"), L"ok", L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK) << TranscriptText();
    EXPECT_EQ(dialog.m_nKeptIndex, 0);
    // The whole file is compared: a shoulder writes its width and grade, while a custom component
    // without segments has nothing below its Slope element.
    EXPECT_EQ(FileBytes(m_file), platform::WideToUtf8(
                                     L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                                     L"<CustomStyle>\n"
                                     L"    <Style DisplayName=\"自定义组件组1\" Note=\"窄路\">\n"
                                     L"        <Slope Name=\"路肩\" IsFree=\"1\" Width=\"1.000\" Grade=\"0.000\" />\n"
                                     L"        <Slope Name=\"陡坎\" IsFree=\"1\" />\n"
                                     L"    </Style>\n"
                                     L"</CustomStyle>\n"));
}

TEST_F(SlopeGroupDlgTest, OverwritingAGroupKeepsItsNameAndNoteAndReplacesItsComponents) {
    WriteText(m_file, kTwoGroups);
    {
        Dlg dialog;
        HandOver(dialog);
        // Entry 1 of the name box is the existing 路堑. Choosing it instead of typing a new name
        // makes the save an overwrite, and its note 挖方 is taken along.
        Script(step::Lines({step::Choose(CInputStyleNameDlg::IDC_STYLE_NAME, 1), L"ok", L"ok"}));
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_nKeptIndex, 1);
        EXPECT_EQ(dialog.m_styles[1].note, L"挖方");
    }
    // A second dialog without HandOver reads the file back, so the checks below are on what was
    // stored and not on what the first dialog held in memory.
    Dlg again;
    Script(step::Lines({step::Choose(Dlg::IDC_STYLE_LIST, 1), L"ok"}));
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(GroupNames(again), (std::vector<std::wstring>{L"路堤", L"路堑"}));
    ASSERT_EQ(again.m_slopeModules.size(), 2u);
    // The group held 山脚 and 向下直坡 before; the host's two components have replaced both, in the
    // order they were handed over.
    EXPECT_EQ(again.m_slopeModules[0]->GetName(), L"路肩");
    EXPECT_EQ(again.m_slopeModules[1]->GetName(), L"陡坎");
    EXPECT_NE(FileBytes(m_file).find(platform::WideToUtf8(L"DisplayName=\"路堑\" Note=\"挖方\"")), std::string::npos);
    for (CSlopeModule* m : again.m_slopeModules)
        m_host.emplace_back(m); // the host takes the chosen group
}

TEST_F(SlopeGroupDlgTest, ChoosingHandsTheGroupsComponentsOverOfTheirKinds) {
    WriteText(m_file, kTwoGroups);
    Dlg dialog;
    Script(step::Lines({step::Choose(Dlg::IDC_STYLE_LIST, 1), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nKeptIndex, 1);
    ASSERT_EQ(dialog.m_slopeModules.size(), 2u);
    // The chosen components come out as plain pointers that the caller has to take over; m_host
    // frees them with the fixture.
    for (CSlopeModule* m : dialog.m_slopeModules)
        m_host.emplace_back(m);
    {
        const auto& object = *m_host[0]; // typeid of a named object evaluates no call
        EXPECT_EQ(typeid(object), typeid(CCustomSlope)) << "an unknown name reads as a custom component";
    }
    // The cast rests on the type checked just above. The one segment is the single CustomSlp
    // element of 山脚.
    EXPECT_EQ(static_cast<const CCustomSlope&>(*m_host[0]).Segments.size(), 1u);
    {
        const auto& object = *m_host[1]; // typeid of a named object evaluates no call
        EXPECT_EQ(typeid(object), typeid(CStraightUp));
    }
    // The kind is found by the stored name, and the object carries that name on.
    EXPECT_EQ(m_host[1]->GetName(), L"向下直坡");
    // OK writes the file after a mere choice as well, so this also checks that reading and writing
    // lose nothing.
    EXPECT_EQ(FileBytes(m_file), platform::WideToUtf8(kTwoGroups)) << "rewritten as it was";
}

TEST_F(SlopeGroupDlgTest, EditsInPlaceAreSavedOnlyOnOk) {
    WriteText(m_file, kTwoGroups);
    const std::string before = FileBytes(m_file);
    // Runs for both dialogs of this test, so the cancelled one and the confirmed one get the same
    // edits. Column 0 is the name, column 1 the note.
    m_driver.onOpen = [](Dlg& dialog) {
        sectionworktest::EditListCell(dialog.m_listStyle, 0, 0, L"路堤二");
        sectionworktest::EditListCell(dialog.m_listStyle, 1, 1, L"深挖");
        sectionworktest::EditListCell(dialog.m_listStyle, 0, 1, L"填方"); // the same text changes nothing
    };
    {
        Dlg cancelled;
        // After the cancel the edits exist only in the dialog's memory: the file keeps its bytes
        // and no index is reported.
        Script(step::Lines({step::Choose(Dlg::IDC_STYLE_LIST, 0), L"cancel"}));
        ASSERT_EQ(cancelled.DoModal(), IDCANCEL);
        EXPECT_EQ(cancelled.m_nKeptIndex, -1);
        EXPECT_EQ(FileBytes(m_file), before);
    }
    Dlg dialog;
    Script(step::Lines({step::Choose(Dlg::IDC_STYLE_LIST, 0), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    for (CSlopeModule* m : dialog.m_slopeModules)
        m_host.emplace_back(m);
    const std::string after = FileBytes(m_file);
    // The first group has a new name with its old note, the second its old name with a new note:
    // an edit touches only the cell it was made in.
    EXPECT_NE(after.find(platform::WideToUtf8(L"DisplayName=\"路堤二\" Note=\"填方\"")), std::string::npos) << after;
    EXPECT_NE(after.find(platform::WideToUtf8(L"DisplayName=\"路堑\" Note=\"深挖\"")), std::string::npos) << after;
}

TEST_F(SlopeGroupDlgTest, DeletingNeedsARowAndSparesTheNewlySavedOne) {
    WriteText(m_file, kTwoGroups);
    Dlg dialog;
    HandOver(dialog);
    m_driver.onOpen = [](Dlg& open) {
        // Index -1 addresses every row, so this clears the selection and the delete has nothing to
        // work on.
        open.m_listStyle.SetItemState(-1, 0, LVIS_SELECTED);
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(open, step::Click(Dlg::IDC_DELETE_STYLE), &error)) << error;
        EXPECT_TRUE(TipShows(L"必须选中一种样式"));
        // Row 2 is the group just saved, behind the two from the file. It can't be deleted; only
        // leaving with Cancel drops it.
        EXPECT_TRUE(ui::ApplyStep(open, step::Choose(Dlg::IDC_STYLE_LIST, 2), &error)) << error;
        EXPECT_TRUE(ui::ApplyStep(open, step::Click(Dlg::IDC_DELETE_STYLE), &error)) << error;
        EXPECT_TRUE(TipShows(L"不能删除新保存的样式，如果您不想保存这种样式，请点击“取消”按钮"));
        EXPECT_TRUE(ui::ApplyStep(open, step::Choose(Dlg::IDC_STYLE_LIST, 0), &error)) << error;
        EXPECT_TRUE(ui::ApplyStep(open, step::Click(Dlg::IDC_DELETE_STYLE), &error)) << error;
        // Of three rows only the first was deleted; the two refused attempts removed nothing.
        EXPECT_EQ(open.m_listStyle.GetItemCount(), 2);
    };
    // 新组 is not among the names in the file, so a third group is added instead of one being
    // overwritten.
    Script(step::Lines({step::Set(CInputStyleNameDlg::IDC_STYLE_NAME, L"新组"), L"ok", L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The tips shown while the list was open must not stay behind once it is closed.
    EXPECT_FALSE(DL::BalloonToolTip().IsShown());
    EXPECT_EQ(GroupNames(dialog), (std::vector<std::wstring>{L"路堑", L"新组"}));
    EXPECT_EQ(dialog.m_nKeptIndex, 1) << "the new group moved up with the deletion";
    const std::string after = FileBytes(m_file);
    EXPECT_EQ(after.find(platform::WideToUtf8(L"路堤")), std::string::npos) << after;
    EXPECT_NE(after.find(platform::WideToUtf8(L"DisplayName=\"新组\"")), std::string::npos) << after;
}

TEST_F(SlopeGroupDlgTest, ChoosingWithoutARowKeepsTheDialogOpen) {
    WriteText(m_file, kTwoGroups);
    Dlg dialog;
    m_driver.onOpen = [](Dlg& open) {
        std::wstring error;
        // No row has been chosen, so OK shows the tip instead of closing. The check on the window
        // handle below confirms that the list is still there.
        EXPECT_TRUE(ui::ApplyStep(open, L"ok", &error)) << error;
        EXPECT_FALSE(open.m_listStyle.m_hWnd == nullptr);
        EXPECT_TRUE(TipShows(L"必须选中一种样式"));
    };
    // Read only after onOpen has tried its OK; this is what ends the dialog.
    Script(L"cancel");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_nKeptIndex, -1);
}

TEST_F(SlopeGroupDlgTest, CancellingTheNameDialogWritesNothing) {
    // The round without a file has to come first, as the other one writes it.
    for (bool withFile : {false, true}) {
        SCOPED_TRACE(withFile);
        if (withFile) WriteText(m_file, kTwoGroups);
        Dlg dialog;
        HandOver(dialog);
        // One cancel is enough: giving up the name dialog ends the list dialog as well.
        Script(L"cancel");
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.m_nKeptIndex, -1);
        if (withFile) EXPECT_EQ(FileBytes(m_file), platform::WideToUtf8(kTwoGroups));
        else EXPECT_FALSE(FileThere(m_file));
    }
}

TEST_F(SlopeGroupDlgTest, GroupsWithoutANameOrComponentsAreDropped) {
    // One group with a component but no name, two named ones without components, in both spellings
    // of an empty element, and one complete group.
    WriteText(m_file, L"<CustomStyle><Style DisplayName=\"\" Note=\"无名\"><Slope Name=\"路肩\" IsFree=\"0\"/></Style>"
                      L"<Style DisplayName=\"空组\" Note=\"\"></Style><Style DisplayName=\"空组2\"/>"
                      L"<Style DisplayName=\"有效\" Note=\"\"><Slope Name=\"挡土墙\" IsFree=\"0\"/></Style>"
                      L"</CustomStyle>");
    Dlg dialog;
    // The dialog is cancelled, so the groups are dropped on reading and not by a save.
    Script(L"cancel");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(GroupNames(dialog), (std::vector<std::wstring>{L"有效"}));
}

TEST_F(SlopeGroupDlgTest, AFileDamagedInItsSecondGroupIsOverwrittenOnlyAfterAYes) {
    // The first group is complete; the text breaks off inside an attribute name of the second.
    const std::wstring damaged = L"<CustomStyle><Style DisplayName=\"一\" Note=\"\"><Slope Name=\"路肩\" IsFree=\"0\"/>"
                                 L"</Style><Style DisplayName=\"二\" Note=\"\"><Slope Name=\"路肩\" Is";
    WriteText(m_file, damaged);
    const std::string before = FileBytes(m_file);
    // The order matters: the file is written once, No leaves it damaged for the second round, and
    // Yes replaces it.
    for (const wchar_t* answer : {L"no", L"yes"}) {
        SCOPED_TRACE(std::string(platform::WideToUtf8(answer)));
        // Clears the transcript, so that the question found below was asked in this round.
        platform::Interaction::Instance().Reset();
        Dlg dialog;
        // The read error's box, the list's choice, OK, the question.
        Script(step::Lines({L"ok", step::Choose(Dlg::IDC_STYLE_LIST, 0), L"ok", answer}));
        // IDOK after either answer: refusing the overwrite keeps the file but still hands over the
        // chosen group.
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(dialog.FileReadFailed());
        // 0x124 is MB_YESNO 0x4, MB_ICONQUESTION 0x20 and MB_DEFBUTTON2 0x100 together.
        EXPECT_NE(TranscriptText().find("[msgbox 0x00000124]"), std::string::npos) << "No by default";
        EXPECT_EQ(GroupNames(dialog), (std::vector<std::wstring>{L"一"})) << "the groups read before the damage";
        for (CSlopeModule* m : dialog.m_slopeModules)
            m_host.emplace_back(m);
        if (*answer == L'y') {
            EXPECT_NE(FileBytes(m_file), before);
            // The rewritten file holds only the group read before the damage. It opens without an
            // error box, so a single cancel is all the script needs.
            Dlg again;
            Script(L"cancel");
            again.DoModal();
            EXPECT_FALSE(again.FileReadFailed());
            EXPECT_EQ(GroupNames(again), (std::vector<std::wstring>{L"一"}));
        } else {
            EXPECT_EQ(FileBytes(m_file), before) << "left as it was";
        }
    }
}

} // namespace
