// Template 391: the query input of a date field, laid out as the number field's.
#include "res/dialogs/two_condition_query_layout.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  using D = CDateQueryDlg;
  RegisterDialogTemplate(
      D::IDD, TwoConditionQueryTemplate("Dateﾀｲﾌﾟｸｴﾘ入力",
                                        {D::IDC_FIELD_NAME, D::IDC_DATE1, D::IDC_CONDITION1, D::IDC_JOIN,
                                         D::IDC_DATE2, D::IDC_CONDITION2},
                                        "(ex:99-5-25)"));
  return true;
}();

}  // namespace
