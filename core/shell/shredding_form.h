#pragma once
// What the shredding formulas dialog ("Методы шинковки", action EditShredding) shows and what its
// OK button does. The Qt dialog only moves these values in and out of its controls.

#include "base/paths.h"
#include "model/settings.h"

namespace tombaro {

class Host;
class TStatList;

inline constexpr int kShreddingDigitsMin = 1;
inline constexpr int kShreddingDigitsMax = 5;

// The dialog opens with the registry's formulas and digit counts; a count outside 1..5 (the
// settings file allows up to 9) shows as the nearest bound.
TShreddingData shreddingFormOpen(const TStatList& registry);

// The values as OK keeps them: digit counts brought into 1..5, line breaks in a formula turned
// into blanks (the formula means the same, and the settings file keeps one line per key).
TShreddingData shreddingFormResult(const TShreddingData& values);

// OK: the registry takes the new formulas and digit counts; section SHREDDING of the settings file
// is written ("Сохранение файла конфигурации...", an error box "Ошибка записи в файл
// конфигурации!" when it fails, the new formulas staying in effect); the methods are registered
// again, keeping favourites and own titles, so that their titles show the new formulas; with norms
// enabled the precomputed files of the shredding methods (group 12) are rebuilt. Raises
// RegistryChanged (the method lists and filters fill again) and SettingsChanged with
// kChangeShredding (the views recompute).
void shreddingFormAccept(Host& host, TStatList& registry, const DataPaths& paths, const TShreddingData& values,
                         bool prefetchsEnabled);

}  // namespace tombaro
