// Loading the property configuration from small files the tests write: what
// each file changes in a configuration loaded before it, where the file is
// looked for, and numbers read the same under a decimal-comma locale.
#include "attrpalette/properties/propconfig.h"
#include "attrpalette/properties/xmlarchive.h"

#include "commonkit/folders.h"
#include "commonkit/regkey.h"
#include "testkit/kittest.h"

#include "base/codepage.h"
#include "base/format.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <cstdlib>
#include <string>

namespace {

// The configuration as one line: the root's attributes, then each category
// {name formats [entity filter (property <way> ...) ...] ...}.
std::wstring Summary(const tagOZMAllCategorys& config) {
    // Both bars are written even when FileVer and ExtendCmd are empty, so a fresh configuration
    // reads "|14548969|" and a value that lands in the wrong field changes the line.
    std::wstring out = platform::Format(L"%s|%u|%s", config.FileVer.GetString(), config.InterfaceColor,
                                        config.ExtendCmd.GetString());
    for (INT_PTR c = 0; c < config.categories.GetSize(); ++c) {
        const tagOZMCategory& category = config.categories[c];
        // The four formats are separated by slashes, so unset ones can still be told apart: a
        // category C with none reads "{C ///}".
        out += platform::Format(L" {%s %s/%s/%s/%s", category.Name.GetString(),
                                category.EntityNameStart.GetString(), category.EntityNameEnd.GetString(),
                                category.PropertyName.GetString(), category.PropertyValue.GetString());
        for (INT_PTR e = 0; e < category.entities.GetSize(); ++e) {
            const tagOZMEntity& entity = category.entities[e];
            const tagOZMEntityFilterWay& f = entity.filter;
            // The filter's GroupCode comes last. An entity whose file gives no Filter therefore
            // reads "////-1": four empty texts and the default code.
            out += platform::Format(L" [%s %s/%s/%s/%s/%d", entity.Name.GetString(), f.Type.GetString(),
                                    f.Layer.GetString(), f.BlockName.GetString(), f.AppName.GetString(),
                                    f.GroupCode);
            for (INT_PTR i = 0; i < entity.items.GetSize(); ++i) {
                const tagOZMPropertyItem& item = entity.items[i];
                out += platform::Format(L" (%s %s/%s", item.Name.GetString(), item.PropertyName.GetString(),
                                        item.PropertyValue.GetString());
                for (INT_PTR w = 0; w < item.ways.GetSize(); ++w) {
                    const tagOZMPropertyFindWay& way = item.ways[w];
                    // %g drops trailing zeros, so a scale of 1.0 reads as 1 and one half as 0.5. A
                    // way without attributes other than GroupCode 8 reads "<,8,-1,1>".
                    out += platform::Format(L" <%s,%d,%d,%g>", way.AppName.GetString(), way.GroupCode,
                                            way.ValueIndex, way.Scale);
                }
                out += L")";
            }
            out += L"]";
        }
        out += L"}";
    }
    return out;
}

// The filter is written in small letters and the XData gives nothing but GroupCode. Loading this
// file thus also shows the upper-casing of Type and Layer and the defaults for AppName, ValueIndex
// and Scale.
const wchar_t* const kBaseFile =
    L"<Categorys FileVer=\"1\" InterfaceColor=\"255\" ExtendCmd=\"PROPS\">"
    L"<Category Name=\"C1\"><Format><EntityNameStart>S</EntityNameStart><EntityNameEnd>E</EntityNameEnd>"
    L"<PropertyName>N</PropertyName><PropertyValue>V</PropertyValue></Format>"
    L"<Entitys><Entity Name=\"E1\"><Filter Type=\"line\" Layer=\"axis*\"/>"
    L"<Propertys><Property Name=\"P1\"><XData GroupCode=\"8\"/></Property></Propertys></Entity></Entitys>"
    L"</Category></Categorys>";
// The formats S/E/N/V belong to the category, yet N/V appears again at P1, because an item
// receives the property formats of its category. Keep this line in step with kBaseFile: the cases
// below compare against it and cut pieces from it.
const wchar_t* const kBaseSummary = L"1|255|PROPS {C1 S/E/N/V [E1 LINE/AXIS*///-1 (P1 N/V <,8,-1,1>)]}";

class ConfigLoadTest : public suitetest::KitTest {
protected:
    // Writes the text as a UTF-8 file at the Windows path.
    static void WriteFile(const std::wstring& path, const std::wstring& text) {
        suitetest::WriteBytes(path, platform::WideToUtf8(text));
    }
    // Gives a configuration in which the root attributes, a category, an entity and a way are all
    // set, so a later load that wrongly keeps or clears something is visible. The checks are
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    static tagOZMAllCategorys LoadedBase() {
        WriteFile(L"T:\\cfg\\base.xml", kBaseFile);
        tagOZMAllCategorys config;
        EXPECT_TRUE(OZMLoadConfig(L"T:\\cfg\\base.xml", config));
        EXPECT_EQ(Summary(config), kBaseSummary);
        return config;
    }
};

TEST_F(ConfigLoadTest, AFreshConfigurationHoldsTheDefaults) {
    EXPECT_EQ(Summary(tagOZMAllCategorys()), L"|14548969|");
}

// Each row loads one file over the base configuration. A root of the right name replaces the
// categories even if it has none, while an absent root attribute keeps its earlier value. A file
// that cannot be parsed, or has another root, changes nothing.
TEST_F(ConfigLoadTest, EachFileChangesWhatItCarriesOverTheConfigurationBefore) {
    struct Case {
        const char* what;
        const wchar_t* file; // null: no file
        // The result expected from OZMLoadConfig. It is false just for the missing file; a file
        // that is not well-formed or fails halfway still gives true, so a caller cannot take true
        // to mean that everything was read.
        bool loaded;
        // The rows with a bad colour use substr(1) to swap the leading "1" of the base line for
        // "2". FileVer has been read by then, but the failure stops the root there: colour 255,
        // PROPS and category C1 all stay, and the file's ExtendCmd "X" is not taken.
        std::wstring summary;
    } cases[] = {
        {"no file", nullptr, false, kBaseSummary},
        {"not well-formed", L"<Categorys FileVer=\"2\"><Category>", true, kBaseSummary},
        {"another root", L"<Settings><Categorys FileVer=\"2\"/></Settings>", true, kBaseSummary},
        {"root attributes absent: the earlier ones stay, the categories go", L"<Categorys FileVer=\"3\"/>", true,
         L"3|255|PROPS"},
        {"a colour that is no number fails the root after FileVer",
         L"<Categorys FileVer=\"2\" InterfaceColor=\"blue\" ExtendCmd=\"X\"><Category Name=\"C2\"/></Categorys>",
         true, L"2" + std::wstring(kBaseSummary).substr(1)},
        {"a colour below 0", L"<Categorys FileVer=\"2\" InterfaceColor=\"-1\"/>", true,
         L"2" + std::wstring(kBaseSummary).substr(1)},
        {"a colour beyond 32 bits", L"<Categorys FileVer=\"2\" InterfaceColor=\"4294967296\"/>", true,
         L"2" + std::wstring(kBaseSummary).substr(1)},
        {"the largest colour", L"<Categorys InterfaceColor=\"4294967295\" ExtendCmd=\"\"/>", true,
         L"1|4294967295|"},
        {"a way that is no number ends the property's ways; the next property still loads",
         L"<Categorys><Category Name=\"C\"><Entitys><Entity Name=\"E\"><Propertys>"
         L"<Property Name=\"P\"><XData GroupCode=\"8\"/><XData AppName=\"A\" GroupCode=\"1000\" ValueIndex=\"2\""
         L" Scale=\"0.5\"/><XData GroupCode=\"x\"/><XData GroupCode=\"40\"/></Property>"
         L"<Property Name=\"Q\"><XData GroupCode=\"62\"/></Property>"
         L"</Propertys></Entity></Entitys></Category></Categorys>",
         true, L"1|255|PROPS {C /// [E ////-1 (P / <,8,-1,1> <A,1000,2,0.5>) (Q / <,62,-1,1>)]}"},
        {"of two Format elements the first is read; formats reach entities and items",
         L"<Categorys><Category Name=\"C\"><Format><EntityNameStart>a</EntityNameStart>"
         L"<PropertyValue>b</PropertyValue></Format><Format><EntityNameStart>x</EntityNameStart>"
         L"<EntityNameEnd>y</EntityNameEnd></Format><Entitys><Entity Name=\"E\"><Propertys>"
         L"<Property Name=\"P\"/></Propertys></Entity></Entitys></Category></Categorys>",
         true, L"1|255|PROPS {C a///b [E ////-1 (P /b)]}"},
        {"an entity without Filter keeps the default filter, a property without XData has no way",
         L"<Categorys><Category Name=\"C\"><Entitys><Entity Name=\"E\"><Propertys><Property Name=\"P\"/>"
         L"</Propertys></Entity><Entity Name=\"F\"><Filter BlockName=\"pin\" AppName=\"ozm\" GroupCode=\"1000\"/>"
         L"</Entity></Entitys></Category><Category Name=\"D\"/></Categorys>",
         true, L"1|255|PROPS {C /// [E ////-1 (P /)] [F //PIN/OZM/1000]} {D ///}"},
        {"a filter's GroupCode that is no number keeps the entity with the filter read so far",
         L"<Categorys><Category Name=\"C\"><Entitys><Entity Name=\"E\"><Filter Type=\"circle\" GroupCode=\"q\"/>"
         L"</Entity></Entitys></Category></Categorys>",
         true, L"1|255|PROPS {C /// [E CIRCLE////-1]}"},
        {"names are compared exactly", L"<Categorys><category Name=\"C\"/><Category Name=\"D\"/></Categorys>", true,
         L"1|255|PROPS {D ///}"},
    };
    for (const Case& c : cases) {
        // Loaded anew in each round, because the load under test changes the configuration in
        // place and one row's result would otherwise be the next row's starting point.
        tagOZMAllCategorys config = LoadedBase();
        const std::wstring path = L"T:\\cfg\\case.xml";
        if (c.file != nullptr) WriteFile(path, c.file);
        // The row without a file uses a different name, missing.xml, since case.xml may be left
        // from an earlier round.
        EXPECT_EQ(OZMLoadConfig(c.file != nullptr ? path.c_str() : L"T:\\cfg\\missing.xml", config), c.loaded)
            << c.what;
        EXPECT_EQ(Summary(config), c.summary) << c.what;
    }
}

// The entity s refers to a second file, and FileVer uses it inside its value. The result of the
// load is left unchecked, so refusing the document and loading it without that text both pass.
TEST_F(ConfigLoadTest, TheDocumentTypeIsNeverResolved) {
    // Written to the same folder as dtd.xml, so the relative name in the entity would lead to an
    // existing file if the parser followed it.
    suitetest::WriteText(L"T:\\cfg\\secret.txt", L"SECRET");
    WriteFile(L"T:\\cfg\\dtd.xml", L"<?xml version=\"1.0\"?><!DOCTYPE Categorys [<!ENTITY s SYSTEM \"secret.txt\">]>"
                                   L"<Categorys FileVer=\"v&s;\"/>");
    tagOZMAllCategorys config;
    OZMLoadConfig(L"T:\\cfg\\dtd.xml", config);
    // Searches the whole value rather than comparing it, because the attribute also has the letter
    // v before the entity.
    EXPECT_EQ(std::wstring(config.FileVer).find(L"SECRET"), std::wstring::npos);
}

class ConfigPlaceTest : public ConfigLoadTest {
protected:
    // InstallDir names the value Install under HKCU. The test below leaves that value unset at
    // first and then writes it, which moves the search from no install folder to T:\Suite.
    std::optional<std::wstring> KitInitIni() const override {
        return L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=1\r\n"
               L"[Software]\r\nInstallDir=Install,HKCU\r\n";
    }
};

// The steps build on each other and must keep their order: first nothing is set, then an install
// folder is added, then a file beside the module.
TEST_F(ConfigPlaceTest, TheFileBesideTheModuleComesBeforeTheInstallFolders) {
    // With no install folder there is nothing to put in front, so the expected answer is the bare
    // relative path rather than an empty text.
    const std::wstring noInstall = L"sys\\VorlEntProperty.xml";
    EXPECT_EQ(std::wstring(OZMFindConfigFile(L"T:\\mod\\")), noInstall) << "no install folder";
    KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"Install", L"T:\\Suite");
    // Just the folder is made, not the sys file in it. The next check still expects the sys path,
    // so a path returned by OZMFindConfigFile does not prove that the file exists.
    suitetest::fs::create_directories(Native(L"T:\\Suite"));
    const std::wstring sysFile = L"T:\\Suite\\sys\\VorlEntProperty.xml";
    EXPECT_EQ(std::wstring(OZMFindConfigFile(L"T:\\mod\\")), sysFile) << "none beside the module";
    WriteFile(L"T:\\mod\\VorlEntProperty.xml", L"<Categorys/>");
    EXPECT_EQ(std::wstring(OZMFindConfigFile(L"T:\\mod\\")), L"T:\\mod\\VorlEntProperty.xml");
    // OZMConfigFile takes no folder and looks beside its own module, so the file just written to
    // T:\mod is not found and the install folder's path comes back.
    EXPECT_EQ(std::wstring(OZMConfigFile()), sysFile) << "the module's own folder holds none";
}

// A locale with a decimal comma: an installed one, or one made in the
// sandbox when the system has none.
bool UseDecimalCommaLocale(const suitetest::fs::path& folder, suitetest::EnvGuard& env) {
    // setlocale returns null for a locale that is not installed and leaves the current one in
    // place. On success the change holds for the whole process, so the caller has to set "C"
    // again.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) return true;
    const suitetest::fs::path made = folder / "locales";
    suitetest::fs::create_directories(made);
    // The -c option makes localedef write its output despite warnings. The output folder carries
    // the locale's name because setlocale looks for that name below LOCPATH.
    const std::string command =
        "localedef -c -i de_DE -f UTF-8 '" + (made / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    [[maybe_unused]] const int status = std::system(command.c_str()); // warnings do not matter
    // Must come before the next setlocale, which reads LOCPATH to find the locale just made. That
    // call also decides the result, so a failed command simply gives false.
    env.Set("LOCPATH", made.string());
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

TEST_F(ConfigLoadTest, NumbersReadTheSameUnderADecimalCommaLocale) {
    // Skipping here needs no reset: false means that no setlocale call succeeded, so the numeric
    // locale is still the earlier one.
    if (!UseDecimalCommaLocale(m_root, SandboxEnv())) GTEST_SKIP() << "no locale with a decimal comma";
    WriteFile(L"T:\\cfg\\scale.xml",
              L"<Categorys InterfaceColor=\"12\"><Category Name=\"C\"><Entitys><Entity Name=\"E\"><Propertys>"
              L"<Property Name=\"P\"><XData GroupCode=\"40\" Scale=\"0.5\"/><XData GroupCode=\"41\" Scale=\"2\"/>"
              L"</Property></Propertys></Entity></Entitys></Category></Categorys>");
    tagOZMAllCategorys config;
    const bool loaded = OZMLoadConfig(L"T:\\cfg\\scale.xml", config);
    // Built while the comma locale is still active, so the writing of 0.5 is covered as well as
    // the reading.
    const std::wstring summary = Summary(config);
    // Reset before the checks, so that the comma locale does not reach the tests that run later in
    // this process.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_TRUE(loaded);
    // A conversion using the locale's decimal sign would stop at the point in "0.5". The second
    // way, with scale 2, shows that whole numbers are unaffected too.
    EXPECT_EQ(summary, L"|12| {C /// [E ////-1 (P / <,40,-1,0.5> <,41,-1,2>)]}");
}

TEST(ZqVariantTest, ConversionsAndTheirFaults) {
    // Blanks around the digits are accepted, unlike the trailing letter in "1.5x" below.
    EXPECT_EQ(ZQ::CZqVariant(L" 42 ").ToInt(), 42);
    EXPECT_EQ(ZQ::CZqVariant(L"2.5").ToDouble(), 2.5);
    EXPECT_EQ(ZQ::CZqVariant(L"4294967295").ToUInt32(), 4294967295u);
    EXPECT_EQ(ZQ::CZqVariant(7).ToDouble(), 7.0);
    // True is stored as -1 in a VT_BOOL, and the text shows that stored number, not 1.
    EXPECT_EQ(std::wstring(ZQ::CZqVariant(1, VT_BOOL).ToString()), L"-1");
    // The explicit type selects the VT_UI4 constructor; a plain 9 would be an int.
    EXPECT_EQ(std::wstring(ZQ::CZqVariant(std::uint32_t{9}).ToString()), L"9");
    // The whole text must be a number with a point. "1,5" shows that a comma is neither a decimal
    // sign nor skipped, and "inf" is refused although the C library's own parser takes it.
    for (const wchar_t* bad : {L"", L"x", L"1,5", L"1.5x", L"inf"})
        EXPECT_THROW(ZQ::CZqVariant(bad).ToDouble(), _com_error) << platform::WideToUtf8(bad);
    EXPECT_THROW(ZQ::CZqVariant(L"-1").ToUInt32(), _com_error);
    // Fits an unsigned 32-bit number but lies above 2147483647, the largest int, so it must raise
    // an error rather than wrap to a negative value.
    EXPECT_THROW(ZQ::CZqVariant(L"3000000000").ToInt(), _com_error);
    // Here the constructor itself raises the error: an int may be held as VT_INT or VT_BOOL, and a
    // double, in the next check, as VT_R8 or VT_DATE.
    EXPECT_THROW(ZQ::CZqVariant(1, VT_BSTR), _com_error);
    EXPECT_THROW(ZQ::CZqVariant(1.0, VT_INT), _com_error);
}

} // namespace
