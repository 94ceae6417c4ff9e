// No failure escapes the window: a command's failure and a failure in any other event handler are
// shown in an error box, a lack of memory in words, and the program goes on.

#include <QAction>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <new>

#include "guarded_application.h"
#include "main/actions.h"
#include "support/scripted_host.h"
#include "base/error.h"

using namespace tombaro;

namespace {
// An object whose every event handler fails with what it is given.
class Failing : public QObject {
 public:
  std::function<void()> failure;
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) failure();
    return QObject::event(e);
  }
};
}  // namespace

class GuardedTest : public QObject {
  Q_OBJECT
 private slots:
  void commandFailuresAreShown() {
    test::ScriptedHost host;
    QWidget window;
    ui::ActionRegistry actions(host, &window);
    const struct {
      std::function<void()> failure;
      const char* shown;
    } cases[] = {
        {[] { throw std::bad_alloc(); }, "Недостаточно памяти для выполнения операции!"},
        {[] { throw Error("Ошибка записи в файл тиражей!"); }, "Ошибка записи в файл тиражей!"},
        {[] { throw 42; }, "Непредвиденная ошибка!"},
    };
    for (const auto& c : cases) {
      actions.setHandlers("DrawsAdd", {.execute = c.failure});
      actions.updateAll();  // enabled now, not once the pending events are handled
      actions.action("DrawsAdd")->trigger();
      QVERIFY(!host.texts(BoxKind::Error).empty());
      QCOMPARE(host.texts(BoxKind::Error).back(), std::string(c.shown));
    }
    QCOMPARE(host.texts(BoxKind::Error).size(), std::size_t(3));
    QVERIFY(host.notBusy());
  }

  void failuresOfOtherHandlersAreShown() {
    auto* app = static_cast<ui::GuardedApplication*>(QCoreApplication::instance());
    std::vector<std::string> shown;
    app->setFailureHandler([&](const std::string& text) { shown.push_back(text); });
    Failing failing;
    failing.failure = [] { throw std::bad_alloc(); };
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&failing, &event);
    QTimer::singleShot(0, [] { throw Error("Таймер"); });
    QTRY_COMPARE(shown.size(), std::size_t(2));
    QCOMPARE(shown[0], std::string("Недостаточно памяти для выполнения операции!"));
    QCOMPARE(shown[1], std::string("Таймер"));
    app->setFailureHandler({});
  }
};

int main(int argc, char** argv) {
  ui::GuardedApplication app(argc, argv);
  GuardedTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "guarded_test.moc"
