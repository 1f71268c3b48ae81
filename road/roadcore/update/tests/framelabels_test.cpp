// The stake range labels of drawing frames after the road's broken chains
// changed: ranges renumbered across a changed chain, one-stake titles, and
// the texts and frames that are left alone.
#include "roadcore/update/framelabels.h"

#include "roadcore/frame/dbbasics.h"
#include "roadstore/brokenchain.h"

#include "testkit/drawing.h"

#include "drafting/layerinfo.h"
#include "drafting/oxdata.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr const wchar_t* kRoad = L"R1";

class FrameLabelTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        layerInfo layer(L"PP-PM-TK", true);
        m_old.AddOneBC(1000.0, 1100.0); // written 1000 of chain a, then 1100 of chain b
    }

    // A frame object of `road` keeping the range and the sheet name.
    AcDbObjectId AddFrame(const wchar_t* road, double start, double end, const wchar_t* sheet) {
        auto* outline = new AcDbLine(AcGePoint3d(500000.0 + m_next, 3000000.0, 0.0),
                                     AcGePoint3d(500420.0 + m_next, 3000297.0, 0.0));
        m_next += 500.0;
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(outline, true, id), Acad::eOk);
        const CString app = CString(L"_") + road;
        OxData data(id);
        EXPECT_TRUE(data.SetxData(app, 1040, start, 0));
        EXPECT_TRUE(data.SetxData(app, 1040, end, 1));
        EXPECT_TRUE(data.SetxData(app, 1000, sheet, 0));
        return id;
    }

    // A title text on the frame layer naming `frame`, marked as of `road`.
    AcDbObjectId AddTitle(const wchar_t* title, AcDbObjectId frame, const wchar_t* road = kRoad,
                          const wchar_t* layer = L"PP-PM-TK") {
        auto* text = new AcDbText(AcGePoint3d(500010.0 + m_next, 3000290.0, 0.0), title);
        text->setLayer(layer);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(text, true, id), Acad::eOk);
        wchar_t handle[17] = {};
        frame.handle().getIntoAsciiBuffer(handle);
        OxData data(id);
        EXPECT_TRUE(data.SetxData(L"BorderManager", 1000, handle, 0));
        EXPECT_TRUE(data.SetxData((CString(L"TK_") + road).GetString(), 1070, 1, 0));
        return id;
    }

    static std::wstring TitleOf(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return L"<not opened>";
        std::wstring out = AcDbText::cast(entity)->textStringConst();
        entity->close();
        return out;
    }

    static std::pair<double, double> RangeOf(AcDbObjectId frame, const wchar_t* road = kRoad) {
        OxData data(frame);
        const CString app = CString(L"_") + road;
        double start = -1, end = -1;
        data.GetxData(app, 1040, start, 0);
        data.GetxData(app, 1040, end, 1);
        return {start, end};
    }

    int Run() {
        int reports = 0;
        EXPECT_TRUE(roadupdate::UpdateBorderStakeRange(
            kRoad, &m_old, &m_new, [](void* count) { ++*static_cast<int*>(count); }, &reports));
        return reports;
    }

    CBrokenChain m_old, m_new; // the new chains have no break
    double m_next = 0;
};

TEST_F(FrameLabelTest, RangesAreRenumberedAndTitlesWritten) {
    struct Row {
        const wchar_t* sheet;
        double start, end;       // written with the old chains
        double newStart, newEnd; // written with the new ones
        std::wstring title;
    };
    const Row rows[] = {
        // Across the changed chain: 1200 of chain b is station 1100. Each
        // stake of a title keeps its kilometre, between whole ones too.
        {L"图1", 900.0, 1200.0, 900.0, 1100.0, L"图1 (K0+900 ~ K1+100)"},
        {L"图2", 1150.0, 1150.0, 1050.0, 1050.0, L"图2 (K1+050)"},
        {L"图3", 200.0, 200.0004, 200.0, 200.0004, L"图3 (K0+200)"},
    };
    std::vector<std::pair<AcDbObjectId, AcDbObjectId>> made;
    for (const Row& row : rows) {
        const AcDbObjectId frame = AddFrame(kRoad, row.start, row.end, row.sheet);
        made.emplace_back(frame, AddTitle(L"old (K0+000 ~ K0+000)", frame));
    }

    EXPECT_EQ(Run(), 1);

    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(rows[i].sheet);
        const auto [start, end] = RangeOf(made[i].first);
        EXPECT_DOUBLE_EQ(start, rows[i].newStart);
        EXPECT_DOUBLE_EQ(end, rows[i].newEnd);
        EXPECT_EQ(TitleOf(made[i].second), rows[i].title);
    }
}

TEST_F(FrameLabelTest, TextsAndFramesThatAreNotTheRoadsRangeStayAsTheyAre) {
    struct Row {
        const char* what;
        const wchar_t* title;
        const wchar_t* textRoad;  // the road marked on the text
        const wchar_t* frameRoad; // the road whose data the frame keeps
        double start;             // both ends
    };
    const Row rows[] = {
        {"page number", L"第 1 页 (K1+000)", kRoad, kRoad, 900.0},
        {"page count", L"共 3 页 (K1+000)", kRoad, kRoad, 900.0},
        {"no brackets", L"图5 K0+900", kRoad, kRoad, 900.0},
        {"another road's text", L"图6 (K0+900)", L"R2", kRoad, 900.0},
        {"no range of this road", L"图7 (K0+900)", kRoad, L"R2", 900.0},
        {"a stake no old chain carries", L"图8 (K1+050)", kRoad, kRoad, 1050.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const AcDbObjectId frame = AddFrame(row.frameRoad, row.start, row.start, L"sheet");
        const AcDbObjectId title = AddTitle(row.title, frame, row.textRoad);
        Run();
        EXPECT_EQ(TitleOf(title), row.title);
        const auto [start, end] = RangeOf(frame, row.frameRoad);
        EXPECT_DOUBLE_EQ(start, row.start);
        EXPECT_DOUBLE_EQ(end, row.start);
    }
}

TEST_F(FrameLabelTest, NothingToRenumberReportsNothing) {
    EXPECT_EQ(Run(), 0);
    const AcDbObjectId frame = AddFrame(kRoad, 900.0, 900.0, L"sheet");
    AddTitle(L"第 1 页 共 1 页 (x)", frame);
    AddTitle(L"图9 (K0+900)", AddFrame(L"R2", 900.0, 900.0, L"sheet"), L"R2");
    EXPECT_EQ(Run(), 0);
}

} // namespace
