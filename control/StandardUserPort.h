// CStandardUserPort: the control's own port to the user, which SetUpControl installs: the
// system's messages, paths and clipboard, the table dialogs with their templates from the
// current resource module (normally the language module), the shell's colour pickers, and
// the shape-label and wrap dialogs.
#pragma once
#include "control/base/UserPort.h"

class CStandardUserPort : public CUserPort {
public:
    bool ChooseCellSplit(const std::vector<uint16_t>& rowChoices, const std::vector<uint16_t>& columnChoices, int& rows,
                         int& columns) override;
    bool EditCellBorders(CCellBorders& borders) override;
    // The shadow colour with "Auto" and "None", other colours from the 64; centred. The
    // 64-colour picker at the point given.
    bool PickColour(UINT command, DWORD initial, DWORD& chosen) override;
    bool PickColourAt(POINT at, COLORREF initial, COLORREF& chosen) override;
    // The Graph Mark dialog and the word document's Drawing and Table Properties dialogs.
    bool EditShapeLabels(CString labels[4], const CString defaults[4], int count) override;
    bool EditDrawingLayout(const CString& title, uint8_t& layout) override;
    bool EditTableLayout(const CString& title, uint8_t& layout, CString& comment) override;
    // The Chinese BOPOMOFO Choice dialog.
    bool ChooseReading(const CPinyinEntryList& readings, int& chosen) override;
    // The stroke dialogs: "Chinese Character Strokes", "Insert Chinese Stroke" (with the
    // stroke-order animation object it makes) and the full-screen stroke order.
    bool ChooseStrokeCharacter(int& index) override;
    CBoardElement* MakeStrokeAnimation(CDocContext* document, CDocElement* parent) override;
    bool OffersStrokeAnimation() const override { return true; }
    void PlayStrokeOrder(const CStrokeChar& strokes, COLORREF done, COLORREF current, COLORREF pending, int speed,
                         int flashes) override;
    // The shape library's stroke character of the dictionary entry.
    // The video, animation and sound players.
    void PlayVideo(const CString& path, float start, float end) override;
    void PlayAnimation(const CString& path, int start, int end) override;
    void PlayAudio(const CString& path, int start, int end) override;
};
