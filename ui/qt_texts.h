#pragma once
// Qt's own texts (file dialogs, the context menus of text fields, standard buttons) in the
// language of the interface: the translations Debian ships with Qt ("qt6-translations-l10n").

namespace tombaro::ui {

// Installs Qt's texts for the language shown (a platform locale identifier) in place of those
// installed before: Russian for the built-in language, Qt's own English with a language module.
// False when no translation was installed.
bool installQtTexts(int interfaceLanguage);

}  // namespace tombaro::ui
