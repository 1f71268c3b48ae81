// The quantity table's rows summed from tagged objects, and its remembered
// settings read and written as their texts.
#include "areatest.h"

#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/tables/projecttable.h"

#include "base/codepage.h"

#include <map>

namespace {

using areatest::At;

class ProjectRowsTest : public areatest::AreaTest {
protected:
    AcDbObjectId Tagged(const wchar_t* app, const wchar_t* name, const wchar_t* id, double quantity) {
        const AcDbObjectId line = Post(new AcDbLine(At(0, -40), At(1, -40)));
        resbuf* chain = std::wstring(app) == L"RRUnit"
                            ? acutBuildList(1001, app, 1000, name, 1000, id, 0)
                            : acutBuildList(1001, app, 1000, name, 1000, id, 1070, 0, 1040, quantity, 0);
        EXPECT_TRUE(suitetest::SetXData(line, chain));
        return line;
    }
};

TEST_F(ProjectRowsTest, QuantitiesAreSummedByTypeInFirstSeenOrderKindAfterKind) {
    const std::vector<AcDbObjectId> objects = {
        Tagged(L"RRUnit", L"检查井", rebuildtest::kWellId, 0),
        Tagged(L"RRArea", L"旧名", rebuildtest::kWalkId, 12.3),
        Tagged(L"RRArea", L"x", rebuildtest::kPaveId, 1.0),
        Tagged(L"RRArea", L"人行道", rebuildtest::kWalkId, 4.5),
        Tagged(L"RRUnit", L"路灯", L"{NOT-IN-CATALOGUE}", 0),
        Tagged(L"RRArea", L"", L"{1A2B3C4D-0002-4A0B-8C0D-0E0F10111202}", 0.2), // the identifier in upper case
        Tagged(L"RRUnit", L"检查井", rebuildtest::kWellId, 0),
        Tagged(L"RRArea", L"旧面", L"{GONE}", 2.0),
        Tagged(L"RRUnit", L"检查井", rebuildtest::kWellId, 0),
        Tagged(L"RRUnit", L"路灯", L"{NOT-IN-CATALOGUE}", 0),
        Tagged(L"RRCurve", L"Kerb", rebuildtest::kKerbId, 7.25),
    };
    const refitwork::CTinyXmlFile catalogue(rebuildtest::kUserXml);
    std::vector<RRProjectCell> rows;
    for (int kind = 0; kind < 3; ++kind)
        refitwork::CollectQuantities(objects, kind, catalogue, rows);
    const struct {
        int kind;
        const wchar_t* name;
        double quantity;
        const wchar_t* unit;
    } kExpected[] = {
        {0, L"人行道", 17.0, L"平方米"}, {0, L"路面", 1.0, L"平方米"}, {0, L"旧面", 2.0, L"平方米"},
        {1, L"Kerb", 7.25, L"米"},      {2, L"检查井", 3, L"个"},     {2, L"路灯", 2, L"个"},
    };
    ASSERT_EQ(rows.size(), std::size(kExpected));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].kind, kExpected[i].kind);
        EXPECT_EQ(rows[i].name, kExpected[i].name);
        EXPECT_NEAR(rows[i].quantity, kExpected[i].quantity, 1e-12);
        EXPECT_EQ(rows[i].unit, kExpected[i].unit);
        EXPECT_TRUE(rows[i].remark.IsEmpty());
    }
}

TEST(ProjectSettingsTest, TheRememberedTextsReadBackExactly) {
    refitwork::ProjectTableSettings settings = refitwork::DefaultProjectTableSettings(L"Standard");
    settings.showKinds[1] = 0;
    settings.style.rowHeight = 12.5;
    settings.style.split = 1;
    settings.style.rowsPerBlock = 30;
    settings.style.columns[4].shown = 0;
    settings.style.headAlign = 3;
    std::map<std::wstring, std::wstring> stored;
    refitwork::WriteProjectTableSettings(
        [&](const wchar_t* key, const CString& value) { stored[key] = value.GetString(); }, settings);
    EXPECT_EQ(stored[L"strShowType"], L"1'0'1'1'");
    EXPECT_EQ(stored[L"strLineHeight"], L"12.5");
    EXPECT_EQ(stored[L"strFL"], L"1'30");
    EXPECT_EQ(stored[L"strHead"], L"1'序号'序号'20.000'1'名称'名称'30.000'1'数量'数量'20.000'1'单位'单位'20.000'1'"
                                  L"图例'图例'30.000'0'备注'备注'50.000'1");
    EXPECT_EQ(stored[L"strTextStyle"], L"Standard'7'Standard'3.5'3'Standard'3.5'4");
    const refitwork::SettingReader reader = [&](const wchar_t* key, CString& value) {
        auto it = stored.find(key);
        if (it == stored.end()) return false;
        value = it->second.c_str();
        return true;
    };
    refitwork::ProjectTableSettings back = refitwork::DefaultProjectTableSettings(L"Other");
    refitwork::ReadProjectTableSettings(reader, L"Other", back);
    std::map<std::wstring, std::wstring> again;
    refitwork::WriteProjectTableSettings(
        [&](const wchar_t* key, const CString& value) { again[key] = value.GetString(); }, back);
    EXPECT_EQ(again, stored);

    // Texts of the wrong form keep what was there; a damaged rows-per-block is 50.
    const struct {
        const wchar_t* key;
        const wchar_t* text;
    } kDamaged[] = {{L"strShowType", L"1'0'1"}, {L"strFL", L"1'0"}, {L"strTextStyle", L"A'7'B'3.5'4'C'3.5"}};
    for (const auto& d : kDamaged)
        stored[d.key] = d.text;
    refitwork::ProjectTableSettings damaged = refitwork::DefaultProjectTableSettings(L"Other");
    refitwork::ReadProjectTableSettings(reader, L"Other", damaged);
    EXPECT_EQ(damaged.showKinds[1], 1) << "three parts: the default";
    EXPECT_EQ(damaged.style.split, 1);
    EXPECT_EQ(damaged.style.rowsPerBlock, 50);
    EXPECT_EQ(damaged.style.titleStyle, L"Other");
    EXPECT_EQ(damaged.style.headAlign, 4);
}

} // namespace
