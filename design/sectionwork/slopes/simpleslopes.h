// The nine simple slope components: a few numbers each, a sketch of one to
// three lines (the retaining wall: a solid rectangle). The shoulder and the
// two gutters are also the platforms of a graded slope and the gutters of an
// intercepting ditch.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopes/slopemodule.h"

// 路肩; berm variant 护坡道 (types 0 and 4). Grade in per cent.
class CShoulder : public CSlopeModule {
public:
    CShoulder();
    CShoulder(const CShoulder& other);
    CShoulder& operator=(const CShoulder& other);
    // Each class needs its own override: CloneOf copies the type it is called with, so a clone
    // made through a base class would lose the derived fields. The result is a new object for the
    // caller to own, for example in a SlopeModulePtr.
    CSlopeModule* Clone() const override;
    AcGePoint3d DrawPreview(const AcGePoint3d& start, int colorIndex) override;
    void FillPropertyGrid() override;
    void ReadPropertyGrid() override;
    HDM::CSlpData ToSlpData() const override;
    void FromSlpData(const HDM::CSlpData& data) override;
    void ReadXml(XmlReader* reader) override;
    // Reals go out with three decimals, so a width of 1.2344 is stored as 1.234.
    int WriteXml(XmlWriter* writer) const override;

    // Width first, then grade; both are doubles, so swapped arguments still compile.
    void SetValues(double width, double grade);
    // There is no setter for the way back; a new shoulder is a plain one.
    void SetBerm();
    bool IsBerm() const { return m_isBerm; }
    // The two items under a parent (also a graded slope's platform), and
    // back from its children from `first` on.
    void AddItems(CXTPPropertyGridItem* parent) const;
    // Children are found by position, so the reading order must stay the order in which AddItems
    // adds them. `first` lets the same two items follow others under one parent.
    void ReadItems(const CXTPPropertyGridItem* parent, int first);

    // The defaults hold for a newly made component only. An attribute absent from the XML reads as
    // 0, not as 1.0.
    double Width = 1.0;
    double Grade = 0.0;

private:
    bool m_isBerm = false;
};

// 矩形边沟 (type 1).
class CRectGutter : public CSlopeModule {
public:
    CRectGutter();
    // Copying has to stay public: CIntercepWatertDitch holds a gutter of this class by value and
    // takes over another one's values.
    CRectGutter(const CRectGutter& other);
    CRectGutter& operator=(const CRectGutter& other);
    CSlopeModule* Clone() const override;
    AcGePoint3d DrawPreview(const AcGePoint3d& start, int colorIndex) override;
    void FillPropertyGrid() override;
    void ReadPropertyGrid() override;
    HDM::CSlpData ToSlpData() const override;
    void FromSlpData(const HDM::CSlpData& data) override;
    void ReadXml(XmlReader* reader) override;
    int WriteXml(XmlWriter* writer) const override;

    // Inside height, outside height, bottom width: three doubles in a row, whose order the
    // compiler cannot check.
    void SetValues(double insideH, double outsideH, double bottomW);
    void AddItems(CXTPPropertyGridItem* parent) const;
    // Tied by position to AddItems, as in the shoulder: a value added there shifts the indexes
    // read here.
    void ReadItems(const CXTPPropertyGridItem* parent, int first);

    // The two walls have separate heights, so the gutter's outer edge may lie above or below its
    // inner one.
    double InsideH = 1.0;
    double OutsideH = 1.0;
    double BottomW = 1.0;
};

// 梯形边沟 (type 2).
class CTrapeGutter : public CSlopeModule {
public:
    CTrapeGutter();
    CTrapeGutter(const CTrapeGutter& other);
    CTrapeGutter& operator=(const CTrapeGutter& other);
    CSlopeModule* Clone() const override;
    AcGePoint3d DrawPreview(const AcGePoint3d& start, int colorIndex) override;
    void FillPropertyGrid() override;
    void ReadPropertyGrid() override;
    HDM::CSlpData ToSlpData() const override;
    void FromSlpData(const HDM::CSlpData& data) override;
    void ReadXml(XmlReader* reader) override;
    int WriteXml(XmlWriter* writer) const override;

    // Both heights come first, then the bottom width, then both grades. Five doubles in a row
    // compile in any order, so check calls against this list.
    void SetValues(double insideH, double outsideH, double bottomW, double insideGrade, double outsideGrade);
    void AddItems(CXTPPropertyGridItem* parent) const;
    // The same pairing by position with AddItems, here for a longer row of values than in the
    // rectangular gutter.
    void ReadItems(const CXTPPropertyGridItem* parent, int first);

    double InsideH = 2.0;
    double OutsideH = 2.0;
    double BottomW = 0.5;
    // Each wall has its own grade, so the two sides need not be symmetrical.
    double InsideGrade = 1.0;
    double OutsideGrade = 1.0;
};

// 定高放坡; modes 向上放坡 (1) and 向下放坡 (2) (types 3, 8, 9).
class CLimitHight : public CSlopeModule {
public:
    CLimitHight();
    CLimitHight(const CLimitHight& other);
    CLimitHight& operator=(const CLimitHight& other);
    CSlopeModule* Clone() const override;
    AcGePoint3d DrawPreview(const AcGePoint3d& start, int colorIndex) override;
    void FillPropertyGrid() override;
    void ReadPropertyGrid() override;
    HDM::CSlpData ToSlpData() const override;
    void FromSlpData(const HDM::CSlpData& data) override;
    void ReadXml(XmlReader* reader) override;
    int WriteXml(XmlWriter* writer) const override;

    // Sets the two numbers; the mode has its own setters below.
    void SetValues(double hight, double grade);
    // The mode is private and these two setters choose a direction; neither leads back to mode 0,
    // in which a new component starts.
    void SetUpward();
    void SetDownward();
    int Mode() const { return m_mode; }

    double Hight = 8.0;
    double Grade = 1.5;

private:
    // 0 is the plain form. Three record types share this class, so the class alone does not tell
    // the type; the mode has to be looked at too.
    int m_mode = 0;
};

// 自由放坡 (type 5).
class CFreeSlope : public CSlopeModule {
public:
    CFreeSlope();
    CFreeSlope(const CFreeSlope& other);
    CFreeSlope& operator=(const CFreeSlope& other);
    CSlopeModule* Clone() const override;
    AcGePoint3d DrawPreview(const AcGePoint3d& start, int colorIndex) override;
    void FillPropertyGrid() override;
    void ReadPropertyGrid() override;
    HDM::CSlpData ToSlpData() const override;
    void FromSlpData(const HDM::CSlpData& data) override;
    void ReadXml(XmlReader* reader) override;
    int WriteXml(XmlWriter* writer) const override;

    // Fill grade first, then cut grade.
    void SetValues(double fillGrade, double digGrade);

    // Both grades are kept side by side, so one component serves fill and cut sections. The base
    // class's IsFill tells which of the two a preview is for.
    double FillGrade = 1.5;
    double DigGrade = 1.0;
};

// 向上直坡; downward variant 向下直坡 (types 6 and 7).
class CStraightUp : public CSlopeModule {
public:
    CStraightUp();
    CStraightUp(const CStraightUp& other);
    CStraightUp& operator=(const CStraightUp& other);
    CSlopeModule* Clone() const override;
    AcGePoint3d DrawPreview(const AcGePoint3d& start, int colorIndex) override;
    void FillPropertyGrid() override;
    void ReadPropertyGrid() override;
    HDM::CSlpData ToSlpData() const override;
    void FromSlpData(const HDM::CSlpData& data) override;
    void ReadXml(XmlReader* reader) override;
    int WriteXml(XmlWriter* writer) const override;

    // Changes the height and leaves the direction alone: after SetDownward, SetHight(2) gives
    // Hight 2 with IsDownward still true.
    void SetHight(double hight) { Hight = hight; }
    // As with the berm, there is no setter back to the upward form.
    void SetDownward();
    bool IsDownward() const { return m_isDownward; }

    double Hight = 1.0;

private:
    // The direction is held here and not in the sign of Hight.
    bool m_isDownward = false;
};

// 定距放坡 (type 10).
class CLimitDist : public CSlopeModule {
public:
    CLimitDist();
    CLimitDist(const CLimitDist& other);
    CLimitDist& operator=(const CLimitDist& other);
    CSlopeModule* Clone() const override;
    AcGePoint3d DrawPreview(const AcGePoint3d& start, int colorIndex) override;
    void FillPropertyGrid() override;
    void ReadPropertyGrid() override;
    HDM::CSlpData ToSlpData() const override;
    void FromSlpData(const HDM::CSlpData& data) override;
    void ReadXml(XmlReader* reader) override;
    int WriteXml(XmlWriter* writer) const override;

    void SetWidth(double width) { Width = width; }

    // The one parameter of this kind: a distance, with no grade or height beside it.
    double Width = 8.0;
};

// 挡土墙 (type 12): no parameters; sketched only in a preview view.
class CEarthRetainingWall : public CSlopeModule {
public:
    CEarthRetainingWall();
    CEarthRetainingWall(const CEarthRetainingWall& other);
    // Without fields of its own, the wall still has the base part to copy: name, free flag and
    // preview context.
    CEarthRetainingWall& operator=(const CEarthRetainingWall& other);
    CSlopeModule* Clone() const override;
    AcGePoint3d DrawPreview(const AcGePoint3d& start, int colorIndex) override;
    void FillPropertyGrid() override;
    void ReadPropertyGrid() override;
    HDM::CSlpData ToSlpData() const override;
    void FromSlpData(const HDM::CSlpData& data) override;
    void ReadXml(XmlReader* reader) override;
    int WriteXml(XmlWriter* writer) const override;
};

// 河堤边坡 (type 13): by width or by grade up to an absolute end elevation.
class CRiverBank : public CSlopeModule {
public:
    CRiverBank();
    CRiverBank(const CRiverBank& other);
    CRiverBank& operator=(const CRiverBank& other);
    CSlopeModule* Clone() const override;
    AcGePoint3d DrawPreview(const AcGePoint3d& start, int colorIndex) override;
    void FillPropertyGrid() override;
    void ReadPropertyGrid() override;
    HDM::CSlpData ToSlpData() const override;
    void FromSlpData(const HDM::CSlpData& data) override;
    void ReadXml(XmlReader* reader) override;
    int WriteXml(XmlWriter* writer) const override;

    // The flag comes first. A double converts to bool without an error, so a call with the
    // arguments shifted can still compile.
    void SetValues(bool calcByWidth, double width, double grade, double elev);

    // Chooses between Width and Grade; both stay stored, so switching over does not lose the other
    // value.
    bool CalcByWidth = true;
    double Width = 6.5;
    double Grade = 1.0;
    // An elevation, not a height: an end at 5 means a rise of 3 from a start at 2, but a fall of 2
    // from a start at 7.
    double Elev = 0.0;
};

#pragma GCC visibility pop
