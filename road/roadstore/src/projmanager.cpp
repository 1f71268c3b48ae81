/*
 * Finds and records which file holds each kind of design data for a road, using an XML index in
 * the project folder. A lookup tries the path recorded under the road's stake code first and then
 * falls back to the stake code plus the type's extension. Recorded paths are stored relative to
 * the project folder where they share its root, and are made absolute again on reading. Writers
 * hold the folder lock across load, change and save. The reverse lookup, from a file to its road,
 * runs the forward lookup for each road and compares paths. The last functions ask the user before
 * a file outside the project folder is changed.
 */
#include "roadstore/projmanager.h"

#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/stkcd.h"

#include "pathrules.h"

#include "base/pathmap.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "makerlibs/corelib.h"
#include "mfc/collections.h"
#include "xml/xmltree.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

using roadstore::RootedPath;
namespace xml = platform::xml;

// The first extension does double duty: it ends the default file name and is also the attribute
// name in the index. The second is an alternative that is accepted on reading, or null. The
// spreadsheet flag admits xls and xlsx as well.
struct FileTypeInfo {
    const wchar_t* extensions[2];
    const wchar_t* name;
    bool spreadsheet;
};

// Rows are indexed by EFileType, so their order must follow the enum; a row out of place gives
// types each other's extensions. Changing a first extension also cuts off the paths that existing
// indexes hold under the old attribute name.
const FileTypeInfo kFileTypes[CProjManager::eNotProjectFile] = {
    {{L"tjd", nullptr}, L"Tarvel交点文件", false},
    {{L"sl", nullptr}, L"桩号列表文件", false},
    {{L"bgz", nullptr}, L"纵断面自然标高文件", false},
    {{L"bgs", nullptr}, L"纵断面设计标高文件", true},
    {{L"rfd", nullptr}, L"拉坡参考点文件", false},
    {{L"ZdData", nullptr}, L"纵断综合数据定义文件", false},
    {{L"zdm", nullptr}, L"纵断面绘制文件", false},
    {{L"hdm", nullptr}, L"横断面文件", true},
    {{L"bghn", L"bgh"}, L"横断面自然标高文件", true},
    {{L"cg", nullptr}, L"超高文件", true},
    {{L"jk", nullptr}, L"加宽文件", true},
    {{L"cgt", nullptr}, L"超高图文件", true},
    {{L"spd", nullptr}, L"边坡参数文件", false},
    {{L"hthn", L"hth"}, L"换土厚度文件", true},
    {{L"zbg", nullptr}, L"左边沟文件", false},
    {{L"ybg", nullptr}, L"右边沟文件", false},
    {{L"dtq", nullptr}, L"挡土墙定义文件", false},
    {{L"dtqLM", nullptr}, L"挡土墙立面结果文件", false},
    {{L"wtj", nullptr}, L"挖台阶文件", false},
    {{L"hdr", nullptr}, L"放坡结果文件", false},
    {{L"ewk", nullptr}, L"土方结果文件", false},
    {{L"zdmj", nullptr}, L"征地线文件", false},
    {{L"bdm", nullptr}, L"标准横断面文件", false},
};

const wchar_t* const kRootName = L"ProjectSet";
const wchar_t* const kRoadName = L"RoadSet";
const wchar_t* const kStakeCodeName = L"StakeCode";

bool IsKnown(CProjManager::EFileType type) {
    return type >= 0 && type < CProjManager::eNotProjectFile;
}

// The extension fits the type: one of its own, or a workbook for a type
// that may be one.
bool ExtensionFits(CProjManager::EFileType type, const CString& path) {
    if (!IsKnown(type)) return false;
    const CString ext = KV::GetFileExt(path);
    if (ext.IsEmpty()) return false;
    const FileTypeInfo& info = kFileTypes[type];
    for (const wchar_t* e : info.extensions)
        if (e && ext.CompareNoCase(e) == 0) return true;
    // "K1.XLSX" therefore fits hdm but not tjd, and the case of the letters does not matter.
    return info.spreadsheet && (ext.CompareNoCase(L"xls") == 0 || ext.CompareNoCase(L"xlsx") == 0);
}

CString ProjectFolder() {
    CString folder;
    DL::GetCurPrjDir(folder);
    folder.Trim();
    return folder;
}

// The index document when it exists and reads as an index; null otherwise.
xml::NodePtr LoadIndex(const CString& path, bool& exists) {
    // The flag tells two null results apart: no index yet (false), where a writer may start a new
    // one, and an index that cannot be read (true), which must not be overwritten.
    exists = corelib::FileExists(path);
    if (!exists) return nullptr;
    xml::ParseError error;
    xml::NodePtr doc = xml::LoadFile(path.str(), &error);
    if (!doc) return nullptr;
    xml::NodePtr root = doc->FirstElement();
    if (!root || root->name != kRootName) return nullptr;
    return doc;
}

// The road's element: the first RoadSet whose StakeCode is the code.
xml::NodePtr FindRoad(const xml::NodePtr& doc, const CString& stakeCode) {
    if (!doc) return nullptr;
    xml::NodePtr root = doc->FirstElement();
    if (!root) return nullptr;
    for (const xml::NodePtr& road : root->Elements(kRoadName)) {
        const std::wstring* code = road->Attribute(kStakeCodeName);
        // The code is compared exactly, so "K1" and "k1" are two roads here, unlike the title
        // match in GetStakeCode, which ignores case.
        if (code && *code == stakeCode.str()) return road;
    }
    return nullptr;
}

} // namespace

CProjManager::EFileType CProjManager::GetFileType(const CString& path) {
    const int dot = path.ReverseFind(L'.');
    // Without a dot the whole text is taken as the extension, so "hdm" and "K1.hdm" give the same
    // type. A workbook gives eNotProjectFile, because xls and xlsx fit several types and single
    // out none.
    const CString ext = dot < 0 ? path : path.Mid(dot + 1);
    for (int t = 0; t < eNotProjectFile; ++t)
        for (const wchar_t* e : kFileTypes[t].extensions)
            if (e && ext.CompareNoCase(e) == 0) return static_cast<EFileType>(t);
    return eNotProjectFile;
}

CString CProjManager::GetFileTypeStr(EFileType type) {
    return IsKnown(type) ? CString(kFileTypes[type].name) : CString();
}

CString CProjManager::GetFileExt(EFileType type, CStringArray* extensions, bool* spreadsheet) {
    if (extensions) extensions->RemoveAll();
    if (spreadsheet) *spreadsheet = IsKnown(type) && kFileTypes[type].spreadsheet;
    if (!IsKnown(type)) {
        // An unknown type still yields one entry, an empty string, so the array is not empty for
        // the caller.
        if (extensions) extensions->Add(CString());
        return CString();
    }
    if (extensions)
        for (const wchar_t* e : kFileTypes[type].extensions)
            if (e) extensions->Add(e);
    return kFileTypes[type].extensions[0];
}

CString CProjManager::GetFileNameExt(const CString& name, EFileType type) {
    if (!KV::GetFileExt(name).IsEmpty() || !IsKnown(type)) return name;
    return name + L"." + GetFileExt(type);
}

// Extensions are tried in table order and the first existing file wins. For the type with bghn and
// bgh, a folder holding only "K1.bgh" returns that file; with neither there, the result is the
// "K1.bghn" path, or "" under mustExist.
CString CProjManager::GetFilePathByStakeCode(EFileType type, const CString& stakeCode, bool mustExist) {
    if (!IsKnown(type)) return CString();
    const CString folder = ProjectFolder();
    CString first;
    for (const wchar_t* e : kFileTypes[type].extensions) {
        if (!e) continue;
        const CString path = roadstore::ProjectFile(folder, stakeCode + L"." + e);
        if (first.IsEmpty()) first = path;
        if (corelib::FileExists(path)) return path;
    }
    return mustExist ? CString() : first;
}

CString CProjManager::GetProfileXMLPath() {
    return roadstore::ProjectFile(ProjectFolder(), L"AutoUpdate_stk.xml");
}

// With the project in T:\prj\a, the file T:\prj\b\x.hdm shares one component, "prj", and becomes
// "..\b\x.hdm"; T:\prj\a\x.hdm becomes ".\x.hdm".
CString CProjManager::ConvertToRelativePath(const CString& path) {
    CString given = path;
    given.Trim();
    if (given.IsEmpty()) return CString();
    const RootedPath base = roadstore::SplitRooted(ProjectFolder());
    if (base.root.IsEmpty()) return CString(); // a project folder of no known form
    RootedPath target = roadstore::SplitRooted(given);
    // A path on another drive or share has no relative form, and one without a root is relative
    // already; both come back as given, apart from the trimming.
    if (target.root.IsEmpty() || !roadstore::SameRoot(base, target)) return given;
    const CString fileName = target.parts.empty() ? CString() : target.parts.back();
    // The file name is taken off before the comparison, so it cannot be matched against a folder
    // of the same name.
    if (!target.parts.empty()) target.parts.pop_back();
    std::size_t common = 0;
    while (common < base.parts.size() && common < target.parts.size() &&
           roadstore::SameName(base.parts[common], target.parts[common]))
        ++common;
    CString out;
    if (common == base.parts.size()) out = L".\\";
    for (std::size_t k = common; k < base.parts.size(); ++k)
        out += L"..\\";
    for (std::size_t k = common; k < target.parts.size(); ++k)
        out += target.parts[k] + L"\\";
    return out + fileName;
}

CString CProjManager::ConvertToAbsolutePath(const CString& stored, bool mustExist) {
    CString given = stored;
    given.Trim();
    if (given.IsEmpty()) return CString();
    CString absolute;
    if (!roadstore::SplitRooted(given).root.IsEmpty()) {
        absolute = given;
    } else {
        // Splitting the joined text resolves the "." and ".." parts: T:\prj\a with "..\b\x.hdm"
        // gives T:\prj\b\x.hdm, the reverse of ConvertToRelativePath. A path that has its own root
        // skips this and keeps its spelling.
        RootedPath joined = roadstore::SplitRooted(ProjectFolder() + L"\\" + given);
        absolute = roadstore::JoinRooted(joined);
    }
    if (mustExist && !corelib::FileExists(absolute)) return CString();
    return absolute;
}

bool CProjManager::GetFilePath(EFileType type, const CString& stakeCode, CString& path, bool mustExist) {
    AcArray<EFileType> types;
    types.append(type);
    CStringArray paths;
    GetFilePath(types, stakeCode, paths, mustExist);
    path = paths.GetSize() == 1 ? paths[0] : GetFilePathByStakeCode(type, stakeCode, mustExist);
    // With mustExist false, true means only that a path could be formed, not that the file is
    // there.
    return !path.IsEmpty();
}

bool CProjManager::GetFilePath(const AcArray<EFileType>& types, const CString& stakeCode, CStringArray& paths,
                               bool mustExist) {
    paths.RemoveAll();
    bool ok = true;
    bool exists = false;
    // The index is read once for all the types asked for. A missing or unreadable one gives a null
    // road, and each type then falls back to its default name.
    const xml::NodePtr road = FindRoad(LoadIndex(GetProfileXMLPath(), exists), stakeCode);
    for (const EFileType type : types) {
        CString path;
        const std::wstring* stored =
            road && IsKnown(type) ? road->Attribute(kFileTypes[type].extensions[0]) : nullptr;
        // A recorded path counts only when it names a file of the type: an
        // index brought from elsewhere cannot send results into other files.
        if (stored && !stored->empty() && ExtensionFits(type, CString(*stored))) {
            path = ConvertToAbsolutePath(CString(*stored), mustExist);
            // A recorded file that has gone is dropped even when mustExist is false, so the caller
            // gets the default name rather than a stale path.
            if (!corelib::FileExists(path)) path.Empty();
        }
        if (path.IsEmpty()) path = GetFilePathByStakeCode(type, stakeCode, mustExist);
        if (path.IsEmpty()) ok = false;
        // An entry is added for failures too, as an empty string, so paths[i] keeps belonging to
        // types[i].
        paths.Add(path);
    }
    return ok;
}

bool CProjManager::GetTypesAndFilePaths(const CString& stakeCode, AcArray<EFileType>& types,
                                        CStringArray& paths, bool mustExist) {
    types.removeAll();
    for (int t = 0; t < eNotProjectFile; ++t)
        types.append(static_cast<EFileType>(t));
    return GetFilePath(types, stakeCode, paths, mustExist);
}

bool CProjManager::SetFilePath(EFileType type, const CString& stakeCode, const CString& path) {
    AcArray<EFileType> types;
    types.append(type);
    CStringArray paths;
    paths.Add(path);
    return SetFilePath(types, stakeCode, paths);
}

bool CProjManager::SetFilePath(const AcArray<EFileType>& types, const CString& stakeCode,
                               const CStringArray& paths) {
    if (types.length() != paths.GetSize()) return false;
    const CString indexPath = GetProfileXMLPath();
    // The lock must come before LoadIndex: two processes that both loaded the old index would each
    // save it, and the later save would lose the other's change. It is held until the function
    // returns, after SaveFile.
    roadstore::FolderLock lock(ProjectFolder()); // load, change and save as one step between processes
    bool exists = false;
    xml::NodePtr doc = LoadIndex(indexPath, exists);
    if (exists && !doc) return false; // a damaged index is left for a person to look at
    if (!doc) {
        doc = xml::ParseText(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProjectSet/>", nullptr);
        if (!doc) return false;
    }
    xml::NodePtr road = FindRoad(doc, stakeCode);
    if (!road) {
        road = xml::Node::Make(xml::kElement, kRoadName);
        road->SetAttribute(kStakeCodeName, stakeCode.str());
        doc->FirstElement()->Append(road);
    }
    for (int i = 0; i < types.length(); ++i) {
        // A path whose extension does not fit its type is passed over while the others are still
        // recorded, so the result reports the save and not each entry.
        if (!ExtensionFits(types[i], paths[i])) continue;
        // The attribute is named after the first extension whatever the file's own one is:
        // "K1.bgh" is stored under bghn, where GetFilePath looks for it.
        road->SetAttribute(kFileTypes[types[i]].extensions[0], ConvertToRelativePath(paths[i]).str());
    }
    return xml::SaveFile(*doc, indexPath.str());
}

bool CProjManager::FileExist(EFileType type, const CString& stakeCode) {
    CString path;
    return GetFilePath(type, stakeCode, path, true);
}

// Tries three answers in turn: the road whose file of this type is the given path, the road whose
// code equals the file's title, and the only road of the project. On failure stakeCode is left
// empty.
bool CProjManager::GetStakeCode(const CString& path, CString& stakeCode) {
    stakeCode.Empty();
    CString project;
    DL::GetCurPrj(project);
    if (project.IsEmpty()) return false;
    CString file = path;
    file.Trim();
    DL::ConnectTokv_stkcd();
    CStringArray roads; // (stake code, road name) pairs
    DL::ReadStake_Mdb(roads);
    DL::DisConnectkv_stkcd();
    // The list is flat, so road i has its code at 2 * i and its name at 2 * i + 1; five roads make
    // ten entries.
    const INT_PTR roadCount = roads.GetSize() / 2;

    const EFileType type = GetFileType(file);
    if (type != eNotProjectFile) {
        for (INT_PTR i = 0; i < roadCount; ++i) {
            CString candidate;
            // Existence is not required, so a file about to be written for the first time can
            // still be traced to its road.
            GetFilePath(type, roads[2 * i], candidate, false);
            if (roadstore::SamePath(candidate, file)) {
                stakeCode = roads[2 * i];
                return true;
            }
        }
    }
    // The current project names the file's folder itself (as the ground
    // elevation editor sets it): the road named by the file's title.
    if (roadstore::SamePath(KV::GetFilePath(file), project)) {
        const CString title = KV::GetFileTitle(file);
        for (INT_PTR i = 0; i < roadCount; ++i) {
            if (roads[2 * i].CompareNoCase(title) == 0) {
                stakeCode = roads[2 * i];
                return true;
            }
        }
    }
    // Only a project of one road can stand for a file no road names: with
    // several, the chains of another road would convert its stakes wrongly.
    if (roadCount == 1) {
        stakeCode = roads[0];
        return true;
    }
    return false;
}

bool CProjManager::DeleteOneStakeRecord(const CString& stakeCode) {
    const CString indexPath = GetProfileXMLPath();
    if (!corelib::FileExists(indexPath)) return true;
    roadstore::FolderLock lock(ProjectFolder());
    bool exists = false;
    xml::NodePtr doc = LoadIndex(indexPath, exists);
    // Null with exists false means the index vanished between the check above and the lock, so
    // there is nothing left to delete; an unreadable index reports failure.
    if (!doc) return !exists;
    // Looks again after each removal, so that repeated elements with the same code all go; a
    // single pass would leave the next one to be found as the road.
    while (xml::NodePtr road = FindRoad(doc, stakeCode))
        doc->FirstElement()->Remove(road.get());
    return xml::SaveFile(*doc, indexPath.str());
}

// A given reference is copied whole and the path is ignored; without one, the chain is set from
// the road that GetStakeCode finds for the path.
bool CBrokenChain::InitByReference(const CString& path, const CBrokenChain* reference) {
    if (reference) {
        *this = *reference;
        return true;
    }
    CString stakeCode;
    if (!CProjManager::GetStakeCode(path, stakeCode)) return false;
    return SetStakeCode(stakeCode);
}

namespace roadstore {
namespace {

// The native path with every link resolved; for a file not there yet its
// folder's, with its name. Empty when it cannot be told.
std::filesystem::path Resolved(const CString& path) {
    const std::string native = platform::MapPath(path.str());
    if (native.empty()) return {};
    std::error_code ec;
    // The error_code form reports failure without throwing, and the empty path returned then makes
    // IsInProjectFolder answer false.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(native, ec);
    return ec ? std::filesystem::path() : resolved;
}

// Compares whole components, so /prj2/x is not inside /prj as a plain text prefix would claim. The
// folder itself does not count as inside: something must remain after the last match.
bool IsInside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;
        if (i == inner.end() || *i != *o) return false;
    }
    return i != inner.end();
}

} // namespace

bool IsInProjectFolder(const CString& path) {
    const CString folder = ProjectFolder();
    if (folder.IsEmpty() || path.IsEmpty()) return false;
    // Both sides have their links resolved, so a link that sits in the project folder but leads
    // out of it counts as outside.
    const std::filesystem::path base = Resolved(folder), file = Resolved(path);
    return !base.empty() && !file.empty() && IsInside(file, base);
}

bool MayChangeIndexedFile(const CString& path, bool deleting) {
    if (IsInProjectFolder(path)) return true;
    const std::filesystem::path resolved = Resolved(path);
    CString named = resolved.empty() ? path : CString(platform::UnmapPath(resolved.string()).c_str());
    // When links lead elsewhere, the question shows both the path asked for and, in brackets, the
    // file that would really be touched.
    if (!roadstore::SamePath(named, path)) named = path + L" (" + named + L")";
    CString question;
    question.Format(deleting ? L"文件%s不在工程文件夹%s中,是否删除该文件?"
                             : L"文件%s不在工程文件夹%s中,是否写入该文件?",
                    named.GetString(), ProjectFolder().GetString());
    return KV::MsgYesNo(nullptr, question, false);
}

} // namespace roadstore
