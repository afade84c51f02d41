// Free functions that the browsers, dialogs, the open-file dialog and the picture holder share:
// thumbnails of documents, object lists and pictures drawn into owner-drawn items, the preview
// picture read straight from a document file, list and combo boxes filled with file or folder
// names, paths in the sample folder and new folders. They keep no state of their own. (Opening a
// document without a window is OpenDocumentHidden and OpenDocumentPreview, shell/draw_app.h.)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/draw_obj.h"
#include "platform/base/types.h"
#include "platform/framework/owner_draw.h"

class CComboBox;
class CDrawDoc;
class CImageBitmap;
class CImageData;
class CListBox;

// Where content of cw x ch (its own units) is drawn in an owner-drawn item: the page rectangle,
// fitted 3 pixels inside the item along the content's longer proportion and centred along the
// other, and the zoom that maps content units of pixelsPerUnit onto it.
struct ThumbnailPage {
  CRect page;
  double zoom = 0.0;
};
// False for content without width or height, which has no proportions to fit.
bool LayoutThumbnail(const RECT& item, double cw, double ch, double pixelsPerUnitX, double pixelsPerUnitY,
                     ThumbnailPage* pOut);

// The document's stored preview picture when it holds one, else its current page, on the
// background colour. Nothing for no document.
void DrawDocThumbnail(LPDRAWITEMSTRUCT lpDrawItemStruct, CDrawDoc* pDoc, COLORREF background);
// The picture stretched onto its page, on the background colour. Nothing for no picture.
void DrawPreviewThumbnail(LPDRAWITEMSTRUCT lpDrawItemStruct, CImageBitmap* pImage, COLORREF background);
// The path objects of the list as they lie from the document origin, on grey.
void DrawObjectListThumbnail(LPDRAWITEMSTRUCT lpDrawItemStruct, CDrawObjList* pObjects);
// The union of the position rectangles of the list's path objects, each recomputed from its nodes
// first; the empty rectangle when there are none.
CRect GetObjectListBounds(CDrawObjList* pObjects);
// The picture of a picture fill, stretched or tiled by its own mode, on grey. Nothing without a
// loaded picture.
void DrawImageThumbnail(LPDRAWITEMSTRUCT lpDrawItemStruct, CImageData* pData);
// Deletes every object of the list and empties it.
void FreeObjectList(CDrawObjList* pObjects);

// The preview picture stored in a document file, read without loading the document; null for a
// file of a format version other than 2.0, 2.5 and 3.0, without a preview picture, with an empty
// or missing "Contents" stream, or whose picture is cut short or does not decode. The file is
// never changed. Throws CStorageException when the file cannot be opened, or its "Contents" is
// not a stream that can be read, and CArchiveException when the header is cut short.
std::unique_ptr<CImageBitmap> ReadDocThumbnail(const char* lpszPath);

// rPath becomes the sample folder, a, b and c joined with '\', then '.' and the extension (the
// calendar maker's previews: "CALENDAR", "PREVIEW", "*", "vrd"). Returns its length.
int BuildDataPath(std::string& rPath, const char* a, const char* b, const char* c, const char* ext);

// Fills the list with the names the pattern finds, folders included, in the order the file system
// returns them; with bStrip a name loses its three-letter extension and its dot. The list is
// emptied first unless the pattern matches every name ("*.*"), whose callers empty it themselves.
// Nothing found empties the list: FALSE.
BOOL FillListWithFiles(const char* pattern, CListBox* pList, BOOL bStrip);
// The same for a combo box: without bKeep the names lose their three-letter extension and dot;
// bReset empties the box first, unless the pattern matches every name. Nothing found shows the
// message that no template file was found, and leaves the box as it was.
void FillComboWithFiles(const char* pattern, CComboBox* pCombo, BOOL bKeep, BOOL bReset);
// Add every folder the pattern finds (not "." and ".."), in the order the file system returns
// them. Always TRUE.
BOOL FillListWithFolders(const char* pattern, CListBox* pList);
BOOL FillComboWithFolders(const char* pattern, CComboBox* pCombo);
BOOL ListFolders(const char* pattern, std::vector<std::string>* pFolders);

// Creates the folder name inside the folder parent; TRUE when it was created. The process's
// current folder is not touched, so relative paths elsewhere keep their meaning.
BOOL MakeFolder(const char* lpszParent, const char* lpszName);
