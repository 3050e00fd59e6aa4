#pragma once
// Pictures and icon outlines that elements show. One is never changed once an element
// holds it, so an element and its copies (duplicates, pasted elements, undo snapshots)
// share it and it lives as long as the last of them; a change makes a new one.

#include <memory>

namespace gfx {
class Bitmap;
class GraphicsPath;
} // namespace gfx

namespace korvex {

using SharedPicture = std::shared_ptr<const gfx::Bitmap>;
using SharedOutline = std::shared_ptr<const gfx::GraphicsPath>;

} // namespace korvex
