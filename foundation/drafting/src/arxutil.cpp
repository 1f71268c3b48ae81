// Modules, INI lists and named records.
#include "drafting/arxutil.h"

#include "drafting/entcreate.h"
#include "drafting/oentity.h"
#include "drafting/rbutil.h"

#include "drafting/settings.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/inisetting.h"

#include "db/dbdict.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "mfc/collections.h"
#include "win/msgbox.h"
#include "win/profile.h"

#include <map>

namespace KV {

namespace {
std::map<std::wstring, CString> g_fieldMap;
bool g_echo = false;

CString ModuleName(const wchar_t* name) {
    CString n(name ? name : L"");
    n.MakeUpper();
    if (n.GetLength() < 4 || n.Right(4) != L".ARX") n += L".ARX";
    return n;
}

// The list's items after the file (given, or the list's first string).
bool Begin(const resbuf* list, const wchar_t* file, CString& path, const resbuf*& rest) {
    if (file) {
        path = file;
        rest = list;
        return true;
    }
    if (list == nullptr || list->restype != RTSTR) return false;
    path = list->resval.rstring;
    rest = list->rbnext;
    return true;
}
} // namespace

bool IsLoadedArx(const wchar_t* name) {
    CString wanted = ModuleName(name);
    resbuf* loaded = acedArxLoaded();
    bool found = false;
    for (resbuf* rb = loaded; rb && rb->restype == RTSTR; rb = rb->rbnext) {
        // A module loaded by its path is listed with it: its file name counts.
        CString item = ModuleName(GetFileName(rb->resval.rstring));
        if (item.CompareNoCase(wanted) == 0) {
            found = true;
            break;
        }
    }
    acutRelRb(loaded);
    return found;
}

CString LoadArx(const wchar_t* path) {
    if (!IsExist(path)) {
        acutPrintf(L" ***没有找到要加载的ARX ： %s\n", path ? path : L"");
        return CString();
    }
    if (IsLoadedArx(GetFileName(path)) || acedArxLoad(path) == RTNORM) return path;
    return CString();
}

CString LoadDirArx(const wchar_t* folder, const wchar_t* name) {
    CString n(name ? name : L"");
    if (n.GetLength() < 4 || n.Right(4).CompareNoCase(L".ARX") != 0) n += L".ARX";
    CString install;
    if (!GetInstallDir(install)) install.Empty();
    CString path;
    path.Format(L"%s%s\\%s", install, folder ? folder : L"", n);
    return LoadArx(path);
}

bool IsDL() {
    return !IsLoadedArx(L"conduitkitD.arx") && !IsLoadedArx(L"conduitkit.arx");
}

bool CheckSystemFiles() {
    CStringArray keys, values;
    SysINI().GetAllKeysAndValues(L"SystemFiles", keys, values);
    CString install;
    if (!GetInstallDir(install)) install.Empty();
    for (INT_PTR i = 0; i < values.GetSize(); ++i) {
        CString name = values[i];
        name.Trim();
        if (name.IsEmpty()) continue;
        CString path = install + name;
        if (!IsExist(path)) {
            DebugPrintf(L"\n ***不存在文件 %s", path);
            return false;
        }
    }
    return true;
}

CString TranslateSection(const wchar_t* section) {
    CString upper(section ? section : L"");
    upper.MakeUpper();
    auto it = g_fieldMap.find(upper.str());
    return it == g_fieldMap.end() ? upper : it->second;
}

void SetProjectFieldMapEntry(const wchar_t* simpleName, const wchar_t* fullName) {
    CString upper(simpleName ? simpleName : L"");
    upper.MakeUpper();
    g_fieldMap[upper.str()] = fullName ? fullName : L"";
}

void SetIniEcho(bool on) {
    g_echo = on;
}

bool WriteIni(const resbuf* list, const wchar_t* file) {
    CString path;
    const resbuf* rest = nullptr;
    if (!Begin(list, file, path, rest)) {
        acutPrintf(L"第一个参数类型错误！");
        return false;
    }
    if (rest == nullptr || rest->restype != RTSTR) {
        acutPrintf(L"第二个参数类型错误！");
        return false;
    }
    CString section = TranslateSection(rest->resval.rstring);
    const resbuf* items = rest->rbnext;
    if (items == nullptr) return false;
    CStringArray keys, values;
    bool odd = false;
    for (const resbuf* rb = items; rb; rb = rb->rbnext ? rb->rbnext->rbnext : nullptr) {
        if (rb->restype != RTSTR) {
            acutPrintf(L"参数类型错误！");
            return false;
        }
        const resbuf* v = rb->rbnext;
        if (v == nullptr) {
            odd = true;
            break;
        }
        CString value;
        if (v->restype == RTREAL)
            value.Format(L"%.4f", v->resval.rreal);
        else if (v->restype == RTSHORT)
            value.Format(L"%d", v->resval.rint);
        else if (v->restype == RTLONG)
            value.Format(L"%ld", v->resval.rlong);
        else if (v->restype == RTSTR)
            value = v->resval.rstring;
        else {
            acutPrintf(L"参数类型错误！");
            return false;
        }
        if (g_echo) acutPrintf(L"\n%s\n%s", rb->resval.rstring, value);
        keys.Add(rb->resval.rstring);
        values.Add(value);
    }
    if (odd) acutPrintf(L"参数个数不配对！");
    if (keys.GetSize() == 0) return true;
    // The write's own result is the function's.
    return KV::WriteIni(section, keys, values, path);
}

bool ReadIni(const resbuf* list, CStringArray& keys, CStringArray& values, const wchar_t* file) {
    keys.RemoveAll();
    values.RemoveAll();
    CString path;
    const resbuf* rest = nullptr;
    if (!Begin(list, file, path, rest) || !IsExist(path)) return false;
    if (rest == nullptr || rest->restype != RTSTR) return false;
    CString section = TranslateSection(rest->resval.rstring);
    bool anyItem = false;
    for (const resbuf* rb = rest->rbnext; rb; rb = rb->rbnext) {
        anyItem = true;
        if (rb->restype == RTSTR) keys.Add(rb->resval.rstring);
    }
    if (anyItem && keys.GetSize() == 0) return false;
    KV::ReadIni(section, keys, values, path);
    if (g_echo)
        for (INT_PTR i = 0; i < values.GetSize(); ++i)
            acutPrintf(L"\n%s", values[i]);
    return true;
}

bool DelIniItem(const resbuf* list, const wchar_t* file) {
    CString path;
    const resbuf* rest = nullptr;
    if (!Begin(list, file, path, rest)) {
        acutPrintf(L"第一个参数类型错误！");
        return false;
    }
    if (rest == nullptr || rest->restype != RTSTR) {
        acutPrintf(L"第二个参数类型错误！");
        return false;
    }
    CString section = TranslateSection(rest->resval.rstring);
    for (const resbuf* rb = rest->rbnext; rb; rb = rb->rbnext)
        if (rb->restype != RTSTR) {
            acutPrintf(L"参数类型错误！");
            return false;
        }
    if (rest->rbnext == nullptr) {
        WritePrivateProfileString(section, nullptr, nullptr, path);
        return true;
    }
    for (const resbuf* rb = rest->rbnext; rb; rb = rb->rbnext)
        WritePrivateProfileString(section, rb->resval.rstring, nullptr, path);
    return true;
}

namespace {
bool ValidName(const CString& name) {
    return name.GetLength() >= 1 && name.GetLength() <= 31;
}
} // namespace

int SetXRecord(CString dictName, CString recordName, const resbuf* data) {
    AcDbDatabase* db = GetCurDWGPtr();
    if (db == nullptr) return -1;
    if (!ValidName(dictName)) {
        AfxMessageBox(L"字典名不合法!");
        return -1;
    }
    if (!ValidName(recordName)) {
        AfxMessageBox(L"记录名不合法!");
        return -1;
    }
    if (data == nullptr) {
        RemoveXRecord(dictName, recordName);
        return 2;
    }
    int position = 1;
    for (const resbuf* rb = data; rb; rb = rb->rbnext, ++position) {
        if (GetDXFCodeDataType(rb->restype) == RTNONE) {
            CString text;
            text.Format(L"%d 组扩展记录组码不合法", position);
            AfxMessageBox(text);
            return -1;
        }
    }
    AcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, AcDb::kForWrite) != Acad::eOk) return -1;
    AcDbObjectId dictId;
    if (named->getAt(dictName, dictId) != Acad::eOk) {
        auto* dict = new AcDbDictionary();
        if (named->setAt(dictName, dict, dictId) != Acad::eOk) {
            delete dict;
            named->close();
            return -1;
        }
        dict->close();
    }
    named->close();
    OEntity dictHolder(dictId, AcDb::kForWrite);
    AcDbDictionary* dict = dictHolder.GetDictionary();
    if (dict == nullptr) return -1;
    AcDbObjectId recordId;
    if (dict->getAt(recordName, recordId) != Acad::eOk) {
        auto* record = new AcDbXrecord();
        if (dict->setAt(recordName, record, recordId) != Acad::eOk) {
            delete record;
            return -1;
        }
        record->close();
    }
    dictHolder.Close();
    OEntity recordHolder(recordId, AcDb::kForWrite);
    AcDbXrecord* record = recordHolder.GetXrecord();
    if (record == nullptr) return -1;
    return record->setFromRbChain(*data) == Acad::eOk ? 1 : -1;
}

bool GetXRecord(CString dictName, CString recordName, resbuf*& data) {
    data = nullptr;
    AcDbDatabase* db = GetCurDWGPtr();
    if (db == nullptr) return false;
    if (!ValidName(dictName)) {
        AfxMessageBox(L"字典名不合法!");
        return false;
    }
    if (!ValidName(recordName)) {
        AfxMessageBox(L"记录名不合法!");
        return false;
    }
    AcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk) return false;
    AcDbObjectId dictId;
    Acad::ErrorStatus es = named->getAt(dictName, dictId);
    named->close();
    if (es != Acad::eOk) return true;
    OEntity dictHolder(dictId, AcDb::kForRead);
    AcDbDictionary* dict = dictHolder.GetDictionary();
    AcDbObjectId recordId;
    if (dict == nullptr || dict->getAt(recordName, recordId) != Acad::eOk) return true;
    dictHolder.Close();
    OEntity recordHolder(recordId, AcDb::kForRead);
    if (AcDbXrecord* record = recordHolder.GetXrecord()) record->rbChain(&data);
    return true;
}

bool RemoveXRecord(CString dictName, CString recordName) {
    AcDbDatabase* db = GetCurDWGPtr();
    if (db == nullptr) return false;
    AcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, AcDb::kForWrite) != Acad::eOk) return false;
    AcDbObjectId dictId;
    Acad::ErrorStatus es = named->getAt(dictName, dictId);
    named->close();
    if (es != Acad::eOk) return true;
    OEntity dictHolder(dictId, AcDb::kForWrite);
    if (AcDbDictionary* dict = dictHolder.GetDictionary())
        if (dict->has(recordName)) dict->remove(recordName);
    return true;
}

void ShowCadWindows(CWnd* own) {
    HWND main = adsw_acadMainWnd();
    ::SetForegroundWindow(main);
    if (own && own->GetSafeHwnd()) own->ShowWindow(SW_HIDE);
    ::EnableWindow(main, TRUE);
}

void ShowMyWindowsAsModeless(CWnd* own) {
    if (own == nullptr || own->GetSafeHwnd() == nullptr) return;
    own->SetForegroundWindow();
    own->ShowWindow(SW_SHOW);
    own->EnableWindow(TRUE);
}

void ShowMyWindowsAsModal(CWnd* own) {
    // Without a window of our own the host would stay disabled for good.
    if (own == nullptr || own->GetSafeHwnd() == nullptr) return;
    ::EnableWindow(adsw_acadMainWnd(), FALSE);
    ShowMyWindowsAsModeless(own);
}

} // namespace KV
