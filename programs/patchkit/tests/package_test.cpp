// Packages: where a package's URL lands in the local folder (never outside
// it), the check of a downloaded file against the list's digest and the
// checked private copy that is started.
#include "patchkit/package.h"

#include "patchkit/updatelist.h"

#include "testkit/sandbox.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <string>

namespace {

const CString kFolder = L"T:\\kit\\down";

class PackageTest : public ::testing::Test {
protected:
    suitetest::Sandbox sandbox{"patchkit-package"};
};

TEST_F(PackageTest, MirrorsTheUrlsFoldersInsideTheLocalFolder) {
    struct Case {
        std::wstring listed;
        std::wstring folder;
        std::wstring path;
    };
    const Case cases[] = {
        {L"pkg.exe", L"T:\\kit\\down", L"T:\\kit\\down\\pkg.exe"},
        {L"a/b/pkg.exe", L"T:\\kit\\down\\a\\b", L"T:\\kit\\down\\a\\b\\pkg.exe"},
        {L"%E5%8C%85.exe", L"T:\\kit\\down", L"T:\\kit\\down\\包.exe"},
        {L"a%20b.exe?v=2#top", L"T:\\kit\\down", L"T:\\kit\\down\\a b.exe"},
    };
    for (const Case& c : cases) {
        CString folder, path;
        ASSERT_TRUE(PackageLocalPath((L"http://h/" + c.listed).c_str(), kFolder, folder, path))
            << std::string(c.listed.begin(), c.listed.end());
        EXPECT_EQ(std::wstring(folder.GetString()), c.folder);
        EXPECT_EQ(std::wstring(path.GetString()), c.path);
    }
}

TEST_F(PackageTest, RefusesPathsThatLeaveTheLocalFolder) {
    // A link inside the folder that points out of it.
    std::filesystem::create_directories(suitetest::Native(L"T:\\kit\\down"));
    std::filesystem::create_directories(suitetest::Native(L"T:\\kit\\outside"));
    std::filesystem::create_directory_symlink(suitetest::Native(L"T:\\kit\\outside"),
                                              suitetest::Native(L"T:\\kit\\down\\link"));
    const wchar_t* refused[] = {
        L"../x",    L"a/%2e%2e/x", L"/etc/x", L"C:/x",   L"a%5cb.exe", L"a%2fb.exe", L"a%00b.exe",
        L"./x",     L"a//x",       L"a/",     L"%zz.exe", L"%C0%AF.exe", L"link/x",  L"",
    };
    for (const wchar_t* listed : refused) {
        CString folder = L"kept", path = L"kept";
        EXPECT_FALSE(PackageLocalPath((std::wstring(L"http://h/") + listed).c_str(), kFolder, folder, path))
            << std::wstring_view(listed).size();
        EXPECT_EQ(std::wstring(path.GetString()), L"kept");
    }
    CString folder, path;
    EXPECT_FALSE(PackageLocalPath(L"no address", kFolder, folder, path));
    EXPECT_FALSE(PackageLocalPath(L"http://h", kFolder, folder, path));
}

// The digest decides; what starts is a checked copy in a folder of the
// user's alone (never a link followed), which leaves nothing behind when it
// does not match.
TEST_F(PackageTest, ChecksTheFileAgainstTheListsDigestAndCopiesWhatStarts) {
    suitetest::WriteBytes(L"T:\\kit\\hello.exe", "hello");
    suitetest::WriteBytes(L"T:\\kit\\other.exe", "hellO");
    std::filesystem::create_symlink(suitetest::Native(L"T:\\kit\\hello.exe"), suitetest::Native(L"T:\\kit\\link.exe"));
    const char* md5 = "<FileHash Algo=\"MD5\">5d41402abc4b2a76b9719d911017c592</FileHash>";
    const char* sha256 =
        "<FileHash Algo=\"SHA256\">2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824</FileHash>";
    struct Case {
        const char* hash;
        const wchar_t* file;
        bool matches;
        bool copied;
    };
    const Case cases[] = {
        {md5, L"T:\\kit\\hello.exe", true, true},
        {"<FileHash Algo=\"MD5\">5D41402ABC4B2A76B9719D911017C592</FileHash>", L"T:\\kit\\hello.exe", true, true},
        {md5, L"T:\\kit\\other.exe", false, false},
        {sha256, L"T:\\kit\\hello.exe", true, true},
        {sha256, L"T:\\kit\\other.exe", false, false},
        {"<FileHash Algo=\"SHA1\">aaf4c61ddcc5e8a2dabede0f3b482cd9aea9434d</FileHash>", L"T:\\kit\\hello.exe", false,
         false},
        {md5, L"T:\\kit\\none.exe", false, false},
        {md5, L"T:\\kit\\link.exe", true, false},
    };
    const std::filesystem::path temporary = sandbox.Root() / "tmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hash);
        TiXmlDocument doc;
        doc.Parse((std::string("<Update><Name>n</Name><Version>2</Version><Description>d</Description>"
                               "<DownloadURL>p.exe</DownloadURL>") +
                   c.hash + "</Update>")
                      .c_str());
        CUpdateInfo info;
        ASSERT_TRUE(info.LoadFromXml(doc.RootElement()));
        EXPECT_EQ(PackageMatchesDigest(c.file, info), c.matches);
        const CString copy = PrivatePackageCopy(c.file, info);
        EXPECT_EQ(!copy.IsEmpty(), c.copied);
        if (copy.IsEmpty()) continue;
        const std::filesystem::path native = suitetest::Native(copy.GetString());
        EXPECT_EQ(native.filename(), std::filesystem::path(suitetest::Native(c.file)).filename());
        EXPECT_EQ(suitetest::ReadBytes(copy.GetString()), "hello");
        EXPECT_EQ(std::filesystem::status(native.parent_path()).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
        RemovePrivatePackageCopy(copy);
        EXPECT_FALSE(std::filesystem::exists(native.parent_path()));
    }
    // A refused copy leaves no folder behind.
    std::size_t left = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(temporary, ec))
        left += entry.path().filename().string().rfind("patchkit-", 0) == 0;
    EXPECT_EQ(left, 0u);
}

} // namespace
