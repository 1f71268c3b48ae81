// The earthwork calculation table's rows, for both table modules.
#include "schedules/generators/ewkrows.h"

#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"

#include <cmath>

namespace schedules {

namespace {

constexpr double kKilometre = 1000.0;

} // namespace

void EwkStationAreas(const HDM::CEwkData& record, int countType, bool clearingSplit, bool alternative, double& T,
                     double& W) {
    if (countType == 0) {
        T = W = 0.0;
        for (int k = 0; k < 6; ++k) {
            T += record.m_dFillArea[k];
            W += record.m_dCutArea[k];
        }
    } else if (countType >= 1 && countType <= 6) {
        T = record.m_dFillArea[countType - 1];
        W = record.m_dCutArea[countType - 1];
    } else if (countType == 7) {
        const double fill = alternative ? record.m_dAltClearFill : record.m_dClearFill;
        const double cut = alternative ? record.m_dAltClearCut : record.m_dClearCut;
        T = clearingSplit ? fill : 0.0;
        W = clearingSplit ? cut : fill + cut;
    }
}

bool AtWholeKilometre(const CBrokenChain& brokenChain, double stake) {
    CString letter;
    const double written = std::fabs(brokenChain.AdjustStake(stake, letter));
    const double step = DL::GetDoublePrec(-1);
    const double rest = std::fmod(written, kKilometre);
    return rest <= step || kKilometre - rest <= step;
}

TFJSBArray BuildEwkRows(const EwkRowsInput& input, AcGeDoubleArray* stations) {
    TFJSBArray rows;
    if (input.records == nullptr || input.brokenChain == nullptr || input.stakeTexts == nullptr) return rows;
    const HDM::CEwkDataArray& records = *input.records;
    const INT_PTR n = records.GetSize();
    if (n < 1) return rows;
    const auto number = [&input](double value) { return TablePub::FormatString(value, input.decimals, false); };
    const auto stakeText = [&input](double station) {
        CString letter;
        return DL::StakeToFullDimStr(*input.stakeTexts, input.brokenChain->AdjustStake(station, letter));
    };
    double T0 = 0.0, W0 = 0.0;
    EwkStationAreas(records[0], input.countType, input.clearingSplit, false, T0, W0);
    double totalFill = 0.0, totalCut = 0.0, blockFill = 0.0, blockCut = 0.0;
    for (INT_PTR i = 0; i + 1 < n; ++i) {
        const HDM::CEwkData& here = records[i];
        const HDM::CEwkData& next = records[i + 1];
        double T1 = 0.0, W1 = 0.0;
        EwkStationAreas(next, input.countType, input.clearingSplit, false, T1, W1);
        const double length = next.m_dStake - here.m_dStake;
        if (stations != nullptr) stations->append(here.m_dStake);
        TFJSB_STRUCT row;
        row.m_text[0] = stakeText(here.m_dStake);
        row.m_text[5] = number(length);
        row.m_text[1] = number(T0);
        row.m_text[2] = number(W0);
        double fill = 0.0, cut = 0.0;
        if (here.m_bValid || next.m_bValid) {
            fill = (T0 + T1) * length * 0.5;
            cut = (W0 + W1) * length * 0.5;
        }
        row.m_text[3] = number(fill);
        row.m_text[4] = number(cut);
        totalFill += fill;
        totalCut += cut;
        // A station within the drawing's precision of a whole kilometre
        // ends one, as the written stake shows it.
        if (AtWholeKilometre(*input.brokenChain, here.m_dStake) && input.rangeStart < here.m_dStake) {
            row.m_kmFlag = 1;
            row.m_text[6] = number(blockFill);
            row.m_text[7] = number(blockCut);
            blockFill = fill;
            blockCut = cut;
        } else {
            blockFill += fill;
            blockCut += cut;
        }
        rows.Add(row);
        T0 = T1;
        W0 = W1;
    }
    const double last = records[n - 1].m_dStake;
    if (stations != nullptr) stations->append(last);
    TFJSB_STRUCT row;
    row.m_text[0] = stakeText(last);
    row.m_text[5] = number(0.0);
    row.m_text[1] = number(T0);
    row.m_text[2] = number(W0);
    row.m_text[3] = number(totalFill);
    row.m_text[4] = number(totalCut);
    row.m_text[6] = number(blockFill);
    row.m_text[7] = number(blockCut);
    row.m_kmFlag = 1;
    rows.Add(row);
    return rows;
}

} // namespace schedules
