// The elevation basis of one road: its ground sections, design grade
// points, standard cross-sections, superelevation and widening records,
// gutter grade points and three settings of the design elevation line; the
// ground section at a stake and the pipeline condition file (.gx) written
// from it for a pipeline design program.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/profiledata.h"
#include "roadcore/sectiondata/sesdata.h"

#include "roadstore/cgjkdata.h"
#include "roadstore/groundmodel.h"

#include "mfc/cstring.h"

class CBrokenChain;

class CRoadElevTotal {
public:
    // The basis files of a road, in this order.
    struct BasisFiles {
        CString ground;         // .bgh / .bghn
        CString designElev;     // .bgs
        CString sections;       // .hdm
        CString superelevation; // .cg
        CString widening;       // .jk
        CString leftGutter;     // .zbg
        CString rightGutter;    // .ybg
    };
    // An offset beyond the section's outline by more than this is refused.
    static constexpr double kOutlineTol = 0.001;

    // Empty collections; the settings read from kvvrcfg.ini (1, 0, 0 when
    // it cannot be read).
    CRoadElevTotal();
    CRoadElevTotal(const CRoadElevTotal& other);
    CRoadElevTotal& operator=(const CRoadElevTotal& other);

    // Empties the collections; the settings stay.
    void ClearData();

    // Loads the collections from the files (the caller empties them first
    // with ClearData), stakes through the chain. False when the ground
    // sections do not read (unless `groundOptional`), or the design grade
    // points or the sections do not read or sort, or a superelevation,
    // widening or gutter file that is there does not read. Superelevation
    // or widening that does not fit the sections is dropped with a trace
    // line.
    bool InitByBasisFiles(const BasisFiles& files, CBrokenChain* chain, bool groundOptional);
    // The design and the ground elevation at the offset (negative: left) of
    // the stake. `ground` is set first; false without ground there, without
    // a profile elevation or a section at the stake, for an offset beyond
    // the section's outline ("\n距离大于路宽。" on the command line) or when
    // the outline does not reach the offset.
    bool GetSjgZrg(double stake, double offset, double& design, double& ground) const;
    // The superelevation and widening records fit the design sections.
    bool CgFileIsValid() const;
    bool JkFileIsValid() const;

    // The ground section at the stake: a copy of a stored one within the
    // drawing's stake precision, else interpolated between its neighbours
    // with exactly that stake; false (the output untouched) outside them. A
    // single stored section is found at its own stake. The sections are
    // searched in halves: they are to be in stake order, as the ground
    // readers and Bghn::BghArrSort leave them.
    bool GetBgnData(double stake, Bghn::CBghData& out) const;
    // The stakes of the first and the last ground section as stored; false
    // without sections.
    bool GetMinZh_MaxZhByBghnData(double& first, double& last) const;

    // The default .gx path of a road: "<project folder>\<stake code>.gx";
    // false for a code that would leave the project folder (a path
    // separator, ":" or "..") or without a project folder.
    static bool DefaultGxPath(const CString& stakeCode, CString& path);
    // Writes this object's data as a .gx file.
    bool SaveRoadElevTotalFile(const CString& path) const;
    // Writes a .gx file through a temporary file and a rename; false, the
    // old file kept, when it cannot be written. Numbers are never cut: a
    // value wider than its column is written whole, still blank-separated.
    static bool SaveRoadElevTotalFile(const CString& path, const HDM::CSesDataArray& sections,
                                      const Bghn::BghArray& ground, const ZDM::CBgsDataArray& gradePoints,
                                      const CgJk::RoadSuperArray& superelevation,
                                      const CgJk::RoadWidenArray& widening, int designLinePos, int widenKind,
                                      int onCentralDivider);

    int m_nOnCentralDivider = 1;
    int m_nDesignLinePos = 0;
    int m_nWidenKind = 0;
    ZDM::CZdmSjgFile m_designElev;
    Bghn::BghArray m_groundSections;
    HDM::CSesDataArray m_designSections;
    CgJk::RoadSuperArray m_superelevation;
    CgJk::RoadWidenArray m_widening;
    ZDM::CZdmSjgFile m_leftGutter;
    ZDM::CZdmSjgFile m_rightGutter;

private:
    void ForOne(const CRoadElevTotal& other);
};

#pragma GCC visibility pop
