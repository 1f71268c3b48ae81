// The drawing template: what a drawing lacks of its layers and text styles
// is added, what it has is left alone; without a readable template the
// built-in text style "KvStandard".
#include "databasedata.h"
#include "databaseinit.h"

#include "db/cmcolor.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

const char* const kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<DatabaseTemplate>
  <Layers>
    <Layer Name="KV_KEPT"/>
    <Layer Name="  KV_ADDED  "/>
    <Layer Name="   "/>
  </Layers>
  <TextStyles>
    <TextStyle Name="KvTrueType" Font="仿宋" FontFileName="txt.shx" TextSize="2.5" XScale="0.7"/>
    <TextStyle Name=" KvShape " FontFileName=" txt.shx " BigFontFileName="hztxt.shx" ObliquingAngle="0.25"/>
    <TextStyle Name="KvNoFile" Font="宋体"/>
    <TextStyle FontFileName="txt.shx"/>
  </TextStyles>
</DatabaseTemplate>
)";

class DatabaseInitTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }

    std::wstring Write(const std::string& name, const char* text) {
        std::filesystem::path path = m_root / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.wstring();
    }

    AcDbTextStyleTableRecord* OpenStyle(const wchar_t* name) {
        AcDbTextStyleTable* table = nullptr;
        if (Db()->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return nullptr;
        AcDbTextStyleTableRecord* style = nullptr;
        table->getAt(name, style, AcDb::kForRead);
        table->close();
        return style;
    }

    bool HasLayer(const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        if (Db()->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
        bool has = table->has(name);
        table->close();
        return has;
    }
};

TEST_F(DatabaseInitTest, ATemplateAddsWhatTheDrawingLacksAndKeepsWhatItHas) {
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* kept = new AcDbLayerTableRecord;
    kept->setName(L"KV_KEPT");
    AcCmColor blue;
    blue.setColorIndex(5);
    kept->setColor(blue);
    ASSERT_EQ(layers->add(kept), Acad::eOk);
    kept->close();
    layers->close();

    Tarvel::CDatabaseInitData data;
    ASSERT_TRUE(data.load(Write("DatabaseTemplate.xml", kTemplate).c_str()));
    EXPECT_EQ(data.GetLayerCount(), 2);      // the blank name is skipped
    EXPECT_EQ(data.GetTextStyleCount(), 2);  // no font file or no name: skipped
    ASSERT_EQ(data.applyTo(Db()), Acad::eOk);

    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(layers->getAt(L"KV_KEPT", layer, AcDb::kForRead), Acad::eOk);
    layers->close();
    EXPECT_EQ(layer->color().colorIndex(), 5);
    layer->close();
    EXPECT_TRUE(HasLayer(L"KV_ADDED"));
    EXPECT_FALSE(HasLayer(L"KvNoFile"));

    AcDbTextStyleTableRecord* trueType = OpenStyle(L"KvTrueType");
    ASSERT_NE(trueType, nullptr);
    wchar_t* typeface = nullptr;
    bool bold = true, italic = true;
    int charset = 0, pitch = -1;
    ASSERT_EQ(trueType->font(typeface, bold, italic, charset, pitch), Acad::eOk);
    EXPECT_EQ(std::wstring(typeface ? typeface : L""), L"仿宋");
    acutDelString(typeface);
    EXPECT_EQ(charset, 134);
    EXPECT_FALSE(bold);
    EXPECT_FALSE(italic);
    // Its shape font file is the host's default, not the template's.
    EXPECT_NE(std::wstring(trueType->fileName() ? trueType->fileName() : L""), L"txt.shx");
    EXPECT_DOUBLE_EQ(trueType->textSize(), 2.5);
    EXPECT_DOUBLE_EQ(trueType->xScale(), 0.7);
    trueType->close();

    AcDbTextStyleTableRecord* shape = OpenStyle(L"KvShape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(std::wstring(shape->fileName()), L"txt.shx");
    EXPECT_EQ(std::wstring(shape->bigFontFileName()), L"hztxt.shx");
    EXPECT_DOUBLE_EQ(shape->textSize(), 1.0);
    EXPECT_DOUBLE_EQ(shape->obliquingAngle(), 0.25);
    shape->close();
}

TEST_F(DatabaseInitTest, AMissingOrForeignTemplateIsRefused) {
    struct Row {
        const char* name;
        const char* text; // null: no file
        int stylesAfter;  // the defaults are kept only when there is no file
    };
    const Row rows[] = {
        {"missing.xml", nullptr, 1},
        {"foreign.xml", "<?xml version=\"1.0\"?><Other><Layers><Layer Name=\"X\"/></Layers></Other>", 0},
        {"broken.xml", "<DatabaseTemplate><Layers>", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tarvel::CDatabaseInitData data;
        data.setDefaults();
        std::wstring path = row.text ? Write(row.name, row.text) : (m_root / row.name).wstring();
        EXPECT_FALSE(data.load(path.c_str()));
        EXPECT_EQ(data.GetTextStyleCount(), row.stylesAfter);
        EXPECT_EQ(data.GetLayerCount(), 0);
    }
}

TEST_F(DatabaseInitTest, WithoutATemplateADrawingGetsKvStandardAndAnExistingOneStays) {
    // No template beside the module in the build: the drawing open at load
    // has the built-in style.
    AcDbTextStyleTableRecord* style = OpenStyle(L"KvStandard");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(std::wstring(style->fileName()), L"txt.shx");
    EXPECT_EQ(std::wstring(style->bigFontFileName()), L"gbcbig.shx");
    EXPECT_DOUBLE_EQ(style->xScale(), 0.8);
    style->close();

    style = OpenStyle(L"KvStandard");
    ASSERT_NE(style, nullptr);
    style->upgradeOpen();
    style->setXScale(1.5);
    style->close();
    ASSERT_NE(Tarvel::getDatabaseInitData(), nullptr);
    EXPECT_EQ(Tarvel::getDatabaseInitData()->GetTextStyleName(), CString(L"KvStandard"));
    ASSERT_EQ(Tarvel::getBaseEventReactor()->initializeDatabase(Db()), Acad::eOk);
    style = OpenStyle(L"KvStandard");
    ASSERT_NE(style, nullptr);
    EXPECT_DOUBLE_EQ(style->xScale(), 1.5);
    style->close();
}

TEST_F(DatabaseInitTest, TheTemplateIsLookedForBesideTheModule) {
    std::filesystem::path path(Tarvel::DatabaseTemplatePath().GetString());
    EXPECT_EQ(path.filename(), "DatabaseTemplate.xml");
    EXPECT_TRUE(std::filesystem::exists(path.parent_path() / "libdbframe.so"));
}

} // namespace
