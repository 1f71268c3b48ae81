// Stake lists of a road (stakelists.h).
#include "stakelists.h"

#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakedef.h"
#include "roadcore/model/stakemodel.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/profiledata.h"

#include "roadstore/brokenchain.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"

#include "commonkit/strtools.h"

#include "db/dbents.h"
#include "db/dbmain.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>
#include <set>
#include <vector>

namespace RoadStakes {

namespace {

constexpr const wchar_t* kLabelLayer = L"VR-ZH-DIM";

double Round3(double value) {
    CString text;
    text.Format(L"%.3f", value);
    double rounded = value; // not finite: "%.3f" gives no number
    KV::ReadPlainNumber(text, rounded);
    return rounded;
}

bool NearMultiple(double value, double interval) {
    const double rest = std::fabs(std::fmod(value, interval));
    return rest <= kIntervalEndTol || interval - rest <= kIntervalEndTol;
}

// The stake code of a stake application ("DOZI_K1" gives "K1").
CString CodeOfApp(const CString& app) {
    return app.GetLength() > 5 ? app.Mid(5) : CString();
}

bool RoadFile(CProjManager::EFileType type, const CString& stakeApp, CString& path, CBrokenChain& chain) {
    const CString code = CodeOfApp(stakeApp);
    if (code.IsEmpty() || !CProjManager::GetFilePath(type, code, path, true)) return false;
    chain.SetStakeCode(code);
    return true;
}

// Appends the control stakes within the curves' running range.
template <typename Curves>
void AppendInRange(const Curves& curves, CArray<double, double>& stakes, bool withCurveStakes) {
    if (curves.GetSize() == 0) return;
    double lo = curves[0].m_startStake, hi = curves[0].m_endStake;
    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        const auto& curve = curves[i];
        lo = std::min(lo, curve.m_startStake);
        hi = std::max(hi, curve.m_endStake);
        for (INT_PTR r = 0; r < curve.m_rows.GetSize(); ++r) {
            const double x = curve.m_rows[r].m_stake;
            if (lo <= x && x <= hi) stakes.Add(x);
        }
        if constexpr (requires { curve.m_table; }) {
            if (withCurveStakes) stakes.Add(curve.m_table.m_jdStake);
        }
    }
}

// Stakes kept in order, so that whether one of them lies nearer than the
// tolerance to a stake (KV::IsDoubleEQ, a negative tolerance the configured
// one) is answered from its two neighbours instead of a look at each: the
// nearest stake below and the nearest above are the nearest of all, and a
// NaN lies near none. While the stakes come rising (as a road's mostly do)
// they are kept in a plain array, appended to; the first that comes out of
// order moves them all into a tree.
class NearStakes {
public:
    explicit NearStakes(double tolerance) : m_tolerance(tolerance) {}
    void Add(double stake) {
        if (std::isnan(stake)) return;
        if (m_tree.empty() && (m_rising.empty() || stake >= m_rising.back())) {
            m_rising.push_back(stake);
            return;
        }
        if (m_tree.empty()) {
            m_tree.insert(m_rising.begin(), m_rising.end());
            m_rising.clear();
        }
        m_tree.insert(stake);
    }
    void Add(const CArray<double, double>& stakes) {
        for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
            Add(stakes[i]);
    }
    bool Near(double stake) const {
        if (std::isnan(stake)) return false;
        if (m_tree.empty()) {
            if (m_rising.empty()) return false;
            if (stake >= m_rising.back()) return Same(m_rising.back(), stake);
            const auto above = std::lower_bound(m_rising.begin(), m_rising.end(), stake);
            return Same(*above, stake) || (above != m_rising.begin() && Same(*std::prev(above), stake));
        }
        const auto above = m_tree.lower_bound(stake);
        if (above != m_tree.end() && Same(*above, stake)) return true;
        return above != m_tree.begin() && Same(*std::prev(above), stake);
    }

private:
    bool Same(double kept, double stake) const { return KV::IsDoubleEQ(kept, stake, m_tolerance); }

    double m_tolerance;
    std::vector<double> m_rising;
    std::set<double> m_tree;
};

double TextNumber(CString& text) {
    text.Trim();
    text.TrimRight(L'.');
    double value = 0; // a label that is no number sorts as 0
    KV::ReadPlainNumber(text, value);
    return value;
}

} // namespace

void GetIntZhArr(double from, double to, CArray<double, double>& stakes, double interval,
                 const CBrokenChain* chain) {
    if (!(interval > 0)) return;
    const bool breaks = chain != nullptr && !chain->IsEmpty();
    double s = from, e = to;
    CString letter;
    if (breaks) {
        s = chain->AdjustStake(from, letter);
        e = chain->AdjustStake(to, letter);
        CBCDataArray table;
        chain->GetBCData(table);
        if (table.GetSize() > 0 && table[table.GetSize() - 1].m_before > e)
            e = table[table.GetSize() - 1].m_before;
    }
    double m = s - std::fmod(s, interval);
    if (s > m) m += interval;
    std::vector<double> run;
    for (; m <= e; m += interval) {
        if (!breaks) {
            run.push_back(m);
            continue;
        }
        CArray<double, double> stations;
        chain->GetRealStake(m, stations);
        for (INT_PTR i = 0; i < stations.GetSize(); ++i)
            if (from <= stations[i] && stations[i] <= to) run.push_back(stations[i]);
    }
    if (run.empty()) return;
    if (std::fabs(run.front() - from) > kIntervalEndTol) run.insert(run.begin(), from);
    if (breaks) {
        if (!NearMultiple(chain->AdjustStake(to, letter), interval)) run.push_back(to);
    } else if (std::fabs(run.back() - to) > kIntervalEndTol) {
        run.push_back(to);
    }
    for (double stake : run)
        stakes.Add(stake);
}

void GetIntZhArr(double from, double to, CArray<double, double>& stakes, const CBrokenChain* chain) {
    CStakeDimBaseSet settings;
    settings.GetSet();
    GetIntZhArr(from, to, stakes, settings.m_nWholeInterval, chain);
}

void GetPQXZhArr(const AcDbObjectIdArray& pieces, CArray<double, double>& stakes) {
    // What the list holds, as DL::FindDouble would find it in the list.
    NearStakes listed(DL::kStakeTol);
    listed.Add(stakes);
    auto append = [&](double stake) {
        const double rounded = Round3(stake);
        stakes.Add(rounded);
        listed.Add(rounded);
    };
    for (int i = 0; i < pieces.length(); ++i) {
        double start = 0, end = 0;
        if (!CRoadStake::GetEntZh(pieces[i], start, end, false)) continue;
        if (!listed.Near(start)) append(start);
        bool arc = false;
        {
            AcDbObjectPointer<AcDbArc> curve(pieces[i], AcDb::kForRead);
            arc = curve.openStatus() == Acad::eOk;
        }
        if (arc) append((start + end) / 2);
        if (!listed.Near(end)) append(end);
    }
}

void GetPQXZhArr(const CString& stakeApp, CArray<double, double>& stakes) {
    if (stakeApp.IsEmpty()) return;
    const AcDbObjectIdArray ids =
        stakemodel::SelectByApp(stakeApp, CRoadStake::m_cpAxisLayer, L"*POLYLINE,ARC", false);
    GetPQXZhArr(ids, stakes);
}

void GetPQXZhArr(const CRoadStake& model, CArray<double, double>& stakes) {
    if (model.m_arrPiece.IsEmpty()) return;
    CString app = DL::StakeDefPattern(false);
    if (!KV::GetEntAppName(model.m_arrPiece[0].id, app)) return;
    GetPQXZhArr(app, stakes);
}

void GetCGZhArr(const CString& stakeApp, CArray<double, double>& stakes) {
    CString path, header;
    CBrokenChain chain;
    if (!RoadFile(CProjManager::eCg, stakeApp, path, chain)) return;
    CgJk::RoadSuperArray curves;
    if (!CgJk::ReadSupFile(path, header, curves, &chain)) return;
    AppendInRange(curves, stakes, false);
}

void GetJKZhArr(const CString& stakeApp, CArray<double, double>& stakes, bool withCurveStakes) {
    CString path, header;
    CBrokenChain chain;
    if (!RoadFile(CProjManager::eJk, stakeApp, path, chain)) return;
    CgJk::RoadWidenArray curves;
    if (!CgJk::ReadWidenFile(path, header, curves, &chain)) return;
    AppendInRange(curves, stakes, withCurveStakes);
}

bool GetSqxZhArr(const CString& stakeApp, CArray<double, double>& gradePoints,
                 CArray<double, double>& curveEnds) {
    CString path;
    CBrokenChain chain;
    if (!RoadFile(CProjManager::eBgs, stakeApp, path, chain)) return false;
    ZDM::CZdmSjgFile file;
    if (!file.Read(path, &chain)) return false;
    for (int i = 0; i < static_cast<int>(file.gradePoints.GetSize()); ++i) {
        double from = 0, to = 0;
        if (file.gradePoints[i].radius > 0 && file.BgsGetRange(i, from, to)) {
            curveEnds.Add(from);
            curveEnds.Add(to);
        }
        gradePoints.Add(file.gradePoints[i].stake);
    }
    return true;
}

bool GetPMDimZH(const CString& stakeCode, const CString& labelApp, CStringArray& texts) {
    const AcDbObjectIdArray ids =
        stakemodel::SelectByApp(labelApp, kLabelLayer, L"LWPOLYLINE,LINE,CIRCLE", false);
    if (ids.isEmpty()) return false;
    CRoadStake model;
    if (!model.Set(stakeCode, false)) return false;
    texts.RemoveAll();
    NearStakes taken(DL::kStakeTol);
    for (int i = 0; i < ids.length(); ++i) {
        double stake = 0;
        if (!KV::EntGetData(ids[i], 1040, stake, labelApp.GetString())) {
            AcGePoint3d start, end, middle;
            if (!CurvePub::GetCurvePt(ids[i], start, end, middle) || !model.Pt_GetZh(middle, stake)) continue;
        }
        if (taken.Near(stake)) continue;
        taken.Add(stake);
        CString text;
        text.Format(L"%.3f", stake);
        texts.Add(text);
    }
    return true;
}

bool GetPMDimZH(const CString& stakeCode, CStringArray& texts) {
    for (const wchar_t* format : {L"AUTO_STK_%s", L"MANU_STK_%s"}) {
        CString app;
        app.Format(format, stakeCode.GetString());
        CStringArray found;
        if (GetPMDimZH(stakeCode, app, found)) texts.Append(found);
    }
    std::vector<CString> sorted;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        CString text = texts[i];
        TextNumber(text);
        sorted.push_back(text);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) {
        CString left = a, right = b;
        return TextNumber(left) < TextNumber(right);
    });
    texts.RemoveAll();
    for (const CString& text : sorted)
        texts.Add(text);
    return true;
}

bool GetRoadWid(const CString& sectionFile, double stake, double& left, double& right,
                const CBrokenChain* chain) {
    HDM::CHdmDataFile file;
    if (!file.ReadSesFile(sectionFile.GetString(), chain)) return false;
    return GetRoadWid(file.m_SesArr, stake, left, right);
}

bool GetRoadWid(const HDM::CSesDataArray& sections, double stake, double& left, double& right) {
    HDM::CSesData section;
    if (HDM::CHdmDataFile::FindSesData(sections, section, stake) < 0) return false;
    return section.GetRoadWid(left, right);
}

void DelNearZh(CArray<double, double>& stakes, const CArray<double, double>& reference, double tolerance) {
    for (INT_PTR r = 0; r < reference.GetSize(); ++r)
        for (INT_PTR i = stakes.GetSize() - 1; i >= 0; --i)
            if (KV::IsDoubleEQ(stakes[i], reference[r], tolerance)) stakes.RemoveAt(i);
}

void DelSameZh(CArray<double, double>& stakes, double tolerance) {
    // A stake goes exactly when a stake before it that stays lies nearer
    // than the tolerance: the stakes are taken in order and each is looked
    // up among those kept so far. In a list running one way (samples, most
    // stake lists) the nearest of those is the last one kept.
    const INT_PTR n = stakes.GetSize();
    bool rising = true, falling = true;
    for (INT_PTR i = 0; i < n && (rising || falling); ++i) {
        if (std::isnan(stakes[i])) rising = falling = false;
        if (i > 0 && stakes[i] < stakes[i - 1]) rising = false;
        if (i > 0 && stakes[i] > stakes[i - 1]) falling = false;
    }
    INT_PTR count = 0;
    if (rising || falling) {
        for (INT_PTR i = 0; i < n; ++i)
            if (count == 0 || !KV::IsDoubleEQ(stakes[i], stakes[count - 1], tolerance)) stakes[count++] = stakes[i];
    } else {
        NearStakes kept(tolerance);
        for (INT_PTR i = 0; i < n; ++i) {
            const double stake = stakes[i];
            if (kept.Near(stake)) continue;
            kept.Add(stake);
            stakes[count++] = stake;
        }
    }
    stakes.SetSize(count);
}

} // namespace RoadStakes
