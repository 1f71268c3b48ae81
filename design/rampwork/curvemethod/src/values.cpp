/*
 * Cuts a number to a given count of decimals by way of its text form.
 */
#include "rampwork/curvemethod/values.h"

#include "roadcore/frame/numlists.h"

#include "base/crt.h"
#include "commonkit/strtools.h"

namespace rampwork::curvemethod {

double CutDecimals(double value, int decimals) {
    double cut = 0;
    KV::ReadPlainNumber(DL::ConvertDoubleToString(value, decimals), cut);
    return cut;
}

} // namespace rampwork::curvemethod
