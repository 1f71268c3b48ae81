// The grade label and the structures along the profile: the arguments
// checked and handed to the profile drawing's drawers.
#include "gradeworks/sheetlisp/sheetlisp.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/zddata.h"

#include "commonkit/debugtrace.h"
#include "drafting/layerslide.h"
#include "makerlibs/corelib.h"
#include "modulekit/lispargs.h"

#include "db/adsdef.h"
#include "ed/aced.h"

namespace gradeworks::sheetlisp {
namespace {

// Checks the arguments of the grade label and structure functions and passes them on through a
// replaceable table of function pointers. The table is module-wide state; the functions test the
// entries they need for null before using them. Loading the formation data clears the shared
// geology and junction lists, reads the ground, design and composite files, and refills the lists
// that the band functions draw from. Drawing the structures is a separate call, which places them
// first and then draws them.
SheetDrawers g_sheetDrawers;

} // namespace

// The old table is copied before it is overwritten and handed back, so a caller can restore it
// with a second call.
SheetDrawers SetSheetDrawers(const SheetDrawers& drawers) {
    const SheetDrawers previous = g_sheetDrawers;
    g_sheetDrawers = drawers;
    return previous;
}

} // namespace gradeworks::sheetlisp

namespace {

constexpr const wchar_t* kFormationLayer = L"纵断_构造物";

// Returns a reference to the live table, so a table set later is seen on the next call without any
// refresh.
const gradeworks::sheetlisp::SheetDrawers& FormationDrawers() {
    return gradeworks::sheetlisp::g_sheetDrawers;
}

void FormationReset() {
    const auto& drawers = FormationDrawers();
    if (drawers.resetStructures != nullptr) drawers.resetStructures();
    gradeworks::sheetlisp::SheetGeology().clear();
    gradeworks::sheetlisp::SheetJunctions().clear();
}

} // namespace

// Bad arguments and an unset label drawer both end in RTNORM, so the return code does not tell
// whether a label was drawn.
int DlDimpdFn() {
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(nullptr);
    const modulekit::ArgMessage wrong{L"\n参数错!!"};
    const AcGePoint2d p1 = in.Point2d(wrong);
    const AcGePoint2d p2 = in.Point2d(wrong);
    const double scale = in.Number(wrong);
    const double grade = in.Number(wrong);
    const double height = in.Number(wrong);
    const int mode = in.Int(wrong);
    if (!in) return RTNORM;
    const auto& drawers = FormationDrawers();
    if (drawers.gradeLabel == nullptr) return RTNORM;
    AcDbObjectIdArray ids;
    drawers.gradeLabel(p1, p2, scale, grade, height, mode, ids);
    return RTNORM;
}

int ZdmInitformationdataFn() {
    // The reset comes before the arguments are checked, so even a call that fails on them leaves
    // the earlier records cleared.
    FormationReset();
    const resbuf* args = acedGetArgs();
    if (args == nullptr) return RTERROR;
    modulekit::LispArgs in(args->rbnext);
    in.WhenNone(nullptr);
    const CString ground = in.String(modulekit::kQuiet);
    const CString design = in.String(modulekit::kQuiet);
    const CString composite = in.String(modulekit::kQuiet);
    if (!in) return RTERROR;
    const double horizontal = in.Number(modulekit::ArgMessage{L"\n ZDM_InitFormationData 函数调用错误，没有传入横向比例。"});
    const double vertical = in.Number(modulekit::ArgMessage{L"\n ZDM_InitFormationData 函数调用错误，没有传入竖向比例。"});
    if (!in) return RTERROR;
    const auto& drawers = FormationDrawers();
    if (drawers.readGround == nullptr || drawers.readDesign == nullptr || drawers.setFormationData == nullptr ||
        drawers.setScale == nullptr)
        return RTERROR;
    ZDM::CXMLReadDZGZ data;
    // The tests run left to right and stop at the first failure, so the composite file is opened
    // only after ground and design have been read. The lists are filled below this point, so a
    // failed load leaves them empty.
    if (!drawers.readGround(ground) || !drawers.readDesign(design) || !corelib::FileExists(composite) ||
        !data.ReadFile(composite, nullptr)) {
        FormationReset();
        return RTERROR;
    }
    // The lists were emptied at the start, so loading again replaces the records instead of
    // doubling them.
    for (int i = 0; i < data.m_geology.GetSize(); ++i)
        gradeworks::sheetlisp::SheetGeology().push_back(data.m_geology[i]);
    for (int i = 0; i < data.m_junctions.GetSize(); ++i)
        gradeworks::sheetlisp::SheetJunctions().push_back(data.m_junctions[i]);
    // data is a local object and ends with this call, so a drawer that needs it later has to keep
    // a copy, not its address.
    drawers.setFormationData(data);
    drawers.setScale(horizontal, vertical);
    KV::CreateLayer(kFormationLayer, L"CONTINUOUS", -1, false);
    return RTNORM;
}

int ZdmDrawformationFn() {
    const resbuf* args = acedGetArgs();
    if (args == nullptr) {
        acutPrintf(L"\n ZDM_DrawFormation 函数调用错误，\n调用方式：（ZDM_DrawFormation 绘图基点 起始桩号 结束桩号 标尺底高）");
        return RTERROR;
    }
    modulekit::LispArgs in(args->rbnext);
    in.WhenNone(nullptr);
    const AcGePoint3d base = in.Point(modulekit::ArgMessage{L"\n ZDM_DrawFormation 函数调用错误，没有传入绘图基点。"});
    const double start = in.Number(modulekit::ArgMessage{L"\n ZDM_DrawFormation 函数调用错误，没有传入起始桩号。"});
    const double end = in.Number(modulekit::ArgMessage{L"\n ZDM_DrawFormation 函数调用错误，没有传入结束桩号。"});
    const double bottom = in.Number(modulekit::ArgMessage{L"\n ZDM_DrawFormation 函数调用错误，没有传入标尺底高。"});
    const double height = in.Number(modulekit::ArgMessage{L"\n ZDM_DrawFormation 函数调用错误，没有传入标尺高。"});
    if (!in) return RTERROR;
    const auto& drawers = FormationDrawers();
    // Both entries are tested before either is called, so structures are not placed without a
    // drawer to draw them.
    if (drawers.placeStructures == nullptr || drawers.drawStructures == nullptr) return RTERROR;
    // The ruler bottom goes before the stakes here, though LISP gives it after them. All are
    // doubles, so the compiler would not notice a swap.
    drawers.placeStructures(base, bottom, start, end, height);
    DebugPrintf(L"\n纵断面构造物绘制开始");
    DebugPrintf(L"\n范围：dMinStk=%.3f,dMaxStk=%.3f", start, end);
    DebugPrintf(L"\n标尺高度：dMinHight=%.3f", bottom);
    DebugPrintf(L"\n基点：(%.3f,%.3f,%.3f)", base.x, base.y, base.z);
    AcDbObjectIdArray ids;
    // drawStructures gets no position of its own, so the placing call above has to come first. The
    // ids are dropped on return.
    if (!drawers.drawStructures(ids)) {
        DebugPrintf(L"\n纵断面构造物绘制结束,没有绘制成功。");
        return RTERROR;
    }
    DebugPrintf(L"\n纵断面构造物绘制结束，绘制成功。");
    return RTNORM;
}
