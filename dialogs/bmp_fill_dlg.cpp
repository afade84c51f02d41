/*
 * Lets the user pick a picture and decide how it fills an object, keeping the controls, the
 * dialog's members and the CImageData holder in step. A user action updates the members, copies
 * them into the holder and invalidates the preview, which OnDrawItem later paints from the holder
 * alone. Tile sizes stand in the display unit in the members and in document units in the holder.
 * m_bRewriting is set while the code itself writes the edits, so that the change handlers do not
 * answer their own output. OnInitDialog looks at the holder's fill mode to choose between
 * restoring its settings and restoring the last choice from the profile.
 */
#include "dialogs/bmp_fill_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/coord_mapper.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "platform/base/path.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/cursor.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/owner_draw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/system/folders.h"
#include "platform/system/profile.h"
#include "shell/doc_file_utils.h"
#include "shell/draw_app.h"
#include "shell/preview_file_dialog.h"
#include "shell/res_string.h"

namespace {

constexpr const char* kSection = "Bmpfill";
constexpr const char* kFilePath = "File Path";
constexpr UINT kStrImportTitle = 59462;  // "ｲﾒｰｼﾞのｲﾝﾎﾟｰﾄ"
constexpr UINT kMsgCannotLoad = 59957;
// Document units are thousandths of a millimetre. This pair bounds both the range of the edits and
// the clamp in ValuesIntoHolder, so the two agree.
constexpr double kMinTile = 1000.0;       // 1 mm
constexpr double kMaxTile = 700000000.0;  // 700 m
constexpr double kStartTile = 10000.0;    // 10 mm
constexpr COLORREF kBackground = RGB(192, 192, 192);

// Description and pattern alternate, and a double bar ends the list. The order matters: the chosen
// filter's position is stored in the profile as "BmpFillKind", so moving an entry would make a
// stored number select another filter.
constexpr const char* kFilter =
    "BMP Files  (*.BMP)|*.BMP|JPEG Files (*.JPG)|*.JPG|PCD Files  (*.PCD)|*.PCD|PCX Files  (*.PCX)|*.PCX|"
    "PNG Files (*.PNG)|*.PNG|PhotoShop 3.0 Files (*.PSD)|*.PSD|TARGA Files  (*.TGA)|*.TGA|"
    "TIFF Files (*.TIF)|*.TIF|All image files  (*.*)  |*.BMP;*.JPG;*.PCX;*.PCD;*.PNG;*.PSD;*.TGA;*.TIF;||";

std::string PictureFolder() {
  CDrawApp* pApp = GetDrawApp();
  // The application's folder is taken only when it is not empty, which back() on the next line
  // relies on.
  const std::string folder = pApp && !pApp->m_pictureFolder.empty() ? pApp->m_pictureFolder
                                                                     : JoinPath(GetProgramFolder(), "Picture");
  return IsPathSeparator(folder.back()) ? folder : folder + "\\";
}

}  // namespace

// The numbers repeat the IDC_ constants of the header and have to change together with them. The
// colour picker has no entry, as its message arrives through WindowProc. EN_UPDATE also comes when
// code sets an edit's text, which is why m_bRewriting exists.
VEL_BEGIN_COMMAND_TABLE(CBmpFillDlg, CDialog)
VEL_ON_BN_CLICKED(1360, OnKeepTransparency)
VEL_ON_BN_CLICKED(1362, OnAlpha)
VEL_ON_BN_CLICKED(1825, OnTile)
VEL_ON_BN_CLICKED(1844, OnKeepRatio)
VEL_ON_BN_CLICKED(1356, OnChooseFile)
VEL_ON_LBN_SELCHANGE(1551, OnPictureSelected)
VEL_ON_CBN_SELENDOK(1552, OnCategorySelected)
VEL_ON_EN_UPDATE(1283, OnTileWidthChanged)
VEL_ON_EN_UPDATE(1284, OnTileHeightChanged)
VEL_END_COMMAND_TABLE()

CBmpFillDlg::CBmpFillDlg(CWnd* pParent) : CDialog(IDD, pParent), m_pImageData(std::make_unique<CImageData>()) {}

CBmpFillDlg::~CBmpFillDlg() {
  if (m_pImageData) m_pImageData->Release();
}

void CBmpFillDlg::SetImageData(const CImageData* pData) {
  // The clone is made before the old holder is released, so even the dialog's own holder could be
  // passed in. A null argument or a null clone leads to a fresh holder.
  std::unique_ptr<CImageData> pClone = pData ? pData->Clone() : nullptr;
  m_pImageData->Release();
  m_pImageData = pClone ? std::move(pClone) : std::make_unique<CImageData>();
}

double CBmpFillDlg::AspectRatio(int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) return 0.0;
  // Rounds to the nearest thousandth: 300 by 100 pixels gives 333.33 + 0.5, floored to 333, so
  // 0.333. A picture 5000 wide and 1 high gives 0.2 + 0.5, floored to 0, and callers treat that as
  // having no ratio.
  return std::floor(double(pixelHeight) / pixelWidth * 1000.0 + 0.5) * 0.001;
}

void CBmpFillDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_COLOUR, m_picker);
  DDX_Control(pDX, IDC_FILES, m_listFiles);
  DDX_Control(pDX, IDC_CATEGORY, m_comboCategory);
  DDX_Check(pDX, IDC_KEEP_TRANSPARENCY, m_bKeepTransparency);
  DDX_Check(pDX, IDC_TILE, m_bTile);
  DDX_Check(pDX, IDC_KEEP_RATIO, m_bKeepRatio);
  DDX_Check(pDX, IDC_ALPHA, m_bAlpha);
  DDX_Text(pDX, IDC_TILE_WIDTH, m_dTileWidth);
  DDX_Text(pDX, IDC_TILE_HEIGHT, m_dTileHeight);
  DDX_Text(pDX, IDC_PATH, m_strFilePath);
}

BOOL CBmpFillDlg::OnInitDialog() {
  // Held through the whole set-up, because the exchanges write the tile edits and their handlers
  // would otherwise run on half-filled members. It also makes OnPictureSelected leave the writing
  // of the controls to the one UpdateData at the end.
  m_bRewriting = TRUE;
  // The base call runs the first exchange, which ties m_picker and the two lists to their
  // controls; the lines below already use them.
  CDialog::OnInitDialog();
  m_picker.SetBkColour(m_crTransparent);

  for (CUnitEdit* pEdit : {&m_editTileWidth, &m_editTileHeight}) {
    pEdit->Attach(pEdit == &m_editTileWidth ? IDC_TILE_WIDTH : IDC_TILE_HEIGHT, this, CUnitEdit::kDecimal);
    pEdit->SetRange(kMinTile, kMaxTile);
  }
  m_editTileWidth.ShowUnitName(IDC_WIDTH_UNIT);
  m_editTileHeight.ShowUnitName(IDC_HEIGHT_UNIT);
  // Both sides start at 10 mm. A holder with its own size replaces them, and a picture loaded from
  // the list makes the height follow its ratio, so a 4:3 picture starts about 7.5 mm high.
  m_dTileWidth = m_editTileWidth.ToDisplay(kStartTile);
  m_dTileHeight = m_editTileHeight.ToDisplay(kStartTile);

  m_strPictureFolder = PictureFolder();
  FillComboWithFolders((m_strPictureFolder + "*.*").c_str(), &m_comboCategory);
  m_comboCategory.SetCurSel(0);

  if (m_pImageData->m_nFillMode != CImageData::kFillNone) {
    // The holder came from an object: its own settings, beside the first category's pictures.
    OnCategoryFilesOnly();
    ValuesFromHolder();
    // The stored tile size need not have the picture's proportions, so only the ratio is learned
    // here; ComputeRatio would overwrite the stored height.
    ComputeRatioKeepingTile();
  } else {
    const int category = static_cast<int>(GetProfileInt(kSection, "SubKind", 0));
    // The stored index may lie past the end when there are fewer category folders than before; the
    // first category is then taken.
    if (m_comboCategory.SetCurSel(category) < 0) m_comboCategory.SetCurSel(0);
    OnCategorySelected();
    const int item = static_cast<int>(GetProfileInt(kSection, "Item", 0));
    // OnCategorySelected has already loaded item 0, so only another index calls for a second load.
    // An index the list refuses leaves that first picture loaded.
    if (item != 0 && m_listFiles.SetCurSel(item) >= 0) OnPictureSelected();
  }
  if (CWnd* pPicker = GetDlgItem(IDC_COLOUR)) pPicker->EnableWindow(m_bKeepTransparency ? TRUE : FALSE);
  EnableOkAndAlpha();
  EnableTileControls();
  UpdateData(FALSE);
  m_bRewriting = FALSE;
  return TRUE;
}

void CBmpFillDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  ValuesIntoHolder();
  // The choice is remembered as positions in the two lists, not as names. For a picture taken
  // through the file dialog, OnChooseFile stores the folder and filter instead.
  WriteProfileInt(kSection, "SubKind", m_comboCategory.GetCurSel());
  WriteProfileInt(kSection, "Item", m_listFiles.GetCurSel());
  EndDialog(IDOK);
}

// ---- the holder ---------------------------------------------------------------------------------

void CBmpFillDlg::ValuesFromHolder() {
  CImageData& d = *m_pImageData;
  // Any mode other than stretch checks the tile box.
  m_bTile = d.m_nFillMode != CImageData::kFillStretch ? 1 : 0;
  m_bKeepTransparency = d.m_bTransparent ? 1 : 0;
  m_crTransparent = d.m_crTransparent;
  m_picker.SetBkColour(m_crTransparent);
  m_bAlpha = d.m_bAlphaEffect ? 1 : 0;
  // A side of 0 means the holder has no size, and the starting value set in OnInitDialog stays.
  if (d.m_sizeTile.cx != 0) m_dTileWidth = m_editTileWidth.ToDisplay(d.m_sizeTile.cx);
  if (d.m_sizeTile.cy != 0) m_dTileHeight = m_editTileHeight.ToDisplay(d.m_sizeTile.cy);
  m_strFilePath = d.m_strFileName;
}

void CBmpFillDlg::ValuesIntoHolder() {
  CImageData& d = *m_pImageData;
  // Only tile or stretch is ever written, so after the first call the holder no longer counts as
  // unfilled. The picture and its file name are not touched here.
  d.m_nFillMode = m_bTile ? CImageData::kFillTile : CImageData::kFillStretch;
  d.m_bTransparent = m_bKeepTransparency ? TRUE : FALSE;
  d.m_crTransparent = m_crTransparent;
  d.m_bAlphaEffect = m_bAlpha ? TRUE : FALSE;
  // A size typed past the range is held at its end until the edit corrects its text.
  auto toDoc = [](const CUnitEdit& edit, double value) {
    // Adding 0.5 before the cast rounds to the nearest unit: 12345.6 becomes 12346, while 200 is
    // raised to 1000. Clamping comes before the cast so that a huge typed number still fits a
    // LONG.
    return static_cast<LONG>(std::clamp(edit.FromDisplay(value) + 0.5, kMinTile, kMaxTile));
  };
  d.m_sizeTile.cx = toDoc(m_editTileWidth, m_dTileWidth);
  d.m_sizeTile.cy = toDoc(m_editTileHeight, m_dTileHeight);
}

void CBmpFillDlg::LoadPicture(const std::string& path) {
  m_strFilePath = path;
  m_pImageData->LoadFile(path);
  // Success is judged by whether the holder has an image afterwards. The holder is emptied before
  // the message box, because the preview may be repainted while the box is open.
  if (!m_pImageData->HasLoadedImage()) {
    m_pImageData->LoadFile(std::string());  // no picture: nothing of the bad file is kept
    m_strFilePath = path;
    MessageBox(LoadResString(kMsgCannotLoad) + "\n" + path, std::string(), MB_OK | MB_ICONEXCLAMATION);
  }
}

// Takes the ratio from the loaded picture and fits the height to the width: 800 by 600 pixels at a
// width of 20 gives 0.75 and a height of 15. The keep-ratio box is not consulted, and without a
// picture neither value changes.
void CBmpFillDlg::ComputeRatio() {
  CImageBitmap* pBitmap = m_pImageData->HasLoadedImage() ? m_pImageData->GetBitmap() : nullptr;
  if (!pBitmap) return;
  m_dRatio = AspectRatio(pBitmap->GetWidth(), pBitmap->GetHeight());
  // A picture too thin for three decimals keeps the height it has.
  if (m_dRatio > 0.0) m_dTileHeight = m_editTileHeight.RoundForUnit(m_dRatio * m_dTileWidth);
}

void CBmpFillDlg::ComputeRatioKeepingTile() {
  CImageBitmap* pBitmap = m_pImageData->HasLoadedImage() ? m_pImageData->GetBitmap() : nullptr;
  if (pBitmap) m_dRatio = AspectRatio(pBitmap->GetWidth(), pBitmap->GetHeight());
}

// ---- enabling -----------------------------------------------------------------------------------

void CBmpFillDlg::EnableOkAndAlpha() {
  // OK takes a picture that is there to copy; a path whose file gave none is not enough.
  if (CWnd* pOK = GetDlgItem(IDOK)) pOK->EnableWindow(m_pImageData->HasLoadedImage() ? TRUE : FALSE);
  CImageBitmap* pBitmap = m_pImageData->HasLoadedImage() ? m_pImageData->GetBitmap() : nullptr;
  if (CWnd* pAlpha = GetDlgItem(IDC_ALPHA)) pAlpha->EnableWindow(pBitmap && pBitmap->HasAlpha() ? TRUE : FALSE);
}

// Follows m_bTile and not the check box, so the member has to be current before the call.
void CBmpFillDlg::EnableTileControls() {
  for (UINT id : {IDC_TILE_WIDTH, IDC_TILE_HEIGHT, IDC_KEEP_RATIO})
    if (CWnd* p = GetDlgItem(static_cast<int>(id))) p->EnableWindow(m_bTile ? TRUE : FALSE);
}

// Only marks the control for painting. OnDrawItem runs later and reads the holder, so a change has
// to reach the holder as well as the members.
void CBmpFillDlg::RedrawPreview() {
  if (CWnd* p = GetDlgItem(IDC_PREVIEW)) p->Invalidate(TRUE);
}

bool CBmpFillDlg::CheckOf(UINT id) const { return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

void CBmpFillDlg::SetCheckOf(UINT id, int value) {
  CheckDlgButton(static_cast<int>(id), value ? BST_CHECKED : BST_UNCHECKED);
}

// ---- lists --------------------------------------------------------------------------------------

void CBmpFillDlg::OnCategoryFilesOnly() {
  // The folder comes from the combo's text, so the category must be selected before this runs.
  m_strCategoryFolder = m_strPictureFolder + m_comboCategory.GetWindowText() + "\\";
  m_listFiles.ResetContent();
  if (m_comboCategory.GetCurSel() >= 0)
    FillListWithFiles((m_strCategoryFolder + "*.*").c_str(), &m_listFiles, FALSE);
}

void CBmpFillDlg::OnCategorySelected() {
  OnCategoryFilesOnly();
  // An empty category leaves the current picture and its settings as they are.
  if (m_listFiles.GetCount() == 0) return;
  m_listFiles.SetCurSel(0);
  // Selecting by code sends no LBN_SELCHANGE, so the handler is called directly.
  OnPictureSelected();
}

void CBmpFillDlg::OnPictureSelected() {
  const int index = m_listFiles.GetCurSel();
  if (index < 0) return;
  std::string name;
  m_listFiles.GetText(index, name);
  // The order counts: the ratio needs the loaded picture, and the holder needs the height that the
  // ratio gives.
  LoadPicture(m_strCategoryFolder + name);
  ComputeRatio();
  ValuesIntoHolder();
  EnableOkAndAlpha();
  // During OnInitDialog the flag is already set. Clearing it here would end that guard too early,
  // so the controls are left to the caller.
  if (!m_bRewriting) {
    m_bRewriting = TRUE;
    UpdateData(FALSE);
    m_bRewriting = FALSE;
  }
  RedrawPreview();
}

void CBmpFillDlg::OnChooseFile() {
  CPreviewFileDialog dlg(TRUE, "BMP", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, this);
  // The title and folder strings are kept in locals because m_ofn holds bare pointers into them,
  // which must stay valid until DoModal returns.
  const std::string title = LoadResString(kStrImportTitle);
  dlg.m_ofn.lpstrTitle = title.c_str();
  const std::string folder = GetProfileString(kFilePath, "BmpFill", "");
  if (!folder.empty()) dlg.m_ofn.lpstrInitialDir = folder.c_str();
  dlg.m_ofn.nFilterIndex = GetProfileInt(kFilePath, "BmpFillKind", 0);
  if (dlg.DoModal() != IDOK) return;
  // The check boxes and sizes as they stand are kept; only the picture changes.
  m_bRewriting = TRUE;
  // ReadControls is used here because, unlike a validating exchange, it cannot fail: an edit
  // without a number leaves its member at the last good value.
  ReadControls();
  const std::string path = dlg.GetPathName();
  LoadPicture(path);
  ComputeRatio();
  ValuesIntoHolder();
  UpdateData(FALSE);
  m_bRewriting = FALSE;
  RedrawPreview();
  // The folder and filter are remembered once a file has been chosen, even if it gave no picture.
  WriteProfileString(kFilePath, "BmpFill", PathFolderPart(path).c_str());
  WriteProfileInt(kFilePath, "BmpFillKind", static_cast<int>(dlg.m_ofn.nFilterIndex));
  EnableOkAndAlpha();
}

// ---- check boxes --------------------------------------------------------------------------------

void CBmpFillDlg::ReadControls() {
  m_bTile = CheckOf(IDC_TILE) ? 1 : 0;
  m_bKeepRatio = CheckOf(IDC_KEEP_RATIO) ? 1 : 0;
  m_bKeepTransparency = CheckOf(IDC_KEEP_TRANSPARENCY) ? 1 : 0;
  m_bAlpha = CheckOf(IDC_ALPHA) ? 1 : 0;
  double v = 0.0;
  if (ReadTileEdit(IDC_TILE_WIDTH, &v)) m_dTileWidth = v;
  if (ReadTileEdit(IDC_TILE_HEIGHT, &v)) m_dTileHeight = v;
}

void CBmpFillDlg::OnTile() {
  ReadControls();
  EnableTileControls();
  // Alpha excludes both tiling and the transparent colour, so a click on either of those boxes
  // turns it off, whichever way the box went. No exchange follows, so the member and the box are
  // each set.
  m_bAlpha = 0;
  SetCheckOf(IDC_ALPHA, 0);
  ValuesIntoHolder();
  RedrawPreview();
}

void CBmpFillDlg::OnKeepTransparency() {
  ReadControls();
  if (CWnd* pPicker = GetDlgItem(IDC_COLOUR)) pPicker->EnableWindow(m_bKeepTransparency ? TRUE : FALSE);
  m_bAlpha = 0;
  SetCheckOf(IDC_ALPHA, 0);
  ValuesIntoHolder();
  RedrawPreview();
}

void CBmpFillDlg::OnAlpha() {
  ReadControls();
  if (m_bAlpha) {
    m_bTile = 0;
    m_bKeepTransparency = 0;
    // CheckDlgButton sends no click, so OnTile and OnKeepTransparency do not run and switch alpha
    // off again. The controls that depend on the two boxes are therefore disabled here.
    SetCheckOf(IDC_TILE, 0);
    SetCheckOf(IDC_KEEP_TRANSPARENCY, 0);
    EnableTileControls();
    if (CWnd* pPicker = GetDlgItem(IDC_COLOUR)) pPicker->EnableWindow(FALSE);
  }
  ValuesIntoHolder();
  RedrawPreview();
}

void CBmpFillDlg::OnKeepRatio() {
  if (!UpdateData(TRUE)) return;
  // Runs whether the box was checked or cleared, so the height is refitted to the width in both
  // cases.
  ComputeRatio();
  m_bRewriting = TRUE;
  UpdateData(FALSE);
  m_bRewriting = FALSE;
  ValuesIntoHolder();
  RedrawPreview();
}

void CBmpFillDlg::OnTransparentColour() {
  m_crTransparent = m_picker.GetColour();
  m_pImageData->m_crTransparent = m_crTransparent;
  RedrawPreview();
}

LRESULT CBmpFillDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The picker passes its control id in lParam; the same message from any other control goes on to
  // the base class.
  if (message == WM_PICKER_SELENDOK && static_cast<UINT>(lParam) == IDC_COLOUR) {
    OnTransparentColour();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---- tile sizes typed ---------------------------------------------------------------------------

bool CBmpFillDlg::ReadTileEdit(UINT id, double* pValue) const {
  CWnd* pEdit = GetDlgItem(static_cast<int>(id));
  if (!pEdit) return false;
  const std::string text = pEdit->GetWindowText();
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Text after the number is ignored, so "12abc" reads as 12. The finite test turns away "inf",
  // "nan" and overflowing input such as 1e999. On failure *pValue stays untouched, which lets
  // callers pass a member directly.
  if (end == text.c_str() || !std::isfinite(v)) return false;
  *pValue = v;
  return true;
}

// Writes one edit alone, so the edit being typed into keeps its text and caret. The flag ends up
// FALSE, so this does not belong inside a longer guarded stretch.
void CBmpFillDlg::WriteTileEdit(UINT id, double value) {
  m_bRewriting = TRUE;
  CDataExchange dx(this, FALSE);
  DDX_Text(&dx, static_cast<int>(id), value);
  m_bRewriting = FALSE;
}

void CBmpFillDlg::OnTileWidthChanged() {
  if (m_bRewriting || !CheckOf(IDC_TILE)) return;
  if (!ReadTileEdit(IDC_TILE_WIDTH, &m_dTileWidth)) return;
  // Without a ratio to follow (no picture, or one too thin for it) the height stays.
  if (CheckOf(IDC_KEEP_RATIO) && m_dRatio > 0.0) {
    m_dTileHeight = m_editTileHeight.RoundForUnit(m_dTileWidth * m_dRatio);
    WriteTileEdit(IDC_TILE_HEIGHT, m_dTileHeight);
  }
  // The box was found checked above; the member is brought into line so that ValuesIntoHolder
  // writes the tile mode.
  m_bTile = 1;
  ValuesIntoHolder();
  RedrawPreview();
}

void CBmpFillDlg::OnTileHeightChanged() {
  if (m_bRewriting || !CheckOf(IDC_TILE)) return;
  if (!ReadTileEdit(IDC_TILE_HEIGHT, &m_dTileHeight)) return;
  if (CheckOf(IDC_KEEP_RATIO) && m_dRatio > 0.0) {
    // The inverse of the width handler: a height of 15 at a ratio of 0.75 gives a width of 20. The
    // test above also keeps the divisor from being 0.
    m_dTileWidth = m_editTileWidth.RoundForUnit(m_dTileHeight / m_dRatio);
    WriteTileEdit(IDC_TILE_WIDTH, m_dTileWidth);
  }
  m_bTile = 1;
  ValuesIntoHolder();
  RedrawPreview();
}

// ---- preview ------------------------------------------------------------------------------------

void CBmpFillDlg::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  if (nIDCtl != static_cast<int>(IDC_PREVIEW) || !lpDIS) {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  CWaitCursor wait;
  const CRect rc = lpDIS->rcItem;
  // Painted before the picture test, so an empty holder shows a plain background.
  pDC->FillSolidRect(&rc, kBackground);
  if (!m_pImageData->HasLoadedImage()) return;
  if (!m_pImageData->m_nFillMode || m_pImageData->m_nFillMode == CImageData::kFillStretch) {
    DrawImageThumbnail(lpDIS, m_pImageData.get());
    return;
  }
  // Tiles at their real size: 100 % for this device.
  CCoordMapper mapper;
  mapper.m_bWindowOrigin = TRUE;
  // Dots per inch times inches per document unit gives pixels per unit; at 96 dots per inch a 10
  // mm tile comes out about 38 pixels wide.
  mapper.m_pixelsPerUnitX = pDC->GetDeviceCaps(LOGPIXELSX) * kInchPerDocUnit;
  mapper.m_pixelsPerUnitY = pDC->GetDeviceCaps(LOGPIXELSY) * kInchPerDocUnit;
  mapper.m_zoom = 1.0;
  mapper.m_visibleRect = rc;
  // Tiles can run past the control's edge, so drawing is clipped to it. Restoring the context
  // removes the clip again, and no return may come between the two calls.
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&rc);
  m_pImageData->Draw(pDC, rc, &mapper);
  pDC->RestoreDC(saved);
}
