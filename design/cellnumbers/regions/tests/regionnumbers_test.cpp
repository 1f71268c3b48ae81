// Region numbers in the host: the number prompt against the drawn markers,
// a region's boundary by its name and the selection around a region.
#include "cellnumbers/regions/regionnumbers.h"

#include "searchtest.h"

#include "drafting/cadvar.h"
#include "roadstore/roadtol.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/arxdbg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using celltest::At;

class RegionNumbersTest : public celltest::SearchTest {
protected:
    // A number marker of the region `number` whose "WGBH" data names the
    // boundary's handle (none: an empty handle); withNumber false leaves
    // the 1070 value out.
    AcDbObjectId Marker(int number, AcDbObjectId boundary = AcDbObjectId(), bool withNumber = true,
                        const wchar_t* layer = L"PP-TF-BH") {
        const AcDbObjectId id = MarkAt(At(5, 5), layer);
        std::wstring handle;
        if (!boundary.isNull()) {
            AcDbHandle h = boundary.handle();
            wchar_t text[32];
            h.getIntoAsciiBuffer(text);
            handle = text;
        }
        AddXData(id, withNumber ? acutBuildList(1001, L"WGBH", 1002, L"{", 1005, handle.c_str(), 1070,
                                                static_cast<short>(number), 1002, L"}", RTNONE)
                                : acutBuildList(1001, L"WGBH", 1002, L"{", 1005, handle.c_str(), 1002, L"}",
                                                RTNONE));
        const CString name = cellnumbers::RegionName(number);
        AddXData(id, acutBuildList(1001, static_cast<const wchar_t*>(name), 1002, L"{", 1000, L"@", 1002, L"}",
                                   RTNONE));
        return id;
    }
    static int Count(const std::wstring& text, const std::wstring& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
            ++n;
        return n;
    }
};

TEST_F(RegionNumbersTest, AskRegionNumberProposesChecksAndAsksAgain) {
    struct Row {
        std::vector<int> markers;
        bool mustExist;
        std::vector<const wchar_t*> typed; // "" is Enter; running out is Esc
        int answer;
        const wchar_t* proposed;           // the default shown
        const wchar_t* refusal;            // the message of a refused number (or none)
        int refusals;
    };
    const Row rows[] = {
        {{}, false, {L""}, 1, L"<1>", nullptr, 0},
        {{}, true, {}, -1, nullptr, L"\n搜索不到土方编号!", 1},
        {{3, 5, 7}, false, {L""}, 8, L"<8>", nullptr, 0},
        {{3, 5, 7}, true, {L""}, 3, L"<3>", nullptr, 0},
        {{3, 5, 7}, true, {L"4", L"5"}, 5, L"<3>", L"\n该编号不存在, 请重新输入.", 1},
        {{3, 5, 7}, false, {L"5", L"9"}, 9, L"<8>", L"\n该编号已存在, 不能重复.", 1},
        {{5, 5}, false, {L"5", L"6"}, 6, L"<6>", L"\n该编号已存在, 不能重复.", 1},
        {{5, 5}, true, {L"5"}, 5, L"<5>", nullptr, 0},
        {{3, 5, 7}, false, {}, -1, L"<8>", nullptr, 0},
        {{3, 5, 7}, true, {L"0", L"-2", L"7"}, 7, L"<3>", nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "markers " << row.markers.size() << " mustExist " << row.mustExist
                                          << " answer " << row.answer);
        std::vector<AcDbObjectId> made;
        for (int n : row.markers)
            made.push_back(Marker(n));
        platform::Interaction::Instance().Reset();
        for (const wchar_t* step : row.typed)
            platform::Interaction::Instance().Push(step);
        const std::wstring before = Printed();
        EXPECT_EQ(cellnumbers::AskRegionNumber(L"\n该区域编号", row.mustExist), row.answer);
        const std::wstring printed = Printed().substr(before.size());
        if (row.proposed != nullptr) {
            EXPECT_NE(printed.find(row.proposed), std::wstring::npos) << platform::WideToUtf8(printed);
        } else {
            EXPECT_EQ(printed.find(L"该区域编号"), std::wstring::npos) << "no prompt without a marker";
        }
        if (row.refusal != nullptr) {
            EXPECT_EQ(Count(printed, row.refusal), row.refusals);
        }
        for (AcDbObjectId id : made)
            Erase(id);
    }
}

TEST_F(RegionNumbersTest, AMarkerWithoutNumberAddsNone) {
    Marker(3);
    Marker(9, AcDbObjectId(), false);
    Marker(12, AcDbObjectId(), true, L"OTHER"); // not on the marker layer
    EXPECT_EQ(cellnumbers::RegionNumbers(), std::vector<int>{3});
}

TEST_F(RegionNumbersTest, FindRegionBoundaryFollowsTheFirstMarkersHandle) {
    const AcDbObjectId boundary = Polyline({At(0, 0), At(30, 0), At(30, 20), At(0, 20)}, true, L"PP-TF-BJ");
    const AcDbObjectId gone = Polyline({At(40, 0), At(50, 0), At(50, 10)}, true, L"PP-TF-BJ");
    Marker(1, boundary);
    Marker(2, gone);
    Marker(3);
    Erase(gone);
    struct Row {
        const wchar_t* name;
        bool found;
    };
    for (const Row& row : {Row{L"A1", true}, Row{L"A2", false}, Row{L"A3", false}, Row{L"A4", false}}) {
        SCOPED_TRACE(platform::WideToUtf8(row.name));
        AcDbObjectId id;
        EXPECT_EQ(cellnumbers::FindRegionBoundary(row.name, id), row.found);
        if (row.found) {
            EXPECT_EQ(id, boundary);
        } else {
            EXPECT_TRUE(id.isNull()) << "no id on failure";
        }
    }
}

TEST_F(RegionNumbersTest, SelectInRegionViewZoomsAroundTheExtentsAndSelectsTheWholeDrawing) {
    const AcDbObjectId inside = Line(At(1, 1), At(2, 2), L"PP-TF-PT");
    const AcDbObjectId far = Line(At(900, 900), At(901, 901), L"PP-TF-PT");
    Line(At(3, 3), At(4, 4), L"GRID");
    const AcDbExtents extents(At(0, 0), At(40, 20));
    ArxDbgRbList filter(acutBuildList(8, L"PP-TF-PT", RTNONE));
    AcDbObjectIdArray ids;
    EXPECT_TRUE(cellnumbers::SelectInRegionView(ids, extents, filter.data()));
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], inside);
    EXPECT_EQ(ids[1], far) << "the whole drawing, not only the view";
    double low[3] = {};
    double high[3] = {};
    KV::GetScreenLBRT(low, high);
    const double centreX = (low[0] + high[0]) / 2.0;
    const double centreY = (low[1] + high[1]) / 2.0;
    EXPECT_NEAR(centreX, celltest::kX0 + 20.0, road::kSamePoint);
    EXPECT_NEAR(centreY, celltest::kY0 + 10.0, road::kSamePoint);
    EXPECT_LE(low[0], celltest::kX0 - 10.0 + road::kSamePoint);
    EXPECT_GE(high[0], celltest::kX0 + 50.0 - road::kSamePoint);
    EXPECT_LE(low[1], celltest::kY0 - 5.0 + road::kSamePoint);
    EXPECT_GE(high[1], celltest::kY0 + 25.0 - road::kSamePoint);
}

TEST(RegionNumbers, LastIndexOfAndRegionName) {
    EXPECT_EQ(cellnumbers::LastIndexOf(5, {3, 5, 7, 5}), 3);
    EXPECT_EQ(cellnumbers::LastIndexOf(4, {3, 5, 7}), -1);
    EXPECT_EQ(cellnumbers::LastIndexOf(1, {}), -1);
    EXPECT_EQ(std::wstring(cellnumbers::RegionName(12)), L"A12");
}

} // namespace
