// The drawables of the allocation diagram: x is the stake, y a volume (cut
// up, fill down); pictures of pits and structures stand at y = 200. Each
// holds a segment's (or pit's) record and a highlight state: 0 normal
// (white outline), 2 selected (red); under the cursor a normal one shows a
// black outline.
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/model/allocrecords.h"

#include "scene3d/scenedb.h"

#include <array>
#include <string>

using ClassColours = std::array<COLORREF, 6>; // classes I to VI

class CDbAllocation : public CDbEntity {
public:
    CDbAllocation() = default;
    ~CDbAllocation() override = default;

    bool OnCreate() override;
    bool IsKindOf(const std::wstring& kind) const override;
    // Brings the drawing up to the record; the base does nothing.
    virtual bool Update();

    // 0 normal, 1 under the cursor, 2 selected; other values do nothing.
    bool SetHighlight(int state);
    int GetHighlightState() const { return m_highlight; }
    COLORREF GetOutlineColour() const { return m_outlineColour; }

    void SetRecord(const StakeAllocationRecord& record);
    StakeAllocationRecord GetRecord() const { return m_record; }

protected:
    double Middle() const { return m_record.Middle(); }
    double Width() const { return m_record.end - m_record.start; }

    StakeAllocationRecord m_record;
    int m_highlight = 0;
    COLORREF m_outlineColour = 0xFFFFFF;
};

// A segment's cut: a column of six bands, class VI at the bottom.
class CDbAllocationDig : public CDbAllocation {
public:
    bool OnCreate() override;
    bool IsKindOf(const std::wstring& kind) const override;
    void Draw() override;
    bool Update() override;

    void SetClassColours(const ClassColours& colours);
    ClassColours GetClassColours() const { return m_classColours; }
    CGeRectangle GetOutlineRect() const { return m_outlineRect; }

protected:
    CGeRectangle m_outlineRect;
    ClassColours m_classColours{};
};

// A segment's fill still needed: a grey band below the axis in a brown frame
// of the fill needed at creation.
class CDbAllocationFill : public CDbAllocation {
public:
    bool OnCreate() override;
    bool IsKindOf(const std::wstring& kind) const override;
    void Draw() override;
    bool Update() override;
    CGeRectangle GetOutlineRect() const { return m_outlineRect; }

protected:
    CGeRectangle m_outlineRect;
};

// One segment: its fill and cut components, which the scene owns.
class CDbAllocationOneStake : public CDbAllocation {
public:
    bool OnCreate() override;
    CDbAllocationFill* GetFillItem() const { return m_fill; }
    CDbAllocationDig* GetCutItem() const { return m_cut; }

private:
    CDbAllocationFill* m_fill = nullptr;
    CDbAllocationDig* m_cut = nullptr;
};

// The picture of a pit or a structure, 30 x 30 at (x, 200), in a frame.
namespace haulplan {
// "<install>\Commres\Image\<name>" with the installation folder's trailing
// backslashes removed.
std::wstring ImagePath(const wchar_t* name);
} // namespace haulplan

// A borrow pit (借土坑): a cut source; its available cut is what it still holds.
class CDbAllocationPitBorrow : public CDbAllocationDig {
public:
    bool OnCreate() override;
    bool IsKindOf(const std::wstring& kind) const override;
    void Draw() override;
    bool Update() override;

    void SetCapacity(double capacity) { m_capacity = capacity; }
    double GetCapacity() const { return m_capacity; }
    // Whether Update splits the total cut into classes by the composition.
    void SetRecomputeClasses(bool recompute) { m_recomputeClasses = recompute; }

private:
    double m_capacity = 0;
    bool m_recomputeClasses = true;
};

// A spoil pit (弃土坑): a fill target; its fill needed is what it still takes.
class CDbAllocationPitAbandon : public CDbAllocation {
public:
    bool OnCreate() override;
    bool IsKindOf(const std::wstring& kind) const override;
    void Draw() override;

    void SetCapacity(double capacity) { m_capacity = capacity; }
    double GetCapacity() const { return m_capacity; }
    CGeRectangle GetOutlineRect() const { return m_outlineRect; }

private:
    double m_capacity = 0;
    CGeRectangle m_outlineRect;
};

// A bridge (type 0) or culvert: not a "Base" drawable, so hovering,
// selection and allocation never touch it.
class CDbAllocationBuilding : public CDbAllocation {
public:
    explicit CDbAllocationBuilding(int type);

    bool OnCreate() override;
    bool IsKindOf(const std::wstring& kind) const override;
    void Draw() override;
    virtual void MakePicturePath(int type);
    virtual std::wstring GetPicturePath() const { return m_picturePath; }

    void SetBuildingRecord(const BuildingRecord& record) { m_building = record; }
    BuildingRecord GetBuildingRecord() const { return m_building; }

private:
    std::wstring m_picturePath;
    CGeRectangle m_outlineRect;
    BuildingRecord m_building;
};

#pragma GCC visibility pop
