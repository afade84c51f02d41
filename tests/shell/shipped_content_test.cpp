// The shipped content: the start-page and browser pictures and the sounds, and the documents of
// the data folder (samples, calendar designs with their layout files, clip art, print templates)
// as the browsers, the calendar maker and the print path read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/base/path.h"
#include "platform/system/folders.h"
#include "platform/system/wav_reader.h"
#include "shell/calendar_layout.h"
#include "shell/calendar_text.h"
#include "shell/draw_app.h"
#include "tests/common/test_env.h"
#include "text/obj_text.h"

namespace {

namespace fs = std::filesystem;

// The start page's ten buttons in pixels of its pictures (right and bottom exclusive).
constexpr RECT kButtons[] = {
    {217, 73, 340, 109},  {217, 138, 340, 173}, {217, 204, 340, 240}, {217, 269, 340, 309},
    {217, 333, 340, 370}, {358, 73, 476, 109},  {358, 138, 476, 173}, {358, 204, 476, 240},
    {358, 269, 476, 309}, {358, 333, 476, 370},
};

int ButtonAt(int x, int y) {
  for (int i = 0; i < 10; ++i)
    if (CRect(kButtons[i]).PtInRect(CPoint(x, y))) return i;
  return -1;
}

TEST(ShippedContent, TheStartPicturesDifferOnlyInsideTheButtons) {
  const std::string folder = JoinPath(GetShippedDataFolder(), "Image");
  CImageBitmap shown, lit;
  ASSERT_TRUE(shown.LoadFile(JoinPath(folder, "vellora_dark.png")));
  ASSERT_TRUE(lit.LoadFile(JoinPath(folder, "vellora_org.png")));
  ASSERT_EQ(shown.GetWidth(), lit.GetWidth());
  ASSERT_EQ(shown.GetHeight(), lit.GetHeight());
  EXPECT_GE(shown.GetWidth(), 476);
  EXPECT_GE(shown.GetHeight(), 370);
  int outsideDiffering = 0;
  int insideDiffering[10] = {};
  for (int y = 0; y < shown.GetHeight(); ++y)
    for (int x = 0; x < shown.GetWidth(); ++x) {
      const bool differs = shown.GetPixel(x, y) != lit.GetPixel(x, y);
      const int button = ButtonAt(x, y);
      if (button < 0)
        outsideDiffering += differs;
      else
        insideDiffering[button] += differs;
    }
  // A lit button copied over the shown picture leaves no seam, and every button lights.
  EXPECT_EQ(outsideDiffering, 0);
  for (int i = 0; i < 10; ++i) EXPECT_GT(insideDiffering[i], 100) << i;
}

// The browsers' Back and Next buttons in pixels of their pictures.
constexpr RECT kBrowserButtons[] = {{325, 364, 393, 388}, {416, 364, 476, 388}};

TEST(ShippedContent, EveryBrowserPictureLightsOnlyItsBackAndNext) {
  const std::string folder = JoinPath(GetShippedDataFolder(), "Image");
  CImageBitmap start;
  ASSERT_TRUE(start.LoadFile(JoinPath(folder, "vellora_org.png")));
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    CImageBitmap base, lit;
    ASSERT_TRUE(base.LoadFile(JoinPath(folder, "vellora_" + std::to_string(n) + "_D.png")));
    ASSERT_TRUE(lit.LoadFile(JoinPath(folder, "vellora_" + std::to_string(n) + "_U.png")));
    // The browsers keep the start page's size, so the main frame's form size does not change.
    EXPECT_EQ(base.GetWidth(), start.GetWidth());
    EXPECT_EQ(base.GetHeight(), start.GetHeight());
    ASSERT_EQ(lit.GetWidth(), base.GetWidth());
    ASSERT_EQ(lit.GetHeight(), base.GetHeight());
    int outside = 0, inside[2] = {};
    for (int y = 0; y < base.GetHeight(); ++y)
      for (int x = 0; x < base.GetWidth(); ++x) {
        const bool differs = base.GetPixel(x, y) != lit.GetPixel(x, y);
        int button = -1;
        for (int i = 0; i < 2; ++i)
          if (CRect(kBrowserButtons[i]).PtInRect(CPoint(x, y))) button = i;
        (button < 0 ? outside : inside[button]) += differs;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside[0], 100);
    EXPECT_GT(inside[1], 100);
  }
}

// The documents are opened from a copy of the shipped folder of this test's own: an open holds a
// lock on its file, and the tests of other processes read the same shipped files at the same time.
const fs::path& ShippedCopy() {
  static vel::test::TempDir dir;
  static const fs::path copy = [] {
    const fs::path to = dir / "data";
    fs::copy(GetShippedDataFolder(), to, fs::copy_options::recursive);
    return to;
  }();
  return copy;
}

fs::path Shipped(const std::string& sub) { return ShippedCopy() / sub; }

std::vector<fs::path> Documents(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".vrd") found.push_back(e.path());
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<fs::path> SubFolders(const fs::path& folder) {
  std::vector<fs::path> found;
  if (fs::is_directory(folder))
    for (const auto& e : fs::directory_iterator(folder))
      if (e.is_directory()) found.push_back(e.path());
  return found;
}

// A shipped document opened in full (its preview included), closed again when it goes.
struct OpenedDoc {
  explicit OpenedDoc(const fs::path& path) : doc(OpenDocumentHidden(path.string().c_str())) {}
  ~OpenedDoc() {
    if (doc) doc->OnCloseDocument();
  }
  CDrawDoc* doc;
};

std::vector<CDrawObj*> ObjectsOf(CDrawDoc* doc) {
  std::vector<CDrawObj*> objects;
  if (doc->GetPageCount() > 0)
    for (CDrawObj* p : doc->m_pages[0]->m_objects) objects.push_back(p);
  return objects;
}

bool HasJapaneseText(CDrawDoc* doc) {
  for (CDrawObj* p : ObjectsOf(doc))
    if (p->IsKindOf(RUNTIME_CLASS(CObjText))) {
      const auto* t = static_cast<const CObjText*>(p);
      for (int i = 0; i < t->m_charCount; ++i)
        if (IsLeadByte(t->m_chars[i].code[0])) return true;
    }
  return false;
}

TEST(ShippedContent, EveryDocumentOpensAndHoldsAPreviewOfItsPage) {
  const std::vector<fs::path> docs = Documents(ShippedCopy());
  ASSERT_GE(docs.size(), 42u + 8 + 48 + 6);
  for (const fs::path& path : docs) {
    SCOPED_TRACE(path.string());
    // The browsers' own reading: only the preview, which every thumbnail needs.
    CDrawDoc* preview = OpenDocumentPreview(path.string().c_str());
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->m_pPreview, nullptr);
    EXPECT_GT(preview->m_pPreview->GetWidth(), 0);
    EXPECT_GT(preview->m_pPreview->GetHeight(), 0);
    preview->OnCloseDocument();
    // The full reading that Next hands to the editor: a page that holds the design.
    OpenedDoc opened(path);
    ASSERT_NE(opened.doc, nullptr);
    ASSERT_EQ(opened.doc->GetPageCount(), 1);
    EXPECT_FALSE(ObjectsOf(opened.doc).empty());
    // Every object lies on the paper (within a millimetre), so nothing is lost in print.
    const CRect paper(0, 0, opened.doc->m_workSize.cx, opened.doc->m_workSize.cy);
    for (CDrawObj* p : ObjectsOf(opened.doc)) {
      CRect r = p->m_position;
      r.NormalizeRect();
      EXPECT_TRUE(r.left >= paper.left - 1000 && r.top >= paper.top - 1000 && r.right <= paper.right + 1000 &&
                  r.bottom <= paper.bottom + 1000)
          << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    // The preview keeps the page's proportions (within a pixel of rounding).
    const CSize work = opened.doc->m_workSize;
    const double ratio = static_cast<double>(work.cy) / work.cx;
    const double shown =
        static_cast<double>(opened.doc->m_pPreview->GetHeight()) / opened.doc->m_pPreview->GetWidth();
    EXPECT_NEAR(shown, ratio, ratio * 0.05);
  }
}

TEST(ShippedContent, TheSampleKindsHoldFinishedJapaneseDesignsOnTheirPaper) {
  int total = 0;
  for (const char* kind : {"LETTER", "CARD", "LABEL", "POSTER", "NAMECARD", "BANNER", "ETC"}) {
    SCOPED_TRACE(kind);
    const std::vector<fs::path> folders = SubFolders(Shipped(std::string("Sample/") + kind));
    EXPECT_GE(folders.size(), 2u);
    for (const fs::path& folder : folders) {
      const std::vector<fs::path> docs = Documents(folder);
      EXPECT_FALSE(docs.empty()) << folder;
      total += static_cast<int>(docs.size());
      for (const fs::path& path : docs) {
        OpenedDoc opened(path);
        ASSERT_NE(opened.doc, nullptr) << path;
        EXPECT_TRUE(HasJapaneseText(opened.doc)) << path;
      }
    }
  }
  EXPECT_GE(total, 42);
  // Postcards are on the page settings' postcard paper.
  for (const fs::path& path : Documents(Shipped("Sample/LETTER"))) {
    OpenedDoc opened(path);
    ASSERT_NE(opened.doc, nullptr);
    EXPECT_EQ(opened.doc->m_workSize, CSize(100000, 148000)) << path;
  }
}

TEST(ShippedContent, ClipArtKindsHoldPathDrawings) {
  std::map<std::string, int> counts;
  for (const fs::path& folder : SubFolders(Shipped("Sample/CLIPART")))
    for (const fs::path& path : Documents(folder)) {
      OpenedDoc opened(path);
      ASSERT_NE(opened.doc, nullptr) << path;
      for (CDrawObj* p : ObjectsOf(opened.doc)) EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CObjPoly))) << path;
      ++counts[folder.filename().string()];
    }
  for (const char* kind : {"動物", "植物", "季節", "食べ物", "乗り物", "記号・飾り枠"})
    EXPECT_GE(counts[kind], 8) << kind;
}

TEST(ShippedContent, PrintTemplatesHoldOneRectanglePerLabelCell) {
  const std::vector<fs::path> docs = Documents(Shipped("Template"));
  EXPECT_GE(docs.size(), 6u);
  std::set<size_t> cellCounts;
  for (const fs::path& path : docs) {
    SCOPED_TRACE(path.string());
    OpenedDoc opened(path);
    ASSERT_NE(opened.doc, nullptr);
    const std::vector<CDrawObj*> cells = ObjectsOf(opened.doc);
    cellCounts.insert(cells.size());
    const CRect sheet(0, 0, opened.doc->m_workSize.cx, opened.doc->m_workSize.cy);
    for (size_t i = 0; i < cells.size(); ++i) {
      ASSERT_TRUE(cells[i]->IsKindOf(RUNTIME_CLASS(CObjPoly)));
      const auto* cell = static_cast<const CObjPoly*>(cells[i]);
      EXPECT_EQ(cell->NodeCount(), 5);
      EXPECT_FALSE(cell->m_bHidden);
      EXPECT_FALSE(cell->m_bGrouped);
      CRect inside;
      EXPECT_TRUE(inside.IntersectRect(cell->m_position, sheet) && inside == cell->m_position);
      // Cells meet at most along their edges.
      for (size_t j = 0; j < i; ++j) {
        CRect common;
        common.IntersectRect(cells[i]->m_position, cells[j]->m_position);
        EXPECT_TRUE(common.IsRectEmpty()) << i << " " << j;
      }
    }
  }
  // Name cards 10 up, address labels 12 and 24 up, CD labels and A4 halves are among them.
  for (size_t n : {10u, 12u, 24u, 2u}) EXPECT_TRUE(cellCounts.count(n)) << n;
}

// Lines of at most this many characters are read as they stand by the layout reader.
constexpr size_t kLayoutLinePiece = 99;

TEST(ShippedContent, EveryCalendarLayoutPutsTheCalendarOnItsDesignsFreePanel) {
  const fs::path folder = Shipped("Sample/CALENDAR/PREVIEW");
  const std::vector<fs::path> docs = Documents(folder);
  EXPECT_GE(docs.size(), 8u);
  for (const fs::path& path : docs) {
    SCOPED_TRACE(path.string());
    fs::path layoutPath = path;
    layoutPath.replace_extension(".vrc");
    ASSERT_TRUE(fs::exists(layoutPath));
    std::ifstream in(layoutPath, std::ios::binary);
    std::string line;
    int comments = 0;
    while (std::getline(in, line)) {
      EXPECT_LT(line.size(), kLayoutLinePiece) << line;
      comments += !line.empty() && line[0] == '#';
    }
    EXPECT_GT(comments, 0);
    CalendarLayout l;
    ASSERT_TRUE(ReadCalendarLayout(layoutPath.string(), &l));
    OpenedDoc opened(path);
    ASSERT_NE(opened.doc, nullptr);
    // The free panel: the white path on which the calendar goes.
    CRect panel;
    for (CDrawObj* p : ObjectsOf(opened.doc))
      if (p->IsKindOf(RUNTIME_CLASS(CObjPoly)) && p->m_bBrush &&
          p->m_logbrush.lbColor == RGB(255, 255, 255) && !static_cast<CObjPoly*>(p)->m_pGradient &&
          p->m_position.Width() > panel.Width())
        panel = p->m_position;
    ASSERT_FALSE(panel.IsRectEmpty());
    auto inPanel = [&panel](LONG x, LONG y) {
      return x >= panel.left && x <= panel.right && y >= panel.top && y <= panel.bottom;
    };
    // The widest texts the calendar maker puts there, as it makes them, lie on the panel.
    struct Heading {
      const char* text;
      int align;
      SIZE size;
      POINT pos;
      int gap;
    };
    const Heading headings[] = {{"2027", l.yearAlign, l.yearSize, l.yearPos, 10},
                                {"12", l.monthAlign, l.monthSize, l.monthPos, 15},
                                {"SEPTEMBER", l.nameAlign, l.nameSize, l.namePos, 10},
                                {"NOVEMBER", l.nameAlign, l.nameSize, l.namePos, 10}};
    std::vector<CRect> placed;
    for (const Heading& h : headings) {
      std::unique_ptr<CObjText> text(MakeCalendarText(h.text, h.align, h.size, h.pos, 0, h.gap, nullptr));
      CRect r = text->m_position;
      r.NormalizeRect();
      // The year, the month number and the month's name do not cover each other.
      for (size_t i = 0; i < placed.size() && i < 2; ++i) {
        CRect common;
        EXPECT_FALSE(common.IntersectRect(r, placed[i])) << h.text << " over heading " << i;
      }
      placed.push_back(r);
      EXPECT_TRUE(inPanel(r.left, r.top) && inPanel(r.right, r.bottom))
          << h.text << " " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
      EXPECT_LT(r.bottom, l.dayOrigin.y * 1000) << h.text;
    }
    // The year ends at its position (right-aligned); the month number and its name start at theirs.
    EXPECT_EQ(l.yearAlign, 1);
    EXPECT_TRUE(inPanel(l.yearPos.x * 1000 - 4 * l.yearSize.cx * 1000, l.yearPos.y * 1000));
    EXPECT_TRUE(inPanel(l.yearPos.x * 1000, (l.yearPos.y + l.yearSize.cy) * 1000));
    EXPECT_TRUE(inPanel(l.monthPos.x * 1000, l.monthPos.y * 1000));
    EXPECT_TRUE(inPanel((l.monthPos.x + 2 * l.monthSize.cx) * 1000, (l.monthPos.y + l.monthSize.cy) * 1000));
    // The longest month name, nine letters, fits beside the month number and left of the year.
    EXPECT_GT(l.namePos.x, l.monthPos.x + 2 * l.monthSize.cx);
    EXPECT_TRUE(inPanel((l.namePos.x + 9 * l.nameSize.cx) * 1000, (l.namePos.y + l.nameSize.cy) * 1000));
    EXPECT_TRUE(l.namePos.y + l.nameSize.cy <= l.dayOrigin.y);
    // The day grid: seven columns of cells two characters wide, six rows, below the headings.
    EXPECT_TRUE(inPanel(l.dayOrigin.x * 1000, l.dayOrigin.y * 1000));
    const LONG lastX = l.dayOrigin.x * 1000 + 6 * l.dayStep.cx * 100 + 2 * l.daySize.cx * 1000;
    const LONG lastY = l.dayOrigin.y * 1000 + 5 * l.dayStep.cy * 100 + l.daySize.cy * 1000;
    EXPECT_TRUE(inPanel(lastX, lastY));
    EXPECT_GE(l.dayStep.cx * 100, 2 * l.daySize.cx * 1000);
    EXPECT_GE(l.dayStep.cy * 100, l.daySize.cy * 1000);
    EXPECT_GT(l.monthPos.y + l.monthSize.cy, 0);
    EXPECT_LT(l.monthPos.y + l.monthSize.cy, l.dayOrigin.y);
  }
}

TEST(ShippedContent, TheUserFolderExistsWithoutDocuments) {
  const fs::path user = Shipped("user");
  ASSERT_TRUE(fs::is_directory(user));
  EXPECT_TRUE(Documents(user).empty());
}

// The picture fill dialog lists the picture folder's sub-folders as categories and their files as
// pictures; every one of them must load, in both kinds of file, one with an alpha channel.
TEST(ShippedContent, ThePictureFolderHoldsCategoriesOfPicturesThatLoad) {
  const fs::path folder = Shipped("Picture");
  ASSERT_TRUE(fs::is_directory(folder));
  int categories = 0, png = 0, jpeg = 0, withAlpha = 0;
  for (const fs::directory_entry& category : fs::directory_iterator(folder)) {
    ASSERT_TRUE(category.is_directory()) << category.path();
    ++categories;
    int pictures = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(category.path())) {
      SCOPED_TRACE(file.path().string());
      CImageBitmap picture;
      ASSERT_TRUE(picture.LoadFile(file.path().string()));
      EXPECT_GE(picture.GetWidth(), 64);
      EXPECT_GE(picture.GetHeight(), 64);
      const std::string ext = ToUpperAscii(PathExtension(file.path().string()));
      png += ext == "PNG";
      jpeg += ext == "JPG";
      withAlpha += picture.HasAlpha() ? 1 : 0;
      ++pictures;
    }
    EXPECT_GE(pictures, 8) << category.path();
  }
  EXPECT_GE(categories, 4);
  EXPECT_GT(png, 0);
  EXPECT_GT(jpeg, 0);
  EXPECT_GE(withAlpha, 1);
}

TEST(ShippedContent, TheSoundsArePcmWavFiles) {
  for (const char* name : {"start.wav", "click.wav"}) {
    WavSound sound;
    ASSERT_TRUE(ReadWavFile(JoinPath(GetShippedDataFolder(), name), sound)) << name;
    EXPECT_EQ(sound.bitsPerSample, 16u);
    EXPECT_GT(sound.FrameCount(), 0u);
    EXPECT_LT(sound.FrameCount(), 2u * sound.sampleRate) << name;  // short
  }
}

}  // namespace
