// The download page in a wizard sheet against the loopback server: packages
// fetched into the package folder (resumed, skipped when present), each
// checked against the list's digest, addresses that would leave the folder
// refused, errors handed to the sheet.
#include "patchkit/downloadpage.h"

#include "patchkit/settings.h"
#include "patchkit/updatelist.h"

#include "testserver.h"

#include "testkit/sandbox.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "ui/driver.h"
#include "win/files.h"
#include "win/time.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <functional>
#include <string>
#include <vector>

namespace downloadpagetest {
namespace {

using patchkittest::SigningKey;
using patchkittest::TestServer;

const std::wstring kFolder = L"T:\\kit\\down";
const std::wstring kList = L"T:\\kit\\list.xml";
const std::wstring kSignature = L"T:\\kit\\list.xml.sig";
const std::wstring kKey = L"T:\\kit\\patchkit-list.pub";
const std::wstring kSettings = L"T:\\kit\\settings.xml";

constexpr UINT kNextPage = 990;

const platform::ResourceRegistration kNextResources({
    .dialogs = {{.id = kNextPage, .caption = L"next", .style = WS_CHILD | WS_CAPTION, .rect = {0, 0, 310, 146}}},
});

std::string Sha256(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

std::string Bytes(std::size_t size, char seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i % 17);
    return bytes;
}

// A package of the list: its listed path and the bytes its digest is of.
struct Listed {
    std::string path;
    std::string bytes;
};

// The sheet: what the page hands it.
class Sheet : public CPropertySheet {
public:
    Sheet() : CPropertySheet(L"Tarvel在线升级") { SetWizardMode(); }
    std::vector<long> errors;
    std::vector<std::wstring> refused;

protected:
    LRESULT OnError(WPARAM code, LPARAM) {
        errors.push_back(static_cast<long>(code));
        return 0;
    }
    LRESULT OnRefused(WPARAM info, LPARAM) {
        refused.emplace_back(reinterpret_cast<CUpdateInfo*>(info)->GetName().GetString());
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Sheet, CPropertySheet)
ON_MESSAGE(UM_TRANSFER_ERROR, &Sheet::OnError)
ON_MESSAGE(UM_PACKAGE_REFUSED, &Sheet::OnRefused)
END_MESSAGE_MAP()

// Runs the sheet's modal session until the download page is left, an error
// or a refusal comes, or ten seconds pass.
class Driver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* sheet = dynamic_cast<Sheet*>(session.window)) {
            const DWORD start = GetTickCount();
            while (GetTickCount() - start < 10000 && sheet->GetActiveIndex() == 0 && sheet->errors.empty() &&
                   sheet->refused.empty()) {
                ui::PumpMessages();
                Sleep(5);
            }
            if (atEnd) atEnd(*sheet);
            sheet->EndDialog(IDCANCEL);
            return;
        }
        ScriptedDriver::RunModal(session);
    }
    std::function<void(Sheet&)> atEnd;
};

class DownloadPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::SetDriver(&m_driver);
        suitetest::WriteBytes(kKey, m_key.PublicPem());
        suitetest::WriteText(kSettings, L"<S><Server>" + m_server.Base() + L"</Server><LocalFolder>" + kFolder +
                                            L"</LocalFolder></S>");
        ASSERT_TRUE(GetPatchkitSettings().Load(kSettings.c_str()));
    }
    void TearDown() override {
        GetProductUpdate().RemoveAll();
        ui::SetDriver(nullptr);
    }
    // The authenticated list of the packages, all newer and chosen, with
    // their sizes asked of the server.
    void LoadList(const std::vector<Listed>& packages) {
        std::string xml = "<?xml version=\"1.0\"?>\n<Root><UpdateList>";
        for (std::size_t i = 0; i < packages.size(); ++i)
            xml += "<Update><Name>u" + std::to_string(i) + "</Name><Version>2.0</Version><Description>d</Description>"
                   "<DownloadURL>" + packages[i].path + "</DownloadURL><FileHash Algo=\"SHA256\">" +
                   Sha256(packages[i].bytes) + "</FileHash></Update>";
        xml += "</UpdateList></Root>\n";
        suitetest::WriteBytes(kList, xml);
        suitetest::WriteBytes(kSignature, m_key.Sign(xml));
        UpdateListOrigin origin;
        origin.url = L"http://updates.invalid/list.xml";
        origin.signatureFile = kSignature;
        UpdateListTrust trust;
        trust.publicKeyFile = kKey;
        CProductUpdate& list = GetProductUpdate();
        list.RemoveAll();
        ASSERT_TRUE(list.LoadUpdateList(kList.c_str(), L"1.0", L"0", origin, trust));
        CHttpFileObject sizes;
        list.ResolveUrls(m_server.Base().c_str(), &sizes);
        for (int i = 0; i < list.GetCount(); ++i) list.GetAt(i)->SetChosen(true);
    }
    // The page, then a page that the wizard's Next goes to.
    void Run(std::function<void(Sheet&)> atEnd) {
        m_driver.atEnd = std::move(atEnd);
        // The pages outlive the sheet.
        CPageDownload page;
        CPropertyPage next(kNextPage);
        Sheet sheet;
        sheet.AddPage(&page);
        sheet.AddPage(&next);
        sheet.DoModal();
    }
    std::wstring LocalFile(int index) { return GetProductUpdate().GetAt(index)->GetLocalFile().GetString(); }

    suitetest::Sandbox m_sandbox{"patchkit-download"};
    TestServer m_server;
    SigningKey m_key;
    Driver m_driver;
};

TEST_F(DownloadPageTest, PackagesLandInTheFolderResumedOrTakenAsTheyAre) {
    const std::string a = Bytes(100000, 'a');
    const std::string b = Bytes(5000, 'k');
    const std::string c = Bytes(3000, 'p');
    m_server.Serve("/pkg.exe", a);
    m_server.Serve("/x/y/b.exe", b);
    m_server.Serve("/c.exe", c);
    LoadList({{"pkg.exe", a}, {"x/y/b.exe", b}, {"c.exe", c}});
    suitetest::WriteBytes(kFolder + L"\\pkg.exe.df!", a.substr(0, 7000));
    suitetest::WriteBytes(kFolder + L"\\x\\y\\b.exe", b);   // present with its size: not fetched
    suitetest::WriteBytes(kFolder + L"\\c.exe", c.substr(1)); // another size: fetched again
    Run([&](Sheet& sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), 1) << "all done: Next was pressed";
        EXPECT_TRUE(sheet.errors.empty());
        auto* page = static_cast<CPageDownload*>(sheet.GetPage(0));
        EXPECT_EQ(page->TotalSize(), static_cast<std::int64_t>(a.size() + b.size() + c.size()));
        // This run's bytes: what came of the resumed one, the present one, all of the other.
        EXPECT_EQ(page->Downloaded(), static_cast<std::int64_t>(a.size() - 7000 + b.size() + c.size()));
        CString text;
        page->GetDlgItemText(CPageDownload::IDC_FILE_TEXT, text);
        EXPECT_EQ(std::wstring(text.GetString()).rfind(L"文件: c.exe，速度: ", 0), 0u) << text.GetString();
    });
    EXPECT_EQ(suitetest::ReadBytes(kFolder + L"\\pkg.exe"), a);
    EXPECT_EQ(suitetest::ReadBytes(kFolder + L"\\x\\y\\b.exe"), b);
    EXPECT_EQ(suitetest::ReadBytes(kFolder + L"\\c.exe"), c);
    EXPECT_EQ(LocalFile(0), kFolder + L"\\pkg.exe");
    EXPECT_EQ(LocalFile(1), kFolder + L"\\x\\y\\b.exe");
    const std::vector<std::string> requests = m_server.RequestTexts();
    // Three size requests, then the two transfers.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_NE(requests[3].find("GET /pkg.exe"), std::string::npos);
    EXPECT_NE(requests[3].find("Range: bytes=7000-"), std::string::npos);
    EXPECT_NE(requests[4].find("GET /c.exe"), std::string::npos);
}

// A LocalFolder in the machine's shared data folder, where any user may
// change a package or plant the partial file it is resumed from: the
// packages go to the user's own folder instead, and what was planted there
// is neither resumed nor touched.
TEST_F(DownloadPageTest, PackagesOfASharedFolderGoToTheUsersOwn) {
    m_sandbox.Env().Set("PATCHKIT_DATA_ROOT", "T:\\data");
    m_sandbox.Env().Set("XDG_DATA_HOME", suitetest::Native(L"T:\\localdata").string());
    suitetest::WriteText(kSettings, L"<S><Server>" + m_server.Base() +
                                        L"</Server><LocalFolder>%Common AppData%\\Tarvel\\patchkit\\Packages</LocalFolder></S>");
    ASSERT_TRUE(GetPatchkitSettings().Load(kSettings.c_str()));
    const std::wstring shared = L"T:\\data\\Tarvel\\patchkit\\Packages";
    const std::string a = Bytes(100000, 'a');
    m_server.Serve("/pkg.exe", a);
    LoadList({{"pkg.exe", a}});
    const std::string planted = "planted by another user";
    suitetest::WriteBytes(shared + L"\\pkg.exe.df!", planted);
    Run([&](Sheet& sheet) { EXPECT_TRUE(sheet.errors.empty()); });
    wchar_t local[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPath(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local), S_OK);
    std::wstring own = local;
    while (!own.empty() && (own.back() == L'\\' || own.back() == L'/')) own.pop_back();
    EXPECT_EQ(LocalFile(0), own + L"\\Tarvel\\patchkit\\Packages\\pkg.exe");
    EXPECT_EQ(suitetest::ReadBytes(LocalFile(0)), a);
    EXPECT_EQ(suitetest::ReadBytes(shared + L"\\pkg.exe.df!"), planted);
    EXPECT_FALSE(suitetest::NativeExists(shared + L"\\pkg.exe"));
    EXPECT_EQ(m_server.RequestTexts().back().find("Range:"), std::string::npos);
}

TEST_F(DownloadPageTest, APackageThatIsNotTheListedOneIsDeletedAtOnce) {
    const std::string good = Bytes(2000, 'g');
    m_server.Serve("/pkg.exe", Bytes(2000, 'h'));
    LoadList({{"pkg.exe", good}});
    Run([](Sheet& sheet) { EXPECT_EQ(sheet.refused, std::vector<std::wstring>{L"u0"}); });
    EXPECT_FALSE(suitetest::NativeExists(kFolder + L"\\pkg.exe"));
    EXPECT_EQ(LocalFile(0), L"");
}

TEST_F(DownloadPageTest, AddressesOutsideTheFolderAndFailuresReachTheSheet) {
    const struct {
        const char* path;
        long code;
    } rows[] = {{"../x.exe", patchkit::kLocalFailure},
                {"a/%2e%2e/x.exe", patchkit::kLocalFailure},
                {"/etc/x.exe", patchkit::kLocalFailure},
                {"C:/x.exe", patchkit::kLocalFailure},
                {"missing.exe", 404}};
    for (const auto& row : rows) {
        LoadList({{row.path, "x"}});
        Run([&](Sheet& sheet) {
            EXPECT_EQ(sheet.errors, std::vector<long>{row.code}) << row.path;
            EXPECT_EQ(sheet.GetActiveIndex(), 0) << row.path;
        });
    }
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\kit\\x.exe"));
}

} // namespace
} // namespace downloadpagetest
