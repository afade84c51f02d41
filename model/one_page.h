// One page of a drawing: its objects in drawing order (which the page owns), its guide lines and
// the settings block of the presentation mode, and the group numbering that keeps membership
// across saving, loading and the clipboard.
#pragma once

#include <functional>
#include <vector>

#include "model/draw_obj.h"

class COnePage : public CObject {
  VEL_DECLARE_SERIAL(COnePage)
 public:
  static constexpr int kMaxGuides = 200;
  static constexpr int kSettingsWords = 48;

  COnePage();
  ~COnePage() override;
  COnePage(const COnePage&) = delete;
  COnePage& operator=(const COnePage&) = delete;

  void Serialize(CArchive& ar) override;

  void Add(CDrawObj* pObj);
  BOOL Remove(CDrawObj* pObj);
  void DeleteAll();
  BOOL InsertAfter(CDrawObj* pRef, CDrawObj* pObj);
  BOOL InsertBefore(CDrawObj* pRef, CDrawObj* pObj);
  // The object's place in the list, or the end when it is not on the page.
  CDrawObjList::iterator Find(CDrawObj* pObj);
  void GetBoundingRect(RECT* pRect) const;
  int CountVisible() const;
  CDrawObj* ObjectAt(POINT point);
  CDrawObj* ObjectAtBelow(CDrawObj* pObj, int x, int y);
  CDrawObj* NextSelectable(CDrawObj* pObj);
  void SetDocument(CDrawDoc* pDoc);
  // Removes and deletes every text object of the list that holds no characters.
  void RemoveEmptyTexts();
  // Erases the caret and the highlighted characters of the page's visible texts from the view's
  // window, and hides the caret and clears the selections.
  void ClearTextMarks();
  void ClearGroupNumbers();
  void RebuildGroups();
  void RebuildGroupsInList(CDrawView* pView, CDrawObjList& objects);
  void CollectSelected(CDrawView* pView, CDrawObjList& out);

  int32_t* GetSettings() { return m_settings; }
  void SetSettings(const int32_t* words);

  int32_t m_vertGuides[kMaxGuides]{};
  int m_nVertGuides = 0;
  int32_t m_horzGuides[kMaxGuides]{};
  int m_nHorzGuides = 0;
  CDrawObjList m_objects;  // owned; the head is drawn first
  int32_t m_settings[kSettingsWords]{};
  CDrawView* m_pView = nullptr;
  CDrawDoc* m_pDocument = nullptr;
  BOOL m_bNoSave = FALSE;
  CDrawObjList m_convertedTextBoxes;  // not owned
};

// Reads a stored list of drawing objects (a count, then the objects as object references): the
// count is checked against the bytes that remain, only drawing objects are made, and none twice.
// Each object is handed to take as soon as it is read, so that what was read before a failure
// (an exception, passed on) belongs to the caller.
void ReadObjectList(CArchive& ar, const std::function<void(CDrawObj*)>& take);

// Numbers the groups of the list 1, 2, 3 ... and stamps each number into its members.
void NumberGroupsInList(const CDrawObjList& objects);
