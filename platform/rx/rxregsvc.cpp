#include "rx/rxregsvc.h"

const wchar_t* acrxProductKey() {
    return L"Software\\RoadSuite\\CadHost";
}
