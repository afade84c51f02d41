#include "dialogs/add_sample_dlg.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "model/draw_doc.h"
#include "model/obj_group.h"
#include "model/one_page.h"
#include "platform/base/path.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/message_box.h"
#include "platform/system/folders.h"
#include "shell/doc_file_utils.h"
#include "shell/draw_app.h"
#include "shell/res_string.h"
#include "view/draw_view.h"
#include "view/tool_select.h"

namespace {

constexpr const char* kCategoryFolders[] = {"POSTER", "CARD",   "NAMECARD", "CALENDAR",
                                            "LETTER", "BANNER", "ETC",      "CLIPART"};
constexpr UINT kCategoryNames = 59453;  // 59453 to 59460, in the table's order
constexpr UINT kFolderExists = 59461;   // the sub-category exists already
constexpr UINT kFileExists = 59545;     // the target drawing exists already
constexpr UINT kAdded = 59546;          // the drawing was written
constexpr UINT kNameNotUsable = 60028;  // a name that would leave its folder

// Writes the page as a drawing of the document's own settings holding that one page. The page goes
// in as a one-page page array, the form every reader of the current format reads, and the
// document's pages are back in place before anything else sees them.
BOOL SavePageAs(const std::string& path, CDrawDoc* pDoc, std::unique_ptr<COnePage>& page) {
  std::vector<std::unique_ptr<COnePage>> own;
  own.swap(pDoc->m_pages);
  pDoc->m_pages.push_back(std::move(page));
  const BOOL ok = CDrawDoc::SaveToFile(path.c_str(), pDoc, nullptr);
  page = std::move(pDoc->m_pages.front());
  pDoc->m_pages.swap(own);
  return ok;
}

void EnableItem(CWnd* pDlg, UINT id, bool enable) {
  if (CWnd* p = pDlg->GetDlgItem(static_cast<int>(id))) p->EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace

const char* SampleCategoryFolder(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kCategoryFolders))) return nullptr;
  return kCategoryFolders[index];
}

bool IsUsableSampleName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return false;
    if (std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) return false;
  }
  // A name that ends in a point or a blank is cut there by the other system's file names.
  if (name.back() == '.' || name.back() == ' ') return false;
  // Device names, with or without an extension, never name a file there.
  std::string stem = name.substr(0, name.find('.'));
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const char* const kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                         "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                         "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
  return std::none_of(std::begin(kDevices), std::end(kDevices), [&](const char* d) { return stem == d; });
}

BOOL CopyObjectsToList(CDrawObjList* pSource, CDrawObjList* pDest) {
  if (!pSource || !pDest) return FALSE;
  for (CDrawObj* pObj : *pSource) {
    if (pObj->m_bHidden || pObj->m_bGrouped) continue;
    if (pObj->IsKindOf(RUNTIME_CLASS(CObjGroup))) {
      // The members go into the list before their group, as a page holds them.
      pDest->push_back(static_cast<CObjGroup*>(pObj)->CloneNested(pDest));
    } else {
      // A deep copy: its own picture or gradient, never one shared with the drawing.
      pDest->push_back(pObj->Clone(nullptr, TRUE));
    }
  }
  CRect bounds;
  CDrawObjList top;
  for (CDrawObj* p : *pDest)
    if (!p->m_bGrouped) top.push_back(p);
  if (!UnionObjectBounds(top, bounds)) return TRUE;
  // A group moves its members with it; each object moves once.
  for (CDrawObj* p : top) {
    CRect rc = p->m_position;
    rc.OffsetRect(-bounds.left, -bounds.top);
    p->SetRect(rc);
  }
  return TRUE;
}

VEL_BEGIN_COMMAND_TABLE(CAddSampleDlg, CDialog)
VEL_ON_BN_CLICKED(1403, OnAddCategory)
VEL_ON_BN_CLICKED(1404, OnAddFile)
VEL_ON_LBN_SELCHANGE(1401, OnCategorySelected)
VEL_ON_LBN_SELCHANGE(1402, OnSubCategorySelected)
VEL_ON_EN_CHANGE(1282, OnNameChanged)
VEL_ON_EN_CHANGE(1283, OnFileNameChanged)
VEL_END_COMMAND_TABLE()

CAddSampleDlg::CAddSampleDlg() : CDialog(IDD) {}

void CAddSampleDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CATEGORIES, m_listCategories);
  DDX_Control(pDX, IDC_SUB_CATEGORIES, m_listSubCategories);
  DDX_Text(pDX, IDC_NAME, m_strName);
  DDX_Text(pDX, IDC_FILE_NAME, m_strFileName);
  DDX_Text(pDX, IDC_TARGET, m_strTarget);
  DDX_Radio(pDX, IDC_STORE_SELECTION, m_nWhat);
}

BOOL CAddSampleDlg::OnInitDialog() {
  const bool hasSelection = m_pView && !m_pView->m_selection.empty();
  m_nWhat = hasSelection ? 0 : 1;
  CDialog::OnInitDialog();
  for (UINT i = 0; i < std::size(kCategoryFolders); ++i)
    m_listCategories.AddString(LoadResString(kCategoryNames + i).c_str());
  m_listCategories.SetCurSel(0);
  m_nCategory = 0;
  const CDrawApp* pApp = GetDrawApp();
  m_strCategoryFolder = (pApp ? pApp->m_sampleFolder : std::string()) + "\\" + kCategoryFolders[0] + "\\";
  FillListWithFolders((m_strCategoryFolder + "*.*").c_str(), &m_listSubCategories);
  m_listSubCategories.SetCurSel(0);
  EnableItem(this, IDC_STORE_SELECTION, hasSelection);
  EnableItem(this, IDC_ADD_CATEGORY, false);
  EnableItem(this, IDC_ADD_FILE, false);
  UpdateTarget();
  return TRUE;
}

std::string CAddSampleDlg::SubCategoryFolder() const {
  const int sel = m_listSubCategories.GetCurSel();
  if (sel < 0) return {};
  std::string sub;
  m_listSubCategories.GetText(sel, sub);
  return m_strCategoryFolder + sub + "\\";
}

void CAddSampleDlg::UpdateTarget() {
  UpdateData(TRUE);
  const std::string folder = SubCategoryFolder();
  // Without a sub-category there is nowhere to write: the path stays empty.
  m_strTarget =
      folder.empty() ? std::string() : folder + m_strFileName + (m_strFileName.empty() ? "" : ".VRD");
  if (CWnd* p = GetDlgItem(IDC_TARGET)) p->SetWindowText(m_strTarget.c_str());
}

void CAddSampleDlg::OnCategorySelected() {
  const int sel = m_listCategories.GetCurSel();
  if (!SampleCategoryFolder(sel)) return;
  m_nCategory = sel;
  const CDrawApp* pApp = GetDrawApp();
  m_strCategoryFolder = (pApp ? pApp->m_sampleFolder : std::string()) + "\\" + kCategoryFolders[sel] + "\\";
  m_listSubCategories.ResetContent();
  FillListWithFolders((m_strCategoryFolder + "*.*").c_str(), &m_listSubCategories);
  m_listSubCategories.SetCurSel(0);
  UpdateTarget();
}

void CAddSampleDlg::OnSubCategorySelected() { UpdateTarget(); }

void CAddSampleDlg::OnFileNameChanged() {
  UpdateTarget();
  EnableItem(this, IDC_ADD_FILE, !m_strFileName.empty());
}

void CAddSampleDlg::OnNameChanged() {
  UpdateData(TRUE);
  EnableItem(this, IDC_ADD_CATEGORY, !m_strName.empty());
}

void CAddSampleDlg::OnAddCategory() {
  UpdateData(TRUE);
  if (!IsUsableSampleName(m_strName)) {
    AfxMessageBox(LoadResString(kNameNotUsable).c_str());
    return;
  }
  // Made by its full path: the process's current folder stays where it was.
  if (!MakeFolder(m_strCategoryFolder.c_str(), m_strName.c_str())) {
    AfxMessageBox(LoadResString(kFolderExists).c_str());
    return;
  }
  const int index = m_listSubCategories.AddString(m_strName.c_str());
  m_listSubCategories.SetCurSel(index);
  m_strName.clear();
  if (CWnd* p = GetDlgItem(IDC_NAME)) p->SetWindowText("");
  UpdateTarget();
  EnableItem(this, IDC_ADD_CATEGORY, false);
}

void CAddSampleDlg::OnAddFile() {
  UpdateData(TRUE);
  CDrawDoc* pDoc = m_pView ? m_pView->GetDocument() : nullptr;
  if (!pDoc) return;
  if (!IsUsableSampleName(m_strFileName)) {
    AfxMessageBox(LoadResString(kNameNotUsable).c_str());
    return;
  }
  UpdateTarget();
  if (m_strTarget.empty()) return;
  // The path the file system knows: an existing file of that name in any case is the same file.
  const std::string target = ResolvePath(m_strTarget);
  const bool selection = m_nWhat == 0 && !m_pView->m_selection.empty();
  if (!selection && m_nCategory != kClipArtCategory) {
    // The whole drawing, every page, written as a copy: the user's drawing keeps its own file,
    // stays open and unchanged, and an existing sample is never overwritten.
    if (PathExists(target)) {
      AfxMessageBox(LoadResString(kFileExists).c_str());
      return;
    }
    const BOOL modified = pDoc->IsModified();
    const BOOL ok = CDrawDoc::SaveToFile(target.c_str(), pDoc, nullptr);
    pDoc->SetModifiedFlag(modified);
    if (ok) AfxMessageBox(LoadResString(kAdded).c_str());
    return;
  }
  CDrawObjList* pSource = selection ? &m_pView->m_selection : pDoc->GetObjects();
  auto page = std::make_unique<COnePage>();
  CopyObjectsToList(pSource, &page->m_objects);
  for (CDrawObj* p : page->m_objects) p->m_pDocument = pDoc;
  const CSize oldSize = pDoc->m_workSize;
  if (selection) {
    // The copies start at (0, 0): the drawing's paper is their extent while it is written.
    CRect bounds(0, 0, 0, 0);
    CDrawObjList top;
    for (CDrawObj* p : page->m_objects)
      if (!p->m_bGrouped) top.push_back(p);
    UnionObjectBounds(top, bounds);
    pDoc->m_workSize = CSize(bounds.right, bounds.bottom);
  }
  const BOOL modified = pDoc->IsModified();
  const BOOL ok = SavePageAs(target, pDoc, page);
  pDoc->m_workSize = oldSize;
  pDoc->SetModifiedFlag(modified);
  if (ok) AfxMessageBox(LoadResString(kAdded).c_str());
}
