// The natural and design elevations at calculation points of one road, each
// given by its stake and offset. CElevCalUtil reads the road's files itself
// (the cross-section ground or, failing that, the profile ground for natural
// elevations; the design elevations, standard sections, superelevation,
// widening and slope results for design elevations) and then computes one
// point at a time or a whole list.
//
// Stakes and offsets count as equal when they differ by less than the
// rounding step of the drawing's dimension precision (DL::GetDoublePrec(-1)).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/elevbasis.h"
#include "roadstore/brokenchain.h"
#include "roadstore/groundmodel.h"
#include "roadstore/hdrfile.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

// The mark of an elevation not computed; an elevation is present only when
// it is strictly greater.
inline constexpr double kCalPntNoElev = -268435455.0;

inline bool CalPntHasElev(double elevation) {
    return elevation > kCalPntNoElev;
}

// One calculation point; a new one carries no elevation.
struct CalPnt {
    double m_dStake = 0;  // continuous stake
    double m_dOffset = 0; // negative on the left, looking towards increasing stakes
    double m_dNaturalElev1 = kCalPntNoElev;
    double m_dNaturalElev2 = kCalPntNoElev; // the outer side of a vertical step at the point
    double m_dDesignElev1 = kCalPntNoElev;
    double m_dDesignElev2 = kCalPntNoElev;

    CalPnt() = default;
    CalPnt(double stake, double offset) : m_dStake(stake), m_dOffset(offset) {}
    // All four elevations back to none.
    void ClearElevations() { m_dNaturalElev1 = m_dNaturalElev2 = m_dDesignElev1 = m_dDesignElev2 = kCalPntNoElev; }
};

using CalPntArray = CArray<CalPnt, const CalPnt&>;

// The comparison step of stakes and offsets.
double CalPntStep();
// Same stake and same offset within the step.
bool IsSameCalPnt(const CalPnt& a, const CalPnt& b);

// The plan point of a stake and offset on the road: 0, or -1 when the road
// cannot place the stake or give its direction there.
int StakeOffsetToPoint(double stake, double offset, const CRoadStake& road, AcGePoint3d& point);

class CElevCalUtil {
public:
    enum Flags { kNaturalElev = 1, kDesignElev = 2, kSlopeResults = 4 };

    CElevCalUtil();
    virtual ~CElevCalUtil();
    CElevCalUtil(const CElevCalUtil&) = delete;
    CElevCalUtil& operator=(const CElevCalUtil&) = delete;

    // Loads the road's data from the paths, discarding what an earlier call
    // loaded: the flags of what can be computed (0 nothing), or -1 when the
    // superelevation or widening file cannot be read (the error text says
    // which). Reading problems of the other files only leave their flag
    // unset and are told in the warnings text.
    int ReadInputs();
    // Every point of the list inside the road's stake range computed in
    // place, the others named in the range text; always 0. The result path
    // is the caller's to write.
    int Calculate(CalPntArray& points, const CString& resultPath);
    // Natural elevations 1 and 2 where they can be found: 0, or -1 for none.
    int CalNaturalElev(CalPnt& point) const;
    // Design elevations 1 and 2 where they can be found: 0 on the
    // carriageway, 1 on the slope, 2 beyond it or at the edge board's end;
    // -1 or -2 for none.
    int CalDesignElev(CalPnt& point) const;

    CString GetErrorText() const { return m_strError; }
    CString GetRangeText() const { return m_strRange; }
    CString GetWarningText() const { return m_strWarning; }

    CString m_strCrossGroundPath;   // .bghn, or a workbook of the same data
    CString m_strProfileGroundPath; // .bgz, or a workbook of the same data
    CString m_strDesignElevPath;    // .bgs
    CString m_strSectionPath;       // .hdm
    CString m_strSuperPath;         // .cg; may be empty
    CString m_strWidenPath;         // .jk; may be empty
    CString m_strSlopeResultPath;   // .hdr; may be absent
    double m_dEndStake = kCalPntNoElev;
    double m_dStartStake = kCalPntNoElev;
    int m_nFlags = 0;
    CBrokenChain* m_pBC = nullptr; // the caller's, not owned
    CRoadStake* m_pRoad = nullptr; // the caller's, not owned

private:
    bool ReadCrossGround();
    bool ReadProfileGround();
    bool IsInStakeRange(double stake) const;
    // The ground sections bracketing the stake: 0 none, 1 (`first` alone)
    // or 2 (`first` and `first` + 1).
    int FindGroundSections(double stake, int& first) const;
    bool GroundElevAtOffset(const Bghn::CBghData& section, double x, CalPnt& point) const;
    bool NearestGroundElev(const AcGePoint3d& at, const Bghn::CBghData& section, double offset, double& elev,
                           double& distance) const;
    int CalSurfaceElev(const HDM::CSesData& section, double e, CalPnt& point) const;
    int CalSlopeElev(double e, CalPnt& point) const;
    // The slope result record for the stake: equal, else the one before it
    // strictly between two; -1 outside them.
    int FindHdrIndex(double stake) const;
    CString StakeText(double stake) const;

    CString m_strError;
    CString m_strRange;
    CString m_strWarning;
    CRoadElevTotal m_roadData;
    HDM::CHdrDataArray m_hdrData;
};

#pragma GCC visibility pop
