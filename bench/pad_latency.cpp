// How long a pad's button takes to reach the console: the real program,
// with its pad module loaded from beside it, and one of SDL's virtual pads
// in this process. Each sample presses (then releases) the pad's left
// shoulder button and spins the program's event loop until the console's
// upper-left pad shows pressed (then released): the time from the change of
// the pad to the console's new state, through the module's thread, SDL,
// the hand-over to the window's thread and the session.
//
//   bench-pad-latency [SAMPLES]          (default 200)
//
// A real pad wakes the module through its device file the moment the
// kernel has its event; a virtual pad has no such file, so each change here
// is followed by a posted SDL event, which wakes the module the same way
// ("woken"). For comparison, "read every 10 ms": the same without the post,
// as the module reads a pad without a device file (the tests' case).
// The program is given a device tree of its own that shows a gamepad, so
// that it loads its pad module at PLAY whether this machine has a pad or not.
// Run it on the offscreen platform: QT_QPA_PLATFORM=offscreen.

#include <SDL.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "shell/application.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string pressure() {
    std::ifstream in("/proc/pressure/cpu");
    std::string word, avg10;
    in >> word >> avg10;
    return avg10.empty() ? "unknown" : avg10.substr(avg10.find('=') + 1) + " % (avg10)";
}

// A device tree with one gamepad in it: its buttons from BTN_SOUTH on, as
// the kernel shows them.
std::filesystem::path deviceTreeWithAPad(const QTemporaryDir& dir) {
    const std::filesystem::path root = dir.filePath("devices").toStdString();
    const std::filesystem::path capabilities = root / "sys/class/input/event0/device/capabilities";
    std::filesystem::create_directories(capabilities);
    std::filesystem::create_directories(root / "dev/input");
    std::ofstream(capabilities / "key") << "7fff000000000000 0 0 0 0\n";
    std::ofstream(capabilities / "abs") << "3003f\n";
    return root;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Bench Pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    bool attached() const { return joystick_ != nullptr; }
    void leftShoulder(bool down, bool post) {
        SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, down ? 1 : 0);
        if (post) {
            SDL_Event event{};
            event.type = SDL_USEREVENT;
            SDL_PushEvent(&event);
        }
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    const int samples = argc > 1 ? std::atoi(argv[1]) : 200;
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // "(no sound)": only the pads' way is measured.
    const QString settings = dir.filePath("VurtleQuimp.conf");
    if (FILE* file = std::fopen(settings.toLocal8Bit().constData(), "w")) {
        std::fputs("[General]\nSoundMode=2\n", file);
        std::fclose(file);
    }
    vq::Application program(settings, VQ_RUNTIME_DIR, {}, vq::SettingsFile::kLockWait, vq::desktopClock(),
                            deviceTreeWithAPad(dir));
    // The pad is there before PLAY starts the module, which shares this
    // process's SDL and takes the pad as it starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return 1;
    VirtualPad pad;
    QTest::mouseClick(program.splashWindow().playButton(), Qt::LeftButton);
    vq::ConsoleWindow& window = program.consoleWindow();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "the console did not get the keyboard\n");
        return 1;
    }
    const vq::Panel& panel = program.console().panel();
    const auto pressed = [&] { return !panel.visible(vq::El::Puls_NW); };
    // Taken once a press gets through: a virtual pad's button that is down
    // as the module opens it counts for nothing.
    bool taken = false;
    for (int attempt = 0; pad.attached() && !taken && attempt < 20; ++attempt) {
        pad.leftShoulder(true, true);
        taken = QTest::qWaitFor(pressed, 250);
        pad.leftShoulder(false, true);
        if (!QTest::qWaitFor([&] { return !pressed(); }, 1000)) return 1;
    }
    if (!taken) {
        std::fprintf(stderr, "the pad did not reach the console: is modules/vq-pad-sdl.so beside the game?\n");
        return 1;
    }

    std::printf("machine: %u processors, CPU pressure %s\n", std::thread::hardware_concurrency(), pressure().c_str());
    std::printf("%-20s %8s %10s %10s %10s\n", "pad to console", "changes", "median", "90th pct", "max");
    std::mt19937 random(1);
    // Wakes the event loop now and then, should a change be lost.
    QTimer guard;
    guard.start(250);
    for (const bool post : {true, false}) {
        std::vector<double> ms;
        const int count = post ? samples : std::max(1, samples / 4);
        for (int i = 0; i < 2 * count; ++i) {
            const bool down = i % 2 == 0;
            // A pause of the player's between changes, at no fixed phase.
            const auto pause = Clock::now() + std::chrono::microseconds(5000 + random() % 15000);
            while (Clock::now() < pause) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            const auto start = Clock::now();
            pad.leftShoulder(down, post);
            while (pressed() != down) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                if (Clock::now() - start > std::chrono::seconds(2)) {
                    std::fprintf(stderr, "a change of the pad did not reach the console\n");
                    return 1;
                }
            }
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        std::printf("%-20s %8zu %7.3f ms %7.3f ms %7.3f ms\n", post ? "woken" : "read every 10 ms", ms.size(),
                    percentile(ms, 0.5), percentile(ms, 0.9), percentile(ms, 1.0));
    }
    std::printf("machine: CPU pressure %s\n", pressure().c_str());
    window.close();
    return 0;
}
