// The extended data of one registered application, with the tagged-value
// convention the design modules keep their parameters in: a 1070 tag item
// followed by one value, either a single item or a braced sub-list
// (1002 "{" ... 1002 "}"). Only 1070 items in tag position outside braces
// are tags; new tags go after all existing items.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "dbframe/resbuflist.h"
#include "ge/acarray.h"

class AcDbDatabase;
class AcDbObject;
class AcGePoint3d;
class AcGeVector3d;

namespace Tarvel {

class CXdataList;

class CAppXdata {
public:
    // Registers the application in the drawing (null: the working drawing)
    // when it is missing.
    CAppXdata(const wchar_t* appName, AcDbDatabase* db = nullptr);
    CAppXdata(const CAppXdata&) = delete;
    CAppXdata& operator=(const CAppXdata&) = delete;
    virtual ~CAppXdata();

    // The application's items of the object (without the 1001 item).
    void getXdata(const AcDbObject* obj);
    // The name item and the items onto the object (open for write).
    Acad::ErrorStatus setXdata(AcDbObject* obj) const;
    // A new chain: the name item and copies of the items.
    resbuf* toResbuf() const;
    const wchar_t* getAppName() const;
    bool isEmpty() const { return m_items.isEmpty(); }
    const CResbufList& items() const { return m_items; }
    // Adopts the chain, without a leading -3 and 1001 item.
    void attach(resbuf* chain);
    void appendInteger(int value);

    bool getInteger(int tag, int& value, bool report = true) const;
    bool getLong(int tag, int& value, bool report = true) const;
    bool getReal(int tag, double& value, bool report = true, int code = 1040) const;
    bool getDistance(int tag, double& value, bool report = true) const;
    bool getScaleFactor(int tag, double& value, bool report = true) const;
    bool getString(int tag, CString& value, bool report = true, int code = 1000) const;
    bool getLayer(int tag, CString& value, bool report = true) const;
    bool getHandle(int tag, AcDbHandle& value, bool report = true) const;
    bool getPoint(int tag, AcGePoint3d& value, bool report = true, int code = 1010) const;
    bool getPosition(int tag, AcGePoint3d& value, bool report = true) const;
    bool getDisplacement(int tag, AcGePoint3d& value, bool report = true) const;
    bool getDirection(int tag, AcGeVector3d& value, bool report = true) const;

    void setInteger(int tag, int value);
    void setLong(int tag, int value);
    void setReal(int tag, double value, int code = 1040);
    void setDistance(int tag, double value);
    void setScaleFactor(int tag, double value);
    void setString(int tag, const wchar_t* value, int code = 1000);
    void setLayer(int tag, const wchar_t* layer);
    void setHandle(int tag, const AcDbHandle& value);
    void setPoint(int tag, const AcGePoint3d& value, int code = 1010);
    void setPosition(int tag, const AcGePoint3d& value);
    void setDisplacement(int tag, const AcGePoint3d& value);
    void setDirection(int tag, const AcGeVector3d& value);

    bool getList(int tag, CXdataList& list) const;
    void setList(int tag, const CXdataList& list);
    bool detachList(int tag, CXdataList& list);
    resbuf* detach(int tag);
    bool removeTag(int tag);

    // The index-th item of the code (from 0), made with zero values up to
    // the index when `create`.
    resbuf* findItemAt(int code, int index, bool create);
    bool getIntegerAt(int code, int& value, int index) const;
    bool getLongAt(int code, int& value, int index) const;
    bool getRealAt(int code, double& value, int index) const;
    bool getStringAt(int code, CString& value, int index) const;
    bool getPointAt(int code, AcGePoint3d& value, int index) const;
    void setIntegerAt(int code, int value, int index);
    void setLongAt(int code, int value, int index);
    void setRealAt(int code, double value, int index);
    void setStringAt(int code, const wchar_t* value, int index);
    void setPointAt(int code, const AcGePoint3d& value, int index);

private:
    resbuf* findTag(int tag) const;
    // The value item after the tag when it has the code; else prints the
    // messages asked for and answers null.
    resbuf* valueOf(int tag, int code, bool reportMissing, bool reportMalformed) const;
    // The item to write a value of the code into (appended with the tag when
    // the tag is absent); null after the malformed message.
    resbuf* slotFor(int tag, int code);
    resbuf* itemAt(int code, int index) const;
    bool layerExists(const wchar_t* layer) const;

    CResbufList m_items;
    resbuf* m_name = nullptr;
    AcDbDatabase* m_db = nullptr;
};

// A plain list of extended-data items, such as the inside of a sub-list.
class CXdataList {
public:
    CXdataList() = default;
    CXdataList(const CXdataList&) = delete;
    CXdataList& operator=(const CXdataList&) = delete;
    virtual ~CXdataList();

    void appendInteger(int value);
    void appendLong(int value);
    void appendReal(double value, int code = 1040);
    void appendDistance(double value);
    void appendScaleFactor(double value);
    void appendString(const wchar_t* value);
    // Only a layer of the working drawing.
    void appendLayer(const wchar_t* layer);
    void appendHandle(const AcDbHandle& value);
    void appendPoint(const AcGePoint3d& value, int code = 1010);
    void appendPosition(const AcGePoint3d& value);
    void appendDisplacement(const AcGePoint3d& value);
    void appendDirection(const AcGeVector3d& value);

    void attach(resbuf* chain) { m_items.attach(chain); }
    resbuf* detach() { return m_items.detach(); }
    void removeAll() { m_items.removeAll(); }
    const CResbufList& items() const { return m_items; }
    CResbufList& items() { return m_items; }

private:
    CResbufList m_items;
};

// Walks a CXdataList: each getter and setter works on the current item when
// it has the expected code, and then moves on.
class CXdataListIterator {
public:
    explicit CXdataListIterator(const CXdataList& list);
    virtual ~CXdataListIterator() = default;
    void start() { m_current = m_first; }

    bool getInteger(int& value);
    bool getLong(int& value);
    bool getReal(double& value, int code = 1040);
    bool getString(CString& value, int code = 1000);
    bool getHandle(AcDbHandle& value);
    bool getPoint(AcGePoint3d& value, int code);
    bool getDirection(AcGeVector3d& value);

    bool setInteger(int value);
    bool setLong(int value);
    bool setReal(double value, int code);
    bool setString(const wchar_t* value, int code);
    bool setPoint(const AcGePoint3d& value, int code);
    bool setDirection(const AcGeVector3d& value);
    bool setHandle(const AcDbHandle& value);
    bool setLayer(const wchar_t* layer);

private:
    resbuf* take(int code);
    resbuf* m_first = nullptr;
    resbuf* m_current = nullptr;
};

// All extended data of an object, one CAppXdata per application in order.
class CAppXdataList {
public:
    explicit CAppXdataList(const AcDbObject* obj);
    CAppXdataList(const CAppXdataList&) = delete;
    CAppXdataList& operator=(const CAppXdataList&) = delete;
    virtual ~CAppXdataList();

    int count() const { return m_apps.length(); }
    bool isEmpty() const { return m_apps.length() == 0; }
    CAppXdata* at(int index) const;
    // Ignoring letter case; -1 when absent.
    int find(const wchar_t* appName) const;
    bool contains(const wchar_t* appName) const { return find(appName) >= 0; }
    void remove(const wchar_t* appName);
    void removeAll();
    void prepend(CAppXdata* app);
    void append(CAppXdata* app);

private:
    AcArray<CAppXdata*> m_apps{0, 8};
    resbuf* m_marker = nullptr;
};

class CAppXdataListIterator {
public:
    explicit CAppXdataListIterator(const CAppXdataList& list);
    virtual ~CAppXdataListIterator() = default;
    virtual void toFirst();
    virtual void toLast();
    virtual void prev();
    virtual void next();
    virtual CAppXdata* item() const;
    virtual bool done() const { return m_index < 0; }

private:
    const CAppXdataList& m_list;
    int m_index = -1;
};

} // namespace Tarvel

#pragma GCC visibility pop
