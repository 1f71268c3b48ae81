// noticetray's service client; see noticepoll.h.
#include "noticetray/noticepoll.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "win/time.h"
#include "win/volume.h"
#include "xml/msxml.h"
#include "xml/xmlhttp.h"

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <limits>
#include <sstream>

#ifndef NOTICETRAY_DEFAULT_NAMESPACE
#define NOTICETRAY_DEFAULT_NAMESPACE "http://update.tarvel.invalid/noticetray/"
#endif

namespace noticetray {

namespace fs = std::filesystem;

namespace {

std::wstring Text(const _bstr_t& b) {
    const wchar_t* p = b;
    return p ? std::wstring(p, b.length()) : std::wstring();
}

MSXML2::IXMLDOMDocumentPtr NewDocument() {
    MSXML2::IXMLDOMDocumentPtr doc;
    if (doc.CreateInstance(L"Msxml2.DOMDocument") != S_OK) return nullptr;
    doc->async = VARIANT_FALSE;
    doc->resolveExternals = VARIANT_FALSE;
    doc->validateOnParse = VARIANT_FALSE;
    return doc;
}

// A document from XML text; null when it does not load.
MSXML2::IXMLDOMDocumentPtr LoadText(const std::wstring& text) {
    MSXML2::IXMLDOMDocumentPtr doc = NewDocument();
    if (!doc) return nullptr;
    if (doc->loadXML(_bstr_t(text)) != VARIANT_TRUE) return nullptr;
    return doc;
}

// A document from a UTF-8 file; null when it is missing or does not load.
MSXML2::IXMLDOMDocumentPtr LoadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string data = bytes.str();
    if (data.rfind("\xEF\xBB\xBF", 0) == 0) data.erase(0, 3);
    return LoadText(platform::Utf8ToWide(data));
}

bool WriteFile(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    platform::AtomicFile file(path.string());
    return file.ok() && file.Write(bytes) && file.Commit();
}

bool SaveDocument(MSXML2::IXMLDOMDocument* doc, const fs::path& path) {
    try {
        return WriteFile(path, platform::WideToUtf8(Text(doc->Getxml())));
    } catch (const _com_error&) {
        return false;
    }
}

// Creates the file with its empty form when it is missing.
void EnsureNoticeFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) WriteFile(path, kEmptyNoticeFile);
}

// The element children of a node, in document order.
std::vector<MSXML2::IXMLDOMNodePtr> ElementChildren(MSXML2::IXMLDOMNode* node) {
    std::vector<MSXML2::IXMLDOMNodePtr> out;
    if (!node) return out;
    for (MSXML2::IXMLDOMNodePtr c = node->GetfirstChild(); c; c = c->GetnextSibling())
        if (c->GetnodeType() == MSXML2::NODE_ELEMENT) out.push_back(c);
    return out;
}

// The text of an attribute; nullopt when it is missing.
std::optional<std::wstring> Attribute(MSXML2::IXMLDOMNode* node, const wchar_t* name) {
    MSXML2::IXMLDOMNamedNodeMapPtr attributes = node->Getattributes();
    if (!attributes) return std::nullopt;
    MSXML2::IXMLDOMNodePtr a = attributes->getNamedItem(name);
    if (!a) return std::nullopt;
    return Text(a->Gettext());
}

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// The decimal number at text[i...]: sign, digits, fraction, exponent.
// Returns the characters it took (0: none) and the value.
std::size_t ReadNumber(const std::wstring& text, std::size_t i, double& value) {
    std::size_t j = i;
    if (j < text.size() && (text[j] == L'+' || text[j] == L'-')) ++j;
    std::size_t digits = 0;
    while (j < text.size() && std::iswdigit(text[j]))
        ++j, ++digits;
    if (j < text.size() && text[j] == L'.') {
        ++j;
        while (j < text.size() && std::iswdigit(text[j]))
            ++j, ++digits;
    }
    if (digits == 0) return 0;
    if (j < text.size() && (text[j] == L'e' || text[j] == L'E')) {
        std::size_t k = j + 1;
        if (k < text.size() && (text[k] == L'+' || text[k] == L'-')) ++k;
        std::size_t e = k;
        while (k < text.size() && std::iswdigit(text[k]))
            ++k;
        if (k > e) j = k;
    }
    std::string ascii(text.begin() + static_cast<std::ptrdiff_t>(i),
                      text.begin() + static_cast<std::ptrdiff_t>(j));
    value = std::strtod(ascii.c_str(), nullptr);
    return j - i;
}

// Halves to even (the rounding mode in force is to nearest).
double RoundEven(double v) {
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(v);
    std::fesetround(mode);
    return r;
}

long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[m - 1];
}

} // namespace

std::optional<DWORD> QueryDriveCSerial() {
    DWORD serial = 0;
    if (!GetVolumeInformation(L"c:\\", nullptr, 0, &serial, nullptr, nullptr, nullptr, 0)) return 0;
    return serial;
}

Endpoint DefaultEndpoint() {
    std::wstring ns;
    if (const char* e = std::getenv("NOTICETRAY_NAMESPACE"); e && *e)
        ns = platform::Utf8ToWide(e);
    else
        ns = platform::Utf8ToWide(NOTICETRAY_DEFAULT_NAMESPACE);
    return {ns, ns + L"Service.asmx"};
}

fs::path ProgramFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path UserDataFolder() {
    fs::path base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = fs::path(h) / ".local" / "share";
    else
        base = fs::temp_directory_path();
    return base / "noticetray";
}

LocalTime LocalNow() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

std::optional<LocalTime> ParseLastTime(const std::wstring& text) {
    // YYYY-MM-DD HH:MM:SS
    if (text.size() != 19) return std::nullopt;
    static const wchar_t kForm[] = L"0000-00-00 00:00:00";
    for (std::size_t i = 0; i < 19; ++i) {
        if (kForm[i] == L'0' ? !(text[i] >= L'0' && text[i] <= L'9') : text[i] != kForm[i])
            return std::nullopt;
    }
    auto num = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i)
            v = v * 10 + (text[i] - L'0');
        return v;
    };
    LocalTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
    if (t.year < 100 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

long long MinutesBetween(const LocalTime& from, const LocalTime& to) {
    auto minutes = [](const LocalTime& t) {
        return (DaysFromCivil(t.year, t.month, t.day) * 24 + t.hour) * 60 + t.minute;
    };
    return minutes(to) - minutes(from);
}

double LeadingNumber(const std::wstring& text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    double value = 0;
    return ReadNumber(text, i, value) ? value : 0.0;
}

std::optional<std::int16_t> IntervalFromResult(const std::wstring& text) {
    const double r = RoundEven(LeadingNumber(text));
    if (!(r >= std::numeric_limits<std::int16_t>::min() && r <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

std::optional<std::int64_t> NoticeIdFromText(const std::wstring& text) {
    std::size_t i = 0, end = text.size();
    while (i < end && IsBlank(text[i]))
        ++i;
    while (end > i && IsBlank(text[end - 1]))
        --end;
    const std::wstring core = text.substr(i, end - i);
    double value = 0;
    if (core.empty() || ReadNumber(core, 0, value) != core.size()) return std::nullopt;
    // Whole numbers are read exactly; a fraction goes through the double.
    if (core.find_first_of(L".eE") == std::wstring::npos) {
        errno = 0;
        const std::string ascii(core.begin(), core.end());
        char* stop = nullptr;
        const long long v = std::strtoll(ascii.c_str(), &stop, 10);
        if (errno == ERANGE || *stop) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    const double r = RoundEven(value);
    // 2^63 is the first double above the 64-bit range.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return std::nullopt;
    return static_cast<std::int64_t>(r);
}

std::wstring EscapeXml(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'\'':
            out += L"&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::wstring BuildSoapRequest(const std::wstring& ns, const std::wstring& method,
                              const std::vector<std::pair<std::wstring, std::wstring>>& pairs) {
    std::wstring s = L"<?xml version='1.0' encoding='utf-8'?><soap:Envelope ";
    s += L"xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' ";
    s += L"xmlns:xsd='http://www.w3.org/2001/XMLSchema' ";
    s += L"xmlns:soap='http://schemas.xmlsoap.org/soap/envelope/'>";
    s += L"<soap:Body>";
    const std::size_t count = std::min<std::size_t>(pairs.size(), 10);
    if (count > 0 && !pairs[0].first.empty()) {
        s += L"<" + method + L" xmlns='" + EscapeXml(ns) + L"'>";
        for (std::size_t i = 0; i < count; ++i) {
            const auto& [name, value] = pairs[i];
            if (name.empty()) continue;
            s += L"<" + name + L">" + EscapeXml(value) + L"</" + name + L">";
        }
        s += L"</" + method + L">";
    } else {
        s += L"<" + method + L" xmlns='" + EscapeXml(ns) + L"' />";
    }
    s += L"</soap:Body></soap:Envelope>";
    return s;
}

std::optional<std::wstring> SoapResult(const std::wstring& reply) {
    try {
        MSXML2::IXMLDOMDocumentPtr doc = LoadText(reply);
        if (!doc) return std::nullopt;
        MSXML2::IXMLDOMNodeListPtr nodes = doc->GetchildNodes();
        MSXML2::IXMLDOMNodePtr declaration = nodes->Getitem(0);
        MSXML2::IXMLDOMNodePtr envelope = nodes->Getitem(1);
        if (!declaration || declaration->GetnodeType() != MSXML2::NODE_PROCESSING_INSTRUCTION ||
            Text(declaration->GetnodeName()) != L"xml" || !envelope)
            return std::nullopt;
        return Text(envelope->Gettext());
    } catch (const _com_error&) {
        return std::nullopt;
    }
}

std::vector<Notice> ReadNoticeList(const std::wstring& result) {
    std::vector<Notice> out;
    try {
        MSXML2::IXMLDOMDocumentPtr doc = LoadText(result);
        if (!doc) return out;
        MSXML2::IXMLDOMElementPtr root = doc->GetdocumentElement();
        if (!root) return out;
        for (const auto& n : ElementChildren(root)) {
            const auto parts = ElementChildren(n);
            auto part = [&](std::size_t i) {
                return i < parts.size() ? Text(parts[i]->Gettext()) : std::wstring();
            };
            out.push_back({part(0), part(1), part(2), part(3)});
        }
    } catch (const _com_error&) {
        out.clear();
    }
    return out;
}

NoticeClient::NoticeClient(NoticeSettings settings) : m_settings(std::move(settings)) {
    if (!m_settings.now) m_settings.now = LocalNow;
    if (!m_settings.volume) m_settings.volume = QueryDriveCSerial;
}

fs::path NoticeClient::OnUsePath() const {
    return m_settings.dataFolder / "OnUse.xml";
}
fs::path NoticeClient::LogPath() const {
    return m_settings.dataFolder / "TecInfoLog.xml";
}
fs::path NoticeClient::ConfigPath() const {
    return m_settings.programFolder / "Config.xml";
}

void NoticeClient::SetReply(std::wstring text) {
    m_reply = std::move(text);
    if (replyChanged) replyChanged(m_reply);
}

void NoticeClient::Tick() {
    if (m_state.pollNow) {
        m_state.pollNow = false;
        Poll();
    } else if (m_state.counter < m_state.interval) {
        ++m_state.counter;
    } else {
        m_state.pollNow = true;
        m_state.counter = 0;
        Poll();
    }
}

void NoticeClient::Poll() {
    const std::wstring list = GetInUseProductList();
    if (list.empty()) return;
    const std::wstring machine = GetMachineId();
    const Endpoint endpoint = GetServiceUrl();

    CallSoapMethod(endpoint.ns, endpoint.address, L"GetCFGValue", {{L"CFGName", L"Interval"}});
    if (!m_reply.empty()) {
        const auto interval = IntervalFromResult(m_reply);
        if (!interval) return;
        m_state.interval = *interval;
    }

    CallSoapMethod(endpoint.ns, endpoint.address, L"GetTecInfoDataTextEx",
                   {{L"MachineID", machine}, {L"ProductEncryptedIDList", list}});
    for (const Notice& notice : ReadNoticeList(m_reply)) {
        const auto id = NoticeIdFromText(notice.id);
        if (!id) continue; // an identifier that does not convert: the next notice
        const std::wstring idText = std::to_wstring(*id);
        if (IsNoticeLogged(idText)) continue;
        LogNotice(idText);
        if (showNotice) showNotice(notice.title, notice.text, notice.link);
        return;
    }
}

Endpoint NoticeClient::GetServiceUrl() const {
    Endpoint endpoint = m_settings.defaults;
    try {
        MSXML2::IXMLDOMDocumentPtr doc = LoadFile(ConfigPath());
        if (!doc) return endpoint;
        const auto children = ElementChildren(doc->GetdocumentElement());
        if (children.size() > 0) endpoint.ns = Text(children[0]->Gettext());
        if (children.size() > 1) endpoint.address = Text(children[1]->Gettext());
    } catch (const _com_error&) {
    }
    return endpoint;
}

std::wstring NoticeClient::GetInUseProductList() {
    const fs::path path = OnUsePath();
    EnsureNoticeFile(path);
    try {
        MSXML2::IXMLDOMDocumentPtr doc = LoadFile(path);
        if (!doc) return {};
        MSXML2::IXMLDOMElementPtr root = doc->GetdocumentElement();
        if (!root) return {};
        const LocalTime now = m_settings.now();
        std::wstring list;
        bool removed = false;
        for (const auto& entry : ElementChildren(root)) {
            const auto id = Attribute(entry, L"ID");
            const auto last = Attribute(entry, L"LastTime");
            if (!id || !last) return {};
            const auto when = ParseLastTime(*last);
            if (!when) return {};
            if (MinutesBetween(*when, now) <= kInUseMinutes) {
                if (!list.empty()) list += L',';
                list += *id;
            } else {
                root->removeChild(entry);
                removed = true;
            }
        }
        if (removed) SaveDocument(doc, path);
        return list;
    } catch (const _com_error&) {
        return {};
    }
}

std::wstring NoticeClient::GetMachineId() const {
    std::optional<DWORD> serial;
    try {
        serial = m_settings.volume();
    } catch (...) {
        serial.reset();
    }
    if (!serial) return L"unknown";
    return std::to_wstring(static_cast<std::int32_t>(*serial));
}

std::wstring NoticeClient::CallSoapMethod(const std::wstring& ns, const std::wstring& address,
                                          const std::wstring& method,
                                          const std::vector<std::pair<std::wstring, std::wstring>>& pairs) {
    SetReply({});
    const std::wstring body = BuildSoapRequest(ns, method, pairs);
    try {
        MSXML2::IServerXMLHTTPRequestPtr req;
        if (req.CreateInstance(L"Msxml2.ServerXMLHTTP") != S_OK) return {};
        req->setTimeouts(kRequestTimeoutMs, kRequestTimeoutMs, kRequestTimeoutMs, kRequestTimeoutMs);
        req->open(L"POST", _bstr_t(address), false);
        req->setRequestHeader(L"Content-Type", L"text/xml");
        req->setRequestHeader(L"SOAPAction", _bstr_t(ns + method));
        req->send(_variant_t(body.c_str()));
        // A fault or any other answer than success is a failure.
        if (req->Getstatus() != 200) return {};
        const auto result = SoapResult(Text(req->GetresponseText()));
        if (result) SetReply(*result);
    } catch (const _com_error&) {
        SetReply({});
    }
    return m_reply;
}

bool NoticeClient::IsNoticeLogged(const std::wstring& id) {
    const fs::path path = LogPath();
    EnsureNoticeFile(path);
    try {
        MSXML2::IXMLDOMDocumentPtr doc = LoadFile(path);
        if (!doc) return false;
        for (const auto& record : ElementChildren(doc->GetdocumentElement())) {
            MSXML2::IXMLDOMNodePtr first = record->GetfirstChild();
            if (first && Text(first->Gettext()) == id) return true;
        }
    } catch (const _com_error&) {
    }
    return false;
}

void NoticeClient::LogNotice(const std::wstring& id) {
    const fs::path path = LogPath();
    EnsureNoticeFile(path);
    try {
        MSXML2::IXMLDOMDocumentPtr doc = LoadFile(path);
        if (!doc) return;
        MSXML2::IXMLDOMElementPtr root = doc->GetdocumentElement();
        if (!root) return;
        MSXML2::IXMLDOMElementPtr record = doc->createElement(L"RECORD");
        MSXML2::IXMLDOMElementPtr pid = doc->createElement(L"PID");
        pid->Puttext(_bstr_t(id));
        record->appendChild(pid);
        root->appendChild(record);
        SaveDocument(doc, path);
    } catch (const _com_error&) {
    }
}

} // namespace noticetray
