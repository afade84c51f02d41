// The drawing view: the page on the screen, its tools, selection and conversions.
#pragma once

#include <vector>

#include "model/coord_mapper.h"
#include "model/draw_obj.h"
#include "platform/framework/scroll_view.h"

class CDrawView : public CScrollView {
  VEL_DECLARE_DYNAMIC(CDrawView)
 public:
  CDrawView();
  ~CDrawView() override;

  void OnDraw(CDC* pDC) override;

  // Document units to client pixels through the screen mapper.
  void DocToClientRect(RECT& rect) const;
  LONG DocToClientLength(LONG length) const;
  // Invalidates the object's rectangle in client pixels, inflated by its line width in pixels
  // but at least 50 pixels, without erase.
  void InvalObj(CDrawObj* pObj);

  CCoordMapper m_screenMapper;
  CCoordMapper m_printerMapper;
  CDrawObjList m_selection;                // not owned
  std::vector<PolyNode*> m_nodeSelection;  // nodes of the path being edited, in node order
  int m_lastSegment = -1;                  // segment found by the last outline test
};
