// Stake definition on centre lines.
#include "roadcore/model/definestake.h"

#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakecodedlg.h"
#include "roadcore/model/stakedef.h"
#include "roadcore/model/stakemodel.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"
#include "roadstore/stkcd.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "hostui/hostwnd.h"

#include <cmath>

namespace {

using stakemodel::kStakeTol;

constexpr const wchar_t* kTypes = L"Line,Arc,*Polyline";
constexpr const wchar_t* kDefineStakeLabelLayer = L"VR-ZH-DIM";
constexpr int kRed = 10, kYellow = 2, kByLayer = 256, kArrowColour = 211;
constexpr int kEndSnap = 1;

roadmodel::StakeLabeller& Labeller() {
    static roadmodel::StakeLabeller labeller;
    return labeller;
}

void SetColour(AcDbObjectId id, int colour) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
    if (entity.openStatus() == Acad::eOk) entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
}

void SetColour(const CArray<SptIdEpt, SptIdEpt&>& pieces, int colour) {
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        SetColour(pieces[i].id, colour);
}

AcDbObjectIdArray PieceIds(const CArray<SptIdEpt, SptIdEpt&>& pieces) {
    AcDbObjectIdArray ids;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        ids.append(pieces[i].id);
    return ids;
}

// Enter (RTNONE) or "Y" goes on; anything else does not.
bool AskYes(const wchar_t* prompt) {
    acedInitGet(0, L"Y N");
    wchar_t answer[512] = {};
    const int rc = acedGetKword(prompt, answer);
    if (rc == RTNONE) return true;
    return rc == RTNORM && CString(answer).CompareNoCase(L"Y") == 0;
}

// Writes the record of every piece: stakes from `start`, growing or falling
// by each piece's length; the direction only on a road of one piece.
bool WritePieces(const CArray<SptIdEpt, SptIdEpt&>& pieces, double start, bool increase, const CString& code,
                 const CString& name, bool junction) {
    double s = start;
    const INT_PTR count = pieces.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        double length = 0;
        if (!CurvePub::GetCurveLength(pieces[i].id, length)) return false;
        const double next = increase ? s + length : s - length;
        SetColour(pieces[i].id, kByLayer);
        const int direction = count == 1 ? (increase ? 1 : -1) : 0;
        DL::WriteStakeDef(pieces[i].id, code, name, s, next, direction, junction);
        s = next;
    }
    return true;
}

// The view height (VIEWSIZE); 0 when not to be had.
double ViewSize() {
    resbuf value{};
    if (acedGetVar(L"VIEWSIZE", &value) != RTNORM || value.restype != RTREAL) return 0;
    return value.resval.rreal;
}

int OsMode() {
    resbuf value{};
    if (acedGetVar(L"OSMODE", &value) != RTNORM || value.restype != RTSHORT) return 0;
    return value.resval.rint;
}

void SetOsMode(int mode) {
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = static_cast<short>(mode);
    acedSetVar(L"OSMODE", &value);
}

// The chain runs the way the road is drawn: the first selected piece, where
// the chain was started, keeps its own direction (the road's start and
// direction as drawn, whichever way it runs on the sheet).
void OrientAsDrawn(AcDbObjectId first, CArray<SptIdEpt, SptIdEpt&>& chain) {
    SptIdEpt drawn;
    drawn.id = first;
    if (!drawn.GetPt()) return;
    for (INT_PTR i = 0; i < chain.GetSize(); ++i) {
        if (chain[i].id != first) continue;
        if (chain[i].spt.distanceTo(drawn.spt) > kStakeTol) CRoadStake::ReverseSptEntEptArr(chain);
        return;
    }
}

} // namespace

namespace roadmodel {
StakeLabeller SetStakeLabeller(StakeLabeller labeller) {
    StakeLabeller previous = Labeller();
    Labeller() = std::move(labeller);
    return previous;
}
} // namespace roadmodel

CDefineStake::CDefineStake() = default;

CDefineStake::~CDefineStake() {
    if (!m_idArrow.isNull()) KV::Erase(m_idArrow);
}

CString CDefineStake::GetStakeAppHead(bool junction) {
    return junction ? CRoadStake::m_cpJCKZH : CRoadStake::m_cpDOZI;
}

CString CDefineStake::GetLayer(bool junction) {
    return junction ? CRoadStake::m_cpRRoadLayer : CRoadStake::m_cpAxisLayer;
}

CString CDefineStake::GetStakeAppName(CString stakeCode, bool junction) {
    return GetStakeAppHead(junction) + stakeCode;
}

CString CDefineStake::GetStakeCode(CString appName, bool junction) {
    return appName.Mid(junction ? 6 : 5);
}

// ---------------------------------------------------------------------------
// The interactive definition

bool CDefineStake::Define(bool junction) {
    const CString layer = GetLayer(junction);
    DL::MakeLayer(layer, true);
    KV::UndoM();
    const auto fail = [] {
        KV::UndoB();
        return false;
    };

    modulekit::RbChain filter(acutBuildList(0, kTypes, 8, layer.GetString(), 0));
    Tarvel::CAcSelSet selection;
    const wchar_t* prompt = junction ? L"\n 回车退出 / 选择要定义桩号的交叉口路脊线:"
                                     : L"\n 回车退出 / 选择要定义桩号的道路中心线:";
    if (selection.userSelect(prompt, nullptr, filter.get()) != Tarvel::CAcSelSet::kSelected) return fail();
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    if (ids.isEmpty()) return fail();
    ModiZTo0(ids);
    if (!KV::EntGetData(ids[0], 1000, m_strRoadName, RoadPub::kRoadInfoApp)) m_strRoadName.Empty();

    m_arrSptIdEpt.RemoveAll();
    const bool continuous = CRoadStake::SortSptEntEptArr(ids, m_arrSptIdEpt, false, false, true);
    OrientAsDrawn(ids[0], m_arrSptIdEpt);
    if (!continuous) {
        acutPrintf(L"\n 选择集不连续!");
        if (m_arrSptIdEpt.IsEmpty()) return fail();
        SetColour(m_arrSptIdEpt, kRed);
        if (!AskYes(L"\n 要定义红色显示部分的桩号吗(Y/N)? <回车定义Y>:")) return fail();
    }

    m_arrRemovedCodes.RemoveAll();
    if (!RemoveDefinitions(m_arrSptIdEpt, junction, true, &m_arrRemovedCodes)) return fail();
    if (!For_Define()) return fail();
    if (CRoadStake::IsRing(m_arrSptIdEpt)) {
        SortRingRoad(m_arrSptIdEpt, m_nBaseIndex);
        m_nBaseIndex = 0;
    }
    if (!WriteStakeXdata(junction)) return fail();
    UpdateStakeCodes();

    CStakeDimBaseSet settings;
    settings.GetSet();
    if (settings.m_bAutoDim == 1 && Labeller().autoDim &&
        !Labeller().autoDim(PieceIds(m_arrSptIdEpt), junction))
        return false;
    return true;
}

bool CDefineStake::For_Define() {
    SetColour(m_arrSptIdEpt, kRed);
    if (!GetBasePt(m_arrSptIdEpt, m_ptBase, m_nBaseIndex)) return false;
    const INT_PTR count = m_arrSptIdEpt.GetSize();
    if (CRoadStake::IsRing(m_arrSptIdEpt) &&
        m_ptBase.isEqualTo(m_arrSptIdEpt[m_nBaseIndex].ept, AcGeTol(kStakeTol, kStakeTol)))
        m_nBaseIndex = static_cast<int>((m_nBaseIndex + 1) % count);
    m_idArrow = InsetArrowBlock(m_arrSptIdEpt[m_nBaseIndex], m_ptBase);
    SetColour(m_arrSptIdEpt, kYellow);

    ads_real stake = 0.0;
    const int rc = acedGetReal(L"\n 起始桩号<0.0>:", &stake);
    if (rc == RTNONE)
        stake = 0.0;
    else if (rc != RTNORM)
        return false;
    m_dBaseStake = stake;

    acedInitGet(0, L"S");
    wchar_t answer[512] = {};
    const int way = acedGetKword(L"\n 桩号沿图中箭头所示方向: 减小 S / <回车增加>:", answer);
    if (way == RTNONE)
        m_bIncrease = true;
    else if ((way == RTNORM || way == RTKWORD) && CString(answer).CompareNoCase(L"S") == 0)
        m_bIncrease = false;
    else
        return false;

    CInputStakeDlg dialog(acedGetAcadFrame(), roadmodel::StakeCodeResources());
    dialog.m_strRoadName = m_strRoadName;
    dialog.m_arrHiddenCodes.Copy(m_arrRemovedCodes);
    dialog.m_bWriteOnOk = false;
    if (dialog.DoModal() != IDOK) return false;
    m_strStakeCode = dialog.m_strStakeCode;
    m_strStakeCode.TrimRight();
    m_arrNewPairs.Copy(dialog.m_arrPairs);
    return true;
}

bool CDefineStake::GetBasePt(const CArray<SptIdEpt, SptIdEpt&>& pieces, AcGePoint3d& point, int& index) {
    const int savedSnap = OsMode();
    ads_point picked = {0, 0, 0};
    for (;;) {
        acedInitGet(0, L"O");
        const int rc = acedGetPoint(nullptr, L"\n 回车退出 / 设定捕捉O / 点取桩号基点:", picked);
        if (rc == RTKWORD) {
            SetOsMode(kEndSnap);
            continue;
        }
        SetOsMode(savedSnap);
        if (rc != RTNORM) return false;
        break;
    }
    AcDbObjectId nearest;
    index = CurvePub::GetClosestObj_Pt(pieces, AcGePoint3d(picked[0], picked[1], picked[2]), nearest, point);
    return index >= 0;
}

bool CDefineStake::WriteStakeXdata(bool junction) {
    const int k = m_nBaseIndex;
    if (k < 0 || k >= m_arrSptIdEpt.GetSize()) return false;
    AcGePoint3d start, end, middle;
    if (!CurvePub::GetCurvePt(m_arrSptIdEpt[k].id, start, end, middle)) return false;
    double d = 0;
    if (!CurvePub::GetDistPt1ToPt2(m_arrSptIdEpt[k].id, m_arrSptIdEpt[k].spt, m_ptBase, d)) return false;
    for (int i = 0; i < k; ++i) {
        double length = 0;
        if (!CurvePub::GetCurveLength(m_arrSptIdEpt[i].id, length)) return false;
        d += length;
    }
    const double start_ = m_bIncrease ? m_dBaseStake - d : m_dBaseStake + d;
    return WritePieces(m_arrSptIdEpt, start_, m_bIncrease, m_strStakeCode, m_strRoadName, junction);
}

void CDefineStake::UpdateStakeCodes() const {
    DL::ConnectTokv_stkcd();
    for (INT_PTR i = 0; i < m_arrRemovedCodes.GetSize(); ++i)
        DL::DeleteStkFile_Mdb(m_arrRemovedCodes[i]);
    const bool written = DL::WriteStake_Mdb(m_arrNewPairs);
    DL::DisConnectkv_stkcd();
    if (!written)
        acutPrintf(L"\n 桩号代号数据库写入失败, 桩号代号 %s 未加入工程!", m_strStakeCode.GetString());
    DL::SendStakeCodesChangedMsg();
}

bool CDefineStake::SortRingRoad(CArray<SptIdEpt, SptIdEpt&>& pieces, int index) {
    CArray<SptIdEpt, SptIdEpt&> copy;
    copy.Copy(pieces);
    pieces.RemoveAll();
    for (INT_PTR i = index; i < copy.GetSize(); ++i)
        pieces.Add(copy[i]);
    for (INT_PTR i = 0; i < index && i < copy.GetSize(); ++i)
        pieces.Add(copy[i]);
    return true;
}

void CDefineStake::ModiZTo0(const AcDbObjectIdArray& ids) {
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForWrite);
        if (curve.openStatus() != Acad::eOk) {
            DebugPrintf(L"\n ModiZTo0: an entity did not open for write and keeps its elevation");
            continue;
        }
        if (auto* line = AcDbLine::cast(curve.object())) {
            AcGePoint3d a = line->startPoint(), b = line->endPoint();
            a.z = b.z = 0;
            line->setStartPoint(a);
            line->setEndPoint(b);
        } else if (auto* arc = AcDbArc::cast(curve.object())) {
            AcGePoint3d c = arc->center();
            c.z = 0;
            arc->setCenter(c);
        } else if (auto* polyline = AcDbPolyline::cast(curve.object())) {
            polyline->setElevation(0);
        } else if (auto* heavy = AcDb2dPolyline::cast(curve.object())) {
            heavy->setElevation(0);
        }
    }
}

// ---------------------------------------------------------------------------
// The programmatic definition

bool CDefineStake::Define(const CArray<SptIdEpt, SptIdEpt&>& pieces, double startStake, CString stakeCode,
                          CString roadName, bool junction) {
    if (pieces.IsEmpty()) return false;
    CString pattern;
    pattern.Format(L"AUTO_STK_%s,MANU_STK_%s", stakemodel::EscapeWildcards(stakeCode).GetString(),
                   stakemodel::EscapeWildcards(stakeCode).GetString());
    modulekit::RbChain labels(
        acutBuildList(0, L"LWPOLYLINE,LINE,CIRCLE", 8, kDefineStakeLabelLayer, -3, 1001, pattern.GetString(), 0));
    Tarvel::CAcSelSet found;
    const bool hadLabels =
        found.filterOnlySelect(labels.get()) == Tarvel::CAcSelSet::kSelected && found.length() > 0;
    CRoadStake::DelZhDim(stakeCode);
    RemoveDefinitions(pieces, junction, false, nullptr);
    if (!WritePieces(pieces, startStake, true, stakeCode, roadName, junction)) return false;
    if (hadLabels && Labeller().dimCurveStakes && !Labeller().dimCurveStakes(PieceIds(pieces), junction))
        return false;
    return true;
}

// ---------------------------------------------------------------------------
// Removal

bool CDefineStake::RemoveByName(const CString& appName, bool junction, bool ask) {
    const CString code = GetStakeCode(appName, junction);
    if (ask) {
        const CString prompt = L"确定要取消桩号代号为" + code + L"的桩号定义吗(Y/N)? <回车取消定义Y>:";
        if (!AskYes(prompt)) return false;
    }
    const AcDbObjectIdArray ids = stakemodel::SelectByApp(appName, GetLayer(junction), kTypes, false);
    modulekit::RbChain clear(acutBuildList(1001, appName.GetString(), 0));
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        if (entity.openStatus() != Acad::eOk) continue;
        entity->setColorIndex(kByLayer);
        entity->setXData(clear.get());
    }
    CRoadStake::DelZhDim(code);
    return true;
}

bool CDefineStake::RemoveDefinitions(const CArray<SptIdEpt, SptIdEpt&>& pieces, bool junction, bool ask,
                                     CStringArray* removedCodes) {
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        CString app = GetStakeAppHead(junction) + L"*";
        if (!KV::GetEntAppName(pieces[i].id, app)) continue;
        if (!RemoveByName(app, junction, ask)) return false;
        if (removedCodes != nullptr && !junction) removedCodes->Add(GetStakeCode(app, junction));
    }
    return true;
}

bool CDefineStake::UnDefine(CString appName, bool junction, bool ask, bool deleteCode) {
    if (!RemoveByName(appName, junction, ask)) return false;
    if (!junction && deleteCode) {
        DL::ConnectTokv_stkcd();
        DL::DeleteStkFile_Mdb(GetStakeCode(appName, junction));
        DL::DisConnectkv_stkcd();
        DL::SendStakeCodesChangedMsg();
    }
    return true;
}

bool CDefineStake::UnDefine(const CArray<SptIdEpt, SptIdEpt&>& pieces, bool junction, bool ask,
                            bool deleteCode) {
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        CString app = GetStakeAppHead(junction) + L"*";
        if (!KV::GetEntAppName(pieces[i].id, app)) continue;
        if (!UnDefine(app, junction, ask, deleteCode)) return false;
    }
    return true;
}

bool CDefineStake::UnDefine(bool junction, bool deleteCode) {
    Tarvel::CAcSelSet selection;
    selection.setSingleSelection(true, true);
    KV::UndoM();
    const CString pattern = GetStakeAppHead(junction) + L"*";
    modulekit::RbChain filter(
        acutBuildList(0, kTypes, 8, GetLayer(junction).GetString(), -3, 1001, pattern.GetString(), 0));
    const wchar_t* prompt = junction ? L"\n 回车退出 / 选择要取消桩号的交叉口路脊线:"
                                     : L"\n 回车退出 / 选择要取消桩号的道路中心线:";
    if (selection.userSelect(prompt, nullptr, filter.get()) != Tarvel::CAcSelSet::kSelected) return false;
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    if (ids.isEmpty()) return false;
    CString app = pattern;
    if (KV::GetEntAppName(ids[0], app) && !UnDefine(app, junction, true, deleteCode)) {
        KV::UndoB();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The stake-code dialogs

void CDefineStake::DefineMainStake() {
    CDefineMainStakeDlg dialog(acedGetAcadFrame(), roadmodel::StakeCodeResources());
    dialog.DoModal();
}

void CDefineStake::ClearStakeCode() {
    CDelStakeDlg dialog(acedGetAcadFrame(), roadmodel::StakeCodeResources());
    dialog.DoModal();
}

// ---------------------------------------------------------------------------
// The direction arrow

AcDbObjectId CDefineStake::InsetArrowBlock(AcDbObjectId curveId, AcGePoint3d point) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return AcDbObjectId();
    AcGePoint3d onCurve;
    double param = 0;
    AcGeVector3d direction;
    if (curve->getClosestPointTo(point, onCurve) != Acad::eOk ||
        curve->getParamAtPoint(onCurve, param) != Acad::eOk ||
        curve->getFirstDeriv(param, direction) != Acad::eOk)
        return AcDbObjectId();
    curve.close();
    return InsetArrowBlock(onCurve, std::atan2(direction.y, direction.x));
}

AcDbObjectId CDefineStake::InsetArrowBlock(const SptIdEpt& piece, AcGePoint3d point) {
    AcDbObjectPointer<AcDbCurve> curve(piece.id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return AcDbObjectId();
    AcGePoint3d onCurve;
    double param = 0;
    AcGeVector3d direction;
    if (curve->getClosestPointTo(point, onCurve) != Acad::eOk ||
        curve->getParamAtPoint(onCurve, param) != Acad::eOk ||
        curve->getFirstDeriv(param, direction) != Acad::eOk)
        return AcDbObjectId();
    curve.close();
    if (!piece.Order_Pt()) direction = -direction;
    return InsetArrowBlock(onCurve, std::atan2(direction.y, direction.x));
}

AcDbObjectId CDefineStake::InsetArrowBlock(const AcGePoint3d& p, double a) {
    const double length = ViewSize() / 7, w = length / 10;
    const auto polar = [](const AcGePoint3d& q, double angle, double distance) {
        return AcGePoint3d(q.x + distance * std::cos(angle), q.y + distance * std::sin(angle), q.z);
    };
    const double left = a + ge::kPi / 2, right = a - ge::kPi / 2;
    const AcGePoint3d p1 = polar(p, left, w), p2 = polar(p, right, w);
    const AcGePoint3d p3 = polar(p1, a, 0.8 * length), p4 = polar(p2, a, 0.8 * length);
    const AcGePoint3d p5 = polar(p3, left, w), p6 = polar(p4, right, w);
    const AcGePoint3d p7 = polar(p, a, length);
    const AcGePoint3d ends[][2] = {{p1, p2}, {p1, p3}, {p2, p4}, {p3, p5}, {p4, p6}, {p5, p7}, {p6, p7}};

    AcDbDatabase* db = acdbCurDwg();
    if (db == nullptr) return AcDbObjectId();
    auto* record = new AcDbBlockTableRecord();
    record->setName(L"*U");
    record->setOrigin(p);
    AcDbBlockTable* blocks = nullptr;
    if (db->getBlockTable(blocks, AcDb::kForWrite) != Acad::eOk) {
        delete record;
        return AcDbObjectId();
    }
    AcDbObjectId blockId;
    const Acad::ErrorStatus added = blocks->add(blockId, record);
    blocks->close();
    if (added != Acad::eOk) {
        delete record;
        return AcDbObjectId();
    }
    for (const auto& [from, to] : ends) {
        auto* line = new AcDbLine(from, to);
        line->setColorIndex(kArrowColour);
        if (record->appendAcDbEntity(line) == Acad::eOk)
            line->close();
        else
            delete line;
    }
    record->close();
    auto* reference = new AcDbBlockReference(p, blockId);
    AcDbObjectId id;
    if (KV::Append(reference, id) != Acad::eOk) {
        delete reference;
        return AcDbObjectId();
    }
    reference->close();
    return id;
}
