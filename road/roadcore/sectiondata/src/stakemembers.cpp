// The stake-list and intersection-stake operations of the road model; the
// work is done in stakelists.cpp and intstakes.cpp.
#include "roadcore/model/roadstake.h"

#include "roadcore/model/intstakes.h"
#include "stakelists.h"

// Each member here hands its arguments unchanged to the RoadStakes function of the same name and
// gives back its result, so the rules on ranges, tolerances and order have to be kept there. The
// RoadStakes qualifier is essential: inside a member the bare name finds the member first, and the
// call would come back to the class. The const members pass the object itself as the model, while
// the others work from their arguments alone. Lists and results go out through the reference
// parameters, so the callee works directly on the caller's list.
void CRoadStake::GetIntZhArr(double from, double to, CArray<double, double>& stakes, double interval,
                             const CBrokenChain* chain) {
    RoadStakes::GetIntZhArr(from, to, stakes, interval, chain);
}

void CRoadStake::GetIntZhArr(double from, double to, CArray<double, double>& stakes,
                             const CBrokenChain* chain) {
    RoadStakes::GetIntZhArr(from, to, stakes, chain);
}

void CRoadStake::GetPQXZhArr(const CString& stakeApp, CArray<double, double>& stakes) {
    RoadStakes::GetPQXZhArr(stakeApp, stakes);
}

// Dereferencing this selects the overload that takes a model; the overloads on either side take a
// name and a list of pieces and use nothing of the object.
void CRoadStake::GetPQXZhArr(CArray<double, double>& stakes) const {
    RoadStakes::GetPQXZhArr(*this, stakes);
}

void CRoadStake::GetPQXZhArr(const AcDbObjectIdArray& pieces, CArray<double, double>& stakes) {
    RoadStakes::GetPQXZhArr(pieces, stakes);
}

void CRoadStake::GetCGZhArr(const CString& stakeApp, CArray<double, double>& stakes) {
    RoadStakes::GetCGZhArr(stakeApp, stakes);
}

bool CRoadStake::GetSqxZhArr(const CString& stakeApp, CArray<double, double>& gradePoints,
                             CArray<double, double>& curveEnds) {
    return RoadStakes::GetSqxZhArr(stakeApp, gradePoints, curveEnds);
}

void CRoadStake::GetJKZhArr(const CString& stakeApp, CArray<double, double>& stakes, bool withCurveStakes) {
    RoadStakes::GetJKZhArr(stakeApp, stakes, withCurveStakes);
}

bool CRoadStake::GetPMDimZH(const CString& stakeCode, CStringArray& texts) {
    return RoadStakes::GetPMDimZH(stakeCode, texts);
}

bool CRoadStake::GetPMDimZH(const CString& stakeCode, const CString& labelApp, CStringArray& texts) {
    return RoadStakes::GetPMDimZH(stakeCode, labelApp, texts);
}

bool CRoadStake::GetRoadWid(const CString& sectionFile, double stake, double& left, double& right,
                            const CBrokenChain* chain) {
    return RoadStakes::GetRoadWid(sectionFile, stake, left, right, chain);
}

// The array type is written out here, but it is bound by reference to HDM::CSesDataArray, so the
// two types have to stay in step.
bool CRoadStake::GetRoadWid(const CArray<HDM::CSesData, const HDM::CSesData&>& sections, double stake,
                            double& left, double& right) {
    return RoadStakes::GetRoadWid(sections, stake, left, right);
}

void CRoadStake::DelNearZh(CArray<double, double>& stakes, const CArray<double, double>& reference,
                           double tolerance) {
    RoadStakes::DelNearZh(stakes, reference, tolerance);
}

void CRoadStake::DelSameZh(CArray<double, double>& stakes, double tolerance) {
    RoadStakes::DelSameZh(stakes, tolerance);
}

void CRoadStake::GetCrossZhArr(CArray<double, double>& stakes) const {
    RoadStakes::GetCrossZhArr(*this, stakes);
}

// Unlike the const overload above, this one looks at the given piece and not at the model it is
// called on.
void CRoadStake::GetCrossZhArr(AcDbObjectId piece, CArray<double, double>& stakes) {
    RoadStakes::GetCrossZhArr(piece, stakes);
}

void CRoadStake::GetCrossZhArr(AcDbObjectId piece, const AcGePoint3d& ref, AcGePoint3dArray& points,
                               CArray<IntEnt, IntEnt&>& crossings) {
    RoadStakes::GetCrossZhArr(piece, ref, points, crossings);
}
