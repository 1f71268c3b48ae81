// The input of the junction earthwork: the road's design data files (grade
// points .bgs, standard cross-sections .hdm, profile composite .zddata,
// earthwork result .ewk), the stake code, the sections and grade points read
// from them and the natural terrain triangulated from the drawing's survey
// points ("ZRBG" points on "PP-DX-PT"). One input a document, made on first
// use; a path that names no file clears what was read from it.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/profiledata.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <memory>

class CTin;

namespace planworks {

class CCrossEarthInput {
public:
    CCrossEarthInput();
    ~CCrossEarthInput();
    CCrossEarthInput(const CCrossEarthInput&) = delete;
    CCrossEarthInput& operator=(const CCrossEarthInput&) = delete;

    void SetFiles(const CString& bgs, const CString& hdm, const CString& zddata, const CString& ewk);
    void SetStakeCode(const CString& code) { m_strStakeCode = code; }
    // Reads the sections and grade points of the paths that name files
    // (emptied for those that do not) and triangulates the terrain anew;
    // false when a named file cannot be read.
    bool Reload();
    // The natural ground at the point's plan position; 0 without terrain
    // or outside it.
    double GetNaturalElev(const AcGePoint3d& point) const;
    // The design elevation of the road's edge of that side at the point's
    // station: the centre's design elevation plus the rise of the side's
    // section surface to its outer edge; 0 without both files.
    double GetEdgeDesignElev(const AcGePoint3d& point, bool left) const;
    // The junction records of the profile composite file: centre stake,
    // front and back distance, appended in file order.
    void ReadJunctionRanges(CArray<double, double>& stakes, CArray<double, double>& first,
                            CArray<double, double>& second) const;

    const CString& GetStakeCode() const { return m_strStakeCode; }
    const CString& GetBgsPath() const { return m_strBgs; }
    const CString& GetHdmPath() const { return m_strHdm; }
    const CString& GetZdDataPath() const { return m_strZdData; }
    const CString& GetEwkPath() const { return m_strEwk; }

private:
    CString m_strBgs;
    CString m_strHdm;
    CString m_strZdData;
    CString m_strEwk;
    CString m_strStakeCode;
    HDM::CHdmDataFile m_sections;
    ZDM::CZdmSjgFile m_gradePoints;
    bool m_bSections = false;
    bool m_bGradePoints = false;
    std::unique_ptr<CTin> m_terrain;
};

// The input of the current document.
CCrossEarthInput& GetCrossEarthInput();

} // namespace planworks

#pragma GCC visibility pop
