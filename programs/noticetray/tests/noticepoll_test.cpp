// The service client against the SOAP stub on the loopback address, with the
// program's files in a test's own folders.
#include "noticetray/noticepoll.h"

#include "soapstub.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using noticetest::Escape;
using noticetest::kNs;
using noticetest::SoapStub;
using noticetray::LocalTime;
using noticetray::NoticeClient;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

struct NoticeRow {
    std::string id, title, text, link;
};
std::string NoticeList(const std::vector<NoticeRow>& rows) {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?><List>";
    for (const auto& r : rows)
        s += "<N><ID>" + r.id + "</ID><Title>" + r.title + "</Title><Text>" + r.text + "</Text><Link>" +
             r.link + "</Link></N>";
    return Escape(s + "</List>");
}

struct Shown {
    std::wstring title, text, link;
};

// 08:00:00 on a working day, and the test clock's seconds after it.
LocalTime At(int secondsAfterEight) {
    const int s = 8 * 3600 + secondsAfterEight;
    return {2026, 3, 10, s / 3600, s / 60 % 60, s % 60};
}

class NoticePoll : public ::testing::Test {
protected:
    void SetUp() override {
        settings.programFolder = box.Root() / "program";
        settings.dataFolder = box.Root() / "data" / "noticetray";
        settings.defaults = {std::wstring(kNs.begin(), kNs.end()), stub.Address()};
        settings.volume = [this] { return serial; };
        settings.now = [this] { return now; };
        fs::create_directories(settings.programFolder);
    }
    NoticeClient& Client() {
        if (!client) {
            client = std::make_unique<NoticeClient>(settings);
            client->showNotice = [this](const std::wstring& t, const std::wstring& x, const std::wstring& l) {
                shown.push_back({t, x, l});
            };
        }
        return *client;
    }
    fs::path OnUse() const { return settings.dataFolder / "OnUse.xml"; }
    fs::path Log() const { return settings.dataFolder / "TecInfoLog.xml"; }
    void InUse(const std::string& entries) {
        WriteAll(OnUse(), "<?xml version='1.0' encoding='UTF-8'?><t_TecInfo>" + entries + "</t_TecInfo>");
    }
    void Logged(const std::string& pids) {
        std::string s = "<?xml version='1.0' encoding='UTF-8'?><t_TecInfo>";
        std::istringstream in(pids);
        for (std::string p; in >> p;)
            s += "<RECORD><PID>" + p + "</PID></RECORD>";
        WriteAll(Log(), s + "</t_TecInfo>");
    }

    suitetest::Sandbox box{"noticepoll"};
    SoapStub stub{kNs};
    noticetray::NoticeSettings settings;
    std::optional<DWORD> serial = 0x1234ABCD;
    LocalTime now = At(0);
    std::unique_ptr<NoticeClient> client;
    std::vector<Shown> shown;
};

TEST_F(NoticePoll, MissingOnUseIsCreatedAndNothingIsSent) {
    Client().Poll();
    EXPECT_EQ(ReadAll(OnUse()), "<?xml version='1.0' encoding='UTF-8'?><t_TecInfo></t_TecInfo>");
    EXPECT_TRUE(stub.Requests().empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(NoticePoll, InUseListKeepsRecentEntriesAndDropsStaleOnes) {
    const struct {
        const char* entries;
        const wchar_t* list;
        bool saved;          // the file was rewritten
        const char* kept[2]; // IDs left in the file
    } cases[] = {
        {"<P ID='A' LastTime='2026-03-10 07:30:00'/><P ID='B' LastTime='2026-03-10 07:29:00'/>",
         L"A",
         true,
         {"A", nullptr}},
        {"<P ID='A' LastTime='2026-03-10 07:59:00'/><P ID='B' LastTime='2026-03-10 08:00:00'/>",
         L"A,B",
         false,
         {"A", "B"}},
        // Calendar minutes: 07:29:59 is 31 minute boundaries back, 07:30:59 30.
        {"<P ID='A' LastTime='2026-03-10 07:29:59'/><P ID='B' LastTime='2026-03-10 07:30:59'/>",
         L"B",
         true,
         {"B", nullptr}},
        // A missing attribute or an unreadable time empties the whole list.
        {"<P ID='A' LastTime='2026-03-10 07:59:00'/><P ID='B'/>", L"", false, {"A", "B"}},
        {"<P ID='A' LastTime='2026-03-10 07:59:00'/><P LastTime='2026-03-10 07:59:00'/>",
         L"",
         false,
         {"A", nullptr}},
        {"<P ID='A' LastTime='2026-02-30 07:59:00'/>", L"", false, {"A", nullptr}},
        {"<P ID='A' LastTime='yesterday'/>", L"", false, {"A", nullptr}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        InUse(c.entries);
        const std::string before = ReadAll(OnUse());
        EXPECT_EQ(Client().GetInUseProductList(), c.list);
        const std::string after = ReadAll(OnUse());
        EXPECT_EQ(after != before, c.saved);
        for (const char* id : c.kept) {
            if (id) {
                EXPECT_TRUE(after.find(std::string("ID=\"") + id + "\"") != std::string::npos ||
                            after.find(std::string("ID='") + id + "'") != std::string::npos)
                    << after;
            }
        }
        if (c.saved) {
            EXPECT_EQ(Count(after, "ID="), c.kept[1] ? 2u : 1u) << after;
        }
    }
}

TEST_F(NoticePoll, StaleEntryIsNotSent) {
    InUse("<P ID='OLD' LastTime='2026-03-10 07:29:00'/><P ID='NEW' LastTime='2026-03-10 07:30:00'/>");
    Client().Poll();
    const auto data = stub.Requests("GetTecInfoDataTextEx");
    ASSERT_EQ(data.size(), 1u);
    EXPECT_NE(data[0].body.find("<ProductEncryptedIDList>NEW</ProductEncryptedIDList>"), std::string::npos)
        << data[0].body;
    const std::string saved = ReadAll(OnUse());
    EXPECT_EQ(saved.find("OLD"), std::string::npos) << saved;
    EXPECT_NE(saved.find("NEW"), std::string::npos) << saved;
    EXPECT_EQ(saved.rfind("<?xml", 0), 0u) << saved;
}

TEST_F(NoticePoll, RequestsCarryTheirElementsAndHeaders) {
    InUse("<P ID='A' LastTime='2026-03-10 07:59:00'/><P ID='B' LastTime='2026-03-10 07:58:00'/>");
    Client().Poll();
    const auto requests = stub.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].soapAction, kNs + "GetCFGValue");
    EXPECT_EQ(requests[0].contentType, "text/xml");
    EXPECT_EQ(
        requests[0].body,
        "<?xml version='1.0' encoding='utf-8'?><soap:Envelope "
        "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xmlns:xsd='http://www.w3.org/2001/XMLSchema' "
        "xmlns:soap='http://schemas.xmlsoap.org/soap/envelope/'><soap:Body><GetCFGValue "
        "xmlns='urn:tarvel-notice/'><CFGName>Interval</CFGName></GetCFGValue></soap:Body></soap:Envelope>");
    EXPECT_EQ(requests[1].soapAction, kNs + "GetTecInfoDataTextEx");
    EXPECT_EQ(requests[1].contentType, "text/xml");
    EXPECT_NE(requests[1].body.find("<GetTecInfoDataTextEx xmlns='urn:tarvel-notice/'><MachineID>305441741</"
                                    "MachineID><ProductEncryptedIDList>A,B</ProductEncryptedIDList>"
                                    "</GetTecInfoDataTextEx>"),
              std::string::npos)
        << requests[1].body;
}

TEST_F(NoticePoll, MachineIdIsTheSignedSerial) {
    const struct {
        std::optional<DWORD> serial;
        const wchar_t* id;
    } cases[] = {
        {0x80000000u, L"-2147483648"}, {0xFFFFFFFFu, L"-1"}, {0x7FFFFFFFu, L"2147483647"}, {0u, L"0"},
        {std::nullopt, L"unknown"},
    };
    for (const auto& c : cases) {
        serial = c.serial;
        EXPECT_EQ(Client().GetMachineId(), c.id);
    }
    serial = 0x80000000u;
    InUse("<P ID='A' LastTime='2026-03-10 07:59:00'/>");
    Client().Poll();
    const auto data = stub.Requests("GetTecInfoDataTextEx");
    ASSERT_EQ(data.size(), 1u);
    EXPECT_NE(data[0].body.find("<MachineID>-2147483648</MachineID>"), std::string::npos) << data[0].body;
}

TEST_F(NoticePoll, ValuesWithMarkupAreEscaped) {
    InUse("<P ID='a&lt;b' LastTime='2026-03-10 07:59:00'/>");
    Client().Poll();
    const auto data = stub.Requests("GetTecInfoDataTextEx");
    ASSERT_EQ(data.size(), 1u);
    EXPECT_NE(data[0].body.find("<ProductEncryptedIDList>a&lt;b</ProductEncryptedIDList>"), std::string::npos)
        << data[0].body;
    EXPECT_EQ(noticetray::EscapeXml(L"a&b<c>\"d'"), L"a&amp;b&lt;c&gt;&quot;d&apos;");
    EXPECT_EQ(noticetray::EscapeXml(L"A1,B2 设计"), L"A1,B2 设计");
}

TEST_F(NoticePoll, IntervalFollowsTheService) {
    const struct {
        const char* result;
        int interval;      // after the poll
        bool noticesAsked; // GetTecInfoDataTextEx was sent
    } cases[] = {
        {"900", 900, true}, {"", 600, true},        {"40000", 600, false}, {"-40000", 600, false},
        {"12.5", 12, true}, {"13.5", 14, true},     {" 42x", 42, true},    {"abc", 0, true},
        {"-5", -5, true},   {"32767", 32767, true}, {"1e3", 1000, true},
    };
    InUse("<P ID='A' LastTime='2026-03-10 07:59:00'/>");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        client.reset();
        stub.Answer("GetCFGValue", c.result);
        const std::size_t asked = stub.Requests("GetTecInfoDataTextEx").size();
        Client().Poll();
        EXPECT_EQ(Client().State().interval, c.interval);
        EXPECT_EQ(stub.Requests("GetTecInfoDataTextEx").size() - asked, c.noticesAsked ? 1u : 0u);
    }
}

// A fault is a failure, not a result: its text does not become the interval.
TEST_F(NoticePoll, FaultReplyLeavesTheBufferEmpty) {
    InUse("<P ID='A' LastTime='2026-03-10 07:59:00'/>");
    stub.Answer("GetCFGValue", "900");
    stub.Status("GetCFGValue", "500 Internal Server Error");
    Client().Poll();
    EXPECT_EQ(Client().State().interval, noticetray::kStartInterval);
    EXPECT_EQ(stub.Requests("GetTecInfoDataTextEx").size(), 1u);
}

TEST_F(NoticePoll, EachPollShowsOneNewNotice) {
    InUse("<P ID='A' LastTime='2026-03-10 07:59:00'/>");
    Logged("5");
    stub.Answer("GetTecInfoDataTextEx", NoticeList({{"5", "旧", "old", "https://a/5"},
                                                    {"40000", "新一", "first", "https://a/1"},
                                                    {"x", "坏", "bad", "https://a/x"},
                                                    {"7.5", "新二", "second", "https://a/2"}}));
    Client().Poll();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, L"新一");
    EXPECT_EQ(shown[0].text, L"first");
    EXPECT_EQ(shown[0].link, L"https://a/1");
    // The identifier that does not convert is passed over, not a stop.
    Client().Poll();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, L"新二");
    Client().Poll();
    EXPECT_EQ(shown.size(), 2u);
    const std::string log = ReadAll(Log());
    EXPECT_EQ(Count(log, "<RECORD>"), 3u) << log;
    EXPECT_EQ(Count(log, "<PID>40000</PID>"), 1u) << log;
    EXPECT_EQ(Count(log, "<PID>8</PID>"), 1u) << log; // 7.5 rounds to even
    EXPECT_EQ(Count(log, "<PID>x</PID>"), 0u) << log;
}

TEST_F(NoticePoll, AllLoggedShowsNothing) {
    InUse("<P ID='A' LastTime='2026-03-10 07:59:00'/>");
    Logged("1 2");
    stub.Answer("GetTecInfoDataTextEx", NoticeList({{"1", "a", "b", "c"}, {"2", "d", "e", "f"}}));
    const std::string before = ReadAll(Log());
    Client().Poll();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(ReadAll(Log()), before);
}

TEST_F(NoticePoll, LogIsCreatedAndGrowsByOneRecord) {
    EXPECT_FALSE(Client().IsNoticeLogged(L"9"));
    EXPECT_EQ(ReadAll(Log()), "<?xml version='1.0' encoding='UTF-8'?><t_TecInfo></t_TecInfo>");
    Client().LogNotice(L"9");
    EXPECT_TRUE(Client().IsNoticeLogged(L"9"));
    EXPECT_FALSE(Client().IsNoticeLogged(L"90"));
    const std::string log = ReadAll(Log());
    EXPECT_EQ(Count(log, "<RECORD><PID>9</PID></RECORD>"), 1u) << log;
    // No temporary file is left beside it.
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(settings.dataFolder))
        files += e.path().filename() != "TecInfoLog.xml" && e.path().filename() != "OnUse.xml";
    EXPECT_EQ(files, 0u);
}

TEST_F(NoticePoll, OutsideEntitiesResolveNothing) {
    WriteAll(box.Root() / "secret.txt", "TOPSECRET");
    const std::string doctype = "<!DOCTYPE soap:Envelope [<!ENTITY ext SYSTEM \"file://" +
                                (box.Root() / "secret.txt").string() + "\">]>";
    const std::string list = Escape("<L><N><ID>3</ID><T>T3</T><X>x</X><L>y</L></N></L>");
    // A reply with a document type is refused as a whole: its entities are
    // never looked at, let alone fetched.
    const struct {
        bool withDoctype;
        std::string use; // where the reply names the entity
        bool shows;      // the reply is read and its notice shown
    } cases[] = {
        {false, "<R>" + list + "</R>", true},
        {true, "<R>" + list + "</R>", false},
        {true, "<R a=\"&ext;\">" + list + "</R>", false},
        {true, "<R>" + list + "&ext;</R>", false},
    };
    InUse("<P ID='A' LastTime='2026-03-10 07:59:00'/>");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.use);
        fs::remove(Log());
        shown.clear();
        stub.AnswerRaw(
            "GetTecInfoDataTextEx",
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + (c.withDoctype ? doctype : "") +
                "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
                c.use + "</soap:Body></soap:Envelope>");
        Client().Poll();
        EXPECT_EQ(Client().ReplyBuffer().find(L"TOPSECRET"), std::wstring::npos);
        EXPECT_EQ(Client().ReplyBuffer().empty(), !c.shows);
        ASSERT_EQ(shown.size(), c.shows ? 1u : 0u);
        if (c.shows) {
            EXPECT_EQ(shown[0].title, L"T3");
        }
    }
}

TEST_F(NoticePoll, UnreachableServiceChangesNothing) {
    settings.defaults.address = L"http://127.0.0.1:1/noticetray/Service.asmx";
    InUse("<P ID='A' LastTime='2026-03-10 07:59:00'/>");
    Client().State().interval = 321;
    Client().Poll();
    EXPECT_EQ(Client().State().interval, 321);
    EXPECT_TRUE(Client().ReplyBuffer().empty());
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(fs::exists(Log()) && ReadAll(Log()).find("RECORD") != std::string::npos);
}

TEST_F(NoticePoll, ReplyResultNeedsXmlWithItsDeclaration) {
    const struct {
        const wchar_t* reply;
        std::optional<std::wstring> result;
    } cases[] = {
        {L"<?xml version='1.0'?><E><B><R>900</R></B></E>", L"900"},
        {L"<?xml version='1.0'?><E><B><R>a&amp;b</R></B></E>", L"a&b"},
        {L"<E><B><R>900</R></B></E>", std::nullopt},
        {L"not xml", std::nullopt},
        {L"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(noticetray::SoapResult(c.reply), c.result) << c.reply;
}

TEST_F(NoticePoll, ConfigReplacesNamespaceAndAddress) {
    const struct {
        const char* config; // nullptr: no file
        const wchar_t* ns;
        const wchar_t* address;
    } cases[] = {
        {nullptr, L"urn:tarvel-notice/", nullptr},
        {"<C><Any>urn:other/</Any><Else>http://127.0.0.1:9/s.asmx</Else></C>", L"urn:other/",
         L"http://127.0.0.1:9/s.asmx"},
        {"<C><Any>urn:only/</Any></C>", L"urn:only/", nullptr},
        {"<C><Any>urn:broken/", L"urn:tarvel-notice/", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config ? c.config : "none");
        fs::remove(settings.programFolder / "Config.xml");
        if (c.config) WriteAll(settings.programFolder / "Config.xml", c.config);
        const auto endpoint = Client().GetServiceUrl();
        EXPECT_EQ(endpoint.ns, c.ns);
        EXPECT_EQ(endpoint.address, c.address ? std::wstring(c.address) : stub.Address());
    }
}

TEST(NoticeText, IdentifiersConvertWholeTextOnly) {
    const struct {
        const wchar_t* text;
        std::optional<std::int64_t> id;
    } cases[] = {
        {L"7", 7},
        {L" 40000 ", 40000},
        {L"9223372036854775807", INT64_MAX},
        {L"9223372036854775808", std::nullopt},
        {L"2.5", 2},
        {L"3.5", 4},
        {L"-1", -1},
        {L"x", std::nullopt},
        {L"7x", std::nullopt},
        {L"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(noticetray::NoticeIdFromText(c.text), c.id) << c.text;
}

} // namespace
