/*
 * Loads the settings XML into a TinyXML tree once and then answers lookups from that tree, handing
 * rows of fields to callers as flat string arrays. Section and field names are matched without
 * regard to case, and text is converted between the code page and wide characters on the way. The
 * type and label writers check the number of values and their characters first, then clear the
 * section, rebuild it in the order given by FieldsOf and save the whole document. If loading
 * failed there is no tree: the readers return 0 and Save fails with a message in m_error.
 */
#include "refitwork/catalogue/tinyxmlfile.h"

#include "base/codepage.h"
#include "base/guid.h"
#include "base/winconst.h"
#include "win/files.h"
#include "xml/tinyxmlfile.h"
#include "commonkit/strtools.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace refitwork {
namespace {

constexpr const char* kRootName = "RoadRebuild";
constexpr const char* kVersionAttribute = "FileVer";

CString Wide(const char* text) {
    return text != nullptr ? CString(platform::AnsiToWide(text).c_str()) : CString();
}

bool SameName(const char* element, const wchar_t* name) {
    return element != nullptr && name != nullptr && Wide(element).CompareNoCase(name) == 0;
}

bool Empty(const wchar_t* text) {
    return text == nullptr || *text == L'\0';
}

// The text of an element; empty when it has no text child.
CString TextOf(const TiXmlElement* element) {
    return element != nullptr ? Wide(element->GetText()) : CString();
}

// Takes null, so a failed ChildNamed can be passed straight in and the loop over it simply does
// not run.
const TiXmlElement* FirstChild(const TiXmlNode* node) {
    return node != nullptr ? node->FirstChildElement() : nullptr;
}

const TiXmlElement* Next(const TiXmlElement* element) {
    return element->NextSiblingElement();
}

// The first child element of that name (case ignored).
const TiXmlElement* ChildNamed(const TiXmlElement* parent, const wchar_t* name) {
    for (const TiXmlElement* child = FirstChild(parent); child != nullptr; child = Next(child))
        if (SameName(child->Value(), name)) return child;
    return nullptr;
}

// The text in the code page; false when a character has no place there.
bool Encode(const wchar_t* text, std::string& out) {
    // FromWide puts substitutes for characters the code page lacks and reports it here; such text
    // would not read back as it was written.
    bool replaced = false;
    out = platform::FromWide(text != nullptr ? text : L"", 0, &replaced);
    return !replaced;
}

// The index also drives the switches in ItemNameOf and FieldsOf, so a change to the order of
// kSectionOrder must be made in both.
int PositionOf(const wchar_t* section) {
    for (int i = 0; i < static_cast<int>(std::size(kSectionOrder)); ++i)
        if (CString(kSectionOrder[i]).CompareNoCase(section) == 0) return i;
    return -1;
}

} // namespace

// Null for label sections as well as unknown ones; the two writers use this to tell type sections
// from label sections.
const wchar_t* ItemNameOf(const wchar_t* section) {
    switch (PositionOf(section)) {
    case 0: return L"AreaType";
    case 1: return L"CurveType";
    case 2: return L"UnitType";
    default: return nullptr;
    }
}

std::span<const wchar_t* const> FieldsOf(const wchar_t* section) {
    switch (PositionOf(section)) {
    case 0: return kAreaTypeFields;
    case 1: return kCurveTypeFields;
    case 2: return kUnitTypeFields;
    case 3:
    case 4: return kLineLabelFields;
    case 5: return kUnitLabelFields;
    default: return {};
    }
}

CString NewTypeId() {
    GUID guid{};
    CoCreateGuid(&guid);
    CString text;
    // The third group is written in lower-case hex and the rest in upper case. GetItemValue
    // compares ids without regard to case, so the mix does not matter there.
    text.Format(L"{%08X-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned>(guid.Data1),
                static_cast<unsigned>(guid.Data2), static_cast<unsigned>(guid.Data3),
                static_cast<unsigned>(guid.Data4[0]), static_cast<unsigned>(guid.Data4[1]),
                static_cast<unsigned>(guid.Data4[2]), static_cast<unsigned>(guid.Data4[3]),
                static_cast<unsigned>(guid.Data4[4]), static_cast<unsigned>(guid.Data4[5]),
                static_cast<unsigned>(guid.Data4[6]), static_cast<unsigned>(guid.Data4[7]));
    return text;
}

CTinyXmlFile::CTinyXmlFile(const wchar_t* path) : m_path(path != nullptr ? path : L"") {
    // Kept local until a root element is found, so a non-null m_doc means the file was parsed and
    // had a root.
    auto doc = std::make_unique<TiXmlDocument>();
    if (!platform::xml::LoadTiXml(*doc, m_path.GetString())) return;
    const TiXmlElement* root = doc->FirstChildElement();
    if (root == nullptr) return;
    // A file with another root name is still kept, but its version stays empty and GetItemValue
    // finds nothing in it.
    if (std::string(root->Value()) == kRootName) m_fileVer = Wide(root->Attribute(kVersionAttribute));
    m_doc = std::move(doc);
}

CTinyXmlFile::~CTinyXmlFile() = default;

TiXmlElement* CTinyXmlFile::Root() const {
    return m_doc != nullptr ? m_doc->FirstChildElement() : nullptr;
}

// Only looks; Section is the one that also creates.
TiXmlElement* CTinyXmlFile::FindSection(const wchar_t* name) const {
    return const_cast<TiXmlElement*>(ChildNamed(Root(), name));
}

// With a section, the key is compared with the ID and Name fields of its items; without one, with
// every field of every item in all sections. The first match decides. On 0 the value is left as it
// was.
int CTinyXmlFile::GetItemValue(CString& value, const wchar_t* key, const wchar_t* field,
                               const wchar_t* section) const {
    const TiXmlElement* root = Root();
    if (root == nullptr || std::string(root->Value()) != kRootName || key == nullptr) return 0;
    const auto answer = [&](const TiXmlElement* item) {
        // If the matched item lacks the field the answer is 0; later items with the same key are
        // not tried.
        const TiXmlElement* found = ChildNamed(item, field);
        if (found == nullptr) return 0;
        value = TextOf(found);
        return 1;
    };
    if (!Empty(section)) {
        const TiXmlElement* named = ChildNamed(root, section);
        for (const TiXmlElement* item = FirstChild(named); item != nullptr; item = Next(item))
            for (const TiXmlElement* f = FirstChild(item); f != nullptr; f = Next(f))
                if ((SameName(f->Value(), L"ID") || SameName(f->Value(), L"Name")) &&
                    TextOf(f).CompareNoCase(key) == 0)
                    return answer(item);
        return 0;
    }
    // Label sections drop out by themselves: their fields sit directly under the section and have
    // no child elements to compare.
    for (const TiXmlElement* s = FirstChild(root); s != nullptr; s = Next(s))
        for (const TiXmlElement* item = FirstChild(s); item != nullptr; item = Next(item))
            for (const TiXmlElement* f = FirstChild(item); f != nullptr; f = Next(f))
                if (TextOf(f).CompareNoCase(key) == 0) return answer(item);
    return 0;
}

// 0 means only that there is no document. A foreign root or a missing section gives 1 with nothing
// added, and an item without the field is passed over, so positions in the array need not match
// the items.
int CTinyXmlFile::GetFieldValues(CStringArray& values, const wchar_t* field, const wchar_t* section) const {
    const TiXmlElement* root = Root();
    if (root == nullptr) return 0;
    if (std::string(root->Value()) != kRootName) return 1;
    const auto read = [&](const TiXmlElement* s) {
        for (const TiXmlElement* item = FirstChild(s); item != nullptr; item = Next(item))
            if (const TiXmlElement* f = ChildNamed(item, field)) values.Add(TextOf(f));
    };
    if (!Empty(section)) {
        read(ChildNamed(root, section));
        return 1;
    }
    for (const TiXmlElement* s = FirstChild(root); s != nullptr; s = Next(s))
        read(s);
    return 1;
}

int CTinyXmlFile::GetSectionItems(CStringArray& values, const wchar_t* section) const {
    int fields = 0;
    for (const TiXmlElement* item = FirstChild(FindSection(section)); item != nullptr; item = Next(item)) {
        // Restarted for each item, so the result is the width of the last row: three items of 4
        // fields add 12 values and return 4. A caller can cut the array into rows only if the
        // items are equally long.
        fields = 0;
        for (const TiXmlElement* f = FirstChild(item); f != nullptr; f = Next(f)) {
            values.Add(TextOf(f));
            ++fields;
        }
    }
    return fields;
}

int CTinyXmlFile::GetSectionTexts(CStringArray& values, const wchar_t* section) const {
    const TiXmlElement* first = FirstChild(FindSection(section));
    if (first == nullptr) return 0;
    for (const TiXmlElement* f = first; f != nullptr; f = Next(f))
        values.Add(TextOf(f));
    return 1;
}

// For fields directly under the section, as WriteLabelSection lays them out.
int CTinyXmlFile::GetSectionValue(CString& value, const wchar_t* section, const wchar_t* field) const {
    const TiXmlElement* found = ChildNamed(FindSection(section), field);
    if (found == nullptr) return 0;
    value = TextOf(found);
    return 1;
}

TiXmlElement* CTinyXmlFile::Section(const wchar_t* name) {
    TiXmlElement* root = Root();
    if (root == nullptr || Empty(name)) return nullptr;
    if (TiXmlElement* found = FindSection(name)) return found;
    std::string encoded;
    const int position = PositionOf(name);
    // A known section is created with the spelling of kSectionOrder, whatever case the caller
    // used.
    if (!Encode(position >= 0 ? kSectionOrder[position] : name, encoded)) return nullptr;
    TiXmlElement made(encoded.c_str());
    // Before the first section that follows it in the order.
    if (position >= 0)
        for (TiXmlElement* s = root->FirstChildElement(); s != nullptr; s = s->NextSiblingElement()) {
            const int at = PositionOf(Wide(s->Value()));
            // With sections 0, 2 and 4 present, a new section 1 goes before 2. Unknown sections
            // have position −1 and are passed over. TinyXML inserts a copy, so the returned
            // pointer is the element in the tree and not the local one.
            if (at > position) return root->InsertBeforeChild(s, made)->ToElement();
        }
    return root->InsertEndChild(made)->ToElement();
}

int CTinyXmlFile::ClearSection(const wchar_t* section) {
    // Creates the section when it is missing, so 1 means that an empty section is there to be
    // filled.
    TiXmlElement* found = Section(section);
    if (found == nullptr) return 0;
    while (TiXmlElement* child = found->FirstChildElement())
        found->RemoveChild(child);
    return 1;
}

TiXmlElement* CTinyXmlFile::AppendField(TiXmlElement* parent, const wchar_t* name, const wchar_t* text) {
    std::string encodedName, encodedText;
    // Both texts are encoded before anything is inserted, so a failure leaves no field without its
    // text.
    if (parent == nullptr || !Encode(name, encodedName) || !Encode(text, encodedText)) return nullptr;
    TiXmlElement* field = parent->InsertEndChild(TiXmlElement(encodedName.c_str()))->ToElement();
    // An empty text adds no text child; TextOf reads such an element back as empty.
    if (!encodedText.empty()) field->InsertEndChild(TiXmlText(encodedText.c_str()));
    return field;
}

const wchar_t* CTinyXmlFile::Unencodable(const CStringArray& values) const {
    std::string encoded;
    // The pointer returned belongs to the array and holds only as long as the array is unchanged.
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        if (!Encode(values[i], encoded)) return values[i].GetString();
    return nullptr;
}

bool CTinyXmlFile::Save() {
    if (m_doc == nullptr) {
        m_error.Format(L"文件%s不能读取", m_path.GetString());
        return false;
    }
    // A file with the read-only attribute is not replaced, whoever runs.
    const DWORD attributes = GetFileAttributes(m_path);
    // The failure value has all its bits set, so it must be ruled out before the mask, or a file
    // that does not exist yet would count as read-only.
    const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (!readOnly && platform::xml::SaveTiXml(*m_doc, m_path.GetString())) return true;
    m_error.Format(L"保存文件%s失败!", m_path.GetString());
    return false;
}

// The values come row after row in the order of FieldsOf. An empty array passes the check and
// leaves the section empty.
bool CTinyXmlFile::WriteTypeSection(const wchar_t* section, const CStringArray& values) {
    const wchar_t* item = ItemNameOf(section);
    const std::span<const wchar_t* const> fields = FieldsOf(section);
    // The item name is tested first: an unknown section has no fields, and the remainder would
    // then divide by zero.
    if (item == nullptr || values.GetSize() % static_cast<INT_PTR>(fields.size()) != 0) {
        m_error.Format(L"%s的数据不完整", section != nullptr ? section : L"");
        return false;
    }
    // Checked before the section is cleared, so refused values leave the old entries in the tree.
    if (const wchar_t* text = Unencodable(values)) {
        m_error.Format(L"\"%s\"中有不能保存的字符!", text);
        return false;
    }
    // Without a document nothing can be cleared, and Save then returns false with its own message.
    if (ClearSection(section) == 0) return Save();
    TiXmlElement* target = Section(section);
    // Advanced by the inner loop, one step per field; the remainder check above keeps the last row
    // inside the array.
    for (INT_PTR at = 0; at < values.GetSize();) {
        std::string encoded;
        Encode(item, encoded);
        TiXmlElement* element = target->InsertEndChild(TiXmlElement(encoded.c_str()))->ToElement();
        for (const wchar_t* field : fields)
            AppendField(element, field, values[at++]);
    }
    return Save();
}

bool CTinyXmlFile::WriteLabelSection(const wchar_t* section, const CStringArray& values) {
    const std::span<const wchar_t* const> fields = FieldsOf(section);
    // Exactly one value per field, as a label section is a single record without item elements.
    // Type sections are refused here because they have an item name.
    if (ItemNameOf(section) != nullptr || fields.empty() ||
        values.GetSize() != static_cast<INT_PTR>(fields.size())) {
        m_error.Format(L"%s的数据不完整", section != nullptr ? section : L"");
        return false;
    }
    if (const wchar_t* text = Unencodable(values)) {
        m_error.Format(L"\"%s\"中有不能保存的字符!", text);
        return false;
    }
    if (ClearSection(section) == 0) return Save();
    TiXmlElement* target = Section(section);
    for (size_t i = 0; i < fields.size(); ++i)
        AppendField(target, fields[i], values[static_cast<INT_PTR>(i)]);
    return Save();
}

double CatalogueNumber(const CString& value, double fallback) {
    double read = 0;
    // Trims a copy, so the caller's string keeps its blanks.
    return KV::ReadPlainNumber(CString(value).Trim(), read) ? read : fallback;
}

int CatalogueInteger(const CString& value, int fallback) {
    const double read = CatalogueNumber(value, fallback);
    // The cast cuts towards zero: 12.9 gives 12 and −12.9 gives −12. The bound keeps values an int
    // cannot hold away from the cast; 2147483647 itself already gives the fallback.
    return std::fabs(read) < 2147483647.0 ? static_cast<int>(read) : fallback;
}

} // namespace refitwork
