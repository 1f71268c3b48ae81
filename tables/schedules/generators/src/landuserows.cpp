// The land-use table's rows from land acquisition records.
#include "schedules/generators/landuserows.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"

namespace schedules {

void LandUseRows(const HDM::CZdmjStakeArray& records, const CBrokenChain& brokenChain,
                 const CStakeDimBaseSet& stakeTexts, const LandUseRowsRule& rule, ZDMJBArray& rows,
                 AcGeDoubleArray* stations) {
    const bool stored = rule.decimals == LandUseRowsRule::kStoredDecimals;
    const auto number = [&](double value) {
        if (!stored) return DL::FormatString(value, rule.decimals, false);
        CString text;
        text.Format(L"%.6f", value);
        return text;
    };
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const HDM::CZdmjStake& record = records[i];
        const double station = record[HDM::CZdmjStake::kStake];
        ZDMJB_STRUCT row;
        CString letter;
        row.m_text[0] = DL::StakeToFullDimStr(stakeTexts, brokenChain.AdjustStake(station, letter));
        for (int k = 1; k < ZDMJB_STRUCT::kTexts; ++k)
            row.m_text[k] = number(record[k]);
        if (rule.firstAreaBlank && i == 0) row.m_text[HDM::CZdmjStake::kArea] = L" ";
        rows.Add(row);
        if (stations != nullptr) stations->append(station);
    }
}

} // namespace schedules
