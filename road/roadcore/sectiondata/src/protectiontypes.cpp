/*
 * Keeps a table of slope protection types, each with a list of materials, and moves it between
 * memory and an XML file. Loading first makes sure that the user has a copy of the file, taken
 * from the template if need be, then turns each element marked as a type into an entry and the
 * elements inside it into materials. Saving writes the same layout back. ProtectionTypeMap owns
 * the lists it holds by pointer, so a list handed to it must not be deleted elsewhere.
 */
#include "roadcore/sectiondata/protectiontypes.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "win/files.h"
#include "xml/markupio.h"

#include <memory>

namespace {

// Starts with a backslash because it is appended straight to a folder name.
constexpr const wchar_t* kProtectionTypesFile = L"\\bpfhlx.xml";
constexpr const wchar_t* kProtectionTypesRoot = L"边坡防护类型";
constexpr const wchar_t* kProtectionTypeMark = L"HP";
constexpr const wchar_t* kMaterialNameKey = L"材料名称";
constexpr const wchar_t* kMaterialUnitKey = L"材料单位";
constexpr const wchar_t* kMaterialUsageKey = L"每平米用量";

// The materials of the type element the reader stands on, up to its end
// tag (its name in any case) or the document's end.
std::unique_ptr<slopeprotection::HuPoCaiLiaoArray> ReadProtectionMaterials(XmlReader& reader, const CString& type) {
    auto list = std::make_unique<slopeprotection::HuPoCaiLiaoArray>();
    while (reader.Read()) {
        const int kind = reader.NodeType();
        if (kind == XmlNodeType_EndElement && reader.Name().CompareNoCase(type) == 0) break;
        if (kind != XmlNodeType_Element) continue;
        slopeprotection::HuPoCaiLiao material;
        // Attributes are taken by place, not by name: name, unit, usage. SaveProtectionTypes must
        // therefore write them in this order.
        material.name = reader.GetAttributeAt(0);
        material.unit = reader.GetAttributeAt(1);
        material.usage = platform::ParseDouble(reader.GetAttributeAt(2).GetString());
        list->Add(material);
    }
    return list;
}

} // namespace

namespace slopeprotection {

void ProtectionTypeMap::SetAt(const CString& name, HuPoCaiLiaoArray* list) {
    HuPoCaiLiaoArray* old = nullptr;
    // The pointer test keeps a list alive when it is set again under its own name. A type that
    // occurs twice in a file ends with the later list.
    if (m_lists.Lookup(name, old) && old != list) delete old;
    m_lists.SetAt(name, list);
}

// The map still owns the list it returns; the pointer is good until that name is given another
// list or the map is cleared. Null means that the name is not there.
HuPoCaiLiaoArray* ProtectionTypeMap::Lookup(const CString& name) const {
    HuPoCaiLiaoArray* list = nullptr;
    return m_lists.Lookup(name, list) ? list : nullptr;
}

void ProtectionTypeMap::RemoveAll() {
    // The map holds plain pointers, so the lists are deleted before the entries that lead to them
    // are dropped.
    for (auto* pair = m_lists.PGetFirstAssoc(); pair != nullptr; pair = m_lists.PGetNextAssoc(pair))
        delete pair->value;
    m_lists.RemoveAll();
}

CStringArray ProtectionTypeMap::Names() const {
    CStringArray names;
    for (const auto* pair = m_lists.PGetFirstAssoc(); pair != nullptr; pair = m_lists.PGetNextAssoc(pair))
        names.Add(pair->key);
    return names;
}

CString ProtectionTypesUserPath() {
    // Gives an empty path while there is no application info object.
    if (g_pVorlAppInfo == nullptr) return CString();
    return CString(g_pVorlAppInfo->UserSettingsDir()) + kProtectionTypesFile;
}

CString ProtectionTypesTemplatePath() {
    if (g_pVorlAppInfo == nullptr) return CString();
    return CString(g_pVorlAppInfo->Location()) + L"\\Sys" + kProtectionTypesFile;
}

bool ProtectionTypesFile::LoadProtectionTypes() {
    m_userCopy = ProtectionTypesUserPath();
    // The template is copied only when the user has no file yet, so changes the user has saved are
    // kept.
    if (!KV::IsExist(m_userCopy)) CopyFileW(ProtectionTypesTemplatePath(), m_userCopy, FALSE);
    ClearProtectionTypes();
    try {
        // The reader resolves no document type and no external entity.
        XmlReader reader(m_userCopy);
        while (reader.Read()) {
            if (reader.NodeType() != XmlNodeType_Element) continue;
            const CString type = reader.Name();
            // The root element passes through this test too. As saved it carries only "ver", so it
            // is skipped and the loop goes on to the types within it.
            if (reader.GetAttribute(L"type").CompareNoCase(kProtectionTypeMark) != 0) continue;
            // release() hands the list over to the map, which deletes it from then on.
            m_types.SetAt(type, ReadProtectionMaterials(reader, type).release());
        }
        reader.Close();
        return true;
    } catch (CException* e) {
        // MFC exceptions are thrown by pointer and have to be freed with Delete().
        e->Delete();
        KV::ShowMessage(L"读取文件失败，请检查文件格式是否正确!", L"");
        return false;
    }
}

// Reports a failure by its result alone, while loading also shows a message.
bool ProtectionTypesFile::SaveProtectionTypes(const CString& path) const {
    try {
        // The writer escapes the values and renames its temporary file over
        // the path when it is closed.
        XmlWriter writer(path);
        writer.SetIndent(1);
        writer.WriteStartDocument();
        writer.WriteStartElement(kProtectionTypesRoot);
        writer.WriteAttribute(L"ver", L"1");
        const CStringArray names = m_types.Names();
        for (INT_PTR t = 0; t < names.GetSize(); ++t) {
            const HuPoCaiLiaoArray* list = m_types.Lookup(names[t]);
            if (list == nullptr) continue;
            writer.WriteStartElement(names[t]);
            writer.WriteAttribute(L"type", kProtectionTypeMark);
            for (INT_PTR i = 0; i < list->GetSize(); ++i) {
                const HuPoCaiLiao& material = list->GetAt(i);
                CString element, usage;
                // Elements are numbered from 0 in list order. Loading ignores these names, but it
                // does depend on the order of the three attributes below.
                element.Format(L"序号%d", static_cast<int>(i));
                // Three decimals are kept: 0.1234 is saved as 0.123.
                usage.Format(L"%.3f", material.usage);
                writer.WriteStartElement(element);
                writer.WriteAttribute(kMaterialNameKey, material.name);
                writer.WriteAttribute(kMaterialUnitKey, material.unit);
                writer.WriteAttribute(kMaterialUsageKey, usage);
                writer.WriteEndElement();
            }
            // Writes a separate end tag even for a type without materials. ReadProtectionMaterials
            // stops at that tag; with a self-closed element it would run on into the next type.
            writer.WriteFullEndElement();
        }
        writer.WriteEndElement();
        writer.WriteEndDocument();
        writer.Flush();
        writer.Close();
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

} // namespace slopeprotection
