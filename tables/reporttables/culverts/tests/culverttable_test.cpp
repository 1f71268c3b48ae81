// The culvert quantity estimate table from a profile composite data file:
// only culverts, 20 a sheet on sheets 440 × s apart, their stake, type, skew
// and spans; the file's refusals and the missing template.
#include "reporttest.h"

#include "reporttables/culverts/culverttable.h"

#include "roadstore/brokenchain.h"

#include "drafting/cadvar.h"
#include "testkit/entities.h"
#include "testkit/printers.h"

#include "db/dbents.h"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

ZDM::FormationData Structure(ZDM::FormationData::FormationType type, double centre) {
    ZDM::FormationData f;
    f.m_type = type;
    f.m_centerStake = centre;
    f.m_skewAngle = std::numbers::pi / 2;
    f.m_spanCounts.Add(1);
    f.m_spanLengths.Add(4.0);
    f.m_spanHeights.Add(2.0);
    return f;
}

struct TextSeen {
    std::wstring text;
    AcGePoint3d at;
    double height;
};

class CulvertTableTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
    }
    // The main road's composite data file with these structures.
    static void WriteStructures(const std::vector<ZDM::FormationData>& structures,
                                const wchar_t* path = L"T:\\Prj\\K1.ZdData") {
        ZDM::CXMLReadDZGZ data;
        data.m_stakeCode = L"K1";
        data.m_startStake = 0;
        data.m_endStake = 5000;
        for (const ZDM::FormationData& f : structures)
            data.m_formations.Add(f);
        const CBrokenChain chain;
        ASSERT_TRUE(data.WriteFile(path, &chain));
    }
    std::vector<TextSeen> Texts() {
        std::vector<TextSeen> seen;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) {
            // Where the table put it: a justified text at its alignment point.
            seen.push_back({t.textStringConst(), t.isDefaultAlignment() ? t.position() : t.alignmentPoint(),
                            t.height()});
        });
        return seen;
    }
    // The templates drawn, in drawing order, by their insertion points.
    std::vector<AcGePoint3d> Templates() {
        std::vector<AcGePoint3d> at;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& ref) {
            if (ref.layer() == L"PP-PM-TK" && std::fabs(ref.position().y - 3000000) > 1) at.push_back(ref.position());
        });
        return at;
    }
    static std::vector<AcGePoint3d> Frames(AcDbDatabase* db) {
        std::vector<AcGePoint3d> at;
        suitetest::ForEachEntity<AcDbBlockReference>(db, [&](const AcDbBlockReference& ref) {
            if (ref.position().y == 3000000) at.push_back(ref.position());
        });
        return at;
    }
};

TEST_F(CulvertTableTest, TwentyOneCulvertsGiveTwoSheetsAndNoOtherStructure) {
    std::vector<ZDM::FormationData> structures{Structure(ZDM::FormationData::kBridge, 50),
                                               Structure(ZDM::FormationData::kOverpass, 60),
                                               Structure(ZDM::FormationData::kInterchangeUnder, 70),
                                               Structure(ZDM::FormationData::kBoxPassage, 80)};
    for (int i = 0; i < 21; ++i)
        structures.push_back(Structure(static_cast<ZDM::FormationData::FormationType>(10 + i % 4), 100 + 20 * i));
    WriteStructures(structures);
    ASSERT_EQ(KV::SetCADVar(L"CMDECHO", 1), RTNORM);
    Script(L"500000,3000000\n");
    EXPECT_EQ(Eval(L"(bl_handongshulianggsb)"), L"nil");
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);

    const std::vector<AcGePoint3d> frames = Frames(Db());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].x - frames[0].x, 440.0);
    const std::vector<TextSeen> texts = Texts();
    std::vector<std::wstring> numbers;
    std::vector<std::wstring> types;
    for (const TextSeen& t : texts) {
        if (t.text.find_first_not_of(L"0123456789") == std::wstring::npos && t.text != L"90") numbers.push_back(t.text);
        if (t.text == L"桥梁" || t.text == L"箱型通道") types.push_back(t.text);
    }
    ASSERT_EQ(numbers.size(), 21u);
    EXPECT_EQ(numbers[19], L"20");
    EXPECT_EQ(numbers[20], L"21");
    EXPECT_TRUE(types.empty());
    // Number 21 is the first row of the second sheet, one A3 step right.
    const TextSeen* first = nullptr;
    const TextSeen* twentyFirst = nullptr;
    for (const TextSeen& t : texts) {
        if (t.text == L"1") first = &t;
        if (t.text == L"21") twentyFirst = &t;
    }
    ASSERT_NE(first, nullptr);
    ASSERT_NE(twentyFirst, nullptr);
    EXPECT_NEAR(twentyFirst->at.x - first->at.x, 440.0, 1e-6);
    EXPECT_NEAR(twentyFirst->at.y, first->at.y, 1e-6);
    EXPECT_EQ(first->height, 2.5);
}

TEST_F(CulvertTableTest, RowsAtHalfSizeAtOneToFiveHundred) {
    WriteStructures({Structure(ZDM::FormationData::kPipeCulvert, 100)});
    SetScale(500, 2.5);
    Script(L"500000,3000000\n");
    EXPECT_EQ(Eval(L"(bl_handongshulianggsb)"), L"nil");
    const std::vector<AcGePoint3d> templates = Templates();
    ASSERT_EQ(templates.size(), 1u);
    const AcGePoint3d centre = templates[0];
    for (const TextSeen& t : Texts()) {
        if (t.text != L"1") continue;
        // Number column 6 right of the table's left edge, row 0's line 22 below its top.
        EXPECT_NEAR(t.at.x, centre.x + (-361.1 / 2 + 6) * 0.5, 1e-6);
        EXPECT_NEAR(t.at.y, centre.y + (92 - 22) * 0.5, 1e-6);
        EXPECT_EQ(t.height, 1.25);
    }
}

TEST_F(CulvertTableTest, SpansAndSkewTexts) {
    ZDM::FormationData two = Structure(ZDM::FormationData::kSlabCulvert, 1250);
    two.m_spanCounts.Add(2);
    two.m_spanLengths.Add(6.5);
    two.m_spanHeights.Add(2.0);
    ZDM::FormationData none = two;
    none.m_spanCounts.RemoveAll();
    none.m_spanLengths.RemoveAll();
    EXPECT_EQ(CHanDongShuLiangGSB::SpanText(two), L"1-4+2-6.5");
    EXPECT_EQ(CHanDongShuLiangGSB::SpanText(none), L"");
    EXPECT_EQ(CHanDongShuLiangGSB::SkewText(std::numbers::pi / 2, 3), L"90");
    EXPECT_EQ(CHanDongShuLiangGSB::SkewText(std::numbers::pi / 2, 0), L"90");
    EXPECT_EQ(CHanDongShuLiangGSB::SkewText(std::numbers::pi / 4 + std::numbers::pi / 360, 3), L"45.5");

    WriteStructures({two});
    Script(L"500000,3000000\n");
    EXPECT_EQ(Eval(L"(bl_handongshulianggsb)"), L"nil");
    std::vector<std::wstring> seen;
    for (const TextSeen& t : Texts())
        seen.push_back(t.text);
    // The stake with its kilometre, as every table row writes it.
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"1", L"K1+250", L"盖板涵", L"90", L"1-4+2-6.5"}));
}

TEST_F(CulvertTableTest, FilesThatGiveNoTable) {
    const struct {
        const char* label;
        const wchar_t* content; // null: a composite data file without structures
        const wchar_t* message;
    } rows[] = {
        {"not a document", L"<ZdData", L"\n文件：T:\\Prj\\K1.ZdData 读取错误，请使用“纵断”->“纵断综合数据定义”检查文件格式是否正确。"},
        {"no structures", nullptr, L"\n文件：T:\\Prj\\K1.ZdData 当中没有涵洞数据，请使用“纵断”->“纵断综合数据定义”输入涵洞数据。"},
    };
    for (const auto& row : rows) {
        if (row.content) {
            suitetest::WriteText(L"T:\\Prj\\K1.ZdData", row.content);
        } else {
            WriteStructures({});
        }
        Printed();
        EXPECT_EQ(Eval(L"(bl_handongshulianggsb)"), L"nil") << row.label; // no corner is asked
        EXPECT_EQ(Printed(), row.message) << row.label;
        EXPECT_TRUE(Frames(Db()).empty()) << row.label;
    }
}

TEST_F(CulvertTableTest, WithoutTheFileTheUserIsAskedAndACancelDrawsNothing) {
    Script(L"cancel\n");
    Printed();
    EXPECT_EQ(Eval(L"(bl_handongshulianggsb)"), L"nil");
    EXPECT_EQ(Printed(), L"");
    // A file chosen in the dialog is read.
    WriteStructures({Structure(ZDM::FormationData::kArchCulvert, 300)}, L"T:\\Prj\\other.ZdData");
    Script(L"file T:\\Prj\\other.ZdData\n500000,3000000\n");
    EXPECT_EQ(Eval(L"(bl_handongshulianggsb)"), L"nil");
    EXPECT_EQ(Frames(Db()).size(), 1u);
}

TEST_F(CulvertTableTest, StructuresWithoutACulvertDrawNothingAfterTheCorner) {
    WriteStructures({Structure(ZDM::FormationData::kBridge, 50)});
    Script(L"500000,3000000\n");
    Printed();
    EXPECT_EQ(Eval(L"(bl_handongshulianggsb)"), L"nil");
    EXPECT_TRUE(Frames(Db()).empty());
}

TEST_F(CulvertTableTest, AMissingTemplateIsReportedAndTheEchoComesBack) {
    WriteStructures({Structure(ZDM::FormationData::kBoxCulvert, 100)});
    std::filesystem::remove(suitetest::Native(L"T:\\Suite\\commres\\block\\XMVRY\\bl_hdslgsb.dwg"));
    ASSERT_EQ(KV::SetCADVar(L"CMDECHO", 1), RTNORM);
    Script(L"500000,3000000\n");
    Printed();
    EXPECT_EQ(Eval(L"(bl_handongshulianggsb)"), L"nil");
    EXPECT_NE(Printed().find(L"\n文件：T:\\Suite\\commres\\block\\XmVRY\\bl_hdslgsb.dwg 不存在，请重新安装软件。"),
              std::wstring::npos);
    EXPECT_TRUE(Frames(Db()).empty());
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
}

} // namespace
