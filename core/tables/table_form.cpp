/*
 * Maps a prepared rule to the dialog's values and back, with OK's check in between: tableFormOf
 * fills the form, checkTableForm refuses or accepts it, and applyTableForm writes it onto the
 * rule.
 */
#include "tables/table_form.h"

#include "base/strings.h"
#include "base/text.h"
#include "stakes/stake_form.h"

namespace tombaro {

TableForm tableFormOf(const RegularTableRecord& prepared, int selected) {
  TableForm form;
  form.name = prepared.name();
  form.useLastDraw = prepared.startsFromDraw();
  // With several selected, the start shows a placeholder text instead of numbers, since each
  // combination becomes its own rule.
  form.start = selected > 1 ? str(Str::TableFormSelected) : combText(prepared.Start);
  form.step = prepared.Step;
  form.selected = selected;
  return form;
}

// Zero selected counts as one, so a rule added with nothing selected still takes a typed start.
bool editsOneCombination(const TableForm& form) { return form.selected <= 1; }

bool startFieldEnabled(const TableForm& form) { return !form.useLastDraw && editsOneCombination(form); }

std::optional<TableFormRefusal> checkTableForm(const TableForm& form, std::span<const RegularTableRecord> existing) {
  using Field = TableFormRefusal::Field;
  if (startFieldEnabled(form) && !readStakeNumbers(form.start))
    return TableFormRefusal{Field::Start, str(Str::BadDrawCombination)};
  if (auto refusal = checkStakeComment(form.name)) return TableFormRefusal{Field::Name, std::move(*refusal)};
  for (const RegularTableRecord& rule : existing)
    if (iequalsUtf8(rule.name(), form.name)) return TableFormRefusal{Field::Name, str(Str::TableDuplicateName)};
  return std::nullopt;
}

RegularTableRecord applyTableForm(const TableForm& form, RegularTableRecord prepared) {
  prepared.setName(form.name);
  prepared.StartMode = static_cast<std::uint8_t>(form.useLastDraw ? TableStart::LastDraw : TableStart::Constant);
  prepared.Step = form.step;
  // When the field is disabled or its text does not read as numbers, Start keeps the prepared
  // combination.
  if (startFieldEnabled(form))
    if (const auto numbers = readStakeNumbers(form.start)) prepared.Start = tableComb(*numbers);
  return prepared;
}

}  // namespace tombaro
