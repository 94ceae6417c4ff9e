#pragma once
// The rating: one row per stake comment, in the order the list shows them, with the ratings file
// "Tombaro_6r49.lrt" it is kept in. A checked stake goes to the row whose comment equals its own
// without regard to letter case (found through an index by the folded comment), or starts a new
// row at the end. The operations that talk to the user are in rating_commands.h.
//
//   ratings.add(stake);                        // a checked stake (hit count below 0: ignored)
//   const RatingRecord* row = ratings.find("Тест");
//   ratings.sort({3, 1});                      // column 3 descending

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/layout_file.h"
#include "base/notifier.h"
#include "base/user_file.h"
#include "ratings/rating_record.h"

namespace tombaro {

struct StakeRecord;

// The list's columns: comment, stakes, hits, average, profit, average profit, 0..6, E0..E6.
inline constexpr int kRatingColumns = 20;
inline constexpr int kRatingColHitCounts = 6;   // "0".."6"
inline constexpr int kRatingColExpected = 13;   // "E0".."E6"
// The list's sort as it starts: column 3 ("Среднее") descending.
inline constexpr ColumnSort kDefaultRatingSort{3, 1};

// What the columns E0..E6 show (layout key RatingsEffMode).
enum class RatingsEffMode { Expected = 0, Absolute = 1, Relative = 2 };

class Ratings {
 public:
  explicit Ratings(std::filesystem::path file = {}) : storage_(std::move(file)) {}

  const std::filesystem::path& file() const { return storage_.path(); }
  const std::vector<RatingRecord>& rows() const { return rows_; }
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }

  // Adds a checked stake to its row; a hit count outside 0..6 is ignored.
  void add(const StakeRecord& stake);
  void add(std::span<const StakeRecord> stakes);
  // The row of the comment (letter case ignored), nullptr when none.
  const RatingRecord* find(std::string_view utf8Comment) const;
  std::optional<std::size_t> findIndex(std::string_view utf8Comment) const;
  void clear();
  // Replaces the rows (the file's rows, a test's fixture).
  void assign(std::vector<RatingRecord> rows);

  // Sorts stably by the list column (rating_order.h); columns outside 0..12 leave the order.
  void sort(ColumnSort by);
  // The list's sort: where a check, a load or a header click sorts by.
  ColumnSort sortState() const { return sort_; }
  void setSortState(ColumnSort by) { sort_ = by; }

  RatingsEffMode effMode() const { return effMode_; }
  void setEffMode(RatingsEffMode mode) { effMode_ = mode; }

  // The file (UserFile): read whole records (a missing file gives no rows, a torn last record is
  // left out; a failure throws Error and keeps the rows read before it); written whole through a
  // temporary file and a rename, a file that failed to read moved aside first (the user is told).
  void read();
  void write(Host& host);
  UserFile& storage() { return storage_; }
  // The file was read (or tried): a save may replace it.
  bool loaded() const { return loaded_; }
  void setLoaded(bool loaded) { loaded_ = loaded; }

  // RatingsChanged after every change the list shows.
  ChangeSource changes;

 private:
  void reindex();
  RatingRecord& rowFor(std::string_view commentBytes);
  // The index: open addressing over the folded comments' hashes, a power of two slots, at most
  // half of them used; a slot holds the upper half of the hash and the row (the first row of a
  // comment that a file holds twice).
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t row = 0xFFFFFFFF;  // empty
  };
  std::optional<std::size_t> lookUp(std::string_view commentBytes, std::uint64_t hash) const;
  void insert(std::uint64_t hash, std::uint32_t row);
  UserFile storage_;
  std::vector<RatingRecord> rows_;
  std::vector<Slot> slots_;
  ColumnSort sort_ = kDefaultRatingSort;
  RatingsEffMode effMode_ = RatingsEffMode::Absolute;
  bool loaded_ = false;
};

}  // namespace tombaro
