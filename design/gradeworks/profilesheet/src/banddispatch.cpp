// The band table under a profile segment: its top line and its rows in the
// order of the band table file, and what every row's drawer shares.
#include "bandrow.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadstore/dltools.h"

#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"

#include "db/dbents.h"
#include "db/dbmain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gradeworks {

CString BandNumber(double value, int digits, bool zeroPad) {
    CString format;
    format.Format(L"%%.%df", digits < 0 ? 0 : digits);
    CString text;
    text.Format(format.GetString(), value);
    if (!zeroPad) text = DL::TrimRight0(text);
    // "-0", "-0.000": a value that rounds to zero has no sign.
    if (text.GetLength() > 0 && text[0] == L'-' && text.SpanIncluding(L"-0.").GetLength() == text.GetLength())
        text = text.Mid(1);
    return text;
}

BandRowGeometry TakeBandRow(const CZdmDraw& job, double rowHeight, double s0, AcGePoint3d& origin) {
    BandRowGeometry row;
    row.topLeft = origin;
    row.height = rowHeight * job.m_dScale;
    row.s0 = s0;
    row.kx = job.m_dHFactor;
    origin.y -= row.height;
    return row;
}

void UseBandLineLayer() { layerInfo(kBandLineLayer).SetCurLayer(); }

void BandPen::Line(const AcGePoint3d& from, const AcGePoint3d& to) const {
    AcDbObjectId id;
    if (KV::CreateLine(from, to, id)) m_job.TagEntity(id, m_tag);
}

void BandPen::LineOnLayer(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer,
                              unsigned short colour) const {
    auto* line = new AcDbLine(from, to);
    line->setLayer(layer);
    line->setColorIndex(colour);
    AcDbObjectId id;
    if (KV::Append(line, id) != Acad::eOk) {
        delete line;
        return;
    }
    line->close();
    m_job.TagEntity(id, m_tag);
}

AcDbObjectId BandPen::Text(const wchar_t* text, const AcGePoint3d& at, DL::Justify justify, double rotation,
                           const wchar_t* layer) const {
    const AcDbObjectId id = DL::Text(text, at, m_job.m_dTextHeight, justify, rotation, layer);
    m_job.TagEntity(id, m_tag);
    return id;
}

namespace {

// NarrowTextTo on a text open for write.
double NarrowOpenText(AcDbText& text, double room) {
    const double factor = text.widthFactor();
    const double length = DL::SheetTextWidth(text.textStringConst(), text.height(), factor);
    if (length <= room || length <= 0) return length;
    text.setWidthFactor(factor * room / length);
    return room;
}

} // namespace

double NarrowTextTo(AcDbObjectId id, double room) {
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, id, AcDb::kForWrite) != Acad::eOk || text == nullptr) return 0;
    const double length = NarrowOpenText(*text, room);
    text->close();
    return length;
}

bool BandPen::TextBetween(const CString& text, double preferred, double y, double lo, double hi) const {
    // Below half its width a text is no longer read.
    constexpr double kNarrowest = 0.5;
    const AcDbObjectId id = DL::Text(text, AcGePoint3d(preferred, y, 0), m_job.m_dTextHeight, DL::kMidCenter, 0,
                                     kBandTextLayer);
    if (id.isNull()) return false;
    AcDbText* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk || entity == nullptr) return false;
    const double width = DL::SheetTextWidth(entity->textStringConst(), entity->height(), entity->widthFactor());
    const double room = hi - lo;
    if (width > room && (room <= 0 || room < kNarrowest * width)) {
        entity->erase();
        entity->close();
        return false;
    }
    const double shown = NarrowOpenText(*entity, room);
    const double x = std::clamp(preferred, lo + shown / 2, hi - shown / 2);
    entity->setPosition(AcGePoint3d(x, y, 0));
    entity->setAlignmentPoint(AcGePoint3d(x, y, 0));
    entity->close();
    m_job.TagEntity(id, m_tag);
    return true;
}

void BandPen::BottomLine(const BandRowGeometry& row, double sn) const {
    Line(row.BottomAt(row.s0), BottomEnd(row, sn));
}

AcGePoint3d BandPen::BottomEnd(const BandRowGeometry& row, double sn) const {
    return row.BottomAt(sn) + AcGeVector3d(m_job.BandEndReach(sn), 0, 0);
}

void BandPen::StakeLabels(const BandRowGeometry& row, double stake, const CString& main, const CString& second,
                          double textOffset, bool lineFirst) const {
    const bool lines = m_job.m_Table.m_bBandVLines != 0;
    const double offset = textOffset * m_job.m_dScale;
    AcGePoint3d at = row.MiddleAt(stake);
    if (lines) at.x -= offset;
    if (lines && lineFirst) Line(row.TopAt(stake), row.BottomAt(stake));
    Text(main, at, DL::kBottomCenter, std::numbers::pi / 2);
    if (!second.IsEmpty())
        Text(second, AcGePoint3d(at.x + 2 * offset, at.y, 0), DL::kTopCenter, std::numbers::pi / 2);
    if (lines && !lineFirst) Line(row.TopAt(stake), row.BottomAt(stake));
}

double CZdmDraw::DesignOnCurve(const ZDM::CBgsData& record) const {
    return record.elevation + m_DesignFile.ZdmCalDeltaY(record.stake);
}

int CZdmDraw::DrawBandTable(const AcGePoint3d& bandTableOrigin, const AcGePoint3d& profileOrigin,
                            double baseElevation, const std::vector<double>& sheetStakes,
                            const std::vector<ZDM::CBgzData>& groundRecords,
                            const std::vector<ZDM::CBgsData>& designRecords) {
    if (sheetStakes.size() < 2) return 0;
    const double s0 = sheetStakes.front();
    const double sn = sheetStakes.back();
    if (KV::IsDoubleEQ(s0, sn, DL::GetDoublePrec(-1))) return 0;

    // Every per-stake row puts a stake's labels on the same side.
    m_labelSides = PlanStakeLabels(sheetStakes);
    AcDbObjectId topId;
    if (KV::CreateLine(bandTableOrigin,
                       bandTableOrigin + AcGeVector3d((sn - s0) * m_dHFactor + BandEndReach(sn), 0, 0),
                       topId)) {
        AcDbEntity* top = nullptr;
        if (acdbOpenObject(top, topId, AcDb::kForWrite) == Acad::eOk && top != nullptr) {
            TagObject(top, kTagBandFrame);
            top->setLayer(kBandLineLayer);
            top->close();
        }
    }

    struct PlanScope {
        StakeLabelSides& sides;
        ~PlanScope() { sides = StakeLabelSides(); }
    } planScope{m_labelSides};
    AcGePoint3d origin = bandTableOrigin;
    const double textOffset = kBandTextOffsetMm;
    std::vector<double> blankHeights = m_arrBlankOffsets;
    int gutterOrdinal = 0;
    for (const BLInfo& band : m_arrBands) {
        const double h = band.dHeight;
        const int n = band.nDigits;
        const int p = band.bZeroPad;
        switch (static_cast<BandKind>(band.nKind)) {
        case BandKind::DesignGradeAndDistance:
            DrawGradeBand(h, n, p, s0, sn, designRecords, origin);
            break;
        case BandKind::DesignElevationA:
        case BandKind::DesignElevationB:
        case BandKind::DesignElevationC:
            DrawDesignElevationBand(band.nKind, h, n, p, s0, sn, designRecords, textOffset, origin);
            break;
        case BandKind::GroundElevation:
            DrawGroundElevationBand(h, n, p, s0, sn, groundRecords, textOffset, origin);
            break;
        case BandKind::CentreFillCut:
            DrawCentreFillCutBand(h, n, p, s0, sn, groundRecords, designRecords, textOffset, origin);
            break;
        case BandKind::FillCutVolume:
            DrawFillCutVolumeBand(h, s0, sn, origin);
            break;
        case BandKind::Spacing:
            DrawSpacingBand(h, n, p, sheetStakes, origin);
            break;
        case BandKind::Stake:
            DrawStakeBand(h, sheetStakes, textOffset, profileOrigin, origin);
            break;
        case BandKind::FillHeight:
            DrawFillHeightBand(h, n, p, s0, sn, groundRecords, designRecords, textOffset, origin);
            break;
        case BandKind::CutDepth:
            DrawCutDepthBand(h, n, p, s0, sn, groundRecords, designRecords, textOffset, origin);
            break;
        case BandKind::Blank:
            DrawBlankBand(h, n, p, s0, sn, designRecords, textOffset, blankHeights, origin);
            break;
        case BandKind::VerticalCurve:
            DrawVerticalCurveBand(h, n, p, s0, sn, designRecords, textOffset, origin);
            break;
        case BandKind::SubgradeElevation:
            DrawSubgradeElevationBand(h, n, p, s0, sn, designRecords, textOffset, origin);
            break;
        case BandKind::HorizontalCurve:
            DrawHorizontalCurveBand(h, n, p, s0, sn, origin);
            break;
        case BandKind::Superelevation:
            DrawSuperelevationBand(h, n, p, s0, sn, origin);
            break;
        case BandKind::Geology:
            DrawGeologyBand(h, s0, sn, origin);
            break;
        case BandKind::ZigzagGutter:
            DrawZigzagGutterBand(h, n, p, s0, sn, gutterOrdinal++, origin);
            break;
        case BandKind::Intersection:
            DrawIntersectionBand(h, profileOrigin, baseElevation, s0, sn, origin);
            break;
        default:
            break; // no band: no row
        }
    }
    return 1;
}

} // namespace gradeworks
