// The module's LISP table, codes 1 to 3 in row order.
#include "shell.h"

#include "modulekit/lisptable.h"

namespace workbench::shell {
namespace {

constexpr modulekit::LispFunction kRows[] = {
    {L"dataTransport", DataTransportFn},
    {L"trafficratedrawing", TrafficRateDrawingFn},
    {L"bulkprint", BulkPrintFn},
};

const modulekit::LispTable kLisp(L"workbench", kRows);

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kLisp;
}

} // namespace workbench::shell
