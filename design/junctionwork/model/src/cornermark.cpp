#include "junctionwork/model/cornermark.h"

#include "roadcore/frame/layers.h"

#include "dbframe/appxdata.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "db/dbents.h"

namespace junctionwork {
namespace {

// The layer standard's layer; a plain one when the standard has none, so
// that the mark still lands on its layer.
void MakeCornerLayer() {
    if (!DL::MakeLayer(kCornerPointLayer, false)) KV::CreateLayer(kCornerPointLayer, L"Continuous", 7, false);
}

} // namespace

bool HasCornerMarkElevation(const AcDbEntity* entity, double& elevation) {
    if (entity == nullptr) return false;
    Tarvel::CAppXdata xdata(kCornerElevationApp, entity->database());
    xdata.getXdata(entity);
    Tarvel::CXdataList list;
    if (!xdata.getList(kCornerElevationTag, list)) return false;
    Tarvel::CXdataListIterator it(list);
    return it.getReal(elevation);
}

bool GetCornerMarkElevation(const AcDbEntity* entity, double& elevation) {
    if (entity == nullptr) return false;
    if (!HasCornerMarkElevation(entity, elevation)) elevation = 0.0;
    return true;
}

void SetCornerMarkerStyle(AcDbCircle* circle) {
    if (circle == nullptr) return;
    MakeCornerLayer();
    circle->setRadius(kCornerMarkRadius);
    circle->setLayer(kCornerPointLayer);
}

bool CreateCornerMarker(const AcGePoint3d& centre, AcDbObjectId& id) {
    MakeCornerLayer();
    auto* circle = new AcDbCircle(centre, AcGeVector3d::kZAxis, kCornerMarkRadius);
    if (KV::Append(circle, id) != Acad::eOk) {
        delete circle;
        return false;
    }
    circle->setLayer(kCornerPointLayer); // a layer of the drawing the circle now belongs to
    circle->close();
    return true;
}

} // namespace junctionwork
