#include "rampwork/curvemethod/values.h"

#include "roadcore/frame/numlists.h"

#include "base/crt.h"

namespace rampwork::curvemethod {

double CutDecimals(double value, int decimals) {
    return _wtof(DL::ConvertDoubleToString(value, decimals).GetString());
}

} // namespace rampwork::curvemethod
