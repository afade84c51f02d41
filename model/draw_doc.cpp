/*
 * Keeps a drawing as a list of pages and creates, opens, saves and closes it. Object operations go
 * to the page that m_nCurrentPage points at, and that index may be out of range while the list is
 * empty. The view is optional, so m_pView is tested before use. Opening checks the extension,
 * probes for another program's lock, releases the old file, lets the framework read the new one
 * and then holds it; saving over the document's own file renews the hold. Pages own their objects,
 * so while a view is attached its selection gives up a page's objects before the page is freed.
 */
#include "model/draw_doc.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "model/draw_obj.h"
#include "model/image_bitmap.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/archive/archive.h"
#include "platform/archive/file_exception.h"
#include "platform/archive/mem_file.h"
#include "platform/base/path.h"
#include "platform/framework/color_dialog.h"
#include "platform/framework/cursor.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/message_box.h"
#include "platform/framework/win_app.h"
#include "platform/system/atomic_file.h"
#include "platform/system/profile.h"
#include "shell/draw_app.h"
#include "shell/form_view_first.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

VEL_IMPLEMENT_DYNCREATE(CDrawDoc, COleDocument)

const char kFormatString30[] = "Vellora      Version 3.0";

namespace {

constexpr UINT ID_PAPER_COLOR = 103;
constexpr UINT ID_ZOOM_WHOLE_PAGE = 32886;
// A4 is 210 by 297 mm, which in document units of 1/1000 mm gives 210000 by 297000.
constexpr LONG kA4Width = 210000;
constexpr LONG kA4Height = 297000;
// Section and key names must match the stored profile to the letter, including the run of spaces
// in "Paper   Select"; a name that differs reads back as the default.
constexpr const char kSetUpSection[] = "SetUp Setion";

// Label fields come with the label subsystem; until its class is registered no object is one.
bool IsLabelField(const CDrawObj* pObj) {
  // Looked up once, on the first call, and kept from then on, so the class has to be registered
  // before that call.
  static const CRuntimeClass* pLabelClass = CRuntimeClass::FromName("CLabelTextBox");
  return pObj && pLabelClass && pObj->IsKindOf(pLabelClass);
}

// The start page is showing when it is the main frame's active view.
bool StartPageShowing() {
  CMainFrame* pFrame = GetMainFrame();
  CView* pActive = pFrame ? pFrame->GetActiveView() : nullptr;
  return pActive && pActive->IsKindOf(RUNTIME_CLASS(CFormViewFirst));
}

// The documents of this program that hold their file open.
std::vector<const CDrawDoc*>& FileHolders() {
  // A document is listed only while its m_heldFile is open: HoldFile adds it after a successful
  // lock and ReleaseFile takes it out.
  static std::vector<const CDrawDoc*> holders;
  return holders;
}

// A view object can exist without a window, so the handle is tested before the window is asked
// whether it is visible.
bool ViewVisible(CDrawView* pView) { return pView && pView->GetSafeHwnd() && pView->IsWindowVisible(); }

// SendMessage returns only after the command has been handled, so the zoom is done when this
// returns. A missing view or window is passed over.
void ZoomViewToWholePage(CDrawView* pView) {
  if (pView && pView->GetSafeHwnd()) pView->SendMessage(WM_COMMAND, ID_ZOOM_WHOLE_PAGE);
}

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CDrawDoc, COleDocument)
VEL_ON_COMMAND(ID_PAPER_COLOR, OnPaperColor)
VEL_ON_COMMAND(ID_FILE_SAVE, OnFileSave)
VEL_ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
VEL_END_COMMAND_TABLE()

CDrawDoc::CDrawDoc() {
  GetFormatVersion();
  LoadSettings();
}

// Without this the holder list would keep a pointer to a destroyed document, which IsHeldHere
// would then follow.
CDrawDoc::~CDrawDoc() { ReleaseFile(); }

// Reads the paper size and the print template from the profile, with A4 as the default for both
// sizes.
void CDrawDoc::LoadSettings() {
  m_workSize.cx = static_cast<LONG>(GetProfileInt(kSetUpSection, "WorkXSize", kA4Width));
  m_workSize.cy = static_cast<LONG>(GetProfileInt(kSetUpSection, "WorkYSize", kA4Height));
  // Selections from 16 up mean a template file; lower ones clear the path, and Draw then prints
  // without label cells. The cast keeps the comparison signed, so a stored -1 counts as below 16.
  if (static_cast<int>(GetProfileInt(kSetUpSection, "Paper   Select", 0)) >= 16) {
    m_templatePath = GetProfileString(kSetUpSection, "template file", "");
    m_templateSize.cx = static_cast<LONG>(GetProfileInt(kSetUpSection, "template X size", kA4Width));
    m_templateSize.cy = static_cast<LONG>(GetProfileInt(kSetUpSection, "template Y size", kA4Height));
  } else {
    m_templatePath.clear();
  }
  // The constructor also comes through here, when no view is attached yet.
  if (m_pView) m_pView->ResyncScrollSizes(m_workSize.cx, m_workSize.cy);
}

void CDrawDoc::SetView(CDrawView* pView) {
  m_pView = pView;
  // Pages carry their own copy of the view pointer, so it has to change together with the
  // document's. AddPage gives the copy to pages made later.
  for (auto& page : m_pages) page->m_pView = pView;
}

// ---- framework overrides -----------------------------------------------------------------------

BOOL CDrawDoc::OnNewDocument() {
  if (!COleDocument::OnNewDocument()) return FALSE;
  if (m_pView) {
    // A visible drawing view is reset in place; from the start page the main frame is switched to
    // mode 3 instead.
    if (ViewVisible(m_pView)) {
      m_pView->ClearUndo();
      m_workSize = CSize(kA4Width, kA4Height);
      m_pView->ResyncScrollSizes(m_workSize.cx, m_workSize.cy);
      ZoomViewToWholePage(m_pView);
    } else if (StartPageShowing()) {
      m_workSize = CSize(kA4Width, kA4Height);
      GetMainFrame()->SwitchMode(3);
    }
    WriteProfileInt(kSetUpSection, "WorkXSize", kA4Width);
    WriteProfileInt(kSetUpSection, "WorkYSize", kA4Height);
    // 1 is below 16, so the next LoadSettings drops any template path along with the old paper
    // size.
    WriteProfileInt(kSetUpSection, "Paper   Select", 1);
    WriteProfileInt(kSetUpSection, "Paper Direction", 0);
  }
  // -1 appends a page with default settings and makes it the current one.
  AddPage(-1);
  return TRUE;
}

BOOL CDrawDoc::OnOpenDocument(const char* lpszPathName) {
  if (!lpszPathName) return FALSE;
  // A relative path names the file as seen from the current folder, which is about to change.
  const std::string path = AbsolutePath(lpszPathName);

  {
    // A failed folder change is ignored: the path is absolute by now and still names the file.
    std::error_code ec;
    const std::string folder = PathFolderPart(ResolvePath(path));
    if (!folder.empty()) std::filesystem::current_path(folder, ec);
  }

  // Upper-casing makes the check independent of case, so "plan.vrd" passes as VRD.
  const std::string ext = ToUpperAscii(PathExtension(path));
  if (ext != "VRD" && ext != "XRT" && ext != "VRS") {
    const std::string text = std::string(lpszPathName) + "\n\n" + LoadResString(59450);
    if (m_pView)
      m_pView->MessageBox(text, LoadResString(59452), MB_ICONINFORMATION);
    else
      AfxMessageBox(text);
    return FALSE;
  }

  // Another program holding the file open keeps a lock that both opens run into. The lock of a
  // document of this program (a template or merge source open for editing) keeps nobody here out.
  if (!IsHeldHere(path)) {
    // The second attempt, for reading only, lets through a file that cannot be opened for writing,
    // such as a read-only one. Only its error is kept for the message. The probe goes out of scope
    // before the real read, so its own lock is not in the way.
    CFile probe;
    CFileException error;
    if (!probe.Open(path, CFile::modeReadWrite | CFile::shareExclusive) &&
        !probe.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
      // A file that is not there is missing, not in use: the framework says so with its path.
      if (error.m_cause == CFileException::fileNotFound || error.m_cause == CFileException::badPath)
        ReportLoadException(path.c_str(), error);
      else
        AfxMessageBox(LoadResString(59538));
      return FALSE;
    }
  }

  // From here the previous file is no longer held, and a failed read leaves the document holding
  // none.
  ReleaseFile();
  // Cleared before the read because NoteUnsupportedRecord may set it meanwhile; the flag then
  // picks the message below.
  m_bUnsupportedRecord = FALSE;
  if (!COleDocument::OnOpenDocument(path.c_str())) {
    // Nothing of the failed read stays behind.
    m_pPreview.reset();
    m_formatString = kFormatString30;
    GetFormatVersion();
    AfxMessageBox(LoadResString(m_bUnsupportedRecord ? 59711 : 59538));
    m_bUnsupportedRecord = FALSE;
    return FALSE;
  }
  HoldFile(path);

  if (m_pView) {
    if (ViewVisible(m_pView)) {
      m_pView->ClearUndo();
      m_pView->Invalidate();
    } else if (StartPageShowing() && GetMainFrame()->m_nAppMode == 0) {
      GetMainFrame()->SwitchMode(3);
    }
  }
  return TRUE;
}

BOOL CDrawDoc::OnSaveDocument(const char* lpszPathName) {
  if (!lpszPathName) return FALSE;
  if (!COleDocument::OnSaveDocument(lpszPathName)) return FALSE;
  // The document's own file was replaced: the lock goes over to the new one. (Save As takes the
  // lock on the new path itself, once the path is the document's.)
  if (!GetPathName().empty() && GetPathName() == lpszPathName) HoldFile(GetPathName());
  return TRUE;
}

void CDrawDoc::HoldFile(const std::string& path) {
  // One CFile serves for one lock, so the old one goes first. This also keeps a document from
  // being listed twice when it is held again after a save.
  ReleaseFile();
  // A file that cannot be locked (another program, or another document of this one, holds it) is
  // still the document's file.
  if (m_heldFile.Open(path, CFile::modeRead | CFile::shareDenyWrite)) FileHolders().push_back(this);
}

void CDrawDoc::ReleaseFile() {
  // The entry leaves the list before the file closes, so IsHeldHere does not ask a closed file for
  // its path. This is also called when nothing is held, as for a new document.
  std::erase(FileHolders(), this);
  m_heldFile.Abort();
}

bool CDrawDoc::IsHeldHere(const std::string& path) {
  const std::string resolved = ResolvePath(path);
  for (const CDrawDoc* pDoc : FileHolders()) {
    std::error_code ec;
    // Compares the files themselves, not their spelling, so a link to a held file matches too.
    // With the error code given, a missing file yields false instead of an exception, and the
    // probe in OnOpenDocument then reports it.
    if (std::filesystem::equivalent(resolved, ResolvePath(pDoc->m_heldFile.GetFilePath()), ec)) return true;
  }
  return false;
}

void CDrawDoc::ReportSaveLoadException(const char* lpszPathName, BOOL bSaving) {
  if (bSaving) COleDocument::ReportSaveLoadException(lpszPathName, bSaving);
}

void CDrawDoc::OnCloseDocument() {
  // The view pointers go first, so that deleting pages during the close does not reach into a view
  // that is itself going away.
  m_pView = nullptr;
  for (auto& page : m_pages) page->m_pView = nullptr;
  m_pPreview.reset();
  ReleaseFile();
  // Must stay last: HiddenDocCloser relies on this call to dispose of a document, so no member may
  // be touched after it.
  COleDocument::OnCloseDocument();
}

void CDrawDoc::DeleteContents() {
  // Goes before the base call so that the view's selection and undo records are emptied together
  // with the pages.
  DeleteAllPages();
  COleDocument::DeleteContents();
}

// ---- commands ----------------------------------------------------------------------------------

void CDrawDoc::OnPaperColor() {
  CColorDialog dlg(m_paperColor);
  if (dlg.DoModal() != IDOK) return;
  m_paperColor = dlg.GetColor();
  SetModifiedFlag();
  UpdateAllViews(nullptr);
}

void CDrawDoc::OnFileSave() { DoFileSave(); }

BOOL CDrawDoc::DoFileSave() {
  if (!GetPathName().empty()) {
    CWaitCursor wait;
    return OnSaveDocument(GetPathName().c_str());
  }
  // An untitled drawing is saved under the name the user chooses (also when closing or quitting
  // asks to save it); cancelling the name keeps it open.
  return DoSaveAs();
}

void CDrawDoc::OnFileSaveAs() { DoSaveAs(); }

BOOL CDrawDoc::DoSaveAs() {
  std::string filter;
  std::string defaultExt;
  int filterIndex = 1;
  CDrawApp* pApp = GetDrawApp();
  // The application's drawing template takes precedence; the document's own is used only when that
  // is not available.
  CDocTemplate* pTemplate = pApp && pApp->m_pDrawTemplate ? pApp->m_pDrawTemplate : GetDocTemplate();
  BuildFileFilter(filter, &filterIndex, pTemplate, &defaultExt);
  filter += LoadResString(61442) + "|*.*||";

  CFileDialog dlg(FALSE, defaultExt.empty() ? nullptr : defaultExt.c_str(), nullptr,
                  OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, filter.c_str());
  // The dialog structure stores bare pointers, so title and folder have to live until DoModal has
  // returned.
  const std::string title = LoadResString(61441);
  dlg.m_ofn.lpstrTitle = title.c_str();
  dlg.m_ofn.nFilterIndex = static_cast<DWORD>(filterIndex);
  const std::string folder =
      GetPathName().empty() ? (pApp ? pApp->m_userDataFolder : std::string()) : PathFolderPart(GetPathName());
  if (!folder.empty()) dlg.m_ofn.lpstrInitialDir = folder.c_str();
  if (dlg.DoModal() != IDOK) return FALSE;

  const std::string path = dlg.GetPathName();
  CWaitCursor wait;
  // The path changes only after a successful save, so a failure leaves the document under its old
  // name.
  if (!OnSaveDocument(path.c_str())) return FALSE;
  HoldFile(path);
  SetPathName(path, TRUE);
  return TRUE;
}

void CDrawDoc::BuildFileFilter(std::string& filter, int* pFilterIndex, CDocTemplate* pTemplate,
                               std::string* pDefaultExt) {
  // A missing template, name or extension leaves the filter and both outputs as they were.
  if (!pTemplate) return;
  std::string name, ext;
  if (!pTemplate->GetDocString(name, CDocTemplate::filterName) || name.empty()) return;
  if (!pTemplate->GetDocString(ext, CDocTemplate::filterExt) || ext.empty()) return;
  if (pDefaultExt) *pDefaultExt = ext[0] == '.' ? ext.substr(1) : ext;
  // Our file dialog takes its filters separated by '|' where the system's took NULs.
  const int entries = static_cast<int>(std::count(filter.begin(), filter.end(), '|')) / 2;
  if (pFilterIndex) *pFilterIndex = entries + 1;
  // A name "Drawing" with extension ".vrd" adds "Drawing|*.vrd|".
  filter += name + "|*" + ext + "|";
}

// ---- pages -------------------------------------------------------------------------------------

COnePage* CDrawDoc::AddPage(int index) {
  auto page = std::make_unique<COnePage>();
  page->m_pDocument = this;
  page->m_pView = m_pView;
  COnePage* p = page.get();
  // With three pages, -1 appends a page with default settings, while 5 appends one with the first
  // page's settings; both become index 3 and current.
  if (index < 0 || index >= static_cast<int>(m_pages.size())) {
    if (index > 0 && !m_pages.empty()) p->SetSettings(m_pages[0]->GetSettings());
    m_pages.push_back(std::move(page));
    m_nCurrentPage = static_cast<int>(m_pages.size()) - 1;
  } else {
    // Read before the insertion, while index 0 is still the old first page. A page inserted at 0
    // keeps the default settings.
    if (index > 0) p->SetSettings(m_pages[0]->GetSettings());
    m_pages.insert(m_pages.begin() + index, std::move(page));
    m_nCurrentPage = index;
  }
  return p;
}

int CDrawDoc::DeletePage(int index) {
  if (index == -1) index = m_nCurrentPage;
  // The document always keeps one page: every page command addresses the current one.
  if (index < 0 || index >= static_cast<int>(m_pages.size()) || m_pages.size() <= 1) return m_nCurrentPage;
  if (m_pView) {
    const CDrawObjList& objects = m_pages[index]->m_objects;
    // The objects are freed with the page, so they leave the selection while the page's list can
    // still be searched.
    m_pView->m_selection.remove_if(
        [&objects](CDrawObj* p) { return std::find(objects.begin(), objects.end(), p) != objects.end(); });
  }
  m_pages.erase(m_pages.begin() + index);
  // When the last of three pages is deleted while current, index 2 no longer exists and becomes 1.
  if (m_nCurrentPage == static_cast<int>(m_pages.size())) --m_nCurrentPage;
  return m_nCurrentPage;
}

BOOL CDrawDoc::SetCurrentPage(int index) {
  if (index < 0 || index >= static_cast<int>(m_pages.size())) return FALSE;
  m_nCurrentPage = index;
  return TRUE;
}

void CDrawDoc::DeleteAllPages() {
  // The pages' objects are freed: the view's selection and undo records must not keep them.
  if (m_pView) {
    m_pView->m_selection.clear();
    m_pView->ClearUndo();
  }
  // m_nCurrentPage keeps its value; GetCurrentPage returns null for the empty list, and AddPage
  // sets the index anew.
  m_pages.clear();
}

int CDrawDoc::AppendPages(std::vector<std::unique_ptr<COnePage>>* pDest,
                          std::vector<std::unique_ptr<COnePage>>* pSource, CDrawDoc* pDoc, CDrawView* pView) {
  // Ownership moves from source to destination, which must be different lists because the source
  // is walked while the destination grows. A null document or view leaves that pointer of the
  // pages unchanged.
  if (!pDest || !pSource) return -1;
  int count = 0;
  for (auto& page : *pSource) {
    if (pDoc) page->SetDocument(pDoc);
    if (pView) page->m_pView = pView;
    pDest->push_back(std::move(page));
    ++count;
  }
  pSource->clear();
  return count;
}

int CDrawDoc::FindPageOf(CDrawObj* pObj) const {
  for (size_t i = 0; i < m_pages.size(); ++i) {
    const CDrawObjList& objects = m_pages[i]->m_objects;
    if (std::find(objects.begin(), objects.end(), pObj) != objects.end()) return static_cast<int>(i);
  }
  return -1;
}

void CDrawDoc::MergePage(CDrawDoc* pOther, BOOL bTakeSize) {
  COnePage* pPage = GetCurrentPage();
  COnePage* pOtherPage = pOther ? pOther->GetCurrentPage() : nullptr;
  if (!pPage || !pOtherPage) return;
  if (m_pView) m_pView->m_selection.clear();
  for (CDrawObj* pObj : pOtherPage->m_objects) {
    // Hidden objects are not taken over. They are deleted here because the list that owned them is
    // emptied below without freeing anything.
    if (pObj->m_bHidden) {
      delete pObj;
      continue;
    }
    pPage->Add(pObj);
    pObj->m_pDocument = this;
    // The merged objects become the new selection, except grouped ones, which DrawClipped passes
    // over as well.
    if (m_pView && !pObj->m_bGrouped) m_pView->m_selection.push_back(pObj);
  }
  // Only the pointers are dropped: the objects now belong to this document's page, and keeping
  // them here would give them two owners.
  pOtherPage->m_objects.clear();
  pOtherPage->m_convertedTextBoxes.clear();
  SetModifiedFlag();
  if (bTakeSize) {
    m_workSize = pOther->m_workSize;
    ZoomViewToWholePage(m_pView);
  }
}

COnePage* CDrawDoc::GetCurrentPage() const {
  if (m_nCurrentPage < 0 || m_nCurrentPage >= static_cast<int>(m_pages.size())) return nullptr;
  return m_pages[m_nCurrentPage].get();
}

// ---- objects of the current page ---------------------------------------------------------------

void CDrawDoc::Add(CDrawObj* pObj) {
  COnePage* page = GetCurrentPage();
  // A document without pages gets its first one here, so an object can be added at any time.
  if (!page) page = AddPage(-1);
  page->Add(pObj);
  pObj->m_pDocument = this;
  SetModifiedFlag();
}

void CDrawDoc::ClearTextMarks() {
  if (COnePage* page = GetCurrentPage()) page->ClearTextMarks();
}

BOOL CDrawDoc::Remove(CDrawObj* pObj) {
  COnePage* page = GetCurrentPage();
  // An object that is not on the current page changes nothing, neither the modified flag nor the
  // selection.
  if (!page || !page->Remove(pObj)) return FALSE;
  SetModifiedFlag();
  if (m_pView) m_pView->m_selection.remove(pObj);
  return TRUE;
}

BOOL CDrawDoc::InsertAfter(CDrawObj* pRef, CDrawObj* pObj) {
  COnePage* page = GetCurrentPage();
  if (!page) return FALSE;
  if (!page->InsertAfter(pRef, pObj)) return FALSE;
  pObj->m_pDocument = this;
  SetModifiedFlag();
  return TRUE;
}

BOOL CDrawDoc::InsertBefore(CDrawObj* pRef, CDrawObj* pObj) {
  COnePage* page = GetCurrentPage();
  if (!page) return FALSE;
  if (!page->InsertBefore(pRef, pObj)) return FALSE;
  pObj->m_pDocument = this;
  SetModifiedFlag();
  return TRUE;
}

CDrawObj* CDrawDoc::ObjectAt(POINT point) {
  COnePage* page = GetCurrentPage();
  if (!page) return nullptr;
  // One flag admits label fields only, the other leaves them out; with both set nothing can be
  // picked.
  const BOOL bOnly = m_pView && m_pView->m_bFixObjects;
  const BOOL bNone = m_pView && m_pView->m_bHideLabels;
  if (bOnly && bNone) return nullptr;
  // The filter judges the single object the page returns; if that one is refused, the result is
  // null.
  CDrawObj* pObj = page->ObjectAt(point);
  if (bOnly) return IsLabelField(pObj) ? pObj : nullptr;
  if (bNone) return IsLabelField(pObj) ? nullptr : pObj;
  return pObj;
}

CDrawObj* CDrawDoc::NextObjectAt(CDrawObj* pObj, int x, int y) {
  COnePage* page = GetCurrentPage();
  return page ? page->ObjectAtBelow(pObj, x, y) : nullptr;
}

CDrawObj* CDrawDoc::NextObject(CDrawObj* pObj) {
  COnePage* page = GetCurrentPage();
  if (!page) return nullptr;
  // Outside label mode the two filter flags have no effect on stepping.
  if (!m_pView || !m_pView->m_bLabelMode) return page->NextSelectable(pObj);
  const BOOL bOnly = m_pView->m_bFixObjects;
  const BOOL bNone = m_pView->m_bHideLabels;
  if (bOnly && bNone) return nullptr;
  CDrawObj* pNext = page->NextSelectable(pObj);
  if (!bOnly && !bNone) return pNext;
  // Step past the objects the filter leaves out, at most once round the page.
  const bool wantLabel = bOnly;
  const int steps = page->CountVisible();
  for (int i = 0; i < steps && pNext && IsLabelField(pNext) != wantLabel; ++i)
    pNext = page->NextSelectable(pNext);
  // The loop can also end because its steps ran out, so the last object is tested once more.
  return pNext && IsLabelField(pNext) == wantLabel ? pNext : nullptr;
}

int CDrawDoc::GetVisibleCount() const {
  if (m_pView && m_pView->m_bFixObjects && m_pView->m_bHideLabels) return 0;
  COnePage* page = GetCurrentPage();
  return page ? page->CountVisible() : 0;
}

void CDrawDoc::GetPageBounds(RECT* pRect) const {
  // Without a current page the caller's rectangle stays as it was, so it should be initialised
  // beforehand.
  if (COnePage* page = GetCurrentPage()) page->GetBoundingRect(pRect);
}

// Takes the first path object in list order; the size stays 0 by 0 when there is no page or no
// path.
void CDrawDoc::GetFirstPathSize(SIZE* pSize) const {
  pSize->cx = pSize->cy = 0;
  COnePage* page = GetCurrentPage();
  if (!page) return;
  for (CDrawObj* pObj : page->m_objects) {
    if (!pObj->IsKindOf(RUNTIME_CLASS(CObjPoly))) continue;
    pSize->cx = pObj->m_position.Width();
    pSize->cy = pObj->m_position.Height();
    return;
  }
}

LONG CDrawDoc::GetHalfWorkSize() const {
  // Half the longer side, rounded up for odd values: 297000 gives 148500 and 297001 gives 148501.
  // Adding 1.0 moves the sum to double, so it cannot overflow a LONG.
  return static_cast<LONG>((std::max(m_workSize.cx, m_workSize.cy) + 1.0) * 0.5);
}

CDrawObjList* CDrawDoc::GetObjects() {
  COnePage* page = GetCurrentPage();
  return page ? &page->m_objects : nullptr;
}

// ---- files -------------------------------------------------------------------------------------

BOOL CDrawDoc::SaveToFile(const char* lpszPath, CDrawDoc* pDoc, COnePage* pPage, CFileException* pError) {
  if (!lpszPath || !pDoc) return FALSE;
  std::vector<BYTE> bytes;
  // Put back on success and on a caught failure alike; otherwise later saves would go on storing
  // the single page.
  COnePage* pWasSingle = pDoc->m_pSinglePage;
  try {
    CMemFile mem;
    CArchive ar(&mem, CArchive::store, 4096);
    ar.m_pDocument = pDoc;
    if (pPage) pDoc->m_pSinglePage = pPage;
    pDoc->Serialize(ar);
    // Closing flushes the archive's buffer into the memory file; detaching earlier would lose the
    // last bytes.
    ar.Close();
    bytes = mem.Detach();
  } catch (CException&) {
    // Nothing has been written to disk yet, so the old file is intact. pError is not filled in
    // here, only when the write itself fails.
    pDoc->m_pSinglePage = pWasSingle;
    return FALSE;
  }
  pDoc->m_pSinglePage = pWasSingle;
  // The old file is replaced only by a complete new one.
  int err = 0;
  if (WriteFileAtomically(lpszPath,
                          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &err))
    return TRUE;
  if (pError) *pError = CFileException(CFileException::ErrnoToException(err), err, lpszPath);
  return FALSE;
}
