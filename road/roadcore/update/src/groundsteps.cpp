// The update steps done by this library on the road's ground files and plan
// labels: the profile ground and the cross-section centre elevations kept in
// step, and the structure labels redrawn.
#include "roadcore/update/dynupdate.h"

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/planformation.h"

#include "commonkit/fileutil.h"
#include "roadstore/brokenchain.h"
#include "roadstore/groundmodel.h"

#include <limits>
#include <vector>

namespace {

bool GroundStepsExists(const CString& path) {
    return !path.IsEmpty() && KV::IsExist(path);
}

// The dynamic update as the structure labels' redraw sees it: one range,
// the span of the update's ranges (everything for the whole road).
class FormationUpdate : public ZDM::CFormationUpdate {
public:
    FormationUpdate(CDynUpdate& update, const CDynUpdateStakeRange& range)
        : m_update(update), m_range(range) {}
    bool BackUpDwg() override { return m_update.BackUpDwg(); }
    void SetTipMsg(const wchar_t* text) override { m_update.SetTipMsg(text); }
    void AddUpdateLog(int kind, const wchar_t* text) override { m_update.AddUpdateLog(kind, text); }
    CStakeRange GetStakeRange() const override {
        constexpr double kAll = std::numeric_limits<double>::infinity();
        if (!m_range.m_restricted) return CStakeRange(-kAll, kAll);
        CStakeRange span; // holds nothing until a range is added
        for (const CStakeRange& r : m_range.m_ranges) {
            if (span.m_end < span.m_start)
                span = r;
            else
                span.Set(r.m_start < span.m_start ? r.m_start : span.m_start,
                         r.m_end > span.m_end ? r.m_end : span.m_end);
        }
        return span;
    }

private:
    CDynUpdate& m_update;
    const CDynUpdateStakeRange& m_range;
};

// Reads the profile ground whole: a line its reader leaves out (a word
// that is no number) would be lost by writing the file back, and would
// give the sections at its stake a centre interpolated over the gap. False,
// with `why` naming those lines, when any is left out.
bool ReadWholeGround(ZDM::CZdmZrgFile& ground, const CString& path, CBrokenChain& chain, CString& why) {
    std::vector<ZDM::CBgzRefusal> refused;
    const bool read = ground.Read(path, &chain, refused);
    why.Empty();
    for (const ZDM::CBgzRefusal& r : refused)
        why += (why.IsEmpty() ? L": " + path + L" " : CString(L"; ")) + r.Text();
    return read && refused.empty();
}

} // namespace

bool CDynUpdate::UpdateBgzFile() {
    CString sectionPath;
    CProjManager::GetFilePath(CProjManager::eBghn, m_stakeCode, sectionPath, false);
    if (!GroundStepsExists(sectionPath)) return true;
    SetTipMsg(L"动态更新：\n正在生成 纵断自然标高文件");
    const CString groundPath = m_content.BgzFilePath;
    const CString head = L"更新纵断自然标高文件: " + groundPath;
    CBrokenChain chain;
    chain.SetStakeCode(m_stakeCode);
    ZDM::CZdmZrgFile ground;
    Bghn::HDMDataArray sections;
    CString why;
    if (!ReadWholeGround(ground, groundPath, chain, why) || !sections.InitFromBghnFile(sectionPath, &chain)) {
        AddUpdateLog(2, head + L"失败" + why);
        return false;
    }
    for (ZDM::CBgzData& point : ground.groundPoints) {
        if (!m_content.StakeRange.IsInRange(point.stake)) continue;
        double elevation = 0, elevation2 = 0;
        bool hasSecond = false;
        if (!sections.GetElevAtStake(point.stake, elevation, hasSecond, elevation2)) continue;
        point.elevation = elevation;
        point.elevation2 = elevation2;
        point.hasElevation2 = hasSecond ? 1 : 0;
    }
    if (!ground.Save(groundPath, &chain)) {
        AddUpdateLog(2, head + L"失败");
        return false;
    }
    AddUpdateLog(0, head + L"成功");
    return true;
}

bool CDynUpdate::UpdateBghnFile() {
    CString groundPath;
    CProjManager::GetFilePath(CProjManager::eBgz, m_stakeCode, groundPath, false);
    if (!GroundStepsExists(groundPath)) return false;
    SetTipMsg(L"动态更新：\n正在生成 横断自然标高文件");
    const CString sectionPath = m_content.BghnFilePath;
    const CString head = L"更新横断自然标高文件: " + sectionPath;
    CBrokenChain chain;
    chain.SetStakeCode(m_stakeCode);
    ZDM::CZdmZrgFile ground;
    Bghn::HDMDataArray sections;
    CString why;
    if (!ReadWholeGround(ground, groundPath, chain, why) || !sections.InitFromBghnFile(sectionPath, &chain)) {
        AddUpdateLog(2, head + L"失败" + why);
        return false;
    }
    for (Bghn::OneHDMData& section : sections) {
        if (!m_content.StakeRange.IsInRange(section.Zh)) continue;
        double elevation = 0, elevation2 = 0;
        bool hasSecond = false;
        if (!ground.GetElevAtStake(section.Zh, elevation, hasSecond, elevation2)) continue;
        // Only the centre changes: the side points keep their values.
        section.RefreshElev(Bghn::JueDuiGaoCheng, elevation, hasSecond, elevation2);
    }
    // Written back in the form it was read in.
    if (!sections.SaveDataToFile(sections.GetElevMode(), sectionPath, &chain)) {
        AddUpdateLog(2, head + L"失败");
        return false;
    }
    AddUpdateLog(0, head + L"成功");
    return true;
}

bool CDynUpdate::UpdateRoadDim() {
    FormationUpdate update(*this, m_content.StakeRange);
    return ZDM::UpdateRoadDim(m_stakeCode, update);
}
