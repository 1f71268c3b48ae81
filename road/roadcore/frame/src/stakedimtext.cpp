// Stake label text.
#include "roadcore/frame/stakedimtext.h"
#include "commonkit/inisetting.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"
#include "mfc/collections.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr const wchar_t* kSection = L"桩号标注设置";
constexpr const wchar_t* kKey = L"基本参数";
constexpr const wchar_t* kDefaultLine = L"1000 50 1 0 1 0 1 1 K 0 0 0 0 0 1 3";
// More decimals than a metre's fraction can carry in a double are not shown.
constexpr int kMaxDecimals = 9;

int WordInt(const CString& line, int index) {
    // A setting's word: one that is no whole number is named, the default's used.
    const CString word = KV::GetWordFromStr(line, index, L' ');
    return KV::SettingInteger(word, KV::SettingInteger(KV::GetWordFromStr(kDefaultLine, index, L' '), 0, kKey), kKey);
}

// The unit count of a stake as a magnitude, with its remainder.
long long Units(double stake, double unit, double& remainder) {
    remainder = std::fmod(stake, unit);
    return std::llabs(static_cast<long long>((stake - remainder) / unit));
}

void PadFront(CString& text, int width) {
    while (text.GetLength() < width)
        text.Insert(0, L'0');
}

} // namespace

void CStakeDimBaseSet::GetSet() {
    const CString line = DL::GetIniVal(kKey, kDefaultLine, kSection);
    m_nStakeUnit = WordInt(line, 0);
    m_nWholeInterval = WordInt(line, 1);
    m_bTailOnly = WordInt(line, 2);
    m_bPadKm = WordInt(line, 3);
    m_bPadMetre = WordInt(line, 4);
    m_bPadDecimals = WordInt(line, 5);
    m_bDropWholeDecimals = WordInt(line, 6);
    m_bAddPrefix = WordInt(line, 7);
    m_sPrefix = KV::GetWordFromStr(line, 8, L' ');
    m_bAddStakeCode = WordInt(line, 9);
    m_nStyleTab = WordInt(line, 10);
    m_bGroundElev = WordInt(line, 11);
    m_bDesignElev = WordInt(line, 12);
    m_bAutoDim = WordInt(line, 13);
    CStringArray words;
    const int count = KVOLD::DisSpaceString(line, words);
    m_bAddCurvePrefix = count < 15 ? 1 : WordInt(line, 14);
    m_nElevDigits = count < 16 ? 3 : WordInt(line, 15);
}

CString CStakeDimBaseSet::StakeToDimStr(double stake, const double* largest, const wchar_t* stakeCode,
                                        const wchar_t* curvePrefix) const {
    int decimals = road::kDefaultDecimals;
    if (!DL::GetDimPrec(decimals)) decimals = road::kDefaultDecimals;
    if (decimals < 0) decimals = 0;
    if (decimals > kMaxDecimals) decimals = kMaxDecimals;
    // A unit of 0 or below cannot split a stake; it counts as the kilometre.
    const int unitWords = m_nStakeUnit > 0 ? m_nStakeUnit : 1000;
    const double unit = unitWords;

    if (std::fabs(stake) < road::kSameStake) stake = 0;
    const bool negative = stake < 0;
    double remainder = 0;
    long long units = Units(stake, unit, remainder);
    long long metres = static_cast<long long>(std::fabs(remainder));
    const double fraction = std::fabs(remainder) - static_cast<double>(metres);

    // The fraction in steps of the last decimal, half away from zero.
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    long long steps = std::llround(fraction * static_cast<double>(scale));
    if (steps >= scale) {
        steps = 0;
        if (++metres >= unitWords) {
            metres = 0;
            ++units;
        }
    }
    const bool whole = metres == 0 && steps == 0;

    CString nt, mt, dt;
    nt.Format(L"%lld", units);
    mt.Format(L"%lld", metres);
    if (decimals > 0) {
        CString digits;
        digits.Format(L"%0*lld", decimals, steps);
        dt = L"." + digits;
        dt.TrimRight(L'0');
    }

    if (m_bPadKm == 1 && largest != nullptr) {
        double largestRemainder = 0;
        CString widest;
        widest.Format(L"%lld", Units(*largest, unit, largestRemainder));
        PadFront(nt, widest.GetLength());
    }
    if (m_bPadMetre == 1) {
        if (unitWords == 1000) PadFront(mt, 3);
        if (unitWords == 100) PadFront(mt, 2);
    }

    if (m_bPadDecimals == 1) {
        if (dt == L"." && m_bDropWholeDecimals != 0)
            dt.Empty();
        else if (decimals > 0)
            while (dt.GetLength() < decimals + 1)
                dt += L'0';
        else
            dt.Empty();
    } else if (dt == L".") {
        dt.Empty();
    }
    if (dt.IsEmpty() && m_bDropWholeDecimals == 0 && decimals > 0) dt = L"." + CString(L'0', decimals);

    if (negative) {
        nt = L"-" + nt;
        mt = L"-" + mt;
    } else {
        mt = L"+" + mt;
    }
    if (m_bAddPrefix == 1) nt = m_sPrefix + nt;

    CString label = (m_bAlwaysWithK || m_bTailOnly == 0 || whole) ? nt + mt + dt : mt + dt;
    // One blank between a text put in front and the label, whatever blanks
    // the text ends with (the arc's middle is named "QZ ").
    const auto putInFront = [&label](const wchar_t* text) {
        CString front(text);
        front.TrimRight(L' ');
        if (!front.IsEmpty()) label = front + L" " + label;
    };
    if (stakeCode != nullptr && m_bAddStakeCode == 1) putInFront(stakeCode);
    if (curvePrefix != nullptr && m_bAddCurvePrefix == 1) putInFront(curvePrefix);
    return label;
}
