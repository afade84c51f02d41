/*
 * Holds a document's name, modified flag and list of views, and carries it from opening through
 * saving to closing. Views and document point at each other, and AddView and RemoveView keep both
 * sides in step. Loading and saving both go through the virtual Serialize; a CException from it is
 * reported to the user and turned into FALSE. With m_bAutoDelete set, losing the last view or
 * calling OnCloseDocument ends in "delete this", so a caller must not use the document after
 * either.
 */
#include "platform/framework/document.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "platform/archive/archive.h"
#include "platform/archive/exception.h"
#include "platform/archive/file.h"
#include "platform/archive/file_exception.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/message_box.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/system/atomic_file.h"

VEL_IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

VEL_BEGIN_COMMAND_TABLE(CDocument, CCmdTarget)
VEL_ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
VEL_ON_COMMAND(ID_FILE_SAVE, OnFileSave)
VEL_END_COMMAND_TABLE()

namespace {
// Positions in the view and document lists are 1-based indexes.
POSITION ToPosition(size_t index) { return reinterpret_cast<POSITION>(index + 1); }
size_t FromPosition(POSITION pos) { return reinterpret_cast<size_t>(pos) - 1; }
}  // namespace

// The sentences are string literals, so callers have nothing to free. One cause can read
// differently by direction: a path that is not found means a missing folder when saving and a
// missing file when opening.
const char* FileFailureCause(const CException& e, BOOL bSaving) {
  if (dynamic_cast<const CMemoryException*>(&e)) return "メモリが足りません。";
  const auto* pFileError = dynamic_cast<const CFileException*>(&e);
  if (pFileError == nullptr) return nullptr;
  // A limit on the size of files, not the disk, stops the write.
  if (pFileError->m_lOsError == EFBIG) return "ﾌｧｲﾙｻｲｽﾞの上限を超えました。";
  switch (pFileError->m_cause) {
    case CFileException::diskFull:
      return "ディスクの空き容量が足りません。";
    case CFileException::accessDenied:
      return bSaving ? "アクセスが拒否されました。書き込みが許可されていないか、読み取り専用です。"
                     : "アクセスが拒否されました。読み取りが許可されていません。";
    case CFileException::sharingViolation:
      return "ほかのプログラムがファイルを使用しています。";
    case CFileException::lockViolation:
      return "ファイルはロックされています。";
    case CFileException::fileNotFound:
    case CFileException::badPath:
      return bSaving ? "保存先のフォルダが見つからないか、ファイル名が正しくありません。"
                     : "ファイルが見つかりません。";
    case CFileException::tooManyOpenFiles:
      return "開いているファイルが多すぎます。";
    case CFileException::directoryFull:
      return "フォルダにこれ以上ファイルを作れません。";
    case CFileException::hardIO:
    case CFileException::invalidFile:
      return bSaving ? "ディスクへの書き込み中にエラーが発生しました。"
                     : "ディスクからの読み取り中にエラーが発生しました。";
    default:
      return nullptr;
  }
}

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // Views still listed outlive the document, so their pointers to it are cleared.
  for (CView* v : m_viewList) v->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const std::string& title) {
  m_strTitle = title;
  for (CView* v : m_viewList)
    if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(const std::string& path, BOOL bAddToMRU) {
  m_strPathName = path;
  const size_t slash = path.find_last_of("/\\");
  // For "dir/a.txt" the title becomes "a.txt"; a path without a slash is its own title.
  SetTitle(slash == std::string::npos ? path : path.substr(slash + 1));
  if (bAddToMRU && AfxGetApp()) AfxGetApp()->AddToRecentFileList(path);
}

void CDocument::AddView(CView* pView) {
  // A null view or one already listed is ignored, so that a view is not in the list twice.
  if (pView == nullptr || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end()) return;
  m_viewList.push_back(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
  auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
  if (it == m_viewList.end()) return;
  m_viewList.erase(it);
  pView->m_pDocument = nullptr;
  // Has to come last: with no view left it may delete the document, and no member may be touched
  // after that.
  OnChangedViewList();
}

void CDocument::OnChangedViewList() {
  // A document whose last view goes is closed with it.
  if (m_viewList.empty() && m_bAutoDelete) OnCloseDocument();
}

POSITION CDocument::GetFirstViewPosition() const { return m_viewList.empty() ? nullptr : ToPosition(0); }

// Returns the view at rPosition and moves the position on; with two views it goes 1, 2, null. A
// position past the end, as after views have gone, gives null.
CView* CDocument::GetNextView(POSITION& rPosition) const {
  const size_t i = FromPosition(rPosition);
  if (rPosition == nullptr || i >= m_viewList.size()) {
    rPosition = nullptr;
    return nullptr;
  }
  CView* v = *std::next(m_viewList.begin(), static_cast<std::ptrdiff_t>(i));
  rPosition = i + 1 < m_viewList.size() ? ToPosition(i + 1) : nullptr;
  return v;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // A copy: a view may close itself while it updates.
  const std::list<CView*> views = m_viewList;
  // A null pSender leaves no view out.
  for (CView* v : views)
    if (v != pSender && std::find(m_viewList.begin(), m_viewList.end(), v) != m_viewList.end())
      v->OnUpdate(pSender, lHint, pHint);
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  // Without a path name DoFileSave has nowhere to write and returns FALSE.
  m_strPathName.clear();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* lpszPathName) {
  CFile file;
  // The file is opened before DeleteContents, so one that cannot be opened leaves the current
  // contents alone.
  if (lpszPathName == nullptr || !file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite)) {
    ReportSaveLoadException(lpszPathName, FALSE);
    return FALSE;
  }
  DeleteContents();
  SetModifiedFlag(TRUE);  // dirty while loading, so a failed load is not mistaken for a clean one
  try {
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = this;
    Serialize(ar);
    // Closed inside the try, so an error raised while finishing the archive also counts as a
    // failed load.
    ar.Close();
  } catch (CException&) {
    file.Abort();
    // Drops what was read so far; the modified flag stays set on this path.
    DeleteContents();
    ReportSaveLoadException(lpszPathName, FALSE);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* lpszPathName) {
  if (lpszPathName == nullptr) return FALSE;
  std::vector<BYTE> bytes;
  try {
    CMemFile mem;
    CArchive ar(&mem, CArchive::store);
    ar.m_pDocument = this;
    Serialize(ar);
    // The archive is closed before Detach, so that data it still buffers gets into the bytes.
    ar.Close();
    bytes = mem.Detach();
  } catch (CException& e) {
    ReportSaveException(lpszPathName, e);
    return FALSE;
  }
  // The old file is replaced only by a complete new one.
  int err = 0;
  if (!WriteFileAtomically(
          lpszPathName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &err)) {
    ReportSaveException(lpszPathName,
                        CFileException(CFileException::ErrnoToException(err), err, lpszPathName));
    return FALSE;
  }
  // Reached only once the new file is in place: after a failure the document still counts as
  // modified.
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::ReportSaveLoadException(const char* lpszPathName, BOOL bSaving) {
  const std::string name = lpszPathName ? lpszPathName : "";
  AfxMessageBox(bSaving ? name + " を保存できませんでした。" : name + " を開けませんでした。",
                MB_ICONEXCLAMATION);
}

void CDocument::ReportSaveException(const char* lpszPathName, const CException& e) {
  if (dynamic_cast<const CUserException*>(&e)) return;
  const char* cause = FileFailureCause(e, TRUE);
  if (cause == nullptr) {
    ReportSaveLoadException(lpszPathName, TRUE);
    return;
  }
  const std::string name = lpszPathName ? lpszPathName : "";
  AfxMessageBox(name + " を保存できませんでした。\n" + cause, MB_ICONEXCLAMATION);
}

// Unlike ReportSaveException, this shows the general message for a CUserException as well.
void CDocument::ReportLoadException(const char* lpszPathName, const CException& e) {
  const char* cause = FileFailureCause(e, FALSE);
  if (cause == nullptr) {
    ReportSaveLoadException(lpszPathName, FALSE);
    return;
  }
  const std::string name = lpszPathName ? lpszPathName : "";
  AfxMessageBox(name + " を開けませんでした。\n" + cause, MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument() {
  // Closing the frames destroys the views; keep the document alive until they are gone.
  const BOOL autoDelete = m_bAutoDelete;
  // With the flag off, removing the last view also does not start OnCloseDocument a second time
  // through OnChangedViewList.
  m_bAutoDelete = FALSE;
  while (!m_viewList.empty()) {
    CView* v = m_viewList.front();
    CFrameWnd* frame = v->GetParentFrame();
    // The program's main window stays: there only the view is destroyed.
    if (frame && frame != AfxGetMainWnd())
      frame->DestroyWindow();
    else
      v->DestroyWindow();
    // Without this the loop would keep meeting the same front view and not end.
    if (!m_viewList.empty() && m_viewList.front() == v) RemoveView(v);  // a view that outlived its window
  }
  m_bAutoDelete = autoDelete;
  // Called before the delete, because a virtual call from ~CDocument would no longer reach a
  // derived class's DeleteContents.
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  const std::string name = m_strPathName.empty() ? m_strTitle : m_strPathName;
  switch (AfxMessageBox(name + " への変更を保存しますか?", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
      return FALSE;
    case IDYES:
      // A save that fails gives FALSE too, so OnFileClose keeps the document open just as after
      // Cancel.
      return DoFileSave();
    default:
      return TRUE;
  }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
  // Another frame showing the document keeps it open without asking.
  for (CView* v : m_viewList)
    if (v->GetParentFrame() != pFrame) return TRUE;
  // Reached when no view is in another frame, so unsaved changes would go with this one.
  return SaveModified();
}

BOOL CDocument::DoFileSave() {
  if (m_strPathName.empty()) return FALSE;
  return OnSaveDocument(m_strPathName.c_str());
}

void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  // May delete this document, so nothing may follow it.
  OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }
