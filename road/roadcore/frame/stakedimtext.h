// Stake (chainage) label text: the project's base settings of stake labels,
// the sixteen words of "基本参数" in section "桩号标注设置" of kvvrcfg.ini,
// and the formatting of a stake as K1+234.5 (full form) or +234.5 (short
// form) that every module labelling stakes goes through.
//
// Rounding: the fraction of a metre is rounded to the drawing's dimension
// precision P (DL::GetDimPrec, else 3), half away from zero; it carries into
// the metre, and the metre into the unit, exactly when it rounds to a whole
// metre. The short or full form is chosen after the carry, so a stake that
// rounds to a whole unit shows its unit (999.9996 → K1+000).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

class CStakeDimBaseSet {
public:
    CStakeDimBaseSet() = default;

    // Loads the words from the project's settings file (the default line
    // when it or the key is missing). m_bAlwaysWithK is kept.
    void GetSet();
    bool AlwaysWithK() const { return m_bAlwaysWithK; }
    void SetAlwaysWithK(bool on) { m_bAlwaysWithK = on; }

    // The label of the stake; `largest` (the road's largest stake, for the
    // unit number's leading zeros), `stakeCode` and `curvePrefix` may be
    // null. A stake code or curve prefix stands one blank before the label,
    // its own trailing blanks left out.
    CString StakeToDimStr(double stake, const double* largest, const wchar_t* stakeCode,
                          const wchar_t* curvePrefix) const;

    // The words in their stored order; the default line is
    // "1000 50 1 0 1 0 1 1 K 0 0 0 0 0 1 3".
    int m_nStakeUnit = 1000;      // 0: metres per unit, 1000 or 100
    int m_nWholeInterval = 50;    // 1
    int m_bTailOnly = 1;          // 2: the short form off whole units
    int m_bPadKm = 0;             // 3: unit number padded to the largest stake's
    int m_bPadMetre = 1;          // 4: metre number padded to 3 (2) digits
    int m_bPadDecimals = 0;       // 5: decimals padded to the precision
    int m_bDropWholeDecimals = 1; // 6: a whole metre shows no decimals
    int m_bAddPrefix = 1;         // 7: the prefix before the unit number
    CString m_sPrefix;            // 8
    int m_bAddStakeCode = 0;      // 9: the stake code text before the label
    int m_nStyleTab = 0;          // 10
    int m_bGroundElev = 0;        // 11
    int m_bDesignElev = 0;        // 12
    int m_bAutoDim = 0;           // 13
    int m_bAddCurvePrefix = 1;    // 14: the curve prefix text before the label
    int m_nElevDigits = 3;        // 15
    bool m_bAlwaysWithK = false;  // the full form always; never stored
};

#pragma GCC visibility pop
