// XML HTTP requests against a one-shot server on the loopback interface.
#include "xml/xmlhttp.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace {

// Accepts one connection, reads one request and answers with `reply`
// (nothing at all when `reply` is empty: the client must time out), then
// `fill` bytes more of body.
class OneShotServer {
public:
    explicit OneShotServer(std::string reply, size_t fill = 0) : m_reply(std::move(reply)), m_fill(fill) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the kernel for a free port, so tests don't depend on a fixed one;
        // getsockname below reads back the port that was chosen.
        addr.sin_port = 0;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_listen, 1);
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // Started last, once the socket listens and m_port is set. A client may connect as soon as
        // the constructor returns, because the backlog holds the connection until Serve reaches
        // accept.
        m_thread = std::thread([this] { Serve(); });
    }
    ~OneShotServer() {
        // The flag must be set before the join, since it ends both the fill loop and the silent
        // wait in Serve. Shutting down the listening socket wakes an accept that no client ever
        // reached; without that the join would block forever.
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        // Request() may have joined the thread already, and joining twice would throw.
        if (m_thread.joinable()) m_thread.join();
    }
    // Widening char by char is enough here because the address and the paths are plain ASCII.
    std::wstring Url(const std::string& path = "/svc") const {
        std::string u = "http://127.0.0.1:" + std::to_string(m_port) + path;
        return std::wstring(u.begin(), u.end());
    }
    // Waits for Serve to finish, so m_request can be read without a lock. On a server with an
    // empty reply this would block, because there Serve runs until the destructor sets m_stop.
    const std::string& Request() {
        if (m_thread.joinable()) m_thread.join();
        return m_request;
    }

private:
    void Serve() {
        int c = ::accept(m_listen, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        // npos in bodyStart means the end of the headers has not been seen yet; want is the
        // announced body length.
        size_t bodyStart = std::string::npos, want = 0;
        while (true) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            m_request.append(buf, static_cast<size_t>(n));
            if (bodyStart == std::string::npos) {
                // Searches everything received so far, not just the last piece, because the blank
                // line may be split across two recv calls.
                size_t end = m_request.find("\r\n\r\n");
                if (end == std::string::npos) continue;
                bodyStart = end + 4;
                // The header name with its colon and blank is 16 characters, and stoul stops at
                // the line end after the digits. If the blank line is found at 120 and the length
                // is 50, bodyStart is 124 and reading stops at 174 bytes. Without the header, want
                // is 0 and the request ends with its headers.
                size_t cl = m_request.find("Content-Length: ");
                want = cl == std::string::npos ? 0 : std::stoul(m_request.substr(cl + 16));
            }
            if (m_request.size() >= bodyStart + want) break;
        }
        if (!m_reply.empty()) {
            ::send(c, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
            // The fill goes out in 64 KiB pieces, the last one cut to what remains: a fill of
            // 70000 is offered as 65536 and then 4464 bytes. A short send only advances sent by
            // what was taken.
            const std::string chunk(size_t{1} << 16, 'x');
            for (size_t sent = 0; sent < m_fill && !m_stop;) {
                ssize_t n = ::send(c, chunk.data(), std::min(chunk.size(), m_fill - sent), MSG_NOSIGNAL);
                // MSG_NOSIGNAL turns a closed peer into an error return here instead of a SIGPIPE
                // that would end the test process.
                if (n <= 0) break; // the client hung up
                sent += static_cast<size_t>(n);
            }
        } else {
            // Keeps the connection open without a byte. Closing it would show the client an ended
            // connection rather than a time-out.
            while (!m_stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::close(c);
    }

    int m_listen = -1;
    int m_port = 0;
    std::string m_reply, m_request;
    size_t m_fill = 0;
    // Atomic because the destructor writes it while the server thread reads it.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The length is counted in bytes of the encoded body, so a body in any charset can be passed.
std::string HttpReply(const std::string& body, const std::string& type = "text/xml; charset=utf-8") {
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

TEST(XmlHttp, SoapPostCarriesItsHeadersAndReadsTheReply) {
    const std::string envelope =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><GetCFGValueResponse "
        "xmlns=\"urn:x\"><GetCFGValueResult>900</GetCFGValueResult></GetCFGValueResponse></soap:Body>"
        "</soap:Envelope>";
    OneShotServer server(HttpReply(envelope));
    MSXML2::IServerXMLHTTPRequestPtr req;
    ASSERT_EQ(req.CreateInstance(L"Msxml2.ServerXMLHTTP"), S_OK);
    req->setTimeouts(3000, 3000, 3000, 3000);
    req->open(L"POST", server.Url().c_str(), false);
    req->setRequestHeader(L"Content-Type", L"text/xml");
    req->setRequestHeader(L"SOAPAction", L"urn:xGetCFGValue");
    const wchar_t* body = L"<soap:Envelope><soap:Body><GetCFGValue xmlns='urn:x'><CFGName>Interval</CFGName>"
                          L"</GetCFGValue></soap:Body></soap:Envelope>";
    req->send(_variant_t(body));
    EXPECT_EQ(static_cast<long>(req->status), 200L);
    EXPECT_EQ(static_cast<long>(req->readyState), 4L);
    EXPECT_EQ(std::wstring(static_cast<_bstr_t>(req->statusText).str()), L"OK");
    const std::string& seen = server.Request();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(seen.rfind("POST /svc HTTP/1.1\r\n", 0), 0u) << seen;
    // The line breaks on both sides pin a whole header line, so a longer value or a match inside
    // another header does not pass.
    EXPECT_NE(seen.find("\r\nSOAPAction: urn:xGetCFGValue\r\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\r\nContent-Type: text/xml\r\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("<CFGName>Interval</CFGName>"), std::string::npos) << seen;
    MSXML2::IXMLDOMDocumentPtr reply = req->responseXML;
    ASSERT_NE(reply, nullptr);
    MSXML2::IXMLDOMElementPtr root = reply->documentElement;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::wstring(root->GetnodeName().str()), L"soap:Envelope");
    // The text of the root gathers that of its descendants, and 900 is the only text in the
    // envelope.
    EXPECT_EQ(std::wstring(root->Gettext().str()), L"900");
}

TEST(XmlHttp, GbCharsetTextDecodes) {
    // Four bytes for two characters, so the expected text appears only if the charset in the
    // Content-Type is honoured.
    std::string gb = "\xC9\xE8\xBC\xC6"; // "设计" in GB2312
    OneShotServer server(HttpReply(gb, "text/plain; charset=GB2312"));
    MSXML2::IXMLHTTPRequestPtr req;
    ASSERT_EQ(req.CreateInstance(L"Microsoft.XMLHTTP"), S_OK);
    req->open(L"GET", server.Url().c_str());
    req->send();
    EXPECT_EQ(std::wstring(static_cast<_bstr_t>(req->responseText).str()), L"设计");
    // A body that is not XML gives a document without a root.
    MSXML2::IXMLDOMDocumentPtr doc = req->responseXML;
    EXPECT_EQ(static_cast<MSXML2::IXMLDOMElementPtr>(doc->documentElement), nullptr);
}

TEST(XmlHttp, RefusalsAndFailures) {
    MSXML2::IXMLHTTPRequestPtr req;
    ASSERT_EQ(req.CreateInstance(L"Msxml2.XMLHTTP"), S_OK);
    // Rows without a header must be refused by open itself; for the last two, either call may
    // raise.
    const struct {
        const char* what;
        const wchar_t* method;
        const wchar_t* url;
        const wchar_t* header;
        const wchar_t* value;
    } rows[] = {
        {"file address", L"GET", L"file:///etc/passwd", nullptr, nullptr},
        {"ftp address", L"GET", L"ftp://127.0.0.1/x", nullptr, nullptr},
        {"no scheme", L"GET", L"127.0.0.1/x", nullptr, nullptr},
        {"method with a blank", L"GET /x", L"http://127.0.0.1/", nullptr, nullptr},
        {"header value with a line break", L"POST", L"http://127.0.0.1/", L"SOAPAction", L"a\r\nX-Evil: 1"},
        {"header name with a colon", L"POST", L"http://127.0.0.1/", L"A:B", L"c"},
    };
    for (const auto& r : rows) {
        // Without this flag a row that raises nothing would pass unnoticed, as the check in the
        // handler would never run.
        bool threw = false;
        try {
            req->open(r.method, r.url, false);
            if (r.header) req->setRequestHeader(r.header, r.value);
        } catch (const _com_error& e) {
            threw = true;
            EXPECT_EQ(e.Error(), E_INVALIDARG) << r.what;
        }
        EXPECT_TRUE(threw) << r.what;
    }
    // The status of a request never sent is an error, not 0.
    MSXML2::IXMLHTTPRequestPtr fresh;
    ASSERT_EQ(fresh.CreateInstance(L"Msxml2.XMLHTTP"), S_OK);
    EXPECT_THROW(static_cast<void>(static_cast<long>(fresh->status)), _com_error);

    // Nobody listening: send raises and the request is not done.
    req->open(L"GET", L"http://127.0.0.1:1/none", false);
    EXPECT_THROW(req->send(), _com_error);
    EXPECT_EQ(static_cast<long>(req->readyState), 0L);

    // A server that never answers: the receive time-out ends the request.
    OneShotServer silent("");
    // The last value is the receive time-out, 200 ms, which keeps the wait on the silent server
    // short.
    req->setTimeouts(300, 300, 200, 200);
    req->open(L"POST", silent.Url().c_str(), false);
    try {
        req->send(_variant_t(L"<x/>"));
        ADD_FAILURE() << "no time-out";
    } catch (const _com_error& e) {
        // Error() is a signed HRESULT and this code has its top bit set, so it is compared as
        // unsigned.
        EXPECT_EQ(static_cast<std::uint32_t>(e.Error()), 0x80072EE2u);
    }
}

// A response body larger than the cap fails the request, whether its length
// is announced or it just keeps coming.
TEST(XmlHttp, OversizeResponsesFail) {
    // One byte past the cap, the smallest size that has to fail.
    const size_t over = MSXML2::kMaxResponseBytes + 1;
    // The announced row sends only three bytes of body, so the error has to come from the stated
    // length. The unannounced row gives no length and streams the fill, so the client has to count
    // what arrives.
    const struct {
        const char* what;
        std::string head;
        size_t fill;
    } rows[] = {
        {"announced", "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(over) + "\r\n\r\nxyz", 0},
        {"unannounced", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", over},
    };
    for (const auto& r : rows) {
        // A new server for each row, since one accepts a single connection.
        OneShotServer server(r.head, r.fill);
        MSXML2::IXMLHTTPRequestPtr req;
        ASSERT_EQ(req.CreateInstance(L"Msxml2.XMLHTTP"), S_OK);
        req->open(L"GET", server.Url().c_str(), false);
        try {
            req->send();
            ADD_FAILURE() << r.what << ": no error";
        } catch (const _com_error& e) {
            EXPECT_EQ(e.Error(), E_FAIL) << r.what;
            // E_FAIL alone is too general; the message shows that the size caused the failure.
            EXPECT_NE(std::wstring(e.Description().str()).find(L"HTTP 响应过大"), std::wstring::npos)
                << r.what;
        }
        EXPECT_EQ(static_cast<long>(req->readyState), 0L) << r.what;
    }
}

} // namespace
