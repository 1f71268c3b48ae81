// The host's plot settings validator: the plot devices, their paper sizes
// and the plot style tables the host knows, and a layout's plot device set
// against that list. The devices are the system's printers (win/printers.h;
// none when no print service answers), listed first, those configured with
// `addPlotDevice`, and last the host's own PDF device `kPdfPlotDevice`,
// which every host has (PLOT writes a PDF file with it) with the ISO sheets
// A4 to A0 as its paper sizes; the tables are those of `addPlotStyleTable`
// (tests and the console host set them up; a fresh host knows none). A
// printer has no paper sizes here.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "ge/acarray.h"

#include <memory>

class AcDbLayout;

// The name of the host's PDF device.
inline constexpr const wchar_t* kPdfPlotDevice = L"PDF.pc3";

class AcDbPlotSettingsValidator {
public:
    // One paper size of a device: its canonical name and its local name.
    struct Media {
        const wchar_t* canonical;
        const wchar_t* local;
    };

    AcDbPlotSettingsValidator();
    ~AcDbPlotSettingsValidator();
    AcDbPlotSettingsValidator(const AcDbPlotSettingsValidator&) = delete;
    AcDbPlotSettingsValidator& operator=(const AcDbPlotSettingsValidator&) = delete;

    // Sets the layout's plot device (kept by the layout and filed with it).
    // eNotOpenForWrite unless the layout is open for write, eInvalidInput for
    // a null layout or a device the host does not know (case ignored; the
    // layout keeps its device). "None" (or an empty name) is the host's
    // device that plots nothing: the layout is left without a device.
    Acad::ErrorStatus setPlotCfgName(AcDbLayout* pPlotSet, const wchar_t* plotDeviceName);
    // Sets the layout's paper size by its canonical name, kept as given:
    // eNotOpenForWrite unless the layout is open for write, eInvalidInput for
    // a null layout or name, or a name its device does not list (a layout
    // without a known device keeps any name).
    Acad::ErrorStatus setCanonicalMediaName(AcDbLayout* pPlotSet, const wchar_t* mediaName);
    // Takes the configured lists as the answers of the list queries below.
    void refreshLists(const AcDbLayout* pPlotSet);
    // The names point into the validator and stay valid until the next
    // refresh or configuration change.
    Acad::ErrorStatus plotDeviceList(AcArray<const wchar_t*>& deviceList);
    Acad::ErrorStatus plotStyleSheetList(AcArray<const wchar_t*>& styleList);
    // The paper sizes of the layout's plot device; eInvalidInput for a null
    // layout or one whose device the host does not know.
    Acad::ErrorStatus canonicalMediaNameList(const AcDbLayout* pPlotSet, AcArray<const wchar_t*>& mediaList);
    // The local name of one of those; eInvalidInput when the device has no
    // such canonical name.
    Acad::ErrorStatus getLocaleMediaName(const AcDbLayout* pPlotSet, const wchar_t* canonicalName,
                                         const wchar_t*& localeName);

    // Configuration of this host (no counterpart on a real host).
    void addPlotDevice(const wchar_t* deviceName, const AcArray<Media>& media);
    void addPlotStyleTable(const wchar_t* tableName);
    // Forgets the configured devices and tables; the PDF device stays.
    void clearConfiguration();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

// The host's validator (one for the session).
AcDbPlotSettingsValidator* acdbPlotSettingsValidator();

#pragma GCC visibility pop
