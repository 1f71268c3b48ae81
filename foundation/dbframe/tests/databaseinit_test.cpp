// The drawing template: what a drawing lacks of its layers and text styles
// is added, what it has is left alone; without a readable template the
// built-in text style "KvStandard".
#include "databasedata.h"
#include "databaseinit.h"

#include "dbframe/civilvars.h"
#include "dbframe/dbutil.h"

#include "db/cmcolor.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Checks how a drawing template in XML, or the built-in defaults, turns into layers, text styles
// and set-up variables. CDatabaseInitData is first filled by load or setDefaults, then applyTo
// adds to a database whatever it lacks by name. The fixture writes template texts below the test's
// own folder and opens table records for inspection. Its drawing already got the built-in style
// and set-up object when the module loaded, so tests of a first set-up make a fresh database. The
// last test runs the console host and reads the DXF it saved.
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
        // Binary mode keeps the UTF-8 text byte for byte. The stream is a temporary and closes at
        // the end of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.wstring();
    }

    // Gives the record open for read, which the caller must close, or null when the table or the
    // style is not there.
    AcDbTextStyleTableRecord* OpenStyle(const wchar_t* name) {
        AcDbTextStyleTable* table = nullptr;
        if (Db()->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return nullptr;
        AcDbTextStyleTableRecord* style = nullptr;
        // The status is not needed: a missing name leaves the pointer null. The record stays open
        // after the table is closed.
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
    // The template gives KV_KEPT no colour, so a layer replaced by the template's would lose this
    // 5.
    blue.setColorIndex(5);
    kept->setColor(blue);
    ASSERT_EQ(layers->add(kept), Acad::eOk);
    kept->close();
    // applyTo has to open the layer table itself, which it could not do while the table is open
    // for write here.
    layers->close();

    Tarvel::CDatabaseInitData data;
    ASSERT_TRUE(data.load(Write("DatabaseTemplate.xml", kTemplate).c_str()));
    EXPECT_EQ(data.GetLayerCount(), 2);     // the blank name is skipped
    EXPECT_EQ(data.GetTextStyleCount(), 2); // no font file or no name: skipped
    ASSERT_EQ(data.applyTo(Db()), Acad::eOk);

    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(layers->getAt(L"KV_KEPT", layer, AcDb::kForRead), Acad::eOk);
    layers->close();
    EXPECT_EQ(layer->color().colorIndex(), 5);
    layer->close();
    // The template pads this name with spaces, so finding it shows that names are trimmed.
    EXPECT_TRUE(HasLayer(L"KV_ADDED"));
    EXPECT_FALSE(HasLayer(L"KvNoFile"));

    AcDbTextStyleTableRecord* trueType = OpenStyle(L"KvTrueType");
    ASSERT_NE(trueType, nullptr);
    wchar_t* typeface = nullptr;
    // Both start as the opposite of what is expected, so the false values below must come from
    // font().
    bool bold = true, italic = true;
    int charset = 0, pitch = -1;
    ASSERT_EQ(trueType->font(typeface, bold, italic, charset, pitch), Acad::eOk);
    EXPECT_EQ(std::wstring(typeface ? typeface : L""), L"仿宋");
    // font() allocates the typeface name and the caller has to free it.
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
    // Style and file names are trimmed as well: the template has spaces around both.
    EXPECT_EQ(std::wstring(shape->fileName()), L"txt.shx");
    EXPECT_EQ(std::wstring(shape->bigFontFileName()), L"hztxt.shx");
    // The template gives this style no text size, and 1.0 is what it gets then.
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
    // The second text is well-formed but has another root element, and the third ends before its
    // elements are closed.
    const Row rows[] = {
        {"missing.xml", nullptr, 1},
        {"foreign.xml", "<?xml version=\"1.0\"?><Other><Layers><Layer Name=\"X\"/></Layers></Other>", 0},
        {"broken.xml", "<DatabaseTemplate><Layers>", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tarvel::CDatabaseInitData data;
        // Puts one text style in before the load, so the count afterwards tells whether a failed
        // load threw it away.
        data.setDefaults();
        // Without a text only the path is made and nothing is written, so the load meets a missing
        // file.
        std::wstring path = row.text ? Write(row.name, row.text) : (m_root / row.name).wstring();
        EXPECT_FALSE(data.load(path.c_str()));
        EXPECT_EQ(data.GetTextStyleCount(), row.stylesAfter);
        // The layer under the foreign root must not be picked up, though its element is named as
        // in a real template.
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
    // OpenStyle opens for read, and a change needs the record open for write.
    style->upgradeOpen();
    // Different from the built-in 0.8, so writing the defaults over the style would show.
    style->setXScale(1.5);
    style->close();
    ASSERT_NE(Tarvel::getDatabaseInitData(), nullptr);
    EXPECT_EQ(Tarvel::getDatabaseInitData()->GetTextStyleName(), CString(L"KvStandard"));
    // Runs the initialisation a second time on a drawing that already has the style.
    ASSERT_EQ(Tarvel::getBaseEventReactor()->initializeDatabase(Db()), Acad::eOk);
    style = OpenStyle(L"KvStandard");
    ASSERT_NE(style, nullptr);
    EXPECT_DOUBLE_EQ(style->xScale(), 1.5);
    style->close();
}

TEST_F(DatabaseInitTest, TheTemplateIsLookedForBesideTheModule) {
    std::filesystem::path path(Tarvel::DatabaseTemplatePath().GetString());
    EXPECT_EQ(path.filename(), "DatabaseTemplate.xml");
    // Finding the module's library in the same folder ties the path to the module and not to the
    // current directory.
    EXPECT_TRUE(std::filesystem::exists(path.parent_path() / "libdbframe.so"));
}

// Covers the ways a variable can be written: known names in another case or with spaces around
// them, type names in any case, a string with spaces that count, a type that is not supported and
// a blank name. The text style variable names a style from the same template.
const char* const kSetupTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<DatabaseTemplate>
  <TextStyles>
    <TextStyle Name="KvTemplate" FontFileName="txt.shx"/>
  </TextStyles>
  <Objects>
    <DbVarsDwgSetup>
      <Var Name="DrawingScale" Type="double">500</Var>
      <Var Name=" PRECISION " Type="double">4</Var>
      <Var Name="textstyle" Type="string">KvTemplate</Var>
      <Var Name="桩号前缀" Type="String"> K </Var>
      <Var Name="Offset" Type="double">2.5</Var>
      <Var Name="Count" Type="INT">7</Var>
      <Var Name="Ignored" Type="bool">1</Var>
      <Var Name="  " Type="int">9</Var>
    </DbVarsDwgSetup>
  </Objects>
</DatabaseTemplate>
)";

TEST_F(DatabaseInitTest, ADrawingWithoutASetUpObjectGetsTheTemplatesValues) {
    Tarvel::CDatabaseInitData data;
    ASSERT_TRUE(data.load(Write("DatabaseTemplate.xml", kSetupTemplate).c_str()));
    // Built with its default contents, so that it has the symbol tables to which the styles are
    // added.
    AcDbDatabase fresh(true, true);
    // Making a database does not make the set-up object; if it did, applyTo would keep that object
    // and none of the template's values would arrive.
    ASSERT_TRUE(Tarvel::CCivilDbVarsDwgSetup::GetVarsId(&fresh, false).isNull());
    ASSERT_EQ(data.applyTo(&fresh), Acad::eOk);
    Tarvel::CCivilDbVarsDwgSetup* setup = Tarvel::CCivilDbVarsDwgSetup::GetVars(AcDb::kForRead, &fresh);
    ASSERT_NE(setup, nullptr);
    // The three known names fill the object's own settings: scale 500, precision 4 although it is
    // given as a double, and the style.
    EXPECT_DOUBLE_EQ(setup->GetDrawingScale(), 500.0);
    EXPECT_DOUBLE_EQ(setup->GetTextHeight(), 3.0); // not in the template
    EXPECT_EQ(setup->GetPrecision(), 4);
    AcDbObjectId style;
    ASSERT_EQ(SymbolTableGetAt(AcDbTextStyleTableRecord::desc(), L"KvTemplate", style, &fresh), Acad::eOk);
    // The template gives a name and the object holds an id, so KvTemplate must be in the table
    // before the variable can be resolved.
    EXPECT_EQ(setup->GetTextStyleId(), style);
    CString text;
    long count = 0;
    double offset = 0;
    EXPECT_EQ(setup->GetString(L"桩号前缀", text), Acad::eOk);
    // Names are trimmed, string values are not.
    EXPECT_EQ(text, L" K ");
    EXPECT_EQ(setup->GetReal(L"Offset", offset), Acad::eOk);
    EXPECT_DOUBLE_EQ(offset, 2.5);
    EXPECT_EQ(setup->GetInteger(L"Count", count), Acad::eOk);
    EXPECT_EQ(count, 7);
    // A variable whose type is not supported is dropped, not stored under some other type.
    EXPECT_EQ(setup->GetInteger(L"Ignored", count), Acad::eKeyNotFound);
    // The value went into the precision setting and is not kept a second time as a free variable.
    EXPECT_EQ(setup->GetReal(L"PRECISION", offset), Acad::eKeyNotFound);
    setup->close();

    // A drawing that has a set-up object keeps it as it is.
    ASSERT_EQ(data.applyTo(Db()), Acad::eOk);
    setup = Tarvel::CCivilDbVarsDwgSetup::GetVars(AcDb::kForRead, Db());
    ASSERT_NE(setup, nullptr);
    // The template says 500, so 1000 shows that the existing object was not touched.
    EXPECT_DOUBLE_EQ(setup->GetDrawingScale(), 1000.0);
    EXPECT_EQ(setup->GetPrecision(), 3);
    setup->close();
}

TEST_F(DatabaseInitTest, TheBuiltInStyleTakesTheHostsChineseBigFontWhenTheHostHasIt) {
    const char* saved = getenv("ACAD");
    // Copied at once, because setenv may change or free the text that getenv points to.
    const std::string restore = saved ? saved : "";
    std::filesystem::create_directories(m_root / "fonts");
    struct Row {
        bool installed;
        const wchar_t* bigFont;
    };
    // The order matters: the font file written for the second row stays in the folder, so the row
    // without it has to come first.
    for (const Row& row : {Row{false, L"gbcbig.shx"}, Row{true, L"hztxt.shx"}}) {
        SCOPED_TRACE(row.installed);
        // The content is no real font; that the file is there is enough for the style to take its
        // name.
        if (row.installed) std::ofstream(m_root / "fonts" / "hztxt.shx") << "font";
        // The search path has to be in place before the defaults are made and applied, since the
        // big font depends on what is found there.
        setenv("ACAD", (m_root / "fonts").string().c_str(), 1);
        Tarvel::CDatabaseInitData data;
        data.setDefaults();
        // A new database for each row, because one that already had KvStandard would keep its old
        // big font.
        AcDbDatabase fresh(true, true);
        ASSERT_EQ(data.applyTo(&fresh), Acad::eOk);
        AcDbTextStyleTable* table = nullptr;
        ASSERT_EQ(fresh.getTextStyleTable(table, AcDb::kForRead), Acad::eOk);
        AcDbTextStyleTableRecord* style = nullptr;
        ASSERT_EQ(table->getAt(L"KvStandard", style, AcDb::kForRead), Acad::eOk);
        table->close();
        EXPECT_EQ(std::wstring(style->bigFontFileName()), row.bigFont);
        // Taken while the record is open, to be compared with the style that the set-up object
        // refers to.
        const AcDbObjectId styleId = style->objectId();
        style->close();
        // The built-in set-up: scale 1000, text height 3, precision 3, in
        // that style.
        Tarvel::CCivilDbVarsDwgSetup* setup = Tarvel::CCivilDbVarsDwgSetup::GetVars(AcDb::kForRead, &fresh);
        ASSERT_NE(setup, nullptr);
        EXPECT_DOUBLE_EQ(setup->GetDrawingScale(), 1000.0);
        EXPECT_DOUBLE_EQ(setup->GetTextHeight(), 3.0);
        EXPECT_EQ(setup->GetPrecision(), 3);
        EXPECT_EQ(setup->GetTextStyleId(), styleId);
        setup->close();
    }
    // A variable that was not set is removed again, since an empty value is not the same as none.
    if (saved)
        setenv("ACAD", restore.c_str(), 1);
    else
        unsetenv("ACAD");
}

} // namespace

namespace {

// The console host with the module and no template beside it.
class HostDrawingTest : public suitetest::KitTest {
protected:
    HostDrawingTest() { m_expectDry = true; } // the host reads its script to the end
};

// The handle of the first record of the type in DXF text, or "".
std::string HandleOf(const std::string& text, const std::string& type) {
    // Matches the group code 0 line and the whole type line after it, so a longer type name that
    // begins the same is passed over. It relies on plain line feeds and on codes padded to three
    // places.
    const size_t at = text.find("\n  0\n" + type + "\n");
    if (at == std::string::npos) return "";
    const size_t code = text.find("\n  5\n", at);
    if (code == std::string::npos) return "";
    // The marker is five characters long: line feed, two spaces, the digit 5, line feed. From "\n
    // 5\n2A\n" the result is "2A".
    const size_t start = code + 5;
    return text.substr(start, text.find('\n', start) - start);
}

TEST_F(HostDrawingTest, AHostDrawingGetsKvStandardAndASetUpObjectThatASavedDxfKeeps) {
    // The script runs in the console host with the module loaded and leaves plain.dxf in the
    // test's folder.
    suitetest::HostRun run =
        suitetest::RunHostScript(L"(command \"saveas\" \"plain.dxf\")\n", {L"dbframe"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << std::string(failure.begin(), failure.end());
    std::ifstream file(m_root / "plain.dxf", std::ios::binary);
    ASSERT_TRUE(file);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The line feeds on both sides make this match a whole line, so a longer name that contains it
    // does not count.
    EXPECT_NE(text.find("\nKvStandard\n"), std::string::npos);
    EXPECT_NE(text.find("\nKV_CIVIL_DICTIONARY\n"), std::string::npos);
    const std::string setupHandle = HandleOf(text, "CIVIL_VARS_DWG_SETUP");
    ASSERT_FALSE(setupHandle.empty());

    // Reopened with the module, the drawing has the same set-up object.
    suitetest::Drawing drawing({L"dbframe"});
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
    Tarvel::CCivilDbVarsDwgSetup* setup = Tarvel::CCivilDbVarsDwgSetup::GetVars(AcDb::kForRead, &reopened);
    ASSERT_NE(setup, nullptr);
    wchar_t handle[20] = L"";
    setup->objectId().handle().getIntoAsciiBuffer(handle, 20);
    // An equal handle shows that the object was read from the file; one made anew on opening would
    // have a handle of its own. Handles are hexadecimal digits, so narrowing them loses nothing.
    EXPECT_EQ(std::string(handle, handle + std::wcslen(handle)), setupHandle);
    EXPECT_DOUBLE_EQ(setup->GetDrawingScale(), 1000.0);
    EXPECT_DOUBLE_EQ(setup->GetTextHeight(), 3.0);
    EXPECT_EQ(setup->GetPrecision(), 3);
    AcDbObjectId standard;
    ASSERT_EQ(SymbolTableGetAt(AcDbTextStyleTableRecord::desc(), L"KvStandard", standard, &reopened),
              Acad::eOk);
    // The style is compared by an id of the reopened drawing, so the reference was translated and
    // not merely kept.
    EXPECT_EQ(setup->GetTextStyleId(), standard);
    setup->close();
}

} // namespace
