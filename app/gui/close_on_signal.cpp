/*
 * Turns SIGTERM and SIGINT into a window close: the handler writes one byte to a socket pair, and
 * a notifier on the other end closes the window from the event loop.
 */
#include "close_on_signal.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>
#include <csignal>

namespace tombaro::app {
namespace {

// The handler only writes a byte; the event loop reads it and closes the window.
int signalSockets[2] = {-1, -1};

void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalSockets[1], &byte, 1);
}

}  // namespace

void closeOnTerminationSignals(QWidget& window) {
  // When the pair can't be made, no handler is installed and both signals keep their default
  // action.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) != 0) return;
  auto* notifier = new QSocketNotifier(signalSockets[0], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
    char bytes[16];
    // Draining the whole non-blocking socket lets several queued signals end in a single close.
    while (::read(signalSockets[0], bytes, sizeof bytes) > 0) {
    }
    window.close();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace tombaro::app
