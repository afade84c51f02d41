// The date field dialog: the kind list (date and time, time and date, date, time) and the two
// format lists, with the preview of their samples.
#include "labels/field_print_dlg.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"

namespace {

constexpr UINT IDS_DATE_FIRST_SAMPLE = 59740;  // the sample of date format 5; 6 to 13 follow
constexpr UINT IDS_TIME_FIRST_SAMPLE = 59749;  // time formats 2 to 5; 8 and 9 at 59753, 59754
constexpr UINT IDS_CHOOSE_FIRST = 59755;
constexpr UINT IDS_NEED_DATE_FORMAT = 59756;
constexpr UINT IDS_NEED_TIME_FORMAT = 59757;
constexpr UINT IDS_NEED_DATE_TIME = 59758;
constexpr UINT IDS_LONG_SAMPLE = 59759;   // the system's long date with its long time
constexpr UINT IDS_SHORT_SAMPLE = 59760;  // the system's short date with its short time

constexpr const char* kKindTexts[] = {"날짜 + 시간 ", "시간 + 날짜", "날짜", "시간"};
// The place of a text in this array is the entry number that the list, DateSample and
// m_nDateFormat share, so inserting or swapping texts changes what each number means. Entries 0
// and 1 must stay the system defaults, because FollowOtherList and UpdatePreview test for them by
// number.
constexpr const char* kDateFormatTexts[CDateFieldDlg::kDateFormats] = {"시스템 기본형(Long)",
                                                                       "시스템 기본형(Short)",
                                                                       "00-3-11",
                                                                       "2000-3-11",
                                                                       "3-11",
                                                                       "3월 11일",
                                                                       "3월 11일 토 ",
                                                                       "3월 11일 토요일",
                                                                       "2000년 3월 11일 ",
                                                                       "2000년 3월 11일 토",
                                                                       "2000년 3월 11일 토요일",
                                                                       "00년 3월 11일",
                                                                       "00년 3월 11일 토",
                                                                       "00년 3월 11일 토요일"};
// Entries 0 and 1 must match those of the date list, since FollowOtherList copies the entry number
// from one list to the other.
constexpr const char* kTimeFormatTexts[CDateFieldDlg::kTimeFormats] = {"시스템 기본형(Long)",
                                                                       "시스템 기본형(Short)",
                                                                       "오후 2시 40분 34초",
                                                                       "오후 2시 40분",
                                                                       "오후 2:40:34",
                                                                       "오후 2:40",
                                                                       "14:40:34",
                                                                       "14:40",
                                                                       "14시 40분 34초",
                                                                       "14시 40분"};

// The sample of a format entry; empty for the system defaults (entries 0 and 1) and for none.
std::string DateSample(int entry) {
  switch (entry) {
    case 2:
      return "00-3-11";
    case 3:
      return "2000-3-11";
    case 4:
      return "3-11";
    default:
      // Entry 5 gives 59740 and entry 13 gives 59748, just below the first time sample. An entry
      // of -1 (no selection) fails the test and gets the empty text.
      if (entry >= 5 && entry < CDateFieldDlg::kDateFormats)
        return LoadResString(IDS_DATE_FIRST_SAMPLE + static_cast<UINT>(entry - 5));
      return {};
  }
}

std::string TimeSample(int entry) {
  switch (entry) {
    case 6:
      return "14:40:34";
    case 7:
      return "14:40";
    case 8:
    case 9:
      // Entries 6 and 7 have literal samples and take no ids, so the offset skips them: entry 8
      // gives 59749 + 4 = 59753, entry 9 gives 59754.
      return LoadResString(IDS_TIME_FIRST_SAMPLE + static_cast<UINT>(entry - 4));
    default:
      if (entry >= 2 && entry <= 5)
        return LoadResString(IDS_TIME_FIRST_SAMPLE + static_cast<UINT>(entry - 2));
      return {};
  }
}

void Message(UINT id) { AfxMessageBox(LoadResString(id)); }

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CDateFieldDlg, CDialog)
VEL_ON_CBN_SELCHANGE(CDateFieldDlg::IDC_KIND, OnKindSelChange)
VEL_ON_CBN_SELCHANGE(CDateFieldDlg::IDC_DATE_FORMAT, OnDateFormatSelChange)
VEL_ON_CBN_SELCHANGE(CDateFieldDlg::IDC_TIME_FORMAT, OnTimeFormatSelChange)
VEL_END_COMMAND_TABLE()

CDateFieldDlg::CDateFieldDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// The selections are not exchanged here: OnInitDialog sets them and OnOK reads them directly from
// the lists.
void CDateFieldDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, static_cast<int>(IDC_KIND), m_wndKind);
  DDX_Control(pDX, static_cast<int>(IDC_TIME_FORMAT), m_wndTimeFormat);
  DDX_Control(pDX, static_cast<int>(IDC_DATE_FORMAT), m_wndDateFormat);
  DDX_Text(pDX, static_cast<int>(IDC_PREVIEW), m_strPreview);
}

BOOL CDateFieldDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the list members to their controls, so it
  // must come before the first AddString.
  CDialog::OnInitDialog();
  for (const char* text : kKindTexts) m_wndKind.AddString(text);
  for (const char* text : kDateFormatTexts) m_wndDateFormat.AddString(text);
  for (const char* text : kTimeFormatTexts) m_wndTimeFormat.AddString(text);
  // An entry can be selected only once its text is in the list. SetCurSel sends no change
  // notification, so the preview needs its own call below.
  m_wndKind.SetCurSel(m_nDateKind);
  m_wndDateFormat.SetCurSel(m_nDateFormat);
  m_wndTimeFormat.SetCurSel(m_nTimeFormat);
  UpdatePreview();
  return TRUE;
}

// With no kind selected GetCurSel gives -1 and both format lists are disabled. Disabling a list
// keeps its selection, so going from kind 0 to kind 2 and back finds the same time format.
void CDateFieldDlg::OnKindSelChange() {
  const int kind = m_wndKind.GetCurSel();
  const bool date = kind == 0 || kind == 1 || kind == 2;
  const bool time = kind == 0 || kind == 1 || kind == 3;
  m_wndDateFormat.EnableWindow(date);
  m_wndTimeFormat.EnableWindow(time);
  UpdatePreview();
}

// Keeps the system defaults in pairs. With both lists at 1, choosing date entry 3 moves the time
// list to -1, and a kind that prints the time then needs a new choice before OK. A time entry of 4
// would have stayed.
void CDateFieldDlg::FollowOtherList(int chosen, CComboBox& other) {
  if (chosen == 0 || chosen == 1) {
    // SetCurSel raises no CBN_SELCHANGE, so the other list's handler does not run and the two
    // handlers cannot trigger each other.
    other.SetCurSel(chosen);
  } else {
    const int shown = other.GetCurSel();
    if (shown == 0 || shown == 1) other.SetCurSel(-1);
  }
}

void CDateFieldDlg::OnDateFormatSelChange() {
  FollowOtherList(m_wndDateFormat.GetCurSel(), m_wndTimeFormat);
  UpdatePreview();
}

void CDateFieldDlg::OnTimeFormatSelChange() {
  FollowOtherList(m_wndTimeFormat.GetCurSel(), m_wndDateFormat);
  UpdatePreview();
}

void CDateFieldDlg::UpdatePreview() {
  const int kind = m_wndKind.GetCurSel();
  const int date = m_wndDateFormat.GetCurSel();
  const int time = m_wndTimeFormat.GetCurSel();
  // The default pairs are tested before the kind because DateSample and TimeSample return nothing
  // for entries 0 and 1.
  if (date == 0 && time == 0) {
    m_strPreview = LoadResString(IDS_LONG_SAMPLE);
  } else if (date == 1 && time == 1) {
    m_strPreview = LoadResString(IDS_SHORT_SAMPLE);
  } else {
    // Either part can be empty. With kind 0, date entry 3 and no time entry, the preview is
    // "2000-3-11" followed by the joining space.
    const std::string d = DateSample(date), t = TimeSample(time);
    switch (kind) {
      case 0:
        m_strPreview = d + " " + t;
        break;
      case 1:
        m_strPreview = t + " " + d;
        break;
      case 2:
        m_strPreview = d;
        break;
      case 3:
        m_strPreview = t;
        break;
      default:
        m_strPreview.clear();
        if (m_nDateFormat != 0) Message(IDS_CHOOSE_FIRST);
        break;
    }
  }
  SetDlgItemText(static_cast<int>(IDC_PREVIEW), m_strPreview);
}

// The members take the selections before the checks, so a refused OK has already changed them
// while the dialog stays open. They count as the user's choice only when the dialog ends with
// IDOK.
void CDateFieldDlg::OnOK() {
  m_nDateKind = m_wndKind.GetCurSel();
  m_nDateFormat = m_wndDateFormat.GetCurSel();
  m_nTimeFormat = m_wndTimeFormat.GetCurSel();
  const bool needDate = m_nDateKind == 0 || m_nDateKind == 1 || m_nDateKind == 2;
  const bool needTime = m_nDateKind == 0 || m_nDateKind == 1 || m_nDateKind == 3;
  // Each kind from 0 to 3 needs at least one format, so both flags are false only when no kind is
  // selected.
  if (!needDate && !needTime) {
    Message(IDS_NEED_DATE_TIME);
    GotoDlgCtrl(&m_wndKind);
    return;
  }
  // Only a format that the kind prints is required. Kind 2 with date entry 3 and no time entry
  // passes and leaves m_nTimeFormat at -1, which code reading the members must allow for.
  if (needDate && m_nDateFormat < 0) {
    Message(IDS_NEED_DATE_FORMAT);
    return;
  }
  if (needTime && m_nTimeFormat < 0) {
    Message(IDS_NEED_TIME_FORMAT);
    return;
  }
  EndDialog(IDOK);
}
