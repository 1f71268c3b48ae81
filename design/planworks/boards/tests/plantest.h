// The road product in a test's sandbox for the plan drawing module: the
// installation T:\Road with an empty system kvvrcfg.ini, the project T:\Prj
// made current, the application information read, one drawing with the
// centre-line layer "Axis", and centre-line pieces at survey coordinates
// with their stake records.
#pragma once

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakedef.h"
#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/curprj.h"
#include "roadstore/hdmboards.h"
#include "roadstore/progressbar.h"

#include "roadtest/projecttest.h"

#include "commonkit/regkey.h"
#include "testkit/drawing.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace plantest {

using roadtest::kInstall;
using roadtest::kProject;
inline constexpr double kE = 500000.0, kN = 3000000.0;

// A point (x, y) from the survey origin (kE, kN).
inline AcGePoint3d P(double x, double y) {
    return AcGePoint3d(kE + x, kN + y, 0.0);
}

// The script text of the point (x, y) from the survey origin.
inline std::wstring At(double x, double y) {
    return std::to_wstring(kE + x) + L"," + std::to_wstring(kN + y);
}

// The default board values of the road-library kinds 1 to `kinds` (the
// library's defaults of each kind), as line-to-road takes them.
inline HDM::CBlkDataArray DefaultBoardValues(int kinds = 5) {
    HDM::CBlkDataArray defaults;
    for (int kind = 1; kind <= kinds; ++kind) {
        HDM::CBlkData board;
        board.m_nType = kind;
        board.SetAsDefault();
        defaults.Add(board);
    }
    return defaults;
}

// A plan board (kind 0 to 3) with its cross slope in percent and crown.
inline CBkData DesignedBoard(CBkData::BkType kind, double width, double slope, bool crown = false) {
    CBkData board;
    board.m_nType = kind;
    board.m_dWidth = width;
    board.m_dCrossSlope = slope;
    board.m_nSpare = crown ? 1 : 0;
    return board;
}

// A symmetric one-board layout over the stakes: a fast lane of the width and
// a sidewalk of 3 m each side.
inline CRdSesData LaneLayout(double from, double to, double laneWidth) {
    CRdSesData layout(from, to);
    layout.m_nLayoutType = 1; // "单块板路"
    layout.m_nSymmetry = 1;
    for (CBkDataArray* side : {&layout.m_leftBks, &layout.m_rightBks}) {
        side->Add(DesignedBoard(CBkData::kFast, laneWidth, -1.5));
        side->Add(DesignedBoard(CBkData::kWalk, 3, -1.5));
    }
    return layout;
}

// A section at the stake with the same boards (road-library kind, width)
// each side and its transition kinds.
inline HDM::CSesData SectionOf(double stake, const std::vector<std::pair<int, double>>& boards, int leftKind = 3,
                               int rightKind = 3) {
    HDM::CSesData section;
    section.m_dStake = stake;
    for (const auto& [kind, width] : boards) {
        HDM::CBlkData board;
        board.m_nType = kind;
        board.m_dWidth = width;
        section.m_LeftBlkArr.Add(board);
        section.m_RightBlkArr.Add(board);
    }
    section.m_nLeftBroadenType = leftKind;
    section.m_nRightBroadenType = rightKind;
    return section;
}

// The stake ranges of the centre-line pieces, rounded, in chain order.
inline std::vector<std::pair<double, double>> PieceRanges(const CArray<SptIdEpt, SptIdEpt&>& pieces) {
    std::vector<std::pair<double, double>> ranges;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        double s = 0, e = 0;
        CRoadStake::GetEntZh(pieces[i].id, s, e, false);
        ranges.emplace_back(std::round(s), std::round(e));
    }
    return ranges;
}

// A pipe: sizes in millimetres, cover depth and offset (left negative) in
// metres.
inline GGGXData Pipe(const wchar_t* shape, const wchar_t* kind, double width, double height, double depth,
                     double dist) {
    GGGXData pipe;
    pipe.m_strShape = shape;
    pipe.m_strKind = kind;
    pipe.m_dWidth = width;
    pipe.m_dHeight = height;
    pipe.m_dDepth = depth;
    pipe.m_dDist = dist;
    return pipe;
}

// The entities of the class (any for null) on the layout's paper space, in
// its block's order; none for a layout the drawing lacks.
inline std::vector<AcDbObjectId> LayoutEntities(AcDbDatabase* db, const wchar_t* layout,
                                                const AcRxClass* kind = nullptr) {
    std::vector<AcDbObjectId> ids;
    AcDbObjectPointer<AcDbLayout> l(acdbLayoutManager()->findLayoutNamed(layout, db), AcDb::kForRead);
    if (l.openStatus() != Acad::eOk) return ids;
    AcDbObjectPointer<AcDbBlockTableRecord> block(l->getBlockTableRecordId(), AcDb::kForRead);
    l.close();
    if (block.openStatus() != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        if (kind == nullptr || e->isKindOf(kind)) ids.push_back(e->objectId());
        e->close();
    }
    delete it;
    return ids;
}

// The number of groups of the drawing (0 when it has no group dictionary).
inline int GroupCount(AcDbDatabase* db) {
    AcDbDictionary* groups = nullptr;
    if (db->getGroupDictionary(groups, AcDb::kForRead) != Acad::eOk) return 0;
    const int count = static_cast<int>(groups->numEntries());
    groups->close();
    return count;
}

// The last message box of the interaction transcript ("" when none).
inline std::wstring LastMessageBox() {
    const auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

class PlanTest : public roadtest::ProjectTest {
protected:
    std::optional<std::wstring> SystemIni() const override { return std::wstring(); }
    // The module's user files (DLbkxx.dat, hzdl.dat) in the sandbox's
    // installation, never at the root of the drive.
    const wchar_t* UserSettingsDir() const override { return roadtest::kUserDir; }
    void SetUp() override {
        ProjectTest::SetUp();
        AddLayer(L"Axis");
    }
    // The installation's board templates (DLbkxx.dat) in the user settings
    // folder.
    static void InstallBkTemplates() {
        std::filesystem::copy_file(suitetest::SourceRoot() / "road/roadcore/data/User/DLbkxx.dat",
                                   suitetest::Native(std::wstring(roadtest::kUserDir) + L"\\DLbkxx.dat"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // A line in model space on the layer (the current one for null).
    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer = nullptr) {
        auto* line = new AcDbLine(a, b);
        if (layer != nullptr) line->setLayer(layer);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(line, true, id), Acad::eOk);
        return id;
    }
    // A centre-line piece of road `code` staked from `start` to `end` in its
    // drawn direction.
    AcDbObjectId StakedAxis(const AcGePoint3d& a, const AcGePoint3d& b, double start, double end,
                            const wchar_t* code = L"K") {
        const AcDbObjectId id = Line(a, b, L"Axis");
        EXPECT_TRUE(DL::WriteStakeDef(id, code, L"主线", start, end, 1, false));
        return id;
    }
    // Whether an edge line runs at y = kN + offset within the stakes (x
    // from kE).
    bool EdgeAt(double offset, double from, double to) {
        bool found = false;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            const double y = kN + offset;
            const double tol = 0.01;
            if (std::fabs(line.startPoint().y - y) > tol || std::fabs(line.endPoint().y - y) > tol) return;
            const double low = std::min(line.startPoint().x, line.endPoint().x) - kE;
            const double high = std::max(line.startPoint().x, line.endPoint().x) - kE;
            if (low > from - 1 && high < to + 1 && high - low > 1) found = true;
        });
        return found;
    }
    // The entities on the road layers.
    size_t EdgeCount() {
        size_t count = 0;
        for (const wchar_t* layer : {L"Road", L"Road-1", L"XRoad"})
            count += suitetest::Entities(Db(), suitetest::EntityFilter().Layer(layer)).size();
        return count;
    }
};

// PlanTest for code that shows message boxes: they are answered with OK.
class PlanBoxTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        m_expectDry = true;
    }
};

} // namespace plantest
