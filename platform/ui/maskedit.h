// The toolkit's masked edit: an edit whose text follows a mask. Each mask
// character says what its place takes:
//   0  a digit              9  a digit or a space
//   #  a digit, "+", "-" or a space
//   L  a letter             ?  a letter or a space
//   A  a letter or a digit  a  a letter, a digit or a space
//   &  any printable character
//   H  a hex digit          X  a hex digit or a space
// and any other mask character is a literal, shown as it is. The literal
// text gives the empty field: the prompt character ("_" unless set) at the
// places to fill, the literals elsewhere ("___°__’__”" for the mask
// "000°00’00”").
//
// Typing overwrites: a character goes into the next place to fill at or
// after the caret, passing over literals (typing the literal itself just
// passes it); one the place does not take is refused and nothing changes.
// Backspace clears the place before the caret back to the prompt
// character, Delete the one at the caret. The window text keeps the
// literals; GetMaskedText answers the characters of the places to fill
// only.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"

class CXTMaskEdit : public CEdit {
    DECLARE_DYNAMIC(CXTMaskEdit)
public:
    // False, and no change, when the mask and the literal text differ in
    // length. The text becomes `defaultText` when it has the mask's length,
    // else the literal text.
    BOOL SetEditMask(LPCTSTR mask, LPCTSTR literal, LPCTSTR defaultText = nullptr);
    CString GetEditMask() const { return m_mask; }
    CString GetLiteral() const { return m_literal; }
    void SetPromptChar(TCHAR prompt);
    TCHAR GetPromptChar() const { return m_prompt; }
    // The characters at the places to fill (unfilled ones as the prompt
    // character), from place `startPos` of the text on.
    CString GetMaskedText(int startPos = 0) const;
    void SetUseMask(BOOL useMask) { m_useMask = useMask != FALSE; }
    BOOL CanUseMask() const { return m_useMask && !m_mask.IsEmpty(); }
    // Whether `ch` may stand at place `pos` of the mask.
    virtual BOOL ProcessMask(TCHAR& ch, int pos);

    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

protected:
    bool IsInputPlace(int pos) const;

    CString m_mask;
    CString m_literal;
    TCHAR m_prompt = L'_';
    bool m_useMask = true;
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
