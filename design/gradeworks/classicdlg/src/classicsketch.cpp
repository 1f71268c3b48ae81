// The classic dialog's own profile sketch: the base point picked by the
// user, the head table with its ruler and stake band, the ground line, the
// design line with its vertical curves, the further design lines cut to the
// sketch's range and the reference point tables. Nothing is tagged and no
// record is written: the sketch lives in the dialog. Each layer is emptied
// before it is drawn again, sparing a sketch-based design's sketch.
#include "gradeworks/classicdlg/sqxdlg.h"
#include "gradeworks/sketch/sketchmap.h"

#include "gradeworks/sketch/sketchdocs.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/frame/texts.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "hostui/hostwnd.h"
#include "base/winconst.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gradeworks::classicdlg {

namespace {

constexpr const wchar_t* kClassicGroundLayer = sketch::kSketchLayerGround;
constexpr const wchar_t* kClassicDesignLayer = sketch::kSketchLayerDesign;
constexpr const wchar_t* kClassicCurveLayer = sketch::kSketchLayerCurve;
constexpr const wchar_t* kClassicHeadLayer = sketch::kSketchLayerHead;
constexpr const wchar_t* kClassicRefLayer = sketch::kSketchLayerRef;
constexpr const wchar_t* kClassicGridLayer = sketch::kSketchLayerGrid;
constexpr const wchar_t* kClassicHGridLayer = sketch::kSketchLayerHGrid;
constexpr const wchar_t* kClassicVGridLayer = sketch::kSketchLayerVGrid;
constexpr const wchar_t* kClassicBaseLayer = sketch::kSketchLayerBase;
// The separate sketch drawing in the temporary sketch folder.
constexpr const wchar_t* kClassicSketchDrawing = L"lpct.dwg";

// The circle is the sketch's anchor: its centre is read back by ReadBasePoint whenever something
// is drawn later, so its size has no effect on the layout.
constexpr double kClassicBaseRadius = 0.02;
// The origin stands for the start stake at the lowest elevation. It lies this far right of and
// above the base point, leaving the head table's rows below it.
constexpr double kClassicOriginOffset = 10;
constexpr double kClassicRowHeight = 15;
constexpr double kClassicTitleWidth = 45;
constexpr double kClassicTitleHeight = 6;
constexpr double kClassicRulerWidth = 1;
// Equal to the origin offset, so that a ruler tick lies level with the same elevation in the
// sketch. The two values have to change together.
constexpr double kClassicRulerFoot = 10;
constexpr double kClassicBandTextHeight = 2.5;
constexpr double kClassicRulerTextInset = 1.5;
// The middles of the second to fifth head rows, measured down from the base point: 15 + 7.5 =
// 22.5, then 15 more for each row. The first row belongs to the plan curve band.
constexpr double kClassicStakeRow = 22.5;
constexpr double kClassicDesignRow = 37.5;
constexpr double kClassicGroundRow = 52.5;
constexpr double kClassicFillCutRow = 67.5;
constexpr double kClassicGcpRadius = 9;
constexpr double kClassicRefRadius = 1.5;
constexpr double kClassicRefTitleWidth = 12;
constexpr double kClassicRefTableWidth = 60;
constexpr double kClassicRefRowHeight = 12;
constexpr double kClassicRefTextHeight = 6;
// Equal to the table's height, 5 rows of 12, so a table hung from this height ends exactly at the
// top of the elevation range.
constexpr double kClassicRefTableLift = 60;
constexpr int kClassicRefRows = 5;
constexpr const wchar_t* kClassicRefTitles[kClassicRefRows] = {L"编号", L"桩号", L"标高", L"备注", L"高差"};
constexpr const wchar_t* kClassicHeadTitles[] = {L"直线及平曲线", L"桩号", L"设计标高", L"自然标高", L"填挖高"};
// With the elevations switched off the first two titles are used, so the order of the titles
// matters.
constexpr int kClassicPlainRows = 2;
constexpr int kClassicElevationRows = 5;

constexpr unsigned short kClassicGroundColour = 1;
constexpr unsigned short kClassicDesignColour = 2;
constexpr unsigned short kClassicGcpColour = 1;
constexpr unsigned short kClassicCurveColour = 6;
constexpr unsigned short kClassicOtherLineColour = 7;
constexpr unsigned short kClassicTickColour = 90;
constexpr unsigned short kClassicRefColour = 6;
// The stake label interval when the settings hold none.
constexpr int kClassicDefaultInterval = 50;

// The line is not yet in a drawing; the caller owns it until it is appended.
AcDbLine* ClassicLine(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer) {
    auto* line = new AcDbLine(from, to);
    line->setLayer(layer);
    return line;
}

AcDbCircle* ClassicCircle(const AcGePoint3d& centre, double radius, const wchar_t* layer, unsigned short colour) {
    auto* circle = new AcDbCircle(centre, AcGeVector3d::kZAxis, radius);
    circle->setLayer(layer);
    // Colour 0 leaves the entity's colour as it was created.
    if (colour != 0) circle->setColorIndex(colour);
    return circle;
}

CString ClassicReal(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

// Appended at once; the entities are closed (or deleted) by then.
void AppendClassic(AcArray<AcDbEntity*>& entities) {
    AcDbObjectIdArray ids;
    DL::AddToModelSpace(entities, ids);
    // Reset because the pointers must not be used again after this call; the array itself can be
    // refilled.
    entities.setLogicalLength(0);
}

// Labels in ascending stake, the order of equal ones kept.
void SortClassicLabels(sketch::StakeLabelList& labels) {
    // UpdateStakeLabels stops at the first stake past its range and AddStakeLabel looks for its
    // place from the front, so both rely on this order.
    std::stable_sort(labels.GetData(), labels.GetData() + labels.GetSize(),
                     [](const sketch::StakeLabelRecord& a, const sketch::StakeLabelRecord& b) {
                         return a.m_dStake < b.m_dStake;
                     });
}

// The first regular stake of the band: the next multiple of the interval
// above the start stake.
double FirstRegularStake(double start, int interval) {
    // With start 120 and interval 50: 120 - 20 = 100, which lies below the start, so 150 is
    // returned. A start of exactly 100 also gives 150, as the start itself is not counted.
    const double whole = std::floor(start);
    double first = whole - std::fmod(whole, static_cast<double>(interval));
    if (first < start + DL::GetDoublePrec(-1)) first += interval;
    return first;
}

// A design cut to the range: its points strictly inside kept, and a point
// on each range end it reaches, at its own grade line's elevation there.
void ClipDesignToRange(ZDM::CZdmSjgFile& design, double from, double to) {
    const double precision = DL::GetDoublePrec(-1);
    const ZDM::CBgsDataArray& points = design.gradePoints;
    // With fewer than two points there is no grade line to cut, and the design stays as it is.
    if (points.GetSize() < 2) return;
    // Built apart from the design, because the elevations at the range ends are still worked out
    // from the uncut points.
    ZDM::CZdmSjgFile clipped;
    double elevation = 0;
    // Points at 0, 100 and 200 cut to 50 and 150 become 50, 100 and 150. A design that begins at
    // 60 gets no point at 50 and keeps its own start.
    if (points[0].stake < from + precision)
        clipped.gradePoints.Add(ZDM::CBgsData(from, design.ZdmCalSjElev(from, elevation, false) ? elevation : 0, 0));
    for (int i = 0; i < points.GetSize(); ++i) {
        if (points[i].stake >= from + precision && points[i].stake <= to - precision) clipped.gradePoints.Add(points[i]);
    }
    if (points[points.GetSize() - 1].stake > to - precision)
        clipped.gradePoints.Add(ZDM::CBgsData(to, design.ZdmCalSjElev(to, elevation, false) ? elevation : 0, 0));
    // Also replaces the array that the reference above stands for, so nothing may read the old
    // points after this.
    design = clipped;
}

} // namespace

// Returns false when the circle can't be opened, for instance because it was erased; the old base
// point and origin then stay as they were. Drawing code outside DrawSketch uses this as its test
// for an existing sketch.
bool CSqxDlg::ReadBasePoint() {
    AcDbCircle* circle = nullptr;
    if (acdbOpenObject(circle, m_idBaseCircle, AcDb::kForRead) != Acad::eOk || circle == nullptr) return false;
    m_ptBase = circle->center();
    circle->close();
    // Worked out again at each read, so that later drawing follows a circle that was moved.
    m_ptOrigin.set(m_ptBase.x + kClassicOriginOffset, m_ptBase.y + kClassicOriginOffset, 0);
    return true;
}

// False covers a missing name, a failed lock and failed erasures, but also a layer with nothing to
// select. It is therefore no sure sign of an error, and the drawing methods go on regardless.
bool CSqxDlg::EraseLayerEntities(const wchar_t* layer) {
    if (layer == nullptr || *layer == 0) return false;
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) {
        acutPrintf(L"\n程序内部错误：锁定文档失败。请重新启动对话框或者重新启动AutoCAD。");
        return false;
    }
    // Group code 8 filters by layer name; the 0 ends the list.
    modulekit::RbChain filter(acutBuildList(8, layer, 0));
    Tarvel::CAcSelSet set;
    if (set.filterOnlySelect(filter.get()) != Tarvel::CAcSelSet::kSelected) return false;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    int failures = 0;
    for (int i = 0; i < ids.length(); ++i) {
        // Skipped entities do not count as failures, so a layer shared with a sketch-based design
        // can still be reported as emptied.
        if (!ids[i].isValid() || sketch::IsSketchDesignEntity(ids[i])) continue;
        // One entity that can't be erased does not stop the rest; the failures are counted and
        // reported together after the loop.
        if (!KV::Erase(ids[i])) ++failures;
    }
    if (failures > 0) {
        acutPrintf(L"\n提示:删除 %s 层上的实体失败，有%d个实体无法删除.", layer, failures);
        acutPrintf(L"\n建议:请重新绘制草图,或者重新打开对话框.");
        return false;
    }
    acedUpdateDisplay();
    return true;
}

// Puts one text on the head layer, reading upwards and centred on the position. The id is null
// after any failure, which lets SetBandText try again on the next change of that text.
void CSqxDlg::AddVerticalText(const AcGePoint3d& position, const CString& text, double height, AcDbObjectId& id) {
    id.setNull();
    AcDbText* made = DL::CreateText(text.GetString(), position, height, DL::kBottomCenter, std::numbers::pi / 2,
                                    kClassicHeadLayer, m_idTextStyle);
    if (made == nullptr) return;
    if (KV::Append(made, id) != Acad::eOk) {
        delete made;
        id.setNull();
        return;
    }
    made->close();
}

void CSqxDlg::BuildStraightGrade() { sketch::BuildStraightGrade(m_zrgFile, m_sjgFile); }

void CSqxDlg::BuildGradeFromGround() { sketch::BuildGradeFromGround(m_zrgFile, m_dRRMinPC, m_sjgFile); }

// Runs in three stages: the data are loaded and checked, the user picks the base point, then the
// parts are drawn. The order of the last stage matters, because DrawDesignLine may build the
// design that the curves, head rows and reference tables are worked out from.
void CSqxDlg::DrawSketch() {
    if (acDocManager->curDocument() == nullptr) {
        ::MessageBox(GetSafeHwnd(), L"没有打开图形文件!", L"Tarvel市政提示", MB_OK | MB_ICONERROR | MB_TASKMODAL);
        return;
    }
    // DrawBandRows appends to this list, so records of the previous sketch have to go first; their
    // texts are erased with the head layer.
    m_arrStakeLabels.RemoveAll();
    UpdateData(TRUE);
    // A non-zero CMDACTIVE means a command is running, and its prompts would collide with the
    // point prompt below.
    int active = 0;
    KV::GetCADVar(L"CMDACTIVE", active);
    if (active != 0) {
        acutPrintf(L"\n 请结束当前命令再进行动态拉坡!");
        return;
    }
    if (!LoadPreData()) return;
    // The result is not needed: without curves the element stakes are empty, and the sketch is
    // drawn without their ticks and labels.
    LoadPlanCurves();
    // Curves taken from the drawing may belong to another road than the
    // ground line.
    if (m_arrQxData.GetSize() > 0 && m_strJdFile.IsEmpty() &&
        std::fabs(PlanCurveLength() - (m_dEndStake - m_dStartStake)) >= road::kSameLength &&
        ::MessageBox(GetSafeHwnd(),
                     L"提示：从图面提取到的平曲线总长度与自然标高文件不相同。\t\t\t\t\t\t\t\t\t\t\t\n"
                     L"有可能您所选择的自然标高文件不是与当前图形中主道路所对应的文件。\t\t\t\t\t\t\t\t\t\t\t\n"
                     L"\n是否继续绘制草图？",
                     L"Tarvel提示", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        // A refusal also drops the curves that were just read.
        m_arrQxData.RemoveAll();
        return;
    }
    if (!sketch::GetGroundElevationRange(m_zrgFile, m_nMinElev, m_nMaxElev))
        DebugPrintf(L"\nUnexpect cal range failed...");
    // Has to come before the lock, which is taken on the document that is current at that moment.
    if (m_bKaiXinTu) OpenSeparateSketchDrawing();
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) return;
    m_idTextStyle = DL::GetTextStyleID();
    // The layers must exist before anything is drawn, as an entity can't be set to a layer name
    // the drawing does not know.
    for (const sketch::SketchLayer& layer : sketch::kSketchLayers)
        KV::CreateLayer(layer.name, L"CONTINUOUS", layer.colour, false);
    if (m_idGcpMarker.isValid()) KV::Erase(m_idGcpMarker);

    // The prompt lets other messages through, so the dialog object may be gone when it returns.
    // The address is kept in a local and compared first; no member may be touched before that
    // comparison.
    CSqxDlg* const self = this;
    ads_point picked = {0, 0, 0};
    const int answer = acedGetPoint(nullptr, L"\n点取拉坡草图基点:", picked);
    // The dialog may have been closed while the point was asked for.
    if (SqxDlg() != self) {
        KV::ClearAcadCmdLine();
        return;
    }
    if (answer != RTNORM) {
        // A cancelled pick gives the dialog back to the user, with the old base circle and sketch
        // layers still in place.
        EnableWindow(TRUE);
        KV::ClearAcadCmdLine();
        return;
    }

    // From here on a new base point is certain, so the old circle can go.
    EraseLayerEntities(kClassicBaseLayer);
    // The picked height is dropped; the sketch is laid out flat at z = 0.
    m_ptBase.set(picked[0], picked[1], 0);
    m_ptOrigin.set(m_ptBase.x + kClassicOriginOffset, m_ptBase.y + kClassicOriginOffset, 0);
    {
        auto* circle = new AcDbCircle(m_ptBase, AcGeVector3d::kXAxis, kClassicBaseRadius);
        circle->setLayer(kClassicBaseLayer);
        // Appended directly rather than through AppendClassic, because the id is needed for
        // ReadBasePoint.
        if (KV::Append(circle, m_idBaseCircle) == Acad::eOk)
            circle->close();
        else
            delete circle;
    }
    DrawCurveElementLabels();
    // Emptied whether or not the grid is on, so that lines from an earlier sketch do not outlive a
    // cleared check box. The two densifications below are treated alike.
    EraseLayerEntities(kClassicGridLayer);
    if (m_bDrawGrid) DrawMainGrid();
    EraseLayerEntities(kClassicHGridLayer);
    if (m_bGridHJM) DrawHGrid();
    EraseLayerEntities(kClassicVGridLayer);
    if (m_bGridSJM) DrawVGrid();
    EraseLayerEntities(kClassicGroundLayer);
    DrawGroundLine();
    // Has to precede both DrawDesignLine and DrawVCurves, since the second adds the further design
    // lines to this same layer.
    EraseLayerEntities(kClassicDesignLayer);
    DrawDesignLine();
    EraseLayerEntities(kClassicCurveLayer);
    DrawVCurves();
    // Empties the head layer itself, which is why no erase stands before it.
    DrawHead();
    EraseLayerEntities(kClassicRefLayer);
    DrawRefPoints();

    m_bSketchDrawn = true;
    UpdateButtonState();
    FillGcpList();
    FillRefPointCombo();
    ZoomToDesignLine();
    for (int i = 0; i < m_sjgFile.gradePoints.GetSize(); ++i)
        RefreshGcpRow(i);
    ShowTotalFillCut();
    acutPrintf(L"\n");
    acedUpdateDisplay();
}

// A remembered .dwg that is still open is just activated. One that can't be activated, or an empty
// path, is replaced by the temporary folder; anything else is taken as a folder chosen earlier.
void CSqxDlg::OpenSeparateSketchDrawing() {
    if (KV::PathEndsWith(m_strSketchDwg.GetString(), L".dwg") && sketch::ActivateSketchDocument(m_strSketchDwg))
        return;
    if (KV::PathEndsWith(m_strSketchDwg.GetString(), L".dwg") || m_strSketchDwg.IsEmpty()) {
        CString folder;
        // Without a folder nothing is opened, and DrawSketch goes on in the current drawing.
        if (!sketch::GetSketchTempFolder(folder)) return;
        m_strSketchDwg = folder;
    }
    // The name is joined without a separator, so the folder has to end in one. The full path is
    // remembered, which lets the next sketch activate the same drawing.
    m_strSketchDwg += kClassicSketchDrawing;
    // A drawing left there by an earlier session would keep the new one
    // from taking its name.
    ::DeleteFile(m_strSketchDwg.GetString());
    sketch::NewSketchDocument(m_strSketchDwg.GetString());
}

void CSqxDlg::DrawHead() {
    // The four parts below all add to this layer and none of them empties it, so calling one alone
    // would lay its entities over the old ones.
    EraseLayerEntities(kClassicHeadLayer);
    DrawHeadTitles();
    DrawRuler();
    DrawHeadRows();
    DrawBandRows();
}

void CSqxDlg::DrawHeadTitles() {
    const AcGePoint3d& b = m_ptBase;
    // The same choice is made in DrawHeadRows; the two have to agree for the titles and rows to
    // line up.
    const int rows = m_bBiaoGao ? kClassicElevationRows : kClassicPlainRows;
    AcArray<AcDbEntity*> entities;
    for (int r = 0; r < rows; ++r) {
        // Each pass draws the top line of its row, and the bottom of the last row is closed after
        // the loop. Five rows reach 75 below the base point, two rows reach 30.
        const double top = b.y - kClassicRowHeight * r;
        entities.append(ClassicLine(AcGePoint3d(b.x - kClassicTitleWidth, top, 0), AcGePoint3d(b.x, top, 0),
                                    kClassicHeadLayer));
        entities.append(DL::CreateText(kClassicHeadTitles[r],
                                       AcGePoint3d(b.x - kClassicTitleWidth / 2, top - kClassicRowHeight / 2, 0),
                                       kClassicTitleHeight, DL::kMidCenter, 0, kClassicHeadLayer, m_idTextStyle));
    }
    const double bottom = b.y - kClassicRowHeight * rows;
    entities.append(ClassicLine(b, AcGePoint3d(b.x, bottom, 0), kClassicHeadLayer));
    entities.append(ClassicLine(AcGePoint3d(b.x - kClassicTitleWidth, bottom, 0),
                                AcGePoint3d(b.x - kClassicTitleWidth, b.y, 0), kClassicHeadLayer));
    entities.append(ClassicLine(AcGePoint3d(b.x - kClassicTitleWidth, bottom, 0), AcGePoint3d(b.x, bottom, 0),
                                kClassicHeadLayer));
    AppendClassic(entities);
}

void CSqxDlg::DrawRuler() {
    const AcGePoint3d& b = m_ptBase;
    const double foot = b.y + kClassicRulerFoot;
    // The elevation bounds are whole numbers, so the ruler begins and ends on a tick.
    const double height = (m_nMaxElev - m_nMinElev) * m_dVScale;
    AcArray<AcDbEntity*> entities;
    for (double x : {b.x, b.x - kClassicRulerWidth})
        entities.append(ClassicLine(AcGePoint3d(x, foot, 0), AcGePoint3d(x, foot + height, 0), kClassicHeadLayer));
    for (int e = m_nMinElev; e <= m_nMaxElev; ++e) {
        // With a lowest elevation of 95 and a vertical scale of 10, elevation 97 lies 20 above the
        // foot. Both bounds get a tick, so 95 to 100 makes six.
        const double y = foot + (e - m_nMinElev) * m_dVScale;
        entities.append(
            ClassicLine(AcGePoint3d(b.x - kClassicRulerWidth, y, 0), AcGePoint3d(b.x, y, 0), kClassicHeadLayer));
        CString text;
        text.Format(L"%d", e);
        entities.append(DL::CreateText(text.GetString(), AcGePoint3d(b.x - kClassicRulerTextInset, y, 0),
                                       kClassicBandTextHeight, DL::kMidRight, 0, kClassicHeadLayer, m_idTextStyle));
    }
    AppendClassic(entities);
}

void CSqxDlg::DrawHeadRows() {
    const double length = (m_dEndStake - m_dStartStake) * m_dHScale;
    // One line more than there are rows, to close the last one.
    const int lines = (m_bBiaoGao ? kClassicElevationRows : kClassicPlainRows) + 1;
    AcArray<AcDbEntity*> entities;
    for (int j = 0; j < lines; ++j) {
        const double y = m_ptBase.y - kClassicRowHeight * j;
        // Starts at the origin, 10 right of the title block, so that x stands for the same stake
        // in the rows as in the sketch above.
        entities.append(
            ClassicLine(AcGePoint3d(m_ptOrigin.x, y, 0), AcGePoint3d(m_ptOrigin.x + length, y, 0), kClassicHeadLayer));
    }
    AppendClassic(entities);
}

// The kinds are 0 stake, 1 design, 2 ground and 3 design minus ground; another value does nothing.
// The id of a new text is written into the record, so the caller has to pass the record it keeps
// or add it to the list afterwards.
void CSqxDlg::SetBandText(sketch::StakeLabelRecord& label, int kind, const CString& text) {
    static constexpr double kRows[] = {kClassicStakeRow, kClassicDesignRow, kClassicGroundRow, kClassicFillCutRow};
    // In the same order as the row offsets above; the kind indexes both arrays.
    AcDbObjectId* ids[] = {&label.m_idStakeText, &label.m_idDesignText, &label.m_idGroundText, &label.m_idFillCutText};
    if (kind < 0 || kind > 3) return;
    AcDbObjectId& id = *ids[kind];
    AcDbText* existing = nullptr;
    // A text that is still in the drawing is rewritten where it stands. One that was never made or
    // has been erased is created anew below.
    if (!id.isNull() && !id.isErased() && acdbOpenObject(existing, id, AcDb::kForWrite) == Acad::eOk &&
        existing != nullptr) {
        existing->setTextString(text.GetString());
        existing->close();
        return;
    }
    // With start stake 100 and a horizontal scale of 0.5, stake 150 lies 25 right of the origin.
    const AcGePoint3d at(m_ptOrigin.x + (label.m_dStake - m_dStartStake) * m_dHScale, m_ptBase.y - kRows[kind], 0);
    AddVerticalText(at, text, kClassicBandTextHeight, id);
}

// Labels come from three sources in turn: the grade points, the plan curve elements and the
// regular stakes. The records are put in stake order at the end.
void CSqxDlg::DrawBandRows() {
    const ZDM::CBgsDataArray& gcps = m_sjgFile.gradePoints;
    if (gcps.GetSize() < 2) return;
    DrawPlanCurveBand();
    CStakeDimBaseSet dims;
    dims.GetSet();
    const int interval = dims.m_nWholeInterval > 0 ? dims.m_nWholeInterval : kClassicDefaultInterval;
    // The elevation rows of a label: design, ground and their difference.
    auto elevationTexts = [&](sketch::StakeLabelRecord& label, double design) {
        label.m_dDesignElev = design;
        SetBandText(label, 1, ClassicReal(design));
        double ground = 0;
        // Where the ground line has no elevation, the ground and difference rows stay blank while
        // the design stays shown.
        if (!m_zrgFile.ZdmCalZrElev(label.m_dStake, ground)) return;
        SetBandText(label, 2, ClassicReal(ground));
        // Positive where the design lies above the ground: 12.5 over 10 gives 2.500, a fill; a cut
        // is negative.
        SetBandText(label, 3, ClassicReal(design - ground));
    };
    for (int i = 0; i < gcps.GetSize(); ++i) {
        sketch::StakeLabelRecord label;
        label.m_dStake = gcps[i].stake;
        label.m_dDesignElev = gcps[i].elevation;
        SetBandText(label, 0, ClassicReal(label.m_dStake));
        if (m_bBiaoGao) elevationTexts(label, gcps[i].elevation);
        // Added after its texts are made, so that the stored record carries their ids.
        m_arrStakeLabels.Add(label);
    }
    // The plan curve elements' ends (and an arc's middle), each with a tick
    // through the plan curve band; a stake labelled already keeps its label.
    AcArray<AcDbEntity*> ticks;
    for (int i = 0; i < m_arrEntStakes.GetSize(); ++i) {
        const ZDM::EntStake& element = m_arrEntStakes[i];
        const double stakes[] = {element.m_dStartStake, (element.m_dStartStake + element.m_dEndStake) / 2,
                                 element.m_dEndStake};
        for (int k = 0; k < 3; ++k) {
            // The middle stake counts for arcs alone; other elements are marked at their two ends.
            if (k == 1 && !element.m_bArc) continue;
            const double stake = stakes[k];
            const double x = m_ptOrigin.x + (stake - m_dStartStake) * m_dHScale;
            auto* tick = ClassicLine(AcGePoint3d(x, m_ptBase.y - kClassicRowHeight, 0), AcGePoint3d(x, m_ptBase.y, 0),
                                     kClassicHeadLayer);
            tick->setColorIndex(kClassicTickColour);
            ticks.append(tick);
            // Checked after the tick is made, so a stake that already has a label still gets its
            // mark.
            if (FindStakeLabel(stake) >= 0) continue;
            sketch::StakeLabelRecord label;
            label.m_dStake = stake;
            SetBandText(label, 0, ClassicReal(stake));
            double design = 0;
            if (m_bBiaoGao && m_sjgFile.ZdmCalSjElev(stake, design, false)) elevationTexts(label, design);
            m_arrStakeLabels.Add(label);
        }
    }
    // The end stake is left out here, even when it is a multiple of the interval.
    for (double stake = FirstRegularStake(m_dStartStake, interval); stake < m_dEndStake; stake += interval) {
        sketch::StakeLabelRecord label;
        label.m_dStake = stake;
        CString text;
        // Nothing is lost in the cast, as these stakes are whole multiples of a whole interval.
        text.Format(L"%d", static_cast<int>(stake));
        SetBandText(label, 0, text);
        double design = 0;
        if (m_bBiaoGao && m_sjgFile.ZdmCalSjElev(stake, design, false)) elevationTexts(label, design);
        m_arrStakeLabels.Add(label);
    }
    SortClassicLabels(m_arrStakeLabels);
    AppendClassic(ticks);
}

// Looks through the whole list and returns the first match or -1. It does not rely on the order,
// because DrawBandRows calls it before the labels are sorted.
int CSqxDlg::FindStakeLabel(double stake) const {
    const double precision = DL::GetDoublePrec(-1);
    for (int i = 0; i < m_arrStakeLabels.GetSize(); ++i)
        if (std::fabs(m_arrStakeLabels[i].m_dStake - stake) < precision) return i;
    return -1;
}

bool CSqxDlg::AddStakeLabel(double stake) {
    if (FindStakeLabel(stake) >= 0) return false;
    const double precision = DL::GetDoublePrec(-1);
    // Ends behind the last label not above the new stake: with labels at 0, 50 and 100, stake 70
    // goes in at index 2.
    int at = 0;
    while (at < m_arrStakeLabels.GetSize() && m_arrStakeLabels[at].m_dStake - stake <= precision) ++at;
    sketch::StakeLabelRecord label;
    label.m_dStake = stake;
    SetBandText(label, 0, DL::TrimRight0(stake));
    double design = 0, ground = 0;
    // The design and ground rows are filled as far as elevations exist; a stake without a design
    // elevation gets its stake text alone.
    if (m_bBiaoGao && m_sjgFile.ZdmCalSjElev(stake, design, false)) {
        label.m_dDesignElev = design;
        SetBandText(label, 1, ClassicReal(design));
        if (m_zrgFile.ZdmCalZrElev(stake, ground)) {
            SetBandText(label, 2, ClassicReal(ground));
            SetBandText(label, 3, ClassicReal(design - ground));
        }
    }
    // Inserted in its place rather than appended, which keeps the list ascending without another
    // sort.
    m_arrStakeLabels.InsertAt(at, label);
    return true;
}

bool CSqxDlg::RemoveStakeLabel(double stake) {
    const int at = FindStakeLabel(stake);
    if (at < 0) return false;
    const sketch::StakeLabelRecord& label = m_arrStakeLabels[at];
    // Rows that were never drawn have null ids and are passed over. The texts go before the
    // record, since the reference into the list is no longer good after RemoveAt.
    for (const AcDbObjectId& id : {label.m_idStakeText, label.m_idDesignText, label.m_idGroundText, label.m_idFillCutText})
        if (id.isValid()) KV::Erase(id);
    m_arrStakeLabels.RemoveAt(at);
    return true;
}

// Brings the labels between two stakes up to date with a changed design. Design and difference
// texts are rewritten, while stake and ground texts, which a design change leaves alone, are made
// again just when they are missing.
void CSqxDlg::UpdateStakeLabels(double fromStake, double toStake) {
    const double precision = DL::GetDoublePrec(-1);
    for (int i = 0; i < m_arrStakeLabels.GetSize(); ++i) {
        sketch::StakeLabelRecord& label = m_arrStakeLabels[i];
        // Can stop here because the list is in ascending order.
        if (label.m_dStake > toStake + precision) break;
        double design = 0;
        // A label within the tolerance of either end still counts as inside the range. One the
        // design does not reach keeps its old texts.
        if (label.m_dStake <= fromStake - precision || !m_sjgFile.ZdmCalSjElev(label.m_dStake, design, false)) continue;
        label.m_dDesignElev = design;
        if (m_bBiaoGao) SetBandText(label, 1, ClassicReal(design));
        AcDbText* text = nullptr;
        // Opened merely to learn whether the text still exists, and closed at once.
        if (acdbOpenObject(text, label.m_idStakeText, AcDb::kForRead) == Acad::eOk && text != nullptr)
            text->close();
        else
            SetBandText(label, 0, DL::TrimRight0(label.m_dStake));
        double ground = 0;
        if (!m_bBiaoGao || !m_zrgFile.ZdmCalZrElev(label.m_dStake, ground)) continue;
        if (acdbOpenObject(text, label.m_idGroundText, AcDb::kForRead) == Acad::eOk && text != nullptr)
            text->close();
        else
            SetBandText(label, 2, ClassicReal(ground));
        SetBandText(label, 3, ClassicReal(design - ground));
    }
}

// Works on the design passed in rather than on m_sjgFile, so the tables can show the differences
// for another state of the design.
void CSqxDlg::UpdateRefPointLabels(const ZDM::CZdmSjgFile& data) {
    for (int i = 0; i < m_arrRefLabels.GetSize(); ++i) {
        const sketch::RefPointRecord& record = m_arrRefLabels[i];
        AcDbText* text = nullptr;
        if (!record.m_idText.isValid() || acdbOpenObject(text, record.m_idText, AcDb::kForWrite) != Acad::eOk ||
            text == nullptr)
            continue;
        double design = 0;
        // Without a design elevation the old text stays, but the text is open for writing either
        // way and has to be closed below.
        if (data.ZdmCalSjElev(record.m_dStake, design, true))
            text->setTextString(ClassicReal(design - record.m_dElev).GetString());
        text->close();
    }
}

void CSqxDlg::DrawGroundLine() {
    if (m_zrgFile.groundPoints.GetSize() < 2) return;
    AcDbPolyline* line = m_zrgFile.GetNtrlPLine(m_ptOrigin, m_dHScale, m_dVScale, m_dStartStake, m_nMinElev);
    if (line == nullptr) return;
    line->setLayer(kClassicGroundLayer);
    line->setColorIndex(kClassicGroundColour);
    // Not sent through AppendClassic, because the line's id is kept in m_idGroundLine.
    if (KV::Append(line, m_idGroundLine) == Acad::eOk)
        line->close();
    else
        delete line;
}

void CSqxDlg::DrawDesignLine() {
    if (m_sjgFile.gradePoints.GetSize() < 2) {
        // A single leftover point is no grade, so it is cleared before a design is built: from the
        // ground when m_bShowMinLength is set, otherwise as a straight grade. This changes
        // m_sjgFile itself, not just the drawing.
        m_sjgFile.RemoveAll();
        if (m_bShowMinLength)
            BuildGradeFromGround();
        else
            BuildStraightGrade();
    }
    AcDbPolyline* line = m_sjgFile.GetDsgnLine(m_ptOrigin, m_dHScale, m_dVScale, m_dStartStake, m_nMinElev);
    if (line == nullptr) return;
    line->setLayer(kClassicDesignLayer);
    line->setColorIndex(kClassicDesignColour);
    AcArray<AcDbEntity*> entities;
    entities.append(line);
    AcGePoint3d vertex;
    // Puts a circle around each vertex. The line is read here, before AppendClassic, as it must
    // not be touched afterwards.
    for (unsigned int i = 0; i < line->numVerts(); ++i) {
        line->getPointAt(i, vertex);
        entities.append(ClassicCircle(vertex, kClassicGcpRadius, kClassicDesignLayer, kClassicGcpColour));
    }
    // Adds its labels to the design layer by itself, so that layer has to be emptied before this
    // method runs, not after.
    DrawGradeLabels();
    AppendClassic(entities);
}

void CSqxDlg::DrawVCurves() {
    AcArray<AcDbEntity*> entities;
    auto curves = [&](const ZDM::CZdmSjgFile& design, unsigned short colour, bool marked) {
        // The first and last grade points have no second grade to join and so no curve: four
        // points give curves at 1 and 2.
        for (int i = 1; i + 1 < design.gradePoints.GetSize(); ++i) {
            AcDbPolyline* curve =
                design.GetVtclCurve(m_ptOrigin, m_dHScale, m_dVScale, m_dStartStake, m_nMinElev, i);
            if (curve == nullptr) continue;
            curve->setLayer(kClassicCurveLayer);
            curve->setColorIndex(colour);
            entities.append(curve);
            // The check for no vertices also keeps numVerts() - 1, which is unsigned, from
            // wrapping round.
            if (!marked || curve->numVerts() == 0) continue;
            AcGePoint3d start, end;
            curve->getPointAt(0, start);
            curve->getPointAt(curve->numVerts() - 1, end);
            entities.append(CreateVCurveEndMark(start, true));
            entities.append(CreateVCurveEndMark(end, false));
        }
    };
    curves(m_sjgFile, kClassicCurveColour, true);
    // Begins at 1: path 0 is not read here, and the dialog's main design is drawn from m_sjgFile.
    // A file that can't be read is passed over.
    for (int p = 1; p < m_arrBgsPaths.GetSize(); ++p) {
        ZDM::CZdmSjgFile other;
        if (!other.Read(m_arrBgsPaths[p], nullptr)) continue;
        // Needed before the cut, which takes the first and last points as the ends of the design.
        other.SortBgsArray();
        ClipDesignToRange(other, m_dStartStake, m_dEndStake);
        // A design wholly outside the range is left with a single point by the cut and is dropped
        // here: one from 300 to 400 cut to 0 and 200 keeps just the point at 200.
        if (other.gradePoints.GetSize() < 2) continue;
        AcDbPolyline* line = other.GetDsgnLine(m_ptOrigin, m_dHScale, m_dVScale, m_dStartStake, m_nMinElev);
        if (line != nullptr) {
            line->setLayer(kClassicDesignLayer);
            line->setColorIndex(kClassicOtherLineColour);
            entities.append(line);
        }
        // Further designs share one colour for line and curves and get no end marks, which sets
        // them apart from the dialog's own.
        curves(other, kClassicOtherLineColour, false);
    }
    AppendClassic(entities);
}

void CSqxDlg::DrawRefPoints() {
    // The records point at texts on the reference layer, which the caller has emptied, so they go
    // even when there are no points to draw.
    m_arrRefLabels.RemoveAll();
    if (m_arrRfd.GetSize() == 0) return;
    // All tables hang from one height, whatever their points' elevations: with a range of 95 to
    // 100 and a scale of 10 that is 110 above the origin.
    const double top = m_ptOrigin.y + (m_nMaxElev - m_nMinElev) * m_dVScale + kClassicRefTableLift;
    AcArray<AcDbEntity*> entities;
    auto text = [&](const CString& value, const AcGePoint3d& at) {
        entities.append(DL::CreateText(value.GetString(), at, kClassicRefTextHeight, DL::kMidCenter, 0, kClassicRefLayer,
                                       m_idTextStyle));
    };
    for (int i = 0; i < m_arrRfd.GetSize(); ++i) {
        const ZDM::CRfdData& point = m_arrRfd[i];
        const AcGePoint3d p = SketchPoint(point.stake, point.elevation);
        entities.append(ClassicCircle(p, kClassicRefRadius, kClassicRefLayer, kClassicRefColour));
        entities.append(ClassicLine(p, AcGePoint3d(p.x, top, 0), kClassicRefLayer));
        // Six lines for five rows, the last one closing the table.
        for (int j = 0; j <= kClassicRefRows; ++j) {
            const double y = top - kClassicRefRowHeight * j;
            entities.append(
                ClassicLine(AcGePoint3d(p.x, y, 0), AcGePoint3d(p.x + kClassicRefTableWidth, y, 0), kClassicRefLayer));
        }
        for (double x : {p.x + kClassicRefTableWidth, p.x + kClassicRefTitleWidth, p.x})
            entities.append(ClassicLine(AcGePoint3d(x, top, 0),
                                        AcGePoint3d(x, top - kClassicRefRowHeight * kClassicRefRows, 0),
                                        kClassicRefLayer));
        const double titleX = p.x + kClassicRefTitleWidth / 2;
        // The value column runs from 12 to 60 right of the point, so its middle is at (12 + 60) /
        // 2 = 36.
        const double valueX = p.x + (kClassicRefTitleWidth + kClassicRefTableWidth) / 2;
        // The middle of row j: 6 below the top for row 0 and 54 below it for row 4.
        auto rowY = [&](int j) { return top - kClassicRefRowHeight / 2 - kClassicRefRowHeight * j; };
        for (int j = 0; j < kClassicRefRows; ++j)
            text(kClassicRefTitles[j], AcGePoint3d(titleX, rowY(j), 0));
        CString number;
        number.Format(L"%d", i + 1);
        text(number, AcGePoint3d(valueX, rowY(0), 0));
        text(ClassicReal(point.stake), AcGePoint3d(valueX, rowY(1), 0));
        text(ClassicReal(point.elevation), AcGePoint3d(valueX, rowY(2), 0));
        text(point.remark.IsEmpty() ? CString(L"无") : point.remark, AcGePoint3d(valueX, rowY(3), 0));
        double design = 0;
        // Beyond the design the difference cell stays blank and no record is kept, so
        // UpdateRefPointLabels passes this point by.
        if (!m_sjgFile.ZdmCalSjElev(point.stake, design, true)) continue;
        // Made apart from the other texts because its id has to be kept for later updates, and
        // AppendClassic does not hand ids back.
        AcDbText* difference =
            DL::CreateText(ClassicReal(design - point.elevation).GetString(), AcGePoint3d(valueX, rowY(4), 0),
                           kClassicRefTextHeight, DL::kMidCenter, 0, kClassicRefLayer, m_idTextStyle);
        if (difference == nullptr) continue;
        difference->setColorIndex(kClassicRefColour);
        sketch::RefPointRecord record;
        record.m_dStake = point.stake;
        record.m_dElev = point.elevation;
        if (KV::Append(difference, record.m_idText) == Acad::eOk) {
            difference->close();
            // Recorded after a successful append, so that each record refers to a text that was
            // really added to the drawing.
            m_arrRefLabels.Add(record);
        } else {
            delete difference;
        }
    }
    AppendClassic(entities);
}

} // namespace gradeworks::classicdlg
