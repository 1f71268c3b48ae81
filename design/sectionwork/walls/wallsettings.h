// The settings of the wall plan and elevation sheets (section
// "挡土墙平立面出图" of the project's kvvrcfg.ini): the standard sheet sizes
// with the stake length that fits on one (CSetTK), the settings dialog
// (CDtqLiMianSetDlg, "挡土墙平立面出图设置") and the property-grid number item
// the wall dialogs share.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/propgrid.h"

namespace sectionwork::walls {

inline constexpr const wchar_t* kWallSheetSettingsSection = L"挡土墙平立面出图";

// A standard sheet size A0 to A4 with its margins.
class CSetTK {
public:
    CSetTK();                             // A3
    explicit CSetTK(int index);           // 0 A0 ... 4 A4; any other A3
    explicit CSetTK(const CString& name); // blanks trimmed, any case; any other A3
    virtual ~CSetTK() = default;

    CString GetName() const { return m_name; }
    int GetLength() const { return m_length; }
    int GetWidth() const { return m_width; }
    // Values greater than 0 only.
    void SetLength(int length);
    void SetSecondMargin(int margin);
    void SetName(const CString& name);
    // The stake length (m) that fits on one sheet at the drawing's scale,
    // beside the profile header table (kvvrzdbt.dat); 0 or more.
    int GetSplitLength() const;

private:
    void SetIndex(int index);
    CString m_name;
    int m_length = 0, m_width = 0;
    int m_firstMargin = 0, m_secondMargin = 25, m_thirdMargin = 10;
};

// The width (mm) of the profile header table: the first field of
// kvvrzdbt.dat's first line, from the user settings folder, else the system
// settings folder (copied there from the installation when missing); 0 when
// none can be read.
int ProfileHeaderWidth();

// A grid item of a number: a text typed is read as a whole number (its
// fraction dropped); the program may set any value, shown without trailing
// zeros.
class CDtqNumberItem : public CXTPPropertyGridItem {
public:
    CDtqNumberItem(const CString& caption, double value);
    void SetNumber(double value);
    double GetNumber() const { return m_number; }
    int GetWhole() const { return static_cast<int>(m_number); }
    void SetValue(CString value) override;

private:
    double m_number = 0;
};

// "挡土墙平立面出图设置": sheet size, sheet length and width, stakes a sheet,
// horizontal and vertical scale, joint spacing and width; OK writes them.
class CDtqLiMianSetDlg : public CAcUiDialog {
public:
    enum {
        IDD = 451,
        IDC_GRID = 441,
        IDC_GRID_PLACE = 492,
        // The grid's items (their captions in the string table).
        IDS_SHEET = 301,
        IDS_SHEET_LENGTH = 302,
        IDS_SHEET_WIDTH = 303,
        IDS_HORIZONTAL = 304,
        IDS_VERTICAL = 305,
        IDS_JOINT_SPACING = 306,
        IDS_JOINT_WIDTH = 307,
        IDS_SPLIT_LENGTH = 319,
    };
    explicit CDtqLiMianSetDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CXTPPropertyGrid& Grid() { return m_grid; }

    int m_nSheet = 3;
    int m_nSheetLength = 420;
    int m_nSheetWidth = 297;
    int m_nSplitLength = 200;
    int m_nHorizontalScale = 1000;
    int m_nVerticalScale = 200;
    int m_nJointSpacing = 10;
    double m_dJointWidth = 0.02;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnGridNotify(WPARAM code, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Read();
    CString m_path;
    CXTPPropertyGrid m_grid;
};

} // namespace sectionwork::walls

#pragma GCC visibility pop
