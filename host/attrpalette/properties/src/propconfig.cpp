// Loading the property configuration: each record takes its element under
// the parent, reads its attributes and format texts, then its lists; an
// error while a record loads makes it fail, which ends its list there.
#include "attrpalette/properties/propconfig.h"

#include "attrpalette/properties/xmlarchive.h"

#include "commonkit/fileutil.h"
#include "commonkit/folders.h"

#include "base/resources.h"
#include "mfc/exceptions.h"
#include "mfc/file.h"
#include "win/files.h"

#include <exception>
#include <iterator>

namespace {

// Runs a record's loading; false for anything it raised.
template <class Load> bool Guarded(Load&& load) {
    try {
        return load();
    } catch (const _com_error&) {
        return false;
    } catch (CException* e) {
        e->Delete();
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

// Empties the list, then appends records made by `make` while they load.
template <class Record, class Make>
void LoadList(CArray<Record>& list, ZQ::CXmlArchive& ar, MSXML2::IXMLDOMNode* parent, Make&& make) {
    list.RemoveAll();
    for (;;) {
        Record record = make();
        if (!record.Serialize(ar, parent)) break;
        list.Add(record);
    }
}

} // namespace

bool tagOZMPropertyFindWay::Serialize(ZQ::CXmlArchive& ar, MSXML2::IXMLDOMNode* parent) {
    return Guarded([&] {
        MSXML2::IXMLDOMNodePtr node = ar.IntoNode(parent, L"XData");
        if (node == nullptr) return false;
        ar.SerializeAttribute(node, L"AppName", AppName);
        ar.SerializeAttribute(node, L"GroupCode", GroupCode);
        ar.SerializeAttribute(node, L"ValueIndex", ValueIndex);
        ar.SerializeAttribute(node, L"Scale", Scale);
        return true;
    });
}

bool tagOZMPropertyItem::Serialize(ZQ::CXmlArchive& ar, MSXML2::IXMLDOMNode* parent) {
    return Guarded([&] {
        MSXML2::IXMLDOMNodePtr node = ar.IntoNode(parent, L"Property");
        if (node == nullptr) return false;
        ar.SerializeAttribute(node, L"Name", Name);
        LoadList(ways, ar, node, [] { return tagOZMPropertyFindWay(); });
        return true;
    });
}

// The patterns are upper-cased also when an attribute failed: a filter
// keeps what it read, and matching compares upper-cased names.
bool tagOZMEntityFilterWay::Serialize(ZQ::CXmlArchive& ar, MSXML2::IXMLDOMNode* parent) {
    const bool loaded = Guarded([&] {
        MSXML2::IXMLDOMNodePtr node = ar.IntoNode(parent, L"Filter");
        if (node == nullptr) return false;
        ar.SerializeAttribute(node, L"Type", Type);
        ar.SerializeAttribute(node, L"Layer", Layer);
        ar.SerializeAttribute(node, L"BlockName", BlockName);
        ar.SerializeAttribute(node, L"AppName", AppName);
        ar.SerializeAttribute(node, L"GroupCode", GroupCode);
        return true;
    });
    Type.MakeUpper();
    Layer.MakeUpper();
    BlockName.MakeUpper();
    AppName.MakeUpper();
    return loaded;
}

bool tagOZMEntity::Serialize(ZQ::CXmlArchive& ar, MSXML2::IXMLDOMNode* parent) {
    return Guarded([&] {
        MSXML2::IXMLDOMNodePtr node = ar.IntoNode(parent, L"Entity");
        if (node == nullptr) return false;
        ar.SerializeAttribute(node, L"Name", Name);
        filter.Serialize(ar, node); // without a Filter the default accepts every entity
        MSXML2::IXMLDOMNodePtr list = ar.IntoNode(node, L"Propertys");
        LoadList(items, ar, list, [&] { return tagOZMPropertyItem(PropertyName, PropertyValue); });
        return true;
    });
}

bool tagOZMCategory::Serialize(ZQ::CXmlArchive& ar, MSXML2::IXMLDOMNode* parent) {
    return Guarded([&] {
        MSXML2::IXMLDOMNodePtr node = ar.IntoNode(parent, L"Category");
        if (node == nullptr) return false;
        ar.SerializeAttribute(node, L"Name", Name);
        MSXML2::IXMLDOMNodePtr format = ar.IntoNode(node, L"Format");
        if (format != nullptr) {
            ar.SerializeElement(format, L"EntityNameStart", EntityNameStart);
            ar.SerializeElement(format, L"EntityNameEnd", EntityNameEnd);
            ar.SerializeElement(format, L"PropertyName", PropertyName);
            ar.SerializeElement(format, L"PropertyValue", PropertyValue);
        }
        MSXML2::IXMLDOMNodePtr list = ar.IntoNode(node, L"Entitys");
        LoadList(entities, ar, list,
                 [&] { return tagOZMEntity(EntityNameStart, EntityNameEnd, PropertyName, PropertyValue); });
        return true;
    });
}

bool tagOZMAllCategorys::Serialize(ZQ::CXmlArchive& ar, MSXML2::IXMLDOMNode* parent) {
    return Guarded([&] {
        MSXML2::IXMLDOMNodePtr node = ar.IntoNode(parent, L"Categorys");
        if (node == nullptr) return false;
        ar.SerializeAttribute(node, L"FileVer", FileVer);
        // Each attribute lands as it is read: a colour that is no number
        // fails the root after FileVer and leaves the rest as it was.
        ar.SerializeAttribute(node, L"InterfaceColor", InterfaceColor);
        ar.SerializeAttribute(node, L"ExtendCmd", ExtendCmd);
        LoadList(categories, ar, node, [] { return tagOZMCategory(); });
        return true;
    });
}

bool OZMLoadConfig(const wchar_t* path, tagOZMAllCategorys& config) {
    CFileStatus status;
    if (path == nullptr || !CFile::GetStatus(path, status)) return false;
    ZQ::CXmlArchive ar(true, path);
    if (!ar.IsReady()) return false;
    MSXML2::IXMLDOMNodePtr root = ar.GetRoot();
    if (root != nullptr) config.Serialize(ar, root);
    return ar.Close();
}

CString OZMFindConfigFile(const wchar_t* moduleFolder) {
    CString path = CString(moduleFolder ? moduleFolder : L"") + kOZMConfigFileName;
    if (KV::IsExist(path)) return path;
    CString install;
    if (!KV::GetInstallDir(install)) install.Empty();
    return install + L"sys\\" + kOZMConfigFileName;
}

CString OZMConfigFile() {
    wchar_t file[4 * MAX_PATH] = {};
    GetModuleFileNameW(platform::ThisModule(), file, static_cast<DWORD>(std::size(file)));
    return OZMFindConfigFile(KV::GetFilePath(file));
}
