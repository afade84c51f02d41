#include "dialogs/text_edit_dlg.h"

#include "platform/base/codec.h"
#include "platform/framework/data_exchange.h"

namespace {

// The edit keeps its lines apart with LF alone; the texts it is given and gives back use CR LF.
std::string ToEditLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char ch : ToEditLines(text)) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

}  // namespace

CTextEditDlg::CTextEditDlg() : CDialog(IDD) {}

void CTextEditDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TEXT, m_strEdited);
}

BOOL CTextEditDlg::OnInitDialog() {
  m_strEdited = ToEditLines(m_strInitial);
  return CDialog::OnInitDialog();
}

void CTextEditDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // What the drawing's code page cannot hold comes back as "?", as the drawing would store it.
  m_strEdited = Cp932ToUtf8(Utf8ToCp932(ToCrLf(m_strEdited)));
  EndDialog(IDOK);
}
