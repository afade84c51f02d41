// The dialogs of the effect, fill and copy actions answered by a test: each Run* notes what the
// action passed in and answers with the values the test set (OK unless ok is false).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/image_data.h"
#include "tests/view/view_fixture.h"
#include "view/shape_action_dialogs.h"

namespace vtest {

// Stands in for the dialogs of the shape actions, so a test can run an action without a window to
// answer. The fixture below owns one instance and installs it in SetUp, after which a test fills
// the answer fields, runs an action and reads back the counts and offered values. One ok flag
// decides the result of all the dialogs.
struct ShapeActionAnswers : CShapeActionDialogs {
  BOOL RunContour(CDrawView*, ContourSettings& s) override {
    ++contourCalls;
    if (ok) s = contour;
    return ok;
  }
  BOOL RunGradation(CDrawView*, GradationRecord& r) override {
    ++gradationCalls;
    // Taken before the answer overwrites r, so a test can still see what the action proposed.
    offeredGradient = r;
    if (ok) r = gradient;
    return ok;
  }
  BOOL RunImageFill(CDrawView*, const CImageData* pInitial, CImageData* pResult) override {
    ++imageFillCalls;
    offeredPicture = pInitial;
    // With ok set but no picture, the call still returns TRUE and leaves pResult untouched.
    if (ok && picture) picture->CopyTo(pResult);
    return ok;
  }
  BOOL RunMultiCopy(CDrawView*, MultiCopySettings& s) override {
    if (ok) s = multiCopy;
    return ok;
  }
  BOOL RunPanoramaCopy(CDrawView*, CDrawObj*& pObj, CObjPoly*& pPath, PanoramaCopySettings& s) override {
    ++panoramaCalls;
    offeredObject = pObj;
    offeredPath = pPath;
    // pObj and pPath are left as passed, so the action keeps its own choice of object and path.
    if (ok) s = panorama;
    return ok;
  }
  BOOL RunPanorama(CDrawView*, PanoramaSettings& s) override {
    ++panoramaTextCalls;
    if (ok) s = panoramaText;
    return ok;
  }

  bool ok = true;
  ContourSettings contour;
  GradationRecord gradient;
  std::unique_ptr<CImageData> picture;
  MultiCopySettings multiCopy;
  PanoramaCopySettings panorama;
  PanoramaSettings panoramaText;

  int contourCalls = 0, gradationCalls = 0, imageFillCalls = 0, panoramaCalls = 0, panoramaTextCalls = 0;
  GradationRecord offeredGradient;
  // The offered pointers are borrowed, not copies: compare them, but dereference them only while
  // their objects live.
  const CImageData* offeredPicture = nullptr;
  CDrawObj* offeredObject = nullptr;
  CObjPoly* offeredPath = nullptr;
};

// A drawing in a window with the answers installed.
class ShapeActionTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    before_ = SetShapeActionDialogs(&answers);
  }
  void TearDown() override {
    // Put back before the fixture and its answers member are destroyed, or the installed pointer
    // would dangle into the next test.
    SetShapeActionDialogs(before_);
    ViewTest::TearDown();
  }
  CObjPoly* Rect(int l, int t, int r, int b, COLORREF fill = RGB(255, 0, 0)) {
    return static_cast<CObjPoly*>(AddObject(doc, MakeRect(l, t, r, b, fill)));
  }
  bool IsSelected(const CDrawObj* p) const {
    return std::find(view->m_selection.begin(), view->m_selection.end(), p) != view->m_selection.end();
  }
  void WalkBackAndForth(const std::string& before, const CDrawObjList& selBefore, const std::string& after,
                        const CDrawObjList& selAfter) {
    WalkUndoRedo(view, doc, before, &selBefore, after, &selAfter);
  }

  ShapeActionAnswers answers;

 private:
  CShapeActionDialogs* before_ = nullptr;
};

}  // namespace vtest
