// Packages: where a package's URL lands in the local folder (never outside
// it) and the check of a downloaded file against the list's digest.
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

TEST_F(PackageTest, ChecksTheFileAgainstTheListsDigest) {
    suitetest::WriteBytes(L"T:\\kit\\hello.exe", "hello");
    suitetest::WriteBytes(L"T:\\kit\\other.exe", "hellO");
    struct Case {
        const char* hash;
        const wchar_t* file;
        bool matches;
    };
    const Case cases[] = {
        {"<FileHash Algo=\"MD5\">5d41402abc4b2a76b9719d911017c592</FileHash>", L"T:\\kit\\hello.exe", true},
        {"<FileHash Algo=\"MD5\">5D41402ABC4B2A76B9719D911017C592</FileHash>", L"T:\\kit\\hello.exe", true},
        {"<FileHash Algo=\"MD5\">5d41402abc4b2a76b9719d911017c592</FileHash>", L"T:\\kit\\other.exe", false},
        {"<FileHash Algo=\"SHA256\">2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824</FileHash>",
         L"T:\\kit\\hello.exe", true},
        {"<FileHash Algo=\"SHA256\">2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824</FileHash>",
         L"T:\\kit\\other.exe", false},
        {"<FileHash Algo=\"SHA1\">aaf4c61ddcc5e8a2dabede0f3b482cd9aea9434d</FileHash>", L"T:\\kit\\hello.exe", false},
        {"<FileHash Algo=\"MD5\">5d41402abc4b2a76b9719d911017c592</FileHash>", L"T:\\kit\\none.exe", false},
    };
    for (const Case& c : cases) {
        TiXmlDocument doc;
        doc.Parse((std::string("<Update><Name>n</Name><Version>2</Version><Description>d</Description>"
                               "<DownloadURL>p.exe</DownloadURL>") +
                   c.hash + "</Update>")
                      .c_str());
        CUpdateInfo info;
        ASSERT_TRUE(info.LoadFromXml(doc.RootElement()));
        EXPECT_EQ(PackageMatchesDigest(c.file, info), c.matches) << c.hash;
    }
}

} // namespace
