// The entity selection dialog and the combined selection of one civil
// entity of a class, under the scripted UI driver.
#include "editorkit/entseldlg.h"
#include "testkit/dialogsteps.h"

#include "edkfixture.h"

#include "dbframe/civilentity.h"
#include "dbframe/stream.h"
#include "dbframe/sysvars.h"
#include "editorkit/selset.h"

#include "ed/aced.h"

// A civil entity drawn as a short line from its corner, whose name is its
// label as given, blanks included. Outside the unnamed namespace: its
// members are the class tree's.
class EdkNamedCivil : public Tarvel::CCivilDbEntity {
public:
    ACRX_DECLARE_MEMBERS(EdkNamedCivil);
    CString GetName() const override { return m_label; }
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override {
        stream->Line(m_corner, m_corner + AcGeVector3d(5, 5, 0));
        return Acad::eOk;
    }
    CString m_label;
    AcGePoint3d m_corner;
};
ACRX_DXF_DEFINE_MEMBERS(EdkNamedCivil, CCivilDbEntity, 23, 3, 0, EDK_NAMED_CIVIL, "editorkit tests")

namespace {

namespace step = suitetest::step;

using namespace Tarvel;
using edktest::At;
using edktest::kX;
using edktest::kY;

// Fixture for the selection tests. SetUp makes the entity class known to the runtime, Add places
// labelled entities at numbered spots, and Middle gives the scripted pick that hits a given one.
class EntitySelectTest : public edktest::EditorTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
    void SetUp() override {
        EditorTest::SetUp();
        // The order matters: the class is registered first, the hierarchy is then rebuilt to take
        // it in, and only after that is its descriptor given a display name. The prompts and
        // messages the tests look for contain that name.
        EdkNamedCivil::rxInit();
        acrxBuildClassHierarchy();
        setClassDisplayName(EdkNamedCivil::desc(), L"测试道路");
        // The returned text is dropped on purpose; the call empties what has gathered so far, so a
        // test sees only its own output.
        suitetest::CommandLineText();
    }
    // Entity k has its line from (10 k, 0) to (10 k + 5, 5); picked at its middle.
    AcDbObjectId Add(int k, const wchar_t* label, bool paperSpace = false) {
        auto* entity = new EdkNamedCivil;
        entity->m_label = label;
        entity->m_corner = AcGePoint3d(kX + 10 * k, kY, 0);
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        // Add returns a value, so the fatal ASSERT macros, which return void, cannot be used here
        // and a failure is only recorded.
        EXPECT_EQ(
            acdbOpenObject(space, paperSpace ? Db()->paperSpaceId() : Db()->modelSpaceId(), AcDb::kForWrite),
            Acad::eOk);
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        // Once appended, the entity belongs to the database, so it is closed and not deleted.
        // Leaving it or the space open for write would get in the way of later opens, including
        // those made by the selection under test.
        entity->close();
        space->close();
        return id;
    }
    // Middle(3) is At(32.5, 2.5), halfway along the line from (30, 0) to (35, 5). Neighbouring
    // entities are 5 units apart in x, so such a point lies on one line only.
    static std::wstring Middle(int k) { return At(10 * k + 2.5, 2.5); }
    static bool Shown(const std::wstring& text, const wchar_t* part) {
        return text.find(part) != std::wstring::npos;
    }
};

TEST_F(EntitySelectTest, TheOnlyEntityOfTheClassIsTakenWithoutAsking) {
    // The plain line is of another class and must not count as a candidate.
    AddLine(0, 0, 5, 5);
    const AcDbObjectId only = Add(1, L"甲");
    AcDbObjectId id;
    EXPECT_TRUE(selectEntityOfClass(EdkNamedCivil::desc(), id));
    EXPECT_EQ(id, only);
    // A prompt would contain this word, so its absence shows that the user was not asked.
    EXPECT_FALSE(Shown(suitetest::CommandLineText(), L"选择"));
}

TEST_F(EntitySelectTest, ASinglePickfirstEntityIsTakenAndThePickfirstSetCleared) {
    const AcDbObjectId first = Add(1, L"甲");
    const AcDbObjectId second = Add(2, L"乙");
    ads_name ent, set;
    // With two entities in the drawing the choice is not forced, and no answers are scripted; only
    // the pickfirst set can decide for the second.
    ASSERT_EQ(acdbGetAdsName(ent, second), Acad::eOk);
    ASSERT_EQ(acedSSAdd(ent, nullptr, set), RTNORM);
    SetPickfirstSelection(set);
    acedSSFree(set);
    AcDbObjectId id;
    EXPECT_TRUE(selectEntityOfClass(EdkNamedCivil::desc(), id));
    EXPECT_EQ(id, second);
    resbuf* grips = nullptr;
    resbuf* picked = nullptr;
    ASSERT_EQ(acedSSGetFirst(&grips, &picked), RTNORM);
    EXPECT_EQ(picked, nullptr); // cleared
    if (grips) acutRelRb(grips);
    if (picked) acutRelRb(picked);
    EXPECT_NE(first, id);
}

TEST_F(EntitySelectTest, NoEntityOfTheClassIsReported) {
    AddLine(0, 0, 5, 5);
    AcDbObjectId id;
    // Failure must leave the id null as well as return false.
    EXPECT_FALSE(selectEntityOfClass(EdkNamedCivil::desc(), id));
    EXPECT_TRUE(id.isNull());
    EXPECT_TRUE(Shown(suitetest::CommandLineText(), L"\n图面上未发现可用的测试道路。"));
}

TEST_F(EntitySelectTest, WithSeveralTheUserPicksOrOpensTheListWithEnter) {
    struct Row {
        const char* what;
        std::vector<std::wstring> answers;
        bool chosen;
        // Index into ids below; 0 stands for a null id, the result expected when nothing is
        // chosen.
        int entity; // 1 甲, 2 the blank one, 3 丙
    };
    // List rows count from 0. The blank-named entity is left out, so row 0 is entity 1 and row 1
    // is entity 3, which is why choosing row 1 expects 3. Row 2 does not exist, and the attempt to
    // choose it ends without a selection.
    const Row rows[] = {
        {"a pick", {Middle(3)}, true, 3},
        {"Enter, then the second row: the blank-named entity is not listed",
         {L"", step::Choose(CCivilUiDlgSelectEntity::IDC_ENTITY_LIST, 1), L"ok"},
         true,
         3},
        {"Enter, then OK on the first row", {L"", L"ok"}, true, 1},
        {"Enter: two rows only", {L"", step::Choose(CCivilUiDlgSelectEntity::IDC_ENTITY_LIST, 2)}, false, 0},
        {"Enter, then cancel", {L"", L"cancel"}, false, 0},
        {"Esc", {L"<esc>"}, false, 0},
    };
    // Added once, before the loop, and shared by the rows. The blanks around the first label do
    // not keep it out of the list, while a label of blanks alone does.
    const AcDbObjectId ids[] = {AcDbObjectId::kNull, Add(1, L" 甲 "), Add(2, L"  "), Add(3, L"丙")};
    for (const Row& row : rows) {
        Answers(row.answers);
        AcDbObjectId id;
        EXPECT_EQ(selectEntityOfClass(EdkNamedCivil::desc(), id), row.chosen) << row.what;
        EXPECT_EQ(id, ids[row.entity]) << row.what;
        // Each scripted answer has to be used up; one left over would mean that fewer questions
        // were asked than expected.
        EXPECT_EQ(Pending(), 0u) << row.what;
        EXPECT_TRUE(Shown(suitetest::CommandLineText(), L"\n选择测试道路或 <回车从列表选择>")) << row.what;
        platform::Interaction::Instance().Reset();
    }
}

TEST_F(EntitySelectTest, OkWithoutARowAsksForOneAndKeepsTheDialog) {
    // A blank name is not listed, so the dialog opens with no row to accept.
    Add(1, L" ");
    // The first answer presses the dialog's button, the upper-case one dismisses the message box,
    // and the last closes the dialog, which must still be open to receive it.
    Answers({L"ok", L"OK", L"cancel"});
    AcDbObjectId id;
    EXPECT_FALSE(selectEntityOfClassEx(EdkNamedCivil::desc(), id, false));
    EXPECT_EQ(Pending(), 0u);
    EXPECT_TRUE(Shown(LastBox(), L"\n请选择一个测试道路！"));
    bool titled = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        titled = titled || Shown(line, L"[dialog 214] 选择一个测试道路");
    EXPECT_TRUE(titled);
}

TEST_F(EntitySelectTest, APickInTheDialogSelectsItsRowOrIsNotInTheList) {
    const AcDbObjectId first = Add(1, L"甲");
    const AcDbObjectId second = Add(2, L"乙");
    const AcDbObjectId onPaper = Add(4, L"丁", true);
    struct Row {
        const char* what;
        bool paperSpace;
        std::vector<std::wstring> answers;
        AcDbObjectId chosen;
        bool notInList;
    };
    // In the second row the pick lands on the paper space entity, which is not listed. The message
    // box is dismissed, and the following ok returns the row that was selected from the incoming
    // id.
    const Row rows[] = {
        {"a listed entity",
         false,
         {step::Click(CCivilUiDlgSelectEntity::IDC_PICK), Middle(2), L"ok"},
         second,
         false},
        {"an entity of another layout",
         true,
         {step::Click(CCivilUiDlgSelectEntity::IDC_PICK), Middle(4), L"OK", L"ok"},
         first,
         true},
    };
    for (const Row& row : rows) {
        // The current space decides which entities a pick can reach, so it is set before the
        // answers are played.
        ASSERT_EQ(Db()->setCurrentSpaceId(row.paperSpace ? Db()->paperSpaceId() : Db()->modelSpaceId()),
                  Acad::eOk);
        Answers(row.answers);
        // The id is also an input: it names the row selected when the dialog opens.
        AcDbObjectId id = first;
        EXPECT_TRUE(selectEntityOfClassEx(EdkNamedCivil::desc(), id, false)) << row.what;
        EXPECT_EQ(id, row.chosen) << row.what;
        EXPECT_EQ(Pending(), 0u) << row.what;
        EXPECT_EQ(Shown(LastBox(), L"错误: 所选测试道路不在列表中。"), row.notInList) << row.what;
        platform::Interaction::Instance().Reset();
    }
    EXPECT_NE(onPaper, first);
}

TEST_F(EntitySelectTest, CandidatesAreListedUnderTheTitleWithTheGivenRowSelected) {
    Add(1, L"甲");
    const AcDbObjectId second = Add(2, L"乙");
    const AcDbObjectId third = Add(3, L"丙");
    AcDbObjectIdArray candidates;
    candidates.append(third);
    candidates.append(second);
    Answers({L"ok"});
    // The second entity is appended after the third, so a plain ok returning it shows that the
    // incoming id sets the selection, not the order of the candidates.
    AcDbObjectId id = second;
    EXPECT_TRUE(selectFromCandidates(L"选择一条候选道路", EdkNamedCivil::desc(), candidates, id));
    EXPECT_EQ(id, second);
    bool titled = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        titled = titled || Shown(line, L"[dialog 214] 选择一条候选道路");
    EXPECT_TRUE(titled);
    // Cancelling after choosing a row must return false and leave the caller's id untouched.
    Answers({step::Choose(CCivilUiDlgSelectEntity::IDC_ENTITY_LIST, 1), L"cancel"});
    EXPECT_FALSE(selectFromCandidates(L"选择一条候选道路", EdkNamedCivil::desc(), candidates, id));
    EXPECT_EQ(id, second);
}

} // namespace
