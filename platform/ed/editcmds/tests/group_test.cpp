// -GROUP makes a group of the objects given in order (Create option only).
#include "editfixture.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "edimpl.h"
#include "editkit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <unistd.h>

namespace {

// A group as the drawing holds it.
struct GroupRecord {
    std::wstring name;
    std::wstring description;
    bool selectable = false;
    bool anonymous = false;
    std::vector<AcDbObjectId> ids;
};

std::vector<GroupRecord> groups() {
    std::vector<GroupRecord> out;
    AcDbDictionary* dict = nullptr;
    AcDbDatabase* db = ed::detail::CurDb();
    if (!db || db->getGroupDictionary(dict, AcDb::kForRead) != Acad::eOk) return out;
    AcDbDictionaryIterator* it = dict->newIterator();
    for (; it && !it->done(); it->next()) {
        AcDbGroup* g = nullptr;
        if (acdbOpenObject(g, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        GroupRecord r{it->name(), g->description(), g->isSelectable(), g->isAnonymous(), {}};
        AcDbObjectIdArray ids;
        g->allEntityIds(ids);
        for (const AcDbObjectId& id : ids)
            r.ids.push_back(id);
        g->close();
        out.push_back(r);
    }
    delete it;
    dict->close();
    return out;
}

class GroupTest : public EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        const wchar_t* chars[] = {L"道", L"路", L"口"};
        for (int i = 0; i < 3; ++i)
            texts.push_back(
                add(new AcDbText(AcGePoint3d(500000.0, 3000000.0 - 3.0 * i, 0.0), chars[i], AcDbObjectId(), 2.5)));
    }
    // Runs -GROUP with answers: a text answers as it is; "#n" is text n's
    // entity name, "$nm" a selection set of texts n and m, "@n" a pick of
    // text n at its position.
    int group(std::initializer_list<std::wstring> answers) {
        resbuf* head = nullptr;
        resbuf** tail = &head;
        auto push = [&](int type) {
            resbuf* rb = acutNewRb(type);
            *tail = rb;
            tail = &rb->rbnext;
            return rb;
        };
        resbuf* cmd = push(RTSTR);
        cmd->resval.rstring = acutNewString(L"-GROUP");
        std::vector<std::array<std::int32_t, 2>> sets;
        for (const std::wstring& a : answers) {
            if (a.size() > 1 && a[0] == L'#') {
                nameOf(texts[static_cast<size_t>(a[1] - L'0')], push(RTENAME)->resval.rlname);
            } else if (a.size() > 1 && a[0] == L'$') {
                ads_name ss{};
                for (size_t i = 1; i < a.size(); ++i) {
                    ads_name en;
                    nameOf(texts[static_cast<size_t>(a[i] - L'0')], en);
                    acedSSAdd(en, i == 1 ? nullptr : ss, ss);
                }
                sets.push_back({ss[0], ss[1]});
                resbuf* rb = push(RTPICKS);
                rb->resval.rlname[0] = ss[0];
                rb->resval.rlname[1] = ss[1];
            } else if (a.size() > 1 && a[0] == L'@') {
                const AcDbObjectId id = texts[static_cast<size_t>(a[1] - L'0')];
                push(RTLB);
                nameOf(id, push(RTENAME)->resval.rlname);
                AcDbText* t = nullptr;
                resbuf* p = push(RTPOINT);
                if (acdbOpenObject(t, id, AcDb::kForRead) == Acad::eOk) {
                    p->resval.rpoint[0] = t->position().x + 0.5;
                    p->resval.rpoint[1] = t->position().y + 0.5;
                    t->close();
                }
                push(RTLE);
            } else {
                push(RTSTR)->resval.rstring = acutNewString(a.c_str());
            }
        }
        const int rc = acedCmd(head);
        acutRelRb(head);
        for (const auto& s : sets) {
            ads_name ss = {s[0], s[1]};
            acedSSFree(ss);
        }
        return rc;
    }
    std::vector<AcDbObjectId> texts;
};

TEST_F(GroupTest, CreateMakesOneGroupOfTheObjectsInTheOrderGiven) {
    struct Row {
        const char* what;
        std::initializer_list<std::wstring> answers;
        int status;
        bool made;
        std::wstring name; // "*" for an unnamed group
        std::wstring description;
        std::vector<int> members;
    } rows[] = {
        {"unnamed, entity names", {L"c", L"*", L"a", L"#0", L"#1", L"#2", L""}, RTNORM, true, L"*", L"a", {0, 1, 2}},
        {"given order kept", {L"c", L"*", L"a", L"#2", L"#0", L"#1", L""}, RTNORM, true, L"*", L"a", {2, 0, 1}},
        {"named, selection set", {L"c", L"G1", L"d", L"$12", L""}, RTNORM, true, L"G1", L"d", {1, 2}},
        {"picks, global option, spaces in the description",
         {L"_C", L"G2", L"two words", L"@1", L"@0", L""},
         RTNORM,
         true,
         L"G2",
         L"two words",
         {1, 0}},
        {"empty selection", {L"c", L"*", L"a", L""}, RTNORM, false, L"", L"", {}},
        {"option not offered", {L"x"}, RTERROR, false, L"", L"", {}},
        {"bad name", {L"c", L"a<b", L"d"}, RTERROR, false, L"", L"", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const size_t before = groups().size();
        EXPECT_EQ(group(row.answers), row.status);
        EXPECT_EQ(std::wstring(acedCommandLineText()).find(L"Unknown command"), std::wstring::npos);
        std::vector<GroupRecord> all = groups();
        ASSERT_EQ(all.size(), before + (row.made ? 1 : 0));
        if (!row.made) continue;
        const GroupRecord& g = row.name == L"*" ? all.back() : *std::find_if(all.begin(), all.end(), [&](auto& x) {
            return x.name == row.name;
        });
        if (row.name == L"*") {
            EXPECT_TRUE(g.anonymous);
            EXPECT_EQ(g.name.substr(0, 2), L"*A");
        } else {
            EXPECT_EQ(g.name, row.name);
            EXPECT_FALSE(g.anonymous);
        }
        EXPECT_EQ(g.description, row.description);
        EXPECT_TRUE(g.selectable);
        std::vector<AcDbObjectId> expected;
        for (int i : row.members)
            expected.push_back(texts[static_cast<size_t>(i)]);
        EXPECT_EQ(g.ids, expected);
    }
}

TEST_F(GroupTest, MembersCarryTheGroupAsPersistentReactor) {
    ASSERT_EQ(group({L"c", L"*", L"a", L"#0", L"#1", L"#2", L""}), RTNORM);
    auto all = groups();
    ASSERT_EQ(all.size(), 1u);
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(ed::detail::CurDb()->getGroupDictionary(dict, AcDb::kForRead), Acad::eOk);
    AcDbObjectId groupId;
    ASSERT_EQ(dict->getAt(all[0].name.c_str(), groupId), Acad::eOk);
    dict->close();
    for (const AcDbObjectId& id : texts) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(e->hasPersistentReactor(groupId));
        e->close();
    }
}

TEST_F(GroupTest, ANameInUseIsRefused) {
    ASSERT_EQ(group({L"c", L"G1", L"d", L"#0", L""}), RTNORM);
    EXPECT_EQ(group({L"c", L"g1", L"other", L"#1", L"#2", L""}), RTERROR);
    auto all = groups();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].description, L"d");
    EXPECT_EQ(all[0].ids, std::vector<AcDbObjectId>{texts[0]});
    EXPECT_TRUE(output(L"A group named g1 already exists."));
}

TEST_F(GroupTest, OneUndoTakesBackTheLastGroupAndKeepsItsTexts) {
    ASSERT_EQ(group({L"c", L"G1", L"d", L"#0", L""}), RTNORM);
    ASSERT_EQ(group({L"c", L"*", L"a", L"#0", L"#1", L"#2", L""}), RTNORM);
    ASSERT_EQ(groups().size(), 2u);
    ASSERT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"1", RTNONE), RTNORM);
    auto all = groups();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name, L"G1");
    EXPECT_EQ(modelSpace(), texts);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, texts[2], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(e->getPersistentReactors().isEmpty());
    e->close();
}

TEST_F(GroupTest, ADxfSaveAndReopenKeepsTheGroups) {
    ASSERT_EQ(group({L"c", L"*", L"a", L"#2", L"#0", L"#1", L""}), RTNORM);
    ASSERT_EQ(group({L"c", L"G1", L"路口", L"$10", L""}), RTNORM);
    const auto saved = groups();
    std::vector<std::wstring> handles;
    for (const AcDbObjectId& id : texts) {
        AcDbHandle h = id.handle();
        wchar_t buf[32];
        h.getIntoAsciiBuffer(buf, 32);
        handles.push_back(buf);
    }
    const auto dir = std::filesystem::temp_directory_path() / ("group_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::wstring path = (dir / "groups.dxf").wstring();
    ASSERT_EQ(acedCommand(RTSTR, L"_.SAVEAS", RTSTR, path.c_str(), RTNONE), RTNORM);
    acDocManager->closeAll();
    ASSERT_EQ(acDocManager->appContextOpenDocument(path.c_str()), Acad::eOk);
    const auto reopened = groups();
    ASSERT_EQ(reopened.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reopened[i].name, saved[i].name);
        EXPECT_EQ(reopened[i].description, saved[i].description);
        EXPECT_EQ(reopened[i].anonymous, saved[i].anonymous);
        EXPECT_TRUE(reopened[i].selectable);
        ASSERT_EQ(reopened[i].ids.size(), saved[i].ids.size());
        for (size_t k = 0; k < saved[i].ids.size(); ++k) {
            const size_t at = static_cast<size_t>(std::find(texts.begin(), texts.end(), saved[i].ids[k]) - texts.begin());
            AcDbHandle h = reopened[i].ids[k].handle();
            wchar_t buf[32];
            h.getIntoAsciiBuffer(buf, 32);
            EXPECT_EQ(std::wstring(buf), handles[at]);
        }
    }
    acDocManager->closeAll();
    std::filesystem::remove_all(dir);
}

// A program's (command ...) that stops at the selection leaves -GROUP
// waiting: CMDACTIVE and CMDNAMES show it until the program's next
// (command ...) ends it.
TEST_F(GroupTest, WaitsInCmdActiveAndCmdNamesForTheRestOfItsAnswers) {
    EXPECT_EQ(eval(L"(progn (command \"_-group\" \"c\" \"G1\" \"d\" (entlast)) "
                   L"(setq waiting (list (getvar \"CMDACTIVE\") (getvar \"CMDNAMES\"))) "
                   L"(command \"\") (list waiting (getvar \"CMDACTIVE\")))"),
              L"((1 \"-GROUP\") 0)");
    auto all = groups();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name, L"G1");
    EXPECT_EQ(all[0].ids, std::vector<AcDbObjectId>{texts[2]});
}

} // namespace
