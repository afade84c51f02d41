/*
 * Offers standard papers, a size of the user's own and template documents, and applies the choice
 * to the document. The list index steers it all: 0 is the user's size, the rest below kPapers are
 * rows of kPaperTable, and template files follow a separator. UpdatePreview turns the index into
 * info text, control values and a picture, GetSelectedSize into a size, and OnOK writes that to
 * the profile and the document. Lengths are thousandths of a millimetre, except m_dWidth and
 * m_dHeight, which hold the display unit once the page is open.
 */
#include "dialogs/set_up_cut_size_tab.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/obj_list_geometry.h"
#include "model/one_page.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/message_box.h"
#include "platform/framework/property_sheet.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/profile.h"
#include "shell/child_frame.h"
#include "shell/doc_file_utils.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "shell/ruler_bar.h"

namespace {

constexpr const char* kSection = "SetUp Setion";
constexpr double kMinLength = 10000.0;      // 10 mm
constexpr double kMaxLength = 700000000.0;  // 700 m

// The text after the path's last separator and before its last point.
std::string FileTitle(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Searched after the folder is cut off, so a point in a folder name does not count; "a.b.vrd"
  // gives "a.b".
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // Sizes are compared first because std::equal walks b by the length of a. The casts keep bytes
  // above 127, as in Japanese names, from reaching tolower as negative values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The number a size edit starts with; 0 while it holds none.
double QuietNumber(const std::string& text) {
  const char* p = text.c_str();
  while (*p == ' ') ++p;
  // "12.5 mm" gives 12.5, while "-5", "abc" and an empty text give 0. Testing the first character
  // also keeps strtod from accepting "inf" or "nan".
  if (!(*p == '.' || (*p >= '0' && *p <= '9'))) return 0.0;
  const double v = std::strtod(p, nullptr);
  // A run of digits too long for a double becomes infinite and counts as 0.
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace

// Row order is list order, and OnOK stores the index in the profile, so moving a row changes what
// a stored index means. Row 0 stands for the user's own size. A row has either a string resource
// or a literal label.
const CSetUpCutSizeTab::Paper CSetUpCutSizeTab::kPaperTable[kPapers] = {
    {59951, nullptr, 0, 0},
    {0, "A4   210 x 297 mm", 210000, 297000},
    {0, "Letter 8.5 x 11 inch", 215900, 279400},
    {0, "B5   182 x 257 mm", 182000, 257000},
    {0, "A5   148 x 210 mm", 148000, 210000},
    {0, "A6   105 x 148 mm", 105000, 148000},
    {0, "B4   257 x 364 mm", 257000, 364000},
    {0, "A3   297 x 420 mm", 297000, 420000},
    {0, "A2   420 x 594 mm", 420000, 594000},
    {0, "A1   594 x 840 mm", 594000, 840000},
    {0, "A0   841 x 1189 mm", 841000, 1189000},
    {59952, nullptr, 107950, 241300},
    {0, "Legal  8.5 x 14 inch", 215900, 355600},
    {59953, nullptr, 100000, 150000},
    {0, "Banner  420 x 1000  mm", 420000, 1000000},
    {0, "Banner  750 x 2000  mm", 750000, 2000000},
};

VEL_BEGIN_COMMAND_TABLE(CSetUpCutSizeTab, CPropertyPage)
VEL_ON_CBN_SELCHANGE(CSetUpCutSizeTab::IDC_PAPER, OnSelchangePaper)
VEL_ON_CBN_SELCHANGE(CSetUpCutSizeTab::IDC_UNIT, OnSelchangeUnit)
VEL_ON_BN_CLICKED(CSetUpCutSizeTab::IDC_PORTRAIT, OnRedrawPreview)
VEL_ON_BN_CLICKED(CSetUpCutSizeTab::IDC_LANDSCAPE, OnRedrawPreview)
VEL_ON_EN_UPDATE(CSetUpCutSizeTab::IDC_WIDTH, OnRedrawPreview)
VEL_ON_EN_UPDATE(CSetUpCutSizeTab::IDC_HEIGHT, OnRedrawPreview)
VEL_END_COMMAND_TABLE()

CSetUpCutSizeTab::CSetUpCutSizeTab() : CPropertyPage(IDD) {}

CSetUpCutSizeTab::~CSetUpCutSizeTab() { CloseTemplateDoc(); }

std::string CSetUpCutSizeTab::PaperLabel(int index) {
  if (index < 0 || index >= kPapers) return std::string();
  const Paper& p = kPaperTable[index];
  return p.labelID ? LoadResString(p.labelID) : std::string(p.label);
}

int CSetUpCutSizeTab::FindPaperIndex(SIZE size, int* pOrientation) {
  for (int i = 0; i < kPapers; ++i) {
    const Paper& p = kPaperTable[i];
    // The match is exact. 210000 x 297000 finds A4 with orientation 0; 297000 x 210000 finds the
    // same row by the swapped test below, with orientation 1.
    if (p.width == size.cx && p.height == size.cy) {
      *pOrientation = 0;
      return i;
    }
    if (p.width == size.cy && p.height == size.cx) {
      *pOrientation = 1;
      return i;
    }
  }
  *pOrientation = 0;
  // An unlisted size falls back to entry 0, where it is shown as the user's own.
  return 0;
}

void CSetUpCutSizeTab::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, static_cast<int>(IDC_PAPER), m_paperList);
  DDX_Text(pDX, static_cast<int>(IDC_HEIGHT), m_dHeight);
  DDX_Text(pDX, static_cast<int>(IDC_WIDTH), m_dWidth);
  DDX_Radio(pDX, static_cast<int>(IDC_PORTRAIT), m_nOrientation);
  DDX_CBIndex(pDX, static_cast<int>(IDC_UNIT), m_nUnit);
  DDX_Text(pDX, static_cast<int>(IDC_INFO), m_strInfo);
  DDX_Check(pDX, static_cast<int>(IDC_SET_DEFAULT), m_bSetDefault);
  DDX_CBIndex(pDX, static_cast<int>(IDC_FONT_UNIT), m_nFontUnit);
}

BOOL CSetUpCutSizeTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();  // the paper list becomes m_paperList
  for (int i = 0; i < kPapers; ++i) m_paperList.AddString(PaperLabel(i).c_str());
  // Takes the index right after the papers, so it must be added between them and the template
  // files.
  m_paperList.AddString(std::string(41, '-').c_str());
  const CDrawApp* pApp = GetDrawApp();
  const std::string folder = pApp ? pApp->m_templateFolder : std::string();
  FillComboWithFiles((folder + "\\*.vrd").c_str(), &m_paperList, FALSE, FALSE);
  if (auto* pUnits = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(IDC_UNIT))))
    for (const char* s : {"mm", "inch", "point"}) pUnits->AddString(s);
  if (auto* pFontUnits = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(IDC_FONT_UNIT))))
    for (const char* s : {"mm", "point"}) pFontUnits->AddString(s);

  const CSize work = m_pDoc ? m_pDoc->m_workSize : CSize(0, 0);
  int index = 0;
  m_nOrientation = 0;
  if (m_pDoc && !m_pDoc->m_templatePath.empty()) {
    // Only a template entry that carries exactly the template's file title is the document's own;
    // a standard label that merely begins like it is not.
    const std::string title = FileTitle(m_pDoc->m_templatePath);
    // Stays -1 when the template is not in the list: nothing is selected, and both the size edits
    // and the orientation buttons are disabled.
    index = -1;
    for (int i = kFirstTemplate; i < m_paperList.GetCount(); ++i)
      if (SameIgnoringCase(m_paperList.GetLBText(i), title)) {
        index = i;
        break;
      }
  } else {
    index = FindPaperIndex(work, &m_nOrientation);
  }
  m_paperList.SetCurSel(index);
  // Still in stored units here; the conversion has to wait until the unit is loaded and the edits
  // are attached.
  m_dWidth = index == 0 ? work.cx : 0.0;
  m_dHeight = index == 0 ? work.cy : 0.0;
  m_nRememberedIndex = m_nInitialIndex = index;
  EnableSizeControls(index);

  m_nUnit = static_cast<int>(GetProfileInt(kSection, "Unit", 0));
  // A unit this program does not know (a profile written by hand) is shown, and kept, as mm.
  if (m_nUnit < CUnitEdit::kMillimetre || m_nUnit > CUnitEdit::kPoint) m_nUnit = CUnitEdit::kMillimetre;
  const int fontUnit = static_cast<int>(GetProfileInt(kSection, "FontUnit", 0));
  // The profile holds 2 for point, but point is item 1 of this list; OnOK maps it back.
  m_nFontUnit = fontUnit == 2 ? 1 : fontUnit;

  m_editWidth.Attach(IDC_WIDTH, this, CUnitEdit::kDecimal, &m_nUnit);
  m_editHeight.Attach(IDC_HEIGHT, this, CUnitEdit::kDecimal, &m_nUnit);
  m_editWidth.SetRange(kMinLength, kMaxLength);
  m_editHeight.SetRange(kMinLength, kMaxLength);
  // From here on the two members hold display units, which is what GetSelectedSize converts back
  // from.
  m_dWidth = m_editWidth.ToDisplay(m_dWidth);
  m_dHeight = m_editHeight.ToDisplay(m_dHeight);
  m_editWidth.ShowUnitName(IDC_WIDTH_UNIT);
  m_editHeight.ShowUnitName(IDC_HEIGHT_UNIT);

  m_bSetDefault = GetProfileInt(kSection, "SetDefault Size", 1) ? TRUE : FALSE;
  LoadControls();
  // Until now OnRedrawPreview ignored the controls' notices; the first picture is drawn by the
  // direct call below.
  m_bOpened = true;
  UpdatePreview();
  return TRUE;
}

void CSetUpCutSizeTab::EnableSizeControls(int index) {
  const BOOL user = index == 0;
  // Only table papers can be turned. Templates, the separator and an empty selection disable both
  // pairs of controls.
  const BOOL standard = index >= 1 && index < kPapers;
  for (UINT id : {IDC_WIDTH, IDC_HEIGHT})
    if (CWnd* c = GetDlgItem(static_cast<int>(id))) c->EnableWindow(user);
  for (UINT id : {IDC_PORTRAIT, IDC_LANDSCAPE})
    if (CWnd* c = GetDlgItem(static_cast<int>(id))) c->EnableWindow(standard);
  // UpdatePreview reads this to decide whether it may write to the controls.
  m_bSizeEditsEnabled = user;
}

void CSetUpCutSizeTab::OnSelchangePaper() {
  int index = m_paperList.GetCurSel();
  if (index >= 0 && index < kPapers) m_strTemplatePath.clear();
  if (index == kSeparator) {
    // The separator is never a choice: it passes on to the side the user came from.
    index = m_nRememberedIndex < kSeparator ? kFirstTemplate : kPapers - 1;
    // With no template files nothing follows the separator, so the selection is cleared.
    if (index >= m_paperList.GetCount()) index = -1;
    m_paperList.SetCurSel(index);
    m_nRememberedIndex = index;
  }
  EnableSizeControls(index);
  UpdatePreview();
}

void CSetUpCutSizeTab::OnSelchangeUnit() {
  // Brings in the newly chosen unit along with numbers still typed in the old one; SetUnit is
  // given both.
  if (!UpdateData(TRUE)) return;
  m_editWidth.SetUnit(m_nUnit, m_dWidth);
  m_editHeight.SetUnit(m_nUnit, m_dHeight);
  m_editWidth.SetRange(kMinLength, kMaxLength);
  m_editHeight.SetRange(kMinLength, kMaxLength);
  m_editWidth.ShowUnitName(IDC_WIDTH_UNIT);
  m_editHeight.ShowUnitName(IDC_HEIGHT_UNIT);
  UpdatePreview();
  // UpdatePreview leaves the controls alone while the size edits are enabled, so the user's own
  // size needs this separate write.
  LoadControls();
}

void CSetUpCutSizeTab::OnRedrawPreview() {
  // The edits report every text they are given, the page's own transfers included: only the
  // user's typing and clicks after the opening redraw.
  if (m_bOpened && !m_bTransferring) UpdatePreview();
}

void CSetUpCutSizeTab::LoadControls() {
  // Writing the edits raises update notices; without the flag they would run UpdatePreview, which
  // may call back into this method.
  m_bTransferring = true;
  UpdateData(FALSE);
  m_bTransferring = false;
}

void CSetUpCutSizeTab::ReadControlsQuietly() {
  // Reads the windows directly instead of through UpdateData, so an empty or half-typed number
  // counts as 0 and does not fail the exchange on every keystroke.
  m_dWidth = QuietNumber(GetDlgItemText(IDC_WIDTH));
  m_dHeight = QuietNumber(GetDlgItemText(IDC_HEIGHT));
  m_nOrientation = IsDlgButtonChecked(IDC_LANDSCAPE) ? 1 : 0;
}

CSize CSetUpCutSizeTab::GetSelectedSize() const {
  // Before the list has a window there is no choice, and the size comes out as 0 x 0.
  const int index = m_paperList.GetSafeHwnd() ? m_paperList.GetCurSel() : -1;
  if (index == 0) {
    // Adding 0.5 before the cast rounds to the nearest unit, so a conversion that lands on
    // 215899.6 still gives 215900.
    return CSize(static_cast<LONG>(m_editWidth.FromDisplay(m_dWidth) + 0.5),
                 static_cast<LONG>(m_editHeight.FromDisplay(m_dHeight) + 0.5));
  }
  if (index >= 1 && index < kPapers) {
    const Paper& p = kPaperTable[index];
    // A4 with orientation 1 comes out as 297000 x 210000.
    return m_nOrientation == 1 ? CSize(p.height, p.width) : CSize(p.width, p.height);
  }
  // A template entry has a size only once a template document was on show.
  if (index >= kFirstTemplate && !m_strTemplatePath.empty()) return m_templateFrameSize;
  return CSize(0, 0);
}

std::string CSetUpCutSizeTab::UnitName() const { return m_editWidth.GetUnitName(); }

double CSetUpCutSizeTab::ToDisplayUnit(double value) {
  // The width edit converts in the display unit of the moment, rounded for it.
  return m_editWidth.ToDisplay(value);
}

std::string CSetUpCutSizeTab::FormatLength(double value) {
  // "%f"'s six decimals, cut to the significant ones.
  char buffer[400];
  // to_chars writes a decimal point whatever the locale and adds no terminator, hence the string
  // built from a range. 400 characters hold the longest double: 309 digits, a sign, the point and
  // six decimals.
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, ToDisplayUnit(value), std::chars_format::fixed, 6);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0.000000");
  m_editWidth.TrimZeros(text);
  return text;
}

void CSetUpCutSizeTab::CloseTemplateDoc() {
  if (m_pTemplateDoc) m_pTemplateDoc->OnCloseDocument();
  // UpdatePreview, OnDestroy and the destructor all come here; the cleared pointer makes a
  // repeated call do nothing.
  m_pTemplateDoc = nullptr;
}

void CSetUpCutSizeTab::UpdatePreview() {
  const int index = m_paperList.GetCurSel();
  if (index >= 0 && index < kPapers) {
    // Must come before GetSelectedSize, which works from the width, height and orientation members
    // and not from the controls.
    ReadControlsQuietly();
    const CSize size = GetSelectedSize();
    const std::string unit = UnitName();
    m_strInfo =
        "用紙ｻｲｽﾞ X : " + FormatLength(size.cx) + " " + unit + "  Y : " + FormatLength(size.cy) + " " + unit;
    m_bTemplate = FALSE;
    // An empty path is how OnOK knows that the paper is not a template's.
    m_strTemplatePath.clear();
    CloseTemplateDoc();
    // While the user types a size of their own, the controls are left as they are.
    if (!m_bSizeEditsEnabled) LoadControls();
  } else if (index >= kFirstTemplate) {
    const std::string name = m_paperList.GetLBText(index);
    const CDrawApp* pApp = GetDrawApp();
    const std::string path = (pApp ? pApp->m_templateFolder : std::string()) + "\\" + name + ".vrd";
    // OpenDocumentHidden's result is held locally until the earlier template is closed, and only
    // then takes its place.
    CDrawDoc* pDoc = name.empty() ? nullptr : OpenDocumentHidden(path.c_str());
    // A template that does not open shows nothing and keeps the values of an earlier one.
    CloseTemplateDoc();
    if (pDoc) {
      m_pTemplateDoc = pDoc;
      pDoc->m_pPreview.reset();  // its page, not the picture stored with it
      // Two sizes are kept: the template's whole sheet here, and below the extent of its first
      // path, which becomes the document's paper size.
      m_templatePaperSize = pDoc->m_workSize;
      // Starts at zero, so a template without a usable first path leads to a choice without a
      // size, which OnOK does not apply.
      SIZE frame{};
      pDoc->GetFirstPathSize(&frame);
      m_templateFrameSize = frame;
      m_strTemplatePath = path;
      const std::string unit = UnitName();
      m_strInfo = "用紙ｻｲｽﾞ: 横= " + FormatLength(m_templatePaperSize.cx) + " " + unit +
                  "  縦= " + FormatLength(m_templatePaperSize.cy) + " " + unit +
                  "\n印刷可能ｻｲｽﾞ: 横l= " + FormatLength(m_templateFrameSize.cx) + " " + unit +
                  "  縦= " + FormatLength(m_templateFrameSize.cy) + " " + unit + "\nﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙ名: " + path;
      m_bTemplate = TRUE;
      LoadControls();
    }
  }
  if (CWnd* pPreview = GetDlgItem(static_cast<int>(IDC_PREVIEW))) {
    pPreview->Invalidate(FALSE);
    // Paints at once instead of waiting for the message queue, so the picture keeps pace with
    // typing.
    pPreview->UpdateWindow();
  }
}

void CSetUpCutSizeTab::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  if (nIDCtl != static_cast<int>(IDC_PREVIEW) || !lpDIS) {
    CPropertyPage::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  const CRect item(lpDIS->rcItem);
  const int index = m_paperList.GetCurSel();
  if (index >= kFirstTemplate) {
    // Templates show their own page; the drawn sheet below is for table papers and the user's
    // size.
    if (m_pTemplateDoc) DrawDocThumbnail(lpDIS, m_pTemplateDoc, GetSysColor(COLOR_BTNFACE));
    return;
  }
  if (index < 0 || index == kSeparator) {
    pDC->FillSolidRect(&item, GetSysColor(COLOR_BTNFACE));
    return;
  }
  // The paper's proportions, 10 pixels inside the item along its longer side, centred along the
  // other, with a grey shadow; a size without width or height has none and shows the face only.
  pDC->FillSolidRect(&item, GetSysColor(COLOR_BTNFACE));
  const CSize size = GetSelectedSize();
  // Only the ratio of w to h matters from here on. Scaling by 1000 before the cut keeps three
  // decimals, so 8.5 inches becomes 8500.
  const double w = std::trunc(ToDisplayUnit(size.cx) * 1000.0);
  const double h = std::trunc(ToDisplayUnit(size.cy) * 1000.0);
  if (w <= 0.0 || h <= 0.0) return;
  CRect paper;
  // A4 in a 120 x 100 item: the sheet is 80 high and 80 * 210 / 297 = 56 wide, and starts at (120
  // - 56 + 1) / 2 = 32 from the left edge.
  if (w <= h) {
    paper.top = item.top + 10;
    paper.bottom = item.bottom - 10;
    const LONG width = static_cast<LONG>(paper.Height() * w / h);
    paper.left = item.left + (item.Width() - width + 1) / 2;
    paper.right = paper.left + width;
  } else {
    paper.left = item.left + 10;
    paper.right = item.right - 10;
    const LONG height = static_cast<LONG>(paper.Width() * h / w);
    paper.top = item.top + (item.Height() - height + 1) / 2;
    paper.bottom = paper.top + height;
  }
  CPen black(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush grey(RGB(128, 128, 128)), white(RGB(255, 255, 255));
  CPen* pOldPen = pDC->SelectObject(&black);
  CBrush* pOldBrush = pDC->SelectObject(&grey);
  // Drawn before the sheet, which then covers all but a 5 pixel strip at the right and the bottom.
  CRect shadow = paper;
  shadow.OffsetRect(5, 5);
  pDC->Rectangle(&shadow);
  pDC->SelectObject(&white);
  pDC->Rectangle(&paper);
  // The pen and brushes are locals, so the old ones must be back in the DC before these are
  // destroyed.
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

void CSetUpCutSizeTab::OnDestroy() {
  // Closes the template with the window and does not wait for the page object's destructor.
  CloseTemplateDoc();
  CPropertyPage::OnDestroy();
}

LRESULT CSetUpCutSizeTab::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMsgAskUnit) {
    // The edit page shows its lengths in the unit chosen here, stored or not.
    if (CPropertySheet* pSheet = GetSheet())
      if (CPropertyPage* pLast = pSheet->GetPage(pSheet->GetPageCount() - 1);
          pLast && pLast != this && pLast->GetSafeHwnd())
        pLast->SendMessage(kMsgUnit, 0, m_nUnit);
    return 0;
  }
  return CPropertyPage::WindowProc(message, wParam, lParam);
}

void CSetUpCutSizeTab::OnOK() {
  // Takes the final typed values and check states; what follows works on the members.
  UpdateData(TRUE);
  const CSize size = GetSelectedSize();
  m_nIndexAtOK = m_paperList.GetCurSel();
  // A choice without a size is no paper: neither the document nor new documents take it.
  const bool hasSize = m_nIndexAtOK >= 0 && size.cx > 0 && size.cy > 0;
  const bool templateChoice = m_nIndexAtOK > kSeparator && !m_strTemplatePath.empty();
  // The check itself is stored either way, the paper only when it is on and the choice has a size.
  WriteProfileInt(kSection, "SetDefault Size", m_bSetDefault ? 1 : 0);
  if (m_bSetDefault && hasSize) {
    WriteProfileInt(kSection, "Paper   Select", m_nIndexAtOK);
    WriteProfileString(kSection, "template file", m_strTemplatePath.c_str());
    WriteProfileInt(kSection, "WorkXSize", size.cx);
    WriteProfileInt(kSection, "WorkYSize", size.cy);
    WriteProfileInt(kSection, "Paper Direction", m_nOrientation);
    WriteProfileInt(kSection, "template X size", m_templatePaperSize.cx);
    WriteProfileInt(kSection, "template Y size", m_templatePaperSize.cy);
  }
  // Pressing OK with the same entry and the same size leaves the document untouched and
  // unmodified.
  if (m_pDoc && hasSize && (m_nIndexAtOK != m_nInitialIndex || size != m_pDoc->m_workSize)) {
    // A template's paper is its first frame; a standard or user paper clears the template path
    // (the preview emptied it).
    m_pDoc->m_templatePath = m_strTemplatePath;
    m_pDoc->m_templateSize = m_templatePaperSize;
    m_pDoc->m_workSize = templateChoice ? m_templateFrameSize : size;
    // Hidden and grouped objects are left out; if no others exist, the question about fitting the
    // data is not asked.
    CDrawObjList visible;
    if (CDrawObjList* pObjects = m_pDoc->GetObjects())
      for (CDrawObj* pObj : *pObjects)
        if (!pObj->m_bHidden && !pObj->m_bGrouped) visible.push_back(pObj);
    if (!visible.empty() &&
        AfxMessageBox("用紙ｻｲｽﾞに会っていません\n用紙ｻｲｽﾞにﾃﾞｰﾀを合わせますか？", MB_OKCANCEL) == IDOK)
      ScaleObjectsToSize(visible, m_pDoc->m_workSize, m_pDoc->m_pView);
    // The paper travels with the file: closing without saving asks first.
    m_pDoc->SetModifiedFlag(TRUE);
    m_bChanged = TRUE;
  }
  // The rulers of the active window change unit even when the paper stays the same.
  if (CMainFrame* pMain = GetMainFrame())
    if (auto* pFrame = dynamic_cast<CChildFrame*>(pMain->MDIGetActive()))
      for (CRulerBar* pRuler : {&pFrame->m_wndRulerTop, &pFrame->m_wndRulerLeft})
        if (pRuler->GetSafeHwnd()) pRuler->SendMessage(CRulerBar::kMsgSetUnit, 0, m_nUnit);
  // Reverses the mapping in OnInitDialog: item 1, point, is stored as 2.
  WriteProfileInt(kSection, "FontUnit", m_nFontUnit == 1 ? 2 : 0);
  WriteProfileInt(kSection, "Unit", m_nUnit);
}
