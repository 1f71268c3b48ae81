// The module's entry: it registers no classes; load unlocks the module and
// declares it MDI-aware.
#include "rx/dynlinker.h"

namespace {

class CSurfacedbApp : public AcRxArxApp {
public:
    AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
        acrxUnlockApplication(pkt);
        acrxRegisterAppMDIAware(pkt);
        return AcRx::kRetOK;
    }
};

} // namespace

ACRX_IMPLEMENT_ARX_ENTRYPOINT(CSurfacedbApp)
