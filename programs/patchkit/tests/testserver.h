// The updater's server on the loopback address (testing/loopbackserver.h):
// it answers each GET from a table of paths (404 for the rest), over TLS
// when it is given a certificate and key. And the test's own key pair and
// certificates: an Ed25519 pair that signs lists, and a test CA with server
// certificates made by the openssl tool.
#pragma once

#include "testing/loopbackserver.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>


#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace patchkittest {

namespace fs = std::filesystem;

class TestServer {
public:
    // Over TLS with the PEM certificate chain and key when both are given.
    explicit TestServer(const fs::path& certFile = {}, const fs::path& keyFile = {}) {
        if (!certFile.empty()) {
            m_ctx = SSL_CTX_new(TLS_server_method());
            EXPECT_EQ(SSL_CTX_use_certificate_chain_file(m_ctx, certFile.c_str()), 1);
            EXPECT_EQ(SSL_CTX_use_PrivateKey_file(m_ctx, keyFile.c_str(), SSL_FILETYPE_PEM), 1);
        }
        platformtest::LoopbackServer::Opener opener;
        if (m_ctx)
            opener = [ctx = m_ctx](int fd) -> std::unique_ptr<platformtest::LoopbackServer::Stream> {
                auto stream = std::make_unique<TlsStream>(ctx, fd);
                if (!stream->accepted) return nullptr;
                return stream;
            };
        m_server = std::make_unique<platformtest::LoopbackServer>(
            [this](const platformtest::HttpRequest& request) { return Answer(request); }, std::move(opener));
    }
    ~TestServer() {
        m_server.reset();
        if (m_ctx) SSL_CTX_free(m_ctx);
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // How a path answers a request with a Range header.
    enum class Range { Honour, Ignore, Wrong };
    void Serve(const std::string& path, std::string body, Range range = Range::Honour) {
        std::lock_guard lock(m_mutex);
        m_files[path] = std::move(body);
        m_ranges[path] = range;
    }
    // The whole text of every request (request line and headers).
    std::vector<std::string> RequestTexts() {
        std::lock_guard lock(m_mutex);
        return m_requestTexts;
    }
    std::wstring Base() const {
        const std::string u = m_server->Origin(m_ctx != nullptr);
        return std::wstring(u.begin(), u.end());
    }
    std::vector<std::string> Requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    // A connection over TLS.
    struct TlsStream : platformtest::LoopbackServer::Stream {
        TlsStream(SSL_CTX* ctx, int fd) : ssl(SSL_new(ctx)) {
            SSL_set_fd(ssl, fd);
            accepted = SSL_accept(ssl) == 1;
        }
        ~TlsStream() override {
            if (accepted) SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        long Read(char* buffer, std::size_t size) override {
            return SSL_read(ssl, buffer, static_cast<int>(size));
        }
        void Write(const std::string& bytes) override { SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size())); }
        SSL* ssl;
        bool accepted = false;
    };

    std::string Answer(const platformtest::HttpRequest& request) {
        const std::string& path = request.path;
        std::lock_guard lock(m_mutex);
        m_requests.push_back(path);
        m_requestTexts.push_back(request.head);
        const auto it = m_files.find(path);
        std::string body = it == m_files.end() ? "not here" : it->second;
        std::string status = it == m_files.end() ? "404 Not Found" : "200 OK";
        std::string headers;
        const std::string range = request.Header("Range");
        if (it != m_files.end() && range.rfind("bytes=", 0) == 0 && m_ranges[path] != Range::Ignore) {
            const std::size_t from = m_ranges[path] == Range::Wrong ? 0 : std::stoul(range.substr(6));
            if (from >= body.size()) {
                // Nothing at or after the first byte asked for, as HTTP
                // servers answer it.
                status = "416 Range Not Satisfiable";
                headers = "Content-Range: bytes */" + std::to_string(body.size()) + "\r\n";
                body.clear();
            } else {
                status = "206 Partial Content";
                headers = "Content-Range: bytes " + std::to_string(from) + "-" +
                          std::to_string(body.size() - 1) + "/" + std::to_string(body.size()) + "\r\n";
                body = body.substr(from);
            }
        }
        return platformtest::LoopbackServer::Reply(status, body, headers);
    }

    SSL_CTX* m_ctx = nullptr;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::map<std::string, Range> m_ranges;
    std::vector<std::string> m_requestTexts;
    std::vector<std::string> m_requests;
    // Last: it stops serving before the tables go.
    std::unique_ptr<platformtest::LoopbackServer> m_server;
};

// An Ed25519 key pair of the test's own.
class SigningKey {
public:
    SigningKey() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) { EXPECT_NE(m_key, nullptr); }
    ~SigningKey() { EVP_PKEY_free(m_key); }
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;

    std::string Sign(const std::string& data) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        EXPECT_EQ(EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, m_key), 1);
        std::string signature(64, '\0');
        std::size_t size = signature.size();
        EXPECT_EQ(EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                                 reinterpret_cast<const unsigned char*>(data.data()), data.size()),
                  1);
        signature.resize(size);
        return signature;
    }
    // The public key as PEM.
    std::string PublicPem() const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, m_key);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        std::string pem(data, static_cast<std::size_t>(size));
        BIO_free(bio);
        return pem;
    }

private:
    EVP_PKEY* m_key;
};

// A test CA and two server certificates signed by it, one for 127.0.0.1
// and one for another name, made in `folder` by the openssl tool.
struct TestCertificates {
    fs::path ca, goodCert, goodKey, otherCert, otherKey;

    explicit TestCertificates(const fs::path& folder) {
        fs::create_directories(folder);
        auto q = [](const fs::path& p) { return "'" + p.string() + "'"; };
        ca = folder / "ca.pem";
        const fs::path caKey = folder / "ca.key";
        Run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + q(caKey) +
            " -out " + q(ca) + " -days 2 -subj /CN=patchkit-test-ca -addext basicConstraints=critical,CA:TRUE" +
            " -addext keyUsage=critical,keyCertSign,cRLSign");
        auto make = [&](const std::string& name, const std::string& altName, fs::path& cert, fs::path& key) {
            key = folder / (name + ".key");
            cert = folder / (name + ".pem");
            const fs::path csr = folder / (name + ".csr");
            const fs::path ext = folder / (name + ".ext");
            std::ofstream(ext) << "subjectAltName=" << altName << "\nbasicConstraints=CA:FALSE\n";
            Run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + q(key) +
                " -out " + q(csr) + " -subj /CN=" + name);
            Run("openssl x509 -req -in " + q(csr) + " -CA " + q(ca) + " -CAkey " + q(caKey) +
                " -CAcreateserial -days 2 -out " + q(cert) + " -extfile " + q(ext));
        };
        make("loopback", "IP:127.0.0.1", goodCert, goodKey);
        make("other", "DNS:other.invalid", otherCert, otherKey);
    }

private:
    static void Run(const std::string& command) {
        ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
    }
};

} // namespace patchkittest
