/*
 * Keeps a slider's range, position and tick marks in the object and mirrors them to a QSlider once
 * there is one, so the setters work before the window exists. A drag in the widget goes through
 * DragTo, which stores the position and then tells the parent; SetPos from the program tells
 * nobody.
 */
#include "platform/framework/slider_ctrl.h"

#include <QSlider>
#include <algorithm>

#include "platform/framework/control_impl.h"

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("Slider", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CSliderCtrl::CreateNativeWindow(const CREATESTRUCT& cs) {
  auto* s =
      new QSlider((cs.style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, vel::ControlParentWidget(this, cs));
  s->setRange(m_nMin, m_nMax);
  vel::WndImpl* impl = m_pImpl.get();
  // sliderMoved reports the user's drag; valueChanged would also fire for the setValue in SetPos.
  // The owner is looked up at each signal, not captured.
  QObject::connect(s, &QSlider::sliderMoved, s, [impl](int v) {
    if (auto* self = dynamic_cast<CSliderCtrl*>(impl->owner)) self->DragTo(v);
  });
  vel::SetControlWidget(this, s);
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL) {
  if (nMax < nMin) std::swap(nMin, nMax);
  m_nMin = nMin;
  m_nMax = nMax;
  m_nPos = std::clamp(m_nPos, m_nMin, m_nMax);
  // Ticks now at or outside the ends go: after SetRange(0, 50), ticks 20 and 50 leave 20, and
  // position 80 becomes 50.
  std::erase_if(m_tics, [&](int t) { return t <= m_nMin || t >= m_nMax; });
  if (auto* s = qobject_cast<QSlider*>(m_pImpl->widget.data())) {
    s->setRange(m_nMin, m_nMax);
    s->setValue(m_nPos);
  }
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
  nMin = m_nMin;
  nMax = m_nMax;
}

void CSliderCtrl::SetPos(int nPos) {
  m_nPos = std::clamp(nPos, m_nMin, m_nMax);
  if (auto* s = qobject_cast<QSlider*>(m_pImpl->widget.data())) s->setValue(m_nPos);
}

void CSliderCtrl::SetTicFreq(int nFreq) {
  m_nFreq = nFreq > 0 ? nFreq : 0;
  if (auto* s = qobject_cast<QSlider*>(m_pImpl->widget.data())) {
    s->setTickInterval(m_nFreq);
    s->setTickPosition(m_nFreq > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
  }
}

BOOL CSliderCtrl::SetTic(int nTic) {
  // The ends have their own marks, which GetNumTics adds, so a tick there is refused. A duplicate
  // is not stored again but still returns TRUE.
  if (nTic <= m_nMin || nTic >= m_nMax) return FALSE;
  if (std::find(m_tics.begin(), m_tics.end(), nTic) == m_tics.end()) m_tics.push_back(nTic);
  std::sort(m_tics.begin(), m_tics.end());
  return TRUE;
}

void CSliderCtrl::ClearTics(BOOL) {
  m_tics.clear();
  m_nFreq = 0;
}

std::vector<int> CSliderCtrl::GetTics() const {
  std::vector<int> t = m_tics;
  // Range 0 to 100 with frequency 25 gives 25, 50 and 75, so GetNumTics returns 5. The wider type
  // keeps the last addition from overflowing near the top of int.
  if (m_nFreq > 0)
    for (long long v = static_cast<long long>(m_nMin) + m_nFreq; v < m_nMax; v += m_nFreq)
      t.push_back(static_cast<int>(v));
  std::sort(t.begin(), t.end());
  t.erase(std::unique(t.begin(), t.end()), t.end());
  return t;
}

int CSliderCtrl::GetNumTics() const { return static_cast<int>(GetTics().size()) + 2; }

void CSliderCtrl::DragTo(int nPos) {
  SetPos(nPos);
  CWnd* parent = GetParent();
  if (CWnd::FromHandle(parent) == nullptr) return;
  const UINT msg = (m_dwStyle & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  parent->SendMessage(msg, MAKEWPARAM(TB_THUMBTRACK, m_nPos), reinterpret_cast<LPARAM>(this));
  // The parent's handler may have destroyed the slider or the parent itself, so both are looked up
  // again before the second message.
  if (CWnd::FromHandle(this) && CWnd::FromHandle(parent))
    parent->SendMessage(msg, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(this));
}

void CSliderCtrl::TakeStateFrom(CWnd* pOld) {
  if (auto* old = dynamic_cast<CSliderCtrl*>(pOld)) {
    m_nMin = old->m_nMin;
    m_nMax = old->m_nMax;
    m_nPos = old->m_nPos;
    m_nFreq = old->m_nFreq;
    m_nPage = old->m_nPage;
    m_tics = old->m_tics;
  }
}
