// A small stand-in for the maker's notice service on the loopback address
// (testing/loopbackserver.h): it answers every POST by the method its
// SOAPAction header names and keeps what it received.
#pragma once

#include "testing/loopbackserver.h"
#include "win/window.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace noticetest {

// The namespace the stub serves.
inline const std::string kNs = "urn:tarvel-notice/";

// Text as it goes inside the envelope's result element.
inline std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

struct SoapRequest {
    std::string method; // the end of SOAPAction after the namespace
    std::string soapAction, contentType, body;
    unsigned long long clock = 0; // ClockNow() when the poll sent it
};

class SoapStub {
public:
    explicit SoapStub(std::string ns)
        : m_ns(std::move(ns)),
          m_server(std::make_unique<platformtest::LoopbackServer>(
              [this](const platformtest::HttpRequest& request) { return Respond(request); })) {}
    ~SoapStub() { m_server.reset(); }
    std::wstring Address() const {
        const std::string u = m_server->Origin() + "/noticetray/Service.asmx";
        return std::wstring(u.begin(), u.end());
    }
    // The result text a method answers (already XML-escaped for the
    // envelope); a method without one gets an empty result.
    void Answer(const std::string& method, const std::string& escapedResult) {
        std::lock_guard lock(m_mutex);
        m_answers[method] = escapedResult;
    }
    // A whole reply body of its own for a method.
    void AnswerRaw(const std::string& method, const std::string& body) {
        std::lock_guard lock(m_mutex);
        m_raw[method] = body;
    }
    // The status line a method answers with ("200 OK" unless set).
    void Status(const std::string& method, const std::string& status) {
        std::lock_guard lock(m_mutex);
        m_status[method] = status;
    }
    std::vector<SoapRequest> Requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    std::vector<SoapRequest> Requests(const std::string& method) {
        std::vector<SoapRequest> out;
        for (const auto& r : Requests())
            if (r.method == method) out.push_back(r);
        return out;
    }

private:
    std::string Respond(const platformtest::HttpRequest& request) {
        SoapRequest r;
        r.soapAction = request.Header("SOAPAction");
        r.contentType = request.Header("Content-Type");
        r.body = request.body;
        r.method = r.soapAction.rfind(m_ns, 0) == 0 ? r.soapAction.substr(m_ns.size()) : r.soapAction;
        r.clock = platform::ClockNow();
        std::string body, status = "200 OK";
        std::lock_guard lock(m_mutex);
        m_requests.push_back(r);
        if (auto st = m_status.find(r.method); st != m_status.end()) status = st->second;
        if (auto raw = m_raw.find(r.method); raw != m_raw.end()) {
            body = raw->second;
        } else {
            body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                   "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
                   r.method + "Response xmlns=\"" + m_ns + "\"><" + r.method + "Result>" + m_answers[r.method] +
                   "</" + r.method + "Result></" + r.method + "Response></soap:Body></soap:Envelope>";
        }
        return platformtest::LoopbackServer::Reply(status, body, "Content-Type: text/xml; charset=utf-8\r\n");
    }

    std::string m_ns;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_answers, m_raw, m_status;
    std::vector<SoapRequest> m_requests;
    // Last: it stops serving before the tables go.
    std::unique_ptr<platformtest::LoopbackServer> m_server;
};

} // namespace noticetest
