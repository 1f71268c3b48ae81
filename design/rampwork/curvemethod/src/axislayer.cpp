/*
 * Makes the axis layer when it is missing; if DL::MakeLayer reports failure, layerInfo is the
 * fallback.
 */
#include "rampwork/curvemethod/axislayer.h"

#include "drafting/layerinfo.h"
#include "roadcore/frame/layers.h"

namespace rampwork::curvemethod {

void MakeAxisLayer() {
    if (layerInfo(kAxisLayer).IsExist()) return;
    if (!DL::MakeLayer(kAxisLayer, false)) layerInfo(kAxisLayer, true);
}

} // namespace rampwork::curvemethod
