// The update list: version comparison, which entries are kept, their
// digests and addresses, and the list's authentication by a signature or by
// a verified https fetch from the configured server.
#include "patchkit/updatelist.h"

#include "testserver.h"

#include "base/codepage.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

using patchkittest::SigningKey;
using patchkittest::TestCertificates;
using patchkittest::TestServer;

const std::wstring kList = L"T:\\kit\\list.xml";
const std::wstring kSignature = L"T:\\kit\\list.xml.sig";
const std::wstring kKey = L"T:\\kit\\patchkit-list.pub";
const std::string kMd5 = "0123456789abcdef0123456789ABCDEF";

// One Update element (GBK text).
std::string Update(const std::string& name, const std::string& version, const std::string& servicePack = "",
                   const std::string& hash = "<FileHash Algo=\"MD5\">" + kMd5 + "</FileHash>",
                   const std::string& description = "<Description>  说明\n第二行</Description>") {
    std::string xml = "<Update><Name>" + name + "</Name><Version>" + version + "</Version>";
    if (!servicePack.empty()) xml += "<ServicePack>" + servicePack + "</ServicePack>";
    return xml + description + "<DownloadURL>/pkg/" + name + ".exe</DownloadURL>" + hash + "</Update>";
}

std::string ListOf(const std::string& updates) {
    // The test's texts are UTF-8; the list is GBK.
    return platform::FromWide(platform::Utf8ToWide("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Root><UpdateList>" +
                                                   updates + "</UpdateList></Root>\n"),
                              936);
}

std::vector<std::wstring> Names(const CProductUpdate& list) {
    std::vector<std::wstring> names;
    for (int i = 0; i < list.GetCount(); ++i) names.emplace_back(list.GetAt(i)->GetName().GetString());
    return names;
}

class UpdateListTest : public ::testing::Test {
protected:
    UpdateListTest() {
        suitetest::WriteBytes(kKey, key.PublicPem());
        trust.publicKeyFile = kKey;
        trust.server = L"http://updates.invalid";
    }

    // Writes the list with a good signature beside it and loads it.
    bool LoadSigned(CProductUpdate& list, const std::string& bytes, const CString& version,
                    const CString& servicePack) {
        suitetest::WriteBytes(kList, bytes);
        suitetest::WriteBytes(kSignature, key.Sign(bytes));
        return list.LoadUpdateList(kList.c_str(), version, servicePack, SignedOrigin(), trust);
    }
    static UpdateListOrigin SignedOrigin() {
        UpdateListOrigin origin;
        origin.url = L"http://updates.invalid/list.xml";
        origin.signatureFile = kSignature;
        return origin;
    }

    suitetest::Sandbox sandbox{"patchkit-list"};
    SigningKey key;
    UpdateListTrust trust;
};

TEST(VersionTest, ComparesPartsAsNumbers) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int version;
    };
    const Case cases[] = {
        {L"1.2", L"1.2.0.1", 1},      {L"1.10", L"1.9", -1},  {L"1.2.3.4.5", L"1.2.3.4.9", 0},
        {L"1.2.0.0", L"1.2", 0},      {L"abc", L"0.0.0.1", 1}, {L"2", L"1.99.99.99", -1},
        {L"1.x.5", L"1.0.0.0", 0},    {L"", L"", 0},        {L"1.2x", L"1.2", 1}, {L"1e2", L"2", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareVersion(c.a, c.b), c.version) << c.a << " " << c.b;
        EXPECT_EQ(CompareVersion(c.b, c.a), -c.version) << c.b << " " << c.a;
    }
    struct NumberCase {
        const wchar_t* a;
        const wchar_t* b;
        int result;
    };
    const NumberCase numbers[] = {{L"2", L"3", 1}, {L"2", L"2", 0}, {L" 3", L"2", -1}, {L"abc", L"1", 1},
                                  {L"", L"0", 0},  {L"-1", L"0", 1}, {L"2x", L"1", 1}};
    for (const NumberCase& c : numbers) EXPECT_EQ(CompareNumber(c.a, c.b), c.result) << c.a << " " << c.b;
}

TEST_F(UpdateListTest, KeepsOnlyNewerEntries) {
    struct Case {
        const char* what;
        const wchar_t* version;
        const wchar_t* servicePack;
        std::vector<std::wstring> kept;
    };
    const std::string updates = Update("older", "1.1.9") + Update("sp3", "1.2", "3") + Update("sp2", "1.2", "2") +
                                Update("sp1", "1.2", "1") + Update("nosp", "1.2") + Update("newer", "1.2.0.1");
    const Case cases[] = {
        {"installed 1.2 SP2", L"1.2", L"2", {L"sp3", L"newer"}},
        {"installed service pack \"abc\" counts as 0", L"1.2", L"abc", {L"sp3", L"sp2", L"sp1", L"newer"}},
        {"an empty service pack counts as 0", L"1.2", L"", {L"sp3", L"sp2", L"sp1", L"newer"}},
        {"installed 1.10", L"1.10", L"0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CProductUpdate list;
        ASSERT_TRUE(LoadSigned(list, ListOf(updates), c.version, c.servicePack));
        EXPECT_EQ(Names(list), c.kept);
    }
}

TEST_F(UpdateListTest, ReadsEntriesAndTheirDigests) {
    const std::string sha256(64, 'a');
    struct Case {
        const char* what;
        std::string update;
        bool kept;
        DigestAlgorithm algorithm;
        std::size_t digestBytes;
    };
    const Case cases[] = {
        {"MD5", Update("u", "2"), true, DigestAlgorithm::Md5, 16},
        {"SHA256", Update("u", "2", "", "<FileHash Algo=\"SHA256\">" + sha256 + "</FileHash>"), true,
         DigestAlgorithm::Sha256, 32},
        {"another algorithm", Update("u", "2", "", "<FileHash Algo=\"SHA1\">" + kMd5 + "</FileHash>"), true,
         DigestAlgorithm::None, 0},
        {"an odd digest", Update("u", "2", "", "<FileHash Algo=\"MD5\">" + kMd5.substr(1) + "</FileHash>"), true,
         DigestAlgorithm::None, 0},
        {"a digest with a letter that is no hex digit",
         Update("u", "2", "", "<FileHash Algo=\"MD5\">" + kMd5.substr(1) + "g</FileHash>"), true,
         DigestAlgorithm::None, 0},
        {"an MD5 of SHA-256 length", Update("u", "2", "", "<FileHash Algo=\"MD5\">" + sha256 + "</FileHash>"), true,
         DigestAlgorithm::None, 0},
        {"no FileHash", Update("u", "2", "", ""), false, DigestAlgorithm::None, 0},
        {"no Description", Update("u", "2", "", "<FileHash Algo=\"MD5\">" + kMd5 + "</FileHash>", ""), false,
         DigestAlgorithm::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CProductUpdate list;
        ASSERT_TRUE(LoadSigned(list, ListOf(c.update), L"1.0", L"0"));
        ASSERT_EQ(list.GetCount(), c.kept ? 1 : 0);
        if (!c.kept) continue;
        const CUpdateInfo& info = *list.GetAt(0);
        EXPECT_EQ(info.GetDigestAlgorithm(), c.algorithm);
        EXPECT_EQ(info.HasDigest(), c.algorithm != DigestAlgorithm::None);
        EXPECT_EQ(info.GetDigest().size(), c.digestBytes);
    }

    CProductUpdate list;
    ASSERT_TRUE(LoadSigned(list, ListOf(Update("升级包", "2", "1")), L"1.0", L"0"));
    ASSERT_EQ(list.GetCount(), 1);
    const CUpdateInfo& info = *list.GetAt(0);
    EXPECT_EQ(std::wstring(info.GetName().GetString()), L"升级包");
    EXPECT_EQ(std::wstring(info.GetServicePack().GetString()), L"1");
    EXPECT_EQ(std::wstring(info.GetDescription().GetString()), L"说明\n第二行");
    EXPECT_EQ(info.GetDigest().front(), 0x01);
    EXPECT_EQ(info.GetDigest().back(), 0xEF);
    EXPECT_EQ(info.GetSize(), 0);
    EXPECT_FALSE(info.GetChosen());
}

TEST_F(UpdateListTest, ResolvesAddressesAndSizesOnTheServer) {
    TestServer server;
    server.Serve("//pkg/a.exe", "12345");
    CProductUpdate list;
    ASSERT_TRUE(LoadSigned(list, ListOf(Update("a", "2") + Update("gone", "2")), L"1.0", L"0"));
    CHttpFileObject worker;
    ASSERT_TRUE(list.ResolveUrls(server.Base().c_str(), &worker));
    EXPECT_EQ(std::wstring(list.GetAt(0)->GetDownloadURL().GetString()), server.Base() + L"//pkg/a.exe");
    EXPECT_EQ(list.GetAt(0)->GetSize(), 5);
    // A 404 with a body has no size.
    EXPECT_EQ(list.GetAt(1)->GetSize(), 0);
}

TEST_F(UpdateListTest, RefusesAListThatIsNotAuthenticated) {
    const std::string bytes = ListOf(Update("u", "2"));
    std::string changed = bytes;
    changed[changed.find("<Version>2") + 9] = '3';
    SigningKey other;
    struct Case {
        const char* what;
        std::string list;
        std::string signature;
        bool withSignature;
        bool accepted;
    };
    const Case cases[] = {
        {"a good signature", bytes, key.Sign(bytes), true, true},
        {"one changed byte", changed, key.Sign(bytes), true, false},
        {"a signature by another key", bytes, other.Sign(bytes), true, false},
        {"a cut signature", bytes, key.Sign(bytes).substr(0, 63), true, false},
        {"no signature over http", bytes, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        suitetest::WriteBytes(kList, c.list);
        suitetest::WriteBytes(kSignature, c.signature);
        UpdateListOrigin origin = SignedOrigin();
        if (!c.withSignature) origin.signatureFile.clear();
        CProductUpdate list;
        EXPECT_EQ(list.LoadUpdateList(kList.c_str(), L"1.0", L"0", origin, trust), c.accepted);
        EXPECT_EQ(list.GetCount(), c.accepted ? 1 : 0);
    }
    // Without the installation's key nothing verifies.
    suitetest::WriteBytes(kSignature, key.Sign(bytes));
    UpdateListTrust keyless = trust;
    keyless.publicKeyFile = L"T:\\kit\\none.pub";
    CProductUpdate list;
    EXPECT_FALSE(list.LoadUpdateList(kList.c_str(), L"1.0", L"0", SignedOrigin(), keyless));
}

TEST_F(UpdateListTest, FetchesOverHttpWithItsSignature) {
    TestServer server;
    const std::string bytes = ListOf(Update("u", "2"));
    server.Serve("/list.xml", bytes);
    server.Serve("/list.xml.sig", key.Sign(bytes));
    trust.server = server.Base();
    const FetchedUpdateList fetched = FetchUpdateList(server.Base() + L"/list.xml", kList, kSignature, trust);
    ASSERT_TRUE(fetched.ok);
    EXPECT_FALSE(fetched.origin.verifiedHttps);
    EXPECT_EQ(fetched.origin.signatureFile, kSignature);
    CProductUpdate list;
    EXPECT_TRUE(list.LoadUpdateList(kList.c_str(), L"1.0", L"0", fetched.origin, trust));
    EXPECT_EQ(list.GetCount(), 1);

    // Without a signature on the server the list is refused.
    TestServer unsigned_;
    unsigned_.Serve("/list.xml", bytes);
    trust.server = unsigned_.Base();
    const FetchedUpdateList bare = FetchUpdateList(unsigned_.Base() + L"/list.xml", L"T:\\kit\\bare.xml",
                                                   L"T:\\kit\\bare.sig", trust);
    ASSERT_TRUE(bare.ok);
    EXPECT_TRUE(bare.origin.signatureFile.empty());
    CProductUpdate refused;
    EXPECT_FALSE(refused.LoadUpdateList(L"T:\\kit\\bare.xml", L"1.0", L"0", bare.origin, trust));
    EXPECT_EQ(refused.GetCount(), 0);

    // A list the server does not have is no list.
    const FetchedUpdateList missing =
        FetchUpdateList(unsigned_.Base() + L"/other.xml", L"T:\\kit\\m.xml", L"T:\\kit\\m.sig", trust);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\kit\\m.xml"));
}

TEST_F(UpdateListTest, AcceptsAVerifiedHttpsListFromTheServerOnly) {
    const TestCertificates certificates(sandbox.Root() / "certs");
    const std::string bytes = ListOf(Update("u", "2"));
    trust.caFile = L"T:\\kit\\ca.pem";
    {
        std::ifstream in(certificates.ca, std::ios::binary);
        suitetest::WriteBytes(trust.caFile, std::string(std::istreambuf_iterator<char>(in), {}));
    }

    TestServer good(certificates.goodCert, certificates.goodKey);
    good.Serve("/u/list.xml", bytes);
    trust.server = good.Base() + L"/u/";

    // A server set where other users can write (the shared data folder's
    // settings file): its https list needs the signature too.
    const FetchedUpdateList shared = FetchUpdateList(good.Base() + L"/u/list.xml", kList, kSignature, trust);
    ASSERT_TRUE(shared.ok);
    EXPECT_TRUE(shared.origin.verifiedHttps);
    CProductUpdate unsignedShared;
    EXPECT_FALSE(unsignedShared.LoadUpdateList(kList.c_str(), L"1.0", L"0", shared.origin, trust));
    EXPECT_EQ(good.Requests(), (std::vector<std::string>{"/u/list.xml", "/u/list.xml.sig"}));

    TestServer protectedServer(certificates.goodCert, certificates.goodKey);
    protectedServer.Serve("/u/list.xml", bytes);
    trust.server = protectedServer.Base() + L"/u/";
    trust.serverProtected = true;
    const FetchedUpdateList fetched =
        FetchUpdateList(protectedServer.Base() + L"/u/list.xml", kList, kSignature, trust);
    ASSERT_TRUE(fetched.ok);
    EXPECT_TRUE(fetched.origin.verifiedHttps);
    EXPECT_TRUE(fetched.origin.signatureFile.empty());
    CProductUpdate list;
    EXPECT_TRUE(list.LoadUpdateList(kList.c_str(), L"1.0", L"0", fetched.origin, trust));
    EXPECT_EQ(list.GetCount(), 1);
    // No signature was asked for.
    EXPECT_EQ(protectedServer.Requests(), std::vector<std::string>{"/u/list.xml"});

    // The same list from another place than the configured server needs a
    // signature.
    UpdateListTrust elsewhere = trust;
    elsewhere.server = protectedServer.Base() + L"/v";
    CProductUpdate notServer;
    EXPECT_FALSE(notServer.LoadUpdateList(kList.c_str(), L"1.0", L"0", fetched.origin, elsewhere));

    // A certificate for another name is refused: nothing is fetched.
    TestServer other(certificates.otherCert, certificates.otherKey);
    other.Serve("/u/list.xml", bytes);
    trust.server = other.Base() + L"/u/";
    const FetchedUpdateList refused =
        FetchUpdateList(other.Base() + L"/u/list.xml", L"T:\\kit\\o.xml", L"T:\\kit\\o.sig", trust);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\kit\\o.xml"));
    UpdateListOrigin claimed;
    claimed.url = other.Base() + L"/u/list.xml";
    CProductUpdate none;
    EXPECT_FALSE(none.LoadUpdateList(L"T:\\kit\\o.xml", L"1.0", L"0", claimed, trust));
}

} // namespace
