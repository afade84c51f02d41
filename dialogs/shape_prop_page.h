// The one page of the "Shape Properties" sheet: the width of an object's outline.
#pragma once

#include "platform/framework/property_page.h"

class CShapePropPage : public CPropertyPage {
 public:
  static constexpr UINT IDD = 137;
  static constexpr UINT IDC_LINE_WIDTH = 1000;
  static constexpr UINT IDC_LINE_WIDTH_SPIN = 1001;
  static constexpr int kMaxLineWidth = 100;

  CShapePropPage();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  int m_nLineWidth = 0;  // 0 to 100; 0 turns the outline off
};
