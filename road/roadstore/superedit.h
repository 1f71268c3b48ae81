// CSuperEdit: the edit control the suite's dialogs type numbers and texts into.
//
// It refuses typed characters outside its character set (with a beep), judges
// the whole text on every change, paints its background by the verdict, keeps
// a default value and a range for numbers, writes the default back when the
// user leaves the field with an invalid value, shows the range as a tip, and
// tells its parent when the text turns valid or invalid.
//
// State codes (the verdict of the last validation, also what the parent gets
// and answers):
//   0 empty where a text is required (error)     6 longer than the maximum (warning)
//   1 empty and allowed (empty)                  7 outside the set's 32-bit type (warning)
//   2 valid (valid)                              8 below the minimum, or empty where a value
//   3 a character or the syntax is wrong (error)   is required (error)
//   4 incomplete: a sign, point or exponent      9 above the maximum (error)
//     waits for digits (warning)                10, 11 custom states of the parent
//   5 shorter than the minimum length (warning)     (first, second custom brush)
//
// Messages to the parent, sent with SendMessageTimeout (1 ms); wParam is an
// NMHDR* whose code is the current state code:
//   kSuperEditQuery (0x8001): lParam the text (const wchar_t*); the answer is
//     the new state code (0: not answered).
//   kSuperEditValidity (0x8002): lParam the new validity (1 or 0).
//
// Characters are looked up by their code below 256. Outside set 1 (every
// character) a character above 255 is refused when typed and invalid in
// validation, unless set 0's own character list holds that very character.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"
#include "ui/gdi.h"

#include <set>

enum VVEset {
    VVEuser = 0,        // the characters given to SetValidCharSet
    VVEall = 1,         // every character
    VVEalphaNum = 2,    // blank, letters and digits
    VVEalpha = 3,       // blank and letters
    VVEdecimal = 4,     // unsigned 32-bit integer
    VVEsigned = 5,      // signed 32-bit integer
    VVEhexadecimal = 6, // hexadecimal, 32 bits
    VVEoctal = 7,       // octal, 32 bits
    VVEbinary = 8,      // binary, 32 bits
    VVEfloat = 9,       // real number
};

// Brush selectors: the state code whose brush is meant.
enum VVEbrush {
    VVErequired = 0,
    VVEemptyOk = 1,
    VVEvalid = 2,
    VVEsyntax = 3,
    VVEincomplete = 4,
    VVEtooShort = 5,
    VVEtooLong = 6,
    VVEtypeRange = 7,
    VVEbelowMin = 8,
    VVEaboveMax = 9,
    VVEcustom1 = 10,
    VVEcustom2 = 11,
};

inline constexpr UINT kSuperEditQuery = 0x8001;
inline constexpr UINT kSuperEditValidity = 0x8002;

class CSuperEdit : public CEdit {
public:
    CSuperEdit();
    ~CSuperEdit() override;

    // Configuration for numbers: character set 4, 5 or 9, validation, range,
    // length and value checks on, the three values, the tip.
    void SetInputInt(int def, int min, int max, int emptyValid, int showTip, const wchar_t* tip);
    void SetInputSInt(int def, int min, int max, int emptyValid, int showTip, const wchar_t* tip);
    void SetInputFloat(double def, double min, double max, int emptyValid, int showTip, const wchar_t* tip);
    void SetInputIntSim(int def, int emptyValid, int showTip, const wchar_t* tip);      // 0 to 100000
    void SetInputSIntSim(int def, int emptyValid, int showTip, const wchar_t* tip);     // -100000 to 100000
    void SetInputFloatSim(double def, int emptyValid, int showTip, const wchar_t* tip); // 0 to 1e30

    void SetValidCharSet(VVEset set, const wchar_t* chars = nullptr);
    void SetValidChars(const wchar_t* chars);
    void SetValidSet(VVEset set) { m_set = set; }
    VVEset GetValidSet() const { return m_set; }
    void GetValidChars(CString& out) const;

    void SetAllValue(double def, double min, double max);
    bool GetAllValue(double& def, double& min, double& max) const;
    void SetTextLenMinMax(int min, int max);
    void SetPrecValue(double prec) { m_prec = prec; }
    double PrecValue() const { return m_prec; }
    void SetTipText(const wchar_t* tip);
    CString GetTipText() const { return m_tip; }
    void SetEableTip(int on) { m_tipEnabled = on; }
    int GetEableTip() const { return m_tipEnabled; }

    void SetEmptyValid(int on) { m_emptyValid = on; }
    int GetEmptyValid() const { return m_emptyValid; }
    void SetAllCharEntry(int on) { m_allCharEntry = on; }
    int GetAllCharEntry() const { return m_allCharEntry; }
    void SetDisableValidation(int on) { m_disabled = on; }
    int GetDisableValidation() const { return m_disabled; }
    void SetCustomValidation(int mode) { m_custom = mode; }
    int GetCustomValidation() const { return m_custom; }
    void SetEnableLengthCheck(int on) { m_lengthCheck = on; }
    int GetEnableLengthCheck() const { return m_lengthCheck; }
    void SetEnableRangeCheck(int on) { m_rangeCheck = on; }
    int GetEnableRangeCheck() const { return m_rangeCheck; }
    void SetEableValueCheck(int on) { m_valueCheck = on; }
    int GetEableValueCheck() const { return m_valueCheck; }
    int GetTextMinLen() const { return m_minLen; }
    int GetTextMaxLen() const { return m_maxLen; }
    // Index 1: whether custom state 10 counts as valid; 2: state 11.
    void SetCustomErrorIsValid(int index, int value);
    bool GetCustomErrorIsValid(int index, int& value) const;

    int SetBrushColour(VVEbrush which, COLORREF colour);
    COLORREF GetBrushColour(VVEbrush which) const;

    // The text read by the character set (see the source for each set).
    bool GetWindowValue(long& value) const;
    bool GetWindowValue(unsigned long& value) const;
    bool GetWindowValue(double& value) const;
    double GetWindowValue() const;
    bool SetWindowValue(double value);
    bool SetWindowValue(unsigned long value);
    bool SetWindowValue(long value);

    bool IsValid() const;
    bool IsValidSyntax() const;
    bool IsValidLength() const;
    bool IsValidValue() const;
    int GetState() const { return m_state; }

    // -1 below, 0 within, 1 above the range of the set's 32-bit type.
    static int CheckRange(VVEset set, const wchar_t* text);
    static int CheckRange(VVEset set, double value);
    int CheckRange(const wchar_t* text) const { return CheckRange(m_set, text); }
    int CheckRange() const;

    // Validates now: through the colour request of a repaint when the edit
    // has a window and `repaint` is set, else directly.
    void DoValidation(int repaint = TRUE);

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The colour request (reflected): validates and answers the brush; none
    // while validation is disabled or the edit is disabled or read-only.
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnSetFocus(CWnd* oldWnd) override;
    BOOL OnChange();
    // A range given before the window existed is applied to its text once
    // it is made or attached (an empty text shows the default).
    int OnCreate(LPCREATESTRUCT cs) override;
    void PreSubclassWindow() override;

protected:
    CBrush* Validate();
    CBrush* CheckFloat();
    // -1 too short, 0 fine, 1 too long.
    int CheckLen(const CString& text) const;
    // 0 inside, -1 below min - precision, 2 above max + precision.
    int CheckValueOutRange(double value) const;
    int CheckValueOutRange();
    CBrush* CustomValidation(const CString& text);
    void ValidationChanged(int valid);
    void SelectAll();
    bool CharAllowed(wchar_t ch) const;
    CString Text() const;
    // The rest of a validation after the syntax phase (steps shared by every set).
    CBrush* Finish(const CString& text, CBrush* brush, bool customAccepted);
    CBrush* BrushOf(int which);
    const CBrush* BrushOf(int which) const;

    CBrush m_emptyBrush, m_validBrush, m_errorBrush, m_warningBrush, m_custom1Brush, m_custom2Brush;
    int m_valid = 0;
    bool m_syntaxValid = false;
    bool m_lengthValid = false;
    bool m_valueValid = true;
    bool m_customAnswered = false;
    int m_state = 1;
    bool m_table[256] = {};
    bool m_anyChar = false;
    std::set<wchar_t> m_wideChars; // characters above 255 that set 0's list holds
    int m_minLen = 0;
    int m_maxLen = 65535;
    VVEset m_set = VVEall;
    int m_custom = 0;
    int m_disabled = 0;
    int m_lengthCheck = 0;
    int m_emptyValid = 1;
    int m_allCharEntry = 0;
    int m_custom10Valid = 0;
    int m_custom11Valid = 0;
    int m_rangeCheck = 1;
    int m_valueCheck = 0;
    double m_default = 0;
    double m_min = 0;
    double m_max = 0;
    double m_prec = 0.0001;
    CString m_tip;
    int m_tipEnabled = 0;
    int m_ownTip = 0;
    CToolTipCtrl m_toolTip;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
