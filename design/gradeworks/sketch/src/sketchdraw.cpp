// Drawing a new sketch: the ruler, the head table, the ground line, the
// reference point tables, and the stake band's labels kept up to date.
#include "gradeworks/sketch/sketchmap.h"
#include "stakeorder.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "dbframe/messages.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/vector3d.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace gradeworks::sketch {

namespace {

constexpr const wchar_t* kSketchHeadLayer = kSketchLayerHead;
constexpr const wchar_t* kSketchRefLayer = kSketchLayerRef;
// A colour outside 1 to 255: the entity keeps its colour (by layer).
constexpr unsigned short kSketchNoColour = 0;

// The ruler and the stake band.
constexpr double kRulerWidth = 1;
constexpr double kRulerBarWidth = 0.5;
constexpr double kRulerTextHeight = 2.5;
constexpr double kRulerTextInset = 1.5;
constexpr double kRulerTextLift = 0.5;

// The head table below the base point.
constexpr double kHeadTop = 10;
constexpr double kHeadRowsStart = 10;
constexpr double kHeadRowHeight = 15;
constexpr double kHeadTitleWidth = 45;
constexpr double kHeadTitleHeight = 6;
constexpr int kHeadRowsPlain = 2;
constexpr int kHeadRowsWithElevations = 5;
constexpr const wchar_t* kHeadTitles[kHeadRowsWithElevations] = {L"直线及平曲线", L"桩号", L"设计标高", L"自然标高",
                                                                 L"填挖高"};

// The reference point tables above the ruler.
constexpr double kRefCircleRadius = 1.5;
constexpr double kRefTitleWidth = 12;
constexpr double kRefValueWidth = 48;
constexpr double kRefRowHeight = 12;
constexpr double kRefTextHeight = 6;
constexpr double kRefTableLift = 60;
constexpr int kRefRows = 5;
constexpr const wchar_t* kRefTitles[kRefRows] = {L"编号", L"桩号", L"标高", L"备注", L"高差"};
constexpr unsigned short kRefMarkColour = 6;
constexpr unsigned short kRefFrameColour = 7;
constexpr unsigned short kRefValueColour = 1;
constexpr unsigned short kGroundColour = 1;

// Draws one line, puts it on the layer and tags it for the sketch; if the line can't be created,
// nothing is tagged.
void SketchLine(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer, unsigned short colour,
                const CVSectionSketchMap& sketch) {
    AcDbObjectId id;
    if (!KV::CreateLine(from, to, id)) return;
    DL::SetToLayer(id, layer, colour);
    sketch.TagEntity(id);
}

// Values of the ruler, the tables and the labels: three decimals.
CString FormatReal(double value) { return KV::FloatToStr(value, 3); }

} // namespace

// The order matters at both ends. InitSketchData needs the ground from ReadDataFiles and supplies
// the range and design line the steps use, and DrawRuler then sets the sketch's id and handle.
// WriteSketchRecords comes last, after the steps that fill members such as m_arrRefPoint.
bool CVSectionSketchMap::DrawSketch() {
    if (!InitSketchData()) {
        DebugPrintf(L"\n初始化草图数据失败!");
        return false;
    }
    DrawRuler();
    DrawHeadTitles();
    DrawHeadRows();
    DrawBands();
    DrawGroundLine();
    DrawRefPoints();
    DrawGrids();
    DrawDesignLine();
    DrawOtherDesignLines();
    WriteSketchRecords();
    return true;
}

void CVSectionSketchMap::DrawRuler() {
    // One ruler step stands for one unit of elevation: from 100 to 110 with a vertical scale of 10
    // there are 10 steps and the ruler is 100 high.
    const int n = m_param.m_nMaxElev - m_param.m_nMinElev;
    const double k = m_param.m_dVScale;
    const AcGePoint3d& b = m_ptBase;
    AcGePoint2dArray frame;
    frame.append(AcGePoint2d(b.x, b.y));
    frame.append(AcGePoint2d(b.x - kRulerWidth, b.y));
    frame.append(AcGePoint2d(b.x - kRulerWidth, b.y + n * k));
    frame.append(AcGePoint2d(b.x, b.y + n * k));
    // The first point is repeated to close the frame.
    frame.append(AcGePoint2d(b.x, b.y));
    AcDbObjectId ruler;
    if (KV::CreatePline(frame, ruler)) {
        DL::SetToLayer(ruler, kSketchHeadLayer, kSketchNoColour);
        // The frame stands for the sketch as a whole: its id and handle are kept in the members,
        // and it is not tagged like the other entities.
        m_idSketch = ruler;
        m_strSketchHandle = Tarvel::objIdToHandleStr(ruler);
    }
    auto elevationText = [&](int i) {
        const AcGePoint3d at(b.x - kRulerTextInset, b.y + kRulerTextLift + i * k, 0);
        TagEntity(DL::Text(KV::IntToStr(m_param.m_nMinElev + i), at, kRulerTextHeight, DL::kBottomRight, 0,
                           kSketchHeadLayer));
    };
    // The lowest label is drawn ahead of the loop, which labels the top of each bar; n bars thus
    // get n + 1 labels.
    elevationText(0);
    for (int i = 1; i <= n; ++i) {
        // Bars alternate between the halves of the frame. Odd ones are centred 0.25 left of the
        // base point and cover 0 to 0.5; even ones are centred at 0.75 and cover 0.5 to 1.
        const double x = b.x - (i % 2 == 1 ? kRulerBarWidth / 2 : kRulerWidth - kRulerBarWidth / 2);
        double width = kRulerBarWidth;
        AcDbObjectId bar;
        DL::CreatePline(AcGePoint3d(x, b.y + (i - 1) * k, 0), AcGePoint3d(x, b.y + i * k, 0), width, kSketchHeadLayer,
                        bar);
        TagEntity(bar);
        elevationText(i);
    }
}

// Draws the title column to the left of the base point. DrawHeadRows continues the same rows to
// the right, so both must use the same top, row height and row count.
void CVSectionSketchMap::DrawHeadTitles() {
    const AcGePoint3d& b = m_ptBase;
    const double top = b.y - kHeadTop;
    const int rows = m_dlgData.m_bBiaoGao ? kHeadRowsWithElevations : kHeadRowsPlain;
    for (int r = 0; r < rows; ++r) {
        const double t = top - kHeadRowHeight * r;
        SketchLine(AcGePoint3d(b.x, t, 0), AcGePoint3d(b.x - kHeadTitleWidth, t, 0), kSketchHeadLayer,
                   kSketchNoColour, *this);
        TagEntity(DL::Text(kHeadTitles[r], AcGePoint3d(b.x - kHeadTitleWidth / 2, t - kHeadRowHeight / 2, 0),
                           kHeadTitleHeight, DL::kMidCenter, 0, kSketchHeadLayer));
    }
    // The top is 10 below the base point, so the bottom lies at 40 below it with two rows and at
    // 85 with five.
    const double bottom = top - kHeadRowHeight * rows;
    SketchLine(AcGePoint3d(b.x, bottom, 0), AcGePoint3d(b.x, top, 0), kSketchHeadLayer, kSketchNoColour, *this);
    SketchLine(AcGePoint3d(b.x - kHeadTitleWidth, bottom, 0), AcGePoint3d(b.x - kHeadTitleWidth, top, 0),
               kSketchHeadLayer, kSketchNoColour, *this);
    SketchLine(AcGePoint3d(b.x, bottom, 0), AcGePoint3d(b.x - kHeadTitleWidth, bottom, 0), kSketchHeadLayer,
               kSketchNoColour, *this);
}

void CVSectionSketchMap::DrawHeadRows() {
    const AcGePoint3d& b = m_ptBase;
    const double top = b.y - kHeadTop;
    // The rows are as long as the stake range on the drawing: 500 of stake at a horizontal scale
    // of 2 gives 1000.
    const double length = (m_param.m_dEndStake - m_param.m_dStartStake) * m_param.m_dHScale;
    const int rows = m_dlgData.m_bBiaoGao ? kHeadRowsWithElevations : kHeadRowsPlain;
    // One line more than there are rows, so that the last row is closed below.
    for (int j = 0; j <= rows; ++j) {
        const double y = top - kHeadRowHeight * j;
        SketchLine(AcGePoint3d(b.x + kHeadRowsStart, y, 0), AcGePoint3d(b.x + kHeadRowsStart + length, y, 0),
                   kSketchHeadLayer, kSketchNoColour, *this);
    }
}

void CVSectionSketchMap::DrawGroundLine() {
    if (m_zrgFile.groundPoints.GetSize() < 2) return;
    // The line starts kHeadRowsStart to the right of the base point, where the head rows begin, so
    // stakes line up with the table.
    AcDbPolyline* ground =
        m_zrgFile.GetNtrlPLine(m_ptBase + AcGeVector3d(kHeadRowsStart, 0, 0), m_param.m_dHScale, m_param.m_dVScale,
                               m_param.m_dStartStake, m_param.m_nMinElev);
    if (ground == nullptr) return;
    ground->setColorIndex(kGroundColour);
    ground->setLayer(kSketchLayerGround);
    AcDbObjectId id;
    if (KV::Append(ground, id) != Acad::eOk) {
        // An entity that was not appended still belongs to this code and must be deleted; after a
        // successful append the database owns it and it is closed instead.
        delete ground;
        return;
    }
    m_param.m_idGroundLine = id;
    ground->close();
    TagEntity(id);
}

void CVSectionSketchMap::DrawRefPoints() {
    if (m_arrRfd.IsEmpty()) return;
    // The tables hang down from here. Five rows of 12 make 60, the same as kRefTableLift, so their
    // lower edge meets the top of the ruler; a change to the rows or their height needs the lift
    // changed too.
    const double top =
        m_ptBase.y + (m_param.m_nMaxElev - m_param.m_nMinElev) * m_param.m_dVScale + kRefTableLift;
    const double width = kRefTitleWidth + kRefValueWidth;
    for (int i = 0; i < m_arrRfd.GetSize(); ++i) {
        const ZDM::CRfdData& point = m_arrRfd[i];
        AcGePoint3d p;
        StakeElevToPoint(point.stake, point.elevation, p);
        AcDbObjectId circle;
        if (KV::CreateCircle(p, AcGeVector3d(0, 0, 1), kRefCircleRadius, circle)) {
            DL::SetToLayer(circle, kSketchRefLayer, kRefMarkColour);
            TagEntity(circle);
        }
        // The leader runs from the table's top left corner down to the marked point and also
        // passes along the table's left edge.
        SketchLine(AcGePoint3d(p.x, top, 0), p, kSketchRefLayer, kRefFrameColour, *this);
        SketchLine(AcGePoint3d(p.x, top, 0), AcGePoint3d(p.x + width, top, 0), kSketchRefLayer, kRefFrameColour,
                   *this);
        for (int j = 1; j <= kRefRows; ++j)
            SketchLine(AcGePoint3d(p.x, top - kRefRowHeight * j, 0), AcGePoint3d(p.x + width, top - kRefRowHeight * j, 0),
                       kSketchRefLayer, kRefFrameColour, *this);
        for (double x : {p.x + width, p.x + kRefTitleWidth, p.x})
            SketchLine(AcGePoint3d(x, top - kRefRowHeight * kRefRows, 0), AcGePoint3d(x, top, 0), kSketchRefLayer,
                       kRefFrameColour, *this);

        // The middle of row j, counted from 0: 6 below the top for the first row and 54 for the
        // fifth.
        auto rowY = [&](int j) { return top - kRefRowHeight / 2 - kRefRowHeight * j; };
        for (int j = 0; j < kRefRows; ++j)
            TagEntity(DL::Text(kRefTitles[j], AcGePoint3d(p.x + kRefTitleWidth / 2, rowY(j), 0), kRefTextHeight,
                               DL::kMidCenter, 0, kSketchRefLayer));
        // Writes a text in the value column and returns its id, which is used for the height
        // difference alone, since that text goes into a RefPointRecord.
        auto value = [&](int j, const CString& text, unsigned short colour) {
            AcDbObjectId id = DL::Text(text, AcGePoint3d(p.x + kRefTitleWidth + kRefValueWidth / 2, rowY(j), 0),
                                       kRefTextHeight, DL::kMidCenter, 0);
            DL::SetToLayer(id, kSketchRefLayer, colour);
            TagEntity(id);
            return id;
        };
        CString letter;
        // Numbers follow the order of m_arrRfd, which ReadDataFiles has sorted.
        value(0, KV::IntToStr(i + 1), kRefValueColour);
        // The adjusted stake is for display; the record below keeps the stake as it was read.
        value(1, FormatReal(m_brokenChain.AdjustStake(point.stake, letter)), kRefValueColour);
        value(2, FormatReal(point.elevation), kRefValueColour);
        value(3, point.remark.IsEmpty() ? CString(L"无") : point.remark, kRefValueColour);
        double design = 0;
        // Where the design gives no elevation, the last row stays without a value and no record is
        // added, so m_arrRefPoint can be shorter than m_arrRfd.
        if (!m_sjgFile.ZdmCalSjElev(point.stake, design, true)) continue;
        RefPointRecord record;
        record.m_dStake = point.stake;
        // Design less reference elevation: 105.2 over a point at 103 shows 2.2, and a design below
        // the point gives a negative number.
        record.m_idText = value(4, FormatReal(design - point.elevation), kRefMarkColour);
        record.m_dElev = point.elevation;
        m_arrRefPoint.Add(record);
    }
}

// Adds a text turned by 90 degrees and centred on the position. The id comes back null if the text
// could not be added, and RemoveStakeLabel then skips it.
void CVSectionSketchMap::AddVerticalText(const AcGePoint3d& position, const CString& text, double height,
                                         AcDbObjectId& id) {
    id = AcDbObjectId::kNull;
    AcDbText* entity = new AcDbText();
    entity->setTextString(text);
    if (!m_idTextStyle.isNull()) entity->setTextStyle(m_idTextStyle);
    entity->setHeight(height);
    entity->setRotation(std::numbers::pi / 2);
    entity->setHorizontalMode(AcDb::kTextMid);
    entity->setVerticalMode(AcDb::kTextBase);
    entity->setPosition(position);
    // With a justification other than left on the baseline, the text is placed by its alignment
    // point, so setting the position alone would not be enough.
    entity->setAlignmentPoint(position);
    entity->setLayer(kSketchHeadLayer);
    if (KV::Append(entity, id) != Acad::eOk) {
        delete entity;
        id = AcDbObjectId::kNull;
        return;
    }
    entity->close();
    TagEntity(id);
}

namespace {

// The rows of the stake band below the head table's top.
double StakeRowY(const AcGePoint3d& base, int row) { return base.y - kHeadTop - kHeadRowHeight * (row - 0.5); }

} // namespace

// Writes just the stake text for the grade points; the record's other text ids are left unset.
// Existing labels are not looked for, so a second call would add the labels again.
void CVSectionSketchMap::LabelGradePoints() {
    for (int i = 0; i < m_sjgFile.gradePoints.GetSize(); ++i) {
        const ZDM::CBgsData& point = m_sjgFile.gradePoints[i];
        AcGePoint3d at;
        StakeElevToPoint(point.stake, point.elevation, at);
        // Only x is used from the converted point; the height comes from the stake row.
        at.y = StakeRowY(m_ptBase, 2);
        CString letter;
        StakeLabelRecord record;
        record.m_dStake = point.stake;
        record.m_dDesignElev = point.elevation;
        AddVerticalText(at, FormatReal(m_brokenChain.AdjustStake(point.stake, letter)), kRulerTextHeight,
                        record.m_idStakeText);
        m_arrStakeLabel.Add(record);
    }
}

// Both values must match, so one stake can carry labels at two elevations. When there is no match
// the array's size is returned, and callers compare against that instead of -1.
int CVSectionSketchMap::FindStakeLabel(double stake, double designElevation) const {
    const double precision = DL::GetDoublePrec(-1);
    for (int i = 0; i < m_arrStakeLabel.GetSize(); ++i) {
        const StakeLabelRecord& label = m_arrStakeLabel[i];
        if (std::fabs(label.m_dStake - stake) < precision &&
            std::fabs(label.m_dDesignElev - designElevation) < road::kSameElevation)
            return i;
    }
    return static_cast<int>(m_arrStakeLabel.GetSize());
}

// Without force, an existing label for the same stake and elevation is left alone and the result
// is false. The new record goes to the end of the array, so a caller that needs stake order has to
// sort afterwards.
bool CVSectionSketchMap::AddStakeLabel(double stake, double designElevation, bool force) {
    if (!force && FindStakeLabel(stake, designElevation) < m_arrStakeLabel.GetSize()) {
        DebugPrintf(L"\n 该标注已经存在:[%.3f,%.3f]", stake, designElevation);
        return false;
    }
    AcGePoint3d at;
    StakeElevToPoint(stake, designElevation, at);
    // Rows 2 to 5 hold the stake, design elevation, ground elevation and fill or cut, as in
    // kHeadTitles; rows 3 to 5 exist only when elevations are switched on.
    auto rowAt = [&](int row) { return AcGePoint3d(at.x, StakeRowY(m_ptBase, row), 0); };
    StakeLabelRecord record;
    record.m_dStake = stake;
    record.m_dDesignElev = designElevation;
    CString letter;
    AddVerticalText(rowAt(2), DL::TrimRight0(FormatReal(m_brokenChain.AdjustStake(stake, letter))), kRulerTextHeight,
                    record.m_idStakeText);
    if (m_dlgData.m_bBiaoGao) {
        AddVerticalText(rowAt(3), FormatReal(designElevation), kRulerTextHeight, record.m_idDesignText);
        double ground = 0;
        // Without a ground elevation there is no difference to show either, so rows 4 and 5 both
        // stay empty.
        if (m_zrgFile.ZdmCalZrElev(stake, ground)) {
            AddVerticalText(rowAt(4), FormatReal(ground), kRulerTextHeight, record.m_idGroundText);
            // Positive for fill and negative for cut: design 102 over ground 100 gives 2.
            AddVerticalText(rowAt(5), FormatReal(designElevation - ground), kRulerTextHeight,
                            record.m_idFillCutText);
        }
    }
    m_arrStakeLabel.Add(record);
    return true;
}

bool CVSectionSketchMap::RemoveStakeLabel(double stake, double designElevation) {
    const int at = FindStakeLabel(stake, designElevation);
    if (at >= m_arrStakeLabel.GetSize()) return false;
    // This refers into the array, so the texts are erased before RemoveAt takes the record away.
    const StakeLabelRecord& label = m_arrStakeLabel[at];
    for (const AcDbObjectId& id : {label.m_idStakeText, label.m_idGroundText, label.m_idDesignText,
                                   label.m_idFillCutText})
        if (!id.isNull() && id.isValid()) KV::Erase(id);
    m_arrStakeLabel.RemoveAt(at);
    return true;
}

// Rebuilds the labels between two stakes after the design line has changed there. The scans rely
// on m_arrStakeLabel being in stake order, which the end of this method restores.
void CVSectionSketchMap::RelabelRange(double fromStake, double toStake) {
    const double precision = DL::GetDoublePrec(-1);
    const int n = static_cast<int>(m_arrStakeLabel.GetSize());
    int first = 0;
    while (first < n && m_arrStakeLabel[first].m_dStake < fromStake - precision)
        ++first;
    if (first == n) return;
    // Finds the last label at the end stake: the first loop stops at the first label that reaches
    // it, the second passes labels equal to it, and one step back lands on the last of those. With
    // labels at 0, 20, 40, 60 and a range of 20 to 40, first is 1 and last ends as 2.
    int last = 0;
    while (last < n && m_arrStakeLabel[last].m_dStake < toStake - precision)
        ++last;
    if (last == n) return;
    while (last < n && m_arrStakeLabel[last].m_dStake < toStake + precision)
        ++last;
    --last;
    // Nothing is changed unless a label stands at the end stake itself. With labels at 0, 20, 60
    // and an end of 40, last falls back to the one at 20 and the method returns.
    if (m_arrStakeLabel[last].m_dStake < toStake - precision) return;

    // The records are copied because removing and adding labels shifts the indices in the array.
    std::vector<StakeLabelRecord> relabelled;
    for (int i = first; i <= last; ++i)
        relabelled.push_back(m_arrStakeLabel[i]);
    const ZDM::CBgsDataArray& grades = m_sjgFile.gradePoints;
    auto isGradePoint = [&](double stake) {
        for (int i = 0; i < grades.GetSize(); ++i)
            if (KV::IsDoubleEQ(grades[i].stake, stake, precision)) return true;
        return false;
    };
    for (const StakeLabelRecord& label : relabelled) {
        RemoveStakeLabel(label.m_dStake, label.m_dDesignElev);
        // Grade points are labelled from the design data in the loop further down; adding them
        // here too would double them.
        if (isGradePoint(label.m_dStake)) continue;
        double design = 0;
        // The old elevation is out of date, so it is calculated again. A stake the design line
        // gives no elevation for loses its label.
        if (m_sjgFile.ZdmCalSjElev(label.m_dStake, design, false)) AddStakeLabel(label.m_dStake, design, true);
    }
    // Takes in both ends of the range within the precision, including grade points that had no
    // label before.
    for (int i = 0; i < grades.GetSize(); ++i)
        if (grades[i].stake > fromStake - precision && grades[i].stake < toStake + precision)
            AddStakeLabel(grades[i].stake, grades[i].elevation, true);

    // The new labels were appended at the end, so the whole array is copied out, sorted by stake
    // and filled again; the scans of the next call depend on this.
    std::vector<StakeLabelRecord> ordered;
    for (int i = 0; i < m_arrStakeLabel.GetSize(); ++i)
        ordered.push_back(m_arrStakeLabel[i]);
    SortByStake(ordered, [](const StakeLabelRecord& label) { return label.m_dStake; });
    m_arrStakeLabel.RemoveAll();
    for (const StakeLabelRecord& label : ordered)
        m_arrStakeLabel.Add(label);
}

} // namespace gradeworks::sketch
