// A profile run ready in the host stand-in: the tests' layer standard and
// user settings, a band table of a stake band and a free band (10 mm each,
// header 150 mm) with its template drawing, the suite's sheet borders, and a
// job for road R1 with ground from 500000 to 500400 in 200 m sheets at
// 1:1000 and 1:100.
#pragma once

#include "gradeworks/profilesheet/zdmdraw.h"

#include "gradetest.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "testkit/entities.h"
#include "testkit/install.h"
#include "testkit/sandbox.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

namespace sheetrun {

// A drawn sheet's frame as a reader sees it: the frame's outer rectangle,
// the line under its title strip (the longest of the frame's lines), and
// what the profile's layers ("纵断…", the anchors left out) draw in it: how
// many entities, their highest and rightmost extent, the ground lines and
// how many of them leave the height of the ruler left of them.
struct ProfileFrame {
    AcDbExtents outer;
    double strip = 0;
    size_t entities = 0;
    double top = -1e300;
    double right = -1e300;
    size_t grounds = 0;
    size_t groundsOffTheirRuler = 0;
};

class SheetRunTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        UseLayerStandardAndUserSettings();
        suitetest::WriteText(L"T:\\Road\\sys\\kvvrcfg.ini", L"[设计高程线位置]\r\n设计高程线=0\r\n");
        suitetest::WriteText(L"T:\\Road\\sys\\kvvrzdbt.dat", L"150 3 0 1 1 0 5 1 12 0\r\n"
                                                             L"6 10 3 桩号 桩号 1\r\n"
                                                             L"12 10 3 空栏 空栏 0\r\n");
        AcDbDatabase side(true, true);
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(new AcDbLine(AcGePoint3d(-150, 0, 0), AcGePoint3d(0, 0, 0)), true, id, &side),
                  Acad::eOk);
        ASSERT_EQ(side.saveAs(L"T:\\Road\\sys\\kvvrzdbt.dwg"), Acad::eOk);
        ASSERT_TRUE(DL::SetDrawingScale(1000));
        // The suite's sheet borders.
        ASSERT_TRUE(suitetest::InstallPart(L"T:\\Road", L"Commres\\Dat"));

        Prepare(m_job);
    }
    // A job of road R1 as the fixture's: ground from 500000 to 500400, 200 m
    // sheets at 1:1000 and 1:100, the ruler adapted to each sheet.
    static void Prepare(gradeworks::CZdmDraw& job) {
        job.m_strStakeCode = L"R1";
        job.m_Set.m_nHScale = 1000;
        job.m_Set.m_nVScale = 100;
        job.m_Set.m_nSplitLength = 200;
        job.m_Set.m_nRulerStyle = 1;
        job.m_Set.m_dRulerGap = 20;
        job.m_dStartStake = 500000;
        job.m_dEndStake = 500400;
        job.m_arrGroundFiles.Add(L"T:\\Prj\\R1.bgz");
        for (auto [stake, elevation] : {std::pair{500000.0, 10.0}, {500100.0, 14.0}, {500400.0, 12.0}})
            job.m_GroundFile.groundPoints.Add(ZDM::CBgzData(stake, elevation));
        job.m_arrStakeList = {ZDM::ZHInfo(500000, L""), ZDM::ZHInfo(500400, L"")};
    }
    // The positions of the sheets' anchors, the block references on the
    // header layer.
    std::vector<AcGePoint3d> Anchors() {
        std::vector<AcGePoint3d> at;
        suitetest::ForEachEntity<AcDbBlockReference>(
            Db(), [&](const AcDbBlockReference& ref) { at.push_back(ref.position()); },
            suitetest::EntityFilter().Layer(L"纵断_表头"));
        return at;
    }
    // The job's sheets drawn in their borders from the corner (500000,
    // 3000000), the ruler span question answered with the span it offers,
    // as a designer takes it; that span in `offered`.
    bool DrawTakingTheOfferedSpan(gradeworks::CZdmDraw& job, double& offered) {
        static double asked = 0;
        const gradeworks::RulerSpanQuestion before = gradeworks::SetRulerSpanQuestion([](double minimum, double& span) {
            asked = minimum;
            span = minimum;
            return true;
        });
        asked = 0;
        Script(L"500000,3000000\n\n");
        const bool drawn = job.DrawProfile(false);
        gradeworks::SetRulerSpanQuestion(before);
        offered = asked;
        return drawn;
    }
    // The frames on "PP-PM-TK", bottom first, with the profile drawn in
    // each.
    std::vector<ProfileFrame> ProfileFrames() {
        std::vector<ProfileFrame> frames;
        for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbBlockReference>(Db(), L"PP-PM-TK")) {
            AcDbBlockReference* ref = nullptr;
            if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
            ProfileFrame frame;
            ref->getGeomExtents(frame.outer);
            AcDbVoidPtrArray parts;
            ref->explode(parts);
            ref->close();
            double longest = 0;
            for (void* part : parts) {
                auto* entity = static_cast<AcDbEntity*>(part);
                if (const AcDbLine* line = AcDbLine::cast(entity)) {
                    const double length = std::fabs(line->endPoint().x - line->startPoint().x);
                    if (length > longest && line->startPoint().y == line->endPoint().y) {
                        longest = length;
                        frame.strip = line->startPoint().y;
                    }
                }
                delete entity;
            }
            frames.push_back(frame);
        }
        std::sort(frames.begin(), frames.end(), [](const ProfileFrame& a, const ProfileFrame& b) {
            return a.outer.minPoint().y < b.outer.minPoint().y;
        });
        const auto frameOf = [&](const AcDbExtents& e) -> ProfileFrame* {
            for (ProfileFrame& frame : frames)
                if (frame.outer.minPoint().x <= e.minPoint().x && frame.outer.minPoint().y <= e.minPoint().y &&
                    e.minPoint().y <= frame.outer.maxPoint().y)
                    return &frame;
            return nullptr;
        };
        std::vector<std::pair<AcDbExtents, ProfileFrame*>> rulers, grounds;
        suitetest::ForEachEntity<AcDbEntity>(Db(), [&](const AcDbEntity& entity) {
            const std::wstring layer = entity.layer().GetString();
            if (layer.rfind(L"纵断", 0) != 0 || AcDbBlockReference::cast(&entity) != nullptr) return;
            AcDbExtents e;
            if (entity.getGeomExtents(e) != Acad::eOk) return;
            ProfileFrame* frame = frameOf(e);
            if (frame == nullptr) return;
            ++frame->entities;
            frame->top = std::max(frame->top, e.maxPoint().y);
            frame->right = std::max(frame->right, e.maxPoint().x);
            const AcDbPolyline* line = AcDbPolyline::cast(&entity);
            if (line != nullptr && layer == gradeworks::kHeaderLayer && line->numVerts() == 5)
                rulers.emplace_back(e, frame);
            if (line != nullptr && layer == gradeworks::kGroundLineLayer) grounds.emplace_back(e, frame);
        });
        for (const auto& [ground, frame] : grounds) {
            ++frame->grounds;
            const AcDbExtents* ruler = nullptr;
            for (const auto& [r, f] : rulers)
                if (f == frame && r.maxPoint().x <= ground.minPoint().x &&
                    (ruler == nullptr || r.maxPoint().x > ruler->maxPoint().x))
                    ruler = &r;
            if (ruler == nullptr || ground.minPoint().y < ruler->minPoint().y ||
                ground.maxPoint().y > ruler->maxPoint().y)
                ++frame->groundsOffTheirRuler;
        }
        return frames;
    }
    gradeworks::CZdmDraw m_job;
};

} // namespace sheetrun
