// Template 389: the query input of a number field, laid out as the date field's.
#include "res/dialogs/two_condition_query_layout.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  using D = CNumberQueryDlg;
  RegisterDialogTemplate(
      D::IDD, TwoConditionQueryTemplate("Numberﾀｲﾌﾟｸｴﾘ入力",
                                        {D::IDC_FIELD_NAME, D::IDC_VALUE1, D::IDC_CONDITION1, D::IDC_JOIN,
                                         D::IDC_VALUE2, D::IDC_CONDITION2},
                                        "(ex: 1234)  "));
  return true;
}();

}  // namespace
