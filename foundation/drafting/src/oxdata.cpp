// Extended data and extended records.
#include "drafting/oxdata.h"

#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "drafting/entcreate.h"
#include "drafting/oentity.h"
#include "drafting/rbutil.h"

#include "db/dbdict.h"
#include "ed/aced.h"
#include "mfc/collections.h"

#include <vector>

// Status of the drawing-wide record calls. Being static it is shared by all OxData objects, while
// m_status belongs to one object and its entity.
Acad::ErrorStatus OxData::m_DWGErrorStatus = Acad::eOk;

namespace {

// Longest path accepted, in characters: 259 pass, while 260 make PathFits fail before any name is
// looked up.
constexpr int kMaxPath = 259;

// How a value of each C++ kind is stored in a node.
bool KindFits(int nodeKind, int valueKind) {
    if (nodeKind == valueKind) return true;
    // Short and long integers may stand in for each other, because IntOf and StoreInt choose the
    // field by the node's own type. Other kinds have to match exactly.
    return (nodeKind == RTSHORT || nodeKind == RTLONG) && (valueKind == RTSHORT || valueKind == RTLONG);
}

// The argument's value is not used; the choice of overload alone gives the kind. The array forms
// serve the getters, whose out parameters keep their size, and the pointer forms serve the
// setters, whose array parameters have decayed to pointers.
int KindOf(const CString&) {
    return RTSTR;
}
int KindOf(const wchar_t* const&) {
    return RTSTR;
}
int KindOf(const int&) {
    return RTSHORT;
}
int KindOf(const long&) {
    return RTLONG;
}
int KindOf(const double&) {
    return RTREAL;
}
int KindOf(const double (&)[3]) {
    return RT3DPOINT;
}
int KindOf(const double* const&) {
    return RT3DPOINT;
}
int KindOf(const std::int32_t (&)[2]) {
    return RTENAME;
}
int KindOf(const std::int32_t* const&) {
    return RTENAME;
}

// rint and rlong are union members of different width, so the node's code has to decide which one
// is read, whatever integer type the caller asked for.
long IntOf(const resbuf* rb) {
    return KV::GetDXFCodeDataType(rb->restype) == RTLONG ? rb->resval.rlong : rb->resval.rint;
}

void Read(const resbuf* rb, CString& out) {
    out = rb->resval.rstring ? rb->resval.rstring : L"";
}
void Read(const resbuf* rb, int& out) {
    out = static_cast<int>(IntOf(rb));
}
void Read(const resbuf* rb, long& out) {
    out = IntOf(rb);
}
void Read(const resbuf* rb, double& out) {
    out = rb->resval.rreal;
}
void Read(const resbuf* rb, double (&out)[3]) {
    KV::copyAdsPt(out, rb->resval.rpoint);
}
void Read(const resbuf* rb, std::int32_t (&out)[2]) {
    KV::copyEname(out, rb->resval.rlname);
}

// A short node keeps only the low 16 bits of the value: 70000 is stored as 4464. Values from
// -32768 to 32767 fit either kind of node.
void StoreInt(resbuf* rb, long v) {
    if (KV::GetDXFCodeDataType(rb->restype) == RTLONG)
        rb->resval.rlong = static_cast<std::int32_t>(v);
    else
        rb->resval.rint = static_cast<short>(v);
}
// The node owns its text, so the old one is freed before it is replaced. A null value is stored as
// an empty text.
void Write(resbuf* rb, const wchar_t* const& v) {
    delete[] rb->resval.rstring;
    rb->resval.rstring = acutNewString(v ? v : L"");
}
void Write(resbuf* rb, const int& v) {
    StoreInt(rb, v);
}
void Write(resbuf* rb, const long& v) {
    StoreInt(rb, v);
}
void Write(resbuf* rb, const double& v) {
    rb->resval.rreal = v;
}
void Write(resbuf* rb, const double* const& v) {
    KV::copyAdsPt(rb->resval.rpoint, v);
}
void Write(resbuf* rb, const std::int32_t* const& v) {
    KV::copyEname(rb->resval.rlname, v);
}

// A zero-valued node of the code (text nodes hold an empty text).
resbuf* ZeroNode(short code) {
    resbuf* rb = acutNewRb(code);
    if (rb && KV::GetDXFCodeDataType(code) == RTSTR) rb->resval.rstring = acutNewString(L"");
    return rb;
}

// Steps 2 and 3 of finding a value: the node of `code` at `index`, else the
// last one of that code.
resbuf* FindNode(resbuf* chain, short code, int index, int& outIndex) {
    // outIndex reports the position really returned. With three nodes of the code, index 7 gives
    // the third node and outIndex 2. A negative index never equals count, so it also ends at the
    // last node; with no such node, outIndex stays -1.
    outIndex = -1;
    resbuf* last = nullptr;
    int count = 0;
    for (resbuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype != code) continue;
        if (count == index) {
            outIndex = index;
            return rb;
        }
        last = rb;
        outIndex = count;
        ++count;
    }
    return last;
}

// The node of `code` at `index`, appending zero-valued nodes for the missing
// positions; a negative index: the last existing node, or one new node.
resbuf* PrepareNode(resbuf*& chain, short code, int index) {
    int count = 0;
    resbuf* last = nullptr;
    for (resbuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype != code) continue;
        if (count == index) return rb;
        last = rb;
        ++count;
    }
    if (index < 0 && last) return last;
    // With two nodes present and index 4, missing is 4 - 2 + 1 = 3: positions 2, 3 and 4 are added
    // and the last of them is returned. New nodes go to the end of the whole chain, not next to
    // those of the same code.
    int missing = index < 0 ? 1 : index - count + 1;
    resbuf* added = nullptr;
    for (int i = 0; i < missing; ++i) {
        resbuf* rb = ZeroNode(code);
        if (rb == nullptr) return nullptr;
        KV::AppendRb(chain, rb);
        added = rb;
    }
    return added;
}

// Empty parts are skipped, so leading, trailing or doubled backslashes do no harm. A null or empty
// path gives no names, which the callers take as the start dictionary itself.
std::vector<CString> SplitPath(const wchar_t* path) {
    std::vector<CString> names;
    CString text(path ? path : L"");
    int start = 0;
    for (;;) {
        CString token = text.Tokenize(L"\\", start);
        if (start < 0) break;
        names.push_back(token);
    }
    return names;
}

bool PathFits(const wchar_t* path) {
    return path == nullptr || CString(path).GetLength() <= kMaxPath;
}

// The dictionary the whole path names, or null when any of it is missing.
AcDbObjectId ResolvePath(AcDbObjectId start, const wchar_t* path) {
    if (start.isNull() || !PathFits(path)) return AcDbObjectId::kNull;
    AcDbObjectId current = start;
    for (const CString& name : SplitPath(path)) {
        OEntity holder(current, AcDb::kForRead);
        AcDbDictionary* dict = holder.GetDictionary();
        if (dict == nullptr) return AcDbObjectId::kNull;
        AcDbObjectId next;
        if (dict->getAt(name, next) != Acad::eOk) return AcDbObjectId::kNull;
        current = next;
    }
    // The loop only proves that each parent is a dictionary. The object reached last is opened as
    // well, so that a record at the end of the path is not taken for one.
    OEntity last(current, AcDb::kForRead);
    return last.GetDictionary() ? current : AcDbObjectId::kNull;
}

// The caller has to release the chain. Null can mean a missing record as well as an existing one
// without contents, so RecordExists is needed to tell these apart.
resbuf* RecordChain(AcDbObjectId dictionary, const wchar_t* key) {
    if (dictionary.isNull() || key == nullptr || *key == 0) return nullptr;
    OEntity holder(dictionary, AcDb::kForRead);
    AcDbDictionary* dict = holder.GetDictionary();
    if (dict == nullptr) return nullptr;
    AcDbObjectId recordId;
    if (dict->getAt(key, recordId) != Acad::eOk) return nullptr;
    // Only the id is still needed, so the dictionary is closed before its record is opened.
    holder.Close();
    OEntity record(recordId, AcDb::kForRead);
    AcDbXrecord* xrec = record.GetXrecord();
    if (xrec == nullptr) return nullptr;
    resbuf* chain = nullptr;
    xrec->rbChain(&chain);
    return chain;
}

bool RecordExists(AcDbObjectId dictionary, const wchar_t* key) {
    OEntity holder(dictionary, AcDb::kForRead);
    AcDbDictionary* dict = holder.GetDictionary();
    if (dict == nullptr) return false;
    AcDbObjectId recordId;
    if (dict->getAt(key, recordId) != Acad::eOk) return false;
    holder.Close();
    OEntity record(recordId, AcDb::kForRead);
    return record.GetXrecord() != nullptr;
}

AcDbObjectId NamedObjects(AcDb::OpenMode mode) {
    AcDbDatabase* db = KV::GetCurDWGPtr();
    if (db == nullptr) {
        return AcDbObjectId::kNull;
    }
    AcDbObjectId id = db->namedObjectsDictionaryId();
    return id;
}

} // namespace

OxData::OxData() = default;
OxData::OxData(AcDbObjectId id) {
    Attach(id);
}
OxData::OxData(const ads_name name) {
    Attach(name);
}
// Only the id and the last status are copied. No open object is held between calls, so two copies
// can refer to the same entity.
OxData::OxData(const OxData& other) : m_id(other.m_id), m_status(other.m_status) {}
OxData& OxData::operator=(const OxData& other) {
    m_id = other.m_id;
    m_status = other.m_status;
    return *this;
}

// The id is kept only when the object can be opened for reading. After a failure the object is
// detached, even if it was attached before, and m_status tells why.
bool OxData::Attach(AcDbObjectId id) {
    m_id = AcDbObjectId::kNull;
    m_status = CanOpenObject(id, 0);
    if (m_status != Acad::eOk) return false;
    m_id = id;
    return true;
}

bool OxData::Attach(const ads_name name) {
    AcDbObjectId id;
    m_status = acdbGetObjectId(id, name);
    if (m_status != Acad::eOk) {
        m_id = AcDbObjectId::kNull;
        return false;
    }
    return Attach(id);
}

CString OxData::GetLastErrorText() const {
    return acadErrorStatusText(m_status);
}
CString OxData::GetDWGLastErrorText() {
    return acadErrorStatusText(m_DWGErrorStatus);
}
AcDbDatabase* OxData::GetCurDWGPtr() {
    return KV::GetCurDWGPtr();
}

// Gate for the calls on the attached entity. It tests again each time, since the entity may have
// been erased or opened elsewhere since Attach, and it overwrites m_status with the new result.
bool OxData::IsOK(AcDb::OpenMode mode) {
    if (m_id.isNull()) {
        m_status = Acad::eNullObjectId;
        return false;
    }
    m_status = CanOpenObject(m_id, mode == AcDb::kForWrite ? 1 : 0);
    return m_status == Acad::eOk;
}

// The entity's own groups, without its extended data. The caller releases the list.
resbuf* OxData::GetResBuf() {
    if (!IsOK(AcDb::kForRead)) return nullptr;
    ads_name name;
    if (acdbGetAdsName(name, m_id) != Acad::eOk) return nullptr;
    return acdbEntGet(name);
}

// A null or empty name asks for the data of all applications in one chain, each part starting with
// its 1001 node. The caller releases the chain.
resbuf* OxData::GetXResBuf(const wchar_t* app) {
    if (!IsOK(AcDb::kForRead)) return nullptr;
    OEntity holder(m_id, AcDb::kForRead);
    AcDbObject* obj = holder.GetObject();
    if (obj == nullptr) return nullptr;
    return obj->xData(app && *app ? app : nullptr);
}

// The returned node lies inside chain, so it has to be read before chain is released. The chain is
// handed back even when no node was found, and the caller must release it then too.
resbuf* OxData::GetDataTemplate(short code, int index, int& outIndex, resbuf*& chain, const wchar_t* app) {
    chain = (app == nullptr || *app == 0) ? GetResBuf() : GetXResBuf(app);
    outIndex = -1;
    if (chain == nullptr) return nullptr;
    return FindNode(chain, code, index, outIndex);
}

// Gets the whole current data and the node to change in it. For an entity without data for APP,
// writing 5 to code 1070 at index 0 starts a chain with the 1001 node APP and appends a zero 1070
// node. SetValue then puts the 5 in it and passes the chain to UpdateDataTemplate.
resbuf* OxData::SetDataTemplate(short code, int index, bool& isXData, resbuf*& chain, const wchar_t* app) {
    if (app == nullptr || *app == 0) {
        isXData = false;
        chain = GetResBuf();
    } else {
        isXData = true;
        chain = GetXResBuf(app);
        // An application name has to be registered in the drawing before setXData accepts data
        // under it.
        if (code == 1001 || chain == nullptr) acdbRegApp(app);
        if (chain == nullptr) {
            // Extended data must begin with the name of its application, so a new chain gets that
            // node before any value.
            chain = acutNewRb(1001);
            chain->resval.rstring = acutNewString(app);
        }
    }
    if (chain == nullptr) return nullptr;
    return PrepareNode(chain, code, index);
}

// Writes the chain back and releases it whether or not that worked, so neither the chain nor a
// node in it may be used afterwards.
bool OxData::UpdateDataTemplate(bool isXData, resbuf* chain) {
    bool ok = false;
    if (isXData) {
        OEntity holder(m_id, AcDb::kForWrite);
        m_status = holder.GetErrorStatus();
        if (AcDbObject* obj = holder.GetObject()) {
            // setXData replaces the data of the applications named in the chain and leaves that of
            // others alone. The chain must therefore hold the application's full data, not just
            // the changed node.
            m_status = obj->setXData(chain);
            ok = m_status == Acad::eOk;
        }
    } else {
        ok = acdbEntMod(chain) == RTNORM;
        // acdbEntMod gives no ErrorStatus, so a general one is set for GetLastErrorText.
        if (!ok) m_status = Acad::eInvalidInput;
    }
    acutRelRb(chain);
    return ok;
}

// Returns the position that was read, or -1 with out unchanged. The position can be lower than the
// index asked for, because FindNode falls back to the last node of the code; callers that need an
// exact position have to compare the two.
template <class T> int OxData::GetValue(const wchar_t* app, short code, T& out, int index) {
    if (!IsOK(AcDb::kForRead)) return -1;
    resbuf* chain = nullptr;
    int outIndex = -1;
    resbuf* node = GetDataTemplate(code, index, outIndex, chain, app);
    if (node && !KindFits(KV::GetDXFCodeDataType(node->restype), KindOf(out))) {
        node = nullptr;
        outIndex = -1;
        m_status = Acad::eInvalidInput;
    }
    if (node) Read(node, out);
    acutRelRb(chain);
    // The chain is already released here, so node serves only as a found flag and must not be
    // followed.
    return node ? outIndex : -1;
}

// The kind is checked before any data is fetched, so a value that does not suit the code leaves
// the entity as it was. Index -1 overwrites the last node of the code, or adds the first one.
template <class T> bool OxData::SetValue(const wchar_t* app, short code, const T& value, int index) {
    if (!IsOK(AcDb::kForWrite)) return false;
    if (!KindFits(KV::GetDXFCodeDataType(code), KindOf(value))) {
        m_status = Acad::eInvalidInput;
        return false;
    }
    bool isXData = false;
    resbuf* chain = nullptr;
    resbuf* node = SetDataTemplate(code, index, isXData, chain, app);
    if (node == nullptr) {
        acutRelRb(chain);
        m_status = Acad::eInvalidInput;
        return false;
    }
    Write(node, value);
    return UpdateDataTemplate(isXData, chain);
}

// The overloads differ only in the type of out, which picks the KindOf and Read used by GetValue.
// A null or empty app reads the entity's own groups and any other name that application's extended
// data.
int OxData::GetxData(const wchar_t* app, short code, CString& out, int index) {
    return GetValue(app, code, out, index);
}
int OxData::GetxData(const wchar_t* app, short code, int& out, int index) {
    return GetValue(app, code, out, index);
}
int OxData::GetxData(const wchar_t* app, short code, long& out, int index) {
    return GetValue(app, code, out, index);
}
int OxData::GetxData(const wchar_t* app, short code, double& out, int index) {
    return GetValue(app, code, out, index);
}
int OxData::GetxData(const wchar_t* app, short code, double (&out)[3], int index) {
    return GetValue(app, code, out, index);
}
int OxData::GetxData(const wchar_t* app, short code, std::int32_t (&out)[2], int index) {
    return GetValue(app, code, out, index);
}
// As with the getters, the value's type picks KindOf and Write. Point and entity-name arrays
// arrive as pointers, so the caller must supply three doubles or two integers.
bool OxData::SetxData(const wchar_t* app, short code, const wchar_t* value, int index) {
    return SetValue(app, code, value, index);
}
bool OxData::SetxData(const wchar_t* app, short code, int value, int index) {
    return SetValue(app, code, value, index);
}
bool OxData::SetxData(const wchar_t* app, short code, long value, int index) {
    return SetValue(app, code, value, index);
}
bool OxData::SetxData(const wchar_t* app, short code, double value, int index) {
    return SetValue(app, code, value, index);
}
bool OxData::SetxData(const wchar_t* app, short code, const double value[3], int index) {
    return SetValue(app, code, value, index);
}
bool OxData::SetxData(const wchar_t* app, short code, const std::int32_t value[2], int index) {
    return SetValue(app, code, value, index);
}

// Index -1 removes all nodes of the code, and 0 or more only the one at that position. A null app
// clears the data of all applications, whereas an empty name does nothing and succeeds.
bool OxData::DeleteXData(const wchar_t* app, short code, int index) {
    if (index < -1) return false;
    if (app == nullptr) {
        CStringArray names;
        return DeleteXData(L"*", names);
    }
    if (*app == 0) return true;
    if (!IsOK(AcDb::kForWrite)) return false;
    resbuf* chain = GetXResBuf(app);
    if (chain == nullptr) return true;
    int count = 0;
    // The walk starts behind the first node, which holds the application name and has to stay for
    // setXData. After a removal prev does not move, because its new successor has yet to be
    // tested.
    for (resbuf* prev = chain; prev->rbnext;) {
        resbuf* rb = prev->rbnext;
        if (rb->restype != code) {
            prev = rb;
            continue;
        }
        bool remove = index == -1 || count == index;
        // Removed nodes are counted too, so index refers to the positions before the call: for A,
        // B, C and index 1, only B goes.
        ++count;
        if (remove) {
            prev->rbnext = rb->rbnext;
            // acutRelRb frees everything that follows, so the node has to be cut off from the rest
            // first.
            rb->rbnext = nullptr;
            acutRelRb(rb);
        } else {
            prev = rb;
        }
    }
    OEntity holder(m_id, AcDb::kForWrite);
    m_status = holder.GetErrorStatus();
    // If only the name node is left, this removes the application's data from the entity
    // altogether.
    if (AcDbObject* obj = holder.GetObject()) m_status = obj->setXData(chain);
    acutRelRb(chain);
    return m_status == Acad::eOk;
}

// Clears the data of the applications whose name matches the wildcard pattern; a null or empty
// pattern stands for all. The matched names are added to those already in names.
bool OxData::DeleteXData(const wchar_t* pattern, CStringArray& names) {
    if (!IsOK(AcDb::kForWrite)) return false;
    CString upperPattern(pattern && *pattern ? pattern : L"*");
    // acutWcMatch distinguishes case, so both pattern and name are put in capitals. The name
    // handed back keeps its own spelling.
    upperPattern.MakeUpper();
    OEntity holder(m_id, AcDb::kForWrite);
    AcDbObject* obj = holder.GetObject();
    if (obj == nullptr) {
        m_status = holder.GetErrorStatus();
        return false;
    }
    resbuf* all = obj->xData(nullptr);
    resbuf* clear = nullptr;
    for (resbuf* rb = all; rb; rb = rb->rbnext) {
        if (rb->restype != 1001 || rb->resval.rstring == nullptr) continue;
        CString upperName(rb->resval.rstring);
        upperName.MakeUpper();
        if (acutWcMatch(upperName, upperPattern) != RTNORM) continue;
        names.Add(rb->resval.rstring);
        // A 1001 node with nothing behind it tells setXData to drop that application's data, so
        // the chain consists of such names only.
        resbuf* node = acutNewRb(1001);
        node->resval.rstring = acutNewString(rb->resval.rstring);
        KV::AppendRb(clear, node);
    }
    acutRelRb(all);
    m_status = clear ? obj->setXData(clear) : Acad::eOk;
    acutRelRb(clear);
    return true;
}

// Returns -1 when the entity cannot be read, with names untouched. Otherwise the old contents are
// replaced, and 0 means no extended data.
int OxData::GetAllAppName(CStringArray& names) {
    if (!IsOK(AcDb::kForRead)) return -1;
    names.RemoveAll();
    resbuf* all = GetXResBuf(nullptr);
    for (resbuf* rb = all; rb; rb = rb->rbnext)
        if (rb->restype == 1001) names.Add(rb->resval.rstring ? rb->resval.rstring : L"");
    acutRelRb(all);
    return static_cast<int>(names.GetSize());
}

// The extended data is hung onto the entity list, so a single acutRelRb by the caller frees both.
resbuf* OxData::GetAllResBuf() {
    resbuf* chain = GetResBuf();
    resbuf* xdata = GetXResBuf(nullptr);
    if (xdata) KV::AppendRb(chain, xdata);
    return chain;
}

// --- dictionary paths ------------------------------------------------------

AcDbObjectId OxData::GetMDirection(AcDbObjectId start, const wchar_t* path) {
    // Follows the path as far as it exists. With A\B\C and only A present, the result is the id of
    // A, where ResolvePath would give null. A start that is not a dictionary gives null.
    if (start.isNull() || !PathFits(path)) return AcDbObjectId::kNull;
    {
        OEntity probe(start, AcDb::kForRead);
        if (probe.GetDictionary() == nullptr) return AcDbObjectId::kNull;
    }
    AcDbObjectId current = start;
    for (const CString& name : SplitPath(path)) {
        OEntity holder(current, AcDb::kForRead);
        AcDbDictionary* dict = holder.GetDictionary();
        if (dict == nullptr) return AcDbObjectId::kNull;
        if (!dict->has(name)) return current;
        AcDbObjectId next;
        if (dict->getAt(name, next) != Acad::eOk) return AcDbObjectId::kNull;
        current = next;
    }
    return current;
}

// Creates the dictionaries missing along the path; those already there are reused, so the call can
// be repeated. If a later step fails, the ones created before it remain.
bool OxData::SetMDirection(AcDbObjectId start, const wchar_t* path) {
    if (start.isNull() || !PathFits(path)) return false;
    if (CanOpenObject(start, 1) != Acad::eOk) return false;
    AcDbObjectId current = start;
    for (const CString& name : SplitPath(path)) {
        OEntity holder(current, AcDb::kForRead);
        AcDbDictionary* dict = holder.GetDictionary();
        if (dict == nullptr) return false;
        AcDbObjectId next;
        if (dict->getAt(name, next) == Acad::eOk) {
            OEntity child(next, AcDb::kForRead);
            if (child.GetDictionary() == nullptr) return false; // a record of that name is in the way
            current = next;
            continue;
        }
        // Write access is asked for only when something has to be created, so a path that already
        // exists is walked with read access.
        dict = holder.GetDictionary(AcDb::kForWrite);
        if (dict == nullptr) return false;
        auto* created = new AcDbDictionary();
        // After setAt the database owns the new dictionary, so it is closed and not deleted. It
        // must be closed before the next round opens it through its id. Only a failed setAt leaves
        // it to be deleted here.
        if (dict->setAt(name, created, next) != Acad::eOk) {
            delete created;
            return false;
        }
        created->close();
        current = next;
    }
    return true;
}

// Reads without creating anything: a missing dictionary, key or record gives null. The caller
// releases the chain.
resbuf* OxData::GetxRecordResBuf(AcDbObjectId dictionary, const wchar_t* key, const wchar_t* path) {
    if (dictionary.isNull() || key == nullptr || *key == 0) return nullptr;
    return RecordChain(ResolvePath(dictionary, path), key);
}

// Both outputs are reset first, so the caller can release chain after any failure. The node lies
// inside chain and is valid only until then.
resbuf* OxData::GetxRecordTemplate(short code, int index, int& outIndex, resbuf*& chain,
                                   AcDbObjectId dictionary, const wchar_t* key, const wchar_t* path) {
    outIndex = -1;
    chain = nullptr;
    if (CanOpenObject(dictionary, 0) != Acad::eOk) return nullptr;
    chain = GetxRecordResBuf(dictionary, key, path);
    if (chain == nullptr) return nullptr;
    return FindNode(chain, code, index, outIndex);
}

// Prepares a write in three steps: create the path, find or create the record, then extend its
// contents up to the index. Only the chain in memory gets the new node; UpdatexRecordTemplate has
// to store it.
resbuf* OxData::SetxRecordTemplate(short code, int index, resbuf*& chain, AcDbObjectId dictionary,
                                   const wchar_t* key, const wchar_t* path) {
    chain = nullptr;
    if (CanOpenObject(dictionary, 0) != Acad::eOk || key == nullptr || *key == 0) return nullptr;
    if (!SetMDirection(dictionary, path)) return nullptr;
    AcDbObjectId target = ResolvePath(dictionary, path);
    if (target.isNull()) return nullptr;
    // Tested on its own because an empty record also gives a null chain. Going by the chain alone,
    // such a record would be taken for a missing one.
    if (RecordExists(target, key)) {
        chain = RecordChain(target, key);
        return PrepareNode(chain, code, index);
    }
    {
        OEntity holder(target, AcDb::kForWrite);
        AcDbDictionary* dict = holder.GetDictionary();
        if (dict == nullptr || dict->has(key)) return nullptr; // something else holds the key
        auto* record = new AcDbXrecord();
        AcDbObjectId recordId;
        if (dict->setAt(key, record, recordId) != Acad::eOk) {
            delete record;
            return nullptr;
        }
        record->close();
    }
    // The new record is empty and chain is still null, so PrepareNode builds the list from its
    // first node.
    return PrepareNode(chain, code, index);
}

// Takes over the chain and releases it on success and failure alike. The path and the record have
// to exist already, which SetxRecordTemplate sees to.
bool OxData::UpdatexRecordTemplate(resbuf* chain, AcDbObjectId dictionary, const wchar_t* key,
                                   const wchar_t* path) {
    bool ok = false;
    if (chain && CanOpenObject(dictionary, 1) == Acad::eOk && key && *key) {
        AcDbObjectId target = ResolvePath(dictionary, path);
        OEntity holder(target, AcDb::kForRead);
        AcDbDictionary* dict = holder.GetDictionary();
        AcDbObjectId recordId;
        if (dict && dict->getAt(key, recordId) == Acad::eOk) {
            holder.Close();
            OEntity record(recordId, AcDb::kForWrite);
            // setFromRbChain replaces the whole contents, so the chain has to carry the unchanged
            // nodes as well.
            if (AcDbXrecord* xrec = record.GetXrecord()) ok = xrec->setFromRbChain(*chain) == Acad::eOk;
        }
    }
    acutRelRb(chain);
    return ok;
}

// --- records of the attached entity ---------------------------------------

AcDbObjectId OxData::ExtensionDictionary(bool create) {
    OEntity holder(m_id, create ? AcDb::kForWrite : AcDb::kForRead);
    AcDbObject* obj = holder.GetObject();
    if (obj == nullptr) {
        m_status = holder.GetErrorStatus();
        return AcDbObjectId::kNull;
    }
    if (create && obj->extensionDictionary().isNull()) {
        Acad::ErrorStatus es = obj->createExtensionDictionary();
        // An extension dictionary that is already there suits the purpose, so this one error
        // counts as success.
        if (es != Acad::eOk && es != Acad::eAlreadyInDb) {
            m_status = es;
            return AcDbObjectId::kNull;
        }
    }
    return obj->extensionDictionary();
}

template <class T>
int OxData::GetRecordValue(const wchar_t* key, short code, T& out, int index, const wchar_t* path) {
    // A missing extension dictionary, path, key or code and a value of the wrong kind all give -1
    // with out unchanged. Otherwise the result is the position read, which FindNode may have moved
    // down to the last node.
    if (!IsOK(AcDb::kForRead) || key == nullptr || *key == 0) return -1;
    AcDbObjectId dict = ExtensionDictionary(false);
    if (dict.isNull()) return -1;
    resbuf* chain = nullptr;
    int outIndex = -1;
    resbuf* node = GetxRecordTemplate(code, index, outIndex, chain, dict, key, path);
    if (node && !KindFits(KV::GetDXFCodeDataType(node->restype), KindOf(out))) node = nullptr;
    if (node) Read(node, out);
    acutRelRb(chain);
    return node ? outIndex : -1;
}

template <class T>
bool OxData::SetRecordValue(const wchar_t* key, short code, const T& value, int index, const wchar_t* path) {
    if (!IsOK(AcDb::kForWrite) || key == nullptr || *key == 0) return false;
    // Checked before ExtensionDictionary(true), so that a value of the wrong kind does not leave
    // an empty dictionary on the entity.
    if (!KindFits(KV::GetDXFCodeDataType(code), KindOf(value))) {
        m_status = Acad::eInvalidInput;
        return false;
    }
    AcDbObjectId dict = ExtensionDictionary(true);
    if (dict.isNull()) return false;
    resbuf* chain = nullptr;
    resbuf* node = SetxRecordTemplate(code, index, chain, dict, key, path);
    if (node == nullptr) {
        acutRelRb(chain);
        return false;
    }
    Write(node, value);
    return UpdatexRecordTemplate(chain, dict, key, path);
}

// Records on the attached entity, below its extension dictionary. The path names nested
// dictionaries separated by backslashes; without one the key is looked up directly in the
// extension dictionary.
int OxData::GetxRecord(const wchar_t* key, short code, CString& out, int index, const wchar_t* path) {
    return GetRecordValue(key, code, out, index, path);
}
int OxData::GetxRecord(const wchar_t* key, short code, int& out, int index, const wchar_t* path) {
    return GetRecordValue(key, code, out, index, path);
}
int OxData::GetxRecord(const wchar_t* key, short code, long& out, int index, const wchar_t* path) {
    return GetRecordValue(key, code, out, index, path);
}
int OxData::GetxRecord(const wchar_t* key, short code, double& out, int index, const wchar_t* path) {
    return GetRecordValue(key, code, out, index, path);
}
int OxData::GetxRecord(const wchar_t* key, short code, double (&out)[3], int index, const wchar_t* path) {
    return GetRecordValue(key, code, out, index, path);
}
// Writing creates what is missing on the way: the extension dictionary, the path, the record and
// zero nodes up to the index.
bool OxData::SetxRecord(const wchar_t* key, short code, const wchar_t* value, int index,
                        const wchar_t* path) {
    return SetRecordValue(key, code, value, index, path);
}
bool OxData::SetxRecord(const wchar_t* key, short code, int value, int index, const wchar_t* path) {
    return SetRecordValue(key, code, value, index, path);
}
bool OxData::SetxRecord(const wchar_t* key, short code, long value, int index, const wchar_t* path) {
    return SetRecordValue(key, code, value, index, path);
}
bool OxData::SetxRecord(const wchar_t* key, short code, double value, int index, const wchar_t* path) {
    return SetRecordValue(key, code, value, index, path);
}
bool OxData::SetxRecord(const wchar_t* key, short code, const double value[3], int index,
                        const wchar_t* path) {
    return SetRecordValue(key, code, value, index, path);
}

namespace {
// Erases the record `key` of the path's dictionary; true when nothing was
// there.
bool EraseRecord(AcDbObjectId start, const wchar_t* key, const wchar_t* path, Acad::ErrorStatus& status) {
    AcDbObjectId target = ResolvePath(start, path);
    if (target.isNull()) return true;
    OEntity holder(target, AcDb::kForRead);
    AcDbDictionary* dict = holder.GetDictionary();
    AcDbObjectId recordId;
    if (dict == nullptr || dict->getAt(key, recordId) != Acad::eOk) return true;
    // The parent is closed before the entry is opened for write.
    holder.Close();
    OEntity record(recordId, AcDb::kForWrite);
    status = record.GetErrorStatus();
    AcDbObject* obj = record.GetObject();
    if (obj == nullptr) return false;
    // The entry is taken as a plain object, so a dictionary stored under the key is erased as
    // well. Dictionaries along the path stay, even when they become empty.
    status = obj->erase(true);
    return status == Acad::eOk;
}
} // namespace

// Succeeds when there is nothing to delete, and does not create an extension dictionary just to
// look. An empty key is refused.
bool OxData::DeletexRecord(const wchar_t* key, const wchar_t* path) {
    if (key == nullptr || *key == 0) return false;
    if (!IsOK(AcDb::kForRead)) return false;
    AcDbObjectId dict = ExtensionDictionary(false);
    if (dict.isNull()) return true;
    return EraseRecord(dict, key, path, m_status);
}

// Contents of a record on the attached entity; the caller releases them. Null covers a missing or
// empty record as well as an entity that cannot be opened.
resbuf* OxData::GetxRecordResBuf(const wchar_t* key, const wchar_t* path) {
    if (!IsOK(AcDb::kForRead)) return nullptr;
    AcDbObjectId dict = ExtensionDictionary(false);
    if (dict.isNull()) return nullptr;
    return GetxRecordResBuf(dict, key, path);
}

// --- records of the drawing ------------------------------------------------

namespace {
// The named-objects dictionary of the current drawing, checked to open in the
// mode; null on failure (the status says why).
AcDbObjectId DrawingDictionary(bool forWrite, Acad::ErrorStatus& status) {
    AcDbObjectId id = NamedObjects(AcDb::kForRead);
    if (id.isNull()) {
        status = Acad::eNoDatabase;
        return id;
    }
    // The id is passed on only after this test, so a non-null result means the dictionary could
    // just be opened in the mode asked for.
    status = CanOpenObject(id, forWrite ? 1 : 0);
    return status == Acad::eOk ? id : AcDbObjectId::kNull;
}
} // namespace

template <class T>
int OxData::GetDWGValue(const wchar_t* path, const wchar_t* key, short code, T& out, int index) {
    // No entity is involved: the search starts at the drawing's named-objects dictionary, and
    // failures to reach it go to m_DWGErrorStatus.
    AcDbObjectId dict = DrawingDictionary(false, m_DWGErrorStatus);
    if (dict.isNull()) return -1;
    resbuf* chain = nullptr;
    int outIndex = -1;
    // The drawing calls take path before key, but the templates want key before path. Both are
    // plain text pointers, so the compiler would not notice a swap.
    resbuf* node = GetxRecordTemplate(code, index, outIndex, chain, dict, key, path);
    if (node && !KindFits(KV::GetDXFCodeDataType(node->restype), KindOf(out))) node = nullptr;
    if (node) Read(node, out);
    acutRelRb(chain);
    return node ? outIndex : -1;
}

template <class T>
bool OxData::SetDWGValue(const wchar_t* path, const wchar_t* key, short code, const T& value, int index) {
    // Write access is tested first, before any part of the path or the record is created.
    AcDbObjectId dict = DrawingDictionary(true, m_DWGErrorStatus);
    if (dict.isNull()) return false;
    if (!KindFits(KV::GetDXFCodeDataType(code), KindOf(value))) {
        m_DWGErrorStatus = Acad::eInvalidInput;
        return false;
    }
    resbuf* chain = nullptr;
    resbuf* node = SetxRecordTemplate(code, index, chain, dict, key, path);
    if (node == nullptr) {
        acutRelRb(chain);
        return false;
    }
    Write(node, value);
    // The chain is given up here, so unlike the failure branch above there is nothing left to
    // release.
    return UpdatexRecordTemplate(chain, dict, key, path);
}

// Records of the current drawing. The result is read as for GetxRecord: the position found, or -1.
int OxData::GetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, CString& out, int index) {
    return GetDWGValue(path, key, code, out, index);
}
int OxData::GetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, int& out, int index) {
    return GetDWGValue(path, key, code, out, index);
}
int OxData::GetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, long& out, int index) {
    return GetDWGValue(path, key, code, out, index);
}
int OxData::GetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, double& out, int index) {
    return GetDWGValue(path, key, code, out, index);
}
int OxData::GetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, double (&out)[3], int index) {
    return GetDWGValue(path, key, code, out, index);
}
// Missing dictionaries along the path and a missing record are created in the drawing itself.
bool OxData::SetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, const wchar_t* value,
                           int index) {
    return SetDWGValue(path, key, code, value, index);
}
bool OxData::SetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, int value, int index) {
    return SetDWGValue(path, key, code, value, index);
}
bool OxData::SetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, long value, int index) {
    return SetDWGValue(path, key, code, value, index);
}
bool OxData::SetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, double value, int index) {
    return SetDWGValue(path, key, code, value, index);
}
bool OxData::SetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, const double value[3],
                           int index) {
    return SetDWGValue(path, key, code, value, index);
}

// True also when the path or key does not exist. False means no write access to the drawing's
// dictionary, an empty key, or an entry that could not be erased.
bool OxData::DeleteDWGxRecord(const wchar_t* path, const wchar_t* key) {
    AcDbObjectId dict = DrawingDictionary(true, m_DWGErrorStatus);
    if (dict.isNull()) return false;
    if (key == nullptr || *key == 0) return false;
    return EraseRecord(dict, key, path, m_DWGErrorStatus);
}

// The caller releases the chain. The arguments change places here too, since the shared reader
// takes key before path.
resbuf* OxData::GetDWGxRecordResBuf(const wchar_t* path, const wchar_t* key) {
    AcDbObjectId dict = DrawingDictionary(false, m_DWGErrorStatus);
    if (dict.isNull()) return nullptr;
    return GetxRecordResBuf(dict, key, path);
}
