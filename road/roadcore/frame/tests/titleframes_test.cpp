// Title frames: the last used sheet, the sheet settings rows, the usable
// area of a frame, the corner table, and the drawing's layouts.
#include "frame_test.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/titleframes.h"

#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "mfc/collections.h"

#include <algorithm>
#include <map>

namespace {

using suitetest::WriteText;

constexpr double kTitleFramesE = 500000.0, kTitleFramesN = 3000000.0;

class TitleframesTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
    }
};

TEST_F(TitleframesTest, TheLastSheetNeedsSixItems) {
    CString name;
    int width = 0, height = 0, orientation = 9;
    DlTitleframes::GetDefaultTitleframes(name, width, height, &orientation);
    EXPECT_EQ(name, CString(L"A3"));
    EXPECT_EQ(width, 420);
    EXPECT_EQ(orientation, 0);

    WriteText(L"T:\\Prj\\pretkcs.txt", L"// last frame\r\n(\"A2\" 0 594 420 0)\r\n");
    DlTitleframes::GetDefaultTitleframes(name, width, height, &orientation);
    EXPECT_EQ(name, CString(L"A3"));
    EXPECT_EQ(height, 297);

    WriteText(L"T:\\Prj\\pretkcs.txt", L"(\"A2\" 0 594 420 0 \"立式\")\r\n(A4 0 297 210 0 横式)\r\n");
    DlTitleframes::GetDefaultTitleframes(name, width, height, &orientation);
    EXPECT_EQ(name, CString(L"A2"));
    EXPECT_EQ(width, 594);
    EXPECT_EQ(height, 420);
    EXPECT_EQ(orientation, 1);
}

TEST_F(TitleframesTest, TheLaterRowOfASheetWinsWhateverTheCase) {
    (void)Printed();
    EXPECT_EQ(DlTitleframes::GetTitleframesSetting(L"A3"), CString());
    EXPECT_NE(Printed().find(L"找不到图框设置文件."), std::wstring::npos);

    WriteText(L"T:\\Road\\User\\tkset.cfg", L"(\"A3\" 1 2 3 4 9)\r\n");
    EXPECT_EQ(DlTitleframes::GetTitleframesSetting(L"A3"), CString(L"A3 1 2 3 4 9")) << "the system copy";
    WriteText(
        L"T:\\Home\\tkset.cfg",
        L"; sheets\r\n(\"A3\" 420 297 10 25 0)\r\n(\"A4\" 297 210 10 25 1)\r\n(\"A3\" 420 297 10 25 2)\r\n");
    EXPECT_EQ(DlTitleframes::GetTitleframesSetting(L"a3"), CString(L"A3 420 297 10 25 2"));
    EXPECT_EQ(DlTitleframes::GetTitleframesSetting(L"A0"), CString());
}

TEST(TitleframeArea, TheBandOfTheKindIsTakenOff) {
    const ads_point outer = {kTitleFramesE - 25, kTitleFramesN - 10, 0}, inner = {kTitleFramesE, kTitleFramesN, 0};
    modulekit::RbChain frame(acutBuildList(RT3DPOINT, outer, RT3DPOINT, inner, RTREAL, 400.0, RTREAL, 280.0,
                                           RTREAL, 20.0, RTREAL, 30.0, 0));
    const struct {
        int kind;
        AcGePoint3d lowerLeft, upperRight;
    } rows[] = {{0, {kTitleFramesE, kTitleFramesN + 30, 0}, {kTitleFramesE + 400, kTitleFramesN + 280, 0}},
                {1, {kTitleFramesE, kTitleFramesN + 30, 0}, {kTitleFramesE + 400, kTitleFramesN + 280, 0}},
                {2, {kTitleFramesE, kTitleFramesN, 0}, {kTitleFramesE + 400, kTitleFramesN + 250, 0}},
                {3, {kTitleFramesE, kTitleFramesN, 0}, {kTitleFramesE + 370, kTitleFramesN + 280, 0}},
                {7, {kTitleFramesE, kTitleFramesN, 0}, {kTitleFramesE + 400, kTitleFramesN + 280, 0}}};
    for (const auto& r : rows) {
        AcGePoint3d centre, ur, ll;
        DlTitleframes::GetTitleframesCenterPt(frame.get(), r.kind, centre, ur, ll);
        EXPECT_EQ(ll, r.lowerLeft) << r.kind;
        EXPECT_EQ(ur, r.upperRight) << r.kind;
        EXPECT_EQ(centre, r.lowerLeft + (r.upperRight - r.lowerLeft) / 2) << r.kind;
    }
    double a = 0, b = 0;
    AcGePoint3d centre, ur, ll;
    DlTitleframes::GetTitleframesCenterPt(frame.get(), 3, a, b, centre, ur, ll);
    EXPECT_EQ(a, 20.0);
    EXPECT_EQ(b, 30.0);
    EXPECT_EQ(ur, AcGePoint3d(kTitleFramesE + 400, kTitleFramesN + 280, 0)) << "the whole inner frame";
}

class CornerTableTest : public frametest::BlankDrawingTest {
protected:
    struct Drawn {
        std::vector<std::pair<AcGePoint2d, AcGePoint2d>> lines;
        std::map<std::wstring, std::pair<AcGePoint3d, double>> texts;
        double width = -1;
    };
    Drawn Table(int scale) {
        EXPECT_TRUE(DL::SetDrawingScale(scale));
        DlTitleframes::Draw_Jb(AcGePoint3d(kTitleFramesE, kTitleFramesN, 0), 12, 3, L"道路平面图");
        Drawn d;
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
        for (AcDbObjectId id : space->entityIds()) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            if (auto* p = AcDbPolyline::cast(e)) {
                AcGePoint2d a, b;
                p->getPointAt(0, a);
                p->getPointAt(1, b);
                d.lines.emplace_back(a, b);
                p->getConstantWidth(d.width);
            } else if (auto* t = AcDbText::cast(e)) {
                EXPECT_EQ(t->horizontalMode(), AcDb::kTextCenter);
                EXPECT_EQ(t->verticalMode(), AcDb::kTextVertMid);
                d.texts[t->textStringConst()] = {t->alignmentPoint(), t->height()};
            }
            e->close();
        }
        space->close();
        return d;
    }
};

TEST_F(CornerTableTest, AtScale1000TheTableIs50WideWithRowsOf6) {
    const Drawn d = Table(1000);
    ASSERT_EQ(d.lines.size(), 4u);
    EXPECT_DOUBLE_EQ(d.width, 0.25);
    EXPECT_EQ(d.lines[0].first, AcGePoint2d(kTitleFramesE - 25, kTitleFramesN));
    EXPECT_EQ(d.lines[0].second, AcGePoint2d(kTitleFramesE - 25, kTitleFramesN - 6));
    EXPECT_EQ(d.lines[2].first, AcGePoint2d(kTitleFramesE, kTitleFramesN - 12));
    EXPECT_EQ(d.lines[3].first, AcGePoint2d(kTitleFramesE - 50, kTitleFramesN - 12));
    EXPECT_EQ(d.lines[3].second, AcGePoint2d(kTitleFramesE - 50, kTitleFramesN));
    ASSERT_EQ(d.texts.size(), 3u);
    EXPECT_EQ(d.texts.at(L"第 3 张").first, AcGePoint3d(kTitleFramesE - 12.5, kTitleFramesN - 3, 0));
    EXPECT_EQ(d.texts.at(L"共 12 张").first, AcGePoint3d(kTitleFramesE - 37.5, kTitleFramesN - 3, 0));
    EXPECT_EQ(d.texts.at(L"道路平面图").first, AcGePoint3d(kTitleFramesE - 25, kTitleFramesN - 9, 0));
    EXPECT_DOUBLE_EQ(d.texts.at(L"道路平面图").second, 2.5);
}

TEST_F(CornerTableTest, AtScale250TheSizesAreTruncatedToWholeUnits) {
    const Drawn d = Table(250);
    ASSERT_EQ(d.lines.size(), 4u);
    EXPECT_EQ(d.lines[3].first, AcGePoint2d(kTitleFramesE - 12, kTitleFramesN - 2)) << "12 wide, rows of 1";
    EXPECT_DOUBLE_EQ(d.width, 0.0625);
    EXPECT_DOUBLE_EQ(d.texts.at(L"第 3 张").second, 0.625);
}

TEST_F(CornerTableTest, PaperLayoutsAreListedInDictionaryOrderAndMadeCurrent) {
    AcDbObjectId layout, block;
    ASSERT_EQ(acdbLayoutManager()->createLayout(L"Sheet B", layout, block), Acad::eOk);
    CStringArray names;
    names.Add(L"stale");
    ASSERT_TRUE(DL::GetLayoutNames(names));
    std::vector<CString> got;
    for (int i = 0; i < names.GetSize(); ++i)
        got.push_back(names[i]);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(std::count(got.begin(), got.end(), CString(L"Model")), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), CString(L"stale")), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), CString(L"Sheet B")), 1);
    EXPECT_TRUE(DL::SetCurLayout(layout));
    EXPECT_EQ(CString(acdbLayoutManager()->findActiveLayout(true).kwszPtr()), CString(L"Sheet B"));
}

} // namespace
