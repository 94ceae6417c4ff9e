/*
 * Keeps the window layout in an INI file that is opened again for every call. Reads go through
 * IniFile::loadOrEmpty, so a missing or unreadable file gives the defaults. Writes go through
 * IniFile::update, which reads, edits and flushes in one step and throws rather than overwrite a
 * file it could not read. Placements and column sorts are stored as comma-separated integer lists,
 * which one shared helper parses.
 */
#include "base/layout_file.h"

#include "base/format.h"
#include "base/ini_file.h"
#include "base/text.h"

namespace tombaro {

namespace {
// Gives the value as exactly count integers, or nullopt when the key is missing, the number of
// parts differs or any part fails to parse; parts are trimmed, so "10, 20,30,40" with count 4
// gives {10,20,30,40}, while "1,2,3" gives nullopt.
std::optional<std::vector<int>> readInts(const IniFile& ini, std::string_view section, std::string_view key,
                                         std::size_t count) {
  const auto v = ini.read(section, key);
  if (!v) return std::nullopt;
  const auto parts = split(*v, ",");
  if (parts.size() != count) return std::nullopt;
  std::vector<int> r;
  for (const auto& p : parts) {
    const auto n = parseInt(trimView(p));
    if (!n) return std::nullopt;
    r.push_back(*n);
  }
  return r;
}
}  // namespace

// Loads only so that IniFile::load throws on a file that exists but cannot be read; the document
// itself is dropped.
void LayoutFile::checkReadable() const { IniFile::load(file_); }

int LayoutFile::readInt(std::string_view section, std::string_view key, int def) const {
  return IniFile::loadOrEmpty(file_).readInt(section, key, def);
}

bool LayoutFile::readBool(std::string_view section, std::string_view key, bool def) const {
  return IniFile::loadOrEmpty(file_).readBool(section, key, def);
}

std::optional<std::string> LayoutFile::readString(std::string_view section, std::string_view key) const {
  return IniFile::loadOrEmpty(file_).read(section, key);
}

void LayoutFile::writeInt(std::string_view section, std::string_view key, int value) const {
  IniFile::update(file_, [&](IniFile& ini) { ini.writeInt(section, key, value); });
}

void LayoutFile::writeBool(std::string_view section, std::string_view key, bool value) const {
  IniFile::update(file_, [&](IniFile& ini) { ini.writeBool(section, key, value); });
}

int LayoutFile::get(const LayoutKey& key) const { return readInt(layout::kMainSection, key.name, key.defaultValue); }
bool LayoutFile::flag(const LayoutKey& key) const {
  // The LayoutKey default is stored as an int, so any nonzero default reads as true.
  return readBool(layout::kMainSection, key.name, key.defaultValue != 0);
}
void LayoutFile::set(const LayoutKey& key, int value) const { writeInt(layout::kMainSection, key.name, value); }
void LayoutFile::setFlag(const LayoutKey& key, bool value) const {
  writeBool(layout::kMainSection, key.name, value);
}

void LayoutFile::savePlacement(std::string_view section, const WindowPlacement& p, int screenWidth,
                               int screenHeight) const {
  // The plain keys and the size-tagged keys are written in one update. A 1920 by 1080 screen
  // stores NormPos and NormPos_1920x1080 with the same text, and the plain pair serves as the
  // fallback for a screen size seen later.
  IniFile::update(file_, [&](IniFile& ini) {
    const std::string minMax = fmt("%d,%d,%d,%d", p.minX, p.minY, p.maxX, p.maxY);
    const std::string norm = fmt("%d,%d,%d,%d", p.left, p.top, p.right, p.bottom);
    ini.writeInt(section, "Flags", p.flags);
    ini.writeInt(section, "ShowCmd", p.showCmd);
    ini.writeInt(section, "PixelsPerInch", p.pixelsPerInch);
    ini.write(section, "MinMaxPos", minMax);
    ini.write(section, "NormPos", norm);
    ini.write(section, fmt("MinMaxPos_%dx%d", screenWidth, screenHeight), minMax);
    ini.write(section, fmt("NormPos_%dx%d", screenWidth, screenHeight), norm);
  });
}

std::optional<WindowPlacement> LayoutFile::loadPlacement(std::string_view section, int screenWidth,
                                                         int screenHeight) const {
  const IniFile ini = IniFile::loadOrEmpty(file_);
  // Each list falls back to its plain key on its own, so a stored NormPos_1920x1080 can pair with
  // a plain MinMaxPos.
  auto norm = readInts(ini, section, fmt("NormPos_%dx%d", screenWidth, screenHeight), 4);
  auto minMax = readInts(ini, section, fmt("MinMaxPos_%dx%d", screenWidth, screenHeight), 4);
  if (!norm) norm = readInts(ini, section, "NormPos", 4);
  if (!minMax) minMax = readInts(ini, section, "MinMaxPos", 4);
  // Without a normal position nothing is returned; missing min/max positions keep the -1 values of
  // WindowPlacement.
  if (!norm) return std::nullopt;
  WindowPlacement p;
  p.flags = ini.readInt(section, "Flags", 0);
  p.showCmd = ini.readInt(section, "ShowCmd", 1);
  p.pixelsPerInch = ini.readInt(section, "PixelsPerInch", 96);
  p.left = (*norm)[0];
  p.top = (*norm)[1];
  p.right = (*norm)[2];
  p.bottom = (*norm)[3];
  if (minMax) {
    p.minX = (*minMax)[0];
    p.minY = (*minMax)[1];
    p.maxX = (*minMax)[2];
    p.maxY = (*minMax)[3];
  }
  return p;
}

void LayoutFile::saveColumns(std::string_view section, std::string_view list, const std::vector<int>& widths,
                             std::optional<ColumnSort> sort) const {
  IniFile::update(file_, [&](IniFile& ini) {
    // Only columns 0 to widths.size()-1 are written; higher-numbered column keys from an earlier
    // save stay in the file, as does SortType when no sort is given.
    for (std::size_t i = 0; i < widths.size(); ++i)
      ini.writeInt(section, fmt("%s.Column%d", list, i), widths[i]);
    if (sort) ini.write(section, fmt("%s.SortType", list), fmt("%d,%d", sort->column, sort->direction));
  });
}

std::vector<std::optional<int>> LayoutFile::loadColumnWidths(std::string_view section, std::string_view list,
                                                             int columns) const {
  const IniFile ini = IniFile::loadOrEmpty(file_);
  std::vector<std::optional<int>> r;
  for (int i = 0; i < columns; ++i) {
    const auto v = ini.read(section, fmt("%s.Column%d", list, i));
    // A missing key or a value that parseInt rejects gives nullopt for that column, so every
    // column index still gets its own entry.
    r.push_back(v ? parseInt(*v) : std::nullopt);
  }
  return r;
}

std::optional<ColumnSort> LayoutFile::loadSort(std::string_view section, std::string_view list) const {
  const auto v = readInts(IniFile::loadOrEmpty(file_), section, fmt("%s.SortType", list), 2);
  if (!v) return std::nullopt;
  // Any nonzero stored direction becomes 1, so "3,2" gives column 3 descending.
  return ColumnSort{(*v)[0], (*v)[1] != 0 ? 1 : 0};
}

}  // namespace tombaro
