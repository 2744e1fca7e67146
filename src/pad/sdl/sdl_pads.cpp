/*
 * Turns SDL's controller events into listener calls on one thread. The constructor starts run,
 * which sets SDL up in start, then alternates wait and readDevices until the destructor asks for
 * the end, and stop gives everything back. handle sorts the events: new devices go through take
 * into pads_, buttons and triggers through button, which keeps the held bits, and removed devices
 * through letGo. The list of pads, the ignored instances and the settle time belong to that thread
 * alone and need no lock; other threads get its attention through wakeFile_.
 */
#include "pad/sdl/sdl_pads.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace vq {
namespace {

// SDL names the face buttons by place, A being the lowest, as long as the button label hint set in
// start holds. A button without a counterpart gives nothing, which SdlPads::button drops.
std::optional<PadButton> padButtonOf(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
        default: return std::nullopt;  // paddles, touchpad, share: not used
    }
}

// The result is a view into the caller's text and must not outlive it. The casts matter because
// isspace is undefined for a negative char.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The test for empty is needed: all_of is true of no characters, and a bare "b" or "h0." would
// pass.
bool isNumber(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A joystick element of a mapping: button b3, axis a2 (half of it with a
// sign before, inverted with ~ after), hat h0.4.
bool isElement(std::string_view v) {
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) v.remove_prefix(1);
    if (v.empty()) return false;
    const char kind = v.front();
    v.remove_prefix(1);
    // "+a2~" has lost its sign and its kind by now and loses the ~ here, which leaves "2". "b3~"
    // keeps its ~ and is refused, as only an axis can be inverted.
    if (kind == 'a' && !v.empty() && v.back() == '~') v.remove_suffix(1);
    if (kind == 'a' || kind == 'b') return isNumber(v);
    if (kind != 'h') return false;
    const auto dot = v.find('.');
    return dot != std::string_view::npos && isNumber(v.substr(0, dot)) && isNumber(v.substr(dot + 1));
}

constexpr std::string_view kControls[] = {
    "a",          "b",          "x",          "y",         "back",    "guide",   "start",   "leftstick",
    "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown",  "dpleft",  "dpright", "misc1",
    "paddle1",    "paddle2",    "paddle3",    "paddle4",   "touchpad", "leftx",  "lefty",   "rightx",
    "righty",     "lefttrigger", "righttrigger",
};
// Fields that are no control: which system a mapping is for, and the like.
constexpr std::string_view kOtherFields[] = {"platform", "crc", "hint", "sdk>=", "sdk<="};

// Compares whole names, case included: "dpup" is found, "DPUP" is not.
template <std::size_t N>
bool among(std::string_view key, const std::string_view (&names)[N]) {
    return std::find(std::begin(names), std::end(names), key) != std::end(names);
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// Checks the GUID, the name and then the fields from left to right, and stops at the first
// problem. The text returned is a clause that addUserMappings builds into its line for the player.
std::optional<std::string> SdlPads::mappingProblem(std::string_view line) {
    line = trimmed(line);
    const auto first = line.find(',');
    // Without a comma this is the whole line, so a GUID alone passes the next test and is then
    // told that it has no name.
    const std::string_view guid = line.substr(0, first);
    const bool hex = guid.size() == 32 && std::all_of(guid.begin(), guid.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c));
    });
    if (!hex && guid != "xinput") return "it does not start with a pad's GUID (32 hexadecimal digits)";
    if (first == std::string_view::npos) return "it has no name";
    const auto second = line.find(',', first + 1);
    if (second == std::string_view::npos || trimmed(line.substr(first + 1, second - first - 1)).empty())
        return "it has no name";
    int controls = 0;
    std::string_view rest = line.substr(second + 1);
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string_view field = trimmed(rest.substr(0, comma));
        // The case without a comma must be apart: npos + 1 is 0, and substr(0) would give the same
        // rest again without end.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // Empty fields come from doubled commas or blanks between them, and are allowed.
        if (field.empty()) continue;
        const auto colon = field.find(':');
        if (colon == std::string_view::npos) return "the field " + quoted(field) + " is no name:value pair";
        std::string_view key = field.substr(0, colon);
        const std::string_view value = field.substr(colon + 1);
        // Passed over before the count, so that a line with nothing but a platform still maps no
        // control.
        if (among(key, kOtherFields)) continue;
        // A sign here picks half of an axis: "-leftx" is looked up as "leftx", while the message
        // below quotes it with its sign.
        if (!key.empty() && (key.front() == '+' || key.front() == '-')) key.remove_prefix(1);
        if (!among(key, kControls)) return "it names no control " + quoted(field.substr(0, colon));
        if (!isElement(value)) return "the control " + quoted(field) + " names no button, axis or hat";
        ++controls;
    }
    if (controls == 0) return "it maps no control";
    return std::nullopt;
}

SdlPads::SdlPads(PadListener& listener, std::recursive_mutex& sdlGate, std::string inputDir)
    : listener_(listener), sdlGate_(sdlGate), inputDir_(std::move(inputDir)) {
    // Made before the thread, which polls it. Non-blocking, because wait reads it after every
    // poll, also when nobody wrote to it.
    wakeFile_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Last, when all other members are ready. The listener may be called before this constructor
    // has returned.
    thread_ = std::thread(&SdlPads::run, this);
}

SdlPads::~SdlPads() {
    // Set before the wake, so that the woken thread sees it; the other way round it could go back
    // to sleep and the join would never end. The file is closed only after the join, since the
    // thread polls it until then.
    stopping_ = true;
    wake();
    thread_.join();
    if (wakeFile_ >= 0) close(wakeFile_);
}

void SdlPads::wake() {
    if (wakeFile_ < 0) return;
    // An eventfd adds up what is written, so several wakes before the next read count as one.
    const std::uint64_t one = 1;
    (void)!write(wakeFile_, &one, sizeof one);
}

// SDL calls an event watch on the thread that adds the event, so the current thread's id tells who
// posted. The event stays in SDL's queue for readDevices.
int SdlPads::posted(void* self, SDL_Event* /*event*/) {
    auto* pads = static_cast<SdlPads*>(self);
    // Our own reading of the devices posts too; that needs no second look.
    if (std::this_thread::get_id() != pads->threadId_) pads->wake();
    return 1;
}

void SdlPads::run() {
    // Set before start registers posted, which compares against it.
    threadId_ = std::this_thread::get_id();
    // Without the wake file the destructor could not end the sleep in wait, so SDL is not started
    // at all.
    if (wakeFile_ >= 0 && start()) {
        while (wait()) readDevices();
        stop();
    }
    // SDL keeps what it needs for each thread (its error text) until the
    // thread tells it to let go, unless SDL made the thread itself.
    SDL_TLSCleanup();
}

bool SdlPads::start() {
    // The user's mappings are read here, line by line, so that a broken one
    // is told of and left out; SDL would take it as it is.
    const char* config = std::getenv(SDL_HINT_GAMECONTROLLERCONFIG);
    const std::string userMappings = config != nullptr ? config : "";
    bool ready = false;
    {
        // Held across the hints, the start and the reset, so that no other holder of this lock
        // changes a hint or starts a subsystem in between.
        const std::lock_guard gate(sdlGate_);
        // Not SDL's: the game has its own ways with SIGINT and SIGTERM.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Defaults only: the environment's SDL_* variables take precedence.
        SDL_SetHint("SDL_JOYSTICK_DISABLE_UDEV", "1");
        SDL_SetHint("SDL_HIDAPI_JOYSTICK_DISABLE_UDEV", "1");
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        // The face buttons by their place, on Nintendo's pads too.
        SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
        // Override priority is needed to outrank the environment variable of the same name. It
        // lasts for the start alone: the reset below takes it back.
        SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG, "", SDL_HINT_OVERRIDE);
        ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        SDL_ResetHint(SDL_HINT_GAMECONTROLLERCONFIG);
    }
    if (!ready) return false;  // no pads, and nothing to say: the game plays on
    // After the start, since SDL takes mappings only then, and before the first readDevices, so
    // that pads already plugged in find theirs.
    addUserMappings(userMappings);
    SDL_AddEventWatch(posted, this);
    // Without the folder (a container) no pad can come; only SDL's virtual
    // pads, which a post announces.
    folderWatch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // IN_ATTRIB is among the changes because a new device file may get its access rights only
    // after it was created.
    if (folderWatch_ >= 0 &&
        inotify_add_watch(folderWatch_, inputDir_.c_str(), IN_CREATE | IN_DELETE | IN_MOVE | IN_ATTRIB) < 0) {
        close(folderWatch_);
        folderWatch_ = -1;
    }
    // SDL announced the pads already there while it started; without this read they would wait for
    // the first wake.
    readDevices();
    return true;
}

void SdlPads::addUserMappings(const std::string& config) {
    std::istringstream lines(config);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank lines and comments count too, so that the number fits the text as the user wrote
        // it.
        ++number;
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        auto problem = mappingProblem(text);
        // SDL 2.26 reads a control only when a comma follows it.
        const std::string mapping = std::string(text) + (text.back() == ',' ? "" : ",");
        // SDL is asked only about lines that passed our own check. It returns 1 for a new mapping
        // and 0 for a changed one; only a negative result is a refusal.
        if (!problem && SDL_GameControllerAddMapping(mapping.c_str()) < 0) problem = SDL_GetError();
        if (problem)
            listener_.padProblem("SDL_GAMECONTROLLERCONFIG, line " + std::to_string(number) + ", left out: " +
                                 *problem + ": " + std::string(text));
    }
}

void SdlPads::stop() {
    // First of all, so that SDL no longer calls into this object. The controllers are closed
    // before their subsystem ends, and only that end needs the gate.
    SDL_DelEventWatch(posted, this);
    for (Pad& pad : pads_) {
        SDL_GameControllerClose(pad.controller);
        if (pad.file >= 0) close(pad.file);
    }
    pads_.clear();
    if (folderWatch_ >= 0) close(folderWatch_);
    folderWatch_ = -1;
    const std::lock_guard gate(sdlGate_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Sleeps until there is something to read; false once the watch is to end.
bool SdlPads::wait() {
    using Clock = std::chrono::steady_clock;
    // The order counts below: the wake file is entry 0, the folder, if watched, entry 1, and the
    // pads follow from firstPad.
    std::vector<pollfd> files{{wakeFile_, POLLIN, 0}};
    if (folderWatch_ >= 0) files.push_back({folderWatch_, POLLIN, 0});
    const std::size_t firstPad = files.size();
    bool fileless = false;
    for (const Pad& pad : pads_) {
        if (pad.file >= 0)
            files.push_back({pad.file, POLLIN, 0});
        else
            fileless = true;
    }
    // Nothing here means sleeping without a limit.
    std::optional<Clock::duration> timeout;
    if (fileless) timeout = kFilelessEvery;
    if (settleAt_) timeout = std::min(timeout.value_or(Clock::duration::max()), *settleAt_ - Clock::now());
    // Rounded up, so that 0.4 ms left becomes 1 and not 0, which would spin until the time came. A
    // time already past gives 0, so poll returns at once.
    const int ms = !timeout ? -1
                            : static_cast<int>(std::max<std::int64_t>(
                                  0, std::chrono::ceil<std::chrono::milliseconds>(*timeout).count()));
    // A signal is no failure: all revents are still 0 then, and the pass goes on as if woken for
    // nothing. Other errors end the watch.
    if (poll(files.data(), files.size(), ms) < 0 && errno != EINTR) return false;
    if (stopping_) return false;

    // Emptied, or the next poll would return at once. This comes before readDevices, so a post
    // during that reading wakes the thread again.
    std::uint64_t posts = 0;
    (void)!read(wakeFile_, &posts, sizeof posts);
    // The second look is due, and the readDevices after this return is that look.
    if (settleAt_ && Clock::now() >= *settleAt_) settleAt_.reset();
    char buffer[4096];
    if (folderWatch_ >= 0 && (files[1].revents & POLLIN) != 0) {
        // What changed does not matter; the news is read only to empty the queue. The first look
        // follows at once, the second after kSettle, counted anew from each change.
        while (read(folderWatch_, buffer, sizeof buffer) > 0) {
        }
        settleAt_ = Clock::now() + kSettle;
    }
    // Our copy of each pad's input only woke us; SDL reads its own.
    for (std::size_t i = firstPad; i < files.size(); ++i) {
        if (files[i].revents == 0) continue;
        bool gone = (files[i].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        ssize_t got = 0;
        while (!gone && (got = read(files[i].fd, buffer, sizeof buffer)) > 0) {
        }
        // EAGAIN only means that all input has been read. An end of file or another error, such as
        // ENODEV, means that the device is gone.
        gone = gone || got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR);
        if (!gone) continue;
        // The device went: SDL finds out as it reads its own file.
        for (Pad& pad : pads_) {
            if (pad.file == files[i].fd) {
                // A closed file left in the list would make every poll return at once. The pad
                // itself stays until SDL reports it removed; with -1 it counts as fileless, so SDL
                // is read every kFilelessEvery until then.
                close(pad.file);
                pad.file = -1;
            }
        }
    }
    return true;
}

void SdlPads::readDevices() {
    // Lets SDL look for devices and read the open ones; what it finds goes into its event queue.
    SDL_JoystickUpdate();
    SDL_Event events[32];
    int count = 0;
    // Takes joystick and controller events in batches until none is left, those added during
    // handle included.
    while ((count = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE)) > 0) {
        for (int i = 0; i < count; ++i) handle(events[i]);
    }
    // Events posted only to wake this thread.
    SDL_FlushEvents(SDL_USEREVENT, SDL_LASTEVENT);
}

// The pointer goes into pads_ and is good only until a pad is added or erased.
SdlPads::Pad* SdlPads::find(int id) {
    const auto at = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    return at != pads_.end() ? &*at : nullptr;
}

void SdlPads::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_JOYDEVICEADDED: takeNewPads(); break;
        // Here `which` is the instance number, as in pads_ and ignored_. For an added device it is
        // a device index, which may have shifted since, so that case does not use it.
        case SDL_JOYDEVICEREMOVED: {
            ignored_.erase(event.jdevice.which);
            const auto at = std::find_if(pads_.begin(), pads_.end(),
                                         [&](const Pad& p) { return p.id == event.jdevice.which; });
            if (at != pads_.end()) letGo(at);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* pad = find(event.cbutton.which))
                button(*pad, padButtonOf(event.cbutton.button), event.cbutton.state == SDL_PRESSED);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = find(event.caxis.which);
            const bool left = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
            if (pad == nullptr || (!left && event.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) break;
            const PadButton trigger = left ? PadButton::LeftTrigger : PadButton::RightTrigger;
            const bool held = pad->held.test(static_cast<std::size_t>(trigger));
            // The values 9000, 17000, 12000 and 8000 in turn give a press at 17000 and a release
            // at 8000; between the two limits the state stays as it was.
            if (!held && event.caxis.value >= kTriggerDown) button(*pad, trigger, true);
            if (held && event.caxis.value <= kTriggerUp) button(*pad, trigger, false);
            break;
        }
        default: break;
    }
}

void SdlPads::button(Pad& pad, std::optional<PadButton> button, bool down) {
    if (!button) return;
    const auto bit = static_cast<std::size_t>(*button);
    // Only changes are passed on, so presses and releases alternate for each button. PadButton's
    // values must stay below the 32 bits of `held`, or test throws.
    if (pad.held.test(bit) == down) return;
    pad.held.set(bit, down);
    listener_.padButton(pad.id, *button, down);
}

void SdlPads::letGo(std::vector<Pad>::iterator pad) {
    // Releases come before the disconnection, as PadListener promises. The file may be closed
    // already, by wait. After the erase the iterator and pointers from find are no longer valid.
    for (std::size_t bit = 0; bit < pad->held.size(); ++bit) {
        if (pad->held.test(bit)) listener_.padButton(pad->id, static_cast<PadButton>(bit), false);
    }
    listener_.padDisconnected(pad->id);
    SDL_GameControllerClose(pad->controller);
    if (pad->file >= 0) close(pad->file);
    pads_.erase(pad);
}

// Device numbers shift as pads come and go: every device is looked at
// again, and those already known are passed over.
void SdlPads::takeNewPads() {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) take(index);
}

void SdlPads::take(int index) {
    const int id = SDL_JoystickGetDeviceInstanceID(index);
    // A negative number means that no device has this index any more. Known and ignored instances
    // end here, which makes it harmless to call this for every device again.
    if (id < 0 || find(id) != nullptr || ignored_.count(id) != 0) return;
    // 32 hexadecimal digits and the closing zero.
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    const char* deviceName = SDL_JoystickNameForIndex(index);
    const std::string name = deviceName != nullptr ? deviceName : "(no name)";
    // Null both when there is no mapping and when opening fails; the message below asks SDL again
    // to tell the two apart.
    SDL_GameController* controller = SDL_IsGameController(index) ? SDL_GameControllerOpen(index) : nullptr;
    if (controller == nullptr) {
        // Remembered until the device is removed, so that later looks pass it over.
        ignored_.insert(id);
        // Once a run for each kind of pad: plugged in again, it is known.
        if (reported_.insert(guid + name).second) {
            const std::string why = SDL_IsGameController(index)
                                        ? "could not be opened (" + std::string(SDL_GetError()) + ")"
                                        : "has no known button mapping; give it one in SDL_GAMECONTROLLERCONFIG";
            listener_.padProblem("the pad " + quoted(name) + " (GUID " + guid + ") is not used: it " + why);
        }
        return;
    }
    // Without a path, or when the open below fails, the file stays -1 and wait reads this pad by
    // the clock.
    Pad pad{id, controller, -1, {}};
    if (const char* path = SDL_GameControllerPath(controller); path != nullptr && *path != '\0')
        pad.file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    pads_.push_back(pad);
    // The mapping's name comes first, the device's own only when there is none.
    listener_.padConnected(id, SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : name);
}

}  // namespace vq
