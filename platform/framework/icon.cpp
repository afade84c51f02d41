/*
 * Keeps PNG bytes by resource id in one mutex-guarded map and turns them into window icons on
 * demand. ApplyIcon works on a copy taken under the lock and decodes it afterwards, so decoding
 * and the widget calls run with the mutex free.
 */
#include "platform/framework/icon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <map>
#include <mutex>

#include "platform/framework/wnd.h"
#include "platform/framework/wnd_impl.h"

namespace {

struct Icons {
  std::mutex mutex;
  std::map<UINT, std::string> bytes;
};

Icons& Registry() {
  static Icons icons;
  return icons;
}

}  // namespace

BOOL RegisterIconResource(UINT nID, const BYTE* pngBytes, size_t size) {
  if (pngBytes == nullptr || size == 0) return FALSE;
  QImage probe;
  // A trial decode whose picture is discarded; bytes that fail it leave an earlier icon of the id
  // in place.
  if (!probe.loadFromData(pngBytes, static_cast<int>(size), "png")) return FALSE;
  std::lock_guard lock(Registry().mutex);
  Registry().bytes[nID] = std::string(reinterpret_cast<const char*>(pngBytes), size);
  return TRUE;
}

std::string vel::IconResourceBytes(UINT nID) {
  std::lock_guard lock(Registry().mutex);
  auto it = Registry().bytes.find(nID);
  return it == Registry().bytes.end() ? std::string() : it->second;
}

void vel::ApplyIcon(CWnd* pWnd, UINT nID) {
  if (pWnd == nullptr || pWnd->Impl() == nullptr || pWnd->Impl()->widget == nullptr) return;
  const std::string png = IconResourceBytes(nID);
  if (png.empty()) return;
  QPixmap pixmap;
  if (!pixmap.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<uint>(png.size()), "png"))
    return;
  const QIcon icon(pixmap);
  QWidget* w = pWnd->Impl()->widget;
  w->setWindowIcon(icon);
  // Under a plain QCoreApplication the cast gives null and the program-wide icon is not set.
  if (w->isWindow() && qobject_cast<QApplication*>(QCoreApplication::instance()))
    QApplication::setWindowIcon(icon);
}
