// The fit-to-frame dialog ("ﾌﾚｰﾑに合わせる", template 151): modeless, one object of the main frame
// for the program's whole life, its window made on each opening and destroyed on each closing.
// One of 24 shape buttons puts a red frame of that shape over the object to warp and hands the
// frame to the view's node-edit tool, so that its nodes and handles can be dragged while the
// dialog stays open; "確定" warps the object into the frame as it then is (one undo step, the
// object replaced by the warped path, the shape recorded on it). "ｷｬﾝｾﾙ", the close box and the
// command chosen again take the frame away and leave the document as it was.
//
// The dialog holds pointers into the view's document only while its window exists: it is
// cancelled as soon as anything else may change what they point at (its view going or losing
// the activation, an editing action, undo or redo, a page change, the page cleared), and apply
// checks that the frame and the object are still shown on the page before it touches them.
#pragma once

#include <array>
#include <list>

#include "platform/framework/bitmap_button.h"
#include "platform/framework/dialog.h"

class CDrawObj;
class CDrawView;
class CObjPoly;

class CFitFrameDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 151;
  static constexpr int kShapeCount = 24;
  // The buttons' control ids in the order of their pictures FRAME01 ... FRAME24, and the shape
  // number each one builds (the last four are not their position).
  static const std::array<UINT, kShapeCount> kButtonIds;
  static const std::array<int, kShapeCount> kButtonShapes;

  CFitFrameDlg();
  ~CFitFrameDlg() override;

  // The view's command: closes an open dialog (as Cancel), else opens it over the view.
  void Toggle(CDrawView* pView);
  BOOL IsOpen() const { return GetSafeHwnd() != nullptr; }
  // Something is about to change the view's document or leave the view: an open dialog of that
  // view is cancelled (not while the dialog applies its own change).
  void OnViewChanging(CDrawView* pView);

  // Builds and shows the frame of the shape over the object to warp; FALSE, nothing changed,
  // when the view's selection does not allow it.
  BOOL SelectFrame(int shape);
  void EnableApply(BOOL bEnable);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL DestroyWindow() override;

  CDrawView* GetView() const { return m_pView; }
  CObjPoly* GetFrame() const { return m_pFrame; }
  const std::list<CDrawObj*>& GetTargets() const { return m_targets; }
  int GetShape() const { return m_nShape; }
  const RECT& GetFrameRect() const { return m_frameRect; }
  bool IsApplying() const { return m_bApplying; }

  // ---- state, in the order of the dialog's definition
  CDrawView* m_pView = nullptr;    // the view that opened the dialog
  CObjPoly* m_pFrame = nullptr;    // the frame shown in the document, or none
  std::list<CDrawObj*> m_targets;  // the objects to warp, in the order collected; not owned
  int m_nShape = 0;                // the shape of the frame shown
  RECT m_frameRect{0, 0, 0, 0};    // what the frame was built over, document units
  std::array<CBitmapButton, kShapeCount> m_buttons;

 private:
  void OnShapeButton(UINT nID);
  // Takes the frame off the page (its area repainted) and frees it.
  void RemoveFrame();
  // The frame and the object to warp are still shown on the view's current page.
  bool TargetsStillThere() const;
  // Empties the targets, returns the view to the select tool and destroys the window.
  void Finish();
  bool m_bApplying = false;
  bool m_bDocWasModified = false;
};
