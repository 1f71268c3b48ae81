// The property configuration reader: every file either leaves the
// configuration it loads into as it was, or replaces its categories with
// records whose patterns are upper case; nothing it holds makes it crash.
#include "fuzzseeds.h"
#include "attrpalette/properties/propconfig.h"

#include "xml/msxml.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Flattens a configuration to one string, so that two states can be compared with a plain string
// comparison. A category "a" with entities "b" and "c" adds "{a[b][c]}". Filters and properties
// are not part of it, so a difference there alone gives the same string.
std::wstring Summary(const tagOZMAllCategorys& config) {
    std::wstring out = std::wstring(config.FileVer) + L"|" + std::to_wstring(config.InterfaceColor) + L"|" +
                       std::wstring(config.ExtendCmd);
    for (INT_PTR c = 0; c < config.categories.GetSize(); ++c) {
        const tagOZMCategory& category = config.categories[c];
        out += L"{" + std::wstring(category.Name);
        for (INT_PTR e = 0; e < category.entities.GetSize(); ++e)
            out += L"[" + std::wstring(category.entities[e].Name) + L"]";
        out += L"}";
    }
    return out;
}

// MakeUpper changes its string in place, so it works on a copy. Empty text passes, and so do
// characters without case, such as the "*" of a pattern.
bool IsUpper(const CString& text) {
    CString upper = text;
    upper.MakeUpper();
    return upper == text;
}

// The state each load starts from. It is filled on purpose: a load that emptied the configuration
// and then failed would lose "{kept}" from the summary.
tagOZMAllCategorys Before() {
    tagOZMAllCategorys config;
    config.FileVer = L"before";
    config.ExtendCmd = L"PROPS";
    tagOZMCategory category;
    category.Name = L"kept";
    config.categories.Add(category);
    return config;
}

// A configuration written through the DOM: two categories, filters,
// properties with their ways.
void WriteSeed(const std::string& path) {
    MSXML2::IXMLDOMDocumentPtr doc;
    // Without a DOM no seed is written, and fuzzing goes on without it.
    if (FAILED(doc.CreateInstance(__uuidof(MSXML2::DOMDocument)))) return;
    // Returns the appended node, so calls can nest; with the document itself as parent it makes
    // the root.
    auto element = [&](MSXML2::IXMLDOMNode* parent, const wchar_t* name) {
        MSXML2::IXMLDOMElementPtr e = doc->createElement(name);
        parent->appendChild(e);
        return e;
    };
    MSXML2::IXMLDOMElementPtr root = element(doc, L"Categorys");
    root->setAttribute(L"FileVer", L"1.0");
    root->setAttribute(L"InterfaceColor", L"14548969");
    root->setAttribute(L"ExtendCmd", L"PROPS");
    for (const wchar_t* type : {L"line", L"insert"}) {
        MSXML2::IXMLDOMElementPtr category = element(root, L"Category");
        category->setAttribute(L"Name", type);
        MSXML2::IXMLDOMElementPtr format = element(category, L"Format");
        element(format, L"EntityNameStart")->Puttext(L"【%s】");
        element(format, L"EntityNameEnd")->Puttext(L"--");
        element(format, L"PropertyName")->Puttext(L"%s：");
        element(format, L"PropertyValue")->Puttext(L"%s");
        MSXML2::IXMLDOMElementPtr entity = element(element(category, L"Entitys"), L"Entity");
        entity->setAttribute(L"Name", L"路");
        MSXML2::IXMLDOMElementPtr filter = element(entity, L"Filter");
        filter->setAttribute(L"Type", type);
        // Lower case on purpose: after a load that keeps this filter, its layer has to come back
        // as "ROAD*" to pass the target's check.
        filter->setAttribute(L"Layer", L"road*");
        filter->setAttribute(L"BlockName", L"pin");
        filter->setAttribute(L"AppName", L"ravov");
        filter->setAttribute(L"GroupCode", L"1000");
        MSXML2::IXMLDOMElementPtr property = element(element(entity, L"Propertys"), L"Property");
        property->setAttribute(L"Name", L"宽");
        MSXML2::IXMLDOMElementPtr way = element(property, L"XData");
        way->setAttribute(L"AppName", L"RAVOV");
        way->setAttribute(L"GroupCode", L"1000");
        way->setAttribute(L"ValueIndex", L"1");
        way->setAttribute(L"Scale", L"0.5");
    }
    doc->save(_variant_t(path.c_str()));
}

} // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    WriteSeed(fuzzseeds::Folder() + "/seed-config.xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* tmp = std::getenv("TMPDIR");
    // The process id keeps fuzzers running side by side off each other's file.
    const std::string path =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/propconfig-fuzz-" + std::to_string(getpid()) + ".xml";
    // The temporary stream closes at the end of this statement, so the whole input is on disk
    // before the load opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    tagOZMAllCategorys config = Before();
    const std::wstring before = Summary(config);
    const std::wstring widePath(path.begin(), path.end());
    // The second summary is taken only when the load reports failure; abort is what libFuzzer
    // records as a crash.
    if (!OZMLoadConfig(widePath.c_str(), config) && Summary(config) != before) std::abort();
    // After a failed load this finds nothing to check, since "kept" has no entities.
    for (INT_PTR c = 0; c < config.categories.GetSize(); ++c)
        for (INT_PTR e = 0; e < config.categories[c].entities.GetSize(); ++e) {
            const tagOZMEntityFilterWay& f = config.categories[c].entities[e].filter;
            if (!IsUpper(f.Type) || !IsUpper(f.Layer) || !IsUpper(f.BlockName) || !IsUpper(f.AppName))
                std::abort();
        }
    std::remove(path.c_str());
    return 0;
}
