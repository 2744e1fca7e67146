#pragma once
// The desktop's time zone, followed while the program runs. The C library
// reads a zone file once per name: a file TZ names (or a zone it names) is
// never read again, /etc/localtime only when the file itself was replaced
// or rewritten and tzset() is called. Before each reading of the local
// time, follow() looks at the zone file (one stat); once it has changed, it
// has the C library read it afresh. It sets no timer of its own: the clock's
// own ticks do the looking, so the clock follows within a tick.

#include <sys/types.h>

#include <ctime>
#include <string>

namespace vq {

class ZoneFollower {
public:
    // The zone file as TZ (and TZDIR) name it now: /etc/localtime without
    // TZ; none for UTC or a zone given as a rule.
    ZoneFollower();

    void follow();

    const std::string& file() const { return file_; }

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        timespec modified{};
        bool operator==(const Stamp& other) const;
    };
    Stamp stamp() const;

    std::string file_;
    std::string tz_;  // as set; empty without TZ
    Stamp seen_;
};

}  // namespace vq
