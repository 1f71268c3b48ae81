// The block of texts under a drawn section: stake, design elevation, fill
// height or cut depth, the areas, the formation and land-use widths; and the
// record of the two area texts on the section's key entity.
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "dbframe/appxdata.h"
#include "dbframe/messages.h"

#include "db/dbmain.h"

#include <cmath>

namespace {

CString HdmValueLine(const CString& prefix, double value, int decimals) {
    CString format;
    format.Format(L"%%s = %%.%df", decimals);
    CString text;
    text.Format(format.GetString(), prefix.GetString(), value);
    return text;
}

double HdmSum(const double (&parts)[6]) {
    double sum = 0;
    for (double part : parts)
        sum += part;
    return sum;
}

double HdmBoardWidths(const HDM::CBlkDataArray& boards) {
    double sum = 0;
    for (INT_PTR i = 0; i < boards.GetSize(); ++i)
        sum += boards[i].m_dWidth;
    return sum;
}

} // namespace

void CHdmDraw::SectionTextRows(const HDM::CEwkData& ewk, const HDM::CSesData& section, double designElev,
                               double elevA, double elevB, double leftLand, double rightLand,
                               CArray<TextRow, const TextRow&>& rows, CString& stake) const {
    const int decimals = DimDecimals();
    CString letter;
    stake = stakeTexts.StakeToDimStr(chain.AdjustStake(ewk.m_dStake, letter), nullptr, nullptr, nullptr);
    const double d = elevA - elevB;
    TextRow heights;
    heights.left = HdmValueLine(m_set.designElevText, designElev, decimals);
    heights.right = d > 0 ? HdmValueLine(m_set.fillText, d, decimals)
                          : HdmValueLine(m_set.cutText, std::fabs(d), decimals);
    rows.Add(heights);
    TextRow areas;
    areas.left = HdmValueLine(m_set.fillAreaText, HdmSum(ewk.m_dFillArea), decimals);
    areas.right = HdmValueLine(m_set.cutAreaText, HdmSum(ewk.m_dCutArea), decimals);
    areas.areas = true;
    rows.Add(areas);
    if (m_set.formationWidth == 1) {
        TextRow widths;
        widths.left = HdmValueLine(m_set.leftFormationText, HdmBoardWidths(section.m_LeftBlkArr), decimals);
        widths.right =
            HdmValueLine(m_set.rightFormationText, HdmBoardWidths(section.m_RightBlkArr), decimals);
        rows.Add(widths);
    }
    if (m_set.landWidth == 1) {
        TextRow land;
        land.left = HdmValueLine(m_set.leftLandText, leftLand, decimals);
        land.right = HdmValueLine(m_set.rightLandText, rightLand, decimals);
        rows.Add(land);
    }
}

void CHdmDraw::DrawSectionTexts(const HDM::CEwkData& ewk, const HDM::CSesData& section, double x, double y,
                                double designElev, double elevA, double elevB, double leftLand,
                                double rightLand, AcDbObjectId key) {
    DrawTextBlock(ewk, section, x, y, designElev, elevA, elevB, leftLand, rightLand, key, false);
}

void CHdmDraw::DrawSectionTexts2(const HDM::CEwkData& ewk, const HDM::CSesData& section, double x, double y,
                                 double designElev, double elevA, double elevB, double leftLand,
                                 double rightLand, AcDbObjectId key) {
    DrawTextBlock(ewk, section, x, y, designElev, elevA, elevB, leftLand, rightLand, key, true);
}

void CHdmDraw::DrawTextBlock(const HDM::CEwkData& ewk, const HDM::CSesData& section, double x, double y,
                             double designElev, double elevA, double elevB, double leftLand, double rightLand,
                             AcDbObjectId key, bool twoColumns) {
    CArray<TextRow, const TextRow&> rows;
    CString stake;
    SectionTextRows(ewk, section, designElev, elevA, elevB, leftLand, rightLand, rows, stake);
    const double h = m_set.textHeight;
    const double step = m_set.wholeUnit + h;
    auto text = [&](const CString& value, AcGePoint2d at, DL::Justify justify) {
        const AcDbObjectId id = DL::Text(value.GetString(), at, h, justify, 0, hdmlayer::kCentre);
        Mark(id);
        return id;
    };
    // One column: every text a row of its own, 4 h left of the anchor; two
    // columns: the stake at the anchor, then pairs of texts 3 h either side.
    AcGePoint2d at(twoColumns ? x : x - 4 * h, y);
    text(stake, at, twoColumns ? DL::kMidCenter : DL::kBottomCenter);
    AcDbObjectId fill, cut;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        at.y -= step;
        AcDbObjectId left, right;
        if (twoColumns) {
            left = text(rows[i].left, AcGePoint2d(x - 3 * h, at.y), DL::kTopRight);
            right = text(rows[i].right, AcGePoint2d(x + 3 * h, at.y), DL::kTopLeft);
        } else {
            left = text(rows[i].left, at, DL::kBottomCenter);
            at.y -= step;
            right = text(rows[i].right, at, DL::kBottomCenter);
        }
        if (rows[i].areas) {
            fill = left;
            cut = right;
        }
    }
    WriteAreaLinks(key, fill, cut);
}

void CHdmDraw::WriteAreaLinks(AcDbObjectId key, AcDbObjectId fillText, AcDbObjectId cutText) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, key, AcDb::kForWrite) != Acad::eOk) return;
    Tarvel::CAppXdata xdata(kHdmAreaApp, entity->database());
    xdata.getXdata(entity);
    xdata.setStringAt(1005, Tarvel::objIdToHandleStr(fillText).GetString(), 0);
    xdata.setStringAt(1005, Tarvel::objIdToHandleStr(cutText).GetString(), 1);
    xdata.setXdata(entity);
    entity->close();
}
