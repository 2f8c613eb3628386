// startup_probe: how long a program takes from being started until its window is shown.
//
//   startup_probe [--runs N] [--timeout-ms T] PROGRAM [ARGUMENTS...]
//
// Runs under an X server (xvfb-run, whose root window is black). For each run it starts
// PROGRAM with the xcb platform, watches the root window for the first top-level window
// to be mapped (the moment the window appears on the screen), then reads the pixel at the
// window's centre until it is no longer black (the first paint has reached the screen),
// notes both times since the start, and ends the program again. Prints one JSON object
// with every run and the medians, in milliseconds.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

struct RunTimes {
  double mapped = -1;   ///< ms until the window was mapped; negative: never
  double painted = -1;  ///< ms until its centre pixel was painted; negative: never
};

// True once the pixel at the centre of window is not black.
bool CentrePainted(xcb_connection_t* connection, xcb_window_t window) {
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
  if (geometry == nullptr) return false;
  const std::int16_t x = static_cast<std::int16_t>(geometry->width / 2);
  const std::int16_t y = static_cast<std::int16_t>(geometry->height / 2);
  std::free(geometry);
  xcb_get_image_reply_t* image = xcb_get_image_reply(
      connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, 1, 1, ~0u), nullptr);
  if (image == nullptr) return false;
  const std::uint8_t* data = xcb_get_image_data(image);
  const int length = xcb_get_image_data_length(image);
  bool painted = false;
  for (int i = 0; i < length && i < 3; ++i) painted = painted || data[i] != 0;
  std::free(image);
  return painted;
}

// The times from the start until the first top-level window is mapped and painted.
// One connection for all runs: it also keeps the X server from resetting between runs.
RunTimes TimeToWindow(xcb_connection_t* connection, char** argv, int timeoutMs) {
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);

  // The environment as it is, with the xcb platform: the program must open a real window.
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.emplace_back(*e);
  }
  env.emplace_back("QT_QPA_PLATFORM=xcb");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, envp.data()) != 0) {
    std::fprintf(stderr, "startup_probe: cannot start %s\n", argv[0]);
    std::exit(2);
  }
  RunTimes times;
  xcb_window_t window = XCB_NONE;
  bool reaped = false;
  auto since = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
  pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
  while (times.painted < 0) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY && map->event == screen->root && !map->override_redirect &&
          window == XCB_NONE) {
        times.mapped = since();
        window = map->window;
      }
      std::free(event);
    }
    if (window != XCB_NONE && CentrePainted(connection, window)) {
      times.painted = since();
      break;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      reaped = true;
      break;
    }
    if (since() > timeoutMs) break;
    if (window == XCB_NONE) {
      poll(&fd, 1, 5);
    } else {
      usleep(500);
    }
  }
  if (!reaped) {
    // Shown (ask it to end) or given up on (make it end).
    kill(pid, times.painted >= 0 ? SIGTERM : SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return times;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int Main(int argc, char** argv) {
  int runs = 10;
  int timeoutMs = 10000;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    const std::string option = argv[i];
    if ((option == "--runs" || option == "--timeout-ms") && i + 1 < argc) {
      (option == "--runs" ? runs : timeoutMs) = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: startup_probe [--runs N] [--timeout-ms T] PROGRAM [ARGUMENTS...]\n");
      return 2;
    }
  }
  if (i >= argc) {
    std::fprintf(stderr, "usage: startup_probe [--runs N] [--timeout-ms T] PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "startup_probe: no X display (run it under xvfb-run)\n");
    return 2;
  }
  std::vector<double> mapped;
  std::vector<double> painted;
  for (int run = 0; run < runs; ++run) {
    const RunTimes times = TimeToWindow(connection, argv + i, timeoutMs);
    if (times.mapped < 0 || times.painted < 0) {
      std::fprintf(stderr, "startup_probe: %s showed no painted window\n", argv[i]);
      return 1;
    }
    mapped.push_back(times.mapped);
    painted.push_back(times.painted);
  }
  xcb_disconnect(connection);
  std::printf("{\"program\": \"%s\", \"mapped_ms\": [", argv[i]);
  for (std::size_t k = 0; k < mapped.size(); ++k) std::printf("%s%.1f", k == 0 ? "" : ", ", mapped[k]);
  std::printf("], \"painted_ms\": [");
  for (std::size_t k = 0; k < painted.size(); ++k) std::printf("%s%.1f", k == 0 ? "" : ", ", painted[k]);
  std::printf("], \"median_mapped_ms\": %.1f, \"median_painted_ms\": %.1f}\n", Median(mapped), Median(painted));
  return 0;
}

}  // namespace bench

int main(int argc, char** argv) { return bench::Main(argc, argv); }
