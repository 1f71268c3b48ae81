// The XML helpers of the project file.
#include "setupdesk/project/projectfile.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "win/files.h"
#include "xml/xmltree.h"

namespace setupdesk {

namespace xml = platform::xml;

XmlNode NewXmlDocument() {
    XmlNode document = xml::Node::Make(xml::kDocument);
    XmlNode declaration =
        xml::Node::Make(xml::kProcessingInstruction, L"xml", L"version=\"1.0\" encoding=\"gb2312\"");
    // The declaration must precede the root element in XML, so it is appended here and callers
    // append their root after it.
    document->Append(declaration);
    return document;
}

XmlNode LoadProjectXml(const wchar_t* path) {
    return ReadProjectXml(path, nullptr);
}

// Returns the document or null, and writes `why` only on failure, so a caller may pass in an empty
// string and test it afterwards.
XmlNode ReadProjectXml(const wchar_t* path, CString* why) {
    CString reason;
    XmlNode document = path && *path ? xml::LoadFile(path, nullptr) : nullptr;
    if (!path || !*path) {
        reason = L"没有给出工程文件名";
    } else if (!document) {
        // The file is parsed a second time only when the first load failed, to get the line,
        // column and reason for the message.
        xml::ParseError error;
        xml::LoadFile(path, &error);
        reason.Format(L"工程文件“%s”已损坏：第%ld行第%ld列，%s", path, error.line, error.column,
                      error.reason.c_str());
    } else {
        // No document type: its entities would change what the file says.
        for (const XmlNode& child : document->children)
            if (child->type == xml::kProcessingInstruction && !child->name.empty() && child->name[0] == L'!')
                reason.Format(L"工程文件“%s”已损坏：它声明了文档类型", path);
    }
    // A document that loaded but declares a document type has a reason by now, so it is dropped
    // and null is returned.
    if (reason.IsEmpty()) return document;
    if (why) *why = reason;
    return nullptr;
}

// An empty result means that the path names a usable project file. The tests run from cheap to
// costly, and the XML is parsed only once the path is known to be an existing file with the right
// extension.
CString WhyNotProjectFile(const wchar_t* path) {
    const CString file = path ? path : L"";
    CString why;
    const DWORD attributes = file.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(file);
    if (file.IsEmpty()) {
        why = L"没有给出工程文件名";
    } else if (attributes == INVALID_FILE_ATTRIBUTES) {
        why.Format(L"工程文件“%s”不存在", file.GetString());
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        why.Format(L"“%s”是文件夹，不是工程文件", file.GetString());
    } else if (!IsProjectFileName(file)) {
        why.Format(L"“%s”不是工程文件（工程文件的扩展名是.dlproj）", file.GetString());
    } else if (XmlNode document = ReadProjectXml(file, &why)) {
        // Reached only with a parsed document. When parsing fails, ReadProjectXml has already
        // filled `why` and no branch runs.
        const XmlNode root = document->FirstElement();
        CString name;
        if (!root || root->name != L"TarvelProject")
            why.Format(L"“%s”不是工程文件：它的根元素是<%s>，不是<TarvelProject>", file.GetString(),
                       root ? root->name.c_str() : L"");
        else if (!GetXmlAttribute(root, L"Name", name))
            why.Format(L"工程文件“%s”已损坏：<TarvelProject>没有工程名称Name", file.GetString());
    }
    return why;
}

// An empty result means that the target may be written. kSave accepts a file that exists or is yet
// to be made in an existing folder, while kNew refuses any existing file but allows missing
// folders.
CString WhyNotProjectTarget(const wchar_t* path, ProjectTarget target) {
    const CString file = path ? path : L"";
    CString why;
    if (file.IsEmpty()) return L"没有给出工程文件名";
    const DWORD attributes = GetFileAttributes(file);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        why.Format(L"“%s”是文件夹，不是工程文件", file.GetString());
        return why;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && target == ProjectTarget::kNew) {
        if (WhyNotProjectFile(file).IsEmpty())
            why.Format(L"工程文件“%s”已存在", file.GetString());
        else
            why.Format(L"文件“%s”已存在，它不是工程文件", file.GetString());
        return why;
    }
    if (!IsProjectFileName(file)) {
        why.Format(L"“%s”不是工程文件名（工程文件的扩展名是.dlproj）", file.GetString());
        return why;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        why.Format(L"工程文件“%s”是只读的", file.GetString());
        return why;
    }
    // The folder, or (for a new project, whose folders are made) the
    // nearest of its parents that is there: a folder one may write in.
    std::wstring folder(file.GetString(), file.GetLength());
    // Each turn cuts off one path step. For a new "D:\a\b\c.dlproj" where only the drive exists,
    // it probes "D:\a\b", "D:\a" and then "D:\". With kSave, the first missing folder ends the
    // search with a refusal.
    for (;;) {
        const std::size_t slash = folder.find_last_of(platform::kPathSeparators);
        if (slash == std::wstring::npos) {
            why.Format(L"“%s”不是完整的路径", file.GetString());
            return why;
        }
        folder.resize(slash);
        std::wstring probe = folder;
        // A bare "D:" means the current folder of that drive, and an empty string is no path at
        // all, so both get a separator to probe the root itself.
        if (probe.empty() || probe.back() == L':') probe += L'\\';
        const DWORD found = GetFileAttributes(probe.c_str());
        if (found == INVALID_FILE_ATTRIBUTES) {
            if (target == ProjectTarget::kNew && !folder.empty() && folder.back() != L':') continue;
            why.Format(L"文件夹“%s”不存在", folder.c_str());
        } else if (!(found & FILE_ATTRIBUTE_DIRECTORY)) {
            why.Format(L"“%s”不是文件夹", folder.c_str());
        } else if (found & FILE_ATTRIBUTE_READONLY) {
            why.Format(L"文件夹“%s”是只读的", folder.c_str());
        }
        // `why` is still empty here when the folder found is a real one and not read-only, which
        // is the accepting result.
        return why;
    }
}

bool IsProjectFileName(const CString& path) {
    // At least one character must stand before the extension, and it may not be a separator:
    // "a.dlproj" passes, ".dlproj" and "D:\.dlproj" do not. The length test also keeps the index
    // of that character in range.
    return path.GetLength() > 7 && path.Right(7).CompareNoCase(L".dlproj") == 0 &&
           !platform::IsPathSeparator(path[path.GetLength() - 8]);
}

CString FullFilePath(const wchar_t* typed) {
    const wchar_t* given = typed ? typed : L"";
    // A folder from the native root ("/srv/…", one separator first) stays as
    // given: the host's full path of it would put it on the current folder's
    // drive.
    const bool nativeRooted = platform::IsPathSeparator(given[0]) && !platform::IsPathSeparator(given[1]);
    if (!*given || nativeRooted) return given;
    wchar_t full[MAX_PATH * 2] = {};
    const DWORD length = GetFullPathName(given, MAX_PATH * 2, full, nullptr);
    // GetFullPathName returns 0 on failure and the needed size when the buffer is too small. Both
    // cases fall back to the text as typed.
    return length > 0 && length < MAX_PATH * 2 ? CString(full) : CString(given);
}

// False leaves `value` unchanged. An attribute that is present but empty counts as found.
bool GetXmlAttribute(const XmlNode& node, const wchar_t* name, CString& value) {
    if (!node || !name) return false;
    const std::wstring* found = node->Attribute(name);
    if (!found) return false;
    value = found->c_str();
    return true;
}

// Appends name and value in turn without clearing `out`, the layout WriteTreeItem reads back in
// pairs. A null node adds nothing.
void GetXmlAttributes(const XmlNode& node, CStringArray& out) {
    if (!node) return;
    for (const XmlNode& attribute : node->attributes) {
        out.Add(attribute->name.c_str());
        out.Add(attribute->value.c_str());
    }
}

// Looks at direct children only and returns the first match; the name must agree in case.
XmlNode FindXmlChild(const XmlNode& node, const wchar_t* name) {
    if (!node || !name) return nullptr;
    for (const XmlNode& child : node->children)
        if (child->type == xml::kElement && child->name == name) return child;
    return nullptr;
}

CString EscapeXmlText(const CString& text) {
    CString out;
    // Going character by character keeps inserted entities from being escaped again: "<" becomes
    // "&lt;" and not "&amp;lt;".
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'\'':
            out += L"&apos;";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

bool FitsAnsiCodePage(const CString& text) {
    // Only this flag counts, and the converted bytes are dropped. It is set once a character had
    // to be replaced by the code page's default one; empty text fits.
    bool usedDefault = false;
    const std::string bytes =
        platform::FromWide(std::wstring_view(text.GetString(), text.GetLength()), 0, &usedDefault);
    return !usedDefault;
}

} // namespace setupdesk
