// The service's replies: any bytes give a result or none, and a result's
// notice list reads without failing.
#include "noticetray/noticepoll.h"

#include "base/codepage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::wstring reply = platform::Utf8ToWide(bytes);
    if (const auto result = noticetray::SoapResult(reply)) {
        for (const auto& notice : noticetray::ReadNoticeList(*result))
            (void)noticetray::NoticeIdFromText(notice.id);
        (void)noticetray::IntervalFromResult(*result);
    }
    return 0;
}
