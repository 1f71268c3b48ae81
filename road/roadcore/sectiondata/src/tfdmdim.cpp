// The width, name and slope label of one board of a drawn cross-section,
// and its dimension style "TfDmDim".
#include "roadcore/sectiondata/groupmark.h"
#include "roadcore/sectiondata/sesdata.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadstore/dltools.h"

#include "commonkit/strtools.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dbframe/dbutil.h"

#include <cmath>

namespace HDM {

namespace {

// The style name is the lookup key in the drawing: GetTfDmDimStyleID reuses a style already stored
// under it, so changing this text leaves old dimensions on the old style and makes a second one.
constexpr const wchar_t* kStyleName = L"TfDmDim";
// The arrow block of the style and its size at a unit arrow.
constexpr const wchar_t* kTickBlock = L"_ArchTick";
// The width is a fraction of the unit-sized block, so it grows with the arrow size that setDimVar
// gives the style.
constexpr double kTickWidth = 0.15;
// Slopes of at most this (percent) get no arrow.
constexpr double kFlatSlope = 0.001;

// Group codes of the style's variables without their own setter.
constexpr int kDimexe = 44, kDimdli = 43, kDimtofl = 172, kDimtix = 174, kDimtdec = 272;

// Every length in this code is a multiple of unit, so the label keeps its size on paper at any
// drawing scale. At a scale of 500 the unit is 0.5, and a text height of 0.8 becomes 0.4 drawing
// units.
struct Sizes {
    double unit = 1;   // paper millimetre in drawing units
    double height = 0; // text height
};

// Reads the drawing's settings afresh on each call, so a changed scale affects the next label
// drawn. A scale that is missing, zero or negative falls back to 1000, which makes one unit equal
// one paper millimetre.
Sizes CurrentSizes() {
    int scale = 1000;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    double height = 0.8;
    if (!DL::GetTextHeight(height)) height = 0.8;
    Sizes sizes;
    sizes.unit = scale / 1000.0;
    sizes.height = height * sizes.unit;
    return sizes;
}

AcDbDatabase* WorkingDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

// The architectural tick block, made when the drawing lacks it.
AcDbObjectId TickBlock() {
    // Opened for write from the start because the block may have to be added. Each path after this
    // must close the table again, or later opens of it in the same session fail.
    AcDbBlockTable* blocks = nullptr;
    if (WorkingDb()->getBlockTable(blocks, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (blocks->getAt(kTickBlock, id) != Acad::eOk) {
        auto* record = new AcDbBlockTableRecord();
        record->setName(kTickBlock);
        // Once the add succeeds the database owns the record and it must be closed, not deleted.
        // Before that it is still ours, hence the delete on failure.
        if (blocks->add(id, record) != Acad::eOk) {
            delete record;
            blocks->close();
            return AcDbObjectId::kNull;
        }
        auto* tick = new AcDbPolyline();
        // The stroke runs through the block's origin at 45 degrees and spans one unit each way, so
        // the insertion point falls on its middle, where dimension line and extension line cross.
        tick->addVertexAt(0, AcGePoint2d(-0.5, -0.5), 0, kTickWidth, kTickWidth);
        tick->addVertexAt(1, AcGePoint2d(0.5, 0.5), 0, kTickWidth, kTickWidth);
        if (record->appendAcDbEntity(tick) == Acad::eOk) {
            tick->close();
        } else {
            delete tick;
        }
        record->close();
    }
    blocks->close();
    return id;
}

// Adds the entity to the current space and marks it in the group; false
// (the entity deleted) when it cannot be added.
bool AddAndMark(AcDbEntity* entity, const wchar_t* groupName, AcDbObjectId groupObject) {
    // Ownership of the entity passes in here: after the call the caller must not touch the
    // pointer, whether the result is true or false.
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpaceAndClose(entity, id) != Acad::eOk) {
        delete entity;
        return false;
    }
    MarkGroupGUID(id, groupName, groupObject, 0);
    return true;
}

// For texts, which DL::Text has already put in the drawing and hands back as an id. A null id
// means there is nothing to mark.
void Mark(AcDbObjectId id, const wchar_t* groupName, AcDbObjectId groupObject) {
    if (!id.isNull()) MarkGroupGUID(id, groupName, groupObject, 0);
}

} // namespace

// Finds the style or creates it. A style already in the drawing is returned as it stands: its
// variables are set only at creation, from the scale and text height of that moment. A null id
// reports that the table could not be opened or the style not added.
AcDbObjectId CTfDmDim::GetTfDmDimStyleID() {
    AcDbDimStyleTable* table = nullptr;
    if (WorkingDb()->getDimStyleTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (table->getAt(kStyleName, id) != Acad::eOk) {
        auto* record = new AcDbDimStyleTableRecord();
        record->setName(kStyleName);
        // The variables are filled in while the record is still outside the table, so the style
        // enters the drawing complete.
        setDimVar(record);
        if (table->add(id, record) == Acad::eOk) {
            record->close();
        } else {
            delete record;
            id = AcDbObjectId::kNull;
        }
    }
    table->close();
    return id;
}

// Works on the record it is given without opening or closing it; that stays with the caller. A
// null record is ignored.
void CTfDmDim::setDimVar(AcDbDimStyleTableRecord* style) {
    if (style == nullptr) return;
    const Sizes sizes = CurrentSizes();
    const double u = sizes.unit;
    style->setDimasz(u);
    const AcDbObjectId tick = TickBlock();
    // The general arrow and both separate ends get the same block, so the tick shows whether or
    // not the style uses separate arrow blocks.
    style->setDimblk(tick);
    style->setDimblk1(tick);
    style->setDimblk2(tick);
    style->setRealVar(kDimexe, 0.7 * u);
    style->setDimexo(0);
    style->setRealVar(kDimdli, 6 * u);
    style->setDimgap(u);
    style->setDimtxt(sizes.height);
    // Text sits above the dimension line and, with both horizontal flags off, turns with it. The
    // next two variables keep it between the extension lines and draw the line there as well.
    style->setDimtad(1);
    style->setDimtih(false);
    style->setDimtoh(false);
    style->setIntVar(kDimtix, 1);
    style->setIntVar(kDimtofl, 1);
    style->setDimdec(0);
    style->setIntVar(kDimtdec, 3);
    AcCmColor white;
    white.setColorIndex(7);
    style->setDimclrd(white);
    style->setDimclre(white);
    style->setDimclrt(white);
    style->setDimtxsty(DL::GetTextStyleID());
}

// Stacks the label upwards from the board. With unit 1 and text height 0.8, the slope arrow lies
// 1.4 above the first point, its text starts at 1.9, the name hangs down from 5 and the dimension
// line runs at 6. Changing one offset can make the rows overlap.
void CTfDmDim::Dim(AcDbObjectId dimStyle, const wchar_t* groupName, AcDbObjectId groupObject) const {
    const Sizes sizes = CurrentSizes();
    const double u = sizes.unit, h = sizes.height;
    const AcGeVector3d up = AcGeVector3d::kYAxis, right = AcGeVector3d::kXAxis;
    int precision = 3;
    if (!DL::GetDimPrec(precision)) precision = 3;

    const CString width = DL::TrimRight0(KV::FloatToStr(m_dWidth, precision));
    // The text is given explicitly from m_dWidth, so the label shows the board's stored width and
    // not the distance measured between the two points.
    AddAndMark(new AcDbAlignedDimension(m_ptFirst, m_ptSecond, m_ptFirst + up * (6 * u), width, dimStyle),
               groupName, groupObject);

    const AcGePoint3d nameAt = (m_ptFirst + up * (5 * u)) + ((m_ptSecond - m_ptFirst) / 2);
    Mark(DL::Text(m_strName, nameAt, h, DL::kTopCenter, 0, nullptr, DL::GetTextStyleID()), groupName,
         groupObject);

    // The absolute value is tested, so small falls to either side count as flat. Width and name
    // are already drawn by now; only the arrow and its percentage are left out.
    if (std::fabs(m_dSlope) <= kFlatSlope) return;
    const AcGePoint3d mid = m_ptFirst + (m_ptSecond - m_ptFirst) / 2 + up * (3 * u - 2 * h);
    // The sign is dropped from the text because the direction of the arrow carries it.
    const CString slope = DL::TrimRight0(KV::FloatToStr(std::fabs(m_dSlope), 4)) + L"%";
    const double length = 9.6 * u, gap = 0.5 * u;
    // Draws one arrow from tail to head with the percentage centred over it. The text is raised
    // along Y whichever way the arrow points, so it stays upright above the shaft.
    auto arrow = [&](const AcGePoint3d& tail, const AcGePoint3d& head) {
        DrawArrowHead(AcGePoint2d(tail.x, tail.y), AcGePoint2d(head.x, head.y), groupName, groupObject);
        const AcGePoint3d textAt = tail + (head - tail) / 2 + up * (0.5 * u);
        Mark(DL::Text(slope, textAt, h, DL::kBottomCenter, 0, nullptr, DL::GetTextStyleID()), groupName,
             groupObject);
    };
    const bool downRight = m_dSlope >= 0;
    if (m_bTwoWay) {
        // Two arrows lie either side of the middle with a small gap between them. With unit 1 they
        // cover -10.1 to -0.5 and 0.5 to 10.1. A slope of zero or more points both away from the
        // middle, a negative one points both towards it.
        const AcGePoint3d leftOuter = mid - right * (length + gap), leftInner = mid - right * gap;
        const AcGePoint3d rightInner = mid + right * gap, rightOuter = mid + right * (length + gap);
        if (downRight) {
            arrow(leftInner, leftOuter);
            arrow(rightInner, rightOuter);
        } else {
            arrow(leftOuter, leftInner);
            arrow(rightOuter, rightInner);
        }
        return;
    }
    // A single arrow is centred on the board: with unit 1 it runs from -4.8 to 4.8, eastwards for
    // a positive slope and westwards for a negative one.
    const AcGePoint3d west = mid - right * (length / 2), east = mid + right * (length / 2);
    if (downRight) {
        arrow(west, east);
    } else {
        arrow(east, west);
    }
}

// Shaft and head are one polyline, the head being a segment that tapers from headWidth to zero.
// With unit 1 and a length of 9.6, the shaft takes 7 and the head the last 2.6.
bool CTfDmDim::DrawArrowHead(const AcGePoint2d& start, const AcGePoint2d& end, const wchar_t* groupName,
                             AcDbObjectId groupObject) const {
    const double u = CurrentSizes().unit;
    const double headLength = 2.6 * u, headWidth = 0.8 * u;
    const AcGeVector2d along = end - start;
    const double d = along.length();
    // Coinciding points have no direction; dividing by their zero length is avoided by pointing
    // along positive X.
    const AcGeVector2d e = d > 0 ? along / d : AcGeVector2d(1, 0);
    auto* pline = new AcDbPolyline();
    // Too short for a shaft: the head alone is drawn at full length from the start, so its tip
    // lies beyond the given end.
    if (d < headLength) {
        pline->addVertexAt(0, start, 0, headWidth, 0);
        pline->addVertexAt(1, start + e * headLength);
    } else {
        pline->addVertexAt(0, start);
        pline->addVertexAt(1, start + e * (d - headLength), 0, headWidth, 0);
        pline->addVertexAt(2, end);
    }
    AddAndMark(pline, groupName, groupObject);
    return true;
}

} // namespace HDM
