// mjjs: the area measurement.
#include "shell.h"

#include "cutfill/areas/mjjs.h"

#include "ed/aced.h"

namespace cutfill::shell {

int MjjsFn() {
    CMjjs measurement;
    measurement.run();
    return RTNORM;
}

} // namespace cutfill::shell
