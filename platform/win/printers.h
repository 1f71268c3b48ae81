// Printers: the print spooler's functions the suite calls (OpenPrinter,
// ClosePrinter, EnumPrinters), over the system's printers.
//
// On this platform the printers are the destinations of the CUPS print
// service (libcups, cupsGetDests2), asked afresh on each call. When no
// print service answers, there are no printers: EnumPrinters lists none and
// OpenPrinter fails with ERROR_INVALID_PRINTER_NAME; a print then goes to a
// file (the host's PLOT writes a PDF).
//
// The print service is one object (platform::PrintService); tests put in a
// fake one with SetPrintService, so that no test reaches a real printer or
// a print daemon.
//
// Conventions:
// - Printer names compare without regard to case, as CUPS names do.
// - EnumPrinters: PRINTER_ENUM_LOCAL and PRINTER_ENUM_CONNECTIONS (and
//   PRINTER_ENUM_NAME with no name) list every destination in the service's
//   order; PRINTER_ENUM_DEFAULT only the default one; other flags add
//   nothing. Levels 1, 2 and 4; another level fails with
//   ERROR_INVALID_LEVEL. The structures come first in the buffer, their
//   texts after them. A buffer too small fails with
//   ERROR_INSUFFICIENT_BUFFER and the size needed in *pcbNeeded.
// - A printer handle is a kernel handle (win/handle.h) that ClosePrinter
//   closes; ClosePrinter of any other handle fails with ERROR_INVALID_HANDLE.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <optional>
#include <string>
#include <vector>

struct DEVMODEW;

inline constexpr LONG ERROR_INVALID_LEVEL = 124;
inline constexpr LONG ERROR_INVALID_PRINTER_NAME = 1801;

inline constexpr DWORD PRINTER_ENUM_DEFAULT = 0x00000001;
inline constexpr DWORD PRINTER_ENUM_LOCAL = 0x00000002;
inline constexpr DWORD PRINTER_ENUM_CONNECTIONS = 0x00000004;
inline constexpr DWORD PRINTER_ENUM_NAME = 0x00000008;
inline constexpr DWORD PRINTER_ENUM_REMOTE = 0x00000010;
inline constexpr DWORD PRINTER_ENUM_SHARED = 0x00000020;
inline constexpr DWORD PRINTER_ENUM_NETWORK = 0x00000040;
inline constexpr DWORD PRINTER_ENUM_ICON8 = 0x00800000;

inline constexpr DWORD PRINTER_ATTRIBUTE_DEFAULT = 0x00000004;
inline constexpr DWORD PRINTER_ATTRIBUTE_LOCAL = 0x00000040;

struct PRINTER_DEFAULTSW {
    LPWSTR pDatatype;
    DEVMODEW* pDevMode;
    DWORD DesiredAccess;
};
typedef PRINTER_DEFAULTSW* LPPRINTER_DEFAULTSW;
typedef PRINTER_DEFAULTSW PRINTER_DEFAULTS;
typedef PRINTER_DEFAULTSW* LPPRINTER_DEFAULTS;

// pDescription is "name,description,location".
struct PRINTER_INFO_1W {
    DWORD Flags;
    LPWSTR pDescription;
    LPWSTR pName;
    LPWSTR pComment;
};

struct PRINTER_INFO_2W {
    LPWSTR pServerName;
    LPWSTR pPrinterName;
    LPWSTR pShareName;
    LPWSTR pPortName;
    LPWSTR pDriverName;
    LPWSTR pComment;
    LPWSTR pLocation;
    DEVMODEW* pDevMode;
    LPWSTR pSepFile;
    LPWSTR pPrintProcessor;
    LPWSTR pDatatype;
    LPWSTR pParameters;
    void* pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
};

struct PRINTER_INFO_4W {
    LPWSTR pPrinterName;
    LPWSTR pServerName;
    DWORD Attributes;
};

typedef PRINTER_INFO_1W PRINTER_INFO_1;
typedef PRINTER_INFO_2W PRINTER_INFO_2;
typedef PRINTER_INFO_4W PRINTER_INFO_4;

// Opens the printer of that name; the defaults are not looked at.
BOOL OpenPrinter(LPWSTR pPrinterName, HANDLE* phPrinter, LPPRINTER_DEFAULTSW pDefault);
BOOL ClosePrinter(HANDLE hPrinter);
// The printers (see above). pName: null or empty (this machine).
BOOL EnumPrinters(DWORD Flags, LPWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf, LPDWORD pcbNeeded,
                  LPDWORD pcReturned);

#define OpenPrinterW OpenPrinter
#define EnumPrintersW EnumPrinters

namespace platform {

// One destination of the print service.
struct PrintDestination {
    std::wstring name;
    std::wstring description; // the printer's description ("printer-info")
    std::wstring location;    // "printer-location"
    bool isDefault = false;
};

// Where printers and print jobs go.
class PrintService {
public:
    virtual ~PrintService() = default;
    // The destinations; nullopt when no print service answers.
    virtual std::optional<std::vector<PrintDestination>> Destinations() = 0;
    // Sends a native file to a destination as a job titled `title`: true, or
    // false with the service's reason.
    virtual bool PrintFile(const std::wstring& destination, const std::string& nativeFile,
                           const std::wstring& title, std::wstring& error) = 0;
};

// Puts in the print service (null: the system's, libcups); the previous one
// (null when it was the system's).
PrintService* SetPrintService(PrintService* service);
PrintService& CurrentPrintService();

// The names of the printers now (empty when no print service answers).
std::vector<std::wstring> PrinterNames();
// The printer's name as the service spells it, when there is such a printer.
std::optional<std::wstring> FindPrinter(const std::wstring& name);

} // namespace platform

#pragma GCC visibility pop
