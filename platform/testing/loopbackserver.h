// A small HTTP server on the loopback address for the tests of the programs
// that talk to a server: it listens on a free port of 127.0.0.1, takes one
// connection at a time on a thread of its own, reads one request (its head
// and, by Content-Length, its body) and sends what the test's handler
// answers, then closes the connection. A test that serves TLS hands in an
// opener that wraps the accepted socket in its own stream.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace platformtest {

struct HttpRequest {
    std::string method;
    std::string path;
    std::string head; // the request line and the headers, each ending in CR LF
    std::string body;

    // The value of a header ("" without it).
    std::string Header(const std::string& name) const {
        const std::string key = "\r\n" + name + ": ";
        const std::size_t at = head.find(key);
        if (at == std::string::npos) return {};
        const std::size_t from = at + key.size();
        return head.substr(from, head.find("\r\n", from) - from);
    }
};

class LoopbackServer {
public:
    // One accepted connection as the server reads and writes it.
    struct Stream {
        virtual ~Stream() = default;
        // Bytes read into the buffer; 0 or less at the end or on an error.
        virtual long Read(char* buffer, std::size_t size) = 0;
        virtual void Write(const std::string& bytes) = 0;
    };
    // The whole reply (status line, headers and body) to a request.
    using Handler = std::function<std::string(const HttpRequest&)>;
    // The stream of an accepted socket; null drops the connection. The
    // socket is closed by the server after the stream is gone.
    using Opener = std::function<std::unique_ptr<Stream>(int fd)>;

    explicit LoopbackServer(Handler handler, Opener opener = {})
        : m_handler(std::move(handler)), m_opener(std::move(opener)) {
        // A client that drops the connection must not end the test program.
        std::signal(SIGPIPE, SIG_IGN);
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
    ~LoopbackServer() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        ::close(m_listen);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return m_port; }
    // "http://127.0.0.1:PORT" (or https).
    std::string Origin(bool tls = false) const {
        return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port);
    }

    // A reply with a status ("200 OK"), extra header lines (each ending in
    // CR LF) and a body; the connection closes after it.
    static std::string Reply(const std::string& status, const std::string& body, const std::string& headers = {}) {
        return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    struct PlainStream : Stream {
        explicit PlainStream(int fd) : fd(fd) {}
        long Read(char* buffer, std::size_t size) override { return static_cast<long>(::recv(fd, buffer, size, 0)); }
        void Write(const std::string& bytes) override { ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
        int fd;
    };

    void Serve() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0) continue;
            {
                std::unique_ptr<Stream> stream = m_opener ? m_opener(fd) : std::make_unique<PlainStream>(fd);
                if (stream) Answer(*stream);
            }
            ::close(fd);
        }
    }

    void Answer(Stream& stream) {
        std::string in;
        char buffer[4096];
        std::size_t bodyStart = std::string::npos, want = 0;
        while (bodyStart == std::string::npos || in.size() < bodyStart + want) {
            const long n = stream.Read(buffer, sizeof buffer);
            if (n <= 0) break;
            in.append(buffer, static_cast<std::size_t>(n));
            if (bodyStart != std::string::npos) continue;
            const std::size_t end = in.find("\r\n\r\n");
            if (end == std::string::npos) continue;
            bodyStart = end + 4;
            HttpRequest head;
            head.head = in.substr(0, end + 2);
            const std::string length = head.Header("Content-Length");
            want = length.empty() ? 0 : std::stoul(length);
        }
        if (bodyStart == std::string::npos) return;
        HttpRequest request;
        request.head = in.substr(0, bodyStart - 2);
        request.body = in.substr(bodyStart);
        const std::size_t space = request.head.find(' ');
        const std::size_t end = space == std::string::npos ? space : request.head.find(' ', space + 1);
        request.method = request.head.substr(0, space);
        if (space != std::string::npos) request.path = request.head.substr(space + 1, end - space - 1);
        stream.Write(m_handler(request));
    }

    Handler m_handler;
    Opener m_opener;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace platformtest
