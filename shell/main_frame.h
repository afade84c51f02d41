// The main frame: the editor's modes and the current drawing state new objects are made with.
#pragma once

#include "platform/framework/mdi_frame_wnd.h"
#include "shell/text_tool_bar.h"

class CDrawView;

class CMainFrame : public CMDIFrameWnd {
  VEL_DECLARE_DYNAMIC(CMainFrame)
 public:
  CMainFrame();
  ~CMainFrame() override;

  // 0 start page ... 3 drawing editor.
  int m_nAppMode = 0;
  void SwitchMode(int mode) { m_nAppMode = mode; }
  // The drawing window covers the screen and shows one page at a time.
  BOOL IsPresentationMode() const { return m_bPresentationMode; }
  BOOL m_bPresentationMode = FALSE;

  // ---- defaults of a new drawing window ("SetUp Setion" and "CharInfo Section", read once)
  void LoadSettings();
  // Copies the grid, snap and text-layout defaults into a new drawing view.
  void CopyViewDefaults(CDrawView* pView) const;
  BOOL m_bViewGrid = TRUE;
  int m_nGridSize = 5000;  // document units
  BOOL m_bSnapGrid = TRUE;
  int m_nSnapGridGap = 10;  // client pixels
  BOOL m_bSnapGuide = TRUE;
  int m_nSnapGuideGap = 10;
  int m_nTextAlign = 0;
  int m_nTextDirection = 1;  // 1 horizontal, 0 vertical
  // Seconds between automatic saves (0: none), and the knife's width in document units; the
  // drawing view sets both after the settings sheet.
  int m_nAutoSaveInterval = 0;
  int m_nKnifeWidth = 10;

  // The current drawing state new objects and characters are made with; a fresh editor starts
  // with a white fill, black lines one unit wide and a solid pen.
  COLORREF GetCurrentFillColor() const { return m_currentFillColor; }
  COLORREF GetCurrentLineColor() const { return m_currentLineColor; }
  BOOL GetNoFill() const { return m_bNoFill; }
  LONG GetCurrentLineWidth() const { return m_currentLineWidth; }
  int GetCurrentPenStyle() const { return m_currentPenStyle; }
  // Takes the two colours as the current fill and line colour; fill mode 0 switches the fill
  // off, 1 switches it on, any other value leaves it.
  void SetCurrentColors(COLORREF fill, COLORREF line, int fillMode);

  // ---- the text tool bar's settings for new characters
  // The character height h as the size (h, h), in document units.
  CSize* GetFontSize(CSize* pSize) const;
  int GetFontHeight() const { return m_wndTextBar.GetHeightValue(); }
  void SetFontHeight(int height) { m_wndTextBar.SetHeightValue(height); }
  // Copies the selected face (32 bytes of the documents' code page, zero-terminated); the buffer
  // stays as it is when no face is selected.
  void GetFontFaceName(char* pFace) const;

  CTextToolBar m_wndTextBar;
  COLORREF m_currentFillColor = 0xFFFFFF;
  COLORREF m_currentLineColor = 0;
  BOOL m_bNoFill = FALSE;
  LONG m_currentLineWidth = 1;  // document units
  int m_currentPenStyle = 0;    // PS_SOLID

  // Pictures of picture fills are stored inside the document (profile "SetUp Setion",
  // "SaveInside"); changing it writes the profile at once.
  BOOL GetSaveInside() const { return m_bSaveInside; }
  void SetSaveInside(BOOL bSaveInside);
  BOOL m_bSaveInside = FALSE;
};

// The application's main window when it is the main frame, else null.
CMainFrame* GetMainFrame();
// The current line width, 0 without a main frame.
LONG CurrentLineWidth();
