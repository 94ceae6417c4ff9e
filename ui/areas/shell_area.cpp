/*
 * Binds the program's own commands, which need no workspace data. Web-page commands are enabled
 * only while the controller returns a non-empty address, which is looked up again on each check
 * and on each use. The language menu is rebuilt from the controller's language list as radio
 * actions in the group "Language". Each one is checked when its id matches the interface language.
 */
#include "areas/shell_area.h"

#include <QMenu>

#include "dialogs/about_dialog.h"
#include "dialogs/config_dialog.h"
#include "dialogs/proxy_dialog.h"
#include "dialogs/shredding_dialog.h"
#include "main/main_menu.h"

namespace tombaro::ui {

void ShellArea::bindCommands() {
  ActionRegistry& a = actions();
  AppController& c = controller();
  // Exit closes the main window.
  a.setHandlers("ExitProgram", {.execute = [this] { window().close(); }});
  a.setHandlers("About", {.execute = [this] {
                            AboutDialog dialog(controller(), &window());
                            dialog.exec();
                          }});
  a.setHandlers("EditConfig", {.execute = [this] { editConfig(); }});
  a.setHandlers("EditShredding", {.execute = [this] { editShredding(); }});
  a.setHandlers("EditProxy", {.execute = [this] {
                                runProxyDialog(&window(), host(), workspace().proxy, controller().settings());
                              }});
  // c refers to the controller itself, so the lambdas reach it for as long as the controller
  // lives.
  a.setHandlers("OpenLotoSite", {.enabled = [&c] { return !c.lotterySite().empty(); },
                                 .execute = [&c] { c.openAddress(c.lotterySite()); }});
  bindPage("urlMainSite", VendorPage::MainSite);
  bindPage("urlAuthSite", VendorPage::AuthorSite);
  bindPage("urlAuthText", VendorPage::AuthorArticles);
  bindPage("urlBlog", VendorPage::Blog);
  bindPage("urlYT", VendorPage::VideoBlog);
  bindPage("urlVK", VendorPage::VKontakte);
  bindPage("urlOK", VendorPage::Odnoklassniki);
  bindPage("urlTG", VendorPage::Telegram);
  bindLanguages();
}

void ShellArea::bindPage(const char* action, VendorPage page) {
  AppController& c = controller();
  // The page is captured by value and its address is read at call time, so an item whose address
  // becomes non-empty is enabled.
  actions().setHandlers(action, {.enabled = [&c, page] { return !c.vendorPage(page).empty(); },
                                 .execute = [&c, page] { c.openAddress(c.vendorPage(page)); }});
}

// "Язык интерфейса": one radio item per available language.
void ShellArea::bindLanguages() {
  QMenu* menu = window().menu().languageMenu();
  // The menu is cleared first, so binding again does not duplicate items.
  menu->clear();
  AppController& c = controller();
  for (const LanguageInfo& language : c.languages()) {
    const int id = language.id;
    // Each action is named "Language" plus its id, so id 2 gives "Language2".
    QAction* action = actions().addAction("Language" + std::to_string(id), QString::fromUtf8(language.name),
                                          ActionKind::Radio, "Language",
                                          {.execute = [&c, id] { c.switchLanguage(id); },
                                           .checked = [&c, id] { return c.interfaceLanguage() == id; }});
    action->setStatusTip(action->text());
    menu->addAction(action);
  }
}

void ShellArea::editConfig() {
  ConfigDialog dialog(controller().config(), host(), &window());
  // The new configuration is applied only when the dialog is accepted. Cancelling discards it.
  if (dialog.exec() == QDialog::Accepted) controller().applyConfig(dialog.config());
}

void ShellArea::editShredding() {
  // The dialog gets the layout's PrefetchsEnabled flag as it stands when the command runs.
  runShreddingDialog(&window(), host(), workspace().registry, controller().paths(),
                     layout().flag(layout::PrefetchsEnabled));
}

}  // namespace tombaro::ui
