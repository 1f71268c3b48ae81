// The message store: numbering, the fields a message keeps, groups alike but
// for letter case, the removals, and what a closed document's messages keep.
#include "roadcore/update/messages.h"

#include "testkit/drawing.h"

#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using Msg = CKVMsgManager::MSGDATA;

class MessageStoreTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        FreeMessageData(); // every case starts with a new store, numbered from 1
    }
    // The store is emptied before the base fixture tears down, because bound messages carry a
    // document pointer and object ids.
    void TearDown() override {
        FreeMessageData();
        DrawingTest::TearDown();
    }

    // Passes AddMsg's result through so that a test can also expect a refusal. Without bind the
    // message gets no document, even though one is current.
    static bool Add(const wchar_t* group, const wchar_t* text, bool bind = false) {
        return RDMsgWnd::AddMsg(RDMsgWnd::MSG_INFO, group, text, bind);
    }

    // The texts of the store, in order.
    static std::vector<std::wstring> Texts() {
        AcArray<Msg> all;
        GetMsgManager()->GetAllMsgs(all);
        std::vector<std::wstring> out;
        for (int i = 0; i < all.length(); ++i)
            out.emplace_back(all[i].strText.GetString());
        return out;
    }

    // Uses EXPECT because ASSERT cannot leave a function that returns a value; for an unknown
    // number the failure names it and a default message goes back.
    static Msg Get(int id) {
        Msg msg;
        EXPECT_TRUE(GetMsgManager()->GetMsg(id, msg)) << id;
        return msg;
    }

    // One area at survey coordinates.
    static AcArray<AcDbExtents> Areas() {
        AcArray<AcDbExtents> areas;
        areas.append(
            AcDbExtents(AcGePoint3d(500100.0, 3000200.0, 0.0), AcGePoint3d(500180.5, 3000260.25, 0.0)));
        return areas;
    }
};

TEST_F(MessageStoreTest, RefusedTextsUseNoNumberAndAcceptedOnesKeepWhatWasGiven) {
    // Two refusals come before the first accepted text and one after it, so the accepted ones must
    // be numbers 1, 2 and 3. Had refusals used numbers, they would be 3, 5 and 6.
    EXPECT_FALSE(Add(L"g", nullptr));
    EXPECT_FALSE(Add(L"g", L""));
    ASSERT_TRUE(Add(nullptr, L"更新路基设计表成功 3 个"));
    EXPECT_FALSE(Add(L"g", L""));

    AcDbObjectIdArray ids;
    ids.append(Db()->layerTableId());
    const AcArray<AcDbExtents> areas = Areas();
    CStringArray layouts;
    layouts.Add(L"Model");
    ASSERT_TRUE(RDMsgWnd::AddMsg(RDMsgWnd::MSG_WARNING, L"路 更新", L"更新路基设计表失败 1 个", true, &ids,
                                 &areas, &layouts));
    // A pointer to an empty array is not the same as no pointer: it sets bHasAreas on message 3,
    // while message 1, given no areas, has it clear.
    const AcArray<AcDbExtents> none;
    ASSERT_TRUE(RDMsgWnd::AddMsg(RDMsgWnd::MSG_ERROR, L"路 更新", L"no areas", false, nullptr, &none));

    const Msg first = Get(1);
    EXPECT_EQ(first.strGroup, L"");
    EXPECT_EQ(first.eType, RDMsgWnd::MSG_INFO);
    EXPECT_TRUE(
        std::regex_match(std::wstring(first.strTime.GetString()), std::wregex(L"\\d\\d:\\d\\d:\\d\\d")));
    EXPECT_FALSE(first.bHasAreas);
    EXPECT_EQ(first.pDocument, nullptr);

    const Msg second = Get(2);
    EXPECT_EQ(second.eType, RDMsgWnd::MSG_WARNING);
    EXPECT_EQ(second.pDocument, acDocManager->curDocument());
    ASSERT_EQ(second.objIds.length(), 1);
    EXPECT_EQ(second.objIds[0], Db()->layerTableId());
    ASSERT_EQ(second.areas.length(), 1);
    EXPECT_DOUBLE_EQ(second.areas[0].maxPoint().y, 3000260.25);
    EXPECT_TRUE(second.bHasAreas);
    ASSERT_EQ(second.layoutNames.GetSize(), 1);
    EXPECT_EQ(second.layoutNames[0], L"Model");

    // An empty array of areas still counts as areas given.
    EXPECT_TRUE(Get(3).bHasAreas);
    Msg missing;
    EXPECT_FALSE(GetMsgManager()->GetMsg(4, missing));
}

TEST_F(MessageStoreTest, GroupsAlikeButForLetterCaseAreOne) {
    Add(L"路 Update", L"a");
    Add(nullptr, L"b");
    Add(L"路 UPDATE", L"c");
    Add(L"other", L"d");

    CStringArray groups;
    groups.Add(L"kept");
    GetMsgManager()->GetGroups(groups);
    ASSERT_EQ(groups.GetSize(), 4); // appended after what was there
    // The group is listed under the spelling it was first added with, at the place of its first
    // message; the unnamed group is listed like the others.
    EXPECT_EQ(groups[1], L"路 Update");
    EXPECT_EQ(groups[2], L"");
    EXPECT_EQ(groups[3], L"other");

    AcArray<Msg> found;
    EXPECT_TRUE(GetMsgManager()->GetGroupMsgs(L"路 update", found));
    ASSERT_EQ(found.length(), 2);
    EXPECT_EQ(found[0].strText, L"a");
    EXPECT_EQ(found[1].strText, L"c");
    AcArray<Msg> nothing;
    // A null group finds nothing, although "b" was stored under the empty name.
    EXPECT_FALSE(GetMsgManager()->GetGroupMsgs(nullptr, nothing));
    EXPECT_FALSE(GetMsgManager()->GetGroupMsgs(L"absent", nothing));
}

TEST_F(MessageStoreTest, RemovingAGroupUnderAnySpellingRemovesAllOfIt) {
    // The spellings are the first one stored, the later one, and one that no message uses.
    for (const wchar_t* spelling : {L"路 Update", L"路 UPDATE", L"路 update"}) {
        SCOPED_TRACE(testing::Message() << spelling);
        // "b" outlives each round, so without this it would be listed twice in the next one.
        RDMsgWnd::RemoveAllMsg();
        Add(L"路 Update", L"a");
        Add(L"other", L"b");
        Add(L"路 UPDATE", L"c");
        EXPECT_TRUE(GetMsgManager()->RemoveGroup(spelling));
        EXPECT_EQ(Texts(), std::vector<std::wstring>{L"b"});
        EXPECT_FALSE(GetMsgManager()->RemoveGroup(spelling));
    }
}

TEST_F(MessageStoreTest, RemovingOneKeepsTheOrderAndNumbersAreNeverReused) {
    Add(L"g", L"a");
    Add(L"g", L"b");
    Add(L"g", L"c");
    EXPECT_TRUE(GetMsgManager()->RemoveMsg(2));
    EXPECT_FALSE(GetMsgManager()->RemoveMsg(2));
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"a", L"c"}));

    // RemoveAllMsg empties the store but leaves the counter alone: a, b and c took 1 to 3, so d
    // becomes 4. FreeMessageData in SetUp is what starts again from 1.
    RDMsgWnd::RemoveAllMsg();
    EXPECT_TRUE(Texts().empty());
    Add(L"g", L"d");
    EXPECT_EQ(Get(4).strText, L"d");
}

TEST_F(MessageStoreTest, RemovingADocumentsMessagesKeepsThoseOfOtherDocuments) {
    AcApDocument* first = acDocManager->curDocument();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* second = acDocManager->curDocument();
    ASSERT_NE(second, first);

    struct Row {
        bool alsoUnbound;
        std::vector<std::wstring> left;
    };
    for (const Row& row : {Row{false, {L"unbound", L"second"}}, Row{true, {L"second"}}}) {
        SCOPED_TRACE(row.alsoUnbound);
        RDMsgWnd::RemoveAllMsg();
        // A bound message takes the document that is current when it is added, so the switch has
        // to come before Add.
        acDocManager->setCurDocument(first);
        Add(L"g", L"first", true);
        Add(L"g", L"unbound");
        acDocManager->setCurDocument(second);
        Add(L"g", L"second", true);
        EXPECT_TRUE(GetMsgManager()->RemoveDocMsgs(first, row.alsoUnbound));
        EXPECT_EQ(Texts(), row.left);
    }
    // The last round left only "second", so nothing bound to first remains and the removal reports
    // false.
    EXPECT_FALSE(GetMsgManager()->RemoveDocMsgs(first, false));
}

TEST_F(MessageStoreTest, AClosedDocumentsMessagesKeepOnlyTheirText) {
    AcApDocument* first = acDocManager->curDocument();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* second = acDocManager->curDocument();
    AcDbObjectIdArray ids;
    ids.append(Db()->layerTableId());
    const AcArray<AcDbExtents> areas = Areas();
    CStringArray layouts;
    layouts.Add(L"Model");
    // Added while second is current, so closing second strips message 1; message 2 carries the
    // same data but is bound to first.
    ASSERT_TRUE(RDMsgWnd::AddMsg(RDMsgWnd::MSG_INFO, L"g", L"closing", true, &ids, &areas, &layouts));
    acDocManager->setCurDocument(first);
    ASSERT_TRUE(RDMsgWnd::AddMsg(RDMsgWnd::MSG_INFO, L"g", L"staying", true, &ids, &areas, &layouts));

    ASSERT_EQ(acDocManager->closeDocument(second), Acad::eOk);

    const Msg closed = Get(1);
    EXPECT_EQ(closed.strText, L"closing");
    EXPECT_EQ(closed.pDocument, nullptr);
    EXPECT_TRUE(closed.objIds.isEmpty());
    EXPECT_TRUE(closed.areas.isEmpty());
    // The flag has to be cleared with the areas, because an empty array alone can still count as
    // areas given.
    EXPECT_FALSE(closed.bHasAreas);
    EXPECT_EQ(closed.layoutNames.GetSize(), 0);

    const Msg kept = Get(2);
    EXPECT_EQ(kept.pDocument, first);
    EXPECT_EQ(kept.objIds.length(), 1);
    EXPECT_TRUE(kept.bHasAreas);
}

TEST_F(MessageStoreTest, HidingBeforeAnyPaletteCreatesNothing) {
    EXPECT_FALSE(RDMsgWnd::ShowMsgWnd(false));
}

} // namespace
