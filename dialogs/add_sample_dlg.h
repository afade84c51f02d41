// The add-sample dialog ("ｸﾘｯﾌﾟｱｰﾄ/ｻﾝﾌﾟﾙの追加", template 311): new sub-categories of the sample
// folder's categories, and the view's selection, or everything on its current page or in its
// document, written as a new drawing into a sub-category. The user's drawing is never saved,
// closed or changed by it; the dialog stays open until "閉じる".
#pragma once

#include <string>

#include "model/draw_obj.h"
#include "platform/framework/dialog.h"
#include "platform/framework/list_box.h"

class CDrawView;

class CAddSampleDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 311;
  static constexpr UINT IDC_NAME = 1282;
  static constexpr UINT IDC_FILE_NAME = 1283;
  static constexpr UINT IDC_STORE_SELECTION = 1391;
  static constexpr UINT IDC_STORE_ALL = 1392;
  static constexpr UINT IDC_CATEGORIES = 1401;
  static constexpr UINT IDC_SUB_CATEGORIES = 1402;
  static constexpr UINT IDC_ADD_CATEGORY = 1403;
  static constexpr UINT IDC_ADD_FILE = 1404;
  static constexpr UINT IDC_TARGET = 1405;
  static constexpr int kClipArtCategory = 7;

  CAddSampleDlg();

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnAddCategory();
  void OnAddFile();
  void OnCategorySelected();
  void OnSubCategorySelected();
  void OnNameChanged();
  void OnFileNameChanged();

  int m_nCategory = 0;
  std::string m_strCategoryFolder;
  CDrawView* m_pView = nullptr;
  CListBox m_listCategories;
  CListBox m_listSubCategories;
  std::string m_strName;
  std::string m_strFileName;
  int m_nWhat = -1;  // 0 the selected objects, 1 everything
  std::string m_strTarget;

 private:
  void UpdateTarget();
  // The target's folder: the category folder and the chosen sub-category; empty without one.
  std::string SubCategoryFolder() const;
};

// The folder name of a sample category (0 "POSTER" to 7 "CLIPART"); null outside the table.
const char* SampleCategoryFolder(int index);
// True for a name that can stand as one folder or file name inside a sample folder: not empty,
// not "." or "..", no separator, drive colon or character the file systems reserve, no control
// character, no trailing point or blank, not a device name.
bool IsUsableSampleName(const std::string& name);
// A deep copy of every shown, ungrouped object of the source (groups with their members) into the
// destination, then moved so that the copies' common bounds start at (0, 0). FALSE when either
// list is missing.
BOOL CopyObjectsToList(CDrawObjList* pSource, CDrawObjList* pDest);
