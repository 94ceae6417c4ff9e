/*
 * Binds the shell's own commands in the window's action registry to handlers: each setHandlers
 * call gives an action name an execute function and, where the command depends on a help file or
 * an address, an enabled test as well. The lambdas hold references to the window and its
 * controller, which stay valid only while both exist. The dialog commands run their dialog modally
 * and pass a result to the controller only when the dialog accepted or reported a change.
 */
#include "main/shell_commands.h"

#include "dialogs/about_dialog.h"
#include "dialogs/config_dialog.h"
#include "dialogs/shredding_dialog.h"
#include "main/main_window.h"

namespace tombaro::ui {

namespace {
// The enabled test asks the controller for the page's address on every call, so a page with an
// empty address leaves its action disabled; execute opens that same address.
void bindPage(MainWindow& window, const char* action, VendorPage page) {
  AppController& c = window.controller();
  window.actions().setHandlers(action, {.enabled = [&c, page] { return !c.vendorPage(page).empty(); },
                                        .execute = [&c, page] { c.openAddress(c.vendorPage(page)); }});
}
}  // namespace

void installShellCommands(MainWindow& window) {
  ActionRegistry& actions = window.actions();
  AppController& c = window.controller();

  // close() sends the window a close event, so closeEvent runs just as it does for the title bar's
  // close button.
  actions.setHandlers("ExitProgram", {.execute = [&window] { window.close(); }});
  actions.setHandlers("GetHelp", {.enabled = [&c] { return !c.helpFile().empty(); },
                                  .execute = [&c] { c.openHelp(); }});
  actions.setHandlers("About", {.execute = [&window] {
                                  AboutDialog dialog(window.controller(), &window);
                                  dialog.exec();
                                }});
  actions.setHandlers("EditConfig", {.execute = [&window] {
                                       AppController& c = window.controller();
                                       ConfigDialog dialog(c.config(), window.host(), &window);
                                       // Only an accepted dialog's config() reaches applyConfig; a
                                       // cancelled dialog passes nothing to the controller.
                                       if (dialog.exec() == QDialog::Accepted) c.applyConfig(dialog.config());
                                     }});
  actions.setHandlers("EditShredding", {.execute = [&window] {
                                          AppController& c = window.controller();
                                          TStatList& registry = window.workspace().registry;
                                          // The dialog works directly on the workspace's registry
                                          // and gets the layout's prefetch flag; only when it
                                          // returns true is the controller told the registry's new
                                          // shredding.
                                          if (runShreddingDialog(&window, window.host(), registry, c.paths(),
                                                                 c.layout().flag(layout::PrefetchsEnabled)))
                                            c.shreddingChanged(registry.shredding());
                                        }});
  actions.setHandlers("OpenLotoSite", {.enabled = [&c] { return !c.lotterySite().empty(); },
                                       .execute = [&c] { c.openAddress(c.lotterySite()); }});
  // Each vendor page follows the same pattern, so each action is enabled only while the controller
  // has an address for its page.
  bindPage(window, "urlMainSite", VendorPage::MainSite);
  bindPage(window, "urlAuthSite", VendorPage::AuthorSite);
  bindPage(window, "urlAuthText", VendorPage::AuthorArticles);
  bindPage(window, "urlBlog", VendorPage::Blog);
  bindPage(window, "urlYT", VendorPage::VideoBlog);
  bindPage(window, "urlVK", VendorPage::VKontakte);
  bindPage(window, "urlOK", VendorPage::Odnoklassniki);
  bindPage(window, "urlTG", VendorPage::Telegram);
}

}  // namespace tombaro::ui
