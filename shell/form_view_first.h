// The start page: one picture with ten buttons drawn into it. Moving the mouse over a button lights
// it up (the button's part of the lit picture is copied over the shown one); a click plays the click
// sound and leads to a kind of work: a new drawing, the user's own documents, the calendar maker,
// or the sample browser of one of seven kinds of design. Escape leaves for the drawing editor.
#pragma once

#include <memory>

#include "platform/framework/form_view.h"

class CImageBitmap;

// The buttons' rectangles in pixels of the picture (left, top, right, bottom).
extern const RECT StartButtonRects[10];

class CFormViewFirst : public CFormView {
  VEL_DECLARE_DYNCREATE(CFormViewFirst)
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 302;
  static constexpr int kButtons = 10;

  CFormViewFirst();
  ~CFormViewFirst() override;

  // Hides the page and asks the main frame for the mode (which closes the page).
  void SwitchTo(int mode);
  // The button whose rectangle holds the point of the picture, -1 for none.
  int HitButton(CPoint picturePoint) const;

  void OnDraw(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // File > Home does nothing on the start page, and shows disabled.
  void OnHome() {}
  void OnUpdateHome(CCmdUI* pCmdUI);

  int m_hover[kButtons]{};  // 1 while the button is drawn lit
  RECT m_rects[kButtons]{};
  CPoint m_origin{0, 0};                    // where the picture's top left is drawn, worked out by each paint
  std::unique_ptr<CImageBitmap> m_pLit;     // "vellora_org.png": the picture in its full colours
  std::unique_ptr<CImageBitmap> m_pDimmed;  // "vellora_dark.png": the picture as shown normally

 private:
  // Copies the button's part of a picture onto the shown page.
  void PaintButton(int button, CImageBitmap* pPicture);
  void PaintWhole();
};
