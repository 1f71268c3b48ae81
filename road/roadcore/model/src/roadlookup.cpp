/*
 * Answers questions about roads from two sources: the stake database, read through a connection
 * that lasts for one query, and the application data attached to the drawn road pieces. It also
 * erases a road's stake labels by searching the drawing for the application names they carry. The
 * conversions between stake, point and angle build a CRoadStake around the given piece, query it
 * once and drop it, so nothing is kept between calls.
 */
#include "roadcore/model/roadlookup.h"

#include "roadcore/frame/layers.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakemodel.h"

#include "roadstore/stkcd.h"

#include "db/dbmain.h"
#include "ed/aced.h"
#include "mfc/collections.h"

namespace DL {

namespace {

constexpr const wchar_t* kStakeApp = L"DOZI_*";
// Must equal the length of the text before the wildcard in kStakeApp, because GetRoadStakeCode
// cuts the name there: DOZI_K1 gives K1.
constexpr int kStakeAppPrefix = 5; // "DOZI_"
constexpr const wchar_t* kRoadInfoApp = L"VORLZYXX";
constexpr const wchar_t* kStakeLabelLayer = L"VR-ZH-DIM";
constexpr double kNoSpeed = -1;

// The database's rows as (code, name, code, name, ...); false when there is
// no complete row.
bool ReadRoads(CStringArray& pairs) {
    // The connection is closed before the result is judged, so a failed read does not leave it
    // open.
    ConnectTokv_stkcd();
    const bool read = ReadStake_Mdb(pairs);
    DisConnectkv_stkcd();
    return read && pairs.GetSize() >= 2;
}

} // namespace

bool GetMainStake(CString& stakeCode) {
    CStringArray pairs;
    if (!ReadRoads(pairs)) return false;
    stakeCode = pairs[0];
    return true;
}

bool GetMainRoad(CString& roadName) {
    CStringArray pairs;
    if (!ReadRoads(pairs)) return false;
    roadName = pairs[1];
    return true;
}

bool GetRoadName(const wchar_t* stakeCode, CString& roadName) {
    if (stakeCode == nullptr) return false;
    CStringArray pairs;
    if (!ReadRoads(pairs)) return false;
    // The bound i + 1 skips a trailing code that has no name: with five strings, i takes 0 and 2.
    // Case is ignored and the first matching row wins.
    for (INT_PTR i = 0; i + 1 < pairs.GetSize(); i += 2) {
        if (pairs[i].CompareNoCase(stakeCode) != 0) continue;
        roadName = pairs[i + 1];
        return true;
    }
    return false;
}

bool GetRoadStakeCode(AcDbObjectId piece, CString& stakeCode) {
    // Goes in as the wildcard pattern and is read back below as the name found on the piece.
    CString app = kStakeApp;
    if (!KV::GetEntAppName(piece, app)) return false;
    stakeCode = app.Mid(kStakeAppPrefix);
    return true;
}

bool GetRoadName(AcDbObjectId piece, CString& roadName) {
    return KV::EntGetData(piece, 1000, roadName, kRoadInfoApp);
}

double GetRoadSpeed(AcDbObjectId piece) {
    double speed = kNoSpeed;
    if (!KV::EntGetData(piece, 1040, speed, kRoadInfoApp)) return kNoSpeed;
    return speed;
}

CString StakeLabelApps(const wchar_t* stakeCode) {
    // The code may itself hold wildcard characters, so it is escaped to match literally. For K1
    // the result is AUTO_STK_K1,MANU_STK_K1, where the comma means that either name matches.
    const CString escaped = stakemodel::EscapeWildcards(stakeCode != nullptr ? stakeCode : L"");
    return CString(L"AUTO_STK_") + escaped + CString(L",MANU_STK_") + escaped;
}

bool DelZhDim(const wchar_t* stakeCode) {
    const CString apps = StakeLabelApps(stakeCode);
    resbuf* filter = acutBuildList(8, kStakeLabelLayer, -3, 1001, static_cast<const wchar_t*>(apps), 0);
    ads_name labels;
    const int rc = acedSSGet(L"X", nullptr, nullptr, filter, labels);
    // Released before the result is tested, so both outcomes free the list.
    acutRelRb(filter);
    // A drawing without such labels counts as success, as there is nothing to erase.
    if (rc != RTNORM) return true;
    std::int32_t count = 0;
    acedSSLength(labels, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        // A label that cannot be resolved or opened for writing is skipped and the loop goes on.
        if (acedSSName(labels, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        AcDbEntity* label = nullptr;
        if (acdbOpenObject(label, id, AcDb::kForWrite) != Acad::eOk) continue;
        label->erase();
        label->close();
    }
    // The host allows a limited number of selection sets at a time, so the set has to be given
    // back.
    acedSSFree(labels);
    return true;
}

CString EscapeWildcards(const wchar_t* text) {
    return stakemodel::EscapeWildcards(text);
}

} // namespace DL

bool CRoadStake::DelZhDim(const wchar_t* stakeCode) {
    return DL::DelZhDim(stakeCode);
}

namespace DLTmp {

namespace {

AcDbObjectId IdOf(const ads_name piece) {
    AcDbObjectId id;
    if (piece == nullptr || acdbGetObjectId(id, piece) != Acad::eOk) return AcDbObjectId::kNull;
    return id;
}

} // namespace

bool Pt_GetZh(AcDbObjectId piece, const AcGePoint3d& point, double& stake, bool junction) {
    CRoadStake road;
    // Set has to succeed before the query runs; the short circuit keeps that order.
    return road.Set(piece, junction) && road.Pt_GetZh(piece, point, stake);
}

bool Pt_GetZh(const ads_name piece, const AcGePoint3d& point, double& stake, bool junction) {
    return Pt_GetZh(IdOf(piece), point, stake, junction);
}

bool GetRoadAng(AcDbObjectId piece, const AcGePoint3d& point, double& angle, bool junction) {
    CRoadStake road;
    return road.Set(piece, junction) && road.GetRoadAng(piece, point, angle);
}

bool GetRoadAng(const ads_name piece, const AcGePoint3d& point, double& angle, bool junction) {
    return GetRoadAng(IdOf(piece), point, angle, junction);
}

bool Zh_GetPt(AcDbObjectId piece, double stake, AcGePoint3d& point, AcDbObjectId& pointPiece, bool junction) {
    CRoadStake road;
    // Here the piece only selects the road: the search gets the stake alone and reports in
    // pointPiece the piece that goes with the point.
    return road.Set(piece, junction) && road.Zh_GetPt(stake, point, pointPiece);
}

bool Zh_GetPt(const ads_name piece, double stake, AcGePoint3d& point, AcDbObjectId& pointPiece,
              bool junction) {
    return Zh_GetPt(IdOf(piece), stake, point, pointPiece, junction);
}

} // namespace DLTmp
