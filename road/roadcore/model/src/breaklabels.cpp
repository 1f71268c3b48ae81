// The labels of a road's broken chains on the plan.
#include "roadcore/model/roadstake.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/frame/texts.h"

#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "roadstore/dltools.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const wchar_t* kStakeLabelLayer = L"VR-ZH-DIM";
constexpr int kDefaultScale = 1000;
// At 1:1000: the line runs this far beyond the longer text, and the texts
// stand this far clear of the line.
constexpr double kLineBeyondText = 30;
constexpr double kTextClearance = 0.5;

double TextHeight() {
    double height = 0;
    if (DL::GetTextHeight(height) && height > 0) return height;
    AcDbDatabase* db = acdbCurDwg();
    return db != nullptr ? db->textsize() : 2.5;
}

void Tag(AcDbObjectId id, const wchar_t* app, double stake) {
    if (!id.isNull() && app != nullptr && *app != 0) OxData(id).SetxData(app, 1040, stake);
}

} // namespace

void CRoadStake::DimBCStake(const wchar_t* app) const {
    CBCDataArray breaks;
    m_brokenChain.GetBCData(breaks);
    if (breaks.GetSize() == 0) return;
    int scale = kDefaultScale;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kDefaultScale;
    const double s = scale / 1000.0;
    const double h = TextHeight() * s;

    CStakeDimBaseSet settings;
    settings.GetSet();
    settings.m_bTailOnly = 0;
    settings.m_bAddPrefix = 1;
    settings.m_sPrefix = L"K";

    double correction = 0;
    const INT_PTR count = breaks.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        const double back = breaks[i].m_before, ahead = breaks[i].m_after;
        const double z = back + correction;
        correction -= ahead - back;

        AcGePoint3d p;
        AcDbObjectId piece;
        double roadAngle = 0;
        if (!Zh_GetPt(z, p, piece) || !GetRoadAng(piece, p, roadAngle)) continue;
        // The line runs square to the road; its texts read along
        // it from the bottom or the right of the sheet, the stakes above the
        // line as read and the kind below.
        const double alpha = ge::normalizeAngle(roadAngle + ge::kPi / 2);
        const AcGeVector3d u(std::cos(alpha), std::sin(alpha), 0);
        double reading = alpha;
        if (reading > ge::kPi / 2 && reading <= 3 * ge::kPi / 2)
            reading = ge::normalizeAngle(reading + ge::kPi);
        const AcGeVector3d v(-std::sin(reading), std::cos(reading), 0);

        const CString text1 = settings.StakeToDimStr(back, nullptr, nullptr, nullptr) + L"=" +
                              settings.StakeToDimStr(ahead, nullptr, nullptr, nullptr);
        const CString text2 =
            CString(ahead - back > 0 ? L"短链 " : L"长链 ") + DL::TrimRight0(std::fabs(ahead - back)) + L"m";
        double w1 = 0, w2 = 0;
        DL::GetTextWidth(text1, h, w1);
        DL::GetTextWidth(text2, h, w2);
        // The widths are measured at the scaled height already.
        const double w = std::max(w1, w2);
        const AcGePoint3d end = p + u * (w + kLineBeyondText * s);
        const AcGePoint3d middle = p + u * (w / 2 + kLineBeyondText / 2 * s);

        Tag(DL::Text(text1, middle + v * (kTextClearance * s), h, DL::kBottomCenter, reading,
                     kStakeLabelLayer),
            app, z);
        Tag(DL::Text(text2, middle - v * (kTextClearance * s), h, DL::kTopCenter, reading, kStakeLabelLayer),
            app, z);
        auto* line = new AcDbLine(p, end);
        line->setLayer(kStakeLabelLayer);
        if (KV::addToCurrentSpace(line) != Acad::eOk) {
            delete line;
            continue;
        }
        const AcDbObjectId lineId = line->objectId();
        line->close();
        Tag(lineId, app, z);
    }
}
