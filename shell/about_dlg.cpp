/*
 * Builds the About box from a picture and a few child windows, then runs the credits off one
 * timer. Each tick moves the strip up a row and lets DrawCredits fill in what came up from below;
 * m_nTick and m_nLineHeight decide when the next line is taken. A picture line suspends that count
 * through m_bBitmapInProgress until FinishPictureLine lets it go on.
 */
#include "shell/about_dlg.h"

#include "model/image_bitmap.h"
#include "platform/fonts/font_types.h"
#include "platform/framework/cursor.h"
#include "platform/framework/message_box.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/text_const.h"
#include "shell/draw_app.h"
#include "shell/res_string.h"

namespace {

constexpr UINT kLinkCursor = 310;
constexpr char kNotice[] = "Copyright (C) Korvanthel";

}  // namespace

// Constructing the paint DC validates the window; without it WM_PAINT would keep coming.
void CAboutCredits::OnPaint() { CPaintDC dc(this); }
// TRUE reports the background as erased, which keeps the rows already scrolled in.
BOOL CAboutCredits::OnEraseBkgnd(CDC*) { return TRUE; }

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD, pParent), m_credits(Credits()) {}

// Defined here because unique_ptr needs the complete CImageBitmap to delete it, and the header
// only declares that class.
CAboutDlg::~CAboutDlg() = default;

const std::vector<std::string>& CAboutDlg::Credits() {
  static const std::vector<std::string> lines = {
      "Vellora Draw\n",
      "",
      "ベクター図形とプリントデザインのエディター\t",
      "",
      "はがき、カード、ラベル、ポスター、名刺、\f",
      "バナーやカレンダーを、図形とテキストで\f",
      "自由にデザインできます。\f",
      "",
      "CREDITS_MARK\b",
      "",
      "開発・販売\t",
      "Korvanthel\r",
      "www.korvanthel.example\f",
      "support@korvanthel.example\f",
      "",
      "使用しているライブラリ\t",
      "",
      "Qt 6 (LGPL 3)\f",
      "FreeType (FreeType License)\f",
      "HarfBuzz (MIT License)\f",
      "fontconfig (MIT License)\f",
      "libgsf (LGPL 2.1)\f",
      "GLib (LGPL 2.1)\f",
      "ImageMagick (ImageMagick License)\f",
      "mdbtools (LGPL 2)\f",
      "SANE (GPL 2 with exception)\f",
      "ALSA library (LGPL 2.1)\f",
      "libiconv (LGPL 2)\f",
      "",
      "フォント\t",
      "IPA フォント (IPA Font License)\f",
      "Nanum フォント (SIL Open Font License)\f",
      "",
      "各ライブラリの著作権は\f",
      "それぞれの著作者に帰属します。\f",
      "ライセンスの全文は各ライブラリの\f",
      "配布物に含まれています。\f",
      "",
      "お問い合わせは上記のメールアドレスへ\f",
      "お寄せください。\f",
      "",
      "ご利用ありがとうございます。\r",
      "",
      "",
      "",
  };
  return lines;
}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CDrawApp* pApp = GetDrawApp();
  const std::string folder = pApp ? pApp->m_programFolder : std::string();
  m_pPicture = std::make_unique<CImageBitmap>();
  // The name is appended directly, so m_programFolder has to end in a separator. On failure the
  // strip, the links and the timer are never set up.
  if (!m_pPicture->LoadFile(folder + "About.png")) {
    m_pPicture.reset();
    vel::ShowMessageBox(this, LoadResString(59773), LoadResString(59798), MB_ICONHAND | MB_OK);
    EndDialog(IDOK);
    return TRUE;
  }
  m_nPictureWidth = m_pPicture->GetWidth();
  m_nPictureHeight = m_pPicture->GetHeight();

  // The picture fills the client area exactly; the frame comes around it.
  CRect win, client;
  GetWindowRect(&win);
  GetClientRect(&client);
  // Window size less client size is the frame: a 306-pixel window with a 300-pixel client has 6,
  // so a 500-pixel picture needs a 506-pixel window.
  SetWindowPos(nullptr, 0, 0, m_nPictureWidth + win.Width() - client.Width(),
               m_nPictureHeight + win.Height() - client.Height(), SWP_NOZORDER | SWP_NOMOVE);
  m_wndCredits.SubclassDlgItem(IDC_CREDITS, this);
  // In the picture's coordinates the strip covers rows 289 to 358, just above the mail link at
  // 360.
  m_wndCredits.SetWindowPos(nullptr, 194, 289, 301, 70, SWP_NOZORDER);
  m_wndCredits.ShowWindow(SW_SHOW);

  m_nLineHeight = 12;
  CClientDC dc(this);
  m_memDC.CreateCompatibleDC(&dc);
  m_bBitmapInProgress = FALSE;
  m_nLineIndex = 0;
  m_nScrolled = 0;
  // Starts at 1 because 0 % 12 is 0, which would take the first line on the first tick.
  m_nTick = 1;
  m_bFirstPaint = TRUE;
  m_wndCredits.GetClientRect(&m_rcCredits);
  SetTimer(kTimer, kTimerPeriod);

  m_strVersion = std::string("Version : ") + VEL_VERSION;

  // The links in the 8-point face of dialogs, so that the e-mail address fits beside its caption;
  // the captions, the version and the notice in 9 points.
  m_fontText.CreatePointFont(90, "MS Sans Serif");
  m_fontLink.CreatePointFont(80, "MS Sans Serif");
  // Placed first and fitted to their texts afterwards, so that only the text is a link.
  const HCURSOR hand = LoadCursorResource(kLinkCursor);
  struct Link {
    CWebLinkStatic& wnd;
    UINT id;
    const char* target;
    int x, y;
  };
  // The x offsets pair with the captions in OnPaint: "E-mail :" starts 194 from the right edge and
  // its link 155, leaving 39 pixels for the caption; "Website :" has 222 - 172 = 50. Move them
  // together.
  for (const Link& link : {Link{m_wndMailLink, IDC_MAIL_LINK, kMail, m_nPictureWidth - 155, 360},
                           Link{m_wndWebLink, IDC_WEB_LINK, kWebSite, m_nPictureWidth - 172, 375}}) {
    link.wnd.SubclassDlgItem(link.id, this);
    link.wnd.SetFont(&m_fontLink, FALSE);
    link.wnd.SetWindowPos(nullptr, link.x, link.y, 198, 12, SWP_NOZORDER);
    link.wnd.SetTarget(link.target);
    link.wnd.ShowWindow(SW_SHOW);
    link.wnd.SetLinkColors(RGB(0, 0, 255), RGB(255, 0, 255));
    link.wnd.SetUnderlined(TRUE);
    if (hand) link.wnd.SetLinkCursor(hand);
  }
  return TRUE;
}

void CAboutDlg::OnOK() {
  KillTimer(kTimer);
  EndDialog(IDOK);
}

void CAboutDlg::OnLButtonDown(UINT, CPoint) { EndDialog(IDOK); }

void CAboutDlg::OnDestroy() {
  KillTimer(kTimer);
  // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back first.
  if (m_bBitmapInProgress && m_pOldBitmap) m_memDC.SelectObject(m_pOldBitmap);
  m_bmpCredits.DeleteObject();
  CDialog::OnDestroy();
}

void CAboutDlg::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (m_pPicture) m_pPicture->Paint(&dc, client, nullptr);
  DrawCredits();
  CFont* pOld = dc.SelectObject(&m_fontText);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 0, 0));
  dc.TextOut(client.left + 30, client.bottom - 27, m_strVersion);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.TextOut(client.right - 194, 360, "E-mail :");
  dc.TextOut(client.right - 222, 375, "Website :");
  dc.TextOut(client.right - 245, 390, kNotice);
  dc.SelectObject(pOld);
}

void CAboutDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  if (!m_bBitmapInProgress) {
    // With a line height of 12 the count runs from 1 to 12; at 12 the remainder is 0, the next
    // line is taken and the count restarts. A line thus gets as many ticks as it has rows.
    const int remainder = m_nTick % m_nLineHeight;
    ++m_nTick;
    if (remainder == 0 && !m_credits.empty()) {
      m_nTick = 1;
      m_strCurLine = m_credits[static_cast<size_t>(m_nLineIndex)];
      // Wraps to the first line after the last, so the credits run round without end.
      m_nLineIndex = (m_nLineIndex + 1) % static_cast<int>(m_credits.size());
      m_nScrolled = 0;
    }
  }
  if (m_wndCredits.GetSafeHwnd()) m_wndCredits.ScrollWindow(0, -1, &m_rcCredits, &m_rcCredits);
  ++m_nScrolled;
  DrawCredits();
  CDialog::OnTimer(nIDEvent);
}

void CAboutDlg::FinishPictureLine() {
  if (m_pOldBitmap) m_memDC.SelectObject(m_pOldBitmap);
  m_pOldBitmap = nullptr;
  m_bmpCredits.DeleteObject();
  m_bBitmapInProgress = FALSE;
  m_nScrolled = 0;
  m_strCurLine.clear();
  // The next line now waits a full m_nLineHeight, still that of the last text line, since pictures
  // do not change it.
  m_nTick = 1;
}

void CAboutDlg::DrawCredits() {
  // The strip has no window when OnInitDialog ended early.
  if (m_wndCredits.GetSafeHwnd() == nullptr) return;
  CClientDC dc(&m_wndCredits);
  dc.SetBkMode(TRANSPARENT);
  CFont font;
  bool picture = false;
  if (!m_strCurLine.empty()) {
    struct Style {
      int height, width, weight;
      COLORREF colour;
    };
    Style style{12, 4, 100, RGB(0, 0, 0)};
    // The style is the last byte. Being ASCII, it cannot be mistaken for part of a UTF-8
    // character. '\f' has no case and keeps the plain style set above.
    switch (m_strCurLine.back()) {
      case '\r':
        style = {19, 4, 700, RGB(255, 0, 0)};
        break;
      case '\t':
        style = {17, 0, 700, RGB(9, 25, 7)};
        break;
      case '\n':
        style = {21, 0, 700, RGB(241, 119, 0)};
        break;
      case '\b':
        picture = true;
        break;
      default:
        break;
    }
    if (picture) {
      if (!m_bBitmapInProgress) {
        // "CREDITS_MARK\b" without its style byte is the name under which RegisterBitmaps
        // registers the picture.
        const std::string name = m_strCurLine.substr(0, m_strCurLine.size() - 1);
        if (!m_bmpCredits.LoadBitmap(name.c_str())) {
          // Reported once: the line goes, so that the repaint after the message does not ask again.
          KillTimer(kTimer);
          m_strCurLine.clear();
          AfxMessageBox("Could not find bitmap resource \"" + name +
                        "\". Be sure to assign the bitmap a QUOTED resource name");
          // Nothing starts the timer again, so the credits stand still from here on.
          return;
        }
        m_bmpCredits.GetBitmap(&m_bmInfo);
        m_ptBitmap =
            CPoint(m_rcCredits.left + (m_rcCredits.Width() - m_bmInfo.bmWidth) / 2, m_rcCredits.bottom);
        m_pOldBitmap = m_memDC.SelectObject(&m_bmpCredits);
        m_bBitmapInProgress = TRUE;
      }
    } else {
      font.CreateFont(style.height, style.width, 0, 0, style.weight, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, 0,
                      0, PROOF_QUALITY, 6, "Arial");
      dc.SelectObject(&font);
      dc.SetTextColor(style.colour);
      // Sets how many ticks OnTimer waits before the next line. Spacers skip this and so take the
      // height of the text line before them.
      m_nLineHeight = style.height;
    }
  }
  CBrush white(RGB(255, 255, 255));
  if (m_bFirstPaint) {
    dc.FillRect(&m_rcCredits, &white);
    m_bFirstPaint = FALSE;
  } else {
    const CRect strip(m_rcCredits.left, m_rcCredits.bottom - 1, m_rcCredits.right, m_rcCredits.bottom);
    dc.FillRect(&strip, &white);
  }
  m_rcWork = m_rcCredits;
  // In a strip 70 high, 5 scrolled rows give a rectangle from 65 to 70, and DrawText shows the top
  // 5 rows of the letters in it.
  m_rcWork.top = m_rcCredits.bottom - m_nScrolled;
  if (m_strCurLine.empty()) return;
  if (!picture) {
    // The rows of this line that scrolled in are drawn anew over white: smoothed edges drawn over
    // themselves tick after tick would thicken the letters.
    dc.FillRect(&m_rcWork, &white);
    // The last byte is cut off as the style, so a credits line written without one would lose part
    // of its text.
    dc.DrawText(m_strCurLine.substr(0, m_strCurLine.size() - 1), &m_rcWork,
                DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  const int rows = std::min(m_nScrolled, static_cast<int>(m_bmInfo.bmHeight));
  dc.BitBlt(m_ptBitmap.x, m_rcCredits.bottom - m_nScrolled, m_bmInfo.bmWidth, rows, &m_memDC, 0, 0, SRCCOPY);
  // Strictly greater, so a picture 40 rows high ends on its 41st tick, with one white row below
  // it.
  if (m_nScrolled > m_bmInfo.bmHeight) FinishPictureLine();
}
