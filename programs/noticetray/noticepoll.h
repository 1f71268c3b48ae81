// noticetray's service client: the poll cycle, the two SOAP requests to the
// maker's technical-service web service, the machine identifier and the
// three XML files of the program (Config.xml, OnUse.xml, TecInfoLog.xml).
//
// Everything runs on the program's user-interface thread; a request blocks
// it until it completes or its time-outs end it. Nothing is reported to the
// user: a failing step ends that poll and leaves the poll state as it was.
//
// Files: Config.xml is read from the program's folder; OnUse.xml and
// TecInfoLog.xml, which the program writes, live in the program's folder
// under the user's data folder. Both are saved through a temporary file and
// a rename. Paths here are native.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace noticetray {

// The text a missing OnUse.xml or TecInfoLog.xml is created with.
inline constexpr char kEmptyNoticeFile[] = "<?xml version='1.0' encoding='UTF-8'?><t_TecInfo></t_TecInfo>";

// The poll interval the main window starts with, in one-second ticks.
inline constexpr std::int16_t kStartInterval = 600;
// The first tick's delay after the main window loads, and the later period.
inline constexpr UINT kFirstTickMs = 10000;
inline constexpr UINT kTickMs = 1000;
// The time-outs of every request: name resolution, connection, sending and
// receiving.
inline constexpr long kRequestTimeoutMs = 3000;
// How old (in calendar minutes) a product's last use may be to be sent.
inline constexpr long long kInUseMinutes = 30;

// The service's namespace and address.
struct Endpoint {
    std::wstring ns;
    std::wstring address;
};

// A local date and time, to the second.
struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The volume serial number of "c:\": the serial, or nullopt when the query
// itself failed with an error. A volume that cannot be queried gives 0.
using VolumeQuery = std::function<std::optional<DWORD>()>;
// The serial of "c:\" through GetVolumeInformation (0 when it fails).
std::optional<DWORD> QueryDriveCSerial();

struct NoticeSettings {
    std::filesystem::path programFolder; // holds Config.xml
    std::filesystem::path dataFolder;    // holds OnUse.xml and TecInfoLog.xml
    Endpoint defaults;                   // before Config.xml
    VolumeQuery volume = QueryDriveCSerial;
    std::function<LocalTime()> now; // the present moment (local time)
};

// The installation's defaults: the namespace is the service's base address
// (NOTICETRAY_NAMESPACE in the environment, else the build's), the address
// the namespace followed by "Service.asmx".
Endpoint DefaultEndpoint();
// The program's own folder (where its executable is) and its folder under
// the user's data folder ($XDG_DATA_HOME, else $HOME/.local/share).
std::filesystem::path ProgramFolder();
std::filesystem::path UserDataFolder();
// The local time now.
LocalTime LocalNow();

// "YYYY-MM-DD HH:MM:SS" read as a local time; nullopt when it is not a valid
// date and time of that form.
std::optional<LocalTime> ParseLastTime(const std::wstring& text);
// Calendar minute boundaries crossed from `from` to `to` (negative when
// `to` is earlier).
long long MinutesBetween(const LocalTime& from, const LocalTime& to);

// The number at the start of `text` (leading blanks skipped; 0 when the
// text does not begin with one), as a decimal with an optional fraction and
// exponent.
double LeadingNumber(const std::wstring& text);
// The poll interval a GetCFGValue result gives: the leading number rounded
// to the nearest integer, halves to even; nullopt outside 16 bits.
std::optional<std::int16_t> IntervalFromResult(const std::wstring& text);
// A notice identifier: the whole text (blanks around it allowed) as a
// decimal number, a fraction rounded halves to even, within 64 bits;
// nullopt for any other text.
std::optional<std::int64_t> NoticeIdFromText(const std::wstring& text);

// "&", "<", ">" and both quotes as XML references; other text unchanged.
std::wstring EscapeXml(const std::wstring& text);
// The SOAP 1.1 request of `method` in namespace `ns` with up to ten
// name-value pairs (pairs with an empty name are left out; a first pair
// without a name gives an empty method element). Values are escaped.
std::wstring BuildSoapRequest(const std::wstring& ns, const std::wstring& method,
                              const std::vector<std::pair<std::wstring, std::wstring>>& pairs);
// The result of a SOAP reply: the whole text of the document's second node
// (the envelope after the XML declaration); nullopt when the text is not
// XML or has no declaration. Nothing outside the text is resolved.
std::optional<std::wstring> SoapResult(const std::wstring& reply);

// One notice of a notice list.
struct Notice {
    std::wstring id; // the identifier's text as sent
    std::wstring title, text, link;
};
// The notices of a GetTecInfoDataTextEx result, in the service's order
// (children of the document element; missing parts empty); empty when the
// text does not load.
std::vector<Notice> ReadNoticeList(const std::wstring& result);

// The poll state the main window keeps.
struct PollState {
    std::int16_t interval = kStartInterval;
    std::int16_t counter = 0;
    bool pollNow = true;
};

class NoticeClient {
public:
    explicit NoticeClient(NoticeSettings settings);

    // The tick handler of the main window's timer.
    void Tick();
    // One poll (see the tick): at most one notice is shown.
    void Poll();

    Endpoint GetServiceUrl() const;
    std::wstring GetInUseProductList();
    std::wstring GetMachineId() const;
    // Sends the request and leaves its result in the reply buffer (empty on
    // any failure); returns it.
    std::wstring CallSoapMethod(const std::wstring& ns, const std::wstring& address,
                                const std::wstring& method,
                                const std::vector<std::pair<std::wstring, std::wstring>>& pairs);
    bool IsNoticeLogged(const std::wstring& id);
    void LogNotice(const std::wstring& id);

    PollState& State() { return m_state; }
    const std::wstring& ReplyBuffer() const { return m_reply; }
    // Where shown notices go (title, text, link).
    std::function<void(const std::wstring&, const std::wstring&, const std::wstring&)> showNotice;
    // Told of every change of the reply buffer (the main window's `Text1`).
    std::function<void(const std::wstring&)> replyChanged;

    std::filesystem::path OnUsePath() const;
    std::filesystem::path LogPath() const;
    std::filesystem::path ConfigPath() const;

private:
    void SetReply(std::wstring text);

    NoticeSettings m_settings;
    PollState m_state;
    std::wstring m_reply;
};

} // namespace noticetray

#pragma GCC visibility pop
