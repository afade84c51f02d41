// The photo-preview library for the maker's QPX photo files. The QPX format is the maker's own and
// unpublished, so no QPX file can be read here: every call reports failure and leaves its outputs
// untouched, and a QPX file is a picture that cannot be loaded.
#pragma once

#include <string>

#include "platform/base/types.h"

struct ImgBitmap;
class CDC;

// Fills bitmap with the preview of the photo; non-zero on success. Here always 0.
int GetQpxPreview(const std::string& path, ImgBitmap* bitmap);

// Fills alpha with the photo's alpha image and percent with its alpha percentage, for the image
// object the caller passes through; 1 on success. Here always 0.
int GetQpxAlpha(const std::string& path, ImgBitmap* alpha, void* image, int* percent);

// Draws the photo into rect of dc; non-zero on success. Here always 0, drawing nothing.
int DrawQpxPreviewDC(CDC* dc, const std::string& path, const RECT* rect, int flags);
