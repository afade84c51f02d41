// The document behind the start-page views: it holds no data and stores nothing.
#pragma once

#include "platform/framework/document.h"

class CNullDoc : public CDocument {
  VEL_DECLARE_DYNCREATE(CNullDoc)
 public:
  CNullDoc();
  ~CNullDoc() override;

  BOOL OnNewDocument() override;
  void Serialize(CArchive& ar) override;
};
