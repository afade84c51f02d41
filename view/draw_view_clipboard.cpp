// Copy, cut and paste of drawing objects through the clipboard.
//
// Copied objects travel in the view's private formats as the archive of an object list (a count,
// then every object as the archive writes object references), written with the view's document
// as the archive's document, so that any drawing view of any document or running program can read
// them back. The selection's groups travel with their members; pasting rebuilds the groups.
//
// The bytes on the clipboard may come from any program that uses the format's name, so they are
// read as untrusted: only drawing objects, every count checked against the bytes that remain, and
// nothing reaches the page unless the whole list reads. Embedded objects keep their contents in
// their document's storage, which an archive cannot carry: they travel in the item's own format
// instead (a single embedded object that is copied pastes as a new embedded object).
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "labels/label_text_box.h"
#include "model/draw_doc.h"
#include "model/draw_ole_obj.h"
#include "model/obj_group.h"
#include "model/one_page.h"
#include "platform/archive/archive.h"
#include "platform/archive/archive_exception.h"
#include "platform/archive/exception.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/cursor.h"
#include "platform/framework/message_box.h"
#include "platform/framework/ole_data.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

CLIPFORMAT CDrawView::m_cfDraw = RegisterClipboardFormat("Vellora vrd Format");
CLIPFORMAT CDrawView::m_cfDraw25 = RegisterClipboardFormat("Vellora vrd25 Format");
CLIPFORMAT CDrawView::m_cfObjectDescriptor = RegisterClipboardFormat("Object Descriptor");

namespace {

constexpr int kInPlaceEditId = 33230;  // the text-box tool's edit control, a child of the view
constexpr UINT IDS_OBJECT_NOT_CREATED = 102;
constexpr UINT IDS_FORMAT_NOT_SUPPORTED = 59711;
constexpr UINT IDS_TOO_MANY_GROUPS = 59830;
constexpr UINT IDS_LABELS_NOT_PASTED = 59727;

bool IsOleObject(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CDrawOleObj)); }

bool IsLabelField(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CLabelTextBox)); }

bool IsDatabaseField(const CDrawObj* p) {
  return IsLabelField(p) && static_cast<const CLabelTextBox*>(p)->m_nKind == kLabelDatabaseField;
}

// The open in-place edit of the text-box tool, which takes the clipboard commands while that tool
// is current; null when it is not open.
CWnd* InPlaceEdit(CDrawView& view) {
  return view.m_bInPlaceTextEdit ? view.GetDlgItem(kInPlaceEditId) : nullptr;
}

std::vector<BYTE> StoreObjectList(CDrawDoc* pDoc, const CDrawObjList& objects) {
  CMemFile file(4096);
  CArchive ar(&file, CArchive::store);
  ar.m_pDocument = pDoc;
  ar.WriteCount(objects.size());
  for (const CDrawObj* pObj : objects) ar.WriteObject(pObj);
  ar.Close();
  return file.Detach();
}

// Every object of a stored list, or an exception with nothing left over (what was read is freed).
std::vector<std::unique_ptr<CDrawObj>> LoadObjectList(CDrawDoc* pDoc, CFile& file) {
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = pDoc;
  std::vector<std::unique_ptr<CDrawObj>> objects;
  try {
    ReadObjectList(ar, [&objects](CDrawObj* pObj) { objects.emplace_back(pObj); });
    ar.Close();
    return objects;
  } catch (...) {
    ar.Abort();
    throw;
  }
}

// The database-field labels of a list whose groups are rebuilt, which the older format does not
// paste, and the groups that lose every member with them. A group that keeps some of its members
// lets the others go and takes the bounds of those it keeps, so that no group keeps an object that
// is not pasted.
std::unordered_set<const CDrawObj*> LeftOutOfLabelPaste(const CDrawObjList& objects) {
  std::unordered_set<const CDrawObj*> out;
  std::vector<const CDrawObj*> pending;
  for (const CDrawObj* p : objects)
    if (IsDatabaseField(p) && out.insert(p).second) pending.push_back(p);
  if (pending.empty()) return out;
  // Every group an object belongs to, and how many members each group still keeps.
  std::unordered_map<const CDrawObj*, std::vector<CObjGroup*>> groupsOf;
  std::unordered_map<CObjGroup*, size_t> kept;
  for (CDrawObj* p : objects) {
    if (!p->IsKindOf(RUNTIME_CLASS(CObjGroup))) continue;
    auto* pGroup = static_cast<CObjGroup*>(p);
    kept[pGroup] = pGroup->m_members.size();
    for (const CDrawObj* pMember : pGroup->m_members) groupsOf[pMember].push_back(pGroup);
  }
  std::unordered_set<CObjGroup*> touched;
  while (!pending.empty()) {
    const CDrawObj* p = pending.back();
    pending.pop_back();
    const auto it = groupsOf.find(p);
    if (it == groupsOf.end()) continue;
    for (CObjGroup* pGroup : it->second) {
      if (out.count(pGroup)) continue;
      touched.insert(pGroup);
      if (--kept[pGroup] == 0 && out.insert(pGroup).second) pending.push_back(pGroup);
    }
  }
  for (CObjGroup* pGroup : touched) {
    if (out.count(pGroup)) continue;
    pGroup->m_members.remove_if([&out](const CDrawObj* pMember) { return out.count(pMember) != 0; });
    pGroup->RecalcBounds();
  }
  return out;
}

// Adds the objects the clipboard holds in the format to the view's current page: the groups among
// them get their members back, and the objects that are no member become the selection. With
// bLabelPaste the database-field labels are left out (and freed), with the groups they empty;
// pLeftOut tells whether any was. FALSE, nothing added, when the format is not there; a list that
// does not read throws, nothing added.
BOOL PasteObjectList(CDrawView& view, COleDataObject* pDataObject, CLIPFORMAT cf, bool bLabelPaste,
                     bool* pLeftOut) {
  if (pLeftOut) *pLeftOut = false;
  CDrawDoc* pDoc = view.GetDocument();
  COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  std::unique_ptr<CFile> pFile(pDataObject && pPage ? pDataObject->GetFileData(cf) : nullptr);
  if (!pFile) return FALSE;
  std::vector<std::unique_ptr<CDrawObj>> read = LoadObjectList(pDoc, *pFile);
  CDrawObjList objects;
  for (const auto& p : read) objects.push_back(p.get());
  pPage->RebuildGroupsInList(&view, objects);
  const std::unordered_set<const CDrawObj*> leftOut =
      bLabelPaste ? LeftOutOfLabelPaste(objects) : std::unordered_set<const CDrawObj*>();
  view.m_selection.clear();
  for (auto& p : read) {
    if (leftOut.count(p.get())) continue;  // freed with the list
    if (!p->m_bGrouped) view.m_selection.push_back(p.get());
    pDoc->Add(p.release());
  }
  if (pLeftOut) *pLeftOut = !leftOut.empty();
  return TRUE;
}

}  // namespace

// ---- copy and cut ------------------------------------------------------------------------------

void CDrawView::OnEditCopy() {
  if (m_toolMode == kToolTextBox) {
    if (CWnd* pEdit = InPlaceEdit(*this)) pEdit->SendMessage(WM_COPY);
    return;
  }
  CDrawDoc* pDoc = GetDocument();
  COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  if (!pPage) return;
  CDrawObjList collected;
  pPage->CollectSelected(this, collected);
  COleDataSource source;
  if (!CacheObjectList(source, pPage, collected, TRUE) || source.CachedData().empty()) return;
  source.SetClipboard();
}

BOOL CDrawView::CacheObjectList(COleDataSource& source, COnePage* pPage, const CDrawObjList& objects,
                                BOOL bLabelFormat) {
  CDrawObjList stored;
  bool bLabelFields = false;
  for (CDrawObj* pObj : objects) {
    if (IsOleObject(pObj)) continue;
    stored.push_back(pObj);
    bLabelFields = bLabelFields || IsLabelField(pObj);
  }
  try {
    if (!stored.empty())
      source.CacheGlobalData(bLabelFormat && bLabelFields ? m_cfDraw25 : m_cfDraw,
                             StoreObjectList(GetDocument(), stored));
  } catch (CArchiveException&) {
    // Only group numbers beyond the record's 16 bits fail to be written.
    pPage->ClearGroupNumbers();
    AfxMessageBox(LoadResString(IDS_TOO_MANY_GROUPS));
    return FALSE;
  }
  pPage->ClearGroupNumbers();
  if (objects.size() == 1 && IsOleObject(objects.front()))
    if (CDrawItem* pItem = static_cast<CDrawOleObj*>(objects.front())->m_pClientItem)
      pItem->GetClipboardData(&source, FALSE);
  return TRUE;
}

void CDrawView::OnEditCut() {
  if (m_toolMode == kToolTextBox) {
    if (CWnd* pEdit = InPlaceEdit(*this)) pEdit->SendMessage(WM_CUT);
    return;
  }
  OnEditCopy();
  OnEditDelete();
}

// ---- paste -------------------------------------------------------------------------------------

BOOL CDrawView::PasteNative(COleDataObject* pDataObject) {
  if (!PasteObjectList(*this, pDataObject, m_cfDraw, false, nullptr)) return FALSE;
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
  InvalObjList(m_selection);
  return TRUE;
}

BOOL CDrawView::PasteNative25(COleDataObject* pDataObject) {
  bool bLeftOut = false;
  if (!PasteObjectList(*this, pDataObject, m_cfDraw25, true, &bLeftOut)) return FALSE;
  if (bLeftOut) AfxMessageBox(LoadResString(IDS_LABELS_NOT_PASTED));
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
  InvalObjList(m_selection);
  return TRUE;
}

void CDrawView::PasteEmbedded(COleDataObject* pDataObject, CPoint point) {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc || !pDataObject) AfxThrowMemoryException();
  CWaitCursor wait;
  CRect position;
  GetInitialPosition(position);
  auto* pObj = new CDrawOleObj(position);
  try {
    auto* pItem = new CDrawItem(pDoc, pObj);
    pObj->m_pClientItem = pItem;
    if (!pItem->CreateFromData(pDataObject) && !pItem->CreateStaticFromData(pDataObject))
      AfxThrowMemoryException();
  } catch (...) {
    pObj->Delete();  // the item goes with its object
    throw;
  }
  pDoc->Add(pObj);
  m_selection.push_back(pObj);
  ClientToDoc(point);
  pObj->MoveToRect(CRect(point, pObj->m_position.Size()), this);
  pObj->m_pClientItem->UpdateExtent();
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
  InvalObj(pObj);
}

void CDrawView::OnEditPaste() {
  if (m_toolMode == kToolTextBox) {
    if (CWnd* pEdit = InPlaceEdit(*this)) pEdit->SendMessage(WM_PASTE);
    return;
  }
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  COleDataObject data;
  data.AttachClipboard();
  const bool bNative = data.IsDataAvailable(m_cfDraw);
  const bool bLabels = !bNative && data.IsDataAvailable(m_cfDraw25);
  // Label fields are pasted only while a label source is open.
  if (bLabels && !m_bLabelMode) return;
  OnUpdate(nullptr, kHintSelection, nullptr);
  m_selection.clear();
  try {
    if (bNative)
      PasteNative(&data);
    else if (bLabels)
      PasteNative25(&data);
    else
      PasteEmbedded(&data, CPoint(0, 0));
  } catch (CException&) {
    // Bytes that do not read as drawing objects, or data no embedded object can be made from:
    // nothing is pasted.
    m_selection.clear();
    AfxMessageBox(LoadResString(bNative || bLabels ? IDS_FORMAT_NOT_SUPPORTED : IDS_OBJECT_NOT_CREATED));
    return;
  }
  // The pasted objects are recorded as added, the label fields and the embedded ones too, so that
  // every paste can be undone.
  DoAction(86);
  pDoc->SetModifiedFlag(TRUE);
  pDoc->UpdateAllViews(nullptr, kHintSelection, nullptr);
}

void CDrawView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
  COleDataObject data;
  data.AttachClipboard();
  // While a label source is open the format of label fields is the one offered, else the other.
  const bool bOurs = data.IsDataAvailable(m_bLabelMode ? m_cfDraw25 : m_cfDraw);
  pCmdUI->Enable(bOurs || COleClientItem::CanCreateFromData(&data) || m_bInPlaceTextEdit);
}
