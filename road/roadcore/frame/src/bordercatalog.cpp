#include "roadcore/frame/bordercatalog.h"
#include "commonkit/rowfile.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"

#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "dbframe/appxdata.h"
#include "drafting/oxdata.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "hostui/hostwnd.h"
#include "win/files.h"
#include "win/msgbox.h"
#include "xml/propexchange.h"

#include <cwchar>
#include <memory>

namespace {

constexpr const wchar_t* kCatalogCaption = L"Tarvel提示";
constexpr const wchar_t* kRoot = L"BorderManager";
constexpr const wchar_t* kElement = L"Border";
constexpr const wchar_t* kCatalogBorderLayer = L"PP-PM-TK";
constexpr int kPageCount = 5;
constexpr int kTextTag = 20120;

enum Tag {
    kPage = 20100,
    kPageCount_ = 20101,
    kText = 20102,
    kStartStake = 20105,
    kEndStake = 20106,
    kVector = 20107,
    kIdentifier = 20108
};

void CatalogWarn(const wchar_t* text) {
    MessageBox(acedGetAcadFrame() ? adsw_acadMainWnd() : nullptr, text, kCatalogCaption, MB_OK | MB_ICONERROR);
}

template <int N> void Put(wchar_t (&field)[N], const wchar_t* text) {
    std::wcsncpy(field, text ? text : L"", N - 1);
    field[N - 1] = L'\0';
}

template <int N> void Exchange(CXTPPropExchange* px, const wchar_t* key, wchar_t (&field)[N]) {
    CString text(field);
    PX_String(px, key, text, L"");
    if (px->IsLoading()) Put(field, text.GetString());
}

CString UserCatalog() {
    CString dir = g_pVorlAppInfo ? g_pVorlAppInfo->UserSettingsDir() : L"";
    return dir.IsEmpty() ? CString() : dir + L"\\图框\\图框.xml";
}

CString UserFolder() {
    CString dir = g_pVorlAppInfo ? g_pVorlAppInfo->UserSettingsDir() : L"";
    return dir.IsEmpty() ? CString() : dir + L"\\图框";
}

// The page an entry's Type names ("A3" gives 3), or -1.
int PageOf(const wchar_t* type) {
    CString rest = CString(type).Mid(1);
    if (rest.IsEmpty()) return -1;
    for (int i = 0; i < rest.GetLength(); ++i)
        if (rest[i] < L'0' || rest[i] > L'9') return -1;
    int page = 0;
    return KV::ReadWholeInt(rest, page) && page < kPageCount ? page : -1;
}

bool InUse(const BORDER_ITEM* item) {
    int used = 0; // the catalogue's flag
    return KV::ReadWholeInt(item->Using, used) && used == 1;
}

BORDER_PAGE* PageAt(BorderPageArray& pages, int type) {
    return type >= 0 && type < pages.GetSize() ? pages[type] : nullptr;
}

// The loaded catalogue, freed when it goes.
struct Catalogue {
    BorderPageArray pages;
    bool loaded = false;
    Catalogue() { loaded = BorderPub::LoadConfFile(pages); }
    ~Catalogue() { BorderPub::FreeConfFile(pages); }
};

// Writes the catalogue whole, each entry's Type from its page; `use` (page,
// index) marks the entry in use on that page.
bool Rewrite(BorderPageArray& pages, int usePage = -1, int useIndex = -1) {
    CString path = UserCatalog();
    if (path.IsEmpty()) return false;
    CXTPPropExchangeXMLNode px(FALSE, nullptr, kRoot);
    if (!px.OnBeforeExchange()) {
        CatalogWarn(L"OnBeforeExchange失败。");
        return false;
    }
    px.SetCompactMode(TRUE);
    DWORD count = 0;
    for (INT_PTR p = 0; p < pages.GetSize(); ++p)
        count += static_cast<DWORD>(pages[p]->Items.GetSize());
    CXTPPropExchangeEnumeratorPtr e(px.GetEnumerator(kElement));
    POSITION pos = e->GetPosition(count);
    for (INT_PTR p = 0; p < pages.GetSize(); ++p) {
        BORDER_PAGE* page = pages[p];
        for (INT_PTR i = 0; i < page->Items.GetSize(); ++i) {
            BORDER_ITEM item = *page->Items[i];
            Put(item.Type, page->Name);
            if (p == usePage) Put(item.Using, i == useIndex ? L"1" : L"0");
            CXTPPropExchangeSection section(e->GetNext(pos));
            item.DoPropExchange(&section);
        }
    }
    return px.SaveToFile(path.GetString(), TRUE) != FALSE;
}

bool IsLink(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool FolderExists(const wchar_t* path) {
    DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

void BORDER_ITEM::DoPropExchange(CXTPPropExchange* px) {
    Exchange(px, L"Type", Type);
    Exchange(px, L"Name", Name);
    Exchange(px, L"DwgFileName", DwgFileName);
    Exchange(px, L"SldFileName", SldFileName);
    Exchange(px, L"Using", Using);
}

BORDER_PAGE::~BORDER_PAGE() {
    for (INT_PTR i = 0; i < Items.GetSize(); ++i)
        delete Items[i];
}

namespace BorderPub {

bool LoadConfFile(BorderPageArray& pages) {
    CString path = UserCatalog();
    if (path.IsEmpty() || !KV::IsExist(path.GetString())) {
        CString install;
        KV::GetInstallDir(install);
        CString installed = install + L"Commres\\Dat\\图框\\图框.xml";
        if (install.IsEmpty() || !KV::IsExist(installed.GetString())) {
            CatalogWarn(L"图框配置文件没有找到，请重新安装本软件！");
            return false;
        }
        if (path.IsEmpty() ||
            !CopyFolder(UserFolder().GetString(), (install + L"Commres\\Dat\\图框").GetString())) {
            CatalogWarn(L"拷贝到Using目录下失败，请检查原因。");
            return false;
        }
    }
    CXTPPropExchangeXMLNode px(TRUE, nullptr, kRoot);
    if (!px.LoadFromFile(path.GetString())) {
        CatalogWarn(L"读取xml文件失败，请检查原因。");
        return false;
    }
    if (!px.OnBeforeExchange()) {
        CatalogWarn(L"OnBeforeExchange失败。");
        return false;
    }
    px.SetCompactMode(TRUE);
    std::unique_ptr<BORDER_PAGE> made[kPageCount];
    for (int i = 0; i < kPageCount; ++i) {
        made[i] = std::make_unique<BORDER_PAGE>();
        CString name;
        name.Format(L"A%d", i);
        Put(made[i]->Name, name.GetString());
    }
    CXTPPropExchangeEnumeratorPtr e(px.GetEnumerator(kElement));
    POSITION pos = e->GetPosition();
    while (pos) {
        CXTPPropExchangeSection section(e->GetNext(pos));
        auto item = std::make_unique<BORDER_ITEM>();
        item->DoPropExchange(&section);
        int page = PageOf(item->Type);
        if (page < 0) continue; // names no sheet size
        made[page]->Items.Add(item.release());
    }
    for (auto& page : made)
        pages.Add(page.release());
    return true;
}

void FreeConfFile(BorderPageArray& pages) {
    for (INT_PTR i = 0; i < pages.GetSize(); ++i)
        delete pages[i];
    pages.RemoveAll();
}

BORDER_ITEM* GetUsingBorder(BorderType type, const wchar_t* name) {
    static std::unique_ptr<Catalogue> last;
    last = std::make_unique<Catalogue>();
    BORDER_PAGE* page = PageAt(last->pages, type);
    if (!page) return nullptr;
    CString wanted = name ? name : L"";
    for (INT_PTR i = 0; i < page->Items.GetSize(); ++i) {
        BORDER_ITEM* item = page->Items[i];
        if (wanted.IsEmpty() ? InUse(item) : wanted.CompareNoCase(item->Name) == 0) return item;
    }
    return nullptr;
}

int GetUsingIndex(BorderType type) {
    Catalogue catalogue;
    BORDER_PAGE* page = PageAt(catalogue.pages, type);
    if (!page) return -1;
    for (INT_PTR i = 0; i < page->Items.GetSize(); ++i)
        if (InUse(page->Items[i])) return static_cast<int>(i);
    return -1;
}

bool CopyFolder(const wchar_t* destination, const wchar_t* source) {
    CString to = destination, from = source;
    if (!FolderExists(to.GetString())) CreateDirectory(to.GetString(), nullptr);
    if (!FolderExists(from.GetString())) return true;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile((from + L"\\*.*").GetString(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    do {
        CString name = data.cFileName;
        // A link is not followed: a link to a folder above would copy for ever.
        if (IsLink(data.dwFileAttributes)) continue;
        CString target = to + L"\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (name.Left(1) == L".") continue;
            if (!FolderExists(target.GetString())) CreateDirectory(target.GetString(), nullptr);
            CopyFolder(target.GetString(), (from + L"\\" + name).GetString());
        } else if (!KV::IsExist(target.GetString())) {
            CopyFile((from + L"\\" + name).GetString(), target.GetString(), TRUE);
        }
    } while (FindNextFile(find, &data));
    FindClose(find);
    return true;
}

bool InsertItem(BorderType type, const BORDER_ITEM* item) {
    Catalogue catalogue;
    BORDER_PAGE* page = PageAt(catalogue.pages, type);
    if (!page || !item) return false;
    page->Items.Add(new BORDER_ITEM(*item));
    return Rewrite(catalogue.pages);
}

bool DeleteItem(BorderType type, int index, CString& name) {
    Catalogue catalogue;
    BORDER_PAGE* page = PageAt(catalogue.pages, type);
    if (!page || index < 0 || index >= page->Items.GetSize()) return false;
    name = page->Items[index]->Name;
    delete page->Items[index];
    page->Items.RemoveAt(index);
    return Rewrite(catalogue.pages);
}

void SetCurrentUse(BorderType type, int index) {
    Catalogue catalogue;
    if (!PageAt(catalogue.pages, type)) return;
    Rewrite(catalogue.pages, type, index);
}

CString GetBorderAppName(int kind, const wchar_t* borderName) {
    static constexpr const wchar_t* kFormats[] = {L"BORDER_PLANT_%s", L"BORDER_TRANSECT_%s",
                                                  L"BORDER_VSECTION_%s", L"BORDER_TABLE_%s"};
    CString app;
    if (kind >= 0 && kind < 4) app.Format(kFormats[kind], borderName ? borderName : L"");
    return app;
}

bool SetMyBorderData(AcDbEntity* entity, int kind, const wchar_t* borderName, int page, int pageCount,
                     const wchar_t* text, double startStake, double endStake, const AcGeVector3d& vector,
                     const wchar_t* identifier) {
    CString app = GetBorderAppName(kind, borderName);
    if (!entity || app.IsEmpty()) return false;
    Tarvel::CAppXdata xdata(app.GetString());
    xdata.setInteger(kPage, page);
    xdata.setInteger(kPageCount_, pageCount);
    xdata.setString(kText, text ? text : L"");
    xdata.setReal(kStartStake, startStake);
    xdata.setReal(kEndStake, endStake);
    xdata.setPoint(kVector, AcGePoint3d(vector.x, vector.y, vector.z));
    xdata.setString(kIdentifier, identifier ? identifier : L"");
    return xdata.setXdata(entity) == Acad::eOk;
}

bool SetMyBorderData(AcDbObjectId id, int kind, const wchar_t* borderName, int page, int pageCount,
                     const wchar_t* text, double startStake, double endStake, const AcGeVector3d& vector,
                     const wchar_t* identifier) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
    bool done = SetMyBorderData(entity, kind, borderName, page, pageCount, text, startStake, endStake, vector,
                                identifier);
    entity->close();
    return done;
}

bool GetMyBorderData(AcDbObjectId id, int& kind, CString& borderName, int& page, int& pageCount,
                     CString& text, double& startStake, double& endStake, AcGeVector3d& vector,
                     CString& identifier) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    CString app = L"BORDER*";
    if (!KV::GetEntAppName(id, app)) {
        entity->close();
        return false;
    }
    Tarvel::CAppXdata xdata(app.GetString());
    xdata.getXdata(entity);
    entity->close();
    struct Prefix {
        const wchar_t* word;
        int kind;
        int length;
    };
    static constexpr Prefix kPrefixes[] = {
        {L"PLANT", 0, 13}, {L"TRANSECT", 1, 16}, {L"VSECTION", 2, 16}, {L"TABLE", 3, 13}};
    for (const Prefix& prefix : kPrefixes) {
        if (app.Find(prefix.word) < 0) continue;
        kind = prefix.kind;
        borderName = app.Mid(prefix.length);
        break;
    }
    xdata.getInteger(kPage, page);
    xdata.getInteger(kPageCount_, pageCount);
    xdata.getString(kText, text);
    xdata.getReal(kStartStake, startStake);
    xdata.getReal(kEndStake, endStake);
    AcGePoint3d point;
    if (xdata.getPoint(kVector, point)) vector.set(point.x, point.y, point.z);
    xdata.getString(kIdentifier, identifier);
    return true;
}

bool SetMyBorderTextData(AcDbEntity* entity, const wchar_t* app, int value) {
    if (!entity || !app || !*app) return false;
    Tarvel::CAppXdata xdata(app);
    xdata.setInteger(kTextTag, value);
    return xdata.setXdata(entity) == Acad::eOk;
}

bool SetMyBorderTextData(AcDbObjectId id, const wchar_t* app, int value) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
    bool done = SetMyBorderTextData(entity, app, value);
    entity->close();
    return done;
}

bool GetMyBorderTextData(const AcDbEntity* entity, const wchar_t* app, int& value) {
    value = -1;
    if (!entity || !app || !*app) return false;
    Tarvel::CAppXdata xdata(app);
    xdata.getXdata(entity);
    return xdata.getInteger(kTextTag, value, false);
}

bool GetMyBorderTextData(AcDbObjectId id, const wchar_t* app, int& value) {
    value = -1;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    bool done = GetMyBorderTextData(entity, app, value);
    entity->close();
    return done;
}

bool Get3DTableBorderText(AcDbObjectId border, AcDbObjectIdArray& texts, const wchar_t* app) {
    if (!border.isValid()) return false;
    CString name = app ? app : L"";
    name.TrimRight();
    AcDbObjectId found[3];
    if (!name.IsEmpty()) {
        modulekit::RbChain filter(acutBuildList(8, kCatalogBorderLayer, -3, 1001, name.GetString(), 0));
        ads_name set;
        if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) == RTNORM) {
            std::int32_t length = 0;
            acedSSLength(set, &length);
            for (std::int32_t i = 0; i < length; ++i) {
                ads_name one;
                AcDbObjectId id;
                if (acedSSName(set, i, one) != RTNORM || acdbGetObjectId(id, one) != Acad::eOk) continue;
                int tag = -1;
                if (!GetMyBorderTextData(id, name.GetString(), tag)) continue;
                if (tag >= 1 && tag <= 3) found[tag - 1] = id;
            }
            acedSSFree(set);
        }
    }
    for (const AcDbObjectId& id : found)
        texts.append(id);
    return true;
}

} // namespace BorderPub

namespace DL {

void SetBorderData(AcDbObjectId entity, int kind, const wchar_t* borderName, int first, int second,
                   const wchar_t* text, double firstReal, double secondReal, const AcGePoint3d& point) {
    CString app = BorderPub::GetBorderAppName(kind, borderName);
    if (app.IsEmpty()) return;
    OxData data(entity);
    data.SetxData(app.GetString(), 1070, first, 0);
    data.SetxData(app.GetString(), 1070, second, 1);
    data.SetxData(app.GetString(), 1000, text ? text : L"", 0);
    data.SetxData(app.GetString(), 1040, firstReal, 0);
    data.SetxData(app.GetString(), 1040, secondReal, 1);
    const double xyz[3] = {point.x, point.y, point.z};
    data.SetxData(app.GetString(), 1011, xyz, 0);
}

int GetBorderIndex(AcDbObjectId entity) {
    CString app = L"BORDER*";
    if (!KV::GetEntAppName(entity, app)) return -1;
    int value = -1;
    OxData data(entity);
    if (data.GetxData(app.GetString(), 1070, value, 0) < 0) return -1;
    if (value != kPage) return value;
    // The tagged form (SetMyBorderData) opens with the page's tag: the page
    // is the value the tag holds.
    AcDbEntity* object = nullptr;
    if (acdbOpenAcDbEntity(object, entity, AcDb::kForRead) != Acad::eOk) return -1;
    Tarvel::CAppXdata xdata(app.GetString());
    xdata.getXdata(object);
    object->close();
    int page = -1;
    return xdata.getInteger(kPage, page, false) ? page : value;
}

} // namespace DL
