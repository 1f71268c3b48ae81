// RoadRebuild.xml as the module reads it: any bytes load or are refused, the
// lookups answer without faults, and a section written from its own rows
// reads back the same.
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "refitwork/catalogue/tinyxmlfile.h"

#include "base/codepage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The static makes one folder on first use and keeps it for the whole run, so every input reuses
// the same path.
const fuzzscratch::Folder& Scratch() {
    static const fuzzscratch::Folder folder("rebuildsettings");
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The first seed has one area type with all eight fields and so gets as far as the write
    // below. The second has a comment, a section name in lower case and a single field.
    const wchar_t* texts[] = {
        L"<?xml version=\"1.0\" encoding=\"GBK\"?><RoadRebuild FileVer=\"1.0\"><AreaTypes><AreaType><ID>{A}</ID>"
        L"<Name>路面</Name><LayerName>0</LayerName><Color>256</Color><Pattern>SOLID</Pattern>"
        L"<PatternScale>1.0</PatternScale><PatternAngle>0</PatternAngle><Units>平方米</Units></AreaType>"
        L"</AreaTypes><CurveTypes/><UnitTypes/><AreaLabel><Prefix>A=</Prefix></AreaLabel><CurveLabel/>"
        L"<UnitLabel><TextStyleName>S</TextStyleName><TextHeight>2.5</TextHeight></UnitLabel></RoadRebuild>",
        L"<RoadRebuild><!-- c --><areatypes><AreaType><ID>x</ID></AreaType></areatypes></RoadRebuild>",
    };
    int n = 0;
    for (const wchar_t* text : texts)
        fuzzseeds::Write("settings" + std::to_string(++n) + ".xml", platform::WideToAnsi(text));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string native = Scratch().Path() + "/RoadRebuild.xml";
    // The stream is a temporary, so the file is flushed and closed before the parser opens it.
    // Truncating removes the rest of a longer earlier input.
    std::ofstream(native, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const std::wstring path = platform::Utf8ToWide(native);
    CStringArray rows;
    int fields = 0;
    {
        // The block ends the first reader's life before the file is read again.
        refitwork::CTinyXmlFile file(path.c_str());
        CStringArray values;
        CString value;
        file.GetItemValue(value, L"路面", L"Name", refitwork::kAreaTypes);
        file.GetItemValue(value, L"256", L"ID", L"");
        file.GetFieldValues(values, L"Name", L"");
        file.GetSectionTexts(values, refitwork::kUnitLabel);
        file.GetSectionValue(value, refitwork::kAreaLabel, L"Prefix");
        fields = file.GetSectionItems(rows, refitwork::kAreaTypes);
        // Only rows of eight fields are written back; other input has done its work once the
        // lookups have returned.
        if (!file.HasDocument() || fields != 8 || rows.GetSize() % 8 != 0) return 0;
        if (!file.WriteTypeSection(refitwork::kAreaTypes, rows)) return 0; // a text GBK cannot hold
    }
    refitwork::CTinyXmlFile again(path.c_str());
    CStringArray back;
    again.GetSectionItems(back, refitwork::kAreaTypes);
    // Compares the number of texts, not their contents; the abort is what the fuzzer records as a
    // failure.
    if (back.GetSize() != rows.GetSize()) std::abort();
    return 0;
}
