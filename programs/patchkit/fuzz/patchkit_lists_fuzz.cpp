// Update lists and settings files: any bytes read without failing, and every
// kept entry's digest has the length of its algorithm. Each input list is
// signed with the fuzzer's own key, so that it passes the authentication
// and reaches the reader.
#include "fuzzseeds.h"
#include "patchkit/settings.h"
#include "patchkit/updatelist.h"

#include "base/pathmap.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

EVP_PKEY* g_key = nullptr;
std::string g_folder;

void WriteNative(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* tmp = std::getenv("TMPDIR");
    g_folder = std::string(tmp ? tmp : "/tmp") + "/patchkit_lists_fuzz";
    std::error_code ec;
    std::filesystem::create_directories(g_folder, ec);
    g_key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (std::FILE* file = std::fopen((g_folder + "/key.pub").c_str(), "wb")) {
        PEM_write_PUBKEY(file, g_key);
        std::fclose(file);
    }
    if (fuzzseeds::Folder().empty()) return 0;
    fuzzseeds::Write("list.xml",
                     "<?xml version=\"1.0\" encoding=\"GB2312\"?><R><UpdateList><Update><Name>N</Name>"
                     "<Version>1.2.0.1</Version><ServicePack>1</ServicePack><Description> D\nE</Description>"
                     "<DownloadURL>/a/pkg.exe</DownloadURL><FileHash Algo=\"MD5\">"
                     "0123456789abcdef0123456789ABCDEF</FileHash></Update></UpdateList></R>");
    fuzzseeds::Write("settings.xml",
                     "<S><ProductName Value=\"Software\\T\\Name\"/><ServicePack Value=\"Software\\T\\SP\"/>"
                     "<Server>https://h/</Server><UpdateURL>//\\u.xml</UpdateURL><Enabled>2</Enabled>"
                     "<LastCheckDate>2024/2/30</LastCheckDate><CheckPeriod>7</CheckPeriod>"
                     "<CheckBeta>-1</CheckBeta></S>");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string list = g_folder + "/list.xml";
    const std::string signature = g_folder + "/list.sig";
    WriteNative(list, bytes);
    unsigned char sig[64];
    std::size_t sigSize = sizeof sig;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, g_key);
    EVP_DigestSign(ctx, sig, &sigSize, data, size);
    EVP_MD_CTX_free(ctx);
    WriteNative(signature, std::string(reinterpret_cast<const char*>(sig), sigSize));

    UpdateListOrigin origin;
    origin.url = L"http://h/list.xml";
    origin.signatureFile = platform::UnmapPath(signature);
    UpdateListTrust trust;
    trust.publicKeyFile = platform::UnmapPath(g_folder + "/key.pub");
    CProductUpdate update;
    update.LoadUpdateList(platform::UnmapPath(list).c_str(), L"1.2", L"0", origin, trust);
    for (int i = 0; i < update.GetCount(); ++i) {
        const CUpdateInfo& info = *update.GetAt(i);
        const std::size_t digest = info.GetDigest().size();
        if (info.GetDigestAlgorithm() == DigestAlgorithm::Md5 && digest != 16) std::abort();
        if (info.GetDigestAlgorithm() == DigestAlgorithm::Sha256 && digest != 32) std::abort();
        if (!info.HasDigest() && digest != 0) std::abort();
    }

    // The same bytes as a settings file (one that names a LocalFolder would
    // make folders from the input: not here).
    if (bytes.find("LocalFolder") != std::string::npos) return 0;
    CPatchkitSettings settings;
    settings.Load(platform::UnmapPath(list).c_str());
    (void)settings.GetUpdateListUrl();
    return 0;
}
