/*
 * Renders a view's print job into page images and shows them in a window with paging and zoom.
 * CPrintPreview::Run asks the view to prepare the job, sizes a sheet from the printer's
 * capabilities and drives the print protocol over one shared scratch image, storing a copy at the
 * end of each page. Show builds the window on demand, and Refresh redraws it from the stored
 * images, so paging and zooming do not call the view again. CPreviewView wraps such a preview for
 * DoPrintPreview: Start registers it per view, the window's destruction leads to End, and End
 * tells the view and then schedules the object's own deletion.
 */
#include "platform/framework/print_preview.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <vector>

#include "platform/framework/print_dialog.h"
#include "platform/framework/view.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/preview_dc.h"

namespace {
constexpr double kMaxZoom = 4.0;
constexpr double kMinZoom = 0.1;

// One entry per view being previewed, added by Start once Run has succeeded and removed by the
// preview view's destructor. The pointers are not owned.
std::map<const CView*, CPreviewView*>& Previews() {
  static std::map<const CView*, CPreviewView*> p;
  return p;
}
}  // namespace

// dc draws on scratch through a pointer, so scratch is declared before it and is destroyed after
// it. The QPointers turn null when Qt deletes the window, which is how the other methods learn
// that it has gone.
struct CPrintPreview::Impl {
  std::vector<QImage> pages;
  QSize size;
  QImage scratch;
  std::unique_ptr<CPreviewDC> dc;
  QPointer<QWidget> window;
  QPointer<QLabel> label;
  QPointer<QLabel> caption;
  std::function<void()> onClosed;
};

CPrintPreview::CPrintPreview(CView* pView) : m_pView(pView), m_impl(std::make_unique<Impl>()) {}

CPrintPreview::~CPrintPreview() {
  // Deleting the window fires the destroyed handler, so the owner's callback is dropped first and
  // is not called from this destructor.
  m_impl->onClosed = nullptr;
  Close();
}

BOOL CPrintPreview::Run(bool bEndAtClose) {
  m_impl->pages.clear();
  if (CWnd::FromHandle(m_pView) == nullptr) return FALSE;
  m_info.m_bPreview = TRUE;
  m_info.m_bContinuePrinting = TRUE;
  if (!m_pView->OnPreparePrinting(&m_info)) return FALSE;
  // Read after OnPreparePrinting, since the view may change the printer there. The image is the
  // physical sheet scaled to 96 dpi: a width of 4800 at 600 dpi becomes 4800 * 96 / 600 = 768
  // pixels.
  const DeviceCaps caps = m_info.m_printer.Caps();
  if (caps.physicalWidth <= 0 || caps.physicalHeight <= 0 || caps.logPixelsX <= 0) return FALSE;
  // The sheet at screen size.
  m_impl->size = QSize(std::max(1, MulDiv(caps.physicalWidth, 96, caps.logPixelsX)),
                       std::max(1, MulDiv(caps.physicalHeight, 96, caps.logPixelsY)));
  // One context draws every page; each page gets its own image, copied when the page ends.
  m_impl->scratch = QImage(m_impl->size, QImage::Format_RGB32);
  m_impl->scratch.fill(Qt::white);
  m_impl->dc = std::make_unique<CPreviewDC>(&m_impl->scratch, caps);
  auto start = [&](CDC&) {
    // The pages share this image, so the previous page's drawing has to be cleared.
    m_impl->scratch.fill(Qt::white);
    return true;
  };
  auto end = [&](CDC&) {
    // copy() is a deep copy, which later drawing on scratch cannot reach.
    m_impl->pages.push_back(m_impl->scratch.copy());
    return true;
  };
  vel::RunPrintProtocol(m_pView, *m_impl->dc, m_info, start, end, !bEndAtClose);
  m_nCurrent = 0;
  Refresh();
  return TRUE;
}

CDC* CPrintPreview::PreviewDC() const { return m_impl->dc.get(); }

int CPrintPreview::GetPageCount() const { return static_cast<int>(m_impl->pages.size()); }

CSize CPrintPreview::GetPageSize() const { return CSize(m_impl->size.width(), m_impl->size.height()); }

COLORREF CPrintPreview::GetPixel(int nPage, int x, int y) const {
  if (nPage < 0 || nPage >= GetPageCount()) return CLR_INVALID;
  const QImage& img = m_impl->pages[static_cast<size_t>(nPage)];
  if (!img.valid(x, y)) return CLR_INVALID;
  const QRgb c = img.pixel(x, y);
  // QRgb keeps red in its high colour byte and COLORREF in its low one, so the channels are
  // repacked: 0xFFFF0000 becomes 0x000000FF.
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

BOOL CPrintPreview::Show(CWnd* pParent) {
  vel::EnsureQtApplication();
  // Null before the first Show and again after the window was closed, so a later Show builds a new
  // one. An open window is only refreshed.
  if (m_impl->window == nullptr) {
    QWidget* parent = CWnd::FromHandle(pParent) ? pParent->Impl()->widget.data() : nullptr;
    auto* win = new QWidget(parent, Qt::Window);
    // Closing destroys the window instead of hiding it. The destroyed handler below depends on
    // this to report the user's closing.
    win->setAttribute(Qt::WA_DeleteOnClose);
    win->setWindowTitle("印刷プレビュー");
    auto* box = new QVBoxLayout(win);
    auto* row = new QHBoxLayout();
    auto* prev = new QPushButton("前ページ", win);
    auto* next = new QPushButton("次ページ", win);
    auto* zoomIn = new QPushButton("拡大", win);
    auto* zoomOut = new QPushButton("縮小", win);
    auto* close = new QPushButton("閉じる", win);
    auto* caption = new QLabel(win);
    for (QWidget* w :
         {static_cast<QWidget*>(prev), static_cast<QWidget*>(next), static_cast<QWidget*>(zoomIn),
          static_cast<QWidget*>(zoomOut), static_cast<QWidget*>(close), static_cast<QWidget*>(caption)})
      row->addWidget(w);
    row->addStretch();
    box->addLayout(row);
    auto* label = new QLabel(win);
    label->setAlignment(Qt::AlignCenter);
    box->addWidget(label, 1);
    QObject::connect(prev, &QPushButton::clicked, win, [this]() { PrevPage(); });
    QObject::connect(next, &QPushButton::clicked, win, [this]() { NextPage(); });
    // SetZoom clamps the result, so from 1 the steps down are 0.5, 0.25, 0.125 and then 0.1, and
    // going up again from there gives 0.2, 0.4 and so on.
    QObject::connect(zoomIn, &QPushButton::clicked, win, [this]() { SetZoom(m_zoom * 2); });
    QObject::connect(zoomOut, &QPushButton::clicked, win, [this]() { SetZoom(m_zoom / 2); });
    QObject::connect(close, &QPushButton::clicked, win, [win]() { win->close(); });
    // The owner hears of the window's end however it came, once.
    QObject::connect(win, &QObject::destroyed, [impl = m_impl.get()]() {
      // The callback is moved out before it runs, so it cannot run twice and may itself replace or
      // clear the handler.
      if (auto done = std::move(impl->onClosed)) {
        impl->onClosed = nullptr;
        done();
      }
    });
    m_impl->window = win;
    m_impl->label = label;
    m_impl->caption = caption;
  }
  Refresh();
  m_impl->window->show();
  return TRUE;
}

void CPrintPreview::SetClosedHandler(std::function<void()> onClosed) {
  m_impl->onClosed = std::move(onClosed);
}

void CPrintPreview::SetCurrentPage(int nPage) {
  // Without pages the upper bound below would be -1, an invalid range for clamp.
  if (GetPageCount() == 0) return;
  m_nCurrent = std::clamp(nPage, 0, GetPageCount() - 1);
  Refresh();
}

void CPrintPreview::SetZoom(double zoom) {
  m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  Refresh();
}

BOOL CPrintPreview::IsShown() const { return m_impl->window && m_impl->window->isVisible(); }

CSize CPrintPreview::GetShownPageSize() const {
  if (!m_impl->label || m_impl->label->pixmap().isNull()) return CSize(0, 0);
  return CSize(m_impl->label->pixmap().width(), m_impl->label->pixmap().height());
}

void CPrintPreview::Refresh() {
  if (!m_impl->label || GetPageCount() == 0) return;
  const QImage& img = m_impl->pages[static_cast<size_t>(m_nCurrent)];
  // Scaling starts from the stored full-size image, so repeated zooming loses no quality. At least
  // one pixel remains in each direction.
  const QSize shown(std::max(1, static_cast<int>(img.width() * m_zoom)),
                    std::max(1, static_cast<int>(img.height() * m_zoom)));
  m_impl->label->setPixmap(
      QPixmap::fromImage(img.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  if (m_impl->caption) m_impl->caption->setText(QString("%1 / %2").arg(m_nCurrent + 1).arg(GetPageCount()));
}

void CPrintPreview::Close() {
  // A direct delete, unlike QWidget::close, destroys the window at once, so the closed handler has
  // run by the time Close returns.
  if (m_impl && m_impl->window) delete m_impl->window.data();
}

// ---- the framework's preview view --------------------------------------------------------------

VEL_IMPLEMENT_DYNCREATE(CPreviewView, CObject)

CPreviewView::~CPreviewView() {
  // Another preview of the same view may have taken the entry since, so only this object's own
  // entry is erased. count comes first because operator[] would insert a missing key.
  if (Previews().count(m_pPrintView) && Previews()[m_pPrintView] == this) Previews().erase(m_pPrintView);
  if (m_pPreview) m_pPreview->SetClosedHandler(nullptr);
  m_pPreview.reset();
  delete m_pState;
}

CPreviewView* CPreviewView::ForView(const CView* pView) {
  auto it = Previews().find(pView);
  return it == Previews().end() ? nullptr : it->second;
}

// Takes ownership of pState only on success. On FALSE it stays with the caller, and no
// registration or window has been made.
BOOL CPreviewView::Start(CView* pPrintView, CPrintPreviewState* pState) {
  m_pPrintView = pPrintView;
  m_pPreview = std::make_unique<CPrintPreview>(pPrintView);
  // The pages are laid out for the application's printer.
  CPrintInfo& info = m_pPreview->GetPrintInfo();
  info.m_pPD->GetDefaults();
  vel::TakePrinterOfDialog(info);
  if (!m_pPreview->Run(true)) return FALSE;
  m_pState = pState;
  Previews()[pPrintView] = this;
  m_pPreview->SetClosedHandler([this]() { End(); });
  m_pPreview->Show(pPrintView->GetTopLevelParent());
  return TRUE;
}

void CPreviewView::ClosePreview() {
  if (m_pPreview && m_pPreview->IsShown()) {
    m_pPreview->Close();  // its window's end ends the preview
    return;
  }
  End();
}

void CPreviewView::End() {
  // End can be reached from the window's destruction and from ClosePreview, also while the view's
  // handler below is running. The flag lets the view be told once and the deletion be scheduled
  // once.
  if (m_bEnded) return;
  m_bEnded = true;
  if (CWnd::FromHandle(m_pPrintView) && m_pPreview && m_pPreview->PreviewDC()) {
    CPrintInfo& info = m_pPreview->GetPrintInfo();
    m_pPrintView->OnEndPrintPreview(m_pPreview->PreviewDC(), &info, POINT{0, 0}, this);
  }
  // The preview goes once the call that ended it has returned.
  QTimer::singleShot(0, [this]() { delete this; });
}
