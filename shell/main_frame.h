// The main frame: the program's window. It keeps the application mode (start page, the browsers,
// the drawing editor), owns the control bars and restores and saves its placement and their layout,
// runs the clock and the autosave countdown of the status bar, and carries the frame-wide drawing
// defaults that tools, texts and dialogs read.
//
// The class is one, its code several files along its seams:
//   main_frame.cpp           construction, creation of the bars, placement and bar layout, closing
//   main_frame_commands.cpp  the bar commands, dropped files, recent files, close all, help
//   main_frame_modes.cpp     the application modes and the start page's size limits
//   main_frame_defaults.cpp  the drawing defaults, the view defaults and the line-width commands
//   main_frame_status.cpp    the clock, the autosave and the palette files
//   main_frame_tool_bars.cpp the tools' own bars and the rectangles of their buttons
//   main_frame_presentation.cpp  the presentation mode
//   main_frame_label_bar.cpp the label bar and the label menu's commands
//
// The current colours and line width, which the colour bar and the tools read, live here too.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "dialogs/fit_frame_dlg.h"
#include "labels/label_tool_bar.h"
#include "platform/framework/mdi_frame_wnd.h"
#include "platform/framework/ole_data.h"
#include "platform/framework/rich_edit_ctrl.h"
#include "shell/color_bar.h"
#include "shell/color_tool_bar.h"
#include "shell/main_status_bar.h"
#include "shell/text_tool_bar.h"
#include "shell/tool_box_bar.h"

class CCmdUI;
class CChildFrame;
class CDrawView;
class CDocument;

class CMainFrame : public CMDIFrameWnd {
  VEL_DECLARE_DYNCREATE(CMainFrame)
  VEL_DECLARE_COMMAND_TABLE()
 public:
  // Bar ids.
  static constexpr UINT kIdTextBar = 4500;
  static constexpr UINT kIdStandardBar = 4501;
  static constexpr UINT kIdLabelBar = 4502;
  static constexpr UINT kIdColorBar = 4504;
  static constexpr UINT kIdToolBox = 425;
  // The tools' bars: basic shapes, figure shapes, painting, node editing, the other tools.
  static constexpr UINT kIdBasicShapeBar = 4506;
  static constexpr UINT kIdFigureShapeBar = 4507;
  static constexpr UINT kIdPaintBar = 4508;
  static constexpr UINT kIdNodeBar = 4509;
  static constexpr UINT kIdOtherToolsBar = 4510;
  // The one-second timer on the status bar.
  static constexpr UINT_PTR kClockTimer = 2;

  CMainFrame();
  ~CMainFrame() override;

  // ---- state, in the order of the frame's definition
  int m_cxFormMin = 0;  // the start page's picture: the smallest client size of a browser page
  int m_cyFormMin = 0;
  int m_nAppMode = -1;         // 0 start page, 1 samples, 2 calendar, 3 drawing editor, 4 own documents
  WINDOWPLACEMENT m_wpNormal;  // the placement before the presentation
  BOOL m_bPresentation = FALSE;
  // Clock updates to the next autosave (0: autosave off); "SetUp Setion" / "AutoSave Interval(Sec)".
  int m_nAutoSaveCount = 0;
  BOOL m_bSaveInside = FALSE;
  int m_nKnifeWidth = 10;  // 1/1000 mm
  RECT m_rcFullScreen{0, 0, 0, 0};
  int m_nStartPageChoice = 0;
  CRichEditCtrl m_wndInPlaceEdit;  // the text-box tool's editor, control 33230 (made by the tool)
  // Defaults of a new drawing window ("SetUp Setion" and "CharInfo Section", read at creation).
  BOOL m_bViewGrid = TRUE;
  int m_nGridSize = 5000;  // document units
  BOOL m_bSnapGrid = TRUE;
  int m_nSnapGridGap = 10;  // client pixels
  BOOL m_bSnapGuide = TRUE;
  int m_nSnapGuideGap = 10;
  int m_nTextAlign = 0;
  int m_nTextDirection = 1;  // 1 horizontal, 0 vertical
  CToolBoxBar m_wndToolBox;
  CTextToolBar m_wndTextBar;
  CColorToolBar m_wndStandardBar;
  CLabelToolBar m_wndLabelBar;
  BOOL m_bPasteIntoNewDoc = FALSE;  // the next new drawing pastes m_newDocData
  // The objects a drawing view hands to the new drawing it asks for (never the system clipboard,
  // which stays the user's); emptied once pasted.
  COleDataSource m_newDocData;
  CMainStatusBar m_wndStatusBar;
  // The bars 4506 to 4510, and a sixth that is never made (no bar carries the paint tool's button).
  CColorToolBar m_wndToolBars[6];
  CColorBar m_wndColorBar{this};
  // The modeless fit-to-frame dialog: one for the program, its window made on each opening.
  CFitFrameDlg m_fitFrameDlg;

  // ---- creation, placement and bar layout (main_frame.cpp)
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnClose() override;
  // TRUE and the placement when "Settings" / "WindowPos" holds exactly ten numbers.
  BOOL ReadWindowPlacement(WINDOWPLACEMENT* pwp);
  void WriteWindowPlacement(const WINDOWPLACEMENT* pwp);
  // TRUE when the bar layout saved under the name names only bars this frame has.
  BOOL CheckBarState(const char* lpszProfileName);
  BOOL CreateFontBar();
  BOOL CreateStandardBar();
  BOOL CreateToolPalette();
  BOOL CreateColorBar();
  BOOL CreateStatusBar();
  // ---- the tools' bars (main_frame_tool_bars.cpp)
  // Makes the five bars 4506 to 4510, hidden and docked nowhere; FALSE when one cannot be made.
  BOOL CreateToolBars();
  // The bars 4506, 4507, 4509 and 4510 shown or hidden (the paint bar keeps its state).
  void ShowToolBars(BOOL bShow);
  // The screen rectangle of a control of the tool palette; FALSE when it has none of that id.
  BOOL GetToolButtonRect(UINT nID, RECT* pRect);
  // Marks the tool palette's button of a tool command as the one chosen in its group.
  void CheckToolBoxButton(UINT nID);
  // ---- the label bar and its commands (main_frame_label_bar.cpp)
  // Makes the label bar (4502, tool bar 414 with its field list), hidden; FALSE when it fails.
  BOOL CreateLabelBar();
  // TRUE: the label bar shows the active drawing view's label source (its field list refilled);
  // FALSE: it is hidden.
  void UpdateLabelBar(BOOL bShow);
  void OnViewLabelBar();
  void OnUpdateViewLabelBar(CCmdUI* pCmdUI);
  void OnFixObjects();
  void OnUpdateFixObjects(CCmdUI* pCmdUI);
  void OnHideLabels();
  void OnUpdateHideLabels(CCmdUI* pCmdUI);
  void OnLabelPreview();
  void OnUpdateLabelPreview(CCmdUI* pCmdUI);
  void OnLabelQuery();
  void OnUpdateLabelQuery(CCmdUI* pCmdUI);
  void OnTemplateEdit();
  void OnUpdateTemplateEdit(CCmdUI* pCmdUI);
  void OnSelectDatabase();
  void OnUpdateSelectDatabase(CCmdUI* pCmdUI);
  void OnQueryResult();
  void OnUpdateQueryResult(CCmdUI* pCmdUI);

  // ---- commands (main_frame_commands.cpp)
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDropFiles(const std::vector<std::string>& paths) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnCloseAllWindows();
  // The drawing view's panes while no drawing view is active.
  void OnUpdateDrawingPane(CCmdUI* pCmdUI);
  // The Window menu is the one that holds "ｳｨﾝﾄﾞｳを閉じる": the list of open windows follows it.
  CMenu* GetWindowMenuPopup(CMenu* pMenuBar) const override;
  void OnHelp();
  void OnBarCommand(UINT nID);
  void OnUpdateBarCommand(CCmdUI* pCmdUI);
  void OnViewRulers();
  void OnUpdateViewRulers(CCmdUI* pCmdUI);
  // Label commands come with their part: disabled until then.

  // ---- application modes (main_frame_modes.cpp)
  // Switches to the mode (0 to 4; 5 asks for the drawing editor with a new drawing when no window is
  // left), acting on the mode it leaves; other values are ignored.
  void SwitchMode(int mode);
  // The main bar set (tool palette, text bar, standard bar, colour bar, status bar); TRUE.
  BOOL ShowMainBars(BOOL bShow);
  void EnterFormMode(BOOL bUnused = TRUE);
  void OnHome();
  void SetStartPageChoice(int choice) { m_nStartPageChoice = choice; }
  int GetStartPageChoice() const { return m_nStartPageChoice; }
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
  // The drawing window covers the screen and shows one page at a time.
  BOOL IsPresentationMode() const { return m_bPresentation; }
  // ---- the presentation (main_frame_presentation.cpp)
  // F8 (33166): the active drawing window's presentation on, or off again (the placement, the main
  // bar set, the rulers and the page tabs come back; the tools' bars stay hidden).
  void OnPresentationMode();
  void OnUpdatePresentationMode(CCmdUI* pCmdUI);

  // ---- drawing defaults (main_frame_defaults.cpp)
  void LoadSettings();
  // Copies the grid, snap and text-layout defaults into a new drawing view.
  void CopyViewDefaults(CDrawView* pView) const;
  // Writes "Text Align" and "Text GaroSero" back (at closing).
  void SaveTextSettings();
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
  // Tells the colour bar which drawing view the user works in (the one that took the focus last,
  // null when it goes): its clicks and its line menu serve that view.
  void SetColorBarView(CDrawView* pView) { m_wndColorBar.m_pView = pView; }
  // The character height h as the size (h, h), in document units.
  CSize* GetFontSize(CSize* pSize) const;
  int GetFontHeight() const { return m_wndTextBar.GetHeightValue(); }
  void SetFontHeight(int height) { m_wndTextBar.SetHeightValue(height); }
  // Copies the selected face (32 bytes of the documents' code page, zero-terminated); the buffer
  // stays as it is when no face is selected.
  void GetFontFaceName(char* pFace) const;
  void GetFontFaceString(std::string& face) const { face = m_wndTextBar.m_faceName; }
  // The text bar has no second face list: index 0 and an empty name.
  int GetJapaneseFontIndex() const { return 0; }
  void GetJapaneseFontName(char* pName, int) const {
    if (pName) *pName = '\0';
  }
  // The index of the face list's selection (-1 when none is selected), and the face of the
  // list's item at an index (code-page bytes, zero-terminated; empty for an index the list does
  // not have). The face, not the item's text, which may add the script in parentheses.
  int GetEnglishFontIndex() const;
  void GetEnglishFontName(char* pName, int index) const;
  // Selects the face when the text bar offers it (by its whole name, ignoring case).
  void SelectFontFace(const std::string& face);
  BOOL GetSaveInside() const { return m_bSaveInside; }
  // Changes "SaveInside" and writes the profile at once.
  void SetSaveInside(BOOL bSaveInside);
  // The line widths 28672 (a width of the user's own) to 28686: the remembered command has the
  // radio mark.
  void OnLineWidthPreset(UINT nID);
  // A width of the user's own, from its dialog.
  void OnLineWidthCustom();
  void OnUpdateLineWidth(CCmdUI* pCmdUI);
  UINT GetLineWidthCommand() const { return m_nLineWidthCommand; }

  // ---- status bar, clock, autosave and palettes (main_frame_status.cpp)
  // The clock pane's update: the time, and one step of the autosave countdown.
  void OnUpdateClock(CCmdUI* pCmdUI);
  // Writes an autosave copy of every modified drawing.
  void AutoSaveDocuments();
  // Where a document's autosave copy goes.
  static std::string AutoSavePath(CDocument* pDoc);
  void OnOpenPalette();
  void OnSavePalette();
  // The palette file's 142 colours read into the profile ("User Color Section"), or written from
  // it; FALSE when the file cannot be opened or is no palette file (nothing is stored then).
  BOOL ReadPaletteFile(const std::string& path);
  BOOL WritePaletteFile(const std::string& path);

  // The current drawing state, which the colour bar shows and sets.
  COLORREF m_currentFillColor = 0xFFFFFF;
  COLORREF m_currentLineColor = 0;
  BOOL m_bNoFill = FALSE;
  BOOL m_bNoLine = FALSE;
  LONG m_currentLineWidth = 1;  // document units
  int m_currentPenStyle = 0;    // PS_SOLID
  UINT m_nLineWidthCommand = 28673;

 private:
  friend class CMainStatusBar;
  static void OnTimerTick(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
  // The active drawing window and its view, which the presentation shows; false for none.
  bool GetPresentationWindow(CChildFrame*& pChild, CDrawView*& pView);
  void EnterPresentation(CChildFrame* pChild, CDrawView* pView);
  // Closes the document of the active start page or browser page (its frame goes with it).
  void CloseActiveFormDocument();
  // The bars of the main bar set that exist.
  std::vector<CControlBar*> MainBars();
  // Autosave copies that could not be written are reported once each.
  std::set<std::string> m_autoSaveFailures;
};

// The screen rectangle of the bar's button of the command, moved 6 pixels to the left; FALSE when
// the bar has no such button.
BOOL GetToolBarButtonRect(CToolBar* pBar, UINT nID, RECT* pRect);

// The application's main window when it is the main frame, else null.
CMainFrame* GetMainFrame();
// The current line width, 0 without a main frame.
LONG CurrentLineWidth();
