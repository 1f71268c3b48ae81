/*
 * Keeps a process-wide list of runtime classes and uses it to look up, create and load objects by
 * name. Static AFX_CLASSINIT objects add and remove entries, and one mutex guards the list. Type
 * tests don't touch the list; they follow the base-class pointers from an object's own
 * CRuntimeClass. Archive loading reads a class tag and resolves its name through the same lookup.
 * The dump operators all append to one shared text, whichever context they are called on.
 */
#include "mfc/object.h"
#include "mfc/classwalk.h"

#include "mfc/archive.h"
#include "mfc/cstring.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<CRuntimeClass*> classes; // in registration order
};

// Built on first call, so registrations made by static constructors work whatever order the source
// files are initialised in.
Registry& TheRegistry() {
    static Registry* r = new Registry; // outlives every module's static destructors
    return *r;
}

// An empty result also signals failure: null, empty and non-ASCII names all end up as "no such
// class" in the wide FromName.
std::string Narrow(const wchar_t* s) {
    std::string out;
    for (; s && *s; ++s) {
        if (*s > 0x7F) return {}; // class names are ASCII
        out += static_cast<char>(*s);
    }
    return out;
}

std::string& DumpText() {
    static std::string text;
    return text;
}

} // namespace

// The null base pointer ends the IsDerivedFrom walk. No AFX_CLASSINIT registers this entry, which
// is why FromName tests for "CObject" by itself.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr,
                                       nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const {
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const {
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& dc) const {
    // The cast selects the address overload. A plain this would pick the const CObject* overload,
    // which calls Dump again without end.
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// Compares addresses, not names, and starts at the class itself, so a class counts as derived from
// itself. A null argument gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == pBaseClass) return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* name) {
    if (!name || !*name) return nullptr;
    if (std::strcmp(name, "CObject") == 0) return RUNTIME_CLASS(CObject);
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (CRuntimeClass* c : r.classes) {
        // With duplicate names the earliest registration wins.
        if (std::strcmp(c->m_lpszClassName, name) == 0) return c;
    }
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(const wchar_t* name) {
    std::string n = Narrow(name);
    return n.empty() ? nullptr : FromName(n.c_str());
}

CObject* CRuntimeClass::CreateObject(const char* name) {
    CRuntimeClass* c = FromName(name);
    return c ? c->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(const wchar_t* name) {
    CRuntimeClass* c = FromName(name);
    return c ? c->CreateObject() : nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const {
    WORD len = static_cast<WORD>(std::strlen(m_lpszClassName));
    // The flag bit is not stored: 0x80000003 is written as 3.
    ar << static_cast<WORD>(m_wSchema & ~VERSIONABLE_SCHEMA) << len;
    ar.Write(m_lpszClassName, len);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum, CString* pName) {
    WORD schema = 0;
    WORD len = 0;
    ar >> schema >> len;
    // Class names are short ASCII identifiers; anything else is not a class tag.
    if (len == 0 || len >= 64) AfxThrowArchiveException(CArchiveException::badClass);
    char name[64];
    // The check above caps len at 63, so the terminator still fits in name[63].
    ar.EnsureRead(name, len);
    name[len] = '\0';
    if (pwSchemaNum) *pwSchemaNum = schema;
    // Filled in before the lookup, so the caller learns the name even when the class is unknown
    // and null is returned.
    if (pName) *pName = CString(name);
    return FromName(name);
}

void AfxForEachRuntimeClass(void (*fn)(CRuntimeClass* pClass, void* context), void* context) {
    if (fn == nullptr) return;
    std::vector<CRuntimeClass*> classes;
    {
        Registry& r = TheRegistry();
        std::lock_guard<std::mutex> lock(r.mutex);
        // Classes registered while fn runs are not visited in this pass.
        classes = r.classes;
    }
    // Called outside the lock: fn may create objects of the classes.
    for (CRuntimeClass* c : classes)
        fn(c, context);
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.classes.push_back(pNewClass);
}

AFX_CLASSINIT::~AFX_CLASSINIT() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto it = r.classes.begin(); it != r.classes.end(); ++it) {
        // Matches by address, so another class with the same name stays registered.
        if (*it == m_pClass) {
            r.classes.erase(it);
            break;
        }
    }
}

CObject* AfxReadObjectFrom(CArchive& ar, const CRuntimeClass* pClass) {
    return ar.ReadObject(pClass);
}

CObject* AfxDynamicDownCast(const CRuntimeClass* pClass, CObject* pObject) {
    return pObject && pObject->IsKindOf(pClass) ? pObject : nullptr;
}

void AfxAssertFailed(const char* expr, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, expr);
    std::abort();
}

// --- dump context ---------------------------------------------------------

CDumpContext afxDump;

namespace {
// Uses default stream formatting, so a double keeps six significant digits: 3.14159265 becomes
// 3.14159.
template <class T> void Put(const T& v) {
    std::ostringstream s;
    s << v;
    DumpText() += s.str();
}
} // namespace

CDumpContext& CDumpContext::operator<<(const char* s) {
    DumpText() += s ? s : "(null)";
    return *this;
}
CDumpContext& CDumpContext::operator<<(const wchar_t* s) {
    DumpText() += CStringA(s ? s : L"(null)").str();
    return *this;
}
CDumpContext& CDumpContext::operator<<(int n) {
    Put(n);
    return *this;
}
CDumpContext& CDumpContext::operator<<(unsigned n) {
    Put(n);
    return *this;
}
CDumpContext& CDumpContext::operator<<(long long n) {
    Put(n);
    return *this;
}
CDumpContext& CDumpContext::operator<<(double d) {
    Put(d);
    return *this;
}
CDumpContext& CDumpContext::operator<<(const void* p) {
    Put(p);
    return *this;
}
CDumpContext& CDumpContext::operator<<(const CObject* p) {
    if (!p) return *this << "(null)";
    p->Dump(*this);
    return *this;
}
void AfxTrace(const wchar_t* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    // The format must supply its own newline; none is added.
    afxDump << text.GetString();
}

// The pointer is valid only until the text next changes.
const char* CDumpContext::GetText() const {
    return DumpText().c_str();
}
void CDumpContext::Clear() {
    DumpText().clear();
}
