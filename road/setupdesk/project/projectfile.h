// The project file (".dlproj") and the item data of the project trees.
//
// A project file is an XML document: root "TarvelProject" (attributes
// "ProjectType" = "KvVorl", "Version" = "9.00", "Name"), whose first child
// "Files" holds the groups ("Filter": "Name", "Filter" = "*.ext") with their
// data files ("File": "RelativePath" against the project folder) to any
// depth. Names are compared case-sensitively. Files are read without DTDs:
// a document that declares one is refused.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <memory>

namespace platform::xml {
struct Node;
}

// The data of a project, group or file item of the project trees: the XML
// element's name ("Files", "Filter", "File") and its attributes as a flat
// list name, value, name, value … in document order. Owned by the item;
// freed by CDockPane::DeleteItemData.
struct ProjectNodeData {
    CString element;
    CStringArray attributes;
};

namespace setupdesk {

using XmlNode = std::shared_ptr<platform::xml::Node>;

// The groups the upgrade adds to older project files: display name, pattern
// and position among the children of "Files".
struct ProjectGroup {
    const wchar_t* name;
    const wchar_t* filter;
    int position;
};
inline constexpr ProjectGroup kUpgradeGroups[] = {
    {L"断链文件", L"*.dl", 1},
    {L"Tarvel交点文件", L"*.tjd", 2},
    {L"纵断综合数据定义文件", L"*.ZdData", 5},
    {L"挡土墙定义文件", L"*.dtq", 13},
    {L"征地线文件", L"*.zdmj", 15},
};

// The resources of the templates (found in the resource library that the
// module start-up loads, through the resource-handle stack).
inline constexpr const wchar_t* kProjectTemplateName = L"IDR_PROJECT_TEMPLATE";
inline constexpr const wchar_t* kProjectTemplateType = L"XML";
inline constexpr const wchar_t* kStakeDatabaseName = L"IDR_STKCD_MDB";
inline constexpr const wchar_t* kStakeDatabaseType = L"MDB";

// A new document that holds the declaration version="1.0" encoding="gb2312".
XmlNode NewXmlDocument();
// A project file's document; null when it cannot be read, is not
// well-formed or declares a document type.
XmlNode LoadProjectXml(const wchar_t* path);
// The same, with why it was refused in `why` (when given): no name, a file
// that is no well-formed XML (named with the parser's line, column and
// reason), a document type declared.
XmlNode ReadProjectXml(const wchar_t* path, CString* why);

// The rules every project function goes by, each answering why it refuses
// (empty: it does not). A file opens as a project when it is there, is no
// folder, has the extension ".dlproj" and is well-formed XML whose root
// "TarvelProject" has a "Name".
CString WhyNotProjectFile(const wchar_t* path);
// A project file may be written at a path that has the extension
// ".dlproj", is no folder, is not read-only and lies in a folder that is
// there and not read-only. A new project never takes the place of a file
// that is there (a project or a file of another kind); its missing folders
// are made, so the nearest folder that is there is the one tested.
enum class ProjectTarget { kNew, kSave };
CString WhyNotProjectTarget(const wchar_t* path, ProjectTarget target);
// Whether the path ends in a file name with the extension ".dlproj" (any
// letter case).
bool IsProjectFileName(const CString& path);
// The file a typed path names, as every file function takes it: a relative
// path from the current folder, a detour through "." and ".." walked. A
// path from the native root ("/srv/…", one separator first) stays as typed.
CString FullFilePath(const wchar_t* typed);
// The value of the attribute of that exact name; false when missing.
bool GetXmlAttribute(const XmlNode& node, const wchar_t* name, CString& value);
// Appends the attributes as name, value pairs in document order.
void GetXmlAttributes(const XmlNode& node, CStringArray& out);
// The first element child of that exact name, or null.
XmlNode FindXmlChild(const XmlNode& node, const wchar_t* name);

// Text with the five XML special characters written as entities.
CString EscapeXmlText(const CString& text);
// True when the ANSI code page of the thread holds every character.
bool FitsAnsiCodePage(const CString& text);

} // namespace setupdesk

#pragma GCC visibility pop
