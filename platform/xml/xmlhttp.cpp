/*
 * Runs HTTP requests for COM callers: open checks and stores a request, setRequestHeader adds to
 * it, and send performs it in one blocking call and leaves the answer in the object. m_state
 * guards the order: open sets 1, send needs 1 and leaves 4, and a failed transfer or abort sets 0,
 * after which open must come again. While send runs, two callbacks fill m_responseHeaders and
 * m_body. The status and body getters read those fields and refuse unless the state is 4. Failures
 * reach the caller as _com_error.
 */
#include "xml/xmlhttp.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "xml/http.h"
#include "xml/xmltree.h"

#include <algorithm>
#include <cctype>

using namespace MSXML2;

namespace {

// Defines Class::ClassUuid() with a function-local static, so the id is built on first use and can
// already be asked for by the registrar below during static initialization.
#define DEFINE_UUID(Class, a, b, c, d0, d1, d2, d3, d4, d5, d6, d7)                                          \
    const GUID& Class::ClassUuid() {                                                                         \
        static const GUID id{a, b, c, {d0, d1, d2, d3, d4, d5, d6, d7}};                                     \
        return id;                                                                                           \
    }
} // namespace

DEFINE_UUID(ServerXMLHTTP, 0xAFBA6B42, 0x5692, 0x48EA, 0x81, 0x41, 0xDC, 0x51, 0x7D, 0xCF, 0x0E, 0xF1)
DEFINE_UUID(XMLHTTP, 0xF6D90F16, 0x9C73, 0x11D3, 0xB3, 0x2E, 0x00, 0xC0, 0x4F, 0x99, 0x0B, 0xB4)
DEFINE_UUID(IXMLHTTPRequest, 0xED8C108D, 0x4349, 0x11D2, 0x91, 0xA4, 0x00, 0xC0, 0x4F, 0x79, 0x69, 0xE8)
#undef DEFINE_UUID

namespace {

// The constructor of the one global instance registers the classes during static initialization,
// so no explicit set-up call is needed. All names and ids share one maker and therefore create the
// same kind of object.
struct Registrar {
    Registrar() {
        auto make = []() -> IUnknown* { return new IXMLHTTPRequest; };
        platform::RegisterComClass(ServerXMLHTTP::ClassUuid(), L"Msxml2.ServerXMLHTTP", make);
        platform::RegisterComClass(XMLHTTP::ClassUuid(), L"Msxml2.XMLHTTP", make);
        static const GUID v6{0x88D96A0B, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}};
        static const GUID v3{0xF5078F35, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};
        static const GUID old{0xED8C108E, 0x4349, 0x11D2, {0x91, 0xA4, 0x00, 0xC0, 0x4F, 0x79, 0x69, 0xE8}};
        platform::RegisterComClass(v6, L"Msxml2.ServerXMLHTTP.6.0", make);
        platform::RegisterComClass(v3, L"Msxml2.ServerXMLHTTP.3.0", make);
        platform::RegisterComClass(old, L"Microsoft.XMLHTTP", make);
    }
} g_registrar;

[[noreturn]] void Fail(HRESULT hr, const std::wstring& why) {
    throw _com_error(hr, why.c_str(), L"msxml");
}

std::string Narrow(const _bstr_t& s) {
    return platform::WideToUtf8(s.str());
}

// A line break in a method or header would start a new line in the request, so callers refuse such
// strings; an embedded NUL is refused too.
bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos || s.find('\0') != std::string::npos;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Where the body goes while it is received; a failure ends the transfer and
// its reason stays here for send to report.
struct BodySink {
    std::string* body;
    bool tooLarge = false;
    bool outOfMemory = false;

    bool Take(std::string_view block) {
        // Written as a subtraction so the sum cannot overflow. It relies on body never exceeding
        // the cap, which this same check keeps true.
        if (block.size() > MSXML2::kMaxResponseBytes - body->size()) {
            tooLarge = true;
            return false;
        }
        // An allocation failure becomes a flag and a false return, so no exception passes through
        // the code that delivers the blocks; send raises it after the transfer has ended.
        try {
            body->append(block);
        } catch (...) {
            outOfMemory = true;
            return false;
        }
        return true;
    }
};

void TakeHeaderLine(std::vector<std::pair<std::string, std::string>>& headers, std::string_view line) {
    if (line.rfind("HTTP/", 0) == 0) {
        headers.clear(); // a new response (after a 100 Continue)
        // The status line is kept as the first entry under ":status". No real header can have that
        // name, because names are cut at the first colon.
        headers.emplace_back(":status", std::string(line));
        return;
    }
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    std::string_view value = line.substr(colon + 1);
    const size_t first = value.find_first_not_of(" \t");
    // A value of nothing but blanks finds no first character and becomes empty; the header itself
    // is still kept.
    value.remove_prefix(first == std::string_view::npos ? value.size() : first);
    headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
}

} // namespace

bool IXMLHTTPRequest::Supports(const IID& iid) const {
    return iid == IXMLHTTPRequest::ClassUuid();
}

void IXMLHTTPRequest::open(const _bstr_t& method, const _bstr_t& url, const _variant_t&,
                           const _variant_t& user, const _variant_t& password) {
    std::string m = Narrow(method);
    std::string u = Narrow(url);
    if (m.empty() || HasLineBreak(m) || m.find(' ') != std::string::npos)
        Fail(E_INVALIDARG, L"请求方法无效: " + method.str());
    std::string scheme = Lower(u.substr(0, u.find(':')));
    if (u.find("://") == std::string::npos || (scheme != "http" && scheme != "https"))
        Fail(E_INVALIDARG, L"只能请求 http 或 https 地址: " + url.str());
    m_method = m;
    m_url = u;
    // Credentials count only when passed as strings; the default vtMissing, like any other type,
    // clears what an earlier open stored.
    m_user = user.vt == VT_BSTR ? Narrow(_bstr_t(user)) : std::string();
    m_password = password.vt == VT_BSTR ? Narrow(_bstr_t(password)) : std::string();
    m_headers.clear();
    m_responseHeaders.clear();
    m_body.clear();
    m_status = 0;
    m_statusText.clear();
    m_state = 1;
}

void IXMLHTTPRequest::setRequestHeader(const _bstr_t& header, const _bstr_t& value) {
    if (m_state != 1) Fail(E_FAIL, L"setRequestHeader 须在 open 之后、send 之前调用");
    std::string h = Narrow(header), v = Narrow(value);
    if (h.empty() || HasLineBreak(h) || HasLineBreak(v) || h.find(':') != std::string::npos)
        Fail(E_INVALIDARG, L"请求头无效: " + header.str());
    // Setting the same name twice keeps both entries, and both are sent.
    m_headers.emplace_back(h, v);
}

// May be called in any state. The values are read in send, and open does not reset them.
void IXMLHTTPRequest::setTimeouts(long resolve, long connect, long sendTime, long receive) {
    m_timeouts[0] = resolve;
    m_timeouts[1] = connect;
    m_timeouts[2] = sendTime;
    m_timeouts[3] = receive;
}

void IXMLHTTPRequest::abort() {
    m_state = 0;
}

void IXMLHTTPRequest::send(const _variant_t& body) {
    if (m_state != 1) Fail(E_FAIL, L"send 须在 open 之后调用");
    std::string payload;
    // Only a string body is sent, as UTF-8; other variant types give an empty payload.
    if (body.vt == VT_BSTR) payload = Narrow(_bstr_t(body));
    platform::http::Request request;
    request.url = m_url;
    request.method = m_method;
    for (const auto& [h, v] : m_headers)
        request.headers.push_back(h + ": " + v);
    // POST and PUT are marked as having a body even when it is empty; other methods only when
    // there is a payload.
    request.withBody = m_method == "POST" || m_method == "PUT" || !payload.empty();
    request.body = payload;
    request.headOnly = m_method == "HEAD";
    request.user = m_user;
    request.password = m_password;
    // Resolution and connection share libcurl's connect time-out; sending
    // and receiving together bound the whole transfer.
    long connect = m_timeouts[0] > 0 && m_timeouts[1] > 0 ? m_timeouts[0] + m_timeouts[1]
                                                          : std::max(m_timeouts[0], m_timeouts[1]);
    request.connectTimeoutMs = std::max(connect, 0L);
    // With the default time-outs 0, 60000, 30000 and 30000, connect is 60000 and the total is
    // 120000. If sending or receiving is 0, no total is set here.
    if (m_timeouts[2] > 0 && m_timeouts[3] > 0) request.totalTimeoutMs = connect + m_timeouts[2] + m_timeouts[3];
    // A body announced larger than the cap is refused before it comes; one
    // without a length is cut off at the cap.
    request.maxBodyBytes = static_cast<std::int64_t>(kMaxResponseBytes);
    m_body.clear();
    m_responseHeaders.clear();
    BodySink sink{&m_body};
    platform::http::Receiver receiver;
    receiver.header = [this](std::string_view line) { TakeHeaderLine(m_responseHeaders, line); };
    receiver.body = [&sink](std::string_view block, const platform::http::Answer&) { return sink.Take(block); };
    const platform::http::Outcome outcome = platform::http::Perform(request, receiver);
    if (outcome.ending != platform::http::Ending::Complete) {
        // State 0 makes a second send fail until open is called again, and the partial body's
        // memory is given back at once.
        m_state = 0;
        m_body.clear();
        m_body.shrink_to_fit();
        // The sink's own flags are looked at before the general endings, because a false return
        // from the sink also ends the transfer and would otherwise be reported as a connection
        // failure.
        if (sink.tooLarge || outcome.ending == platform::http::Ending::TooLarge)
            Fail(E_FAIL, L"HTTP 响应过大: 超过 " + std::to_wstring(kMaxResponseBytes) + L" 字节");
        if (sink.outOfMemory) Fail(E_OUTOFMEMORY, L"HTTP 响应过大: 内存不足");
        if (outcome.ending == platform::http::Ending::Failed) Fail(E_OUTOFMEMORY, L"无法建立 HTTP 请求");
        HRESULT hr = outcome.ending == platform::http::Ending::TimedOut
                         ? MAKE_HRESULT_VALUE(0x80072EE2)  // time-out
                         : MAKE_HRESULT_VALUE(0x80072EFD); // no connection
        Fail(hr, L"HTTP 请求失败: " + platform::Utf8ToWide(outcome.message));
    }
    const long code = outcome.status;
    m_status = code;
    m_statusText.clear();
    if (!m_responseHeaders.empty() && m_responseHeaders.front().first == ":status") {
        const std::string& line = m_responseHeaders.front().second; // "HTTP/1.1 200 OK"
        // The text after the second space is the reason, here "OK". A line such as "HTTP/1.1 204"
        // has no second space and leaves the text empty.
        size_t sp = line.find(' ');
        sp = sp == std::string::npos ? sp : line.find(' ', sp + 1);
        if (sp != std::string::npos) m_statusText = line.substr(sp + 1);
        // Removed so that header lookups and getAllResponseHeaders do not show it. The erase ends
        // the life of what line refers to, so it must come last.
        m_responseHeaders.erase(m_responseHeaders.begin());
    }
    m_state = 4;
}

long IXMLHTTPRequest::Getstatus() {
    if (m_state != 4) Fail(E_FAIL, L"请求尚未完成");
    return m_status;
}

_bstr_t IXMLHTTPRequest::GetstatusText() {
    if (m_state != 4) Fail(E_FAIL, L"请求尚未完成");
    return _bstr_t(platform::Utf8ToWide(m_statusText).c_str());
}

// Names are compared without regard to case and the first match wins; a missing header gives an
// empty string, not an error.
_bstr_t IXMLHTTPRequest::getResponseHeader(const _bstr_t& header) {
    std::string want = Lower(Narrow(header));
    for (const auto& [h, v] : m_responseHeaders)
        if (Lower(h) == want) return _bstr_t(platform::Utf8ToWide(v).c_str());
    return _bstr_t(L"");
}

_bstr_t IXMLHTTPRequest::getAllResponseHeaders() {
    std::string all;
    for (const auto& [h, v] : m_responseHeaders)
        all += h + ": " + v + "\r\n";
    return _bstr_t(platform::Utf8ToWide(all).c_str());
}

_bstr_t IXMLHTTPRequest::GetresponseText() {
    if (m_state != 4) Fail(E_FAIL, L"请求尚未完成");
    // The charset the server names; Chinese GB charsets, else UTF-8.
    std::string type = Lower(Narrow(getResponseHeader(L"Content-Type")));
    size_t cs = type.find("charset=");
    std::string charset = cs == std::string::npos ? "" : type.substr(cs + 8);
    // Quotes around the name are dropped, so charset="GBK" is read as gbk.
    charset.erase(std::remove(charset.begin(), charset.end(), '"'), charset.end());
    if (charset == "gb2312" || charset == "gbk" || charset == "gb18030")
        return _bstr_t(platform::ToWide(m_body, 936).c_str());
    std::string_view body = m_body;
    if (body.size() >= 3 && body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    return _bstr_t(platform::Utf8ToWide(body).c_str());
}

IXMLDOMDocumentPtr IXMLHTTPRequest::GetresponseXML() {
    if (m_state != 4) Fail(E_FAIL, L"请求尚未完成");
    // A body that is not XML gives an empty document, as the platform does.
    platform::xml::ParseError error;
    // The parser picks the encoding from the body's byte order mark or XML declaration, not from
    // the Content-Type header. The body is parsed again on each call, so each caller gets a
    // separate document.
    platform::xml::NodePtr doc = platform::xml::ParseBytes(m_body, &error);
    // The false tells the smart pointer to take over the reference the new object starts with;
    // adding another would keep the document alive for good.
    IXMLDOMDocumentPtr result(doc ? new IXMLDOMDocument(doc) : new IXMLDOMDocument, false);
    return result;
}
