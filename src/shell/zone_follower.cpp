#include "shell/zone_follower.h"

#include <QtGlobal>
#include <sys/stat.h>

#include <cstdlib>

namespace vq {

namespace {

constexpr const char* kDefaultZoneFile = "/etc/localtime";
constexpr const char* kZoneFolder = "/usr/share/zoneinfo";

}  // namespace

bool ZoneFollower::Stamp::operator==(const Stamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

ZoneFollower::ZoneFollower() {
    const char* tz = std::getenv("TZ");
    if (tz == nullptr) {
        file_ = kDefaultZoneFile;
    } else {
        tz_ = tz;
        // A leading colon only says that a file is meant.
        const std::string name = tz_.substr(tz_.starts_with(':') ? 1 : 0);
        if (!name.empty()) {
            const char* folder = std::getenv("TZDIR");
            file_ = name.starts_with('/') ? name : std::string(folder != nullptr ? folder : kZoneFolder) + "/" + name;
            struct stat s {};
            if (::stat(file_.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) file_.clear();  // a rule such as CET-1CEST
        }
    }
    seen_ = stamp();
}

ZoneFollower::Stamp ZoneFollower::stamp() const {
    struct stat s {};
    if (::stat(file_.c_str(), &s) != 0) return {};
    return {s.st_dev, s.st_ino, s.st_size, s.st_mtim};
}

void ZoneFollower::follow() {
    if (file_.empty()) return;
    const Stamp now = stamp();
    if (now == seen_) return;
    seen_ = now;
    if (!tz_.empty()) {
        // A zone without a file in between: glibc then reads the named one
        // whole, even when its time stamp, in whole seconds, did not change.
        qputenv("TZ", "UTC0");
        ::tzset();
        qputenv("TZ", QByteArray::fromStdString(tz_));
    }
    ::tzset();
}

}  // namespace vq
