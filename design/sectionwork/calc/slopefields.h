// The named fields of a slope component record and of its parts, over the
// numbered members roadstore stores them in (HDM::CSlpData's m_dValue1 ...
// m_dValue29, its flags; a graded slope's steps and gullies; a custom
// component's segments). Each name reads and, on a record that may change,
// writes the field: slp::ShoulderWidth(record) = 1.5.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/slpdata.h"

namespace slp {

// The component's kind and whether it is forced (never tested against the
// ground).
inline HDM::CSlpData::ComType Type(const HDM::CSlpData& s) { return s.m_nComType; }
inline bool IsForced(const HDM::CSlpData& s) { return s.m_nFlag != 0; }
inline void SetForced(HDM::CSlpData& s, bool forced) { s.m_nFlag = forced ? 1 : 0; }

// A field of type T over the member M of the record R, for a record that
// changes and for one that does not.
#define SLP_FIELD(R, T, NAME, MEMBER)                                                                        \
    inline T& NAME(R& s) { return s.MEMBER; }                                                                \
    inline const T& NAME(const R& s) { return s.MEMBER; }

SLP_FIELD(HDM::CSlpData, double, ShoulderWidth, m_dValue1)      // m, kind 0
SLP_FIELD(HDM::CSlpData, double, ShoulderGrade, m_dValue2)      // %
SLP_FIELD(HDM::CSlpData, double, RectInsideH, m_dValue3)        // m, kind 1 and kind 15's rectangular ditch
SLP_FIELD(HDM::CSlpData, double, RectBottomW, m_dValue4)        // m
SLP_FIELD(HDM::CSlpData, double, RectOutsideH, m_dValue5)       // m
SLP_FIELD(HDM::CSlpData, double, TrapeInsideH, m_dValue6)       // m, kind 2 and kind 15's trapezoidal ditch
SLP_FIELD(HDM::CSlpData, double, TrapeBottomW, m_dValue7)       // m
SLP_FIELD(HDM::CSlpData, double, TrapeOutsideH, m_dValue8)      // m
SLP_FIELD(HDM::CSlpData, double, TrapeInsideGrade, m_dValue9)   // 1:n
SLP_FIELD(HDM::CSlpData, double, TrapeOutsideGrade, m_dValue10) // 1:n
SLP_FIELD(HDM::CSlpData, double, LimitHight, m_dValue11)        // m, kind 3
SLP_FIELD(HDM::CSlpData, double, LimitGrade, m_dValue12)        // 1:n
SLP_FIELD(HDM::CSlpData, double, LimitDistWidth, m_dValue13)    // m, kind 10
SLP_FIELD(HDM::CSlpData, double, BermWidth, m_dValue14)         // m, kind 4
SLP_FIELD(HDM::CSlpData, double, BermGrade, m_dValue15)         // %
SLP_FIELD(HDM::CSlpData, double, FreeFillGrade, m_dValue16)     // 1:n, kind 5
SLP_FIELD(HDM::CSlpData, double, FreeDigGrade, m_dValue17)      // 1:n
SLP_FIELD(HDM::CSlpData, double, StraightUpHight, m_dValue18)   // m, kind 6
SLP_FIELD(HDM::CSlpData, double, StraightDownHight, m_dValue19) // m, kind 7
SLP_FIELD(HDM::CSlpData, double, UpSlopeHight, m_dValue20)      // m, kind 8
SLP_FIELD(HDM::CSlpData, double, UpSlopeGrade, m_dValue21)      // 1:n
SLP_FIELD(HDM::CSlpData, double, DownSlopeHight, m_dValue22)    // m, kind 9
SLP_FIELD(HDM::CSlpData, double, DownSlopeGrade, m_dValue23)    // 1:n
SLP_FIELD(HDM::CSlpData, double, BankWidth, m_dValue24)         // m, kind 13
SLP_FIELD(HDM::CSlpData, double, BankElev, m_dValue25)          // m, absolute
SLP_FIELD(HDM::CSlpData, bool, BankCalcByWidth, m_bFlag2)       //
SLP_FIELD(HDM::CSlpData, double, BankGrade, m_dValue26)         // 1:n
SLP_FIELD(HDM::CSlpData, double, StepMinSlopeH, m_dValue27)     // m, kind 14
SLP_FIELD(HDM::CSlpData, HDM::CStepSlpArray, Steps, m_steps)    //
SLP_FIELD(HDM::CSlpData, bool, DitchIsRect, m_bFlag3)           // kind 15
SLP_FIELD(HDM::CSlpData, bool, DitchExpandByGrade, m_bFlag4)    //
SLP_FIELD(HDM::CSlpData, double, DitchExDist, m_dValue28)       // m
SLP_FIELD(HDM::CSlpData, double, DitchGrade, m_dValue29)        // %
SLP_FIELD(HDM::CSlpData, CString, CustomName, m_strName)        // kind 11
SLP_FIELD(HDM::CSlpData, HDM::CCustomSlpArray, CustomSlps, m_customs)

// A step of a graded slope: its height, its slope as rise over run, its
// platform (a negative width: a gully instead) and the gully.
SLP_FIELD(HDM::CStepSlpData, double, Height, m_dValue1)
SLP_FIELD(HDM::CStepSlpData, double, Ratio, m_dValue2)
SLP_FIELD(HDM::CStepSlpData, double, PlatformWidth, m_dValue3)
SLP_FIELD(HDM::CStepSlpData, double, PlatformGrade, m_dValue4) // %
SLP_FIELD(HDM::CStepSlpData, HDM::CStepSlpGully, Gully, m_gully)

SLP_FIELD(HDM::CStepSlpGully, bool, IsRect, m_bFlag)
SLP_FIELD(HDM::CStepSlpGully, double, LeftDist, m_dValue1)
SLP_FIELD(HDM::CStepSlpGully, double, RightDist, m_dValue2)
SLP_FIELD(HDM::CStepSlpGully, double, InsideH, m_dValue3)
SLP_FIELD(HDM::CStepSlpGully, double, OutsideH, m_dValue4)
SLP_FIELD(HDM::CStepSlpGully, double, BottomW, m_dValue5)
SLP_FIELD(HDM::CStepSlpGully, double, InsideGrade, m_dValue6)  // 1:n
SLP_FIELD(HDM::CStepSlpGully, double, OutsideGrade, m_dValue7) // 1:n

// A segment of a custom component: straight (Dist, Height) or an arc.
SLP_FIELD(HDM::CustomSlp, bool, IsArc, m_bFlag)
SLP_FIELD(HDM::CustomSlp, double, Dist, m_dValue1)
SLP_FIELD(HDM::CustomSlp, double, Height, m_dValue2)
SLP_FIELD(HDM::CustomSlp, double, ArcRad, m_dValue3)
SLP_FIELD(HDM::CustomSlp, double, ArcLen, m_dValue4)
SLP_FIELD(HDM::CustomSlp, double, ArcSAng, m_dValue5) // radians
SLP_FIELD(HDM::CustomSlp, double, ArcEAng, m_dValue6) // radians

#undef SLP_FIELD

} // namespace slp

#pragma GCC visibility pop
