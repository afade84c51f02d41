#include "dialogs/char_info_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "labels/label_text_box.h"
#include "platform/base/codec.h"
#include "platform/fonts/font_alias.h"
#include "platform/fonts/font_catalog.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/messages.h"
#include "platform/framework/owner_draw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/system/profile.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "shell/text_tool_bar.h"
#include "text/line_metrics.h"
#include "text/obj_text.h"
#include "text/obj_text_fit.h"
#include "text/text_box.h"
#include "text/text_layout.h"
#include "text/text_to_path.h"
#include "view/draw_view.h"
#include "view/tool.h"

namespace {

constexpr const char* kSection = "CharInfo Section";
constexpr const char* kSampleKey = "CharInfoDlg Sample String";
constexpr UINT kDefaultSample = 59463;  // "ｳﾞｪﾛｰﾗ"
constexpr double kMinSize = 1.0;        // document units
constexpr double kMaxSize = 10000000.0;
constexpr double kMaxGap = 10000000.0;

std::string StoredSample() {
  return GetProfileString(kSection, kSampleKey, LoadResString(kDefaultSample).c_str());
}

// The face a character's outline comes from, as UTF-8.
std::string FaceOf(const TextChar& ch) { return Cp932ToUtf8(std::string(FaceNameOf(ch))); }

int GapOf(const std::string& text) { return std::atoi(text.c_str()); }

std::string Formatted(int value) { return std::to_string(value); }

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CCharInfoDlg, CDialog)
VEL_ON_CBN_EDITCHANGE(CCharInfoDlg::IDC_FACE, OnSampleInputChanged)
VEL_ON_CBN_SELCHANGE(CCharInfoDlg::IDC_FACE, OnSampleInputChanged)
VEL_ON_CBN_SELENDOK(CCharInfoDlg::IDC_FACE, OnSampleInputChanged)
VEL_ON_EN_CHANGE(CCharInfoDlg::IDC_SAMPLE, OnSampleInputChanged)
VEL_END_COMMAND_TABLE()

std::string CCharInfoDlg::LimitFaceName(const std::string& face) {
  // Whole characters come off the end until the code page's form fits, so that the name stays
  // valid in both encodings.
  std::string cut = face;
  while (!cut.empty() && Utf8ToCp932(cut).size() > kMaxFaceBytes) {
    size_t end = cut.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
    cut.erase(end);
  }
  return cut;
}

std::vector<int> CCharInfoDlg::ShownChars() const {
  std::vector<int> chars;
  if (!m_pText) return chars;
  if (m_pView && m_pView->m_toolMode == kToolNodeEdit) {
    for (UINT i : m_pView->m_textNodeSelection)
      if (static_cast<int>(i) < m_pText->m_charCount) chars.push_back(static_cast<int>(i));
    return chars;
  }
  for (int i = 0; i < m_pText->m_charCount; ++i) chars.push_back(i);
  return chars;
}

BOOL CCharInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  int unit = static_cast<int>(GetProfileInt("SetUp Setion", "FontUnit", 0));
  m_editSize.Attach(IDC_SIZE, this, CUnitEdit::kDecimal, &unit);
  m_editSize.SetRange(kMinSize, kMaxSize);
  m_editCharGap.Attach(IDC_CHAR_GAP, this, CUnitEdit::kDigits | CUnitEdit::kMinus);
  m_editCharGap.SetRange(-kMaxGap, kMaxGap);
  m_editLineGap.Attach(IDC_LINE_GAP, this, CUnitEdit::kDigits | CUnitEdit::kMinus);
  m_editLineGap.SetRange(-kMaxGap, kMaxGap);
  m_editSize.ShowUnitName(IDC_UNIT);

  // The list's rows are 15 pixels high, as the text bar's are, whatever tool list was made last.
  const int createHeight = CToolComboBox::s_nCreateHeight;
  CToolComboBox::s_nCreateHeight = 0;
  m_wndFont.SubclassDlgItem(IDC_FACE, this);
  CToolComboBox::s_nCreateHeight = createHeight;
  m_wndFont.FillFonts(nullptr, TRUE);

  CMainFrame* pFrame = GetMainFrame();
  const CTextToolBar* pBar = pFrame ? &pFrame->m_wndTextBar : nullptr;
  double size = 0.0;
  bool bSize = false;
  if (m_pText) {
    m_strCharGap = Formatted(m_pText->m_charGap);
    m_strLineGap = Formatted(m_pText->m_lineGap);
    m_nDirection = m_pText->m_bVertical ? 1 : 0;
    m_nAlignment = m_pText->m_alignment;
    m_pText->GetText(m_strSample);
  } else if (m_pLabelTextBox) {
    // A label's characters show a record's value: the sample is the stored one.
    m_strCharGap = Formatted(m_pLabelTextBox->m_charGap);
    m_strLineGap = Formatted(m_pLabelTextBox->m_lineGap);
    m_nDirection = m_pLabelTextBox->m_bVertical ? 1 : 0;
    m_nAlignment = m_pLabelTextBox->m_alignment;
    m_strSample = StoredSample();
  } else if (m_pTextBox) {
    m_strCharGap = Formatted(m_pTextBox->m_charGap);
    m_strLineGap = Formatted(m_pTextBox->m_lineGap);
    m_nDirection = 0;
    m_nAlignment = m_pTextBox->m_alignment;
    m_strSample = m_pTextBox->m_text;
  } else {
    m_strCharGap = Formatted(pBar ? pBar->GetCharGap() : 0);
    m_strLineGap = Formatted(pBar ? pBar->GetLineGap() : 0);
    m_strSample = StoredSample();
    m_nAlignment = m_pView ? m_pView->m_nTextAlign : 0;
    m_nDirection = m_pView && m_pView->m_nTextDirection == 0 ? 1 : 0;
    size = pBar ? std::atof(pBar->m_heightText.c_str()) : 0.0;
    bSize = true;
  }

  if (pFrame) pFrame->GetFontFaceString(m_strFace);
  if (m_pText) {
    const std::vector<int> chars = ShownChars();
    if (!chars.empty()) {
      size = m_editSize.ToDisplay(m_pText->CharAt(chars.front()).height);
      bSize = true;
      // The face of single-byte text is the list's face; double-byte text keeps its own.
      for (int i : chars)
        if (IsSingleBytePrintable(m_pText->CharAt(i))) {
          m_strFace = FaceOf(m_pText->CharAt(i));
          break;
        }
    }
  } else if (m_pLabelTextBox && m_pLabelTextBox->m_charCount > 0) {
    size = m_editSize.ToDisplay(m_pLabelTextBox->CharAt(0).height);
    bSize = true;
    for (int i = 0; i < m_pLabelTextBox->m_charCount; ++i)
      if (IsSingleBytePrintable(m_pLabelTextBox->CharAt(i))) {
        m_strFace = FaceOf(m_pLabelTextBox->CharAt(i));
        break;
      }
  } else if (m_pTextBox) {
    m_strFace =
        Cp932ToUtf8(std::string(m_pTextBox->m_faceName2, strnlen(m_pTextBox->m_faceName2, kFaceNameBytes)));
    size = m_editSize.ToDisplay(m_pTextBox->m_height);
    bSize = true;
  }

  m_strSize.clear();
  if (bSize) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", size);
    m_strSize = buffer;
    m_editSize.TrimZeros(m_strSize);
  }

  SelectFaceEntry();

  m_spinSize.SetBuddy(&m_editSize);
  m_spinSize.SetRange32(1, 10000);
  m_spinSize.SetPos(static_cast<int>(static_cast<SHORT>(std::atoi(m_strSize.c_str()) & 0xFFFF)));
  m_spinCharGap.SetBuddy(&m_editCharGap);
  m_spinCharGap.SetRange32(-1000, 1000);
  m_spinLineGap.SetBuddy(&m_editLineGap);
  m_spinLineGap.SetRange32(-1000, 1000);

  // One face list: the Japanese list stays hidden and the list of faces takes its place.
  CWnd* pJapaneseLabel = GetDlgItem(IDC_JAPANESE_LABEL);
  CWnd* pJapaneseFace = GetDlgItem(IDC_JAPANESE_FACE);
  CWnd* pLabel = GetDlgItem(IDC_FACE_LABEL);
  auto moveTo = [this](CWnd* pWnd, CWnd* pPlace) {
    if (!pWnd || !pPlace) return;
    CRect rc;
    pPlace->GetWindowRect(&rc);
    ScreenToClient(&rc);
    pWnd->SetWindowPos(HWND_TOP, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  };
  moveTo(pLabel, pJapaneseLabel);
  moveTo(&m_wndFont, pJapaneseFace);
  if (pJapaneseLabel) pJapaneseLabel->ShowWindow(SW_HIDE);
  if (pJapaneseFace) pJapaneseFace->ShowWindow(SW_HIDE);

  UpdateData(FALSE);
  return TRUE;
}

void CCharInfoDlg::SelectFaceEntry() {
  if (!m_wndFont.GetSafeHwnd()) return;
  int at = m_wndFont.FindString(-1, m_strFace.c_str());
  if (at == CB_ERR) {
    // "Arial" is what such a face shows as; where it is not installed, the face the alias table
    // puts in its place.
    at = m_wndFont.FindString(-1, kFallbackFace);
    for (const char* target : FontAliasTargets(FoldFaceName(kFallbackFace))) {
      if (at != CB_ERR) break;
      if (const InstalledFace* installed = CFontCatalog::Instance().FindFamily(target, FW_NORMAL, false))
        at = m_wndFont.FindString(-1, installed->family.c_str());
    }
  }
  m_wndFont.SetCurSel(at);
  if (const FontEntry* entry = m_wndFont.GetEntry(at))
    m_strFace = entry->face;
  else if (at != CB_ERR)
    m_strFace = m_wndFont.GetLBText(at);
}

void CCharInfoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SIZE_SPIN, m_spinSize);
  DDX_Control(pDX, IDC_CHAR_GAP_SPIN, m_spinCharGap);
  DDX_Control(pDX, IDC_LINE_GAP_SPIN, m_spinLineGap);
  DDX_Radio(pDX, IDC_LEFT, m_nAlignment);
  DDX_Text(pDX, IDC_SAMPLE, m_strSample);
  DDX_Text(pDX, IDC_CHAR_GAP, m_strCharGap);
  DDX_Text(pDX, IDC_LINE_GAP, m_strLineGap);
  DDX_Text(pDX, IDC_SIZE, m_strSize);
  // The list shows a face once per character set, the set's name after a face listed more than
  // once: the face is the entry's, not the text shown.
  if (pDX->m_bSaveAndValidate && m_wndFont.GetSafeHwnd()) {
    const int at = m_wndFont.GetCurSel();
    if (const FontEntry* entry = m_wndFont.GetEntry(at))
      m_strFace = entry->face;
    else
      DDX_CBString(pDX, IDC_FACE, m_strFace);
  } else if (!pDX->m_bSaveAndValidate && m_wndFont.GetSafeHwnd()) {
    const int at = m_wndFont.GetCurSel();
    const FontEntry* entry = m_wndFont.GetEntry(at);
    if (!entry || entry->face != m_strFace) DDX_CBString(pDX, IDC_FACE, m_strFace);
  }
  DDX_Radio(pDX, IDC_HORIZONTAL, m_nDirection);
}

void CCharInfoDlg::OnSampleInputChanged() {
  if (CWnd* pPreview = GetDlgItem(IDC_PREVIEW)) pPreview->Invalidate(TRUE);
}

void CCharInfoDlg::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  if (nIDCtl != static_cast<int>(IDC_PREVIEW) || !lpDIS) {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  const CRect rc = lpDIS->rcItem;
  pDC->FillSolidRect(&rc, RGB(255, 255, 255));
  std::string sample;
  if (CWnd* pSample = GetDlgItem(IDC_SAMPLE)) sample = pSample->GetWindowText();
  std::string face;
  if (const FontEntry* entry = m_wndFont.GetEntry(m_wndFont.GetCurSel()))
    face = entry->face;
  else
    face = m_wndFont.GetWindowText();
  const COLORREF old = pDC->SetBkColor(RGB(255, 255, 255));
  CreateSampleFont(pDC, rc, sample, face, face, rc.Height());
  pDC->SetBkColor(old);
}

void CCharInfoDlg::OnOK() {
  // A value typed out of range is corrected as leaving the edit would; an empty size (a text
  // without characters) stays empty and changes no size.
  if (!m_editSize.GetWindowText().empty()) m_editSize.Validate();
  m_editCharGap.Validate();
  m_editLineGap.Validate();
  if (!UpdateData(TRUE)) return;
  m_strFace = LimitFaceName(m_strFace);
  if (CMainFrame* pFrame = GetMainFrame()) {
    // The bar's list is found by the face's name: its order need not be this list's.
    pFrame->SelectFontFace(m_strFace);
    CTextToolBar& bar = pFrame->m_wndTextBar;
    bar.SetLineGap(GapOf(m_strLineGap));
    bar.SetCharGap(GapOf(m_strCharGap));
    if (!m_strSize.empty()) {
      bar.m_heightText = m_strSize;
      if (bar.m_wndHeight.GetSafeHwnd()) bar.m_wndHeight.SetWindowText(m_strSize);
    }
  }
  WriteProfileString(kSection, kSampleKey, m_strSample.c_str());
  EndDialog(IDOK);
}

double CCharInfoDlg::SizeInDocUnits() const {
  if (m_strSize.empty()) return 0.0;
  return m_editSize.FromDisplay(std::atof(m_strSize.c_str()));
}

BOOL CCharInfoDlg::ApplyToText(CObjText* pText) {
  if (!pText) return TRUE;
  const BOOL bOldVertical = pText->m_bVertical;
  const int oldAlignment = pText->m_alignment;
  if (m_nDirection == 0 || m_nDirection == 1) pText->m_bVertical = m_nDirection == 1 ? TRUE : FALSE;
  if (m_nAlignment >= 0 && m_nAlignment <= 3) pText->m_alignment = m_nAlignment;
  pText->m_charGap = GapOf(m_strCharGap);
  pText->m_lineGap = GapOf(m_strLineGap);

  CCoordMapper* pMapper = m_pView ? &m_pView->m_screenMapper : nullptr;
  auto regenerate = [&] {
    if (pMapper)
      pText->RegenerateGlyphs(pMapper);
    else
      pText->Refresh();
  };
  const std::string face = Utf8ToCp932(LimitFaceName(m_strFace));
  const double size = SizeInDocUnits();
  const LONG whole = static_cast<LONG>(std::trunc(size));
  const bool bSize = whole >= 1;

  // Lines of another alignment or direction are laid out again at the end, which places the
  // glyphs once for everything before it.
  const bool bRelayout = pText->m_alignment != oldAlignment || pText->m_bVertical != bOldVertical;

  if (m_pView && m_pView->m_toolMode == kToolNodeEdit) {
    for (UINT i : m_pView->m_textNodeSelection) {
      if (static_cast<int>(i) >= pText->m_charCount) continue;
      TextChar& ch = pText->CharAt(static_cast<int>(i));
      ch.fontNo = 0;
      if (!face.empty()) SetFaceName(ch, face);
      if (bSize) ch.width = ch.height = whole;
    }
    // The marked characters keep their places; their outlines follow the new face and size.
    if (!bRelayout) regenerate();
  } else if (pText->m_charCount > 0) {
    const LONG firstHeight = pText->CharAt(0).height;
    const bool bRescale = bSize && firstHeight != whole;
    // A first character without height gives no ratio: the fitted places stay where they are.
    const bool bRatio = bRescale && firstHeight > 0;
    const double ratio = bRatio ? size / firstHeight : 1.0;
    std::string objectFace;
    for (int i = 0; i < pText->m_charCount; ++i)
      if (IsSingleBytePrintable(pText->CharAt(i))) {
        objectFace = std::string(FaceNameOf(pText->CharAt(i)));
        break;
      }
    const bool bFace = !objectFace.empty() && !face.empty() && objectFace != face;
    for (int i = 0; i < pText->m_charCount; ++i) {
      TextChar& ch = pText->CharAt(i);
      ch.fontNo = 0;
      if (bFace) SetFaceName(ch, face);
      if (bRescale) {
        // A character without height becomes square at the new size.
        ch.width = ch.height > 0
                       ? static_cast<LONG>(std::trunc(static_cast<double>(ch.width) / ch.height * size))
                       : whole;
        ch.height = whole;
        if (pText->m_bFitted && bRatio) {
          ch.x = static_cast<LONG>(std::trunc(ch.x * ratio));
          ch.y = static_cast<LONG>(std::trunc(ch.y * ratio));
        }
      }
    }
    const bool bPlain = !pText->m_bFitted && !pText->m_pPath;
    if (bPlain || bRelayout) {
      // The positions and the layout read the characters' boxes at their new size and face; the
      // outlines are placed once, when the characters stand where they end up.
      CLineMetricsScope metrics(*pText);
      for (int i = 0; i < pText->m_charCount; ++i) pText->GenerateCharGlyph(i, nullptr);
      if (bPlain && !bRelayout)
        for (int i = 0; i < pText->m_charCount; ++i) {
          TextChar& ch = pText->CharAt(i);
          POINT at{ch.x, ch.y};
          GetCharPosition(*pText, i, &at);
          ch.x = at.x;
          ch.y = at.y;
        }
    }
    if (!bRelayout) regenerate();
  }

  if (bRelayout) {
    // The text leaves its frame's fitting and its path.
    pText->m_bFitted = FALSE;
    if (pText->m_bOnPath || pText->m_pPath) {
      pText->m_bOnPath = FALSE;
      pText->m_pPath.reset();
      for (int i = 0; i < pText->m_charCount; ++i) pText->CharAt(i).angle = 0;
    }
    LayoutTextLines(*pText);
    regenerate();
  }
  return TRUE;
}

BOOL CCharInfoDlg::ApplyToTextBox(CTextBox* pBox) {
  if (!pBox) return FALSE;
  if (m_nAlignment >= 0 && m_nAlignment <= 3) pBox->m_alignment = m_nAlignment;
  pBox->m_charGap = GapOf(m_strCharGap);
  pBox->m_lineGap = GapOf(m_strLineGap);
  const std::string face = Utf8ToCp932(LimitFaceName(m_strFace));
  if (!face.empty()) CopyFaceName(pBox->m_faceName, face);
  const LONG height = static_cast<LONG>(std::trunc(SizeInDocUnits()));
  if (height >= 1) pBox->m_height = height;
  return TRUE;
}

BOOL CCharInfoDlg::ApplyToLabelTextBox(CLabelTextBox* pLabel, CLabelTextBox* pSource) {
  if (!pLabel) return TRUE;
  const BOOL bOldVertical = pLabel->m_bVertical;
  const int oldAlignment = pLabel->m_alignment;
  if (m_nDirection == 0 || m_nDirection == 1) pLabel->m_bVertical = m_nDirection == 1 ? TRUE : FALSE;
  if (m_nAlignment >= 0 && m_nAlignment <= 3) pLabel->m_alignment = m_nAlignment;
  pLabel->m_charGap = GapOf(m_strCharGap);
  pLabel->m_lineGap = GapOf(m_strLineGap);

  // The face is always written, and every character becomes square at the size; an empty size (a
  // label shown without characters) changes no size.
  const std::string face = Utf8ToCp932(LimitFaceName(m_strFace));
  const LONG whole = static_cast<LONG>(std::trunc(SizeInDocUnits()));
  for (int i = 0; i < pLabel->m_charCount; ++i) {
    TextChar& ch = pLabel->CharAt(i);
    ch.fontNo = 0;
    if (!face.empty()) SetFaceName(ch, face);
    if (whole >= 1) ch.width = ch.height = whole;
  }
  const CObjText* pOld = pSource && pSource->m_charCount == pLabel->m_charCount ? pSource : pLabel;
  POINT offset{0, 0};
  for (int i = 0; i < pLabel->m_charCount; ++i) RegenerateCharGlyph(pOld, pLabel, i, &offset);
  if (pLabel->m_alignment != oldAlignment || pLabel->m_bVertical != bOldVertical) LayoutTextLines(*pLabel);
  if (m_pView)
    pLabel->RegenerateGlyphs(&m_pView->m_screenMapper);
  else
    pLabel->Refresh();
  return TRUE;
}
