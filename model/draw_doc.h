// The drawing document: the pages of one drawing and the settings that travel with its file
// (paper size and colour, zoom, print template with its label data link, label query rows, the
// preview image).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/draw_obj.h"
#include "platform/archive/file.h"
#include "platform/framework/ole_document.h"

class CArchive;
class CCoordMapper;
class CDC;
class CDocTemplate;
class CDrawView;
class CImageBitmap;
class CFileException;
class COnePage;

// The format strings of the stored forms, and the one every document is written with.
extern const char kFormatString30[];

class CDrawDoc : public COleDocument {
  VEL_DECLARE_DYNCREATE(CDrawDoc)
 public:
  static constexpr int kQueryRows = 5;
  // Positions of the empty-page marker an object may carry (drawn whatever the update area).
  static constexpr LONG kEmptyMarkerLo = 0x7FFFFFFF;
  static constexpr LONG kEmptyMarkerHi = static_cast<LONG>(0x80000001);

  CDrawDoc();
  ~CDrawDoc() override;

  // ---- framework overrides
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(const char* lpszPathName) override;
  BOOL OnSaveDocument(const char* lpszPathName) override;
  void OnCloseDocument() override;
  void DeleteContents() override;
  void Serialize(CArchive& ar) override;
  // A failed open is reported by OnOpenDocument with the document's own messages.
  void ReportSaveLoadException(const char* lpszPathName, BOOL bSaving) override;
  // Saves under the drawing's name, or asks for one (Save As) when it has none.
  BOOL DoFileSave() override;
  // Save As: the name chosen in the file dialog; FALSE when cancelled or the save failed.
  BOOL DoSaveAs();

  // ---- commands
  void OnPaperColor();
  void OnFileSave();
  void OnFileSaveAs();

  // ---- settings
  void LoadSettings();
  void SetView(CDrawView* pView);

  // ---- pages
  COnePage* AddPage(int index);
  int DeletePage(int index);
  BOOL SetCurrentPage(int index);
  void DeleteAllPages();
  static int AppendPages(std::vector<std::unique_ptr<COnePage>>* pDest,
                         std::vector<std::unique_ptr<COnePage>>* pSource, CDrawDoc* pDoc, CDrawView* pView);
  int FindPageOf(CDrawObj* pObj) const;
  void MergePage(CDrawDoc* pOther, BOOL bTakeSize);
  COnePage* GetCurrentPage() const;
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }

  // ---- objects of the current page
  void Add(CDrawObj* pObj);
  BOOL Remove(CDrawObj* pObj);
  BOOL InsertAfter(CDrawObj* pRef, CDrawObj* pObj);
  BOOL InsertBefore(CDrawObj* pRef, CDrawObj* pObj);
  CDrawObj* ObjectAt(POINT point);
  CDrawObj* NextObjectAt(CDrawObj* pObj, int x, int y);
  CDrawObj* NextObject(CDrawObj* pObj);
  int GetVisibleCount() const;
  void GetPageBounds(RECT* pRect) const;
  void GetFirstPathSize(SIZE* pSize) const;
  void ClearTextMarks();
  LONG GetHalfWorkSize() const;
  CDrawObjList* GetObjects();

  // ---- drawing (the page, or the page in every label cell of the print template)
  void Draw(CDC* pDC, const RECT& updateRect, CCoordMapper* pMapper, CDrawObjList* pObjects);
  void DrawPage(CDC* pDC, CCoordMapper* pMapper, CDrawObjList* pObjects, const RECT& updateRect);
  void DrawClipped(CDrawObjList* pObjects, CDC* pDC, CCoordMapper* pMapper, const RECT& updateRect);
  int GetSelectedRecord(int n) const;

  // ---- files
  // pError, when given, receives why the file could not be written (its cause and system error).
  static BOOL SaveToFile(const char* lpszPath, CDrawDoc* pDoc, COnePage* pPage,
                         CFileException* pError = nullptr);
  BOOL SaveDocument(const char* lpszPath) { return OnSaveDocument(lpszPath); }
  static void BuildFileFilter(std::string& filter, int* pFilterIndex, CDocTemplate* pTemplate,
                              std::string* pDefaultExt);
  int GetFormatVersion();
  void SerializePreview(CArchive& ar);
  void LoadSinglePage(CArchive& ar);
  // The data-link descriptor written into the file, and the reading of one.
  std::string BuildDataLinkDescriptor() const;
  void ParseDataLinkDescriptor(const std::string& descriptor);

  // ---- fields, in the order of the document's definition
  CDrawView* m_pView = nullptr;  // not owned
  double m_zoom = 0.0;
  BOOL m_bAdoptFileSettings = TRUE;
  std::unique_ptr<CImageBitmap> m_pPreview;
  std::string m_templatePath;
  CSize m_templateSize{210000, 297000};
  int m_dataLinkKind = -1;  // -1 none, 0 database table, 1 delimited text file
  std::string m_dataPath;
  std::string m_tableName;
  int m_separatorIndex = 0;  // 0 ";", 1 space, 2 ",", 3 tab, 4 the user's own
  std::string m_separator;
  std::string m_queryStrings[kQueryRows * 3];
  int m_nQueryRows = 0;
  std::vector<std::unique_ptr<COnePage>> m_pages;
  COnePage* m_pSinglePage = nullptr;  // while set, writing stores only this page
  int m_nCurrentPage = 0;
  CSize m_workSize{210000, 297000};
  COLORREF m_paperColor = 0xFFFFFF;
  std::string m_formatString = kFormatString30;
  // The code of the format string of the file being read (3 to 10); 10 for the current form.
  int m_nFormatVersion = 10;

  VEL_DECLARE_COMMAND_TABLE()

  // A record of the file being read is one this program does not read: the failed open says the
  // format is not supported instead of calling the file damaged.
  void NoteUnsupportedRecord() { m_bUnsupportedRecord = TRUE; }

 private:
  // Reading by the version code, after the zoom.
  void ReadBody(CArchive& ar);
  void ReadPageArray(CArchive& ar);
  void ReadQueryRows(CArchive& ar);
  void CheckTemplatePath();
  void MigrateTextBoxes();
  void AfterRead();
  void HoldFile(const std::string& path);
  void ReleaseFile();
  // Whether a document of this program holds the file open (its lock keeps other programs out,
  // not this one).
  static bool IsHeldHere(const std::string& path);

  // The open file keeps a deny-write lock until the document closes, so that another running
  // program finds it in use.
  CFile m_heldFile;
  // Set when the file being read holds a record this program does not read.
  BOOL m_bUnsupportedRecord = FALSE;
};
