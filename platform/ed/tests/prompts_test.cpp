#include "edfixture.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbhatch.h"
#include "db/dbmain.h"
#include "db/dbsort.h"
#include "db/dbsymtb.h"
#include "ed/acedcmd.h"
#include "ed/acedinpt.h"
#include "ed/acedpickers.h"
#include "ed/ssget.h"
#include "edimpl.h"
#include "editkit.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"

#include "base/pathmap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {

class PromptTest : public EdTest {};

struct NumberCase {
    const char* what;
    int flags;
    const wchar_t* keywords;
    std::vector<const wchar_t*> steps;
    int status;
    double value;         // RTNORM
    const wchar_t* input; // RTKWORD: what acedGetInput answers
};

enum Fn { kReal, kInt, kDist, kAngle, kOrient };

int call(Fn fn, double& v) {
    ads_point base = {0, 0, 0};
    int i = 0;
    int rc = RTERROR;
    switch (fn) {
    case kReal:
        rc = acedGetReal(L"Value: ", &v);
        break;
    case kInt:
        rc = acedGetInt(L"Count: ", &i);
        v = i;
        break;
    case kDist:
        rc = acedGetDist(base, L"Distance: ", &v);
        break;
    case kAngle:
        rc = acedGetAngle(nullptr, L"Angle: ", &v);
        break;
    case kOrient:
        rc = acedGetOrient(nullptr, L"Orient: ", &v);
        break;
    }
    return rc;
}

TEST_F(PromptTest, NumberPromptsAnswerEveryStatus) {
    struct Row {
        Fn fn;
        NumberCase c;
    };
    const Row rows[] = {
        {kReal, {"number", 0, nullptr, {L"2.5"}, RTNORM, 2.5, nullptr}},
        {kReal, {"Enter", 0, nullptr, {L""}, RTNONE, 0, nullptr}},
        {kReal, {"Esc", 0, nullptr, {L"<esc>"}, RTCAN, 0, nullptr}},
        {kReal, {"dry script is Esc", 0, nullptr, {}, RTCAN, 0, nullptr}},
        {kReal, {"Enter refused with 1", RSG_NONULL, nullptr, {L"", L"3"}, RTNORM, 3, nullptr}},
        {kReal, {"zero refused with 2", RSG_NOZERO, nullptr, {L"0", L"4"}, RTNORM, 4, nullptr}},
        {kReal, {"negative refused with 4", RSG_NONEG, nullptr, {L"-1", L"5"}, RTNORM, 5, nullptr}},
        {kReal, {"not a number asks again", 0, nullptr, {L"abc", L"6"}, RTNORM, 6, nullptr}},
        {kReal, {"keyword", 0, L"Auto Manual", {L"m"}, RTKWORD, 0, L"Manual"}},
        {kReal, {"arbitrary text with 128", RSG_OTHER, nullptr, {L"xyz"}, RTKWORD, 0, L"xyz"}},
        {kInt, {"integer", 0, nullptr, {L"12"}, RTNORM, 12, nullptr}},
        {kInt, {"real refused", 0, nullptr, {L"1.5", L"2"}, RTNORM, 2, nullptr}},
        {kInt, {"out of range refused", 0, nullptr, {L"40000", L"-3"}, RTNORM, -3, nullptr}},
        {kInt, {"no negative", RSG_NONEG, nullptr, {L"-3", L"<esc>"}, RTCAN, 0, nullptr}},
        {kDist, {"number", 0, nullptr, {L"10"}, RTNORM, 10, nullptr}},
        {kDist, {"point from the base", 0, nullptr, {L"3,4"}, RTNORM, 5, nullptr}},
        {kAngle, {"degrees", 0, nullptr, {L"90"}, RTNORM, M_PI / 2, nullptr}},
        {kOrient, {"two points", 0, nullptr, {L"0,0", L"0,5"}, RTNORM, M_PI / 2, nullptr}},
        {kReal, {"a modeless dialog ends the prompt", 0, nullptr, {L"<modeless>"}, RTMODELESS, 0, nullptr}},
        {kInt, {"modeless at an integer", RSG_NONULL, nullptr, {L"<MODELESS>"}, RTMODELESS, 0, nullptr}},
        {kDist, {"modeless at a distance", 0, nullptr, {L"<modeless>"}, RTMODELESS, 0, nullptr}},
        {kOrient, {"modeless at an angle", 0, nullptr, {L"<modeless>"}, RTMODELESS, 0, nullptr}},
    };
    for (const auto& row : rows) {
        const NumberCase& c = row.c;
        platform::Interaction::Instance().Reset();
        for (auto* s : c.steps)
            platform::Interaction::Instance().Push(s);
        acedInitGet(c.flags, c.keywords);
        double v = -999;
        int rc = call(row.fn, v);
        EXPECT_EQ(rc, c.status) << c.what;
        if (c.status == RTNORM) {
            EXPECT_NEAR(v, c.value, 1e-9) << c.what;
        }
        if (c.status == RTKWORD) {
            wchar_t in[64];
            ASSERT_EQ(acedGetInput(in, 64), RTNORM);
            EXPECT_STREQ(in, c.input) << c.what;
        }
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u) << c.what;
    }
}

TEST_F(PromptTest, PointsInEveryForm) {
    struct Row {
        const wchar_t* answer;
        double x, y, z;
    };
    const Row rows[] = {
        {L"1,2", 1, 2, 0},  {L"1,2,3", 1, 2, 3}, {L" 4 , 5 ", 4, 5, 0},
        {L"@1,1", 2, 3, 3}, {L"@", 1, 2, 3},     {L"@2<90", 1, 4, 3},
    };
    for (const auto& r : rows) {
        // LASTPOINT is (1,2,3) before each relative answer.
        answers({L"1,2,3"});
        ads_point p;
        ASSERT_EQ(acedGetPoint(nullptr, L"Point: ", p), RTNORM);
        answers({r.answer});
        ASSERT_EQ(acedGetPoint(nullptr, L"Point: ", p), RTNORM) << r.answer;
        EXPECT_NEAR(p[0], r.x, 1e-9) << r.answer;
        EXPECT_NEAR(p[1], r.y, 1e-9) << r.answer;
        EXPECT_NEAR(p[2], r.z, 1e-9) << r.answer;
    }
    answers({L"1;2", L"<esc>"});
    ads_point p;
    EXPECT_EQ(acedGetPoint(nullptr, L"Point: ", p), RTCAN);
    EXPECT_TRUE(output(L"Invalid point."));
}

// Point filters take some coordinates from one point and the rest from
// the answer to "(need …)".
TEST_F(PromptTest, PointFilters) {
    struct Row {
        std::vector<const wchar_t*> steps;
        int status;
        double x, y, z;
    };
    const Row rows[] = {
        {{L".X", L"7,8,9", L"1,2,3"}, RTNORM, 7, 2, 3},
        {{L".xy", L"7,8", L"5"}, RTNORM, 7, 8, 5},
        {{L".YZ", L"7,8,9", L"4"}, RTNORM, 4, 8, 9},
        {{L".Z", L"0,0,6", L"1,2"}, RTNORM, 1, 2, 6},
        {{L".X", L"nonsense", L"7,8", L"1,2"}, RTNORM, 7, 1, 2},
        {{L".X", L"<esc>"}, RTCAN, 0, 0, 0},
        {{L".Q", L"<esc>"}, RTCAN, 0, 0, 0}, // no filter: an invalid point
    };
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        for (auto* st : r.steps)
            platform::Interaction::Instance().Push(st);
        ads_point p = {0, 0, 0};
        ASSERT_EQ(acedGetPoint(nullptr, L"Point: ", p), r.status) << r.steps[0];
        if (r.status != RTNORM) continue;
        EXPECT_NEAR(p[0], r.x, 1e-9) << r.steps[0];
        EXPECT_NEAR(p[1], r.y, 1e-9) << r.steps[0];
        EXPECT_NEAR(p[2], r.z, 1e-9) << r.steps[0];
    }
}

TEST_F(PromptTest, KeywordMatching) {
    struct Row {
        const wchar_t* keywords;
        const wchar_t* typed;
        int status;
        const wchar_t* result;
    };
    const Row rows[] = {
        {L"Yes No", L"y", RTNORM, L"Yes"},
        {L"Yes No", L"YES", RTNORM, L"Yes"},
        {L"Yes No", L"nO", RTNORM, L"No"},
        {L"Yes No", L"", RTNONE, L""},
        {L"LType LWeight", L"lt", RTNORM, L"LType"},
        {L"LType LWeight", L"lw", RTNORM, L"LWeight"},
        {L"LType LWeight", L"lty", RTNORM, L"LType"},
        {L"eXit Undo", L"x", RTNORM, L"eXit"},
        {L"eXit Undo", L"exit", RTNORM, L"eXit"},
        {L"ALL None", L"al", RTCAN, nullptr}, // all capitals: the whole word is needed
        {L"ALL None", L"all", RTNORM, L"ALL"},
        {L"LTYPE,LT Color", L"lt", RTNORM, L"LTYPE"},
        {L"LTYPE,LT Color", L"l", RTCAN, nullptr},
        // Local names with their global forms: the global name is answered.
        {L"是 否 _Yes No", L"是", RTNORM, L"Yes"},
        {L"Ja Nein _Yes No", L"n", RTNORM, L"No"},
        {L"Ja Nein _Yes No", L"_y", RTNORM, L"Yes"},
        {L"Ja Nein _Yes No", L"_j", RTCAN, nullptr},
        {L"Yes No", L"maybe", RTCAN, nullptr},
    };
    for (const auto& r : rows) {
        platform::Interaction::Instance().Reset();
        answers({r.typed});
        acedInitGet(0, r.keywords);
        wchar_t out[64] = L"?";
        int rc = acedGetKword(L"Option: ", out, 64);
        EXPECT_EQ(rc, r.status) << r.keywords << " / " << r.typed;
        if (r.status == RTNORM) {
            EXPECT_STREQ(out, r.result) << r.keywords << " / " << r.typed;
        }
    }
    // Enter refused with bit 1; the default is the caller's.
    platform::Interaction::Instance().Reset();
    answers({L"", L"n"});
    acedInitGet(RSG_NONULL, L"Yes No");
    wchar_t out[8];
    EXPECT_EQ(acedGetKword(L"Continue? [Yes/No] <Yes>: ", out, 8), RTNORM);
    EXPECT_STREQ(out, L"No");
    // initget applies to the next prompt only.
    answers({L"y"});
    EXPECT_EQ(acedGetKword(L"Option: ", out, 8), RTCAN);
}

TEST_F(PromptTest, StringsAndTranscript) {
    answers({L"two words", L"two words", L"", L"<esc>"});
    wchar_t buf[64];
    EXPECT_EQ(acedGetString(1, L"Text: ", buf, 64), RTNORM);
    EXPECT_STREQ(buf, L"two words");
    EXPECT_EQ(acedGetString(0, L"Name: ", buf, 64), RTNORM);
    EXPECT_STREQ(buf, L"two");
    EXPECT_EQ(acedGetString(0, L"Name: ", buf, 64), RTNORM);
    EXPECT_STREQ(buf, L"");
    EXPECT_EQ(acedGetString(0, L"Name: ", buf, 64), RTCAN);
    answers({L"<modeless>", L"<modeless>", L"<modeless>"});
    EXPECT_EQ(acedGetString(1, L"Text: ", buf, 64), RTMODELESS);
    EXPECT_EQ(acedGetKword(L"Option: ", buf, 64), RTMODELESS);
    ads_name ent;
    ads_point pt;
    EXPECT_EQ(acedEntSel(L"Pick: ", ent, pt), RTMODELESS);
    answers({L"0123456789"});
    wchar_t small[4];
    EXPECT_EQ(acedGetString(1, L"Text: ", small, 4), RTINPUTTRUNCATED);
    EXPECT_STREQ(small, L"012");
    auto t = platform::Interaction::Instance().Transcript();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.front(), L"Text: two words");
}

TEST_F(PromptTest, EscDuringALongRunIsTakenOnlyWhenScripted) {
    answers({L"first", L"<break>", L"after"});
    wchar_t buf[16];
    EXPECT_EQ(acedUsrBrk(), 0); // a prompt's answer is left for the prompt
    EXPECT_EQ(acedGetString(0, L"Name: ", buf, 16), RTNORM);
    EXPECT_EQ(acedUsrBrk(), 1);
    EXPECT_EQ(acedUsrBrk(), 0);
    EXPECT_EQ(acedGetString(0, L"Name: ", buf, 16), RTNORM);
    EXPECT_STREQ(buf, L"after");
    answers({L"<break:2>"});
    EXPECT_EQ(acedUsrBrk(), 0);
    EXPECT_EQ(acedUsrBrk(), 0);
    EXPECT_EQ(acedUsrBrk(), 1);
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
}

TEST_F(PromptTest, EntitySelectionSetsErrno) {
    ASSERT_EQ(acedCommand(RTSTR, L"LINE", RTSTR, L"0,0", RTSTR, L"10,0", RTSTR, L"", RTNONE), RTNORM);
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    struct Row {
        const wchar_t* answer;
        int status;
        int err;
    };
    const Row rows[] = {
        {L"5,0", RTNORM, 0}, {L"5,0.001", RTNORM, 0}, {L"5,50", RTERROR, 7},
        {L"", RTERROR, 52},  {L"<esc>", RTCAN, 0},    {L"garbage", RTERROR, 7},
    };
    for (const auto& r : rows) {
        resbuf zero{nullptr, RTSHORT, {}};
        zero.resval.rint = 0;
        acedSetVar(L"ERRNO", &zero);
        answers({r.answer});
        ads_name en = {0, 0};
        ads_point pt;
        EXPECT_EQ(acedEntSel(L"Select object: ", en, pt), r.status) << r.answer;
        resbuf e;
        acedGetVar(L"ERRNO", &e);
        EXPECT_EQ(e.resval.rint, r.err) << r.answer;
        if (r.status == RTNORM) {
            EXPECT_TRUE(ads_name_equal(en, last)) << r.answer;
        }
    }
    // By handle, as a script picks.
    resbuf* got = nullptr;
    ASSERT_EQ(acedEvaluateLisp(L"(cdr (assoc 5 (entget (entlast))))", &got), RTNORM);
    ASSERT_NE(got, nullptr);
    std::wstring handle = std::wstring(L"handle ") + got->resval.rstring;
    acutRelRb(got);
    answers({handle.c_str()});
    ads_name en;
    ads_point pt;
    EXPECT_EQ(acedEntSel(nullptr, en, pt), RTNORM);
    EXPECT_TRUE(ads_name_equal(en, last));
}

// A block "inner" holding a line from (0,0) to (10,0), inside a block
// "outer" at (0,5); the drawing holds "outer" at (100,0) turned 90 degrees
// and scaled 2. The inner line then runs from (90,0) up to (90,20).
AcDbObjectId defineBlock(AcDbDatabase* db, const wchar_t* name, AcDbEntity* content) {
    AcDbBlockTable* bt = nullptr;
    db->getBlockTable(bt, AcDb::kForWrite);
    auto* rec = new AcDbBlockTableRecord();
    rec->setName(name);
    AcDbObjectId id;
    bt->add(id, rec);
    rec->appendAcDbEntity(content);
    content->close();
    rec->close();
    bt->close();
    return id;
}

TEST_F(PromptTest, NestedPicksReachIntoBlocks) {
    AcDbDatabase* db = acdbCurDwg();
    AcDbObjectId inner = defineBlock(db, L"inner", new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    AcDbObjectId outer = defineBlock(db, L"outer", new AcDbBlockReference(AcGePoint3d(0, 5, 0), inner));
    auto* ref = new AcDbBlockReference(AcGePoint3d(100, 0, 0), outer);
    ref->setRotation(M_PI / 2);
    ref->setScaleFactors(AcGeScale3d(2, 2, 2));
    AcDbBlockTable* bt = nullptr;
    db->getBlockTable(bt, AcDb::kForRead);
    AcDbBlockTableRecord* ms = nullptr;
    bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite);
    bt->close();
    AcDbObjectId refId;
    ms->appendAcDbEntity(refId, ref);
    ref->close();
    ms->close();

    // A plain pick takes the reference itself.
    answers({L"90,12"});
    ads_name en;
    ads_point pt;
    ASSERT_EQ(acedEntSel(nullptr, en, pt), RTNORM);
    AcDbObjectId picked;
    acdbGetObjectId(picked, en);
    EXPECT_EQ(picked, refId);

    // A nested pick reaches the line, with the matrix and both references.
    ads_point at = {90, 12, 0};
    ads_matrix m;
    resbuf* refs = nullptr;
    ASSERT_EQ(acedNEntSelP(nullptr, en, at, 1, m, &refs), RTNORM);
    acdbGetObjectId(picked, en);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, picked, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(e->isA()->name(), L"AcDbLine");
    e->close();
    // The line's own (10,0) lands on (90,20).
    double x = m[0][0] * 10 + m[0][3], y = m[1][0] * 10 + m[1][3];
    EXPECT_NEAR(x, 90, 1e-9);
    EXPECT_NEAR(y, 20, 1e-9);
    EXPECT_DOUBLE_EQ(m[3][3], 1.0);
    int count = 0;
    AcDbObjectId last;
    for (resbuf* r = refs; r; r = r->rbnext, ++count)
        acdbGetObjectId(last, r->resval.rlname);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(last, refId); // outermost last
    acutRelRb(refs);

    // Asked of the user, and a pick that hits nothing.
    answers({L"90,5"});
    ASSERT_EQ(acedNEntSelP(L"Pick: ", en, pt, 0, m, &refs), RTNORM);
    acdbGetObjectId(picked, en);
    EXPECT_NE(picked, refId);
    acutRelRb(refs);
    ads_point nothing = {500, 500, 0};
    EXPECT_EQ(acedNEntSelP(nullptr, en, nothing, 1, m, &refs), RTERROR);
    EXPECT_EQ(refs, nullptr);
}

TEST_F(PromptTest, LispPromptFunctions) {
    answers({L"3,4", L"7", L"Lt", L"hello world"});
    EXPECT_EQ(eval(L"(getpoint \"P: \")"), L"(3.0 4.0 0.0)");
    EXPECT_EQ(eval(L"(getreal \"R: \")"), L"7.0");
    EXPECT_EQ(eval(L"(initget \"LType Color\") (getkword \"K: \")"), L"\"LType\"");
    EXPECT_EQ(eval(L"(getstring T \"S: \")"), L"\"hello world\"");
    answers({L"<esc>"});
    EXPECT_NE(eval(L"(getpoint)").find(L"Function cancelled"), std::wstring::npos);
}

// The host's file prompt for a new file (flag 1) asks before it takes one
// that exists, unless flag 32 says not to; No asks for the file again.
// (getfiled) and acedGetFileD are one prompt.
TEST_F(PromptTest, ANewFileThatExistsIsTakenOnlyWhenTheUserAgreesToReplaceIt) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("getfiled-replace-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "road.jg") << "K0+000\n";
    const std::wstring old = platform::UnmapPath((folder / "road.jg").string());
    const std::wstring fresh = platform::UnmapPath((folder / "ramp.jg").string());
    auto quoted = [](std::wstring path) {
        for (std::size_t at = path.find(L'\\'); at != std::wstring::npos; at = path.find(L'\\', at + 2))
            path.insert(at, 1, L'\\');
        return L"\"" + path + L"\"";
    };
    const struct {
        const char* what;
        int flags;
        std::vector<std::wstring> steps;
        std::wstring result;
        bool asked;
    } rows[] = {
        {"yes replaces", 1, {L"file " + old, L"yes"}, quoted(old), true},
        {"no asks again", 1, {L"file " + old, L"no", L"file " + fresh}, quoted(fresh), true},
        {"no, then Esc", 1, {L"file " + old, L"no", L"<esc>"}, L"nil", true},
        {"flag 32: not asked", 33, {L"file " + old}, quoted(old), false},
        {"an existing file to read", 0, {L"file " + old}, quoted(old), false},
    };
    for (const auto& row : rows) {
        platform::Interaction::Instance().Reset();
        for (const std::wstring& step : row.steps)
            platform::Interaction::Instance().Push(step);
        const std::wstring call = L"(getfiled \"锯齿形街沟设计结果文件(*.jg)\" \"\" \"jg\" " +
                                  std::to_wstring(row.flags) + L")";
        EXPECT_EQ(eval(call), row.result) << row.what;
        const auto transcript = platform::Interaction::Instance().Transcript();
        const bool asked = std::any_of(transcript.begin(), transcript.end(), [&](const std::wstring& line) {
            return line.find(old + L" 已存在。\n要替换它吗?") != std::wstring::npos;
        });
        EXPECT_EQ(asked, row.asked) << row.what;
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u) << row.what;
    }
    EXPECT_NE(eval(L"(getfiled \"t\" \"\" \"jg\")").find(L"bad argument"), std::wstring::npos);
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// A monitor that names the entity under the point, and removes itself
// when told to.
struct NamingMonitor : AcEdInputPointMonitor {
    int calls = 0;
    AcEdInputPointManager* owner = nullptr;
    bool leaveAfterOne = false;
    Acad::ErrorStatus monitorInputPoint(const AcEdInputPoint& in, AcEdInputPointMonitorResult& out) override {
        ++calls;
        if (leaveAfterOne) owner->removePointMonitor(this);
        if (in.pickedEntities().isEmpty()) return Acad::eOk;
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, in.pickedEntities()[0], AcDb::kForRead) != Acad::eOk) return Acad::eOk;
        out.setAdditionalTooltipString(e->isA()->name());
        e->close();
        return Acad::eOk;
    }
};

TEST_F(PromptTest, InputPointMonitorsHearEveryPoint) {
    ASSERT_EQ(acedCommand(RTSTR, L"LINE", RTSTR, L"0,0", RTSTR, L"10,0", RTSTR, L"", RTNONE), RTNORM);
    AcEdInputPointManager* mgr = acDocManager->curDocument()->inputPointManager();
    ASSERT_NE(mgr, nullptr);
    NamingMonitor m;
    m.owner = mgr;
    EXPECT_EQ(mgr->addPointMonitor(&m), Acad::eOk);
    EXPECT_EQ(mgr->addPointMonitor(&m), Acad::eDuplicateKey);
    const struct {
        const wchar_t* answer;
        const wchar_t* tooltip;
    } rows[] = {{L"5,0", L"AcDbLine"}, {L"5,50", L""}};
    for (const auto& r : rows) {
        answers({r.answer});
        ads_point p;
        ASSERT_EQ(acedGetPoint(nullptr, L"Point: ", p), RTNORM);
        EXPECT_EQ(ed::detail::LastTooltip(), r.tooltip) << r.answer;
    }
    EXPECT_EQ(m.calls, 2);
    // A monitor that leaves while it is told is not told again.
    m.leaveAfterOne = true;
    answers({L"5,0", L"6,0"});
    ads_point p;
    acedGetPoint(nullptr, L"Point: ", p);
    acedGetPoint(nullptr, L"Point: ", p);
    EXPECT_EQ(m.calls, 3);
    EXPECT_EQ(mgr->removePointMonitor(&m), Acad::eKeyNotFound);
    EXPECT_NE(AcEdInputPointMonitor::desc(), nullptr);
}

} // namespace

namespace {

TEST_F(PromptTest, ProgressMeterKeepsItsState) {
    const auto& m = ed::detail::CurrentProgressMeter();
    EXPECT_FALSE(m.shown);
    EXPECT_EQ(acedSetStatusBarProgressMeterPos(5), -1); // nothing shown yet
    EXPECT_EQ(acedSetStatusBarProgressMeter(L"计算土方", 0, 100), 0);
    const struct {
        int set;
        int kept;
    } rows[] = {{40, 40}, {150, 100}, {-3, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(acedSetStatusBarProgressMeterPos(r.set), 0);
        EXPECT_EQ(m.pos, r.kept) << r.set;
    }
    EXPECT_EQ(m.label, L"计算土方");
    EXPECT_EQ(acedSetStatusBarProgressMeter(L"bad", 10, 0), -1);
    acedRestoreStatusBar();
    EXPECT_FALSE(m.shown);
}

} // namespace

namespace {

// A UCS turned a quarter to the left about (100,0): prompts answer in it,
// the drawing keeps world coordinates.
TEST_F(PromptTest, UserCoordinateSystem) {
    AcGeMatrix3d ucs;
    ucs.setCoordSystem(AcGePoint3d(100, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0),
                       AcGeVector3d(0, 0, 1));
    ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);
    AcGeMatrix3d skew;
    skew.setCoordSystem(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(1, 1, 0),
                        AcGeVector3d(0, 0, 1));
    EXPECT_EQ(acedSetCurrentUCS(skew), Acad::eInvalidInput);
    EXPECT_EQ(eval(L"(list (getvar \"UCSORG\") (getvar \"UCSXDIR\") (getvar \"WORLDUCS\"))"),
              L"((100.0 0.0 0.0) (0.0 1.0 0.0) 0)");

    resbuf wcs{nullptr, RTSHORT, {}}, ucsRb{nullptr, RTSHORT, {}}, normal{nullptr, RT3DPOINT, {}};
    wcs.resval.rint = 0;
    ucsRb.resval.rint = 1;
    normal.resval.rpoint[0] = 0;
    normal.resval.rpoint[1] = 0;
    normal.resval.rpoint[2] = -1;
    const struct {
        const char* what;
        const resbuf* from;
        const resbuf* to;
        int disp;
        double in[3], out[3];
    } rows[] = {
        {"UCS point to world", &ucsRb, &wcs, 0, {10, 0, 0}, {100, 10, 0}},
        {"world point to UCS", &wcs, &ucsRb, 0, {100, 10, 0}, {10, 0, 0}},
        {"UCS displacement", &ucsRb, &wcs, 1, {10, 0, 0}, {0, 10, 0}},
        {"entity system below", &normal, &wcs, 0, {1, 2, 3}, {-1, 2, -3}},
    };
    for (const auto& r : rows) {
        ads_point out;
        ASSERT_EQ(acedTrans(r.in, r.from, r.to, r.disp, out), RTNORM) << r.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(out[i], r.out[i], 1e-9) << r.what << " " << i;
    }

    // A LINE drawn in the UCS lands in the world; a pick in the UCS finds it.
    ASSERT_EQ(acedCommand(RTSTR, L"LINE", RTSTR, L"0,0", RTSTR, L"10,0", RTSTR, L"", RTNONE), RTNORM);
    EXPECT_EQ(eval(L"(cdr (assoc 11 (entget (entlast))))"), L"(100.0 10.0 0.0)");
    answers({L"5,0"});
    ads_name en;
    ads_point pt;
    EXPECT_EQ(acedEntSel(nullptr, en, pt), RTNORM);
    ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d::kIdentity), Acad::eOk);
    EXPECT_EQ(eval(L"(getvar \"WORLDUCS\")"), L"1");
}

} // namespace

// A curve class of a module that cannot give a closest point (it draws
// itself): a pick inside its extents still finds it. Outside the unnamed
// namespace: the run-time class macros define functions the test does not
// all call.
class ExtentsOnlyCurve : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(ExtentsOnlyCurve);
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override {
        extents = AcDbExtents(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000005, 0));
        return Acad::eOk;
    }
};
ACRX_DXF_DEFINE_MEMBERS(ExtentsOnlyCurve, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        EXTENTSONLYCURVE, "EdPickTest")

namespace {

class PickTest : public EdTest {
protected:
    // A new drawing, its view centred on (x, y) at the height.
    static void NewDrawingShown(double x, double y, double height) {
        acDocManager->closeAll();
        acDocManager->appContextNewDocument(nullptr);
        AcDbViewTableRecord view;
        view.setCenterPoint(AcGePoint2d(x, y));
        view.setHeight(height);
        view.setViewDirection(AcGeVector3d::kZAxis);
        ASSERT_EQ(acedSetCurrentView(&view, nullptr), Acad::eOk);
    }
    // A pick at (x, y) takes the entity `expected` of the drawing's `ids`
    // by (ssget POINT), by (entsel), by acedSSNearest of the whole drawing
    // and by a typed ERASE, which erases it alone.
    template <class Key>
    static void ExpectPicked(double x, double y, const std::map<Key, AcDbObjectId>& ids, Key expected) {
        const AcDbObjectId wanted = ids.at(expected);
        const std::wstring at = std::to_wstring(x) + L"," + std::to_wstring(y);
        wchar_t handle[17] = {};
        ASSERT_TRUE(wanted.handle().getIntoAsciiBuffer(handle));
        const std::wstring quoted = L"\"" + std::wstring(handle) + L"\"";
        EXPECT_EQ(eval(L"(cdr (assoc 5 (entget (ssname (ssget '(" + std::to_wstring(x) + L" " + std::to_wstring(y) +
                       L")) 0))))"),
                  quoted)
            << "ssget";
        answers({at.c_str()});
        EXPECT_EQ(eval(L"(cdr (assoc 5 (entget (car (entsel)))))"), quoted) << "entsel";
        const ads_point pt = {x, y, 0};
        ads_name all = {0, 0}, nearest = {0, 0};
        ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, nullptr, all), RTNORM);
        EXPECT_EQ(acedSSNearest(all, pt, nearest), RTNORM);
        acedSSFree(all);
        AcDbObjectId chosen;
        EXPECT_EQ(acdbGetObjectId(chosen, nearest), Acad::eOk);
        EXPECT_EQ(chosen, wanted) << "acedSSNearest";
        answers({at.c_str(), L""});
        ASSERT_EQ(ed::RunCommandLine(L"ERASE"), RTNORM);
        for (const auto& [key, id] : ids) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead, true), Acad::eOk);
            EXPECT_EQ(e->isErased(), key == expected) << "entity " << key;
            e->close();
        }
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    }
};

TEST_F(PickTest, ACurveWithoutAClosestPointIsPickedInsideItsExtents) {
    static const bool registered = [] {
        ExtentsOnlyCurve::rxInit();
        acrxBuildClassHierarchy();
        return true;
    }();
    ASSERT_TRUE(registered);
    const AcDbObjectId id = ed::detail::AppendEntity(new ExtentsOnlyCurve);
    ASSERT_FALSE(id.isNull());
    struct Row {
        const wchar_t* answer;
        int status;
    };
    const Row rows[] = {{L"500005,3000002.5", RTNORM}, {L"500020,3000002.5", RTERROR}};
    for (const Row& r : rows) {
        answers({r.answer});
        ads_name en = {0, 0};
        ads_point pt;
        EXPECT_EQ(acedEntSel(nullptr, en, pt), r.status) << r.answer;
        AcDbObjectId picked;
        if (r.status == RTNORM) {
            ASSERT_EQ(acdbGetObjectId(picked, en), Acad::eOk);
            EXPECT_EQ(picked, id);
        }
    }
}

// A pick looks down the view: a line or 3-D polyline climbing to its
// elevation is found where it is drawn in plan. Its nearest point in space
// to the picked point (on the ground) lies a quarter along, 25 m off in plan.
TEST_F(PickTest, ClimbingCurvesArePickedWhereTheyAreDrawnInPlan) {
    const AcGePoint3d start(500000, 3000000, 0), end(500100, 3000000, 100);
    AcGePoint3dArray vertices;
    vertices.append(AcGePoint3d(500000, 3000010, 0));
    vertices.append(AcGePoint3d(500100, 3000010, 100));
    const AcDbObjectId line = ed::detail::AppendEntity(new AcDbLine(start, end));
    const AcDbObjectId poly =
        ed::detail::AppendEntity(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices));
    ASSERT_FALSE(line.isNull());
    ASSERT_FALSE(poly.isNull());
    struct Row {
        const wchar_t* answer;
        AcDbObjectId expected;
    };
    const Row rows[] = {{L"500050,3000000.2", line}, {L"500050,3000009.8", poly}};
    for (const Row& r : rows) {
        answers({r.answer});
        ads_name en = {0, 0};
        ads_point pt;
        ASSERT_EQ(acedEntSel(nullptr, en, pt), RTNORM) << r.answer;
        AcDbObjectId picked;
        ASSERT_EQ(acdbGetObjectId(picked, en), Acad::eOk);
        EXPECT_EQ(picked, r.expected) << r.answer;
    }
}

// A drawing shown whole (a view 3533.67 high: the pick box reaches 13.8 m),
// the road's first straight and a stake label centred 9 m above it. A pick
// takes the entity nearest the point, a text by the distance to its box as
// it is drawn; a selection with a filter takes the nearest entity the filter
// takes, and says that it found nothing when there is none (without a
// window: something was under the pick box).
TEST_F(PickTest, APickTakesTheNearestEntityAndATextByItsBoxAsDrawn) {
    AcDbViewTableRecord view;
    view.setCenterPoint(AcGePoint2d(500100, 3000000));
    view.setHeight(3533.67);
    view.setViewDirection(AcGeVector3d::kZAxis);
    ASSERT_EQ(acedSetCurrentView(&view, nullptr), Acad::eOk);
    ASSERT_NEAR(ed::detail::PickBoxReach(), 13.8, 0.01);
    const AcDbObjectId line =
        ed::detail::AppendEntity(new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500200, 3000000, 0)));
    // "K0+100" 2 high is 6 wide: its box runs 500097 to 500103, 3000009 to
    // 3000011.
    auto* label = new AcDbText(AcGePoint3d(500100, 3000009, 0), L"K0+100", AcDbObjectId::kNull, 2);
    label->setHorizontalMode(AcDb::kTextCenter);
    label->setAlignmentPoint(AcGePoint3d(500100, 3000009, 0));
    const AcDbObjectId text = ed::detail::AppendEntity(label);
    ASSERT_FALSE(line.isNull());
    ASSERT_FALSE(text.isNull());
    const AcDbObjectId none;
    struct Row {
        const char* name;
        const wchar_t* answer;
        const wchar_t* types; // the selection's filter; null: an entity pick
        AcDbObjectId expected;
        const wchar_t* found; // what the selection says
    };
    const Row rows[] = {
        {"0.4 mm off the line", L"500100,3000000.0004", nullptr, line, nullptr},
        {"inside the label's box", L"500101,3000010", nullptr, text, nullptr},
        {"a metre above the label", L"500100,3000012", nullptr, text, nullptr},
        {"lines, arcs and polylines", L"500100,3000000.0004", L"LINE,ARC,*POLYLINE", line, L"\n1 found"},
        {"texts", L"500100,3000000.0004", L"TEXT", text, L"\n1 found"},
        {"circles, none there", L"500100,3000000.0004", L"CIRCLE", none, L"\n0 found"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AcDbObjectId picked;
        if (r.types == nullptr) {
            answers({r.answer});
            ads_name en = {0, 0};
            ads_point pt;
            ASSERT_EQ(acedEntSel(nullptr, en, pt), RTNORM);
            ASSERT_EQ(acdbGetObjectId(picked, en), Acad::eOk);
        } else {
            acedClearCommandLineText();
            answers({r.answer, L""});
            resbuf filter{nullptr, RTDXF0, {}};
            filter.resval.rstring = const_cast<wchar_t*>(r.types);
            ads_name ss = {0, 0};
            const int rc = acedSSGet(nullptr, nullptr, nullptr, &filter, ss);
            ASSERT_EQ(rc, r.expected.isNull() ? RTERROR : RTNORM);
            EXPECT_TRUE(output(r.found)) << acedCommandLineText();
            EXPECT_FALSE(output(L"opposite corner")) << acedCommandLineText();
            if (rc == RTNORM) {
                std::int32_t n = 0;
                ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
                ASSERT_EQ(n, 1);
                ads_name en;
                ASSERT_EQ(acedSSName(ss, 0, en), RTNORM);
                ASSERT_EQ(acdbGetObjectId(picked, en), Acad::eOk);
                acedSSFree(ss);
            }
        }
        EXPECT_EQ(picked, r.expected);
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    }
}

// A plan at the pick box's reach of 1.5 (PICKBOX 3 over a view 384 high), as
// a user meets it: a multiline label (2.5 high, top left at its location:
// "K0+100" 7.5 wide over 3000007.5..3000010, "JD1" 3.75 wide over
// 3000003.333..3000005.833) with a line 0.2 above it and one beside its
// short line; a solid fill with a line beside it and a label over it; a
// hatch of lines 1 apart with a line over it; a solid and a wipeout, each
// with a line over it; a label whose line runs past its narrow frame. Every
// pick takes what is drawn nearest the point in plan (a multiline text by
// its lines' boxes, a hatch by its boundary and its pattern, 0 inside a
// fill, a solid or a wipeout; inside one, a line drawn over it within the
// pick box before it), by a typed ERASE, (ssget POINT), (entsel) and
// acedSSNearest alike.
TEST_F(PickTest, APickTakesWhatIsDrawnUnderThePointMultilineTextsHatchesAndFills) {
    enum Key {
        kMText,
        kAbove,
        kBeside,
        kFill,
        kByFill,
        kLabel,
        kPattern,
        kOver,
        kSolid,
        kOnSolid,
        kMask,
        kOnMask,
        kFramed,
    };
    auto line = [](double x0, double y0, double x1, double y1) {
        return new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
    };
    auto mtext = [](double x, double y, const wchar_t* contents) {
        auto* t = new AcDbMText;
        t->setLocation(AcGePoint3d(x, y, 0));
        t->setTextHeight(2.5);
        t->setAttachment(AcDbMText::kTopLeft);
        t->setContents(contents);
        return t;
    };
    auto square = [](double x, double y, double side) {
        AcGePoint2dArray pts;
        pts.append(AcGePoint2d(x, y));
        pts.append(AcGePoint2d(x + side, y));
        pts.append(AcGePoint2d(x + side, y + side));
        pts.append(AcGePoint2d(x, y + side));
        return pts;
    };
    auto hatch = [&](double x, bool solid) {
        auto* h = new AcDbHatch;
        if (solid) {
            h->setPattern(AcDbHatch::kPreDefined, L"SOLID");
        } else {
            h->setPattern(AcDbHatch::kUserDefined, L"_USER");
            h->setPatternSpace(1.0);
            h->setPatternAngle(0);
        }
        h->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, square(x, 3000000, 10), AcGeDoubleArray());
        return h;
    };
    // A new drawing of the plan for each pick; the ids by their keys.
    auto draw = [&](std::map<Key, AcDbObjectId>& ids) {
        NewDrawingShown(500200, 3000005, 384);
        ASSERT_DOUBLE_EQ(ed::detail::PickBoxReach(), 1.5);
        auto* wipeout = new AcDbWipeout;
        AcGePoint2dArray mask = square(500400, 3000000, 5);
        ASSERT_EQ(wipeout->setFrom(mask, AcGeVector3d::kZAxis), Acad::eOk);
        // A label in a frame 3 wide, its one line running on to 7.5.
        AcDbMText* framed = mtext(500500, 3000010, L"K0+200");
        ASSERT_EQ(framed->setWidth(3), Acad::eOk);
        const std::pair<Key, AcDbEntity*> made[] = {
            {kMText, mtext(500000, 3000010, L"K0+100\\PJD1")},
            {kAbove, line(499990, 3000010.2, 500020, 3000010.2)},
            {kBeside, line(500005.7, 3000000, 500005.7, 3000006)},
            {kFill, hatch(500100, true)},
            {kByFill, line(500110.9, 2999995, 500110.9, 3000015)},
            {kLabel, mtext(500101, 3000004, L"P1")},
            {kPattern, hatch(500200, false)},
            {kOver, line(500206.2, 2999995, 500206.2, 3000015)},
            {kSolid, new AcDbSolid(AcGePoint3d(500300, 3000000, 0), AcGePoint3d(500305, 3000000, 0),
                                   AcGePoint3d(500300, 3000005, 0), AcGePoint3d(500305, 3000005, 0))},
            {kOnSolid, line(500303.7, 2999995, 500303.7, 3000010)},
            {kMask, wipeout},
            {kOnMask, line(500403.7, 2999995, 500403.7, 3000010)},
            {kFramed, framed},
        };
        for (const auto& [key, e] : made) {
            ids[key] = ed::detail::AppendEntity(e);
            ASSERT_FALSE(ids[key].isNull());
        }
    };
    const struct {
        const char* name;
        double x, y;
        Key expected;
    } rows[] = {
        {"on the label's first line, a line 1.2 above", 500002, 3000009, kMText},
        {"0.75 past the label's short line, a line 1.2 beside", 500004.5, 3000004.5, kMText},
        {"2.45 past the short line, 0.5 from the line", 500006.2, 3000004.5, kBeside},
        {"inside the fill by its edge, a line 1.2 beside", 500109.7, 3000005, kFill},
        {"0.5 outside the fill, 0.4 from the line", 500110.5, 3000005, kByFill},
        {"on a label drawn over the fill", 500102, 3000003, kLabel},
        {"between the hatch's lines, a line 1.2 over it", 500205, 3000005.3, kPattern},
        {"on the line over the hatch, 0.5 from its lines", 500206.2, 3000005.5, kOver},
        {"0.8 outside the hatch's boundary", 500199.2, 3000005.5, kPattern},
        {"inside a solid, a line 1.2 off drawn over it", 500302.5, 3000002.5, kOnSolid},
        {"inside a wipeout, a line 1.2 off drawn over it", 500402.5, 3000002.5, kOnMask},
        {"on a label's line where it runs past its frame", 500506.5, 3000009, kFramed},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::map<Key, AcDbObjectId> ids;
        draw(ids);
        ExpectPicked(r.x, r.y, ids, r.expected);
    }
}

// The drawing of lines over and under fills as another program wrote it
// (each line at the middle of its fill's square of 10), at the pick box's
// reach of 3 (PICKBOX 3 over a view 768 high): a line drawn over a solid
// hatch, one over a wipeout, one under a solid hatch drawn after it; then a
// line drawn before a solid hatch that the draw-order table moves over it,
// and one drawn after a solid hatch that the table moves under it; a stake
// label "+150" (2.5 high, reading up, centred on its stake) with a view
// frame drawn after it whose edge runs up through the label's middle; a
// label "+160" with a road edge drawn before it up through its middle and
// one drawn after it 2.25 past its box; a label "+170" drawn after a road
// edge through its middle that the draw-order table moves over it. Each
// pick takes what
// the user sees there: a line over a fill or a label within the pick box,
// the fill over a line hidden under it, the label over a line drawn before
// it, in the order the drawing keeps (ExpectPicked: every way of picking).
TEST_F(PickTest, APickTakesWhatIsDrawnOnTopWithinThePickBox) {
    enum Key {
        kHatch,
        kOverHatch,
        kMask,
        kOverMask,
        kUnderHatch,
        kHatchOver,
        kMovedUp,
        kHatchUnder,
        kHatchMoved,
        kMovedDown,
        kLabel,
        kFrame,
        kUnderLabel,
        kLabel2,
        kPastLabel,
        kMovedOverLabel,
        kLabel3,
    };
    constexpr double x0 = 500000, y0 = 3000000;
    auto line = [&](double x) {
        return new AcDbLine(AcGePoint3d(x0 + x, y0 + 5, 0), AcGePoint3d(x0 + x + 10, y0 + 5, 0));
    };
    auto square = [&](double x) {
        AcGePoint2dArray pts;
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{10, 0}, std::pair{10, 10}, std::pair{0, 10}})
            pts.append(AcGePoint2d(x0 + x + dx, y0 + dy));
        return pts;
    };
    auto hatch = [&](double x) {
        auto* h = new AcDbHatch;
        h->setPattern(AcDbHatch::kPreDefined, L"SOLID");
        h->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, square(x), AcGeDoubleArray());
        return h;
    };
    auto draw = [&](std::map<Key, AcDbObjectId>& ids) {
        NewDrawingShown(x0 + 60, y0 + 5, 768);
        ASSERT_DOUBLE_EQ(ed::detail::PickBoxReach(), 3);
        auto* wipeout = new AcDbWipeout;
        ASSERT_EQ(wipeout->setFrom(square(20), AcGeVector3d::kZAxis), Acad::eOk);
        // "+150" 2.5 high reads up from 3 m past its stake at x 105: its box
        // runs over x 103.75..106.25, y 8 to 14.
        auto stake = [&](double x, const wchar_t* number) {
            auto* t = new AcDbText(AcGePoint3d(x0 + x, y0 + 8, 0), number, AcDbObjectId::kNull, 2.5, ge::kPi / 2);
            t->setHorizontalMode(AcDb::kTextLeft);
            t->setVerticalMode(AcDb::kTextVertMid);
            t->setAlignmentPoint(AcGePoint3d(x0 + x, y0 + 8, 0));
            return t;
        };
        auto edge = [&](double x) {
            return new AcDbLine(AcGePoint3d(x0 + x, y0 - 10, 0), AcGePoint3d(x0 + x, y0 + 30, 0));
        };
        AcDbText* label = stake(105, L"+150");
        auto* frame = new AcDbPolyline;
        for (const auto& [dx, dy] : {std::pair{105, -20}, std::pair{305, -20}, std::pair{305, 80}, std::pair{105, 80}})
            frame->addVertexAt(frame->numVerts(), AcGePoint2d(x0 + dx, y0 + dy));
        frame->setClosed(true);
        const std::pair<Key, AcDbEntity*> made[] = {
            {kHatch, hatch(0)},      {kOverHatch, line(0)},  {kMask, wipeout},         {kOverMask, line(20)},
            {kUnderHatch, line(40)}, {kHatchOver, hatch(40)}, {kMovedUp, line(60)},    {kHatchUnder, hatch(60)},
            {kHatchMoved, hatch(80)}, {kMovedDown, line(80)}, {kLabel, label},         {kFrame, frame},
            {kUnderLabel, edge(125)}, {kLabel2, stake(125, L"+160")}, {kPastLabel, edge(128.5)},
            {kMovedOverLabel, edge(145)}, {kLabel3, stake(145, L"+170")},
        };
        for (const auto& [key, e] : made) {
            ids[key] = ed::detail::AppendEntity(e);
            ASSERT_FALSE(ids[key].isNull());
        }
        // The draw order the drawing keeps: the line at 60 over its hatch,
        // the line at 80 under its own.
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, ed::detail::CurrentSpaceId(acdbCurDwg()), AcDb::kForWrite), Acad::eOk);
        AcDbSortentsTable* order = nullptr;
        ASSERT_EQ(acdbGetSortentsTable(space, order, AcDb::kForWrite, true), Acad::eOk);
        space->close();
        AcDbObjectIdArray up, down;
        up.append(ids[kMovedUp]);
        up.append(ids[kMovedOverLabel]);
        down.append(ids[kMovedDown]);
        EXPECT_EQ(order->moveToTop(up), Acad::eOk);
        EXPECT_EQ(order->moveToBottom(down), Acad::eOk);
        order->close();
    };
    const struct {
        const char* name;
        double x, y;
        Key expected;
    } rows[] = {
        {"0.5 off a line drawn over a solid hatch", 5, 5.5, kOverHatch},
        {"inside the hatch 2.5 off the line over it", 5, 7.5, kOverHatch},
        {"inside the hatch 3.5 off the line over it, past the pick box", 5, 8.5, kHatch},
        {"0.5 off a line drawn over a wipeout", 25, 5.5, kOverMask},
        {"on a line under a solid hatch drawn after it", 45, 5, kHatchOver},
        {"0.5 off the line under the hatch", 45, 5.5, kHatchOver},
        {"0.5 off a line the draw order puts over the hatch drawn after it", 65, 5.5, kMovedUp},
        {"on a line the draw order puts under the hatch drawn before it", 85, 5, kHatchMoved},
        {"on the frame's edge drawn over the label, inside its box", 105, 11, kFrame},
        {"inside the label's box 1 off the frame's edge over it", 104, 11, kFrame},
        {"on the frame's edge 0.5 past the label", 105, 14.5, kFrame},
        {"on a road edge drawn before the label, inside its box", 125, 11, kLabel2},
        {"inside the box 2.5 from a road edge drawn after it, past the box", 126, 11, kLabel2},
        {"on a road edge the draw order puts over a label drawn after it", 145, 12, kMovedOverLabel},
        {"on the road edge under the label, past its box", 125, 16, kUnderLabel},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::map<Key, AcDbObjectId> ids;
        draw(ids);
        ExpectPicked(x0 + r.x, y0 + r.y, ids, r.expected);
    }
}

// A drawing of 3,600 solid hatch tiles 1 m square (60 × 60) with a line over
// every fourth row and one drawn before them along another row, at the pick
// box's reach of 0.3 (PICKBOX 3 over a view 76.8 high): among so many fills
// each pick still takes what is on top there (ExpectPicked: every way of
// picking, acedSSNearest of all 3,661 measuring every tile).
TEST_F(PickTest, APickAmongThousandsOfFillsTakesWhatIsOnTop) {
    constexpr double x0 = 500000, y0 = 3000000;
    constexpr int kSide = 60;
    // Keys: the tile at column i, row j is i + j * kSide; the lines after.
    const int kUnder = kSide * kSide, kOverRow = kUnder + 1;
    auto draw = [&](std::map<int, AcDbObjectId>& ids) {
        NewDrawingShown(x0 + kSide / 2.0, y0 + kSide / 2.0, 76.8);
        ASSERT_NEAR(ed::detail::PickBoxReach(), 0.3, 1e-9);
        auto row = [&](int j) {
            return new AcDbLine(AcGePoint3d(x0, y0 + j + 0.5, 0), AcGePoint3d(x0 + kSide, y0 + j + 0.5, 0));
        };
        ids[kUnder] = ed::detail::AppendEntity(row(2));
        for (int k = 0; k < kSide * kSide; ++k) {
            const double x = x0 + k % kSide, y = y0 + k / kSide;
            AcGePoint2dArray square;
            for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 1}})
                square.append(AcGePoint2d(x + dx, y + dy));
            auto* h = new AcDbHatch;
            h->setPattern(AcDbHatch::kPreDefined, L"SOLID");
            h->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, square, AcGeDoubleArray());
            ids[k] = ed::detail::AppendEntity(h);
        }
        for (int j = 0; j < kSide; j += 4)
            ids[kOverRow + j / 4] = ed::detail::AppendEntity(row(j));
        for (const auto& [key, id] : ids)
            ASSERT_FALSE(id.isNull()) << key;
    };
    const struct {
        const char* name;
        double x, y;
        int expected;
    } rows[] = {
        {"0.2 off the line over row 28", 31.3, 28.7, kOverRow + 7},
        {"inside tile (31, 30), no line within the pick box", 31.5, 30.5, 31 + 30 * kSide},
        {"on the line under row 2", 45.5, 2.5, 45 + 2 * kSide},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::map<int, AcDbObjectId> ids;
        draw(ids);
        ExpectPicked(x0 + r.x, y0 + r.y, ids, r.expected);
    }
}

} // namespace
