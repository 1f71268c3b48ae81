// A road centre line read as curve records, the IP count along it, stake
// ranges renewed after a curve edit, a road's stake labels removed, and the
// curve design settings.
#include "roadcore/curves/curvecollect.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curvedrawing.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakemodel.h"
#include "roadstore/roadtol.h"

#include "commonkit/inisetting.h"
#include "drafting/oxdata.h"
#include "drafting/rbutil.h"
#include "drafting/settings.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "mfc/collections.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace HhQx {

namespace {

using Chain = CArray<SptIdEpt, SptIdEpt&>;

// The stake is kept as the x of a point stored under group 1010, so the y and z read with it are
// dropped. A zero return from GetxData is success; on failure x keeps the caller's value.
bool StakeX(AcDbObjectId id, const CString& app, double& x) {
    double point[3] = {0, 0, 0};
    if (OxData(id).GetxData(app, 1010, point, 0) != 0) return false;
    x = point[0];
    return true;
}

// app goes in holding the pattern and comes back holding the name found. It is emptied on failure
// so that a caller can't take the pattern itself for a name.
CString FirstApp(const ads_name entity, const wchar_t* pattern) {
    CString app = pattern;
    if (!KV::GetEntAppName(entity, app)) app.Empty();
    return app;
}

// An id that is null or can't be turned into an entity name gives an empty string, the same answer
// as an entity without such data.
CString FirstApp(AcDbObjectId id, const wchar_t* pattern) {
    ads_name name;
    if (!id.isValid() || acdbGetAdsName(name, id) != Acad::eOk) return CString();
    return FirstApp(name, pattern);
}

bool HoldsPiece(const CQxData& curve, AcDbObjectId piece) {
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        if (curve.m_qxdyArr[i].entId == piece) return true;
    return false;
}

// The start and end points of a curve entity.
bool Ends(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    // The pointer closes the curve when the function returns. After false the two points may be
    // unset or half set, so callers use them only after true.
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    return curve.openStatus() == Acad::eOk && curve->getStartPoint(start) == Acad::eOk &&
           curve->getEndPoint(end) == Acad::eOk;
}

} // namespace

// Starts from one piece, lets CurveSearch follow the road from it, turns the chain to run with the
// stakes and hands it to GetQxDataArr. Curves are appended to what the array already holds.
bool GetQxDataArr_NoDefineZh(const ads_name piece, CurveArray& curves, bool onAxis) {
    AcDbObjectId id;
    AcGePoint3d start, end;
    // The two end points are not used further on; Ends serves here as the test that the piece
    // opens as a curve.
    if (acdbGetObjectId(id, piece) != Acad::eOk || !id.isValid() || !Ends(id, start, end)) {
        acutPrintf(L"\n 不能打开曲线");
        return false;
    }
    const CString stakeApp = FirstApp(piece, L"DOZI_*");
    Chain chain;
    // The stake name is handed over escaped, so that wildcard characters in it stand for
    // themselves. It is empty when the piece carries no stake data.
    if (!CurvePub::CurveSearch(id, chain, onAxis, stakemodel::EscapeWildcards(stakeApp))) return false;
    if (chain.IsEmpty()) return false;
    double x0 = 0, x1 = 0;
    // The first two pieces show which way the stakes run. With 500 on the first and 200 on the
    // second, the chain runs against them and is turned. It stays as found when it has one piece,
    // when either stake is missing or when both are equal.
    if (!stakeApp.IsEmpty() && chain.GetSize() > 1 && StakeX(chain[0].id, stakeApp, x0) &&
        StakeX(chain[1].id, stakeApp, x1) && x1 < x0) {
        Chain reversed;
        for (INT_PTR i = chain.GetUpperBound(); i >= 0; --i) {
            SptIdEpt item = chain[i];
            // Order and direction must turn together: with the list alone reversed, each piece
            // would still run from its far end to its near end. The item is a copy, so chain stays
            // whole until the Copy below.
            item.ReversePt();
            reversed.Add(item);
        }
        chain.Copy(reversed);
    }
    return GetQxDataArr(chain, curves, stakeApp);
}

bool GetQxDataArr_NoDefineZh(AcDbObjectId piece, CurveArray& curves, bool onAxis) {
    ads_name name;
    if (!piece.isValid() || acdbGetAdsName(name, piece) != Acad::eOk) return false;
    return GetQxDataArr_NoDefineZh(name, curves, onAxis);
}

// The pieces come from the stake data that CRoadStake loads, not from a search along the drawing.
// stakeApp is only passed on, where an empty one makes GetQxDataArr settle the directions from the
// curve ends.
bool GetQxDataArr_DefineZh(const ads_name piece, CurveArray& curves, CString stakeApp) {
    CRoadStake road;
    if (!road.Set(piece, false)) return false;
    return GetQxDataArr(road.m_arrPiece, curves, stakeApp);
}

bool GetQxDataArr_DefineZh(AcDbObjectId piece, CurveArray& curves, CString stakeApp) {
    CRoadStake road;
    if (!road.Set(piece, false)) return false;
    return GetQxDataArr(road.m_arrPiece, curves, stakeApp);
}

bool GetQxDataArr_DefineZh(const AcDbObjectIdArray& pieces, CurveArray& curves, CString stakeApp) {
    CRoadStake road;
    if (!road.Set(pieces, false)) return false;
    return GetQxDataArr(road.m_arrPiece, curves, stakeApp);
}

// Reads the chain in its order and appends one record per curve. The result is true only if this
// call added something, whatever the array held before.
bool GetQxDataArr(const Chain& chain, CurveArray& curves, CString stakeApp) {
    const INT_PTR first = curves.GetSize();
    acedSetStatusBarProgressMeter(L"正在分析平曲线信息，请稍后", 0, static_cast<int>(chain.GetSize()) - 1);
    const CurvePieces pieces; // every curve's pieces found once for the whole road
    // The pieces of one curve share an application name, so a spiral, arc and spiral give one
    // record, read at the first of them. Names are compared without regard to case.
    std::vector<CString> met;
    for (INT_PTR i = 0; i < chain.GetSize(); ++i) {
        const CString app = FirstApp(chain[i].id, kCurveAppPattern);
        if (!app.IsEmpty()) {
            bool seen = false;
            for (const CString& name : met)
                seen = seen || name.CompareNoCase(app) == 0;
            if (seen) continue;
            met.push_back(app);
        }
        CQxData curve;
        if (!curve.GetQxData(chain[i].id, true, pieces)) continue;
        curves.Add(curve);
        acedSetStatusBarProgressMeterPos(static_cast<int>(i));
    }
    acedRestoreStatusBar();
    // Counted from first, so earlier records in the array neither hide an empty result nor get
    // turned below.
    const INT_PTR count = curves.GetSize() - first;
    if (count == 0) return false;
    // Without a stake name nothing else says which way the curves run, so it is taken from their
    // ends. A head from (100,0) to (0,0) followed by a curve from (100,0) to (200,0) touches it
    // with its start, so the head is reversed.
    if (stakeApp.IsEmpty() && count > 1) {
        CQxData& head = curves[first];
        const CQxData& next = curves[first + 1];
        if (KV::IsPointEQ(head.m_spt, next.m_spt, road::kJoinedEnds) ||
            KV::IsPointEQ(head.m_spt, next.m_ept, road::kJoinedEnds))
            head.Reverse();
        // Must go from front to back, since each curve is measured from the end of one already
        // turned. The nearer end wins, so the curves need not touch: from (100,0), a next curve
        // running (300,0) to (150,0) is 200 and 50 away and gets reversed.
        for (INT_PTR i = first; i + 1 < curves.GetSize(); ++i) {
            const AcGePoint3d end = curves[i].m_ept;
            if (end.distanceTo(curves[i + 1].m_ept) < end.distanceTo(curves[i + 1].m_spt))
                curves[i + 1].Reverse();
        }
    }
    return true;
}

// Counts the intersection points ahead of the curve that holds the piece, without that curve's
// own. If no curve holds it, the result is the count for the whole road.
int GetQxInter(const CurveArray& curves, AcDbObjectId piece) {
    if (curves.IsEmpty()) return 0;
    double direction = curves[0].dAng0;
    int count = 0;
    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        const CQxData& curve = curves[i];
        // A curve that starts in another direction than the last one ended implies a bend between
        // them. The first curve is compared with itself and so adds nothing.
        if (std::fabs(curve.dAng0 - direction) > road::kSameDirection)
            ++count; // an angle point without curve
        if (HoldsPiece(curve, piece)) return count;
        if (curve.nQxType != 0) count += curve.nJdType;
        // CalcEndPt works on a copy, leaving the caller's record as it was. fmod takes 7.0 to
        // about 0.717 but keeps -1.0 negative, which is left for MakeAngleIn2PI to bring round.
        CQxData copy = curve;
        direction = KV::MakeAngleIn2PI(std::fmod(copy.CalcEndPt(), ge::kTwoPi));
    }
    return count;
}

// Refreshes the neighbour of the edited curve from the drawing, turns the edited curve to fit it,
// then writes stakes from a little before the edit to the end of the road. A piece that no curve
// holds is treated as part of the first one.
void ModifyZH(CString stakeApp, AcDbObjectId piece, CurveArray& curves) {
    if (curves.IsEmpty()) return;
    INT_PTR q = 0;
    for (INT_PTR i = 0; i < curves.GetSize(); ++i)
        if (HoldsPiece(curves[i], piece)) q = i;
    if (q == 0 && curves.GetSize() > 1) {
        CQxData& next = curves[1];
        AcGePoint3d start, end;
        if (!next.m_qxdyArr.IsEmpty() && Ends(next.m_qxdyArr[0].entId, start, end)) {
            // The element's ept tells which end of the entity is the inner one; the other end is
            // where the curve now starts. This holds whichever way the entity was drawn.
            next.m_spt = KV::IsPointEQ(end, next.m_qxdyArr[0].ept) ? start : end;
            // Two curves starting at the same point means the edited one runs backwards.
            if (KV::IsPointEQ(curves[0].m_spt, next.m_spt)) curves[0].Reverse();
        }
    } else if (q >= 1) {
        CQxData& previous = curves[q - 1];
        AcGePoint3d start, end;
        const INT_PTR last = previous.m_qxdyArr.GetUpperBound();
        if (last >= 0 && Ends(previous.m_qxdyArr[last].entId, start, end)) {
            // The mirror case: the last element's spt is the inner end, so the opposite end of the
            // entity is the curve's end.
            previous.m_ept = KV::IsPointEQ(end, previous.m_qxdyArr[last].spt) ? start : end;
            if (KV::IsPointEQ(curves[q].m_ept, previous.m_ept)) curves[q].Reverse();
        }
    }
    // Goes back two curves where there are that many: 5 gives 3, while 2, 1 and 0 give 0.
    const INT_PTR from = q > 2 ? q - 2 : 0;
    INT_PTR r = from;
    double start = 0;
    // Looks further back for a curve whose first element still has a stake to count from. If there
    // is none, writing begins at from with stake 0.
    for (INT_PTR i = from; i >= 0; --i) {
        double s = 0, e = 0;
        if (curves[i].m_qxdyArr.IsEmpty() || !DL::GetStakeFromEnt(curves[i].m_qxdyArr[0].entId, s, e))
            continue;
        r = i;
        start = s;
        break;
    }
    // Each curve's end stake becomes the start of the next, so the loop has to run in road order
    // and reach the last curve.
    for (INT_PTR i = r; i < curves.GetSize(); ++i) {
        double end = start;
        curves[i].WriteStakeData(stakeApp, start, end, 1);
        start = end;
    }
}

void CancelZHDim(CString stakeApp) {
    stakeApp.Trim();
    // Drops the five characters of the "DOZI_" prefix, so "DOZI_K1" becomes "K1". The trim comes
    // first because a leading blank would shift the cut.
    DL::DelZhDim(stakeApp.Mid(5));
}

// --- settings --------------------------------------------------------------

namespace {

// These section names, like the keys below, are what the settings are stored under; after a change
// to one, values already saved would no longer be found and the defaults would apply.
constexpr const wchar_t* kIpLabels = L"交点标注";
constexpr const wchar_t* kAutoRoute = L"自动定线";
constexpr const wchar_t* kDesignSet = L"线型设计设置";
// The same text is also a key under kDesignSet. The two are separate entries.
constexpr const wchar_t* kParamLabels = L"平曲线参数标注";

// The project's copy of the settings; false without a project folder.
bool OpenSettings(INISetting& ini) {
    // Callers treat false in two ways: the getters go on with a null pointer and return defaults,
    // the setters return without writing.
    CString path;
    DL::CheckKvvrcfgIni(path);
    if (path.IsEmpty()) return false;
    ini.SetFilePath(path);
    return true;
}

CString Text(const INISetting* ini, const wchar_t* key, const wchar_t* def, const wchar_t* section) {
    return ini != nullptr ? ini->GetSetting(key, def, section) : CString(def);
}
int Integer(const INISetting* ini, const wchar_t* key, const wchar_t* def, const wchar_t* section) {
    const CString where = KV::SettingPlace(ini != nullptr ? ini->GetFilePath() : CString(), section, key);
    // The default is itself parsed from text and then serves as the fallback for the stored text.
    // where names the file, section and key the value came from.
    return KV::SettingInteger(Text(ini, key, def, section), KV::SettingInteger(def, 0, where), where);
}
int Flag(const INISetting* ini, const wchar_t* key, const wchar_t* def, const wchar_t* section) {
    // Only 1 counts as on, so a stored 2 or -1 reads as 0.
    return Integer(ini, key, def, section) == 1 ? 1 : 0;
}
CString IntText(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

} // namespace

void GetInterPtParam(CString& prefix, int& firstNumber, int& drawTangents) {
    INISetting file;
    const INISetting* ini = OpenSettings(file) ? &file : nullptr;
    prefix = Text(ini, L"交点前缀", L"JD", kIpLabels);
    firstNumber = Integer(ini, L"起始交点序号", L"1", kIpLabels);
    drawTangents = Flag(ini, L"绘制切线", L"1", kIpLabels);
}

void SetInterPtParam(CString prefix, int firstNumber, int drawTangents) {
    INISetting ini;
    if (!OpenSettings(ini)) return;
    ini.SetSetting(L"交点前缀", prefix, kIpLabels);
    ini.SetSetting(L"起始交点序号", IntText(firstNumber), kIpLabels);
    ini.SetSetting(L"绘制切线", IntText(drawTangents), kIpLabels);
    // The prefix is stored a second time under the route section and its own key. GetInterPtParam
    // reads only the first copy, so both have to be written together.
    ini.SetSetting(L"交点编号前缀", prefix, kAutoRoute);
}

void GetLineTypeDesignSet(int& drawIPs, int& curveLabels, int& liveCheck) {
    INISetting file;
    const INISetting* ini = OpenSettings(file) ? &file : nullptr;
    drawIPs = Flag(ini, L"绘平曲线交点", L"1", kDesignSet);
    curveLabels = Flag(ini, L"平曲线参数标注", L"1", kDesignSet);
    liveCheck = Flag(ini, L"平面实时规范检查", L"1", kDesignSet);
}

void SetLineTypeDesignSet(int drawIPs, int curveLabels, int liveCheck) {
    INISetting ini;
    if (!OpenSettings(ini)) return;
    // The values are written as given, while the getter reduces them to 0 or 1: a 2 saved here
    // comes back as 0.
    ini.SetSetting(L"绘平曲线交点", IntText(drawIPs), kDesignSet);
    ini.SetSetting(L"平曲线参数标注", IntText(curveLabels), kDesignSet);
    ini.SetSetting(L"平面实时规范检查", IntText(liveCheck), kDesignSet);
}

void GetPqxParamDim(int& tableDirection, int& tablePosition, int& labelMode, int& doubleFrame, int& grouping,
                    int& drawTable, CString& threeStyle, CString& fiveStyle, CString& defaultStyle,
                    CString& textStyle, double& textHeight) {
    INISetting file;
    const INISetting* ini = OpenSettings(file) ? &file : nullptr;
    // Direction, position and label mode may hold other numbers than 0 and 1, so they are read as
    // integers and not through Flag.
    tableDirection = Integer(ini, L"表格方向", L"0", kParamLabels);
    tablePosition = Integer(ini, L"表格位置", L"0", kParamLabels);
    labelMode = Integer(ini, L"标注方式", L"0", kParamLabels);
    doubleFrame = Flag(ini, L"双线边框", L"0", kParamLabels);
    grouping = Flag(ini, L"表格编组", L"1", kParamLabels);
    drawTable = Flag(ini, L"绘制表格", L"1", kParamLabels);
    threeStyle = Text(ini, L"三单元样式", L"三单元", kParamLabels);
    fiveStyle = Text(ini, L"五单元样式", L"五单元", kParamLabels);
    defaultStyle = Text(ini, L"默认样式", L"三单元", kParamLabels);
    CString currentStyle;
    // The default text style is asked from the drafting settings at each call, not fixed here.
    DL::GetTextStyle(currentStyle);
    textStyle = Text(ini, L"文字样式", currentStyle, kParamLabels);
    // The default height stands twice, as text for a missing key and as the number to fall back
    // on. Change both together.
    textHeight = KV::SettingNumber(Text(ini, L"文字高度", L"2.5", kParamLabels), 2.5,
                                   KV::SettingPlace(ini != nullptr ? ini->GetFilePath() : CString(), kParamLabels, L"文字高度"));
}

void SetPqxParamDim(int tableDirection, int tablePosition, int labelMode, int doubleFrame, int grouping,
                    int drawTable, CString threeStyle, CString fiveStyle, CString defaultStyle,
                    CString textStyle, double textHeight) {
    INISetting ini;
    if (!OpenSettings(ini)) return;
    // Sections and keys must match those in GetPqxParamDim letter for letter; otherwise the getter
    // would silently return its default.
    ini.SetSetting(L"表格方向", IntText(tableDirection), kParamLabels);
    ini.SetSetting(L"表格位置", IntText(tablePosition), kParamLabels);
    ini.SetSetting(L"标注方式", IntText(labelMode), kParamLabels);
    ini.SetSetting(L"双线边框", IntText(doubleFrame), kParamLabels);
    ini.SetSetting(L"表格编组", IntText(grouping), kParamLabels);
    ini.SetSetting(L"绘制表格", IntText(drawTable), kParamLabels);
    ini.SetSetting(L"三单元样式", threeStyle, kParamLabels);
    ini.SetSetting(L"五单元样式", fiveStyle, kParamLabels);
    ini.SetSetting(L"默认样式", defaultStyle, kParamLabels);
    ini.SetSetting(L"文字样式", textStyle, kParamLabels);
    CString height;
    // Three decimals are kept: 2.5 is stored as 2.500, and a finer difference is lost.
    height.Format(L"%.3f", textHeight);
    ini.SetSetting(L"文字高度", height, kParamLabels);
}

} // namespace HhQx
