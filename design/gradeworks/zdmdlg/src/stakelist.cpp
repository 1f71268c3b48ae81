// The stake list: the kinds built from the road's data, the stake table,
// the rows and their operations.
#include "gradeworks/zdmdlg/stakelist.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakemodel.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/textlines.h"
#include "ed/aced.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

namespace gradeworks {
namespace {

// Three decimals make the text a key shared by the kind lists and the stake table: 12.3456 becomes
// 12.346.
CString StakeListText(double stake) {
    CString text;
    text.Format(L"%.3f", stake);
    return text;
}

// A stake text of the list's own (written by StakeListText or the settings'
// stake formatting, a file's stakes read through the chain).
double StakeListValue(const CString& text) {
    return ZdmStakeValue(text);
}

bool StakeListSameText(CString a, CString b) {
    a.Trim(platform::kBlankCharacters);
    b.Trim(platform::kBlankCharacters);
    return a.CompareNoCase(b) == 0;
}

void StakeListAppend(const CArray<double, double>& stakes, std::vector<CString>& to) {
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
        to.push_back(StakeListText(stakes[i]));
}

} // namespace

bool StakeMarks::Any() const {
    return std::any_of(marks.begin(), marks.end(), [](unsigned char m) { return m != 0; });
}

// Values come first, so 9.000 sorts before 10.000. Equal values fall back to the text, so two
// spellings of one value stay separate, neighbouring keys.
bool StakeTextLess::operator()(const CString& a, const CString& b) const {
    const double va = StakeListValue(a);
    const double vb = StakeListValue(b);
    if (va != vb) return va < vb;
    return a.Compare(b) < 0;
}

// Rows show chain stakes at the display precision, while kind lists and table keys hold real
// stakes with three decimals. RowStake goes the other way but can't restore decimals dropped here.
CString ZdmStakeList::RowText(double stake) const {
    CString text;
    DL::SetDblPrec(stake, text, -1);
    return DL::SetBCStakePrec(m_chain.GetBCStake(text, false, false), -1, false);
}

double ZdmStakeList::RowStake(const CString& text) const {
    return m_chain.GetRealStake(text, false);
}

void ZdmStakeList::BuildPlanDimStakes(const CString& stakeCode) {
    CStringArray texts;
    CRoadStake::GetPMDimZH(stakeCode, texts);
    m_PlanDimStakes.clear();
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        m_PlanDimStakes.push_back(texts[i]);
    m_settings.KindStakes(kPlanDimStakes) = m_PlanDimStakes;
}

// Also sets the range that AddStake, EndEdit, SetIntStakes and BuildVCurveDense work within.
// Without ground points it returns false, empties the kind and leaves the range alone.
bool ZdmStakeList::BuildGroundPoints(const ZDM::CZdmZrgFile& ground) {
    std::vector<CString>& stakes = m_settings.KindStakes(kGroundPoints);
    stakes.clear();
    for (INT_PTR i = 0; i < ground.groundPoints.GetSize(); ++i)
        stakes.push_back(StakeListText(ground.groundPoints[i].stake));
    if (ground.groundPoints.IsEmpty()) return false;
    // Sorting a copy leaves the ground file in its own order; only the range ends are taken from
    // the copy.
    ZDM::CZdmZrgFile sorted(ground);
    sorted.SortBgzArray();
    // Going through the text rounds the limits like the keys: an end stake of 812.3456 gives
    // 812.346, so its own key isn't outside.
    m_settings.m_dRangeLow = StakeListValue(StakeListText(sorted.groundPoints[0].stake));
    m_settings.m_dRangeHigh = StakeListValue(StakeListText(sorted.groundPoints[sorted.groundPoints.GetSize() - 1].stake));
    return true;
}

void ZdmStakeList::BuildHCurvePoints(const CString& stakeCode, bool roadEnds) {
    std::vector<CString>& stakes = m_settings.KindStakes(kHCurvePoints);
    stakes.clear();
    // The filter matches this name as a wildcard pattern, so signs such as * or # in the stake
    // code are escaped to count as themselves.
    const CString app = L"DOZI_" + stakemodel::EscapeWildcards(stakeCode);
    modulekit::RbChain filter(acutBuildList(0, L"ARC,*POLYLINE", 8, L"Axis", -3, 1001, app.GetString(), 0));
    ads_name set{};
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) != RTNORM) return;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    // Drops repeats, such as an end shared by two pieces. It orders by text, not value; the stake
    // table sorts by value itself.
    std::set<CString> found;
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name piece{};
        if (acedSSName(set, i, piece) != RTNORM) continue;
        double ends[3] = {};
        if (!KV::EntGetData(piece, 1010, ends, L"DOZI*")) continue;
        found.insert(StakeListText(ends[0]));
        found.insert(StakeListText(ends[1]));
        CString type;
        // An arc with ends 100 and 160 also gives its middle, 130.000; other pieces give their
        // ends only.
        if (KV::EntGetData(piece, 0, type) && type.CompareNoCase(L"ARC") == 0)
            found.insert(StakeListText((ends[0] + ends[1]) / 2));
    }
    acedSSFree(set);
    stakes.assign(found.begin(), found.end());
    if (!roadEnds) return;
    CRoadStake road;
    double start = 0;
    double end = 0;
    if (road.Set(stakeCode, false) && road.GetStakeRange(start, end)) {
        stakes.push_back(StakeListText(start));
        stakes.push_back(StakeListText(end));
        m_settings.m_dRangeLow = StakeListValue(stakes[stakes.size() - 2]);
        m_settings.m_dRangeHigh = StakeListValue(stakes.back());
    }
}

bool ZdmStakeList::HasKindStakeNear(int kind, double value, double tolerance) const {
    const std::vector<CString>& stakes = m_settings.KindStakes(kind);
    return std::any_of(stakes.begin(), stakes.end(),
                       [&](const CString& s) { return KV::IsDoubleEQ(StakeListValue(s), value, tolerance); });
}

// A range of 100 to 140 around 120 followed by 140 to 180 around 160 gives 100, 120, 140, 160 and
// 180: add drops the second 140. A point without a range gives only itself.
void ZdmStakeList::BuildVCurvePoints(const ZDM::CZdmSjgFile& design) {
    std::vector<CString>& stakes = m_settings.KindStakes(kVCurvePoints);
    stakes.clear();
    const auto add = [&](double stake) {
        if (!HasKindStakeNear(kVCurvePoints, stake, road::kSameStake)) stakes.push_back(StakeListText(stake));
    };
    for (int i = 0; i < static_cast<int>(design.gradePoints.GetSize()); ++i) {
        double from = 0;
        double to = 0;
        if (design.BgsGetRange(i, from, to)) {
            add(from);
            add(design.gradePoints[i].stake);
            add(to);
        } else {
            add(design.gradePoints[i].stake);
        }
    }
}

void ZdmStakeList::BuildCrossStakes(const CString& stakeCode) {
    m_CrossStakes.clear();
    CRoadStake road;
    if (road.Set(stakeCode, false)) {
        CArray<double, double> stakes;
        road.GetCrossZhArr(stakes);
        for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
            m_CrossStakes.push_back(KV::FloatToStr(stakes[i], 3));
    }
    SortStakeTexts(m_CrossStakes);
    m_settings.KindStakes(kCrossStakes) = m_CrossStakes;
}

// Needs the range set first: a grade point outside it is skipped, judged by its own stake, not its
// curve's ends. A radius below kSameRadius counts as no curve.
void ZdmStakeList::BuildVCurveDense(const ZDM::CZdmSjgFile& design, double interval) {
    std::vector<CString>& stakes = m_settings.KindStakes(kVCurveDense);
    stakes.clear();
    if (interval <= road::kSameStake) return;
    for (int i = 0; i < static_cast<int>(design.gradePoints.GetSize()); ++i) {
        const ZDM::CBgsData& point = design.gradePoints[i];
        if (point.stake < m_settings.m_dRangeLow || point.stake > m_settings.m_dRangeHigh) continue;
        if (point.radius < road::kSameRadius) continue;
        double from = point.stake;
        double to = point.stake;
        if (!design.BgsGetRange(i, from, to)) from = to = point.stake;
        CArray<double, double> whole;
        CRoadStake::GetIntZhArr(from, to, whole, interval, &m_chain);
        StakeListAppend(whole, stakes);
    }
}

void ZdmStakeList::SetIntStakes(bool on) {
    // The old stakes are unmarked before their list is cleared, since MarkStakeKind finds the
    // table entries through that list.
    MarkStakeKind(kIntStakes, false);
    std::vector<CString>& stakes = m_settings.KindStakes(kIntStakes);
    stakes.clear();
    if (on) {
        const double step = m_settings.m_dIntStep;
        // A range of 0 to 15 with a step of 20 leaves the kind empty; so does a step of zero or
        // less.
        if (step > 0 && std::fabs(m_settings.m_dRangeHigh - m_settings.m_dRangeLow) > step) {
            CArray<double, double> whole;
            CRoadStake::GetIntZhArr(m_settings.m_dRangeLow, m_settings.m_dRangeHigh, whole, step, &m_chain);
            StakeListAppend(whole, stakes);
        }
        MarkStakeKind(kIntStakes, true);
    }
    RefillStakeList();
}

// Turning a kind on adds its missing stakes to the table. Turning it off erases nothing: a stake
// that another kind also marks stays in the rows, and one without marks is passed over by
// RefillStakeList.
bool ZdmStakeList::MarkStakeKind(int kind, bool on) {
    if (kind < 1 || kind > kStakeKindCount) return false;
    for (const CString& text : m_settings.KindStakes(kind)) {
        auto at = m_StakeTable.find(text);
        if (at != m_StakeTable.end())
            at->second.Set(kind, on);
        else if (on)
            m_StakeTable[text].Set(kind, true);
    }
    return true;
}

void ZdmStakeList::RefillStakeList() {
    m_settings.m_Rows.clear();
    const double step = DL::GetDoublePrec(-1);
    bool any = false;
    double last = 0;
    // The table is ordered by value.
    for (const auto& [text, marks] : m_StakeTable) {
        if (!marks.Any()) continue;
        const double value = StakeListValue(text);
        // Stakes closer than the display precision share one row, measured from the last row kept:
        // with a step of 0.01, 10.000 hides 10.004 but not 10.025.
        if (any && KV::IsDoubleEQ(value, last, step)) continue;
        m_settings.m_Rows.push_back({RowText(value), L""});
        any = true;
        last = value;
    }
}

// Compares real stakes, since chain texts needn't follow the order along the road; equal stakes
// keep their order.
void ZdmStakeList::SortRows() {
    std::stable_sort(m_settings.m_Rows.begin(), m_settings.m_Rows.end(),
                     [this](const ZdmStakeRow& a, const ZdmStakeRow& b) {
                         return RowStake(a.stake) < RowStake(b.stake);
                     });
}

// Returns the row of the stake, new or already present, or -1 for a text the chain doesn't know or
// a stake outside the range. On success typed takes the row's form.
int ZdmStakeList::AddStake(CString& typed) {
    double stake = 0;
    if (!m_chain.GetRealStake(typed, stake, false)) return -1;
    if (stake < m_settings.m_dRangeLow || stake > m_settings.m_dRangeHigh) return -1;
    typed = RowText(stake);
    const CString key = StakeListText(stake);
    std::vector<CString>& extras = m_settings.KindStakes(kExtraStakes);
    if (std::none_of(extras.begin(), extras.end(), [&](const CString& e) { return StakeListSameText(e, key); }))
        extras.push_back(key);
    m_StakeTable[key].Set(kExtraStakes, true);
    std::vector<ZdmStakeRow>& rows = m_settings.m_Rows;
    const auto same = [&](const ZdmStakeRow& r) { return r.stake.CompareNoCase(typed) == 0; };
    if (std::none_of(rows.begin(), rows.end(), same)) {
        rows.push_back({typed, L""});
        SortRows();
    }
    return static_cast<int>(std::find_if(rows.begin(), rows.end(), same) - rows.begin());
}

// A row text may have lost decimals, so the key is sought by value within one display step: at
// 0.01 a row showing 10.35 finds 10.346.
std::map<CString, StakeMarks, StakeTextLess>::iterator ZdmStakeList::KeyNear(double value) {
    const double step = DL::GetDoublePrec(-1);
    return std::find_if(m_StakeTable.begin(), m_StakeTable.end(),
                        [&](const auto& entry) { return KV::IsDoubleEQ(StakeListValue(entry.first), value, step); });
}

int ZdmStakeList::DeleteRows(const std::vector<int>& selected) {
    std::vector<ZdmStakeRow>& rows = m_settings.m_Rows;
    std::vector<int> order(selected);
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    const double step = DL::GetDoublePrec(-1);
    // Going from the back keeps the positions still to be removed valid.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (*it < 0 || *it >= static_cast<int>(rows.size())) continue;
        const double value = RowStake(rows[static_cast<size_t>(*it)].stake);
        auto key = KeyNear(value);
        // The table entry goes only if it is an extra stake and none of the kinds from
        // kPlanDimStakes to kIntStakes marks it; otherwise a later refill shows it again.
        if (key != m_StakeTable.end() && key->second.Has(kExtraStakes)) {
            bool pure = true;
            for (int kind = kPlanDimStakes; kind <= kIntStakes; ++kind)
                pure = pure && !key->second.Has(kind);
            if (pure) {
                m_StakeTable.erase(key);
                std::erase_if(m_settings.KindStakes(kExtraStakes),
                              [&](const CString& e) { return KV::IsDoubleEQ(StakeListValue(e), value, step); });
            }
        }
        rows.erase(rows.begin() + *it);
    }
    if (order.empty() || rows.empty()) return -1;
    // The row to select next: deleting positions 3 and 4 of five rows leaves three, and min(3, 2)
    // gives the new last row.
    return std::min(order.front(), static_cast<int>(rows.size()) - 1);
}

// Switching on remembers all rows with their remarks, then shows only the extra stakes among them.
// Switching off first takes over remarks edited in the short view, then rebuilds the rows from
// memory, so hidden ones return with theirs.
void ZdmStakeList::SetOnlyExtraView(bool on) {
    std::vector<ZdmStakeRow>& rows = m_settings.m_Rows;
    const double step = DL::GetDoublePrec(-1);
    const auto remember = [&] {
        for (const ZdmStakeRow& row : rows) {
            const double value = RowStake(row.stake);
            auto near = std::find_if(m_ExtraRemarks.begin(), m_ExtraRemarks.end(),
                                     [&](const auto& entry) { return KV::IsDoubleEQ(entry.first, value, step); });
            if (near != m_ExtraRemarks.end()) m_ExtraRemarks.erase(near);
            m_ExtraRemarks[value] = row.remark;
        }
    };
    if (on) {
        m_bOnlyExtraView = true;
        m_ExtraRemarks.clear();
        remember();
        rows.clear();
        for (const CString& extra : m_settings.KindStakes(kExtraStakes)) {
            const double value = StakeListValue(extra);
            auto near = std::find_if(m_ExtraRemarks.begin(), m_ExtraRemarks.end(),
                                     [&](const auto& entry) { return KV::IsDoubleEQ(entry.first, value, step); });
            if (near != m_ExtraRemarks.end()) rows.push_back({RowText(value), near->second});
        }
    } else {
        remember();
        m_bOnlyExtraView = false;
        rows.clear();
        for (const auto& [value, remark] : m_ExtraRemarks)
            rows.push_back({RowText(value), remark});
    }
    SortRows();
}

// True means the row changed and must be shown again.
bool ZdmStakeList::EndEdit(int row, int column, const CString& text) {
    std::vector<ZdmStakeRow>& rows = m_settings.m_Rows;
    if (row < 0 || row >= static_cast<int>(rows.size()) || text.IsEmpty()) return false;
    ZdmStakeRow& cell = rows[static_cast<size_t>(row)];
    if (column == 1) {
        if (text.CompareNoCase(cell.remark) == 0 || !ZdmRemarkAllowed(text)) return false;
        cell.remark = text;
        return true;
    }
    if (column != 0 || text.CompareNoCase(cell.stake) == 0 || !m_chain.IsHaveStake(text)) return false;
    const double step = DL::GetDoublePrec(-1);
    double stake = RowStake(text);
    // Only a stake more than a display step outside the range is pulled to its end; a smaller
    // overshoot is kept as typed.
    if (stake < m_settings.m_dRangeLow - step) stake = m_settings.m_dRangeLow;
    if (stake > m_settings.m_dRangeHigh + step) stake = m_settings.m_dRangeHigh;
    const CString oldKey = StakeListText(RowStake(cell.stake));
    const CString newKey = StakeListText(stake);
    cell.stake = RowText(stake);
    auto old = m_StakeTable.find(oldKey);
    if (old != m_StakeTable.end() && oldKey != newKey) {
        // Copied first, because erasing ends the iterator. Marks the new key already has stay, and
        // the moved ones join them.
        const StakeMarks moved = old->second;
        m_StakeTable.erase(old);
        StakeMarks& target = m_StakeTable[newKey];
        for (int kind = 1; kind <= kStakeKindCount; ++kind)
            if (moved.Has(kind)) target.Set(kind, true);
    }
    // The kind lists follow the new key, because MarkStakeKind looks up entries by these texts and
    // would otherwise add the old stake again.
    for (std::vector<CString>& stakes : m_settings.m_KindStakes)
        for (CString& s : stakes)
            if (StakeListSameText(s, oldKey)) s = newKey;
    return true;
}

} // namespace gradeworks
