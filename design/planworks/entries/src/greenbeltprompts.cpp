// The green-belt commands' input (greenbeltprompts.h).
#include "planworks/entries/greenbeltprompts.h"

#include "planworks/entries/arcjig.h"

#include "roadstore/dltools.h"

#include "commonkit/strtools.h"

#include "db/dbents.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "roadstore/roadtol.h"

#include <memory>

namespace planworks {
namespace {

constexpr int kPositiveOnly = 6; // no zero, no negative
constexpr int kNotNegative = 4;

} // namespace

bool PromptGreenBeltWidth(double& width) {
    CString prompt;
    prompt.Format(L"\n绿化带宽度<%s>:", DL::TrimRight0(width).GetString());
    acedInitGet(kPositiveOnly, nullptr);
    double typed = 0;
    const int rc = acedGetReal(prompt, &typed);
    if (rc == RTNONE) return true;
    if (rc != RTNORM) return false;
    width = typed;
    return true;
}

void PromptRealWithDefault(const wchar_t* prompt, double defaultValue, double& value) {
    ArxDbgUiPrDoubleDef input(prompt, nullptr, ArxDbgUiPrDoubleDef::kNoNegNoZero, defaultValue);
    input.setPrecision(3);
    if (input.go() == ArxDbgUiPrBase::kOk) value = input.value();
}

bool PromptOffsetAndSide(const AcGePoint3d& base, double& offset, AcGePoint3d& side) {
    CString prompt;
    prompt.Format(L"\n偏离线距离<%s>米:", DL::TrimRight0(offset).GetString());
    acedInitGet(kNotNegative, nullptr);
    double typed = 0;
    if (acedGetReal(prompt, &typed) == RTNORM) offset = typed;
    if (KV::IsDoubleEQ(offset, 0.0, road::kSameLength)) return true;
    ArxDbgUiPrPoint point(L"\n点示布置方向", nullptr);
    point.setBasePt(base);
    for (;;) {
        const ArxDbgUiPrBase::Status status = point.go();
        if (status == ArxDbgUiPrBase::kOk) {
            side = point.value();
            return true;
        }
        if (status == ArxDbgUiPrBase::kCancel) return false;
    }
}

bool GetOffsetCurvesOf(const AcDbEntity* entity, double offset, AcDbVoidPtrArray& curves) {
    if (entity == nullptr) return false;
    AcDbVoidPtrArray made;
    if (const AcDbCurve* curve = AcDbCurve::cast(entity)) curve->getOffsetCurves(offset, made);
    for (int i = 0; i < made.length(); ++i)
        curves.append(made[i]);
    return true;
}

bool DragArcFrom(const AcGePoint3d& start, AcDbObjectId& arc) {
    auto jig = std::make_unique<ArxArcJig>();
    const bool drawn = jig->DragArc(start);
    jig.reset();
    if (!drawn) return false;
    ads_name last = {0, 0};
    if (acdbEntLast(last) != RTNORM) return false;
    return acdbGetObjectId(arc, last) == Acad::eOk && !arc.isNull();
}

} // namespace planworks
