#pragma once

namespace engine {

// How labels draw in a frame. A readability check draws one frame three ways: as shown, without any
// text (what lies behind each caption) and with each caption as a solid mask in a colour of its own
// (which of its pixels are on top).
enum class TextPass { Shown, Hidden, Masks };

} // namespace engine
