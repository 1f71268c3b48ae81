// One state a drawing, found by its database.
#include "cutfill/earthwork/earthworkstate.h"

#include "db/dbmain.h"

#include <map>

namespace cutfill {
namespace {

std::map<const AcDbDatabase*, EarthworkState>& States() {
    static std::map<const AcDbDatabase*, EarthworkState> states;
    return states;
}

} // namespace

EarthworkState& CurrentEarthwork() {
    return States()[acdbCurDwg()];
}

void ForgetEarthwork(const AcDbDatabase* db) {
    States().erase(db);
}

} // namespace cutfill
