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
  // The guide lines of one kind that the view shows (kind 1 vertical: x counts; 0 horizontal:
  // y counts), at most 200 of each.
  std::vector<POINT> GetGuidelines(int kind) const { return m_guides[kind == 1 ? 1 : 0]; }

  CCoordMapper m_screenMapper;
  CCoordMapper m_printerMapper;
  CDrawObjList m_selection;                // not owned
  std::vector<PolyNode*> m_nodeSelection;  // nodes of the path being edited, in node order
  int m_lastSegment = -1;                  // segment found by the last outline test
  std::vector<POINT> m_guides[2];          // horizontal, vertical
};
