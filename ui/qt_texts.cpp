#include "qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "shell/languages.h"

namespace tombaro::ui {

bool installQtTexts(int interfaceLanguage) {
  // Owned by the application; forgotten when it goes.
  static QPointer<QTranslator> installed;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
  }
  // A language module translates the program's own texts only; Qt's stay English with it.
  if (interfaceLanguage != kBuiltinLanguage) return false;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  installed = translator;
  return true;
}

}  // namespace tombaro::ui
