// Scanning for the imaging toolkit, through SANE. The scanner sources are SANE devices; the chosen
// source is remembered for the process, and without a choice the first device serves.
#pragma once

#include <string>
#include <vector>

#include "platform/imaging/img_bitmap.h"

struct ImgScanSource {
  std::string Name;  // the SANE device name, such as "test:0"
  std::string Vendor;
  std::string Model;
  std::string Type;
};

// The scanners SANE finds now; an empty list is IMG_SUCCESS.
int ImgScanListSources(std::vector<ImgScanSource>* sources);

// Chooses the source by its name; an empty name goes back to "the first device". A name SANE does not
// list gives IMG_ERR_NO_DEVICE and keeps the previous choice.
int ImgScanSelectSource(const std::string& name);
std::string ImgScanSelectedSource();

// Scans one page from the chosen source into a 24-bit top-down bitmap, asking the device for colour
// where it offers it (grey and line-art scans are turned into colour); the resolution is the
// device's. window is the owner of any user interface, which SANE devices do not show. Without a
// device: IMG_ERR_NO_DEVICE; a failed or cancelled scan, or one whose size the toolkit cannot hold:
// IMG_ERR_SCAN. The bitmap is changed only on success.
int ImgScanAcquire(ImgBitmap* bitmap, void* window = nullptr);
