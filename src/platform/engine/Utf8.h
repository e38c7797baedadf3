#pragma once

#include <string>
#include <string_view>

namespace Platform {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// UTF-8 in and out. A byte that does not start a well-formed sequence (a stray continuation byte, a lead
// byte without its continuations, an overlong form, a surrogate, a value above U+10FFFF) decodes as one
// U+FFFD, so bad text still shows something and never stops a reader.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
// The text with every malformed byte replaced by U+FFFD (the same replacement as DecodeUtf8); well-formed
// text comes back unchanged.
std::string ValidUtf8(std::string_view text);
// Drops the last code point (what backspace removes).
void PopBackUtf8(std::string& text);

}  // namespace Platform
