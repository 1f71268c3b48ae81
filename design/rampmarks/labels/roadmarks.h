// Marks along roads: the road direction arrow with its text
// ((icdim_roaddirection), CDimRoadDirectionDlg, dialog 108 "标注道路方向标"),
// the road name in a circle ((icdim_roadname)) and the section line with its
// marks ((icdim_sectionline), CDimSectionLineDlg, dialog 106 "标剖面线").
//
// The arrow (on "互通式立交标注_道路方向") is 5 drawing units long at every
// scale, its text follows the drawing's text height; the name and its circle
// (on "互通式立交标注_路线名称") and the section line with its two marks (on
// "互通式立交标注_剖面线") form one anonymous group each.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace rampmarks {

// Each answers nil whatever its arguments.
int RoadDirectionFn();
int RoadNameFn();
int SectionLineFn();

inline constexpr const wchar_t* kDirectionLayer = L"互通式立交标注_道路方向";
inline constexpr const wchar_t* kRoadNameLayer = L"互通式立交标注_路线名称";
inline constexpr const wchar_t* kSectionLayer = L"互通式立交标注_剖面线";

class CDimRoadDirectionDlg : public CAcUiDialog {
public:
    enum {
        IDD = 108,
        IDC_TEXT = 135,
        IDC_ALONG = 139,
        IDC_ACROSS = 140,
        IDC_TO_START = 236,
        IDC_TO_END = 237
    };

    explicit CDimRoadDirectionDlg(CWnd* parent = nullptr);
    ~CDimRoadDirectionDlg() override;

    CString m_strDimText;
    int m_nFaceStart = 0;   // 0 towards the road's start, 1 towards its end
    int m_nParalleRoad = 0; // 0 text along the road, 1 across it
    CArray<HhQx::CQxData, const HhQx::CQxData&> m_curves;

    // The arrow and its text at the curves' point nearest to `picked`; false
    // (nothing drawn) when no element of the curves opens.
    bool DrawAt(const AcGePoint3d& picked);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CDimSectionLineDlg : public CAcUiDialog {
public:
    enum { IDD = 106, IDC_MARK = 268, IDC_PICTURE = 134 };

    explicit CDimSectionLineDlg(CWnd* parent = nullptr);
    ~CDimSectionLineDlg() override;

    CString m_strDim;

    // The section line between the two points with the mark at both ends;
    // false (a message, nothing drawn) when the points coincide.
    bool DrawBetween(AcGePoint3d first, AcGePoint3d second) const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The road name label at the point: the name, middle centre, in a circle of
// radius its width (at least the text height); the ids of both, grouped.
void DrawRoadName(const CString& name, const AcGePoint3d& at);

} // namespace rampmarks

#pragma GCC visibility pop
