// Road lookups: the project's main road and the names of its roads (the
// stake-code database, whose first row is the main road), the stake code,
// name and design speed of a centre-line piece (its "DOZI_" + code stake
// record and its road information "VORLZYXX"), and the removal of a road's
// stake labels. Every call reads afresh; nothing is cached.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace DL {

// The first row's stake code / road name; false without a project database
// or without a complete row. Each call connects to the project's stake-code
// database and disconnects again (do not call while that connection is in
// use elsewhere).
bool GetMainStake(CString& stakeCode);
bool GetMainRoad(CString& roadName);
// The name of the first row whose code equals `stakeCode` ignoring case.
bool GetRoadName(const wchar_t* stakeCode, CString& roadName);

// The code of the piece's first "DOZI_*" application; junction records
// ("JCKZH_") are not looked at.
bool GetRoadStakeCode(AcDbObjectId piece, CString& stakeCode);
// The first text (1000) of the piece's road information.
bool GetRoadName(AcDbObjectId piece, CString& roadName);
// The first real (1040) of the piece's road information, the design speed in
// km/h; −1 without one.
double GetRoadSpeed(AcDbObjectId piece);

// The text as a literal part of a selection pattern: every wildcard
// character ("#@.*?~[]-,`") preceded by a backquote.
CString EscapeWildcards(const wchar_t* text);

// The application pattern matching exactly "AUTO_STK_" + code and
// "MANU_STK_" + code: the code's wildcard characters are escaped with a
// backquote, so "K*" matches no other road's labels.
CString StakeLabelApps(const wchar_t* stakeCode);
// Erases every entity of the drawing (all spaces) on layer "VR-ZH-DIM" that
// carries extended data of those applications: the automatic and manual
// stake labels of that road. Entities that cannot be erased are skipped;
// always true.
bool DelZhDim(const wchar_t* stakeCode);

} // namespace DL

// One-shot conversions for the road of a piece: each builds a stake model
// from the piece and the junction flag (CRoadStake::Set), answers one
// question and drops the model; false when the model cannot be built.
// Callers that convert many stakes build one CRoadStake instead.
namespace DLTmp {

// The stake of the piece's point nearest to the point.
bool Pt_GetZh(AcDbObjectId piece, const AcGePoint3d& point, double& stake, bool junction);
bool Pt_GetZh(const ads_name piece, const AcGePoint3d& point, double& stake, bool junction);
// The road's direction at the piece's point nearest to the point.
bool GetRoadAng(AcDbObjectId piece, const AcGePoint3d& point, double& angle, bool junction);
bool GetRoadAng(const ads_name piece, const AcGePoint3d& point, double& angle, bool junction);
// The road's point at the stake and the piece holding it.
bool Zh_GetPt(AcDbObjectId piece, double stake, AcGePoint3d& point, AcDbObjectId& pointPiece, bool junction);
bool Zh_GetPt(const ads_name piece, double stake, AcGePoint3d& point, AcDbObjectId& pointPiece,
              bool junction);

} // namespace DLTmp

#pragma GCC visibility pop
