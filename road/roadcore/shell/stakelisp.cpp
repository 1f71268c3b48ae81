// "dl_init_zh_get_pde" and "dl_zh_get_pde": a stake model kept for each
// drawing between the two calls.
#include "roadlisp.h"

#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakemodel.h"

#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

#include <map>
#include <memory>

namespace {

std::map<AcApDocument*, std::unique_ptr<CRoadStake>>& SharedModels() {
    static std::map<AcApDocument*, std::unique_ptr<CRoadStake>> models;
    return models;
}

} // namespace

namespace roadlisp {

int InitZhGetPde() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    const wchar_t* code = in.String(modulekit::ArgMessage{L"\n Dl_InIt_zh_get_pde 参数类型错误! Dl_InIt_zh_get_pde (str)"});
    if (!in) return RTNORM;
    AcApDocument* doc = curDoc();
    if (doc == nullptr) return RTNORM;
    const AcDbObjectIdArray ids = stakemodel::SelectByApp(code, L"AXIS", nullptr, false);
    auto& model = SharedModels()[doc];
    if (!model) model = std::make_unique<CRoadStake>();
    if (model->Set(ids, false)) acedRetT();
    return RTNORM;
}

int ZhGetPde() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    if (!in.More()) return RTNORM; // no stake: nil without a word
    const double stake = in.Number(modulekit::ArgMessage{L"\n Dl_zh_get_pde 参数错误 Dl_zh_get_pde(double)"});
    if (!in) return RTNORM;
    const auto found = SharedModels().find(curDoc());
    // A road that failed its checks keeps its chained pieces: no answers.
    if (found == SharedModels().end() || !found->second || !found->second->InitStatus()) return RTNORM;
    const CRoadStake& model = *found->second;
    AcGePoint3d point;
    AcDbObjectId piece;
    double angle = 0;
    ads_name name;
    if (!model.Zh_GetPt(stake, point, piece) || !model.GetRoadAng(piece, point, angle) ||
        acdbGetAdsName(name, piece) != Acad::eOk)
        return RTNORM;
    const ads_point at = {point.x, point.y, 0.0};
    modulekit::RetList(modulekit::RbChain(acutBuildList(RTPOINT, at, RTREAL, angle, RTENAME, name, 0)));
    return RTNORM;
}

void DropSharedStakeModel() {
    SharedModels().erase(curDoc());
}

void DropSharedStakeModels() {
    SharedModels().clear();
}

} // namespace roadlisp
