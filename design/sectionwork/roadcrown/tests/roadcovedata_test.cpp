// The crown dialog on the installed suite: every shape's slide is an
// installed slide file and "绘制" places the shape's installed formula block
// at the second point.
#include "sectionwork/roadcrown/roadcovedlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadtest/projecttest.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/install.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

namespace step = suitetest::step;

class RoadCoveDataTest : public roadtest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
        ASSERT_TRUE(DL::SetDrawingScale(1000));
    }
    // The names of the blocks the drawing's references use.
    std::vector<std::wstring> ReferencedBlocks() {
        std::vector<std::wstring> names;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& reference) {
            AcDbBlockTableRecord* record = nullptr;
            if (acdbOpenObject(record, reference.blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
            const wchar_t* name = nullptr;
            record->getName(name);
            names.emplace_back(name);
            record->close();
        });
        return names;
    }
};

TEST_F(RoadCoveDataTest, EachShapeShowsItsInstalledSlideAndPlacesItsFormulaBlock) {
    const struct {
        const wchar_t* slide;
        int coveType;
    } shapes[] = {{L"zxlg", 0},   {L"pwlg", 1},   {L"pwlg3", 2},  {L"pwlg2", 7},
                  {L"zxpwlg", 8}, {L"zxyqlg", 3}, {L"plinelg", 9}};
    CRoadCoveDlg dialog;
    dialog.m_strSlideDir = g_pVorlAppInfo->SlideFileDir();
    for (const auto& shape : shapes) {
        CoveInfo entry;
        entry.strSlide = shape.slide;
        entry.nCoveType = shape.coveType;
        dialog.m_arrCoveInfo.Add(entry);
    }
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(platform::WideToUtf8(shapes[row].slide));
        platform::Interaction::Instance().Reset();
        std::wstring slide;
        std::vector<std::wstring> steps = {step::Choose(CRoadCoveDlg::IDC_COVE_TYPES, row)};
        if (shapes[row].coveType == 9) {
            steps.push_back(step::Set(CRoadCoveDlg::IDC_COVE_SEGWIDTH, L"3"));
            steps.push_back(step::Click(CRoadCoveDlg::IDC_COVE_ADD));
        }
        steps.push_back(step::Click(CRoadCoveDlg::IDC_COVE_DRAW));
        const double y = 3000000 - 500.0 * row;
        steps.push_back(std::to_wstring(500000.0) + L"," + std::to_wstring(y));
        steps.push_back(std::to_wstring(500200.0) + L"," + std::to_wstring(y));
        for (const std::wstring& text : steps) platform::Interaction::Instance().Push(text);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        std::ifstream in(Native(dialog.m_slide.GetFileName().GetString()), std::ios::binary);
        std::string header(13, '\0');
        in.read(header.data(), 13);
        EXPECT_EQ(header, "AutoCAD Slide");
        EXPECT_EQ(dialog.m_slide.GetFileName(), CString(g_pVorlAppInfo->SlideFileDir()) + L"\\" + shapes[row].slide +
                                                     L".sld");
        const std::vector<std::wstring> blocks = ReferencedBlocks();
        ASSERT_EQ(blocks.size(), static_cast<std::size_t>(row + 1));
        EXPECT_EQ(blocks.back(), CRoadCoveDlg::CoveBlock(shapes[row].coveType));
    }
}

} // namespace
