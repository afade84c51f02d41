/*
 * Holds what the kinds of controls share: attaching the Qt widget and its bridge, notifying the
 * parent, owner drawing, the common edit messages and turning a LOGFONT into a QFont. The owner
 * functions fill a record, send it to the parent or, without a live parent, to the control's own
 * OnChildNotify, and then use what was drawn, written into the record or returned. Drawing goes
 * into the control's back image unless the caller names another target.
 */
#include "platform/framework/control_impl.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <type_traits>

#include "platform/fonts/realized_font.h"
#include "platform/framework/control_bridge.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/sys_metrics.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/image_dc.h"

namespace vel {

void NotifyParent(CWnd* pCtrl, UINT nCode) {
  if (CWnd::FromHandle(pCtrl) == nullptr) return;
  CWnd* parent = pCtrl->GetParent();
  if (CWnd::FromHandle(parent) == nullptr) return;
  // The control's id is in the low word and the code in the high word: id 5 with EN_SETFOCUS
  // (0x0100) gives 0x01000005.
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(pCtrl->GetDlgCtrlID(), nCode), reinterpret_cast<LPARAM>(pCtrl));
}

QWidget* ControlParentWidget(CWnd* pCtrl, const CREATESTRUCT& cs) {
  (void)pCtrl;
  CWnd* parent = CWnd::FromHandle(cs.hwndParent);
  return parent ? parent->Impl()->client.data() : nullptr;
}

std::vector<CWnd*> ChildrenInOrder(CWnd* pParent) {
  std::vector<CWnd*> out;
  for (CWnd* w : LiveWindows())
    if (w->Impl()->parent == pParent) out.push_back(w);
  // The result is ordered by serial, so it does not depend on the order in which LiveWindows lists
  // the windows.
  std::sort(out.begin(), out.end(), [](CWnd* a, CWnd* b) { return a->Impl()->serial < b->Impl()->serial; });
  return out;
}

void SetControlWidget(CWnd* pCtrl, QWidget* w, QWidget* client) {
  WndImpl* impl = pCtrl->Impl();
  // Controls write in the dialog font (IPAPGothic 9 pt at 96 dpi), whatever the desktop's.
  static const QFont dialogFont = QtFontOf(MessageFont());
  w->setFont(dialogFont);
  impl->widget = w;
  impl->client = client ? client : w;
  impl->hasBackImage = true;
  // A scroll area paints its content in its viewport: only a plain widget's paint events are the
  // control's WM_PAINT.
  const bool paints = impl->client == w;
  // The bridge is not leaked: it becomes a child of w and stores itself in impl. It reads
  // impl->client while it is built, so the client must be set first.
  new ControlBridge(impl, w, {impl->client.data()}, paints);
}

namespace {

// The font a control's owner-drawing context starts with: the control's own (SetFont), else the
// dialog font its widget writes in.
CFont* OwnerDrawFont(CWnd* pCtrl) {
  // Kept for the life of the program (static objects may still draw at exit).
  static CFont* dialogFont = [] {
    auto* f = new CFont;
    const LOGFONT lf = MessageFont();
    f->CreateFontIndirect(&lf);
    return f;
  }();
  return pCtrl->GetFont() ? pCtrl->GetFont() : dialogFont;
}

// Sends WM_DRAWITEM for the record to the control's parent, or, without a parent, lets the
// control draw itself.
void SendDrawItem(CWnd* pCtrl, DRAWITEMSTRUCT& dis) {
  CWnd* parent = pCtrl->GetParent();
  if (CWnd::FromHandle(parent) != nullptr) {
    parent->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  } else {
    // The record goes to the control itself with the same message, id and pointer, so one handler
    // can serve both ways; the result is not used.
    LRESULT r = 0;
    pCtrl->OnChildNotify(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis), &r);
  }
}

}  // namespace

void PaintOwnerDrawn(CWnd* pCtrl, UINT ctlType, UINT itemState) {
  QImage* back = BackImage(pCtrl);
  QWidget* w = pCtrl->Impl()->widget;
  if (back == nullptr || w == nullptr) return;
  // The whole control is drawn now, so no part of it still waits for a paint.
  pCtrl->Impl()->update = QRegion();
  CImageDC dc(back);
  dc.SelectObject(OwnerDrawFont(pCtrl));
  DRAWITEMSTRUCT dis;
  dis.CtlType = ctlType;
  dis.CtlID = static_cast<UINT>(pCtrl->GetDlgCtrlID());
  dis.itemAction = ODA_DRAWENTIRE;
  // The caller gives the state it knows, such as pressed; disabled and focused are added from the
  // widget.
  dis.itemState = itemState | (w->isEnabled() ? 0 : ODS_DISABLED) | (w->hasFocus() ? ODS_FOCUS : 0);
  dis.hwndItem = pCtrl;
  dis.hDC = dc.GetSafeHdc();
  dis.rcItem = RECT{0, 0, back->width(), back->height()};
  SendDrawItem(pCtrl, dis);
}

void DrawOwnerItem(CWnd* pCtrl, UINT ctlType, int itemID, UINT itemState, ULONG_PTR itemData,
                   const QRect& rcItem, QImage* target) {
  if (CWnd::FromHandle(pCtrl) == nullptr) return;
  QImage* back = target ? target : BackImage(pCtrl);
  if (back == nullptr) return;
  CImageDC dc(back);
  dc.SelectObject(OwnerDrawFont(pCtrl));
  // QRect's right and bottom name the last pixel inside, while a RECT ends one past it: an item at
  // x 0 with width 50 has right() 49 and needs 50 here.
  const RECT rc{rcItem.left(), rcItem.top(), rcItem.right() + 1, rcItem.bottom() + 1};
  // The clip keeps a handler from drawing over neighbouring items. The item is then cleared to
  // white, so nothing of its earlier look remains where the handler draws nothing.
  dc.IntersectClipRect(&rc);
  dc.FillSolidRect(&rc, RGB(255, 255, 255));
  DRAWITEMSTRUCT dis;
  dis.CtlType = ctlType;
  dis.CtlID = static_cast<UINT>(pCtrl->GetDlgCtrlID());
  dis.itemID = static_cast<UINT>(itemID);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = itemState;
  dis.hwndItem = pCtrl;
  dis.hDC = dc.GetSafeHdc();
  dis.rcItem = rc;
  dis.itemData = itemData;
  SendDrawItem(pCtrl, dis);
}

int MeasureOwnerItem(CWnd* pCtrl, UINT ctlType, int itemID, ULONG_PTR itemData, int fallback) {
  if (CWnd::FromHandle(pCtrl) == nullptr) return fallback;
  MEASUREITEMSTRUCT mis;
  mis.CtlType = ctlType;
  mis.CtlID = static_cast<UINT>(pCtrl->GetDlgCtrlID());
  mis.itemID = static_cast<UINT>(itemID);
  mis.itemWidth = static_cast<UINT>(pCtrl->Impl()->widget ? pCtrl->Impl()->widget->width() : 0);
  // The height starts at the fallback, so a parent that ignores the message leaves a usable value.
  // An answer of 0 is replaced by the fallback as well.
  mis.itemHeight = static_cast<UINT>(fallback);
  mis.itemData = itemData;
  CWnd* parent = pCtrl->GetParent();
  if (CWnd::FromHandle(parent) != nullptr) {
    parent->SendMessage(WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  } else {
    LRESULT r = 0;
    pCtrl->OnChildNotify(WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis), &r);
  }
  return mis.itemHeight > 0 ? static_cast<int>(mis.itemHeight) : fallback;
}

int CompareOwnerItems(CWnd* pCtrl, UINT ctlType, int item1, ULONG_PTR data1, int item2, ULONG_PTR data2) {
  COMPAREITEMSTRUCT cis;
  cis.CtlType = ctlType;
  cis.CtlID = static_cast<UINT>(pCtrl->GetDlgCtrlID());
  cis.hwndItem = pCtrl;
  cis.itemID1 = static_cast<UINT>(item1);
  cis.itemData1 = data1;
  cis.itemID2 = static_cast<UINT>(item2);
  cis.itemData2 = data2;
  CWnd* parent = pCtrl->GetParent();
  // Without an answer from OnChildNotify the result stays 0, which makes the two items equal.
  LRESULT r = 0;
  if (CWnd::FromHandle(parent) != nullptr)
    r = parent->SendMessage(WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis));
  else
    pCtrl->OnChildNotify(WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis), &r);
  return static_cast<int>(r);
}

int CompareItemData(const COMPAREITEMSTRUCT* lpCIS) {
  if (lpCIS == nullptr) return 0;
  // Comparing is safer than subtracting, because the data is unsigned and pointer-sized and a
  // difference might not fit an int. Data 3 against 5 gives -1.
  return lpCIS->itemData1 < lpCIS->itemData2 ? -1 : lpCIS->itemData1 > lpCIS->itemData2 ? 1 : 0;
}

namespace {
// The calls one kind of edit widget shares with the others.
template <class Edit>
bool EditMessage(Edit* e, UINT message, LRESULT* pResult) {
  // On a read-only edit, cut, paste and undo do nothing but still count as handled; copying works
  // regardless.
  const bool writable = !e->isReadOnly();
  *pResult = 0;
  switch (message) {
    case WM_COPY:
      e->copy();
      return true;
    case WM_CUT:
      if (writable) e->cut();
      return true;
    case WM_PASTE:
      if (writable) e->paste();
      return true;
    case WM_UNDO:
      if (writable) {
        // QLineEdit knows its undo state itself, the other two keep it in their document. The
        // branch has to be if constexpr, because QLineEdit has no document() and the other call
        // would not compile for it.
        const bool can = [e] {
          if constexpr (std::is_same_v<Edit, QLineEdit>)
            return e->isUndoAvailable();
          else
            return e->document()->isUndoAvailable();
        }();
        if (can) e->undo();
        *pResult = can;
      }
      return true;
    default:
      return false;
  }
}
}  // namespace

bool EditControlMessage(CWnd* pEdit, UINT message, LRESULT* pResult) {
  LRESULT local = 0;
  // Callers that do not need the result may pass null; the code below can then write to it without
  // further tests.
  if (pResult == nullptr) pResult = &local;
  *pResult = 0;
  QWidget* w = pEdit->Impl()->widget;
  switch (message) {
    // A multi-line edit asks for all keys, so that a dialog leaves it keys such as Enter that it
    // would otherwise act on.
    case WM_GETDLGCODE:
      *pResult = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL |
                 ((pEdit->GetStyle() & ES_MULTILINE) ? DLGC_WANTALLKEYS : 0);
      return true;
    case WM_SETFOCUS:
      NotifyParent(pEdit, EN_SETFOCUS);
      return true;
    case WM_KILLFOCUS:
      NotifyParent(pEdit, EN_KILLFOCUS);
      return true;
    default:
      break;
  }
  // The widget classes share no call for deleting the selection, so this stands apart from
  // EditMessage. textCursor() returns a copy, but removing text through it changes the document
  // itself. A read-only edit takes the message and keeps its text.
  if (message == WM_CLEAR) {
    *pResult = 0;
    if (auto* l = qobject_cast<QLineEdit*>(w); l && !l->isReadOnly()) l->del();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w); p && !p->isReadOnly())
      p->textCursor().removeSelectedText();
    if (auto* t = qobject_cast<QTextEdit*>(w); t && !t->isReadOnly()) t->textCursor().removeSelectedText();
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
  }
  if (auto* l = qobject_cast<QLineEdit*>(w)) return EditMessage(l, message, pResult);
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return EditMessage(p, message, pResult);
  if (auto* t = qobject_cast<QTextEdit*>(w)) return EditMessage(t, message, pResult);
  return false;
}

QFont QtFontOf(const LOGFONT& lf) {
  QFont f;
  auto realized = CRealizedFont::Create(lf);
  // A negative height is the character height in pixels: -12 gives 12. For zero or a positive
  // height the size comes from the realized font instead, as cell height less internal leading, so
  // 16 less 3 gives 13.
  int px = lf.lfHeight < 0 ? -lf.lfHeight : 0;
  if (realized) {
    f.setFamily(QString::fromStdString(realized->GetFamilyName()));
    const TEXTMETRIC& tm = realized->GetTextMetrics();
    if (px == 0) px = tm.tmHeight - tm.tmInternalLeading;
  }
  // Qt accepts only pixel sizes above 0, and px is still 0 when no font could be realized for a
  // height that is not negative.
  f.setPixelSize(std::max(px, 1));
  // Weights reduce to two: 600 and above become bold, anything below, such as 500, becomes normal.
  f.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  return f;
}

}  // namespace vel
