// Update lists and settings files: any bytes read without failing, and every
// kept entry's digest has the length of its algorithm.
#include "fuzzseeds.h"
#include "patchkit/settings.h"
#include "patchkit/src/updatelistread.h"

#include "base/pathmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    fuzzseeds::Write("list.xml",
                     "<?xml version=\"1.0\" encoding=\"GB2312\"?><R><UpdateList><Update><Name>升级</Name>"
                     "<Version>1.2.0.1</Version><ServicePack>1</ServicePack><Description> 说明\n二</Description>"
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
    std::vector<CUpdateInfo*> kept;
    patchkit::ReadUpdateListEntries(bytes, L"1.2", L"0", kept);
    for (CUpdateInfo* info : kept) {
        const std::size_t digest = info->GetDigest().size();
        if (info->GetDigestAlgorithm() == DigestAlgorithm::Md5 && digest != 16) std::abort();
        if (info->GetDigestAlgorithm() == DigestAlgorithm::Sha256 && digest != 32) std::abort();
        if (!info->HasDigest() && digest != 0) std::abort();
        delete info;
    }
    // The same bytes as a settings file (no LocalFolder tree is made from
    // fuzz input outside the temporary folder).
    static const std::string file = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                    "/patchkit_lists_fuzz.xml";
    if (bytes.find("LocalFolder") != std::string::npos) return 0;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    CPatchkitSettings settings;
    settings.Load(platform::UnmapPath(file).c_str());
    (void)settings.GetUpdateListUrl();
    return 0;
}
