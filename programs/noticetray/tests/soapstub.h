// A small stand-in for the maker's notice service on the loopback address:
// it answers every POST by the method its SOAPAction header names and keeps
// what it received.
#pragma once

#include "win/window.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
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
    explicit SoapStub(std::string ns) : m_ns(std::move(ns)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_listen, 8);
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~SoapStub() {
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        if (m_thread.joinable()) m_thread.join();
    }
    std::wstring Address() const {
        const std::string u = "http://127.0.0.1:" + std::to_string(m_port) + "/noticetray/Service.asmx";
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
    static std::string Header(const std::string& head, const std::string& name) {
        const std::string key = "\r\n" + name + ": ";
        const std::size_t at = head.find(key);
        if (at == std::string::npos) return {};
        const std::size_t from = at + key.size();
        return head.substr(from, head.find("\r\n", from) - from);
    }

    void Serve() {
        while (!m_stop) {
            const int c = ::accept(m_listen, nullptr, nullptr);
            if (c < 0) return;
            std::string in;
            char buf[4096];
            std::size_t bodyStart = std::string::npos, want = 0;
            while (true) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                in.append(buf, static_cast<std::size_t>(n));
                if (bodyStart == std::string::npos) {
                    const std::size_t end = in.find("\r\n\r\n");
                    if (end == std::string::npos) continue;
                    bodyStart = end + 4;
                    const std::string cl = Header(in.substr(0, end + 2), "Content-Length");
                    want = cl.empty() ? 0 : std::stoul(cl);
                }
                if (in.size() >= bodyStart + want) break;
            }
            if (bodyStart == std::string::npos) {
                ::close(c);
                continue;
            }
            const std::string head = in.substr(0, bodyStart - 2);
            SoapRequest r;
            r.soapAction = Header(head, "SOAPAction");
            r.contentType = Header(head, "Content-Type");
            r.body = in.substr(bodyStart);
            r.method = r.soapAction.rfind(m_ns, 0) == 0 ? r.soapAction.substr(m_ns.size()) : r.soapAction;
            r.clock = platform::ClockNow();
            std::string body, status = "200 OK";
            {
                std::lock_guard lock(m_mutex);
                m_requests.push_back(r);
                if (auto st = m_status.find(r.method); st != m_status.end()) status = st->second;
                if (auto raw = m_raw.find(r.method); raw != m_raw.end()) {
                    body = raw->second;
                } else {
                    body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
                           r.method + "Response xmlns=\"" + m_ns + "\"><" + r.method + "Result>" +
                           m_answers[r.method] + "</" + r.method + "Result></" + r.method +
                           "Response></soap:Body></soap:Envelope>";
                }
            }
            const std::string reply = "HTTP/1.1 " + status +
                                      "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    std::string m_ns;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::map<std::string, std::string> m_answers, m_raw, m_status;
    std::vector<SoapRequest> m_requests;
    std::thread m_thread;
};

} // namespace noticetest
