// The rebuild module's test fixture: the road product in the sandbox with a
// user settings folder of its own, and the catalogue RoadRebuild.xml
// written there in GBK, as the module's tests use it.
#pragma once

#include "roadtest/projecttest.h"
#include "testkit/sandbox.h"

#include <filesystem>
#include <string>

namespace rebuildtest {

inline constexpr const wchar_t* kUserSettings = L"T:\\Home\\Settings";
inline constexpr const wchar_t* kUserXml = L"T:\\Home\\Settings\\RoadRebuild.xml";
inline constexpr const wchar_t* kPaveId = L"{1A2B3C4D-0001-4a0b-8C0D-0E0F10111201}";
inline constexpr const wchar_t* kWalkId = L"{1A2B3C4D-0002-4a0b-8C0D-0E0F10111202}";
inline constexpr const wchar_t* kKerbId = L"{1A2B3C4D-0003-4a0b-8C0D-0E0F10111203}";
inline constexpr const wchar_t* kWellId = L"{1A2B3C4D-0004-4a0b-8C0D-0E0F10111204}";

// Two area types (a solid one by layer, a pattern one in colour 3), one
// curve type, one unit type and the three label sections, with a comment
// between the sections.
inline std::wstring CatalogueXml() {
    return L"<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n"
           L"<RoadRebuild FileVer=\"2.1\">\r\n"
           L"  <AreaTypes>\r\n"
           L"    <AreaType><ID>" + std::wstring(kPaveId) +
           L"</ID><Name>路面</Name><LayerName>RR-PAVE</LayerName><Color>ByLayer</Color>"
           L"<Pattern>SOLID</Pattern><PatternScale>1.0</PatternScale><PatternAngle>0</PatternAngle>"
           L"<Units>平方米</Units></AreaType>\r\n"
           L"    <AreaType><ID>" + std::wstring(kWalkId) +
           L"</ID><Name>人行道</Name><LayerName>RR-WALK</LayerName><Color>3</Color>"
           L"<Pattern>ANSI31</Pattern><PatternScale>2.0</PatternScale><PatternAngle>45</PatternAngle>"
           L"<Units>平方米</Units></AreaType>\r\n"
           L"  </AreaTypes>\r\n"
           L"  <!-- the length types -->\r\n"
           L"  <CurveTypes>\r\n"
           L"    <CurveType><ID>" + std::wstring(kKerbId) +
           L"</ID><Name>Kerb</Name><LayerName>RR-KERB</LayerName><Color>1</Color>"
           L"<Linetype>CONTINUOUS</Linetype><LineWeight>25</LineWeight><Units>米</Units></CurveType>\r\n"
           L"  </CurveTypes>\r\n"
           L"  <UnitTypes>\r\n"
           L"    <UnitType><ID>" + std::wstring(kWellId) +
           L"</ID><Name>检查井</Name><LayerName>RR-WELL</LayerName><Color>ByBlock</Color>"
           L"<Mark>默认标记</Mark><InsertScale>1.0</InsertScale><Units>个</Units></UnitType>\r\n"
           L"  </UnitTypes>\r\n"
           L"  <AreaLabel><Prefix>面积=</Prefix><Precision>0.00</Precision><TextStyleName>Standard</TextStyleName>"
           L"<TextHeight>2.5</TextHeight><IsDimStyle>0</IsDimStyle></AreaLabel>\r\n"
           L"  <CurveLabel><Prefix>长=</Prefix><Precision>0.0</Precision><TextStyleName>Standard</TextStyleName>"
           L"<TextHeight>3</TextHeight><IsDimStyle>1</IsDimStyle></CurveLabel>\r\n"
           L"  <UnitLabel><TextStyleName>HZ</TextStyleName><TextHeight>2.5</TextHeight></UnitLabel>\r\n"
           L"</RoadRebuild>\r\n";
}

class RebuildTest : public roadtest::ProjectTest {
protected:
    const wchar_t* UserSettingsDir() const override { return kUserSettings; }
    void SetUp() override {
        ProjectTest::SetUp();
        std::filesystem::create_directories(Native(kUserSettings));
    }
    // The user copy of the catalogue.
    void WriteCatalogue(const std::wstring& text = CatalogueXml()) { suitetest::WriteText(kUserXml, text); }
    // The user copy of the mark library: the installation's own.
    static void CopyShippedMarkLibrary() {
        const std::filesystem::path shipped =
            suitetest::SourceRoot() / "design/refitwork/data/VedUdedIzaduzo/sys/UnitMark.dwg";
        std::filesystem::copy_file(shipped, Native(std::wstring(kUserSettings) + L"\\UnitMark.dwg"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

} // namespace rebuildtest
