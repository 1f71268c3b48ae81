// The dynamic update of drawn cross-sections, found by name in the loaded
// module as the update finds it: R1's sections drawn by two jobs, redrawn
// job by job when the changed data are among a job's sources, the outcome
// of each job logged.
#include "sectionwork/sectiondraw/drawload.h"

#include "roadfiles.h"

#include "roadcore/frame/modulecalls.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/spdfile.h"

#include "dbframe/dbutil.h"

#include "base/codepage.h"
#include "win/files.h"
#include "win/module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using drawtest::kSurveyBase;
using TransectViewStep = bool (*)(const wchar_t*, CDynUpdate*);
using TransectLog = std::vector<std::pair<int, std::wstring>>;

// One recorded message. The ids are kept beside the text because some cases check which entities a
// message lists, while Logged compares kind and text alone.
struct TransectLogLine {
    int kind;
    std::wstring text;
    std::vector<AcDbObjectId> ids;
};
std::vector<TransectLogLine> g_transectLog;

bool RecordTransectLog(int kind, const wchar_t*, const wchar_t* text, bool, const AcArray<AcDbObjectId>* ids,
                       const AcArray<AcDbExtents>*, CStringArray*) {
    TransectLogLine line{kind, text, {}};
    // The id array may be null. Its ids are copied one by one, so the record does not depend on
    // the caller's array after the call returns.
    if (ids != nullptr)
        for (int i = 0; i < ids->length(); ++i)
            line.ids.push_back((*ids)[i]);
    g_transectLog.push_back(line);
    return true;
}

// The second job's base point, well clear of the first's sheets.
const AcGePoint3d kSecondBase(kSurveyBase.x + 10000, kSurveyBase.y, 0);

// R1 is drawn by one or two jobs through DrawJob, a source file or the drawing is changed, and
// Update calls the module's step with a data kind. Cases then compare three things: the step's
// return value, the messages in g_transectLog, and whether the entity ids held from before the
// update are erased. An erased id means its section was redrawn, since a redraw replaces entities
// instead of editing them.
class TransectUpdateTest : public drawtest::RoadFilesTest {
protected:
    void SetUp() override {
        RoadFilesTest::SetUp();
        // The slope parameters the sections were calculated with.
        HDM::CNewRoadSpd slopes;
        slopes.m_left.Add(calctest::DitchThenFreeSlopes(0, 40));
        slopes.m_right.Add(calctest::DitchThenFreeSlopes(0, 40));
        ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\Prj\\R1.spd", slopes, 1));
        g_transectLog.clear();
        CDynUpdateLogSink sink;
        sink.addMsg = RecordTransectLog;
        SetDynUpdateLogSink(sink);
        m_library = LoadLibrary(L"sectionwork.arx");
        ASSERT_NE(m_library, nullptr) << platform::WideToUtf8(platform::LastModuleError());
        // The lookup is by text and the cast is unchecked, so TransectViewStep must agree with the
        // exported function's signature.
        m_step = reinterpret_cast<TransectViewStep>(GetProcAddress(m_library, "_UpdateTransectView"));
        ASSERT_NE(m_step, nullptr);
    }
    void TearDown() override {
        // Also runs after a failed assertion in SetUp, when the library may not have loaded and
        // the handle is null.
        if (m_library) FreeLibrary(m_library);
        SetDynUpdateLogSink(CDynUpdateLogSink{});
        RoadFilesTest::TearDown();
    }

    // R1 drawn in sheets at the base point by a job of its own, the job
    // changed first by `adjust`; the job as drawn.
    static BatchUnit DrawJob(AcGePoint3d base, const std::function<void(BatchUnit&)>& adjust = {}) {
        HdmDrawRequest request;
        request.stakeCode = drawtest::kRoadFilesCode;
        request.start = 0;
        request.end = 40;
        request.basePoint = base;
        CHdmDraw draw;
        BatchUnit job;
        CString message;
        EXPECT_TRUE(FillHdmDraw(request, draw, job, message)) << platform::WideToUtf8(message.GetString());
        // Runs after FillHdmDraw has filled in the source paths and before the drawing, so a path
        // changed here is the one the job is drawn with and later matched against.
        if (adjust) adjust(job);
        EXPECT_TRUE(draw.DrawBatch(job));
        // Cases take batchId and entityIds from this copy. The ids still name the original
        // entities after an update, which is how a case tells erased sections from kept ones.
        return draw.Job();
    }
    // The update of the data kind over the ranges (the whole road without).
    bool Update(CDynUpdate::EDataType kind, std::vector<std::pair<double, double>> ranges = {}) const {
        CDynUpdateContent content;
        content.BackUpDwg = FALSE;
        // No ranges means no restriction, not an empty selection. With {{0, 15}} the flag is TRUE
        // and one range from 0 to 15 is appended.
        content.StakeRange.m_restricted = ranges.empty() ? FALSE : TRUE;
        for (const auto& [from, to] : ranges) {
            CStakeRange range;
            range.Set(from, to);
            content.StakeRange.m_ranges.append(range);
        }
        CDynUpdate update(kind, drawtest::kRoadFilesCode, content);
        return m_step(drawtest::kRoadFilesCode, &update);
    }
    static TransectLog Logged() {
        TransectLog lines;
        for (const TransectLogLine& line : g_transectLog)
            lines.emplace_back(line.kind, line.text);
        return lines;
    }
    std::vector<AcDbObjectId> Centres() const { return suitetest::EntitiesOf<AcDbLine>(Db(), hdmlayer::kCentre); }
    // The centre lines' midpoints with their job GUIDs, sorted.
    std::vector<std::pair<std::wstring, std::pair<double, double>>> Placed() const {
        std::vector<std::pair<std::wstring, std::pair<double, double>>> placed;
        CHdmDraw draw;
        draw.stakeCode = drawtest::kRoadFilesCode;
        for (const AcDbObjectId& id : Centres()) {
            AcDbLine* line = nullptr;
            if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
            // Worked out while the line is still open, as the pointer must not be used after
            // close.
            const AcGePoint3d mid = line->startPoint() + (line->endPoint() - line->startPoint()) / 2;
            line->close();
            CString guid;
            draw.ReadJobGuid(id, guid);
            placed.push_back({guid.GetString(), {mid.x, mid.y}});
        }
        // Redrawn lines may be found in another order, so sorting by GUID and then by midpoint
        // lets lists from before and after an update be compared directly.
        std::sort(placed.begin(), placed.end());
        return placed;
    }
    // Works on ids from before the update: an erased entity's id remains valid to ask. An empty
    // list gives true.
    static bool AllErased(const AcDbObjectIdArray& ids) {
        for (int i = 0; i < ids.length(); ++i)
            if (!ids[i].isErased()) return false;
        return true;
    }
    static bool NoneErased(const AcDbObjectIdArray& ids) {
        for (int i = 0; i < ids.length(); ++i)
            if (ids[i].isErased()) return false;
        return true;
    }
    static double StakeOf(AcDbObjectId key) {
        // Stays -1 if no stake is read, a value outside the road's 0 to 40, so it cannot pass for
        // a section.
        double stake = -1;
        CHdmDraw::ReadSectionStake(key, stake);
        return stake;
    }

    HMODULE m_library = nullptr;
    TransectViewStep m_step = nullptr;
};

TEST_F(TransectUpdateTest, BothJobsRedrawnAtTheirBasePointsWithTheirGuids) {
    const BatchUnit first = DrawJob(AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0));
    const BatchUnit second = DrawJob(kSecondBase);
    ASSERT_NE(first.batchId, second.batchId);
    const auto before = Placed();
    // Four centre lines for each of the two jobs.
    ASSERT_EQ(before.size(), 8u);

    EXPECT_TRUE(Update(CDynUpdate::eBianPoZiDong));
    EXPECT_EQ(Logged(), (TransectLog{{0, L"横断批次1更新成功"}, {0, L"横断批次2更新成功"}}));
    EXPECT_TRUE(AllErased(first.entityIds));
    EXPECT_TRUE(AllErased(second.entityIds));
    // The entities are new, yet GUIDs and midpoints are the same as before: each job keeps its
    // identity and its own base point.
    EXPECT_EQ(Placed(), before);
    // Every section is listed with its group: its centre line among them.
    ASSERT_EQ(g_transectLog.size(), 2u);
    // The two counts must add up to 1, so a centre line is listed by exactly one job's message:
    // neither missing, nor repeated, nor claimed by both.
    for (const AcDbObjectId& id : Centres())
        EXPECT_TRUE(std::count(g_transectLog[0].ids.begin(), g_transectLog[0].ids.end(), id) +
                        std::count(g_transectLog[1].ids.begin(), g_transectLog[1].ids.end(), id) ==
                    1);
}

TEST_F(TransectUpdateTest, AJobDrawnFromOtherFilesStaysUntilTheBrokenChainsChange) {
    // The copy has the same content as the original, so the mismatch below comes from the path
    // alone.
    std::filesystem::copy_file(Native(L"T:\\Prj\\R1.hdr"), Native(L"T:\\Prj\\R1b.hdr"));
    DrawJob(AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0));
    const BatchUnit other = DrawJob(kSecondBase, [](BatchUnit& job) {
        job.sources.paths[HdmSourceFiles::kSlopeResults] = L"T:\\Prj\\R1b.hdr";
    });

    EXPECT_TRUE(Update(CDynUpdate::eBianPoZiDong));
    // The skipped job is logged with kind 0, the same as a success, and the step still returns
    // true. Kind 2 appears in the cases where a redraw fails.
    EXPECT_EQ(Logged(), (TransectLog{{0, L"横断批次1更新成功"}, {0, L"无法更新横断批次2,文件路径不匹配 "}}));
    EXPECT_TRUE(NoneErased(other.entityIds));

    g_transectLog.clear();
    // For this data kind the differing slope results path does not hold the second job back, and
    // both are redrawn.
    EXPECT_TRUE(Update(CDynUpdate::eDuanLian));
    EXPECT_EQ(Logged(), (TransectLog{{0, L"横断批次1更新成功"}, {0, L"横断批次2更新成功"}}));
    EXPECT_TRUE(AllErased(other.entityIds));
    EXPECT_EQ(Centres().size(), 8u);
}

TEST_F(TransectUpdateTest, ANewSuperelevationFileIsTakenUpOnlyWhenNoneWasThere) {
    // Drawn while the road had none: the new file is taken up.
    const BatchUnit without = DrawJob(AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0));
    ASSERT_TRUE(without.sources.paths[HdmSourceFiles::kSuperelevation].IsEmpty());
    SuperFile();
    EXPECT_TRUE(Update(CDynUpdate::eChaoGaoJiaKuan));
    // With a single job in the drawing the message carries no batch number, unlike the numbered
    // messages when there are two.
    EXPECT_EQ(Logged(), (TransectLog{{0, L"横断图更新成功"}}));
    EXPECT_TRUE(AllErased(without.entityIds));
    CHdmDraw draw;
    draw.stakeCode = drawtest::kRoadFilesCode;
    BatchUnit stored;
    // Read back from a redrawn centre line, which shows that the new path was stored with the job
    // and not just used for this one redraw.
    ASSERT_TRUE(draw.ReadJobRecord(Centres().front(), stored));
    EXPECT_EQ(stored.sources.paths[HdmSourceFiles::kSuperelevation], L"T:\\Prj\\R1.cg");

    // Drawn without it while the road had one: left as drawn.
    EraseAll();
    g_transectLog.clear();
    // The superelevation file exists by now, so FillHdmDraw would supply its path; emptying it
    // makes a job drawn without the file although the road had one.
    const BatchUnit left = DrawJob(AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0), [](BatchUnit& job) {
        job.sources.paths[HdmSourceFiles::kSuperelevation].Empty();
    });
    EXPECT_TRUE(Update(CDynUpdate::eChaoGaoJiaKuan));
    EXPECT_EQ(Logged(), (TransectLog{{0, L"无法更新横断图,文件路径不匹配 "}}));
    EXPECT_TRUE(NoneErased(left.entityIds));
}

TEST_F(TransectUpdateTest, SectionsOutsideTheChangedRangesRedrawnButNotListed) {
    DrawJob(AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0));
    // Of the drawn stakes, 0 and 10 fall within 0 to 15.
    EXPECT_TRUE(Update(CDynUpdate::eBianPoZiDong, {{0, 15}}));
    ASSERT_EQ(Logged(), (TransectLog{{0, L"横断图更新成功"}}));
    const std::vector<AcDbObjectId> centres = Centres();
    std::vector<double> listed;
    // A message's ids cover whole section groups, so they are narrowed to centre lines before
    // stakes are read.
    for (const AcDbObjectId& id : g_transectLog[0].ids)
        if (std::count(centres.begin(), centres.end(), id) > 0) listed.push_back(StakeOf(id));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<double>{0, 10}));
    // All four sections are there again: the range limits what is listed, not what is redrawn.
    EXPECT_EQ(Centres().size(), 4u);

    // No redrawn stake in the ranges: redrawn, nothing logged.
    g_transectLog.clear();
    const std::vector<AcDbObjectId> before = Centres();
    // The road is drawn from 0 to 40, so 100 to 200 meets no section. The old lines must still be
    // erased, which shows that the empty log does not mean the update was skipped.
    EXPECT_TRUE(Update(CDynUpdate::eBianPoZiDong, {{100, 200}}));
    EXPECT_TRUE(Logged().empty());
    for (const AcDbObjectId& id : before)
        EXPECT_TRUE(id.isErased());
    EXPECT_EQ(Centres().size(), 4u);
}

TEST_F(TransectUpdateTest, CentreLinesOfOtherProjectsAndRoadsAreNeverTouched) {
    AcDbObjectIdArray foreign;
    const CString project = CHdmDraw().projectName;
    ASSERT_FALSE(project.IsEmpty());
    // Three near misses of R1's application name: the same road in another project, a road R10
    // whose name begins with R1, and R1 with a trailing underscore. A search by prefix or by road
    // alone would take at least one of them for R1's.
    for (const CString& app : {CString(L"HDMMainEnt_Other_R1"), L"HDMMainEnt_" + project + L"_R10",
                               L"HDMMainEnt_" + project + L"_R1_"}) {
        auto* line = new AcDbLine(AcGePoint3d(kSurveyBase.x, kSurveyBase.y - 500, 0),
                                  AcGePoint3d(kSurveyBase.x, kSurveyBase.y - 490, 0));
        line->setLayer(hdmlayer::kCentre);
        // The application name has to be registered in the database before setXData, which refuses
        // data under an unknown name.
        ASSERT_TRUE(acdbRegApp(app.GetString(), Db()));
        resbuf* data = acutBuildList(AcDb::kDxfRegAppName, app.GetString(), AcDb::kDxfXdAsciiString, L"x", 0);
        EXPECT_EQ(line->setXData(data), Acad::eOk);
        // setXData leaves the list with the caller, so it is released here.
        acutRelRb(data);
        AcDbObjectId id;
        ASSERT_EQ(Tarvel::addToCurrentSpaceAndClose(line, id), Acad::eOk);
        foreign.append(id);
    }
    // Only other roads' sections in the drawing: nothing found.
    EXPECT_FALSE(Update(CDynUpdate::eBianPoZiDong));
    EXPECT_TRUE(Logged().empty());

    DrawJob(AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0));
    EXPECT_TRUE(Update(CDynUpdate::eBianPoZiDong));
    EXPECT_EQ(Logged(), (TransectLog{{0, L"横断图更新成功"}}));
    EXPECT_TRUE(NoneErased(foreign));
}

TEST_F(TransectUpdateTest, AStakeThatFailsKeepsTheOldSectionsAndIsLogged) {
    const BatchUnit job = DrawJob(AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0));
    const auto before = Placed();
    // Counts every entity, not just centre lines, so that anything left over from the abandoned
    // redraw would show at the end.
    const size_t entities = All().size();
    // The second stake loses its centre ground elevation: its section
    // cannot be drawn (the drawing says so).
    suitetest::WriteText(L"T:\\Prj\\R1.bghn", L"0 98 -30 98.5 30 97.5\r\n"
                                               L"10\r\n"
                                               L"20 97.5(97.8) -30 98 30 97\r\n"
                                               L"30 97 -30 97.5 30 96.5\r\n"
                                               L"40 97 -30 97.5 30 96.5\r\n");
    m_expectDry = true; // the drawing's message box is only seen
    // A stake that cannot be drawn makes the step return false, unlike a path mismatch or
    // unreadable slope results, which are logged while it returns true.
    EXPECT_FALSE(Update(CDynUpdate::eHengDuanZiRan));
    CBrokenChain chain;
    chain.SetStakeCode(drawtest::kRoadFilesCode);
    // The expected stake text comes from the road's broken chain for stake 10, so the case does
    // not fix the format by hand.
    const std::wstring stake = chain.GetBCStake(10, true).GetString();
    EXPECT_EQ(Logged(), (TransectLog{{2, L"横断图更新失败," + stake}}));
    // The other stakes still have their ground data, but one failing stake keeps the whole job as
    // it was: old entities in place, same positions, same total.
    EXPECT_TRUE(NoneErased(job.entityIds));
    EXPECT_EQ(Placed(), before);
    EXPECT_EQ(All().size(), entities);
}

TEST_F(TransectUpdateTest, SlopeResultsThatDoNotReadKeepTheOldSections) {
    const BatchUnit job = DrawJob(AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0));
    suitetest::WriteText(L"T:\\Prj\\R1.hdr", L"not a slope result file\r\n");
    m_expectDry = true; // the reader's message box is only seen
    // True even though the job failed: here the failure is seen in the kind 2 message and in the
    // old sections staying, not in the return value.
    EXPECT_TRUE(Update(CDynUpdate::eBianPoZiDong));
    EXPECT_EQ(Logged(), (TransectLog{{2, L"横断图更新失败,初始化当前数据失败"}}));
    EXPECT_TRUE(NoneErased(job.entityIds));
}

} // namespace
