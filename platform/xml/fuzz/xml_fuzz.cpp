// XML documents: bytes in any declared encoding either parse or are refused
// with a reason; a document that parsed writes bytes that parse again to the
// same text.
#include "fuzzseeds.h"
#include "xml/xmltree.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Documents our writer makes, in the encodings the suite's files use.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    const wchar_t* texts[] = {
        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Project Name=\"路\"><File Type=\"ICD\">a.icd</File>"
        L"<!-- note --><Empty/></Project>",
        L"<?xml version=\"1.0\" encoding=\"GB2312\"?><Root a=\"&amp;&lt;\"><![CDATA[x<y]]></Root>",
        L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><R><C k=\"1\">文本</C></R>",
    };
    int n = 0;
    for (const wchar_t* t : texts) {
        platform::xml::ParseError error;
        auto doc = platform::xml::ParseText(t, &error);
        if (doc) fuzzseeds::Write("doc" + std::to_string(++n) + ".xml", platform::xml::ToBytes(*doc, true));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::xml::ParseError error;
    auto doc = platform::xml::ParseBytes(bytes, &error);
    if (!doc) {
        if (error.code == 0) std::abort();
        return 0;
    }
    std::string saved = platform::xml::ToBytes(*doc, false);
    platform::xml::ParseError again;
    auto back = platform::xml::ParseBytes(saved, &again);
    if (!back) std::abort();
    std::string resaved = platform::xml::ToBytes(*back, false);
    if (resaved != saved) {
        fuzzseeds::Dump("first-save.xml", saved);
        fuzzseeds::Dump("second-save.xml", resaved);
        std::abort();
    }
    return 0;
}
