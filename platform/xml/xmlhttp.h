// The platform's XML HTTP request objects ("Msxml2.ServerXMLHTTP",
// "Msxml2.XMLHTTP", "Microsoft.XMLHTTP") over the platform's HTTP (xml/http.h).
//
//   MSXML2::IServerXMLHTTPRequestPtr req;
//   req.CreateInstance(L"Msxml2.ServerXMLHTTP");
//   req->setTimeouts(3000, 3000, 3000, 3000);
//   req->open(L"POST", L"http://host/service.asmx", false);
//   req->setRequestHeader(L"SOAPAction", L"urn:xGetCFGValue");
//   req->send(_variant_t(body));
//   if (req->status == 200) { MSXML2::IXMLDOMDocumentPtr reply = req->responseXML; }
//
// A response body may hold at most kMaxResponseBytes; a larger one fails
// send with E_FAIL ("HTTP 响应过大") and keeps nothing of the body.
//
// Requests always run to completion inside send (an asynchronous open is run
// the same way; readyState is 4 afterwards). Only http and https addresses
// are fetched, redirects are not followed, and header names or values with
// line breaks are refused. Failures (no connection, a time-out) raise
// _com_error from send, as the platform's object does.
#pragma once
#pragma GCC visibility push(default)

#include "base/comutil.h"
#include "xml/msxml.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace MSXML2 {

// The most bytes a response body may have (64 MiB).
inline constexpr std::size_t kMaxResponseBytes = std::size_t{64} << 20;

struct ServerXMLHTTP {
    static const GUID& ClassUuid();
};
struct XMLHTTP {
    static const GUID& ClassUuid();
};

class IXMLHTTPRequest : public IDispatch {
public:
    static const GUID& ClassUuid();
    bool Supports(const IID& iid) const override;

    void open(const _bstr_t& method, const _bstr_t& url, const _variant_t& async = _variant_t(false),
              const _variant_t& user = vtMissing, const _variant_t& password = vtMissing);
    void setRequestHeader(const _bstr_t& header, const _bstr_t& value);
    void send(const _variant_t& body = vtMissing);
    void abort();
    _bstr_t getResponseHeader(const _bstr_t& header);
    _bstr_t getAllResponseHeaders();
    // Time-outs in milliseconds: name resolution, connection, sending,
    // receiving (0 = none).
    void setTimeouts(long resolve, long connect, long sendTime, long receive);
    VARIANT_BOOL waitForResponse(const _variant_t& = vtMissing) { return VARIANT_TRUE; }

    long Getstatus();
    _bstr_t GetstatusText();
    long GetreadyState() { return m_state; }
    _bstr_t GetresponseText();
    IXMLDOMDocumentPtr GetresponseXML();

    com_detail::Prop<IXMLHTTPRequest, long, &IXMLHTTPRequest::Getstatus> status{this};
    com_detail::Prop<IXMLHTTPRequest, _bstr_t, &IXMLHTTPRequest::GetstatusText> statusText{this};
    com_detail::Prop<IXMLHTTPRequest, long, &IXMLHTTPRequest::GetreadyState> readyState{this};
    com_detail::Prop<IXMLHTTPRequest, _bstr_t, &IXMLHTTPRequest::GetresponseText> responseText{this};
    com_detail::Prop<IXMLHTTPRequest, IXMLDOMDocumentPtr, &IXMLHTTPRequest::GetresponseXML> responseXML{this};

private:
    std::string m_method, m_url, m_user, m_password;
    std::vector<std::pair<std::string, std::string>> m_headers;
    long m_timeouts[4] = {0, 60000, 30000, 30000};
    long m_state = 0; // 0 unsent, 1 opened, 4 done
    long m_status = 0;
    std::string m_statusText;
    std::vector<std::pair<std::string, std::string>> m_responseHeaders;
    std::string m_body;
};
typedef IXMLHTTPRequest IServerXMLHTTPRequest;
typedef IXMLHTTPRequest IServerXMLHTTPRequest2;
typedef _com_ptr_t<IXMLHTTPRequest> IXMLHTTPRequestPtr;
typedef _com_ptr_t<IXMLHTTPRequest> IServerXMLHTTPRequestPtr;
typedef _com_ptr_t<IXMLHTTPRequest> IServerXMLHTTPRequest2Ptr;

} // namespace MSXML2

#pragma GCC visibility pop
