// The drop-down colour button of the dialogs: its face shows the chosen colour, and a click opens
// a grid of forty named colours (CColourPopup) with a "More..." box for the system colour dialog
// below the button. The first colour, "Transparent", chooses no colour at all: the face then shows
// white with the word for transparent, and the picker reports itself transparent.
//
// The picker tells its parent of the popup and the choice with the WM_PICKER_* messages (wParam
// the colour, lParam the picker's control id).
#pragma once

#include "platform/framework/button.h"

constexpr UINT WM_PICKER_SELCHANGE = WM_USER + 1001;
constexpr UINT WM_PICKER_DROPDOWN = WM_USER + 1002;
constexpr UINT WM_PICKER_CLOSEUP = WM_USER + 1003;
constexpr UINT WM_PICKER_SELENDOK = WM_USER + 1004;
constexpr UINT WM_PICKER_SELENDCANCEL = WM_USER + 1005;

class CColourPopup;

class CColourPicker : public CButton {
  VEL_DECLARE_DYNCREATE(CColourPicker)
  VEL_DECLARE_COMMAND_TABLE()
 public:
  // What a choice sets.
  static constexpr int kTextMode = 1;
  static constexpr int kBackgroundMode = 2;

  CColourPicker();
  ~CColourPicker() override;

  // Store the colour and, with a window, repaint it at once.
  void SetBkColour(COLORREF colour);
  void SetTextColour(COLORREF colour);
  COLORREF GetBkColour() const { return m_crBackground; }
  COLORREF GetTextColour() const { return m_crText; }
  void SetTransparent(BOOL bTransparent) { m_bTransparent = bTransparent; }
  BOOL IsTransparent() const { return m_bTransparent; }
  void SetSelectionMode(int mode) { m_nSelectionMode = mode; }
  int GetSelectionMode() const { return m_nSelectionMode; }
  // The background colour in the background mode, the text colour in the text mode.
  COLORREF GetColour() const;
  BOOL IsDropped() const { return m_bDropped; }
  // The popup while it is open, or null.
  CColourPopup* GetPopup() const { return m_pPopup; }
  // The popup's window went (after a choice, or with the picker's window).
  void OnPopupGone(CColourPopup* pPopup);

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- fields, in the order of the picker's definition
  BOOL m_bTransparent = FALSE;
  BOOL m_bDropped = FALSE;
  COLORREF m_crBackground;
  COLORREF m_crText;
  int m_nSelectionMode = kBackgroundMode;
  CRect m_rcArrow;  // client coordinates

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

 private:
  // The reflected click: the popup opens below the button.
  void OnClicked();
  // The button's height and its arrow's place from the system's edge and thumb sizes.
  void SetWindowSize();
  void SetColour(COLORREF colour);
  LRESULT OnSelEndOK(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelEndCancel(WPARAM wParam, LPARAM lParam);
  void TellParent(UINT message, COLORREF colour);

  CColourPopup* m_pPopup = nullptr;
};
