#pragma once
// Strict UTF-8: what a JSON text may carry and what the services write back.

#include <string_view>

namespace server {

// True when the bytes are well-formed UTF-8: no overlong forms, no surrogates (U+D800 to U+DFFF)
// and nothing above U+10FFFF.
bool isUtf8(std::string_view bytes);

} // namespace server
