#pragma once
// Windows-1251 on disk, UTF-8 in memory: the one codec of every text file and
// length-prefixed string of the program.

#include <string>
#include <string_view>

namespace tombaro {

std::string cp1251ToUtf8(std::string_view bytes);
// Characters without a Windows-1251 form become "?".
std::string utf8ToCp1251(std::string_view text);
// The distinct characters of a UTF-8 text that have no Windows-1251 form, in the order met
// (a byte that is not valid UTF-8 shows as U+FFFD); empty when the whole text converts.
std::string charactersWithoutCp1251(std::string_view text);

}  // namespace tombaro
