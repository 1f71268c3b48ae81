#include "sectionwork/calc/sectionutil.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"
#include "roadstore/roadtol.h"

#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"

#include "base/pathmap.h"
#include "mfc/object.h"

#include <cmath>
#include <cwchar>
#include <filesystem>
#include <system_error>

bool IsNoElev(double elevation) {
    return std::isfinite(elevation) && std::trunc(elevation) == kNoElev;
}

int IntersectStakeRange(double& from, double& to, double a, double b) {
    if (to <= a || b <= from || std::fabs(a - to) < road::kSameStake ||
        std::fabs(from - b) < road::kSameStake)
        return 0;
    if (a > from) from = a;
    if (b < to) to = b;
    return 1;
}

bool SameFilePath(const CString& a, const CString& b) {
    std::error_code error;
    const auto x = std::filesystem::weakly_canonical(platform::MapPath(a.GetString()), error);
    if (error) return false;
    const auto y = std::filesystem::weakly_canonical(platform::MapPath(b.GetString()), error);
    return !error && x == y;
}

CString FloatToStrTrimZero(double value, int decimals) {
    CString text = KV::FloatToStr(value, decimals < 1 ? 1 : decimals);
    if (text.Find(L'.') < 0) return text;
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

CString FormatDouble3(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

CString FormatInt(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

void DeletePtrArray(CPtrArray& items) {
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        if (items[i] == nullptr) continue;
        delete static_cast<CObject*>(items[i]);
        items[i] = nullptr;
    }
    items.SetSize(0);
}

HdmSectionScales ReadHdmSectionScales() {
    HdmSectionScales scales;
    int scale = 0;
    if (DL::GetDrawingScale(scale) && scale > 0) scales.drawingScale = scale;
    auto read = [](const wchar_t* key, int fallback) {
        return KV::SettingInteger(DL::GetIniVal(key, L"", L"横断面出图设置"), fallback,
                                  KV::SettingPlace(L"kvvrcfg.ini", L"横断面出图设置", key));
    };
    const int x = read(L"横向比例", 500), y = read(L"纵向比例", 100);
    if (x > 0) scales.xScale = x;
    if (y > 0) scales.yScale = y;
    return scales;
}
