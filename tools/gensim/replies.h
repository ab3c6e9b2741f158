#pragma once
// The generator's answers, byte for byte. Every reply comes from address 02 and ends with CR.

#include <string>

#include "generator.h"

namespace gensim {

// '#' "02" letter, the value in five characters (zeros on the left; '-' and four digits when
// negative), CR.
std::string value_reply(char letter, int value);
// '#' "02" and the five-character version code, CR.
std::string version_reply(const std::string& code);
// '#' "02" '?', phase, current, tracking, AC current and output voltage in three digits each,
// the run state character, CR: 20 bytes and the CR.
std::string status_reply(const Status& status);

}  // namespace gensim
