/*
 * Passes new-document setup to the base class; serializing leaves the archive untouched.
 */
#include "model/null_doc.h"

VEL_IMPLEMENT_DYNCREATE(CNullDoc, CDocument)

CNullDoc::CNullDoc() = default;
CNullDoc::~CNullDoc() = default;

BOOL CNullDoc::OnNewDocument() { return CDocument::OnNewDocument() ? TRUE : FALSE; }

void CNullDoc::Serialize(CArchive&) {}
