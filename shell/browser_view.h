// What the start page's browsers share: a page drawn like the start page (one picture centred in
// the main frame, Back and Next lit under the mouse, with their tips), a list of 150 x 100
// thumbnails made from the preview pictures stored in the documents of one folder, and the one
// document previewed at a time (opened without a window, for its preview only), which Next hands
// to the main frame. The sample browser and the browser of the user's own documents derive from it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/framework/form_view.h"
#include "platform/framework/image_list.h"
#include "platform/framework/list_box.h"
#include "platform/framework/list_ctrl.h"
#include "platform/framework/tool_tip_ctrl.h"

class CBitmap;
class CDC;
class CDrawDoc;
class CImageBitmap;

// Back and Next in pixels of the browsers' picture (left, top, right, bottom).
extern const RECT BrowserButtonRects[2];

// Where a stored preview of width x height sits inside the 150 x 100 thumbnail frame. False for a
// picture without width or height, which gets the empty frame.
bool FitThumbnail(int width, int height, CRect* pPlace);

class CBrowserView : public CFormView {
  VEL_DECLARE_DYNAMIC(CBrowserView)
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDC_FRAME = 1396;
  static constexpr UINT IDC_THUMBNAILS = 1816;
  static constexpr UINT IDB_THUMBNAIL_FRAME = 471;
  static constexpr int kThumbWidth = 150, kThumbHeight = 100;

  // One control's place, in pixels from the layout origin.
  struct ControlPlace {
    UINT id;
    RECT rect;
  };

  CBrowserView(UINT nIDTemplate, UINT nToolId);
  ~CBrowserView() override;

  void OnDraw(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Takes the previewed document on into the editor; nothing without one.
  virtual void OnNext() = 0;
  // Back to the start page; the previewed document is closed.
  void OnBack();
  // The button (0 Back, 1 Next) under a point of the view, -1 for none.
  int HitButton(CPoint point) const;
  // Where the picture's top left is drawn, from the main frame's client area now.
  CPoint PictureOrigin() const;

  // Builds a thumbnail for each name of the file list, in the thumbnail list sorted by name.
  void FillThumbnails();
  // The thumbnail of one document: its stored preview fitted into the frame picture, or the empty
  // frame for a document without one (or one that cannot be read: *pUnreadable is set then).
  std::unique_ptr<CBitmap> MakeThumbnail(const std::string& path, bool* pUnreadable = nullptr);
  // Selects thumbnail k and previews its document (nothing for an empty folder).
  void SelectThumbnail(int k);
  // Previews the document of thumbnail k (which becomes the current thumbnail).
  void PreviewThumbnail(int k);
  void ClosePreview();
  // Replaces a document read for its preview only by the whole document; FALSE when that cannot
  // be read (nothing is previewed then).
  BOOL ReadPreviewInFull();

  // The thumbnail under the point of a click notification, -1 for none.
  int ThumbnailAt(const NMHDR* pHdr) const;
  void OnClickThumbnail(NMHDR* pHdr, LRESULT* pResult);
  virtual void OnDblclkThumbnail(NMHDR* pHdr, LRESULT* pResult);

  CListCtrl m_thumbnails;
  CListBox m_fileList;
  CImageList m_images;
  BOOL m_bInitialised = FALSE;
  int m_hover[2]{};
  RECT m_buttons[2]{};
  std::unique_ptr<CImageBitmap> m_pBase;  // "vellora_<n>_D.png": the page as shown normally
  std::unique_ptr<CImageBitmap> m_pLit;   // "vellora_<n>_U.png": the buttons lit
  CDrawDoc* m_pPreviewDoc = nullptr;      // the previewed document, opened without a window
  BOOL m_bPreviewOnly = FALSE;            // it was read up to its preview picture only
  std::string m_currentFolder;            // ends in a separator
  std::string m_currentFile;
  std::vector<std::string> m_names;    // the thumbnails' texts in their (sorted) order
  std::set<std::string> m_unreadable;  // names of the documents whose file cannot be read at all
  int m_nCurrentThumbnail = -1;
  CToolTipCtrl m_tipBack, m_tipNext;

 protected:
  // Loads the two pictures of button number n from the image folder (none, or the base alone,
  // when they are missing).
  void LoadPictures(int n);
  // The picture's size, or 483 x 387 without it.
  CSize PictureSize() const;
  // Scroll sizes, tips and the first layout: the common start of OnInitialUpdate.
  void InitialisePage();
  void PlaceControls();
  // The file list's control id and the places of this browser's controls.
  virtual UINT FileListId() const = 0;
  virtual std::vector<ControlPlace> ControlPlaces() const = 0;
  // The template's controls that the page keeps hidden.
  virtual std::vector<UINT> HiddenControls() const = 0;
  // Shows the folder's documents (the file list must hold their names).
  void ShowFolder();
  CRect MainClientRect() const;

 private:
  void PaintButton(int button, CImageBitmap* pPicture);
  void PaintWhole();
  UINT m_nToolId;
};
