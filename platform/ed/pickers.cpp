#include "ed/acedpickers.h"

#include "base/interaction.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "ge/matrix3d.h"

#include <cwchar>
#include <string>

namespace {

// The picker's answer after its keyword ("color 3" -> "3"); false for
// cancel, a dry script or another keyword.
bool pickerAnswer(const wchar_t* picker, const wchar_t* keyword, std::wstring& value) {
    auto& in = platform::Interaction::Instance();
    std::optional<std::wstring> step = in.Next(L"dialog", picker);
    if (!step) return false;
    in.Record(L"[picker] " + *step);
    std::wstring s = *step;
    size_t sp = s.find(L' ');
    if (sp == std::wstring::npos || ed::detail::Upper(s.substr(0, sp)) != ed::detail::Upper(keyword))
        return false;
    value = s.substr(sp + 1);
    while (!value.empty() && value[0] == L' ')
        value.erase(0, 1);
    return !value.empty();
}

bool integer(const std::wstring& s, long& v) {
    wchar_t* end = nullptr;
    v = std::wcstol(s.c_str(), &end, 10);
    return end && *end == 0;
}

} // namespace

bool acedSetColorDialog(int& nColor, bool bAllowMetaColor, int) {
    std::wstring v;
    long c;
    if (!pickerAnswer(L"Select Color", L"color", v) || !integer(v, c)) return false;
    if (c < 0 || c > 256 || ((c == 0 || c == 256) && !bAllowMetaColor)) return false;
    nColor = static_cast<int>(c);
    return true;
}

bool acedLinetypeDialog(AcDbObjectId, bool includeByBlockByLayer, wchar_t*& sLtName, AcDbObjectId& newLtId) {
    std::wstring v;
    if (!pickerAnswer(L"Select Linetype", L"linetype", v)) return false;
    std::wstring u = ed::detail::Upper(v);
    if (!includeByBlockByLayer && (u == L"BYLAYER" || u == L"BYBLOCK")) return false;
    AcDbDatabase* db = acdbCurDwg();
    AcDbLinetypeTable* t = nullptr;
    if (!db || db->getLinetypeTable(t, AcDb::kForRead) != Acad::eOk) return false;
    AcDbObjectId id;
    Acad::ErrorStatus es = t->getAt(v.c_str(), id);
    t->close();
    if (es != Acad::eOk) return false;
    newLtId = id;
    sLtName = acutNewString(v.c_str());
    return true;
}

bool acedLineWeightDialog(AcDb::LineWeight, bool includeByBlockByLayer, AcDb::LineWeight& newLw) {
    std::wstring v;
    long w;
    if (!pickerAnswer(L"Lineweight", L"lineweight", v) || !integer(v, w)) return false;
    if (w < -3 || w > 211 || (w < 0 && w > -3 && !includeByBlockByLayer)) return false;
    newLw = static_cast<AcDb::LineWeight>(w);
    return true;
}

int acedPostCommandPrompt() {
    acutPrintfText(L"\nCommand: ");
    return RTNORM;
}
