/*
 * Carries the program's numbered clipboard formats to and from Qt's MIME data, for the clipboard
 * and for drag and drop. Outgoing bytes are cached in a COleDataSource and turned into a QMimeData
 * by ToMime; incoming data is listed by FormatsOf, read by DataOf and handed out through a
 * COleDataObject. For drops, Register puts a DropFilter on the window's client widget, and the
 * filter turns Qt's drag events into calls of the COleDropTarget. Registered formats, registered
 * targets and the cached clipboard state live in function-local statics with no locking. A format
 * has to be registered before incoming data of its type is recognised.
 */
#include "platform/framework/ole_data.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <set>

#include "platform/archive/mem_file.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd_impl.h"

namespace {

// Keyed by the lower-case name. Entries are added in RegisterClipboardFormat and not removed,
// which lets the map's size serve as the next free number. Being a function's static, the map
// exists even when a format is registered during static initialization.
std::map<std::string, CLIPFORMAT>& FormatsByName() {
  static std::map<std::string, CLIPFORMAT> m;
  return m;
}
// Holds registered formats; the built-in CF_* ones get their types in ClipboardMimeType.
std::map<CLIPFORMAT, std::string>& MimeByFormat() {
  static std::map<CLIPFORMAT, std::string> m;
  return m;
}
// Pointers without ownership, one target per window. Register adds an entry and Revoke, which the
// target's destructor calls, takes it out.
std::map<CWnd*, COleDropTarget*>& Targets() {
  static std::map<CWnd*, COleDropTarget*> t;
  return t;
}

QByteArray Bytes(const std::vector<BYTE>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

// The caller receives a new object and passes it to Qt, which takes ownership. CF_TEXT and
// CF_UNICODETEXT share text/plain, and the map is walked in rising order, so with both present the
// bytes of CF_UNICODETEXT (13) replace those of CF_TEXT (1).
QMimeData* ToMime(const std::map<CLIPFORMAT, std::vector<BYTE>>& data) {
  auto* mime = new QMimeData;
  for (const auto& [cf, bytes] : data) {
    if (cf == CF_HDROP) {
      QList<QUrl> urls;
      for (const std::string& p : vel::FileListPaths(bytes))
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
      mime->setUrls(urls);
      continue;
    }
    const std::string type = vel::ClipboardMimeType(cf);
    // A number that was not registered has no type to travel under and is left out.
    if (type.empty()) continue;
    mime->setData(QString::fromStdString(type), Bytes(bytes));
  }
  return mime;
}

// The formats the data offers, without reading their bytes.
std::set<CLIPFORMAT> FormatsOf(const QMimeData* mime) {
  std::set<CLIPFORMAT> out;
  if (mime == nullptr) return out;
  // Plain text answers to both text formats, and DataOf returns the same UTF-8 bytes for either.
  if (mime->hasText()) out.insert({CF_TEXT, CF_UNICODETEXT});
  if (mime->hasUrls())
    for (const QUrl& url : mime->urls())
      if (url.isLocalFile()) {
        // One local file is enough to offer the list; a drag of web links alone does not count as
        // files.
        out.insert(CF_HDROP);
        break;
      }
  if (mime->hasFormat("image/png") || mime->hasImage()) out.insert(CF_DIB);
  // Goes through the formats this program knows and not those the data holds, so a foreign type
  // stays unseen until its name is registered.
  for (const auto& [cf, type] : MimeByFormat())
    if (cf >= 0xC000 && mime->hasFormat(QString::fromStdString(type))) out.insert(cf);
  return out;
}

// The bytes of one format the data offers (empty when it offers none).
std::vector<BYTE> DataOf(const QMimeData* mime, CLIPFORMAT cf) {
  auto bytes = [](const QByteArray& b) { return std::vector<BYTE>(b.begin(), b.end()); };
  if (mime == nullptr) return {};
  switch (cf) {
    case CF_TEXT:
    case CF_UNICODETEXT:
      return mime->hasText() ? bytes(mime->text().toUtf8()) : std::vector<BYTE>();
    case CF_HDROP: {
      std::vector<std::string> paths;
      for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
      return paths.empty() ? std::vector<BYTE>() : vel::FileListBytes(paths);
    }
    case CF_DIB: {
      // PNG bytes are passed on as they are; decoding and encoding them again is kept for pictures
      // that come in another form.
      if (mime->hasFormat("image/png")) return bytes(mime->data("image/png"));
      if (!mime->hasImage()) return {};
      // Another program's picture in another form: carried as PNG.
      const QImage image = qvariant_cast<QImage>(mime->imageData());
      QByteArray png;
      QBuffer buffer(&png);
      if (!image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"))
        return bytes(png);
      return {};
    }
    default: {
      auto it = MimeByFormat().find(cf);
      if (cf < 0xC000 || it == MimeByFormat().end()) return {};
      return bytes(mime->data(QString::fromStdString(it->second)));
    }
  }
}

// Reads the bytes of each offered format at once, unlike the clipboard path, which waits until a
// format is asked for.
std::map<CLIPFORMAT, std::vector<BYTE>> FromMime(const QMimeData* mime) {
  std::map<CLIPFORMAT, std::vector<BYTE>> out;
  for (CLIPFORMAT cf : FormatsOf(mime)) out[cf] = DataOf(mime, cf);
  return out;
}

// What the clipboard offers, asked of the system once for each change of the clipboard: the
// command updates of every idle pass ask whether something can be pasted, and a question to the
// display server at each of them would wake the loop into the next pass.
struct ClipboardFormats {
  // False until the first question and again after each change of the clipboard; formats is valid
  // while this is true.
  bool known = false;
  // Set once the change signal is connected, so that later calls do not add further connections.
  bool watching = false;
  std::set<CLIPFORMAT> formats;
  std::map<CLIPFORMAT, std::vector<BYTE>> bytes;  // the formats read since the last change
  long queries = 0;
};

ClipboardFormats& Clipboard() {
  static ClipboardFormats c;
  return c;
}

// Returns the cache itself, which the next refresh overwrites; a caller that keeps the formats has
// to copy them, as AttachClipboard does. The application must exist before its clipboard can be
// asked for.
const std::set<CLIPFORMAT>& CurrentClipboardFormats() {
  vel::EnsureQtApplication();
  ClipboardFormats& c = Clipboard();
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!c.watching) {
    // Connected before the formats are read, so a later change drops both caches. It does no
    // reading itself: the next question does, and ten changes in between cost one query.
    QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] {
      Clipboard().known = false;
      Clipboard().bytes.clear();
    });
    c.watching = true;
  }
  if (!c.known) {
    c.formats = FormatsOf(clipboard->mimeData());
    c.known = true;
    ++c.queries;
  }
  return c.formats;
}

// The first call makes sure the change signal is watched, without which stored bytes would never
// be dropped. The reference survives reads of other formats but not a change of the clipboard, so
// the caller copies the bytes. A format that is not offered is stored as empty.
const std::vector<BYTE>& CurrentClipboardBytes(CLIPFORMAT cf) {
  CurrentClipboardFormats();
  ClipboardFormats& c = Clipboard();
  auto it = c.bytes.find(cf);
  if (it == c.bytes.end())
    it = c.bytes.emplace(cf, DataOf(QGuiApplication::clipboard()->mimeData(), cf)).first;
  return it->second;
}

// Reports Ctrl, Shift and the left button; other keys and buttons leave no trace in the key state.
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

// Qt wants a single action, so of several effects move wins over copy and copy over link: COPY |
// MOVE (3) becomes MoveAction, and 0 becomes IgnoreAction.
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
  // The filter belongs to the widget and can outlive its target; with a null target it lets every
  // event through.
  void Detach() { target_ = nullptr; }

 protected:
  // Returning true keeps the event from the widget, false passes it on to the window's own
  // handling. The window is checked first, as it may have been destroyed while the target stayed
  // registered.
  bool eventFilter(QObject*, QEvent* e) override {
    if (target_ == nullptr || CWnd::FromHandle(target_->GetWindow()) == nullptr) return false;
    CWnd* wnd = target_->GetWindow();
    switch (e->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // One cast serves both events, since QDragEnterEvent derives from QDragMoveEvent.
        auto* d = static_cast<QDragMoveEvent*>(e);
        // Reset on entering alone, so that a drag once given to the window stays with it through
        // its moves, leave and drop.
        if (e->type() == QEvent::DragEnter) declined_ = false;
        if (declined_) return false;
        const std::map<CLIPFORMAT, std::vector<BYTE>> formats = FromMime(d->mimeData());
        // Data without any format the program knows takes the window's own path.
        if (formats.empty()) {
          declined_ = true;
          return false;
        }
        data_.Release();
        COleDataSource src;
        for (const auto& [cf, bytes] : formats) src.CacheGlobalData(cf, bytes);
        // Copies the bytes, so data_ outlives both src and the event; the later drop hands this
        // same object to OnDrop.
        data_.Attach(src);
        const CPoint pt(d->position().toPoint().x(), d->position().toPoint().y());
        const DWORD ks = KeyStateOf(d->modifiers(), d->buttons());
        const DROPEFFECT eff = e->type() == QEvent::DragEnter ? target_->OnDragEnter(wnd, &data_, ks, pt)
                                                              : target_->OnDragOver(wnd, &data_, ks, pt);
        // What the target wants, cut to what the source permits: COPY | MOVE (3) against a source
        // that allows copying (1) leaves 1.
        const DROPEFFECT allowed = eff & EffectsOf(d->possibleActions());
        // Files the target will not take go on to the window's own file drop for this drag.
        if (e->type() == QEvent::DragEnter && allowed == DROPEFFECT_NONE && formats.count(CF_HDROP)) {
          declined_ = true;
          return false;
        }
        if (allowed) {
          d->setDropAction(ActionOf(allowed));
          d->accept();
        } else {
          d->ignore();
        }
        // Kept for the drop, which goes by the answer to the latest enter or move and does not ask
        // again.
        last_ = allowed;
        return true;
      }
      case QEvent::DragLeave:
        if (declined_) return false;
        target_->OnDragLeave(wnd);
        return true;
      case QEvent::Drop: {
        if (declined_) return false;
        auto* d = static_cast<QDropEvent*>(e);
        const CPoint pt(d->position().toPoint().x(), d->position().toPoint().y());
        // The drop is accepted if the last answer allowed it and OnDrop reports success; otherwise
        // the event is ignored, though still kept from the widget.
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
  bool declined_ = false;  // this drag goes to the window, not the target
};

}  // namespace

// Numbers are given in order of registration, 0xC000, 0xC001 and so on, so a name can get another
// number in another run. What other programs see is the MIME type, hence a number should not be
// stored. Null or an empty name gives 0.
CLIPFORMAT RegisterClipboardFormat(const char* lpszFormat) {
  if (lpszFormat == nullptr || *lpszFormat == '\0') return 0;
  std::string key = lpszFormat;
  // Names compare without regard to case, as the system's do.
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  auto it = FormatsByName().find(key);
  if (it != FormatsByName().end()) return it->second;
  // Known names were answered above, so a full table refuses new ones alone. The last number given
  // is 0xC000 + 0x3FFE = 0xFFFE, which still fits in 16 bits.
  if (FormatsByName().size() >= 0x3FFF) return 0;
  const CLIPFORMAT cf = static_cast<CLIPFORMAT>(0xC000 + FormatsByName().size());
  std::string mime = "application/x-";
  for (char c : key) mime += (c == ' ') ? '-' : c;
  FormatsByName()[key] = cf;
  MimeByFormat()[cf] = mime;
  return cf;
}

namespace vel {

long ClipboardFormatQueries() { return Clipboard().queries; }

std::string ClipboardMimeType(CLIPFORMAT cf) {
  if (cf == CF_TEXT || cf == CF_UNICODETEXT) return "text/plain";
  if (cf == CF_HDROP) return "text/uri-list";
  if (cf == CF_DIB) return "image/png";
  auto it = MimeByFormat().find(cf);
  return it == MimeByFormat().end() ? std::string() : it->second;
}

// With no key and COPY | LINK allowed (5), the wish is move (2); 5 & 2 is 0, so the fallback gives
// copy. Link is not a fallback: if it alone is allowed, the result is none unless Ctrl and Shift
// are both held.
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
  // The window is checked before the lookup because the target map is keyed by address and can
  // still hold a window that is gone.
  COleDropTarget* target = CWnd::FromHandle(pTarget) ? COleDropTarget::FromWindow(pTarget) : nullptr;
  if (target == nullptr) return DROPEFFECT_NONE;
  DWORD ks = MK_LBUTTON;
  if (modifiers & kControl) ks |= MK_CONTROL;
  if (modifiers & kShift) ks |= MK_SHIFT;
  COleDataObject data;
  data.Attach(source);
  DROPEFFECT eff = target->OnDragEnter(pTarget, &data, ks, pt) & allowed;
  // The target's handler may have destroyed the window. The effect from OnDragEnter is not used
  // further; the answer of OnDragOver decides.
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

// Format 0 is what a failed registration returns, so its data is dropped. Bytes stored twice for
// one format replace the earlier ones.
void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, std::vector<BYTE> data) {
  if (cfFormat != 0) m_data[cfFormat] = std::move(data);
}

// Stores the characters without a terminating NUL; readers go by the size.
void COleDataSource::CacheData(CLIPFORMAT cfFormat, const std::string& data) {
  CacheGlobalData(cfFormat, std::vector<BYTE>(data.begin(), data.end()));
}

void COleDataSource::SetClipboard() {
  vel::EnsureQtApplication();
  QGuiApplication::clipboard()->setMimeData(ToMime(m_data));
}

// Blocks until the drag ends. The drag starts from the active window, and without one nothing is
// dragged and the result is DROPEFFECT_NONE. Qt disposes of the QDrag and its data.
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

// Takes a copy of the format list but no bytes. If the clipboard changes before a format is asked
// for, Bytes reads what it holds by then, which can be newer or empty.
BOOL COleDataObject::AttachClipboard() {
  m_data.clear();
  m_formats = CurrentClipboardFormats();
  m_bClipboard = true;
  m_attached = true;
  return TRUE;
}

void COleDataObject::Attach(const COleDataSource& source) {
  m_data = source.CachedData();
  m_formats.clear();
  for (const auto& entry : m_data) m_formats.insert(entry.first);
  m_bClipboard = false;
  m_attached = true;
}

void COleDataObject::Release() {
  m_data.clear();
  m_formats.clear();
  m_bClipboard = false;
  m_attached = false;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat) const {
  return m_attached && m_formats.count(cfFormat) > 0;
}

// Null means the format is not offered; a pointer to an empty vector means it is offered but gave
// no bytes. The first read is kept in m_data, so the pointer holds until the object is released or
// attached again.
const std::vector<BYTE>* COleDataObject::Bytes(CLIPFORMAT cfFormat) const {
  if (!m_attached || m_formats.count(cfFormat) == 0) return nullptr;
  auto it = m_data.find(cfFormat);
  // The clipboard's bytes are read when they are first asked for.
  if (it == m_data.end() && m_bClipboard)
    it = m_data.emplace(cfFormat, CurrentClipboardBytes(cfFormat)).first;
  return it == m_data.end() ? nullptr : &it->second;
}

std::vector<BYTE> COleDataObject::GetData(CLIPFORMAT cfFormat) const {
  const std::vector<BYTE>* bytes = Bytes(cfFormat);
  return bytes ? *bytes : std::vector<BYTE>();
}

// An offered format without bytes still gives a file, of length zero; null is kept for a format
// that is not there.
CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat) const {
  const std::vector<BYTE>* bytes = Bytes(cfFormat);
  if (bytes == nullptr) return nullptr;
  return new CMemFile(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget() { Revoke(); }

// Fails for a dead window, for a target that already has a window, and for a window that already
// has a target. These checks come before any change, so a failed call leaves nothing behind.
BOOL COleDropTarget::Register(CWnd* pWnd) {
  if (CWnd::FromHandle(pWnd) == nullptr || m_pWnd != nullptr || Targets().count(pWnd)) return FALSE;
  QWidget* w = pWnd->Impl()->client;
  if (w == nullptr) return FALSE;
  m_pWnd = pWnd;
  Targets()[pWnd] = this;
  auto* filter = new DropFilter(this);
  // The widget becomes the owner and deletes the filter with itself; m_pFilter is just a borrowed
  // pointer.
  filter->setParent(w);
  w->setAcceptDrops(true);
  w->installEventFilter(filter);
  m_pFilter = filter;
  return TRUE;
}

// Can be called again without effect. The map entry is erased by address alone, which works even
// when the window has died. The filter is touched only while the window lives, since the widget
// would have deleted it along with itself.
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

// The defaults refuse everything. A target has to override OnDragOver as well as OnDragEnter, or
// the first move after entering withdraws the offer, and OnDrop to carry the drop out.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

namespace vel {

namespace {

// Writes the low byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
// The vector must already reach to at + 4.
void PutDword(std::vector<BYTE>& out, size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
}

DWORD GetDword(const std::vector<BYTE>& in, size_t at) {
  DWORD v = 0;
  // The cast comes before the shift, as a BYTE would otherwise be promoted to int and a high top
  // byte shifted into its sign.
  for (int i = 0; i < 4; ++i) v |= static_cast<DWORD>(in[at + static_cast<size_t>(i)]) << (8 * i);
  return v;
}

}  // namespace

CLIPFORMAT ObjectDescriptorFormat() { return RegisterClipboardFormat("Object Descriptor"); }

// For the name "Ab" the record is 52 bytes of structure, 4 of name and 4 of zeros, 60 in all: the
// name starts at 52, the empty source at 58. The class id and the status keep the zeros the vector
// starts with.
std::vector<BYTE> MakeObjectDescriptor(const std::string& typeName, SIZE sizeHimetric, POINT pointHimetric) {
  const std::u16string name = QString::fromStdString(typeName).toStdU16String();
  std::vector<BYTE> out(sizeof(OBJECTDESCRIPTOR));
  const size_t nameAt = out.size();
  for (char16_t c : name) {
    out.push_back(static_cast<BYTE>(c & 0xFF));
    out.push_back(static_cast<BYTE>(c >> 8));
  }
  out.insert(out.end(), {0, 0, 0, 0});  // the name's end, and an empty source
  // Written after the strings are added, since the size field covers the whole record and not just
  // the structure.
  PutDword(out, 0, static_cast<DWORD>(out.size()));
  PutDword(out, 20, 1);  // drawn as its content
  PutDword(out, 24, static_cast<DWORD>(sizeHimetric.cx));
  PutDword(out, 28, static_cast<DWORD>(sizeHimetric.cy));
  PutDword(out, 32, static_cast<DWORD>(pointHimetric.x));
  PutDword(out, 36, static_cast<DWORD>(pointHimetric.y));
  PutDword(out, 44, static_cast<DWORD>(nameAt));
  PutDword(out, 48, static_cast<DWORD>(out.size() - 2));
  return out;
}

// The length is checked before any field is read. Bytes beyond the stated size are tolerated, and
// *pDescriptor is written on success alone. The two string offsets are returned as stored, so
// compare them with cbSize before following them.
BOOL ReadObjectDescriptor(const std::vector<BYTE>& bytes, OBJECTDESCRIPTOR* pDescriptor) {
  if (pDescriptor == nullptr || bytes.size() < sizeof(OBJECTDESCRIPTOR)) return FALSE;
  const DWORD size = GetDword(bytes, 0);
  if (size < sizeof(OBJECTDESCRIPTOR) || size > bytes.size()) return FALSE;
  OBJECTDESCRIPTOR d;
  d.cbSize = size;
  std::copy(bytes.begin() + 4, bytes.begin() + 20, d.clsid);
  d.dwDrawAspect = GetDword(bytes, 20);
  d.sizel = SIZE{static_cast<LONG>(GetDword(bytes, 24)), static_cast<LONG>(GetDword(bytes, 28))};
  d.pointl = POINT{static_cast<LONG>(GetDword(bytes, 32)), static_cast<LONG>(GetDword(bytes, 36))};
  d.dwStatus = GetDword(bytes, 40);
  d.dwFullUserTypeName = GetDword(bytes, 44);
  d.dwSrcOfCopy = GetDword(bytes, 48);
  *pDescriptor = d;
  return TRUE;
}

std::vector<std::string> FileListPaths(const std::vector<BYTE>& bytes) {
  std::vector<std::string> paths;
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  for (const QString& line : text.split(QRegularExpression("[\\r\\n]+"), Qt::SkipEmptyParts)) {
    if (line.startsWith('#')) continue;  // a comment line of the list
    const QUrl url(line.trimmed());
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  return paths;
}

std::vector<BYTE> FileListBytes(const std::vector<std::string>& paths) {
  QByteArray list;
  for (const std::string& p : paths)
    list += QUrl::fromLocalFile(QString::fromStdString(p)).toEncoded() + "\r\n";
  return std::vector<BYTE>(list.begin(), list.end());
}

}  // namespace vel
