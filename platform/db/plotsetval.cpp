#include "db/dbplotsetval.h"

#include "db/dbdict.h"
#include "dbimpl.h"
#include "win/printers.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kNoDevice = L"None";

struct Device {
    std::wstring name;
    std::vector<std::pair<std::wstring, std::wstring>> media; // canonical, local
};

// The host's own device: PLOT writes a PDF file with it, on the ISO sheets
// its paper sizes name (ed's PLOT reads the size from the name).
Device PdfDevice() {
    Device pdf{kPdfPlotDevice, {}};
    const struct {
        const wchar_t* canonical;
        const wchar_t* local;
    } sizes[] = {{L"ISO_A4_(297.00_x_210.00_MM)", L"ISO A4 (297.00 x 210.00 mm)"},
                 {L"ISO_A3_(420.00_x_297.00_MM)", L"ISO A3 (420.00 x 297.00 mm)"},
                 {L"ISO_A2_(594.00_x_420.00_MM)", L"ISO A2 (594.00 x 420.00 mm)"},
                 {L"ISO_A1_(841.00_x_594.00_MM)", L"ISO A1 (841.00 x 594.00 mm)"},
                 {L"ISO_A0_(1189.00_x_841.00_MM)", L"ISO A0 (1189.00 x 841.00 mm)"}};
    for (const auto& size : sizes)
        pdf.media.emplace_back(size.canonical, size.local);
    return pdf;
}

} // namespace

struct AcDbPlotSettingsValidator::Impl {
    // The host's PDF device first, then those configured.
    std::vector<Device> devices{PdfDevice()};
    std::vector<std::wstring> tables;
    // What the list queries answer: the configuration as of the last refresh.
    std::vector<std::wstring> deviceNames;
    std::vector<std::wstring> tableNames;

    // The system's printers met so far (devices without paper sizes here).
    std::deque<Device> printers;

    // A configured device, else a printer of the system.
    const Device* find(const wchar_t* name) {
        if (name == nullptr || *name == 0) return nullptr;
        for (const Device& d : devices)
            if (dbimpl::fold(d.name.c_str()) == dbimpl::fold(name)) return &d;
        const std::optional<std::wstring> printer = platform::FindPrinter(name);
        if (!printer) return nullptr;
        return &printerDevice(*printer);
    }
    const Device& printerDevice(const std::wstring& name) {
        for (const Device& d : printers)
            if (d.name == name) return d;
        printers.push_back(Device{name, {}});
        return printers.back();
    }
    const Device* deviceOf(const AcDbLayout* layout) {
        if (layout == nullptr) return nullptr;
        const wchar_t* name = L"";
        layout->getPlotCfgName(name);
        return find(name);
    }
};

void dbimpl::setLayoutPlotCfg(AcDbLayout& layout, const wchar_t* name) {
    layout.mPlotCfg = name != nullptr ? name : L"";
}

AcDbPlotSettingsValidator::AcDbPlotSettingsValidator() : mImpl(std::make_unique<Impl>()) {}
AcDbPlotSettingsValidator::~AcDbPlotSettingsValidator() = default;

Acad::ErrorStatus AcDbPlotSettingsValidator::setPlotCfgName(AcDbLayout* pPlotSet,
                                                            const wchar_t* plotDeviceName) {
    if (pPlotSet == nullptr) return Acad::eInvalidInput;
    if (!pPlotSet->isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (plotDeviceName == nullptr) return Acad::eInvalidInput;
    if (*plotDeviceName == 0 || dbimpl::fold(plotDeviceName) == dbimpl::fold(kNoDevice)) {
        pPlotSet->mPlotCfg = L"";
        return Acad::eOk;
    }
    const Device* device = mImpl->find(plotDeviceName);
    if (device == nullptr) return Acad::eInvalidInput;
    pPlotSet->mPlotCfg = device->name.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setCanonicalMediaName(AcDbLayout* pPlotSet,
                                                                   const wchar_t* mediaName) {
    if (pPlotSet == nullptr || mediaName == nullptr) return Acad::eInvalidInput;
    if (!pPlotSet->isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (const Device* device = mImpl->deviceOf(pPlotSet); device != nullptr && *mediaName != 0) {
        bool listed = false;
        for (const auto& media : device->media)
            listed = listed || dbimpl::fold(media.first.c_str()) == dbimpl::fold(mediaName);
        if (!listed) return Acad::eInvalidInput;
    }
    pPlotSet->mMedia = mediaName;
    return Acad::eOk;
}

void dbimpl::setLayoutMedia(AcDbLayout& layout, const wchar_t* name) {
    layout.mMedia = name != nullptr ? name : L"";
}

void AcDbPlotSettingsValidator::refreshLists(const AcDbLayout*) {
    mImpl->deviceNames.clear();
    // The system's printers first, then the configured devices.
    for (const std::wstring& printer : platform::PrinterNames()) {
        mImpl->printerDevice(printer);
        mImpl->deviceNames.push_back(printer);
    }
    // The configured devices, then the host's PDF device (devices[0]).
    for (std::size_t i = 1; i <= mImpl->devices.size(); ++i) {
        const Device& d = mImpl->devices[i % mImpl->devices.size()];
        bool listed = false;
        for (const std::wstring& n : mImpl->deviceNames)
            listed = listed || dbimpl::fold(n.c_str()) == dbimpl::fold(d.name.c_str());
        if (!listed) mImpl->deviceNames.push_back(d.name);
    }
    mImpl->tableNames = mImpl->tables;
}

namespace {
void fill(const std::vector<std::wstring>& names, AcArray<const wchar_t*>& out) {
    out.setLogicalLength(0);
    for (const std::wstring& n : names)
        out.append(n.c_str());
}
} // namespace

Acad::ErrorStatus AcDbPlotSettingsValidator::plotDeviceList(AcArray<const wchar_t*>& deviceList) {
    fill(mImpl->deviceNames, deviceList);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPlotSettingsValidator::plotStyleSheetList(AcArray<const wchar_t*>& styleList) {
    fill(mImpl->tableNames, styleList);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPlotSettingsValidator::canonicalMediaNameList(const AcDbLayout* pPlotSet,
                                                                    AcArray<const wchar_t*>& mediaList) {
    const Device* device = mImpl->deviceOf(pPlotSet);
    if (device == nullptr) return Acad::eInvalidInput;
    mediaList.setLogicalLength(0);
    for (const auto& m : device->media)
        mediaList.append(m.first.c_str());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPlotSettingsValidator::getLocaleMediaName(const AcDbLayout* pPlotSet,
                                                                const wchar_t* canonicalName,
                                                                const wchar_t*& localeName) {
    const Device* device = mImpl->deviceOf(pPlotSet);
    if (device == nullptr || canonicalName == nullptr) return Acad::eInvalidInput;
    for (const auto& m : device->media)
        if (m.first == canonicalName) {
            localeName = m.second.c_str();
            return Acad::eOk;
        }
    return Acad::eInvalidInput;
}

void AcDbPlotSettingsValidator::addPlotDevice(const wchar_t* deviceName, const AcArray<Media>& media) {
    if (deviceName == nullptr || *deviceName == 0 || mImpl->find(deviceName) != nullptr) return;
    Device d{deviceName, {}};
    for (int i = 0; i < media.length(); ++i)
        if (media[i].canonical != nullptr)
            d.media.emplace_back(media[i].canonical,
                                 media[i].local != nullptr ? media[i].local : media[i].canonical);
    mImpl->devices.push_back(std::move(d));
}

void AcDbPlotSettingsValidator::addPlotStyleTable(const wchar_t* tableName) {
    if (tableName != nullptr && *tableName != 0) mImpl->tables.emplace_back(tableName);
}

void AcDbPlotSettingsValidator::clearConfiguration() {
    mImpl->devices.resize(1); // the host's PDF device stays
    mImpl->tables.clear();
    mImpl->deviceNames.clear();
    mImpl->tableNames.clear();
}

AcDbPlotSettingsValidator* acdbPlotSettingsValidator() {
    static AcDbPlotSettingsValidator* validator = new AcDbPlotSettingsValidator;
    return validator;
}
