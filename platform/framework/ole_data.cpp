#include "platform/framework/ole_data.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <algorithm>
#include <cctype>

#include "platform/framework/window_seams.h"
#include "platform/framework/wnd_impl.h"

namespace {

std::map<std::string, CLIPFORMAT>& FormatsByName() {
  static std::map<std::string, CLIPFORMAT> m;
  return m;
}
std::map<CLIPFORMAT, std::string>& MimeByFormat() {
  static std::map<CLIPFORMAT, std::string> m;
  return m;
}
std::map<CWnd*, COleDropTarget*>& Targets() {
  static std::map<CWnd*, COleDropTarget*> t;
  return t;
}

QMimeData* ToMime(const std::map<CLIPFORMAT, std::vector<BYTE>>& data) {
  auto* mime = new QMimeData;
  for (const auto& [cf, bytes] : data) {
    const std::string type = vel::ClipboardMimeType(cf);
    if (type.empty()) continue;
    mime->setData(QString::fromStdString(type), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<qsizetype>(bytes.size())));
  }
  return mime;
}

std::map<CLIPFORMAT, std::vector<BYTE>> FromMime(const QMimeData* mime) {
  std::map<CLIPFORMAT, std::vector<BYTE>> out;
  if (mime == nullptr) return out;
  auto take = [&](CLIPFORMAT cf, const QByteArray& b) { out[cf] = std::vector<BYTE>(b.begin(), b.end()); };
  if (mime->hasText()) {
    const QByteArray t = mime->text().toUtf8();
    take(CF_TEXT, t);
    take(CF_UNICODETEXT, t);
  }
  for (const auto& [cf, type] : MimeByFormat())
    if (cf >= 0xC000 && mime->hasFormat(QString::fromStdString(type)))
      take(cf, mime->data(QString::fromStdString(type)));
  return out;
}

DWORD KeyStateOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  DWORD ks = 0;
  if (mods & Qt::ControlModifier) ks |= MK_CONTROL;
  if (mods & Qt::ShiftModifier) ks |= MK_SHIFT;
  if (buttons & Qt::LeftButton) ks |= MK_LBUTTON;
  return ks;
}

DROPEFFECT EffectsOf(Qt::DropActions a) {
  DROPEFFECT e = 0;
  if (a & Qt::CopyAction) e |= DROPEFFECT_COPY;
  if (a & Qt::MoveAction) e |= DROPEFFECT_MOVE;
  if (a & Qt::LinkAction) e |= DROPEFFECT_LINK;
  return e;
}

Qt::DropAction ActionOf(DROPEFFECT e) {
  return (e & DROPEFFECT_MOVE)   ? Qt::MoveAction
         : (e & DROPEFFECT_COPY) ? Qt::CopyAction
         : (e & DROPEFFECT_LINK) ? Qt::LinkAction
                                 : Qt::IgnoreAction;
}

// Turns a window's Qt drag events into the drop target's calls.
class DropFilter : public QObject {
 public:
  explicit DropFilter(COleDropTarget* t) : target_(t) {}
  void Detach() { target_ = nullptr; }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (target_ == nullptr || CWnd::FromHandle(target_->GetWindow()) == nullptr) return false;
    CWnd* wnd = target_->GetWindow();
    switch (e->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* d = static_cast<QDragMoveEvent*>(e);
        // Data without any format of ours (dropped files) takes the window's own path.
        if (FromMime(d->mimeData()).empty()) return false;
        data_.Release();
        COleDataSource src;
        for (auto& [cf, bytes] : FromMime(d->mimeData())) src.CacheGlobalData(cf, bytes);
        data_.Attach(src);
        const CPoint pt(d->position().toPoint().x(), d->position().toPoint().y());
        const DWORD ks = KeyStateOf(d->modifiers(), d->buttons());
        const DROPEFFECT eff = e->type() == QEvent::DragEnter ? target_->OnDragEnter(wnd, &data_, ks, pt)
                                                              : target_->OnDragOver(wnd, &data_, ks, pt);
        const DROPEFFECT allowed = eff & EffectsOf(d->possibleActions());
        if (allowed) {
          d->setDropAction(ActionOf(allowed));
          d->accept();
        } else {
          d->ignore();
        }
        last_ = allowed;
        return true;
      }
      case QEvent::DragLeave:
        target_->OnDragLeave(wnd);
        return true;
      case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        const CPoint pt(d->position().toPoint().x(), d->position().toPoint().y());
        if (last_ != DROPEFFECT_NONE && target_->OnDrop(wnd, &data_, last_, pt)) {
          d->setDropAction(ActionOf(last_));
          d->accept();
        } else {
          d->ignore();
        }
        return true;
      }
      default:
        return false;
    }
  }

 private:
  COleDropTarget* target_;
  COleDataObject data_;
  DROPEFFECT last_ = DROPEFFECT_NONE;
};

}  // namespace

CLIPFORMAT RegisterClipboardFormat(const char* lpszFormat) {
  if (lpszFormat == nullptr || *lpszFormat == '\0') return 0;
  std::string key = lpszFormat;
  // Names compare without regard to case, as the system's do.
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  auto it = FormatsByName().find(key);
  if (it != FormatsByName().end()) return it->second;
  if (FormatsByName().size() >= 0x3FFF) return 0;
  const CLIPFORMAT cf = static_cast<CLIPFORMAT>(0xC000 + FormatsByName().size());
  std::string mime = "application/x-";
  for (char c : key) mime += (c == ' ') ? '-' : c;
  FormatsByName()[key] = cf;
  MimeByFormat()[cf] = mime;
  return cf;
}

namespace vel {

std::string ClipboardMimeType(CLIPFORMAT cf) {
  if (cf == CF_TEXT || cf == CF_UNICODETEXT) return "text/plain";
  auto it = MimeByFormat().find(cf);
  return it == MimeByFormat().end() ? std::string() : it->second;
}

DROPEFFECT DropEffectFromKeyState(DWORD dwKeyState, DROPEFFECT dwAllowed) {
  const bool ctrl = dwKeyState & MK_CONTROL, shift = dwKeyState & MK_SHIFT;
  DROPEFFECT want = ctrl && shift ? DROPEFFECT_LINK : ctrl ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
  if (dwAllowed & want) return want;
  if (ctrl && shift) return DROPEFFECT_NONE;  // a link that is not allowed is no copy
  if (dwAllowed & DROPEFFECT_COPY) return DROPEFFECT_COPY;
  if (dwAllowed & DROPEFFECT_MOVE) return DROPEFFECT_MOVE;
  return DROPEFFECT_NONE;
}

DROPEFFECT SimulateOleDrop(CWnd* pTarget, const COleDataSource& source, CPoint pt, UINT modifiers,
                           DROPEFFECT allowed) {
  COleDropTarget* target = CWnd::FromHandle(pTarget) ? COleDropTarget::FromWindow(pTarget) : nullptr;
  if (target == nullptr) return DROPEFFECT_NONE;
  DWORD ks = MK_LBUTTON;
  if (modifiers & kControl) ks |= MK_CONTROL;
  if (modifiers & kShift) ks |= MK_SHIFT;
  COleDataObject data;
  data.Attach(source);
  DROPEFFECT eff = target->OnDragEnter(pTarget, &data, ks, pt) & allowed;
  if (CWnd::FromHandle(pTarget) == nullptr) return DROPEFFECT_NONE;
  eff = target->OnDragOver(pTarget, &data, ks, pt) & allowed;
  if (eff == DROPEFFECT_NONE) {
    target->OnDragLeave(pTarget);
    return DROPEFFECT_NONE;
  }
  // One effect is carried out; the strongest the target offered.
  eff = (eff & DROPEFFECT_MOVE)   ? DROPEFFECT_MOVE
        : (eff & DROPEFFECT_COPY) ? DROPEFFECT_COPY
                                  : DROPEFFECT_LINK;
  return target->OnDrop(pTarget, &data, eff, pt) ? eff : DROPEFFECT_NONE;
}

}  // namespace vel

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, std::vector<BYTE> data) {
  if (cfFormat != 0) m_data[cfFormat] = std::move(data);
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, const std::string& data) {
  CacheGlobalData(cfFormat, std::vector<BYTE>(data.begin(), data.end()));
}

void COleDataSource::SetClipboard() {
  vel::EnsureQtApplication();
  QGuiApplication::clipboard()->setMimeData(ToMime(m_data));
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects) {
  vel::EnsureQtApplication();
  QWidget* source = QApplication::activeWindow();
  if (source == nullptr) return DROPEFFECT_NONE;
  auto* drag = new QDrag(source);
  drag->setMimeData(ToMime(m_data));
  Qt::DropActions actions;
  if (dwEffects & DROPEFFECT_COPY) actions |= Qt::CopyAction;
  if (dwEffects & DROPEFFECT_MOVE) actions |= Qt::MoveAction;
  if (dwEffects & DROPEFFECT_LINK) actions |= Qt::LinkAction;
  const Qt::DropAction a = drag->exec(actions, Qt::MoveAction);
  return EffectsOf(a);
}

BOOL COleDataObject::AttachClipboard() {
  vel::EnsureQtApplication();
  m_data = FromMime(QGuiApplication::clipboard()->mimeData());
  m_attached = true;
  return TRUE;
}

void COleDataObject::Attach(const COleDataSource& source) {
  m_data = source.CachedData();
  m_attached = true;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat) const {
  return m_attached && m_data.count(cfFormat) > 0;
}

std::vector<BYTE> COleDataObject::GetData(CLIPFORMAT cfFormat) const {
  auto it = m_data.find(cfFormat);
  return it == m_data.end() ? std::vector<BYTE>() : it->second;
}

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd) {
  if (CWnd::FromHandle(pWnd) == nullptr || m_pWnd != nullptr || Targets().count(pWnd)) return FALSE;
  QWidget* w = pWnd->Impl()->client;
  if (w == nullptr) return FALSE;
  m_pWnd = pWnd;
  Targets()[pWnd] = this;
  auto* filter = new DropFilter(this);
  filter->setParent(w);
  w->setAcceptDrops(true);
  w->installEventFilter(filter);
  m_pFilter = filter;
  return TRUE;
}

void COleDropTarget::Revoke() {
  if (m_pWnd == nullptr) return;
  Targets().erase(m_pWnd);
  if (CWnd::FromHandle(m_pWnd) && m_pFilter) {
    auto* filter = static_cast<DropFilter*>(m_pFilter);
    filter->Detach();
    if (QWidget* w = m_pWnd->Impl()->client) w->removeEventFilter(filter);
  }
  m_pFilter = nullptr;
  m_pWnd = nullptr;
}

COleDropTarget* COleDropTarget::FromWindow(CWnd* pWnd) {
  auto it = Targets().find(pWnd);
  return it == Targets().end() ? nullptr : it->second;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
