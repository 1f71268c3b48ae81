// The band table settings file: lookup, reading and writing.
#include "gradeworks/profilesheet/bandtable.h"

#include "gradeworks/elevations/bandsettings.h"

#include "roadcore/frame/appinfo.h"
#include "roadstore/dltools.h"

#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "makerlibs/corelib.h"

#include "base/pathmap.h"
#include "base/textlines.h"

#include <cstdlib>

namespace gradeworks {

namespace {

constexpr const wchar_t* kBandKindNames[kBandKindCount] = {
    L"设计坡度与距离", L"设计高程A", L"地面高程", L"路中填挖高", L"填挖方",   L"间距",     L"桩号",
    L"交叉口(编号)",   L"平曲线",    L"填高",     L"挖深",       L"超高图",   L"空栏",     L"竖曲线",
    L"设计高程B",      L"地质概况",  L"锯齿形街沟", L"设计高程C", L"路基高程"};

constexpr int kSettingsFieldsNeeded = 9;
constexpr int kSettingsFieldsAll = 10;
constexpr int kBandFieldsNeeded = 5;
constexpr int kBandFieldsPadding = 6;

// "<folder><tail>\<name>"; empty without application information.
CString SettingsCopyPath(const wchar_t* folder, const wchar_t* tail, const wchar_t* name) {
    CString path;
    if (g_pVorlAppInfo != nullptr) path.Format(L"%s%s\\%s", folder, tail, name);
    return path;
}

constexpr const wchar_t* kBandTableFile = L"kvvrzdbt.dat";

CStringArray BandTableFields(const CString& line) {
    CString text = line;
    text.Trim(platform::kBlankCharacters);
    CStringArray fields;
    if (!text.IsEmpty()) KVOLD::DisSpaceString(text, fields);
    return fields;
}

bool HoldsBlank(const CString& text) { return text.FindOneOf(platform::kBlankCharacters) >= 0; }

} // namespace

CString BandKindName(int code) {
    if (code < 0 || code >= kBandKindCount) return CString();
    return kBandKindNames[code];
}

int BandKindCode(const CString& name) {
    for (int code = 0; code < kBandKindCount; ++code)
        if (name == kBandKindNames[code]) return code;
    return -1;
}

CString UserBandTablePath() {
    return g_pVorlAppInfo ? SettingsCopyPath(g_pVorlAppInfo->UserSettingsDir(), L"", kBandTableFile) : CString();
}
CString SystemBandTablePath() {
    return g_pVorlAppInfo ? SettingsCopyPath(g_pVorlAppInfo->SysSettingsDir(), L"", kBandTableFile) : CString();
}
CString InstalledBandTablePath() {
    return g_pVorlAppInfo ? SettingsCopyPath(g_pVorlAppInfo->Location(), L"\\sys", kBandTableFile) : CString();
}

bool FindBandTableCopy(const wchar_t* fileName, CString& path) {
    path.Empty();
    if (g_pVorlAppInfo == nullptr) return false;
    for (const CString& candidate : {SettingsCopyPath(g_pVorlAppInfo->UserSettingsDir(), L"", fileName),
                                     SettingsCopyPath(g_pVorlAppInfo->SysSettingsDir(), L"", fileName),
                                     SettingsCopyPath(g_pVorlAppInfo->Location(), L"\\sys", fileName)}) {
        path = candidate;
        if (corelib::FileExists(candidate)) return true;
    }
    return false;
}

bool FindBandTableFile(CString& path) {
    if (FindBandTableCopy(kBandTableFile, path)) return true;
    KV::ShowMessage(L"软件被破坏!找不到\n" + InstalledBandTablePath() + L"文件。请重新或者修复安装本软件。", L"!");
    return false;
}

bool ParseBandTable(const std::vector<CString>& lines, BandTableSet& table, BandRows& bands, bool* settingsRead,
                    const CString& path, CString* fault) {
    // A word of the file by the row rule; the first that does not read
    // refuses the file, named by its line.
    bool read = true;
    const auto refuse = [&](std::size_t line, const wchar_t* label, const CString& word) {
        if (read && fault != nullptr)
            *fault = KV::RowFaultText(path, static_cast<int>(line) + 1, KV::RowWordFault(label, word));
        read = false;
    };
    const auto real = [&](const CStringArray& fields, int i, std::size_t line, const wchar_t* label) {
        double value = 0;
        if (!KV::ReadPlainNumber(fields[i], value)) refuse(line, label, fields[i]);
        return value;
    };
    const auto whole = [&](const CStringArray& fields, int i, std::size_t line, const wchar_t* label) {
        int value = 0;
        if (!KV::ReadWholeInt(fields[i], value)) refuse(line, label, fields[i]);
        return value;
    };
    BandTableSet readTable = table;
    BandRows readBands;
    bool taken = false;
    if (!lines.empty()) {
        const CStringArray settings = BandTableFields(lines.front());
        if (settings.GetSize() >= kSettingsFieldsNeeded) {
            taken = true;
            readTable.m_dHeaderWidth = real(settings, 0, 0, L"表头宽度");
            readTable.m_dNameHeight = real(settings, 1, 0, L"栏名字高");
            readTable.m_nNameAlign = whole(settings, 2, 0, L"栏名对齐方式");
            readTable.m_dTopMargin = real(settings, 3, 0, L"上边距");
            readTable.m_dBottomMargin = real(settings, 4, 0, L"下边距");
            readTable.m_nGradeNotation = whole(settings, 5, 0, L"坡度标注方式");
            readTable.m_dCurveStakeStep = real(settings, 6, 0, L"曲线桩号间距");
            readTable.m_bFillCutWithLayer = whole(settings, 7, 0, L"填挖分层");
            readTable.m_dRulerTotal = real(settings, 8, 0, L"标尺总高");
            readTable.m_bBandVLines = settings.GetSize() >= kSettingsFieldsAll ? whole(settings, 9, 0, L"栏竖线") : 0;
        }
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        const CStringArray fields = BandTableFields(lines[i]);
        if (fields.GetSize() < kBandFieldsNeeded) continue;
        BLInfo band;
        band.strKindName = fields[3];
        // The kind name decides, as it does for the writer and the settings
        // dialog: a code that disagrees with it is the name's code. Only a
        // name that names no kind leaves the code as written.
        const int named = BandKindCode(band.strKindName);
        band.nKind = named >= 0 ? named : whole(fields, 0, i, L"栏类别代码");
        band.dHeight = real(fields, 1, i, L"栏高");
        band.nDigits = whole(fields, 2, i, L"小数位数");
        band.strName = fields[4];
        if (fields.GetSize() >= kBandFieldsPadding) band.bZeroPad = fields[5] == L"1" ? 1 : 0;
        readBands.push_back(band);
    }
    if (!read) return false;
    if (settingsRead != nullptr) *settingsRead = taken;
    table = readTable;
    bands = readBands;
    return true;
}

bool ReadBandTableFile(const CString& path, BandTableSet& table, BandRows& bands, bool* settingsRead) {
    std::vector<platform::TextLine> read;
    if (path.IsEmpty() || !platform::ReadTextFileLines(platform::MapPath(path.GetString()), read)) return false;
    std::vector<CString> lines;
    lines.reserve(read.size());
    for (const platform::TextLine& line : read)
        lines.emplace_back(line.text.c_str());
    CString fault;
    if (!ParseBandTable(lines, table, bands, settingsRead, path, &fault)) {
        KV::ShowMessage(fault, L"!");
        return false;
    }
    return true;
}

bool FormatBandTable(const BandTableSet& table, const BandRows& bands, CStringArray& lines, CString& error) {
    lines.RemoveAll();
    for (size_t i = 0; i < bands.size(); ++i) {
        const BLInfo& band = bands[i];
        if (BandKindCode(band.strKindName) < 0) {
            error.Format(L"第%d栏的栏类别\"%s\"不存在。", static_cast<int>(i) + 1, band.strKindName.GetString());
            return false;
        }
        if (band.strName.IsEmpty() || HoldsBlank(band.strName) || HoldsBlank(band.strKindName)) {
            error.Format(L"第%d栏的栏名称\"%s\"不能为空或含有空格。", static_cast<int>(i) + 1, band.strName.GetString());
            return false;
        }
    }
    auto flag = [](int value) { return value != 0 ? 1 : 0; };
    CString line;
    line.Format(L"%.1f %.1f %d %.1f %.1f %d %.1f %d %.1f %d\n", table.m_dHeaderWidth, table.m_dNameHeight,
                table.m_nNameAlign, table.m_dTopMargin, table.m_dBottomMargin, table.m_nGradeNotation,
                table.m_dCurveStakeStep, flag(table.m_bFillCutWithLayer), table.m_dRulerTotal,
                flag(table.m_bBandVLines));
    lines.Add(line);
    for (const BLInfo& band : bands) {
        line.Format(L"%d %s %d %s %s %d\n", BandKindCode(band.strKindName), DL::TrimRight0(band.dHeight).GetString(),
                    band.nDigits, band.strKindName.GetString(), band.strName.GetString(), flag(band.bZeroPad));
        lines.Add(line);
    }
    return true;
}

bool WriteBandTableFile(const BandTableSet& table, const BandRows& bands, CString& error) {
    CStringArray lines;
    if (!FormatBandTable(table, bands, lines, error)) return false;
    if (!WriteBandSettingsFile(UserBandTablePath(), lines)) {
        error = L"创建文件失败!";
        return false;
    }
    return true;
}

} // namespace gradeworks
