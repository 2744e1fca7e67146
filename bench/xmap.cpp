// Times how long a program takes to put a window on the screen, by the X
// server's own events rather than by polling:
//
//   bench-xmap start TIMEOUT_MS PROGRAM [ARGS...]
//       starts PROGRAM and prints "<ms> <pid> <window> <cpu-ms> <drawn-ms>"
//       once its first top-level window is viewable and drawn: <ms> when it
//       became viewable, <cpu-ms> the processor time all the program's
//       threads had used by then, <drawn-ms> when the program first drew
//       into it. Then it stays until the program ends (being its parent, it
//       reaps it) and exits with its status.
//   bench-xmap click TIMEOUT_MS PID X Y
//       clicks the left button at X,Y (root coordinates, through XTEST) and
//       prints "<ms> <window> <drawn-ms>" for the first top-level window of
//       PID that was not viewable before the click.
//
// "Viewable" is the X server's map state: the window and every ancestor are
// mapped. Under a reparenting window manager the last map is either the
// client's own (seen through StructureNotify on it) or its frame's (seen
// through SubstructureNotify on the root), so both are watched; windows are
// identified as the program's by _NET_WM_PID. "Drawn" is the first DAMAGE
// report on the window: the program's first picture in it, not the bare
// window the server maps.

#include <dirent.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

[[noreturn]] void die(const std::string& why) {
    std::fprintf(stderr, "bench-xmap: %s\n", why.c_str());
    std::exit(1);
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

class Watcher {
public:
    Watcher() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) die("cannot open the display");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const char* name = "_NET_WM_PID";
        Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr),
            &std::free);
        if (!atom) die("no _NET_WM_PID atom");
        pidAtom_ = atom->atom;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present) die("the X server has no DAMAGE extension");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        // Windows that are there already: the root's children and, under a
        // window manager, the clients inside its frames.
        for (xcb_window_t top : children(root_)) {
            watch(top);
            for (xcb_window_t inner : children(top)) watch(inner);
        }
        xcb_flush(connection_);
    }
    ~Watcher() { xcb_disconnect(connection_); }

    // Remembers which windows of `pid` are viewable now, so that only a
    // window that becomes viewable later counts.
    void baseline(pid_t pid) {
        pid_ = pid;
        for (xcb_window_t w : watched_)
            if (ownedByPid(w) && viewable(w)) seenBefore_.insert(w);
    }

    void click(int x, int y) {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, x, y, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection_);
    }

    // Waits for a window of the program to become viewable; 0 on timeout or
    // when `child` (if given) ends first.
    xcb_window_t waitForNewWindow(double deadline, pid_t child) {
        xcb_window_t found = 0;
        waitFor([&] { return (found = newlyViewable()) != 0; }, deadline, child);
        return found;
    }

    // Waits until the program has drawn into `w`; false on timeout.
    bool waitForDrawing(xcb_window_t w, double deadline, pid_t child) {
        return waitFor([&] { return drawn_.count(w) != 0; }, deadline, child);
    }

    template <typename Done>
    bool waitFor(Done done, double deadline, pid_t child) {
        for (;;) {
            if (done()) return true;
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                handle(event);
                std::free(event);
            }
            if (done()) return true;
            if (xcb_connection_has_error(connection_)) die("lost the display");
            if (child > 0 && waitpid(child, nullptr, WNOHANG) == child) die("the program ended before its window showed");
            const double left = deadline - nowMs();
            if (left <= 0) return false;
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            // Short slices only so that an early end of the program is
            // noticed; the awaited event itself wakes the poll at once.
            poll(&fd, 1, static_cast<int>(left < 50 ? left + 1 : 50));
        }
    }

private:
    std::vector<xcb_window_t> children(xcb_window_t parent) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr),
                                           &std::free);
        if (!tree) return {};
        const xcb_window_t* first = xcb_query_tree_children(tree.get());
        return {first, first + xcb_query_tree_children_length(tree.get())};
    }

    void watch(xcb_window_t w) {
        if (!watched_.insert(w).second) return;
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, w, XCB_CW_EVENT_MASK, &mask);
        // Reports the first drawing only; nothing subtracts the damage.
        xcb_damage_create(connection_, xcb_generate_id(connection_), w, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        dirty_ = true;
    }

    void handle(xcb_generic_event_t* event) {
        if ((event->response_type & 0x7f) == damageEvent_) {
            drawn_.insert(reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable);
            return;
        }
        switch (event->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (!e->override_redirect) watch(e->window);
                break;
            }
            case XCB_REPARENT_NOTIFY:
                watch(reinterpret_cast<xcb_reparent_notify_event_t*>(event)->window);
                dirty_ = true;
                break;
            case XCB_MAP_NOTIFY:
                dirty_ = true;
                break;
            case XCB_DESTROY_NOTIFY: {
                auto* e = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
                watched_.erase(e->window);
                owner_.erase(e->window);
                break;
            }
            default: break;
        }
        xcb_flush(connection_);
    }

    // Looks only after something was mapped or reparented.
    xcb_window_t newlyViewable() {
        if (!dirty_ || pid_ == 0) return 0;
        dirty_ = false;
        for (xcb_window_t w : watched_)
            if (!seenBefore_.count(w) && ownedByPid(w) && viewable(w)) return w;
        return 0;
    }

    bool viewable(xcb_window_t w) {
        Reply<xcb_get_window_attributes_reply_t> a(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, w), nullptr), &std::free);
        return a && !a->override_redirect && a->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    bool ownedByPid(xcb_window_t w) {
        auto known = owner_.find(w);
        if (known != owner_.end()) return known->second == pid_;
        Reply<xcb_get_property_reply_t> p(
            xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, w, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
                                   nullptr),
            &std::free);
        if (!p || xcb_get_property_value_length(p.get()) != 4) return false;  // may be set later: ask again
        const auto owner = static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(p.get())));
        owner_[w] = owner;
        return owner == pid_;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_atom_t pidAtom_;
    uint8_t damageEvent_;
    pid_t pid_ = 0;
    bool dirty_ = true;
    std::set<xcb_window_t> watched_;
    std::set<xcb_window_t> seenBefore_;
    std::set<xcb_window_t> drawn_;
    std::map<xcb_window_t, pid_t> owner_;
};

// Processor time of every thread of `pid`, from the scheduler's own
// accounting (nanoseconds, unlike the clock ticks of /proc/PID/stat).
double cpuMs(pid_t pid) {
    double total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            if (FILE* f = std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r")) {
                unsigned long long ns = 0;
                if (std::fscanf(f, "%llu", &ns) == 1) total += ns / 1e6;
                std::fclose(f);
            }
        }
        closedir(dir);
    }
    return total;
}

int start(double timeoutMs, char** argv) {
    Watcher watcher;
    const double begin = nowMs();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) die(std::string("cannot start ") + argv[0]);
    watcher.baseline(pid);
    const xcb_window_t w = watcher.waitForNewWindow(begin + timeoutMs, pid);
    const double viewable = nowMs();
    const double cpu = cpuMs(pid);
    if (!w || !watcher.waitForDrawing(w, begin + timeoutMs, pid)) {
        kill(pid, SIGKILL);
        die("no window within the time allowed");
    }
    const double drawn = nowMs();
    std::printf("%.2f %d 0x%x %.2f %.2f\n", viewable - begin, static_cast<int>(pid), w, cpu, drawn - begin);
    std::fflush(stdout);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int click(double timeoutMs, pid_t pid, int x, int y) {
    Watcher watcher;
    watcher.baseline(pid);
    const double begin = nowMs();
    watcher.click(x, y);
    const xcb_window_t w = watcher.waitForNewWindow(begin + timeoutMs, 0);
    const double viewable = nowMs();
    if (!w || !watcher.waitForDrawing(w, begin + timeoutMs, 0)) die("no new window within the time allowed");
    std::printf("%.2f 0x%x %.2f\n", viewable - begin, w, nowMs() - begin);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage = "usage: bench-xmap start TIMEOUT_MS PROGRAM [ARGS...] | click TIMEOUT_MS PID X Y";
    if (argc < 4) die(usage);
    const std::string command = argv[1];
    const double timeout = std::atof(argv[2]);
    if (command == "start") return start(timeout, argv + 3);
    if (command == "click" && argc == 6) return click(timeout, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    die(usage);
}
