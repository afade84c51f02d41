// A group: binds drawing objects together without owning them. The members stay on the page with
// their grouped flag set; the group draws them, hit-tests them and passes geometric changes on.
#pragma once

#include <memory>
#include <string>

#include "model/draw_obj.h"

class CObjPoly;

class CObjGroup : public CDrawObj {
  VEL_DECLARE_SERIAL(CObjGroup)
 public:
  CObjGroup();
  // Every object of the list becomes a member (grouped flag set), in list order; with a
  // document each is also put on top of its current page.
  CObjGroup(const CDrawObjList& objects, CDrawDoc* pDoc, CDrawObj* pReference);
  ~CObjGroup() override;

  void Serialize(CArchive& ar) override;
  void Draw(CDC* pDC, CCoordMapper* pMapper) override;
  void Transform(const RECT& oldFrame, const RECT& newFrame) override;
  void SetRect(const RECT& rect) override;
  BOOL HitTest(int x, int y, CDrawView* pView, BOOL bGroupMember) override;
  CDrawObj* Clone(CDrawDoc* pDoc, BOOL bDeep) override;
  void Rotate(double angle) override;
  void Slant(double angle) override;
  void SetHidden(BOOL bHidden) override;
  virtual void Ungroup(int unused, CDrawObjList* pOut);

  void RecalcBounds();
  void StampMembers();
  // Takes the objects of the list whose group number is this group's own number. An object that
  // would make the groups contain each other is left out of the group (and ungrouped). A page
  // rebuilds all its groups at once (RebuildGroupMembership), with the lists this gives group by
  // group in list order.
  void CollectMembers(const CDrawObjList& objects);
  CObjGroup* CloneNested(CDrawObjList* pOut);
  void AddMembersTo(CDrawDoc* pDoc);
  // A shadow or extrusion group made again from its source path and effect parameters: the old
  // members leave their page and are deleted, the new ones are put on the group's document's
  // current page (model/shadow_extrusion.cpp). A group without a source path is left as it is.
  void RebuildEffectMembers(CDrawView* pView);
  // The source path rebuilt from the edited text, then the members from it.
  void RebuildFromText(const std::string& text, CDrawView* pView);

  CDrawObjList m_members;  // not owned, in drawing order
  DWORD m_ownNumber = 0;
  BOOL m_bSourcePath = FALSE;
  std::unique_ptr<CObjPoly> m_pSourcePath;
  DWORD m_effect[8]{};  // kind, direction, depth, narrowing, steps, face, start and end colours
};
