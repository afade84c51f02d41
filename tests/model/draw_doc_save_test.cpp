// Saving drawings: group numbers read back as they were written (chains of any depth, the most
// groups a page record can number), a page with more groups is refused before anything is
// written, and a save that fails for a full disk says so, leaving the old file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "model/obj_group.h"
#include "model/one_page.h"
#include "platform/archive/archive.h"
#include "platform/framework/message_box.h"
#include "platform/storage/compound_file.h"
#include "shell/res_string.h"
#include "tests/common/file_size_limit.h"
#include "tests/common/test_env.h"
#include "tests/model/doc_test_util.h"

using vel::test::MakeSquare;
using vel::test::NewDoc;
using vel::test::OpenDoc;
using vel::test::PageBytes;

namespace {

class DocSaveTest : public ::testing::Test {
 protected:
  vel::test::TempDir dir;
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

CObjGroup* AddGroup(CDrawDoc& doc, const CDrawObjList& members) {
  auto* group = new CObjGroup(members, nullptr, nullptr);
  doc.Add(group);
  return group;
}

// Every group of the page with its members, by their places in the page's list.
std::string Membership(const COnePage& page) {
  const std::vector<CDrawObj*> all(page.m_objects.begin(), page.m_objects.end());
  std::string out;
  for (size_t i = 0; i < all.size(); ++i) {
    out += all[i]->m_bGrouped ? "g" : "-";
    if (auto* group = dynamic_cast<CObjGroup*>(all[i])) {
      out += std::to_string(i) + "[";
      for (CDrawObj* m : group->m_members)
        out += std::to_string(std::find(all.begin(), all.end(), m) - all.begin()) + ",";
      out += "]";
    }
  }
  return out;
}

// A page that writes the group numbers its objects carry, as a damaged file may hold them.
class PresetNumbersPage : public COnePage {
 public:
  void Serialize(CArchive& ar) override {
    ar << WORD(0) << WORD(0);
    ar.WriteCount(m_objects.size());
    for (CDrawObj* p : m_objects) ar.WriteObject(p);
  }
};

}  // namespace

TEST_F(DocSaveTest, DeepChainsOfGroupsReadBackWhole) {
  auto doc = NewDoc();
  COnePage* page = doc->AddPage(-1);
  CDrawObj* inner = MakeSquare(0, 0, 1000, 1000);
  doc->Add(inner);
  for (int i = 0; i < 2500; ++i) inner = AddGroup(*doc, {inner});
  for (int i = 0; i < 5; ++i) {
    CObjPoly* a = MakeSquare(2000 * i, 5000, 2000 * i + 1000, 6000);
    CObjPoly* b = MakeSquare(2000 * i, 7000, 2000 * i + 1000, 8000);
    doc->Add(a);
    doc->Add(b);
    AddGroup(*doc, {a, b});
  }
  const std::string membership = Membership(*page);
  const std::string bytes = PageBytes(*page);
  const std::string path = Path("chain.vrd");
  ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));

  BOOL ok = FALSE;
  std::vector<std::string> shown;
  auto back = OpenDoc(path, &ok, &shown);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(shown.empty());
  // Compared whole; the texts are too long to be worth printing.
  EXPECT_TRUE(Membership(*back->m_pages[0]) == membership);
  EXPECT_TRUE(PageBytes(*back->m_pages[0]) == bytes);
  back->OnCloseDocument();
  doc->OnCloseDocument();
}

TEST_F(DocSaveTest, NumbersNoWriterGivesThatWouldMultiplyMembershipsAreRefusedAsDamaged) {
  // 300 groups that all carry number 1 and 300 paths in group 1: every group would take every
  // path. The writer numbers each group once; such numbers only come from a damaged file.
  auto doc = NewDoc();
  auto* page = new PresetNumbersPage;
  doc->m_pages.emplace_back(page);
  for (int i = 0; i < 300; ++i) {
    auto* group = new CObjGroup;
    group->m_ownNumber = 1;
    page->m_objects.push_back(group);
  }
  for (int i = 0; i < 300; ++i) {
    CObjPoly* path = MakeSquare(i * 100, 0, i * 100 + 90, 90);
    path->m_groupNumber = 1;
    page->m_objects.push_back(path);
  }
  const std::string path = Path("damaged.vrs");
  ASSERT_TRUE(CDrawDoc::SaveToFile(path.c_str(), doc.get(), nullptr));
  BOOL ok = TRUE;
  std::vector<std::string> shown;
  auto back = OpenDoc(path, &ok, &shown, 1);
  EXPECT_FALSE(ok);
  EXPECT_EQ(shown, std::vector<std::string>{LoadResString(59538)});
  EXPECT_EQ(back->GetPageCount(), 0);
}

TEST_F(DocSaveTest, APageHoldsAsManyGroupsAsItsNumbersCanNameAndNoMore) {
  auto doc = NewDoc();
  COnePage* page = doc->AddPage(-1);
  CObjPoly* first = MakeSquare(0, 0, 1000, 1000);
  doc->Add(first);
  AddGroup(*doc, {first});
  for (int i = 2; i < 0xFFFF; ++i) AddGroup(*doc, {});
  CObjPoly* last = MakeSquare(2000, 0, 3000, 1000);
  doc->Add(last);
  CObjGroup* lastGroup = AddGroup(*doc, {last});  // the 65,535th
  const std::string path = Path("many.vrd");
  ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
  {
    BOOL ok = FALSE;
    auto back = OpenDoc(path, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(Membership(*back->m_pages[0]) == Membership(*page));
    back->OnCloseDocument();
  }

  // One group more: told why, and nothing changes, on the disk or in memory.
  CObjPoly* extra = MakeSquare(4000, 0, 5000, 1000);
  doc->Add(extra);
  CObjGroup* extraGroup = AddGroup(*doc, {extra});
  const std::string before = vel::test::ReadFileBytes(path);
  const auto listing = Listing();
  const std::string membership = Membership(*page);
  vel::MessageBoxScript script({IDOK});
  EXPECT_FALSE(doc->OnSaveDocument(path.c_str()));
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, LoadResString(59830));
  EXPECT_NE(script.Shown()[0].text.find("65535"), std::string::npos);
  EXPECT_EQ(vel::test::ReadFileBytes(path), before);
  EXPECT_EQ(Listing(), listing);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(Membership(*page) == membership);
  EXPECT_EQ(extraGroup->m_members, CDrawObjList{extra});
  EXPECT_EQ(lastGroup->m_members, CDrawObjList{last});
  for (const CDrawObj* p : page->m_objects) ASSERT_EQ(p->m_groupNumber, 0u);
  doc->OnCloseDocument();
}

TEST_F(DocSaveTest, ASavePastTheFileSizeLimitSaysSoAndKeepsTheOldFile) {
  auto doc = NewDoc();
  doc->AddPage(-1);
  for (int i = 0; i < 400; ++i) doc->Add(MakeSquare(i * 100, 0, i * 100 + 90, 90));
  const std::string path = Path("full.vrd");
  ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
  const uint64_t contents = CCompoundFile::Open(path)->Root().Find(CCompoundFile::kContentsStream)->size;
  const std::string before = vel::test::ReadFileBytes(path);
  const auto listing = Listing();
  ASSERT_GT(before.size(), contents + 1024);

  // The limit reached while the archive is written, and while the compound file around it is.
  for (const uint64_t room : {contents / 2, contents + 256}) {
    SCOPED_TRACE(room);
    doc->SetModifiedFlag(TRUE);
    vel::MessageBoxScript script({IDOK});
    BOOL saved;
    {
      vel::test::FileSizeLimit limit(room);
      saved = doc->OnSaveDocument(path.c_str());
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, path + " を保存できませんでした。\nﾌｧｲﾙｻｲｽﾞの上限を超えました。");
    EXPECT_EQ(vel::test::ReadFileBytes(path), before);
    EXPECT_EQ(Listing(), listing);
    EXPECT_TRUE(doc->IsModified());
  }
  doc->OnCloseDocument();
}
