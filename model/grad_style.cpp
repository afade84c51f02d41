#include "model/grad_style.h"

#include <cstring>

#include "platform/archive/file.h"
#include "platform/base/codec.h"
#include "platform/framework/message_box.h"
#include "platform/system/atomic_file.h"
#include "platform/system/folders.h"
#include "shell/res_string.h"

namespace {

constexpr size_t kRecordSize = 256;
constexpr size_t kMaxRecords = 128;
constexpr size_t kNameField = 33;
constexpr size_t kSecondField = 8;
constexpr size_t kRecordOffset = 41;

constexpr UINT kMsgCannotOpen = 59502;
constexpr UINT kMsgCannotDelete = 59503;

// The whole records of the file, at most 128; false when the file cannot be opened.
bool ReadRecords(std::string& out) {
  out.clear();
  CFile file;
  if (!file.Open(GradStyleFilePath(), CFile::modeRead)) return false;
  char buf[kRecordSize * kMaxRecords];
  UINT got = 0;
  while (got < sizeof(buf)) {
    const UINT n = file.Read(buf + got, static_cast<UINT>(sizeof(buf) - got));
    if (n == 0) break;
    got += n;
  }
  out.assign(buf, got - got % kRecordSize);
  return true;
}

// A text as the file holds it: CP932 bytes, cut at a character boundary to fit the field with
// its terminating NUL.
std::string FieldText(const std::string& utf8, size_t field) {
  const std::string bytes = Utf8ToCp932(utf8);
  size_t keep = 0;
  for (size_t i = 0; i < bytes.size();) {
    const size_t len = IsLeadByte(static_cast<BYTE>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
    if (i + len > field - 1) break;
    i += len;
    keep = i;
  }
  return bytes.substr(0, keep);
}

// The stored name of a record: the bytes up to its NUL (all 33 when a damaged record has none).
std::string_view RecordName(const std::string& records, size_t slot) {
  const char* p = records.data() + slot * kRecordSize;
  return std::string_view(p, strnlen(p, kNameField));
}

bool WriteRecords(const std::string& records) {
  const std::string path = GradStyleFilePath();
  // The folder is made when it is missing, as the installation would have made it.
  const std::string common = GetCommonFilesFolder();
  CreateFolder(common + "/Korvanthel");
  CreateFolder(common + "/Korvanthel/Vellora30");
  return WriteFileAtomically(path, records);
}

void Report(UINT id) { AfxMessageBox(LoadResString(id)); }

}  // namespace

std::string GradStyleFilePath() { return GetCommonFilesFolder() + "/Korvanthel/Vellora30/GradStyle.cfg"; }

int SaveGradStyle(const std::string& name, const std::string& secondText, const GradationRecord& rec) {
  std::string records;
  // A missing file is created; one that exists but cannot be read is left alone.
  if (!ReadRecords(records) && PathExists(GradStyleFilePath())) {
    Report(kMsgCannotOpen);
    return 0;
  }
  const std::string key = FieldText(name, kNameField);
  const size_t count = records.size() / kRecordSize;
  size_t slot = 0;
  while (slot < count && slot < kMaxRecords - 1 && RecordName(records, slot) != key) ++slot;
  if (slot >= records.size() / kRecordSize) records.resize((slot + 1) * kRecordSize, '\0');
  char* p = records.data() + slot * kRecordSize;
  std::memset(p, 0, kRecordSize);
  const std::string second = FieldText(secondText, kSecondField);
  std::memcpy(p, key.data(), key.size());
  std::memcpy(p + kNameField, second.data(), second.size());
  std::memcpy(p + kRecordOffset, &rec, sizeof(rec));
  if (!WriteRecords(records)) {
    Report(kMsgCannotOpen);
    return 0;
  }
  return 1;
}

int LoadGradStyle(const std::string& name, GradationRecord* pRec) {
  std::string records;
  if (!ReadRecords(records)) {
    Report(kMsgCannotOpen);
    return 0;
  }
  const std::string key = FieldText(name, kNameField);
  for (size_t slot = 0; slot < records.size() / kRecordSize; ++slot) {
    if (RecordName(records, slot) == key) {
      std::memcpy(pRec, records.data() + slot * kRecordSize + kRecordOffset, sizeof(*pRec));
      return 1;
    }
  }
  return 0;
}

int DeleteGradStyle(const std::string& name) {
  std::string records;
  if (!ReadRecords(records)) {
    Report(kMsgCannotDelete);
    return 0;
  }
  const std::string key = FieldText(name, kNameField);
  std::string kept;
  bool matched = false;
  for (size_t slot = 0; slot < records.size() / kRecordSize; ++slot) {
    if (RecordName(records, slot) == key)
      matched = true;
    else
      kept.append(records, slot * kRecordSize, kRecordSize);
  }
  if (!matched) return 1;
  if (!WriteRecords(kept)) {
    Report(kMsgCannotDelete);
    return 0;
  }
  return 1;
}

int FillGradStyleList(std::vector<std::string>& names) {
  std::string records;
  if (!ReadRecords(records)) {
    Report(kMsgCannotOpen);
    return 0;
  }
  names.clear();
  for (size_t slot = 0; slot < records.size() / kRecordSize; ++slot)
    names.push_back(Cp932ToUtf8(RecordName(records, slot)));
  return 1;
}
