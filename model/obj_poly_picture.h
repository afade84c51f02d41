// The image commands that cut the picture of a picture-filled object with a closed shape.
#pragma once

class CDrawView;
class CObjPoly;

// Puts the part of the picture under the closed shape into the shape: the shape (moved inside
// the picture object after the user agrees) takes that part of the picture as its fill and goes
// right above the picture object, which is hidden. A shape that already has a picture is only put
// above the picture object. Null when the object has no picture, the shape is not closed, the shape
// is larger than the object (message 59467) or the user declines the move (message 59468).
CObjPoly* CropImageInside(CDrawView* pView, CObjPoly* pPicture, CObjPoly* pShape);
// Cuts the closed shape out of the picture: the picture object and the shape (moved inside the
// object after the user agrees, as above) are combined into one path by the view's combine action,
// which hides both and can be undone, and that path takes the whole picture as its fill. The
// combined path, or null for the same refusals as CropImageInside, a missing view or a refused
// combine.
CObjPoly* CropImageOutside(CDrawView* pView, CObjPoly* pPicture, CObjPoly* pShape);
