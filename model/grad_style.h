// Named gradient styles, kept outside the documents in "GradStyle.cfg" in the common-files
// folder below "Korvanthel/Vellora30": at most 128 records of 256 bytes (a 33-byte name, an
// 8-byte second text, the 152-byte gradient record, 63 unused bytes), no header. The file is read
// anew by every call.
#pragma once

#include <string>
#include <vector>

#include "model/gradation.h"

// The file's full path.
std::string GradStyleFilePath();

// Writes the style into the record of that name, else into the slot after the records (slot 127
// when the file is full). 1 written; 0 when the file cannot be written (message 59502).
int SaveGradStyle(const std::string& name, const std::string& secondText, const GradationRecord& rec);
// 1 and the record when a style of that name is stored; 0 when not, or when the file cannot be
// opened (message 59502).
int LoadGradStyle(const std::string& name, GradationRecord* pRec);
// Removes every record of the name. 1 also when none is stored; 0 when the file cannot be opened
// or rewritten (message 59503).
int DeleteGradStyle(const std::string& name);
// The list gets the name of every record, in file order (the gradation dialog's style list). 1
// when the file was read; 0 when it cannot be opened (message 59502).
int FillGradStyleList(std::vector<std::string>& names);
