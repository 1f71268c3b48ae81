// The service's replies: any bytes give a result or none, and a result's
// notice list and interval read without failing.
#include "fuzzseeds.h"
#include "noticetray/noticepoll.h"

#include "base/codepage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Replies of the forms the service gives.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                             "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
    const std::string tail = "</soap:Body></soap:Envelope>";
    fuzzseeds::Write("interval.xml", head +
                                         "<GetCFGValueResponse><GetCFGValueResult>900</GetCFGValueResult>"
                                         "</GetCFGValueResponse>" +
                                         tail);
    fuzzseeds::Write(
        "notices.xml",
        head +
            "<R>&lt;?xml "
            "version=\"1.0\"?&gt;&lt;L&gt;&lt;N&gt;&lt;I&gt;40000&lt;/I&gt;&lt;T&gt;标题&lt;/T&gt;"
            "&lt;X&gt;内容&lt;/X&gt;&lt;K&gt;https://host/a&lt;/K&gt;&lt;/N&gt;&lt;/L&gt;</R>" +
            tail);
    return 0;
}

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
