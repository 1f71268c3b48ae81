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

// Decimals of the labels when the drawing has none.
constexpr int kHdmLabelDecimals = 3;

CString HdmValueLine(const CString& prefix, double value) {
    int decimals = kHdmLabelDecimals;
    if (!DL::GetDimPrec(decimals) || decimals < 0) decimals = kHdmLabelDecimals;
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
    CString letter;
    stake = stakeTexts.StakeToDimStr(chain.AdjustStake(ewk.m_dStake, letter), nullptr, nullptr, nullptr);
    const double d = elevA - elevB;
    TextRow heights;
    heights.left = HdmValueLine(m_set.designElevText, designElev);
    heights.right = d > 0 ? HdmValueLine(m_set.fillText, d) : HdmValueLine(m_set.cutText, std::fabs(d));
    rows.Add(heights);
    TextRow areas;
    areas.left = HdmValueLine(m_set.fillAreaText, HdmSum(ewk.m_dFillArea));
    areas.right = HdmValueLine(m_set.cutAreaText, HdmSum(ewk.m_dCutArea));
    areas.areas = true;
    rows.Add(areas);
    if (m_set.formationWidth == 1) {
        TextRow widths;
        widths.left = HdmValueLine(m_set.leftFormationText, HdmBoardWidths(section.m_LeftBlkArr));
        widths.right = HdmValueLine(m_set.rightFormationText, HdmBoardWidths(section.m_RightBlkArr));
        rows.Add(widths);
    }
    if (m_set.landWidth == 1) {
        TextRow land;
        land.left = HdmValueLine(m_set.leftLandText, leftLand);
        land.right = HdmValueLine(m_set.rightLandText, rightLand);
        rows.Add(land);
    }
}

void CHdmDraw::DrawSectionTexts(const HDM::CEwkData& ewk, const HDM::CSesData& section, double x, double y,
                                double designElev, double elevA, double elevB, double leftLand,
                                double rightLand, AcDbObjectId key) {
    CArray<TextRow, const TextRow&> rows;
    CString stake;
    SectionTextRows(ewk, section, designElev, elevA, elevB, leftLand, rightLand, rows, stake);
    const double h = m_set.textHeight;
    const double step = m_set.wholeUnit + h;
    AcGePoint2d at(x - 4 * h, y);
    auto text = [&](const CString& value) {
        const AcDbObjectId id = DL::Text(value.GetString(), at, h, DL::kBottomCenter, 0, hdmlayer::kCentre);
        Mark(id);
        at.y -= step;
        return id;
    };
    text(stake);
    AcDbObjectId fill, cut;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        const AcDbObjectId left = text(rows[i].left);
        const AcDbObjectId right = text(rows[i].right);
        if (rows[i].areas) {
            fill = left;
            cut = right;
        }
    }
    WriteAreaLinks(key, fill, cut);
}

void CHdmDraw::DrawSectionTexts2(const HDM::CEwkData& ewk, const HDM::CSesData& section, double x, double y,
                                 double designElev, double elevA, double elevB, double leftLand,
                                 double rightLand, AcDbObjectId key) {
    CArray<TextRow, const TextRow&> rows;
    CString stake;
    SectionTextRows(ewk, section, designElev, elevA, elevB, leftLand, rightLand, rows, stake);
    const double h = m_set.textHeight;
    const double step = m_set.wholeUnit + h;
    Mark(DL::Text(stake.GetString(), AcGePoint2d(x, y), h, DL::kMidCenter, 0, hdmlayer::kCentre));
    AcDbObjectId fill, cut;
    double rowY = y;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        rowY -= step;
        const AcDbObjectId left = DL::Text(rows[i].left.GetString(), AcGePoint2d(x - 3 * h, rowY), h,
                                           DL::kTopRight, 0, hdmlayer::kCentre);
        const AcDbObjectId right = DL::Text(rows[i].right.GetString(), AcGePoint2d(x + 3 * h, rowY), h,
                                            DL::kTopLeft, 0, hdmlayer::kCentre);
        Mark(left);
        Mark(right);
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
