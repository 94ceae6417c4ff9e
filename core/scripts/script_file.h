#pragma once
// Script files (".lsc", and the current script "Tombaro_6r49.lss"): one script line per text line
// in Windows-1251, each followed by CR LF, the last one too. Reading accepts CR LF, LF or CR and a
// last line without a line break.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tombaro {

using ScriptText = std::vector<std::string>;  // the lines, UTF-8

// The lines of a text (line breaks CR LF, LF or CR); no line for an empty text.
ScriptText splitScriptText(std::string_view text);
// Each line followed by CR LF (UTF-8): the text a script travels as.
std::string joinScriptText(const ScriptText& lines);
// Each line followed by CR LF, in Windows-1251.
std::string encodeScriptFile(const ScriptText& lines);
// Throws Error when the bytes hold a NUL (the file is not text).
ScriptText decodeScriptFile(std::string_view bytes);

// Throw Error with the failure's own text; a write goes through a temporary file renamed over the
// old one, which stays as it was when the write fails.
ScriptText readScriptFile(const std::filesystem::path& file);
void writeScriptFile(const std::filesystem::path& file, const ScriptText& lines);

}  // namespace tombaro
