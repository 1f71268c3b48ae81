// The lane guide arrows: the dialog that picks one of seven arrows and a
// design speed class and places the arrow's block again and again, scaled
// by the drawing scale and the class; and the function that shows it until
// it is cancelled.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/slide.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class CDXJTDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CDXJTDlg)
public:
    enum {
        IDD = 200,
        IDC_ARROW_FIRST = 200, // the seven arrow buttons, 200 to 206
        IDC_SPEED_LOW = 207,   // "< 40km/h", the first of the radio group
        IDC_SPEED_MIDDLE = 208,
        IDC_SPEED_HIGH = 209,
    };
    static constexpr int kArrowCount = 7;
    // The background of the chosen arrow's button, and of the others.
    static constexpr COLORREF kChosenColour = 8421440;
    static constexpr COLORREF kPlainColour = 0;

    explicit CDXJTDlg(CWnd* parent = nullptr);
    ~CDXJTDlg() override;

    // The block names in button order, "bx_dxjt1" … "bx_dxjt4_1".
    static const wchar_t* ArrowName(int index);
    // The arrow's drawing below the installation, and its slide.
    static CString ArrowDrawing(int index);
    static CString ArrowSlide(int index);

    int ChosenArrow() const { return m_nArrowIndex; }
    int SpeedClass() const { return m_nSpeedType; }
    const CString& ChosenName() const { return m_strArrowName; }
    CSlide* ArrowButton(int index) const { return m_arrButtons[index]; }

    // A double click on an arrow button acts as OK.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnSpeedLow();
    afx_msg void OnSpeedMiddle();
    afx_msg void OnSpeedHigh();
    afx_msg void OnArrow(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    void Choose(int index);

    CStringArray m_arrArrowNames;
    CString m_strArrowName;
    CSlide m_slides[kArrowCount];
    CSlide* m_arrButtons[kArrowCount] = {};
    int m_nArrowIndex = 0;
    int m_nSpeedType = 0;
};

namespace symbolshelf {

// The layer the arrows are placed on.
inline constexpr const wchar_t* kArrowLayer = L"PP-DL-JTBX";

// The drawing settings saved, the arrow layer made current, the dialog shown
// anew after every placing; the settings restored once it is cancelled.
void PlaceGuideArrows();

} // namespace symbolshelf

#pragma GCC visibility pop
