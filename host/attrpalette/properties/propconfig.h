// The property configuration: which drawing entities the palette describes
// and how, as read from VorlEntProperty.xml. Categories group entity
// records; each entity record has a filter and property items; each item
// has ways of finding its value in the entity's DXF or extended data.
//
// <Categorys FileVer="" InterfaceColor="14548969" ExtendCmd="">
//   <Category Name="">
//     <Format><EntityNameStart/><EntityNameEnd/><PropertyName/><PropertyValue/></Format>
//     <Entitys>
//       <Entity Name="">
//         <Filter Type="" Layer="" BlockName="" AppName="" GroupCode="-1"/>
//         <Propertys>
//           <Property Name=""><XData AppName="" GroupCode="-1" ValueIndex="-1" Scale="1"/></Property>
//         </Propertys>
//       </Entity>
//     </Entitys>
//   </Category>
// </Categorys>
//
// Names are compared exactly; of an element listed once per parent only
// the first is read. A record whose loading fails (an attribute that is not
// a number, for instance) ends its list there; the records before it stay.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "xml/msxml.h"

#include <cstdint>

namespace ZQ {
class CXmlArchive;
}

// A value found for a property: a result type and one value. -1 is no
// value; RTREAL, RTSHORT and RTSTR carry a value, any other type none.
// The text is owned by the holder (copies duplicate it).
struct tagOZMResValue {
    tagOZMResValue() { resval.rreal = 0; }
    tagOZMResValue(const tagOZMResValue& other);
    tagOZMResValue& operator=(const tagOZMResValue& other);
    ~tagOZMResValue();

    void Clear(); // no value
    void SetReal(double value);
    void SetShort(int value);
    void SetString(const wchar_t* text);
    // A type of no value of its own (a list marker, for instance).
    void SetType(int type);

    // "%.2f" for a real, "%d" for a short integer, the text for a string;
    // empty otherwise.
    CString GetText() const;

    int restype = -1;
    union {
        double rreal;
        int rint;
        wchar_t* rstring;
    } resval;
};

// One way of finding a property's value: the node of a group code in the
// entity's own data (AppName empty) or in its extended data of AppName.
struct tagOZMPropertyFindWay {
    virtual ~tagOZMPropertyFindWay() = default;
    virtual bool Serialize(ZQ::CXmlArchive& ar, MSXML2::IXMLDOMNode* parent);

    // The way's value from the entity's data; false when it finds none.
    bool FindValue(AcDbObjectId id);
    // The value of the node: reals and short integers times Scale, a point's
    // coordinate at the index (0 X, 1 Y, 2 Z) times Scale, a text (with an
    // index of 0 or more: the element at that position of the text read as
    // a LISP list). False for no node and for types it does not handle.
    bool SetValue(resbuf* node, int index);

    CString AppName;
    int GroupCode = -1;
    int ValueIndex = -1;
    double Scale = 1.0;
    tagOZMResValue value;
};

struct tagOZMPropertyItem {
    tagOZMPropertyItem() = default;
    tagOZMPropertyItem(const CString& propertyName, const CString& propertyValue)
        : PropertyName(propertyName), PropertyValue(propertyValue) {}
    virtual ~tagOZMPropertyItem() = default;
    virtual bool Serialize(ZQ::CXmlArchive& ar, MSXML2::IXMLDOMNode* parent);

    // The value of the first way that finds one; false when none does.
    bool FindValue(AcDbObjectId id);
    // PropertyName followed by PropertyValue, with Name and the value's
    // text in their first and second "%s"; empty without a value.
    CString GetText(AcDbObjectId id);

    CString Name;
    tagOZMResValue value;
    CArray<tagOZMPropertyFindWay> ways;
    CString PropertyName;
    CString PropertyValue;
};

// Which entities a record describes: wildcard patterns (upper case after
// loading) over the DXF type name, the layer and a block reference's block,
// and extended data the entity must carry. Empty patterns accept anything.
struct tagOZMEntityFilterWay {
    virtual ~tagOZMEntityFilterWay() = default;
    virtual bool Serialize(ZQ::CXmlArchive& ar, MSXML2::IXMLDOMNode* parent);

    // False for an entity that cannot be opened (erased ones included).
    bool IsMatch(AcDbObjectId id);

    CString Type;
    CString Layer;
    CString BlockName;
    CString AppName;
    int GroupCode = -1;
};

struct tagOZMEntity {
    tagOZMEntity() = default;
    tagOZMEntity(const CString& nameStart, const CString& nameEnd, const CString& propertyName,
                 const CString& propertyValue)
        : EntityNameStart(nameStart), EntityNameEnd(nameEnd), PropertyName(propertyName),
          PropertyValue(propertyValue) {}
    virtual ~tagOZMEntity() = default;
    virtual bool Serialize(ZQ::CXmlArchive& ar, MSXML2::IXMLDOMNode* parent);

    // EntityNameStart with Name in its first "%s", a line for each item
    // (empty without a value), then EntityNameEnd as it is.
    CString GetText(AcDbObjectId id);

    CString Name;
    tagOZMEntityFilterWay filter;
    CArray<tagOZMPropertyItem> items;
    CString EntityNameStart;
    CString EntityNameEnd;
    CString PropertyName;
    CString PropertyValue;
};

struct tagOZMCategory {
    virtual ~tagOZMCategory() = default;
    virtual bool Serialize(ZQ::CXmlArchive& ar, MSXML2::IXMLDOMNode* parent);

    CString Name;
    CArray<tagOZMEntity> entities;
    CString EntityNameStart;
    CString EntityNameEnd;
    CString PropertyName;
    CString PropertyValue;
};

// The palette's face colour when the file names none: red 233, green 255,
// blue 221.
inline constexpr std::uint32_t kOZMDefaultInterfaceColor = 14548969;

struct tagOZMAllCategorys {
    virtual ~tagOZMAllCategorys() = default;
    // The root's attributes the file carries replace the held ones; the
    // categories are read afresh.
    virtual bool Serialize(ZQ::CXmlArchive& ar, MSXML2::IXMLDOMNode* parent);

    CString FileVer;
    std::uint32_t InterfaceColor = kOZMDefaultInterfaceColor; // COLORREF 0x00BBGGRR
    CString ExtendCmd;
    CArray<tagOZMCategory> categories;
};

// Loads the file into the configuration. False with the configuration
// unchanged when the file cannot be had or no DOM document can be made; a
// file that is not well-formed or has no Categorys element leaves it
// unchanged as well (the answer is true then).
bool OZMLoadConfig(const wchar_t* path, tagOZMAllCategorys& config);

// The file name and where it is looked for: beside the module's own file,
// else in the install folder's "sys\".
inline constexpr const wchar_t* kOZMConfigFileName = L"VorlEntProperty.xml";
// `moduleFolder` ends with a backslash.
CString OZMFindConfigFile(const wchar_t* moduleFolder);
// The file for this module (its own folder from its file name).
CString OZMConfigFile();

// The description of the first record (categories, then entity records, in
// file order) whose filter accepts the entity; false with text unchanged
// when none does.
bool OZMGetEntityText(AcDbObjectId id, CString& text, tagOZMAllCategorys& config);
// The entity's data list (appName empty) or its extended data of that
// application; with groupCode -1 the whole list, else a copy of the first
// node of that type. Null when there is none. The caller releases it.
resbuf* OZMGetEntData(AcDbObjectId id, const wchar_t* appName, int groupCode);
// Whether the entity carries extended data of the application (holding a
// node of groupCode unless that is -1); false for an empty appName.
bool OZMHasXData(AcDbObjectId id, const wchar_t* appName, int groupCode);
// The entity's DXF type name (LINE, INSERT ...); empty when it has no
// entity name.
CString OZMGetEntTypeName(AcDbObjectId id);

#pragma GCC visibility pop
