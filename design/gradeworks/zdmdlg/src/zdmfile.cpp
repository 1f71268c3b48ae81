// The profile drawing settings file: its lines, writing, the two readers.
#include "gradeworks/zdmdlg/zdmfile.h"

#include "gradeworks/elevations/projectfile.h"
#include "gradeworks/profilesheet/bandtable.h"
#include "gradeworks/sketchlisp/textsplit.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/numbertext.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/textlines.h"
#include "ui/commdlg.h"

#include <algorithm>
#include <cwchar>

namespace gradeworks {
namespace {

constexpr const wchar_t* kZdmBaseBegin = L"[基本参数开始]";
constexpr const wchar_t* kZdmBaseEnd = L"[基本参数结束]";
constexpr const wchar_t* kZdmDrawBegin = L"[绘图参数开始]";
constexpr const wchar_t* kZdmDrawEnd = L"[绘图参数结束]";
constexpr const wchar_t* kZdmStakesBegin = L"[桩号列表开始]";
constexpr const wchar_t* kZdmStakesEnd = L"[桩号列表结束]";
constexpr const wchar_t* kZdmTableBegin = L"[表格开始]";
constexpr const wchar_t* kZdmTableEnd = L"[表格结束]";

// The stake line keys of kinds 1 to 8.
constexpr const wchar_t* kZdmKindKeys[kStakeKindCount] = {
    L"平面标注桩号", L"自然高变坡点", L"平曲线特征点", L"竖曲线特征点",
    L"整桩间距数组", L"加桩",         L"交叉口桩号",   L"竖曲线加密桩号",
};

// The switches in the order of the "复选框" digits.
constexpr int ZdmSettings::* kZdmSwitches[kStakeKindCount] = {
    &ZdmSettings::m_bPlanDimStakes, &ZdmSettings::m_bGroundPoints,    &ZdmSettings::m_bHCurvePoints,
    &ZdmSettings::m_bVCurvePoints,  &ZdmSettings::m_bIntStakes,       &ZdmSettings::m_bOnlyExtraStakes,
    &ZdmSettings::m_bCrossStakes,   &ZdmSettings::m_bVCurveDense,
};

CString ZdmFormat(const wchar_t* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

CString ZdmFormat(const wchar_t* format, int value) {
    CString text;
    text.Format(format, value);
    return text;
}

// The value of a setting line: after its first "=", up to the next.
CString ZdmValue(const CString& line) {
    return KV::GetWordFromStr(line, 1, L'=');
}

bool ZdmHasKey(const CString& line, const wchar_t* key) {
    return line.Find(key) == 0;
}

// The value of a number key's line; ZdmCheckNumbers has read each before.
int ZdmInt(const CString& line) {
    int value = 0;
    KV::ReadWholeInt(ZdmValue(line), value);
    return value;
}

double ZdmReal(const CString& line) {
    double value = 0;
    KV::ReadPlainNumber(ZdmValue(line), value);
    return value;
}

bool ZdmMarker(const CString& line, const wchar_t* marker) {
    return line.CompareNoCase(marker) == 0;
}

// "标准图幅=A3": the digit after the letter; an index outside A0 to A4
// leaves the setting as it was.
void ZdmReadSheetSize(const CString& line, ZdmSettings& settings) {
    const CString value = ZdmValue(line);
    if (value.GetLength() < 2) return;
    const int index = value[1] - L'0';
    if (index >= 0 && index <= 4) settings.m_nBZTF_Cmb = index;
}

// "复选框": one digit a switch, taken only when the value is `digits`
// decimal digits; any other value leaves every switch as it was (a letter
// taken as a number would be a switch the writer cannot write in one digit).
void ZdmReadSwitches(const CString& line, ZdmSettings& settings, int digits) {
    const CString value = ZdmValue(line);
    if (value.GetLength() != digits) return;
    for (int i = 0; i < digits; ++i)
        if (value[i] < L'0' || value[i] > L'9') return;
    for (int i = 0; i < digits; ++i)
        settings.*kZdmSwitches[i] = value[i] - L'0';
}

// A stake key's line: the kind's stakes replaced by the line's.
void ZdmReadKind(const CString& line, int kind, ZdmSettings& settings, const CBrokenChain& chain,
                 ZdmReadResult& result) {
    std::vector<CString>& stakes = settings.KindStakes(kind);
    stakes.clear();
    AppendStakeTexts(ZdmValue(line), stakes, chain);
    result.kindsRead[static_cast<size_t>(kind - 1)] = true;
    if (kind == kGroundPoints && stakes.size() > 1) {
        settings.m_dRangeLow = ZdmStakeValue(stakes.front());
        settings.m_dRangeHigh = ZdmStakeValue(stakes.back());
    }
}

// The table lines after "[表格开始]" at `i` until "[表格结束]": the rows
// replaced, sorted by stake; `i` left on the end line.
void ZdmReadTable(const CStringArray& lines, INT_PTR& i, ZdmSettings& settings, const CBrokenChain& chain,
                  ZdmReadResult& result) {
    settings.m_Rows.clear();
    for (++i; i < lines.GetSize() && !ZdmMarker(lines[i], kZdmTableEnd); ++i) {
        const CString value = ZdmValue(lines[i]);
        settings.m_Rows.push_back({KV::GetWordFromStr(value, 0, L','), KV::GetWordFromStr(value, 1, L',')});
    }
    std::stable_sort(settings.m_Rows.begin(), settings.m_Rows.end(),
                     [&chain](const ZdmStakeRow& a, const ZdmStakeRow& b) {
                         return chain.GetRealStake(a.stake, false) < chain.GetRealStake(b.stake, false);
                     });
    result.rowsRead = true;
}

// One drawing key: its name and where its value goes.
struct ZdmDrawKey {
    const wchar_t* key;
    int ZdmSettings::* integer;
    double ZdmSettings::* real;
};

// The drawing keys of the full read, in the order they are tested.
constexpr ZdmDrawKey kZdmDrawKeys[] = {
    {L"是否控制首幅图桩号", &ZdmSettings::m_bFirstZh_Check, nullptr},
    {L"首幅图桩号", nullptr, nullptr},
    {L"结构层厚度", nullptr, &ZdmSettings::m_dJGCHD_Edit},
    {L"分图长度", &ZdmSettings::m_nFTCD_Edit, nullptr},
    {L"横向比例", &ZdmSettings::m_XScale_Edit, nullptr},
    {L"竖向比例", &ZdmSettings::m_YScale_Edit, nullptr},
    {L"X偏移量", &ZdmSettings::m_nXMove_Edit, nullptr},
    {L"Y偏移量", &ZdmSettings::m_YMove_Edit, nullptr},
    {L"标设计线自然线", &ZdmSettings::m_bDim_SjxZrx, nullptr},
    {L"绘网格", &ZdmSettings::m_bHWG_Check, nullptr},
    {L"绘竖线", &ZdmSettings::m_bHSX_Check, nullptr},
    {L"标尺与表头距离", nullptr, &ZdmSettings::m_dBTDist},
    {L"控制标尺刻度", &ZdmSettings::m_bRuleGrad, nullptr},
    {L"标尺刻度", nullptr, &ZdmSettings::m_dRuleGrad},
    {L"控制网格刻度", &ZdmSettings::m_bNetGrad, nullptr},
    {L"网格刻度", nullptr, &ZdmSettings::m_dNetGrad},
    {L"标尺高度控制方式", &ZdmSettings::m_nRuleHeighStyle, nullptr},
};
// The project pane's drawing keys: the first eight and the grid and
// vertical line switches.
bool ZdmOlderDrawKey(const ZdmDrawKey& key) {
    const CString name(key.key);
    return &key < kZdmDrawKeys + 8 || name == L"绘网格" || name == L"绘竖线";
}

// The older dialog's form ends its drawing section at "绘竖线".
constexpr const ZdmDrawKey* kZdmOlderFormDrawEnd = kZdmDrawKeys + 11;

void ZdmReadDrawLine(const CString& line, ZdmSettings& settings, bool older, ZdmForm form) {
    for (const ZdmDrawKey& key : kZdmDrawKeys) {
        if (older && !ZdmOlderDrawKey(key)) continue;
        if (form == ZdmForm::kOlder && &key >= kZdmOlderFormDrawEnd) break;
        if (!ZdmHasKey(line, key.key)) continue;
        if (key.integer != nullptr)
            settings.*key.integer = ZdmInt(line);
        else if (key.real != nullptr)
            settings.*key.real = ZdmReal(line);
        else
            settings.m_strFirstZh = ZdmValue(line);
        return;
    }
}

// Reads the lines into the settings; `older` is the project pane's form.
void ZdmReadLines(const CStringArray& lines, ZdmSettings& settings, const CBrokenChain& chain, bool older,
                  ZdmReadResult& result, ZdmForm form = ZdmForm::kNew) {
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        if (ZdmMarker(lines[i], kZdmBaseBegin)) {
            for (++i; i < lines.GetSize() && !ZdmMarker(lines[i], kZdmBaseEnd); ++i) {
                const CString& line = lines[i];
                if (older && ZdmHasKey(line, L"主桩代号"))
                    settings.m_strMainStake = ZdmValue(line);
                else if (older && ZdmHasKey(line, L"道路名称"))
                    settings.m_strRoadName = ZdmValue(line);
                else if (older && ZdmHasKey(line, L"自然标高文件"))
                    settings.m_strGroundFile = ZdmValue(line);
                else if (older && ZdmHasKey(line, L"设计标高文件"))
                    settings.m_strDesignFile = ZdmValue(line);
                else if (ZdmHasKey(line, L"标准图幅"))
                    ZdmReadSheetSize(line, settings);
                else if (form == ZdmForm::kOlder && ZdmHasKey(line, L"图幅长"))
                    settings.m_nSheetLength = ZdmInt(line);
                else if (form == ZdmForm::kOlder && ZdmHasKey(line, L"图幅宽"))
                    settings.m_nSheetWidth = ZdmInt(line);
            }
        } else if (ZdmMarker(lines[i], kZdmDrawBegin)) {
            for (++i; i < lines.GetSize() && !ZdmMarker(lines[i], kZdmDrawEnd); ++i)
                ZdmReadDrawLine(lines[i], settings, older, form);
        } else if (ZdmMarker(lines[i], kZdmStakesBegin)) {
            for (++i; i < lines.GetSize() && !ZdmMarker(lines[i], kZdmStakesEnd); ++i) {
                const CString& line = lines[i];
                if (ZdmHasKey(line, L"复选框")) {
                    ZdmReadSwitches(line, settings, older ? 6 : kStakeKindCount);
                    continue;
                }
                if (ZdmMarker(line, kZdmTableBegin)) {
                    ZdmReadTable(lines, i, settings, chain, result);
                    continue;
                }
                if (ZdmHasKey(line, L"整桩间距值")) {
                    settings.m_dIntStep = ZdmInt(line);
                    continue;
                }
                const int kinds = older ? kExtraStakes : kStakeKindCount;
                for (int kind = 1; kind <= kinds; ++kind) {
                    if (!ZdmHasKey(line, kZdmKindKeys[kind - 1])) continue;
                    ZdmReadKind(line, kind, settings, chain, result);
                    break;
                }
            }
        }
    }
    if (older) return;
    for (int kind : {kPlanDimStakes, kCrossStakes, kVCurveDense})
        SortStakeTexts(settings.KindStakes(kind));
}

bool ZdmReadFile(const CString& path, CStringArray& lines, std::vector<int>& numbers) {
    return !path.IsEmpty() && KV::ReadNumberedTextLines(path, lines, numbers, {L"//", L";"}) == KV::FO_OK;
}

// Every line of a number key (a drawing value, the sheet's length and width,
// the interval) holds a number of the row rule, a whole number where the
// setting counts; else the first that does not, named by file and line.
bool ZdmCheckNumbers(const CString& path, const CStringArray& lines, const std::vector<int>& numbers,
                     CString& fault) {
    struct NumberKey {
        const wchar_t* key;
        bool whole;
    };
    std::vector<NumberKey> keys = {{L"图幅长", true}, {L"图幅宽", true}, {L"整桩间距值", true}};
    for (const ZdmDrawKey& key : kZdmDrawKeys)
        if (key.integer != nullptr || key.real != nullptr) keys.push_back({key.key, key.integer != nullptr});
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        for (const NumberKey& key : keys) {
            if (!ZdmHasKey(lines[i], key.key)) continue;
            const CString value = ZdmValue(lines[i]);
            double read = 0;
            if (key.whole ? KV::ReadWholeNumber(value, read) : KV::ReadPlainNumber(value, read)) break;
            fault = KV::RowFaultText(path, numbers[static_cast<std::size_t>(i)], KV::RowWordFault(key.key, value));
            return false;
        }
    }
    return true;
}

} // namespace

bool ZdmSettings::KindOn(int kind) const {
    switch (kind) {
    case kPlanDimStakes: return m_bPlanDimStakes != 0;
    case kGroundPoints: return m_bGroundPoints != 0;
    case kHCurvePoints: return m_bHCurvePoints != 0;
    case kVCurvePoints: return m_bVCurvePoints != 0;
    case kIntStakes: return m_bIntStakes != 0;
    case kExtraStakes: return true;
    case kCrossStakes: return m_bCrossStakes != 0;
    case kVCurveDense: return m_bVCurveDense != 0;
    default: return false;
    }
}

const ZdmSheetSize& StandardSheet(int sheetSize) {
    static constexpr ZdmSheetSize kZdmSheets[] = {
        {1189, 841, 35}, {841, 594, 35}, {594, 420, 35}, {420, 297, 30}, {297, 210, 25}};
    return kZdmSheets[std::clamp(sheetSize, 0, 4)];
}

int DefaultSheetLength(int sheetSize, int xOffset, int sheetLength) {
    const ZdmSheetSize& sheet = StandardSheet(sheetSize);
    const int length = sheetLength > 0 ? sheetLength : sheet.length;
    BandTableSet table;
    BandRows bands;
    CString path;
    if (FindBandTableFile(path)) ReadBandTableFile(path, table, bands);
    const int header = static_cast<int>(table.m_dHeaderWidth);
    const int c = length - sheet.margin - 10 - header - xOffset - 10 - 10;
    return static_cast<int>(c * 0.9);
}

bool ZdmRemarkAllowed(const CString& remark) {
    return remark.Find(L',') < 0 && remark.Find(L'=') < 0;
}

void FormatZdmFile(const ZdmSettings& s, const CBrokenChain& chain, CStringArray& lines, ZdmForm form) {
    const bool older = form == ZdmForm::kOlder;
    lines.RemoveAll();
    lines.Add(kZdmBaseBegin);
    lines.Add(L"主桩代号=" + s.m_strMainStake);
    lines.Add(L"道路名称=" + s.m_strRoadName);
    lines.Add(L"自然标高文件=" + s.m_strGroundFile);
    lines.Add(L"设计标高文件=" + s.m_strDesignFile);
    if (!older) lines.Add(L"纵断超高图文件=" + s.m_strSuperFile);
    lines.Add(L"Tarvel交点文件=" + s.m_strJdFile);
    lines.Add(L"纵断综合数据文件=" + s.m_strZdDataFile);
    lines.Add(ZdmFormat(L"标准图幅=A%d", s.m_nBZTF_Cmb));
    if (older) {
        lines.Add(ZdmFormat(L"图幅长(mm)=%d", s.m_nSheetLength));
        lines.Add(ZdmFormat(L"图幅宽(mm)=%d", s.m_nSheetWidth));
    }
    lines.Add(kZdmBaseEnd);
    lines.Add(L"");
    lines.Add(kZdmDrawBegin);
    lines.Add(ZdmFormat(L"是否控制首幅图桩号=%d", s.m_bFirstZh_Check));
    lines.Add(L"首幅图桩号=" + s.m_strFirstZh);
    lines.Add(ZdmFormat(L"结构层厚度(m)=%.3f", s.m_dJGCHD_Edit));
    lines.Add(ZdmFormat(L"分图长度(mm)=%d", s.m_nFTCD_Edit));
    lines.Add(ZdmFormat(L"横向比例(1:n)=%d", s.m_XScale_Edit));
    lines.Add(ZdmFormat(L"竖向比例(1:n)=%d", s.m_YScale_Edit));
    lines.Add(ZdmFormat(L"X偏移量(mm)=%d", s.m_nXMove_Edit));
    lines.Add(ZdmFormat(L"Y偏移量(mm)=%d", s.m_YMove_Edit));
    lines.Add(ZdmFormat(L"标设计线自然线=%d", s.m_bDim_SjxZrx));
    lines.Add(ZdmFormat(L"绘网格=%d", s.m_bHWG_Check));
    lines.Add(ZdmFormat(L"绘竖线=%d", s.m_bHSX_Check));
    if (!older) {
        lines.Add(ZdmFormat(L"标尺与表头距离=%.3f", s.m_dBTDist));
        lines.Add(ZdmFormat(L"控制标尺刻度=%d", s.m_bRuleGrad));
        lines.Add(ZdmFormat(L"标尺刻度=%.3f", s.m_dRuleGrad));
        lines.Add(ZdmFormat(L"控制网格刻度=%d", s.m_bNetGrad));
        lines.Add(ZdmFormat(L"网格刻度=%.3f", s.m_dNetGrad));
        lines.Add(ZdmFormat(L"标尺高度控制方式=%d", s.m_nRuleHeighStyle));
    }
    lines.Add(kZdmDrawEnd);
    lines.Add(L"");
    lines.Add(kZdmStakesBegin);
    CString switches = L"复选框=";
    for (const auto member : kZdmSwitches)
        switches += s.*member != 0 ? L"1" : L"0";
    lines.Add(switches);
    for (int kind = 1; kind <= kStakeKindCount; ++kind) {
        CString line = CString(kZdmKindKeys[kind - 1]) + L"=";
        const std::vector<CString>& stakes = s.KindStakes(kind);
        for (size_t i = 0; i < stakes.size(); ++i) {
            if (i > 0) line += L" ";
            line += chain.GetBCStake(stakes[i], false, false);
        }
        lines.Add(line);
    }
    lines.Add(ZdmFormat(L"整桩间距值=%.0f", s.m_dIntStep));
    lines.Add(kZdmTableBegin);
    for (size_t i = 0; i < s.m_Rows.size(); ++i)
        lines.Add(ZdmFormat(L"%d=", static_cast<int>(i)) + s.m_Rows[i].stake + L"," + s.m_Rows[i].remark);
    lines.Add(kZdmTableEnd);
    lines.Add(kZdmStakesEnd);
}

bool WriteZdmFile(const CString& path, const ZdmSettings& settings, const CBrokenChain& chain, ZdmForm form) {
    if (path.IsEmpty()) return false;
    for (const ZdmStakeRow& row : settings.m_Rows)
        if (!ZdmRemarkAllowed(row.remark)) return false;
    CStringArray lines;
    FormatZdmFile(settings, chain, lines, form);
    return DL::WriteStringArrayToTextFile(path, lines, false);
}

bool SaveZdmFile(const ZdmSettings& settings, const CBrokenChain& chain, ZdmForm form) {
    const bool older = form == ZdmForm::kOlder;
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CString proposed;
    if (older)
        proposed = folder + L"\\" + settings.m_strMainStake + L".zdm";
    else
        CProjManager::GetFilePath(CProjManager::eZdm, settings.m_strMainStake, proposed, false);
    CFileDialog dialog(FALSE, L"zdm", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                       L"保存绘制纵断面数据文件 (*.zdm)|*.zdm||");
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return false;
    const CString path = dialog.GetPathName();
    if (!WriteZdmFile(path, settings, chain, form)) {
        KV::ShowMessage(L"创建文件失败!!!", nullptr);
        return false;
    }
    if (!older && !CProjManager::FileExist(CProjManager::eZdm, settings.m_strMainStake))
        CProjManager::SetFilePath(CProjManager::eZdm, settings.m_strMainStake, path);
    AddSavedFileToProject(path);
    return true;
}

bool ReadZdmFile(const CString& path, ZdmSettings& settings, const CBrokenChain& chain, ZdmReadResult* result,
                 ZdmForm form) {
    CStringArray lines;
    std::vector<int> numbers;
    if (!ZdmReadFile(path, lines, numbers) || lines.IsEmpty()) return false;
    ZdmReadResult read;
    if (!ZdmCheckNumbers(path, lines, numbers, read.fault)) {
        if (result != nullptr) *result = read;
        return false;
    }
    ZdmReadLines(lines, settings, chain, false, read, form);
    if (result != nullptr) *result = read;
    return true;
}

bool ReadZdmFileForOpen(const CString& path, ZdmSettings& settings, const CBrokenChain& chain,
                        ZdmReadResult* result) {
    CStringArray lines;
    std::vector<int> numbers;
    if (!ZdmReadFile(path, lines, numbers)) return false;
    ZdmReadResult read;
    if (!ZdmCheckNumbers(path, lines, numbers, read.fault)) {
        if (result != nullptr) *result = read;
        return false;
    }
    ZdmReadLines(lines, settings, chain, true, read);
    if (result != nullptr) *result = read;
    return true;
}

double ZdmStakeValue(CString text) {
    text.Trim(platform::kBlankCharacters);
    text.TrimRight(L'.');
    double value = 0;
    KV::ReadPlainNumber(text, value);
    return value;
}

void SortStakeTexts(std::vector<CString>& stakes) {
    std::stable_sort(stakes.begin(), stakes.end(),
                     [](const CString& a, const CString& b) { return ZdmStakeValue(a) < ZdmStakeValue(b); });
}

void AppendStakeTexts(const CString& text, std::vector<CString>& stakes, const CBrokenChain& chain) {
    CStringArray parts;
    SplitStringBySpace(text, parts);
    for (INT_PTR i = 0; i < parts.GetSize(); ++i)
        stakes.push_back(DL::FormatString(chain.GetRealStake(parts[i], false), -1, true));
}

} // namespace gradeworks
