// The clipboard and drag and drop: registered formats as MIME types, archive bytes through the
// clipboard in a private format, and drops whose effect follows the keys held.
#include <gtest/gtest.h>

#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/ole_data.h"
#include "platform/framework/window_seams.h"

namespace {

// These tests put data on the clipboard or into a simulated drag through a COleDataSource and read
// it back through a COleDataObject. A registered format number is what ties the two ends together,
// so both sides register the same name and get the same number. The drag tests hang a recording
// drop target on a real window, and the simulated drop calls that target's handlers in turn. The
// effect the target returns decides whether the drag ends in a drop or a leave. The last test
// checks the key-to-effect rule by itself, without a window.
TEST(Clipboard, RegisteredFormatsBecomeMimeTypesMadeFromTheirNames) {
  const CLIPFORMAT vrd = RegisterClipboardFormat("Vellora vrd Format");
  const CLIPFORMAT vrd25 = RegisterClipboardFormat("Vellora vrd25 Format");
  // Win32 hands out registered formats from 0xC000 up, which keeps them apart from predefined ones
  // such as CF_TEXT.
  EXPECT_GE(vrd, 0xC000);
  EXPECT_NE(vrd, vrd25);
  EXPECT_EQ(RegisterClipboardFormat("Vellora vrd Format"), vrd);
  EXPECT_EQ(RegisterClipboardFormat("VELLORA VRD FORMAT"), vrd);  // names ignore case
  // The MIME type is the name in lower case with hyphens for spaces, behind "application/x-". The
  // predefined CF_TEXT below gets its standard type instead.
  EXPECT_EQ(vel::ClipboardMimeType(vrd), "application/x-vellora-vrd-format");
  EXPECT_EQ(vel::ClipboardMimeType(vrd25), "application/x-vellora-vrd25-format");
  EXPECT_EQ(vel::ClipboardMimeType(RegisterClipboardFormat("Object Descriptor")),
            "application/x-object-descriptor");
  EXPECT_EQ(vel::ClipboardMimeType(CF_TEXT), "text/plain");
  // An empty name registers nothing and gives 0.
  EXPECT_EQ(RegisterClipboardFormat(""), 0);
  // 0xBFFF lies one below the registered range, so it has no name to build a type from and yields
  // an empty string.
  EXPECT_EQ(vel::ClipboardMimeType(0xBFFF), "");
}

TEST(Clipboard, ArchiveBytesRoundTripInAPrivateFormat) {
  const CLIPFORMAT cf = RegisterClipboardFormat("Vellora vrd Format");
  const CLIPFORMAT other = RegisterClipboardFormat("Vellora vrd25 Format");
  CMemFile out;
  {
    // The archive lives in its own block so that it is finished with the file before Detach takes
    // the bytes.
    CArchive ar(&out, CArchive::store);
    ar << 1234 << "図形の名前";
  }
  std::vector<BYTE> bytes = out.Detach();
  ASSERT_FALSE(bytes.empty());
  auto* source = new COleDataSource;
  source->CacheGlobalData(cf, bytes);
  source->CacheData(CF_TEXT, "図形");
  source->SetClipboard();
  delete source;  // the clipboard holds its own copy

  COleDataObject data;
  EXPECT_FALSE(data.IsDataAvailable(cf));  // nothing attached yet
  ASSERT_TRUE(data.AttachClipboard());
  EXPECT_TRUE(data.IsDataAvailable(cf));
  // Being registered is not enough: this format has a number but no data on the clipboard, so
  // asking for it gives an empty vector.
  EXPECT_FALSE(data.IsDataAvailable(other));
  EXPECT_TRUE(data.GetData(other).empty());
  const std::vector<BYTE> back = data.GetData(cf);
  EXPECT_EQ(back, bytes);
  CMemFile in(std::string_view(reinterpret_cast<const char*>(back.data()), back.size()));
  CArchive ar(&in, CArchive::load);
  int n = 0;
  std::string name;
  // The values must be read in the order they were stored, the number before the string.
  ar >> n >> name;
  EXPECT_EQ(n, 1234);
  EXPECT_EQ(name, "図形の名前");
  const std::vector<BYTE> text = data.GetData(CF_TEXT);
  // The comparison covers the whole length, so a terminating zero among the bytes would fail it.
  EXPECT_EQ(std::string(text.begin(), text.end()), "図形");
}

// A drop target that takes data of one format, with the effect the keys choose among copy and move.
class RecordingTarget : public COleDropTarget {
 public:
  explicit RecordingTarget(CLIPFORMAT cf) : cf_(cf) {}
  std::vector<std::string> calls;
  std::vector<BYTE> dropped;
  // Enter and over both answer through here, so they agree for the same keys. Link is absent from
  // the allowed effects, so Control with Shift comes out as none.
  DROPEFFECT Effect(COleDataObject* data, DWORD keys) const {
    return data->IsDataAvailable(cf_) ? vel::DropEffectFromKeyState(keys, DROPEFFECT_COPY | DROPEFFECT_MOVE)
                                      : DROPEFFECT_NONE;
  }
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keys, CPoint) override {
    calls.push_back("enter");
    return Effect(data, keys);
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keys, CPoint pt) override {
    // The point goes into the record so that a test can see which position reached the target.
    calls.push_back("over " + std::to_string(pt.x) + "," + std::to_string(pt.y));
    return Effect(data, keys);
  }
  void OnDragLeave(CWnd*) override { calls.push_back("leave"); }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint) override {
    calls.push_back("drop " + std::to_string(effect));
    // The bytes are fetched during the drop, while the data object is at hand, and kept for the
    // test to compare.
    dropped = data->GetData(cf_);
    return TRUE;
  }

 private:
  CLIPFORMAT cf_;
};

TEST(DragAndDrop, TheDropsEffectFollowsTheKeysHeld) {
  const CLIPFORMAT cf = RegisterClipboardFormat("Vellora vrd Format");
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "drop", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  RecordingTarget target(cf);
  ASSERT_TRUE(target.Register(&wnd));
  // The refused target is a temporary that is destroyed at the end of this line. The next check
  // shows that neither the attempt nor its destruction disturbed the first registration.
  EXPECT_FALSE(RecordingTarget(cf).Register(&wnd));  // one target per window
  EXPECT_EQ(COleDropTarget::FromWindow(&wnd), &target);
  COleDataSource source;
  source.CacheData(cf, "bytes");

  struct Case {
    UINT modifiers;
    DROPEFFECT effect;
  };
  const Case cases[] = {{0, DROPEFFECT_MOVE},
                        {vel::kControl, DROPEFFECT_COPY},
                        {vel::kShift, DROPEFFECT_MOVE},
                        {vel::kControl | vel::kShift, DROPEFFECT_NONE}};  // a link it does not take
  for (const Case& c : cases) {
    // One target serves the whole table, so the previous case's calls and bytes must go first.
    target.calls.clear();
    target.dropped.clear();
    EXPECT_EQ(vel::SimulateOleDrop(&wnd, source, CPoint(10, 20), c.modifiers), c.effect) << c.modifiers;
    if (c.effect == DROPEFFECT_NONE) {
      // An effect of none from the drag over ends in a leave, and OnDrop is not called.
      EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "over 10,20", "leave"}));
    } else {
      // The effect passed to OnDrop is the one the drag settled on: with no keys held it is a
      // move, recorded as "drop 2".
      EXPECT_EQ(target.calls,
                (std::vector<std::string>{"enter", "over 10,20", "drop " + std::to_string(c.effect)}));
      EXPECT_EQ(std::string(target.dropped.begin(), target.dropped.end()), "bytes");
    }
  }
  // The source's effects mask the target's choice: a move into a copy-only drag is no drop,
  // a copy is.
  EXPECT_EQ(vel::SimulateOleDrop(&wnd, source, CPoint(1, 1), 0, DROPEFFECT_COPY), DROPEFFECT_NONE);
  EXPECT_EQ(vel::SimulateOleDrop(&wnd, source, CPoint(1, 1), vel::kControl, DROPEFFECT_COPY), DROPEFFECT_COPY);
  // Data without the target's format is refused.
  COleDataSource text;
  text.CacheData(CF_TEXT, "x");
  EXPECT_EQ(vel::SimulateOleDrop(&wnd, text, CPoint(1, 1), 0), DROPEFFECT_NONE);
  target.Revoke();
  EXPECT_EQ(COleDropTarget::FromWindow(&wnd), nullptr);
  // With the target revoked, the same source and keys that gave a move in the table now give none.
  EXPECT_EQ(vel::SimulateOleDrop(&wnd, source, CPoint(1, 1), 0), DROPEFFECT_NONE);
}

TEST(DragAndDrop, KeyStateTable) {
  struct Case {
    DWORD keys;
    DROPEFFECT allowed;
    DROPEFFECT effect;
  };
  const DROPEFFECT all = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  // The keys state a wish and the allowed mask limits it. Shift asks for a move, but with copy
  // alone allowed the result is copy, and Control falls back to move the same way. A link needs
  // both keys, so no keys with link alone allowed gives none.
  const Case cases[] = {{0, all, DROPEFFECT_MOVE},
                        {MK_CONTROL, all, DROPEFFECT_COPY},
                        {MK_SHIFT, all, DROPEFFECT_MOVE},
                        {MK_CONTROL | MK_SHIFT, all, DROPEFFECT_LINK},
                        {MK_SHIFT, DROPEFFECT_COPY, DROPEFFECT_COPY},
                        {MK_CONTROL, DROPEFFECT_MOVE, DROPEFFECT_MOVE},
                        {0, DROPEFFECT_LINK, DROPEFFECT_NONE},
                        {0, DROPEFFECT_NONE, DROPEFFECT_NONE}};
  for (const Case& c : cases) EXPECT_EQ(vel::DropEffectFromKeyState(c.keys, c.allowed), c.effect) << c.keys;
}

}  // namespace
