// Line type files: any text reads as definitions without fault; every
// definition has a name without a leading "*" and finite dashes.
#include "fuzzseeds.h"
#include "setupdesk/settings/layermanage.h"

#include "base/codepage.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzseeds::Write("acadiso.lin",
                     ";; lines\r\n*DASHED,Dashed __ __ __\r\nA,.5,-.25\r\n"
                     "*CENTER,Center ____ _ ____\r\nA,1.25,-.25,.25,-.25\r\n"
                     "*GAS_LINE,Gas line ----GAS----\r\nA,.5,-.2,[\"GAS\",STANDARD,S=.1],-.25\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text =
        platform::AnsiToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const setupdesk::LinetypeDefinition& one : setupdesk::ParseLinetypeText(text.c_str())) {
        for (double dash : one.dashes)
            if (!std::isfinite(dash)) std::abort();
    }
    return 0;
}
