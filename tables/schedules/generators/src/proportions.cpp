// The soil and rock proportions: files, library and the check of the rows.
#include "schedules/generators/proportions.h"

#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <limits>

namespace {

// Two sets or a sum agree within this.
constexpr double kProportionAgree = 0.001;
constexpr double kProportionWhole = 100.0;
// A written stake's kilometre (K1+020 is 1020).
constexpr double kTableStakeKilometre = 1000.0;
// The older file form: 8 cells, the soil rate and the rock rate.
constexpr int kOldProportionFields = 10;

constexpr const wchar_t* kSoilFactorSection = L"土石转换系数";
constexpr const wchar_t* kSoilFactorKeys[6] = {L"一类土", L"二类土", L"三类土", L"一类石", L"二类石", L"三类石"};
// The factors read from the settings file within these bounds; any other
// keeps its default.
constexpr double kSoilFactorLeast = earthalloc::kLeastFactor;
constexpr double kSoilFactorMost = 10;
constexpr int kSoilFactorDecimals = 6;

// A proportion by the row rule (no number: 0).
double ProportionNumber(const CString& text) {
    double value = 0;
    KV::ReadPlainNumber(text, value);
    return value;
}

// The fields between commas, empty ones kept.
std::vector<CString> CommaFields(const CString& line) {
    std::vector<CString> fields;
    int start = 0;
    for (int comma; (comma = line.Find(L',', start)) >= 0; start = comma + 1)
        fields.push_back(line.Mid(start, comma - start));
    fields.push_back(line.Mid(start));
    return fields;
}

} // namespace

namespace schedules {

bool ReadProportionFile(const CString& path, std::vector<ProportionRow>& rows) {
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path, lines, false, nullptr, nullptr) != KV::FO_OK) return false;
    rows.clear();
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const std::vector<CString> fields = CommaFields(lines[i]);
        ProportionRow row;
        if (static_cast<int>(fields.size()) == kOldProportionFields) {
            for (int c = 0; c < 8; ++c)
                row[c] = fields[c];
            for (int c = 8; c < 11; ++c)
                row[c] = fields[8];
            for (int c = 11; c < kProportionCells; ++c)
                row[c] = fields[9];
        } else {
            for (std::size_t c = 0; c < fields.size() && c < row.size(); ++c)
                row[c] = fields[c];
        }
        rows.push_back(row);
    }
    return true;
}

bool WriteProportionFile(const CString& path, const std::vector<ProportionRow>& rows) {
    CStringArray lines;
    for (const ProportionRow& row : rows) {
        CString line;
        for (int c = 0; c < kProportionCells; ++c)
            line += (c ? L"," : L"") + row[c];
        lines.Add(line);
    }
    return KV::WriteStringArrayToTextFile(path, lines, false) == KV::FO_OK;
}

bool CProportionLibrary::Read(const CString& path) {
    m_lines.RemoveAll();
    m_bWritable = true;
    if (!KV::IsExist(path)) return true;
    if (KV::ReadTextFileToStringArray(path, m_lines, true, nullptr, nullptr) == KV::FO_OK) return true;
    m_lines.RemoveAll();
    m_bWritable = false; // what could not be read is never overwritten
    return false;
}

bool CProportionLibrary::SetWords(INT_PTR line, CStringArray& words) const {
    words.RemoveAll();
    if (line < 1 || line >= m_lines.GetSize() || KVOLD::DisSpaceString(m_lines[line], words) != 6) return false;
    double sum = 0;
    for (int k = 0; k < 6; ++k)
        sum += ProportionNumber(words[k]);
    return std::fabs(sum - kProportionWhole) <= kProportionAgree;
}

std::vector<CProportionLibrary::Set> CProportionLibrary::Sets() const {
    std::vector<Set> sets;
    CStringArray words;
    for (INT_PTR i = 1; i < m_lines.GetSize(); ++i) {
        if (!SetWords(i, words)) continue;
        Set set{};
        for (int k = 0; k < 6; ++k)
            set[k] = ProportionNumber(words[k]);
        sets.push_back(set);
    }
    return sets;
}

CProportionLibrary::AddResult CProportionLibrary::Add(const ProportionRow& row) {
    Set set{};
    double sum = 0;
    CString line;
    for (int k = 0; k < 6; ++k) {
        const CString cell = row[2 + k].IsEmpty() ? CString(L"0") : row[2 + k];
        sum += set[k] = ProportionNumber(cell);
        line += (k ? L"  " : L"") + cell;
    }
    line.Trim();
    AddResult result = kAdded;
    if (std::fabs(sum - kProportionWhole) > kProportionAgree) {
        result = kNotHundred;
    } else {
        for (const Set& known : Sets()) {
            bool same = true;
            for (int k = 0; k < 6; ++k)
                same = same && std::fabs(known[k] - set[k]) <= kProportionAgree;
            if (same) result = kKnown;
        }
        if (result == kAdded) m_lines.Add(line);
    }
    CString first = m_lines.IsEmpty() ? CString() : m_lines[0];
    first.Trim();
    if (first.CompareNoCase(kTag) != 0) m_lines.InsertAt(0, kTag);
    return result;
}

bool CProportionLibrary::Write(const CString& path) const {
    if (!m_bWritable) return false;
    CStringArray lines;
    if (m_lines.IsEmpty())
        lines.Add(kTag);
    else
        lines.Copy(m_lines);
    return KV::WriteStringArrayToTextFile(path, lines, false) == KV::FO_OK;
}

bool ReadTableStake(const CBrokenChain& chain, const CString& text, double& station) {
    CString stake = text;
    stake.Trim();
    const int plus = stake.Find(L'+');
    if (plus > 0) {
        // Kilometres before the plus, metres after it: the written value.
        int digits = plus;
        while (digits > 0 && std::iswdigit(stake[digits - 1])) --digits;
        const CString metres = stake.Mid(plus + 1);
        double kilometres = 0, metresRead = 0;
        if (digits == plus || !KV::ReadPlainNumber(stake.Mid(digits, plus - digits), kilometres) ||
            !KV::ReadPlainNumber(metres, metresRead))
            return false;
        const double written = kilometres * kTableStakeKilometre + metresRead;
        CString number;
        number.Format(L"%.6f", written);
        stake = stake.Left(digits) + number;
    }
    return !stake.IsEmpty() && chain.GetRealStake(stake, station, true);
}

CString CheckProportionRows(std::vector<ProportionRow>& rows, const CBrokenChain& chain) {
    // A stake that cannot be read is named by its row as the list shows it,
    // before any order is taken from the stakes.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        double value = 0;
        for (int c = 0; c < 2; ++c) {
            if (rows[i][c].IsEmpty() || ReadTableStake(chain, rows[i][c], value)) continue;
            CString message;
            message.Format(L"第%d行第%d列的%s“%s”不是桩号，请重新输入。", static_cast<int>(i) + 1, c + 1,
                           c == 0 ? L"起始桩号" : L"结束桩号", rows[i][c].GetString());
            return message;
        }
    }
    const auto station = [&chain](const CString& text) {
        double value = 0;
        return ReadTableStake(chain, text, value) ? value : -std::numeric_limits<double>::infinity();
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const ProportionRow& a, const ProportionRow& b) { return station(a[0]) < station(b[0]); });
    const double p = DL::GetDoublePrec(-1);
    CString message;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ProportionRow& row = rows[i];
        const int n = static_cast<int>(i) + 1;
        if (row[0].IsEmpty()) {
            message.Format(L"第行%d第1列没有输入起始桩号，请重新输入。", n);
        } else if (row[1].IsEmpty()) {
            message.Format(L"第行%d第2列没有输入结束桩号，请重新输入。", n);
        } else if (station(row[0]) > station(row[1]) - p) {
            message.Format(L"第行%d起始桩号大于或等于结束桩号，请重新输入。", n);
        } else if (i + 1 < rows.size() && station(row[1]) - station(rows[i + 1][0]) > p) {
            message.Format(L"第%d行与第%d行桩号范围重叠，请重新输入。", n, n + 1);
        } else {
            bool any = false;
            double sum = 0;
            for (int k = 2; k < 8; ++k) {
                any = any || !row[k].IsEmpty();
                sum += ProportionNumber(row[k]);
            }
            if (!any)
                message.Format(L"第%d行没有输入土石方分类比例数据，请重新输入。", n);
            else if (!KV::IsDoubleEQ(sum, kProportionWhole, -1.0))
                message.Format(L"第%d行土石方分类比例数据总和不等于100，请重新输入。", n);
        }
        if (!message.IsEmpty()) return message;
    }
    return message;
}

EarthPro ProportionRecord(const ProportionRow& row, const CBrokenChain& chain) {
    EarthPro record;
    double value = 0;
    record.m_value[0] = ReadTableStake(chain, row[0], value) ? value : 0.0;
    record.m_value[1] = ReadTableStake(chain, row[1], value) ? value : 0.0;
    for (int c = 2; c < kProportionCells; ++c)
        record.m_value[c] = ProportionNumber(row[c]);
    return record;
}

CString SoilFactorFile() {
    if (g_pVorlAppInfo == nullptr) return CString();
    CString folder = g_pVorlAppInfo->CurPrjDir();
    if (folder.IsEmpty()) return CString();
    folder.TrimRight(L'\\');
    const CString path = folder + L"\\kvvrcfg.ini";
    CString install = g_pVorlAppInfo->Location();
    install.TrimRight(L'\\');
    const CString source = install.IsEmpty() ? CString() : install + L"\\sys\\kvvrcfg.ini";
    return TablePub::CopyWhenMissing(path, source) ? path : CString();
}

bool ReadSoilFactors(SoilFactor& factors) {
    const CString path = SoilFactorFile();
    if (path.IsEmpty()) return false;
    INISetting settings(path);
    for (int k = 0; k < 6; ++k) {
        const double value =
            ProportionNumber(settings.GetSetting(kSoilFactorKeys[k], earthalloc::DefaultFactorText(k).c_str(), kSoilFactorSection));
        if (value >= kSoilFactorLeast && value <= kSoilFactorMost) factors.m_value[k] = value;
    }
    return true;
}

bool WriteSoilFactors(const SoilFactor& factors) {
    const CString path = SoilFactorFile();
    if (path.IsEmpty()) return false;
    INISetting settings(path);
    bool written = true;
    for (int k = 0; k < 6; ++k)
        written = settings.SetSetting(kSoilFactorKeys[k], DL::FormatString(factors.m_value[k], kSoilFactorDecimals),
                                      kSoilFactorSection) && written;
    return written;
}

} // namespace schedules
