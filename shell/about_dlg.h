// The About box (template 100): the picture "About.png" of the program folder, the program's
// version, the maker's web site and e-mail as links, a notice, and credits that scroll up through
// a strip of the box one pixel every 40 ms. A click on the box, or Enter, closes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/dialog.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "shell/web_link_static.h"

class CImageBitmap;

// The strip the credits scroll through. What is drawn into it stays there: scrolling moves it and
// the box draws only the row that comes in, so a repaint of the strip itself draws nothing.
class CAboutCredits : public CStatic {
 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
};

class CAboutDlg : public CDialog {
 public:
  static constexpr UINT IDD = 100;
  static constexpr UINT IDC_CREDITS = 1668;
  static constexpr UINT IDC_WEB_LINK = 9646;
  static constexpr UINT IDC_MAIL_LINK = 9647;
  static constexpr UINT_PTR kTimer = 150;
  static constexpr UINT kTimerPeriod = 40;
  static constexpr char kWebSite[] = "https://www.korvanthel.example/";
  static constexpr char kMail[] = "mailto:support@korvanthel.example";

  explicit CAboutDlg(CWnd* pParent = nullptr);
  ~CAboutDlg() override;

  // The credits: each line ends in its style character ('\n' title, '\t' heading, '\r' red,
  // '\b' a picture line naming a bitmap resource, anything else plain text); "" is a spacer.
  static const std::vector<std::string>& Credits();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaint() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnDestroy() override;
  // Draws the row of the credits that scrolled in (the whole strip white on the first paint).
  void DrawCredits();

  std::unique_ptr<CImageBitmap> m_pPicture;
  int m_nPictureWidth = 0, m_nPictureHeight = 0;
  std::string m_strVersion;
  CRect m_rcCredits{0, 0, 0, 0};  // the strip's client rectangle
  CRect m_rcWork{0, 0, 0, 0};
  std::vector<std::string> m_credits;
  int m_nLineIndex = 0;
  int m_nTick = 1;
  std::string m_strCurLine;
  BOOL m_bFirstPaint = TRUE;
  int m_nScrolled = 0;
  int m_nLineHeight = 12;
  CAboutCredits m_wndCredits;
  CBitmap m_bmpCredits;
  BITMAP m_bmInfo{};
  CPoint m_ptBitmap{0, 0};
  CDC m_memDC;
  CBitmap* m_pOldBitmap = nullptr;
  BOOL m_bBitmapInProgress = FALSE;
  CWebLinkStatic m_wndWebLink;
  CWebLinkStatic m_wndMailLink;
  CFont m_fontText;  // 9 points: the version, the captions and the notice
  CFont m_fontLink;  // 8 points: the links

 private:
  // Ends a picture line: the bitmap goes and the next line waits its turn.
  void FinishPictureLine();
};
