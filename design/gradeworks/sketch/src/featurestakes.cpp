// The plan curves' feature stakes on the design line: labelled by element
// kind, moved with the grade line, erased.
#include "gradeworks/sketch/designline.h"
#include "gradeworks/sketch/sketchmap.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/vector3d.h"

#include <functional>
#include <memory>
#include <vector>
#include <numbers>

namespace gradeworks::sketch {

namespace {

constexpr const wchar_t* kFeatureStakeLayer = kSketchLayerFeatures;
constexpr unsigned short kFeatureStakeColour = 6;
constexpr double kFeatureTextHeight = 3;
// The label's offset from the grade line, the tick's ends below and above.
const AcGeVector3d kFeatureTextOffset(-1, 5, 0);
// Together the two lengths make a tick 45 units high, from 5 below the grade line to 40 above it.
constexpr double kFeatureTickBelow = 5;
constexpr double kFeatureTickAbove = 40;

} // namespace

// Each element is labelled at its start, an arc also at its middle, and an end only where no
// element follows directly, so a shared stake gets one label. Arcs 100 to 200 and 200 to 300 give
// ZY at 100, QZ at 150, GQ at 200, QZ at 250 and YZ at 300.
std::vector<FeatureStakeLabel> CurveFeatureLabels(const EntStakeArray& elements,
                                                  const std::function<bool(double, AcGePoint3d&)>& onGrade) {
    std::vector<FeatureStakeLabel> labels;
    const double precision = DL::GetDoublePrec(-1);
    const int n = static_cast<int>(elements.GetSize());
    for (int i = 0; i < n; ++i) {
        const ZDM::EntStake& element = elements[i];
        // A gap between neighbouring elements counts as a new beginning, so the element after it
        // is labelled like the first of the array. The same test in the next line ends the run
        // before the gap.
        const bool first = i == 0 || !KV::IsDoubleEQ(elements[i - 1].m_dEndStake, element.m_dStartStake, precision);
        const bool last = i + 1 == n || !KV::IsDoubleEQ(element.m_dEndStake, elements[i + 1].m_dStartStake, precision);
        AcGePoint3d at;
        // When the start has no place on the grade line the whole element is passed over, its
        // middle and end included.
        if (!onGrade(element.m_dStartStake, at)) continue;
        // The letters depend on the kinds on both sides of the stake. The previous element is read
        // only when first is false, so the index i - 1 is never below 0 here.
        const wchar_t* start = first                    ? (element.m_bArc ? L"ZY" : L"ZH")
                               : !elements[i - 1].m_bArc ? (element.m_bArc ? L"HY" : L"HH")
                                                         : (element.m_bArc ? L"GQ" : L"YH");
        labels.push_back({element.m_dStartStake, at, start});
        if (element.m_bArc) {
            const double middle = (element.m_dStartStake + element.m_dEndStake) / 2;
            if (onGrade(middle, at)) labels.push_back({middle, at, L"QZ"});
        }
        if (last && onGrade(element.m_dEndStake, at))
            labels.push_back({element.m_dEndStake, at, element.m_bArc ? L"YZ" : L"HZ"});
    }
    return labels;
}

// This empties the records but not the drawing. EraseFeatureStakes finds the entities through
// these records, so it has to run before this when old labels should go.
void CVSDesignLine::DrawFeatureStakes() {
    m_arrFeatureStake.RemoveAll();
    for (const FeatureStakeLabel& label :
         CurveFeatureLabels(m_arrEntStake, [this](double stake, AcGePoint3d& at) { return StakeToPt(stake, at); }))
        AddFeatureLabel(label);
}

void CVSDesignLine::AddFeatureLabel(const FeatureStakeLabel& label) {
    CString letter;
    // The text shows the stake adjusted by the broken chain, while the record below keeps the
    // unadjusted one, which UpdateFeatureStakes passes to StakeToPt.
    const CString text =
        DL::StakeToDimStr(m_pSketch->m_brokenChain.AdjustStake(label.m_dStake, letter), nullptr, L"", label.m_strName);
    // The pointer owns the text until it has been appended. On failure the early return deletes it
    // and no record is added.
    auto entity = std::make_unique<AcDbText>();
    entity->setTextString(text);
    entity->setHeight(kFeatureTextHeight);
    // The rotation is in radians, so this quarter turn makes the label read upwards.
    entity->setRotation(std::numbers::pi / 2);
    entity->setPosition(label.m_ptOnGrade + kFeatureTextOffset);
    entity->setLayer(kFeatureStakeLayer);
    entity->setColorIndex(kFeatureStakeColour);
    FeatureStakeRecord record;
    record.m_dStake = label.m_dStake;
    if (KV::Append(entity.get(), record.m_idText) != Acad::eOk) {
        acutPrintf(L"\n程序错误：资源不足,创建文字失败，请重新启动AutoCAD。");
        return;
    }
    // Once appended, the text belongs to the drawing database, so it is released and closed rather
    // than deleted.
    entity.release()->close();
    m_pSketch->TagEntity(record.m_idText);
    const AcGePoint3d& p = label.m_ptOnGrade;
    // A tick that cannot be created does not undo the label. The record is still added below, so
    // the text can be moved and erased later.
    if (KV::CreateLine(AcGePoint3d(p.x, p.y - kFeatureTickBelow, 0), AcGePoint3d(p.x, p.y + kFeatureTickAbove, 0),
                       record.m_idTick)) {
        DL::SetToLayer(record.m_idTick, kFeatureStakeLayer, kFeatureStakeColour);
        m_pSketch->TagEntity(record.m_idTick);
    }
    m_arrFeatureStake.Add(record);
}

// Moves the existing entities to the present grade line and creates none. A record that fails at
// one step is reported and skipped, and the loop goes on with the next.
void CVSDesignLine::UpdateFeatureStakes() {
    for (int i = 0; i < m_arrFeatureStake.GetSize(); ++i) {
        const FeatureStakeRecord& record = m_arrFeatureStake[i];
        AcGePoint3d p;
        if (!StakeToPt(record.m_dStake, p)) {
            DebugPrintf(L"\n StakeToPt()失败,桩号：%.3f!", record.m_dStake);
            continue;
        }
        AcDbText* text = nullptr;
        if (acdbOpenObject(text, record.m_idText, AcDb::kForWrite) != Acad::eOk || text == nullptr) {
            DebugPrintf(L"\n 更新竖曲线特征桩时，打开文本失败,桩号：%.3f!", record.m_dStake);
            continue;
        }
        // The offset is the one AddFeatureLabel used, so a label keeps its distance from the line
        // after each move.
        text->setPosition(p + kFeatureTextOffset);
        text->close();
        AcDbLine* tick = nullptr;
        if (acdbOpenObject(tick, record.m_idTick, AcDb::kForWrite) != Acad::eOk || tick == nullptr) {
            DebugPrintf(L"\n 更新竖曲线特征桩时，打开直线失败,桩号：%.3f!", record.m_dStake);
            continue;
        }
        tick->setStartPoint(AcGePoint3d(p.x, p.y - kFeatureTickBelow, 0));
        tick->setEndPoint(AcGePoint3d(p.x, p.y + kFeatureTickAbove, 0));
        tick->close();
    }
}

// The record list itself is kept, so afterwards it still holds the ids of the erased entities
// until it is refilled.
void CVSDesignLine::EraseFeatureStakes() {
    for (int i = 0; i < m_arrFeatureStake.GetSize(); ++i) {
        KV::Erase(m_arrFeatureStake[i].m_idText);
        KV::Erase(m_arrFeatureStake[i].m_idTick);
    }
}

} // namespace gradeworks::sketch
