// The road whose tables the office print tests print: road K1, 2000 m from
// the survey point (500000, 3000000), several table pages of every table.
//
// Plan: an intersection point every 80 m east, 6 m north of the chord and
// on it in turn (24 of them), curves of R 300 between, stakes that take
// three decimals ("K0+080.225"). Profile: a grade point every 48.7 m, 1.3 m
// up and down in turn, vertical curves of R 800. Earthwork results: a
// station every 20 m and one 7.123 m after each (202 stations, stretches of
// 7.123 m and 12.877 m in turn), their cut and fill areas and the slopes on
// either side varying along the road.
#pragma once

#include "roadstore/ewkfile.h"

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace printroad {

inline constexpr double kLength = 2000.0;

// The intersection point rows (after the file's header "VORL80&K1").
inline std::vector<std::wstring> IpRows() {
    std::vector<std::wstring> rows = {L"-1 3000000 500000 0"};
    constexpr int kPoints = 24;
    for (int i = 1; i <= kPoints; ++i) {
        wchar_t row[128];
        std::swprintf(row, 128, L"1 %.3f %.3f 100000000 0 300 0 100000000",
                      3000000.0 + (i % 2 == 1 ? 6.0 : 0.0), 500000.0 + 80.0 * i);
        rows.push_back(row);
    }
    wchar_t end[96];
    std::swprintf(end, 96, L"-2 3000000 %.3f", 500000.0 + 80.0 * (kPoints + 1));
    rows.push_back(end);
    return rows;
}

// The intersection point file "K1.tjd".
inline std::wstring IpFile() {
    std::wstring text = L"VORL80&K1\r\n";
    for (const std::wstring& row : IpRows())
        text += row + L"\r\n";
    return text;
}

// The profile's grade point file "K1.bgs".
inline std::wstring Profile() {
    std::wstring text;
    for (int k = 0; 48.7 * k <= kLength; ++k) {
        wchar_t row[64];
        std::swprintf(row, 64, L"%.3f %.3f %d\r\n", 48.7 * k, k % 2 == 0 ? 100.0 : 101.3, k == 0 ? 0 : 800);
        text += row;
    }
    return text;
}

// The earthwork results up to `end` written as the result file `path`
// ("K1.ewk"): a fill slope on the left, a cut slope on the right.
inline bool WriteEarthwork(const wchar_t* path, double end = kLength) {
    HDM::CEwkDataArray records;
    for (int k = 0; 20.0 * k <= end; ++k)
        for (const double after : {0.0, 7.123}) {
            const double stake = 20.0 * k + after;
            if (stake > end) break;
            HDM::CEwkData record;
            record.m_dStake = stake;
            record.m_dCutArea[0] = 30 + 25 * std::sin(stake / 97.0);
            record.m_dFillArea[1] = 12 + 9 * std::cos(stake / 61.0);
            HDM::CEwkDMData fill, cut;
            fill.m_nType = cut.m_nType = 5;
            fill.m_dFillLength = 4 + std::sin(stake / 43.0);
            fill.m_dFillWidth = fill.m_dFillLength / 2;
            cut.m_dCutLength = 3 + std::cos(stake / 37.0);
            cut.m_dCutWidth = cut.m_dCutLength / 2;
            record.m_leftDM.Add(fill);
            record.m_rightDM.Add(cut);
            records.Add(record);
        }
    return HDM::WriteEwkFile(path, records);
}

} // namespace printroad
