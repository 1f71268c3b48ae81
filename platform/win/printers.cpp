/*
 * Offers the Windows printer calls over a replaceable PrintService, by default the CUPS scheduler.
 * CurrentDestinations asks the service in force afresh each time, and PrinterNames, FindPrinter
 * and EnumPrinters all build on it, so nothing is cached between calls. OpenPrinter checks the
 * name through FindPrinter and keeps it in a kernel object behind the handle, which ClosePrinter
 * checks and closes. EnumPrinters uses PrinterInfoPacker to measure the whole answer before it
 * writes into the caller's buffer.
 */
#include "win/printers.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "kernel.h"
#include "services_internal.h"
#include "win/handle.h"

#include <cups/cups.h>

#include <cstddef>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

// How long the system's print service may take to answer a connection.
constexpr int kConnectMilliseconds = 2000;

// cupsGetOption gives null for an option the printer does not have; that becomes an empty text.
std::wstring FromCups(const char* text) {
    return text != nullptr ? Utf8ToWide(text) : std::wstring();
}

// The system's print service: the CUPS scheduler, reached on its own
// connection so that a machine without one answers at once.
class CupsService : public PrintService {
public:
    // No value means that no service answered; an empty list means that one answered and has no
    // printers.
    std::optional<std::vector<PrintDestination>> Destinations() override {
        http_t* http = Connect();
        if (http == nullptr) return std::nullopt;
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(http, &dests);
        std::vector<PrintDestination> out;
        for (int i = 0; i < count; ++i) {
            const cups_dest_t& d = dests[i];
            PrintDestination p;
            p.name = FromCups(d.name);
            // CUPS tells the instances of one printer apart this way: "Office" with instance
            // "draft" is listed as "Office/draft".
            if (d.instance != nullptr) p.name += L"/" + FromCups(d.instance);
            p.description = FromCups(cupsGetOption("printer-info", d.num_options, d.options));
            p.location = FromCups(cupsGetOption("printer-location", d.num_options, d.options));
            p.isDefault = d.is_default != 0;
            out.push_back(std::move(p));
        }
        // The name and option strings belong to this array. They may be released here because
        // FromCups has copied each of them into a wstring.
        cupsFreeDests(count, dests);
        httpClose(http);
        return out;
    }

    bool PrintFile(const std::wstring& destination, const std::string& nativeFile, const std::wstring& title,
                   std::wstring& error) override {
        http_t* http = Connect();
        if (http == nullptr) {
            error = L"no print service answers";
            return false;
        }
        const int job = cupsPrintFile2(http, WideToUtf8(destination).c_str(), nativeFile.c_str(),
                                       WideToUtf8(title).c_str(), 0, nullptr);
        // Job number 0 means failure. The text is fetched before httpClose, as it describes the
        // last CUPS operation; error stays untouched on success.
        if (job == 0) error = FromCups(cupsLastErrorString());
        httpClose(http);
        return job != 0;
    }

private:
    // Gives null when no connection is made within the time limit. A connection belongs to the
    // caller, which must end it with httpClose. AF_UNSPEC allows IPv4 and IPv6 alike.
    static http_t* Connect() {
        return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                            kConnectMilliseconds, nullptr);
    }
};

// The lock covers the choice of service only; the service itself is used after the lock is
// released.
struct PrintServices {
    std::mutex lock;
    PrintService* current = nullptr; // null: the system's
    CupsService system;
};
PrintServices& printServices() {
    static PrintServices s;
    return s;
}

// Treats a service that does not answer like one without printers, so callers get an empty list in
// both cases.
std::vector<PrintDestination> CurrentDestinations() {
    return CurrentPrintService().Destinations().value_or(std::vector<PrintDestination>());
}

} // namespace

// Takes no ownership, and null selects the system's service again. The previous pointer is
// returned so that a caller can put it back; it is null when the system's service was in force.
PrintService* SetPrintService(PrintService* service) {
    std::lock_guard<std::mutex> hold(printServices().lock);
    PrintService* previous = printServices().current;
    printServices().current = service;
    return previous;
}

// The reference is used after the lock is gone, so a replaced service must stay alive until calls
// already running on it have ended.
PrintService& CurrentPrintService() {
    std::lock_guard<std::mutex> hold(printServices().lock);
    return printServices().current != nullptr ? *printServices().current : printServices().system;
}

std::vector<std::wstring> PrinterNames() {
    std::vector<std::wstring> names;
    for (PrintDestination& d : CurrentDestinations())
        names.push_back(std::move(d.name));
    return names;
}

// Ignores letter case but returns the service's own spelling: "office" finds "Office". An empty
// name finds nothing and does not stand for the default printer.
std::optional<std::wstring> FindPrinter(const std::wstring& name) {
    if (name.empty()) return std::nullopt;
    for (PrintDestination& d : CurrentDestinations())
        if (svc::EqualNoCase(d.name, name)) return std::move(d.name);
    return std::nullopt;
}

} // namespace platform

namespace {

// What a printer handle refers to: the name alone, with no open connection. Its type is what lets
// ClosePrinter tell a printer handle from other kernel handles.
class PrinterObject : public platform::kernel::Object {
public:
    explicit PrinterObject(std::wstring name) : m_name(std::move(name)) {}
    const std::wstring& Name() const { return m_name; }
    bool Signalled(bool, DWORD) override { return false; }
    bool Waitable() const override { return false; }

private:
    std::wstring m_name;
};

// Lays out the structures of an EnumPrinters answer: the records first,
// then their texts.
class PrinterInfoPacker {
public:
    // Works in two passes, since the buffer may be missing or too small while sizes are still
    // being worked out: Text reserves, WriteTexts copies. With two records of 24 bytes the texts
    // start at 48; "ab" gets offset 48 and, at 4 bytes a character with its zero, moves the size
    // to 60.
    PrinterInfoPacker(std::size_t recordSize, std::size_t count)
        : m_textsAt(recordSize * count), m_size(m_textsAt) {}
    // Reserves a text and gives its offset from the start of the buffer.
    std::size_t Text(const std::wstring& s) {
        m_texts.push_back(s);
        const std::size_t at = m_size;
        m_size += (s.size() + 1) * sizeof(wchar_t);
        return at;
    }
    std::size_t Size() const { return m_size; }
    // Writes the texts; `at` from Text, for the records to point at.
    void WriteTexts(LPBYTE buffer) const {
        // Must advance exactly as Text did, in the same order and with the same sizes, or the
        // offsets already given out would point into the wrong texts.
        std::size_t at = m_textsAt;
        for (const std::wstring& s : m_texts) {
            std::memcpy(buffer + at, s.c_str(), (s.size() + 1) * sizeof(wchar_t));
            at += (s.size() + 1) * sizeof(wchar_t);
        }
    }

private:
    std::vector<std::wstring> m_texts;
    // Has to stay declared before m_size, which the constructor initializes from it; members are
    // initialized in order of declaration.
    std::size_t m_textsAt;
    std::size_t m_size;
};

LPWSTR TextAt(LPBYTE buffer, std::size_t offset) {
    return reinterpret_cast<LPWSTR>(buffer + offset);
}

} // namespace

BOOL OpenPrinter(LPWSTR pPrinterName, HANDLE* phPrinter, LPPRINTER_DEFAULTSW) {
    if (phPrinter == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *phPrinter = nullptr;
    // A null name becomes an empty one, which FindPrinter refuses, so both fail with
    // ERROR_INVALID_PRINTER_NAME.
    const std::optional<std::wstring> name =
        platform::FindPrinter(pPrinterName != nullptr ? std::wstring(pPrinterName) : std::wstring());
    if (!name) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    *phPrinter = platform::kernel::Insert(std::make_shared<PrinterObject>(*name));
    return TRUE;
}

BOOL ClosePrinter(HANDLE hPrinter) {
    // CloseHandle takes other kinds of handle too; this check keeps ClosePrinter from closing one
    // that is not a printer.
    if (!platform::kernel::GetAs<PrinterObject>(hPrinter)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(hPrinter);
}

BOOL EnumPrinters(DWORD Flags, LPWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf, LPDWORD pcbNeeded,
                  LPDWORD pcReturned) {
    if (pcbNeeded == nullptr || pcReturned == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *pcbNeeded = 0;
    *pcReturned = 0;
    std::size_t recordSize = 0;
    switch (Level) {
    case 1:
        recordSize = sizeof(PRINTER_INFO_1W);
        break;
    case 2:
        recordSize = sizeof(PRINTER_INFO_2W);
        break;
    case 4:
        recordSize = sizeof(PRINTER_INFO_4W);
        break;
    default:
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    // Another server's name gives an empty list and success, not an error. The same holds for
    // flags with none of the four bits below.
    const bool here = Name == nullptr || *Name == 0;
    std::vector<platform::PrintDestination> list;
    if (here && (Flags & (PRINTER_ENUM_DEFAULT | PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS |
                          PRINTER_ENUM_NAME))) {
        // PRINTER_ENUM_DEFAULT narrows the list to the default printer even when it is combined
        // with the other flags.
        for (platform::PrintDestination& d : platform::CurrentDestinations())
            if (!(Flags & PRINTER_ENUM_DEFAULT) || d.isDefault) list.push_back(std::move(d));
    }

    PrinterInfoPacker packer(recordSize, list.size());
    // Offsets and not pointers, because the texts are laid out before it is known whether the
    // buffer can hold them.
    struct Offsets {
        std::size_t name, description, location, empty;
    };
    std::vector<Offsets> offsets;
    for (const platform::PrintDestination& d : list) {
        Offsets o{};
        o.name = packer.Text(d.name);
        // Level 1 joins the three texts, for example "Office,Laser,Room 2".
        if (Level == 1) o.description = packer.Text(d.name + L"," + d.description + L"," + d.location);
        // Level 1 has no field for the location alone, so this slot carries the plain description
        // there and ends up in pComment.
        if (Level == 1 || Level == 2) o.location = packer.Text(Level == 1 ? d.description : d.location);
        if (Level == 2) o.description = packer.Text(d.description);
        o.empty = packer.Text(L"");
        offsets.push_back(o);
    }
    *pcbNeeded = static_cast<DWORD>(packer.Size());
    // The needed size has been stored by now, so a caller can pass a null buffer first, allocate
    // and call again. The printers are fetched anew on that second call, and if there are more of
    // them by then it can fail in the same way.
    if (pPrinterEnum == nullptr || cbBuf < packer.Size()) {
        // With no printers the needed size is 0, so even a null buffer is enough.
        if (list.empty()) return TRUE;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // Leaves the record fields that are not set below null or zero.
    std::memset(pPrinterEnum, 0, packer.Size());
    packer.WriteTexts(pPrinterEnum);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Offsets& o = offsets[i];
        const DWORD attributes =
            PRINTER_ATTRIBUTE_LOCAL | (list[i].isDefault ? PRINTER_ATTRIBUTE_DEFAULT : 0);
        if (Level == 1) {
            auto* r = reinterpret_cast<PRINTER_INFO_1W*>(pPrinterEnum) + i;
            r->Flags = PRINTER_ENUM_ICON8;
            r->pDescription = TextAt(pPrinterEnum, o.description);
            r->pName = TextAt(pPrinterEnum, o.name);
            r->pComment = TextAt(pPrinterEnum, o.location); // the description
        } else if (Level == 2) {
            auto* r = reinterpret_cast<PRINTER_INFO_2W*>(pPrinterEnum) + i;
            r->pPrinterName = TextAt(pPrinterEnum, o.name);
            r->pComment = TextAt(pPrinterEnum, o.description);
            r->pLocation = TextAt(pPrinterEnum, o.location);
            // These texts are not known here. They point to an empty string, so a caller can read
            // them without a test for null.
            for (LPWSTR* p : {&r->pServerName, &r->pShareName, &r->pPortName, &r->pDriverName, &r->pSepFile,
                              &r->pPrintProcessor, &r->pDatatype, &r->pParameters})
                *p = TextAt(pPrinterEnum, o.empty);
            r->Attributes = attributes;
        } else {
            auto* r = reinterpret_cast<PRINTER_INFO_4W*>(pPrinterEnum) + i;
            r->pPrinterName = TextAt(pPrinterEnum, o.name);
            r->pServerName = nullptr;
            r->Attributes = attributes;
        }
    }
    *pcReturned = static_cast<DWORD>(list.size());
    return TRUE;
}
