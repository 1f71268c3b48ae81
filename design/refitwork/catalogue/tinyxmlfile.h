// RoadRebuild.xml: the rebuild type catalogue (sections AreaTypes,
// CurveTypes, UnitTypes) and the label settings (AreaLabel, CurveLabel,
// UnitLabel) under the root RoadRebuild with its FileVer.
//
// Every reader and writer goes through CTinyXmlFile. Section, item and field
// names, keys and texts compare without regard to case; only element
// children are visited, in document order, and the first match wins. Texts
// are held in the document in the ANSI code page (GBK); a text that the code
// page cannot hold is refused by the writers, never saved with replaced
// characters. The wrapper never saves on its own: a writer changes the
// document in memory and saves it once (through a temporary file renamed
// over the file), so a failed save leaves the file on disk as it was.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <memory>
#include <span>

class TiXmlDocument;
class TiXmlElement;

namespace refitwork {

// The six sections, in the order the file keeps them.
inline constexpr const wchar_t* kAreaTypes = L"AreaTypes";
inline constexpr const wchar_t* kCurveTypes = L"CurveTypes";
inline constexpr const wchar_t* kUnitTypes = L"UnitTypes";
inline constexpr const wchar_t* kAreaLabel = L"AreaLabel";
inline constexpr const wchar_t* kCurveLabel = L"CurveLabel";
inline constexpr const wchar_t* kUnitLabel = L"UnitLabel";
inline constexpr const wchar_t* kSectionOrder[] = {kAreaTypes, kCurveTypes, kUnitTypes,
                                                   kAreaLabel, kCurveLabel, kUnitLabel};

// The fields of each kind of item, in the order every item holds them (the
// settings pages read items by position).
inline constexpr const wchar_t* kAreaTypeFields[] = {L"ID",      L"Name",         L"LayerName",    L"Color",
                                                     L"Pattern", L"PatternScale", L"PatternAngle", L"Units"};
inline constexpr const wchar_t* kCurveTypeFields[] = {L"ID",       L"Name",       L"LayerName", L"Color",
                                                      L"Linetype", L"LineWeight", L"Units"};
inline constexpr const wchar_t* kUnitTypeFields[] = {L"ID",   L"Name",        L"LayerName", L"Color",
                                                     L"Mark", L"InsertScale", L"Units"};
inline constexpr const wchar_t* kLineLabelFields[] = {L"Prefix", L"Precision", L"TextStyleName", L"TextHeight",
                                                      L"IsDimStyle"};
inline constexpr const wchar_t* kUnitLabelFields[] = {L"TextStyleName", L"TextHeight"};

// The item element of a type section ("AreaType" for "AreaTypes"), null for
// a label section or an unknown name; the fields of a section's items (type
// sections) or of the section itself (label sections), empty when unknown.
const wchar_t* ItemNameOf(const wchar_t* section);
std::span<const wchar_t* const> FieldsOf(const wchar_t* section);

// A fresh type identifier: a GUID as "{XXXXXXXX-XXXX-xxxx-XXXX-XXXXXXXXXXXX}",
// the third group in lower-case hexadecimal.
CString NewTypeId();
// A number field of the catalogue (scale, angle, weight, colour, height), read
// by the row rule; a value that is empty or no number gives `fallback` (the
// entity keeps the host's own default for it).
double CatalogueNumber(const CString& value, double fallback = 0);
int CatalogueInteger(const CString& value, int fallback = 0);

class CTinyXmlFile {
public:
    // Loads the file; a file that cannot be read or parses without a root
    // element leaves the wrapper without a document (every read then finds
    // nothing and every write fails).
    explicit CTinyXmlFile(const wchar_t* path);
    virtual ~CTinyXmlFile();
    CTinyXmlFile(const CTinyXmlFile&) = delete;
    CTinyXmlFile& operator=(const CTinyXmlFile&) = delete;

    bool HasDocument() const { return m_doc != nullptr; }
    const CString& Path() const { return m_path; }
    // The root's FileVer; empty when the root is not RoadRebuild.
    const CString& FileVer() const { return m_fileVer; }

    // The text of `field` of the first item matching `key`: with a section
    // name an item of the first section of that name whose ID or Name is the
    // key, without one an item of any section with any field of that text.
    // 1 found; 0 not found (the value untouched), also when the root is not
    // RoadRebuild or the item lacks the field.
    int GetItemValue(CString& value, const wchar_t* key, const wchar_t* field, const wchar_t* section) const;
    // Appends the text of the first field named `field` of every item of the
    // section (of every section when the name is empty). 0 only without a
    // document.
    int GetFieldValues(CStringArray& values, const wchar_t* field, const wchar_t* section) const;
    // Appends every field text of every item, item after item. The number of
    // fields of the last item; 0 for a missing or empty section.
    int GetSectionItems(CStringArray& values, const wchar_t* section) const;
    // Appends the text of every child element of the section (the label
    // sections). 0 for a missing section or one without a child element.
    int GetSectionTexts(CStringArray& values, const wchar_t* section) const;
    // The text of the section's first child element named `field`. 1 found,
    // 0 not found.
    int GetSectionValue(CString& value, const wchar_t* section, const wchar_t* field) const;

    // Removes every child element of the section, in memory. A section the
    // file lacks is made again at its place in the order. 1, or 0 without a
    // document.
    int ClearSection(const wchar_t* section);

    // The writers of a whole section, each one save: the type section
    // rewritten from `values`, the fields of one item after another as
    // GetSectionItems gives them (FieldsOf(section) per item); a label
    // section from its field values in order. False, with LastError() saying
    // why, for values of another count, a text the code page cannot hold (the
    // document then unchanged), a file without a document or a failed save.
    bool WriteTypeSection(const wchar_t* section, const CStringArray& values);
    bool WriteLabelSection(const wchar_t* section, const CStringArray& values);

    // The building blocks of the writers: the section (made again at its
    // place when missing; null without a document), a child element with one
    // text (null when the text or the name cannot be held; nothing added
    // then) and the one save.
    TiXmlElement* Section(const wchar_t* name);
    TiXmlElement* AppendField(TiXmlElement* parent, const wchar_t* name, const wchar_t* text);
    bool Save();
    TiXmlDocument* Document() { return m_doc.get(); }
    const CString& LastError() const { return m_error; }

private:
    TiXmlElement* Root() const;
    TiXmlElement* FindSection(const wchar_t* name) const;
    // The first text the code page cannot hold, or null.
    const wchar_t* Unencodable(const CStringArray& values) const;

    CString m_path;
    CString m_fileVer;
    CString m_error;
    std::unique_ptr<TiXmlDocument> m_doc;
};

} // namespace refitwork

#pragma GCC visibility pop
