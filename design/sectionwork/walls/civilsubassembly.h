// The cross-section of a retaining wall in the civil drawing model: named
// parameters, roadway points, links and shapes, the subassembly base that
// builds them from its parameters, and the five barrier kinds of the wall
// types. Offsets are metres across the road (positive to the right),
// elevations metres up, both from the attachment point; parameter lengths
// are millimetres and slopes per cent.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point2d.h"
#include "mfc/cstring.h"

#include <stdexcept>
#include <vector>

namespace Tarvel {

// A component of a subassembly: its name and its position in its
// collection (-1 until it is added).
class CCivilRoadwayComponent {
public:
    CCivilRoadwayComponent(const CString& name, int index) : m_name(name), m_index(index) {}
    CCivilRoadwayComponent(const CCivilRoadwayComponent&) = default;
    virtual ~CCivilRoadwayComponent() = default;
    CString m_name;
    int m_index;
};

class CCivilRoadwayPoint : public CCivilRoadwayComponent {
public:
    CCivilRoadwayPoint(const CString& name, double offset, double elevation)
        : CCivilRoadwayComponent(name, -1), m_offset(offset), m_elevation(elevation) {}
    CCivilRoadwayPoint(const CCivilRoadwayPoint&) = default;
    double GetOffset() const { return m_offset; }
    double m_offset;
    double m_elevation;
};

class CCivilRoadwayLink : public CCivilRoadwayComponent {
public:
    CCivilRoadwayLink(const CString& name, CCivilRoadwayPoint* const* points, int count);
    CCivilRoadwayLink(const CString& name, CCivilRoadwayPoint* first, CCivilRoadwayPoint* second);
    CCivilRoadwayLink(const CCivilRoadwayLink&) = default;
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    CCivilRoadwayPoint* GetPoint(int index) const;
    void SetPoint(int index, CCivilRoadwayPoint* point);

private:
    std::vector<CCivilRoadwayPoint*> m_points;
};

class CCivilRoadwayShape : public CCivilRoadwayComponent {
public:
    CCivilRoadwayShape(const CString& name, CCivilRoadwayLink* const* links, int count);
    CCivilRoadwayShape(const CCivilRoadwayShape&) = default;
    int GetLinkCount() const { return static_cast<int>(m_links.size()); }
    CCivilRoadwayLink* GetLink(int index) const;
    void SetLink(int index, CCivilRoadwayLink* link);

private:
    std::vector<CCivilRoadwayLink*> m_links;
};

// An owning ordered collection of components of one class.
template <class T> class CCivilRoadwayComponents {
public:
    CCivilRoadwayComponents() = default;
    virtual ~CCivilRoadwayComponents() { RemoveAll(); }
    CCivilRoadwayComponents(const CCivilRoadwayComponents&) = delete;
    CCivilRoadwayComponents& operator=(const CCivilRoadwayComponents&) = delete;
    int GetCount() const { return static_cast<int>(m_items.size()); }
    T* GetAt(int index) const {
        if (index < 0 || index >= GetCount()) throw std::invalid_argument("roadway component index");
        return m_items[static_cast<size_t>(index)];
    }
    int Append(T* component) {
        m_items.push_back(component);
        return GetCount() - 1;
    }
    void RemoveAll() {
        for (T* item : m_items)
            delete item;
        m_items.clear();
    }

protected:
    T* Added(T* component) {
        component->m_index = Append(component);
        return component;
    }

private:
    std::vector<T*> m_items;
};

class CCivilRoadwayPoints : public CCivilRoadwayComponents<CCivilRoadwayPoint> {
public:
    CCivilRoadwayPoint* Add(const CString& name, double offset, double elevation) {
        return Added(new CCivilRoadwayPoint(name, offset, elevation));
    }
};

class CCivilRoadwayLinks : public CCivilRoadwayComponents<CCivilRoadwayLink> {
public:
    CCivilRoadwayLink* Add(const CString& name, CCivilRoadwayPoint* first, CCivilRoadwayPoint* second) {
        return Added(new CCivilRoadwayLink(name, first, second));
    }
    CCivilRoadwayLink* Add(const CString& name, CCivilRoadwayPoint* const* points, int count) {
        return Added(new CCivilRoadwayLink(name, points, count));
    }
};

class CCivilRoadwayShapes : public CCivilRoadwayComponents<CCivilRoadwayShape> {
public:
    CCivilRoadwayShape* Add(const CString& name, CCivilRoadwayLink* const* links, int count) {
        return Added(new CCivilRoadwayShape(name, links, count));
    }
};

// A named parameter; names compare case-sensitively.
class CCivilParamBase {
public:
    explicit CCivilParamBase(const CString& name) : m_name(name) {}
    CCivilParamBase(const CCivilParamBase&) = default;
    virtual ~CCivilParamBase() = default;
    CString GetName() const { return m_name; }

private:
    CString m_name;
};

template <class V> class CCivilParam : public CCivilParamBase {
public:
    CCivilParam(const CString& name, const V& value) : CCivilParamBase(name), m_value(value) {}
    CCivilParam(const CCivilParam&) = default;
    V m_value;
};

// An owning list of parameters of one value type in the order of addition;
// a lookup by name takes the first that matches.
template <class V> class CCivilParams {
public:
    CCivilParams() = default;
    CCivilParams(const CCivilParams& other) {
        for (const CCivilParam<V>* p : other.m_items)
            m_items.push_back(new CCivilParam<V>(*p));
    }
    CCivilParams& operator=(const CCivilParams&) = delete;
    virtual ~CCivilParams() {
        for (CCivilParam<V>* p : m_items)
            delete p;
    }
    CCivilParam<V>* Add(const CString& name, const V& value) {
        m_items.push_back(new CCivilParam<V>(name, value));
        return m_items.back();
    }
    V GetValue(const CString& name) const {
        const CCivilParam<V>* p = Find(name);
        return p != nullptr ? p->m_value : V();
    }
    bool SetValue(const CString& name, const V& value) {
        CCivilParam<V>* p = Find(name);
        if (p == nullptr) return false;
        p->m_value = value;
        return true;
    }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    CCivilParam<V>* GetAt(int index) const {
        if (index < 0 || index >= GetCount()) throw std::invalid_argument("parameter index");
        return m_items[static_cast<size_t>(index)];
    }
    void SetValueAt(int index, const V& value) { GetAt(index)->m_value = value; }

private:
    CCivilParam<V>* Find(const CString& name) const {
        for (CCivilParam<V>* p : m_items)
            if (p->GetName() == name) return p;
        return nullptr;
    }
    std::vector<CCivilParam<V>*> m_items;
};

// A wall cross-section built from its parameters.
class CCivilSubassembly {
public:
    virtual ~CCivilSubassembly() = default;
    CCivilSubassembly& operator=(const CCivilSubassembly&) = delete;
    virtual CCivilSubassembly* Clone() const = 0;
    virtual void AddDefaultParams() = 0;
    virtual void Rebuild();
    // Every link as a polyline into model space, moved by the point.
    virtual void DrawAt(const AcGePoint2d& at) const;
    virtual void Clear();

    CString GetName() const { return m_name; }
    CCivilRoadwayPoints& GetPoints() { return m_points; }
    const CCivilRoadwayPoints& GetPoints() const { return m_points; }
    const CCivilRoadwayLinks& GetLinks() const { return m_links; }
    const CCivilRoadwayShapes& GetShapes() const { return m_shapes; }
    CCivilParams<long>& GetLongParams() { return m_longParams; }
    const CCivilParams<long>& GetLongParams() const { return m_longParams; }
    CCivilParams<double>& GetDoubleParams() { return m_doubleParams; }
    const CCivilParams<double>& GetDoubleParams() const { return m_doubleParams; }
    int GetPointCount() const { return m_points.GetCount(); }
    int GetLeftmostPointIndex() const;
    int GetRightmostPointIndex() const;
    int GetLowestPointIndex() const;
    int GetHighestPointIndex() const;
    static void ShiftValues(double* values, int count, double value);

protected:
    explicit CCivilSubassembly(const CString& name) : m_name(name) {}
    CCivilSubassembly(const CCivilSubassembly& other);
    virtual void Build() = 0;
    // P1.. from the coordinates, shifted by (x0, y0), the closing links named
    // from `firstLink` and the one shape "S1".
    void AddOutline(std::vector<double> xs, std::vector<double> ys, double x0, double y0, int firstLink);

    CString m_name;
    CCivilRoadwayPoints m_points;
    CCivilRoadwayLinks m_links;
    CCivilRoadwayShapes m_shapes;
    CCivilParams<bool> m_boolParams;
    CCivilParams<long> m_longParams;
    CCivilParams<double> m_doubleParams;
    CCivilParams<CString> m_textParams;

private:
    int ExtremePointIndex(bool byElevation, bool largest) const;
};

// Wall type 1 (YXS): inclined back and front.
class CCivilSubassemblyBarrier1 : public CCivilSubassembly {
public:
    CCivilSubassemblyBarrier1() : CCivilSubassembly(L"Barrier1") {}
    CCivilSubassembly* Clone() const override { return new CCivilSubassemblyBarrier1(*this); }
    void AddDefaultParams() override;

protected:
    void Build() override;
};

// Wall type 2 (FXS): back inclined towards the front.
class CCivilSubassemblyBarrier2 : public CCivilSubassembly {
public:
    CCivilSubassemblyBarrier2() : CCivilSubassembly(L"Barrier2") {}
    CCivilSubassembly* Clone() const override { return new CCivilSubassemblyBarrier2(*this); }
    void AddDefaultParams() override;

protected:
    void Build() override;
};

// Wall type 3 (ZLS): upright back.
class CCivilSubassemblyBarrier3 : public CCivilSubassembly {
public:
    CCivilSubassemblyBarrier3() : CCivilSubassembly(L"Barrier3") {}
    CCivilSubassembly* Clone() const override { return new CCivilSubassemblyBarrier3(*this); }
    void AddDefaultParams() override;

protected:
    void Build() override;
};

// Wall type 4 (HZS): the shelf wall.
class CCivilSubassemblyBarrier4 : public CCivilSubassembly {
public:
    CCivilSubassemblyBarrier4() : CCivilSubassembly(L"Barrier4") {}
    CCivilSubassembly* Clone() const override { return new CCivilSubassemblyBarrier4(*this); }
    void AddDefaultParams() override;

protected:
    void Build() override;
};

// Wall type 5: a custom outline of increments "X<i>", "Y<i>" (mm).
class CCivilSubassemblyBarrier5 : public CCivilSubassembly {
public:
    CCivilSubassemblyBarrier5() : CCivilSubassembly(L"Barrier5") {}
    CCivilSubassembly* Clone() const override { return new CCivilSubassemblyBarrier5(*this); }
    void AddDefaultParams() override;

protected:
    void Build() override;
};

// The barrier kind of a wall type 1 to 5 (new, the caller's), null for
// any other type.
CCivilSubassembly* NewBarrierOfType(int type);

} // namespace Tarvel

#pragma GCC visibility pop
