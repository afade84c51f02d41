#include "platform/framework/control_impl.h"

#include <QPainter>
#include <algorithm>

#include "platform/framework/button.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/static_ctrl.h"
#include "platform/gdi/image_dc.h"

namespace vel {

void NotifyParent(CWnd* pCtrl, UINT nCode) {
  if (CWnd::FromHandle(pCtrl) == nullptr) return;
  CWnd* parent = pCtrl->GetParent();
  if (CWnd::FromHandle(parent) == nullptr) return;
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
  std::sort(out.begin(), out.end(), [](CWnd* a, CWnd* b) { return a->Impl()->serial < b->Impl()->serial; });
  return out;
}

void SetControlWidget(CWnd* pCtrl, QWidget* w) {
  pCtrl->Impl()->widget = w;
  pCtrl->Impl()->client = w;
  pCtrl->Impl()->hasBackImage = false;
}

void PaintOwnerDrawn(CWnd* pCtrl, QWidget* w, UINT ctlType, UINT itemState) {
  QImage image(std::max(1, w->width()), std::max(1, w->height()), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    CImageDC dc(&image);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ctlType;
    dis.CtlID = static_cast<UINT>(pCtrl->GetDlgCtrlID());
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = itemState | (w->isEnabled() ? 0 : ODS_DISABLED) | (w->hasFocus() ? ODS_FOCUS : 0);
    dis.hwndItem = pCtrl;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = RECT{0, 0, image.width(), image.height()};
    if (auto* b = dynamic_cast<CButton*>(pCtrl))
      b->DrawItem(&dis);
    else if (auto* s = dynamic_cast<CStatic*>(pCtrl))
      s->DrawItem(&dis);
  }
  QPainter p(w);
  p.drawImage(0, 0, image);
}

}  // namespace vel
