// Linear dimensions: single and chained creation, merging a chain into one,
// splitting one at points, and the properties of an existing dimension.
// Results are the host's status numbers (0 success).
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "mfc/cstring.h"

class CStringArray;

namespace KV {

int CreateAlignedDim(const AcGePoint3d& xLine1, const AcGePoint3d& xLine2, const AcGePoint3d& dimLinePoint,
                     AcDbObjectId& id, const wchar_t* text = nullptr,
                     AcDbObjectId dimStyle = AcDbObjectId::kNull);
int CreateRotatedDim(double rotation, const AcGePoint3d& xLine1, const AcGePoint3d& xLine2,
                     const AcGePoint3d& dimLinePoint, AcDbObjectId& id, const wchar_t* text = nullptr,
                     AcDbObjectId dimStyle = AcDbObjectId::kNull);
// Chains of n - 1 dimensions through the points; continuous (M) or from
// the first point (MB). The k-th text, when given, is the k-th dimension's.
int CreateMAlignedDim(const AcGePoint3dArray& points, const AcGePoint3d& dimLinePoint,
                      const CStringArray& texts, AcDbObjectIdArray& ids,
                      AcDbObjectId dimStyle = AcDbObjectId::kNull);
int CreateMBAlignedDim(const AcGePoint3dArray& points, const AcGePoint3d& dimLinePoint,
                       const CStringArray& texts, AcDbObjectIdArray& ids,
                       AcDbObjectId dimStyle = AcDbObjectId::kNull);
int CreateMRotatedDim(double rotation, const AcGePoint3dArray& points, const AcGePoint3d& dimLinePoint,
                      const CStringArray& texts, AcDbObjectIdArray& ids,
                      AcDbObjectId dimStyle = AcDbObjectId::kNull);
int CreateMBRotatedDim(double rotation, const AcGePoint3dArray& points, const AcGePoint3d& dimLinePoint,
                       const CStringArray& texts, AcDbObjectIdArray& ids,
                       AcDbObjectId dimStyle = AcDbObjectId::kNull);

// Merges dimensions whose dimension lines lie on one line and which join
// end to end into one; the sources are erased once the new one exists.
int ManyDimEntToOne(const AcDbObjectIdArray& dims, AcDbObjectId& id);
int ManyDimEntToOne(const ads_name selectionSet, AcDbObjectId& id);
// Splits a dimension at the points (projected on it); the source is erased
// only after every piece exists.
int OneDimEntToMany(AcDbObjectId dim, const AcGePoint3dArray& points, AcDbObjectIdArray& newIds);

int SetEntDimStyle(AcDbObjectId dim, AcDbObjectId style);
int SetEntDimStyle(AcDbObjectId dim, CString styleName);
int SetEntTxtStyle(AcDbObjectId dim, AcDbObjectId textStyle);
int SetEntTxtStyle(AcDbObjectId dim, CString textStyleName);
int SetEntTxtHigh(AcDbObjectId dim, double height);
int SetEntDimText(AcDbObjectId dim, const wchar_t* text);
int SetEntDimDec(AcDbObjectId& dim, int places);
int SetEntDimRnd(AcDbObjectId& dim, double rounding);
int SetDimEntProperty(AcDbObjectId dim, double gap, double arrowSize, double dimLineExt, double extLineExt,
                      const wchar_t* arrowBlock);

int GetDimStyleIDbyName(CString name, AcDbObjectId& id);
int GetTxtStyleIDbyName(CString name, AcDbObjectId& id);

} // namespace KV

#pragma GCC visibility pop
