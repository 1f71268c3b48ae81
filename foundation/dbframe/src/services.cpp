/*
 * Keeps the module's one services object, which owns the grip, listener and association managers,
 * passes product questions on to the core application and holds the current editor services.
 * Built-in editor services fill in when no others are set: they format distances and angles, while
 * their drawing, variable and command calls do nothing or report failure. initApplicationServices
 * creates and registers the object, and unloadApplicationServices undoes this in an order that
 * leaves no registered pointer to a deleted object. Before the first and after the second,
 * getEditorServices still answers with the built-in services.
 */
#include "dbframe/services.h"

#include "databasedata.h"
#include "servicesmodule.h"

#include "dbframe/assoc.h"
#include "dbframe/grips.h"
#include "dbframe/listeners.h"

#include "makerlibs/corelib.h"

#include <cmath>

namespace Tarvel {

const wchar_t* const kApplicationServicesName = L"KvApplicationServices";
const wchar_t* const kAppEditorServicesName = L"KvAppEditorServices";

ACRX_NO_CONS_DEFINE_MEMBERS(CAppEditorServices, AcRxService);
ACRX_NO_CONS_DEFINE_MEMBERS(CApplicationServices, AcRxService);

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Null before initApplicationServices and after a successful unload.
CApplicationServices* g_services = nullptr;

CAppEditorServices& BuiltinEditorServices() {
    // Created on first use and not tied to g_services, so it can serve callers while no services
    // object exists. It must not be deleted.
    static CAppEditorServices builtin;
    return builtin;
}

CString Fixed(double value, int precision) {
    CString text;
    text.Format(L"%.*f", precision, value);
    return text;
}

// Scientific text of a positive finite value: the mantissa is scaled into
// [1, 10) by counting powers of ten, then rounded to the precision (so 9.999
// at two decimals reads 10.00E+00).
CString PositiveScientific(double value, int precision) {
    double mantissa = value;
    int count = 0;
    CString exponent;
    if (value > 1.0) {
        // For 12345 four divisions leave 1.2345 and count 4, which reads 1.23E+04 at two decimals.
        // Infinity would never drop below 10, so the caller keeps it out.
        while (mantissa >= 10.0) {
            mantissa /= 10.0;
            ++count;
        }
        exponent.Format(count < 10 ? L"+0%d" : L"+%d", count);
    } else {
        // For 0.05 two multiplications leave 5 and count 2, which reads 5.00E-02 at two decimals.
        // Zero would never reach 1, so the caller handles it apart.
        while (mantissa < 1.0) {
            mantissa *= 10.0;
            ++count;
        }
        exponent.Format(count < 10 ? L"-0%d" : L"-%d", count);
    }
    CString text;
    text.Format(L"%sE%s", Fixed(mantissa, precision).GetString(), exponent.GetString());
    return text;
}

CString WholeNumber(double value) {
    CString text;
    // Cut before formatting, because %.0f alone would round 59.7 up to 60.
    text.Format(L"%.0f", std::trunc(value));
    return text;
}

} // namespace

// ---------------------------------------------------------------------------
// The built-in editor services

Acad::ErrorStatus CAppEditorServices::GetVarPoint2d(const wchar_t*, AcGePoint2d&) {
    // Like the other unimplemented calls below, this leaves the output argument untouched, so
    // callers must look at the status before using it.
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus CAppEditorServices::GetVarPoint3d(const wchar_t*, AcGePoint3d&) {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus CAppEditorServices::GetVarString(const wchar_t*, CString&) {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus CAppEditorServices::GetVarReal(const wchar_t*, double&) {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus CAppEditorServices::GetVarInt(const wchar_t*, int&) {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus CAppEditorServices::SetVarPoint2d(const wchar_t*, const AcGePoint2d&) {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus CAppEditorServices::SetVarPoint3d(const wchar_t*, const AcGePoint3d&) {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus CAppEditorServices::SetVarString(const wchar_t*, const wchar_t*) {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus CAppEditorServices::SetVarReal(const wchar_t*, double) {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus CAppEditorServices::SetVarInt(const wchar_t*, int) {
    return Acad::eNotImplementedYet;
}
bool CAppEditorServices::WorldToPixel(int, const AcGePoint3d&, CPoint&) {
    return false;
}
CView* CAppEditorServices::GetDrawingView() {
    return nullptr;
}
int CAppEditorServices::GetWindowNumber(int, int) {
    return -1;
}
AcDbDatabase* CAppEditorServices::GetCurrentDatabase() {
    return nullptr;
}
void CAppEditorServices::StartProgress(const wchar_t*, int, int) {}
void CAppEditorServices::SetProgress(int) {}
void CAppEditorServices::EndProgress() {}
bool CAppEditorServices::IsCommandActive() {
    return false;
}
Acad::ErrorStatus CAppEditorServices::GetCommandNames(CString&) {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus CAppEditorServices::WblockDatabase(AcDbDatabase*, AcDbDatabase*&, const AcDbObjectId&) {
    return Acad::eNotImplementedYet;
}

// Mode 1 gives scientific text, other modes fixed decimals. The returned pointer is the buffer of
// out, valid only while out lives and is not changed.
const wchar_t* CAppEditorServices::DistanceToString(double value, CString& out, int unitMode, int precision) {
    // Infinities and NaN take the fixed format even in mode 1, since the scaling loops need a
    // finite value.
    if (unitMode != 1 || !std::isfinite(value)) {
        out = Fixed(value, precision);
    } else if (value == 0.0) {
        out.Format(L"%sE+00", Fixed(0.0, precision).GetString());
    } else if (value < 0.0) {
        // The scaling works on positive values only, so the sign is put back in front: -250 at one
        // decimal reads -2.5E+02.
        out = L"-" + PositiveScientific(-value, precision);
    } else {
        out = PositiveScientific(value, precision);
    }
    return out.GetString();
}

const wchar_t* CAppEditorServices::AngleToString(double value, CString& out, int unitMode, int precision) {
    // The value comes in radians; mode 3 prints it unconverted.
    const double degrees = value * kDegreesPerRadian;
    switch (unitMode) {
    case 0:
    case 2:
    case 4:
        out = Fixed(degrees, precision);
        break;
    case 3:
        out = Fixed(value, precision);
        break;
    case 1: {
        // Splits the angle into whole degrees, whole minutes and seconds. 0.5 radians is 28.64789
        // degrees, so 28 degrees, 38 minutes and about 52.4 seconds.
        const double wholeDegrees = std::trunc(degrees);
        const double minutes = (degrees - wholeDegrees) * 60.0;
        const double wholeMinutes = std::trunc(minutes);
        const double seconds = (minutes - wholeMinutes) * 60.0;
        CString minuteText, secondText;
        // Precision selects how many parts appear: for 0.5 radians, 0 gives 28d and 1 gives
        // 28d38'.
        if (precision >= 1) minuteText = WholeNumber(wholeMinutes) + L"'";
        if (precision == 3) secondText = WholeNumber(seconds);
        // From 4 up, the excess over 4 is the number of decimals of the seconds: 4 gives 28d38'52"
        // and 5 gives 28d38'52.4".
        if (precision >= 4) secondText = Fixed(seconds, precision - 4) + L"\"";
        out.Format(L"%s%s%s", (WholeNumber(wholeDegrees) + L"d").GetString(), minuteText.GetString(),
                   secondText.GetString());
        break;
    }
    default:
        // An unknown mode clears the text, so no earlier content of out is taken for an angle.
        out.Empty();
        break;
    }
    return out.GetString();
}

// ---------------------------------------------------------------------------
// The services object

CApplicationServices::CApplicationServices()
    : m_editorServices(&BuiltinEditorServices()), m_gripManager(new CGripManager),
      m_listenerManager(new CListenerManager), m_assocManager(new CAssocManager) {}

// Deletes only the managers made in the constructor. The editor services are either the built-in
// static object or the caller's, so they are left alone.
CApplicationServices::~CApplicationServices() {
    delete m_gripManager;
    delete m_listenerManager;
    delete m_assocManager;
}

CAppEditorServices* CApplicationServices::GetEditorServices() const {
    return m_editorServices ? m_editorServices : &BuiltinEditorServices();
}

int CApplicationServices::SetEditorServices(CAppEditorServices* services) {
    // Null brings the built-in services back. The pointer is only borrowed, so the caller must
    // keep its object alive, or reset it here before destroying it.
    m_editorServices = services ? services : &BuiltinEditorServices();
    return 0;
}

CString CApplicationServices::GetProductName() const {
    // Nothing is cached: this and the getters below ask the core application at the moment of the
    // call.
    return corelib::GetCoreApplication()->GetProductName();
}
CString CApplicationServices::GetProductVersion() const {
    return corelib::GetCoreApplication()->GetProductVersion();
}
int CApplicationServices::GetLanguageId() const {
    return corelib::GetCoreApplication()->GetLanguageId();
}
int CApplicationServices::GetBuildNumber() const {
    return corelib::GetCoreApplication()->GetBuildNumber();
}
CString CApplicationServices::GetInstallFolder() const {
    return corelib::GetCoreApplication()->GetInstallFolder();
}
CString CApplicationServices::GetUserFolder() const {
    return corelib::GetCoreApplication()->GetUserFolder();
}
CString CApplicationServices::GetProductKey() const {
    return corelib::GetCoreApplication()->GetProductKey();
}
int CApplicationServices::GetProductId() const {
    return corelib::GetCoreApplication()->GetProductId();
}
int CApplicationServices::GetFeatureFlags() const {
    return corelib::GetCoreApplication()->GetFeatureFlags();
}
corelib::CBaseServices* CApplicationServices::GetBaseServices() const {
    return corelib::GetBaseServices(corelib::GetCoreApplication());
}
int CApplicationServices::CallIntOperation(int value) const {
    return corelib::CallIntOperation(corelib::GetCoreApplication(), value);
}

CApplicationServices* getApplicationServices() {
    return g_services;
}

CAppEditorServices* getEditorServices() {
    // Never null, unlike getApplicationServices, so callers can use the result without a test.
    return g_services ? g_services->GetEditorServices() : &BuiltinEditorServices();
}

// ---------------------------------------------------------------------------
// Module start and end

void initApplicationServices() {
    // A repeated call must not replace the object others may hold, nor set up the database data
    // twice.
    if (g_services) return;
    g_services = new CApplicationServices;
    if (AcRxDictionary* services = acrxServiceDictionary())
        services->atPut(kApplicationServicesName, g_services);
    // Every drawing, open now or later, gets its data.
    initDatabaseData();
}

bool unloadApplicationServices() {
    // Nothing to unload counts as success, so a second call is harmless.
    if (!g_services) return true;
    // Asked before anything is taken down, so after a refusal the object stays registered and
    // fully usable.
    if (!g_services->unloadable()) return false;
    AcRxDictionary* services = acrxServiceDictionary();
    // The entry is removed only if it still holds this object, so one that other code stored under
    // the same name survives. This has to come before the delete.
    if (services && services->at(kApplicationServicesName) == g_services)
        services->remove(kApplicationServicesName);
    removeDatabaseData();
    delete g_services;
    g_services = nullptr;
    return true;
}

} // namespace Tarvel
