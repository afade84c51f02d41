// The desktop window (the screen as a window) and the DCs windows lend out with GetDC.
#include <QGuiApplication>
#include <QScreen>
#include <map>
#include <memory>

#include "platform/framework/paint_dc.h"
#include "platform/framework/wnd_impl.h"

namespace {

// A hidden top-level window the size of the primary screen. It takes no input and is never
// destroyed; what is drawn on its DC goes nowhere visible.
class DesktopWnd : public CWnd {
 public:
  BOOL DestroyWindow() override { return FALSE; }
  void Fit() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect r = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    QWidget* w = m_pImpl->widget;
    if (w && w->geometry() != r) {
      w->setGeometry(r);
      m_pImpl->SyncBackImage();
    }
  }

 protected:
  void OnPaint() override {
    PAINTSTRUCT ps;
    BeginPaint(&ps);
    EndPaint(&ps);
  }
};

std::map<CDC*, CWnd*>& LentDCs() {
  static std::map<CDC*, CWnd*> dcs;
  return dcs;
}

}  // namespace

CWnd* CWnd::GetDesktopWindow() {
  // Made once and kept for the life of the program.
  static DesktopWnd* desktop = nullptr;
  if (desktop == nullptr || CWnd::FromHandle(desktop) == nullptr) {
    vel::EnsureQtApplication();
    desktop = new DesktopWnd;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect r = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    desktop->CreateEx(0, nullptr, "", WS_POPUP, CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1),
                      nullptr, 0);
    if (QWidget* w = desktop->Impl()->widget) w->setAttribute(Qt::WA_DontShowOnScreen);
  }
  desktop->Fit();
  return desktop;
}

CDC* CWnd::GetDC() {
  if (m_hWnd == nullptr) return nullptr;
  auto* dc = new CClientDC(this);
  LentDCs()[dc] = this;
  return dc;
}

int CWnd::ReleaseDC(CDC* pDC) {
  auto it = LentDCs().find(pDC);
  if (it == LentDCs().end() || it->second != this) return 0;
  LentDCs().erase(it);
  delete pDC;
  return 1;
}
