// A road centre line in the drawing as curve records: the chain of lines,
// arcs and polylines read curve by curve from the road's start to its end,
// the intersection points counted along it, the stake ranges renewed after a
// curve was redrawn, the stake labels of a road removed; and the curve
// design settings of the project's kvvrcfg.ini.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "mfc/cstring.h"

class SptIdEpt;
template <class TYPE, class ARG_TYPE> class CArray;

namespace HhQx {

class CQxData;
using CurveArray = CArray<CQxData, const CQxData&>;

// The chain of curves connected with the piece (on layer "AXIS" carrying the
// piece's stake application, or none, with `onAxis`; else on the piece's
// layer), read as curves and appended to `curves`; a road with stakes runs
// the way its stakes rise. False when the piece is no curve ("\n 不能打开曲线")
// or nothing could be read.
bool GetQxDataArr_NoDefineZh(const ads_name piece, CurveArray& curves, bool onAxis);
bool GetQxDataArr_NoDefineZh(AcDbObjectId piece, CurveArray& curves, bool onAxis);
// The road with a stake definition that holds the piece (or the pieces).
bool GetQxDataArr_DefineZh(const ads_name piece, CurveArray& curves, CString stakeApp);
bool GetQxDataArr_DefineZh(AcDbObjectId piece, CurveArray& curves, CString stakeApp);
bool GetQxDataArr_DefineZh(const AcDbObjectIdArray& pieces, CurveArray& curves, CString stakeApp);
// The pieces in chain order read as curves, each curve once; without a stake
// application the records are turned to run end to start. False when no
// piece reads.
bool GetQxDataArr(const CArray<SptIdEpt, SptIdEpt&>& chain, CurveArray& curves, CString stakeApp);

// The number of intersection points before the curve that holds the piece:
// each change of direction over 0.001 counts one, each curve its IP kind.
int GetQxInter(const CurveArray& curves, AcDbObjectId piece);
// After the curve holding the piece was redrawn: its joint with the
// neighbouring curve fixed, and the stake ranges written again from two
// curves before it on.
void ModifyZH(CString stakeApp, AcDbObjectId piece, CurveArray& curves);
// Erases the automatic and manual stake labels of the road of that stake
// application ("DOZI_" and the code; blanks around it do not matter).
void CancelZHDim(CString stakeApp);

// The curve settings of the project's kvvrcfg.ini (made from the
// installation's copy on first use). Without a project folder the getters
// give the defaults and the setters write nothing.
void GetInterPtParam(CString& prefix, int& firstNumber, int& drawTangents);
void SetInterPtParam(CString prefix, int firstNumber, int drawTangents);
void GetLineTypeDesignSet(int& drawIPs, int& curveLabels, int& liveCheck);
void SetLineTypeDesignSet(int drawIPs, int curveLabels, int liveCheck);
void GetPqxParamDim(int& tableDirection, int& tablePosition, int& labelMode, int& doubleFrame, int& grouping,
                    int& drawTable, CString& threeStyle, CString& fiveStyle, CString& defaultStyle,
                    CString& textStyle, double& textHeight);
void SetPqxParamDim(int tableDirection, int tablePosition, int labelMode, int doubleFrame, int grouping,
                    int drawTable, CString threeStyle, CString fiveStyle, CString defaultStyle,
                    CString textStyle, double textHeight);

} // namespace HhQx

#pragma GCC visibility pop
