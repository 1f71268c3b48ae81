// The contour tools: points along the contours, the quick move of a
// layer's curves to the natural contour layer, and the elevation check with
// its review.
#include "cutfill/networks/contourtools.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/frame/cadview.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "editorkit/blinker.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/vector3d.h"

#include <cwchar>
#include <memory>

namespace cutfill {
namespace {

// Two elevations of a deletion are one within this.
constexpr double kSameContourElevation = road::kSameElevation;
// An entity type filter takes wildcards and commas as alternatives; *POLYLINE matches both
// POLYLINE and LWPOLYLINE.
constexpr const wchar_t* kContourTypes = L"LINE,ARC,SPLINE,*POLYLINE";

// What belongs to one kind: the layer of its contours, the application name its points' elevations
// are stored under, and the layer of those points.
struct KindRow {
    const wchar_t* contours;
    const wchar_t* app;
    const wchar_t* points;
};
// Indexed directly by kind, so callers must pass 0 or 1. The point layers are in upper case in the
// deletion filter below; layer names do not depend on case.
constexpr KindRow kKinds[2] = {{L"PP-DX-DGXZ", L"ZRBG", L"pp-dx-pt"}, {L"PP-DX-DGXS", L"SJBG", L"pp-sj-pt"}};

modulekit::RbChain ContourFilter(const wchar_t* layer) {
    return modulekit::RbChain(acutBuildList(RTDXF0, kContourTypes, 8, layer, 0));
}

// The elevation of a contour: its start's z.
bool ContourElevation(AcDbObjectId id, double& z) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
    AcGePoint3d start;
    const bool ok = curve->getStartPoint(start) == Acad::eOk;
    curve->close();
    // The start stands for the whole curve, so a sloping line is judged by its first point. The
    // value counts only when the result is true.
    z = start.z;
    return ok;
}

// The plan distance from the point to the curve.
bool PlanDistance(const AcDbCurve* curve, const AcGePoint3d& point, double& distance) {
    AcGePoint3d near;
    // Projecting along the Z axis keeps the curve's elevation out of the search: a point at z 5
    // straight below a contour at 100 has distance 0.
    if (curve->getClosestPointTo(point, AcGeVector3d::kZAxis, near) != Acad::eOk) return false;
    distance = AcGePoint2d(near.x, near.y).distanceTo(AcGePoint2d(point.x, point.y));
    return true;
}

// A label's value: its leading number; false for a text that is none.
bool LabelValue(const wchar_t* text, double& value) {
    if (text == nullptr) return false;
    CString lead(text);
    lead.TrimLeft();
    // "100.5m" gives "100.5", while "H=100" gives an empty lead. The characters are only collected
    // here; whether they form a number is left to ReadPlainNumber.
    int n = 0;
    while (n < lead.GetLength() && std::wcschr(L"+-.0123456789", lead[n]) != nullptr)
        ++n;
    return KV::ReadPlainNumber(lead.Left(n), value);
}

void Unhighlight(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return;
    entity->unhighlight();
    entity->close();
}

} // namespace

bool ContainsValue(const AcGeDoubleArray& values, double value, double tolerance) {
    for (int i = 0; i < values.length(); ++i)
        if (KV::IsDoubleEQ(values[i], value, tolerance)) return true;
    return false;
}

// Samples every contour of the kind in the drawing and places a point at each sample, its z also
// stored as extended data under the kind's application name. The result is 0 when the spacing
// prompt is left, RTERROR without contours and RTNORM otherwise, also after a break with Esc,
// which keeps the points placed so far.
int DisperseContours(int kind) {
    const KindRow& row = kKinds[kind];
    Tarvel::CAcUiPrDoubleDef spacing(L"\n请输入离散点间距", nullptr, 3, 10.0);
    spacing.setAllowNone(true);
    if (spacing.go() != Tarvel::CAcUiPrBase::kNormal) return 0;
    const modulekit::RbChain filter = ContourFilter(row.contours);
    Tarvel::CAcSelSet contours;
    contours.allSelect(filter.get());
    acedSSSetFirst(nullptr, nullptr);
    AcDbObjectIdArray ids;
    contours.asArray(ids);
    if (ids.isEmpty()) {
        acutPrintf(L"\n图面上没有等高线，请生成等高线以后重试。");
        return RTERROR;
    }
    acedSetStatusBarProgressMeter(L"正在进行离散, ESC退出", 0, ids.length());
    for (int i = 0; i < ids.length(); ++i) {
        if (acedUsrBrk()) break;
        acedSetStatusBarProgressMeterPos(i);
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3dArray samples;
        CurvePub::GetSamplePoints(curve, samples, spacing.value(), 1.0);
        // The samples are copies, so the contour can be closed before model space is changed.
        curve->close();
        for (int j = 0; j < samples.length(); ++j) {
            auto* point = new AcDbPoint(samples[j]);
            point->setLayer(row.points);
            AcDbObjectId id;
            if (Tarvel::addToModelSpaceAndClose(point, id) != Acad::eOk) {
                // A point that was not added has no owner in the database and is deleted here.
                delete point;
                continue;
            }
            AcDbEntity* open = nullptr;
            if (acdbOpenObject(open, id, AcDb::kForWrite) != Acad::eOk) continue;
            // The application name has to be registered in the drawing before data under it is
            // accepted.
            acdbRegApp(row.app);
            // EraseContoursWithLabels selects points by this application name and reads the 1040
            // value back as their elevation, so the two must change together.
            modulekit::RbChain data(
                acutBuildList(1001, row.app, 1002, L"{", 1040, samples[j].z, 1002, L"}", 0));
            open->setXData(data.get());
            open->close();
        }
    }
    acedRestoreStatusBar();
    return RTNORM;
}

void QuickConvert() {
    ads_name picked;
    ads_point at;
    if (acedEntSel(L"\n选择样线:", picked, at) != RTNORM) return;
    AcDbObjectId sampleId;
    if (acdbGetObjectId(sampleId, picked) != Acad::eOk) return;
    AcDbEntity* sample = nullptr;
    if (acdbOpenObject(sample, sampleId, AcDb::kForRead) != Acad::eOk) return;
    // The name is copied because it is needed for the filter and the prompt after the sample is
    // closed.
    const CString layer = sample->layer().kwszPtr();
    sample->close();
    const modulekit::RbChain filter = ContourFilter(layer);
    CString prompt;
    prompt.Format(L"\n选择%s层的LINE,SPLINE,POLYLINE,LWPOLYLINE,ARC:", layer.GetString());
    ArxDbgSelSet chosen;
    // The filter admits only curves on the sample's layer, so a window over several layers moves
    // none of the others.
    if (chosen.userSelect(prompt, nullptr, filter.get()) != ArxDbgSelSet::kSelected) return;
    AcDbObjectIdArray ids;
    chosen.asArray(ids);
    if (ids.isEmpty()) return;
    acedSetStatusBarProgressMeter(L"正在转化, ESC退出", 0, ids.length());
    int done = 0;
    for (int i = 0; i < ids.length(); ++i) {
        if (acedUsrBrk()) break;
        // A curve that does not open for write (on a locked layer, say) is skipped.
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        curve->setLayer(L"PP-DX-DGXZ");
        curve->close();
        // The bar counts moved curves, not visited ones, and stops short of its end when some were
        // skipped.
        acedSetStatusBarProgressMeterPos(++done);
    }
    acedRestoreStatusBar();
}

// The contours go first, leaving behind copies and a list of their levels; labels and points are
// then matched against both. A contour that does not open for write adds neither, so nothing is
// removed on its account. The level and the distance are tested separately: with contours at 100
// and 105 erased, a label 105 near the one at 100 goes too.
bool EraseContoursWithLabels(const AcDbObjectIdArray& contours, int kind) {
    // The deleted contours, kept as copies to measure against.
    std::vector<std::unique_ptr<AcDbCurve>> erased;
    AcGeDoubleArray levels;
    for (int i = 0; i < contours.length(); ++i) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, contours[i], AcDb::kForWrite) != Acad::eOk) continue;
        AcGePoint3d start;
        // Each level is kept once: starts at 100, 100 and 105 leave two entries.
        if (curve->getStartPoint(start) == Acad::eOk &&
            !ContainsValue(levels, start.z, kSameContourElevation))
            levels.append(start.z);
        // The copy is made before the erase and belongs to the vector, not to the drawing, so
        // distances can still be measured once the original is gone.
        if (auto* copy = AcDbCurve::cast(curve->clone())) erased.emplace_back(copy);
        curve->erase();
        curve->close();
    }
    auto nearErased = [&](const AcGePoint3d& at, double within) {
        for (const auto& curve : erased) {
            double distance = 0;
            if (PlanDistance(curve.get(), at, distance) && distance <= within) return true;
        }
        return false;
    };
    // Labels of those elevations near them.
    {
        // Natural contours have their labels looked for on the natural layer only, design contours
        // on both layers.
        modulekit::RbChain filter(kind == 0 ? acutBuildList(RTDXF0, L"Text", 8, L"PP-DX-DGXZ", 0)
                                            : acutBuildList(RTDXF0, L"Text", -4, L"<OR", 8, L"PP-DX-DGXS", 8,
                                                            L"PP-DX-DGXZ", -4, L"OR>", 0));
        ArxDbgSelSet labels;
        labels.allSelect(filter.get());
        AcDbObjectIdArray ids;
        labels.asArray(ids);
        for (int i = 0; i < ids.length(); ++i) {
            AcDbText* text = nullptr;
            if (acdbOpenObject(text, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
            double value = 0;
            if (LabelValue(text->textStringConst(), value) &&
                ContainsValue(levels, value, kSameContourElevation) &&
                nearErased(text->position(), 2 * text->height()))
                text->erase();
            text->close();
        }
    }
    // Elevation points on them.
    {
        const wchar_t* app = kKinds[kind].app;
        // The -3 group limits the selection to points with data under this application name, so
        // points of the other kind on a shared layer stay out.
        modulekit::RbChain filter(
            kind == 0 ? acutBuildList(RTDXF0, L"Point", 8, L"PP-DX-PT", -3, 1001, app, 0)
                      : acutBuildList(RTDXF0, L"Point", 8, L"PP-SJ-PT,PP-DX-PT", -3, 1001, app, 0));
        ArxDbgSelSet points;
        points.allSelect(filter.get());
        AcDbObjectIdArray ids;
        points.asArray(ids);
        for (int i = 0; i < ids.length(); ++i) {
            OxData data(ids[i]);
            double value = 0;
            if (data.GetxData(app, 1040, value, 0) != 0) {
                DebugPrintf(L"\nUnexpect get xdata faild...");
                continue;
            }
            AcDbPoint* point = nullptr;
            if (acdbOpenObject(point, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
            // The level compared is the stored value, not the point's z.
            if (ContainsValue(levels, value, kSameContourElevation) &&
                nearErased(point->position(), kOnContour))
                point->erase();
            point->close();
        }
    }
    return true;
}

// Asks for contours and a range, reports how many lie outside it and steps through those one by
// one. The result is 0 when a limit prompt is left, RTERROR when nothing was chosen and RTNORM
// otherwise.
int CheckContourElevations(int kind) {
    const KindRow& row = kKinds[kind];
    const modulekit::RbChain filter = ContourFilter(row.contours);
    Tarvel::CAcSelSet chosen;
    chosen.userSelect(kind == 0 ? L"\n请选择需要检查标高的自然等高线:" : L"\n请选择需要检查标高的设计等高线:",
                      nullptr, filter.get());
    AcDbObjectIdArray ids;
    chosen.asArray(ids);
    // A cancelled selection also ends here, as its status is not looked at.
    if (ids.isEmpty()) {
        acutPrintf(L"\n没有选中符合条件的等高线。");
        return RTERROR;
    }
    double lowest = 0, highest = 0;
    // Both limits are asked again until the highest is truly above the lowest; equal values are
    // refused too.
    for (;;) {
        Tarvel::CAcUiPrDouble minimum(L"\n请输入最小控制标高", nullptr, 0);
        if (minimum.go() != Tarvel::CAcUiPrBase::kNormal) return 0;
        Tarvel::CAcUiPrDouble maximum(L"\n请输入最大控制标高", nullptr, 0);
        if (maximum.go() != Tarvel::CAcUiPrBase::kNormal) return 0;
        lowest = minimum.value();
        highest = maximum.value();
        if (highest > lowest) break;
        acutPrintf(L"\n输入错误,最小控制标高应小于最大控制标高,请重新输入.");
    }
    AcDbObjectIdArray invalid;
    for (int i = 0; i < ids.length(); ++i) {
        double z = 0;
        // The limits themselves are valid: with 90 to 110, a contour at 110 passes and one at
        // 110.5 does not. A contour whose elevation cannot be read is not counted as invalid.
        if (ContourElevation(ids[i], z) && (z > highest || z < lowest)) invalid.append(ids[i]);
    }
    CString told;
    told.Format(kind == 1 ? L"经过检查，共有 %d 条无效设计等高线" : L"经过检查，共有 %d 条无效自然等高线",
                invalid.length());
    KV::ShowMessage(told, L"");
    if (invalid.isEmpty()) {
        acutPrintf(L"\n标高检查完毕!");
        return RTNORM;
    }
    int i = 0;
    while (i < invalid.length()) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, invalid[i], AcDb::kForRead) != Acad::eOk) {
            ++i;
            continue;
        }
        AcDbExtents extents;
        const bool boxed = entity->getGeomExtents(extents) == Acad::eOk;
        entity->close();
        // The view and the blinker live for one pass of the loop, so each contour gets its own and
        // they end before the next is shown.
        std::unique_ptr<CadView::CCadView> view;
        if (boxed) view = std::make_unique<CadView::CCadView>(extents.minPoint(), extents.maxPoint(), 1, 1);
        Tarvel::CEntityBlinker blinker;
        blinker.Add(invalid[i]);
        Tarvel::CAcUiPrKeyWord question(L"\n退出 X / 全部删除 A / 删除该条等高线 E / <回车下一条>", L"X A E");
        question.setAllowNone(true);
        const Tarvel::CAcUiPrBase::Status status = question.go();
        // Any status but kNormal moves on to the next contour; leaving the review early takes the
        // keyword X.
        if (status != Tarvel::CAcUiPrBase::kNormal) {
            ++i;
            continue;
        }
        // The blinking is stopped before the contour may be erased.
        blinker.Remove(invalid[i]);
        const std::wstring keyword = question.keyWordPicked();
        if (keyword == L"X") {
            for (int j = i; j < invalid.length(); ++j)
                Unhighlight(invalid[j]);
            return RTNORM;
        }
        if (keyword == L"A") {
            // The whole list is passed, so contours stepped over earlier with Enter are erased as
            // well.
            EraseContoursWithLabels(invalid, kind);
            acutPrintf(L"\n标高检查完毕!");
            return RTNORM;
        }
        if (keyword == L"E") {
            AcDbObjectIdArray one;
            one.append(invalid[i]);
            EraseContoursWithLabels(one, kind);
            // The index stays where it is because the next contour moves into this place: with
            // three in the list and the second erased, index 1 is now the former third.
            invalid.removeAt(i);
        }
    }
    acutPrintf(L"\n标高检查完毕!");
    return RTNORM;
}

} // namespace cutfill
