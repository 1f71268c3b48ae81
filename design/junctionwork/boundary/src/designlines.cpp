// Control points by every way of defining them and the design line
// commands.
#include "junctionwork/boundary/designlines.h"

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/curveops.h"

#include "modulekit/lispargs.h"

#include "roadcore/curvepub/curveconvert.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/roadrecords.h"
#include "roadstore/curprj.h"

#include "commonkit/folders.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "editorkit/promptfuncs.h"

#include "base/crt.h"
#include "base/hostconst.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "win/files.h"
#include "win/profile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace junctionwork {
namespace {

// A control point this near (in plan) its projection lies on the reference
// line; an inner known point this near the reference piece lies on it.
constexpr double kNearReferenceLine = 0.1;
constexpr double kOnReferencePiece = 0.01;
// Inner known points farther than this from both chosen parameters.
constexpr double kInnerParamGap = 0.01;
// Ridge lines are joined within this and thinned within the finer one.
constexpr double kRidgeJoin = 0.1;
constexpr double kRidgeThin = 0.0001;

// Grade as a ratio, offered as default by GradePoints. It keeps the last value entered, so it
// carries over from point to point and to later runs of the command.
double g_grade = 0.02;

// The project's settings file, copied from the installation when missing.
bool SettingsFile(CString& path) {
    // path is filled in before any check; it is usable only when the function returns true.
    CString project;
    DL::GetCurPrjDir(project);
    path = project + L"\\kvvrcfg.ini";
    // A file already in the project is left as it is, so the project's own settings are not
    // overwritten.
    if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) return true;
    CString install;
    KV::GetInstallDir(install);
    // No separator is added here, unlike for the project folder, so the installation folder must
    // come with its trailing backslash.
    const CString system = install + L"sys\\kvvrcfg.ini";
    if (GetFileAttributes(system) == INVALID_FILE_ATTRIBUTES || CopyFile(system, path, FALSE) == FALSE) {
        KV::MsgBox(nullptr, L"软件安装破坏，找不到系统工程配置文件!", MB_OK);
        return false;
    }
    return true;
}

// Stores how heights are entered, "0" for the keyboard and "1" for picking a text.
// InputPointElevation reads it back, so the last choice holds for the next point as well.
void WriteInputWay(const CString& path, const wchar_t* value) {
    WritePrivateProfileString(kElevationInputSection, kElevationInputKey, value, path);
}

// Declared ahead because the two ways of input call each other when the user switches.
bool TypedElevation(const CString& path, AcGePoint3d& point);

// Takes the height from a text in the drawing. point.z is shown as the present value and is
// replaced only once a number has been read; x and y are left alone.
bool PickedElevation(const CString& path, AcGePoint3d& point) {
    resbuf* filter = acutBuildList(RTDXF0, L"TEXT,MTEXT", 0);
    Tarvel::CAcUiPrEntity ask(platform::Format(L"\n 图面选取文字或[手动输入标高(I)]<%.3f>:", point.z).c_str(), L"I",
                              filter);
    const Tarvel::CAcUiPrBase::Status status = ask.go();
    // The prompt object works with this filter, so it may be released only after go.
    acutRelRb(filter);
    if (status == Tarvel::CAcUiPrBase::kKeyWord) {
        // Stored before switching, so the keyboard is asked first next time even if the input that
        // follows is cancelled.
        WriteInputWay(path, L"0");
        return TypedElevation(path, point);
    }
    if (status != Tarvel::CAcUiPrBase::kNormal) return false;
    const AcDbObjectId id = ask.objectId();
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    CString text;
    bool haveText = false;
    if (auto* single = AcDbText::cast(entity)) {
        text = single->textStringConst();
        haveText = true;
    } else if (auto* multi = AcDbMText::cast(entity)) {
        AcDbVoidPtrArray parts;
        // Exploding splits the paragraph text into plain text entities without its formatting
        // codes. The first of them supplies the number.
        multi->explode(parts);
        for (void* part : parts) {
            if (auto* t = AcDbText::cast(static_cast<AcDbEntity*>(part)); t != nullptr && !haveText) {
                text = t->textStringConst();
                haveText = true;
            }
            // Exploded parts belong to the caller, so each one is deleted, whether it was used or
            // not.
            delete static_cast<AcDbEntity*>(part);
        }
    }
    entity->close();
    // A text that is no number fails the input, single-line or not.
    double z = 0;
    if (!haveText || !KV::ReadPlainNumber(text, z)) {
        acutPrintf(L"\n 请选择数字！");
        return false;
    }
    point.z = z;
    return true;
}

// Takes the height from the keyboard. Enter keeps the value shown and counts as success; H
// switches to picking a text and stores that choice.
bool TypedElevation(const CString& path, AcGePoint3d& point) {
    acedInitGet(0, L"H");
    double z = point.z;
    const int rc = acedGetReal(platform::Format(L"\n 请输入标高或[图面选取文字(H)]<%.3f>:", point.z).c_str(), &z);
    if (rc == RTNORM) {
        point.z = z;
        return true;
    }
    if (rc == RTNONE) return true;
    if (rc == RTKWORD) {
        WriteInputWay(path, L"1");
        return PickedElevation(path, point);
    }
    return false;
}

// A picked control point through the prompt (block references on the
// control point layer): RTNORM, RTNONE for Enter or an empty pick, RTCAN.
int PickControlPoint(const wchar_t* prompt, AcDbObjectId& id, AcGePoint3d& pick) {
    resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 8, kControlPointLayer, 0);
    const Tarvel::CAcUiPrBase::Status status = Tarvel::selectEntity(prompt, filter, id, pick);
    acutRelRb(filter);
    if (status == Tarvel::CAcUiPrBase::kNormal) return RTNORM;
    // Whatever is neither a selection nor an empty answer is reported as a cancel.
    return status == Tarvel::CAcUiPrBase::kNone ? RTNONE : RTCAN;
}

// False both when the object cannot be opened and when it is no valid control point; callers treat
// the two alike.
bool ReadControlPoint(AcDbObjectId id, AcGePoint3d& point) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool read = GetControlPoint(entity, point);
    entity->close();
    return read;
}

void ChangeElevations() {
    for (;;) {
        AcDbObjectId id;
        AcGePoint3d pick;
        // Enter and cancel both end the loop.
        if (PickControlPoint(L"\n选择要修改标高的控制点<回车退出>:", id, pick) != RTNORM) return;
        AcGePoint3d point;
        if (!ReadControlPoint(id, point)) {
            acutPrintf(L"\n选择的标高控制点无效,请重新选择!");
            continue;
        }
        // The block is closed while the height is asked for. The write open comes afterwards, and
        // an entity that cannot be opened then is skipped.
        if (!InputPointElevation(point)) continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
        SetControlPoint(entity, point);
        entity->close();
    }
}

void AnyPoints() {
    for (;;) {
        ads_point p;
        if (acedGetPoint(nullptr, L"\n选择交叉口内的点：", p) != RTNORM) return;
        // Each new point starts from height 0, which is also the value shown in the height prompt.
        AcGePoint3d point(p[0], p[1], 0);
        // Without a valid height no block is inserted, and the loop goes on with the next point.
        if (InputPointElevation(point)) InsertControlPointBlock(point);
    }
}

// Sets new control points from a known one by grade and plan distance. The base is asked for again
// before each new point.
void GradePoints() {
    acutPrintf(L"\n点坡度方式定义");
    for (;;) {
        AcDbObjectId id;
        AcGePoint3d pick;
        const int rc = PickControlPoint(L"\n选择标高控制点:", id, pick);
        // Only cancel leaves at this prompt. Enter or an empty pick gives the message below and
        // asks again.
        if (rc == RTCAN) return;
        AcGePoint3d base;
        if (rc != RTNORM || !ReadControlPoint(id, base)) {
            acutPrintf(L"\n选择的标高控制点无效,请重新选择!");
            if (rc != RTNORM && rc != RTNONE) return;
            continue;
        }
        // Base point for the rubber band of the next prompt, flattened because only the plan
        // distance counts.
        const double from[3] = {base.x, base.y, 0};
        ads_point p;
        if (acedGetPoint(from, L"\n请输入要定义标高的控制点:", p) != RTNORM) return;
        // Preset with the last grade, so Enter keeps it.
        double grade = g_grade;
        const int graded = acedGetReal(platform::Format(L"\n请输入坡度:<%f>", g_grade).c_str(), &grade);
        if (graded != RTNORM && graded != RTNONE) return;
        g_grade = grade;
        const double run = std::hypot(p[0] - base.x, p[1] - base.y);
        // A positive grade rises away from the base: from height 10 at grade 0.02 over a run of
        // 25, the new point gets 10.5.
        InsertControlPointBlock(AcGePoint3d(p[0], p[1], base.z + g_grade * run));
    }
}

// One pass of the interpolation between two control points; false ends the
// command.
bool InterpolateOnce(int& count) {
    ads_name picked;
    ads_point at;
    AcDbObjectId refId;
    for (;;) {
        if (acedEntSel(L"\n回车退出 / 选择参考线:", picked, at) != RTNORM) return false;
        acdbGetObjectId(refId, picked);
        AcDbCurve* probe = nullptr;
        // Opening as AcDbCurve is the test for a usable reference: anything that is no curve
        // fails, and the user is asked again.
        if (acdbOpenObject(probe, refId, AcDb::kForRead) == Acad::eOk) {
            probe->close();
            break;
        }
        acutPrintf(L"\n选择无效,请重新选择!");
    }
    AcDbCurve* reference = nullptr;
    if (acdbOpenObject(reference, refId, AcDb::kForRead) != Acad::eOk) return false;
    // The copy lets the reference be closed during the many prompts that follow, and the copy
    // itself can be handed on as the piece.
    std::unique_ptr<AcDbCurve> line(AcDbCurve::cast(reference->clone()));
    reference->close();
    if (line == nullptr) return false;
    AcGePoint3d ends[2];
    const wchar_t* prompts[2] = {L"\n回车退出 / 选择标高控制点1:", L"\n回车退出 / 选择标高控制点2:"};
    const wchar_t* invalid[2] = {L"\n选择的标高控制点1无效,请重新选择!", L"\n选择的标高控制点2无效,请重新选择!"};
    const wchar_t* far[2] = {L"\n选择的标高控制点1离参考线太远,请重新选择!",
                             L"\n选择的标高控制点2离参考线太远,请重新选择!"};
    for (int k = 0; k < 2; ++k) {
        for (;;) {
            AcDbObjectId id;
            AcGePoint3d pick;
            if (PickControlPoint(prompts[k], id, pick) != RTNORM) return false;
            if (!ReadControlPoint(id, ends[k])) {
                acutPrintf(invalid[k]);
                continue;
            }
            // on becomes the projection on the reference line, and its plan distance from the
            // control point decides whether the choice is accepted.
            AcGePoint3d on = ends[k];
            CurvePub::AdjustPoint(line.get(), on, 0, 0);
            if (std::hypot(on.x - ends[k].x, on.y - ends[k].y) > kNearReferenceLine) {
                acutPrintf(far[k]);
                continue;
            }
            // Only the plan position moves onto the line; z stays the height of the control point.
            ends[k].x = on.x;
            ends[k].y = on.y;
            break;
        }
    }
    // The part of the reference line on which the interpolation runs. An open line is used whole.
    // On a closed one the two points leave two ways round, so the user shows which side is meant.
    std::unique_ptr<AcDbCurve> piece;
    if (!line->isClosed()) {
        piece = std::move(line);
    } else {
        for (;;) {
            if (acedEntSel(L"\n回车退出 / 参考线闭合,选择内插那一边:", picked, at) != RTNORM) return false;
            AcGePoint3d near;
            // A pick seldom hits the curve exactly, so it is moved onto the curve before the side
            // is looked up.
            line->getClosestPointTo(AcGePoint3d(at[0], at[1], at[2]), near);
            AcGePoint3dArray splits;
            splits.append(AcGePoint3d(ends[0].x, ends[0].y, 0));
            splits.append(AcGePoint3d(ends[1].x, ends[1].y, 0));
            piece.reset(CurvePub::FindPointInCurveSeg(line.get(), splits, near));
            if (piece != nullptr) break;
            acutPrintf(L"\n没有选中内插那一边,请重新选择!");
        }
    }
    if (piece == nullptr) {
        acutPrintf(L"\n失败!");
        return false;
    }
    // Stays empty when a number is entered; that is how the code below tells even spacing from
    // picked positions.
    AcGePoint3dArray inner;
    for (;;) {
        // acedInitGet holds for the next prompt only, so it is repeated on each turn of the loop.
        acedInitGet(0, L"T");
        int n = count;
        const int rc = count > 0
                           ? acedGetInt(platform::Format(L"\nEsc退出 / 图面点取控制点 T / 请输入内插的控制点个数(%d):", count).c_str(), &n)
                           : acedGetInt(L"\nEsc退出 / 图面点取控制点 T / 请输入内插的控制点个数:", &n);
        if (rc == RTCAN) return false;
        if (rc == RTKWORD) {
            ads_point p;
            // Collects points until Enter or cancel. At least one is needed, otherwise the
            // question is put again.
            while (acedGetPoint(nullptr, L"\n点取:", p) == RTNORM) {
                inner.append(AcGePoint3d(p[0], p[1], 0));
                acutPrintf(L"(%.3f,%.3f,%.3f)处提取成功!!!", p[0], p[1], p[2]);
            }
            if (inner.isEmpty()) {
                acutPrintf(L"\n点取控制点失败失败!");
                continue;
            }
            break;
        }
        // Enter takes the number of the previous pass, which exists only when count is above zero.
        if (rc == RTNONE && count > 0) n = count;
        if ((rc == RTNORM || rc == RTNONE) && n >= 1) {
            count = n;
            break;
        }
        acutPrintf(L"\n输入控制点个数不对,请再次输入!");
    }
    double param[2] = {0, 0};
    AcGePoint3d flat[2];
    for (int k = 0; k < 2; ++k) {
        flat[k].set(ends[k].x, ends[k].y, 0);
        AcGePoint3d on;
        piece->getClosestPointTo(flat[k], on);
        piece->getParamAtPoint(on, param[k]);
    }
    // Puts the ends in the direction of the curve. Parameters and points are swapped together, so
    // each height stays with its position.
    if (param[0] > param[1]) {
        std::swap(param[0], param[1]);
        std::swap(ends[0], ends[1]);
    }
    if (inner.isEmpty()) {
        double d0 = 0, d1 = 0;
        piece->getDistAtParam(param[0], d0);
        piece->getDistAtParam(param[1], d1);
        // Divides the length between the ends into count + 1 equal parts. With distances 10 and 50
        // and count 3, the points fall at 20, 30 and 40.
        for (int i = 1; i <= count; ++i) {
            AcGePoint3d p;
            piece->getPointAtDist(d0 + (d1 - d0) * i / (count + 1), p);
            inner.append(AcGePoint3d(p.x, p.y, 0));
        }
    }
    // The points with given heights: the two ends first, then the other control points lying
    // between them, so existing heights on the way shape the result as well.
    AcGePoint3dArray known;
    known.append(ends[0]);
    known.append(ends[1]);
    AcGePoint3dArray onPiece;
    GetControlPointsOnCurve(piece.get(), onPiece);
    for (const AcGePoint3d& p : onPiece) {
        AcGePoint3d on;
        double t = 0;
        piece->getClosestPointTo(AcGePoint3d(p.x, p.y, 0), on);
        if (std::hypot(on.x - p.x, on.y - p.y) > kOnReferencePiece) continue;
        piece->getParamAtPoint(on, t);
        // Keeps only points clearly between the ends and not yet in the list. With end parameters
        // 1 and 3, a point at 2.5 is added, while one at 3.005 counts as the end itself and is
        // left out.
        if (t - param[0] > kInnerParamGap && param[1] - t > kInnerParamGap && FindPointIndex(known, p) < 0)
            known.append(p);
    }
    for (AcGePoint3d& p : inner)
        p.z = 0;
    AcGePoint3dArray out;
    // inner supplies the plan positions, known the heights; the finished points come back in out.
    CurveInterpolate(piece.get(), known, inner, out);
    for (const AcGePoint3d& p : out)
        InsertControlPointBlock(p);
    acutPrintf(L"\n成功!");
    KV::UndoM();
    return true;
}

void InterpolatePoints() {
    acutPrintf(L"\n两点间内插控制点");
    // Lives across the passes, so the number entered once is offered as default in the next pass.
    // Zero means that there is no default yet.
    int count = 0;
    while (InterpolateOnce(count)) {
    }
}

// Moves the selected entities to the given layer, which makes them design lines of that kind. The
// geometry is not changed.
int MoveSelectionToLayer(const wchar_t* filterTypes, const wchar_t* prompt, const wchar_t* layer) {
    CKvSysVar echo(L"CMDECHO", 0);
    resbuf* filter = acutBuildList(RTDXF0, filterTypes, 0);
    ArxDbgSelSet set;
    const bool selected = set.userSelect(prompt, nullptr, filter) == ArxDbgSelSet::kSelected;
    acutRelRb(filter);
    // The layer must exist before setLayer can name it. It is made even when nothing was selected.
    MakeJunctionLayer(layer, true);
    if (selected) {
        AcDbObjectIdArray ids;
        set.asArray(ids);
        for (AcDbObjectId id : ids) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
            entity->setLayer(layer);
            entity->close();
        }
    }
    acedRetT();
    return RTNORM;
}

} // namespace

// Asks for a height in the way last used and returns it in z; x and y are not changed. The
// incoming z is the value shown in the prompt. On false the caller should drop the input.
bool InputPointElevation(AcGePoint3d& point) {
    CString path;
    if (!SettingsFile(path)) return false;
    // A missing entry reads as "0", which means the keyboard.
    wchar_t way[32] = {0};
    GetPrivateProfileString(kElevationInputSection, kElevationInputKey, L"0", way, 32, path);
    const int mode = KV::SettingInteger(way, 0, KV::SettingPlace(path, kElevationInputSection, kElevationInputKey));
    if (mode == 1) return PickedElevation(path, point);
    // Any value but "1" asks by keyboard: nobody's elevation is taken unasked.
    return TypedElevation(path, point);
}

// Works in two ways. Called from Lisp with a point and a number, it inserts one control point
// without asking and returns T or nil for the outcome. Without arguments it asks for one of four
// ways of defining points.
int DefineControlPointFn() {
    modulekit::LispArgs args(acedGetArgs());
    const resbuf* first = modulekit::ArgAt(acedGetArgs(), 0);
    if (first != nullptr) {
        const resbuf* second = modulekit::ArgAt(acedGetArgs(), 1);
        const bool pointArg = first->restype == RT3DPOINT || first->restype == RTPOINT;
        const bool realArg = second != nullptr && (second->restype == RTREAL || second->restype == RTSHORT ||
                                                   second->restype == RTLONG);
        // Exactly two arguments are accepted; a wrong type or a third argument returns nil and
        // inserts nothing.
        if (!pointArg || !realArg || modulekit::ArgAt(acedGetArgs(), 2) != nullptr) {
            acedRetNil();
            return RTNORM;
        }
        // Lisp passes whole numbers as integers, so each numeric type is read from its own field
        // of the union.
        const double z = second->restype == RTREAL    ? second->resval.rreal
                         : second->restype == RTSHORT ? second->resval.rint
                                                      : second->resval.rlong;
        // Only x and y of the point are used; the height comes from the second argument alone.
        const bool made = InsertControlPointBlock(AcGePoint3d(first->resval.rpoint[0], first->resval.rpoint[1], z));
        made ? acedRetT() : acedRetNil();
        return RTNORM;
    }
    CKvSysVar echo(L"CMDECHO", 0);
    ControlPointPrecision();
    acedInitGet(0, L"Change Grade Point DoublePoint");
    wchar_t keyword[64] = {0};
    const int rc = acedGetKword(L"\n修改标高C /点坡度方式定义G /两点间内插控制点D / <回车任意点定义>:", keyword,
                                sizeof(keyword) / sizeof(keyword[0]));
    if (rc == RTCAN) {
        acedRetNil();
        return RTNORM;
    }
    // acedGetKword returns the keyword as spelled in acedInitGet even when it was abbreviated, so
    // whole words can be compared. Enter stands for Point.
    const CString choice = rc == RTNORM ? CString(keyword) : CString(L"Point");
    if (choice == L"Change") {
        ChangeElevations();
    } else if (choice == L"Grade") {
        GradePoints();
    } else if (choice == L"DoublePoint") {
        InterpolatePoints();
    } else {
        AnyPoints();
    }
    // T means that the chosen way has ended, not that a point was made.
    acedRetT();
    return RTNORM;
}

int DefineBoardLineFn() {
    // The pattern *POLYLINE covers both the light and the old polyline types.
    return MoveSelectionToLayer(L"LINE,CIRCLE,ARC,*POLYLINE,SPLINE", L"\n请选择要定义为板块线的曲线:", kBoardLayer);
}

int DefineCenterLineFn() {
    // Unlike the other two kinds, a centre line can be made only from plain lines.
    return MoveSelectionToLayer(L"LINE", L"\n请选择要定义为中心线的曲线:", kAxisLayer);
}

int DefineRoadRidgeFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    acedRetVoid();
    // Ridge lines need more than a change of layer: they are also joined and thinned, so they go
    // through DefineJunctionCurves. Designated initialisers must keep the order in which the
    // structure declares its fields.
    DefineJunctionCurves(kRidgeLayer, {.types = L"LINE,CIRCLE,ARC,*POLYLINE,SPLINE",
                                       .prompt = L"\n请选择要定义为路脊线的曲线:",
                                       .join = kRidgeJoin,
                                       .thin = kRidgeThin});
    return RTNORM;
}

} // namespace junctionwork
