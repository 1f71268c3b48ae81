// The complete stake label settings the stake dimensioning draws with: the
// base settings of the label text plus the label style (where the label lies
// relative to the road, its marker and the turn of its text), all in section
// "桩号标注设置" of the project's kvvrcfg.ini under "标注参数", "路中",
// "路外", "引出" and "居中和引出".
//
// The stored words speak from the user's side (text toward the small-stake
// side, text perpendicular, alignment at the middle: 1 = yes); the members
// hold the opposite sense (m_bLargeSide, m_bParallel, m_bAlignBottom).
//
// Style codes (m_nDimStyle, also written into the base word 10):
//   0 on the centre line, centred      1 on the centre line, left
//   2 on the centre line, right        3 off the road, left
//   4 off the road, right              5 lead-out, left
//   6 lead-out, right                  7 the EICAD style (base word 10 set)
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/stakedimtext.h"

class CStakeDimSet {
public:
    CStakeDimSet() = default;

    // Loads the base settings and the style keys and resolves the style
    // code. Missing files, keys and words give the keys' defaults; malformed
    // numbers give 0. Members the chosen style does not read keep their
    // values, except m_dMarkToText, which starts every load at 0.5.
    void GetSet();
    CString StakeToDimStr(double stake, const double* largest, const wchar_t* stakeCode,
                          const wchar_t* curvePrefix) const {
        return m_BaseSet.StakeToDimStr(stake, largest, stakeCode, curvePrefix);
    }

    CStakeDimBaseSet m_BaseSet;
    int m_nDimStyle = 0;
    int m_bLargeSide = 0;    // the text faces (EICAD: the label lies on) the large-stake side
    int m_nLeaderDir = 0;    // EICAD: 0 left, 1 right
    int m_nMarkType = 0;     // 0 short line, 1 cross, 2 circle
    int m_bParallel = 0;     // the text runs along the road
    int m_bAddRoadWidth = 0; // lead-out: the extension is measured plus the road width
    int m_bAlignBottom = 0;  // beside the centre line: the text aligned at its bottom
    bool m_bUnderline = false;
    double m_dRadius = 1;             // circle marker, metres
    double m_dLeaderLen = 100;        // lead-out extension; EICAD leader length
    double m_dLeaderOffset = 10;      // lead-out line from the centre stake
    double m_dMarkLen = 2.5;          // marker length
    double m_dMarkWidth = 0.25;       // marker width
    double m_dMarkToStakeLine = 0;    // centre-line style
    double m_dMarkToText = 0.5;       // centre-line and off-road styles
    double m_dMarkToEdge = 10;        // off-road style: marker to the road edge line
    double m_dLeaderTextHeight = 2.5; // EICAD: text height at the leader
};

#pragma GCC visibility pop
