// OxData: the suite's values on drawing objects, addressed by (application
// or record key, group code, index): the extended data of an entity, extended
// records in its extension dictionary, and extended records in the drawing's
// named-objects dictionary (the drawing of KV::GetCurDWGPtr).
//
// Readers answer the index of the value delivered (the last stored one when
// fewer exist), or -1 when there is none; writers answer true on success.
// Record paths are dictionary names separated by backslashes.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbid.h"
#include "mfc/cstring.h"

// Reads and writes single typed values inside result-buffer chains kept in three places: an
// entity's extended data, records under its extension dictionary, and records of the drawing. The
// first two need an attached object id; the drawing-level functions are static and need no
// instance. The template functions work in steps: a Get or Set template gives the node for a code
// and index together with its whole chain, and after a Set the matching Update function takes that
// chain. Errors are kept apart in the same way, per object in m_status and in one shared status
// for the drawing.
class AcDbDatabase;
class CStringArray;

// Only an id and a status are members, and no destructor is declared: an instance does not hold
// its entity open, unlike OEntity.
class OxData {
public:
    OxData();
    explicit OxData(AcDbObjectId id);
    explicit OxData(const ads_name name);
    OxData(const OxData& other);
    OxData& operator=(const OxData& other);

    bool Attach(AcDbObjectId id);
    bool Attach(const ads_name name);
    AcDbObjectId GetId() const { return m_id; }
    Acad::ErrorStatus GetLastError() const { return m_status; }
    CString GetLastErrorText() const;
    static CString GetDWGLastErrorText();
    // One status is shared by every instance and all drawing-level calls, so read it right after
    // the call in question; GetLastError does not reflect those static calls.
    static Acad::ErrorStatus GetDWGLastError() { return m_DWGErrorStatus; }

    // The drawing of the drawing-level functions: the one drafting's helpers
    // use (KV::SetCurDWGPtr), else the working database.
    static AcDbDatabase* GetCurDWGPtr();

    // Extended data; an empty application addresses the entity's own data.
    int GetxData(const wchar_t* app, short code, CString& out, int index = 0);
    // Compare the answer with the index asked for. With three values stored, index 5 delivers the
    // last one and answers 2, so a loop that stops only at -1 would never end.
    int GetxData(const wchar_t* app, short code, int& out, int index = 0);
    int GetxData(const wchar_t* app, short code, long& out, int index = 0);
    int GetxData(const wchar_t* app, short code, double& out, int index = 0);
    // A reference to an array, so only a real double[3] binds; a pointer to three doubles does not
    // compile.
    int GetxData(const wchar_t* app, short code, double (&out)[3], int index = 0);
    int GetxData(const wchar_t* app, short code, std::int32_t (&out)[2], int index = 0);
    bool SetxData(const wchar_t* app, short code, const wchar_t* value, int index = 0);
    // The argument's type picks the overload: a short or bool becomes int, while an unsigned value
    // fits int, long and double equally and is rejected as ambiguous. The value must also suit the
    // group code: 1070 holds 16 bits, so 40000 needs 1071.
    bool SetxData(const wchar_t* app, short code, int value, int index = 0);
    bool SetxData(const wchar_t* app, short code, long value, int index = 0);
    bool SetxData(const wchar_t* app, short code, double value, int index = 0);
    // Unlike the reader's array, this parameter is a plain pointer: the 3 is not checked, and the
    // caller must supply three readable doubles.
    bool SetxData(const wchar_t* app, short code, const double value[3], int index = 0);
    bool SetxData(const wchar_t* app, short code, const std::int32_t value[2], int index = 0);
    // index -1: every value of the code; a null app: all extended data.
    bool DeleteXData(const wchar_t* app, short code, int index);
    // The array argument selects this overload, and its first argument is a pattern, so a wildcard
    // character in an application name counts as one here.
    bool DeleteXData(const wchar_t* pattern, CStringArray& names);
    int GetAllAppName(CStringArray& names);
    resbuf* GetAllResBuf();

    // Extended records of the attached entity.
    int GetxRecord(const wchar_t* key, short code, CString& out, int index = 0, const wchar_t* path = L"");
    // Records use the ordinary group codes, such as 1 for text, 40 for a real, 70 for 16 bits and
    // 90 for 32 bits, not the codes from 1000 up that extended data uses. There is no overload for
    // a pair of 32-bit integers here.
    int GetxRecord(const wchar_t* key, short code, int& out, int index = 0, const wchar_t* path = L"");
    int GetxRecord(const wchar_t* key, short code, long& out, int index = 0, const wchar_t* path = L"");
    int GetxRecord(const wchar_t* key, short code, double& out, int index = 0, const wchar_t* path = L"");
    int GetxRecord(const wchar_t* key, short code, double (&out)[3], int index = 0,
                   const wchar_t* path = L"");
    bool SetxRecord(const wchar_t* key, short code, const wchar_t* value, int index = 0,
                    const wchar_t* path = L"");
    bool SetxRecord(const wchar_t* key, short code, int value, int index = 0, const wchar_t* path = L"");
    bool SetxRecord(const wchar_t* key, short code, long value, int index = 0, const wchar_t* path = L"");
    bool SetxRecord(const wchar_t* key, short code, double value, int index = 0, const wchar_t* path = L"");
    bool SetxRecord(const wchar_t* key, short code, const double value[3], int index = 0,
                    const wchar_t* path = L"");
    // The path leads to the dictionary and the key names the record in it, so the key is not
    // repeated in the path. In a literal the separator is doubled: L"A\\B" means B inside A.
    bool DeletexRecord(const wchar_t* key, const wchar_t* path = L"");
    resbuf* GetxRecordResBuf(const wchar_t* key, const wchar_t* path = L"");

    // Extended records of the drawing (path first, key second).
    static int GetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, CString& out,
                             int index = 0);
    // Path and key stand in the opposite order to the entity functions, where the key comes first
    // and the path last. Both are plain strings, so a swapped pair still compiles and addresses
    // another record.
    static int GetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, int& out, int index = 0);
    static int GetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, long& out, int index = 0);
    static int GetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, double& out, int index = 0);
    static int GetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, double (&out)[3],
                             int index = 0);
    static bool SetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, const wchar_t* value,
                              int index = 0);
    static bool SetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, int value, int index = 0);
    static bool SetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, long value, int index = 0);
    static bool SetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, double value,
                              int index = 0);
    static bool SetDWGxRecord(const wchar_t* path, const wchar_t* key, short code, const double value[3],
                              int index = 0);
    static bool DeleteDWGxRecord(const wchar_t* path, const wchar_t* key);
    static resbuf* GetDWGxRecordResBuf(const wchar_t* path, const wchar_t* key);

    // Building blocks.
    bool IsOK(AcDb::OpenMode mode);
    resbuf* GetResBuf();
    resbuf* GetXResBuf(const wchar_t* app);
    // The returned node is one value and chain is the whole list it was sought in. outIndex
    // reports which value was delivered, so it can be lower than index.
    resbuf* GetDataTemplate(short code, int index, int& outIndex, resbuf*& chain, const wchar_t* app);
    // Pass isXData on unchanged to UpdateDataTemplate with the same chain; it tells which of the
    // entity's two kinds of data the chain stands for.
    resbuf* SetDataTemplate(short code, int index, bool& isXData, resbuf*& chain, const wchar_t* app);
    bool UpdateDataTemplate(bool isXData, resbuf* chain);
    static AcDbObjectId GetMDirection(AcDbObjectId start, const wchar_t* path);
    // Answers only success or failure; a caller that needs the dictionary's id asks GetMDirection
    // with the same start and path.
    static bool SetMDirection(AcDbObjectId start, const wchar_t* path);
    static resbuf* GetxRecordResBuf(AcDbObjectId dictionary, const wchar_t* key, const wchar_t* path);
    // Static, with the dictionary given by id, so the same steps can serve an entity's extension
    // dictionary and the drawing's own.
    static resbuf* GetxRecordTemplate(short code, int index, int& outIndex, resbuf*& chain,
                                      AcDbObjectId dictionary, const wchar_t* key, const wchar_t* path);
    // Filling in the node changes only the chain in memory. The record is written by
    // UpdatexRecordTemplate, which must get the same dictionary, key and path.
    static resbuf* SetxRecordTemplate(short code, int index, resbuf*& chain, AcDbObjectId dictionary,
                                      const wchar_t* key, const wchar_t* path);
    static bool UpdatexRecordTemplate(resbuf* chain, AcDbObjectId dictionary, const wchar_t* key,
                                      const wchar_t* path);

protected:
    // Being static, it outlives every instance and keeps the last status put into it, whichever
    // drawing that came from.
    static Acad::ErrorStatus m_DWGErrorStatus;

private:
    // T is deduced from out, so a double (&)[3] gives T = double[3] and the length stays part of
    // the type.
    template <class T> int GetValue(const wchar_t* app, short code, T& out, int index);
    // For a parameter written const double value[3], T becomes const double*, because the array
    // has already decayed; code for points must therefore handle a pointer here and an array in
    // GetValue.
    template <class T> bool SetValue(const wchar_t* app, short code, const T& value, int index);
    template <class T>
    int GetRecordValue(const wchar_t* key, short code, T& out, int index, const wchar_t* path);
    template <class T>
    bool SetRecordValue(const wchar_t* key, short code, const T& value, int index, const wchar_t* path);
    template <class T>
    static int GetDWGValue(const wchar_t* path, const wchar_t* key, short code, T& out, int index);
    template <class T>
    static bool SetDWGValue(const wchar_t* path, const wchar_t* key, short code, const T& value, int index);
    // Gives an id, not an open dictionary, so the result fits the dictionary argument of the
    // static record functions and leaves the caller nothing to close.
    AcDbObjectId ExtensionDictionary(bool create);

    AcDbObjectId m_id;
    Acad::ErrorStatus m_status = Acad::eOk;
};

#pragma GCC visibility pop
