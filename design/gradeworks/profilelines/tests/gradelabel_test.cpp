// The grade label: its text in the three notations, the arrow block of the
// stretch's direction with its rotation, and dl_dimpd's arguments.
#include "gradeworks/profilelines/gradelabel.h"

#include "gradetest.h"

#include "roadcore/frame/appinfo.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "testkit/entities.h"
#include "testkit/install.h"

#include "ge/planegeom.h"
#include "ge/getol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <string>
#include <vector>

namespace {

TEST(GradeLabelTextTest, WholeGradesLoseTheirPointAndZeroKeepsOneDecimal) {
    const struct {
        double grade;
        int mode;
        const wchar_t* text;
    } rows[] = {
        {0.025, 0, L"2.5%"}, {0.025, 1, L"25‰"}, {0.025, 2, L"0.025"},
        {0, 0, L"0.0%"},     {0.03, 0, L"3%"},   {0.0125, 0, L"1.25%"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(gradeworks::GradeLabelText(row.grade, row.mode, 3), row.text) << row.grade << " " << row.mode;
}

class GradeLabelTest : public gradetest::GradeTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"gradeworks"}; }
    void SetUp() override {
        GradeTest::SetUp();
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    }
    struct Drawn {
        std::wstring block;
        double rotation = 0;
        std::wstring text;
        double textRotation = 0;
        AcGePoint3d textAt;
    };
    Drawn Last() {
        Drawn drawn;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& reference) {
            AcDbBlockTableRecord* record = nullptr;
            if (acdbOpenObject(record, reference.blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
            const wchar_t* name = nullptr;
            record->getName(name);
            drawn.block = name;
            record->close();
            drawn.rotation = reference.rotation();
        });
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            drawn.text = text.textStringConst();
            drawn.textRotation = text.rotation();
            drawn.textAt = text.alignmentPoint();
        });
        return drawn;
    }
};

TEST_F(GradeLabelTest, RisingStretchesGetTheLeftArrowOthersTheRightOneLevelAtRotationZero) {
    const struct {
        const wchar_t* call;
        const wchar_t* block;
        const wchar_t* text;
    } rows[] = {
        {L"(dl_dimpd '(500100.0 3000010.0) '(500000.0 3000000.0) 1000 0.1 2.5 0)", L"$zpdfh", L"10%"},
        {L"(dl_dimpd '(500100.0 2999990.0 0.0) '(500000.0 3000000.0) 1000 0.1 2.5 1)", L"$ypdfh", L"100‰"},
        {L"(dl_dimpd '(500100 3000000) '(500000 3000000) 1000 0 2.5 0)", L"$ypdfh", L"0.0%"},
    };
    for (const auto& row : rows) {
        Eval(row.call);
        const Drawn drawn = Last();
        EXPECT_EQ(drawn.block, row.block) << platform::WideToUtf8(row.call);
        EXPECT_EQ(drawn.text, row.text) << platform::WideToUtf8(row.call);
        EXPECT_NEAR(std::remainder(drawn.rotation - drawn.textRotation, ge::kTwoPi), 0, ge::kZeroLength);
    }
    // The level stretch: rotation 0, the text 3 paper mm above the middle.
    const Drawn level = Last();
    EXPECT_EQ(level.textRotation, 0);
    EXPECT_NEAR(level.textAt.x, 500050, 1e-6);
    EXPECT_NEAR(level.textAt.y, 3000003, 1e-6);
}

TEST_F(GradeLabelTest, WrongArgumentDrawsNothingAndIntegersWorkLikeReals) {
    Printed();
    Eval(L"(dl_dimpd '(500100.0 3000010.0) '(500000.0 3000000.0) \"1000\" 0.025 2.5 0)");
    EXPECT_EQ(Printed(), L"\n参数错!!");
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
    Eval(L"(dl_dimpd '(500100.0 3000010.0) '(500000.0 3000000.0) 500 1 3 2)");
    EXPECT_EQ(Last().text, L"1");
    EXPECT_EQ(suitetest::Entities(Db()).size(), 2u);
}

TEST_F(GradeLabelTest, MissingArrowBlockIsReportedOncePerRun) {
    std::filesystem::remove(suitetest::Native(L"T:\\Suite\\commres\\block\\$zpdfh.dwg"));
    Printed();
    AcDbObjectIdArray ids;
    {
        gradeworks::GradeLabelRun run;
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(gradeworks::DrawGradeLabel({500100, 3000010}, {500000, 3000000}, 1000, 0.1, 2.5, 0, ids));
    }
    EXPECT_EQ(ids.length(), 2);
    EXPECT_EQ(Printed(), L"\n找不到坡度符号图块 $zpdfh。");
}

} // namespace
