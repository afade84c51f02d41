// The calendar maker: the form view of application mode 2. The user picks a calendar design among
// the thumbnails of the documents in the sample folder's "CALENDAR\PREVIEW\" folder, sets a year
// and a month, and goes on with Next: the chosen design becomes a new drawing and the drawing view
// adds that month where the design's layout file says. Back returns to the start page.
//
// The page is drawn like the start page: one picture ("vellora_6_D.png") centred in the main
// frame, with Back and Next lighting up (from "vellora_6_U.png") under the mouse; without the lit
// picture nothing lights up. Thumbnails come from each document's stored preview only; a document
// without a readable preview gets the empty frame. One document is open at a time: the design
// previewed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/form_view.h"
#include "platform/framework/image_list.h"
#include "platform/framework/tool_tip_ctrl.h"
#include "shell/unit_edit.h"

class CDrawDoc;
class CImageBitmap;
class CListBox;
class CListCtrl;
struct NMHDR;

class CFormViewCalendar : public CFormView {
  VEL_DECLARE_DYNCREATE(CFormViewCalendar)
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 135;
  static constexpr UINT IDC_FRAME = 1405;
  static constexpr UINT IDC_YEAR = 1001;
  static constexpr UINT IDC_SPIN_YEAR = 1046;
  static constexpr UINT IDC_MONTH = 1003;
  static constexpr UINT IDC_SPIN_MONTH = 1233;
  static constexpr UINT IDC_FILES = 1394;
  static constexpr UINT IDC_THUMBNAILS = 1816;
  static constexpr int kMaxYear = 3000;
  static constexpr int kThumbWidth = 150, kThumbHeight = 100;

  CFormViewCalendar();
  ~CFormViewCalendar() override;

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnDraw(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Back (0) or Next (1) as a click on its button chooses it.
  void OnBack();
  void OnNext();
  // Makes the thumbnail at the list position current and previews its design.
  void SelectThumbnail(int index);
  void PlaceControls();

  CDrawDoc* m_pPreviewDoc = nullptr;  // the design previewed, read for its preview only
  int m_nYear = 1990, m_nMonth = 1;
  std::string m_folder;              // the preview folder, ending in a backslash
  std::vector<std::string> m_names;  // the thumbnails' names in the list's order
  int m_nCurrent = -1;               // the current thumbnail
  int m_nSavedIndex = 0;             // "Sample Section"/"CalendarFile"
  int m_hover[2]{};                  // 1 while Back or Next is lit
  RECT m_buttons[2]{};               // in pixels of the picture
  CPoint m_origin{0, 0};             // where the picture is drawn
  std::unique_ptr<CImageBitmap> m_pBase, m_pLit;

 private:
  CListCtrl* Thumbnails();
  CListBox* Files();
  void FillThumbnails();
  void Preview(int index);
  void ClosePreview();
  void SaveCalendarSettings();
  void PaintButton(int button, CImageBitmap* pPicture);
  int HitButton(CPoint point) const;
  void OnClickThumbnail(NMHDR* pHdr, LRESULT* pResult);
  void OnDblclkThumbnail(NMHDR* pHdr, LRESULT* pResult);

  BOOL m_bInitialised = FALSE;
  CUnitEdit m_editYear, m_editMonth;
  CImageList m_images;

 public:
  CToolTipCtrl m_tips[2];  // "前へ" over Back, "次へ" over Next
};
