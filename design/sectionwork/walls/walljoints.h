// The expansion joints of a side's retaining walls (CDtqLiMianSSFDlg,
// "伸缩缝设置"): each wall segment of the side's elevation result (.DtqLM) cut
// into pieces at its joint stakes, shown as whole-metre lengths with the
// stake each ends at, kept within the segment as a length is edited, and
// saved back into the file.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/wallelevation.h"
#include "roadstore/brokenchain.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/propgrid.h"

#include <map>
#include <vector>

namespace sectionwork::walls {

class CDtqNumberItem;

class CDtqLiMianSSFDlg : public CAcUiDialog {
public:
    enum { IDD = 452, IDC_GRID = 669, IDC_SAVE = 1, IDC_CLOSE = 2, IDC_OPEN = 3 };

    // The side chooser of the joint settings (side 0 left), run by "打开文件"
    // on the file chosen: IDOK with the side and the path, or IDCANCEL.
    using SideChooser = int (*)(const CString& path, int& side, CString& chosen);
    static SideChooser SetSideChooser(SideChooser chooser);

    CDtqLiMianSSFDlg(bool left, const CString& path, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CXTPPropertyGrid& Grid() { return m_grid; }
    const Dtq::CLiMianResult& Result() const { return m_result; }
    double DefaultSpacing() const { return m_spacing; }
    // Buttons.
    void Save();
    void OpenFile();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { Save(); }
    void OnCancel() override;
    LRESULT OnGridNotify(WPARAM code, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CString StakeText(double stake) const;
    CString Caption(const Dtq::CLiMianData& segment) const;
    bool ParseCaption(const CString& caption, double& start, double& end) const;
    void Load();
    void BuildLists();
    void FillGrid();
    // The pieces of a category from its stored list.
    void ShowPieces(CXTPPropertyGridItem* category, double start);
    CDtqNumberItem* AddPiece(CXTPPropertyGridItem* category, double length, double endStake);
    void EditPiece(CDtqNumberItem* piece);

    bool m_left;
    CString m_path;
    Dtq::CLiMianResult m_result;
    Dtq::CLiMianResult m_loaded; // the side as read, joints not generated
    double m_spacing = 10;
    std::map<CString, std::vector<double>> m_lists;
    std::vector<bool> m_edited;
    CBrokenChain m_chains;
    CXTPPropertyGrid m_grid;
};

} // namespace sectionwork::walls

#pragma GCC visibility pop
