/*
 * Turns image files and memory blocks into bitmaps, and bitmaps back into files or blocks. A load
 * finds the format in Sniff from the bytes, and Decode passes them to the toolkit's metafile
 * reader or to ImageMagick; LoadBlob then makes the picture top-down and converts its depth on
 * request. A save runs through Encode, which converts a copy when the depth must change, writes
 * BMP and WMF through the toolkit and leaves the other formats to ImageMagick. Results are built
 * in local objects and handed over last, so a failed call leaves the caller's bitmap, info or
 * buffer as it was.
 */
#include "platform/imaging/img_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/imaging/img_color.h"
#include "platform/imaging/img_dib.h"
#include "platform/imaging/img_internal.h"
#include "platform/imaging/img_magick.h"
#include "platform/imaging/img_metafile.h"
#include "platform/system/atomic_file.h"

using namespace vel::img;

namespace {

// A null coder means the content was not recognised. A coder together with IMG_FILE_UNKNOWN is a
// format that can be read but has no format code, such as GIF.
struct Detected {
  const char* coder = nullptr;  // ImageMagick's coder, or "WMF" for our own reader
  int format = IMG_FILE_UNKNOWN;
};

// Little-endian: the bytes 0x34 0x12 give 0x1234. The caller must have checked that both bytes
// exist.
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::string UpperExtension(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  // A dot before the last slash belongs to a folder name: "/a.b/pic" has its dot at 2 and its
  // slash at 4, so the result is empty.
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  // The unsigned char parameter keeps bytes above 127 from reaching toupper as negative values,
  // for which its behaviour is undefined.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
  return ext;
}

bool LooksLikePcx(const uint8_t* d, size_t n) {
  return n >= 128 && d[0] == 0x0A && (d[1] <= 5 && d[1] != 1) && d[2] <= 1 &&
         (d[3] == 1 || d[3] == 2 || d[3] == 4 || d[3] == 8);
}

// TGA has no signature: accept a header whose fields all hold values the format allows.
bool LooksLikeTga(const uint8_t* d, size_t n) {
  if (n < 18) return false;
  const int mapType = d[1], type = d[2];
  if (mapType > 1) return false;
  if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) return false;
  // Types 1 and 9 are the colour-mapped ones: they must declare a map, and the other types must
  // not.
  if ((type == 1 || type == 9) != (mapType == 1)) return false;
  if (mapType == 1) {
    const int entryBits = d[7];
    if (entryBits != 15 && entryBits != 16 && entryBits != 24 && entryBits != 32) return false;
  }
  const int width = Get16(d + 12), height = Get16(d + 14), depth = d[16];
  if (width == 0 || height == 0) return false;
  if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32) return false;
  return (d[17] & 0xC0) == 0;
}

// Tests run from long, distinctive signatures to weak header checks, and the first match wins.
// Moving a weak test up could let it claim a file that a real signature identifies. Each test
// checks n before it reads, so short blocks are fine.
Detected Sniff(const uint8_t* d, size_t n, const std::string& extension) {
  static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (n >= 8 && std::memcmp(d, png, 8) == 0) return {"PNG", IMG_FILE_PNG};
  if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return {"JPEG", IMG_FILE_JPEG};
  if (n >= 14 && d[0] == 'B' && d[1] == 'M') return {"BMP", IMG_FILE_BMP};
  if (n >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0))
    return {"GIF", IMG_FILE_UNKNOWN};
  if (n >= 4 && (std::memcmp(d, "II*\0", 4) == 0 || std::memcmp(d, "MM\0*", 4) == 0))
    return {"TIFF", IMG_FILE_TIFF};
  if (n >= 4 && std::memcmp(d, "8BPS", 4) == 0) return {"PSD", IMG_FILE_PSD};
  if (n >= 4 && d[0] == 0xB1 && d[1] == 0x68 && d[2] == 0xDE && d[3] == 0x3A)
    return {"DCX", IMG_FILE_UNKNOWN};
  if (n >= 2048 + 7 && std::memcmp(d + 2048, "PCD_IPI", 7) == 0) return {"PCD", IMG_FILE_UNKNOWN};
  if (ImgLooksLikeMetafile(d, n)) return {"WMF", IMG_FILE_WMF};
  // The count must not be zero. A true-colour TGA without a colour map can also begin 0 0 2 0, but
  // its next two bytes are then 0 0, so it falls through to the TGA check.
  if (n >= 6 && d[0] == 0 && d[1] == 0 && (d[2] == 1 || d[2] == 2) && d[3] == 0 && Get16(d + 4) > 0)
    return {d[2] == 1 ? "ICO" : "CUR", IMG_FILE_UNKNOWN};
  if (n >= 528 && ((d[522] == 0x00 && d[523] == 0x11 && d[524] == 0x02 && d[525] == 0xFF) ||
                   (d[522] == 0x11 && d[523] == 0x01)))
    return {"PICT", IMG_FILE_UNKNOWN};
  const bool pcx = LooksLikePcx(d, n), tga = LooksLikeTga(d, n);
  if (pcx && tga) return extension == "TGA" ? Detected{"TGA", IMG_FILE_TGA} : Detected{"PCX", IMG_FILE_PCX};
  if (pcx) return {"PCX", IMG_FILE_PCX};
  if (tga) return {"TGA", IMG_FILE_TGA};
  return {};
}

int ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || !std::filesystem::is_regular_file(path, ec)) return IMG_ERR_FILE_OPEN;
  // The limit is tested before the buffer is allocated; a file of exactly IMG_MAX_FILE_BYTES still
  // passes.
  if (size > static_cast<uintmax_t>(IMG_MAX_FILE_BYTES)) return IMG_ERR_TOO_LARGE;
  std::ifstream in(path, std::ios::binary);
  if (!in) return IMG_ERR_FILE_OPEN;
  try {
    bytes->resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return IMG_ERR_NO_MEMORY;
  }
  in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size));
  // Fewer bytes than announced, for instance because the file shrank after its size was taken,
  // count as a failure, so a partial file is not decoded.
  if (static_cast<uintmax_t>(in.gcount()) != size) return IMG_ERR_FILE_OPEN;
  return IMG_SUCCESS;
}

// Stores the detected format in found, when given, before any decoding, so it is filled even if
// the decoder then fails. pingOnly reaches the ImageMagick path alone; metafiles are read the same
// way with or without it.
int Decode(const uint8_t* data, size_t size, const std::string& extension, ImgBitmap* out, bool pingOnly,
           Detected* found) {
  // ReadWholeFile accepts an empty file, so that case ends here as a format error.
  if (!data || size == 0) return IMG_ERR_FILE_FORMAT;
  const Detected d = Sniff(data, size, extension);
  if (found) *found = d;
  if (!d.coder) return IMG_ERR_FILE_FORMAT;
  if (d.format == IMG_FILE_WMF) return ImgReadMetafileBitmap(data, size, out);
  return DecodeWithMagick(data, size, d.coder, out, pingOnly);
}

// Shared end of both load calls. It works on a local bitmap and moves it into the caller's one
// only after the depth conversion has succeeded.
int LoadBlob(const uint8_t* data, size_t size, const std::string& extension, ImgBitmap* bitmap, int bits,
             int colorOrder) {
  if (!bitmap || colorOrder != IMG_ORDER_BGR) return IMG_ERR_INVALID_PARAM;
  if (bits != 0 && !ValidBits(bits)) return IMG_ERR_BAD_BITS;
  ImgBitmap out;
  int rc = Decode(data, size, extension, &out, false, nullptr);
  if (rc != IMG_SUCCESS) return rc;
  ImgChangeRowOrder(&out, IMG_TOP_DOWN);
  if (bits != 0) {
    // One bit uses the fixed palette; the other depths pass the optimised palette flag.
    rc = ImgColorResBitmap(&out, bits, bits == 1 ? IMG_CRF_FIXED_PALETTE : IMG_CRF_OPTIMIZED_PALETTE);
    if (rc != IMG_SUCCESS) return rc;
  }
  *bitmap = std::move(out);
  return IMG_SUCCESS;
}

// Gate for Encode, whose coder starts out as "PNG". A code added here without its own case in
// Encode's switch would be written as a PNG.
bool Writable(int format) {
  switch (format) {
    case IMG_FILE_PCX:
    case IMG_FILE_TIFF:
    case IMG_FILE_TGA:
    case IMG_FILE_BMP:
    case IMG_FILE_JPEG:
    case IMG_FILE_WMF:
    case IMG_FILE_PNG:
    case IMG_FILE_PSD:
    case IMG_FILE_PNG_ALPHA:
      return true;
    default:
      return false;
  }
}

// Puts the 14-byte file header in front of the packed DIB.
int WriteBmp(const ImgBitmap& b, std::vector<uint8_t>* out) {
  std::vector<uint8_t> dib;
  const int rc = ImgToPackedDIB(b, &dib);
  if (rc != IMG_SUCCESS) return rc;
  // A palette takes 4 bytes an entry: 1024 bytes at 8 bits, 8 bytes at 1 bit, none at 24 or 32.
  // The pixel offset is right only if ImgToPackedDIB writes the table at this full length.
  const size_t colours = b.BitsPerPixel <= 8 ? size_t{1} << b.BitsPerPixel : 0;
  const uint32_t total = static_cast<uint32_t>(14 + dib.size());
  const uint32_t offBits = static_cast<uint32_t>(14 + IMG_DIB_HEADER_SIZE + colours * 4);
  // Starting from zeros leaves the reserved bytes 6 to 9 at 0, as the BMP header needs.
  out->assign(14, 0);
  (*out)[0] = 'B', (*out)[1] = 'M';
  for (int i = 0; i < 4; ++i) (*out)[2 + i] = static_cast<uint8_t>(total >> (8 * i));
  for (int i = 0; i < 4; ++i) (*out)[10 + i] = static_cast<uint8_t>(offBits >> (8 * i));
  out->insert(out->end(), dib.begin(), dib.end());
  return IMG_SUCCESS;
}

int Encode(const ImgBitmap& src, int format, int bits, int quality, std::vector<uint8_t>* out) {
  if (!out) return IMG_ERR_INVALID_PARAM;
  if (!src.Allocated) return IMG_ERR_NO_BITMAP;
  if (!Writable(format)) return IMG_ERR_FORMAT_NOT_SAVED;
  if (bits != 0 && !ValidBits(bits)) return IMG_ERR_BAD_BITS;
  int target = bits ? bits : src.BitsPerPixel;
  // JPEG ignores the requested depth, yet an invalid bits value has already been refused above.
  if (format == IMG_FILE_JPEG) target = 24;
  // b points at src until a conversion is needed and at work afterwards, so src is never modified
  // and an unconverted save makes no copy here.
  const ImgBitmap* b = &src;
  ImgBitmap work;
  if (target != src.BitsPerPixel) {
    int rc = ImgCopyBitmap(&work, src);
    if (rc == IMG_SUCCESS)
      rc = ImgColorResBitmap(&work, target, target == 1 ? IMG_CRF_FIXED_PALETTE : IMG_CRF_OPTIMIZED_PALETTE);
    if (rc != IMG_SUCCESS) return rc;
    b = &work;
  }
  if (format == IMG_FILE_BMP) return WriteBmp(*b, out);
  if (format == IMG_FILE_WMF) return ImgWriteMetafile(*b, out);
  const char* coder = "PNG";
  switch (format) {
    case IMG_FILE_PNG:
      // Plain PNG leaves the choice of a palette form to ImageMagick, while PNG24 forces 8-bit
      // red, green and blue even for a picture with few colours.
      coder = b->BitsPerPixel <= 8 ? "PNG" : "PNG24";
      break;
    case IMG_FILE_PNG_ALPHA:
      coder = "PNG32";
      break;
    case IMG_FILE_PCX:
      coder = "PCX";
      break;
    case IMG_FILE_TGA:
      coder = "TGA";
      break;
    case IMG_FILE_PSD:
      coder = "PSD";
      break;
    case IMG_FILE_TIFF:
      coder = "TIFF";
      break;
    case IMG_FILE_JPEG:
      coder = "JPEG";
      break;
  }
  try {
    // PSD's indexed and bitmap modes do not survive ImageMagick's round trip: PSD gets true colour.
    const bool trueColour = format == IMG_FILE_PSD || format == IMG_FILE_JPEG;
    if (trueColour && b->BitsPerPixel <= 8) {
      // When work already holds a converted copy it is expanded in place. A 24-bit picture saved
      // as PSD with 8 bits is thus first reduced to a palette and then stored as true colour with
      // at most 256 colours.
      if (b != &work) {
        const int rc = ImgCopyBitmap(&work, *b);
        if (rc != IMG_SUCCESS) return rc;
        b = &work;
      }
      const int rc = ImgColorResBitmap(&work, 24, 0);
      if (rc != IMG_SUCCESS) return rc;
    }
    // The alpha plane is asked for by IMG_FILE_PNG_ALPHA alone; the other formats are built
    // without it.
    Magick::Image image = ToMagick(*b, format == IMG_FILE_PNG_ALPHA);
    if (trueColour) image.type(Magick::TrueColorType);  // not grey, even when every pixel is grey
    if (format == IMG_FILE_JPEG) image.quality(static_cast<size_t>(ImgJpegQualityFromFactor(quality)));
    Magick::Blob blob;
    try {
      image.write(&blob, coder);
    } catch (const Magick::Warning&) {
      // The blob is complete; a warning (an unsupported property, say) does not spoil it.
    }
    if (blob.length() == 0) return IMG_ERR_FILE_WRITE;
    const uint8_t* p = static_cast<const uint8_t*>(blob.data());
    out->assign(p, p + blob.length());
  } catch (const Magick::Exception& e) {
    // The size limit keeps its own result code; other ImageMagick errors are reported as a write
    // failure.
    return ResultFromMagick(e) == IMG_ERR_TOO_LARGE ? IMG_ERR_TOO_LARGE : IMG_ERR_FILE_WRITE;
  } catch (const std::bad_alloc&) {
    return IMG_ERR_NO_MEMORY;
  }
  return IMG_SUCCESS;
}

// Writes the bytes to a temporary file beside path and moves it into place when complete.
int WriteFileSafely(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return WriteFileAtomically(path, view) ? IMG_SUCCESS : IMG_ERR_FILE_WRITE;
}

}  // namespace

// Factor 2 gives 100 and 255 gives 1. Factor 128 gives 100 - 126 * 99 / 253 = 50.7, rounded to 51.
// The default 0 of the save calls is clamped to 2 and so means best quality.
int ImgJpegQualityFromFactor(int factor) {
  factor = std::clamp(factor, 2, 255);
  return static_cast<int>(std::lround(100.0 - (factor - 2) * 99.0 / 253.0));
}

int ImgLoadMemory(const uint8_t* data, size_t size, ImgBitmap* bitmap, int bits, int colorOrder) {
  return LoadBlob(data, size, {}, bitmap, bits, colorOrder);
}

// A null bitmap is refused before the file is read, but bits and colorOrder are checked later in
// LoadBlob. A missing file with a bad depth therefore reports the file error.
int ImgLoadFile(const std::string& path, ImgBitmap* bitmap, int bits, int colorOrder) {
  if (!bitmap) return IMG_ERR_INVALID_PARAM;
  std::vector<uint8_t> bytes;
  const int rc = ReadWholeFile(path, &bytes);
  if (rc != IMG_SUCCESS) return rc;
  return LoadBlob(bytes.data(), bytes.size(), UpperExtension(path), bitmap, bits, colorOrder);
}

// Reads the whole file into memory and then asks Decode for a ping, so the cost of reading grows
// with the file even though only the description is wanted.
int ImgGetFileInfo(const std::string& path, ImgFileInfo* info) {
  if (!info) return IMG_ERR_INVALID_PARAM;
  std::vector<uint8_t> bytes;
  int rc = ReadWholeFile(path, &bytes);
  if (rc != IMG_SUCCESS) return rc;
  ImgBitmap header;
  Detected found;
  rc = Decode(bytes.data(), bytes.size(), UpperExtension(path), &header, true, &found);
  if (rc != IMG_SUCCESS) return rc;
  ImgFileInfo result;
  result.Width = header.Width, result.Height = header.Height, result.BitsPerPixel = header.BitsPerPixel;
  result.XResolution = header.XResolution, result.YResolution = header.YResolution;
  result.Format = found.format;
  // coder cannot be null here, since Decode fails when nothing was recognised; building a string
  // from null would be undefined.
  result.FormatName = found.coder;
  result.SizeOfFile = static_cast<int64_t>(bytes.size());
  *info = std::move(result);
  return IMG_SUCCESS;
}

int ImgSaveMemory(std::vector<uint8_t>* data, const ImgBitmap& bitmap, int format, int bits, int quality) {
  if (!data) return IMG_ERR_INVALID_PARAM;
  std::vector<uint8_t> out;
  const int rc = Encode(bitmap, format, bits, quality, &out);
  if (rc != IMG_SUCCESS) return rc;
  *data = std::move(out);
  return IMG_SUCCESS;
}

// Encoding finishes before the path is touched, so a bitmap that cannot be encoded leaves an
// existing file alone.
int ImgSaveFile(const std::string& path, const ImgBitmap& bitmap, int format, int bits, int quality) {
  if (path.empty()) return IMG_ERR_INVALID_PARAM;
  std::vector<uint8_t> out;
  const int rc = Encode(bitmap, format, bits, quality, &out);
  if (rc != IMG_SUCCESS) return rc;
  return WriteFileSafely(path, out);
}
